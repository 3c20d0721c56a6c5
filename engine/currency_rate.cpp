#include "engine/currency_rate.h"

#include <cmath>

#include "engine/currencies.h"

namespace zephra {

double ConversionRate(const TCurrency* From, const TCurrency* To) {
  if (!From || !To || From->ID == To->ID || From->CalcFact <= 0 || To->CalcFact <= 0) return 1;
  return To->CalcFact / From->CalcFact;
}

double ConvertMoney(double Amount, double Rate) { return std::round(Amount * Rate * 1e6) / 1e6; }

}  // namespace zephra
