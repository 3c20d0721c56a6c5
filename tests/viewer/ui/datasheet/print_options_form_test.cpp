// The print-options dialog offscreen: the rows a fan offers, the click rules on the
// boxes, OK and Cancel through the interactive print, and the pages the preview gets.

#include "viewer/ui/datasheet/print_options_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/search_setup.h"
#include "tools/screens/sample_datasheet.h"

namespace zephra::viewer {
namespace {

// Opens the real dialog without blocking: `drive` clicks in it, then OK or Cancel.
class TFormPort : public TScriptedDataSheetPort {
 public:
  // Runs once the dialog is shown and must close it itself, by clicking OK or Cancel, because
  // AskOptions reads the result straight after it.
  std::function<void(TFormPrintOptions&)> Drive;
  // Uses show() instead of exec(), so no nested event loop waits for a user. Only an accepted
  // dialog returns true.
  bool AskOptions(TPrintOptions& options) override {
    TFormPrintOptions form(options);
    form.show();
    if (Drive) Drive(form);
    return form.result() == QDialog::Accepted;
  }
};

// Clicks the middle of the widget. A null widget fails the test, but the ASSERT returns from this
// helper only, so the calling test goes on with its next line.
void Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

class PrintOptionsForm : public ::testing::Test {
 protected:
  PrintOptionsForm() : setup_(zephra::test::SampleCatalogueFolder()) {}
  void SetUp() override {
    // The reset comes first, since it would otherwise undo the settings below. The fixture's
    // constructor has already run by then, so setup_ exists before this reset.
    ResetGlobals();
    SetSampleSheetOptions(false, 1031);
    Globals().ChartStatEta = Globals().ChartPower = Globals().ChartNoise = false;
  }
  // The globals outlive each fixture, so options saved by OK or a changed language would otherwise
  // reach the next test.
  void TearDown() override { ResetGlobals(); }
  test::TSearchSetup setup_;
};

TEST_F(PrintOptionsForm, BeltDrivenFanOffersItsBeltDriveRow) {
  TSampleDataSheet fan(setup_.Engine, kBeltSampleFan, "50Hz", 3, kBeltSampleVol, kBeltSampleDp);
  ASSERT_TRUE(SetSampleBeltDrive(setup_.Engine));
  // The source is filled after the belt drive is set, because the capabilities read from it below
  // decide whether the row shows.
  fan.View.FillSource(fan.Sheet.Source());
  TPrintOptions options(Globals().DataSheetPrintOptions);
  options.Load(fan.View.Capabilities(fan.Sheet.Source()));
  TFormPrintOptions form(options);
  form.show();
  QCheckBox* belt = form.findChild<QCheckBox*>("CB_BeltDrive");
  ASSERT_NE(belt, nullptr);
  // isVisible() is true only when the parents are shown too, so the form has to be shown before
  // this check.
  EXPECT_TRUE(belt->isVisible());
  EXPECT_TRUE(belt->isChecked());
  EXPECT_EQ(form.height(), options.ClientHeight());
  TSampleDataSheet plain(setup_.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  plain.View.FillSource(plain.Sheet.Source());
  // The form works on this same options object, so loading a plain fan's capabilities and calling
  // ShowRows updates the open dialog without building a new one.
  options.Load(plain.View.Capabilities(plain.Sheet.Source()));
  form.ShowRows();
  EXPECT_FALSE(belt->isVisible());
}

// A fan grid offers the fan-unit drawing, and the drawing row names the retrofit
// solutions: in the program's language like every other row.
TEST_F(PrintOptionsForm, FanGridDrawingRowIsTranslated) {
  test::SampleTranslations translations;
  // The first entry spells out std::pair so that the list's element type can be deduced; the
  // second entry's braces then convert to it.
  for (const auto& [language, caption] :
       {std::pair{1031, "Zeichnung (Retrofit-Lösungen)"}, {1033, "Drawing (retrofit solutions)"}}) {
    SCOPED_TRACE(language);
    // The language is set before the form is built, as the caption is read without any later
    // refresh.
    Globals().AppLanguage->SetLangID(language);
    TPrintOptions options(Globals().DataSheetPrintOptions);
    TPrintCapabilities can;
    can.HaveFanUnit = true;
    options.Load(can);
    TFormPrintOptions form(options);
    form.show();
    QLabel* label = form.findChild<QLabel*>("L_Drawing");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), caption);
  }
}

TEST_F(PrintOptionsForm, DiscountChecksPriceAndArticleList) {
  // A local set of options keeps the click rules apart from the global ones.
  TDSPrintOptions stored;
  TPrintOptions options(stored);
  options.Load(TPrintCapabilities{});
  TFormPrintOptions form(options);
  form.show();
  Click(form.findChild<QCheckBox*>("CB_PrintDiscount"));
  EXPECT_TRUE(form.findChild<QCheckBox*>("CB_PrintPrice")->isChecked());
  EXPECT_TRUE(form.findChild<QCheckBox*>("CB_ArticleList")->isChecked());
  // The two data sheet boxes exclude each other: checking this one must clear the compact one.
  Click(form.findChild<QCheckBox*>("CB_DataSheet"));
  EXPECT_FALSE(form.findChild<QCheckBox*>("CB_DataSheetCompact")->isChecked());
}

TEST_F(PrintOptionsForm, OkSavesAndThePreviewGetsTheChosenPages) {
  TSampleDataSheet fan(setup_.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  TFormPort port;
  // The compact sheet and the article list start checked. The first click swaps compact for the
  // detailed sheet, the second turns the list off, and OK comes last because it ends the dialog.
  port.Drive = [](TFormPrintOptions& form) {
    Click(form.findChild<QCheckBox*>("CB_DataSheet"));
    Click(form.findChild<QCheckBox*>("CB_ArticleList"));
    Click(form.findChild<QPushButton*>("GB_OK"));
  };
  TDataSheet sheet(fan.View, port);
  ASSERT_TRUE(sheet.PrintDatasheet());
  EXPECT_TRUE(Globals().DataSheetPrintOptions.DataSheet);
  EXPECT_FALSE(Globals().DataSheetPrintOptions.DataSheetCompact);
  EXPECT_FALSE(Globals().DataSheetPrintOptions.ArticleList);
  ASSERT_EQ(port.Previews, 1);
  const report::TPreparedReport& shown = port.Shown->Prepared();
  ASSERT_GE(shown.PageCount(), 1);
  EXPECT_FALSE(shown.Pages[0].Find("Pic_Linefield_Intersection").empty());
  for (const report::TPreparedPage& page : shown.Pages) {
    // Find has to match whole names here: the first page does hold Pic_Linefield_Intersection,
    // which begins with the name that must be missing.
    EXPECT_TRUE(page.Find("Pic_Linefield").empty());
    EXPECT_TRUE(page.Find("MemoArtName").empty());
  }
}

// The proposed file name names the fan as the sheet does, in the print language.
TEST_F(PrintOptionsForm, FileNameNamesTheFanInThePrintLanguage) {
  test::SampleTranslations english;
  // Replaces the fixture's 1031 before the sheet is built, so the name's text part comes out in
  // English.
  SetSampleSheetOptions(false, 1033);
  TSampleDataSheet fan(setup_.Engine, "ANX 355-EC", "50Hz", 0, 2000, 300, 1);
  fan.View.FillSource(fan.Sheet.Source());
  ASSERT_NE(fan.Sheet.Source().Variant, nullptr);
  EXPECT_EQ(fan.Sheet.Source().Variant->ArtNr, "1000080");
  // Underscores join article number, fan text, flow and pressure: the 2000 and 300 passed above
  // return as 2000m3h and 300Pa.
  EXPECT_EQ(fan.Sheet.FileName(), "1000080_ANX 355-EC with repair switch_2000m3h_300Pa");
}

TEST_F(PrintOptionsForm, CancelKeepsTheOptions) {
  TSampleDataSheet fan(setup_.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  TFormPort port;
  // A box is changed before Cancel, so the checks below show that the edit is dropped and not
  // merely that nothing was edited.
  port.Drive = [](TFormPrintOptions& form) {
    Click(form.findChild<QCheckBox*>("CB_DataSheet"));
    Click(form.findChild<QPushButton*>("GB_Cancel"));
  };
  TDataSheet sheet(fan.View, port);
  EXPECT_FALSE(sheet.PrintDatasheet());
  EXPECT_TRUE(Globals().DataSheetPrintOptions.DataSheetCompact);
  EXPECT_FALSE(Globals().DataSheetPrintOptions.DataSheet);
  EXPECT_EQ(port.Previews, 0);
}

}  // namespace
}  // namespace zephra::viewer
