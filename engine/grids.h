#pragma once

// Fan-grid definitions: which positions of a columns x rows arrangement hold a fan for a
// given number of fans (table GridPos). The program loads all of them once at start.

#include <string>
#include <vector>

#include "engine/owned_list.h"

namespace zephra {

class TQmADOCom;

class TGridDef {
 public:
  std::string GridID;  // columns + "x" + rows, e.g. "4x2"
  int FanCount = 0;    // fans placed in the arrangement
  // One text per row (top first) separated by ";", in a row one integer code per column
  // (left first) separated by ",".
  std::string GridData;

  void Assign(const TGridDef& Source) { *this = Source; }
  // GridData as a table of position codes, one vector per row; a code that is no number
  // reads as 0.
  std::vector<std::vector<int>> PositionCodes() const;
};

class TGrids : public TOwnedList<TGridDef> {
 public:
  // Appends one definition per row of "SELECT * FROM GridPos ORDER BY GridID,FanCount"
  // on an open connection component.
  void LoadFromDB(TQmADOCom& Com);
  // The first definition for Cols x Rows and FanCount in list order; nullptr without one.
  const TGridDef* FindGrid(int Cols, int Rows, int FanCount) const;
};

}  // namespace zephra
