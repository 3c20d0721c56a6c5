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

void TDLData::SetLen(int length) { DLCurves.resize(length > 0 ? length : 0, 0.0); }

double TDLData::GetCurvesIndex(int index) const { return DLCurves.at(index); }

void TDLData::SetCurvesIndex(int index, double value) { DLCurves.at(index) = value; }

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
  const double base = RoundHundreds(RoundWhole(0.4 * fmaxN));
  const double step = (fmaxN - base) / 4.0;
  DLCurves.assign(kStdSpeedCount, 0.0);
  for (int i = 0; i < kStdSpeedCount - 1; ++i) DLCurves[i] = RoundHundreds(base + i * step);
  DLCurves[kStdSpeedCount - 1] = RoundWhole(fmaxN);
}

}  // namespace zephra
