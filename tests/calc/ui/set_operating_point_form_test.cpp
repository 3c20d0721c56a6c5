#include "calc/ui/set_operating_point_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/ui/qm_edit.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/typed_figures.h"

namespace zephra::ui {
namespace {

TEST(SetOperatingPointForm, UnitSwitchAndKeys) {
  TSetOP op;
  op.Airflow = "1000";
  op.Pressure = "200";
  TFormSetOP form(op);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.RBUnit_CFM->click();
  EXPECT_EQ(form.QmEditAirflow->text(), "589");
  EXPECT_EQ(form.QmEditPressure->text(), "0.804");
  EXPECT_EQ(form.Label_AF_Unit->text(), "cfm");
  EXPECT_EQ(op.UnitSys, usImperial);

  form.QmEditAirflow->setFocus();
  QTest::keyClick(form.QmEditAirflow, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());  // Enter in the airflow moves on to the pressure
  QTest::keyClick(form.QmEditPressure, Qt::Key_Return);
  EXPECT_TRUE(op.m_OK);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// In German figures: the dialog opens with its start figures grouped as the program shows
// figures, the focused airflow too; switched through the other units they come back so.
// A figure typed and switched to cfm, l/s and back is back as typed, and OK gives it, not
// a figure drifted by the rounding of the texts between.
TEST(SetOperatingPointForm, FiguresGroupedAndBackAsTypedAfterUnitSwitches) {
  ScopedFormatSettings comma(GermanFormatSettings());
  TSetOP op;
  op.Airflow = TSetOP::StartText(13022.4);
  op.Pressure = TSetOP::StartText(1780.2);
  TFormSetOP form(op);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.QmEditAirflow->text(), "13.022");
  EXPECT_EQ(form.QmEditPressure->PaintedText(), "1.780");
  for (QRadioButton* unit : {form.RBUnit_CFM, form.RBUnit_lsPA, form.RBUnit_Metric}) unit->click();
  EXPECT_EQ(form.QmEditAirflow->text(), "13.022");
  EXPECT_EQ(form.QmEditPressure->text(), "1.780");

  form.QmEditAirflow->setFocus();
  form.QmEditAirflow->selectAll();
  QTest::keyClicks(form.QmEditAirflow, "1000");
  form.RBUnit_CFM->click();
  EXPECT_EQ(form.QmEditAirflow->text(), "589");
  form.RBUnit_lsPA->click();
  EXPECT_EQ(form.QmEditAirflow->text(), "278");
  form.RBUnit_Metric->click();
  EXPECT_EQ(form.QmEditAirflow->text(), "1.000");
  EXPECT_EQ(form.QmEditPressure->text(), "1.780");
  form.GB_OK->click();
  ASSERT_TRUE(op.m_OK);
  EXPECT_EQ(op.UnitSys, usMetric);
  double vol = 0, dp = 0;
  ASSERT_TRUE(op.Values(vol, dp));
  EXPECT_EQ(vol, 1000);
  EXPECT_EQ(dp, 1780);
}

// Every typed text of the table as the pressure, in both number formats: what reads as
// a pressure is the point's pressure on Return; anything else (an exponent, letters, two
// decimal marks, empty) is refused with a message, the dialog stays open with the pressure
// from before.
TEST(SetOperatingPointForm, TypedPressureTakenAsMeantOrRefused) {
  RecordedMessages messages;
  Globals().Messages = &messages;
  zephra::test::ForEachTypedFigure(
      [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
        messages.Clear();
        TSetOP op;
        op.Airflow = "1000";
        op.Pressure = "200";
        TFormSetOP form(op);
        form.show();
        form.QmEditPressure->setFocus();
        form.QmEditPressure->selectAll();
        if (c.Text.empty())
          QTest::keyClick(form.QmEditPressure, Qt::Key_Delete);
        else
          QTest::keyClicks(form.QmEditPressure, QString::fromStdString(c.Text));
        EXPECT_EQ(form.QmEditPressure->text().toStdString(), c.Text);
        QTest::keyClick(form.QmEditPressure, Qt::Key_Return);
        const std::optional<double> value = c.In(fs);
        if (value && *value >= 0 && *value <= 1e5) {
          EXPECT_TRUE(op.m_OK);
          double taken = 0;
          ASSERT_TRUE(TryStrToFloat(op.Pressure, taken)) << op.Pressure;
          EXPECT_DOUBLE_EQ(taken, *value);
          EXPECT_TRUE(messages.Entries().empty());
        } else {
          EXPECT_FALSE(op.m_OK);
          EXPECT_TRUE(form.isVisible());
          EXPECT_EQ(form.QmEditPressure->text(), "200");
          EXPECT_EQ(messages.Entries().size(), 1u);
          if (!messages.Entries().empty()) {
            EXPECT_NE(messages.Entries()[0].Text.find(c.Text), std::string::npos);
          }
        }
      });
  Globals().Messages = nullptr;
}

TEST(SetOperatingPointForm, EscapeCancelsAndUnitsCanBeHidden) {
  TSetOP op;
  op.m_OK = true;
  TFormSetOP form(op);
  form.HideUnits();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.PanelUnits->isHidden());
  QTest::keyClick(form.QmEditAirflow, Qt::Key_Escape);
  EXPECT_FALSE(op.m_OK);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// The count opens as a dialog like the others, with its title in the title bar (a
// frameless box has none under a window manager, nor a frame to move it by), in either
// language.
TEST(FanCountForm, TitledDialogInEitherLanguage) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  for (const auto& [langID, title] :
       {std::pair<int, const char*>{1033, "Number of fans"}, {1031, "Ventilatoranzahl"}}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
    TFanCount count;
    count.Edit1 = "2";
    TFormFanCount form(count);
    form.show();
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << langID;
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint)) << langID;
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << langID;
    EXPECT_EQ(form.windowTitle().toStdString(), title);
  }
  ResetGlobals();
}

TEST(FanCountForm, OKOnlyForPositiveIntegers) {
  TFanCount count;
  count.Edit1 = "1";
  TFormFanCount form(count);
  form.show();
  form.AdvShapeButton2->click();
  EXPECT_EQ(form.Edit1->text(), "1");
  form.Edit1->setText("0");
  RecordedMessages messages;
  Globals().Messages = &messages;
  form.GB_OK->click();
  EXPECT_FALSE(count.m_OK) << "0 fans taken";
  EXPECT_EQ(messages.Entries().size(), 1u);
  Globals().Messages = nullptr;
  form.AdvShapeButton1->click();
  EXPECT_EQ(form.Edit1->text(), "1");
  form.AdvShapeButton1->click();
  form.GB_OK->click();
  EXPECT_TRUE(count.m_OK);
  EXPECT_EQ(count.Edit1, "2");
}

// A whole number of fans: 2.5 or 2,5 typed (blanks around it too) is refused on Return
// with the count kept, never read as 25; the message names the field as label and colon
// and quotes the figure without the blanks, in either language.
TEST(FanCountForm, FigureWithADecimalMarkRefused) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  RecordedMessages messages;
  Globals().Messages = &messages;
  for (const auto& [langID, message] :
       {std::pair<int, const char*>{1031,
                                    "Anzahl parallel betriebener Ventilatoren: %1 ist "
                                    "keine ganze Zahl."},
        {1033, "Number of fans operating in parallel: %1 is not a whole number."}}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
    for (const auto& [typed, quoted] : {std::pair{"2.5", "2.5"}, {" 2,5 ", "2,5"}}) {
      SCOPED_TRACE(std::string(typed) + " in " + std::to_string(langID));
      messages.Clear();
      TFanCount count;
      count.Edit1 = "3";
      TFormFanCount form(count);
      form.show();
      form.Edit1->setFocus();
      form.Edit1->selectAll();
      QTest::keyClicks(form.Edit1, typed);
      EXPECT_EQ(form.Edit1->text(), typed);
      QTest::keyClick(form.Edit1, Qt::Key_Return);
      EXPECT_FALSE(count.m_OK);
      EXPECT_EQ(form.Edit1->text(), "3");
      ASSERT_EQ(messages.Entries().size(), 1u);
      EXPECT_EQ(messages.Entries()[0].Text, ReplaceText(message, "%1", quoted));
    }
  }
  Globals().Messages = nullptr;
}

// OK clicked with a count it does not take says why, as Return does: the button stays
// pressable (it greyed out and a click on it did nothing, without a word), the count is
// refused with its message and the dialog stays open.
TEST(FanCountForm, OKClickedOnARefusedCountSaysWhy) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().AppLanguage->SetLangID(1033);
  RecordedMessages messages;
  Globals().Messages = &messages;
  for (const auto& [typed, message] :
       {std::pair{"2,5", "Number of fans operating in parallel: 2,5 is not a whole number."},
        {"0",
         "Number of fans operating in parallel: 0 is outside the allowed range (1 to 999)."}}) {
    SCOPED_TRACE(typed);
    messages.Clear();
    TFanCount count;
    count.Edit1 = "3";
    TFormFanCount form(count);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Edit1->setFocus();
    form.Edit1->selectAll();
    QTest::keyClicks(form.Edit1, typed);
    QTest::mouseClick(form.GB_OK, Qt::LeftButton);
    test::WaitUntil([&] { return !messages.Entries().empty(); });
    EXPECT_FALSE(count.m_OK);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].Text, message);
  }
  Globals().Messages = nullptr;
  ResetGlobals();
}

// Escape in the count's edit acts as Cancel.
TEST(FanCountForm, EscapeInTheEditCancels) {
  TFanCount count;
  count.Edit1 = "3";
  count.m_OK = true;
  TFormFanCount form(count);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Edit1->setFocus();
  QTest::keyClick(form.Edit1, Qt::Key_Escape);
  EXPECT_FALSE(count.m_OK);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

// The keyboard alone: the dialog opens in the number, Tab runs as the row reads ("-",
// number, "+", OK, Cancel), and Return confirms from the number and from either count
// button.
TEST(FanCountForm, KeyboardReadsLeftToRightAndReturnConfirms) {
  for (const char* from : {"Edit1", "AdvShapeButton1", "AdvShapeButton2"}) {
    SCOPED_TRACE(from);
    TFanCount count;
    count.Edit1 = "2";
    TFormFanCount form(count);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
    std::vector<QWidget*> chain{form.AdvShapeButton2};
    for (int i = 0; i < 4; ++i) chain.push_back(chain.back()->nextInFocusChain());
    EXPECT_EQ(chain, (std::vector<QWidget*>{form.AdvShapeButton2, form.Edit1, form.AdvShapeButton1,
                                            form.GB_OK, form.GB_Cancel}));
    QTest::keyClicks(form.Edit1, "3");  // replaces the number the dialog opened with
    auto* target = form.findChild<QWidget*>(from);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_TRUE(count.m_OK);
    EXPECT_EQ(count.Edit1, "3");
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
}

}  // namespace
}  // namespace zephra::ui
