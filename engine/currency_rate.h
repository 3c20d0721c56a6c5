#pragma once

// Money carried from one of the catalogue's currencies into another.

namespace zephra {

class TAccessorie;
class TCurrency;
struct TArticleRow;

// What one unit of money in From is worth in To by the catalogue's conversion factors
// (CalcFact, the worth of one unit of the base currency in each); 1 when either is
// missing, both are the same currency, or either has no factor above 0.
double ConversionRate(const TCurrency* From, const TCurrency* To);

// An amount converted at Rate, kept to six decimals: an amount carried into another
// currency and back reads as it did.
double ConvertMoney(double Amount, double Rate);

// An article's price in a new currency: the catalogue's (Row, nullptr when the catalogue
// does not list the article); the user's own price (PricedByUser, see
// TVariante::PricedByUser) of an article the catalogue does not price (no row, or none
// above 0) stays, converted at Rate.
void RepriceArticle(TAccessorie& A, const TArticleRow* Row, double Rate, bool PricedByUser);

}  // namespace zephra
