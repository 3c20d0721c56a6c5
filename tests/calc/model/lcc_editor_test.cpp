// The life-cycle-cost editor without its window: the changed state and the question
// before work is lost, opening and saving, the cost settings and the fan commands.

#include "calc/model/lcc_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/zip_archive.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "calc/model/lcc_file.h"
#include "project/model/project.h"
#include "tests/support/files_fixture.h"
#include "tests/support/lcc_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using lcc_fixture::AddFan;
using lcc_fixture::SetRates;

class Events : public ILCCEvents {
 public:
  void OpenProjectFan(std::uint64_t id) override { Opened.push_back(id); }
  void EditProjectFanOPs(std::uint64_t id) override { Edited.push_back(id); }
  void FileSettingsLoaded(const TProjectFileSettings&) override { ++SettingsLoaded; }
  void LinkedLCCChanged() override { ++LinkedChanges; }
  std::vector<std::uint64_t> Opened, Edited;
  int SettingsLoaded = 0, LinkedChanges = 0;
};

class LccEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals().ProjectTempDir = folder_.Dir() + "tmp/";
    fs::create_directories(Globals().ProjectTempDir);
    SetRates(model, 0.2, 400, 10);
  }
  void TearDown() override { ResetGlobals(); }

  std::string PathOf(const std::string& name) const { return folder_.Dir() + name; }
  // A model with one group, saved as name and opened again.
  std::string SavedFile(const std::string& name) {
    TLCC other;
    SetRates(other, 0.2, 400, 10);
    AddFan(other.Items.AddItem(), {1.0, 10, 200, 50, 0, 0});
    ScriptedPrompts quiet;
    EXPECT_TRUE(SaveLCCFile(other, PathOf(name), quiet));
    return PathOf(name);
  }
  // A project file of the former format holding one group.
  std::string OldProjectFile() {
    const fs::path dat = folder_.Write(
        "src/Alt.dat",
        "<Zephra10><ProjectData><Version>2.6</Version><ElectricityRate>0.2</ElectricityRate>"
        "<CO2Rate>400</CO2Rate><LifeTime>10</LifeTime></ProjectData><GroupItems><GroupItem1>"
        "<Items><ProjectItem1><ItemType>4</ItemType><Position>Alt 1</Position>"
        "<LCC_Investment>900</LCC_Investment></ProjectItem1></Items></GroupItem1></GroupItems>"
        "</Zephra10>");
    const std::string zip = PathOf("Alt.zppf");
    EXPECT_EQ(ZipAddFile(dat.string(), zip, "kyt8534"), 1);
    return zip;
  }
  void Edit() {
    AddFan(model.Items.AddItem(), {2.0, 10, 200, 0, 0, 0});
    editor.MarkChanged();
  }

  test::TempFolder folder_;
  TProject project;
  TLCC model{&project};
  ScriptedPrompts prompts;
  Events events;
  TLCCEditorModel editor{model, prompts, &events};
};

TEST_F(LccEditorTest, NothingToLoseNeverAsks) {
  // No group: commands off, no question.
  editor.MarkChanged();
  EXPECT_FALSE(editor.Dirty());
  const TLCCCommands none = editor.Commands();
  EXPECT_FALSE(none.Clear || none.Save || none.SaveAs || none.Print || none.SortVisible);
  EXPECT_TRUE(editor.CanClose());

  Edit();
  EXPECT_TRUE(editor.Commands().Save);
  EXPECT_TRUE(editor.Dirty());
  EXPECT_EQ(events.LinkedChanges, 0);
  // Saved with the project: never asked here; each change makes the project changed,
  // whose question asks before it is lost.
  project.LCCLinked = true;
  EXPECT_FALSE(editor.Dirty());
  EXPECT_TRUE(editor.CanClose());
  EXPECT_TRUE(prompts.Records().empty());
  model.RoI_Items.AddItem().CurGroups = {1};
  editor.MarkChanged();
  editor.SetClientField(cfCity, "Köln");
  EXPECT_EQ(events.LinkedChanges, 2);
}

TEST_F(LccEditorTest, OpenThenCloseDoesNotAsk) {
  const std::string file = SavedFile("a.zplf");
  prompts.AnswerOpenFile(file);
  ASSERT_TRUE(editor.Open());
  EXPECT_EQ(editor.FileName(), file);
  EXPECT_EQ(events.SettingsLoaded, 1);
  EXPECT_EQ(model.Items.Count(), 1);
  EXPECT_TRUE(editor.CanClose());
  EXPECT_TRUE(prompts.AllAnswered());
}

// The status bar's version: a new or cleared editor shows the version its file will be
// written in, an opened file its own.
TEST_F(LccEditorTest, VersionOfANewOpenedAndClearedFile) {
  const std::string current = LCCVersionLabel(kLCCDataVersion);
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(editor.VersionLabel(), current) << "new";
  prompts.AnswerOpenFile(OldProjectFile());
  ASSERT_TRUE(editor.Open());
  EXPECT_EQ(editor.VersionLabel(), LCCVersionLabel("2.6")) << "opened";
  ASSERT_TRUE(editor.Clear(true));
  EXPECT_EQ(editor.VersionLabel(), current) << "cleared";
}

TEST_F(LccEditorTest, CancelledOpenLeavesModelAndFileAlone) {
  const std::string file = SavedFile("a.zplf");
  Edit();
  prompts.AnswerOpenFile(file);
  prompts.AnswerAsk(prCancel);
  EXPECT_FALSE(editor.Open());
  EXPECT_EQ(model.Items.GetItem(0)->Items.GetItem(0)->mainOP.Power, 2.0);
  EXPECT_TRUE(editor.Dirty());
  EXPECT_TRUE(editor.FileName().empty());
}

TEST_F(LccEditorTest, FailedOpenDoesNotRedirectSaving) {
  const std::string good = SavedFile("good.zplf");
  ASSERT_TRUE(editor.LoadFile(good));
  const std::string broken = PathOf("broken.zplf");
  std::ofstream(broken) << "not a zip";
  EXPECT_FALSE(editor.LoadFile(broken));
  EXPECT_EQ(editor.FileName(), good);
  EXPECT_EQ(prompts.Messages().size(), 1u);

  // Through "Open": cleared first, then nothing names the broken file.
  prompts.AnswerOpenFile(broken);
  EXPECT_FALSE(editor.Open());
  EXPECT_TRUE(editor.FileName().empty());
  EXPECT_EQ(test::ReadFileText(broken), "not a zip");
}

TEST_F(LccEditorTest, ClientEditAloneAsks) {
  AddFan(model.Items.AddItem(), {2.0, 10, 200, 0, 0, 0});
  const std::string file = SavedFile("c.zplf");
  ASSERT_TRUE(editor.LoadFile(file));
  editor.SetClientField(cfCity, "Köln");
  EXPECT_EQ(model.ClientData.Stadt, "Köln");
  prompts.AnswerAsk(prCancel);
  EXPECT_FALSE(editor.CanClose());
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_NE(prompts.Records()[0].Text.find("Laufzeitberechnung wurde noch nicht gespeichert."),
            std::string::npos);
  // "Verwerfen" lets it close.
  prompts.AnswerAsk(prLater);
  EXPECT_TRUE(editor.CanClose());
}

TEST_F(LccEditorTest, SaveOnAProjectFileAsksForALccFile) {
  const std::string old = OldProjectFile();
  ASSERT_TRUE(editor.LoadFile(old));
  ASSERT_EQ(model.Items.Count(), 1);
  const std::string before = test::ReadFileText(old);
  editor.SetCostText(lcLifeTime, "12");

  // "Speichern" takes Save as; its cancel cancels closing.
  prompts.AnswerAsk(prOK);
  prompts.AnswerSaveFile("");
  EXPECT_FALSE(editor.CanClose());
  EXPECT_TRUE(editor.Dirty());

  // A chosen project file name gets the life-cycle-cost extension.
  prompts.AnswerAsk(prOK);
  prompts.AnswerSaveFile(PathOf("Neu.zppf"));
  EXPECT_TRUE(editor.CanClose());
  EXPECT_EQ(editor.FileName(), PathOf("Neu.zplf"));
  EXPECT_TRUE(fs::exists(PathOf("Neu.zplf")));
  EXPECT_FALSE(fs::exists(PathOf("Neu.zppf")));
  EXPECT_EQ(test::ReadFileText(old), before);
  EXPECT_FALSE(editor.Dirty());
}

TEST_F(LccEditorTest, FailedSaveKeepsTheEditorOpen) {
  Edit();
  model.ProjectName = "Halle/3";
  model.ProjectNo = "7";
  EXPECT_EQ(TLCCEditorModel::ProposedFileName(model), "Halle3_7.zplf");
  {
    TLCC unnamed;
    EXPECT_EQ(TLCCEditorModel::ProposedFileName(unnamed), "Project.zplf");
  }
  // "Speichern" into a folder that does not exist: not written, nothing cleared.
  prompts.AnswerAsk(prOK);
  prompts.AnswerSaveFile(PathOf("fehlt/x.zplf"));
  EXPECT_FALSE(editor.Clear(false));
  EXPECT_EQ(model.Items.Count(), 1);
  EXPECT_TRUE(editor.FileName().empty());
  prompts.AnswerAsk(prOK);
  prompts.AnswerSaveFile(PathOf("fehlt/x.zplf"));
  EXPECT_FALSE(editor.CanClose());

  // "Verwerfen" clears; the cost settings stay.
  prompts.AnswerAsk(prLater);
  EXPECT_TRUE(editor.Clear(false));
  EXPECT_EQ(model.Items.Count(), 0);
  EXPECT_EQ(model.LifeTime(), 10);
  EXPECT_TRUE(prompts.AllAnswered());
}

TEST_F(LccEditorTest, CostSettingsInTheUsersFormat) {
  ScopedFormatSettings german(GermanFormatSettings());
  AddFan(model.Items.AddItem(), {1.0, 10, 100, 0, 0, 0});
  editor.SetCostText(lcElectricityRate, "0,22");
  EXPECT_DOUBLE_EQ(model.ElectricityRate(), 0.22);
  EXPECT_EQ(editor.CostText(lcElectricityRate), "0,22");
  EXPECT_DOUBLE_EQ(model.Items.GetItem(0)->AnnualCosts(), 1000 * 0.22);
  EXPECT_TRUE(editor.Dirty());
  editor.SetCostText(lcLifeTime, "abc");
  EXPECT_EQ(model.LifeTime(), 0);
  editor.SetCostText(lcCO2Rate, "");
  EXPECT_EQ(model.CO2Rate(), 0);
}

TEST_F(LccEditorTest, ProjectDataAndSorting) {
  EXPECT_FALSE(editor.LoadProjectDataVisible());
  // A project with a name or a number alone has data to hand over.
  project.ProjectName = "Halle";
  EXPECT_TRUE(editor.LoadProjectDataVisible());
  project.ProjectName.clear();
  project.ProjectNo = "P-7";
  EXPECT_TRUE(editor.LoadProjectDataVisible());
  project.ProjectNo.clear();
  project.ClientData.Firma = "Kunde AG";
  project.ClientData.PLZ = "50667";
  project.ProjectName = "Halle";
  EXPECT_TRUE(editor.LoadProjectDataVisible());
  editor.LoadProjectData();
  EXPECT_EQ(model.ClientData.PLZ, "50667");
  EXPECT_EQ(editor.ClientField(cfProjectName), "Halle");

  model.Items.AddItem();
  EXPECT_FALSE(editor.SortGroups());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Nicht genug Einträge vorhanden zum sortieren");
  model.Items.AddItem();
  editor.SortListDialog = [](TSortListModel& dialog) {
    std::swap(dialog.Rows[0], dialog.Rows[1]);
    return true;
  };
  EXPECT_TRUE(editor.SortGroups());
  EXPECT_EQ(model.Items.GetItem(0)->ID(), 2);
}

TEST_F(LccEditorTest, AddFanAndEditPoints) {
  TLCC_Group& group = model.Items.AddItem();
  // No fixed position: the external fan without a dialog.
  ASSERT_NE(editor.AddFan(group), nullptr);
  EXPECT_FALSE(group.Items.GetItem(0)->IsActivePI());

  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "P1";
  pos.fArretiert = true;
  pos.OPDaten->Vol = 1000;
  pos.OPDaten->dp = 300;
  int shown = 0;
  editor.SortListDialog = [&](TSortListModel& dialog) {
    ++shown;
    EXPECT_TRUE(dialog.PickMode());
    dialog.Select(1);
    return true;
  };
  TLCC_Fan* linked = editor.AddFan(group);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(linked->IsActivePI());
  // The position is taken: the external fan again, without a dialog.
  ASSERT_NE(editor.AddFan(group), nullptr);
  EXPECT_EQ(shown, 1);

  bool open = false;
  EXPECT_TRUE(editor.EditPoints(*linked, open));
  EXPECT_FALSE(open);
  EXPECT_EQ(events.Edited, std::vector<std::uint64_t>{pos.ID()});

  // A changed position: "Abbrechen" does nothing, "Ventilator öffnen" opens it.
  pos.FLCCDirty = true;
  bool answer = false;
  editor.AskFanChanged = [&] { return answer; };
  EXPECT_FALSE(editor.EditPoints(*linked, open));
  EXPECT_FALSE(open);
  EXPECT_TRUE(events.Opened.empty());
  answer = true;
  EXPECT_FALSE(editor.EditPoints(*linked, open));
  EXPECT_TRUE(open);
  EXPECT_EQ(events.Opened, std::vector<std::uint64_t>{pos.ID()});
  EXPECT_EQ(events.Edited.size(), 1u);
}

// A refused cost setting names its field as its label does, in either language: the CO2
// rate as "CO2:" (its label), not as a "CO2 rate" shown nowhere.
TEST(LccEditorRefusalTest, CostRefusalsNameTheFieldAsItsLabel) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  const struct {
    int Language;
    TLCCCostField Field;
    const char* Message;
  } cases[] = {{1031, lcCO2Rate, "CO2: abc ist keine Zahl."},
               {1033, lcCO2Rate, "CO2: abc is not a number."},
               {1031, lcElectricityRate, "Strompreis: abc ist keine Zahl."},
               {1033, lcLifeTime, "Lifetime: abc is not a number."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.Language));
    EXPECT_EQ(TLCCEditorModel::CostRefusal(c.Field, "abc"), c.Message);
  }
  ResetGlobals();
}

}  // namespace
}  // namespace zephra
