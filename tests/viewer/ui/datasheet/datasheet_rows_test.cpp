// The data sheet's datasets of the report on model objects: the charts the mask asks
// for, the article rows with their discounts and prices, the octave table.

#include "viewer/ui/datasheet/datasheet_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "base/globals.h"
#include "engine/variants.h"
#include "viewer/core/datasheet_source.h"

namespace zephra::viewer {
namespace {

// The sources the plan tests start from (tests/viewer/core/datasheet_test.cpp): an AC
// fan's variant without a catalogue, the program-wide settings reset around each test.
class DataSheetPlanTest : public ::testing::Test {
 protected:
  DataSheetPlanTest() : variant_(static_cast<TQmADOCom*>(nullptr)) {
    source_.Variant = &variant_;
    source_.MotorType = "AC";
  }
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }

  TVariante variant_;
  TDataSheetSource source_;
};

// --- Datasets ---------------------------------------------------------------------------

std::vector<std::string> Walk(report::TUserDataset& set, const std::string& field) {
  std::vector<std::string> values;
  set.First();
  for (int guard = 0; !set.Eof() && guard < 50; ++guard, set.Next()) {
    const auto v = set.Value(field);
    values.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                     : std::holds_alternative<double>(v)
                         ? std::to_string(static_cast<int>(std::get<double>(v)))
                         : "");
  }
  return values;
}

TEST_F(DataSheetPlanTest, ChartsFollowTheMaskAndNeverRepeat) {
  TDataSheetRows rows(source_);
  Globals().DataSheetPrintOptions.AddCharts = 0b00101;
  rows.Charts.First();
  // A preparation cut short leaves its queue behind.
  EXPECT_EQ(Walk(rows.Charts, "ChartTitle"),
            (std::vector<std::string>{"stat. Wirkungsgrad", "Schallleistung"}));
  rows.Charts.First();
  EXPECT_EQ(rows.ChartList.size(), 2u);
}

TEST_F(DataSheetPlanTest, ArticleRows) {
  Globals().DataSheetPrintOptions.Price = Globals().DataSheetPrintOptions.Discount = true;
  TAccessorieList& list = variant_.Accessories();
  variant_.SetDiscount(20);
  TAccessorie& included = list.AddItem();
  included.ArtNo = "INC", included.Anzahl = 1, included.AccIncluded = true, included.Price = 10;
  TAccessorie& none = list.AddItem();
  none.ArtNo = "ZERO", none.Anzahl = 0;
  TAccessorie& capped = list.AddItem();
  capped.ArtNo = "CAP", capped.Anzahl = 2, capped.Price = 100, capped.max_Rabatt = 10;
  TAccessorie& request = list.AddItem();
  request.ArtNo = "REQ", request.Anzahl = 1, request.Price = -1;
  TDataSheetRows rows(source_);
  EXPECT_EQ(Walk(rows.Accessories, "ArtNo"), (std::vector<std::string>{"CAP", "REQ"}));
  EXPECT_EQ(Walk(rows.Accessories, "Discount"), (std::vector<std::string>{"10 %", ""}));
  EXPECT_EQ(Walk(rows.Accessories, "Price")[1], "auf Anfrage");
  TAccessorie fan;
  fan.ArtNo = "FAN", fan.Anzahl = 1, fan.Price = 500;
  source_.SelFanArticle = &fan;
  EXPECT_EQ(Walk(rows.Accessories, "ArtNo"),
            (std::vector<std::string>{"FAN", "INC", "CAP", "REQ"}));
  EXPECT_EQ(Walk(rows.Accessories, "Price")[1], "enthalten");
  EXPECT_EQ(Walk(rows.Accessories, "Quantity")[1], "");
  rows.Accessories.First();
  rows.Accessories.Next();
  rows.Accessories.Eof();
  EXPECT_EQ(rows.PrintColor, kRowIncluded);
}

// The unit column of the ErP table: units only, never a plain number's symbol.
TEST_F(DataSheetPlanTest, ErPTableUnits) {
  variant_.fNenndaten.ERP.Grade_N = 62;
  variant_.fNenndaten.ERP.rpm = 1400;
  TDataSheetRows rows(source_);
  using ErP = TPrintValueErP;
  rows.ErP_PrintValues = {ErP::pvErP_GradeN, ErP::pvErP_n, ErP::pvErP_FEI, ErP::pvErP_efs};
  EXPECT_EQ(Walk(rows.UDS_ErPData, "Title"),
            (std::vector<std::string>{"N", "n", "FEI", "\u03b7<sub>fs</sub>"}));
  EXPECT_EQ(Walk(rows.UDS_ErPData, "Unit"), (std::vector<std::string>{"", "U/min", "", "%"}));
  EXPECT_EQ(Walk(rows.UDS_ErPData, "Value")[0], "62");
}

// SFP is the input power per airflow: at a point without airflow (where the engine keeps
// 0) the row says "-" without a unit, as the sheet shows other figures it has none of.
TEST_F(DataSheetPlanTest, NoSFPWithoutAirflow) {
  source_.MainOP.P = 0.078;
  TDataSheetRows rows(source_);
  rows.OP_PrintValues = {TPrintValueOP::pvOP_SFP};
  struct {
    double Vol, SFP;
    std::vector<std::string> Row;  // title, value, unit
  } const cases[] = {{2000, 140, {"SFP", "140", "Ws/m\u00b3"}}, {0, 0, {"SFP", "-", ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Vol);
    source_.MainOP.Vol = c.Vol;
    source_.MainOP.SFP = c.SFP;
    std::vector<std::string> row;
    for (const char* field : {"Title", "Value", "Unit"})
      row.push_back(Walk(rows.UDS_OPoints, field).at(0));
    EXPECT_EQ(row, c.Row);
  }
}

TEST_F(DataSheetPlanTest, OctaveTableEndsAtTheFirstRowWithoutCaption) {
  source_.Octaves = {{"IN", {"70"}}, {"OUT", {"72"}}, {"", {"0"}}, {"CAS", {"60"}}};
  source_.LpAxm = "3";
  TDataSheetRows rows(source_);
  EXPECT_EQ(Walk(rows.Oktaven, "LWA_Typ"), (std::vector<std::string>{"Frequenz", "IN", "OUT"}));
  EXPECT_EQ(Walk(rows.Oktaven, "LPAxm")[0], "3 m");
}

// Each band prints under its heading or not at all: without a 63 Hz level the heading
// is blank and so is the column (no "-" under nothing); with one, the column and its "-"
// in a row that has none.
TEST_F(DataSheetPlanTest, OctaveRowsHaveTheHeadingsColumns) {
  const std::vector<std::string> bands = {"Summe", "63Hz", "125Hz", "250Hz", "500Hz",
                                          "1KHz",  "2KHz", "4KHz",  "8KHz"};
  for (const bool found : {false, true}) {
    SCOPED_TRACE(found ? "a 63 Hz level" : "no 63 Hz level");
    source_.Octaves = {
        {"IN", {"75", "-", "67", "68", "70", "71", "69", "64", "58"}},
        {"OUT", {"77", found ? "62" : "-", "69", "70", "72", "73", "71", "66", "60"}}};
    source_.f63HzFound = found;
    TDataSheetRows rows(source_);
    std::vector<std::vector<std::string>> table(3);  // the heading row, then the two rows
    for (const std::string& band : bands) {
      const std::vector<std::string> column = Walk(rows.Oktaven, band);
      ASSERT_EQ(column.size(), table.size()) << band;
      for (std::size_t r = 0; r < column.size(); ++r)
        if (!column[r].empty()) table[r].push_back(band);
    }
    EXPECT_EQ(table[1], table[0]);
    EXPECT_EQ(table[2], table[0]);
    EXPECT_EQ(table[0].size(), found ? 9u : 8u);
  }
}

}  // namespace
}  // namespace zephra::viewer
