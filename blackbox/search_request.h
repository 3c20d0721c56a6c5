#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

// The requests of SearchFans and GetFanData: the search filter and the request
// record of the call state, and the settings of the library's engine.
namespace zephra {

struct TCallState;
class TRequestSection;

// Each clears the filter and reads the request; false when the request file is
// missing, or an XML request lacks SearchFilter (or Fan for fan data); the error
// response is then written.
bool ReadSearchRequestText(TCallState& state);
bool ReadSearchRequestXML(TCallState& state);
bool ReadFanDataRequestText(TCallState& state);
bool ReadFanDataRequestXML(TCallState& state);

// The category keys main.sub.series of a MultiCategory list ("0" for a missing sub
// or series; an entry without main category adds nothing): of a text request the
// keys MainCategory<n>, SubCategory<n>, SerieID<n> for n = 1, 2, ... while
// MainCategory<n> exists; of an XML request every child element in document order.
std::vector<std::string> CategoryKeysText(const TRequestSection& multiCategory);
std::vector<std::string> CategoryKeysXML(pugi::xml_node multiCategory);

}  // namespace zephra
