#pragma once

#include <string>
#include <vector>

#include "tests/support/belt_drive_fixture.h"

namespace zephra {
class TQmADOCom;
}

namespace zephra::test {

// Connects to the sample catalogue of the build for reading; false with the
// connection's error when that fails.
bool OpenSampleCatalog(TQmADOCom& com);

// The first motor variant strong enough for its rated point, of each belt-driven type.
std::vector<RatedDrive> RatedDrivesPerType(TQmADOQuery& q);

// The GetBeltDrive text request of a rated drive (tolerances left at their defaults).
std::string BeltDriveRequest(const RatedDrive& d);

}  // namespace zephra::test
