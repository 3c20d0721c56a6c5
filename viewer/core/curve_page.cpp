/*
 * Builds the data of the fan view's charts, value labels and sound tables from the engine, without
 * drawing anything itself. DrawCurves refills the curve series, scales the axes and then adds the
 * limit parabolas; ShowOPValues refills what depends on the operating point. Overlay and
 * PrintOverlay derive markers and labels from the finished charts. Pointer and key input changes
 * the fixed state and the engine's target values, then asks the host to compute. The engine is
 * read through cursors (curve type, curve index, point index), so the order of setting a cursor
 * and reading a value matters throughout.
 */
#include "viewer/core/curve_page.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/unit_systems.h"
#include "calc/model/set_operating_point.h"
#include "engine/curve_point_run.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/kv_spline.h"
#include "engine/sound_data.h"
#include "engine/sound_levels.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "engine/zephra_records.h"
#include "viewer/core/datasheet_plan.h"
#include "viewer/core/fan_view.h"

namespace zephra::viewer {

namespace {

constexpr int kFuchsia = 0xFF00FF;
constexpr int kBlue = 0xFF0000;  // $BBGGRR
constexpr int kPurple = 0x800080;
constexpr int kRed = 0x0000FF;
constexpr int kIncColor = 0xCDFFCD;
constexpr int kExcColor = 0xCDCDFF;

// A counted series (not a limit parabola).
bool Counted(const TChartSeries& s) { return s.Tag != kTagParabola; }

// The magnitude unit of an axis maximum (below-bounds).
double MagnitudeUnit(double m) {
  // The bounds are strict, so an exact power of ten belongs to the decade above it: 9.9 has the
  // unit 0.1, 10 has the unit 1. Above 100000 the unit stays 10000.
  if (m < 10) return 0.1;
  if (m < 100) return 1;
  if (m < 1000) return 10;
  if (m < 10000) return 100;
  if (m < 100000) return 1000;
  return 10000;
}

// Limit parabolas are passed over because AddParabolas cuts them off at these very maxima;
// counting them would let them stretch the axis they depend on. A chart whose series are all empty
// gives 0.
double AxisMaximum(const TChart& chart, bool x) {
  if (chart.Series.empty()) return 0;
  double m = 0;
  for (const TChartSeries& s : chart.Series)
    if (Counted(s)) m = std::max(m, x ? s.MaxXValue() : s.MaxYValue());
  return NiceAxisMaximum(m);
}

// The tiny addend keeps an exact power of ten in its own decade when log10 comes out a hair too
// small; 250 gives 100. The value must be above 0, which AxisMinimum checks before calling.
double PowerOfTenAtOrBelow(double v) { return std::pow(10.0, std::floor(std::log10(v) + 1e-12)); }

// A logarithmic axis has no 0, so it starts at the decade of the smallest positive value, but at
// most three decades below the decade of the maximum. With values from 0.02 to 3420 the maximum
// becomes 3600, its decade is 1000, and the axis starts at 1 instead of 0.01. Without a positive
// value the result is 0.
double AxisMinimum(const TChart& chart, bool logarithmic, bool x) {
  if (!logarithmic) return 0;
  double smallest = 0;
  for (const TChartSeries& s : chart.Series) {
    if (!Counted(s)) continue;
    for (const TChartPoint& p : s.Points) {
      const double v = x ? p.X : p.Y;
      if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
    }
  }
  const double maximum = AxisMaximum(chart, x);
  if (smallest <= 0 || maximum <= 0) return 0;
  return std::max(PowerOfTenAtOrBelow(smallest), PowerOfTenAtOrBelow(maximum) / 1000);
}

// The spectrum of a side: 0 inlet, 1 outlet, 2 casing.
TOctaves SideOf(const TSoundData& d, int side) {
  return side == 0 ? d.OctIN : side == 1 ? d.OctOUT : d.OctCAS;
}
TOctaves PointSide(const TOperatingPoint& op, int side) {
  return side == 0 ? op.OctavesIN : side == 1 ? op.OctavesOUT : op.OctavesCAS;
}
// The point's spectrum of a side in absolute levels: only a point shown with a sound power
// has them (before that the engine's spectra are the catalogue's levels relative to
// the main side), else an unloaded spectrum that keeps the side's caption.
TOctaves SoundedSide(const TOperatingPoint& op, bool shown, const TSoundData& catalogue, int side) {
  if (shown && HasSoundLevels(op)) return PointSide(op, side);
  TOctaves o;
  o.Typ = SideOf(catalogue, side).Typ;
  o.Mounting = SideOf(catalogue, side).Mounting;
  return o;
}

// The order is that of the bars: DrawOctaveCharts gives each entry the next position. The 63 Hz
// band is missing here because it is drawn only when f63HzFound is set.
std::array<double, 7> Bands125(const TOctaves& o) {
  return {o.Oct125Hz, o.Oct250Hz, o.Oct500Hz, o.Oct1kHz, o.Oct2kHz, o.Oct4kHz, o.Oct8kHz};
}

std::string IntText(double v) { return FloatToStr(ShownSoundLevel(v)); }

// The label of a series: at the stored legend position (airflow and pressure joined by
// ";"), else at `free` and 5 pixels lower.
TCurveLabel CurveLabelOf(const TChartSeries& s, std::string text, TChartPoint free) {
  TCurveLabel label;
  label.Text = std::move(text);
  label.Color = s.Color;
  // The title is in the form LegendPosition writes, "x;y". Without a semicolon there is no stored
  // position, and only then is the label moved down by pixels.
  const size_t semi = s.Title.find(';');
  if (semi != std::string::npos) {
    label.At = {ParseFloatDef(s.Title.substr(0, semi), 0),
                ParseFloatDef(s.Title.substr(semi + 1, 10), 0)};
  } else {
    label.At = free;
    label.PixelDown = 5;
  }
  return label;
}

// Every "Lw" in any case replaced by "Lp".
std::string LwToLp(const std::string& text) {
  std::string out = text;
  // Comparing i + 1 with the size, instead of i with the size less one, keeps an empty text from
  // wrapping the unsigned size around.
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if ((out[i] == 'L' || out[i] == 'l') && (out[i + 1] == 'w' || out[i + 1] == 'W')) {
      out[i] = out[i] == 'L' ? 'L' : 'l';
      // The second letter keeps its case: "LwA" becomes "LpA" and "LW" becomes "LP".
      out[i + 1] = out[i + 1] == 'w' ? 'p' : 'P';
    }
  return out;
}

// Points and Title stay empty here; the callers fill them, since the samples and the legend
// position come from different places.
TChartSeries CurveSeries(const TKvCurve& c, int width) {
  TChartSeries s;
  s.Tag = c.CurveType;
  s.LegendTitle = c.CurveLegend;
  s.Color = c.CurveColor;
  s.Width = width;
  return s;
}

// What the samples of a curve follow from, bit for bit: the points of each spline that
// SampleCurve reads, with their knuckles and interpolation.
void AppendSplineKey(const TKvSpline& s, std::vector<std::uint32_t>& key) {
  // The point count goes in first, so the splines that are joined in one key stay separable and
  // two different sets cannot run together into the same words. Spline points are counted from 1.
  // The bit patterns are compared instead of the numbers, so even the smallest change of a
  // coordinate makes a new key.
  const int n = s.NumberOfPoints();
  key.push_back(static_cast<std::uint32_t>(n));
  key.push_back(s.Interpolated() ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    const TVertex p = s.FGetPoint(i);
    key.push_back(std::bit_cast<std::uint32_t>(p.X));
    key.push_back(std::bit_cast<std::uint32_t>(p.Y));
    key.push_back(s.FGetKnuckle(i) ? 1 : 0);
  }
}

// A position of 0/0 counts as not stored. The empty text then makes CurveLabelOf use its free
// position.
std::string LegendPosition(double x, double y) {
  if (x > 0 || y > 0) return FloatToStr(x) + ";" + FloatToStr(y);
  return "";
}

}  // namespace

// The texts are copied, so a list taken here does not follow a later FillValueLabels.
std::vector<std::pair<std::string, std::string>> TOPValueLabels::Named() const {
  return {{"LValue_V", LValue_V},
          {"LValue_dps", LValue_dps},
          {"LValue_dpd", LValue_dpd},
          {"LValue_n", LValue_n},
          {"LValue_LW", LValue_LW},
          {"LValue_seta", LValue_seta},
          {"LValue_teta", LValue_teta},
          {"LValue_Con", LValue_Con},
          {"LValue_I", LValue_I},
          {"LValue_tR", LValue_tR},
          {"LValue_P", LValue_P},
          {"LTitle_SFP", LTitle_SFP},
          {"LUnit_SFP", LUnit_SFP},
          {"LValue_SFP", LValue_SFP},
          {"LTitle_dpInlet", LTitle_dpInlet},
          {"LValue_dpInlet", LValue_dpInlet},
          {"LUnit_dpInlet", LUnit_dpInlet},
          {"LFiller_1", LFiller_1}};
}

double TChartSeries::MaxXValue() const {
  // Starting from the first point instead of 0 gives a series of purely negative values its true
  // maximum; only an empty series gives 0.
  double m = Points.empty() ? 0 : Points.front().X;
  for (const TChartPoint& p : Points) m = std::max(m, p.X);
  return m;
}

double TChartSeries::MaxYValue() const {
  double m = Points.empty() ? 0 : Points.front().Y;
  for (const TChartPoint& p : Points) m = std::max(m, p.Y);
  return m;
}

const char* ChartName(TChartId id) {
  // The enumerator is used as the index, so the order of the names has to follow TChartId.
  static const char* const names[kChartCount] = {"ChartPres",  "ChartStatEta", "ChartTotEta",
                                                 "ChartPower", "ChartSpeed",   "ChartCurrent",
                                                 "ChartNoise", "ChartSecondDS"};
  return names[static_cast<int>(id)];
}

const TChartSeries* TChart::FindTag(int tag) const {
  for (const TChartSeries& s : Series)
    if (s.Tag == tag) return &s;
  return nullptr;
}
// Shares the search of the const overload; casting const away is allowed because this object
// itself is not const. The pointer leads into Series and becomes invalid once a series is added or
// the list is replaced.
TChartSeries* TChart::FindTag(int tag) {
  return const_cast<TChartSeries*>(static_cast<const TChart&>(*this).FindTag(tag));
}

// ---- Axis routines ---------------------------------------------------------------

double RoundUpNice(double value, double unit) {
  // a hair below the next integer is taken as that integer (3.42 / 0.1 = 34.2000..1)
  const double q = std::ceil(value / unit - 1e-9);
  // The step grows with the number of units, so a large maximum ends on a rounder number. With
  // unit 1, 34.2 counts as 35 units and goes up in steps of 2 to 36, while 87 goes up in steps of
  // 10 to 90.
  double step = 1;
  if (q < 20)
    step = 1;
  else if (q < 30)
    step = 1;
  else if (q < 50)
    step = 2;
  else if (q < 75)
    step = 5;
  else if (q < 100)
    step = 10;
  else
    step = 20;
  return std::ceil(q / step) * step * unit;
}

// The unit follows from the value's own decade: 342 has the unit 10, makes 35 units, is raised to
// 36 and gives 360. A largest value of 0 gives 0, which AddParabolas takes as a chart without a
// scale.
double NiceAxisMaximum(double largest) { return RoundUpNice(largest, MagnitudeUnit(largest)); }

double AxisMaximumX(const TChart& chart) { return AxisMaximum(chart, true); }
double AxisMaximumY(const TChart& chart) { return AxisMaximum(chart, false); }
double AxisMinimumX(const TChart& chart, bool logarithmic) {
  return AxisMinimum(chart, logarithmic, true);
}
double AxisMinimumY(const TChart& chart, bool logarithmic) {
  return AxisMinimum(chart, logarithmic, false);
}

double AxisIncrement(bool logarithmic, double minimum, double maximum) {
  if (logarithmic) return LogAxisIncrement(minimum, maximum);
  const double d = maximum - minimum;
  // The base step comes from the decade of the range, then a factor limits the number of grid
  // lines. A range of 360 has the base 10 and 36 steps, so the result is 50; a range of exactly
  // 100 still has the base 1, makes 100 steps and gives 10.
  double l = 0.1;
  if (d > 100000)
    l = 10000;
  else if (d > 10000)
    l = 1000;
  else if (d > 1000)
    l = 100;
  else if (d > 100)
    l = 10;
  else if (d > 10)
    l = 1;
  const double m = d / l;
  if (m <= 10) return l;
  if (m <= 30) return 2 * l;
  if (m <= 70) return 5 * l;
  return 10 * l;
}

double LogAxisIncrement(double minimum, double maximum) {
  const double d = maximum - minimum;
  // Same scheme as the linear increment, with base steps of twice a decade and finer factors. A
  // range of 360 has the base 20 and 18 steps, which falls under the factor 3 and gives 60.
  double l = 0.1;
  if (d > 100000)
    l = 20000;
  else if (d > 10000)
    l = 2000;
  else if (d > 1000)
    l = 200;
  else if (d > 100)
    l = 20;
  else if (d > 10)
    l = 2;
  else if (d > 1)
    l = 0.2;
  const double m = d / l;
  if (m <= 7.5) return l;
  if (m <= 15) return 2 * l;
  if (m <= 25) return 3 * l;
  if (m <= 35) return 4 * l;
  if (m <= 45) return 5 * l;
  if (m <= 55) return 6 * l;
  if (m <= 70) return 8 * l;
  return 10 * l;
}

// ---- Octave display --------------------------------------------------------------

std::string OctaveAxisLabel(int index, bool with63Hz) {
  static const char* const bands[] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
  if (index == 0) return TranslateText("Summe");
  if (index == 1) return "";
  // Position 0 is the total, position 1 the gap after it, and the bands begin at 2. With 63 Hz
  // position 2 is "63" and 9 is "8000"; without it position 2 is "125" and 8 is "8000". These
  // positions must agree with the bars DrawOctaveCharts places; an index beyond the bands is
  // returned as a number.
  const int band = with63Hz ? index - 2 : index - 1;
  if (band < 0 || band > 7 || (!with63Hz && index > 8)) return std::to_string(index);
  return bands[band];
}

double OctaveAxisMaximum(double largestTotal) {
  // Adds 20 as headroom and rounds to a multiple of ten: a total of 83 gives 10.3, rounded to 10,
  // so the axis ends at 100. Without any level the axis ends at 20.
  return RoundDecimals(0, 0, (largestTotal + 20) / 10) * 10;
}

bool TakesOperatingPoint(double vol, double dp) {
  // One of the two may be 0, as for a point on the flow axis, but not both, and neither may be
  // negative. A value that is not a number fails the comparisons and is refused too.
  return vol >= 0 && dp >= 0 && (vol > 0 || dp > 0);
}

bool ShowsOperatingPoint(const TZephra& engine, bool fixed) {
  // A fixed point is shown in any case. A released one needs usable target values and a fan
  // without belt drive.
  return fixed || (!engine.Riementrieb() && TakesOperatingPoint(engine.OPVol(), engine.OPdp()));
}

std::string OperatingPointRefusal(const TZephra& engine, int unitSys, double vol, double dp) {
  if (!TakesOperatingPoint(vol, dp))
    return TranslateText("Bitte einen Volumenstrom oder einen Druck über 0 eingeben.");
  // the curve set the point is computed on, its ends in the units the point is typed in
  const TKvCurves& curves = CurrentCurveSet(engine);
  // Without curves there are no ends to compare with, so the point is accepted; an empty text
  // means no refusal.
  if (curves.Count() == 0) return {};
  // The curve ends are converted into the typed units, not the typed values into the engine's, so
  // the engine's unit system stays untouched by a check. Airflow and pressure are tested
  // separately, and one of them out of reach is enough for a refusal.
  const int from = engine.UnitSystem();
  if (!ReachesCurveEnd(vol, ConvertAirflow(curves.maxVol(), from, unitSys)) ||
      !ReachesCurveEnd(dp, ConvertPressure(curves.maxdp(), from, unitSys)))
    return TranslateText("Der Betriebspunkt liegt außerhalb der Kennlinien dieses Ventilators.");
  return {};
}

int SoundCellColor(int row, int column) {
  if (column == kSoundSpaceColumn) return 0xFFFFFF;
  return row % 2 == 1 ? 0xFBFBFB : 0xEFEFEF;
}

// Copies the values once; a later change of the globals does not reach these settings until they
// are taken again.
TChartSettings TChartSettings::FromGlobals() {
  const TGlobals& g = Globals();
  TChartSettings s;
  s.Show_BP_Para = g.Show_BP_Para;
  s.Show_ErP = g.Show_ErP;
  s.Show_ErPAll = g.Show_ErPAll;
  s.ShowEtaFields = g.ShowEtaFields;
  s.OnlyErP = g.ProdContainment == 1;
  s.EffRating = g.EffRating;
  s.UnitSys = g.SelUnit;
  s.AirflowUnitStr = g.CurAirflowUnit;
  s.PressureUnitStr = g.CurPressureUnit;
  s.SoundSymbolStr = g.CurSoundPowerText;
  s.SoundUnitStr = g.CurSoundUnit;
  return s;
}

// ---- The curve page --------------------------------------------------------------

TFanViewCharts::TFanViewCharts(TZephra& engine, IChartHost& host, IPreviewTimer& timer)
    : engine_(engine), host_(host), timer_(timer) {
  // the operating-point series of every chart: its own curve, on the pressure chart
  // also the system curve
  for (TChartId id : kViewCharts) {
    // These series are created only here and survive ClearSeries, so they stay at the front of
    // their chart. The pressure chart thus holds two series without any fan curve, which is what
    // the size tests in Overlay, MouseDown and TimerMouseMoveTimer build on.
    TChartSeries op;
    op.Tag = kTagOPCurve;
    op.Width = 2;
    Chart(id).Series.push_back(op);
  }
  TChartSeries anl;
  anl.Tag = kTagSystemCurve;
  anl.Width = 2;
  Chart(TChartId::Pres).Series.push_back(anl);
}

int TFanViewCharts::MotorId() const { return engine_.MotorID(); }

void TFanViewCharts::ClearSeries() {
  for (TChart& chart : charts_) {
    std::vector<TChartSeries> kept;
    for (TChartSeries& s : chart.Series)
      if (s.Tag == kTagOPCurve || s.Tag == kTagSystemCurve) {
        // Only the points go; the series themselves must stay, because FillOPSeries looks them up
        // by tag and does not create them.
        s.Points.clear();
        kept.push_back(std::move(s));
      }
    chart.Series = std::move(kept);
  }
}

TFanViewCharts::TCurveSamples TFanViewCharts::SampleCurve(bool onlyBP) {
  TCurveSamples out;
  // airflow and pressure of each index, read once for the range test and the points
  const int last = engine_.CurvePoints();
  // A negative last index gives empty buffers instead of a huge size.
  std::vector<TChartPoint> at(last >= 0 ? last + 1 : 0);
  std::vector<bool> read(at.size(), false);
  auto point = [&](int i) {
    // The range test and the loop below ask for the same indices; the flag lets the engine be read
    // once per index. The engine's point index moves only on the first request.
    if (!read[i]) {
      engine_.SetPointIndex(i);
      at[i] = {engine_.Airflow(), engine_.statPressure()};
      read[i] = true;
    }
    return at[i];
  };
  // The run also takes in neighbours just outside the range, as described for the curve export, so
  // a drawn curve reaches across the limit instead of ending short of it.
  const std::vector<int> run = CurvePointRun(last, [&](int i) {
    const TChartPoint p = point(i);
    return engine_.CheckDefAreas(p.X, p.Y, onlyBP);
  });
  for (auto& k : out) k.reserve(run.size());
  const bool shaft = CurrentChartShowsShaftPower();
  for (int i : run) {
    const TChartPoint xp = point(i);
    // Has to be set again although point(i) was just called: that call may return the stored pair
    // without moving the engine, and the values below are read at the engine's current index.
    engine_.SetPointIndex(i);
    const double x = xp.X, p = xp.Y;
    // The order must match kCurveCharts, because the callers assign sample list k to chart k.
    // Entry 5 is shaft power or current, decided once for the whole curve.
    const double values[7] = {p,
                              engine_.stat_Eta(),
                              engine_.tot_Eta(),
                              engine_.Power(),
                              engine_.Speed(),
                              shaft ? ShaftPowerAtStep() : engine_.Current(),
                              engine_.GetLwByPoint(x, p)};
    for (int k = 0; k < 6; ++k) out[k].push_back({x, values[k]});
    // the sound curve only where the curve's sound data give a level
    if (values[6] > 0) out[6].push_back({x, values[6]});
  }
  return out;
}

void TFanViewCharts::AddCurveSeries(bool secondDsCopy) {
  TKvCurve* curve = engine_.CurCurve();
  // A missing or hidden curve adds no series to any chart, so the charts stay in step with each
  // other.
  if (!curve || !curve->Visible) return;
  std::array<TChartSeries, 7> s;
  for (int i = 0; i < 7; ++i) s[i] = CurveSeries(*curve, i == 0 ? 2 : 1);
  // Only the pressure series carries a stored legend position, since the stored pair is an airflow
  // and a pressure.
  s[0].Title = LegendPosition(curve->LegendXPos, curve->LegendYPos);
  const TCurveSamples samples = SampleCurve(true);
  for (int k = 0; k < 7; ++k) s[k].Points = samples[k];
  // The second data set's chart repeats curves with tag 2 or 3, and every curve passed with
  // secondDsCopy when the variant has a fixed voltage type and the view shows fixed voltage.
  const bool copy =
      secondDsCopy && ((s[0].Tag == 2 || s[0].Tag == 3) ||
                       (engine_.SelVar() && engine_.SelVar()->FestSpgTyp != 0 && FixedVoltage));
  if (copy && engine_.HasSecDS(Settings.OnlyErP)) {
    // The copy has to be taken before the loop below moves the series away. Its legend gets the
    // frequency added so that it can be told from the curves of the second data set in the same
    // chart.
    TChartSeries c = s[0];
    c.LegendTitle += " / " + engine_.Frequenz();
    c.Color = kBlue;
    c.Width = 1;
    Chart(TChartId::SecondDS).Series.push_back(std::move(c));
  }
  for (int k = 0; k < 7; ++k) Chart(kCurveCharts[k]).Series.push_back(std::move(s[k]));
}

void TFanViewCharts::AddSecondDataSet() {
  const int count = engine_.SecDSCurveCount();
  for (int c = 0; c < count; ++c) {
    engine_.SetSecDSCurveIndex(c);
    const TKvCurve* curve = engine_.SecDSCurCurve();
    if (!curve) continue;
    TChartSeries s = CurveSeries(*curve, 1);
    s.Title = LegendPosition(curve->LegendXPos, curve->LegendYPos);
    s.LegendTitle += " / " + engine_.SecDataSet().Frequenz;
    s.Color = kPurple;
    // The range test moves the engine's point index of the second data set, so the index is set
    // anew for each chosen point below.
    const std::vector<int> run = CurvePointRun(engine_.SecDSNoPoints(), [&](int i) {
      engine_.SetSecDSPointIndex(i);
      return engine_.CheckDefAreas(engine_.SDSAirflow(), engine_.SDSstatPressure(), true);
    });
    for (int i : run) {
      engine_.SetSecDSPointIndex(i);
      s.Points.push_back({engine_.SDSAirflow(), engine_.SDSstatPressure()});
    }
    Chart(TChartId::SecondDS).Series.push_back(std::move(s));
  }
}

void TFanViewCharts::AddParabolas(TChart& chart) {
  // Reads the axis maxima, so SetCharts must have scaled the chart first. A chart without a
  // positive range gets no parabolas.
  const double xmax = chart.Bottom.Maximum, ymax = chart.Left.Maximum;
  if (!(xmax > 0 && ymax > 0) || !engine_.DefinedAreas) return;
  for (const auto& area : *engine_.DefinedAreas) {
    if (area->Variante != "BP" || area->Points.empty()) continue;
    const double x0 = area->Points.front().vol, y0 = area->Points.front().dp;
    // an area without a positive first point has no parabola (the range test passes
    // over it as well)
    if (!(x0 > 0 && y0 > 0)) continue;
    TChartSeries s;
    s.Tag = kTagParabola;
    s.Color = kRed;
    // The parabola runs through the origin and the area's first point, with twelve steps between
    // them. For a first point of 1200 and 300 the step is 100, and i = 12 lands on the point
    // again.
    const double k = y0 / (x0 * x0), step = x0 / 12;
    for (int i = 0;; ++i) {
      const double x = i * step, y = k * x * x;
      // Ends the endless loop: the step is above 0, so x passes the maximum at some time. The
      // pressure may exceed its axis by a fifth, so the line reaches the upper edge. With x0 =
      // 1200, y0 = 300 and a pressure maximum of 400 the last point is 1500 / 468.75, if the
      // airflow axis is long enough.
      if (x > xmax || y > 1.2 * ymax) break;
      s.Points.push_back({x, y});
    }
    chart.Series.push_back(std::move(s));
  }
}

void TFanViewCharts::DrawCurves() {
  ClearSeries();
  // The stored samples are dropped on every redraw because their key holds only the address of the
  // defined areas, not their content.
  sampled_.clear();
  LabelArchivated = engine_.archiviert();
  if (engine_.HasLineField() && engine_.ShowLF()) {
    const TCurveType kind = FixedVoltage ? ctFixedVoltage : ctNormal;
    engine_.SetCurveType(kind);
    for (int i = 0; i < engine_.CurveCount(); ++i) {
      engine_.SetCurveIndex(i);
      AddCurveSeries(true);
    }
    // The info curves come after the main ones and only where their fixed-voltage flag equals the
    // view's. They are not copied to the chart of the second data set.
    engine_.SetCurveType(ctInfo);
    for (int i = 0; i < engine_.CurveCount(); ++i) {
      engine_.SetCurveIndex(i);
      const TKvCurve* c = engine_.CurCurve();
      if (c && c->FixedVoltage == FixedVoltage) AddCurveSeries(false);
    }
    // Sets the engine back to the main curve type, since later readers such as SoundValues walk
    // through whatever type is current.
    engine_.SetCurveType(kind);
    AddSecondDataSet();
  }
  // The order is binding: the scale follows from the curves, and the parabolas are cut by the
  // scale. The operating-point series are still empty after this and are filled by ShowOPValues.
  SetCharts();
  AddParabolas(Chart(TChartId::Pres));
  AddParabolas(Chart(TChartId::SecondDS));
}

void TFanViewCharts::SetCharts() {
  auto scale = [this](TChart& chart, bool log, double xmin, double xmax) {
    chart.Bottom.Logarithmic = log;
    chart.Bottom.Minimum = xmin;
    chart.Bottom.Maximum = xmax;
    // the grid steps start at 0 also on a logarithmic axis
    chart.Bottom.Increment = AxisIncrement(log, 0, xmax);
    chart.Bottom.Title = "qV [" + Settings.AirflowUnitStr + "]";
    chart.Left.Logarithmic = log;
    // The maximum must be known before the increment is computed from it two lines below.
    chart.Left.Maximum = AxisMaximumY(chart);
    chart.Left.Minimum = AxisMinimumY(chart, log);
    chart.Left.Increment = AxisIncrement(log, 0, chart.Left.Maximum);
  };
  const bool log = engine_.LogScale();
  const TChart& pres = Chart(TChartId::Pres);
  const double xmax = AxisMaximumX(pres), xmin = AxisMinimumX(pres, log);
  // All view charts take the airflow range of the pressure chart, so one airflow lies at the same
  // place in each of them; only the vertical axes follow their own series.
  for (TChartId id : kViewCharts) scale(Chart(id), log, xmin, xmax);
  TChart& second = Chart(TChartId::SecondDS);
  // The second data set has its own scale type and its own curves, so its chart takes neither the
  // range nor the logarithmic setting of the view charts.
  const bool log2 = engine_.SecDataSet().LogScale;
  scale(second, log2, AxisMinimumX(second, log2), AxisMaximumX(second));
}

void TFanViewCharts::CalcOP() {
  // The result is kept because Overlay later marks the target separately when it is not
  // popReached.
  OPResult = engine_.ProcessOP(false);
  ShowOPValues();
}

const TFanViewCharts::TCurveSamples& TFanViewCharts::OPCurveSamples() {
  // Up to eight sample sets are kept, so returning to a recent curve does not sample it again.
  constexpr size_t kKept = 8;
  std::vector<std::uint32_t>& key = sampleKey_;
  key.clear();
  // The key collects what the samples depend on: the number of points, the defined areas and the
  // splines of the current curve. A new input of SampleCurve has to be added here, or old samples
  // would be returned for it.
  key.push_back(static_cast<std::uint32_t>(engine_.CurvePoints()));
  const auto areas = reinterpret_cast<std::uintptr_t>(engine_.DefinedAreas.get());
  key.push_back(static_cast<std::uint32_t>(areas));
  // The address is widened to 64 bits before the shift, because shifting a 32-bit value by 32 is
  // undefined; on such a platform this word is 0.
  key.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(areas) >> 32));
  if (const TKvCurve* c = engine_.CurCurve())
    for (const TKvSpline* s : {&c->pres, &c->eta_stat, &c->eta_tot, &c->pow, &c->Shaftpow, &c->N,
                               &c->I, &c->LwVol, &c->LwDP})
      AppendSplineKey(*s, key);
  for (TSampledCurve& entry : sampled_)
    if (entry.Key == key) {
      // The counter rises with each use and so orders the entries by age without a clock.
      entry.Used = ++sampleUse_;
      return entry.Samples;
    }
  TSampledCurve* slot = nullptr;
  if (sampled_.size() < kKept) {
    slot = &sampled_.emplace_back();
  } else {
    // With all places taken, the entry with the lowest use number, the one unused for longest, is
    // overwritten.
    slot = &*std::min_element(
        sampled_.begin(), sampled_.end(),
        [](const TSampledCurve& a, const TSampledCurve& b) { return a.Used < b.Used; });
  }
  slot->Key = key;
  slot->Samples = SampleCurve(false);
  slot->Used = ++sampleUse_;
  // The reference leads into the list and may become invalid at the next call or at DrawCurves;
  // the caller copies the points out at once.
  return slot->Samples;
}

void TFanViewCharts::FillOPSeries(double roundedVol) {
  // With the setting switched off the series keep their points but get no colour. Otherwise
  // fuchsia marks a fixed point and black a released one.
  const int color = !Settings.Show_BP_Para ? kNoColor : Arretiert ? kFuchsia : 0x000000;
  for (TChart& chart : charts_)
    for (TChartSeries& s : chart.Series)
      if (s.Tag == kTagOPCurve || s.Tag == kTagSystemCurve) s.Color = color;
  // Index -1 selects the operating point's own curve, which OPCurveSamples reads as the current
  // one.
  engine_.SetCurveIndex(-1);
  const int points = engine_.CurvePoints();
  // The finer or coarser sampling applies to this curve alone. The former count is put back before
  // the system curve below uses it for its steps.
  engine_.SetCurvePoints(49);
  const TCurveSamples& samples = OPCurveSamples();
  for (int k = 0; k < 7; ++k)
    if (TChartSeries* op = Chart(kCurveCharts[k]).FindTag(kTagOPCurve)) op->Points = samples[k];
  engine_.SetCurvePoints(points);
  // the system curve up to the larger of the crossing with the largest curve and the
  // target; no curve for an end or a point count that is not above 0
  TChartSeries* anl = Chart(TChartId::Pres).FindTag(kTagSystemCurve);
  const double a = engine_.MainOP().AnlParabel;
  if (anl && roundedVol > 0 && a > 0 && a < 10000000) {
    const double m = std::max<double>(engine_.maxBPIntersection().X, engine_.OPVol());
    const int count = engine_.CurvePoints();
    if (m > 0 && count > 0) {
      // The curve is y = a * x * x from 0 to m. The margin of 1 in the loop keeps the end point
      // when i * step is rounded slightly above m: with m = 1000 and 50 points the step is 20,
      // 1000 is taken and 1020 ends the loop.
      const double step = m / count;
      for (int i = 0;; ++i) {
        const double x = i * step;
        if (x > m + 1) break;
        anl->Points.push_back({x, a * x * x});
      }
    }
  }
}

void TFanViewCharts::ShowOPValues() {
  // Labels and series are brought up to date before the test for a fan, so a view without one
  // shows neither old numbers nor an old curve.
  FillValueLabels();
  for (TChart& chart : charts_)
    for (TChartSeries& s : chart.Series)
      if (s.Tag == kTagOPCurve || s.Tag == kTagSystemCurve) s.Points.clear();
  if (!HasFan) return;
  if (engine_.Riementrieb() && Arretiert) host_.RefreshTecData();
  // without a point neither its own curve nor a system curve through it
  if (ShowsPoint()) FillOPSeries(engine_.rMainOP().Vol);
  ShowSoundData();
  // Partial loads belong to a fixed point only. The engine's list is recomputed first, because the
  // host refills its display from it.
  if (Arretiert) {
    engine_.RecalcOPList();
    host_.RefillPartialLoads();
  }
}

void TFanViewCharts::FillValueLabels() {
  TOPValueLabels& l = labels_;
  // The shown numbers come from the rounded point; the unrounded one only decides whether there is
  // a control value at all.
  const TOperatingPoint& r = engine_.rMainOP();
  const TOperatingPoint& u = engine_.MainOP();
  // Without a point (none set yet, nothing computed, or a belt-driven fan whose point the
  // user has still to choose) every value stays empty: the panel shows no numbers of a
  // point the view does not have.
  const bool point = ShowsPoint() && (r.Vol > 0 || r.dp > 0);
  // The trailing blank is part of the label text. Without a point the text is empty, so the
  // callers of this lambda need no test of their own.
  auto value = [point](double v) { return point ? FloatToStr(v) + " " : std::string(); };
  l.LValue_V = value(r.Vol);
  l.LValue_dps = value(r.dp);
  l.LValue_dpd = value(r.dp_dyn);
  l.LValue_n = value(r.N);
  l.LValue_LW = value(r.Lw);
  l.LValue_seta = value(r.eta_stat);
  l.LValue_teta = value(r.eta_tot);
  const bool nozzle = point && r.dp_Inlet > 0;
  l.LTitle_dpInlet = nozzle ? " " + TranslateText("Düsendruck") + ":" : "";
  l.LValue_dpInlet = nozzle ? value(r.dp_Inlet) : "";
  l.LUnit_dpInlet = nozzle ? " " + Settings.PressureUnitStr : "";
  const int motor = MotorId();
  // For these two motor numbers the control value and the input power stay empty, and the
  // efficiency rating below is not set.
  const bool custom = motor == 100 || motor == 101;
  l.LValue_Con = (u.Control <= 0 || engine_.Riementrieb() || custom) ? "" : value(r.Control);
  // The label for the current is shared: with a motor number above 0 it holds the shaft power, and
  // stays empty when that is not above 0.
  if (motor <= 0)
    l.LValue_I = value(r.I);
  else
    l.LValue_I = r.PShaft > 0 ? value(r.PShaft) : "";
  l.LValue_tR = engine_.MotorTyp() == "EC" ? value(r.FMT) : "";
  l.LValue_P = (r.P > 0 && engine_.SelVar() && !custom) ? value(r.P) : "";
  if (!custom) {
    double v = 0;
    std::string title, unit;
    switch (Settings.EffRating) {
      case 1:
        v = r.FEI, title = "FEI";
        break;
      case 2:
        v = r.etaNCC, title = "NCC", unit = " %";
        break;
      default:
        v = r.SFP, title = "SFP", unit = " " + TranslateText("Ws/m\u00b3");
        break;
    }
    // Title, unit and value are set or cleared together, so no title is left standing without its
    // number.
    if (point && v > 0) {
      l.LTitle_SFP = " " + TranslateText(title) + ":";
      l.LUnit_SFP = unit;
      l.LValue_SFP = value(v);
    } else {
      l.LTitle_SFP.clear(), l.LUnit_SFP.clear(), l.LValue_SFP.clear();
    }
  }
  // The free area in square metres: millimetres are divided by 1e6, inches are first turned into
  // metres. 500 x 400 mm gives 0.2. Without geometry it stays 0 and no face velocity is shown.
  double area = 0;
  if (FGDaten) {
    if (FGDaten->GeoSystem == gsmm)
      area = FGDaten->FreeWidth * FGDaten->FreeHeight / 1e6;
    else if (FGDaten->GeoSystem == gsinch)
      area = (FGDaten->FreeWidth * 25.4 / 1000) * (FGDaten->FreeHeight * 25.4 / 1000);
  }
  l.LFiller_1.clear();
  if (point && r.Vol > 0 && area > 0) {
    double v = 0;
    // Each branch divides the airflow per second by the area in the matching unit; 10.7639 turns
    // square metres into square feet. 3600 m³/h through 0.2 m² gives 5 m/s, and so do 1000 l/s.
    switch (engine_.UnitSystem()) {
      case usImperial:
        v = r.Vol / 60 / (area * 10.7639);
        break;
      case uslsPA:
        v = r.Vol / (area * 1000);
        break;
      default:
        v = r.Vol / 3600 / area;
        break;
    }
    l.LFiller_1 = FaceVelocityText(v, engine_.VelocityUnit());
  }
}

std::vector<std::string> TFanViewCharts::SoundHeads() const {
  std::vector<std::string> heads;
  // The order is that of the cells ShowSoundData puts in a row. The first ten heads cover the
  // short rows of the second data set as well; the blank column and the sound pressure columns
  // follow only in full rows.
  for (const char* head : {"Octaves", "Summe", "63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz",
                           "2 kHz", "4 kHz", "8 kHz"})
    heads.push_back(TranslateText(head));
  heads.emplace_back();  // "Space"
  heads.push_back(TranslateText("LpA"));
  heads.push_back("1 m");
  heads.push_back(FloatToStr(engine_.NoiseDistance()) + " m");
  return heads;
}

void TFanViewCharts::ShowSoundData() {
  const TSoundData data = engine_.SoundData();
  const TOperatingPoint& op = engine_.MainOP();
  // the tables are made anew only when their spectra or captions changed; a side the
  // catalogue gives a spectrum shows the levels at the point, fixed or not (the same
  // as its bars), and empty cells while there is no point or it has no sound power
  const bool point = ShowsPoint();
  // Collects everything the tables are made from, language and units included, since the captions
  // contain both. Whatever newly influences a row must also go in here, or the comparison below
  // would keep old rows.
  TSoundSource source;
  for (int side = 0; side < 3; ++side) {
    source.Shown[side] = SideOf(data, side).Loaded;
    if (source.Shown[side]) source.Rows[side] = SoundedSide(op, point, data, side);
  }
  source.SecDS = engine_.HasSecDS(Settings.OnlyErP);
  if (source.SecDS)
    for (int side = 0; side < 3; ++side) source.Conn[side] = SideOf(data, side);
  source.Symbol = Settings.SoundSymbolStr;
  source.Unit = Settings.SoundUnitStr;
  source.Language = Globals().ProgramLanguage;
  if (soundSource_ && *soundSource_ == source) {
    // The finding has to be restored before the bars are drawn, because it decides their width and
    // positions. The bars are redrawn even when the tables stay.
    f63HzFound = sound63Hz_;
    DrawOctaveCharts();
    return;
  }
  soundRows_.clear();
  // SoundLevelTexts reports a 63 Hz level through this flag, so it starts at false and collects
  // over all screen rows.
  f63HzFound = false;
  auto row = [this](const TOctaves& o, bool full) {
    TSoundRow r;
    // the catalogue's mounting word in the label translated
    const std::string typ =
        o.Mounting.empty() ? o.Typ
                           : ReplaceText(o.Typ, "(" + o.Mounting, "(" + TranslateText(o.Mounting));
    const std::string caption = Settings.SoundSymbolStr + typ + " [" + Settings.SoundUnitStr + "]";
    r.push_back(caption);
    if (!o.Loaded) {
      // A side without a spectrum keeps its caption and gets empty cells, so every row has the
      // full number of columns.
      r.resize(full ? kSoundColumnCount : 10);
      if (full) r[kSoundLpCaptionColumn] = LwToLp(caption);
      return r;
    }
    for (std::string& level : SoundLevelTexts(o, f63HzFound)) r.push_back(std::move(level));
    if (full) {
      r.emplace_back();  // "Space"
      r.push_back(LwToLp(caption));
      r.push_back(FloatToStr(ShownSoundLevel(o.LP1)));
      r.push_back(FloatToStr(ShownSoundLevel(o.LPx)));
    }
    return r;
  };
  for (int side = 0; side < 3; ++side)
    if (source.Shown[side]) soundRows_.push_back(row(source.Rows[side], true));
  // Comes after the screen rows, which settle f63HzFound, and before the short rows, which reset
  // it.
  DrawOctaveCharts();
  connRows_.clear();
  if (source.SecDS) {
    const bool found = f63HzFound;
    f63HzFound = false;
    for (int side = 0; side < 3; ++side) connRows_.push_back(row(source.Conn[side], false));
    // the bars of the screen keep the finding of the screen table
    f63HzFound = found;
  }
  // The source is moved only now because the short rows above still read from it.
  soundSource_ = std::move(source);
  // Stored for the early return above, which brings the finding back without making the rows
  // again.
  sound63Hz_ = f63HzFound;
}

void TFanViewCharts::DrawOctaveCharts() {
  const TOperatingPoint& op = engine_.MainOP();
  const TSoundData data = engine_.SoundData();
  const bool point = ShowsPoint();
  // The largest total of the three sides sets one axis for all, so their bars can be compared by
  // height.
  double m = 0;
  for (int side = 0; side < 3; ++side) {
    const TOctaves o = SoundedSide(op, point, data, side);
    if (o.Loaded) m = std::max(m, o.Total);
  }
  for (int side = 0; side < 3; ++side) {
    TOctaveChart& c = octaves_[side];
    // Starts from an empty chart, so a side without levels loses its former bars but still gets
    // the common axis.
    c = TOctaveChart{};
    c.AxisMaximum = OctaveAxisMaximum(m);
    c.BarWidth = f63HzFound ? 50 : 60;
    const TOctaves o = SoundedSide(op, point, data, side);
    if (!o.Loaded) continue;
    c.Bars.push_back({0, ShownSoundLevel(o.Total)});
    // The total stands at 0 and position 1 stays free, matching OctaveAxisLabel.
    int x = 2;
    // a band without a level has no bar
    const auto bar = [&c, &x](double level) {
      if (HasBandLevel(level)) c.Bars.push_back({x, RoundDecimals(0, 0, level)});
      // Counts on even when no bar was added, so the following bands keep their own places.
      ++x;
    };
    if (f63HzFound) bar(o.Oct63Hz);
    for (double b : Bands125(o)) bar(b);
  }
}

// ---- Overlays --------------------------------------------------------------------

std::vector<TAreaPolygon> TFanViewCharts::AreaPolygons() const {
  std::vector<TAreaPolygon> out;
  if (!engine_.DefinedAreas) return out;
  int color = kNoColor;
  for (const auto& a : *engine_.DefinedAreas) {
    if (a->Variante != "FIELD") continue;
    // An area without a field type is drawn in any case, the ErP and Eta fields by their settings;
    // a field of another type is left out.
    bool drawn = false;
    if (a->FieldTyp.empty())
      drawn = true;
    else if (a->FieldTyp == "ErP")
      drawn = Settings.Show_ErP && (engine_.ErPField() || Settings.Show_ErPAll);
    else if (a->FieldTyp == "Eta")
      drawn = Settings.ShowEtaFields;
    if (!drawn || a->Points.empty()) continue;
    if (a->Definition == "INC")
      color = kIncColor;
    else if (a->Definition == "EXC")
      color = kExcColor;
    else if (a->Definition == "FREE")
      color = a->FieldColor;
    TAreaPolygon p;
    for (const TDefPoint& d : a->Points) p.Points.push_back({d.vol, d.dp});
    p.Color = color;
    p.Solid = !a->Definition.empty();
    out.push_back(std::move(p));
  }
  return out;
}

double TFanViewCharts::ShaftPowerAtStep() const {
  // Reads at the engine's current point index, so the caller has to set that first, as SampleCurve
  // does.
  const double p = CurveStepValue(engine_.CurCurve(), &TKvCurve::Shaftpow, false,
                                  engine_.CurvePoints(), engine_.PointIndex());
  return p >= 0.0001 ? p : 0;  // as the engine's input power at a step
}

bool TFanViewCharts::CurrentChartShowsShaftPower() const {
  // Asked both when the curve is sampled and when its title and marker are made, so the three
  // cannot disagree about the quantity.
  const TVariante* var = engine_.SelVar();
  return engine_.MotorTyp() == "IEC" || (var && var->fMotordaten.ID > 0);
}

TChartOverlay TFanViewCharts::Overlay(TChartId id) const {
  TChartOverlay o;
  const TChart& pres = Chart(TChartId::Pres);
  // Up to two series means only the operating-point and system curves exist, so there is nothing
  // to label.
  if (pres.Series.size() <= 2 || id == TChartId::SecondDS) return o;
  if (const TChartSeries* anl = pres.FindTag(kTagSystemCurve)) o.MarkerColor = anl->Color;
  const TOperatingPoint& mp = engine_.MainOP();
  // a view without a point marks none
  const bool point = ShowsPoint();
  // The marker stands at the airflow of the main point; only its height and size differ between
  // the charts.
  auto marker = [&](double y, double size) {
    if (point) o.Markers.push_back({{mp.Vol, y}, size});
  };
  if (id != TChartId::Pres) {
    const TVariante* var = engine_.SelVar();
    const bool motor = var && var->fMotordaten.ID > 0;
    const std::string shaft =
        TranslateText("Wellenleistung") + " [" + ShaftPowerUnitText(engine_.PowerSystem(), 0) + "]";
    switch (id) {
      case TChartId::StatEta:
        o.AxisTitle = TranslateText("stat. Eta") + " [%]", marker(mp.eta_stat, 0.05);
        break;
      case TChartId::TotEta:
        o.AxisTitle = TranslateText("tot. Eta") + " [%]", marker(mp.eta_tot, 0.04);
        break;
      case TChartId::Noise: {
        o.AxisTitle = Settings.SoundSymbolStr;
        if (!engine_.MainLWA().empty())
          o.AxisTitle += " " + TranslateText(engine_.MainOct().Mounting) + "," + engine_.MainLWA();
        o.AxisTitle += " [" + Settings.SoundUnitStr + "]";
        marker(mp.Lw, 0.04);
        break;
      }
      case TChartId::Power:
        o.AxisTitle = motor && var->fMotordaten.Baugroesse.empty()
                          ? shaft
                          : TranslateText("Eingangsleistung") + " [kW]";
        marker(mp.P, 0.04);
        break;
      case TChartId::Speed:
        o.AxisTitle = TranslateText("Drehzahl") + " [" + TranslateText("U/min") + "]";
        marker(mp.N, 0.04);
        break;
      case TChartId::Current:
        if (CurrentChartShowsShaftPower())
          o.AxisTitle = shaft, marker(mp.PShaft, 0.04);
        else
          o.AxisTitle = TranslateText("Strom") + " [A]", marker(mp.I, 0.04);
        break;
      default:
        break;
    }
    return o;
  }
  o.AxisTitle = "pfs [" + Settings.PressureUnitStr + "]";
  o.TitleFontSize = 10;
  for (size_t i = 0; i < pres.Series.size(); ++i) {
    const TChartSeries& s = pres.Series[i];
    if (s.Tag == kTagOPCurve || s.Points.empty()) continue;
    o.CurveLabels.push_back(
        CurveLabelOf(s, CurveLegendText(s.LegendTitle), {0, s.Points.front().Y}));
    // The label keeps the position of its series in the chart, not its place among the labels,
    // since some series are skipped above.
    o.CurveLabels.back().Series = static_cast<int>(i);
  }
  // sound values along the visible curves of the current set
  bool large = false;
  o.SoundLabels =
      SoundValues([](const TKvCurve& c) { return c.ShowNoise && c.Visible; }, false, large);
  // One value of three digits enlarges all rings, so they stay equal in size.
  for (TSoundLabel& s : o.SoundLabels) s.Radius = large ? 10 : 8;
  marker(mp.dp, 0.04);
  // When the target was not reached, a smaller marker shows it beside the computed point.
  if (point && OPResult != popReached) o.Markers.push_back({{mp.sVol, mp.sdp}, 0.02});
  if (ShowOPsInField && Arretiert) AddPartialLoads(o);
  o.AreaLabels = AreaLabels([](const std::string& t) { return TranslateText(t); });
  return o;
}

void TFanViewCharts::AddPartialLoads(TChartOverlay& o) const {
  const TOperatingPoint& mp = engine_.MainOP();
  o.PartialLoads.push_back({{mp.Vol, mp.dp}, mp.Caption()});
  for (const auto& p : engine_.OPList()) o.PartialLoads.push_back({{p->Vol, p->dp}, p->Caption()});
}

std::vector<TSoundLabel> TFanViewCharts::SoundValues(
    const std::function<bool(const TKvCurve&)>& use, bool secondSet, bool& large) const {
  TZephra& e = engine_;
  std::vector<TSoundLabel> sounds;
  // The method is const but moves the engine's curve index through the reference. It is remembered
  // here and put back at the end, because other readers rely on the selected curve.
  const int saved = secondSet ? e.SecDSCurveIndex() : e.CurveIndex();
  const int count = secondSet ? e.SecDSCurveCount() : e.CurveCount();
  for (int i = 0; i < count; ++i) {
    if (secondSet)
      e.SetSecDSCurveIndex(i);
    else
      e.SetCurveIndex(i);
    const TKvCurve* c = secondSet ? e.SecDSCurCurve() : e.CurCurve();
    if (!c || !use(*c)) continue;
    // a ring with the value of the ring before it on the curve says nothing new: two
    // rings of one value side by side read as one ring drawn twice
    std::string before;
    for (int n = 0; n < c->NoiseData.Count(); ++n) {
      const TNoiseData& d = *c->NoiseData.GetItem(n);
      if (!d.fVisible) continue;
      // The flag is only ever set, not cleared, so a caller can pass it through several calls and
      // get one finding for all. It is tested before the position, so a value without a place on
      // the chart counts too.
      if (RoundDecimals(0, 0, d.Noise) >= 100) large = true;
      if (d.vol <= 0 || d.dp <= 0) continue;
      std::string text = IntText(d.Noise);
      // Only the ring just before is compared, so a value that returns after a different one is
      // shown again.
      if (text == before) continue;
      before = text;
      sounds.push_back({std::move(text), {d.vol, d.dp}, c->CurveColor, 8});
    }
  }
  if (secondSet)
    e.SetSecDSCurveIndex(saved);
  else
    e.SetCurveIndex(saved);
  return sounds;
}

std::vector<TAreaLabel> TFanViewCharts::AreaLabels(
    const std::function<std::string(const std::string&)>& text) const {
  std::vector<TAreaLabel> out;
  const bool erp = Settings.Show_ErP && (engine_.ErPField() || Settings.Show_ErPAll);
  // With both field displays off there are no labels at all, not even for areas without a field
  // type.
  if (!(Settings.ShowEtaFields || erp) || !engine_.DefinedAreas) return out;
  for (const auto& a : *engine_.DefinedAreas) {
    if (a->FieldLabel.empty()) continue;
    if (a->FieldTyp == "ErP" && !erp) continue;
    if (a->FieldTyp == "Eta" && !Settings.ShowEtaFields) continue;
    out.push_back({{a->LabelVol, a->LabelDP},
                   text(a->FieldLabel),
                   a->LabelSize,
                   a->LabelColor,
                   a->LabelStyle & 0xF});
  }
  return out;
}

TChartOverlay TFanViewCharts::PrintOverlay(TPrintChartKind kind, TChartId source,
                                           const TChart& shown,
                                           const TPrintChartContext& context) const {
  TChartOverlay o;
  if (shown.Series.empty()) return o;
  // the screen chart's axis title, save on the curve page, which prints both titles on
  // the line under each chart; the chart's pen: the system curve's colour, else black
  const TChartOverlay screen = Overlay(source);
  if (kind != TPrintChartKind::Extra) o.AxisTitle = screen.AxisTitle;
  o.TitleFontSize = screen.TitleFontSize;
  o.MarkerColor = screen.MarkerColor != kNoColor ? screen.MarkerColor : 0x000000;
  const TOperatingPoint& mp = engine_.MainOP();
  auto translate = [&context](const std::string& t) { return TranslateTextTo(t, context.LangID); };
  // The extra charts take just the position of the first screen marker, for a fixed point, and
  // print it in a size of their own.
  if (kind == TPrintChartKind::Extra) {
    if (context.Fixed && !screen.Markers.empty())
      o.Markers.push_back({screen.Markers.front().At, 0.03});
    return o;
  }
  // curve labels; without a stored position at the left end of the airflow axis (0, or
  // the minimum of a logarithmic axis, which has no 0) at the curve's highest value
  const double left = shown.Bottom.Logarithmic ? shown.Bottom.Minimum : 0;
  for (size_t i = 0; i < shown.Series.size(); ++i) {
    const TChartSeries& s = shown.Series[i];
    if ((kind == TPrintChartKind::Compact && (s.Tag == 3 || s.Tag == kTagOPCurve)) ||
        (kind == TPrintChartKind::Detail && s.Tag == kTagOPCurve))
      continue;
    const std::string text = CurveLegendText(s.LegendTitle, context.LangID);
    if (text.empty()) continue;
    o.CurveLabels.push_back(CurveLabelOf(s, text, {left, s.MaxYValue()}));
    o.CurveLabels.back().Series = static_cast<int>(i);
  }
  // sound rings inside both axes
  auto inside = [&shown](const TSoundLabel& s) {
    return s.At.X >= shown.Bottom.Minimum && s.At.X <= shown.Bottom.Maximum &&
           s.At.Y >= shown.Left.Minimum && s.At.Y <= shown.Left.Maximum;
  };
  auto rings = [&](std::vector<TSoundLabel> sounds, int radius) {
    for (TSoundLabel& s : sounds)
      if (inside(s)) {
        s.Radius = radius;
        o.SoundLabels.push_back(std::move(s));
      }
  };
  bool large = false;
  if (kind == TPrintChartKind::SecondDS) {
    const TVariante* var = engine_.SelVar();
    // The same condition under which AddCurveSeries copies every curve to this chart; otherwise
    // only types 2 and 3 were copied, and rings of other curves would float without a line.
    const bool allCurves = var && var->FestSpgTyp != 0 && FixedVoltage;
    std::vector<TSoundLabel> sounds = SoundValues(
        [allCurves](const TKvCurve& c) {
          return c.ShowNoise && (allCurves || c.CurveType == 2 || c.CurveType == 3);
        },
        false, large);
    // The same flag goes through both calls, so the rings of both data sets get one radius.
    std::vector<TSoundLabel> second =
        SoundValues([](const TKvCurve& c) { return c.ShowNoise; }, true, large);
    sounds.insert(sounds.end(), second.begin(), second.end());
    rings(std::move(sounds), large ? 9 : 7);
    o.Rings = {4, 5, 9, 4, 7};
    return o;
  }
  if (kind == TPrintChartKind::Detail) {
    o.LabelFontSize = 12;
    std::vector<TSoundLabel> sounds =
        SoundValues([](const TKvCurve& c) { return c.ShowNoise && c.Visible; }, false, large);
    rings(std::move(sounds), large ? 12 : 9);
    o.Rings = {7, 8, 13, 7, 12};
  }
  if (context.Fixed) {
    const bool target = context.OPResult != popReached;
    // The compact chart marks the point with dots, the detailed one with markers. In both, an
    // unreached target is smaller than the point: 2 against 4, and 0.02 against 0.04.
    if (kind == TPrintChartKind::Compact) {
      o.Dots.push_back({{mp.Vol, mp.dp}, 4});
      if (target) o.Dots.push_back({{mp.sVol, mp.sdp}, 2});
    } else {
      o.Markers.push_back({{mp.Vol, mp.dp}, 0.04});
      if (target) o.Markers.push_back({{mp.sVol, mp.sdp}, 0.02});
      o.PointFontSize = 7;
      if (context.ShowOPsInField) AddPartialLoads(o);
    }
  }
  // area labels: on the compact chart as stored, on the detailed one in the print language
  if (kind == TPrintChartKind::Compact)
    o.AreaLabels = AreaLabels([](const std::string& t) { return t; });
  else
    o.AreaLabels = AreaLabels(translate);
  return o;
}

// ---- Pointer and keys ------------------------------------------------------------

void TFanViewCharts::KeyDown(bool shift, bool ctrl) {
  // Only a fixed point can be slid with the keys; a released one follows the pointer anyway.
  if (!Arretiert) return;
  if (shift && ctrl) {
    MoveOnBPLine = MoveOnBPAnlage = false;
  } else if (shift) {
    // The key pressed first wins: while one slide is active the other cannot start, so both flags
    // are not set together.
    if (!MoveOnBPAnlage) MoveOnBPLine = true;
  } else if (ctrl) {
    if (!MoveOnBPLine) MoveOnBPAnlage = true;
  }
}

void TFanViewCharts::KeyUp() { MoveOnBPLine = MoveOnBPAnlage = false; }

void TFanViewCharts::KeysHeld(bool shift, bool ctrl) {
  // one of the two alone slides the fixed point; both or none end the slides
  const bool one = Arretiert && shift != ctrl;
  MoveOnBPLine = one && shift;
  MoveOnBPAnlage = one && ctrl;
}
void TFanViewCharts::MouseLeave() { KeyUp(); }

void TFanViewCharts::MouseDown(TMouseButton button, TChartPoint value) {
  if (Chart(TChartId::Pres).Series.size() < 3) return;
  if (engine_.Riementrieb() && !LockedMotor) {
    // Still the state before the click. A fixed point being released keeps the chosen belt motor
    // and hands it over for the reload; a point about to be fixed passes none.
    if (Arretiert) {
      LastRTMot = {};
      host_.SelectedBeltMotor(LastRTMot);
    }
    host_.ClearVariantsForReload(Arretiert ? &LastRTMot : nullptr);
    ShowRTHint = true;
  }
  if (button == TMouseButton::Left) {
    // Each left click switches between fixed and released. The targets are set in both cases,
    // rounded to three significant digits, before the host is told.
    Arretiert = !Arretiert;
    engine_.SetOPVol(RoundSignificant(3, 0, value.X));
    engine_.SetOPdp(RoundSignificant(3, 0, value.Y));
    host_.SetOPPoint();
    // A released point follows the pointer: it is computed for the clicked targets at
    // once, as after the pointer's rest, not left at the values of the point before.
    if (!Arretiert && !engine_.Riementrieb()) host_.CalcOP();
  } else {
    // Ends a slide before the dialog opens, so the typed point is not moved along a curve
    // afterwards.
    MoveOnBPLine = MoveOnBPAnlage = false;
    TSetOP op;
    op.m_OK = false;
    op.UnitSys = static_cast<TUnitSystem>(Settings.UnitSys);
    op.AirflowUnit = Settings.AirflowUnitStr;
    op.PressureUnit = Settings.PressureUnitStr;
    // The dialog starts with the targets of a fixed point, or with the clicked place while the
    // point is released.
    const TChartPoint start = Arretiert ? TChartPoint{engine_.OPVol(), engine_.OPdp()} : value;
    op.Airflow = TSetOP::StartText(start.X);
    op.Pressure = TSetOP::StartText(start.Y);
    // checked in the units typed in before anything changes, the unit system included
    const auto refusal = [this](TUnitSystem unitSys, double vol, double dp) {
      return OperatingPointRefusal(engine_, unitSys, vol, dp);
    };
    // a point refused while the dialog is open: the dialog stays with the input
    op.Accepts = [this, &refusal](TUnitSystem unitSys, double vol, double dp) {
      // The lambda holds the check by reference, so the dialog data must not outlive this block.
      const std::string text = refusal(unitSys, vol, dp);
      if (!text.empty()) host_.Refused(text);
      return text.empty();
    };
    double vol = 0, dp = 0;
    if (host_.EditOperatingPoint(op) && op.Values(vol, dp)) {
      // The final input is checked once more, in the unit system the dialog ended with, before any
      // state changes.
      const std::string text = refusal(op.UnitSys, vol, dp);
      if (text.empty())
        TakeTypedPoint(op.UnitSys, vol, dp);
      else
        host_.Refused(text);
    }
  }
  host_.RebuildTenderPreview();
}

void TFanViewCharts::TakeTypedPoint(TUnitSystem unitSys, double vol, double dp) {
  TGlobals& g = Globals();
  // The former value is remembered and put back, so a caller that was already busy stays so.
  const bool busy = g.BusyFlag;
  g.BusyFlag = true;
  // The units change before the targets are set, because the typed values are in the new units.
  if (unitSys != Settings.UnitSys) {
    Settings.UnitSys = unitSys;
    host_.UpdateUnits(unitSys);
  }
  g.BusyFlag = busy;
  Arretiert = true;
  engine_.SetOPVol(vol);
  engine_.SetOPdp(dp);
  host_.SetOPPoint();
}

void TFanViewCharts::MouseMove(int px, int py, TChartPoint value) {
  // A repeated event at the same pixel must not restart the timer, or the pointer would not count
  // as resting.
  if (px == lmpX_ && py == lmpY_) return;
  lmpX_ = px, lmpY_ = py;
  lmpValue_ = value;
  timer_.Stop();
  timer_.Restart();
}

// The waiting pointer value is still in the old units, so its computation is dropped.
void TFanViewCharts::UnitsChanged() { timer_.Stop(); }

void TFanViewCharts::TimerMouseMoveTimer() {
  timer_.Stop();
  if (engine_.Riementrieb() && Arretiert && !LockedMotor) return;
  // A fixed point without a slide leaves both at 0, which the last test refuses, so nothing is
  // computed.
  double vol = 0, dp = 0;
  const TChart& pres = Chart(TChartId::Pres);
  if (pres.Series.size() > 1 && !Arretiert) {
    vol = lmpValue_.X, dp = lmpValue_.Y;
    if (vol < pres.Bottom.Minimum || dp < pres.Left.Minimum) return;
  }
  if (MoveOnBPLine) {
    if (!(lmpValue_.X > 0 && lmpValue_.Y > 0)) return;
    engine_.SetCurveIndex(-1);
    TKvCurve* own = engine_.CurCurve();
    if (!own) return;
    // Looks for the crossing of the point's own curve for the rounded pointer position, so the new
    // point stays on that curve.
    own->CalcIntersectionData(RoundSignificant(3, 0, lmpValue_.X),
                              RoundSignificant(3, 0, lmpValue_.Y));
    // without a crossing the point stays where it is
    if (!own->HasIntersection) return;
    vol = own->IntersectionData.Vol, dp = own->IntersectionData.dp;
  }
  if (MoveOnBPAnlage) {
    if (!(lmpValue_.X > 0)) return;
    // Slides along the system curve: the airflow comes from the pointer and the pressure follows
    // from it. With AnlParabel 0.0001 an airflow of 2000 gives 400.
    vol = RoundSignificant(3, 0, lmpValue_.X);
    dp = RoundSignificant(3, 0, vol * vol * engine_.MainOP().AnlParabel);
  }
  // a point on the flow axis (0 Pa, where the system curve of a 0 Pa point runs) as well
  if (TakesOperatingPoint(vol, dp)) {
    engine_.SetOPVol(vol);
    engine_.SetOPdp(dp);
    host_.CalcOP();
  }
}

}  // namespace zephra::viewer
