/*
 * Pins down how an operating point keeps its targets (sVol, sdp, sSpeed, MyLFP) apart from its
 * computed values, and how both feed the caption. A caption set by hand wins; without one the text
 * comes from LFP or, while that is zero, from the target, and it is empty for psPoint. ClearData
 * and Assign treat targets, results and the optional curve differently, so each group is checked
 * on its own. The list test covers the cursor and copies that hold points of their own.
 */
#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "engine/kv_curve.h"
#include "engine/kv_fixture.h"
#include "engine/operating_point.h"

namespace zephra {
namespace {

TEST(OperatingPointTest, CaptionFollowsTheLoadFactorUntilSetByHand) {
  // The texts below hold a decimal point, so the settings are fixed here; under German ones 79.5
  // would read 79,5.
  ScopedFormatSettings english(EnglishFormatSettings());
  TOperatingPoint point;
  EXPECT_EQ(point.Caption(), "0 %");
  point.SetMyLFP(80);
  EXPECT_EQ(point.Caption(), "80 %");
  point.SetCaption("Night");
  EXPECT_TRUE(point.CustomCaption());
  point.SetMyLFP(60);
  EXPECT_EQ(point.Caption(), "Night");
  EXPECT_EQ(point.MyLFP(), 60);
  // An empty text is the way back to the computed caption: the flag falls and the target of 60,
  // changed while Night was shown, appears.
  point.SetCaption("");
  EXPECT_FALSE(point.CustomCaption());
  EXPECT_EQ(point.Caption(), "60 %");
  point.LFP = 79.5;  // computed: shown instead of the target
  EXPECT_EQ(point.Caption(), "79.5 %");
  point.PointSet = TPointSet::psPoint;
  EXPECT_EQ(point.Caption(), "");
}

TEST(OperatingPointTest, CaptionUsesTheDecimalSeparatorOfTheUser) {
  ScopedFormatSettings german(GermanFormatSettings());
  TOperatingPoint point;
  point.SetMyLFP(12.5);
  EXPECT_EQ(point.Caption(), "12,5 %");
}

TEST(OperatingPointTest, ClearDataKeepsOrDropsTheTargets) {
  TOperatingPoint point(true);
  point.SetMyLFP(80);
  point.SetCaption("Day");
  point.PointSet = TPointSet::psPoint;
  point.sVol = 1000;
  point.sdp = 400;
  point.sSpeed = 1400;
  point.Vol = 990;
  point.Control = 7;
  point.etaNCC = 55;
  point.OctavesIN.Loaded = true;
  point.OctavesIN.Oct1kHz = 66;
  // Gives the curve points to lose, so that the count of 0 after ClearData(false) proves
  // something.
  test::FillFanCurve(*point.MyCurve, 800, 5000, 1000);

  point.ClearData(false);
  EXPECT_EQ(point.Vol, 0.0);
  EXPECT_EQ(point.Control, 0.0);
  EXPECT_EQ(point.etaNCC, 0.0);
  EXPECT_FALSE(point.OctavesIN.Loaded);
  EXPECT_EQ(point.OctavesIN.Oct1kHz, 0.0);
  EXPECT_EQ(point.MyCurve->pres.NumberOfPoints(), 0);
  EXPECT_EQ(point.sVol, 1000);
  EXPECT_EQ(point.sSpeed, 1400);
  EXPECT_EQ(point.Caption(), "Day");

  point.ClearData(true);
  EXPECT_EQ(point.sVol, 0.0);
  EXPECT_EQ(point.sdp, 0.0);
  EXPECT_EQ(point.sSpeed, 0.0);
  EXPECT_EQ(point.MyLFP(), 0.0);
  EXPECT_EQ(point.PointSet, TPointSet::psLFP);
  EXPECT_TRUE(point.CustomCaption());  // the flag stays, the text goes
  // With the flag still up the empty text is shown as it is; with the flag down the point would
  // read 0 % here.
  EXPECT_EQ(point.Caption(), "");
}

TEST(OperatingPointTest, AssignCopiesAllButTheSpeedTarget) {
  TOperatingPoint source(true);
  source.SetMyLFP(60);
  source.SetCaption("Part load");
  source.PointSet = TPointSet::psPoint;
  source.sVol = 600;
  source.sdp = 144;
  source.sSpeed = 900;
  source.Vol = 601;
  source.dp_Install = 3;
  source.FEI = 1.1;
  source.Velocity_out = 4.5;
  source.Control = 8;
  source.OctavesCAS.Typ = "A";
  source.OctavesCAS.Oct8kHz = 40;
  test::FillFanCurve(*source.MyCurve, 800, 5000, 1000);
  source.MyCurve->CurveID = 4;

  TOperatingPoint copy(true);
  // 1 differs from the source's 900 and from 0, so it shows that Assign neither copies nor resets
  // this target.
  copy.sSpeed = 1;
  copy.Assign(source);
  EXPECT_EQ(copy.Caption(), "Part load");
  EXPECT_EQ(copy.MyLFP(), 60);
  EXPECT_EQ(copy.PointSet, TPointSet::psPoint);
  EXPECT_EQ(copy.sVol, 600);
  EXPECT_EQ(copy.sdp, 144);
  EXPECT_EQ(copy.sSpeed, 1);
  EXPECT_EQ(copy.Vol, 601);
  EXPECT_EQ(copy.dp_Install, 3);
  EXPECT_EQ(copy.FEI, 1.1);
  EXPECT_EQ(copy.Velocity_out, 4.5);
  EXPECT_EQ(copy.Control, 8);
  EXPECT_EQ(copy.OctavesCAS.Typ, "A");
  EXPECT_EQ(copy.OctavesCAS.Oct8kHz, 40);
  EXPECT_EQ(copy.MyCurve->CurveID, 4);
  EXPECT_EQ(copy.MyCurve->pres.NumberOfPoints(), 11);

  // Without a curve on either side the curves are left as they are.
  TOperatingPoint bare;
  bare.Assign(source);
  EXPECT_EQ(bare.MyCurve, nullptr);
  bare.ClearData(true);
  EXPECT_EQ(bare.MyCurve, nullptr);
  // The source has no curve and zeroed values: copy takes the zeros but keeps its 11 points, so
  // its curve then no longer belongs to the values beside it.
  copy.Assign(bare);
  ASSERT_NE(copy.MyCurve, nullptr);
  EXPECT_EQ(copy.MyCurve->pres.NumberOfPoints(), 11);
  EXPECT_EQ(copy.Vol, 0.0);
}

TEST(OperatingPointTest, NewPointsAndTheirCurve) {
  TOperatingPoint withCurve(true);
  ASSERT_NE(withCurve.MyCurve, nullptr);
  EXPECT_EQ(withCurve.MyCurve->CurveType, 3);
  EXPECT_EQ(withCurve.PointSet, TPointSet::psLFP);
  TOperatingPoint without;
  EXPECT_EQ(without.MyCurve, nullptr);
}

TEST(OperatingPointsTest, CursorAndCopies) {
  TOperatingPoints list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Cursor(), -1);
  EXPECT_EQ(list.Last(), nullptr);
  // Later checks compare addresses, so an item must not move when others are added or inserted
  // before it.
  TOperatingPoint& a = list.AddItem();
  a.SetMyLFP(80);
  TOperatingPoint& b = list.AddItem();
  b.SetMyLFP(60);
  EXPECT_NE(a.MyCurve, nullptr);
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Next(), &b);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Last(), &b);
  EXPECT_EQ(list.Cursor(), 1);
  EXPECT_EQ(list.IndexOf(&b), 1);
  // Moves b from 1 to 2 and puts a point without a curve first, as a source for the copy below.
  list.Insert(0, std::make_unique<TOperatingPoint>(false));
  EXPECT_EQ(list.IndexOf(&b), 2);
  EXPECT_THROW(list.GetItem(3), std::out_of_range);

  TOperatingPoints copy;
  copy.AddItem();
  // Replaces the item already there: 3 items follow, not 4.
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetItem(1)->MyLFP(), 80);
  EXPECT_EQ(copy.GetItem(2)->Caption(), b.Caption());
  EXPECT_NE(copy.GetItem(0)->MyCurve, nullptr);  // copies own their curve
  copy.ClearData();
  EXPECT_EQ(copy.Count(), 0);
}

}  // namespace
}  // namespace zephra
