// The calculation dialogs as widgets: every screenshot entry, and the controls driving
// their core objects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/aibn_data.h"
#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/ui/qm_edit.h"
#include "calc/model/belt_drive_text.h"
#include "calc/ui/calc_bd_form.h"
#include "calc/ui/calc_com_form.h"
#include "calc/ui/iec_motors_form.h"
#include "calc/ui/nameplate_form.h"
#include "calc/ui/own_motor_form.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "tests/support/belt_drive_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/typed_figures.h"
#include "tools/screens/screens.h"

namespace zephra::ui {
namespace {

TEST(CalcDialogScreens, EveryEntryGivesAPicture) {
  TScreenList list;
  AddCalcScreens(list);
  ASSERT_GE(list.Entries().size(), 10u);
  for (const TScreenEntry& entry : list.Entries()) {
    const TScreenShot shot = TakeScreenShot(entry, test::SampleCatalogueFolder(), 1033, "");
    EXPECT_EQ(shot.Error, "") << entry.Name;
  }
}

TEST(CalcDialogWidgets, BeltDriveCountEditsCorrectEachOther) {
  ScriptedPrompts prompts;
  TFormCalcBD form(prompts);
  form.Model().SetProperties("SPX", 4, 1, 1, 3);
  form.ShowProperties();
  auto* type = form.findChild<QComboBox*>("AdvCB_BType");
  auto* min = form.findChild<QLineEdit*>("Edit_minBCount");
  auto* max = form.findChild<QLineEdit*>("Edit_maxBCount");
  ASSERT_TRUE(type && min && max);
  EXPECT_EQ(type->currentText(), "ALL");
  min->setText("6");
  EXPECT_EQ(min->text(), "4");
  EXPECT_EQ(max->text(), "4");
  max->setText("2");
  EXPECT_EQ(min->text(), "2");
  EXPECT_FALSE(form.findChild<QPushButton*>("GB_OK")->isEnabled());
}

TEST(CalcDialogWidgets, CommissioningWithUnknownIdShowsNothing) {
  ScriptedPrompts prompts;
  TFormCalcCom form(prompts);
  form.LoadAIBN({}, "none", "VELSTRA 1");
  for (const char* panel :
       {"Panel_Route", "Panel_DrivingTime", "Panel_CommTitle", "Panel_Unit1", "Panel_Unit2"})
    EXPECT_TRUE(form.findChild<QWidget*>(panel)->isHidden()) << panel;
  EXPECT_FALSE(form.findChild<QPushButton*>("GB_OK")->isEnabled());
}

// The unit panels' piece unit follows the program language like their captions.
TEST(CalcDialogWidgets, CommissioningPieceUnitInTheProgramLanguage) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  ScriptedPrompts prompts;
  for (const auto& [langID, pieces] : {std::pair<int, const char*>{1031, "Stk."}, {1033, "pcs."}}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
    TFormCalcCom form(prompts);
    for (const char* name : {"Panel_Unit1", "Panel_Unit2"}) {
      QStringList texts;
      for (const QLabel* label : form.findChild<QWidget*>(name)->findChildren<QLabel*>())
        texts << label->text();
      EXPECT_TRUE(texts.contains(pieces))
          << langID << " " << name << ": " << texts.join('|').toStdString();
    }
  }
  ResetGlobals();
}

// The catalogue's names of a service (its unit type, its two links) are shown in the
// program language, the unit type in the program's one term for it.
TEST(CalcDialogWidgets, CommissioningServiceNamesInTheProgramLanguage) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  TAIBNData service;  // the sample catalogue's service
  service.ID = "AIBN_1";
  service.kmCosts = 0.85;
  service.Name_Typ1 = "Ventilatorwand";
  service.Time_IBN1 = 30;
  service.Link1 = "https://service.example.org/standorte";
  service.Link2 = "https://service.example.org/partner";
  service.Name_Link1 = "Servicestandorte";
  service.Name_Link2 = "Servicepartner";
  struct TCase {
    int LangID;
    std::vector<const char*> Texts;
  };
  ScriptedPrompts prompts;
  for (const TCase& c : {TCase{1031, {"Ventilatorwand", "Servicestandorte", "Servicepartner"}},
                         TCase{1033, {"Fan grid", "Service locations", "Service partners"}}}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    TFormCalcCom form(prompts);
    form.LoadAIBN({service}, "AIBN_1", "XRC");
    QStringList shown;
    for (const QLabel* label : form.findChildren<QLabel*>())
      if (!label->isHidden()) shown << label->text();
    for (const char* text : c.Texts)
      EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
          << c.LangID << " " << text << ": " << shown.join('|').toStdString();
  }
  ResetGlobals();
}

TEST(CalcDialogWidgets, MotorListColumnsByMode) {
  ScriptedPrompts prompts;
  TFormIECHandle select("Zephra10", prompts);
  TFormIECHandle maintain("Zephra10DV", prompts);
  EXPECT_EQ(select.findChild<QTreeWidget*>("MLV_IECMotors")->columnCount(), 9);
  EXPECT_EQ(maintain.findChild<QTreeWidget*>("MLV_IECMotors")->columnCount(), 13);
  EXPECT_TRUE(select.findChild<QWidget*>("Panel_Maintenance")->isHidden());
  EXPECT_TRUE(maintain.findChild<QWidget*>("Panel_Select")->isHidden());
  EXPECT_TRUE(select.findChild<QComboBox*>("CB_MotorID")->isHidden());
}

TEST(CalcDialogWidgets, CustomCurvesFieldTooHighDisablesOk) {
  TFormCustomCurves form;
  form.SetMaxSpeed(1400);
  auto* ok = form.findChild<QPushButton*>("GB_OK");
  auto* edit = form.findChild<QLineEdit*>("Edit3");
  edit->setText("1500");
  EXPECT_FALSE(ok->isEnabled());
  edit->setText("900");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(form.GetCurves(), std::vector<int>{900});
}

// The speeds taken on OK come back in their fields when the dialog is opened again.
TEST(CalcDialogWidgets, CustomCurvesShowEverySpeedGiven) {
  TFormCustomCurves form;
  form.SetMaxSpeed(2630);
  form.SetCurves({1200, 2000, 800});
  const std::string shown[] = {"1200", "2000", "800", "0", "0", "0"};
  for (int i = 0; i < TCustomCurves::kFields; ++i)
    EXPECT_EQ(form.findChild<QLineEdit*>(QString("Edit%1").arg(i + 1))->text().toStdString(),
              shown[i])
        << "rpm " << i + 1;
  EXPECT_EQ(form.GetCurves(), (std::vector<int>{1200, 2000, 800}));
}

class NoPicker : public IMotorPicker {
 public:
  bool PickMotor(TCheckState, int, double, TMotorDaten&) override { return false; }
};

// A figure typed into the motor's power (0 to 10^6 kW) is taken as meant when the motor
// is set, or refused with the edit's old text back; custom speeds are whole.
TEST(CalcDialogWidgets, TypedMotorFiguresTakenAsMeantOrRefused) {
  RecordedMessages messages;
  Globals().Messages = &messages;
  zephra::test::ForEachTypedFigure(
      [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
        messages.Clear();
        NoPicker picker;
        TFormOwnMotor form(picker);
        TMotorDaten motor;
        motor.Clear();
        motor.PNenn = 7;
        form.SetMotor(motor);
        form.show();
        auto* power = form.findChild<QLineEdit*>("EditNomPower");
        power->setFocus();
        power->selectAll();
        QTest::keyClicks(power, QString::fromStdString(c.Text));
        if (c.Text.empty()) QTest::keyClick(power, Qt::Key_Delete);
        EXPECT_EQ(power->text().toStdString(), c.Text);
        form.findChild<QPushButton*>("GB_OK")->click();
        const std::optional<double> value = c.In(fs);
        if (c.Text.empty() || (value && *value >= 0 && *value <= 1e6)) {
          EXPECT_EQ(form.result(), prOK);
          EXPECT_DOUBLE_EQ(form.Model().MyMot().PNenn, value.value_or(0));
          EXPECT_TRUE(messages.Entries().empty());
        } else {
          EXPECT_NE(form.result(), prOK);
          EXPECT_EQ(power->text(), "7");
          EXPECT_DOUBLE_EQ(form.Model().MyMot().PNenn, 7);
          ASSERT_EQ(messages.Entries().size(), 1u);
          EXPECT_NE(messages.Entries()[0].Text.find(c.Text), std::string::npos);
        }
      });
  Globals().Messages = nullptr;
}

struct TMotorFigureCase {
  const char* Name;
  const char* Field;
  bool German;
  const char* Typed;
  bool Taken;
};

void PrintTo(const TMotorFigureCase& c, std::ostream* os) { *os << c.Name; }

// The own-motor dialog in the German or English number format, its messages recorded.
struct OwnMotorDialog {
  explicit OwnMotorDialog(bool german)
      : format(german ? GermanFormatSettings() : EnglishFormatSettings()) {
    Globals().Messages = &messages;
  }
  ~OwnMotorDialog() { Globals().Messages = nullptr; }
  // Shown and active; false when the window did not become active.
  bool Show() {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
  }
  // The field focused, its text selected and typed over as a user types.
  QLineEdit* Type(const char* name, const QString& text) {
    auto* edit = form.findChild<QLineEdit*>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return edit;
  }

  ScopedFormatSettings format;
  RecordedMessages messages;
  NoPicker picker;
  TFormOwnMotor form{picker};
};

// The fan article's page, shown after the motor's, is a window of its own: titled for the
// fan article in the program's language, as large as its four fields and their buttons,
// and Return in a field sets the data as "Set Data" does.
TEST(OwnMotorArticlePage, TitledSizedAndSetByReturn) {
  test::SampleTranslations translations;
  for (const auto& [langID, title] :
       {std::pair{1031, "Ventilatorartikel"}, std::pair{1033, "Fan article"}}) {
    SCOPED_TRACE(langID);
    Globals().AppLanguage->SetLangID(langID);
    OwnMotorDialog dialog(langID == 1031);
    TFormOwnMotor& form = dialog.form;
    form.Translate();
    form.ShowPage(0);
    ASSERT_TRUE(dialog.Show());
    const int motorHeight = form.height();
    form.hide();
    form.ShowPage(1);
    ASSERT_TRUE(dialog.Show());
    EXPECT_EQ(form.windowTitle().toStdString(), title);
    QWidget* setData = form.findChild<QPushButton*>("GB_SetData");
    const int contentBottom = setData->mapTo(&form, QPoint(0, setData->height())).y();
    EXPECT_LT(form.height(), motorHeight) << "as large as the motor's page";
    EXPECT_LE(form.height() - contentBottom, 30) << "no empty room below the buttons";
    QLineEdit* name = dialog.Type("EditFanName", "RRMN 400 own");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "Return closed the page";
    EXPECT_EQ(form.result(), prOK);
  }
}

class OwnMotorFigures : public ::testing::TestWithParam<TMotorFigureCase> {};

// Every number field of the motor follows the figure rule when it is left (a figure out of
// range is refused naming the field, the text and the range, the old value kept and the
// focus back), read in the program's format. The poles are text, as a pole-changing motor's
// "4/8": taken as typed, and the motor can be set with them.
TEST_P(OwnMotorFigures, TakenOrRefusedWhenLeft) {
  const TMotorFigureCase& c = GetParam();
  OwnMotorDialog dialog(c.German);
  const RecordedMessages& messages = dialog.messages;
  TFormOwnMotor& form = dialog.form;
  TMotorDaten motor;
  motor.Clear();
  motor.Polzahl = "4";
  motor.NNenn = 1450;
  form.SetMotor(motor);
  ASSERT_TRUE(dialog.Show());
  ASSERT_NE(form.findChild<QLineEdit*>(c.Field), nullptr);
  const QString before = form.findChild<QLineEdit*>(c.Field)->text();
  QLineEdit* edit = dialog.Type(c.Field, c.Typed);
  EXPECT_EQ(edit->text(), c.Typed);  // no key dropped
  QTest::keyClick(edit, Qt::Key_Tab);
  if (c.Taken)
    test::SettleEvents();
  else  // the refusal comes once the focus has moved
    test::WaitUntil([&] { return !messages.Entries().empty() && edit->hasFocus(); });
  if (c.Taken) {
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_TRUE(form.findChild<QPushButton*>("GB_OK")->isEnabled());
    if (std::string(c.Field) == "EditPoles") {
      EXPECT_EQ(edit->text(), c.Typed);
      EXPECT_EQ(form.MyMot().Polzahl, c.Typed);
    }
  } else {
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_NE(messages.Entries()[0].Text.find(c.Typed), std::string::npos);
    EXPECT_EQ(edit->text(), before);
    EXPECT_TRUE(edit->hasFocus());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OwnMotorFigures,
    ::testing::Values(TMotorFigureCase{"PolesPoleChanging", "EditPoles", true, "4/8", true},
                      TMotorFigureCase{"PolesPoleChangingEnglish", "EditPoles", false, "4/8", true},
                      TMotorFigureCase{"PolesWhole", "EditPoles", true, "6", true},
                      TMotorFigureCase{"SpeedGerman", "EditNomSpeed", true, "1.450,5", true},
                      TMotorFigureCase{"SpeedTooHigh", "EditNomSpeed", false, "200000", false}),
    [](const ::testing::TestParamInfo<TMotorFigureCase>& info) { return info.param.Name; });

struct TSetMotorClickCase {
  const char* Name;
  bool German;
  const char* Typed;  // into the efficiency, the field typed in last
  bool Taken;
  bool LeftFirst;  // the field left by a click into another field before "Set Motor"
};

void PrintTo(const TSetMotorClickCase& c, std::ostream* os) { *os << c.Name; }

class SetMotorClick : public ::testing::TestWithParam<TSetMotorClickCase> {};

// "Set Motor" clicked (pressed and released on it) after a figure was typed, the field
// still focused or left by a click into another field: a figure the field takes sets the
// motor at the first click on "Set Motor". A refused one is refused once, the field
// focused with its old text: at the click on "Set Motor", which then leaves the dialog
// open until the next click; or at the release of the click that left it, and then the
// first click on "Set Motor" sets the motor.
TEST_P(SetMotorClick, FirstClickSetsTheMotorOrRefusesTheFigure) {
  const TSetMotorClickCase& c = GetParam();
  OwnMotorDialog dialog(c.German);
  const RecordedMessages& messages = dialog.messages;
  TFormOwnMotor& form = dialog.form;
  form.SetMaxImpSpeed(2960);
  ASSERT_TRUE(dialog.Show());
  auto* efficiency = form.findChild<QLineEdit*>("EditEfficiency");
  const auto refused = [&] {
    EXPECT_EQ(messages.Entries().size(), 1u);
    EXPECT_TRUE(efficiency->hasFocus());
    EXPECT_EQ(efficiency->text(), "");
  };
  dialog.Type("EditPoles", "4/8");
  dialog.Type("EditmaxSpeed", "1500");
  dialog.Type("EditEfficiency", c.Typed);
  if (c.LeftFirst) {
    QTest::mouseClick(form.findChild<QLineEdit*>("EditPoles"), Qt::LeftButton);
    if (!c.Taken) {
      // the refusal comes once the click is over
      EXPECT_TRUE(test::WaitUntil([&] { return !messages.Entries().empty(); }));
      refused();
    }
  }
  auto* setMotor = form.findChild<QPushButton*>("GB_OK");
  QTest::mouseClick(setMotor, Qt::LeftButton);
  if (!c.Taken && !c.LeftFirst) {
    test::WaitUntil([&] { return !messages.Entries().empty(); });
    EXPECT_TRUE(form.isVisible());
    refused();
    dialog.Type("EditEfficiency", "90");
    QTest::mouseClick(setMotor, Qt::LeftButton);
  }
  test::WaitUntil([&] { return !form.isVisible(); });
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), prOK);
  EXPECT_EQ(messages.Entries().size(), c.Taken ? 0u : 1u);
  EXPECT_EQ(form.MyMot().Polzahl, "4/8");
}

INSTANTIATE_TEST_SUITE_P(
    Typed, SetMotorClick,
    ::testing::Values(TSetMotorClickCase{"Whole", false, "90", true, false},
                      TSetMotorClickCase{"GermanDecimal", true, "92,5", true, false},
                      TSetMotorClickCase{"OtherConvention", true, "92.5", true, false},
                      TSetMotorClickCase{"NoFigure", false, "abc", false, false},
                      TSetMotorClickCase{"AboveTheRange", true, "150", false, false},
                      TSetMotorClickCase{"WholeLeftFirst", false, "90", true, true},
                      TSetMotorClickCase{"NoFigureLeftFirst", false, "abc", false, true}),
    [](const ::testing::TestParamInfo<TSetMotorClickCase>& info) { return info.param.Name; });

struct TMotorPriceCase {
  const char* Name;
  const char* PartNo;
  const char* Price;
  bool Taken;
};

void PrintTo(const TMotorPriceCase& c, std::ostream* os) { *os << c.Name; }

class OwnMotorPrice : public ::testing::TestWithParam<TMotorPriceCase> {};

// The offer counts an own motor by its part number only: a motor with a price but no part
// number is not set (its price would be left out of the offer unseen); the message names
// the field and the part number gets the focus. Typed in, the motor is set.
TEST_P(OwnMotorPrice, SetOnlyWithAPartNumberWhenPriced) {
  const TMotorPriceCase& c = GetParam();
  OwnMotorDialog dialog(false);
  TFormOwnMotor& form = dialog.form;
  form.SetMaxImpSpeed(2960);
  ASSERT_TRUE(dialog.Show());
  dialog.Type("EditArtNo", c.PartNo);
  dialog.Type("EditPrice", c.Price);
  auto* setMotor = form.findChild<QPushButton*>("GB_OK");
  QTest::mouseClick(setMotor, Qt::LeftButton);
  test::WaitUntil(
      [&] { return c.Taken ? form.result() == prOK : !dialog.messages.Entries().empty(); });
  if (c.Taken) {
    EXPECT_EQ(form.result(), prOK);
    EXPECT_TRUE(dialog.messages.Entries().empty());
    return;
  }
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialog.messages.Entries().size(), 1u);
  QString label = form.findChild<QLabel*>("Label_EditArtNo")->text().trimmed();
  if (label.endsWith(':')) label.chop(1);
  EXPECT_NE(dialog.messages.Entries()[0].Text.find("\"" + label.toStdString() + "\""),
            std::string::npos)
      << dialog.messages.Entries()[0].Text;
  EXPECT_TRUE(form.findChild<QLineEdit*>("EditArtNo")->hasFocus());
  dialog.Type("EditArtNo", "M90S4");
  QTest::mouseClick(setMotor, Qt::LeftButton);
  test::WaitUntil([&] { return form.result() == prOK; });
  EXPECT_EQ(form.result(), prOK);
  EXPECT_EQ(form.MyMot().ArtNr, "M90S4");
  EXPECT_DOUBLE_EQ(form.MyMot().HK_Preis, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Motors, OwnMotorPrice,
    ::testing::Values(TMotorPriceCase{"PriceWithoutPartNo", "", "500", false},
                      TMotorPriceCase{"PriceWithBlankPartNo", "  ", "500", false},
                      TMotorPriceCase{"PriceAndPartNo", "M90S4", "500", true},
                      TMotorPriceCase{"NoPriceNoPartNo", "", "0", true}),
    [](const ::testing::TestParamInfo<TMotorPriceCase>& info) { return info.param.Name; });

// The motor's price is labelled with the program's currency; the highest impeller speed
// is worked out, not typed: it looks read-only (no background of its own) and takes no
// focus.
TEST(CalcDialogWidgets, OwnMotorPriceInTheCurrencyAndMaxSpeedComputed) {
  TCurrency pound;
  pound.Symbol = "GBP";
  EngineGlobals().CurrentCurrency = &pound;
  NoPicker picker;
  TFormOwnMotor form(picker);
  form.SetMaxImpSpeed(2800);
  EXPECT_EQ(form.findChild<QLabel*>("Label_EditPrice")->text(), "Price (GBP)");
  EngineGlobals().CurrentCurrency = nullptr;
  auto* max = qobject_cast<TQmEdit*>(form.findChild<QLineEdit*>("EditmaxImpSpeed"));
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->text(), "2800");
  EXPECT_TRUE(max->isReadOnly());
  EXPECT_EQ(max->TransparentMode(), TTransMode::tmBorder);
  EXPECT_EQ(max->focusPolicy(), Qt::NoFocus);
}

class FailingStore : public INameplateStore {
 public:
  std::vector<std::string> Offers() override { return {}; }
  std::string OrderNumber(const std::string&) override { return {}; }
  int WritePlate(const TNPData&) override {
    throw EDBError("value too long for type character varying(30)");
  }
  void SetOrder(const std::string&, const std::string&) override {}
};

TEST(CalcDialogWidgets, NameplateServerErrorKeepsTheDialog) {
  FailingStore store;
  ScriptedPrompts prompts;
  TFormPrintNameplate form(store, prompts);
  form.SetDataType(nptSingle);
  form.show();
  auto* offer = form.findChild<QLineEdit*>("EditOfferNo");
  ASSERT_TRUE(offer->isVisible());
  QTest::keyClicks(offer, "A-1");
  form.findChild<QPushButton*>("GB_OK")->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), 0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "value too long for type character varying(30)");
  form.findChild<QPushButton*>("GB_Cancel")->click();
  EXPECT_EQ(form.result(), prCancel);
}

// A store that keeps the plates in memory.
class MemoryStore : public INameplateStore {
 public:
  std::vector<std::string> Offers() override { return {}; }
  std::string OrderNumber(const std::string&) override { return {}; }
  int WritePlate(const TNPData& data) override {
    Plates.push_back(data.Position);
    return static_cast<int>(Plates.size());
  }
  void SetOrder(const std::string&, const std::string&) override {}
  std::vector<std::string> Plates;
};

struct TPlateStop {
  const char* Name;
  std::function<void(TFormPrintNameplate&)> Leave;
};

void PrintTo(const TPlateStop& stop, std::ostream* os) { *os << stop.Name; }

class NameplateRunStops : public ::testing::TestWithParam<TPlateStop> {};

// The project's plates shown in the dialog one fan after another: the first written, the
// second left by Cancel, Escape or the window's close button; the run ends there and the
// third fan is never shown.
TEST_P(NameplateRunStops, AtTheSecondFan) {
  MemoryStore store;
  ScriptedPrompts prompts;
  TFormPrintNameplate form(store, prompts);
  form.SetDataType(nptMulti);
  int shows = 0;
  const auto fill = [](TNPData& data, int i) {
    data.FanName = "Fan";
    data.Position = "Pos " + std::to_string(i + 1);
  };
  const int shown = ExportProjectPlates(form.Model(), 3, fill, [&] {
    const bool first = shows++ == 0;
    QTimer::singleShot(0, &form, [&form, first] {
      if (first) {
        QTest::keyClicks(form.findChild<QLineEdit*>("EditOfferNo"), "A-1");
        form.findChild<QPushButton*>("GB_OK")->click();
      } else {
        GetParam().Leave(form);
      }
    });
    return form.exec();
  });
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(form.result(), prCancel);
  EXPECT_EQ(store.Plates, std::vector<std::string>{"Pos 1"});
  EXPECT_TRUE(prompts.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, NameplateRunStops,
    ::testing::Values(
        TPlateStop{"Cancel",
                   [](TFormPrintNameplate& f) { f.findChild<QPushButton*>("GB_Cancel")->click(); }},
        TPlateStop{"Escape", [](TFormPrintNameplate& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        TPlateStop{"CloseButton",
                   [](TFormPrintNameplate& f) {
                     QCloseEvent close;
                     QCoreApplication::sendEvent(f.windowHandle(), &close);
                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

constexpr char kOutOfDateNotice[] =
    "Die Liste wurde f\u00fcr andere Suchkriterien erstellt. Bitte erneut suchen.";

// One change of a list's criteria, made in the window after its list was made, and how it
// is set back.
template <class Form>
struct TCriteriaChange {
  const char* Name;
  void (*Change)(Form&);
  void (*SetBack)(Form&);
  const char* Field = nullptr;  // the object name of the input changed
};

template <class Form>
void PrintTo(const TCriteriaChange<Form>& c, std::ostream* os) {
  *os << c.Name;
}

// The window's modal dialog opened while act runs is closed at once; true when one opened.
bool OpensADialog(const std::function<void()>& act) {
  bool opened = false;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      static_cast<QDialog*>(modal)->reject();
    }
  });
  closer.start();
  act();
  closer.stop();
  return opened;
}

using TMotorCriteriaChange = TCriteriaChange<TFormIECHandle>;

class MotorListTest : public test::SampleCatalogueCopy {
 protected:
  // The list of every motor, searched, its first row selected.
  std::unique_ptr<TFormIECHandle> Searched(const char* mode) {
    auto form = std::make_unique<TFormIECHandle>(mode, prompts);
    form->Model().ADO_Motor = query;
    form->Search();
    auto* list = form->findChild<QTreeWidget*>("MLV_IECMotors");
    EXPECT_GT(list->topLevelItemCount(), 0);
    if (list->topLevelItemCount() > 0) list->topLevelItem(0)->setSelected(true);
    return form;
  }
  ScriptedPrompts prompts;
};

class MotorListCriteria : public MotorListTest,
                          public ::testing::WithParamInterface<TMotorCriteriaChange> {};

// Return (or Enter) in a filter of the motor list searches, in the choice of a motor and in
// the maintenance: a size typed lists the motors of that size alone. It hands over no
// motor, opens no editor and adds none, though the user marked one, and the filter keeps
// the focus.
TEST_F(MotorListTest, ReturnInAFilterSearchesAndActsOnNoMotor) {
  for (const char* mode : {"Zephra10", "Zephra10DV"}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<TFormIECHandle> form = Searched(mode);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* list = form->findChild<QTreeWidget*>("MLV_IECMotors");
    auto* size = form->findChild<QComboBox*>("CB_Size");
    const QString sizeOfFirst = list->topLevelItem(0)->text(0);
    const int all = list->topLevelItemCount();
    size->setEditText(sizeOfFirst);
    for (const char* name : {"CB_Size", "CB_Poles", "CB_PowerUnit", "ChBox_ExMotor"}) {
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(std::string(name) + (key == Qt::Key_Return ? " Return" : " Enter"));
        list->topLevelItem(0)->setSelected(true);
        form->findChild<QWidget*>(name)->setFocus();
        QWidget* field = form->focusWidget();
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(OpensADialog([&] { QTest::keyClick(field, key); }));
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->result(), prOK);
        EXPECT_EQ(form->focusWidget(), field);
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_LT(list->topLevelItemCount(), all) << "not searched";
        for (int row = 0; row < list->topLevelItemCount(); ++row)
          EXPECT_EQ(list->topLevelItem(row)->text(0), sizeOfFirst) << "row " << row;
      }
    }
    EXPECT_TRUE(prompts.Records().empty());
  }
}

// A motor of a list searched with other filters, power unit or Ex choice than those shown
// is neither handed over ("Select Motor"), opened for editing ("Edit", "Copy" in the
// maintenance) nor deleted ("Delete"): the window says that the list was made for other
// criteria. With the criteria set back, the same row is handed over, opened or deleted.
TEST_P(MotorListCriteria, RowsOfAnotherSearchAreNotActedOn) {
  const TMotorCriteriaChange& change = GetParam();
  struct TAct {
    const char* Mode;
    const char* Button;
  };
  for (const TAct& act : {TAct{"Zephra10", "GB_Select"}, TAct{"Zephra10DV", "GB_Edit"},
                          TAct{"Zephra10DV", "GB_Copy"}, TAct{"Zephra10DV", "GB_Delete"}}) {
    SCOPED_TRACE(act.Button);
    prompts.Clear();
    std::unique_ptr<TFormIECHandle> form = Searched(act.Mode);
    auto* button = form->findChild<QPushButton*>(act.Button);
    auto* list = form->findChild<QTreeWidget*>("MLV_IECMotors");
    const int rows = list->topLevelItemCount();
    change.Change(*form);
    EXPECT_FALSE(OpensADialog([&] { button->click(); }));
    EXPECT_NE(form->result(), prOK);
    EXPECT_EQ(list->topLevelItemCount(), rows) << "a motor deleted";
    ASSERT_EQ(prompts.Records().size(), 1u);
    EXPECT_EQ(prompts.Records()[0].Text, kOutOfDateNotice);
    change.SetBack(*form);
    const bool opened = OpensADialog([&] { button->click(); });
    if (std::string(act.Mode) == "Zephra10")
      EXPECT_EQ(form->result(), prOK);
    else if (std::string(act.Button) == "GB_Delete")
      EXPECT_EQ(list->topLevelItemCount(), rows - 1);
    else
      EXPECT_TRUE(opened) << "no editor opened";
    EXPECT_EQ(prompts.Records().size(), 1u);
  }
}

// The list's bottom row says while the list was searched with other criteria than those
// shown, in the choice of a motor and in the maintenance; with the criteria set back the
// notice goes.
TEST_P(MotorListCriteria, BottomRowSaysTheListIsOutOfDate) {
  const TMotorCriteriaChange& change = GetParam();
  for (const auto& [mode, row] :
       {std::pair{"Zephra10", "Panel_Select"}, std::pair{"Zephra10DV", "Panel_Maintenance"}}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<TFormIECHandle> form = Searched(mode);
    auto* notice = form->findChild<QLabel*>("LabelOutOfDate");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(form->findChild<QWidget*>(row)->isAncestorOf(notice));
    EXPECT_TRUE(notice->isHidden());
    change.Change(*form);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text().toStdString(), kOutOfDateNotice);
    change.SetBack(*form);
    EXPECT_TRUE(notice->isHidden());
  }
}

// In the choice of a motor a double click on a row acts as "Select Motor": on a list
// searched with other criteria it hands over no motor and says why; with the criteria set
// back it hands over the motor of the row clicked.
TEST_P(MotorListCriteria, DoubleClickActsAsSelectMotor) {
  const TMotorCriteriaChange& change = GetParam();
  std::unique_ptr<TFormIECHandle> form = Searched("Zephra10");
  form->show();
  auto* list = form->findChild<QTreeWidget*>("MLV_IECMotors");
  ASSERT_GE(list->topLevelItemCount(), 2);
  QTreeWidgetItem* row = list->topLevelItem(1);
  const auto doubleClick = [&] {
    test::DoubleClick(*list->viewport(), list->visualItemRect(row).center());
  };
  change.Change(*form);
  doubleClick();
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), prOK);
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, kOutOfDateNotice);
  change.SetBack(*form);
  doubleClick();
  EXPECT_EQ(form->result(), prOK);
  EXPECT_EQ(form->Model().SelMotor.ArtNr, row->text(4).toStdString());
  EXPECT_EQ(prompts.Records().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MotorListCriteria,
    ::testing::Values(
        TMotorCriteriaChange{
            "SizeFilterTyped",
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_Size")->setEditText("71"); },
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_Size")->setEditText(""); }},
        TMotorCriteriaChange{
            "PolesFilterTyped",
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_Poles")->setEditText("6"); },
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_Poles")->setEditText(""); }},
        TMotorCriteriaChange{
            "PowerUnitChosen",
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_PowerUnit")->setCurrentIndex(2); },
            [](TFormIECHandle& f) { f.findChild<QComboBox*>("CB_PowerUnit")->setCurrentIndex(0); }},
        TMotorCriteriaChange{
            "ExBoxTicked",
            [](TFormIECHandle& f) {
              f.findChild<QCheckBox*>("ChBox_ExMotor")->setCheckState(Qt::Checked);
            },
            [](TFormIECHandle& f) {
              f.findChild<QCheckBox*>("ChBox_ExMotor")->setCheckState(Qt::PartiallyChecked);
            }}),
    [](const auto& info) { return std::string(info.param.Name); });

using TBeltCriteriaChange = TCriteriaChange<TFormCalcBD>;

// The belt-drive dialog on a rated point of the sample's RBR 400 with the settings of 1 to
// 3 belts, +4 % and -4 %.
class RatedBeltDriveForm : public ::testing::Test {
 protected:
  void SetUp() override {
    com.SetProvider(kProviderJet);
    com.SetSource(test::SampleCatalogueFolder());
    com.SetCatalog("ZephraDB.mdb");
    com.SetMode(TDBmode::dbmRead);
    ASSERT_TRUE(com.StartConn()) << com.LastError();
    query = com.NewQuery();
    const std::vector<test::RatedDrive> drives = test::BeltDrivenRatedPoints(*query);
    const auto drive = std::find_if(drives.begin(), drives.end(), [](const test::RatedDrive& d) {
      return d.fanType == "RBR 400" && d.motorPower >= d.shaftPower;
    });
    ASSERT_NE(drive, drives.end());
    rated = *drive;
    Prepare(form);
    rows = form.findChild<QTreeWidget*>("ALV_Results");
    accept = form.findChild<QPushButton*>("GB_OK");
  }
  // A dialog on the rated point with those settings.
  void Prepare(TFormCalcBD& dialog) {
    dialog.Model().BDList.SetQuery(query);
    test::SetRatedDriveInputs(dialog.Model().BDList, rated);
    dialog.Model().SetProperties("ALL", 4, 4, 1, 3);
    dialog.ShowProperties();
  }
  TQmADOCom com;
  TQmADOQuery* query = nullptr;
  test::RatedDrive rated;
  ScriptedPrompts prompts;
  TFormCalcBD form{prompts};
  QTreeWidget* rows = nullptr;
  QPushButton* accept = nullptr;
};

// The same, calculated, its first row marked.
class BeltDriveCriteria : public RatedBeltDriveForm,
                          public ::testing::WithParamInterface<TBeltCriteriaChange> {
 protected:
  void SetUp() override {
    RatedBeltDriveForm::SetUp();
    form.Calculate();
    ASSERT_GT(rows->topLevelItemCount(), 0);
    rows->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(accept->isEnabled());
  }
};

// The dialog opened on the design chosen before shows it chosen: among the solutions of the
// settings shown, or, made with other settings, as the one row read from its design; accept
// gives it back as it was. A fan without a design opens on an empty list.
TEST_F(RatedBeltDriveForm, OpensOnTheChosenDesign) {
  form.Calculate();
  const TBeltDrive& solutions = form.Model().BDList;
  ASSERT_GT(solutions.Count(), 2);
  const std::string listed = BeltDriveResultText(*solutions.GetItem(2));
  TBDItem other;  // a fan pulley the settings shown do not give
  other.Assign(*solutions.GetItem(0));
  other.FanDisc.EffDiameter = 999;
  other.FanDisc.ArtNo = "SPX-999";
  const std::string unlisted = BeltDriveResultText(other);
  struct TCase {
    const char* Name;
    std::string Chosen;
    int Rows;
    int Selected;  // -1 none
  };
  for (const TCase& c : {TCase{"listed", listed, solutions.Count(), 2},
                         TCase{"other settings", unlisted, 1, 0}, TCase{"none", "", 0, -1}}) {
    SCOPED_TRACE(c.Name);
    TFormCalcBD opened(prompts);
    Prepare(opened);
    opened.ShowChosen(c.Chosen);
    auto* list = opened.findChild<QTreeWidget*>("ALV_Results");
    ASSERT_EQ(list->topLevelItemCount(), c.Rows);
    const QList<QTreeWidgetItem*> marked = list->selectedItems();
    EXPECT_EQ(marked.isEmpty() ? -1 : list->indexOfTopLevelItem(marked.front()), c.Selected);
    EXPECT_EQ(opened.findChild<QPushButton*>("GB_OK")->isEnabled(), c.Selected >= 0);
    if (c.Chosen == unlisted) {
      EXPECT_EQ(list->topLevelItem(0)->text(3), "999");
    }
    EXPECT_EQ(opened.GetCalcResult(), c.Chosen);
  }
  EXPECT_TRUE(prompts.Records().empty());
}

// A belt drive calculated for other settings than those shown is not accepted: "accept"
// says that the list was made for other criteria and the window stays. With the settings
// set back, the same row is accepted.
TEST_P(BeltDriveCriteria, RowsOfAnotherCalculationAreNotAccepted) {
  GetParam().Change(form);
  accept->click();
  EXPECT_NE(form.result(), prOK);
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, kOutOfDateNotice);
  GetParam().SetBack(form);
  accept->click();
  EXPECT_EQ(form.result(), prOK);
  EXPECT_EQ(prompts.Records().size(), 1u);
}

// Return (or Enter) in the setting changed calculates for it: it takes no row, though one
// is marked, and removes no belt drive; the window stays with the setting's focus, and a
// row of the new list is accepted without a word.
TEST_P(BeltDriveCriteria, ReturnInASettingCalculates) {
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
    GetParam().Change(form);
    rows->topLevelItem(0)->setSelected(true);
    form.findChild<QWidget*>(GetParam().Field)->setFocus();
    QWidget* field = form.focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, key);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0) << "taken or removed";
    EXPECT_EQ(form.focusWidget(), field);
    ASSERT_GT(rows->topLevelItemCount(), 0);
    rows->topLevelItem(0)->setSelected(true);
    accept->click();
    EXPECT_EQ(form.result(), prOK);
    EXPECT_TRUE(prompts.Records().empty());
    GetParam().SetBack(form);
    form.Calculate();
    form.setResult(0);
    form.show();
  }
}

// The edit's text set as the program sets it (the settings: 1 to 3 belts, +4 % and -4 %).
void SetEdit(TFormCalcBD& f, const char* name, const char* text) {
  f.findChild<QLineEdit*>(name)->setText(text);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BeltDriveCriteria,
    ::testing::Values(
        TBeltCriteriaChange{
            "BeltType",
            [](TFormCalcBD& f) { f.findChild<QComboBox*>("AdvCB_BType")->setCurrentIndex(2); },
            [](TFormCalcBD& f) { f.findChild<QComboBox*>("AdvCB_BType")->setCurrentIndex(0); },
            "AdvCB_BType"},
        TBeltCriteriaChange{
            "MinBeltCount", [](TFormCalcBD& f) { SetEdit(f, "Edit_minBCount", "2"); },
            [](TFormCalcBD& f) { SetEdit(f, "Edit_minBCount", "1"); }, "Edit_minBCount"},
        TBeltCriteriaChange{
            "MaxBeltCount", [](TFormCalcBD& f) { SetEdit(f, "Edit_maxBCount", "2"); },
            [](TFormCalcBD& f) { SetEdit(f, "Edit_maxBCount", "3"); }, "Edit_maxBCount"},
        TBeltCriteriaChange{
            "PlusTolerance", [](TFormCalcBD& f) { SetEdit(f, "Edit_SpeedPlusTol", "6"); },
            [](TFormCalcBD& f) { SetEdit(f, "Edit_SpeedPlusTol", "4"); }, "Edit_SpeedPlusTol"},
        TBeltCriteriaChange{
            "MinusTolerance", [](TFormCalcBD& f) { SetEdit(f, "Edit_SpeedMinusTol", "2"); },
            [](TFormCalcBD& f) { SetEdit(f, "Edit_SpeedMinusTol", "4"); }, "Edit_SpeedMinusTol"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
