// The product-information preview: loading blocks with pictures and separators, the
// report's pages, variables and pictures, the PDF export and the window's painting.

#include "viewer/ui/documents/pi_preview.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <filesystem>
#include <regex>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/files_fixture.h"
#include "tests/support/languages_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/documents/pi_preview_form.h"

namespace zephra::viewer {
namespace {

using report::test::CommandOutput;
using report::test::PdfText;
using zephra::test::TempFolder;

// Records the reports it is asked to show.
class TRecordingViewer : public report::IReportViewer {
 public:
  // Keeps just the modal flag and ignores the report, so the length of Modal is the number of
  // reports shown and its entries give the order of the calls.
  void ShowReport(const report::TReport&, bool modal) override { Modal.push_back(modal); }
  std::vector<bool> Modal;
};

// Writes one paragraph per line. With more than one line each paragraph ends in its number:
// Rtf("A", 2) holds "A 1" and "A 2", while Rtf("A") holds a plain "A". A test that looks for the
// last number therefore proves that the whole text arrived.
std::string Rtf(const std::string& text, int lines = 1) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < lines; ++i)
    rtf += text + (lines > 1 ? " " + std::to_string(i + 1) : "") + "\\par ";
  return rtf + "}";
}

// Blocks with German and English texts and pictures in a temporary folder.
class PIPreviewTest : public ::testing::Test {
 protected:
  // preview_ is built from viewer_, so viewer_ has to be declared before it. Language 1033 is the
  // English the tests expect unless they set another.
  PIPreviewTest() : preview_(viewer_) {
    preview_.ImageDir = tmp_.Dir();
    preview_.Language = 1033;
    // Real image files, since exports and prints are later checked for the pictures themselves.
    // The names are appended straight to Dir(), which relies on that path ending in a separator.
    for (const char* name : {"one.png", "two.png", "three.png", "de_photo.png", "en_photo.png"}) {
      QImage image(80, 60, QImage::Format_RGB32);
      image.fill(QColor(200, 40, 40));
      image.save(QString::fromStdString(tmp_.Dir() + name));
    }
  }

  // Both languages get the same text behind a different first word, so "Deutsch" or "English" in
  // the output shows which translation was taken. The picture's top of 12 counts from the start of
  // its block; tests subtract it to find where the block begins.
  static void SetBlock(TBlock& block, const std::string& key, const std::string& text, int lines,
                       const char* picture = nullptr) {
    block.Kennung = key;
    block.Version = 4;
    block.Texte.SetTranslation(Rtf("Deutsch " + text, lines), 1031);
    block.Texte.SetTranslation(Rtf("English " + text, lines), 1033);
    if (picture) {
      TPic* pic = block.Pics.AddItem();
      pic->Filename = picture;
      pic->SetLeft(10);
      pic->SetTop(12);
      pic->SetWidth(80);
      pic->SetHeight(60);
    }
  }
  // Adds to the blocks already there, so tests can follow MakePI with blocks of their own and keep
  // the order of the calls.
  TBlock* AddUsed(const std::string& key, const std::string& text, int lines,
                  const char* picture = nullptr) {
    TBlock* block = pi_.UsedBlocks.AddItem();
    SetBlock(*block, key, text, lines, picture);
    return block;
  }
  // Title and contents get no picture; each used block gets one, taken in turn from three files,
  // so a fourth block would show one.png again. The keys run from PIB-1, and that prefix is what
  // PictureItems counts by.
  void MakePI(int blocks) {
    pi_.Kennung = "PI-1";
    pi_.Version = 7;
    SetBlock(pi_.TitleBlock, "PIT-1", "Titel", 2);
    SetBlock(pi_.ContentBlock, "PIC-1", "Inhalt", 3);
    const char* pictures[] = {"one.png", "two.png", "three.png"};
    for (int i = 0; i < blocks; ++i)
      AddUsed("PIB-" + std::to_string(i + 1), "Block " + std::to_string(i + 1), 6, pictures[i % 3]);
  }
  // Collects the items of one name over the prepared pages in page order, so index 0 is the first
  // one printed. The pointers lead into the report's own pages; fetch them again after another
  // print. The const_cast lets this const helper reach frxPIReport().
  std::vector<const report::TPreparedItem*> Items(const std::string& name) const {
    std::vector<const report::TPreparedItem*> all;
    for (const auto& page : const_cast<TPIPreview&>(preview_).frxPIReport().Prepared().Pages)
      for (const auto* item : page.Find(name)) all.push_back(item);
    return all;
  }
  // A picture item is named after its block's key, so the prefix "Pic_PI" matches the blocks of
  // MakePI, such as PIB-1. It leaves out the logo Pic_ZP10Logo and pictures of blocks with other
  // keys, such as AT-1.
  int PictureItems() const {
    int n = 0;
    for (const auto& page : const_cast<TPIPreview&>(preview_).frxPIReport().Prepared().Pages)
      for (const auto& item : page.Items)
        if (item.Kind == report::TKind::Picture && item.Name.rfind("Pic_PI", 0) == 0) ++n;
    return n;
  }

  // Members are built in this order and destroyed in reverse: the preview goes before the viewer
  // it refers to and before the folder its pictures lie in.
  test::GermanEnglishLanguages langs_;
  TempFolder tmp_;
  TRecordingViewer viewer_;
  TPIPreview preview_;
  TProductInfo pi_;
};

// Separators stand between blocks, so three blocks give two. Each one has to span the editor from
// its left edge and lie lower than the one before.
TEST_F(PIPreviewTest, ThreeBlocksShowTwoSeparatorsAndPicturesMovedByTheirBlock) {
  MakePI(3);
  preview_.LoadPI(&pi_, TNZType::ntProg);
  ASSERT_EQ(preview_.Shapes().Count(), 2);
  ASSERT_EQ(preview_.Pics().Count(), 3);
  // Starts below zero so that the first separator passes at any row from 0 on.
  int lastTop = -1;
  for (int i = 0; i < 2; ++i) {
    const TShape& s = *preview_.Shapes().GetItem(i);
    EXPECT_EQ(s.Left, 0);
    EXPECT_EQ(s.Width, preview_.EditorWidth());
    EXPECT_EQ(s.Height, 2);
    EXPECT_GT(s.Top, lastTop);
    lastTop = s.Top;
  }
  // each block's picture moved down by the place its block starts: below the separator before it
  const int margin = static_cast<int>(preview_.RichEditor().Document().documentMargin());
  // Nothing stands above the first block, so its start is the document margin alone: with a margin
  // of 4 the picture would lie at 12 + 4 = 16.
  EXPECT_EQ(preview_.Pics().GetItem(0)->Top(), 12 + margin)
      << "the first block starts below the margin";
  // A loose bound: the second picture may begin up to 30 above the first separator, but no higher.
  EXPECT_GT(preview_.Pics().GetItem(1)->Top(), preview_.Shapes().GetItem(0)->Top - 30);
  // After loading, OffSet still holds the start of the last block, so the third picture's top less
  // its own 12 must equal it.
  EXPECT_EQ(preview_.Pics().GetItem(2)->Top() - 12, preview_.OffSet.y());
  const std::string text = preview_.RichEditor().Document().toPlainText().toStdString();
  // The sixth line of the third block is the very last text, so finding it shows that nothing was
  // cut off.
  EXPECT_NE(text.find("English Block 3 6"), std::string::npos);
  EXPECT_EQ(text.find("Deutsch"), std::string::npos);
  // The flag is read while loading, which is why the product information is loaded again before
  // the count.
  preview_.IgnorePics = true;
  preview_.LoadPI(&pi_, TNZType::ntProg);
  EXPECT_EQ(preview_.Pics().Count(), 0);
  // Loading a null product information is allowed and empties the preview: neither text nor
  // separators of the previous load remain.
  preview_.LoadPI(nullptr, TNZType::ntProg);
  EXPECT_TRUE(preview_.RichEditor().Document().isEmpty());
  EXPECT_EQ(preview_.Shapes().Count(), 0);
}

// A picture stands where its block says; the text it would cover moves below it (also
// the next block's text under a picture taller than its own block), at any width.
TEST_F(PIPreviewTest, NoPictureCoversText) {
  MakePI(2);
  // One line of text beside a picture 60 high: the picture reaches past the end of its block, so
  // the block added next must move down too.
  AddUsed("PIB-short", "Short", 1, "two.png");
  AddUsed("PIB-after", "After", 3);
  // The narrow width wraps the lines more often, which shifts the rows that the pictures could
  // cover. It is set before loading, because the text is laid out for it then.
  for (int width : {650, 200}) {
    preview_.SetEditorWidth(width);
    preview_.LoadPI(&pi_, TNZType::ntProg);
    ASSERT_EQ(preview_.Pics().Count(), 3);
    EXPECT_EQ(preview_.LinesUnderPictures(), std::vector<std::string>()) << "width " << width;
    // Loading a single block replaces the product information, so one picture is left of the
    // three.
    preview_.LoadBlock(pi_.UsedBlocks.GetItem(0), TNZType::ntProg);
    ASSERT_EQ(preview_.Pics().Count(), 1);
    EXPECT_EQ(preview_.LinesUnderPictures(), std::vector<std::string>())
        << "one block, width " << width;
  }
  const std::string text = preview_.RichEditor().Document().toPlainText().toStdString();
  EXPECT_NE(text.find("English Block 1 6"), std::string::npos) << "no text lost";
}

TEST_F(PIPreviewTest, PrintWithTitleAndContentsPagesOrAppendedFromAPageIndex) {
  MakePI(2);
  preview_.LoadPI(&pi_, TNZType::ntProg);
  // With no page index set, the title is page 1 and the contents page 2, so the first block page
  // has to carry the number 3.
  preview_.PrintPI(true);
  EXPECT_EQ(viewer_.Modal, std::vector<bool>{true});
  EXPECT_EQ(Items("TitleRich").size(), 1u);
  EXPECT_EQ(Items("ContentRich").size(), 1u);
  EXPECT_EQ(Items("MemoCallUs").size(), 1u);
  EXPECT_TRUE(Items("MemoToday").empty());
  EXPECT_TRUE(Items("MemoProgVersion").empty());
  ASSERT_FALSE(Items("MemoSinglePage").empty());
  EXPECT_NE(Items("MemoSinglePage")[0]->Text.toStdString().find(" 3 "), std::string::npos)
      << "after title and contents";
  EXPECT_TRUE(Items("ProjectPosition").empty()) << "no project position";

  // A page index of 5 means that five pages come before these. Title and contents are left out and
  // the block pages count on from 6, which the loop below checks page by page.
  preview_.FirstPageIndex = 5;
  preview_.VersionInfo = "Zephra 10.0.1";
  preview_.ProjectPos = "Pos. 2";
  preview_.ModalReport = false;
  preview_.PrintPI(true);
  // The viewer keeps both calls: the first print was modal by default, the second follows
  // ModalReport.
  EXPECT_EQ(viewer_.Modal, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Items("TitleRich").empty());
  EXPECT_TRUE(Items("ContentRich").empty());
  EXPECT_TRUE(Items("MemoCallUs").empty());
  EXPECT_FALSE(Items("Pic_ZP10Logo").empty());
  ASSERT_FALSE(Items("MemoProgVersion").empty());
  EXPECT_EQ(Items("MemoProgVersion")[0]->Text.toStdString(), "Zephra 10.0.1");
  // The expected text comes from the translation for 1033, so the date line has to follow the
  // preview's language.
  EXPECT_EQ(Items("MemoToday")[0]->Text.toStdString(), TranslateTextTo("$CN_TODAY", 1033));
  const auto pages = Items("MemoSinglePage");
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_NE(pages[i]->Text.toStdString().find(" " + std::to_string(6 + i) + " "),
              std::string::npos)
        << pages[i]->Text.toStdString();
  EXPECT_EQ(Items("ProjectPosition").size(), pages.size()) << "under every page header";
  // Printing runs the blocks through the same editor. Afterwards myBlock() is the last of them, so
  // code that needs another block in the editor has to load it again.
  EXPECT_EQ(preview_.myBlock(), pi_.UsedBlocks.GetItem(1))
      << "the editor shows the last block printed";
}

TEST_F(PIPreviewTest, EachBlockPrintsOnlyItsOwnPictures) {
  // the fault: pictures added to the block band stayed there for the later blocks
  MakePI(2);
  // Title and contents must hold no picture here, so that the counts below belong to the two used
  // blocks alone.
  pi_.TitleBlock.Pics.ClearData();
  pi_.ContentBlock.Pics.ClearData();
  preview_.LoadPI(&pi_, TNZType::ntProg);
  const std::string file = tmp_.Dir() + "blocks.pdf";
  ASSERT_TRUE(preview_.ExportPI(file));
  EXPECT_EQ(PictureItems(), 2);
  // pdfimages prints two heading lines before its entries, so two images make four lines. If the
  // first block's picture stayed on the band, the second block would print it again and the list
  // would have five.
  const std::vector<std::string> images =
      report::test::TextLines(CommandOutput("pdfimages -list '" + file + "'"));
  EXPECT_EQ(images.size(), 2u + 2u) << "two images in all";
}

// The product information is loaded first on purpose: PrintBlock has to print the block loaded
// after it, without a title page and without text from the used blocks.
TEST_F(PIPreviewTest, SingleBlockPrintFollowsThePrintAskedFor) {
  MakePI(2);
  preview_.LoadPI(&pi_, TNZType::ntProg);
  TBlock tender;
  SetBlock(tender, "AT-1", "Ausschreibung", 3, "one.png");
  preview_.LoadBlock(&tender, TNZType::ntProg);
  preview_.PrintBlock(false);
  const auto blocks = Items("BlockRich");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_TRUE(blocks[0]->Lines.join(" ").contains("English Ausschreibung 3"))
      << blocks[0]->Lines.join("|").toStdString();
  EXPECT_FALSE(blocks[0]->Lines.join(" ").contains("Block 1"));
  EXPECT_TRUE(preview_.BlockPrinted);
  EXPECT_EQ(PictureItems(), 0) << "picture names carry the block key";
  EXPECT_TRUE(Items("TitleRich").empty());
  // The name is given without an ending; the file appears with ".pdf" added.
  preview_.ExportBlock(tmp_.Dir() + "single");
  EXPECT_TRUE(std::filesystem::exists(tmp_.Path() / "single.pdf"));
}

// One case of the marker test. Name becomes part of the test's name, so it must be unique and made
// of characters GoogleTest accepts there.
struct TLangCase {
  const char* Name;
  const char* File;
  const char* Expected;
};

class PILangMarker : public ::testing::TestWithParam<TLangCase> {};

// The marker is found in any case and anywhere in the name, and just the first one is replaced:
// "LNG_LNG_x.png" becomes "en_LNG_x.png". A name without a marker comes back unchanged.
TEST_P(PILangMarker, FirstMarkerInAnyCaseBecomesTheShortCut) {
  EXPECT_EQ(ReplaceLangMarker(GetParam().File, "en"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PILangMarker,
                         ::testing::Values(TLangCase{"Upper", "LNG_photo.png", "en_photo.png"},
                                           TLangCase{"Lower", "lng_photo.png", "en_photo.png"},
                                           TLangCase{"Mixed", "pic_LnG_a.png", "pic_en_a.png"},
                                           TLangCase{"FirstOnly", "LNG_LNG_x.png", "en_LNG_x.png"},
                                           TLangCase{"None", "photo.png", "photo.png"}),
                         [](const ::testing::TestParamInfo<TLangCase>& info) {
                           return info.param.Name;
                         });

TEST_F(PIPreviewTest, PicturesFollowTheLanguageOnScreenAndInPrint) {
  EXPECT_EQ(GetLangColumn(1031), GetLangShortCut(1031));
  TBlock block;
  // The picture name carries the marker in small letters; with language 1031 it has to lead to the
  // file de_photo.png that the fixture wrote.
  SetBlock(block, "B-L", "Bild", 1, "lng_photo.png");
  preview_.Language = 1031;
  EXPECT_EQ(preview_.PictureFile(*block.Pics.GetItem(0)), tmp_.Dir() + "de_photo.png");
  preview_.LoadBlock(&block, TNZType::ntPrint);
  preview_.PrintBlock(false);
  // The item's name is built from "Pic_", the block's key and the picture's number within the
  // block, counted from 1.
  EXPECT_EQ(Items("Pic_B-L_1").size(), 1u);
}

TEST_F(PIPreviewTest, ExportNamesAndFailures) {
  // With nothing loaded both exports return false instead of writing an empty document.
  EXPECT_FALSE(preview_.ExportPI(tmp_.Dir() + "nothing")) << "nothing loaded";
  EXPECT_FALSE(preview_.ExportBlock(tmp_.Dir() + "nothing"));
  MakePI(1);
  preview_.LoadPI(&pi_, TNZType::ntProg);
  // An ending of .pdf in any case is kept, as in "a.PDF". Another ending is treated as part of the
  // name, so "b.txt" becomes "b.txt.pdf".
  for (const auto& [given, written] : std::vector<std::pair<std::string, std::string>>{
           {"a.PDF", "a.PDF"}, {"b.txt", "b.txt.pdf"}, {"c", "c.pdf"}}) {
    EXPECT_TRUE(preview_.ExportPI(tmp_.Dir() + given)) << given;
    EXPECT_TRUE(std::filesystem::exists(tmp_.Path() / written)) << given;
  }
  // The export does not create missing folders: it returns false and leaves none behind.
  EXPECT_FALSE(preview_.ExportPI(tmp_.Dir() + "missing/folder/d.pdf"));
  EXPECT_FALSE(std::filesystem::exists(tmp_.Path() / "missing"));
}

// A translation table of the fixture: German texts and their English ones.
class PIVariables : public PIPreviewTest {
 protected:
  // Writes a small database, loads the languages from it and makes them the program's. The order
  // matters: the table must exist before loading, and the old globals must be saved before they
  // are replaced.
  void SetUp() override {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((tmp_.Dir() + "ZephraDB.db").c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released INTEGER, LangName TEXT, "
        "ShortCut TEXT);"
        "INSERT INTO Releases VALUES (1, 1031, 1, 'Deutsch', 'de'), (2, 1033, 1, 'English', 'en');"
        "CREATE TABLE Translations (ID TEXT COLLATE NOCASE, de TEXT, de_Date TEXT, en TEXT, "
        "en_Date TEXT);"
        "INSERT INTO Translations VALUES ('Seite', 'Seite', NULL, 'Page', NULL), ('von', 'von', "
        "NULL, 'of', NULL),"
        " ('Produktinformation', 'Produktinformation', NULL, 'Product information', NULL),"
        " ('Sie haben weitere Fragen?', 'Sie haben weitere Fragen?', NULL, 'Any questions?', NULL),"
        " ('Rufen Sie uns an unter', 'Rufen Sie uns an unter', NULL, 'Call us at', NULL),"
        " ('Inhalt', 'Inhalt', NULL, 'Contents', NULL), ('Tel', 'Tel', NULL, 'Phone', NULL),"
        " ('Position', 'Position', NULL, 'Item', NULL), ('Datenblatt', 'Datenblatt', NULL, 'Data "
        "sheet', NULL);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    list_.Source = language_.Source = tmp_.Dir();
    // The catalogue is named with .mdb although the file just written ends in .db; the loading has
    // to find it all the same.
    list_.Catalog = language_.Catalog = "ZephraDB.mdb";
    ASSERT_TRUE(list_.LoadFromDB());
    saved_ = {Globals().AppLangList, Globals().AppLanguage};
    Globals().AppLangList = &list_;
    Globals().AppLanguage = &language_;
    // The fallbacks and the language are set before LoadLanguages reads the table.
    language_.SetFallBack1(1033);
    language_.SetFallBack2(1031);
    language_.SetLangID(1031);
    ASSERT_TRUE(language_.LoadLanguages());
  }
  // Puts the saved pointers back before the fixture's own list and language are destroyed;
  // otherwise the globals would point at dead objects.
  void TearDown() override {
    Globals().AppLangList = saved_.first;
    Globals().AppLanguage = saved_.second;
  }
  // Turns a variable's value into text for comparing: a string as it is, a number without its
  // fraction (7.0 gives "7"), and anything else as "<empty>", which is also what an unknown name
  // gives.
  std::string Text(const std::string& name, int page = 0) {
    const report::TReportValue v = preview_.Variable(name, {page, nullptr, -1});
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(static_cast<int>(*d));
    return "<empty>";
  }

  TQmListOfLanguages list_;
  TQmLanguage language_;
  std::pair<TQmListOfLanguages*, TQmLanguage*> saved_;
};

TEST_F(PIVariables, TableInTwoLanguages) {
  MakePI(1);
  preview_.LoadPI(&pi_, TNZType::ntProg);
  preview_.Address.Firma = "Kelvara";
  preview_.Address.Telefon = "0123";
  preview_.PageTitle = "Datenblatt";
  preview_.ProjectPos = "3.1";
  preview_.VersionInfo = "V 10";
  preview_.FirstPageIndex = 4;
  struct TRow {
    const char* Name;
    const char* German;
    const char* English;
  };
  // The rows are read for page index 2 with a first page index of 4, so CurPage is 4 + 2 + 1 = 7.
  // "Seite" opens a bold tag that "from" closes and opens again, so these values only form valid
  // markup when joined in that order.
  const TRow rows[] = {{"lng", "de", "en"},
                       {"SheetTitle", "Produktinformation", "Product information"},
                       {"Seite", "Seite<b>", "Page<b>"},
                       {"from", "</b>von<b>", "</b>of<b>"},
                       {"Version", "Version 7", "Version 7"},
                       {"Inhalt", "Inhalt", "Contents"},
                       {"AnyQuestions", "Sie haben weitere Fragen?", "Any questions?"},
                       {"PageTitle", "Datenblatt", "Data sheet"},
                       {"CallUs", "Rufen Sie uns an unter 0123", "Call us at 0123"},
                       {"ProgVersion", "V 10", "V 10"},
                       {"Title_ProjectPosition", "Position:", "Position:"},
                       {"ProjectPosition", "3.1", "3.1"},
                       {"CurPage", "7", "7"},
                       {"Unknown", "<empty>", "<empty>"}};
  // The language changes without loading again: the variables are worked out when asked for, not
  // when the product information is loaded.
  for (std::uint16_t lang : {1031, 1033}) {
    preview_.Language = lang;
    for (const TRow& row : rows)
      EXPECT_EQ(Text(row.Name, 2), lang == 1031 ? row.German : row.English)
          << row.Name << " " << lang;
    EXPECT_EQ(Text("Today"), TranslateTextTo("$CN_TODAY", lang));
    EXPECT_NE(Text("AddressLine").find(lang == 1031 ? "Tel" : "Phone"), std::string::npos);
  }
}

TEST_F(PIPreviewTest, WindowDrawsSeparatorsAtTheirRowsWhenScrolled) {
  MakePI(3);
  ScriptedPrompts prompts;
  TFormPIPreview form(false, prompts);
  form.resize(700, 300);
  form.show();
  // Lets the window finish its layout first, because the viewport's width is read below.
  zephra::test::SettleEvents();
  TPIPreview& p = form.Preview();
  p.ImageDir = tmp_.Dir();
  p.Language = 1033;
  // The text must be laid out for the width the window really shows, or lines would wrap
  // differently and the separator would not lie at the row looked for.
  p.SetEditorWidth(form.RichEditor().viewport()->width());
  p.LoadPI(&pi_, TNZType::ntProg);
  ASSERT_EQ(p.Shapes().Count(), 2);
  const int separator = p.Shapes().GetItem(0)->Top;
  auto& view = form.RichEditor();
  for (int scroll : {separator - 100, separator - 40}) {
    view.verticalScrollBar()->setValue(scroll);
    zephra::test::SettleEvents();
    const QImage shot = view.viewport()->grab().toImage();
    // The scroll bar limits the value it is given, so the row is worked out from the value it
    // really took. With the first position taken in full, the separator appears at row 100.
    const int row = separator - view.verticalScrollBar()->value();
    ASSERT_GT(row, 0);
    ASSERT_LT(row, shot.height());
    EXPECT_EQ(shot.pixelColor(shot.width() / 2 + 7, row), QColor(0xC0, 0xC0, 0xC0))
        << "scroll " << scroll;
    // Six rows lower is past the separator's height of 2, so a different colour there shows that a
    // line was drawn and not a grey area.
    EXPECT_NE(shot.pixelColor(shot.width() / 2 + 7, row + 6), QColor(0xC0, 0xC0, 0xC0));
  }
  // The title stays German although the preview's language is English.
  EXPECT_EQ(form.windowTitle(), "Vorschau Programmanzeige");
}

TEST(PISample, ProductInformationOfTheSampleCatalogueInEnglish) {
  TempFolder tmp;
  test::GermanEnglishLanguages langs;
  TSampleProductInfo sample(ui::test::SampleCatalogueFolder());
  TRecordingViewer viewer;
  TPIPreview preview(viewer);
  preview.Language = 1033;
  preview.ImageDir = sample.PicsDir;
  preview.LoadPI(&sample.PI, TNZType::ntProg);
  const std::string file = tmp.Dir() + "sample.pdf";
  ASSERT_TRUE(preview.ExportPI(file));
  const int pages = report::PdfPageCount(file);
  ASSERT_GE(pages, 3) << "title, contents and blocks";
  const std::string text = PdfText(file);
  // every used block's text: its longest word
  int blocks = 0;
  for (int i = 0; i < sample.PI.UsedBlocks.Count(); ++i) {
    const TBlock& block = *sample.PI.UsedBlocks.GetItem(i);
    QTextDocument document;
    ui::LoadRtf(document, block.Texte.GetTranslation(1033));
    QString longest;
    // A single word is searched for because the PDF breaks lines where it likes, which would split
    // a longer phrase. Among words of equal length the first is kept.
    for (const QString& word : document.toPlainText().split(QRegularExpression("\\W+")))
      if (word.size() > longest.size()) longest = word;
    ASSERT_FALSE(longest.isEmpty()) << block.Kennung;
    EXPECT_NE(text.find(longest.toStdString()), std::string::npos)
        << block.Kennung << " " << longest.toStdString();
    ++blocks;
  }
  // Guards the loop above, which would pass without checking anything if there were no used
  // blocks.
  EXPECT_GE(blocks, 2);
  // the content block's two pictures: two images on the contents page
  const std::vector<std::string> images =
      report::test::TextLines(CommandOutput("pdfimages -list '" + file + "'"));
  int onContents = 0;
  // Skips the two heading lines and counts entries whose page is 2. The space after the digit
  // keeps pages such as 20 out.
  for (std::size_t i = 2; i < images.size(); ++i)
    if (std::regex_search(images[i], std::regex("^2\\s"))) ++onContents;
  EXPECT_EQ(onContents, 2);
}

}  // namespace
}  // namespace zephra::viewer
