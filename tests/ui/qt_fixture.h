#pragma once

// The GUI suites share one offscreen QApplication, made before the first test with the
// program's font substitutions and English number formats.

#include <string>

namespace zephra::ui::test {

// The folder of the build's sample catalogue, with a trailing "/".
std::string SampleFolder();

}  // namespace zephra::ui::test
