// The project editor's widgets offscreen: edits, plus and minus, deleting panels and a
// posted open-fan whose position went before it ran.

#include "project/ui/project_editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "project/model/project_csv.h"
#include "project/ui/project_dialogs_form.h"
#include "project/ui/project_item_form.h"
#include "project/ui/project_print_form.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/sample_project_fixture.h"
#include "tests/support/typed_figures.h"
#include "tools/screens/screens.h"

namespace zephra::ui {
namespace {

using zephra::test::AddHandFan;

class EditorFormTest : public ::testing::Test {
 protected:
  EditorFormTest() : editor(project, prompts) { editor.resize(1000, 700); }

  TProject project;
  ScriptedPrompts prompts;
  TFormProjectEditor editor;
};

TEST_F(EditorFormTest, TypingACompanyChangesProjectAndDirtyState) {
  AddHandFan(project, "A", 10);
  editor.FillData();
  const zephra::test::TempFolder folder;
  Globals().ProjectTempDir = folder.Dir();
  prompts.AnswerSaveFile(folder.Dir() + "p.zppf");
  ASSERT_TRUE(editor.Model().SaveAsClick());
  ASSERT_FALSE(editor.Model().Dirty());
  QTest::keyClicks(editor.Edit_ClientCompany, "Acme");
  EXPECT_EQ(project.ClientData.Firma, "Acme");
  EXPECT_TRUE(editor.Model().Dirty());
  Globals().ProjectTempDir.clear();
}

TEST_F(EditorFormTest, PlusAndMinusOnAFanGridPanel) {
  AddHandFan(project, "GRID", 100, 4, 4);
  editor.FillData();
  ASSERT_EQ(editor.Panels().size(), 1u);
  TFormProjectItem& panel = *editor.Panels()[0];
  QTest::mouseClick(panel.ASB_Inc, Qt::LeftButton);
  EXPECT_EQ(project.Items.GetItem(0)->GetPIFAnzahl(), 5);
  EXPECT_EQ(panel.QmEditQuantity->text(), "5");
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "500.00");
  QTest::mouseClick(panel.ASB_Dec, Qt::LeftButton);
  EXPECT_EQ(project.Items.GetItem(0)->GetPIFAnzahl(), 4);
  panel.ASB_Dec->click();  // at the fan count: nothing
  EXPECT_EQ(project.Items.GetItem(0)->GetPIFAnzahl(), 4);
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "400.00");
}

// Every typed text of the table as a position's discount and as its quantity, in both
// number formats: on Return the position takes what the text reads as where it is a
// discount (0 to 100 %) or a quantity (whole, at least the fan count); anything else is
// refused with a message, and the position and the edit keep what they had.
TEST_F(EditorFormTest, TypedDiscountAndQuantityTakenAsMeantOrRefused) {
  TProjectItem& item = AddHandFan(project, "A", 10, 2, 1);
  editor.FillData();
  TFormProjectItem& panel = *editor.Panels()[0];
  const struct {
    QLineEdit* Edit;
    std::function<double()> Value;
    std::function<bool(double)> Takes;
  } fields[] = {{panel.Edit_Discount, [&] { return item.FDiscount; },
                 [](double v) { return v >= 0 && v <= 100; }},
                {panel.QmEditQuantity, [&] { return double(item.GetPIFAnzahl()); },
                 [](double v) { return v >= 1 && v <= 99999 && v == std::floor(v); }}};
  for (const auto& field : fields) {
    SCOPED_TRACE(field.Edit->objectName().toStdString());
    zephra::test::ForEachTypedFigure(
        [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
          prompts.Clear();
          const double before = field.Value();
          const QString shown = field.Edit->text();
          field.Edit->selectAll();
          if (c.Text.empty())
            QTest::keyClick(field.Edit, Qt::Key_Delete);
          else
            QTest::keyClicks(field.Edit, QString::fromStdString(c.Text));
          EXPECT_EQ(field.Edit->text().toStdString(), c.Text);
          QTest::keyClick(field.Edit, Qt::Key_Return);
          const std::optional<double> value =
              c.Text.empty() && field.Edit == panel.Edit_Discount ? 0.0 : c.In(fs);
          if (value && field.Takes(*value)) {
            EXPECT_DOUBLE_EQ(field.Value(), *value);
            EXPECT_TRUE(prompts.Messages().empty());
          } else {
            EXPECT_DOUBLE_EQ(field.Value(), before);
            EXPECT_EQ(field.Edit->text(), shown);
            EXPECT_EQ(prompts.Messages().size(), 1u);
            if (!prompts.Messages().empty()) {
              EXPECT_NE(prompts.Messages()[0].Text.find(c.Text), std::string::npos);
            }
          }
        });
  }
}

// A fan of the sample catalogue on the project tab: what it orders once per fan (its
// protective grille and its repair switch) follows the quantity typed on the position's
// panel or counted with its plus and minus, the other accessories keep theirs, and the
// position's price counts the new quantities. The repair switch goes with the fan and
// cannot be typed (its edit disabled); the grille's quantity can.
TEST(SampleEditorForm, ArticlesOrderedPerFanFollowThePositionsQuantity) {
  zephra::test::RequireSampleCatalogue();
  const zephra::test::SampleTranslations english;
  TSamplePositions samples;
  TProject project(&samples.Com());
  ScriptedPrompts prompts;
  TFormProjectEditor editor(project, prompts);
  TProjectItem& item = samples.AddFan(project);
  project.CalcPrice();
  editor.FillData();
  TFormProjectItem& panel = *editor.Panels()[0];
  // what follows: the ordered articles of kind "MUSTFANCOUNT" and the included ones
  std::map<std::string, int> before;
  for (const auto& acc : item.ArtNoItem->Accessories()) before[acc->ArtNo] = acc->Anzahl;
  const auto follows = [&](const TAccessorie& acc) {
    return acc.AccIncluded || (acc.AccType == "MUSTFANCOUNT" && before[acc.ArtNo] > 0);
  };
  // The quantities the rows show, by article number.
  const auto shown = [&] {
    std::map<std::string, std::string> rows;
    for (const TFormProjectSubItem* row : panel.Rows)
      rows[row->BoundAcc()->ArtNo] = row->QmEditQuantity->text().toStdString();
    return rows;
  };
  const auto check = [&](int quantity) {
    SCOPED_TRACE(quantity);
    EXPECT_EQ(item.GetPIFAnzahl(), quantity);
    const std::map<std::string, std::string> rows = shown();
    std::set<std::string> perFan;
    for (const auto& acc : item.ArtNoItem->Accessories()) {
      EXPECT_EQ(acc->Anzahl, follows(*acc) ? quantity : before[acc->ArtNo]) << acc->ArtNo;
      if (follows(*acc) && !acc->AccIncluded) {
        perFan.insert(AccessoryTitle(*acc));
        EXPECT_EQ(rows.count(acc->ArtNo) ? rows.at(acc->ArtNo) : "", std::to_string(quantity))
            << acc->ArtNo;
      }
    }
    EXPECT_TRUE(perFan.count("Protective grille 400")) << ::testing::PrintToString(perFan);
    EXPECT_TRUE(perFan.count("Repair switch")) << ::testing::PrintToString(perFan);
    EXPECT_DOUBLE_EQ(project.ListPrice, item.ArtNoItem->SumListPrice());
  };
  panel.QmEditQuantity->setFocus();
  panel.QmEditQuantity->selectAll();
  QTest::keyClicks(panel.QmEditQuantity, "3");
  QTest::keyClick(panel.QmEditQuantity, Qt::Key_Return);
  check(3);
  const double listAt3 = project.ListPrice;
  QTest::mouseClick(panel.ASB_Inc, Qt::LeftButton);
  check(4);
  EXPECT_GT(project.ListPrice, listAt3);
  QTest::mouseClick(panel.ASB_Dec, Qt::LeftButton);
  check(3);
  for (const TFormProjectSubItem* row : panel.Rows) {
    if (row->BoundAcc()->AccType != "MUSTFANCOUNT") continue;
    EXPECT_EQ(row->QmEditQuantity->isEnabled(), !row->BoundAcc()->MustHave)
        << row->BoundAcc()->ArtNo;
  }
}

// A fraction typed as a position's quantity, in either way of writing it and under both
// number formats, is refused as no whole number, whether it lies within the quantities
// the position takes or below them (a 4-fan position takes 4 and more); the position and
// the edit keep their quantity.
TEST_F(EditorFormTest, AFractionTypedAsTheQuantityIsRefusedAsNoWholeNumber) {
  const zephra::test::SampleTranslations english;
  TProjectItem& item = AddHandFan(project, "A", 10, 2, 1);
  TProjectItem& four = AddHandFan(project, "B", 10, 4, 4);
  editor.FillData();
  const struct {
    TProjectItem& Item;
    TFormProjectItem& Panel;
    int Quantity;
    std::array<const char*, 2> Typed;
  } cases[] = {{item, *editor.Panels()[0], 2, {"5,5", "5.5"}},
               {four, *editor.Panels()[1], 4, {"2,5", "2.5"}}};
  for (const auto& c : cases) {
    for (const TFormatSettings& format : {GermanFormatSettings(), EnglishFormatSettings()}) {
      ScopedFormatSettings scoped(format);
      for (const char* typed : c.Typed) {
        SCOPED_TRACE(std::string(typed) + " with " + format.DecimalSeparator + " into " +
                     std::to_string(c.Quantity));
        prompts.Clear();
        c.Panel.QmEditQuantity->selectAll();
        QTest::keyClicks(c.Panel.QmEditQuantity, typed);
        QTest::keyClick(c.Panel.QmEditQuantity, Qt::Key_Return);
        EXPECT_EQ(c.Item.GetPIFAnzahl(), c.Quantity);
        EXPECT_EQ(c.Panel.QmEditQuantity->text(), QString::number(c.Quantity));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].Text,
                  std::string("Quantity: ") + typed + " is not a whole number.");
      }
    }
  }
  TFormProjectItem& panel = *editor.Panels()[0];
  // in German the refusal names the field as its label does
  Globals().AppLanguage->SetLangID(1031);
  prompts.Clear();
  panel.QmEditQuantity->selectAll();
  QTest::keyClicks(panel.QmEditQuantity, "5,5");
  QTest::keyClick(panel.QmEditQuantity, Qt::Key_Return);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Anzahl: 5,5 ist keine ganze Zahl.");
}

// An accessory row's quantity is taken when its entry is finished: emptied or half typed,
// the accessory keeps its quantity; Return takes what was typed; a fraction is refused as
// no whole number and the accessory keeps its quantity; an empty entry taken is 0.
TEST_F(EditorFormTest, AnAccessoryRowTakesItsQuantityWhenTheEntryIsFinished) {
  const zephra::test::SampleTranslations english;
  AddHandFan(project, "A", 100, 1, 1, {{"Z-1", 10, 1}});
  editor.FillData();
  TFormProjectItem& panel = *editor.Panels()[0];
  TAccessorie& acc = *project.Items.GetItem(0)->ArtNoItem->Accessories().GetItem(0);
  const auto edit = [&] {
    QLineEdit* e = panel.Rows.at(0)->QmEditQuantity;
    e->setFocus();
    e->selectAll();
    return e;
  };
  QTest::keyClick(edit(), Qt::Key_Delete);
  ASSERT_EQ(panel.Rows.size(), 1u);
  EXPECT_EQ(acc.Anzahl, 1) << "emptied while typing";
  QTest::keyClicks(panel.Rows[0]->QmEditQuantity, "12");
  EXPECT_EQ(acc.Anzahl, 1) << "not taken while typed";
  QTest::keyClick(panel.Rows[0]->QmEditQuantity, Qt::Key_Return);
  EXPECT_EQ(acc.Anzahl, 12);
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "220.00");
  ASSERT_EQ(panel.Rows.size(), 1u);
  QTest::keyClicks(edit(), "5,5");
  QTest::keyClick(panel.Rows[0]->QmEditQuantity, Qt::Key_Return);
  EXPECT_EQ(acc.Anzahl, 12);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Quantity: 5,5 is not a whole number.");
  ASSERT_EQ(panel.Rows.size(), 1u);
  EXPECT_EQ(panel.Rows[0]->QmEditQuantity->text(), "12");
  QTest::keyClick(edit(), Qt::Key_Delete);
  QTest::keyClick(panel.Rows[0]->QmEditQuantity, Qt::Key_Return);
  EXPECT_EQ(acc.Anzahl, 0);
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "100.00");
}

TEST_F(EditorFormTest, DeletingAPanelUpdatesTotalAndLayout) {
  AddHandFan(project, "A", 100, 1, 1, {{"Z-1", 10}});
  AddHandFan(project, "B", 50);
  editor.FillData();
  editor.show();
  ASSERT_EQ(editor.Panels().size(), 2u);
  EXPECT_TRUE(editor.ASB_SortGroups->isVisibleTo(&editor));
  QPointer<TFormProjectItem> first = editor.Panels()[0];
  // A row first, then the panel.
  ASSERT_EQ(first->Rows.size(), 1u);
  first->Rows[0]->SB_Del->click();
  EXPECT_EQ(first->Rows.size(), 0u);
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "150.00");
  first->SB_Del->click();
  EXPECT_EQ(editor.Panels().size(), 1u);
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(editor.Edit_ProjectPrice->text(), "50.00");
  EXPECT_FALSE(editor.ASB_SortGroups->isVisibleTo(&editor));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
}

// The position's "A" makes it an alternative: its rows lose their own "A" (and get it
// back), at once and not only after the panels are made again.
TEST_F(EditorFormTest, AlternativePositionHidesTheRowsAlternativeButtons) {
  AddHandFan(project, "A", 100, 1, 1, {{"Z-1", 10}});
  editor.FillData();
  editor.show();
  TFormProjectItem& panel = *editor.Panels()[0];
  ASSERT_EQ(panel.Rows.size(), 1u);
  EXPECT_TRUE(panel.Rows[0]->ASB_Alternative->isVisibleTo(&panel));
  panel.ASB_Alternative->click();
  ASSERT_TRUE(project.Items.GetItem(0)->PIFan().Alternative);
  ASSERT_EQ(panel.Rows.size(), 1u);
  EXPECT_FALSE(panel.Rows[0]->ASB_Alternative->isVisibleTo(&panel));
  panel.ASB_Alternative->click();
  EXPECT_TRUE(panel.Rows[0]->ASB_Alternative->isVisibleTo(&panel));
}

TEST_F(EditorFormTest, OpenFanThenDeleteBeforeEventsRunOpensNothing) {
  TProjectItem& pi = AddHandFan(project, "A", 100);
  editor.FillData();
  const std::uint64_t id = pi.ID();
  int opened = 0, asked = 0;
  // The main window runs the open later and looks the position up by its id.
  QObject::connect(
      &editor, &TFormProjectEditor::openProjectFan, &editor,
      [&](quint64 positionID) {
        ++asked;
        for (const auto& p : project.Items)
          if (p->ID() == positionID) ++opened;
      },
      Qt::QueuedConnection);
  QSignalSpy removed(&editor, &TFormProjectEditor::projectItemRemoved);
  TFormProjectItem& panel = *editor.Panels()[0];
  panel.SB_openFan->click();
  panel.SB_Del->click();
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toULongLong(), id);
  test::WaitUntil([&] { return asked == 1 && editor.Panels().empty(); });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(editor.Panels().empty());
}

TEST(ProjectScreens, EveryEntryGivesAPicture) {
  TScreenList list;
  AddProjectScreens(list);
  for (const TScreenEntry& entry : list.Entries()) {
    const TScreenShot shot =
        TakeScreenShot(entry, zephra::ui::test::SampleCatalogueFolder(), 1033, "");
    EXPECT_EQ(shot.Error, "") << entry.Name;
  }
}

// The print's options dialog, opened by the project tab's print button, carries one
// name in its window title and its heading, the print's, in the program language.
TEST_F(EditorFormTest, PrintOptionsWindowAndHeadingCarryThePrintsName) {
  const zephra::test::SampleTranslations english;
  AddHandFan(project, "A", 100);
  editor.FillData();
  QString title, heading;
  const auto answering = test::WhenEventsRun([&] {
    auto* dialog = qobject_cast<TFormPO_Project*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    title = dialog->windowTitle();
    if (const auto* label = dialog->findChild<QLabel*>("LabelTitle")) heading = label->text();
    dialog->GB_Cancel->click();
  });
  ASSERT_TRUE(editor.GB_Print->isEnabled());
  editor.GB_Print->click();
  EXPECT_EQ(heading, "Print options");
  EXPECT_EQ(title, heading);
}

// Options that print nothing (the prices alone belong to the article list) are refused
// on OK: the dialog stays open with the boxes as the user clicked them, and the stored
// options keep what was chosen before, for Cancel and for the next print.
TEST_F(EditorFormTest, PrintOptionsThatPrintNothingKeepTheDialogOpenAsClicked) {
  RecordedMessages messages;
  Globals().Messages = &messages;
  const zephra::test::SampleTranslations english;
  AddHandFan(project, "A", 100);
  editor.FillData();
  TExportOptions stored;
  stored.DataSheet = stored.ArticleList = stored.Price = true;
  const TExportOptions before = Globals().PrintProjOptions;
  Globals().PrintProjOptions = stored;
  bool stayedOpen = false;
  std::map<std::string, bool> ticks;
  const auto answering = test::WhenEventsRun([&] {
    auto* dialog = qobject_cast<TFormPO_Project*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    ASSERT_TRUE(dialog->Box(obPrice)->isChecked());
    dialog->Box(obDataSheet)->click();
    dialog->Box(obArticleList)->click();
    dialog->GB_OK->click();
    stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      ticks[box->objectName().toStdString()] = box->isChecked();
    dialog->GB_Cancel->click();
  });
  editor.GB_Print->click();
  Globals().Messages = nullptr;
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(ticks, (std::map<std::string, bool>{{"CB_DS", false},
                                                {"CB_ArtList", false},
                                                {"CB_Price", false},
                                                {"CB_Discount", false},
                                                {"CB_Tender", false},
                                                {"CB_TenderPDF", false},
                                                {"CB_Manuals", false},
                                                {"CB_PI", false},
                                                {"CB_CS", false},
                                                {"CB_ClientContact", false},
                                                {"CB_MyContact", false},
                                                {"CB_AccPI", false}}));
  const TExportOptions kept = Globals().PrintProjOptions;
  Globals().PrintProjOptions = before;
  EXPECT_TRUE(kept.DataSheet && kept.ArticleList && kept.Price);
  ASSERT_EQ(messages.Entries().size(), 1u);
  EXPECT_NE(messages.Entries()[0].Text.find("Nothing is chosen to print"), std::string::npos);
}

TEST(SortListForm, PickModeEnablesOkOnlyWithASelection) {
  TSortListModel model;
  model.Rows = {{"Fan 1", 1}, {"Fan 2", 2}};
  TFormSortList dialog(model);
  dialog.Set4LCC();
  EXPECT_FALSE(dialog.GB_Continue->isEnabled());
  EXPECT_FALSE(dialog.ASB_MoveUp->isVisibleTo(&dialog));
  dialog.ALV_List->setCurrentRow(1);
  EXPECT_TRUE(dialog.GB_Continue->isEnabled());
  dialog.ALV_List->clearSelection();
  EXPECT_FALSE(dialog.GB_Continue->isEnabled());
}

TEST(SpecialAccessorieForm, ANumberOfTheCheckListIsRed) {
  TSpecialAccessorieModel model;
  model.ArtNoCheckList = {"C-1"};
  TFormSpecialAccessorie dialog(model);
  QTest::keyClicks(dialog.Edit_ArtNo, "c-1");
  EXPECT_FALSE(dialog.GB_OK->isEnabled());
  EXPECT_EQ(dialog.Edit_ArtNo->palette().color(QPalette::Text), QColor(Qt::red));
  QTest::keyClick(dialog.Edit_ArtNo, Qt::Key_Backspace);
  QTest::keyClicks(dialog.Edit_ArtNo, "2");
  EXPECT_TRUE(dialog.GB_OK->isEnabled());
  QTest::keyClicks(dialog.Edit_Listprice, "12.5.x3");  // every key kept as typed
  EXPECT_EQ(dialog.Edit_Listprice->text(), "12.5.x3");
}

// A special accessory whose quantity, list price or discount is no number, not one of its
// range, or a fraction for the quantity, is refused with a message naming the field and
// the text and saying which it is; the dialog stays open with every entry as typed, and once mended
// the position is added with its price.
TEST_F(EditorFormTest, SpecialAccessoryRefusesAnEntryThatIsNoNumber) {
  RecordedMessages messages;
  Globals().Messages = &messages;
  ScopedFormatSettings german(GermanFormatSettings());
  const zephra::test::SampleTranslations english;
  const char* const noNumber = "is not a number";
  const char* const outside = "is outside the allowed range";
  const struct {
    const char *Quantity, *Price, *Discount;
    const char* Named;  // the text the message quotes
    const char* Says;
  } refused[] = {{"2x", "250,50", "0", "Quantity: 2x", noNumber},
                 {"-1", "250,50", "0", "Quantity: -1", outside},
                 {"1,5", "250,50", "0", "Quantity: 1,5", "is not a whole number"},
                 {"2", "250,50 EUR", "0", "List price: 250,50 EUR", noNumber},
                 {"2", "250,50", "120", "Discount: 120", outside}};
  std::vector<std::string> typedAfter;
  bool stayedOpen = true;
  const auto answering = test::WhenEventsRun([&] {
    auto* dialog = qobject_cast<TFormSpecialAccessorie*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    QTest::keyClicks(dialog->Edit_Type, "Klappe");
    QTest::keyClicks(dialog->Edit_ArtNo, "K-1");
    for (const auto& c : refused) {
      messages.Clear();
      dialog->Edit_Quantity->setText(c.Quantity);  // typed or pasted alike
      dialog->Edit_Listprice->setText(c.Price);
      dialog->Edit_Discount->setText(c.Discount);
      dialog->GB_OK->click();
      stayedOpen = stayedOpen && dialog->isVisible() && dialog->result() != QDialog::Accepted;
      typedAfter.push_back((dialog->Edit_Quantity->text() + "|" + dialog->Edit_Listprice->text() +
                            "|" + dialog->Edit_Type->text())
                               .toStdString());
      EXPECT_EQ(messages.Entries().size(), 1u) << c.Named;
      if (!messages.Entries().empty()) {
        const std::string& text = messages.Entries()[0].Text;
        EXPECT_NE(text.find(std::string(c.Named) + " " + c.Says), std::string::npos) << text;
      }
    }
    dialog->Edit_Quantity->setText("2");
    dialog->Edit_Listprice->setText("250,50");
    dialog->Edit_Discount->setText("0");
    dialog->GB_OK->click();
  });
  editor.GB_AddSpecAccessorie->click();
  Globals().Messages = nullptr;
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(typedAfter.size(), std::size(refused));
  for (std::size_t i = 0; i < typedAfter.size(); ++i)
    EXPECT_EQ(typedAfter[i], std::string(refused[i].Quantity) + "|" + refused[i].Price + "|Klappe");
  ASSERT_EQ(project.Items.Count(), 1);
  const TAccessorieList& list = project.Items.GetItem(0)->ArtNoItem->Accessories();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItem(0)->Anzahl, 2);
  EXPECT_DOUBLE_EQ(list.GetItem(0)->Price, 250.5);
  EXPECT_DOUBLE_EQ(project.ListPrice, 501);
}

}  // namespace
}  // namespace zephra::ui
