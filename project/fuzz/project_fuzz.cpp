// libFuzzer target over the project-file reader: the first byte picks the form, the
// rest is either the zip file itself or the XML of its entry. The open project and its
// life-cycle costs must stay as they were whenever the load fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "base/fuzz/fuzz_input.h"
#include "base/prompts.h"
#include "calc/model/lcc.h"
#include "project/model/project.h"
#include "project/model/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zephra::TProject project;
  zephra::TLCC lcc(&project);
  zephra::ScriptedPrompts prompts;
  prompts.AnswerAsk(zephra::prOK);
  zephra::TProjectFileEnv env(project, prompts);
  env.LCC = &lcc;
  zephra::TLoadResult result;
  try {
    if ((data[0] & 1) != 0) {
      result = zephra::LoadProjectFile(zephra::FuzzInputFile("p.zppf", data + 1, size - 1), env);
    } else {
      pugi::xml_document doc;
      const std::string error = zephra::ReadDocumentText(
          "p.zppf", std::string(reinterpret_cast<const char*>(data + 1), size - 1), doc);
      result = error.empty() ? zephra::LoadProjectDocument(doc, "p.zppf", env)
                             : zephra::TLoadResult::lrFailed;
    }
  } catch (const zephra::UnplannedPrompt&) {
    return 0;
  }
  // A failed load leaves the (empty) project empty.
  if (result != zephra::TLoadResult::lrLoaded && project.Items.Count() != 0) std::abort();
  return 0;
}
