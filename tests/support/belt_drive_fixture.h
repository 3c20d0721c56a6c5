#pragma once

#include <string>
#include <vector>

#include "calc/model/belt_drive.h"
#include "calc/model/belt_drive_tables.h"

namespace zephra::test {

// A small set of the ten belt-drive tables around one fan type ("RZX 400", design
// "LG90", frame "132S"): one SPA motor pulley of 125 mm on the 38 mm motor shaft,
// SPA fan pulleys of 125, 160, 180, 200 and 225 mm on the 30 mm fan shaft, SPA belts,
// nominal power for the 125 mm pulley, arc, length and deflection factors.
TBeltDriveTables HandWorkedTables();

// Inputs of the hand-worked case: 4 kW at 1000 rpm, 5.5 kW motor at 1450 rpm,
// tolerances 4 % each way.
void SetHandWorkedInputs(TBeltDrive& drive);

}  // namespace zephra::test

namespace zephra::test {

// Writes the tables into a new SQLite catalogue file (texts compare without case,
// as catalogue keys do).
void WriteBeltDriveTables(const std::string& path, const TBeltDriveTables& tables);

}  // namespace zephra::test

namespace zephra {
class TQmADOQuery;
}

namespace zephra::test {

// A belt-driven type of the sample catalogue at its rated point with one of its motors.
struct RatedDrive {
  std::string fanType;
  std::string frame;
  std::string poles;
  double motorPower = 0;
  int motorSpeed = 0;
  int motorShaft = 0;
  double shaftPower = 0;
  int fanSpeed = 0;
};

// Every belt-driven type of the catalogue with each of its motor variants, by type
// and variant position.
std::vector<RatedDrive> BeltDrivenRatedPoints(zephra::TQmADOQuery& q);

// The drive's inputs for the rated point: design "LG90", tolerances 4 % each way.
void SetRatedDriveInputs(TBeltDrive& drive, const RatedDrive& d);

}  // namespace zephra::test
