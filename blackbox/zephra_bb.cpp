#include "blackbox/zephra_bb.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "base/db/database_password.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/io/ini_file.h"
#include "base/run_mode.h"
#include "base/text/format_settings.h"
#include "blackbox/library_files.h"
#include "blackbox/response_files.h"

namespace zephra {

namespace {

constexpr const char* kDefaultProvider = "Microsoft.JET.OLEDB.4.0";

// An INI file next to the library (its name found without regard to case).
std::optional<TIniFile> ReadLibraryIni(const std::string& path) {
  if (!FileExistsNoCase(path)) return std::nullopt;
  return TIniFile(FindFileNoCase(path), /*writeThrough=*/false);
}

void SetLanguageDatabase(TQmLangDatabase& target, const TDBConn& db) {
  target.Provider = db.Provider;
  target.Source = db.Source;
  target.Catalog = db.Catalog;
  target.Mode = db.Mode;
  target.Password = db.Password;
}

// Loads a catalogue list; a list that cannot be loaded (no table, a damaged file)
// stays empty, and initialising goes on. False then.
template <class List>
bool LoadListOrEmpty(List& list) {
  try {
    if (list.LoadFromDB()) return true;
  } catch (const std::exception&) {
  }
  list.ClearData();
  return false;
}

// A catalogue list (currencies, motors) on the library's connection data, not loaded.
template <class List>
std::unique_ptr<List> NewCatalogList(const TDBConn& db, const std::string& table) {
  auto list = std::make_unique<List>();
  list->SetProvider(db.Provider);
  list->SetSource(db.Source);
  list->SetCatalog(db.Catalog);
  list->SetTable(table);
  list->SetDBMode(db.Mode);
  list->SetDBPW(db.Password);
  return list;
}

// The same list, loaded when the catalogue is `readable`; `read` is false when it was
// not loaded.
template <class List>
std::unique_ptr<List> LoadCatalogList(const TDBConn& db, const std::string& table, bool readable,
                                      bool& read) {
  auto list = NewCatalogList<List>(db, table);
  read = readable && LoadListOrEmpty(*list);
  return list;
}

}  // namespace

TZephraBB::TZephraBB(const std::string& libraryFolder) {
  state_.LibraryFolder = libraryFolder;
  if (!libraryFolder.empty() && libraryFolder.back() != '/') state_.LibraryFolder += '/';
  SetInOutFiles();
}

// Unloading frees the lists, the translator and the belt-drive object, then does what
// CloseBB does; the program-wide language pointers no longer name them.
TZephraBB::~TZephraBB() {
  try {
    if (Globals().AppLanguage == state_.Translator.get()) Globals().AppLanguage = nullptr;
    if (Globals().AppLangList == state_.Languages.get()) Globals().AppLangList = nullptr;
    state_.RequestLines.reset();
    state_.Currencies.reset();
    state_.Translator.reset();
    state_.Languages.reset();
    state_.BeltDrive.reset();
    CloseBB();
    state_.Motors.reset();
  } catch (...) {
  }
}

bool TZephraBB::CheckInit() {
  if (state_.Initialised) return true;
  WriteErrorResponse(state_, "InitError", "Call First \"InitBB\"");
  return false;
}

void TZephraBB::WriteFailure(const std::string& command, const std::string& what) {
  WriteErrorResponse(state_, "Error", command + " failed: " + what);
}

bool TZephraBB::InitBB() {
  if (state_.Engine) return true;
  state_.Initialised = false;
  SetRunMode(TRunMode::rmLibrary);
  SetFormatSettings(FormatSettingsOfLocale(""));
  const std::string catalog = FindFileNoCase(state_.LibraryFolder + kCatalogFile);
  if (!FileExistsNoCase(catalog)) {
    WriteErrorResponse(state_, "Missing File",
                       EntryExistsNoCase(catalog)
                           ? "The file is there but no regular file: get File and insert it "
                             "next to DLL in its place"
                           : "Get File and insert it next to DLL",
                       kCatalogFile);
    return false;
  }
  state_.Provider = kDefaultProvider;
  if (auto conn = ReadLibraryIni(state_.LibraryFolder + "DBConn.cfg"))
    state_.Provider = conn->ReadString("Connection", "Provider", kDefaultProvider);
  const TDBConn db = CatalogConnection(std::filesystem::path(catalog).filename().string());
  state_.Catalog = db;
  state_.LanguageID = kEnglishLanguageID;
  // The lists are not checked here: a command that needs one loads it anew when it
  // could not be read now.
  state_.ListsUnread = LoadLists(kEveryCatalogueList);
  CreateEngine(db);
  state_.Initialised = true;
  state_.BeltDrive = std::make_unique<TBeltDrive>();
  return true;
}

// The connection data of every database object of the library: the provider, the
// library's folder, the catalogue file, read mode and the database password.
TDBConn TZephraBB::CatalogConnection(const std::string& catalogFile) const {
  TDBConn db;
  db.Provider = state_.Provider;
  db.Source = state_.LibraryFolder;
  db.Catalog = catalogFile;
  db.Mode = TDBmode::dbmRead;
  db.Password = DatabasePassword();
  return db;
}

TCatalogueLists TZephraBB::LoadLists(TCatalogueLists lists) {
  const TDBConn& db = state_.Catalog;
  // A catalogue that fails the check is not read at all: its lists are made empty (and
  // are loaded once it passes).
  const bool readable = !CatalogueFault();
  TCatalogueLists unread = 0;
  if ((lists & kLanguageLists) != 0) unread |= LoadLanguages(db, readable);
  bool read = false;
  if ((lists & clCurrencies) != 0) {
    state_.Currencies = LoadCatalogList<TCurrencies>(db, kCurrencyTable, readable, read);
    if (!read) unread |= clCurrencies;
  }
  if ((lists & clMotors) != 0) {
    state_.Motors = LoadCatalogList<TMotorList>(db, kMotorTable, readable, read);
    if (!read) unread |= clMotors;
  }
  // Lists read from a catalogue that fails the check now (a side file come beside it, cut
  // short while being copied in) are not trusted, whatever came of them.
  if (!readable || CatalogueFault()) return lists;
  return unread;
}

TCatalogueLists TZephraBB::LoadUnreadLists(TCatalogueLists needed) {
  const TCatalogueLists load = state_.ListsUnread & needed;
  if (load == 0) return 0;
  const TCatalogueLists unread = LoadLists(load);
  state_.ListsUnread = (state_.ListsUnread & ~load) | unread;
  TZephra& engine = *state_.Engine;
  engine.Currencies = state_.Currencies.get();
  engine.ListOfMotors = state_.Motors.get();
  const TCatalogueLists loaded = load & ~unread;
  if ((loaded & clCurrencies) != 0) engine.SetCurrencyID(state_.Currencies->GetEURID());
  // the translator is made anew with its list: the language asked for is chosen again
  if ((load & kLanguageLists) != 0) SelectLanguage(state_.LanguageID);
  return unread;
}

// The translator is in English without fallback languages; the list and the translator
// are the program-wide ones that the writers use. Nothing is read from a catalogue that is
// not `readable`; a table that is missing (the loaders answer false) or cannot be read
// (they throw) is a list not read.
TCatalogueLists TZephraBB::LoadLanguages(const TDBConn& db, bool readable) {
  state_.Languages = std::make_unique<TQmListOfLanguages>();
  SetLanguageDatabase(*state_.Languages, db);
  state_.Translator = std::make_unique<TQmLanguage>();
  SetLanguageDatabase(*state_.Translator, db);
  state_.Translator->SetLoL(state_.Languages.get());
  TCatalogueLists unread = readable ? 0 : kLanguageLists;
  try {
    if (readable && !state_.Languages->LoadFromDB()) unread |= clLanguages;
    if (readable && !state_.Translator->LoadLanguages()) unread |= clTranslations;
  } catch (const std::exception&) {
    unread = kLanguageLists;
  }
  state_.Translator->SetLangID(kEnglishLanguageID);
  Globals().AppLangList = state_.Languages.get();
  Globals().AppLanguage = state_.Translator.get();
  return unread;
}

void TZephraBB::CreateEngine(const TDBConn& db) {
  auto engine = std::make_unique<TZephra>();
  engine->SetProvider(db.Provider);
  engine->SetSource(db.Source);
  engine->SetCatalog(db.Catalog);
  engine->SetDBMode(db.Mode);
  engine->SetDBPW(db.Password);
  engine->Currencies = state_.Currencies.get();
  engine->ListOfMotors = state_.Motors.get();
  engine->SetCurrencyID(state_.Currencies->GetEURID());
  state_.Engine = std::move(engine);
}

void TZephraBB::LoadMotors() {
  if (!state_.Motors) state_.Motors = NewCatalogList<TMotorList>(state_.Catalog, kMotorTable);
  state_.Engine->ListOfMotors = state_.Motors.get();
  // A catalogue that cannot be read is the command's error, not an empty list.
  TMotorList& motors = *state_.Motors;
  motors.ClearData();
  bool loaded = false;
  try {
    loaded = motors.LoadFromDB();
  } catch (...) {
    motors.ClearData();
    throw;
  }
  if (!loaded) throw std::runtime_error(std::string("cannot open the catalogue ") + kCatalogFile);
}

void TZephraBB::CloseBB() {
  state_.Initialised = false;
  try {
    state_.Engine.reset();
  } catch (...) {
  }
}

void TZephraBB::SetLanguage(int langID) {
  if (!CheckInit()) return;
  // Kept for the language list that InitBB could not read: it is chosen from once that
  // list is loaded (by the next command when not now).
  state_.LanguageID = langID;
  if ((state_.ListsUnread & kLanguageLists) != 0) {
    LoadUnreadLists(kLanguageLists);
    return;
  }
  SelectLanguage(langID);
}

void TZephraBB::SelectLanguage(int langID) {
  const TQmLoLItem* item = state_.Languages->Find(langID);
  const int id = item != nullptr && item->Released ? langID : kEnglishLanguageID;
  state_.Translator->SetLangID(static_cast<std::uint16_t>(id));
}

void TZephraBB::SetInOutFiles() { SetFilenames(""); }

void TZephraBB::SetFilenames(const std::string& name) {
  const std::string& folder = state_.LibraryFolder;
  if (!name.empty()) {
    state_.SetRequestPath(folder + "IN_" + name);
    state_.SetResponsePath(folder + "OUT_" + name);
    return;
  }
  std::string in = folder + "In.txt";
  std::string out = folder + "out.txt";
  try {
    if (auto cfg = ReadLibraryIni(folder + "ZephraBB.cfg")) {
      in = cfg->ReadString("Communication", "INFILE", "");
      out = cfg->ReadString("Communication", "OUTFILE", "");
    }
  } catch (const std::exception&) {
    in = folder + "In.txt";
    out = folder + "out.txt";
  }
  state_.SetRequestPath(in);
  state_.SetResponsePath(out);
}

void TZephraBB::SetInFile(const std::string& path) { state_.SetRequestPath(path); }

void TZephraBB::SetOutFile(const std::string& path) { state_.SetResponsePath(path); }

}  // namespace zephra
