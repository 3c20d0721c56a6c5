#pragma once

// Rules of the offer list's special articles without widgets: the fan-grid quantities
// set from the opening, the article number of a custom-length case and the decimals the
// opening is shown with.

#include <string>

namespace zephra {

class TAccessorie;
class TAccessorieList;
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

// A case article for which no case can be looked up (no opening): quantity 0, number
// "QXB-001" when the kind contains "SMALL", else "QXB-002" when it contains "LARGE"
// (both case-sensitive), else "QXB-000"; names, sizes, weight, type (atAcc), standard
// and minimum count, MustHave, discount data, price, text keys, picture, PDF and short
// cut cleared.
void MakeCasePlaceholder(TAccessorie& A);

// The opening takes a case's sizes: width, height and depth in mm, or in inch each
// divided by 25.4 and rounded to one decimal.
void OpeningFromCase(TFGData& Grid, const TAccessorie& Case);

// The larger number of decimals of the shortest texts of FreeHeight and FreeWidth.
int OpeningDigits(const TFGData& Grid);

// One article of a group carries the quantity: every other row of List (other article
// number) whose kind has Keyword (any row for an empty keyword) hands a quantity above
// 0 to Article and drops to 0. Nothing for lists of one row or less. True when a row
// changed.
bool ResetHighlander(TAccessorieList& List, TAccessorie& Article, const std::string& Keyword);

// Standard quantities back: with at least two rows, every article with Std_Count above
// 0 takes it, and a "HIGHLANDER" one then takes the quantity of its group.
void RestoreStdQuantities(TAccessorieList& List);

}  // namespace zephra
