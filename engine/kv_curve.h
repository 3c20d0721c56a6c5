#pragma once

// One measured characteristic curve of a fan at one parameter value (a speed, a voltage
// or a control setting): a bundle of splines over the volume flow, the measured noise
// points and the curve's operating point at its last intersection with a system parabola.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kv_spline.h"
#include "engine/noise_list.h"
#include "engine/operating_point.h"

namespace zephra {

// The units a curve's flows and pressures are held in, as the factors that turn them
// into m³/h and Pa. The efficiency of a crossing is a rule for m³/h and Pa: it converts
// with these whatever units the curve is held in.
struct TCurveUnits {
  double FlowToM3h = 1.0;
  double PressureToPa = 1.0;
};

// Crossings of pressure curves with system parabolas (TKvCurve::GetInterSection) kept
// by the curve's points, its knuckles and interpolation mode and the parabola, so that a
// curve built again with the same points (the speed curves of another motor's field)
// does not search its crossing again. A crossing depends on nothing else: the kept one
// is the one a search gives, bit for bit. Holds at most kCapacity crossings and starts
// afresh when full.
class TCrossingMemo {
 public:
  static constexpr std::size_t kCapacity = 4096;
  std::optional<T2DResult> GetInterSection(const TKvSpline& spline, double AnlParaM);
  void Clear() { entries_.clear(); }

 private:
  struct TEntry {
    std::vector<TVertex> Points;
    std::vector<char> Knuckles;
    bool Interpolated = true;
    double AnlParaM = 0;
    std::optional<T2DResult> Crossing;
  };
  static bool Matches(const TEntry& entry, const TKvSpline& spline, double AnlParaM);
  std::unordered_multimap<std::size_t, TEntry> entries_;
};

// Whether a target reaches an end of a fan's curves (their largest flow, or their pressure
// at no flow): it lies at or below the end, or it shows as the end's figure or
// below it, both written with kShownDigits significant digits (whole numbers from 1000 on)
// as the program and the selection library write a curve's figures. One rule for both ends
// and every unit system: the curves hold their points in single precision and in the units
// the user chose, so the free-blowing end the catalogue gives as 3539.18 m³/h is held as
// 3539.17993 and shows as 3539 m³/h, 983.1 l/s (983.1055) and 2083 cfm (2083.0906); any
// target that shows so reaches it, 3539.18, 983.11 and 2083.1 among them.
inline constexpr int kShownDigits = 4;
bool ReachesCurveEnd(double target, double end);

class TKvCurve {
 public:
  static constexpr int kSplineCount = 16;
  // Parabola coefficients at or above it meet a curve at its zero-flow end.
  static constexpr double kSteepestParabola = 1e7;

  TKvCurve();
  TKvCurve(const TKvCurve&) = delete;
  TKvCurve& operator=(const TKvCurve&) = delete;

  // Clears the curve, then copies the source's data (parameter, density, intersection,
  // noise points, spline points, units) and, unless onlyData, its descriptive fields. A null
  // source leaves the curve cleared.
  void Assign(const TKvCurve* source, bool onlyData);
  // Clears every spline with the interpolation mode and the intersection data (its
  // targets too when interpolated); with newCount > 0 every spline gets that many
  // (0, 0) placeholder points.
  void Clear(bool interpolated, int newCount);

  void AddNoisePoint(bool fVisible, double AnlParaM, double vol, double dp, double n, double Noise);
  // Noise point index (0-based); an index outside the list leaves the outputs unchanged.
  void GetNoisePoint(int index, bool& show, double& ParaM, double& Airflow, double& Pressure,
                     double& rpm, double& LWA) const;

  // Fills IntersectionData from the curve at spline parameter param.
  void SetIntersectionData(float param);
  // The point where the system parabola through (vol, dp) meets the pressure curve;
  // HasIntersection false when there is none.
  void CalcIntersectionData(double vol, double dp, TCrossingMemo* memo = nullptr);
  // The curve's point at flow vol, taken from the speed curve.
  void CalcIntersectionDataN(double vol, double speed);
  // Speed at which the curve, scaled by the fan laws along the parabola through
  // (vol, dp), delivers vol; 0 without an intersection.
  double GetOPSpeed(double vol, double dp);
  // Sound power level at a point: LwVol at the flow when met once, else LwDP at the
  // pressure; 0 when neither has a hit.
  double GetNoiseInterSection(double vol, double dp) const;
  // Swaps two points (1-based) in every spline except pres_Tot, veloIN and veloOUT.
  void MovePoint(int curPos, int newPos);

  // Crossing of a falling curve with the parabola y = k x², searched within the curve's
  // flow range; empty when there is no crossing. k >= 1e7 gives the start of the curve,
  // at the flow where the parabola reaches the start's pressure; k <= 0 its end. The form
  // with a point takes k = dp / vol²: a point at zero flow with a pressure lies on the
  // vertical parabola (the start at its own flow), one without a pressure on k = 0.
  static std::optional<T2DResult> GetInterSection(const TKvSpline& spline, double vol, double dp);
  static std::optional<T2DResult> GetInterSection(const TKvSpline& spline, double AnlParaM);
  // The same crossing found by bisection on y between min.Y and max.Y.
  static std::optional<T2DResult> GetYIntersection(const TKvSpline& spline, double AnlParaM,
                                                   TVertex min, TVertex max);
  // The spline's point at flow vol (its end point at or beyond its largest flow); speed
  // is not used. Empty when the flow is not met.
  static std::optional<T2DResult> GetInterSection4N(const TKvSpline& spline, double vol,
                                                    double speed);
  // Whether all hits share one y value: each lies within 2e-6 of their mean.
  static bool CheckYValues(const T2DResults& results);

  // Largest x (y) over the points, at least 0.
  double MaxAirflow() const;
  // Whether the pressure curve reaches the flow vol: at or below its largest flow in the
  // single precision of its points (a flow given as the curve's end in double precision,
  // 3539.18 for the float end 3539.17993, lies on it). A target beyond the curves' end as
  // it shows is met at the end itself (TKvCurves::FlowOnCurves, ReachesCurveEnd).
  bool ReachesFlow(double vol) const;
  double MaxPressure() const;
  double MaxStatEta() const;
  double MaxTotEta() const;

  // The sixteen splines in declared order.
  std::array<TKvSpline*, kSplineCount> Splines();
  std::array<const TKvSpline*, kSplineCount> Splines() const;

  int CurveID = 0;
  TKvSpline pres;      // static pressure over flow
  TKvSpline pres_Tot;  // total pressure over flow
  TKvSpline pow;       // input power over flow
  TKvSpline Shaftpow;  // shaft power over flow
  TKvSpline I;         // current over flow
  TKvSpline I1;
  TKvSpline I2;
  TKvSpline I3;
  TKvSpline N;  // speed over flow
  TKvSpline U;  // voltage over flow
  TKvSpline eta_stat;
  TKvSpline eta_tot;
  TKvSpline LwVol;  // sound power level over flow
  TKvSpline LwDP;   // sound power level over static pressure
  TKvSpline veloIN;
  TKvSpline veloOUT;
  double CurveParameter = 0.0;  // speed, voltage or control value; sets sort by it
  int RawParameter = 0;
  std::string ParameterUnit;
  TNoiseList NoiseData;
  TOperatingPoint IntersectionData;  // the point at the last intersection, without a curve
  int ConnectionType = 0;
  bool HasIntersection = false;
  // 2 nominal curve of a set, 3 interpolated operating-point curve, 10 motor-limited
  // curve, 0 built by the fan laws.
  int CurveType = 0;
  int CurveColor = 0;
  std::string CurveLegend;
  double LegendXPos = 0.0;
  double LegendYPos = 0.0;
  std::string CurveInfo;
  bool ShowNoise = false;
  bool Visible = true;  // takes part in maxima and in the curve searches of a set
  bool FixedVoltage = false;
  std::string CurveUTyp;  // voltage type of a fixed-voltage curve
  double CurveDensity = 0.0;
  // Units of the flows and pressures of the splines and the crossing; copied by Assign
  // with the data, kept by Clear.
  TCurveUnits Units;

 private:
  void NoIntersection();
  void FillFromParameter(float t, double vol);
};

}  // namespace zephra
