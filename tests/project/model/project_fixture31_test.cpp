// A release-3.1 project file written by hand with every element once: it loads, and
// writing the loaded project gives the same elements in the same order.

#include <gtest/gtest.h>

#include "base/globals.h"
#include "build_paths.h"
#include "project/model/project_file.h"
#include "tests/project/model/project_file_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

TEST(ProjectFixture31, LoadsAndIsWrittenInTheSameOrder) {
  const std::string fixture =
      test::ReadFileText(std::string(ZEPHRA_TEST_SOURCE_DIR) + "/data/project_31.xml");
  ASSERT_FALSE(fixture.empty());
  ProjectFiles files;
  const std::string file = files.MakeFile("Handarbeit.zppf", fixture);
  ScriptedPrompts prompts;
  TProject project;  // no catalogue: the stored prices stay
  StubLCC lcc;
  TProjectFileEnv env(project, prompts);
  env.LCC = &lcc;
  prompts.AnswerAsk(prOK);
  ASSERT_EQ(LoadProjectFile(file, env), TLoadResult::lrLoaded);
  ASSERT_EQ(project.Items.Count(), 1);
  const TProjectItem& pi = *project.Items.GetItem(0);
  EXPECT_EQ(pi.FItemType, piFan);
  EXPECT_EQ(pi.GetPosition(), "Pos. 1.1");
  EXPECT_EQ(pi.FNotes, "Erste Zeile\nZweite Zeile");
  EXPECT_EQ(pi.ArtNoItem->Accessories().Count(), 1);
  EXPECT_EQ(pi.ArtNoItem->TLSDaten.TSteps.size(), 1u);
  EXPECT_EQ(pi.OPList->Count(), 1);
  EXPECT_EQ(pi.FFW.FGData.HCount, 2);
  EXPECT_EQ(lcc.Current, "lcc");
  // The writer stores its own settings: those of the fixture's writer.
  TGlobals& g = Globals();
  const TGlobals saved = g;
  g.AirDensity = 1.2;
  g.SelUnit = 0;
  g.ProgramLanguage = 1031;
  g.LwAUnitSystem = 1;
  const std::string written = ProjectFiles::XmlOf(project, &lcc);
  g = saved;
  EXPECT_EQ(written, fixture);
}

}  // namespace
}  // namespace zephra
