#include "calc/ui/tessvik_data_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/ui/qm_edit.h"
#include "engine/operating_point.h"
#include "tests/support/fan_engine_fixture.h"

namespace zephra::ui {
namespace {

TEST(TessvikDataForm, NoFixedPointThenANotReachedSide) {
  zephra::test::TFanEngine fan;
  TZephra& z = fan.Engine;
  ASSERT_EQ(z.ProcessOP(3000, 300, false), popReached);
  const double vol = z.MainOP().Vol;
  TInputTessvikData data;
  data.Open(z, "AHU 400-EC", "velstra_h", "Zuluft LINKS", false);
  TFormInputTessvikData form(data);
  form.show();
  EXPECT_FALSE(form.GB_OK->isEnabled());
  EXPECT_FALSE(form.Label_SupNotAllow->isHidden());
  EXPECT_FALSE(form.Label_ExhNotAllow->isHidden());
  EXPECT_FALSE(form.CB_Installation->isEnabled());
  EXPECT_EQ(form.CB_Side->currentIndex(), 0);
  EXPECT_EQ(form.CB_Heater->count(), 2);  // no "Electro Heater"

  QTest::keyClicks(form.QmE_SupAir, "3000");
  QTest::keyClicks(form.QmE_SupPres, "300");
  QTest::keyClicks(form.QmE_ExhAir, "9000");
  QTest::keyClicks(form.QmE_Exhpres, "900");
  EXPECT_FALSE(form.GB_CheckOP->isHidden());
  form.GB_CheckOP->click();
  EXPECT_TRUE(form.Label_SupNotAllow->isHidden());
  EXPECT_FALSE(form.QmE_RP_ExhAir->isHidden());
  EXPECT_TRUE(form.QmE_RP_SupAir->isHidden());
  EXPECT_FALSE(form.QmE_RP_ExhAir->text().isEmpty());
  EXPECT_FALSE(form.GB_OK->isEnabled());

  form.QmE_ExhAir->clear();
  QTest::keyClicks(form.QmE_ExhAir, "2500");
  form.QmE_Exhpres->setText("250");
  form.GB_CheckOP->click();
  EXPECT_TRUE(form.Panel2->isHidden());
  EXPECT_TRUE(form.GB_OK->isEnabled());
  form.CB_Heater->setCurrentIndex(1);
  EXPECT_FALSE(form.PanelHeater->isHidden());

  form.reject();  // any close puts the view's point back
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, vol);
  EXPECT_DOUBLE_EQ(z.OPVol(), 3000);
}

}  // namespace
}  // namespace zephra::ui
