// Entry points of the operating-point computation: the main point from its targets, any
// further point, the partial-load list, rounding for display, the single-fan share, the
// octave spectra at a point and the crossing of the target's parabola with the maximum
// curve. The computation itself is the curve-field one (zephra_op_field.cpp) or the
// fan-law one (zephra_op_fanlaw.cpp).

#include <cmath>

#include "base/text/numbers.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/sound_levels.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr int kModeNearest = 0;
constexpr int kModeDown = 1;
constexpr int kModeUp = 2;

// Pressures in metric units: 3 significant digits between 10 and 50, else 2; up.
double RoundPressure(double value) {
  const int digits = value > 10 && value <= 50 ? 3 : 2;
  return RoundSignificant(digits, kModeUp, value);
}

double RoundCurrent(double value) {
  const int digits = value >= 10 && value < 50 ? 3 : 2;
  return RoundSignificant(digits, kModeNearest, value);
}

}  // namespace

bool TZephra::UsesFanLaws() const { return fMotorID > 0 && fMotorTyp == "IEC"; }

// A point without its own curve has nowhere to put the computed curve: it is not computed.
TProcessOPResult TZephra::ComputeOP(TOperatingPoint& OP, bool IgnoreOvermax) {
  if (!OP.MyCurve) return popNotReached;
  fOPSpeedLocked = false;
  return UsesFanLaws() ? CalcOPFromFanLaws(OP, IgnoreOvermax)
                       : CalcOPFromLineField(OP, IgnoreOvermax);
}

TProcessOPResult TZephra::ProcessOP(bool IgnoreOvermax) {
  ++fProcessOPCount;
  const TProcessOPResult result = ComputeOP(*fMainOP, IgnoreOvermax);
  if (TVariante* variant = SelVar(); variant && RatesErPAtThePoint())
    variant->CalcErPData(*fMainOP->MyCurve, *this);
  fMainOP->LFP = 100;
  return result;
}

bool TZephra::RatesErPAtThePoint() const {
  return UsesFanLaws() ? fRiementrieb : gNominalData.ERP.State == 99;
}

TProcessOPResult TZephra::ProcessOP(double vol, double dp, bool IgnoreOvermax) {
  return ProcessOP(vol, dp, 0, IgnoreOvermax);
}

TProcessOPResult TZephra::ProcessOP(double vol, double dp, double Speed, bool IgnoreOvermax) {
  fMainOP->ClearData(true);
  fMainOP->sVol = vol < 0 ? 0 : vol;
  fMainOP->sdp = dp < 0 ? 0 : dp;
  fMainOP->sSpeed = Speed < 0 ? 0 : Speed;
  return ProcessOP(IgnoreOvermax);
}

TProcessOPResult TZephra::CalcOP(TOperatingPoint* OP2Calc) {
  if (!OP2Calc) return popNotReached;
  const TProcessOPResult result = ComputeOP(*OP2Calc, true);
  const TOperatingPoint& main = *fMainOP;
  OP2Calc->LFP =
      RoundSignificant(2, kModeNearest, FlowShare(OP2Calc->Vol, OP2Calc->dp, main.Vol, main.dp));
  return result;
}

void TZephra::RoundOP(const TOperatingPoint& OP, TOperatingPoint& RoundedOP) {
  RoundedOP.Assign(OP);
  RoundOP(RoundedOP);
  RoundedOP.dp_Inlet = fUnitSystem == usImperial ? RoundSignificant(2, kModeUp, OP.dp_Inlet)
                                                 : RoundPressure(OP.dp_Inlet);
}

void TZephra::RoundOP(TOperatingPoint& RoundedOP) {
  TOperatingPoint& o = RoundedOP;
  o.Vol = RoundSignificant(3, kModeUp, o.Vol);
  if (fUnitSystem == usImperial) {
    o.dp = RoundSignificant(3, kModeUp, o.dp);
    o.dp_dyn = RoundSignificant(2, kModeUp, o.dp_dyn);
  } else {
    o.dp = RoundPressure(o.dp);
    o.dp_dyn = RoundPressure(o.dp_dyn);
    o.dp_tot = RoundPressure(o.dp_tot);
  }
  o.N = RoundSignificant(0, kModeNearest, o.N);
  // The sound power as every view shows a sound level: the nearest whole number, never
  // cut below the level the fan makes.
  o.Lw = ShownSoundLevel(o.Lw);
  for (double* eta : {&o.eta_stat, &o.eta_tot}) *eta = RoundSignificant(0, kModeUp, *eta);
  for (double* eta : {&o.eta_BD, &o.eta_FU, &o.eta_Mot})
    *eta = RoundSignificant(0, kModeNearest, *eta);
  if (o.Control > 0)
    o.Control = UsesFanLaws() ? RoundSignificant(3, kModeNearest, o.Control)
                              : RoundSignificant(2, kModeUp, o.Control);
  for (double* power : {&o.PShaft, &o.PShaftVent, &o.P})
    *power = RoundSignificant(3, kModeDown, *power);
  o.I = RoundCurrent(o.I);
  o.SFP = RoundSignificant(2, kModeNearest, o.SFP);
  o.FEI = RoundDecimals(2, kModeNearest, o.FEI);
  o.etaNCC = RoundDecimals(1, kModeNearest, o.etaNCC);
  o.LoadFactor = RoundDecimals(1, kModeNearest, o.LoadFactor);
  for (double* value : {&o.Velocity, &o.Velocity_out, &o.LFP})
    *value = RoundDecimals(2, kModeNearest, *value);
}

void TZephra::OPCap(int Position, const std::string& Value) {
  if (Position < 0 || Position >= fOPList->Count()) return;
  fOPList->GetItem(Position)->SetCaption(Value);
}

void TZephra::RecalcOPList() {
  const double vol = RoundSignificant(4, kModeNearest, fMainOP->Vol);
  const double dp = RoundSignificant(4, kModeNearest, fMainOP->dp);
  for (const auto& point : *fOPList) {
    if (point->PointSet == TPointSet::psLFP) {
      const double share = point->MyLFP() / 100;
      point->sVol = share * vol;
      point->sdp = share * share * dp;
    }
    CalcOP(point.get());
  }
}

void TZephra::SetStdOPList() {
  fOPList->ClearData();
  CustomOPEdit = false;
  fOPList->AddItem().SetMyLFP(80);
  fOPList->AddItem().SetMyLFP(60);
  RecalcOPList();
}

void TZephra::CalcSingleOP() {
  const TOperatingPoint& m = *fMainOP;
  TOperatingPoint& s = *fSingleOP;
  s.ClearData(true);
  s.Vol = m.Vol / fVolFactor;
  s.dp = m.dp / fPresFactor;
  s.dp_dyn = m.dp_dyn / fPresFactor;
  s.Param = m.Param;
  s.Control = m.Control;
  s.P = m.P / fVolFactor;
  s.PShaft = m.PShaft / fVolFactor;
  s.PShaftVent = m.PShaftVent / fVolFactor;
  s.I = m.I / fVolFactor;
  s.N = m.N;
  s.eta_stat = m.eta_stat;
  s.eta_tot = m.eta_tot;
  s.eta_Mot = m.eta_Mot;
  s.eta_BD = m.eta_BD;
  s.eta_FU = m.eta_FU;
  // One fan's level is the group's before its rounding less the group's share, rounded
  // as a single fan's: one fan of a group has the level it has alone. A group without a
  // level leaves its fans without one.
  const double share = 10 * std::log10(static_cast<double>(fFanCount));
  s.SetLw(m.LwLevel > 0 ? m.LwLevel - share : 0);
  // Each side keeps its distance to the level.
  const TOctaves* from[] = {&m.OctavesIN, &m.OctavesOUT, &m.OctavesCAS};
  TOctaves* to[] = {&s.OctavesIN, &s.OctavesOUT, &s.OctavesCAS};
  for (int side = 0; side < 3; ++side)
    to[side]->Total = from[side]->Loaded ? from[side]->Total + (s.Lw - m.Lw) : 0;
  s.LoadFactor = m.LoadFactor;
}

TVertex TZephra::maxBPIntersection() {
  const TKvCurve* maxCurve = fLineField->GetMaxCurve();
  if (!maxCurve) return {};
  const auto hit = TKvCurve::GetInterSection(maxCurve->pres, OPVol(), OPdp());
  return hit ? hit->Point : TVertex{};
}

}  // namespace zephra
