#pragma once

// The curve primitive of the curve model: a plane curve through measured points, held
// in single precision and evaluated by a parameter t from 0 (first point) to 1 (last
// point). It is a uniform cubic B-spline whose control vertices are solved so that the
// curve passes through every point.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zephra {

// Errors of the curve model (index errors, too many hits or points).
class CurveModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TVertex {
  float X = 0.0f;
  float Y = 0.0f;
  friend bool operator==(const TVertex&, const TVertex&) = default;
};

struct T2DResult {
  float Parameter = 0.0f;  // curve parameter of a hit
  TVertex Point;           // the curve point there
};

// Room for N values of a plain type that are written one by one; an entry is only read
// after it was written. Unlike an array of T it is not cleared when made.
template <typename T, std::size_t N>
class TUnsetArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  T& operator[](std::size_t index) { return data()[index]; }
  const T& operator[](std::size_t index) const { return data()[index]; }
  T* data() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* data() const { return std::launder(reinterpret_cast<const T*>(storage_)); }
  static constexpr std::size_t size() { return N; }

 private:
  alignas(T) unsigned char storage_[N * sizeof(T)];
};

// Hits of an inverse query. Hit k (1-based, k = 1..NumberOfHits) sits at index k - 1
// of both arrays; the entries behind the hits are unset (a query starts without
// clearing the room for 610 hits, and most find one or two).
struct T2DResults {
  static constexpr int kMaxHits = 610;

  int NumberOfHits = 0;
  TUnsetArray<float, kMaxHits> Parameter;
  TUnsetArray<TVertex, kMaxHits> Point;

  // Appends a hit; raises "Max. number of results exceeded in TBSpline.<query>" when
  // kMaxHits hits are stored already (they stay).
  void Append(float parameter, TVertex point, std::string_view query);
  T2DResult Hit(int index) const { return {Parameter[index], Point[index]}; }
};

class TKvSpline {
 public:
  static constexpr int kMaxPoints = 8191;
  static constexpr int kMaxFragments = 600;
  static constexpr int kScanSteps = 150;
  // Scan intervals per block of the scan bound; kScanSteps is a multiple of it.
  static constexpr int kScanBlock = 10;
  static constexpr int kScanBlocks = kScanSteps / kScanBlock;

  TKvSpline() = default;

  // Removes everything and restarts as an empty spline (capacity 0, colour 0, 100
  // fragments) with the given interpolation mode.
  void Clear(bool interpolated);

  // Points are numbered 1..NumberOfPoints().
  void AddPoint(TVertex vertex);
  void InsertPoint(int index, TVertex vertex);
  void DeletePoint(int index);
  TVertex FGetPoint(int index) const;
  void FSetPoint(int index, TVertex value);
  // Control vertices are numbered 0..NumberOfVertices() + 1 (the end vertices).
  TVertex FGetVertex(int index) const;
  void FSetVertex(int index, TVertex value);
  bool FGetKnuckle(int index) const;
  void FSetKnuckle(int index, bool value);

  // Computes control vertices and bounding box; evaluations do it on demand.
  void Rebuild();
  TVertex Value(double parameter) const;
  // Derivative weights over the position d = vertex index - position.
  TVertex FirstDerive(double parameter) const;
  TVertex SecondDerive(double parameter) const;
  // Parameters at which x (y) takes the value; true when there is at least one hit.
  bool KnownX(float xValue, T2DResults& results) const;
  bool KnownY(float yValue, T2DResults& results) const;
  // Widens min and max over all points; does not initialise them.
  void Extents(TVertex& min, TVertex& max) const;

  bool Build() const { return built_; }
  void SetBuild(bool value);
  int NumberOfPoints() const { return numPoints_; }
  int Capacity() const { return static_cast<int>(points_.size()); }
  void SetCapacity(int value);
  int Fragments() const { return fragments_; }
  void SetFragments(int value);
  bool Interpolated() const { return interpolated_; }
  void SetInterpolated(bool value);
  int NumberOfVertices() const;
  TVertex Min() const { return min_; }
  TVertex Max() const { return max_; }
  bool ShowVertices() const { return showVertices_; }
  void SetShowVertices(bool value) { showVertices_ = value; }
  int Color() const { return color_; }
  void SetColor(int value) { color_ = value; }

  // The inverse queries reuse the 150 scan samples of a built spline. Switching the
  // cache off gives bit-identical results, only slower.
  bool ScanCache() const { return scanCache_; }
  void SetScanCache(bool value);
  // With the cache, the inverse queries skip every block of kScanBlock scan intervals
  // whose curve cannot reach the value, and evaluate the samples of a block only when a
  // query first scans it. A block's curve stays within the range of the Bezier control
  // points of its cubic pieces, widened by what rounding can add; an interval only hits
  // when the value lies between its two samples, so the hits are the same, bit for bit,
  // as those of the scan over every interval (the mode switched off).
  bool ScanBlocks() const { return scanBlocks_; }
  void SetScanBlocks(bool value) { scanBlocks_ = value; }

  // A number for the spline's present shape, for results kept outside it: two splines
  // (or one spline at two times) with the same number evaluate alike, bit for bit. A
  // copy keeps its source's number; any change of points, knuckles, interpolation mode
  // or control vertices gives a new one. Never 0.
  std::uint64_t Revision() const;

  // Number of inverse queries (KnownX, KnownY) run by all splines on the calling thread
  // since it started; benchmarks read it to tell where the time of a search goes.
  static std::uint64_t InverseQueryCount();

 private:
  void Invalidate();
  void EnsureBuilt() const;
  void BuildVertices() const;
  void SolveVertices() const;
  void SetEndVertices() const;
  int CountVertices() const;
  void CheckPointIndex(int index, const char* accessor) const;
  void CheckVertexIndex(int index, const char* accessor) const;
  void GrowIfFull();
  TVertex DeriveSum(double parameter, double (*weight)(double)) const;
  void PrepareScan() const;
  void FillScanBlock(int block) const;
  TVertex ScanSample(int step) const;
  template <bool kAlongY>
  bool Known(float value, T2DResults& results) const;
  template <bool kAlongY>
  void ScanIntervals(float value, int first, int last, T2DResults& results) const;
  template <bool kAlongY>
  T2DResult Refine(float value, double lo, double hi, TVertex r, TVertex s) const;

  int color_ = 0;
  int numPoints_ = 0;
  std::vector<TVertex> points_;  // one slot per capacity unit; slot i holds point i + 1
  std::vector<char> knuckles_;   // one flag per slot; empty until a knuckle is set
  bool interpolated_ = true;
  int fragments_ = 100;
  bool showVertices_ = false;
  bool scanCache_ = true;
  bool scanBlocks_ = true;

  // Derived state, rebuilt on demand by the const evaluations.
  mutable bool built_ = false;
  mutable int numVertices_ = 0;
  mutable std::vector<TVertex> vertices_;  // V0..V(n+1)
  mutable TVertex min_{0.0f, 0.0f};
  mutable TVertex max_{1.0f, 1.0f};
  mutable std::uint64_t revision_ = 0;    // 0 until asked after a change
  mutable bool samplesValid_ = false;     // the bounds are set and blockFilled_ is current
  mutable std::vector<TVertex> samples_;  // scan samples 0..150; 0 is point 1
  // Range of the samples kScanBlock b .. kScanBlock (b + 1) of every block b, per
  // coordinate. Until the block's samples are evaluated it is what they can reach (a
  // block near vertices that are not finite numbers has none); afterwards it is their
  // own range, samples that are not numbers left out (an interval with one never hits).
  struct TScanBound {
    TVertex Min, Max;
  };
  mutable std::array<TScanBound, kScanBlocks> bounds_{};
  mutable std::bitset<kScanBlocks> blockFilled_;
};

// Clears dest (interpolated afterwards) and appends every point of source in order;
// knuckle flags are not copied.
void CopySpline(const TKvSpline& source, TKvSpline& dest);

}  // namespace zephra
