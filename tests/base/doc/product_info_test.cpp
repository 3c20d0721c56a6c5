// Product information: the template text routines, pictures and cursors, and the
// documents, blocks, pictures and translations in a text database.
#include "base/doc/product_info.h"

#include <gtest/gtest.h>

#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "tests/support/db_fixture.h"
#include "tests/support/languages_fixture.h"

namespace zephra {
namespace {

using Lines = std::vector<std::string>;

// --- text routines ---

TEST(PITextRoutines, CollectMarkers) {
  // Markers are returned whole, including both tags and in the order of the text. Text outside
  // them is dropped, and so is an end tag that stands before the first start tag.
  struct Case {
    const char* text;
    Lines expected;
  } cases[] = {
      {"a $B$X$E$ b $B$Y$E$", {"$B$X$E$", "$B$Y$E$"}},
      {"no markers", {}},
      {"$E$ first $B$X$E$", {"$B$X$E$"}},      // the end tag is sought after the start tag
      {"$B$X$E$ $B$open", {"$B$X$E$"}},        // a start without end ends the collection
      {"$b$lower$e$ $B$Up$E$", {"$B$Up$E$"}},  // tags are found with case
  };
  for (const auto& c : cases) {
    Lines list;
    CollectMarkers(c.text, "$B$", "$E$", list);
    EXPECT_EQ(list, c.expected) << c.text;
  }
}

TEST(PITextRoutines, RemoveTagsTakesOnlyTheFirstOfEachWithoutCase) {
  // The start tag "$B$" matches "$b$" and the end tag "$e$" matches "$E$". One of each is taken
  // out, leaving "one" in front, and the second marker stays complete.
  EXPECT_EQ(RemoveTags("$b$one$E$ $B$two$E$", "$B$", "$e$"), "one $B$two$E$");
}

TEST(PITextRoutines, RemoveTrailingPar) {
  // Only a paragraph mark close to the end of a sufficiently long text is removed. "\pard" begins
  // with the same letters, so the character after "\par" has to be looked at; in "\par\pard" the
  // first goes and the second stays.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"{\\rtf1 Text\\par }", "{\\rtf1 Text }"},
      {"{\\rtf1 Text\\par}", "{\\rtf1 Text}"},
      {"{\\rtf1 Text\\pard}", "{\\rtf1 Text\\pard}"},  // "\pard" is no paragraph mark
      {"{\\rtf1 Text\\par\\pard}", "{\\rtf1 Text\\pard}"},
      {"ab\\par }xy", "ab\\par }xy"},  // ten characters: unchanged
      {"{\\rtf1 Text\\par long tail}", "{\\rtf1 Text\\par long tail}"},  // outside the window
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveTrailingPar(c.in), c.out) << c.in;
}

TEST(PITextRoutines, WrapLine) {
  // A line that fits the width stays whole. Otherwise a piece holds at most width - 1 characters:
  // at width 10, fifteen letters without a break point become 9 and 6. A blank at the break is
  // dropped, while a hyphen stays at the end of its piece.
  struct Case {
    int width;
    std::string line;
    Lines pieces;
  } cases[] = {
      {10, "abcdefghijklmno", {"abcdefghi", "jklmno"}},
      {10, "abc def-ghijkl", {"abc def-", "ghijkl"}},
      {5, "ab cdefg", {"ab", "cdefg"}},
      {10, "short", {"short"}},
      {10, "", {""}},
      {1, "abc", {"a", "b", "c"}},  // below width 2: one character per piece
      {0, "ab", {"a", "b"}},
      {10, "Grüße aus der Halle", {"Grüße aus", "der Halle"}},  // characters, not bytes
      {4, "äöüßä", {"äöü", "ßä"}},
  };
  for (const auto& c : cases) {
    Lines list;
    WrapLine(c.width, c.line, list);
    EXPECT_EQ(list, c.pieces) << c.width << " " << c.line;
  }
}

TEST(PITextRoutines, LineBreakMarkersByNZType) {
  // The last part of the marker is the number of line breaks, and the part before it says where
  // they count. PRINT_2 gives 2 for print and for both, but 0 for the program; an unknown mode
  // counts only for both. An unreadable number gives 0, and -1 means that the marker is no line
  // break marker at all.
  struct Case {
    const char* marker;
    int both, print, prog;
  } cases[] = {
      {"$B$NZ_PRINT_2$E$", 2, 2, 0},    {"$B$NZ_PROG_2$E$", 2, 0, 2},
      {"$B$NZ_print_1$E$", 1, 1, 0},    {"$B$NZ_OTHER_1$E$", 1, 0, 0},
      {"$B$NZ_PRINT_x$E$", 0, 0, 0},    {"$B$NZ_3$E$", 3, 0, 0},  // no second "_": empty mode
      {"$B$ND_Gewicht$E$", -1, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineBreakCount(c.marker, TNZType::ntBoth), c.both) << c.marker;
    EXPECT_EQ(LineBreakCount(c.marker, TNZType::ntPrint), c.print) << c.marker;
    EXPECT_EQ(LineBreakCount(c.marker, TNZType::ntProg), c.prog) << c.marker;
  }
}

// --- pictures, pairs, cursors ---

TEST(PIPictures, UseRatioKeepsTheAspect) {
  // Switching the ratio on at 200 x 100 fixes it at two to one. Width 300 then gives height 150,
  // and height 75 gives width 150, so either setter changes the other side.
  TPic p;
  p.SetWidth(200);
  p.SetHeight(100);
  p.SetUseRatio(true);
  p.SetWidth(300);
  EXPECT_EQ(p.Height(), 150);
  p.SetHeight(75);
  EXPECT_EQ(p.Width(), 150);
  // The lock belongs to the picture it was set on: a copy made with Assign starts unlocked with a
  // ratio of 1.0.
  TPic copy;
  copy.Assign(&p);
  EXPECT_FALSE(copy.UseRatio());
  EXPECT_EQ(copy.Ratio(), 1.0);

  TPic zero;  // width 0: switching on keeps the ratio it had
  zero.SetHeight(50);
  zero.SetUseRatio(true);
  EXPECT_EQ(zero.Ratio(), 1.0);
  // With the ratio of 1.0 the new width of 40 also sets the height to 40, replacing the 50 from
  // before.
  zero.SetWidth(40);
  EXPECT_EQ(zero.Height(), 40);
}

TEST(PIPictures, ParseIntPair) {
  struct Case {
    // A single number without a slash is taken as the second value, not the first. A part that is
    // no number becomes 0 and does not disturb the other one.
    const char* text;
    int left, top;
  } cases[] = {{"20/30", 20, 30}, {"30", 0, 30}, {"x/5", 0, 5}, {"", 0, 0}};
  for (const auto& c : cases) {
    // Starting at -1 shows that both places are written in each case, even for an empty text.
    int pair[2] = {-1, -1};
    ParseIntPair(c.text, pair);
    EXPECT_EQ(pair[0], c.left) << c.text;
    EXPECT_EQ(pair[1], c.top) << c.text;
  }
}

// The lists move their cursors differently, and loops over them depend on it. TPics stops behind
// its last entry: with two pictures, Next ends at index 2, and Previous from there returns the
// second one again.
TEST(PICursors, EachListKeepsItsCursorRules) {
  TPics pics;
  EXPECT_EQ(pics.First(), nullptr);
  TPic* a = pics.AddItem();
  TPic* b = pics.AddItem();
  EXPECT_EQ(pics.First(), a);
  EXPECT_EQ(pics.Next(), b);
  EXPECT_EQ(pics.Next(), nullptr);  // cursor at Count
  EXPECT_EQ(pics.Next(), nullptr);  // stays there
  EXPECT_EQ(pics.Index, 2);
  EXPECT_EQ(pics.Previous(), b);
  EXPECT_EQ(pics.CurItem(), b);

  TShapeList shapes;
  // An empty shape list throws here, while First of an empty picture list returns null, so callers
  // cannot treat the two alike.
  EXPECT_THROW(shapes.Last(), std::out_of_range);
  shapes.AddItem();
  EXPECT_NE(shapes.Last(), nullptr);

  TPITranslations texts;
  // AddItem leaves the cursor on the new entry, so the first Next after filling the list finds
  // nothing. The call after it begins again with the first text, where TPics would stay at its
  // end.
  TPITranslate* t1 = texts.AddItem();
  texts.AddItem();
  EXPECT_EQ(texts.Next(), nullptr);  // from the last entry: -1, then again from the start
  EXPECT_EQ(texts.Next(), t1);
}

TEST(PISymbol, CopyHasItsOwnTexts) {
  TSymbol s;
  s.Symbol = "qv";
  s.myLang.SetTranslation("Volumenstrom", 1031);
  TSymbol copy = s;
  // The source is changed after copying. If both symbols shared one list of texts, the copy would
  // show the new word too.
  s.myLang.SetTranslation("geändert", 1031);
  EXPECT_EQ(copy.myLang.GetTranslation(1031), "Volumenstrom");
  EXPECT_EQ(copy.Symbol, "qv");
}

// --- the database ---

const char* kScript = R"(
CREATE TABLE ProductInfos (Kennung TEXT, Beschreibung TEXT, Version INTEGER, TitleBlock TEXT,
  ContentBlock TEXT, UsedBlocks TEXT);
CREATE TABLE TexteB (Kennung TEXT, Beschreibung TEXT, dontTranslate INTEGER, Version INTEGER,
  TextType TEXT, de TEXT, de_Date TEXT, en TEXT, en_Date TEXT);
CREATE TABLE PicContainer (Kennung TEXT, PicLvl INTEGER, PicFile TEXT, PicHeight INTEGER,
  PicWidth INTEGER, Shadows TEXT, ShdwSize INTEGER, ShdwOffset INTEGER, ShdwLengthOffset INTEGER,
  ShdwColor INTEGER, ShdwType INTEGER, PicTop INTEGER, PicLeft INTEGER);
CREATE TABLE OldPics (Kennung TEXT, PicLvl INTEGER, PicFile TEXT, PicHeight INTEGER,
  PicWidth INTEGER, Shadows TEXT, ShdwSize INTEGER, ShdwOffset INTEGER, ShdwLengthOffset INTEGER,
  ShdwColor INTEGER, ShdwType INTEGER, PicPos_de TEXT);
INSERT INTO ProductInfos VALUES ('PI-1', 'Doc', 3, 'T1', 'C1', 'B1  B2 MISSING');
INSERT INTO ProductInfos VALUES ('PI-2', 'Doc', 3, 'T1', 'C1', 'MISSING');
INSERT INTO TexteB VALUES ('T1', 'Title', 1, 2, 'BText', 'Titel', '2024-01-02 03:04', 'Title', NULL);
INSERT INTO TexteB VALUES ('C1', 'Content', 1, 2, NULL, 'Inhalt', NULL, '', NULL);
INSERT INTO TexteB VALUES ('B1', 'One', 0, 2, NULL, 'Eins', NULL, 'One', NULL);
INSERT INTO TexteB VALUES ('B2', 'Two', 1, 2, NULL, 'Zwei', NULL, 'Two', NULL);
INSERT INTO TexteB VALUES ('A"B', 'Quote', 0, 1, 'AText', 'Q', NULL, 'Q', NULL);
INSERT INTO PicContainer VALUES ('C1', 2, 'b.png', 10, 20, NULL, 0, 0, 0, 0, 1, 5, 6);
INSERT INTO PicContainer VALUES ('C1', 1, 'a.png', 100, 200, 'spTop spLeft ', 4, 2, 1, 255, 3, 7, 8);
INSERT INTO OldPics VALUES ('AT-1', 1, 'x.png', 90, 120, NULL, 0, 0, 0, 0, 0, '20/30');
INSERT INTO OldPics VALUES ('AT-2', 1, 'y.png', 90, 120, NULL, 0, 0, 0, 0, 0, '30');
)";

// Every test gets a fresh database built from kScript, so changes and triggers made by one test do
// not reach the next. langs_ is declared before db_ and is therefore constructed first and
// destroyed last.
class PIDatabase : public testing::Test {
 protected:
  // The connection is opened here, before any test body or helper asks for it through Conn().
  PIDatabase() : db_(kScript) { db_.Com().StartConn(); }

  TDBConnection* Conn() { return db_.Com().ADOConnection(); }
  // Results come back written as SQL literals: texts stand in single quotes, numbers are bare and
  // a missing value reads NULL. An empty text and NULL can therefore be told apart.
  std::string Raw(const std::string& sql) { return db_.Raw(sql); }
  void Exec(const std::string& sql) { Conn()->Execute(sql); }
  // A document does not know its tables by itself. They have to be set before LoadFromDB, which
  // returns false without them.
  static void Tables(TProductInfo& pi) {
    pi.PITable = "ProductInfos";
    pi.SetBlockTable("TexteB");
    pi.SetPicTable("PicContainer");
  }

  test::GermanEnglishLanguages langs_;
  test::DBFixture db_;
};

TEST_F(PIDatabase, LoadsADocumentWithItsBlocksAndPictures) {
  TProductInfo pi;
  Tables(pi);
  ASSERT_TRUE(pi.LoadFromDB(Conn(), "PI-1"));
  EXPECT_EQ(pi.Version, 3);
  // The stored TextType decides the type: BText is a description and AText a tender text, while
  // NULL, as for B1 below, gives ttNone.
  EXPECT_EQ(pi.TitleBlock.TxtType, TTextType::ttDesc);
  EXPECT_EQ(pi.TitleBlock.Texte.GetTranslation(1031), "Titel");
  EXPECT_EQ(pi.ContentBlock.Texte.GetTranslation(1033), "");  // its only entry is empty
  ASSERT_EQ(pi.UsedBlocks.Count(), 2);  // two blanks between keys, a missing key skipped
  EXPECT_EQ(pi.UsedBlocks.GetBlockList(), "B1 B2");
  EXPECT_EQ(pi.UsedBlocks.GetItem(0)->TxtType, TTextType::ttNone);
  // One text that needs translation is enough: T1, C1 and B2 are all marked as not to be
  // translated, yet B1 makes the whole document count as translatable.
  EXPECT_FALSE(pi.dontTranslate());  // B1 is to be translated

  const TPics& pics = pi.ContentBlock.Pics;
  ASSERT_EQ(pics.Count(), 2);
  // The script inserts b.png first, but a.png has the lower PicLvl, so the order comes from the
  // level and not from the order of insertion.
  const TPic* a = pics.GetItem(0);
  EXPECT_EQ(a->Filename, "a.png");
  EXPECT_EQ(a->Width(), 200);
  EXPECT_EQ(a->Top(), 7);
  EXPECT_EQ(a->Left(), 8);
  // The shadow positions are stored as names separated by blanks, with one blank at the end that
  // must not produce a further entry.
  EXPECT_EQ(a->Shadows, (TShadows{TShadowPos::spTop, TShadowPos::spLeft}));
  EXPECT_EQ(a->ShadowType, TShadowType::stLinksfallend);
  EXPECT_TRUE(pics.GetItem(1)->Shadows.Empty());

  TProductInfo none;  // every used key missing: the list counts as untranslated
  Tables(none);
  ASSERT_TRUE(none.LoadFromDB(Conn(), "PI-2"));
  EXPECT_EQ(none.UsedBlocks.Count(), 0);
  EXPECT_TRUE(none.UsedBlocks.dontTranslate());
  EXPECT_TRUE(none.dontTranslate());

  TProductInfo noTables;
  EXPECT_FALSE(noTables.LoadFromDB(Conn(), "PI-1"));
}

TEST_F(PIDatabase, OldPictureTablesReadTheirPositionText) {
  // OldPics has no PicTop and PicLeft columns but one text in the form left/top. "20/30" gives
  // left 20 and top 30, and a lone "30" is the top, following the rule of ParseIntPair.
  TPics pics;
  pics.PicTable = "OldPics";
  pics.LoadFromDB(Conn(), "AT-1");
  ASSERT_EQ(pics.Count(), 1);
  EXPECT_EQ(pics.GetItem(0)->Left(), 20);
  EXPECT_EQ(pics.GetItem(0)->Top(), 30);
  // Loading again replaces the list: entry 0 now holds the values of AT-2, not those read before.
  pics.LoadFromDB(Conn(), "AT-2");
  EXPECT_EQ(pics.GetItem(0)->Left(), 0);
  EXPECT_EQ(pics.GetItem(0)->Top(), 30);
}

TEST_F(PIDatabase, PicturesSaveInListOrderWithTheirShadows) {
  TPics pics;
  pics.PicTable = "PicContainer";
  // Levels are assigned from 1 in list order while saving. The two pictures the script stored for
  // C1 disappear, because a save replaces all rows of the key.
  for (const char* f : {"A", "B", "C"}) pics.AddItem()->Filename = f;
  // The positions are given in mixed order on purpose. The saved text lists them in a fixed order
  // of top, bottom, left and right, whatever order they were set in.
  pics.GetItem(0)->Shadows = {TShadowPos::spRight, TShadowPos::spLeft, TShadowPos::spBottom,
                              TShadowPos::spTop};
  pics.SaveToDB(Conn(), "C1");
  EXPECT_EQ(Raw("SELECT group_concat(PicFile || PicLvl, ',') FROM (SELECT * FROM PicContainer "
                "WHERE Kennung='C1' ORDER BY PicLvl)"),
            "'A1,B2,C3'");
  EXPECT_EQ(Raw("SELECT Shadows FROM PicContainer WHERE PicFile='A'"),
            "'spTop spBottom spLeft spRight '");
  // A picture without shadows stores NULL rather than an empty text.
  EXPECT_EQ(Raw("SELECT Shadows FROM PicContainer WHERE PicFile='B'"), "NULL");
  // Removing B closes the gap at the next save, so C comes back as the second entry and no row of
  // the longer list is left over.
  pics.Remove(1);
  pics.SaveToDB(Conn(), "C1");
  TPics back;
  back.PicTable = "PicContainer";
  back.LoadFromDB(Conn(), "C1");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetItem(1)->Filename, "C");
}

TEST_F(PIDatabase, AFailedPictureInsertKeepsTheStoredPictures) {
  // The trigger lets the first picture in and refuses the second, so the save fails when the
  // stored rows have already been touched.
  Exec(
      "CREATE TRIGGER nosecond BEFORE INSERT ON PicContainer WHEN NEW.PicLvl = 2 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  TPics pics;
  pics.PicTable = "PicContainer";
  pics.AddItem()->Filename = "new1";
  pics.AddItem()->Filename = "new2";
  EXPECT_ANY_THROW(pics.SaveToDB(Conn(), "C1"));
  EXPECT_EQ(Raw("SELECT group_concat(PicFile, ',') FROM (SELECT * FROM PicContainer WHERE "
                "Kennung='C1' ORDER BY PicLvl)"),
            "'a.png,b.png'");
  // After the error the transaction must be closed as well as undone, or later work on this
  // connection would run inside it.
  EXPECT_FALSE(Conn()->InTransaction());
}

TEST_F(PIDatabase, KeysAreValuesNotColumnNames) {
  TBlock b;
  b.DBTable = "TexteB";
  b.SetPicTable("PicContainer");
  // SQLite reads a double-quoted word as a column name if such a column exists. A key put into the
  // statement that way would compare the column with itself, and the removal below would empty the
  // table instead of deleting nothing.
  b.LoadFromDB(Conn(), "Kennung");  // once read as the column: matched every row
  EXPECT_EQ(b.Beschreibung, "");
  b.RemoveFromDB(Conn());
  EXPECT_EQ(Raw("SELECT count(*) FROM TexteB"), "5");

  // This key contains a double quote itself, so it also shows that reading and saving do not break
  // at quotes inside the value.
  b.LoadFromDB(Conn(), "A\"B");
  EXPECT_EQ(b.Beschreibung, "Quote");
  EXPECT_EQ(b.TxtType, TTextType::ttTender);
  b.Beschreibung = "Changed";
  // With false as the last argument the existing row is updated; the next test passes true to add
  // one.
  b.SaveToDB(Conn(), false);
  EXPECT_EQ(Raw("SELECT Beschreibung FROM TexteB WHERE Kennung='A\"B'"), "'Changed'");
}

TEST_F(PIDatabase, ADescriptionBesideATenderRowIsASecondRow) {
  TBlock b;
  b.DBTable = "TexteB";
  b.SetPicTable("PicContainer");
  b.LoadFromDB(Conn(), "A\"B");
  // The key stays the same and only the type changes. The tender row must survive beside the new
  // description, so a text is identified by its key together with its type.
  b.TxtType = TTextType::ttDesc;
  b.SaveToDB(Conn(), true);
  EXPECT_EQ(Raw("SELECT group_concat(TextType, ',') FROM TexteB WHERE Kennung='A\"B'"),
            "'AText,BText'");
  TBlock copy;
  // The preset version shows that Assign overwrites it with the 1 read from the table, and does
  // not merely fill empty fields.
  copy.Version = 7;
  copy.Assign(&b);
  EXPECT_EQ(copy.Version, 1);
  EXPECT_EQ(copy.Texte.GetTranslation(1031), "Q");
}

TEST_F(PIDatabase, TranslationsReadTwiceAndWriteOnlyWhatChanged) {
  TDBQuery q(Conn());
  q.SetSQL("SELECT * FROM TexteB WHERE Kennung='B1'");
  q.Open();
  TPITranslations t;
  // Reading appends without looking for languages already present: two language columns read twice
  // make four entries. A lookup for 1033 still finds its text.
  t.ReadFromQuery(&q, "");
  t.ReadFromQuery(&q, "");
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t.GetTranslation(1033), "One");
  EXPECT_FALSE(t.LanguageExists(1036));
  q.Close();

  TPITranslations fresh;
  fresh.LoadFromDB(Conn(), "TexteB", "Kennung", "B1");
  // Setting the text marks only this entry as changed, so the save writes de together with its
  // date and leaves en_Date at NULL. The length of 16 fits the date form used in the script, as in
  // 2024-01-02 03:04.
  fresh.getItem(0)->SetTranslation("Neu");  // de only
  fresh.SaveToDB(Conn(), "TexteB", "Kennung", "B1");
  EXPECT_EQ(fresh.TranslationID(), "B1");
  EXPECT_EQ(Raw("SELECT de FROM TexteB WHERE Kennung='B1'"), "'Neu'");
  EXPECT_EQ(Raw("SELECT length(de_Date) FROM TexteB WHERE Kennung='B1'"), "16");
  EXPECT_EQ(Raw("SELECT en_Date FROM TexteB WHERE Kennung='B1'"), "NULL");

  // French is not in the list, which holds German and English, so the text becomes a third entry
  // instead of replacing one. It is marked as changed for the next save.
  fresh.SetTranslation("Nouveau", 1036);  // a new language is appended
  EXPECT_EQ(fresh.Count(), 3);
  EXPECT_TRUE(fresh.getItem(2)->Changed);
}

TEST_F(PIDatabase, DocumentSavesOneTransactionAndOnlyPIWritesTheRowAlone) {
  TProductInfo pi;
  Tables(pi);
  ASSERT_TRUE(pi.LoadFromDB(Conn(), "PI-1"));
  // New keys for the document and its title make it visible which rows a save writes: the copies
  // would appear beside the originals.
  pi.Kennung = "PI-NEW";
  pi.TitleBlock.Kennung = "T-NEW";
  // With false as the last argument only the ProductInfos row is inserted. It names T-NEW as its
  // title, although no such text exists yet, and lists just the blocks that were found when
  // loading.
  ASSERT_TRUE(pi.SaveToDB(Conn(), true, false));
  EXPECT_EQ(Raw("SELECT TitleBlock || '|' || UsedBlocks FROM ProductInfos WHERE Kennung='PI-NEW'"),
            "'T-NEW|B1 B2'");
  EXPECT_EQ(Raw("SELECT count(*) FROM TexteB WHERE Kennung='T-NEW'"), "0");

  // Refusing the update of B2 makes the save of the whole document fail at one of its blocks.
  // Document row and texts share one transaction, so neither the new title nor the changed
  // description may remain.
  Exec(
      "CREATE TRIGGER noB2 BEFORE UPDATE ON TexteB WHEN NEW.Kennung = 'B2' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  pi.Beschreibung = "lost";
  EXPECT_ANY_THROW(pi.SaveToDB(Conn(), false, true));
  EXPECT_EQ(Raw("SELECT count(*) FROM TexteB WHERE Kennung='T-NEW'"), "0");
  EXPECT_EQ(Raw("SELECT Beschreibung FROM ProductInfos WHERE Kennung='PI-NEW'"), "'Doc'");

  // The copy takes over the table name for the list and for each of its blocks, so that it can be
  // saved without setting the tables again.
  TProductInfo copy;
  copy.Assign(&pi);
  EXPECT_EQ(copy.UsedBlocks.Count(), 2);
  EXPECT_EQ(copy.UsedBlocks.DBTable(), "TexteB");
  EXPECT_EQ(copy.UsedBlocks.GetItem(0)->DBTable, "TexteB");
}

}  // namespace
}  // namespace zephra
