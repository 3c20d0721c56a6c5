#pragma once

// Measured noise points of a characteristic curve.

#include "engine/owning_list.h"

namespace zephra {

struct TNoiseData {
  bool fVisible = false;  // the point is shown
  double AnlParaM = 0.0;  // system-parabola coefficient of the measurement
  double vol = 0.0;       // flow
  double dp = 0.0;        // pressure
  double n = 0.0;         // speed
  double Noise = 0.0;     // sound power level

  void Assign(const TNoiseData& source) { *this = source; }
};

class TNoiseList : public OwningList<TNoiseData> {
 public:
  // Creates, appends and returns an empty point.
  TNoiseData& AddItem();
  // Replaces the points by copies of the source points, in order.
  void Assign(const TNoiseList& source);
};

}  // namespace zephra
