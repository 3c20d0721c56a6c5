#include "engine/discount.h"

#include <algorithm>

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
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
  const std::string text = TranslateText(
      Kept.empty() ? "Rabatt %1 % liegt außerhalb des zulässigen Bereichs (0 bis 100 %)."
                   : "Rabatt %1 % liegt außerhalb des zulässigen Bereichs (0 bis 100 %); der "
                     "Rabatt bleibt %2 %.");
  return ReplaceText(ReplaceText(text, "%1", Typed), "%2", Kept);
}

double AppliedDiscount(const TAccessorie& Article, double Discount) {
  if (Discount <= 0 || !Article.Rabattfaehig) return 0;
  return std::min(Discount, Article.max_Rabatt);
}

}  // namespace zephra
