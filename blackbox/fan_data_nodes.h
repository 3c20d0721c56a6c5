#pragma once

#include <pugixml.hpp>

#include "engine/octaves.h"
#include "engine/zephra_records.h"

// The record elements of the XML fan-data response. The engine gives the outlet
// cross-section ("Section"), the power unit and the discount of the sale price.
namespace zephra {

class TZephra;

// Appends "NominalData" (with its "ERP_Data", reduced to state and type for ErP
// state 2) to parent.
void AddNominalDataNode(pugi::xml_node parent, const TZephra& engine, const TNominalData& data);
// Appends "MotorData" to parent.
void AddMotorDataNode(pugi::xml_node parent, const TZephra& engine, const TMotorDaten& data);
// Appends the children of one side of a fan's sound data to element: "Mounting",
// "Delta" and the bands; "f63Hz" only for a level that is not 0 and above -1000.
void AddSoundOctavesNode(pugi::xml_node element, const TOctaves& data);
// The same for a spectrum of an operating point: "Mounting", "Total" and the bands
// rounded to whole numbers (the 63 Hz rule on the unrounded level).
void AddOPOctavesNode(pugi::xml_node element, const TOctaves& data);

}  // namespace zephra
