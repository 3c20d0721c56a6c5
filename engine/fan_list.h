#pragma once

// Fan types of a catalogue series and the candidates of a search. The catalogue tree adds
// the entry's fields, its parent node and the tree operations; the engine component so
// far only clears and copies the list.

#include "engine/owned_list.h"

namespace zephra {

class TFanListItem {
 public:
  void Assign(const TFanListItem&) {}
};

class TFanList : public TOwnedList<TFanListItem> {};

}  // namespace zephra
