/*
 * Checks zipping and unzipping against archives made by the code under test, by the system's zip
 * tools and by libarchive directly. Each test works in its own temporary folder and checks the
 * returned count as well as the files on disk, because a refusal shows as 0 and must leave no file
 * behind. Whole-archive unpacking is all or nothing: a bad name, a link, a limit passed or damaged
 * data in one entry stops the others too.
 */
#include "base/io/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileText;
using test::RunCommand;
using test::TempFolder;

// Writes a zip archive whose entries are given raw (name, content or link target).
void WriteRawZip(const fs::path& zip, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& linkName = {}, const std::string& linkTarget = {}) {
  // Uses libarchive directly, so names such as "../outside.txt" get into the archive exactly as
  // given.
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(archive_write_open_filename(a, zip.c_str()), ARCHIVE_OK);
  for (const auto& [name, content] : files) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    // The size goes in before the header is written, since the data follow it.
    archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
    archive_write_header(a, e);
    archive_write_data(a, content.data(), content.size());
    archive_entry_free(e);
  }
  if (!linkName.empty()) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, linkName.c_str());
    archive_entry_set_filetype(e, AE_IFLNK);
    archive_entry_set_symlink(e, linkTarget.c_str());
    archive_write_header(a, e);
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// Spelled as UTF-8 bytes, so the name does not depend on how the compiler reads the source.
const std::string kUmlautName = "\xc3\x96l-Daten.xml";  // "Öl-Daten.xml"

TEST(ZipArchive, PasswordRoundTripReadByUnzip) {
  TempFolder tmp;
  tmp.Write("in/project.xml", "<Zephra10/>");
  tmp.Write("in/" + kUmlautName, std::string(100000, 'x'));
  tmp.Write("in/other.txt", "not matched");
  const std::string zip = tmp.Dir() + "project.zppf";
  // The pattern takes two of the three files; other.txt stays out.
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "in/*.xml", zip, "s3cret"), 2);

  // The system's unzip reads it with the password and refuses it without.
  EXPECT_NE(RunCommand("unzip -P wrong -d " + tmp.Dir() + "u0 " + zip), 0);
  EXPECT_EQ(RunCommand("unzip -P s3cret -d " + tmp.Dir() + "u1 " + zip), 0);
  EXPECT_EQ(ReadFileText(tmp.Path() / "u1/project.xml"), "<Zephra10/>");

  // And our reader gets both back.
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "u2", "s3cret"), 2);
  // Comparing inside EXPECT_TRUE keeps a failure from printing 100000 characters.
  EXPECT_TRUE(ReadFileText(tmp.Path() / "u2" / kUmlautName) == std::string(100000, 'x'));
  std::string first;
  EXPECT_EQ(UnzipFirstFile(zip, first, tmp.Dir() + "u3/", "s3cret"), 1);
  // The name was passed in empty, so it comes back as the full path of the unpacked file.
  EXPECT_EQ(fs::path(first).parent_path(), tmp.Path() / "u3");
  EXPECT_TRUE(fs::exists(first));
}

TEST(ZipArchive, AddingKeepsAndReplacesEntries) {
  TempFolder tmp;
  tmp.Write("a.txt", "A1");
  tmp.Write("b.txt", "B1");
  const std::string zip = tmp.Dir() + "x.zip";
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "a.txt", zip, ""), 1);
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "b.txt", zip, ""), 1);
  tmp.Write("a.txt", "A2");
  // The same name again replaces the entry, so two entries remain below, with the new content.
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "a.txt", zip, ""), 1);
  // A pattern without matches gives 0 and leaves the archive as it was.
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "none*.txt", zip, ""), 0);
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "out", ""), 2);
  EXPECT_EQ(ReadFileText(tmp.Path() / "out/a.txt"), "A2");
  EXPECT_EQ(ReadFileText(tmp.Path() / "out/b.txt"), "B1");
}

TEST(ZipArchive, ReadsArchiveMadeByZip) {
  TempFolder tmp;
  tmp.Write("src/top.txt", "top");
  tmp.Write("src/pics/p1.png", "png-bytes");
  ASSERT_EQ(RunCommand("cd " + tmp.Dir() + "src && zip -r -P pw ../made.zip top.txt pics"), 0);
  const std::string zip = tmp.Dir() + "made.zip";
  // zip -r also stores an entry for the folder pics, but only the two files are counted.
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "out", "pw"), 2);
  EXPECT_EQ(ReadFileText(tmp.Path() / "out/pics/p1.png"), "png-bytes");

  std::string name = "top.txt";  // already the entry's name: kept as it is
  EXPECT_EQ(UnzipFirstFile(zip, name, tmp.Dir() + "first", "pw"), 1);
  EXPECT_EQ(name, "top.txt");
  EXPECT_EQ(ReadFileText(tmp.Path() / "first/top.txt"), "top");
}

TEST(ZipArchive, WrongPasswordWritesNothing) {
  TempFolder tmp;
  tmp.Write("in/data.xml", std::string(5000, 'd'));
  const std::string zip = tmp.Dir() + "p.zip";
  ASSERT_EQ(ZipAddFile(tmp.Dir() + "in/data.xml", zip, "right"), 1);
  std::string name;
  EXPECT_EQ(UnzipFirstFile(zip, name, tmp.Dir() + "out", "wrong"), 0);
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "out", "wrong"), 0);
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "out", ""), 0);
  // is_empty throws for a missing folder, so the failed calls are expected to have created "out"
  // and left it empty.
  EXPECT_TRUE(fs::is_empty(tmp.Path() / "out")) << "no partial file is left";
  EXPECT_FALSE(UnzipsWhole(zip, "wrong"));
  EXPECT_TRUE(UnzipsWhole(zip, "right"));
  // Adding with another password does not touch an archive it cannot read.
  tmp.Write("in/more.xml", "m");
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "in/more.xml", zip, "wrong"), 0);
  // Still one entry, readable with the first password: the refused addition changed nothing.
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "check", "right"), 1);
}

TEST(ZipArchive, EscapingEntriesAreRefused) {
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, std::string>> files;
    std::string link;
  };
  TempFolder tmp;
  const std::string outside = tmp.Dir() + "outside.txt";
  // The good entry comes first, so unpacking entry by entry would leave ok.txt behind. In
  // "sub/../../outside.txt" the first step up cancels "sub" and the second leaves the target
  // folder.
  const Case cases[] = {
      {"parent step", {{"ok.txt", "ok"}, {"../outside.txt", "evil"}}, ""},
      {"nested parent step", {{"ok.txt", "ok"}, {"sub/../../outside.txt", "evil"}}, ""},
      {"absolute", {{"ok.txt", "ok"}, {outside, "evil"}}, ""},
      {"link", {{"ok.txt", "ok"}}, "link"},
  };
  for (const Case& c : cases) {
    const fs::path zip = tmp.Path() / (c.label + ".zip");
    WriteRawZip(zip, c.files, c.link, "/etc");
    const std::string target = tmp.Dir() + "target-" + c.label;
    EXPECT_EQ(UnzipAll(zip.string(), target, ""), 0) << c.label;
    EXPECT_FALSE(fs::exists(outside)) << c.label;
    EXPECT_FALSE(fs::exists(target + "/ok.txt")) << c.label << ": refused as a whole";
  }
  const fs::path first = tmp.Path() / "first.zip";
  // Here the escaping entry comes first, and the reader must refuse the archive instead of moving
  // on to ok.txt.
  WriteRawZip(first, {{"../outside.txt", "evil"}, {"ok.txt", "ok"}});
  std::string name;
  EXPECT_EQ(UnzipFirstFile(first.string(), name, tmp.Dir() + "t", ""), 0);
  EXPECT_FALSE(fs::exists(outside));
}

TEST(ZipArchive, UnreadableArchives) {
  TempFolder tmp;
  const fs::path junk = tmp.Write("junk.zip", "this is no zip archive");
  std::string name;
  EXPECT_EQ(UnzipFirstFile(junk.string(), name, tmp.Dir() + "o", ""), 0);
  EXPECT_EQ(UnzipAll((tmp.Path() / "missing.zip").string(), tmp.Dir() + "o", ""), 0);
  EXPECT_FALSE(UnzipsWhole(junk.string(), ""));
  tmp.Write("f.txt", "f");
  // A file that is no archive cannot be added to, and its bytes must stay as they are.
  EXPECT_EQ(ZipAddFile(tmp.Dir() + "f.txt", junk.string(), ""), 0);
  EXPECT_EQ(ReadFileText(junk), "this is no zip archive");
}

// An archive beyond the limits unpacks nothing, by the sizes its entries state or by
// the bytes they hold; so does one whose last entry is damaged. UnzipsWhole tells so
// beforehand, writing nothing.
TEST(ZipArchive, UnzipAllUnpacksWholeArchivesWithinTheLimitsOnly) {
  struct Case {
    const char* Name;
    TUnzipLimits Limits;
    bool Damaged;
  };
  TempFolder tmp;
  const std::string big(1000, 'x');
  const fs::path zip = tmp.Path() / "pics.dat";
  // Three entries of 1000 bytes, 3000 in all; the limits below are chosen around these numbers.
  WriteRawZip(zip, {{"a/one.png", big}, {"two.png", big}, {"three.png", big}});
  // The same archive with the end of its last entry's data overwritten.
  const fs::path damaged = tmp.Path() / "damaged.dat";
  {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Stored without compression, the 1000 letters stand in the file as they are, so rfind can
    // locate the last entry's data.
    archive_write_set_options(a, "zip:compression=store");
    ASSERT_EQ(archive_write_open_filename(a, damaged.c_str()), ARCHIVE_OK);
    for (const char* name : {"one.png", "two.png", "three.png"}) {
      archive_entry* e = archive_entry_new();
      archive_entry_set_pathname(e, name);
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_perm(e, 0644);
      archive_entry_set_size(e, static_cast<la_int64_t>(big.size()));
      archive_write_header(a, e);
      archive_write_data(a, big.data(), big.size());
      archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    std::string bytes = ReadFileText(damaged);
    const std::size_t last = bytes.rfind(big);
    ASSERT_NE(last, std::string::npos);
    bytes[last + 500] = 'y';  // its CRC no longer agrees
    tmp.Write("damaged.dat", bytes);
  }
  const auto limits = [](std::uint64_t entry, std::uint64_t total, int entries) {
    TUnzipLimits l;
    l.EntryMaxSize = entry;
    l.TotalMaxSize = total;
    l.MaxEntries = entries;
    return l;
  };
  // The first three cases miss by one each: 999 for an entry of 1000, 2999 for a total of 3000,
  // two entries for three. The last keeps the default limits, so only the damage can stop it.
  const Case cases[] = {
      {"EntryAboveLimit", limits(999, 1 << 20, 10), false},
      {"TotalAboveLimit", limits(1000, 2999, 10), false},
      {"MoreEntries", limits(1000, 1 << 20, 2), false},
      {"LastEntryDamaged", TUnzipLimits{}, true},
  };
  for (const Case& c : cases) {
    const std::string target = tmp.Dir() + c.Name;
    EXPECT_FALSE(UnzipsWhole((c.Damaged ? damaged : zip).string(), "", c.Limits)) << c.Name;
    EXPECT_EQ(UnzipAll((c.Damaged ? damaged : zip).string(), target, "", c.Limits), 0) << c.Name;
    std::vector<std::string> left;
    std::error_code ec;
    // The target folder may not exist; the error code then ends the loop at once and the list
    // stays empty.
    for (fs::recursive_directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec))
      if (!it->is_directory()) left.push_back(it->path().filename().string());
    EXPECT_TRUE(left.empty()) << c.Name << ": " << (left.empty() ? "" : left[0]);
  }
  // Limits met exactly still pass.
  EXPECT_TRUE(UnzipsWhole(zip.string(), "", limits(1000, 3000, 3)));
  EXPECT_EQ(UnzipAll(zip.string(), tmp.Dir() + "fits", "", limits(1000, 3000, 3)), 3);
  EXPECT_EQ(ReadFileText(tmp.Path() / "fits/a/one.png"), big);
}

// An entry that states 100 bytes and holds 1 MiB of zeros is read no further than the
// size it states, whatever the reader's bound: every reader refuses it as damaged data
// (as soon as its data pass the stated size, not as too large after reading up to the
// bound) and leaves no file.
TEST(ZipArchive, EntryHoldingMoreThanItStatesIsReadNoFurther) {
  TempFolder tmp;
  const std::string zip = tmp.Write("lie.zip", test::ZipOfLyingEntry(100, 1)).string();
  // 512 << 10 is 524288 bytes, far above the stated 100 and below the 1 MiB held. Reading on to
  // the bound would end in a different result than urDataError.
  const std::uint64_t bound = 512 << 10;  // below what the entry holds
  // The text put in beforehand shows that a failure empties the output.
  std::string data = "kept", name;
  EXPECT_EQ(UnzipFirstFileToMemory(zip, "", bound, data, name), TUnzipResult::urDataError);
  EXPECT_EQ(data, "");
  EXPECT_EQ(UnzipEntryToFile(zip, "lie.dat", tmp.Dir() + "lie.dat", "", bound),
            TUnzipResult::urDataError);
  TUnzipLimits limits;
  limits.EntryMaxSize = limits.TotalMaxSize = bound;
  EXPECT_EQ(UnzipFirstFile(zip, name, tmp.Dir() + "first", "", limits), 0);
  EXPECT_EQ(UnzipAll(zip, tmp.Dir() + "all", "", limits), 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(tmp.Path()))
    if (!entry.is_directory()) left.push_back(entry.path().filename().string());
  // The search covers the whole temporary folder, so partial output from any of the four readers
  // would appear here.
  EXPECT_EQ(left, std::vector<std::string>{"lie.zip"});
}

}  // namespace
}  // namespace zephra
