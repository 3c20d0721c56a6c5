// The catalogue connection of one library command: one the command opens serves only
// the calling thread, so SQLite takes no lock on each call, and it is closed again; one
// the caller opened stays open as the caller set it up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "base/db/connection_owner.h"
#include "base/db/sqlite_connection.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/call_state.h"
#include "blackbox/engine_connection.h"
#include "blackbox/zephra_bb.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

bool Locked(const TZephra& engine) { return sqlite3_db_mutex(engine.MyConnection()->Handle()); }

TEST(BBEngineConnection, OwnConnectionGoesWithoutLockCallersKeepsItsSetting) {
  RequireSampleCatalogue();
  TLibraryRunMode mode;
  TZephraBB bb(SampleCatalogueFolder());
  ASSERT_TRUE(bb.InitBB());
  TZephra& engine = *bb.State().Engine;
  TQmADOCom& com = engine.MyADOCom();
  ASSERT_FALSE(com.Connected());
  {
    const TEngineConnection connection(engine);
    ASSERT_TRUE(com.Connected());
    EXPECT_FALSE(Locked(engine));
  }
  EXPECT_FALSE(com.Connected());
  EXPECT_FALSE(com.OneThreadAtATime());
  // Opened by the caller: it stays open, with its lock.
  ASSERT_TRUE(engine.StartZephraConn());
  {
    const TEngineConnection connection(engine);
    EXPECT_TRUE(Locked(engine));
  }
  EXPECT_TRUE(com.Connected());
  EXPECT_TRUE(Locked(engine));
  engine.StopZephraConn();
  // The caller's own choice of one thread at a time outlasts a command.
  com.SetOneThreadAtATime(true);
  {
    const TEngineConnection connection(engine);
    EXPECT_FALSE(Locked(engine));
  }
  EXPECT_TRUE(com.OneThreadAtATime());
  bb.CloseBB();
}

}  // namespace
}  // namespace zephra::test
