/*
 * Checks the process-wide settings record, the helpers that read it (units, languages, print
 * scale, category codes, option records) and the choice, seeding and cleaning of the program's
 * folders. The settings tests change the one object behind Globals() in place, so their fixture
 * resets it before and after each test. The folder tests build a small installation in a temporary
 * folder, with "bin" beside "share/Zephra10", point environment variables at it and then call the
 * function under test; the variables have to be set before that call. What arrives on disk is
 * compared with the bytes that were installed.
 */
#include "base/globals.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/db/sqlite_connection.h"
#include "base/i18n/translations.h"
#include "base/text/convert.h"
#include "base/text/format_settings.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// An SQLite database of several pages at `file`; its bytes.
// The sample catalogue's database of the file's name, installed as the file.
std::string InstalledDatabase(const std::string& file) {
  // The stream is a temporary and closes at the end of its statement, so the file is complete
  // before the function returns. The bytes come back for tests that compare a copy with them or
  // damage them.
  fs::create_directories(fs::path(file).parent_path());
  const std::string bytes = test::SampleDatabaseBytes(fs::path(file).filename().string());
  std::ofstream(file, std::ios::binary) << bytes;
  return bytes;
}

// The data folder of the program in tmp's "bin" without ZEPHRA_HOME, below tmp's "xdg".
std::string UsersDataFolder(const TempFolder& tmp, test::ScopedEnvironment& env,
                            TDatabaseFileFault& damage) {
  // ZEPHRA_HOME has to go, since it would win over XDG_DATA_HOME. The environment object belongs
  // to the caller, so the variables stay as set here for the rest of the test.
  env.Set("ZEPHRA_HOME", nullptr);
  env.Set("XDG_DATA_HOME", (tmp.Dir() + "xdg").c_str());
  return FindDataFolder(tmp.Dir() + "bin", &damage);
}

// Globals() is one object for the whole process, so a value left by one test would reach the next
// without these resets.
class GlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
};

TEST_F(GlobalsTest, Defaults) {
  const TGlobals& g = Globals();
  EXPECT_EQ(g.DBProvider, "Microsoft.JET.OLEDB.4.0");
  EXPECT_EQ(g.LastUpdate, EncodeDate(2021, 1, 1));
  EXPECT_EQ(g.PrintLanguage, g.ProgramLanguage);
  EXPECT_EQ(g.DataSheetPrintOptions.PrintLanguage, g.ProgramLanguage);
  EXPECT_TRUE(g.DataSheetPrintOptions.DataSheetCompact);
  EXPECT_FALSE(g.DataSheetPrintOptions.DataSheet);
  EXPECT_TRUE(g.ExportZIPOptions.ShowInExplorer);
  EXPECT_FALSE(g.ExportZIPOptions.DataSheet);
  EXPECT_FALSE(g.LCCExportOptions.ShowInExplorer);
  // Tied to the other field and not to a number, so the lower count can change without this test.
  EXPECT_EQ(g.BDmaxCount, g.BDminCount + 2);
  EXPECT_DOUBLE_EQ(g.AirDensity, 1.15);
  EXPECT_EQ(g.CurAirflowUnit, "m\u00b3/h");
  EXPECT_EQ(g.CurSoundUnit, "dB(A)");
  EXPECT_FALSE(g.ProxySettings.UseProxy);
  EXPECT_EQ(g.ProxySettings.Port, 80);
  EXPECT_FALSE(g.MyAddress.Firma.empty());
  EXPECT_TRUE(g.MyAddress.MyName.empty());
}

// LC_ALL comes before LANG, and an empty value counts as not set. Any German locale gives 1031,
// de_AT as well as de_DE; the others tried here, and none at all, give 1033.
TEST_F(GlobalsTest, SystemLanguageFromLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    int expected;
  };
  const Case cases[] = {{"de_DE.UTF-8", "en_US", 1031},
                        {"", "de_AT.UTF-8", 1031},
                        {"", "en_GB.UTF-8", 1033},
                        {"fr_FR", "de_DE", 1033},
                        {"", "", 1033}};
  test::ScopedEnvironment env;
  // LC_MESSAGES ranks between the other two, so a value from the machine running the test could
  // decide the cases with an empty LC_ALL.
  env.Set("LC_MESSAGES", nullptr);
  for (const Case& c : cases) {
    env.Set("LC_ALL", c.lcAll);
    env.Set("LANG", c.lang);
    EXPECT_EQ(SystemLanguageID(), c.expected) << c.lcAll << " / " << c.lang;
  }
}

TEST_F(GlobalsTest, UnitsAndConversions) {
  SetSelUnit(1);
  EXPECT_EQ(Globals().CurAirflowUnit, "cfm");
  EXPECT_EQ(Globals().CurPressureUnit, "inWG");
  // This choice stays in force to the end of the test: the placeholders further down read "l/s"
  // and "Pa" from it.
  SetSelUnit(2);
  EXPECT_EQ(Globals().CurAirflowUnit, "l/s");
  EXPECT_EQ(Globals().CurPressureUnit, "Pa");
  SetLwAUnitSystem(0);
  EXPECT_EQ(Globals().CurSoundPowerText, "Lw");
  EXPECT_EQ(Globals().CurSoundPowerHtml, "L<sub>W</sub>");
  EXPECT_EQ(Globals().CurSoundUnit, "dB");

  EXPECT_EQ(PowerUnitText(1, 0), "HP");
  // An index past the last unit gives an empty text, here and for the airflow unit 3 below.
  EXPECT_EQ(PowerUnitText(2, 0), "");
  EXPECT_EQ(AirflowUnitText(3, 1033), "");
  EXPECT_EQ(PressureUnitText(2, 0), "Pa");
  // The flag switches the conversion on: 1000 x 0.5886 = 588.6, while false hands the value back
  // as it is.
  EXPECT_DOUBLE_EQ(ConvAirflow(true, 1000), 588.6);
  EXPECT_DOUBLE_EQ(ConvAirflow(false, 1000), 1000);
  EXPECT_DOUBLE_EQ(ConvPressure(true, 1000), 4.016);

  // The placeholders match in whatever case they are written, as these three show. An unknown one,
  // or the bare prefix, comes back unchanged.
  EXPECT_EQ(UnitPlaceholderText("$PS_pressure"), "Pa");
  EXPECT_EQ(UnitPlaceholderText("$PS_Airflow"), "l/s");
  EXPECT_EQ(UnitPlaceholderText("$PS_POWER"), "kW");
  EXPECT_EQ(UnitPlaceholderText("$PS_OTHER"), "$PS_OTHER");
  EXPECT_EQ(UnitPlaceholderText("$PS"), "$PS");
}

TEST_F(GlobalsTest, UnitTextsAreTranslated) {
  TQmLanguage language;
  TQmLangItem* english = language.LangList().AddItem(1033);
  TQmTranslate* entry = english->Translations.AddItem();
  // Entries are looked up by their German text, so De_Txt must be exactly the text that the code
  // asks for; Text is what comes back.
  entry->De_Txt = "auf Anfrage";
  entry->Text = "on request";
  TQmTranslate* hp = english->Translations.AddItem();
  hp->De_Txt = "kW";
  hp->Text = "kW (en)";
  language.SetLangID(1033);
  // The record holds a bare pointer to a local of this test, so lookups through it must happen
  // before the test returns.
  Globals().AppLanguage = &language;
  // Language 0 stands for the one set at present, here 1033.
  EXPECT_EQ(PowerUnitText(0, 0), "kW (en)");
  EXPECT_EQ(PowerUnitText(0, 1036), "kW");  // not loaded, no fallbacks
  EXPECT_EQ(PriceOrOnRequest("EUR", 0), "on request");
  EXPECT_EQ(PriceOrOnRequest("EUR", -5), "on request");
  // Holds until the end of the test and gives the German form: a point for thousands, a comma for
  // decimals and two places.
  ScopedFormatSettings german(GermanFormatSettings());
  EXPECT_EQ(PriceOrOnRequest("EUR", 1234.5), "1.234,50 EUR");
}

TEST_F(GlobalsTest, PrintScale) {
  TGlobals& g = Globals();
  // No known screen scale counts as 100 %.
  g.ScreenScale = 0;
  EXPECT_DOUBLE_EQ(PrintScaleFactor(), 1.0);
  EXPECT_DOUBLE_EQ(PrintLineFactor(), 1.8);
  g.ScreenScale = 150;
  g.PrintScale = 120;
  // The print scale of 120 is set already but has no effect until UsePrintScale is on; then it
  // replaces the screen's 150.
  EXPECT_DOUBLE_EQ(PrintScaleFactor(), 1.5);
  g.UsePrintScale = true;
  EXPECT_DOUBLE_EQ(PrintScaleFactor(), 1.2);
  // The line factor shrinks as the scale grows. Both checked values fit 1.8 divided by the scale:
  // 1.8 / 1.0 = 1.8 and 1.8 / 1.2 = 1.5.
  EXPECT_DOUBLE_EQ(PrintLineFactor(), 1.5);
}

// Nine colours repeat, so the index counts modulo 9: 16 gives the colour of 7, 17 that of 8 and 18
// that of 0. A negative index gives black.
TEST_F(GlobalsTest, CompareColorCycle) {
  const std::pair<int, TColor> cases[] = {{0, kColorBlue},     {1, kColorRed},   {7, kColorAqua},
                                          {8, kColorFuchsia},  {9, kColorBlue},  {16, kColorAqua},
                                          {17, kColorFuchsia}, {18, kColorBlue}, {-1, kColorBlack}};
  for (const auto& [index, color] : cases) EXPECT_EQ(GetCompareColor(index), color) << index;
}

TEST_F(GlobalsTest, CategoryCodes) {
  struct Case {
    std::string code;
    int main, sub, serie;
  };
  // Missing parts become 0. A single part that is no number becomes 0 too, while four parts leave
  // the caller's variables untouched, which the starting value 7 makes visible.
  const Case cases[] = {{"12", 12, 0, 0},
                        {"12.3", 12, 3, 0},
                        {"12.3.45", 12, 3, 45},
                        {"x", 0, 0, 0},
                        {"1.2.3.4", 7, 7, 7}};
  for (const Case& c : cases) {
    int main = 7, sub = 7, serie = 7;
    SplitCatCode(c.code, main, sub, serie);
    EXPECT_EQ(main, c.main) << c.code;
    EXPECT_EQ(sub, c.sub) << c.code;
    EXPECT_EQ(serie, c.serie) << c.code;
  }
  int main = 0, sub = 0, serie = 0;
  // With two parts the conversion is strict: a letter, a blank before the digit or an empty part
  // throws, unlike the lone "x" above.
  EXPECT_THROW(SplitCatCode("12.x", main, sub, serie), ConvertError);
  EXPECT_THROW(SplitCatCode("12. 3", main, sub, serie), ConvertError);
  EXPECT_THROW(SplitCatCode("12.", main, sub, serie), ConvertError);

  std::string m = "?", s = "?", r = "?";
  SplitCatCodeStr("12.3", m, s, r);
  EXPECT_EQ(m + "|" + s + "|" + r, "12|3|");
  SplitCatCodeStr("7", m, s, r);
  EXPECT_EQ(m + "|" + s + "|" + r, "7||");
  // Four parts change nothing here either, so the result is still that of the call before; these
  // calls depend on their order.
  SplitCatCodeStr("1.2.3.4", m, s, r);
  EXPECT_EQ(m + "|" + s + "|" + r, "7||");
}

TEST_F(GlobalsTest, OptionRecords) {
  TDSPrintOptions options;
  options.Drawing = true;
  options.AddCharts = 5;
  options.PrintLanguage = 1036;
  // Clears the choices but keeps the language, which is a setting and not a choice of what to
  // print.
  ClearPrintOptions(options);
  EXPECT_FALSE(options.Drawing);
  EXPECT_EQ(options.AddCharts, 0);
  EXPECT_EQ(options.PrintLanguage, 1036);

  TExportOptions exportOptions;
  exportOptions.DataSheet = true;
  exportOptions.Tenders = true;
  exportOptions.ProductInfo = true;
  options.Wiring = true;
  options.DataSheet = true;
  // The data sheet of an export is the compact one: DataSheet sets DataSheetCompact and turns off
  // the full DataSheet that was on before. ProductInfo arrives as Description.
  PrintOptionsFromExport(exportOptions, options);
  EXPECT_TRUE(options.DataSheetCompact);
  EXPECT_FALSE(options.DataSheet);
  EXPECT_FALSE(options.Tender) << "needs Tenders and TenderPDF";
  EXPECT_TRUE(options.Description);
  EXPECT_TRUE(options.Wiring) << "other fields keep their values";
  exportOptions.TenderPDF = true;
  PrintOptionsFromExport(exportOptions, options);
  EXPECT_TRUE(options.Tender);

  TTLSOption tls{TTLSMounting::tmVertical, TTLSDataType::tdtPWW, "EC", "L", "A", 2000, 2500};
  TTLSOption copy;
  AssignTLSOption(tls, copy);
  EXPECT_EQ(copy.Height, 2500);
  ClearTLSOption(copy);
  EXPECT_EQ(copy.Mounting, TTLSMounting::tmHorizontal);
  EXPECT_EQ(copy.Width, 0);
  EXPECT_EQ(copy.MotorType, "");

  // The value 1 turns on the one filter and leaves the other off.
  Globals().ProdContainment = 1;
  EXPECT_TRUE(OnlyErPProducts());
  EXPECT_FALSE(OnlyAMCAProducts());
}

TEST_F(GlobalsTest, FoldersBelowDataAndTemp) {
  TempFolder tmp;
  // Both folders are given without a slash at the end; the paths in the record come back with one,
  // so names can be appended directly.
  InitFolders(tmp.Dir() + "app", tmp.Dir() + "tmp");
  const TGlobals& g = Globals();
  EXPECT_EQ(g.AppDir, tmp.Dir() + "app/");
  EXPECT_EQ(g.WDDir, tmp.Dir() + "app/Data/WD/");
  EXPECT_EQ(g.TLSPicsDir, tmp.Dir() + "tmp/pics/ACC/TLS/");
  // These folders must exist on disk after the call, down to nested ones such as pics/ACC/TLS,
  // which the test did not make.
  for (const std::string& dir : {g.ResDir, g.DrawingDir, g.ProjectTempDir, g.PIPicsDir,
                                 g.SlidePicsDir, g.Pics300Dir, g.Pics80Dir, g.TLSPicsDir}) {
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
  }
}

TEST_F(GlobalsTest, DataFolderChoice) {
  TempFolder tmp;
  const std::string exe = tmp.Dir() + "bin";
  // Plain text is enough here: with the program's own folder it is the presence of the catalogue
  // that decides, not its content.
  tmp.Write("bin/ZephraDB.db", "catalogue");
  tmp.Write("bin/LangStr.db", "texts");
  tmp.Write("bin/res/respi.dat", "pics");
  tmp.Write("bin/Zephra10.ini", "settings");
  test::ScopedEnvironment env;
  env.Set("ZEPHRA_HOME", nullptr);
  env.Set("XDG_DATA_HOME", (tmp.Dir() + "xdg").c_str());

  EXPECT_EQ(FindDataFolder(exe), exe + "/");  // writable and holds the catalogue
  const std::string seeded = tmp.Dir() + "xdg/Kelvara/Zephra10/";
  EXPECT_EQ(FindDataFolder(tmp.Dir() + "empty"), seeded);
  // Without the catalogue the same writable folder no longer counts, and the choice falls to the
  // user's data folder.
  fs::remove(tmp.Path() / "bin/ZephraDB.db");
  EXPECT_EQ(FindDataFolder(exe), seeded);

  env.Set("ZEPHRA_HOME", (tmp.Dir() + "home").c_str());
  EXPECT_EQ(FindDataFolder(exe), tmp.Dir() + "home/");
}

TEST_F(GlobalsTest, DataFolderSeededFromTheInstalledCatalogue) {
  TempFolder tmp;
  // There is no catalogue beside the program, so "bin" is not taken as the data folder and the
  // installation in "share" next to it becomes the source.
  tmp.Write("bin/zephra10", "program");
  const std::string catalogue = InstalledDatabase(tmp.Dir() + "share/Zephra10/ZephraDB.db");
  tmp.Write("share/Zephra10/res/respi.dat", "pics");
  tmp.Write("share/Zephra10/other.txt", "not copied");
  InstalledDatabase(tmp.Dir() + "share/Zephra10/LangStr.db");
  // A file the user already has is never replaced by the seeding, whatever it holds; this one is
  // not even a database.
  tmp.Write("xdg/Kelvara/Zephra10/LangStr.db", "kept");
  test::ScopedEnvironment env;
  TDatabaseFileFault damage;
  const std::string folder = UsersDataFolder(tmp, env, damage);
  EXPECT_EQ(folder, tmp.Dir() + "xdg/Kelvara/Zephra10/");
  // The fault converts to false while no installed database was found damaged.
  EXPECT_FALSE(damage) << damage.File << ": " << damage.Why;
  EXPECT_EQ(test::ReadFileText(folder + "ZephraDB.db"), catalogue);
  EXPECT_EQ(test::ReadFileText(folder + "LangStr.db"), "kept");
  EXPECT_TRUE(fs::exists(folder + "res/respi.dat"));
  EXPECT_FALSE(fs::exists(folder + "other.txt"));

  // a data folder named by ZEPHRA_HOME is seeded alike, made where it is missing
  env.Set("ZEPHRA_HOME", (tmp.Dir() + "home").c_str());
  EXPECT_EQ(FindDataFolder(tmp.Dir() + "bin"), tmp.Dir() + "home/");
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "home/ZephraDB.db"), catalogue);
  EXPECT_TRUE(fs::exists(tmp.Dir() + "home/res/respi.dat"));
}

// While it lives, files of the process can grow to `bytes` only: a write beyond fails
// (EFBIG), as on a full disk, whatever way the file is written.
class ScopedFileSizeLimit {
 public:
  // The signal has to be ignored before the limit drops: by default SIGXFSZ ends the process, and
  // the write would never return its error. Only the soft limit is lowered; the hard one stays, so
  // the destructor may raise it again without special rights.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse: the limit goes up first and the old handler comes back after it, so no
  // write in between meets the low limit with the signal active.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, perhaps in the middle of another
  // scope.
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

// The files below `folder`, by their paths relative to it.
std::vector<std::string> FilesBelow(const std::string& folder) {
  // The iterator throws when the folder is missing, so an empty result also means that the folder
  // exists. Empty subfolders do not show.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
  // Directory order is not defined, so the list is sorted by bytes: capitals come first,
  // "ZephraDB.db" before "res/".
  std::sort(files.begin(), files.end());
  return files;
}

// The installed documents come along with the pictures: every regular file below "Data"
// and "res", so that drawings, wiring diagrams and models show offline. A link there, to a
// file or a folder, is passed over, and what it leads to is not copied.
TEST_F(GlobalsTest, DataFolderGetsTheInstalledDocumentsButNoLink) {
  TempFolder tmp;
  tmp.Write("bin/zephra10", "program");
  const std::string share = tmp.Dir() + "share/Zephra10/";
  // Real databases are needed, as a damaged catalogue or language database would stop the seeding
  // before the documents are reached.
  InstalledDatabase(share + "ZephraDB.db");
  InstalledDatabase(share + "LangStr.db");
  tmp.Write("share/Zephra10/res/respi.dat", "pics");
  tmp.Write("share/Zephra10/Data/Drawing/RBR_450.png", "drawing");
  tmp.Write("share/Zephra10/Data/WD/WD-100.jpg", "wiring diagram");
  tmp.Write("share/Zephra10/Data/IFCFiles/RBR_450.ifc", "model");
  tmp.Write("outside/secret.txt", "not the installation's");
  // One link below each of the two copied folders, and then one to a whole folder.
  fs::create_symlink(tmp.Path() / "outside/secret.txt", share + "Data/Drawing/secret.png");
  fs::create_symlink(tmp.Path() / "outside/secret.txt", share + "res/secret.dat");
  fs::create_directory_symlink(tmp.Path() / "outside", share + "Data/Outside");
  test::ScopedEnvironment env;
  TDatabaseFileFault damage;
  const std::string folder = UsersDataFolder(tmp, env, damage);
  EXPECT_FALSE(damage);
  // The complete list is compared, so a file too many fails as well as one missing.
  EXPECT_EQ(FilesBelow(folder),
            (std::vector<std::string>{"Data/Drawing/RBR_450.png", "Data/IFCFiles/RBR_450.ifc",
                                      "Data/WD/WD-100.jpg", "LangStr.db", "ZephraDB.db",
                                      "res/respi.dat"}));
  EXPECT_EQ(test::ReadFileText(folder + "Data/WD/WD-100.jpg"), "wiring diagram");
}

// A seeding cut off on the way (the disk full after a few bytes of each file) leaves no
// part of a file under its name, no catalogue above all: the next start seeds the folder
// whole.
TEST_F(GlobalsTest, SeedingCutOffLeavesNoPartOfAFile) {
  TempFolder tmp;
  tmp.Write("bin/zephra10", "program");
  const std::string catalogue = InstalledDatabase(tmp.Dir() + "share/Zephra10/ZephraDB.db");
  const std::string texts = InstalledDatabase(tmp.Dir() + "share/Zephra10/LangStr.db");
  tmp.Write("share/Zephra10/res/pics/respi.dat", std::string(30000, 'p'));
  test::ScopedEnvironment env;
  TDatabaseFileFault damage;
  std::string folder;
  {
    // Half of the smaller database is less than either of them, so neither can be written whole.
    // The installation is written before this line and the limit ends with the block, which lets
    // the second start succeed.
    const ScopedFileSizeLimit diskFull(std::min(catalogue.size(), texts.size()) / 2);
    folder = UsersDataFolder(tmp, env, damage);
  }
  // Leftovers under temporary names would be listed too, so the copying has to clean up after its
  // failure.
  EXPECT_EQ(FilesBelow(folder), std::vector<std::string>{});

  EXPECT_EQ(UsersDataFolder(tmp, env, damage), folder);
  EXPECT_EQ(FilesBelow(folder),
            (std::vector<std::string>{"LangStr.db", "ZephraDB.db", "res/pics/respi.dat"}));
  // Compared inside EXPECT_TRUE so that a failure does not print two binary databases.
  EXPECT_TRUE(test::ReadFileText(folder + "ZephraDB.db") == catalogue) << "the catalogue whole";
  EXPECT_TRUE(test::ReadFileText(folder + "LangStr.db") == texts) << "the texts whole";
}

// An installed catalogue or language database that cannot be read whole is not copied:
// the user's data folder is made but gets no database and no pictures, and the fault
// names the installed file, for the start to name it.
struct TDamagedInstallCase {
  const char* Name;
  const char* File;  // in share/Zephra10
  // Takes the bytes of the whole database and returns those to install in its place.
  std::function<std::string(const std::string&)> Damage;
  const char* Why;
};

// GoogleTest finds this through the namespace of the type; without it a failing case would be
// shown as raw bytes of the struct.
void PrintTo(const TDamagedInstallCase& c, std::ostream* os) { *os << c.Name; }

class DataFolderOfADamagedInstall : public ::testing::TestWithParam<TDamagedInstallCase> {};

TEST_P(DataFolderOfADamagedInstall, IsNotSeeded) {
  const TDamagedInstallCase& c = GetParam();
  TempFolder tmp;
  tmp.Write("bin/zephra10", "program");
  tmp.Write("share/Zephra10/res/respi.dat", "pics");
  // Both databases are installed whole and then only the one named by the case is overwritten. The
  // pictures and the other database are thus fine, and their absence afterwards shows that one
  // fault stops the whole seeding.
  for (const char* name : {"ZephraDB.db", "LangStr.db"}) {
    const std::string file = tmp.Dir() + "share/Zephra10/" + name;
    const std::string bytes = InstalledDatabase(file);
    // One side is a std::string so that the names are compared; two char pointers would compare
    // addresses.
    if (std::string(name) == c.File)
      tmp.Write(std::string("share/Zephra10/") + name, c.Damage(bytes));
  }
  test::ScopedEnvironment env;
  TDatabaseFileFault damage;
  const std::string folder = UsersDataFolder(tmp, env, damage);
  EXPECT_EQ(folder, tmp.Dir() + "xdg/Kelvara/Zephra10/");
  EXPECT_EQ(damage.File, tmp.Dir() + "share/Zephra10/" + c.File);
  EXPECT_EQ(damage.Why, c.Why);
  // is_empty throws on a missing path, so this also shows that the folder was made.
  EXPECT_TRUE(fs::is_empty(folder));
}

// The cases differ in what is left: a valid start with half the length, the full length without a
// valid header, nothing at all, and a readable SQLite file that lacks a table. The reason given
// has to tell them apart, except that garbage and an empty file both count as no database.
INSTANTIATE_TEST_SUITE_P(
    Damages, DataFolderOfADamagedInstall,
    ::testing::Values(
        TDamagedInstallCase{"CatalogueCutShort", "ZephraDB.db",
                            [](const std::string& b) { return b.substr(0, b.size() / 2); },
                            kWhyCutShort},
        TDamagedInstallCase{"LanguageDatabaseOfGarbage", "LangStr.db",
                            [](const std::string& b) { return std::string(b.size(), '\x5a'); },
                            kWhyNoDatabase},
        TDamagedInstallCase{"EmptyCatalogue", "ZephraDB.db",
                            [](const std::string&) { return std::string(); }, kWhyNoDatabase},
        // a whole SQLite file that is no catalogue the program starts on
        TDamagedInstallCase{
            "CatalogueWithoutItsTypeTable", "ZephraDB.db",
            [](const std::string& b) { return test::DatabaseBytesAfter(b, "DROP TABLE Typdaten"); },
            kWhyLacksTable}),
    [](const auto& info) { return std::string(info.param.Name); });

// An installed text database that fails the check of its kind is not copied into the
// user's data folder; the others are (the start then names the missing one).
TEST_F(GlobalsTest, AnInstalledTextDatabaseThatFailsItsCheckIsNotCopied) {
  TempFolder tmp;
  tmp.Write("bin/zephra10", "program");
  for (const char* name : {"ZephraDB.db", "LangStr.db", "TxtBS.db", "TxtNoti.db"})
    InstalledDatabase(tmp.Dir() + "share/Zephra10/" + name);
  // Replaces the good file by a readable SQLite database with the wrong content, so only the check
  // of its kind can refuse it.
  tmp.Write("share/Zephra10/TxtBS.db", test::OneTableDatabaseBytes());
  test::ScopedEnvironment env;
  TDatabaseFileFault damage;
  const std::string folder = UsersDataFolder(tmp, env, damage);
  // Unlike the catalogue and the language database, a refused text database is not reported as a
  // fault and does not hold back the other files.
  EXPECT_FALSE(damage);
  EXPECT_EQ(FilesBelow(folder),
            (std::vector<std::string>{"LangStr.db", "TxtNoti.db", "ZephraDB.db"}));
}

// The fallback beside a planted link lies in the test's own temporary folder: the
// program's folder of the same name in the user's /tmp, which a running program holds
// its unpacked pictures in, is never taken and never deleted by the test.
TEST_F(GlobalsTest, PrivateTempFolder) {
  TempFolder tmp;
  test::ScopedEnvironment env;
  // The runtime folder is the first choice. TMPDIR is set as well, so that the fallback too ends
  // up inside the test's folder.
  env.Set("XDG_RUNTIME_DIR", tmp.Path().c_str());
  fs::create_directory(tmp.Path() / "tmp");
  env.Set("TMPDIR", (tmp.Path() / "tmp").c_str());
  EXPECT_EQ(PrivateTempFolder(), tmp.Dir() + "Zephra/");
  struct stat st {};
  ASSERT_EQ(::stat((tmp.Dir() + "Zephra").c_str(), &st), 0);
  // The mask drops the file type bits; what is left must give access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A link planted under the name is not taken.
  fs::remove(tmp.Path() / "Zephra");
  fs::create_directory(tmp.Path() / "elsewhere");
  fs::create_directory_symlink(tmp.Path() / "elsewhere", tmp.Path() / "Zephra");
  const std::string other = PrivateTempFolder();
  EXPECT_NE(other, tmp.Dir() + "Zephra/");
  EXPECT_FALSE(other.empty());
  // rfind with position 0 tests for a prefix. The name of the fallback folder is left open; only
  // its place below TMPDIR matters.
  EXPECT_EQ(other.rfind(tmp.Dir() + "tmp/", 0), 0u) << other;
  // A relative runtime folder counts as none: nothing below the working folder.
  fs::create_directories(tmp.Path() / "work/run");
  // The working folder is moved so that "run" really exists from there. Being relative is then the
  // only reason to refuse it, and the empty folder below shows that it was not used.
  env.WorkIn(tmp.Path() / "work");
  env.Set("XDG_RUNTIME_DIR", "run");
  EXPECT_EQ(PrivateTempFolder().rfind(tmp.Dir() + "tmp/", 0), 0u);
  EXPECT_TRUE(fs::is_empty(tmp.Path() / "work/run"));
}

// Every running copy of the program gets a folder of its own in the user's folder; a
// start takes away what copies no longer running left there, nothing of a running one,
// and follows no link.
TEST_F(GlobalsTest, EachCopyHasATempFolderOfItsOwn) {
  TempFolder user;
  // A process number that surely belonged to a process now ended. The child leaves with _exit,
  // which runs no exit handlers and does not flush the test's buffered output a second time.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, an ended child keeps its process number and could still look alive.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string left = "copy-" + std::to_string(gone) + "-abcdef";
  // The parent of the test process serves as the other copy still running.
  const std::string running = "copy-" + std::to_string(::getppid()) + "-abcdef";
  user.Write(left + "/Pro/old.dat", "x");
  user.Write(running + "/Pro/work.dat", "x");
  user.Write("outside/keep.txt", "x");
  // Named like the leftover of an ended copy, so the cleaning comes across it; following the link
  // would delete keep.txt outside.
  fs::create_directory_symlink(user.Path() / "outside",
                               user.Path() / ("copy-" + std::to_string(gone) + "-link00"));

  const std::string first = CopyTempFolder(user.Dir());
  // The second call cleans again while the first folder exists, and must spare it because its
  // number is that of this running process.
  const std::string second = CopyTempFolder(user.Dir());
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::string& folder : {first, second}) {
    // The process number in the name lets a later start tell whose folder it is; the rest of the
    // name keeps two folders of one process apart.
    EXPECT_EQ(folder.rfind(user.Dir() + "copy-" + std::to_string(::getpid()) + "-", 0), 0u)
        << folder;
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  EXPECT_FALSE(fs::exists(user.Path() / left));
  EXPECT_TRUE(fs::exists(user.Path() / running / "Pro" / "work.dat"));
  EXPECT_TRUE(fs::exists(user.Path() / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(first)) << "a copy's own folder is never taken for a left one";
  // Without a user folder there is no place to make one, and the empty result is passed on.
  EXPECT_EQ(CopyTempFolder(""), "");
}

}  // namespace
}  // namespace zephra
