#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/zephra_types.h"

// One result block of the fan-search response: everything the response shows of one
// accepted article variant, as INI-style lines or as an XML element. Both forms carry
// the same values in the same number forms; the text form adds the main sound side
// and the octave totals, and puts the ErP data between the comments and the
// temperatures of the nominal data.
namespace zephra {

class TCheckedFan;

// What a block takes from the search beside the checked fan: the engine's state at the
// check and the candidate's fan-grid counts and sizes as the pre-selection left them.
struct TSearchBlockContext {
  int FanCount = 1;  // engine's fan count at the time of the check
  int HoriCount = 0, VertCount = 0;
  int ImpellerSize = 0;
  double RequiredHeight = 0, RequiredWidth = 0, RequiredLength = 0;
  double MechHeight = 0, MechWidth = 0, MechLength = 0;
  std::string MainLWA;  // main sound side of the loaded type
  TPowerSystem PowerSystem = puKW;
  double Discount = 0;        // percent, for the motor's sale price
  bool GetSingle = false;     // the single-fan values of the group follow
  bool WithArchived = false;  // the request's archive text is not "0"
  bool OpenCount = false;     // open-count search (the text form adds "KFactor=")
};

// Appends the line "[Result<number>]" and the block's key lines, each ended by CR LF.
void AppendResultBlockText(std::string& text, int number, const TCheckedFan& fan,
                           const TSearchBlockContext& context);

// Adds the element "Result<number>" (with "Kind") below results and fills it.
pugi::xml_node AddResultXML(pugi::xml_node results, int number, const TCheckedFan& fan,
                            const TSearchBlockContext& context);

}  // namespace zephra
