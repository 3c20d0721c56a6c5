/*
 * Runs a complete offline start in a temporary program folder, then drives the shutdown object
 * through its stages: asking whether closing is allowed, closing (clean-up and saving), and
 * destroying (freeing the global data, perhaps restarting). Two parameterised groups cover the
 * closing decisions as tables. The remaining tests cover the restart marker and the order of
 * freeing. Results are read from the files on disk, the process-wide globals, and the counters and
 * prompts of the shell fixture.
 */
#include "app/core/shutdown.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/shell_data.h"
#include "app/core/startup.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/io/ini_file.h"
#include "engine/engine_settings.h"
#include "tests/support/shell_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::ShellFixture;

class ShutdownTest : public ::testing::Test, public ShellFixture {
 protected:
  // UpdateID starts at 2, neither the 0 a saving close writes nor a missing key, so the close
  // tests can tell whether it was reset. Run comes before the shutdown object is built, so that
  // object works on a loaded start.
  ShutdownTest() {
    // Offline: no control file is fetched.
    app.Write("Zephra10.cfg", "[UpdateInfo]\nUpdateID=2\nSource=http://127.0.0.1:" +
                                  std::to_string(test::ClosedPort()) + "/Update/Zephra10.INF\n");
    startup_ = std::make_unique<TStartup>(env, state);
    startup_->Run();
    shutdown_ = std::make_unique<TShutdown>(env, *startup_);
  }
  bool Exists(const std::string& name) const { return fs::exists(AppDir() + name); }

  std::unique_ptr<TStartup> startup_;
  // Declared after startup_, so it is destroyed first; it is built from a reference to that start.
  std::unique_ptr<TShutdown> shutdown_;
};

struct CanCloseCase {
  const char* Name;
  bool CloseDirect;
  bool ProjectAnswer, LCCAnswer;
  bool Expected;
  int ProjectAsks, LCCAsks;
};

class CanCloseTest : public ShutdownTest, public ::testing::WithParamInterface<CanCloseCase> {};

TEST_P(CanCloseTest, AsksTheEditorsUntilOneRefuses) {
  const CanCloseCase& c = GetParam();
  int projectAsks = 0, lccAsks = 0;
  // The comma expression counts the call and then yields the scripted answer, so the counters show
  // which editors were asked as well as what they said.
  shutdown_->ProjectCanClose = [&] { return ++projectAsks, c.ProjectAnswer; };
  shutdown_->LCCCanClose = [&] { return ++lccAsks, c.LCCAnswer; };
  EXPECT_EQ(shutdown_->CanClose(c.CloseDirect), c.Expected);
  EXPECT_EQ(projectAsks, c.ProjectAsks);
  EXPECT_EQ(lccAsks, c.LCCAsks);
}

// In the first row both editors would refuse, yet closing is allowed with 0 asks: a direct close
// never consults them. In the third, the project's refusal leaves the second count at 0.
const CanCloseCase kCanCloseCases[] = {
    {"DirectCloseAsksNobody", true, false, false, true, 0, 0},
    {"BothAgree", false, true, true, true, 1, 1},
    {"RefusedProjectStopsThere", false, false, true, false, 1, 0},
    {"RefusedLifeCycleCosts", false, true, false, false, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanCloseTest, ::testing::ValuesIn(kCanCloseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct CloseCase {
  const char* Name;
  bool CloseDirect;
  int Instances;
  bool SharedKept;  // the picture folders in the program folder, which copies share
  bool Saved;       // settings, registry and UpdateID 0
};

class CloseTest : public ShutdownTest, public ::testing::WithParamInterface<CloseCase> {};

// The copy's own temporary folder goes at every close, another copy's never.
TEST_P(CloseTest, CleansAndSavesByTheCase) {
  const CloseCase& c = GetParam();
  // Set after the fixture has built shutdown_, so the count must be read when Close runs, not at
  // construction.
  instances = c.Instances;
  ASSERT_TRUE(fs::exists(env.TempDir));
  const fs::path otherCopy = fs::path(env.TempDir).parent_path().parent_path() / "copy-other";
  fs::create_directories(otherCopy / "Pro");
  app.Write("res/pics/left.png", "x");
  shutdown_->Close(c.CloseDirect);
  EXPECT_FALSE(fs::exists(env.TempDir));
  EXPECT_TRUE(fs::exists(otherCopy / "Pro"));
  EXPECT_EQ(Exists("res/pics/left.png"), c.SharedKept);
  EXPECT_EQ(Exists("Zephra10.ini"), c.Saved);
  EXPECT_EQ(fs::exists(env.RegistryFile), c.Saved);
  // The default of -9 keeps a lost key or file from passing as either expected value, 0 or 2.
  EXPECT_EQ(TIniFile(AppDir() + "Zephra10.cfg", false).ReadInteger("UpdateInfo", "UpdateID", -9),
            c.Saved ? 0 : 2);
  EXPECT_EQ(startup_->Data().TextDatabase("TxtBS")->Connected(), !c.Saved);
  EXPECT_EQ(Globals().TextBlockConn != nullptr, !c.Saved);
}

// The four rows cross both inputs: the instance count alone decides whether the shared pictures
// stay, and CloseDirect alone whether anything is saved and the text databases are disconnected.
const CloseCase kCloseCases[] = {
    {"NormalLastInstance", false, 1, false, true},
    {"NormalWithAnotherInstance", false, 2, true, true},
    {"DirectLastInstance", true, 1, false, false},
    {"DirectWithAnotherInstance", true, 2, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The marker file alone causes no restart. Only the object whose RequestWebUpdate succeeded
// returns true from Destroy, which raises restarts from 0 to 1.
TEST_F(ShutdownTest, RestartsOnlyAfterThisRunsWebUpdateRequest) {
  app.Write("DoUpdate", "");  // left by a start-up that could not delete it
  EXPECT_FALSE(shutdown_->Destroy());
  EXPECT_EQ(restarts, 0);

  app.Write("version.info", "[update]\nDate=2026-01-01\n");
  TShutdown again(env, *startup_);
  EXPECT_TRUE(again.RequestWebUpdate());
  EXPECT_TRUE(Exists("DoUpdate"));
  EXPECT_FALSE(Exists("version.info"));
  EXPECT_TRUE(again.Destroy());
  EXPECT_EQ(restarts, 1);
}

TEST_F(ShutdownTest, FailedMarkerShowsTheMessageAndStaysOpen) {
  // The folder does not exist, so the marker cannot be created there; the request must report this
  // with one message and leave no restart pending.
  env.AppDir = AppDir() + "missing/";
  TShutdown shutdown(env, *startup_);
  EXPECT_FALSE(shutdown.RequestWebUpdate());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_FALSE(shutdown.Destroy());
  EXPECT_EQ(restarts, 0);
}

// A link in the marker's place, to nothing or to a file elsewhere, is never written
// through: it stays as it is, nothing is made where it leads, and the request fails.
TEST_F(ShutdownTest, ALinkInTheMarkersPlaceStaysAndFailsTheRequest) {
  test::TempFolder outside;
  outside.Write("elsewhere", "kept");
  for (const std::string leadsTo : {"nothing", "elsewhere"}) {
    SCOPED_TRACE(leadsTo);
    prompts.Clear();
    // Removes the previous round's link itself, not its target; in the first round there is
    // nothing to remove.
    fs::remove(AppDir() + "DoUpdate");
    fs::create_symlink(outside.Path() / leadsTo, AppDir() + "DoUpdate");
    TShutdown shutdown(env, *startup_);
    EXPECT_FALSE(shutdown.RequestWebUpdate());
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(fs::read_symlink(AppDir() + "DoUpdate"), outside.Path() / leadsTo);
    // Opening a dangling link for writing would normally create its target, so this file's absence
    // shows that the link was not followed.
    EXPECT_FALSE(fs::exists(outside.Path() / "nothing"));
    EXPECT_EQ(test::ReadFileText(outside.Path() / "elsewhere"), "kept");
    EXPECT_FALSE(shutdown.Destroy());
  }
  EXPECT_EQ(restarts, 0);
}

TEST_F(ShutdownTest, BorrowersGoBeforeTheCatalogue) {
  // Starts as false, so the test also fails if Destroy never calls the borrower.
  bool catalogueAlive = false;
  shutdown_->FreeBorrowers.push_back(
      [&] { catalogueAlive = EngineGlobals().ListOfFans != nullptr; });
  shutdown_->Destroy();
  EXPECT_TRUE(catalogueAlive);
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
  EXPECT_EQ(EngineGlobals().CurrentCurrency, nullptr);
  EXPECT_EQ(startup_->Project, nullptr);
}

}  // namespace
}  // namespace zephra
