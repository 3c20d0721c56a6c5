#include "viewer/ui/curves/chart_widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/ui/chart_numbers.h"
#include "base/ui/drawing.h"
#include "calc/ui/pop_editor_form.h"
#include "engine/zephra.h"
#include "viewer/ui/curves/chart_events.h"

namespace zephra::viewer {

namespace {

constexpr double kUnderZ = 1.5;  // above the plot background, below grid and series
constexpr double kOverZ = 100;   // above everything of the chart
constexpr double kFarAway = std::numeric_limits<double>::infinity();
// The leader of a caption off its curve: a thin line.
constexpr double kLeaderWidth = 1;
// The column's charts share its height: each is at most 200 pixels high and gives up
// room down to 120, so that three charts fit beside the pressure chart at the window's
// default size; more charts than that scroll.
constexpr int kColumnChartHeight = 200, kColumnChartMinHeight = 138;
// The column of small charts: at least narrow enough that the pressure chart, the column
// and the fan view's value panel fit beside the catalogue browser at the window's default
// size; wider, with a third of the room the pressure chart does not need, up to the
// width at which its charts' plots are no longer squeezed.
constexpr int kColumnWidth = 190, kColumnMaxWidth = 280;
// The sound table's columns: caption, total, eight bands, the space, sound-pressure
// caption and the pressures at 1 m and at the distance.
// The bands narrow enough that the table fits the technical data beside the browser.
constexpr int kSoundColumnWidths[kSoundColumnCount] = {120, 52, 52, 52, 52,  52, 52,
                                                       52,  52, 52, 30, 120, 52, 52};
// The pressure chart's least size: room for a plot area of 300 x 200 beside its axes.
constexpr int kPresMinWidth = 390, kPresMinHeight = 330;
// The charts of the column's panels cpStatEta .. cpCurrent.
constexpr TChartId kColumnCharts[] = {TChartId::StatEta, TChartId::TotEta, TChartId::Power,
                                      TChartId::Noise,   TChartId::Speed,  TChartId::Current};

QFont ChartFont(int pointSize) {
  QFont f("Segoe UI");
  f.setPointSize(pointSize);
  return f;
}

// A field's label in its size and style.
QFont AreaLabelFont(const TAreaLabel& l) {
  QFont f = ChartFont(l.Size);
  f.setBold(l.Style & 1), f.setItalic(l.Style & 2), f.setUnderline(l.Style & 4),
      f.setStrikeOut(l.Style & 8);
  return f;
}

// The framed caption of a partial-load point at its pixel.
QRectF PointCaptionBox(QPointF at, const QFontMetricsF& metrics, const QString& caption) {
  return {at.x() + 5, at.y() - 4, metrics.horizontalAdvance(caption) + 4, metrics.height()};
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool UsesLog(const TChartAxis& a) {
  return a.Logarithmic && a.Minimum > 0 && a.Maximum > a.Minimum;
}

bool SamePoints(const std::vector<TChartPoint>& a, const std::vector<TChartPoint>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const TChartPoint& p, const TChartPoint& q) { return p.X == q.X && p.Y == q.Y; });
}

// The text rotated by 90 degrees (reading upwards) starting at (x, y).
void DrawRotated(QPainter& p, double x, double y, const QString& text) {
  p.save();
  p.translate(x, y);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), text);
  p.restore();
}

}  // namespace

namespace {

// The length of an offset in pixels (std::hypot, which guards against overflows that
// pixel offsets never reach, costs several times as much: the caption search takes
// millions of them).
double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double PointBoxDistance(QPointF p, const QRectF& box) {
  const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
  const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
  return Length(dx, dy);
}

QPointF NearestOnSegment(QPointF p, const QLineF& s) {
  const QPointF d = s.p2() - s.p1();
  const double length2 = d.x() * d.x() + d.y() * d.y();
  double t = 0;
  if (length2 > 0) t = std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0);
  return s.p1() + t * d;
}

// The part of a segment in the box (its closed area), from and to as fractions of its
// length, if it touches the box: the part of the segment's line inside each pair of the
// box's edges, cut down (Liang and Barsky), is left non-empty.
std::optional<std::pair<double, double>> SegmentInBox(const QLineF& segment, const QRectF& box) {
  const double x1 = segment.x1(), y1 = segment.y1(), dx = segment.dx(), dy = segment.dy();
  double from = 0, to = 1;
  const auto cut = [&](double p, double q) {
    if (p == 0) return q >= 0;  // parallel to the edge: inside it or not at all
    const double t = q / p;
    if (p < 0)
      from = std::max(from, t);
    else
      to = std::min(to, t);
    return from <= to;
  };
  if (cut(-dx, x1 - box.left()) && cut(dx, box.right() - x1) && cut(-dy, y1 - box.top()) &&
      cut(dy, box.bottom() - y1))
    return std::pair(from, to);
  return std::nullopt;
}

bool SegmentCrossesBox(const QLineF& segment, const QRectF& box) {
  return SegmentInBox(segment, box).has_value();
}

// The point of a segment nearest to a box (a point, a box without size) and its distance.
struct TNearest {
  double Distance = kFarAway;
  QPointF At;
};
TNearest SegmentBoxNearest(const QLineF& segment, const QRectF& box) {
  const auto offPoint = [&](QPointF p) {
    const QPointF on = NearestOnSegment(p, segment);
    return TNearest{Length(p.x() - on.x(), p.y() - on.y()), on};
  };
  // a point (the middle of a caption): its distance to the segment
  if (box.width() == 0 && box.height() == 0) return offPoint(box.topLeft());
  if (const auto inside = SegmentInBox(segment, box)) return {0, segment.pointAt(inside->first)};
  // else the nearest is an end of the segment or the segment's point nearest to a corner
  TNearest nearest{PointBoxDistance(segment.p1(), box), segment.p1()};
  const auto take = [&](const TNearest& n) {
    if (n.Distance < nearest.Distance) nearest = n;
  };
  take({PointBoxDistance(segment.p2(), box), segment.p2()});
  for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
    take(offPoint(corner));
  return nearest;
}

double SegmentBoxDistance(const QLineF& segment, const QRectF& box) {
  return SegmentBoxNearest(segment, box).Distance;
}

}  // namespace

// The segments of polylines in cells of a grid, so that a box is tested against the few
// segments near it only (a caption tries thousands of places along its curve).
class TSegmentGrid {
 public:
  explicit TSegmentGrid(const std::vector<QPolygonF>& lines) {
    for (const QPolygonF& line : lines) Add(line);
  }
  void Add(const QPolygonF& line) {
    for (qsizetype i = 0; i < line.size(); ++i)
      if (i > 0 || line.size() == 1) Add(QLineF(line[i > 0 ? i - 1 : 0], line[i]));
  }
  bool Empty() const { return segments_.empty(); }
  const std::vector<QLineF>& Segments() const { return segments_; }
  // Whether a segment runs through the box or ends inside it.
  bool Crosses(const QRectF& box) const {
    return Any(box, [&](const QLineF& segment) { return SegmentCrossesBox(segment, box); });
  }
  // Whether a segment comes nearer to the box than `distance`.
  bool Nearer(const QRectF& box, double distance) const {
    if (distance <= 0) return false;
    return Any(box.adjusted(-distance, -distance, distance, distance),
               [&](const QLineF& segment) { return SegmentBoxDistance(segment, box) < distance; });
  }
  // Whether a segment comes nearer to the box (or point) than `distance`, those of `own`
  // left out and those of another line where it runs along `own` (within kAlongOwn
  // pixels), which no caption can tell apart from it.
  bool OtherNearer(const QRectF& box, double distance, const TSegmentGrid& own) const {
    if (distance <= 0) return false;
    const auto near = [&](QPointF p) { return PointBoxDistance(p, box) < distance; };
    return Any(box.adjusted(-distance, -distance, distance, distance), [&](const QLineF& segment) {
      return SegmentBoxDistance(segment, box) < distance && AnyApartFrom(segment, own, near);
    });
  }
  // Whether a segment runs through the box where it runs apart from `own` (farther than
  // kAlongOwn pixels), the segments of `own` left out.
  bool CrossesApartFrom(const QRectF& box, const TSegmentGrid& own) const {
    return Any(box, [&](const QLineF& segment) {
      return SegmentCrossesBox(segment, box) &&
             AnyApartFrom(segment, own, [&](QPointF p) { return box.contains(p); });
    });
  }
  // How many segments the line crosses where they run apart from `own` (farther than
  // kAlongOwn pixels).
  int CrossingsApartFrom(const QLineF& line, const TSegmentGrid& own) const {
    // each segment once, also where it lies in several cells
    std::vector<size_t> near;
    const QRectF area = QRectF(line.p1(), line.p2()).normalized();
    for (int x = Cell(area.left()); x <= Cell(area.right()); ++x)
      for (int y = Cell(area.top()); y <= Cell(area.bottom()); ++y)
        if (const auto found = cells_.find(Key(x, y)); found != cells_.end())
          near.insert(near.end(), found->second.begin(), found->second.end());
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return static_cast<int>(std::count_if(near.begin(), near.end(), [&](size_t index) {
      QPointF at;
      return segments_[index].intersects(line, &at) == QLineF::BoundedIntersection &&
             !own.Nearer(QRectF(at, QSizeF(0, 0)), kJustBeyondAlongOwn);
    }));
  }
  // The point of the segments nearest to the box, and its distance (infinite without any).
  TNearest Nearest(const QRectF& box) const {
    TNearest nearest;
    const auto take = [&](const QLineF& segment) {
      if (const TNearest n = SegmentBoxNearest(segment, box); n.Distance < nearest.Distance)
        nearest = n;
      return false;
    };
    // the cells around the box first; every segment where none is that near
    const double reach = 2 * kCell;
    Any(box.adjusted(-reach, -reach, reach, reach), take);
    if (nearest.Distance <= reach) return nearest;
    for (const QLineF& segment : segments_) take(segment);
    return nearest;
  }
  double Distance(const QRectF& box) const { return Nearest(box).Distance; }

 private:
  static constexpr double kCell = 24;
  static constexpr double kAlongOwn = 1;
  // a point farther than kAlongOwn from a line has none of its segments nearer than this
  static inline const double kJustBeyondAlongOwn = std::nextafter(kAlongOwn, kFarAway);
  static int Cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
  // Whether a point of the segment where the test holds lies apart from `own`, its points
  // taken every half pixel: a line that meets `own` in a point only runs along it there.
  template <class Test>
  static bool AnyApartFrom(const QLineF& segment, const TSegmentGrid& own, Test test) {
    const int parts = std::max(1, static_cast<int>(std::ceil(segment.length() * 2)));
    for (int k = 0; k <= parts; ++k) {
      const QPointF p = segment.pointAt(static_cast<double>(k) / parts);
      if (test(p) && !own.Nearer(QRectF(p, QSizeF(0, 0)), kJustBeyondAlongOwn)) return true;
    }
    return false;
  }
  static std::int64_t Key(int x, int y) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
  }
  template <class Test>
  bool Any(const QRectF& area, Test test) const {
    for (int x = Cell(area.left()); x <= Cell(area.right()); ++x)
      for (int y = Cell(area.top()); y <= Cell(area.bottom()); ++y) {
        const auto found = cells_.find(Key(x, y));
        if (found == cells_.end()) continue;
        for (const size_t index : found->second)
          if (test(segments_[index])) return true;
      }
    return false;
  }
  void Add(const QLineF& segment) {
    const size_t index = segments_.size();
    segments_.push_back(segment);
    const QRectF bounds = QRectF(segment.p1(), segment.p2()).normalized();
    for (int x = Cell(bounds.left()); x <= Cell(bounds.right()); ++x)
      for (int y = Cell(bounds.top()); y <= Cell(bounds.bottom()); ++y)
        cells_[Key(x, y)].push_back(index);
  }
  std::vector<QLineF> segments_;
  std::unordered_map<std::int64_t, std::vector<size_t>> cells_;
};

// ---- Layers ----------------------------------------------------------------------

TChartLayer::TChartLayer(TFanChart& owner, bool top) : owner_(owner), top_(top) {
  setParentItem(&owner);
  setZValue(top ? kOverZ : kUnderZ);
  setFlag(QGraphicsItem::ItemStacksBehindParent, false);
}

QRectF TChartLayer::boundingRect() const { return QRectF(QPointF(0, 0), owner_.size()); }

void TChartLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (top_)
    owner_.PaintOver(*painter);
  else
    owner_.PaintUnder(*painter);
}

// ---- A chart of the model --------------------------------------------------------

TFanChart::TFanChart(TFanViewCharts& model, TChartId id, TChart print) : TFanChart(model, id) {
  print_ = std::move(print);
  Refresh();
}

TFanChart::TFanChart(TFanViewCharts& model, TChartId id) : model_(model), id_(id) {
  legend()->hide();
  setBackgroundRoundness(0);
  // room left of the axis labels for the turned axis title (at most 10 points high)
  setMargins(QMargins(18, 6, 6, 4));
  anchor_ = new QLineSeries();
  anchor_->setPen(Qt::NoPen);
  addSeries(anchor_);
  under_ = new TChartLayer(*this, false);
  over_ = new TChartLayer(*this, true);
  Refresh();
}

void TFanChart::SetAxis(QAbstractAxis*& axis, const TChartAxis& m, Qt::Orientation o,
                        std::optional<TChartAxis>& handed) {
  const bool log = UsesLog(m);
  const bool isLog = axis && qobject_cast<QLogValueAxis*>(axis);
  if (!axis || log != isLog) {
    if (axis) {
      removeAxis(axis);
      delete axis;
    }
    if (log) {
      auto* a = new QLogValueAxis();
      a->setBase(10);
      // the chart's own grid steps are drawn by the layers
      a->setGridLineVisible(false);
      a->setLabelsVisible(false);
      axis = a;
    } else {
      auto* v = new QValueAxis();
      v->setTickType(QValueAxis::TicksDynamic);
      v->setTickAnchor(0);
      v->setLabelFormat("%.6g");
      axis = v;
    }
    axis->setLabelsFont(ChartFont(8));
    axis->setTitleFont(ChartFont(8));
    addAxis(axis, o == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    for (QAbstractSeries* s : series()) s->attachAxis(axis);
    handed.reset();
  }
  // an axis the model did not change stays as it is (and keeps the fitted grid step)
  if (handed && handed->Logarithmic == m.Logarithmic && handed->Minimum == m.Minimum &&
      handed->Maximum == m.Maximum && handed->Increment == m.Increment && handed->Title == m.Title)
    return;
  handed = m;
  const double lo = log ? m.Minimum : 0;
  const double hi = m.Maximum > lo ? m.Maximum : lo + 1;
  if (auto* v = qobject_cast<QValueAxis*>(axis)) {
    // an axis without values shows its unit range in one step
    const double step = m.Increment > 0 && m.Maximum > lo ? m.Increment : hi - lo;
    // one step over the old and the new range first: neither is ever laid out with a
    // far finer step (a label for each of its ticks)
    v->setTickInterval(std::max({step, hi - lo, v->max() - v->min()}));
    v->setRange(lo, hi);
    v->setTickInterval(step);
  } else if (auto* l = qobject_cast<QLogValueAxis*>(axis)) {
    l->setRange(lo, hi);
  }
  axis->setTitleText(o == Qt::Horizontal ? Q(m.Title) : QString());
}

void TFanChart::Refresh() {
  // the numbers in the format the program uses at the time of the drawing
  ui::LocalizeChartNumbers(*this);
  const TChart& m = Shown();
  SetAxis(bottom_, m.Bottom, Qt::Horizontal, handedBottom_);
  SetAxis(left_, m.Left, Qt::Vertical, handedLeft_);
  const bool logX = UsesLog(m.Bottom), logY = UsesLog(m.Left);
  if (logX != handedLogX_ || logY != handedLogY_) handed_.clear();
  handedLogX_ = logX, handedLogY_ = logY;
  while (lines_.size() > m.Series.size()) {
    removeSeries(lines_.back());
    delete lines_.back();
    lines_.pop_back();
  }
  while (lines_.size() < m.Series.size()) {
    auto* s = new QLineSeries();
    addSeries(s);
    s->attachAxis(bottom_);
    s->attachAxis(left_);
    lines_.push_back(s);
  }
  TChartSeries never;
  never.Width = -1;  // a new Qt series has not been handed anything
  handed_.resize(m.Series.size(), never);
  for (size_t i = 0; i < m.Series.size(); ++i) {
    const TChartSeries& ms = m.Series[i];
    TChartSeries& shown = handed_[i];
    // a series that did not change keeps its Qt series as it is (a preview changes only
    // the operating point's series)
    if (shown.Tag == ms.Tag && shown.Color == ms.Color && shown.Width == ms.Width &&
        SamePoints(shown.Points, ms.Points))
      continue;
    QLineSeries* s = lines_[i];
    const QColor color = ui::ColorFromBgr(ms.Color);
    QPen pen(color.isValid() ? color : QColor(Qt::transparent), ms.Width);
    if (ms.Style == TLineStyle::Dash)
      pen.setStyle(Qt::DashLine);
    else if (ms.Style == TLineStyle::ByTag && (ms.Tag == kTagOPCurve || ms.Tag == kTagSystemCurve))
      pen.setStyle(Qt::DashDotDotLine);
    if (s->pen() != pen) s->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(ms.Points.size()));
    // a logarithmic axis drops a series holding a value <= 0: such points stay out
    for (const TChartPoint& p : ms.Points)
      if ((!logX || p.X > 0) && (!logY || p.Y > 0)) points.append(QPointF(p.X, p.Y));
    s->replace(points);
    s->setVisible(color.isValid());
    shown.Tag = ms.Tag, shown.Color = ms.Color, shown.Width = ms.Width, shown.Points = ms.Points;
  }
  FitTicks();
  under_->update();
  over_->update();
}

void TFanChart::FitTicks() {
  // Qt leaves out the text of a label that is higher (left) or wider (bottom) than its
  // step less the padding: the step doubles until every label has its room
  auto fit = [](QAbstractAxis* axis, const TChartAxis& m, double length, bool vertical) {
    auto* v = qobject_cast<QValueAxis*>(axis);
    if (!v || m.Increment <= 0 || m.Maximum <= 0) return;
    const QFontMetricsF fm(v->labelsFont());
    const double room =
        vertical ? fm.height() + 12 : fm.horizontalAdvance(Q(FloatToStr(m.Maximum))) + 12;
    double step = m.Increment;
    while (length > 0 && m.Maximum / step > 1 && length / (m.Maximum / step) < room) step *= 2;
    if (v->tickInterval() != step) v->setTickInterval(step);
  };
  const TChart& m = Shown();
  fit(left_, m.Left, plotArea().height(), true);
  fit(bottom_, m.Bottom, plotArea().width(), false);
}

QPointF TFanChart::ToPosition(TChartPoint v) const {
  const TChart& m = Shown();
  if (UsesLog(m.Bottom)) v.X = std::max(v.X, m.Bottom.Minimum);
  if (UsesLog(m.Left)) v.Y = std::max(v.Y, m.Left.Minimum);
  return const_cast<TFanChart*>(this)->mapToPosition(QPointF(v.X, v.Y), anchor_);
}

TChartPoint TFanChart::ToValue(QPointF position) const {
  const QPointF v = const_cast<TFanChart*>(this)->mapToValue(position, anchor_);
  return {v.x(), v.y()};
}

void TFanChart::PaintLogGrid(QPainter& p, bool labels) {
  const TChart& m = Shown();
  const QRectF area = plotArea();
  p.save();
  p.setFont(ChartFont(8));
  for (int o = 0; o < 2; ++o) {
    const TChartAxis& a = o == 0 ? m.Bottom : m.Left;
    if (!UsesLog(a) || a.Increment <= 0) continue;
    // grid steps from 0 at the axis's increment, within the axis range
    for (double v = a.Increment; v <= a.Maximum + 1e-9; v += a.Increment) {
      if (v < a.Minimum) continue;
      const QPointF pos =
          o == 0 ? ToPosition({v, m.Left.Minimum}) : ToPosition({m.Bottom.Minimum, v});
      const QString text = Q(FloatToStr(v));
      if (!labels) {
        p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
        if (o == 0)
          p.drawLine(QPointF(pos.x(), area.top()), QPointF(pos.x(), area.bottom()));
        else
          p.drawLine(QPointF(area.left(), pos.y()), QPointF(area.right(), pos.y()));
      } else {
        p.setPen(Qt::black);
        const QFontMetricsF fm(p.font());
        if (o == 0)
          p.drawText(
              QPointF(pos.x() - fm.horizontalAdvance(text) / 2, area.bottom() + fm.ascent() + 3),
              text);
        else
          p.drawText(
              QPointF(area.left() - fm.horizontalAdvance(text) - 4, pos.y() + fm.ascent() / 2),
              text);
      }
    }
  }
  p.restore();
}

void TFanChart::PaintUnder(QPainter& p) {
  PaintLogGrid(p, false);
  if (id_ != TChartId::Pres) return;
  p.save();
  p.setClipRect(plotArea());
  QColor last(Qt::white);
  for (const TAreaPolygon& a : model_.AreaPolygons()) {
    if (a.Color != kNoColor) last = ui::ColorFromBgr(a.Color);
    QPolygonF poly;
    // through the axes' own mapping, so the area also sits right on a logarithmic axis
    for (const TChartPoint& pt : a.Points) poly << ToPosition(pt);
    p.setPen(QPen(last, 1));
    p.setBrush(a.Solid ? QBrush(last) : Qt::NoBrush);
    p.drawPolygon(poly);
  }
  p.restore();
}

void TFanChart::PaintOver(QPainter& p) {
  PaintLogGrid(p, true);
  if (!print_) PaintOverlay(p, model_.Overlay(id_));
}

QFont TFanChart::CaptionFont(const TChartOverlay& o) { return ChartFont(o.LabelFontSize); }

QRectF TFanChart::RingBox(const TSoundLabel& s, const TRingStyle& ring) const {
  const QPointF at = ToPosition(s.At);
  const double x = std::lround(at.x()), y = std::lround(at.y());
  return {x - s.Radius, y - s.Radius, 2.0 * s.Radius + ring.Extra, 2.0 * s.Radius + ring.Extra};
}

std::vector<TSoundLabel> TFanChart::ShownRings(const TChartOverlay& o) const {
  std::vector<TSoundLabel> shown;
  if (o.SoundLabels.empty()) return shown;
  const QRectF plot = plotArea();
  // the operating point's marks: its marker lines, the dots, the partial-load points
  // with their captions
  std::vector<QLineF> lines;
  if (ui::ColorFromBgr(o.MarkerColor).isValid())
    for (const TChartMarker& m : o.Markers)
      for (const QLineF& l :
           ui::ChartMarkerLines(*const_cast<TFanChart*>(this), m.At.X, m.At.Y, m.Size))
        lines.push_back(l);
  std::vector<QRectF> marks;
  for (const TChartDot& d : o.Dots) {
    const QPointF at = ToPosition(d.At);
    marks.emplace_back(at.x() - d.Half, at.y() - d.Half, 2 * d.Half, 2 * d.Half);
  }
  const QFontMetricsF points(ChartFont(o.PointFontSize));
  for (const TPointLabel& l : o.PartialLoads) {
    const QPointF at = ToPosition(l.At);
    marks.emplace_back(at.x() - 4, at.y() - 4, 8, 8);
    marks.push_back(PointCaptionBox(at, points, Q(l.Caption)));
  }
  const QFontMetricsF values(ChartFont(o.Rings.FontSize));
  for (const TSoundLabel& s : o.SoundLabels) {
    if (!plot.contains(ToPosition(s.At))) continue;
    // the ring with its value (which may stand out of a small ring), a pixel around it
    const QRectF ring = RingBox(s, o.Rings);
    const QString text = Q(s.Text);
    const int dx = text.size() >= 3 ? o.Rings.LongDx : o.Rings.ShortDx;
    const QPointF centre(std::lround(ToPosition(s.At).x()), std::lround(ToPosition(s.At).y()));
    const QRectF value(centre.x() - dx, centre.y() - o.Rings.Dy, values.horizontalAdvance(text),
                       values.height());
    const QRectF around = ring.united(value).adjusted(-1, -1, 1, 1);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const QLineF& l) { return SegmentCrossesBox(l, around); }) ||
        std::any_of(marks.begin(), marks.end(),
                    [&](const QRectF& m) { return m.intersects(around); }))
      continue;
    shown.push_back(s);
  }
  return shown;
}

std::vector<QRectF> TFanChart::MarkBoxes(const TChartOverlay& o) const {
  const QRectF plot = plotArea();
  std::vector<QRectF> boxes;
  for (const TSoundLabel& s : ShownRings(o)) boxes.push_back(RingBox(s, o.Rings));
  for (const TAreaLabel& l : o.AreaLabels) {
    const QRectF box = QFontMetricsF(AreaLabelFont(l))
                           .boundingRect(QRectF(ToPosition(l.At), QSizeF(400, 60)),
                                         Qt::AlignLeft | Qt::AlignTop, Q(l.Text));
    if (box.intersects(plot)) boxes.push_back(box);
  }
  const QFontMetricsF points(ChartFont(o.PointFontSize));
  for (const TPointLabel& l : o.PartialLoads) {
    const QPointF at = ToPosition(l.At);
    boxes.emplace_back(at.x() - 4, at.y() - 4, 8, 8);
    boxes.push_back(PointCaptionBox(at, points, Q(l.Caption)));
  }
  for (const TChartDot& d : o.Dots) {
    const QPointF at = ToPosition(d.At);
    boxes.emplace_back(at.x() - d.Half, at.y() - d.Half, 2 * d.Half, 2 * d.Half);
  }
  return boxes;
}

std::vector<TFanChart::TPlacedCaption> TFanChart::PlaceCaptions(const TChartOverlay& o) const {
  std::vector<TPlacedCaption> placed;
  if (o.CurveLabels.empty()) return placed;
  const QRectF plot = plotArea();
  // the captions keep clear of the marks and of each other ...
  const std::vector<QRectF> taken = MarkBoxes(o);
  // ... of every drawn line, each at its pixels as Qt draws it, and of the markers
  auto* self = const_cast<TFanChart*>(this);
  std::vector<QPolygonF> lines, marks;
  std::vector<QPolygonF> own(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    QLineSeries* s = lines_[i];
    if (!s->isVisible() || s->count() < 2) continue;
    QPolygonF line;
    for (const QPointF& pt : s->points()) line << self->mapToPosition(pt, s);
    own[i] = line;
    lines.push_back(std::move(line));
  }
  if (ui::ColorFromBgr(o.MarkerColor).isValid())
    for (const TChartMarker& m : o.Markers)
      for (const QLineF& l : ui::ChartMarkerLines(*self, m.At.X, m.At.Y, m.Size))
        marks.push_back(QPolygonF({l.p1(), l.p2()}));
  places_.resize(o.CurveLabels.size());
  const QFontMetricsF metrics(CaptionFont(o));
  // the ways a caption is held by its curve, each tried after the one before: beside it,
  // on it, off it with a leader
  enum TWay { kBeside, kOnOwn, kByLeader };
  // a caption placed: its index, and for one by a leader what its place costs
  struct TPlacing {
    size_t Index;
    TPlacedCaption Caption;
    double Cost = 0;
  };
  // a caption, if it has a place clear of the boxes held by its curve that way
  const auto placeOne = [&](TCaptionRoom& room, size_t i, const std::vector<QRectF>& boxes,
                            TWay way) -> std::optional<TPlacing> {
    const TCurveLabel& l = o.CurveLabels[i];
    QPointF at = ToPosition(l.At);
    at.ry() += l.PixelDown;
    const QString text = Q(l.Text);
    const QRectF box =
        metrics.boundingRect(QRectF(at, QSizeF(400, 40)), Qt::AlignLeft | Qt::AlignTop, text);
    const bool known = l.Series >= 0 && static_cast<size_t>(l.Series) < own.size();
    const QPolygonF& curve = known ? own[static_cast<size_t>(l.Series)] : QPolygonF();
    if (way == kByLeader) {
      const std::optional<TCaptionRoom::TLeaderPlace> free =
          room.LeaderPlace(box, boxes, curve, l.Color);
      if (!free) return std::nullopt;
      return TPlacing{i, {text, free->Box, l.Color, l.Series, false, free->Leader}, free->Cost};
    }
    // the places to try, kept while the caption's box, its curve and the plot stay
    TCaptionPlaces& kept = places_[i];
    if (kept.Label != box || kept.Room != plot || kept.Own != curve)
      kept = {box, plot, curve, CaptionPlaces(box, plot, curve)};
    const std::optional<QRectF> free =
        room.Place(box, boxes, curve, &kept.Places,
                   way == kOnOwn ? TCaptionHold::OnOwn : TCaptionHold::Beside);
    if (!free) return std::nullopt;
    return TPlacing{i, {text, *free, l.Color, l.Series, way == kOnOwn, {}}};
  };
  // The captions in an order: the first `urgent` of it (those held by a leader or left out
  // the first time) each held beside its curve, on it or by a leader before the others
  // place theirs; then the others beside their curves, those left on theirs, and those
  // still left by a leader. `left`: those without a place.
  using TPlaced = std::vector<TPlacing>;
  const auto placeAll = [&](const std::vector<size_t>& order, size_t urgent, size_t& left) {
    TCaptionRoom room(plot, lines, marks);
    TPlaced all;
    std::vector<QRectF> boxes = taken;
    // the caption held the first way of the ways given that has room for it
    const auto hold = [&](size_t i, TWay first, TWay last) {
      for (int way = first; way <= last; ++way)
        if (std::optional<TPlacing> placing = placeOne(room, i, boxes, static_cast<TWay>(way))) {
          const TPlacedCaption& caption = placing->Caption;
          boxes.push_back(caption.Box);
          if (!caption.Leader.isNull()) room.AddLeader(caption.Leader, caption.Color);
          all.push_back(std::move(*placing));
          return true;
        }
      return false;
    };
    left = 0;
    std::vector<size_t> notBeside, notOn;
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = order[k];
      if (o.CurveLabels[i].Text.empty()) continue;
      if (k < urgent)
        left += hold(i, kBeside, kByLeader) ? 0 : 1;
      else if (!hold(i, kBeside, kBeside))
        notBeside.push_back(i);
    }
    for (size_t i : notBeside)
      if (!hold(i, kOnOwn, kOnOwn)) notOn.push_back(i);
    for (size_t i : notOn) left += hold(i, kByLeader, kByLeader) ? 0 : 1;
    return all;
  };
  const auto count = [](const TPlaced& p, auto way) {
    return std::count_if(p.begin(), p.end(), [&](const TPlacing& c) { return way(c); });
  };
  const auto byLeader = [](const TPlacing& c) { return !c.Caption.Leader.isNull(); };
  const auto onPlate = [](const TPlacing& c) { return c.Caption.Plate; };
  // the captions in their order; where some go by a leader or on a plate, because a
  // caption placed before took their room (a middle curve's caption in the gap above the
  // lowest curve), those go first, and the order that leaves fewer out, then holds fewer by
  // a leader, then has the cheaper leaders (the shorter, crossing fewer lines), then puts
  // fewer on plates, wins
  std::vector<size_t> order(o.CurveLabels.size());
  std::iota(order.begin(), order.end(), size_t{0});
  size_t left = 0;
  TPlaced best = placeAll(order, 0, left);
  if (left > 0 || count(best, byLeader) > 0 || count(best, onPlate) > 0) {
    std::vector<size_t> first;
    const auto placedAs = [&](auto way) {
      for (const TPlacing& c : best)
        if (way(c)) first.push_back(c.Index);
    };
    // those left out or by a leader, then those on a plate, then the rest
    for (size_t i : order)
      if (std::none_of(best.begin(), best.end(), [&](const TPlacing& c) { return c.Index == i; }))
        first.push_back(i);
    placedAs(byLeader);
    const size_t urgent = first.size();
    placedAs(onPlate);
    for (size_t i : order)
      if (std::find(first.begin(), first.end(), i) == first.end()) first.push_back(i);
    size_t leftAgain = 0;
    TPlaced again = placeAll(first, urgent, leftAgain);
    const auto rank = [&](const TPlaced& p, size_t out) {
      double leaders = 0;
      for (const TPlacing& c : p) leaders += c.Cost;
      return std::make_tuple(out, count(p, byLeader), leaders, count(p, onPlate));
    };
    if (rank(again, leftAgain) < rank(best, left)) best = std::move(again), left = leftAgain;
  }
  std::sort(best.begin(), best.end(),
            [](const TPlacing& a, const TPlacing& b) { return a.Index < b.Index; });
  for (TPlacing& c : best) placed.push_back(std::move(c.Caption));
  return placed;
}

void TFanChart::PaintOverlay(QPainter& p, const TChartOverlay& o) {
  if (o.Empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // the axis title turned upwards inside the chart's frame (its background, within the
  // layout's margins) left of the axis labels, centred on the frame's height; a title
  // longer than the frame is high (a small chart's in German) in a smaller font, else
  // elided; published with its box and the frame for the layout check
  qreal left = 0, top = 0, right = 0, bottom = 0;
  layout()->getContentsMargins(&left, &top, &right, &bottom);
  const QRectF frame = QRectF(QPointF(0, 0), size()).adjusted(left, top, -right, -bottom);
  p.setPen(Qt::black);
  const double room = frame.height() - 2 * ui::kAxisTitleMargin;
  const ui::TFittedTitle title = ui::FitAxisTitle(Q(o.AxisTitle), ChartFont(o.TitleFontSize), room);
  p.setFont(title.Font);
  const QFontMetricsF titleMetrics(title.Font);
  const double length = titleMetrics.horizontalAdvance(title.Text);
  const double x = frame.left() + 1 + titleMetrics.ascent();
  const double end =
      std::min(frame.bottom() - ui::kAxisTitleMargin, frame.center().y() + length / 2);
  DrawRotated(p, x, end, title.Text);
  const QRectF titleBox(x - titleMetrics.ascent(), end - length, titleMetrics.height(), length);
  setProperty(ui::kAxisTitleProperty, QVariantList{title.Text, title.Font, room, titleBox, frame});
  setProperty(ui::kElidesProperty, title.Elided);
  const std::vector<TPlacedCaption> captions = PlaceCaptions(o);
  for (const TPlacedCaption& c : captions) {
    if (c.Plate)
      p.fillRect(c.Box.adjusted(-1, -1, 1, 1),
                 isPlotAreaBackgroundVisible() ? plotAreaBackgroundBrush() : backgroundBrush());
    const QColor color = ui::ColorFromBgr(c.Color);
    // a caption off its curve: its leader, a thin line in the curve's colour
    if (!c.Leader.isNull()) {
      p.setPen(QPen(color, kLeaderWidth));
      p.drawLine(c.Leader);
    }
    p.setFont(CaptionFont(o));
    p.setPen(color);
    p.drawText(c.Box, Qt::AlignLeft | Qt::AlignTop, c.Text);
  }
  const TRingStyle& ring = o.Rings;
  // sound values outside the axes are left out
  int reach = 0;
  for (const TSoundLabel& s : o.SoundLabels) reach = std::max(reach, s.Radius + ring.Extra);
  p.setClipRect(plotArea().adjusted(-reach, -reach, reach, reach));
  p.setFont(ChartFont(ring.FontSize));
  for (const TSoundLabel& s : ShownRings(o)) {
    const QPointF at = ToPosition(s.At);
    const QColor c = ui::ColorFromBgr(s.Color);
    const int x = static_cast<int>(std::lround(at.x())), y = static_cast<int>(std::lround(at.y()));
    const int r = s.Radius;
    p.setPen(c);
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(x - r, y - r, 2 * r + ring.Extra, 2 * r + ring.Extra));
    const QString text = Q(s.Text);
    const int dx = text.size() >= 3 ? ring.LongDx : ring.ShortDx;
    p.drawText(QRectF(x - dx, y - ring.Dy, 60, 30), Qt::AlignLeft | Qt::AlignTop, text);
  }
  p.setClipping(false);
  const QColor fuchsia(0xFF, 0x00, 0xFF);
  for (const TChartDot& d : o.Dots) {
    const QPointF at = ToPosition(d.At);
    p.setPen(fuchsia);
    p.setBrush(fuchsia);
    p.drawEllipse(at, d.Half, d.Half);
  }
  const QColor marker = ui::ColorFromBgr(o.MarkerColor);
  if (marker.isValid())
    for (const TChartMarker& m : o.Markers)
      ui::DrawChartMarker(p, *this, marker, m.At.X, m.At.Y, m.Size);
  p.setFont(ChartFont(o.PointFontSize));
  for (const TPointLabel& l : o.PartialLoads) {
    const QPointF at = ToPosition(l.At);
    p.setPen(Qt::NoPen);
    p.setBrush(fuchsia);
    p.drawEllipse(at, 4, 4);
    const QString caption = Q(l.Caption);
    const QRectF box = PointCaptionBox(at, QFontMetricsF(p.font()), caption);
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawRoundedRect(box, 2, 2);
    p.drawText(box, Qt::AlignCenter, caption);
  }
  for (const TAreaLabel& l : o.AreaLabels) {
    p.setFont(AreaLabelFont(l));
    p.setPen(ui::ColorFromBgr(l.Color));
    p.drawText(QRectF(ToPosition(l.At), QSizeF(400, 60)), Qt::AlignLeft | Qt::AlignTop, Q(l.Text));
  }
  p.restore();
}

void AnnotatePrintChart(QPainter& painter, TFanChart& chart, TPrintChartKind kind,
                        const TPrintChartContext& context) {
  chart.PaintOverlay(painter, chart.Model().PrintOverlay(kind, chart.Id(), chart.Shown(), context));
}

// ---- The view --------------------------------------------------------------------

TFanChartView::TFanChartView(TFanViewCharts& model, TChartId id, QWidget* parent)
    : QChartView(parent), chart_(new TFanChart(model, id)) {
  // a view made without a chart makes an empty one of its own, which setChart lets go of
  // without freeing it
  QChart* empty = chart();
  setChart(chart_);
  delete empty;
  setRenderHint(QPainter::Antialiasing);
  setObjectName(ChartName(id));
  if (id == TChartId::Pres) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
}

TChartPoint TFanChartView::ValueAt(QPoint pos) const {
  return chart_->ToValue(chart_->mapFromScene(mapToScene(pos)));
}

void TFanChartView::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  chart_->FitTicks();
}

void TFanChartView::mousePressEvent(QMouseEvent* event) {
  if (chart_->Id() != TChartId::Pres) return QChartView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  setFocus();
  chart_->Model().MouseDown(
      event->button() == Qt::LeftButton ? TMouseButton::Left : TMouseButton::Right,
      ValueAt(event->pos()));
  if (OnChanged) OnChanged();
}

void TFanChartView::mouseMoveEvent(QMouseEvent* event) {
  if (chart_->Id() != TChartId::Pres) return QChartView::mouseMoveEvent(event);
  chart_->Model().KeysHeld(event->modifiers() & Qt::ShiftModifier,
                           event->modifiers() & Qt::ControlModifier);
  chart_->Model().MouseMove(event->pos().x(), event->pos().y(), ValueAt(event->pos()));
}

void TFanChartView::leaveEvent(QEvent* event) {
  if (chart_->Id() == TChartId::Pres) chart_->Model().MouseLeave();
  QChartView::leaveEvent(event);
}

void TFanChartView::keyPressEvent(QKeyEvent* event) {
  if (chart_->Id() != TChartId::Pres) return QChartView::keyPressEvent(event);
  const bool shift = event->modifiers() & Qt::ShiftModifier || event->key() == Qt::Key_Shift;
  const bool ctrl = event->modifiers() & Qt::ControlModifier || event->key() == Qt::Key_Control;
  chart_->Model().KeyDown(shift, ctrl);
}

void TFanChartView::keyReleaseEvent(QKeyEvent* event) {
  if (chart_->Id() != TChartId::Pres) return QChartView::keyReleaseEvent(event);
  chart_->Model().KeyUp();
}

// ---- Octave bars -----------------------------------------------------------------

TOctaveBarChart::TOctaveBarChart() {
  legend()->hide();
  setBackgroundRoundness(0);
  setMargins(QMargins(4, 4, 4, 4));
}

void TOctaveBarChart::Refresh(const TOctaveChart& model, bool with63Hz) {
  ui::LocalizeChartNumbers(*this);
  const int count = with63Hz ? 10 : 9;
  if (count != count_) {
    // the bands changed: series and axes anew
    removeAllSeries();
    for (QAbstractAxis* a : axes()) {
      removeAxis(a);
      delete a;
    }
    set_ = new QBarSet(QString());
    set_->append(QList<qreal>(count, 0));
    set_->setBorderColor(QColor(0x80, 0x80, 0x80));
    set_->setLabelColor(Qt::black);
    set_->setLabelFont(ChartFont(9));
    bars_ = new QBarSeries();
    bars_->append(set_);
    bars_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars_->setLabelsFormat("@value");
    addSeries(bars_);
    auto* x = new QBarCategoryAxis();
    QStringList labels;
    for (int i = 0; i < count; ++i) labels << Q(OctaveAxisLabel(i, with63Hz));
    x->append(labels);
    x->setLabelsFont(ChartFont(8));
    y_ = new QValueAxis();
    y_->setLabelFormat("%.6g");
    y_->setLabelsFont(ChartFont(8));
    addAxis(x, Qt::AlignBottom);
    addAxis(y_, Qt::AlignLeft);
    bars_->attachAxis(x);
    bars_->attachAxis(y_);
    count_ = count;
  }
  QList<qreal> values(count, 0);
  for (const TOctaveBar& b : model.Bars)
    if (b.X >= 0 && b.X < count) values[b.X] = b.Value;
  for (int i = 0; i < count; ++i)
    if (set_->at(i) != values[i]) set_->replace(i, values[i]);
  set_->setColor(ui::ColorFromBgr(model.Color));
  bars_->setBarWidth(model.BarWidth / 100.0);
  bars_->setLabelsVisible(!model.Bars.empty());
  y_->setRange(0, model.AxisMaximum > 0 ? model.AxisMaximum : 10);
}

TCaptionRoom::TCaptionRoom(const QRectF& room, const std::vector<QPolygonF>& curves,
                           const std::vector<QPolygonF>& marks)
    : room_(room),
      lines_(std::make_unique<TSegmentGrid>(curves)),
      curves_(std::make_unique<TSegmentGrid>(curves)) {
  for (const QPolygonF& mark : marks) lines_->Add(mark);
}

TCaptionRoom::~TCaptionRoom() = default;

namespace {

// Calls `at` with the points of the curve every two pixels along it, up to its end.
template <class At>
void AlongCurve(const QPolygonF& curve, At at) {
  for (qsizetype i = 1; i < curve.size(); ++i) {
    const QLineF segment(curve[i - 1], curve[i]);
    const int parts = std::max(1, static_cast<int>(std::ceil(segment.length() / 2)));
    for (int k = 0; k <= parts; ++k) {
      if (k == parts && i + 1 < curve.size()) continue;  // the next segment's first point
      at(segment.pointAt(static_cast<double>(k) / parts));
    }
  }
}

// The parts of a line seen in the room: each of its segments cut to the room, less the
// parts under the boxes (the sound rings and the other marks drawn over it).
std::vector<QPolygonF> SeenParts(const QPolygonF& line, const QRectF& room,
                                 const std::vector<QRectF>& boxes) {
  std::vector<QPolygonF> parts;
  std::vector<std::pair<double, double>> hidden;
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QLineF segment(line[i - 1], line[i]);
    const auto inside = SegmentInBox(segment, room);
    if (!inside) continue;
    hidden.clear();
    for (const QRectF& box : boxes)
      if (const auto under = SegmentInBox(segment, box)) hidden.push_back(*under);
    std::sort(hidden.begin(), hidden.end());
    double from = inside->first;
    const auto add = [&](double to) {
      if (to > from) parts.push_back(QPolygonF({segment.pointAt(from), segment.pointAt(to)}));
    };
    for (const auto& [under, over] : hidden) {
      add(std::min(under, inside->second));
      from = std::max(from, over);
    }
    add(inside->second);
  }
  return parts;
}

// Whether a leader runs along an edge of the room, both its ends within the clearance of
// it: the axis there hides it.
bool AlongEdge(const QLineF& leader, const QRectF& room) {
  const auto along = [](double a, double b, double edge) {
    return std::abs(a - edge) <= kLineClearance && std::abs(b - edge) <= kLineClearance;
  };
  return along(leader.x1(), leader.x2(), room.left()) ||
         along(leader.x1(), leader.x2(), room.right()) ||
         along(leader.y1(), leader.y2(), room.top()) ||
         along(leader.y1(), leader.y2(), room.bottom());
}

// Whether the box keeps kCaptionGap off every taken box.
bool ClearOfTaken(const QRectF& box, const std::vector<QRectF>& taken) {
  return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) {
    return t.adjusted(-kCaptionGap, -kCaptionGap, kCaptionGap, kCaptionGap).intersects(box);
  });
}

// The room in square cells for the search of a free place anywhere in it: two pixels each
// (a place a pixel off another looks the same), or larger in a room of more than kMapCells
// such cells.
constexpr double kMapCells = 100000;
struct TCellMap {
  explicit TCellMap(const QRectF& room)
      : Room(room),
        Cell(std::max(2.0, std::sqrt(room.width() * room.height() / kMapCells))),
        Columns(std::max(0, static_cast<int>(room.width() / Cell))),
        Rows(std::max(0, static_cast<int>(room.height() / Cell))) {}
  std::size_t Size() const { return static_cast<std::size_t>(Columns) * Rows; }
  // Marks the cells of the segment's points, taken every half cell.
  void Mark(std::vector<std::uint8_t>& cells, const QLineF& segment) const {
    const int parts = std::max(1, static_cast<int>(std::ceil(segment.length() * 2 / Cell)));
    for (int k = 0; k <= parts; ++k) {
      const QPointF p = segment.pointAt(static_cast<double>(k) / parts) - Room.topLeft();
      const int x = static_cast<int>(std::floor(p.x() / Cell)),
                y = static_cast<int>(std::floor(p.y() / Cell));
      if (x >= 0 && y >= 0 && x < Columns && y < Rows)
        cells[static_cast<std::size_t>(y) * Columns + x] = 1;
    }
  }
  // Marks every cell the box touches.
  void Fill(std::vector<std::uint8_t>& cells, const QRectF& box) const {
    const QRectF b = box.translated(-Room.topLeft());
    const int x0 = std::max(0, static_cast<int>(std::floor(b.left() / Cell))),
              x1 = std::min(Columns - 1, static_cast<int>(std::floor(b.right() / Cell))),
              y0 = std::max(0, static_cast<int>(std::floor(b.top() / Cell))),
              y1 = std::min(Rows - 1, static_cast<int>(std::floor(b.bottom() / Cell)));
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y)
      std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * Columns + x0, x1 - x0 + 1,
                  std::uint8_t{1});
  }
  QRectF Room;
  double Cell;
  int Columns, Rows;
};

// The marked cells summed from the top left: the count of a block in four look-ups.
class TCellSums {
 public:
  TCellSums(const std::vector<std::uint8_t>& cells, int columns, int rows)
      : columns_(columns), rows_(rows), sums_(static_cast<std::size_t>(columns + 1) * (rows + 1)) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        sums_[At(x + 1, y + 1)] = cells[static_cast<std::size_t>(y) * columns + x] +
                                  sums_[At(x, y + 1)] + sums_[At(x + 1, y)] - sums_[At(x, y)];
  }
  // The marked cells of columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (those in the map).
  int Count(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, columns_), x1 = std::clamp(x1, 0, columns_);
    y0 = std::clamp(y0, 0, rows_), y1 = std::clamp(y1, 0, rows_);
    if (x0 >= x1 || y0 >= y1) return 0;
    return sums_[At(x1, y1)] - sums_[At(x0, y1)] - sums_[At(x1, y0)] + sums_[At(x0, y0)];
  }

 private:
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(y) * (columns_ + 1) + x; }
  int columns_, rows_;
  std::vector<int> sums_;
};

// Each cell's distance in cells to the nearest marked cell (a large one without any),
// exact: the squared distances along the columns, then along the rows, each line's the
// lower envelope of the parabolas of its cells (Felzenszwalb and Huttenlocher).
std::vector<float> CellDistances(const std::vector<std::uint8_t>& cells, int columns, int rows) {
  constexpr double kFar = 1e12;
  std::vector<double> squared(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) squared[i] = cells[i] ? 0 : kFar;
  const int longest = std::max(columns, rows);
  std::vector<double> f(longest), z(longest + 1);
  std::vector<int> v(longest);
  const auto line = [&](int count, auto&& at) {
    for (int q = 0; q < count; ++q) f[q] = at(q);
    const auto cut = [&](int q, int k) {
      return ((f[q] + 1.0 * q * q) - (f[v[k]] + 1.0 * v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    };
    int k = 0;
    v[0] = 0, z[0] = -std::numeric_limits<double>::infinity(),
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < count; ++q) {
      double s = cut(q, k);
      while (s <= z[k]) s = cut(q, --k);
      ++k;
      v[k] = q, z[k] = s, z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < count; ++q) {
      while (z[k + 1] < q) ++k;
      at(q) = 1.0 * (q - v[k]) * (q - v[k]) + f[v[k]];
    }
  };
  for (int x = 0; x < columns; ++x)
    line(rows,
         [&](int y) -> double& { return squared[static_cast<std::size_t>(y) * columns + x]; });
  for (int y = 0; y < rows; ++y)
    line(columns,
         [&](int x) -> double& { return squared[static_cast<std::size_t>(y) * columns + x]; });
  std::vector<float> distances(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i)
    distances[i] = static_cast<float>(std::sqrt(squared[i]));
  return distances;
}

// The least value of each block of w x h cells by its top-left cell (columns - w + 1 to a
// row): the least of each run of w along the rows, then of h of those along the columns.
std::vector<float> BlockMinimum(const std::vector<float>& values, int columns, int rows, int w,
                                int h) {
  const int across = columns - w + 1, down = rows - h + 1;
  if (across <= 0 || down <= 0) return {};
  // the least of each run of `run` values of a line, the indices of a rising sequence of
  // values kept from the run's start
  std::vector<int> rising(static_cast<std::size_t>(std::max(columns, rows)));
  const auto runs = [&](int count, int run, auto&& get, auto&& put) {
    std::size_t head = 0, tail = 0;
    for (int i = 0; i < count; ++i) {
      while (tail > head && get(rising[tail - 1]) >= get(i)) --tail;
      rising[tail++] = i;
      if (rising[head] <= i - run) ++head;
      if (i >= run - 1) put(i - run + 1, get(rising[head]));
    }
  };
  std::vector<float> rowRuns(static_cast<std::size_t>(across) * rows);
  for (int y = 0; y < rows; ++y)
    runs(
        columns, w, [&](int x) { return values[static_cast<std::size_t>(y) * columns + x]; },
        [&](int x, float m) { rowRuns[static_cast<std::size_t>(y) * across + x] = m; });
  std::vector<float> blocks(static_cast<std::size_t>(across) * down);
  for (int x = 0; x < across; ++x)
    runs(
        rows, h, [&](int y) { return rowRuns[static_cast<std::size_t>(y) * across + x]; },
        [&](int y, float m) { blocks[static_cast<std::size_t>(y) * across + x] = m; });
  return blocks;
}

// The label moved by each of the moves, nearest first and in the order given among
// equals; places outside the room left out.
std::vector<QRectF> NearestPlaces(const QRectF& label, const QRectF& room,
                                  const std::vector<QPointF>& moves) {
  std::vector<std::pair<double, QRectF>> nearest;
  nearest.reserve(moves.size());
  for (const QPointF& m : moves) {
    const QRectF moved = label.translated(m);
    if (room.contains(moved)) nearest.emplace_back(m.x() * m.x() + m.y() * m.y(), moved);
  }
  std::stable_sort(nearest.begin(), nearest.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QRectF> places;
  places.reserve(nearest.size());
  for (const auto& [distance, place] : nearest) places.push_back(place);
  return places;
}

}  // namespace

std::vector<QRectF> CaptionPlaces(const QRectF& label, const QRectF& room, const QPolygonF& own) {
  constexpr int kSteps = 12;  // up to four caption heights away
  const double step = std::max(1.0, label.height() / 3);
  // up or down, nearest first; also half or a whole width aside
  std::vector<QPointF> moves;
  for (int i = 1; i <= kSteps; ++i) moves.insert(moves.end(), {{0, i * step}, {0, -i * step}});
  const std::vector<QPointF> upDown = moves;
  for (const double dx : {0.5, -0.5, 1.0, -1.0}) {
    moves.emplace_back(dx * label.width(), 0);
    for (const QPointF& m : upDown) moves.emplace_back(dx * label.width(), m.y());
  }
  // beside its own curve: the caption's corner or middle just off the line or up to a
  // caption height farther, above or below it
  AlongCurve(own, [&](QPointF p) {
    for (double gap = kLineClearance + 1; gap <= kLineClearance + 1 + label.height(); gap += 2) {
      const double above = p.y() - gap - label.height(), below = p.y() + gap;
      for (const double left :
           {p.x() + gap, p.x() - gap - label.width(), p.x() - label.width() / 2})
        for (const double top : {above, below})
          moves.emplace_back(QPointF(left, top) - label.topLeft());
    }
  });
  std::vector<QRectF> places = NearestPlaces(label, room, moves);
  // those along its curve first, the middle of the text at most a caption height and the
  // clearance off it, then those touching it with a corner (beside a steep part of the
  // curve, the text stands off it and reads as the next curve's more easily)
  if (!own.isEmpty()) {
    const TSegmentGrid grid({own});
    const double along = std::nextafter(label.height() + kLineClearance, kFarAway);
    std::stable_partition(places.begin(), places.end(), [&](const QRectF& r) {
      return grid.Nearer(QRectF(r.center(), QSizeF(0, 0)), along);
    });
  }
  return places;
}

std::vector<QRectF> OnCurvePlaces(const QRectF& label, const QRectF& room, const QPolygonF& own) {
  std::vector<QPointF> moves;
  AlongCurve(own, [&](QPointF p) { moves.push_back(p - label.center()); });
  std::vector<QRectF> places = NearestPlaces(label, room, moves);
  // then those a little above or below, the curve through the middle third of the text
  // still (between a curve close above and one below, the text may find room off-centre)
  std::vector<QPointF> shifted;
  for (const QPointF& m : moves)
    for (const double dy : {1.0, -1.0, 2.0, -2.0})
      shifted.emplace_back(m.x(), m.y() + dy * label.height() / 12);
  const std::vector<QRectF> off = NearestPlaces(label, room, shifted);
  places.insert(places.end(), off.begin(), off.end());
  return places;
}

std::optional<QRectF> TCaptionRoom::Place(const QRectF& label, const std::vector<QRectF>& taken,
                                          const QPolygonF& own, const std::vector<QRectF>* places,
                                          TCaptionHold hold) const {
  const bool onOwn = hold == TCaptionHold::OnOwn;
  std::vector<QRectF> made;
  if (onOwn)
    made = OnCurvePlaces(label, room_, own), places = &made;
  else if (places == nullptr)
    made = CaptionPlaces(label, room_, own), places = &made;
  const TSegmentGrid ownGrid({own});
  // a place inside the room (the places tried lie inside it), clear of the taken boxes and
  // of the lines (on its own curve: of every other line; a line that runs along its own
  // within a pixel, as the maximum speed's on a speed curve, counts as its own) ...
  const auto clear = [&](const QRectF& r) {
    const QRectF cleared =
        r.adjusted(-kLineClearance, -kLineClearance, kLineClearance, kLineClearance);
    if ((!onOwn && ownGrid.Crosses(cleared)) || lines_->CrossesApartFrom(cleared, ownGrid) ||
        !ClearOfTaken(r, taken))
      return false;
    // ... beside its own curve: no other curve nearer to the box (none between the
    // caption and its curve), and every other curve clearly farther from the middle of
    // its text (a caption that touches its curve with a corner and stands beside the next
    // one, or stands halfway between the two, reads as that one's)
    if (ownGrid.Empty()) return true;
    const double toMiddle = ownGrid.Distance(QRectF(r.center(), QSizeF(0, 0))),
                 toBox = ownGrid.Distance(r);
    return !curves_->Nearer(r, toBox - kNearerBy) &&
           !curves_->OtherNearer(QRectF(r.center(), QSizeF(0, 0)),
                                 toMiddle + MiddleNearerBy(toMiddle, toBox), ownGrid);
  };
  if (!onOwn && room_.contains(label) && clear(label)) return label;
  for (const QRectF& place : *places)
    if (clear(place)) return place;
  return std::nullopt;
}

std::optional<TCaptionRoom::TLeaderPlace> TCaptionRoom::LeaderPlace(
    const QRectF& label, const std::vector<QRectF>& taken, const QPolygonF& own, int color) const {
  const TCellMap map(room_);
  const double cell = map.Cell;
  // the caption's box in cells, and the cells of the room its top left may take
  const int w = static_cast<int>(std::ceil(label.width() / cell)),
            h = static_cast<int>(std::ceil(label.height() / cell));
  const int columns =
      std::min(map.Columns - w + 1,
               static_cast<int>(std::floor((room_.width() - label.width()) / cell)) + 1);
  const int rows = std::min(
      map.Rows - h + 1, static_cast<int>(std::floor((room_.height() - label.height()) / cell)) + 1);
  // its curve where it is seen: a leader starts at its point nearest to the box
  const TSegmentGrid seen(SeenParts(own, room_, taken)), ownGrid({own});
  if (seen.Empty() || columns <= 0 || rows <= 0) return std::nullopt;
  // the cells a box keeps clear of: those of the lines (as far around it as the
  // clearance, and a cell more for the rounding) and those of the taken boxes with their
  // gap ...
  std::vector<std::uint8_t> lineCells(map.Size()), takenCells(map.Size()), ownCells(map.Size());
  for (const QLineF& segment : lines_->Segments()) map.Mark(lineCells, segment);
  for (const QRectF& t : taken)
    map.Fill(takenCells, t.adjusted(-kCaptionGap, -kCaptionGap, kCaptionGap, kCaptionGap));
  const TCellSums lineSums(lineCells, map.Columns, map.Rows),
      takenSums(takenCells, map.Columns, map.Rows);
  const int reach = static_cast<int>(std::ceil(kLineClearance / cell)) + 1;
  // ... and the distance of a box's cells to its own curve's
  for (const QLineF& segment : seen.Segments()) map.Mark(ownCells, segment);
  const std::vector<float> ownNear =
      BlockMinimum(CellDistances(ownCells, map.Columns, map.Rows), map.Columns, map.Rows, w, h);
  // the free places nearest to the curve first
  struct TCandidate {
    float Near;
    int X, Y;
    bool operator>(const TCandidate& other) const { return Near > other.Near; }
  };
  std::vector<TCandidate> free;
  const int blockColumns = map.Columns - w + 1;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if (lineSums.Count(x - reach, y - reach, x + w + reach, y + h + reach) == 0 &&
          takenSums.Count(x, y, x + w, y + h) == 0)
        free.push_back({ownNear[static_cast<std::size_t>(y) * blockColumns + x], x, y});
  std::make_heap(free.begin(), free.end(), std::greater<>());
  // What a place costs: the length of its leader, and twice the length of a short one for
  // each line the leader crosses and where another curve is nearer to the box than its own
  // (the caption reads as that one's): a place with a short leader that crosses nothing is
  // taken before any other.
  const double shortLeader = kShortLeader * label.height(), fault = 2 * shortLeader;
  // a leader crosses no taken box and no leader of its colour, and does not run along an
  // edge of the room (the axis hides it)
  const auto leaderClear = [&](const QLineF& leader) {
    return !AlongEdge(leader, room_) &&
           std::none_of(taken.begin(), taken.end(),
                        [&](const QRectF& t) {
                          return SegmentCrossesBox(leader, t.adjusted(-1, -1, 1, 1));
                        }) &&
           std::none_of(leaders_.begin(), leaders_.end(), [&](const auto& other) {
             return other.second == color &&
                    other.first.intersects(leader) == QLineF::BoundedIntersection;
           });
  };
  // The places as long as one may cost less than the best found (a leader is at least as
  // long as the distance of the box's cells to the curve's, less a cell and a half); beyond
  // a short leader's length up to kLeaderPlaces with a clear leader: the search ends in time
  // on a crowded chart too. A leader runs from the curve's point nearest to the box to the
  // box's point nearest to it; where that one is not clear (a ring or a caption in its way),
  // from the nearest of the curve's points every two pixels whose leader is.
  constexpr int kLeaderPlaces = 200;
  const auto leaderFrom = [](QPointF p, const QRectF& box) {
    return QLineF(p, QPointF(std::clamp(p.x(), box.left(), box.right()),
                             std::clamp(p.y(), box.top(), box.bottom())));
  };
  // the curve's points every two pixels along x, taken when a nearest leader is not clear
  std::vector<QPointF> starts;
  std::vector<TNearest> near;
  std::optional<TLeaderPlace> best;
  int tried = 0;
  while (!free.empty()) {
    const double least = (free.front().Near - 1.5) * cell;
    if (best && (least >= best->Cost || (least > shortLeader && tried >= kLeaderPlaces))) break;
    std::pop_heap(free.begin(), free.end(), std::greater<>());
    const TCandidate c = free.back();
    free.pop_back();
    const QRectF box(room_.left() + c.X * cell, room_.top() + c.Y * cell, label.width(),
                     label.height());
    if (!room_.contains(box) ||
        lines_->Crosses(
            box.adjusted(-kLineClearance, -kLineClearance, kLineClearance, kLineClearance)) ||
        !ClearOfTaken(box, taken))
      continue;
    TNearest start = seen.Nearest(box);
    if (!leaderClear(leaderFrom(start.At, box))) {
      if (starts.empty()) {
        for (const QLineF& segment : seen.Segments())
          AlongCurve(QPolygonF({segment.p1(), segment.p2()}),
                     [&](QPointF p) { starts.push_back(p); });
        std::sort(starts.begin(), starts.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
      }
      const double limit = best ? best->Cost : kFarAway;
      const auto from = std::lower_bound(starts.begin(), starts.end(), box.left() - limit,
                                         [](const QPointF& p, double x) { return p.x() < x; });
      const auto to = std::upper_bound(from, starts.end(), box.right() + limit,
                                       [](double x, const QPointF& p) { return x < p.x(); });
      near.clear();
      for (auto p = from; p != to; ++p)
        if (const double length = PointBoxDistance(*p, box); length < limit)
          near.push_back({length, *p});
      std::sort(near.begin(), near.end(),
                [](const TNearest& a, const TNearest& b) { return a.Distance < b.Distance; });
      const auto clear = std::find_if(near.begin(), near.end(), [&](const TNearest& p) {
        return leaderClear(leaderFrom(p.At, box));
      });
      if (clear == near.end()) continue;
      start = *clear;
    }
    const QLineF leader = leaderFrom(start.At, box);
    ++tried;
    double cost = start.Distance;
    if (curves_->OtherNearer(box, start.Distance - kNearerBy, ownGrid)) cost += fault;
    if (best && cost >= best->Cost) continue;
    cost += fault * lines_->CrossingsApartFrom(leader, ownGrid);
    if (!best || cost < best->Cost) best = TLeaderPlace{box, leader, cost};
  }
  return best;
}

void TCaptionRoom::AddLeader(const QLineF& leader, int color) {
  leaders_.emplace_back(leader, color);
  lines_->Add(QPolygonF({leader.p1(), leader.p2()}));
}

std::optional<QRectF> FreeLabelPlace(const QRectF& label, const std::vector<QRectF>& taken,
                                     const QRectF& room, const std::vector<QPolygonF>& lines,
                                     const QPolygonF& own, const std::vector<QPolygonF>& marks) {
  return TCaptionRoom(room, lines, marks).Place(label, taken, own);
}

// ---- Preview timer ---------------------------------------------------------------

TQtPreviewTimer::TQtPreviewTimer() {
  timer_.setSingleShot(true);
  timer_.setInterval(20);
}

// ---- The curve page --------------------------------------------------------------

TFanCurvePage::TFanCurvePage(TZephra& engine, IChartHost& host, QWidget* parent)
    : QWidget(parent), charts_(std::make_unique<TFanViewCharts>(engine, host, timer_)) {
  charts_->Settings = TChartSettings::FromGlobals();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kChartCount; ++i) {
    auto* v = new TFanChartView(*charts_, static_cast<TChartId>(i));
    v->OnChanged = [this] { RefreshAll(); };
    views_.push_back(v);
  }
  // curves: the pressure chart with its values and the chart column beside it
  auto* curves = new QHBoxLayout();
  outer->addLayout(curves);
  views_[static_cast<int>(TChartId::Pres)]->setMinimumSize(kPresMinWidth, kPresMinHeight);
  curves->addWidget(views_[static_cast<int>(TChartId::Pres)], 2);
  column_ = new QScrollArea();
  column_->setObjectName("SB_Panels");
  column_->setWidgetResizable(true);
  column_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column_->setMinimumWidth(kColumnWidth);
  column_->setMaximumWidth(kColumnMaxWidth);
  column_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  columnBox_ = new QWidget();
  auto* stack = new QVBoxLayout(columnBox_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  for (int p = cpStatEta; p <= cpCurrent; ++p) {
    QWidget* chart = views_[static_cast<int>(kColumnCharts[p])];
    chart->setMinimumHeight(kColumnChartMinHeight);
    chart->setMaximumHeight(kColumnChartHeight);
    stack->addWidget(chart);
  }
  popViewer_ = new ui::TFormPOPViewer(engine);
  stack->addWidget(popViewer_);
  stack->addStretch(1);
  column_->setWidget(columnBox_);
  curves->addWidget(column_, 1);
  values_ = new QLabel();
  values_->setObjectName("PanelValues");
  values_->setTextFormat(Qt::RichText);
  values_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  values_->setMinimumWidth(190);
  curves->addWidget(values_);
  archived_ = new QLabel(Q(TranslateText("ARCHIVED")), views_[0]);
  archived_->setObjectName("LabelArchivated");
  archived_->setStyleSheet("color: red; font-weight: bold;");
  archived_->move(60, 10);
  // the second data set's chart and the octave charts belong to the print only
  QWidget* printPage = new QWidget(this);
  printPage->setObjectName("AdvTS_Print");
  printPage->hide();
  views_[static_cast<int>(TChartId::SecondDS)]->setParent(printPage);
  // the sound table: the fan view shows it on its technical-data page
  soundTable_ = new QTableWidget(0, kSoundColumnCount, printPage);
  soundTable_->setObjectName("ALV_Octaves");
  TranslateSoundHeads();
  for (int i = 0; i < kSoundColumnCount; ++i) soundTable_->setColumnWidth(i, kSoundColumnWidths[i]);
  soundTable_->verticalHeader()->hide();
  soundViewport_ = soundTable_->viewport();
  soundViewport_->installEventFilter(this);
  soundTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const char* names[] = {"Chart_OctaveIN", "Chart_OctaveOUT", "Chart_OctaveCAS"};
  for (int i = 0; i < 3; ++i) {
    auto* chart = new TOctaveBarChart();
    octaves_.push_back(chart);
    auto* view = new QChartView(chart, printPage);
    view->setObjectName(names[i]);
    view->setRenderHint(QPainter::Antialiasing);
  }
  ArrangeColumn({});
  QObject::connect(&timer_.Timer(), &QTimer::timeout, this, [this] {
    charts_->TimerMouseMoveTimer();
    RefreshAll();
  });
}

TFanCurvePage::~TFanCurvePage() {
  timer_.Stop();
  if (soundViewport_) soundViewport_->removeEventFilter(this);
}

bool TFanCurvePage::event(QEvent* event) {
  if (event->type() == kRefreshChartEvent) {
    RefreshPressureChart();
    return true;
  }
  return QWidget::event(event);
}

void TFanCurvePage::ShowValuePanel(bool show) { values_->setVisible(show); }

QWidget* TFanCurvePage::PanelWidget(TChartPanel panel) const {
  if (panel == cpPOPList) return popViewer_;
  return views_[static_cast<int>(kColumnCharts[panel])];
}

void TFanCurvePage::ArrangeColumn(const TChartColumn& column) {
  column_->setVisible(column.Visible);
  // the order of the column is fixed; the switches only show or hide
  for (int p = cpStatEta; p <= cpPOPList; ++p) PanelWidget(static_cast<TChartPanel>(p))->hide();
  if (!column.Visible) return;
  bool pop = false;
  for (TChartPanel p : column.Panels) {
    PanelWidget(p)->show();
    pop = pop || p == cpPOPList;
  }
  if (pop) popViewer_->FillSurface();
}

void TFanCurvePage::RefreshPressureChart() {
  TFanChartView* pres = views_[static_cast<int>(TChartId::Pres)];
  pres->Chart().Refresh();
  pres->viewport()->update();
}

void TFanCurvePage::TranslateSoundHeads() {
  QStringList labels;
  for (const std::string& head : charts_->SoundHeads()) labels << Q(head);
  soundTable_->setHorizontalHeaderLabels(labels);
}

void TFanCurvePage::RefreshAll() {
  for (TFanChartView* v : views_) {
    v->Chart().Refresh();
    v->viewport()->update();
  }
  archived_->setVisible(charts_->LabelArchivated);
  RefreshLabels();
  RefreshSound();
}

void TFanCurvePage::RefreshLabels() {
  const TOPValueLabels& l = charts_->Labels();
  const TChartSettings& s = charts_->Settings;
  QString html = "<table cellspacing='3'>";
  auto row = [&](const std::string& title, const std::string& value, const std::string& unit) {
    if (value.empty()) return;
    html += "<tr><td>" + Q(title).toHtmlEscaped() + "</td><td align='right'><b>" +
            Q(value).toHtmlEscaped() + "</b></td><td>" + Q(unit).toHtmlEscaped() + "</td></tr>";
  };
  row("qV", l.LValue_V, s.AirflowUnitStr);
  row("pfs", l.LValue_dps, s.PressureUnitStr);
  row("pfd", l.LValue_dpd, s.PressureUnitStr);
  row("n", l.LValue_n, TranslateText("U/min"));
  row(s.SoundSymbolStr, l.LValue_LW, s.SoundUnitStr);
  row("\u03b7fs", l.LValue_seta, "%");
  row("\u03b7f", l.LValue_teta, "%");
  row("P", l.LValue_P, "kW");
  row("I", l.LValue_I, "");
  row(TranslateText("Steuerung"), l.LValue_Con, "");
  row(l.LTitle_SFP, l.LValue_SFP, l.LUnit_SFP);
  row(l.LTitle_dpInlet, l.LValue_dpInlet, l.LUnit_dpInlet);
  html += "</table>";
  if (!l.LFiller_1.empty()) html += "<p>" + Q(l.LFiller_1) + "</p>";
  values_->setText(html);
}

// The row captions ("LwA(Kanal,out) [dB(A)]") widen their columns rather than be cut;
// when the columns then run past the table's width, the bands, the total, the space and
// the pressures give up room down to what their header and values need, so the table
// fits its width and never scrolls sideways.
void TFanCurvePage::FitSoundColumns() {
  constexpr int kColumns = static_cast<int>(std::size(kSoundColumnWidths));
  constexpr int kCellMargin = 12;
  const QFontMetrics metrics(soundTable_->font());
  const QFontMetrics headerMetrics(soundTable_->horizontalHeader()->font());
  std::array<int, kColumns> need{}, width{};
  int total = 0;
  for (int c = 0; c < kColumns; ++c) {
    const QTableWidgetItem* head = soundTable_->horizontalHeaderItem(c);
    need[c] = head && !head->text().isEmpty()
                  ? headerMetrics.horizontalAdvance(head->text()) + kCellMargin
                  : soundTable_->horizontalHeader()->minimumSectionSize();
    for (const TSoundRow& row : shownRows_)
      if (c < static_cast<int>(row.size()))
        need[c] = std::max(need[c], metrics.horizontalAdvance(Q(row[c])) + kCellMargin);
    width[c] = std::max(kSoundColumnWidths[c], need[c]);
    total += width[c];
  }
  for (bool shrunk = true; total > soundTable_->viewport()->width() && shrunk;) {
    shrunk = false;
    for (int c = 1; c < kColumns && total > soundTable_->viewport()->width(); ++c)
      if (c != kSoundLpCaptionColumn && width[c] > need[c]) --width[c], --total, shrunk = true;
  }
  for (int c = 0; c < kColumns; ++c)
    if (soundTable_->columnWidth(c) != width[c]) soundTable_->setColumnWidth(c, width[c]);
}

bool TFanCurvePage::eventFilter(QObject* watched, QEvent* event) {
  // the table's viewport as it was when the filter was set: the table may be half
  // destroyed when its last events arrive
  if (event->type() == QEvent::Resize && watched == soundViewport_.data()) FitSoundColumns();
  return QWidget::eventFilter(watched, event);
}

void TFanCurvePage::RefreshSound() {
  const std::vector<TSoundRow>& rows = charts_->SoundRows();
  if (!soundShown_ || rows != shownRows_) {
    soundTable_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < kSoundColumnCount && c < static_cast<int>(rows[r].size()); ++c) {
        auto* item = new QTableWidgetItem(Q(rows[r][c]));
        item->setBackground(ui::ColorFromBgr(SoundCellColor(r, c)));
        if (c > 0) item->setTextAlignment(Qt::AlignCenter);
        soundTable_->setItem(r, c, item);
      }
    shownRows_ = rows;
    FitSoundColumns();
  }
  // the bar charts are rebuilt only when their bars changed (a preview of the free
  // point keeps the catalogue's spectra)
  auto same = [](const TOctaveChart& a, const TOctaveChart& b) {
    return a.AxisMaximum == b.AxisMaximum && a.BarWidth == b.BarWidth && a.Color == b.Color &&
           std::equal(a.Bars.begin(), a.Bars.end(), b.Bars.begin(), b.Bars.end(),
                      [](const TOctaveBar& x, const TOctaveBar& y) {
                        return x.X == y.X && x.Value == y.Value;
                      });
  };
  for (int i = 0; i < 3; ++i) {
    const TOctaveChart& model = charts_->OctaveCharts()[i];
    if (soundShown_ && shown63Hz_ == charts_->f63HzFound && same(model, shownOctaves_[i])) continue;
    octaves_[i]->Refresh(model, charts_->f63HzFound);
    shownOctaves_[i] = model;
  }
  shown63Hz_ = charts_->f63HzFound;
  soundShown_ = true;
}

}  // namespace zephra::viewer
