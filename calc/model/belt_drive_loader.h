#pragma once

#include <string>

#include "calc/model/belt_drive_tables.h"

namespace zephra {

class TQmADOQuery;

// Reads the belt-drive tables one design run needs from the catalogue: the fan row
// of fan type, design and motor frame with the fan type's bearing rows, the pulleys
// of the motor and the fan shaft, and the bush, belt, power, surcharge and factor
// tables. Without a fan row nothing else is read. Values are bound, never spliced
// into the statements; database errors raise.
TBeltDriveTables LoadBeltDriveTables(TQmADOQuery& query, const std::string& fanType,
                                     const std::string& design, const std::string& motorSize,
                                     int motorShaft);

}  // namespace zephra
