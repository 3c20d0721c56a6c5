/*
 * Supplies one belt-drive case small enough to work out by hand: the table rows and the matching
 * inputs. Tests change single rows by their index, so the order of the rows is part of what they
 * rely on.
 */
#include "calc/belt_drive_fixture.h"

namespace zephra::test {

// The two fan rows differ only in design and axis distance, 450 against 500 mm, so a lookup that
// ignores the design shows up. Pulley row 0 is the only one for motor shaft 38; row 3 is the 180
// mm fan pulley of the solution.
TBeltDriveTables HandWorkedTables() {
  TBeltDriveTables t;
  t.VentilatorDaten = {{"RZX 400", "LG270", "132S", 450, 30}, {"RZX 400", "LG90", "132S", 500, 30}};
  t.Lagerberechnung = {{"RZX 400", 40, 8, 300, 10000, 80, 60}};
  t.Scheiben = {
      {38, "SPA", 2, 125, "1610-38", "SPA125-2", 2.1},
      {30, "SPA", 2, 125, "1610-30", "SPA125-2F", 2.1},
      {30, "SPA", 2, 160, "1610-30", "SPA160-2", 2.8},
      {30, "SPA", 2, 180, "2012-30", "SPA180-2", 3.4},
      {30, "SPA", 2, 200, "2012-30", "SPA200-2", 4.0},
      {30, "SPA", 2, 225, "2012-30", "SPA225-2", 4.6},
  };
  t.Buchse = {{"1610-38", "TB1610-38"}, {"1610-30", "TB1610-30"}, {"2012-30", "TB2012-30"}};
  t.Riemen = {{"SPA", 1400, "SPA1400"},
              {"SPA", 1450, "SPA1450"},
              {"SPA", 1482, "SPA1482"},
              {"SPA", 1500, "SPA1500"},
              {"SPA", 1532, "SPA1532"}};
  t.Nennleistung = {{"SPA", 125, 950, 2.07}, {"SPA", 125, 1400, 2.80}, {"SPA", 125, 1500, 2.98}};
  t.Zuschlag = {{"SPA", 950, 0.0, 0.07, 0.14, 0.17},
                {"SPA", 1400, 0.0, 0.10, 0.20, 0.25},
                {"SPA", 1500, 0.0, 0.11, 0.22, 0.27}};
  t.Winkelfaktor = {{0.0, 1.00}, {0.1, 0.99}, {0.2, 0.97}, {0.5, 0.93}, {1.0, 0.86}};
  t.Laengenfaktor = {{"SPA", 1400, 0.95}, {"SPA", 1600, 0.97}};
  t.DeflectionColumns = {"SPZ", "SPA", "SPB"};
  t.Eindruecktiefe = {{100, {3.0, 2.6, 2.2}}, {300, {2.0, 1.8, 1.6}}, {600, {1.4, 1.3, 1.2}}};
  return t;
}

// The design LG90 selects the second fan row. The speeds ask for a ratio of 1450 / 1000 = 1.45,
// which the pulleys meet with 180 / 125 = 1.44.
void SetHandWorkedInputs(TBeltDrive& drive) {
  drive.FanType = "RZX 400";
  drive.Design = "LG90";
  drive.MotorSize = "132S";
  drive.PShaftFan = 4.0;
  drive.MotShaft = 38;
  drive.PNomMot = 5.5;
  drive.nNomMot = 1450;
  drive.nFan = 1000;
  drive.posTol = 4;
  drive.negTol = 4;
}

}  // namespace zephra::test
