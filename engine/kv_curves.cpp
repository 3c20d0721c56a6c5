/*
 * Keeps a set of characteristic curves, owning each through a unique pointer, and answers
 * questions across them: limits of flow and pressure, the nominal, largest, smallest or
 * neighbouring curve, and the sort order. Lookups hand out plain pointers or references, which
 * stay valid while the curve remains in the set, even when others are added or moved. An
 * intersection call runs through the curves, and each stores its own result.
 */
#include "engine/kv_curves.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zephra {

namespace {

// Start value of the search for the largest parameter: a curve at 0 still beats it, one at -1 or
// below is not found.
constexpr double kNoMaximumParameter = -1.0;
constexpr double kNeighbourLimit = 1e6;

void CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
}

// Moves the element at from to position to; the elements between shift by one.
template <class T>
void MoveTo(std::vector<T>& items, int from, int to) {
  // With a, b, c, d, moving 3 to 1 gives a, d, b, c, and moving 1 to 3 gives a, c, d, b. Equal
  // positions change nothing.
  if (from > to) {
    std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
  } else if (from < to) {
    std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
  }
}

// For each position from the first, every later item with a smaller key is moved to
// that position: ascending, and items with equal keys keep their order.
template <class T, class Key>
void SortAscending(std::vector<T>& items, Key key) {
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      // Here items[i] is the smallest of positions i to j - 1, so the moved item passes larger
      // keys only, which is what keeps equal keys in order. Keys 3, 1, 2 become 1, 3, 2 and then
      // 1, 2, 3.
      if (key(items[j]) < key(items[i])) MoveTo(items, j, i);
    }
  }
}

double ParameterOf(const std::unique_ptr<TKvCurve>& curve) { return curve->CurveParameter; }

}  // namespace

// Hidden curves do not count; without a visible one the result is 0.
double TKvCurves::maxVol() const {
  double largest = 0.0;
  for (const auto& curve : FCurves) {
    if (curve->Visible) largest = std::max(largest, curve->MaxAirflow());
  }
  return largest;
}

double TKvCurves::maxdp() const {
  double largest = 0.0;
  for (const auto& curve : FCurves) {
    if (curve->Visible) largest = std::max(largest, curve->MaxPressure());
  }
  return largest;
}

double TKvCurves::FlowOnCurves(double vol) const {
  const double end = maxVol();
  // A target slightly past the end that rounds to the same shown figure is pulled back onto it:
  // with an end of 983.1055, 983.11 becomes 983.1055, while 984 stays 984.
  return vol > end && ReachesCurveEnd(vol, end) ? end : vol;
}

double TKvCurves::dpAtNoFlow() const {
  double largest = 0.0;
  for (const auto& curve : FCurves) {
    // Parameter 0 is the curve's zero-flow end; a spline without points is passed over before it
    // is evaluated there.
    if (curve->Visible && curve->pres.NumberOfPoints() > 0)
      largest = std::max(largest, static_cast<double>(curve->pres.Value(0.0).Y));
  }
  return largest;
}

double TKvCurves::PressureOnCurves(double dp) const {
  // The limit is the pressure at the curves' start, not maxdp, which may come from a higher point
  // in mid-curve.
  const double end = dpAtNoFlow();
  return dp > end && ReachesCurveEnd(dp, end) ? end : dp;
}

TKvCurve* TKvCurves::FGetCurve(int index) const {
  CheckIndex(index, Count());
  return FCurves[index].get();
}

void TKvCurves::FSetCurve(int index, std::unique_ptr<TKvCurve> curve) {
  CheckIndex(index, Count());
  // The curve held here before is destroyed, so pointers to it end with this call.
  FCurves[index] = std::move(curve);
}

void TKvCurves::Clear() {
  FestSpg = false;
  FCurves.clear();
}

void TKvCurves::Assign(const TKvCurves& source) {
  // Without this check Clear would destroy the curves that are about to be copied.
  if (&source == this) return;
  Clear();
  FestSpg = source.FestSpg;
  // Curves cannot be copy-constructed, so each one starts empty and takes over the source's data
  // and descriptive fields.
  for (const auto& curve : source.FCurves) AddCurve().Assign(curve.get(), false);
}

TKvCurve& TKvCurves::AddCurve(std::unique_ptr<TKvCurve> curve) {
  FCurves.push_back(std::move(curve));
  return *FCurves.back();
}

TKvCurve& TKvCurves::AddCurve() { return AddCurve(std::make_unique<TKvCurve>()); }

TKvCurve& TKvCurves::InsertCurve(int pos, std::unique_ptr<TKvCurve> curve) {
  // One position more than the set has is allowed, so pos == Count() appends.
  CheckIndex(pos, Count() + 1);
  return **FCurves.insert(FCurves.begin() + pos, std::move(curve));
}

std::unique_ptr<TKvCurve> TKvCurves::DeleteCurve(const TKvCurve* curve) {
  for (auto it = FCurves.begin(); it != FCurves.end(); ++it) {
    if (it->get() != curve) continue;
    // Ownership is taken out before the erase, which would otherwise destroy the curve. The caller
    // receives it, or null when the curve is not in the set.
    std::unique_ptr<TKvCurve> owned = std::move(*it);
    FCurves.erase(it);
    return owned;
  }
  return nullptr;
}

void TKvCurves::MoveCurve(int oldPos, int newPos) {
  if (oldPos < 0 || oldPos >= Count()) return;
  // The check above also ensures at least one curve, so the upper bound of the clamp is never
  // below 0. A target position outside the set means its nearest end.
  MoveTo(FCurves, oldPos, std::clamp(newPos, 0, Count() - 1));
}

void TKvCurves::SortByParam(int /*direction*/) {
  if (FestSpg) {
    for (int i = Count() - 1; i >= 0; --i) {
      // One curve without a voltage type is enough to switch the flag off, and it stays off after
      // the sort.
      if (FCurves[i]->CurveUTyp.empty()) {
        FestSpg = false;
        break;
      }
    }
  }
  if (FestSpg) {
    SortFixedVoltage();
  } else {
    SortAscending(FCurves, ParameterOf);
  }
}

// The curves of the last curve's voltage type first, then the others, each group
// ascending by parameter. The groups are collected from the last curve to the first,
// so curves of equal parameter end up in reverse set order.
void TKvCurves::SortFixedVoltage() {
  if (FCurves.empty()) return;
  const std::string key = FCurves.back()->CurveUTyp;
  std::vector<std::unique_ptr<TKvCurve>> first, second;
  for (int i = Count() - 1; i >= 0; --i) {
    auto& group = FCurves[i]->CurveUTyp == key ? first : second;
    group.push_back(std::move(FCurves[i]));
  }
  SortAscending(first, ParameterOf);
  SortAscending(second, ParameterOf);
  // FCurves holds only null pointers by now, so both groups must go back. Curves a1, b2, a3, b1
  // (type, then parameter) end as b1, b2, a1, a3, as the last one is of type b.
  FCurves = std::move(first);
  for (auto& curve : second) FCurves.push_back(std::move(curve));
}

void TKvCurves::CalcIntersections(double vol, double dp, TCrossingMemo* memo) {
  // Hidden curves are calculated too, and a memo, if given, is shared by all curves of the set.
  for (const auto& curve : FCurves) curve->CalcIntersectionData(vol, dp, memo);
}

void TKvCurves::CalcIntersections4N(double vol, double speed) {
  for (const auto& curve : FCurves) curve->CalcIntersectionDataN(vol, speed);
}

TKvCurve* TKvCurves::GetNominalCurve(bool onNilGetMax) const {
  return At(GetNominalCurveIndex(onNilGetMax));
}

int TKvCurves::GetNominalCurveIndex(bool onNilGetMax) const {
  for (int i = 0; i < Count(); ++i) {
    if (FCurves[i]->Visible && FCurves[i]->CurveType == 2) return i;
  }
  // The fallback applies only when no visible curve is of type 2, the nominal type.
  return onNilGetMax ? GetMaxCurveIndex() : -1;
}

TKvCurve* TKvCurves::GetMaxCurve() const { return At(GetMaxCurveIndex()); }

int TKvCurves::GetMaxCurveIndex() const {
  int found = -1;
  double largest = kNoMaximumParameter;
  for (int i = 0; i < Count(); ++i) {
    const TKvCurve& curve = *FCurves[i];
    // Strictly larger, so the first of several curves with the same largest parameter wins.
    if (curve.Visible && curve.CurveParameter > largest) {
      largest = curve.CurveParameter;
      found = i;
    }
  }
  return found;
}

TKvCurve* TKvCurves::GetMinCurve() const { return At(GetMinCurveIndex()); }

int TKvCurves::GetMinCurveIndex() const {
  int found = -1;
  for (int i = 0; i < Count(); ++i) {
    const TKvCurve& curve = *FCurves[i];
    if (!curve.Visible) continue;
    // The test for found < 0 must come first: it accepts the first visible curve and keeps index
    // -1 from being read.
    if (found < 0 || curve.CurveParameter < FCurves[found]->CurveParameter) found = i;
  }
  return found;
}

// The curve whose parameter lies nearest on the side given by sign (+1 larger, -1
// smaller), less than kNeighbourLimit away.
TKvCurve* TKvCurves::NeighbourCurve(const TKvCurve* curve, double sign) const {
  if (curve == nullptr || !curve->Visible) return nullptr;
  TKvCurve* found = nullptr;
  double nearest = kNeighbourLimit;
  for (const auto& candidate : FCurves) {
    // The sign makes distances on the wanted side positive. From 1000, with 800, 1200 and 1500 in
    // the set, +1 gives -200, 200 and 500 and picks 1200; -1 picks 800. The curve itself and
    // others of equal parameter have distance 0 and drop out.
    const double distance = sign * (candidate->CurveParameter - curve->CurveParameter);
    if (distance > 0.0 && distance < nearest) {
      nearest = distance;
      found = candidate.get();
    }
  }
  return found;
}

TKvCurve* TKvCurves::GetNextCurve(const TKvCurve* curve) const {
  return NeighbourCurve(curve, 1.0);
}

TKvCurve* TKvCurves::GetPrevCurve(const TKvCurve* curve) const {
  return NeighbourCurve(curve, -1.0);
}

TKvCurve* TKvCurves::GetCurveByID(int curveID) const { return At(IndexOfID(curveID)); }

int TKvCurves::IndexOfID(int curveID) const {
  for (int i = 0; i < Count(); ++i) {
    if (FCurves[i]->CurveID == curveID) return i;
  }
  return -1;
}

TKvCurve* TKvCurves::GetCurveByType(int curveType) const {
  for (const auto& curve : FCurves) {
    // Takes the first match whether visible or not, unlike the search for the nominal curve.
    if (curve->CurveType == curveType) return curve.get();
  }
  return nullptr;
}

void TKvCurves::GetNoiseData(int curveIndex, int noiseIndex, double& vol, double& dp, double& LWA,
                             bool& visible) const {
  // An index outside either list leaves the outputs untouched, so callers need to set them
  // beforehand.
  if (curveIndex < 0 || curveIndex >= Count()) return;
  const TNoiseList& noise = FCurves[curveIndex]->NoiseData;
  if (noiseIndex < 0 || noiseIndex >= noise.Count()) return;
  const TNoiseData& point = *noise.GetItem(noiseIndex);
  vol = point.vol;
  dp = point.dp;
  LWA = point.Noise;
  visible = point.fVisible;
}

}  // namespace zephra
