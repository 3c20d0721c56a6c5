// The library frame through its C exports: exports, initialisation, the call
// sequence, file names and error responses (exact bytes).
#include <elf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "blackbox/bb_library_fixture.h"
#include "build_paths.h"
#include "tests/support/case_names.h"
#include "tests/support/files_fixture.h"

namespace zephra::test {
namespace {

const std::string kInitError =
    JoinCrLf({"[Error]", "Type=InitError", "Solution=Call First \"InitBB\""});

std::string InitErrorXML() {
  return "<?xml version=\"1.0\"?>\n<ZephraBB>\n  <File-Version>100</File-Version>\n"
         "  <Error Kind=\"Error\">\n    <Type>InitError</Type>\n"
         "    <Solutions>Call First \"InitBB\"</Solutions>\n  </Error>\n</ZephraBB>\n";
}

TEST(BBExports, ExactlyTheFifteenFunctionsAreExported) {
  const std::string command = std::string("nm -D --defined-only ") + ZEPHRA_BB_LIBRARY;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  std::array<char, 512> line{};
  while (fgets(line.data(), line.size(), pipe.get()) != nullptr) {
    std::string text(line.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    names.insert(text.substr(text.rfind(' ') + 1));
  }
  const std::set<std::string> expected{
      "InitBB",     "CloseBB",    "SetLanguage",  "SetInOutFiles",   "SetFilenames",
      "SetInFile",  "SetOutFile", "GetMotors",    "GetCatalog",      "GetERP_States",
      "SearchFans", "GetFanData", "GetBeltDrive", "LoadAccessories", "GetDLLVersion"};
  EXPECT_EQ(names, expected);
}

// The 64-bit build makes libZephra10BB.so for x86-64, the 32-bit one libZephraBB.so for
// i386: the library's ELF header names the test program's own architecture.
TEST(BBExports, LibraryIsBuiltForTheCallersArchitecture) {
  std::ifstream in(ZEPHRA_BB_LIBRARY, std::ios::binary);
  Elf32_Ehdr header{};  // class and machine lie at the same offsets in both classes
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(&header), sizeof header));
  const bool narrow = sizeof(void*) == 4;
  EXPECT_EQ(header.e_ident[EI_CLASS], narrow ? ELFCLASS32 : ELFCLASS64);
  EXPECT_EQ(header.e_machine, narrow ? EM_386 : EM_X86_64);
  EXPECT_NE(std::string(ZEPHRA_BB_LIBRARY).find(narrow ? "/libZephraBB.so" : "/libZephra10BB.so"),
            std::string::npos);
}

TEST(BBInit, CommandsBeforeInitBBAnswerInitErrorInTheResponseFormat) {
  TLoadedLibrary bb;
  for (const char* command : {"GetMotors", "GetCatalog", "GetERP_States", "SearchFans",
                              "GetFanData", "GetBeltDrive", "LoadAccessories", "GetDLLVersion"}) {
    bb.Remove("out.txt");
    bb.Call(command);
    EXPECT_EQ(bb.ReadFile("out.txt"), kInitError) << command;
  }
  bb.Remove("out.txt");
  bb.SetLanguage(1031);
  EXPECT_EQ(bb.ReadFile("out.txt"), kInitError);

  bb.Call("SetOutFile", bb.PathOf("answer.xml").c_str());
  bb.Call("GetMotors");
  EXPECT_EQ(bb.ReadFile("answer.xml"), InitErrorXML());
}

TEST(BBInit, WithoutCatalogueInitFailsNamingTheFileAndCommandsStayLocked) {
  TLoadedLibrary bb(/*withCatalog=*/false);
  EXPECT_EQ(bb.InitBB(), 0);
  EXPECT_EQ(bb.ReadFile("out.txt"), JoinCrLf({"[Error]", "Type=Missing File", "File=ZephraDB.db",
                                              "Solution=Get File and insert it next to DLL"}));
  bb.Call("GetMotors");
  EXPECT_EQ(bb.ReadFile("out.txt"), kInitError);
}

// Something other than a regular file under the catalogue's name (its case aside): InitBB
// fails at once with the "Missing File" error, which says that the file is there but no
// regular file.
class BBInitSpecialCatalogue : public ::testing::TestWithParam<TSpecialEntry> {};

TEST_P(BBInitSpecialCatalogue, MissingFileSaysItIsThereButNoRegularFile) {
  for (const char* name : {"ZephraDB.db", "zephradb.DB"}) {
    SCOPED_TRACE(name);
    TLoadedLibrary bb(/*withCatalog=*/false);
    const std::string entry = bb.PathOf(name);
    if (!GetParam().Make(entry)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
    std::uint8_t result = 1;
    EXPECT_TRUE(ReturnsWithoutWaiting(
        entry, [&] { result = bb.InitBB(); }, 10));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bb.ReadFile("out.txt"),
              JoinCrLf({"[Error]", "Type=Missing File", "File=ZephraDB.db",
                        "Solution=The file is there but no regular file: get File and insert it "
                        "next to DLL in its place"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, BBInitSpecialCatalogue, ::testing::ValuesIn(SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BBInit, SecondInitBBKeepsTheLibraryReadyAndCloseBBLocksIt) {
  TLoadedLibrary bb;
  EXPECT_EQ(bb.InitBB(), 1);
  EXPECT_EQ(bb.InitBB(), 1);
  bb.Call("CloseBB");
  bb.Call("GetMotors");
  EXPECT_EQ(bb.ReadFile("out.txt"), kInitError);
  EXPECT_EQ(bb.InitBB(), 1);
}

// Which files an InitError lands in after the given file-name call.
struct TNameCase {
  const char* what;
  const char* cfg;        // ZephraBB.cfg contents, nullptr for none
  const char* filenames;  // argument of SetFilenames, nullptr to call SetInOutFiles
  const char* response;   // file that receives the answer
  bool xml;
};

class BBFileNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(BBFileNames, ResponseGoesWhereTheNameRulesSay) {
  const TNameCase& c = GetParam();
  TLoadedLibrary bb;
  if (c.cfg != nullptr) bb.WriteFile("ZephraBB.cfg", c.cfg);
  if (c.filenames != nullptr)
    bb.Call("SetFilenames", c.filenames);
  else
    bb.Call("SetInOutFiles");
  bb.Call("GetMotors");
  EXPECT_EQ(bb.ReadFile(c.response), c.xml ? InitErrorXML() : kInitError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BBFileNames,
    ::testing::Values(TNameCase{"defaults", nullptr, nullptr, "out.txt", false},
                      TNameCase{"name with .xml", nullptr, "r1.xml", "OUT_r1.xml", true},
                      TNameCase{"upper-case extension is text", nullptr, "r1.XML", "OUT_r1.XML",
                                false},
                      TNameCase{"empty name acts as SetInOutFiles", nullptr, "", "out.txt", false},
                      TNameCase{"cfg names both files",
                                "[Communication]\r\nINFILE=/nowhere/a.xml\r\nOUTFILE=", nullptr,
                                "out.txt", false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(BBFileNamesCfg, ConfigFileNamesAnAbsoluteResponse) {
  TLoadedLibrary bb;
  // Section and key names compare without case.
  bb.WriteFile("ZephraBB.cfg", "[communication]\r\nInFile=" + bb.PathOf("q.txt") +
                                   "\r\noutfile=" + bb.PathOf("a.xml") + "\r\n");
  bb.Call("SetInOutFiles");
  bb.Call("GetMotors");
  EXPECT_EQ(bb.ReadFile("a.xml"), InitErrorXML());
}

// Calling programs and users write Windows names in quotes, backslashes and all: the
// library reads its request and answers under exactly those names.
TEST(BBFileNamesCfg, QuotedWindowsNamesReadAsWritten) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  const std::string request = "C:\\new\\request.txt", response = "\\\\server\\share\\new.txt";
  bb.WriteFile("ZephraBB.cfg", JoinCrLf({"[Communication]", "INFILE=\"" + bb.PathOf(request) + "\"",
                                         "OUTFILE=\"" + bb.PathOf(response) + "\""}));
  bb.WriteFile(request, JoinCrLf({"[SearchFilter]", "ResultType=Series"}));
  bb.Call("SetInOutFiles");
  bb.Call("GetCatalog");
  EXPECT_EQ(bb.ReadText(response).rfind("[Results]\r\nCount=", 0), 0u) << bb.ReadText(response);
}

// Names differ by case: the library answers into exactly the file named and touches
// no other, also not one whose name differs only by case (the caller's own file).
TEST(BBFileNamesCase, OnlyTheFileNamedIsReadAndAnswered) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("Answer.TXT", "the caller's own file");
  bb.Call("SetOutFile", bb.PathOf("answer.txt").c_str());
  bb.Call("GetDLLVersion");
  EXPECT_EQ(bb.ReadFile("Answer.TXT"), "the caller's own file");
  EXPECT_NE(bb.ReadText("answer.txt").find("[DLL_Info]"), std::string::npos);

  // A request whose name differs from the response's only by case is read, not removed.
  const std::string request = JoinCrLf({"[SearchFilter]", "ResultType=Series"});
  bb.WriteFile("Req.TXT", request);
  bb.Call("SetInFile", bb.PathOf("Req.TXT").c_str());
  bb.Call("SetOutFile", bb.PathOf("req.txt").c_str());
  bb.Call("GetCatalog");
  EXPECT_EQ(bb.ReadFile("Req.TXT"), request);
  EXPECT_EQ(bb.ReadText("req.txt").rfind("[Results]\r\nCount=", 0), 0u) << bb.ReadText("req.txt");

  // A request named in another case than the file on disk is missing.
  bb.Call("SetInFile", bb.PathOf("REQ.txt").c_str());
  bb.Call("SetOutFile", bb.PathOf("answer.txt").c_str());
  bb.Call("GetCatalog");
  EXPECT_NE(bb.ReadText("answer.txt").find("Type=Missing File"), std::string::npos);
  EXPECT_EQ(bb.ReadFile("Req.TXT"), request);
}

}  // namespace
}  // namespace zephra::test
