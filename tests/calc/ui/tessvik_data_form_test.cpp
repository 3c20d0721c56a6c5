/*
 * Runs an input form against an engine and checks which messages, panels and buttons it shows.
 * TInputTessvikData is opened on the engine first, the form is then built from that data and
 * shown, and values are put into its edits. A click on GB_CheckOP judges the supply and exhaust
 * points, and GB_OK tells whether the input can be handed over. Form and test share one engine, so
 * a point set by the test can matter to the form and the other way round.
 */
#include "calc/ui/tessvik_data_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/ui/qm_edit.h"
#include "engine/operating_point.h"
#include "tests/support/fan_engine_fixture.h"
#include "tests/support/qt_fixture.h"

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
  EXPECT_TRUE(form.Label_ExhNotAllow->isHidden()) << "both sides empty: one line";
  EXPECT_FALSE(form.CB_Installation->isEnabled());
  EXPECT_EQ(form.CB_Side->currentIndex(), 0);
  EXPECT_EQ(form.CB_Heater->count(), 2);  // no "Electro Heater"

  // The supply side repeats the engine's own point 3000 / 300 and is reached. The exhaust side
  // asks for three times both values, so after the check only that side shows its QmE_RP_ edit.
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

  // keyClicks types into the text already there, so 9000 has to be cleared first; setText replaces
  // the whole text.
  form.QmE_ExhAir->clear();
  QTest::keyClicks(form.QmE_ExhAir, "2500");
  form.QmE_Exhpres->setText("250");
  form.GB_CheckOP->click();
  EXPECT_TRUE(form.Panel2->isHidden());
  EXPECT_TRUE(form.GB_OK->isEnabled());
  form.CB_Heater->setCurrentIndex(1);
  EXPECT_FALSE(form.PanelHeater->isHidden());

  // The checks have sent other points through the engine. Vol is compared with the value saved at
  // the start, OPVol with the 3000 given to ProcessOP.
  form.reject();  // any close puts the view's point back
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, vol);
  EXPECT_DOUBLE_EQ(z.OPVol(), 3000);
}

// The line under a refused target point names the side and the field; two sides refused
// for the same fields give one line.
TEST(TessvikDataForm, RefusedPointNamesItsSideAndField) {
  zephra::test::TFanEngine fan;
  TInputTessvikData data;
  data.Open(fan.Engine, "AHU 400-EC", "AHU", "", false);
  TFormInputTessvikData form(data);
  form.show();
  const QString notPossible = "Operating Point is not possible (Heat recovery)";
  // Nothing has been entered yet, so both sides are refused for both fields and share this line.
  EXPECT_EQ(form.Label_SupNotAllow->text(),
            "Supply / Exhaust \u2013 Airflow / Ext. Pressure drop: " + notPossible);
  // The first row names only the airflow although its pressure is huge. In the last row a pressure
  // of 0 is refused as well, and since the fields differ, each side gets its own line.
  const struct {
    const char *SupAir, *SupPres, *ExhAir, *ExhPres;
    QString Supply, Exhaust;  // the lines shown, empty for a hidden one
  } cases[] = {
      {"-199", "999999999", "3000", "300", "Supply \u2013 Airflow: " + notPossible, ""},
      {"3000", "300", "2500", "-5", "Exhaust \u2013 Ext. Pressure drop: " + notPossible, ""},
      {"-1", "300", "2500", "0", "Supply \u2013 Airflow: " + notPossible,
       "Exhaust \u2013 Ext. Pressure drop: " + notPossible},
  };
  // One form serves all rows, so a line left from the row before would show up: the supply line of
  // row one must be gone in row two.
  for (const auto& c : cases) {
    form.QmE_SupAir->setText(c.SupAir);
    form.QmE_SupPres->setText(c.SupPres);
    form.QmE_ExhAir->setText(c.ExhAir);
    form.QmE_Exhpres->setText(c.ExhPres);
    form.GB_CheckOP->click();
    EXPECT_EQ(form.Label_SupNotAllow->isHidden() ? QString() : form.Label_SupNotAllow->text(),
              c.Supply)
        << c.SupAir << " / " << c.SupPres;
    EXPECT_EQ(form.Label_ExhNotAllow->isHidden() ? QString() : form.Label_ExhNotAllow->text(),
              c.Exhaust)
        << c.ExhAir << " / " << c.ExhPres;
    EXPECT_FALSE(form.GB_OK->isEnabled());
  }
}

// A humidity outside 0..100 % keeps the hand-over closed and says why; choosing a heater
// moves no control.
TEST(TessvikDataForm, HumidityOutOfRangeRefusedAndHeaterChoiceMovesNothing) {
  zephra::test::TFanEngine fan;
  TZephra& z = fan.Engine;
  ASSERT_EQ(z.ProcessOP(3000, 300, false), popReached);
  TInputTessvikData data;
  data.Open(z, "AHU 400-EC", "AHU", "", true);
  TFormInputTessvikData form(data);
  form.show();
  // The hand-over is open before any edit, so the refusals below come from the humidity alone.
  ASSERT_TRUE(form.GB_OK->isEnabled());
  for (const char* humidity : {"150", "-1", "x"}) {
    form.ExchangerEdits[xfOP1_ExtHum]->setText(humidity);
    EXPECT_FALSE(form.GB_OK->isEnabled()) << humidity;
    EXPECT_FALSE(form.Panel_AnyFail->isHidden()) << humidity;
    EXPECT_TRUE(form.Image_AnyFail->toolTip().contains("Luftfeuchte von 0 bis 100 %")) << humidity;
  }
  // The upper limit itself is allowed, and a valid value takes back both the lock and the warning.
  form.ExchangerEdits[xfOP1_ExtHum]->setText("100");
  EXPECT_TRUE(form.GB_OK->isEnabled());
  EXPECT_TRUE(form.Panel_AnyFail->isHidden());

  // laid out, before and after the choice
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Pending layout events have to run before each reading, or a control that moves late would go
  // unnoticed.
  zephra::test::SettleEvents();
  const QRect heater = form.CB_Heater->geometry(), cooler = form.CB_Cooler->geometry();
  form.CB_Heater->setCurrentIndex(1);
  form.CB_Cooler->setCurrentIndex(1);
  zephra::test::SettleEvents();
  EXPECT_EQ(form.CB_Heater->geometry(), heater);
  EXPECT_EQ(form.CB_Cooler->geometry(), cooler);
}

}  // namespace
}  // namespace zephra::ui
