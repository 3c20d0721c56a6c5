#pragma once

// The comparison tab without its widgets: the open fan views side by side (one
// checkable row per view with a loaded fan), their pressure curves and octave spectra
// as plain series in the data-set colours, the technical-data rows and the common
// operating point that the mouse or the point entry sets on every view.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "viewer/core/compared_view.h"

namespace zephra {

class TViewTabs;

// A figure of the technical data in its shortest text, followed by the unit when one is
// given; empty for a value the point does not have (0), never "0".
std::string CompareFigure(double value, const std::string& unit = {});

// A row of the fan list.
struct TCompareRow {
  std::string Caption;
  IFanView* View = nullptr;  // not owned
  bool Checked = false;
  int Group = -1;  // data-set index while checked and shown
};

// A technical-data row.
struct TCompData {
  IFanView* Viewer = nullptr;
  int DataSet = 0;
  bool HaveOP = false;
  TCompareOP OPData;    // zero without a fixed point
  std::string NoPoint;  // without a fixed point the view's hint, translated; else empty
  std::string FanName, Variante, Spg_Variante, ArtNo, MainLWA, PIKennung;
  std::string Drawing;
  std::vector<std::string> Texts;  // the list's columns
};

// A line of the curve charts.
struct TCompareLine {
  int DataSet = 0;
  std::string Title;
  bool OperatingCurve = false;  // dash-dot-dot; not on the catalogue chart
  std::vector<TdblPoint> Points;
};

// The bars of one fan in an octave chart: X 0 total, 1..8 63 Hz .. 8 kHz.
struct TOctaveBars {
  int DataSet = 0;
  std::array<double, 9> Values{};
  int BarWidth = 0;  // 20 with fewer than three fans, else the chart's own
};

enum TOctaveSide { osInlet = 0, osOutlet = 1, osCasing = 2 };

// What the pressure chart marks of a fan with a fixed point: the point, and the system
// curve through it (none for a point without flow or without pressure).
struct TComparePointMark {
  int DataSet = 0;
  TdblPoint At;
  std::vector<TdblPoint> Curve;
};

// The point entry on a right click: unit labels, the unit system and the two texts.
struct TPointEntry {
  std::string AirflowUnit, PressureUnit;
  int UnitSystem = 0;
  std::string Vol, dp;
};

class TComparison {
 public:
  explicit TComparison(TViewTabs& tabs);

  // Translation (none: unchanged).
  std::function<std::string(const std::string&)> Translate;
  // The point-entry dialog; true when confirmed. None: a right click does nothing.
  std::function<bool(TPointEntry&)> AskPoint;

  bool ShowOPCurve = false;                       // CheckB_OPCurve
  std::array<bool, 3> Octaves{true, true, true};  // ACB_Inlet, ACB_Outlet, ACB_Casing
  std::string Remark;                             // Compare_Comment

  std::vector<TCompareRow> Rows;
  std::vector<TCompData> Data;
  std::vector<TCompareLine> Lines;
  std::array<std::vector<TOctaveBars>, 3> Bars;
  std::string BottomTitle;

  bool CompareArretiert = false;
  bool AllowCompareOP = true;
  double cVol = 0, cdp = 0;

  void FillCompareSheet();
  void ReloadCompareSheet();
  // Applies cVol and cdp (rounded for the unit system) to every view with data.
  void OP_OverAll();
  // The values under the mouse (flow, pressure) of the curve chart.
  void MouseMove(double vol, double dp);
  void LeftClick(double vol, double dp);
  void RightClick(double vol, double dp);

  // The system curve through a row's point: 16 points of p x (x / V)^2, none without
  // a positive point.
  static std::vector<TdblPoint> SystemCurve(const TCompareOP& op);
  // One mark for each technical-data row with a fixed point, at 0 Pa or no flow as well.
  std::vector<TComparePointMark> PointMarks() const;
  TColor SystemCurveColor() const;
  static TColor Color(int dataSet) { return GetCompareColor(dataSet); }
  // An octave chart is drawn when it is switched on and a fan has levels for it (a fan
  // without a fixed point has none): never an empty chart.
  bool OctaveChartShown(TOctaveSide side) const { return Octaves[side] && !Bars[side].empty(); }
  // The axis titles of the bottom axis and the turned left titles.
  std::string PressureTitle() const;
  std::string OctaveTitle(TOctaveSide side) const;
  static std::vector<std::string> OctaveLabels(
      const std::function<std::string(const std::string&)>& tr);

  // The view's source when it can be compared, else a source without data.
  static TCompareSource SourceOf(const IFanView& view);

 private:
  std::string Tr(const std::string& text) const { return Translate ? Translate(text) : text; }
  bool HasCurves() const { return !Lines.empty(); }
  void AddRow(TCompareRow& row, const TCompareSource& source, int dataSet, int checkedCount);

  TViewTabs& tabs_;
};

// The rounding of the common point for a unit system (0: whole numbers; 1: three
// significant digits; 2: flow three significant digits, pressure whole).
TdblPoint RoundCommonPoint(int unitSystem, double vol, double dp);

}  // namespace zephra
