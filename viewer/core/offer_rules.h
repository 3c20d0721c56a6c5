#pragma once

// Rules of the offer lists without widgets: which column a click hits, the quantity a
// click or a typed text gives, the texts of one row and the two totals.

#include <string>

#include "engine/accessories.h"  // AccTypeHas, the kind tests of the offer lists

namespace zephra {

class TVariante;

// Columns of both offer lists, left to right; the click logic reads the tags.
constexpr int kQuantityColumnTag = 50;
constexpr int kOptionalColumnTag = 55;
struct TOfferColumn {
  int Tag;
  int Width;
};
inline constexpr TOfferColumn kOfferColumns[] = {{kQuantityColumnTag, 46}, {0, 355}, {0, 115},
                                                 {kOptionalColumnTag, 20}, {0, 70},  {0, 80}};

// The column whose span (left edge excluded, right edge included) holds X; -1 left of
// the first and beyond the last column.
int OfferColumnAt(int X);

// Typed quantities of 1000 and more are refused.
constexpr int kOfferQuantityLimit = 1000;

// A typed quantity: text that is no integer counts as 0, and so does an integer below
// 0 (a pasted "-3"); Refused for 1000 and more, the old quantity stays then.
struct TTypedQuantity {
  int Value = 0;
  bool Refused = false;
};
TTypedQuantity ReadOfferQuantity(const std::string& Text);

// The quantity a click gives an unordered row: Min_Count when above 1, else 1.
int OrderQuantity(int MinCount);
// A quantity between 0 and Min_Count is raised to Min_Count.
int RaiseToMinCount(int Quantity, int MinCount);

// Whether the quantity of a row may be typed: not for a MustHave row while the offer
// quantity is above 0, not without a hit on the quantity column (or F2), not for an
// included row, not for a "Riementrieb" row of a fan with a belt-drive design.
bool QuantityEditable(const TAccessorie& A, int OfferQuantity, bool CountHit, bool BeltDriveDesign);

// A quantity typed into an accessory row. Refused (false, nothing changes) from 1000 on.
// Otherwise the quantity, raised to Min_Count; a mandatory row ordered once per fan
// (OrderedPerFan) with a quantity takes the offer quantity while that is above 0; Alternative :=
// Checked; an "AIBN" row at 0 loses its price.
bool TypeAccessoryQuantity(TAccessorie& A, const std::string& Text, int OfferQuantity,
                           bool Checked);

// A new offer quantity carried into the variant: the first fan article with a quantity
// above 0 takes it, and so do the accessories bound to the fan count: those ordered once
// per fan and those included in the fan article, one in each fan
// (TVariante::FollowFanQuantity). True when a quantity changed.
bool FollowOfferQuantity(TVariante& V, int Quantity);

// The case length of a "CASE" article: the "SELLENGTH" entry of SpecialInfo read as a
// number ("," or "." as decimal mark, 0 when unreadable), else its Depth.
double CaseLength(const TAccessorie& A);

// The texts of one offer row. GeoSystem 0 writes case sizes in mm, 1 in inch.
struct TOfferRowTexts {
  std::string Quantity, Article, ArtNo, UnitPrice, SumPrice;
};
TOfferRowTexts OfferRowTexts(const TAccessorie& A, int GeoSystem, const std::string& Currency);

// The list-price and sale-price totals: "0,00" (user's decimal mark) without variant,
// empty and "auf Anfrage" (translated) when a counted price is on request or the list
// sum is not above 0, else both sums with thousands separators ("-" for 0).
struct TOfferTotals {
  std::string ListPrice, SalePrice;
};
TOfferTotals OfferTotals(const TVariante* Variant);

}  // namespace zephra
