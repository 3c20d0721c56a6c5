#pragma once

// Defined operating areas of a loaded fan type: polygons in the flow-pressure diagram
// that a point must lie inside ("INC") or outside ("EXC"), and boundary system parabolas
// that a point must not cross to the left or to the right. Points are in the engine's
// display units of flow and pressure.

#include <string>
#include <vector>

#include "engine/owned_list.h"

namespace zephra {

struct TDefPoint {
  double vol = 0;
  double dp = 0;
};

class TDefArea {
 public:
  // Everything 0 or empty, LabelSize 8, no points.
  void Clear();
  // Clear, then a copy of every field and point.
  void Assign(const TDefArea& Source);

  int FieldNo = 0;
  std::string Variante;    // "FIELD" (polygon) or "BP" (boundary parabola)
  int Level = 0;           // drawing level
  std::string Definition;  // FIELD: "INC", "EXC", "FREE"; BP: "LEFT", "RIGHT"
  int FieldColor = 0;
  std::string FieldTyp;  // "ErP": drawn only, never tested
  double FieldDensity = 0;
  std::string FieldLabel;
  double LabelVol = 0, LabelDP = 0;
  int LabelSize = 8;
  int LabelColor = 0, LabelStyle = 0;
  std::vector<TDefPoint> Points;  // in PointID order
};

class TDefAreas : public TOwnedList<TDefArea> {
 public:
  // Appends copies of the source's areas; the list is not emptied first.
  void Assign(const TDefAreas& Source);
  // Whether (vol, dp) may be operated: no boundary parabola crossed (a point at no flow on
  // the vertical parabola) and, unless OnlyBP, inside every "INC" and outside every "EXC"
  // polygon. An empty list allows every point.
  bool CheckOP(double vol, double dp, bool OnlyBP) const;
};

// Even-odd test by the crossings of the horizontal line through P, counted on both sides
// of P; a polygon whose last corner differs from the first is closed.
bool PointInPolygon(const std::vector<TDefPoint>& Polygon, TDefPoint P);

}  // namespace zephra
