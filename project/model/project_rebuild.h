#pragma once

// Positions of the grouped project layout (releases 2.3 to 2.6) rebuilt from the
// catalogue: the old position names its type, motor, articles and bill of materials; the
// builders look them up and write the elements of the current position layout. A missing
// catalogue row gives default elements, so every rebuilt position can be read. All
// values go to the database as bound parameters.

#include <pugixml.hpp>
#include <string>

namespace zephra {

class TQmADOCom;

struct TRebuildEnv {
  TQmADOCom* Com = nullptr;  // null: nothing is found
};

// The whole position of layout "3.0" into Target (an "Item" container), holding its point
// (Arretiert) when the old point has a target. ForLCC writes the variant kept in the
// life-cycle data: Type 0, the old Position followed by CustomizePos, no Typename.
void RebuildPosition(pugi::xml_node Target, pugi::xml_node OldPosition, const TRebuildEnv& Env,
                     bool ForLCC);
// The "ArtNoItem" container of an old position.
void RebuildVariant(pugi::xml_node Target, pugi::xml_node OldPosition, const TRebuildEnv& Env);
// Appends the article element of ArtNo to Target; true when the catalogue has it.
bool AddCatalogArticle(pugi::xml_node Target, const std::string& ArtNo, const TRebuildEnv& Env);
// Adds one old bill-of-materials entry to the "Items" container of an article list.
void AddBOMAccessory(pugi::xml_node ListItems, pugi::xml_node BOMEntry, const TRebuildEnv& Env);
// Appends "FFWData" to the new position.
void RebuildSearchRecord(pugi::xml_node Position, pugi::xml_node OldPosition,
                         const TRebuildEnv& Env);
// An old operating point as a project point, and as a life-cycle point.
void ConvertProjectOP(pugi::xml_node Target, pugi::xml_node OldOP);
void ConvertLCCOP(pugi::xml_node Target, pugi::xml_node OldOP);
// "OPDaten" and "OPList" (with "OP1" ...) of Target from the old position's "OPData" and
// "OPList" ("OPData1" to "OPData200", up to the first missing one), each point by Convert.
void ConvertOldPoints(pugi::xml_node Target, pugi::xml_node OldPosition,
                      void (*Convert)(pugi::xml_node, pugi::xml_node));

}  // namespace zephra
