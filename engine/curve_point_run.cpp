/*
 * Selects the stretch of curve points to list and evaluates single steps along a spline.
 */
#include "engine/curve_point_run.h"

namespace zephra {

std::vector<int> CurvePointRun(int lastIndex, const std::function<bool(int)>& inside) {
  std::vector<int> listed;
  for (int i = 0; i <= lastIndex; ++i) {
    const bool in = inside(i);
    if (!in && listed.empty()) continue;
    // With lastIndex 6 and points 2 and 3 inside, the result is 1, 2, 3, 4.
    if (listed.empty() && i > 0) listed.push_back(i - 1);
    listed.push_back(i);
    if (!in && i < lastIndex) break;
  }
  return listed;
}

double CurveStepValue(const TKvCurve* curve, TKvSpline TKvCurve::*spline, bool useX, int points,
                      int index) {
  if (!curve || points <= 0) return 0;
  // Multiplying could miss the end: 49 * (1.0 / 49) is slightly below 1.
  const double t = index == points ? 1.0 : index * (1.0 / points);
  const TVertex p = (curve->*spline).Value(t);
  return useX ? p.X : p.Y;
}

}  // namespace zephra
