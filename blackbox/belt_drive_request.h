#pragma once

// The belt-drive request of GetBeltDrive.
namespace zephra {

struct TCallState;

// Each resets the belt-drive inputs to their defaults and reads the request's
// [Input] section (the Input element of an XML request) into them. False when the
// request file is missing or an XML request has no Input element (the error
// response is written).
bool ReadBeltDriveRequestText(TCallState& state);
bool ReadBeltDriveRequestXML(TCallState& state);

}  // namespace zephra
