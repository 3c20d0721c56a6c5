// The searches of the single-fan page, the fan-grid page and the expert search on the
// sample catalogue.

#include "search/core/page_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/i18n/translations.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "search/core/daravave.h"
#include "search/core/result_rows.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

std::string Key(const std::string& title, const std::string& art, int count) {
  return title + "|" + art + "|" + std::to_string(count);
}

struct TSample : test::TSearchSetup {
  TSample() : TSearchSetup(test::SampleCatalogueFolder()) {}

  std::vector<TSearchRow> Rows;
  TSearchRowSink Sink() {
    return [this](TSearchRow&& r) { Rows.push_back(std::move(r)); };
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const TSearchRow& r : Rows) keys.push_back(Key(r.CFan.FanTitle, r.CFan.ArtNr, r.FanCount));
    return keys;
  }
};

// The target with every motor kind pressed, as the wizard starts a page for them.
TSearchInputs Target(double vol, double dp, const std::string& categories = "") {
  TPageCriteria c;
  c.Buttons.AC = c.Buttons.EC = c.Buttons.IEC = true;
  c.MultiCategories = categories;
  c.Airflow = std::to_string(vol);
  c.Pressure = std::to_string(dp);
  return BuildPageFilter(c);
}

TEST(SingleFanSearch, EngineResultsInTheirOrder) {
  test::RequireSampleCatalogue();
  const TSearchInputs in = Target(3000, 600);
  // the engine's own loop, set up as the page sets it up
  TSample engine;
  engine.Engine.SetSearchFilter(in.Filter);
  engine.Engine.SetTolerances(in.Tol);
  TFanSearchRequest request;
  request.Vol = 3000, request.dp = 600;
  SilentProgress silent;
  std::vector<std::string> expected;
  RunFanSearch(engine.Engine, request, silent,
               [&](const TZephra& e, const TFanListItem&, const TCheckedFan& f) {
                 expected.push_back(Key(f.FanTitle, f.ArtNr, e.FanCount()));
               });
  ASSERT_FALSE(expected.empty());

  TSample page;
  SilentProgress progress;
  const TFanSearchOutcome outcome =
      RunSingleFanSearch(page.Engine, {in, -1}, progress, page.Sink());
  EXPECT_EQ(page.Keys(), expected);
  EXPECT_EQ(progress.Steps(), outcome.Candidates);
  for (const TSearchRow& r : page.Rows) {
    EXPECT_EQ(r.FanCount, 1);
    EXPECT_TRUE(r.HasEntry);
    EXPECT_FALSE(r.vTyp.empty());
  }

  // stopped at step 4: the rows of the first three candidates stay
  TSample stopped;
  SilentProgress stopAt;
  stopAt.StopAfter(4);
  const TFanSearchOutcome part =
      RunSingleFanSearch(stopped.Engine, {in, -1}, stopAt, stopped.Sink());
  EXPECT_TRUE(part.Stopped);
  ASSERT_LT(stopped.Rows.size(), expected.size());
  ASSERT_FALSE(stopped.Rows.empty());
  EXPECT_EQ(stopped.Keys(),
            std::vector<std::string>(expected.begin(), expected.begin() + stopped.Rows.size()));
}

// The list's type column shows a catalogue variant's designation in the language of the
// program (English here), not the catalogue's German one.
TEST(SingleFanSearch, TypeColumnShowsTheDesignationInTheLanguage) {
  test::RequireSampleCatalogue();
  test::SampleTranslations english;
  TSample page;
  SilentProgress progress;
  RunSingleFanSearch(page.Engine, {Target(1500, 120), -1}, progress, page.Sink());
  const std::vector<TResultColumn> columns =
      ResultColumns(TResultList::SingleFan, {0, "LwA", "dB(A)", "EUR"});
  const auto type = std::find_if(columns.begin(), columns.end(), [](const TResultColumn& c) {
    return c.Caption == TranslateText("Typ");
  });
  ASSERT_NE(type, columns.end());
  int withSwitch = 0;
  for (const TSearchRow& r : page.Rows) {
    if (r.CFan.FanTitle.find(" mit Reparaturschalter") == std::string::npos) continue;
    ++withSwitch;
    const std::string shown = type->Cell(r).Text;
    EXPECT_EQ(shown.find(" mit "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" with repair switch"), std::string::npos) << shown;
  }
  EXPECT_GT(withSwitch, 0);
}

// Up to 200 Pa the NCC efficiency follows the pressure of the point alone.
TEST(SingleFanSearch, NccCriterionSkipsRows) {
  test::RequireSampleCatalogue();
  const TSearchInputs in = Target(1500, 120);
  TSample all, above, at;
  SilentProgress p1, p2, p3;
  RunSingleFanSearch(all.Engine, {in, -1}, p1, all.Sink());
  ASSERT_FALSE(all.Rows.empty());
  double highest = 0;
  for (const TSearchRow& r : all.Rows) highest = std::max(highest, r.CFan.OP_NCC);
  ASSERT_GT(highest, 0);
  RunSingleFanSearch(above.Engine, {in, highest + 0.5}, p2, above.Sink());
  EXPECT_TRUE(above.Rows.empty());
  RunSingleFanSearch(at.Engine, {in, highest - 0.05}, p3, at.Sink());
  EXPECT_FALSE(at.Rows.empty());
  for (const TSearchRow& r : at.Rows) EXPECT_GE(r.CFan.OP_NCC, highest - 0.1) << r.CFan.ArtNr;
}

// A product tile's search as the wizard prepares the page for it: the motor kinds of
// the tile's code pressed and, with IEC, the first motor its series allow (of the Ex
// motors with Ex pressed, as an application needing explosion protection starts it).
std::vector<TSearchRow> TileRows(const TListOfFans& tree, const std::string& code, double vol,
                                 double dp, bool ex = false) {
  const TSearchFlags kinds = TDaraVaveCore::CodeFlags(code);
  TPageCriteria criteria;
  criteria.Buttons.AC = kinds.AC;
  criteria.Buttons.EC = kinds.EC;
  criteria.Buttons.IEC = kinds.IEC;
  criteria.Buttons.Ex = ex;
  criteria.MultiCategories = code;
  criteria.Airflow = std::to_string(vol);
  criteria.Pressure = std::to_string(dp);
  TSample page;
  if (kinds.IEC) {
    const std::vector<TMotorEntry> motors =
        MotorListEntries(page.Motors, criteria.Buttons, AllowedMotors(tree, code));
    if (motors.empty()) return {};
    criteria.MotorID = motors[static_cast<std::size_t>(ChooseMotor(motors, -1))].MotID;
  }
  SilentProgress progress;
  RunSingleFanSearch(page.Engine, {BuildPageFilter(criteria), -1}, progress, page.Sink());
  return std::move(page.Rows);
}

// The tiles of the sample's IEC series list their fans.
TEST(SingleFanSearch, WizardTileListsTheFansOfItsSeries) {
  test::RequireSampleCatalogue();
  TListOfFans tree;
  test::ConnectCatalogue(tree, test::SampleCatalogueFolder());
  ASSERT_TRUE(tree.LoadFanList());
  struct TTileCase {
    const char* code;
    double vol, dp;
    const char* series;
  };
  for (const TTileCase& c :
       {TTileCase{"3.2", 2000, 300, "RBN "}, TTileCase{"1.4", 5000, 300, "RRMN "},
        TTileCase{"4.3", 3000, 300, "DRVN "}}) {
    const std::vector<TSearchRow> rows = TileRows(tree, c.code, c.vol, c.dp);
    EXPECT_FALSE(rows.empty()) << c.code;
    for (const TSearchRow& r : rows) EXPECT_EQ(r.vTyp.rfind(c.series, 0), 0u) << c.code;
  }
}

// Every fan and air-handling-unit tile the wizard shows lists fans of its own code at
// 2000 m³/h and at 5000 m³/h, both at 300 Pa, where fans of its kind reach the point:
// the wall-mounted axial fans stop below 300 Pa, the single-phase tube and box fans
// below 5000 m³/h there.
TEST(SingleFanSearch, EveryWizardTileListsFansAtTheCommonPoints) {
  test::RequireSampleCatalogue();
  TListOfFans tree;
  test::ConnectCatalogue(tree, test::SampleCatalogueFolder());
  ASSERT_TRUE(tree.LoadFanList());
  const std::set<std::string> beyondTheKind{"1.1@2000", "1.1@5000", "1.2@2000",
                                            "1.2@5000", "6.1@5000", "7.1@5000"};
  std::vector<std::string> codes = TDaraVaveCore::GroupCodes(pgFans);
  const std::vector<std::string>& units = TDaraVaveCore::GroupCodes(pgAHU);
  codes.insert(codes.end(), units.begin(), units.begin() + 4);  // the tiles shown
  for (const std::string& code : codes) {
    for (const int vol : {2000, 5000}) {
      const std::string tile = code + "@" + std::to_string(vol);
      if (beyondTheKind.count(tile) != 0) continue;
      const std::vector<TSearchRow> rows = TileRows(tree, code, vol, 300);
      EXPECT_FALSE(rows.empty()) << tile;
      for (const TSearchRow& r : rows) {
        const std::string category = std::to_string(r.CFan.MainCat) + "." +
                                     std::to_string(r.CFan.SubCat) + "." +
                                     std::to_string(r.CFan.SeriesID) + ".";
        EXPECT_EQ(category.rfind(code + ".", 0), 0u) << tile << " " << r.vTyp;
      }
    }
  }
}

TEST(VoltageListCatalogue, ExFansHaveTheirOwnList) {
  test::RequireSampleCatalogue();
  TQmADOCom com;
  com.SetProvider(kProviderJet);
  com.SetSource(test::SampleCatalogueFolder());
  com.SetCatalog("ZephraDB.mdb");
  ASSERT_TRUE(com.StartConn());
  TQmADOQuery* q = com.NewQuery();
  TFilterButtons b;
  const std::vector<std::string> ordinary = LoadVoltageList(*q, b, true);
  b.Ex = true;
  const std::vector<std::string> ex = LoadVoltageList(*q, b, true);
  ASSERT_GE(ex.size(), 2u);
  EXPECT_EQ(ex.front(), "");
  EXPECT_TRUE(std::is_sorted(ex.begin(), ex.end()));
  EXPECT_NE(ex, ordinary);
  for (const std::string& v : ex) EXPECT_EQ(v.find(';'), std::string::npos);
  b.Phase = 1;
  b.Hz60 = true;
  b.AC = true;  // one kind: the bound kind list
  EXPECT_NO_THROW(LoadVoltageList(*q, b, true));
}

TGridSearch Grid(double width, double height, double vol, double dp) {
  TGridSearch s;
  s.Inputs = Target(vol, dp, "9");
  s.Opening.FreeWidth = width;
  s.Opening.FreeHeight = height;
  s.Opening.RailSystem = rasBoth;
  return s;
}

TEST(GridSearch, CountLimitTwoToFour) {
  test::RequireSampleCatalogue();
  TGridSearch s = Grid(2000, 2000, 4500, 300);
  s.Counts = GridCountRange(true, "2", "4");
  TSample g;
  SilentProgress progress;
  const TFanSearchOutcome outcome = RunGridSearch(g.Engine, s, progress, g.Sink());
  ASSERT_FALSE(g.Rows.empty());
  std::set<int> counts;
  for (const TSearchRow& r : g.Rows) {
    counts.insert(r.FanCount);
    EXPECT_GE(r.maxHori * r.maxVert, r.FanCount);
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
  EXPECT_GT(outcome.Candidates, 0);
  // the step text names series and type, the sub-step the count
  EXPECT_NE(progress.LastInfo().find('\r'), std::string::npos);
  ASSERT_FALSE(progress.SubInfos().empty());
  EXPECT_EQ(progress.SubInfos().front().rfind("Anzahl: ", 0), 0u);
}

TEST(GridSearch, NothingWithoutWidthOrHeight) {
  test::RequireSampleCatalogue();
  for (const TGridSearch& s : {Grid(0, 2000, 20000, 400), Grid(2500, 0, 20000, 400)}) {
    TSample g;
    SilentProgress progress;
    const TFanSearchOutcome outcome = RunGridSearch(g.Engine, s, progress, g.Sink());
    EXPECT_TRUE(g.Rows.empty());
    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(outcome.Candidates, 0);
    EXPECT_FALSE(GridSearchPossible(s));
  }
}

// An opening is all a grid search needs: at 0 Pa and at no airflow it lists the grids
// that reach the point, as the single-fan page lists its fans there.
TEST(GridSearch, SearchesAtZeroPascalAndAtNoAirflow) {
  test::RequireSampleCatalogue();
  for (const auto& [vol, dp] : {std::pair{9000.0, 0.0}, {0.0, 400.0}}) {
    SCOPED_TRACE(std::to_string(vol) + " / " + std::to_string(dp));
    const TGridSearch s = Grid(2500, 2000, vol, dp);
    EXPECT_TRUE(GridSearchPossible(s));
    TSample g;
    SilentProgress progress;
    RunGridSearch(g.Engine, s, progress, g.Sink());
    ASSERT_FALSE(g.Rows.empty());
    for (const TSearchRow& r : g.Rows) EXPECT_EQ(r.CFan.MainCat, 9) << r.CFan.FanTitle;
  }
}

// The expert search of 3000 m³/h at 600 Pa for 1 to Max fans of the design.
TExpertSearch Expert(const char* Max, const char* Design = "") {
  TExpertCriteria c;
  c.Airflow = "3000";
  c.Pressure = "600";
  c.Design = Design;
  return {BuildExpertFilter(c), ExpertCountRange("1", Max)};
}

TEST(ExpertSearch, MaximumOneOrZeroSearchesSingleFans) {
  test::RequireSampleCatalogue();
  for (const char* max : {"1", "0", ""}) {
    SCOPED_TRACE(max);
    const TExpertSearch s = Expert(max);
    TSample e;
    SilentProgress progress;
    const TExpertResult result = RunExpertSearch(e.Engine, s, progress, e.Sink());
    EXPECT_NE(result, erStopped);
    EXPECT_EQ(e.Engine.FanCount(), 1);
    for (const TSearchRow& r : e.Rows) EXPECT_EQ(r.FanCount, 1);
    EXPECT_EQ(result == erRows, !e.Rows.empty());
  }
}

// The sample's ordinary fans run as up to 1 x 1 .. 4 x 2: counts 1 to 3 list them in
// groups as well; no row is above the maximum or its fan's own largest count.
TEST(ExpertSearch, OrdinaryFansAtEachCountUpToTheirLargest) {
  test::RequireSampleCatalogue();
  TSample e;
  SilentProgress progress;
  EXPECT_EQ(RunExpertSearch(e.Engine, Expert("3"), progress, e.Sink()), erRows);
  std::set<int> ordinary;
  for (const TSearchRow& r : e.Rows) {
    EXPECT_LE(r.FanCount, std::min(3, r.maxHori * r.maxVert)) << r.CFan.FanTitle;
    if (r.CFan.MainCat != 9) ordinary.insert(r.FanCount);
  }
  EXPECT_EQ(ordinary, (std::set<int>{1, 2, 3}));
}

TEST(ExpertSearch, NoCandidateResult) {
  test::RequireSampleCatalogue();
  TSample e;
  SilentProgress progress;
  EXPECT_EQ(RunExpertSearch(e.Engine, Expert("3", "NoSuchDesign"), progress, e.Sink()),
            erNoCandidate);
  EXPECT_TRUE(e.Rows.empty());
}

}  // namespace
}  // namespace zephra
