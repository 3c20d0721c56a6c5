/*
 * Checks the INI reader and writer, the guarded free routines around it, and the text encoding
 * helpers. Tests put known bytes into a temporary folder or hand text to SetText, then compare
 * what the readers return or what the file holds afterwards. An object made from a path alone
 * saves at each change, one made with false as second argument waits for UpdateFile, and one made
 * without a path keeps its text in memory. Two value suites work in opposite directions: one
 * writes values and reads them back, the other reads text as foreign programs write it. A last
 * suite bounds the heap that parsing takes.
 */
#include "base/io/ini_file.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "base/text/format_settings.h"
#include "base/text/text_encoding.h"
#include "tests/support/case_names.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

// Mixes blanks around "=", a decimal comma, non-ASCII text, both comment signs, a blank line and a
// section without keys, so one text serves the reading tests and shows what a write must leave
// alone.
const std::string kIniText =
    "; settings\n"
    "[Options]\n"
    "Unit = 1\n"
    "Density=1,15\n"
    "Name=Müller & Söhne\n"
    "# kept\n"
    "\n"
    "[Empty]\n";

class IniFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so files are not shared between tests
  // through this member.
  test::TempFolder folder_;
};

TEST_F(IniFileTest, ReadsFilesWithAndWithoutByteOrderMark) {
  // The five files state the same settings in different bytes, so one set of expectations fits
  // them all. The last one holds ü and ö as the single bytes FC and F6, which is not valid UTF-8,
  // and uses a decimal point.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain.ini", kIniText},
      {"utf8bom.ini", "\xEF\xBB\xBF" + kIniText},
      {"crlf.ini", "[Options]\r\nUnit = 1\r\nDensity=1,15\r\nName=Müller & Söhne\r\n[Empty]\r\n"},
      {"utf16.ini", EncodeUtf16LeWithBom(kIniText)},
      {"ansi.ini", "[Options]\nUnit=1\nDensity=1.15\nName=M\xFCller & S\xF6hne\n[Empty]\n"},
  };
  for (const auto& c : cases) {
    TIniFile ini(folder_.Write(c.name, c.bytes).string());
    EXPECT_EQ(ini.ReadInteger("Options", "Unit", 0), 1) << c.name;
    // Section and key are asked for in another case than the file has, so lookup must ignore case.
    // Both "1,15" and "1.15" must give 1.15.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("options", "DENSITY", 0), 1.15) << c.name;
    EXPECT_EQ(ini.ReadString("Options", "Name", ""), "Müller & Söhne") << c.name;
    EXPECT_TRUE(ini.SectionExists("Empty")) << c.name;
    // Sections come in file order, and one without keys is listed too.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Options", "Empty"})) << c.name;
  }
}

TEST_F(IniFileTest, ReadersGiveDefaults) {
  TIniFile ini;
  ini.SetText(kIniText);
  EXPECT_EQ(ini.ReadString("Options", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadString("Nowhere", "Unit", "d"), "d");
  // The key exists, but its text is no number, so the default comes back just as for a missing
  // key.
  EXPECT_EQ(ini.ReadInteger("Options", "Name", 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Options", "Name", 2.5), 2.5);
  // The default is the opposite of the stored 1, so true can only come from the text.
  EXPECT_TRUE(ini.ReadBool("Options", "Unit", false));
  EXPECT_TRUE(ini.ReadBool("Options", "Missing", true));
  // Comment and blank lines do not show up as keys.
  EXPECT_EQ(ini.ReadSection("Options"), (std::vector<std::string>{"Unit", "Density", "Name"}));
  EXPECT_TRUE(ini.ReadSection("Empty").empty());
}

TEST_F(IniFileTest, WritesKeepCommentsOrderAndDecimalPoint) {
  // German settings use a decimal comma; while they are active, the file must still get "1.2".
  ScopedFormatSettings german(GermanFormatSettings());
  const auto path = folder_.Write("settings.ini", kIniText);
  {
    TIniFile ini(path.string());
    ini.WriteFloat("Options", "Density", 1.2);
    // Unquoted blanks at the ends are trimmed on reading, so this value has to be written in
    // quotes.
    ini.WriteString("Options", "New", " value ");
    ini.WriteBool("Other", "Flag", true);
    ini.DeleteKey("Options", "Unit");
  }
  // Density changes in its own place, the Unit line goes, New follows the last key and stays
  // before "# kept", and the new section lands at the end. True is written as 1.
  EXPECT_EQ(test::ReadFileText(path),
            "; settings\n[Options]\nDensity=1.2\nName=Müller & Söhne\nNew=\" value \"\n# kept\n\n"
            "[Empty]\n[Other]\nFlag=1\n");
  TIniFile again(path.string());
  again.EraseSection("Empty");
  // A fresh object reads from disk, so this shows that the erased section left the file without a
  // call to UpdateFile.
  EXPECT_FALSE(TIniFile(path.string()).SectionExists("Empty"));
}

TEST_F(IniFileTest, BufferedFileWritesOnlyOnUpdate) {
  const auto path = folder_.Path() / "buffered.ini";
  // With false the object collects changes, and the file must not even be created before
  // UpdateFile.
  TIniFile ini(path.string(), false);
  ini.WriteInteger("A", "B", 5);
  EXPECT_FALSE(std::filesystem::exists(path));
  ini.UpdateFile();
  EXPECT_EQ(TIniFile(path.string()).ReadInteger("A", "B", 0), 5);
}

TEST_F(IniFileTest, InMemoryObjectKeepsItsFirstSection) {
  TIniFile ini;
  ini.WriteString("A", "B", "1");
  // The second write must find the section that the first one made; a second "[A]" header would
  // break the expected text.
  ini.WriteString("A", "C", "2");
  EXPECT_EQ(ini.Text(), "[A]\nB=1\nC=2\n");
}

TEST_F(IniFileTest, UnwritableFileRaisesInTheObjectButNotInTheGuards) {
  // The parent folder does not exist, so saving must fail. The constructor accepts the path, and
  // the error appears only with the write.
  const auto path = folder_.Path() / "missing-folder" / "x.ini";
  TIniFile ini(path.string());
  EXPECT_THROW(ini.WriteString("A", "B", "c"), IniFileError);
  // The guarded routine meets the same failure but keeps the exception from its caller.
  EXPECT_NO_THROW(IniWriteStr(&ini, "A", "C", "d"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, GuardedRoutines) {
  ScopedFormatSettings german(GermanFormatSettings());
  // The file exists and is empty from the start, so any write that should have been ignored shows
  // up in the comparison.
  const auto path = folder_.Write("g.ini", "");
  TIniFile ini(path.string());
  // A blank key, a blank section and a null object are each ignored without an error.
  IniWriteStr(&ini, "S", " ", "blank key");
  IniWriteStr(&ini, "  ", "K", "blank section");
  IniWriteStr(nullptr, "S", "K", "no object");
  EXPECT_EQ(test::ReadFileText(path), "");
  IniWriteFloat(&ini, "S", "F", 1.5);
  IniWriteInt(&ini, "S", "I", -3);
  IniWriteStr(&ini, "S", "T", "text");
  EXPECT_EQ(test::ReadFileText(path), "[S]\nF=1.5\nI=-3\nT=text\n");
  EXPECT_TRUE(IniValueExists(&ini, "S", "F"));
  // A blank key or a null object counts as "not there", like an unknown key.
  EXPECT_FALSE(IniValueExists(&ini, "S", " "));
  EXPECT_FALSE(IniValueExists(&ini, "S", "Nope"));
  EXPECT_FALSE(IniValueExists(nullptr, "S", "F"));
  IniDeleteValue(&ini, "S", "I");
  IniDeleteValue(&ini, "S", "Nope");
  IniDeleteValue(nullptr, "S", "F");
  EXPECT_EQ(test::ReadFileText(path), "[S]\nF=1.5\nT=text\n");
}

// One value for the round trip: Value goes to WriteString, and Written is the exact text expected
// after "Street=".
struct TValueCase {
  const char* Name;
  std::string Value;
  std::string Written;  // the line as it stands in the file
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class IniValue : public ::testing::TestWithParam<TValueCase> {};

// Every value reads back as it was written, through the file; the next key and section
// stay intact.
TEST_P(IniValue, RoundTripsThroughTheFile) {
  test::TempFolder folder;
  const auto path = folder.Path() / "v.ini";
  {
    TIniFile ini(path.string());
    ini.WriteString("Address", "Street", GetParam().Value);
    // This key and the next section follow the tested value, so a line break that reached the file
    // raw would disturb them.
    ini.WriteString("Address", "City", "Berlin");
    ini.WriteString("Proxy", "Server", "proxy.example");
  }
  const std::string text = test::ReadFileText(path);
  // The line breaks on both sides make the match cover the whole line; the section header above
  // supplies the first one.
  EXPECT_NE(text.find("\nStreet=" + GetParam().Written + "\n"), std::string::npos) << text;
  const TIniFile read(path.string(), false);
  // The default "?" equals none of the values, so even the empty one must really be found.
  EXPECT_EQ(read.ReadString("Address", "Street", "?"), GetParam().Value);
  EXPECT_EQ(read.ReadString("Address", "City", "?"), "Berlin");
  EXPECT_EQ(read.ReadString("Proxy", "Server", "?"), "proxy.example");
  EXPECT_EQ(read.ReadSections(), (std::vector<std::string>{"Address", "Proxy"}));
}

// Quotes appear where a value has a line break, a blank or tab at an end, or a leading quote.
// Breaks are written as %0A and %0D, and a percent sign beside them as %25: "50%", a line feed and
// "%0A" become 50%25%0A%250A, so the literal %0A does not read back as a break. Backslashes are
// never doubled.
INSTANTIATE_TEST_SUITE_P(
    Values, IniValue,
    ::testing::Values(
        TValueCase{"Plain", "Hauptstr. 1", "Hauptstr. 1"},
        TValueCase{"InnerQuotesAndBackslash", R"(C:\Daten "neu")", R"(C:\Daten "neu")"},
        TValueCase{"TwoLines", "Hauptstr. 1\nHinterhaus", R"("Hauptstr. 1%0AHinterhaus")"},
        TValueCase{"CarriageReturn", "a\r\nb", R"("a%0D%0Ab")"},
        TValueCase{"SectionHeaderInside", "x\n[Proxy]\nServer=evil",
                   R"("x%0A[Proxy]%0AServer=evil")"},
        TValueCase{"BlanksAtTheEnds", "  eingerückt ", R"("  eingerückt ")"},
        TValueCase{"Tab", "\tx", "\"\tx\""},
        TValueCase{"StartsWithAQuote", R"("zitiert" und \ mehr)", R"(""zitiert" und \ mehr")"},
        TValueCase{"OnlyAQuote", "\"", R"(""")"},
        TValueCase{"PercentAndLineBreak", "50%\n%0A", R"("50%25%0A%250A")"},
        TValueCase{"WindowsPathWithLineBreak", "C:\\new\\\nrequest.txt",
                   R"("C:\new\%0Arequest.txt")"},
        TValueCase{"UncPathEndingInABlank", R"(\\server\share\new )", R"("\\server\share\new ")"},
        TValueCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TReadCase {
  const char* Name;
  const char* Written;  // the text after "=" as another program or a user wrote it
  const char* Value;
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

class IniForeignValue : public ::testing::TestWithParam<TReadCase> {};

// Values that other programs and users write, quoted Windows paths among them, read as
// they stand; a quoted one as the text between its quotes.
TEST_P(IniForeignValue, ReadsAsItStands) {
  TIniFile ini;
  // The key after the value must survive even when the value ends in a backslash and a quote, as
  // in results\".
  ini.SetText(std::string("[Communication]\nINFILE=") + GetParam().Written + "\nNext=1\n");
  EXPECT_EQ(ini.ReadString("Communication", "INFILE", "?"), GetParam().Value);
  EXPECT_EQ(ini.ReadInteger("Communication", "Next", 0), 1);
}

// Quotes are removed only as a pair around the whole value, so a lone quote and say "hi" stay as
// they are. A backslash escapes nothing, and percent signs that form no code, as in %PATH%, are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Values, IniForeignValue,
    ::testing::Values(
        TReadCase{"QuotedWindowsPath", R"("C:\new\request.txt")", R"(C:\new\request.txt)"},
        TReadCase{"QuotedPathWithBlanks", R"("C:\Program Files\Zephra\results\")",
                  R"(C:\Program Files\Zephra\results\)"},
        TReadCase{"QuotedUncPath", R"("\\server\share\new\request.txt")",
                  R"(\\server\share\new\request.txt)"},
        TReadCase{"UnquotedPath", R"(C:\new\x)", R"(C:\new\x)"},
        TReadCase{"BackslashesAndQuotesInside", R"("a\tb \"c\" \\ d")", R"(a\tb \"c\" \\ d)"},
        TReadCase{"QuotedPercent", R"("50% of %PATH%")", R"(50% of %PATH%)"},
        TReadCase{"QuotedBlanks", R"("  padded  ")", "  padded  "},
        TReadCase{"BlanksTrimmed", "  blanks trimmed  ", "blanks trimmed"},
        TReadCase{"InnerQuotes", R"(say "hi")", R"(say "hi")"},
        TReadCase{"OneQuote", R"(")", R"(")"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IniFileTest, AFailedWriteKeepsTheFileAndAnOwnerOnlyFileStaysSo) {
  const auto path = folder_.Write("s.ini", "[Proxy]\nPassword=old\n");
  // The file starts readable for everyone, so the 0600 checked at the end can only come from the
  // owner-only save.
  std::filesystem::permissions(path, std::filesystem::perms(0644));
  TIniFile ini(path.string());
  ini.SetOwnerOnly(true);
  {
    // The limit lasts for this block only: the write inside must fail with the old text intact,
    // and the same object must be able to save afterwards.
    test::WriteLimit full(5);
    EXPECT_THROW(ini.WriteString("Proxy", "Password", "new secret"), IniFileError);
  }
  EXPECT_EQ(test::ReadFileText(path), "[Proxy]\nPassword=old\n");
  ini.WriteString("Proxy", "Password", "new secret");
  EXPECT_EQ(test::ReadFileText(path), "[Proxy]\nPassword=new secret\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
  // Counts the folder's entries; a temporary file left by either save would make it more than one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Heap bytes in use as the C library counts them, large blocks of their own included
// (none under a sanitizer's allocator, where the check below then holds at once).
std::size_t HeapInUse() {
  // The fields of mallinfo2 are size_t, while those of the older mallinfo are int and can wrap on
  // large heaps. hblkhd adds the blocks that malloc maps separately.
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

struct TIniMemoryCase {
  const char* what;
  std::string (*line)(std::size_t n);  // line n of the text after "[s]"
  friend void PrintTo(const TIniMemoryCase& c, std::ostream* os) { *os << c.what; }
};

class IniFileMemory : public ::testing::TestWithParam<TIniMemoryCase> {};

// A settings file or request of a few megabytes never costs more than a small multiple
// of its size, whatever its lines (empty sections cost the most per byte).
TEST_P(IniFileMemory, CostsASmallMultipleOfTheText) {
  std::string text = "[s]\n";
  // Lines are added until the text reaches 4 MiB; with "[]" lines of three bytes that makes
  // 1,398,100 sections.
  for (std::size_t n = 0; text.size() < 4 * 1024 * 1024; ++n) text += GetParam().line(n);
  // Taken after the text is built, so the text itself is not counted. The min below keeps the
  // unsigned difference at 0 if the heap has shrunk.
  const std::size_t before = HeapInUse();
  TIniFile ini;
  ini.SetText(text);
  const std::size_t used = HeapInUse() - std::min(before, HeapInUse());
  EXPECT_LE(used, 32 * text.size()) << used / text.size() << " bytes per byte of text";
  EXPECT_TRUE(ini.SectionExists("s"));
}

// A lambda returning a bare literal must name std::string as its return type; otherwise it returns
// const char* and does not convert to the function pointer in the case.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniFileMemory,
    ::testing::Values(
        TIniMemoryCase{"empty sections", [](std::size_t) -> std::string { return "[]\n"; }},
        TIniMemoryCase{"sections of one name",
                       [](std::size_t) -> std::string { return "[s]\nk=v\n"; }},
        TIniMemoryCase{"sections of many names",
                       [](std::size_t n) { return "[" + std::to_string(n) + "]\n"; }},
        TIniMemoryCase{"keys", [](std::size_t n) { return std::to_string(n) + "=v\n"; }},
        TIniMemoryCase{"comments", [](std::size_t) -> std::string { return ";\n\n"; }}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(TextEncodingTest, Decode) {
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFä"), "ä");
  // The length is given because the text holds a zero byte, where a string built from the literal
  // alone would end.
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\xE4\x00", 4)), "ä");
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\x00\xE4", 4)), "ä");
  EXPECT_EQ(DecodeText("\xE4"), "ä");  // Windows-1252
  // The literal is split because "a" is a hex digit and would otherwise join the escape \xFE. Six
  // bytes: two for the mark and two for each letter.
  EXPECT_EQ(EncodeUtf16LeWithBom("aä"), std::string("\xFF\xFE"
                                                    "a\x00\xE4\x00",
                                                    6));
  EXPECT_TRUE(IsValidUtf8("plain ä €"));
  // C3 opens a two-byte sequence that never ends; C0 80 below is an overlong form of the zero
  // character.
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  // ISO-8859-1 has no euro sign, so the conversion must report failure rather than put in a
  // substitute.
  EXPECT_FALSE(ConvertEncoding("€", "UTF-8", "ISO-8859-1"));
}

}  // namespace
}  // namespace zephra
