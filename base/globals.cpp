#include "base/globals.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/db/database_check.h"
#include "base/db/sqlite_connection.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/system_routines.h"
#include "base/messages.h"
#include "base/text/convert.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

TGlobals& GlobalsInstance() {
  static TGlobals globals;
  return globals;
}

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The unit text translated into langID, or into the current language for langID <= 0.
std::string TranslatedUnit(const std::string& text, int langID) {
  return langID > 0 ? TranslateTextTo(text, langID) : TranslateText(text);
}

}  // namespace

// --- Settings --------------------------------------------------------------------

namespace {

// The maker's own address: the default of the user's address until one is entered.
TAddress MakerAddress() {
  TAddress address;
  address.Firma = "Kelvara GmbH";
  address.Strasse = "Lindenallee";
  address.HausNummer = "12";
  address.LandCode = "D";
  address.PLZ = "70000";
  address.Stadt = "Musterstadt";
  address.Telefon = "+49 700 0000000";
  address.EMail = "info@kelvara.example";
  address.Web = "www.kelvara.example";
  return address;
}

}  // namespace

TGlobals::TGlobals()
    : LastUpdate(EncodeDate(2021, 1, 1)),
      ProgramLanguage(SystemLanguageID()),
      PrintLanguage(ProgramLanguage),
      MyAddress(MakerAddress()) {
  DataSheetPrintOptions.DataSheetCompact = true;
  DataSheetPrintOptions.PrintLanguage = ProgramLanguage;
  ExportZIPOptions.ShowInExplorer = true;
  ExportCSVOptions.ShowInExplorer = true;
  PrintProjOptions.ShowInExplorer = true;
}

TGlobals& Globals() { return GlobalsInstance(); }

void ResetGlobals() { GlobalsInstance() = TGlobals(); }

void ShowAppMessage(TMessageKind kind, const std::string& caption, const std::string& text) {
  if (IMessages* receiver = Globals().Messages) receiver->ShowMessage(kind, caption, text);
}

int SystemLanguageID() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = EnvText(name);
    if (value.empty()) continue;
    return value.rfind("de", 0) == 0 ? 1031 : 1033;
  }
  return 1033;
}

// --- Folders ---------------------------------------------------------------------

namespace {

// Whether a catalogue stands in `folder`, whatever it is: one that is no regular file (a
// FIFO, a folder, a device, a link to one) marks the folder as the catalogue's too, so
// that the start refuses it naming it instead of another folder being taken.
bool HoldsCatalogue(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / kCatalogueFile, ec);
}

// Copies the catalogue databases (*.db), the pictures of "res" and the documents of
// "Data" (drawings, wiring diagrams, models: what the program shows offline) of `source`
// into `target`, keeping what is there already. Only regular files are copied, never
// through a link: a link among them, to a file or a folder, is passed over. Each file goes
// through a temporary file beside its place (CopyFileReplacing), so one that cannot be
// copied whole is not there at all, and the catalogue comes last: a folder holding it was
// seeded whole, and one cut off on the way (a full disk) is seeded again at the next
// start. A database of a known kind that fails its check (UsableDatabaseFault) is not
// copied.
void SeedDataFolder(const fs::path& source, const fs::path& target) {
  std::vector<fs::path> files;  // relative to source
  std::error_code ec;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    std::error_code kind;
    const fs::file_type type = it->symlink_status(kind).type();
    const TDatabaseKind* database = DatabaseKindOf(name.string());
    if (type == fs::file_type::regular && name.extension() == ".db" && name != kCatalogueFile &&
        (database == nullptr || !UsableDatabaseFault(it->path().string(), *database))) {
      files.push_back(name);
    } else if (type == fs::file_type::directory && (name == "res" || name == "Data")) {
      // the walk enters no link to a folder, and a link to a file is no regular file
      std::error_code walk;
      for (fs::recursive_directory_iterator below(it->path(), walk), belowEnd;
           !walk && below != belowEnd; below.increment(walk)) {
        if (below->symlink_status(kind).type() == fs::file_type::regular)
          files.push_back(fs::relative(below->path(), source));
      }
    }
  }
  files.emplace_back(kCatalogueFile);
  for (const fs::path& file : files) {
    const fs::path to = target / file;
    std::error_code exists;
    if (fs::exists(fs::symlink_status(to, exists))) continue;
    fs::create_directories(to.parent_path(), exists);
    CopyFileReplacing((source / file).string(), to.string());
  }
}

// A folder that only this user may enter: created with mode 0700; an existing one
// must be a real folder (no link) owned by the user.
bool MakePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    return false;
  }
  return (st.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

// Where an installed catalogue lies: beside the executable, or in share/Zephra10
// of the installation.
fs::path InstalledCatalogue(const std::string& exeDir) {
  if (HoldsCatalogue(exeDir)) return exeDir;
  return fs::path(exeDir).parent_path() / "share" / "Zephra10";
}

}  // namespace

TDatabaseFileFault CatalogueDamage(const std::string& folder) {
  for (const char* name : {kLanguageFile, kCatalogueFile}) {
    if (TDatabaseFileFault damage = StandingDatabaseFault(folder + name)) return damage;
  }
  return {};
}

std::string FindDataFolder(const std::string& exeDir, TDatabaseFileFault* installedDamage) {
  const std::string home = EnvText("ZEPHRA_HOME");
  if (home.empty() && HoldsCatalogue(exeDir) && CanWriteDir(exeDir))
    return IncludeTrailingDelimiter(exeDir);
  // a data folder named so, or the user's own, gets the installed catalogue where it holds
  // none yet
  const fs::path folder = !home.empty() ? fs::path(home)
                                        : fs::path(XdgBaseFolder("XDG_DATA_HOME", ".local/share")) /
                                              "Kelvara" / "Zephra10";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path installed = InstalledCatalogue(exeDir);
  if (HoldsCatalogue(installed) && !HoldsCatalogue(folder)) {
    // a catalogue that cannot be read whole is not copied (the start names it)
    TDatabaseFileFault damage = CatalogueDamage(IncludeTrailingDelimiter(installed.string()));
    if (!damage)
      SeedDataFolder(installed, folder);
    else if (installedDamage != nullptr)
      *installedDamage = std::move(damage);
  }
  return IncludeTrailingDelimiter(folder.string());
}

std::string PrivateTempFolder() {
  const std::string runtime = XdgBaseFolder("XDG_RUNTIME_DIR", "");
  if (!runtime.empty() && MakePrivateFolder(runtime + "/Zephra")) return runtime + "/Zephra/";
  const std::string folder = GetTempDir() + "Zephra-" + std::to_string(::getuid());
  if (MakePrivateFolder(folder)) return folder + "/";
  // The usual name is taken by someone else: a fresh folder of our own.
  std::string unique = folder + "-XXXXXX";
  if (::mkdtemp(unique.data()) == nullptr) return {};
  return unique + "/";
}

namespace {

constexpr char kCopyFolderPrefix[] = "copy-";

// The process id in a copy's folder name "copy-<pid>-XXXXXX"; 0 when it is no such name.
pid_t CopyOfFolder(const std::string& name) {
  if (name.rfind(kCopyFolderPrefix, 0) != 0) return 0;
  const std::size_t start = sizeof(kCopyFolderPrefix) - 1;
  const std::size_t end = name.find('-', start);
  if (end == std::string::npos || end == start) return 0;
  pid_t pid = 0;
  for (std::size_t i = start; i < end; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Folders of copies that ended without cleaning up (their process is gone).
void RemoveLeftCopyFolders(const std::string& userFolder) {
  std::error_code ec;
  for (fs::directory_iterator it(userFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = CopyOfFolder(it->path().filename().string());
    if (pid <= 0 || pid == ::getpid() || !it->is_directory(ec) || it->is_symlink(ec)) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
  }
}

}  // namespace

std::string CopyTempFolder(const std::string& userFolder) {
  if (userFolder.empty()) return {};
  const std::string parent = IncludeTrailingDelimiter(userFolder);
  RemoveLeftCopyFolders(parent);
  std::string folder = parent + kCopyFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return {};
  return folder + "/";
}

void InitFolders(const std::string& appDir, const std::string& tempDir) {
  TGlobals& g = Globals();
  g.AppDir = IncludeTrailingDelimiter(appDir);
  g.ResDir = MakeSubDir(g.AppDir, "res", false);
  g.DataDir = MakeSubDir(g.AppDir, "Data", false);
  g.DrawingDir = MakeSubDir(g.DataDir, "Drawing", false);
  g.WDDir = MakeSubDir(g.DataDir, "WD", false);
  g.TempDir = IncludeTrailingDelimiter(tempDir);
  g.ProjectTempDir = MakeSubDir(g.TempDir, "Pro", false);
  g.PicsDir = MakeSubDir(g.TempDir, "pics", false);
  g.PIPicsDir = MakeSubDir(g.TempDir, "PI_Pics", false);
  g.SlidePicsDir = MakeSubDir(g.TempDir, "SlidePics", false);
  g.Pics300Dir = MakeSubDir(g.PicsDir, "300er", false);
  g.Pics80Dir = MakeSubDir(g.PicsDir, "80er", false);
  g.AccPicsDir = MakeSubDir(g.PicsDir, "ACC", false);
  g.TLSPicsDir = MakeSubDir(g.AccPicsDir, "TLS", false);
}

// --- Units -----------------------------------------------------------------------

void SetSelUnit(std::uint8_t unit) {
  TGlobals& g = Globals();
  g.SelUnit = unit;
  g.CurAirflowUnit = AirflowUnitText(unit, 0);
  g.CurPressureUnit = PressureUnitText(unit, 0);
}

void SetLwAUnitSystem(std::uint8_t system) {
  TGlobals& g = Globals();
  g.LwAUnitSystem = system;
  const bool weighted = system == 1;
  g.CurSoundPowerText = TranslateText(weighted ? "LwA" : "Lw");
  g.CurSoundPowerHtml = weighted ? "L<sub>W</sub>A" : "L<sub>W</sub>";
  g.CurSoundUnit = TranslateText(weighted ? "dB(A)" : "dB");
}

double PrintScaleFactor() {
  const TGlobals& g = Globals();
  const int scale = g.UsePrintScale ? g.PrintScale : g.ScreenScale;
  return scale == 0 ? 1.0 : scale / 100.0;
}

double PrintLineFactor() { return 1.8 / PrintScaleFactor(); }

std::string PowerUnitText(std::uint8_t unitType, int langID) {
  switch (unitType) {
    case 0:
      return TranslatedUnit("kW", langID);
    case 1:
      return TranslatedUnit("HP", langID);
    default:
      return {};
  }
}

std::string ShaftPowerUnitText(std::uint8_t unitType, int langID) {
  return unitType == 1 ? TranslatedUnit("BHP", langID) : PowerUnitText(unitType, langID);
}

std::string AirflowUnitText(std::uint8_t unitType, int langID) {
  switch (unitType) {
    case 0:
      return TranslatedUnit("m\u00b3/h", langID);
    case 1:
      return TranslatedUnit("cfm", langID);
    case 2:
      return TranslatedUnit("l/s", langID);
    default:
      return {};
  }
}

std::string PressureUnitText(std::uint8_t unitType, int langID) {
  switch (unitType) {
    case 0:
    case 2:
      return TranslatedUnit("Pa", langID);
    case 1:
      return TranslatedUnit("inWG", langID);
    default:
      return {};
  }
}

double ConvAirflow(bool imperial, double value) { return imperial ? value * 0.5886 : value; }

double ConvPressure(bool imperial, double value) { return imperial ? value * 0.004016 : value; }

std::string UnitPlaceholderText(const std::string& text) {
  const std::string kind = text.size() > 4 ? UpperCaseAZ(text.substr(4)) : std::string();
  if (kind == "PRESSURE") return Globals().CurPressureUnit;
  if (kind == "AIRFLOW") return Globals().CurAirflowUnit;
  if (kind == "POWER") return TranslateTextTo("kW", Globals().PrintLanguage);
  return text;
}

// --- Small helpers ---------------------------------------------------------------

TColor GetCompareColor(int index) {
  static constexpr TColor kCycle[9] = {kColorBlue,   kColorRed,  kColorGreen,
                                       kColorOlive,  kColorTeal, kColorPurple,
                                       kColorMaroon, kColorAqua, kColorFuchsia};
  if (index < 0) return kColorBlack;
  while (index / 8.0 > 1) index -= 9;
  return kCycle[index];
}

std::string PriceOrOnRequest(const std::string& currency, double price) {
  if (price > 0) return DisplayPrice(price, currency);
  return TranslateText("auf Anfrage");
}

void CopyPrintOptions(const TDSPrintOptions& source, TDSPrintOptions& dest) { dest = source; }

void ClearPrintOptions(TDSPrintOptions& options) {
  const int language = options.PrintLanguage;
  options = TDSPrintOptions();
  options.PrintLanguage = language;
}

void PrintOptionsFromExport(const TExportOptions& source, TDSPrintOptions& options) {
  options.DataSheetCompact = source.DataSheet;
  options.DataSheet = false;
  options.CombiData = false;
  options.ArticleList = source.ArticleList;
  options.Price = source.Price;
  options.Discount = source.Discount;
  options.Tender = source.Tenders && source.TenderPDF;
  options.Description = source.ProductInfo;
  options.ConstructScheme = source.ConstructSchemes;
}

void AssignExportOptions(const TExportOptions& source, TExportOptions& dest) { dest = source; }

void AssignTLSOption(const TTLSOption& source, TTLSOption& dest) { dest = source; }

void ClearTLSOption(TTLSOption& option) { option = TTLSOption(); }

bool OnlyErPProducts() { return Globals().ProdContainment == 1; }

bool OnlyAMCAProducts() { return Globals().ProdContainment == 2; }

// --- Category codes --------------------------------------------------------------

namespace {

std::vector<std::string> SplitAtDots(const std::string& code) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dot = code.find('.'); dot != std::string::npos; dot = code.find('.', start)) {
    parts.push_back(code.substr(start, dot - start));
    start = dot + 1;
  }
  parts.push_back(code.substr(start));
  return parts;
}

}  // namespace

void SplitCatCode(const std::string& code, int& mainCat, int& subCat, int& serieID) {
  const std::vector<std::string> parts = SplitAtDots(code);
  if (parts.size() > 3) return;
  if (parts.size() == 1) {
    mainCat = ParseIntDef(code, 0);
    subCat = 0;
    serieID = 0;
    return;
  }
  const int main = StrToInt(parts[0]);
  const int sub = StrToInt(parts[1]);
  const int serie = parts.size() == 3 ? StrToInt(parts[2]) : 0;
  mainCat = main;
  subCat = sub;
  serieID = serie;
}

void SplitCatCodeStr(const std::string& code, std::string& mainCat, std::string& subCat,
                     std::string& serieID) {
  std::vector<std::string> parts = SplitAtDots(code);
  if (parts.size() > 3) return;
  parts.resize(3);
  mainCat = parts[0];
  subCat = parts[1];
  serieID = parts[2];
}

}  // namespace zephra
