// The project file: saving and loading with questions, messages and progress; damaged
// and hostile files; a failing replacement; the layout's edge cases.

#include "project/model/project_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "tests/project/model/project_file_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// A small project of custom articles (no catalogue needed: nothing is re-priced).
void FillCustomProject(TProject& P) {
  P.ProjectNo = "P-42";
  P.ProjectName = "Halle Süd";
  // The umlauts, ampersand and angle brackets here, and the quotes and line break below, must
  // survive the XML escaping on the way out and back.
  P.ClientData.Firma = "Müller & Söhne <GmbH>";
  TProjectItem& pi = P.NewPI();
  pi.FItemType = piSAcc;
  pi.FSelected = true;
  pi.FPosition = "Zubehör \"A\"";
  pi.FNotes = "Zeile 1\nZeile 2";
  TAccessorie custom;
  custom.ArtType = atCAcc;
  custom.ArtNo = "C-1";
  custom.Price = 10.5;
  custom.Anzahl = 2;
  pi.ArtNoItem->Accessories().AddCustomAcc(custom);
  // Sums up after the accessory is in; the round trip compares the total it leaves in Price.
  P.CalcPrice();
}

// A missing file gives a text of its own instead of an error, so comparing before and after a save
// also notices a target that was deleted.
std::string FileBytes(const std::string& File) {
  return fs::exists(File) ? test::ReadFileText(File) : std::string("<missing>");
}

// Leaves the Zephra10 element open; whoever appends to it must close it, as Version31 does.
const char* kHead = "<Zephra10><File-Version>100</File-Version>";

// Gives each test its own folder, project, scripted answers, life-cycle stub and listener, joined
// in env_. A test sets the answers and stub flags first, then calls Load or Save, and reads the
// outcome from these members.
class ProjectFile : public ::testing::Test {
 protected:
  TLoadResult Load(const std::string& File) { return LoadProjectFile(File, env_); }
  TSaveResult Save(const std::string& File) { return SaveProjectFile(File, env_); }
  // Wraps elements into a version 3.1 file: Items goes inside ProjectData after the version, Extra
  // beside ProjectData below the root. With both empty the result still loads, as a project
  // without positions.
  std::string Version31(const std::string& Items, const std::string& Extra = "") {
    return std::string(kHead) + "<ProjectData Kind=\"ProjectData\"><Version>3.1</Version>" + Items +
           "</ProjectData>" + Extra + "</Zephra10>";
  }

  // Declared first, so the temporary folder is set before the other members are built, and the
  // limits are put back only after those are gone.
  ProjectFiles files_;
  ScriptedPrompts prompts_;
  TProject project_;
  StubLCC lcc_;
  RecordingListener listener_;
  SilentProgress progress_;
  // Must stay below the members it uses, since members are initialised in the order of their
  // declaration. A test may swap single parts, such as Listener or ReplaceFile, before it calls
  // Load or Save.
  TProjectFileEnv env_ = [this] {
    TProjectFileEnv env(project_, prompts_);
    env.LCC = &lcc_;
    env.Listener = &listener_;
    env.Progress = &progress_;
    return env;
  }();
};

// Three texts must agree: the entry in the archive, the XML made straight from project_ and the
// XML of the loaded project. A filled field that is written but not read back shows as a
// difference.
TEST_F(ProjectFile, SavesOneEncryptedEntryThatLoadsBack) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "Angebot.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  EXPECT_EQ(env_.VersionLabel, "V 3.1");
  // After a successful save the zip built in the temporary folder must be gone.
  EXPECT_TRUE(files_.TempFiles().empty());
  const std::string written = ProjectFiles::XmlOf(project_);
  EXPECT_EQ(files_.EntryOf(file), written);
  EXPECT_EQ(written.rfind("<Zephra10>", 0), 0u) << "no declaration, root first";

  // A second, empty project takes the load, so nothing compared below can be left over from
  // project_. The file holds no life-cycle data, so no question comes up.
  TProject loaded;
  TProjectFileEnv env(loaded, prompts_);
  env.Listener = &listener_;
  env.Progress = &progress_;
  ASSERT_EQ(LoadProjectFile(file, env), TLoadResult::lrLoaded);
  EXPECT_EQ(ProjectFiles::XmlOf(loaded), written);
  EXPECT_EQ(env.VersionLabel, "V 3.1");
  EXPECT_EQ(progress_.Steps(), 4);
  EXPECT_EQ(progress_.LastInfo(), "Projekteinträge aktualisieren");
  ASSERT_EQ(listener_.Settings_.size(), 1u);
  EXPECT_EQ(listener_.Settings_[0].Density, Globals().AirDensity);
  // Two custom accessories at 10.5 each: 2 * 10.5 = 21.
  EXPECT_DOUBLE_EQ(loaded.Price, 21);
  EXPECT_TRUE(prompts_.Records().empty());
}

// Reading with the program's own unzip code cannot show that the format is right for others, so
// two outside readers, unzip and Python's zipfile, must accept the archive.
TEST_F(ProjectFile, IndependentReadersOpenTheEntry) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "Fremd.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  EXPECT_EQ(test::RunCommand("unzip -P kyt8534 -tq '" + file + "' >/dev/null"), 0);
  // The counterpart with a wrong password shows that the entry really is encrypted; for a plain
  // entry unzip would not need the password and would return 0.
  EXPECT_NE(test::RunCommand("unzip -P wrong -tq '" + file + "' >/dev/null 2>&1"), 0);
  // A failed assert or a parse error ends Python with a non-zero status, which is all the test
  // looks at. The entry name follows the stem of the file, so Fremd.zppf must hold Fremd.dat and
  // nothing else.
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "names = z.namelist()\n"
      "assert names == ['Fremd.dat'], names\n"
      "data = z.read(names[0], pwd=b'kyt8534').decode('utf-8')\n"
      "assert data.startswith('<Zephra10>'), data[:40]\n"
      "import xml.dom.minidom; xml.dom.minidom.parseString(data)\n";
  files_.Folder().Write("check.py", script);
  EXPECT_EQ(test::RunCommand("python3 '" + files_.Folder().Dir() + "check.py' '" + file + "'"), 0);
}

TEST_F(ProjectFile, OtherExtensionsAreIgnoredAndCapitalOnesOpen) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "GROSS.ZPPF";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string before = ProjectFiles::XmlOf(project_);
  // The copy has the same bytes, so the extension alone decides between lrIgnored here and
  // lrLoaded for the original.
  fs::copy_file(file, files_.Folder().Dir() + "other.zip");
  EXPECT_EQ(Load(files_.Folder().Dir() + "other.zip"), TLoadResult::lrIgnored);
  EXPECT_TRUE(prompts_.Records().empty());
  EXPECT_EQ(ProjectFiles::XmlOf(project_), before);
  EXPECT_EQ(Load(file), TLoadResult::lrLoaded);
}

TEST_F(ProjectFile, TheLinkQuestionComesOnceAndIgnoringWritesNoLifeCycleData) {
  // With active linked fans, Save asks as long as the project is not marked as linked.
  lcc_.Active = true;
  const std::string file = files_.Folder().Dir() + "LCC.zppf";
  // Cancel: nothing written.
  prompts_.AnswerAsk(prCancel);
  EXPECT_EQ(Save(file), TSaveResult::srCancelled);
  EXPECT_FALSE(fs::exists(file));
  // "ignorieren": saved without LCCData, and asked again next time.
  prompts_.AnswerAsk(prLater);
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  EXPECT_EQ(files_.EntryOf(file).find("LCCData"), std::string::npos);
  // "mit speichern": linked; later saves write it without asking.
  prompts_.AnswerAsk(prOK);
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  EXPECT_TRUE(prompts_.AllAnswered());
  // Four saves, three questions: cancel, ignore and accept were each asked for once, and the last
  // save found the project linked already.
  EXPECT_EQ(prompts_.Records().size(), 3u);
  EXPECT_TRUE(project_.LCCLinked);
  const std::string entry = files_.EntryOf(file);
  EXPECT_NE(entry.find("<LCCData Kind=\"LCCData\">"), std::string::npos);
  EXPECT_NE(entry.find("<Marker>lcc</Marker>"), std::string::npos);
}

TEST_F(ProjectFile, LifeCycleDataAreTakenOnlyWhenWantedAndCompleteLoads) {
  FillCustomProject(project_);
  project_.LCCLinked = true;
  // Built from the XML directly and not through Save, so no link question comes up while
  // preparing. The project is cleared afterwards, so positions found later come from the file.
  const std::string file = files_.MakeFile("Mit.zppf", ProjectFiles::XmlOf(project_, &lcc_));
  project_.Clear();
  // Declined: positions load, the life-cycle data stay as they were.
  prompts_.AnswerAsk(prCancel);
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded);
  EXPECT_FALSE(project_.LCCLinked);
  EXPECT_EQ(lcc_.Current, "");
  EXPECT_EQ(listener_.LCCLoads, 0);
  // Wanted: read against the incoming positions, taken over with the project.
  prompts_.AnswerAsk(prOK);
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded);
  EXPECT_TRUE(project_.LCCLinked);
  // The stub fills Current only in CommitStaged, so this shows that the load committed the marker
  // and did not merely read it.
  EXPECT_EQ(lcc_.Current, "lcc");
  EXPECT_EQ(lcc_.StagedPositions, 1);
  EXPECT_EQ(listener_.LCCLoads, 1);
  // The stub does not reset this counter, so it covers both loads so far.
  EXPECT_EQ(lcc_.Disconnects, 2) << "the old positions are unlinked before they go";
  // A refused read fails the whole load.
  const std::string before = ProjectFiles::XmlOf(project_);
  // The refusal comes out of ReadStaged. The load has to call that before it replaces any part of
  // the project, or the comparison with the earlier XML would fail.
  lcc_.RefuseRead = true;
  prompts_.AnswerAsk(prOK);
  EXPECT_EQ(Load(file), TLoadResult::lrFailed);
  EXPECT_EQ(ProjectFiles::XmlOf(project_), before);
  EXPECT_TRUE(project_.LCCLinked);
  EXPECT_EQ(lcc_.Current, "lcc");
  ASSERT_FALSE(prompts_.Messages().empty());
  EXPECT_NE(prompts_.Messages().back().Text.find("life-cycle data refused"), std::string::npos);
}

// The question whether to take a file's life-cycle costs speaks of overwriting only when
// there are life-cycle costs to overwrite: on a fresh start it only asks whether to load
// them, in English and German; with costs of its own the overwrite is said.
TEST_F(ProjectFile, LifeCycleQuestionSpeaksOfOverwritingOnlyWhatIsThere) {
  FillCustomProject(project_);
  project_.LCCLinked = true;
  const std::string file = files_.MakeFile("Mit.zppf", ProjectFiles::XmlOf(project_, &lcc_));
  project_.Clear();
  struct TCase {
    const char* Present;  // the model's own costs (the stub's marker), "" none
    bool English;
    const char* Asked;
  };
  const TCase cases[] = {
      {"", false, "Laufzeitkosten gefunden, diese auch laden?"},
      {"", true, "Life-cycle costs found; load them too?"},
      {"mine", false, "Laufzeitkosten gefunden, diese auch laden und ggf. überschreiben?"},
      {"mine", true, "Life-cycle costs found; load them too and overwrite the present ones?"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Asked);
    // The optional ends with each pass of the loop, so the German case that follows an English one
    // is asked in German again.
    std::optional<test::SampleTranslations> english;
    if (c.English) english.emplace();
    // Set anew in each pass, because the load before it committed the file's marker. A text that
    // is not empty makes HoldsData true, and with it the question speaks of overwriting.
    lcc_.Current = c.Present;
    // A fresh script for each case, so its question is the first and only record.
    ScriptedPrompts prompts;
    prompts.AnswerAsk(prOK);
    TProjectFileEnv env(project_, prompts);
    env.LCC = &lcc_;
    ASSERT_EQ(LoadProjectFile(file, env), TLoadResult::lrLoaded);
    ASSERT_EQ(prompts.Records().size(), 1u);
    EXPECT_EQ(prompts.Records()[0].Text, "\n" + std::string(c.Asked) + "\n");
    EXPECT_EQ(lcc_.Current, "lcc");
  }
}

// The file's settings (with the question whether to keep the own language) are told
// before the question whether to take the file's life-cycle costs, so that the two
// questions come in that order.
TEST_F(ProjectFile, SettingsToldBeforeTheLifeCycleQuestion) {
  FillCustomProject(project_);
  project_.LCCLinked = true;
  const std::string file = files_.MakeFile("Mit.zppf", ProjectFiles::XmlOf(project_, &lcc_));
  project_.Clear();
  // Notes how many questions had been asked at the moment the settings arrive, then lets the base
  // class record them as usual. AskedBefore starts at 99, so if the call never comes the check for
  // 0 fails instead of passing by chance.
  struct TOrder : RecordingListener {
    const ScriptedPrompts* Prompts = nullptr;
    std::size_t AskedBefore = 99;
    void FileSettingsLoaded(const TProjectFileSettings& Settings) override {
      AskedBefore = Prompts->Records().size();
      RecordingListener::FileSettingsLoaded(Settings);
    }
  } order;
  order.Prompts = &prompts_;
  env_.Listener = &order;
  prompts_.AnswerAsk(prOK);
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded);
  ASSERT_EQ(order.Settings_.size(), 1u);
  EXPECT_EQ(order.AskedBefore, 0u);
  // Together with AskedBefore being 0 this fixes the order: the one question came after the
  // settings.
  EXPECT_EQ(prompts_.Records().size(), 1u);
  EXPECT_EQ(lcc_.Current, "lcc");
  EXPECT_EQ(order.LCCLoads, 1);
}

// Items is the XML put inside ProjectData, and Positions is how many positions the load must make
// of it.
struct TLayoutCase {
  const char* Name;
  std::string Items;
  int Positions;
};

class ProjectFileLayout : public ProjectFile, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(ProjectFileLayout, ReadsThePositionsPresentUpToCount) {
  const std::string file = files_.MakeFile("Layout.zppf", Version31(GetParam().Items));
  // A failed load prints its first message as the cause; the check for an empty list keeps the
  // index valid when there is none.
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded)
      << (prompts_.Messages().empty() ? "" : prompts_.Messages()[0].Text);
  ASSERT_EQ(project_.Items.Count(), GetParam().Positions);
  // These items carry no OPList element. The load must still give each position an OPList object,
  // which is used here without a null check, and leave it empty.
  for (int i = 0; i < project_.Items.Count(); ++i)
    EXPECT_TRUE(project_.Items.GetItem(i)->OPList->Empty());
}

// Item(1) gives an element Item1 of type 2 with the position text P1. As the number is part of the
// element name, callers can build gaps, an Item0 or surplus items by their choice of n.
std::string Item(int n) {
  return "<Item" + std::to_string(n) + " Kind=\"Item" + std::to_string(n) +
         "\"><Type>2</Type><Position>P" + std::to_string(n) + "</Position></Item" +
         std::to_string(n) + ">";
}

// In the last case Count is 2 but three positions load: Item0 is taken on top of Item1 and Item2,
// which are the ones Count covers.
INSTANTIATE_TEST_SUITE_P(
    Project, ProjectFileLayout,
    ::testing::Values(TLayoutCase{"CountZero", "<Items Kind=\"Items\"><Count>0</Count></Items>", 0},
                      TLayoutCase{"NoItems", "", 0},
                      TLayoutCase{"CountTwoOfItem0To2",
                                  "<Items Kind=\"Items\"><Count>2</Count>" + Item(0) + Item(1) +
                                      Item(2) + "</Items>",
                                  3}),
    [](const auto& info) { return std::string(info.param.Name); });

// Whether a position holds its point is what the file says, at 0 Pa as at any pressure; a
// position that does not say so holds its point when the point has a target, as such
// positions were always read.
struct TStoredPoint {
  const char* Name;
  std::string Said;  // the position's Arretiert element, if any
  int sVol, sdp;
  bool Held;
};

// GoogleTest finds this function by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const TStoredPoint& c, std::ostream* os) { *os << c.Name; }

class ProjectFilePoint : public ProjectFile, public ::testing::WithParamInterface<TStoredPoint> {};

TEST_P(ProjectFilePoint, PositionHoldsItsPointAsTheFileSays) {
  const TStoredPoint& c = GetParam();
  const std::string item =
      "<Items Kind=\"Items\"><Count>1</Count><Item1 Kind=\"Item1\"><Type>0</Type>" + c.Said +
      "<OPDaten Kind=\"OPDaten\"><sVol>" + std::to_string(c.sVol) + "</sVol><sdp>" +
      std::to_string(c.sdp) + "</sdp></OPDaten></Item1></Items>";
  ASSERT_EQ(Load(files_.MakeFile("Point.zppf", Version31(item))), TLoadResult::lrLoaded);
  ASSERT_EQ(project_.Items.Count(), 1);
  const TProjectItem& pi = *project_.Items.GetItem(0);
  EXPECT_EQ(pi.fArretiert, c.Held);
  // The two values must come through unchanged whether or not the position holds its point.
  EXPECT_EQ(pi.OPDaten->sVol, c.sVol);
  EXPECT_EQ(pi.OPDaten->sdp, c.sdp);
}

// In the first three cases the element decides, so 3000 with 300 is not held although it has a
// target. In the last two it is absent and the values decide: 6000 with 0 counts as a target, 0
// with 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Project, ProjectFilePoint,
    ::testing::Values(TStoredPoint{"ZeroPascalHeld", "<Arretiert>1</Arretiert>", 6000, 0, true},
                      TStoredPoint{"NoAirflowHeld", "<Arretiert>1</Arretiert>", 0, 500, true},
                      TStoredPoint{"PointNotHeld", "<Arretiert>0</Arretiert>", 3000, 300, false},
                      TStoredPoint{"ZeroPascalNotSaid", "", 6000, 0, true},
                      TStoredPoint{"NoTargetNotSaid", "", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFile, FloatsAreWrittenWithADotUnderGermanSettings) {
  // Swaps the two separators, so a writer that followed the program's format settings would
  // produce 12,5 for the discount below.
  TFormatSettings german;
  german.DecimalSeparator = ',';
  german.ThousandSeparator = '.';
  SetFormatSettings(german);
  FillCustomProject(project_);
  project_.Items.GetItem(0)->FDiscount = 12.5;
  const std::string xml = ProjectFiles::XmlOf(project_);
  // Put back before the checks: the settings are program-wide and ProjectFiles does not restore
  // them, so they would carry over into later tests.
  SetFormatSettings(TFormatSettings());
  EXPECT_NE(xml.find("<Discount>12.5</Discount>"), std::string::npos);
  EXPECT_EQ(xml.find("12,5"), std::string::npos);
}

TEST_F(ProjectFile, AFailingReplacementKeepsTheTargetAndTheZip) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "Ziel.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string before = FileBytes(file);
  // Makes the new content differ from the saved file; without a change, an overwritten target
  // could go unnoticed.
  project_.ProjectName = "geändert";
  // Fails the step that puts the finished zip in the target's place, so the failure comes when the
  // new zip is already complete.
  env_.ReplaceFile = [](const std::string&, const std::string&) { return false; };
  EXPECT_EQ(Save(file), TSaveResult::srFailed);
  EXPECT_EQ(FileBytes(file), before);
  const std::string zip = files_.TempDir() + "Ziel.zppf";
  // The zip stays behind because it is the one copy of the changes on disk. The message must
  // therefore name its path as well as the target.
  EXPECT_EQ(files_.TempFiles(), std::vector<std::string>{"Ziel.zppf"});
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const std::string text = prompts_.Messages()[0].Text;
  EXPECT_NE(text.find(file + " Code 3"), std::string::npos) << text;
  EXPECT_NE(text.find(zip), std::string::npos) << text;
  EXPECT_NE(files_.EntryOf(zip).find("geändert"), std::string::npos);
}

TEST_F(ProjectFile, AnUnwritableTargetFailsWithoutTouchingIt) {
  FillCustomProject(project_);
  // A folder in place of the target: the rename fails also for root.
  const std::string target = files_.Folder().Dir() + "Ordner.zppf";
  // The inner folder shows afterwards whether the target was emptied or replaced.
  fs::create_directories(target + "/inner");
  EXPECT_EQ(Save(target), TSaveResult::srFailed);
  EXPECT_TRUE(fs::is_directory(target + "/inner"));
  // A temporary copy beside the target is named with a dot and then the target's name. Searching
  // with rfind from position 0 matches that beginning only, so the target itself is not caught.
  for (const auto& e : fs::directory_iterator(files_.Folder().Path()))
    EXPECT_EQ(e.path().filename().string().rfind(".Ordner", 0), std::string::npos)
        << "temporary copy left";
}

// A file the user protected stays as it is; the message names it.
TEST_F(ProjectFile, AReadOnlyTargetIsRefused) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "Geschützt.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string before = FileBytes(file);
  // Takes away the write bits and keeps the read bits, which FileBytes still needs. Renaming over
  // a file asks for write permission on the folder and not on the file, so a rename alone would
  // not respect this protection.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  project_.ProjectName = "geändert";
  EXPECT_EQ(Save(file), TSaveResult::srFailed);
  EXPECT_EQ(FileBytes(file), before);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find(file + " Code 3"), std::string::npos);
}

// A full device while the new file is written: the old file stays.
TEST_F(ProjectFile, AFailedWriteKeepsTheTarget) {
  FillCustomProject(project_);
  const std::string file = files_.Folder().Dir() + "Voll.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string before = FileBytes(file);
  project_.ProjectName = "geändert";
  {
    // The limit ends with this block, so neither reading the target back nor a later test runs
    // under it.
    test::WriteLimit full(100);
    EXPECT_EQ(Save(file), TSaveResult::srFailed);
  }
  EXPECT_EQ(FileBytes(file), before);
}

// Name selects the branch in Make and also names the test.
struct TDamagedCase {
  const char* Name;
  std::string Reason;  // a text the message holds
};

// Make turns a case name into a file that must be refused. Some branches also lower a program-wide
// limit, which stays lowered for the load that follows and is put back by the destructor of
// files_. A name that matches no early branch ends at the Python script.
class DamagedProjectFile : public ProjectFile, public ::testing::WithParamInterface<TDamagedCase> {
 protected:
  std::string Make(const std::string& Name) {
    // Loads as it stands, so a case built on it is refused for the one thing the case changes.
    const std::string good = Version31("<Items Kind=\"Items\"><Count>0</Count></Items>");
    const std::string dir = files_.Folder().Dir();
    const std::string file = dir + "Kaputt.zppf";
    if (Name == "NotAZip") return files_.Folder().Write("Kaputt.zppf", "just text").string();
    // Sound content, packed with a password other than the program's.
    if (Name == "WrongPassword") return files_.MakeFile("Kaputt.zppf", good, "other");
    if (Name == "BadXml") return files_.MakeFile("Kaputt.zppf", "<Zephra10><ProjectData>");
    if (Name == "OtherRoot") return files_.MakeFile("Kaputt.zppf", "<Other><ProjectData/></Other>");
    // A version that is given but unknown and a version that is absent lead to different messages,
    // so they are two cases.
    if (Name == "VersionNineNine")
      return files_.MakeFile(
          "Kaputt.zppf",
          std::string(kHead) + "<ProjectData><Version>9.9</Version></ProjectData></Zephra10>");
    if (Name == "NoVersion")
      return files_.MakeFile("Kaputt.zppf", std::string(kHead) + "<ProjectData/></Zephra10>");
    if (Name == "DeepNesting") {
      // Well-formed, as 100,000 opening tags meet as many closing ones, so only the depth can be
      // the ground for refusal. Walking such a tree by recursion could use up the stack.
      std::string deep;
      for (int i = 0; i < 100000; ++i) deep += "<a>";
      for (int i = 0; i < 100000; ++i) deep += "</a>";
      return files_.MakeFile("Kaputt.zppf", Version31(deep));
    }
    // Takes the Count element as text, so the same two items can go with a count of 1, a huge one,
    // a word or none at all.
    const auto items = [this](const std::string& list) {
      return Version31("<Items Kind=\"Items\">" + list + Item(1) + Item(2) + "</Items>");
    };
    if (Name == "CountTooSmall") return files_.MakeFile("Kaputt.zppf", items("<Count>1</Count>"));
    // Item1 and Item4 both lie within a Count of 5, but they are two items and not five, so the
    // numbers alone do not make the list valid.
    if (Name == "GapInPositions")
      return files_.MakeFile("Kaputt.zppf", Version31("<Items Kind=\"Items\"><Count>5</Count>" +
                                                      Item(1) + Item(4) + "</Items>"));
    // The largest 32-bit int against two items: the load has to refuse it by comparing, before it
    // loops or reserves memory up to Count.
    if (Name == "CountFarAboveItems")
      return files_.MakeFile("Kaputt.zppf", items("<Count>2147483647</Count>"));
    // Position 1 with an accessory list of Count 6.
    const auto accessories = [this](const std::vector<int>& numbers,
                                    const std::string& extra = "") {
      // Count is fixed at 6, and numbers chooses which items are really there. The text in extra
      // follows ArtNoItem inside the same position, which leaves room for a second list.
      std::string list = "<Items Kind=\"Items\"><Count>6</Count>";
      for (int n : numbers) list += Item(n);
      return Version31(
          "<Items Kind=\"Items\"><Count>1</Count><Item1 Kind=\"Item1\"><Type>2</Type>"
          "<ArtNoItem Kind=\"ArtNoItem\"><Accessories Kind=\"Accessories\">" +
          list + "</Items></Accessories></ArtNoItem>" + extra + "</Item1></Items>");
    };
    // Five items for a count of 6: number 2 is missing although the highest number equals Count.
    if (Name == "AccessoryGap") return files_.MakeFile("Kaputt.zppf", accessories({1, 3, 4, 5, 6}));
    if (Name == "AccessoryCountBelowItems")
      return files_.MakeFile("Kaputt.zppf", accessories({1, 2, 3, 4, 5, 6, 7}));
    // Item0 comes on top of a complete 1 to 6. Positions accept this layout, as the case
    // CountTwoOfItem0To2 shows, but accessories do not.
    if (Name == "AccessoryItem0")
      return files_.MakeFile("Kaputt.zppf", accessories({0, 1, 2, 3, 4, 5, 6}));
    // Two elements agree with a count of 2, but both are named OP1 and there is no OP2, so
    // comparing totals would not notice it. The accessories are complete here, which leaves the
    // OPList as the ground.
    if (Name == "PointTwice")
      return files_.MakeFile(
          "Kaputt.zppf",
          accessories(
              {1, 2, 3, 4, 5, 6},
              "<OPList Kind=\"OPList\"><Count>2</Count><OP1 Kind=\"OP1\"/><OP1 Kind=\"OP1\"/>"
              "</OPList>"));
    if (Name == "MorePositionsThanTheLimit") {
      // Takes the default limit from a fresh TGlobals and goes one above it, so the case follows
      // when the default changes. Count and items agree; only the limit is exceeded.
      const int n = TGlobals().FileMaxPositions + 1;
      std::string list = "<Items Kind=\"Items\"><Count>" + std::to_string(n) + "</Count>";
      for (int i = 1; i <= n; ++i) list += "<Item" + std::to_string(i) + "/>";
      return files_.MakeFile("Kaputt.zppf", Version31(list + "</Items>"));
    }
    if (Name == "MoreListItemsThanTheLimit") {
      // The six accessories and the position that holds them make seven list items, one above the
      // limit of 6.
      const std::string f = files_.MakeFile("Kaputt.zppf", accessories({1, 2, 3, 4, 5, 6}));
      Globals().FileMaxListItems = 6;
      return f;
    }
    if (Name == "CountMissing") return files_.MakeFile("Kaputt.zppf", items(""));
    if (Name == "CountNoNumber")
      return files_.MakeFile("Kaputt.zppf", items("<Count>zwei</Count>"));
    // A few dozen KB that unpack to 1 MiB of "<a/>": 262,144 elements.
    if (Name == "TooManyElements") {
      std::string tiny = "<Zephra10>";
      while (tiny.size() < (1u << 20)) tiny += "<a/>";
      const std::string f = files_.MakeFile("Kaputt.zppf", tiny + "</Zephra10>");
      Globals().FileMaxElements = 100000;
      return f;
    }
    if (Name == "EntryAboveCap") {
      // Blanks after the root are allowed in XML, so the content stays valid. The 500 of them
      // alone exceed the cap of 200 bytes, whatever the length of the document.
      const std::string f = files_.MakeFile("Kaputt.zppf", good + std::string(500, ' '));
      Globals().FileEntryMaxSize = 200;
      return f;
    }
    // Archives our writer cannot make, written with Python's zipfile.
    std::string script = "import zipfile\nz = zipfile.ZipFile('" + file + "', 'w')\n";
    // A name that ends in a slash is a folder entry, so the archive has an entry but no file.
    if (Name == "NoEntry") script += "z.writestr('folder/', '')\n";
    // The XML uses double quotes only and can therefore stand between Python's single quotes. The
    // entry name leads out of the folder it would be unpacked to, and the message must object to
    // that name.
    if (Name == "ParentEntry") script += "z.writestr('../x.dat', '" + good + "')\n";
    script += "z.close()\n";
    files_.Folder().Write("make.py", script);
    // Checked here, so that a missing python3 shows as such and is not mistaken for a wrong result
    // of the load.
    EXPECT_EQ(test::RunCommand("python3 '" + dir + "make.py'"), 0);
    return file;
  }
};

TEST_P(DamagedProjectFile, GivesItsMessageAndChangesNothing) {
  // Project, link and marker are filled first, because with an empty state a load that cleared
  // them could not be noticed.
  FillCustomProject(project_);
  project_.LCCLinked = true;
  lcc_.Current = "old";
  const std::string before = ProjectFiles::XmlOf(project_);
  const std::string file = Make(GetParam().Name);
  const std::string bytes = FileBytes(file);
  EXPECT_EQ(Load(file), TLoadResult::lrFailed);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const std::string text = prompts_.Messages()[0].Text;
  EXPECT_NE(text.find(file), std::string::npos) << text;
  // Checking the reason keeps a case from passing because the file was refused for some other
  // fault.
  EXPECT_NE(text.find(GetParam().Reason), std::string::npos) << text;
  EXPECT_EQ(ProjectFiles::XmlOf(project_), before);
  EXPECT_TRUE(project_.LCCLinked);
  EXPECT_EQ(lcc_.Current, "old");
  // The listener must hear nothing of the settings in a file that is refused.
  EXPECT_TRUE(listener_.Settings_.empty());
  EXPECT_EQ(FileBytes(file), bytes);
  // Whatever a failed load unpacked or copied into the temporary folder must be gone as well.
  EXPECT_TRUE(files_.TempFiles().empty());
}

// The reasons are pieces of the German messages. A count that disagrees with its items gives
// "Anzahl", one above a limit gives "mehr Einträge". AccessoryGap and PointTwice look for the path
// of the list instead, so the message must also say which list is meant.
INSTANTIATE_TEST_SUITE_P(
    Project, DamagedProjectFile,
    ::testing::Values(
        TDamagedCase{"NotAZip", "kein Zip-Archiv"}, TDamagedCase{"NoEntry", "keine Datei"},
        TDamagedCase{"WrongPassword", "Falsches Passwort"},
        TDamagedCase{"ParentEntry", "Unzulässiger Eintrag"},
        TDamagedCase{"EntryAboveCap", "zu groß"},
        TDamagedCase{"TooManyElements", "zu viele XML-Elemente"},
        TDamagedCase{"CountTooSmall", "Anzahl"}, TDamagedCase{"GapInPositions", "Anzahl"},
        TDamagedCase{"CountFarAboveItems", "mehr Einträge"},
        TDamagedCase{"AccessoryGap", "Accessories/Items"},
        TDamagedCase{"AccessoryCountBelowItems", "Anzahl"},
        TDamagedCase{"AccessoryItem0", "Anzahl"}, TDamagedCase{"PointTwice", "Item1/OPList"},
        TDamagedCase{"MorePositionsThanTheLimit", "mehr Einträge"},
        TDamagedCase{"MoreListItemsThanTheLimit", "mehr Einträge"},
        TDamagedCase{"CountMissing", "Anzahl"}, TDamagedCase{"CountNoNumber", "Anzahl"},
        TDamagedCase{"BadXml", "Kein gültiges XML"},
        TDamagedCase{"OtherRoot", "Keine Projektdatei"},
        TDamagedCase{"DeepNesting", "verschachtelt"}, TDamagedCase{"VersionNineNine", "veraltet"},
        TDamagedCase{"NoVersion", "(Vo)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Whatever is saved opens: a project beyond a limit of the load is not written, and the
// file it would have replaced stays.
struct TLimitCase {
  const char* Name;
  void (*Lower)(TGlobals&);  // lowers one limit below the project
};

class SaveBeyondLimits : public ProjectFile, public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(SaveBeyondLimits, RefusesAndKeepsTheFile) {
  FillCustomProject(project_);
  project_.NewPI().FPosition = "zweite";
  const std::string file = files_.Folder().Dir() + "Groß.zppf";
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string before = FileBytes(file);
  // Lowered only after the first save, which needs the usual limits to write the file that has to
  // survive. The destructor of files_ restores them.
  GetParam().Lower(Globals());
  project_.ProjectName = "geändert";
  EXPECT_EQ(Save(file), TSaveResult::srFailed);
  EXPECT_EQ(FileBytes(file), before);
  // Unlike after a failed replacement, no zip is kept here: a copy that the program would refuse
  // to open is of no use.
  EXPECT_TRUE(files_.TempFiles().empty());
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const std::string text = prompts_.Messages()[0].Text;
  EXPECT_NE(text.find("zu groß zum Öffnen"), std::string::npos) << text;
  EXPECT_NE(text.find(file), std::string::npos) << text;
}

// The project has two positions and one accessory. A position limit of 1 is one too low, and so is
// a list limit of 2, since positions and accessories count together as three. The other two limits
// lie below what the written text needs.
INSTANTIATE_TEST_SUITE_P(
    Project, SaveBeyondLimits,
    ::testing::Values(TLimitCase{"Positions", [](TGlobals& g) { g.FileMaxPositions = 1; }},
                      TLimitCase{"ListItems", [](TGlobals& g) { g.FileMaxListItems = 2; }},
                      TLimitCase{"EntrySize", [](TGlobals& g) { g.FileEntryMaxSize = 4000; }},
                      TLimitCase{"Elements", [](TGlobals& g) { g.FileMaxElements = 100; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A project at every limit saves and opens again.
TEST_F(ProjectFile, AProjectAtTheLimitsSavesAndOpens) {
  FillCustomProject(project_);
  project_.NewPI().FPosition = "zweite";
  const std::string file = files_.Folder().Dir() + "Grenze.zppf";
  Globals().FileMaxPositions = 2;
  Globals().FileMaxListItems = 3;  // two positions and the accessory
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  // The remaining two limits are taken from the file just written, its exact size in bytes and its
  // number of elements. The second save writes the same text, so a value equal to its limit must
  // still pass.
  Globals().FileEntryMaxSize = files_.EntryOf(file).size();
  pugi::xml_document entry;
  ASSERT_TRUE(entry.load_string(files_.EntryOf(file).c_str()));
  // The query counts elements, the root included, and leaves out text nodes.
  Globals().FileMaxElements = entry.select_nodes("//*").size();
  ASSERT_EQ(Save(file), TSaveResult::srWritten);
  const std::string written = ProjectFiles::XmlOf(project_);
  // Cleared so that the equality below rests on the load alone.
  project_.Clear();
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded);
  EXPECT_EQ(ProjectFiles::XmlOf(project_), written);
}

// 64 MiB and one byte of blanks after the document pack into a few dozen kilobytes: an
// entry of that size (a project of some 2,700 positions) opens.
TEST_F(ProjectFile, AnEntryAboveSixtyFourMebibytesOpens) {
  const std::string good =
      Version31("<Items Kind=\"Items\"><Count>1</Count>" + Item(1) + "</Items>");
  // The blanks fill the entry up to one byte above 64 MiB: the document's size cancels out and
  // 67,108,864 + 1 = 67,108,865 bytes remain, so a cap of 64 MiB would refuse it.
  const std::string file =
      files_.MakeFile("Gross.zppf", good + std::string((64u << 20) - good.size() + 1, ' '));
  ASSERT_EQ(Load(file), TLoadResult::lrLoaded);
  EXPECT_EQ(project_.Items.Count(), 1);
}

// Saving through a symbolic link writes the file it names and keeps the link; a
// temporary file of a save that was killed is cleared by the next save, one that is
// being written is not.
TEST_F(ProjectFile, SavesThroughALinkAndClearsStaleTemporaryFiles) {
  FillCustomProject(project_);
  const std::string dir = files_.Folder().Dir();
  fs::create_directories(dir + "real");
  const std::string real = dir + "real/Ziel.zppf";
  ASSERT_EQ(Save(real), TSaveResult::srWritten);
  const std::string link = dir + "Verweis.zppf";
  // The link holds a relative path, which counts from the folder of the link and not from the
  // current folder, so Save has to resolve it that way.
  fs::create_symlink("real/Ziel.zppf", link);
  // Both names follow the pattern of a save's temporary file, a dot, the target's name and six
  // characters, and lie in the folder of the real file. Only their age tells them apart.
  const std::string stale = dir + "real/.Ziel.zppf.Ab3xYz";
  const std::string fresh = dir + "real/.Ziel.zppf.Qw9eRt";
  files_.Folder().Write("real/.Ziel.zppf.Ab3xYz", "left by a killed save");
  files_.Folder().Write("real/.Ziel.zppf.Qw9eRt", "being written now");
  // The time is set after the writing, because writing would set it to now again. Five minutes
  // must count as stale, while the other file keeps its current time.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  fs::last_write_time(stale, old);

  project_.ProjectName = "über den Verweis";
  ASSERT_EQ(Save(link), TSaveResult::srWritten);
  // A rename onto the link's own path would have put a regular file in its place and left the real
  // file with the old content.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(files_.EntryOf(real).find("über den Verweis"), std::string::npos);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(Load(link), TLoadResult::lrLoaded);
  EXPECT_EQ(project_.ProjectName, "über den Verweis");
}

// A save whose target is no regular file (a device, a FIFO, a folder, or a link to
// one) fails with a message naming it, and the target stands as it was.
class ProjectSaveTarget : public ProjectFile,
                          public ::testing::WithParamInterface<test::TSpecialEntry> {};

TEST_P(ProjectSaveTarget, IsRefusedAndLeftAsItIs) {
  FillCustomProject(project_);
  const std::string target = files_.Folder().Dir() + "Ziel.zppf";
  // Some entries cannot be created in every environment; such a case is skipped and not counted as
  // a failure.
  if (!GetParam().Make(target)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
  // FileBytes would not do for this comparison, as reading a FIFO can block and a folder has no
  // bytes to read.
  const std::string before = test::EntryStanding(target);
  EXPECT_EQ(Save(target), TSaveResult::srFailed);
  EXPECT_EQ(test::EntryStanding(target), before);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find(target), std::string::npos);
}

// The cases come from the shared list of special entries, so an entry added there is tested here
// too.
INSTANTIATE_TEST_SUITE_P(Targets, ProjectSaveTarget, ::testing::ValuesIn(test::SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A FIFO named as a project file is refused at once (reading it would wait for ever).
TEST_F(ProjectFile, AFifoIsNoProjectFile) {
  const std::string fifo = files_.Folder().Dir() + "Rohr.zppf";
  // Nothing opens the other end for writing, so a plain blocking open in Load would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(Load(fifo), TLoadResult::lrFailed);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find(fifo), std::string::npos);
}

}  // namespace
}  // namespace zephra
