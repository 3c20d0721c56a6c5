#pragma once

// Dimensionless characteristic of a fan type: impeller diameter, permitted speed range,
// power correction polynomial and one curve of pressure, power and sound numbers over
// the flow number, with the speeds at which a generated line field is drawn.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/kv_curve.h"

namespace zephra {

// The two ways the fan-law curves step along the dimensionless pressure curve, each at
// eleven parameters t_i (i = 0..10):
//   Generated  t_i = 0.1 i, flow numbers below 0.0001 taken as 0: the generated speed
//              curves and the nominal ErP curve;
//   FanLaw     t_i = i / 10, flow numbers below 0 taken as 0: the own curve of an
//              operating point found by the fan laws.
enum class TDLSteps { Generated, FanLaw };

// The dimensionless curve at one t_i, with the power number read there (the first hit;
// none where the power curve does not reach it).
struct TDLCurvePoint {
  TVertex Pres;                // flow and pressure number, as the pressure curve gives them
  double Flow = 0;             // the flow number the fan laws take
  std::optional<float> Power;  // power number at Flow
};

// The sound numbers at a point of the FanLaw steps (first hits, or none).
struct TDLSoundPoint {
  std::optional<float> OverFlow;      // LwVol at the point's Flow
  std::optional<float> OverPressure;  // LwDP at the point's pressure number
};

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

  static constexpr int kCurveSteps = 10;
  using TCurvePoints = std::array<TDLCurvePoint, kCurveSteps + 1>;
  using TSoundPoints = std::array<TDLSoundPoint, kCurveSteps + 1>;
  // The points of DLCurve at the parameters of Steps, worked out on the first call and
  // kept until the pressure or power curve changes: every operating point and curve of a
  // fan type reads the same ones.
  const TCurvePoints& CurvePoints(TDLSteps Steps) const;
  // The sound numbers at the points of the FanLaw steps, kept until the pressure curve
  // or a sound curve changes.
  const TSoundPoints& FanLawSound() const;

  // What the sound curves LwVol and LwDP were last filled from (the raw sound curves'
  // revisions and the level added), with their own revisions right after: the same fill
  // again leaves them, and what their queries worked out, as they are.
  struct TSoundFill {
    std::array<std::uint64_t, 4> Revisions{};  // veloIN, veloOUT, LwVol, LwDP
    float Offset = 0;
  };
  TSoundFill SoundFill;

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

 private:
  struct TCurvePointCache {
    std::array<std::uint64_t, 2> Revisions{};  // of pres and pow; 0: none yet
    TCurvePoints Points;
  };
  struct TSoundPointCache {
    std::array<std::uint64_t, 3> Revisions{};  // of pres, LwVol and LwDP; 0: none yet
    TSoundPoints Points;
  };
  mutable std::array<TCurvePointCache, 2> curvePoints_;  // by TDLSteps
  mutable TSoundPointCache soundPoints_;
};

}  // namespace zephra
