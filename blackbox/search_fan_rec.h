#pragma once

#include <string>

namespace zephra {

// The request values of the library's search and fan-data commands.
struct TSearchFanRec {
  std::string FanType;   // fan type to load (fan data)
  int PointCount = 0;    // curve points of a response curve, stored as count - 1
  double Vol = 0;        // target airflow in the request's unit system
  double dp = 0;         // target pressure in the request's unit system
  double dpdynFact = 0;  // factor of the dynamic pressure added to the target
  double Speed = 0;      // target speed (fan data)
  // The fan-data request gives its point an airflow or a pressure (the key present, 0
  // included): the point is computed, the shut-off point as any other.
  bool PointGiven = false;
  int FanCount = 1;  // fans in parallel; -1 in a search is an open count
  bool GetSingle = false;
  double VolFact = 1;
  double PresFact = 1;
  bool WithMLose = false;

  // Everything but PointCount and Speed back to the start values.
  void Clear() {
    FanType.clear();
    Vol = dp = dpdynFact = 0;
    PointGiven = false;
    FanCount = 1;
    GetSingle = false;
    VolFact = PresFact = 1;
    WithMLose = false;
  }
};

}  // namespace zephra
