/*
 * Runs the settings code against real files in a temporary folder: a test writes ini text or sets
 * values, calls the load and save methods of TShellSettings, then looks at the results. Loaded
 * values land in three places, the process-wide Globals() and EngineGlobals() and the window state
 * handed to the constructor, so the checks look at all three as well as at the file a save leaves
 * behind. Because the globals outlive a test, they are reset around each one. Table-driven suites
 * cover odd file contents and the choice of user folders, and one test forks to let two processes
 * share the same files.
 */
#include "app/core/shell_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include "app/core/splash.h"
#include "base/globals.h"
#include "base/io/ini_file.h"
#include "engine/engine_settings.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::TempFolder;

class ShellSettingsTest : public ::testing::Test {
 protected:
  // The settings file and the registry file both lie below the temporary folder, so a test never
  // touches the settings of the user running it.
  ShellSettingsTest() : settings_(folder_.Dir(), folder_.Dir() + "config/registry.ini", state_) {
    // Reset here as well as in the destructor, so that a test starts from the start values
    // whatever ran before it in the same process.
    ResetGlobals();
    ResetEngineGlobals();
  }
  ~ShellSettingsTest() override {
    ResetGlobals();
    ResetEngineGlobals();
  }

  // The name must match what SettingsFile() returns for this folder, otherwise LoadSettings would
  // find no file and the test would see only defaults.
  void WriteSettingsFile(const std::string& text) { folder_.Write("Zephra10.ini", text); }
  // Builds a new reader on the file at each call, so call it after the save whose result is
  // wanted.
  TIniFile SavedFile() const { return TIniFile(settings_.SettingsFile(), false); }

  // Members are built in the order of declaration: settings_ takes its paths from folder_ and
  // refers to state_, so it has to stay last.
  TempFolder folder_;
  TMainWindowState state_;
  TShellSettings settings_;
};

// Every key of the settings file with a value other than its default; the file after
// load and save must hold each of them unchanged.
const std::vector<std::tuple<const char*, const char*, const char*>> kNonDefaultKeys = {
    {"Address", "Company", "Acme"},
    {"Address", "Street", "Main St"},
    {"Address", "House", "7a"},
    {"Address", "Country", "CH"},
    {"Address", "PostCode", "8000"},
    {"Address", "City", "Zurich"},
    {"Address", "Phone", "+41 1"},
    {"Address", "EMail", "a@b.example"},
    {"Address", "Web", "www.b.example"},
    {"Address", "PoC", "Eva"},
    {"Address", "PoCPhone", "123"},
    {"Address", "PoCEMail", "eva@b.example"},
    {"QuickSelSearch", "50Hz", "0"},
    {"QuickSelSearch", "60Hz", "1"},
    {"QuickSelSearch", "AllMot", "0"},
    {"QuickSelSearch", "AC", "0"},
    {"QuickSelSearch", "EC", "1"},
    {"QuickSelSearch", "IEC", "0"},
    {"QuickSelSearch", "3Phase", "1"},
    {"QuickSelSearch", "1Phase", "0"},
    {"QuickSelSearch", "AllPhase", "0"},
    {"QuickSelSearch", "FG_Height", "1800"},
    {"QuickSelSearch", "FG_Width", "3100"},
    {"QuickSelSearch", "FG_UoM", "1"},
    {"LifeCycleCosts", "ElectricityRate", "0.31"},
    {"LifeCycleCosts", "LifeTime", "12"},
    {"LifeCycleCosts", "Co2Rate", "380.5"},
    {"PrintOptions", "DataSheet", "1"},
    {"PrintOptions", "DataSheetCompact", "0"},
    {"PrintOptions", "CombiData", "1"},
    {"PrintOptions", "Drawing", "1"},
    {"PrintOptions", "BOM", "1"},
    {"PrintOptions", "Price", "1"},
    {"PrintOptions", "Discount", "1"},
    {"PrintOptions", "Wiring", "1"},
    {"PrintOptions", "Tender", "1"},
    {"PrintOptions", "Description", "1"},
    {"PrintOptions", "Construct", "1"},
    {"PrintOptions", "Acoustics", "1"},
    {"PrintOptions", "Charts", "5"},
    {"PrintOptions", "Language", "1036"},
    {"ExportZIP", "DatSheet", "1"},
    {"ExportZIP", "BillOfMaterial", "1"},
    {"ExportZIP", "Price", "1"},
    {"ExportZIP", "Discount", "1"},
    {"ExportZIP", "Tenders", "1"},
    {"ExportZIP", "TenderPDF", "1"},
    {"ExportZIP", "TenderTxt", "1"},
    {"ExportZIP", "TenderDoc", "1"},
    {"ExportZIP", "Manuals", "1"},
    {"ExportZIP", "ProductInfo", "1"},
    {"ExportZIP", "ConstructSchemes", "1"},
    {"ExportZIP", "ClientContact", "1"},
    {"ExportZIP", "MyContact", "1"},
    {"ExportZIP", "AccPI", "1"},
    {"ExportZIP", "ShowInExplorer", "0"},
    {"ExportCSV", "EC_Price", "1"},
    {"ExportCSV", "EC_Discount", "1"},
    {"ExportCSV", "ClientContace", "1"},
    {"ExportCSV", "EC_MyContact", "1"},
    {"ExportCSV", "ShowInExplorer", "0"},
    {"PrintProj", "DatSheet", "1"},
    {"PrintProj", "Manuals", "1"},
    {"PrintProj", "AccPI", "1"},
    {"PrintProj", "ShowInExplorer", "0"},
    {"Settings", "useTolerance", "0"},
    {"Settings", "minusTol", "7"},
    {"Settings", "plusTol", "20"},
    {"Settings", "SelUnit", "2"},
    {"Settings", "SelPresMode", "1"},
    {"Settings", "Discount", "12.5"},
    {"Settings", "StdLpAm", "1.5"},
    {"Settings", "AirDensity", "1.2"},
    {"Settings", "ChartStatEta", "0"},
    {"Settings", "ChartPower", "0"},
    {"Settings", "ChartNoise", "0"},
    {"Settings", "Show_BP_Line", "0"},
    {"Settings", "Show_BP_Para", "0"},
    {"Settings", "ChartTotEta", "1"},
    {"Settings", "ChartSpeed", "1"},
    {"Settings", "ChartCurrent", "1"},
    {"Settings", "Show_Archiv", "1"},
    {"Settings", "Show_ErP", "1"},
    {"Settings", "Show_ErPAll", "1"},
    {"Settings", "ShowMyPOP", "1"},
    {"Settings", "ShowEtaFields", "1"},
    {"Settings", "ProdContainment", "2"},
    {"Settings", "EffRating", "1"},
    {"Settings", "SelMotor", "9"},
    {"Settings", "HideCat", "1"},
    {"Settings", "DaraVave", "0"},
    {"Settings", "DaraVaveType", "2"},
    {"Settings", "ACB_Inlet", "0"},
    {"Settings", "ACB_Outlet", "0"},
    {"Settings", "ACB_Casing", "0"},
    {"Settings", "LwAUnitSystem", "0"},
    {"Settings", "PrintScale", "125"},
    {"Settings", "UsePrintScale", "1"},
    {"MaxLengths", "TenderText", "60"},
    {"MaxLengths", "Description", "200"},
    {"ToolBar", "Print", "0"},
    {"ToolBar", "DaraVave", "0"},
    {"ToolBar", "ZadadoRadi", "0"},
    {"ToolBar", "Options", "0"},
    {"ToolBar", "Products", "0"},
    {"ToolBar", "Project", "0"},
    {"ToolBar", "ZpInfo", "0"},
    {"ToolBar", "History", "0"},
    {"ToolBar", "DodUrir", "1"},
    {"BeltDrive", "BDType", "SPZ"},
    {"BeltDrive", "BDpTol", "6"},
    {"BeltDrive", "BDnTol", "3"},
    {"BeltDrive", "BDminCount", "2"},
    {"BeltDrive", "BDmaxCount", "6"},
    {"Proxy", "Enabled", "1"},
    {"Proxy", "Server", "proxy.example"},
    {"Proxy", "User", "bob"},
    {"Proxy", "Password", "s3cret"},
    {"Proxy", "Port", "3128"},
};

TEST_F(ShellSettingsTest, EveryKeyRoundTripsWithNonDefaultValues) {
  TIniFile source;
  // Without this version the export sections are not taken over, as the case
  // NoConfigKeepsExportStartValues shows, and their keys would come back with start values.
  source.WriteString("Versions", "Config", "3.1");
  for (const auto& [section, key, value] : kNonDefaultKeys) source.WriteString(section, key, value);
  WriteSettingsFile(source.Text());

  settings_.LoadSettings();
  // The proxy section has a load call of its own; null means there is no splash screen to report
  // the step to.
  settings_.LoadProxySettings(nullptr);
  // A save keeps what it finds in an existing file, such as an old section. With the file gone, a
  // key can only appear in the new one if it was loaded into memory and written from there.
  std::filesystem::remove(settings_.SettingsFile());
  ASSERT_TRUE(settings_.SaveSettings());

  const TIniFile saved = SavedFile();
  for (const auto& [section, key, value] : kNonDefaultKeys) {
    // The comparison is on text, so numbers must also keep their form: 0.31 has to come back as
    // 0.31 and not with more digits. The fallback text tells an absent key from one with a wrong
    // value.
    EXPECT_EQ(saved.ReadString(section, key, "<missing>"), value) << section << "/" << key;
  }
  // The values reached their targets, not only the file.
  EXPECT_EQ(Globals().MyAddress.MyName, "Eva");
  // The filter texts are derived from the buttons: 50Hz=0 with 60Hz=1 gives "60Hz", EC=1 with the
  // other motor buttons at 0 gives "EC", and 3Phase=1 gives "3".
  EXPECT_EQ(EngineGlobals().QuickSelFilter.Freq, "60Hz");
  EXPECT_EQ(EngineGlobals().QuickSelFilter.Motortype, "EC");
  EXPECT_EQ(EngineGlobals().QuickSelFilter.Phase, "3");
  EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.minus, 7);
  EXPECT_FALSE(EngineGlobals().Tolerance.used);
  EXPECT_EQ(Globals().SelUnit, 2);
  EXPECT_EQ(Globals().CurPressureUnit, "Pa");
  EXPECT_EQ(state_.LifeCycleCosts.LifeTime, 12);
  EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 1036);
  EXPECT_TRUE(Globals().ExportZIPOptions.ConstructSchemes);
  // The key in the file is spelled ClientContace while the field is ClientContact; existing files
  // carry the key, so its spelling must not change.
  EXPECT_TRUE(Globals().ExportCSVOptions.ClientContact);
  EXPECT_EQ(Globals().ProxySettings.Port, 3128);
}

// The splash screen names the proxy step in the program's language, before the start
// has loaded any translations.
TEST_F(ShellSettingsTest, ProxyStepInTheProgramLanguage) {
  // Precondition of the test: with no translations loaded, the text can only come from what the
  // program has built in.
  ASSERT_EQ(Globals().AppLanguage, nullptr);
  for (const auto& [langID, expected] :
       {std::pair{1031, "Proxy laden ..."}, std::pair{1033, "Load proxy ..."}}) {
    SetActiveLanguage(langID);
    // A new model for each language, so that no text from the previous round can satisfy the
    // check.
    TSplashModel splash;
    settings_.LoadProxySettings(&splash);
    EXPECT_EQ(splash.Info, expected) << langID;
  }
}

TEST_F(ShellSettingsTest, NoFileGivesTheDefaults) {
  // The print language has no fixed default but takes the program's language, so it is set to a
  // known value for the check on PrintLanguage below.
  Globals().ProgramLanguage = 1031;
  settings_.LoadSettings();
  const TGlobals& g = Globals();
  // The free height and width are held as the text of their edit fields, hence the string
  // comparison.
  EXPECT_EQ(state_.Edit_FreeHeight, "2000");
  EXPECT_EQ(state_.Edit_FreeWidth, "2500");
  EXPECT_TRUE(state_.Buttons.GB_50Hz && state_.Buttons.GB_AllMot && state_.Buttons.GB_AllPhase);
  EXPECT_EQ(EngineGlobals().QuickSelFilter.Freq, "50Hz");
  EXPECT_TRUE(EngineGlobals().Tolerance.used);
  EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.plus, 15);
  EXPECT_TRUE(g.DataSheetPrintOptions.DataSheetCompact);
  EXPECT_EQ(g.PrintLanguage, 1031);
  EXPECT_TRUE(g.DaraVaveOn);
  EXPECT_EQ(g.LwAUnitSystem, 1);
  EXPECT_EQ(g.BDmaxCount, 3);
  EXPECT_EQ(state_.SelMotorID, 14);
  // DodUrir is the toolbar entry that starts hidden while History starts shown; the table of
  // non-default keys therefore has 1 for the first and 0 for the second.
  EXPECT_FALSE(state_.ToolBar.DodUrir);
  EXPECT_TRUE(state_.ToolBar.History);
  EXPECT_DOUBLE_EQ(state_.LifeCycleCosts.Co2Rate, 474);
  EXPECT_TRUE(g.ExportZIPOptions.ShowInExplorer);
  EXPECT_FALSE(g.ExportZIPOptions.DataSheet);
  // Compared with a newly built TGlobals, so the default name is not repeated here.
  EXPECT_EQ(g.MyAddress.Firma, TGlobals().MyAddress.Firma);
}

// The print language follows the program's language from run to run unless the user chose
// another one: a German run saved and an English run loaded prints in English, while a
// French print chosen in the German run stays French.
TEST_F(ShellSettingsTest, PrintLanguageFollowsTheProgramUnlessChosenApart) {
  struct Case {
    int Printed;
    int Expected;
  };
  for (const Case c : {Case{1031, 1033}, Case{1036, 1036}}) {
    Globals().ProgramLanguage = 1031;
    // Both places that hold the print language are set alike, since the load is expected to bring
    // both to the same value.
    Globals().PrintLanguage = Globals().DataSheetPrintOptions.PrintLanguage = c.Printed;
    ASSERT_TRUE(settings_.SaveSettings());
    // Changing the language between save and load stands for the next run. The print languages
    // still hold the saved choice at this point, so in the first case 1033 can only come from the
    // load itself.
    Globals().ProgramLanguage = 1033;
    settings_.LoadSettings();
    EXPECT_EQ(Globals().PrintLanguage, c.Expected) << "printed in " << c.Printed;
    EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, c.Expected)
        << "printed in " << c.Printed;
  }
}

// One settings file and what loading it must give. Name becomes part of the test's name, so it
// must be unique and made of letters and digits; Text is the whole file.
struct EdgeCase {
  const char* Name;
  const char* Text;
  // Receives the window state only; a check on the other targets goes to Globals() or
  // EngineGlobals() itself.
  std::function<void(const TMainWindowState&)> Check;
};

// Deriving from the fixture gives each case its own folder and reset globals.
class ShellSettingsEdgeTest : public ShellSettingsTest,
                              public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ShellSettingsEdgeTest, LoadsAsDocumented) {
  // Fixed before the load because the print language case falls back to it.
  Globals().ProgramLanguage = 1031;
  WriteSettingsFile(GetParam().Text);
  settings_.LoadSettings();
  GetParam().Check(state_);
}

// Each case holds only the keys it is about, so the rest take their defaults. Two of the results
// differ from the text of the file: SelMotor=6 gives 14, the same as with no file at all, and
// BDminCount=2 without a maximum gives a maximum of 4, where a file with neither key gives 3.
const EdgeCase kEdgeCases[] = {
    {"ZeroHeightAndNegativeUnit", "[QuickSelSearch]\nFG_Height=0\nFG_Width=0\nFG_UoM=-1\n",
     [](const TMainWindowState& s) {
       // A size of 0 counts as not given and yields the default, and a unit index of -1 becomes 0.
       EXPECT_EQ(s.Edit_FreeHeight, "2000");
       EXPECT_EQ(s.Edit_FreeWidth, "2500");
       EXPECT_EQ(s.CB_UnitOfMeasure, 0);
     }},
    {"NoMotorButtonDownGivesAll", "[QuickSelSearch]\nAC=0\nEC=0\nIEC=0\n60Hz=0\n50Hz=0\n",
     [](const TMainWindowState& s) {
       // With AC, EC and IEC at 0 the selection falls back to all motors. The frequency does the
       // same: both keys are 0, yet 50Hz ends up pressed, so one frequency is chosen even then.
       EXPECT_TRUE(s.Buttons.GB_AllMot);
       EXPECT_TRUE(s.Buttons.GB_50Hz);
       EXPECT_EQ(EngineGlobals().QuickSelFilter.Motortype, "");
     }},
    {"SelMotor6ReadsAs14", "[Settings]\nSelMotor=6\n",
     [](const TMainWindowState& s) { EXPECT_EQ(s.SelMotorID, 14); }},
    {"PrintLanguageBelow10IsTheActiveLanguage", "[PrintOptions]\nLanguage=7\n",
     [](const TMainWindowState&) {
       // 7 is below 10 and so is not taken as a language ID; the program's language, 1031,
       // replaces it in both places.
       EXPECT_EQ(Globals().PrintLanguage, 1031);
       EXPECT_EQ(Globals().DataSheetPrintOptions.PrintLanguage, 1031);
     }},
    {"BeltMaximumFollowsMinimum", "[BeltDrive]\nBDminCount=2\n",
     [](const TMainWindowState&) { EXPECT_EQ(Globals().BDmaxCount, 4); }},
    {"NoConfigKeepsExportStartValues", "[ExportZIP]\nDatSheet=1\nShowInExplorer=0\n",
     [](const TMainWindowState&) {
       // Without a Config version the section is ignored: the file says 1 and 0, the start values
       // are false and true, and the start values win.
       EXPECT_FALSE(Globals().ExportZIPOptions.DataSheet);
       EXPECT_TRUE(Globals().ExportZIPOptions.ShowInExplorer);
     }},
    {"ProjectSectionStandsInForLifeCycleCosts",
     "[Project]\nElectricityRate=0.4\nLifeTime=15.0\nCo2Rate=300\n",
     [](const TMainWindowState& s) {
       // The file has no LifeCycleCosts section, so the three values are taken from Project.
       EXPECT_DOUBLE_EQ(s.LifeCycleCosts.ElectricityRate, 0.4);
       // The text is "15.0" although the field is a whole number; reading it strictly as an
       // integer would lose the value.
       EXPECT_EQ(s.LifeCycleCosts.LifeTime, 15);
       EXPECT_DOUBLE_EQ(s.LifeCycleCosts.Co2Rate, 300);
     }},
    {"TolerancesWrittenAsFloatText", "[Settings]\nminusTol=8.0\nplusTol=12\n",
     [](const TMainWindowState&) {
       // Both forms are accepted, "8.0" as well as "12", so a tolerance may be written with or
       // without decimals.
       EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.minus, 8);
       EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.plus, 12);
     }},
    {"BooleanIsAnyNonZeroNumber", "[Settings]\nHideCat=-1\nDaraVave=0\n",
     [](const TMainWindowState& s) {
       // -1 counts as true just as 1 does. DaraVave starts as on, so the false below proves that
       // its 0 was read.
       EXPECT_TRUE(s.HideCat);
       EXPECT_FALSE(Globals().DaraVaveOn);
     }},
};

// Names the tests after the case instead of its index, so a failure says which file content caused
// it.
INSTANTIATE_TEST_SUITE_P(Cases, ShellSettingsEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file with version 3.0 keeps its export choices in ExportOptions under other key names. Loading
// takes them from there; the save writes them to ExportZIP and ExportCSV and raises the version to
// 3.1, from which point the new sections count.
TEST_F(ShellSettingsTest, OldFileMovesExportChoicesOnTheNextSave) {
  WriteSettingsFile(
      "[Versions]\nConfig=3.0\n[ExportOptions]\nEP_DS=1\nEP_AccPI=1\nEP_ShowExplorer=0\n"
      "EC_Price=1\nEC_MyContact=1\n");
  settings_.LoadSettings();
  ASSERT_TRUE(settings_.SaveSettings());
  const TIniFile saved = SavedFile();
  EXPECT_EQ(saved.ReadString("Versions", "Config", ""), "3.1");
  EXPECT_EQ(saved.ReadString("ExportZIP", "DatSheet", ""), "1");
  EXPECT_EQ(saved.ReadString("ExportZIP", "AccPI", ""), "1");
  // The start value is on, so a 0 here shows that EP_ShowExplorer=0 was carried over and not
  // replaced by the default.
  EXPECT_EQ(saved.ReadString("ExportZIP", "ShowInExplorer", ""), "0");
  // The old file says nothing about manuals; the key is written all the same, with its start
  // value.
  EXPECT_EQ(saved.ReadString("ExportZIP", "Manuals", ""), "0");
  EXPECT_EQ(saved.ReadString("ExportCSV", "EC_Price", ""), "1");
  EXPECT_EQ(saved.ReadString("ExportCSV", "EC_MyContact", ""), "1");
  EXPECT_EQ(saved.ReadString("ExportCSV", "ClientContace", ""), "0");
  // The old section stays, unread.
  EXPECT_EQ(saved.ReadString("ExportOptions", "EP_DS", ""), "1");
}

TEST_F(ShellSettingsTest, SavedFileIsReadableByTheOwnerOnly) {
  WriteSettingsFile("[Proxy]\nPassword=old\n");
  // The file exists with wider rights beforehand, so the save has to narrow them. A file created
  // by the save alone would not test this.
  ASSERT_EQ(::chmod(settings_.SettingsFile().c_str(), 0644), 0);
  settings_.LoadSettings();
  // The settings file holds the proxy password as readable text, which is why its access rights
  // matter.
  Globals().ProxySettings.Password = "secret";
  ASSERT_TRUE(settings_.SaveSettings());
  struct stat st {};
  ASSERT_EQ(::stat(settings_.SettingsFile().c_str(), &st), 0);
  // The mask drops the file type bits of st_mode; 0600 leaves reading and writing to the owner and
  // nothing to group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Main categories 1 and 2 with sub category 10 holding series 100 and 101.
void BuildCatalogue() {
  // Replaces the whole catalogue. The same series numbers occur under both main categories, so a
  // series is only identified by main category, sub category and number together.
  EngineGlobals().ListOfFans = std::make_unique<TListOfFans>();
  for (int main : {1, 2}) {
    TCatListItem& m = EngineGlobals().ListOfFans->AddItem();
    m.Categorie = main;
    TCatListItem& sub = m.SubItems.AddItem(&m);
    sub.Categorie = 10;
    for (int id : {100, 101}) sub.SubItems.AddItem(&sub).Categorie = id;
  }
}

// The sub category is fixed at 10 to match BuildCatalogue. Callers use the result without a check,
// so pass only main categories 1 or 2 and series 100 or 101.
TCatListItem* Series(int main, int id) {
  return EngineGlobals().ListOfFans->FindSerie(main, 10, id);
}

TEST_F(ShellSettingsTest, CategoriesReadOnlyFromAVersionedFile) {
  BuildCatalogue();
  WriteSettingsFile("[Categories]\nCat1=0\nCat2_10_101=0\n");
  settings_.LoadSettings();
  // The file has no Config version, so its category keys are ignored and the items remain selected
  // as built.
  EXPECT_TRUE(EngineGlobals().ListOfFans->FindItem(1)->Selected);
  EXPECT_TRUE(Series(2, 101)->Selected);

  // A key names either a main category, as Cat1, or a single series by main category, sub category
  // and number, as Cat2_10_101.
  WriteSettingsFile("[Versions]\nConfig=3.1\n[Categories]\nCat1=0\nCat2_10_101=0\n");
  settings_.LoadSettings();
  EXPECT_FALSE(EngineGlobals().ListOfFans->FindItem(1)->Selected);
  // There is no key for this series: switching off main category 1 takes the series below it
  // along.
  EXPECT_FALSE(Series(1, 100)->Selected);
  EXPECT_TRUE(EngineGlobals().ListOfFans->FindItem(2)->Selected);
  // A key for one series reaches only that series; its neighbour 100 and main category 2 stay
  // selected.
  EXPECT_FALSE(Series(2, 101)->Selected);
  EXPECT_TRUE(Series(2, 100)->Selected);

  ASSERT_TRUE(settings_.SaveSettings());
  const TIniFile saved = SavedFile();
  EXPECT_EQ(saved.ReadString("Categories", "Cat1", ""), "0");
  EXPECT_EQ(saved.ReadString("Categories", "Cat2_10_101", ""), "0");
  // Selected entries are written too, as 1, although the loaded file had no key for this one.
  EXPECT_EQ(saved.ReadString("Categories", "Cat2_10_100", ""), "1");
}

// Two copies of the program on one settings folder, each a process of its own: both
// start from the same files; the other copy changes the rating, a category, the sound
// distance and the language and closes first; this copy changes the unit and the
// address and closes last. Each copy wrote what its user changed, so the files hold the choices of
// both.
TEST_F(ShellSettingsTest, TwoCopiesKeepEachOthersChoices) {
  BuildCatalogue();
  Globals().ProgramLanguage = 1031;
  // Puts the common starting point on disk, settings file and registry file, before either copy
  // begins.
  ASSERT_TRUE(settings_.SaveSettings());
  settings_.WriteRegistry();

  // Only Globals() is reset and then filled from the files, as at a program start. The catalogue
  // hangs on EngineGlobals() and is still needed on both sides of the fork.
  ResetGlobals();
  settings_.ReadRegistry(nullptr);
  settings_.LoadSettings();
  // The fork gives the child its own copy of the globals and of settings_, including what was
  // loaded, so changes on one side reach the other only through the files.
  const pid_t other = ::fork();
  if (other == 0) {
    Globals().EffRating = 2;
    Globals().StdLpAm = 1.5;
    Series(2, 101)->Selected = false;
    Globals().ProgramLanguage = 1036;
    // Assertions in the child would not reach the parent's test result, so success travels in the
    // exit code. Leaving by _exit skips the destructors and the rest of the test run, which belong
    // to the parent alone.
    const bool saved = settings_.SaveSettings();
    settings_.WriteRegistry();
    ::_exit(saved ? 0 : 1);
  }
  ASSERT_GT(other, 0);
  int status = -1;
  // Waiting makes the order certain: the other copy has finished writing before this one saves.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  SetSelUnit(2);
  Globals().MyAddress.Stadt = "Basel";
  // This copy's memory still holds the old rating, sound distance, category and language. A save
  // that wrote every value would put those back over the other copy's choices.
  ASSERT_TRUE(settings_.SaveSettings());
  settings_.WriteRegistry();

  const TIniFile saved = SavedFile();
  EXPECT_EQ(saved.ReadString("Settings", "EffRating", ""), "2") << "the other copy's";
  EXPECT_EQ(saved.ReadString("Settings", "StdLpAm", ""), "1.5") << "the other copy's";
  EXPECT_EQ(saved.ReadString("Categories", "Cat2_10_101", ""), "0") << "the other copy's";
  // The language is kept in the registry file, so WriteRegistry has to spare unchanged values too:
  // this copy still has 1031 in memory.
  EXPECT_EQ(
      TIniFile(folder_.Dir() + "config/registry.ini", false).ReadInteger(kRegistryKey, "LangID", 0),
      1036)
      << "the other copy's";
  EXPECT_EQ(saved.ReadString("Settings", "SelUnit", ""), "2") << "this copy's";
  EXPECT_EQ(saved.ReadString("Address", "City", ""), "Basel") << "this copy's";
}

// The settings of an installed program (its catalogue in share/Zephra10, the program's
// folder without one) land in the user's folders whatever folder it was started in: the
// settings file in the data folder, the registry file in the configuration folder. A
// base-folder variable that is no absolute path counts as unset, as the freedesktop
// rules have it, instead of putting both below the working folder.
struct TUserFolderCase {
  const char* Name;
  const char* Config;  // XDG_CONFIG_HOME, below the test's folder when not relative
  const char* Data;    // XDG_DATA_HOME
  const char* SettingsFile;
  const char* RegistryFile;
  // Found by GoogleTest when it prints the parameter; otherwise it would show the struct's raw
  // bytes.
  friend void PrintTo(const TUserFolderCase& c, std::ostream* os) { *os << c.Name; }
};
class SettingsFolderTest : public ::testing::TestWithParam<TUserFolderCase> {};

TEST_P(SettingsFolderTest, SavedInTheUserFoldersNeverBesideTheProgramOrWhereStarted) {
  const TUserFolderCase& c = GetParam();
  TempFolder t;
  // Lays out an installed program, with the catalogue in share beside bin, which is where the
  // lookup starting from install/bin has to find it.
  t.Write("install/share/Zephra10/ZephraDB.db", "catalogue");
  t.Write("install/bin/Zephra10", "program");
  t.Write("work/project.zppf", "the user's");
  test::ScopedEnvironment env;
  // Unset, so that a value in the environment of the test run cannot steer the result.
  env.Set("ZEPHRA_HOME", nullptr);
  env.Set("HOME", (t.Dir() + "home").c_str());
  // Turns a table entry into the variable's value: "config" becomes an absolute path below the
  // test's folder, while "./config" and the empty text pass unchanged.
  const auto Variable = [&](const char* value) {
    // an empty or relative value as it stands
    return value == nullptr || value[0] == '\0' || value[0] == '.' ? std::string(value ? value : "")
                                                                   : t.Dir() + value;
  };
  // Null turns into an empty string here, so the calls below ask the table entry again to keep
  // unset and empty apart.
  const std::string config = Variable(c.Config), data = Variable(c.Data);
  env.Set("XDG_CONFIG_HOME", c.Config ? config.c_str() : nullptr);
  env.Set("XDG_DATA_HOME", c.Data ? data.c_str() : nullptr);
  // A relative variable that was obeyed would create its folders here, where the last check would
  // find them.
  env.WorkIn(t.Path() / "work");

  ResetGlobals();
  ResetEngineGlobals();
  TMainWindowState state;
  // Both folder lookups depend on the environment, so this must come after the variables and the
  // working folder are set.
  TShellSettings settings(FindDataFolder(t.Dir() + "install/bin"), DefaultRegistryFile(), state);
  settings.InitStartValues(nullptr);
  settings.LoadSettings();
  ASSERT_TRUE(settings.SaveSettings());
  settings.WriteRegistry();
  ResetGlobals();
  ResetEngineGlobals();

  EXPECT_EQ(settings.SettingsFile(), t.Dir() + c.SettingsFile);
  EXPECT_TRUE(std::filesystem::is_regular_file(t.Path() / c.SettingsFile));
  EXPECT_TRUE(std::filesystem::is_regular_file(t.Path() / c.RegistryFile));
  // Lists files and folders at any depth, relative to the given one. Directory iteration has no
  // defined order, so the names are sorted before they are compared.
  const auto Holds = [](const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // The comparison is with the full content, so any extra file or folder left beside the program
  // fails the test.
  EXPECT_EQ(Holds(t.Path() / "install/bin"), std::vector<std::string>{"Zephra10"});
  EXPECT_EQ(Holds(t.Path() / "work"), std::vector<std::string>{"project.zppf"});
}

// Unset, Empty and Relative expect the same two files, in the standard folders below HOME; only
// the absolute paths of Set lead elsewhere.
const TUserFolderCase kUserFolderCases[] = {
    {"Set", "config", "data", "data/Kelvara/Zephra10/Zephra10.ini",
     "config/Kelvara/Zephra10/registry.ini"},
    {"Unset", nullptr, nullptr, "home/.local/share/Kelvara/Zephra10/Zephra10.ini",
     "home/.config/Kelvara/Zephra10/registry.ini"},
    {"Empty", "", "", "home/.local/share/Kelvara/Zephra10/Zephra10.ini",
     "home/.config/Kelvara/Zephra10/registry.ini"},
    {"Relative", "./config", "./data", "home/.local/share/Kelvara/Zephra10/Zephra10.ini",
     "home/.config/Kelvara/Zephra10/registry.ini"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFolderTest, ::testing::ValuesIn(kUserFolderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellSettingsTest, SaveNeedsTheDataFolder) {
  // Only the data folder is missing; the registry path lies in a folder that exists, so the
  // failure can be put down to the former.
  TShellSettings gone(folder_.Dir() + "missing/", folder_.Dir() + "registry.ini", state_);
  EXPECT_FALSE(gone.SaveSettings());
  // A failed save must not create the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
}

TEST_F(ShellSettingsTest, RegistryDefaultsAndRoundTrip) {
  settings_.InitStartValues(nullptr);
  settings_.ReadRegistry(nullptr);
  // No registry file has been written yet, so this date is the default for a missing entry.
  EXPECT_DOUBLE_EQ(Globals().LastUpdate, EncodeDate(2020, 1, 1));
  EXPECT_EQ(Globals().TessvikPath, "");

  Globals().LastUpdate = EncodeDate(2026, 3, 4);
  Globals().ProgramLanguage = 1036;
  settings_.WriteRegistry();
  // Clears the values just written, so that the checks below can only pass with what was read from
  // the file.
  ResetGlobals();
  settings_.ReadRegistry(nullptr);
  EXPECT_DOUBLE_EQ(Globals().LastUpdate, EncodeDate(2026, 3, 4));
  EXPECT_EQ(Globals().ProgramLanguage, 1036);
}

TEST_F(ShellSettingsTest, ConfiguratorPathOnlyFromItsKey) {
  // The registry key path serves as the section name, and the doubled backslashes become single
  // ones in the file.
  folder_.Write("config/registry.ini", "[SOFTWARE\\Kelvara\\Ozt]\nExeFilePath=/opt/tessvik/run\n");
  settings_.ReadRegistry(nullptr);
  EXPECT_EQ(Globals().TessvikPath, "/opt/tessvik/run");
}

TEST_F(ShellSettingsTest, UpdateStateErasesTheHistoryWhenRead) {
  folder_.Write("Zephra10.cfg",
                "[UpdateInfo]\nUpdateID=2\nSource=http://127.0.0.1:1/x.INF\n[History]\nShow=1\n");
  settings_.InitStartValues(nullptr);
  settings_.ReadUpdateState();
  EXPECT_EQ(state_.UpdateID, 2);
  EXPECT_EQ(state_.UpdateURL, "http://127.0.0.1:1/x.INF");
  EXPECT_TRUE(state_.ShowHistory);
  // Reading removes the History section from the file on disk, so the request to show the history
  // holds for one read only.
  EXPECT_FALSE(TIniFile(settings_.UpdateStateFile(), false).SectionExists("History"));
  // The second read must also set the flag back to false; leaving it untouched would keep the true
  // of the first read.
  settings_.ReadUpdateState();
  EXPECT_FALSE(state_.ShowHistory);
}

TEST_F(ShellSettingsTest, ProviderFromItsFileWhenPresent) {
  // There is no DBConn.cfg yet, so this gives the built-in provider; the second call looks at the
  // file again and takes the one named there.
  settings_.ReadProvider();
  EXPECT_EQ(Globals().DBProvider, "Microsoft.JET.OLEDB.4.0");
  folder_.Write("DBConn.cfg", "[Connection]\nProvider=Microsoft.ACE.OLEDB.12.0\n");
  settings_.ReadProvider();
  EXPECT_EQ(Globals().DBProvider, "Microsoft.ACE.OLEDB.12.0");
}

}  // namespace
}  // namespace zephra
