#include "app/core/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "engine/engine_settings.h"
#include "tests/support/db_fixture.h"
#include "tests/support/shell_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::ShellFixture;
using test::UpdateServer;

class StartupTest : public ::testing::Test, public ShellFixture {
 protected:
  StartupTest() {
    // Online against the loopback server; the server holds the update of the
    // version.info the data folder keeps, so no update is new unless a test says so.
    server_.Publish("2026-01-01", {});
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    app.Write("Zephra10.cfg", "[UpdateInfo]\nSource=" + server_.Url("/Update/Zephra10.INF") + "\n");
  }
  void GoOffline() {
    app.Write("Zephra10.cfg", "[UpdateInfo]\nSource=http://127.0.0.1:" +
                                  std::to_string(test::ClosedPort()) + "/Update/Zephra10.INF\n");
  }
  void Marker() { app.Write("DoUpdate", ""); }
  TIniFile Cfg() const { return TIniFile(AppDir() + "Zephra10.cfg", false); }
  int LogCount(const std::string& line) const {
    return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), line));
  }
  int Asks() const {
    int asks = 0;
    for (const auto& r : prompts.Records()) asks += r.Kind == ScriptedPrompts::TKind::Ask ? 1 : 0;
    return asks;
  }
  // A start of its own, as the program makes one per process.
  bool Start(TMainWindowState& windowState) {
    TStartup startup(env, windowState);
    startup.Run();
    return !startup.CloseDirect;
  }
  // A start with `file` (a FIFO, or something else but a regular file) in the place of a
  // database or a side file of one: it ends at once with the one error that names the
  // file, loads nothing and leaves the file as it was.
  void ExpectStartEndsNaming(const std::string& file) {
    const std::string before = test::EntryStanding(file);
    ScriptedPrompts ownPrompts;
    env.Prompts = &ownPrompts;
    TMainWindowState windowState;
    bool started = true;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(file, [&] { started = Start(windowState); }));
    env.Prompts = &prompts;
    EXPECT_FALSE(started);
    const auto messages = ownPrompts.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkError);
    EXPECT_EQ(messages[0].Text, "Cannot open database " + file + ": it is no regular file");
    EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
    EXPECT_EQ(test::EntryStanding(file), before);
  }

  UpdateServer server_;
};

TEST_F(StartupTest, CleanStartLoadsTheCatalogueAndSettings) {
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_TRUE(startup.Data().Online());
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
  EXPECT_GT(EngineGlobals().MotorList->Count(), 0);
  EXPECT_NE(EngineGlobals().CurrentCurrency, nullptr);
  EXPECT_FALSE(EngineGlobals().AIBNList.empty());
  EXPECT_NE(Globals().AppLanguage, nullptr);
  EXPECT_EQ(LogCount("Notwendige pr\u00fcfungen abgeschlossen"), 1);
  EXPECT_EQ(LogCount("PerformUpdate0"), 0);
  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_EQ(splash.Steps(), 19);
  EXPECT_EQ(state.SelectedMotor, nullptr);  // the sample catalogue has no motor 14
  ASSERT_NE(startup.Project, nullptr);
  EXPECT_FALSE(startup.Project->LCCLinked);
  ASSERT_FALSE(startup.SymbolList.empty());
  EXPECT_FALSE(startup.SymbolList.front().Symbol.empty());
  EXPECT_NE(Globals().TextBlockConn, nullptr);
}

// An update server that sends a byte now and then: the start goes on after a few
// seconds, offline, fetches the control file once and says why it is offline.
TEST_F(StartupTest, SlowUpdateServerLeavesTheStartOffline) {
  server_.SetSlowPath("/Update/Zephra10.INF");
  server_.SetSlowPath("/ressp.dat");
  fs::remove(AppDir() + "res/ressp.dat");
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
  EXPECT_FALSE(startup.Data().Online());
  EXPECT_EQ(startup.Data().OnlineCheck(), ocLate);
  EXPECT_EQ(startup.Data().OnlineCheckText(),
            TranslateText("Keine Update-Pr\u00fcfung: der Update-Server hat nicht rechtzeitig "
                          "geantwortet."));
  EXPECT_EQ(LogCount("Internetverbindung: keine Antwort in der Zeit"), 1);
  EXPECT_EQ(server_.Hits("/Update/Zephra10.INF"), 1);
  EXPECT_EQ(server_.Hits("/ressp.dat"), 0);  // no time left for it
  EXPECT_TRUE(prompts.Records().empty());
}

// The splash texts of a start, in their order.
class RecordingSplash : public SilentProgress {
 public:
  void NextStep(const std::string& info) override {
    SilentProgress::NextStep(info);
    Texts.push_back(info);
  }
  std::vector<std::string> Texts;
};

// The steps before the translations are loaded (the language load the last of them) are
// shown in the language of the user's system and registry, in the start's own words.
TEST_F(StartupTest, StepsBeforeTheLanguageLoadInTheProgramLanguage) {
  struct TCase {
    const char* Locale;
    int LangID;
    std::vector<std::string> Steps;
  };
  GoOffline();
  for (const TCase& c :
       {TCase{"de_DE.UTF-8",
              1031,
              {"Initialisieren ...", "Registry lesen ...", "Datenbanken entpacken ...",
               "Proxy laden ...", "Update konfigurieren ...", "Dateien vorbereiten",
               "Sprachen laden ..."}},
        TCase{"C.UTF-8",
              1033,
              {"Initialize ...", "Read Registry ...", "Extract DB Zip ...", "Load proxy ...",
               "Config Update...", "Prepare files", "Load Languages..."}}}) {
    SCOPED_TRACE(c.LangID);
    test::ScopedEnvironment environment;
    environment.Set("LC_ALL", c.Locale);
    temp.Write("config/registry.ini",
               "[SOFTWARE\\Kelvara\\Zephra10]\nLangID=" + std::to_string(c.LangID) + "\n");
    RecordingSplash steps;
    env.Splash = &steps;
    TMainWindowState windowState;
    TStartup startup(env, windowState);
    ASSERT_TRUE(startup.RunChecks());
    env.Splash = &splash;
    ASSERT_GE(steps.Texts.size(), c.Steps.size());
    EXPECT_EQ(std::vector<std::string>(steps.Texts.begin(), steps.Texts.begin() + c.Steps.size()),
              c.Steps);
  }
}

TEST_F(StartupTest, UnreleasedRegistryLanguageFallsBackTo1033) {
  temp.Write("config/registry.ini", "[SOFTWARE\\Kelvara\\Zephra10]\nLangID=1036\n");
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_EQ(Globals().ProgramLanguage, 1033);
}

TEST_F(StartupTest, MarkerWithNewPackageUnpacksItAndGoesOn) {
  const std::string scratch = temp.Dir() + "ZephraDB.db";
  fs::copy_file(AppDir() + "ZephraDB.db", scratch);
  test::SetVersionRow(scratch, DaysAgo(3), "10.9.9");
  test::TempFolder packageFolder;
  test::WritePackage(packageFolder.Dir() + "ZephraDB.dbzip", "ZephraDB.db", FileBytes(scratch));
  server_.Publish("2026-06-14",
                  {{"ZephraDB.dbzip", FileBytes(packageFolder.Dir() + "ZephraDB.dbzip")}});
  Marker();

  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_EQ(LogCount("Update abgeschlossen, Daten neu laden"), 3);
  EXPECT_EQ(server_.Hits("/Update/ZephraDB.dbzip"), 1);
  EXPECT_EQ(Globals().DataVersion, "10.9.9");
  EXPECT_FALSE(fs::exists(AppDir() + "ZephraDB.dbzip"));
  EXPECT_FALSE(fs::exists(AppDir() + "DoUpdate"));
  EXPECT_EQ(Cfg().ReadInteger("UpdateInfo", "UpdateID", -9), 3);
  EXPECT_TRUE(Cfg().ReadBool("History", "Show", false));
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
}

TEST_F(StartupTest, FourthForcedPassGivesUpAndCloses) {
  app.Write("Zephra10.cfg",
            "[UpdateInfo]\nUpdateID=3\nSource=" + server_.Url("/Update/Zephra10.INF") + "\n");
  Marker();
  TStartup startup(env, state);
  startup.Run();
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_FALSE(startup.StartRefused);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text.rfind("Update could not be performed", 0), 0u);
  EXPECT_EQ(Cfg().ReadInteger("UpdateInfo", "UpdateID", -9), 0);
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
}

TEST_F(StartupTest, OldCatalogueAsksOnceUnlessAnUpdateIsForced) {
  SetCatalogueDate(DaysAgo(61));
  prompts.AnswerAsk(kUpdateLater);
  TMainWindowState first;
  EXPECT_TRUE(Start(first));
  EXPECT_EQ(Asks(), 1);
  EXPECT_EQ(LogCount("PerformUpdate0"), 0);

  prompts.Clear();
  ResetEngineGlobals();
  Marker();
  TMainWindowState second;
  EXPECT_TRUE(Start(second));
  EXPECT_EQ(Asks(), 0);
}

TEST_F(StartupTest, ExpiredCatalogueOfflineEndsTheStart) {
  GoOffline();
  SetCatalogueDate(DaysAgo(181));
  prompts.AnswerAsk(kUpdateNow);
  TStartup startup(env, state);
  startup.Run();
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_FALSE(startup.Data().Online());
  EXPECT_EQ(Asks(), 1);
  EXPECT_EQ(LogCount("Update abgeschlossen, Daten neu laden"), 1);
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
}

TEST_F(StartupTest, NewVersionAsksOrIsForced) {
  server_.Publish("2026-06-01", {});
  prompts.AnswerAsk(kUpdateLater);
  TMainWindowState asked;
  EXPECT_TRUE(Start(asked));
  EXPECT_EQ(Asks(), 1);
  EXPECT_EQ(LogCount("PerformUpdate0"), 0);

  prompts.Clear();
  ResetEngineGlobals();
  server_.Publish("2026-06-01", {}, true);
  TMainWindowState forced;
  EXPECT_TRUE(Start(forced));
  EXPECT_EQ(Asks(), 0);
  EXPECT_EQ(LogCount("PerformUpdate0"), 1);
}

TEST_F(StartupTest, MissingLanguageDatabaseForcesThePasses) {
  GoOffline();
  fs::remove(AppDir() + "LangStr.db");
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_EQ(LogCount("Update abgeschlossen, Daten neu laden"), 3);
  EXPECT_EQ(Cfg().ReadInteger("UpdateInfo", "UpdateID", -9), 3);
}

// The language or main database as a FIFO (or anything else but a regular file, which
// no update replaces), or a FIFO in the place of a side file of either that SQLite opens
// of its own accord (the rollback journal, the write-ahead log or that log's index): the
// start ends with an error that names the file, waits on none and loads nothing.
TEST_F(StartupTest, DatabaseOrSideFileThatIsNoRegularFileEndsTheStartNamingIt) {
  GoOffline();
  for (const char* name : {"LangStr.db", "ZephraDB.db"}) {
    for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
      const std::string database = AppDir() + name;
      const std::string path = database + ending;
      SCOPED_TRACE(path);
      if (path == database) fs::rename(database, database + ".kept");
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      ExpectStartEndsNaming(path);
      fs::remove(path);
      if (path == database) fs::rename(database + ".kept", database);
    }
  }
}

// The language database or the catalogue standing there but not whole: cut short, of
// garbage, empty, or with pages overwritten. The start ends with one error that names the
// file and why, in the program's language (the translations are not loaded yet and may be
// what is damaged), loads nothing, and leaves the file as it was with nothing beside it
// (no journal, no write-ahead log, no copy).
struct TDamageCase {
  const char* Name;
  const char* File;
  std::function<std::string(std::string)> Damage;
  int LangID;
  const char* Message;  // "<file>" stands for the file's path
};

void PrintTo(const TDamageCase& c, std::ostream* os) { *os << c.Name; }

// The names in `folder` that begin with `name`.
std::set<std::string> EntriesBeginningWith(const std::string& folder, const std::string& name) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.rfind(name, 0) == 0) names.insert(entryName);
  }
  return names;
}

class DamagedDatabaseTest : public StartupTest, public ::testing::WithParamInterface<TDamageCase> {
 protected:
  // Damages the case's file and runs `startup` in the case's language: it tells the user
  // the case's message alone, as a message of `kind`, and leaves the file as it was with
  // nothing beside it.
  void StartOnTheDamage(TStartup& startup, TMessageKind kind) {
    const TDamageCase& c = GetParam();
    GoOffline();
    if (c.LangID == 1031)
      temp.Write("config/registry.ini", "[SOFTWARE\\Kelvara\\Zephra10]\nLangID=1031\n");
    const std::string file = AppDir() + c.File;
    app.Write(c.File, c.Damage(FileBytes(file)));
    const std::string damaged = FileBytes(file);
    const std::set<std::string> beside = EntriesBeginningWith(AppDir(), c.File);

    startup.Run();
    const auto messages = prompts.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].MessageKind, kind);
    std::string expected = c.Message;
    expected.replace(expected.find("<file>"), 6, file);
    EXPECT_EQ(messages[0].Text, expected);
    EXPECT_EQ(FileBytes(file), damaged);
    EXPECT_EQ(EntriesBeginningWith(AppDir(), c.File), beside);
  }
};

class StartupOnADamagedDatabase : public DamagedDatabaseTest {};

TEST_P(StartupOnADamagedDatabase, EndsNamingItAndWritesNothingBesideIt) {
  const TDamageCase& c = GetParam();
  TStartup startup(env, state);
  StartOnTheDamage(startup, TMessageKind::mkError);
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_TRUE(startup.StartRefused);
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
  EXPECT_EQ(LogCount("PerformUpdate0"), 0);
  // the start's last step before the refusal, in the program's language
  EXPECT_EQ(splash.LastInfo(), c.LangID == 1031 ? "Proxy laden ..." : "Load proxy ...");
}

std::string FirstHalf(std::string bytes) { return bytes.substr(0, bytes.size() / 2); }

// The damage of a whole database that lacks the table `table`.
std::function<std::string(std::string)> WithoutTable(const std::string& table) {
  return
      [table](std::string bytes) { return test::DatabaseBytesAfter(bytes, "DROP TABLE " + table); };
}

INSTANTIATE_TEST_SUITE_P(
    Damages, StartupOnADamagedDatabase,
    ::testing::Values(
        TDamageCase{"CatalogueCutShort", "ZephraDB.db", FirstHalf, 1033,
                    "Cannot open database <file>: it is cut short"},
        TDamageCase{"LanguageDatabaseCutShortInGerman", "LangStr.db", FirstHalf, 1031,
                    "Die Datenbank <file> kann nicht ge\u00f6ffnet werden: sie ist "
                    "unvollst\u00e4ndig"},
        TDamageCase{"CatalogueOfGarbage", "ZephraDB.db",
                    [](std::string bytes) { return std::string(bytes.size(), '\x5a'); }, 1033,
                    "Cannot open database <file>: it holds no database"},
        TDamageCase{"EmptyLanguageDatabase", "LangStr.db",
                    [](std::string) { return std::string(); }, 1033,
                    "Cannot open database <file>: it holds no database"},
        // the header whole, 16 KiB in the middle overwritten
        TDamageCase{
            "CataloguePagesOverwritten", "ZephraDB.db",
            [](std::string bytes) { return bytes.replace(bytes.size() / 2, 16384, 16384, '\x5a'); },
            1033, "Cannot open database <file>: it is damaged"},
        // whole SQLite files that are no catalogue or language database
        TDamageCase{"CatalogueWithoutItsCurrenciesInGerman", "ZephraDB.db",
                    WithoutTable("Currency_Data"), 1031,
                    "Die Datenbank <file> kann nicht ge\u00f6ffnet werden: ihr "
                    "fehlt die Tabelle Currency_Data"},
        TDamageCase{"LanguageDatabaseOfOneTable", "LangStr.db",
                    [](std::string) { return test::OneTableDatabaseBytes(); }, 1033,
                    "Cannot open database <file>: it lacks the table Translations"},
        TDamageCase{"CatalogueInWriteAheadLogMode", "ZephraDB.db", test::InWriteAheadLogMode, 1033,
                    "Cannot open database <file>: it is kept in write-ahead-log "
                    "mode"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A text database or the history database standing there but failing the check of its
// kind: the start goes on with the catalogue, tells the user once which file it is and
// why, in the program's language, never opens it (its texts, or the change history, are
// not read) and leaves it as it was with nothing beside it. The other text databases open.
class StartupOnADamagedOptionalDatabase : public DamagedDatabaseTest {};

TEST_P(StartupOnADamagedOptionalDatabase, GoesOnWithoutItNamingItAndWhy) {
  const std::string stem = fs::path(GetParam().File).stem().string();
  TStartup startup(env, state);
  StartOnTheDamage(startup, TMessageKind::mkWarning);
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_FALSE(startup.StartRefused);
  ASSERT_NE(EngineGlobals().ListOfFans, nullptr);
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
  EXPECT_EQ(startup.HistoryConnection() == nullptr, stem == "History");
  for (const char* text : {"TxtSDesc", "TxtDesc", "TxtTender", "TxtNoti", "TxtBS"})
    EXPECT_EQ(startup.Data().TextDatabase(text)->Connected(), stem != text) << text;
  EXPECT_EQ(Globals().TextBlockConn == nullptr, stem == "TxtBS");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, StartupOnADamagedOptionalDatabase,
    ::testing::Values(
        TDamageCase{"TextBlocksCutShort", "TxtBS.db", FirstHalf, 1033,
                    "Cannot open database <file>: it is cut short. The program goes on "
                    "without its texts."},
        TDamageCase{"DescriptionsWithoutProductInfosInGerman", "TxtDesc.db",
                    WithoutTable("ProductInfos"), 1031,
                    "Die Datenbank <file> kann nicht ge\u00f6ffnet werden: ihr fehlt die "
                    "Tabelle ProductInfos. Das Programm arbeitet ohne ihre Texte weiter."},
        TDamageCase{"TenderTextsInWriteAheadLogMode", "TxtTender.db", test::InWriteAheadLogMode,
                    1033,
                    "Cannot open database <file>: it is kept in write-ahead-log mode. The "
                    "program goes on without its texts."},
        TDamageCase{"HistoryOfGarbage", "History.db",
                    [](std::string bytes) { return std::string(bytes.size(), '\x5a'); }, 1033,
                    "Cannot open database <file>: it holds no database. The program goes "
                    "on without the change history."},
        TDamageCase{"HistoryOfOneTableInGerman", "History.db",
                    [](std::string) { return test::OneTableDatabaseBytes(); }, 1031,
                    "Die Datenbank <file> kann nicht ge\u00f6ffnet werden: ihr fehlt die "
                    "Tabelle History. Das Programm arbeitet ohne die \u00c4nderungshistorie "
                    "weiter."}),
    [](const auto& info) { return std::string(info.param.Name); });

// A change to the catalogue that a copy of the program killed on the way left unfinished
// (its rollback journal beside the catalogue, the changed pages in it): the start rolls it
// back, as the program's own connection would, and goes on with the catalogue as it was
// before the change.
TEST_F(StartupTest, AChangeAKilledCopyLeftUnfinishedIsRolledBack) {
  GoOffline();
  const std::string catalogue = AppDir() + "ZephraDB.db";
  const std::string before = test::RawValue(catalogue, "SELECT group_concat(Version) FROM Version");
  test::LeaveUnfinishedChange(
      catalogue, "UPDATE Version SET Version = 'unfinished'; UPDATE Translations SET en = 'x';");
  ASSERT_TRUE(fs::exists(catalogue + "-journal"));
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_FALSE(fs::exists(catalogue + "-journal"));
  EXPECT_EQ(test::RawValue(catalogue, "SELECT group_concat(Version) FROM Version"), before);
  EXPECT_NE(Globals().DataVersion, "unfinished");
  EXPECT_NE(TranslateText("Ventilator wird geladen"), "x");
}

// The names in the data folder of the databases and their packages, with the SHA-256 of
// each.
std::map<std::string, std::string> DatabasesAndPackages(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".db" || ext == ".dbzip")
      files[entry.path().filename().string()] = Sha256OfFile(entry.path().string());
  }
  return files;
}

// A package beside the program that is not installed, in the user's language: the start
// tells the user once which package it is and why, and goes on with the catalogue as it
// was; the package stays, and no database or package changes. A package that is broken or
// holds no catalogue the program starts on is called broken; one that is no regular file,
// or that cannot be put in place here, is not.
struct TPackageStart {
  const char* Name;
  int LangID;
  // Puts the package (and what keeps it from its place) into the data folder.
  std::function<void(const std::string& appDir)> Arrange;
  const char* Message;  // "<app>" stands for the data folder
};

void PrintTo(const TPackageStart& c, std::ostream* os) { *os << c.Name; }

class StartupWithAPackageNotInstalled : public StartupTest,
                                        public ::testing::WithParamInterface<TPackageStart> {};

TEST_P(StartupWithAPackageNotInstalled, KeepsTheCatalogueAndNamesThePackageAndWhy) {
  const TPackageStart& c = GetParam();
  GoOffline();
  temp.Write("config/registry.ini",
             "[SOFTWARE\\Kelvara\\Zephra10]\nLangID=" + std::to_string(c.LangID) + "\n");
  c.Arrange(AppDir());
  const auto before = DatabasesAndPackages(AppDir());

  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_FALSE(startup.StartRefused);
  std::string expected = c.Message;
  for (const auto& [mark, text] : {std::pair<std::string, std::string>{"<app>", AppDir()},
                                   {"<pid>", std::to_string(::getpid())}}) {
    for (auto at = expected.find(mark); at != std::string::npos; at = expected.find(mark))
      expected.replace(at, mark.size(), text);
  }
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkWarning);
  EXPECT_EQ(messages[0].Text, expected);
  EXPECT_EQ(DatabasesAndPackages(AppDir()), before);
  ASSERT_NE(EngineGlobals().ListOfFans, nullptr);
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
}

void PackageOf(const std::string& appDir, const std::string& database) {
  test::WritePackage(appDir + "ZephraDB.dbzip", "ZephraDB.db", database);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, StartupWithAPackageNotInstalled,
    ::testing::Values(
        TPackageStart{"CatalogueCutShort", 1033,
                      [](const std::string& appDir) {
                        PackageOf(appDir, FirstHalf(FileBytes(appDir + "ZephraDB.db")));
                      },
                      "The database package <app>ZephraDB.dbzip is broken (ZephraDB.db in it: it "
                      "is cut short): ZephraDB.db stays as it was."},
        TPackageStart{"CatalogueCutShortInGerman", 1031,
                      [](const std::string& appDir) {
                        PackageOf(appDir, FirstHalf(FileBytes(appDir + "ZephraDB.db")));
                      },
                      "Das Datenbankpaket <app>ZephraDB.dbzip ist fehlerhaft (ZephraDB.db darin: "
                      "sie ist unvollst\u00e4ndig): ZephraDB.db bleibt unver\u00e4ndert."},
        TPackageStart{"CatalogueWithoutItsTypeTableInGerman", 1031,
                      [](const std::string& appDir) {
                        PackageOf(appDir,
                                  test::SampleDatabaseBytes("ZephraDB.db", "DROP TABLE Typdaten"));
                      },
                      "Das Datenbankpaket <app>ZephraDB.dbzip ist fehlerhaft (ZephraDB.db darin: "
                      "ihr fehlt die Tabelle Typdaten): ZephraDB.db bleibt unver\u00e4ndert."},
        TPackageStart{
            "LanguageDatabaseAsCatalogue", 1033,
            [](const std::string& appDir) { PackageOf(appDir, FileBytes(appDir + "LangStr.db")); },
            "The database package <app>ZephraDB.dbzip is broken (ZephraDB.db in it: it "
            "lacks the table AccAdd_Files): ZephraDB.db stays as it was."},
        TPackageStart{"CatalogueInWriteAheadLogMode", 1033,
                      [](const std::string& appDir) {
                        PackageOf(appDir, test::InWriteAheadLogMode(
                                              test::PackagedDatabaseBytes("ZephraDB")));
                      },
                      "The database package <app>ZephraDB.dbzip is broken (ZephraDB.db in it: it "
                      "is kept in write-ahead-log mode): ZephraDB.db stays as it was."},
        TPackageStart{
            "AFolder", 1033,
            [](const std::string& appDir) { fs::create_directory(appDir + "ZephraDB.dbzip"); },
            "The database package <app>ZephraDB.dbzip was not applied: it is no "
            "regular file."},
        TPackageStart{
            "AFolderInGerman", 1031,
            [](const std::string& appDir) { fs::create_directory(appDir + "ZephraDB.dbzip"); },
            "Das Datenbankpaket <app>ZephraDB.dbzip wurde nicht eingespielt: es ist "
            "keine regul\u00e4re Datei."},
        TPackageStart{"StagingNameInTheWay", 1033,
                      [](const std::string& appDir) {
                        PackageOf(appDir, test::PackagedDatabaseBytes("ZephraDB"));
                        fs::create_directory(StagingName(appDir + "ZephraDB.db", "unpack"));
                      },
                      "The database package <app>ZephraDB.dbzip could not be applied here "
                      "(<app>.ZephraDB.db.unpack-<pid>~ is in the way): ZephraDB.db stays as it "
                      "was, the package stays for the next start."},
        TPackageStart{"StagingNameInTheWayInGerman", 1031,
                      [](const std::string& appDir) {
                        PackageOf(appDir, test::PackagedDatabaseBytes("ZephraDB"));
                        fs::create_directory(StagingName(appDir + "ZephraDB.db", "unpack"));
                      },
                      "Das Datenbankpaket <app>ZephraDB.dbzip lie\u00df sich hier nicht "
                      "einspielen (<app>.ZephraDB.db.unpack-<pid>~ steht im Weg): ZephraDB.db "
                      "bleibt unver\u00e4ndert, das Paket bleibt f\u00fcr den n\u00e4chsten Start "
                      "liegen."}),
    [](const auto& info) { return std::string(info.param.Name); });

// An update that brings a catalogue cut short (listed with its own size and SHA-256): the
// update is not applied, the user is told once although the forced update passes twice
// (the second time as the flag stays set), and the start goes on with the catalogue as it
// was; the update is still offered.
TEST_F(StartupTest, UpdateBringingACatalogueCutShortIsNotApplied) {
  const std::string catalogue = FileBytes(AppDir() + "ZephraDB.db");
  server_.Publish("2026-06-14",
                  {{"ZephraDB.dbzip", test::ZipBytes("ZephraDB.db", FirstHalf(catalogue))}});
  Marker();
  prompts.AnswerAsk(kUpdateLater);
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_FALSE(startup.StartRefused);
  EXPECT_EQ(LogCount("Update abgeschlossen, Daten neu laden"), 2);
  EXPECT_EQ(server_.Hits("/Update/ZephraDB.dbzip"), 2);
  EXPECT_EQ(Asks(), 1);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text,
            "The update's file ZephraDB.dbzip is broken (ZephraDB.db in it: it is cut short): "
            "the update was not applied.");
  EXPECT_TRUE(FileBytes(AppDir() + "ZephraDB.db") == catalogue) << "the catalogue as it was";
  EXPECT_FALSE(fs::exists(AppDir() + "ZephraDB.dbzip"));
  ASSERT_NE(EngineGlobals().ListOfFans, nullptr);
  EXPECT_GT(EngineGlobals().ListOfFans->Count(), 0);
}

// A link in the daily picture archive's place, to an archive of an earlier day or to
// nothing: the renewal replaces no link. The link and what it leads to stay as they were,
// no staging file is left, and the user is told once which file is in the way.
TEST_F(StartupTest, ALinkInTheDailyArchivesPlaceStaysAndIsNamed) {
  server_.SetPath("/ressp.dat", test::PictureArchiveBytes("today's picture"));
  test::TempFolder outside;
  const std::string earlier = test::PictureArchiveBytes("an earlier day's picture");
  outside.Write("ressp.dat", earlier);
  // written long before the start's day
  fs::last_write_time(outside.Path() / "ressp.dat",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  const std::string archive = AppDir() + "res/ressp.dat";
  for (const fs::path& leadsTo : {outside.Path() / "ressp.dat", outside.Path() / "nothing"}) {
    SCOPED_TRACE(leadsTo.string());
    prompts.Clear();
    fs::remove(archive);
    fs::create_symlink(leadsTo, archive);
    TMainWindowState windowState;
    ASSERT_TRUE(Start(windowState));
    const auto messages = prompts.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "The update's file ressp.dat could not be put in place here (" +
                                    archive + " is in the way): the update was not applied.");
    EXPECT_EQ(fs::read_symlink(archive), leadsTo);
    EXPECT_EQ(FileBytes((outside.Path() / "ressp.dat").string()), earlier);
    EXPECT_FALSE(fs::exists(outside.Path() / "nothing"));
    EXPECT_EQ(EntriesBeginningWith(AppDir() + "res", "."), std::set<std::string>{});
  }
}

// Once the languages are loaded the start words its messages on a broken update file and
// on a broken package of the second unpacking (the one after an update pass) through the
// translation: a catalogue that words them otherwise is shown, in English and in German.
// The update is accepted after the language load; the package is broken while it is
// asked.
struct TTranslatedRefusals {
  int LangID;
  const char* Column;  // of the catalogue's translations
  std::map<std::string, std::string> CatalogueWords;
  std::vector<std::string> Messages;  // "<app>" stands for the data folder
};

void PrintTo(const TTranslatedRefusals& c, std::ostream* os) { *os << c.LangID; }

class StartupAfterTheLanguageLoad : public StartupTest,
                                    public ::testing::WithParamInterface<TTranslatedRefusals> {};

// Scripted prompts that do something more while the user is asked.
class ActingPrompts : public ScriptedPrompts {
 public:
  std::function<void()> OnAsk;
  int Ask(const TQuestion& question) override {
    OnAsk();
    return ScriptedPrompts::Ask(question);
  }
};

TEST_P(StartupAfterTheLanguageLoad, TellsOfBrokenFilesInTheCataloguesWords) {
  const TTranslatedRefusals& c = GetParam();
  std::string script;
  for (const auto& [key, words] : c.CatalogueWords)
    script += "UPDATE Translations SET " + std::string(c.Column) + " = '" + words +
              "' WHERE ID = '" + key + "';";
  test::CreateSQLiteFile(AppDir() + "ZephraDB.db", script);
  temp.Write("config/registry.ini",
             "[SOFTWARE\\Kelvara\\Zephra10]\nLangID=" + std::to_string(c.LangID) + "\n");
  const std::string catalogue = FileBytes(AppDir() + "ZephraDB.db");
  server_.Publish("2026-06-14",
                  {{"ZephraDB.dbzip", test::ZipBytes("ZephraDB.db", FirstHalf(catalogue))}});
  ActingPrompts asking;
  asking.OnAsk = [this] { app.Write("TxtBS.dbzip", "no zip archive"); };
  asking.AnswerAsk(kUpdateNow);
  env.Prompts = &asking;
  TStartup startup(env, state);
  startup.Run();
  env.Prompts = &prompts;
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_EQ(LogCount("Update abgeschlossen, Daten neu laden"), 1);
  std::vector<std::string> told;
  for (const auto& message : asking.Messages()) told.push_back(message.Text);
  std::vector<std::string> expected;
  for (std::string message : c.Messages) {
    if (const auto at = message.find("<app>"); at != std::string::npos)
      message.replace(at, 5, AppDir());
    expected.push_back(message);
  }
  EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StartupAfterTheLanguageLoad,
    ::testing::Values(
        TTranslatedRefusals{
            1033,
            "en",
            {{"Die Datei %1 des Updates ist fehlerhaft (%2): das Update wurde nicht eingespielt.",
              "Update file %1 is faulty (%2); the update was not installed."},
             {"Das Datenbankpaket %1 ist fehlerhaft (%2): %3 bleibt unver\u00e4ndert.",
              "Database package %1 is faulty (%2); %3 was kept."},
             {"l\u00e4sst sich nicht entpacken", "it does not unpack"},
             {"sie ist unvollst\u00e4ndig", "it is truncated"}},
            {"Update file ZephraDB.dbzip is faulty (ZephraDB.db in it: it is truncated); the "
             "update was not installed.",
             "Database package <app>TxtBS.dbzip is faulty (it does not unpack); TxtBS.db was "
             "kept."}},
        TTranslatedRefusals{
            1031,
            "de",
            {{"Die Datei %1 des Updates ist fehlerhaft (%2): das Update wurde nicht eingespielt.",
              "Update-Datei %1 fehlerhaft (%2); das Update wurde nicht installiert."},
             {"Das Datenbankpaket %1 ist fehlerhaft (%2): %3 bleibt unver\u00e4ndert.",
              "Datenbankpaket %1 fehlerhaft (%2); %3 wurde behalten."},
             {"l\u00e4sst sich nicht entpacken", "nicht entpackbar"},
             {"sie ist unvollst\u00e4ndig", "sie ist abgeschnitten"}},
            {"Update-Datei ZephraDB.dbzip fehlerhaft (ZephraDB.db darin: sie ist abgeschnitten); "
             "das Update wurde nicht installiert.",
             "Datenbankpaket <app>TxtBS.dbzip fehlerhaft (nicht entpackbar); TxtBS.db wurde "
             "behalten."}}),
    [](const auto& info) { return std::to_string(info.param.LangID); });

// An installed catalogue that was not copied into the user's data folder, being cut
// short: the start ends naming the installed file.
TEST_F(StartupTest, InstalledCatalogueNotCopiedEndsTheStartNamingIt) {
  GoOffline();
  env.InstalledDamage = {"/opt/zephra/share/Zephra10/ZephraDB.db", kWhyCutShort};
  TStartup startup(env, state);
  startup.Run();
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_TRUE(startup.StartRefused);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text,
            "Cannot open database /opt/zephra/share/Zephra10/ZephraDB.db: it is cut short");
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
}

// The catalogue beside the program replaced by something that is no regular file, and
// no ZEPHRA_HOME: the data folder search keeps the program's folder, whose catalogue it
// is, and the start ends naming it and why, making no folder of the user's.
class StartupBesideTheProgram : public StartupTest,
                                public ::testing::WithParamInterface<test::TSpecialEntry> {};

TEST_P(StartupBesideTheProgram, CatalogueThatIsNoRegularFileEndsTheStartNamingIt) {
  GoOffline();
  test::ScopedEnvironment environment;
  environment.Set("ZEPHRA_HOME", nullptr);
  const std::string userData = temp.Dir() + "data";
  environment.Set("XDG_DATA_HOME", userData.c_str());
  const std::string catalogue = AppDir() + "ZephraDB.db";
  fs::remove(catalogue);
  if (!GetParam().Make(catalogue)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
  // the program's folder as the program gives it, without the closing "/"
  env.AppDir = FindDataFolder(app.Path().string());
  EXPECT_EQ(env.AppDir, AppDir());
  ExpectStartEndsNaming(catalogue);
  EXPECT_FALSE(fs::exists(userData));
}

INSTANTIATE_TEST_SUITE_P(Entries, StartupBesideTheProgram,
                         ::testing::ValuesIn(test::SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StartupTest, NewerProgramIsOnlyAnnounced) {
  server_.Publish("2026-01-01", {}, false, "99.0.0");
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].Text.find("99.0.0"), std::string::npos);
  EXPECT_EQ(LogCount("PerformUpdate0"), 0);
}

TEST_F(StartupTest, NewVersionWithTwoInstancesShowsTheErrorBox) {
  server_.Publish("2026-06-01", {});
  instances = 2;
  TStartup startup(env, state);
  startup.Run();
  EXPECT_FALSE(startup.CloseDirect);
  EXPECT_EQ(Asks(), 0);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkError);
}

TEST_F(StartupTest, NoWriteAccessLoadsNothing) {
  writeAccess = false;
  TStartup startup(env, state);
  startup.Run();
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_FALSE(startup.AppDirAccess);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].Text.find(AppDir()), std::string::npos);
  EXPECT_EQ(EngineGlobals().ListOfFans, nullptr);
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_FALSE(fs::exists(AppDir() + "Zephra10.ini"));
}

TEST_F(StartupTest, DataMaintenanceFolderEndsTheProcess) {
  env.AppDir = AppDir() + "Datenpflege_Zephra10/";
  TStartup startup(env, state);
  startup.Run();
  EXPECT_TRUE(startup.EndProcess);
  EXPECT_TRUE(startup.CloseDirect);
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(StartupTest, CommandLineFileSurvivesAStartEndingAtAGate) {
  app.Write("Zephra10.cfg",
            "[UpdateInfo]\nUpdateID=3\nSource=" + server_.Url("/Update/Zephra10.INF") + "\n");
  Marker();
  env.Arguments = {"/home/u/plant.ZPPF"};
  TMainWindowState first;
  EXPECT_FALSE(Start(first));
  EXPECT_EQ(Cfg().ReadString("LoadDataFile", "FileName", ""), "/home/u/plant.ZPPF");

  env.Arguments.clear();
  prompts.Clear();
  TMainWindowState second;
  EXPECT_TRUE(Start(second));
  EXPECT_EQ(second.FileToOpen, "/home/u/plant.ZPPF");
  EXPECT_TRUE(second.ShowHistory);
  EXPECT_FALSE(Cfg().SectionExists("LoadDataFile"));

  ResetEngineGlobals();
  TMainWindowState third;
  EXPECT_TRUE(Start(third));
  EXPECT_EQ(third.FileToOpen, "");
  EXPECT_FALSE(third.ShowHistory);
}

}  // namespace
}  // namespace zephra
