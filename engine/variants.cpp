#include "engine/variants.h"

#include "engine/sound_levels.h"
#include "engine/zephra_errors.h"

namespace zephra {

void TVariante::Assign(const TVariante& Source) {
  fNenndaten = Source.fNenndaten;
  fMotordaten = Source.fMotordaten;
  FanCount = Source.FanCount;
  TLSDaten = Source.TLSDaten;
}

void TVariante::SetDiscount(double) { throw ENotImplementedYet("TVariante::SetDiscount"); }

void TVariante::ReloadPrices(TZephra&) { throw ENotImplementedYet("TVariante::ReloadPrices"); }

void TVariante::CalcFanCountData() { throw ENotImplementedYet("TVariante::CalcFanCountData"); }

void TVariante::CalcNominalErP(TZephra&) { throw ENotImplementedYet("TVariante::CalcNominalErP"); }

void TVarianten::LoadFromDB(TZephra&) { ClearData(); }

void TVarianten::LoadFans(TZephra&, TVariante&) {
  throw ENotImplementedYet("TVarianten::LoadFans");
}

void TVarianten::LoadAccessorie(TZephra&, TVariante&) {
  throw ENotImplementedYet("TVarianten::LoadAccessorie");
}

void TVarianten::LoadDrawingDatas(TZephra&, TVariante&) {
  throw ENotImplementedYet("TVarianten::LoadDrawingDatas");
}

void TVarianten::SetFanCount(int Value) {
  for (const auto& v : *this) {
    v->FanCount = Value;
    v->CalcFanCountData();
  }
}

void TVarianten::SetTLSDistance(double Value) {
  for (const auto& v : *this) {
    TTLSData& tls = v->TLSDaten;
    tls.MyDistance = Value;
    for (TTLSStep& step : tls.TSteps)
      step.NoiseAtX = LpAtDistance(Value, tls.NoiseDistance, step.Noise);
  }
}

void TVariante::CalcErPData(const TKvCurve&, TZephra&) {
  throw ENotImplementedYet("TVariante::CalcErPData");
}

void TVarianten::SetDiscount(double Value) {
  fDiscount = Value;
  for (const auto& v : *this) v->SetDiscount(Value);
}

void TVarianten::ReloadPrices(TZephra& Engine) {
  for (const auto& v : *this) v->ReloadPrices(Engine);
}

}  // namespace zephra
