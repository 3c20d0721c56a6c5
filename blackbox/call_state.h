#pragma once

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/i18n/translations.h"
#include "base/progress.h"
#include "blackbox/search_fan_rec.h"
#include "calc/model/belt_drive.h"
#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"
#include "engine/zephra_records.h"

namespace zephra {

inline constexpr int kEnglishLanguageID = 1033;

// The catalogue's lists that the library keeps beside its engine, as bits of a set: a
// command needs some of them.
enum TCatalogueList : unsigned {
  clLanguages = 1u << 0,     // table Releases
  clCurrencies = 1u << 1,    // table Currency_Data
  clMotors = 1u << 2,        // table Motor_Kennungen
  clTranslations = 1u << 3,  // table Translations
};
using TCatalogueLists = unsigned;
// The languages and the translations, loaded together (the translator and its list).
inline constexpr TCatalogueLists kLanguageLists = clLanguages | clTranslations;
inline constexpr TCatalogueLists kEveryCatalogueList = kLanguageLists | clCurrencies | clMotors;
inline constexpr const char* kLanguageTable = "Releases";
inline constexpr const char* kTranslationTable = "Translations";
inline constexpr const char* kCurrencyTable = "Currency_Data";
inline constexpr const char* kMotorTable = "Motor_Kennungen";

// What tells one state of a file from another: the file itself, its size and the times
// of its last change; all 0 when it is missing.
struct TFileStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{}, Changed{};

  static TFileStamp Of(const std::string& path);
  bool operator==(const TFileStamp& o) const;
};

// The library's state between two calls: one per loaded library, from loading to
// unloading. Paths are the bytes of file names; LibraryFolder ends in "/".
struct TCallState {
  TCallState();
  ~TCallState();
  TCallState(const TCallState&) = delete;
  TCallState& operator=(const TCallState&) = delete;

  std::string LibraryFolder;
  bool Initialised = false;
  std::string Provider;
  // Connection data of the catalogue next to the library (set by InitBB).
  TDBConn Catalog;
  std::string RequestPath;
  std::string ResponsePath;
  bool RequestIsXML = false;
  bool ResponseIsXML = false;
  // Filled by the readers of catalogue, search and fan-data requests.
  TSearchFilter SearchFilter;
  TSearchFanRec Request;
  // The first value of the last search or fan-data request that is no number, not
  // finite or out of its range, as the Solution of the "InputError" response; empty
  // when every value holds.
  std::string InputFault;
  // The text of the last text request, every line ended by LF (its lines are the
  // string list the accessory command reads); created by the first check of a text
  // request.
  std::optional<std::string> RequestLines;
  // The text of the last search response, kept so that the next one finds its memory.
  std::string SearchText;
  // Follows the steps of a search's candidate checks when set (nothing reports them
  // otherwise).
  IProgress* SearchProgress = nullptr;

  // Created by InitBB. The engine goes with CloseBB, and with it the check workers its
  // searches keep between calls (with their connections); the lists and the belt-drive
  // object stay until the library is unloaded or the next InitBB replaces them.
  std::unique_ptr<TZephra> Engine;
  std::unique_ptr<TBeltDrive> BeltDrive;
  std::unique_ptr<TQmListOfLanguages> Languages;
  std::unique_ptr<TQmLanguage> Translator;
  std::unique_ptr<TCurrencies> Currencies;
  std::unique_ptr<TMotorList> Motors;
  // The lists above that could not be read from the catalogue (a table missing, a side
  // file in the way, a catalogue being copied in when InitBB read it): each command that
  // needs one of them loads it anew before it answers.
  TCatalogueLists ListsUnread = 0;
  // The language the caller asked for with SetLanguage since InitBB.
  int LanguageID = kEnglishLanguageID;
  // The state of the catalogue file in which it was last found to read whole: it is read
  // whole again only when it changed.
  std::optional<TFileStamp> CatalogueFoundWhole;

  void SetRequestPath(const std::string& path);
  void SetResponsePath(const std::string& path);
};

}  // namespace zephra
