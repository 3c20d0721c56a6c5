#include "calc/ui/erp_calculation_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "base/ui/window_titles.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra::ui {
namespace {

TEST(ErpCalculationForm, CategoryDrivesControlsAndColours) {
  TERPCalculation erp;
  erp.Pw = 7.46;
  erp.EtaStat = 55.437;
  TFormERPCalc form(erp);
  form.CalcERP_Status();
  // No category yet: the ventilation-unit rules, under their own years as the formula
  // lines above them.
  EXPECT_EQ(form.AdvStringGridERP->item(1, 0)->text(), "ERP 2016");
  EXPECT_EQ(form.AdvStringGridERP->item(2, 0)->text(), "ERP 2018");
  EXPECT_EQ(form.AdvStringGridERP->item(3, 0)->text(), "");
  EXPECT_EQ(form.LabelEtaTarget2013->text().left(17), "Eta-Target(2016) ");
  EXPECT_EQ(form.AdvStringGridERP->item(3, 1)->text(), "");
  EXPECT_EQ(form.AdvStringGridERP->item(3, 1)->background().style(), Qt::NoBrush);

  form.ComboBoxBauart->setCurrentIndex(ecAxial);
  emit form.ComboBoxBauart->activated(ecAxial);
  EXPECT_EQ(form.AdvStringGridERP->item(1, 1)->text(), "35.2");
  EXPECT_EQ(form.AdvStringGridERP->item(3, 2)->text(), "55.4");
  EXPECT_EQ(form.AdvStringGridERP->item(2, 1)->background().color(), QColor(128, 255, 128));
  EXPECT_EQ(form.LabelEffizienzgradN->text(), "56");

  form.ComboBoxBauart->setCurrentIndex(ecLot6);
  emit form.ComboBoxBauart->activated(ecLot6);
  EXPECT_EQ(form.AdvStringGridERP->item(1, 0)->text(), "ERP 2016");
  EXPECT_FALSE(form.ComboBoxStat_tot->isEnabled());
  EXPECT_FALSE(form.CheckBoxVSD_Zuschlag->isEnabled());

  form.ComboBoxBauart->setCurrentIndex(ecForwardCurved);
  emit form.ComboBoxBauart->activated(ecForwardCurved);
  form.CheckBoxVSD_Zuschlag->click();
  EXPECT_TRUE(erp.VSD);
  EXPECT_FALSE(form.ComboBoxVSD->isHidden());
  EXPECT_EQ(form.ComboBoxVSD->currentIndex(), 0);
  form.CheckBoxVSD_Zuschlag->click();
  EXPECT_TRUE(form.ComboBoxVSD->isHidden());
}

TEST(ErpCalculationForm, NearlyPassedAndFailedCells) {
  TERPCalculation erp;
  erp.Pw = 10;
  erp.EtaStat = 39.305;
  TFormERPCalc form(erp);
  erp.SetCategory(ecAxial);
  form.CalcERP_Status();
  EXPECT_EQ(form.AdvStringGridERP->item(2, 2)->background().color(), QColor(255, 255, 128));
  EXPECT_EQ(form.AdvStringGridERP->item(3, 2)->background().color(), QColor(255, 128, 128));
}

// Without a point the calculator rates nothing, whatever power it is handed and whichever
// category is chosen: no formula, "-" in every cell, no colour, and the line that says
// what to do.
TEST(ErpCalculationForm, WithoutAPointAsksForOneAndRatesNothing) {
  TERPCalculation erp;
  erp.HasPoint = false;
  erp.Pw = 0.05;
  erp.EtaStat = 0;
  TFormERPCalc form(erp);
  for (int category : {ecNone, ecAxial, ecLot6}) {
    SCOPED_TRACE(category);
    form.ComboBoxBauart->setCurrentIndex(category);
    emit form.ComboBoxBauart->activated(category);
    EXPECT_TRUE(form.LabelNoPoint->isVisibleTo(&form));
    EXPECT_EQ(form.LabelNoPoint->text().toStdString(), "Please select an operating point");
    for (QLabel* line : {form.LabelEtaTarget2013, form.LabelEtaTarget2015, form.LabelEtaTarget2020})
      EXPECT_EQ(line->text().toStdString(), "") << line->objectName().toStdString();
    EXPECT_EQ(form.LabelEffizienzgradN->text().toStdString(), "---");
    for (int row = 1; row <= 2; ++row)
      for (int column = 1; column <= 2; ++column) {
        EXPECT_EQ(form.AdvStringGridERP->item(row, column)->text().toStdString(), "-")
            << row << column;
        EXPECT_EQ(form.AdvStringGridERP->item(row, column)->background().style(), Qt::NoBrush);
      }
  }
  erp.HasPoint = true;
  form.CalcERP_Status();
  EXPECT_FALSE(form.LabelNoPoint->isVisibleTo(&form));
  EXPECT_NE(form.LabelEtaTarget2013->text().toStdString(), "");
}

// Window managers draw a title in their own font, and it can be wider than the program's
// bold font (the walk's title bars needed a fifth more): the English calculator, the
// dialog whose title is longest for its content, is shown wide enough for that, with
// room for the title bar's icon and buttons on either side of the centred title.
TEST(ErpCalculationForm, ShownWideEnoughForItsTitleInAWiderTitleFont) {
  test::RequireSampleCatalogue();
  test::SampleTranslations english;
  FitDialogsToTheirTitles();
  TERPCalculation erp;
  TFormERPCalc form(erp);
  form.show();
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(form.windowTitle());
  test::WaitUntil([&] { return form.isVisible() && form.width() >= title * 6 / 5 + 2 * 60; });
  EXPECT_EQ(form.windowTitle(), "ErP calculation at the operating point");
  EXPECT_GE(form.width(), title * 6 / 5 + 2 * 60);
}

}  // namespace
}  // namespace zephra::ui
