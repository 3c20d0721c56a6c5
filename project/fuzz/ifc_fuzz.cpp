// libFuzzer target over the IFC model reader and its writer: the model is read, a
// property set with a value of each kind is added to its first element and the model
// is written back. A model without a known schema must come out empty and unloaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/fuzz/fuzz_input.h"
#include "project/model/ifc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zephra::TIFCFile ifc;
  ifc.SetFileName(zephra::FuzzInputFile("m.ifc", data, size));
  if (ifc.State() != zephra::IFCState::isLoaded) {
    if (ifc.Elements().Count() != 0 || ifc.Shema() != zephra::IFCShema::IFCUnknown) std::abort();
    return 0;
  }
  std::vector<std::string> list;
  ifc.Elements().GetElements(list);
  if (ifc.Elements().Count() > 0) {
    const std::string set = ifc.AddProSetByID(ifc.Elements().GetItem(0)->FID, "Pset_Fuzz");
    if (set.empty()) std::abort();
    const std::pair<zephra::TIfcNominalValue, zephra::IfcValue> values[] = {
        {std::string("a'b"), zephra::IS_IfcLabel},
        {42LL, zephra::IS_IfcInteger},
        {1.5, zephra::IS_IfcReal},
        {true, zephra::IS_IfcBoolean}};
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
  return 0;
}
