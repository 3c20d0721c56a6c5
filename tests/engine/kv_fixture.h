#pragma once

// Small curve fixtures shared by the curve-model tests.

#include <vector>

#include "engine/kv_curve.h"
#include "engine/kv_spline.h"

namespace zephra::test {

inline TKvSpline MakeSpline(const std::vector<TVertex>& points) {
  TKvSpline spline;
  for (TVertex p : points) spline.AddPoint(p);
  return spline;
}

inline void FillSpline(TKvSpline& spline, const std::vector<TVertex>& points) {
  spline.Clear(true);
  for (TVertex p : points) spline.AddPoint(p);
}

// A fan-like curve over 0..maxVol: static pressure p0 (1 - (x / maxVol)²), total
// pressure 10 % above it, power 0.5 + x / 10000 kW, speed `speed`, current 2 A, sound
// power 70 + x / 1000 dB over the flow and 80 - dp / 100 over the pressure.
inline void FillFanCurve(TKvCurve& curve, double p0, double maxVol, double speed, int points = 11,
                         double firstVol = 0.0) {
  curve.Clear(true, 0);
  for (int i = 0; i < points; ++i) {
    const double x = firstVol + (maxVol - firstVol) * i / (points - 1);
    const double y = p0 * (1.0 - (x / maxVol) * (x / maxVol));
    const float fx = static_cast<float>(x);
    curve.pres.AddPoint({fx, static_cast<float>(y)});
    curve.pres_Tot.AddPoint({fx, static_cast<float>(1.1 * y)});
    curve.pow.AddPoint({fx, static_cast<float>(0.5 + x / 10000.0)});
    curve.N.AddPoint({fx, static_cast<float>(speed)});
    curve.I.AddPoint({fx, 2.0f});
    curve.LwVol.AddPoint({fx, static_cast<float>(70.0 + x / 1000.0)});
  }
  for (int i = 0; i < points; ++i) {
    const float dp = static_cast<float>(p0 * i / (points - 1));
    curve.LwDP.AddPoint({dp, 80.0f - dp / 100.0f});
  }
}

// Relative distance of a point from the parabola y = k x².
inline double ParabolaError(TVertex p, double k) {
  const double parabola = k * p.X * p.X;
  return (p.Y - parabola) / parabola;
}

}  // namespace zephra::test
