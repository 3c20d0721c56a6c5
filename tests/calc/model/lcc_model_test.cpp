// Energy, costs, CO2, the derived load points, the power variants, linking and the
// numbering of the life-cycle-cost model.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/xml_nodes.h"
#include "calc/model/lcc.h"
#include "project/model/project.h"
#include "tests/support/lcc_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {
namespace {

using lcc_fixture::AddFan;
using lcc_fixture::SetRates;

class LccModelTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetGlobals(); }
  TLCC model_;
};

// Fan entered by hand: 2.0 kW at 1000 m³/h and 400 Pa for 12 h × 250 d, plus a 50 %
// load point for 8 h × 250 d.
TEST_F(LccModelTest, FanCostsAndCO2OverItsLifetime) {
  SetRates(model_, 0.22, 366, 10);
  TLCC_Group& group = model_.Items.AddItem();
  TLCC_Fan& fan = AddFan(group, {2.0, 12, 250, 150, 500, 3000});
  fan.mainOP.Airflow = 1000;
  fan.mainOP.Pressure = 400;
  TLCC_OP& half = fan.myOPs.AddItem();
  half.Load = 50;
  half.HoursPerDay = 8;
  half.DaysPerYear = 250;
  EXPECT_TRUE(fan.ReCalcOPs());
  EXPECT_DOUBLE_EQ(half.Airflow, 500);   // 1000 × 0.5
  EXPECT_DOUBLE_EQ(half.Pressure, 100);  // 400 × 0.5²
  EXPECT_DOUBLE_EQ(half.Power, 0.25);    // 2.0 × 0.5³
  group.CalcGroup();
  EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, 6500);  // 2 × 12 × 250 + 0.25 × 8 × 250
  EXPECT_DOUBLE_EQ(fan.SumEnergyCosts, 1430);   // 6500 × 0.22
  EXPECT_DOUBLE_EQ(fan.AnnualCost, 1580);       // + 150 maintenance
  EXPECT_DOUBLE_EQ(fan.LifeTimeCost, 19300);    // 10 × 1580 + 500 + 3000
  EXPECT_NEAR(fan.AnnualCO2, 2379, 1e-9);       // 366 / 1000 × 6500 kg
  EXPECT_NEAR(fan.LifeTimeCO2, 23790, 1e-9);
  EXPECT_DOUBLE_EQ(group.AnnualCosts(), 1580);
  EXPECT_DOUBLE_EQ(group.StartUpCosts(), 3500);
  EXPECT_DOUBLE_EQ(group.LifeTimeCost(), 19300);
  EXPECT_NEAR(group.CO2Emission(), 23790, 1e-9);

  // A changed lifetime reaches the fan and the group sums.
  model_.SetLifeTime(5);
  EXPECT_DOUBLE_EQ(group.LifeTimeCost(), 5 * 1580 + 3500);
  EXPECT_NEAR(group.CO2Emission(), 5 * 2379, 1e-9);
}

TEST_F(LccModelTest, EnergyRoundingAndZeroHours) {
  SetRates(model_, 0.2345, 400, 10);
  TLCC_Group& group = model_.Items.AddItem();
  TLCC_Fan& idle = AddFan(group, {3.0, 0, 300, 120, 80, 900});
  EXPECT_DOUBLE_EQ(idle.SumEnergyConsum, 0);
  EXPECT_DOUBLE_EQ(idle.AnnualCO2, 0);
  EXPECT_DOUBLE_EQ(idle.AnnualCost, 120);  // maintenance only
  EXPECT_DOUBLE_EQ(idle.LifeTimeCost, 10 * 120 + 80 + 900);

  TLCC_OP point;
  point.HoursPerDay = 1;
  point.DaysPerYear = 1;
  point.Power = 0.3;
  EXPECT_DOUBLE_EQ(point.Energy(), 0.3);  // one significant digit below 1 kWh
  point.Power = 1234.4;
  EXPECT_DOUBLE_EQ(point.Energy(), 1234);

  TLCC_Fan& fan = AddFan(group, {1234, 1, 1, 10, 0, 0});
  EXPECT_DOUBLE_EQ(fan.SumEnergyCosts, 289.37);  // 1234 × 0.2345 = 289.373, to cents
  EXPECT_DOUBLE_EQ(fan.AnnualCost, 299.37);      // then maintenance
}

// Shaft power 1.0 kW, motor 80 %, converter 95 %, 1000 m³/h and 400 Pa: input power
// 1 / (0.8 × 0.95) = 1 / 0.76 kW; air power 1000 / 3600 × 400 = 111.1 W, overall
// efficiency 111.1 / 1000 × 0.76 × 100 = 8.44 %. The same point in cfm/inWG and in HP.
// Another currency: the money entered (electricity price, maintenance, installation,
// investment) is carried over at the rate and the costs follow; the CO2 stays. The way
// back gives the first figures again.
TEST_F(LccModelTest, AnotherCurrencyConvertsTheMoneyAndBackAgain) {
  SetRates(model_, 0.22, 366, 10);
  TLCC_Group& group = model_.Items.AddItem();
  TLCC_Fan& fan = AddFan(group, {2.0, 12, 250, 150, 500, 3000});
  group.CalcGroup();
  const double co2 = group.CO2Emission();
  model_.ConvertCurrency(1.08);
  EXPECT_DOUBLE_EQ(model_.ElectricityRate(), 0.2376);
  EXPECT_DOUBLE_EQ(fan.ElectricityRate(), 0.2376);
  EXPECT_DOUBLE_EQ(fan.MaintenanceCosts, 162);
  EXPECT_DOUBLE_EQ(fan.InstallCost, 540);
  EXPECT_DOUBLE_EQ(fan.Investment, 3240);
  EXPECT_DOUBLE_EQ(fan.SumEnergyCosts, 1425.6);   // 6000 kWh × 0.2376
  EXPECT_DOUBLE_EQ(group.AnnualCosts(), 1587.6);  // + 162
  EXPECT_DOUBLE_EQ(group.LifeTimeCost(), 15876 + 540 + 3240);
  EXPECT_DOUBLE_EQ(group.StartUpCosts(), 3780);
  EXPECT_DOUBLE_EQ(group.CO2Emission(), co2);
  model_.ConvertCurrency(1 / 1.08);
  EXPECT_DOUBLE_EQ(model_.ElectricityRate(), 0.22);
  EXPECT_DOUBLE_EQ(fan.MaintenanceCosts, 150);
  EXPECT_DOUBLE_EQ(fan.Investment, 3000);
  EXPECT_DOUBLE_EQ(group.LifeTimeCost(), 10 * (1320 + 150) + 500 + 3000);
}

struct TMotorCase {
  const char* Name;
  int Unit;
  TPowerSystem MotorUnit;
  double Airflow, Pressure, Shaft;
};

class LccMotorVariantTest : public LccModelTest,
                            public ::testing::WithParamInterface<TMotorCase> {};

TEST_P(LccMotorVariantTest, InputPowerAndEfficiency) {
  const TMotorCase& c = GetParam();
  Globals().SelUnit = static_cast<std::uint8_t>(c.Unit);
  TLCC_Fan& fan = model_.Items.AddItem().Items.AddItem();
  fan.Variante = pvStdMotor;
  fan.Connection = conFUInput;
  fan.MotorUnit = c.MotorUnit;
  TLCC_OP& op = fan.mainOP;
  op.Airflow = c.Airflow;
  op.Pressure = c.Pressure;
  op.ShaftPower = c.Shaft;
  op.Eta_Mot = 80;
  op.Eta_FC = 95;
  fan.ReCalcPnt(op);
  EXPECT_NEAR(op.Power, 1 / 0.76, 1e-9);
  EXPECT_NEAR(op.Eta, 1000.0 / 3600 * 400 / 1000 * 0.76 * 100, 1e-6);
  EXPECT_NEAR(op.Eta, 8.44, 0.005);

  op.Eta_Mot = 0;  // no motor efficiency: no input power, no energy
  fan.ReCalcPnt(op);
  EXPECT_DOUBLE_EQ(op.Power, 0);
  EXPECT_DOUBLE_EQ(op.Energy(), 0);
}

INSTANTIATE_TEST_SUITE_P(Units, LccMotorVariantTest,
                         ::testing::Values(TMotorCase{"m3h_Pa_kW", 0, puKW, 1000, 400, 1.0},
                                           TMotorCase{"cfm_inWG_kW", 1, puKW, 1000 / 1.6990092,
                                                      400 / 248.84, 1.0},
                                           TMotorCase{"ls_Pa_HP", 2, puHP, 1000 / 3.6, 400, 1.341}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A position with motor 88 % and belt drive 95 %: the fan becomes a belt-driven fan
// whose belt drive is not applied again; cutting the link rounds the powers once.
TEST_F(LccModelTest, LinkedBeltDriveAndUnlinking) {
  TProject project;
  model_.SetProject(&project);
  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "P1";
  pos.ArtNoItem->Bezeichnung = "KV 400";
  pos.PIFan().ArtNo = "A-400";
  pos.OPDaten->Vol = 1000;
  pos.OPDaten->dp = 400;
  pos.OPDaten->PShaft = 1.0;
  pos.OPDaten->P = 1.2;
  pos.OPDaten->eta_Mot = 88;
  pos.OPDaten->eta_BD = 95;
  pos.OPList->AddItem().P = 0.123456;

  TLCC_Group& group = model_.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  fan.SetProjectItem(&pos);
  EXPECT_TRUE(model_.HasActivePI());
  EXPECT_TRUE(model_.FindProjectItem(&pos));
  EXPECT_EQ(fan.Position(), "P1");
  EXPECT_EQ(fan.Type, "KV 400");
  EXPECT_EQ(fan.ArtNo, "A-400");
  EXPECT_EQ(fan.Variante, pvBeltDrive);
  EXPECT_EQ(fan.Connection, conACInput);
  EXPECT_DOUBLE_EQ(fan.mainOP.Eta_FC, 100);  // no converter: 100
  ASSERT_EQ(fan.myOPs.Count(), 1);
  fan.ReCalcPnt(fan.mainOP);
  EXPECT_NEAR(fan.mainOP.Power, 1 / 0.88, 1e-12);  // not 1 / (0.88 × 0.95)

  fan.mainOP.Power = 1.23456;
  EXPECT_FALSE(model_.DisconnectPosition(nullptr));
  EXPECT_FALSE(fan.IsActivePI());
  EXPECT_FALSE(model_.HasActivePI());
  EXPECT_DOUBLE_EQ(fan.mainOP.Power, 1.23);  // 3 digits, down
  EXPECT_DOUBLE_EQ(fan.myOPs.GetItem(0)->Power, 0.123);
  EXPECT_EQ(fan.ProjectItem()->GetPosition(), "P1");  // own copy of the position
  EXPECT_EQ(fan.ProjectItem(), &fan.OwnPI());
  fan.DisconnectProject();  // once only
  EXPECT_DOUBLE_EQ(fan.mainOP.Power, 1.23);

  // Cut from its position, the shaft power still holds the belt drive.
  fan.mainOP.ShaftPower = 1.0;
  fan.ReCalcPnt(fan.mainOP);
  EXPECT_NEAR(fan.mainOP.Power, 1 / 0.88, 1e-12);

  // A single position: only the fan linked to it is cut.
  fan.SetProjectItem(&pos);
  EXPECT_FALSE(model_.DisconnectPosition(&project.Items.AddItem()));
  EXPECT_TRUE(model_.DisconnectPosition(&pos));
  EXPECT_FALSE(fan.IsActivePI());
}

TEST_F(LccModelTest, RefreshFanTakesThePositionAgain) {
  TProject project;
  TProjectItem& pos = project.Items.AddItem();
  pos.OPDaten->P = 2;
  pos.OPDaten->eta_FU = 90;
  TLCC_Group& group = model_.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  fan.SetProjectItem(&pos);
  EXPECT_EQ(fan.Connection, conFUInput);
  fan.mainOP.HoursPerDay = 10;
  fan.mainOP.DaysPerYear = 100;
  fan.mainOP.Eta_FC = 97;  // the user's converter efficiency

  pos.OPDaten->P = 3;
  fan.RefreshOPfromPI();
  EXPECT_DOUBLE_EQ(fan.mainOP.Eta_FC, 97);
  EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, 3000);  // hours and days stay

  pos.OPDaten->P = 4;
  model_.RefreshFan(nullptr);
  model_.RefreshFan(&pos);
  EXPECT_DOUBLE_EQ(fan.mainOP.Eta_FC, 90);  // linked anew
  EXPECT_DOUBLE_EQ(group.AnnualCosts(), 0);
}

TEST_F(LccModelTest, RoundOPRoundsTheDisplayCopyOnly) {
  TLCC_Fan& fan = model_.Items.AddItem().Items.AddItem();
  fan.mainOP.Power = 1.23456;
  fan.mainOP.Eta = 61.2;
  fan.mainOP.Airflow = 1234.5;
  TLCC_OP shown;
  CopyLCCPoint(fan.mainOP, shown);
  fan.RoundOP(shown);
  EXPECT_DOUBLE_EQ(shown.Power, 1.23);
  EXPECT_DOUBLE_EQ(shown.Eta, 62);
  EXPECT_DOUBLE_EQ(shown.Airflow, 1234);  // a hand-entered fan's too, as the report prints it
  EXPECT_DOUBLE_EQ(fan.mainOP.Power, 1.23456);
}

// A new group is named in the program language; a name the user gave it or a stored
// one stays as it is, whatever the language.
TEST_F(LccModelTest, NewGroupNamedInTheProgramLanguageStoredNamesKept) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().AppLanguage->SetLangID(1031);
  TLCC_Group& first = model_.Items.AddItem();
  EXPECT_EQ(first.Position(), "Gruppe 1");
  TLCC_Group& named = model_.Items.AddItem();
  named.SetPosition("Halle Nord");
  pugi::xml_document doc;
  model_.AddToXML(XMLAddChild(doc, "LCCData"));
  Globals().AppLanguage->SetLangID(1033);
  EXPECT_EQ(model_.Items.AddItem().Position(), "Group 3");
  // not named yet: the name follows a switch of the language, in the window, the
  // report and the file
  EXPECT_EQ(first.Position(), "Group 1");
  EXPECT_EQ(named.Position(), "Halle Nord");
  TLCC stored;
  stored.LoadFromXML(doc.child("LCCData"));
  ASSERT_EQ(stored.Items.Count(), 2);
  EXPECT_EQ(stored.Items.GetItem(0)->Position(), "Gruppe 1");
  EXPECT_EQ(stored.Items.GetItem(1)->Position(), "Halle Nord");
  // a name stored as the program names a new group in the language of the reading
  // follows the language from then on
  pugi::xml_document english;
  model_.AddToXML(XMLAddChild(english, "LCCData"));
  TLCC reread;
  reread.LoadFromXML(english.child("LCCData"));
  Globals().AppLanguage->SetLangID(1031);
  EXPECT_EQ(reread.Items.GetItem(0)->Position(), "Gruppe 1");
  EXPECT_EQ(stored.Items.GetItem(0)->Position(), "Gruppe 1");
}

TEST_F(LccModelTest, RatesAndNumbering) {
  SetRates(model_, 0.2, 400, 10);
  TLCC_Group& g1 = model_.Items.AddItem();
  EXPECT_EQ(g1.ID(), 1);
  EXPECT_EQ(g1.Position(), "Group 1");
  EXPECT_DOUBLE_EQ(g1.ElectricityRate(), 0.2);
  AddFan(g1, {1, 10, 100, 0, 0, 0});
  g1.SetElectricityRate(0.3);
  model_.SetElectricityRate(0.2);  // equal to the model's: the group keeps its own
  EXPECT_DOUBLE_EQ(g1.ElectricityRate(), 0.3);
  EXPECT_DOUBLE_EQ(g1.AnnualCosts(), 300);
  model_.SetElectricityRate(0.25);
  EXPECT_DOUBLE_EQ(g1.AnnualCosts(), 250);

  TLCC_Group& g2 = model_.Items.AddItem();
  TLCC_Group& g3 = model_.Items.AddItem();
  model_.Items.Remove(&g2);  // 1, 3 left: next is 4
  EXPECT_EQ(model_.Items.AddItem().ID(), 4);
  EXPECT_EQ(model_.Items.Cursor(), 2);
  model_.Items.Remove(model_.Items.Last());
  model_.Items.Remove(&g3);
  model_.Items.AddItem();
  model_.Items.Remove(&model_.Items.AddItem());  // 1, 2, 3 less 3: next is 3 again
  EXPECT_EQ(model_.Items.AddItem().ID(), 3);
  EXPECT_EQ(model_.Items.FindByID(3), model_.Items.Last());
  EXPECT_EQ(model_.Items.FindByID(7), nullptr);

  TLCC_Fan& f1 = *g1.Items.First();
  EXPECT_EQ(f1.Position(), "Position 1");
  f1.SetPosition("");
  EXPECT_EQ(f1.Position(), "Position 1");
  g1.Items.RePos(&f1, 5);  // outside: nothing
  EXPECT_EQ(g1.Items.IndexOf(&f1), 0);

  // Assign takes the figures, never the fans.
  TLCC_Group copy;
  copy.Assign(g1);
  EXPECT_EQ(copy.ID(), 1);
  EXPECT_DOUBLE_EQ(copy.AnnualCosts(), 250);
  EXPECT_EQ(copy.Items.Count(), 0);

  model_.RoI_Items.AddItem();
  model_.Clear();
  EXPECT_EQ(model_.Items.Count(), 0);
  EXPECT_EQ(model_.RoI_Items.Count(), 0);
  EXPECT_DOUBLE_EQ(model_.ElectricityRate(), 0.25);
}

TEST_F(LccModelTest, ClearUnlinksTheProject) {
  TProject project;
  project.LCCLinked = true;
  model_.SetProject(&project);
  EXPECT_TRUE(model_.LCCLinked());
  model_.Clear();
  EXPECT_FALSE(project.LCCLinked);
}

// The model holds data a file's life-cycle costs would overwrite as soon as one thing
// Clear empties is there; a fresh model with its rates set holds none.
TEST_F(LccModelTest, HoldsDataWhatClearEmpties) {
  TLCC fresh;
  fresh.SetElectricityRate(0.25);
  fresh.SetLifeTime(10);
  EXPECT_FALSE(fresh.HoldsData());
  const std::function<void(TLCC&)> fills[] = {
      [](TLCC& m) { m.Items.AddItem(); },
      [](TLCC& m) { m.RoI_Items.AddItem(); },
      [](TLCC& m) { m.ProjectName = "Hall 2"; },
      [](TLCC& m) { m.ClientData.Stadt = "Bremen"; },
  };
  for (const auto& fill : fills) {
    TLCC model;
    fill(model);
    EXPECT_TRUE(model.HoldsData());
    model.Clear();
    EXPECT_FALSE(model.HoldsData());
  }
}

// OPsToLCCPoints: the list follows the engine list's length and keeps hours and days.
TEST_F(LccModelTest, PointListFollowsTheEngineList) {
  TOperatingPoints engine;
  engine.AddItem().P = 1;
  engine.AddItem().P = 2;
  TLCC_OPs points;
  for (int i = 0; i < 3; ++i) points.AddItem().HoursPerDay = 5;
  OPsToLCCPoints(engine, points, false);
  ASSERT_EQ(points.Count(), 2);
  EXPECT_DOUBLE_EQ(points.GetItem(1)->Power, 2);
  EXPECT_DOUBLE_EQ(points.GetItem(1)->HoursPerDay, 5);
  engine.AddItem().P = 3;
  OPsToLCCPoints(engine, points, true);
  ASSERT_EQ(points.Count(), 3);
  EXPECT_DOUBLE_EQ(points.GetItem(2)->HoursPerDay, 0);
  EXPECT_DOUBLE_EQ(points.GetItem(2)->Eta_FC, 0);  // kept
  OPsToLCCPoints(TOperatingPoints(), points, false);
  EXPECT_TRUE(points.Empty());
}

}  // namespace
}  // namespace zephra
