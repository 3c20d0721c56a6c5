// A fan view and its project position on the sample catalogue: what "Add to Project"
// writes, what a new view loads back, the position types, free and fixed points, the
// fan-grid recalculation notice and a position removed under the view.

#include "viewer/core/project_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "calc/model/data_change.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "engine/accessories.h"
#include "engine/dl_data.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "project/model/project_csv.h"
#include "project/model/project_editor.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/offer_page.h"

namespace zephra {
namespace {

class FanProjectLinkTest : public ::testing::Test {
 protected:
  FanProjectLinkTest() {
    Globals().Messages = &messages;
    Connect(a);
    a.Load(views.Request(kType));
  }
  ~FanProjectLinkTest() override { Globals().Messages = nullptr; }

  void Connect(TFanViewer& viewer) {
    TFanViewServices services;
    services.Host.Project = &project;
    services.Host.ShowProjectPage = [this] { ++projectPageShown; };
    services.Host.PositionStored = [this](TProjectItem&) { ++stored; };
    viewer.SetServices(services);
  }
  TProjectItem& AddSetLater(TFanViewer& viewer) {
    prompts.AnswerInput(prLater);
    EXPECT_TRUE(AddToProject(viewer, prompts));
    return *viewer.MyPI();
  }
  // A new view of the position, as the main window opens it.
  void OpenInB(TProjectItem& item) {
    Connect(b);
    b.SetMyPI(&item);
    b.Load(views.Request(kType));
  }
  // An accessory number the catalogue knows and the view's variant no longer holds.
  static std::string TakeOutCatalogueArticle(TFanViewer& viewer) {
    TAccessorieList& list = viewer.SelVar()->Accessories();
    TAccessorie* first = list.GetItem(0);
    const std::string artNo = first->ArtNo;
    list.DeleteItem(first);
    return artNo;
  }
  static TAccessorie* Find(TFanViewer& viewer, const std::string& artNo) {
    for (const auto& acc : viewer.SelVar()->Accessories())
      if (acc->ArtNo == artNo) return acc.get();
    return nullptr;
  }
  static TAccessorie& AddRow(TFanViewer& viewer, const std::string& type,
                             const std::string& artNo) {
    TAccessorie& row = viewer.SelVar()->Accessories().AddItem();
    row.AccType = type;
    row.ArtNo = artNo;
    return row;
  }

  static constexpr const char* kType = "WAX 250-4E";
  test::SampleViewsFixture views;
  RecordedMessages messages;
  ScriptedPrompts prompts;
  TProject project;
  int projectPageShown = 0, stored = 0;
  TFanViewer a, b;
};

TEST_F(FanProjectLinkTest, RoundTripThroughAPosition) {
  ASSERT_GE(a.Rows().size(), 2u);
  a.SelectRow(1);
  TVariante& va = *a.SelVar();
  TAccessorie& fan = *va.Fans().GetItem(0);
  fan.Anzahl = 3;
  fan.Alternative = true;
  a.Offer().SetSelFanArticle(&fan);
  const std::string special = TakeOutCatalogueArticle(a);
  ASSERT_TRUE(a.Offer().AddAccessoryByArtNo(special, 4, false));
  TAccessorie& first = *va.Accessories().GetItem(0);
  const std::string firstNo = first.ArtNo;
  first.Anzahl = 2;
  first.Alternative = true;
  TAccessorie custom;
  custom.ArtNo = "CUST-1";
  custom.Bezeichnung = "Own bracket";
  custom.Anzahl = 5;
  custom.ArtType = atCAcc;
  ASSERT_TRUE(a.Offer().AddCustomAccessory(custom, false));
  TAccessorie& caseX = AddRow(a, "CASE_X", "CX-1");
  caseX.Anzahl = 1, caseX.Height = 1100, caseX.Width = 1300, caseX.Depth = 1750;
  caseX.SpecialInfo = {"L=1750"};
  TAccessorie& aibn = AddRow(a, "AIBN_1", "AIBN-1");
  aibn.Anzahl = 1, aibn.Price = 777;
  ASSERT_TRUE(a.EditDiscountChange("12.5", nullptr));
  a.Offer().SetNote("line 1\nline 2");
  a.SetArretiert(true);
  a.Engine().SetOPVol(1500);
  a.Engine().SetOPdp(150);
  a.CalcOP();

  TProjectItem& item = AddSetLater(a);
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(item.FPosition, "");
  EXPECT_TRUE(item.FSelected);
  EXPECT_EQ(item.FItemType, piFan);
  EXPECT_EQ(a.Caption(), std::string(kType) + "   ") << "\"Set later\": the type name";
  EXPECT_EQ(projectPageShown, 1);
  EXPECT_EQ(stored, 1);
  EXPECT_FALSE(item.FDirty);

  OpenInB(item);
  // b's variant of the position, with its own rows of the same kinds, other values
  b.SelectRow(1);
  TAccessorie& bCase = AddRow(b, "CASE_X", "CX-0");
  bCase.Anzahl = 0;
  AddRow(b, "AIBN_1", "AIBN-1").Price = 0;
  LoadDataFromProject(b);

  ASSERT_NE(b.SelVar(), nullptr);
  TVariante& vb = *b.SelVar();
  EXPECT_EQ(vb.ArtNr, va.ArtNr);
  ASSERT_NE(b.Offer().SelFanArticle(), nullptr);
  EXPECT_EQ(b.Offer().SelFanArticle()->Anzahl, 3);
  EXPECT_TRUE(b.Offer().SelFanArticle()->Alternative);
  ASSERT_NE(Find(b, firstNo), nullptr);
  EXPECT_EQ(Find(b, firstNo)->Anzahl, 2);
  EXPECT_TRUE(Find(b, firstNo)->Alternative);
  ASSERT_NE(Find(b, special), nullptr);
  EXPECT_EQ(Find(b, special)->Anzahl, 4);
  ASSERT_NE(Find(b, "CUST-1"), nullptr);
  EXPECT_EQ(Find(b, "CUST-1")->Anzahl, 5);
  EXPECT_EQ(bCase.ArtNo, "CX-1");
  EXPECT_EQ(bCase.Anzahl, 1);
  EXPECT_EQ(bCase.Height, 1100);
  EXPECT_EQ(bCase.Width, 1300);
  EXPECT_EQ(bCase.Depth, 1750);
  EXPECT_EQ(bCase.SpecialInfo, (std::vector<std::string>{"L=1750"}));
  ASSERT_NE(Find(b, "AIBN-1"), nullptr);
  EXPECT_EQ(Find(b, "AIBN-1")->Price, 777);
  EXPECT_EQ(b.RabattSatz(), 12.5);
  EXPECT_EQ(b.Offer().Note(), "line 1\nline 2");
  EXPECT_TRUE(b.Arretiert());
  EXPECT_NEAR(b.Engine().OPVol(), a.Engine().OPVol(), 1e-9);
  EXPECT_NEAR(b.Engine().OPdp(), a.Engine().OPdp(), 1e-9);
  EXPECT_FALSE(item.FDirty) << "loading leaves the position as stored";
}

TEST_F(FanProjectLinkTest, AccessoryPositionDropsIncludedArticlesAndFreePointStaysFree) {
  for (const auto& fan : a.SelVar()->Fans()) fan->Anzahl = 0;
  a.Offer().SetSelFanArticle(nullptr);
  TAccessorie& included = *a.SelVar()->Accessories().GetItem(0);
  included.AccIncluded = true;
  included.Anzahl = 1;
  const std::string includedNo = included.ArtNo;
  a.SetArretiert(false);
  TProjectItem& item = AddSetLater(a);
  EXPECT_EQ(item.FItemType, piAcc);
  for (const auto& acc : item.ArtNoItem->Accessories()) EXPECT_FALSE(acc->AccIncluded);
  EXPECT_EQ(item.OPDaten->sVol, 0);
  EXPECT_EQ(item.OPList->Count(), 0);
  EXPECT_FALSE(item.fArretiert);

  OpenInB(item);
  b.SetArretiert(true);
  LoadDataFromProject(b);
  EXPECT_FALSE(b.Arretiert()) << "stored with a free point: the point is free again";
}

// A point fixed at 0 Pa, or at no airflow, is stored and comes back fixed at its targets.
TEST_F(FanProjectLinkTest, PointAtZeroComesBackFixed) {
  for (const auto& [vol, dp] : {std::pair{1500.0, 0.0}, {0.0, 150.0}}) {
    SCOPED_TRACE(std::to_string(vol) + " / " + std::to_string(dp));
    a.SetArretiert(true);
    a.Engine().SetOPVol(vol);
    a.Engine().SetOPdp(dp);
    a.CalcOP();
    TProjectItem& item = AddSetLater(a);
    EXPECT_TRUE(item.fArretiert);
    EXPECT_EQ(item.OPDaten->sVol, vol);
    EXPECT_EQ(item.OPDaten->sdp, dp);
    OpenInB(item);
    b.SetArretiert(false);
    LoadDataFromProject(b);
    EXPECT_TRUE(b.Arretiert());
    EXPECT_EQ(b.Engine().OPVol(), vol);
    EXPECT_EQ(b.Engine().OPdp(), dp);
    EXPECT_NEAR(b.Engine().MainOP().Vol, a.Engine().MainOP().Vol, 1e-6);
    EXPECT_NEAR(b.Engine().MainOP().dp, a.Engine().MainOP().dp, 1e-6);
  }
}

TEST_F(FanProjectLinkTest, FanGridNoticeKeepsTheViewsSizesAndSkipsGridArticles) {
  TProjectItem& item = AddSetLater(a);
  item.FFW.FGData.FreeWidth = 1234;
  OpenInB(item);
  b.Request().FGData.FreeWidth = 999;
  const std::string grid = TakeOutCatalogueArticle(b);
  const std::string casing = TakeOutCatalogueArticle(b);
  const std::string plain = TakeOutCatalogueArticle(b);
  item.ArtNoItem->Accessories().ClearData();
  const auto stored = [&item](const std::string& artNo, const char* type) {
    TAccessorie& p = item.ArtNoItem->Accessories().AddItem();
    p.ArtNo = artNo;
    p.AccType = type;
    p.Anzahl = 1;
  };
  stored(grid, "FG_RAIL");
  stored(casing, "MYCASE_L");
  stored(plain, "Filter");
  item.FNotification_Type = TNotiType::ntRecalcFG;
  LoadDataFromProject(b);
  EXPECT_EQ(b.Request().FGData.FreeWidth, 999);
  EXPECT_EQ(Find(b, grid), nullptr);
  EXPECT_EQ(Find(b, casing), nullptr);
  EXPECT_NE(Find(b, plain), nullptr);

  TFanViewer c;
  Connect(c);
  c.SetMyPI(&item);
  c.Load(views.Request(kType));
  for (const std::string& artNo : {grid, casing, plain})
    c.SelVar()->Accessories().DeleteItem(Find(c, artNo));
  item.FNotification_Type = TNotiType::ntUnknown;
  LoadDataFromProject(c);
  EXPECT_EQ(c.Request().FGData.FreeWidth, 1234);
  EXPECT_NE(Find(c, grid), nullptr);
  EXPECT_NE(Find(c, casing), nullptr);
}

// A belt-driven fan's position opens with its articles, and they stay when the settings
// set the fixed point again (the fan loaded anew to fit its belt drive).
TEST_F(FanProjectLinkTest, BeltDrivePositionKeepsItsArticlesWhenThePointIsSetAgain) {
  const auto open = [this](TFanViewer& viewer) {
    Connect(viewer);
    TFanViewRequest request = views.Request("RBR 400");
    request.Arretiert = true;
    request.LastOP = {5000, 800};
    viewer.Load(request);
    viewer.SetOPPoint();  // as the search opens it
  };
  TFanViewer found, view;
  open(found);
  ASSERT_NE(found.SelVar(), nullptr);
  ASSERT_TRUE(found.Offer().AddAccessoryByArtNo("2000056", 2, false));
  TProjectItem& item = AddSetLater(found);

  view.SetMyPI(&item);
  open(view);
  LoadDataFromProject(view);
  ASSERT_NE(Find(view, "2000056"), nullptr);
  view.SetUnit();
  view.TakeRequestTarget();
  view.SetOPPoint();
  ASSERT_NE(Find(view, "2000056"), nullptr) << "the settings dropped the position's article";
  EXPECT_EQ(Find(view, "2000056")->Anzahl, 2);
  EXPECT_EQ(Find(view, "2000056")->ArtType, atSAcc);
}

// A view of three belt-driven fans handed over with its count offers each fan its belt drive
// and guard; a position of them saved by an older build (both stored once) opens with its
// articles as stored.
TEST_F(FanProjectLinkTest, SeveralBeltDrivenFansOrderPerFanUnlessStoredOtherwise) {
  const auto open = [this](TFanViewer& viewer) {
    Connect(viewer);
    TFanViewRequest request = views.Request("RBR 400");
    request.FanCount = 3;
    request.Arretiert = true;
    request.LastOP = {15000, 800};
    viewer.Load(request);
    viewer.SetOPPoint();  // as the search opens it
  };
  const char* const perFan[] = {"2000051", "2000052"};
  TFanViewer found, view;
  open(found);
  ASSERT_NE(found.SelVar(), nullptr);
  for (const char* artNo : perFan) {
    ASSERT_NE(Find(found, artNo), nullptr) << artNo;
    EXPECT_EQ(Find(found, artNo)->Anzahl, 3) << artNo;
  }
  TProjectItem& item = AddSetLater(found);
  for (const auto& a : item.ArtNoItem->Accessories())
    if (a->ArtNo == perFan[0] || a->ArtNo == perFan[1]) a->Anzahl = 1;

  view.SetMyPI(&item);
  open(view);
  LoadDataFromProject(view);
  for (const char* artNo : perFan) {
    ASSERT_NE(Find(view, artNo), nullptr) << artNo;
    EXPECT_EQ(Find(view, artNo)->Anzahl, 1) << artNo << " as stored";
  }
}

// An own motor equal to the catalogue's first motor in frame, power, poles and design (its
// maker, part and price the user's) is stored in the position counted beside the fan
// article, also where the catalogue's fan article holds its motor (PLGN 450), and the
// position opens again with that own motor, not with the catalogue variant it resembles.
TEST_F(FanProjectLinkTest, OwnMotorLikeACataloguesIsCountedAndComesBackAsSaved) {
  for (const char* type : {"PLGN 450", "RRMN 400"}) {
    SCOPED_TRACE(type);
    TFanViewer view, reopened;
    Connect(view);
    view.Load(views.Request(type, 1));
    ASSERT_NE(view.SelVar(), nullptr);
    const TVariante& catalogue = *view.SelVar();
    double listPrice = catalogue.SumListPrice() + 500;
    for (const auto& a : catalogue.Accessories())
      if (a->ArtNo == catalogue.fMotordaten.ArtNr && !a->AccIncluded) listPrice -= a->Price;
    test::GiveOwnMotorLikeTheCatalogues(view, "M1", "Own maker", 500);
    ASSERT_TRUE(view.SelVar() != nullptr && view.SelVar()->CustomMotor);
    EXPECT_NEAR(view.SelVar()->SumListPrice(), listPrice, 1e-6);
    TProjectItem& item = AddSetLater(view);
    EXPECT_NEAR(item.ArtNoItem->SumListPrice(), listPrice, 1e-6) << "in the position";

    Connect(reopened);
    reopened.SetMyPI(&item);
    reopened.Load(views.Request(type, 1));
    LoadDataFromProject(reopened);
    ASSERT_NE(reopened.SelVar(), nullptr);
    EXPECT_TRUE(reopened.SelVar()->CustomMotor);
    EXPECT_EQ(reopened.SelVar()->fMotordaten.Hersteller, "Own maker");
    EXPECT_NEAR(reopened.SelVar()->SumListPrice(), listPrice, 1e-6);
    EXPECT_FALSE(item.FDirty);
  }
}

// An own motor that states no highest speed keeps it unstated: the dialog opened again,
// the variant list and the position opened again show none. The fan runs up to the
// impeller's highest speed all the same: the maximum-speed curve, the point and the ErP
// data are those of the same motor given the impeller's speed.
TEST_F(FanProjectLinkTest, OwnMotorWithoutMaxSpeedKeepsItUnstated) {
  struct TFigures {
    double MaxCurve = 0, Speed = 0, Power = 0, ErPEfficiency = 0;
  };
  test::ScriptedViewDialogs dialogs;
  const auto figures = [](TFanViewer& view) {
    view.CalcOP();
    const TKvCurve* top = view.Engine().LineField().GetCurveByType(10);
    return TFigures{top ? top->CurveParameter : 0, view.Engine().MainOP().N,
                    view.Engine().MainOP().P, view.SelVar()->fNenndaten.ERP.eta};
  };
  const auto open = [&](TFanViewer& view, TProjectItem* item) {
    Connect(view);
    view.Services().Dialogs = &dialogs;
    view.SetMyPI(item);
    TFanViewRequest request = views.Request("PLGN 400", 1);
    request.Arretiert = true;
    request.LastOP = {4000, 600};
    view.Load(request);
    if (item) LoadDataFromProject(view);
  };
  const auto giveMotor = [&](TFanViewer& view, double maxN) {
    dialogs.OnMotorPage = [maxN](const TOwnMotorSetup&, TMotorDaten& motor) {
      motor = {};
      motor.ID = TOwnMotor::kMotorId50Hz;
      motor.f = 50;
      motor.Baugroesse = "999X";  // no catalogue variant: the fan article typed
      motor.PNenn = 0.75;         // reached below the impeller's highest speed
      motor.eta = 0.9;
      motor.maxN = maxN;
      return true;
    };
    dialogs.OnArticlePage = [](TOwnMotorArticle& a) {
      a.EditFanArtNo = "OWN-1";
      return true;
    };
    view.CreateMyMotor(50);
    EXPECT_TRUE(view.SelVar() != nullptr && view.SelVar()->CustomMotor);
  };
  TFanViewer unstated, typed, reopened;
  open(unstated, nullptr);
  const double impeller = std::round(unstated.Engine().DLDaten().maxN());
  ASSERT_GT(impeller, 0);
  giveMotor(unstated, 0);
  open(typed, nullptr);
  giveMotor(typed, impeller);

  EXPECT_EQ(unstated.SelVar()->fMotordaten.maxN, 0);
  const std::vector<std::string>& row = unstated.Rows().at(unstated.SelectedRow()).Texts;
  for (std::size_t i = 0; i < unstated.Columns().size(); ++i) {
    if (unstated.Columns()[i].Tag == vcMaxSpeed || unstated.Columns()[i].Tag == vcPoles) {
      EXPECT_EQ(row.at(i), "-") << "the variant list's " << unstated.Columns()[i].Caption;
    }
  }
  double offered = -1;
  dialogs.OnMotorPage = [&offered](const TOwnMotorSetup& setup, TMotorDaten&) {
    offered = setup.HasMotor ? setup.Motor.maxN : -1;
    return false;
  };
  unstated.CreateMyMotor(50);
  EXPECT_EQ(offered, 0) << "the dialog opened again";

  TProjectItem& item = AddSetLater(unstated);
  open(reopened, &item);
  ASSERT_TRUE(reopened.SelVar() != nullptr && reopened.SelVar()->CustomMotor);
  EXPECT_EQ(reopened.SelVar()->fMotordaten.maxN, 0) << "the position opened again";

  const TFigures want = figures(typed);
  EXPECT_EQ(want.MaxCurve, impeller);
  EXPECT_GT(want.Power, 0);
  for (TFanViewer* view : {&unstated, &reopened}) {
    const TFigures got = figures(*view);
    EXPECT_EQ(got.MaxCurve, want.MaxCurve);
    EXPECT_DOUBLE_EQ(got.Speed, want.Speed);
    EXPECT_DOUBLE_EQ(got.Power, want.Power);
    EXPECT_DOUBLE_EQ(got.ErPEfficiency, want.ErPEfficiency);
  }
}

TEST_F(FanProjectLinkTest, OverwriteAfterTheRemovalAddsOnePosition) {
  TProjectItem& item = AddSetLater(a);
  project.RemovePI(&item);
  EXPECT_EQ(a.MyPI(), nullptr) << "the link never reaches a removed position";
  a.SetShortButtons();
  prompts.AnswerInput(prOK, "Pos 2");
  EXPECT_TRUE(OverwriteInProject(a, prompts));
  ASSERT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(project.Items.GetItem(0)->FPosition, "Pos 2");
  EXPECT_EQ(a.MyPI(), project.Items.GetItem(0));
  EXPECT_EQ(a.Caption(), "Pos 2   ");

  a.SelVar()->Accessories().GetItem(0)->Anzahl = 7;
  EXPECT_TRUE(OverwriteInProject(a, prompts));  // linked: no question
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(project.Items.GetItem(0)->ArtNoItem->Accessories().GetItem(0)->Anzahl, 7);
  EXPECT_TRUE(prompts.AllAnswered());

  prompts.AnswerInput(prCancel);
  EXPECT_FALSE(AddToProject(a, prompts));
  EXPECT_EQ(project.Items.Count(), 1) << "cancel adds nothing";
}

// ---- The position is marked changed only by a change ---------------------------------

// A dialog of a position's view and how the user leaves it: the position is marked changed
// ("Overwrite in Project" shown, a question on closing) exactly when the view then holds
// what the position does not.
struct TMarkCase {
  const char* name;
  const char* type;
  int count;  // the fans of the position
  std::function<void(TFanViewer&, test::ScriptedViewDialogs&)> act;
  bool marked;
  bool dataChanged = false;  // the data sheet marks the data changed by the user
};

void PrintTo(const TMarkCase& c, std::ostream* os) { *os << c.name; }

class PositionMarkTest : public FanProjectLinkTest,
                         public ::testing::WithParamInterface<TMarkCase> {
 protected:
  PositionMarkTest() {
    found.AddPart(partialLoads);
    view.AddPart(partialLoads);
  }
  // The fan as a search opens it (a belt-driven fan at a fixed point), stored as a position
  // and opened from the project in a view with dialogs.
  TFanViewer& OpenedPosition(const TMarkCase& c) {
    const auto request = [&] {
      TFanViewRequest r = views.Request(c.type);
      r.FanCount = c.count;
      r.Arretiert = true;
      r.LastOP = {2000.0 * c.count, 300};
      return r;
    };
    Connect(found);
    found.Load(request());
    found.SetOPPoint();
    TProjectItem& item = AddSetLater(found);
    Connect(view);
    TFanViewServices services = view.Services();
    services.Dialogs = &dialogs;
    view.SetServices(services);
    view.SetMyPI(&item);
    view.Load(request());
    LoadDataFromProject(view);
    return view;
  }

  test::ScriptedViewDialogs dialogs;
  test::PartialLoadsPart partialLoads;
  TFanViewer found, view;
};

TEST_P(PositionMarkTest, OnlyForAChange) {
  const TMarkCase& c = GetParam();
  TFanViewer& opened = OpenedPosition(c);
  ASSERT_NE(opened.SelVar(), nullptr);
  TProjectItem& item = *opened.MyPI();
  ASSERT_FALSE(item.FDirty) << "the position as the view shows it";
  c.act(opened, dialogs);
  EXPECT_EQ(item.FDirty, c.marked);
  EXPECT_EQ(opened.Toolbar().Button("GB_SaveInProject").Visible, c.marked);
  EXPECT_EQ(opened.Changed(), c.dataChanged);
}

// The fan-count dialog OK with each count in turn.
std::function<void(TFanViewer&, test::ScriptedViewDialogs&)> Counts(
    std::vector<std::string> counts) {
  return [counts](TFanViewer& view, test::ScriptedViewDialogs& dialogs) {
    for (const std::string& count : counts) {
      dialogs.OnFanCount = [count](TFanCount& d) {
        d.Edit1 = count;
        return true;
      };
      view.GB_FanCountClick();
    }
  };
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PositionMarkTest,
    ::testing::Values(
        TMarkCase{"FanCountAsShown", "RBR 450", 3, Counts({"3"}), false},
        TMarkCase{"FanCountThereAndBack", "RBR 450", 3, Counts({"1", "3"}), false},
        TMarkCase{"FanCountSet", "RBR 450", 3, Counts({"1"}), true},
        TMarkCase{"FanCountCancelled", "RBR 450", 3,
                  [](TFanViewer& v, test::ScriptedViewDialogs&) { v.GB_FanCountClick(); }, false},
        TMarkCase{"PlainFanCountThereAndBack", "PLGN 450", 2, Counts({"4", "2"}), false},
        TMarkCase{"ChangeDataAsShown", "PLGN 450", 1,
                  [](TFanViewer& v, test::ScriptedViewDialogs& d) {
                    d.OnChangeData = [](TDataChange&) { return true; };
                    v.ChangeMyData();
                  },
                  false},
        TMarkCase{"ChangeDataEdited", "PLGN 450", 1,
                  [](TFanViewer& v, test::ScriptedViewDialogs& d) {
                    d.OnChangeData = [](TDataChange& data) {
                      data.Edits["EditVoltage1"] = "999";
                      return true;
                    };
                    v.ChangeMyData();
                  },
                  true, true},
        // the position keeps no weight of its own: a reopening takes the catalogue's
        TMarkCase{"ChangeDataWeightOnly", "PLGN 450", 1,
                  [](TFanViewer& v, test::ScriptedViewDialogs& d) {
                    d.OnChangeData = [](TDataChange& data) {
                      data.Edits["EditWeight"] = "99";
                      data.CB_SetCirca = !data.CB_SetCirca;
                      return true;
                    };
                    v.ChangeMyData();
                    ASSERT_EQ(v.SelVar()->FanWeight, 99);
                  },
                  false, true},
        TMarkCase{"OwnMotorCancelled", "PLGN 450", 1,
                  [](TFanViewer& v, test::ScriptedViewDialogs&) { v.CreateMyMotor(50); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A view stored in its position changes one thing. What the position keeps (the variant's
// technical data, the further points of a fixed point) marks it changed and offers
// "Overwrite in Project"; what the project file has no place for (custom curves, curves
// hidden or renamed, the conversion factors, the fixed-voltage curves, further points of a
// free point, the operating-points dialog closed with its points as they were) stays with
// the view and marks nothing, although the offer list is built anew for the new curves.
TEST_F(FanProjectLinkTest, OnlyWhatThePositionKeepsMarksItChanged) {
  struct TChange {
    const char* Name;
    const char* Type;
    int MotorID;  // -1: the type's first
    bool Fixed;
    std::function<void(TFanViewer&)> Make;
    bool Marks;
  };
  test::ScriptedViewDialogs dialogs;
  const auto changeData = [&dialogs](std::function<void(TDataChange&)> edit) {
    return [&dialogs, edit](TFanViewer& view) {
      dialogs.OnChangeData = [edit](TDataChange& data) {
        edit(data);
        return true;
      };
      view.ChangeMyData();
    };
  };
  // as the operating-points dialog is taken over
  const auto editPoints = [](std::function<void(TFanViewer&)> edit) {
    return [edit](TFanViewer& view) {
      view.MarkOnlyChanges([&] {
        edit(view);
        view.MarkDirty();
      });
    };
  };
  const auto addPoint =
      editPoints([](TFanViewer& view) { view.Engine().OPList().AddItem().SetMyLFP(50); });
  const TChange changes[] = {
      {"CustomCurves", "PLGN 400", 1, true,
       [&dialogs](TFanViewer& view) {
         dialogs.OnCustomCurves = [](TCustomCurves& curves) {
           curves.Edits[0] = "1200", curves.Edits[1] = "2000", curves.Edits[2] = "800";
           return true;
         };
         view.CreateMyCurves();
         ASSERT_EQ(view.MyCurves(), (std::vector<int>{1200, 2000, 800}));
       },
       false},
      {"CurveHidden", kType, -1, true,
       changeData([](TDataChange& d) { d.SetRowChecked(0, false); }), false},
      {"CurveRenamed", kType, -1, true,
       changeData([](TDataChange& d) { d.SetRowCaption(1, "Meine Kurve"); }), false},
      {"ConversionFactors", kType, -1, true,
       [&dialogs](TFanViewer& view) {
         dialogs.OnLineFactors = [](TLineFactors& f) {
           f.Edit_Input = "1.5";
           f.Edit_Input2 = "1";
           return true;
         };
         view.SetVolPresFacts();
         ASSERT_EQ(view.VolFact(), 1.5);
       },
       false},
      {"FixedVoltageCurves", kType, -1, true,
       [](TFanViewer& view) { view.GB_StarDeltaClick(true); }, false},
      {"PointsDialogWithoutChange", kType, -1, true, editPoints([](TFanViewer&) {}), false},
      {"PointAddedToAFreePoint", kType, -1, false, addPoint, false},
      {"PointAddedToAFixedPoint", kType, -1, true, addPoint, true},
      {"TechnicalData", kType, -1, true,
       changeData([](TDataChange& d) { d.Edits["EditVoltage1"] = "400"; }), true},
      {"TechnicalDataAndACurve", kType, -1, true, changeData([](TDataChange& d) {
         d.Edits["EditFanTyp"] = "My fan";
         d.SetRowChecked(0, false);
       }),
       true},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.Name);
    TFanViewer view;
    Connect(view);
    view.Services().Dialogs = &dialogs;
    TOfferModel offer{view, {}};
    TFanViewRequest request = views.Request(c.Type, c.MotorID);
    request.Arretiert = c.Fixed;
    request.LastOP = {std::round(request.Fan->maxAirflow * 0.4),
                      std::round(request.Fan->maxPressure * 0.3)};
    view.Load(request);
    TProjectItem& item = AddSetLater(view);
    ASSERT_FALSE(item.FDirty);
    c.Make(view);
    EXPECT_EQ(item.FDirty, c.Marks);
    EXPECT_EQ(view.Toolbar().Button("GB_SaveInProject").Visible, c.Marks);
  }
}

// Technical data changed with the form come back with the variant as the user left them:
// from its position after the project was saved and read again (as "Open fan" loads it),
// and in the view itself over a new load of its fan (the units switched there and back).
// The fan article the form named after the variant is ordered once per fan (two fans), and
// the view stored again keeps it for the project and its CSV. What the user did not change
// is the catalogue's as it stands now: a current the catalogue gives anew since, and a
// title the position holds in the language it was stored in.
TEST_F(FanProjectLinkTest, ChangedTechnicalDataComeBackWithTheVariant) {
  struct TCase {
    const char* Name;
    int Row;
    std::map<std::string, std::string> Typed;
    bool Reload;  // over a new load of the fan, else from the project file
    bool OlderCatalogue = false;
  };
  const std::map<std::string, std::string> partAndVoltage = {{"EditArtNo", "X-99"},
                                                             {"EditVoltage1", "999"}};
  const TCase cases[] = {
      {"PartNumberAndVoltage", 0, partAndVoltage, false},
      {"PartNumberAndVoltageOverANewLoad", 0, partAndVoltage, true},
      {"TypeSubtypeAndCurrent",
       1,
       {{"EditFanTyp", "My fan"}, {"EditLangID", "Own subtype"}, {"EditCurrent1", "9.5"}},
       false},
      {"VoltageOverAnOlderCatalogue", 1, {{"EditVoltage1", "999"}}, false, true},
  };
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  test::ScriptedViewDialogs dialogs;
  TFanViewRequest request = views.Request(kType);
  request.FanCount = 2;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProject back;
    TFanViewer catalogue, view, reopened;
    catalogue.Load(request);
    catalogue.SelectRow(c.Row);
    TDataChange expected;
    expected.FillSurface(*catalogue.SelVar());
    for (const auto& [edit, text] : c.Typed) expected.Edits[edit] = text;

    Connect(view);
    view.Services().Dialogs = &dialogs;
    view.Load(request);
    view.SelectRow(c.Row);
    dialogs.OnChangeData = [&c](TDataChange& data) {
      for (const auto& [edit, text] : c.Typed) data.Edits[edit] = text;
      return true;
    };
    view.ChangeMyData();

    TFanViewer* shown = &view;
    TProject* stored = &project;
    if (c.Reload) {
      for (int unit : {1, 0}) {
        Globals().SelUnit = unit;
        view.SetUnit();
      }
    } else {
      TProjectItem& item = AddSetLater(view);
      if (c.OlderCatalogue) {
        TVariante& kept = *item.ArtNoItem;
        kept.fND_DB.I1 += 1;
        kept.fNenndaten.I1 += 2;
        const std::string title = TranslateTextTo(kept.Bezeichnung, 1033);
        ASSERT_NE(title, kept.Bezeichnung);
        kept.Bezeichnung = title;
      }
      pugi::xml_document file;
      project.AddToXML(file.append_child("ProjectData"));
      ASSERT_TRUE(back.LoadFromXML(file.child("ProjectData")));
      Connect(reopened);
      reopened.Services().Host.Project = &back;
      reopened.SetMyPI(back.Items.GetItem(0));
      reopened.Load(views.Request(kType));
      LoadDataFromProject(reopened);
      shown = &reopened;
      stored = &back;
    }

    ASSERT_NE(shown->SelVar(), nullptr);
    const TVariante& variant = *shown->SelVar();
    TDataChange got;
    got.FillSurface(variant);
    expected.Edits.erase("EditWeight");  // no part of a kept variant
    got.Edits.erase("EditWeight");
    EXPECT_EQ(got.Edits, expected.Edits);
    const std::vector<std::string>& row = shown->Rows().at(shown->SelectedRow()).Texts;
    EXPECT_NE(std::find(row.begin(), row.end(), variant.ArtNr), row.end()) << "the variant list";
    EXPECT_EQ(shown->TechData().Get("LabelND_Voltage1"), expected.Edits["EditVoltage1"]);
    const TAccessorie* fan = shown->Offer().SelFanArticle();
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->ArtNo, variant.ArtNr);
    EXPECT_EQ(fan->Bezeichnung, variant.Bezeichnung);
    EXPECT_EQ(fan->Anzahl, 2);
    if (shown->MyPI() != nullptr) {
      EXPECT_FALSE(shown->MyPI()->FDirty) << "the position as stored";
    }

    if (shown->MyPI() == nullptr) prompts.AnswerInput(prLater);
    ASSERT_TRUE(OverwriteInProject(*shown, prompts));
    const TProjectItem& item = *shown->MyPI();
    EXPECT_EQ(item.FItemType, piFan);
    EXPECT_EQ(item.PIFan().ArtNo, variant.ArtNr);
    EXPECT_EQ(item.PIFan().Anzahl, 2);
    bool listed = false;
    for (const TCsvRow& line : ProjectCsvRows(*stored, TExportOptions{}, TExportContext{}))
      listed |= line.size() > 4 && line[1] == variant.ArtNr && line[4] == "2";
    EXPECT_TRUE(listed) << "the CSV orders the fans";
    project.Items.ClearData();
  }
}

// A position of PLGN 450 with the user's own motor, given in any order with the fan count,
// the discount and the adding to the project, then "Overwrite in Project": every total is
// the sum of its rows, in the view, on the position's panel, in the project's sum and in
// the CSV, and again in the project read back from its file and in a view that opens the
// position again. The own motor's price is the user's and not discounted; an own fan
// article typed for it is (as a catalogue's fan article).
struct TOwnMotorPriceCase {
  const char* name;
  bool ownFanArticle;  // the motor's frame (90L) is no variant's: its fan article is typed
  // "count" (four fans), "discount" (10 %, typed again when typed before), "motor" (the own
  // motor), "add" (Add to Project as "Pos 3")
  std::vector<std::string> steps;
  double fanSale, motorSale, position;  // the fan's and the motor's row, the position
};

void PrintTo(const TOwnMotorPriceCase& c, std::ostream* os) { *os << c.name; }

class OwnMotorPriceTest : public FanProjectLinkTest,
                          public ::testing::WithParamInterface<TOwnMotorPriceCase> {
 protected:
  void ConnectWithDialogs(TFanViewer& viewer) {
    Connect(viewer);
    TFanViewServices services = viewer.Services();
    services.Dialogs = &dialogs;
    viewer.SetServices(services);
  }
  // The figure of a price text, with or without grouping and currency symbol.
  static double Figure(const std::string& text) {
    std::string digits;
    for (char c : text)
      if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    return std::strtod(digits.c_str(), nullptr);
  }
  static const TAccessorie* MotorRow(const TVariante& v) {
    for (const auto& a : v.Accessories())
      if (a->ArtType == atMot && a->ArtNo == v.fMotordaten.ArtNr) return a.get();
    return nullptr;
  }
  // The position's rows and sums in the project: the panel's rows and price, the project's
  // sum and the CSV's lines and sum.
  void ExpectPositionAddsUp(TProject& p, const TOwnMotorPriceCase& c) {
    ASSERT_EQ(p.Items.Count(), 1);
    TProjectItem& item = *p.Items.GetItem(0);
    EXPECT_EQ(item.GetPosition(), "Pos 3");
    const TAccessorie& fan = item.PIFan();
    EXPECT_NEAR(fan.Anzahl * fan.SalePrice(item.FDiscount), c.fanSale, 0.005);
    const TAccessorie* motor = MotorRow(*item.ArtNoItem);
    ASSERT_NE(motor, nullptr);
    EXPECT_NEAR(motor->Anzahl * motor->Price, c.motorSale, 0.005);
    EXPECT_NEAR(motor->Anzahl * motor->SalePrice(item.FDiscount), c.motorSale, 0.005);

    ScriptedPrompts editorPrompts;
    TProjectEditorModel editor(p, editorPrompts);
    editor.FillData();
    ASSERT_EQ(editor.Panels().size(), 1u);
    TProjectItemModel& panel = *editor.Panels()[0];
    for (const bool retyped : {false, true}) {
      SCOPED_TRACE(retyped ? "discount typed again on the panel" : "panel");
      if (retyped) {
        ASSERT_TRUE(panel.SetDiscountText("10"));
      }
      const TPanelTexts texts = panel.Texts();
      double rows = Figure(texts.FanPrice);
      for (const auto& row : panel.Rows()) rows += Figure(row->Texts().Price);
      EXPECT_NEAR(rows, c.position, 0.005) << texts.FanPrice;
      EXPECT_NEAR(Figure(texts.PriceEdit), c.position, 0.005) << texts.PriceEdit;
      p.ReCalc();
      EXPECT_NEAR(p.Price, c.position, 0.005);
    }

    TExportOptions options;
    options.Price = true;
    TExportContext context;
    const std::vector<TCsvRow> csv = ProjectCsvRows(p, options, context);
    double lines = 0, total = -1;
    for (const TCsvRow& row : csv) {
      if (row.size() > 6 && row[0] == "Pos 3") lines += Figure(row[6]);
      if (!row.empty() && row[0] == "Summe") total = Figure(row.back());
    }
    EXPECT_NEAR(lines, c.position, 0.005);
    EXPECT_NEAR(total, c.position, 0.005);
  }

  ScriptedPrompts addPrompts;
  test::ScriptedViewDialogs dialogs;
};

TEST_P(OwnMotorPriceTest, EveryTotalIsTheSumOfItsRows) {
  const TOwnMotorPriceCase& c = GetParam();
  const char* type = "PLGN 450";
  TFanViewer view, reopened;
  ConnectWithDialogs(view);
  view.Load(views.Request(type, 1));
  ASSERT_NE(view.SelVar(), nullptr);
  const std::string frame = c.ownFanArticle ? "90L" : view.SelVar()->fMotordaten.Baugroesse;
  dialogs.OnMotorPage = [&](const TOwnMotorSetup&, TMotorDaten& motor) {
    motor = TMotorDaten{};  // as the dialog gives it: its price the user's, not discountable
    motor.ID = 100;
    motor.f = 50;
    motor.ArtNr = c.ownFanArticle ? "MOT-15" : "M1";
    motor.Baugroesse = frame;
    motor.Polzahl = "4";
    motor.PNenn = 1.5;
    motor.NNenn = 1450;
    motor.HK_Preis = c.ownFanArticle ? 250 : 500;
    return true;
  };
  dialogs.OnArticlePage = [](TOwnMotorArticle& a) {
    a.EditFanArtNo = "FAN-OWN-1";
    a.EditFanName = "Own fan";
    a.EditFanPrice = "700";
    return true;
  };
  dialogs.OnFanCount = [](TFanCount& count) {
    count.Edit1 = "4";
    return true;
  };
  for (const std::string& step : c.steps) {
    SCOPED_TRACE(step);
    if (step == "count") view.GB_FanCountClick();
    if (step == "discount") {
      ASSERT_TRUE(view.EditDiscountChange("10", nullptr));
    }
    if (step == "motor") view.CreateMyMotor(50);
    if (step == "add") {
      addPrompts.AnswerInput(prOK, "Pos 3");
      ASSERT_TRUE(AddToProject(view, addPrompts));
    }
  }
  addPrompts.AnswerInput(prOK, "Pos 3");  // asked only when not added before
  ASSERT_TRUE(OverwriteInProject(view, addPrompts));
  ASSERT_TRUE(view.SelVar() != nullptr && view.SelVar()->CustomMotor);
  if (c.ownFanArticle) {
    EXPECT_EQ(view.SelVar()->ArtNr, "FAN-OWN-1");
  }
  EXPECT_NEAR(view.SelVar()->SumPrice(), c.position, 0.005) << "the view's sum";
  {
    SCOPED_TRACE("project");
    ExpectPositionAddsUp(project, c);
  }

  pugi::xml_document file;
  project.AddToXML(file.append_child("ProjectData"));
  TProject back;
  ASSERT_TRUE(back.LoadFromXML(file.child("ProjectData")));
  {
    SCOPED_TRACE("project read back");
    ExpectPositionAddsUp(back, c);
  }
  ConnectWithDialogs(reopened);
  reopened.Services().Host.Project = &back;
  reopened.SetMyPI(back.Items.GetItem(0));
  reopened.Load(views.Request(type, 1));
  LoadDataFromProject(reopened);
  ASSERT_TRUE(reopened.SelVar() != nullptr && reopened.SelVar()->CustomMotor);
  EXPECT_NEAR(reopened.SelVar()->SumPrice(), c.position, 0.005) << "the view opened again";
}

// Four fans with the own fan article FAN-OWN-1 (700) and the own motor MOT-15 (250) at
// 10 %: the fan 2,800.00 less 10 % = 2,520.00, the motor 1,000.00 as it is, 3,520.00 in all.
// One fan of the catalogue's variant of the motor's frame (629.00 and its accessories
// 90.00: 566.10 and 81.00 at 10 %) with an own motor of 500: 1,147.10.
const TOwnMotorPriceCase kOwnMotorPriceCases[] = {
    {"CountDiscountAddMotor", true, {"count", "discount", "add", "motor"}, 2520, 1000, 3520},
    {"CountDiscountMotor", true, {"count", "discount", "motor"}, 2520, 1000, 3520},
    {"DiscountCountMotor", true, {"discount", "count", "motor"}, 2520, 1000, 3520},
    {"MotorCountDiscount", true, {"motor", "count", "discount"}, 2520, 1000, 3520},
    {"MotorDiscountAddCount", true, {"motor", "discount", "add", "count"}, 2520, 1000, 3520},
    {"AddCountMotorDiscountTypedAgain",
     true,
     {"add", "count", "motor", "discount", "discount"},
     2520,
     1000,
     3520},
    {"CatalogueFanDiscountMotor", false, {"discount", "motor"}, 566.10, 500, 1147.10},
    {"CatalogueFanAddMotorDiscount", false, {"add", "motor", "discount"}, 566.10, 500, 1147.10},
};

INSTANTIATE_TEST_SUITE_P(Sample, OwnMotorPriceTest, ::testing::ValuesIn(kOwnMotorPriceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zephra
