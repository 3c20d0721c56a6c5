/*
 * Turns the fan catalogue into two node trees and keeps the choices that decide what they hold. A
 * change of filter rebuilds the type tree, the selected series then sets the side panels and the
 * motor, and its fans are tested one by one to fill the fan list. That order matters, because the
 * fan tests read the motor, the panels and the geometry edits set before them. Each rebuild frees
 * the old nodes, so a selection is carried across by category numbers or the fan's vTyp, not by
 * node pointers. Opening a fan copies the geometry stored in its node into a view's request and
 * then loads the fan.
 */
#include "app/core/catalogue_browser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/core/view_tabs.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/engine_settings.h"
#include "engine/erp_state.h"
#include "engine/motor_list.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

namespace {

// Records of this main category bring their geometry back into the grid edits, see SelectInTrees.
constexpr int kFanGridCat = 9;
constexpr int kAirCurtainCat = 10;
constexpr char kArchiveText[] = "ARCHIV";
// Group headings used while the "All" motor button is down. A series is listed then only if its
// whole motor text equals one of these.
constexpr const char* kMotorGroups[] = {"EC", "AC", "IEC"};

// A comma or blank separated list holds the item.
bool ListHolds(const std::string& list, const std::string& item) {
  std::string part;
  // Runs one step past the end so that the last item, which has no separator after it, is compared
  // too. Items must match whole: "50Hz,60Hz" holds "60Hz", while "50/60Hz" is a single item
  // because '/' does not separate.
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ',' || list[i] == ' ') {
      if (part == item) return true;
      part.clear();
    } else {
      part += list[i];
    }
  }
  return false;
}

}  // namespace

// ---- Quick filters --------------------------------------------------------------

const char* TQuickFilters::Caption(TFilterButton button) {
  // The order must follow TFilterButton, since the button value is the index.
  static const char* const captions[kFilterButtonCount] = {"50 Hz", "60 Hz", "AC",  "EC", "IEC",
                                                           "All",   "All ~", "1 ~", "3 ~"};
  return captions[button];
}

// Relies on the enum order: frequency buttons first, then motor, then phase. A new button has to
// be inserted inside its group's range.
int TQuickFilters::Group(TFilterButton button) {
  if (button <= GB_60Hz) return 0;
  return button <= GB_AllMot ? 1 : 2;
}

void TQuickFilters::Click(TFilterButton button) {
  for (int b = 0; b < kFilterButtonCount; ++b)
    if (Group(static_cast<TFilterButton>(b)) == Group(button)) down_[b] = false;
  down_[button] = true;
}

// Each group is looked at on its own. With just "60 Hz" down, "EC" and "All ~" are added, "60 Hz"
// stays, and the answer is true.
bool TQuickFilters::EnsureDefaults() {
  bool needed = false;
  const TFilterButton defaults[] = {GB_50Hz, GB_EC, GB_AllPhase};
  for (TFilterButton d : defaults) {
    bool any = false;
    for (int b = 0; b < kFilterButtonCount; ++b)
      any = any || (Group(static_cast<TFilterButton>(b)) == Group(d) && down_[b]);
    if (!any) down_[d] = needed = true;
  }
  return needed;
}

std::string TQuickFilters::Frequency() const {
  if (down_[GB_50Hz]) return "50Hz";
  return down_[GB_60Hz] ? "60Hz" : "";
}

// Empty stands for "All" as well as for no button down, and the filter tests treat empty as no
// restriction on the motor.
std::string TQuickFilters::MotorType() const {
  if (down_[GB_AC]) return "AC";
  if (down_[GB_EC]) return "EC";
  return down_[GB_IEC] ? "IEC" : "";
}

std::string TQuickFilters::Phase() const {
  if (down_[GB_1Phase]) return "1";
  return down_[GB_3Phase] ? "3" : "";
}

double TQuickFilters::FrequencyHz() const {
  if (down_[GB_50Hz]) return 50;
  return down_[GB_60Hz] ? 60 : 0;
}

// An empty motor type or phase puts the "All" button of its group down. A text that matches no
// case leaves that group as it was.
void TQuickFilters::SetFrom(const TMainFilter& filter) {
  if (filter.Frequency == "50Hz") Click(GB_50Hz);
  if (filter.Frequency == "60Hz") Click(GB_60Hz);
  if (filter.MotorType.empty()) Click(GB_AllMot);
  if (filter.MotorType == "EC") Click(GB_EC);
  if (filter.MotorType == "AC") Click(GB_AC);
  if (filter.MotorType == "IEC") Click(GB_IEC);
  if (filter.Phase.empty()) Click(GB_AllPhase);
  if (filter.Phase == "1") Click(GB_1Phase);
  if (filter.Phase == "3") Click(GB_3Phase);
}

// ---- Node trees -----------------------------------------------------------------

TBrowserNode& TBrowserNode::Add(std::string text) {
  auto node = std::make_unique<TBrowserNode>();
  node->Text = std::move(text);
  node->Parent = this;
  // Nodes live on the heap and the vector moves just the pointers, so references returned earlier
  // stay valid while siblings are added.
  Children.push_back(std::move(node));
  return *Children.back();
}

TBrowserNode& TBrowserTree::AddRoot(std::string text) {
  auto node = std::make_unique<TBrowserNode>();
  node->Text = std::move(text);
  Roots.push_back(std::move(node));
  return *Roots.back();
}

void TBrowserTree::Remove(TBrowserNode* node) {
  if (!node) return;
  bool holdsSelection = false;
  // Climbs from the selected node to its root: removing an ancestor frees the selected node as
  // well, so the selection has to be dropped before the erase.
  for (TBrowserNode* n = Selected; n; n = n->Parent) holdsSelection = holdsSelection || n == node;
  if (holdsSelection) Selected = nullptr;
  auto& list = node->Parent ? node->Parent->Children : Roots;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.get() == node; }),
      list.end());
}

void TBrowserTree::Clear() {
  Selected = nullptr;
  Roots.clear();
}

// Although const, it hands out changeable nodes. The action must not add or remove nodes in a list
// that is being walked, as that would invalidate the loop's iterators.
void TBrowserTree::ForEach(const std::function<void(TBrowserNode&)>& action) const {
  std::function<void(TBrowserNode&)> walk = [&](TBrowserNode& n) {
    action(n);
    for (auto& c : n.Children) walk(*c);
  };
  for (auto& r : Roots) walk(*r);
}

TBrowserNode* TBrowserTree::Find(const std::function<bool(const TBrowserNode&)>& test) const {
  TBrowserNode* found = nullptr;
  // The first match in parent-before-child order wins. The walk still visits the remaining nodes,
  // but the test is no longer called.
  ForEach([&](TBrowserNode& n) {
    if (!found && test(n)) found = &n;
  });
  return found;
}

void TGridEdits::SetBottomRail(bool checked) {
  BottomRail = checked;
  // Unchecking the bottom rail just unlocks the top rail box and keeps its check, so "top only" is
  // reached by unchecking the bottom.
  TopRailEnabled = !checked;
  if (checked) TopRail = true;
}

TSideColumn LayoutSideColumn(const TSidePanels& panels, const TSideHeights& heights,
                             int columnHeight) {
  TSideColumn c;
  int top = 5;
  // Stacks the visible panels without gaps, and a hidden one keeps its -1. With the geometry panel
  // (95) and the motor panel (50) the tops are 5 and 100 and the fan list starts at 150; a column
  // of 400 leaves it 400 - 150 - 5 = 245.
  auto place = [&](bool visible, int height, int& at) {
    if (!visible) return;
    at = top;
    top += height;
  };
  place(panels.Plenivo, panels.PlenivoHeight, c.PlenivoTop);
  place(panels.IECMotor, heights.Motor, c.MotorTop);
  place(panels.AirCurtain, heights.AirCurtain, c.AirCurtainTop);
  place(panels.RTPosition, heights.RTPosition, c.RTPositionTop);
  c.FanListTop = top;
  c.FanListHeight = std::max(0, columnHeight - top - 5);
  return c;
}

// ---- Fan-grid arithmetic --------------------------------------------------------

int CountFitting(int maximum, double fixed1, double fixed2, double fixed3, double strut,
                 double element, double available) {
  // Written as a negated comparison so that a NaN element is refused too; the check of the room
  // below does the same for NaN sizes.
  if (!(element > 0) || strut < 0 || (fixed1 < 0 && fixed2 < 0 && fixed3 < 0)) return 0;
  if (maximum <= 0) return 0;
  const double fixed = fixed1 + fixed2 + fixed3;
  // Each element has a strut on both sides. With element 500, strut 10, fixed 100 and available
  // 2200 the step is 520 and the room 2100, so 4 fit (2080) and a fifth would need 2600.
  const double step = element + 2 * strut;
  const double room = available - fixed;
  if (!(room >= 0) || !std::isfinite(room) || !std::isfinite(step)) return 0;
  const double q = std::floor(room / step);
  if (q >= maximum) {
    // The cap, checked exactly at its boundary.
    if (fixed + maximum * step <= available) return maximum;
  }
  // The quotient is limited to maximum before the cast, because a huge quotient would not fit the
  // integer type.
  long long n = static_cast<long long>(std::min<double>(q, maximum));
  // The quotient may be off by one in the last binary place: settle at the boundary.
  while (n > 0 && fixed + static_cast<double>(n) * step > available) --n;
  while (n < maximum && fixed + static_cast<double>(n + 1) * step <= available) ++n;
  return static_cast<int>(n);
}

bool CalcGridGeometry(const TFanListItem& fan, TFGData& g) {
  // NaN and negative sizes are refused here, before anything is written to the geometry.
  if (!(g.FreeHeight >= 0) || !(g.FreeWidth >= 0)) return false;
  // The catalogue sizes are compared in millimetres, so 100 inch become 2540. A unit system other
  // than these two yields 0, which lets no fan fit.
  auto toMM = [&](double v) {
    if (g.GeoSystem == gsmm) return v;
    return g.GeoSystem == gsinch ? v * 25.4 : 0.0;
  };
  const double height = toMM(g.FreeHeight), width = toMM(g.FreeWidth);
  double rails = 0;
  if (g.RailSystem == rasOnlyTop) rails = fan.TopRailSize;
  if (g.RailSystem == rasBoth) rails = fan.BottomRailSize + fan.TopRailSize;
  // Rails take height from the vertical count, while the external ventilation takes width from the
  // horizontal count. Struts are counted across only.
  g.VCount = CountFitting(fan.maxVertCount, rails, 0, 0, 0, fan.AirSpaceHeight, height);
  const double ext = g.ExtVentilation ? fan.ExtVentSize : 0;
  g.HCount = CountFitting(fan.maxHoriCount, ext, 0, 0, fan.Strut, fan.AirSpaceWidth, width);
  // For retrofit types the size range follows from the counts just found: the least size is what
  // the fans, struts, rails and ventilation take up, and the greatest adds maxOversize. All of it
  // is worked out in mm and turned back into inches at the end if that is the unit.
  if (fan.IsRetrofit()) {
    g.minWidth = std::round(g.HCount * (2 * fan.Strut + fan.AirSpaceWidth) + ext);
    g.maxWidth = g.minWidth + fan.maxOversize;
    double h = g.VCount * fan.AirSpaceHeight;
    if (g.RailSystem == rasOnlyTop || g.RailSystem == rasBoth) h += fan.TopRailSize;
    if (g.RailSystem == rasBoth || g.RailSystem == rasOnlyBottom) h += fan.BottomRailSize;
    g.minHeight = std::round(h);
    g.maxHeight = g.minHeight + fan.maxOversize;
    g.minLength = fan.AirSpaceLength;
    if (g.GeoSystem == gsinch)
      for (double* v : {&g.minWidth, &g.maxWidth, &g.minHeight, &g.maxHeight, &g.minLength})
        *v = RoundSignificant(3, 0, *v / 25.4);
  }
  // Both directions need at least one fan. With 3 across and 2 up, maxFanCount is 6 and Raster
  // "3x2". On false the counts are already overwritten, but these two fields keep their old
  // values.
  if (g.HCount > 0 && g.VCount > 0) {
    g.maxFanCount = g.HCount * g.VCount;
    g.Raster = std::to_string(g.HCount) + "x" + std::to_string(g.VCount);
    return true;
  }
  return false;
}

std::string DisplayVoltage(const std::string& voltage) {
  std::string v = voltage;
  for (const char* phase : {"1x", "3x"}) {
    const auto at = v.find(phase);
    // Replaces the character after the digit, so "3x400V" becomes "3~400V". Only the first match
    // of each pattern is changed.
    if (at != std::string::npos) v.replace(at + 1, 1, "~");
  }
  return v;
}

// ---- Browser --------------------------------------------------------------------

TCatalogueBrowser::TCatalogueBrowser(TListOfFans& fans, TMotorList& motors)
    : fans_(fans), motors_(motors) {}

bool TCatalogueBrowser::SeriesPasses(const TCatListItem& s) const {
  const std::string phase = Filters.Phase(), freq = Filters.Frequency(),
                    motor = Filters.MotorType();
  if (!phase.empty() && !ListHolds(s.Phase, phase)) return false;
  // Unlike motor and phase, an empty frequency is not a wildcard here. LoadTypeList therefore
  // calls EnsureDefaults before it tests any series.
  if (!ListHolds(s.Frequenz, freq) && !ListHolds(s.Frequenz, "50/60Hz")) return false;
  if (!motor.empty() && !ListHolds(s.Motor, motor)) return false;
  if (Settings.ProdContainment == 1 && !s.HasErPReadyFans()) return false;
  if (Settings.ProdContainment == 2 && !s.HasAmcas()) return false;
  if (!Settings.ShowArchiv && s.HasOnlyarchivFans()) return false;
  return true;
}

// Compares single values where SeriesPasses searches lists, so a series can pass and still show
// few fans or none.
bool TCatalogueBrowser::FanPasses(const TFanListItem& f, TFGData& geometry) const {
  const std::string phase = Filters.Phase(), freq = Filters.Frequency(),
                    motor = Filters.MotorType();
  if (!phase.empty() && f.Phase != phase) return false;
  if (f.Frequency != freq && f.Frequency != "50/60Hz") return false;
  if (!motor.empty() && f.Motortype != motor) return false;
  if (Settings.ProdContainment == 1 && f.ERPState == 2) return false;
  if (Settings.ProdContainment == 2 && !f.AmcaFan) return false;
  if (!Settings.ShowArchiv && f.archiv) return false;
  // Without a selected motor the id 0 is passed.
  if (!f.CheckMotor(SelectedMotor ? SelectedMotor->MotID : 0)) return false;
  // Comes last because it writes to the geometry: a fan rejected by an earlier test leaves it
  // untouched. For a grid fan this is also where the counts shown later are worked out.
  if (f.GridType() != plvNone && !CalcGridGeometry(f, geometry)) return false;
  return true;
}

void TCatalogueBrowser::GB_Click(TFilterButton button) {
  Filters.Click(button);
  if (!Filters.Down(GB_IEC)) Panels.IECMotor = false;
  // Rebuilds both trees, so node pointers held from before the click are no longer valid.
  LoadTypeList();
}

// Rebuilds the category tree in four steps: remember the state, clear, build the passing series,
// restore. The state is kept as category numbers because Clear frees the nodes.
void TCatalogueBrowser::LoadTypeList() {
  // 1. What was expanded and selected.
  std::vector<int> expanded;
  for (auto& r : TypeList.Roots)
    if (r->Expanded && r->Cat) expanded.push_back(r->Cat->Categorie);
  int mainCat = -1, subCat = -1, serie = -1;
  if (TBrowserNode* sel = TypeList.Selected) {
    // A motor group node has no catalogue entry, so its main category is remembered in its place.
    TCatListItem* data = sel->Cat ? sel->Cat : (sel->Parent ? sel->Parent->Cat : nullptr);
    if (data) {
      if (!data->Parent()) {
        mainCat = data->Categorie;
      } else if (TCatListItem* sub = data->Parent(); sub->Parent()) {
        // Categories are numbered per level, so a series is identified by the three numbers main,
        // sub and series together.
        mainCat = sub->Parent()->Categorie, subCat = sub->Categorie, serie = data->Categorie;
      }
    }
  }
  // 2.
  TypeList.Clear();
  Filters.EnsureDefaults();
  // 3.
  bool limited = false;
  // Holds the main category's node first and is replaced if the series turns up again. If the
  // series no longer passes the filters, the selection thus falls back to its main category.
  TBrowserNode* toSelect = nullptr;
  const bool grouped = Filters.Down(GB_AllMot);
  for (const auto& mainItem : fans_) {
    TCatListItem* main = mainItem.get();
    if (!main->Selected) {
      limited = true;
      continue;
    }
    TBrowserNode& root = TypeList.AddRoot(Tr(main->CatText));
    root.Cat = main;
    if (main->Categorie == mainCat) toSelect = &root;
    for (const auto& sub : main->SubItems) {
      for (const auto& seriesItem : sub->SubItems) {
        TCatListItem* series = seriesItem.get();
        if (!series->Selected) {
          limited = true;
          continue;
        }
        if (!SeriesPasses(*series)) continue;
        TBrowserNode* parent = &root;
        if (grouped) {
          // A series whose motor text is a list such as "AC,EC" equals no group name and gets no
          // node in the grouped view.
          if (std::find(std::begin(kMotorGroups), std::end(kMotorGroups), series->Motor) ==
              std::end(kMotorGroups))
            continue;
          parent = nullptr;
          // Group nodes are recognised by having no catalogue entry, and each is created when its
          // first series appears. Their order therefore follows the catalogue, not kMotorGroups.
          for (auto& g : root.Children)
            if (!g->Cat && g->Text == series->Motor) parent = g.get();
          if (!parent) parent = &root.Add(series->Motor);
        }
        TBrowserNode& node = parent->Add(series->SeriesName);
        node.Cat = series;
        if (main->Categorie == mainCat && sub->Categorie == subCat && series->Categorie == serie) {
          toSelect = &node;
          parent->Expanded = true;
        }
      }
    }
    if (root.Children.empty()) {
      // The node is about to be freed, so it must not stay the one to select.
      if (toSelect == &root) toSelect = nullptr;
      TypeList.Remove(&root);
    }
  }
  // 4.
  for (auto& r : TypeList.Roots)
    if (std::find(expanded.begin(), expanded.end(), r->Cat->Categorie) != expanded.end())
      r->Expanded = true;
  // Has to be set before the two calls below: FillFanList ignores a node that is not the selected
  // one. The panels come before the fans because they settle the motor and the rail and
  // ventilation options the fan tests use.
  TypeList.Selected = toSelect;
  SetFanListPanels(toSelect, -1);
  FillFanList(toSelect);
  PSEdited = limited;
}

void TCatalogueBrowser::SetSelectedType(TBrowserNode* node, int motorID) {
  // The caller sets TypeList.Selected first; a node that is not the selection is ignored.
  if (!node || node != TypeList.Selected) return;
  SetFanListPanels(node, motorID);
  FillFanList(node);
}

void TCatalogueBrowser::SetFanListPanels(TBrowserNode* node, int motorID) {
  if (!node || !node->Cat) {
    Panels.Plenivo = Panels.AirCurtain = false;
    MotorEntries.clear();
    MotorIndex = -1;
    Panels.IECMotor = false;
    return;
  }
  const TCatListItem& c = *node->Cat;
  LoadMotorSelection(c.AllowedIEC, motorID);
  Panels.Plenivo = c.ShowBoxSize;
  const TCatListItem* main = &c;
  while (main->Parent()) main = main->Parent();
  Panels.AirCurtain = main->Categorie == kAirCurtainCat;
  Panels.RTPosition = c.ShowRTPos;
  // Height of the geometry panel without extras. The rail part makes it 146, the ventilation part
  // then sits at 146 - 51 = 95 and the total is 176. With ventilation alone its top is 44 and the
  // total 125.
  int height = 95;
  Panels.Rail = c.ShowRail;
  if (c.ShowRail) {
    Panels.RailTop = 44;
    height += 51;  // the rail panel's height
  } else {
    // Without the rail boxes the edits go back to both rails, with the top box locked as the
    // rail-box rule demands.
    Grid.TopRail = Grid.BottomRail = true;
    Grid.TopRailEnabled = false;
  }
  Panels.ExtVent = c.ShowExtVent;
  if (c.ShowExtVent) {
    Panels.ExtVentTop = height - 51;
    height += 30;  // the external-ventilation panel's height
  }
  Panels.PlenivoHeight = height;
}

void TCatalogueBrowser::LoadMotorSelection(const std::string& allowed, int motorID) {
  MotorEntries.clear();
  MotorIndex = -1;
  if (!allowed.empty()) {
    const std::vector<std::string> ids = SplitStrict(allowed, ';');
    const double hz = Filters.FrequencyHz();
    // A motorID of -1 asks to keep the present motor. If there is none, -2 stands for no wish, and
    // the standard motor is taken below.
    const int want = motorID == -1 ? (SelectedMotor ? SelectedMotor->MotID : -2) : motorID;
    for (int i = 0; i < motors_.Count(); ++i) {
      TMotorItem* m = motors_.GetItem(i);
      // The frequency must match exactly, so with both frequency buttons up (0) just motors stored
      // with 0 would be listed.
      if (!m->Release || m->Frequenz != hz) continue;
      if (std::find(ids.begin(), ids.end(), std::to_string(m->MotID)) == ids.end()) continue;
      MotorEntries.push_back(m);
      if (m->MotID == want) MotorIndex = static_cast<int>(MotorEntries.size()) - 1;
    }
  }
  // The wanted motor is not on offer: the first standard motor is taken, or the first entry if
  // none is marked standard.
  if (MotorIndex < 0 && !MotorEntries.empty()) {
    MotorIndex = 0;
    for (std::size_t i = 0; i < MotorEntries.size(); ++i)
      if (MotorEntries[i]->StdMotor) {
        MotorIndex = static_cast<int>(i);
        break;
      }
  }
  // A single motor leaves nothing to choose, so it is selected without showing the panel. With no
  // entry at all SelectedMotor keeps its value, and a later series that allows that motor finds it
  // again.
  Panels.IECMotor = MotorEntries.size() > 1;
  if (!MotorEntries.empty()) SelectedMotor = MotorEntries[MotorIndex];
}

TFGData TCatalogueBrowser::GridFromEdits() const {
  TFGData g;
  g.RailSystem = rasBoth;
  g.GeoSystem = gsmm;
  g.ExtVentilation = true;
  // Text that is not a number counts as 0, which lets no grid fan fit.
  g.FreeWidth = g.FreeWOriginal = ParseFloatDef(Grid.FreeWidth, 0);
  g.FreeHeight = g.FreeHOriginal = ParseFloatDef(Grid.FreeHeight, 0);
  g.FreeLength = g.FreeLOriginal = ParseFloatDef(Grid.FreeLength, 0);
  g.GeoSystem = Grid.Unit == 1 ? gsinch : gsmm;
  // The ventilation and rail boxes count just while their panels show; otherwise the values set
  // above hold, with ventilation and both rails.
  if (Panels.ExtVent) g.ExtVentilation = Grid.ExtVentilation;
  if (Panels.Rail) {
    // 0 none, 1 top, 2 both: the number of checked boxes.
    const int checked = (Grid.TopRail ? 1 : 0) + (Grid.BottomRail ? 1 : 0);
    // The count can stand for the rail system because a checked bottom rail implies a checked top
    // rail. With the bottom box alone the sum would be 1 as well and be read as top only.
    g.RailSystem = static_cast<TRailSystem>(checked);
  }
  return g;
}

void TCatalogueBrowser::FillFanList(TBrowserNode* node) {
  FanList.Clear();
  ShowFanQuickInfo(nullptr);
  // Motor group nodes have no catalogue entry, so they end here with an empty list and the welcome
  // title.
  if (!node || node != TypeList.Selected || !node->Cat) return;
  ShowCategoryQuickInfo(node->Cat);
  // A main category shows its quick information but lists no fans.
  if (!node->Parent) return;
  TBrowserNode* archive = nullptr;
  TBrowserNode* voltageNode = nullptr;
  std::string lastVoltage = "N/A";
  for (const auto& fanItem : node->Cat->FanList) {
    TFanListItem* fan = fanItem.get();
    // Starts afresh for each fan, since FanPasses writes that fan's counts and sizes into it.
    TFGData g = GridFromEdits();
    if (!FanPasses(*fan, g)) continue;
    TBrowserNode* parent = nullptr;
    const std::string shownVoltage = DisplayVoltage(fan->Voltage);
    if (fan->archiv) {
      if (!archive) archive = &FanList.AddRoot(Tr(kArchiveText));
      parent = archive;
      if (!fan->Voltage.empty()) {
        const std::string suffix = "(" + shownVoltage + ")";
        // The suffix is added to the catalogue's own text, which outlives this list. The check of
        // the ending keeps it from growing with every refill.
        const std::string& d = fan->DisplayTyp;
        if (d.size() < suffix.size() ||
            d.compare(d.size() - suffix.size(), suffix.size(), suffix) != 0)
          fan->DisplayTyp += suffix;
      }
    } else if (!fan->Voltage.empty()) {
      // A heading is opened whenever the voltage differs from that of the previous unarchived fan
      // with a voltage. Fans of one voltage must therefore follow each other in the catalogue to
      // share a heading.
      if (fan->Voltage != lastVoltage || !voltageNode) {
        voltageNode = &FanList.AddRoot(Tr(shownVoltage));
        lastVoltage = fan->Voltage;
      }
      parent = voltageNode;
    }
    TBrowserNode& n = parent ? parent->Add(fan->DisplayTyp) : FanList.AddRoot(fan->DisplayTyp);
    n.Fan = std::make_unique<TFanNodeData>();
    n.Fan->FanLI = fan;
    // The geometry is kept with the node, so opening the fan later uses the counts it was listed
    // with.
    n.Fan->SpaceData = g;
  }
  FanList.ForEach([](TBrowserNode& n) { n.Expanded = !n.Children.empty(); });
  // Must follow the loop above, which expands each node that has children.
  if (archive) archive->Expanded = false;
}

void TCatalogueBrowser::FGEditsChange() {
  FGDirty = true;
  FillFanList(TypeList.Selected);
}

bool TCatalogueBrowser::AdvCB_MotorSelect(int index) {
  if (index < 0 || index >= static_cast<int>(MotorEntries.size())) return false;
  const bool hadFan = HasSelectedFan();
  // Read before FillFanList, which frees the node it comes from.
  const std::string vTyp = SelectedFanType();
  MotorIndex = index;
  SelectedMotor = motors_.FindByID(MotorEntries[index]->MotID);
  FillFanList(TypeList.Selected);
  if (!hadFan) return false;
  FanList.Selected = FindFanNode(vTyp);
  // The new motor may rule the fan out; then nothing is selected and there is nothing to reopen.
  // Without an active view the answer is false too, though the fan stays selected.
  return FanList.Selected != nullptr && Tabs && Tabs->GetActiveViewer();
}

void TCatalogueBrowser::ResetAirbox(double length, double height, double width) {
  const std::string vTyp = SelectedFanType();
  Grid.FreeLength = FloatToStr(length);
  Grid.FreeHeight = FloatToStr(height);
  Grid.FreeWidth = FloatToStr(width);
  FGEditsChange();
  // Looks the fan up in the refilled list. If it does not fit the new size, the list is still
  // shown anew but no fan is opened.
  TBrowserNode* n = vTyp.empty() ? nullptr : FindFanNode(vTyp);
  if (n != nullptr) FanList.Selected = n;
  // Runs before the fan is opened, so that the window already shows the new nodes by then.
  if (TreesRebuilt) TreesRebuilt();
  if (n != nullptr) SetSelectedFanNode(n);
}

void TCatalogueBrowser::SetMyCategories(TFindFanWith& with, const std::string& name) const {
  if (name.empty()) return;
  // The first series with that name wins, and an unknown name leaves the record unchanged.
  for (const auto& main : fans_)
    for (const auto& sub : main->SubItems)
      for (const auto& series : sub->SubItems)
        if (series->SeriesName == name) {
          with.MainCat = main->Categorie, with.SubCat = sub->Categorie;
          with.SerieID = series->Categorie;
          return;
        }
}

void TCatalogueBrowser::ApplyMainFilter(IFanView& view) const {
  view.Request().MainFilter = Filters.MainFilter();
}

void TCatalogueBrowser::FillRequest(const TBrowserNode& node, TFanViewRequest& r) const {
  // The node must be a fan node; callers check this first.
  r.FGData = node.Fan->SpaceData;
  r.MainFilter = Filters.MainFilter();
  r.SelRTPos = SelRTPos();
  r.LastRTMot = TBeltDriveMotor{};
}

TBrowserNode* TCatalogueBrowser::FindSeriesNode(const TCatListItem* series) const {
  return TypeList.Find([&](const TBrowserNode& n) { return n.Cat == series; });
}

TBrowserNode* TCatalogueBrowser::FindFanNode(const std::string& vTyp) const {
  const std::string want = std::string(TrimBlanks(vTyp));
  return FanList.Find([&](const TBrowserNode& n) {
    // Headings have no fan data and are skipped. Both names are trimmed, so padding blanks do not
    // prevent a match.
    return n.Fan && std::string(TrimBlanks(n.Fan->FanLI->vTyp)) == want;
  });
}

void TCatalogueBrowser::SelectInBrowser(const TFindFanWith& with) {
  try {
    SelectInTrees(with);
  } catch (...) {
    if (TreesRebuilt) TreesRebuilt();  // the trees may have been cleared already
    throw;
  }
  if (TreesRebuilt) TreesRebuilt();
}

void TCatalogueBrowser::SelectInTrees(const TFindFanWith& with) {
  // Filters and geometry are set before LoadTypeList, as the rebuild tests series and fans against
  // them.
  Filters.SetFrom(with.MainFilter);
  // Keeps LoadTypeList from restoring the previous selection.
  TypeList.Selected = nullptr;
  if (with.MainCat == kFanGridCat) {
    const TFGData& g = with.FGData;
    // Sizes of 0 count as not given and leave the user's text in place.
    if (g.FreeHeight > 0) Grid.FreeHeight = FloatToStr(g.FreeHeight);
    if (g.FreeWidth > 0) Grid.FreeWidth = FloatToStr(g.FreeWidth);
    if (g.FreeLength > 0) Grid.FreeLength = FloatToStr(g.FreeLength);
    if (g.RailSystem == rasNone) Grid.TopRail = false, Grid.SetBottomRail(false);
    if (g.RailSystem == rasOnlyTop) Grid.SetBottomRail(false), Grid.TopRail = true;
    if (g.RailSystem == rasBoth) Grid.SetBottomRail(true);
    Grid.Unit = g.GeoSystem == gsinch ? 1 : 0;
    Grid.ExtVentilation = g.ExtVentilation;
  }
  LoadTypeList();
  TCatListItem* series = fans_.FindSerie(with.MainCat, with.SubCat, with.SerieID);
  TBrowserNode* node = series ? FindSeriesNode(series) : nullptr;
  // The series is unknown or hidden by the filters; both trees are then left without a selection.
  if (!node) return;
  for (TBrowserNode* p = node->Parent; p; p = p->Parent) p->Expanded = true;
  TypeList.Selected = node;
  // Fills the fan list for the record's motor. This must precede the fan search below, since a fan
  // is found only if it passes with that motor.
  SetSelectedType(node, with.MotorID);
  SelectFanAgain(with.vTyp);
}

void TCatalogueBrowser::TranslateTrees() {
  // Saved first because the rebuild frees the fan nodes; LoadTypeList itself restores just the
  // series.
  const std::string vTyp = SelectedFanType();
  LoadTypeList();
  SelectFanAgain(vTyp);
}

std::string TCatalogueBrowser::SelectedFanType() const {
  return HasSelectedFan() ? FanList.Selected->Fan->FanLI->vTyp : std::string();
}

TBrowserNode* TCatalogueBrowser::SelectFanAgain(const std::string& vTyp) {
  TBrowserNode* fan = vTyp.empty() ? nullptr : FindFanNode(vTyp);
  if (fan == nullptr) return nullptr;
  FanList.Selected = fan;
  ShowFanQuickInfo(fan->Fan->FanLI);
  return fan;
}

void TCatalogueBrowser::SetSelectedFan(IFanView& view) {
  if (!HasSelectedFan()) return;
  ShowFanQuickInfo(FanList.Selected->Fan->FanLI);
  // The request is filled before LoadFan is called, and SetSelectedFanNode keeps the same order.
  FillRequest(*FanList.Selected, view.Request());
  view.LoadFan(*FanList.Selected->Fan->FanLI);
}

double TCatalogueBrowser::FreeHeight() const { return ParseFloatDef(Grid.FreeHeight, 0); }
double TCatalogueBrowser::FreeWidth() const { return ParseFloatDef(Grid.FreeWidth, 0); }

void TCatalogueBrowser::SetSelectedFanNode(TBrowserNode* node) {
  if (!node || !node->Fan || !Tabs) return;
  // Each lock is released exactly once, on the normal path or in the handler before the exception
  // goes on.
  if (LockWindow) LockWindow(true);
  IFanView* view = nullptr;
  try {
    ShowFanQuickInfo(node->Fan->FanLI);
    view = Tabs->GetActiveViewer();
    // A new tab is opened just when no view is active; otherwise the active one is reused.
    if (!view) view = &Tabs->NewViewerTab(true);
    FillRequest(*node, view->Request());
    view->LoadFan(*node->Fan->FanLI);
  } catch (...) {
    if (LockWindow) LockWindow(false);
    throw;
  }
  if (LockWindow) LockWindow(false);
  // Called after the lock is released, and not at all if opening the fan threw.
  if (view && ShowViewNotification) ShowViewNotification(*view);
}

// ---- Quick information ----------------------------------------------------------

std::string TCatalogueBrowser::PictureFile(const std::string& name) const {
  if (name.empty()) return "";
  const std::string file = Pics80Dir + name;
  std::error_code ec;
  // The overload with an error code gives false for a missing or unreadable path instead of
  // throwing, so the result is simply no picture.
  return std::filesystem::is_regular_file(file, ec) ? file : "";
}

std::string TCatalogueBrowser::CategoryPicture(const std::string& file) {
  // An empty name is a pure query: nothing changes and PictureChanged is not called.
  if (!file.empty()) {
    QuickInfo.Picture = file;
    if (PictureChanged) PictureChanged();
  }
  return QuickInfo.Picture;
}

TQuickMark TCatalogueBrowser::FEIOr(TQuickMark other) const {
  // With this setting FEI replaces every other mark, even None.
  return Settings.EffRating == 1 ? TQuickMark::FEI : other;
}

void TCatalogueBrowser::ShowFanQuickInfo(const TFanListItem* fan) {
  // Resets all fields, so that lines or a knowledge key from an earlier selection do not linger.
  QuickInfo = {};
  if (!fan) {
    QuickInfo.Title = Tr("Willkommen");
    return;
  }
  QuickInfo.Picture = PictureFile(fan->Parent() ? fan->Parent()->PicFile : fan->PicFile);
  TQuickMark mark = TQuickMark::None;
  // The first condition that holds wins, so an Ex fan shows EX whatever its ErP state. While a
  // motor can be chosen, EX needs both an Ex fan and an Ex motor, and no ErP mark is given.
  if (!Panels.IECMotor) {
    if (fan->Ex)
      mark = TQuickMark::EX;
    else if (fan->ERPState == 0)
      mark = TQuickMark::NotAffected;
    else if (ErPStateCompliant(fan->ERPState))
      mark = TQuickMark::ErPReady;
  } else if (fan->Ex && SelectedMotor && SelectedMotor->ExMotor) {
    mark = TQuickMark::EX;
  }
  QuickInfo.Mark = FEIOr(mark);
  QuickInfo.Title = fan->vTypAnzeige;
  QuickInfo.KnowledgeKey = fan->ShortDescription;
}

void TCatalogueBrowser::ShowCategoryQuickInfo(const TCatListItem* data) {
  QuickInfo = {};
  if (!data) {
    ShowFanQuickInfo(nullptr);
    return;
  }
  QuickInfo.Picture = PictureFile(data->PicFile);
  // An entry with a parent is a series and gets two lines, its main category and itself; a main
  // category gets one.
  if (data->Parent()) {
    const TCatListItem* main = data;
    while (main->Parent()) main = main->Parent();
    QuickInfo.Title = Tr("Ventilator wählen");
    QuickInfo.Lines = {{6, Tr(main->CatText)}, {7, Tr(data->CatText)}};
  } else {
    QuickInfo.Title = Tr("Ventilatortyp wählen");
    QuickInfo.Lines = {{6, Tr(data->CatText)}};
  }
  // No fan is chosen yet, so EX depends on the selected motor alone.
  QuickInfo.Mark =
      FEIOr(Panels.IECMotor && SelectedMotor && SelectedMotor->ExMotor ? TQuickMark::EX
                                                                       : TQuickMark::None);
}

}  // namespace zephra
