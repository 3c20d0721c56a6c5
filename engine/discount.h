#pragma once

// The discount of a position or a view in percent: the range the program takes, the part
// an article takes off its price, and the message that refuses a typed discount.

#include <optional>
#include <string>

namespace zephra {

class TAccessorie;

// A discount the program takes, in percent: from 0 to 100 (not a number is none).
bool DiscountInRange(double Discount);
// A typed discount the program takes (ReadTypedFigure): an empty text is none (0); no
// value when the text is no figure or one outside 0 to 100 %.
std::optional<double> TypedDiscount(const std::string& Typed);
// A discount read from a file brought into that range (not a number gives 0).
double DiscountWithinRange(double Discount);
// The message that refuses a typed discount, a text that is no figure as no number and a
// figure outside 0 to 100 % with the range, and names the discount that stays (as the
// user reads it; without Kept the message names none).
std::string DiscountRefusalText(const std::string& Typed, const std::string& Kept);

// The part of Discount the article takes off its price (TAccessorie::SalePrice): at most
// its max_Rabatt for a discountable article; 0 for a discount of 0 or less or an article
// that is not discountable.
double AppliedDiscount(const TAccessorie& Article, double Discount);

}  // namespace zephra
