#pragma once

// The pressure chart's curve captions as the chart places them, checked with a geometry
// of their own (the lines' points every half pixel): the charts' suites and the journeys
// share the rules that make a caption readable as its own curve's.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephra::viewer {
class TFanChart;
struct TChartOverlay;
}  // namespace zephra::viewer

namespace zephra::viewer::test {

// A polyline's points every half pixel, sorted along x, so that the distances of a box or a
// point look at the points near it only.
class TSampledLine {
 public:
  explicit TSampledLine(const QPolygonF& line);
  bool Empty() const { return points_.empty(); }
  // The distance from the box to the nearest point; `limit` where none is nearer.
  double Distance(const QRectF& box, double limit = std::numeric_limits<double>::infinity()) const;
  // The point nearest to the box (none where none is nearer than `limit`), and its distance.
  std::pair<std::optional<QPointF>, double> Nearest(
      const QRectF& box, double limit = std::numeric_limits<double>::infinity()) const;
  // Whether a point farther than a pixel from `own` comes nearer to the box than
  // `distance` (a line through a caption or beside it where it runs apart from the
  // caption's curve).
  bool NearerApartFrom(const QRectF& box, double distance, const TSampledLine& own) const;
  // Its points inside the area and outside the boxes (a curve where the plot shows it and
  // no mark is drawn over it).
  TSampledLine Seen(const QRectF& area, const std::vector<QRectF>& hidden) const;

 private:
  TSampledLine() = default;
  std::vector<QPointF> points_;
};

// What is wrong with the curve captions of the chart (its overlay as drawn), each fault a
// text naming the caption:
// - a curve drawn in the plot with a caption text and no caption shown;
// - a caption outside the plot, within kCaptionGap of another caption, or on a mark (a
//   sound ring, a field's label, a partial-load point): every ring is drawn;
// - a line (a curve at its pen's width, a marker line, another caption's leader) through
//   a caption; a caption on a plate only breaks its own curve (and a line that runs along
//   it within a pixel), which runs through it;
// - a caption beside its curve with another curve nearer to its box than its own, or
//   about as near to the middle of its text (MiddleNearerBy): it reads as that one's;
// - a caption by a leader whose leader does not join its curve to its box, crosses another
//   caption, a mark or another leader of its colour, or where a place beside its curve is
//   free (its corner or middle up to a caption height off a point of its curve, clear of
//   the lines, the marks and the other captions);
// - a leader more than a pixel longer than the way from its curve where it is seen (in the
//   plot, under no mark) to its box, unless that way runs through a mark, another caption
//   or a leader of its colour, or along the plot's edge: a leader starts at the curve's
//   point nearest to the caption and ends at the caption's edge.
std::vector<std::string> CaptionFaults(TFanChart& chart, const TChartOverlay& overlay);

}  // namespace zephra::viewer::test
