/*
 * Holds the process-wide run mode, program until SetRunMode changes it.
 */
#include "base/run_mode.h"

namespace zephra {

namespace {
TRunMode g_runMode = TRunMode::rmProgram;
}

TRunMode GetRunMode() { return g_runMode; }
void SetRunMode(TRunMode mode) { g_runMode = mode; }

}  // namespace zephra
