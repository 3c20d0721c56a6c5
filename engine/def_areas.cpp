#include "engine/def_areas.h"

#include <limits>

namespace zephra {

void TDefArea::Clear() { *this = TDefArea{}; }

void TDefArea::Assign(const TDefArea& Source) {
  if (&Source == this) return;
  Clear();
  *this = Source;
}

void TDefAreas::Assign(const TDefAreas& Source) {
  if (&Source == this) return;
  for (const auto& area : Source) AddItem().Assign(*area);
}

namespace {

bool SameCorner(const TDefPoint& a, const TDefPoint& b) { return a.vol == b.vol && a.dp == b.dp; }

// Boundary parabola through the area's first corner: false when (k = the point's
// parabola constant) lies on the forbidden side.
bool PassesParabola(const TDefArea& area, double k) {
  const TDefPoint& p0 = area.Points.front();
  if (!(p0.dp > 0 && p0.vol > 0)) return true;
  const double k0 = p0.dp / (p0.vol * p0.vol);
  if (area.Definition == "LEFT") return !(k0 < k);
  if (area.Definition == "RIGHT") return !(k0 > k);
  return true;
}

// The crossings of the horizontal line through P left and right of P along the edges
// between consecutive points, and the closing edge when `close`.
bool EvenOdd(const std::vector<TDefPoint>& Polygon, TDefPoint P, bool close) {
  int left = 0, right = 0;
  auto countEdge = [&](const TDefPoint& a, const TDefPoint& b) {
    const bool crosses = (a.dp <= P.dp && P.dp < b.dp) || (b.dp <= P.dp && P.dp < a.dp);
    if (!crosses) return;
    const double x = a.vol + (b.vol - a.vol) / (b.dp - a.dp) * (P.dp - a.dp);
    (x <= P.vol ? left : right) += 1;
  };
  for (size_t i = 0; i + 1 < Polygon.size(); ++i) countEdge(Polygon[i], Polygon[i + 1]);
  if (close) countEdge(Polygon.back(), Polygon.front());
  return left % 2 == 1 && right % 2 == 1;
}

// The area's points with their first point appended, without the copy: the appended
// point equals the first, so only the edge back to it is added.
bool InsideClosed(const std::vector<TDefPoint>& Points, TDefPoint P) {
  if (Points.empty()) return false;
  return EvenOdd(Points, P, true);
}

bool PassesField(const TDefArea& area, double vol, double dp) {
  if (area.FieldTyp == "ErP") return true;
  const bool inside = InsideClosed(area.Points, {vol, dp});
  if (inside && area.Definition == "EXC") return false;
  if (!inside && area.Definition == "INC") return false;
  return true;
}

}  // namespace

bool TDefAreas::CheckOP(double vol, double dp, bool OnlyBP) const {
  // A point at no flow lies on the vertical parabola, as the points just above it lie on
  // ever steeper ones: left of (above) every boundary parabola.
  const double k = vol > 0 ? dp / (vol * vol) : std::numeric_limits<double>::infinity();
  bool allowed = true;
  for (const auto& area : *this) {
    if (!allowed) break;
    if (area->Points.empty()) continue;
    if (area->Variante == "BP") {
      allowed = PassesParabola(*area, k);
    } else if (area->Variante == "FIELD" && area->Definition != "FREE" && !OnlyBP) {
      allowed = PassesField(*area, vol, dp);
    }
  }
  return allowed;
}

bool PointInPolygon(const std::vector<TDefPoint>& Polygon, TDefPoint P) {
  if (Polygon.size() < 2) return false;
  return EvenOdd(Polygon, P, !SameCorner(Polygon.back(), Polygon.front()));
}

}  // namespace zephra
