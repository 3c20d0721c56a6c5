#pragma once

#include <exception>
#include <string>

#include "blackbox/zephra_bb.h"

namespace zephra {

// Runs one call of the library so that nothing thrown leaves it: a failure that no
// rule names becomes the error response (Type "Error") naming the command and the
// failure; when even that cannot be written the call still returns normally.
template <class Call>
void GuardedCall(TZephraBB& library, const char* command, Call&& call) noexcept {
  const auto report = [&](const std::string& what) noexcept {
    try {
      library.WriteFailure(command, what);
    } catch (...) {
    }
  };
  try {
    call(library);
  } catch (const std::exception& e) {
    report(e.what());
  } catch (...) {
    report("unknown failure");
  }
}

}  // namespace zephra
