#include "engine/kv_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "base/text/numbers.h"

namespace zephra {

namespace {

constexpr int kBisectionSteps = 101;
constexpr double kCrossingTolerance = 1e-4;
constexpr double kSameYTolerance = 2e-6;

// A quotient that is 0 where it cannot be formed (division by zero, overflow).
double SafeQuotient(double numerator, double denominator) {
  const double q = numerator / denominator;
  return std::isfinite(q) ? q : 0.0;
}

// The curve's efficiency in % for a flow in m³/h, a pressure in Pa and a power in kW;
// flow and pressure held in other units are converted first.
double EfficiencyRule(const TCurveUnits& units, double vol, double dp, double power) {
  const double m3h = vol * units.FlowToM3h;
  const double pa = dp * units.PressureToPa;
  return SafeQuotient(m3h / 3600.0 * pa, power * 1000.0) * 100.0;
}

double LargestCoordinate(const TKvSpline& spline, bool alongY) {
  double largest = 0.0;
  for (int i = 1; i <= spline.NumberOfPoints(); ++i) {
    const TVertex p = spline.FGetPoint(i);
    const double v = alongY ? p.Y : p.X;
    if (v > largest) largest = v;
  }
  return largest;
}

// Bounding box of the spline's own points.
void PointBox(const TKvSpline& spline, TVertex& min, TVertex& max) {
  min = max = spline.FGetPoint(1);
  spline.Extents(min, max);
}

// The sound power level of the curve's point at spline parameter param, which lies at
// flow vol. The sound points run along the flow either way (in the order of the noise
// records, the free-blowing point often first), so the sound curve at the same parameter
// may lie at the other end of the curve: of its points at param and at 1 - param the one
// nearer to vol gives the level.
double SoundAtParameter(const TKvSpline& lw, float param, double vol) {
  const TVertex same = lw.Value(param);
  const TVertex mirrored = lw.Value(1.0 - param);
  return std::fabs(mirrored.X - vol) < std::fabs(same.X - vol) ? mirrored.Y : same.Y;
}

// Bisection state shared by the searches on x and on y: the last hit, and whether the
// curve was seen on both sides of the parabola (then a crossing lies in the bracket
// even when the relative error cannot reach the bound in single precision).
struct Bisection {
  T2DResult last;
  bool sawAbove = false;
  bool sawBelow = false;
  std::optional<T2DResult> Unconverged() const {
    if (sawAbove && sawBelow) return last;
    return std::nullopt;
  }
};

// A parabola so flat that its crossing lies nearer to the free-blowing end than the next
// flow a float can hold: the bisection sees the curve above it up to the end, and the end
// (parameter 1, as for a parabola of 0) lies on or below it. Nothing when the curve was
// seen below the parabola or ends above it (then there is no crossing).
std::optional<T2DResult> FreeBlowingEnd(const TKvSpline& spline, double k,
                                        const Bisection& search) {
  if (search.sawBelow) return std::nullopt;
  const TVertex end = spline.Value(1.0);
  if (end.Y - k * end.X * end.X > 0.0) return std::nullopt;
  return T2DResult{1.0f, end};
}

// The crossing with a parabola at least as steep as kSteepestParabola: the curve's start
// (parameter 0) at the flow where the parabola reaches the start's pressure, but not before
// the start's own flow. A parabola just less steep crosses there too, so crossings run on
// continuously to the zero-flow end; a vertical one (k infinite: a point at zero flow)
// meets the start at its own flow.
T2DResult ZeroFlowEnd(const TKvSpline& spline, double k) {
  TVertex start = spline.Value(0.0);
  const double flow = std::sqrt(std::max(0.0, static_cast<double>(start.Y)) / k);
  if (flow > start.X) start.X = static_cast<float>(flow);
  return T2DResult{0.0f, start};
}

}  // namespace

TKvCurve::TKvCurve() = default;

std::array<TKvSpline*, TKvCurve::kSplineCount> TKvCurve::Splines() {
  return {&pres, &pres_Tot, &pow,      &Shaftpow, &I,     &I1,   &I2,     &I3,
          &N,    &U,        &eta_stat, &eta_tot,  &LwVol, &LwDP, &veloIN, &veloOUT};
}

std::array<const TKvSpline*, TKvCurve::kSplineCount> TKvCurve::Splines() const {
  return {&pres, &pres_Tot, &pow,      &Shaftpow, &I,     &I1,   &I2,     &I3,
          &N,    &U,        &eta_stat, &eta_tot,  &LwVol, &LwDP, &veloIN, &veloOUT};
}

void TKvCurve::Clear(bool interpolated, int newCount) {
  for (TKvSpline* spline : Splines()) {
    spline->Clear(interpolated);
    if (newCount <= 0) continue;
    spline->SetCapacity(newCount);
    for (int i = 0; i < newCount; ++i) spline->AddPoint({0.0f, 0.0f});
  }
  IntersectionData.ClearData(interpolated);
}

void TKvCurve::Assign(const TKvCurve* source, bool onlyData) {
  if (source == this) return;
  Clear(true, 0);
  if (source == nullptr) return;
  if (!onlyData) {
    CurveID = source->CurveID;
    RawParameter = source->RawParameter;
    ParameterUnit = source->ParameterUnit;
    ConnectionType = source->ConnectionType;
    CurveType = source->CurveType;
    CurveColor = source->CurveColor;
    CurveLegend = source->CurveLegend;
    CurveInfo = source->CurveInfo;
    ShowNoise = source->ShowNoise;
    Visible = source->Visible;
    CurveUTyp = source->CurveUTyp;
  }
  CurveParameter = source->CurveParameter;
  CurveDensity = source->CurveDensity;
  Units = source->Units;
  HasIntersection = source->HasIntersection;
  NoiseData.Assign(source->NoiseData);
  IntersectionData.Assign(source->IntersectionData);
  const auto from = source->Splines();
  const auto to = Splines();
  for (int i = 0; i < kSplineCount; ++i) CopySpline(*from[i], *to[i]);
}

void TKvCurve::AddNoisePoint(bool fVisible, double AnlParaM, double vol, double dp, double n,
                             double Noise) {
  TNoiseData& point = NoiseData.AddItem();
  point.fVisible = fVisible;
  point.AnlParaM = AnlParaM;
  point.vol = vol;
  point.dp = dp;
  point.n = n;
  point.Noise = Noise;
}

void TKvCurve::GetNoisePoint(int index, bool& show, double& ParaM, double& Airflow,
                             double& Pressure, double& rpm, double& LWA) const {
  if (index < 0 || index >= NoiseData.Count()) return;
  const TNoiseData& point = *NoiseData.GetItem(index);
  show = point.fVisible;
  ParaM = point.AnlParaM;
  Airflow = point.vol;
  Pressure = point.dp;
  rpm = point.n;
  LWA = point.Noise;
}

void TKvCurve::SetIntersectionData(float param) {
  TOperatingPoint& op = IntersectionData;
  const TVertex p = pres.Value(param);
  op.Vol = op.sVol = p.X;
  op.dp = op.sdp = p.Y;
  op.dp_tot = pres_Tot.Value(param).Y;
  op.P = pow.Value(param).Y;
  op.PShaft = Shaftpow.Value(param).Y;
  op.I = I.Value(param).Y;
  op.N = N.Value(param).Y;
  op.eta_stat = EfficiencyRule(Units, op.Vol, op.dp, op.P);
  op.Lw = SoundAtParameter(LwVol, param, op.Vol);
  HasIntersection = true;
}

void TKvCurve::NoIntersection() {
  IntersectionData.ClearData(true);
  HasIntersection = false;
}

// The values at spline parameter t once Vol and dp (and N for the speed form) are set;
// vol is the flow the caller asked for.
void TKvCurve::FillFromParameter(float t, double vol) {
  TOperatingPoint& op = IntersectionData;
  op.AnlParabel = op.Param = op.dp / (op.Vol * op.Vol);
  op.P = pow.Value(t).Y;
  op.PShaft = Shaftpow.Value(t).Y;
  op.I = I.Value(t).Y;
  op.dp_tot = pres_Tot.Value(t).Y;
  op.eta_stat = EfficiencyRule(Units, op.Vol, op.dp, op.P);
  op.Lw = GetNoiseInterSection(op.Vol, op.dp);
  op.LFP = op.PointSet == TPointSet::psLFP ? SafeQuotient(100.0, vol) * op.Vol : 0.0;
  HasIntersection = true;
}

void TKvCurve::CalcIntersectionData(double vol, double dp, TCrossingMemo* memo) {
  if (vol <= 0.0 && dp > 0.0) return SetIntersectionData(0.0f);
  if (vol > 0.0 && dp <= 0.0) return SetIntersectionData(1.0f);
  const double k = vol > 0.0 && dp > 0.0 ? dp / (vol * vol) : 0.0;
  if (!(k > 0.0)) return NoIntersection();
  const std::optional<T2DResult> hit =
      memo ? memo->GetInterSection(pres, k) : GetInterSection(pres, vol, dp);
  if (!hit || hit->Point.X == 0.0f) return NoIntersection();
  IntersectionData.Vol = hit->Point.X;
  IntersectionData.dp = hit->Point.Y;
  IntersectionData.N = N.Value(hit->Parameter).Y;
  FillFromParameter(hit->Parameter, vol);
}

void TKvCurve::CalcIntersectionDataN(double vol, double speed) {
  if (vol <= 0.0 && speed > 0.0) return SetIntersectionData(0.0f);
  if (vol > 0.0 && speed <= 0.0) return SetIntersectionData(1.0f);
  const std::optional<T2DResult> hit = GetInterSection4N(N, vol, speed);
  if (!hit || hit->Point.X == 0.0f) return NoIntersection();
  IntersectionData.Vol = hit->Point.X;
  IntersectionData.N = hit->Point.Y;
  IntersectionData.dp = pres.Value(hit->Parameter).Y;
  FillFromParameter(hit->Parameter, vol);
}

double TKvCurve::GetOPSpeed(double vol, double dp) {
  CalcIntersectionData(vol, dp);
  if (!HasIntersection) return 0.0;
  return SafeQuotient(IntersectionData.N * vol, IntersectionData.Vol);
}

double TKvCurve::GetNoiseInterSection(double vol, double dp) const {
  T2DResults hits;
  if (LwVol.KnownX(static_cast<float>(vol), hits) && hits.NumberOfHits == 1) {
    return hits.Point[0].Y;
  }
  if (dp < 0.0) dp = 0.0;
  if (LwDP.KnownX(static_cast<float>(dp), hits)) return hits.Point[0].Y;
  return 0.0;
}

void TKvCurve::MovePoint(int curPos, int newPos) {
  TKvSpline* const splines[] = {&pres, &pow, &Shaftpow, &I,       &I1,    &I2,  &I3,
                                &N,    &U,   &eta_stat, &eta_tot, &LwVol, &LwDP};
  for (TKvSpline* spline : splines) {
    if (spline->NumberOfPoints() == 0) continue;
    try {
      const TVertex a = spline->FGetPoint(curPos);
      const TVertex b = spline->FGetPoint(newPos);
      spline->FSetPoint(curPos, b);
      spline->FSetPoint(newPos, a);
    } catch (const CurveModelError&) {
      // An index this spline does not have ends the swap for it only.
    }
  }
}

std::optional<T2DResult> TKvCurve::GetInterSection(const TKvSpline& spline, double vol, double dp) {
  if (dp > 0.0 && vol <= 0.0) return ZeroFlowEnd(spline, std::numeric_limits<double>::infinity());
  const double k = vol > 0.0 && dp > 0.0 ? dp / (vol * vol) : 0.0;
  return GetInterSection(spline, k);
}

std::optional<T2DResult> TKvCurve::GetInterSection(const TKvSpline& spline, double AnlParaM) {
  const double k = AnlParaM;
  if (k >= kSteepestParabola) return ZeroFlowEnd(spline, k);
  if (k <= 0.0) return T2DResult{1.0f, spline.Value(1.0)};
  if (spline.NumberOfPoints() == 0) return std::nullopt;
  TVertex min, max;
  PointBox(spline, min, max);
  float lo = min.X, hi = max.X;
  float previous = std::numeric_limits<float>::quiet_NaN();
  Bisection search;
  T2DResults hits;
  for (int step = 0; step < kBisectionSteps; ++step) {
    const float x = static_cast<float>((static_cast<double>(lo) + hi) / 2.0);
    // Once the bracket stops shrinking every further step repeats this one.
    if (x == previous) break;
    previous = x;
    if (!spline.KnownX(x, hits)) return FreeBlowingEnd(spline, k, search);
    if (hits.NumberOfHits > 1 && !CheckYValues(hits)) {
      return GetYIntersection(spline, k, min, max);
    }
    search.last = {hits.Parameter[0], {x, hits.Point[0].Y}};
    const double parabola = k * x * x;
    const double above = hits.Point[0].Y - parabola;
    if (above > 0.0) {
      lo = x;
      search.sawAbove = true;
    } else {
      hi = x;
      search.sawBelow = true;
    }
    if (std::fabs(above / parabola) < kCrossingTolerance) return search.last;
  }
  if (const auto crossing = search.Unconverged()) return crossing;
  return FreeBlowingEnd(spline, k, search);
}

std::optional<T2DResult> TKvCurve::GetYIntersection(const TKvSpline& spline, double AnlParaM,
                                                    TVertex min, TVertex max) {
  const double k = AnlParaM;
  if (k >= kSteepestParabola) return ZeroFlowEnd(spline, k);
  if (k <= 0.0) return T2DResult{1.0f, spline.Value(1.0)};
  float lo = min.Y, hi = max.Y;
  float previous = std::numeric_limits<float>::quiet_NaN();
  Bisection search;
  T2DResults hits;
  for (int step = 0; step < kBisectionSteps; ++step) {
    const float y = static_cast<float>((static_cast<double>(lo) + hi) / 2.0);
    if (y == previous) break;
    previous = y;
    if (!spline.KnownY(y, hits)) return std::nullopt;
    search.last = {hits.Parameter[0], {hits.Point[0].X, y}};
    // Flow of the parabola at height y; a height at or below 0 lies below any crossing.
    const double c = y > 0.0f ? std::sqrt(y / k) : 0.0;
    const double beyond = hits.Point[0].X - c;
    if (beyond > 0.0) {
      lo = y;
      search.sawBelow = true;
    } else {
      hi = y;
      search.sawAbove = true;
    }
    if (c > 0.0 && std::fabs(beyond / c) < kCrossingTolerance) return search.last;
  }
  return search.Unconverged();
}

std::optional<T2DResult> TKvCurve::GetInterSection4N(const TKvSpline& spline, double vol,
                                                     double /*speed*/) {
  TVertex min{0.0f, 0.0f}, max{0.0f, 0.0f};
  spline.Extents(min, max);
  if (vol >= max.X) return T2DResult{1.0f, spline.Value(1.0)};
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(vol), hits)) return std::nullopt;
  return T2DResult{hits.Parameter[0], {static_cast<float>(vol), hits.Point[0].Y}};
}

bool TKvCurve::CheckYValues(const T2DResults& results) {
  const int count = results.NumberOfHits;
  if (count < 2) return true;
  double sum = 0.0;
  for (int k = 0; k < count; ++k) sum += results.Point[k].Y;
  const double mean = sum / count;
  for (int k = 0; k < count; ++k) {
    if (!(std::fabs(results.Point[k].Y - mean) < kSameYTolerance)) return false;
  }
  return true;
}

bool ReachesCurveEnd(double target, double end) {
  return target <= end ||
         RoundSignificant(kShownDigits, 0, target) <= RoundSignificant(kShownDigits, 0, end);
}

double TKvCurve::MaxAirflow() const { return LargestCoordinate(pres, false); }
bool TKvCurve::ReachesFlow(double vol) const {
  return static_cast<float>(vol) <= static_cast<float>(MaxAirflow());
}
double TKvCurve::MaxPressure() const { return LargestCoordinate(pres, true); }
double TKvCurve::MaxStatEta() const { return LargestCoordinate(eta_stat, true); }
double TKvCurve::MaxTotEta() const { return LargestCoordinate(eta_tot, true); }

namespace {

std::size_t CrossingKey(const TKvSpline& spline, double AnlParaM) {
  std::size_t h = std::hash<double>()(AnlParaM) ^ static_cast<std::size_t>(spline.NumberOfPoints());
  for (int i = 1; i <= spline.NumberOfPoints(); ++i) {
    const TVertex p = spline.FGetPoint(i);
    std::uint32_t x, y;
    std::memcpy(&x, &p.X, sizeof x);
    std::memcpy(&y, &p.Y, sizeof y);
    h = (h ^ x) * 1099511628211ull;
    h = (h ^ y) * 1099511628211ull;
  }
  return h;
}

}  // namespace

bool TCrossingMemo::Matches(const TEntry& entry, const TKvSpline& spline, double AnlParaM) {
  const int count = spline.NumberOfPoints();
  if (!(entry.AnlParaM == AnlParaM) || entry.Interpolated != spline.Interpolated() ||
      static_cast<int>(entry.Points.size()) != count)
    return false;
  for (int i = 1; i <= count; ++i) {
    const TVertex p = spline.FGetPoint(i);
    // Bit for bit: the stored crossing is only the search's when the points are the same.
    if (std::memcmp(&p, &entry.Points[i - 1], sizeof p) != 0 ||
        entry.Knuckles[i - 1] != static_cast<char>(spline.FGetKnuckle(i)))
      return false;
  }
  return true;
}

std::optional<T2DResult> TCrossingMemo::GetInterSection(const TKvSpline& spline, double AnlParaM) {
  const std::size_t key = CrossingKey(spline, AnlParaM);
  const auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (Matches(it->second, spline, AnlParaM)) return it->second.Crossing;
  TEntry entry;
  entry.Crossing = TKvCurve::GetInterSection(spline, AnlParaM);
  entry.AnlParaM = AnlParaM;
  entry.Interpolated = spline.Interpolated();
  for (int i = 1; i <= spline.NumberOfPoints(); ++i) {
    entry.Points.push_back(spline.FGetPoint(i));
    entry.Knuckles.push_back(static_cast<char>(spline.FGetKnuckle(i)));
  }
  if (entries_.size() >= kCapacity) entries_.clear();
  const std::optional<T2DResult> crossing = entry.Crossing;
  entries_.emplace(key, std::move(entry));
  return crossing;
}

}  // namespace zephra
