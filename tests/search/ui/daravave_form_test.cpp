// The DaraVave wizard offscreen on the sample catalogue: start, applications and the
// product tiles with their marks, the "Combination not possible" pop-up, forward and
// back; the air-curtain page with one option through the real picker, its search and
// the hand-over; the picker's accept rules; the step captions in English.

#include "search/ui/daravave_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "base/db/connection_owner.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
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
  static void DoubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }

  ScriptedPrompts prompts;
  TQmADOCom com_;

 private:
  std::unique_ptr<TListOfFans> previousFans_;
  bool swapped_ = false;  // the globals are the sample catalogue's: put them back
  TCurrencies currencies_;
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

// Chooses the values of the other options without a window.
class FixedPicker : public ITLSOptionPicker {
 public:
  bool Pick(QWidget*, TTLSOptType Kind, TTLSOption& Options) override {
    if (Kind == TTLSOptType::totMotor) Options.MotorType = "EC";
    if (Kind == TTLSOptType::totLocation) Options.Location = "STD";
    if (Kind == TTLSOptType::totApplication) Options.Application = "STD";
    return true;
  }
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
  Globals().DaraVaveType = 1;  // straight to the products
  TCurrencies currencies;
  zephra::test::ConnectCatalogue(currencies, test::SampleCatalogueFolder(), "Currency_Data");
  currencies.LoadFromDB();
  TMotorList motors;
  zephra::test::ConnectCatalogue(motors, test::SampleCatalogueFolder(), "Motor_Kennungen");
  motors.LoadFromDB();
  TFormDaraVave wizard(prompts);
  for (TSearchFormBase* page : {static_cast<TSearchFormBase*>(&wizard.FanPage()),
                                static_cast<TSearchFormBase*>(&wizard.GridPage())}) {
    zephra::test::ConnectCatalogue(page->Engine(), test::SampleCatalogueFolder());
    page->Engine().Currencies = &currencies;
    page->Engine().ListOfMotors = &motors;
    page->Engine().SetCurrencyID(currencies.GetEURID());
  }
  TDaraVaveSettings settings = wizard.Core().Settings();
  settings.FreeWidth = 3000;
  settings.FreeHeight = 3000;
  wizard.SetSettings(settings);
  wizard.Core().FormType = toEFAll;
  wizard.SetForm();
  wizard.show();
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
  int tile = 0;
  while (tile < TDaraVaveCore::GroupTiles(c.group) &&
         wizard.Core().Tile(c.group, tile).Code != c.code)
    ++tile;
  ASSERT_LT(tile, TDaraVaveCore::GroupTiles(c.group));
  if (!wizard.Core().Tile(c.group, tile).Marked) Click(wizard.ProductTile(c.group, tile));
  Click(wizard.ForwardButton(dpProducts));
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

}  // namespace
}  // namespace zephra::ui
