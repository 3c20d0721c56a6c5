/*
 * Gathers the open fan views into rows and turns the checked ones into chart lines, octave bars
 * and technical-data rows. FillCompareSheet rebuilds the row list from the tabs, and
 * ReloadCompareSheet then derives Lines, Bars and Data from it, so a refill shows in the charts
 * only after a reload. Mouse and point entry set cVol and cdp, and OP_OverAll passes them to the
 * views and reloads. CompareArretiert decides whether the point follows the mouse or stays.
 */
#include "app/core/comparison.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "app/core/view_tabs.h"
#include "base/colors.h"
#include "base/i18n/catalogue_title.h"
#include "base/text/numbers.h"
#include "calc/model/set_operating_point.h"
#include "engine/fan_list.h"
#include "engine/sound_levels.h"

namespace zephra {

namespace {

// A series without points gives minus infinity, so it never beats one that has points.
double MaxX(const TCompareSeries& s) {
  double m = -HUGE_VAL;
  for (const TdblPoint& p : s.Points) m = std::max(m, p.X);
  return m;
}

// The characteristic curve: the last series of tag 2 (10 with a fixed motor), else
// the first with the largest flow.
const TCompareSeries* CharacteristicSeries(const TCompareSource& s) {
  const int tag = s.MotorID >= 1 ? 10 : 2;
  const TCompareSeries* found = nullptr;
  for (const TCompareSeries& c : s.Pressure)
    if (c.Tag == tag) found = &c;
  if (found) return found;
  // The strict comparison keeps the first of several series with equal flow. The result is null
  // only when there is no pressure series at all.
  for (const TCompareSeries& c : s.Pressure)
    if (!found || MaxX(c) > MaxX(*found)) found = &c;
  return found;
}

// The last series of tag 5 wins; null when there is none.
const TCompareSeries* OperatingSeries(const TCompareSource& s) {
  const TCompareSeries* found = nullptr;
  for (const TCompareSeries& c : s.Pressure)
    if (c.Tag == 5) found = &c;
  return found;
}

const TOctaves& Side(const TCompareOP& op, int side) {
  if (side == osInlet) return op.OctavesIN;
  return side == osOutlet ? op.OctavesOUT : op.OctavesCAS;
}

}  // namespace

std::string CompareFigure(double value, const std::string& unit) {
  if (value == 0) return {};
  return unit.empty() ? FloatToStr(value) : FloatToStr(value) + " " + unit;
}

// For 1234.5 and 256.7, unit system 2 gives 1230 and 257, while 0 rounds both to whole numbers.
TdblPoint RoundCommonPoint(int unitSystem, double vol, double dp) {
  switch (unitSystem) {
    case 1:
      return {RoundSignificant(3, 0, vol), RoundSignificant(3, 0, dp)};
    case 2:
      return {RoundSignificant(3, 0, vol), std::round(dp)};
    default:
      return {std::round(vol), std::round(dp)};
  }
}

// Only a reference is kept, so the tabs must outlive the comparison.
TComparison::TComparison(TViewTabs& tabs) : tabs_(tabs) {}

// A view that does not implement IComparedView yields a default source, which callers recognise by
// DataLoaded.
TCompareSource TComparison::SourceOf(const IFanView& view) {
  if (const auto* c = dynamic_cast<const IComparedView*>(&view)) return c->CompareSource();
  return {};
}

void TComparison::FillCompareSheet() {
  CompareArretiert = false;
  AllowCompareOP = true;
  BottomTitle = "qV [" + Globals().CurAirflowUnit + "]";
  // The checks are carried over by caption, since the rows are about to be discarded. Two pages
  // with the same caption therefore both come back checked if either was; a page with a new
  // caption starts unchecked.
  std::set<std::string> checked;
  for (const TCompareRow& r : Rows)
    if (r.Checked) checked.insert(r.Caption);
  Rows.clear();
  for (int i = 0; i < tabs_.PageCount(); ++i) {
    const TViewPage& page = tabs_.Page(i);
    if (page.Tag != kTagView || !page.View) continue;
    const TCompareSource s = SourceOf(*page.View);
    if (!s.DataLoaded) continue;
    // One view with a fixed point is enough to start in the fixed state, and one belt-driven view
    // blocks the common point for all, whether their rows are checked or not.
    if (page.View->Request().Arretiert) CompareArretiert = true;
    if (s.BeltDrive) AllowCompareOP = false;
    // The row borrows the view from its page, so the list must be filled again after a page closes
    // and before the next reload. Group stays -1 until then.
    Rows.push_back({page.Caption, page.View.get(), checked.count(page.Caption) > 0, -1});
  }
}

void TComparison::ReloadCompareSheet() {
  Lines.clear();
  for (auto& b : Bars) b.clear();
  Data.clear();
  BottomTitle = "qV [" + Globals().CurAirflowUnit + "]";
  const int n = static_cast<int>(
      std::count_if(Rows.begin(), Rows.end(), [](const TCompareRow& r) { return r.Checked; }));
  // d advances only for rows that are really shown, which keeps the data-set indexes and so the
  // colours without gaps. If the second of three checked rows has no data, the groups are 0, -1,
  // 1.
  int d = 0;
  for (TCompareRow& row : Rows) {
    row.Group = -1;
    if (!row.Checked) continue;
    const TCompareSource s = SourceOf(*row.View);
    if (!s.DataLoaded || s.Pressure.empty()) continue;
    row.Group = d;
    AddRow(row, s, d, n);
    ++d;
  }
}

void TComparison::AddRow(TCompareRow& row, const TCompareSource& s, int d, int checkedCount) {
  const int fans = row.View->Request().FanCount;
  // Two or more fans put their number in front of the names, as in "2 x "; a single fan gets no
  // prefix.
  const std::string prefix = fans >= 2 ? std::to_string(fans) + " x " : "";
  // the operating curve, the figures and the octave bars of a fixed point only: a view
  // without one shows its catalogue curve alone
  const bool haveOP = row.View->Request().Arretiert;
  if (const TCompareSeries* c = CharacteristicSeries(s))
    Lines.push_back({d, prefix + s.vTyp, false, c->Points});
  if (ShowOPCurve && haveOP)
    if (const TCompareSeries* o = OperatingSeries(s))
      Lines.push_back({d, prefix + s.vTyp + " (" + Tr("Betriebspunkt") + ")", true, o->Points});

  TCompData data;
  data.Viewer = row.View;
  data.DataSet = d;
  data.HaveOP = haveOP;
  // a view with an own motor is named by its fan type and that motor: the catalogue's
  // name is that of the variant whose fan it borrows, with the catalogue's motor
  data.FanName = prefix + (s.OwnMotor.empty() ? CatalogueTitle(s.Bezeichnung, s.LangID)
                                              : s.vTyp + " " + s.OwnMotor);
  data.Variante = s.LangID;
  data.Spg_Variante = s.Voltage;
  data.ArtNo = s.ArtNr;
  data.MainLWA = s.MainLWA;
  data.PIKennung = s.Beschreibung;
  data.Drawing = s.Drawing;
  data.Texts = {data.FanName, data.ArtNo, data.Spg_Variante};
  if (!data.HaveOP) data.NoPoint = Tr("Please select an operating point");
  // OPData stays at its defaults without a fixed point, and Texts then ends after its first three
  // columns instead of going on to eleven.
  if (data.HaveOP) {
    data.OPData = s.OP;
    for (int side = osInlet; side <= osCasing; ++side) {
      const TOctaves& o = Side(s.OP, side);
      // A side that is switched off gets no bars at all, so switching it on needs a reload before
      // its chart can appear.
      if (!Octaves[side] || !o.Loaded) continue;
      TOctaveBars bars;
      bars.DataSet = d;
      bars.BarWidth = checkedCount < 3 ? 20 : 0;
      // the bands and the total as the fan view's table shows them, no bar for a band
      // without a level
      const auto bar = [](double level) {
        return HasBandLevel(level) ? ShownSoundLevel(level) : 0;
      };
      // The order must match OctaveLabels, total first. A missing 63 Hz band is entered as 0
      // rather than left out, so the other bands keep their positions.
      if (o.Total > 0)
        bars.Values = {ShownSoundLevel(o.Total),
                       s.Found63Hz ? bar(o.Oct63Hz) : 0,
                       bar(o.Oct125Hz),
                       bar(o.Oct250Hz),
                       bar(o.Oct500Hz),
                       bar(o.Oct1kHz),
                       bar(o.Oct2kHz),
                       bar(o.Oct4kHz),
                       bar(o.Oct8kHz)};
      Bars[side].push_back(bars);
    }
    // op refers into data, so it may be used only before data is moved into the list below.
    const TCompareOP& op = data.OPData;
    const TGlobals& g = Globals();
    // Power and current go through CompareFigure and are blank when 0; the other figures print
    // their zero.
    data.Texts.insert(
        data.Texts.end(),
        {FloatToStr(op.Vol) + " " + g.CurAirflowUnit, FloatToStr(op.dp) + " " + g.CurPressureUnit,
         CompareFigure(op.P, "kW"), FloatToStr(op.N) + " " + Tr("U/min"), CompareFigure(op.I, "A"),
         FloatToStr(op.eta_stat) + " %", FormatDecimals(2, 0, false, op.FEI),
         FloatToStr(op.Lw) + " " + g.CurSoundUnit + " " + g.CurSoundPowerText + " " + s.MainLWA});
  }
  Data.push_back(std::move(data));
}

// Sets the point on the views with data in all tabs, not just on the checked rows. Rounding
// applies to the values handed over; cVol and cdp keep their full precision.
void TComparison::OP_OverAll() {
  const TdblPoint p = RoundCommonPoint(Globals().SelUnit, cVol, cdp);
  tabs_.ForEachView([&](IFanView& view) {
    if (!SourceOf(view).DataLoaded) return;
    TFanViewRequest& r = view.Request();
    // The request must be complete before SetOPPoint is called, and the reload comes last because
    // it reads the views' new results.
    r.OPVol = p.X;
    r.OPdp = p.Y;
    r.Arretiert = true;
    view.SetOPPoint();
  });
  ReloadCompareSheet();
}

// The point follows the mouse only while it is not fixed. Positions left of or below the axes are
// clamped to 0.
void TComparison::MouseMove(double vol, double dp) {
  if (!HasCurves() || CompareArretiert || !AllowCompareOP) return;
  cVol = std::max(0.0, vol);
  cdp = std::max(0.0, dp);
  OP_OverAll();
}

// Each click switches between fixed and following, and in both cases the point first jumps to the
// clicked position.
void TComparison::LeftClick(double vol, double dp) {
  if (!HasCurves() || !AllowCompareOP) return;
  CompareArretiert = !CompareArretiert;
  cVol = std::max(0.0, vol);
  cdp = std::max(0.0, dp);
  OP_OverAll();
}

void TComparison::RightClick(double vol, double dp) {
  if (!HasCurves() || !AskPoint) return;
  const TGlobals& g = Globals();
  TPointEntry e{g.CurAirflowUnit, g.CurPressureUnit, g.SelUnit, TSetOP::StartText(vol),
                TSetOP::StartText(dp)};
  // A cancelled dialog or a text that cannot be read leaves the point and the fixed state as they
  // were.
  if (!AskPoint(e)) return;
  const std::optional<double> v = ReadTypedFigure(e.Vol), p = ReadTypedFigure(e.dp);
  if (!v || !p) return;
  cVol = *v;
  cdp = *p;
  // A typed point is fixed at once, otherwise the next mouse move would overwrite it.
  CompareArretiert = true;
  OP_OverAll();
}

std::vector<TdblPoint> TComparison::SystemCurve(const TCompareOP& op) {
  std::vector<TdblPoint> points;
  // Written as a negated comparison so that NaN is rejected too; it also keeps the division by
  // op.Vol below from meeting 0.
  if (!(op.Vol > 0) || !(op.dp > 0)) return points;
  for (int i = 0; i <= 15; ++i) {
    // For 3000 and 300, step 5 gives x = 1000 and a pressure of 300 / 9, about 33.3; step 15 ends
    // exactly on the point.
    const double x = op.Vol * i / 15;
    points.push_back({x, op.dp * (x / op.Vol) * (x / op.Vol)});
  }
  return points;
}

std::vector<TComparePointMark> TComparison::PointMarks() const {
  std::vector<TComparePointMark> marks;
  for (const TCompData& row : Data)
    if (row.HaveOP)
      marks.push_back({row.DataSet, {row.OPData.Vol, row.OPData.dp}, SystemCurve(row.OPData)});
  return marks;
}

// Fuchsia marks a fixed point, black one that still follows the mouse.
TColor TComparison::SystemCurveColor() const {
  return CompareArretiert ? kColorFuchsia : kColorBlack;
}

std::string TComparison::PressureTitle() const {
  return Tr("stat. Druck") + " [" + Globals().CurPressureUnit + "]";
}

std::string TComparison::OctaveTitle(TOctaveSide side) const {
  // Indexed by TOctaveSide, so the order must stay inlet, outlet, casing.
  static const char* const sides[] = {"(in) [", "(out) [", "(cas) ["};
  return Globals().CurSoundPowerText + sides[side] + Globals().CurSoundUnit + "]";
}

// Nine labels, one for each entry of TOctaveBars::Values. Only the total's label is translated.
std::vector<std::string> TComparison::OctaveLabels(
    const std::function<std::string(const std::string&)>& tr) {
  return {tr ? tr("Summe") : "Summe", "63", "125", "250", "500", "1000", "2000", "4000", "8000"};
}

}  // namespace zephra
