#pragma once

#include <string>
#include <vector>

#include "base/doc/product_info.h"

// The values of the placeholders ("$B_AD$" name "$E_AD$") in the product-information
// text of an accessory or a direct-find result. The seven names of the table below
// have a value of their own; an entry "name=value" of the source's AddBlocks (split
// at commas only, a quoted entry kept whole) gives the value of any name and wins
// over the own one; an entry that is present but empty empties the value.
namespace zephra {

class TAccessorie;
class TDFResult;

// What a placeholder can take from its source.
struct TPlaceholderSource {
  std::string Typ, KurzTyp, ArtNummer;
  double Hoehe = 0, Breite = 0, Tiefe = 0, Gewicht = 0;
  std::string AddBlocks;
};

TPlaceholderSource PlaceholderSourceOf(const TAccessorie& Acc);
TPlaceholderSource PlaceholderSourceOf(const TDFResult& Res);

// The value of a whole placeholder (tags included): Typ, KurzTyp, ArtNummer as text,
// Hoehe, Breite, Tiefe, Gewicht by FloatToStrPositive (empty for 0 or below), then
// the AddBlocks entry of its name. Empty when nothing gives a value.
std::string AccessoryPlaceholderValue(const TPlaceholderSource& Source, const std::string& Marker);

// The placeholder values of an accessory or a direct-find result as one function (on a
// copy of the source's values, by AccessoryPlaceholderValue): what the template routines
// that fill a text or write a tender text take.
TPlaceholderValues AccessoryPlaceholderValues(const TAccessorie& Acc);
TPlaceholderValues AccessoryPlaceholderValues(const TDFResult& Res);

}  // namespace zephra
