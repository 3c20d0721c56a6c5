/*
 * Builds dimensionless fan curves from family shapes and scales them to real flow, pressure and
 * power. ShapeOf supplies the parameters, MakeCharacteristic turns them into polynomials in φ, and
 * PointAt evaluates these and applies the fan laws for a diameter and speed. Efficiency is not
 * stored but follows from ψ and λ, so both polynomials must stay matched.
 */
#include "tools/catgen/fan_physics.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zephra::catgen {

namespace {

// Horner's scheme from the highest power down; an empty coefficient list gives 0.
double Poly(const std::vector<double>& c, double x) {
  double y = 0;
  for (size_t k = c.size(); k-- > 0;) y = y * x + c[k];
  return y;
}

constexpr double kPi = std::numbers::pi;

}  // namespace

double Characteristic::Psi(double phi) const { return Poly(psiCoeffs, phi); }
double Characteristic::Lambda(double phi) const { return Poly(lambdaCoeffs, phi); }

double Characteristic::Eta(double phi) const {
  double l = Lambda(phi);
  return l > 0 ? phi * Psi(phi) / l : 0.0;
}

// Scans 2001 flow numbers, so the result is exact to one step of φmax/2000; on a tie the smaller φ
// stays. The result is cached and copied along with the object, so the coefficients and phiMax
// must not change after the first call.
double Characteristic::BestEfficiencyPhi() const {
  if (bestPhi_ >= 0) return bestPhi_;
  double best = 0, bestEta = -1;
  for (int i = 0; i <= 2000; ++i) {
    double phi = phiMax * i / 2000.0;
    double e = Eta(phi);
    if (e > bestEta) bestEta = e, best = phi;
  }
  return bestPhi_ = best;
}

// In each row s1 + s2 + s3 = −1, which makes ψ vanish at φmax; a changed coefficient must keep
// that sum.
FamilyShape ShapeOf(FanFamily family) {
  switch (family) {
    //                               psi0  phiMax  s1     s2     s3    xBest etaMax r0
    case FanFamily::Axial:
      return {0.42, 0.50, -0.60, 1.10, -1.50, 0.62, 0.52, 1.35};
    case FanFamily::ForwardCurved:
      return {2.30, 0.90, 0.50, -0.30, -1.20, 0.50, 0.60, 0.30};
    case FanFamily::BackwardCurved:
      return {1.15, 0.34, 0.25, -1.25, 0.0, 0.55, 0.80, 0.40};
    case FanFamily::Plug:
      return {1.05, 0.32, 0.20, -1.20, 0.0, 0.55, 0.72, 0.42};
    case FanFamily::Roof:
      return {0.95, 0.36, 0.20, -1.20, 0.0, 0.52, 0.62, 0.45};
    case FanFamily::Duct:
      return {0.90, 0.34, 0.15, -1.15, 0.0, 0.50, 0.52, 0.48};
    case FanFamily::Tube:
      return {0.70, 0.46, -0.20, 0.10, -0.90, 0.55, 0.58, 0.70};
    case FanFamily::Box:
      return {2.10, 0.85, 0.45, -0.25, -1.20, 0.48, 0.48, 0.32};
    case FanFamily::CrossFlow:
      return {3.00, 1.20, 0.10, -0.60, -0.50, 0.45, 0.32, 0.50};
  }
  throw std::invalid_argument("unknown fan family");
}

// ψ from the shape; λ is the quadratic with λ(0) = r0·λb, λ(xb) = λb and λ'(xb) chosen
// so that the efficiency φψ/λ has its maximum ηmax at xb.
Characteristic MakeCharacteristic(const FamilyShape& s, double etaMax) {
  Characteristic ch;
  ch.phiMax = s.phiMax;
  const double xm = s.phiMax;
  ch.psiCoeffs = {s.psi0, s.psi0 * s.s1 / xm, s.psi0 * s.s2 / (xm * xm),
                  s.psi0 * s.s3 / (xm * xm * xm)};
  const double xb = s.xBest;
  const double psiB = s.psi0 * (1 + s.s1 * xb + s.s2 * xb * xb + s.s3 * xb * xb * xb);
  const double dPsiB = s.psi0 * (s.s1 + 2 * s.s2 * xb + 3 * s.s3 * xb * xb);
  const double lambdaB = xb * s.phiMax * psiB / etaMax;
  // At the peak of x·ψ/λ the logarithmic derivatives balance: λ'/λ = 1/x + ψ'/ψ.
  const double g = (psiB + xb * dPsiB) / (xb * psiB);  // λ'(xb)/λb with x as variable
  // Solves r0 + c1·xb + c2·xb² = 1 and c1 + 2·c2·xb = g. For BackwardCurved, g is about 0.337,
  // which gives c2 ≈ −1.371 and c1 ≈ 1.845.
  const double c2 = (g - (1 - s.r0) / xb) / xb;
  const double c1 = (1 - s.r0 - c2 * xb * xb) / xb;
  ch.lambdaCoeffs = {lambdaB * s.r0, lambdaB * c1 / xm, lambdaB * c2 / (xm * xm)};
  // A zero slope at xb does not prove a global maximum or a positive λ, so 101 points are checked;
  // the 1e-9 absorbs rounding at the peak itself.
  for (int i = 0; i <= 100; ++i) {
    double phi = xm * i / 100.0;
    if (ch.Lambda(phi) <= 0 || ch.Eta(phi) > etaMax + 1e-9) {
      throw std::logic_error("implausible fan characteristic");
    }
  }
  return ch;
}

double FlowM3h(double phi, double d, double rpm) {
  return phi * kPi * kPi / 4 * d * d * d * (rpm / 60) * 3600;
}

double NozzleThroatAreaM2(double d) { return kPi / 4 * (0.72 * d) * (0.72 * d); }

double PressurePa(double psi, double d, double rpm, double density) {
  double n = rpm / 60;
  return psi * density / 2 * kPi * kPi * d * d * n * n;
}

double PowerW(double lambda, double d, double rpm, double density) {
  double n = rpm / 60;
  return lambda * density / 8 * std::pow(kPi, 4) * std::pow(d, 5) * n * n * n;
}

// Flow times pressure over shaft power equals φψ/λ at any diameter and speed, because the scale
// factors cancel.
FanPoint PointAt(const Characteristic& ch, double phi, double d, double rpm) {
  return {FlowM3h(phi, d, rpm), PressurePa(ch.Psi(phi), d, rpm), PowerW(ch.Lambda(phi), d, rpm)};
}

}  // namespace zephra::catgen
