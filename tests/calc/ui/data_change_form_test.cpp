/*
 * Drives two dialogs, TFormDataChange and TFormLineFactors, through their own widgets and checks
 * what reaches the caller's data. FillSurface and FillLineData load a TDataChange from a variant
 * and an engine before the form is built on it; a click on OK writes the edits back, and
 * ReadLineData then carries the curve choices into the engine. The tests of refused input share a
 * message recorder installed in the globals, so a refusal can be counted and its text read.
 */
#include "calc/ui/data_change_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "base/globals.h"
#include "base/messages.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "tests/support/fan_engine_fixture.h"

namespace zephra::ui {
namespace {

TEST(DataChangeForm, CurveListAndOK) {
  zephra::test::TFanEngine fan;
  TZephra& z = fan.Engine;
  TDataChange data;
  data.FillSurface(*z.SelVar());
  data.FillLineData(z);
  TFormDataChange form(data);
  EXPECT_EQ(form.width(), 800);
  ASSERT_EQ(form.ALV_Linefield->topLevelItemCount(), z.LineField().Count());
  QTreeWidgetItem* first = form.ALV_Linefield->topLevelItem(0);
  // CurveColor keeps red in its lowest byte, then green, then blue: 0x804020 would be expected as
  // QColor(32, 64, 128).
  EXPECT_EQ(first->foreground(0).color(),
            QColor(z.LineField().FGetCurve(0)->CurveColor & 0xFF,
                   (z.LineField().FGetCurve(0)->CurveColor >> 8) & 0xFF,
                   (z.LineField().FGetCurve(0)->CurveColor >> 16) & 0xFF));
  first->setCheckState(0, Qt::Unchecked);
  // Unticking a curve marks the data as edited at once, before OK is clicked.
  EXPECT_TRUE(data.LineEdit);
  // An emptied edit is accepted by OK and stored as an empty text.
  form.Edits["EditCapacitor2"]->clear();
  form.CB_SetCirca->setChecked(true);
  form.GB_OK->click();
  EXPECT_EQ(data.Edits["EditCapacitor2"], "");
  EXPECT_TRUE(data.CB_SetCirca);
  data.ReadLineData(z);
  EXPECT_FALSE(z.LineField().FGetCurve(0)->Visible);
}

TEST(DataChangeForm, CancelChangesNothingAndNoCurvesGiveTheNarrowForm) {
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.ArtNr = "1000079";
  TZephra engine;
  TDataChange data;
  data.FillSurface(v);
  data.FillLineData(engine);
  TFormDataChange form(data);
  EXPECT_EQ(form.width(), 632);
  // The form is never shown here, so isVisible() would be false for any child; isHidden() tells
  // that Diagram itself was hidden.
  EXPECT_TRUE(form.Diagram->isHidden());
  form.Edits["EditArtNo"]->setText("changed");
  form.GB_Cancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(data.Edits["EditArtNo"], "1000079");
}

// OK with a number out of range: the message, and the dialog stays open with every input
// as typed and the bad field focused; the user mends it and OK takes everything.
class RefusedInput : public ::testing::Test {
 protected:
  void SetUp() override { Globals().Messages = &messages_; }
  // The recorder dies with the fixture, so the global pointer must not outlive the test.
  void TearDown() override { Globals().Messages = nullptr; }
  // Clicks OK on the shown dialog; true when it stayed open with one message and the
  // edit focused.
  bool StaysOpenOn(QDialog& form, QPushButton* ok, QLineEdit* bad) {
    form.show();
    form.activateWindow();
    // One test calls this several times; without clearing, earlier refusals would break the count
    // of one.
    messages_.Clear();
    ok->click();
    // A dialog's result is Rejected (0) until it is accepted, so only the visibility tells an open
    // dialog from a cancelled one.
    return form.isVisible() && form.result() != QDialog::Accepted &&
           messages_.Entries().size() == 1 && form.focusWidget() == bad;
  }
  RecordedMessages messages_;
};

TEST_F(RefusedInput, TechnicalDataKeepsEveryEditAndFocusesTheBadField) {
  zephra::test::TFanEngine fan;
  TDataChange data;
  data.FillSurface(*fan.Engine.SelVar());
  data.FillLineData(fan.Engine);
  TFormDataChange form(data);
  form.Edits["EditFanTyp"]->setText("My fan");
  form.Edits["EditWeight"]->setText("12");
  form.Edits["EditPower2"]->setText("-3");
  ASSERT_TRUE(StaysOpenOn(form, form.GB_OK, form.Edits["EditPower2"]));
  EXPECT_EQ(form.Edits["EditFanTyp"]->text(), "My fan");
  EXPECT_EQ(form.Edits["EditWeight"]->text(), "12");
  EXPECT_EQ(form.Edits["EditPower2"]->text(), "-3");
  form.Edits["EditPower2"]->setText("0.5");
  form.GB_OK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.Edits["EditFanTyp"], "My fan");
}

TEST_F(RefusedInput, ConversionFactorsKeepBothInputsAndFocusTheBadOne) {
  TLineFactors factors;
  factors.Edit_Input = "1";
  factors.Edit_Input2 = "1";
  TFormLineFactors form(factors);
  form.Edit_Input->setText("1.5");
  form.Edit_Input2->setText("0");
  ASSERT_TRUE(StaysOpenOn(form, form.GB_OK, form.Edit_Input2));
  EXPECT_EQ(form.Edit_Input->text(), "1.5");
  form.Edit_Input2->setText("2");
  // The bad field now changes sides while the other holds a valid 2, so the focus has to move back
  // to the first edit.
  form.Edit_Input->setText("");
  ASSERT_TRUE(StaysOpenOn(form, form.GB_OK, form.Edit_Input));
  form.Edit_Input->setText("1e12");  // would stretch the view's axes beyond any scale
  ASSERT_TRUE(StaysOpenOn(form, form.GB_OK, form.Edit_Input));
  form.Edit_Input->setText("1.5");
  form.GB_OK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(factors.VolumeFactor(), 1.5);
  EXPECT_DOUBLE_EQ(factors.PressureFactor(), 2);
}

// A speed typed with an exponent reaches the check as typed (never made into 123), where
// it is refused naming the text typed, the typed figure not taken.
TEST_F(RefusedInput, ExponentTypedIsRefused) {
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.fNenndaten.N1 = 2800;
  TDataChange data;
  data.FillSurface(v);
  TFormDataChange form(data);
  QLineEdit* speed = form.Edits["EditSpeed1"];
  speed->clear();
  // Key clicks pass through the edit's own key handling and validation, which setText would
  // bypass.
  QTest::keyClicks(speed, "1E23");
  EXPECT_EQ(speed->text().toStdString(), "1E23");
  ASSERT_TRUE(StaysOpenOn(form, form.GB_OK, speed));
  // Unlike the refused "-3" above, this text is replaced in the edit, so the message is where the
  // typed figure can still be read.
  EXPECT_NE(speed->text().toStdString(), "1E23");
  EXPECT_NE(messages_.Entries()[0].Text.find("1E23"), std::string::npos);
}

}  // namespace
}  // namespace zephra::ui
