// Operating point on a measured curve field: the two curves that enclose the target, an
// interpolated curve between them whose crossing with the system parabola lies on the
// target, the nearest curve at the edges of the field and for one-curve and fixed-voltage
// fans, and the pressure at which the fan runs at a requested speed.

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/text/numbers.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr double kMatchBound = 0.0005;  // relative pressure error that ends the passes
constexpr double kFreeBlowingPa = 1;    // FreeBlowingPressure in Pa
constexpr int kMaxPasses = 11;
constexpr double kSmallError = 0.01;  // below it the parameter is corrected by the error
constexpr double kOneCurveShare = 0.95;
constexpr int kPassesPerToleranceStep = 30;

// A quotient inside the guarded interpolation: where it cannot be formed the step fails
// as a whole.
double Quot(double numerator, double denominator) {
  const double q = numerator / denominator;
  if (denominator == 0 || !std::isfinite(q)) throw std::domain_error("quotient");
  return q;
}

std::optional<double> FirstY(const TKvSpline& spline, double x) {
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(x), hits)) return std::nullopt;
  return hits.Point[0].Y;
}

// The value of a quantity at flow x. A curve without a value there (a flow outside its
// range) gives the value at its nearer end; a curve without the quantity gives 0.
double ValueAt(const TKvSpline& spline, double x) {
  const int count = spline.NumberOfPoints();
  if (count == 0) return 0;
  if (const auto y = FirstY(spline, x)) return *y;
  const TVertex first = spline.FGetPoint(1);
  const TVertex last = spline.FGetPoint(count);
  const bool nearFirst = std::fabs(x - first.X) <= std::fabs(x - last.X);
  return nearFirst ? first.Y : last.Y;
}

double FirstPointY(const TKvSpline& s) { return s.NumberOfPoints() ? s.FGetPoint(1).Y : 0; }
double LastPointY(const TKvSpline& s) {
  return s.NumberOfPoints() ? s.FGetPoint(s.NumberOfPoints()).Y : 0;
}

// Where the target lies between the crossings of the lower and the upper curve with its
// system parabola, as a share of the way between their flows. On the vertical parabola of
// a target at zero flow all flows are 0; the flows of a parabola just off it give the
// share there, as the square roots of the pressures (on a parabola the flow is the root of
// the pressure over its coefficient). Nothing where the crossings do not tell it apart.
std::optional<double> CrossingRatio(const TOperatingPoint& L, const TOperatingPoint& U, double sVol,
                                    double sdp) {
  double q = (sVol - L.Vol) / (U.Vol - L.Vol);
  if (sVol <= 0) {
    const double l = std::sqrt(L.dp), u = std::sqrt(U.dp);
    q = (std::sqrt(sdp) - l) / (u - l);
  }
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

// Whether the nearest curve's point reaches kOneCurveShare of the target along its system
// parabola: of the flow, or, for a target at zero flow (a vertical parabola, along which
// the share of the flow is the square root of that of the pressure), of the pressure.
bool ReachesShare(const TOperatingPoint& OP, double sVol, double sdp) {
  if (sVol > 0) return OP.Vol > kOneCurveShare * sVol;
  return OP.dp > kOneCurveShare * kOneCurveShare * sdp;
}

// The upper tapping of the two around the target: the second one below all tappings, the
// last one above them. The caller compares it with the tapping before it.
int FixedVoltageCandidate(int lower, int upper, int count) {
  if (lower == -1) return 1;
  if (lower == upper) return count - 1;
  return upper;
}

// The interpolation between a lower curve L and an upper curve U: point k of U's pressure
// curve (t) is paired with the point of L on the same system parabola (m), so that the
// interpolated curve moves along the parabolas from L to U as the ratio h goes from 0 to 1.
class TFieldBlend {
 public:
  TFieldBlend(const TKvCurve& L, const TKvCurve& U) : L_(L), U_(U) {
    const int n = U.pres.NumberOfPoints();
    for (int k = 1; k <= n; ++k) {
      TVertex t = U.pres.FGetPoint(k);
      if (t.X == 0) t.X = 1e-5f;
      t_.push_back(t);
      m_.push_back(Partner(k, n, t));
    }
  }

  int Count() const { return static_cast<int>(t_.size()); }

  // Point k (1-based) of the interpolated pressure curve at ratio h.
  TVertex Pressure(int k, double h) const {
    const TVertex t = t_[k - 1], m = m_[k - 1];
    const double x = m.X + (t.X - m.X) * h;
    double y = 0;
    if (k == 1)
      y = m.Y + (t.Y - m.Y) * h;
    else if (h <= 0.5)
      y = x * x * Quot(m.Y, static_cast<double>(m.X) * m.X);
    else
      y = x * x * Quot(t.Y, static_cast<double>(t.X) * t.X);
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  // Power, current or speed at point k of the interpolated curve.
  double Quantity(TKvSpline TKvCurve::*spline, int k, double h) const {
    const TKvSpline& u = U_.*spline;
    const TKvSpline& o = L_.*spline;
    double uy = 0, oy = 0;
    if (k == 1) {
      uy = FirstPointY(u);
      oy = FirstPointY(o);
    } else if (k == Count()) {
      uy = LastPointY(u);
      oy = LastPointY(o);
    } else {
      uy = ValueAt(u, t_[k - 1].X);
      oy = ValueAt(o, m_[k - 1].X);
    }
    return oy + (uy - oy) * h;
  }

  // Point k of a sound curve: L's and U's points k blended in both coordinates.
  TVertex Sound(TKvSpline TKvCurve::*spline, int k, double h) const {
    const TVertex o = (L_.*spline).FGetPoint(k);
    const TVertex u = (U_.*spline).FGetPoint(k);
    return {static_cast<float>(o.X + (u.X - o.X) * h), static_cast<float>(o.Y + (u.Y - o.Y) * h)};
  }

 private:
  TVertex Partner(int k, int n, TVertex t) const {
    if (k == 1) return L_.pres.FGetPoint(1);
    if (k == n) return L_.pres.FGetPoint(L_.pres.NumberOfPoints());
    const double parabola = t.Y / (static_cast<double>(t.X) * t.X);
    // Without a crossing the partner is the origin; the pressure formula then fails.
    return TKvCurve::GetInterSection(L_.pres, parabola).value_or(T2DResult{}).Point;
  }

  const TKvCurve& L_;
  const TKvCurve& U_;
  std::vector<TVertex> t_;
  std::vector<TVertex> m_;
};

// The steering of the curve parameter G by the flow error M and the pressure error Np of
// the interpolated curve's crossing with the target parabola: the larger corrects G.
double SteerParameter(double G, double M, double Np) {
  const double error = std::fabs(M) > std::fabs(Np) ? M : Np;
  if (std::fabs(error) < kSmallError) return G - error * G;
  return error > 0 ? G * 0.99 : G * 1.01;
}

}  // namespace

double TZephra::FreeBlowingPressure() const { return PresFromPa(kFreeBlowingPa); }

double TZephra::FreeBlowingMatch() const { return kMatchBound * FreeBlowingPressure(); }

bool TZephra::InToleranceWindow(double Vol, double dp) const {
  return fTolerance.Holds(Vol, dp, FreeBlowingMatch());
}

TProcessOPResult TZephra::CalcOPFromLineField(TOperatingPoint& OP, bool /*IgnoreOvermax*/) {
  TimeLog.clear();
  OP.ClearData(false);
  FillOPOctaves(OP);
  const double sVol = OP.sVol;
  double sdp = OP.sdp;
  const double sSpeed = OP.sSpeed;
  if ((sVol <= 0 && sdp <= 0 && sSpeed <= 0) || CurrentCurves()->Count() == 0) return popNotReached;
  if (sSpeed > 0) {
    sdp = FindPressureForSpeed(sVol, sSpeed);
    // The speed search computed the main point anew; when OP is that point it starts
    // again from its targets.
    OP.ClearData(false);
    FillOPOctaves(OP);
  } else if (fPressureMode == pmTotal) {
    sdp -= CalcDynPressure(sVol);
  }
  if (!CheckDefAreas(sVol, sdp, false)) return popNotAllowed;
  TKvCurves& curves = *CurrentCurves();
  // A target beyond the curves' end by no more than the rounding of the end's figure
  // (ReachesCurveEnd) is computed at that end: at the free-blowing end a flow, at the
  // zero-flow end the pressure of a target at no flow.
  const double atVol = curves.FlowOnCurves(sVol);
  const double atDp = atVol > 0 ? sdp : curves.PressureOnCurves(sdp);
  OP.AnlParabel = atVol > 0 ? atDp / (atVol * atVol) : TKvCurve::kSteepestParabola;
  curves.CalcIntersections(atVol, atDp);
  const int count = curves.Count();
  if (count == 1) return SingleCurveOP(OP, 0, atVol, atDp);
  // A crossing counts as below the target only by more than the match a target at free
  // blowing is held to: the crossings with a parabola that flat lie on the curves' ends.
  const double below = atDp - FreeBlowingMatch();
  int lower = -1;
  for (int i = 0; i < count; ++i) {
    const TKvCurve& c = *curves.FGetCurve(i);
    if (!c.ReachesFlow(atVol) || c.IntersectionData.dp < below) lower = i;
  }
  const int upper = lower == count - 1 ? lower : lower + 1;
  if (fCurveType == ctFixedVoltage)
    return SingleCurveOP(OP, ChooseFixedVoltageCurve(lower, upper, atVol, atDp), atVol, atDp);
  if (lower == -1) return SingleCurveOP(OP, 0, atVol, atDp);
  if (lower == upper) return SingleCurveOP(OP, curves.GetNominalCurveIndex(true), atVol, atDp);
  return InterpolatedOP(OP, lower, upper, sVol, sdp, atVol, atDp);
}

// The tapping whose crossing lies nearer to the target in (flow, pressure); the upper
// candidate on equal distance.
int TZephra::ChooseFixedVoltageCurve(int Lower, int Upper, double sVol, double sdp) const {
  const TKvCurves& curves = *CurrentCurves();
  const int c = FixedVoltageCandidate(Lower, Upper, curves.Count());
  auto distance = [&](int index) {
    const TOperatingPoint& x = curves.FGetCurve(index)->IntersectionData;
    return std::hypot(x.Vol - sVol, x.dp - sdp);
  };
  return distance(c - 1) < distance(c) ? c - 1 : c;
}

TProcessOPResult TZephra::SingleCurveOP(TOperatingPoint& OP, int Index, double sVol, double sdp) {
  TKvCurves& curves = *CurrentCurves();
  if (Index < 0 || Index >= curves.Count()) return popNotReached;
  SetCurveIndex(Index);
  const TKvCurve& c = *curves.FGetCurve(Index);
  OP.MyCurve->Assign(&c, true);
  const TOperatingPoint& x = c.IntersectionData;
  OP.Vol = x.Vol;
  OP.dp = x.dp;
  OP.P = x.P;
  OP.I = x.I;
  OP.N = x.N;
  OP.Velocity = CalcVelocity(OP.Vol / fVolFactor);
  OP.dp_dyn = CalcDynPressure(OP.Vol);
  OP.dp_tot = OP.dp + OP.dp_dyn;
  OP.PShaft = OP.PShaftVent = 0;
  OP.Param = c.CurveParameter;
  OP.Control = CalcECControl(OP.Param);
  OP.dp_Inlet = CalcInletDp(OP.Vol);
  OP.SetLw(SoundLevelAtOP(OP));
  OP.eta_stat = RoundDecimals(1, 0, CalcEfficiency(OP.Vol, OP.dp, OP.P));
  OP.eta_tot = RoundDecimals(1, 0, CalcEfficiency(OP.Vol, OP.dp_tot, OP.P));
  OP.SFP = CalcSFP(OP.Vol, OP.P);
  OP.FEI = CalcFEI(0);
  OP.FMT = CalcFMT(OP.P);
  FillOPOctaves(OP);
  const int maxIndex = curves.GetMaxCurveIndex();
  if (Index == maxIndex) {
    OP.LoadFactor = 100;
  } else if (maxIndex >= 0) {
    const TOperatingPoint& X = curves.FGetCurve(maxIndex)->IntersectionData;
    OP.LoadFactor = FlowShare(sVol, sdp, X.Vol, X.dp);
  }
  CalcNCCEta(OP);
  if (fTolerance.used) return InToleranceWindow(OP.Vol, OP.dp) ? popInTolerance : popNotReached;
  const bool nearestAllowed = fCurveType == ctFixedVoltage || curves.Count() == 1;
  return nearestAllowed && ReachesShare(OP, sVol, sdp) ? popInTolerance : popNotReached;
}

// The interpolated curve between the lower and the upper curve, met at (atVol, atDp): the
// target (sVol, sdp), or the curves' end for a target just beyond it; the point keeps the
// target's flow and pressure. Any failure inside (a curve without the needed points, a
// quotient that cannot be formed) makes the point not reached, with the values computed
// so far.
TProcessOPResult TZephra::InterpolatedOP(TOperatingPoint& OP, int Lower, int Upper, double sVol,
                                         double sdp, double atVol, double atDp) {
  try {
    const TKvCurves& curves = *CurrentCurves();
    const TKvCurve& L = *curves.FGetCurve(Lower);
    const TKvCurve& U = *curves.FGetCurve(Upper);
    double r = 1;
    if (const auto q = CrossingRatio(L.IntersectionData, U.IntersectionData, atVol, atDp)) r = *q;
    const double Lp = L.CurveParameter, Up = U.CurveParameter;
    double G = Lp + (Up - Lp) * r;
    const TFieldBlend blend(L, U);
    const int n = blend.Count();
    TKvCurve& own = *OP.MyCurve;
    own.Clear(true, n);
    own.Units = U.Units;
    CopySpline(U.LwVol, own.LwVol);
    CopySpline(U.LwDP, own.LwDP);
    // The pressure errors are shares of the target, or of the free-blowing pressure for a
    // target below it: 0 is matched as the limit of the targets just above it.
    const double dpScale = std::max(atDp, FreeBlowingPressure());
    const bool steep = OP.AnlParabel >= TKvCurve::kSteepestParabola;
    double e0 = 1000, h = r;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
      h = r;
      for (int k = 1; k <= n; ++k) own.pres.FSetPoint(k, blend.Pressure(k, h));
      // The pressure at the target's flow; before the curve's first point (a target at
      // zero flow) that of its zero-flow end.
      double J = 1 + Quot(ValueAt(own.pres, atVol) - atDp, dpScale);
      if (std::fabs(J - 1) >= kMatchBound) {
        const T2DResult cross =
            TKvCurve::GetInterSection(own.pres, OP.AnlParabel).value_or(T2DResult{});
        // A parabola that steep meets the curve at its zero-flow end, whose flow is no
        // measure (0 for a target at zero flow), as the pressure of a crossing at free
        // blowing is none: there the pressure error alone steers.
        const double M = steep ? 0 : Quot(cross.Point.X, atVol) - 1;
        G = SteerParameter(G, M, Quot(cross.Point.Y - atDp, dpScale));
        if (G < Lp) G = Lp;
        const double q = (G - Lp) / (Up - Lp);
        if (std::isfinite(q)) r = q;
      }
      if (std::fabs(J - 1) > std::fabs(e0 - 1)) J = 1;
      e0 = J;
      if (std::fabs(J - 1) < kMatchBound) break;
    }
    for (int k = 1; k <= n; ++k) {
      const double x = own.pres.FGetPoint(k).X;
      const double p = own.pres.FGetPoint(k).Y;
      const double power = blend.Quantity(&TKvCurve::pow, k, h);
      const auto fx = static_cast<float>(x);
      own.pow.FSetPoint(k, {fx, static_cast<float>(power)});
      own.I.FSetPoint(k, {fx, static_cast<float>(blend.Quantity(&TKvCurve::I, k, h))});
      own.N.FSetPoint(k, {fx, static_cast<float>(blend.Quantity(&TKvCurve::N, k, h))});
      own.eta_stat.FSetPoint(k, {fx, static_cast<float>(CalcEfficiency(x, p, power))});
      const double total = p + CalcDynPressure(x);
      own.eta_tot.FSetPoint(k, {fx, static_cast<float>(CalcEfficiency(x, total, power))});
    }
    for (int k = 1; k <= own.LwVol.NumberOfPoints(); ++k)
      own.LwVol.FSetPoint(k, blend.Sound(&TKvCurve::LwVol, k, h));
    for (int k = 1; k <= own.LwDP.NumberOfPoints(); ++k)
      own.LwDP.FSetPoint(k, blend.Sound(&TKvCurve::LwDP, k, h));
    own.CalcIntersectionData(atVol, atDp);
    OP.Vol = sVol;
    OP.dp = sdp;
    FillInterpolatedValues(OP, G);
  } catch (const std::exception&) {
    return popNotReached;
  }
  if (fTolerance.used) return InToleranceWindow(OP.Vol, OP.dp) ? popReached : popNotReached;
  return popReached;
}

// The values of an interpolated point from its own curve's crossing with the target
// parabola; G is the interpolated curve parameter.
void TZephra::FillInterpolatedValues(TOperatingPoint& OP, double G) {
  const TOperatingPoint& x = OP.MyCurve->IntersectionData;
  OP.P = x.P;
  OP.I = x.I;
  OP.N = x.N;
  OP.PShaft = OP.PShaftVent = 0;
  OP.Param = G;
  OP.Velocity = CalcVelocity(OP.Vol / fVolFactor);
  OP.dp_dyn = CalcDynPressure(OP.Vol);
  OP.dp_tot = OP.dp + OP.dp_dyn;
  OP.dp_Inlet = CalcInletDp(OP.Vol);
  OP.eta_stat = RoundDecimals(1, 0, CalcEfficiency(OP.Vol, OP.dp, OP.P));
  OP.eta_tot = RoundDecimals(1, 0, CalcEfficiency(OP.Vol, OP.dp_tot, OP.P));
  OP.SFP = CalcSFP(OP.Vol, OP.P);
  OP.FEI = CalcFEI(0);
  OP.FMT = CalcFMT(OP.P);
  OP.SetLw(SoundLevelAtOP(OP));
  OP.Control = CalcECControl(G);
  FillOPOctaves(OP);
  OP.LoadFactor = 0;
  if (TKvCurve* maxCurve = CurrentCurves()->GetMaxCurve()) {
    maxCurve->CalcIntersectionData(OP.Vol, OP.dp);
    const TOperatingPoint& X = maxCurve->IntersectionData;
    OP.LoadFactor = FlowShare(OP.Vol, OP.dp, X.Vol, X.dp);
  }
  CalcNCCEta(OP);
}

double TZephra::FindPressureForSpeed(double Vol, double Speed) {
  TKvCurves& curves = *CurrentCurves();
  // a flow just beyond the free-blowing end as it shows is met at the end
  const double atVol = curves.FlowOnCurves(Vol);
  curves.CalcIntersections4N(atVol, Speed);
  const int count = curves.Count();
  int chosen = 0;
  if (count > 1) {
    int lower = -1;
    for (int i = 0; i < count; ++i) {
      const TKvCurve& c = *curves.FGetCurve(i);
      if (!c.ReachesFlow(atVol) || c.IntersectionData.N < Speed) lower = i;
    }
    const int upper = lower == count - 1 ? lower : lower + 1;
    if (fCurveType == ctFixedVoltage) {
      const int c = FixedVoltageCandidate(lower, upper, count);
      const double Nc = curves.FGetCurve(c)->IntersectionData.N;
      const double Nb = curves.FGetCurve(c - 1)->IntersectionData.N;
      chosen = Speed - Nb < Nc - Speed ? c - 1 : c;
    } else if (lower == upper) {
      chosen = curves.GetNominalCurveIndex(true);
    } else if (lower >= 0) {
      const double lo = curves.FGetCurve(lower)->IntersectionData.dp;
      const double hi = curves.FGetCurve(upper)->IntersectionData.dp;
      return BisectPressureForSpeed(lo, hi, Vol, Speed);
    }
  }
  if (chosen < 0) return 0;
  SetCurveIndex(chosen);
  return curves.FGetCurve(chosen)->IntersectionData.dp;
}

// Bisection on the main operating point between the pressures of the two curves that
// enclose the speed. It ends when the speed is met within a tolerance that grows by 1
// every 30 passes, or when the interval no longer shrinks: from then on every pass would
// repeat the last one exactly, so the result is the one a longer search would end with.
double TZephra::BisectPressureForSpeed(double Lo, double Hi, double Vol, double Speed) {
  TOperatingPoint& main = *fMainOP;
  main.sSpeed = 0;
  main.sVol = Vol;
  double tolerance = 1;
  for (int pass = 1;; ++pass) {
    const double mid = Lo + (Hi - Lo) / 2;
    main.sdp = mid;
    ProcessOP(false);
    const double N = main.N;
    const double oldLo = Lo, oldHi = Hi;
    if (Speed > N)
      Lo = mid;
    else
      Hi = mid;
    if (std::fabs(Speed - N) < tolerance) break;
    if (Lo == oldLo && Hi == oldHi) break;
    if (pass % kPassesPerToleranceStep == 0) tolerance += 1;
  }
  return main.dp;
}

}  // namespace zephra
