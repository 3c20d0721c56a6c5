#pragma once

// The engine's records in the project file: each writer adds one record as child
// elements of a node its caller made, each reader reads it back from such a node.
// Missing elements read as 0, empty or false; readers append list items to the record's
// lists and never empty them first.

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/text/xml_nodes.h"
#include "engine/zephra_records.h"

namespace zephra {

class TOperatingPoint;
struct TOctaves;

void AddTLSDataToXML(pugi::xml_node TargetNode, const TTLSData& Data);
void LoadTLSDataFromXML(pugi::xml_node SourceNode, TTLSData& Data);
void AddDrawDatasToXML(pugi::xml_node TargetNode, const TDrawDatas& Data);
void LoadDrawDatasFromXML(pugi::xml_node SourceNode, TDrawDatas& Data);
void AddMotorDatenToXML(pugi::xml_node TargetNode, const TMotorDaten& Data);
void LoadMotorDatenFromXML(pugi::xml_node SourceNode, TMotorDaten& Data);
// The ErP block is always written; reading without "ERP" keeps the target's block.
void AddNominalDataToXML(pugi::xml_node TargetNode, const TNominalData& Data);
void LoadNominalDataFromXML(pugi::xml_node SourceNode, TNominalData& Data);
// The target speed and the point's own curve are not written.
void AddOPToXML(pugi::xml_node TargetNode, const TOperatingPoint& OP);
void LoadOPFromXML(pugi::xml_node SourceNode, TOperatingPoint& OP);
void AddOctavesToXML(pugi::xml_node TargetNode, const TOctaves& Oct);
void LoadOctavesFromXML(pugi::xml_node SourceNode, TOctaves& Oct);

// The readers of the project layout: a missing element reads as empty, 0 or false.
inline std::string XMLStr(pugi::xml_node Node, const char* Name) {
  return XMLChildAsStr(Node, Name, "");
}
inline int XMLInt(pugi::xml_node Node, const char* Name) { return XMLChildAsInt(Node, Name, 0); }
inline double XMLDbl(pugi::xml_node Node, const char* Name) {
  return XMLChildAsFloat(Node, Name, 0);
}
inline bool XMLBool(pugi::xml_node Node, const char* Name) {
  return XMLChildAsBool(Node, Name, false);
}

// The children Word + number (decimal, no leading zero) with First <= number <= Last, in
// number order, the first of each number. Only the node's own children are visited, so a
// gap in the numbers hides nothing and a huge Last costs nothing.
std::vector<pugi::xml_node> XMLNumberedChildren(pugi::xml_node Node, const std::string& Word,
                                                int First, int Last);

// Calls Read(item) for every item "<ItemWord>FirstNumber" .. "<ItemWord>Count" of a list
// element that exists, in number order; a missing item is skipped. Only the list's own
// children are visited, so a Count far larger than the items costs nothing.
void XMLForEachListItem(pugi::xml_node List, const std::string& ItemWord,
                        const std::function<void(pugi::xml_node)>& Read, int FirstNumber = 1);

// An enumeration stored as its ordinal: the child Name read as an Integer; a value
// outside 0..Last, like a missing child, reads as the first member.
template <class E>
E XMLChildAsOrdinal(pugi::xml_node Node, const char* Name, E Last) {
  const int v = XMLChildAsInt(Node, Name, 0);
  return v >= 0 && v <= static_cast<int>(Last) ? static_cast<E>(v) : static_cast<E>(0);
}

// The file-name part of a stored path ("/" and "\" both separate folders): project files
// keep file names without their folder.
std::string XMLFileName(const std::string& Path);

}  // namespace zephra
