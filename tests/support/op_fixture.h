#pragma once

// Curve fields for the operating-point tests, built in memory.
//
// The analytic family has the static pressure dp = a n² − b Q² (n0 / n)^e over the flow Q
// at speed n. With e = 0 it follows the fan laws exactly: the curves of two speeds are
// scaled copies of each other along the system parabolas, so the speed a target needs is
// known in closed form. With e ≠ 0 the curves drift off the fan laws and the
// interpolation has to steer its curve parameter.

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/dl_data.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/zephra.h"
#include "tests/support/zephra_test_access.h"  // beside this file: the benchmarks use it too

namespace zephra::test {

struct TFamily {
  double a = 1e-4;
  double b = 1e-4 / 9;  // free-blowing flow 3 n m³/h
  double e = 0;         // 0: exact fan laws
  double n0 = 2000;

  double Slope(double n) const { return b * std::pow(n0 / n, e); }
  double Pressure(double Q, double n) const { return a * n * n - Slope(n) * Q * Q; }
  double MaxFlow(double n) const { return n * std::sqrt(a / Slope(n)); }
  double Power(double Q, double n) const {
    const double s = n / 1000;
    return 0.2 * s * s * s * (1 + Q / MaxFlow(n));
  }
  // The speed at which the curve meets (Q, p), by bisection (closed form for e = 0).
  double RequiredSpeed(double Q, double p) const {
    double lo = 1, hi = 1e5;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (Pressure(Q, mid) < p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
  }
};

// One curve of the family at speed n with `points` points from zero flow to free
// blowing: pressure, total pressure, power, current, speed and sound over flow and over
// pressure (the sound curves with `soundPoints` points).
inline TKvCurve& AddFamilyCurve(TKvCurves& set, const TFamily& f, double n, int id, int points = 15,
                                int soundPoints = 5) {
  TKvCurve& c = set.AddCurve();
  c.CurveID = id;
  c.CurveParameter = n;
  c.CurveDensity = 1.2;
  const double qMax = f.MaxFlow(n);
  for (int k = 0; k < points; ++k) {
    const double Q = qMax * k / (points - 1);
    const double p = std::max(0.0, f.Pressure(Q, n));
    const auto q = static_cast<float>(Q);
    c.pres.AddPoint({q, static_cast<float>(p)});
    c.pres_Tot.AddPoint({q, static_cast<float>(p * 1.05)});
    c.pow.AddPoint({q, static_cast<float>(f.Power(Q, n))});
    c.I.AddPoint({q, static_cast<float>(1 + n / 1000)});
    c.N.AddPoint({q, static_cast<float>(n)});
  }
  for (int k = 0; k < soundPoints; ++k) {
    const double Q = qMax * k / (soundPoints - 1);
    c.LwVol.AddPoint({static_cast<float>(Q), static_cast<float>(60 + n / 100)});
    c.LwDP.AddPoint({static_cast<float>(f.Pressure(0, n) * k / (soundPoints - 1)),
                     static_cast<float>(60 + n / 100)});
  }
  return c;
}

// An engine with a curve field of the family at the given speeds (normal set), or with
// fixed-voltage tappings when fixedVoltage is set. Flows in m³/h, pressures in Pa, outlet
// area 0.5 m², one fan.
inline void SetUpField(TZephra& z, const TFamily& f, std::initializer_list<double> speeds,
                       bool fixedVoltage = false) {
  TZephraTestAccess(z).VentiAustritt() = 0.5;
  TKvCurves& set = fixedVoltage ? z.FixedLF() : z.LineField();
  int id = 1;
  for (double n : speeds) {
    TKvCurve& c = AddFamilyCurve(set, f, n, id++);
    c.FixedVoltage = fixedVoltage;
    c.CurveUTyp = fixedVoltage ? "A" : "";
  }
  set.SetFSpgTyp(fixedVoltage);
  set.SortByParam(0);
  z.SetCurveType(fixedVoltage ? ctFixedVoltage : ctNormal);
  z.SetCurveIndex(0);
}

// A dimensionless characteristic: pressure number psi0 - c phi² and power number
// lambda0 + d phi over the flow number 0 .. phiMax, sound power 80 dB throughout. The
// formulas of the fan laws for an impeller of D = 0.5 m come with it, written out here
// independently of the engine.
struct TDLFamily {
  static constexpr double kPi = 3.14159265358979323846;
  double psi0 = 1.0;
  double c = 1 / 0.09;
  double lambda0 = 0.2;
  double d = 0.5;
  double phiMax = 0.3;
  double D = 0.5;

  double Psi(double phi) const { return psi0 - c * phi * phi; }
  double Lambda(double phi) const { return lambda0 + d * phi; }
  // Flow in m³/h, pressure in Pa and fan shaft power in kW of one fan.
  double Flow(double phi, double n) const {
    return phi * kPi * kPi / 4 * D * D * D * n / 60 * 3600;
  }
  double Pressure(double phi, double n, double rho) const {
    return Psi(phi) * rho / 2 * kPi * kPi * D * D * (n / 60) * (n / 60);
  }
  double ShaftPower(double phi, double n, double rho) const {
    const double s = n / 60;
    return Lambda(phi) * rho / 8 * std::pow(kPi, 4) * std::pow(D, 5) * s * s * s / 1000;
  }
};

// An engine whose fan has a standard IEC motor and the dimensionless data of the family,
// measured at density rho (the engine's own density stays 1.15).
inline void SetUpFanLaws(TZephra& z, const TDLFamily& d, double minN, double maxN,
                         double rho = 1.2) {
  TZephraTestAccess a(z);
  a.MotorTyp() = "IEC";
  a.MotorIDField() = 1;
  a.VentiAustritt() = 0.5;
  TDLData& dl = z.DLDaten();
  dl.fdRad = d.D * 1000;
  dl.fminN = minN;
  dl.fmaxN = maxN;
  dl.DLCurve.CurveDensity = rho;
  constexpr int kPoints = 13;
  for (int k = 0; k < kPoints; ++k) {
    const double phi = d.phiMax * k / (kPoints - 1);
    const auto x = static_cast<float>(phi);
    dl.DLCurve.pres.AddPoint({x, static_cast<float>(d.Psi(phi))});
    dl.DLCurve.pow.AddPoint({x, static_cast<float>(d.Lambda(phi))});
    dl.DLCurve.LwVol.AddPoint({x, 80.0f});
  }
}

// Relative deviation of the point's own pressure curve from the target at the target flow.
inline double PressureErrorAtTarget(const TOperatingPoint& op, double vol, double dp) {
  T2DResults hits;
  if (!op.MyCurve->pres.KnownX(static_cast<float>(vol), hits)) return 1e9;
  return std::fabs(hits.Point[0].Y / dp - 1);
}

}  // namespace zephra::test
