/*
 * Moves the user's lasting choices between files and the global, engine and window state.
 * InitStartValues sets what holds before a file is read, and the readers of the registry, proxy,
 * provider and settings files then overlay it. After a load a snapshot of the held values is kept,
 * in the format the save uses; a save writes the differences from it, so that copies running side
 * by side keep each other's choices. The program language and the engine's fan, motor and currency
 * lists have to be there before LoadSettings, which looks choices up in them. A separate state
 * file carries the update pass and a file to open into a later run.
 */
#include "app/core/shell_settings.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "base/io/system_routines.h"
#include "base/progress.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// The stored print language that stands for "the program's language" (any value below 10).
constexpr int kPrintFollowsProgram = 0;

void Step(IProgress* splash, const std::string& text) {
  if (splash != nullptr) splash->NextStep(text);
}

// --- The keys of the settings file as tables --------------------------------------
// One table per value type serves the load, the defaults and the save, so a key
// cannot be read under one name and written under another.

struct TBoolKey {
  const char* Section;
  const char* Key;
  bool* Target;
  bool Default;
};
struct TIntKey {
  const char* Section;
  const char* Key;
  int* Target;
  int Default;
};
struct TFloatKey {
  const char* Section;
  const char* Key;
  double* Target;
  double Default;
};

// The targets point into the live g and s, so a table must not outlive them. The key texts are the
// file format: several differ from their field ("BOM" fills ArticleList, "Acoustics" fills
// OctaveBands), and renaming one loses the choice users have stored.
std::vector<TBoolKey> BoolKeys(TGlobals& g, TMainWindowState& s) {
  TDSPrintOptions& p = g.DataSheetPrintOptions;
  return {
      {"PrintOptions", "DataSheet", &p.DataSheet, false},
      {"PrintOptions", "DataSheetCompact", &p.DataSheetCompact, true},
      {"PrintOptions", "CombiData", &p.CombiData, false},
      {"PrintOptions", "Drawing", &p.Drawing, false},
      {"PrintOptions", "BOM", &p.ArticleList, false},
      {"PrintOptions", "Price", &p.Price, false},
      {"PrintOptions", "Discount", &p.Discount, false},
      {"PrintOptions", "Wiring", &p.Wiring, false},
      {"PrintOptions", "Tender", &p.Tender, false},
      {"PrintOptions", "Description", &p.Description, false},
      {"PrintOptions", "Construct", &p.ConstructScheme, false},
      {"PrintOptions", "Acoustics", &p.OctaveBands, false},
      {"Settings", "ChartStatEta", &g.ChartStatEta, true},
      {"Settings", "ChartPower", &g.ChartPower, true},
      {"Settings", "ChartNoise", &g.ChartNoise, true},
      {"Settings", "Show_BP_Line", &g.Show_BP_Line, true},
      {"Settings", "Show_BP_Para", &g.Show_BP_Para, true},
      {"Settings", "ChartTotEta", &g.ChartTotEta, false},
      {"Settings", "ChartSpeed", &g.ChartSpeed, false},
      {"Settings", "ChartCurrent", &g.ChartCurrent, false},
      {"Settings", "Show_Archiv", &g.Show_Archiv, false},
      {"Settings", "Show_ErP", &g.Show_ErP, false},
      {"Settings", "Show_ErPAll", &g.Show_ErPAll, false},
      {"Settings", "ShowMyPOP", &g.ShowMyPOP, false},
      {"Settings", "ShowEtaFields", &g.ShowEtaFields, false},
      {"Settings", "HideCat", &s.HideCat, false},
      {"Settings", "DaraVave", &g.DaraVaveOn, true},
      {"Settings", "ACB_Inlet", &s.ACB_Inlet, true},
      {"Settings", "ACB_Outlet", &s.ACB_Outlet, true},
      {"Settings", "ACB_Casing", &s.ACB_Casing, true},
      {"Settings", "UsePrintScale", &g.UsePrintScale, false},
      {"ToolBar", "Print", &s.ToolBar.Print, true},
      {"ToolBar", "DaraVave", &s.ToolBar.DaraVave, true},
      {"ToolBar", "ZadadoRadi", &s.ToolBar.ZadadoRadi, true},
      {"ToolBar", "Options", &s.ToolBar.Options, true},
      {"ToolBar", "Products", &s.ToolBar.Products, true},
      {"ToolBar", "Project", &s.ToolBar.Project, true},
      {"ToolBar", "ZpInfo", &s.ToolBar.ZpInfo, true},
      {"ToolBar", "History", &s.ToolBar.History, true},
      {"ToolBar", "DodUrir", &s.ToolBar.DodUrir, false},
  };
}

// Two rows are touched again elsewhere: "SelMotor" is overwritten on saving by the ID of the
// selected motor, and the proxy "Port" is also read by LoadProxySettings. BDminCount has to be
// loaded from here before ReadSettings works out the default of BDmaxCount.
std::vector<TIntKey> IntKeys(TGlobals& g, TMainWindowState& s) {
  return {
      {"PrintOptions", "Charts", &g.DataSheetPrintOptions.AddCharts, 0},
      {"Settings", "ProdContainment", &g.ProdContainment, 0},
      {"Settings", "DaraVaveType", &g.DaraVaveType, 1},
      {"MaxLengths", "TenderText", &g.MaxLenTenderText, 40},
      {"MaxLengths", "Description", &g.MaxLenDescription, 0},
      {"BeltDrive", "BDpTol", &g.BDpTol, 4},
      {"BeltDrive", "BDnTol", &g.BDnTol, 4},
      {"BeltDrive", "BDminCount", &g.BDminCount, 1},
      {"Proxy", "Port", &g.ProxySettings.Port, 80},
      {"Settings", "SelMotor", &s.SelMotorID, 14},
  };
}

// The two tolerances are held as doubles; ReadSettings rounds them to whole numbers after this
// table has been read.
std::vector<TFloatKey> FloatKeys(TGlobals& g, TEngineGlobals& e) {
  return {
      {"Settings", "minusTol", &e.Tolerance.minus, 5},
      {"Settings", "plusTol", &e.Tolerance.plus, 15},
      {"Settings", "Discount", &g.UserDiscount, 0},
      {"Settings", "StdLpAm", &g.StdLpAm, 4.0},
      {"Settings", "AirDensity", &g.AirDensity, 1.15},
  };
}

// The keys of an export option set in the order of its fields DataSheet ..
// ShowInExplorer; nullptr where the set has no key.
struct TExportKeys {
  const char* Section;
  std::vector<const char*> Keys;
};

// The order is a contract: each key list below is indexed in parallel and needs exactly these
// fifteen entries. ShowInExplorer has to stay last, since ReadExport and DefaultExport recognise
// it by its position. A new field therefore goes before it, with an entry at the same place in all
// four lists.
std::vector<bool*> ExportFields(TExportOptions& o) {
  return {&o.DataSheet,        &o.ArticleList,   &o.Price,     &o.Discount, &o.Tenders,
          &o.TenderPDF,        &o.TenderTxt,     &o.TenderDoc, &o.Manuals,  &o.ProductInfo,
          &o.ConstructSchemes, &o.ClientContact, &o.MyContact, &o.AccPI,    &o.ShowInExplorer};
}

// Serves both the "ExportZIP" and the "PrintProj" section; the two option sets share their key
// names and are told apart by the section alone.
const std::vector<const char*> kProjectExportKeys = {
    "DatSheet",         "BillOfMaterial", "Price",     "Discount", "Tenders",
    "TenderPDF",        "TenderTxt",      "TenderDoc", "Manuals",  "ProductInfo",
    "ConstructSchemes", "ClientContact",  "MyContact", "AccPI",    "ShowInExplorer"};
// A field with nullptr here is neither read nor written, so it keeps whatever the program holds in
// memory.
const std::vector<const char*> kCsvExportKeys = {
    nullptr, nullptr,         "EC_Price",     "EC_Discount", nullptr,
    nullptr, nullptr,         nullptr,        nullptr,       nullptr,
    nullptr, "ClientContace", "EC_MyContact", nullptr,       "ShowInExplorer"};
// The keys of a settings file of version "3.0".
const std::vector<const char*> kOldZipExportKeys = {
    "EP_DS",        "EP_BOM",           "EP_Price",     "EP_Discount", "EP_Tender",
    "EP_TenderPDF", "EP_TenderTxt",     "EP_TenderDoc", nullptr,       nullptr,
    nullptr,        "EP_ClientContact", "EP_MyContact", "EP_AccPI",    "EP_ShowExplorer"};
// Price, Discount and MyContact have a key. ReadSettings clears ClientContact itself; the other
// fields keep their values in memory.
const std::vector<const char*> kOldCsvExportKeys = {
    nullptr, nullptr, "EC_Price", "EC_Discount", nullptr,        nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,    nullptr,       "EC_MyContact", nullptr, nullptr};

// The last field is ShowInExplorer: true by default, the others false.
void ReadExport(const TIniFile& ini, const char* section, const std::vector<const char*>& keys,
                TExportOptions& options) {
  const std::vector<bool*> fields = ExportFields(options);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Skipping is not the same as a default: the field stays as it was before the load.
    if (keys[i] == nullptr) continue;
    *fields[i] = ini.ReadBool(section, keys[i], i + 1 == fields.size());
  }
}

void WriteExport(TIniFile& ini, const char* section, const std::vector<const char*>& keys,
                 TExportOptions& options) {
  // ExportFields hands out pointers that can be written through, which is why options is not const
  // although it is only read here.
  const std::vector<bool*> fields = ExportFields(options);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (keys[i] != nullptr) ini.WriteBool(section, keys[i], *fields[i]);
  }
}

// The first fourteen fields false, ShowInExplorer true; SumArt untouched.
void DefaultExport(TExportOptions& options) {
  const std::vector<bool*> fields = ExportFields(options);
  // With fifteen fields the comparison is true at i = 14 alone, the place of ShowInExplorer.
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = i + 1 == fields.size();
}

// The address keys and the maker's defaults (empty for the contact person).
struct TAddressKey {
  const char* Key;
  // A pointer to member lets one row serve the live address, the defaults and the save alike.
  std::string TAddress::*Field;
};
const std::vector<TAddressKey> kAddressKeys = {
    {"Company", &TAddress::Firma},    {"Street", &TAddress::Strasse},
    {"House", &TAddress::HausNummer}, {"Country", &TAddress::LandCode},
    {"PostCode", &TAddress::PLZ},     {"City", &TAddress::Stadt},
    {"Phone", &TAddress::Telefon},    {"EMail", &TAddress::EMail},
    {"Web", &TAddress::Web},          {"PoC", &TAddress::MyName},
    {"PoCPhone", &TAddress::MyPhone}, {"PoCEMail", &TAddress::MyEMail}};

TAddress DefaultAddress() {
  // Taken from a fresh TGlobals and not from Globals(), whose address may already hold the user's
  // own data.
  TAddress address = TGlobals().MyAddress;  // the maker's contact data
  address.MyName.clear();
  address.MyPhone.clear();
  address.MyEMail.clear();
  return address;
}

// A whole number written as float text (LifeTime, the tolerances).
int ReadWholeNumber(const TIniFile& ini, const char* section, const char* key, int def) {
  const double value = ini.ReadFloat(section, key, def);
  // Anything that would not fit an int gives the default: infinities, not-a-number and sizes above
  // 2e9, just below the int limit of 2147483647. The rest is rounded to the nearest whole number,
  // halves away from zero, so 14.5 becomes 15.
  if (!std::isfinite(value) || std::fabs(value) > 2e9) return def;
  return static_cast<int>(std::lround(value));
}

// --- Quick-filter buttons -----------------------------------------------------------

struct TButtonKey {
  const char* Key;
  bool TQuickFilterButtons::*Field;
  int Group;  // 0 frequency, 1 motor, 2 phase
};
// The order counts while loading: the rows are applied one after the other, and within a group the
// last one stored as pressed wins. A file with both "50Hz" and "60Hz" on ends with 60 Hz alone.
const std::vector<TButtonKey> kButtonKeys = {{"50Hz", &TQuickFilterButtons::GB_50Hz, 0},
                                             {"60Hz", &TQuickFilterButtons::GB_60Hz, 0},
                                             {"AllMot", &TQuickFilterButtons::GB_AllMot, 1},
                                             {"AC", &TQuickFilterButtons::GB_AC, 1},
                                             {"EC", &TQuickFilterButtons::GB_EC, 1},
                                             {"IEC", &TQuickFilterButtons::GB_IEC, 1},
                                             {"3Phase", &TQuickFilterButtons::GB_3Phase, 2},
                                             {"1Phase", &TQuickFilterButtons::GB_1Phase, 2},
                                             {"AllPhase", &TQuickFilterButtons::GB_AllPhase, 2}};

// The buttons of a group behave as radio buttons: pressing one releases the others.
void SetButton(TQuickFilterButtons& buttons, const TButtonKey& which, bool down) {
  // Releasing a button touches no other one, so a group can be left with none pressed;
  // MakeGroupsValid repairs that after a load.
  if (down) {
    for (const TButtonKey& other : kButtonKeys) {
      if (other.Group == which.Group) buttons.*other.Field = false;
    }
  }
  buttons.*which.Field = down;
}

// A group without a pressed button gets its "all" (or 50 Hz) button pressed.
void MakeGroupsValid(TQuickFilterButtons& b) {
  if (!b.GB_50Hz && !b.GB_60Hz) b.GB_50Hz = true;
  if (!b.GB_AllMot && !b.GB_AC && !b.GB_EC && !b.GB_IEC) b.GB_AllMot = true;
  if (!b.GB_3Phase && !b.GB_1Phase && !b.GB_AllPhase) b.GB_AllPhase = true;
}

// The "all" buttons need no test, as they are what remains when no narrower button is down and
// give an empty text; 50 Hz is likewise the remainder of its group. With 60Hz, EC and 1Phase
// pressed the filter becomes "60Hz", "EC" and "1". ERP_Status has no button and is reset to -1
// each time.
void FilterFromButtons(const TQuickFilterButtons& b, TSearchFilter& filter) {
  filter.Freq = b.GB_60Hz ? "60Hz" : "50Hz";
  filter.Motortype = b.GB_AC ? "AC" : b.GB_EC ? "EC" : b.GB_IEC ? "IEC" : "";
  filter.Phase = b.GB_3Phase ? "3" : b.GB_1Phase ? "1" : "";
  filter.ERP_Status = -1;
}

// --- Categories ---------------------------------------------------------------------

std::string SeriesKey(int main, int sub, int series) {
  // Main 2, sub 1, series 7 give "Cat2_1_7". The underscores keep 1, 11, 1 ("Cat1_11_1") apart
  // from 11, 1, 1 ("Cat11_1_1"), and a main category's own key, "Cat2", has none, so the two kinds
  // cannot collide.
  return "Cat" + std::to_string(main) + "_" + std::to_string(sub) + "_" + std::to_string(series);
}

// Without withKeys each main category is selected and no stored key is looked at. The fan list has
// to be loaded beforehand: with none, the stored selection is ignored.
void ReadCategories(const TIniFile& ini, bool withKeys) {
  TListOfFans* fans = EngineGlobals().ListOfFans.get();
  if (fans == nullptr) return;
  for (const auto& main : *fans) {
    main->SetSelected(true);
    if (!withKeys) continue;
    const std::string mainKey = "Cat" + std::to_string(main->Categorie);
    // The main category comes before its series, so that a series' own key has the last word.
    main->SetSelected(ini.ReadBool("Categories", mainKey, true));
    for (const auto& sub : main->SubItems) {
      for (const auto& series : sub->SubItems) {
        const std::string key = SeriesKey(main->Categorie, sub->Categorie, series->Categorie);
        // A series without a key, such as one new to the catalogue, keeps the state it has after
        // its main category was set, where a plain ReadBool would force it to true.
        if (ini.ValueExists("Categories", key)) {
          series->Selected = ini.ReadBool("Categories", key, true);
        }
      }
    }
  }
}

// Writes into onDisk each value of held (the settings as this copy holds them) that
// differs from read (as this copy read or last wrote them), or that onDisk lacks: the
// settings changed in this copy. The others stay as on disk, where another copy of the
// program may have stored its own choices meanwhile.
void WriteChangedValues(const TIniFile& read, const TIniFile& held, TIniFile& onDisk) {
  // With a discount read as 0 and now held as 10, 10 is written even if the disk says 5; held
  // still as 0, the 5 on disk stays. Keys that only the disk has are left alone, since the loop
  // runs over held.
  for (const std::string& section : held.ReadSections()) {
    for (const auto& [key, value] : held.ReadSectionValues(section)) {
      // Values are compared as text. Both read and held must therefore come from the same writer,
      // or a number merely formatted differently would pass for a change and overwrite another
      // copy's choice.
      const bool changed =
          !read.ValueExists(section, key) || read.ReadString(section, key, "") != value;
      if (changed || !onDisk.ValueExists(section, key)) onDisk.WriteString(section, key, value);
    }
  }
}

// Sub-categories have no key of their own; main categories and series do. With no fan list nothing
// is written, so the selection on disk survives such a run.
void WriteCategories(TIniFile& ini) {
  const TListOfFans* fans = EngineGlobals().ListOfFans.get();
  if (fans == nullptr) return;
  for (const auto& main : *fans) {
    ini.WriteBool("Categories", "Cat" + std::to_string(main->Categorie), main->Selected);
    for (const auto& sub : main->SubItems) {
      for (const auto& series : sub->SubItems) {
        ini.WriteBool("Categories", SeriesKey(main->Categorie, sub->Categorie, series->Categorie),
                      series->Selected);
      }
    }
  }
}

// SelMotorID has to be set first, which is why both callers run this after the loop over IntKeys.
// Without a motor list the selection is null, but SelMotorID is kept and still saved.
void SelectMotor(TMainWindowState& s) {
  TMotorList* motors = EngineGlobals().MotorList.get();
  s.SelectedMotor = motors == nullptr ? nullptr : motors->FindByID(s.SelMotorID);
}

// The currency of CurrencyUnit when the list holds it; else the current one stays.
void SelectCurrency(int id) {
  TEngineGlobals& e = EngineGlobals();
  if (e.Currencies == nullptr) return;
  if (TCurrency* currency = e.Currencies->FindByID(id)) e.CurrentCurrency = currency;
}

// Without a currency list, or without the euro in it, the current currency stays.
void DefaultCurrency() {
  TEngineGlobals& e = EngineGlobals();
  if (e.Currencies == nullptr) return;
  if (TCurrency* eur = e.Currencies->GetEUR()) e.CurrentCurrency = eur;
}

}  // namespace

// --- Free routines ------------------------------------------------------------------

std::string DefaultRegistryFile() {
  // Only names the path; the folder may not exist until WriteRegistry creates it.
  return XdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/Kelvara/Zephra10/" + kRegistryFileName;
}

// Before the translator exists only the number is set. Afterwards both must change together, or
// StartWords and the translated texts would follow a language other than ProgramLanguage.
void SetActiveLanguage(int langID) {
  Globals().ProgramLanguage = langID;
  if (TQmLanguage* translator = Globals().AppLanguage) {
    translator->SetLangID(static_cast<std::uint16_t>(langID));
  }
}

std::string StartWords(const std::string& german, const std::string& english) {
  // Once there is a translator the German text is the key of the lookup and the English one is
  // ignored. Until then the pair itself is the dictionary, and every language but 1031 gets
  // English.
  if (Globals().AppLanguage != nullptr) return TranslateText(german);
  return Globals().ProgramLanguage == 1031 ? german : english;
}

// --- TShellSettings -------------------------------------------------------------------

TShellSettings::TShellSettings(std::string appDir, std::string registryFile,
                               TMainWindowState& state)
    : appDir_(IncludeTrailingDelimiter(appDir)),
      registryFile_(std::move(registryFile)),
      state_(state) {}

void TShellSettings::InitStartValues(IProgress* splash) {
  // Comes first because the splash text below is chosen by the language. Any system language other
  // than German starts as 1033; ReadRegistry may replace it by the stored one.
  SetActiveLanguage(SystemLanguageID() == 1031 ? 1031 : 1033);
  Step(splash, StartWords("Initialisieren ...", "Initialize ..."));
  TGlobals& g = Globals();
  // Holds until ReadRegistry, which puts the stored date in its place, or 1 January 2020 when
  // there is none it can read.
  g.LastUpdate = EncodeDate(2021, 1, 1);
  // This provider, the blank proxy and the update address below are the fallbacks of ReadProvider,
  // LoadProxySettings and ReadUpdateState, which leave them alone when their file is absent.
  // Running this after those readers would undo their work.
  g.DBProvider = kProviderJet;
  g.ProxySettings = TProxyProperties();
  state_.UpdateID = 0;
  state_.UpdateURL = kDefaultUpdateURL;
  state_.FileToOpen.clear();
  state_.LastClose = false;
  state_.HideCat = false;
  state_.FGDirty = false;
  g.Show_Archiv = false;
}

// Without a state file UpdateID and UpdateURL keep the values of InitStartValues.
void TShellSettings::ReadUpdateState() {
  state_.ShowHistory = false;
  if (!PathExists(UpdateStateFile())) return;
  TIniFile cfg(UpdateStateFile(), false);
  state_.UpdateID = cfg.ReadInteger("UpdateInfo", "UpdateID", 0);
  state_.UpdateURL = cfg.ReadString("UpdateInfo", "Source", state_.UpdateURL);
  if (cfg.SectionExists("History")) {
    state_.ShowHistory = cfg.ReadBool("History", "Show", false);
    // Erasing the section makes the history a one-time notice: WriteUpdatePass sets the flag, and
    // the next read consumes it.
    cfg.EraseSection("History");
    try {
      cfg.UpdateFile();
    } catch (const IniFileError&) {
      // a folder without write access: the history shows again next time
    }
  }
}

// Stores the pass number for the next run together with the flag that makes that run show the
// history. The file is loaded before it is changed, so its other sections, a remembered file name
// among them, are kept.
void TShellSettings::WriteUpdatePass(int id) {
  try {
    TIniFile cfg(UpdateStateFile(), false);
    cfg.WriteInteger("UpdateInfo", "UpdateID", id);
    cfg.WriteBool("History", "Show", true);
    cfg.UpdateFile();
  } catch (const IniFileError&) {
    // without write access the pass counter cannot grow; the pass reported it
  }
}

// Touches the number on disk only: state_.UpdateID and the history flag stay. When the file cannot
// be written the old number simply remains.
void TShellSettings::ResetUpdateID() {
  try {
    TIniFile cfg(UpdateStateFile(), false);
    cfg.WriteInteger("UpdateInfo", "UpdateID", 0);
    cfg.UpdateFile();
  } catch (const IniFileError&) {
  }
}

void TShellSettings::RememberFileToOpen(const std::string& fileName) {
  // An empty name does not clear one remembered earlier; only TakeRememberedFile removes it.
  if (fileName.empty()) return;
  try {
    TIniFile cfg(UpdateStateFile(), false);
    cfg.WriteString("LoadDataFile", "FileName", fileName);
    cfg.UpdateFile();
  } catch (const IniFileError&) {
  }
}

// Hands the name out once, by erasing its section. If the file cannot be written the name is
// returned all the same, and a later call will find it again. Empty when there is no file, no
// section or no name.
std::string TShellSettings::TakeRememberedFile() {
  if (!PathExists(UpdateStateFile())) return {};
  TIniFile cfg(UpdateStateFile(), false);
  if (!cfg.SectionExists("LoadDataFile")) return {};
  std::string fileName = cfg.ReadString("LoadDataFile", "FileName", "");
  cfg.EraseSection("LoadDataFile");
  try {
    cfg.UpdateFile();
  } catch (const IniFileError&) {
  }
  return fileName;
}

void TShellSettings::ReadRegistry(IProgress* splash) {
  Step(splash, StartWords("Registry lesen ...", "Read Registry ..."));
  TGlobals& g = Globals();
  const TIniFile registry(registryFile_, false);
  const std::string lastUpdate = registry.ReadString(kRegistryKey, "LastUpdate", "");
  g.LastUpdate = VarToDateTimeDef(std::string_view(lastUpdate), EncodeDate(2020, 1, 1));
  // Without a stored LangID the language from InitStartValues stays. Only the number changes here;
  // unlike SetActiveLanguage, this tells no translator.
  if (registry.ValueExists(kRegistryKey, "LangID")) {
    g.ProgramLanguage = registry.ReadInteger(kRegistryKey, "LangID", g.ProgramLanguage);
  }
  g.TessvikPath = registry.SectionExists(kConfiguratorKey)
                      ? registry.ReadString(kConfiguratorKey, "ExeFilePath", "")
                      : std::string();
  // Has to follow the reads above, as the snapshot must show the values this copy starts from. It
  // is built from memory and not taken from the file, so that it has the same text format as a
  // later save.
  registryRead_ = HeldRegistry();
}

// Used for the snapshot and for the save, so that equal values give equal text. TessvikPath is
// left out, being read from the registry file but never written back.
TIniFile TShellSettings::HeldRegistry() {
  TIniFile registry;
  registry.WriteString(kRegistryKey, "LastUpdate", DateToStrLayout(7, "-", Globals().LastUpdate));
  registry.WriteInteger(kRegistryKey, "LangID", Globals().ProgramLanguage);
  return registry;
}

void TShellSettings::WriteRegistry() {
  std::error_code ec;
  // A failure here is not tested; the save goes on and deals with errors in the handler below.
  fs::create_directories(fs::path(registryFile_).parent_path(), ec);
  try {
    const TIniFile held = HeldRegistry();
    // Loaded afresh, since another copy may have written the file after ReadRegistry.
    TIniFile registry(registryFile_, false);
    WriteChangedValues(registryRead_, held, registry);
    registry.UpdateFile();
    // Moves on only after a successful write. After a failure the changed values still differ from
    // the snapshot, so the next save tries them again.
    registryRead_ = held;
  } catch (const IniFileError&) {
    // the values are read with their defaults next time
  }
}

// LoadSettings reads none of these but the port, while the save writes them all. Call this before
// LoadSettings: proxy values loaded after its snapshot would count as changes of this copy and
// overwrite what another one stored.
void TShellSettings::LoadProxySettings(IProgress* splash) {
  Step(splash, StartWords("Proxy laden ...", "Load proxy ..."));
  if (!PathExists(SettingsFile())) return;
  const TIniFile ini(SettingsFile(), false);
  TProxyProperties& proxy = Globals().ProxySettings;
  proxy.UseProxy = ini.ReadBool("Proxy", "Enabled", false);
  proxy.Server = ini.ReadString("Proxy", "Server", "");
  proxy.Username = ini.ReadString("Proxy", "User", "");
  proxy.Password = ini.ReadString("Proxy", "Password", "");
  proxy.Port = ini.ReadInteger("Proxy", "Port", 80);
}

void TShellSettings::ReadProvider() {
  const std::string file = appDir_ + kProviderFileName;
  // No file leaves the provider as it was; a file without the key sets kProviderJet.
  if (!PathExists(file)) return;
  Globals().DBProvider = TIniFile(file, false).ReadString("Connection", "Provider", kProviderJet);
}

void TShellSettings::LoadSettings() {
  if (PathExists(SettingsFile())) {
    ReadSettings(TIniFile(SettingsFile(), false));
  } else {
    SetDefaultSettings();
  }
  // Taken after the load has corrected its values. A free height stored as "0" is held as "2000",
  // and so is it in the snapshot; the correction is no change by the user, and the disk keeps its
  // "0" until the height is altered.
  settingsRead_ = HeldSettings();
}

void TShellSettings::ReadSettings(const TIniFile& ini) {
  TGlobals& g = Globals();
  TEngineGlobals& e = EngineGlobals();
  TMainWindowState& s = state_;
  // Read first, as it decides below which export keys are looked up and whether the category keys
  // count.
  s.Config = ini.ReadString("Versions", "Config", "");

  const TAddress defaults = DefaultAddress();
  for (const TAddressKey& key : kAddressKeys) {
    g.MyAddress.*key.Field = ini.SectionExists("Address")
                                 ? ini.ReadString("Address", key.Key, defaults.*key.Field)
                                 : defaults.*key.Field;
  }

  const TQuickFilterButtons startButtons;
  for (const TButtonKey& key : kButtonKeys) {
    // A missing "AllMot" key is not replaced by its default. The button keeps its state until
    // another motor button read as pressed releases it, and MakeGroupsValid presses it when none
    // is.
    if (key.Field == &TQuickFilterButtons::GB_AllMot &&
        !ini.ValueExists("QuickSelSearch", key.Key)) {
      continue;
    }
    SetButton(s.Buttons, key, ini.ReadBool("QuickSelSearch", key.Key, startButtons.*key.Field));
  }
  s.Edit_FreeHeight = ini.ReadString("QuickSelSearch", "FG_Height", "2000");
  if (s.Edit_FreeHeight == "0" || s.Edit_FreeHeight.empty()) s.Edit_FreeHeight = "2000";
  s.Edit_FreeWidth = ini.ReadString("QuickSelSearch", "FG_Width", "2500");
  if (s.Edit_FreeWidth == "0" || s.Edit_FreeWidth.empty()) s.Edit_FreeWidth = "2500";
  s.FGDirty = false;
  s.CB_UnitOfMeasure = ini.ReadInteger("QuickSelSearch", "FG_UoM", 0) == 1 ? 1 : 0;
  // The groups are repaired before the filter is derived, so the filter is built from buttons that
  // form a valid choice.
  MakeGroupsValid(s.Buttons);
  FilterFromButtons(s.Buttons, e.QuickSelFilter);

  // Older files keep these values under "Project". SaveSettings erases that section, which loses
  // nothing, since by then the values read here are stored under "LifeCycleCosts".
  const char* lcc = ini.SectionExists("LifeCycleCosts") ? "LifeCycleCosts" : "Project";
  const TLifeCycleCostValues lccDefaults;
  s.LifeCycleCosts.ElectricityRate =
      ini.ReadFloat(lcc, "ElectricityRate", lccDefaults.ElectricityRate);
  s.LifeCycleCosts.LifeTime = ReadWholeNumber(ini, lcc, "LifeTime", lccDefaults.LifeTime);
  s.LifeCycleCosts.Co2Rate = ini.ReadFloat(lcc, "Co2Rate", lccDefaults.Co2Rate);

  for (const TBoolKey& key : BoolKeys(g, s))
    *key.Target = ini.ReadBool(key.Section, key.Key, key.Default);
  for (const TIntKey& key : IntKeys(g, s))
    *key.Target = ini.ReadInteger(key.Section, key.Key, key.Default);
  for (const TFloatKey& key : FloatKeys(g, e))
    *key.Target = ini.ReadFloat(key.Section, key.Key, key.Default);

  const int printLanguage = ini.ReadInteger("PrintOptions", "Language", kPrintFollowsProgram);
  // Needs the final ProgramLanguage. A stored 0 with the program in 1031 prints in 1031; a stored
  // 1033 stays 1033 whatever the program speaks.
  g.PrintLanguage = printLanguage < 10 ? g.ProgramLanguage : printLanguage;
  g.DataSheetPrintOptions.PrintLanguage = g.PrintLanguage;

  // Any other version, or none, leaves the three export sets as they are in memory. A "3.0" file
  // has no keys for PrintProjOptions, so that set is left alone as well.
  if (s.Config == "3.0") {
    ReadExport(ini, "ExportOptions", kOldZipExportKeys, g.ExportZIPOptions);
    // These three have no key in the old layout, so ReadExport skipped them; without the reset
    // they would keep what was in memory.
    g.ExportZIPOptions.Manuals = g.ExportZIPOptions.ProductInfo = false;
    g.ExportZIPOptions.ConstructSchemes = false;
    ReadExport(ini, "ExportOptions", kOldCsvExportKeys, g.ExportCSVOptions);
    g.ExportCSVOptions.ClientContact = false;
  } else if (s.Config == "3.1") {
    ReadExport(ini, "ExportZIP", kProjectExportKeys, g.ExportZIPOptions);
    ReadExport(ini, "ExportCSV", kCsvExportKeys, g.ExportCSVOptions);
    ReadExport(ini, "PrintProj", kProjectExportKeys, g.PrintProjOptions);
  }

  e.Tolerance.used = ini.ReadBool("Settings", "useTolerance", true);
  // Follows the loop over FloatKeys, which stored the raw numbers: a tolerance of 4.6 in the file
  // is used as 5.
  e.Tolerance.minus = std::round(e.Tolerance.minus);
  e.Tolerance.plus = std::round(e.Tolerance.plus);
  SetSelUnit(static_cast<std::uint8_t>(ini.ReadInteger("Settings", "SelUnit", 0)));
  g.SelPresMode = static_cast<std::uint8_t>(ini.ReadInteger("Settings", "SelPresMode", 0));
  g.EffRating = static_cast<std::uint8_t>(ini.ReadInteger("Settings", "EffRating", 0));
  SetLwAUnitSystem(static_cast<std::uint8_t>(ini.ReadInteger("Settings", "LwAUnitSystem", 1)));
  // Replaces the ID before the lookup, so that the selected motor and the saved key both get 14,
  // the same ID as the default of "SelMotor".
  if (s.SelMotorID == 6) s.SelMotorID = 14;
  SelectMotor(s);
  SelectCurrency(ini.ReadInteger("Settings", "CurrencyUnit", 1));
  g.PrintScale = ini.ReadInteger("Settings", "PrintScale", g.ScreenScale);

  ReadCategories(ini, !s.Config.empty());

  g.BDType = ini.ReadString("BeltDrive", "BDType", "ALL");
  // Follows from the minimum loaded through IntKeys: with the default of 1 it is 3, the number
  // SetDefaultSettings uses.
  g.BDmaxCount = ini.ReadInteger("BeltDrive", "BDmaxCount", g.BDminCount + 2);
}

// The counterpart of ReadSettings for a first start without a file. A setting outside the key
// tables needs its default in both places, or a missing file and a missing key would lead to
// different values.
void TShellSettings::SetDefaultSettings() {
  TGlobals& g = Globals();
  TEngineGlobals& e = EngineGlobals();
  TMainWindowState& s = state_;
  g.MyAddress = DefaultAddress();
  s.Buttons = TQuickFilterButtons();
  s.Edit_FreeHeight = "2000";
  s.Edit_FreeWidth = "2500";
  s.FGDirty = false;
  s.CB_UnitOfMeasure = 0;
  FilterFromButtons(s.Buttons, e.QuickSelFilter);
  s.LifeCycleCosts = TLifeCycleCostValues();
  for (const TBoolKey& key : BoolKeys(g, s)) *key.Target = key.Default;
  for (const TIntKey& key : IntKeys(g, s)) *key.Target = key.Default;
  for (const TFloatKey& key : FloatKeys(g, e)) *key.Target = key.Default;
  g.PrintLanguage = g.ProgramLanguage;
  g.DataSheetPrintOptions.PrintLanguage = g.ProgramLanguage;
  DefaultExport(g.ExportZIPOptions);
  DefaultExport(g.ExportCSVOptions);
  DefaultExport(g.PrintProjOptions);
  e.Tolerance.used = true;
  SetSelUnit(0);
  g.SelPresMode = 0;
  g.EffRating = 0;
  SetLwAUnitSystem(1);
  // SelMotorID has just been set to its default by the IntKeys loop, which the lookup relies on.
  SelectMotor(s);
  DefaultCurrency();
  g.BDType = "ALL";
  g.BDmaxCount = 3;
  if (TListOfFans* fans = e.ListOfFans.get()) fans->SelectAll();
}

// Runs the real writer on an ini object without a file, so snapshot and save cannot differ in keys
// or number format.
TIniFile TShellSettings::HeldSettings() const {
  TIniFile held;
  WriteSettings(held);
  return held;
}

bool TShellSettings::SaveSettings() {
  std::error_code ec;
  // Unlike the registry folder, the data folder is not created here; without it the save reports
  // failure.
  if (!fs::is_directory(appDir_, ec)) return false;
  try {
    const TIniFile held = HeldSettings();
    // The file as it is now: another copy of the program may have written it since.
    TIniFile ini(SettingsFile(), false);
    // The proxy user and password are among the values stored in this file.
    ini.SetOwnerOnly(true);
    WriteChangedValues(settingsRead_, held, ini);
    // Written without comparing: WriteSettings puts "3.1" into the snapshot too, so it never
    // counts as changed. A file marked "3.0" would otherwise keep that mark, and the next load
    // would look up the old export keys instead of the ones saved now.
    ini.WriteString("Versions", "Config", held.ReadString("Versions", "Config", ""));
    // Sections of older layouts, moved to others.
    ini.EraseSection("Project");
    ini.EraseSection("SelCategories");
    ini.UpdateFile();
    // As in WriteRegistry, the snapshot moves on only once the file is written, so changes that
    // failed to reach the disk are offered again.
    settingsRead_ = held;
    return true;
  } catch (const IniFileError&) {
    return false;
  }
}

// Writes the complete state without comparing; HeldSettings calls it on an ini in memory, and
// WriteChangedValues then decides what reaches the disk.
void TShellSettings::WriteSettings(TIniFile& ini) const {
  TGlobals& g = Globals();
  TEngineGlobals& e = EngineGlobals();
  TMainWindowState& s = state_;
  // Names the layout written here and not the one that was loaded, so s.Config is not used.
  ini.WriteString("Versions", "Config", "3.1");
  for (const TAddressKey& key : kAddressKeys)
    ini.WriteString("Address", key.Key, g.MyAddress.*key.Field);

  for (const TButtonKey& key : kButtonKeys)
    ini.WriteBool("QuickSelSearch", key.Key, s.Buttons.*key.Field);
  ini.WriteString("QuickSelSearch", "FG_Height", s.Edit_FreeHeight);
  ini.WriteString("QuickSelSearch", "FG_Width", s.Edit_FreeWidth);
  ini.WriteInteger("QuickSelSearch", "FG_UoM", s.CB_UnitOfMeasure);

  ini.WriteFloat("LifeCycleCosts", "ElectricityRate", s.LifeCycleCosts.ElectricityRate);
  ini.WriteFloat("LifeCycleCosts", "LifeTime", s.LifeCycleCosts.LifeTime);
  ini.WriteFloat("LifeCycleCosts", "Co2Rate", s.LifeCycleCosts.Co2Rate);

  for (const TBoolKey& key : BoolKeys(g, s)) ini.WriteBool(key.Section, key.Key, *key.Target);
  for (const TIntKey& key : IntKeys(g, s)) ini.WriteInteger(key.Section, key.Key, *key.Target);
  for (const TFloatKey& key : FloatKeys(g, e)) ini.WriteFloat(key.Section, key.Key, *key.Target);
  // A print language that is the program's own is stored as "follow the program" (a value
  // below 10), so that the next run prints in whatever language it runs in; only a language
  // chosen apart from the program's keeps its id.
  ini.WriteInteger("PrintOptions", "Language",
                   g.PrintLanguage == g.ProgramLanguage ? kPrintFollowsProgram : g.PrintLanguage);

  WriteExport(ini, "ExportZIP", kProjectExportKeys, g.ExportZIPOptions);
  WriteExport(ini, "ExportCSV", kCsvExportKeys, g.ExportCSVOptions);
  WriteExport(ini, "PrintProj", kProjectExportKeys, g.PrintProjOptions);

  ini.WriteBool("Settings", "useTolerance", e.Tolerance.used);
  ini.WriteInteger("Settings", "SelUnit", g.SelUnit);
  ini.WriteInteger("Settings", "SelPresMode", g.SelPresMode);
  ini.WriteInteger("Settings", "EffRating", g.EffRating);
  ini.WriteInteger("Settings", "LwAUnitSystem", g.LwAUnitSystem);
  // Replaces the SelMotorID the IntKeys loop has just written. With no motor selected that ID
  // stands, so a run without a motor list does not lose the choice.
  if (s.SelectedMotor != nullptr) ini.WriteInteger("Settings", "SelMotor", s.SelectedMotor->MotID);
  // With no current currency the key is missing from the held values, and the one on disk stays.
  if (e.CurrentCurrency != nullptr)
    ini.WriteInteger("Settings", "CurrencyUnit", e.CurrentCurrency->ID);
  ini.WriteInteger("Settings", "PrintScale", g.PrintScale);

  WriteCategories(ini);

  // The port is not among these lines because the IntKeys table has already written it.
  ini.WriteString("Proxy", "Server", g.ProxySettings.Server);
  ini.WriteString("Proxy", "User", g.ProxySettings.Username);
  ini.WriteString("Proxy", "Password", g.ProxySettings.Password);
  ini.WriteBool("Proxy", "Enabled", g.ProxySettings.UseProxy);
  ini.WriteString("BeltDrive", "BDType", g.BDType);
  ini.WriteInteger("BeltDrive", "BDmaxCount", g.BDmaxCount);
}

}  // namespace zephra
