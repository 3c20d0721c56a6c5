#pragma once

// Selections on the belt-drive tables in memory, with the filters, joins and orders
// of the catalogue statements: text keys compare without regard to case, equal sort
// keys keep the table order.

#include <optional>
#include <string>
#include <vector>

#include "calc/model/belt_drive.h"
#include "calc/model/belt_drive_math.h"
#include "calc/model/belt_drive_tables.h"

namespace zephra {

// First fan row joined with its bearing row for fan type, design and motor frame.
struct TFanDriveData {
  TRTFanRow fan;
  TRTBearingRow bearing;
};
std::optional<TFanDriveData> FindFanDriveData(const TBeltDriveTables& tables,
                                              const std::string& fanType, const std::string& design,
                                              const std::string& motorSize);

// Pulleys joined with their bushes for a shaft and a groove range, of one belt type
// (empty: every type), ordered by belt type, groove count and diameter.
std::vector<TDisc> SelectPulleys(const TBeltDriveTables& tables, int shaft, int minCount,
                                 int maxCount, const std::string& beltType);

// The catalogue pulley nearest to the ideal diameter (the smaller one on a tie).
std::optional<TDisc> NearestPulley(const std::vector<TDisc>& pulleys, double idealDiameter);

// Standard belts of a type ordered by length.
std::vector<TRTBeltRow> SelectBelts(const TBeltDriveTables& tables, const std::string& beltType);

// Nominal power per belt (with the surcharge of the ratio class) of a small pulley
// of diameter d at speed n; empty when the tables give none.
std::optional<double> NominalPower(const TBeltDriveTables& tables, const std::string& beltType,
                                   int smallDiameter, int smallSpeed, double ratio);

// Arc factor c1 for (D - d) / a'; length factor c3 for a belt length; deflection per
// 100 mm span at a tension. See the .cpp for the behaviour outside the tables.
double ArcFactor(const TBeltDriveTables& tables, double x);
double LengthFactor(const TBeltDriveTables& tables, const std::string& beltType, int length);
double DeflectionPer100(const TBeltDriveTables& tables, const std::string& beltType,
                        double tension);

}  // namespace zephra
