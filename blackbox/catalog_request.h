#pragma once

#include <string>

// The catalogue request of GetCatalog: the result type and the search filter.
namespace zephra {

struct TCallState;

// Each reads the request into the call state's search filter (which is not cleared
// first) and returns the result type; "" when the request file is missing (the
// check wrote the error) or, for XML, when there is no SearchFilter element.
std::string ReadCatalogRequestText(TCallState& state);
std::string ReadCatalogRequestXML(TCallState& state);

}  // namespace zephra
