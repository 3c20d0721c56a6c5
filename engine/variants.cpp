#include "engine/variants.h"

#include "engine/zephra_errors.h"

namespace zephra {

void TVariante::Assign(const TVariante& Source) {
  fNenndaten = Source.fNenndaten;
  fMotordaten = Source.fMotordaten;
}

void TVariante::SetDiscount(double) { throw ENotImplementedYet("TVariante::SetDiscount"); }

void TVariante::ReloadPrices(TZephra&) { throw ENotImplementedYet("TVariante::ReloadPrices"); }

void TVarianten::SetDiscount(double Value) {
  fDiscount = Value;
  for (const auto& v : *this) v->SetDiscount(Value);
}

void TVarianten::ReloadPrices(TZephra& Engine) {
  for (const auto& v : *this) v->ReloadPrices(Engine);
}

}  // namespace zephra
