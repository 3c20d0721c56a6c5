#pragma once

#include <cstdint>
#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"

namespace zephra::test {

// The program's language list with German ("de", 1031) and English ("en", 1033) for
// the life of the object; the list it replaced comes back afterwards.
class GermanEnglishLanguages {
 public:
  GermanEnglishLanguages() {
    for (auto [id, shortCut] : {std::pair<int, const char*>{1031, "de"}, {1033, "en"}}) {
      TQmLoLItem* l = list_.AddItem();
      l->LangID = static_cast<std::uint16_t>(id);
      l->ShortCut = shortCut;
    }
    saved_ = Globals().AppLangList;
    Globals().AppLangList = &list_;
  }
  ~GermanEnglishLanguages() { Globals().AppLangList = saved_; }
  GermanEnglishLanguages(const GermanEnglishLanguages&) = delete;
  GermanEnglishLanguages& operator=(const GermanEnglishLanguages&) = delete;

 private:
  TQmListOfLanguages list_;
  TQmListOfLanguages* saved_ = nullptr;
};

}  // namespace zephra::test
