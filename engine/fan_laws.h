#pragma once

// The fan laws on a dimensionless characteristic: flow, pressure and power of a fan with
// impeller diameter D (m) at a speed (1/min) from its flow number phi, pressure number psi
// and power number lambda, at the density rho (kg/m³) of the dimensionless data.

namespace zephra {

inline constexpr double kPiSquared = 9.869604401089358619;

// Flow in m³/h.
inline double FanLawFlow(double phi, double D, double Speed) {
  return 0.25 * phi * kPiSquared * D * D * D * (Speed / 60) * 3600;
}

// Pressure in Pa.
inline double FanLawPressure(double psi, double rho, double D, double Speed) {
  const double n = Speed / 60;
  return 0.5 * psi * rho * kPiSquared * D * D * n * n;
}

// Power in W.
inline double FanLawPower(double lambda, double rho, double D, double Speed) {
  const double n = Speed / 60;
  return 0.125 * lambda * rho * kPiSquared * kPiSquared * D * D * D * D * D * n * n * n;
}

}  // namespace zephra
