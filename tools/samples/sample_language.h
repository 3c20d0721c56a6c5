#pragma once

// The samples' language for the texts a user would enter in the sample project.

#include "base/globals.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra::samples {

// English entries of the sample positions when the samples are in English.
inline void UseSampleLanguage(TSamplePositions& samples) {
  if (Globals().ProgramLanguage == 1031) return;
  samples.UserTexts = {"Special accessories", "Own bracket", "On request",
                       "Exhaust air hall 1\nYearly maintenance"};
}

}  // namespace zephra::samples
