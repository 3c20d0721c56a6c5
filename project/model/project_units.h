#pragma once

// The project's positions hold their operating points in the program-wide unit system
// (the project file names it); a change of the unit system carries them over, so that a
// position keeps its meaning.

namespace zephra {

class TProject;
class TProjectItem;

// The position's main point, partial-load points and search target from the unit system
// from into the unit system to (0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa).
void ConvertPositionUnits(TProjectItem& item, int from, int to);
// ConvertPositionUnits for every position.
void ConvertProjectUnits(TProject& project, int from, int to);

}  // namespace zephra
