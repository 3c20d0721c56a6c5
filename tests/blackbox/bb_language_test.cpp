// InitBB on the sample catalogue: the languages of table Releases, the translator in
// English without fallback languages, and SetLanguage's choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "blackbox/bb_library_fixture.h"
#include "blackbox/zephra_bb.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

TEST(BBLanguage, SetLanguageTakesReleasedLanguagesElseEnglish) {
  ASSERT_FALSE(SampleCatalogueFile("ZephraDB.db").empty());
  TTempFolder folder;
  std::filesystem::copy_file(SampleCatalogueFile("ZephraDB.db"), folder.PathOf("ZephraDB.db"));
  TLibraryRunMode mode;
  TZephraBB bb(folder.Folder());
  ASSERT_TRUE(bb.InitBB());
  const TQmLanguage& translator = *bb.State().Translator;
  EXPECT_EQ(translator.LangID(), 1033);
  EXPECT_EQ(translator.FallBack1(), 0);
  EXPECT_EQ(translator.FallBack2(), 0);
  EXPECT_NE(bb.State().Languages->Find(1031), nullptr);
  const struct {
    int request, chosen;
  } cases[] = {{1031, 1031}, {1040, 1040}, {1036, 1033}, {9999, 1033}, {0, 1033}};
  for (const auto& c : cases) {
    bb.SetLanguage(c.request);
    EXPECT_EQ(translator.LangID(), c.chosen) << c.request;
  }
  EXPECT_FALSE(folder.Exists("out.txt"));
}

}  // namespace
}  // namespace zephra::test
