// The data of the life-cycle-cost report: variables, datasets, shading, options.

#include "calc/model/lcc_report.h"

#include <gtest/gtest.h>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "calc/model/lcc_panels.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "tests/support/case_names.h"
#include "tests/support/lcc_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {
namespace {

using lcc_fixture::AddFan;
using lcc_fixture::SetRates;

// Checks what the life-cycle-cost report prints: its named variables, the rows of its nested
// datasets, memo shading and the plan of which blocks appear. Most tests fill a model, place the
// dataset cursors from the outside in (group, fan, operating point, or comparison and its groups)
// and read fields at the current row. A value is a text, a number or empty, and the tests tell
// these three apart because each prints differently. Amounts are also compared with the payback
// page, which must show the same text. The cursors are shared state, so an inner dataset is
// restarted after its outer one moves.
std::string Text(const TLCCValue& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "<not a text>";
}
// Empty means the value holds neither text nor number, which is not the same as an empty string: a
// hidden variable gives "", a hidden column gives this.
bool Empty(const TLCCValue& v) { return std::holds_alternative<std::monostate>(v); }

// The model is declared before the report data because members are built in that order and the
// data is constructed from the model. Tests go on changing the model afterwards and expect the
// report to follow.
class LccReportTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRates(model, 0.25, 400, 10); }
  // Tests switch the program language, which is global, so it is put back before the next test
  // runs.
  void TearDown() override { ResetGlobals(); }
  TLCC model;
  TLCCReportData data{model};
};

TEST_F(LccReportTest, Variables) {
  // Variable names are found whatever their case: LAUFZEIT and Laufzeit are the same variable. The
  // unit changes from "Jahre" to "Jahr" at exactly 1.
  EXPECT_EQ(Text(data.Value("LAUFZEIT")), "10 Jahre");
  model.SetLifeTime(1);
  EXPECT_EQ(Text(data.Value("Laufzeit")), "1 Jahr");
  model.ClientData.Stadt = "Köln";
  // Without a postcode the city stands alone, with no leading blank; once there is one, the same
  // variable joins both.
  EXPECT_EQ(Text(data.Value("Client_City")), "Köln");
  model.ClientData.PLZ = "50667";
  EXPECT_EQ(Text(data.Value("client_city")), "50667 Köln");
  EXPECT_EQ(Text(data.Value("LabelCO2Rate")), "CO<sub>2</sub> Rate:");
  EXPECT_EQ(Text(data.Value("GesamtCO2")), "CO<sub>2</sub> gesamt:");
  // The markup matches any case of "co2" and writes it back in capitals, at each place in the
  // text.
  EXPECT_EQ(CO2Markup("co2 und Co2"), "CO<sub>2</sub> und CO<sub>2</sub>");
  EXPECT_EQ(Text(data.Value("CO2Rate")), "400 g/kWh");
  // An unknown name gives an empty value, not an error and not "".
  EXPECT_TRUE(Empty(data.Value("Unbekannt")));
  // Without a current fan the shaft-power unit is kW.
  EXPECT_EQ(Text(data.Value("Wellenleistung_Unit")), "[kW]");
}

// The footer's address line labels the phone and the e-mail address, and the cost
// settings their CO2 rate, in the program language, with the catalogue's texts.
TEST_F(LccReportTest, LabelsInTheProgramLanguage) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  const struct {
    int LangID;
    const char* Phone;
    const char* EMail;
    const char* CO2Rate;
  } cases[] = {{1031, "Tel: ", " E-Mail: ", "CO<sub>2</sub>-Emissionsfaktor:"},
               {1033, "Phone: ", " E-mail: ", "CO<sub>2</sub> rate:"}};
  for (const auto& c : cases) {
    // The language changes under the same report object, so labels have to be looked up on each
    // read; one kept from the first pass would fail the second.
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    const std::string line = Text(data.Value("AddressLine"));
    EXPECT_NE(line.find(c.Phone), std::string::npos) << c.LangID << ": " << line;
    EXPECT_NE(line.find(c.EMail), std::string::npos) << c.LangID << ": " << line;
    EXPECT_EQ(Text(data.Value("LabelCO2Rate")), c.CO2Rate) << c.LangID;
  }
}

// Fan given by its input power: no shaft-power, belt or motor columns; a point without
// hours prints "-" for hours and energy.
TEST_F(LccReportTest, InputPowerFanAndPointWithoutHours) {
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = AddFan(group, {1.5, 10, 200, 0, 0, 0});
  // These figures are filled in on purpose: the columns must stay blank because of the fan's
  // variant, not because the values happen to be 0.
  fan.mainOP.ShaftPower = 1.2;  // left from another variant
  fan.mainOP.Eta_Mot = 85;
  fan.mainOP.Eta_BD = 95;
  // This point has a power but no hours or days, so its energy is a dash and not a misleading 0.
  TLCC_OP& idle = fan.myOPs.AddItem();
  idle.Power = 0.5;
  group.CalcGroup();

  data.First(dsGroups);
  ASSERT_FALSE(data.Eof(dsGroups));
  data.First(dsFans);
  ASSERT_FALSE(data.Eof(dsFans));
  for (const char* name : {"Wellenleistung", "Wellenleistung_Unit", "EtaRT", "EtaMot", "EtaFU"})
    EXPECT_EQ(Text(data.Value(name)), "") << name;
  data.First(dsOPs);
  // Number columns are hidden by an empty value, whereas the header variables above are hidden by
  // an empty text.
  for (const char* f : {"ShaftPower", "EtaBD", "EtaMot", "EtaFC"})
    EXPECT_TRUE(Empty(data.Field(dsOPs, f))) << f;
  // 1.5 kW × 10 h × 200 days = 3000 kWh.
  EXPECT_EQ(std::get<double>(data.Field(dsOPs, "Energy")), 3000);
  data.Next(dsOPs);
  ASSERT_FALSE(data.Eof(dsOPs));
  EXPECT_EQ(Text(data.Field(dsOPs, "HoursPerDay")), "-");
  EXPECT_EQ(Text(data.Field(dsOPs, "DaysPerYear")), "-");
  EXPECT_EQ(Text(data.Field(dsOPs, "Energy")), "-");
  // The operating points of a fan are its main point followed by its further ones, so this fan has
  // two rows and the second step reaches the end.
  data.Next(dsOPs);
  EXPECT_TRUE(data.Eof(dsOPs));

  // A belt-driven fan with a converter shows its columns.
  fan.Variante = pvBeltDrive;
  fan.Connection = conFUInput;
  fan.MotorUnit = puHP;
  // The cursor still stands on the fan, so the new variant shows without going back to the first
  // row.
  EXPECT_EQ(Text(data.Value("EtaRT")), "η<sub>BD</sub>");
  EXPECT_EQ(Text(data.Value("EtaFU_Unit")), "[%]");
  EXPECT_EQ(Text(data.Value("Wellenleistung_Unit")), "[HP]");
  data.First(dsOPs);
  // The 95 set at the start of the test, hidden until now, appears as soon as the variant has a
  // belt.
  EXPECT_EQ(std::get<double>(data.Field(dsOPs, "EtaBD")), 95);
  data.Next(dsFans);
  EXPECT_TRUE(data.Eof(dsFans));
}

// Money converted from another currency prints to the cent.
TEST_F(LccReportTest, FanMoneyToTheCent) {
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = AddFan(group, {1.5, 10, 200, 0, 0, 0});
  fan.MaintenanceCosts = 92.592593;
  fan.InstallCost = 120;
  fan.Investment = 925.925926;
  group.CalcGroup();
  data.First(dsGroups);
  data.First(dsFans);
  ASSERT_FALSE(data.Eof(dsFans));
  const std::string currency = " " + GetCurrencySymbol();
  // Maintenance recurs and carries "/Jahr"; installation and investment are paid once and carry
  // the currency alone. 92.592593 rounds down to 92.59, 925.925926 up to 925.93.
  EXPECT_EQ(Text(data.Field(dsFans, "Maintenance")), "92.59" + currency + "/Jahr");
  EXPECT_EQ(Text(data.Field(dsFans, "Installation")), "120.00" + currency);
  EXPECT_EQ(Text(data.Field(dsFans, "Investment")), "925.93" + currency);
}

// A sum of money of 0 prints "-" alone, with no currency or unit glued to it, in the
// report's group, fan and comparison tables and on the payback page alike; a sum above 0
// keeps its currency.
TEST_F(LccReportTest, MoneyOfZeroPrintsADashAlone) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  // Lends the engine a currency for the length of the test. The global points into this object, so
  // the destructor clears it, also when a failed ASSERT leaves the test early.
  struct TEuro {
    TEuro() {
      Euro.Symbol = "€";
      EngineGlobals().CurrentCurrency = &Euro;
    }
    ~TEuro() { EngineGlobals().CurrentCurrency = nullptr; }
    TCurrency Euro;
  } euro;
  AddFan(model.Items.AddItem(), {});  // costs nothing
  // 1.0 kW × 10 h × 200 days at 0.25 is 500 a year, plus 50 maintenance; start-up is 100 + 1000.
  const TLCC_Fan& dearer = AddFan(model.Items.AddItem(), {1.0, 10, 200, 50, 100, 1000});
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {1};
  roi.NewGroups = {2};
  const std::string currency = GetCurrencySymbol();
  const std::pair<TLCCDataset, const char*> fields[] = {
      {dsGroups, "CostPerYear"}, {dsGroups, "TotalCosts"}, {dsFans, "EnergyCosts"},
      {dsFans, "SumCosts"},      {dsFans, "LCC"},          {dsRoICG, "StartUpCosts"},
      {dsRoICG, "AnnualCosts"},  {dsRoICG, "Costs"}};
  for (const int lang : {1031, 1033}) {
    SCOPED_TRACE(lang);
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(lang));
    // Outer datasets first: the fans belong to the current group, the compared groups to the
    // current comparison.
    data.First(dsGroups);
    data.First(dsFans);
    data.First(dsRoIs);
    data.First(dsRoICG);
    for (const auto& [dataset, field] : fields)
      EXPECT_EQ(Text(data.Field(dataset, field)), "-") << LCCDatasetName(dataset) << "." << field;
    // Built inside the loop so that the page's texts are in the language being checked.
    const TRoIPage page = RoIPageData(model, roi);
    ASSERT_EQ(page.Cur.Rows.size(), 1u);
    EXPECT_EQ(page.Cur.Rows[0].Costs, "-");
    EXPECT_EQ(page.Cur.SumCosts, "-");

    // the dearer group and its fan print their money with the currency
    data.Next(dsGroups);
    // The group has just moved on, so the fans start again to stand on the dearer group's fan.
    data.First(dsFans);
    data.First(dsRoING);
    const std::string perYear = "/" + TranslateText("Jahr");
    EXPECT_EQ(Text(data.Field(dsFans, "SumCosts")),
              DisplayPrice(dearer.AnnualCost, currency) + perYear);
    EXPECT_EQ(Text(data.Field(dsFans, "EnergyCosts")),
              DisplayPrice(dearer.SumEnergyCosts, currency) + perYear);
    // 100 + 1000 = 1100, paid once and therefore without "/Jahr".
    EXPECT_EQ(Text(data.Field(dsRoING, "StartUpCosts")), DisplayPrice(1100, currency));
    ASSERT_EQ(page.New.Rows.size(), 1u);
    EXPECT_EQ(page.New.Rows[0].Costs, DisplayPrice(dearer.LifeTimeCost, currency));
  }
}

TEST_F(LccReportTest, ComparisonsAndTheirGroups) {
  AddFan(model.Items.AddItem(), {3.0, 16, 300, 400, 0, 0});       // 4000 a year
  AddFan(model.Items.AddItem(), {2.0, 16, 300, 200, 700, 5000});  // 5700 + 2600 a year
  AddFan(model.Items.AddItem(), {3.0, 16, 300, 2000, 0, 0});      // 5600 a year
  TRoI& pays = model.RoI_Items.AddItem();
  pays.Bezeichnung = "Tausch";
  pays.CurGroups = {1};
  pays.NewGroups = {2};
  TRoI& costsMore = model.RoI_Items.AddItem();
  costsMore.CurGroups = {2};
  costsMore.NewGroups = {3, 9};

  data.First(dsRoIs);
  EXPECT_EQ(Text(data.Field(dsRoIs, "Caption")), "Tausch");
  EXPECT_EQ(Text(data.Field(dsRoIs, "Return")), "4.07 Jahre");
  // (5760 − 3840) kg × 10 years = 19200 kg, printed in tonnes.
  EXPECT_EQ(Text(data.Field(dsRoIs, "CO2")), "19.2 t");
  EXPECT_EQ(std::get<double>(data.Field(dsRoIs, "CG_Costs")), 40000);
  // Ten years give eleven points, because the curve starts at year 0. The last one is the start-up
  // cost plus ten years at 2600.
  ASSERT_EQ(data.NewSeries().size(), 11u);
  EXPECT_EQ(data.NewSeries()[10].second, 5700 + 26000);
  data.First(dsRoICG);
  EXPECT_EQ(Text(data.Field(dsRoICG, "Position")), "Group 1");
  EXPECT_EQ(data.Shade("memoCG_Position"), 0xC8C8C8u);
  data.Next(dsRoICG);
  EXPECT_TRUE(data.Eof(dsRoICG));
  EXPECT_EQ(data.Shade("MemoCGCosts"), 0xE6E6E6u);
  // A memo without a shade gives no value at all, which differs from the colour 0.
  EXPECT_EQ(data.Shade("MemoPosition"), std::nullopt);

  // The new groups emit and cost more: no payback, no saving and no CO2 reduction, each
  // printed "-" as the payback page shows them.
  data.Next(dsRoIs);
  // Saving is 31700 − 56000 and CO2 (3840 − 5760) × 10, both below 0. Asserting it first shows
  // that the dashes below stand for negative figures and not for zeros.
  ASSERT_LT(costsMore.CalcCosts(), 0);
  ASSERT_LT(costsMore.CalcCO2(), 0);
  const TRoIPage page = RoIPageData(model, costsMore);
  for (const auto& [field, shown] : {std::pair{"Return", page.Payback},
                                     {"Costs", page.CostSaving},
                                     {"CO2", page.CO2Reduction}}) {
    EXPECT_EQ(Text(data.Field(dsRoIs, field)), "-") << field;
    EXPECT_EQ(shown, "-") << field;
  }
  data.First(dsRoING);
  data.Next(dsRoING);
  // A number that names no group still takes a row; only its fields are empty.
  ASSERT_FALSE(data.Eof(dsRoING));
  EXPECT_TRUE(Empty(data.Field(dsRoING, "Position")));  // 9 names no group
  data.Next(dsRoIs);
  EXPECT_TRUE(data.Eof(dsRoIs));
  // Past the last comparison there is nothing to draw or list, so the series and the inner dataset
  // are empty instead of keeping the previous comparison's data.
  EXPECT_TRUE(data.CurSeries().empty());
  data.First(dsRoICG);
  EXPECT_TRUE(data.Eof(dsRoICG));
}

// The sample report: every running point prints its energy, from the unrounded input
// power, and the rows of a fan add up to its printed total.
TEST_F(LccReportTest, RowsAddUpToTheirTotals) {
  lcc_fixture::BuildSampleModel(model);
  int rows = 0;
  // Walks the datasets as nested bands: each inner one restarts for every row of the outer one.
  for (data.First(dsGroups); !data.Eof(dsGroups); data.Next(dsGroups)) {
    for (data.First(dsFans); !data.Eof(dsFans); data.Next(dsFans)) {
      const TLCC_Fan& fan = *data.PrintFan();
      double sum = 0;
      // −1 stands for the main point, 0 and up for the entries of myOPs; it advances together with
      // the cursor.
      int index = -1;
      for (data.First(dsOPs); !data.Eof(dsOPs); data.Next(dsOPs), ++index) {
        const TLCC_OP& point = index < 0 ? fan.mainOP : *fan.myOPs.GetItem(index);
        const TLCCValue energy = data.Field(dsOPs, "Energy");
        ASSERT_TRUE(std::holds_alternative<double>(energy))
            << fan.Position() << " point " << index << ": " << Text(energy);
        sum += std::get<double>(energy);
        EXPECT_DOUBLE_EQ(std::get<double>(energy), point.Energy())
            << fan.Position() << " point " << index;
        ++rows;
      }
      EXPECT_EQ(Text(data.Field(dsFans, "EnergyConsum")),
                FloatToStrThousands(sum) + " kWh/" + TranslateText("Jahr"))
          << fan.Position();
    }
  }
  // Guards against loops that find no rows and so check nothing.
  EXPECT_EQ(rows, 12);
}

// A running point whose input power cannot be computed (no motor efficiency given)
// prints "unbekannt" for power and energy, and so does every figure that would leave it
// out: the fan's sums, its group's and the comparison's; with the efficiency they print.
TEST_F(LccReportTest, UnknownEnergyIsNeverCountedAsZero) {
  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.Variante = pvStdMotor;
  const std::pair<TLCCFanField, const char*> inputs[] = {
      {ffShaftPower, "1.5"}, {ffHours, "8"}, {ffDays, "250"}};
  for (const auto& [field, text] : inputs) SetFanValue(fan, field, text);
  // The current side is fully known, so an unknown comparison can only come from the new side.
  AddFan(model.Items.AddItem(), {3.0, 16, 300, 400, 0, 0});
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {2};
  roi.NewGroups = {1};
  const std::string unknown = TranslateText("unbekannt");

  // Returns the cursors to the first rows before each reading, so both calls read the same fields
  // in the same order, with power at index 0.
  const auto fields = [&] {
    data.First(dsGroups);
    data.First(dsFans);
    data.First(dsOPs);
    data.First(dsRoIs);
    std::vector<std::string> texts;
    for (const char* f : {"Power", "Energy"}) texts.push_back(Text(data.Field(dsOPs, f)));
    for (const char* f : {"EnergyConsum", "CO2", "EnergyCosts", "SumCosts", "LCC"})
      texts.push_back(Text(data.Field(dsFans, f)));
    for (const char* f : {"CostPerYear", "TotalCosts", "CO2PerYear", "TotalCO2"})
      texts.push_back(Text(data.Field(dsGroups, f)));
    for (const char* f : {"CO2", "Costs", "Return"}) texts.push_back(Text(data.Field(dsRoIs, f)));
    return texts;
  };
  for (const std::string& text : fields()) EXPECT_EQ(text, unknown);

  SetFanValue(fan, ffMotor, "84");
  // Setting the efficiency alone is not enough here: the group is recalculated before its sums are
  // read again.
  model.Items.GetItem(0)->CalcGroup();
  const std::vector<std::string> known = fields();
  EXPECT_EQ(known[0], "<not a text>");  // the power as a number
  // Only "unbekannt" is ruled out; a dash would pass too, as for a payback that does not exist.
  for (std::size_t i = 1; i < known.size(); ++i) EXPECT_NE(known[i], unknown) << i;
}

// The first four flags are the input, the next four the expected plan. Cases are filled by
// position, so a new field belongs at the end with a default, as Person has.
struct TPlanCase {
  const char* Name;
  bool Client, Mine, Payback, HasComparison;
  bool Diagram, ClientBlock, OwnBlock, OwnInClient;
  bool Person = true;  // the own address names a contact person
};

class LccPrintPlanTest : public ::testing::TestWithParam<TPlanCase> {};

TEST_P(LccPrintPlanTest, WhatPrints) {
  const TPlanCase& c = GetParam();
  TExportOptions options;
  options.ClientContact = c.Client;
  options.MyContact = c.Mine;
  // The payback choice travels in ArticleList.
  options.ArticleList = c.Payback;
  const TLCCPrintPlan plan = LCCPrintPlan(options, c.HasComparison, c.Person);
  EXPECT_EQ(plan.PageDiagram, c.Diagram);
  EXPECT_EQ(plan.ChildContactData, c.ClientBlock);
  EXPECT_EQ(plan.ChildYourContact, c.OwnBlock);
  EXPECT_EQ(plan.OwnContactInClient, c.OwnInClient);
}

// The diagram needs both the option and a comparison. The own contact gets its own block only when
// the client's is off, and without a contact person it prints in neither place. CaseName is
// applied because test names may not contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Options, LccPrintPlanTest,
    ::testing::Values(TPlanCase{"all off", false, false, false, true, false, false, false, false},
                      TPlanCase{"client and own", true, true, false, true, false, true, false,
                                true},
                      TPlanCase{"own alone", false, true, false, true, false, false, true, true},
                      TPlanCase{"payback", false, false, true, true, true, false, false, false},
                      TPlanCase{"payback without comparison", false, false, true, false, false,
                                false, false, false},
                      TPlanCase{"own without a person", false, true, false, true, false, false,
                                false, false, false},
                      TPlanCase{"client and own without a person", true, true, false, true, false,
                                true, false, false, false}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

}  // namespace
}  // namespace zephra
