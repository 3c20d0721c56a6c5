#pragma once

// The GUI suites share one offscreen QApplication, made before the first test with the
// program's font substitutions and English number formats.

#include "tests/support/sample_catalogue.h"

namespace zephra::ui::test {

// The GUI tests name the sample catalogue's folder from here.
using zephra::test::SampleCatalogueFolder;

}  // namespace zephra::ui::test
