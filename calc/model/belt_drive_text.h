#pragma once

#include <string>

#include "calc/model/belt_drive.h"

namespace zephra {

// The chosen solution as the one-line result text kept with the belt-drive
// accessory: blank-separated KEY=value entries (BELTTYPE, BELTLENGTH, AXESDISTANCE,
// MOTPULLEY, FANPULLEY, TENSION, BELTCOUNT, FANSPEED, FANSPEEDDEV, ARTNOMOTPULLEY,
// ARTNOFANPULLEY, ARTNOBELT, MOTSOCKET, ARTNOMOTSOCKET, FANSOCKET, ARTNOFANSOCKET,
// INSTALLTENSION, TIEFE_E, TIEFE_F, BEARINGLIFE), an entry with a blank or a quote
// in quotes. The speed deviation has two significant digits and the current decimal
// separator. Read it back with SplitDelimitedText and ValueOfName (base/text/delimited_text.h).
std::string BeltDriveResultText(const TBDItem& item);

}  // namespace zephra
