#pragma once

// The owning list with a cursor that the engine's lists share: items are owned by the
// list; First, Last and Next move the cursor (-1 when the list is empty) and Next gives
// nullptr past the end.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zephra {

template <class T>
class OwningList {
 public:
  OwningList() = default;
  OwningList(const OwningList&) = delete;
  OwningList& operator=(const OwningList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  // Index errors raise std::out_of_range.
  T* GetItem(int index) const {
    CheckIndex(index, Count());
    return items_[index].get();
  }
  // Replaces (and frees) the item at index.
  void SetItem(int index, std::unique_ptr<T> item) {
    CheckIndex(index, Count());
    items_[index] = std::move(item);
  }
  // Inserts at index 0..Count().
  T& Insert(int index, std::unique_ptr<T> item) {
    CheckIndex(index, Count() + 1);
    return **items_.insert(items_.begin() + index, std::move(item));
  }
  T& Append(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  // Index of the item, -1 when it is not in the list.
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i) {
      if (items_[i].get() == item) return i;
    }
    return -1;
  }
  // Removes the item without freeing it; nullptr when it is not in the list.
  std::unique_ptr<T> Extract(const T* item) {
    const int index = IndexOf(item);
    if (index < 0) return nullptr;
    std::unique_ptr<T> owned = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    return owned;
  }
  // Removes and frees every item for which keep(item) is false, in one pass; the cursor
  // moves back by the number removed at or before it.
  template <class Keep>
  void Filter(Keep keep) {
    int removedUpToCursor = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (keep(*items_[i])) {
        items_[out++] = std::move(items_[i]);
      } else if (static_cast<int>(i) <= index_) {
        ++removedUpToCursor;
      }
    }
    items_.resize(out);
    index_ -= removedUpToCursor;
  }
  void ClearData() {
    items_.clear();
    index_ = -1;
  }

  T* First() {
    index_ = Empty() ? -1 : 0;
    return Empty() ? nullptr : items_.front().get();
  }
  T* Last() {
    index_ = Count() - 1;
    return Empty() ? nullptr : items_.back().get();
  }
  T* Next() {
    if (index_ < Count()) ++index_;
    return index_ >= 0 && index_ < Count() ? items_[index_].get() : nullptr;
  }
  int Cursor() const { return index_; }
  // Exchanges the items and cursors of two lists; the items keep their addresses.
  void SwapItems(OwningList& other) noexcept {
    items_.swap(other.items_);
    std::swap(index_, other.index_);
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  // Moves the cursor (lists whose operations place it themselves).
  void SetCursor(int index) { index_ = index; }

 private:
  static void CheckIndex(int index, int limit) {
    if (index < 0 || index >= limit) {
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
  }

  std::vector<std::unique_ptr<T>> items_;
  int index_ = -1;
};

}  // namespace zephra
