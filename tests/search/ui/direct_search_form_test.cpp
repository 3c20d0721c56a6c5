// The direct-search window on the sample catalogue: typing fills the list, selecting
// a row shows its documents; the tender-text writer's files.
#include "search/ui/direct_search_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/zip_archive.h"
#include "base/text/text_routines.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/list_keys.h"
#include "base/ui/tile.h"
#include "tests/support/files_fixture.h"
#include "tests/support/languages_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/search_setup.h"

namespace zephra::ui {
namespace {

class ZadadoRadiFormTest : public ::testing::Test {
 protected:
  ZadadoRadiFormTest()
      : setup_(test::SampleCatalogueFolder()), form_({&prompts_, nullptr, nullptr}) {
    ::zephra::test::ConnectCatalogue(form_.ZephraDF, test::SampleCatalogueFolder());
    form_.ZephraDF.Currencies = &setup_.Currencies;
    form_.ZephraDF.SetCurrencyID(1);
  }
  void TearDown() override { ResetGlobals(); }
  void WaitForRows() {
    test::WaitUntil([this] { return form_.AdvListView1->model()->rowCount() > 0; });
  }

  ::zephra::test::TSearchSetup setup_;
  ScriptedPrompts prompts_;
  TFormZadadoRadi form_;
};

TEST_F(ZadadoRadiFormTest, TypingShowsRowsAndSelectingShowsDocuments) {
  form_.Core().Interval = 0;
  form_.show();
  QTest::keyClicks(form_.EditName, "*");
  WaitForRows();
  const int rows = form_.AdvListView1->model()->rowCount();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(static_cast<std::size_t>(rows), form_.Core().Rows().size());
  EXPECT_FALSE(form_.SB_AccAddFiles->isVisible()) << "nothing selected";
  form_.AdvListView1->setCurrentIndex(form_.AdvListView1->model()->index(0, 0));
  const std::size_t documents = form_.Core().QuickInfo({0}).Documents.size();
  ASSERT_GT(documents, 0u) << "the sample's fans have product information";
  EXPECT_TRUE(form_.SB_AccAddFiles->isVisible());
  EXPECT_EQ(static_cast<std::size_t>(
                form_.SB_AccAddFiles->widget()->findChildren<TForm_DLPanel*>().size()),
            documents);
  EXPECT_TRUE(form_.GB_SelectFan->isVisible());
  EXPECT_TRUE(prompts_.Records().empty());
}

// The panels made anew at each selection show the one picture of their file type: a
// picture made anew would leave its drawn sizes in Qt's pixmap cache at each selection.
TEST_F(ZadadoRadiFormTest, ReselectedDocumentsShareTheirPictures) {
  form_.Core().Interval = 0;
  form_.show();
  QTest::keyClicks(form_.EditName, "*");
  WaitForRows();
  ASSERT_GT(form_.AdvListView1->model()->rowCount(), 1);
  const auto pictures = [this] {
    std::map<std::string, qint64> keys;
    for (auto* panel : form_.SB_AccAddFiles->widget()->findChildren<TForm_DLPanel*>())
      keys[panel->ASB_Download1->toolTip().toStdString()] = panel->ASB_Download1->icon().cacheKey();
    return keys;
  };
  form_.AdvListView1->setCurrentIndex(form_.AdvListView1->model()->index(0, 0));
  const std::map<std::string, qint64> first = pictures();
  ASSERT_FALSE(first.empty());
  form_.AdvListView1->setCurrentIndex(form_.AdvListView1->model()->index(1, 0));
  form_.AdvListView1->setCurrentIndex(form_.AdvListView1->model()->index(0, 0));
  EXPECT_EQ(pictures(), first);
}

// In English a found variant's designation reads in English, not as the catalogue's
// German text.
TEST_F(ZadadoRadiFormTest, FoundDesignationsInTheLanguage) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().ProgramLanguage = 1033;
  Globals().AppLanguage->SetLangID(1033);
  form_.Core().Interval = 0;
  form_.show();
  QTest::keyClicks(form_.EditName, "WAX 250-4E*");
  WaitForRows();
  std::vector<std::string> designations;
  for (const TDirectRow& row : form_.Core().Rows()) designations.push_back(row.Texts[0]);
  EXPECT_NE(std::find(designations.begin(), designations.end(), "WAX 250-4E with repair switch"),
            designations.end());
  for (const std::string& d : designations) EXPECT_EQ(d.find(" mit "), std::string::npos) << d;
}

// The sample's wiring diagrams are found by number and by motor type as the fields' hints
// show them, each with its short text and its diagram as a document of the folder "WD"
// that the data folder holds; the labels, columns and line of the search read in English.
TEST_F(ZadadoRadiFormTest, SampleWiringDiagramsFoundAsTheHintsShow) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().ProgramLanguage = 1033;
  Globals().AppLanguage->SetLangID(1033);
  form_.Core().Interval = 60000;  // the search runs when the test says
  form_.show();
  emit form_.ASP_SearchWD->clicked();
  ASSERT_EQ(form_.Core().SearchTyp(), stWiringDiagrams);
  EXPECT_EQ(form_.Label9->text().toStdString(), "Wiring diagram no.:");
  EXPECT_EQ(form_.Label10->text().toStdString(), "Motor type:");
  EXPECT_EQ(form_.EditArtNr->placeholderText().toStdString(), "e.g.: WD-100 / WD*");
  std::vector<std::string> captions;
  for (int c = 0; c < form_.AdvListView1->model()->columnCount(); ++c)
    captions.push_back(
        form_.AdvListView1->model()->headerData(c, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Wiring diagram no.", "Designation", "Motor type"}));
  const struct {
    QLineEdit* Field;
    const char* Text;
    const char* Line;
    std::vector<std::string> Numbers;
  } cases[] = {
      {form_.EditArtNr, "WD-100", "1 for Wiring diagram no.: WD-100", {"WD-100"}},
      {form_.EditArtNr,
       "WD*",
       "5 for Wiring diagram no.: WD*",
       {"WD-100", "WD-200", "WD-300", "WD-400", "WD-500"}},
      {form_.EditName, "EC", "2 for Motor type: EC", {"WD-300", "WD-400"}},
      {form_.EditName, "IEC", "1 for Motor type: IEC", {"WD-500"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    c.Field->selectAll();
    QTest::keyClicks(c.Field, c.Text);
    form_.Timer1Timer();
    EXPECT_EQ(form_.LabelQuery->text().toStdString(), c.Line);
    std::vector<std::string> numbers;
    for (const TDirectRow& row : form_.Core().Rows()) numbers.push_back(row.Texts[0]);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, c.Numbers);
    for (int r = 0; r < static_cast<int>(form_.Core().Rows().size()); ++r) {
      const TDirectQuickInfo info = form_.Core().QuickInfo({r});
      EXPECT_FALSE(info.ShortDes.empty()) << form_.Core().Rows()[r].Texts[0];
      const auto wd = std::find_if(info.Documents.begin(), info.Documents.end(),
                                   [](const TDocumentEntry& e) { return e.Folder == "WD"; });
      ASSERT_NE(wd, info.Documents.end()) << form_.Core().Rows()[r].Texts[0];
      EXPECT_TRUE(std::filesystem::is_regular_file(test::SampleCatalogueFolder() + "Data/WD/" +
                                                   wd->FileName))
          << wd->FileName;
    }
  }
}

// Return (or Enter) in a field searches its text at once, in every mode and type of the
// window, and hands nothing over: no row is marked and none opens or is added, the window
// stays and no button is pressed (no export file asked for). A row the user marked is not
// opened by Return in a field either: the field searches again.
struct TReturnInField {
  const char* Name;
  TDirectMode Mode;
  int Type;  // the type panel clicked in the mode of all three
  QLineEdit* TFormZadadoRadi::*Field;
  const char* Text;
  Qt::Key Key;
  bool Found = true;  // the sample catalogue has rows for the text
};

void PrintTo(const TReturnInField& c, std::ostream* os) { *os << c.Name; }

class ZadadoRadiReturnTest : public ZadadoRadiFormTest,
                             public ::testing::WithParamInterface<TReturnInField> {};

TEST_P(ZadadoRadiReturnTest, ReturnInAFieldSearchesAndHandsNothingOver) {
  const TReturnInField& c = GetParam();
  form_.SetMode(c.Mode);
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  if (c.Mode == TDirectMode::dimAll) {
    Tile* panels[] = {form_.ASP_SearchFan, form_.ASP_SearchAcc, form_.ASP_SearchWD};
    QTest::mouseClick(panels[c.Type], Qt::LeftButton);
  }
  ASSERT_EQ(form_.Core().SearchTyp(), c.Type);
  form_.Core().Interval = 60000;  // no search but by Return
  QLineEdit* field = form_.*(c.Field);
  field->setFocus();
  QTest::keyClicks(field, c.Text);
  ASSERT_EQ(form_.AdvListView1->model()->rowCount(), 0);
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press == 0 ? "Return after typing" : "Return with a row marked");
    QTest::keyClick(field, c.Key);
    EXPECT_FALSE(form_.Timer1().Active());
    EXPECT_NE(form_.LabelQuery->text().indexOf(c.Text), -1) << "searched at once";
    EXPECT_EQ(form_.AdvListView1->model()->rowCount() > 0, c.Found);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(form_.Core().mResult, drClosed);
    EXPECT_TRUE(form_.SelectedRows().empty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(prompts_.Records().empty());
    if (c.Found) MarkRow(*form_.AdvListView1, 0);
    field->setFocus();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ZadadoRadiReturnTest,
    ::testing::Values(TReturnInField{"FanName", TDirectMode::dimAll, stFans,
                                     &TFormZadadoRadi::EditName, "WAX*", Qt::Key_Return},
                      TReturnInField{"FanArticleNumber", TDirectMode::dimAll, stFans,
                                     &TFormZadadoRadi::EditArtNr, "1*", Qt::Key_Enter},
                      TReturnInField{"AccessoryName", TDirectMode::dimAll, stAccessories,
                                     &TFormZadadoRadi::EditName, "*gitter", Qt::Key_Return},
                      TReturnInField{"WiringDiagramNumber", TDirectMode::dimAll, stWiringDiagrams,
                                     &TFormZadadoRadi::EditArtNr, "WD*", Qt::Key_Return},
                      TReturnInField{"AccessoryModeName", TDirectMode::dimAcc, stAccessories,
                                     &TFormZadadoRadi::EditName, "*Inbetrieb*", Qt::Key_Return},
                      TReturnInField{"AccessoryModeArticleNumber", TDirectMode::dimAcc,
                                     stAccessories, &TFormZadadoRadi::EditArtNr, "2*",
                                     Qt::Key_Enter}),
    [](const auto& info) { return std::string(info.param.Name); });

// Return right after the dialog opens, the focus still where the dialog put it (on the
// type panel, not in a field): no button is pressed either.
TEST_F(ZadadoRadiFormTest, ReturnBeforeTypingPressesNoButton) {
  form_.Core().Interval = 0;
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QWidget* focus = form_.focusWidget() ? form_.focusWidget() : &form_;
  QTest::keyClick(focus, Qt::Key_Return);
  test::SettleEvents();
  EXPECT_TRUE(form_.isVisible());
  EXPECT_TRUE(prompts_.Records().empty());
}

// The window opened again shows the texts typed last in both fields, but their undo
// histories start afresh: keys typed in earlier openings are not kept for the whole run.
TEST_F(ZadadoRadiFormTest, ReopenedFieldsKeepTheirTextsButNoUndo) {
  form_.Core().Interval = 0;
  for (int opening = 0; opening < 3; ++opening) {
    form_.show();
    for (QLineEdit* edit : {form_.EditArtNr, form_.EditName}) {
      SCOPED_TRACE(edit->objectName().toStdString());
      EXPECT_EQ(edit->text(), opening == 0 ? "" : "WAX") << "opening " << opening;
      EXPECT_FALSE(edit->isUndoAvailable()) << "opening " << opening;
      edit->selectAll();
      QTest::keyClicks(edit, "WAX");
      EXPECT_TRUE(edit->isUndoAvailable());
    }
    form_.hide();
  }
}

// Rows found for the text typed before are not what the field now names while its search
// is still to run after the last keystroke: a double click, Return in the list and "Select
// Product" open none of them but say that the list was made for other criteria; once the
// search has run, the row found opens.
TEST_F(ZadadoRadiFormTest, RowsFoundForAnEarlierTextAreNotOpened) {
  const struct {
    const char* Name;
    void (*Act)(TFormZadadoRadi&);
  } acts[] = {{"double click",
               [](TFormZadadoRadi& f) {
                 emit f.AdvListView1->doubleClicked(f.AdvListView1->model()->index(0, 0));
               }},
              {"Return in the list",
               [](TFormZadadoRadi& f) {
                 f.AdvListView1->setFocus();
                 QTest::keyClick(f.AdvListView1, Qt::Key_Return);
               }},
              {"Select Product", [](TFormZadadoRadi& f) { f.GB_SelectFan->click(); }}};
  for (const auto& act : acts) {
    SCOPED_TRACE(act.Name);
    prompts_.Clear();
    form_.EditName->clear();
    form_.Core().Interval = 0;
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    form_.EditName->setFocus();
    QTest::keyClicks(form_.EditName, "WAX 250*");
    test::WaitUntil([this] { return !form_.Timer1().Active(); });
    ASSERT_GT(form_.AdvListView1->model()->rowCount(), 0);
    MarkRow(*form_.AdvListView1, 0);
    form_.Core().Interval = 60000;  // the next text's search waits
    form_.EditName->setFocus();
    form_.EditName->selectAll();
    QTest::keyClicks(form_.EditName, "WAX*");
    act.Act(form_);
    EXPECT_TRUE(form_.isVisible()) << "a row of the earlier text opened";
    ASSERT_EQ(prompts_.Records().size(), 1u);
    EXPECT_EQ(prompts_.Records()[0].Text,
              "Die Liste wurde f\u00fcr andere Suchkriterien erstellt. Bitte erneut suchen.");
    form_.Timer1Timer();  // the search of the text in the field
    ASSERT_GT(form_.AdvListView1->model()->rowCount(), 0);
    MarkRow(*form_.AdvListView1, 0);
    act.Act(form_);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(prompts_.Records().size(), 1u);
  }
}

class TenderTextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = test::SampleCatalogueFolder();
    ASSERT_TRUE(OpenDBConnection(
        &tender_, {kProviderJet, dir, "TxtTender.mdb", "", TDBmode::dbmRead, "", ""}));
    ASSERT_TRUE(
        OpenDBConnection(&blocks_, {kProviderJet, dir, "TxtBS.mdb", "", TDBmode::dbmRead, "", ""}));
    Globals().TextBlockConn = &blocks_;
    Globals().ProgramLanguage = 1031;
    TDBQuery q(&tender_);
    q.SetSQL("SELECT Kennung FROM TexteA WHERE Kennung LIKE 'AT-ACC-%' ORDER BY Kennung");
    q.Open();
    ASSERT_FALSE(q.Eof());
    hit_.AText = q.FieldValue(0).Text();
    hit_.ArtNr = "ACC-1";
    hit_.vTyp = "Gitter Gr\u00f6\u00dfe 250";
    hit_.Gewicht = 2.5;
    hit_.AddBlocks = "LEN=400,MAT=Stahl verzinkt";
  }
  void TearDown() override { ResetGlobals(); }

  ::zephra::test::GermanEnglishLanguages languages_;
  TDBConnection tender_, blocks_;
  ::zephra::test::TempFolder tmp_;
  TDFResult hit_;
};

TEST_F(TenderTextWriterTest, DocxWrappedTextAndNoText) {
  TTenderTextWriter writer(&tender_);
  const std::string docx = tmp_.Dir() + "a.docx";
  ASSERT_TRUE(writer.WriteTenderText(hit_, docx, true, 0));
  EXPECT_GT(UnzipAll(docx, tmp_.Dir() + "docx", ""), 0);
  EXPECT_TRUE(std::filesystem::exists(tmp_.Dir() + "docx/word/document.xml"));

  const std::string txt = tmp_.Dir() + "a.txt";
  ASSERT_TRUE(writer.WriteTenderText(hit_, txt, false, 20));
  const std::string bytes = ::zephra::test::ReadFileText(txt);
  EXPECT_NE(bytes.find("Gr\xf6\xdf"
                       "e"),
            std::string::npos)
      << "Windows-1252";
  EXPECT_NE(bytes.find("Stahl"), std::string::npos) << "placeholders filled";
  const std::vector<std::string> lines = SplitTextLines(bytes);
  EXPECT_GT(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 20u) << line;

  hit_.AText = "AT-NONE";
  EXPECT_FALSE(writer.WriteTenderText(hit_, tmp_.Dir() + "none.txt", false, 20));
  EXPECT_FALSE(std::filesystem::exists(tmp_.Dir() + "none.txt")) << "no text, no file";
}

}  // namespace
}  // namespace zephra::ui
