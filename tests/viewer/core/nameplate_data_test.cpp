// The label export's mode and records by context: a fan view's fan, the project's
// positions (only selected fan and air-curtain positions of catalogue types, until the
// user cancels), or order numbers only.

#include "viewer/core/nameplate_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/globals.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "calc/model/nameplate.h"
#include "engine/accessories.h"
#include "engine/engine_settings.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "tests/support/fake_view_fixture.h"
#include "tests/support/fan_view_fixture.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/project_link.h"

namespace zephra {
namespace {

class NoStore : public INameplateStore {
 public:
  std::vector<std::string> Offers() override { return {}; }
  std::string OrderNumber(const std::string&) override { return {}; }
  int WritePlate(const TNPData&) override { return 0; }
  void SetOrder(const std::string&, const std::string&) override {}
};

// A shell view over a real fan view's core.
class CoreView : public test::FakeView {
 public:
  explicit CoreView(const TFanViewer& viewer) : viewer_(viewer) {}
  bool FillNPData(TNPData& data) const override { return FillNPDataFromViewer(data, viewer_); }

 private:
  const TFanViewer& viewer_;
};

class LabelExportTest : public ::testing::Test {
 protected:
  LabelExportTest() {
    Globals().Messages = &messages;
    TFanViewServices services;
    services.Host.Project = &project;
    viewer.SetServices(services);
    viewer.Load(views.Request("WAX 250-4E"));
    context.Fans = EngineGlobals().ListOfFans.get();
  }
  ~LabelExportTest() override { Globals().Messages = nullptr; }

  // What the dialog showed of its record.
  struct TShown {
    std::string Position, ArtNo, FanName, Voltage;
    int FanCount = 0;
    bool Arretiert = false;
    double Vol = 0;
  };
  // Runs the export; the dialog answers OK unless the test gave other answers.
  std::vector<TShown> Run(std::vector<int> answers = {}) {
    std::vector<TShown> shown;
    RunLabelExport(dialog, context, [&] {
      const TNPData& d = dialog.NPData;
      shown.push_back(
          {d.Position, d.ArtNo, d.FanName, d.Voltage, d.FanCount, d.Arretiert, d.ROP.sVol});
      const int answer = answers.empty() ? prOK : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    });
    return shown;
  }
  TProjectItem& AddPosition(const std::string& text) {
    prompts.AnswerInput(prLater);
    EXPECT_TRUE(AddToProject(viewer, prompts));
    TProjectItem& item = *viewer.MyPI();
    item.FPosition = text;
    viewer.SetMyPI(nullptr);
    return item;
  }

  test::SampleViewsFixture views;
  RecordedMessages messages;
  ScriptedPrompts prompts;
  TProject project;
  TFanViewer viewer;
  NoStore store;
  TPrintNameplate dialog{store, prompts};
  TLabelExportContext context;
};

TEST_F(LabelExportTest, ActiveViewGivesTheSingleFanRecord) {
  ASSERT_NE(viewer.SelVar(), nullptr);
  viewer.SetArretiert(true);
  CoreView view(viewer);
  context.ActiveView = &view;
  context.ProjectTab = true;  // a view with a fan wins
  context.Project = &project;
  const std::vector<TShown> shown = Run();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(dialog.DataType, nptSingle);
  const TVariante& variant = *viewer.SelVar();
  const TAccessorie* article = viewer.Offer().SelFanArticle();
  EXPECT_EQ(shown[0].ArtNo, article != nullptr ? article->ArtNo : variant.ArtNr);
  EXPECT_FALSE(shown[0].ArtNo.empty());
  EXPECT_EQ(shown[0].FanName, variant.Bezeichnung);
  EXPECT_EQ(shown[0].FanCount, variant.FanCount);
  EXPECT_EQ(shown[0].Voltage, viewer.Fan()->Voltage);
  EXPECT_TRUE(shown[0].Arretiert);
  EXPECT_EQ(shown[0].Vol, viewer.Engine().MainOP().sVol);
}

// A catalogue fan shown without a variant is a fan too: its plate carries the view's
// count and type name, the catalogue's voltage and the point.
TEST_F(LabelExportTest, ActiveViewWithoutVariantGivesTheSingleFanRecord) {
  viewer.SelectRow(-1);
  ASSERT_EQ(viewer.SelVar(), nullptr);
  CoreView view(viewer);
  context.ActiveView = &view;
  const std::vector<TShown> shown = Run();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(dialog.DataType, nptSingle);
  EXPECT_EQ(shown[0].FanName, viewer.Engine().Typename());
  EXPECT_FALSE(shown[0].FanName.empty());
  EXPECT_EQ(shown[0].FanCount, viewer.Engine().FanCount());
  EXPECT_EQ(shown[0].Voltage, viewer.Fan()->Voltage);
  EXPECT_EQ(shown[0].Vol, viewer.Engine().MainOP().sVol);
  EXPECT_EQ(dialog.NPData.FanWeight, 0);
}

TEST_F(LabelExportTest, ProjectTabShowsSelectedCataloguePositionsUntilCancel) {
  TProjectItem& first = AddPosition("P1");
  AddPosition("P2").FSelected = false;
  AddPosition("P3").FItemType = piAcc;
  AddPosition("P4").FFW.vTyp = "NO SUCH TYPE";
  TProjectItem& last = AddPosition("P5");
  ASSERT_TRUE(first.FSelected);
  ASSERT_TRUE(last.FSelected);
  test::FakeView empty;  // a view without a fan does not count
  context.ActiveView = &empty;
  context.ProjectTab = true;
  context.Project = &project;

  std::vector<TShown> shown = Run();
  EXPECT_EQ(dialog.DataType, nptMulti);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Position, "P1");
  EXPECT_EQ(shown[1].Position, "P5");
  EXPECT_EQ(shown[1].ArtNo,
            last.PIFan().ArtNo.empty() ? last.ArtNoItem->ArtNr : last.PIFan().ArtNo);

  shown = Run({prCancel});
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LabelExportTest, WithoutFanOrProjectOnlyOrderNumbers) {
  test::FakeView empty;
  context.ActiveView = &empty;
  context.Project = &project;
  AddPosition("P1");
  context.ProjectTab = false;  // positions exist, but another tab shows
  const std::vector<TShown> shown = Run();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(dialog.DataType, nptNone);
  EXPECT_TRUE(shown[0].ArtNo.empty());
  EXPECT_TRUE(shown[0].Position.empty());
}

}  // namespace
}  // namespace zephra
