/*
 * Converts amounts by the ratio of two catalogue factors and chooses between catalogue price and
 * converted user price.
 */
#include "engine/currency_rate.h"

#include <cmath>

#include "engine/accessories.h"
#include "engine/article_index.h"
#include "engine/currencies.h"

namespace zephra {

double ConversionRate(const TCurrency* From, const TCurrency* To) {
  if (!From || !To || From->ID == To->ID || From->CalcFact <= 0 || To->CalcFact <= 0) return 1;
  // With factors 1 and 1.25 the rate is 1.25, so 100 becomes 125.
  return To->CalcFact / From->CalcFact;
}

double ConvertMoney(double Amount, double Rate) { return std::round(Amount * Rate * 1e6) / 1e6; }

void RepriceArticle(TAccessorie& A, const TArticleRow* Row, double Rate, bool PricedByUser) {
  if (PricedByUser && A.Price > 0 && (!Row || Row->Price <= 0)) {
    A.Price *= Rate;
  } else if (Row) {
    A.Price = Row->Price;
  }
}

}  // namespace zephra
