// Garbage, truncated, huge and wrongly encoded requests: the library comes back and
// answers as its rules say (an error response, or no file where no response is due).
#include <gtest/gtest.h>

#include "base/text/text_encoding.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/request_checks.h"
#include "tests/support/case_names.h"

namespace zephra::test {
namespace {

struct TBadRequest {
  const char* what;
  const char* command;
  const char* requestName;
  std::string bytes;
  const char* answer;  // text in the decoded response; nullptr: no response file
  // When set, the request is `bytes` filled up to this size (OfSize), made as the case
  // runs: every test of the program runs in a process of its own, and the megabytes of
  // the large requests would otherwise be built in each of them before any test starts.
  std::size_t fillTo = 0;
};

// A request of exactly `size` bytes: its first line, then lines of "[]" and a comment
// that fills it up.
std::string OfSize(std::size_t size, const std::string& first) {
  std::string text = first;
  text.reserve(size);
  while (text.size() + 4 <= size) text += "[]\r\n";
  text += std::string(size - text.size(), ';');
  return text;
}

const std::string kTooLarge = "Type=InputError\r\nSolution=Request (a file of at most " +
                              std::to_string(kMaxRequestSize) + " bytes) is needed";

const std::string kCheck = JoinCrLf({"[Error]", "Type=InputError", "Solution=Check you Inputs"});

class BBBadRequests : public ::testing::TestWithParam<TBadRequest> {};

TEST_P(BBBadRequests, LibraryAnswersByItsRules) {
  const TBadRequest& c = GetParam();
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.Remove("out.txt");
  bb.WriteFile(c.requestName, c.fillTo > 0 ? OfSize(c.fillTo, c.bytes) : c.bytes);
  bb.Call("SetInFile", bb.PathOf(c.requestName).c_str());
  bb.Call(c.command);
  if (c.answer == nullptr) {
    EXPECT_FALSE(bb.Exists("out.txt")) << bb.ReadText("out.txt");
  } else {
    EXPECT_NE(bb.ReadText("out.txt").find(c.answer), std::string::npos) << bb.ReadText("out.txt");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BBBadRequests,
    ::testing::Values(
        TBadRequest{"binary garbage", "GetBeltDrive", "in.txt",
                    std::string("\x00\xFF\x13[\x80]]==\n\x00=\xC3", 14), kCheck.c_str()},
        TBadRequest{"text at the size limit", "GetBeltDrive", "in.txt", "[Input]\r\n",
                    kCheck.c_str(), kMaxRequestSize},
        TBadRequest{"text above the size limit", "GetBeltDrive", "in.txt", "[Input]\r\n",
                    kTooLarge.c_str(), kMaxRequestSize + 1},
        TBadRequest{"search above the size limit", "SearchFans", "in.txt", "[Fan]\r\nCount=1\r\n",
                    kTooLarge.c_str(), 30 * kMaxRequestSize},
        TBadRequest{"accessories above the size limit", "LoadAccessories", "in.txt", "ACC-AHU\r\n",
                    kTooLarge.c_str(), kMaxRequestSize + 1},
        TBadRequest{"XML above the size limit", "GetFanData", "in.xml",
                    "<Inputs><SearchFilter/></Inputs>", kTooLarge.c_str(), kMaxRequestSize + 1},
        TBadRequest{"truncated UTF-16", "GetBeltDrive", "in.txt",
                    std::string("\xFF\xFE[\0I\0n\0p\0u\0t\0]\0\n\0F", 19), kCheck.c_str()},
        TBadRequest{"UTF-16 big endian", "GetBeltDrive", "in.txt",
                    std::string("\xFE\xFF\0[\0I\0n\0p\0u\0t\0]", 16), kCheck.c_str()},
        TBadRequest{"truncated XML", "GetBeltDrive", "in.xml", "<Inputs><Input><FanType>RBR",
                    "<Type>Missing \"Inputs\" - Node</Type>"},
        TBadRequest{"XML with another root", "GetBeltDrive", "in.xml", "<Input><FanType/></Input>",
                    "<Solutions>Input is missing</Solutions>"},
        TBadRequest{"XML in a foreign encoding", "GetBeltDrive", "in.xml",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Inputs><Input>"
                    "<FanType>Gr\xFC\xDF</FanType></Input></Inputs>",
                    kCheck.c_str()},
        TBadRequest{"empty result type writes nothing", "GetCatalog", "in.txt",
                    "[SearchFilter]\nResultType=\n", nullptr},
        TBadRequest{"XML catalogue without SearchFilter writes nothing", "GetCatalog", "in.xml",
                    "<Inputs><Other/></Inputs>", nullptr},
        TBadRequest{"empty accessory list writes nothing", "LoadAccessories", "in.txt", "",
                    nullptr}),
    [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
}  // namespace zephra::test
