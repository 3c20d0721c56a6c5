#pragma once

#include <string>

namespace zephra::catgen {

// The IFC models of the variants (Varianten.IFCFile, documents of the folder IFCFiles): an
// IFC4 exchange file per model that holds one fan element. A variant's IFC_ID is the
// "#n" id of that element, which the fan view's IFC export looks up to attach its
// property sets.

// The id of the fan element in every model, as IFC_ID holds it ("#9").
std::string IfcFanElementId();

// The model file of the given name ("WAX_250.ifc"): its fan is named after the file
// ("WAX 250").
std::string IfcModel(const std::string& fileName);

}  // namespace zephra::catgen
