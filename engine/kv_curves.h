#pragma once

// The characteristic curves of one fan type as one set: one curve per speed, voltage
// tapping or control value. The set answers the questions of the operating-point
// computation (largest flow and pressure; nominal, maximum, minimum and neighbouring
// curves) and intersects all its curves with one system parabola.

#include <memory>
#include <vector>

#include "engine/kv_curve.h"
#include "engine/octaves.h"

namespace zephra {

class TKvCurves {
 public:
  TKvCurves() = default;
  TKvCurves(const TKvCurves&) = delete;
  TKvCurves& operator=(const TKvCurves&) = delete;

  int Count() const { return static_cast<int>(FCurves.size()); }
  // Largest MaxAirflow (MaxPressure) of the visible curves, at least 0.
  double maxVol() const;
  double maxdp() const;
  // The flow a target flow vol is computed at: the set's largest flow for a target that
  // reaches it from beyond (its free-blowing end as shown), else vol itself.
  double FlowOnCurves(double vol) const;
  // Largest pressure of the visible curves at their zero-flow ends (their starts), at
  // least 0.
  double dpAtNoFlow() const;
  // The pressure a target at no flow of pressure dp is computed at: the largest zero-flow
  // pressure for a target that reaches it from beyond (that end as shown), else dp itself.
  double PressureOnCurves(double dp) const;
  // The set is a fixed-voltage set (curves grouped by voltage type when sorted).
  bool FSpgTyp() const { return FestSpg; }
  void SetFSpgTyp(bool value) { FestSpg = value; }

  // Index errors raise std::out_of_range.
  TKvCurve* FGetCurve(int index) const;
  // Replaces (and frees) the curve at index.
  void FSetCurve(int index, std::unique_ptr<TKvCurve> curve);

  // Frees every curve; FestSpg false.
  void Clear();
  // Copies the fixed-voltage flag and every curve (curve Assign with all fields).
  void Assign(const TKvCurves& source);
  TKvCurve& AddCurve(std::unique_ptr<TKvCurve> curve);
  TKvCurve& AddCurve();
  // pos 0..Count(); other positions raise std::out_of_range.
  TKvCurve& InsertCurve(int pos, std::unique_ptr<TKvCurve> curve);
  // Takes the curve out of the set without freeing it; nullptr when it is not there.
  std::unique_ptr<TKvCurve> DeleteCurve(const TKvCurve* curve);
  // Nothing for an oldPos outside the set; newPos is clamped into it.
  void MoveCurve(int oldPos, int newPos);
  // Ascending by CurveParameter, equal parameters keeping their order; a fixed-voltage
  // set puts the curves of the last curve's voltage type first. Every direction sorts
  // ascending.
  void SortByParam(int direction);

  // CalcIntersectionData (CalcIntersectionDataN) on every curve, visible or not; the
  // crossings through memo when given.
  void CalcIntersections(double vol, double dp, TCrossingMemo* memo = nullptr);
  void CalcIntersections4N(double vol, double speed);

  // First visible curve of CurveType 2; else the maximum curve when onNilGetMax.
  TKvCurve* GetNominalCurve(bool onNilGetMax) const;
  int GetNominalCurveIndex(bool onNilGetMax) const;
  // Visible curve with the largest parameter above -1 (the first among equals).
  TKvCurve* GetMaxCurve() const;
  int GetMaxCurveIndex() const;
  // Visible curve with the smallest parameter (the first among equals).
  TKvCurve* GetMinCurve() const;
  int GetMinCurveIndex() const;
  // Curve with the nearest larger (smaller) parameter, less than 1e6 away; nullptr
  // when there is none or when the given curve is not visible.
  TKvCurve* GetNextCurve(const TKvCurve* curve) const;
  TKvCurve* GetPrevCurve(const TKvCurve* curve) const;
  TKvCurve* GetCurveByID(int curveID) const;
  int IndexOfID(int curveID) const;
  TKvCurve* GetCurveByType(int curveType) const;
  // One noise point of one curve; indices outside leave the outputs unchanged.
  void GetNoiseData(int curveIndex, int noiseIndex, double& vol, double& dp, double& LWA,
                    bool& visible) const;

  auto begin() const { return FCurves.begin(); }
  auto end() const { return FCurves.end(); }

 private:
  TKvCurve* At(int index) const { return index < 0 ? nullptr : FCurves[index].get(); }
  TKvCurve* NeighbourCurve(const TKvCurve* curve, double sign) const;
  void SortFixedVoltage();

  std::vector<std::unique_ptr<TKvCurve>> FCurves;
  bool FestSpg = false;
};

}  // namespace zephra
