/*
 * Checks where a fan chart places the captions of its curves and describes in words each rule that
 * is broken. Curves, marker lines and leaders are turned into dense points sorted by x, so that
 * distances to a box can be found by searching a narrow strip. CaptionFaults gathers these lines
 * from the chart, asks it for the placed captions and tests every caption against the plot, the
 * marks, the lines and the other captions. For a caption set off by a leader it also searches for
 * a free place beside the curve and for a shorter leader. An empty list means that no rule was
 * found broken.
 */
#include "tests/support/curve_captions_fixture.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/ui/drawing.h"
#include "viewer/ui/curves/chart_widgets.h"

namespace zephra::viewer::test {

namespace {

// Zero for a point inside the box or on its edge. For a box from 10 to 20 both ways, the point
// (23, 24) is 3 and 4 off, so 5 away. A box of no size makes this the distance between two points,
// which the checks below use often.
double PointBoxDistance(QPointF p, const QRectF& box) {
  const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
  const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
  return std::sqrt(dx * dx + dy * dy);
}

// A line's points every half pixel.
std::vector<QPointF> HalfPixelPoints(const QPolygonF& line) {
  std::vector<QPointF> points;
  // A single point has no segment and would otherwise be lost; an empty line gives no points.
  if (line.size() == 1) points.push_back(line.front());
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QLineF segment(line[i - 1], line[i]);
    // Rounded down, but at least one part, so even a segment of no length yields its ends. A
    // length of 3.2 gives 6 parts and 7 points, about 0.53 apart. Points where segments meet occur
    // twice, which does no harm to distances.
    const int parts = std::max(1, static_cast<int>(segment.length() * 2));
    for (int k = 0; k <= parts; ++k)
      points.push_back(segment.pointAt(static_cast<double>(k) / parts));
  }
  return points;
}

std::string Pixels(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

}  // namespace

// The points must stay sorted by x, because the searches below find their start by bisection. The
// order along the line is lost by this; whoever needs it has to sample the line again.
TSampledLine::TSampledLine(const QPolygonF& line) : points_(HalfPixelPoints(line)) {
  std::sort(points_.begin(), points_.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
}

double TSampledLine::Distance(const QRectF& box, double limit) const {
  return Nearest(box, limit).second;
}

// Finds the nearest point that is closer than the limit. If there is none, as for an empty line,
// the point is missing and the distance is the limit itself, so callers compare with "less than
// limit".
std::pair<std::optional<QPointF>, double> TSampledLine::Nearest(const QRectF& box,
                                                                double limit) const {
  std::optional<QPointF> at;
  double nearest = limit;
  // Points further left than the limit cannot be near enough, so the search skips them.
  const auto from = std::lower_bound(points_.begin(), points_.end(), box.left() - limit,
                                     [](const QPointF& p, double x) { return p.x() < x; });
  // The right end of the strip shrinks with every better find: with limit 2 and a box ending at 20
  // it stops beyond 22, and after a find at 0.5 beyond 20.5.
  for (auto p = from; p != points_.end() && p->x() <= box.right() + nearest; ++p)
    if (const double distance = PointBoxDistance(*p, box); distance < nearest)
      nearest = distance, at = *p;
  return {at, nearest};
}

// Keeps the points inside the area and outside all hidden boxes. Copying in order keeps them
// sorted, as the searches need.
TSampledLine TSampledLine::Seen(const QRectF& area, const std::vector<QRectF>& hidden) const {
  TSampledLine seen;
  std::copy_if(
      points_.begin(), points_.end(), std::back_inserter(seen.points_), [&](const QPointF& p) {
        return area.contains(p) && std::none_of(hidden.begin(), hidden.end(),
                                                [&](const QRectF& h) { return h.contains(p); });
      });
  return seen;
}

// Tells whether this line comes nearer to the box than the distance at a point more than one pixel
// away from `own`. Where two curves run on top of each other, the shared stretch therefore does
// not count against a caption. The limit of 2 merely shortens the search, since anything above 1
// decides alike.
bool TSampledLine::NearerApartFrom(const QRectF& box, double distance,
                                   const TSampledLine& own) const {
  const auto from = std::lower_bound(points_.begin(), points_.end(), box.left() - distance,
                                     [](const QPointF& p, double x) { return p.x() < x; });
  for (auto p = from; p != points_.end() && p->x() < box.right() + distance; ++p)
    if (PointBoxDistance(*p, box) < distance && own.Distance(QRectF(*p, QSizeF(0, 0)), 2) > 1)
      return true;
  return false;
}

// Works in the pixels of the chart as it is laid out now; the curves, marks and captions all come
// from the same chart and overlay, so they can be compared directly.
std::vector<std::string> CaptionFaults(TFanChart& chart, const TChartOverlay& overlay) {
  const TChart& shown = chart.Shown();
  const QRectF plot = chart.plotArea();
  // the drawn curves at their pixels (by series) with half their pen's width, and the lines
  // that are no curve (the markers' lines, the leaders) half a pixel wide
  struct TLine {
    std::string Name;
    QPolygonF Points;
    TSampledLine Sampled;
    double Half;
  };
  // Kept at the index of their series, with an empty entry for a series of fewer than two points
  // or without a valid colour, so that a caption's series number finds its curve.
  std::vector<std::optional<TLine>> curves(shown.Series.size());
  for (std::size_t i = 0; i < shown.Series.size(); ++i) {
    const TChartSeries& s = shown.Series[i];
    if (s.Points.size() < 2 || !ui::ColorFromBgr(s.Color).isValid()) continue;
    QPolygonF line;
    for (const TChartPoint& p : s.Points) line << chart.ToPosition(p);
    const std::string name = s.Tag == kTagSystemCurve ? "the system curve"
                             : s.Tag == kTagOPCurve   ? "the operating point's curve"
                                                      : "curve \"" + s.LegendTitle + "\"";
    // Half the pen, at least half a pixel: widths 0 and 1 give 0.5, width 3 gives 1.5.
    curves[i] = TLine{name + " (" + std::to_string(i) + ")", line, TSampledLine(line),
                      std::max(1.0, static_cast<double>(s.Width)) / 2};
  }
  std::vector<TLine> marks;
  if (ui::ColorFromBgr(overlay.MarkerColor).isValid())
    for (const TChartMarker& m : overlay.Markers)
      for (const QLineF& l : ui::ChartMarkerLines(chart, m.At.X, m.At.Y, m.Size)) {
        const QPolygonF line({l.p1(), l.p2()});
        marks.push_back({"a marker line", line, TSampledLine(line), 0.5});
      }
  const std::vector<QRectF> markBoxes = chart.MarkBoxes(overlay);
  const std::vector<TFanChart::TPlacedCaption> placed = chart.PlaceCaptions(overlay);
  std::vector<TLine> leaders;
  for (const TFanChart::TPlacedCaption& c : placed) {
    const QPolygonF line({c.Leader.p1(), c.Leader.p2()});
    // One entry per caption, at the same index, even without a leader. Such an entry has no
    // sampled points, and lineThrough passes over it.
    leaders.push_back({"the leader of " + Quoted(c.Text), line,
                       TSampledLine(c.Leader.isNull() ? QPolygonF() : line), 0.5});
  }
  // Gives null for a series number out of range or a curve that is not drawn. The pointer leads
  // into `curves`, which is not changed afterwards, so lines can be told apart by address.
  const auto ownOf = [&](int series) -> const TLine* {
    if (series < 0 || static_cast<std::size_t>(series) >= curves.size() || !curves[series])
      return nullptr;
    return &*curves[series];
  };
  std::vector<std::string> faults;
  const auto fault = [&](const QString& caption, const std::string& what) {
    faults.push_back(Quoted(caption) + ": " + what);
  };
  // every caption of a curve drawn in the plot shown
  for (const TCurveLabel& l : overlay.CurveLabels) {
    const TLine* own = ownOf(l.Series);
    // A caption is demanded when at least one data point of its curve lies in the plot; an empty
    // text or a curve not drawn asks for none.
    if (l.Text.empty() || own == nullptr ||
        std::none_of(own->Points.begin(), own->Points.end(),
                     [&](const QPointF& p) { return plot.contains(p); }))
      continue;
    if (std::none_of(placed.begin(), placed.end(), [&](const TFanChart::TPlacedCaption& c) {
          return c.Series == l.Series && c.Text.toStdString() == l.Text;
        }))
      faults.push_back("no caption \"" + l.Text + "\"");
  }
  // Growing one of two boxes by the gap is enough to test the space between them. Boxes exactly
  // the gap apart pass, as touching edges do not intersect.
  const auto gapped = [](const QRectF& box) {
    return box.adjusted(-kCaptionGap, -kCaptionGap, kCaptionGap, kCaptionGap);
  };
  // whether no other curve is nearer to the box than its own (half a pixel spared), or
  // about as near to the middle of its text
  const auto besideOwn = [&](const QRectF& box, const TLine& own, std::string* why) {
    // Both distances of its own curve set the measure for the others: one to the edge of the box,
    // one to its middle, taken as a box of no size.
    const double toBox = own.Sampled.Distance(box),
                 toMiddle = own.Sampled.Distance(QRectF(box.center(), QSizeF(0, 0)));
    for (const std::optional<TLine>& other : curves) {
      if (!other || &*other == &own) continue;
      // Another curve must be more than half a pixel nearer to count. With its own curve 4 pixels
      // off, one at 3.6 passes and one at 3.4 is a fault.
      if (other->Sampled.Distance(box, toBox) + 0.5 < toBox) {
        if (why) *why = other->Name + " nearer to its box than its own";
        return false;
      }
      if (other->Sampled.NearerApartFrom(QRectF(box.center(), QSizeF(0, 0)),
                                         toMiddle + MiddleNearerBy(toMiddle, toBox), own.Sampled)) {
        if (why) *why = other->Name + " about as near to its middle as its own";
        return false;
      }
    }
    return true;
  };
  // the line that comes nearer to the box than `by` beyond its pen, if any, but `leftOut`;
  // on its own curve (a plate), its own curve and the lines where they run along it
  const auto lineThrough = [&](const QRectF& box, double by, const TLine* onOwn,
                               const TLine& leftOut) -> const TLine* {
    // Without `onOwn` the caption's own curve is tested like the others, so it may not cross the
    // text either. The search limit equals the allowed distance, hence the result is below it just
    // when a point lies too near. A pen 3 wide with `by` 0 counts from less than 1.5 pixels off.
    const auto through = [&](const TLine& line) {
      if (&line == onOwn || &line == &leftOut || line.Sampled.Empty()) return false;
      return onOwn ? line.Sampled.NearerApartFrom(box, line.Half + by, onOwn->Sampled)
                   : line.Sampled.Distance(box, line.Half + by) < line.Half + by;
    };
    for (const std::optional<TLine>& c : curves)
      if (c && through(*c)) return &*c;
    for (const std::vector<TLine>* lines : {&marks, &leaders})
      for (const TLine& line : *lines)
        if (through(line)) return &line;
    return nullptr;
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TFanChart::TPlacedCaption& c = placed[i];
    // Starts after i so that a pair is reported once, on the earlier caption.
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      if (gapped(c.Box).intersects(placed[j].Box))
        fault(c.Text, "closer to " + Quoted(placed[j].Text) + " than the gap");
    if (!plot.contains(c.Box)) fault(c.Text, "outside the plot");
    for (const QRectF& mark : markBoxes)
      if (mark.intersects(c.Box)) fault(c.Text, "on a mark (a sound ring, a label, a point)");
    const TLine* own = ownOf(c.Series);
    // A plate sits on its curve, so that curve is exempt for it. The caption's own leader is left
    // out, since it ends at the box and would count as running through it.
    const TLine* through = lineThrough(c.Box, 0, c.Plate ? own : nullptr, leaders[i]);
    if (through != nullptr) fault(c.Text, through->Name + " through it");
    if (own == nullptr) continue;
    if (c.Plate) {
      // At least one sampled point of the curve must lie within the plate. The checks after this
      // are for captions without a plate.
      if (own->Sampled.Distance(c.Box) > 0) fault(c.Text, "on a plate off its curve");
      continue;
    }
    std::string why;
    // Without a leader, nearness alone shows which curve is meant, so the own curve has to be the
    // nearest.
    if (c.Leader.isNull()) {
      if (!besideOwn(c.Box, *own, &why)) fault(c.Text, why);
      continue;
    }
    // a caption by a leader: the leader from its curve to its box, crossing nothing ...
    const TSampledLine& leader = leaders[i].Sampled;
    if (own->Sampled.Distance(QRectF(c.Leader.p1(), QSizeF(0, 0))) > 1)
      fault(c.Text, "its leader does not start on its curve");
    // The end must lie on the edge, within half a pixel to either side. The second test uses the
    // box shrunk by one pixel: an end 0.3 inside is 0.7 from it and passes, one 0.6 inside is 0.4
    // from it and fails.
    if (PointBoxDistance(c.Leader.p2(), c.Box) > 0.5 ||
        PointBoxDistance(c.Leader.p2(), c.Box.adjusted(1, 1, -1, -1)) < 0.5)
      fault(c.Text, "its leader does not end at its caption");
    for (std::size_t j = 0; j < placed.size(); ++j) {
      if (j == i) continue;
      if (leader.Distance(placed[j].Box) == 0)
        fault(c.Text, "its leader through " + Quoted(placed[j].Text));
      // Leaders of different colours may cross, as the eye can still follow them; in one colour a
      // crossing leaves open which caption belongs to which curve.
      if (!placed[j].Leader.isNull() && placed[j].Color == c.Color &&
          c.Leader.intersects(placed[j].Leader) == QLineF::BoundedIntersection)
        fault(c.Text, "its leader across that of " + Quoted(placed[j].Text) + " in its colour");
    }
    for (const QRectF& mark : markBoxes)
      if (leader.Distance(mark) == 0) fault(c.Text, "its leader through a mark");
    // ... and no place beside its curve free: none of its size with its corner or middle
    // up to a caption height off a point of the curve, clear of every line (by the
    // clearance), mark and other caption, with its own curve the nearest
    std::vector<QRectF> boxes = markBoxes;
    // Its own box is left out, or it would block places that overlap where the caption stands now.
    for (std::size_t j = 0; j < placed.size(); ++j)
      if (j != i) boxes.push_back(placed[j].Box);
    const QSizeF size = c.Box.size();
    // Stricter than the check of the placed caption, because lines must also keep the clearance.
    // Its own leader is ignored, as a caption beside its curve would not need one.
    const auto free = [&](const QRectF& box) {
      return plot.contains(box) &&
             std::none_of(boxes.begin(), boxes.end(),
                          [&](const QRectF& b) { return gapped(b).intersects(box); }) &&
             lineThrough(box, kLineClearance, nullptr, leaders[i]) == nullptr &&
             besideOwn(box, *own, nullptr);
    };
    const auto freeBeside = [&]() -> std::optional<QRectF> {
      // Sampled afresh to have the points in the order of the line, which the sorted ones no
      // longer have.
      const std::vector<QPointF> along = HalfPixelPoints(own->Points);
      // Every fourth point is tried, about two pixels apart. Around it the gap grows from 3 in
      // steps of 2, with three positions across and two up and down. A caption 12 high has 7 gaps,
      // from 3 to 15, and so 42 boxes per point. The first free box ends the search.
      for (std::size_t k = 0; k < along.size(); k += 4)
        for (double gap = 3; gap <= 3 + size.height(); gap += 2)
          for (const double left : {along[k].x() + gap, along[k].x() - gap - size.width(),
                                    along[k].x() - size.width() / 2})
            for (const double top : {along[k].y() - gap - size.height(), along[k].y() + gap})
              if (const QRectF box(QPointF(left, top), size); free(box)) return box;
      return std::nullopt;
    };
    if (const std::optional<QRectF> box = freeBeside())
      fault(c.Text, "by a leader, free beside its curve at " + std::to_string(box->x()) + "," +
                        std::to_string(box->y()));
    // its leader from the nearest point of its curve where it is seen, unless the way from
    // there runs through a mark, another caption or a leader of its colour, or along the
    // plot's edge
    const TSampledLine shown = own->Sampled.Seen(plot, markBoxes);
    // Parts of the curve outside the plot or under a mark do not count as a start. If nothing of
    // it is seen, there is no nearest point and the check is skipped.
    const auto [nearest, way] = shown.Nearest(c.Box);
    // One pixel is allowed for the rounding of the sampled points.
    if (nearest && c.Leader.length() > way + 1) {
      // Clamping the start to the box gives the box's nearest point: from (25, 14) to a box from
      // 10 to 20 both ways the line ends at (20, 14).
      const QLineF straight(*nearest,
                            QPointF(std::clamp(nearest->x(), c.Box.left(), c.Box.right()),
                                    std::clamp(nearest->y(), c.Box.top(), c.Box.bottom())));
      const TSampledLine along(QPolygonF({straight.p1(), straight.p2()}));
      // Both ends must be near the edge for the way to run along it; a way that merely starts
      // there and leads inwards is not blocked.
      const auto alongEdge = [&](double a, double b, double edge) {
        return std::abs(a - edge) <= kLineClearance && std::abs(b - edge) <= kLineClearance;
      };
      const bool blocked =
          std::any_of(boxes.begin(), boxes.end(),
                      [&](const QRectF& b) { return along.Distance(b, 2) < 2; }) ||
          std::any_of(placed.begin(), placed.end(),
                      [&](const TFanChart::TPlacedCaption& other) {
                        return &other != &c && !other.Leader.isNull() && other.Color == c.Color &&
                               straight.intersects(other.Leader) == QLineF::BoundedIntersection;
                      }) ||
          alongEdge(straight.x1(), straight.x2(), plot.left()) ||
          alongEdge(straight.x1(), straight.x2(), plot.right()) ||
          alongEdge(straight.y1(), straight.y2(), plot.top()) ||
          alongEdge(straight.y1(), straight.y2(), plot.bottom());
      // A longer leader is a fault just when the direct way was open.
      if (!blocked)
        fault(c.Text, "its leader " + Pixels(c.Leader.length()) + " long, its curve " +
                          Pixels(way) + " off");
    }
  }
  return faults;
}

}  // namespace zephra::viewer::test
