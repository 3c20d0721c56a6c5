// Derived physical quantities of the engine: unit conversions, velocities, pressures,
// efficiencies, SFP, FEI, NCC, control value, medium temperature and sound power.

#include <cmath>

#include "base/text/numbers.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr double kCfmToM3h = 1.6990092;
constexpr double kLpsToM3h = 3.6;
constexpr double kInWGToPa = 248.84;
constexpr double kInchToMM = 25.4;
constexpr double kFt2PerM2 = 10.7639;

// A computed value that has no number (division by zero, logarithm of zero or less)
// falls back to the given value.
double Finite(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

double Poly4(double a, double b, double c, double d, double e, double L) {
  return a * L * L * L * L + b * L * L * L + c * L * L + d * L + e;
}

// Reference transmission efficiency of the fan-energy-index method at a shaft power H in
// kW (a belt drive's efficiency by the standard's formula).
double ReferenceTransmissionEta(double H) { return 0.96 * std::pow(H / (H + 1.64), 0.05); }

// Reference motor efficiency of the fan-energy-index method at a motor output M in kW.
double ReferenceMotorEta(double M) {
  if (M >= 185) return 0.962;
  return Poly4(-0.003812, 0.025834, -0.072577, 0.125559, 0.850274, std::log10(M));
}

}  // namespace

double TZephra::VolToM3h(double Value) const {
  switch (fVolSystem) {
    case vs_cfm:
      return Value * kCfmToM3h;
    case vs_lps:
      return Value * kLpsToM3h;
    default:
      return Value;
  }
}

double TZephra::PresToPa(double Value) const {
  return fdpSystem == dp_InWG ? Value * kInWGToPa : Value;
}

double TZephra::LengthToMM(double Value) const {
  return fGeoSystem == gsinch ? Value * kInchToMM : Value;
}

double TZephra::VolFromM3h(double Value) const { return Value / fVolUFact; }

double TZephra::PresFromPa(double Value) const { return Value / fdpUFact; }

double TZephra::ParabolaToUser(double Value) const {
  return Finite(Value / (fdpUFact / (fVolUFact * fVolUFact)), 0);
}

double TZephra::CalcVelocity(double Vol) const {
  const double A = fVentiAustritt;
  double v = 0;
  switch (fVolSystem) {
    case vs_cfm:
      v = (Vol / 60) / (A * kFt2PerM2);
      break;
    case vs_lps:
      v = Vol / (A * 1000);
      break;
    default:
      v = Vol / 3600 / A;
  }
  return Finite(v, 0);
}

std::string TZephra::VelocityUnit() const { return fVolSystem == vs_cfm ? "ft/s" : "m/s"; }

double TZephra::CalcDynPressure(double Vol) const {
  if (Vol == 0) return 0;
  const double q = fVolUFact * (Vol / fVolFactor) / 3600;
  const double A = fVentiAustritt;
  return Finite(q * q * (fDensity * 0.5) / (A * A) / fdpUFact, 0);
}

double TZephra::CalcAddPressure(double Vol, double Factor) const {
  if (Vol == 0 || Factor == 0) return 0;
  const double d = CalcDynPressure(Vol);
  return d > 0 ? Factor * d : 0;
}

// The pressure difference at one fan's inlet nozzle. The flow passed is the total of all
// fans, as the curves hold it; each nozzle carries one fan's share (the flow divided by
// the flow factor, as for the dynamic pressure), so the value does not grow with the
// square of the fan count. The nozzle factor is one fan's too: a variant's nominal data
// hold it for all its fans.
double TZephra::CalcInletDp(double Vol) const {
  const double K = NominalSource().KFactor * NominalScale() / fFanCount;
  if (!(K > 0)) return 0;
  const double q = VolToM3h(Vol / fVolFactor) / K;
  const double r = q * q * fDensity / 2;
  if (!std::isfinite(r)) return 0;
  return fdpSystem == dp_InWG ? r / kInWGToPa : r;
}

double TZephra::DensityCorrect(double Value, double RefDensity) const {
  if (fDensity <= 0 || RefDensity <= 0) return Value;
  return fDensity * (Value / RefDensity);
}

double TZephra::CalcEfficiency(double Vol, double dp, double P) const {
  const double e = (Vol * fVolUFact / 3600) * (dp * fdpUFact) / (P * 1000) * 100;
  if (!std::isfinite(e)) return 0;
  return e <= 100 ? e : 0;
}

double TZephra::CalcBeltDriveEta(double P) const {
  const double p = P / fVolFactor;
  if (!std::isfinite(p)) return 0;
  if (p >= 5) return 0.96;
  if (p <= 1) return 0.89;
  return 0.0175 * p + 0.8725;
}

double TZephra::MotorEtaPolynomial(const TMotorDaten& Motor, double p) const {
  if (!(p > 0)) return 0;
  const double L = std::log10(p);
  return Finite(Poly4(Motor.factA, Motor.factB, Motor.factC, Motor.factD, Motor.factE, L), 0);
}

double TZephra::CalcMotorEta(double P) const { return CalcMotorEta(MotorSource(), P); }

double TZephra::CalcMotorEta(const TMotorDaten& Motor, double P) const {
  const double eta = MotorEtaPolynomial(Motor, P);
  return eta > 100 ? 0 : eta;
}

double TZephra::CalcMotorEtaNominal(double P) const {
  return CalcMotorEtaNominal(MotorSource(), P);
}

double TZephra::CalcMotorEtaNominal(const TMotorDaten& Motor, double P) const {
  const double p = fPowerSystem == puHP ? P / kHPPerKW : P;
  return MotorEtaPolynomial(Motor, p);
}

double TZephra::CalcSFP(double Vol, double P) const {
  const double q = Vol * fVolUFact / 3600;
  if (q == 0) return 0;
  return P * 1000 / q;
}

// Input power of the reference fan of the fan-energy-index method for a flow in m³/h, a
// pressure in Pa and the reference fan efficiency eta0.
double TZephra::ReferenceFanInputPower(double Vol, double p, double eta0) const {
  const double Q = (Vol + 424.8) / 3600;
  const double Pp = p + fDensity / 1.2 * 100;
  const double H = Q * Pp / (1000 * eta0);
  const double etaT = ReferenceTransmissionEta(H);
  return H / (etaT * ReferenceMotorEta(H / etaT));
}

// The fan energy index has no value when the actual input power is 0 or the reference
// power cannot be formed (no flow, pressure or power): it is 0 then. The reference fan
// and the motor efficiency are those of one fan: a group of fans is rated by one fan's
// share of the flow and the powers (the flow factor divides them, as for the velocity).
// A fan for a standard IEC motor is rated by its electrical input: its shaft power
// through the belt drive (belt-driven types) and the chosen motor. The belt drive is the
// one the operating point computes with, or the reference transmission where the point
// leaves the belt out. A fan whose motor has no efficiency of its own (no motor chosen:
// the record's 100 %) has no known electrical input: it is rated as a fan sold without
// its motor, its shaft power through the reference transmission (belt drives only) and
// the reference motor efficiency.
double TZephra::CalcFEI(double P) const {
  const int typ = NominalSource().ERP.Typ;
  const bool total = typ == 2 || typ == 4 || typ == 7;
  const TOperatingPoint& op = *fMainOP;
  const double p = total ? PresToPa(op.dp + op.dp_dyn) : PresToPa(op.dp);
  const double R = ReferenceFanInputPower(VolToM3h(op.Vol / fVolFactor), p, total ? 0.66 : 0.60);
  double W = op.P / fVolFactor;
  if (fMotorID >= 1 && fMotorTyp == "IEC") {
    const double shaft = P / fVolFactor;
    const double reference = fRiementrieb ? shaft / ReferenceTransmissionEta(shaft) : shaft;
    const double belt = fRiementrieb && !fIgnoreEtaRT ? CalcBeltDriveEta(P) : 0;
    const double m = belt > 0 ? shaft / belt : reference;
    const TMotorDaten& motor = MotorSource();
    double e = MotorEtaPolynomial(motor, m);
    if (e <= 0) e = motor.eta;
    W = e > 0 && e < 1 ? m / e : reference / ReferenceMotorEta(reference);
  }
  return Finite(R / W, 0);
}

// At 200 Pa and below the fixed formula applies; its logarithm has no value at 0 Pa or
// less, and the tier formula none at a power of 0: etaNCC stays 0 then.
void TZephra::CalcNCCEta(TOperatingPoint& OP) const {
  OP.etaNCC = 0;
  const double p = PresToPa(OP.dp);
  if (p <= 200) {
    OP.etaNCC = Finite((0.13 * std::log(p) - 0.3) * 100, 0);
    return;
  }
  // The tiers are those of one fan's input power.
  const double power = OP.P / fVolFactor;
  for (const TNCCValue& row : fNCCValues) {
    if (row.minPower <= power) {
      OP.etaNCC = Finite((row.A * std::log(power) - row.B + row.N) * row.X, 0);
      return;
    }
  }
}

int TZephra::NCCResult() const {
  if (fNCCType == nctNR) return 0;
  const bool beltDriven =
      fNCCType == nctAxialBD || fNCCType == nctBackwBD || fNCCType == nctForwardBD;
  const double eta = beltDriven ? fMainOP->eta_tot : fMainOP->eta_stat;
  return fMainOP->etaNCC > eta ? 2 : 1;
}

double TZephra::SyncSpeed(const std::string& Poles, double Freq) {
  if (Freq == 0) return 0;
  auto has = [&](const char* s) { return Poles.find(s) != std::string::npos; };
  double factor = 0;
  if (has("2") && !has("12"))
    factor = 60;
  else if (has("4"))
    factor = 30;
  else if (has("6"))
    factor = 20;
  else if (has("8"))
    factor = 15;
  else if (has("12"))
    factor = 10;
  return Freq * factor;
}

double TZephra::CalcECControl(double Speed) const {
  if (Speed <= 0) return 0;
  const TNominalData& nd = gNominalData;
  // The linear control value, rounded to 3 significant digits; NaN without a value.
  auto linear = [&]() {
    const double raw =
        nd.ECminControl + Speed / nd.ECNomSpeed * (nd.ECmaxControl - nd.ECminControl);
    return std::isfinite(raw) ? RoundSignificant(3, 0, raw) : std::nan("");
  };
  if (fMotorTyp == "EC") {
    const double c = linear();
    if (!std::isfinite(c)) return 0;
    if (c >= nd.ECmaxControl) return 10;
    return c < 0 ? 0 : c;
  }
  if (fMotorTyp == "IEC" && fMotorID > 0) {
    const TMotorDaten& m = MotorSource();
    const bool own = SelVar() != nullptr && SelVar()->CustomMotor;
    const double ns = SyncSpeed(m.Polzahl, m.f);
    // an own motor whose poles name no synchronous speed has no slip to work from: its
    // speed under load would be a share of the rated speed alone
    if (m.f > 0 && m.NNenn > 0 && (ns > 0 || !own)) {
      const double n = ns + (m.NNenn - ns) * fMainOP->PShaft / (m.PNenn * fVolFactor);
      return Finite(m.f * Speed / n, 0);
    }
    // an own motor given without its frequency, rated speed or poles gives no frequency:
    // none, rather than a wrong one or the fan's speed under a frequency's title (a
    // catalogue motor keeps the values of the catalogue's rules, which the library answers
    // too)
    if (own) return 0;
  }
  if ((nd.ECNomSpeed != 0 || nd.ECminControl != 0 || nd.ECmaxControl != 0) &&
      nd.ControlTyp != ctVoltage)
    return Finite(linear(), Speed);
  return Speed;
}

double TZephra::CalcFMT(double P) const {
  if (fMotorTyp != "EC") return 0;
  const TNominalData& nd = NominalSource();
  const double F = nd.FMT1;
  const double P1 = nd.P1 * NominalScale();
  double Pr = P1;
  if (nd.Density == 1.2) Pr = P1 / 1.2 * 1.15;
  const double T = Finite(F + (1 - P / Pr) * (nd.maxTdRate - F), F);
  if (T > F) return T >= nd.maxT ? nd.maxT : RoundDecimals(0, 2, T);
  return F;
}

// The speed ratio of the operating point to the intersection has no logarithm when one
// of the speeds is 0: the level is 0 then. A point at no flow has the level of its
// crossing with the maximum curve at that curve's zero-flow end, as the points just above
// it have theirs.
double TZephra::CalcLwAtOP(const TOperatingPoint& OP) const {
  return TOperatingPoint::RoundLw(SoundLevelAtOP(OP));
}

double TZephra::SoundLevelAtOP(const TOperatingPoint& OP) const {
  TKvCurves* curves = CurrentCurves();
  TKvCurve* maxCurve = curves ? curves->GetMaxCurve() : nullptr;
  if (!maxCurve) return 0;
  const TOperatingPoint& X = maxCurve->IntersectionData;
  const double v = X.Vol;
  const double nx = X.N;
  const TNoiseList& noise = maxCurve->NoiseData;
  double Lw = 0;
  bool matched = false;
  for (int i = 1; i < noise.Count(); ++i) {
    const auto& p0 = *noise.GetItem(i - 1);
    const auto& p1 = *noise.GetItem(i);
    const double lo = std::min(p0.vol, p1.vol), hi = std::max(p0.vol, p1.vol);
    if (v < lo || v > hi) continue;
    double a = p0.Noise, b = p1.Noise;
    if (a == 0) a = b;
    if (b == 0) b = a;
    Lw = p1.vol == p0.vol ? a : a + (b - a) * (v - p0.vol) / (p1.vol - p0.vol);
    matched = true;
  }
  if (!matched) {
    const TNoiseData* largest = nullptr;
    const TNoiseData* smallest = nullptr;
    for (const auto& pt : noise) {
      if (pt->vol == 0) continue;
      if (!largest || pt->vol > largest->vol) largest = pt.get();
      if (!smallest || pt->vol < smallest->vol) smallest = pt.get();
    }
    if (largest && v > largest->vol) Lw = largest->Noise;
    if (smallest && v < smallest->vol) Lw = smallest->Noise;
  }
  if (!(Lw > 1)) return 0;
  const double level = Lw + fLOGFact * std::log10(OP.N / nx);
  return std::isfinite(level) ? level : 0;
}

TNominalData TZephra::GlobaleND() const {
  TNominalData nd = gNominalData;
  nd.I1 *= fFanCount;
  nd.I2 *= fFanCount;
  nd.P1 *= fFanCount;
  nd.P2 *= fFanCount;
  return nd;
}

const TNominalData& TZephra::NominalSource() const {
  const TVariante* var = SelVar();
  return var ? var->fNenndaten : gNominalData;
}

double TZephra::NominalScale() const { return SelVar() ? 1 : fFanCount; }

TNominalData TZephra::NennDaten() const {
  const TVariante* var = SelVar();
  return var ? var->fNenndaten : GlobaleND();
}

const TMotorDaten& TZephra::MotorSource() const {
  static const TMotorDaten cleared;
  const TVariante* var = SelVar();
  return var ? var->fMotordaten : cleared;
}

TMotorDaten TZephra::MotorDaten() const { return MotorSource(); }

double TZephra::MotorMaxSpeed(const TVariante* Variant) const {
  if (Variant == nullptr) return 0;
  const double n = Variant->fMotordaten.maxN;
  return Variant->CustomMotor && n <= 1 ? std::round(fDLDaten->maxN()) : n;
}

void TZephra::SetMotorID(int Value) {
  fMotItem.Clear();
  fMotItem.MotID = Value;
  fMotorID = Value;
  if (!ListOfMotors || Value == 0) return;
  if (const TMotorItem* item = ListOfMotors->FindByID(Value)) {
    fMotItem.Assign(*item);
    fPowerSystem = item->PowerUnit;
    fMotorID = item->MotID;
  }
}

}  // namespace zephra
