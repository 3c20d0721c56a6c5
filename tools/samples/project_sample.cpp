// The sample project (the one the printout and the exports are written from) saved as
// ".zppf".

#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/prompts.h"
#include "project/model/project_file.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/samples/sample_language.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

// Fills the sample project and saves it as a project file, using a temporary directory below the
// output folder that is created before the save and removed after it. The messages collected by
// the prompts go to stderr whatever the result, and the path is returned for srWritten alone.
std::string WriteProjectSample(const std::string& folder) {
  namespace fs = std::filesystem;
  // Made absolute so that the temporary directory and the file do not depend on the current
  // directory.
  const fs::path dir = fs::absolute(folder);
  Globals().ProjectTempDir = (dir / "tmp").string() + "/";
  std::error_code ec;
  fs::create_directories(Globals().ProjectTempDir, ec);
  TSamplePositions samples;
  UseSampleLanguage(samples);
  TProject project(&samples.Com());
  FillSampleProject(samples, project);
  ScriptedPrompts prompts;
  TProjectFileEnv env(project, prompts);
  const std::string file = (dir / "Beispielprojekt.zppf").string();
  const TSaveResult result = SaveProjectFile(file, env);
  fs::remove_all(Globals().ProjectTempDir, ec);
  for (const auto& m : prompts.Messages()) std::cerr << m.Text << "\n";
  return result == TSaveResult::srWritten ? file : std::string();
}

}  // namespace zephra::samples
