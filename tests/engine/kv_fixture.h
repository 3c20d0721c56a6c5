#pragma once

// Small curve fixtures shared by the curve-model tests.

#include <vector>

#include "engine/kv_spline.h"

namespace zephra::test {

inline TKvSpline MakeSpline(const std::vector<TVertex>& points) {
  TKvSpline spline;
  for (TVertex p : points) spline.AddPoint(p);
  return spline;
}

inline void FillSpline(TKvSpline& spline, const std::vector<TVertex>& points) {
  spline.Clear(true);
  for (TVertex p : points) spline.AddPoint(p);
}

}  // namespace zephra::test
