/*
 * Turns a discount typed by the user or read from a file into a percentage, and limits it to what
 * an article allows. A typed value outside the range is refused, while one from a file is moved to
 * the nearest limit. The refusal message parses the text again to choose its wording.
 */
#include "engine/discount.h"

#include <algorithm>

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"

namespace zephra {

bool DiscountInRange(double Discount) { return Discount >= 0 && Discount <= 100; }

std::optional<double> TypedDiscount(const std::string& Typed) {
  if (TrimBlanks(Typed).empty()) return 0.0;
  const std::optional<double> discount = ReadTypedFigure(Typed);
  if (!discount || !DiscountInRange(*discount)) return std::nullopt;
  return discount;
}

double DiscountWithinRange(double Discount) {
  if (!(Discount >= 0)) return 0;  // negative, or not a number
  return std::min(Discount, 100.0);
}

std::string DiscountRefusalText(const std::string& Typed, const std::string& Kept) {
  static constexpr TValueRange kDiscount{"Rabatt", 0, 100, true};
  // A blank text gets the range wording, because TypedDiscount takes it as 0 and not as a failed
  // number.
  std::string text =
      ReadTypedFigure(Typed) || IsBlankText(Typed)
          ? RangeRefusalText("%1 %2 % liegt außerhalb des zulässigen Bereichs (%3 bis %4 %).",
                             kDiscount.Label, Typed, kDiscount.Min, kDiscount.Max)
          : NoNumberRefusalText(kDiscount, Typed);
  if (!Kept.empty())
    text += " " + ReplaceText(TranslateText("Der Rabatt bleibt %1 %."), "%1", Kept);
  return text;
}

double AppliedDiscount(const TAccessorie& Article, double Discount) {
  if (Discount <= 0 || !Article.Rabattfaehig) return 0;
  // With a max_Rabatt of 15, a discount of 20 gives 15 and one of 10 stays 10.
  return std::min(Discount, Article.max_Rabatt);
}

}  // namespace zephra
