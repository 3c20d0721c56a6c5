/*
 * Opens the engine's connection in the constructor and undoes that in the destructor, unless it
 * was already open.
 */
#include "blackbox/engine_connection.h"

#include "base/db/connection_owner.h"
#include "engine/zephra.h"

namespace zephra {

TEngineConnection::TEngineConnection(TZephra& engine)
    : engine_(engine),
      wasOpen_(engine.MyADOCom().Connected()),
      oneThread_(engine.MyADOCom().OneThreadAtATime()) {
  if (!wasOpen_) engine_.MyADOCom().SetOneThreadAtATime(true);
  engine_.StartZephraConn();
}

TEngineConnection::~TEngineConnection() {
  if (wasOpen_) return;
  try {
    // An exception leaving a destructor would end the program; swallowing it here also lets the
    // setting below be restored.
    engine_.StopZephraConn();
  } catch (...) {
  }
  engine_.MyADOCom().SetOneThreadAtATime(oneThread_);
}

}  // namespace zephra
