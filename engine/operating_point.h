#pragma once

// One operating point: what was asked for (flow and pressure, a load factor or a
// speed) and everything computed for it, with the point's own characteristic curve.

#include <memory>
#include <string>

#include "engine/octaves.h"
#include "engine/owning_list.h"

namespace zephra {

class TKvCurve;

// How a point is given: by a load factor in % of the main point, or by flow and pressure.
enum class TPointSet { psLFP = 0, psPoint = 1 };

class TOperatingPoint {
 public:
  // Every number 0, texts empty, psLFP; with a curve the point owns a new curve of
  // CurveType 3 (an interpolated operating-point curve).
  explicit TOperatingPoint(bool withCurve = false);
  ~TOperatingPoint();
  TOperatingPoint(const TOperatingPoint&) = delete;
  TOperatingPoint& operator=(const TOperatingPoint&) = delete;

  // Copies targets (not sSpeed), caption state, computed values and spectra; the curve
  // only when both points own one.
  void Assign(const TOperatingPoint& source);
  // Zeros the computed values, clears the own curve and the spectra; with set points
  // also the targets, the caption text and PointSet (the custom-caption flag stays).
  void ClearData(bool withSetPoints);

  // The custom caption, else for a psLFP point LFP (or the target sLFP while LFP is 0)
  // followed by " %", else empty.
  std::string Caption() const;
  // A non-empty text becomes the custom caption; an empty one returns to the automatic.
  void SetCaption(const std::string& text);
  bool CustomCaption() const { return CustomCap; }
  double MyLFP() const { return sLFP; }
  void SetMyLFP(double value);
  // The sound power level at the point: LwLevel as computed, Lw rounded (RoundLw).
  void SetLw(double level);
  // A sound power level as a point carries it: to one decimal.
  static double RoundLw(double level);

  TPointSet PointSet = TPointSet::psLFP;
  double sVol = 0.0;    // target flow
  double sdp = 0.0;     // target pressure
  double sSpeed = 0.0;  // target speed; 0 = none
  // Computed values.
  double Vol = 0.0;
  double dp = 0.0;
  double dp_dyn = 0.0;
  double dp_Install = 0.0;
  double dp_Inlet = 0.0;
  double dp_add = 0.0;
  double dp_tot = 0.0;
  double AnlParabel = 0.0;  // system-parabola coefficient dp / Vol²
  double Param = 0.0;       // curve parameter at the point
  double P = 0.0;           // input power
  double PShaft = 0.0;
  double PShaftVent = 0.0;
  double I = 0.0;
  double N = 0.0;
  double eta_stat = 0.0;  // efficiencies in %
  double eta_tot = 0.0;
  double eta_Mot = 0.0;
  double eta_BD = 0.0;
  double eta_FU = 0.0;
  double Lw = 0.0;
  // Lw before its rounding: a fan group's share of one fan is taken from it, so that one
  // fan of a group has the level it has alone.
  double LwLevel = 0.0;
  double LoadFactor = 0.0;  // in % of the largest curve (or speed)
  double LFP = 0.0;         // in % of the main operating point's flow
  double SFP = 0.0;
  double FEI = 0.0;
  double etaNCC = 0.0;
  double Velocity = 0.0;
  double Velocity_out = 0.0;
  TOctaves OctavesIN;
  TOctaves OctavesOUT;
  TOctaves OctavesCAS;
  std::unique_ptr<TKvCurve> MyCurve;  // the point's own curve, when created with one
  double FMT = 0.0;
  double Control = 0.0;  // control value at the point (EC control value or frequency)

 private:
  std::string fCaption;
  bool CustomCap = false;
  double sLFP = 0.0;  // target load factor in %
};

// A flow vol (at the pressure dp) as a share of a flow refVol (at refDp) in percent, both
// points on one system parabola. At no flow, where that parabola is vertical and both flows
// are 0, the root of the pressures' share (along a parabola the flow goes with the root of
// the pressure): the share of the points just above it. 0 where there is none.
double FlowShare(double vol, double dp, double refVol, double refDp);

// Partial-load points; AddItem creates points with their own curve.
class TOperatingPoints : public OwningList<TOperatingPoint> {
 public:
  TOperatingPoint& AddItem();
  // Clears the list and appends a copy of every source point in order.
  void Assign(const TOperatingPoints& source);
};

}  // namespace zephra
