// Defined operating areas: the check of a point against boundary parabolas and polygons,
// and the areas loaded in display units.

#include <gtest/gtest.h>

#include "engine/def_areas.h"
#include "engine/load_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// Points arrive by value and are moved into the item, so constants such as kSquare can serve many
// areas. The returned reference points to the item held by the list, not to a copy.
TDefArea& AddArea(TDefAreas& areas, const char* variante, const char* definition,
                  std::vector<TDefPoint> points, const char* fieldTyp = "") {
  TDefArea& a = areas.AddItem();
  a.Variante = variante;
  a.Definition = definition;
  a.FieldTyp = fieldTyp;
  a.Points = std::move(points);
  return a;
}

const std::vector<TDefPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Each row puts one area in a fresh list and compares the verdict of CheckOP, so no row can
// influence another.
TEST(DefinedAreas, CheckOPAgainstParabolasAndFields) {
  struct TCase {
    const char* name;
    const char* variante;
    const char* definition;
    // For a BP area a single point fixes a parabola through the origin, dp = dp0 * (vol / vol0)^2.
    // For a FIELD area the points are the polygon's corners.
    std::vector<TDefPoint> points;
    const char* fieldTyp;
    double vol, dp;
    // With onlyBP set, FIELD areas are skipped and just the parabolas decide.
    bool onlyBP, allowed;
  };
  // At flow 1000 this parabola lies at exactly 500, so 400, 500 and 600 fall below, on and above
  // it. LEFT accepts on or below, RIGHT on or above; the boundary itself passes in both cases.
  const std::vector<TDefPoint> bp = {{1000, 500}};
  const TCase cases[] = {
      {"left, below", "BP", "LEFT", bp, "", 1000, 400, false, true},
      {"left, above", "BP", "LEFT", bp, "", 1000, 600, false, false},
      {"left, on it", "BP", "LEFT", bp, "", 1000, 500, false, true},
      {"right, below", "BP", "RIGHT", bp, "", 1000, 400, false, false},
      {"right, above", "BP", "RIGHT", bp, "", 1000, 600, false, true},
      {"right, on it", "BP", "RIGHT", bp, "", 1000, 500, false, true},
      // no flow: on the vertical parabola, left of every boundary, as just above it
      {"zero flow, left", "BP", "LEFT", {{1, 1000}}, "", 0, 5, false, false},
      {"zero flow, left of a steep one", "BP", "LEFT", {{1, 3000}}, "", 0, 5, false, false},
      {"smallest flow, left of a steep one", "BP", "LEFT", {{1, 3000}}, "", 1e-3, 5, false, false},
      {"zero flow, right of a steep one", "BP", "RIGHT", {{1, 3000}}, "", 0, 5, false, true},
      {"smallest flow, right of a steep one", "BP", "RIGHT", {{1, 3000}}, "", 1e-3, 5, false, true},
      {"parabola without flow", "BP", "LEFT", {{0, 500}}, "", 1000, 600, false, true},
      {"inside INC", "FIELD", "INC", kSquare, "", 50, 50, false, true},
      {"outside INC", "FIELD", "INC", kSquare, "", 150, 50, false, false},
      {"inside EXC", "FIELD", "EXC", kSquare, "", 50, 50, false, false},
      {"outside EXC", "FIELD", "EXC", kSquare, "", 150, 50, false, true},
      {"FREE is not tested", "FIELD", "FREE", kSquare, "", 150, 50, false, true},
      {"ErP field is not tested", "FIELD", "INC", kSquare, "ErP", 150, 50, false, true},
      {"only parabolas", "FIELD", "INC", kSquare, "", 150, 50, true, true},
      {"other kinds are not tested", "LINE", "INC", kSquare, "", 150, 50, false, true},
      {"no points", "BP", "LEFT", {}, "", 1000, 600, false, true},
  };
  for (const TCase& c : cases) {
    TDefAreas areas;
    AddArea(areas, c.variante, c.definition, c.points, c.fieldTyp);
    EXPECT_EQ(areas.CheckOP(c.vol, c.dp, c.onlyBP), c.allowed) << c.name;
  }
  // An empty list restricts nothing.
  EXPECT_TRUE(TDefAreas().CheckOP(150, 50, false));

  TDefAreas two;  // one failing area decides
  AddArea(two, "FIELD", "INC", kSquare);
  AddArea(two, "BP", "LEFT", bp);
  // The point (1000, 400) satisfies the parabola, since 400 <= 500, but lies outside the square,
  // so the field rejects it. The next check skips the field and passes.
  EXPECT_FALSE(two.CheckOP(1000, 400, false));
  EXPECT_TRUE(two.CheckOP(1000, 400, true));
}

// The closing edge from last corner to first is implied. The point (-5, 10) depends on it: a ray
// to the right crosses x = 0 and the slanted edge at x = 90, and without the closing edge the
// single crossing left would count as inside.
TEST(DefinedAreas, PointInPolygonClosesTheRing) {
  const std::vector<TDefPoint> triangle = {{0, 0}, {100, 0}, {0, 100}};
  EXPECT_TRUE(PointInPolygon(triangle, {10, 10}));
  EXPECT_FALSE(PointInPolygon(triangle, {80, 80}));
  EXPECT_FALSE(PointInPolygon(triangle, {-5, 10}));
  std::vector<TDefPoint> closed = triangle;
  // Repeating the first corner adds an edge of zero length, which must not change the result.
  closed.push_back(triangle.front());
  EXPECT_TRUE(PointInPolygon(closed, {10, 10}));
  // A polygon without corners contains no point.
  EXPECT_FALSE(PointInPolygon({}, {10, 10}));
}

TEST(DefinedAreas, LoadedInDisplayUnits) {
  // Areas and points are inserted out of order, so the expected order has to come from loading. A2
  // has a different key and must stay out of the result.
  const std::string rows = R"SQL(
INSERT INTO Def_Bereiche VALUES ('A1', 2, 'BP', 1, 'RIGHT', 255, '', 1.2, 'bp', 3600, 500, 0, 1, 2);
INSERT INTO Def_Bereiche VALUES ('A1', 1, 'FIELD', 0, 'INC', 0, '', 0, 'ok', 0, 0, 10, 0, 0);
INSERT INTO Def_Bereiche VALUES ('A2', 1, 'FIELD', 0, 'EXC', 0, '', 0, '', 0, 0, 10, 0, 0);
INSERT INTO Def_BereichePkte VALUES ('A1', 1, 2, 3600, 1000);
INSERT INTO Def_BereichePkte VALUES ('A1', 1, 1, 0, 0);
INSERT INTO Def_BereichePkte VALUES ('A1', 1, 3, 0, 1000);
INSERT INTO Def_BereichePkte VALUES ('A1', 2, 1, 3600, 600);
INSERT INTO Def_BereichePkte VALUES ('A2', 1, 1, 5, 5);
)SQL";
  TLoadFixture f(rows);
  TZephra& z = *f.Engine;
  // The key selects the catalogue rows, so it is set before loading, as are the factors, density
  // and unit system that scale the values.
  TZephraTestAccess(z).DefAreaKey() = "A1";
  z.SetFanCount(2);
  z.SetPresFact(2);
  z.SetDensity(1.15);
  z.SetUnitSystem(uslsPA);
  ASSERT_TRUE(z.StartZephraConn());
  z.LoadDefinedArea();
  z.StopZephraConn();
  const TDefAreas& areas = *z.DefinedAreas;
  ASSERT_EQ(areas.Count(), 2);
  const TDefArea& field = *areas.GetItem(0);
  EXPECT_EQ(field.FieldNo, 1);
  EXPECT_EQ(field.LabelSize, 10);
  ASSERT_EQ(field.Points.size(), 3u);  // PointID order
  // Two fans double the flow and 3.6 converts m³/h to l/s: 3600 * 2 / 3.6 = 2000.
  EXPECT_DOUBLE_EQ(field.Points[1].vol, 3600.0 * 2 / 3.6);
  EXPECT_DOUBLE_EQ(field.Points[1].dp, 2000);  // no density: not corrected
  const TDefArea& bp = *areas.GetItem(1);
  EXPECT_EQ(bp.Variante, "BP");
  EXPECT_EQ(bp.Definition, "RIGHT");
  EXPECT_EQ(bp.Level, 1);
  EXPECT_EQ(bp.FieldColor, 255);
  EXPECT_EQ(bp.LabelSize, 8);  // 0 in the catalogue
  EXPECT_EQ(bp.LabelStyle, 2);
  EXPECT_DOUBLE_EQ(bp.LabelVol, 2000);
  EXPECT_DOUBLE_EQ(bp.LabelDP, 1000);  // pressure factor, no density correction
  // This area has a reference density of 1.2, so its points are also scaled to the current 1.15:
  // 600 * 2 * 1.15 / 1.2 = 1150.
  EXPECT_DOUBLE_EQ(bp.Points[0].dp, 600 * 2 * 1.15 / 1.2);
  // The loaded field is the triangle (0, 0), (2000, 2000), (0, 2000), which holds points with dp
  // above vol. At flow 500 the parabola lies at 1150 * (500 / 2000)^2, about 72, so 1500 also
  // meets RIGHT.
  EXPECT_TRUE(z.CheckDefAreas(500, 1500, false));
  EXPECT_FALSE(z.CheckDefAreas(1000, 900, false));  // outside the field
  // At flow 1000 the parabola lies at 287.5, so 900 passes and 100 fails once the field is
  // skipped.
  EXPECT_TRUE(z.CheckDefAreas(1000, 900, true));
  EXPECT_FALSE(z.CheckDefAreas(1000, 100, true));  // below the boundary parabola

  TDefAreas copy;
  copy.Assign(areas);
  copy.Assign(areas);  // appends
  EXPECT_EQ(copy.Count(), 4);
  EXPECT_EQ(copy.GetItem(3)->Points.size(), 1u);

  // Loading with a cleared key must drop the areas loaded before, and does so here although the
  // connection is already stopped.
  TZephraTestAccess(z).DefAreaKey().clear();
  z.LoadDefinedArea();
  EXPECT_EQ(z.DefinedAreas->Count(), 0);
}

}  // namespace
}  // namespace zephra
