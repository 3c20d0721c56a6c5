/*
 * Checks a set of fan curves as a container and as something to search: sorting, picking nominal,
 * largest, smallest and neighbouring curves, moving and taking out entries, and working over all
 * curves at once. Most cases build a set from short specs, act on it, then compare the resulting
 * order of IDs. The searches return a pointer or an index, with null or -1 when nothing qualifies.
 * The maxima and copy tests also fill the curves' splines through the shared fan fixture, since
 * they need real pressure and flow data.
 */
#include "engine/kv_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kv_fixture.h"

namespace zephra {
namespace {

// Field order matters, because the tests fill this positionally: {2, 1400, "", false, 2} is a
// hidden curve of type 2. New fields belong at the end, with a default.
struct CurveSpec {
  int id;
  double parameter;
  std::string uTyp = "";
  bool visible = true;
  int type = 0;
};

// Appends without clearing, so positions follow the spec order. Where IDs count up from 1 in a
// fresh set, the curve with ID n sits at index n - 1.
void Fill(TKvCurves& set, const std::vector<CurveSpec>& specs) {
  for (const CurveSpec& s : specs) {
    TKvCurve& curve = set.AddCurve();
    curve.CurveID = s.id;
    curve.CurveParameter = s.parameter;
    curve.CurveUTyp = s.uTyp;
    curve.Visible = s.visible;
    curve.CurveType = s.type;
  }
}

std::vector<int> Ids(const TKvCurves& set) {
  std::vector<int> ids;
  for (const auto& curve : set) ids.push_back(curve->CurveID);
  return ids;
}

// In fixed voltage mode the voltage type of the last curve before sorting decides which group
// leads. In the third case that is curve 5, type B, so 200, 300, 400 (IDs 3, 5, 1) come before
// type A's 100, 230 (IDs 4, 2). One empty type makes the sort plain and switches the mode off,
// hence the separate expected flag.
TEST(KvCurvesTest, SortByParameter) {
  struct Case {
    const char* what;
    bool fixedVoltage;
    std::vector<CurveSpec> curves;
    std::vector<int> order;
    bool fixedAfter;
  };
  const Case cases[] = {
      {"plain, equal parameters keep their order",
       false,
       {{1, 1400}, {2, 900}, {3, 1400}, {4, 1100}, {5, 900}},
       {2, 5, 4, 1, 3},
       false},
      {"fixed voltage: the last curve's type first",
       true,
       {{1, 230, "A"}, {2, 400, "B"}, {3, 180, "A"}},
       {3, 1, 2},
       true},
      {"fixed voltage: each group ascending",
       true,
       {{1, 400, "B"}, {2, 230, "A"}, {3, 200, "B"}, {4, 100, "A"}, {5, 300, "B"}},
       {3, 5, 1, 4, 2},
       true},
      {"fixed voltage: equal parameters in reverse set order",
       true,
       {{1, 230, "A"}, {2, 230, "A"}},
       {2, 1},
       true},
      {"fixed voltage without a voltage type sorts plainly",
       true,
       {{1, 230, "A"}, {2, 100, ""}, {3, 180, "A"}},
       {2, 3, 1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKvCurves set;
    Fill(set, c.curves);
    set.SetFSpgTyp(c.fixedVoltage);
    set.SortByParam(0);
    EXPECT_EQ(Ids(set), c.order);
    EXPECT_EQ(set.FSpgTyp(), c.fixedAfter);
  }
}

TEST(KvCurvesTest, NominalMaximumAndMinimumCurves) {
  TKvCurves set;
  Fill(set, {{1, 900}, {2, 1400, "", false, 2}, {3, 1200}, {4, 1500, "", false}, {5, 1200}});
  EXPECT_EQ(set.GetNominalCurve(false), nullptr);  // the type-2 curve is hidden
  EXPECT_EQ(set.GetNominalCurveIndex(false), -1);
  EXPECT_EQ(set.GetNominalCurve(true), set.GetCurveByID(3));  // the maximum visible one
  // Curves 3 and 5 tie at 1200 and the earlier one wins, giving index 2. The hidden 1400 and 1500
  // don't count.
  EXPECT_EQ(set.GetMaxCurveIndex(), 2);
  EXPECT_EQ(set.GetMinCurve(), set.GetCurveByID(1));
  set.AddCurve().CurveType = 2;
  EXPECT_EQ(set.GetNominalCurveIndex(false), 5);

  TKvCurves low;
  // Negative parameters are never a maximum, and the nominal fallback then fails too, yet the
  // minimum search still finds -5.
  Fill(low, {{1, -1}, {2, -5}});
  EXPECT_EQ(low.GetMaxCurve(), nullptr);
  EXPECT_EQ(low.GetMaxCurveIndex(), -1);
  EXPECT_EQ(low.GetNominalCurve(true), nullptr);
  EXPECT_EQ(low.GetMinCurve(), low.GetCurveByID(2));
  TKvCurves empty;
  EXPECT_EQ(empty.GetMinCurveIndex(), -1);
}

TEST(KvCurvesTest, NeighbouringCurves) {
  TKvCurves set;
  Fill(set, {{1, 900}, {2, 1400}, {3, 1200, "", false}, {4, 1200}, {5, 3e6}});
  TKvCurve* first = set.GetCurveByID(1);
  EXPECT_EQ(set.GetNextCurve(first), set.GetCurveByID(3));  // candidates may be hidden
  // Curve 3 has the same parameter, 1200, so it is no successor; a neighbour must differ strictly.
  EXPECT_EQ(set.GetNextCurve(set.GetCurveByID(4)), set.GetCurveByID(2));
  EXPECT_EQ(set.GetNextCurve(set.GetCurveByID(2)), nullptr);  // 3e6 lies too far
  EXPECT_EQ(set.GetPrevCurve(set.GetCurveByID(2)), set.GetCurveByID(3));
  EXPECT_EQ(set.GetPrevCurve(first), nullptr);
  EXPECT_EQ(set.GetNextCurve(set.GetCurveByID(3)), nullptr);  // the given curve is hidden
  EXPECT_EQ(set.GetNextCurve(nullptr), nullptr);
}

TEST(KvCurvesTest, MovingInsertingAndTakingOutCurves) {
  TKvCurves set;
  Fill(set, {{1, 1}, {2, 2}, {3, 3}});
  // A target past the end means the last place and a negative one the first, whereas a source
  // index out of range, as in the third move, changes nothing.
  set.MoveCurve(0, set.Count());
  EXPECT_EQ(Ids(set), (std::vector<int>{2, 3, 1}));
  set.MoveCurve(2, -4);
  EXPECT_EQ(Ids(set), (std::vector<int>{1, 2, 3}));
  set.MoveCurve(3, 0);
  EXPECT_EQ(Ids(set), (std::vector<int>{1, 2, 3}));

  TKvCurve stranger;
  EXPECT_EQ(set.DeleteCurve(&stranger), nullptr);
  EXPECT_EQ(set.Count(), 3);
  // Ownership passes to the caller, so the same curve can be put back at another place.
  std::unique_ptr<TKvCurve> taken = set.DeleteCurve(set.GetCurveByID(2));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(Ids(set), (std::vector<int>{1, 3}));
  set.InsertCurve(0, std::move(taken));
  EXPECT_EQ(Ids(set), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(set.IndexOfID(3), 2);
  EXPECT_EQ(set.IndexOfID(9), -1);
  EXPECT_THROW(set.FGetCurve(3), std::out_of_range);
  EXPECT_THROW(set.InsertCurve(5, std::make_unique<TKvCurve>()), std::out_of_range);
}

TEST(KvCurvesTest, MaximaAndIntersectionsOverTheSet) {
  TKvCurves set;
  test::FillFanCurve(set.AddCurve(), 800, 5000, 1400);
  test::FillFanCurve(set.AddCurve(), 500, 4000, 1100);
  TKvCurve& hidden = set.AddCurve();
  test::FillFanCurve(hidden, 2000, 9000, 2000);
  hidden.Visible = false;
  EXPECT_NEAR(set.maxVol(), 5000, 1e-3);
  EXPECT_NEAR(set.maxdp(), 800, 1e-3);

  set.CalcIntersections(2000, 300);
  // Hidden curves are computed as well, although the maxima above leave them out.
  for (const auto& curve : set) EXPECT_TRUE(curve->HasIntersection);
  EXPECT_GT(set.FGetCurve(0)->IntersectionData.Vol, set.FGetCurve(1)->IntersectionData.Vol);
  set.CalcIntersections4N(1000, 1200);
  // The fixture gives a curve one speed over its whole flow range, so 2000 is expected at any
  // flow.
  EXPECT_NEAR(set.FGetCurve(2)->IntersectionData.N, 2000, 1e-3);
  EXPECT_EQ(set.FGetCurve(1)->IntersectionData.Vol, 1000);
}

TEST(KvCurvesTest, AssignCopiesTheWholeSet) {
  TKvCurves source;
  Fill(source, {{1, 230, "A", true, 2}, {2, 400, "B", false}});
  test::FillFanCurve(*source.FGetCurve(0), 800, 5000, 1400);
  source.FGetCurve(1)->AddNoisePoint(true, 1e-5, 1000, 300, 1400, 71);
  source.SetFSpgTyp(true);

  TKvCurves copy;
  // This curve must vanish: assigning replaces the contents rather than adding to them.
  Fill(copy, {{9, 1}});
  copy.Assign(source);
  EXPECT_TRUE(copy.FSpgTyp());
  EXPECT_EQ(Ids(copy), (std::vector<int>{1, 2}));
  EXPECT_EQ(copy.FGetCurve(0)->CurveType, 2);
  EXPECT_FALSE(copy.FGetCurve(1)->Visible);
  EXPECT_EQ(copy.FGetCurve(0)->pres.NumberOfPoints(), 11);

  double vol = -1, dp = -1, lwa = -1;
  bool visible = false;
  copy.GetNoiseData(1, 0, vol, dp, lwa, visible);
  EXPECT_EQ(vol, 1000);
  EXPECT_EQ(lwa, 71);
  EXPECT_TRUE(visible);
  // Reset so that the two calls below, with a noise point and then a curve out of range, show that
  // they leave the outputs untouched.
  vol = -1;
  copy.GetNoiseData(1, 1, vol, dp, lwa, visible);
  copy.GetNoiseData(2, 0, vol, dp, lwa, visible);
  EXPECT_EQ(vol, -1);

  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_FALSE(copy.FSpgTyp());
}

}  // namespace
}  // namespace zephra
