// The project editor's logic without widgets: enabling, totals, the questions before
// closing, clearing and opening, file names, the project discount and the accessories
// the user adds.

#include "project/model/project_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "tests/project/model/project_file_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/editor_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::AddHandAccList;
using test::AddHandFan;

// Joins a real project and a real editor model to scripted prompts and an event recorder, so a
// whole user flow runs without a window. A test builds positions in the project, calls FillData so
// that the editor takes them in, queues the answers the flow will ask for, and then calls one
// editor action. Afterwards it checks the project, the editor's state, the prompts' records and
// the recorded events. Answers must be queued before the action, because the prompts are consulted
// while it runs.
class EditorTest : public ::testing::Test {
 protected:
  // The editor is handed the fixture's own project, prompts and recorder. Members are built in
  // declaration order and destroyed in reverse, so editor must stay the last member for these
  // three to exist before it and outlive it.
  EditorTest() : editor(project, prompts, &events) {}

  // A named project: saved once under Folder()/named.zppf, then changed.
  std::string MakeNamed() {
    // Dir() is joined to the name directly, so it has to end with a separator.
    const std::string file = files.Folder().Dir() + "named.zppf";
    prompts.AnswerSaveFile(file);
    EXPECT_TRUE(editor.SaveAsClick());
    // Saving leaves the project clean. Filling the panels and marking a change makes it dirty
    // again while it keeps its file name. Clearing the prompts then drops the record of the save
    // dialog, so a test that counts records sees its own questions and no others.
    editor.FillData();
    editor.MarkChanged();
    prompts.Clear();
    return file;
  }

  ProjectFiles files;
  TProject project;
  ScriptedPrompts prompts;
  test::RecordingEvents events;
  TProjectEditorModel editor;
};

// --- Enabling and the total -------------------------------------------------------

struct TEnablingCase {
  const char* Name;
  int Positions;
  // Gives the first position the price -1, which turns the whole total into the on-request text.
  bool OnRequest;
  bool Enabled;
  bool SortVisible;
  const char* Price;
};

class EditorEnabling : public EditorTest, public ::testing::WithParamInterface<TEnablingCase> {};

TEST_P(EditorEnabling, ButtonsSortAndPriceFollowThePositions) {
  const TEnablingCase& c = GetParam();
  // With OnRequest and two positions, the first gets -1 and the second keeps 1234.5. The expected
  // text is still "auf Anfrage", so one unpriced position is enough to hide the sum of the others.
  for (int i = 0; i < c.Positions; ++i)
    AddHandFan(project, "F-" + std::to_string(i), c.OnRequest && i == 0 ? -1 : 1234.5);
  editor.FillData();
  const TEditorButtons b = editor.Buttons();
  for (bool enabled : {b.Clear, b.Save, b.SaveAs, b.Print, b.Export2ZIP, b.Export2CSV})
    EXPECT_EQ(enabled, c.Enabled);
  EXPECT_EQ(b.SortVisible, c.SortVisible);
  EXPECT_EQ(editor.PriceText(), c.Price);
  // Nothing was saved or marked here: FillData alone makes a project with positions dirty, while
  // an empty one stays clean.
  EXPECT_EQ(editor.Dirty(), c.Positions > 0) << "dirty needs a position";
}

// The two priced positions add up to 2 x 1234.5 = 2469, shown as "2,469.00". No position gives "-"
// rather than a zero amount, and sorting needs at least two positions although the other buttons
// need just one.
INSTANTIATE_TEST_SUITE_P(Positions, EditorEnabling,
                         ::testing::Values(TEnablingCase{"none", 0, false, false, false, "-"},
                                           TEnablingCase{"one", 1, false, true, false, "1,234.50"},
                                           TEnablingCase{"two", 2, false, true, true, "2,469.00"},
                                           TEnablingCase{"two_one_on_request", 2, true, true, true,
                                                         "auf Anfrage"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditorTest, SortDoesNothingWithOnePositionAndOrdersByTheDialog) {
  AddHandFan(project, "A", 1);
  editor.FillData();
  bool shown = false;
  // The assignment is also the return value: the callback notes that it ran and answers OK. Sort
  // must therefore return false without calling it when there is a single position.
  editor.SortListDialog = [&](TSortListModel&) { return shown = true; };
  EXPECT_FALSE(editor.Sort());
  EXPECT_FALSE(shown);

  AddHandFan(project, "B", 1);
  AddHandFan(project, "C", 1);
  editor.FillData();
  // The selection moves along with the row. Starting from A, B, C with C selected, the first Move
  // gives A, C, B and the second C, A, B. If the selection stayed at index 2, the second Move
  // would shift B instead.
  editor.SortListDialog = [](TSortListModel& d) {
    d.Select(2);
    d.Move(-1);
    d.Move(-1);
    return true;
  };
  ASSERT_TRUE(editor.Sort());
  std::vector<std::string> order, panels;
  for (const auto& pi : project.Items) order.push_back(pi->PIFan().ArtNo);
  // The panels are read separately from the project's items, because Sort has to reorder both.
  // Panels left in the old order would show a position in the wrong place.
  for (const auto& p : editor.Panels()) panels.push_back(p->PI().PIFan().ArtNo);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(panels, order);
}

// --- Client edits ---------------------------------------------------------------

TEST_F(EditorTest, ClientEditsChangeTheProjectAndMarkItChanged) {
  AddHandFan(project, "A", 1);
  MakeNamed();
  // MakeNamed leaves the project changed, so it is saved to its known file first. From this clean
  // state, the Dirty check at the end can be met by the client edits alone.
  ASSERT_TRUE(editor.SaveClick());
  ASSERT_FALSE(editor.Dirty());
  editor.SetClientField(cfCompany, "Müller KG");
  editor.SetClientField(cfProjectNo, "P-7");
  EXPECT_EQ(project.ClientData.Firma, "Müller KG");
  EXPECT_EQ(project.ProjectNo, "P-7");
  EXPECT_TRUE(editor.Dirty()) << "closing would drop the typed client data";
}

// Units, language and currency only show the project: the panels filled again (a unit or
// language switch), a view's position written back as it was, and the currency switched
// (the prices re-priced in it) and back leave a saved project unchanged, so closing asks
// nothing. A price the catalogue changed, a quantity, and a change while the other
// currency shows mark it.
TEST_F(EditorTest, UnitLanguageAndCurrencySwitchesAreNoChange) {
  TCurrency euro, dollar;
  euro.ID = 1, dollar.ID = 2;
  // Declared after euro and dollar, so it is destroyed before them: the global pointer is put back
  // while both still exist and never points at a dead local. The destructor also runs when an
  // ASSERT leaves the test early.
  struct TShownAgain {  // the currency shown before, whatever the test's end
    TCurrency* Shown = EngineGlobals().CurrentCurrency;
    ~TShownAgain() { EngineGlobals().CurrentCurrency = Shown; }
  } shownAgain;
  EngineGlobals().CurrentCurrency = &euro;
  // Plays a currency switch as the program sees it: set the global currency, convert the fan
  // prices, recalculate, fill the panels. The rates 2 and 0.5 are exact in binary, so 100 becomes
  // 200 and then exactly 100 again, with no rounding left over that could look like a changed
  // price.
  const auto showIn = [this](TCurrency& currency, double rate) {
    EngineGlobals().CurrentCurrency = &currency;
    for (const auto& pi : project.Items) pi->PIFan().Price *= rate;
    project.ReCalc();
    editor.FillData();
  };
  TProjectItem& pi = AddHandFan(project, "A", 100);
  AddHandFan(project, "B", 50);
  prompts.AnswerSaveFile(files.Folder().Dir() + "switched.zppf");
  ASSERT_TRUE(editor.SaveAsClick());
  ASSERT_FALSE(editor.Dirty());
  prompts.Clear();
  // The steps run in this order and build on each other. The last one leaves the dollar showing
  // with doubled prices, and the next block starts from there.
  const std::pair<const char*, std::function<void()>> switches[] = {
      {"panels filled again", [&] { editor.FillData(); }},
      {"position written back", [&] { editor.ReloadData(pi.ID()); }},
      {"currency", [&] { showIn(dollar, 2); }},
      {"currency back", [&] { showIn(euro, 0.5); }},
      {"currency again", [&] { showIn(dollar, 2); }}};
  for (const auto& [name, change] : switches) {
    change();
    EXPECT_FALSE(editor.Dirty()) << name;
    // No answer is queued for this call. A question here would also show up in the records checked
    // after the loop.
    EXPECT_TRUE(editor.CanClose()) << name;
  }
  EXPECT_TRUE(prompts.Records().empty()) << "no question";

  // Back from the dollar the loop ended in: 200 and 100 become 100 and 50 again, so the real
  // changes below start from the euro prices.
  showIn(euro, 0.5);
  // The cases share one position. The first sets its quantity to 3, so the 2 in the third case is
  // a real change. That case switches to the dollar before it edits, to show that a change is
  // noticed in a currency other than the one at the last save.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a quantity", [&] { pi.SetPIFAnzahl(3); }},
      {"a price the catalogue changed", [&] { pi.PIFan().Price += 1; }},
      {"a quantity while the other currency shows", [&] {
         showIn(dollar, 2);
         pi.SetPIFAnzahl(2);
       }}};
  for (const auto& [name, change] : changes) {
    // Saving takes the state left by the previous case as the new unchanged one, so each case is
    // judged by its own change.
    ASSERT_TRUE(editor.SaveClick());
    ASSERT_FALSE(editor.Dirty()) << name;
    change();
    // The edit goes straight into the position, past the editor. ReloadData makes the editor look
    // at that position again and notice the difference.
    editor.ReloadData(pi.ID());
    EXPECT_TRUE(editor.Dirty()) << name;
    // Switches to whichever currency is not showing: from euro to dollar after the first two
    // cases, from dollar to euro after the third. A switch must not make a real change look
    // undone.
    if (EngineGlobals().CurrentCurrency == &euro)
      showIn(dollar, 2);
    else
      showIn(euro, 0.5);
    EXPECT_TRUE(editor.Dirty()) << name << ", the currency switched";
    // Puts the euro back after the first two cases, because the lambdas multiply the current
    // prices and expect to start from euro.
    if (EngineGlobals().CurrentCurrency != &euro) showIn(euro, 0.5);
  }
}

// --- The unsaved-changes question -------------------------------------------------

enum TTarget { tNamed, tNamedBroken, tSaveAsGiven, tSaveAsCancelled, tSaveAsBroken };

// One answer to the question, combined with what the save would run into. CanClose and Clear share
// the table because they must make the same decision. Target also tells whether the project has a
// file name, even when the answer means that nothing is saved.
struct TQuestionCase {
  const char* Name;
  int Answer;  // prOK "Speichern", prLater "Verwerfen", prCancel
  TTarget Target;
  bool GoesOn;   // CanClose's answer, Clear's result
  bool Written;  // the file was written
};

class EditorQuestion : public EditorTest, public ::testing::WithParamInterface<TQuestionCase> {
 protected:
  // A dirty project with one position; the answers to the question and the dialogs
  // queued. The name of the file that the save writes, empty when none.
  std::string Prepare() {
    const TQuestionCase& c = GetParam();
    AddHandFan(project, "A", 100);
    std::string written;
    // The file written by MakeNamed is removed again, so a file found afterwards must come from
    // the save under test. In the broken case a folder of the same name takes its place and the
    // write fails.
    if (c.Target == tNamed || c.Target == tNamedBroken) {
      written = MakeNamed();
      fs::remove(written);
      if (c.Target == tNamedBroken) fs::create_directory(written);  // a folder in the way
    } else {
      editor.FillData();
    }
    prompts.AnswerAsk(c.Answer);
    // Relies on the order of TTarget: the three values from tSaveAsGiven on are the unnamed
    // projects. A file name is queued just for the OK answer, since discarding and cancelling must
    // not reach the save dialog.
    if (c.Answer == prOK && c.Target >= tSaveAsGiven) {
      // An empty name is how the dialog reports a cancel; written then stays empty too. The broken
      // case names a folder that does not exist, so the dialog succeeds and the write fails.
      if (c.Target == tSaveAsCancelled) {
        prompts.AnswerSaveFile("");
      } else {
        written = c.Target == tSaveAsGiven ? files.Folder().Dir() + "given.zppf"
                                           : files.Folder().Dir() + "missing/x.zppf";
        prompts.AnswerSaveFile(written);
      }
    }
    // Checked before the action, because a clean project would skip the question and the case
    // would prove nothing.
    EXPECT_TRUE(editor.Dirty());
    return written;
  }

  // Confirms that the queued answers were used up and that the file exists exactly when the case
  // says so. is_regular_file does not count the folder placed in the way, and the error_code
  // overload reports a missing path without throwing.
  void CheckFile(const std::string& File) {
    const TQuestionCase& c = GetParam();
    EXPECT_TRUE(prompts.AllAnswered());
    std::error_code ec;
    EXPECT_EQ(!File.empty() && fs::is_regular_file(File, ec), c.Written);
  }
};

TEST_P(EditorQuestion, CanCloseGoesOnOnlyWhenSavedOrDiscarded) {
  const TQuestionCase& c = GetParam();
  const std::string file = Prepare();
  EXPECT_EQ(editor.CanClose(), c.GoesOn);
  CheckFile(file);
  // Discarding lets the window close but does not reset the dirty flag; a successful save does.
  // CanClose leaves the project as it is in either case, which the item count confirms.
  EXPECT_EQ(editor.Dirty(), !c.Written);
  EXPECT_EQ(project.Items.Count(), 1);
}

TEST_P(EditorQuestion, ClearGoesOnOnlyWhenSavedOrDiscarded) {
  const TQuestionCase& c = GetParam();
  const std::string file = Prepare();
  const std::string before = editor.Filename();
  EXPECT_EQ(editor.Clear(), c.GoesOn);
  CheckFile(file);
  // A refused or failed save must leave the position and its panel in place. When Clear goes on,
  // the file name is dropped as well, so a later save cannot write the new project over the old
  // file.
  EXPECT_EQ(project.Items.Count(), c.GoesOn ? 0 : 1);
  if (c.GoesOn) {
    EXPECT_EQ(editor.Filename(), "");
    EXPECT_FALSE(editor.Dirty());
    EXPECT_EQ(events.Events.back(), "removed 0");
    EXPECT_TRUE(editor.Panels().empty());
  } else {
    EXPECT_TRUE(editor.Dirty());
    EXPECT_EQ(editor.Panels().size(), 1u);
  }
}

// The discard and cancel rows for an unnamed project use tSaveAsGiven merely to mean "no file name
// yet"; no dialog answer is queued for them. The names contain spaces, which googletest does not
// accept in parameter names, so CaseName converts them.
INSTANTIATE_TEST_SUITE_P(
    Answers, EditorQuestion,
    ::testing::Values(
        TQuestionCase{"save named written", prOK, tNamed, true, true},
        TQuestionCase{"save named failed", prOK, tNamedBroken, false, false},
        TQuestionCase{"save unnamed save as written", prOK, tSaveAsGiven, true, true},
        TQuestionCase{"save unnamed save as cancelled", prOK, tSaveAsCancelled, false, false},
        TQuestionCase{"save unnamed save as failed", prOK, tSaveAsBroken, false, false},
        TQuestionCase{"discard named", prLater, tNamed, true, false},
        TQuestionCase{"discard unnamed", prLater, tSaveAsGiven, true, false},
        TQuestionCase{"cancel named", prCancel, tNamed, false, false},
        TQuestionCase{"cancel unnamed", prCancel, tSaveAsGiven, false, false}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

TEST_F(EditorTest, QuestionTextsAndButtons) {
  AddHandFan(project, "A", 1);
  editor.FillData();
  prompts.AnswerAsk(prCancel);
  EXPECT_FALSE(editor.CanClose());
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, "\rProjekt wurde noch nicht gespeichert.\r");
}

// Clearing a project linked to life-cycle costs has three outcomes: clear both, clear the project
// and keep the costs, or do nothing.
struct TLinkedCase {
  const char* Name;
  int Answer;  // prOK "mit löschen", prLater "trennen", prCancel
  bool Cleared;
  bool LCCCleared;
};

class EditorLinkedClear : public EditorTest, public ::testing::WithParamInterface<TLinkedCase> {};

TEST_P(EditorLinkedClear, LinkedLifeCycleCostsAreAskedAbout) {
  const TLinkedCase& c = GetParam();
  // FillData is not called, so the editor has not taken in the new position and is not dirty. The
  // one queued answer therefore goes to the question about the linked costs.
  AddHandFan(project, "A", 1);
  project.LCCLinked = true;  // not dirty: the first question is not asked
  prompts.AnswerAsk(c.Answer);
  EXPECT_EQ(editor.Clear(), c.Cleared);
  EXPECT_EQ(project.Items.Count(), c.Cleared ? 0 : 1);
  const auto& e = events.Events;
  // The event is the sign that the costs are to be cleared too. It must be absent both after
  // unlinking and after a cancel.
  EXPECT_EQ(std::find(e.begin(), e.end(), "lcc cleared") != e.end(), c.LCCCleared);
  EXPECT_EQ(prompts.Records().at(0).Text, "\rLaufzeitkosten wurden verknüpft\r");
}

INSTANTIATE_TEST_SUITE_P(Answers, EditorLinkedClear,
                         ::testing::Values(TLinkedCase{"clear_together", prOK, true, true},
                                           TLinkedCase{"unlink", prLater, true, false},
                                           TLinkedCase{"cancel", prCancel, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Open ---------------------------------------------------------------------------

TEST_F(EditorTest, OpenAsksAboutUnsavedChangesFirst) {
  AddHandFan(project, "A", 1);
  editor.FillData();
  prompts.AnswerAsk(prCancel);
  EXPECT_FALSE(editor.Open());
  EXPECT_TRUE(prompts.AllAnswered()) << "no file chooser after cancel";
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_TRUE(editor.Dirty());
}

TEST_F(EditorTest, AFailedOpenKeepsProjectAndFileName) {
  AddHandFan(project, "A", 1);
  const std::string named = MakeNamed();
  // The content is plain text instead of a zip archive, so loading fails after the user has
  // already chosen to discard the changes. That choice must not cost the open project anything.
  const std::string broken = files.Folder().Write("broken.zppf", "no zip").string();
  prompts.AnswerAsk(prLater);
  prompts.AnswerOpenFile(broken);
  EXPECT_FALSE(editor.Open());
  EXPECT_EQ(editor.Filename(), named) << "a later save must not write over the broken file";
  EXPECT_EQ(project.Items.Count(), 1);
  // The failure is reported to the user exactly once.
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(EditorTest, ASuccessfulOpenTakesTheFileAndIsUnchanged) {
  TProject other;
  AddHandFan(other, "X", 1);
  AddHandFan(other, "Y", 1);
  const std::string file = files.MakeFile("other.zppf", ProjectFiles::XmlOf(other));
  AddHandFan(project, "A", 1);
  // The first position's ID is kept to show that loading makes new positions: an ID that survived
  // would let a view of the old position pass for one of the new.
  const std::uint64_t oldID = project.Items.GetItem(0)->ID();
  // The position was added without FillData, so the project is not dirty and the file chooser is
  // the first prompt.
  prompts.AnswerOpenFile(file);
  ASSERT_TRUE(editor.Open());
  EXPECT_EQ(editor.Filename(), file);
  EXPECT_FALSE(editor.Dirty());
  EXPECT_EQ(editor.VersionLabel(), "V 3.1");
  EXPECT_EQ(editor.Panels().size(), 2u);
  EXPECT_NE(project.Items.GetItem(0)->ID(), oldID);
  // The file's settings first (their questions before the one about life-cycle costs),
  // then the views let go of the old positions while they still exist.
  EXPECT_EQ(events.Events, (std::vector<std::string>{"settings", "removed 0"}));
}

// --- File names --------------------------------------------------------------------

struct TNameCase {
  const char* Name;
  const char* ProjectName;
  const char* ProjectNo;
  TSaveKind Kind;
  const char* Proposed;
};

// Does without EditorTest, because the proposal is a static function of the project and the kind
// and needs no editor.
class EditorFileName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(EditorFileName, ProposalIsNameUnderscoreNumberOrProjectAsValidFileName) {
  TProject project;
  project.ProjectName = GetParam().ProjectName;
  project.ProjectNo = GetParam().ProjectNo;
  EXPECT_EQ(TProjectEditorModel::ProposedFileName(project, GetParam().Kind), GetParam().Proposed);
}

// In the first case the slash is dropped, "Halle 3/4" becomes "Halle 34", and the number follows
// after an underscore. Umlauts are spelled out, inner spaces stay and outer ones are trimmed. The
// underscore appears when both parts have something left; " / " and "?" both shrink to nothing, so
// the name falls back to "Project".
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorFileName,
    ::testing::Values(TNameCase{"slash", "Halle 3/4", "12", skProject, "Halle 34_12.zppf"},
                      TNameCase{"umlauts", "Lüftung Süd", "7", skZIP, "Lueftung Sued_7.zip"},
                      TNameCase{"empty", "", "", skCSV, "Project.csv"},
                      TNameCase{"onlyInvalidChars", " / ", "?", skProject, "Project.zppf"},
                      TNameCase{"nameOnly", "Halle 3", "", skProject, "Halle 3.zppf"},
                      TNameCase{"numberOnly", "", " 12 ", skProject, "12.zppf"},
                      TNameCase{"xml", "A B", "N 1", skXML, "A B_N 1.xml"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The comparison ignores case, so ".ZPPF" is kept as typed. Otherwise just the last extension is
// replaced: "p.zip.bak" loses ".bak" and becomes "p.zip.zip". A path without an extension gets the
// kind's own.
TEST(EditorFileNameExtension, TheKindsExtensionReplacesAnother) {
  struct {
    const char* Path;
    TSaveKind Kind;
    const char* Result;
  } cases[] = {{"/a/p.zppf", skProject, "/a/p.zppf"},
               {"/a/p.ZPPF", skProject, "/a/p.ZPPF"},
               {"/a/p.txt", skCSV, "/a/p.csv"},
               {"/a/p", skXML, "/a/p.xml"},
               {"/a/p.zip.bak", skZIP, "/a/p.zip.zip"}};
  for (const auto& c : cases)
    EXPECT_EQ(TProjectEditorModel::WithKindExtension(c.Path, c.Kind), c.Result) << c.Path;
}

TEST_F(EditorTest, SaveDialogOfAKindProposesAndFixesTheExtension) {
  project.ProjectName = "Süd/Ost";
  project.ProjectNo = "1";
  prompts.AnswerSaveFile("/tmp/chosen.txt");
  EXPECT_EQ(editor.SaveFileDialog(skCSV), "/tmp/chosen.csv");
  // A cancelled dialog has to stay empty. Adding the extension to it would give ".xml", which a
  // caller would take for a chosen file.
  prompts.AnswerSaveFile("");
  EXPECT_EQ(editor.SaveFileDialog(skXML), "");
}

// --- Project discount ----------------------------------------------------------------

struct TDiscountCase {
  const char* Name;
  int Result;
  const char* Text;
  bool Applied;
};

class EditorDiscount : public EditorTest, public ::testing::WithParamInterface<TDiscountCase> {};

TEST_P(EditorDiscount, ReachesEveryPositionOrNone) {
  // Makes the comma the decimal separator while the input is read, so "12,5" means 12.5. It has to
  // live until ProjectDiscount has returned.
  const ScopedFormatSettings german(GermanFormatSettings());
  AddHandFan(project, "A", 100, 1, 1, {{"Z-1", 10}});
  AddHandAccList(project, "Liste", {{"C-1", 20}});
  editor.FillData();
  prompts.AnswerInput(GetParam().Result, GetParam().Text);
  EXPECT_EQ(editor.ProjectDiscount(), GetParam().Applied);
  // Covers both kinds of position, the fan and the accessory list. A rejected input must leave
  // both at 0, not just one of them.
  for (const auto& pi : project.Items) EXPECT_EQ(pi->FDiscount, GetParam().Applied ? 12.5 : 0);
  if (GetParam().Applied) {
    // With 12.5 % off, the fan's 100 becomes 87.5, its accessory's 10 becomes 8.75 and the list's
    // 20 becomes 17.5, together 113.75. The discount thus reaches accessories as well.
    EXPECT_NEAR(project.Price, 87.5 + 8.75 + 17.5, 1e-9);
  }
}

// A discount of 150 is refused as a whole, not cut down to the maximum, and text that is no number
// is treated like a cancel.
INSTANTIATE_TEST_SUITE_P(Inputs, EditorDiscount,
                         ::testing::Values(TDiscountCase{"german_decimal", prOK, "12,5", true},
                                           TDiscountCase{"no_number", prOK, "abc", false},
                                           TDiscountCase{"cancelled", prCancel, "12,5", false},
                                           TDiscountCase{"over_maximum", prOK, "150", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Accessories the user adds -------------------------------------------------------

class EditorAddAcc : public EditorTest {
 protected:
  // The dialog: the test's edit of the texts, then OK (or cancel when it says false).
  void Dialog(std::function<bool(TSpecialAccessorieModel&)> Edit) {
    // Edit is captured by copy, because the parameter is gone by the time the editor opens the
    // dialog. The counter goes up before Edit runs, so an edit that reads shown sees 1 on the
    // first opening.
    editor.SpecialAccessorieDialog = [this, Edit](TSpecialAccessorieModel& d) {
      ++shown;
      return Edit(d);
    };
  }
  int shown = 0;
};

TEST_F(EditorAddAcc, ANewListWithoutNameIsCountedAndGetsTheCustomArticle) {
  AddHandFan(project, "A", 100);
  editor.FillData();
  // The user's discount is global and fills the dialog's discount field for a new list. It is set
  // back to 0 after the call so that later tests do not inherit it.
  Globals().UserDiscount = 5;
  Dialog([](TSpecialAccessorieModel& d) {
    EXPECT_EQ(d.Discount, "5");
    EXPECT_TRUE(d.DiscountEnabled());
    d.ArtNo = "C-1";
    d.Type = "Sonderteil";
    d.Quantity = "2";
    d.ListPrice = "50";
    return true;
  });
  // A null hit means that no catalogue article was picked, so the typed number becomes a custom
  // article.
  ASSERT_TRUE(editor.AddAccToProject(nullptr));
  Globals().UserDiscount = 0;
  ASSERT_EQ(project.Items.Count(), 2);
  TProjectItem& list = *project.Items.GetItem(1);
  EXPECT_EQ(list.FItemType, piSAcc);
  // The dialog's edit left the position name alone, so the list gets a generated, numbered one.
  EXPECT_EQ(list.GetPosition(), "AccList: 2");
  EXPECT_EQ(list.FDiscount, 5);
  ASSERT_EQ(list.ArtNoItem->Accessories().Count(), 1);
  const TAccessorie& a = *list.ArtNoItem->Accessories().GetItem(0);
  EXPECT_EQ(a.ArtType, atCAcc);
  EXPECT_EQ(a.Anzahl, 2);
  EXPECT_EQ(a.LangID, "Sonderteil");
  EXPECT_EQ(editor.Panels().size(), 2u);
  // Two pieces at 50 make 100, less the list's 5 % gives 95. The fan keeps its full 100, so the
  // discount typed for the new list does not touch existing positions.
  EXPECT_NEAR(project.Price, 100 + 95, 1e-9);
}

TEST_F(EditorAddAcc, ACatalogueArticleAlreadyInTheChosenListAddsToItsQuantity) {
  TProjectItem& list = AddHandAccList(project, "Liste", {{"ZB-1", 10, 1}});
  list.FDiscount = 7;
  editor.FillData();
  TDFResult hit;
  hit.ArtNr = "ZB-1";
  hit.LangID = "Klappe";
  hit.Preis = 10;
  Dialog([](TSpecialAccessorieModel& d) {
    // A catalogue hit fixes the article fields; the user can still choose the list and the
    // quantity.
    EXPECT_TRUE(d.ArticleReadOnly());
    EXPECT_EQ(d.Quantity, "1");
    // Choosing an existing list takes over its discount, here 7, and locks the field, so adding an
    // article cannot change the price of what the list already holds.
    d.ChoosePosition(0);
    EXPECT_FALSE(d.DiscountEnabled());
    EXPECT_EQ(d.Discount, "7");
    d.Quantity = "3";
    return true;
  });
  ASSERT_TRUE(editor.AddAccToProject(&hit));
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(list.ArtNoItem->Accessories().Count(), 1);
  // The 1 already there plus the 3 entered. A second entry with the same article number must not
  // appear.
  EXPECT_EQ(list.ArtNoItem->Accessories().GetItem(0)->Anzahl, 4);
}

TEST_F(EditorAddAcc, AnArticleTheCatalogueNoLongerKnowsLeavesTheNewListEmpty) {
  TDFResult hit;
  hit.ArtNr = "GONE-1";
  Dialog([](TSpecialAccessorieModel& d) {
    d.Position = "Reserve";
    return true;
  });
  // True says that the list was made, not that the article went in: the new list takes the typed
  // name and stays without accessories.
  ASSERT_TRUE(editor.AddAccToProject(&hit));
  ASSERT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(project.Items.GetItem(0)->GetPosition(), "Reserve");
  EXPECT_EQ(project.Items.GetItem(0)->ArtNoItem->Accessories().Count(), 0);
}

TEST_F(EditorAddAcc, ADuplicateCustomNumberIsAskedAgain) {
  TProjectItem& list = AddHandAccList(project, "Liste", {{"C-1", 10}});
  editor.FillData();
  // Yes: the dialog again, with a free number the second time.
  Dialog([this](TSpecialAccessorieModel& d) {
    d.ChoosePosition(0);
    // On the first opening shown is 1 and the number collides with the list's C-1. After Yes the
    // dialog opens again with shown at 2 and the edit enters the free C-2.
    d.ArtNo = shown == 1 ? "C-1" : "C-2";
    d.Quantity = "1";
    return true;
  });
  prompts.AnswerAsk(prYes);
  ASSERT_TRUE(editor.AddAccToProject(nullptr));
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(list.ArtNoItem->Accessories().Count(), 2);
  // No: ends without adding.
  shown = 0;
  // C-2 is now taken as well, added by the first half of the test, so this number collides at once
  // and No ends the flow after a single dialog.
  Dialog([](TSpecialAccessorieModel& d) {
    d.ChoosePosition(0);
    d.ArtNo = "C-2";
    return true;
  });
  prompts.AnswerAsk(prNo);
  EXPECT_FALSE(editor.AddAccToProject(nullptr));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(list.ArtNoItem->Accessories().Count(), 2);
  EXPECT_TRUE(prompts.AllAnswered());
}

TEST_F(EditorAddAcc, ThePickerIsMadeOnceAndItsHitAdded) {
  // Fills in a hit on both calls but reports success just for the first. The number in Hit after a
  // refused pick must therefore be ignored. The counter belongs to the test, so the picks can be
  // followed from outside the object that the editor owns.
  struct Picker : IArticlePicker {
    explicit Picker(int& n) : picks(n) {}
    bool PickArticle(TDFResult& Hit) override {
      Hit.ArtNr = "P-" + std::to_string(++picks);
      return picks == 1;
    }
    int& picks;
  };
  int made = 0, picks = 0;
  editor.MakeArticlePicker = [&]() -> std::unique_ptr<IArticlePicker> {
    ++made;
    return std::make_unique<Picker>(picks);
  };
  Dialog([](TSpecialAccessorieModel& d) {
    EXPECT_EQ(d.ArtNo, "P-1");
    return true;
  });
  // The first call makes the picker and adds P-1. The second uses the same picker again, gets
  // false and stops before the dialog, which is why made and shown both stay at 1.
  EXPECT_TRUE(editor.AddAccessorie());
  EXPECT_FALSE(editor.AddAccessorie());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(shown, 1);
}

// --- Exports ----------------------------------------------------------------------------

TEST_F(EditorTest, QuotationExportAnswersWhetherItWrote) {
  AddHandFan(project, "A", 1);
  prompts.AnswerSaveFile("");
  EXPECT_FALSE(editor.Export2PA());
  const std::string file = files.Folder().Dir() + "angebot.txt";
  // The chosen ".txt" is replaced by ".xml", as the check for the written file shows.
  prompts.AnswerSaveFile(file);
  EXPECT_TRUE(editor.Export2PA());
  EXPECT_TRUE(fs::is_regular_file(files.Folder().Dir() + "angebot.xml"));
  prompts.AnswerSaveFile(files.Folder().Dir() + "missing/angebot.xml");
  EXPECT_FALSE(editor.Export2PA());
  // The failed write into a missing folder gives the one message. The cancelled dialog at the
  // start ends silently, although both return false.
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(EditorTest, CsvFlowStoresTheOptionsWritesTheSummaryAndOpensTheFolder) {
  // The dialog's choices are stored in the global options, so they are copied here and put back at
  // the end.
  const TExportOptions saved = Globals().ExportCSVOptions;
  AddHandFan(project, "A", 1, 1, 1, {{"Z-1", 10}});
  editor.CSVOptionsDialog = [](TCSVOptionsModel& d) {
    d.ClickSumArticle(true);
    d.ClickShowExplorer(true);
    d.ClickDiscount(true);
    return true;
  };
  const std::string file = files.Folder().Dir() + "liste.csv";
  // One file name is asked for. The summary goes next to it under the same name with "Sum_" in
  // front.
  prompts.AnswerSaveFile(file);
  prompts.AnswerOpenDocument(true);
  ASSERT_TRUE(editor.Export2CSVClick());
  EXPECT_TRUE(Globals().ExportCSVOptions.SumArt);
  EXPECT_TRUE(Globals().ExportCSVOptions.ShowInExplorer);
  EXPECT_TRUE(editor.ActiveEO().Price) << "the discount box switches prices on";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(fs::is_regular_file(files.Folder().Dir() + "Sum_liste.csv"));
  EXPECT_EQ(prompts.Records().back().Kind, ScriptedPrompts::TKind::OpenDocument);
  // What is opened is the folder holding the files, not the CSV file itself.
  EXPECT_EQ(prompts.Records().back().Text, files.Folder().Path().string());
  Globals().ExportCSVOptions = saved;
}

// --- Two copies of the program on one project file -----------------------------------

// The program's question boxes answer Escape and their close button with the question's
// EscapeResult: these prompts do so for every question and keep its text.
class EscapingPrompts : public ScriptedPrompts {
 public:
  // Replaces the scripted answer without calling the base class, so the question's text is
  // collected in Asked. No answer has to be queued, and the result is whatever the question itself
  // names for Escape.
  int Ask(const TQuestion& Question) override {
    Asked.push_back(Question.Text);
    return Question.EscapeResult;
  }
  std::vector<std::string> Asked;
};

enum TChangedAnswer { caOverwrite, caSaveAs, caSaveAsCancelled, caCancel, caEscape };

struct TChangedCase {
  const char* Name;
  TChangedAnswer Answer;
  bool OwnWritten;    // this copy's work is in the file it saved to
  bool OtherKept;     // the other copy's work is still in the project file
  bool StillChanged;  // this copy still holds unsaved work
};

class ChangedOnDisk : public ::testing::TestWithParam<TChangedCase> {
 protected:
  // One program copy: its project, prompts and editor.
  struct TCopy {
    // As in EditorTest, Editor comes last because it is given the copy's own project and events.
    // The prompts come from outside, so the test can still read them after the copy is gone.
    explicit TCopy(ScriptedPrompts& Prompts) : Editor(Project, Prompts, &Events) {}
    TProject Project;
    test::RecordingEvents Events;
    TProjectEditorModel Editor;
  };

  // Searches the content stored in the project file for an article number, which tells whose work
  // the file holds without loading it into an editor.
  bool Holds(const std::string& File, const std::string& ArtNo) const {
    return files.EntryOf(File).find(ArtNo) != std::string::npos;
  }

  ProjectFiles files;
  ScriptedPrompts prompts, otherPrompts;
  EscapingPrompts escaping;
};

// Both copies open the file; the other copy adds its position and saves first; this one
// adds its own and saves: it asks before the other's work is replaced, and each answer
// does what it says, Cancel and Escape nothing at all.
TEST_P(ChangedOnDisk, SaveAsksBeforeReplacingTheOtherCopysWork) {
  const TChangedCase& c = GetParam();
  const std::string file = files.Folder().Dir() + "shared.zppf";
  {
    // Writes the shared starting file from a copy that is gone before the two others open it.
    TCopy first(prompts);
    AddHandFan(first.Project, "FIRST", 10);
    prompts.AnswerSaveFile(file);
    ASSERT_TRUE(first.Editor.SaveAsClick());
  }
  ScriptedPrompts& ownPrompts = c.Answer == caEscape ? escaping : prompts;
  TCopy own(ownPrompts), other(otherPrompts);
  // Both load before either saves. This copy must know the file as it was before the other's save,
  // or there would be no difference to ask about.
  ASSERT_TRUE(own.Editor.LoadFile(file));
  ASSERT_TRUE(other.Editor.LoadFile(file));
  AddHandFan(other.Project, "OTHER", 20);
  other.Editor.FillData();
  ASSERT_TRUE(other.Editor.SaveClick());
  EXPECT_TRUE(otherPrompts.Records().empty()) << "nobody else had written the file";

  AddHandFan(own.Project, "OWN", 30);
  own.Editor.FillData();
  const std::string elsewhere = files.Folder().Dir() + "mine.zppf";
  // OK overwrites, Later leads to the save dialog and Cancel stops. The Escape case queues
  // nothing, because its prompts answer by themselves.
  switch (c.Answer) {
    case caOverwrite:
      prompts.AnswerAsk(prOK);
      break;
    case caSaveAs:
      prompts.AnswerAsk(prLater);
      prompts.AnswerSaveFile(elsewhere);
      break;
    case caSaveAsCancelled:
      prompts.AnswerAsk(prLater);
      prompts.AnswerSaveFile("");
      break;
    case caCancel:
      prompts.AnswerAsk(prCancel);
      break;
    case caEscape:
      break;
  }
  EXPECT_EQ(own.Editor.SaveClick(), c.OwnWritten);
  EXPECT_TRUE(ownPrompts.AllAnswered());
  if (c.Answer == caEscape) {
    ASSERT_EQ(escaping.Asked.size(), 1u);
    EXPECT_NE(escaping.Asked[0].find(file), std::string::npos) << "the question names the file";
  }
  // The file this copy should be bound to afterwards. It changes for a completed save under
  // another name; after a cancel or an overwrite it is still the shared file.
  const std::string saved = c.Answer == caSaveAs ? elsewhere : file;
  EXPECT_EQ(Holds(saved, "OWN"), c.OwnWritten);
  // The other copy's position is lost by an overwrite alone. After saving elsewhere both versions
  // exist, each in its own file.
  EXPECT_EQ(Holds(file, "OTHER"), c.OtherKept);
  EXPECT_EQ(own.Editor.Dirty(), c.StillChanged);
  EXPECT_EQ(own.Editor.Filename(), saved);
  EXPECT_EQ(fs::exists(elsewhere), c.Answer == caSaveAs);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedOnDisk,
    ::testing::Values(TChangedCase{"Overwrite", caOverwrite, true, false, false},
                      TChangedCase{"SaveAs", caSaveAs, true, true, false},
                      TChangedCase{"SaveAsCancelled", caSaveAsCancelled, false, true, true},
                      TChangedCase{"Cancel", caCancel, false, true, true},
                      TChangedCase{"Escape", caEscape, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A copy's own saves, one after the other, ask nothing; once the other copy has written
// the file, the next save asks, and after an overwrite the other copy's save asks in turn.
TEST_F(EditorTest, OnlyAnotherWritersChangeMakesTheSaveAsk) {
  AddHandFan(project, "A", 1);
  const std::string file = MakeNamed();
  // Two rounds, because the second shows that the editor also remembers the state of the file
  // after its own latest save, not just after the first one.
  for (int i = 0; i < 2; ++i) {
    editor.MarkChanged();
    ASSERT_TRUE(editor.SaveClick());
  }
  EXPECT_TRUE(prompts.Records().empty());

  TProject otherProject;
  ScriptedPrompts otherPrompts;
  test::RecordingEvents otherEvents;
  TProjectEditorModel other(otherProject, otherPrompts, &otherEvents);
  // Loading the file makes its present state the one this second editor knows, so its first save
  // asks nothing.
  ASSERT_TRUE(other.LoadFile(file));
  other.MarkChanged();
  ASSERT_TRUE(other.SaveClick());
  EXPECT_TRUE(otherPrompts.Records().empty());

  // The other editor's save has changed the file since this one last wrote it, so the question
  // comes. Overwriting then makes this editor's version the known one here and a foreign one for
  // the other editor.
  editor.MarkChanged();
  prompts.AnswerAsk(prOK);
  ASSERT_TRUE(editor.SaveClick());
  EXPECT_TRUE(prompts.AllAnswered());
  other.MarkChanged();
  // Refusing makes SaveClick return false, so the caller can tell that nothing was saved.
  otherPrompts.AnswerAsk(prCancel);
  EXPECT_FALSE(other.SaveClick());
  EXPECT_TRUE(otherPrompts.AllAnswered());
}

}  // namespace
}  // namespace zephra
