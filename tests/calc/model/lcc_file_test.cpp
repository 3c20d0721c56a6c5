// The life-cycle-cost file: round trip, the independent reader, damaged files,
// failed saves, link indexes and the converter's answers.

#include "calc/model/lcc_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "base/text/xml_nodes.h"
#include "build_paths.h"
#include "calc/model/lcc.h"
#include "calc/model/lcc_panels.h"
#include "engine/currencies.h"
#include "engine/currency_rate.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"
#include "project/model/project_file.h"
#include "tests/support/files_fixture.h"
#include "tests/support/lcc_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using lcc_fixture::BuildSampleModel;
using lcc_fixture::SetRates;

// The model tree as text (the comparison of two models).
std::string ModelXml(const TLCC& model) {
  pugi::xml_document doc;
  model.AddToXML(XMLAddChild(doc, "LCCData"));
  std::ostringstream out;
  doc.save(out);
  return out.str();
}

class LccFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals().ProjectTempDir = folder_.Dir() + "Pro/";
    fs::create_directories(Globals().ProjectTempDir);
  }
  void TearDown() override { ResetGlobals(); }

  std::string PathOf(const std::string& name) const { return folder_.Dir() + name; }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Globals().ProjectTempDir))
      names.push_back(e.path().filename().string());
    return names;
  }
  TLCCReadResult Load(TLCC& model, const std::string& file) {
    return LoadLCCFile(model, file, prompts_, progress_, nullptr);
  }
  // A file (".zplf" unless ext says otherwise) holding text as its one entry.
  std::string ZipText(const std::string& name, const std::string& text,
                      const std::string& password = "kyt8534", const std::string& ext = ".zplf") {
    const fs::path dat = folder_.Write("src/" + name + ".dat", text);
    const std::string zip = PathOf(name + ext);
    EXPECT_EQ(ZipAddFile(dat.string(), zip, password), 1);
    return zip;
  }

  // The model saved with its project into a project file and read back into loaded and
  // back, the life-cycle costs taken along both ways; between runs after the save.
  void ThroughProjectFile(TProject& project, TLCC& model, TProject& loaded, TLCC& back,
                          const std::function<void()>& between = {}) {
    const std::string file = PathOf("Projekt.zppf");
    TProjectFileEnv env(project, prompts_);
    env.LCC = &model;
    prompts_.AnswerAsk(prOK);  // "mit speichern"
    ASSERT_EQ(SaveProjectFile(file, env), TSaveResult::srWritten);
    if (between) between();
    TProjectFileEnv loadEnv(loaded, prompts_);
    loadEnv.LCC = &back;
    prompts_.AnswerAsk(prOK);  // load the life-cycle costs too
    ASSERT_EQ(LoadProjectFile(file, loadEnv), TLoadResult::lrLoaded);
  }

  test::TempFolder folder_;
  ScriptedPrompts prompts_;
  SilentProgress progress_;
};

TEST_F(LccFileTest, RoundTripKeepsEveryValue) {
  TLCC model;
  BuildSampleModel(model);
  const std::string file = PathOf("Halle.zplf");
  ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
  EXPECT_TRUE(prompts_.Messages().empty());
  EXPECT_TRUE(TempFiles().empty());

  TLCC loaded;
  const TLCCReadResult read = Load(loaded, file);
  ASSERT_TRUE(read.Loaded);
  EXPECT_EQ(read.VersionLabel, "V 1.0");
  EXPECT_TRUE(read.Settings.Present);
  EXPECT_EQ(progress_.Steps(), 4);
  EXPECT_TRUE(prompts_.Messages().empty());
  EXPECT_EQ(ModelXml(loaded), ModelXml(model));

  // Groups 2, 3, 4 come back as 1, 2, 3 and the comparisons follow them; the number of
  // the deleted group names none.
  ASSERT_EQ(loaded.Items.Count(), 3);
  EXPECT_EQ(loaded.Items.GetItem(0)->ID(), 1);
  EXPECT_EQ(loaded.Items.GetItem(0)->Position(), "Bestand");
  const TRoI& swap = *loaded.RoI_Items.GetItem(0);
  EXPECT_EQ(swap.CurGroups, (std::vector<int>{1}));
  EXPECT_EQ(swap.NewGroups, (std::vector<int>{2, 3}));
  EXPECT_EQ(loaded.RoI_Items.GetItem(1)->CurGroups, (std::vector<int>{1, 0}));
  EXPECT_DOUBLE_EQ(swap.CalcRoI(), model.RoI_Items.GetItem(0)->CalcRoI());
  EXPECT_DOUBLE_EQ(swap.CalcCosts(), model.RoI_Items.GetItem(0)->CalcCosts());

  // The hand-entered fan's points keep point set, hours and days.
  const TLCC_Fan& hand = *loaded.Items.GetItem(0)->Items.GetItem(0);
  ASSERT_EQ(hand.myOPs.Count(), 3);
  EXPECT_EQ(hand.myOPs.GetItem(2)->PointSet, TPointSet::psPoint);
  EXPECT_DOUBLE_EQ(hand.myOPs.GetItem(1)->HoursPerDay, 7.5);
  EXPECT_EQ(hand.myOPs.GetItem(2)->DaysPerYear, 50);
  EXPECT_EQ(loaded.ClientData.Stadt, "Köln");
}

// Euro (id 1) and dollar (id 2, 1.08 to the euro) as the catalogue's currencies, euro
// the current one.
void EuroAndDollar() {
  TEngineGlobals& engine = EngineGlobals();
  engine.Currencies = std::make_unique<TCurrencies>();
  for (const auto& [id, code, factor] : {std::tuple{1, "EUR", 1.0}, std::tuple{2, "USD", 1.08}}) {
    TCurrency& c = engine.Currencies->AddItem();
    c.ID = id;
    c.Code = code;
    c.Release = true;
    c.CalcFact = factor;
  }
  engine.CurrentCurrency = engine.Currencies->FindByID(1);
}

// A file written while the program priced in euros and read while it prices in dollars:
// the money comes in dollars at the catalogue's rate (the file names its currency), the
// rest as it was written.
TEST_F(LccFileTest, FileOfAnotherCurrencyReadsInTheProgramsCurrency) {
  EuroAndDollar();
  TLCC model;
  BuildSampleModel(model);
  const std::string file = PathOf("Euro.zplf");
  ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
  EngineGlobals().CurrentCurrency = EngineGlobals().Currencies->FindByID(2);
  TLCC loaded;
  ASSERT_TRUE(Load(loaded, file).Loaded);
  ResetEngineGlobals();
  EXPECT_DOUBLE_EQ(loaded.ElectricityRate(), ConvertMoney(model.ElectricityRate(), 1.08));
  ASSERT_EQ(loaded.Items.Count(), model.Items.Count());
  for (int g = 0; g < model.Items.Count(); ++g) {
    const TLCC_Group& was = *model.Items.GetItem(g);
    const TLCC_Group& is = *loaded.Items.GetItem(g);
    EXPECT_NEAR(is.StartUpCosts(), was.StartUpCosts() * 1.08, 1e-6) << g;
    EXPECT_NEAR(is.CO2Emission(), was.CO2Emission(), 1e-9) << g;
    for (int f = 0; f < was.Items.Count(); ++f) {
      EXPECT_NEAR(is.Items.GetItem(f)->MaintenanceCosts,
                  was.Items.GetItem(f)->MaintenanceCosts * 1.08, 1e-6);
      EXPECT_DOUBLE_EQ(is.Items.GetItem(f)->ElectricityRate(), loaded.ElectricityRate());
    }
  }
}

// The same for the life-cycle costs kept in a project file.
TEST_F(LccFileTest, ProjectFileOfAnotherCurrencyReadsInTheProgramsCurrency) {
  EuroAndDollar();
  TProject project;
  TProjectItem& pi = project.NewPI();
  pi.OPDaten->P = 1.5;
  TLCC model(&project);
  SetRates(model, 0.2, 400, 10);
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  fan.SetProjectItem(&pi);
  fan.Investment = 1000;
  group.CalcGroup();
  TProject loaded;
  TLCC back(&loaded);
  ASSERT_NO_FATAL_FAILURE(ThroughProjectFile(project, model, loaded, back, [] {
    EngineGlobals().CurrentCurrency = EngineGlobals().Currencies->FindByID(2);
  }));
  ResetEngineGlobals();
  ASSERT_EQ(back.Items.Count(), 1);
  EXPECT_DOUBLE_EQ(back.ElectricityRate(), 0.216);
  EXPECT_DOUBLE_EQ(back.Items.GetItem(0)->Items.GetItem(0)->Investment, 1080);
  EXPECT_DOUBLE_EQ(back.Items.GetItem(0)->StartUpCosts(), 1080);
}

// The file read by other programs: unzip with the password, xmllint, and every fan and
// group recomputed from the stored points, rates and lifetime.
TEST_F(LccFileTest, IndependentReaderRecomputesTheFile) {
  for (int unit : {0, 1}) {
    Globals().SelUnit = static_cast<std::uint8_t>(unit);
    TLCC model;
    BuildSampleModel(model);
    const std::string file = PathOf("Check" + std::to_string(unit) + ".zplf");
    ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
    EXPECT_EQ(test::RunCommand("python3 '" ZEPHRA_TEST_SOURCE_DIR "/lcc_check.py' '" + file +
                               "' kyt8534"),
              0)
        << "unit system " << unit;
  }
}

TEST_F(LccFileTest, LinkIndexesOnlyInTheProjectFile) {
  TProject project;
  TProjectItem& other = project.Items.AddItem();
  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "Pos 2";
  pos.OPDaten->P = 1.5;
  pos.OPList->AddItem().P = 0.5;
  TLCC model(&project);
  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.SetProjectItem(&pos);
  fan.myOPs.GetItem(0)->HoursPerDay = 3;
  project.LCCLinked = true;

  // A ".zplf" never holds a link index, and the flag stays.
  const std::string file = PathOf("Linked.zplf");
  ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
  EXPECT_TRUE(project.LCCLinked);
  std::string text, entry;
  ASSERT_EQ(UnzipFirstFileToMemory(file, "kyt8534", 1 << 20, text, entry), TUnzipResult::urOK);
  EXPECT_EQ(text.find("PIIndex"), std::string::npos);
  EXPECT_EQ(fs::path(entry).extension(), ".dat");
  TLCC fromFile(&project);
  ASSERT_TRUE(Load(fromFile, file).Loaded);
  EXPECT_FALSE(fromFile.HasActivePI());

  // The project file's tree links the fan again, with the stored hours.
  const std::string tree = ModelXml(model);
  EXPECT_NE(tree.find("<PIIndex>1</PIIndex>"), std::string::npos);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(tree.c_str()));
  TLCC relinked(&project);
  relinked.LoadFromXML(doc.child("LCCData"));
  const TLCC_Fan& back = *relinked.Items.GetItem(0)->Items.GetItem(0);
  EXPECT_EQ(back.ProjectItem(), &pos);
  EXPECT_DOUBLE_EQ(back.myOPs.GetItem(0)->HoursPerDay, 3);
  (void)other;
}

// A belt-driven fan of a project position, saved and read back unlinked: its figures
// stay those it was saved with, and an edit (8 hours to 9 and back) computes them as it
// did while linked: the position's shaft power already holds the belt drive.
TEST_F(LccFileTest, BeltDrivenProjectFanKeepsItsFiguresAfterReload) {
  TProject project;
  TProjectItem& pos = project.Items.AddItem();
  pos.PIFan().ArtNo = "1000046";
  const struct {
    TOperatingPoint* Point;
    double Vol, dp, Shaft, Motor;
  } points[] = {{pos.OPDaten.get(), 2000, 300, 1.2, 88},
                {&pos.OPList->AddItem(), 1500, 169, 0.55, 86},
                {&pos.OPList->AddItem(), 1000, 75, 0.19, 80}};
  for (const auto& p : points) {
    p.Point->Vol = p.Vol;
    p.Point->dp = p.dp;
    p.Point->PShaft = p.Shaft;
    p.Point->eta_Mot = p.Motor;
    p.Point->eta_BD = 88.7;
    p.Point->P = p.Shaft / (p.Motor / 100);
  }
  TLCC model(&project);
  SetRates(model, 0.3, 400, 10);
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  fan.SetProjectItem(&pos);
  ASSERT_EQ(fan.Variante, pvBeltDrive);
  fan.Investment = 9000;
  const double hours[] = {8, 6, 4};
  for (int i = 0; i < 3; ++i) {
    TLCC_OP& point = i == 0 ? fan.mainOP : *fan.myOPs.GetItem(i - 1);
    point.HoursPerDay = hours[i];
    point.DaysPerYear = 250;
  }
  const auto editHours = [](TLCC_Fan& f) {
    SetFanValue(f, ffHours, "9");
    SetFanValue(f, ffHours, "8");
  };
  const auto figures = [](const TLCC_Fan& f) {
    return std::vector<double>{f.mainOP.Power, f.myOPs.GetItem(0)->Power, f.myOPs.GetItem(1)->Power,
                               f.SumEnergyConsum, f.LifeTimeCost};
  };
  editHours(fan);
  group.CalcGroup();
  const std::vector<double> linked = figures(fan);
  ASSERT_NEAR(linked[0], 1.2 / 0.88, 1e-12);

  const std::string file = PathOf("Riemen.zplf");
  ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
  TLCC loaded;
  ASSERT_TRUE(Load(loaded, file).Loaded);
  TLCC_Fan& read = *loaded.Items.GetItem(0)->Items.GetItem(0);
  ASSERT_FALSE(read.IsActivePI());
  const auto expectLinked = [&](const char* when) {
    const std::vector<double> now = figures(read);
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_NEAR(now[i], linked[i], 1e-9 * linked[i]) << when << ", figure " << i;
  };
  expectLinked("as saved");
  editHours(read);
  expectLinked("after an edit");
}

// A project fan's computed figures (unrounded in the model and in the file) show in
// every field of its rows rounded as they showed while the fan was linked, after the
// file is opened again.
TEST_F(LccFileTest, ReopenedProjectFanShowsItsFieldsRounded) {
  TProject project;
  TProjectItem& pos = project.Items.AddItem();
  pos.PIFan().ArtNo = "1000014";
  TOperatingPoint& op = *pos.OPDaten;
  op.Vol = 3012.3456;
  op.dp = 312.3456;
  op.PShaft = 0.771277;
  op.eta_Mot = 70.99585;
  op.eta_BD = 93.4567;
  op.eta_FU = 96.1234;
  op.P = op.PShaft / (op.eta_Mot / 100);
  TLCC model(&project);
  SetRates(model, 0.3, 400, 10);
  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.SetProjectItem(&pos);
  fan.mainOP.HoursPerDay = 8;
  fan.mainOP.DaysPerYear = 250;
  RecalcFan(fan);
  const auto fields = [](const TLCC_Fan& f) {
    const TLCC_OP shown = RoundedCopy(f, f.mainOP);
    std::vector<std::string> texts;
    for (TLCCFanField field :
         {ffAirflow, ffPressure, ffShaftPower, ffMotor, ffBeltDrive, ffConverter, ffPower})
      texts.push_back(PointFieldText(shown, field));
    texts.push_back(LCCNumberText(shown.Eta));
    return texts;
  };
  const std::vector<std::string> linked = fields(fan);
  EXPECT_EQ(linked[2], "0.771");  // the shaft power in kW, 3 significant digits
  EXPECT_EQ(linked[3], "71");     // the motor efficiency in whole per cent

  const std::string file = PathOf("Gerundet.zplf");
  ASSERT_TRUE(SaveLCCFile(model, file, prompts_));
  TLCC loaded;
  ASSERT_TRUE(Load(loaded, file).Loaded);
  const TLCC_Fan& read = *loaded.Items.GetItem(0)->Items.GetItem(0);
  ASSERT_FALSE(read.IsActivePI());
  EXPECT_EQ(fields(read), linked);
}

// The project file reads the model staged, linked to the incoming positions, and
// takes it over only on commit; the current model stays as it is until then.
TEST_F(LccFileTest, StagedModelForTheProjectFile) {
  TProject current;
  TLCC model(&current);
  BuildSampleModel(model);
  TProject incoming;
  TProjectItem& pos = incoming.Items.AddItem();
  pos.OPDaten->P = 4;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<LCCData><LifeTime>7</LifeTime><GroupItems><Count>1</Count><GroupItem1><FanItems>"
      "<Count>1</Count><FanItem1><ProjectItem><PIIndex>0</PIIndex></ProjectItem>"
      "</FanItem1></FanItems></GroupItem1></GroupItems><RoIItems><Count>1</Count><RoI1>"
      "<CurGroups><Count>1</Count><CurGroup1>1</CurGroup1></CurGroups></RoI1></RoIItems>"
      "</LCCData>"));
  const std::string before = ModelXml(model);
  std::string error;
  ASSERT_TRUE(model.ReadStaged(doc.child("LCCData"), incoming.Items, error));
  EXPECT_EQ(ModelXml(model), before);
  model.DiscardStaged();
  model.CommitStaged();  // nothing staged: nothing changes
  EXPECT_EQ(ModelXml(model), before);

  current.LCCLinked = true;
  ASSERT_TRUE(model.ReadStaged(doc.child("LCCData"), incoming.Items, error));
  model.CommitStaged();
  EXPECT_TRUE(current.LCCLinked);  // left to the project file
  EXPECT_EQ(model.LifeTime(), 7);
  ASSERT_EQ(model.Items.Count(), 1);
  EXPECT_EQ(model.Items.GetItem(0)->Items.GetItem(0)->ProjectItem(), &pos);
  ASSERT_EQ(model.RoI_Items.Count(), 1);
  EXPECT_EQ(model.RoI_Items.GetItem(0)->Model(), &model);
  EXPECT_EQ(model.RoI_Items.GetItem(0)->CurGroups, (std::vector<int>{1}));
  model.DisconnectProject(nullptr);
  EXPECT_FALSE(model.HasActivePI());
}

// The project file with linked life-cycle costs: saved with the position indexes and
// read back linked to the loaded project's positions.
TEST_F(LccFileTest, ProjectFileRoundTripKeepsTheLinks) {
  TProject project;
  for (const char* name : {"Pos 1", "Pos 2"}) {
    TProjectItem& pi = project.NewPI();
    pi.FPosition = name;
    pi.OPDaten->Vol = 1000;
    pi.OPDaten->dp = 400;
    pi.OPDaten->P = 1.5;
    pi.OPDaten->eta_Mot = 85;
    pi.OPList->AddItem().P = 0.5;
  }
  TLCC model(&project);
  SetRates(model, 0.2, 400, 10);
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  fan.SetProjectItem(project.Items.GetItem(1));
  fan.mainOP.HoursPerDay = 10;
  fan.mainOP.DaysPerYear = 200;
  fan.myOPs.GetItem(0)->HoursPerDay = 4;
  fan.myOPs.GetItem(0)->DaysPerYear = 100;
  group.CalcGroup();
  TProject loaded;
  TLCC back(&loaded);
  ASSERT_NO_FATAL_FAILURE(ThroughProjectFile(project, model, loaded, back));
  EXPECT_TRUE(project.LCCLinked);
  EXPECT_TRUE(prompts_.AllAnswered());
  EXPECT_TRUE(loaded.LCCLinked);
  ASSERT_EQ(back.Items.Count(), 1);
  const TLCC_Fan& linked = *back.Items.GetItem(0)->Items.GetItem(0);
  EXPECT_EQ(linked.ProjectItem(), loaded.Items.GetItem(1));
  EXPECT_EQ(linked.Variante, pvStdMotor);
  EXPECT_DOUBLE_EQ(linked.myOPs.GetItem(0)->HoursPerDay, 4);
  EXPECT_DOUBLE_EQ(linked.SumEnergyConsum, 1.5 * 10 * 200 + 0.5 * 4 * 100);
  EXPECT_EQ(ModelXml(back), ModelXml(model));
}

// Damaged link data of a project file: an index out of range, one already taken, or
// more stored points than the position has.
TEST_F(LccFileTest, DamagedLinksReadAsUnlinked) {
  TProject project;
  TProjectItem& pos = project.Items.AddItem();
  pos.OPList->AddItem();
  auto fanXml = [](const std::string& index, int points) {
    std::string ops;
    for (int i = 1; i <= points; ++i)
      ops += "<OP" + std::to_string(i) + "><HpD>" + std::to_string(i) + "</HpD></OP" +
             std::to_string(i) + ">";
    return "<FanItem" + index.substr(0, 1) + "><ProjectItem><Position>own</Position>" +
           (index.size() > 1 ? "<PIIndex>" + index.substr(1) + "</PIIndex>" : "") +
           "</ProjectItem><OPList><Count>" + std::to_string(points) + "</Count>" + ops +
           "</OPList></FanItem" + index.substr(0, 1) + ">";
  };
  const std::string xml =
      "<LCCData><GroupItems><Count>1</Count><GroupItem1><FanItems>"
      "<Count>4</Count>" +
      fanXml("10", 3) + fanXml("20", 1) + fanXml("37", 1) + fanXml("4-2", 1) +
      "</FanItems></GroupItem1></GroupItems></LCCData>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  TLCC model(&project);
  model.LoadFromXML(doc.child("LCCData"));
  const TLCC_Fans& fans = model.Items.GetItem(0)->Items;
  ASSERT_EQ(fans.Count(), 4);
  EXPECT_TRUE(fans.GetItem(0)->IsActivePI());
  EXPECT_EQ(fans.GetItem(0)->myOPs.Count(), 1);  // surplus points skipped
  EXPECT_DOUBLE_EQ(fans.GetItem(0)->myOPs.GetItem(0)->HoursPerDay, 1);
  for (int i : {1, 2, 3}) {  // taken, out of range, negative
    EXPECT_FALSE(fans.GetItem(i)->IsActivePI()) << i;
    EXPECT_EQ(fans.GetItem(i)->ProjectItem()->GetPosition(), "own") << i;
    EXPECT_EQ(fans.GetItem(i)->myOPs.Count(), 1) << i;
  }
}

TEST_F(LccFileTest, ExtensionsInAnyCaseAndOthersIgnored) {
  TLCC model;
  BuildSampleModel(model);
  ASSERT_TRUE(SaveLCCFile(model, PathOf("Gross.ZPLF"), prompts_));
  TLCC loaded;
  EXPECT_TRUE(Load(loaded, PathOf("Gross.ZPLF")).Loaded);
  fs::copy_file(PathOf("Gross.ZPLF"), PathOf("Gross.txt"));
  TLCC ignored;
  EXPECT_FALSE(Load(ignored, PathOf("Gross.txt")).Loaded);
  EXPECT_TRUE(prompts_.Messages().empty());
  EXPECT_EQ(ignored.Items.Count(), 0);
}

// Damaged files: each gives a message or a defined reading, never a crash.
struct TDamagedCase {
  const char* Name;
  std::string Text;  // the entry; empty: Raw is the whole file
  std::string Raw;
  const char* Password;
  int Groups;  // groups read; -1: refused with a message
};

class LccDamagedFileTest : public LccFileTest,
                           public ::testing::WithParamInterface<TDamagedCase> {};

const char* const kHead =
    "<Zephra10><ProjectSettings><UnitSystem>0</UnitSystem></ProjectSettings><LCCData>";

TEST_P(LccDamagedFileTest, MessageOrDefinedReading) {
  const TDamagedCase& c = GetParam();
  std::string file;
  if (c.Text.empty()) {
    file = folder_.Write(std::string(c.Name) + ".zplf", c.Raw).string();
  } else {
    file = ZipText(c.Name, c.Text, c.Password);
  }
  TLCC model;
  const auto start = std::chrono::steady_clock::now();
  const TLCCReadResult read = Load(model, file);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  if (c.Groups < 0) {
    EXPECT_FALSE(read.Loaded);
    EXPECT_EQ(prompts_.Messages().size(), 1u);
    EXPECT_EQ(model.Items.Count(), 0);
  } else {
    EXPECT_TRUE(read.Loaded);
    EXPECT_TRUE(prompts_.Messages().empty());
    EXPECT_EQ(model.Items.Count(), c.Groups);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LccDamagedFileTest,
    ::testing::Values(
        TDamagedCase{"NotAZip", "", "plain text, no archive", "", -1},
        TDamagedCase{"EmptyArchive", "", std::string("PK\x05\x06", 4) + std::string(18, '\0'), "",
                     -1},
        TDamagedCase{"WrongPassword",
                     std::string(kHead) + "<Version>1.0</Version></LCCData></Zephra10>", "",
                     "other1", -1},
        TDamagedCase{"NotXml", "just some words", "", "kyt8534", -1},
        TDamagedCase{"TruncatedXml", std::string(kHead) + "<Version>1.0</Version><GroupItems><Cou",
                     "", "kyt8534", -1},
        TDamagedCase{"NoVersion",
                     std::string(kHead) + "<GroupItems><Count>1</Count><GroupItem1/>"
                                          "</GroupItems></LCCData></Zephra10>",
                     "", "kyt8534", -1},
        TDamagedCase{"HugeCount",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems>"
                                          "<Count>2000000000</Count><GroupItem1/>"
                                          "<GroupItem7/></GroupItems><RoIItems>"
                                          "<Count>2000000000</Count><RoI1><CurGroups>"
                                          "<Count>2000000000</Count><CurGroup1>2"
                                          "</CurGroup1></CurGroups></RoI1></RoIItems>"
                                          "</LCCData></Zephra10>",
                     "", "kyt8534", -1},
        // Lists whose items disagree with their Count, and more fans than a project has
        // positions: refused as a whole, where a part would be read in silence.
        TDamagedCase{"GroupCountBelowItems",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems><Count>2</Count>"
                                          "<GroupItem1/><GroupItem2/><GroupItem3/></GroupItems>"
                                          "</LCCData></Zephra10>",
                     "", "kyt8534", -1},
        TDamagedCase{"FanGap",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems><Count>1</Count>"
                                          "<GroupItem1><FanItems><Count>3</Count><FanItem1/>"
                                          "<FanItem3/></FanItems></GroupItem1></GroupItems>"
                                          "</LCCData></Zephra10>",
                     "", "kyt8534", -1},
        TDamagedCase{"PointCountBelowItems",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems><Count>1</Count>"
                                          "<GroupItem1><FanItems><Count>1</Count><FanItem1>"
                                          "<OPList><Count>1</Count><OP1/><OP2/></OPList>"
                                          "</FanItem1></FanItems></GroupItem1></GroupItems>"
                                          "</LCCData></Zephra10>",
                     "", "kyt8534", -1},
        TDamagedCase{"ComparisonGroupGap",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems><Count>1</Count>"
                                          "<GroupItem1/></GroupItems><RoIItems><Count>1</Count>"
                                          "<RoI1><CurGroups><Count>2</Count><CurGroup2>1"
                                          "</CurGroup2></CurGroups></RoI1></RoIItems>"
                                          "</LCCData></Zephra10>",
                     "", "kyt8534", -1},
        TDamagedCase{"MoreFansThanPositions",
                     [] {
                       const int fans = TGlobals().FileMaxPositions + 1;
                       std::string text = std::string(kHead) +
                                          "<Version>1.0</Version><GroupItems><Count>1</Count>"
                                          "<GroupItem1><FanItems><Count>" +
                                          std::to_string(fans) + "</Count>";
                       for (int i = 1; i <= fans; ++i)
                         text += "<FanItem" + std::to_string(i) + "/>";
                       return text + "</FanItems></GroupItem1></GroupItems></LCCData></Zephra10>";
                     }(),
                     "", "kyt8534", -1},
        TDamagedCase{"ListsThatAgree",
                     std::string(kHead) + "<Version>1.0</Version><GroupItems><Count>2</Count>"
                                          "<GroupItem1><FanItems><Count>2</Count><FanItem1/>"
                                          "<FanItem2/></FanItems></GroupItem1><GroupItem2/>"
                                          "</GroupItems><RoIItems><Count>1</Count><RoI1>"
                                          "<CurGroups><Count>1</Count><CurGroup1>1</CurGroup1>"
                                          "</CurGroups></RoI1></RoIItems></LCCData></Zephra10>",
                     "", "kyt8534", 2},
        TDamagedCase{"CommaDecimals",
                     std::string(kHead) + "<Version>1.0</Version>"
                                          "<ElectricityRate>0,25</ElectricityRate>"
                                          "<GroupItems><Count>1</Count><GroupItem1/>"
                                          "</GroupItems></LCCData></Zephra10>",
                     "", "kyt8534", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file that is no archive is named for what the reader reads: a life-cycle-cost file
// from the life-cycle-cost window, a project file when it is one.
TEST_F(LccFileTest, NoArchiveNamesTheReadersKindOfFile) {
  for (const char* ext : {".zplf", ".zppf"}) {
    prompts_.Clear();
    TLCC model;
    Load(model, folder_.Write(std::string("plain") + ext, "plain text, no archive").string());
    ASSERT_EQ(prompts_.Messages().size(), 1u) << ext;
    const std::string text = prompts_.Messages()[0].Text;
    const bool project = std::string(ext) == ".zppf";
    EXPECT_EQ(text.find("Keine Laufzeitkostendatei") != std::string::npos, !project) << text;
    EXPECT_EQ(text.find("Keine Projektdatei") != std::string::npos, project) << text;
  }
}

// A FIFO named as a life-cycle-cost or project file is refused at once (reading it
// would wait for ever).
TEST_F(LccFileTest, AFifoIsNoFile) {
  for (const char* name : {"pipe.zplf", "pipe.zppf"}) {
    prompts_.Clear();
    ASSERT_EQ(::mkfifo(PathOf(name).c_str(), 0644), 0);
    TLCC model;
    EXPECT_FALSE(Load(model, PathOf(name)).Loaded);
    EXPECT_EQ(prompts_.Messages().size(), 1u) << name;
  }
}

TEST_F(LccFileTest, FailedSavesKeepTheTarget) {
  TLCC model;
  BuildSampleModel(model);
  const std::string target = PathOf("Ziel.zplf");
  std::ofstream(target) << "old content";

  // Code 2: a folder stands where the temporary zip goes.
  fs::create_directories(Globals().ProjectTempDir + "Ziel.zplf/x");
  EXPECT_FALSE(SaveLCCFile(model, target, prompts_));
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find(" Code 2"), std::string::npos);
  EXPECT_EQ(test::ReadFileText(target), "old content");
  EXPECT_EQ(TempFiles(), (std::vector<std::string>{"Ziel.zplf"}));  // no ".dat" left

  // Code 3: the target's folder is missing; the finished zip stays for the user.
  prompts_.Clear();
  const std::string lost = PathOf("fehlt/Ziel2.zplf");
  EXPECT_FALSE(SaveLCCFile(model, lost, prompts_));
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const std::string text = prompts_.Messages()[0].Text;
  EXPECT_NE(text.find(" Code 3"), std::string::npos);
  EXPECT_NE(text.find(Globals().ProjectTempDir + "Ziel2.zplf"), std::string::npos);
  EXPECT_FALSE(fs::exists(lost));
  EXPECT_FALSE(fs::exists(Globals().ProjectTempDir + "Ziel2.dat"));
  EXPECT_TRUE(fs::exists(Globals().ProjectTempDir + "Ziel2.zplf"));
}

// Older files through the converter: a 2.6 project file gives its life-cycle costs,
// 2.1 and 3.0 project files hold none, 3.1 project files and ".zplf" files of another
// version are refused (3.1 costs come in through the project editor).
struct TConvertCase {
  const char* Name;
  const char* Ext;
  std::string Xml;
  const char* Message;  // nullptr: loaded
};

class LccConverterTest : public LccFileTest, public ::testing::WithParamInterface<TConvertCase> {};

std::string ProjectDoc(const std::string& version, const std::string& rest = "") {
  return "<Zephra10><ProjectData><Version>" + version +
         "</Version><ElectricityRate>0.2</ElectricityRate><CO2Rate>400</CO2Rate>"
         "<LifeTime>10</LifeTime></ProjectData>" +
         rest + "</Zephra10>";
}

TEST_P(LccConverterTest, AnswersOfTheConverter) {
  const TConvertCase& c = GetParam();
  TLCC model;
  const TLCCReadResult read = Load(model, ZipText(c.Name, c.Xml, "kyt8534", c.Ext));
  if (!c.Message) {
    ASSERT_TRUE(read.Loaded);
    EXPECT_TRUE(prompts_.Messages().empty());
    ASSERT_EQ(model.Items.Count(), 1);
    const TLCC_Fan& fan = *model.Items.GetItem(0)->Items.GetItem(0);
    EXPECT_EQ(fan.Position(), "Alt 1");
    EXPECT_DOUBLE_EQ(fan.LifeTimeCost, 10 * 100 + 900);  // lifetime × maintenance + investment
    return;
  }
  EXPECT_FALSE(read.Loaded);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].Text.find(c.Message), std::string::npos);
  EXPECT_EQ(model.Items.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LccConverterTest,
    ::testing::Values(TConvertCase{"V26", ".zppf",
                                   ProjectDoc("2.6",
                                              "<GroupItems><GroupItem1><Items><ProjectItem1>"
                                              "<ItemType>4</ItemType><Position>Alt 1</Position>"
                                              "<LCC_MaintenanceCosts>100</LCC_MaintenanceCosts>"
                                              "<LCC_Investment>900</LCC_Investment></ProjectItem1>"
                                              "</Items></GroupItem1></GroupItems>"),
                                   nullptr},
                      TConvertCase{"V21", ".zppf", ProjectDoc("2.1"), "keine Laufzeitkosten"},
                      TConvertCase{"V30", ".zppf", ProjectDoc("3.0"), "keine Laufzeitkosten"},
                      TConvertCase{"V31", ".ZPPF", ProjectDoc("3.1"), "veraltet"},
                      TConvertCase{"Lcc09", ".zplf",
                                   "<Zephra10><LCCData><Version>0.9</Version></LCCData></Zephra10>",
                                   "veraltet"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra
