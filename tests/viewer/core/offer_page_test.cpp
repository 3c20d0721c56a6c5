// The offer page's model on the sample catalogue: clicks, typed quantities, the tender
// preview hook, the buttons with their dialogs, and the special articles of a fan grid
// (XRCN 400) and of plain fans.

#include "viewer/core/offer_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "calc/model/calc_bd.h"
#include "calc/model/offer_dialogs.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "engine/zephra_records.h"
#include "project/model/project.h"
#include "tests/support/fan_view_fixture.h"
#include "viewer/core/datasheet_source.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/project_link.h"

namespace zephra::test {
namespace {

// Column positions (X inside the list) of the quantity, article and optional columns.
constexpr int kQuantityX = 10;
constexpr int kArticleX = 100;
constexpr int kOptionalX = 46 + 355 + 115 + 10;

// Dialogs answered by the test; a missing hook cancels.
class ScriptedOfferDialogs : public IOfferDialogs, public IOfferListDialogs {
 public:
  int SelectBeltDrive(const TBeltDriveRequest& request, std::string& result) override {
    Calls.push_back("belt");
    return OnBeltDrive ? OnBeltDrive(request, result) : 2;
  }
  bool SelectAirbox(TQmADOCom&, TQmADOQuery&, const TAccessorie& acc, double, int,
                    TAirboxChoice& choice) override {
    Calls.push_back("airbox");
    return OnAirbox && OnAirbox(acc, choice);
  }
  bool CalcCommissioning(const std::string& id, const std::string&, double& price) override {
    Calls.push_back("commissioning " + id);
    return OnCommissioning && OnCommissioning(price);
  }
  std::string PickAccessory() override {
    Calls.push_back("search");
    return Picked;
  }
  bool EditNote(std::string& text) override {
    Calls.push_back("note");
    return OnNote && OnNote(text);
  }
  bool EditOwnArticle(TOwnArticle& article, const std::string& okCaption) override {
    Calls.push_back("own " + okCaption);
    if (OwnAnswers.empty()) return false;
    article = OwnAnswers.front();
    OwnAnswers.erase(OwnAnswers.begin());
    return true;
  }

  std::function<int(const TBeltDriveRequest&, std::string&)> OnBeltDrive;
  std::function<bool(const TAccessorie&, TAirboxChoice&)> OnAirbox;
  std::function<bool(double&)> OnCommissioning;
  std::function<bool(std::string&)> OnNote;
  std::string Picked;
  std::vector<TOwnArticle> OwnAnswers;  // OK with each in turn, then cancel
  std::vector<std::string> Calls;
};

class TenderPart : public IFanViewPart {
 public:
  void TenderPreviewDue(TFanViewer&) override { ++Rebuilds; }
  int Rebuilds = 0;
};

class OfferModelTest : public ::testing::Test {
 protected:
  OfferModelTest() {
    Globals().Messages = &messages;
    viewer.AddPart(tender);
  }
  ~OfferModelTest() override { Globals().Messages = nullptr; }

  void Load(const std::string& vTyp, const std::function<void(TFanViewRequest&)>& adjust = {}) {
    TFanViewRequest request = views.Request(vTyp);
    if (adjust) adjust(request);
    viewer.Load(request);
    ASSERT_NE(viewer.SelVar(), nullptr);
  }
  // XRCN 400 in an opening of 650 x 650 mm (searched 1000 x 900) with room for 4 fans.
  void LoadGrid(TRailSystem rails = rasOnlyTop, TGeoSystem geo = gsmm) {
    Load("XRCN 400", [&](TFanViewRequest& r) {
      TFGData& g = r.FGData;
      g.FreeWidth = g.FreeWOriginal = 1000;
      g.FreeHeight = g.FreeHOriginal = 900;
      g.FreeLength = g.FreeLOriginal = 500;
      g.minWidth = g.minHeight = 650;
      g.maxWidth = g.maxHeight = 1500;
      g.maxFanCount = 4;
      g.RailSystem = rails;
      g.GeoSystem = geo;
    });
  }
  TVariante& Variant() { return *viewer.SelVar(); }
  const std::vector<TAccessorie*>& Accessories() { return model.Rows(TOfferList::olAccessories); }
  int RowOf(const std::string& artNo) {
    const auto& rows = Accessories();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[i]->ArtNo == artNo) return i;
    return -1;
  }
  int RowOfKind(const std::string& kind) {
    const auto& rows = Accessories();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[i]->AccType == kind) return i;
    return -1;
  }
  // The catalogue's article numbers of an accessory kind, shallow housings first.
  std::vector<std::string> ArticlesOfKind(const std::string& kind) {
    TQmADOQuery q;
    q.SetADOCom(&viewer.Engine().MyADOCom());
    q.SetSQL("SELECT ArtNo FROM ZubDoku WHERE AccType=:k ORDER BY Tiefe");
    q.SetParam("k", kind);
    q.Open();
    std::vector<std::string> numbers;
    for (q.First(); !q.Eof(); q.Next()) numbers.push_back(q.AsString("ArtNo"));
    q.Close();
    return numbers;
  }
  // A case of this kind added by number; its row (-1 when it was removed).
  int AddCase(const std::string& kind, std::size_t index = 0) {
    const std::vector<std::string> numbers = ArticlesOfKind(kind);
    EXPECT_GT(numbers.size(), index) << kind;
    if (numbers.size() <= index) return -1;
    viewer.Offer().AddAccessoryByArtNo(numbers[index], 0, false);
    return RowOfKind(kind);
  }
  TAccessorie& AddOwnRow(const char* kind, int quantity = 0) {
    TAccessorie& a = Variant().Accessories().AddItem();
    a.ArtNo = std::string("OWN-") + kind;
    a.AccType = kind;
    a.Anzahl = quantity;
    model.FillAccessories();
    return a;
  }

  SampleViewsFixture views;
  RecordedMessages messages;
  ScriptedPrompts prompts;
  ScriptedOfferDialogs dialogs;
  TenderPart tender;
  TFanViewer viewer;
  TOfferModel model{viewer, {&dialogs, &dialogs, &prompts}};
};

// ---- Plain fans -------------------------------------------------------------------------

TEST_F(OfferModelTest, ClicksOrderMinCountAndToggleOnlyTheOptionalColumn) {
  Load("WAX 250-4E");
  for (TAccessorie* f : model.Rows(TOfferList::olFans)) f->Anzahl = 0;
  TAccessorie& fan = *model.Article(TOfferList::olFans, 0);
  fan.Min_Count = 4;
  model.Click(TOfferList::olFans, 0, kArticleX);
  EXPECT_EQ(fan.Anzahl, 4);
  EXPECT_EQ(viewer.AngebotAnzahl(), 4);
  EXPECT_EQ(viewer.Offer().SelFanArticle(), &fan);

  TAccessorie& plain = AddOwnRow("");
  const int row = RowOf(plain.ArtNo);
  // The last pixel of the quantity column hits it; one further on the article.
  model.Click(TOfferList::olAccessories, row, 46);
  EXPECT_TRUE(model.CountHit());
  EXPECT_EQ(plain.Anzahl, 1) << "Min_Count 0 orders one";
  model.Click(TOfferList::olAccessories, row, 47);
  EXPECT_FALSE(model.CountHit());
  EXPECT_FALSE(plain.Alternative);
  model.Click(TOfferList::olAccessories, row, 46 + 355 + 115 + 20);  // right edge: optional
  EXPECT_TRUE(plain.Alternative);
  EXPECT_EQ(model.RowView(TOfferList::olAccessories, row).TextColour, kOfferAlternativeText);
  EXPECT_EQ(model.RowView(TOfferList::olAccessories, row).Mark, omAlternative);
  model.Click(TOfferList::olAccessories, row, 46 + 355 + 115 + 21);
  EXPECT_TRUE(plain.Alternative) << "the single-price column toggles nothing";

  plain.MustHave = true;
  model.Click(TOfferList::olAccessories, row, kOptionalX);
  EXPECT_TRUE(plain.Alternative) << "a mandatory row keeps its mark";
  EXPECT_EQ(model.RowView(TOfferList::olAccessories, 0).Background, kOfferEvenRow);
  EXPECT_EQ(model.RowView(TOfferList::olAccessories, 1).Background, kOfferOddRow);
}

TEST_F(OfferModelTest, ZeroInTheFanRowDropsTheFanArticleFromTheTotals) {
  Load("WAX 250-4E");
  for (TAccessorie* a : Accessories()) a->Anzahl = 0;
  for (TAccessorie* f : model.Rows(TOfferList::olFans)) f->Anzahl = 0;
  TAccessorie& fan = *model.Article(TOfferList::olFans, 0);
  fan.Price = 1000;
  fan.Anzahl = 1;
  TAccessorie& extra = AddOwnRow("", 1);
  extra.Price = 200;
  EXPECT_EQ(model.Totals().ListPrice, "1,200.00");

  EXPECT_FALSE(model.CanEdit(TOfferList::olFans, 0)) << "quantity column not hit";
  model.PressF2();
  ASSERT_TRUE(model.CanEdit(TOfferList::olFans, 0));
  EXPECT_EQ(model.Edited(TOfferList::olFans, 0, "1000"), "1") << "refused";
  EXPECT_EQ(model.Edited(TOfferList::olFans, 0, "0"), "0");
  EXPECT_EQ(viewer.Offer().SelFanArticle(), nullptr);
  EXPECT_EQ(model.Totals().ListPrice, "200.00");

  EXPECT_EQ(model.Edited(TOfferList::olFans, 0, "999"), "999");
  EXPECT_EQ(viewer.Offer().SelFanArticle(), &fan);
  EXPECT_EQ(viewer.AngebotAnzahl(), 999);
  EXPECT_EQ(model.Edited(TOfferList::olAccessories, RowOf(extra.ArtNo), "-3"), "0");
}

// Four fans whose fan article was set to 0 and clicked back into the offer: the standard
// quantities come back, and the fan article, what is ordered once per fan and what is
// included in it come four times, one in each fan.
TEST_F(OfferModelTest, FanArticleClickedBackOrdersForEachFan) {
  Load("PLG 400-EC", [](TFanViewRequest& r) { r.FanCount = 4; });
  const auto& fans = model.Rows(TOfferList::olFans);
  const auto ordered =
      std::find_if(fans.begin(), fans.end(), [](const TAccessorie* f) { return f->Anzahl > 0; });
  ASSERT_NE(ordered, fans.end());
  const int row = static_cast<int>(ordered - fans.begin());
  TAccessorie& fan = **ordered;
  model.PressF2();
  ASSERT_EQ(model.Edited(TOfferList::olFans, row, "0"), "0");
  model.Click(TOfferList::olFans, row, kArticleX);
  EXPECT_EQ(fan.Anzahl, 4);
  EXPECT_EQ(viewer.AngebotAnzahl(), 4);
  int included = 0;
  for (const TAccessorie* a : Accessories()) {
    if (a->Anzahl == 0 || !(OrderedPerFan(a->AccType) || a->AccIncluded)) continue;
    included += a->AccIncluded ? 1 : 0;
    EXPECT_EQ(a->Anzahl, 4) << a->ArtNo << " " << a->AccType;
  }
  EXPECT_GT(included, 0) << "the sample fan's connector";
}

// Quantity changes by a click rebuild the tender preview, except on the quantity
// column (the editor follows); leaving the list always does.
TEST_F(OfferModelTest, TenderPreviewFollowsClicksAndLeavingTheList) {
  Load("WAX 250-4E");
  TAccessorie& a = AddOwnRow("");
  const int row = RowOf(a.ArtNo);
  tender.Rebuilds = 0;
  model.Click(TOfferList::olAccessories, row, kQuantityX);
  EXPECT_EQ(tender.Rebuilds, 0);
  a.Anzahl = 0;
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(tender.Rebuilds, 1);
  model.Click(TOfferList::olAccessories, row, kArticleX);  // no change
  EXPECT_EQ(tender.Rebuilds, 1);
  model.LeaveList();
  EXPECT_EQ(tender.Rebuilds, 2);
}

TEST_F(OfferModelTest, OwnArticlesAskAgainForAListedNumberThenAddEditAndDelete) {
  Load("WAX 250-4E");
  const std::string listed = Accessories().front()->ArtNo;
  dialogs.OwnAnswers = {{"2", listed, "Frame", "12,5"}, {"-4", "MY-1", "Frame", "12.5"}};
  prompts.AnswerAsk(prYes);
  model.AddOwnArticle();
  ASSERT_TRUE(prompts.AllAnswered());
  EXPECT_EQ(prompts.Records().at(0).Text, kOwnArtNoListed);
  const int row = RowOf("MY-1");
  ASSERT_GE(row, 0);
  const TAccessorie& own = *Accessories()[row];
  EXPECT_EQ(own.ArtType, atCAcc);
  EXPECT_EQ(own.Anzahl, 0) << "a negative quantity counts as 0";
  EXPECT_EQ(own.Price, 12.5);
  EXPECT_EQ(model.RowView(TOfferList::olAccessories, row).Texts.ArtNo, "*MY-1");
  EXPECT_TRUE(model.ExtraArticleVisible());

  const int count = static_cast<int>(Accessories().size());
  dialogs.OwnAnswers = {{"1", "MY-1", "Other", "1"}};
  prompts.AnswerAsk(prNo);
  model.AddOwnArticle();
  EXPECT_EQ(static_cast<int>(Accessories().size()), count) << "No ends without adding";

  model.Select(TOfferList::olAccessories, row);
  EXPECT_TRUE(model.EditVisible());
  EXPECT_TRUE(model.DeleteVisible());
  dialogs.OwnAnswers = {{"3", "MY-2", "Frame 2", "20"}};
  model.EditOwnArticle(row);
  EXPECT_EQ(dialogs.Calls.back(), "own Speichern");
  ASSERT_EQ(RowOf("MY-2"), row);
  EXPECT_EQ(Accessories()[row]->Anzahl, 3);

  model.Select(TOfferList::olAccessories, 0);
  EXPECT_FALSE(model.DeleteVisible()) << "a catalogue accessory stays";
  model.DeleteAccessory(0);
  EXPECT_EQ(static_cast<int>(Accessories().size()), count);
  model.DeleteAccessory(row);
  EXPECT_EQ(RowOf("MY-2"), -1);
  EXPECT_FALSE(model.ExtraArticleVisible());
  EXPECT_TRUE(model.QuickInfo().ArtNo.empty());
}

TEST_F(OfferModelTest, DirectSearchAddsOnceAndTheNoteComesFromItsDialog) {
  Load("WAX 250-4E");
  const std::string listed = Accessories().front()->ArtNo;
  dialogs.Picked = listed;
  model.AddAccessory();
  ASSERT_EQ(messages.Entries().size(), 1u);
  EXPECT_EQ(messages.Entries()[0].Text, kArtNoInList);
  dialogs.Picked.clear();
  const std::size_t count = Accessories().size();
  model.AddAccessory();
  EXPECT_EQ(Accessories().size(), count);

  TProjectItem position;
  viewer.SetMyPI(&position);
  dialogs.OnNote = [](std::string& text) {
    text += "\nsecond";
    return true;
  };
  viewer.Offer().SetNote("first");
  position.FDirty = false;
  model.EditNote();
  EXPECT_EQ(viewer.Offer().Note(), "first\nsecond");
  EXPECT_TRUE(position.FDirty);
  viewer.SetMyPI(nullptr);
}

TEST_F(OfferModelTest, QuickInformationOfACatalogueAccessory) {
  Load("WAX 250-4E");
  TAccessorie* guard = nullptr;
  for (TAccessorie* a : Accessories())
    if (!a->PDFFile.empty() && !a->AText.empty()) guard = a;
  ASSERT_NE(guard, nullptr);
  guard->Anzahl = 1;
  model.Select(TOfferList::olAccessories, RowOf(guard->ArtNo));
  const TOfferQuickInfo& info = model.QuickInfo();
  EXPECT_EQ(info.ArtNo, guard->ArtNo);
  EXPECT_EQ(info.ShortText, guard->KBText);
  EXPECT_EQ(info.Picture, guard->PicID);
  EXPECT_EQ(info.TenderHint, !Variant().AText.empty());
  ASSERT_GE(info.Documents.size(), 2u);
  EXPECT_EQ(info.Documents[0].Kind, dkAccessoryInfo);
  EXPECT_EQ(info.Documents[1].Kind, dkTenderDoc);
  EXPECT_EQ(info.Documents[1].Kind2, dkTenderTxt);
  model.Select(TOfferList::olAccessories, -1);
  EXPECT_TRUE(model.QuickInfo().ArtNo.empty());
}

struct BeltCase {
  const char* Name;
  int Result;
  bool ClickOptional;
  int Expected;
  std::vector<std::string> Info;
  int Fans = 0;  // the offer quantity set before the click; 0: as the fan opens
};

class BeltDriveResults : public OfferModelTest, public testing::WithParamInterface<BeltCase> {};

TEST_P(BeltDriveResults, SetTheQuantity) {
  const BeltCase& c = GetParam();
  Load("WAX 250-4E", [](TFanViewRequest& r) { r.SelRTPos = "LG90"; });
  TAccessorie& belt = AddOwnRow("Riementrieb");
  belt.SpecialInfo = {"OLD=1"};
  if (c.Fans > 0) viewer.SetAngebotAnzahl(c.Fans);
  dialogs.OnBeltDrive = [&](const TBeltDriveRequest& request, std::string& result) {
    EXPECT_EQ(request.Design, "LG90");
    result = "BELT=SPZ";
    return c.Result;
  };
  model.Click(TOfferList::olAccessories, RowOf(belt.ArtNo),
              c.ClickOptional ? kOptionalX : kArticleX);
  EXPECT_EQ(dialogs.Calls.size(), 1u);
  EXPECT_EQ(belt.Anzahl, c.Expected);
  EXPECT_EQ(belt.SpecialInfo, c.Info);
  EXPECT_FALSE(c.Result == 5 && belt.Alternative) << "removed: no alternative";
  model.PressF2();
  EXPECT_FALSE(model.CanEdit(TOfferList::olAccessories, RowOf(belt.ArtNo)))
      << "a fan with a belt-drive design";
}

INSTANTIATE_TEST_SUITE_P(
    Results, BeltDriveResults,
    testing::Values(BeltCase{"accepted", 1, false, 1, {"BELT=SPZ"}},
                    BeltCase{"accepted_for_three_fans_one_each", 1, false, 3, {"BELT=SPZ"}, 3},
                    BeltCase{"cancelled_after_the_click_ordered_it", 2, false, 0, {"OLD=1"}},
                    BeltCase{"cancelled_from_the_optional_column", 2, true, 0, {"OLD=1"}},
                    BeltCase{"removed", 5, true, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Belt drives of RBR 450 ------------------------------------------------------------

class BeltDriveTest : public OfferModelTest {
 protected:
  // RBR 450's article 1000163 (4 kW) as the search opens it: count fans at 6796 m3/h and
  // 498 Pa each, the point fixed; the belt-drive position LG90.
  void Open(TFanViewer& view, int count) {
    view.Load(Request(count));
    view.SetOPPoint();
    ASSERT_TRUE(view.SelVar() != nullptr && view.SelVar()->ArtNr == "1000163");
  }
  TFanViewRequest Request(int count) {
    TFanViewRequest request = views.Request("RBR 450");
    request.SelRTPos = "LG90";
    request.FanCount = count;
    request.FindArtNo = "1000163";
    request.Arretiert = true;
    request.LastOP = {6796.0 * count, 498};
    return request;
  }
  // The belt-drive row clicked in the offer of the view: the dialog, answered by answer,
  // gets the request.
  void ClickBeltDrive(TFanViewer& view, TOfferModel& offer,
                      std::function<int(const TBeltDriveRequest&, std::string&)> answer) {
    dialogs.OnBeltDrive = std::move(answer);
    offer.FillAccessories();
    const std::vector<TAccessorie*>& rows = offer.Rows(TOfferList::olAccessories);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
      if (viewer::IsBeltDriveAccessory(*rows[row]))
        return offer.Click(TOfferList::olAccessories, row, kArticleX);
    ADD_FAILURE() << "no belt drive offered for " << view.SelVar()->ArtNr;
  }
  // The design the view's belt drive carries.
  static std::string Design(const TFanViewer& view) {
    for (const auto& a : view.SelVar()->Accessories())
      if (viewer::IsBeltDriveAccessory(*a)) return a->SpecialInfoText();
    return "no belt drive";
  }
  // Opens the position in the view as the project does.
  void Reopen(TFanViewer& view, TProjectItem& item) {
    view.SetMyPI(&item);
    TFanViewRequest request = views.Request("RBR 450");
    request.SelRTPos = "LG90";
    view.Load(request);
    LoadDataFromProject(view);
  }
  TProject project;
};

// Alone at 6796 m3/h, three of them at 20388 m3/h, and the three again from their project
// position: each fan of the three carries a third of the airflow at the whole pressure, so
// the dialog designs one fan's drive, for the shaft power and speed of the single fan and
// with its solution (three times the power found none, "auf Anfrage").
TEST_F(BeltDriveTest, DesignedForOneFanOfTheGroup) {
  struct TDesigned {
    double Power = 0, Speed = 0;
    std::string Drive;
  };
  const auto designed = [this](TFanViewer& view) {
    TOfferModel offer(view, {&dialogs, &dialogs, &prompts});
    TDesigned got;
    ClickBeltDrive(view, offer, [&got](const TBeltDriveRequest& request, std::string&) {
      got = {request.PShaftFan, request.OPSpeed, DesignedBeltDrive(request)};
      return 2;
    });
    return got;
  };
  TFanViewer one, three, reopened;
  Open(one, 1);
  const TDesigned single = designed(one);
  ASSERT_FALSE(single.Drive.empty()) << "one fan";
  EXPECT_NEAR(single.Power, 1.69, 0.01);

  three.Services().Host.Project = reopened.Services().Host.Project = &project;
  Open(three, 3);
  prompts.AnswerInput(prLater);
  ASSERT_TRUE(AddToProject(three, prompts));
  Reopen(reopened, *three.MyPI());
  ASSERT_EQ(reopened.Engine().FanCount(), 3);
  for (TFanViewer* view : {&three, &reopened}) {
    SCOPED_TRACE(view == &three ? "three fans" : "three fans reopened");
    const TDesigned each = designed(*view);
    EXPECT_NEAR(each.Power, single.Power, 1e-9);
    EXPECT_EQ(each.Speed, single.Speed);
    EXPECT_EQ(each.Drive, single.Drive);
  }
}

// The position of three fans with their drive chosen, opened from the project: the
// belt-drive dialog cancelled, or its drive accepted once more, leaves the position as it
// is (no "Overwrite in Project", no question on closing); the drive removed marks it.
TEST_F(BeltDriveTest, DialogMarksThePositionOnlyForAChange) {
  TFanViewer found;
  found.Services().Host.Project = viewer.Services().Host.Project = &project;
  Open(found, 3);
  TOfferModel offer(found, {&dialogs, &dialogs, &prompts});
  std::string chosen;
  const auto accept = [&chosen](const TBeltDriveRequest& request, std::string& result) {
    result = chosen = DesignedBeltDrive(request);
    return 1;
  };
  ClickBeltDrive(found, offer, accept);
  ASSERT_FALSE(chosen.empty());
  prompts.AnswerInput(prLater);
  ASSERT_TRUE(AddToProject(found, prompts));
  TProjectItem& item = *found.MyPI();
  Reopen(viewer, item);
  ASSERT_EQ(Design(viewer), chosen);
  ASSERT_FALSE(item.FDirty);
  const std::pair<const char*, int> answers[] = {{"cancelled", 2}, {"accepted again", 1}};
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    ClickBeltDrive(viewer, model, [&](const TBeltDriveRequest& request, std::string& result) {
      return answer == 1 ? accept(request, result) : answer;
    });
    EXPECT_FALSE(item.FDirty);
    EXPECT_FALSE(viewer.Toolbar().Button("GB_SaveInProject").Visible);
  }
  ClickBeltDrive(viewer, model, [](const TBeltDriveRequest&, std::string&) { return 5; });
  EXPECT_TRUE(item.FDirty) << "the drive removed";
  EXPECT_TRUE(viewer.Toolbar().Button("GB_SaveInProject").Visible);
}

// The drive chosen in the dialog, then a way the view takes: the design stays while the
// fan's speed and shaft power per fan stay (the position opened again, the units switched
// and back, the options setting the point again), and goes where they changed.
class ChosenDriveTest;

struct TDriveWay {
  const char* Name;
  // takes the way from the view; the view that shows the fan afterwards
  std::function<const TFanViewer&(ChosenDriveTest&, TFanViewer&)> Take;
  bool Kept;
};

void PrintTo(const TDriveWay& w, std::ostream* os) { *os << w.Name; }

class ChosenDriveTest : public BeltDriveTest, public ::testing::WithParamInterface<TDriveWay> {
 public:
  const TFanViewer& Reopened(TFanViewer& view) {
    prompts.AnswerInput(prLater);
    EXPECT_TRUE(AddToProject(view, prompts));
    reopened.Services().Host.Project = &project;
    Reopen(reopened, *view.MyPI());
    return reopened;
  }
  TFanViewer reopened;
};

TEST_P(ChosenDriveTest, StaysWhileTheSpeedAndPowerPerFanStay) {
  viewer.Services().Host.Project = &project;
  Open(viewer, 1);
  std::string chosen;
  ClickBeltDrive(viewer, model, [&chosen](const TBeltDriveRequest& request, std::string& result) {
    result = chosen = DesignedBeltDrive(request);
    return 1;
  });
  ASSERT_FALSE(chosen.empty());
  ASSERT_EQ(Design(viewer), chosen);
  const TFanViewer& shown = GetParam().Take(*this, viewer);
  ASSERT_NE(shown.SelVar(), nullptr);
  EXPECT_EQ(Design(shown), GetParam().Kept ? chosen : std::string());
}

const TFanViewer& SetPoint(TFanViewer& view) {
  view.SetOPPoint();
  return view;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChosenDriveTest,
    ::testing::Values(TDriveWay{"Reopened",
                                [](ChosenDriveTest& t, TFanViewer& v) -> const TFanViewer& {
                                  return t.Reopened(v);
                                },
                                true},
                      TDriveWay{"UnitsAndBack",
                                [](ChosenDriveTest&, TFanViewer& v) -> const TFanViewer& {
                                  for (int unit : {2, 1, 0}) {
                                    Globals().SelUnit = unit;
                                    v.SetUnit();
                                    SetPoint(v);
                                  }
                                  return v;
                                },
                                true},
                      TDriveWay{"PointSetAgain",
                                [](ChosenDriveTest&, TFanViewer& v) -> const TFanViewer& {
                                  return SetPoint(v);
                                },
                                true},
                      TDriveWay{"AnotherPoint",
                                [](ChosenDriveTest&, TFanViewer& v) -> const TFanViewer& {
                                  v.Engine().SetOPVol(6000);
                                  return SetPoint(v);
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A sheet value as text (a number in full).
std::string SheetText(const viewer::TSheetValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return std::to_string(*number);
  return {};
}

// Three fans with their drive chosen, stored in their project position, then the fan count
// set (Ctrl+N) to one and back to three: at one fan each fan runs at another speed and
// shaft power, so the design is set aside with a warning that names both counts and the
// sheet prints no drive; back at three it is there again as it was, without a second word,
// and the position that holds it is not marked changed.
TEST_F(BeltDriveTest, FanCountSetsTheDesignAsideAndBringsItBack) {
  test::ScriptedViewDialogs viewDialogs;
  TFanViewServices services = viewer.Services();
  services.Dialogs = &viewDialogs;
  services.Host.Project = &project;
  viewer.SetServices(services);
  test::PartialLoadsPart partialLoads;  // as the curve page computes them
  viewer.AddPart(partialLoads);
  Open(viewer, 3);
  std::string chosen;
  ClickBeltDrive(viewer, model, [&chosen](const TBeltDriveRequest& request, std::string& result) {
    result = chosen = DesignedBeltDrive(request);
    return 1;
  });
  ASSERT_FALSE(chosen.empty());
  prompts.AnswerInput(prLater);
  ASSERT_TRUE(AddToProject(viewer, prompts));
  TProjectItem& item = *viewer.MyPI();
  const auto setCount = [&](const std::string& count) {
    viewDialogs.OnFanCount = [count](TFanCount& d) {
      d.Edit1 = count;
      return true;
    };
    viewer.GB_FanCountClick();
    ASSERT_EQ(viewer.Engine().FanCount(), std::stoi(count));
  };
  const auto sheetHasDrive = [this] {
    viewer::TDataSheetSource sheet;
    viewer::FillDataSheetSource(viewer.Engine(), viewer.Fan(), viewer.Arretiert(), sheet);
    return sheet.HasRTInfo;
  };
  ASSERT_TRUE(sheetHasDrive());

  setCount("1");
  EXPECT_NE(Design(viewer), chosen);
  EXPECT_FALSE(sheetHasDrive());
  ASSERT_EQ(viewDialogs.Refusals.size(), 1u) << "the design set aside without a word";
  const std::string& warning = viewDialogs.Refusals[0];
  EXPECT_NE(warning.find(" 3"), std::string::npos) << warning;
  EXPECT_NE(warning.find(" 1"), std::string::npos) << warning;
  EXPECT_EQ(warning.find("COUNT"), std::string::npos) << warning;
  EXPECT_TRUE(item.FDirty);

  setCount("3");
  EXPECT_EQ(Design(viewer), chosen);
  EXPECT_TRUE(sheetHasDrive());
  EXPECT_EQ(viewDialogs.Refusals.size(), 1u);
  EXPECT_FALSE(item.FDirty);
  EXPECT_FALSE(viewer.Toolbar().Button("GB_SaveInProject").Visible);
}

// The sheet of three fans with their drive prints the drive's block for one fan: the
// airflow, pressures, shaft power and speed of the single fan at a third of the airflow,
// the shaft power the drive was designed with, under a heading that says "per fan".
TEST_F(BeltDriveTest, SheetPrintsTheFiguresOfTheFanTheDriveIsFor) {
  struct TSheet {
    std::map<std::string, std::string> Values;
    double DesignPower = 0;
  };
  const auto sheetOf = [this](int count) {
    TFanViewer view;
    TOfferModel offer(view, {&dialogs, &dialogs, &prompts});
    Open(view, count);
    TSheet sheet;
    ClickBeltDrive(view, offer, [&sheet](const TBeltDriveRequest& request, std::string& result) {
      sheet.DesignPower = request.PShaftFan;
      result = DesignedBeltDrive(request);
      return result.empty() ? 2 : 1;
    });
    viewer::TDataSheetSource source;
    viewer::FillDataSheetSource(view.Engine(), view.Fan(), view.Arretiert(), source);
    EXPECT_TRUE(source.HasRTInfo);
    for (const char* name : {"RiementriebDatenblatt", "BD_Airflow_Value", "BD_statPress_Value",
                             "BD_totPress_Value", "BD_VentPower_Value", "BD_SetSpeed_Value"})
      sheet.Values[name] = SheetText(viewer::DataSheetValue(source, name));
    return sheet;
  };
  const TSheet one = sheetOf(1), three = sheetOf(3);
  for (const char* name : {"BD_Airflow_Value", "BD_statPress_Value", "BD_totPress_Value",
                           "BD_VentPower_Value", "BD_SetSpeed_Value"})
    EXPECT_EQ(three.Values.at(name), one.Values.at(name)) << name;
  EXPECT_NEAR(std::stod(three.Values.at("BD_VentPower_Value")), three.DesignPower, 0.01);
  const std::string heading = TranslateTextTo("Riementriebauslegung", Globals().PrintLanguage);
  EXPECT_EQ(one.Values.at("RiementriebDatenblatt"), heading);
  EXPECT_EQ(three.Values.at("RiementriebDatenblatt"),
            heading + " (" + TranslateTextTo("je Ventilator", Globals().PrintLanguage) + ")");
}

// ---- Fan grid -----------------------------------------------------------------------------

TEST_F(OfferModelTest, GridRailsOnBothSidesAreMandatoryAndFreePlacesNeverNegative) {
  LoadGrid(rasBoth);
  const int rail = RowOfKind("FG_RAIL");
  ASSERT_GE(rail, 0);
  Accessories()[rail]->Min_Count = 3;
  model.FillAccessories();
  TAccessorie& a = *Accessories()[rail];
  EXPECT_EQ(a.Anzahl, 6);
  model.Click(TOfferList::olAccessories, rail, kOptionalX);
  EXPECT_FALSE(a.Alternative);
  const int places = RowOfKind("FG_EDVB");
  ASSERT_GE(places, 0);
  EXPECT_EQ(Accessories()[places]->Anzahl, 4 - Variant().FanCount);

  TFGData grid = viewer.FGDaten();
  grid.maxFanCount = 0;  // no opening
  viewer.SetFGData(grid);
  model.FillAccessories();
  EXPECT_EQ(Accessories()[RowOfKind("FG_EDVB")]->Anzahl, 0);
  EXPECT_EQ(Accessories()[RowOfKind("FG_EDVB")]->Min_Count, 0);
}

// The sample grid's rails as the grid is mounted: a rail per rail position, the upper
// holding rail unless the grid hangs on both rails.
TEST_F(OfferModelTest, SampleGridRailsFollowTheRailSystem) {
  struct {
    TRailSystem rails;
    int rail, upperHolding;
  } const cases[] = {{rasNone, 0, 1}, {rasOnlyTop, 1, 1}, {rasOnlyBottom, 1, 1}, {rasBoth, 2, 0}};
  for (const auto& c : cases) {
    LoadGrid(c.rails);
    const int rail = RowOfKind("FG_RAIL");
    const int upper = RowOfKind("FG_OHS");
    ASSERT_GE(rail, 0);
    ASSERT_GE(upper, 0);
    EXPECT_EQ(Accessories()[rail]->Anzahl, c.rail) << "rail system " << c.rails;
    EXPECT_EQ(Accessories()[rail]->MustHave, c.rails != rasNone) << "rail system " << c.rails;
    EXPECT_EQ(Accessories()[upper]->Anzahl, c.upperHolding) << "rail system " << c.rails;
  }
}

// The commissioning dialog on a click into its row: OK orders the row at the dialog's
// price; Cancel leaves the row as it was before the click, not ordered, or ordered at its
// price.
TEST_F(OfferModelTest, CommissioningOkSetsThePriceCancelLeavesTheRow) {
  LoadGrid();
  const int row = RowOfKind("AIBN_1");
  ASSERT_GE(row, 0);
  TAccessorie& a = *Accessories()[row];
  ASSERT_EQ(a.Anzahl, 0);
  const double listed = a.Price;
  dialogs.OnCommissioning = nullptr;
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(dialogs.Calls.back(), "commissioning AIBN_1");
  EXPECT_EQ(a.Anzahl, 0) << "not ordered by a cancelled dialog";
  EXPECT_EQ(a.Price, listed);

  dialogs.OnCommissioning = [](double& price) {
    price = 450;
    return true;
  };
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(a.Anzahl, 1);
  EXPECT_EQ(a.Price, 450);
  dialogs.Calls.clear();
  dialogs.OnCommissioning = nullptr;
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(dialogs.Calls.back(), "commissioning AIBN_1");
  EXPECT_EQ(a.Anzahl, 1) << "the ordered commissioning stays";
  EXPECT_EQ(a.Price, 450);
}

TEST_F(OfferModelTest, SmallestFittingCaseAndCustomLengthOnRequest) {
  LoadGrid();
  const std::vector<std::string> small = ArticlesOfKind("CASE_SMALL");
  ASSERT_EQ(small.size(), 3u);
  const int row = AddCase("CASE_SMALL", 2);  // the deepest one
  ASSERT_GE(row, 0);
  EXPECT_EQ(Accessories()[row]->ArtNo, small[0]) << "the shallowest fitting housing";
  EXPECT_EQ(Accessories()[row]->Depth, 400);

  const int custom = AddCase("CASE_X");
  ASSERT_GE(custom, 0);
  const TAccessorie& x = *Accessories()[custom];
  const std::vector<std::string> fitting = ArticlesOfKind("CASE_SMALL");
  EXPECT_NE(std::find(fitting.begin(), fitting.end(), x.ArtNo), fitting.end())
      << "the narrowest housing deep enough, its number whole: " << x.ArtNo;
  EXPECT_EQ(x.Depth, 0);
  EXPECT_EQ(x.Price, -1);
  Accessories()[custom]->Anzahl = 1;
  EXPECT_EQ(model.Totals().SalePrice, "auf Anfrage");

  // Nothing fits: a real case stays as it was, a sized placeholder goes.
  TFGData grid = viewer.FGDaten();
  grid.minWidth = grid.minHeight = 5000;
  viewer.SetFGData(grid);
  TAccessorie& placeholder = AddOwnRow("CASE_SMALL");
  placeholder.ArtNo = "QXB-001";
  model.FillAccessories();
  EXPECT_EQ(RowOf("QXB-001"), -1);
  EXPECT_EQ(RowOf(small[0]), row);
}

TEST_F(OfferModelTest, CaseKindIsABoundValue) {
  LoadGrid();
  TAccessorie a;
  a.AccType = "CASE_SMALL' OR '1'='1";
  a.ArtNo = "KEEP";
  EXPECT_TRUE(model.LookupCaseArticle(a));
  EXPECT_EQ(a.ArtNo, "KEEP");
}

TEST_F(OfferModelTest, PlainFanGetsCasePlaceholders) {
  Load("WAX 250-4E");
  for (const auto& [kind, number] : std::vector<std::pair<std::string, std::string>>{
           {"CASE_SMALL", "QXB-001"}, {"CASE_LARGE", "QXB-002"}, {"CASE_X", "QXB-000"}}) {
    const int row = AddCase(kind);
    ASSERT_GE(row, 0) << kind;
    EXPECT_EQ(Accessories()[row]->ArtNo, number);
    EXPECT_EQ(Accessories()[row]->Anzahl, 0);
  }
}

// Ordered cases give the opening their sizes; the last one set to 0 hands it back to the
// searched opening, an earlier one still ordered takes over.
TEST_F(OfferModelTest, OpeningFollowsTheOrderedCases) {
  LoadGrid();
  const int small = AddCase("CASE_SMALL");
  const int large = AddCase("CASE_LARGE");
  ASSERT_GE(small, 0);
  ASSERT_GE(large, 0);
  model.Click(TOfferList::olAccessories, small, kArticleX);
  EXPECT_EQ(viewer.FGDaten().FreeWidth, 700);
  model.Click(TOfferList::olAccessories, large, kArticleX);
  EXPECT_EQ(viewer.FGDaten().FreeWidth, 1400);
  EXPECT_EQ(viewer.FGDaten().FreeLength, 400);

  model.Click(TOfferList::olAccessories, large, kQuantityX);
  ASSERT_TRUE(model.CanEdit(TOfferList::olAccessories, large));
  model.Edited(TOfferList::olAccessories, large, "0");
  EXPECT_EQ(viewer.FGDaten().FreeWidth, 700) << "the other case takes over";
  model.Edited(TOfferList::olAccessories, small, "0");
  EXPECT_EQ(viewer.FGDaten().FreeWidth, 1000);
  EXPECT_EQ(viewer.FGDaten().FreeHeight, 900);
  EXPECT_EQ(viewer.FGDaten().FreeLength, 500);
}

TEST_F(OfferModelTest, CustomLengthCaseAsksForTheAirboxFirst) {
  LoadGrid(rasOnlyTop, gsinch);
  const int row = AddCase("CASE_X");
  ASSERT_GE(row, 0);
  TAccessorie& x = *Accessories()[row];
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(x.Anzahl, 0) << "cancelled: the quantity from before the click";
  EXPECT_EQ(viewer.FGDaten().FreeWidth, 1000);
  dialogs.OnAirbox = [](const TAccessorie&, TAirboxChoice& choice) {
    choice = {"AB-1", 1200, 800, 600, "CALCULATED=1 SELLENGTH=600"};
    return true;
  };
  model.Click(TOfferList::olAccessories, row, kArticleX);
  EXPECT_EQ(x.ArtNo, "AB-1");
  EXPECT_DOUBLE_EQ(viewer.FGDaten().FreeWidth, 47.2);
  EXPECT_DOUBLE_EQ(viewer.FGDaten().FreeHeight, 31.5);
  EXPECT_EQ(viewer.Digits(), 1);
  model.FillAccessories();
  EXPECT_EQ(x.ArtNo, "AB-1") << "a calculated housing is left alone";
}

}  // namespace
}  // namespace zephra::test
