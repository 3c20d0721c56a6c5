// ErP evaluation of an article variant: the nominal curve built from the type's
// dimensionless characteristic and the variant's motor (standard IEC motors), and the
// evaluation of a curve at its best-efficiency point against the ErP target bands.

#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/db/reconnecting_query.h"
#include "base/text/numbers.h"
#include "engine/curve_legends.h"
#include "engine/dl_data.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr double kPi = std::numbers::pi;

double RS3(double value) { return RoundSignificant(3, 0, value); }

int RoundEven(double value) { return static_cast<int>(RoundDecimals(0, 0, value)); }

// y of the first hit of x on the spline; 0 when there is none.
double YAtX(const TKvSpline& spline, double x) {
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(x), hits)) return 0;
  return hits.Point[0].Y;
}

// x of the first hit of y on the spline; 0 when there is none.
double XAtY(const TKvSpline& spline, double y) {
  T2DResults hits;
  if (!spline.KnownY(static_cast<float>(y), hits)) return 0;
  return hits.Point[0].X;
}

void AddPoint(TKvSpline& spline, double x, double y) {
  spline.AddPoint({static_cast<float>(x), static_cast<float>(y)});
}

// Target coefficients of one ErP band.
struct TErPBand {
  double N1 = 0, Y1 = 0, Z1 = 0, N2 = 0, Y2 = 0, Z2 = 0;
};

// The first band of the type whose upper limit lies above P and whose N1 is set.
TErPBand FindBand(TQmADOQuery& q, int Typ, double P) {
  TErPBand band;
  q.SetSQL("SELECT * FROM ErP_Values WHERE ErP_Type=:typ ORDER BY UpTo_KW");
  q.SetParam("typ", Typ);
  q.Open();
  for (q.First(); !q.Eof() && band.N1 == 0; q.Next()) {
    if (!(q.AsDouble("UpTo_KW", 0) > P)) continue;
    band = {q.AsDouble("N1", 0), q.AsDouble("Y1", 0), q.AsDouble("Z1", 0),
            q.AsDouble("N2", 0), q.AsDouble("Y2", 0), q.AsDouble("Z2", 0)};
  }
  q.Close();
  return band;
}

// Bit for bit, so that a value that only compares equal (0 and -0) counts as changed.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameERP(const TERP& a, const TERP& b) {
  return a.Typ == b.Typ && SameBits(a.AirFlow, b.AirFlow) &&
         SameBits(a.PressureStat, b.PressureStat) && SameBits(a.PressureTot, b.PressureTot) &&
         a.rpm == b.rpm && a.Grade_N == b.Grade_N && SameBits(a.eta, b.eta) &&
         SameBits(a.InputPower, b.InputPower) && a.State == b.State && SameBits(a.Lot11, b.Lot11) &&
         a.Lot11PDF == b.Lot11PDF && SameBits(a.Velocity, b.Velocity);
}

// What the nominal evaluation reads that may change while a check's settings stay: the
// fan count, the belt drive, the power unit, the curve kind, the motor, the dimensionless
// data and, for a motor-limited curve without the motor's highest speed, the main point.
TNominalErPInputs NominalErPInputs(const TZephra& z, const TMotorDaten& m, bool ReadsMainOP) {
  const TDLData& dl = z.DLDaten();
  const TOperatingPoint& main = z.MainOP();
  return {static_cast<double>(z.FanCount()),
          z.VolFactor(),
          z.PresFact(),
          ReadsMainOP ? main.sVol : 0,
          ReadsMainOP ? main.sdp : 0,
          static_cast<double>(z.PowerSystem()),
          static_cast<double>(z.CurveType()),
          static_cast<double>(z.Riementrieb()),
          static_cast<double>(z.IgnoreEtaRT()),
          z.BDSpeed(),
          m.NNenn,
          m.maxN,
          m.PNenn,
          static_cast<double>(m.CalcEta),
          m.eta,
          m.factA,
          m.factB,
          m.factC,
          m.factD,
          m.factE,
          static_cast<double>(m.Baugroesse.empty()),
          dl.fmaxN,
          dl.fdRad,
          dl.fxFact0,
          dl.fxFact1,
          dl.fxFact2};
}

}  // namespace

double ErPBestEfficiency(double PeakEfficiency) {
  return RoundDecimals(2, 0, RoundDecimals(3, 0, PeakEfficiency) - 0.005);
}

// ---- Nominal ErP curve -------------------------------------------------------------------

void TVariante::CalcNominalErP(TZephra& MyZephra) {
  TZephra& z = MyZephra;
  if (!(z.MotorID() > 0 && z.MotorTyp() == "IEC")) return;
  const TDLData& dl = z.DLDaten();
  const TMotorDaten& m = fMotordaten;
  const double maxN = z.MotorMaxSpeed(this);
  const bool nominal = m.NNenn > 0 && !z.Riementrieb();
  const TNominalErPRun run{z.CandidateChecks(),
                           NominalErPInputs(z, m, !nominal && maxN == 0),
                           {dl.DLCurve.pres.Revision(), dl.DLCurve.pow.Revision()},
                           {}};
  const bool inCheck = z.CheckingCandidate() && !z.Riementrieb();
  if (inCheck && fNominalErPRun && fNominalErPRun->Check == run.Check &&
      SameBits(fNominalErPRun->Inputs, run.Inputs) && fNominalErPRun->Revisions == run.Revisions &&
      SameERP(fNominalErPRun->Result, fNenndaten.ERP))
    return;
  fNominalErPRun.reset();
  ErPCurve.Clear(true, 0);
  // Nominal curve at the motor's rated speed, or the motor-limited curve at its highest
  // speed (a belt drive's motor, or a motor without rated speed); either at most the
  // fan's highest speed. A motor-limited curve without a speed stays empty.
  double n =
      nominal ? m.NNenn
              : (maxN != 0 ? maxN
                           : z.GetmaxNatOP(z.MainOP().sVol, z.MainOP().sdp, z.BDSpeed(), m.PNenn));
  if (nominal || n > 0) {
    n = std::min(n, dl.fmaxN);
    ErPCurve.CurveParameter = n;
    ErPCurve.CurveType = nominal ? 2 : 10;
    ErPCurve.CurveColor = 0;
    ErPCurve.ShowNoise = false;
    ErPCurve.CurveDensity = dl.DLCurve.CurveDensity;
    ErPCurve.Units = z.CurveUnits();
    ErPCurve.CurveLegend = nominal ? SpeedLegend(n) : MaxSpeedLegend();
    // The power polynomial takes the motor's rated (or highest) speed, the speed curve
    // the rated speed or the curve's own.
    if (n > 0)
      FillNominalErPCurve(z, n / 60, nominal ? m.NNenn : maxN, nominal ? m.NNenn : n, !nominal);
  }
  EvaluateErP(ErPCurve, z);
  if (inCheck) {
    fNominalErPRun = run;
    fNominalErPRun->Result = fNenndaten.ERP;
  }
}

// Eleven points along the dimensionless pressure curve, scaled by the fan laws to the
// speed n (1/s) and the impeller diameter, with shaft and input power and efficiencies.
void TVariante::FillNominalErPCurve(TZephra& z, double n, double polySpeed, double splineSpeed,
                                    bool clampPressure) {
  const TDLData& dl = z.DLDaten();
  const TMotorDaten& m = fMotordaten;
  const double D = dl.fdRad / 1000;
  const double rho = ErPCurve.CurveDensity;
  const double flowFactor = z.VolFactor();
  double eM = 0;
  double P = 0;  // input power of the most recent point with a power value
  for (const TDLCurvePoint& point : dl.CurvePoints(TDLSteps::Generated)) {
    const TVertex pt = point.Pres;
    const double x = point.Flow;
    const double V = z.VolFromM3h(x * kPi * kPi / 4 * D * D * D * n * 3600 * flowFactor);
    double p = pt.Y * rho / 2 * kPi * kPi * D * D * n * n * z.PresFact();
    if (clampPressure && p <= 0) p = 0;
    p = z.PresFromPa(z.DensityCorrect(p, rho));
    const double pd = z.CalcDynPressure(V);
    AddPoint(ErPCurve.pres, V, p);
    AddPoint(ErPCurve.pres_Tot, V, p + pd);
    AddPoint(ErPCurve.N, V, splineSpeed);
    if (point.Power) {
      const double lambda = *point.Power;
      double shaft =
          z.DensityCorrect(lambda * rho / 8 * std::pow(kPi, 4) * std::pow(D, 5) * n * n * n, rho) *
          flowFactor / 1000;
      const double k = dl.fxFact0 + dl.fxFact1 * polySpeed + dl.fxFact2 * polySpeed * polySpeed;
      if (k > 0) shaft *= k;
      if (z.Riementrieb() && !z.IgnoreEtaRT()) {
        const double eRT = z.CalcBeltDriveEta(shaft);
        if (eRT > 0) shaft /= eRT;
      }
      AddPoint(ErPCurve.Shaftpow, V, z.PowerSystem() == puHP ? shaft * kHPPerKW : shaft);
      if (m.CalcEta)
        eM = z.CalcMotorEta(m, shaft / flowFactor);
      else if (m.eta > 0)
        eM = m.eta;
      P = eM > 0 ? shaft / eM : shaft;
      AddPoint(ErPCurve.pow, V, P);
    }
    AddPoint(ErPCurve.eta_stat, V, z.CalcEfficiency(V, p, P));
    AddPoint(ErPCurve.eta_tot, V, z.CalcEfficiency(V, p + pd, P));
  }
}

// ---- Evaluation --------------------------------------------------------------------------

void TVariante::CalcErPData(const TKvCurve& CalcCurve, TZephra& MyZephra) {
  fNominalErPRun.reset();
  EvaluateErP(CalcCurve, MyZephra);
}

void TVariante::EvaluateErP(const TKvCurve& CalcCurve, TZephra& z) {
  TERP& erp = fNenndaten.ERP;
  if (erp.Typ == 0 || erp.State == 0) return;
  erp.State = 2;
  const double f = z.CurveType() == ctNormal && z.MotorID() > 0 && !z.Riementrieb() ? 0.97 : 1;
  const bool total = erp.Typ == 2 || erp.Typ == 4 || erp.Typ == 7;
  const TKvSpline& eff = total ? CalcCurve.eta_tot : CalcCurve.eta_stat;
  double eMax = 0;
  if (eff.NumberOfPoints() > 0) {
    TVertex lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    eff.Extents(lo, hi);
    eMax = hi.Y;
  }
  const double eB = ErPBestEfficiency(eMax);
  const double QB = XAtY(eff, eB);
  const double ps = YAtX(CalcCurve.pres, QB);
  const double pt = YAtX(CalcCurve.pres_Tot, QB);
  double P = YAtX(CalcCurve.pow, QB);
  if (!(QB > 0 && ps > 0 && P > 0)) return;
  const int fans = z.FanCount();
  P = RS3(P / fans);
  const double nB =
      fMotordaten.Baugroesse.empty() ? YAtX(CalcCurve.N, QB) : CalcCurve.CurveParameter;
  TQmADOQuery* query = z.TempQuery();
  const TErPBand band = FindBand(*query, erp.Typ, P);
  if (band.N1 == 0) return;
  erp.AirFlow = RS3(QB / fans);
  erp.PressureStat = RS3(ps);
  erp.PressureTot = RS3(pt);
  erp.rpm = RoundEven(nB);
  erp.InputPower = RS3(P / (f * 0.95));
  const double e = RS3(f * 0.95 * eB);
  // One fan's outlet velocity, in the engine's velocity unit as on loading the record.
  erp.Velocity = RoundDecimals(3, 0, z.CalcVelocity(erp.AirFlow));
  const double lnP = std::log(erp.InputPower);
  double Cc = erp.InputPower >= 5 ? 1.04 : 1.088 - 0.03 * lnP;
  if (z.CurveType() == ctFixedVoltage || z.MotorID() < -1 || z.Riementrieb()) Cc = 1;
  erp.eta = RS3(e * Cc);
  const double T1 = RS3(band.Y1 * lnP - band.Z1 + band.N1);
  const double T2 = RS3(band.Y2 * lnP - band.Z2 + band.N2);
  // The second target is the tier in force: a fan is compliant (5) only when it meets it,
  // one that meets the first target alone is not. Ventilation units name the tier they
  // meet (6 the first, 7 the second). The second target counts only for a fan that meets
  // the first one.
  if (erp.eta >= T1) {
    if (erp.Typ == 8)
      erp.State = erp.eta >= T2 ? 7 : 6;
    else if (erp.eta >= T2)
      erp.State = 5;
  }
  erp.Grade_N = RoundEven(erp.eta - band.Y1 * lnP + band.Z1);
}

}  // namespace zephra
