// What the front ends set and read through the engine: factors, fan count, sound
// distance, the selected variant, the rounded operating points, and the values of the
// current curve (and of the second data set's curve) step by step along the curve.

#include <algorithm>
#include <cmath>

#include "engine/curve_point_run.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

bool Positive(double Value) { return Value > 0; }  // false for NaN too

// Sound power of a curve at a step: the level where the curve passes (Vol, dp). At the
// last step, the curve's end, the end of its sound curve that lies at that flow (the
// sound points run along the flow either way); 0 where the sound data give no level.
double StepLw(const TKvCurve* Curve, int Points, int Index, double Vol, double dp) {
  if (!Curve || Points <= 0) return 0;
  const TKvSpline& lw = Curve->LwVol;
  if (Index == Points && lw.NumberOfPoints() > 0) {
    // The flow may differ by 0.1 %, and by 0.001 at least: a Vol of 5000 accepts a curve end
    // within 5, a Vol of 0.2 one within 0.001.
    const double tolerance = 0.001 * std::max(std::abs(Vol), 1.0);
    for (double t : {1.0, 0.0}) {
      const TVertex end = lw.Value(t);
      if (std::abs(end.X - Vol) <= tolerance) return end.Y;
    }
  }
  // Reached before the last step, and also at the last one when neither end of the sound curve
  // lies at the flow.
  return Curve->GetNoiseInterSection(Vol, dp);
}

}  // namespace

void TZephra::SetVolFact(double Value) {
  if (!Positive(Value)) Value = 1;
  // The caller's factor is kept apart from the product, so that SetFanCount and SetVarIndex can
  // rebuild fVolFactor for a new fan count: a factor of 2 with 3 fans gives 6, with 4 fans 8.
  fExtVolFactor = Value;
  fVolFactor = Value * fFanCount;
  RecalcLineData();
}

void TZephra::SetPresFact(double Value) { fPresFactor = Positive(Value) ? Value : 1; }

void TZephra::SetFanCount(int Value) {
  if (Value <= 0) Value = 1;
  if (Value == fFanCount) return;
  fFanCount = Value;
  // With a nonzero fExtMaxFanCount the count is not passed on to the variant list.
  if (fExtMaxFanCount == 0) fVarianten->SetFanCount(Value);
  fVolFactor = fFanCount * fExtVolFactor;
  RecalcLineData();
}

void TZephra::SetNoiseDistance(double Value) {
  // Written as a negation so that NaN becomes 0 as well as a negative distance.
  if (!(Value >= 0)) Value = 0;
  fSoundDistance = Value;
  fVarianten->SetTLSDistance(Value);
  SetLevelsAtDistance(fSoundAW);
  SetLevelsAtDistance(fSoundNW);
  FillOPOctaves(*fMainOP);
}

// An empty list turns every index into -1, the state without a selected variant.
void TZephra::SetVarIndex(int Value) {
  if (fVarianten->Count() == 0) Value = -1;
  if (Value < 0) {
    fVarIndex = -1;
  } else {
    fVarIndex = Value;
    TVariante& variant = *fVarianten->GetItem(Value);
    // Articles and drawings are loaded when a variant is first selected. Under loVariants the
    // loaders return without reading anything, so the flag stays set and a later selection with
    // other options can still load them.
    if (variant.unloaded && fLoadOptions != loVariants) {
      fVarianten->LoadFans(variant);
      fVarianten->LoadAccessorie(variant);
      fVarianten->LoadDrawingDatas(variant);
      variant.unloaded = false;
    }
    // The selected variant dictates the engine's fan count. The fields are set directly because
    // SetFanCount could write this count back to the variant list.
    if (variant.FanCount != fFanCount) {
      fFanCount = variant.FanCount;
      fVolFactor = fFanCount * fExtVolFactor;
      RecalcLineData();
    }
  }
  if (MotorID() > 0 && fMotorTyp == "IEC") RecalcLineData();
}

// Each call refills the same object, so a reference kept from an earlier call shows the new
// values; copy it to keep the old ones.
TOperatingPoint& TZephra::rMainOP() {
  RoundOP(*fMainOP, *fRoundedMOP);
  return *fRoundedMOP;
}

TOperatingPoint& TZephra::rSingleOP() {
  RoundOP(*fSingleOP, *fRoundedSOP);
  return *fRoundedSOP;
}

// Spline names the curve to read and UseX its X instead of its Y value. Anything below Threshold
// gives 0, and so does NaN, since the comparison fails.
double TZephra::CurveValue(TKvSpline TKvCurve::*Spline, bool UseX, double Threshold) const {
  const double v = CurveStepValue(CurCurve(), Spline, UseX, fCurvePoints, fPointIndex);
  return v >= Threshold ? v : 0;
}

double TZephra::Airflow() { return CurveValue(&TKvCurve::pres, true, 0.001); }
double TZephra::statPressure() { return CurveValue(&TKvCurve::pres, false, 0.001); }
double TZephra::totPressure() { return CurveValue(&TKvCurve::pres_Tot, false, 0.001); }
double TZephra::Current() { return CurveValue(&TKvCurve::I, false, 0.001); }
// The limit is ten times finer here: 0.0005 is still reported as power, whereas the same figure as
// current becomes 0.
double TZephra::Power() { return CurveValue(&TKvCurve::pow, false, 0.0001); }
double TZephra::Speed() { return CurveValue(&TKvCurve::N, false, 0.001); }
double TZephra::stat_Eta() { return CurveValue(&TKvCurve::eta_stat, false, 0.001); }
double TZephra::tot_Eta() { return CurveValue(&TKvCurve::eta_tot, false, 0.001); }

double TZephra::dynPressure() {
  if (!Positive(fVentiAustritt)) return 0;
  // The flow is read without the cut-off of Airflow(), so only the resulting pressure is compared
  // with a limit.
  const double vol = CurveStepValue(CurCurve(), &TKvCurve::pres, true, fCurvePoints, fPointIndex);
  const double v = CalcDynPressure(vol);
  return v >= 0.0001 ? v : 0;
}

double TZephra::GetLwByPoint(double Vol, double dp) {
  return StepLw(CurCurve(), fCurvePoints, fPointIndex, Vol, dp);
}

bool TZephra::HasSecDS(bool OnlyERP) const {
  return fSecDataSet.HasData && (!OnlyERP || fSecDataSet.NominalData.ERP.State != 2);
}

TKvCurves& TZephra::SecDSCurves() const {
  return fCurveType == ctFixedVoltage ? *fSecDataSet.FixCurves : *fSecDataSet.NomCurves;
}

int TZephra::SecDSCurveCount() const { return SecDSCurves().Count(); }

// Too high an index falls back to the last curve: with 3 curves, 7 becomes 2. In an empty set last
// is -1, and negative values pass unchanged; SecDSCurCurve answers both with null.
void TZephra::SetSecDSCurveIndex(int Value) {
  const int last = SecDSCurveCount() - 1;
  fSecDataSet.CurveIndex = Value > last ? last : Value;
}

TKvCurve* TZephra::SecDSCurCurve() const {
  const TKvCurves& set = SecDSCurves();
  const int index = fSecDataSet.CurveIndex;
  // The range is checked again on reading because the index may have been set under another
  // fCurveType, whose set can hold more curves.
  return index >= 0 && index < set.Count() ? set.FGetCurve(index) : nullptr;
}

TSoundData TZephra::SecDSSoundData() const {
  return fNoisePowerSystem == nps_NW ? fSecDataSet.SoundNW : fSecDataSet.SoundAW;
}

double TZephra::SDSCurveValue(TKvSpline TKvCurve::*Spline, bool UseX) const {
  const double v = CurveStepValue(SecDSCurCurve(), Spline, UseX, fSecDataSet.CurvePoints,
                                  fSecDataSet.PointIndex);
  // Only negative values and NaN become 0; unlike CurveValue, small positive ones such as 0.00005
  // are kept.
  return v >= 0 ? v : 0;
}

double TZephra::SDSAirflow() const { return SDSCurveValue(&TKvCurve::pres, true); }
double TZephra::SDSstatPressure() const { return SDSCurveValue(&TKvCurve::pres, false); }
double TZephra::SDSCurrent() const { return SDSCurveValue(&TKvCurve::I, false); }
double TZephra::SDSPower() const { return SDSCurveValue(&TKvCurve::pow, false); }
double TZephra::SDSSpeed() const { return SDSCurveValue(&TKvCurve::N, false); }
double TZephra::SDSstat_Eta() const { return SDSCurveValue(&TKvCurve::eta_stat, false); }
double TZephra::SDStot_Eta() const { return SDSCurveValue(&TKvCurve::eta_tot, false); }

double TZephra::SDSdynPressure() const {
  if (!Positive(fVentiAustritt)) return 0;
  const double v = CalcDynPressure(SDSAirflow());
  return v >= 0 ? v : 0;
}

double TZephra::GetSDSLwByPoint(double Vol, double dp) const {
  return StepLw(SecDSCurCurve(), fSecDataSet.CurvePoints, fSecDataSet.PointIndex, Vol, dp);
}

}  // namespace zephra
