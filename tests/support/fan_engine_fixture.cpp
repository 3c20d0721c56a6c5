/*
 * Loads the analytic fan into a search setup's engine and selects its first variant, throwing when
 * the load fails so tests never start without data.
 */
#include "tests/support/fan_engine_fixture.h"

#include <stdexcept>

#include "engine/variants.h"
#include "tools/catgen/analytic_family.h"

namespace zephra::test {

TFanEngine::TFanEngine() : Setup(SampleCatalogueFolder()), Engine(Setup.Engine) {
  Engine.LoadData(catgen::kAnalyticType, catgen::kAnalyticFrequency, catgen::kAnalyticMotorId);
  if (!Engine.DataLoaded()) throw std::runtime_error("the sample catalogue has no analytic fan");
  Engine.SetVarIndex(0);
}

}  // namespace zephra::test
