// The response file named by the caller: a regular file is answered into; anything
// else in its place (a device, a FIFO, a folder, or a link to one) is refused and left
// as it is, through the real exports.
#include <gtest/gtest.h>

#include <string>

#include "blackbox/bb_library_fixture.h"
#include "blackbox/bb_mini_catalog_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra::test {
namespace {

class BBResponseTarget : public ::testing::TestWithParam<TSpecialEntry> {};

TEST_P(BBResponseTarget, IsRefusedAndLeftAsItIs) {
  TLoadedLibrary bb{/*withCatalog=*/false};
  TMiniCatalog{}.Write(bb.PathOf("ZephraDB.db"));
  ASSERT_EQ(bb.InitBB(), 1) << bb.ReadText("out.txt");
  for (const char* name : {"answer.txt", "answer.xml"}) {
    const std::string target = bb.PathOf(name);
    if (!GetParam().Make(target)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
    const std::string before = EntryStanding(target);
    bb.Call("SetOutFile", target.c_str());
    for (const char* command : {"GetDLLVersion", "GetMotors", "SearchFans"}) {
      bb.Call(command);
      EXPECT_EQ(EntryStanding(target), before) << name << " " << command;
    }
  }
  // The same library answers into a regular file as before.
  bb.Call("SetOutFile", bb.PathOf("plain.txt").c_str());
  bb.Call("GetDLLVersion");
  EXPECT_EQ(bb.ReadText("plain.txt").rfind("[DLL_Info]", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, BBResponseTarget, ::testing::ValuesIn(SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::test
