/*
 * Tests the file and folder helpers on real entries in temporary folders: names and paths,
 * listing, deleting, and above all reading and replacing files. The replacing tests share one
 * rule: a write either succeeds as a whole or leaves the old content, its mode and the folder as
 * they were. TIniFile is run over the same entries, because a settings file that could not be read
 * must not be written over either.
 */
#include "base/io/file_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/io/ini_file.h"
#include "base/text/text_encoding.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Names = std::vector<std::string>;

TEST(FileNames, MakeValidFileNameCases) {
  struct Case {
    std::string in;
    bool blanks;
    std::string out;
  };
  // Umlauts are spelled out, marks such as / : % are dropped, and blanks become "_" only when the
  // flag is set: "Öl/Gas: 10%" gives "OelGas_10". Some literals are split because a hex escape
  // takes in each hex digit that follows, so "\xa7b" would be read as one number.
  const Case cases[] = {
      {"\xc3\x96l/Gas: 10%", true, "OelGas_10"},
      {"*\xc3\x96l Gas: 10%", false, "Oel Gas 10"},
      {"a\xc2\xa7"
       "b$c&d!e?f\"g<h>i|j\\k",
       false, "abcdefghijk"},
      // umlauts case-sensitive; sharp s and accented letters stay
      {"\xc3\xa4\xc3\x84\xc3\xbc\xc3\x9c\xc3\xb6 Stra\xc3\x9f"
       "e \xc3\xa9",
       true,
       "aeAeueUeoe_Stra\xc3\x9f"
       "e_\xc3\xa9"},
  };
  for (const Case& c : cases) {
    // The name is changed in place, so a copy keeps the input for the failure message.
    std::string name = c.in;
    MakeValidFileName(name, c.blanks);
    EXPECT_EQ(name, c.out) << c.in;
  }
}

TEST(FileNames, BackslashPathsBecomeNative) {
  EXPECT_EQ(ToNativePath("Data\\PDF_ACC"), "Data/PDF_ACC");
  EXPECT_EQ(IncludeTrailingDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingDelimiter("/a/"), "/a/");
}

TEST(Folders, MakeSubDirCreatesLevelsAndClears) {
  TempFolder tmp;
  // The backslash separates levels here too, and the result comes back with native separators and
  // a trailing one, ready for a file name to be appended.
  const std::string made = MakeSubDir(tmp.Dir(), "PDF\\ACC", false);
  EXPECT_EQ(made, tmp.Dir() + "PDF/ACC/");
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "PDF" / "ACC"));

  tmp.Write("PDF/ACC/a.pdf", "x");
  tmp.Write("PDF/ACC/sub/b.pdf", "y");
  MakeSubDir(tmp.Dir(), "PDF\\ACC", false);
  EXPECT_TRUE(fs::exists(tmp.Path() / "PDF/ACC/a.pdf")) << "kept without ClearExisting";
  // Clearing removes the content, subfolders included, but the folder itself is there afterwards.
  MakeSubDir(tmp.Dir(), "PDF\\ACC", true);
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "PDF/ACC"));
  EXPECT_TRUE(fs::is_empty(tmp.Path() / "PDF/ACC"));
}

TEST(Folders, GetFileListSelectsByExtension) {
  TempFolder tmp;
  tmp.Write("a.pdf", "");
  tmp.Write("b.PDF", "");
  tmp.Write("c.dbzip", "");
  tmp.Write("noext", "");
  tmp.Write("sub/x", "");
  struct Case {
    std::string ext;
    bool exclude, dirs, files;
    Names expected;
  };
  // The extension is compared without regard to case and may start with "*". Exclude turns the
  // choice round, and a name without an extension then counts as not matching. The file inside
  // "sub" is in no result, as the listing stays on one level.
  const Case cases[] = {
      {".PDF", false, false, true, {"a.pdf", "b.PDF"}},
      {".PDF", true, false, true, {"c.dbzip", "noext"}},
      {"*.dbzip", false, false, true, {"c.dbzip"}},
      {".PDF", true, true, true, {"c.dbzip", "noext", "sub"}},
      {".PDF", true, true, false, {"c.dbzip", "noext", "sub"}},  // plain files come along
      {".PDF", false, false, false, {}},
  };
  for (const Case& c : cases) {
    // The old entry must be gone afterwards: the list is replaced, not added to.
    Names list{"stale"};
    GetFileList(tmp.Dir(), c.ext, c.exclude, c.dirs, c.files, false, &list);
    EXPECT_EQ(list, c.expected) << c.ext << " exclude " << c.exclude << " dirs " << c.dirs;
  }
  Names list;
  // The folder is given without its trailing separator here, and the full path must still come out
  // right.
  GetFileList(tmp.Path().string(), ".dbzip", false, false, true, true, &list);
  EXPECT_EQ(list, Names{tmp.Dir() + "c.dbzip"});
  GetFileList(tmp.Dir(), ".pdf", false, false, true, true, nullptr);  // no crash
}

TEST(Folders, GetDirEntriesListsOnlyPlainEntries) {
  TempFolder tmp;
  tmp.Write("plain.txt", "");
  tmp.Write(".hidden", "");
  tmp.Write("dir/in.txt", "");
  const fs::path readOnly = tmp.Write("readonly.txt", "");
  // Without write permission the file counts as read-only and is left out, as are the hidden file
  // and the link. The three flags of the calls below choose folders, files and full paths, in this
  // order.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory_symlink(tmp.Path() / "dir", tmp.Path() / "link");
  Names list;
  GetDirEntries(tmp.Dir(), true, true, false, &list);
  EXPECT_EQ(list, (Names{"dir", "plain.txt"}));
  GetDirEntries(tmp.Dir(), false, true, true, &list);
  EXPECT_EQ(list, Names{tmp.Dir() + "plain.txt"});
  GetDirEntries(tmp.Dir(), true, false, false, &list);
  EXPECT_EQ(list, Names{"dir"});
}

TEST(Folders, DeleteDirTreeAndClearDir) {
  TempFolder tmp;
  tmp.Write("keep/target.txt", "t");
  tmp.Write("tree/a/b.txt", "b");
  fs::create_directory_symlink(tmp.Path() / "keep", tmp.Path() / "tree" / "link");
  EXPECT_TRUE(DeleteDirTree((tmp.Path() / "tree").string()));
  EXPECT_FALSE(fs::exists(tmp.Path() / "tree"));
  EXPECT_TRUE(fs::exists(tmp.Path() / "keep/target.txt")) << "a link is never followed";
  EXPECT_FALSE(DeleteDirTree((tmp.Path() / "missing").string()));
  // a link to a folder named as a folder ("link/"): the link goes, the folder stays whole
  fs::create_directory_symlink(tmp.Path() / "keep", tmp.Path() / "staging");
  // With a trailing separator the system resolves the link to the folder behind it, so deleting by
  // this path as it stands would reach the content of "keep".
  EXPECT_TRUE(DeleteDirTree(tmp.Dir() + "staging/"));
  // symlink_status looks at the link itself, so a link left behind would be noticed whatever it
  // leads to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.Path() / "staging")));
  EXPECT_TRUE(fs::exists(tmp.Path() / "keep/target.txt")) << "a link is never followed";

  tmp.Write("c/one.txt", "");
  tmp.Write("c/two/three.txt", "");
  ClearDir((tmp.Path() / "c").string());
  EXPECT_TRUE(fs::is_empty(tmp.Path() / "c"));
}

TEST(Folders, WriteAccessChecks) {
  TempFolder tmp;
  EXPECT_TRUE(CanWriteDir(tmp.Dir()));
  // The check must leave no file of this name behind.
  EXPECT_FALSE(fs::exists(tmp.Path() / "Access.test"));
  EXPECT_FALSE(CanWriteDir(tmp.Dir() + "missing/"));
  const fs::path file = tmp.Write("f.txt", "");
  EXPECT_TRUE(CheckAccess(kGenericRead, file.string()));
  EXPECT_FALSE(CheckAccess(kGenericExecute, file.string()));
  EXPECT_FALSE(CheckAccess(kGenericRead, (tmp.Path() / "none").string()));
}

// Each way a replacing write can fail leaves the old file whole and no temporary file.
struct TReplaceFailure {
  const char* Name;
  std::size_t WriteLimit;  // bytes the device takes
  mode_t Mode;             // of the existing target
};

// GoogleTest finds this function by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const TReplaceFailure& c, std::ostream* os) { *os << c.Name; }

class ReplacingWrite : public ::testing::TestWithParam<TReplaceFailure> {};

TEST_P(ReplacingWrite, KeepsTheOldFileWhole) {
  TempFolder tmp;
  const std::string target = tmp.Write("f.txt", "old content").string();
  ::chmod(target.c_str(), GetParam().Mode);
  {
    // Both writes are 1000 bytes long, so limits of 0 and 500 stop them partway. The third case
    // has room enough with 1u << 20 and must fail through the target's mode 0444 alone. The limit
    // object lives until the end of the block, so the checks after it run without it.
    test::WriteLimit limit(GetParam().WriteLimit);
    EXPECT_FALSE(WriteFileReplacing(target, std::string(1000, 'n')));
    const std::string source = tmp.Write("source.txt", std::string(1000, 's')).string();
    EXPECT_FALSE(CopyFileReplacing(source, target));
    // The source has to go, or it would show up in the listings that look for leftovers.
    fs::remove(source);
  }
  EXPECT_EQ(test::ReadFileText(target), "old content");
  EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(GetParam().Mode));
  std::vector<std::string> left;
  GetFileList(tmp.Dir(), "", true, false, true, false, &left);
  EXPECT_EQ(left, std::vector<std::string>{"f.txt"});
  // The directory iterator also returns names that start with a point, and entries of every kind,
  // so a hidden temporary file would raise the count above 1.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplacingWrite,
                         ::testing::Values(TReplaceFailure{"NothingWritten", 0, 0644},
                                           TReplaceFailure{"HalfWritten", 500, 0644},
                                           TReplaceFailure{"ReadOnlyTarget", 1u << 20, 0444}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Files, ReplacingWriteRefusesAFolderAndKeepsOrSetsTheMode) {
  TempFolder tmp;
  fs::create_directories(tmp.Path() / "dir.txt" / "inner");
  // The folder is refused with its content in place, not removed to make room for the file.
  EXPECT_FALSE(WriteFileReplacing(tmp.Dir() + "dir.txt", "x"));
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "dir.txt" / "inner"));
  const std::string kept = tmp.Write("kept.txt", "a").string();
  ::chmod(kept.c_str(), 0640);
  // Without a mode argument the new content takes over the 0640 of the file it replaces; a mode
  // that is passed, as in the next call, wins over the existing one.
  ASSERT_TRUE(WriteFileReplacing(kept, "b"));
  EXPECT_EQ(fs::status(kept).permissions(), static_cast<fs::perms>(0640));
  ASSERT_TRUE(WriteFileReplacing(kept, "c", 0600));
  EXPECT_EQ(fs::status(kept).permissions(), static_cast<fs::perms>(0600));
  EXPECT_EQ(test::ReadFileText(kept), "c");
  EXPECT_FALSE(IsReadOnlyFile(tmp.Dir() + "missing.txt"));
}

// Something other than a regular file is neither read nor replaced by any reader or
// writer of the base: it stands as it was, nothing waits on a FIFO and nothing reads
// /dev/zero without end.
class SpecialFile : public ::testing::TestWithParam<test::TSpecialEntry> {};

TEST_P(SpecialFile, IsNeitherReadNorReplaced) {
  TempFolder tmp;
  const std::string path = tmp.Dir() + "entry.ini";
  // Some entries cannot be made in every environment; the case is then skipped rather than failed.
  if (!GetParam().Make(path)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
  const std::string before = test::EntryStanding(path);
  EXPECT_EQ(OpenRegularFile(path), -1);
  // Starting with text shows that a failed read empties the buffer, so a caller never takes old
  // bytes for content.
  std::string bytes = "left";
  EXPECT_FALSE(ReadFileUpTo(path, kMaxTextFileSize, bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadTextFile(path), "");
  EXPECT_FALSE(CopyFileReplacing(path, tmp.Dir() + "copy.txt"));
  EXPECT_FALSE(PathExists(tmp.Dir() + "copy.txt"));

  EXPECT_FALSE(IsReplaceableTarget(path));
  EXPECT_FALSE(WriteFileReplacing(path, "new"));
  EXPECT_FALSE(CopyFileReplacing(tmp.Write("source.txt", "new").string(), path));
  TIniFile ini(path, false);
  EXPECT_TRUE(ini.ReadSections().empty());
  // The change itself is accepted; the refusal comes from UpdateFile, as an exception, so code
  // that saves settings has to be ready for it there.
  ini.WriteString("Section", "Key", "value");
  EXPECT_THROW(ini.UpdateFile(), IniFileError);
  EXPECT_EQ(test::EntryStanding(path), before);
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile, ::testing::ValuesIn(test::SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Files, RegularFilesAndLinksToThemAreReadAndReplaced) {
  TempFolder tmp;
  const std::string file = tmp.Write("f.ini", "[a]\nb=c\n").string();
  const std::string link = tmp.Dir() + "link.ini";
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  // A path with nothing in place counts as replaceable, so a new file can be created by the same
  // route.
  EXPECT_TRUE(IsReplaceableTarget(tmp.Dir() + "new.ini"));
  EXPECT_TRUE(IsReplaceableTarget(link));
  EXPECT_EQ(ReadTextFile(link), "[a]\nb=c\n");
  TIniFile ini(link, false);
  ini.WriteString("a", "b", "d");
  // Saving through the link changes the file it leads to and leaves the link standing. The second
  // TIniFile reads that file anew by its own path, which shows the value arrived there.
  ini.UpdateFile();
  EXPECT_EQ(test::EntryStanding(link), "link to " + file);
  EXPECT_EQ(TIniFile(file, false).ReadString("a", "b", ""), "d");
}

// A regular file above the bound is not read, and a settings file of that size is not
// written over.
TEST(Files, AFileAboveTheBoundIsNeitherReadNorWrittenOver) {
  TempFolder tmp;
  const std::string big = tmp.Write("big.ini", "[a]\nb=c\n").string();
  // Growing the file adds zero bytes and keeps "[a]" at its start, so a reader that took in just
  // the first part would find the section. SectionExists must be false because nothing was taken
  // in.
  fs::resize_file(big, kMaxTextFileSize + 1);
  std::string bytes;
  EXPECT_FALSE(ReadFileUpTo(big, kMaxTextFileSize, bytes));
  EXPECT_EQ(ReadTextFile(big), "");
  TIniFile ini(big, false);
  EXPECT_FALSE(ini.SectionExists("a"));
  ini.WriteString("x", "y", "z");
  // The object holds only the new key, so writing it out would lose the content that was not read.
  EXPECT_THROW(ini.UpdateFile(), IniFileError);
  EXPECT_EQ(fs::file_size(big), kMaxTextFileSize + 1);
  // The bound is inclusive: a file of exactly kMaxTextFileSize is read whole, one byte more is
  // refused.
  fs::resize_file(big, kMaxTextFileSize);
  EXPECT_TRUE(ReadFileUpTo(big, kMaxTextFileSize, bytes));
  EXPECT_EQ(bytes.size(), kMaxTextFileSize);
}

}  // namespace
}  // namespace zephra
