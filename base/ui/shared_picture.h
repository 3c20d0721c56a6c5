#pragma once

#include <QIcon>
#include <map>

namespace zephra::ui {

// A picture made once in the program and shared by every window and every refresh that
// asks for it under the same key (one store per place of call): a picture made anew
// leaves its drawn sizes in Qt's pixmap cache under a key of its own that no one asks
// for again, a few kilobytes a window until the cache is full. Never freed: a picture
// must not be destroyed after the application is gone.
template <typename Key, typename Make>
QIcon SharedPicture(const Key& key, Make make) {
  static auto* const pictures = new std::map<Key, QIcon>;
  auto [it, added] = pictures->try_emplace(key);
  if (added) it->second = make();
  return it->second;
}

}  // namespace zephra::ui
