#pragma once

#include <string>

#include "base/db/connection_params.h"
#include "blackbox/call_state.h"

namespace zephra {

struct TDatabaseFileFault;

// The selection library behind its C exports: the call state and one method per
// exported function. The exports keep one instance per loaded library; tests may
// create their own. A method throws only for failures that no rule of the library
// names; the export turns those into an error response.
class TZephraBB {
 public:
  // The library's own folder (with or without a trailing "/"); the file names are
  // set as SetInOutFiles does.
  explicit TZephraBB(const std::string& libraryFolder);
  ~TZephraBB();
  TZephraBB(const TZephraBB&) = delete;
  TZephraBB& operator=(const TZephraBB&) = delete;

  bool InitBB();
  void CloseBB();
  void SetLanguage(int langID);
  void SetInOutFiles();
  void SetFilenames(const std::string& name);
  void SetInFile(const std::string& path);
  void SetOutFile(const std::string& path);

  void GetMotors();
  void GetCatalog();
  void GetERP_States();
  void SearchFans();
  void GetFanData();
  void GetBeltDrive();
  void LoadAccessories();
  void GetDLLVersion();

  // The error response (Type "Error") for a failure that leaves a command.
  void WriteFailure(const std::string& command, const std::string& what);

  TCallState& State() { return state_; }

 private:
  // True when initialised; otherwise writes the "InitError" response.
  bool CheckInit();
  // The frame of every command: the answer of an earlier call goes from where this one
  // answers; CheckInit; the body; a catalogue that changed while the body ran (copied
  // over in place, replaced) turns whatever the body answered into the error response.
  // A catalogue that fails the check (CatalogueFault) is the error response of every
  // command. A command that needs lists of the catalogue it cannot read answers the error
  // response naming them; the others answer without them. A body that fails on a
  // catalogue with a fault answers that fault.
  template <class Body>
  void RunCommand(const char* command, TCatalogueLists needs, Body body);
  // Why the catalogue cannot be read: the check of database_check.h for the catalogue
  // (UsableDatabaseFault), which reads it whole once for each state of its file (it may be
  // large); a file found usable in its state is checked for what may have come beside it
  // (RollbackModeFault).
  TDatabaseFileFault CatalogueFault();
  // The error response of a command whose catalogue cannot be read: the file that is
  // wrong (named beside the library) and why.
  void WriteCatalogueFault(const std::string& command, const TDatabaseFileFault& fault);
  // A search or fan-data request with a value out of its range, or without an airflow
  // above 0 when the command needs one, is answered with the "InputError" response
  // naming it: true then.
  bool RefuseInputFault(bool needsAirflow);
  TDBConn CatalogConnection(const std::string& catalogFile) const;
  // The given lists of the catalogue, each made anew and loaded from it alone; the ones
  // that could not be read (each then empty).
  TCatalogueLists LoadLists(TCatalogueLists lists);
  // Those of the needed lists that could not be read before (ListsUnread) loaded now and
  // handed to the engine, the language that SetLanguage asked for chosen from the
  // languages; the needed ones that still cannot be read.
  TCatalogueLists LoadUnreadLists(TCatalogueLists needed);
  // The languages of table Releases and the translator of table Translations, made anew
  // as the program-wide ones and loaded when the catalogue is `readable`; those of
  // kLanguageLists that were not read.
  TCatalogueLists LoadLanguages(const TDBConn& db, bool readable);
  // The translator's language: langID when the language list holds it released, else
  // English.
  void SelectLanguage(int langID);
  void CreateEngine(const TDBConn& db);
  // Creates the motor list when there is none and loads it; throws when the catalogue
  // cannot be read (the list is then empty).
  void LoadMotors();

  TCallState state_;
};

// The library's name-giving constants.
inline constexpr const char* kLibraryVersion = "10.4.69";
inline constexpr const char* kLibraryDate = "09.03.2023";
// The catalogue file next to the library.
inline constexpr const char* kCatalogFile = "ZephraDB.db";

}  // namespace zephra
