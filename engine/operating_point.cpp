/*
 * Clears, copies and captions operating points, and manages the list that owns them. Clearing and
 * copying walk one table of member pointers, so a computed field left out of it would survive a
 * clear and be missed by a copy; targets, caption and spectra are handled by name. CustomCap
 * decides whether the caption is the stored text or is derived from the load factor.
 */
#include "engine/operating_point.h"

#include <cmath>

#include "base/text/numbers.h"
#include "engine/kv_curve.h"

namespace zephra {

namespace {

// The computed values, from Vol to Control, in one list for clearing and copying.
constexpr double TOperatingPoint::*kComputedValues[] = {
    &TOperatingPoint::Vol,      &TOperatingPoint::dp,
    &TOperatingPoint::dp_dyn,   &TOperatingPoint::dp_Install,
    &TOperatingPoint::dp_Inlet, &TOperatingPoint::dp_add,
    &TOperatingPoint::dp_tot,   &TOperatingPoint::AnlParabel,
    &TOperatingPoint::Param,    &TOperatingPoint::P,
    &TOperatingPoint::PShaft,   &TOperatingPoint::PShaftVent,
    &TOperatingPoint::I,        &TOperatingPoint::N,
    &TOperatingPoint::eta_stat, &TOperatingPoint::eta_tot,
    &TOperatingPoint::eta_Mot,  &TOperatingPoint::eta_BD,
    &TOperatingPoint::eta_FU,   &TOperatingPoint::Lw,
    &TOperatingPoint::LwLevel,  &TOperatingPoint::LoadFactor,
    &TOperatingPoint::LFP,      &TOperatingPoint::SFP,
    &TOperatingPoint::FEI,      &TOperatingPoint::etaNCC,
    &TOperatingPoint::Velocity, &TOperatingPoint::Velocity_out,
    &TOperatingPoint::FMT,      &TOperatingPoint::Control,
};

std::string PercentText(double value) { return FloatToStr(value) + " %"; }

}  // namespace

TOperatingPoint::TOperatingPoint(bool withCurve) {
  if (withCurve) {
    MyCurve = std::make_unique<TKvCurve>();
    MyCurve->CurveType = 3;
  }
}

TOperatingPoint::~TOperatingPoint() = default;

void TOperatingPoint::Assign(const TOperatingPoint& source) {
  if (&source == this) return;
  PointSet = source.PointSet;
  CustomCap = source.CustomCap;
  sLFP = source.sLFP;
  fCaption = source.fCaption;
  sVol = source.sVol;
  sdp = source.sdp;
  for (auto value : kComputedValues) this->*value = source.*value;
  OctavesIN = source.OctavesIN;
  OctavesOUT = source.OctavesOUT;
  OctavesCAS = source.OctavesCAS;
  if (MyCurve && source.MyCurve) MyCurve->Assign(source.MyCurve.get(), false);
}

void TOperatingPoint::ClearData(bool withSetPoints) {
  for (auto value : kComputedValues) this->*value = 0.0;
  if (MyCurve) MyCurve->Clear(true, 0);
  OctavesIN.Clear();
  OctavesOUT.Clear();
  OctavesCAS.Clear();
  // Stopping here keeps the targets, so the same point can be computed again.
  if (!withSetPoints) return;
  sVol = 0.0;
  sdp = 0.0;
  sSpeed = 0.0;
  sLFP = 0.0;
  fCaption.clear();
  PointSet = TPointSet::psLFP;
}

std::string TOperatingPoint::Caption() const {
  if (CustomCap) return fCaption;
  // With a target of 80 the caption is "80 %" until a load factor is computed; an LFP of 78 then
  // makes it "78 %".
  if (PointSet == TPointSet::psLFP) return PercentText(LFP > 0.0 ? LFP : sLFP);
  return "";
}

void TOperatingPoint::SetCaption(const std::string& text) {
  if (!text.empty()) {
    fCaption = text;
    CustomCap = true;
    return;
  }
  CustomCap = false;
  fCaption = PercentText(sLFP);
}

void TOperatingPoint::SetMyLFP(double value) {
  if (value == sLFP) return;
  sLFP = value;
  if (!CustomCap) fCaption = PercentText(value);
}

// Sets both levels together so they cannot drift apart: 71.26 is kept in LwLevel and gives 71.3 in
// Lw.
void TOperatingPoint::SetLw(double level) {
  LwLevel = level;
  Lw = RoundLw(level);
}

double TOperatingPoint::RoundLw(double level) { return RoundDecimals(1, 0, level); }

double FlowShare(double vol, double dp, double refVol, double refDp) {
  // A flow of 50 against 200 gives 25. With both flows 0, pressures of 25 and 100 give the root of
  // 0.25, hence 50. Division by zero yields infinity or NaN, which the next line turns into 0.
  const double share = vol > 0 || refVol > 0 ? vol / refVol : std::sqrt(dp / refDp);
  return std::isfinite(share) ? share * 100 : 0;
}

TOperatingPoint& TOperatingPoints::AddItem() {
  return Append(std::make_unique<TOperatingPoint>(true));
}

void TOperatingPoints::Assign(const TOperatingPoints& source) {
  // Clearing first would destroy the points to be copied if source is this list.
  if (&source == this) return;
  ClearData();
  // Points cannot be copy-constructed, so a new one with its own curve is added and then filled.
  for (const auto& point : source) AddItem().Assign(*point);
}

}  // namespace zephra
