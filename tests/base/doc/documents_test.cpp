/*
 * Runs GetDocumentFile against a loopback server and StartTessvik against small programs written
 * or copied into a temporary folder. The document tests follow a name through the language prefix,
 * the cache lookup, the download and the removal of older versions, and check the message for each
 * failure and mode. The configurator tests start real processes and therefore poll for files or
 * process names instead of relying on fixed delays. Both fixtures steer the code through the
 * globals, which have to be set before the call and are reset after each test.
 */
#include "base/doc/documents.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/globals.h"
#include "base/io/system_routines.h"
#include "base/messages.h"
#include "base/text/convert.h"
#include "build_paths.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

// What a download without a connection to its server says.
constexpr char kOffline[] =
    "Offline: keine Verbindung zum Server, die Datei kann nicht geladen werden. Bitte "
    "pr\u00fcfen Sie die Verbindung zum Internet.";

namespace fs = std::filesystem;
using test::LoopbackServer;
using test::ReadFileText;
using test::TempFolder;

// AppDir decides where the cache lies and ProgramLanguage 1031 makes German the default. Messages
// points at a recorder, so a test can count the messages a call has shown.
class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().AppDir = tmp_.Dir();
    Globals().ProgramLanguage = 1031;
    Globals().Messages = &messages_;
  }
  void TearDown() override { ResetGlobals(); }

  // The folder is passed with a backslash, as the program writes it, while Cache() names the same
  // place with slashes. A test that compares the two also checks this conversion.
  std::string Get(const std::string& name, int mode = 0, IProgress* progress = nullptr) {
    return GetDocumentFile(server_.Url("/file/"), name, "Data\\PDF_ACC", "pdf", mode, progress);
  }
  std::string Cache() const { return tmp_.Dir() + "Data/PDF_ACC/"; }

  TempFolder tmp_;
  LoopbackServer server_;
  RecordedMessages messages_;
};

TEST_F(DocumentsTest, CachedDocumentNeedsNoRequest) {
  server_.SetFile("DE_Manual.pdf", "manual v1");
  const std::string path = Get("LNG_Manual.pdf");
  EXPECT_EQ(path, Cache() + "DE_Manual.pdf");
  EXPECT_EQ(ReadFileText(path), "manual v1");
  EXPECT_EQ(server_.Requests(), 1);
  // The server now holds different content, so an unnoticed second download would show in the file
  // as well as in the request count.
  server_.SetFile("DE_Manual.pdf", "manual v2");
  EXPECT_EQ(Get("LNG_Manual.pdf"), path);
  EXPECT_EQ(server_.Requests(), 1) << "a cache hit sends no request";
  EXPECT_EQ(ReadFileText(path), "manual v1");
}

TEST_F(DocumentsTest, LanguagePrefix) {
  struct Case {
    int language;
    std::string name, expected;
  };
  // The marker is found without regard to case and also inside a name, but only its first
  // occurrence is replaced: A_LNG_B_LNG_.pdf becomes A_DE_B_LNG_.pdf. Language 1036 gets the
  // English document, and a name without the marker stays as it is.
  const Case cases[] = {{1031, "LNG_Manual.pdf", "DE_Manual.pdf"},
                        {1033, "LNG_Manual.pdf", "EN_Manual.pdf"},
                        {1036, "lng_Manual.pdf", "EN_Manual.pdf"},
                        {1031, "A_LNG_B_LNG_.pdf", "A_DE_B_LNG_.pdf"},
                        {1031, "Plain.pdf", "Plain.pdf"}};
  for (const Case& c : cases) {
    Globals().ProgramLanguage = c.language;
    // Only the expected name exists on the server, so a wrong prefix fails the download as well as
    // the path comparison.
    server_.SetFile(c.expected, "x");
    EXPECT_EQ(Get(c.name), Cache() + c.expected) << c.name;
    EXPECT_EQ(server_.PathsSeen().back(), "/file/" + c.expected);
  }
}

TEST_F(DocumentsTest, OlderVersionsGoOnlyAfterTheNewOneArrived) {
  tmp_.Write("Data/PDF_ACC/Data_Vers1.pdf", "1");
  tmp_.Write("Data/PDF_ACC/Data_Vers2.pdf", "2");
  tmp_.Write("Data/PDF_ACC/Other_Vers1.pdf", "other document");
  // The older copies may go only once version 3 is stored. Otherwise a failed download would leave
  // the user without any version of the document.
  EXPECT_EQ(Get("Data_Vers3.pdf", 2), "") << "not on the server";
  EXPECT_TRUE(fs::exists(Cache() + "Data_Vers1.pdf"));
  EXPECT_TRUE(fs::exists(Cache() + "Data_Vers2.pdf"));

  server_.SetFile("Data_Vers3.pdf", "3");
  EXPECT_EQ(Get("Data_Vers3.pdf", 2), Cache() + "Data_Vers3.pdf");
  EXPECT_FALSE(fs::exists(Cache() + "Data_Vers1.pdf"));
  EXPECT_FALSE(fs::exists(Cache() + "Data_Vers2.pdf"));
  EXPECT_TRUE(fs::exists(Cache() + "Other_Vers1.pdf"));
  // Text after "_Vers" that is no number is an error of the caller and throws, unlike a missing
  // file, which gives an empty path. The next line shows the same for a name whose extension is
  // not the pdf passed by Get.
  EXPECT_THROW(Get("Data_VersX.pdf"), ConvertError);
  EXPECT_THROW(Get("Data_Vers3.zip"), ConvertError);
}

// Which copies go is decided by the folder's files: a huge number in the name costs
// nothing, and only the same document's older numbers are removed.
TEST_F(DocumentsTest, OlderVersionsAreFoundInTheFolder) {
  // Only versions 1, 10 and 2147483646 are older copies of this document. A leading zero, a minus
  // sign, a further extension, a trailing letter, another base name or a number above the new one
  // each keep a file in the folder.
  for (const char* name : {"Data_Vers1.pdf", "Data_Vers10.pdf", "Data_Vers2147483646.pdf",
                           "Data_Vers01.pdf", "Data_Vers-1.pdf", "Data_Vers1.PDF.bak",
                           "Data_Vers1x.pdf", "Daten_Vers1.pdf", "Data_Vers3000000000.pdf"})
    tmp_.Write(std::string("Data/PDF_ACC/") + name, "old");
  // 2147483647 is the largest 32-bit signed integer, so a loop counting past it would overflow.
  // The stored 3000000000 does not even fit that type and must be left alone without an error.
  server_.SetFile("Data_Vers2147483647.pdf", "new");
  EXPECT_EQ(Get("Data_Vers2147483647.pdf", 2), Cache() + "Data_Vers2147483647.pdf");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(Cache())) left.push_back(e.path().filename());
  // A directory iterator gives its entries in no fixed order, so the names are sorted before they
  // are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{
                      "Data_Vers-1.pdf", "Data_Vers01.pdf", "Data_Vers1.PDF.bak", "Data_Vers1x.pdf",
                      "Data_Vers2147483647.pdf", "Data_Vers3000000000.pdf", "Daten_Vers1.pdf"}));
}

TEST_F(DocumentsTest, QuestionMarksAndHashesStayInTheFileName) {
  // Unescaped in a URL, "?" would start the query and "#" the fragment, and "%3F" would be decoded
  // to "?". Each name has to reach the server unchanged and become the name of the cached file.
  for (const char* name : {"Teil?1.pdf", "Teil#2.pdf", "Teil%3F.pdf"}) {
    server_.SetFile(name, name);
    EXPECT_EQ(Get(name, 2), Cache() + name) << name;
    EXPECT_EQ(server_.PathsSeen().back(), std::string("/file/") + name);
  }
}

TEST_F(DocumentsTest, NamesNeverLeaveTheCache) {
  server_.SetFile("evil.pdf", "e");
  // The path part leads back to /file/ on the server, so the download succeeds, but only the last
  // part of the name is used for the local file.
  const std::string path = Get("../file/evil.pdf");
  EXPECT_EQ(path, Cache() + "evil.pdf");
  EXPECT_EQ(ReadFileText(path), "e");
  // Nothing is served under this name, and neither the temporary folder nor Data may receive a
  // file from the attempt.
  EXPECT_EQ(Get("../../../outside.pdf", 2), "");
  EXPECT_FALSE(fs::exists(tmp_.Path() / "outside.pdf"));
  EXPECT_FALSE(fs::exists(tmp_.Path() / "Data/outside.pdf"));
  EXPECT_EQ(Get("..", 2), "");
}

TEST_F(DocumentsTest, FailureMessagesByMode) {
  struct Case {
    std::string name;
    int mode;
    std::string message;  // empty: none
  };
  const std::string support = "Bitte wenden Sie sich an den Zephra - Support.";
  // Modes 0 and 1 report a missing file in the same words, while mode 2 only returns the empty
  // path and leaves the reaction to the caller.
  const Case cases[] = {
      {"Missing.pdf", 0, "Datei nicht gefunden." + support},
      {"Missing.pdf", 1, "Datei nicht gefunden." + support},
      {"Missing.pdf", 2, ""},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Get(c.name, c.mode), "");
    if (c.message.empty()) {
      EXPECT_TRUE(messages_.Entries().empty());
    } else {
      ASSERT_EQ(messages_.Entries().size(), 1u);
      EXPECT_EQ(messages_.Entries()[0].Text, c.message);
    }
  }
  messages_.Clear();
  const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
  EXPECT_EQ(GetDocumentFile(closed, "x.pdf", "Data", "pdf", 0), "");
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Text, kOffline) << "no connection: offline, no support to call";

  // a full disk is named as such: neither the connection nor the support can mend it
  messages_.Clear();
  server_.SetFile("DE_Big.pdf", std::string(50000, 'b'));
  {
    // The document has 50000 bytes and the limit is 1000, so writing stops partway. The inner
    // block ends the lifetime of the limit before the results are checked.
    test::WriteLimit full(1000);
    EXPECT_EQ(Get("LNG_Big.pdf"), "");
  }
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Text,
            "Auf dem Datentr\u00e4ger ist kein Platz mehr: die Datei konnte nicht gespeichert "
            "werden.");
  // A truncated file left here would count as a cache hit on the next call and would be opened
  // without another request.
  EXPECT_FALSE(fs::exists(Cache() + "DE_Big.pdf"));
}

TEST_F(DocumentsTest, ProgressOnlyInMode1) {
  // Two different files are needed: fetching a.pdf again would be served from the cache, and no
  // progress would be due in any mode.
  server_.SetFile("a.pdf", std::string(50000, 'a'));
  server_.SetFile("b.pdf", std::string(50000, 'b'));
  SilentProgress progress;
  EXPECT_NE(Get("a.pdf", 0, &progress), "");
  EXPECT_EQ(progress.Done(), 0);
  EXPECT_NE(Get("b.pdf", 1, &progress), "");
  EXPECT_GT(progress.Done(), 0);
}

// No TessvikPath is set here, so a test starts as if the configurator were not installed. TempDir
// is where the path of the hand-over file points.
class TessvikTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().TempDir = tmp_.Dir();
    Globals().Messages = &messages_;
  }
  void TearDown() override { ResetGlobals(); }

  TempFolder tmp_;
  RecordedMessages messages_;
};

TEST_F(TessvikTest, StartsByPathWithTheHandOverFile) {
  EXPECT_EQ(StartTessvik(), TTessvikStart::tsNotInstalled);
  const fs::path args = tmp_.Path() / "args.txt";
  // The script writes its arguments to a .tmp file and then renames it, so args.txt appears only
  // when complete. The blank in the folder name shows that the path is not split at blanks.
  const fs::path program = tmp_.Write("Configurator Dir/FakeTessvik",
                                      "#!/bin/sh\nprintf '%s|' \"$@\" > '" + args.string() +
                                          ".tmp'\n"
                                          "mv '" +
                                          args.string() + ".tmp' '" + args.string() + "'\n");
  // The system refuses to start a script by its path unless it has the execute permission.
  fs::permissions(program, fs::perms::owner_all);
  Globals().TessvikPath = program.string();
  EXPECT_EQ(StartTessvik(), TTessvikStart::tsStarted);
  // StartTessvik does not wait for the script to finish, so the test looks every 10 ms, up to 500
  // times, which makes about five seconds.
  for (int i = 0; i < 500 && !fs::exists(args); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The script prints "|" after each argument, so this text also proves that exactly one was
  // passed.
  EXPECT_EQ(ReadFileText(args), tmp_.Dir() + "SBData.in|");
  EXPECT_TRUE(messages_.Entries().empty());
}

TEST_F(TessvikTest, RunningConfiguratorIsNotStartedAgain) {
  const fs::path copy = tmp_.Path() / "FakeTessvikRunning";
  // A copy of sleep under its own name gives a harmless process that can be found by a name
  // nothing else on the machine is likely to use.
  fs::copy_file("/bin/sleep", copy);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child does nothing but exec. Should that fail, _exit ends it without running the exit
  // handlers and flushing the buffers it inherited from the test process.
  if (pid == 0) {
    ::execl(copy.c_str(), copy.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until exec has taken place the child still carries the name of the test program, so the parent
  // waits for the new name to appear.
  for (int i = 0; i < 500 && FindProcessByExeName(copy.filename().string()) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Folder and letter case differ from the running copy, so only a comparison of bare names
  // without case can match. Nothing exists at this path, and a real start would fail.
  Globals().TessvikPath = (tmp_.Path() / "elsewhere" / "FAKETESSVIKRUNNING").string();
  EXPECT_EQ(StartTessvik(), TTessvikStart::tsAlreadyRunning);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

// The configurator installed as a launcher script around the real program: one that
// hands over to it (exec) and one that starts it and ends. The program started here is
// known as running by the process it started, though no process carries the launcher's
// name, so a second start only reports it; once it has ended, it is started anew.
TEST_F(TessvikTest, ConfiguratorStartedThroughALauncherIsNotStartedTwice) {
  // The test steers the configurator through two files: record shows that it is up, and removing
  // hold lets it end.
  const fs::path hold = tmp_.Path() / "configurator.hold";
  const fs::path record = tmp_.Path() / "configurator.record";
  // With exec the started process keeps its id and changes its program. With "&" the shell ends at
  // once and the program lives on under another id, so watching the launcher's own process would
  // not be enough.
  const struct {
    const char* Name;
    std::string Script;
  } launchers[] = {
      {"ExecLauncher",
       std::string("#!/bin/sh\nexec '") + ZEPHRA_STANDIN_CONFIGURATOR + "' \"$@\"\n"},
      {"BackgroundLauncher",
       std::string("#!/bin/sh\n'") + ZEPHRA_STANDIN_CONFIGURATOR + "' \"$@\" &\nexit 0\n"},
  };
  // The condition is evaluated once more after the loop, so a timeout returns false and fails the
  // expectation at the call.
  auto waitFor = [](const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  for (const auto& launcher : launchers) {
    SCOPED_TRACE(launcher.Name);
    const fs::path program = tmp_.Write(launcher.Name, launcher.Script);
    fs::permissions(program, fs::perms::owner_all);
    Globals().TessvikPath = program.string();
    // The hold file must exist before the start, or the program could end before the next calls
    // ask whether it runs.
    tmp_.Write(hold.filename().string(), "");
    EXPECT_EQ(StartTessvik(), TTessvikStart::tsStarted);
    EXPECT_TRUE(waitFor([&] { return fs::exists(record); }));
    EXPECT_EQ(StartTessvik(), TTessvikStart::tsAlreadyRunning);
    // The second question must give the same answer: reporting a running configurator may not make
    // the code forget it.
    EXPECT_EQ(StartTessvik(), TTessvikStart::tsAlreadyRunning);

    fs::remove(hold);
    EXPECT_TRUE(waitFor([] { return !TessvikRuns(); }));
    // The old record has to go first, or the wait after the next start would succeed at once
    // because of the previous run.
    fs::remove(record);
    // This time there is no hold file, so the program ends by itself and nothing is left running
    // for the next launcher.
    EXPECT_EQ(StartTessvik(), TTessvikStart::tsStarted);
    EXPECT_TRUE(waitFor([&] { return fs::exists(record); }));
    EXPECT_TRUE(waitFor([] { return !TessvikRuns(); }));
    fs::remove(record);
  }
  EXPECT_TRUE(messages_.Entries().empty());
}

TEST_F(TessvikTest, MissingProgramIsReported) {
  // A path that is set but leads nowhere counts as a failed start and shows one message. An empty
  // setting gives tsNotInstalled, and the first test of this fixture shows that this case stays
  // silent.
  Globals().TessvikPath = tmp_.Dir() + "NoSuchConfigurator";
  EXPECT_EQ(StartTessvik(), TTessvikStart::tsFailed);
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Caption, "Achtung");
  EXPECT_EQ(messages_.Entries()[0].Text, "Timeout beim Start von Tessvik Reloaded");
}

}  // namespace
}  // namespace zephra
