// libFuzzer target over the life-cycle-cost file reader: the first byte picks the
// form, the rest is either the ".zplf" zip file or the XML of its entry. A model that
// could not be read stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "base/fuzz/fuzz_input.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "calc/model/lcc.h"
#include "calc/model/lcc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zephra::TLCC model;
  zephra::ScriptedPrompts prompts;
  zephra::SilentProgress progress;
  zephra::TLCCReadResult result;
  if ((data[0] & 1) != 0) {
    result = zephra::LoadLCCFile(model, zephra::FuzzInputFile("l.zplf", data + 1, size - 1),
                                 prompts, progress, nullptr);
  } else {
    pugi::xml_document doc;
    const std::string error = zephra::ReadDocumentText(
        "l.zplf", std::string(reinterpret_cast<const char*>(data + 1), size - 1), doc);
    if (error.empty())
      result = zephra::LoadLCCDocument(model, doc, "l.zplf", prompts, progress, nullptr);
  }
  if (!result.Loaded && model.Items.Count() != 0) std::abort();
  return 0;
}
