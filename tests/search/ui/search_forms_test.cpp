// The single-fan page, the fan-grid page and the expert search offscreen on the sample
// catalogue: keys, sorting, quick information, stopping, the disabled host, rails, the
// expert inputs and the hand-over.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/text/text_encoding.h"
#include "base/ui/figure_edit.h"
#include "base/ui/list_keys.h"
#include "base/ui/qt_prompts.h"
#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/dod_urir_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/search_setup.h"
#include "tests/support/typed_figures.h"

namespace zephra::ui {
namespace {

// The currency and motor lists of the sample catalogue, and a form's engine on it.
struct TCatalogue {
  TCatalogue() {
    zephra::test::ConnectCatalogue(Currencies, test::SampleCatalogueFolder(), "Currency_Data");
    Currencies.LoadFromDB();
    zephra::test::ConnectCatalogue(Motors, test::SampleCatalogueFolder(), "Motor_Kennungen");
    Motors.LoadFromDB();
  }
  void Connect(TSearchFormBase& Form) {
    zephra::test::ConnectCatalogue(Form.Engine(), test::SampleCatalogueFolder());
    Form.Engine().Currencies = &Currencies;
    Form.Engine().ListOfMotors = &Motors;
    Form.Engine().SetCurrencyID(Currencies.GetEURID());
  }
  TCurrencies Currencies;
  TMotorList Motors;
};

// Stops at a step and, at another, clicks the host's Back button.
class TStepProgress : public IProgress {
 public:
  std::function<void(int)> OnStep;
  int StopAt = 0;
  void SetSteps(int) override {}
  void NextStep(const std::string&) override {
    ++done_;
    if (OnStep) OnStep(done_);
    if (StopAt > 0 && done_ >= StopAt) stopped_ = true;
  }
  void SetSubProgress(int, int) override {}
  bool Stopped() const override { return stopped_; }

 private:
  int done_ = 0;
  bool stopped_ = false;
};

// Shown and active, so that focus moves as with a user.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Types the text key by key; a character beyond ASCII (a typographic minus) arrives as a
// key with its text, as from a keyboard layout that has it.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(edit, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// A form's edit by its name.
QLineEdit* EditNamed(QWidget& form, const char* name) { return form.findChild<QLineEdit*>(name); }

// A fan-grid page shown, with the edits of its opening and its unit box.
struct TShownGridPage {
  explicit TShownGridPage(IPrompts& prompts) : Page(prompts) {
    ShowActive(Page);
    Width = EditNamed(Page, "Edit_Width");
    Height = EditNamed(Page, "Edit_Height");
    Unit = Page.findChild<QComboBox*>("CB_UnitOfMeasure");
  }
  bool Found() const { return Width && Height && Unit; }
  TFormEFPlenivo Page;
  QLineEdit *Width, *Height;
  QComboBox* Unit;
};

// A fan-grid page inside a window (the one it disables while it searches), on the sample
// catalogue.
struct THostedGridPage {
  explicit THostedGridPage(IPrompts& prompts) : Page(*new TFormEFPlenivo(prompts, &Host)) {
    auto* layout = new QVBoxLayout(&Host);
    Page.setWindowFlags(Qt::Widget);
    layout->addWidget(&Page);
    Catalogue.Connect(Page);
    Page.SetHost(&Host);
  }
  TCatalogue Catalogue;
  QWidget Host;
  TFormEFPlenivo& Page;
};

class SearchFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { zephra::test::RequireSampleCatalogue(); }
  ScriptedPrompts prompts;
};

TEST_F(SearchFormsTest, ReturnMovesToPressureThenSearches) {
  TCatalogue cat;
  TFormEFFan page(prompts);
  cat.Connect(page);
  ShowActive(page);
  Type(page.AirflowEdit(), "3000");
  QTest::keyClick(page.AirflowEdit(), Qt::Key_Return);
  EXPECT_TRUE(page.PressureEdit()->hasFocus());
  EXPECT_EQ(page.Results().Model().Count(), 0);
  // the keys typed next replace the pressure shown ("0"), as after Tab
  QTest::keyClicks(page.PressureEdit(), "600");
  EXPECT_EQ(page.PressureEdit()->text(), "600");
  QTest::keyClick(page.PressureEdit(), Qt::Key_Return);
  EXPECT_GT(page.Results().Model().Count(), 0);
  EXPECT_TRUE(page.Results().CountLabel()->text().endsWith(" s"));  // "n fans in 0.103 s"
  EXPECT_TRUE(prompts.Messages().empty());
}

// Export of the result list through the program's file chooser: "results1" typed without
// an extension and Return writes results1.csv, the list's rows in it, and no other file.
TEST_F(SearchFormsTest, ExportWritesTheChosenNameWithTheCsvExtension) {
  TCatalogue cat;
  TQtPrompts chooser;
  TFormEFFan page(chooser);
  cat.Connect(page);
  ShowActive(page);
  Type(page.AirflowEdit(), "3000");
  Type(page.PressureEdit(), "600");
  QTest::keyClick(page.PressureEdit(), Qt::Key_Return);
  ASSERT_GT(page.Results().Model().Count(), 0);
  zephra::test::TempFolder folder;
  {
    const auto answering =
        test::AnswerFileChooser(QString::fromStdString(folder.Dir() + "results1"));
    QTest::mouseClick(page.Results().ExportButton(), Qt::LeftButton);
  }
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"results1.csv"});
  const std::string csv = DecodeText(zephra::test::ReadFileText(folder.Dir() + "results1.csv"));
  EXPECT_GT(csv.size(), 50u);
  // the list shows the frequency spaced from its unit, the file holds the catalogue's
  // code as programs reading it know it ("50Hz")
  const int frequency = 3;
  ASSERT_EQ(page.Results().Model().Columns()[frequency].Caption, TranslateText("Frequenz"));
  const std::string shown = page.Results().Model().Cell(0, frequency).Text;
  ASSERT_NE(shown.find(" Hz"), std::string::npos) << shown;
  EXPECT_EQ(csv.find(" Hz"), std::string::npos) << csv;
  EXPECT_NE(csv.find("," + page.Results().Model().Cell(0, frequency).ExportText() + ","),
            std::string::npos)
      << csv;
}

// Every typed text of the table as the pressure, in both number formats: Return searches
// with the pressure the text reads as ("2,5" with point decimals is 2.5, not 25); a text
// that is no pressure is refused with a message and no search runs.
TEST_F(SearchFormsTest, TypedPressureArrivesAsMeantOrIsRefused) {
  TCatalogue cat;
  TFormEFFan page(prompts);
  cat.Connect(page);
  ShowActive(page);
  zephra::test::ForEachTypedFigure(
      [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
        prompts.Clear();
        page.PressureEdit()->setText("100");
        Type(page.AirflowEdit(), "3000");
        Type(page.PressureEdit(), QString::fromStdString(c.Text));
        if (c.Text.empty()) QTest::keyClick(page.PressureEdit(), Qt::Key_Delete);
        EXPECT_EQ(page.PressureEdit()->text().toStdString(), c.Text);
        QTest::keyClick(page.PressureEdit(), Qt::Key_Return);
        const std::optional<double> value = c.In(fs);
        if (value && *value >= 0 && *value <= 1e5) {
          EXPECT_DOUBLE_EQ(page.LastInputs().dp, *value);
          EXPECT_DOUBLE_EQ(page.LastInputs().Vol, 3000);
        } else {
          EXPECT_EQ(prompts.Messages().size(), 1u);
          if (!prompts.Messages().empty()) {
            EXPECT_NE(prompts.Messages()[0].Text.find(c.Text), std::string::npos);
          }
          EXPECT_EQ(page.PressureEdit()->text(), "100");
        }
      });
}

// A refused figure is named by the label of the field it was typed into, with a colon
// after it: the tolerances by their own names (not by the check box that switches them
// on), the efficiency and NCC limits by what they limit (not the comparison beside them),
// an air curtain's height by the label its mounting gives it; a fraction in these
// whole-number fields is refused as no whole number.
TEST_F(SearchFormsTest, ARefusedFigureNamesTheFieldItWasTypedInto) {
  const zephra::test::SampleTranslations english;
  const int effRating = Globals().EffRating;
  Globals().EffRating = 2;  // the NCC limit shows
  TFormEFFan page(prompts);
  Globals().EffRating = effRating;
  TFormEFAirCurtain curtain(prompts);
  const struct {
    QWidget& Form;
    QLineEdit* Edit;
    const char* Typed;
    std::function<void()> Before;
    const char* Message;
  } cases[] = {
      {page,
       EditNamed(page, "Edit_minusTol"),
       "5,5",
       {},
       "Tolerance minus: 5,5 is not a whole number."},
      {page,
       EditNamed(page, "Edit_plusTol"),
       "7.5",
       {},
       "Tolerance plus: 7.5 is not a whole number."},
      {page,
       EditNamed(page, "Edit_NCC"),
       "-1",
       {},
       "NCC: -1 is outside the allowed range (0 to 99)."},
      {page,
       EditNamed(page, "Edit_EffGrade"),
       " 2,5 ",
       {},
       "Eff. grade (N): 2,5 is not a whole number."},
      {curtain, curtain.HeightEdit(), "2,5",
       [&] { curtain.SetMounting(TTLSMounting::tmHorizontal); },
       "Outlet height: 2,5 is not a whole number."},
      {curtain, curtain.HeightEdit(), "2,5", [&] { curtain.SetMounting(TTLSMounting::tmVertical); },
       "Door height: 2,5 is not a whole number."},
      {curtain, curtain.WidthEdit(), "abc", {}, "Door width: abc is not a number."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    ASSERT_NE(c.Edit, nullptr);
    ShowActive(c.Form);
    if (c.Before) c.Before();
    prompts.Clear();
    const QString kept = c.Edit->text();
    Type(c.Edit, c.Typed);
    QTest::keyClick(c.Edit, Qt::Key_Return);
    EXPECT_EQ(c.Edit->text(), kept);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].Text, c.Message);
    c.Form.hide();
  }
}

// A text that is no figure in the program's number format is refused as no number in
// either language, a figure outside the range (a minus makes one) with the range; the
// message names the field as label and colon and quotes the text without the blanks typed
// around it, and the field keeps its figure.
TEST_F(SearchFormsTest, ATextThatIsNoFigureIsRefusedAsNoNumber) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  TFormEFFan page(prompts);
  ShowActive(page);
  const struct {
    int LangID;
    TFormatSettings Format;
    std::string Field, NoNumber, Outside;
  } ways[] = {{1031, GermanFormatSettings(), "Druck: ", " ist keine Zahl.",
               " liegt außerhalb des zulässigen Bereichs (0 bis 100.000)."},
              {1033, EnglishFormatSettings(), "Pressure: ", " is not a number.",
               " is outside the allowed range (0 to 100,000)."}};
  for (const auto& way : ways) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(way.LangID));
    ScopedFormatSettings format(way.Format);
    const auto noNumber = [&](const std::string& quoted) {
      return way.Field + quoted + way.NoNumber;
    };
    const std::pair<const char*, std::string> cases[] = {{"5e2", noNumber("5e2")},
                                                         {"1E3", noNumber("1E3")},
                                                         {"2.5.1", noNumber("2.5.1")},
                                                         {"1 000", noNumber("1 000")},
                                                         {"\u22125", noNumber("\u22125")},
                                                         {"abc", noNumber("abc")},
                                                         {"  1E3  ", noNumber("1E3")},
                                                         {"-5", way.Field + "-5" + way.Outside},
                                                         {" -5 ", way.Field + "-5" + way.Outside}};
    for (const auto& [typed, message] : cases) {
      SCOPED_TRACE(std::string("typed \"") + typed + "\" in " + std::to_string(way.LangID));
      prompts.Clear();
      page.PressureEdit()->setText("250");
      Type(page.PressureEdit(), QString::fromUtf8(typed));
      QTest::keyClick(page.PressureEdit(), Qt::Key_Return);
      EXPECT_EQ(page.PressureEdit()->text(), "250");
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0].Text, message);
    }
  }
}

// A point typed on a search page comes back as typed when the unit system goes through
// all three and back, on every page that holds one (the single fan, the fan grid, the
// expert search): in between each shows the figure typed, converted and rounded to four
// significant digits, never a conversion of the text shown before.
TEST_F(SearchFormsTest, TypedPointComesBackThroughEveryUnitSystem) {
  ScopedFormatSettings german(GermanFormatSettings());
  TFormEFFan fan(prompts);
  TFormEFPlenivo grid(prompts);
  TFormDodUrir expert(prompts);
  const struct {
    TUnitSystem Unit;
    const char *Airflow, *Pressure;
  } steps[] = {
      {usImperial, "1766", "1,007"}, {uslsPA, "833,3", "250,5"}, {usMetric, "3000", "250,5"}};
  for (TSearchFormBase* form : std::initializer_list<TSearchFormBase*>{&fan, &grid, &expert}) {
    SCOPED_TRACE(form->metaObject()->className());
    ShowActive(*form);
    ASSERT_EQ(form->Engine().UnitSystem(), usMetric);
    Type(form->AirflowEdit(), "3.000");
    Type(form->PressureEdit(), "250,5");
    for (int round = 0; round < 2; ++round) {
      for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", unit system " << step.Unit);
        form->SetUnitSystem(step.Unit);
        EXPECT_EQ(form->AirflowEdit()->text().toStdString(), step.Airflow);
        EXPECT_EQ(form->PressureEdit()->text().toStdString(), step.Pressure);
      }
    }
    // a figure typed over a converted one is the figure from then on, in its units
    form->SetUnitSystem(usImperial);
    Type(form->AirflowEdit(), "2000");
    form->SetUnitSystem(usMetric);
    EXPECT_EQ(form->AirflowEdit()->text().toStdString(), "3398");
    form->SetUnitSystem(usImperial);
    EXPECT_EQ(form->AirflowEdit()->text().toStdString(), "2000");
    form->SetUnitSystem(usMetric);
    prompts.Clear();
    form->hide();
  }
}

// The tolerances and the efficiency limits take every key typed: the rule reads the whole
// text ("2.000" is two thousand with comma decimals, no 2) and a refusal quotes it as typed.
TEST_F(SearchFormsTest, WholeNumberCriteriaAreReadUncut) {
  ScopedFormatSettings german(GermanFormatSettings());
  const int effRating = Globals().EffRating;
  Globals().EffRating = 2;  // the NCC limit shows
  TFormEFFan page(prompts);
  Globals().EffRating = effRating;
  ShowActive(page);
  for (const char* name : {"Edit_minusTol", "Edit_plusTol", "Edit_EffGrade", "Edit_NCC"}) {
    for (const char* typed : {"2.000", "1E23"}) {
      SCOPED_TRACE(std::string(name) + " typed " + typed);
      QLineEdit* edit = page.findChild<QLineEdit*>(name);
      ASSERT_NE(edit, nullptr);
      prompts.Clear();
      const QString kept = edit->text();
      Type(edit, typed);
      EXPECT_EQ(edit->text(), typed);
      QTest::keyClick(edit, Qt::Key_Return);
      EXPECT_EQ(edit->text(), kept);
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_NE(prompts.Messages()[0].Text.find(typed), std::string::npos)
          << prompts.Messages()[0].Text;
    }
  }
}

// Tab runs through the criteria from the airflow on and reaches the search button after
// the page's own criteria (motor and efficiency grade), not between them.
TEST_F(SearchFormsTest, TabReachesSearchAfterTheLastCriterion) {
  TFormEFFan page(prompts);
  ShowActive(page);
  std::vector<std::string> order;
  QWidget* start = page.AirflowEdit();
  for (QWidget* w = start; order.empty() || w != start; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && !w->objectName().isEmpty())
      order.push_back(w->objectName().toStdString());
    if (order.size() > 500) break;
  }
  const auto at = [&order](const char* name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  ASSERT_LT(at("GB_Search"), static_cast<long>(order.size()));
  EXPECT_LT(at("CB_Motor"), at("GB_Search"));
  EXPECT_LT(at("Edit_EffGrade"), at("GB_Search"));
  EXPECT_LT(at("QmEditPressure"), at("CB_Motor"));
}

TEST_F(SearchFormsTest, HeaderTwiceReversesAndDeviationShows) {
  TCatalogue cat;
  TFormEFFan page(prompts);
  cat.Connect(page);
  page.show();
  page.AirflowEdit()->setText("1500");
  page.PressureEdit()->setText("120");
  page.Search();
  TResultModel& model = page.Results().Model();
  ASSERT_GE(model.Count(), 2);
  QHeaderView* header = page.Results().View()->header();
  const int eta = 5;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(eta) + 5, header->height() / 2));
  const double first = *model.Cell(0, eta).Value;
  const double last = *model.Cell(model.Count() - 1, eta).Value;
  EXPECT_LE(first, last);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(eta) + 5, header->height() / 2));
  EXPECT_DOUBLE_EQ(*model.Cell(0, eta).Value, std::max(first, last));
  EXPECT_GE(*model.Cell(0, eta).Value, *model.Cell(model.Count() - 1, eta).Value);

  // an in-tolerance row shows its operating point and the deviation
  int inTolerance = -1;
  for (int r = 0; r < model.Count() && inTolerance < 0; ++r)
    if (model.Row(r).InTolerance()) inTolerance = r;
  ASSERT_GE(inTolerance, 0);
  page.Results().View()->selectionModel()->select(
      model.index(inTolerance, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_FALSE(page.Results().OperatingPointBox()->isHidden());
  EXPECT_TRUE(page.Results().Deviation()->text().endsWith(" %"));
  EXPECT_FALSE(page.Results().SelectButton()->isHidden());
}

// Return in the pressure field starts the search; when nothing matches, the message
// comes and the focus is back in the field (the host, disabled while searching, took it
// away): a second Return searches again and never reaches the wizard's button below.
TEST_F(SearchFormsTest, NoMatchLeavesTheFocusInTheField) {
  TCatalogue cat;
  QWidget host;
  auto* page = new TFormEFFan(prompts, &host);
  page->setWindowFlags(Qt::Widget);
  auto* back = new QPushButton("Back to step 1", &host);
  int backClicks = 0;
  QObject::connect(back, &QPushButton::clicked, [&] { ++backClicks; });
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(page);
  layout->addWidget(back);
  cat.Connect(*page);
  page->SetHost(&host);
  ShowActive(host);
  Type(page->AirflowEdit(), "50000");
  Type(page->PressureEdit(), "3000");
  QTest::keyClick(page->PressureEdit(), Qt::Key_Return);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Keine passenden Produkte gefunden");
  EXPECT_EQ(QApplication::focusWidget(), page->PressureEdit());
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &host, Qt::Key_Return);
  EXPECT_EQ(prompts.Messages().size(), 2u) << "the second Return searches again";
  EXPECT_EQ(backClicks, 0);
}

TEST_F(SearchFormsTest, EscAtAStepKeepsEarlierRowsAndTheHostStaysDead) {
  TCatalogue cat;
  QWidget host;
  auto* back = new QPushButton("Back", &host);
  int backClicks = 0;
  QObject::connect(back, &QPushButton::clicked, [&] { ++backClicks; });
  auto* page = new TFormEFFan(prompts, &host);
  page->setWindowFlags(Qt::Widget);
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(back);
  layout->addWidget(page);
  cat.Connect(*page);
  page->SetHost(&host);
  host.show();
  TStepProgress progress;
  progress.StopAt = 4;
  bool hostEnabled = true;
  progress.OnStep = [&](int step) {
    if (step != 2) return;
    hostEnabled = host.isEnabled();
    QTest::mouseClick(back, Qt::LeftButton);
  };
  page->SetProgressForTests(&progress);
  page->AirflowEdit()->setText("3000");
  page->PressureEdit()->setText("600");
  page->Search();
  EXPECT_FALSE(hostEnabled);
  EXPECT_EQ(backClicks, 0);
  EXPECT_TRUE(host.isEnabled());
  EXPECT_GT(page->Results().Model().Count(), 0);
  EXPECT_TRUE(prompts.Messages().empty());  // stopped: no message
  EXPECT_FALSE(page->Results().CountLabel()->text().isEmpty());
}

TEST_F(SearchFormsTest, SelectProductHandsOverTheCheckedRows) {
  TCatalogue cat;
  TFormEFFan page(prompts);
  cat.Connect(page);
  TFanHandOver got;
  int calls = 0;
  page.SelProduct = [&](const TFanHandOver& h) {
    got = h;
    ++calls;
  };
  page.show();
  page.AirflowEdit()->setText("3000");
  page.PressureEdit()->setText("600");
  page.Search();
  TResultModel& model = page.Results().Model();
  ASSERT_GE(model.Count(), 3);
  auto* selection = page.Results().View()->selectionModel();
  selection->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  selection->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::mouseClick(page.Results().SelectButton(), Qt::LeftButton);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(got.Source, TChoiceSource::DaraVave);
  ASSERT_EQ(got.Fans.size(), 2u);
  EXPECT_EQ(got.Fans[0].ArtNo, model.Row(0).CFan.ArtNr);
  EXPECT_EQ(got.Fans[1].ArtNo, model.Row(2).CFan.ArtNr);
  EXPECT_EQ(got.Fans[0].OPVol, 3000);
}

TEST_F(SearchFormsTest, GridPageBottomLocksTopAndWidthZeroSaysSo) {
  TCatalogue cat;
  TFormEFPlenivo page(prompts);
  cat.Connect(page);
  page.show();
  auto* bottom = page.findChild<QCheckBox*>("CB_Bottom");
  auto* top = page.findChild<QCheckBox*>("CB_Top");
  ASSERT_TRUE(bottom && top);
  if (bottom->isChecked()) QTest::mouseClick(bottom, Qt::LeftButton);
  EXPECT_TRUE(top->isEnabled());
  QTest::mouseClick(bottom, Qt::LeftButton);
  EXPECT_TRUE(top->isChecked());
  EXPECT_FALSE(top->isEnabled());
  page.findChild<QLineEdit*>("Edit_Width")->setText("2500");
  page.findChild<QLineEdit*>("Edit_Height")->setText("2000");
  page.AirflowEdit()->setText("36000");
  EXPECT_EQ(page.findChild<QLabel*>("LabelVelocity")->text().toStdString(),
            "v<sub>AB</sub>=2.00 m/s");
  page.findChild<QLineEdit*>("Edit_Width")->setText("0");
  page.PressureEdit()->setText("300");
  page.Search();
  EXPECT_EQ(page.Results().Model().Count(), 0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Width: 0 muss größer als 0 sein.");
}

// The grid page searches an opening at 0 Pa (and at no airflow) as the fan page does; an
// opening without a width or a height is no search made: the message names the side
// missing (never "none found") and the focus goes to its edit.
TEST_F(SearchFormsTest, GridPageSearchesAtZeroPascalAndNamesAMissingSide) {
  THostedGridPage hosted(prompts);
  TFormEFPlenivo& page = hosted.Page;
  QWidget& host = hosted.Host;
  ShowActive(host);
  auto* width = page.findChild<QLineEdit*>("Edit_Width");
  auto* height = page.findChild<QLineEdit*>("Edit_Height");
  for (const char* pressure : {"0", "400"}) {
    SCOPED_TRACE(pressure);
    width->setText("2500");
    height->setText("2000");
    page.AirflowEdit()->setText(pressure == std::string("0") ? "9000" : "0");
    page.PressureEdit()->setText(pressure);
    page.Search();
    EXPECT_GT(page.Results().Model().Count(), 0);
    EXPECT_TRUE(prompts.Messages().empty());
  }
  const struct {
    const char *Width, *Height;
    QLineEdit* Missing;
    const char* Message;
  } cases[] = {{"", "2000", width, "Width: eine Zahl wird benötigt."},
               {"2500", "0", height, "Height: 0 muss größer als 0 sein."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    prompts.Clear();
    width->setText(c.Width);
    height->setText(c.Height);
    page.PressureEdit()->setText("0");
    page.Search();
    EXPECT_EQ(page.Results().Model().Count(), 0);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].Text, c.Message);
    EXPECT_EQ(host.focusWidget(), c.Missing);
  }
}

// The grid page of the IEC fan grids (the wizard's XRCN tile: "IEC" alone) lists the
// grids of the motor chosen in its motor list, as the single-fan page does: XRCN 400 in a
// 2500 x 2000 mm opening at 6000 to 16000 m³/h and 300 Pa with the first motor (50 Hz),
// the 60 Hz types with the 60 Hz motor.
TEST_F(SearchFormsTest, IECGridPageListsTheGridsOfTheChosenMotor) {
  THostedGridPage hosted(prompts);
  TFormEFPlenivo& page = hosted.Page;
  page.SetMultiCategories("9.2.1");
  page.SetSearchPage(false, false, true, false, false, true, true);
  ShowActive(hosted.Host);
  page.findChild<QLineEdit*>("Edit_Width")->setText("2500");
  page.findChild<QLineEdit*>("Edit_Height")->setText("2000");
  page.PressureEdit()->setText("300");
  const auto listed = [&](const char* airflow) {
    page.AirflowEdit()->setText(airflow);
    page.Search();
    std::set<std::string> types;
    for (int r = 0; r < page.Results().Model().Count(); ++r) {
      const TSearchRow& row = page.Results().Model().Row(r);
      types.insert(row.CFan.FanTitle.substr(0, 8) + " " + row.CFan.Frequency);
    }
    return types;
  };
  for (const char* airflow : {"6000", "10000", "16000"}) {
    SCOPED_TRACE(airflow);
    EXPECT_EQ(listed(airflow), std::set<std::string>{"XRCN 400 50Hz"});
  }
  auto* motors = page.findChild<QComboBox*>("CB_Motor");
  ASSERT_TRUE(motors != nullptr && motors->isVisible());
  const int sixty = motors->findData(2);
  ASSERT_GE(sixty, 0);
  motors->setCurrentIndex(sixty);
  EXPECT_EQ(listed("10000"), std::set<std::string>{"XRCN 400 60Hz"});
  EXPECT_TRUE(prompts.Messages().empty());
}

// The fan-count limits hold the largest count (two digits) with room to spare, in German
// as well, where the check box's caption beside them is longest.
TEST_F(SearchFormsTest, GridPageCountEditsHoldTheirCounts) {
  zephra::test::SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  TCatalogue cat;
  TFormEFPlenivo page(prompts);
  cat.Connect(page);
  page.resize(1280, 760);
  page.show();
  for (const char* name : {"Edit_MinFanCount", "Edit_MaxFanCount"}) {
    auto* edit = page.findChild<QLineEdit*>(name);
    ASSERT_TRUE(edit) << name;
    edit->setText("32");
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int need = edit->fontMetrics().horizontalAdvance("32") + 2 * frame + 2 * 2;
    EXPECT_GE(edit->width(), need + edit->fontMetrics().horizontalAdvance("0")) << name;
  }
}

// The expert list's CSV export writes the shaft power in kW under a header naming the
// unit, as programs reading it know it, also for the rows that show it in BHP (a motor list
// in horsepower).
TEST_F(SearchFormsTest, ExpertExportWritesTheShaftPowerInKilowatts) {
  TCatalogue cat;
  TQtPrompts chooser;
  TFormDodUrir form(chooser);
  cat.Connect(form);
  ShowActive(form);
  form.AirflowEdit()->setText("3000");
  form.PressureEdit()->setText("400");
  form.Search();
  const TResultModel& model = form.Results().Model();
  int shaft = -1, row = -1;
  for (int c = 0; c < static_cast<int>(model.Columns().size()); ++c)
    if (model.Columns()[c].Caption == TranslateText("Wellenleistung")) shaft = c;
  for (int r = 0; r < model.Count() && row < 0; ++r)
    if (model.Row(r).PowerSystem == puHP && model.Row(r).CFan.OP_ShaftPower > 0) row = r;
  ASSERT_GE(shaft, 0);
  ASSERT_GE(row, 0) << "no fan of the motor list in horsepower";
  EXPECT_NE(model.Cell(row, shaft).Text.find(" BHP"), std::string::npos);
  zephra::test::TempFolder folder;
  {
    const auto answering = test::AnswerFileChooser(QString::fromStdString(folder.Dir() + "expert"));
    QTest::mouseClick(form.Results().ExportButton(), Qt::LeftButton);
  }
  const std::string csv = DecodeText(zephra::test::ReadFileText(folder.Dir() + "expert.csv"));
  EXPECT_NE(csv.find(TranslateText("Wellenleistung") + " [kW]"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("BHP"), std::string::npos) << csv;
  EXPECT_NE(csv.find("," + model.Cell(row, shaft).ExportText() + ","), std::string::npos) << csv;
}

// Return (or Enter) in the expert search's filters searches, as in its other criteria; it
// opens no file dialog (the prompts are scripted: an unplanned save request fails the test)
// and hands nothing over.
TEST_F(SearchFormsTest, ExpertReturnInAFilterSearches) {
  TCatalogue cat;
  TFormDodUrir form(prompts);
  cat.Connect(form);
  ShowActive(form);
  form.AirflowEdit()->setText("3000");
  form.PressureEdit()->setText("600");
  for (const auto& [edit, key] : {std::pair{form.FanFilter(0), Qt::Key_Return},
                                  std::pair{form.FanFilter(1), Qt::Key_Enter}}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    form.ResetSearch();
    edit->setFocus();
    QTest::keyClicks(edit, edit == form.FanFilter(0) ? "RBN" : "");
    QTest::keyClick(edit, key);
    EXPECT_TRUE(form.ListLoaded());
    EXPECT_GT(form.Results().Model().Count(), 0);
    EXPECT_FALSE(form.m_OK());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), edit);
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(SearchFormsTest, ExpertHintsCountsAndRowsKeptOnReopen) {
  TCatalogue cat;
  TFormDodUrir form(prompts);
  cat.Connect(form);
  ShowActive(form);
  QLineEdit* design = form.FanFilter(0);
  EXPECT_TRUE(design->text().startsWith("z.B.: "));
  design->setFocus();
  EXPECT_EQ(design->text().toStdString(), "");
  QTest::keyClicks(design, "RBN");
  form.FanFilter(1)->setFocus();
  EXPECT_EQ(form.FanFilter(1)->text().toStdString(), "");
  form.AirflowEdit()->setFocus();
  EXPECT_TRUE(form.FanFilter(1)->text().startsWith("z.B.: "));
  EXPECT_EQ(design->text().toStdString(), "RBN");

  Type(form.MaxCountEdit(), "40");
  EXPECT_FALSE(form.CountWarning()->isHidden());
  form.MinCountEdit()->setFocus();  // leaving the maximum clamps it
  EXPECT_EQ(form.MaxCountEdit()->text().toStdString(), "32");
  EXPECT_TRUE(form.CountWarning()->isHidden());
  Type(form.MinCountEdit(), "0");
  form.AirflowEdit()->setFocus();
  EXPECT_EQ(form.MinCountEdit()->text().toStdString(), "1");

  form.AirflowEdit()->setText("3000");
  form.PressureEdit()->setText("600");
  form.Search();
  EXPECT_TRUE(form.ListLoaded());
  const int rows = form.Results().Model().Count();
  ASSERT_GT(rows, 0) << "the sample's RBN fans, as single fans and in groups";
  int grouped = 0;
  for (int r = 0; r < rows; ++r) grouped += form.Results().Model().Row(r).FanCount > 1;
  EXPECT_GT(grouped, 0);
  form.hide();
  form.ResetForm();  // before the next show: inputs and rows stay
  form.show();
  EXPECT_EQ(form.Results().Model().Count(), rows);
  EXPECT_EQ(form.AirflowEdit()->text().toStdString(), "3000");
  EXPECT_EQ(design->text().toStdString(), "RBN");
  form.ResetSearch();
  form.ResetForm();
  EXPECT_EQ(form.AirflowEdit()->text().toStdString(), "0");
  EXPECT_TRUE(design->text().startsWith("z.B.: "));
}

// The most fans follow the fewest typed above them only with a count the field takes: a
// refused count leaves both edits as they stood, a taken one keeps the raised maximum.
TEST_F(SearchFormsTest, ExpertRefusedFewestFansLeavesTheMostAsTheyStood) {
  const zephra::test::SampleTranslations english;
  const struct {
    const char* Typed;
    const char* Min;
    const char* Max;
    const char* Message;  // empty: taken
  } steps[] = {{"2.5", "1", "1", "Fans: 2.5 is not a whole number."},
               {"3a", "1", "1", "Fans: 3a is not a number."},
               {"4", "4", "4", ""},
               {"7.5", "4", "4", "Fans: 7.5 is not a whole number."},
               {"6", "6", "6", ""}};
  TFormDodUrir form(prompts);
  ShowActive(form);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Typed);
    prompts.Clear();
    Type(form.MinCountEdit(), s.Typed);
    QTest::keyClick(form.MinCountEdit(), Qt::Key_Tab);
    // the refusal comes once the focus has moved
    if (*s.Message == 0)
      test::SettleEvents();
    else
      test::WaitUntil([&] { return !prompts.Messages().empty(); });
    EXPECT_EQ(form.MinCountEdit()->text().toStdString(), s.Min);
    EXPECT_EQ(form.MaxCountEdit()->text().toStdString(), s.Max);
    if (*s.Message == 0) {
      EXPECT_TRUE(prompts.Messages().empty());
    } else {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0].Text, s.Message);
    }
  }
}

// The motor filter's grey example works as it reads: typed as shown, and each of its
// alternatives alone, it finds fans, each with that motor code in its type name.
TEST_F(SearchFormsTest, ExpertMotorHintFindsWhatItSuggests) {
  TCatalogue cat;
  TFormDodUrir form(prompts);
  cat.Connect(form);
  ShowActive(form);
  QLineEdit* motor = form.FanFilter(2);
  const QString hint = motor->text();
  const qsizetype colon = hint.indexOf(": ");
  ASSERT_GT(colon, 0) << hint.toStdString();
  const QString example = hint.mid(colon + 2);
  QStringList typed = example.split(';');
  ASSERT_EQ(typed.size(), 2) << hint.toStdString();
  typed.prepend(example);
  form.AirflowEdit()->setText("500");
  form.PressureEdit()->setText("50");
  for (const QString& text : typed) {
    SCOPED_TRACE(text.toStdString());
    Type(motor, text);
    form.Search();
    const int rows = form.Results().Model().Count();
    EXPECT_GT(rows, 0);
    const QStringList codes = text.split(';');
    for (int r = 0; r < rows; ++r) {
      const QString name = QString::fromStdString(form.Results().Model().Row(r).CFan.Caption);
      EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [&](const QString& code) {
        return name.contains(code);
      })) << name.toStdString();
    }
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// The expert search's list, as the wizard's: a criterion changed after the search makes
// the list out of date, and "Select Product" then leaves with nothing but says so; a
// filter entered and left empty (its hint going and coming back) changes no criterion.
TEST_F(SearchFormsTest, ExpertListMadeForOtherCriteriaIsNotHandedOver) {
  const zephra::test::SampleTranslations english;
  TCatalogue cat;
  const struct {
    const char* Name;
    std::function<void(TFormDodUrir&)> Change;
    bool Fits;
  } cases[] = {
      {"airflow typed", [](TFormDodUrir& f) { Type(f.AirflowEdit(), "3500"); }, false},
      {"design typed", [](TFormDodUrir& f) { Type(f.FanFilter(0), "RBR"); }, false},
      {"most fans typed", [](TFormDodUrir& f) { Type(f.MaxCountEdit(), "2"); }, false},
      {"60 Hz pressed",
       [](TFormDodUrir& f) { QTest::mouseClick(f.FilterButton("GB_60Hz"), Qt::LeftButton); },
       false},
      {"size filter entered and left",
       [](TFormDodUrir& f) {
         f.FanFilter(1)->setFocus();
         f.PressureEdit()->setFocus();
       },
       true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormDodUrir form(prompts);
    cat.Connect(form);
    ShowActive(form);
    Type(form.FanFilter(0), "RBN");
    form.AirflowEdit()->setText("3000");
    form.PressureEdit()->setText("600");
    QTest::mouseClick(form.findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
    ASSERT_GT(form.Results().Model().Count(), 0);
    form.Results().View()->selectionModel()->select(
        form.Results().Model().index(0, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    prompts.Clear();
    c.Change(form);
    EXPECT_EQ(form.Results().OutOfDateLabel()->isHidden(), c.Fits);
    QTest::mouseClick(form.Results().SelectButton(), Qt::LeftButton);
    EXPECT_EQ(form.m_OK(), c.Fits);
    EXPECT_EQ(form.isVisible(), !c.Fits);
    if (!c.Fits) {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0].Text,
                "The list was made for other search criteria. Please search again.");
      EXPECT_EQ(form.Results().SelectedRows(), std::vector<int>{0});
    }
  }
}

// A refused figure typed in the expert search is given up by its Close, by the window's
// close and by Escape: the window closes without a word. Opened again after the units changed
// in the settings, it shows the point taken before in the new units and searches with it (the
// field kept the refused text, which the unit change could not convert).
TEST_F(SearchFormsTest, ExpertCloseGivesUpARefusedFigure) {
  ScopedFormatSettings english(EnglishFormatSettings());
  TCatalogue cat;
  const struct {
    const char* Name;
    void (*Leave)(TFormDodUrir&);
  } ways[] = {
      {"Close",
       [](TFormDodUrir& f) {
         QTest::mouseClick(f.findChild<QPushButton*>("SB_CloseStep2"), Qt::LeftButton);
       }},
      {"the window's close", [](TFormDodUrir& f) { f.close(); }},
      {"Escape", [](TFormDodUrir& f) { QTest::keyClick(f.AirflowEdit(), Qt::Key_Escape); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    prompts.Clear();
    TFormDodUrir form(prompts);
    cat.Connect(form);
    ShowActive(form);
    Type(form.AirflowEdit(), "6000");
    Type(form.PressureEdit(), "300");
    Type(form.AirflowEdit(), "abc");
    way.Leave(form);
    // a refusal waiting for the button to be let go looks again
    test::WaitUntil([&] { return !test::RefusalPending(form) && !form.isVisible(); });
    ASSERT_FALSE(form.isVisible());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_FALSE(form.m_OK());
    EXPECT_EQ(form.AirflowEdit()->text(), "6000") << "the refused text given up";
    form.SetUnitSystem(usImperial);
    ShowActive(form);
    EXPECT_EQ(form.AirflowEdit()->text(), "3531");
    EXPECT_EQ(form.PressureEdit()->text(), "1.206");
    QTest::mouseClick(form.findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
    for (const auto& r : prompts.Records())
      EXPECT_NE(r.MessageKind, TMessageKind::mkWarning) << r.Text;
    EXPECT_EQ(form.AirflowEdit()->text(), "3531");
  }
}

// Escape leaves the expert search as its Close does, wherever the focus is: in a field, a
// filter or the list of a search; nothing is handed over, and opened again the form shows
// the rows and inputs of its search.
TEST_F(SearchFormsTest, ExpertEscapeLeavesAsCloseDoesFromAFieldAFilterOrTheList) {
  TCatalogue cat;
  TFormDodUrir form(prompts);
  cat.Connect(form);
  const struct {
    const char* Name;
    QWidget* (*Focus)(TFormDodUrir&);
  } places[] = {{"the airflow", [](TFormDodUrir& f) -> QWidget* { return f.AirflowEdit(); }},
                {"the motor filter", [](TFormDodUrir& f) -> QWidget* { return f.FanFilter(2); }},
                {"the list", [](TFormDodUrir& f) -> QWidget* { return f.Results().View(); }}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.Name);
    ShowActive(form);
    Type(form.AirflowEdit(), "3000");
    Type(form.PressureEdit(), "600");
    QTest::mouseClick(form.findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
    const int rows = form.Results().Model().Count();
    ASSERT_GT(rows, 0);
    ShowActive(form);  // the progress window has gone
    MarkRow(*form.Results().View(), 0);
    QWidget* focus = place.Focus(form);
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.m_OK());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.ResetForm();
    ShowActive(form);
    EXPECT_EQ(form.Results().Model().Count(), rows);
    EXPECT_EQ(form.AirflowEdit()->text().toStdString(), "3000");
    form.hide();
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// The opening typed in mm keeps its size when the unit becomes inch, as a typed operating
// point does through the unit systems: its figures are converted (four significant digits),
// and back in mm they read as typed; an opening not typed stays empty.
TEST_F(SearchFormsTest, TypedOpeningKeepsItsSizeThroughTheUnitSwitch) {
  ScopedFormatSettings english(EnglishFormatSettings());
  TShownGridPage grid(prompts);
  ASSERT_TRUE(grid.Found());
  QLineEdit* width = grid.Width;
  QLineEdit* height = grid.Height;
  QComboBox* unit = grid.Unit;
  const auto choose = [unit](int index) {
    unit->setFocus();
    QTest::keyClick(unit, index == 1 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(unit->currentIndex(), index);
  };
  Type(width, "2500");
  height->setFocus();
  height->clear();
  choose(1);
  EXPECT_EQ(width->text(), "98.43");
  EXPECT_EQ(height->text(), "");
  Type(height, "78.74");
  choose(0);
  EXPECT_EQ(width->text(), "2500");
  EXPECT_EQ(height->text(), "2000");
  EXPECT_TRUE(prompts.Messages().empty());
}

// The wizard's page takes the unit of the opening from the catalogue browser when it
// opens again: the opening it shows (as given or searched, or typed since) keeps its size
// in the new unit, as through its own unit box.
TEST_F(SearchFormsTest, OpeningKeepsItsSizeWhenTheBrowserGivesAnotherUnit) {
  ScopedFormatSettings english(EnglishFormatSettings());
  const struct {
    const char* Name;
    void (*Open)(TFormEFPlenivo&, QLineEdit& width, QLineEdit& height);
  } openings[] = {{"given",
                   [](TFormEFPlenivo& grid, QLineEdit&, QLineEdit&) {
                     grid.SetFreeWidth(2500);
                     grid.SetFreeHeight(2000);
                     grid.SetForm();
                   }},
                  {"typed", [](TFormEFPlenivo&, QLineEdit& width, QLineEdit& height) {
                     Type(&width, "2500");
                     Type(&height, "2000");
                   }}};
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.Name);
    TShownGridPage grid(prompts);
    ASSERT_TRUE(grid.Found());
    opening.Open(grid.Page, *grid.Width, *grid.Height);
    for (const auto& [geo, w, h] :
         {std::tuple{gsinch, "98.43", "78.74"}, std::tuple{gsmm, "2500", "2000"}}) {
      SCOPED_TRACE(geo == gsinch ? "inch" : "mm");
      grid.Page.SetGeoSystem(geo);
      grid.Page.SetForm();
      EXPECT_EQ(grid.Unit->currentIndex(), geo == gsinch ? 1 : 0);
      EXPECT_EQ(grid.Width->text(), w);
      EXPECT_EQ(grid.Height->text(), h);
      EXPECT_DOUBLE_EQ(grid.Page.GeoDaten().FreeWidth, std::stod(w));
    }
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// A list searched and its first row marked, as a user leaves it before changing a
// criterion; the form shown at a window's size.
struct TSearchedForm {
  const char* Name;
  std::function<std::unique_ptr<TSearchFormBase>(IPrompts&)> Make;
  const char *Airflow, *Pressure;
};

void PrintTo(const TSearchedForm& f, std::ostream* os) { *os << f.Name; }

class SearchedListTest : public SearchFormsTest,
                         public ::testing::WithParamInterface<TSearchedForm> {
 protected:
  std::unique_ptr<TSearchFormBase> Searched() {
    std::unique_ptr<TSearchFormBase> form = GetParam().Make(prompts);
    cat.Connect(*form);
    form->resize(1200, 640);
    ShowActive(*form);
    form->AirflowEdit()->setText(GetParam().Airflow);
    form->PressureEdit()->setText(GetParam().Pressure);
    QTest::mouseClick(form->findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
    EXPECT_GT(form->Results().Model().Count(), 1);
    QObject::connect(&form->Results(), &TSearchResults::SelectProduct, [this] { ++handedOver; });
    // the list laid out (as its rows are placed) with the scroll bars it needs shown
    QTreeView* view = form->Results().View();
    view->visualRect(view->model()->index(0, 0));
    EXPECT_TRUE(test::WaitUntil([&] { return test::ScrollBarsSettled(*view); }));
    return form;
  }
  TCatalogue cat;
  int handedOver = 0;
};

// The notice of a list made for other criteria takes no room from the list: typing a
// criterion moves no row, so a double click aimed at a row at once hits that row (which is
// then refused, the list being out of date) and never the row below or the header.
TEST_P(SearchedListTest, TheNoticeMovesNoRow) {
  const zephra::test::SampleTranslations english;
  std::unique_ptr<TSearchFormBase> form = Searched();
  if (form->Results().Model().Count() < 2) return;
  QTreeView* view = form->Results().View();
  const auto rowAt = [&](int row) {
    const QRect rect = view->visualRect(form->Results().Model().index(row, 0));
    return QRect(view->viewport()->mapTo(form.get(), rect.topLeft()), rect.size());
  };
  const QRect before = rowAt(1);
  QLabel* notice = form->Results().OutOfDateLabel();
  for (const char* typed : {"4", "40", "400"}) {
    SCOPED_TRACE(typed);
    Type(form->AirflowEdit(), typed);
    test::WaitUntil([&] { return !notice->isHidden(); });
    test::SettleEvents();
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(rowAt(1), before) << "the rows moved";
  }
  Type(form->AirflowEdit(), GetParam().Airflow);
  test::WaitUntil([&] { return notice->isHidden(); });
  test::SettleEvents();
  EXPECT_TRUE(notice->isHidden());
  EXPECT_EQ(rowAt(1), before) << "the rows moved";
  Type(form->AirflowEdit(), "4000");
  test::DoubleClick(*view->viewport(), view->viewport()->mapFrom(form.get(), before.center()));
  EXPECT_EQ(form->Results().SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(handedOver, 0);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text,
            "The list was made for other search criteria. Please search again.");
}

// Scrolled to its right end, the list shows the right edge of its last column at the right
// of its window, and its scroll bar shows the handle at the right end of the track: the
// track's right end drawn as the handle, darker than its left end, so that the user sees
// the list at its end and does not take the track left of the handle for the handle.
TEST_P(SearchedListTest, ScrolledRightTheHandleShowsAtTheRightEnd) {
  std::unique_ptr<TSearchFormBase> form = Searched();
  QTreeView* view = form->Results().View();
  QScrollBar* bar = view->horizontalScrollBar();
  // the columns and rows laid out, and the scroll bars shown that they need
  ASSERT_TRUE(test::WaitUntil([&] { return bar->maximum() > 0 && test::ScrollBarsSettled(*view); }))
      << "the columns fit: nothing to scroll";
  const int range = bar->maximum();
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  const QHeaderView* header = view->header();
  const int last = header->logicalIndex(header->count() - 1);
  const auto rightEdge = [&] {
    return header->sectionViewportPosition(last) + header->sectionSize(last);
  };
  EXPECT_TRUE(test::WaitUntil([&] { return rightEdge() == view->viewport()->width(); }))
      << "the last column ends at " << rightEdge() << " in a viewport " << view->viewport()->width()
      << " wide";
  EXPECT_EQ(bar->value(), range);
  EXPECT_EQ(bar->maximum(), range);
  const test::TScrollBarShot shot = test::ShotOfScrollBar(*bar);
  const int middle = shot.Track.center().y();
  const int leftEnd = shot.LightnessAt({shot.Track.left() + 4, middle});
  const int rightEnd = shot.LightnessAt({shot.Track.right() - 4, middle});
  EXPECT_LE(rightEnd + 40, leftEnd) << "right end " << rightEnd << ", left end " << leftEnd;
}

// Typing moves no control of the criteria: a note that comes while a figure is typed (the
// minus tolerance's "max. 100 %", the expert search's "max. 32 Fans") takes no room from
// the controls below it, the fan-grid page's face velocity, written anew with every key in
// the airflow, none from the edits beside it. A click aimed at "Search" just after typing
// hits "Search", never the field that moved under it.
TEST_P(SearchedListTest, TypingMovesNoControl) {
  const zephra::test::SampleTranslations english;
  std::unique_ptr<TSearchFormBase> form = Searched();
  auto* search = form->findChild<QPushButton*>("GB_Search");
  const auto places = [&] {
    std::map<std::string, QRect> placed;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QComboBox*>(w);
      if (control && w->isVisibleTo(form.get()) && !w->objectName().isEmpty())
        placed[w->objectName().toStdString()] = QRect(w->mapTo(form.get(), QPoint()), w->size());
    }
    return placed;
  };
  const struct {
    const char *Edit, *Typed, *Note;
  } typings[] = {{"Edit_minusTol", "150", "LabelmaxMinusTol"},
                 {"Edit_maxFancount", "40", "LabelInfo1"},
                 {"QmEditAirflow", "1", nullptr},
                 {"QmEditAirflow", "9999999", nullptr}};
  for (const auto& t : typings) {
    QLineEdit* edit = EditNamed(*form, t.Edit);
    if (edit == nullptr) continue;  // the fan counts: the expert search's alone
    SCOPED_TRACE(std::string(t.Edit) + " " + t.Typed);
    test::SettleEvents();
    const std::map<std::string, QRect> before = places();
    const QString kept = edit->text();
    Type(edit, t.Typed);
    if (t.Note) test::WaitUntil([&] { return !form->findChild<QLabel*>(t.Note)->isHidden(); });
    test::SettleEvents();
    if (t.Note) {
      EXPECT_FALSE(form->findChild<QLabel*>(t.Note)->isHidden());
    }
    const std::map<std::string, QRect> after = places();
    for (const auto& [name, place] : before) {
      const QRect now = after.count(name) ? after.at(name) : QRect();
      EXPECT_TRUE(now == place) << name << " moved from " << place.x() << "," << place.y() << " "
                                << place.width() << "x" << place.height() << " to " << now.x()
                                << "," << now.y() << " " << now.width() << "x" << now.height();
    }
    const QWidget* hit = form->childAt(before.at("GB_Search").center());
    EXPECT_EQ(hit ? hit->objectName().toStdString() : "", search->objectName().toStdString());
    edit->setText(kept);
  }
}

// A minus tolerance above 100 is refused at the search, as the settings refuse it, naming
// the tolerance and its range: no search runs with another figure than the one shown.
// The figure given back takes the note away and counts again.
TEST_P(SearchedListTest, AMinusToleranceAbove100IsRefused) {
  const zephra::test::SampleTranslations english;
  std::unique_ptr<TSearchFormBase> form = Searched();
  auto* search = form->findChild<QPushButton*>("GB_Search");
  QLineEdit* minus = EditNamed(*form, "Edit_minusTol");
  auto* note = form->findChild<QLabel*>("LabelmaxMinusTol");
  const QString kept = minus->text();
  EXPECT_EQ(form->Engine().Tolerances().minus, kept.toDouble());
  prompts.Clear();
  Type(minus, "150");
  QTest::mouseClick(search, Qt::LeftButton);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text,
            "Tolerance minus: 150 is outside the allowed range (0 to 100).");
  EXPECT_EQ(form->Engine().Tolerances().minus, kept.toDouble()) << "a search ran";
  EXPECT_EQ(minus->text(), kept);
  EXPECT_TRUE(note->isHidden());
  prompts.Clear();
  QTest::mouseClick(search, Qt::LeftButton);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(form->Engine().Tolerances().minus, kept.toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SearchedListTest,
    ::testing::Values(TSearchedForm{"SingleFan",
                                    [](IPrompts& p) -> std::unique_ptr<TSearchFormBase> {
                                      return std::make_unique<TFormEFFan>(p);
                                    },
                                    "3000", "600"},
                      TSearchedForm{"FanGrid",
                                    [](IPrompts& p) -> std::unique_ptr<TSearchFormBase> {
                                      auto grid = std::make_unique<TFormEFPlenivo>(p);
                                      grid->findChild<QLineEdit*>("Edit_Width")->setText("2500");
                                      grid->findChild<QLineEdit*>("Edit_Height")->setText("2000");
                                      return grid;
                                    },
                                    "20000", "400"},
                      TSearchedForm{"Expert",
                                    [](IPrompts& p) -> std::unique_ptr<TSearchFormBase> {
                                      return std::make_unique<TFormDodUrir>(p);
                                    },
                                    "3000", "600"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fan-grid list searched for an opening in mm fits it in inch: the unit switched by the
// user (the figures converted), switched back, a figure typed again as it reads, hands over
// the opening searched without a word; another opening typed in either unit makes the list
// out of date.
TEST_F(SearchFormsTest, GridListFitsItsOpeningInEitherUnit) {
  const zephra::test::SampleTranslations english;
  const ScopedFormatSettings format(EnglishFormatSettings());
  const struct {
    const char* Name;
    std::function<void(TShownGridPage&)> Change;
    bool Fits;
  } cases[] = {
      {"inch chosen", [](TShownGridPage& g) { QTest::keyClick(g.Unit, Qt::Key_Down); }, true},
      {"inch chosen and mm again",
       [](TShownGridPage& g) {
         QTest::keyClick(g.Unit, Qt::Key_Down);
         QTest::keyClick(g.Unit, Qt::Key_Up);
       },
       true},
      {"inch figure typed as shown",
       [](TShownGridPage& g) {
         QTest::keyClick(g.Unit, Qt::Key_Down);
         Type(g.Width, g.Width->text());
       },
       true},
      {"mm figure grouped", [](TShownGridPage& g) { Type(g.Width, "2,500.0"); }, true},
      {"other width in inch",
       [](TShownGridPage& g) {
         QTest::keyClick(g.Unit, Qt::Key_Down);
         Type(g.Width, "99");
       },
       false},
      {"other height", [](TShownGridPage& g) { Type(g.Height, "2100"); }, false}};
  TCatalogue cat;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    prompts.Clear();
    TShownGridPage grid(prompts);
    ASSERT_TRUE(grid.Found());
    cat.Connect(grid.Page);
    std::vector<TFanHandOver> chosen;
    grid.Page.SelProduct = [&](const TFanHandOver& h) { chosen.push_back(h); };
    grid.Width->setText("2500");
    grid.Height->setText("2000");
    grid.Page.AirflowEdit()->setText("20000");
    grid.Page.PressureEdit()->setText("400");
    QTest::mouseClick(grid.Page.findChild<QPushButton*>("GB_Search"), Qt::LeftButton);
    ASSERT_GT(grid.Page.Results().Model().Count(), 0);
    MarkRow(*grid.Page.Results().View(), 0);
    grid.Unit->setFocus();
    c.Change(grid);
    EXPECT_EQ(grid.Page.Results().OutOfDateLabel()->isHidden(), c.Fits);
    QTest::mouseClick(grid.Page.Results().SelectButton(), Qt::LeftButton);
    if (c.Fits) {
      EXPECT_TRUE(prompts.Messages().empty());
      ASSERT_EQ(chosen.size(), 1u);
      ASSERT_EQ(chosen[0].Fans.size(), 1u);
      EXPECT_EQ(chosen[0].Fans[0].FGData.GeoSystem, gsmm);
      EXPECT_DOUBLE_EQ(chosen[0].Fans[0].FGData.FreeWidth, 2500);
      EXPECT_DOUBLE_EQ(chosen[0].Fans[0].FGData.FreeHeight, 2000);
    } else {
      EXPECT_TRUE(chosen.empty());
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0].Text,
                "The list was made for other search criteria. Please search again.");
    }
  }
}

// The selection step's heading reads "2. Schritt: Auswahl" on one line, as the results'
// heading beside it (the number stood above its name).
TEST_F(SearchFormsTest, StepHeadingsOnOneLine) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().AppLanguage->SetLangID(1031);
  TFormEFFan page(prompts);
  page.LabSearchPage(2);
  ShowActive(page);
  const auto heading = [&page](const char* number, const char* key) {
    auto* label = page.findChild<QLabel*>(number);
    QLabel* name = nullptr;
    for (QLabel* l : page.findChildren<QLabel*>())
      if (l->property("caption").toString() == key) name = l;
    EXPECT_TRUE(label && name) << key;
    return std::pair{label, name};
  };
  for (const auto& [number, key, text] :
       {std::tuple{"LabelStep", "Step: Selection", "Schritt: Auswahl"},
        std::tuple{"LabelResultStep", "Step: Results", "Schritt: Ergebnisse"}}) {
    SCOPED_TRACE(key);
    const auto [label, name] = heading(number, key);
    ASSERT_TRUE(label && name);
    EXPECT_EQ(name->text().toStdString(), text);
    const QRect a(label->mapTo(&page, QPoint()), label->size());
    const QRect b(name->mapTo(&page, QPoint()), name->size());
    EXPECT_LT(a.right(), b.left()) << "the number stands left of its name";
    EXPECT_LT(std::abs(a.center().y() - b.center().y()), a.height() / 2) << "on one line";
  }
  ResetGlobals();
}

// A refused efficiency grade is named as the box beside it names it (its comparison
// aside), in either language, not as the "Efficiency grade N" shown nowhere on the page.
TEST_F(SearchFormsTest, RefusedEfficiencyGradeNamedAsItsBox) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  const struct {
    int LangID;
    const char *Box, *Message;
  } cases[] = {{1033, "Eff. grade (N) >=", "Eff. grade (N): abc is not a number."},
               {1031, "Effizienzgrad (N) >=", "Effizienzgrad (N): abc ist keine Zahl."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.LangID);
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    prompts.Clear();
    TFormEFFan page(prompts);
    ShowActive(page);
    EXPECT_EQ(page.findChild<QCheckBox*>("CB_EffGrade")->text().toStdString(), c.Box);
    Type(EditNamed(page, "Edit_EffGrade"), "abc");
    EXPECT_FALSE(CheckFigures(page));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].Text, c.Message);
  }
  ResetGlobals();
}

// A number field emptied is refused as naming no figure, not as outside a range it never
// left; fields that take an empty text (as no figure) take it without a word.
TEST_F(SearchFormsTest, AnEmptiedNumberFieldAsksForAFigure) {
  const zephra::test::SampleTranslations english;
  TFormEFFan page(prompts);
  TFormEFPlenivo grid(prompts);
  TFormEFAirCurtain curtain(prompts);
  TFormDodUrir expert(prompts);
  const struct {
    QWidget& Form;
    QLineEdit* Edit;
    const char* Message;  // empty: taken
  } cases[] = {{page, page.AirflowEdit(), "Airflow: a figure is needed."},
               {page, page.PressureEdit(), "Pressure: a figure is needed."},
               {page, EditNamed(page, "Edit_EffGrade"), ""},
               {page, EditNamed(page, "Edit_minusTol"), ""},
               {grid, grid.AirflowEdit(), "Airflow: a figure is needed."},
               {grid, EditNamed(grid, "Edit_Width"), ""},
               {curtain, curtain.WidthEdit(), "Door width: a figure is needed."},
               {curtain, curtain.HeightEdit(), "Outlet height: a figure is needed."},
               {expert, expert.PressureEdit(), "Pressure: a figure is needed."},
               {expert, expert.MinCountEdit(), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form.objectName().toStdString() + " " + c.Edit->objectName().toStdString());
    ShowActive(c.Form);
    prompts.Clear();
    c.Edit->setText("12");
    Type(c.Edit, "");
    QTest::keyClick(c.Edit, Qt::Key_Delete);
    EXPECT_EQ(CheckFigures(c.Form), *c.Message == 0);  // as the search button reads them
    if (*c.Message == 0) {
      EXPECT_TRUE(prompts.Messages().empty());
      EXPECT_EQ(c.Edit->text(), "");
    } else {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0].Text, c.Message);
      EXPECT_EQ(c.Edit->text(), "12");
    }
    c.Form.hide();
  }
}

}  // namespace
}  // namespace zephra::ui

namespace zephra::ui {
namespace {

std::vector<std::string> Titles(const TResultModel& model) {
  std::vector<std::string> titles;
  for (int r = 0; r < model.Count(); ++r) titles.push_back(model.Row(r).CFan.FanTitle);
  return titles;
}

// The list's own sort: prices on request by each list's rule, equal values in order.
TEST(ResultModelSort, OnRequestPricesAndEqualValues) {
  for (TResultList list : {TResultList::SingleFan, TResultList::Expert}) {
    TResultModel model(list);
    std::vector<TSearchRow> rows(4);
    const char* titles[] = {"req", "a100", "b100", "dear"};
    const double prices[] = {0, 100, 100, 900};
    for (int i = 0; i < 4; ++i)
      rows[i].CFan.FanTitle = titles[i], rows[i].CFan.FanPrice = prices[i];
    model.Append(std::move(rows));
    const int price = model.columnCount() - 1;
    model.Sort(price, false);
    EXPECT_EQ(Titles(model), (std::vector<std::string>{"a100", "b100", "dear", "req"}));
    model.Sort(price, true);
    if (list == TResultList::Expert)
      EXPECT_EQ(Titles(model), (std::vector<std::string>{"dear", "a100", "b100", "req"}));
    else
      EXPECT_EQ(Titles(model), (std::vector<std::string>{"req", "dear", "a100", "b100"}));
  }
}

// Rows that come after a sort take their place in the next sort of the same column.
TEST(ResultModelSort, RowsAppendedAfterASortSortWithTheOthers) {
  TResultModel model(TResultList::SingleFan);
  const auto rows = [](std::vector<std::pair<const char*, double>> list) {
    std::vector<TSearchRow> made(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      made[i].CFan.FanTitle = list[i].first, made[i].CFan.FanPrice = list[i].second;
    return made;
  };
  model.Append(rows({{"b", 200}, {"c", 300}}));
  const int price = model.columnCount() - 1;
  model.Sort(price, true);
  model.Append(rows({{"a", 100}, {"d", 400}}));
  model.Sort(price, false);
  EXPECT_EQ(Titles(model), (std::vector<std::string>{"a", "b", "c", "d"}));
  model.Sort(price, true);
  EXPECT_EQ(Titles(model), (std::vector<std::string>{"d", "c", "b", "a"}));
}

}  // namespace
}  // namespace zephra::ui
