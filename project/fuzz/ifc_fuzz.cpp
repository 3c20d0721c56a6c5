// libFuzzer target over the IFC model reader and its writer: the model is read, a
// property set with a value of each kind is added to its first element and the model
// is written back. A model that is not taken must come out empty and unloaded, with
// the reason; one that is taken must read back whole from what is written: its
// entities and the new ones, each id once, the new ones above all others.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/fuzz/fuzz_input.h"
#include "project/model/ifc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zephra::TIFCFile ifc;
  ifc.SetFileName(zephra::FuzzInputFile("m.ifc", data, size));
  if (ifc.State() != zephra::IFCState::isLoaded) {
    if (ifc.Elements().Count() != 0 || ifc.Shema() != zephra::IFCShema::IFCUnknown ||
        ifc.LoadError() == zephra::IfcLoadError::ileNone || !ifc.Text().empty())
      std::abort();
    return 0;
  }
  std::vector<std::string> list;
  ifc.Elements().GetElements(list);
  const std::pair<zephra::TIfcNominalValue, zephra::IfcValue> values[] = {
      {std::string("a'b"), zephra::IS_IfcLabel},
      {42LL, zephra::IS_IfcInteger},
      {1.5, zephra::IS_IfcReal},
      {true, zephra::IS_IfcBoolean}};
  // A set, its relation and its values; a model whose ids leave no room takes none (a
  // test of its own covers that).
  const auto kAdded = static_cast<zephra::TIfcIDNumber>(2 + std::size(values));
  const zephra::TIfcIDNumber before = ifc.LastID();
  const bool adds = ifc.Elements().Count() > 0 &&
                    before <= std::numeric_limits<zephra::TIfcIDNumber>::max() - kAdded;
  if (adds) {
    const std::string set = ifc.AddProSetByID(ifc.Elements().GetItem(0)->FID, "Pset_Fuzz");
    if (set.empty()) std::abort();
    for (const auto& [value, type] : values) {
      zephra::TIFCPropertySingleValue* p = ifc.AddSingleValueToProperty(set);
      if (p == nullptr) std::abort();
      p->FName = "Value";
      p->FNominalValue = value;
      p->FValueType = type;
    }
  }
  const std::string text = ifc.Text();
  if (text.empty()) std::abort();
  zephra::TIFCFile again;
  again.SetFileName(zephra::FuzzInputFile(
      "written.ifc", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  const std::size_t added = adds ? static_cast<std::size_t>(kAdded) : 0;
  if (again.State() != zephra::IFCState::isLoaded ||
      again.Data().RecordCount() != ifc.Data().RecordCount() + added ||
      again.LastID() != (adds ? before + kAdded : before) ||
      again.Elements().Count() != ifc.Elements().Count())
    std::abort();
  return 0;
}
