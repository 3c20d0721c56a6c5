#pragma once

// The analytic family of the sample catalogue: one speed-controlled EC duct fan whose
// measured curves follow closed formulas exactly, so that tests of the operating-point
// computation know the answer. With N = n / 1000 (n in 1/min) and q = Q / 1000 (Q in m³/h
// of one fan), at the density kAnalyticDensity:
//
//   static pressure  dp(Q, n) = a·N² − b·q²          [Pa]
//   input power      P(Q, n)  = c·N³ + d·N·q²         [kW]
//
// Both obey the fan laws (Q ∝ n, dp ∝ n², P ∝ n³ along a system parabola). The curves
// are stored at the speeds kAnalyticSpeeds (curve parameter = speed in 1/min, every point
// carrying that speed), each with kAnalyticPoints points evenly spaced in flow from 0 to
// free delivery (dp = 0). A target (Q, dp) inside the field is met at the speed
// AnalyticSpeedFor(Q, dp) with the power AnalyticPowerKw(Q, that speed).

#include <cmath>

namespace zephra::catgen {

inline constexpr const char* kAnalyticType = "ANX 355-EC";
inline constexpr const char* kAnalyticFrequency = "50Hz";
inline constexpr int kAnalyticMotorId = 0;
inline constexpr double kAnalyticA = 400.0;  // Pa at N = 1 and Q = 0
inline constexpr double kAnalyticB = 16.0;   // Pa per q²
inline constexpr double kAnalyticC = 0.19;   // kW at N = 1 and Q = 0
inline constexpr double kAnalyticD = 0.032;  // kW per N·q²
inline constexpr double kAnalyticDensity = 1.2;
inline constexpr double kAnalyticSpeeds[] = {800.0, 1000.0, 1200.0, 1400.0, 1600.0};
inline constexpr int kAnalyticPoints = 11;
inline constexpr double kAnalyticVoltage = 400.0;  // 3~, nominal curve voltage
inline constexpr double kAnalyticPowerFactor = 0.95;

inline double AnalyticPressurePa(double flowM3h, double rpm) {
  const double n = rpm / 1000.0, q = flowM3h / 1000.0;
  return kAnalyticA * n * n - kAnalyticB * q * q;
}

inline double AnalyticPowerKw(double flowM3h, double rpm) {
  const double n = rpm / 1000.0, q = flowM3h / 1000.0;
  return kAnalyticC * n * n * n + kAnalyticD * n * q * q;
}

// Free delivery (dp = 0) at a speed, m³/h.
inline double AnalyticMaxFlowM3h(double rpm) {
  return 1000.0 * (rpm / 1000.0) * std::sqrt(kAnalyticA / kAnalyticB);
}

// Speed at which the fan delivers Q against dp, 1/min.
inline double AnalyticSpeedFor(double flowM3h, double pressurePa) {
  const double q = flowM3h / 1000.0;
  return 1000.0 * std::sqrt((pressurePa + kAnalyticB * q * q) / kAnalyticA);
}

// Current of the 3~ motor at an input power, A.
inline double AnalyticCurrentA(double powerKw) {
  return powerKw * 1000.0 / (std::sqrt(3.0) * kAnalyticVoltage * kAnalyticPowerFactor);
}

}  // namespace zephra::catgen
