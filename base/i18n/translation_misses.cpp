/*
 * Decides whether a text that stayed untranslated counts as a miss and collects the misses in one
 * process-wide record. IsTranslationMiss judges an entry; NoteTranslationMiss then files the key
 * at once, under the name the place source gives, or keeps it pending for the innermost open
 * TMissPlace, whose destructor files it under its final name. Both ways end in TRecord::Add, which
 * drops repeats and appends to the file when one is set. The record is shared by all threads
 * behind one mutex that is not recursive, so code holding it must not call a function that locks
 * it.
 */
#include "base/i18n/translation_misses.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

namespace zephra {

namespace {

// Unit symbols: the same text in every language.
const std::set<std::string>& UnitSymbols() {
  static const std::set<std::string> units{
      "m³/h",  "m³/s", "l/s", "cfm", "Pa",    "kPa",   "hPa",      "inWG",  "W",     "kW",
      "kWh",   "MWh",  "V",   "A",   "mA",    "Hz",    "kHz",      "mm",    "cm",    "m",
      "m²",    "m³",   "kg",  "g",   "kg/m³", "°C",    "K",        "°F",    "%",     "dB",
      "dB(A)", "dBA",  "LwA", "LpA", "Lw",    "Lp",    "Lw(A)",    "1/min", "U/min", "rpm",
      "min",   "s",    "ms",  "h",   "m/s",   "ft",    "in",       "lbs",   "µF",    "kg/h",
      "l/h",   "Nm",   "N",   "€",   "$",     "£",     "CHF",      "EUR",   "USD",   "GBP",
      "η",     "Δp",   "kVA", "HP",  "BHP",   "g/kWh", "W/(m³/s)", "Ws/m³"};
  return units;
}

// Words, names and abbreviations spelt alike in German and English: their English entry
// may equal the German one.
const std::set<std::string>& SameInBothLanguages() {
  static const std::set<std::string> words{
      "OK",       "Version", "Ver.",     "Alternative", "Name",      "Status",  "Info",
      "Start",    "Filter",  "Motor",    "Export",      "Service",   "Symbol",  "Phase",
      "Position", "Minimum", "Maximum",  "max.",        "min.",      "Alt",     "Standard",
      "Design",   "Proxy",   "Euro",     "Retrofit",    "Offshore",  "ErP",     "ERP",
      "EC",       "AC",      "IEC",      "FEI",         "NCC",       "AMCA",    "SFP",
      "CSV",      "PDF",     "XML",      "IFC",         "ZIP",       "DOCX",    "CAD",
      "CO2",      "Ex",      "Fax",      "Web",         "Online",    "Offline", "Text",
      "Lot",      "Lot6",    "Lot11",    "qv",          "pfs",       "sEta",    "tEta",
      "ed,tot",   ".doc",    ".pdf",     ".txt",        "DaraVave",  "DodUrir", "ZadadoRadi",
      "NextUnit", "Tessvik", "Reloaded", "Klimora",     "VELSTRA",   "TLS",     "Plenivo",
      "Axial",    "Bars",    "Hotels",   "Delta",       "H",         "I",       "HtDef",
      "Port",     "Server",  "eta",      "max",         "Horizontal"};
  return words;
}

bool DigitsOnly(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text after the longest type name it starts with (a whole word), else the text.
std::string AfterTypeName(const std::string& text, const std::set<std::string>& typeNames) {
  std::size_t longest = 0;
  for (const std::string& name : typeNames) {
    // The name must end at a blank or at the end of the text, so "WAX" does not match "WAXY 80-4".
    // With "WAX" and "WAX 250" both known, "WAX 250 80-4" matches 7 characters and leaves " 80-4".
    if (name.size() > longest && text.rfind(name, 0) == 0 &&
        (text.size() == name.size() || text[name.size()] == ' ')) {
      longest = name.size();
    }
  }
  return text.substr(longest);
}

// A word that needs no translation: a number or a designation starting with one
// ("80-4", "0.75kW", "1~230V", "112M-2"), marks only (a menu's "&?" among them), a unit symbol, or
// a word of the table of words spelt alike (a caption's colon aside).
bool ExemptWord(const std::string& word) {
  constexpr const char* kMarks = "0123456789.,:;+-~/()?*=<>&";
  if (word.find_first_not_of(kMarks) == std::string::npos) return true;
  if (word[0] >= '0' && word[0] <= '9') return true;
  // Only one closing colon is dropped, so "Motor:" is looked up as "Motor". A lone ":" has already
  // returned true as a mark.
  const std::string bare = word.back() == ':' ? word.substr(0, word.size() - 1) : word;
  return UnitSymbols().count(bare) > 0 || SameInBothLanguages().count(bare) > 0;
}

// Every word of the text exempt ("Motor IEC 100L-4", "ErP 2018", "m³/h Pa").
bool ExemptWords(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Blanks in a row give empty words, which are skipped. A text that is empty or all blanks
    // therefore counts as exempt, which lets a type name with nothing behind it pass.
    if (end > start && !ExemptWord(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

using TMissKey = std::tuple<std::string, int, std::string>;

struct TPending {
  std::string key;
  int langID;
};

struct TRecord {
  std::mutex mutex;
  bool on = false;
  bool environmentRead = false;
  std::string file;
  std::vector<TTranslationMiss> misses;
  std::set<TMissKey> seen;
  std::set<std::string> typeNames;
  std::function<std::string()> placeSource;
  std::vector<TMissPlace*> places;
  std::map<const TMissPlace*, std::vector<TPending>> pending;

  // Called with the mutex held.
  void ReadEnvironment() {
    // The variable is read once at most. Start and Stop set this flag too, so an explicit call is
    // not overruled by the environment later.
    if (environmentRead) return;
    environmentRead = true;
    const char* value = std::getenv(kTranslationMissesVariable);
    if (value != nullptr && *value != 0) {
      on = true;
      file = value;
    }
  }
  void Add(const std::string& key, int langID, const std::string& place) {
    // The place is part of the key: the same text missing in two windows gives two records, but a
    // repeat in one window gives none.
    if (!seen.emplace(key, langID, place).second) return;
    misses.push_back({key, langID, place});
    if (file.empty()) return;
    // The file is opened and closed for each miss, so its line is written out before the next one
    // comes.
    std::ofstream out(file, std::ios::app);
    out << key << '\t' << langID << '\t' << place << '\n';
  }
};

TRecord& Record() {
  static TRecord record;
  return record;
}

}  // namespace

void StartTranslationMisses(const std::string& file) {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.environmentRead = true;
  r.on = true;
  r.file = file;
  r.misses.clear();
  r.seen.clear();
  // Open places stay registered, so a place opened before the restart goes on gathering misses for
  // the new record.
  r.pending.clear();
}

void StopTranslationMisses() {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.environmentRead = true;
  // The misses and the file name are kept: the list can still be read, and misses already pending
  // are added when their place closes.
  r.on = false;
}

bool TranslationMissesOn() {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.ReadEnvironment();
  return r.on;
}

std::vector<TTranslationMiss> TranslationMisses() {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  return r.misses;
}

void AddExemptTypeNames(const std::vector<std::string>& names) {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  for (const std::string& name : names) {
    if (!name.empty()) r.typeNames.insert(name);
  }
}

bool ExemptFromTranslation(const std::string& text) {
  if (text.empty()) return false;
  // The fixed tables need no lock, so they are tried before the shared type names.
  if (DigitsOnly(text) || SameInBothLanguages().count(text) || ExemptWords(text)) return true;
  // A type name, alone or followed by exempt words (a motor designation).
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  const std::string rest = AfterTypeName(text, r.typeNames);
  // A shorter rest shows that a type name was found; without that test, the second check would
  // only repeat the first one.
  return rest.size() < text.size() && ExemptWords(rest);
}

bool IsTranslationMiss(const std::string& key, const std::string& text, const std::string& german,
                       int langID) {
  // An empty entry has no text to judge, so the key alone decides, and this holds for German as
  // well.
  if (text.empty()) return !ExemptFromTranslation(key);
  if (langID == 1031 || text != german) return false;
  return !ExemptFromTranslation(key) && !ExemptFromTranslation(text);
}

void NoteTranslationMiss(const std::string& key, int langID) {
  // These checks lock the mutex themselves and so must run before it is taken below.
  if (key.empty() || langID == 0 || !TranslationMissesOn() || ExemptFromTranslation(key)) return;
  TRecord& r = Record();
  std::function<std::string()> source;
  {
    std::lock_guard lock(r.mutex);
    // The record may have been stopped by another thread since the check above, when the mutex was
    // free.
    if (!r.on) return;
    if (!r.places.empty()) {
      // Only key and language are kept here, because the place may still be renamed before it
      // closes.
      r.pending[r.places.back()].push_back({key, langID});
      return;
    }
    source = r.placeSource;
  }
  // The source may translate itself (a window's name), so it runs without the lock.
  const std::string place = source ? source() : std::string();
  std::lock_guard lock(r.mutex);
  r.Add(key, langID, place);
}

void SetMissPlaceSource(std::function<std::string()> source) {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.placeSource = std::move(source);
}

TMissPlace::TMissPlace(std::string name) : name_(std::move(name)) {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.places.push_back(this);
}

TMissPlace::~TMissPlace() {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  // Removal goes by address and not from the end, so places may close in any order. The last one
  // still open then becomes the innermost.
  r.places.erase(std::remove(r.places.begin(), r.places.end(), this), r.places.end());
  const auto found = r.pending.find(this);
  if (found == r.pending.end()) return;
  for (const TPending& miss : found->second) r.Add(miss.key, miss.langID, name_);
  r.pending.erase(found);
}

void TMissPlace::Rename(std::string name) {
  TRecord& r = Record();
  std::lock_guard lock(r.mutex);
  name_ = std::move(name);
}

}  // namespace zephra
