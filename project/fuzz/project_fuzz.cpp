// libFuzzer target over the project-file reader: the first byte picks the form, the
// rest is either the zip file itself or the XML of its entry. The load goes over an
// open project with a position and linked life-cycle costs, which must stay exactly
// as they were (as the file would be written) whenever the load fails.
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

namespace {

// The open project: a custom accessory position (no catalogue needed) and a client.
void OpenProject(zephra::TProject& project) {
  project.ProjectNo = "P-1";
  project.ProjectName = "Offen";
  project.ClientData.Firma = "Kunde GmbH";
  zephra::TProjectItem& pi = project.NewPI();
  pi.FItemType = zephra::piSAcc;
  pi.FPosition = "Pos 1";
  zephra::TAccessorie custom;
  custom.ArtType = zephra::atCAcc;
  custom.ArtNo = "C-1";
  custom.Price = 10.5;
  custom.Anzahl = 2;
  pi.ArtNoItem->Accessories().AddCustomAcc(custom);
  project.CalcPrice();
  project.LCCLinked = true;
}

// The project and its life-cycle costs as a save would write them.
std::string Snapshot(const zephra::TProject& project, const zephra::TLCC& lcc) {
  pugi::xml_document doc;
  zephra::WriteProjectXml(doc, project, &lcc);
  return zephra::ProjectXmlText(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zephra::TProject project;
  zephra::TLCC lcc(&project);
  OpenProject(project);
  const std::string before = Snapshot(project, lcc);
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
  // A failed load leaves the open project and its life-cycle costs untouched.
  if (result != zephra::TLoadResult::lrLoaded && Snapshot(project, lcc) != before) std::abort();
  return 0;
}
