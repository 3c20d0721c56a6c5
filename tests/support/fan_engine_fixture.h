#pragma once

// A fan view's engine on the build's sample catalogue: the analytic EC fan "ANX 355-EC"
// (tools/catgen/analytic_family.h) loaded, its first variant selected.

#include <string>

#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace zephra::test {

struct TFanEngine {
  TFanEngine();
  TSearchSetup Setup;
  TZephra& Engine;
};

}  // namespace zephra::test
