/*
 * Looks up texts in the translations held in memory and falls back step by step when a language
 * has no answer. TranslateText and TranslateTextTo ask the program-wide translator, which picks a
 * loaded TQmLangItem for Resolve; that tries it, then the two fallbacks, through the hash index of
 * their TQmTranslations, and at last returns the text itself. A change to an entry list marks its
 * index stale, and the next lookup rebuilds it. TCatalogueLanguages loads a language list and a
 * translator and installs both in Globals for its lifetime.
 */
#include "base/i18n/translations.h"

#include <mutex>

#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

bool StartsWithConstMark(const std::string& str) { return str.rfind("$CN_", 0) == 0; }

}  // namespace

// --- TQmListOfLanguages -----------------------------------------------------------

TQmLoLItem* TQmListOfLanguages::AddItem() { return getItem(Add(std::make_unique<TQmLoLItem>())); }

namespace {

// With 1031 and 1036 released and 1033 not, releasedOnly gives "1031;1036", otherwise
// "1031;1033;1036" in that list order.
std::string JoinLangIDs(const TQmListOfLanguages& list, bool releasedOnly) {
  std::string joined;
  for (int i = 0; i < list.Count(); ++i) {
    const TQmLoLItem* item = list.getItem(i);
    if (releasedOnly && !item->Released) continue;
    if (!joined.empty()) joined += ';';
    joined += std::to_string(item->LangID);
  }
  return joined;
}

}  // namespace

std::string TQmListOfLanguages::Languages() const { return JoinLangIDs(*this, true); }

std::string TQmListOfLanguages::AllLanguages() const { return JoinLangIDs(*this, false); }

std::vector<TPrintLanguage> PrintLanguages(const TQmListOfLanguages* list, int langID,
                                           int& selected) {
  std::vector<TPrintLanguage> languages;
  selected = -1;
  for (int i = 0; list && i < list->Count(); ++i) {
    const TQmLoLItem* item = list->getItem(i);
    if (!item->Released) continue;
    // The size before the append is the position in the filtered result, not in the list: with
    // 1033 unreleased between 1031 and 1036, langID 1036 gives 1. An unreleased langID leaves -1.
    if (item->LangID == langID) selected = static_cast<int>(languages.size());
    languages.push_back({"$T_Lang" + std::to_string(item->LangID), item->LangID});
  }
  return languages;
}

TQmLoLItem* TQmListOfLanguages::Find(int langID) const {
  for (int i = 0; i < Count(); ++i) {
    if (getItem(i)->LangID == langID) return getItem(i);
  }
  return nullptr;
}

int TQmListOfLanguages::PosOf(int langID) const {
  const TQmLoLItem* item = Find(langID);
  return item ? item->IDPos : -1;
}

bool TQmListOfLanguages::ReleaseOf(int langID) const {
  const TQmLoLItem* item = Find(langID);
  return item ? item->Released : false;
}

std::string TQmListOfLanguages::LangNameOf(int langID) const {
  const TQmLoLItem* item = Find(langID);
  return item ? item->LangName : std::string();
}

std::string TQmListOfLanguages::ShortCutOf(int langID) const {
  const TQmLoLItem* item = Find(langID);
  return item ? item->ShortCut : std::string();
}

int TQmListOfLanguages::LangIDofSC(const std::string& shortCut) const {
  // The exact pass runs over the whole list first, so for "en" a later "en" wins over an earlier
  // "EN".
  for (int i = 0; i < Count(); ++i) {
    if (getItem(i)->ShortCut == shortCut) return getItem(i)->LangID;
  }
  const std::string folded = UpperCaseAZ(shortCut);
  for (int i = 0; i < Count(); ++i) {
    if (UpperCaseAZ(getItem(i)->ShortCut) == folded) return getItem(i)->LangID;
  }
  return 0;
}

// --- TQmTranslate / TQmTranslations -----------------------------------------------

void TQmTranslate::SetTranslation(const std::string& text) {
  Text = text;
  ChangeDate = Now();
  Changed = true;
}

// The index is marked stale when the pointer is handed out, not when the entry is edited. Change
// TransID or De_Txt before the next lookup, or fetch the entry again, since a lookup in between
// rebuilds the index from the old values.
TQmTranslate* TQmTranslations::Entry(int index) { return Touched(Base::getItem(index)); }

void TQmTranslations::setItem(int index, std::unique_ptr<TQmTranslate> item) {
  indexStale_ = true;
  Base::setItem(index, std::move(item));
}

int TQmTranslations::Add(std::unique_ptr<TQmTranslate> item) {
  indexStale_ = true;
  return Base::Add(std::move(item));
}

TQmTranslate* TQmTranslations::AddItem() {
  // The call goes to this class's Add, which marks the index stale; the caller can then fill in
  // the empty entry before the next lookup.
  return Base::getItem(Add(std::make_unique<TQmTranslate>()));
}

void TQmTranslations::Remove(int index) {
  indexStale_ = true;
  Base::Remove(index);
}

void TQmTranslations::Insert(int index, std::unique_ptr<TQmTranslate> item) {
  indexStale_ = true;
  Base::Insert(index, std::move(item));
}

void TQmTranslations::Clear() {
  indexStale_ = true;
  Base::Clear();
}

void TQmTranslations::BuildIndex() const {
  byKey_.clear();
  byGerman_.clear();
  for (int i = 0; i < Count(); ++i) {
    const TQmTranslate* entry = Base::getItem(i);
    // Positions are stored, not pointers, so each insertion or removal makes the index useless.
    // Entries without a key can be reached by their German text only.
    if (!entry->TransID.empty()) byKey_.emplace(UpperCaseAZ(entry->TransID), i);  // keeps the first
    if (!entry->De_Txt.empty()) byGerman_.emplace(UpperCaseAZ(entry->De_Txt), i);
  }
  indexStale_ = false;
}

int TQmTranslations::Lookup(const std::string& str) const {
  if (str.empty()) return -1;
  const std::string folded = UpperCaseAZ(str);
  // The engine composes unit texts on the search's worker threads too: the index is
  // built and read under one lock.
  static std::mutex indexMutex;
  // The mutex is static and so shared by all TQmTranslations objects. It covers the index alone:
  // the entries are read after it is released, so the list must not change while other threads
  // look texts up.
  const std::lock_guard lock(indexMutex);
  if (indexStale_) BuildIndex();
  // A key wins over a German text wherever the two stand: if str is the German text of entry 2 and
  // the key of entry 5, the result is 5.
  if (const auto key = byKey_.find(folded); key != byKey_.end()) return key->second;
  if (const auto german = byGerman_.find(folded); german != byGerman_.end()) {
    return german->second;
  }
  return -1;
}

const TQmTranslate* TQmTranslations::Find(const std::string& str) const {
  const int index = Lookup(str);
  return index < 0 ? nullptr : Base::getItem(index);
}

std::string TQmTranslations::GetTranslation(const std::string& str) const {
  const int index = Lookup(str);
  // A missing entry and an entry with an empty text look the same here; Find tells them apart.
  return index < 0 ? std::string() : Base::getItem(index)->Text;
}

bool TQmTranslations::SetTranslation(const std::string& id, const std::string& value) {
  const int index = Lookup(id);
  if (index < 0) return false;
  // The index holds keys and German texts but not translations, so it stays valid.
  Base::getItem(index)->SetTranslation(value);
  return true;
}

void TQmTranslations::Assign(const TQmTranslations& source) {
  // Clear would empty the source as well if both were the same object.
  if (&source == this) return;
  Clear();
  for (int i = 0; i < source.Count(); ++i) AddItem()->Assign(*source.getItem(i));
}

// --- TQmLangItem / TQmLangList ----------------------------------------------------

void TQmLangItem::Assign(const TQmLangItem* source) {
  if (source == nullptr || source == this) return;
  // Parent and IDField stay those of the target; only the language and its entries are taken over.
  LangID = source->LangID;
  Translations.Assign(source->Translations);
}

TQmLangItem* TQmLangList::AddItem(std::uint16_t langID, const std::string& idField) {
  return getItem(Add(std::make_unique<TQmLangItem>(this, langID, idField)));
}

// --- TQmLanguage ------------------------------------------------------------------

void TQmLanguage::ClearData() {
  // These pointers lead into langList_, so they are reset before its items are destroyed.
  curLangItem_ = fb1Item_ = fb2Item_ = nullptr;
  langID_ = fallBack1_ = fallBack2_ = 0;
  langList_.Clear();
}

TQmLangItem* TQmLanguage::Find(int langID) const {
  for (int i = 0; i < langList_.Count(); ++i) {
    if (langList_.getItem(i)->LangID == langID) return langList_.getItem(i);
  }
  return nullptr;
}

void TQmLanguage::SetLangID(std::uint16_t value) {
  // Setting the same value again does not renew the link. After the loaded languages change,
  // LinkLanguages has to do that.
  if (value == langID_) return;
  langID_ = value;
  curLangItem_ = Find(value);
}

void TQmLanguage::SetFallBack1(std::uint16_t value) {
  if (value == fallBack1_) return;
  fallBack1_ = value;
  fb1Item_ = Find(value);
}

void TQmLanguage::SetFallBack2(std::uint16_t value) {
  if (value == fallBack2_) return;
  fallBack2_ = value;
  fb2Item_ = Find(value);
}

void TQmLanguage::LinkLanguages() {
  curLangItem_ = Find(langID_);
  fb1Item_ = Find(fallBack1_);
  fb2Item_ = Find(fallBack2_);
}

std::string TQmLanguage::Resolve(const std::string& value, const TQmLangItem* first,
                                 int langID) const {
  if (value.empty()) return {};
  if (langID != 0 && TranslationMissesOn()) {
    // Only the language asked for is checked, so a miss is noted even when a fallback supplies the
    // text below.
    const TQmTranslate* entry = first ? first->Translations.Find(value) : nullptr;
    if (entry == nullptr || IsTranslationMiss(value, entry->Text, entry->De_Txt, langID)) {
      NoteTranslationMiss(value, langID);
    }
  }
  // An empty translation counts as no answer and passes the search on. A language that is not
  // loaded is a null item and is skipped.
  for (const TQmLangItem* item : {first, static_cast<const TQmLangItem*>(fb1Item_),
                                  static_cast<const TQmLangItem*>(fb2Item_)}) {
    if (item == nullptr) continue;
    std::string text = item->Translations.GetTranslation(value);
    if (!text.empty()) return text;
  }
  return value;
}

std::string TQmLanguage::T(const std::string& value, int langID) const {
  if (langID != 0) return Resolve(value, Find(langID), langID);
  return Resolve(value, curLangItem_, langID_);
}

std::string TQmLanguage::TranslateIn(const std::string& value, int langID) const {
  // Without a language the first fallback answers first.
  if (langID == 0) return Resolve(value, fb1Item_, fallBack1_);
  return Resolve(value, Find(langID), langID);
}

// --- TCatalogueLanguages -----------------------------------------------------------

TCatalogueLanguages::TCatalogueLanguages(const TSource& source)
    : previousList_(Globals().AppLangList), previousLanguage_(Globals().AppLanguage) {
  for (TQmLangDatabase* db :
       {static_cast<TQmLangDatabase*>(&languages_), static_cast<TQmLangDatabase*>(&translator_)}) {
    db->Provider = source.Provider;
    db->Source = source.Source;
    db->Catalog = source.Catalog;
    db->Password = source.Password;
    db->Mode = TDBmode::dbmRead;
  }
  // The list comes first because the translator creates its languages from it; SetLoL must also
  // precede the loading, or the program-wide list would be used.
  languages_.LoadFromDB();
  translator_.SetLoL(&languages_);
  translator_.SetFallBack1(1033);
  translator_.SetFallBack2(1031);
  translator_.LoadLanguages();
  translator_.Catalog = "LangStr.mdb";
  // This load appends behind the main database's entries. As a lookup finds the first match, a key
  // present in both keeps the main database's text.
  translator_.LoadLanguages();
  if (TranslationMissesOn()) AddExemptTypeNames(languages_.TypeNames());
  // The globals are changed only after all loading is done, so an exception up to here leaves the
  // previous ones in place.
  Globals().AppLangList = &languages_;
  Globals().AppLanguage = &translator_;
}

TCatalogueLanguages::~TCatalogueLanguages() {
  // Each pointer is put back only while it is still this object's own. Objects whose lifetimes
  // overlap must go in reverse order, because the later one holds pointers to the earlier one's
  // members.
  if (Globals().AppLanguage == &translator_) Globals().AppLanguage = previousLanguage_;
  if (Globals().AppLangList == &languages_) Globals().AppLangList = previousList_;
}

// --- Global routines --------------------------------------------------------------

std::string TranslateText(const std::string& str) {
  const TQmLanguage* language = Globals().AppLanguage;
  if (language == nullptr) return str;
  if (StartsWithConstMark(str)) return ExpandConstText(str, language->LangID());
  try {
    return language->T(str, 0);
  } catch (...) {
    // An exception from the lookup ends here, and the caller gets the untranslated text.
    return str;
  }
}

std::string TranslateTextTo(const std::string& str, int langID) {
  if (StartsWithConstMark(str)) return ExpandConstText(str, langID);
  const TQmLanguage* language = Globals().AppLanguage;
  if (language == nullptr) return str;
  try {
    return language->TranslateIn(str, langID);
  } catch (...) {
    return str;
  }
}

std::string ExpandConstText(const std::string& str, int langID) {
  // The mark itself must be in capitals, as the prefix is compared exactly: "$CN_today" is
  // expanded, "$cn_TODAY" is not.
  if (!StartsWithConstMark(str) || UpperCaseAZ(str) != "$CN_TODAY") return str;
  if (langID == 1033) return DateToStrLayout(2, "/", Today());
  return DateToStrLayout(0, ".", Today());
}

std::string GetLangColumn(int langID) { return GetLangColumnOf(langID, Globals().AppLangList); }

std::string GetLangDateColumn(int langID) {
  // Without this check a missing list would give the bare suffix "_Date" instead of an empty name.
  if (Globals().AppLangList == nullptr) return {};
  return GetLangColumn(langID) + "_Date";
}

std::string GetLangShortCut(int langID) { return GetLangColumn(langID); }

std::string GetLangColumnOf(int langID, const TQmListOfLanguages* list) {
  return list == nullptr ? std::string() : list->ShortCutOf(langID);
}

}  // namespace zephra
