// The DaraVave wizard offscreen on the sample catalogue: start, applications and the
// product tiles with their marks, the "Combination not possible" pop-up, forward and
// back; the air-curtain page with one option through the real picker, its search and
// the hand-over; the picker's accept rules; the step captions in English.

#include "search/ui/daravave_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/ui/figure_edit.h"
#include "base/ui/list_keys.h"
#include "base/ui/tile.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"
#include "search/core/air_curtain.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "search/ui/search_results.h"
#include "search/ui/tls_option_form.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/search_setup.h"

namespace zephra::ui {
namespace {

// The sample catalogue as the program's catalogue and euro as its currency while the
// test runs; a connection for the curtain page's queries.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fans = std::make_unique<TListOfFans>();
    zephra::test::ConnectCatalogue(*fans, test::SampleCatalogueFolder());
    ASSERT_TRUE(fans->LoadFanList());
    previousFans_ = std::move(EngineGlobals().ListOfFans);
    EngineGlobals().ListOfFans = std::move(fans);
    swapped_ = true;
    zephra::test::ConnectCatalogue(currencies_, test::SampleCatalogueFolder(), "Currency_Data");
    currencies_.LoadFromDB();
    previousCurrency_ = EngineGlobals().CurrentCurrency;
    EngineGlobals().CurrentCurrency = currencies_.GetEUR();
    com_.SetProvider(kProviderJet);
    com_.SetSource(test::SampleCatalogueFolder());
    com_.SetCatalog("ZephraDB.mdb");
    com_.SetMode(TDBmode::dbmRead);
    ASSERT_TRUE(com_.StartConn());
    previousType_ = Globals().DaraVaveType;
  }
  void TearDown() override {
    if (!swapped_) return;
    EngineGlobals().ListOfFans = std::move(previousFans_);
    EngineGlobals().CurrentCurrency = previousCurrency_;
    Globals().DaraVaveType = previousType_;
  }

  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  static void DoubleClick(QWidget* widget) { test::DoubleClick(*widget); }

  // The single-fan and fan-grid pages on the sample catalogue, with an opening of
  // 3000 x 3000 mm; the wizard started straight at its products.
  void ConnectPages(TFormDaraVave& wizard) {
    Globals().DaraVaveType = 1;
    zephra::test::ConnectCatalogue(pageCurrencies_, test::SampleCatalogueFolder(), "Currency_Data");
    pageCurrencies_.LoadFromDB();
    zephra::test::ConnectCatalogue(motors_, test::SampleCatalogueFolder(), "Motor_Kennungen");
    motors_.LoadFromDB();
    for (TSearchFormBase* page : {static_cast<TSearchFormBase*>(&wizard.FanPage()),
                                  static_cast<TSearchFormBase*>(&wizard.GridPage())}) {
      zephra::test::ConnectCatalogue(page->Engine(), test::SampleCatalogueFolder());
      page->Engine().Currencies = &pageCurrencies_;
      page->Engine().ListOfMotors = &motors_;
      page->Engine().SetCurrencyID(pageCurrencies_.GetEURID());
    }
    TDaraVaveSettings settings = wizard.Core().Settings();
    settings.FreeWidth = 3000;
    settings.FreeHeight = 3000;
    wizard.SetSettings(settings);
    wizard.Core().FormType = toEFAll;
    wizard.SetForm();
  }

  // On the products page: marks the tile of the category code (unless marked) and goes
  // on to its search page.
  static void SearchFor(TFormDaraVave& wizard, int group, const std::string& code) {
    ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
    int tile = 0;
    while (tile < TDaraVaveCore::GroupTiles(group) && wizard.Core().Tile(group, tile).Code != code)
      ++tile;
    ASSERT_LT(tile, TDaraVaveCore::GroupTiles(group));
    if (!wizard.Core().Tile(group, tile).Marked) Click(wizard.ProductTile(group, tile));
    Click(wizard.ForwardButton(dpProducts));
    ASSERT_EQ(wizard.Pages()->currentIndex(), dpSearch);
  }

  ScriptedPrompts prompts;
  TQmADOCom com_;

 private:
  std::unique_ptr<TListOfFans> previousFans_;
  bool swapped_ = false;  // the globals are the sample catalogue's: put them back
  TCurrencies currencies_;
  TCurrencies pageCurrencies_;
  TMotorList motors_;
  TCurrency* previousCurrency_ = nullptr;
  int previousType_ = 1;
};

TEST_F(WizardTest, ApplicationsProductsPopupAndBack) {
  Globals().DaraVaveType = 0;
  TFormDaraVave wizard(prompts);
  wizard.Core().FormType = toEFAll;
  wizard.SetForm();
  wizard.show();
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpStart);
  EXPECT_TRUE(wizard.StartTile(1)->Marked());
  Click(wizard.StartTile(0));
  EXPECT_TRUE(wizard.StartTile(0)->Marked());
  EXPECT_FALSE(wizard.StartTile(1)->Marked());
  Click(wizard.ForwardButton(dpStart));
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpApplications);
  EXPECT_TRUE(wizard.ForwardButton(dpApplications)->isHidden());
  // Skyscrapers: the roof fans list it on their main category.
  DoubleClick(wizard.ApplicationTile(7));
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
  int marked = 0;
  for (int i = 0; i < TDaraVaveCore::GroupTiles(pgFans); ++i) {
    const Tile* tile = wizard.ProductTile(pgFans, i);
    if (tile->isHidden() || !tile->Marked()) continue;
    ++marked;
    EXPECT_EQ(wizard.Core().Tile(pgFans, i).Code.substr(0, 2), "4.");
  }
  EXPECT_GT(marked, 0);
  EXPECT_FALSE(wizard.DeleteLink(pgFans)->isHidden());
  // Forward searches the marked roof fans; back returns.
  Click(wizard.ForwardButton(dpProducts));
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpSearch);
  EXPECT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(TSearchPageKind::Fan));
  Click(wizard.BackButton(dpSearch));
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpProducts);
  Click(wizard.BackButton(dpProducts));
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpApplications);
  Click(wizard.BackButton(dpApplications));
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpStart);

  // Over "Products": a fan marked, then a fan grid opens the pop-up, whose button
  // deletes the fans' marks.
  Click(wizard.StartTile(1));
  Click(wizard.ForwardButton(dpStart));
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
  Click(wizard.ProductTile(pgFans, 0));
  EXPECT_TRUE(wizard.ProductTile(pgFans, 0)->Marked());
  Click(wizard.ProductTile(pgFG, 0));
  ASSERT_TRUE(wizard.Popup()->isVisible());
  EXPECT_FALSE(wizard.ProductTile(pgFG, 0)->Marked());
  EXPECT_FALSE(wizard.PopupButton(0)->isHidden());
  EXPECT_TRUE(wizard.PopupButton(1)->isHidden());
  Click(wizard.PopupButton(0));
  EXPECT_FALSE(wizard.Popup()->isVisible());
  EXPECT_FALSE(wizard.ProductTile(pgFans, 0)->Marked());
  Click(wizard.ProductTile(pgFG, 0));
  EXPECT_TRUE(wizard.ProductTile(pgFG, 0)->Marked());
  Click(wizard.ForwardButton(dpProducts));
  EXPECT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(TSearchPageKind::Grid));
}

// Escape in the search step's airflow field (where the step puts the focus) closes the
// wizard, as Escape anywhere else in it does; opened again, the step shows its page
// whole, not an empty page that hid itself.
TEST_F(WizardTest, EscapeInTheSearchStepClosesTheWizardAndLeavesItsPageWhole) {
  Globals().DaraVaveType = 0;
  TFormDaraVave wizard(prompts);
  wizard.Core().FormType = toEFAll;
  wizard.SetForm();
  for (int round = 0; round < 2; ++round) {
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    if (wizard.Pages()->currentIndex() != dpSearch) {
      Click(wizard.StartTile(1));
      Click(wizard.ForwardButton(dpStart));
      ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
      Click(wizard.ProductTile(pgFans, 0));
      Click(wizard.ForwardButton(dpProducts));
    }
    ASSERT_EQ(wizard.Pages()->currentIndex(), dpSearch);
    TFormEFFan& page = wizard.FanPage();
    EXPECT_TRUE(page.isVisible()) << "round " << round;
    page.AirflowEdit()->setFocus();
    QTest::keyClick(page.AirflowEdit(), Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible()) << "round " << round;
    EXPECT_FALSE(page.isHidden()) << "round " << round << ": the page hid itself";
  }
}

// A refused figure typed in the search step is given up by the wizard's Close and by the
// window's close as by Escape: the wizard closes without a word (they refused it and the
// wizard stayed, only Escape left).
TEST_F(WizardTest, CloseGivesUpARefusedFigureAsEscapeDoes) {
  Globals().DaraVaveType = 0;
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "Close" : "the window's close");
    prompts.Clear();
    TFormDaraVave wizard(prompts);
    wizard.Core().FormType = toEFAll;
    wizard.SetForm();
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    Click(wizard.StartTile(1));
    Click(wizard.ForwardButton(dpStart));
    Click(wizard.ProductTile(pgFans, 0));
    Click(wizard.ForwardButton(dpProducts));
    ASSERT_EQ(wizard.Pages()->currentIndex(), dpSearch);
    QLineEdit* airflow = wizard.FanPage().AirflowEdit();
    airflow->setFocus();
    airflow->selectAll();
    QTest::keyClicks(airflow, "abc");
    if (byButton)
      Click(wizard.CloseButton(dpSearch));
    else
      wizard.close();
    // a refusal waiting for the button to be let go looks again
    test::WaitUntil([&] { return !test::RefusalPending(wizard) && !wizard.isVisible(); });
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(prompts.Records().empty());
  }
}

// Chooses the values of the options without a window: hot water, the motor kind given.
class FixedPicker : public ITLSOptionPicker {
 public:
  explicit FixedPicker(std::string Motor = "EC") : motor_(std::move(Motor)) {}
  bool Pick(QWidget*, TTLSOptType Kind, TTLSOption& Options) override {
    if (Kind == TTLSOptType::totHeater) Options.DataType = TTLSDataType::tdtPWW;
    if (Kind == TTLSOptType::totMotor) Options.MotorType = motor_;
    if (Kind == TTLSOptType::totLocation) Options.Location = "STD";
    if (Kind == TTLSOptType::totApplication) Options.Application = "STD";
    return true;
  }

 private:
  std::string motor_;
};

TEST_F(WizardTest, CurtainSearchAndHandOver) {
  TFormDaraVave wizard(prompts);
  TFormEFAirCurtain& page = wizard.CurtainPage();
  page.SetQueries(com_.NewQuery(), com_.NewQuery());
  wizard.Core().FormType = toEFTLS;
  wizard.SetForm();
  wizard.show();
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpSearch);
  EXPECT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(TSearchPageKind::Curtain));
  EXPECT_TRUE(wizard.BackButton(dpSearch)->isHidden());
  EXPECT_EQ(page.findChild<QLabel*>("LabelStep")->text(), "1.");

  // Missing options: the message lists them, nothing is searched.
  Click(page.SearchButton());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find(
                " - " + TranslateText(OptionCaption(TTLSOptType::totApplication))),
            std::string::npos);

  // The type through the real picker: hot water, accepted.
  bool picked = false;
  const auto answering = test::WhenEventsRun([&] {
    auto* picker = qobject_cast<TFormTLSOption*>(QApplication::activeModalWidget());
    if (picker == nullptr) return;
    QTest::mouseClick(picker->TileAt(2), Qt::LeftButton);
    QTest::mouseClick(picker->AcceptButton(), Qt::LeftButton);
    picked = true;
  });
  Click(page.OptionTile(TTLSOptType::totHeater));
  ASSERT_TRUE(picked);
  EXPECT_EQ(page.Options().DataType, TTLSDataType::tdtPWW);
  EXPECT_TRUE(page.OptionTile(TTLSOptType::totHeater)->Marked());
  page.SetPicker(std::make_unique<FixedPicker>());
  for (TTLSOptType kind :
       {TTLSOptType::totMotor, TTLSOptType::totLocation, TTLSOptType::totApplication})
    Click(page.OptionTile(kind));
  page.WidthEdit()->setText("900");
  page.HeightEdit()->setText("2500");
  Click(page.SearchButton());
  TResultModel& model = page.Results().Model();
  ASSERT_GE(model.Count(), 1);
  EXPECT_EQ(model.Columns().size(), 7u) << "hot water: connection and both temperatures";
  // Priced from the article, sorted by its number.
  EXPECT_TRUE(model.Cell(0, 6).Value.has_value()) << model.Cell(0, 6).Text;
  EXPECT_TRUE(page.Results().SelectButton()->isHidden());

  std::vector<TFanHandOver> chosen;
  QObject::connect(&wizard, &TFormDaraVave::Chosen,
                   [&](const TFanHandOver& h) { chosen.push_back(h); });
  page.Results().View()->selectionModel()->select(
      model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_FALSE(page.Results().SelectButton()->isHidden());
  Click(page.Results().SelectButton());
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_TRUE(wizard.Core().m_OK);
  ASSERT_EQ(chosen.size(), 1u);
  const TFanHandOver& handOver = chosen[0];
  ASSERT_EQ(handOver.Fans.size(), 1u);
  EXPECT_EQ(handOver.Source, TChoiceSource::DaraVave);
  EXPECT_EQ(handOver.Fans[0].FanCount, 1);
  EXPECT_EQ(handOver.Fans[0].MainCat, 10);
  EXPECT_EQ(wizard.Core().SelFans().size(), 1u);
}

// A search page of the wizard hands a fan over, the wizard is opened again as Ctrl+F
// does: the same page shows and searches again, and hands over again.
struct HandOverCase {
  const char* name;
  int group;         // the product tile's group
  const char* code;  // and its category code
  TSearchPageKind page;
  const char* airflow;
  const char* pressure;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class WizardHandOverTest : public WizardTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(WizardHandOverTest, TheSamePageSearchesAgainAfterAHandOver) {
  const HandOverCase& c = GetParam();
  TFormDaraVave wizard(prompts);
  ConnectPages(wizard);
  wizard.show();
  ASSERT_NO_FATAL_FAILURE(SearchFor(wizard, c.group, c.code));
  ASSERT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(c.page));
  TSearchFormBase& page = c.page == TSearchPageKind::Fan
                              ? static_cast<TSearchFormBase&>(wizard.FanPage())
                              : static_cast<TSearchFormBase&>(wizard.GridPage());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(page.isVisible());
    page.AirflowEdit()->setText(c.airflow);
    page.PressureEdit()->setText(c.pressure);
    page.Search();
    TResultModel& model = page.Results().Model();
    ASSERT_GE(model.Count(), 1);
    page.Results().View()->selectionModel()->select(
        model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Click(page.Results().SelectButton());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_EQ(wizard.Core().SelFans().size(), 1u);
    EXPECT_EQ(wizard.Core().SelFans()[0].ArtNo, model.Row(0).CFan.ArtNr);
    // Ctrl+F again.
    wizard.Core().FormType = toEFAll;
    wizard.SetForm();
    wizard.show();
    EXPECT_EQ(wizard.Pages()->currentIndex(), dpSearch);
    EXPECT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(c.page));
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, WizardHandOverTest,
                         ::testing::Values(HandOverCase{"SingleFan", pgFans, "2",
                                                        TSearchPageKind::Fan, "2000", "300"},
                                           HandOverCase{"FanGrid", pgFG, "9.1.2",
                                                        TSearchPageKind::Grid, "20000", "400"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A criterion changed after a search, on each search page of the wizard, as a user changes
// it right before "Select Product": the list says at once that it was made for other
// criteria, and "Select Product" opens no fan at the list's point but says so, keeping the
// rows and the rows selected (two where the list has them); searched again, the rows
// chosen go on, made for the criteria shown.
struct StaleListCase {
  const char* name;
  TSearchPageKind page;
  std::function<void(QWidget& page)> change;
  bool foundAfter = true;  // the sample catalogue has rows for the changed criteria
};

void PrintTo(const StaleListCase& c, std::ostream* os) { *os << c.name; }

void TypeInto(QWidget& page, const char* edit, const char* text) {
  auto* e = page.findChild<QLineEdit*>(edit);
  ASSERT_NE(e, nullptr) << edit;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

void ClickOn(QWidget& page, const char* button) {
  auto* b = page.findChild<QAbstractButton*>(button);
  ASSERT_NE(b, nullptr) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The wizard on a search page: its point entered (the air curtain's door and options), for a
// search that finds rows.
class WizardPageTest : public WizardTest {
 protected:
  struct TShownPage {
    QWidget* Page = nullptr;
    TSearchResults* Results = nullptr;
    QLineEdit* Airflow = nullptr;  // none on the air-curtain page
  };
  void ShowSearchPage(TFormDaraVave& wizard, TSearchPageKind kind, TShownPage& shown) {
    if (kind == TSearchPageKind::Curtain) {
      TFormEFAirCurtain& curtain = wizard.CurtainPage();
      curtain.SetQueries(com_.NewQuery(), com_.NewQuery());
      curtain.SetPicker(std::make_unique<FixedPicker>());
      wizard.Core().FormType = toEFTLS;
      wizard.SetForm();
      wizard.show();
      for (int option = 0; option < 4; ++option)
        Click(curtain.OptionTile(static_cast<TTLSOptType>(option)));
      curtain.WidthEdit()->setText("900");
      curtain.HeightEdit()->setText("2500");
      shown = {&curtain, &curtain.Results(), nullptr};
      return;
    }
    ConnectPages(wizard);
    wizard.show();
    const bool fan = kind == TSearchPageKind::Fan;
    ASSERT_NO_FATAL_FAILURE(SearchFor(wizard, fan ? pgFans : pgFG, fan ? "2" : "9.1.2"));
    TSearchFormBase& form = fan ? static_cast<TSearchFormBase&>(wizard.FanPage())
                                : static_cast<TSearchFormBase&>(wizard.GridPage());
    form.AirflowEdit()->setText(fan ? "2000" : "20000");
    form.PressureEdit()->setText(fan ? "300" : "400");
    shown = {&form, &form.Results(), form.AirflowEdit()};
  }
};

class WizardStaleListTest : public WizardPageTest,
                            public ::testing::WithParamInterface<StaleListCase> {};

TEST_P(WizardStaleListTest, AListMadeForOtherCriteriaIsNotHandedOver) {
  const StaleListCase& c = GetParam();
  const zephra::test::SampleTranslations english;
  TFormDaraVave wizard(prompts);
  TShownPage shown;
  ASSERT_NO_FATAL_FAILURE(ShowSearchPage(wizard, c.page, shown));
  QWidget* page = shown.Page;
  TSearchResults* results = shown.Results;
  ASSERT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(c.page));
  wizard.activateWindow();
  QApplication::setActiveWindow(&wizard);
  std::vector<TFanHandOver> chosen;
  QObject::connect(&wizard, &TFormDaraVave::Chosen,
                   [&](const TFanHandOver& h) { chosen.push_back(h); });
  const auto selectTwo = [&] {
    TResultModel& model = results->Model();
    auto* selection = results->View()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < std::min(2, model.Count()); ++row)
      selection->select(model.index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };

  ClickOn(*page, "GB_Search");
  ASSERT_GE(results->Model().Count(), 1);
  EXPECT_TRUE(results->OutOfDateLabel()->isHidden());
  selectTwo();
  const std::vector<int> selected = results->SelectedRows();
  prompts.Clear();
  ASSERT_NO_FATAL_FAILURE(c.change(*page));
  EXPECT_FALSE(results->OutOfDateLabel()->isHidden()) << "the list says it is out of date";
  Click(results->SelectButton());
  EXPECT_TRUE(chosen.empty()) << "handed over at the point of the list";
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_FALSE(wizard.Core().m_OK);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text,
            "The list was made for other search criteria. Please search again.");
  EXPECT_EQ(results->SelectedRows(), selected) << "the selection stays";

  // searched again: the list fits, and its rows go on
  prompts.Clear();
  ClickOn(*page, "GB_Search");
  EXPECT_TRUE(results->OutOfDateLabel()->isHidden());
  if (!c.foundAfter) {
    EXPECT_EQ(results->Model().Count(), 0);
    EXPECT_EQ(prompts.Messages().size(), 1u) << "no products found";
    return;
  }
  ASSERT_GE(results->Model().Count(), 1);
  selectTwo();
  Click(results->SelectButton());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].Fans.size(), static_cast<std::size_t>(std::min(2, results->Model().Count())));
  if (auto* form = qobject_cast<TSearchFormBase*>(page)) {
    EXPECT_EQ(chosen[0].Fans[0].OPVol, FigureOf(*form->AirflowEdit()).value_or(-1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, WizardStaleListTest,
    ::testing::Values(StaleListCase{"SingleFanAirflow", TSearchPageKind::Fan,
                                    [](QWidget& p) { TypeInto(p, "QmEditAirflow", "2500"); }},
                      StaleListCase{"SingleFanPressure", TSearchPageKind::Fan,
                                    [](QWidget& p) { TypeInto(p, "QmEditPressure", "350"); }},
                      StaleListCase{"SingleFanFrequency", TSearchPageKind::Fan,
                                    [](QWidget& p) { ClickOn(p, "GB_60Hz"); }},
                      StaleListCase{"SingleFanTolerance", TSearchPageKind::Fan,
                                    [](QWidget& p) { ClickOn(p, "UseTolerance_CB"); }},
                      StaleListCase{"FanGridWidth", TSearchPageKind::Grid,
                                    [](QWidget& p) { TypeInto(p, "Edit_Width", "2800"); }},
                      StaleListCase{
                          "FanGridLengthUnit", TSearchPageKind::Grid,
                          [](QWidget& p) {
                            p.findChild<QComboBox*>("CB_UnitOfMeasure")->setCurrentIndex(1);
                          }},
                      StaleListCase{"AirCurtainDoorWidth", TSearchPageKind::Curtain,
                                    [](QWidget& p) { TypeInto(p, "Edit_DoorWidth", "1000"); }},
                      StaleListCase{"AirCurtainMounting", TSearchPageKind::Curtain,
                                    [](QWidget& p) {
                                      QTest::mouseClick(p.findChild<QWidget*>("Panel_Vertical"),
                                                        Qt::LeftButton);
                                    },
                                    false},
                      StaleListCase{"AirCurtainMotor", TSearchPageKind::Curtain,
                                    [](QWidget& p) {
                                      auto& curtain = static_cast<TFormEFAirCurtain&>(p);
                                      curtain.SetPicker(std::make_unique<FixedPicker>("AC"));
                                      QTest::mouseClick(curtain.OptionTile(TTLSOptType::totMotor),
                                                        Qt::LeftButton);
                                    },
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Return in a field of a search page, inside the wizard, after a search whose first row
// the user marked: the field searches (in the airflow the key moves on to the pressure) and
// nothing is handed over; no button of the wizard takes the key (it stays on its search
// step). Each edit, drop-down and check box of the page's criteria, by Return and by the
// keypad's Enter.
class WizardReturnTest : public WizardPageTest,
                         public ::testing::WithParamInterface<TSearchPageKind> {};

TEST_P(WizardReturnTest, ReturnInAFieldSearchesAndHandsNothingOver) {
  TFormDaraVave wizard(prompts);
  TShownPage shown;
  ASSERT_NO_FATAL_FAILURE(ShowSearchPage(wizard, GetParam(), shown));
  QWidget* page = shown.Page;
  TSearchResults* results = shown.Results;
  QLineEdit* airflow = shown.Airflow;
  wizard.activateWindow();
  QApplication::setActiveWindow(&wizard);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
  std::vector<TFanHandOver> chosen;
  QObject::connect(&wizard, &TFormDaraVave::Chosen,
                   [&](const TFanHandOver& h) { chosen.push_back(h); });
  ClickOn(*page, "GB_Search");
  ASSERT_GE(results->Model().Count(), 1);

  std::vector<QWidget*> fields;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    const auto* edit = qobject_cast<QLineEdit*>(w);
    const bool field = (edit != nullptr && !edit->isReadOnly() &&
                        qobject_cast<QComboBox*>(w->parentWidget()) == nullptr) ||
                       qobject_cast<QComboBox*>(w) != nullptr ||
                       qobject_cast<QCheckBox*>(w) != nullptr;
    if (field && w->isVisible() && w->isEnabled() && !results->isAncestorOf(w)) fields.push_back(w);
  }
  ASSERT_GE(fields.size(), 2u);
  for (QWidget* field : fields) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(field->objectName().toStdString() +
                   (key == Qt::Key_Return ? " Return" : " Enter"));
      prompts.Clear();
      MarkRow(*results->View(), 0);
      field->setFocus();
      QTest::keyClick(field, key);
      EXPECT_TRUE(chosen.empty()) << "handed over";
      EXPECT_TRUE(wizard.isVisible());
      EXPECT_FALSE(wizard.Core().m_OK);
      EXPECT_EQ(wizard.Pages()->currentIndex(), dpSearch);
      EXPECT_TRUE(prompts.Messages().empty());
      if (field == airflow) {
        EXPECT_EQ(wizard.focusWidget(), static_cast<TSearchFormBase*>(page)->PressureEdit());
      } else {
        EXPECT_TRUE(results->SelectedRows().empty()) << "not searched";
        EXPECT_GE(results->Model().Count(), 1);
        EXPECT_EQ(wizard.focusWidget(), field) << "the focus left the field";
      }
    }
  }
}

std::string PageName(const ::testing::TestParamInfo<TSearchPageKind>& info) {
  return info.param == TSearchPageKind::Fan    ? "SingleFan"
         : info.param == TSearchPageKind::Grid ? "FanGrid"
                                               : "AirCurtain";
}

INSTANTIATE_TEST_SUITE_P(Pages, WizardReturnTest,
                         ::testing::Values(TSearchPageKind::Fan, TSearchPageKind::Grid,
                                           TSearchPageKind::Curtain),
                         PageName);

// A criterion set back to the value searched makes the list fit again, and the fans go on
// at the point searched, even after a filter button read the other point meanwhile.
TEST_F(WizardTest, ACriterionSetBackMakesTheListFitAgain) {
  TFormDaraVave wizard(prompts);
  ConnectPages(wizard);
  wizard.show();
  ASSERT_NO_FATAL_FAILURE(SearchFor(wizard, pgFans, "2"));
  TFormEFFan& page = wizard.FanPage();
  page.AirflowEdit()->setText("2000");
  page.PressureEdit()->setText("300");
  ClickOn(page, "GB_Search");
  ASSERT_GE(page.Results().Model().Count(), 1);
  page.Results().View()->selectionModel()->select(
      page.Results().Model().index(0, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  std::vector<TFanHandOver> chosen;
  QObject::connect(&wizard, &TFormDaraVave::Chosen,
                   [&](const TFanHandOver& h) { chosen.push_back(h); });
  TypeInto(page, "QmEditAirflow", "2500");
  ClickOn(page, "GB_60Hz");
  ClickOn(page, "GB_60Hz");
  EXPECT_FALSE(page.Results().OutOfDateLabel()->isHidden());
  TypeInto(page, "QmEditAirflow", "2000");
  EXPECT_TRUE(page.Results().OutOfDateLabel()->isHidden());
  Click(page.Results().SelectButton());
  EXPECT_TRUE(prompts.Messages().empty());
  ASSERT_EQ(chosen.size(), 1u);
  ASSERT_EQ(chosen[0].Fans.size(), 1u);
  EXPECT_EQ(chosen[0].Fans[0].OPVol, 2000);
}

TEST_F(WizardTest, PickerAcceptsOnlyWhatCanBeAccepted) {
  TFormTLSOption picker(nullptr);
  picker.SetOptType(TTLSOptType::totLocation);
  picker.show();
  Click(picker.TileAt(3));
  EXPECT_EQ(picker.Options().Location, "UNG");
  EXPECT_FALSE(picker.AcceptButton()->isEnabled());
  DoubleClick(picker.TileAt(3));
  EXPECT_TRUE(picker.isVisible()) << "a double click does not accept \"Schwer\"";
  DoubleClick(picker.TileAt(1));
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.Options().Location, "STD");

  TFormTLSOption cancelled(nullptr);
  cancelled.SetOptType(TTLSOptType::totMotor);
  cancelled.show();
  EXPECT_TRUE(cancelled.TileAt(2)->isHidden());
  Click(cancelled.TileAt(0));
  QTest::keyClick(&cancelled, Qt::Key_Escape);
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

// In each of the four pickers Return takes the tile chosen, as the accept button does;
// Escape alone gives the choice up.
TEST_F(WizardTest, ReturnInAPickerTakesTheChoice) {
  const struct {
    const char* Name;
    TTLSOptType Kind;
  } kinds[] = {{"type", TTLSOptType::totHeater},
               {"motor", TTLSOptType::totMotor},
               {"mounting", TTLSOptType::totLocation},
               {"application", TTLSOptType::totApplication}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Name);
    TFormTLSOption picker(nullptr);
    picker.SetOptType(k.Kind);
    picker.show();
    Click(picker.TileAt(0));
    ASSERT_TRUE(picker.AcceptButton()->isEnabled());
    QTest::keyClick(picker.TileAt(0), Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_FALSE(picker.isVisible());
  }
}

// A marked group's "Delete Selection" link reads whole inside its group, beside the
// group's title, in German and in English: also the narrow air-curtain group's.
TEST_F(WizardTest, DeleteSelectionLinkFitsItsGroup) {
  zephra::test::SampleTranslations translations;
  for (const int lang : {1031, 1033}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(lang));
    Globals().DaraVaveType = 0;
    TFormDaraVave wizard(prompts);
    wizard.Core().FormType = toEFAll;
    wizard.SetForm();
    wizard.show();
    Click(wizard.StartTile(1));
    Click(wizard.ForwardButton(dpStart));
    ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
    for (const int group : {pgFans, pgAHU, pgFG, pgCurtain}) {
      SCOPED_TRACE(std::to_string(lang) + " group " + std::to_string(group));
      for (const int g : {pgFans, pgAHU, pgFG, pgCurtain}) wizard.Core().DeleteGroupMarks(g);
      int tile = 0;
      while (!wizard.Core().Tile(group, tile).Visible) ++tile;
      Click(wizard.ProductTile(group, tile));
      const QPushButton* link = wizard.DeleteLink(group);
      ASSERT_TRUE(link->isVisible());
      const QFrame* panel = wizard.GroupPanel(group);
      const QRect inside = panel->contentsRect();
      EXPECT_TRUE(inside.contains(link->geometry()))
          << link->geometry().x() << "+" << link->width() << " in " << inside.width();
      EXPECT_GE(link->width(), link->sizeHint().width()) << link->text().toStdString();
      const auto* title = panel->findChild<const QLabel*>("LabelGroupTitle");
      ASSERT_NE(title, nullptr);
      EXPECT_TRUE(inside.contains(title->geometry())) << title->text().toStdString();
      EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(title->text()));
      EXPECT_FALSE(title->geometry().intersects(link->geometry()));
      for (const Tile* t : panel->findChildren<const Tile*>())
        EXPECT_FALSE(t->isVisible() && t->geometry().intersects(link->geometry()))
            << t->objectName().toStdString();
    }
  }
}

TEST_F(WizardTest, EnglishStepCaptions) {
  zephra::test::SampleTranslations english;
  Globals().DaraVaveType = 2;
  TFormDaraVave wizard(prompts);
  wizard.Core().FormType = toEFAll;
  wizard.SetForm();
  EXPECT_EQ(wizard.Pages()->currentIndex(), dpApplications);
  EXPECT_TRUE(wizard.BackButton(dpApplications)->isHidden());
  EXPECT_EQ(wizard.ForwardButton(dpApplications)->text(), "on to 2. step: Product type");
  wizard.Core().ClickApplication(9);
  wizard.Core().ApplicationForward();
  wizard.ShowState();
  EXPECT_EQ(wizard.BackButton(dpProducts)->text(), "back to 1. step: Applications");
}

// A figure refused in the search step and the wizard closed (its Close, the window's close,
// Escape) is given up: the wizard opened again after the units changed in the settings shows
// the figures taken before in the new units, and its search reads what it shows (the field
// kept the refused text, which the unit change could not convert, and the search refused it).
TEST_F(WizardTest, AFigureGivenUpAtTheCloseLeavesTheTakenPointInTheNewUnits) {
  const ScopedFormatSettings english(EnglishFormatSettings());
  const struct {
    const char* Name;
    int Group;
    const char* Code;
  } pages[] = {{"single fan", pgFans, "2"}, {"fan grid", pgFG, "9.1.2"}};
  const struct {
    const char* Name;
    void (*Close)(TFormDaraVave&, QLineEdit&);
  } closes[] = {
      {"Close", [](TFormDaraVave& w, QLineEdit&) { Click(w.CloseButton(dpSearch)); }},
      {"the window's close", [](TFormDaraVave& w, QLineEdit&) { w.close(); }},
      {"Escape", [](TFormDaraVave&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Escape); }}};
  for (const auto& p : pages) {
    for (const auto& c : closes) {
      SCOPED_TRACE(testing::Message() << p.Name << ", " << c.Name);
      prompts.Clear();
      TFormDaraVave wizard(prompts);
      ConnectPages(wizard);
      wizard.show();
      QApplication::setActiveWindow(&wizard);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
      ASSERT_NO_FATAL_FAILURE(SearchFor(wizard, p.Group, p.Code));
      auto& page = *static_cast<TSearchFormBase*>(wizard.SearchPages()->currentWidget());
      TypeInto(page, "QmEditAirflow", "6000");
      TypeInto(page, "QmEditPressure", "300");
      TypeInto(page, "QmEditAirflow", "abc");
      c.Close(wizard, *page.AirflowEdit());
      // a refusal waiting for the button to be let go looks again
      test::WaitUntil([&] { return !test::RefusalPending(wizard) && !wizard.isVisible(); });
      ASSERT_FALSE(wizard.isVisible());
      EXPECT_EQ(page.AirflowEdit()->text(), "6000") << "the refused text given up";

      // cfm and inWG chosen in the settings, Ctrl+F again
      TDaraVaveSettings settings = wizard.Core().Settings();
      settings.UnitSystem = usImperial;
      wizard.SetSettings(settings);
      wizard.Core().FormType = toEFAll;
      wizard.SetForm();
      wizard.show();
      QApplication::setActiveWindow(&wizard);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
      ASSERT_EQ(&page, wizard.SearchPages()->currentWidget());
      EXPECT_EQ(page.AirflowEdit()->text(), "3531");
      EXPECT_EQ(page.PressureEdit()->text(), "1.206");
      ClickOn(page, "GB_Search");
      for (const auto& r : prompts.Records())
        EXPECT_NE(r.MessageKind, TMessageKind::mkWarning) << r.Text;
      EXPECT_EQ(page.AirflowEdit()->text(), "3531");
      wizard.hide();
    }
  }
}

}  // namespace
}  // namespace zephra::ui
