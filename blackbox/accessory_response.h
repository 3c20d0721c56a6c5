#pragma once

// The accessory response of LoadAccessories: the articles of the accessory lists
// that the last text request named.
namespace zephra {

struct TCallState;
class TAccessorieList;

void WriteAccessoriesText(TCallState& state, const TAccessorieList& list);
void WriteAccessoriesXML(TCallState& state, const TAccessorieList& list);

}  // namespace zephra
