// A fan view given an own motor through its dialog as a user gives it (F6: the fields
// typed, "Set Motor" clicked): the article list it offers with it, and the operating
// point's values beside the curves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/own_motor_typing.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "viewer/core/datasheet_source.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/offer_page.h"
#include "viewer/core/tech_data.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/dialog_windows.h"
#include "viewer/ui/documents/tender_text.h"
#include "viewer/ui/fan_view_form.h"
#include "viewer/ui/offer/offer_page_form.h"

namespace zephra::test {
namespace {

class OwnMotorViewTest : public ::testing::Test {
 protected:
  // The fan (of the motor id) opened in a view of the program's size, shown; at the fixed
  // point given (flow, pressure), or at none.
  void Open(const std::string& type, int motorID, TdblPoint point = {}) {
    view.Request() = views.Request(type, motorID);
    if (point.X > 0) {
      view.Request().Arretiert = true;
      view.Request().LastOP = point;
    }
    view.LoadFan(*view.Request().Fan);
    view.resize(1280, 740);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }

  // F6 with the dialog answered as typed: the motor of the part number given loaded
  // from the database first ("Load from Database": the motor list searched, the part's
  // row chosen, "Select Motor"), each field typed over, "Set Motor" clicked once; the fan
  // article's page, when it comes, typed as given and "Set Data" clicked. The pages the
  // dialog showed, each with whether its one click closed it.
  std::vector<std::string> GiveOwnMotor(const TTypedFields& motor, const TTypedFields& article = {},
                                        const std::string& loaded = {}) {
    std::vector<std::string> pages;
    view.Dialogs().Exec = [&](QDialog& dialog) {
      dialog.show();
      const bool motorPage = pages.empty();
      if (motorPage && !loaded.empty()) LoadFromDatabase(dialog, loaded);
      TypeFields(dialog, motorPage ? motor : article);
      QTest::mouseClick(dialog.findChild<QPushButton*>(motorPage ? "GB_OK" : "GB_SetData"),
                        Qt::LeftButton);
      SettleEvents();
      pages.push_back(std::string(motorPage ? "motor" : "article") +
                      (dialog.isVisible() ? " open" : " closed"));
      dialog.hide();
      return dialog.result();
    };
    view.CreateMyMotor(50);
    SettleEvents();
    return pages;
  }

  // "Load from Database" clicked; the motor list, once it shows, searched and the row of
  // the part number chosen ("Select Motor"), or cancelled without one.
  static void LoadFromDatabase(QDialog& dialog, const std::string& artNo) {
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, [&] {
      auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (list == nullptr || list->objectName() != "FormIECHandle") return;
      pick.stop();
      QTest::mouseClick(list->findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
      auto* rows = list->findChild<QTreeWidget*>("MLV_IECMotors");
      for (int i = 0; i < rows->topLevelItemCount(); ++i)
        if (rows->topLevelItem(i)->text(4).toStdString() == artNo)
          rows->setCurrentItem(rows->topLevelItem(i));
      QTest::mouseClick(list->findChild<QPushButton*>("GB_Select"), Qt::LeftButton);
      if (list->isVisible()) list->reject();
    });
    pick.start(10);
    QTest::mouseClick(dialog.findChild<QPushButton*>("GB_LoadFromDB"), Qt::LeftButton);
    EXPECT_FALSE(pick.isActive()) << "no motor list";
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EditArtNo")->text().toStdString(), artNo);
  }

  SampleViewsFixture views;
  ScriptedPrompts prompts;
  viewer::TFormViewer view{prompts};
};

// What a variant's offer orders, "article xcount", sorted.
std::vector<std::string> Ordered(const TVariante& variant) {
  std::vector<std::string> ordered;
  for (const TAccessorieList* list : {&variant.Fans(), &variant.Accessories()})
    for (const auto& a : *list)
      if (a->Anzahl > 0) ordered.push_back(a->ArtNo + " x" + std::to_string(a->Anzahl));
  std::sort(ordered.begin(), ordered.end());
  return ordered;
}

// An own motor on a frame size the catalogue has (RRMN 400, 132S; PLGN 450, 90S) is offered
// with the fan of the catalogue's first variant of that size: its fan article and its
// accessories, the own motor in place of the catalogue's, and a list price of the fan, the
// accessories and the own motor. The own motor is counted also where the catalogue's fan
// article holds the catalogue's motor (PLGN 450): the article at its catalogue price, the
// own motor beside it. On a frame size the catalogue lacks (100L) the fan article is typed
// on the dialog's second page and offered with the own motor.
TEST_F(OwnMotorViewTest, OfferedWithItsFan) {
  const TVariante* own = nullptr;
  for (const auto& [type, frame, motorInFanArticle] :
       {std::tuple{"PLGN 450", "90S", true}, std::tuple{"RRMN 400", "132S", false}}) {
    SCOPED_TRACE(type);
    Open(type, 1);  // the 50 Hz IEC motors
    TVarianten& variants = view.Viewer().Engine().Varianten();
    const TVariante* catalogue = nullptr;
    for (const auto& v : variants)
      if (catalogue == nullptr && v->fMotordaten.Baugroesse == frame) catalogue = v.get();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->MotInArtNo, motorInFanArticle);
    // the catalogue's variant chosen: its articles loaded as the view offers them
    for (int row = 0; row < static_cast<int>(view.Viewer().Rows().size()); ++row)
      if (view.Viewer().Rows()[row].Variant == catalogue) view.Viewer().SelectRow(row);
    ASSERT_EQ(view.Viewer().SelVar(), catalogue);
    std::vector<std::string> expected = Ordered(*catalogue);
    const std::string motor = catalogue->fMotordaten.ArtNr + " x1";
    ASSERT_NE(std::find(expected.begin(), expected.end(), motor), expected.end());
    *std::find(expected.begin(), expected.end(), motor) = "M1 x1";
    std::sort(expected.begin(), expected.end());
    double listPrice = catalogue->SumListPrice() + 500;
    for (const auto& a : catalogue->Accessories())
      if (a->ArtNo == catalogue->fMotordaten.ArtNr && !a->AccIncluded) listPrice -= a->Price;

    EXPECT_EQ(GiveOwnMotor(TypedOwnMotor(frame)), std::vector<std::string>{"motor closed"});
    own = view.Viewer().SelVar();
    ASSERT_TRUE(own != nullptr && own->CustomMotor);
    EXPECT_EQ(own->ArtNr, catalogue->ArtNr);
    view.Viewer().PageClick(fpOffer);
    view.ShowState();
    SettleEvents();
    EXPECT_EQ(Ordered(*own), expected);
    EXPECT_NEAR(own->SumListPrice(), listPrice, 1e-6);
    const std::string onRequest = TranslateText("auf Anfrage");
    EXPECT_NE(view.OfferTab().Edit_Summe->text().toStdString(), onRequest);
    EXPECT_EQ(view.OfferTab().EditListPrice->text().toStdString(), view.Offer().Totals().ListPrice);
    EXPECT_FALSE(view.OfferTab().EditListPrice->text().isEmpty());
  }

  // a frame size the catalogue lacks: the fan article is the one typed
  EXPECT_EQ(GiveOwnMotor(TypedOwnMotor("100L"), {{"EditFanArtNo", "F1"}, {"EditFanPrice", "800"}}),
            (std::vector<std::string>{"motor closed", "article closed"}));
  ASSERT_EQ(view.Viewer().SelVar(), own) << "the own motor's variant changed, not another";
  EXPECT_EQ(Ordered(*own), (std::vector<std::string>{"F1 x1", "M1 x1"}));
  EXPECT_NEAR(own->SumListPrice(), 1300, 1e-6);
}

// An own motor computes its input power from the shaft power and the efficiency it states,
// however it comes to the view: typed, loaded from the database (a catalogue motor whose
// efficiency the catalogue works out from coefficients that an own motor does not carry),
// loaded and its efficiency typed over, its dialog opened again and set as it stands, and
// given back by a project as an older version saved a loaded one (marked to work out its
// efficiency).
TEST_F(OwnMotorViewTest, InputPowerIsShaftPowerOverItsEfficiency) {
  struct TCase {
    const char* What;
    const char* Type;
    const char* Loaded;  // the part number loaded from the database first
    TTypedFields Typed;
    double Eta;  // per cent
  };
  const TTypedFields article = {{"EditFanArtNo", "F1"}, {"EditFanPrice", "800"}};
  for (const TCase& c :
       {TCase{"typed", "RRMN 400", "", TypedOwnMotor("100L"), 80},
        TCase{"loaded", "RRMN 400", "3000028", {}, 86.7},
        TCase{"loaded", "PLGN 450", "3000028", {}, 86.7},
        TCase{"loaded, efficiency typed", "PLGN 450", "3000028", {{"EditEfficiency", "70"}}, 70}}) {
    SCOPED_TRACE(std::string(c.Type) + ", " + c.What);
    Open(c.Type, 1, {3600, 500});
    TFanViewer& viewer = view.Viewer();
    const auto computes = [&](const char* how) {
      SettleEvents();
      const TOperatingPoint& op = viewer.Engine().MainOP();
      ASSERT_GT(op.PShaft, 0) << how;
      EXPECT_NEAR(op.eta_Mot, c.Eta, 1e-9) << how;
      EXPECT_NEAR(op.P, op.PShaft / (c.Eta / 100), 1e-9) << how << ": " << op.PShaft << " kW";
    };
    GiveOwnMotor(c.Typed, article, c.Loaded);
    const TVariante* own = viewer.SelVar();
    ASSERT_TRUE(own != nullptr && own->CustomMotor);
    computes("as set");
    GiveOwnMotor({}, {});
    ASSERT_EQ(viewer.SelVar(), own);
    computes("set again");
    TVariante saved(&viewer.Engine().MyADOCom());
    saved.fMotordaten = own->fMotordaten;
    saved.fMotordaten.CalcEta = true;
    saved.ArtNr = own->ArtNr;
    saved.Preis = own->Preis;
    viewer.SelectRow(viewer.RestoreOwnMotor(saved));
    ASSERT_EQ(viewer.SelVar(), own);
    computes("given back by a project");
  }
}

// An own motor typed without efficiency class, poles or efficiency on a frame size the
// catalogue lacks, its fan article's page cancelled (RRMN 400, as in the walk): the view's
// technical data and the data sheet show of the motor only what it states and "-" for the
// rest, never the figures of the catalogue motor the fan came with; the sheet names the
// fan by its type.
TEST_F(OwnMotorViewTest, ShowsOnlyWhatTheOwnMotorStates) {
  Open("RRMN 400", 1);
  int pages = 0;
  view.Dialogs().Exec = [&](QDialog& dialog) {
    dialog.show();
    if (pages++ > 0) return 0;  // the fan article's page cancelled
    TypeFields(dialog, {{"EditArtNo", "MOT-A"},
                        {"EditSize", "100L"},
                        {"EditNomPower", "7.5"},
                        {"EditNomSpeed", "2950"},
                        {"EditEffClass", ""},
                        {"EditPoles", ""},
                        {"EditEfficiency", ""}});
    QTest::mouseClick(dialog.findChild<QPushButton*>("GB_OK"), Qt::LeftButton);
    dialog.hide();
    return dialog.result();
  };
  view.CreateMyMotor(50);
  SettleEvents();
  ASSERT_EQ(pages, 2) << "the fan article's page came";
  const TVariante* own = view.Viewer().SelVar();
  ASSERT_TRUE(own != nullptr && own->CustomMotor);

  viewer::TDataSheetSource sheet;
  viewer::FillDataSheetSource(view.Viewer().Engine(), view.Viewer().Fan(),
                              view.Viewer().Arretiert(), sheet);
  const auto text = [&sheet](const char* name) {
    const viewer::TSheetValue v = viewer::DataSheetValue(sheet, name);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "<not text>";
  };
  // the motor band: "-" for each text and figure the motor does not state, as the
  // technical data show them
  const std::vector<std::pair<const char*, std::string>> printed = {
      {"Type", "RRMN 400"},         {"ND_IAIN_Value", "-"},   {"ND_C1_Value", "-"},
      {"ND_dI_Value", ""},          {"ND_U2_Value", ""},      {"ND_f2_Value", ""},
      {"Mot_ArtNo_Value", "MOT-A"}, {"Mot_BG_Value", "100L"}, {"Mot_Class_Value", "-"},
      {"Mot_Poles_Value", "-"},     {"Mot_Manu_Value", "-"},  {"Mot_BF_Value", "-"},
      {"Mot_MotProt_Value", "-"},   {"Mot_eta_Value", "-"},   {"Mot_Shaft_Value", "-"}};
  for (const auto& [name, expected] : printed) EXPECT_EQ(text(name), expected) << name;

  const TTechData& data = view.Viewer().TechData();
  for (const char* label : {"LabelND_IAIN1", "LabelND_dI1"})
    EXPECT_EQ(data.Text.at(label), "-") << label;
  ASSERT_TRUE(data.Shown("Panel_MotorData"));
  const std::vector<std::pair<const char*, std::string>> shown = {
      {"LabelMD_ArtNoValue", "MOT-A"},    {"LabelMD_SizeValue", "100L"},
      {"LabelMD_ManufacturerValue", "-"}, {"LabelMD_PolesValue", "-"},
      {"LabelMD_EffClassValue", "-"},     {"LabelMD_DesignValue", "-"},
      {"LabelMD_MotProtValue", "-"},      {"LabelMD_EffValue", "-"},
      {"LabelMD_ShaftValue", "-"}};
  for (const auto& [label, expected] : shown) EXPECT_EQ(data.Text.at(label), expected) << label;
}

// The labels of the point's values beside the curves (title, value and unit of each line)
// narrower than their text: "name: text".
std::vector<std::string> CutValues(const viewer::TFormViewer& view) {
  std::vector<std::string> cut;
  const QWidget* panel = view.findChild<QWidget*>("Panel2");
  if (panel == nullptr) return {"no value panel"};
  for (const QLabel* label : panel->findChildren<QLabel*>()) {
    if (label->wordWrap() || label->isHidden() || label->text().isEmpty()) continue;
    QTextDocument text;
    text.setHtml(label->text());
    const QString plain = text.toPlainText();
    if (QFontMetrics(label->font()).horizontalAdvance(plain) > label->contentsRect().width())
      cut.push_back(label->objectName().toStdString() + ": " + plain.toStdString());
  }
  return cut;
}

// The point's values are shown whole when they widen: RRMN 400 in German with its own
// motor (1500 rpm at most), then a click on the pressure chart far right and low, as in
// the walk ("18,6" Pa, "106" Pa and "1500" rpm after "0", "27" and "740").
TEST_F(OwnMotorViewTest, PointValuesShownWholeWhenTheyWiden) {
  SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  Open("RRMN 400", 1);
  EXPECT_EQ(GiveOwnMotor(TypedOwnMotor("132S")), std::vector<std::string>{"motor closed"});
  view.ShowState();
  SettleEvents();
  ASSERT_EQ(CutValues(view), std::vector<std::string>{});
  const std::string speed = view.findChild<QLabel*>("LValue_n")->text().toStdString();
  viewer::TFanChartView& chart = view.Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                    chart.mapFromScene(c.mapToScene(c.ToPosition({15000, 100}))));
  ASSERT_NE(view.findChild<QLabel*>("LValue_n")->text().toStdString(), speed);
  EXPECT_EQ(CutValues(view), std::vector<std::string>{}) << "as the next paint shows them";
  SettleEvents();
  EXPECT_EQ(CutValues(view), std::vector<std::string>{});
}

// The control line beside the curves with an own motor: a frequency worked out from the
// motor's speed at the point, or none where the motor was given without its rated speed
// or with poles that name no synchronous speed; never the fan's speed written in Hz, nor a
// frequency from the rated speed alone. Sheets and exports print the point's value, so it
// holds none either then. Without a frequency the line is not shown at all, its title and
// unit neither, as the data sheet leaves out its row.
TEST_F(OwnMotorViewTest, ControlLineIsAFrequencyOrNone) {
  struct TCase {
    const char* Type;
    int MotorID;
    const char* Frame;
    const char* RatedSpeed;  // typed over the own motor's 1450
    const char* Poles;       // typed over the own motor's 4/8
    bool None;               // no frequency
  };
  for (const TCase& c : {TCase{"RRMN 400", 1, "132S", "1450", "4/8", false},
                         TCase{"PLGN 450", 1, "90S", "1450", "4/8", false},
                         TCase{"PLGN 450", 4, "90S", "1450", "4/8", false},
                         TCase{"PLGN 450", 4, "100L", "1450", "4/8", false},
                         TCase{"PLGN 450", 1, "90S", "0", "4/8", true},
                         TCase{"RRMN 400", 1, "132S", "2950", "", true},
                         TCase{"RRMN 400", 1, "132S", "2950", "x", true}}) {
    SCOPED_TRACE(std::string(c.Type) + " motors " + std::to_string(c.MotorID) + " " + c.Frame +
                 " rated " + c.RatedSpeed + " rpm, poles \"" + c.Poles + "\"");
    Open(c.Type, c.MotorID, {2500, 0});  // free blowing: a point to show a frequency at
    TTypedFields motor = TypedOwnMotor(c.Frame);
    for (auto& [field, text] : motor) {
      if (std::string(field) == "EditNomSpeed") text = c.RatedSpeed;
      if (std::string(field) == "EditPoles") text = c.Poles;
    }
    motor.emplace_back("EditNomPower", "7.5");
    GiveOwnMotor(motor, {{"EditFanArtNo", "F1"}, {"EditFanPrice", "800"}});
    ASSERT_TRUE(view.Viewer().SelVar() != nullptr && view.Viewer().SelVar()->CustomMotor);
    ASSERT_EQ(view.Viewer().SelVar()->fMotordaten.Polzahl, c.Poles);
    view.ShowState();
    SettleEvents();
    const QString title = view.findChild<QLabel*>("LTitle_Con")->text();
    const QString value = view.findChild<QLabel*>("LValue_Con")->text().trimmed();
    const QString speed = view.findChild<QLabel*>("LValue_n")->text().trimmed();
    for (const char* label : {"LTitle_Con", "LValue_Con", "LUnit_Con"})
      EXPECT_EQ(view.findChild<QLabel*>(label)->isVisible(), !value.isEmpty()) << label;
    EXPECT_EQ(viewer::TenderSourceOf(view.Viewer(), 1031).ControlShown, !value.isEmpty())
        << "the tender text's control line";
    if (c.None) {
      ASSERT_FALSE(speed.isEmpty()) << "a point to show a frequency at";
      EXPECT_EQ(value.toStdString(), "");
      EXPECT_EQ(view.Viewer().Engine().MainOP().Control, 0);
    }
    if (value.isEmpty()) continue;
    EXPECT_NE(value, speed) << "the speed shown as " << title.toStdString();
    bool number = false;
    const double hz = QLocale::c().toDouble(value, &number);
    EXPECT_TRUE(number && hz > 0 && hz <= 100) << value.toStdString();
  }
}

// The own-motor dialog of a fan whose motors run on one mains frequency is locked on that
// frequency and on the fan's power unit, whatever frequency the main window passes (its
// quick filter may stand on another one than the fan was opened with): the motor set
// runs on the fan's frequency.
TEST_F(OwnMotorViewTest, FrequencyAndPowerUnitAreTheFans) {
  struct TCase {
    const char* Type;
    int MotorID;
    double MainWindow;  // the frequency the main window passes
    const char* Frequency;
    const char* PowerUnit;
    TPowerSystem Unit;
  };
  for (const TCase& c :
       {TCase{"PLGN 400", 2, 50, "60 Hz", "HP", puHP}, TCase{"PLGN 400", 2, 0, "60 Hz", "HP", puHP},
        TCase{"PLGN 450", 1, 60, "50 Hz", "kW", puKW}}) {
    SCOPED_TRACE(std::string(c.Type) + " motors " + std::to_string(c.MotorID) + ", main window " +
                 std::to_string(static_cast<int>(c.MainWindow)) + " Hz");
    Open(c.Type, c.MotorID);
    std::vector<std::string> shown;
    int pages = 0;
    view.Dialogs().Exec = [&](QDialog& dialog) {
      dialog.show();
      const bool motorPage = pages++ == 0;
      if (motorPage) {
        for (const char* name : {"CB_NomFrequency", "CB_PowerUnit"}) {
          const auto* box = dialog.findChild<QComboBox*>(name);
          shown.push_back(box->currentText().toStdString() +
                          (box->isEnabled() ? " open" : " locked"));
        }
      }
      TypeFields(dialog, motorPage ? TypedOwnMotor("100L")
                                   : TTypedFields{{"EditFanArtNo", "F1"}, {"EditFanPrice", "800"}});
      QTest::mouseClick(dialog.findChild<QPushButton*>(motorPage ? "GB_OK" : "GB_SetData"),
                        Qt::LeftButton);
      SettleEvents();
      dialog.hide();
      return dialog.result();
    };
    view.CreateMyMotor(c.MainWindow);
    SettleEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(c.Frequency) + " locked",
                                               std::string(c.PowerUnit) + " locked"}));
    const TVariante* own = view.Viewer().SelVar();
    ASSERT_TRUE(own != nullptr && own->CustomMotor);
    const bool at60 = std::string(c.Frequency) == "60 Hz";
    EXPECT_EQ(own->fMotordaten.f, at60 ? 60 : 50);
    EXPECT_EQ(own->fMotordaten.ID, at60 ? 101 : 100);
    EXPECT_EQ(own->fMotordaten.PwrSystem, c.Unit);
  }
}

}  // namespace
}  // namespace zephra::test
