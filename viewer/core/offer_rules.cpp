/*
 * Turns clicks and typed text on an offer row into columns and quantities, and articles into the
 * texts the row shows. Typed text passes ReadOfferQuantity first; TypeAccessoryQuantity then
 * applies the article's own limits and writes the result into it. FollowOfferQuantity carries a
 * new offer quantity on to the variant's articles. No state is kept here: the functions work just
 * on the article or variant handed in.
 */
#include "viewer/core/offer_rules.h"

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/variants.h"

namespace zephra {

int OfferColumnAt(int X) {
  int right = 0;
  int index = 0;
  // The spans come from adding up the widths: the first two end at 46 and 401, so X 46 gives 0, 47
  // gives 1 and 402 gives 2.
  for (const TOfferColumn& column : kOfferColumns) {
    const int left = right;
    right += column.Width;
    if (X > left && X <= right) return index;
    ++index;
  }
  return -1;
}

TTypedQuantity ReadOfferQuantity(const std::string& Text) {
  const int value = ParseIntDef(Text, 0);
  // Value is 0 here as well, so a caller has to test Refused before using it.
  if (value >= kOfferQuantityLimit) return {0, true};
  return {value > 0 ? value : 0, false};
}

int OrderQuantity(int MinCount) { return MinCount > 1 ? MinCount : 1; }

int RaiseToMinCount(int Quantity, int MinCount) {
  return Quantity > 0 && Quantity < MinCount ? MinCount : Quantity;
}

bool QuantityEditable(const TAccessorie& A, int OfferQuantity, bool CountHit,
                      bool BeltDriveDesign) {
  if (A.MustHave && OfferQuantity > 0) return false;
  if (!CountHit || A.AccIncluded) return false;
  return !(BeltDriveDesign && AccTypeHas(A.AccType, "Riementrieb"));
}

bool TypeAccessoryQuantity(TAccessorie& A, const std::string& Text, int OfferQuantity,
                           bool Checked) {
  const TTypedQuantity typed = ReadOfferQuantity(Text);
  if (typed.Refused) return false;
  // Raised before the per-fan rule, which has the last word: 3 typed with Min_Count 5 gives 5, but
  // a mandatory per-fan row at offer quantity 4 ends at 4. A typed 0 stays 0 in both steps.
  A.Anzahl = RaiseToMinCount(typed.Value, A.Min_Count);
  if (OrderedPerFan(A.AccType) && A.MustHave && A.Anzahl > 0 && OfferQuantity > 0)
    A.Anzahl = OfferQuantity;
  A.Alternative = Checked;
  if (AccTypeHas(A.AccType, "AIBN") && A.Anzahl == 0) A.Price = 0;
  return true;
}

bool FollowOfferQuantity(TVariante& V, int Quantity) {
  bool changed = false;
  if (TAccessorie* fan = V.SelFan(); fan != nullptr && fan->Anzahl != Quantity) {
    fan->Anzahl = Quantity;
    changed = true;
  }
  // The call stands left of || so that it runs even when the fan has changed; swapped, the
  // accessories would be skipped.
  return V.FollowFanQuantity(Quantity, true) || changed;
}

double CaseLength(const TAccessorie& A) {
  static constexpr std::string_view kKey = "SELLENGTH=";
  // The first matching entry decides, so an unreadable one gives 0 and not Depth.
  for (const std::string& line : A.SpecialInfo)
    if (SameTextAZ(std::string_view(line).substr(0, kKey.size()), kKey))
      return ParseFloatDef(std::string_view(line).substr(kKey.size()), 0);
  return A.Depth;
}

namespace {

// " (LxBxH: l x w x h mm)" or " (BxH: w x h mm)", in inch with one decimal.
std::string CaseSizeText(const TAccessorie& A, int GeoSystem) {
  const bool inch = GeoSystem == 1;
  auto size = [inch](double mm) {
    return inch ? FormatDecimals(1, 0, false, mm / 25.4) : FloatToStr(mm);
  };
  std::string text = " (";
  // Depth decides whether a length is shown, CaseLength which one: Depth 300 with "SELLENGTH=450"
  // prints 450.
  if (A.Depth > 0)
    text += TranslateText("LxBxH") + ": " + size(CaseLength(A)) + " x ";
  else
    text += TranslateText("BxH") + ": ";
  text += size(A.Width) + " x " + size(A.Height);
  return text + (inch ? " inch)" : " mm)");
}

}  // namespace

TOfferRowTexts OfferRowTexts(const TAccessorie& A, int GeoSystem, const std::string& Currency) {
  TOfferRowTexts row;
  row.Quantity = A.AccIncluded ? std::string() : std::to_string(A.Anzahl);
  row.Article = TranslateText(A.LangID);
  if (A.AccType.compare(0, 4, "CASE") == 0) {
    if (A.AccType == "CASE_X") row.Article += " " + TranslateText("L\u00e4nge nach Ma\u00df");
    row.Article += CaseSizeText(A, GeoSystem);
  }
  if (A.ArtType == atMot) row.Article += " " + A.Bezeichnung;
  row.ArtNo = (A.ArtType == atSAcc || A.ArtType == atCAcc ? "*" : "") + A.ArtNo;
  if (!A.AccIncluded) row.UnitPrice = PriceOrOnRequest(Currency, A.Price);
  // Included wins over alternative. A negative price leaves the sum empty.
  if (A.AccIncluded)
    row.SumPrice = TranslateText("enthalten");
  else if (A.Alternative)
    row.SumPrice = TranslateText("Alternative");
  else if (A.Price >= 0)
    row.SumPrice = DisplayPrice(A.Anzahl * A.Price, Currency);
  return row;
}

TOfferTotals OfferTotals(const TVariante* Variant) {
  if (Variant == nullptr) {
    const std::string zero = FormatDecimals(2, 0, false, 0);
    return {zero, zero};
  }
  // The negated comparison also catches a sum that is NaN.
  if (Variant->AnyOnRequest(false) || !(Variant->SumListPrice() > 0))
    return {std::string(), TranslateText("auf Anfrage")};
  return {DisplayPrice(Variant->SumListPrice()), DisplayPrice(Variant->SumPrice())};
}

}  // namespace zephra
