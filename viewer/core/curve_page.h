#pragma once

// The curve page of the fan view without widgets: the series of the eight charts drawn
// from the view's engine, the axis scaling, the operating-point display (value labels,
// operating-point and system curve, sound table, octave bars), the overlays painted
// over the charts, given in axis values, and the pointer and key logic of the pressure
// chart. The chart widgets (viewer/ui/curves/chart_widgets.h) show what this holds; the data
// sheet's print charts reuse the same series and overlays.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/octaves.h"
#include "engine/zephra_types.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {
class TKvCurve;
class TSetOP;
class TZephra;
struct TFGData;
}  // namespace zephra

namespace zephra::viewer {

// Series tags: the curve type of a curve (0 .. 3), the limit parabolas, the operating
// point's own curve and its system curve.
inline constexpr int kTagParabola = 4;
inline constexpr int kTagOPCurve = 5;
inline constexpr int kTagSystemCurve = 6;
// The platform's "no colour": nothing is painted.
inline constexpr int kNoColor = 0x1FFFFFFF;

struct TChartPoint {
  double X = 0, Y = 0;
};

// The pen style of a series: the screen's by tag (operating-point and system curve
// dash-dot-dot, others solid), or the one a print copy sets.
enum class TLineStyle { ByTag, Solid, Dash };

// One line series, colours $BBGGRR.
struct TChartSeries {
  int Tag = 0;
  TLineStyle Style = TLineStyle::ByTag;
  std::string LegendTitle;
  // The legend position of a pressure curve: airflow and pressure joined by ";".
  std::string Title;
  int Color = 0;
  int Width = 1;
  std::vector<TChartPoint> Points;

  double MaxXValue() const;
  double MaxYValue() const;
};

struct TChartAxis {
  bool Logarithmic = false;
  double Minimum = 0, Maximum = 0, Increment = 0;
  std::string Title;
};

enum class TChartId { Pres, StatEta, TotEta, Power, Speed, Current, Noise, SecondDS };
inline constexpr int kChartCount = 8;
// The seven charts of the shown fan (all but ChartSecondDS), in scaling order.
inline constexpr std::array<TChartId, 7> kViewCharts{
    TChartId::Pres,  TChartId::StatEta, TChartId::TotEta, TChartId::Power,
    TChartId::Noise, TChartId::Current, TChartId::Speed};
const char* ChartName(TChartId id);
// The charts of a curve's seven quantities: static pressure, static and total
// efficiency, power input, speed, current and sound power.
inline constexpr std::array<TChartId, 7> kCurveCharts{
    TChartId::Pres,  TChartId::StatEta, TChartId::TotEta, TChartId::Power,
    TChartId::Speed, TChartId::Current, TChartId::Noise};

struct TChart {
  std::vector<TChartSeries> Series;
  TChartAxis Bottom, Left;

  // The first series with that tag; nullptr without one.
  const TChartSeries* FindTag(int tag) const;
  TChartSeries* FindTag(int tag);
};

// ---- Axis routines ---------------------------------------------------------------

// The value rounded up to a round multiple of the unit.
double RoundUpNice(double value, double unit);
// The upper end of a linear axis over values up to `largest`: rounded up to a round
// multiple of its magnitude (0 for 0).
double NiceAxisMaximum(double largest);
// The rounded upper end of the bottom (airflow) or left axis; 0 without counted values.
double AxisMaximumX(const TChart& chart);
double AxisMaximumY(const TChart& chart);
// The lower end: 0 on a linear axis. A logarithmic axis starts at the power of ten at
// or below the smallest positive value of the counted series, not below a thousandth
// of the power of ten at or below the axis maximum (0 without a positive value).
double AxisMinimumX(const TChart& chart, bool logarithmic);
double AxisMinimumY(const TChart& chart, bool logarithmic);
double AxisIncrement(bool logarithmic, double minimum, double maximum);
double LogAxisIncrement(double minimum, double maximum);

// ---- Display rows ----------------------------------------------------------------

// The value labels beside the pressure chart (texts as shown).
struct TOPValueLabels {
  std::string LValue_V, LValue_dps, LValue_dpd, LValue_n, LValue_LW, LValue_seta, LValue_teta;
  std::string LValue_Con, LValue_I, LValue_tR, LValue_P;
  std::string LTitle_SFP, LUnit_SFP, LValue_SFP;
  // the point's nozzle pressure, a row of its own only when above 0
  std::string LTitle_dpInlet, LValue_dpInlet, LUnit_dpInlet;
  std::string LFiller_1;  // face velocity of fan grids (HTML)

  // Every label with its control name.
  std::vector<std::pair<std::string, std::string>> Named() const;
};

// One row of the sound table: "Octaves", "Summe", 63 Hz .. 8 kHz, "Space" (always
// empty: it sets the sound power apart from the sound pressure), "LpA" and the sound
// pressure at 1 m and at the chosen distance (the print table: the first ten).
using TSoundRow = std::vector<std::string>;
inline constexpr int kSoundColumnCount = 14;
inline constexpr int kSoundSpaceColumn = 10;
inline constexpr int kSoundLpCaptionColumn = 11;

struct TOctaveBar {
  int X = 0;
  double Value = 0;
};
struct TOctaveChart {
  double AxisMaximum = 0;
  int BarWidth = 60;
  int Color = 0xFFE9D5;
  std::vector<TOctaveBar> Bars;
};
// The bottom-axis label of the octave charts at a value index ("0" the total, "1" the
// gap, then the bands).
std::string OctaveAxisLabel(int index, bool with63Hz);
// The left-axis maximum of the octave charts for the largest total.
double OctaveAxisMaximum(double largestTotal);

// Whether the view takes a point (airflow, pressure) as its target: an airflow and a
// pressure of 0 or more, not both 0 (0 Pa is the free-blowing point at that airflow, 0
// m³/h the point at no flow at that pressure).
bool TakesOperatingPoint(double vol, double dp);
// Whether a view has an operating point to show: a fixed one, or, on a fan without a belt
// drive, the one the pointer previews or a click released (a target the view takes, at no
// flow too, as TakesOperatingPoint). A fan opened without a point (both targets 0) has
// none: no figure of a point shows until one is set.
bool ShowsOperatingPoint(const TZephra& engine, bool fixed);
// Why a typed operating point (airflow, pressure in the unit system unitSys) is not taken,
// as a translated text; empty when it is: TakesOperatingPoint, neither value beyond the
// largest airflow and pressure of the fan's curves as they show in those units
// (ReachesCurveEnd: the fan never reaches such a point).
std::string OperatingPointRefusal(const TZephra& engine, int unitSys, double vol, double dp);
// The table cell colour ($BBGGRR) of a row and column: white in the "Space" column,
// elsewhere every other row a shade lighter.
int SoundCellColor(int row, int column);

// ---- Overlays in axis values -------------------------------------------------------

struct TAreaPolygon {
  std::vector<TChartPoint> Points;
  int Color = kNoColor;  // brush and pen; kNoColor: the canvas colour before
  bool Solid = false;    // brush solid, else clear (outline only)
};
struct TCurveLabel {
  std::string Text;
  TChartPoint At;
  double PixelDown = 0;  // added to the pixel y (without a stored position)
  int Color = 0;
  int Series = -1;  // the index of the labelled series in its chart
};
struct TSoundLabel {
  std::string Text;
  TChartPoint At;
  int Color = 0;
  int Radius = 8;
};
// How the sound rings are drawn: the ellipse from (x - r, y - r) to (x + r + Extra,
// y + r + Extra) around the point's pixel, the text at (x - ShortDx or LongDx, y - Dy)
// (LongDx for texts of three or more characters) in a font of FontSize.
struct TRingStyle {
  int Extra = 3, ShortDx = 5, LongDx = 8, Dy = 5, FontSize = 8;
};
struct TChartMarker {
  TChartPoint At;
  double Size = 0;
};
// A filled fuchsia circle of +-Half pixels (brush and pen).
struct TChartDot {
  TChartPoint At;
  int Half = 4;
};
struct TPointLabel {
  TChartPoint At;
  std::string Caption;
};
struct TAreaLabel {
  TChartPoint At;
  std::string Text;
  int Size = 8, Color = 0, Style = 0;  // style bits: bold, italic, underline, strike-out
};

// What is painted over one chart after its series.
struct TChartOverlay {
  std::string AxisTitle;
  int TitleFontSize = 8;
  int LabelFontSize = 8;  // curve labels
  std::vector<TCurveLabel> CurveLabels;
  std::vector<TSoundLabel> SoundLabels;
  TRingStyle Rings;
  std::vector<TChartDot> Dots;
  std::vector<TChartMarker> Markers;
  int MarkerColor = kNoColor;
  int PointFontSize = 8;  // captions of the partial-load points
  std::vector<TPointLabel> PartialLoads;
  std::vector<TAreaLabel> AreaLabels;

  bool Empty() const {
    return AxisTitle.empty() && CurveLabels.empty() && SoundLabels.empty() && Dots.empty() &&
           Markers.empty() && PartialLoads.empty() && AreaLabels.empty();
  }
};

// The data sheet's print charts: the compact and the detailed pressure chart, the extra
// charts of one quantity each and the second data set's chart.
enum class TPrintChartKind { Compact, Detail, Extra, SecondDS };

// The state a print chart is annotated in: the view's fixed point and what its
// calculation reached, the partial-load switch and the print language.
struct TPrintChartContext {
  bool Fixed = false;
  TProcessOPResult OPResult = popReached;
  bool ShowOPsInField = false;
  int LangID = 0;
};

// ---- The view's side -------------------------------------------------------------

// The 20 ms one-shot preview timer of the pressure chart; the widget gives a QTimer,
// tests a counting one.
class IPreviewTimer {
 public:
  virtual ~IPreviewTimer() = default;
  virtual void Restart() = 0;
  virtual void Stop() = 0;
};

// What the charts ask of the fan view.
class IChartHost {
 public:
  virtual ~IChartHost() = default;
  // Recalculate with the new target (belt-drive reload, fixed point, project mark).
  virtual void SetOPPoint() = 0;
  // Process the main point and show it (the view's CalcOP).
  virtual void CalcOP() = 0;
  // The operating-point dialog; false when it was not closed with OK.
  virtual bool EditOperatingPoint(TSetOP& op) = 0;
  // The program's unit system changed (all views convert).
  virtual void UpdateUnits(int unitSys) = 0;
  // Belt-drive fans: the selected variant row's motor; false without a selected row.
  virtual bool SelectedBeltMotor(TBeltDriveMotor& motor) = 0;
  // Belt-drive fans before the reload a click causes: the variant list loses its
  // selection and rows; kept is the motor to select again (nil while the point is
  // free: the last one stays).
  virtual void ClearVariantsForReload(const TBeltDriveMotor* kept) = 0;
  // Tells the user why a typed operating point was not taken (a translated text).
  virtual void Refused(const std::string& message) = 0;
  virtual void RebuildTenderPreview() {}
  virtual void RefreshTecData() {}
  virtual void RefillPartialLoads() {}
};

// Switches of the program settings that the charts read.
struct TChartSettings {
  bool Show_BP_Para = true, Show_ErP = false, Show_ErPAll = false, ShowEtaFields = false;
  bool OnlyErP = false;  // the program offers ErP-compliant products only
  int EffRating = 0;     // 0 SFP, 1 FEI, 2 NCC
  int UnitSys = 0;
  std::string AirflowUnitStr = "m\u00b3/h", PressureUnitStr = "Pa";
  std::string SoundSymbolStr = "LwA", SoundUnitStr = "dB(A)";
  // From the program-wide settings.
  static TChartSettings FromGlobals();
};

enum class TMouseButton { Left, Right };

// The curve page's state over one engine.
class TFanViewCharts {
 public:
  TFanViewCharts(TZephra& engine, IChartHost& host, IPreviewTimer& timer);

  TChartSettings Settings;
  // View state (the fan view keeps these in step with its own).
  bool FixedVoltage = false, Arretiert = false, LockedMotor = false;
  bool ShowOPsInField = false;
  bool MoveOnBPLine = false, MoveOnBPAnlage = false;
  bool f63HzFound = false;
  bool LabelArchivated = false;
  bool HasFan = true;
  const TFGData* FGDaten = nullptr;  // the fan-grid opening, nil for other fans
  TProcessOPResult OPResult = popNotReached;
  // The belt-drive motor kept over the reload that a click causes.
  TBeltDriveMotor LastRTMot;
  bool ShowRTHint = false;

  TChart& Chart(TChartId id) { return charts_[static_cast<int>(id)]; }
  const TChart& Chart(TChartId id) const { return charts_[static_cast<int>(id)]; }
  const TOPValueLabels& Labels() const { return labels_; }
  const std::vector<TSoundRow>& SoundRows() const { return soundRows_; }
  // The sound table's column headers, translated: "Octaves", "Summe", the eight bands,
  // none over the "Space" column, "LpA", then the distances of the two sound pressures
  // ("1 m" and the chosen distance, "3 m").
  std::vector<std::string> SoundHeads() const;
  const std::vector<TSoundRow>& ConnSoundRows() const { return connRows_; }
  // Inlet, outlet, casing.
  const std::array<TOctaveChart, 3>& OctaveCharts() const { return octaves_; }

  // Rebuilds the curve series of all charts (operating-point series emptied, kept).
  void DrawCurves();
  // Scales both axes of the eight charts.
  void SetCharts();
  // Processes the main operating point and refreshes the display.
  void CalcOP();
  void ShowOPValues();
  // The value labels of the main operating point in the program's language and units,
  // without computing anything (they follow a change of the language).
  void FillValueLabels();
  void ShowSoundData();
  void DrawOctaveCharts();

  // Overlays.
  std::vector<TAreaPolygon> AreaPolygons() const;
  // The current chart of a fan driven by an IEC motor (or with a motor record) shows the
  // shaft power, the current of the others; its curves, marker and title alike.
  bool CurrentChartShowsShaftPower() const;
  TChartOverlay Overlay(TChartId id) const;
  // What is drawn over a print chart of that kind copied from chart `source`; `shown`
  // is the print chart's series and axes (labels in its colours, rings only inside its
  // axes).
  TChartOverlay PrintOverlay(TPrintChartKind kind, TChartId source, const TChart& shown,
                             const TPrintChartContext& context) const;

  // Pointer and keys on the pressure chart; values are axis values at the pointer.
  void KeyDown(bool shift, bool ctrl);
  void KeyUp();
  // The modifier keys held at a pointer movement over the chart set the slides as the
  // keys pressed there would, whether or not the chart has the keyboard focus: Shift
  // alone along the point's own curve, Ctrl alone along its system curve.
  void KeysHeld(bool shift, bool ctrl);
  void MouseLeave();
  void MouseDown(TMouseButton button, TChartPoint value);
  // A pointer movement to pixel (px, py) where the axes read value.
  void MouseMove(int px, int py, TChartPoint value);
  void TimerMouseMoveTimer();
  // The program's units changed: a pointer position waiting for its preview was read in
  // the axes before and is dropped; the point follows the pointer again from its next move.
  void UnitsChanged();

 private:
  // The point typed into the operating-point dialog, in unitSys: that unit system
  // becomes the program's, the point is fixed there.
  void TakeTypedPoint(TUnitSystem unitSys, double vol, double dp);
  // The view has a point to show (ShowsOperatingPoint).
  bool ShowsPoint() const { return ShowsOperatingPoint(engine_, Arretiert); }
  using TCurveSamples = std::array<std::vector<TChartPoint>, 7>;
  // The current curve sampled as the charts show it (kCurveCharts order): the run of
  // points in the permitted range (only the limit parabolas, or the areas too); the
  // sound curve holds only the points where the curve's sound data give a level.
  TCurveSamples SampleCurve(bool onlyBP);
  // The shaft power of the engine's current curve at its current step.
  double ShaftPowerAtStep() const;
  void AddCurveSeries(bool secondDsCopy);
  void AddParabolas(TChart& chart);
  void AddSecondDataSet();
  // The operating point's own curve sampled as SampleCurve(false) does, kept for the
  // last few curves the point ran on: a point that moves along one curve (a fan of one
  // curve, or outside a curve field) gets the same curve at every preview.
  const TCurveSamples& OPCurveSamples();
  // The operating point's own curve and its system curve (roundedVol: the rounded
  // point's airflow).
  void FillOPSeries(double roundedVol);
  void ClearSeries();
  int MotorId() const;
  // The sound values of the visible noise points above zero flow and pressure of the
  // curves `use` accepts (current set, or the second data set); `large` is set when a
  // visible value of those curves rounds to 100 or more.
  std::vector<TSoundLabel> SoundValues(const std::function<bool(const TKvCurve&)>& use,
                                       bool secondSet, bool& large) const;
  // The main point and the partial-load points with their captions.
  void AddPartialLoads(TChartOverlay& o) const;
  // The labels of the defined areas shown by the settings, texts through `text`.
  std::vector<TAreaLabel> AreaLabels(
      const std::function<std::string(const std::string&)>& text) const;

  TZephra& engine_;
  IChartHost& host_;
  IPreviewTimer& timer_;
  std::array<TChart, kChartCount> charts_;
  TOPValueLabels labels_;
  std::vector<TSoundRow> soundRows_, connRows_;
  std::array<TOctaveChart, 3> octaves_;
  // OPCurveSamples: the sampled curves with what they were sampled from (the splines'
  // points, the defined areas), the least recently used one replaced.
  struct TSampledCurve {
    std::vector<std::uint32_t> Key;
    TCurveSamples Samples;
    unsigned Used = 0;
  };
  std::vector<TSampledCurve> sampled_;
  std::vector<std::uint32_t> sampleKey_;
  unsigned sampleUse_ = 0;
  // ShowSoundData: the spectra and captions the tables were made from.
  struct TSoundSource {
    std::array<bool, 3> Shown{};
    std::array<TOctaves, 3> Rows, Conn;
    bool SecDS = false;
    std::string Symbol, Unit;
    int Language = 0;  // the captions' mounting words are translated
    bool operator==(const TSoundSource&) const = default;
  };
  std::optional<TSoundSource> soundSource_;
  bool sound63Hz_ = false;
  int lmpX_ = -1, lmpY_ = -1;
  TChartPoint lmpValue_;
};

}  // namespace zephra::viewer
