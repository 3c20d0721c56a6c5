#include "engine/kv_spline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace zephra {

namespace {

constexpr int kGrowBy = 25;
// Largest control-vertex count that is solved for interpolation; above it the points
// themselves serve as control vertices.
constexpr int kMaxSolvedVertices = 249;
constexpr double kKnuckleTolerance = 1e-5;
constexpr double kFlatTolerance = 1e-6;
constexpr double kRefineTolerance = 1e-5;
constexpr int kRefineSteps = 81;

std::string IndexErrorText(const char* accessor, int index) {
  return std::string("List index out of bounds in TKvSpline.") + accessor + ". (" +
         std::to_string(index) + ").";
}

template <bool kAlongY>
float Coord(TVertex v) {
  return kAlongY ? v.Y : v.X;
}

template <bool kAlongY>
void SetCoord(TVertex& v, float value) {
  (kAlongY ? v.Y : v.X) = value;
}

bool Between(float value, float a, float b) {
  return (a <= value && value <= b) || (b <= value && value <= a);
}

// Weight of a control vertex at distance e from the evaluation position.
double BasisWeight(double e) {
  if (e < 1.0) return 2.0 / 3.0 - e * e + e * e * e / 2.0;
  const double f = 2.0 - e;
  return f * f * f / 6.0;
}

double FirstDeriveWeight(double d) {
  if (d > -2.0 && d <= -1.0) return (d + 2.0) * (d + 2.0) / 2.0;
  if (d > -1.0 && d <= 0.0) return -2.0 * d - 1.5 * d * d;
  if (d > 0.0 && d <= 1.0) return -2.0 * d + 1.5 * d * d;
  if (d > 1.0 && d < 2.0) return -(2.0 - d) * (2.0 - d) / 2.0;
  return 0.0;
}

double SecondDeriveWeight(double d) {
  if (d >= -2.0 && d <= -1.0) return d + 2.0;
  if (d > -1.0 && d <= 0.0) return -2.0 - 3.0 * d;
  if (d > 0.0 && d <= 1.0) return 3.0 * d - 2.0;
  if (d > 1.0 && d <= 2.0) return 2.0 - d;
  return 0.0;
}

void Accumulate(TVertex& sum, double weight, TVertex v) {
  sum.X = static_cast<float>(sum.X + weight * v.X);
  sum.Y = static_cast<float>(sum.Y + weight * v.Y);
}

// First vertex index of the four that can contribute at position u.
int FirstVertexIndex(double u, int n) {
  const double s = std::trunc(u - 1.0);
  if (!(s > 0.0)) return 0;
  if (s > n + 1) return n + 1;
  return static_cast<int>(s);
}

}  // namespace

void T2DResults::Append(float parameter, TVertex point, std::string_view query) {
  if (NumberOfHits >= kMaxHits) {
    throw CurveModelError("Max. number of results exceeded in TBSpline." + std::string(query));
  }
  Parameter[NumberOfHits] = parameter;
  Point[NumberOfHits] = point;
  ++NumberOfHits;
}

void TKvSpline::Invalidate() {
  revision_ = 0;
  built_ = false;
  vertices_.clear();
  numVertices_ = 0;
  min_ = {0.0f, 0.0f};
  max_ = {1.0f, 1.0f};
  samplesValid_ = false;
}

void TKvSpline::Clear(bool interpolated) {
  color_ = 0;
  showVertices_ = false;
  numPoints_ = 0;
  Invalidate();
  SetCapacity(0);
  interpolated_ = interpolated;
  fragments_ = 100;
}

void TKvSpline::SetCapacity(int value) {
  if (value < 0) value = 0;
  if (value == Capacity()) return;
  points_.resize(static_cast<size_t>(value));
  if (!knuckles_.empty()) knuckles_.resize(static_cast<size_t>(value), 0);
  if (numPoints_ > value) {
    numPoints_ = value;
    Invalidate();
  }
}

void TKvSpline::GrowIfFull() {
  if (numPoints_ >= kMaxPoints) {
    throw CurveModelError("Too many points in TKvSpline (limit " + std::to_string(kMaxPoints) +
                          ")");
  }
  if (numPoints_ == Capacity()) SetCapacity(Capacity() + kGrowBy);
}

void TKvSpline::AddPoint(TVertex vertex) {
  GrowIfFull();
  points_[numPoints_] = vertex;
  ++numPoints_;
  Invalidate();
}

void TKvSpline::InsertPoint(int index, TVertex vertex) {
  if (index < 1 || index > numPoints_) throw CurveModelError("Index out of range");
  GrowIfFull();
  const bool knuckles = !knuckles_.empty();
  for (int slot = numPoints_; slot >= index; --slot) {
    points_[slot] = points_[slot - 1];
    if (knuckles) knuckles_[slot] = knuckles_[slot - 1];
  }
  points_[index - 1] = vertex;
  if (knuckles) knuckles_[index - 1] = 0;
  ++numPoints_;
  Invalidate();
}

void TKvSpline::DeletePoint(int index) {
  if (numPoints_ > 0) {
    if (index < 1) throw CurveModelError(IndexErrorText("DeletePoint", index));
    const bool knuckles = !knuckles_.empty();
    for (int slot = index; slot < numPoints_; ++slot) {
      points_[slot - 1] = points_[slot];
      if (knuckles) knuckles_[slot - 1] = knuckles_[slot];
    }
    --numPoints_;
    Invalidate();
  }
  if (numPoints_ == 0) Clear(true);
}

void TKvSpline::CheckPointIndex(int index, const char* accessor) const {
  if (index < 1 || index > numPoints_) throw CurveModelError(IndexErrorText(accessor, index));
}

void TKvSpline::CheckVertexIndex(int index, const char* accessor) const {
  if (index < 0 || index >= static_cast<int>(vertices_.size())) {
    throw CurveModelError(IndexErrorText(accessor, index));
  }
}

TVertex TKvSpline::FGetPoint(int index) const {
  CheckPointIndex(index, "FGetPoint");
  return points_[index - 1];
}

void TKvSpline::FSetPoint(int index, TVertex value) {
  CheckPointIndex(index, "FSetPoint");
  points_[index - 1] = value;
  Invalidate();
}

TVertex TKvSpline::FGetVertex(int index) const {
  EnsureBuilt();
  if (numPoints_ < 2) return {};
  CheckVertexIndex(index, "FGetVertex");
  return vertices_[index];
}

void TKvSpline::FSetVertex(int index, TVertex value) {
  EnsureBuilt();
  CheckVertexIndex(index, "FSetVertex");
  vertices_[index] = value;
  revision_ = 0;
  samplesValid_ = false;
}

bool TKvSpline::FGetKnuckle(int index) const {
  CheckPointIndex(index, "FGetKnuckle");
  if (index == 1 || index == numPoints_) return false;
  return !knuckles_.empty() && knuckles_[index - 1] != 0;
}

void TKvSpline::FSetKnuckle(int index, bool value) {
  CheckPointIndex(index, "FSetKnuckle");
  if (value && knuckles_.empty()) knuckles_.assign(points_.size(), 0);
  if (!knuckles_.empty()) knuckles_[index - 1] = value ? 1 : 0;
  Invalidate();
}

void TKvSpline::SetBuild(bool value) {
  // Marking a spline built without its control vertices would leave evaluations
  // without data: setting the flag builds what is missing.
  if (value) {
    EnsureBuilt();
  } else {
    Invalidate();
  }
}

void TKvSpline::SetFragments(int value) {
  fragments_ = value > kMaxFragments ? kMaxFragments : value;
}

void TKvSpline::SetInterpolated(bool value) {
  if (value == interpolated_) return;
  interpolated_ = value;
  Invalidate();
}

void TKvSpline::SetScanCache(bool value) {
  scanCache_ = value;
  samplesValid_ = false;
}

int TKvSpline::NumberOfVertices() const {
  EnsureBuilt();
  return numVertices_;
}

void TKvSpline::EnsureBuilt() const {
  if (!built_) BuildVertices();
}

void TKvSpline::Rebuild() {
  revision_ = 0;  // control vertices set by hand are solved again from the points
  BuildVertices();
}

std::uint64_t TKvSpline::Revision() const {
  static std::atomic<std::uint64_t> last{0};
  if (revision_ == 0) revision_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return revision_;
}

int TKvSpline::CountVertices() const {
  if (knuckles_.empty()) return numPoints_;
  int n = 0;
  for (int i = 1; i <= numPoints_; ++i) n += FGetKnuckle(i) ? 3 : 1;
  return n;
}

void TKvSpline::BuildVertices() const {
  vertices_.clear();
  numVertices_ = 0;
  samplesValid_ = false;
  if (numPoints_ < 2) {
    built_ = true;
    return;
  }
  const int n = CountVertices();
  vertices_.assign(static_cast<size_t>(n) + 2, TVertex{});
  if (knuckles_.empty()) {
    std::copy_n(points_.begin(), numPoints_, vertices_.begin() + 1);
  } else {
    int at = 1;
    for (int i = 1; i <= numPoints_; ++i) {
      const int copies = FGetKnuckle(i) ? 3 : 1;
      for (int c = 0; c < copies; ++c) vertices_[at++] = points_[i - 1];
    }
  }
  numVertices_ = n;
  min_ = points_[0];
  max_ = points_[0];
  for (int i = 1; i < numPoints_; ++i) {
    min_.X = std::fmin(min_.X, points_[i].X);
    min_.Y = std::fmin(min_.Y, points_[i].Y);
    max_.X = std::fmax(max_.X, points_[i].X);
    max_.Y = std::fmax(max_.Y, points_[i].Y);
  }
  if (interpolated_ && n >= 3 && n <= kMaxSolvedVertices) SolveVertices();
  built_ = true;
  SetEndVertices();
}

// Solves the tridiagonal system M V = D for V1..Vn in place of the copied points D.
// Rows are 1-based; sub[r] = M[r][r-1], diag[r] = M[r][r], super[r] = M[r][r+1].
// Every stored value is single precision; factors and products are long double.
void TKvSpline::SolveVertices() const {
  const int n = numVertices_;
  std::vector<TVertex>& d = vertices_;
  // At most kMaxSolvedVertices rows: the matrix lives on the stack.
  std::array<float, kMaxSolvedVertices + 2> sub, diag, super;
  std::fill_n(sub.begin(), n + 2, 0.0f);
  std::fill_n(diag.begin(), n + 2, 1.0f);
  std::fill_n(super.begin(), n + 2, 0.0f);
  for (int r = 2; r <= n - 1; ++r) {
    sub[r] = static_cast<float>(1.0L / 6.0L);
    diag[r] = static_cast<float>(2.0L / 3.0L);
    super[r] = static_cast<float>(1.0L / 6.0L);
  }
  auto same = [](float a, float b) { return std::fabs(double(a) - double(b)) < kKnuckleTolerance; };
  for (int i = 3; i < n - 1;) {
    if (same(d[i].X, d[i - 1].X) && same(d[i + 1].X, d[i].X) && same(d[i].Y, d[i - 1].Y) &&
        same(d[i + 1].Y, d[i].Y)) {
      for (int r = i - 1; r <= i + 1; ++r) sub[r] = 0.0f, diag[r] = 1.0f, super[r] = 0.0f;
      i += 2;
    } else {
      i += 1;
    }
  }
  for (int i = 1; i <= n - 1; ++i) {
    const long double f = static_cast<long double>(sub[i + 1]) / diag[i];
    diag[i + 1] = static_cast<float>(diag[i + 1] - f * super[i]);
    d[i + 1].X = static_cast<float>(d[i + 1].X - f * d[i].X);
    d[i + 1].Y = static_cast<float>(d[i + 1].Y - f * d[i].Y);
  }
  d[n].X = static_cast<float>(static_cast<long double>(d[n].X) / diag[n]);
  d[n].Y = static_cast<float>(static_cast<long double>(d[n].Y) / diag[n]);
  for (int i = n - 1; i >= 1; --i) {
    const long double inv = 1.0L / diag[i];
    d[i].X = static_cast<float>(inv * (d[i].X - static_cast<long double>(super[i]) * d[i + 1].X));
    d[i].Y = static_cast<float>(inv * (d[i].Y - static_cast<long double>(super[i]) * d[i + 1].Y));
  }
}

void TKvSpline::SetEndVertices() const {
  const int n = numVertices_;
  if (n < 2) return;
  std::vector<TVertex>& v = vertices_;
  v[0] = {static_cast<float>(2.0 * v[1].X - v[2].X), static_cast<float>(2.0 * v[1].Y - v[2].Y)};
  v[n + 1] = {static_cast<float>(2.0 * v[n].X - v[n - 1].X),
              static_cast<float>(2.0 * v[n].Y - v[n - 1].Y)};
}

TVertex TKvSpline::Value(double parameter) const {
  if (numPoints_ < 2) return {};
  // The curve passes through its end points, whose vertices are the points themselves:
  // at either end it is that point. The weighted sum of the vertices around an end would
  // add their single-precision rounding (a curve ending at 0 Pa would end a hair off it).
  if (parameter == 0.0) return points_[0];
  if (parameter == 1.0) return points_[static_cast<std::size_t>(numPoints_) - 1];
  EnsureBuilt();
  const int n = numVertices_;
  const float u = static_cast<float>(parameter * (n - 1) + 1.0);
  const int first = FirstVertexIndex(u, n);
  TVertex sum;
  for (int i = first; i <= first + 3 && i <= n + 1; ++i) {
    const double e = std::fabs(i - static_cast<double>(u));
    if (!(e < 2.0)) continue;
    Accumulate(sum, BasisWeight(e), vertices_[i]);
  }
  return sum;
}

// Sum of the control vertices around the unrounded position a = t (n - 1) + 1, each
// weighted by weight(i - a).
TVertex TKvSpline::DeriveSum(double parameter, double (*weight)(double)) const {
  if (numPoints_ < 2) return {};
  EnsureBuilt();
  const int n = numVertices_;
  const double a = parameter * (n - 1) + 1.0;
  const int first = FirstVertexIndex(static_cast<float>(a), n);
  TVertex sum;
  for (int i = first; i <= first + 3 && i <= n + 1; ++i) {
    Accumulate(sum, weight(i - a), vertices_[i]);
  }
  return sum;
}

TVertex TKvSpline::FirstDerive(double parameter) const {
  return DeriveSum(parameter, FirstDeriveWeight);
}

TVertex TKvSpline::SecondDerive(double parameter) const {
  return DeriveSum(parameter, SecondDeriveWeight);
}

void TKvSpline::Extents(TVertex& min, TVertex& max) const {
  for (int i = 0; i < numPoints_; ++i) {
    const TVertex p = points_[i];
    if (p.X < min.X) min.X = p.X;
    if (p.Y < min.Y) min.Y = p.Y;
    if (p.X > max.X) max.X = p.X;
    if (p.Y > max.Y) max.Y = p.Y;
  }
}

// Sets the block bounds from the control vertices; no block's samples are evaluated yet.
void TKvSpline::PrepareScan() const {
  static_assert(kScanSteps % kScanBlock == 0);
  samples_.resize(kScanSteps + 1);
  samples_[0] = points_[0];
  blockFilled_.reset();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const int n = numVertices_;
  bool finite =
      numPoints_ >= 2 && n >= 2 && std::isfinite(points_[0].X) && std::isfinite(points_[0].Y);
  for (int i = 0; finite && i <= n + 1; ++i)
    finite = std::isfinite(vertices_[i].X) && std::isfinite(vertices_[i].Y);
  if (!finite) {
    bounds_.fill({{-kInf, -kInf}, {kInf, kInf}});
    samplesValid_ = true;
    return;
  }
  // The vertices an evaluation at scan step k can weigh start at this index.
  auto firstVertex = [n](int step) {
    const double t = static_cast<double>(step) / kScanSteps;
    return FirstVertexIndex(static_cast<float>(t * (n - 1) + 1.0), n);
  };
  // Between the positions u = f + 1 and f + 2 the curve is a cubic of the four vertices
  // f..f + 3; in Bezier form its own control points are the ones below, and the curve
  // stays within their range. The last sample (u = n) has fewer vertices: their range.
  // Largest is the largest vertex coordinate that the segment weighs.
  struct TRange {
    double Lo[2] = {kInf, kInf}, Hi[2] = {-kInf, -kInf}, Largest[2] = {0, 0};
    void Take(int c, double v) {
      if (v < Lo[c]) Lo[c] = v;
      if (v > Hi[c]) Hi[c] = v;
    }
    void Weigh(int c, double v) {
      if (std::fabs(v) > Largest[c]) Largest[c] = std::fabs(v);
    }
    void Join(const TRange& r) {
      for (int c = 0; c < 2; ++c) {
        Take(c, r.Lo[c]), Take(c, r.Hi[c]);
        if (r.Largest[c] > Largest[c]) Largest[c] = r.Largest[c];
      }
    }
  };
  const TVertex* const v = vertices_.data();
  auto segmentRange = [v, n](int f) {
    TRange r;
    const int last = std::min(f + 3, n + 1);
    for (int i = f; i <= last; ++i) r.Weigh(0, v[i].X), r.Weigh(1, v[i].Y);
    if (f + 3 > n + 1) {
      for (int i = f; i <= last; ++i) r.Take(0, v[i].X), r.Take(1, v[i].Y);
      return r;
    }
    const TVertex v0 = v[f], v1 = v[f + 1], v2 = v[f + 2], v3 = v[f + 3];
    r.Take(0, (double(v0.X) + 4.0 * v1.X + v2.X) / 6), r.Take(0, (2.0 * v1.X + v2.X) / 3);
    r.Take(0, (double(v1.X) + 2.0 * v2.X) / 3), r.Take(0, (double(v1.X) + 4.0 * v2.X + v3.X) / 6);
    r.Take(1, (double(v0.Y) + 4.0 * v1.Y + v2.Y) / 6), r.Take(1, (2.0 * v1.Y + v2.Y) / 3);
    r.Take(1, (double(v1.Y) + 2.0 * v2.Y) / 3), r.Take(1, (double(v1.Y) + 4.0 * v2.Y + v3.Y) / 6);
    return r;
  };
  int from = firstVertex(0);
  TRange shared = segmentRange(from);  // the segment a block shares with the one before
  for (int b = 0; b < kScanBlocks; ++b) {
    const int next = firstVertex((b + 1) * kScanBlock);
    TRange range = shared;
    for (int f = from + 1; f <= next; ++f) {
      shared = segmentRange(f);
      range.Join(shared);
    }
    if (b == 0)  // sample 0 is the first point itself
      for (int c = 0; c < 2; ++c) {
        const double first = c == 0 ? points_[0].X : points_[0].Y;
        range.Take(c, first), range.Weigh(c, first);
      }
    // An evaluation is a mean of the vertices with weights that add up to 1, rounded to
    // single precision after each of its four terms: it stays within a few units in the
    // last place of the largest vertex coordinate. The margin is far wider; coordinates
    // too large for it leave the block without a bound.
    TScanBound& bound = bounds_[b];
    float* const mins[2] = {&bound.Min.X, &bound.Min.Y};
    float* const maxs[2] = {&bound.Max.X, &bound.Max.Y};
    for (int c = 0; c < 2; ++c) {
      const bool bounded = range.Largest[c] <= 1e30;
      const double margin = 1e-5 * range.Largest[c] + 1e-30;
      *mins[c] = bounded ? static_cast<float>(range.Lo[c] - margin) : -kInf;
      *maxs[c] = bounded ? static_cast<float>(range.Hi[c] + margin) : kInf;
    }
    from = next;
  }
  samplesValid_ = true;
}

// Evaluates the samples of a block and narrows its bound to their range.
void TKvSpline::FillScanBlock(int block) const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  TScanBound& bound = bounds_[block];
  bound = {{kInf, kInf}, {-kInf, -kInf}};
  for (int k = block * kScanBlock; k <= (block + 1) * kScanBlock; ++k) {
    // The first sample is shared with the block before (or is the first point).
    if (k > 0) samples_[k] = Value(static_cast<double>(k) / kScanSteps);
    const TVertex s = samples_[k];
    // Comparisons with a value that is not a number are false: it is left out.
    if (s.X < bound.Min.X) bound.Min.X = s.X;
    if (s.X > bound.Max.X) bound.Max.X = s.X;
    if (s.Y < bound.Min.Y) bound.Min.Y = s.Y;
    if (s.Y > bound.Max.Y) bound.Max.Y = s.Y;
  }
  blockFilled_.set(block);
}

// A scan sample; with the cache, that of a filled block.
TVertex TKvSpline::ScanSample(int step) const {
  if (!scanCache_) return Value(static_cast<double>(step) / kScanSteps);
  return samples_[step];
}

// False position between parameters lo and hi with curve points r and s that bracket
// the value; returns the last parameter and the curve point there.
template <bool kAlongY>
T2DResult TKvSpline::Refine(float value, double lo, double hi, TVertex r, TVertex s) const {
  double t = lo;
  TVertex p;
  for (int step = 1; step <= kRefineSteps; ++step) {
    const double rc = Coord<kAlongY>(r), sc = Coord<kAlongY>(s);
    const bool rising = rc <= value && value <= sc;
    if (std::fabs(rc - sc) < kFlatTolerance) {
      t = (lo + hi) / 2.0;
    } else if (rising) {
      t = lo + (hi - lo) * ((value - rc) / (sc - rc));
    } else {
      t = lo + ((hi - lo) * (rc - value)) / (rc - sc);
    }
    if (t < lo) t = lo;
    if (t > hi) t = hi;
    p = Value(t);
    const double pc = Coord<kAlongY>(p);
    const double error = value == 0.0f ? std::fabs(pc - value) : std::fabs((value - pc) / value);
    if ((pc <= value) == rising) {
      lo = t;
      r = p;
    } else {
      hi = t;
      s = p;
    }
    if (error < kRefineTolerance) break;
  }
  return {static_cast<float>(t), p};
}

template <bool kAlongY>
bool TKvSpline::Known(float value, T2DResults& results) const {
  const char* query = kAlongY ? "KnownY" : "KnownX";
  EnsureBuilt();
  results.NumberOfHits = 0;
  if (numPoints_ == 0) return false;
  if (numPoints_ == 2) {
    const float a = Coord<kAlongY>(points_[0]), b = Coord<kAlongY>(points_[1]);
    if (Between(value, a, b)) {
      const double t =
          std::fabs(double(b) - a) < kFlatTolerance ? 0.5 : (double(value) - a) / (double(b) - a);
      TVertex p = Value(t);
      SetCoord<kAlongY>(p, value);
      results.Append(static_cast<float>(t), p, query);
    }
    return results.NumberOfHits > 0;
  }
  if (scanCache_ && !samplesValid_) PrepareScan();
  if (!scanCache_ || !scanBlocks_) {
    if (scanCache_)
      for (int b = 0; b < kScanBlocks; ++b)
        if (!blockFilled_.test(b)) FillScanBlock(b);
    ScanIntervals<kAlongY>(value, 1, kScanSteps, results);
    return results.NumberOfHits > 0;
  }
  const auto canHold = [&](int b) {
    const TScanBound& bound = bounds_[b];
    return Coord<kAlongY>(bound.Min) <= value && value <= Coord<kAlongY>(bound.Max);
  };
  // Blocks in a row that can hold the value are scanned as one run; a block is filled
  // the first time its bound lets a value in.
  int first = 0;
  for (int b = 0; b < kScanBlocks; ++b) {
    bool holds = canHold(b);
    if (holds && !blockFilled_.test(b)) {
      FillScanBlock(b);
      holds = canHold(b);
    }
    if (holds && first == 0) first = b * kScanBlock + 1;
    if (!holds && first != 0) {
      ScanIntervals<kAlongY>(value, first, b * kScanBlock, results);
      first = 0;
    }
  }
  if (first != 0) ScanIntervals<kAlongY>(value, first, kScanSteps, results);
  return results.NumberOfHits > 0;
}

// The scan intervals first..last (interval k from sample k - 1 to sample k): one hit,
// refined, in every interval whose samples bracket the value.
template <bool kAlongY>
void TKvSpline::ScanIntervals(float value, int first, int last, T2DResults& results) const {
  const char* query = kAlongY ? "KnownY" : "KnownX";
  TVertex r = first == 1 ? points_[0] : ScanSample(first - 1);
  for (int k = first; k <= last; ++k) {
    const TVertex s = ScanSample(k);
    if (Between(value, Coord<kAlongY>(r), Coord<kAlongY>(s))) {
      const double lo = static_cast<double>(k - 1) / kScanSteps;
      const double hi = static_cast<double>(k) / kScanSteps;
      T2DResult hit = Refine<kAlongY>(value, lo, hi, r, s);
      SetCoord<kAlongY>(hit.Point, value);
      results.Append(hit.Parameter, hit.Point, query);
    }
    r = s;
  }
}

namespace {
thread_local std::uint64_t inverseQueries = 0;
}  // namespace

std::uint64_t TKvSpline::InverseQueryCount() { return inverseQueries; }

bool TKvSpline::KnownX(float xValue, T2DResults& results) const {
  ++inverseQueries;
  return Known<false>(xValue, results);
}

bool TKvSpline::KnownY(float yValue, T2DResults& results) const {
  ++inverseQueries;
  return Known<true>(yValue, results);
}

void CopySpline(const TKvSpline& source, TKvSpline& dest) {
  if (&source == &dest) return;
  dest.Clear(true);
  dest.SetCapacity(source.NumberOfPoints());
  for (int i = 1; i <= source.NumberOfPoints(); ++i) dest.AddPoint(source.FGetPoint(i));
}

}  // namespace zephra
