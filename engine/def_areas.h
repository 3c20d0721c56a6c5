#pragma once

// Defined operating areas of a loaded fan type. The area loader and the operating-point
// check add the area's fields, points and CheckOP; the engine component so far only
// clears and copies the list.

#include "engine/owned_list.h"

namespace zephra {

class TDefArea {
 public:
  void Assign(const TDefArea&) {}
};

class TDefAreas : public TOwnedList<TDefArea> {};

}  // namespace zephra
