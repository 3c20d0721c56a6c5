/*
 * Runs the partial load rows, their editor and the viewer texts on a fan engine whose main point
 * has been computed first. Typed text goes in through EditChange, which only notes the change;
 * ApplyPending then sets the target, computes the point and refreshes the texts. The rows work on
 * points held in the engine's own list, which the editor fills and clears and the viewer reads, so
 * the tests compare texts with engine figures. The layout test at the end needs no engine.
 */
#include "calc/model/pop_editor.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "engine/operating_point.h"
#include "tests/support/fan_engine_fixture.h"

namespace zephra {
namespace {

class PartialLoadTest : public testing::Test {
 protected:
  PartialLoadTest() : dot_(EnglishFormatSettings()) {}
  // Partial loads are shares of the main point, so it must be reached first. A fatal failure here
  // keeps the test body from running.
  void SetUp() override { ASSERT_EQ(z.ProcessOP(3000, 300, false), popReached); }

  // The order of the members matters: the number format is in place before the engine is built and
  // until it is gone, and z refers into fan_.
  ScopedFormatSettings dot_;
  test::TFanEngine fan_;
  TZephra& z = fan_.Engine;
};

TEST_F(PartialLoadTest, LoadSetsTargetsOnlyWhenApplied) {
  // Round figures make the targets easy to check: half of 10000 is 5000, and pressure goes with
  // the square of the flow, 400 * 0.5 * 0.5 = 100.
  z.MainOP().Vol = 10000;
  z.MainOP().dp = 400;
  TOPsEditor editor(z);
  TPartialOP row(z, editor.AddOP());
  row.EditChange(TPOPEdit::Load, "50");
  EXPECT_EQ(row.ChangedObj(), TPOPEdit::Load);
  EXPECT_EQ(row.myPoint().sVol, 0);  // typing computes nothing
  EXPECT_TRUE(row.ApplyPending());
  EXPECT_DOUBLE_EQ(row.myPoint().sVol, 5000);
  EXPECT_DOUBLE_EQ(row.myPoint().sdp, 100);
  EXPECT_DOUBLE_EQ(row.myPoint().MyLFP(), 50);
  EXPECT_EQ(row.ChangedObj(), TPOPEdit::None);
  EXPECT_FALSE(row.ApplyPending());
}

TEST_F(PartialLoadTest, ReachedPointLiesOnTheSystemParabola) {
  TOPsEditor editor(z);
  TPartialOP row(z, editor.AddOP());
  row.EditChange(TPOPEdit::Load, "90");
  row.ApplyPending();
  const TOperatingPoint& p = row.myPoint();
  const TOperatingPoint& main = z.MainOP();
  EXPECT_NEAR(p.Vol, 2700, 2700 * 1e-3);
  // On the system parabola dp / Vol² is constant. The ratio is tiny, about 300 / 3000² = 0.000033,
  // so the tolerance has to be relative to it.
  EXPECT_NEAR(p.dp / (p.Vol * p.Vol), main.dp / (main.Vol * main.Vol),
              1e-3 * main.dp / (main.Vol * main.Vol));
  EXPECT_EQ(row.EditLoad, "90");  // the entered load is not below the computed one
  TOperatingPoint rounded;
  z.RoundOP(p, rounded);
  // The texts show the point as rounded by RoundOP, so the expected text is made from a rounded
  // copy and not from p.
  EXPECT_EQ(row.EditAirflow, FloatToStr(rounded.Vol));
  EXPECT_EQ(row.LabelAirflow, Globals().CurAirflowUnit);
  EXPECT_EQ(row.LabelEta, FloatToStr(rounded.eta_stat) + " %");
}

TEST_F(PartialLoadTest, LoadBelowReachShowsTheComputedLoad) {
  // The slowest curve crosses the target's parabola near 76 % of the flow.
  TOPsEditor editor(z);
  TPartialOP row(z, editor.AddOP());
  row.EditChange(TPOPEdit::Load, "50");
  row.ApplyPending();
  EXPECT_GT(row.myPoint().LFP, 50);
  EXPECT_EQ(row.EditLoad, FloatToStr(row.myPoint().LFP));
  EXPECT_NE(row.EditLoad, "50");
}

TEST_F(PartialLoadTest, PointSetByAirflowAndPressure) {
  TOPsEditor editor(z);
  TPartialOP row(z, editor.AddOP());
  EXPECT_TRUE(row.LoadVisible());
  // Switches the row from entering a load to entering airflow and pressure.
  row.SetPointSet(true);
  EXPECT_TRUE(row.PointEditsEnabled());
  EXPECT_FALSE(row.LoadVisible());
  row.EditChange(TPOPEdit::Airflow, "2000");
  // Each edit is applied on its own, and the airflow target must survive the later pressure
  // change.
  row.ApplyPending();
  row.EditChange(TPOPEdit::Pressure, "200");
  row.ApplyPending();
  EXPECT_DOUBLE_EQ(row.myPoint().sVol, 2000);
  EXPECT_DOUBLE_EQ(row.myPoint().sdp, 200);
  EXPECT_EQ(row.EditPressure, "200");  // the edit the change came from keeps its text
  EXPECT_EQ(row.EditLoad, FloatToStr(row.myPoint().LFP));
}

TEST_F(PartialLoadTest, DeletingARowWithAPendingChangeComputesNothing) {
  TOPsEditor editor(z);
  // Starts from an empty list, so that index 1 and the final count of 1 hold whatever the list
  // held before.
  editor.DelAll();
  // This reference is used after another point is added and deleted, so the list must not move its
  // points.
  TOperatingPoint& kept = editor.AddOP();
  TPartialOP row(z, editor.AddOP());
  EXPECT_EQ(row.OPIndex(), 1);
  row.EditChange(TPOPEdit::Load, "70");
  // Deleting also drops the noted change. ApplyPending must then do nothing, since the point it
  // was meant for is gone.
  row.DeletePoint();
  EXPECT_FALSE(row.ApplyPending());
  EXPECT_EQ(row.OPIndex(), -1);
  ASSERT_EQ(z.OPList().Count(), 1);
  EXPECT_EQ(z.OPList().GetItem(0), &kept);
  EXPECT_EQ(kept.sVol, 0);
}

TEST_F(PartialLoadTest, DeleteListKeepsTheMainCaption) {
  // Set by hand to show that DelAll resets it along with the list.
  z.CustomOPEdit = true;
  TOPsEditor editor(z);
  editor.SetMainCaption("Supply");
  editor.AddOP();
  editor.AddOP();
  editor.DelAll();
  EXPECT_EQ(z.OPList().Count(), 0);
  EXPECT_FALSE(z.CustomOPEdit);
  EXPECT_EQ(editor.MainTexts().Caption, "Supply");
}

TEST_F(PartialLoadTest, ViewerRowsFollowTheList) {
  z.SetStdOPList();
  const std::vector<TPointTexts> rows = POPViewerRows(z);
  ASSERT_EQ(rows.size(), 2u);
  TOperatingPoint rounded;
  z.RoundOP(*z.OPList().GetItem(0), rounded);
  EXPECT_EQ(rows[0].Caption, "80 %");
  EXPECT_EQ(rows[0].Airflow, FloatToStr(rounded.Vol) + " " + Globals().CurAirflowUnit);
  EXPECT_EQ(rows[0].Power, FloatToStr(rounded.P) + " kW");
}

// The input power of every point reads in kW, as the fan view and its chart give it,
// also for a fan whose motor list gives its powers in HP.
TEST_F(PartialLoadTest, InputPowerInKilowattsWhateverTheMotorsUnit) {
  z.SetStdOPList();
  for (const TPowerSystem unit : {puKW, puHP}) {
    SCOPED_TRACE(static_cast<int>(unit));
    z.SetPowerSystem(unit);
    TOperatingPoint rounded;
    z.RoundOP(z.MainOP(), rounded);
    EXPECT_EQ(POPViewerMain(z).Power, FloatToStr(rounded.P) + " kW");
    z.RoundOP(*z.OPList().GetItem(0), rounded);
    EXPECT_EQ(POPViewerRows(z)[0].Power, FloatToStr(rounded.P) + " kW");
  }
}

TEST(PartialLoadLayout, HeightsAndColours) {
  EXPECT_EQ(POPViewerHeight(0), 82);
  EXPECT_EQ(POPViewerHeight(1), 82);
  EXPECT_EQ(POPViewerHeight(3), 103);
  EXPECT_EQ(OPsEditorHeight(0), 140);
  EXPECT_EQ(OPsEditorHeight(15), 485);
  // The first two editor heights fit 23 per row, 140 + 15 * 23 = 485. Sixteen rows would give 508,
  // but the height stops at 500.
  EXPECT_EQ(OPsEditorHeight(16), 500);
  EXPECT_EQ(POPRowColor(1), 15724527);
  EXPECT_EQ(POPRowColor(2), 16514043);
}

}  // namespace
}  // namespace zephra
