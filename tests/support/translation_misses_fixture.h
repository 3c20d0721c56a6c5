#pragma once

// A test that walks through windows or writes files in a language with the record of
// translation misses on: each miss noted while the guard lives fails the test, naming
// the key, the language and the window or file.
//
//   { test::TNoTranslationMisses guard; ... open windows, print, export ... }

#include <gtest/gtest.h>

#include "base/i18n/translation_misses.h"

namespace zephra::test {

class TNoTranslationMisses {
 public:
  TNoTranslationMisses() { StartTranslationMisses(); }
  ~TNoTranslationMisses() {
    for (const TTranslationMiss& m : TranslationMisses())
      ADD_FAILURE() << "translation miss: \"" << m.Key << "\" (language " << m.LangID << ") in "
                    << (m.Place.empty() ? std::string("no window") : m.Place);
    StopTranslationMisses();
  }
  TNoTranslationMisses(const TNoTranslationMisses&) = delete;
  TNoTranslationMisses& operator=(const TNoTranslationMisses&) = delete;
};

}  // namespace zephra::test
