// The engine's result list of the search on a generated catalogue of 2,000 fan types at the
// benchmark's four duty points, against the list stored from the plain single loop: byte
// for byte the same for every number of check workers, every belt-driven row with its belt
// drive's speed, every result called ErP compliant meeting the tier in force.
// tools/renew_golden.sh stores it anew when the catalogue generator changes on purpose.
// On the same catalogue: a candidate's check gives what it gives alone after another
// candidate's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/text/numbers.h"
#include "build_paths.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "tests/support/erp_tier.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

constexpr int kTypes = 2000;
struct TDutyPoint {
  double Vol, dp;  // m³/h, Pa
};
constexpr TDutyPoint kDutyPoints[] = {{1500, 120}, {3000, 600}, {5000, 300}, {10000, 800}};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string PointLine(const TOperatingPoint& op) {
  std::string line;
  for (double v :
       {op.Vol, op.dp, op.dp_dyn, op.dp_tot, op.P, op.PShaft, op.I, op.N, op.eta_stat, op.eta_tot,
        op.eta_Mot, op.eta_BD, op.Lw, op.LoadFactor, op.SFP, op.FEI, op.Control, op.Velocity})
    line += " " + Number(v);
  return line;
}

// One kept variant: what the candidate, the checked fan and the engine tell about it.
std::string ResultLines(const TZephra& engine, const TFanListItem& c, const TCheckedFan& f) {
  std::string text = c.vTyp + "|" + c.Frequency + "|" + std::to_string(engine.FanCount()) + "|" +
                     f.ArtNr + "|" + std::to_string(f.Result) + "|" + f.FanTitle + "|" +
                     Number(f.FanPrice) + "|" + Number(f.RTPrice) + "|" + f.Voltage + "|" +
                     std::to_string(f.ERPState) + "|" + std::to_string(f.EffGrade) + "|" +
                     f.MotData.Baugroesse + "|" + Number(f.MotData.PNenn) + "|" +
                     (c.BeltDrive ? Number(engine.BDSpeed()) : "-") + "|" + engine.MainLWA() + "\n";
  text += "  OP" + PointLine(*f.OPDaten) + "\n  SOP" + PointLine(*f.SOPDaten) + "\n";
  return text;
}

// A result called ErP compliant (state 5; 7 for ventilation units) meets the tier in
// force of its category at its input power (both carry 3 significant digits).
void ExpectCompliantMeetsTheTierInForce(const TCheckedFan& f) {
  if (f.ERPState != 5 && f.ERPState != 7) return;
  const TERP& erp = f.NominalData.ERP;
  EXPECT_GE(erp.eta, RoundSignificant(3, 0, test::ErPTierInForce(erp.Typ, erp.InputPower)))
      << f.FanTitle << " " << f.ArtNr << " ErP category " << erp.Typ << ", " << erp.InputPower
      << " kW";
}

const test::TGeneratedCatalogue& Catalogue() {
  static const auto catalogue = std::make_unique<test::TGeneratedCatalogue>(kTypes);
  return *catalogue;
}

class SearchGolden : public ::testing::TestWithParam<int> {};

TEST_P(SearchGolden, ResultListOf2000Types) {
  if (test::RenewingGolden() && GetParam() != 1) GTEST_SKIP() << "stored from the single loop";
  const test::TSearchWorkers workers(GetParam());
  test::TSearchSetup setup(Catalogue().Folder());
  TZephra& engine = setup.Engine;
  std::string list;
  for (const TDutyPoint& point : kDutyPoints) {
    TFanSearchRequest request;
    request.Vol = point.Vol;
    request.dp = point.dp;
    SilentProgress progress;
    list += "[" + Number(point.Vol) + " m3/h " + Number(point.dp) + " Pa]\n";
    const TFanSearchOutcome outcome =
        RunFanSearch(engine, request, progress,
                     [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                       list += ResultLines(checker, c, f);
                       if (c.BeltDrive) {
                         EXPECT_GT(checker.BDSpeed(), 0) << f.FanTitle;
                       }
                       ExpectCompliantMeetsTheTierInForce(f);
                     });
    list += "candidates " + std::to_string(outcome.Candidates) + ", checks " +
            std::to_string(outcome.Checks) + ", results " + std::to_string(outcome.Results) + "\n";
  }
  const std::string path = std::string(ZEPHRA_TEST_SOURCE_DIR) + "/golden/search_" +
                           std::to_string(kTypes) + "_seed" +
                           std::to_string(test::kSearchCatalogueSeed) + ".txt";
  EXPECT_EQ(test::CompareWithGolden(path, list), "")
      << "catalogue of " << kTypes << " types from generator seed " << test::kSearchCatalogueSeed;
}

struct TCheckedOneAfterAnother {
  std::map<std::string, std::string> Lines;  // the result lines of each type
  double BeltDrive = 0;                      // the belt-drive speed the engine is left with
};

// The named candidates of the search at Vol and dp, checked in the order given, one after
// the other, with the search's other candidates left out.
TCheckedOneAfterAnother CheckedOneAfterAnother(const std::vector<std::string>& Types, double Vol,
                                               double dp) {
  test::TSearchSetup setup(Catalogue().Folder());
  TZephra& engine = setup.Engine;
  EXPECT_TRUE(engine.StartZephraConn());
  engine.SearchFans(Vol, dp, false);
  std::vector<const TFanListItem*> others;
  for (const auto& c : *engine.SearchResult)
    if (std::find(Types.begin(), Types.end(), c->vTyp) == Types.end()) others.push_back(c.get());
  for (const TFanListItem* c : others) engine.SearchResult->Remove(c);
  EXPECT_EQ(engine.SearchResult->Count(), static_cast<int>(Types.size()));
  TFanSearchRequest request;
  request.Vol = Vol;
  request.dp = dp;
  SilentProgress progress;
  TCheckedOneAfterAnother checked;
  CheckCandidates(engine, request, progress,
                  [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                    checked.Lines[c.vTyp] += ResultLines(checker, c, f);
                  });
  checked.BeltDrive = engine.BDSpeed();
  engine.StopZephraConn();
  return checked;
}

// A candidate's check does not depend on the check before it. The check of RBR 1000 R5 at
// 10000 m³/h and 800 Pa ends at a variant index that selects one of the variants RBR 450
// loads with that check's drive (676 rpm): a motor that cannot run RBR 450 at the
// 2590 rpm it needs there. Checked after it, RBR 450 chooses the same drive as alone, and
// lists the same variants (none: it has no motor for that speed and power), in the single
// loop as with workers.
class CandidateCheck : public ::testing::TestWithParam<int> {};

TEST_P(CandidateCheck, BeltDrivenTypeChecksAfterAnotherAsAlone) {
  const test::TSearchWorkers workers(GetParam());
  const TCheckedOneAfterAnother alone = CheckedOneAfterAnother({"RBR 450"}, 10000, 800);
  const TCheckedOneAfterAnother after =
      CheckedOneAfterAnother({"RBR 1000 R5", "RBR 450"}, 10000, 800);
  auto rbr450 = [](const TCheckedOneAfterAnother& Checked) {
    const auto lines = Checked.Lines.find("RBR 450");
    return lines == Checked.Lines.end() ? std::string() : lines->second;
  };
  EXPECT_EQ(after.Lines.count("RBR 1000 R5"), 1u);
  EXPECT_EQ(rbr450(after), rbr450(alone));
  EXPECT_EQ(alone.BeltDrive, 2590);
  EXPECT_EQ(after.BeltDrive, alone.BeltDrive);
}

INSTANTIATE_TEST_SUITE_P(Seed1, CandidateCheck, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Workers" + std::to_string(info.param);
                         });

static_assert(test::kSearchCatalogueSeed == 1, "the instance name names the seed");
INSTANTIATE_TEST_SUITE_P(Seed1, SearchGolden, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Workers" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zephra
