#pragma once

// The catalogue browser of the main window without its widgets: the nine quick-filter
// buttons, the category tree and the fan list as plain node trees, the side panels a
// series needs (fan-grid geometry, IEC motor, belt-drive position, air curtains), the
// quick information and the fan-grid arithmetic. The selection panel mirrors this
// model into its widgets after every call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/browser.h"
#include "base/globals.h"
#include "engine/fan_list.h"
#include "engine/zephra_records.h"

namespace zephra {

class TMotorItem;
class TMotorList;
class TViewTabs;
struct TFanViewRequest;

// The quick-filter buttons; three groups, one button of each down.
enum TFilterButton : int {
  GB_50Hz,
  GB_60Hz,  // frequency
  GB_AC,
  GB_EC,
  GB_IEC,
  GB_AllMot,  // motor
  GB_AllPhase,
  GB_1Phase,
  GB_3Phase,  // phase
  kFilterButtonCount
};

class TQuickFilters {
 public:
  static const char* Caption(TFilterButton button);
  // 0 frequency, 1 motor, 2 phase.
  static int Group(TFilterButton button);

  bool Down(TFilterButton button) const { return down_[button]; }
  // The button down, the others of its group up (a down button stays down).
  void Click(TFilterButton button);
  // Puts "50 Hz", "EC" and "All ~" down in a group without a button down; true when
  // one was needed.
  bool EnsureDefaults();

  // "50Hz", "60Hz" or empty; "AC", "EC", "IEC" or empty; "1", "3" or empty.
  std::string Frequency() const;
  std::string MotorType() const;
  std::string Phase() const;
  TMainFilter MainFilter() const { return {Frequency(), MotorType(), Phase()}; }
  // 50, 60 or 0 with both frequency buttons up.
  double FrequencyHz() const;
  // The buttons a record's filter names go down (others of their group up); a
  // frequency other than "50Hz"/"60Hz" leaves the frequency buttons.
  void SetFrom(const TMainFilter& filter);

 private:
  bool down_[kFilterButtonCount] = {};
};

// One node of the category tree or the fan list. Category nodes carry the catalogue
// node (main category or series), fan nodes their TFanNodeData; grouping nodes
// ("EC", "AC", "IEC", "ARCHIV", voltages) carry nothing.
struct TBrowserNode {
  std::string Text;
  TCatListItem* Cat = nullptr;        // not owned
  std::unique_ptr<TFanNodeData> Fan;  // owned, freed with the node
  bool Expanded = false;
  TBrowserNode* Parent = nullptr;
  std::vector<std::unique_ptr<TBrowserNode>> Children;

  TBrowserNode& Add(std::string text);
  bool HasData() const { return Cat != nullptr || Fan != nullptr; }
};

// A tree of nodes with one selected node.
class TBrowserTree {
 public:
  std::vector<std::unique_ptr<TBrowserNode>> Roots;
  TBrowserNode* Selected = nullptr;

  TBrowserNode& AddRoot(std::string text);
  void Remove(TBrowserNode* node);
  void Clear();
  // Every node, parents before their children.
  void ForEach(const std::function<void(TBrowserNode&)>& action) const;
  TBrowserNode* Find(const std::function<bool(const TBrowserNode&)>& test) const;
};

// The geometry edits of the fan-grid panel as the user typed them.
struct TGridEdits {
  std::string FreeHeight = "2000", FreeWidth = "2500", FreeLength = "0";
  int Unit = 0;  // 0 mm, 1 inch
  bool TopRail = true, BottomRail = true;
  bool TopRailEnabled = false;  // locked while the bottom rail is checked
  bool ExtVentilation = true;

  // The rail-box rule: with the bottom rail checked the top rail is checked and locked.
  void SetBottomRail(bool checked);
};

// The side panels a series needs and the layout of the side column.
struct TSidePanels {
  bool Plenivo = false, IECMotor = false, AirCurtain = false, RTPosition = false;
  bool Rail = false, ExtVent = false;
  int PlenivoHeight = 95;
  int RailTop = 44, ExtVentTop = 0;
};

// Tops of the panels of the side column and the fan list's place; -1 = hidden.
struct TSideColumn {
  int PlenivoTop = -1, MotorTop = -1, AirCurtainTop = -1, RTPositionTop = -1;
  int FanListTop = 5, FanListHeight = 0;
};
struct TSideHeights {
  int Motor = 50, AirCurtain = 40, RTPosition = 50;
};
TSideColumn LayoutSideColumn(const TSidePanels& panels, const TSideHeights& heights,
                             int columnHeight);

// The efficiency mark of the quick information.
enum class TQuickMark { None, ErPReady, EX, NotAffected, FEI };

struct TBrowserQuickInfo {
  std::string Picture;  // full file name; empty = none
  TQuickMark Mark = TQuickMark::None;
  std::string Title;  // Edit_vtyp
  std::string KnowledgeKey;
  // Lines of the rich text with their style (6 main category, 7 series).
  std::vector<std::pair<int, std::string>> Lines;
};

// The number of fans along one side: the largest n >= 0 with
// fixed1 + fixed2 + fixed3 + n x (element + 2 x strut) <= available, at most maximum;
// 0 for element <= 0, strut < 0 or all three fixed parts negative.
int CountFitting(int maximum, double fixed1, double fixed2, double fixed3, double strut,
                 double element, double available);
// Counts across and up for a fan type in the free space of geometry and fills the
// rest of it; false when not even one fan fits.
bool CalcGridGeometry(const TFanListItem& fan, TFGData& geometry);
// "1x"/"3x" shown as "1~"/"3~".
std::string DisplayVoltage(const std::string& voltage);

// Settings the filter tests read.
struct TBrowserSettings {
  bool ShowArchiv = false;
  int ProdContainment = 0;  // 1 ErP products only, 2 AMCA only
  int EffRating = 0;        // 1 FEI
};

class TCatalogueBrowser : public IBrowser {
 public:
  TCatalogueBrowser(TListOfFans& fans, TMotorList& motors);

  // Settings and hooks ----------------------------------------------------------
  TBrowserSettings Settings;
  // Translation of a display text (none: unchanged).
  std::function<std::string(const std::string&)> Translate;
  // The picture folders (with "/"): the category pictures below "80er", "No_Cat.bmp".
  std::string Pics80Dir, PicsDir;
  // The tabs whose active view a fan node opens in (none: SetSelectedFan on the
  // IBrowser call only).
  TViewTabs* Tabs = nullptr;
  // The notification of a view after a fan was opened in it.
  std::function<void(IFanView&)> ShowViewNotification;
  // Window updates locked and mouse input blocked while a fan opens.
  std::function<void(bool lock)> LockWindow;
  // The quick information's picture was set from outside (CategoryPicture).
  std::function<void()> PictureChanged;
  // The trees were built anew from outside the browser window (SelectInBrowser,
  // ResetAirbox): their old nodes are gone, so the window shows the trees again at once.
  std::function<void()> TreesRebuilt;

  // State ------------------------------------------------------------------------
  TQuickFilters Filters;
  TGridEdits Grid;
  TSidePanels Panels;
  std::string RTPosition = "LG90";        // AdvCB_RTP
  TBrowserTree TypeList;                  // TreeViewTypeList
  TBrowserTree FanList;                   // TreeViewFanList
  std::vector<TMotorItem*> MotorEntries;  // AdvCB_Motor
  int MotorIndex = -1;
  TMotorItem* SelectedMotor = nullptr;
  bool PSEdited = false;  // Img_PSEdited
  bool FGDirty = false;
  TBrowserQuickInfo QuickInfo;

  // The filter tests.
  bool SeriesPasses(const TCatListItem& series) const;
  bool FanPasses(const TFanListItem& fan, TFGData& geometry) const;

  // Operations -------------------------------------------------------------------
  void GB_Click(TFilterButton button);
  void LoadTypeList();
  // The trees built anew in the program language (after a switch of it): the selected
  // series and fan stay selected, the fan's quick information shown in the language.
  void TranslateTrees();
  void SetSelectedType(TBrowserNode* node, int motorID);
  void SetFanListPanels(TBrowserNode* node, int motorID);
  void LoadMotorSelection(const std::string& allowed, int motorID);
  void FillFanList(TBrowserNode* node);
  // The geometry of the edits, cleared otherwise.
  TFGData GridFromEdits() const;
  // Any geometry edit, the unit or a box changed: the fan list is rebuilt.
  void FGEditsChange();
  // The motor box's entry chosen; true when a fan is to be reopened (the node with
  // the same vTyp is selected again).
  bool AdvCB_MotorSelect(int index);
  void ResetAirbox(double length, double height, double width);
  void SetMyCategories(TFindFanWith& with, const std::string& seriesName) const;
  void ApplyMainFilter(IFanView& view) const;
  // Fills the request of a view from a fan node (geometry, filter, belt-drive
  // position, cleared belt-drive motor).
  void FillRequest(const TBrowserNode& node, TFanViewRequest& request) const;
  void ShowFanQuickInfo(const TFanListItem* fan);
  void ShowCategoryQuickInfo(const TCatListItem* data);
  // The fan node opened in the active view, or a new view tab.
  void SetSelectedFanNode(TBrowserNode* node);
  // The series node of a catalogue series in the tree.
  TBrowserNode* FindSeriesNode(const TCatListItem* series) const;
  TBrowserNode* FindFanNode(const std::string& vTyp) const;

  // IBrowser
  void SelectInBrowser(const TFindFanWith& with) override;
  bool HasSelectedFan() const override { return FanList.Selected && FanList.Selected->Fan; }
  // The fan of the selected fan node; none for no node or a group node.
  const TFanListItem* SelectedFanItem() const {
    return HasSelectedFan() ? FanList.Selected->Fan->FanLI : nullptr;
  }
  void SetSelectedFan(IFanView& view) override;
  void ClearFanSelection() override { FanList.Selected = nullptr; }
  void SetAutoSelect(bool on) override { autoSelect_ = on; }
  double FreeHeight() const override;
  double FreeWidth() const override;
  // A fan view's category picture ("80er") replaces the quick information's.
  std::string CategoryPicture(const std::string& file) override;
  bool AutoSelect() const { return autoSelect_; }
  // The text of the belt-drive position box while its panel shows, else empty.
  std::string SelRTPos() const { return Panels.RTPosition ? RTPosition : ""; }

 private:
  void SelectInTrees(const TFindFanWith& with);
  // The vTyp of the selected fan node; empty without one.
  std::string SelectedFanType() const;
  // The fan node of vTyp (trimmed) selected with its quick information; nullptr, and the
  // selection unchanged, when the fan list holds none.
  TBrowserNode* SelectFanAgain(const std::string& vTyp);
  std::string Tr(const std::string& text) const { return Translate ? Translate(text) : text; }
  std::string PictureFile(const std::string& name) const;
  TQuickMark FEIOr(TQuickMark other) const;

  TListOfFans& fans_;
  TMotorList& motors_;
  bool autoSelect_ = false;
};

}  // namespace zephra
