/*
 * Checks how a user's export choices become a print preview or a zip archive. The first part loads
 * stored options into the print and zip dialog models, replays clicks and compares the boxes shown
 * with the options kept. The rest shares one fixture: a sample project and a scripted view feed
 * the document collector, either directly or through PrintProject and Export2ZIP, while recording
 * doubles capture the progress, report and prompts. Those runs must also put the global print
 * options back and remove the working folder, whether they finish, are stopped or throw.
 */
#include "project/model/project_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "base/i18n/translations.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "tests/support/case_names.h"
#include "tests/support/files_fixture.h"
#include "tests/support/project_print_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::CaseName;

// ---- Options dialogs: click sequences -------------------------------------------------

struct TClick {
  TOptionBox Box;
  bool On;
};

// One dialog scenario: options loaded first, clicks applied in order, then the visible boxes and
// optionally the resulting options compared.
struct OptionsCase {
  const char* Name;
  // Selects the model under test: true runs the clicks on TZIPOptionsModel, false on
  // TPrintOptionsModel.
  bool Zip;
  TExportOptions Stored;
  std::vector<TClick> Clicks;
  // Boxes expected checked afterwards (every other box of the list unchecked).
  std::vector<TOptionBox> Checked;
  // Extra check on the options after the clicks, needed because a box can be unchecked while its
  // flag stays set. Null skips it.
  std::function<void(const TExportOptions&)> Check;
};

// Starts from default options and lets the callback change them, so that a table row names just
// the flags it cares about.
TExportOptions Stored(std::function<void(TExportOptions&)> Set) {
  TExportOptions o;
  Set(o);
  return o;
}

// Boxes compared after each sequence. obShowExplorer is not among them, so the case that clicks it
// proves its effect through Check alone.
const TOptionBox kWatched[] = {obArticleList, obPrice,     obDiscount, obTender,
                               obTenderPDF,   obTenderDoc, obTenderTxt};

// Box and flag are separate things here. Switching the tender off in print also clears TenderPDF,
// while in zip the format flags stay and only their boxes clear. The zip list case runs two
// clicks: list off hides the price, then discount on brings back list and price together with
// itself.
const OptionsCase kOptionsCases[] = {
    {"list off clears price and discount boxes, flags stay",
     false,
     Stored([](TExportOptions& o) { o.ArticleList = o.Price = o.Discount = true; }),
     {{obArticleList, false}},
     {},
     [](const TExportOptions& o) {
       // Only the list flag goes off. Price and Discount survive in the options, which is what
       // lets the next case show them again once the list is back on.
       EXPECT_FALSE(o.ArticleList);
       EXPECT_TRUE(o.Price && o.Discount);
     }},
    {"list on again shows the stored price and discount",
     false,
     Stored([](TExportOptions& o) { o.ArticleList = o.Price = o.Discount = true; }),
     {{obArticleList, false}, {obArticleList, true}},
     {obArticleList, obPrice, obDiscount},
     nullptr},
    {"list on shows no discount without price",
     false,
     Stored([](TExportOptions& o) { o.Discount = true; }),
     {{obArticleList, true}},
     {obArticleList},
     nullptr},
    {"discount on switches price and list on",
     false,
     TExportOptions(),
     {{obDiscount, true}},
     {obArticleList, obPrice, obDiscount},
     [](const TExportOptions& o) { EXPECT_TRUE(o.ArticleList && o.Price && o.Discount); }},
    {"price off clears the discount box",
     false,
     Stored([](TExportOptions& o) { o.ArticleList = o.Price = o.Discount = true; }),
     {{obPrice, false}},
     {obArticleList},
     [](const TExportOptions& o) { EXPECT_TRUE(o.Discount); }},
    {"print tender box shows and sets the PDF tender",
     false,
     Stored([](TExportOptions& o) { o.Tenders = true; }),
     {},
     {},
     nullptr},
    {"print tender box and its PDF format show the stored PDF tender",
     false,
     Stored([](TExportOptions& o) { o.Tenders = o.TenderPDF = true; }),
     {},
     {obTender, obTenderPDF},
     nullptr},
    {"print tender click sets tenders and PDF",
     false,
     TExportOptions(),
     {{obTender, true}},
     {obTender, obTenderPDF},
     [](const TExportOptions& o) { EXPECT_TRUE(o.Tenders && o.TenderPDF); }},
    {"print tender off clears its PDF format",
     false,
     Stored([](TExportOptions& o) { o.Tenders = o.TenderPDF = true; }),
     {{obTender, false}},
     {},
     [](const TExportOptions& o) { EXPECT_FALSE(o.Tenders || o.TenderPDF); }},
    {"zip loads formats only with tenders",
     true,
     Stored([](TExportOptions& o) { o.TenderDoc = o.TenderTxt = true; }),
     {},
     {},
     nullptr},
    {"zip tender on without a format sets PDF",
     true,
     TExportOptions(),
     {{obTender, true}},
     {obTender, obTenderPDF},
     [](const TExportOptions& o) { EXPECT_TRUE(o.Tenders && o.TenderPDF); }},
    {"zip tender on with a stored Word format keeps PDF off",
     true,
     Stored([](TExportOptions& o) { o.TenderDoc = true; }),
     {{obTender, true}},
     {obTender, obTenderDoc},
     [](const TExportOptions& o) { EXPECT_FALSE(o.TenderPDF); }},
    {"zip tender off clears the format boxes",
     true,
     Stored([](TExportOptions& o) { o.Tenders = o.TenderPDF = o.TenderTxt = true; }),
     {{obTender, false}},
     {},
     [](const TExportOptions& o) { EXPECT_TRUE(!o.Tenders && o.TenderPDF && o.TenderTxt); }},
    {"zip last format off unchecks the tender box",
     true,
     Stored([](TExportOptions& o) { o.Tenders = o.TenderTxt = true; }),
     {{obTenderTxt, false}},
     {},
     [](const TExportOptions& o) { EXPECT_FALSE(o.Tenders); }},
    {"zip a format on checks the tender box",
     true,
     TExportOptions(),
     {{obTenderDoc, true}},
     {obTender, obTenderDoc},
     [](const TExportOptions& o) { EXPECT_TRUE(o.Tenders && o.TenderDoc && !o.TenderPDF); }},
    {"zip list rules as in print",
     true,
     Stored([](TExportOptions& o) { o.ArticleList = o.Price = true; }),
     {{obArticleList, false}, {obDiscount, true}},
     {obArticleList, obPrice, obDiscount},
     nullptr},
    {"zip show in explorer keeps the change",
     true,
     TExportOptions(),
     {{obShowExplorer, true}},
     {},
     [](const TExportOptions& o) { EXPECT_TRUE(o.ShowInExplorer); }},
};

class OptionRules : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionRules, ClickSequence) {
  const OptionsCase& c = GetParam();
  TPrintOptionsModel print;
  TZIPOptionsModel zip;
  // The cast gives both arms of the conditional a common base type. Two different derived classes
  // would not convert to each other and the expression would not compile.
  TExportOptionsModel& model = c.Zip ? static_cast<TExportOptionsModel&>(zip) : print;
  // Loading comes before the clicks, since the rules act on the stored flags: a zip tender click
  // sets PDF only when no format is stored.
  model.Load(c.Stored);
  for (const TClick& click : c.Clicks) model.Click(click.Box, click.On);
  for (TOptionBox box : kWatched) {
    // The Word and text boxes are compared for the zip dialog only; a print case makes no
    // statement about them.
    if (!c.Zip && (box == obTenderDoc || box == obTenderTxt)) continue;
    // A watched box that is missing from Checked is expected to be unchecked, so an empty list
    // demands that all of the compared boxes are off.
    const bool expected = std::find(c.Checked.begin(), c.Checked.end(), box) != c.Checked.end();
    EXPECT_EQ(model.Box(box), expected) << "box " << box;
  }
  if (c.Check) c.Check(model.Options());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OptionRules, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---- The document walk ----------------------------------------------------------------

class DocumentWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    // A marker value in the global print options. Tests compare it after a run to see that the
    // export put back what it found.
    Globals().DataSheetPrintOptions.PrintLanguage = 4711;
    // The fixture owns the scripted view, so its settings and records outlast the views that a run
    // creates and destroys.
    View = std::make_unique<test::TScriptedDocView>(Folder.Dir() + "cache/");
    Fixture.Fill(Project);
    Output.WorkDir = Folder.Dir() + "PDFExport/";
    // Each call hands out a new forwarding view onto the one scripted view, so the run can own and
    // drop its view while the test still reads what was recorded.
    Output.MakeView = [this] { return std::make_unique<test::TForwardingDocView>(*View); };
    // Called when a run opens its progress window. The caption is recorded here, so an empty
    // Caption afterwards means that no window was opened.
    Output.MakeProgress = [this](const std::string& caption) {
      Caption = caption;
      auto progress = std::make_unique<test::TClosingProgress>(ProgressClosed, Steps);
      // StopAfter is read when the progress is made, not in SetUp, so a test can still set it in
      // its body.
      progress->StopAfter(StopAfter);
      return progress;
    };
    Output.Report = &Report;
  }
  // The print options are global and would otherwise carry the marker into later tests.
  void TearDown() override { Globals().DataSheetPrintOptions = TDSPrintOptions(); }

  // The files the walk collects, by name.
  std::vector<std::string> Collect(TDocWalk Walk, const TExportOptions& Options) {
    // The collector is driven directly here, without PrintProject or Export2ZIP around it, so the
    // helper creates the working folder itself and leaves it in place for tests that read the
    // files.
    fs::create_directories(Output.WorkDir);
    TDocumentCollector collector(Project, Options, Walk, Output.WorkDir);
    SilentProgress progress;
    EXPECT_TRUE(collector.Collect(progress, Output.MakeView));
    std::vector<std::string> names;
    // The folder part is dropped because it lies in a temporary directory; the order of the walk
    // is kept.
    for (const std::string& f : collector.Files()) names.push_back(fs::path(f).filename().string());
    return names;
  }

  // Declared first and therefore destroyed last, after the members whose paths lie inside it.
  test::TempFolder Folder;
  test::TDocWalkProject Fixture;
  TProject Project;
  std::unique_ptr<test::TScriptedDocView> View;
  test::TRecordingReport Report;
  // Its callbacks capture the fixture, so they write straight into Caption, Steps and
  // ProgressClosed.
  TProjectOutput Output;
  ScriptedPrompts Prompts;
  std::string Caption;
  bool ProgressClosed = false;
  // Steps after which the progress reports a stop; with 0 the runs go through to the end.
  int StopAfter = 0;
  int Steps = 0;
};

// A walk mode with chosen options and the file names expected, in the order of the walk.
struct WalkCase {
  const char* Name;
  TDocWalk Walk;
  std::function<void(TExportOptions&)> Set;
  std::vector<std::string> Files;
};

const WalkCase kWalkCases[] = {
    {"print all documents",
     TDocWalk::dwPrint,
     [](TExportOptions& o) {
       // ConstructSchemes is on as well, yet adds no file, since no position in the project has
       // one.
       o.DataSheet = o.Tenders = o.TenderPDF = o.ProductInfo = o.Manuals = o.ConstructSchemes =
           true;
       o.AccPI = true;
     },
     {"A.pdf", "TenderTxt_A.pdf", "pi_shared.pdf", "manual_A1.pdf", "acc_flange.pdf", "A_2.pdf",
      "TenderTxt_A_3.pdf", "manual_A2.pdf", "acc_list.pdf"}},
    {"print ignores Word and text tenders",
     TDocWalk::dwPrint,
     [](TExportOptions& o) { o.Tenders = o.TenderDoc = o.TenderTxt = true; },
     {"TenderTxt_A.pdf", "TenderTxt_A_2.pdf"}},
    {"zip all formats",
     TDocWalk::dwZIP,
     [](TExportOptions& o) {
       o.DataSheet = o.Tenders = o.TenderPDF = o.TenderDoc = o.TenderTxt = true;
       o.ProductInfo = o.AccPI = true;
     },
     {"A.pdf", "TenderTxt_A.pdf", "TenderTxt_A.doc", "TenderTxt_A.txt", "acc_flange.pdf",
      "pi_shared.pdf", "A_2.pdf", "TenderTxt_A_3.pdf", "TenderTxt_A_4.doc", "TenderTxt_A_5.txt",
      "acc_list.pdf"}},
    {"zip tenders without a format write nothing",
     TDocWalk::dwZIP,
     [](TExportOptions& o) { o.Tenders = true; },
     {}},
    {"data sheets only",
     TDocWalk::dwZIP,
     [](TExportOptions& o) { o.DataSheet = true; },
     {"A.pdf", "A_2.pdf"}},
};

class DocumentWalkCases : public DocumentWalk, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DocumentWalkCases, FilesInOrder) {
  TExportOptions options;
  GetParam().Set(options);
  // Compares whole vectors, so a changed order fails just like a missing file.
  EXPECT_EQ(Collect(GetParam().Walk, options), GetParam().Files);
  // Unselected positions and types gone from the catalogue give nothing.
  for (const std::string& loaded : View->Loaded) EXPECT_NE(loaded, "B");
  EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 4711);
}

INSTANTIATE_TEST_SUITE_P(Walks, DocumentWalkCases, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(DocumentWalk, DataSheetArticleListOffInPrintKeptInZip) {
  TExportOptions options;
  options.DataSheet = options.ArticleList = true;
  Collect(TDocWalk::dwPrint, options);
  // Stops the test here if no sheet was made, because front() on an empty vector is undefined.
  ASSERT_FALSE(View->SheetOptions.empty());
  EXPECT_FALSE(View->SheetOptions.front().ArticleList);
  EXPECT_TRUE(View->SheetOptions.front().DataSheetCompact);
  // Drops the records of the print walk, so that front() below belongs to the zip walk.
  View->SheetOptions.clear();
  // Lets the second walk start without the files of the first; Collect creates the folder again.
  fs::remove_all(Output.WorkDir);
  Collect(TDocWalk::dwZIP, options);
  ASSERT_FALSE(View->SheetOptions.empty());
  EXPECT_TRUE(View->SheetOptions.front().ArticleList);
}

TEST_F(DocumentWalk, FailedDocumentsAreLeftOut) {
  // Makes the data sheets of "A" fail while its tender texts still succeed, so the walk has to
  // carry on past a failed document.
  View->FailSheetOf = "A";
  TExportOptions options;
  options.DataSheet = options.Tenders = options.TenderPDF = true;
  // The failed sheets leave their names free; the counter only grows on a clash.
  EXPECT_EQ(Collect(TDocWalk::dwPrint, options),
            (std::vector<std::string>{"TenderTxt_A.pdf", "TenderTxt_A_2.pdf"}));
}

// Positions "A_2", "A", "A": the third sheet must not take the first one's name.
TEST_F(DocumentWalk, ClashingNamesKeepEveryDocument) {
  // Sets up a counter name that is already in use. The last "A" finds A.pdf taken, tries 2, finds
  // A_2.pdf taken by the first position and ends at A_3.pdf. Its tender text then clashes too and
  // moves the counter on to 4.
  Project.Items.GetItem(0)->FPosition = "A_2";
  Project.Items.GetItem(3)->FPosition = "A";
  Project.Items.GetItem(3)->FSelected = true;
  TExportOptions options;
  options.DataSheet = options.Tenders = options.TenderPDF = true;
  const std::vector<std::string> files = Collect(TDocWalk::dwZIP, options);
  EXPECT_EQ(files, (std::vector<std::string>{"A_2.pdf", "TenderTxt_A_2.pdf", "A.pdf",
                                             "TenderTxt_A.pdf", "A_3.pdf", "TenderTxt_A_4.pdf"}));
  // Names alone would not reveal an overwritten file. If one document replaced another, two
  // entries would hold equal content and the set would be smaller than the list.
  std::set<std::string> contents;
  for (const std::string& name : files) {
    std::ifstream in(Output.WorkDir + name, std::ios::binary);
    contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(contents.size(), files.size()) << "every document written once, none replaced";
}

TEST_F(DocumentWalk, PrintShowsTheDocumentsAndCleansUp) {
  TExportOptions options;
  options.ArticleList = options.DataSheet = options.ProductInfo = true;
  ASSERT_TRUE(PrintProject(Project, options, Output, Prompts));
  ASSERT_EQ(Report.Shown.size(), 1u);
  // The article list does not appear among the shown files; only the collected documents do, with
  // the shared product information once.
  EXPECT_EQ(Report.Shown[0], (std::vector<std::string>{"A.pdf", "pi_shared.pdf", "A_2.pdf"}));
  EXPECT_TRUE(Report.AllReadable) << "the documents must be readable while the preview shows";
  EXPECT_EQ(Caption, "Drucken...");
  // 1 for the list, n (5 positions) for data sheets and for product information.
  EXPECT_EQ(Steps, 11);
  EXPECT_TRUE(ProgressClosed);
  // ExportStarted has to be down again after a run, and the tests for stops and exceptions demand
  // the same.
  EXPECT_FALSE(Output.ExportStarted);
  EXPECT_FALSE(fs::exists(Output.WorkDir));
  EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 4711);
}

// A print that would show an empty preview shows a message in its place: with nothing
// chosen before anything runs (no progress window, no working folder), and with only
// documents that no position has once the walk found none.
TEST_F(DocumentWalk, PrintOfNothingIsRefusedWithAMessage) {
  struct {
    const char* Name;
    std::function<void(TExportOptions&)> Set;
    const char* Message;
    bool Walked;
  } const cases[] = {
      {"nothing", [](TExportOptions&) {},
       "Zum Drucken ist nichts gewählt. Bitte wählen Sie die Artikelliste oder mindestens ein "
       "Dokument.",
       false},
      {"prices and contacts without the list",
       [](TExportOptions& o) { o.Price = o.Discount = o.ClientContact = o.MyContact = true; },
       "Zum Drucken ist nichts gewählt. Bitte wählen Sie die Artikelliste oder mindestens ein "
       "Dokument.",
       false},
      {"schemes no position has", [](TExportOptions& o) { o.ConstructSchemes = true; },
       "Zu den gewählten Optionen gibt es keine Dokumente; es wird nichts gedruckt.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // New prompts for each case, so that exactly one message can be expected each time.
    ScriptedPrompts prompts;
    // Cleared because a caption left by an earlier case would look like an opened progress window.
    Caption.clear();
    TExportOptions options;
    c.Set(options);
    EXPECT_FALSE(PrintProject(Project, options, Output, prompts));
    EXPECT_TRUE(Report.Shown.empty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The expected text goes through the same translation as the program's message, so the
    // comparison does not depend on the language in use.
    EXPECT_EQ(prompts.Messages()[0].Text, TranslateText(c.Message));
    // Ties the two kinds of refusal apart: without a choice no progress window opens, while a
    // choice that finds no document is noticed only after the walk has begun.
    EXPECT_EQ(!Caption.empty(), c.Walked);
    EXPECT_FALSE(fs::exists(Output.WorkDir));
    EXPECT_FALSE(Output.ExportStarted);
  }
}

// Esc after k steps: no report, no archive, no working folder, options back.
class StopAfterSteps : public DocumentWalk, public ::testing::WithParamInterface<int> {};

TEST_P(StopAfterSteps, LeavesNothing) {
  // Applies to both runs below, since each of them asks MakeProgress for its own progress object.
  StopAfter = GetParam();
  TExportOptions options;
  options.ArticleList = options.DataSheet = options.Tenders = options.TenderPDF = true;
  options.TenderTxt = options.ProductInfo = options.AccPI = true;
  EXPECT_FALSE(PrintProject(Project, options, Output, Prompts));
  EXPECT_TRUE(Report.Shown.empty());
  const std::string target = Folder.Dir() + "out.zip";
  EXPECT_FALSE(Export2ZIP(Project, options, target, Output, Prompts));
  EXPECT_FALSE(fs::exists(target));
  // Stopping is the user's own decision, so neither run may answer it with a message.
  EXPECT_TRUE(Prompts.Messages().empty());
  EXPECT_FALSE(fs::exists(Output.WorkDir));
  EXPECT_FALSE(Output.ExportStarted);
  EXPECT_TRUE(ProgressClosed);
  EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 4711);
}

// Spreads the stop from the first step into the middle of the walk. Even 7 lies before the end, as
// list, data sheets and product information alone take 11 steps.
INSTANTIATE_TEST_SUITE_P(Esc, StopAfterSteps, ::testing::Values(1, 2, 4, 7),
                         [](const auto& info) { return "after_" + std::to_string(info.param); });

TEST_F(DocumentWalk, ErrorOfTheViewStillCleansUp) {
  // The view throws at "A", and both entry points must let the exception through to the caller
  // after cleaning up.
  View->ThrowAt = "A";
  TExportOptions options;
  options.DataSheet = true;
  EXPECT_THROW(PrintProject(Project, options, Output, Prompts), std::runtime_error);
  EXPECT_THROW(Export2ZIP(Project, options, Folder.Dir() + "x.zip", Output, Prompts),
               std::runtime_error);
  EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 4711);
  EXPECT_FALSE(fs::exists(Output.WorkDir));
  EXPECT_FALSE(Output.ExportStarted);
  EXPECT_TRUE(ProgressClosed);
  EXPECT_FALSE(fs::exists(Folder.Dir() + "x.zip"));
}

// ---- The archive ----------------------------------------------------------------------

TEST_F(DocumentWalk, ArchiveHoldsNamesOnceWithoutFolders) {
  TExportOptions options;
  options.ArticleList = options.DataSheet = options.ProductInfo = options.Manuals = true;
  options.Tenders = true;  // no format stored: no tender text
  options.ShowInExplorer = true;
  // Scripts the answer to the question whether to open the folder, which ShowInExplorer brings up
  // after a successful export.
  Prompts.AnswerOpenDocument(true);
  const std::string target = Folder.Dir() + "out.zip";
  ASSERT_TRUE(Export2ZIP(Project, options, target, Output, Prompts));
  // The list comes first, then the documents position by position. Entries carry bare file names,
  // and pi_shared.pdf is stored once although it is shared.
  EXPECT_EQ(
      test::ZipListing(target),
      (std::vector<std::string>{"Artikelliste.pdf plain", "A.pdf plain", "pi_shared.pdf plain",
                                "manual_A1.pdf plain", "A_2.pdf plain", "manual_A2.pdf plain"}));
  EXPECT_EQ(Caption, "Export...");
  EXPECT_EQ(Steps, 16);  // 1 + 5 x 3
  EXPECT_FALSE(fs::exists(Output.WorkDir));
  ASSERT_EQ(Prompts.Records().size(), 1u);
  EXPECT_EQ(Prompts.Records()[0].Kind, ScriptedPrompts::TKind::OpenDocument);
  // The prompt is given the folder that holds the archive, not the archive itself.
  EXPECT_EQ(Prompts.Records()[0].Text, fs::path(target).parent_path().string());
}

TEST_F(DocumentWalk, ArticleListAlone) {
  TExportOptions options;
  // An article list without any document is enough for an archive.
  options.ArticleList = true;
  const std::string target = Folder.Dir() + "list.zip";
  ASSERT_TRUE(Export2ZIP(Project, options, target, Output, Prompts));
  EXPECT_EQ(test::ZipListing(target), (std::vector<std::string>{"Artikelliste.pdf plain"}));
}

TEST(ArchiveEntries, DifferentFilesOfOneNameGetACounter) {
  test::TempFolder folder;
  const std::string a = folder.Write("one/doc.pdf", "1").string();
  const std::string b = folder.Write("two/doc.pdf", "2").string();
  const std::string c = folder.Write("three/doc.pdf", "3").string();
  // The same path given twice yields one entry, while different paths with the same file name are
  // kept apart by a counter. Here a becomes doc.pdf, b becomes doc_2.pdf, the second a is skipped
  // and c becomes doc_3.pdf.
  const std::vector<TZipEntry> entries = ArchiveEntries({a, b, a, c});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "doc.pdf");
  EXPECT_EQ(entries[1].Name, "doc_2.pdf");
  EXPECT_EQ(entries[1].Data, "2");
  EXPECT_EQ(entries[2].Name, "doc_3.pdf");
}

TEST_F(DocumentWalk, NothingToAddNamesTheWorkingArchive) {
  const std::string target = Folder.Dir() + "empty.zip";
  EXPECT_FALSE(Export2ZIP(Project, TExportOptions(), target, Output, Prompts));
  ASSERT_EQ(Prompts.Messages().size(), 1u);
  // The message names the archive inside the working folder, built from the target's file name,
  // and not the target path the user chose.
  EXPECT_EQ(Prompts.Messages()[0].Text,
            "Exportdatei konnte nicht erstellt werden. \"" + Output.WorkDir + "empty.zip\"");
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(DocumentWalk, FailedReplacementKeepsTheOldArchive) {
  const std::string target = Folder.Dir() + "old.zip";
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the export runs.
  std::ofstream(target, std::ios::binary) << "earlier export";
  // Replaces the archive writer with one that writes nothing and returns 0, which the export has
  // to treat as a failure.
  Output.WriteArchive = [](const std::string&, const std::vector<TZipEntry>&) { return 0; };
  TExportOptions options;
  options.DataSheet = true;
  EXPECT_FALSE(Export2ZIP(Project, options, target, Output, Prompts));
  ASSERT_EQ(Prompts.Messages().size(), 1u);
  EXPECT_EQ(Prompts.Messages()[0].Caption, "Info");
  EXPECT_EQ(Prompts.Messages()[0].MessageKind, TMessageKind::mkError);
  EXPECT_EQ(Prompts.Messages()[0].Text, "Kann Datei nicht kopieren: " + target + " Code 3");
  // The decisive check: a failed write must leave the user's earlier file as it was.
  EXPECT_EQ(test::ReadFileText(target), "earlier export");
}

// The real writer replaces an earlier export only with a complete archive.
TEST_F(DocumentWalk, ReplacesAnEarlierExport) {
  const std::string target = Folder.Dir() + "old.zip";
  std::ofstream(target, std::ios::binary) << "earlier export";
  TExportOptions options;
  options.DataSheet = true;
  ASSERT_TRUE(Export2ZIP(Project, options, target, Output, Prompts));
  EXPECT_EQ(test::ZipListing(target), (std::vector<std::string>{"A.pdf plain", "A_2.pdf plain"}));
  // Looks beside the target for leftovers whose names continue after "old.zip.". The finished
  // old.zip has no further dot and does not match.
  for (const auto& entry : fs::directory_iterator(Folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find("old.zip."), std::string::npos)
        << "no temporary file stays";
}

}  // namespace
}  // namespace zephra
