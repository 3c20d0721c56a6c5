// Rich text in the GUI kit: the QTextDocument round trip, the block templates with
// their markers, the accessory placeholders and the sample catalogue's texts.
#include "base/ui/rich_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTextBlock>
#include <cstdlib>
#include <memory>

#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/accessory_placeholders.h"
#include "tests/support/files_fixture.h"
#include "tests/support/languages_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::ui {
namespace {

// Qt's text layout needs an application object.
class QtApp : public testing::Environment {
 public:
  void SetUp() override {
    // Qt allows one application object per process, so an instance made elsewhere is kept and app_
    // stays null.
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc_, argv_);
  }

 private:
  // QGuiApplication takes argc by reference and keeps argv for its whole life, so both are members
  // of this environment and not locals of SetUp.
  int argc_ = 1;
  char name_[8] = "gui";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};
// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and calls its SetUp before the first test.
const auto* const kApp = testing::AddGlobalTestEnvironment(new QtApp);

}  // namespace
}  // namespace zephra::ui

namespace zephra {
// Failures show a document as its RTF.
void PrintTo(const TRichDoc& doc, std::ostream* os) { *os << WriteRtf(doc); }
}  // namespace zephra

namespace zephra::ui {
namespace {

// Wraps a body in a complete RTF document. The body goes in unescaped, so its backslashes act as
// control words and its braces must balance. Code page 1252 gives \'fc its meaning, and \fs20
// counts half points, so the text is 10 pt.
std::string Rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + text +
         "}";
}

// Reads the text back through the same document model the round trip test compares, one string per
// paragraph.
std::vector<std::string> Lines(TRichEditor& e) { return PlainTextLines(RichDocOf(e.Document())); }

TEST(RichTextQt, DocumentRoundTripKeepsFormatsListsTablesAndPictures) {
  const std::string png = [] {
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to take it from.
    img.save(&buffer, "PNG");
    return bytes.toStdString();
  }();
  TRichDoc doc;
  TRichParagraph p;
  p.Format.Align = TRichAlign::raCenter;
  p.Format.LeftIndentTw = 720;
  TRichCharFormat bold;
  bold.Bold = true;
  bold.Color = 0xFF0000;
  TRichCharFormat sub;
  sub.Script = TRichScript::rsSub;
  sub.Highlight = 0xFFFF00;
  sub.Underline = sub.Italic = sub.Strike = true;
  // The line break and the tab belong to the run's text: the newline must come back inside this
  // paragraph and not as a second one.
  AppendRichText(p, TRichCharFormat{}, "Grüße\nzweite Zeile\t");
  AppendRichText(p, bold, "fett");
  AppendRichText(p, sub, "tief");
  // A picture is a run with empty text. The PNG is a real encoded image, while the WMF after it
  // holds just three letters, so its data has to pass through without being decoded.
  p.Runs.push_back({TRichCharFormat{}, "", TRichPicture{TRichPictureKind::pkPng, png, 60, 30}});
  p.Runs.push_back(
      {TRichCharFormat{}, "", TRichPicture{TRichPictureKind::pkWmf, "WMF", 1500, 750}});
  doc.Blocks.push_back(p);
  for (int level : {0, 1}) {
    TRichParagraph item;
    item.Format.List = TRichListKind::lkDecimal;
    item.Format.ListLevel = level;
    AppendRichText(item, TRichCharFormat{}, "item");
    doc.Blocks.push_back(item);
  }
  TRichTable table;
  for (int r = 0; r < 2; ++r) {
    std::vector<TRichCell> row;
    for (int c = 0; c < 2; ++c) {
      TRichCell cell{1500, {TRichParagraph{}}};
      // Numbers the cells row by row: row 1, column 0 gives 'A' + 2, which is C. A swapped row and
      // column would show as a wrong letter.
      AppendRichText(cell.Paragraphs[0], TRichCharFormat{}, std::string(1, char('A' + 2 * r + c)));
      row.push_back(cell);
    }
    table.Rows.push_back(row);
  }
  doc.Blocks.push_back(table);
  // Qt keeps a text block behind a table, so the document ends in a paragraph of its own instead
  // of gaining an empty one on the way.
  TRichParagraph after;
  AppendRichText(after, TRichCharFormat{}, "after");
  doc.Blocks.push_back(after);

  QTextDocument qt;
  LoadRtf(qt, WriteRtf(doc));
  // The first check covers the way into Qt, the second the way out again. If just the second
  // fails, look at SaveRtf or at ReadRtf on its output.
  EXPECT_EQ(RichDocOf(qt), doc);
  EXPECT_EQ(ReadRtf(SaveRtf(qt)), doc);
}

TEST(RichTextQt, BadRtfRaisesAndLeavesTheDocument) {
  QTextDocument qt;
  qt.setPlainText("keep");
  // The group is never closed. The error has to come before the old content is touched.
  EXPECT_THROW(LoadRtf(qt, "{\\rtf1 open"), TRtfError);
  EXPECT_EQ(qt.toPlainText(), "keep");
}

// A text-block database with the blocks of the templates below.
class Templates : public testing::Test {
 protected:
  Templates() {
    dir_.Write("TxtBS.db", "");  // an empty file is an empty database
    conn_.SetParams(
        TDBConn{kProviderJet, dir_.Dir(), "TxtBS.mdb", "", TDBmode::dbmReadWrite, "", ""});
    conn_.Connect();
    conn_.Execute("CREATE TABLE TextBausteine (Kennung TEXT, de TEXT, en TEXT)");
    // Keys are stored with their $B$ and $E$ marks. The last row's RTF lacks its closing brace, so
    // the block exists but cannot be read.
    const std::pair<const char*, const char*> rows[] = {
        {"$B$Block$E$", "{\\rtf1 {\\b Baustein}\\par }"},
        {"$B$BP_Daten$E$", "{\\rtf1 BP-Text\\par}"},
        {"$B$Betriebspunktdaten$E$", "{\\rtf1 Betriebspunkt\\par}"},
        {"$B$Bad$E$", "{\\rtf1 broken"}};
    for (const auto& [key, de] : rows)
      conn_.Execute("INSERT INTO TextBausteine VALUES (?, ?, 'en')", [&] {
        // The lambda is called on the spot to build the parameters of one row; they are numbered
        // from 1.
        TDBParams p;
        p.Set(1, key);
        p.Set(2, de);
        return p;
      }());
    // The global holds a bare pointer to a member of this fixture. The destructor resets it before
    // conn_ is destroyed, so no later test finds a dangling connection.
    Globals().TextBlockConn = &conn_;
  }
  ~Templates() override { Globals().TextBlockConn = nullptr; }

  test::GermanEnglishLanguages langs_;
  test::TempFolder dir_;
  // Declared after the folder, so it is destroyed first and the database is let go before its
  // folder.
  TDBConnection conn_;
};

TEST_F(Templates, FillTextBlocksReplacesEachOccurrenceAndLeavesBadOnes) {
  TRichEditor e;
  // the block ends "\\par }": its mark goes, the blank stays; a marker split over two
  // formats is found too
  FillTextBlocks(Rtf("A $B$Block$E$ B\\par $B$Block$E$\\par $B$Missing$E$x\\par $B$Bad$E$\\par "
                     "$B$NZ_PRINT_1$E$\\par $B$Bl{\\i oc}k$E$\\par plain\\par"),
                 e, 1031);
  // The blank left by the block and the one before B make two. An unknown key vanishes and leaves
  // x, while an unreadable block and the NZ marker keep their text.
  EXPECT_EQ(Lines(e), (std::vector<std::string>{"A Baustein  B", "Baustein ", "x", "$B$Bad$E$",
                                                "$B$NZ_PRINT_1$E$", "Baustein ", "plain"}));
  const auto doc = RichDocOf(e.Document());
  // Run 0 is "A " and run 1 the inserted text, which keeps the bold of its block.
  EXPECT_TRUE(std::get<TRichParagraph>(doc.Blocks[0]).Runs.at(1).Format.Bold);
}

TEST_F(Templates, OperatingPointDocumentsKeepOrFillTheirMarkers) {
  const std::string rtf =
      Rtf("$B$Betriebspunktdaten$E$\\par $B$BP_Daten$E$\\par $B$ND_Gewicht$E$\\par");
  TRichEditor with, without;
  // The flag decides which of two markers is filled: with true the Betriebspunktdaten block goes
  // in and BP_Daten stays as a marker; with false the first leaves an empty paragraph and BP_Daten
  // is filled. ND_Gewicht has no row but survives both ways.
  LoadBlockTemplateOP(true, with, rtf, 1031, true);
  LoadBlockTemplateOP(false, without, rtf, 1031, true);
  EXPECT_EQ(Lines(with),
            (std::vector<std::string>{"Betriebspunkt", "$B$BP_Daten$E$", "$B$ND_Gewicht$E$"}));
  EXPECT_EQ(Lines(without), (std::vector<std::string>{"", "BP-Text", "$B$ND_Gewicht$E$"}));
  EXPECT_TRUE(with.ReadOnly());
  // compared without case in its first 21 characters
  TRichEditor lower;
  // "$B$" and the 18 letters of the name make 21 characters, so _X lies beyond the compared part.
  // The whole marker goes, and the blank before "tail" stays.
  FillTextBlocksOP(false, Rtf("$B$BETRIEBSPUNKTDATEN_X$E$ tail\\par"), lower, 1031);
  EXPECT_EQ(Lines(lower), (std::vector<std::string>{" tail"}));
}

TEST(RichTextQt, LineBreakMarkersByNZType) {
  struct Case {
    const char* marker;
    int both, print, prog;  // empty paragraphs in place of the marker's paragraph
  } cases[] = {{"$B$NZ_PRINT_2$E$", 2, 2, 0},
               {"$B$NZ_PROG_2$E$", 2, 0, 2},
               {"$B$NZ_ANY_1$E$", 1, 0, 0},
               {"$B$NZ_PRINT_x$E$", 0, 0, 0}};
  for (const auto& c : cases) {
    // The digit is the number of empty paragraphs, given when the marker's kind suits the type.
    // NZ_PRINT_2 gives two for ntBoth and ntPrint but none for ntProg, NZ_ANY_1 counts for ntBoth
    // alone, and a marker without a number gives none.
    for (auto [type, n] : {std::pair{TNZType::ntBoth, c.both}, std::pair{TNZType::ntPrint, c.print},
                           std::pair{TNZType::ntProg, c.prog}}) {
      // A fresh editor for each pair, since applying the markers changes the document.
      TRichEditor e;
      e.LoadRtf(Rtf(std::string("before\\par ") + c.marker + "\\par after\\par"));
      ApplyNZMarkers(e, type);
      std::vector<std::string> expected{"before"};
      expected.insert(expected.end(), static_cast<std::size_t>(n), "");
      expected.push_back("after");
      EXPECT_EQ(Lines(e), expected) << c.marker << " " << static_cast<int>(type);
      EXPECT_TRUE(e.ReadOnly());
    }
  }
}

TEST(RichTextQt, AccessoryPlaceholdersFillOrTakeTheirRun) {
  TAccessorie acc;
  acc.Bezeichnung = "Gitter";
  // A weight of zero counts as no value: the placeholder's bold run disappears, and the blanks on
  // either side of it remain as the two before "kg".
  acc.Weight = 0;
  acc.AddBlocks = "LEN=355,MAT=Stahl";
  TRichEditor e;
  e.LoadRtf(
      Rtf("$B_AD$Typ$E_AD$, $B_AD$LEN$E_AD$ mm {\\b $B_AD$Gewicht$E_AD$} kg, "
          "$B_AD$MAT$E_AD$ $B_AD$LEN$E_AD$\\par"));
  FillPlaceholders(e, AccessoryPlaceholderValues(acc));
  EXPECT_EQ(Lines(e), (std::vector<std::string>{"Gitter, 355 mm  kg, Stahl 355"}));
}

TEST(RichTextQt, SavesWrappedWindows1252Text) {
  test::TempFolder dir;
  TRichEditor e;
  e.LoadRtf(Rtf("Gr\\'fc\\'dfe aus der Halle\\par"));
  const std::string file = (dir.Path() / "t.txt").string();
  ASSERT_TRUE(SaveRichViewAsText(e, file, 10));
  // The literal is split after \xdf because a hex escape would take the following e as another
  // digit. With a width of 10, "Grüße aus" has 9 characters and "der" no longer fits.
  EXPECT_EQ(test::ReadFileText(file),
            "Gr\xfc\xdf"
            "e aus\r\nder Halle\r\n");
  EXPECT_FALSE(SaveRichViewAsText(e, (dir.Path() / "no" / "t.txt").string(), 0));
  // A write that fails halfway leaves the text saved before.
  {
    // The braces end the limit's life before the file is read back. The text must still be that of
    // the first save.
    test::WriteLimit full(5);
    EXPECT_FALSE(SaveRichViewAsText(e, file, 0));
  }
  EXPECT_EQ(test::ReadFileText(file),
            "Gr\xfc\xdf"
            "e aus\r\nder Halle\r\n");
}

// The sample catalogue's tender texts (the catalogue is generated into the data folder).
class SampleCatalogue : public testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = test::SampleCatalogueFolder();
    test::SampleCatalogueFile("TxtTender.db");  // the tender texts of the catalogue
    langs_ = std::make_unique<test::GermanEnglishLanguages>();
    ASSERT_TRUE(OpenDBConnection(
        &tender_, {kProviderJet, dir, "TxtTender.mdb", "", TDBmode::dbmRead, "", ""}));
    ASSERT_TRUE(
        OpenDBConnection(&blocks_, {kProviderJet, dir, "TxtBS.mdb", "", TDBmode::dbmRead, "", ""}));
    Globals().TextBlockConn = &blocks_;
  }
  void TearDown() override {
    // Cleared here because the connections are members and outlive TearDown just until the fixture
    // is destroyed.
    Globals().TextBlockConn = nullptr;
    langs_.reset();
  }
  // The first tender template of a series.
  std::string TenderKey() {
    // Just the first row is read, and the ordering makes it the same template on every run.
    // Accessory texts (AT-ACC-) are left out.
    TDBQuery q(&tender_);
    q.SetSQL(
        "SELECT Kennung FROM TexteA WHERE Kennung LIKE 'AT-%' AND Kennung NOT LIKE "
        "'AT-ACC-%' ORDER BY Kennung");
    q.Open();
    return FieldAsString(&q, "Kennung", "");
  }
  std::string Text(const std::string& key, int lang) {
    // Kept in the fixture so that a failing check can name the template it used.
    key_ = key;
    TBlock b;
    b.DBTable = "TexteA";
    b.LoadFromDB(&tender_, key_);
    return b.Texte.GetTranslation(static_cast<std::uint16_t>(lang));
  }

  std::unique_ptr<test::GermanEnglishLanguages> langs_;
  TDBConnection tender_, blocks_;
  std::string key_;
};

TEST_F(SampleCatalogue, TenderTemplateWithAndWithoutOperatingPointAndAsDocx) {
  // The Windows language ids of German (1031) and American English (1033).
  for (int lang : {1031, 1033}) {
    const std::string rtf = Text(TenderKey(), lang);
    ASSERT_FALSE(rtf.empty()) << key_;
    TRichEditor with, without;
    LoadBlockTemplateOP(true, with, rtf, lang, true);
    LoadBlockTemplateOP(false, without, rtf, lang, true);
    const auto withText = with.SaveRtf(), withoutText = without.SaveRtf();
    auto has = [](TRichEditor& e, const char* s) {
      for (const auto& l : Lines(e))
        if (l.find(s) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(has(with, "$B$BP_Daten$E$")) << key_;
    EXPECT_FALSE(has(without, "$B$BP_")) << key_;
    EXPECT_TRUE(has(
        without, lang == 1031 ? "Betriebspunkt nach Auslegung." : "Operating point as selected."));
    EXPECT_TRUE(has(with, "$B_TD$BP_VolStr$E_TD$"));  // the operating-point block, filled
    EXPECT_TRUE(has(without, "$B$ND_Gewicht$E$"));

    // Without the python-docx module the loop moves on to the next language, so the checks above
    // still run for both.
    if (std::system("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0) continue;
    test::TempFolder dir;
    const std::string file = (dir.Path() / "t.docx").string();
    ASSERT_TRUE(SaveDocx(with.Document(), file));
    const auto script = dir.Write(
        "p.py",
        "import sys, docx\nfor p in docx.Document(sys.argv[1]).paragraphs: print(p.text)\n");
    const std::string out = (dir.Path() / "p.txt").string();
    ASSERT_EQ(
        test::RunShell("/usr/bin/python3 '" + script.string() + "' '" + file + "' > '" + out + "'"),
        0);
    // The script prints a newline after each paragraph, so the expected text has one after each
    // line too. python-docx leaves paragraphs inside tables out of this list.
    std::string expected;
    for (const auto& l : Lines(with)) expected += l + "\n";
    EXPECT_EQ(test::ReadFileText(out), expected);
  }
}

TEST_F(SampleCatalogue, GuardTextFilledWithItsAddBlocks) {
  TDBConnection main;
  ASSERT_TRUE(OpenDBConnection(&main, {kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb",
                                       "", TDBmode::dbmRead, "", ""}));
  TDBQuery q(&main);
  q.SetSQL(
      "SELECT AText_Kennung, ZusatzBS FROM ZubDoku WHERE ZusatzBS LIKE 'LEN=%' "
      "AND AText_Kennung IS NOT NULL");
  q.Open();
  ASSERT_FALSE(q.Eof());
  TAccessorie guard;
  guard.Bezeichnung = "Gitter";
  // Weight is not set here, so the expected weight comes from the Gewicht entry of this list.
  guard.AddBlocks = FieldAsString(&q, "ZusatzBS", "");
  const std::string rtf = Text(FieldAsString(&q, "AText_Kennung", ""), 1031);
  ASSERT_FALSE(rtf.empty()) << key_;
  TRichEditor e;
  e.LoadRtf(rtf);
  FillPlaceholders(e, AccessoryPlaceholderValues(guard));
  const auto lines = Lines(e);
  ASSERT_EQ(lines.size(), 2u);
  // "LEN=<size>,MAT=Stahl,Gewicht=<n>": each entry fills its placeholder
  const auto entries = SplitStrict(guard.AddBlocks, ',');
  // Must hold before entries[2] is read. The 4 and 8 below are the lengths of "LEN=" and
  // "Gewicht=", so "LEN=355" would give "355".
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(lines[1],
            "Gitter, " + entries[0].substr(4) + " mm, Stahl, " + entries[2].substr(8) + " kg");
}

}  // namespace
}  // namespace zephra::ui
