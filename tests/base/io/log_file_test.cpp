/*
 * Checks the log's three modes and when its lines reach the disk. LOG.cfg in the log's folder
 * selects the mode: off drops lines, file mode writes at each Add, and memory mode writes when the
 * object is destroyed. Tests set a log up through Prepare and compare the raw UTF-16 bytes or what
 * Load reads back. Setting a file name deletes an existing file of that name, so the order of
 * naming and writing matters.
 */
#include "base/io/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/system_routines.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  // A log in the test folder with the given control file ("" for none).
  void Prepare(TQmLogFile& log, const std::string& control) {
    if (!control.empty()) folder_.Write("LOG.cfg", control);
    // The folder must be set before CheckControlFile, since that is how the log learns where
    // LOG.cfg lies.
    log.Initial();
    log.SetFilePath(folder_.Path().string());
    log.CheckControlFile();
    log.SetFileName("Zephra10.log");
  }
  std::string LogBytes() const { return test::ReadFileText(folder_.Path() / "Zephra10.log"); }

  test::TempFolder folder_;
};

TEST_F(LogFileTest, ControlFileSelectsMode) {
  const struct {
    std::string control;
    TLogState expected;
  } cases[] = {
      {"[Configuration]\nLogState=1\n", TLogState::lsMemory},
      {"[Configuration]\r\nLogState=2\r\n", TLogState::lsFile},
      {"[Configuration]\nLogState=0\n", TLogState::lsDeactive},
      {"[Configuration]\nLogState=3\n", TLogState::lsDeactive},
      {"[Configuration]\nLogState=abc\n", TLogState::lsDeactive},
      {"[Other]\nLogState=2\n", TLogState::lsDeactive},
  };
  for (const auto& c : cases) {
    TQmLogFile log;
    // Starting in file mode shows that an unknown number, a word or a missing section really
    // switches the log off, instead of leaving it as it was.
    log.SetLogState(TLogState::lsFile);
    Prepare(log, c.control);
    EXPECT_EQ(log.LogState(), c.expected) << c.control;
  }
}

TEST_F(LogFileTest, MissingControlFileKeepsMode) {
  TQmLogFile log;
  EXPECT_EQ(log.LogState(), TLogState::lsDeactive);
  // Until a path is set, the log points to the temporary folder.
  EXPECT_EQ(log.FilePath(), GetTempDir());
  Prepare(log, "");
  EXPECT_EQ(log.LogState(), TLogState::lsDeactive);
  log.Add("Zugriff prüfen");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(folder_.Path() / "Zephra10.log"));
}

TEST_F(LogFileTest, FileModeWritesUtf16WithCrLfAfterEveryLine) {
  TQmLogFile log;
  Prepare(log, "[Configuration]\nLogState=2\n");
  log.Add("Zugriff prüfen");
  // 34 bytes: two for the byte order mark, 28 for 14 characters and four for CR LF. The length is
  // explicit because of the zero bytes.
  EXPECT_EQ(LogBytes(),
            std::string("\xFF\xFEZ\0u\0g\0r\0i\0f\0f\0 \0p\0r\0\xFC\0f\0e\0n\0\r\0\n\0", 34));
  log.Add("Konfiguration laden");
  TQmLogFile reader;
  reader.SetFilePath(folder_.Path().string());
  reader.SetLogState(TLogState::lsDeactive);
  fs::copy_file(folder_.Path() / "Zephra10.log", folder_.Path() / "copy.log");
  reader.SetFileName("copy.log");  // setting the name deletes the file ...
  EXPECT_FALSE(fs::exists(folder_.Path() / "copy.log"));
  fs::copy_file(folder_.Path() / "Zephra10.log", folder_.Path() / "copy.log");
  reader.Load();  // ... so copy it again and read it back
  EXPECT_EQ(reader.Lines(), (std::vector<std::string>{"Zugriff prüfen", "Konfiguration laden"}));
}

TEST_F(LogFileTest, FileModeRestartsAfterTheFileIsDeleted) {
  TQmLogFile log;
  Prepare(log, "[Configuration]\nLogState=2\n");
  log.Add("first");
  fs::remove(folder_.Path() / "Zephra10.log");
  // The file is gone, so this Add has to start a new one; Load then finds the second line alone.
  log.Add("second");
  log.Load();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"second"});
}

TEST_F(LogFileTest, MemoryModeWritesWhenDestroyed) {
  {
    // The inner block ends the log's life, and its destructor does the writing that the check
    // below reads.
    TQmLogFile log;
    Prepare(log, "[Configuration]\nLogState=1\n");
    log.Add("Sprache laden");
    EXPECT_FALSE(fs::exists(folder_.Path() / "Zephra10.log"));
  }
  EXPECT_EQ(LogBytes(), std::string("\xFF\xFES\0p\0r\0a\0c\0h\0e\0 \0l\0a\0d\0e\0n\0\r\0\n\0", 32));
}

TEST_F(LogFileTest, PathAndNameRules) {
  TQmLogFile log;
  log.SetFilePath("/some/folder");
  // A missing slash is added, but an empty path stays empty and does not turn into the root
  // folder.
  EXPECT_EQ(log.FilePath(), "/some/folder/");
  log.SetFilePath("");
  EXPECT_EQ(log.FilePath(), "");
  log.SetFilePath(folder_.Path().string() + "/");
  folder_.Write("Old.log", "old");
  log.SetFileName("Old.log");  // an old log is removed
  EXPECT_FALSE(fs::exists(folder_.Path() / "Old.log"));
  folder_.Write("keep", "x");
  // Without a name, the path would be the folder itself, so Delete must do nothing.
  log.SetFileName("");
  log.Delete();  // an empty name deletes nothing
  EXPECT_TRUE(fs::exists(folder_.Path() / "keep"));
  EXPECT_FALSE(log.Save());  // no file to write to
}

}  // namespace
}  // namespace zephra
