#pragma once

// Dimensionless characteristic of a fan type: impeller diameter, permitted speed range,
// power correction polynomial and one curve of pressure, power and sound numbers over
// the flow number, with the speeds at which a generated line field is drawn.

#include <vector>

#include "engine/kv_curve.h"

namespace zephra {

class TDLData {
 public:
  TDLData();
  TDLData(const TDLData&) = delete;
  TDLData& operator=(const TDLData&) = delete;

  // Copies the numbers, the curve (all fields) and the speed list.
  void Assign(const TDLData& source);
  // Numbers 0, curve cleared, speed list empty.
  void Clear();
  // Turns DLCurves into a usable speed list: entries of 1 or below go, entries below
  // maxN stay (lowering minN to a smaller positive one), the first entry at or above
  // maxN becomes maxN and later ones go; an empty result gives the standard speeds.
  void CheckCurves();
  // Five speeds from 40 % of maxN up to maxN, on whole hundreds (ties to even).
  void SetStdCurves();

  int Len() const { return static_cast<int>(DLCurves.size()); }
  void SetLen(int length);
  // 0-based; an index outside the list raises std::out_of_range.
  double GetCurvesIndex(int index) const;
  void SetCurvesIndex(int index, double value);

  double dRad() const { return fdRad; }
  double minN() const { return fminN; }
  double maxN() const { return fmaxN; }
  double Pmax() const { return fPmax; }
  double xFact0() const { return fxFact0; }
  double xFact1() const { return fxFact1; }
  double xFact2() const { return fxFact2; }
  double nLwA() const { return fnLwA; }

  double fdRad = 0.0;  // impeller diameter in mm
  double fminN = 0.0;  // lowest permitted speed in 1/min
  double fmaxN = 0.0;  // highest permitted speed in 1/min
  double fPmin = 0.0;
  double fPmax = 0.0;
  // Motor frame sizes and powers (filled for the selection library).
  int fMotBGmin = 0;
  int fMotBGmax = 0;
  double fMotPmin = 0.0;
  double fMotPmax = 0.0;
  // Power correction c(n) = xFact0 + xFact1 n + xFact2 n².
  double fxFact0 = 0.0;
  double fxFact1 = 0.0;
  double fxFact2 = 0.0;
  double fnLwA = 0.0;
  std::vector<double> DLCurves;  // speeds in 1/min of the generated line field
  // pres pressure number, pow power number and LwVol sound power over the flow number,
  // LwDP sound power over the pressure number; CurveDensity the density of the data.
  TKvCurve DLCurve;
};

}  // namespace zephra
