#pragma once

// The record of translation misses: every route that turns a program or catalogue text
// into the shown language (TranslateText, TranslateTextTo, GetLangText) reports here the
// texts it could not give in the language asked for. A miss is a text without an entry
// for the language, with an empty entry, or whose English entry is the German text
// itself, unless the exemption rule covers the text (ExemptFromTranslation).
//
// The record is off until started: by StartTranslationMisses (tests, tools), or for a
// whole process by the environment variable ZEPHRA_TRANSLATION_MISSES naming the file
// it appends to. Each miss is noted once per key, language and place, and appended to
// the file as one line "key<TAB>language<TAB>place".
//
// The place of a miss is the top-level window's object name or the output file's name:
// the innermost open TMissPlace, else what the installed place source answers (the
// GUI kit installs the active window's name), else empty.

#include <functional>
#include <string>
#include <vector>

namespace zephra {

struct TTranslationMiss {
  std::string Key;
  int LangID = 0;
  std::string Place;

  bool operator==(const TTranslationMiss&) const = default;
};

// The environment variable that switches the record on for a process.
inline constexpr const char* kTranslationMissesVariable = "ZEPHRA_TRANSLATION_MISSES";

// Starts the record (again, with the misses so far forgotten); file is the file each new
// miss is appended to, or empty to keep them in memory only.
void StartTranslationMisses(const std::string& file = {});
void StopTranslationMisses();
// Whether the record is on; the first call starts it from the environment variable.
bool TranslationMissesOn();
// The misses noted since the start, in order.
std::vector<TTranslationMiss> TranslationMisses();

// Notes a miss of key in the language at the current place; nothing when the record is
// off, the key is empty or exempt, or the language is 0.
void NoteTranslationMiss(const std::string& key, int langID);

// Whether a text needs no translation: digit-only article numbers, unit symbols of the
// fixed unit table, the catalogue's fan-type keys and display names
// (AddExemptTypeNames), alone or followed by numbers and unit symbols only (a motor
// variant's designation "WAX 250-4E 80-4 0.75kW"), and texts that are spelt alike in
// German and English by the fixed table of such words.
bool ExemptFromTranslation(const std::string& text);
// The fan-type keys and display names of the loaded catalogue.
void AddExemptTypeNames(const std::vector<std::string>& names);
// Whether the entry `text` found for `key` in language langID is a miss: empty, or
// English (any language but German) equal to the German text `german`.
bool IsTranslationMiss(const std::string& key, const std::string& text, const std::string& german,
                       int langID);

// The place source asked when no TMissPlace is open; an empty function removes it.
void SetMissPlaceSource(std::function<std::string()> source);

// The place of the misses noted while it is open (the innermost one wins). Its misses
// reach the file when it closes, under the name it then has, so a window can be named
// after it is built.
class TMissPlace {
 public:
  explicit TMissPlace(std::string name);
  ~TMissPlace();
  TMissPlace(const TMissPlace&) = delete;
  TMissPlace& operator=(const TMissPlace&) = delete;
  void Rename(std::string name);
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace zephra
