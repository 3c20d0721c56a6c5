#include "calc/ui/data_change_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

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
  EXPECT_EQ(first->foreground(0).color(),
            QColor(z.LineField().FGetCurve(0)->CurveColor & 0xFF,
                   (z.LineField().FGetCurve(0)->CurveColor >> 8) & 0xFF,
                   (z.LineField().FGetCurve(0)->CurveColor >> 16) & 0xFF));
  first->setCheckState(0, Qt::Unchecked);
  EXPECT_TRUE(data.LineEdit);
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
  EXPECT_TRUE(form.Diagram->isHidden());
  form.Edits["EditArtNo"]->setText("changed");
  form.GB_Cancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(data.Edits["EditArtNo"], "1000079");
}

// A speed typed with an exponent reaches the model as typed, where it is refused as out of
// range; the key filter does not make 1E23 into 123.
TEST(DataChangeForm, ExponentTypedIsKeptAndRefused) {
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.fNenndaten.N1 = 2800;
  TDataChange data;
  data.FillSurface(v);
  TFormDataChange form(data);
  QLineEdit* speed = form.Edits["EditSpeed1"];
  speed->clear();
  QTest::keyClicks(speed, "1E23");
  EXPECT_EQ(speed->text().toStdString(), "1E23");
  form.GB_OK->click();
  EXPECT_EQ(data.Edits["EditSpeed1"], "1E23");
  const std::string refusal = data.Refusal();
  EXPECT_NE(refusal.find("1E23"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace zephra::ui
