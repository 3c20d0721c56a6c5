// Result rows: the cell texts of the three lists, the hand-over records, sorting by typed
// values and the fan-grid order.

#include "search/core/result_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "search/core/hand_over.h"

namespace zephra {
namespace {

TColumnContext Context() { return {0, "LwA", "dB(A)", "EUR"}; }

TSearchRow Row(const std::string& title, int count, double price = 0) {
  TSearchRow r;
  r.CFan.FanTitle = title;
  r.FanCount = count;
  r.CFan.FanPrice = price;
  return r;
}

int Column(const std::vector<TResultColumn>& columns, const std::string& caption) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].Caption == caption) return static_cast<int>(i);
  return -1;
}

TEST(RowTexts, MotorPriceAndOnRequest) {
  TSearchRow r = Row("RBN 400", 2, 1234.5);
  r.CFan.Motortyp = "IEC";
  r.CFan.MotData.Baugroesse = "90L";
  r.CFan.MotData.Polzahl = "4";
  r.CFan.MotData.PNenn = 1.5;
  EXPECT_EQ(MotorText(r.CFan, puKW), "IEC(90L-4 1.5KW)");
  EXPECT_EQ(MotorText(r.CFan, puHP), "IEC(90L-4 1.5HP)");
  r.CFan.MotData.PNenn = 0;
  EXPECT_EQ(MotorText(r.CFan, puKW), "IEC(90L-4)");
  r.CFan.Motortyp = "EC";
  EXPECT_EQ(MotorText(r.CFan, puKW), "EC");

  const auto single = ResultColumns(TResultList::SingleFan, Context());
  ASSERT_EQ(single.size(), 13u);
  const TResultCell price = single[12].Cell(r);
  EXPECT_EQ(price.Text, "2,469.00 EUR");  // price x FanCount
  EXPECT_DOUBLE_EQ(*price.Value, 2469);
  r.CFan.FanPrice = 0;
  EXPECT_EQ(single[12].Cell(r).Text, "auf Anfrage");
  EXPECT_FALSE(single[12].Cell(r).Value);
  const auto expert = ResultColumns(TResultList::Expert, Context());
  r.CFan.FanPrice = 10;
  EXPECT_EQ(expert[13].Cell(r).Text, "ab 20.00 EUR");
  r.CFan.OP_Power = 0;
  EXPECT_EQ(expert[9].Cell(r).Text, "-");
  r.CFan.OP_Power = 1.25;
  EXPECT_EQ(expert[9].Cell(r).Text, "1.25");
}

// The frequency of the catalogue is shown as every list writes a figure and its unit,
// with a blank between them, in the single-fan and the expert list alike; the list's CSV
// export writes the catalogue's code, as programs reading it know it.
TEST(RowTexts, FrequencyShownWithABlankExportedAsTheCatalogueWritesIt) {
  const struct {
    const char* Stored;
    const char* Shown;
  } cases[] = {{"50Hz", "50 Hz"}, {"50/60Hz", "50/60 Hz"}, {"60 Hz", "60 Hz"}, {"", ""}};
  for (const TResultList list : {TResultList::SingleFan, TResultList::Expert}) {
    const auto columns = ResultColumns(list, Context());
    const int frequency = Column(columns, "Frequenz");
    ASSERT_GE(frequency, 0);
    for (const auto& c : cases) {
      TSearchRow r = Row("ANX 355-EC", 1);
      r.CFan.Frequency = c.Stored;
      const TResultCell cell = columns[frequency].Cell(r);
      EXPECT_EQ(cell.Text, c.Shown) << c.Stored;
      EXPECT_EQ(cell.ExportText(), c.Stored);
    }
  }
}

// The input power columns hold kW, as the fan view and its charts give the input power,
// and their headers name it: the unit setting (cfm and inWG too) names the units of airflow
// and pressure only.
TEST(RowTexts, InputPowerColumnsHoldKilowattsInEveryUnitSetting) {
  TSearchRow kw = Row("kW motors", 1), hp = Row("HP motors", 1);
  kw.CFan.OP_Power = hp.CFan.OP_Power = 0.835;
  hp.PowerSystem = puHP;
  const std::uint8_t saved = Globals().SelUnit;
  for (const std::uint8_t unit : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(unit));
    Globals().SelUnit = unit;
    const TColumnContext context = TColumnContext::Current();
    for (TResultList list : {TResultList::SingleFan, TResultList::FanGrid, TResultList::Expert}) {
      const auto columns = ResultColumns(list, context);
      const int power = Column(columns, "Eingangsleistung [kW]");
      ASSERT_GE(power, 0);
      for (const TSearchRow& r : {kw, hp}) EXPECT_EQ(columns[power].Cell(r).Text, "0.835");
    }
  }
  Globals().SelUnit = saved;
}

// The expert list's shaft power reads as the fan view gives it: in the power unit of the
// row's motor list, kW or BHP, named in each cell (rows of both kinds share the list), in
// every unit setting; it sorts by the power itself, and the CSV export keeps the column in
// kW under a header naming it.
TEST(RowTexts, ShaftPowerInTheUnitOfTheRowsMotorList) {
  TSearchRow kw = Row("kW motors", 1), hp = Row("HP motors", 1), none = Row("EC", 1);
  kw.CFan.OP_ShaftPower = 1.7;
  hp.PowerSystem = puHP;
  hp.CFan.OP_ShaftPower = 2.15;  // 1.603 kW
  const std::uint8_t saved = Globals().SelUnit;
  for (const std::uint8_t unit : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(unit));
    Globals().SelUnit = unit;
    const auto expert = ResultColumns(TResultList::Expert, TColumnContext::Current());
    const int shaft = Column(expert, "Wellenleistung");
    ASSERT_GE(shaft, 0);
    const TResultColumn& column = expert[shaft];
    EXPECT_EQ(column.ExportHeader(), "Wellenleistung [kW]");
    const struct {
      const TSearchRow& Row;
      const char *Shown, *Exported;
    } cases[] = {{kw, "1.7 kW", "1.7"}, {hp, "2.15 BHP", "1.603"}, {none, "-", "-"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Row.CFan.FanTitle);
      const TResultCell cell = column.Cell(c.Row);
      EXPECT_EQ(cell.Text, c.Shown);
      EXPECT_EQ(cell.ExportText(), c.Exported);
    }
    EXPECT_LT(CompareCells(column, column.Cell(hp), column.Cell(kw), false, true), 0)
        << "1.603 kW before 1.7 kW";
  }
  Globals().SelUnit = saved;
}

// Every list shows a price as every other window does: grouped, two decimals, currency.
// The fan lists show the fan's own price (the offer adds motor, drive and accessories)
// and say so in the header; an air curtain's price is the whole unit's.
TEST(RowTexts, PricesReadAsInEveryWindow) {
  const TSearchRow r = Row("RBR 400", 1, 1256);
  const struct {
    TResultList List;
    const char* Caption;
  } cases[] = {{TResultList::SingleFan, "Preis (Ventilator)"},
               {TResultList::FanGrid, "Preis (Ventilator)"},
               {TResultList::Expert, "Preis (Ventilator)"},
               {TResultList::AirCurtain, "Preis"}};
  for (const auto& c : cases) {
    const auto columns = ResultColumns(c.List, Context());
    const int price = Column(columns, c.Caption);
    ASSERT_GE(price, 0) << static_cast<int>(c.List) << " " << c.Caption;
    const std::string text = columns[price].Cell(r).Text;
    EXPECT_NE(text.find(DisplayPrice(1256, "EUR")), std::string::npos) << text;
    EXPECT_NE(text.find("1,256.00 EUR"), std::string::npos) << text;
  }
}

TEST(RowTexts, EfficiencyColumnBySetting) {
  TColumnContext c = Context();
  EXPECT_EQ(ResultColumns(TResultList::SingleFan, c)[11].Caption, "SFP");
  c.EffRating = 1;
  EXPECT_EQ(ResultColumns(TResultList::SingleFan, c)[11].Caption, "FEI");
  c.EffRating = 2;
  const auto columns = ResultColumns(TResultList::SingleFan, c);
  TSearchRow r;
  r.CFan.OP_NCC = 61.5;
  EXPECT_EQ(columns[11].Cell(r).Text, "61.5 %");
}

// SFP is the input power per airflow: a point at no airflow has none, and the list shows
// "-" where the engine keeps 0 (the CSV export an empty field), sorted after the figures.
TEST(RowTexts, NoSFPWithoutAirflow) {
  const auto columns = ResultColumns(TResultList::SingleFan, Context());
  const int sfp = Column(columns, "SFP");
  ASSERT_GE(sfp, 0);
  TSearchRow flow = Row("PLG 400-EC", 1), still = Row("PLG 400-EC", 1);
  flow.CFan.OP_Airflow = 2000;
  flow.CFan.OP_Power = 0.4;
  flow.CFan.OP_SFP = 720;
  still.CFan.OP_Airflow = 0;
  still.CFan.OP_Power = 0.078;
  still.CFan.OP_SFP = 0;  // what the engine answers at no airflow
  const struct {
    const TSearchRow& Row;
    const char *Shown, *Exported;
  } cases[] = {{flow, "720 Ws/m\u00b3", "720 Ws/m\u00b3"}, {still, "-", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    const TResultCell cell = columns[sfp].Cell(c.Row);
    EXPECT_EQ(cell.Text, c.Shown);
    EXPECT_EQ(cell.ExportText(), c.Exported);
  }
  EXPECT_FALSE(columns[sfp].Cell(still).Value.has_value());
  EXPECT_LT(
      CompareCells(columns[sfp], columns[sfp].Cell(flow), columns[sfp].Cell(still), false, true),
      0);
}

TEST(RowTexts, GridRasterAndCount) {
  const auto grid = ResultColumns(TResultList::FanGrid, Context());
  TSearchRow r = Row("PLG", 6);
  r.maxHori = 3, r.maxVert = 2;
  r.CFan.Voltage = "400";
  EXPECT_EQ(grid[0].Cell(r).Text, "6");
  EXPECT_EQ(grid[1].Cell(r).Text, "400 V");
  EXPECT_EQ(grid[5].Cell(r).Text, "3x2");
}

// The arrangement is the frame that fits the opening, the same for each fan count of a
// type; the places the fans leave free are named (blind plates close them).
TEST(RowTexts, GridArrangementNamesEmptyPlaces) {
  const auto grid = ResultColumns(TResultList::FanGrid, Context());
  struct Case {
    int count;
    const char* text;
  };
  for (const Case& c :
       {Case{12, "4x3"}, Case{11, "4x3, 1 Platz leer"}, Case{10, "4x3, 2 Plätze leer"}}) {
    TSearchRow r = Row("PLG", c.count);
    r.maxHori = 4, r.maxVert = 3;
    EXPECT_EQ(grid[5].Cell(r).Text, c.text) << c.count;
  }
}

// Sorts rows by one column as the lists do (stable).
std::vector<std::string> SortedTitles(std::vector<TSearchRow> rows, const TResultColumn& column,
                                      bool descending, bool missingLast) {
  std::stable_sort(rows.begin(), rows.end(), [&](const TSearchRow& a, const TSearchRow& b) {
    return CompareCells(column, column.Cell(a), column.Cell(b), descending, missingLast) < 0;
  });
  std::vector<std::string> titles;
  for (const TSearchRow& r : rows) titles.push_back(r.CFan.FanTitle);
  return titles;
}

TEST(Sorting, EfficiencyAndSpeedByValueBothWays) {
  const auto single = ResultColumns(TResultList::SingleFan, Context());
  std::vector<TSearchRow> rows = {Row("a", 1), Row("b", 1), Row("c", 1)};
  rows[0].CFan.OP_eta_stat = 9, rows[1].CFan.OP_eta_stat = 66, rows[2].CFan.OP_eta_stat = 10.5;
  rows[0].CFan.OP_Speed = 1450, rows[1].CFan.OP_Speed = 980, rows[2].CFan.OP_Speed = 2800;
  const TResultColumn& eta = single[Column(single, "\u03b7")];
  const TResultColumn& speed = single[9];
  EXPECT_EQ(SortedTitles(rows, eta, false, false), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(SortedTitles(rows, eta, true, false), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(SortedTitles(rows, speed, false, false), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(SortedTitles(rows, speed, true, false), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(Sorting, OnRequestPricesByEachListsRule) {
  std::vector<TSearchRow> rows = {Row("req", 1, 0), Row("cheap", 1, 100), Row("dear", 1, 900)};
  const auto single = ResultColumns(TResultList::SingleFan, Context());
  const auto expert = ResultColumns(TResultList::Expert, Context());
  // the pages: after the numbers ascending, before them descending
  EXPECT_EQ(SortedTitles(rows, single[12], false, false),
            (std::vector<std::string>{"cheap", "dear", "req"}));
  EXPECT_EQ(SortedTitles(rows, single[12], true, false),
            (std::vector<std::string>{"req", "dear", "cheap"}));
  // the expert search: last both ways
  EXPECT_EQ(SortedTitles(rows, expert[13], false, true),
            (std::vector<std::string>{"cheap", "dear", "req"}));
  EXPECT_EQ(SortedTitles(rows, expert[13], true, true),
            (std::vector<std::string>{"dear", "cheap", "req"}));
}

TEST(Sorting, EqualValuesKeepTheirOrder) {
  const auto grid = ResultColumns(TResultList::FanGrid, Context());
  std::vector<TSearchRow> rows = {Row("x1", 2), Row("x2", 1), Row("x3", 2), Row("x4", 1)};
  EXPECT_EQ(SortedTitles(rows, grid[0], false, false),
            (std::vector<std::string>{"x2", "x4", "x1", "x3"}));
}

TEST(GridOrder, AnyOrderEndsTitleDescendingCountAscending) {
  std::vector<TSearchRow> rows = {Row("PLG 400", 3), Row("PLG 500", 1), Row("PLG 400", 1),
                                  Row("PLG 500", 2), Row("PLG 450", 4)};
  std::vector<std::string> expected;
  for (int permutation = 0; permutation < 3; ++permutation) {
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    std::vector<TSearchRow> ordered = rows;
    OrderGridRows(ordered);
    std::vector<std::string> keys;
    for (const TSearchRow& r : ordered)
      keys.push_back(r.CFan.FanTitle + "/" + std::to_string(r.FanCount));
    EXPECT_EQ(keys, (std::vector<std::string>{"PLG 500/1", "PLG 500/2", "PLG 450/4", "PLG 400/1",
                                              "PLG 400/3"}));
  }
}

TSearchRow HandOverRow() {
  TSearchRow r = Row("RBN 400", 3);
  r.HasEntry = true;
  r.vTyp = "RBN 400";
  r.BeltDrive = true;
  RCheckedFan& f = r.CFan;
  f.MainCat = 2, f.SubCat = 1, f.SeriesID = 4, f.MotorID = 12;
  f.ExFan = true;
  f.ArtNr = "1000034";
  f.Frequency = "50/60Hz";
  f.Motortyp = "IEC";
  f.Phase = "3";
  f.MotData.f = 60;
  f.MotData.Baugroesse = "90L";
  f.MotData.Polzahl = "4";
  f.MotData.PNenn = 1.5;
  f.OP_Airflow = 2010;
  f.OP_Pressure = 305;
  return r;
}

TEST(HandOver, SingleFanPage) {
  const TSearchRow r = HandOverRow();
  TSearchFilter filter;
  filter.Motortype = "AC;IEC";
  filter.Phase = "3";
  TFindFanWith w = SingleFanRecord(r, filter, 2000, 300);
  EXPECT_EQ(w.MainFilter.Frequency, "60Hz");  // "50/60Hz" with a 60 Hz motor
  EXPECT_EQ(w.MainFilter.MotorType, "IEC");
  EXPECT_EQ(w.MainFilter.Phase, "3");
  EXPECT_EQ(w.FanCount, 3);
  EXPECT_EQ(w.MainCat * 100 + w.SubCat * 10 + w.SerieID, 214);
  EXPECT_EQ(w.MotorID, 12);
  EXPECT_TRUE(w.Ex);
  EXPECT_EQ(w.vTyp, "RBN 400");
  EXPECT_EQ(w.Frequency, "50/60Hz");
  EXPECT_EQ(w.ArtNo, "1000034");
  EXPECT_EQ(w.OPVol, 2000);  // the target
  EXPECT_EQ(w.OPdp, 300);
  EXPECT_TRUE(w.isBeltDrive);
  EXPECT_EQ(w.MotSize + "-" + w.MotPol, "90L-4");
  EXPECT_EQ(w.MotPow, 1.5);
  filter.Freq = "50Hz";
  filter.Phase = "";
  w = SingleFanRecord(r, filter, 2000, 300);
  EXPECT_EQ(w.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(w.MainFilter.Phase, "");
  TSearchRow noMotor = r;
  noMotor.CFan.MotorID = 0;
  EXPECT_EQ(SingleFanRecord(noMotor, {}, 1, 1).MainFilter.Frequency, "50Hz");
}

TEST(HandOver, FanGridPageKeepsTheOpening) {
  TSearchRow r = HandOverRow();
  TFGData opening;
  opening.FreeWidth = 2500, opening.FreeHeight = 2000, opening.FreeLength = 900;
  opening.RailSystem = rasBoth;
  TSearchFilter filter;
  filter.Phase = "1;3";
  const TFindFanWith w = GridRecord(r, filter, opening, 36000, 400);
  EXPECT_EQ(w.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(w.MainFilter.MotorType, "IEC");
  EXPECT_EQ(w.MainFilter.Phase, "");
  EXPECT_EQ(w.FGData.FreeWidth, 2500);
  EXPECT_EQ(w.FGData.FreeWOriginal, 2500);
  EXPECT_EQ(w.FGData.FreeHOriginal, 2000);
  EXPECT_EQ(w.FGData.FreeLOriginal, 900);
  EXPECT_EQ(w.FGData.RailSystem, rasBoth);
  EXPECT_FALSE(w.isBeltDrive);
  EXPECT_EQ(w.MotSize, "");
  EXPECT_EQ(w.OPVol, 36000);
}

TEST(HandOver, ExpertRowsOwnPoint) {
  TSearchRow r = HandOverRow();
  r.CFan.Phase = "1;3";
  r.HasEntry = false;
  const TFindFanWith w = ExpertRecord(r);
  EXPECT_EQ(w.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(w.MainFilter.Phase, "");
  EXPECT_EQ(w.vTyp, "");  // no catalogue entry
  EXPECT_EQ(w.OPVol, 2010);
  EXPECT_EQ(w.OPdp, 305);
  EXPECT_EQ(w.FanCount, 3);
  EXPECT_FALSE(w.isBeltDrive);  // no catalogue entry says so
  // A belt-driven row keeps its motor, which the view lists only at the point.
  r.HasEntry = true;
  const TFindFanWith belt = ExpertRecord(r);
  EXPECT_TRUE(belt.isBeltDrive);
  EXPECT_EQ(belt.MotSize + "-" + belt.MotPol, "90L-4");
  EXPECT_EQ(belt.MotPow, 1.5);
}

// The pages hand over the point they searched at and the expert search its row's own,
// as a point given (Arretiert) whatever its figures: at 0 Pa and at no airflow too.
TEST(HandOver, SearchRecordsGiveTheirPointAlsoAtZero) {
  for (const auto& [vol, dp] : {std::pair{6000.0, 0.0}, {0.0, 500.0}}) {
    SCOPED_TRACE(std::to_string(vol) + " / " + std::to_string(dp));
    TSearchRow r = HandOverRow();
    r.CFan.OP_Airflow = vol;
    r.CFan.OP_Pressure = dp;
    const std::pair<const char*, TFindFanWith> records[] = {
        {"single fan", SingleFanRecord(r, {}, vol, dp)},
        {"fan grid", GridRecord(r, {}, TFGData{}, vol, dp)},
        {"expert", ExpertRecord(r)}};
    for (const auto& [name, w] : records) {
      EXPECT_TRUE(w.Arretiert) << name;
      EXPECT_EQ(w.OPVol, vol) << name;
      EXPECT_EQ(w.OPdp, dp) << name;
    }
  }
}

}  // namespace
}  // namespace zephra
