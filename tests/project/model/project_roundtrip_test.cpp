// Round trip of the project file: projects generated from a seed (every position kind,
// empty and full lists, umlauts, markup characters, line breaks, extreme numbers) are saved,
// loaded and saved again. Catalogue articles keep their catalogue prices, since loading
// re-prices them; custom articles carry any price.

#include <gtest/gtest.h>

#include <random>

#include "base/text/numbers.h"
#include "engine/discount.h"
#include "engine/engine_settings.h"
#include "project/model/project_csv.h"
#include "project/model/project_file.h"
#include "tests/project/model/project_file_fixture.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

class TSeededProject {
 public:
  // Every fourth seed gives a project without positions.
  explicit TSeededProject(unsigned Seed) : rng_(Seed), empty_(Seed % 4 == 0) {}

  std::string Text() {
    static const char* const parts[] = {"Halle", "Süd", "Ärger",   "ß",  "&", "<",
                                        ">",     "\"",  "'",       "\n", " ", "Lüfter 3",
                                        "x",     "ØΩ€", "a&amp;b", "]]>"};
    std::string s;
    const int n = Pick(0, 6);
    for (int i = 0; i < n; ++i) s += parts[Pick(0, std::size(parts) - 1)];
    return s;
  }
  double Number() {
    static const double extremes[] = {
        0, -0.5, 1e308, -1e308, 1e-300, 4.9e-324, 0.1, 1.0 / 3, 123456789012345.0, -987.654321};
    return Pick(0, 1) ? extremes[Pick(0, std::size(extremes) - 1)]
                      : std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
  }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Texts and numbers that loading does not recompute get random values.
  void Fill(TProject& P, TSamplePositions& Samples) {
    P.ProjectNo = Text();
    P.ProjectName = Text();
    P.ClientData.Firma = Text();
    P.ClientData.Strasse = Text();
    P.ClientData.HausNummer = Text();
    P.ClientData.PLZ = Text();
    P.ClientData.Stadt = Text();
    P.ClientData.MyName = Text();
    if (empty_) return;
    Samples.AddAll(P);
    for (const auto& pi : P.Items) {
      pi->FSelected = Pick(0, 1);
      pi->FPosition = Text();
      pi->FNotes = Text();
      pi->FProduktInfo = Text();
      pi->FBildID = Text();
      pi->FNotification = Text();
      pi->FNotification_Type = Pick(0, 1) ? TNotiType::ntRecalcFG : TNotiType::ntUnknown;
      pi->fArretiert = Pick(0, 1);
      // a discount the program takes (loading brings any other into 0 to 100 %)
      pi->SetDiscount(DiscountWithinRange(Number()));
      pi->FFW.OPVol = Number();
      pi->FFW.OPdp = Number();
      pi->FFW.FGData.FreeWidth = Number();
      pi->FFW.FGData.Raster = Text();
      pi->OPDaten->Vol = Number();
      pi->OPDaten->dp = Number();
      pi->OPDaten->SetCaption(Text());
      pi->OPDaten->OctavesIN.Loaded = true;
      pi->OPDaten->OctavesIN.Oct1kHz = Number();
      if (Pick(0, 1)) pi->OPList->ClearData();
      for (const auto& op : *pi->OPList) op->Lw = Number();
      pi->ArtNoItem->fNenndaten.Comments = Text();
      pi->ArtNoItem->TLSDaten.NoiseDistance = Number();
      TAccessorie custom;
      custom.ArtType = atCAcc;
      custom.ArtNo = "Eigen-" + Text();
      custom.Bezeichnung = Text();
      custom.Price = Number();
      custom.Anzahl = Pick(0, 5);
      custom.SpecialInfo = {"A=1", "B=\"x y\""};
      pi->ArtNoItem->Accessories().AddCustomAcc(custom);
    }
    P.CalcPrice();
  }

 private:
  std::mt19937 rng_;
  bool empty_;
};

class ProjectRoundTrip : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override { test::RequireSampleCatalogue(); }
};

TEST_P(ProjectRoundTrip, SaveLoadSaveGivesTheSameTree) {
  TSamplePositions samples;
  ProjectFiles files;
  ScriptedPrompts prompts;
  TProject original(&samples.Com());
  TSeededProject(GetParam()).Fill(original, samples);
  const std::string file = files.Folder().Dir() + "Rund.zppf";
  TProjectFileEnv saveEnv(original, prompts);
  ASSERT_EQ(SaveProjectFile(file, saveEnv), TSaveResult::srWritten);
  const std::string first = files.EntryOf(file);
  EXPECT_EQ(first, ProjectFiles::XmlOf(original));

  TProject loaded(&samples.Com());
  TProjectFileEnv loadEnv(loaded, prompts);
  ASSERT_EQ(LoadProjectFile(file, loadEnv), TLoadResult::lrLoaded)
      << (prompts.Messages().empty() ? "" : prompts.Messages()[0].Text);
  ASSERT_EQ(loaded.Items.Count(), original.Items.Count());
  EXPECT_DOUBLE_EQ(loaded.Price, original.Price);
  EXPECT_DOUBLE_EQ(loaded.ListPrice, original.ListPrice);
  for (int i = 0; i < loaded.Items.Count(); ++i)
    EXPECT_EQ(loaded.Items.GetItem(i)->GetPosition(), original.Items.GetItem(i)->GetPosition());

  const std::string again = files.Folder().Dir() + "Rund2.zppf";
  TProjectFileEnv againEnv(loaded, prompts);
  ASSERT_EQ(SaveProjectFile(again, againEnv), TSaveResult::srWritten);
  EXPECT_EQ(files.EntryOf(again), first);
}

INSTANTIATE_TEST_SUITE_P(Project, ProjectRoundTrip, ::testing::Range(1u, 9u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// The commissioning of an XRC 250-EC, which the catalogue prices on request, priced by
// the user at 1874 euro: saved, the price survives opening the file in euro; opened in
// dollars, or the currency changed afterwards, it is converted at the catalogue's rate
// (euro 1, dollar 1.08). Position, total and the CSV line follow.
TEST(ProjectCommissioning, UserPriceSurvivesTheFileAndFollowsTheCurrency) {
  test::RequireSampleCatalogue();
  TSamplePositions samples;
  // The program's currency list, in which the reader looks up the file's currency.
  EngineGlobals().Currencies = std::make_unique<TCurrencies>();
  EngineGlobals().Currencies->Assign(*samples.Currencies);
  ProjectFiles files;
  ScriptedPrompts prompts;
  TProject original(&samples.Com());
  TProjectItem& grid = samples.AddFan(original, "XRC 250-EC", "50Hz", 0, 0, 2000, 300);
  const auto commissioning = [](const TProjectItem& pi) -> TAccessorie* {
    for (const auto& a : pi.ArtNoItem->Accessories())
      if (a->AccType.find("AIBN") != std::string::npos) return a.get();
    return nullptr;
  };
  TAccessorie* own = commissioning(grid);
  ASSERT_NE(own, nullptr);
  ASSERT_LT(own->Price, 0) << "the catalogue prices it on request";
  own->Anzahl = 1;
  own->Price = 1874;
  grid.ArtNoItem->MarkNotCalculated();
  original.CalcPrice();
  const double euroTotal = original.Price;
  const std::string file = files.Folder().Dir() + "Inbetriebnahme.zppf";
  TProjectFileEnv saveEnv(original, prompts);
  ASSERT_EQ(SaveProjectFile(file, saveEnv), TSaveResult::srWritten);

  const struct {
    const char* Name;
    int OpenIn;  // currency the file is opened in
    double Factor;
  } cases[] = {{"euro", 1, 1.0}, {"dollar", 2, 1.08}};
  for (const auto& c : cases) {
    samples.SetCurrency(c.OpenIn);
    TProject loaded(&samples.Com());
    TProjectFileEnv loadEnv(loaded, prompts);
    ASSERT_EQ(LoadProjectFile(file, loadEnv), TLoadResult::lrLoaded) << c.Name;
    const TProjectItem& pi = *loaded.Items.GetItem(0);
    ASSERT_NE(commissioning(pi), nullptr) << c.Name;
    EXPECT_DOUBLE_EQ(commissioning(pi)->Price, 1874 * c.Factor) << c.Name;
    EXPECT_FALSE(PositionOnRequest(pi)) << c.Name;
    EXPECT_FALSE(loaded.AnyOnRequest(false)) << c.Name;
    if (c.OpenIn == 1) {
      EXPECT_DOUBLE_EQ(loaded.Price, euroTotal);
    }
    TExportOptions options;
    options.Price = true;
    TExportContext context;
    bool listed = false;
    for (const TCsvRow& row : ProjectCsvRows(loaded, options, context)) {
      for (const std::string& field : row)
        listed = listed || field.find(FormatPrice(1874 * c.Factor, false)) == 0;
    }
    EXPECT_TRUE(listed) << c.Name << ": the CSV lists the price";

    // A currency change afterwards converts it again, at the same rates.
    const TCurrency* before = EngineGlobals().CurrentCurrency;
    samples.SetCurrency(c.OpenIn == 1 ? 2 : 1);
    loaded.SetCurrencyAndReCalc(before);
    EXPECT_DOUBLE_EQ(commissioning(pi)->Price, c.OpenIn == 1 ? 1874 * 1.08 : 1874) << c.Name;
  }
  samples.SetCurrency(1);
  EngineGlobals().Currencies.reset();
}

}  // namespace
}  // namespace zephra
