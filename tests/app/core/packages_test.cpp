/*
 * Runs the package download queue against a loopback server and a temporary program folder. A
 * click on a package starts a loop that fetches the package's FileInfos.txt and then the files it
 * lists, calling Pump in between. Clicks made from inside Pump change the queue of the loop
 * already running, which is how the tests simulate a user acting during a download.
 * ServerFolders() holds the chosen packages, and a finished one is marked there with the suffix
 * _COMPLETE.
 */
#include "app/core/packages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/messages.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// Looks up the index by folder, so the tests do not depend on the order of kDataPackages. An
// unknown folder gives -1, which is no index for View() or Click().
int PackageOf(const std::string& folder) {
  for (int i = 0; i < kDataPackageCount; ++i) {
    if (folder == kDataPackages[i].Folder) return i;
  }
  return -1;
}

class PackageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().Messages = &messages_;
    // onPump_ is looked up at each call, so a test can set, replace or clear it while the queue
    // keeps the same Pump.
    queue_.Pump = [this] {
      ++pumps_;
      if (onPump_) onPump_();
    };
  }
  void TearDown() override { ResetGlobals(); }

  // Lists are written with CRLF line ends here, while another test writes bare LF; the queue has
  // to read both.
  void Publish(const std::string& folder, const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& f : files) {
      list += f + "\r\n";
      server_.SetFile(folder + "/" + f, "content of " + f);
    }
    server_.SetFile(folder + "/FileInfos.txt", list);
  }
  std::string Local(const std::string& relative) const { return app_.Dir() + "Data/" + relative; }
  const TPackageView& View(const std::string& folder) const {
    return queue_.View(PackageOf(folder));
  }

  test::TempFolder app_;
  test::LoopbackServer server_;
  RecordedMessages messages_;
  // Built from server_ and app_, which therefore must stay declared above it.
  TPackageQueue queue_{server_.Url("/file/"), app_.Dir()};
  std::function<void()> onPump_;
  int pumps_ = 0;
};

// The status while a package comes down counts its files in per cent, the figure and the
// sign apart as everywhere: "(0 %)" before the first file, "(50 %)" before the second.
TEST_F(PackageQueueTest, DownloadStatusSpacesItsPerCent) {
  Publish("WD", {"a.jpg", "b.jpg"});
  std::vector<std::string> shown;
  onPump_ = [&] { shown.push_back(View("WD").Status); };
  queue_.Click(PackageOf("WD"), true);
  std::vector<std::string> percents;
  for (const std::string& status : shown) {
    // Searches from the end, so that a bracket earlier in the status text is not taken for the
    // percentage.
    const std::size_t open = status.rfind('(');
    if (open != std::string::npos && status.back() == ')') percents.push_back(status.substr(open));
  }
  ASSERT_FALSE(percents.empty()) << testing::PrintToString(shown);
  EXPECT_EQ(percents.front(), "(0 %)");
  for (const std::string& p : percents)
    EXPECT_NE(p.find(" %)"), std::string::npos) << testing::PrintToString(shown);
}

TEST_F(PackageQueueTest, PackageChosenDuringAnotherJoinsTheLoop) {
  Publish("Drawing", {"a.png", "b.png"});
  Publish("WD", {"w.jpg"});
  bool added = false;
  onPump_ = [&] {
    if (added || !queue_.Running()) return;
    // Set before the click, because the click may pump again and would otherwise enter this branch
    // a second time.
    added = true;
    EXPECT_FALSE(queue_.CloseEnabled());
    queue_.Click(PackageOf("WD"), true);  // the running loop takes it
  };
  queue_.Click(PackageOf("Drawing"), true);
  EXPECT_FALSE(queue_.Running());
  EXPECT_TRUE(queue_.CloseEnabled());
  EXPECT_EQ(queue_.ServerFolders(), (std::vector<std::string>{"Drawing_COMPLETE", "WD_COMPLETE"}));
  EXPECT_TRUE(fs::exists(Local("Drawing/a.png")));
  EXPECT_TRUE(fs::exists(Local("WD/w.jpg")));
  EXPECT_FALSE(fs::exists(Local("FileInfos")));
  EXPECT_EQ(View("WD").Status, "abgeschlossen");
  EXPECT_FALSE(View("WD").Down);

  // A new loop passes over the finished packages.
  Publish("ADD", {"x.pdf"});
  onPump_ = nullptr;
  const int before = server_.Requests();
  queue_.Click(PackageOf("ADD"), true);
  EXPECT_EQ(server_.Requests() - before, 2);  // its list and its one file
  EXPECT_EQ(queue_.ServerFolders().back(), "ADD_COMPLETE");
}

// A package without a list counts as finished, with nothing to fetch, whereas one with failed
// files drops out of the list and can be chosen again.
TEST_F(PackageQueueTest, EmptyFailedAndUnsafeLists) {
  queue_.Click(PackageOf("PDF_PI"), true);  // no FileInfos.txt on the server
  EXPECT_EQ(View("PDF_PI").Status, "Keine Dateien vorhanden");
  EXPECT_EQ(queue_.ServerFolders(), std::vector<std::string>{"PDF_PI_COMPLETE"});

  server_.SetFile("PDF_BA/FileInfos.txt", "ok.pdf\n../evil\n/etc/x\na/b\n..\nmissing.pdf\nb\\c\n");
  server_.SetFile("PDF_BA/ok.pdf", "ok");
  queue_.Click(PackageOf("PDF_BA"), true);
  EXPECT_TRUE(fs::exists(Local("PDF_BA/ok.pdf")));
  EXPECT_FALSE(fs::exists(Local("evil")));
  EXPECT_FALSE(fs::exists(app_.Dir() + "evil"));
  // Of the seven entries only ok.pdf arrives. Five are refused because they hold a separator or
  // are "..", and missing.pdf is not on the server: 5 + 1 = 6 failures. A refused entry does not
  // stop the entries after it.
  EXPECT_EQ(View("PDF_BA").Status, "Download unvollständig: 6 Dateien fehlgeschlagen");
  EXPECT_EQ(queue_.ServerFolders(), std::vector<std::string>{"PDF_PI_COMPLETE"});
  for (const std::string& path : server_.PathsSeen()) {
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
  }

  // A later click fetches it again.
  server_.SetFile("PDF_BA/FileInfos.txt", "ok.pdf\n");
  queue_.Click(PackageOf("PDF_BA"), true);
  EXPECT_EQ(View("PDF_BA").Status, "abgeschlossen");
  EXPECT_EQ(queue_.ServerFolders().back(), "PDF_BA_COMPLETE");
}

TEST_F(PackageQueueTest, AllLeavesOut3DAndDxfAndOffStopsEverything) {
  queue_.Click(PackageOf("Drawing"), true);  // done before: not queued again
  int checks = 0;
  onPump_ = [&] {
    // checks rises only while the loop runs, so the checks below are made once, on the first such
    // pump.
    if (!queue_.Running() || checks++ > 0) return;
    // The finished Drawing plus ten more; 3DFiles and DXFFiles are left out and have to be chosen
    // singly.
    EXPECT_EQ(queue_.ServerFolders().size(), 11u);
    for (const char* left : {"3DFiles", "DXFFiles"}) EXPECT_FALSE(View(left).Down);
    EXPECT_EQ(queue_.ServerFolders()[0], "Drawing_COMPLETE");
    queue_.ClickAll(false);  // stops the running loop and clears
  };
  queue_.ClickAll(true);
  EXPECT_GT(checks, 0);
  EXPECT_FALSE(queue_.Running());
  EXPECT_TRUE(queue_.ServerFolders().empty());
  EXPECT_FALSE(queue_.AllDown());
  for (int i = 0; i < kDataPackageCount; ++i) {
    EXPECT_FALSE(queue_.View(i).Down) << i;
    EXPECT_TRUE(queue_.View(i).Enabled) << i;
    EXPECT_FALSE(queue_.View(i).BarVisible) << i;
  }
  // Only the first package's list was asked for before the stop.
  EXPECT_LE(server_.Requests(), 3);
}

TEST_F(PackageQueueTest, SinglePackageUpLeavesTheList) {
  onPump_ = [&] {
    // The size test keeps this from nesting: once WD is added the list has two entries, and a pump
    // during that click does nothing.
    if (queue_.Running() && queue_.ServerFolders().size() == 1) {
      queue_.Click(PackageOf("WD"), true);
      queue_.Click(PackageOf("WD"), false);
    }
  };
  queue_.Click(PackageOf("ADD"), true);
  EXPECT_EQ(queue_.ServerFolders(), std::vector<std::string>{"ADD_COMPLETE"});
  EXPECT_EQ(View("WD").Status, "");
}

}  // namespace
}  // namespace zephra
