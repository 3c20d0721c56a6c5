// The direct search on the small search catalogue: debounce, the six finders, rows as
// copies, sorting, the quick information, the hand-over and the position prompt.
#include "search/core/direct_search.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/search_catalogue_fixture.h"

namespace zephra {
namespace {

// Runs the direct search core without a window or an event loop, against a real engine on a small
// catalogue. An edit or a change of search type starts the fake timer; firing it makes the core
// search, after which a test reads rows, label and quick information or makes a choice. Scripted
// prompts stand in for the user, so an answer has to be queued before the call that asks for it.
// Settings such as language, currency and picture folders live in global state shared by the
// tests, which the fixture resets around each one.
class FakeTimer : public IDebounceTimer {
 public:
  void Start(int intervalMs) override {
    running = true;
    interval = intervalMs;
  }
  void Stop() override { running = false; }
  // The event loop: the timer fires when it runs.
  bool Fire(TDirectSearchCore& core) {
    // Fire leaves running as it is, so a second Fire returns false only if the core itself called
    // Stop while handling the first.
    if (!running) return false;
    core.TimerFired();
    return true;
  }
  bool running = false;
  int interval = 0;
};

// A price on request, an archived fan and a wiring-diagram document of each kind.
constexpr char kExtraRows[] = R"SQL(
INSERT INTO Varianten VALUES
 ('WAX 250','50Hz',0,3,'120102','V-WAX250P','WAX 250 ohne Preis','pic_wax.png',NULL,1,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Artikel VALUES ('120102','A-120102',1,0,0,0,0);
INSERT INTO AccAdd_Files VALUES ('ADDWD',1,'T_WD','wd100.pdf','ftpdf','WD');
UPDATE ZubDoku SET ZusatzDL='ADDWD' WHERE ArtNo='WD-100';
UPDATE Varianten SET MotPow=2.2 WHERE Artikel_Nr='120100';
)SQL";

// Gives each test a fresh engine, prompt script, timer and core, with English number formats
// unless a test overrides them.
class DirectSearchTest : public ::testing::Test {
 protected:
  DirectSearchTest() : fx_(kExtraRows), core_(*fx_.Engine, prompts_, timer_) {}
  void SetUp() override {
    // The resets come first so that they cannot undo the language set below; the expected labels,
    // such as "für Bezeichnung", are German.
    ResetGlobals();
    ResetEngineGlobals();
    Globals().ProgramLanguage = 1031;
    core_.ResetForm();
  }
  void TearDown() override {
    // Tests change settings such as Show_Archiv and CurrentCurrency, which would otherwise carry
    // over into whatever runs next in the process.
    ResetEngineGlobals();
    ResetGlobals();
  }
  // Returns one cell per row in display order, so comparing it checks the sorting as well as the
  // hits. The index is not checked: c must be below the number of cells in a row.
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> texts;
    for (const TDirectRow& row : core_.Rows()) texts.push_back(row.Texts[c]);
    return texts;
  }
  // Sends every growing prefix as an edit of its own: "WD" arrives as "W", then "WD". Empty text
  // sends nothing, so clearing an input needs a direct call with "". It goes byte by byte, so keep
  // the text ASCII.
  void Type(bool artNr, const std::string& text) {
    std::string typed;
    for (char ch : text) {
      typed += ch;
      artNr ? core_.EditArtNrChange(typed) : core_.EditNameChange(typed);
    }
  }

  // Declaration order matters: the core is built from the engine, prompts and timer, so it stands
  // last and is destroyed before them.
  ScopedFormatSettings format_{EnglishFormatSettings()};
  TSearchFixture fx_;
  ScriptedPrompts prompts_;
  FakeTimer timer_;
  TDirectSearchCore core_;
};

TEST_F(DirectSearchTest, ThreeKeystrokesMakeOneSearch) {
  Type(true, "120*");
  EXPECT_EQ(timer_.interval, 500);
  EXPECT_TRUE(core_.Rows().empty()) << "nothing before the timer fires";
  EXPECT_TRUE(timer_.Fire(core_));
  EXPECT_FALSE(timer_.Fire(core_)) << "the timer stops itself";
  EXPECT_EQ(core_.LabelQuery(), "4 f\u00fcr Art.-Nr.: 120*");
  // This is the order of the search before any sorting: 120102, added by the extra rows, comes
  // after 120777.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"120100", "120101", "120777", "120102"}));
  core_.EditArtNrChange("");
  EXPECT_FALSE(timer_.running) << "an emptied input starts no search";
}

TEST_F(DirectSearchTest, TypeSwitchRerunsOnTheInputEditedLast) {
  Type(true, "WD");    // article number first
  Type(false, "M 4");  // the name last
  timer_.Fire(core_);
  EXPECT_EQ(core_.DST4(), diName);
  EXPECT_EQ(core_.LabelQuery(), "0 f\u00fcr Bezeichnung: M 4");
  // The switch empties the list at once and starts the timer again without a keystroke. "M 4", the
  // name typed last, is searched again rather than "WD", and now finds one diagram where it found
  // no fan.
  core_.SearchTypeClick(stWiringDiagrams);
  EXPECT_TRUE(core_.Rows().empty());
  ASSERT_TRUE(timer_.Fire(core_));
  EXPECT_EQ(core_.LabelQuery(), "1 f\u00fcr Motortyp: M 4");
  EXPECT_EQ(Column(0), (std::vector<std::string>{"WD-100"}));
  EXPECT_EQ(core_.NameLabel(), "Motortyp:");
  EXPECT_EQ(core_.NameHint(), "z.B.: AC / EC / IEC");
  EXPECT_EQ(core_.Columns().size(), 3u);
  EXPECT_FALSE(core_.MultiSelect());
}

// The rated power, stored as a number, reads in the user's number format with its unit.
TEST_F(DirectSearchTest, RatedPowerInTheUsersNumberFormat) {
  for (const auto& [format, text] : {std::pair{EnglishFormatSettings(), "2.2 kW"},
                                     std::pair{GermanFormatSettings(), "2,2 kW"}}) {
    SCOPED_TRACE(text);
    // Replaces the fixture's English format for one pass; search and comparison both run inside
    // its scope. The 2.2 comes from the MotPow update in the extra rows.
    ScopedFormatSettings scoped(format);
    core_.EditArtNrChange("");
    Type(true, "120100");
    timer_.Fire(core_);
    ASSERT_EQ(core_.Rows().size(), 1u);
    EXPECT_EQ(Column(7), std::vector<std::string>{text});
  }
}

// Covers each search type with both inputs. A number without a star matches from its start: "13"
// finds 130200, and "WD-1" finds WD-100 but not WD-200.
TEST_F(DirectSearchTest, SixFinders) {
  struct Case {
    int type;
    bool artNr;
    const char* text;
    const char* label;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {stFans, false, "*120", "2 f\u00fcr Bezeichnung: *120", {"120100", "120101"}},
      {stFans, true, "13", "1 f\u00fcr Art.-Nr.: 13", {"130200"}},
      {stAccessories, false, "Klappe", "1 f\u00fcr Bezeichnung: Klappe", {"ACC-3"}},
      {stAccessories, true, "ACC", "2 f\u00fcr Art.-Nr.: ACC", {"ACC-1", "ACC-3"}},
      {stWiringDiagrams, false, "*7kW", "1 f\u00fcr Motortyp: *7kW", {"WD-200"}},
      {stWiringDiagrams, true, "WD-1", "1 f\u00fcr Schaltbild-Nr.: WD-1", {"WD-100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both inputs are emptied before the type changes, so text left by the previous case cannot
    // take part in this one.
    core_.EditArtNrChange("");
    core_.EditNameChange("");
    core_.SearchTypeClick(c.type);
    Type(c.artNr, c.text);
    timer_.Fire(core_);
    EXPECT_EQ(core_.LabelQuery(), c.label);
    // Wiring diagrams carry their number in the first column, fans and accessories in the second.
    const int numberColumn = c.type == stWiringDiagrams ? 0 : 1;
    EXPECT_EQ(Column(numberColumn), c.numbers);
  }
}

TEST_F(DirectSearchTest, ArchivedHitsSkippedOrShownAndCounted) {
  Type(false, "WAXO");
  timer_.Fire(core_);
  EXPECT_EQ(core_.LabelQuery(), "1 f\u00fcr Bezeichnung: WAXO") << "counted though skipped";
  EXPECT_TRUE(core_.Rows().empty());
  Globals().Show_Archiv = true;
  // Changing the setting does not touch the list on show; sending the same text again starts the
  // search that takes it into account.
  core_.EditNameChange("WAXO");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 1u);
  EXPECT_TRUE(core_.Rows()[0].Hit->Archiviert);
  EXPECT_TRUE(core_.QuickInfo({0}).Archived);
}

TEST_F(DirectSearchTest, PriceSortKeepsOnRequestLastBothWays) {
  Type(true, "120");
  timer_.Fire(core_);
  const int price = 9;
  core_.ColumnClick(price);
  // The order is by amount, not by text, which would put "100.00 EUR" before "50.00 EUR". The
  // second click may not simply reverse the rows either, since that would bring "auf Anfrage" to
  // the top.
  EXPECT_EQ(Column(price),
            (std::vector<std::string>{"50.00 EUR", "100.00 EUR", "105.00 EUR", "auf Anfrage"}));
  core_.ColumnClick(price);
  EXPECT_EQ(core_.SortDir(), 1);
  EXPECT_EQ(Column(price),
            (std::vector<std::string>{"105.00 EUR", "100.00 EUR", "50.00 EUR", "auf Anfrage"}));
  core_.ColumnClick(1);
  EXPECT_EQ(core_.SortDir(), 0) << "another column starts ascending";
  EXPECT_EQ(Column(1), (std::vector<std::string>{"120100", "120101", "120102", "120777"}));
}

TEST_F(DirectSearchTest, NewCurrencyReadsItsOwnPriceColumn) {
  EngineGlobals().CurrentCurrency = fx_.Currencies->FindByID(1);
  Type(false, "120 WAX");
  timer_.Fire(core_);
  EXPECT_EQ(Column(9), (std::vector<std::string>{"100.00 EUR"}));
  EngineGlobals().CurrentCurrency = fx_.Currencies->FindByID(2);
  // The same text is sent again because the new currency is to show in the rows of a new search.
  core_.EditNameChange("120 WAX");
  timer_.Fire(core_);
  EXPECT_EQ(Column(9), (std::vector<std::string>{"110.56 $"}));
}

// A fan's quick information shows its variant's category picture from the
// small-picture folder, where the program unpacks the catalogue's category pictures.
TEST_F(DirectSearchTest, FanPictureFromTheSmallPictureFolder) {
  // The folder needs its trailing slash, as the picture's path is folder plus file name:
  // "/pics/80er/" and "pic_wax.png".
  Globals().Pics80Dir = "/pics/80er/";
  Type(true, "120102");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 1u);
  EXPECT_EQ(core_.QuickInfo({0}).Picture, "/pics/80er/pic_wax.png");
}

TEST_F(DirectSearchTest, AccessoryRowsAndQuickInformation) {
  Globals().AccPicsDir = "/pics/ACC/";
  core_.SearchTypeClick(stAccessories);
  Type(true, "ACC-1");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 1u);
  const TDirectRow& row = core_.Rows()[0];
  EXPECT_EQ(row.Texts,
            (std::vector<std::string>{"ACC_GRILL", "ACC-1", "400", "400", "", "25.50 EUR"}));
  EXPECT_EQ(row.Hit->CatPic, "/pics/ACC/p_acc1.png") << "prefixed in the copy";
  EXPECT_EQ(fx_.Engine->DFResults->GetItem(0)->CatPic, "p_acc1.png")
      << "the engine's hit untouched";
  const TDirectQuickInfo info = core_.QuickInfo({0});
  // In the normal mode an accessory can be added but not selected;
  // AccessoryModeSelectsOneAccessory checks that the other mode offers selection.
  EXPECT_TRUE(info.AddVisible);
  EXPECT_FALSE(info.SelectVisible);
  EXPECT_TRUE(info.FitPicture);
  EXPECT_EQ(info.ShortDes, "KB-ACC1");
  ASSERT_EQ(info.Documents.size(), 3u);
  EXPECT_EQ(info.Documents[0].Kind, dkAccessoryInfo);
  // One tender text entry stands for two formats: Kind is dkTenderDoc and Kind2 is dkTenderTxt,
  // and the caller says which one it wants when opening it.
  EXPECT_EQ(info.Documents[1].Kind2, dkTenderTxt);
  EXPECT_EQ(info.Documents[2].Folder, "AccDocs");
}

TEST_F(DirectSearchTest, FanHandOverAndSelectRule) {
  core_.Show();
  Type(false, "WAX");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 3u);  // 315 (60 Hz) and two of the 250
  // The two fans are picked by article number, so the test does not depend on the order in which
  // the three rows arrive.
  std::vector<int> rows;
  for (int i = 0; i < 3; ++i)
    if (core_.Rows()[i].Hit->ArtNr == "130200" || core_.Rows()[i].Hit->ArtNr == "120101")
      rows.push_back(i);
  EXPECT_TRUE(core_.MultiSelect());
  const TDirectQuickInfo info = core_.QuickInfo(rows);
  EXPECT_TRUE(info.SelectVisible);
  EXPECT_EQ(info.Documents.front().Kind, dkProductInfo) << "fan product information";
  EXPECT_TRUE(core_.DoubleClick(rows));
  EXPECT_EQ(core_.mResult, drSelect);
  EXPECT_EQ(core_.ChosenFans().Source, TChoiceSource::Direct);
  ASSERT_EQ(core_.ChosenFans().Fans.size(), 2u);
  const TFindFanWith& first = core_.ChosenFans().Fans[0];
  // The hand-over keeps the order of the selection: the first fan belongs to rows[0], and the
  // search filter takes its frequency from that same hit.
  const TDFResult& hit = *core_.Rows()[rows[0]].Hit;
  EXPECT_EQ(first.ArtNo, hit.ArtNr);
  EXPECT_EQ(first.FanCount, 1);
  EXPECT_EQ(first.OPVol, 0);
  EXPECT_EQ(first.vTyp, hit.vTyp);
  EXPECT_EQ(first.MainFilter.Frequency, hit.Frequency);
  EXPECT_EQ(first.MainFilter.Phase, hit.Phase);
  // Checks three fields in one number: 1 * 100 + 1 * 10 + 1 = 111 stands for main category,
  // subcategory and series all being 1.
  EXPECT_EQ(first.MainCat * 100 + first.SubCat * 10 + first.SerieID, 111);
  EXPECT_EQ(core_.SearchFilter.Freq, hit.Frequency == "60Hz" ? "60Hz" : "50Hz");
  EXPECT_EQ(core_.SearchFilter.Motortype, "AC");
}

// Prompts whose input prompt lets the debounce timer fire while it is open.
class PromptsWithDebounce : public ScriptedPrompts {
 public:
  TInputAnswer Input(const TInputRequest& request) override {
    // Runs before the scripted answer is returned, so the rows can change while the caller still
    // waits for the prompt. An empty function is skipped.
    if (during) during();
    return ScriptedPrompts::Input(request);
  }
  std::function<void()> during;
};

// A hit for "50/60Hz" filters at 50Hz, yet the record keeps the full text. With "1;3" no single
// phase is given, so the phase filter stays empty.
TEST(DirectRecord, FrequencyAndPhaseRules) {
  TDFResult hit;
  hit.Frequency = "50/60Hz";
  hit.Phase = "1;3";
  hit.ArtNr = "A1";
  const TFindFanWith with = DirectRecord(hit);
  EXPECT_EQ(with.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(with.MainFilter.Phase, "");
  EXPECT_EQ(with.Frequency, "50/60Hz");
  EXPECT_EQ(with.FanCount, 1);
  EXPECT_EQ(with.ArtNo, "A1");
  EXPECT_FALSE(with.Arretiert);  // no point given
}

TEST_F(DirectSearchTest, DebounceDuringThePositionPromptKeepsTheHandOver) {
  PromptsWithDebounce prompts;
  // This core shares timer_ with the fixture's core_; Fire is handed the core explicitly, so only
  // this one gets the event.
  TDirectSearchCore core(*fx_.Engine, prompts, timer_);
  core.ResetForm();
  core.SearchTypeClick(stAccessories);
  core.EditArtNrChange("ACC-3");
  timer_.Fire(core);
  ASSERT_EQ(core.Rows().size(), 1u);
  prompts.during = [&] {
    // The new search lists ACC-1 and ACC-3, so row 0 may become another accessory while the prompt
    // is open. The hand-over must still deliver the one chosen before it, ACC-3.
    core.EditArtNrChange("ACC");  // typed on, the timer fires under the prompt
    timer_.Fire(core);
  };
  prompts.AnswerInput(prOK, "Pos. 7");
  EXPECT_TRUE(core.AddToProject(0));
  ASSERT_NE(core.ChosenAccessory(), nullptr);
  EXPECT_EQ(core.ChosenAccessory()->Hit.ArtNr, "ACC-3");
  // The position entered in the prompt takes the place of the description in the accessory handed
  // over.
  EXPECT_EQ(core.ChosenAccessory()->Hit.Bezeichnung, "Pos. 7");
  EXPECT_EQ(core.mResult, drAddToProject);
  EXPECT_EQ(prompts.Records().back().Text, "Position:");

  prompts.during = nullptr;
  prompts.AnswerInput(prLater, "ignored");
  EXPECT_TRUE(core.AddToProject(0));
  EXPECT_EQ(core.ChosenAccessory()->Hit.Bezeichnung, "") << "Set later";
  // Set by hand because the calls before left drAddToProject, which would hide whether Cancel
  // changes the result.
  core.mResult = drClosed;
  prompts.AnswerInput(prCancel);
  EXPECT_FALSE(core.AddToProject(0)) << "Cancel keeps the dialog open";
  EXPECT_EQ(core.mResult, drClosed);
}

TEST_F(DirectSearchTest, AccessoryModeSelectsOneAccessory) {
  // The mode switches the search to accessories by itself and then ignores a click on another
  // type.
  core_.SetMode(TDirectMode::dimAcc);
  EXPECT_EQ(core_.SearchTyp(), stAccessories);
  core_.SearchTypeClick(stFans);
  EXPECT_EQ(core_.SearchTyp(), stAccessories) << "only accessories in this mode";
  Type(true, "ACC-3");
  timer_.Fire(core_);
  EXPECT_TRUE(core_.QuickInfo({0}).SelectVisible);
  EXPECT_TRUE(core_.DoubleClick({0}));
  ASSERT_NE(core_.ChosenAccessory(), nullptr);
  EXPECT_EQ(core_.ChosenAccessory()->Hit.ArtNr, "ACC-3");
  EXPECT_EQ(core_.ChosenAccessory()->Hit.Bezeichnung, core_.Rows()[0].Hit->Bezeichnung)
      << "no position in this mode";
  EXPECT_EQ(core_.mResult, drSelect);
}

TEST_F(DirectSearchTest, WiringDiagramDoubleClickOpensItsDocument) {
  test::TempFolder data;
  test::LoopbackServer server;
  // The document's folder and file name come from the extra rows; the same relative path is used
  // on the server and below Data in the program folder.
  server.SetFile("WD/wd100.pdf", "wiring");
  Globals().AppDir = data.Dir();
  Globals().DocServerURL = server.Url("/file/");
  core_.SearchTypeClick(stWiringDiagrams);
  Type(true, "WD-100");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 1u);
  prompts_.AnswerOpenDocument(true);
  EXPECT_FALSE(core_.DoubleClick({0})) << "the dialog stays open";
  EXPECT_EQ(prompts_.Records().back().Text, data.Dir() + "Data/WD/wd100.pdf");
  // The content can only have come from the server, so this proves the download and not just the
  // path passed to the prompt.
  EXPECT_EQ(test::ReadFileText(data.Dir() + "Data/WD/wd100.pdf"), "wiring");
}

// Records what the core asks the writer to write; "AT-ACC1" has a text, others none.
class FakeTenderWriter : public ITenderTextWriter {
 public:
  bool WriteTenderText(const TDFResult& hit, const std::string& fileName, bool docx,
                       int lineWidth) override {
    // The call is recorded before the result is known, so calls also counts attempts for hits
    // without a text. The form is name, format, width, as in "/out/a.doc text 40".
    calls.push_back(fileName + (docx ? " docx " : " text ") + std::to_string(lineWidth));
    return hit.AText == "AT-ACC1";
  }
  std::vector<std::string> calls;
};

TEST_F(DirectSearchTest, TenderTextFormatsAndNames) {
  FakeTenderWriter writer;
  // The core gets the address of a local object, so no tender text may be written once this test's
  // body has ended.
  core_.SetTenderTextWriter(&writer);
  core_.SearchTypeClick(stAccessories);
  Type(true, "ACC");
  timer_.Fire(core_);
  ASSERT_EQ(core_.Rows().size(), 2u);
  const int acc1 = core_.Rows()[0].Hit->ArtNr == "ACC-1" ? 0 : 1;
  // Copied, not referenced: the quick information is a temporary that is gone after this
  // statement.
  const TDocumentEntry text = core_.QuickInfo({acc1}).Documents[1];
  ASSERT_EQ(text.Kind, dkTenderDoc);
  struct Case {
    int maxLen, kind;
    std::string chosen, written;
  };
  // The ending follows the format, not the name chosen. A document with limit 0 is written as
  // docx, so "a.doc" becomes "a.docx"; with limit 40 it is plain text, 40 wide, in a .doc file.
  // The text kind gets .txt whatever was chosen, so "a.pdf" becomes "a.txt".
  const Case cases[] = {{0, dkTenderDoc, "/out/a.doc", "/out/a.docx docx 0"},
                        {40, dkTenderDoc, "/out/a", "/out/a.doc text 40"},
                        {0, dkTenderTxt, "/out/a.pdf", "/out/a.txt text 0"},
                        {25, dkTenderTxt, "/out/a.txt", "/out/a.txt text 25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    Globals().MaxLenTenderText = c.maxLen;
    prompts_.AnswerSaveFile(c.chosen);
    prompts_.AnswerOpenDocument(true);
    core_.DocumentReleased(text, c.kind, false, acc1);
    EXPECT_EQ(writer.calls.back(), c.written);
    EXPECT_TRUE(prompts_.AllAnswered()) << "the written file is opened";
  }
  prompts_.AnswerSaveFile("");  // cancelled: nothing written
  core_.DocumentReleased(text, dkTenderTxt, false, acc1);
  EXPECT_EQ(writer.calls.size(), 4u);
  prompts_.AnswerSaveFile("/out/b.txt");  // no text: nothing to open
  // With two rows, 1 - acc1 is the other accessory. The writer is asked, making the fifth call,
  // but returns false, so no answer for opening a file is queued.
  core_.DocumentReleased(text, dkTenderTxt, false, 1 - acc1);
  EXPECT_EQ(writer.calls.size(), 5u);
  EXPECT_TRUE(prompts_.AllAnswered());
}

// The CSV export replaces a file only by the whole new one; a failed write says so.
TEST_F(DirectSearchTest, CsvExportKeepsTheOldFileWhenTheWriteFails) {
  Type(true, "120*");
  timer_.Fire(core_);
  test::TempFolder folder;
  const std::string file = folder.Write("hits.csv", "old list").string();
  prompts_.AnswerSaveFile(file);
  {
    // The limit holds only inside this block, so the second export to the same file can succeed.
    test::WriteLimit full(10);
    core_.ExportCsv();
  }
  EXPECT_EQ(test::ReadFileText(file), "old list");
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_EQ(prompts_.Messages()[0].Text, "Datei konnte nicht gespeichert werden: " + file);
  prompts_.AnswerSaveFile(file);
  core_.ExportCsv();
  // rfind from position 0 yields 0 only if the file starts with these two bytes, the UTF-16
  // little-endian byte order mark.
  EXPECT_EQ(test::ReadFileText(file).rfind("\xff\xfe", 0), 0u) << "UTF-16 with its mark";
  // Still the one message from the failed export: the successful one reports nothing.
  EXPECT_EQ(prompts_.Messages().size(), 1u);
}

}  // namespace
}  // namespace zephra
