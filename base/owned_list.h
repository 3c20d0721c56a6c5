#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zephra {

// The owning object list that the engine's and the project's lists derive from: it owns
// its items, keeps a cursor for First/Last/Next and copies item by item through the
// items' own Assign. A list item needs a default constructor and Assign(const T&).
template <class T>
class TOwnedList {
 public:
  TOwnedList() = default;
  TOwnedList(const TOwnedList&) = delete;
  TOwnedList& operator=(const TOwnedList&) = delete;
  virtual ~TOwnedList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  int Index() const { return fIndex; }

  // The item at the index; an index outside the list raises std::out_of_range.
  T* GetItem(int index) const { return items_.at(CheckedIndex(index)).get(); }

  // Puts the item at the index; the item there before is freed.
  void SetItem(int index, std::unique_ptr<T> item) {
    items_.at(CheckedIndex(index)) = std::move(item);
  }

  // Creates a new item, appends it and returns it.
  T* AddItem() { return Add(NewItem()); }

  // Appends an item made elsewhere; the list takes it over.
  T* Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }

  // The first item with the cursor at 0; nullptr and cursor -1 for an empty list.
  T* First() {
    fIndex = items_.empty() ? -1 : 0;
    return fIndex < 0 ? nullptr : items_[0].get();
  }

  // The last item with the cursor at Count - 1 (-1 and nullptr for an empty list).
  T* Last() {
    fIndex = Count() - 1;
    return fIndex < 0 ? nullptr : items_[fIndex].get();
  }

  // Advances the cursor; nullptr beyond the end.
  T* Next() {
    if (fIndex < Count()) ++fIndex;
    return fIndex >= 0 && fIndex < Count() ? items_[fIndex].get() : nullptr;
  }

  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[i].get() == item) return i;
    return -1;
  }

  // Inserts an item before the index (Count appends).
  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
    items_.insert(items_.begin() + index, std::move(item));
  }

  // Takes an item out of the list without freeing it; nullptr when it is not there.
  std::unique_ptr<T> Extract(const T* item) {
    const int i = IndexOf(item);
    if (i < 0) return nullptr;
    std::unique_ptr<T> out = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    return out;
  }

  // Frees all items and empties the list.
  void ClearData() {
    items_.clear();
    fIndex = -1;
  }

  // ClearData, then a new item per source item filled by the item's Assign.
  void Assign(const TOwnedList& source) {
    if (&source == this) return;
    ClearData();
    for (const auto& item : source.items_) AddItem()->Assign(*item);
  }

  // Range iteration over the items (as references).
  class const_iterator {
   public:
    explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it)
        : it_(it) {}
    T& operator*() const { return **it_; }
    T* operator->() const { return it_->get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return it_ != other.it_; }
    bool operator==(const const_iterator& other) const { return it_ == other.it_; }

   private:
    typename std::vector<std::unique_ptr<T>>::const_iterator it_;
  };
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

 protected:
  // The item AddItem creates; lists whose items need construction arguments override it.
  virtual std::unique_ptr<T> NewItem() const { return std::make_unique<T>(); }

 private:
  int CheckedIndex(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    return index;
  }

  std::vector<std::unique_ptr<T>> items_;
  int fIndex = -1;
};

}  // namespace zephra
