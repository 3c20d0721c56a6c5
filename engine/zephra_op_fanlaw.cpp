// Operating point by the fan laws, for fans with a standard IEC motor: the speed at which
// the fan delivers the target (from the dimensionless characteristic), limited by the
// type's speed range and the motor, the point's values and its own curve at that speed,
// and the speed limits of the motor power and of the system parabola.

#include <cmath>
#include <limits>
#include <optional>

#include "base/run_mode.h"
#include "base/text/numbers.h"
#include "engine/dl_data.h"
#include "engine/fan_laws.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr double kPiSquared3600 = 35530.575843921691032;  // π² × 3600
constexpr int kCurveSteps = TDLData::kCurveSteps;  // the own curve has kCurveSteps + 1 points
constexpr double kDefaultSoundSpeed = 3000;        // reference speed of sound data without one
constexpr double kFirstSpeedStep = 20;  // flow step of the parabola walk, m³/h of one fan
constexpr double kReferenceSpeed = 60;  // 1/min: one turn a second

// Speed states of the limits, in the order they are applied.
enum TSpeedState { ssFree = 0, ssTypeMax = 1, ssMotorMax = 2, ssFixedVoltage = 3, ssTypeMin = 4 };

// Nearest whole number, ties to the even neighbour.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<double> FirstY(const TKvSpline& spline, double x) {
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(x), hits)) return std::nullopt;
  return hits.Point[0].Y;
}

// Everything of the dimensionless data one fan-law computation needs.
struct TFanLawData {
  explicit TFanLawData(const TZephra& z)
      : dl(z.DLDaten()), curve(dl.DLCurve), D(dl.dRad() / 1000), rho(curve.CurveDensity) {}
  const TDLData& dl;
  const TKvCurve& curve;
  double D;
  double rho;
};

// Point i (0..10) of the fan's pressure curve at speed n: flow number, pressure number,
// flow and static pressure for all fans in the user's units. The pressure of the data is
// corrected from the data's density to the engine's.
struct TSpeedPoint {
  double phi, psi, Q, p;
};

TSpeedPoint PointAtSpeed(const TZephra& z, const TFanLawData& f, const TDLCurvePoint& point,
                         double n) {
  const double phi = point.Flow;
  const double psi = point.Pres.Y;
  const double Q = z.VolFromM3h(FanLawFlow(phi, f.D, n) * z.VolFactor());
  const double p = FanLawPressure(psi, f.rho, f.D, n) * z.PresFact();
  return {phi, psi, Q, z.PresFromPa(z.DensityCorrect(p, f.rho))};
}

TKvSpline PressureCurveAtSpeed(const TZephra& z, const TFanLawData& f, double n) {
  TKvSpline spline;
  for (const TDLCurvePoint& point : f.dl.CurvePoints(TDLSteps::FanLaw)) {
    const TSpeedPoint pt = PointAtSpeed(z, f, point, n);
    spline.AddPoint({static_cast<float>(pt.Q), static_cast<float>(pt.p)});
  }
  return spline;
}

// Fan shaft power in kW for all fans from the power number lambda at speed n, corrected
// to the engine's density and by the type's power polynomial where that is positive.
double ShaftPowerFromLambda(const TZephra& z, const TFanLawData& f, double lambda, double n) {
  double A = z.DensityCorrect(FanLawPower(lambda, f.rho, f.D, n), f.rho);
  const double c = f.dl.xFact0() + f.dl.xFact1() * n + f.dl.xFact2() * n * n;
  if (c > 0) A *= c;
  return A * z.VolFactor() / 1000;
}

double FanLawShaftPower(const TZephra& z, const TFanLawData& f, double phi, double n) {
  const auto lambda = FirstY(f.curve.pow, phi);
  return lambda ? ShaftPowerFromLambda(z, f, *lambda, n) : 0;
}

// Sound power at speed n from a level Lref measured at speed B, for all fans.
double SoundAtSpeed(const TZephra& z, double Lref, double n, double B) {
  return Lref + z.Log_Fact() * std::log10(n / B) + 10 * std::log10(z.FanCount());
}

bool UsesBeltDriveEta(const TZephra& z) { return z.Riementrieb() && !z.IgnoreEtaRT(); }

// The motor's efficiency (fraction) at the motor shaft power Pm of all fans.
double MotorEtaAt(const TZephra& z, double Pm) {
  const TMotorDaten motor = z.MotorDaten();
  if (motor.CalcEta) return z.CalcMotorEta(Pm / z.VolFactor());
  return motor.eta > 0 ? motor.eta : 0;
}

// The values at the point (OP.Vol, OP.dp) run at speed n with flow number phi.
struct TDriveEtas {
  double BD = 0;  // belt drive, fraction
  double M = 0;   // motor, fraction
  double B = 0;   // reference speed of the sound data
};

TDriveEtas FillFanLawValues(const TZephra& z, const TFanLawData& f, TOperatingPoint& OP, double n,
                            double phi, int state) {
  TDriveEtas eta;
  const double A = FanLawShaftPower(z, f, phi, n);
  eta.B = FirstY(f.curve.N, phi).value_or(kDefaultSoundSpeed);
  double Lw = 0;
  if (eta.B > 0)
    if (const auto Lref = FirstY(f.curve.LwVol, phi)) Lw = SoundAtSpeed(z, *Lref, n, eta.B);
  OP.dp_dyn = z.CalcDynPressure(OP.Vol);
  eta.BD = UsesBeltDriveEta(z) ? z.CalcBeltDriveEta(A) : 0;
  const double Pm = eta.BD != 0 ? A / eta.BD : A;
  eta.M = MotorEtaAt(z, Pm);
  const double P = eta.M != 0 ? Pm / eta.M : Pm;
  OP.Velocity = z.CalcVelocity(OP.Vol / z.VolFactor());
  OP.dp_tot = OP.dp + OP.dp_dyn;
  OP.PShaft = z.PowerSystem() == puHP ? Pm * kHPPerKW : Pm;
  OP.PShaftVent = A;
  OP.P = P;
  OP.I = 0;
  OP.N = RoundHalfEven(n);
  OP.eta_stat = z.CalcEfficiency(OP.Vol, OP.dp, P);
  OP.eta_tot = z.CalcEfficiency(OP.Vol, OP.dp_tot, P);
  OP.eta_Mot = eta.M * 100;
  OP.eta_BD = eta.BD * 100;
  OP.eta_FU = 0;
  OP.SetLw(Lw);
  const double load = OP.N / f.dl.maxN() * 100;
  OP.LoadFactor = std::isfinite(load) ? RoundDecimals(1, 0, load) : 0;
  OP.dp_Inlet = z.CalcInletDp(OP.Vol);
  OP.Param = n;
  OP.Control = state == ssFixedVoltage ? z.MotorDaten().f : z.CalcECControl(n);
  OP.SFP = z.CalcSFP(OP.Vol, P);
  OP.FEI = z.CalcFEI(A);
  OP.FMT = z.CalcFMT(P);
  return eta;
}

// The point's own curve at speed n, with the drive efficiencies found at the point.
void FillFanLawCurve(const TZephra& z, const TFanLawData& f, TKvCurve& c, double n,
                     const TDriveEtas& eta) {
  c.Clear(true, 0);
  c.CurveParameter = n;
  c.CurveType = 0;
  c.CurveColor = 0;
  c.ShowNoise = false;
  c.CurveDensity = f.rho;
  c.Units = z.CurveUnits();
  const bool hp = z.PowerSystem() == puHP;
  double K = 0;
  const TDLData::TCurvePoints& points = f.dl.CurvePoints(TDLSteps::FanLaw);
  for (const TDLCurvePoint& point : points) {
    const TSpeedPoint pt = PointAtSpeed(z, f, point, n);
    const auto Q = static_cast<float>(pt.Q);
    const double dyn = z.CalcDynPressure(pt.Q);
    c.pres.AddPoint({Q, static_cast<float>(pt.p)});
    c.pres_Tot.AddPoint({Q, static_cast<float>(pt.p + dyn)});
    c.N.AddPoint({Q, static_cast<float>(n)});
    if (const auto lambda = point.Power) {
      K = ShaftPowerFromLambda(z, f, *lambda, n);
      if (eta.BD > 0 && UsesBeltDriveEta(z)) K /= eta.BD;
      c.Shaftpow.AddPoint({Q, static_cast<float>(hp ? K * kHPPerKW : K)});
      if (eta.M > 0) K /= eta.M;
      c.pow.AddPoint({Q, static_cast<float>(K)});
    }
    c.eta_stat.AddPoint({Q, static_cast<float>(z.CalcEfficiency(pt.Q, pt.p, K))});
    c.eta_tot.AddPoint({Q, static_cast<float>(z.CalcEfficiency(pt.Q, pt.p + dyn, K))});
    if (eta.B <= 0) continue;
    const TDLSoundPoint& sound = f.dl.FanLawSound()[&point - points.data()];
    if (const auto Lref = sound.OverFlow)
      c.LwVol.AddPoint({Q, static_cast<float>(SoundAtSpeed(z, *Lref, n, eta.B))});
    if (const auto Lref = sound.OverPressure)
      c.LwDP.AddPoint(
          {static_cast<float>(pt.p), static_cast<float>(SoundAtSpeed(z, *Lref, n, eta.B))});
  }
}

}  // namespace

double TZephra::ParabolaPressureTerm(double D, double Density, double dp) const {
  return 2 * (dp * fdpUFact) / Density * D * D * D * D * kPiSquared;
}

double TZephra::ParabolaFlowTerm(double Vol) const {
  const double q = Vol * fVolUFact / 3600;
  return 16 * q * q;
}

double TZephra::FlowCoefficient(double Speed, double D, double Vol) const {
  return Vol * fVolUFact * 4 / (D * D * D * kPiSquared3600 * Speed / 60);
}

TVertex TZephra::CrossingOnParabola(double Vol, double dp) const {
  const TFanLawData f(*this);
  const double flowTerm = ParabolaFlowTerm(Vol / fVolFactor);
  const double pressureTerm = ParabolaPressureTerm(f.D, fDensity, dp / fPresFactor);
  // Without a flow the parabola is vertical when there is a pressure, flat when not.
  double kPhi = 0;
  if (flowTerm != 0)
    kPhi = pressureTerm / flowTerm;
  else if (pressureTerm > 0)
    kPhi = std::numeric_limits<double>::infinity();
  const auto hit = TKvCurve::GetInterSection(f.curve.pres, kPhi);
  return hit ? hit->Point : TVertex{};
}

double TZephra::SpeedForPressure(double psi, double p) const {
  const TFanLawData f(*this);
  const double atRef = DensityCorrect(FanLawPressure(psi, f.rho, f.D, kReferenceSpeed), f.rho);
  return kReferenceSpeed * std::sqrt(p * fdpUFact / atRef);
}

TProcessOPResult TZephra::CalcOPFromFanLaws(TOperatingPoint& OP, bool IgnoreOvermax) {
  OP.ClearData(false);
  FillOPOctaves(OP);
  const TFanLawData f(*this);
  double Vol = OP.sVol, dp = OP.sdp;
  OP.AnlParabel = OP.sVol > 0 ? OP.sdp / (OP.sVol * OP.sVol) : TKvCurve::kSteepestParabola;
  const double D3Pi2 = f.D * f.D * f.D * kPiSquared;
  double phi = 0, psi = 0;
  // The selection library has no speed targets here: the speed always follows from the
  // system parabola.
  if (OP.sSpeed > 0 && !IsLibraryMode()) {
    const double n = OP.sSpeed;
    phi = Vol / fVolFactor * fVolUFact / 3600 / (n / 240) / D3Pi2;
    psi = FirstY(f.curve.pres, phi).value_or(0);
    const TKvSpline curve = PressureCurveAtSpeed(*this, f, n);
    dp = FirstY(curve, Vol).value_or(curve.FGetPoint(kCurveSteps + 1).Y);
  } else {
    const TVertex crossing = CrossingOnParabola(Vol, dp);
    phi = crossing.X;
    psi = crossing.Y;
  }
  // The flow gives the speed; at zero flow, where it cannot, the pressure does (on the
  // parabola both give the same, so the speed runs on continuously to the zero-flow end).
  const double Q1 = Vol / fVolFactor;
  double n = RoundHalfEven(Q1 > 0 && phi > 0 ? Q1 * fVolUFact / 3600 * 4 / (D3Pi2 * phi) * 60
                                             : SpeedForPressure(psi, dp / fPresFactor));
  if (!std::isfinite(n)) n = 0;
  const double required = n;
  const double nHigh = (100 + fTolerance.plus) / 100 * required;
  const double nLow = (100 - fTolerance.minus) / 100 * required;
  const TMotorDaten& motor = MotorSource();
  const double motorMaxN = MotorMaxSpeed(SelVar());
  const bool hasMotor = !motor.Baugroesse.empty();
  int state = ssFree;
  bool capped = false;
  if (n > f.dl.maxN()) {
    n = f.dl.maxN();
    state = ssTypeMax;
    capped = true;
  }
  if (hasMotor && motorMaxN > 0 && n > motorMaxN) {
    n = motorMaxN;
    state = ssMotorMax;
    capped = true;
  }
  if (n < f.dl.minN()) {
    n = f.dl.minN();
    state = ssTypeMin;
  }
  if (fCurveType == ctFixedVoltage && hasMotor) state = ssFixedVoltage;

  // The point moves along its system parabola onto the curve it runs on.
  auto moveOnto = [&](const TKvSpline& pres) {
    if (const auto hit = TKvCurve::GetInterSection(pres, Vol, dp)) {
      Vol = hit->Point.X;
      dp = hit->Point.Y;
    }
  };
  TProcessOPResult result = popReached;
  bool nominalSpeed = false;
  if (state != ssFree) {
    if (state == ssTypeMax || state == ssTypeMin) {
      moveOnto(PressureCurveAtSpeed(*this, f, n));
      phi = FlowCoefficient(n, f.D, Vol / fVolFactor);
    } else if (state == ssMotorMax) {
      if (const TKvCurve* c = CurrentCurves()->GetCurveByType(10)) {
        moveOnto(c->pres);
        phi = FlowCoefficient(n, f.D, Vol / fVolFactor);
      }
    } else if (const TKvCurve* c = CurrentCurves()->GetNominalCurve(false)) {
      moveOnto(c->pres);
      n = c->CurveParameter;
      phi = FlowCoefficient(n, f.D, Vol / fVolFactor);
      nominalSpeed = true;
    }
    if (fTolerance.used)
      result = nLow <= n && n <= nHigh ? popInTolerance : popNotReached;
    else
      result = IgnoreOvermax ? popReached : popNotReached;
  }
  // A motor driving the impeller directly runs at its own speed, which must lie in the
  // window, also where a speed limit holds the point (the type's least speed holds targets
  // that need less: a motor too fast for them is as far off there as just above it); a
  // belt drive's ratio brings the impeller to the required speed.
  if (fTolerance.used && motorMaxN > 0 && !fRiementrieb &&
      !(nLow <= motorMaxN && motorMaxN <= nHigh))
    result = popNotReached;
  // A speed in its window is not enough: the point the fan runs at must lie in the
  // window of flow and pressure too, when the window has those limits (a tiny flow
  // leaves the point far below the target pressure at the slowest speed).
  const bool windowLimits = fTolerance.maxAF > 0 || fTolerance.maxdp > 0;
  if (fTolerance.used && windowLimits && result != popNotReached && !InToleranceWindow(Vol, dp))
    result = popNotReached;
  fOPSpeedLocked = nominalSpeed || capped || !(required > 0);

  OP.AnlParabel = Vol > 0 ? dp / (Vol * Vol) : TKvCurve::kSteepestParabola;
  if (!CheckDefAreas(Vol, dp, false)) return popNotAllowed;
  OP.Vol = Vol;
  OP.dp = dp;
  const TDriveEtas eta = FillFanLawValues(*this, f, OP, n, phi, state);
  FillOPOctaves(OP);
  CalcNCCEta(OP);
  // The curve field's crossings serve the charts and data sheets, never the point.
  if (!fCheckingCandidate) CurrentCurves()->CalcIntersections(Vol, dp, fCrossings.get());
  FillFanLawCurve(*this, f, *OP.MyCurve, n, eta);
  return result;
}

double TZephra::GetmaxNatOP(double Vol, double dp, double minSpeed, double MotPower) {
  if (MotPower <= 0) return 0;
  if (fPressureMode == pmTotal && Vol > 0) dp -= CalcDynPressure(Vol);
  if (Vol <= 0 && dp <= 0) return 0;
  const TFanLawData f(*this);
  const double phi = CrossingOnParabola(Vol, dp).X;
  const auto lambda = FirstY(f.curve.pow, phi);
  if (!lambda || *lambda == 0) return 0;
  // The shaft power one motor delivers: one fan's share of the group's.
  auto motorShaftPower = [&](double n) {
    const double A = ShaftPowerFromLambda(*this, f, *lambda, n);
    const double etaBD = UsesBeltDriveEta(*this) ? CalcBeltDriveEta(A) : 0;
    return (etaBD > 0 ? A / etaBD : A) / fVolFactor;
  };
  double n = minSpeed;
  while (n < f.dl.maxN() && motorShaftPower(n) <= MotPower) n += 1;
  return n;
}

// Walks up the main point's system parabola in flow steps that shrink where the point is
// no longer reached; the steps are m³/h of one fan, whatever the units and the fan count.
// The walk also ends once the point runs at a fixed speed (a speed limit or the nominal
// fixed-voltage curve): further steps could not change its speed.
double TZephra::GetMaxN4OP() {
  TOperatingPoint point(true);
  point.sVol = fMainOP->sVol;
  point.sdp = fMainOP->sdp;
  const double k = fMainOP->AnlParabel;
  const TMotorDaten& motor = MotorSource();
  double L = GetmaxNatOP(point.sVol, point.sdp, 0, motor.PNenn);
  if (const double maxN = MotorMaxSpeed(SelVar()); L > maxN) L = maxN;
  TProcessOPResult R = CalcOP(&point);
  double s = kFirstSpeedStep;
  double Nl = 0;
  while (point.N <= L && R == popReached) {
    Nl = point.N;
    if (point.N == L || fOPSpeedLocked) break;
    const double savedVol = point.sVol, savedDp = point.sdp;
    point.sVol += VolFromM3h(s) * fVolFactor;
    point.sdp = point.sVol * point.sVol * k;
    R = CalcOP(&point);
    if (R != popReached && s >= 2) {
      point.sVol = savedVol;
      point.sdp = savedDp;
      s = s <= 5 ? s - 1 : RoundHalfEven(s * 0.8);
      R = CalcOP(&point);
    }
  }
  return Nl;
}

}  // namespace zephra
