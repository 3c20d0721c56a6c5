#pragma once

// The belt-drive response of GetBeltDrive: the solutions of the call state's
// belt-drive object in the order the calculation added them.
namespace zephra {

struct TCallState;

void WriteBeltDrivesText(TCallState& state);
void WriteBeltDrivesXML(TCallState& state);

}  // namespace zephra
