/*
 * Runs the fan search against an engine built by a fixture and checks which fan types come back
 * and how grids of them are sized. SearchFans takes a flow, a pressure and a flag that turns on
 * grid sizing, and leaves its hits in SearchResult, which the two helpers below read. Filters,
 * tolerances, units, rails and grid rules stay set on the engine from one search to the next, so
 * the steps inside a test depend on their order and often undo a setting before going on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text/format_settings.h"
#include "engine/fan_list.h"
#include "tests/support/search_catalogue_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// Keeps the order of the result list, so comparing with a Types value checks sorting as well as
// membership.
std::vector<std::string> Candidates(const TZephra& z) {
  std::vector<std::string> types;
  for (const auto& fan : *z.SearchResult) types.push_back(fan->vTyp);
  return types;
}

// The pointer is borrowed from SearchResult and is null for an absent type; read it before the
// next search and fetch it again afterwards.
const TFanListItem* Candidate(const TZephra& z, const std::string& vTyp) {
  for (const auto& fan : *z.SearchResult)
    if (fan->vTyp == vTyp) return fan.get();
  return nullptr;
}

using Types = std::vector<std::string>;

TEST(FitCount, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    // 0 means no cap: the first row still gets 3.
    int max;
    double space, unit, margin, add1, add2, add3;
    int expected;
  };
  const Case cases[] = {
      {0, 2000, 600, 20, 0, 0, 0, 3},    // 3 x 640 = 1920
      {2, 2000, 600, 20, 0, 0, 0, 2},    // capped
      {5, 1920, 600, 20, 0, 0, 0, 3},    // exactly filled
      {0, 2000, 640, 20, 0, 0, 150, 2},  // 2 x 680 + 150
      {0, 2000, 640, 0, 60, 60, 0, 2},   // rails counted once
      {0, 500, 600, 20, 0, 0, 0, 0},     // one does not fit
      {0, 2000, 0, 20, 0, 0, 0, 0},      // no unit size
      {0, 2000, -10, 0, 0, 0, 0, 0},     // a damaged row must not loop for ever
      {0, 2000, 10, -5, 0, 0, 0, 0},     // a unit that takes no room
      {0, nan, 600, 0, 0, 0, 0, 0},
  };
  // The rows share one expectation, so the streamed numbers tell which one failed.
  for (const Case& c : cases)
    EXPECT_EQ(FitCount(c.max, c.space, c.unit, c.margin, c.add1, c.add2, c.add3), c.expected)
        << c.space << " / " << c.unit << " + 2 x " << c.margin;
}

TEST(SearchFans, CandidatesInTypeOrderWithLimits) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  const Types all{"OB 200",  "RBR 500",  "VELSTRA RF 355", "WAX 250",
                  "WAX 315", "WAXO 400", "XRC 400"};
  z.SearchFans(1000, 100, false);  // no filter set yet: the whole catalogue
  EXPECT_EQ(Candidates(z), all);
  z.SetSearchFilter(OpenFilter());  // a filter without any condition
  z.SearchFans(1000, 100, false);
  EXPECT_EQ(Candidates(z), all);

  const TFanListItem* w250 = Candidate(z, "WAX 250");
  EXPECT_EQ(w250->Serie, "WAX");
  EXPECT_EQ(w250->ERPState, 5);
  EXPECT_EQ(w250->Parent(), nullptr);
  EXPECT_EQ(w250->minWidth, 250);  // no mechanical size: the impeller
  const TFanListItem* w315 = Candidate(z, "WAX 315");
  EXPECT_EQ(w315->minWidth, 400);
  EXPECT_EQ(w315->maxHeight, 410);
  EXPECT_TRUE(w315->Ex);
  EXPECT_EQ(Candidate(z, "RBR 500")->MotorID, 3);
  EXPECT_TRUE(Candidate(z, "RBR 500")->BeltDrive);

  // Applies on top of the open filter set above.
  z.SetExcludedCats("1.1.2");
  z.SearchFans(1000, 100, false);
  EXPECT_EQ(Candidate(z, "WAXO 400"), nullptr);
  EXPECT_NE(Candidate(z, "WAX 250"), nullptr);
}

TEST(SearchFans, TargetsToleranceFanCountAndUnits) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  z.SearchFans(1000, 250, false);
  EXPECT_EQ(Candidate(z, "WAX 250"), nullptr);  // 200 Pa at most
  // 180 Pa is within the 200 Pa that WAX 250 reaches, so it returns although 250 Pa is still
  // requested.
  TToleranz tol;
  tol.used = true;
  tol.minAF = 900;
  tol.mindp = 180;
  z.SetTolerances(tol);
  z.SearchFans(1000, 250, false);  // the lower tolerance limits decide
  EXPECT_NE(Candidate(z, "WAX 250"), nullptr);
  // Without this reset the searches below would go on using 900 and 180 as their limits.
  z.SetTolerances(TToleranz{});

  z.SearchFans(6000, 100, false);
  EXPECT_EQ(Candidates(z), (Types{"RBR 500", "WAXO 400"}));
  // Each fan now needs 6000 / 2 = 3000 m³/h, which lets three more types in.
  TZephraTestAccess(z).VolFactor() = 2;  // two fans share the flow
  z.SearchFans(6000, 100, false);
  EXPECT_EQ(Candidates(z), (Types{"RBR 500", "VELSTRA RF 355", "WAX 315", "WAXO 400", "XRC 400"}));
  TZephraTestAccess(z).VolFactor() = 1;

  {
    // German text writes 150.5 with a decimal comma, and the fraction must not upset the search.
    // The flow is lower than in the first test, so it is the pressure that removes OB 200.
    ScopedFormatSettings german(GermanFormatSettings());
    z.SearchFans(100, 150.5, false);
    EXPECT_EQ(Candidate(z, "OB 200"), nullptr);
    EXPECT_NE(Candidate(z, "WAX 250"), nullptr);
  }
  z.SetUnitSystem(usImperial);
  // Read as metric, 0.5 Pa would let OB 200 in, so its absence shows that the inputs are
  // converted.
  z.SearchFans(1000, 0.5, false);  // 1699 m³/h, 124 Pa
  EXPECT_EQ(Candidate(z, "OB 200"), nullptr);
  EXPECT_NE(Candidate(z, "WAX 250"), nullptr);
}

// An opening of 2000 x 2000 mm, with the filter narrowed to the two types the grid tests expect.
// The base class is constructed first, so Engine can be used here.
struct GridFixture : TSearchFixture {
  GridFixture() {
    Engine->SetFreeWidth(2000);
    Engine->SetFreeHeight(2000);
    TSearchFilter filter = OpenFilter();
    filter.MainCat = "9";
    Engine->SetSearchFilter(filter);
  }
};

TEST(SearchFans, FanGridSizing) {
  GridFixture fx;
  TZephra& z = *fx.Engine;
  z.SearchFans(10000, 100, true);
  // Stops the test on a mismatch, because the lines below dereference what Candidate returns.
  ASSERT_EQ(Candidates(z), (Types{"VELSTRA RF 355", "XRC 400"}));
  const TFanListItem& xrc = *Candidate(z, "XRC 400");
  EXPECT_EQ(xrc.Raster, "2x3");  // 2 x (640 + 2 x 20), 3 x 640
  EXPECT_EQ(xrc.maxCount, 6);
  EXPECT_EQ(xrc.minWidth, 1360);
  EXPECT_EQ(xrc.minHeight, 1920);
  EXPECT_EQ(xrc.maxWidth, 1360);
  EXPECT_NEAR(xrc.FactK4dpI, 0.169, 1e-3);
  EXPECT_EQ(xrc.TopRailSize, 0);  // rails not in use
  const TFanListItem& retrofit = *Candidate(z, "VELSTRA RF 355");
  EXPECT_EQ(retrofit.Raster, "3x3");
  // This type is given 500 mm of room beyond its minimum, while XRC 400 above has none in width.
  EXPECT_EQ(retrofit.maxWidth, retrofit.minWidth + 500);
  EXPECT_EQ(retrofit.maxHeight, retrofit.minHeight + 500);

  z.SearchFans(40000, 100, true);  // 6 x 5000 and 9 x 3000 m³/h are too little
  EXPECT_TRUE(Candidates(z).empty());

  z.SetuseTopRail(true);
  z.SetuseBottomRail(true);
  z.SetuseExtVentilation(true);
  z.SearchFans(10000, 100, true);
  const TFanListItem& railed = *Candidate(z, "XRC 400");
  // The 120 mm of rails costs a row: 3 x 640 + 120 = 2040 exceeds 2000.
  EXPECT_EQ(railed.Raster, "2x2");               // 2 x 680 + 150; 2 x 640 + 120
  // Gives 1520, more than the 1400 used for the fit, where the rails count once.
  EXPECT_EQ(railed.minHeight, 2 * (640 + 120));  // rails counted per row here
}

TEST(SearchFans, CustomGridsRuleAndCaps) {
  GridFixture fx;
  TZephra& z = *fx.Engine;
  // The rule's 2x1 replaces the 3x3 that the opening would allow for this size.
  z.AddCustFG(355, 2, 1, false);
  z.SearchFans(1000, 100, true);
  ASSERT_EQ(Candidates(z), Types{"VELSTRA RF 355"});  // other impeller sizes are dropped
  EXPECT_EQ(Candidate(z, "VELSTRA RF 355")->Raster, "2x1");

  z.ClearCustFG();
  z.AddCustFG(-1, 5, 1, true);  // every size; five fans across do not fit mechanically
  z.SearchFans(1000, 100, true);
  EXPECT_TRUE(Candidates(z).empty());

  z.ClearCustFG();
  z.SetuseRLTCalculation(true);
  // The factor is a share of the impeller size added on each side. Two fans of 800 mm fit into
  // 2000 both ways, so the 2x3 grid shrinks to 2x2.
  z.SetusedRLTFactor(0.5);  // 400 + 2 x 200 = 800 mm per fan
  z.SearchFans(1000, 100, true);
  EXPECT_EQ(Candidate(z, "XRC 400")->Raster, "2x2");
  z.SetuseRLTCalculation(false);

  // The cap lowers maxCount from 6 to 3 but leaves the 2x3 layout as it was.
  z.SetmaxFanCount(3);
  z.SearchFans(1000, 100, true);
  EXPECT_EQ(Candidate(z, "XRC 400")->maxCount, 3);
  EXPECT_EQ(Candidate(z, "XRC 400")->Raster, "2x3");
}

TEST(SearchFans, InchSizes) {
  GridFixture fx;
  TZephra& z = *fx.Engine;
  z.SetGeoSystem(gsinch);
  z.SetFreeWidth(2000 / 25.4);
  z.SetFreeHeight(2000 / 25.4);
  z.SearchFans(10000, 100, true);
  const TFanListItem& xrc = *Candidate(z, "XRC 400");
  EXPECT_EQ(xrc.Raster, "2x3");
  // 1360 / 25.4 is 53.54; the exact comparison expects sizes rounded to a tenth of an inch.
  EXPECT_DOUBLE_EQ(xrc.minWidth, 53.5);  // 1360 mm
  EXPECT_DOUBLE_EQ(xrc.mechanicalWidth, 23.6);
  EXPECT_EQ(xrc.Strut, 20);  // struts and rails stay in mm
}

TEST(SearchPrices, BeltDriveAndFanListsInTheCurrentCurrency) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  EXPECT_DOUBLE_EQ(z.GetRTPrice("RBR-B"), 250.46);
  // Semicolons separate list names. The quotes in the first name must count as plain text, so the
  // price comes from RBR-B.
  EXPECT_DOUBLE_EQ(z.GetRTPrice("x' OR '1'='1;RBR-B"), 250.46);
  EXPECT_EQ(z.GetRTPrice("OTHER"), 0);  // a list without a belt drive
  EXPECT_EQ(z.GetRTPrice(";;"), 0);
  EXPECT_EQ(z.GetRTPrice(""), 0);
  TZephraTestAccess access(z);
  EXPECT_EQ(access.GetFanPrice("V-SET"), 95);  // the standard article wins
  EXPECT_EQ(access.GetFanPrice("V-NOSTD"), 95);
  EXPECT_EQ(access.GetFanPrice("NONE"), 0);
  EXPECT_EQ(access.GetFanPrice(""), 0);
  // The currency is chosen before StartZephraConn, and the prices are read after both. They rise
  // by about 1.20 and 1.11, so no single exchange rate gives both.
  z.SetCurrencyID(2);
  z.StartZephraConn();
  EXPECT_DOUBLE_EQ(z.GetRTPrice("RBR-B"), 300.13);
  EXPECT_DOUBLE_EQ(access.GetFanPrice("V-SET"), 105.56);
}

}  // namespace
}  // namespace zephra
