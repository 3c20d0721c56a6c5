// The position panels, accessory rows and small dialogs of the project editor without
// widgets.

#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/prompts.h"
#include "project/model/project_editor.h"
#include "tests/support/case_names.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::AddHandAccList;
using test::AddHandFan;

// Drives the project editor's models directly and checks what they show, what they change in the
// project and what they report. The fixture wires one project, scripted prompts and an event
// recorder into a TProjectEditorModel. A test adds positions straight to the project, takes a
// panel through Panel(), edits through it or its rows, then compares texts, prices and recorded
// events. The editor is built from the members declared before it, so it has to stay the last one.
// The archive switch and the unit system are program-wide globals, so a test that changes them
// must put them back. The sort, accessory and CSV models at the end run without an editor.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest() : editor(project, prompts, &events) {}
  // The layout cases set this global; resetting it here also covers a test that an assertion ends
  // early.
  ~PanelTest() override { Globals().Show_Archiv = false; }

  // FillData runs on each call because the tests add positions to the project behind the editor's
  // back; without it a new position would have no panel. An Index outside the panels throws from
  // at() instead of reading past the list. Tests that have already filled the editor read
  // editor.Panels() directly.
  TProjectItemModel& Panel(int Index) {
    editor.FillData();
    return *editor.Panels().at(Index);
  }
  // The recorder writes a position's ID into its event strings, so expected events are built with
  // the same text.
  std::string Id(const TProjectItem& PI) const { return std::to_string(PI.ID()); }

  TProject project;
  ScriptedPrompts prompts;
  test::RecordingEvents events;
  TProjectEditorModel editor;
};

// --- Visibility by type ------------------------------------------------------------

struct TLayoutCase {
  // Type, Archived and ShowArchiv are the input of a case; the remaining flags are what the layout
  // must answer. Article also stands for Compact, which is expected to be its opposite.
  const char* Name;
  TProjItemType Type;
  bool Archived;
  bool ShowArchiv;
  bool OpenFan;
  bool Article;
  bool FanPrices;
  bool OP;
};

class PanelLayout : public PanelTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(PanelLayout, PartsShownByTypeAndArchive) {
  const TLayoutCase& c = GetParam();
  TProjectItem& pi = AddHandFan(project, "A", 10, 1, 1, {{"Z", 5}});
  pi.FItemType = c.Type;
  pi.FFW.Archiv = c.Archived;
  // The point is present and held for each type, so OPVisible can differ between the cases only
  // through the type.
  pi.OPDaten = std::make_unique<TOperatingPoint>();
  pi.OPDaten->sVol = 1000;
  pi.fArretiert = true;
  Globals().Show_Archiv = c.ShowArchiv;
  const TPanelLayout l = Panel(0).Layout();
  EXPECT_EQ(l.Archived, c.Archived);
  EXPECT_EQ(l.OpenFanVisible, c.OpenFan);
  EXPECT_EQ(l.ArticleVisible, c.Article);
  EXPECT_EQ(l.Compact, !c.Article);
  EXPECT_EQ(l.FanPricesVisible, c.FanPrices);
  EXPECT_EQ(l.OPVisible, c.OP);
  // Holds for the accessory types too, because the position has the accessory Z at 5; a piAcc
  // position without accessories hides its prices.
  EXPECT_TRUE(l.PricesVisible);
}

// Being archived takes away the open-fan button only while archived positions are not shown: the
// same archived fan has it again with ShowArchiv set. The other parts follow the type alone, and
// an accessory list has no open-fan button even when it is not archived.
INSTANTIATE_TEST_SUITE_P(
    Types, PanelLayout,
    ::testing::Values(
        TLayoutCase{"fan", piFan, false, false, true, true, true, true},
        TLayoutCase{"fan_archived_hidden", piFan, true, false, false, true, true, true},
        TLayoutCase{"fan_archived_shown", piFan, true, true, true, true, true, true},
        TLayoutCase{"accessories", piAcc, false, false, true, false, true, false},
        TLayoutCase{"accessories_archived", piAcc, true, false, false, false, true, false},
        TLayoutCase{"accessory_list", piSAcc, false, false, false, false, false, false},
        TLayoutCase{"air_curtain", piTLS, false, false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PanelTest, AccessoryPositionWithoutArticlesHidesItsPrices) {
  TProjectItem& pi = AddHandFan(project, "A", 10);
  pi.FItemType = piAcc;
  // The fan's own price of 10 does not count here: as piAcc the position is judged by its
  // accessories, and it has none.
  EXPECT_FALSE(Panel(0).Layout().PricesVisible);
}

// A position and its rows show the catalogue's pictures from the program's picture
// folders: the fan's own category picture from the small-picture folder, an accessory's
// picture by its name in today's folder (the accessory was read with a folder of its
// own), and no picture at all, never a placeholder, where the catalogue names none.
TEST_F(PanelTest, PicturesFromTheProgramsPictureFolders) {
  const test::TempFolder pics;
  pics.Write("80er/FAN_X.png", "png");
  pics.Write("ACC/ACC_1.png", "png");
  TGlobals& g = Globals();
  const std::string pics80 = g.Pics80Dir, acc = g.AccPicsDir;
  g.Pics80Dir = pics.Dir() + "80er/";
  g.AccPicsDir = pics.Dir() + "ACC/";
  TProjectItem& pi = AddHandFan(project, "A", 10, 1, 1, {{"Z", 5}, {"Y", 6}});
  pi.ArtNoItem->CatPicture = "FAN_X.png";
  const TAccessorieList& accessories = pi.ArtNoItem->Accessories();
  // The stored folder differs from AccPicsDir on purpose: only the file name ACC_1.png may survive
  // into the path shown.
  accessories.FindByArtNo("Z")->PicID = "/tmp/earlier/pics/ACC/ACC_1.png";
  accessories.FindByArtNo("Y")->PicID.clear();
  TProjectItemModel& panel = Panel(0);
  EXPECT_EQ(panel.Layout().Picture, pics.Dir() + "80er/FAN_X.png");
  ASSERT_GE(panel.Rows().size(), 2u);
  EXPECT_EQ(panel.Rows()[0]->Layout().Picture, pics.Dir() + "ACC/ACC_1.png");
  EXPECT_EQ(panel.Rows()[1]->Layout().Picture, "");
  pi.ArtNoItem->CatPicture.clear();
  EXPECT_EQ(Panel(0).Layout().Picture, "") << "no category picture: none shown";
  g.Pics80Dir = pics80;
  g.AccPicsDir = acc;
}

// --- Texts ------------------------------------------------------------------------------

TEST_F(PanelTest, TextsOfAlternativeOnRequestAndIncludedArticles) {
  TProjectItem& alt = AddHandFan(project, "ALT", 100, 2, 1, {{"Z-1", 10}});
  alt.SetPIFAlternative(true);
  // A price of -1 means on request: the list price columns say so and the sale price stays empty,
  // also in the sum, although Z-3 has a price of 30.
  TProjectItem& req = AddHandFan(project, "REQ", -1, 1, 1, {{"Z-2", -1}, {"Z-3", 30}});
  req.ArtNoItem->Accessories().GetItem(1)->AccIncluded = true;

  const TPanelTexts a = Panel(0).Texts();
  // Two fans at 100 each: the list price is still worked out for an alternative, and only the sale
  // price gives way to the word.
  EXPECT_EQ(a.FanListPrice, "200.00");
  EXPECT_EQ(a.FanPrice, "Alternative");
  EXPECT_TRUE(a.Grey);
  EXPECT_TRUE(a.Alternative);
  const TRowTexts altRow = editor.Panels()[0]->Rows().at(0)->Texts();
  EXPECT_TRUE(altRow.Grey) << "rows of an alternative fan are grey";
  EXPECT_TRUE(altRow.QuantityTransparent);

  const TPanelTexts r = editor.Panels()[1]->Texts();
  EXPECT_EQ(r.FanListPrice, "auf Anfrage");
  EXPECT_EQ(r.FanPrice, "");
  EXPECT_EQ(r.ListPriceEdit, "auf Anfrage");
  EXPECT_EQ(r.PriceEdit, "");
  const auto& rows = editor.Panels()[1]->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Texts().ListPrice, "auf Anfrage");
  EXPECT_EQ(rows[0]->Texts().Price, "");
  EXPECT_EQ(rows[1]->Texts().Price, "enthalten");
  EXPECT_TRUE(rows[1]->Texts().Grey);
  // An included article belongs to the fan, so its row offers no quantity, deletion or alternative
  // mark of its own.
  const TRowLayout included = rows[1]->Layout();
  EXPECT_FALSE(included.QuantityVisible);
  EXPECT_FALSE(included.DelVisible);
  EXPECT_FALSE(included.AltVisible);
}

TEST_F(PanelTest, SumsAndSalePricesWithTheDiscount) {
  // List sum: 2 x 100 for the fans and 3 x 10 for the accessory, 230 in all. With 10 % off, the
  // fans come to 180 and the row to 27, which together give the 207 of the position.
  TProjectItem& pi = AddHandFan(project, "F", 100, 2, 1, {{"Z-1", 10, 3}});
  pi.SetDiscount(10);
  const TPanelTexts t = Panel(0).Texts();
  EXPECT_EQ(t.ListPriceEdit, "230.00");
  EXPECT_EQ(t.PriceEdit, "207.00");
  EXPECT_EQ(t.FanPrice, "180.00");
  EXPECT_EQ(editor.Panels()[0]->Rows()[0]->Texts().Price, "27.00");
}

// --- Operating point -------------------------------------------------------------------

struct TPointCase {
  // Unit is the number of the unit system, dp the pressure already in that system, and Text the
  // expected figure without its unit.
  const char* Name;
  int Unit;
  double dp;
  const char* Text;
};

class PressureText : public ::testing::TestWithParam<TPointCase> {};

TEST_P(PressureText, DigitsByUnitSystemAndRange) {
  EXPECT_EQ(OPPressureText(GetParam().dp, GetParam().Unit), GetParam().Text);
}

// In unit system 0 the figures have one decimal at 8.76 and 23.46 and none at 50 and 345.4; system
// 1 keeps two decimals, so 1.386 becomes 1.39. A negative pressure gives an empty text.
INSTANTIATE_TEST_SUITE_P(Ranges, PressureText,
                         ::testing::Values(TPointCase{"pa_small", 0, 8.76, "8.8"},
                                           TPointCase{"pa_mid", 0, 23.46, "23.5"},
                                           TPointCase{"pa_fifty", 0, 50, "50"},
                                           TPointCase{"pa_large", 0, 345.4, "345"},
                                           TPointCase{"ls_mid", 2, 12.34, "12.4"},
                                           TPointCase{"inwg", 1, 1.386, "1.39"},
                                           TPointCase{"negative", 0, -5, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PanelTest, ThePointComputedAwayFromTheTargetIsShown) {
  TProjectItem& pi = AddHandFan(project, "F", 10);
  pi.OPDaten = std::make_unique<TOperatingPoint>();
  // sVol and sdp are the target, Vol and dp the computed point. They differ here (3000 against
  // 3123) so that the text reveals which of them was used.
  pi.OPDaten->sVol = 3000;
  pi.OPDaten->sdp = 300;
  pi.OPDaten->Vol = 3123;
  pi.OPDaten->dp = 300;
  TPanelTexts t = Panel(0).Texts();
  EXPECT_EQ(t.OPVol, "3123 m\u00b3/h");
  EXPECT_EQ(t.OPdp, "300 Pa");
  pi.OPDaten->Vol = 3000;
  t = editor.Panels()[0]->Texts();
  EXPECT_EQ(t.OPVol, "3000 m\u00b3/h");
  pi.OPDaten->Vol = 0;  // not computed: the targets
  pi.OPDaten->dp = -4;
  t = editor.Panels()[0]->Texts();
  EXPECT_EQ(t.OPVol, "3000 m\u00b3/h");
  EXPECT_EQ(t.OPdp, "300 Pa");
  // in the units of the program's unit system, which the position's point is held in
  SetSelUnit(1);
  t = editor.Panels()[0]->Texts();
  // Only the unit names change: 3000 and 300 are shown as they are, without conversion.
  EXPECT_EQ(t.OPVol, "3000 cfm");
  EXPECT_EQ(t.OPdp, "300 inWG");
  // The unit system is global; left at 1, it would change the unit names that later tests expect.
  SetSelUnit(0);
}

// A fan position shows the point it holds (stored with its point fixed), whatever its
// figures: at 0 Pa and at no airflow as well; a position stored with a free point shows
// none, though its record keeps the figures the view had.
TEST_F(PanelTest, ThePointIsShownWhenThePositionHoldsIt) {
  const struct {
    const char* Name;
    double Vol, dp;
    bool Held;
    const char *ShownVol, *ShownDp;
  } cases[] = {{"zero pascal", 6000, 0, true, "6000 m\u00b3/h", "0 Pa"},
               {"no airflow", 0, 450, true, "0 m\u00b3/h", "450 Pa"},
               {"free point", 3000, 300, false, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without clearing, Panel(0) would still be the position of the first case.
    project.Items.ClearData();
    TProjectItem& pi = AddHandFan(project, "F", 10);
    // Target and computed figures are set alike, so the expected text is the same whichever of
    // them is shown.
    pi.OPDaten->sVol = pi.OPDaten->Vol = c.Vol;
    pi.OPDaten->sdp = pi.OPDaten->dp = c.dp;
    pi.fArretiert = c.Held;
    EXPECT_EQ(Panel(0).Layout().OPVisible, c.Held);
    if (!c.Held) continue;
    const TPanelTexts t = Panel(0).Texts();
    EXPECT_EQ(t.OPVol, c.ShownVol);
    EXPECT_EQ(t.OPdp, c.ShownDp);
  }
}

// --- Quantities -------------------------------------------------------------------------

TEST_F(PanelTest, AFanGridNeverGoesBelowItsFanCount) {
  // Quantity 4 with a fan count of 4: the grid is already at its lowest, so both the typed 3 and
  // Dec() must be refused.
  TProjectItem& pi = AddHandFan(project, "GRID", 100, 4, 4, {{"Z-1", 10, 4}});
  pi.ArtNoItem->Accessories().GetItem(0)->AccIncluded = true;
  TProjectItemModel& panel = Panel(0);
  panel.SetQuantityText("3");
  EXPECT_EQ(pi.GetPIFAnzahl(), 4);
  EXPECT_EQ(panel.QuantityText(), "4") << "the edit shows the model again when left";
  panel.Dec();
  EXPECT_EQ(pi.GetPIFAnzahl(), 4);
  // A refused edit is not reported; otherwise the main window would act on a change that never
  // happened.
  EXPECT_TRUE(events.Events.empty());
  panel.Inc();
  EXPECT_EQ(pi.GetPIFAnzahl(), 5);
  EXPECT_EQ(pi.ArtNoItem->Accessories().GetItem(0)->Anzahl, 5) << "included accessories follow";
  // The number after the ID names what changed: 0 the discount, 1 the quantity, 2 the position
  // text, 3 the alternative mark.
  EXPECT_EQ(events.Events, (std::vector<std::string>{"changed " + Id(pi) + " 1"}));
  panel.SetQuantityText("6");
  EXPECT_EQ(pi.GetPIFAnzahl(), 6);
}

TEST_F(PanelTest, ARowAtQuantityOneCannotGoLower) {
  AddHandFan(project, "F", 100, 1, 1, {{"Z-1", 10, 1}});
  TProjectSubItemModel& row = *Panel(0).Rows().at(0);
  EXPECT_FALSE(row.Layout().DecVisible);
  row.Dec();
  EXPECT_EQ(row.Acc().Anzahl, 1);
  row.Inc();
  EXPECT_TRUE(row.Layout().DecVisible);
  // The fan at 100 and two accessories at 10: the row's Inc() has already reached the project
  // total.
  EXPECT_EQ(project.Price, 120);
}

TEST_F(PanelTest, DeletingARowOfAFanKeepsTheArticleAtZeroAndTellsTheMainWindow) {
  TProjectItem& pi = AddHandFan(project, "F", 100, 1, 1, {{"Z-1", 10}, {"Z-2", 20}});
  TProjectItemModel& panel = Panel(0);
  // The pointer may be used after the deletion because a fan's article stays in its list at
  // quantity 0; only its row goes.
  const TAccessorie* first = pi.ArtNoItem->Accessories().GetItem(0);
  panel.Rows().at(0)->Delete();
  ASSERT_EQ(pi.ArtNoItem->Accessories().Count(), 2);
  EXPECT_EQ(first->Anzahl, 0);
  EXPECT_EQ(panel.Rows().size(), 1u);
  // For an accessory event the number adds up: 1 for the quantity and 2 for the alternative mark,
  // so 3 reports both.
  EXPECT_EQ(events.Events, (std::vector<std::string>{"acc " + Id(pi) + " Z-1 3"}))
      << "quantity and alternative mark";
  EXPECT_EQ(project.Price, 120);
}

TEST_F(PanelTest, DeletingARowOfAnAccessoryListRemovesItSilently) {
  TProjectItem& pi = AddHandAccList(project, "L", {{"C-1", 10}, {"C-2", 20}});
  TProjectItemModel& panel = Panel(0);
  // Unlike in a fan position, the article itself leaves the list, so no pointer to it may be kept
  // across this call.
  panel.Rows().at(0)->Delete();
  ASSERT_EQ(pi.ArtNoItem->Accessories().Count(), 1);
  EXPECT_EQ(pi.ArtNoItem->Accessories().GetItem(0)->ArtNo, "C-2");
  EXPECT_TRUE(events.Events.empty());
  EXPECT_EQ(project.Price, 20);
  // With no event sent, the editor's own mark is what records that the project has changed.
  EXPECT_TRUE(editor.Dirty());
}

// Each edit tells the main window what of the position changed, also while the position
// is Dirty (its fan view holds changes of its own, which must not write the edit back);
// the selection tells nothing.
TEST_F(PanelTest, MainWindowHearsWhatChangedAlsoWhileThePositionIsDirty) {
  TProjectItem& pi = AddHandFan(project, "F", 100, 1, 1, {{"Z-1", 10}});
  TProjectItemModel& panel = Panel(0);
  const std::string id = Id(pi);
  // The edits take other values in the second round, so none of them merely repeats what the
  // position already holds.
  for (const bool dirty : {true, false}) {
    SCOPED_TRACE(dirty ? "dirty" : "clean");
    pi.FDirty = dirty;
    events.Events.clear();
    panel.SetDiscountText(dirty ? "10" : "5");
    panel.Inc();
    panel.SetAlternative(dirty);
    panel.SetPositionText(dirty ? "Halle" : "Halle 2");
    panel.SetSelected(!dirty);
    panel.Rows().at(0)->Inc();
    panel.Rows().at(0)->SetAlternative(dirty);
    // SetSelected ran between the position text and the row edits, yet nothing stands between
    // their events.
    EXPECT_EQ(events.Events,
              (std::vector<std::string>{"changed " + id + " 0", "changed " + id + " 1",
                                        "changed " + id + " 3", "changed " + id + " 2",
                                        "acc " + id + " Z-1 1", "acc " + id + " Z-1 2"}));
    EXPECT_EQ(pi.FDirty, dirty) << "the view's own changes stay to be written";
  }
}

TEST_F(PanelTest, DeletingAPositionTellsTheMainWindowFirstAndDropsThePanel) {
  AddHandFan(project, "A", 100);
  TProjectItem& b = AddHandFan(project, "B", 50);
  // Taken before the deletion, as b must not be read once its position has left the project.
  const std::string id = Id(b);
  std::vector<std::uint64_t> gone;
  editor.PanelGone = [&](std::uint64_t Id) { gone.push_back(Id); };
  Panel(1).Delete();
  EXPECT_EQ(events.Events, (std::vector<std::string>{"removed " + id}));
  EXPECT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(editor.Panels().size(), 1u);
  EXPECT_EQ(gone.size(), 1u);
  EXPECT_EQ(editor.PriceText(), "100.00");
  // A single position is left, so there is nothing to sort.
  EXPECT_FALSE(editor.Buttons().SortVisible);
  // A stale id does nothing.
  editor.PanelDeleted(gone.at(0));
  // The second call with the same ID must not report the panel as gone again.
  EXPECT_EQ(gone.size(), 1u);
}

TEST_F(PanelTest, OpenFanAndNotificationNameThePosition) {
  TProjectItem& pi = AddHandFan(project, "A", 100);
  pi.FNotification = "NOTI_1";
  TProjectItemModel& panel = Panel(0);
  EXPECT_TRUE(panel.Texts().NotificationVisible);
  panel.OpenFan();
  panel.ShowNotification();
  EXPECT_EQ(events.Events, (std::vector<std::string>{"open " + Id(pi), "noti NOTI_1"}));
}

TEST_F(PanelTest, EditingACustomArticleRefusesANumberOfTheList) {
  TProjectItem& pi = AddHandAccList(project, "L", {{"C-1", 10}, {"C-2", 20}});
  TProjectSubItemModel& row = *Panel(0).Rows().at(0);
  EXPECT_TRUE(row.Layout().EditVisible);
  int shown = 0;
  // Stands in for the dialog: returning true means OK. The first round enters C-2, which the other
  // row already has, and the second enters C-9, which is free.
  editor.SpecialAccessorieDialog = [&](TSpecialAccessorieModel& d) {
    ++shown;
    EXPECT_EQ(d.Mode(), TSpecialAccessorieModel::smCustom);
    // The row's own number C-1 is not in the check list, so an article can be edited without
    // changing its number.
    EXPECT_EQ(d.ArtNoCheckList, (std::vector<std::string>{"C-2"}));
    d.ArtNo = shown == 1 ? "C-2" : "C-9";
    d.ListPrice = "15";
    return true;
  };
  // Answers the question raised by the refused C-2; the dialog then opens a second time, hence the
  // count of 2.
  prompts.AnswerAsk(prYes);
  ASSERT_TRUE(row.EditAcc(prompts));
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(pi.ArtNoItem->Accessories().GetItem(0)->ArtNo, "C-9");
  EXPECT_EQ(pi.ArtNoItem->Accessories().GetItem(0)->Price, 15);
}

// --- Dialogs ------------------------------------------------------------------------------

struct TSortCase {
  // Pick switches the list from sorting to choosing one row through Set4LCC(). Selected is a row
  // index, -1 for none.
  const char* Name;
  bool Pick;
  int Selected;
  bool Up, Down, Continue;
};

class SortEnabling : public ::testing::TestWithParam<TSortCase> {};

TEST_P(SortEnabling, ButtonsFollowTheSelection) {
  const TSortCase& c = GetParam();
  TSortListModel m;
  m.Rows = {{"a", 1}, {"b", 2}, {"c", 3}};
  if (c.Pick) m.Set4LCC();
  m.Select(c.Selected);
  EXPECT_EQ(m.MoveButtonsVisible(), !c.Pick);
  EXPECT_EQ(m.MoveUpEnabled(), c.Up);
  EXPECT_EQ(m.MoveDownEnabled(), c.Down);
  EXPECT_EQ(m.ContinueEnabled(), c.Continue);
  // A double click only confirms when picking, and then only on a row that could be continued
  // with.
  EXPECT_EQ(m.DoubleClick(), c.Pick && c.Continue);
}

// Sorting can be continued without a selection, while picking needs a row. Index 7 in a list of
// three counts as no selection.
INSTANTIATE_TEST_SUITE_P(Modes, SortEnabling,
                         ::testing::Values(TSortCase{"sort_none", false, -1, false, false, true},
                                           TSortCase{"sort_first", false, 0, false, true, true},
                                           TSortCase{"sort_middle", false, 1, true, true, true},
                                           TSortCase{"sort_last", false, 2, true, false, true},
                                           TSortCase{"pick_none", true, -1, false, false, false},
                                           TSortCase{"pick_row", true, 1, false, false, true},
                                           TSortCase{"pick_outside", true, 7, false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SortListModel, MovingSwapsCaptionAndDataAndKeepsTheSelection) {
  TSortListModel m;
  m.Rows = {{"a", 1}, {"b", 2}, {"c", 3}};
  m.Select(0);
  // The order goes from a b c to b a c and then b c a; the third move finds a at the end and
  // changes nothing. The selection travels with the row, from 0 to 2.
  m.Move(+1);
  m.Move(+1);
  m.Move(+1);  // already last
  EXPECT_EQ(m.Selected(), 2);
  EXPECT_EQ(m.Rows[2].Caption, "a");
  EXPECT_EQ(m.Rows[2].Data, 1u);
  EXPECT_EQ(m.Rows[0].Caption, "b");
}

TEST(SpecialAccessorieModel, ANumberOfTheCheckListIsRedAndBlocksOk) {
  TSpecialAccessorieModel m;
  m.ArtNoCheckList = {"C-1"};
  EXPECT_FALSE(m.OkEnabled()) << "empty number";
  // Entered in lower case on purpose: the comparison with C-1 ignores case.
  m.ArtNo = "c-1";
  EXPECT_TRUE(m.ArtNoRed());
  EXPECT_FALSE(m.OkEnabled());
  m.ArtNo = "C-2";
  EXPECT_FALSE(m.ArtNoRed());
  EXPECT_TRUE(m.OkEnabled());
}

// A discount is only exported together with a price. Ticking the price brings back the stored
// discount, clearing it clears the discount too, and ticking the discount ticks the price.
TEST(CSVOptionsModel, PriceAndDiscountBoxesDependOnEachOther) {
  TExportOptions stored;
  stored.Discount = true;
  TCSVOptionsModel m;
  m.Load(stored);
  // The stored options ask for a discount but no price, so the discount has to be remembered until
  // the price is ticked.
  EXPECT_FALSE(m.PriceBox);
  m.ClickPrice(true);
  EXPECT_TRUE(m.DiscountBox) << "the stored discount shows again";
  m.ClickPrice(false);
  EXPECT_FALSE(m.DiscountBox);
  m.ClickDiscount(true);
  EXPECT_TRUE(m.PriceBox);
  EXPECT_TRUE(m.Options().Price);
}

}  // namespace
}  // namespace zephra
