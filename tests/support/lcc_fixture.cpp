/*
 * Builds life-cycle-cost models in memory, from one hand-entered fan up to a complete sample
 * project. The builders write the inputs first and then call the model's own recalculation from
 * the inside out: operating point, further points, group. Fans come back by reference so that a
 * caller can go on changing them, but the group's results then need another CalcGroup.
 */
#include "tests/support/lcc_fixture.h"

#include <string>

namespace zephra::lcc_fixture {

TLCC_Fan& AddFan(TLCC_Group& group, const TFanSpec& spec) {
  TLCC_Fan& fan = group.Items.AddItem();
  fan.mainOP.Power = spec.Power;
  fan.mainOP.HoursPerDay = spec.Hours;
  fan.mainOP.DaysPerYear = spec.Days;
  fan.MaintenanceCosts = spec.Maintenance;
  fan.InstallCost = spec.Install;
  fan.Investment = spec.Investment;
  group.CalcGroup();
  return fan;
}

void SetRates(TLCC& model, double electricityRate, double co2Rate, int lifeTime) {
  model.SetElectricityRate(electricityRate);
  model.SetCO2Rate(co2Rate);
  model.SetLifeTime(lifeTime);
}

namespace {

// Starts from shaft power and efficiencies instead of a given input power. Unlike AddFan it leaves
// the group uncalculated; BuildSampleModel does that at the end of its group setup.
TLCC_Fan& AddMotorFan(TLCC_Group& group, TPowerVariant variant, TConnInput conn, TPowerSystem unit,
                      double shaft) {
  TLCC_Fan& fan = group.Items.AddItem();
  fan.Variante = variant;
  fan.Connection = conn;
  fan.MotorUnit = unit;
  fan.Type = "KV-" + std::to_string(static_cast<int>(variant));
  fan.mainOP.Airflow = 1200;
  fan.mainOP.Pressure = 450;
  fan.mainOP.ShaftPower = shaft;
  fan.mainOP.Eta_Mot = 84;
  fan.mainOP.Eta_BD = 93;
  fan.mainOP.Eta_FC = 96;
  fan.mainOP.HoursPerDay = 16;
  fan.mainOP.DaysPerYear = 300;
  fan.ReCalcPnt(fan.mainOP);
  TLCC_OP& part = fan.AddOP();
  part.Load = 60;
  part.HoursPerDay = 6;
  part.DaysPerYear = 300;
  fan.ReCalcOPs();
  fan.MaintenanceCosts = 180;
  fan.InstallCost = 450;
  fan.Investment = 2700;
  return fan;
}

}  // namespace

void BuildSampleModel(TLCC& model) {
  SetRates(model, 0.22, 366, 10);
  model.ProjectNo = "P-17";
  model.ProjectName = "Halle Ost & <Süd>";
  model.ClientData.Firma = "Müller GmbH";
  model.ClientData.Strasse = "Hauptstraße";
  model.ClientData.HausNummer = "5a";
  model.ClientData.PLZ = "12345";
  model.ClientData.Stadt = "Köln";
  model.ClientData.MyName = "A. Weiß";
  for (int i = 0; i < 4; ++i) model.Items.AddItem();
  // The remaining groups keep the numbers 2, 3 and 4; the lookups below and the comparisons depend
  // on that gap.
  model.Items.Remove(model.Items.FindByID(1));

  TLCC_Group& current = *model.Items.FindByID(2);
  current.SetPosition("Bestand");
  TLCC_Fan& hand = AddFan(current, {2.0, 12, 250, 150, 500, 3000});
  hand.mainOP.Airflow = 1000;
  hand.mainOP.Pressure = 400;
  hand.ReCalcPnt(hand.mainOP);
  for (double load : {50.0, 75.0}) {
    TLCC_OP& p = hand.AddOP();
    p.Load = load;
    // Load 50 gives 5 hours a day, load 75 gives 7.5.
    p.HoursPerDay = load / 10;
    p.DaysPerYear = 200;
  }
  TLCC_OP& own = hand.AddOP();
  // This point carries its own airflow, pressure and power where the two before it state only a
  // load.
  own.PointSet = TPointSet::psPoint;
  own.Caption = "Nacht";
  own.Airflow = 300;
  own.Pressure = 50;
  own.Power = 0.1;
  own.HoursPerDay = 2.5;
  own.DaysPerYear = 50;
  hand.ReCalcOPs();
  hand.ReCalcPnt(own);

  AddMotorFan(*model.Items.FindByID(3), pvStdMotor, conFUInput, puKW, 1.1);
  AddMotorFan(*model.Items.FindByID(3), pvBeltDrive, conACInput, puHP, 1.5);
  AddMotorFan(*model.Items.FindByID(4), pvBeltDrive, conFUInput, puKW, 0.9);
  AddMotorFan(*model.Items.FindByID(4), pvStdMotor, conACInput, puHP, 0.75);
  // AddFan calculated group 2 before its fan had airflow, pressure and further points, and
  // AddMotorFan calculates no group, so the groups are brought up to date here.
  for (const auto& group : model.Items) group->CalcGroup();

  TRoI& swap = model.RoI_Items.AddItem();
  swap.Bezeichnung = "Tausch";
  swap.CurGroups = {2};
  swap.NewGroups = {3, 4};
  TRoI& stale = model.RoI_Items.AddItem();
  stale.Bezeichnung = "Alt";
  stale.CurGroups = {2, 1};
}

}  // namespace zephra::lcc_fixture
