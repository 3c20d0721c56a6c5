#pragma once

#include <functional>
#include <vector>

#include "engine/kv_curve.h"

namespace zephra {

// Which of the points 0 .. lastIndex of a curve a fan-data response or a chart lists: the first
// contiguous stretch of points that pass the area test, widened by the point before
// it (when there is one) and the point after it (when the stretch ends before the
// last index). Once the stretch has begun the last index is listed whether or not it
// passes; a curve without a passing point lists nothing, as does a negative
// lastIndex. Inside is asked for each index at most once, in rising order, and not
// past the point that ends the run.
std::vector<int> CurvePointRun(int lastIndex, const std::function<bool(int)>& inside);

// The chosen coordinate of a curve's spline at step index of points (the engine's
// CurvePoints and PointIndex); the last step takes the curve's end exactly. 0 without a
// curve or steps.
double CurveStepValue(const TKvCurve* curve, TKvSpline TKvCurve::*spline, bool useX, int points,
                      int index);

}  // namespace zephra
