/*
 * Reduces an accessory or a direct-find hit to one common set of values and answers placeholder
 * markers from that set. Both record types go through PlaceholderSourceOf, so a single look-up
 * serves them. The functions returned at the end own their copy of the values and stay usable
 * after the record has changed or gone.
 */
#include "engine/accessory_placeholders.h"

#include "base/doc/product_info.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/direct_find.h"

namespace zephra {

// The initialisers are positional and must keep the member order of TPlaceholderSource.
TPlaceholderSource PlaceholderSourceOf(const TAccessorie& Acc) {
  return {Acc.Bezeichnung, Acc.ShortCut, Acc.ArtNo,  Acc.Height,
          Acc.Width,       Acc.Depth,    Acc.Weight, Acc.AddBlocks};
}

// Here the type text comes from vTyp; Bezeichnung, which an accessory uses, is not read.
TPlaceholderSource PlaceholderSourceOf(const TDFResult& Res) {
  return {Res.vTyp,   Res.ShortCut, Res.ArtNr,   Res.Hoehe,
          Res.Breite, Res.Tiefe,    Res.Gewicht, Res.AddBlocks};
}

std::string AccessoryPlaceholderValue(const TPlaceholderSource& Source, const std::string& Marker) {
  const std::string tag = kAccPlaceholderStart;
  const std::string end = kAccPlaceholderEnd;
  const std::pair<const char*, std::string> own[] = {
      {"Typ", Source.Typ},
      {"KurzTyp", Source.KurzTyp},
      {"ArtNummer", Source.ArtNummer},
      {"Hoehe", FloatToStrPositive(Source.Hoehe)},
      {"Breite", FloatToStrPositive(Source.Breite)},
      {"Tiefe", FloatToStrPositive(Source.Tiefe)},
      {"Gewicht", FloatToStrPositive(Source.Gewicht)}};
  std::string value;
  for (const auto& [name, v] : own)
    if (Marker == tag + name + end) value = v;
  const std::string name = RemoveTags(Marker, tag, end);
  // The first entry with a matching name ends the search. Only its first equals sign separates, so
  // "Typ=A=B" gives "A=B".
  for (const std::string& entry : SplitDelimitedText(Source.AddBlocks, ',')) {
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos && SameTextAZ(entry.substr(0, eq), name))
      return entry.substr(eq + 1);
  }
  return value;
}

namespace {

TPlaceholderValues ValuesOf(TPlaceholderSource Source) {
  return [Source = std::move(Source)](const std::string& Marker) {
    return AccessoryPlaceholderValue(Source, Marker);
  };
}

}  // namespace

TPlaceholderValues AccessoryPlaceholderValues(const TAccessorie& Acc) {
  return ValuesOf(PlaceholderSourceOf(Acc));
}

TPlaceholderValues AccessoryPlaceholderValues(const TDFResult& Res) {
  return ValuesOf(PlaceholderSourceOf(Res));
}

}  // namespace zephra
