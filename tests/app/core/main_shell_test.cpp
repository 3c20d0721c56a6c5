/*
 * Drives the program's shell through whole runs, with fake fan views and a temporary program
 * folder. The steps go in the order Create, Show, DeferredStart, CanClose, Close and Destroy; by
 * the end of DeferredStart a command-line file or the search after the product selection has been
 * dealt with. Commands run by name act on the active view, on global switches or on the update
 * files. Close saves the settings when the folder is writable, and Destroy returns whether the
 * program restarts. Window, dialogs and launchers are callbacks, which the tests replace to count
 * calls and give answers.
 */
#include "app/core/main_shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/globals.h"
#include "base/io/app_info.h"
#include "calc/model/lcc.h"
#include "tests/support/fake_view_fixture.h"
#include "tests/support/shell_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::FakeView;
using test::ShellFixture;

// The program on a copy of the sample catalogue with the update server down.
class MainShellTest : public ::testing::Test, public ShellFixture {
 protected:
  // Nothing listens on the port given as update source, so each shell starts offline. The
  // version.info written here is the file that the web update test expects to be removed.
  MainShellTest() {
    app.Write("Zephra10.cfg", "[UpdateInfo]\nSource=http://127.0.0.1:" +
                                  std::to_string(test::ClosedPort()) + "/Update/Zephra10.INF\n");
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    SetCatalogueDate(DaysAgo(3));
  }
  // The hooks only count or answer. Nothing is queued and no window closes, so a test has to call
  // DeferredStart after Show, and CanClose, Close and Destroy at the end, itself. A test that
  // needs another answer replaces the hook before it calls Create.
  std::unique_ptr<TMainShell> Make() {
    auto shell = std::make_unique<TMainShell>(env, [] { return std::make_unique<FakeView>(); });
    shell->PostDeferredStart = [this] { ++posted; };
    shell->CloseWindow = [this] { ++closes; };
    shell->ShowProductSelection = [] { return TProductSelectionAnswer{true, true}; };
    return shell;
  }
  // Counts one kind only, so messages of other kinds do not disturb a test's expectation.
  int Messages(TMessageKind kind) const {
    int count = 0;
    for (const auto& r : prompts.Messages()) count += r.MessageKind == kind ? 1 : 0;
    return count;
  }

  int posted = 0;
  int closes = 0;
};

TEST_F(MainShellTest, OfflineStartShowsTheVersionsAndPostsTheDeferredStart) {
  auto shell = Make();
  shell->Create();
  ASSERT_FALSE(shell->CloseDirect());
  EXPECT_FALSE(shell->Online());
  EXPECT_FALSE(Globals().DataVersion.empty());
  EXPECT_EQ(shell->VersionText(), TQmAppInfo().GetAppVersion() + " / " + Globals().DataVersion);
  ASSERT_NE(shell->LCC(), nullptr);
  EXPECT_EQ(shell->LCC()->ElectricityRate(), state.LifeCycleCosts.ElectricityRate);
  shell->Show();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(shell->Tabs().ViewCount(), 1);
  shell->DeferredStart();
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(shell->State().HideCat);
  ASSERT_TRUE(shell->CanClose());
  shell->Close();
  EXPECT_TRUE(fs::exists(app.Path() / "Zephra10.ini"));
  EXPECT_FALSE(shell->Destroy());
}

// Without write access Create warns once and skips BuildSurface, and Show opens no view. The
// window is asked to close by the time DeferredStart returns, so that step still has to run. Close
// stays callable but leaves no ini file behind.
TEST_F(MainShellTest, WithoutWriteAccessTheWindowWarnsClosesAndSavesNothing) {
  writeAccess = false;
  auto shell = Make();
  bool built = false;
  shell->BuildSurface = [&] { built = true; };
  shell->Create();
  EXPECT_TRUE(shell->CloseDirect());
  EXPECT_FALSE(built);
  EXPECT_EQ(Messages(TMessageKind::mkWarning), 1);
  shell->Show();
  EXPECT_EQ(shell->Tabs().ViewCount(), 0);
  shell->DeferredStart();
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(shell->CanClose());
  shell->Close();
  EXPECT_FALSE(fs::exists(app.Path() / "Zephra10.ini"));
  EXPECT_FALSE(shell->Destroy());
}

TEST_F(MainShellTest, CommandLineFileReachesTheOpenerOfItsExtension) {
  // The upper-case extension has to find the opener registered in lower case, while the .txt file
  // has no opener and opens nothing.
  for (const std::string file : {"A.ZPPF", "a.txt"}) {
    env.Arguments = {file};
    auto shell = Make();
    std::vector<std::string> opened;
    shell->RegisterFileOpener(".zppf", [&](const std::string& name) { opened.push_back(name); });
    int searches = 0;
    shell->Launchers.CreateSearchForm = [&](TTypeOfDaraVave) { return ++searches, false; };
    shell->Create();
    shell->Show();
    shell->DeferredStart();
    if (file == "A.ZPPF") {
      EXPECT_EQ(opened, std::vector<std::string>{"A.ZPPF"});
      EXPECT_EQ(shell->Tabs().ActivePage(), kProjectPage);
    } else {
      EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(searches, 0) << file;  // a file given: no search
    shell->Close();
    shell->Destroy();
  }
}

// The product selection has no cancel: however it closes (Continue, Escape, the title
// bar's close button), its choices stand. The search starts after start-up when the user
// went on by "Continue" with its search tile left marked; Escape and the close button only
// close the product selection.
TEST_F(MainShellTest, SearchAfterStartUpFollowsTheProductSelectionsChoice) {
  for (const bool searchTile : {true, false})
    for (const bool continued : {true, false}) {
      auto shell = Make();
      shell->ShowProductSelection = [&] {
        Globals().DaraVaveOn = searchTile;  // as the dialog's tile leaves it
        // The second value tells whether the user went on by "Continue". The tile's state travels
        // through Globals().DaraVaveOn, not through this answer.
        return TProductSelectionAnswer{false, continued};
      };
      int searches = 0;
      shell->Launchers.CreateSearchForm = [&](TTypeOfDaraVave) { return ++searches, false; };
      shell->Create();
      // Cleared between Create and Show so that the product selection takes part in this start.
      shell->State().HideCat = false;
      shell->Show();
      shell->DeferredStart();
      EXPECT_EQ(searches, searchTile && continued ? 1 : 0)
          << "search tile " << searchTile << ", continued " << continued;
      EXPECT_EQ(Globals().DaraVaveOn, searchTile) << "the choice stands";
      shell->Close();
      shell->Destroy();
    }
}

// The command itself only prepares the update: it creates DoUpdate, removes version.info and asks
// the window to close. The usual closing steps follow, and after Destroy has returned true exactly
// one restart is counted.
TEST_F(MainShellTest, WebUpdateMakesTheMarkerClosesAndRestartsOnce) {
  auto shell = Make();
  shell->Create();
  shell->Show();
  ASSERT_TRUE(fs::exists(app.Path() / "version.info"));
  ASSERT_TRUE(shell->Commands().Run("Update1"));
  EXPECT_TRUE(fs::exists(app.Path() / "DoUpdate"));
  EXPECT_FALSE(fs::exists(app.Path() / "version.info"));
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(shell->CanClose());
  shell->Close();
  EXPECT_TRUE(shell->Destroy());
  EXPECT_EQ(restarts, 1);
}

// The message count follows the view's result: 0 after the export that writes nothing, 1 after the
// one that writes, and still 1 on the project page, where there is nothing to export.
TEST_F(MainShellTest, ProAlphaExportReportsOnlyAWrittenFile) {
  auto shell = Make();
  shell->Create();
  shell->Show();
  auto& view = static_cast<FakeView&>(*shell->Tabs().GetActiveViewer());
  view.exportWrites = false;
  shell->Commands().Run("MI_pAExport");
  EXPECT_EQ(Messages(TMessageKind::mkInformation), 0);
  view.exportWrites = true;
  shell->Commands().Run("MI_pAExport");
  EXPECT_EQ(Messages(TMessageKind::mkInformation), 1);
  shell->Tabs().ActivatePage(kProjectPage);  // no project editor registered
  shell->Commands().Run("MI_pAExport");
  EXPECT_EQ(Messages(TMessageKind::mkInformation), 1);
  shell->Close();
  shell->Destroy();
}

// The view commands of the menu and the hidden menu act on the active view only; the
// curve-point export switch is program-wide and refreshes every view's buttons.
TEST_F(MainShellTest, ViewCommandsReachTheActiveView) {
  auto shell = Make();
  shell->Create();
  shell->Show();
  auto& first = static_cast<FakeView&>(*shell->Tabs().GetActiveViewer());
  // The new tab becomes the active one, so the commands below must reach this view and leave the
  // first alone.
  auto& second = static_cast<FakeView&>(shell->Tabs().NewViewerTab(true));
  const std::pair<const char*, const char*> commands[] = {{"FanCount1", "FanCountClick"},
                                                          {"MI_AddPOPs", "EditAddOPs"},
                                                          {"MI_ShowPIPics", "ToggleIgnorePics"}};
  for (const auto& [command, call] : commands) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(shell->Commands().Run(command));
    EXPECT_EQ(second.Count(call), 1);
    EXPECT_EQ(first.Count(call), 0);
  }
  shell->Tabs().ActivatePage(kProjectPage);
  // On the project page Run still returns true because the commands are known, but they reach no
  // view: the count stays at the 1 from the loop above.
  for (const auto& [command, call] : commands) EXPECT_TRUE(shell->Commands().Run(command));
  EXPECT_EQ(second.Count("FanCountClick"), 1);

  // Opening and activating tabs may refresh the buttons too, so only the difference from this
  // count shows what the switch did.
  const int before = first.Count("SetShortButtons");
  ASSERT_FALSE(Globals().ShowCSVExport);
  shell->Commands().Run("MI_ShowCSV");
  EXPECT_TRUE(Globals().ShowCSVExport);
  EXPECT_EQ(first.Count("SetShortButtons"), before + 1);
  EXPECT_GE(second.Count("SetShortButtons"), 1);
  shell->Commands().Run("MI_ShowCSV");
  EXPECT_FALSE(Globals().ShowCSVExport);
  shell->Close();
  shell->Destroy();
}

// The active view sets the category picture of the browser's quick information and reads
// it; a view in the background keeps to its own picture and leaves the browser's alone.
TEST_F(MainShellTest, ViewsReachTheBrowsersCategoryPicture) {
  auto shell = Make();
  test::FakeBrowser browser;
  shell->SetBrowser(&browser);
  shell->Create();
  shell->Show();
  auto& view = static_cast<FakeView&>(*shell->Tabs().GetActiveViewer());
  // One callback serves both directions: a file name sets the picture and comes back as the
  // result, while an empty text only reads the current one.
  ASSERT_TRUE(view.host.CategoryPicture);
  EXPECT_EQ(view.host.CategoryPicture("80er/AX.png"), "80er/AX.png");
  EXPECT_EQ(view.host.CategoryPicture(""), "80er/AX.png");
  EXPECT_EQ(browser.picture, "80er/AX.png");
  auto& active = static_cast<FakeView&>(shell->Tabs().NewViewerTab(true));
  // This view is now in the background. It gets its own RB.png back, but the browser keeps AX.png,
  // and that is what the active view reads.
  EXPECT_EQ(view.host.CategoryPicture("80er/RB.png"), "80er/RB.png");
  EXPECT_EQ(browser.picture, "80er/AX.png");
  EXPECT_EQ(active.host.CategoryPicture(""), "80er/AX.png");
  shell->Close();
  shell->Destroy();
}

// Works on a shell that was neither created nor shown. A No leaves the download in place; a Yes
// removes the whole Data folder, not just its files, and is confirmed by one message.
TEST_F(MainShellTest, ClearDataAsksAndDeletesTheDownloads) {
  auto shell = Make();
  app.Write("Data/PDF_Noti/x.pdf", "pdf");
  prompts.AnswerAsk(prNo);
  shell->ClearZephraData();
  EXPECT_TRUE(fs::exists(app.Path() / "Data/PDF_Noti/x.pdf"));
  prompts.AnswerAsk(prYes);
  shell->ClearZephraData();
  EXPECT_FALSE(fs::exists(app.Path() / "Data"));
  EXPECT_EQ(Messages(TMessageKind::mkInformation), 1);
}

}  // namespace
}  // namespace zephra
