/*
 * Takes the program from its launch to loaded data, or ends the start early with a message.
 * RunChecks goes through access, settings, database packages, damage and network and passes three
 * update gates, which act when ForceUpdate is set. PerformUpdate counts the pass and then either
 * asks for a restart or renews the data in place. LoadData fills the engine globals over the
 * connections that RunChecks has described, so it must come after it. Faults come in as records,
 * are turned into sentences by the text functions and reach the user through Tell or an error box.
 */
#include "app/core/startup.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <vector>

#include "app/core/shell_environment.h"
#include "base/db/connection_owner.h"
#include "base/db/database_check.h"
#include "base/db/database_password.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/io/file_routines.h"
#include "base/io/log_file.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// The catalogue connection parameters of the main connection, for the lists that
// keep a connection of their own.
void DescribeCatalogue(TConnectionOwner& owner, const TQmADOCom& main, const std::string& table) {
  // Provider, source, catalogue and password are read from the main connection at the time of the
  // call, so RunChecks must have set them before. The mode is not taken over: these lists open the
  // catalogue for reading.
  owner.SetProvider(main.Provider());
  owner.SetSource(main.Source());
  owner.SetCatalog(main.Catalog());
  owner.SetDBPW(main.Password());
  owner.SetDBMode(TDBmode::dbmRead);
  owner.SetTable(table);
}

// Without `withLater` the question has a single button, so the caller can treat the update as
// settled whatever comes back. "Update now" is the default result in both forms.
TQuestion UpdateQuestion(const std::string& caption, const std::string& text, bool withLater) {
  TQuestion question;
  question.Kind = TMessageKind::mkWarning;
  question.Caption = caption;
  question.Text = text;
  question.Buttons.push_back({TranslateText("Update now"), kUpdateNow});
  if (withLater) question.Buttons.push_back({TranslateText("Later"), kUpdateLater});
  question.DefaultResult = kUpdateNow;
  return question;
}

}  // namespace

namespace {

// The pattern with %1, %2, ... replaced by parts, in one pass: a part that holds a mark
// itself (a file name with "%2") stays as it is.
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> parts) {
  const std::vector<std::string> part(parts);
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The digit after "%" becomes an index: "%1" gives 0, "%2" gives 1. A "%" at the very end,
    // "%0" (-1) and "%%" (negative) fail the range test below and stay as plain text, as does "%3"
    // when two parts were given.
    const int n = pattern[i] == '%' && i + 1 < pattern.size() ? pattern[i + 1] - '1' : -1;
    if (n >= 0 && n < static_cast<int>(part.size())) {
      text += part[n];
      // Steps over the digit; the loop's own increment then leaves the mark behind. The inserted
      // part is never scanned itself.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// A kWhy... text of a database or a package (with "%1" for `detail`) in the start's words.
std::string FaultWhy(const std::string& why, const std::string& detail) {
  // The keys are the kWhy... texts themselves, which also serve as the second wording handed to
  // StartWords. A reason missing from this table still gets through, in its own words, so a new
  // kWhy... text needs an entry here only for its German form.
  static const std::map<std::string, std::string> kGermanWhy = {
      {kWhyNoRegularFile, "sie ist keine regul\u00e4re Datei"},
      {kWhyCannotOpen, "sie l\u00e4sst sich nicht \u00f6ffnen"},
      {kWhyNoDatabase, "sie enth\u00e4lt keine Datenbank"},
      {kWhyCutShort, "sie ist unvollst\u00e4ndig"},
      {kWhyDamaged, "sie ist besch\u00e4digt"},
      {kWhyUnfinishedChange, "sie ist von einer unvollendeten \u00c4nderung \u00fcbrig geblieben"},
      {kWhyWriteAheadLog,
       "sie ist von einer \u00c4nderung im Write-Ahead-Log-Modus \u00fcbrig geblieben"},
      {kWhyWriteAheadLogMode, "sie wird im Write-Ahead-Log-Modus gef\u00fchrt"},
      {kWhyLacksTable, "ihr fehlt die Tabelle %1"},
      {kWhyNoRoom, "auf dem Datentr\u00e4ger ist kein Platz mehr"},
      {kWhyInTheWay, "%1 steht im Weg"},
      {kWhyCannotWrite, "%1 l\u00e4sst sich nicht schreiben"}};
  const auto german = kGermanWhy.find(why);
  // The detail is filled in after the wording is chosen, so "%1" has to survive in both languages.
  // A reason without "%1" simply ignores the detail.
  return FillIn(german != kGermanWhy.end() ? StartWords(german->second, why) : why, {detail});
}

// What is wrong with a package or archive that was not used, in the start's words.
std::string PackageFaultWhy(const TPackageFault& fault) {
  switch (fault.Kind) {
    case TPackageFault::pkNoDatabase:
      return FillIn(StartWords("enth\u00e4lt keine %1", "holds no %1"), {fault.Database});
    case TPackageFault::pkDatabase:
      // The inner reason is complete before it goes in as "%2". A database name or detail that
      // contains a mark therefore cannot be expanded a second time.
      return FillIn(StartWords("%1 darin: %2", "%1 in it: %2"),
                    {fault.Database, FaultWhy(fault.Why, fault.Detail)});
    case TPackageFault::pkLocal:
      return FaultWhy(fault.Why, fault.Detail);
    // Every kind without a wording of its own ends here. Callers that have a better sentence for
    // such a kind must test for it before they ask for the reason.
    default:
      return StartWords("l\u00e4sst sich nicht entpacken", "cannot be unpacked");
  }
}

}  // namespace

std::string DatabaseRefusal(const TDatabaseFileFault& fault) {
  return FillIn(StartWords("Die Datenbank %1 kann nicht ge\u00f6ffnet werden: %2",
                           "Cannot open database %1: %2"),
                {fault.File, FaultWhy(fault.Why, fault.Detail)});
}

std::string DatabaseLeftOut(const TDatabaseFileFault& fault, bool history) {
  // Only the closing sentence depends on `history`; both patterns take the file as "%1" and the
  // reason as "%2".
  const std::string pattern =
      history ? StartWords(
                    "Die Datenbank %1 kann nicht ge\u00f6ffnet werden: %2. Das Programm "
                    "arbeitet ohne die \u00c4nderungshistorie weiter.",
                    "Cannot open database %1: %2. The program goes on without the change "
                    "history.")
              : StartWords(
                    "Die Datenbank %1 kann nicht ge\u00f6ffnet werden: %2. Das Programm "
                    "arbeitet ohne ihre Texte weiter.",
                    "Cannot open database %1: %2. The program goes on without its texts.");
  return FillIn(pattern, {fault.File, FaultWhy(fault.Why, fault.Detail)});
}

std::string PackageRefusal(const TPackageFault& fault) {
  // Tested first because this sentence gives its reason itself and needs neither the database nor
  // PackageFaultWhy, whose default would speak of unpacking.
  if (fault.Kind == TPackageFault::pkNoRegularFile) {
    return FillIn(StartWords("Das Datenbankpaket %1 wurde nicht eingespielt: es ist keine "
                             "regul\u00e4re Datei.",
                             "The database package %1 was not applied: it is no regular file."),
                  {fault.File});
  }
  // A local fault lies with this computer and not with the package, so the text promises another
  // try at the next start. The sentence after this block, for the remaining kinds, calls the
  // package broken and makes no such promise.
  if (fault.Kind == TPackageFault::pkLocal) {
    return FillIn(StartWords("Das Datenbankpaket %1 lie\u00df sich hier nicht einspielen (%2): "
                             "%3 bleibt unver\u00e4ndert, das Paket bleibt f\u00fcr den "
                             "n\u00e4chsten Start liegen.",
                             "The database package %1 could not be applied here (%2): %3 stays "
                             "as it was, the package stays for the next start."),
                  {fault.File, PackageFaultWhy(fault), fault.Database});
  }
  return FillIn(StartWords("Das Datenbankpaket %1 ist fehlerhaft (%2): %3 bleibt "
                           "unver\u00e4ndert.",
                           "The database package %1 is broken (%2): %3 stays as it was."),
                {fault.File, PackageFaultWhy(fault), fault.Database});
}

std::string UpdateRefusal(const TPackageFault& fault) {
  // A file that was not fetched has no content to judge, so this sentence carries the file name
  // alone. The two below add PackageFaultWhy as "%2".
  if (fault.Kind == TPackageFault::pkNotFetched) {
    return FillIn(StartWords("Die Datei %1 des Updates lie\u00df sich nicht wie aufgef\u00fchrt "
                             "laden: das Update wurde nicht eingespielt.",
                             "The update's file %1 could not be fetched as listed: the update "
                             "was not applied."),
                  {fault.File});
  }
  if (fault.Kind == TPackageFault::pkLocal) {
    return FillIn(StartWords("Die Datei %1 des Updates lie\u00df sich hier nicht ablegen (%2): "
                             "das Update wurde nicht eingespielt.",
                             "The update's file %1 could not be put in place here (%2): the "
                             "update was not applied."),
                  {fault.File, PackageFaultWhy(fault)});
  }
  return FillIn(StartWords("Die Datei %1 des Updates ist fehlerhaft (%2): das Update wurde "
                           "nicht eingespielt.",
                           "The update's file %1 is broken (%2): the update was not applied."),
                {fault.File, PackageFaultWhy(fault)});
}

TStartup::TStartup(TShellEnvironment& env, TMainWindowState& state)
    : env_(env),
      state_(state),
      settings_(env.AppDir, env.RegistryFile, state),
      updater_(env.AppDir, env.TempDir + "update/"),
      main_(std::make_unique<TQmADOCom>()),
      history_(std::make_unique<TQmADOCom>()) {
  env_.FillDefaults();
  // Made in the body so that FillDefaults has run on the environment first. It refers to main_ and
  // is declared after it, so it is destroyed before the connection goes.
  data_ = std::make_unique<TShellData>(env_, state_, *main_);
  // Each file the update handles advances the splash's sub-ring by one.
  updater_.OnStatus = [this](const std::string&) {
    // The handler keeps `this`, which stays valid because TStartup cannot be copied and owns the
    // updater. It counts on from the value PerformUpdate sets at the beginning of a pass.
    if (env_.Splash != nullptr && updater_.FilesInUpdate() > 0) {
      env_.Splash->SetSubProgress(++filesProcessed_, updater_.FilesInUpdate());
    }
  };
}

// Defined here because the header only declares TQmADOCom, and its unique_ptr members need the
// full type to delete it.
TStartup::~TStartup() = default;

void TStartup::Log(const std::string& line) const { env_.LogLine(line); }

void TStartup::Splash(const std::string& germanText) const {
  // The dots are added after the translation, so the text looked up is the one without them.
  env_.SplashStep(TranslateText(germanText) + "...");
}

void TStartup::Run() {
  if (!RunChecks()) return;
  LoadData();
  LoadUserSettings();
}

bool TStartup::RunChecks() {
  // Set again on entry and cleared only by the last step of this method. Each early return
  // therefore leaves it true, and the close saves nothing.
  CloseDirect = true;
  const std::string& appDir = env_.AppDir;
  // The name may stand anywhere in the path, so subfolders of such a folder are refused too. This
  // comes before the log is set up and before any setting is read.
  if (appDir.find("Datenpflege_Zephra10") != std::string::npos) {
    env_.Prompts->ShowMessage(
        TMessageKind::mkError, "",
        "Zephra10 in Datenpflege gestartet. Nicht erlaubt, also Tsch\u00fc\u00df");
    EndProcess = true;
    return false;
  }
  if (env_.Log != nullptr) {
    env_.Log->Initial();
    env_.Log->SetFilePath(appDir);
    env_.Log->CheckControlFile();
  }
  Log("Zugriff pr\u00fcfen");
  AppDirAccess = env_.WriteAccess(appDir);
  if (!AppDirAccess) {
    env_.Prompts->ShowMessage(TMessageKind::mkWarning, "",
                              "Insufficient Windows permissions on the folder:\n\r" + appDir +
                                  "\n\r- Program cannot be executed correctly.\n\r"
                                  "- Updates cannot be performed.\n\r"
                                  "- Please set appropriate Windows permissions.");
    return false;
  }
  // With the splash model, 19 steps in percent mode move the ring by 100 / 19, about 5.26, each.
  // The number should follow the count of splash steps when some are added or removed.
  if (env_.Splash != nullptr) env_.Splash->SetSteps(19);

  Log("Initialisieren");
  settings_.InitStartValues(env_.Splash);
  Log("Konfiguration laden");
  settings_.ReadUpdateState();
  Log("Registry lesen");
  settings_.ReadRegistry(env_.Splash);
  Log("Datenbanken entpacken");
  // Has to precede the damage check and any opening of the catalogue, so that what is checked and
  // read is the database a package has just brought.
  UnpackDatabasePackages();
  Log("Proxy laden");
  settings_.LoadProxySettings(env_.Splash);
  Log("Provider lesen");
  settings_.ReadProvider();

  Log("Projektdatei merken");
  // The first argument is taken as the file. It is also handed to the settings, because LoadData
  // falls back on the remembered file when a start has no argument.
  state_.FileToOpen = env_.Arguments.empty() ? std::string() : env_.Arguments.front();
  settings_.RememberFileToOpen(state_.FileToOpen);

  Log("Datenbankverbindung erstellen");
  // These lines describe the two connections without starting them; main_ is started in LoadData,
  // and the history is read-only. DescribeCatalogue later passes the values of main_ on to the
  // lists.
  main_->SetProvider(Globals().DBProvider);
  main_->SetSource(appDir);
  main_->SetCatalog("ZephraDB.mdb");
  main_->SetPassword(DatabasePassword());
  history_->SetProvider(Globals().DBProvider);
  history_->SetSource(appDir);
  history_->SetCatalog("History.mdb");
  history_->SetPassword(DatabasePassword());
  history_->SetMode(TDBmode::dbmRead);

  Log("LangStr & ZephraDB suchen");
  if (RefuseDamagedDatabases()) return false;
  const std::string marker = appDir + kUpdateMarkerFile;
  // The marker is removed as soon as it is seen, so it forces an update for one start. The error
  // code keeps a failed removal from throwing; the marker then stays and forces the next start as
  // well.
  std::error_code ec;
  if (PathExists(marker)) {
    fs::remove(marker, ec);
    ForceUpdate = true;
  } else {
    // One missing file of the two is enough. A file that exists but is damaged does not get this
    // far, since RefuseDamagedDatabases has already ended the start.
    ForceUpdate = !PathExists(appDir + kLanguageFile) || !PathExists(appDir + kCatalogueFile);
  }

  Log("Update Konfigurieren");
  env_.SplashStep(StartWords("Update konfigurieren ...", "Config Update..."));
  updater_.URL = state_.UpdateURL;
  // The fetches up to the main window share a few seconds: a late server leaves the
  // program offline, not waiting.
  struct TNetworkWait {
    // The destructor lifts the limit on every way out of this method, the returns at the gates
    // included. Without it a refused or restarted start would leave the limit in force.
    TShellData& Data;
    ~TNetworkWait() { Data.EndNetworkLimit(); }
  } networkWait{*data_};
  data_->LimitNetworkWait(kStartNetworkWaitMs);
  Log("SystemOrdner aufbauen");
  PrepareFolders();
  Log("Internetverbindung pr\u00fcfen");
  data_->CheckOnline(updater_);
  // A late answer is only logged. The start goes on with what it has, and AskNewVersion does
  // nothing while the data object is not online.
  if (data_->OnlineCheck() == ocLate) Log("Internetverbindung: keine Antwort in der Zeit");
  Log("Internetverbindung gepr\u00fcft");
  // The first of three gates. PerformUpdate does not clear ForceUpdate, so after a pass without a
  // restart the next gate runs another one unless AskNewVersion has changed the flag.
  if (UpdateGate()) return false;

  Log("Sprache laden");
  data_->LoadLanguages();
  Log("Datenbankalter pr\u00fcfen");
  // Comes after LoadLanguages because the questions are translated.
  AskDatabaseAge(data_->CheckDatabaseAge());
  if (UpdateGate()) return false;

  Log("Updates suchen");
  Splash("Suche nach Updates");
  AskNewVersion();
  if (UpdateGate()) return false;

  Log("Notwendige pr\u00fcfungen abgeschlossen");
  CloseDirect = false;
  return true;
}

void TStartup::UnpackDatabasePackages() {
  for (const TPackageFault& fault : data_->UnpackDatabasePackages()) Tell(PackageRefusal(fault));
}

void TStartup::PrepareFolders() {
  data_->PrepareFolders(updater_);
  // The picture archive is reported in the words for an update's file, not in those for a database
  // package.
  if (const TPackageFault& fault = data_->DailyPicturesFault()) Tell(UpdateRefusal(fault));
}

void TStartup::Tell(const std::string& text) {
  // insert reports false for a text already in the set. The whole sentence is the key, so the same
  // file with a different reason is shown again.
  if (!told_.insert(text).second) return;
  Log(text);
  env_.Prompts->ShowMessage(TMessageKind::mkWarning, "", text);
}

// An update pass when one is forced, needed or accepted; true when the start ends.
bool TStartup::UpdateGate() { return ForceUpdate && PerformUpdate(); }

// A missing database comes with the forced update; one that stands there but fails the
// check (CatalogueDamage: no regular file, or a side file of it that is none, which
// SQLite would wait on; no database in it, cut short, not in rollback mode, a table
// missing, damaged pages), and an installed catalogue that was not copied for that, no
// update replaces: the start ends naming the file and why, having read it without writing
// anything beside it. Only a change of the program's own that a killed copy left unfinished
// is rolled back first, as the program's connection would.
bool TStartup::RefuseDamagedDatabases() {
  // When the environment already carries a fault of the installed catalogue, nothing is rolled
  // back and that fault is the one reported. Otherwise the rollback must come before the check,
  // which would take the unfinished change for damage.
  if (!env_.InstalledDamage) {
    for (const char* name : {kLanguageFile, kCatalogueFile})
      RollBackUnfinishedChange(env_.AppDir + name);
  }
  const TDatabaseFileFault damage =
      env_.InstalledDamage ? env_.InstalledDamage : CatalogueDamage(env_.AppDir);
  if (!damage) return false;
  const std::string refusal = DatabaseRefusal(damage);
  Log(refusal);
  env_.Prompts->ShowMessage(TMessageKind::mkError, "", refusal);
  StartRefused = true;
  return true;
}

void TStartup::AskDatabaseAge(TDatabaseAge age) {
  if (age == daOld) {
    // Old data only earns a recommendation, so there is nothing to ask when an update is due
    // anyway. "Later" (5) is not kUpdateNow (4) and leaves the flag false.
    if (ForceUpdate) return;
    const TQuestion question =
        UpdateQuestion("", TranslateText("Datenbank veraltet, Update wird empfohlen"), true);
    ForceUpdate = env_.Prompts->Ask(question) == kUpdateNow;
  } else if (age == daExpired) {
    // The answer is ignored: expired data forces the update even if the box is closed in some
    // other way.
    env_.Prompts->Ask(
        UpdateQuestion("", TranslateText("Program abgelaufen. Update zwingend notwendig."), false));
    ForceUpdate = true;
  }
}

void TStartup::AskNewVersion() {
  if (!data_->Online()) return;
  if (updater_.NewProgramVersion(TQmAppInfo().GetAppVersion())) {
    env_.Prompts->ShowMessage(TMessageKind::mkInformation, "New Version",
                              TranslateText("Neue Programmversion verf\u00fcgbar") + ": " +
                                  updater_.Control().ProgramVersion);
  }
  // The message about a new program version above only informs. Whether an update is offered
  // depends on this test alone.
  if (!updater_.NewVersionAvailable()) return;
  // With two or more instances the update is not offered. ForceUpdate keeps its value, so an
  // update forced earlier still runs at the gate.
  if (env_.InstanceCount() >= 2) {
    env_.Prompts->ShowMessage(TMessageKind::mkError, "", TranslateText("$T_UPDATEERROR"));
    return;
  }
  if (updater_.ForceUpdate()) {
    ForceUpdate = true;
  } else {
    // The answer replaces the flag, so "Later" also clears one that was still set from before.
    ForceUpdate =
        env_.Prompts->Ask(UpdateQuestion("New Version", "New Version", true)) == kUpdateNow;
  }
}

bool TStartup::PerformUpdate() {
  Log("PerformUpdate" + std::to_string(state_.UpdateID));
  // Stays true when the folder cannot be written or the passes are used up, so in those cases the
  // start ends as well.
  bool restart = true;
  // UpdateID counts passes across starts, since it is written to the settings below. Values 0, 1
  // and 2 try the update; at 3 the user gets the error, and -1 plus the increment stores 0, so the
  // next start may try again.
  if (state_.UpdateID < 3) {
    if (env_.WriteAccess(env_.AppDir)) {
      const int files = updater_.FilesInUpdate();
      if (env_.Splash != nullptr && files > 0) {
        filesProcessed_ = 1;
        env_.Splash->SetSubProgress(filesProcessed_, files);
        env_.Splash->NextStep(TranslateText("Dateien werden \u00fcberpr\u00fcft") + "...");
      }
      Log("Update durchf\u00fchren");
      // A failed update is named only when the updater holds a fault; other failures pass without
      // a message. NeedsRestart is asked either way.
      if (!updater_.DoUpdate() && updater_.Fault()) Tell(UpdateRefusal(updater_.Fault()));
      Log("DoUpdate ausgef\u00fchrt");
      restart = updater_.NeedsRestart();
    }
  } else {
    env_.Prompts->ShowMessage(
        TMessageKind::mkError, "",
        "Update could not be performed, please check your internet connection or windows "
        "permissions");
    state_.UpdateID = -1;
  }
  ++state_.UpdateID;
  // Written before the return for a restart, because the next start reads the count from the
  // settings.
  settings_.WriteUpdatePass(state_.UpdateID);
  if (restart) {
    Log("Update abgeschlossen, Neustart n\u00f6tig");
    return true;
  }
  Log("Update abgeschlossen, Daten neu laden");
  // Without a restart the steps RunChecks has done before are repeated on the renewed files, in
  // the same order: unpack, check, folders, languages.
  UnpackDatabasePackages();
  // a database the update brought that cannot be read whole ends the start as well
  if (RefuseDamagedDatabases()) return true;
  data_->CleanTempFolders();
  PrepareFolders();
  // The loaded texts come from the state before the update, so they are dropped before the new
  // ones are read.
  data_->FreeLanguages();
  data_->LoadLanguages();
  // Data that is still expired after the pass ends the start even though no restart was needed.
  return data_->CheckDatabaseAge() == daExpired;
}

void TStartup::LoadData() {
  TEngineGlobals& e = EngineGlobals();
  Log("Verkaufsdaten laden");
  Splash("Verkaufsdaten werden geladen");
  e.Currencies = std::make_unique<TCurrencies>();
  // The list reads over its own connection, so it can load before main_ is started further down.
  DescribeCatalogue(*e.Currencies, *main_, "Currency_Data");
  e.Currencies->LoadFromDB();
  // Points into the list just made. Whoever replaces Currencies must set this again.
  e.CurrentCurrency = e.Currencies->GetEUR();

  Log("mit Datenbanken verbinden");
  Splash("Datenbankverbindung aufbauen");
  // The texts and the history are needed for what they show alone: one that fails the
  // check is named, and the program goes on without it.
  for (const TDatabaseFileFault& fault : data_->OpenTextDatabases())
    Tell(DatabaseLeftOut(fault, false));
  if (const TDatabaseFileFault fault =
          StandingDatabaseFault(DatabaseFilePath(history_->DBConn()))) {
    Tell(DatabaseLeftOut(fault, true));
    // From here on HistoryConnection returns null, which its callers have to expect.
    history_.reset();
  }

  // The commissioning costs, grids and symbols below read over this connection and stay empty when
  // it does not come up.
  main_->StartConn();
  Log("AIBN laden");
  LoadAIBNList();

  Log("Ventilatoren laden");
  Splash("Ventilatoren werden geladen");
  e.ListOfFans = std::make_unique<TListOfFans>();
  DescribeCatalogue(*e.ListOfFans, *main_, "");
  e.ListOfFans->LoadFanList();

  Log("Motoren laden");
  Splash("Motoren werden geladen");
  e.MotorList = std::make_unique<TMotorList>();
  DescribeCatalogue(*e.MotorList, *main_, "Motor_Kennungen");
  e.MotorList->LoadFromDB();

  Log("Einbaudaten laden");
  Splash("Einbauinformationen werden geladen");
  e.Grids = std::make_unique<TGrids>();
  if (main_->Connected()) e.Grids->LoadFromDB(*main_);

  Log("Symbole laden");
  Splash("Symbole und Abk\u00fcrzungen werden geladen");
  LoadSymbolList();

  Log("Projektname laden");
  const std::string remembered = settings_.TakeRememberedFile();
  // A file given as an argument wins over the remembered one, which is fetched in either case.
  if (state_.FileToOpen.empty()) state_.FileToOpen = remembered;
  Project = std::make_unique<TProject>(main_.get());
  Project->LCCLinked = false;
}

void TStartup::LoadAIBNList() {
  std::vector<TAIBNData>& list = EngineGlobals().AIBNList;
  // Cleared before the connection is tested, so a failed one leaves an empty list and not the rows
  // of an earlier load.
  list.clear();
  if (!main_->Connected()) return;
  TQmADOQuery* q = main_->NewQuery();
  q->SetSQL("SELECT * FROM AIBN_Data ORDER BY AIBN_ID");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    TAIBNData data;
    data.ID = q->AsString("AIBN_ID");
    data.kmCosts = q->AsDouble("kmCosts");
    data.minCosts = q->AsDouble("minCosts");
    data.CostsUnder8 = q->AsDouble("CostsUnder8");
    data.CostsOver8 = q->AsDouble("CostsOver8");
    data.Zone1 = q->AsDouble("Zone1");
    data.Zone2 = q->AsDouble("Zone2");
    data.Zone3 = q->AsDouble("Zone3");
    data.kmZone1 = q->AsInteger("kmZone1");
    data.kmZone2 = q->AsInteger("kmZone2");
    data.kmZone3 = q->AsInteger("kmZone3");
    data.Time_IBN1 = q->AsInteger("Time_IBN1");
    data.Time_IBN2 = q->AsInteger("Time_IBN2");
    data.Time_INS1 = q->AsInteger("Time_INS1");
    data.Time_INS2 = q->AsInteger("Time_INS2");
    data.Name_Typ1 = q->AsString("Name_Typ1");
    data.Name_Typ2 = q->AsString("Name_Typ2");
    // The columns are called Link_Standort and Name_Standort while the fields are Link and
    // Name_Link, so a search for the field name will not find the column.
    data.Link1 = q->AsString("Link_Standort1");
    data.Link2 = q->AsString("Link_Standort2");
    data.Name_Link1 = q->AsString("Name_Standort1");
    data.Name_Link2 = q->AsString("Name_Standort2");
    list.push_back(std::move(data));
  }
  q->Close();
  // The query belongs to the connection that made it and is given back there after Close;
  // ReadSymbolList follows the same pattern.
  main_->KillQuery(q);
}

void TStartup::LoadSymbolList() { SymbolList = ReadSymbolList(*main_); }

std::vector<TSymbol> ReadSymbolList(TQmADOCom& com) {
  std::vector<TSymbol> symbols;
  if (!com.Connected()) return symbols;
  TQmADOQuery* q = com.NewQuery();
  q->SetSQL("SELECT * FROM Symbole ORDER BY Pos");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    TSymbol& symbol = symbols.emplace_back();
    symbol.PosID = q->AsInteger("Pos");
    symbol.Symbol = q->AsString("Symbol");
    symbol.Description = q->AsString("Description");
    symbol.SymbolUnit = q->AsString("SymbolUnit");
  }
  q->Close();
  com.KillQuery(q);
  return symbols;
}

void TStartup::LoadUserSettings() {
  Log("Benutzereinstellungen laden");
  Splash("Einstellungen laden");
  settings_.LoadSettings();
}

}  // namespace zephra
