#pragma once

// The owning list of the engine's plain lists whose items are made without arguments and
// copied by their own Assign(const T&): AddItem creates and appends an item, Assign is
// ClearData followed by AddItem and the item's Assign per source item.

#include <memory>

#include "engine/owning_list.h"

namespace zephra {

template <class T>
class TOwnedList : public OwningList<T> {
 public:
  virtual ~TOwnedList() = default;

  // Creates a new item, appends it and returns it.
  T& AddItem() { return this->Append(NewItem()); }

  void Assign(const TOwnedList& source) {
    if (&source == this) return;
    this->ClearData();
    for (const auto& item : source) AddItem().Assign(*item);
  }

 protected:
  // The item AddItem creates.
  virtual std::unique_ptr<T> NewItem() const { return std::make_unique<T>(); }
};

}  // namespace zephra
