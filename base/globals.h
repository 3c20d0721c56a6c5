#pragma once

#include <cstdint>
#include <string>

#include "base/address.h"
#include "base/colors.h"
#include "base/io/proxy_properties.h"
#include "base/io/zip_archive.h"
#include "base/progress.h"
#include "base/text/date_time.h"

namespace zephra {

class IMessages;
class TDBConnection;
class TQmLanguage;
struct TDatabaseFileFault;
class TQmListOfLanguages;

// --- Records of the program-wide settings -----------------------------------------

struct TMainFilter {
  std::string Frequency;
  std::string MotorType;
  std::string Phase;
};

// Options of the project ZIP export, CSV export, project print and life-cycle-cost print.
struct TExportOptions {
  bool DataSheet = false;
  bool ArticleList = false;
  bool Price = false;
  bool Discount = false;
  bool Tenders = false;
  bool TenderPDF = false;
  bool TenderTxt = false;
  bool TenderDoc = false;
  bool Manuals = false;
  bool ProductInfo = false;
  bool ConstructSchemes = false;
  bool ClientContact = false;
  bool MyContact = false;
  bool AccPI = false;
  bool SumArt = false;
  bool ShowInExplorer = false;
};

enum class TNotiType { ntUnknown, ntRecalcFG };

// A notification to show.
struct TNotiInformation {
  std::string NotiText;
  std::string NotiPDF;
  TNotiType NotiType = TNotiType::ntUnknown;
  bool Silent = false;
};

// Options of the data-sheet print.
struct TDSPrintOptions {
  bool DataSheetCompact = false;
  bool DataSheet = false;
  bool CombiData = false;
  bool Drawing = false;
  bool DrawingFanUnit = false;
  bool ArticleList = false;
  bool Price = false;
  bool Discount = false;
  bool Wiring = false;
  int AddCharts = 0;  // chart mask
  bool OctaveBands = false;
  bool Tender = false;
  bool Description = false;
  bool ConstructScheme = false;
  bool BeltDrive = false;
  int PrintLanguage = 0;  // LCID
};

enum class TTLSMounting { tmHorizontal, tmVertical };
enum class TTLSDataType { tdtUnknown, tdtOnlyAir, tdtEHeater, tdtPWW };
enum class TTLSOptType { totHeater, totMotor, totLocation, totApplication };

// Chosen air-curtain options.
struct TTLSOption {
  TTLSMounting Mounting = TTLSMounting::tmHorizontal;
  TTLSDataType DataType = TTLSDataType::tdtUnknown;
  std::string MotorType;
  std::string Location;
  std::string Application;
  int Width = 0;
  int Height = 0;
};

// --- The program-wide settings ---------------------------------------------------

// Everything the whole program shares: the user's settings (members hold the
// defaults the main window sets before it reads the settings file), the folders it
// works in and the services the program lends to the core routines. Read and written
// on the user-interface thread only. Folders end in "/".
struct TGlobals {
  TGlobals();

  // Folders: the data folder and the folders below it, the private temporary folder
  // and the folders below that (see InitFolders).
  std::string AppDir, ResDir, DataDir, DrawingDir, WDDir;
  std::string TempDir, ProjectTempDir, PicsDir, PIPicsDir, SlidePicsDir;
  std::string Pics300Dir, Pics80Dir, AccPicsDir, TLSPicsDir;

  std::string DBProvider = "Microsoft.JET.OLEDB.4.0";
  std::string DataVersion, DataDate;  // from the catalogue's table "Version"
  TDateTime LastUpdate;               // 1 January 2021
  int ProgramLanguage;                // 1031 for a German system, else 1033
  int PrintLanguage;                  // ProgramLanguage

  // Units: 0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa; sound power 0 Lw, 1 LwA. The
  // texts follow through SetSelUnit and SetLwAUnitSystem.
  std::uint8_t SelUnit = 0;
  std::uint8_t SelPresMode = 0;
  std::uint8_t LwAUnitSystem = 1;
  std::string CurAirflowUnit = "m\u00b3/h";
  std::string CurPressureUnit = "Pa";
  std::string CurSoundPowerText = "LwA";
  std::string CurSoundPowerHtml = "L<sub>W</sub>A";
  std::string CurSoundUnit = "dB(A)";

  int ScreenScale = 100;  // percent, found at start
  int PrintScale = 100;   // ScreenScale
  bool UsePrintScale = false;

  double UserDiscount = 0;     // percent
  double AirDensity = 1.15;    // kg/m³
  double StdLpAm = 4.0;        // distance in m of the A-weighted sound pressure
  int ProdContainment = 0;     // 0 all, 1 ErP-compliant only, 2 AMCA-rated only
  std::uint8_t EffRating = 0;  // 0 SFP (ErP), 1 FEI, 2 NCC
  bool DaraVaveOn = true;
  int DaraVaveType = 1;
  int MaxLenTenderText = 40;
  int MaxLenDescription = 0;

  // Belt-drive selection.
  std::string BDType = "ALL";
  int BDpTol = 4;
  int BDnTol = 4;
  int BDminCount = 1;
  int BDmaxCount = 3;  // BDminCount + 2

  TAddress MyAddress;  // the user's own company; the maker's address until set

  TDSPrintOptions DataSheetPrintOptions;
  TExportOptions ExportZIPOptions, ExportCSVOptions, PrintProjOptions;
  TExportOptions LCCExportOptions;

  // Curves and marks of the fan view's charts.
  bool ChartStatEta = true, ChartTotEta = false, ChartPower = true, ChartNoise = true;
  bool ChartSpeed = false, ChartCurrent = false;
  bool Show_BP_Line = true, Show_BP_Para = true;
  bool ShowMyPOP = false, Show_Archiv = false, Show_ErP = false, Show_ErPAll = false;
  bool ShowEtaFields = false, ShowLvlMark = true;
  bool ShowCSVExport = false;
  // Raised while the main window opens fans or a fan view applies a new operating
  // point; the fan view postpones its own-motor and custom-curve dialogs meanwhile.
  bool BusyFlag = false;
  int SettingsPage = 0;

  std::string TessvikPath;  // the external configurator; empty when not installed
  // Base address of the maker's document server (with "/"); the document folders
  // ("PDF_ACC/" ...) and file names are appended to it.
  std::string DocServerURL = "https://docs.kelvara.example/";
  // Where the data sheet sends enquiries about fan grids beyond their limits.
  std::string FanGridEnquiryAddress = "fangrid@kelvara.example";

  TProxyProperties ProxySettings;

  // Project and life-cycle-cost files: the password of their zip entry (classic zip
  // encryption; every release reads and writes files with this one) and the limits a
  // file must keep to be read, which every save checks before it replaces a file: the
  // largest entry a reader takes into memory, in bytes; the positions of a project (and
  // the fans of its life-cycle costs); the items of all numbered lists together; the XML
  // elements of the entry, counted before it is parsed (a parsed element costs many
  // times the bytes of its text). A project of 10,000 positions with 20 accessories and
  // 5 operating points each keeps to them (some 15 million elements in 500 MiB); a file
  // cannot make a load take more than such a project takes.
  std::string FilePassword = "kyt8534";
  std::uint64_t FileEntryMaxSize = kArchiveEntryMaxSize;
  int FileMaxPositions = 10000;
  int FileMaxListItems = 400000;
  std::uint64_t FileMaxElements = 16000000;

  // Services lent by the program (not owned; null when absent): the receiver of
  // messages, the language list and the translator.
  IMessages* Messages = nullptr;
  TQmListOfLanguages* AppLangList = nullptr;
  TQmLanguage* AppLanguage = nullptr;
  // The text-block database of the rich-text templates (none: every block is empty).
  TDBConnection* TextBlockConn = nullptr;
  // The product-information database of the fan types' descriptions (none: the data
  // sheet appends no product information).
  TDBConnection* TextDescConn = nullptr;
  // The specification-text database (templates and article texts of table "TexteA";
  // none: the fan views have no specification text).
  TDBConnection* TextTenderConn = nullptr;
};

TGlobals& Globals();
// Back to the defaults (folders and services empty); for start-up and tests.
void ResetGlobals();

// 1031 when the user's locale (LC_ALL, LC_MESSAGES, LANG) is German, else 1033.
int SystemLanguageID();

// --- Folders ---------------------------------------------------------------------

// The catalogue and the language database of a data folder.
inline constexpr const char* kCatalogueFile = "ZephraDB.db";
inline constexpr const char* kLanguageFile = "LangStr.db";

// The first of the language database and the catalogue in `folder` (with "/") that
// stands there but fails the check of its kind (UsableDatabaseFault); none when each
// passes or is missing.
TDatabaseFileFault CatalogueDamage(const std::string& folder);

// The data folder (with "/"): ZEPHRA_HOME when set; else the executable's folder when
// it is writable and holds the catalogue (kCatalogueFile, whatever stands under that
// name: the start refuses one that fails its check, naming it); else
// $XDG_DATA_HOME/Kelvara/Zephra10 (~/.local/share/... when the variable is unset or not
// an absolute path: XdgBaseFolder), created and, on first use,
// seeded with the databases (*.db), "res" and "Data" of the installed catalogue (beside
// the executable, else in share/Zephra10 of the installation), regular files only, never
// through a link, each database only when it passes the check of its kind; files there
// are kept. An installed catalogue that fails
// it (CatalogueDamage) is not copied: the folder stays without one and `installedDamage`,
// when given, gets the fault.
std::string FindDataFolder(const std::string& exeDir,
                           TDatabaseFileFault* installedDamage = nullptr);

// The private temporary folder (with "/", mode 0700, owned by the user):
// $XDG_RUNTIME_DIR/Zephra, else Zephra-<uid> below the system's temporary folder.
// Empty when no such folder can be made.
std::string PrivateTempFolder();

// The temporary folder of this running copy of the program: a fresh folder
// "copy-<pid>-XXXXXX" (mode 0700) in userFolder (PrivateTempFolder), so that copies run
// side by side never share their print, export and project files; each copy removes its
// own at the end. Folders that copies no longer running left behind go first. Empty
// when no folder can be made.
std::string CopyTempFolder(const std::string& userFolder);

// Sets AppDir and TempDir and the folders below them, creating those that are missing.
void InitFolders(const std::string& appDir, const std::string& tempDir);

// --- Units -----------------------------------------------------------------------

void SetSelUnit(std::uint8_t unit);          // with CurAirflowUnit, CurPressureUnit
void SetLwAUnitSystem(std::uint8_t system);  // with the sound texts

double PrintScaleFactor();
double PrintLineFactor();

// Unit texts translated into langID (the current language when langID <= 0); empty
// for an unknown unit type.
std::string PowerUnitText(std::uint8_t unitType, int langID);  // 0 kW, 1 HP
// A shaft power's unit by the power unit of the motor list: 0 kW, 1 BHP.
std::string ShaftPowerUnitText(std::uint8_t unitType, int langID);
std::string AirflowUnitText(std::uint8_t unitType, int langID);   // 0 m³/h, 1 cfm, 2 l/s
std::string PressureUnitText(std::uint8_t unitType, int langID);  // 0, 2 Pa, 1 inWG

double ConvAirflow(bool imperial, double value);   // m³/h to cfm
double ConvPressure(bool imperial, double value);  // Pa to inWG

// Unit of a report placeholder: from the fifth character on, "PRESSURE", "AIRFLOW"
// or "POWER" (any case) give the current units; any other text is returned as it is.
std::string UnitPlaceholderText(const std::string& text);

// --- Small helpers ---------------------------------------------------------------

// Colour of the index-th compared data set, cycling through nine colours; black for
// a negative index.
TColor GetCompareColor(int index);

// The price as windows show it (DisplayPrice), or "auf Anfrage" (on request) translated for a price
// not above 0.
std::string PriceOrOnRequest(const std::string& currency, double price);

void CopyPrintOptions(const TDSPrintOptions& source, TDSPrintOptions& dest);
// Every flag false and AddCharts 0; PrintLanguage stays.
void ClearPrintOptions(TDSPrintOptions& options);
void PrintOptionsFromExport(const TExportOptions& source, TDSPrintOptions& options);
void AssignExportOptions(const TExportOptions& source, TExportOptions& dest);
void AssignTLSOption(const TTLSOption& source, TTLSOption& dest);
void ClearTLSOption(TTLSOption& option);

bool OnlyErPProducts();
bool OnlyAMCAProducts();

// A category code is "Main", "Main.Sub" or "Main.Sub.Series". Without a dot the main
// category is read leniently (0 when no number); the parts of a dotted code are
// converted strictly and a part that is no integer throws ConvertError. With three or
// more dots the outputs are left unchanged.
void SplitCatCode(const std::string& code, int& mainCat, int& subCat, int& serieID);
// The same split into texts; missing parts empty.
void SplitCatCodeStr(const std::string& code, std::string& mainCat, std::string& subCat,
                     std::string& serieID);

}  // namespace zephra
