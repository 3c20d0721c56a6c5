#pragma once

// Rules of the offer list's special articles without widgets: the fan-grid quantities
// set from the opening, the article number of a custom-length case and the decimals the
// opening is shown with.

#include <string>

namespace zephra {

class TAccessorie;
struct TFGData;

// The fan-grid rules of one accessory in their fixed order ("FG_EDVB" exact after
// upper-casing, then "FG_OVERSIZE", "FG_OHS", "FG_EXTVENT", "FG_EXTOVER", "FG_RAIL");
// "FG_EDVB" sets Min_Count first, so "FG_RAIL" of the same article uses it.
// "FG_EDVB" gives maxFanCount - FanCount but never below 0 (an opening without
// maxFanCount would give a negative quantity otherwise).
void ApplyFanGridRules(TAccessorie& A, const TFGData& Grid, int FanCount);

// The article number of a custom-length case: cut before the first "-" found from the
// fifth character on; a number without one stays whole.
std::string CustomCaseArtNo(const std::string& ArtNo);

// The larger number of decimals of the shortest texts of FreeHeight and FreeWidth.
int OpeningDigits(const TFGData& Grid);

}  // namespace zephra
