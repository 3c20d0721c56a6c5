// The fan view's core on the sample catalogue: loading and preselection, the unit
// switch, the technical data, the toolbar and the dialogs (scripted).

#include "viewer/core/fan_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "calc/model/data_change.h"
#include "calc/model/erp_calculation.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "engine/accessories.h"
#include "engine/engine_settings.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "viewer/core/datasheet_source.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/offer_rules.h"
#include "viewer/core/project_link.h"

namespace zephra::test {
namespace {

// ---- Pure rules ---------------------------------------------------------------------

struct TConversionCase {
  std::string Name;
  int From, To;
  double Vol, Dp;
  double WantVol, WantDp;
};

TEST(FanViewUnits, ConvertTargetByTable) {
  // Converted exactly: a rounded target would move the operating point.
  const TConversionCase cases[] = {
      {"metric_to_imperial", 0, 1, 1000, 200, 1000 / 1.6990092, 200 / 248.84},
      {"metric_to_litres", 0, 2, 1000, 123.456, 1000 / 3.6, 123.456},  // Pa stays Pa
      {"imperial_to_metric", 1, 0, 589, 0.804, 589 * 1.6990092, 0.804 * 248.84},
      {"imperial_to_litres", 1, 2, 589, 0.804, 589 * 1.6990092 / 3.6, 0.804 * 248.84},
      {"litres_to_metric", 2, 0, 278, 123.456, 278 * 3.6, 123.456},
      {"target_zero", 0, 1, 0, 0, 0, 0},
      {"same_system", 2, 2, 123.456, 7.77, 123.456, 7.77},
  };
  for (const TConversionCase& c : cases) {
    const TdblPoint got = ConvertTarget(c.From, c.To, {c.Vol, c.Dp});
    EXPECT_DOUBLE_EQ(got.X, c.WantVol) << c.Name;
    EXPECT_DOUBLE_EQ(got.Y, c.WantDp) << c.Name;
  }
}

TEST(FanViewRoutines, IsMaxSpeedMotorIDOnlyForTheTwoUserMotorIds) {
  EXPECT_FALSE(IsMaxSpeedMotorID(nullptr));
  TFanListItem fan;
  for (const auto& [id, want] : {std::pair{100, true}, {101, true}, {99, false}, {102, false}}) {
    fan.MotorID = id;
    EXPECT_EQ(IsMaxSpeedMotorID(&fan), want) << id;
  }
}

TEST(FanViewRoutines, SlideFilterSkipsByLanguageAndCountsSkippedFiles) {
  const std::vector<std::string> entries = {"/s/intro_de.png", "/s/Intro_en.PNG", "/s/Fan.png",
                                            "/s/eNd.png"};
  const auto german = SlidePictures(entries, 1031);
  ASSERT_EQ(german.size(), 2u);  // "en" in any case is skipped ("Fan" does not hold it)
  EXPECT_EQ(german[0].Name, "Pic1");
  EXPECT_EQ(german[1].Name, "Pic3");
  const auto english = SlidePictures(entries, 1033);
  ASSERT_EQ(english.size(), 3u);
  EXPECT_EQ(english[0].Name, "Pic2");
  EXPECT_EQ(english[2].Name, "Pic4");
  EXPECT_EQ(german[0].File, "/s/intro_de.png");
}

TEST(FanViewRoutines, LandingPageWhenCurvesOrDataVanish) {
  struct TCase {
    const char* Name;
    int Shown;
    bool Curves, TecData, HadLineField;
    int Want;
  };
  const TCase cases[] = {
      {"curves_gone_to_data", fpLineFields, false, true, true, fpTecData},
      {"curves_and_data_gone", fpLineFields, false, false, true, fpTender},
      {"data_gone_to_curves", fpTecData, true, false, true, fpLineFields},
      {"data_gone_no_curves", fpTecData, false, false, false, fpTender},
      {"curves_came", fpOffer, true, true, false, fpLineFields},
      {"nothing_changed", fpOffer, true, true, true, fpOffer},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LandingPage(c.Shown, c.Curves, c.TecData, c.HadLineField), c.Want) << c.Name;
}

TEST(FanViewRoutines, OfferLayoutStacksUnderTheFanList) {
  const TOfferLayout withPanel = OfferLayout({100, true, 300, 400});
  EXPECT_EQ(withPanel.AccessoriesTop, 99);
  EXPECT_EQ(withPanel.AccessoriesHeight, 300 - 99 - 15);
  EXPECT_EQ(withPanel.LegendTop, 99 + 186 + 1);
  EXPECT_EQ(OfferLayout({100, false, 300, 400}).AccessoriesHeight, 400 - 99 - 15);
}

// ---- Technical data from records ------------------------------------------------------

class TechDataTest : public ::testing::Test {
 protected:
  TechDataTest() : variant(static_cast<TQmADOCom*>(nullptr)) {
    ResetGlobals();
    fan.Motortype = "AC";
    variant.fNenndaten.Clear();
  }
  ~TechDataTest() override { ResetGlobals(); }
  TTechData Build() {
    TTechData data;
    BuildTechData({&fan, &variant, nullptr}, data);
    return data;
  }
  TFanListItem fan;
  TVariante variant;
};

TEST_F(TechDataTest, NoVariantShowsTheEmptyPageWithDashesAtFullHeight) {
  TTechData data;
  BuildTechData({&fan, nullptr, nullptr}, data);
  EXPECT_EQ(data.Page, tpNone);
  for (const std::string& column : TwoLineNominalColumns()) {
    EXPECT_EQ(data.Get(column + "1"), "-") << column;
    EXPECT_EQ(data.Height[column + "1"], kValueBothLines) << column;
  }
  EXPECT_FALSE(data.Shown("Panel_Comments"));
  EXPECT_EQ(data.Get("LabelErP_TypeValue"), "-");
}

TEST_F(TechDataTest, TemperatureRangesAndLineHeights) {
  TNominalData& nd = variant.fNenndaten;
  nd.U = "230";
  nd.minT1 = -20;
  nd.FMT1 = 40;
  nd.minT2 = -1000;
  nd.FMT2 = 40;
  TTechData data = Build();
  EXPECT_EQ(data.Page, tpStd);
  EXPECT_EQ(data.Get("LabelND_FMT1"), "-20 .. +40");
  EXPECT_EQ(data.Get("LabelND_FMT2"), "40");
  EXPECT_EQ(data.Height["LabelND_FMT1"], kValueLineHeight);
  EXPECT_EQ(data.Get("LabelND_Voltage1"), "230");
  EXPECT_EQ(data.Height["LabelND_Voltage1"], kValueBothLines);  // U2 empty: over both lines
  nd.FMT1 = 0;  // no maximum: nothing, whatever the minimum
  nd.FMT2 = 0;
  data = Build();
  EXPECT_EQ(data.Get("LabelND_FMT1"), "-");
}

TEST_F(TechDataTest, ErPTypesAndEfficiencyTitle) {
  const std::pair<int, std::string> types[] = {{0, "-"}, {8, "LOT6"}, {3, "LOT11"}};
  for (const auto& [typ, text] : types) {
    variant.fNenndaten.ERP.Typ = typ;
    EXPECT_EQ(Build().Get("LabelErP_TypeValue"), text) << typ;
  }
  for (int typ : {2, 4, 7}) {
    variant.fNenndaten.ERP.Typ = typ;
    EXPECT_NE(Build().Get("LabelErP_Eff").find("tot"), std::string::npos) << typ;
  }
  variant.fNenndaten.ERP.Typ = 3;
  EXPECT_NE(Build().Get("LabelErP_Eff").find("fs"), std::string::npos);
  // No translation of the state: "-".
  variant.fNenndaten.ERP.State = 7;
  EXPECT_EQ(Build().Get("LabelErP_StateValue"), "-");
}

TEST_F(TechDataTest, UserMotorHidesTwoPanelsAndStacksTheRest) {
  fan.Motortype = "IEC";
  fan.MotorID = 100;
  variant.fMotordaten.Baugroesse = "80";
  variant.fNenndaten.Comments = "Note";
  TTechData data = Build();
  EXPECT_FALSE(data.Shown("Panel_ErPData"));
  EXPECT_FALSE(data.Shown("Panel_MotorData"));
  const int first = kNomDataTop + kNomDataHeight + kPanelGap;
  EXPECT_EQ(data.Top["Panel_Comments"], first);
  EXPECT_EQ(data.Top["Panel_Octaves"], first + kCommentsHeight + kPanelGap);
  EXPECT_NE(data.Get("LabelND_Speed").find("n<sub>max</sub>"), std::string::npos);
  EXPECT_NE(data.Get("LabelND_Power").find("P<sub>a</sub> [kW]"), std::string::npos);
}

TEST_F(TechDataTest, MotorPanelAndUnknownProtectionAsStored) {
  fan.Motortype = "IEC";
  fan.MotorID = 5;
  variant.fMotordaten.Baugroesse = "80";
  variant.fMotordaten.PwrSystem = puHP;
  variant.fMotordaten.MotSchutz = "PTO";
  variant.fMotordaten.eta = 0.896447842456547;  // the catalogue's fraction
  TTechData data = Build();
  EXPECT_TRUE(data.Shown("Panel_MotorData"));
  EXPECT_EQ(data.Get("LabelMD_MotProtValue"), "PTO");
  EXPECT_EQ(data.Get("LabelMD_EffValue"), "89.6") << "per cent under \"η [%]\"";
  EXPECT_NE(data.Get("LabelND_Power").find("P<sub>o</sub> [HP]"), std::string::npos);
  variant.fMotordaten.MotSchutz = "KL";
  EXPECT_EQ(Build().Get("LabelMD_MotProtValue"), "Kaltleiter");
}

// The motor panel shows "-" for an efficiency or a shaft diameter the motor does not state,
// as the data sheet prints it.
TEST_F(TechDataTest, MotorPanelShowsADashForAFigureTheMotorLacks) {
  fan.Motortype = "IEC";
  fan.MotorID = 1;
  variant.fMotordaten.Baugroesse = "100L";
  variant.fMotordaten.eta = 0.867;
  variant.fMotordaten.DWelle = 28;
  EXPECT_EQ(Build().Get("LabelMD_EffValue"), "86.7");
  EXPECT_EQ(Build().Get("LabelMD_ShaftValue"), "28");
  variant.fMotordaten.eta = 0;
  variant.fMotordaten.DWelle = 0;
  EXPECT_EQ(Build().Get("LabelMD_EffValue"), "-");
  EXPECT_EQ(Build().Get("LabelMD_ShaftValue"), "-");
}

TEST_F(TechDataTest, FanGridsShowNoComments) {
  variant.fNenndaten.Comments = "Note";
  EXPECT_TRUE(Build().Shown("Panel_Comments"));
  fan.MainCat = 9;
  fan.SubCat = 1;
  EXPECT_FALSE(Build().Shown("Panel_Comments"));
}

// A grid's nominal data add up its fans while its ErP record is one fan's: the ErP
// panel's caption says so, and a single fan shown after a grid loses the note again.
TEST_F(TechDataTest, GridErPCaptionSaysPerFan) {
  TTechData data;
  variant.FanCount = 4;
  BuildTechData({&fan, &variant, nullptr}, data);
  EXPECT_EQ(data.ErPCaption, "ErP - Data per fan:");
  variant.FanCount = 1;
  BuildTechData({&fan, &variant, nullptr}, data);
  EXPECT_EQ(data.ErPCaption, "ErP - Data:");
}

TEST_F(TechDataTest, AirCurtainHeatingColumnsComeAndGo) {
  variant.TLSType = "T-1";
  TTLSData& tls = variant.TLSDaten;
  tls.Heat_Conn = "1/2\"";
  tls.PreTemp = "80";
  tls.RetTemp = "60";
  tls.InletTemp = "18";
  tls.NoiseDistance = 5;
  tls.MyDistance = 8;  // typed: the levels there beside the catalogue's at 5 m
  tls.DataType = 2;
  tls.TSteps.push_back({1, 1200, 50, 46.04, "10", "1", "2", "3"});
  TTechData data;
  BuildTechData({&fan, &variant, nullptr}, data);
  EXPECT_EQ(data.Page, tpTLS);
  EXPECT_EQ(data.TLSColumns, 9);
  EXPECT_EQ(data.HeatCoilWidth, 108 + 220);
  EXPECT_EQ(data.Get("Label_TLSUnitNoiseDis"), "5 m [dB(A)]");
  EXPECT_EQ(data.Get("Label_InletTemp"), "Ansaugtemperatur: 18 \u00b0C");
  ASSERT_EQ(data.StepRows.size(), 1u);
  EXPECT_EQ(data.StepRows[0], (std::vector<std::string>{"", "1", "1200", "50.0", "46.0"}));
  ASSERT_EQ(data.StepHeads.size(), 5u);
  EXPECT_EQ(data.StepHeads[3], "LpA 5 m [dB(A)]");
  EXPECT_EQ(data.StepHeads[4], "LpA 8 m [dB(A)]");
  EXPECT_EQ(data.Get("Label_TLSHD2"), "Wasserfluss");
  tls.Heat_Conn.clear();
  tls.NoiseDistance = 0;
  BuildTechData({&fan, &variant, nullptr}, data);
  EXPECT_EQ(data.TLSColumns, kTLSBaseColumns);
  EXPECT_EQ(data.TLSRow.size(), 6u);
  for (const char* label : {"LabelTLS_HeatCoil", "LabelFT", "Label_TLSUnitRFT"})
    EXPECT_FALSE(data.Shown(label)) << label;
  EXPECT_EQ(data.Get("Label_TLSUnitNoiseDis"), "[dB(A)]");
  // a level without its distance is not carried to the typed one
  EXPECT_EQ(data.StepHeads.back(), "LpA [dB(A)]");
  EXPECT_EQ(data.StepRows[0].size(), data.StepHeads.size());
}

TEST_F(TechDataTest, SideCaptionsByMotorKindAndControlType) {
  TSidePanel panel;
  fan.Motortype = "EC";
  variant.fNenndaten.ControlTyp = ctUnknown;
  BuildCurveCaptions({&fan, &variant, nullptr}, panel);
  EXPECT_EQ(panel.Get("LTitle_Con"), " Steuer-Spg.:");
  EXPECT_EQ(panel.Get("LTitle_tR"), " F\u00f6rdermitteltemp.:");
  fan.Motortype = "IEC";
  fan.MotorID = 5;
  variant.fMotordaten.ID = 5;
  BuildCurveCaptions({&fan, &variant, nullptr}, panel);
  EXPECT_EQ(panel.Get("LTitle_I"), " Wellenleistung:");
  EXPECT_EQ(panel.Get("LTitle_Con"), " FU-Frequenz:");
  fan.BeltDrive = true;
  BuildCurveCaptions({&fan, &variant, nullptr}, panel);
  EXPECT_EQ(panel.Get("LTitle_Con"), "");
  variant.fNenndaten.ControlTyp = ctFrequenz;
  BuildCurveCaptions({&fan, &variant, nullptr}, panel);
  EXPECT_EQ(panel.Get("LUnit_Con"), " Hz");
  BuildCurveCaptions({&fan, nullptr, nullptr}, panel);  // no variant: power title emptied
  EXPECT_EQ(panel.Get("LTitle_P"), "");
  EXPECT_EQ(panel.Get("LTitle_Con"), "");
}

// ---- Toolbar --------------------------------------------------------------------------

TEST(FanViewToolbar, PlacesButtonsWithoutGaps) {
  TFanViewToolbar toolbar;
  for (TToolButton& button : toolbar.ShortButtons) button.Visible = false;
  for (const char* name : {"GB_StarDelta", "GB_Print", "GB_Add2Project"})
    toolbar.Button(name).Visible = true;
  toolbar.PlaceShortButtons();
  EXPECT_EQ(toolbar.Button("GB_StarDelta").Left, 732);
  EXPECT_EQ(toolbar.Button("GB_Print").Left, 764);
  EXPECT_EQ(toolbar.Button("GB_Add2Project").Left, 796);
  toolbar.Button("GB_TecData").Visible = false;
  toolbar.PlacePageButtons();
  EXPECT_EQ(toolbar.Button("GB_Drawing").Left, 134);
  EXPECT_EQ(toolbar.Button("GB_Acc").Left, 3 * 134);
  toolbar.ShowPage(fpDrawing);
  EXPECT_TRUE(toolbar.Button("GB_Drawing").Down);
  EXPECT_EQ(toolbar.Button("GB_Drawing").FontName, "Segoe UI");
  EXPECT_EQ(toolbar.Button("GB_LineField").Height, 25);
  toolbar.DocClick(3);
  EXPECT_EQ(toolbar.Button("GB_Aufbau").Height, 30);
  EXPECT_EQ(toolbar.Button("GB_Beschreibung").Height, 29);
}

// ---- Views on the sample catalogue ----------------------------------------------------

class FanViewerTest : public ::testing::Test {
 protected:
  FanViewerTest() : viewer(TFanViewServices{&dialogs, {}}) {
    viewer.AddPart(part);
    viewer.Services().Host.SetCaption = [this](const std::string& c) { captions.push_back(c); };
  }
  void Load(const std::string& vTyp, int motorID = -1) {
    TFanViewRequest request = views.Request(vTyp, motorID);
    Adjust(request);
    viewer.Load(request);
  }
  std::function<void(TFanViewRequest&)> Adjust = [](TFanViewRequest&) {};
  SampleViewsFixture views;
  ScriptedViewDialogs dialogs;
  RecordingPart part;
  TFanViewer viewer;
  std::vector<std::string> captions;
};

struct TSampleFan {
  std::string Name;
  std::string vTyp;
  bool BeltDrive = false;  // opened as a search result does: fixed point, then SetOPPoint
};

void PrintTo(const TSampleFan& fan, std::ostream* os) { *os << fan.vTyp; }

// A fixed operating point of the belt-drive sample RBR 400.
void FixBeltDrivePoint(TFanViewRequest& request) {
  request.Arretiert = true;
  request.LastOP = {5000, 800};
}

class SampleFanLoadTest : public FanViewerTest, public ::testing::WithParamInterface<TSampleFan> {};

TEST_P(SampleFanLoadTest, LoadsWithVariantPointAndCaption) {
  // Opened as a search result: the point fixed inside the fan's range.
  Adjust = [](TFanViewRequest& r) {
    r.Arretiert = true;
    r.LastOP = {std::round(r.Fan->maxAirflow * 0.4), std::round(r.Fan->maxPressure * 0.3)};
  };
  if (GetParam().BeltDrive) Adjust = FixBeltDrivePoint;
  Load(GetParam().vTyp);
  if (GetParam().BeltDrive) {
    EXPECT_EQ(viewer.SelVar(), nullptr);  // the variants follow the point
    part.Events.clear();
    viewer.SetOPPoint();
  }
  ASSERT_NE(viewer.Fan(), nullptr);
  EXPECT_TRUE(viewer.Engine().DataLoaded());
  ASSERT_NE(viewer.SelVar(), nullptr);
  EXPECT_GT(viewer.Engine().MainOP().Vol, 0);
  EXPECT_NE(viewer.Caption().find(viewer.Engine().Typename()), std::string::npos);
  EXPECT_EQ(captions.back(), viewer.Caption());
  EXPECT_EQ(part.Events, (std::vector<std::string>{"load", "variant", "point"}));
  EXPECT_TRUE(viewer.PagesShown());
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleFanLoadTest,
                         ::testing::Values(TSampleFan{"WAX", "WAX 250-4E"},
                                           TSampleFan{"PLGN", "PLGN 400"},
                                           TSampleFan{"RBR", "RBR 400", true},
                                           TSampleFan{"VELSTRA", "VELSTRA RF 250-EC"},
                                           TSampleFan{"TLS", "TLS 1000-EC"},
                                           TSampleFan{"DRHE", "DRHE 200-EC"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(FanViewerTest, BeltDriveHintAndMotorPreselection) {
  Load("RBR 400");
  EXPECT_TRUE(viewer.RTInfoVisible());  // no point fixed: the hint, no variants
  EXPECT_TRUE(viewer.Rows().empty());
  Adjust = FixBeltDrivePoint;
  Load("RBR 400");
  viewer.SetOPPoint();
  EXPECT_FALSE(viewer.RTInfoVisible());
  ASSERT_GE(viewer.Rows().size(), 2u);
  const TMotorDaten last = viewer.Rows().back().Variant->fMotordaten;
  const int lastRow = static_cast<int>(viewer.Rows().size()) - 1;
  Adjust = [&](TFanViewRequest& r) {
    FixBeltDrivePoint(r);
    r.LastRTMot = {last.Baugroesse, last.Polzahl, last.PNenn};
  };
  Load("RBR 400");
  viewer.SetOPPoint();
  EXPECT_EQ(viewer.SelectedRow(), lastRow);
  Adjust = [&](TFanViewRequest& r) {
    FixBeltDrivePoint(r);
    r.LastRTMot = {last.Baugroesse, last.Polzahl, last.PNenn + 0.01};  // not exact
  };
  Load("RBR 400");
  viewer.SetOPPoint();
  EXPECT_EQ(viewer.SelectedRow(), 0);
}

// A belt-driven fan has no frequency converter to speak of: with its motor chosen the
// side panel shows no control line (no title, no unit, no value).
TEST_F(FanViewerTest, BeltDriveShowsNoControlLine) {
  Adjust = FixBeltDrivePoint;
  Load("RBR 400");
  viewer.SetOPPoint();
  ASSERT_NE(viewer.SelVar(), nullptr);
  ASSERT_GT(viewer.SelVar()->fMotordaten.ID, 0);
  for (const char* label : {"LTitle_Con", "LUnit_Con", "LValue_Con"})
    EXPECT_EQ(viewer.SidePanel().Get(label), "") << label;
}

// The voltage the data refer to reads the same beside the chart and on the data sheet:
// the reference voltage, never the rated range (PLG 400-EC is rated for 380-480 V and
// measured at 400 V).
TEST_F(FanViewerTest, DataVoltageAgreesWithTheDataSheet) {
  Load("PLG 400-EC");
  ASSERT_NE(viewer.SelVar(), nullptr);
  const TNominalData& nd = viewer.SelVar()->fNenndaten;
  ASSERT_EQ(nd.U, "380-480");
  ASSERT_EQ(nd.VoltAtI1, "400");
  const std::string panel = viewer.SidePanel().Get("LabelCurDensity");
  EXPECT_NE(panel.find(" 400 V"), std::string::npos) << panel;
  EXPECT_EQ(panel.find("380-480"), std::string::npos) << panel;
  viewer::TDataSheetSource source;
  viewer::FillDataSheetSource(viewer.Engine(), viewer.Fan(), viewer.Arretiert(), source);
  const std::string sheet = std::get<std::string>(viewer::DataSheetValue(source, "User_Density"));
  EXPECT_NE(sheet.find(" 400 V"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("380-480"), std::string::npos) << sheet;
}

TEST_F(FanViewerTest, EcGridPreselectsByFanCount) {
  Adjust = [](TFanViewRequest& r) {
    r.FGData.maxFanCount = 4;
    r.FanCount = 2;
  };
  Load("VELSTRA RF 250-EC");
  ASSERT_NE(viewer.SelVar(), nullptr);
  EXPECT_EQ(viewer.SelVar()->FanCount, 2);
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "3";
    return true;
  };
  viewer.GB_FanCountClick();  // a grid: the count chooses the variant
  EXPECT_EQ(viewer.SelVar()->FanCount, 3);
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "977";
    return true;
  };
  const int row = viewer.SelectedRow();
  viewer.GB_FanCountClick();  // no variant has it: no change
  EXPECT_EQ(viewer.SelectedRow(), row);
}

// A fan grid's article as the search chose it: the variant of the fan count with that
// article shows, and it is the one fan article of the offer, counted once per fan (no
// other fan article is quoted at the fan count). Without a chosen article the last row
// of the fan count shows. The grid type lists its plain article and the one "mit
// Reparaturschalter"; an IEC grid (XRCN 400) lists each motor's article once per fan
// count as well.
struct TGridArticleCase {
  const char* name;
  const char* vTyp;
  const char* findArtNo;
  const char* shown;
  int motorID = -1;  // the catalogue entry of this motor (-1: the type's first)
};

void PrintTo(const TGridArticleCase& c, std::ostream* os) { *os << c.name; }

class GridArticleTest : public FanViewerTest,
                        public ::testing::WithParamInterface<TGridArticleCase> {};

TEST_P(GridArticleTest, TheChosenArticleIsShownAndTheOnlyOneOffered) {
  const TGridArticleCase& c = GetParam();
  Adjust = [&](TFanViewRequest& r) {
    r.FGData.maxFanCount = 16;
    r.FanCount = 12;
    r.FindArtNo = c.findArtNo;
  };
  Load(c.vTyp, c.motorID);
  const TVariante* variant = viewer.SelVar();
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->FanCount, 12);
  EXPECT_EQ(variant->ArtNr, c.shown);
  std::vector<std::string> offered;
  for (const auto& article : variant->Fans())
    if (article->Anzahl > 0)
      offered.push_back(article->ArtNo + " x" + std::to_string(article->Anzahl));
  EXPECT_EQ(offered, std::vector<std::string>{std::string(c.shown) + " x12"});
  ASSERT_NE(viewer.Offer().SelFanArticle(), nullptr);
  EXPECT_EQ(viewer.Offer().SelFanArticle()->ArtNo, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, GridArticleTest,
    ::testing::Values(TGridArticleCase{"XrcPlain", "XRC 250-EC", "1000115", "1000115"},
                      TGridArticleCase{"XrcRepairSwitch", "XRC 250-EC", "1000116", "1000116"},
                      TGridArticleCase{"XrcNoneChosen", "XRC 250-EC", "", "1000116"},
                      TGridArticleCase{"VelstraPlain", "VELSTRA RF 250-EC", "1000113", "1000113"},
                      TGridArticleCase{"VelstraRepairSwitch", "VELSTRA RF 250-EC", "1000114",
                                       "1000114"},
                      TGridArticleCase{"XrcnIEC", "XRCN 400", "1000122", "1000122", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid with a motor per variant (XRCN 400) has one variant of each motor's article per
// fan count, and its list shows no other difference between them: it lists the rows of the
// count shown, each article once with that count, and follows a count set anew with the
// same article. An EC grid's list keeps every count (its rows differ in their count).
TEST_F(FanViewerTest, MotorGridListsEachArticleOnceAtItsCount) {
  Adjust = [](TFanViewRequest& r) {
    r.FGData.maxFanCount = 6;
    r.FanCount = 2;
    r.FindArtNo = "1000122";
  };
  Load("XRCN 400", 1);
  ASSERT_NE(viewer.SelVar(), nullptr);
  ASSERT_EQ(viewer.Columns().front().Tag, vcFanCount);
  const auto listed = [this] {
    std::vector<std::string> rows;  // count and article of each row listed
    for (int i = 0; i < static_cast<int>(viewer.Rows().size()); ++i)
      if (viewer.RowListed(i))
        rows.push_back(viewer.Rows()[i].Texts[0] + " x " + viewer.Rows()[i].Texts[1]);
    return rows;
  };
  std::vector<std::string> articles;  // every article of the type, once
  for (const TVariantRow& row : viewer.Rows())
    if (std::find(articles.begin(), articles.end(), row.Variant->ArtNr) == articles.end())
      articles.push_back(row.Variant->ArtNr);
  ASSERT_GE(articles.size(), 2u);
  const auto each = [&articles](int count) {
    std::vector<std::string> rows;
    for (const std::string& a : articles) rows.push_back(std::to_string(count) + " x " + a);
    return rows;
  };
  EXPECT_EQ(listed(), each(2));
  EXPECT_TRUE(viewer.RowListed(viewer.SelectedRow()));
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "5";
    return true;
  };
  viewer.GB_FanCountClick();
  EXPECT_EQ(viewer.SelVar()->FanCount, 5);
  EXPECT_EQ(viewer.SelVar()->ArtNr, "1000122");
  EXPECT_EQ(listed(), each(5));

  Adjust = [](TFanViewRequest& r) {
    r.FGData.maxFanCount = 4;
    r.FanCount = 2;
  };
  Load("VELSTRA RF 250-EC");
  EXPECT_EQ(viewer.ListedRowCount(), static_cast<int>(viewer.Rows().size()));
}

// A fan grid's articles bound to the fan count (its grille and repair switch, ordered once
// per fan, and the connector included in each fan) come with the count of the variant
// shown, at once: twelve for the grid of twelve opened, eleven for its variant of eleven,
// twelve again back on the first.
TEST_F(FanViewerTest, GridsArticlesBoundToTheFanCountComeWithTheVariantsCount) {
  Adjust = [](TFanViewRequest& r) {
    r.FGData.maxFanCount = 16;
    r.FanCount = 12;
    r.FindArtNo = "1000115";
  };
  Load("XRC 250-EC");
  ASSERT_NE(viewer.SelVar(), nullptr);
  auto bound = [this] {
    std::vector<std::string> quantities;  // kind x quantity
    for (const auto& a : viewer.SelVar()->Accessories())
      if (a->Anzahl > 0 && (OrderedPerFan(a->AccType) || a->AccIncluded))
        quantities.push_back((a->AccIncluded ? "included" : a->AccType) + " x" +
                             std::to_string(a->Anzahl));
    return quantities;
  };
  const auto each = [](int count) {
    const std::string n = " x" + std::to_string(count);
    return std::vector<std::string>{"MUSTFANCOUNT" + n, "MUSTFANCOUNT" + n, "included" + n};
  };
  EXPECT_EQ(bound(), each(12));
  EXPECT_EQ(viewer.AngebotAnzahl(), 12);
  const auto show = [this](int count) {
    for (int row = 0; row < static_cast<int>(viewer.Rows().size()); ++row) {
      const TVariante& v = *viewer.Rows()[row].Variant;
      if (v.FanCount == count && v.ArtNr == "1000115") viewer.SelectRow(row);
    }
    ASSERT_EQ(viewer.SelVar()->FanCount, count);
  };
  show(11);
  ASSERT_NE(viewer.SelVar()->SelFan(), nullptr);
  EXPECT_EQ(viewer.SelVar()->SelFan()->Anzahl, 11);
  EXPECT_EQ(bound(), each(11));
  EXPECT_EQ(viewer.AngebotAnzahl(), 11);
  show(12);
  EXPECT_EQ(bound(), each(12));
  EXPECT_EQ(viewer.AngebotAnzahl(), 12);
}

// Four fans set with Tools > Number of fans: whichever article row is shown, before or
// after the count was set, the position added orders the fan and what each fan needs (its
// guard, its repair switch) and what comes with it four times. PLG 400-EC opens at its
// article "with repair switch" (1000012); its plain article (1000011) orders the switch.
struct TFanCountOrderCase {
  const char* name;
  std::vector<std::string> steps;  // "count": four fans; else the article row shown
};

void PrintTo(const TFanCountOrderCase& c, std::ostream* os) { *os << c.name; }

class FanCountOrderTest : public FanViewerTest,
                          public ::testing::WithParamInterface<TFanCountOrderCase> {};

TEST_P(FanCountOrderTest, EveryFanIsOfferedWhatItNeeds) {
  Adjust = [](TFanViewRequest& r) { r.FindArtNo = "1000012"; };
  Load("PLG 400-EC");
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "4";
    return true;
  };
  for (const std::string& step : GetParam().steps) {
    if (step == "count") {
      viewer.GB_FanCountClick();
      continue;
    }
    bool shown = false;
    for (int row = 0; row < static_cast<int>(viewer.Rows().size()) && !shown; ++row) {
      if (viewer.Rows()[row].Variant->ArtNr != step) continue;
      viewer.SelectRow(row);
      shown = true;
    }
    ASSERT_TRUE(shown) << step;
  }
  TProject project;
  viewer.Services().Host.Project = &project;
  ScriptedPrompts prompts;
  prompts.AnswerInput(prLater);
  ASSERT_TRUE(AddToProject(viewer, prompts));
  const TProjectItem& item = *viewer.MyPI();
  EXPECT_EQ(item.FFanCount, 4);
  EXPECT_EQ(item.PIFan().ArtNo, "1000011");
  EXPECT_EQ(item.GetPIFAnzahl(), 4);
  std::vector<std::string> perFan;
  double perFanPrices = 0;
  for (const auto& a : item.ArtNoItem->Accessories()) {
    if (a->Anzahl == 0 || (!AccTypeHas(a->AccType, "MUSTFANCOUNT") && !a->AccIncluded)) continue;
    perFan.push_back(a->ArtNo + " x" + std::to_string(a->Anzahl));
    if (!a->AccIncluded) perFanPrices += a->Price;
  }
  EXPECT_EQ(perFan, (std::vector<std::string>{"2000021 x4", "2000024 x4", "2000025 x4"}));
  EXPECT_DOUBLE_EQ(item.ArtNoItem->SumListPrice(), 4 * (item.PIFan().Price + perFanPrices));
}

INSTANTIATE_TEST_SUITE_P(
    Sample, FanCountOrderTest,
    ::testing::Values(TFanCountOrderCase{"RowThenCount", {"1000011", "count"}},
                      TFanCountOrderCase{"CountThenRowNotShownBefore", {"count", "1000011"}},
                      TFanCountOrderCase{"CountThenRowShownBefore",
                                         {"1000011", "1000012", "count", "1000011"}},
                      TFanCountOrderCase{"CountThenRowsBackAndForth",
                                         {"count", "1000011", "1000012", "1000011"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three belt-driven fans (RBR 400 at a fixed point): each is offered its own motor, V-belt
// drive and belt guard, whether the view's offer is set for three fans or the project's
// position of one is raised to three; the position costs three times one fan.
TEST_F(FanViewerTest, EveryBeltDrivenFanIsOfferedItsBeltDriveAndGuard) {
  Adjust = FixBeltDrivePoint;
  Load("RBR 400");
  viewer.SetOPPoint();
  ASSERT_NE(viewer.SelVar(), nullptr);
  // the accessories ordered, "kind article xcount"
  const auto ordered = [](const TVariante& v) {
    std::vector<std::string> rows;
    for (const auto& a : v.Accessories())
      if (a->Anzahl > 0)
        rows.push_back(a->AccType + " " + a->ArtNo + " x" + std::to_string(a->Anzahl));
    return rows;
  };
  const std::string motor = viewer.SelVar()->fMotordaten.ArtNr;
  const std::vector<std::string> three = {"MUSTFANCOUNT " + motor + " x3", "Riementrieb 2000051 x3",
                                          "MUSTFANCOUNT 2000052 x3"};
  std::vector<std::string> one = three;
  for (std::string& row : one) row.back() = '1';
  ASSERT_EQ(ordered(*viewer.SelVar()), one);
  const double single = viewer.SelVar()->SumListPrice();

  TProject project;
  viewer.Services().Host.Project = &project;
  ScriptedPrompts prompts;
  prompts.AnswerInput(prLater);
  ASSERT_TRUE(AddToProject(viewer, prompts));
  TProjectItem& item = *viewer.MyPI();
  item.SetPIFAnzahl(3);
  EXPECT_EQ(ordered(*item.ArtNoItem), three) << "the project's position";
  EXPECT_NEAR(item.ArtNoItem->SumListPrice(), 3 * single, 1e-6);

  Load("RBR 400");
  viewer.SetOPPoint();
  viewer.SetAngebotAnzahl(3);
  EXPECT_EQ(ordered(*viewer.SelVar()), three) << "the view's offer";
  EXPECT_NEAR(viewer.SelVar()->SumListPrice(), 3 * single, 1e-6);
}

// ---- A belt-driven fan's motors follow one fan at the point ---------------------------

// RBR 450 at 6796 m³/h and 498 Pa in all, opened at a fan count as a search opens it (the
// point fixed, then set), then taken by a way: "count N" (the fan-count dialog), "litres"
// (to l/s and back, each time with the point set again, as the options do), "reopen"
// (stored in a position and opened from the project in a new view).
struct TBeltWayCase {
  const char* Name;
  int Opened;
  std::vector<std::string> Steps;
  int Count;  // the fan count the way ends at
};

void PrintTo(const TBeltWayCase& c, std::ostream* os) { *os << c.Name; }

class BeltDrivenWayTest : public FanViewerTest, public ::testing::WithParamInterface<TBeltWayCase> {
 protected:
  void Open(TFanViewer& view, int count) {
    TFanViewRequest request = views.Request("RBR 450");
    request.FanCount = count;
    request.Arretiert = true;
    request.LastOP = {6796, 498};
    view.Load(request);
    view.SetOPPoint();
  }
  static std::vector<std::string> Listed(const TFanViewer& view) {
    std::vector<std::string> articles;
    for (const TVariantRow& row : view.Rows()) articles.push_back(row.Variant->ArtNr);
    return articles;
  }
};

// The variants of a belt-driven fan are the motors that suit one fan's speed and shaft
// power at the point: whatever way led to a fan count, the list is the one of the fan
// opened at that count (1 fan: 1000163 and 1000162 at 1848 rpm and 1.69 kW; 3 fans:
// four motors at 1229 rpm and 0.46 kW each), and the motor shown stays where listed.
TEST_P(BeltDrivenWayTest, ListsTheMotorsOfOneFanAtThePoint) {
  const TBeltWayCase& c = GetParam();
  TFanViewer fresh;
  Open(fresh, c.Count);
  ASSERT_FALSE(fresh.Rows().empty());

  TProject project;
  viewer.Services().Host.Project = &project;
  Open(viewer, c.Opened);
  ASSERT_NE(viewer.SelVar(), nullptr);
  const std::string shown = viewer.SelVar()->ArtNr;
  TFanViewer reopened(TFanViewServices{&dialogs, {}});
  TFanViewer* view = &viewer;
  for (const std::string& step : c.Steps) {
    SCOPED_TRACE(step);
    if (step.rfind("count ", 0) == 0) {
      dialogs.OnFanCount = [n = step.substr(6)](TFanCount& d) {
        d.Edit1 = n;
        return true;
      };
      view->GB_FanCountClick();
    } else if (step == "litres") {
      for (int unit : {2, 0}) {
        Globals().SelUnit = unit;
        view->SetUnit();
        view->SetOPPoint();
      }
    } else if (step == "reopen") {
      ScriptedPrompts prompts;
      prompts.AnswerInput(prLater);
      ASSERT_TRUE(AddToProject(*view, prompts));
      reopened.Services().Host.Project = &project;
      reopened.SetMyPI(view->MyPI());
      reopened.Load(views.Request("RBR 450"));
      LoadDataFromProject(reopened);
      view = &reopened;
    }
  }
  EXPECT_EQ(view->Engine().FanCount(), c.Count);
  EXPECT_EQ(Listed(*view), Listed(fresh));
  EXPECT_DOUBLE_EQ(view->Engine().BDSpeed(), fresh.Engine().BDSpeed());
  EXPECT_DOUBLE_EQ(view->Engine().BDPower(), fresh.Engine().BDPower());
  const std::vector<std::string> listed = Listed(*view);
  ASSERT_NE(view->SelVar(), nullptr);
  if (std::find(listed.begin(), listed.end(), shown) != listed.end()) {
    EXPECT_EQ(view->SelVar()->ArtNr, shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BeltDrivenWayTest,
    ::testing::Values(TBeltWayCase{"CountOneToThree", 1, {"count 3"}, 3},
                      TBeltWayCase{"CountThreeToOne", 3, {"count 1"}, 1},
                      TBeltWayCase{"CountThereAndBack", 3, {"count 1", "count 3"}, 3},
                      TBeltWayCase{"CountThenLitres", 1, {"count 3", "litres"}, 3},
                      TBeltWayCase{"LitresThenCount", 3, {"litres", "count 1"}, 1},
                      TBeltWayCase{"CountThenReopened", 1, {"count 3", "reopen"}, 3},
                      TBeltWayCase{"ReopenedThenCount", 3, {"reopen", "count 1"}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A fan article "mit Reparaturschalter" has its switch built in: its variant is offered
// no separate one, every other variant orders one. Over every variant row of a single
// fan and of a fan grid.
class RepairSwitchTest : public FanViewerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RepairSwitchTest, OfferedOnlyWhereTheFanHasNoneBuiltIn) {
  Adjust = [](TFanViewRequest& r) {
    r.FGData.maxFanCount = 16;
    r.FanCount = 12;
  };
  Load(GetParam());
  ASSERT_FALSE(viewer.Rows().empty());
  int builtIn = 0;
  for (int row = 0; row < static_cast<int>(viewer.Rows().size()); ++row) {
    viewer.SelectRow(row);
    const TVariante& variant = *viewer.SelVar();
    const bool hasSwitch = variant.Bezeichnung.find("mit Reparaturschalter") != std::string::npos;
    builtIn += hasSwitch ? 1 : 0;
    std::vector<bool> separateOrdered;
    for (const auto& a : variant.Accessories())
      if (a->ShortCut == "Reparaturschalter") separateOrdered.push_back(a->Anzahl > 0);
    EXPECT_EQ(separateOrdered, hasSwitch ? std::vector<bool>{} : std::vector<bool>{true})
        << variant.Bezeichnung << " x" << variant.FanCount;
  }
  EXPECT_GT(builtIn, 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, RepairSwitchTest,
                         ::testing::Values("WAX 250-4E", "PLG 400-EC", "XRC 250-EC"),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(FanViewerTest, FindArtNoIsExactCaseSensitiveAndForgotten) {
  Adjust = [](TFanViewRequest& r) { r.FindArtNo = "1000016"; };
  Load("PLGN 400", 1);
  EXPECT_EQ(viewer.SelVar()->ArtNr, "1000016");
  EXPECT_TRUE(viewer.Request().FindArtNo.empty());
  Adjust = [](TFanViewRequest& r) { r.FindArtNo = "x1000016"; };
  Load("PLGN 400", 4);
  EXPECT_EQ(viewer.SelectedRow(), 0);
  EXPECT_TRUE(viewer.Request().FindArtNo.empty());
}

TEST_F(FanViewerTest, ColumnsOfTheFanKindsAndTheLastColumnWidth) {
  Load("PLGN 400", 1);
  ASSERT_EQ(viewer.Columns().size(), 6u);
  EXPECT_EQ(viewer.Columns()[3].Tag, vcPower);
  EXPECT_EQ(viewer.Rows()[0].Texts[3],
            FloatToStr(viewer.Rows()[0].Variant->fMotordaten.PNenn) + " kW");
  EXPECT_EQ(viewer.Rows()[0].Texts[5].substr(viewer.Rows()[0].Texts[5].size() - 5), "U/min");
  viewer.ResizeVariantColumns(1000);  // six rows: 18 pixels for the scroll bar
  EXPECT_EQ(viewer.Columns().back().Width, 1000 - (120 + 280 + 150 + 120 + 80) - 18);
  viewer.Rows()[0].Variant->fMotordaten.PwrSystem = static_cast<TPowerSystem>(2);
  viewer.FillVariantRow(0);
  EXPECT_EQ(viewer.Rows()[0].Texts[3], "-");  // another power system: no power figure
  Load("PLGN 400", 2);
  EXPECT_EQ(viewer.Rows()[0].Texts[3],
            FloatToStr(viewer.Rows()[0].Variant->fMotordaten.PNenn) + " HP");
  Load("WAX 250-4E");
  ASSERT_EQ(viewer.Columns().size(), 3u);
  EXPECT_EQ(viewer.Columns()[2].Tag, vcDescription);
  viewer.ResizeVariantColumns(1000);  // two rows: the whole rest
  EXPECT_EQ(viewer.Columns().back().Width, 1000 - 370);
  Load("VELSTRA RF 250-EC");
  EXPECT_EQ(viewer.Columns()[0].Tag, vcFanCount);
}

// The variant list shows a catalogue designation in the language of the program.
TEST_F(FanViewerTest, VariantDesignationInTheLanguage) {
  SampleTranslations english;
  Load("WAX 250-4E");
  ASSERT_EQ(viewer.Rows().size(), 2u);
  EXPECT_EQ(viewer.Rows()[1].Variant->Bezeichnung, "WAX 250-4E mit Reparaturschalter");
  EXPECT_EQ(viewer.Columns()[1].Tag, vcName);
  EXPECT_EQ(viewer.Rows()[1].Texts[1], "WAX 250-4E with repair switch");
}

TEST_F(FanViewerTest, NextFanKeepsOrResetsCountAndFactors) {
  Adjust = [](TFanViewRequest& r) { r.FanCount = 3; };
  Load("WAX 250-4E");
  EXPECT_EQ(viewer.Engine().FanCount(), 3);
  EXPECT_EQ(viewer.Caption(), "  3x " + viewer.Engine().Typename() + "   ");
  // Same main category (1): the count stays when the next fan is loaded into the view.
  viewer.SelFan(views.Fan("WAX 250-4E"));  // the fan already shown: nothing
  EXPECT_EQ(viewer.LoadCount(), 1);
  viewer.SelFan(views.Fan("PLGN 400"));  // main category 2: back to one fan
  EXPECT_EQ(viewer.Engine().FanCount(), 1);
  EXPECT_EQ(viewer.VolFact(), 1);
}

TEST_F(FanViewerTest, UnitSwitchConvertsTheTargetAndReloadsOnlyOnChange) {
  Adjust = [](TFanViewRequest& r) {
    r.Arretiert = true;  // a fixed point survives the reload
    r.LastOP = {1000, 200};
  };
  Load("WAX 250-4E");
  const int loads = viewer.LoadCount();
  viewer.SetUnit();  // nothing changed
  EXPECT_EQ(viewer.LoadCount(), loads);
  Globals().SelUnit = 1;
  viewer.SetUnit();
  EXPECT_EQ(viewer.LoadCount(), loads + 1);
  EXPECT_EQ(viewer.Engine().UnitSystem(), usImperial);
  EXPECT_NEAR(viewer.Engine().OPVol(), 588.6, 0.05);
  EXPECT_NEAR(viewer.Engine().OPdp(), 0.8037, 0.0001);
  EXPECT_EQ(part.Count("units"), 2);
}

// Any number of unit switches brings back the entered point and what is computed at it.
TEST_F(FanViewerTest, UnitSwitchesReturnTheSamePoint) {
  Adjust = [](TFanViewRequest& r) {
    r.Arretiert = true;
    r.LastOP = {3000, 300};
  };
  Load("PLGN 400", 1);
  const TOperatingPoint& op = viewer.Engine().MainOP();
  const double dp = op.dp, speed = op.N, power = op.P;
  ASSERT_GT(speed, 0);
  for (int unit : {1, 0, 2, 1, 2, 0, 1, 1, 0}) {
    Globals().SelUnit = unit;
    viewer.SetUnit();
  }
  EXPECT_EQ(viewer.Engine().OPVol(), 3000);
  EXPECT_EQ(viewer.Engine().OPdp(), 300);
  EXPECT_DOUBLE_EQ(viewer.Engine().MainOP().dp, dp);
  EXPECT_DOUBLE_EQ(viewer.Engine().MainOP().N, speed);
  EXPECT_DOUBLE_EQ(viewer.Engine().MainOP().P, power);
  // A target typed in other units is taken from there on.
  Globals().SelUnit = 1;
  viewer.SetUnit();
  viewer.Engine().SetOPVol(2000);
  Globals().SelUnit = 0;
  viewer.SetUnit();
  EXPECT_DOUBLE_EQ(viewer.Engine().OPVol(), 2000 * 1.6990092);
}

TEST_F(FanViewerTest, StarDeltaPicturesFollowTheVariant) {
  Load("WAX 250-4E");  // FestSpg 1, no motor id
  const TToolButton& button = viewer.Toolbar().Button("GB_StarDelta");
  EXPECT_TRUE(button.Visible);
  EXPECT_FALSE(button.Down);
  EXPECT_EQ(button.ImageIndex, 0);
  viewer.GB_StarDeltaClick(true);
  EXPECT_TRUE(viewer.FixedVoltage());
  EXPECT_EQ(button.ImageIndex, 1);
  viewer.SelVar()->FestSpgTyp = 2;
  viewer.SetShortButtons();
  EXPECT_FALSE(button.Visible);
  EXPECT_TRUE(button.Down);
  TFanViewer motorView;
  motorView.Load(views.Request("PLGN 400", 1));
  motorView.SelVar()->FestSpgTyp = 1;
  motorView.SetShortButtons();
  EXPECT_EQ(motorView.Toolbar().Button("GB_StarDelta").ImageIndex, 2);
}

TEST_F(FanViewerTest, DiscountRefusesAboveHundredAndNegative) {
  Load("WAX 250-4E");
  std::string restore;
  EXPECT_TRUE(viewer.EditDiscountChange("100", &restore));
  EXPECT_EQ(viewer.RabattSatz(), 100);
  EXPECT_FALSE(viewer.EditDiscountChange("100.5", &restore));
  EXPECT_EQ(restore, "100");
  EXPECT_FALSE(viewer.EditDiscountChange("-5", &restore));
  EXPECT_EQ(viewer.RabattSatz(), 100);
  EXPECT_EQ(viewer.Engine().Discount(), 100);
  EXPECT_TRUE(viewer.EditDiscountChange("", &restore));
  EXPECT_EQ(viewer.RabattSatz(), 0);
}

TEST_F(FanViewerTest, FanCountSetsCaptionOrPicksTheGridVariant) {
  Load("WAX 250-4E");
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "3";
    return true;
  };
  viewer.GB_FanCountClick();
  EXPECT_EQ(viewer.Engine().FanCount(), 3);
  EXPECT_EQ(viewer.AngebotAnzahl(), 3);
  EXPECT_EQ(viewer.Caption(), "  3x " + viewer.Engine().Typename() + "   ");
  // Linked to a position: its text, and the position is marked changed.
  TProjectItem item;
  item.FPosition = "Pos 7";
  viewer.SetMyPI(&item);
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "2";
    return true;
  };
  viewer.GB_FanCountClick();
  EXPECT_EQ(viewer.Caption(), "Pos 7   ");
  EXPECT_TRUE(item.FDirty);
  viewer.SetMyPI(nullptr);
}

// The ErP data of a standard motor are per fan: after the fan-count command every variant,
// the user's own motor among them, shows the figures a view opened at that count shows
// (and its data sheet prints), never the catalogue's stored record of the type.
TEST_F(FanViewerTest, FanCountKeepsEachVariantsErPDataPerFan) {
  const auto withOwnMotor = [](TFanViewer& view) {
    view.SelectRow(0);
    TVariante given(&view.Engine().MyADOCom());
    given.fMotordaten = view.SelVar()->fMotordaten;
    given.fMotordaten.ID = 100;
    given.fMotordaten.ArtNr = "3000028";
    given.fMotordaten.Baugroesse = "100L";
    given.fMotordaten.Polzahl = "4";
    given.fMotordaten.PNenn = 2.2;
    given.fMotordaten.NNenn = 1440;
    given.fMotordaten.eta = 0.867;
    view.SelectRow(view.RestoreOwnMotor(given));
  };
  Load("PLGN 450", 1);
  withOwnMotor(viewer);
  dialogs.OnFanCount = [](TFanCount& c) {
    c.Edit1 = "4";
    return true;
  };
  viewer.GB_FanCountClick();

  TFanViewer opened(TFanViewServices{&dialogs, {}});
  TFanViewRequest request = views.Request("PLGN 450", 1);
  request.FanCount = 4;
  opened.Load(request);
  withOwnMotor(opened);
  ASSERT_EQ(viewer.Rows().size(), opened.Rows().size());
  std::set<int> speeds;
  for (std::size_t i = 0; i < viewer.Rows().size(); ++i) {
    const TVariante& got = *viewer.Rows()[i].Variant;
    const TVariante& want = *opened.Rows()[i].Variant;
    SCOPED_TRACE(got.ArtNr + (got.CustomMotor ? " own motor" : ""));
    ASSERT_EQ(got.ArtNr, want.ArtNr);
    EXPECT_EQ(got.FanCount, 4);
    const TERP &g = got.fNenndaten.ERP, &w = want.fNenndaten.ERP;
    EXPECT_GT(g.AirFlow, 0);
    EXPECT_EQ(g.AirFlow, w.AirFlow);
    EXPECT_EQ(g.PressureStat, w.PressureStat);
    EXPECT_EQ(g.eta, w.eta);
    EXPECT_EQ(g.InputPower, w.InputPower);
    EXPECT_EQ(g.rpm, w.rpm);
    EXPECT_EQ(g.Grade_N, w.Grade_N);
    EXPECT_EQ(g.State, w.State);
    speeds.insert(g.rpm);
    // the technical data show the variant chosen
    viewer.SelectRow(static_cast<int>(i));
    EXPECT_EQ(viewer.TechData().Get("LabelErP_SpeedValue"), std::to_string(w.rpm));
    EXPECT_EQ(viewer.TechData().Get("LabelErP_PowerValue"),
              FormatSignificant(3, 0, false, w.InputPower));
  }
  EXPECT_GT(speeds.size(), 2u) << "the variants' motors give their own speeds";
}

TEST_F(FanViewerTest, SecondDataSetLinkHandsOverItsRecord) {
  std::vector<TFindFanWith> opened;
  viewer.Services().Host.OpenLinkedFan = [&](const TFindFanWith& w) { opened.push_back(w); };
  Load("WAX 250-4E");
  ASSERT_EQ(viewer.SidePanel().LinkTag, 0);
  viewer.LinkEnter();
  viewer.LinkClick();
  EXPECT_FALSE(viewer.LinkHot());
  EXPECT_TRUE(opened.empty());  // tag 0 ignores clicks
  Adjust = [](TFanViewRequest& r) {
    r.MainFilter = {"50Hz", "EC", "1"};
    r.Arretiert = true;
    r.LastOP = {300, 100};
  };
  Load("DRHE 200-EC");
  ASSERT_EQ(viewer.SidePanel().LinkTag, 1);
  viewer.LinkEnter();
  EXPECT_TRUE(viewer.LinkHot());
  viewer.LinkClick();
  ASSERT_EQ(opened.size(), 1u);
  const TFindFanWith& with = opened[0];
  const TSecondDS& second = viewer.Engine().SecDataSet();
  EXPECT_EQ(with.vTyp, "DRVE 200-EC");
  EXPECT_EQ(with.Frequency, second.Frequenz);
  EXPECT_EQ(with.MainFilter.Frequency, second.Frequenz);
  EXPECT_EQ(with.MainFilter.MotorType, "EC");
  EXPECT_EQ(with.MainFilter.Phase, "1");
  EXPECT_EQ(with.MainCat, second.MainCat);
  EXPECT_EQ(with.SerieID, second.SerieID);
  EXPECT_EQ(with.MotorID, second.MotorID);
  EXPECT_EQ(with.FanCount, viewer.Engine().FanCount());
  EXPECT_TRUE(with.ArtNo.empty());
  EXPECT_DOUBLE_EQ(with.OPVol, viewer.Engine().OPVol());
  EXPECT_DOUBLE_EQ(with.OPdp, viewer.Engine().OPdp());
  EXPECT_FALSE(viewer.LinkHot());
}

TEST_F(FanViewerTest, NotificationGoesToTheMainWindowNotSilent) {
  std::vector<TNotiInformation> shown;
  viewer.Services().Host.ShowNotification = [&](const TNotiInformation& n) { shown.push_back(n); };
  Load("WAX 250-4E");
  viewer.GB_NotificationClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].NotiText, viewer.Engine().Notification());
  EXPECT_EQ(shown[0].NotiPDF, viewer.Engine().PDFNotification());
  EXPECT_FALSE(shown[0].Silent);
  // Opened from the browser, the catalogue's silent flag holds.
  for (const auto& [vTyp, silent] : {std::pair{"TAX 250-EC", false}, {"PLG 400-EC", true}}) {
    Load(vTyp);
    shown.clear();
    viewer.ShowNotification(false);
    ASSERT_EQ(shown.size(), 1u) << vTyp;
    EXPECT_FALSE(shown[0].NotiText.empty()) << vTyp;
    EXPECT_EQ(shown[0].Silent, silent) << vTyp;
  }
}

TEST_F(FanViewerTest, ChartColumnByTheSwitches) {
  TGlobals& g = Globals();
  g.ChartStatEta = g.ChartTotEta = g.ChartPower = g.ChartNoise = g.ChartSpeed = false;
  g.ChartCurrent = g.ShowMyPOP = false;
  viewer.ResizePanels();
  EXPECT_FALSE(viewer.ChartColumn().Visible);
  g.ShowMyPOP = true;
  viewer.ResizePanels();
  EXPECT_TRUE(viewer.ChartColumn().Visible);
  EXPECT_EQ(viewer.ChartColumn().Panels, std::vector<TChartPanel>{cpPOPList});
  EXPECT_EQ(viewer.ChartColumn().POPRefreshes, 1);
}

TEST_F(FanViewerTest, PartsHearSettingsInTheirOrder) {
  Load("WAX 250-4E");
  part.Events.clear();
  viewer.SetLang();
  viewer.SetUnit();
  viewer.SetCurrencyUnit();
  EXPECT_EQ(part.Events, (std::vector<std::string>{"language", "units", "currency"}));
  viewer.SelectRow(1);
  EXPECT_EQ(part.Count("variant"), 1);
  EXPECT_EQ(viewer.PageClick(fpLineFields), true);
  EXPECT_EQ(viewer.PageClick(fpTecData), false);
}

TEST_F(FanViewerTest, TypeWithoutVariantsIsShownWithoutOne) {
  TempFolder copy;
  ChangedCatalogue(copy.Dir(), {"DELETE FROM Varianten WHERE vtyp='WAX 250-4E'"});
  TFanViewRequest request = views.Request("WAX 250-4E");
  request.Engine.Source = copy.Dir();
  viewer.Load(request);
  EXPECT_TRUE(viewer.Engine().DataLoaded());
  EXPECT_EQ(viewer.SelVar(), nullptr);
  EXPECT_TRUE(viewer.Rows().empty());
  EXPECT_EQ(viewer.TechData().Page, tpNone);
  EXPECT_FALSE(viewer.Toolbar().Button("GB_StarDelta").Visible);
  EXPECT_FALSE(viewer.Toolbar().Button("GB_FanCount").Visible);
  EXPECT_EQ(part.Events, (std::vector<std::string>{"load", "variant", "point"}));
}

TEST_F(FanViewerTest, SecondDataSetLinkOnlyForErPProductsWhenRestricted) {
  TempFolder copy;
  ChangedCatalogue(copy.Dir(),
                   {"UPDATE Nenndaten SET ERP_Status=2 WHERE Kennung='ND-DRVE 200-EC-50Hz'"});
  TFanViewRequest request = views.Request("DRHE 200-EC");
  request.Engine.Source = copy.Dir();
  viewer.Load(request);
  EXPECT_EQ(viewer.SidePanel().LinkTag, 1);
  EXPECT_EQ(viewer.SidePanel().Get("LFiller_3"), "50/60Hz - Typ");
  Globals().ProdContainment = 1;  // only ErP-compliant products
  viewer.SetCurveCaptions();
  EXPECT_EQ(viewer.SidePanel().LinkTag, 0);
  EXPECT_EQ(viewer.SidePanel().Get("LFiller_3"), "");
}

TEST_F(FanViewerTest, SoundDistancesFollowEachOtherAndRecomputeTheSteps) {
  Load("TLS 1000-EC");
  ASSERT_FALSE(viewer.TechData().StepRows.empty());
  const std::string before = viewer.TechData().StepRows[0].back();
  viewer.NoiseDistanceChanged("8", true);
  EXPECT_EQ(viewer.LpAxmText(), "8");
  EXPECT_EQ(viewer.TLSNoiseText(), "8");
  EXPECT_DOUBLE_EQ(viewer.Engine().NoiseDistance(), 8);
  EXPECT_NE(viewer.TechData().StepRows[0].back(), before);
  viewer.NoiseDistanceChanged("abc", false);  // no number: distance 0
  EXPECT_DOUBLE_EQ(viewer.Engine().NoiseDistance(), 0);
}

// A language switch gives the rows the catalogue's titles in the new language, while a
// type and subtype the user typed with "Change Data" stay, in the row, on the technical
// data and on the ordered fan article (as over a change of units).
TEST_F(FanViewerTest, LanguageSwitchRenewsTheCatalogueTitlesAndKeepsTheUsers) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  const int language = Globals().ProgramLanguage;
  Load("WAX 250-4E");
  ASSERT_GE(viewer.Rows().size(), 2u);
  const TVariante& catalogue = *viewer.Rows()[1].Variant;
  const std::string name = catalogue.Bezeichnung;
  ASSERT_NE(TranslateTextTo(name, 1033), TranslateTextTo(name, 1031));

  viewer.SelectRow(0);
  dialogs.OnChangeData = [](TDataChange& data) {
    data.Edits["EditFanTyp"] = "My fan";
    data.Edits["EditLangID"] = "Own subtype";
    return true;
  };
  viewer.ChangeMyData();
  const TVariante& typed = *viewer.SelVar();
  for (int lang : {1033, 1031}) {
    SCOPED_TRACE(lang);
    Globals().ProgramLanguage = lang;  // as the main window switches
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(lang));
    viewer.SetLang();
    EXPECT_EQ(catalogue.Bezeichnung, TranslateTextTo(name, lang));
    EXPECT_EQ(viewer.Rows()[1].Texts[1], catalogue.Bezeichnung);
    EXPECT_EQ(typed.Bezeichnung, "My fan");
    EXPECT_EQ(typed.LangID, "Own subtype");
    EXPECT_EQ(viewer.Rows()[0].Texts[1], "My fan");
    ASSERT_NE(viewer.Offer().SelFanArticle(), nullptr);
    EXPECT_EQ(viewer.Offer().SelFanArticle()->Bezeichnung, "My fan");
  }
  Globals().ProgramLanguage = language;
  viewer.SetLang();
}

// What the user set in the offer of the shown variant: every fan article and accessory
// with its quantity, mark and price, the discount and the totals.
std::vector<std::string> OfferSnapshot(const TFanViewer& viewer) {
  std::vector<std::string> rows;
  const TVariante* variant = viewer.SelVar();
  if (variant == nullptr) return rows;
  const auto add = [&rows](const TAccessorie& a) {
    rows.push_back(a.ArtNo + " x" + std::to_string(a.Anzahl) + (a.Alternative ? " alt" : "") +
                   " type " + std::to_string(a.ArtType) + " " + FloatToStr(a.Price));
  };
  for (const auto& article : variant->Fans()) add(*article);
  for (const auto& article : variant->Accessories()) add(*article);
  const TOfferTotals totals = OfferTotals(variant);
  rows.push_back("discount " + FloatToStr(viewer.RabattSatz()) + " list " + totals.ListPrice +
                 " sale " + totals.SalePrice);
  return rows;
}

struct TSettingsKeepCase {
  std::string Name;
  std::string vTyp;
  int FanCount = 1;
  bool BeltDrive = false;
};

void PrintTo(const TSettingsKeepCase& c, std::ostream* os) { *os << c.Name; }

class SettingsKeepOfferTest : public FanViewerTest,
                              public ::testing::WithParamInterface<TSettingsKeepCase> {};

// The settings (OK with nothing changed, another language, units there and back, the
// currency) change nothing the user set in the offer: an added catalogue article, an own
// article, quantities, marks and the discount stay, also where a belt-driven fan is loaded
// anew to fit its belt drive to the point.
TEST_P(SettingsKeepOfferTest, ArticlesAndFiguresTheUserSetStay) {
  const TSettingsKeepCase& c = GetParam();
  Adjust = [&c](TFanViewRequest& r) {
    r.Arretiert = true;
    r.LastOP = c.BeltDrive ? TdblPoint{5000, 800}
                           : TdblPoint{std::round(r.Fan->maxAirflow * 0.4),
                                       std::round(r.Fan->maxPressure * 0.3)};
    r.FanCount = c.FanCount;
  };
  Load(c.vTyp);
  viewer.TakeRequestTarget();
  viewer.SetOPPoint();  // as the search opens it
  ASSERT_NE(viewer.SelVar(), nullptr);
  ASSERT_EQ(viewer.Engine().FanCount(), c.FanCount);
  TVariante& variant = *viewer.SelVar();
  TAccessorie& fan = *variant.Fans().GetItem(0);
  fan.Anzahl = 2;
  fan.Alternative = true;
  viewer.Offer().SetSelFanArticle(&fan);
  ASSERT_TRUE(viewer.Offer().AddAccessoryByArtNo("2000056", 1, false));  // belt guard
  TAccessorie own;
  own.ArtNo = "OWN-1";
  own.Bezeichnung = "Own bracket";
  own.Anzahl = 3;
  own.Price = 42.5;
  own.ArtType = atCAcc;
  ASSERT_TRUE(viewer.Offer().AddCustomAccessory(own, false));
  ASSERT_TRUE(viewer.EditDiscountChange("12.5", nullptr));
  const std::vector<std::string> set = OfferSnapshot(viewer);

  const auto settingsOk = [this] {
    viewer.SetUnit();
    viewer.TakeRequestTarget();
    viewer.SetOPPoint();
  };
  settingsOk();
  EXPECT_EQ(OfferSnapshot(viewer), set) << "settings OK with nothing changed";
  Globals().ProgramLanguage = 1031;
  viewer.SetLang();
  settingsOk();
  EXPECT_EQ(OfferSnapshot(viewer), set) << "another language";
  for (int unit : {1, 0}) {
    Globals().SelUnit = unit;
    settingsOk();
  }
  EXPECT_EQ(OfferSnapshot(viewer), set) << "units there and back";
  viewer.SetCurrencyUnit();
  EXPECT_EQ(OfferSnapshot(viewer), set) << "currency";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsKeepOfferTest,
                         ::testing::Values(TSettingsKeepCase{"BeltDrive", "RBR 400", 1, true},
                                           TSettingsKeepCase{"BeltDriveThreeFans", "RBR 400", 3,
                                                             true},
                                           TSettingsKeepCase{"DirectDrive", "PLGN 400", 1},
                                           TSettingsKeepCase{"EC", "VELSTRA RF 250-EC", 1}),
                         [](const auto& info) { return info.param.Name; });

// ---- Dialogs (scripted) ---------------------------------------------------------------

TEST_F(FanViewerTest, FactorsRedrawOnlyOnChangeAndKeepTheChangedMark) {
  Load("WAX 250-4E");
  part.Events.clear();
  dialogs.OnLineFactors = [](TLineFactors&) { return true; };  // unchanged
  viewer.SetVolPresFacts();
  EXPECT_EQ(part.Count("load"), 0);
  viewer.SetChanged(true);
  dialogs.OnLineFactors = [](TLineFactors& f) {
    f.Edit_Input = "1.1";
    f.Edit_Input2 = "0.9";
    return true;
  };
  viewer.SetVolPresFacts();
  EXPECT_EQ(part.Count("load"), 1);
  EXPECT_TRUE(viewer.Changed());
  EXPECT_DOUBLE_EQ(viewer.Engine().VolFact(), 1.1);
  EXPECT_DOUBLE_EQ(viewer.Engine().PresFact(), 0.9);
  dialogs.OnLineFactors = [](TLineFactors& f) {
    f.Edit_Input = "5";
    return false;  // cancel: the view's factors back from the engine
  };
  viewer.SetVolPresFacts();
  EXPECT_DOUBLE_EQ(viewer.VolFact(), 1.1);
}

// A factor of 0 or below is refused with a message: factors, curves and point stay.
// A factor taken scales the curves and the point is computed on them again.
TEST_F(FanViewerTest, FactorsAboveZeroScaleTheCurvesAndThePoint) {
  Adjust = [](TFanViewRequest& r) {
    r.Arretiert = true;
    r.LastOP = {std::round(r.Fan->maxAirflow * 0.4), std::round(r.Fan->maxPressure * 0.3)};
  };
  Load("WAX 250-4E");
  TOperatingPoint before;
  before.Assign(viewer.Engine().MainOP());
  const double maxVol = viewer.Engine().LineField().maxVol();
  ASSERT_GT(before.N, 0);
  part.Events.clear();
  for (const char* refused : {"0", "-1", "abc"}) {
    dialogs.OnLineFactors = [refused](TLineFactors& f) {
      f.Edit_Input = refused;
      return true;
    };
    viewer.SetVolPresFacts();
  }
  EXPECT_EQ(dialogs.Refusals.size(), 3u);
  EXPECT_TRUE(part.Events.empty());
  EXPECT_DOUBLE_EQ(viewer.Engine().VolFact(), 1);
  EXPECT_DOUBLE_EQ(viewer.Engine().LineField().maxVol(), maxVol);

  dialogs.OnLineFactors = [](TLineFactors& f) {
    f.Edit_Input = "1.5";
    return true;
  };
  viewer.SetVolPresFacts();
  EXPECT_EQ(dialogs.Refusals.size(), 3u);
  EXPECT_NEAR(viewer.Engine().LineField().maxVol(), maxVol * 1.5, maxVol * 1e-6);
  EXPECT_EQ(part.Count("point"), 1);
  TOperatingPoint after;
  after.Assign(viewer.Engine().MainOP());
  EXPECT_DOUBLE_EQ(after.sVol, before.sVol) << "the fixed point stays";
  EXPECT_NE(after.Vol, before.Vol) << "the point lies on the scaled curves";
  EXPECT_NE(after.P, before.P);
  viewer.Engine().ProcessOP(false);
  EXPECT_DOUBLE_EQ(viewer.Engine().MainOP().N, after.N) << "the shown point is the computed one";
  EXPECT_DOUBLE_EQ(viewer.Engine().MainOP().P, after.P);

  // the pressure factor alone scales the curves too
  const double maxDp = viewer.Engine().LineField().maxdp();
  dialogs.OnLineFactors = [](TLineFactors& f) {
    f.Edit_Input2 = "2";
    return true;
  };
  viewer.SetVolPresFacts();
  EXPECT_NEAR(viewer.Engine().LineField().maxdp(), maxDp * 2, maxDp * 1e-6);
  EXPECT_EQ(part.Count("point"), 2);
}

// Technical data a fan cannot have (1E23 rpm, a negative power or weight) are refused
// with a message and change nothing.
TEST_F(FanViewerTest, ChangeDataRefusesImpossibleNumbers) {
  Load("WAX 250-4E");
  const TNominalData nominal = viewer.SelVar()->fNenndaten;
  const double weight = viewer.SelVar()->FanWeight;
  for (const auto& [edit, text] : {std::pair<const char*, const char*>{"EditSpeed1", "1E23"},
                                   {"EditPower1", "-1"},
                                   {"EditWeight", "-5"}}) {
    dialogs.OnChangeData = [edit, text](TDataChange& d) {
      d.Edits["EditArtNo"] = "X-1";
      d.Edits[edit] = text;
      return true;
    };
    viewer.ChangeMyData();
  }
  EXPECT_EQ(dialogs.Refusals.size(), 3u);
  EXPECT_FALSE(viewer.Changed());
  EXPECT_NE(viewer.SelVar()->ArtNr, "X-1");
  EXPECT_EQ(viewer.SelVar()->fNenndaten.N1, nominal.N1);
  EXPECT_EQ(viewer.SelVar()->fNenndaten.P1, nominal.P1);
  EXPECT_EQ(viewer.SelVar()->FanWeight, weight);
}

// Cancelled, or OK on the data as shown: the fan is not changed; a figure typed is.
TEST_F(FanViewerTest, ChangeDataMarksTheFanChanged) {
  Load("WAX 250-4E");
  dialogs.OnChangeData = [](TDataChange&) { return false; };
  viewer.ChangeMyData();
  EXPECT_FALSE(viewer.Changed());
  dialogs.OnChangeData = [](TDataChange&) { return true; };
  viewer.ChangeMyData();
  EXPECT_FALSE(viewer.Changed());
  dialogs.OnChangeData = [](TDataChange& d) {
    d.Edits["EditWeight"] = "12.5";
    return true;
  };
  viewer.ChangeMyData();
  EXPECT_TRUE(viewer.Changed());
  EXPECT_EQ(viewer.SelVar()->FanWeight, 12.5);
}

TEST_F(FanViewerTest, ErPDialogWithoutAPointGetsZeros) {
  TERPCalculation seen;
  dialogs.OnErP = [&](TERPCalculation& calc) { seen = calc; };
  viewer.ShowErPCalculation();
  EXPECT_EQ(seen.Pw, 0);
  EXPECT_EQ(seen.EtaStat, 0);
  EXPECT_EQ(seen.EtaTot, 0);
}

// The fan regulation rates one fan: of n fans in parallel at n times one fan's airflow
// the calculator gets the figures of one fan at its own point, so its targets are those
// of the single fan (not of a fan n times as strong).
TEST_F(FanViewerTest, ErPDialogRatesOneFanOfSeveral) {
  for (const char* vTyp : {"WAX 250-4E", "PLGN 400"}) {
    auto open = [&](int count) {
      TFanViewRequest request = views.Request(vTyp, -1);
      request.Arretiert = true;
      request.FanCount = count;
      request.LastOP = {std::round(request.Fan->maxAirflow * 0.4) * count,
                        std::round(request.Fan->maxPressure * 0.3)};
      TFanViewer view(TFanViewServices{&dialogs, {}});
      view.Load(request);
      EXPECT_EQ(view.Engine().FanCount(), count) << vTyp;
      TERPCalculation seen;
      dialogs.OnErP = [&](TERPCalculation& calc) { seen = calc; };
      view.ShowErPCalculation();
      return seen;
    };
    const TERPCalculation one = open(1);
    const TERPCalculation ofFour = open(4);
    ASSERT_GT(one.Pw, 0) << vTyp;
    EXPECT_NEAR(ofFour.Pw, one.Pw, one.Pw * 1e-6) << vTyp;
    EXPECT_NEAR(ofFour.EtaStat, one.EtaStat, 1e-6) << vTyp;
    EXPECT_NEAR(ofFour.EtaTot, one.EtaTot, 1e-6) << vTyp;
    EXPECT_EQ(ofFour.LabelEtaTarget2013, one.LabelEtaTarget2013) << vTyp;
    EXPECT_EQ(ofFour.LabelEffizienzgradN, one.LabelEffizienzgradN) << vTyp;
  }
}

TEST_F(FanViewerTest, OwnMotorNeedsAMotorIdAndEditsOneVariant) {
  viewer.CreateMyMotor(50);  // no fan
  Load("WAX 250-4E");        // motor id 0
  viewer.CreateMyMotor(50);
  viewer.CreateMyCurves();
  EXPECT_TRUE(dialogs.Calls.empty());
  Load("PLGN 400", 1);
  const int rows = static_cast<int>(viewer.Rows().size());
  dialogs.OnMotorPage = [](const TOwnMotorSetup& setup, TMotorDaten& motor) {
    motor = setup.HasMotor ? setup.Motor : TMotorDaten{};
    motor.Baugroesse = "999X";  // no standard variant has this frame
    motor.PNenn = 3;
    motor.f = 50;
    return true;
  };
  dialogs.OnArticlePage = [](TOwnMotorArticle& a) {
    a.EditFanArtNo = "OWN-1";
    a.EditFanPrice = "123";
    return true;
  };
  viewer.CreateMyMotor(50);
  ASSERT_EQ(static_cast<int>(viewer.Rows().size()), rows + 1);
  EXPECT_EQ(viewer.SelVar()->ArtNr, "OWN-1");
  EXPECT_TRUE(viewer.SelVar()->CustomMotor);
  EXPECT_EQ(viewer.SelVar()->Fans().Count(), 1);  // SetSpecialFans
  viewer.CreateMyMotor(50);                       // the second time edits the same variant
  EXPECT_EQ(static_cast<int>(viewer.Rows().size()), rows + 1);
  EXPECT_EQ(dialogs.Calls, (std::vector<std::string>{"OwnMotor", "MotorPage", "ArticlePage",
                                                     "OwnMotor", "MotorPage", "ArticlePage"}));
  dialogs.OnCustomCurves = [](TCustomCurves& c) {
    c.Edits[0] = "1200";
    return true;
  };
  viewer.CreateMyCurves();
  EXPECT_TRUE(viewer.UseMyCurves());
  EXPECT_EQ(viewer.MyCurves(), std::vector<int>{1200});
}

}  // namespace
}  // namespace zephra::test
