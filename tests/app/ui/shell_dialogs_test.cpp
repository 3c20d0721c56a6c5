// The shell's dialogs offscreen: tile, settings, product selection, advanced
// selection, history and data packages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "app/core/history.h"
#include "app/core/packages.h"
#include "app/ui/adv_prod_select_form.h"
#include "app/ui/history_form.h"
#include "app/ui/packages_form.h"
#include "app/ui/product_selection_form.h"
#include "app/ui/settings_form.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/ui/tile.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/shell_dialogs_fixture.h"
#include "tests/support/typed_figures.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// Base of all the dialog tests: both sets of globals are reset before and after each one, so a
// page, density or discount that a test writes cannot reach the next. The messages a dialog raises
// land in prompts_, which also hands out the file names a test has prepared.
class ShellDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    ResetEngineGlobals();
    // Set after the resets, which would otherwise run over it. Globals gets only a pointer; the
    // fixture owns the prompts, and gtest destroys the fixture after TearDown, so they are still
    // there during the final resets.
    Globals().Messages = &prompts_;
  }
  void TearDown() override {
    ResetEngineGlobals();
    ResetGlobals();
  }
  ScriptedPrompts prompts_;
};

TEST_F(ShellDialogsTest, TileBorderAndChildClicks) {
  ui::Tile tile;
  tile.resize(160, 140);
  tile.SetMainText("Axial");
  tile.show();
  int clicks = 0;
  QObject::connect(&tile, &ui::Tile::clicked, [&] { ++clicks; });
  // findChildren lists the labels in child order, so the index 1 depends on the order in which the
  // tile makes its labels.
  QTest::mouseClick(tile.findChildren<QLabel*>()[1], Qt::LeftButton);  // the main text
  // This click goes to the tile itself, near its corner. The count of 2 therefore needs one signal
  // from a click on a label and one from a click on the bare tile.
  QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks, 2);
  // Marked comes first and unmarked second, so the second turn also shows that the red goes away
  // again. The pixel at x = 1, halfway down, lies on the left border.
  for (bool marked : {true, false}) {
    tile.SetMarked(marked);
    const QImage image = tile.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, tile.height() / 2),
              marked ? QColor(192, 0, 0) : QColor(160, 160, 164));
  }
}

TEST_F(ShellDialogsTest, SettingsFormLanguagePageAndRules) {
  TQmListOfLanguages list;
  // Four languages, of which 1033 has its flag off: the form must show a button for each of the
  // other three and none for 1033.
  test::AddLanguages(list, {{1031, true}, {1033, false}, {1036, true}, {1040, true}});
  Globals().AppLangList = &list;
  Globals().ProgramLanguage = 1036;
  Globals().SettingsPage = spLanguage;
  TSettingsModel model;
  model.Fill();
  TFormSettings form(model);
  // The list is local to this test, so the global pointer is dropped as soon as the form is built;
  // everything below has to work without it.
  Globals().AppLangList = nullptr;
  form.show();
  EXPECT_EQ(form.findChild<QWidget*>("TS3_Language")->isVisible(), true);
  // A set of positions keeps equal ones once: two buttons laid over each other would leave 2
  // entries instead of 3.
  std::set<std::pair<int, int>> places;
  for (const char* name : {"CB_1031", "CB_1036", "CB_1040"}) {
    auto* radio = form.findChild<QRadioButton*>(name);
    ASSERT_NE(radio, nullptr) << name;
    places.insert({radio->x(), radio->y()});
  }
  EXPECT_EQ(places.size(), 3u);
  EXPECT_EQ(form.findChild<QRadioButton*>("CB_1033"), nullptr);
  EXPECT_TRUE(form.findChild<QRadioButton*>("CB_1036")->isChecked());

  auto* density = form.findChild<QLineEdit*>("EditDensity");
  // Text that reads as no number leaves the model's current density at the global value.
  density->clear();
  QTest::keyClicks(density, "abc");
  EXPECT_DOUBLE_EQ(model.CurDensity(), Globals().AirDensity);
  auto* discount = form.findChild<QLineEdit*>("Edit_GlobalDiscount");
  discount->clear();
  QTest::keyClicks(discount, "120");
  EXPECT_EQ(discount->text(), "120");  // as typed, until "Ok" refuses it

  density->clear();  // "Ok" takes no density that reads as no number
  // Written with FloatToStr so that the box can read it back in the process number format. With
  // the density valid again, the discount of 120 is the one thing left to refuse, which the count
  // of one message below relies on.
  QTest::keyClicks(density, QString::fromStdString(FloatToStr(Globals().AirDensity)));

  form.findChild<QRadioButton*>("CB_1040")->click();
  // Emptied right before the click, so that the count covers this "Ok" alone.
  prompts_.Clear();
  form.findChild<QPushButton*>("GB_Continue")->click();
  EXPECT_FALSE(form.m_OK);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find("120"), std::string::npos);
  EXPECT_TRUE(discount->isVisible());  // its page came to the front
  // The refusal has turned to the discount's page. Going back to the language page first is what
  // makes ActivePage end as spLanguage after the second "Ok".
  form.findChild<QPushButton*>(QString("GB_Page%1").arg(spLanguage))->click();
  discount->clear();
  QTest::keyClicks(discount, "12");
  form.findChild<QPushButton*>("GB_Continue")->click();
  EXPECT_TRUE(form.m_OK);
  // 1040 was picked before the refused "Ok", so the choice has to survive the refusal.
  EXPECT_EQ(model.NewLang(), 1040);
  EXPECT_EQ(model.ActivePage, spLanguage);
}

// Return confirms the settings from a field and from a page button, as "Ok" does.
TEST_F(ShellDialogsTest, SettingsFormReturnConfirms) {
  for (const char* from : {"GB_Page0", "Edit_PoC"}) {
    SCOPED_TRACE(from);
    // A model and form of its own for each starting widget, so that an m_OK left from the first
    // turn cannot satisfy the second.
    TSettingsModel model;
    model.Fill();
    TFormSettings form(model);
    form.show();
    auto* widget = form.findChild<QWidget*>(from);
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Return);
    EXPECT_TRUE(form.m_OK);
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
}

// Each tolerance box shows its unit right of it on its row, clear of the next box.
TEST_F(ShellDialogsTest, SettingsFormToleranceBoxesInPerCent) {
  TSettingsModel model;
  model.Fill();
  TFormSettings form(model);
  form.show();
  auto* minus = form.findChild<QLineEdit*>("Edit_minusTol");
  auto* plus = form.findChild<QLineEdit*>("Edit_plusTol");
  ASSERT_TRUE(minus && plus);
  for (QLineEdit* box : {minus, plus}) {
    const QLabel* unit = nullptr;
    // Looks for the nearest "%" label that starts at or beyond the box's right edge and overlaps
    // it vertically: a box over rows 8 to 28 and a label over rows 10 to 25 match, as 10 < 28 and
    // 25 > 8. Without the nearest rule the minus box could be given the unit of the plus box.
    for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>())
      if (label->text() == "%" && label->y() < box->geometry().bottom() &&
          label->geometry().bottom() > box->y() && label->x() >= box->geometry().right() &&
          (!unit || label->x() < unit->x()))
        unit = label;
    ASSERT_NE(unit, nullptr) << box->objectName().toStdString();
    // Only the minus box has another box to its right that its unit could run into.
    if (box == minus) {
      EXPECT_LT(unit->geometry().right(), plus->x()) << "the minus unit runs into the plus box";
    }
  }
}

// The hint beside a density that reads as no number names the usual densities in the
// process number format, as the box itself takes them.
TEST_F(ShellDialogsTest, SettingsFormDensityHintInTheProcessNumberFormat) {
  const struct {
    TFormatSettings Format;
    const char* Hint;
  } cases[] = {{EnglishFormatSettings(), "1.1 - 1.21 kg/m³"},
               {GermanFormatSettings(), "1,1 - 1,21 kg/m³"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hint);
    // Must be in force before the model is filled and the form is built, and stay so while the
    // hint is read. As the first of the three it is also destroyed last, after form and model.
    ScopedFormatSettings format(c.Format);
    TSettingsModel model;
    model.Fill();
    TFormSettings form(model);
    form.show();
    auto* density = form.findChild<QLineEdit*>("EditDensity");
    density->clear();
    QTest::keyClicks(density, "abc");
    auto* hint = form.findChild<QLabel*>("LabelDensityRange");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text().toStdString(), c.Hint);
  }
}

// "Ok" with a unit the settings cannot take: a message naming the field, the text and the
// limits (an emptied field: that it needs a figure); the dialog stays open on the units page with
// every input as typed, and nothing reaches the settings until every field is taken.
TEST_F(ShellDialogsTest, SettingsFormRefusesUnitsOutOfRange) {
  // The typed figures below use a decimal point, so the format is fixed to English. Density and
  // StdLpAm get known values, different from the 1.3 and 2 typed later, so that a change can be
  // told from the old state.
  ScopedFormatSettings format(EnglishFormatSettings());
  Globals().AirDensity = 1.2;
  Globals().StdLpAm = 1;
  // The form opens on the price page, so the units page can only be in front later because the
  // refusal brought it there.
  Globals().SettingsPage = spPrice;
  TSettingsModel model;
  model.Fill();
  TFormSettings form(model);
  form.show();
  const auto edit = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
  // Replaces the whole text: clear first, then key by key as a user types.
  const auto type = [](QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, text);
  };
  type(edit("Edit_PoC"), "A. Planner");
  type(edit("EditDensity"), "20");
  type(edit("EditLpAxm"), "-4");
  // Emptied by keys and not by clear(), since QLineEdit emits textEdited for user input only.
  edit("Edit_minusTol")->selectAll();
  QTest::keyClick(edit("Edit_minusTol"), Qt::Key_Backspace);
  // The rows stand in the order in which "Ok" meets the fields, because each click reports one
  // field only. The first click stops at the density 20; with 1.3 typed, the second stops at -4;
  // with 2 typed, the third stops at the empty tolerance. An empty Typed is found in any text, so
  // in the last row Limit carries the check.
  const struct {
    const char* Edit;
    const char* Fixed;
    const char *Typed, *Limit;  // in the message
  } steps[] = {{"EditDensity", "1.3", "20", "0.5"},
               {"EditLpAxm", "2", "-4", "100"},
               {"Edit_minusTol", "10", "", "eine Zahl wird benötigt."}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Edit);
    prompts_.Clear();
    form.findChild<QPushButton*>("GB_Continue")->click();
    EXPECT_FALSE(form.m_OK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.findChild<QWidget*>("TS0_Units")->isVisible());
    ASSERT_EQ(prompts_.Messages().size(), 1u);
    const std::string message = prompts_.Messages()[0].Text;
    EXPECT_NE(message.find(step.Typed), std::string::npos) << message;
    EXPECT_NE(message.find(step.Limit), std::string::npos) << message;
    // The focus must sit on the refused field, so that the user can correct it at once.
    EXPECT_EQ(form.focusWidget(), edit(step.Edit));
    EXPECT_EQ(edit("Edit_PoC")->text(), "A. Planner");
    // Still 1.2 in the later turns too, when the box already holds the accepted 1.3: one valid
    // field must not be stored while another is refused.
    EXPECT_DOUBLE_EQ(Globals().AirDensity, 1.2);
    type(edit(step.Edit), step.Fixed);
  }
  prompts_.Clear();
  form.findChild<QPushButton*>("GB_Continue")->click();
  EXPECT_TRUE(form.m_OK);
  EXPECT_TRUE(prompts_.Messages().empty());
  // The values are expected in the globals only after Apply, which the test calls itself once "Ok"
  // has been accepted.
  model.Apply();
  EXPECT_DOUBLE_EQ(Globals().AirDensity, 1.3);
  EXPECT_DOUBLE_EQ(Globals().StdLpAm, 2);
  EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.minus, 10);
  EXPECT_EQ(Globals().MyAddress.MyName, "A. Planner");
}

// Every typed text of the table as the options' discount, in both number formats: "Ok"
// takes what the text reads as where it is a discount (0 to 100 %, empty for none);
// anything else is refused with a message naming the text, and the options stay open with
// the discount from before.
TEST_F(ShellDialogsTest, SettingsDiscountTakenAsMeantOrRefused) {
  // The callback runs once for each typed text and number format. Its parameter fs is the format
  // and hides the filesystem alias of the same name.
  zephra::test::ForEachTypedFigure(
      [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
        // Set anew in each call, as an accepted text overwrites it. The 7 shows afterwards whether
        // a refused text has changed the option.
        Globals().UserDiscount = 7;
        prompts_.Clear();
        TSettingsModel model;
        model.Fill();
        TFormSettings form(model);
        form.show();
        auto* discount = form.findChild<QLineEdit*>("Edit_GlobalDiscount");
        discount->selectAll();
        // Typing an empty string sends no key at all and would leave the old 7 selected but in
        // place, so the empty case deletes the selection instead.
        if (c.Text.empty())
          QTest::keyClick(discount, Qt::Key_Delete);
        else
          QTest::keyClicks(discount, QString::fromStdString(c.Text));
        EXPECT_EQ(discount->text().toStdString(), c.Text);
        form.findChild<QPushButton*>("GB_Continue")->click();
        // An empty box counts as 0, and a text that is no number gives no value. Both that and a
        // number outside 0 to 100 lead to the refusal branch: 120 has a value but fails the upper
        // limit.
        const std::optional<double> value = c.Text.empty() ? 0.0 : c.In(fs);
        if (value && *value >= 0 && *value <= 100) {
          EXPECT_TRUE(form.m_OK);
          model.Apply();
          EXPECT_DOUBLE_EQ(Globals().UserDiscount, *value);
        } else {
          EXPECT_FALSE(form.m_OK);
          EXPECT_EQ(prompts_.Messages().size(), 1u);
          // EXPECT_EQ goes on after a failure, so the list is checked before its first entry is
          // read.
          if (!prompts_.Messages().empty()) {
            EXPECT_NE(prompts_.Messages()[0].Text.find(c.Text), std::string::npos);
          }
          EXPECT_DOUBLE_EQ(Globals().UserDiscount, 7);
        }
      });
}

// The unit systems of the settings are named by the units the program writes with them
// everywhere else: "m³/h Pa", "cfm inWG", "l/s Pa".
TEST_F(ShellDialogsTest, SettingsNameTheUnitSystemsByTheProgramsUnits) {
  const zephra::test::SampleTranslations english;
  Globals().SettingsPage = spUnits;
  TSettingsModel model;
  model.Fill();
  TFormSettings form(model);
  const char* const radios[] = {"RBUnit_Metric", "RBUnit_CFM", "RBUnit_lsPA"};
  // The index into radios is also the number of the unit system, so the array must keep the order
  // of the systems: 1 is RBUnit_CFM and has to read "cfm inWG".
  for (std::uint8_t system = 0; system < 3; ++system) {
    SCOPED_TRACE(radios[system]);
    const auto* radio = form.findChild<QRadioButton*>(radios[system]);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->text().toStdString(),
              AirflowUnitText(system, 0) + " " + PressureUnitText(system, 0));
  }
}

// The whole-number edits of the exports and proxy pages read every key as typed: "Ok"
// refuses a fraction, an exponent or letters with a message quoting the text (its page in
// front, the focus on the edit, the settings as they were), and takes a figure in the
// program's grouping as the whole number it is.
TEST_F(ShellDialogsTest, SettingsWholeNumberEditsTakeTypedFiguresOrRefuseThem) {
  const zephra::test::SampleTranslations english;
  ScopedFormatSettings german(GermanFormatSettings());
  // An empty Taken means that "Ok" must refuse the text; InMessage is looked at in that case only.
  // In the German format the comma of "2,5" makes a fraction, while the point of "2.000" groups
  // thousands and gives 2000.
  const struct {
    const char* Text;
    std::optional<int> Taken;
    const char* InMessage;
  } texts[] = {{"2,5", {}, "2,5 is not a whole number."},
               {"1E23", {}, "1E23"},
               {"-5abc", {}, "-5abc"},
               {"2.000", 2000, ""}};
  // Each Setting is a function and not a value, so that it reads the global after Apply has run.
  const struct {
    const char* Edit;
    int (*Setting)();
  } edits[] = {{"Edit_ProxyPort", [] { return Globals().ProxySettings.Port; }},
               {"Edit_TenderLimit", [] { return Globals().MaxLenTenderText; }},
               {"Edit_UserDPI", [] { return Globals().PrintScale; }}};
  for (const auto& e : edits) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::string(e.Edit) + " typed " + t.Text);
      // All three are restored for every combination: the port stays at 2000 after its last text
      // is accepted, and the refusals of the next edit expect 8080 again.
      Globals().ProxySettings.Port = 8080;
      Globals().MaxLenTenderText = 40;
      Globals().PrintScale = 96;
      Globals().SettingsPage = spUnits;
      prompts_.Clear();
      TSettingsModel model;
      model.Fill();
      TFormSettings form(model);
      form.show();
      auto* edit = form.findChild<QLineEdit*>(e.Edit);
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, t.Text);
      EXPECT_EQ(edit->text().toStdString(), t.Text);
      form.findChild<QPushButton*>("GB_Continue")->click();
      if (t.Taken) {
        EXPECT_TRUE(form.m_OK);
        EXPECT_TRUE(prompts_.Messages().empty());
        model.Apply();
        EXPECT_EQ(e.Setting(), *t.Taken);
        // What follows applies to refused texts only.
        continue;
      }
      EXPECT_FALSE(form.m_OK);
      ASSERT_EQ(prompts_.Messages().size(), 1u);
      const std::string message = prompts_.Messages()[0].Text;
      EXPECT_NE(message.find(t.InMessage), std::string::npos) << message;
      // The form opened on the units page, so a visible edit shows that "Ok" turned to the page it
      // is on.
      EXPECT_TRUE(edit->isVisible());
      EXPECT_EQ(form.focusWidget(), edit);
      // All three settings are compared, not just the one typed into, so a refusal that stored a
      // neighbouring field would show.
      EXPECT_EQ(Globals().ProxySettings.Port, 8080);
      EXPECT_EQ(Globals().MaxLenTenderText, 40);
      EXPECT_EQ(Globals().PrintScale, 96);
    }
  }
}

// A figure refused when its edit is left gives the edit its old text back, and the
// settings take that text: OK afterwards closes them without refusing the figure again.
TEST_F(ShellDialogsTest, SettingsFigureRefusedOnLeavingIsNotRefusedAgainAtOk) {
  for (const char* name : {"EditDensity", "Edit_minusTol", "Edit_GlobalDiscount",
                           "Edit_TenderLimit", "Edit_UserDPI", "Edit_ProxyPort"}) {
    SCOPED_TRACE(name);
    prompts_.Clear();
    TSettingsModel model;
    model.Fill();
    TFormSettings form(model);
    form.show();
    // Qt sends focus events only within the active window; without this, leaving the edit might go
    // unnoticed and no refusal would come.
    QApplication::setActiveWindow(&form);
    auto* edit = form.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr);
    // The text the model filled in, which the edit has to get back after the refusal.
    const QString kept = edit->text();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1E23");
    // Tab moves the focus on, which is what leaves the edit and triggers the refusal, before "Ok"
    // is ever pressed.
    QTest::keyClick(edit, Qt::Key_Tab);
    // Waits instead of looking at once, so that a message raised only after the key event has
    // returned is counted too.
    zephra::test::WaitUntil([&] { return !prompts_.Messages().empty(); });
    ASSERT_EQ(prompts_.Messages().size(), 1u);
    EXPECT_EQ(edit->text(), kept);
    form.findChild<QPushButton*>("GB_Continue")->click();
    EXPECT_TRUE(form.m_OK);
    // The messages were not cleared after the first refusal, so a second one from "Ok" would make
    // this 2.
    EXPECT_EQ(prompts_.Messages().size(), 1u);
  }
}

// Two main categories, each with its picture in a picture folder of its own.
void CategoriesWithPictures(TListOfFans& fans, const test::TempFolder& pictures) {
  // Only the path is stored, so the caller's folder has to outlive every form that loads pictures
  // from it. File names are appended directly, which needs a Dir() that ends in a separator.
  Globals().Pics80Dir = pictures.Dir();
  test::BuildCategoryTree(fans, {1, 2});
  for (const auto& main : fans) {
    // A small plain picture is enough: the tests look at marks, texts and positions, not at the
    // picture.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(QString::fromStdString(pictures.Dir() + main->PicFile));
  }
}

TEST_F(ShellDialogsTest, ProductSelectionTilesAndAdvancedApply) {
  test::TempFolder pictures;
  // Declared before the form, which works on this very list: its clicks show up in the items here,
  // and the list must live longer than the form.
  TListOfFans fans;
  CategoriesWithPictures(fans, pictures);
  TFormProductSelection form(fans, prompts_);
  form.show();
  auto* cat1 = form.findChild<ui::Tile*>("Cat1_Panel");
  ASSERT_NE(cat1, nullptr);
  EXPECT_TRUE(cat1->Marked());
  // One click has to switch off both sides, the Selected flag of the item and the mark of its
  // tile.
  QTest::mouseClick(cat1, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(fans.FindItem(1)->Selected);
  EXPECT_FALSE(cat1->Marked());
  // The tree has two main categories; the third tile exists all the same and must stay hidden.
  EXPECT_FALSE(form.findChild<ui::Tile*>("Cat3_Panel")->isVisible());

  auto* fei = form.findChild<ui::Tile*>("Panel_FEI");
  QTest::mouseClick(fei, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(fei->Marked());
  EXPECT_EQ(Globals().EffRating, 1);

  // Advanced: every series of main 2 unchecked deselects it, main 1 comes back.
  form.RunAdvanced = [](TFormAdvProdSelect& dialog) {
    // Takes the place of showing the dialog: it edits the tree as a user would and returns true
    // for "accepted". Top item 0 is main 1 and top item 1 is main 2, each with two series.
    auto* tree = dialog.findChild<QTreeWidget*>("ACTreeView");
    tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    for (int k = 0; k < 2; ++k) tree->topLevelItem(0)->child(k)->setCheckState(0, Qt::Checked);
    // The box of main 2 itself is not touched, so its deselection has to follow from its two
    // series being unchecked.
    for (int k = 0; k < 2; ++k) tree->topLevelItem(1)->child(k)->setCheckState(0, Qt::Unchecked);
    return true;
  };
  form.LabelAdvSelectionClick();
  EXPECT_TRUE(fans.FindItem(1)->Selected);
  EXPECT_TRUE(cat1->Marked());
  EXPECT_FALSE(fans.FindItem(2)->Selected);
  // After the dialog the tiles must follow the list, not only the items in it.
  EXPECT_FALSE(form.findChild<ui::Tile*>("Cat2_Panel")->Marked());
}

// The option tiles show their texts whole in German, the longest wrapped on four lines;
// the containment and the rating, each with a tile "ERP", stand apart as two groups.
TEST_F(ShellDialogsTest, ProductSelectionOptionTextsWholeInTwoGroups) {
  const test::SampleTranslations translations;
  // 1031 is the Windows language identifier for German. It is set before the form is built and
  // translated, so the measured texts are the German ones.
  Globals().AppLanguage->SetLangID(1031);
  test::TempFolder pictures;
  TListOfFans fans;
  CategoriesWithPictures(fans, pictures);
  TFormProductSelection form(fans, prompts_);
  form.Translate();
  form.show();
  // Sizes are read below, so pending layout work has to be finished first.
  zephra::test::SettleEvents();
  for (const char* name :
       {"Panel_ALL", "Panel_ERP", "Panel_AMCA", "Panel_ErPCalc", "Panel_FEI", "Panel_NCC"}) {
    const auto* tile = form.findChild<ui::Tile*>(name);
    for (const QLabel* label : tile->findChildren<QLabel*>()) {
      // A hidden or empty label shows no text that could be cut, so its size says nothing.
      if (label->isHidden() || label->text().isEmpty()) continue;
      // heightForWidth gives the height the text needs when wrapped at the label's present width.
      // If four lines need 60 pixels, a label 48 high would cut the last one and fail.
      EXPECT_GE(label->height(), label->heightForWidth(label->width()))
          << name << ": \"" << label->text().toStdString() << "\" cut";
      // A label can be tall enough and still hang out of the tile, hence the second check on its
      // lower edge.
      EXPECT_LE(label->geometry().bottom(), tile->contentsRect().bottom()) << name;
    }
  }
  const auto left = [&form](const char* name) { return form.findChild<ui::Tile*>(name)->x(); };
  const auto right = [&form](const char* name) {
    return form.findChild<ui::Tile*>(name)->geometry().right();
  };
  // Compares two gaps: the one between the last tile of the first group and the first of the
  // second must exceed the one between two neighbours of a group. Gaps of 24 and 8 pass, equal
  // gaps fail.
  EXPECT_GT(left("Panel_ErPCalc") - right("Panel_AMCA"), left("Panel_ERP") - right("Panel_ALL"))
      << "the two groups apart";
}

// Closing the product selection by Escape or by the title bar's close button is no
// cancel: the choices made stand.
TEST_F(ShellDialogsTest, ProductSelectionClosedKeepsItsChoices) {
  test::TempFolder pictures;
  TListOfFans fans;
  CategoriesWithPictures(fans, pictures);
  for (const bool escape : {true, false}) {
    // Both choices are switched on again for each way of closing. The clicks toggle, so starting
    // the second turn from the "off" left by the first would switch them on and fail the checks
    // below.
    fans.FindItem(1)->SetSelected(true);
    Globals().DaraVaveOn = true;
    TFormProductSelection form(fans, prompts_);
    form.show();
    QTest::mouseClick(form.findChild<ui::Tile*>("Cat1_Panel"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(form.findChild<ui::Tile*>("DaraVave_Panel"), Qt::LeftButton, {},
                      QPoint(3, 3));
    // Escape reaches the dialog as a key, while close() takes the path of the title bar's button;
    // both have to leave the clicked choices in place.
    if (escape)
      QTest::keyClick(&form, Qt::Key_Escape);
    else
      form.close();
    EXPECT_FALSE(form.isVisible()) << "escape " << escape;
    EXPECT_FALSE(fans.FindItem(1)->Selected) << "escape " << escape;
    EXPECT_FALSE(Globals().DaraVaveOn) << "escape " << escape;
  }
}

TEST_F(ShellDialogsTest, AdvancedDialogFilesAndSelectAll) {
  test::TempFolder folder;
  TListOfFans fans;
  test::BuildCategoryTree(fans, {1, 2});
  // Deselected before LoadData, so that the unchecked box in the tree is known to come from the
  // list.
  fans.FindItem(2)->SetSelected(false);
  TFormAdvProdSelect form(prompts_);
  form.LoadData(fans);
  form.show();
  auto* tree = form.findChild<QTreeWidget*>("ACTreeView");
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);

  // The file answer has to be ready before the click, because the button asks for it straight
  // away. The test never writes this file; the refusal must leave the tree as it was.
  prompts_.AnswerOpenFile(folder.Dir() + "sel.xml");
  form.findChild<QPushButton*>("GB_LoadFile")->click();
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_EQ(prompts_.Messages()[0].Text, "Dateiformat unbekannt.");
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);

  // The name is given without an extension, and the file is expected with ".zsel" added.
  prompts_.AnswerSaveFile(folder.Dir() + "a");
  form.findChild<QPushButton*>("GB_SaveFile")->click();
  EXPECT_TRUE(fs::exists(folder.Dir() + "a.zsel"));

  // Run after saving, so that the tree differs from the file: main 2 was saved unchecked and is
  // now checked. Loading then has something to undo, and an unchecked box proves that the file was
  // read.
  form.findChild<QPushButton*>("GB_SelectAll")->click();
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Checked);
  EXPECT_EQ(tree->topLevelItem(1)->child(1)->checkState(0), Qt::Checked);

  // The saved choice comes back.
  prompts_.AnswerOpenFile(folder.Dir() + "a.zsel");
  form.findChild<QPushButton*>("GB_LoadFile")->click();
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Checked);
}

TEST_F(ShellDialogsTest, HistoryNewDateLeavesNoOldPanel) {
  // With the start date of 1 January 2026 the rows of May and June count and the one of 2020 is
  // too old. June has no PDF, so its panel must hide the button.
  test::DBFixture db(R"sql(
CREATE TABLE History (Datum TEXT, de TEXT, en TEXT, Info_PDF TEXT, Icon TEXT, Bearbeiter TEXT);
INSERT INTO History VALUES ('2026-05-01', '', '{\rtf1 May}', 'LNG_a.pdf', '', 'Team');
INSERT INTO History VALUES ('2026-06-10', '', '{\rtf1 June}', NULL, '', 'Team');
INSERT INTO History VALUES ('2020-01-01', '', '{\rtf1 Nothing}', NULL, '', 'Zephra10');
)sql");
  // Today's date is passed in as a function and fixed at 15 June 2026, so the result does not
  // depend on the day the test runs.
  THistoryModel model(&db.Com(), [] { return EncodeDate(2026, 6, 15); });
  TFormHistorie form(model, prompts_);
  form.SetFromDate(EncodeDate(2026, 1, 1));
  form.show();
  EXPECT_EQ(form.PanelCount(), 2);
  auto panels = form.findChildren<TFormHElement*>();
  ASSERT_EQ(panels.size(), 2);
  // The newest entry comes first: June at index 0, May at index 1.
  EXPECT_EQ(panels[0]->findChild<QLabel*>("LabelDatum")->text(), "06/10/2026");
  EXPECT_FALSE(panels[0]->findChild<QPushButton*>("ImagePDF")->isVisible());
  EXPECT_TRUE(panels[1]->findChild<QPushButton*>("ImagePDF")->isVisible());
  // The stored name "LNG_a.pdf" is a pattern; its LNG part is replaced by the language, here EN.
  EXPECT_EQ(panels[1]->PDF_File(), "EN_a.pdf");

  form.findChild<QDateEdit*>("UpToDateFrom")->setDate(QDate(2026, 6, 1));
  // Qt frees an object passed to deleteLater only when its DeferredDelete event is handled, and no
  // event loop runs here. Sending these events now removes the old panels before the children are
  // looked up.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.PanelCount(), 1);
  form.findChild<QDateEdit*>("UpToDateFrom")->setDate(QDate(2026, 6, 12));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Counts the real child widgets and not PanelCount, so an old panel still hanging in the form
  // would be noticed. No row is dated 12 June or later, yet one panel remains, and it carries the
  // model's today, 15 June.
  ASSERT_EQ(form.findChildren<TFormHElement*>().size(), 1);
  EXPECT_EQ(form.findChildren<TFormHElement*>()[0]->findChild<QLabel*>("LabelDatum")->text(),
            "06/15/2026");
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(ShellDialogsTest, PackagesOfflineHidesTheButtons) {
  // The queue points at the local machine and a folder that does not exist, so the test needs
  // neither a network nor packages on disk.
  TPackageQueue queue("http://127.0.0.1:1/", "/nonexistent/");
  TFormSelPackages form(queue);
  form.show();
  // Before any download starts there is nothing to cancel, while closing must be possible.
  EXPECT_FALSE(form.findChild<QPushButton*>("GB_Cancel_DL")->isVisible());
  EXPECT_TRUE(form.findChild<QPushButton*>("GB_Close")->isEnabled());
  form.SetOffline();
  // Counts only the hidden buttons whose names start with "ASB_". A single one left visible, or
  // missing from the form, would give 13 instead of 14.
  int hidden = 0;
  for (QPushButton* b : form.findChildren<QPushButton*>()) {
    if (b->objectName().startsWith("ASB_")) hidden += b->isVisible() ? 0 : 1;
  }
  EXPECT_EQ(hidden, 14);
}

}  // namespace
}  // namespace zephra
