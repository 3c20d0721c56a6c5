/*
 * Keeps a fan type's dimensionless curve and speed list, and works out the curve's points once for
 * repeated reading. CurvePoints samples the pressure curve and reads the power at each flow
 * number; FanLawSound takes those points and reads the sound curves there. Both compare stored
 * revision numbers with the curves' current ones, so a changed curve is noticed at the next call.
 * The speed list is independent of this: CheckCurves tidies it and falls back on SetStdCurves.
 */
#include "engine/dl_data.h"

#include <stdexcept>
#include <string>

#include "base/text/numbers.h"

namespace zephra {

namespace {

constexpr int kStdSpeedCount = 5;
constexpr int kNearest = 0;

double RoundWhole(double value) { return RoundDecimals(0, kNearest, value); }
double RoundHundreds(double value) { return RoundDecimals(-2, kNearest, value); }

std::optional<float> FirstY(const TKvSpline& spline, double x) {
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(x), hits)) return std::nullopt;
  return hits.Point[0].Y;
}

}  // namespace

TDLData::TDLData() = default;

void TDLData::Assign(const TDLData& source) {
  if (&source == this) return;
  fdRad = source.fdRad;
  fminN = source.fminN;
  fmaxN = source.fmaxN;
  fPmin = source.fPmin;
  fPmax = source.fPmax;
  fMotBGmin = source.fMotBGmin;
  fMotBGmax = source.fMotBGmax;
  fMotPmin = source.fMotPmin;
  fMotPmax = source.fMotPmax;
  fxFact0 = source.fxFact0;
  fxFact1 = source.fxFact1;
  fxFact2 = source.fxFact2;
  fnLwA = source.fnLwA;
  // The cached points are not copied, as they are checked against the revisions of this object's
  // own curve.
  DLCurve.Assign(&source.DLCurve, false);
  DLCurves = source.DLCurves;
}

void TDLData::Clear() {
  fdRad = fminN = fmaxN = fPmin = fPmax = 0.0;
  fMotBGmin = fMotBGmax = 0;
  fMotPmin = fMotPmax = 0.0;
  fxFact0 = fxFact1 = fxFact2 = fnLwA = 0.0;
  DLCurve.Clear(true, 0);
  DLCurves.clear();
}

// The reference leads into the cache, which a later call refills in place once a curve has
// changed.
const TDLData::TCurvePoints& TDLData::CurvePoints(TDLSteps Steps) const {
  TCurvePointCache& cache = curvePoints_[static_cast<int>(Steps)];
  const std::array<std::uint64_t, 2> revisions{DLCurve.pres.Revision(), DLCurve.pow.Revision()};
  if (cache.Revisions == revisions) return cache.Points;
  const bool fanLaw = Steps == TDLSteps::FanLaw;
  cache.Revisions = {};  // until every point is in
  for (int i = 0; i <= kCurveSteps; ++i) {
    TDLCurvePoint& p = cache.Points[i];
    // The two formulas differ in the last bits: for i = 3, 0.1 * i gives 0.30000000000000004 and
    // 3.0 / 10 gives 0.3. Merging them would shift one kind of curve slightly.
    p.Pres = DLCurve.pres.Value(fanLaw ? static_cast<double>(i) / kCurveSteps : 0.1 * i);
    if (fanLaw)
      p.Flow = p.Pres.X < 0 ? 0 : p.Pres.X;
    else
      p.Flow = p.Pres.X < 0.0001 ? 0 : p.Pres.X;
    p.Power = FirstY(DLCurve.pow, p.Flow);
  }
  cache.Revisions = revisions;
  return cache.Points;
}

const TDLData::TSoundPoints& TDLData::FanLawSound() const {
  // The power curve is left out because the sound values need only Flow and Pres, which come from
  // the pressure curve.
  const std::array<std::uint64_t, 3> revisions{DLCurve.pres.Revision(), DLCurve.LwVol.Revision(),
                                               DLCurve.LwDP.Revision()};
  if (soundPoints_.Revisions == revisions) return soundPoints_.Points;
  const TCurvePoints& points = CurvePoints(TDLSteps::FanLaw);
  soundPoints_.Revisions = {};
  for (int i = 0; i <= kCurveSteps; ++i) {
    soundPoints_.Points[i].OverFlow = FirstY(DLCurve.LwVol, points[i].Flow);
    soundPoints_.Points[i].OverPressure = FirstY(DLCurve.LwDP, points[i].Pres.Y);
  }
  soundPoints_.Revisions = revisions;
  return soundPoints_.Points;
}

// New entries are 0, which CheckCurves drops unless they are set first.
void TDLData::SetLen(int length) { DLCurves.resize(length > 0 ? length : 0, 0.0); }

double TDLData::GetCurvesIndex(int index) const { return DLCurves.at(index); }

void TDLData::SetCurvesIndex(int index, double value) { DLCurves.at(index) = value; }

// With minN 500 and maxN 1450, the list 0, 400, 1450, 1600 becomes 400, 1450 and minN drops to
// 400. The order stays as entered, and repeated speeds below maxN are kept.
void TDLData::CheckCurves() {
  std::vector<double> speeds;
  bool topTaken = false;
  for (double speed : DLCurves) {
    if (speed <= 1.0) continue;
    if (speed < fmaxN) {
      speeds.push_back(speed);
      if (speed > 0.0 && speed < fminN) fminN = speed;
    } else if (!topTaken) {
      speeds.push_back(fmaxN);
      topTaken = true;
    }
  }
  if (speeds.empty()) {
    SetStdCurves();
  } else {
    DLCurves = std::move(speeds);
  }
}

void TDLData::SetStdCurves() {
  // For maxN 1450 the base is 580, rounded to 600, and the step 212.5, which gives 600, 800, 1000,
  // 1200 and 1450.
  const double base = RoundHundreds(RoundWhole(0.4 * fmaxN));
  const double step = (fmaxN - base) / 4.0;
  DLCurves.assign(kStdSpeedCount, 0.0);
  for (int i = 0; i < kStdSpeedCount - 1; ++i) DLCurves[i] = RoundHundreds(base + i * step);
  DLCurves[kStdSpeedCount - 1] = RoundWhole(fmaxN);
}

}  // namespace zephra
