// The sample life-cycle-cost file: the model of the file tests, saved as ".zplf".

#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/prompts.h"
#include "calc/model/lcc_file.h"
#include "tests/support/lcc_fixture.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

// Returns the file's path, or an empty string when the save fails, which main counts as a failed
// sample.
std::string WriteLCCSample(const std::string& folder) {
  const std::filesystem::path dir(folder);
  Globals().ProjectTempDir = (dir / "tmp").string() + "/";
  // The error_code overloads report a folder failure without throwing; main calls the writers
  // outside any try block.
  std::error_code ec;
  std::filesystem::create_directories(Globals().ProjectTempDir, ec);
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  ScriptedPrompts prompts;
  const std::string file = (dir / "life-cycle-costs.zplf").string();
  const bool saved = SaveLCCFile(model, file, prompts);
  // Runs after a failed save too; ProjectTempDir still holds this path afterwards.
  std::filesystem::remove_all(Globals().ProjectTempDir, ec);
  for (const auto& m : prompts.Messages()) std::cerr << m.Text << "\n";
  return saved ? file : std::string();
}

}  // namespace zephra::samples
