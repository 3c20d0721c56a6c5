#pragma once

#include <array>
#include <string>
#include <vector>

namespace zephra::catgen {

// The air density at which every curve of the sample catalogue is stated (kg/m³).
inline constexpr double kCatalogueDensity = 1.2;

// Fan families of the catalogue; each has its own dimensionless characteristic shape.
enum class FanFamily {
  Axial,
  ForwardCurved,
  BackwardCurved,  // housed backward-curved centrifugal fan
  Plug,            // backward-curved impeller without housing
  Roof,
  Duct,
  Tube,       // mixed-flow tube fan
  Box,        // forward-curved fan in an insulated box
  CrossFlow,  // air curtains
};

// A dimensionless fan characteristic: pressure number ψ and power number λ over the
// flow number φ, with the definitions the engine uses (D impeller diameter, n speed):
//   Q = φ·π²/4·D³·n,  p = ψ·ρ/2·π²·D²·n²,  P = λ·ρ/8·π⁴·D⁵·n³  (SI units, n in 1/s),
// so that the efficiency is η = φ·ψ / λ. ψ and λ are polynomials in φ.
struct Characteristic {
  double phiMax = 0;                 // flow number at free delivery (ψ = 0)
  std::vector<double> psiCoeffs;     // ψ(φ) = Σ c_k φ^k
  std::vector<double> lambdaCoeffs;  // λ(φ) = Σ c_k φ^k

  double Psi(double phi) const;
  double Lambda(double phi) const;
  double Eta(double phi) const;  // fan (shaft) efficiency, fraction
  // Flow number of the highest efficiency (found once, then kept).
  double BestEfficiencyPhi() const;

 private:
  mutable double bestPhi_ = -1;
};

// Shape of a family: ψ over x = φ/φmax as ψ0·(1 + s1·x + s2·x² + s3·x³) with ψ(1) = 0,
// best efficiency ηmax at x = xBest, and power at shut-off r0 times the power at BEP.
struct FamilyShape {
  double psi0, phiMax, s1, s2, s3, xBest, etaMax, r0;
};

FamilyShape ShapeOf(FanFamily family);
// Builds the characteristic of a family; etaMax overrides the family's peak efficiency.
Characteristic MakeCharacteristic(const FamilyShape& shape, double etaMax);

// Conversions by the fan laws (Q in m³/h, p in Pa, P in W, n in 1/min, D in m).
double FlowM3h(double phi, double diameterM, double rpm);
double PressurePa(double psi, double diameterM, double rpm, double density = kCatalogueDensity);
double PowerW(double lambda, double diameterM, double rpm, double density = kCatalogueDensity);

// The throat area in m² of the inlet nozzle in front of a wheel of diameter D (m): the
// throat is 0.72 D across.
double NozzleThroatAreaM2(double diameterM);

// One point of a curve at a flow number and speed.
struct FanPoint {
  double flowM3h, pressurePa, shaftPowerW;
};
FanPoint PointAt(const Characteristic& ch, double phi, double diameterM, double rpm);

}  // namespace zephra::catgen
