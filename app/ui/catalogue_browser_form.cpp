/*
 * Shows the state of a catalogue browser object as a panel of filter buttons, category tree,
 * opening sizes, side panels, fan list and quick information. User actions are passed to browser_,
 * which works out the new state; the Mirror methods then copy that state back into the widgets, so
 * the widgets are not the source of truth. While they copy, mirroring_ is set and handlers that
 * could be set off by the copying do nothing. Tree items carry raw pointers to the browser's
 * nodes, so they must be rebuilt whenever the nodes are.
 */
#include "app/ui/catalogue_browser_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "app/core/view_tabs.h"
#include "base/i18n/translations.h"
#include "base/text/range_refusal.h"
#include "base/ui/figure_edit.h"
#include "base/ui/input_filter.h"
#include "base/ui/language_files.h"
#include "base/ui/picture_label.h"
#include "base/ui/rich_text.h"
#include "engine/motor_list.h"

using namespace zephra;

namespace {

// Shared by the column, its panels and the fan list, which are placed by hand inside it; panel
// widths and the place of "Search" are computed from it.
constexpr int kColumnWidth = 250;
// The item data slot holding the address of the browser node that the item stands for.
constexpr int kNodeRole = Qt::UserRole + 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The callbacks set first reach widgets created further down, so the browser must not raise them
// before the constructor is through. The closing Mirror() needs every widget to exist.
TSelectionPanel::TSelectionPanel(TListOfFans& fans, TMotorList& motors, QWidget* parent)
    : QWidget(parent), browser_(fans, motors) {
  setObjectName("PanelSelection");
  browser_.Translate = [](const std::string& s) { return TranslateText(s); };
  browser_.PictureChanged = [this] {
    ui::ShowPicture(*category_, QString::fromStdString(browser_.QuickInfo.Picture),
                    category_->size());
  };
  // The items name the nodes of the trees: trees built anew elsewhere are shown at once,
  // before a click or an expanded category reaches a node that is gone.
  browser_.TreesRebuilt = [this] { Mirror(); };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);

  // Quick-filter buttons in three rows.
  static const char* const names[kFilterButtonCount] = {"GB_50Hz",     "GB_60Hz",   "GB_AC",
                                                        "GB_EC",       "GB_IEC",    "GB_AllMot",
                                                        "GB_AllPhase", "GB_1Phase", "GB_3Phase"};
  // Goes through all buttons once per row and picks those of the group. The button's enum value
  // indexes both names and buttons_, so the order of names must follow the enum.
  for (int group = 0; group < 3; ++group) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (int b = 0; b < kFilterButtonCount; ++b) {
      const auto button = static_cast<TFilterButton>(b);
      if (TQuickFilters::Group(button) != group) continue;
      auto* w = ui::Captioned(new QPushButton(this), TQuickFilters::Caption(button));
      w->setObjectName(names[b]);
      w->setCheckable(true);
      // A checkable button toggles itself on a click, but the browser decides which filters are
      // down; Mirror then sets every button to that result. setChecked raises no clicked signal,
      // so this does not loop.
      connect(w, &QPushButton::clicked, this, [this, button] {
        browser_.GB_Click(button);
        Mirror();
      });
      buttons_[b] = w;
      row->addWidget(w);
    }
    outer->addLayout(row);
  }

  auto* middle = new QHBoxLayout;
  typeList_ = new QTreeWidget(this);
  typeList_->setObjectName("TreeViewTypeList");
  typeList_->setHeaderHidden(true);
  // This signal also covers a click on the item that is already current; the one below brings in
  // moves by keyboard.
  connect(typeList_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ClickTypeItem(item); });
  connect(typeList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!mirroring_) ClickTypeItem(item);
  });
  // What the user opens and closes stays so when the tree is built again.
  for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed}) {
    // One handler serves both signals and tells them apart by the captured pointer. The mirroring_
    // check keeps the setExpanded calls of MirrorTree from being written back as if the user had
    // made them.
    connect(typeList_, signal, this, [this, signal](QTreeWidgetItem* item) {
      if (TBrowserNode* node = NodeOf(item); node != nullptr && !mirroring_)
        node->Expanded = signal == &QTreeWidget::itemExpanded;
    });
  }
  middle->addWidget(typeList_, 1);

  column_ = new QWidget(this);
  column_->setObjectName("PanelFanList");
  column_->setFixedWidth(kColumnWidth);
  middle->addWidget(column_);
  outer->addLayout(middle, 1);

  // Fan-grid panel.
  plenivo_ = new QWidget(column_);
  plenivo_->setObjectName("PanelPlenivo");
  // A size of the opening is read as typed when its edit is left (an empty edit is none);
  // the fan list follows the sizes taken.
  auto edit = [this](const char* name, const std::string& text, const char* label, int x, int y) {
    auto* e = new QLineEdit(Q(text), plenivo_);
    e->setObjectName(name);
    // The rule goes on before editingFinished is connected to GeometryChanged. The label passed
    // here is the name a refusal uses for this size.
    ui::InstallFigureRule(*e, {TValueRange{label, 0, kMostOpening, true}, nullptr, true});
    e->setGeometry(x, y, 70, 22);
    connect(e, &QLineEdit::editingFinished, this, [this] { GeometryChanged(); });
    return e;
  };
  // each size named in its refusal as its label names it
  auto* hl = ui::Captioned(new QLabel(plenivo_), "$T_FreeHeightShort");
  hl->setObjectName("Label_FreeHeight");
  hl->setGeometry(4, 8, 14, 20);
  height_ = edit("Edit_FreeHeight", browser_.Grid.FreeHeight, "$T_FreeHeightShort", 18, 6);
  auto* wl = ui::Captioned(new QLabel(plenivo_), "$T_FreeWidthShort");
  wl->setObjectName("Label_FreeWidth");
  wl->setGeometry(92, 8, 14, 20);
  width_ = edit("Edit_FreeWidth", browser_.Grid.FreeWidth, "$T_FreeWidthShort", 106, 6);
  length_ = edit("Edit_FreeLength", browser_.Grid.FreeLength, "Length", 18, 32);
  length_->setVisible(false);
  unit_ = new QComboBox(plenivo_);
  unit_->setObjectName("CB_UnitOfMeasure");
  // The positions matter: index 0 is mm and index 1 is inch, and the index itself is stored as
  // Grid.Unit.
  unit_->addItems({"mm", "inch"});
  unit_->setGeometry(180, 6, 62, 22);
  // the typed opening keeps its size: its figures are shown in the unit chosen
  connect(unit_, &QComboBox::activated, this, [this](int unit) {
    // activated also fires when the user picks the entry already shown; converting again would be
    // wrong then.
    if (unit == shownUnit_) return;
    ui::SwitchUnit({{height_, &heightFigure_}, {width_, &widthFigure_}, {length_, &lengthFigure_}},
                   shownUnit_, unit);
    // Set after the conversion, which needs the old unit, and before the next choice, which
    // converts from this one. For example, 254 shown in mm is the same opening as 10 shown in
    // inch.
    shownUnit_ = unit;
    GeometryChanged();
  });
  railPanel_ = new QWidget(plenivo_);
  railPanel_->setObjectName("Panel_RailType");
  auto* railLabel = ui::Captioned(new QLabel(railPanel_), "mounting with Rail on");
  railLabel->setGeometry(4, 0, 200, 20);
  topRail_ = ui::Captioned(new QCheckBox(railPanel_), "Top");
  topRail_->setObjectName("CB_TopRail");
  topRail_->setGeometry(4, 22, 70, 22);
  bottomRail_ = ui::Captioned(new QCheckBox(railPanel_), "Bottom");
  bottomRail_->setObjectName("CB_BottomRail");
  bottomRail_->setGeometry(80, 22, 90, 22);
  railPanel_->setFixedSize(kColumnWidth - 8, 51);
  connect(topRail_, &QCheckBox::clicked, this, [this] { GeometryChanged(); });
  connect(bottomRail_, &QCheckBox::clicked, this, [this](bool checked) {
    // The browser has to learn of the bottom rail first: GeometryChanged does not read this check
    // box, and its Mirror would set the box back to the old value.
    browser_.Grid.SetBottomRail(checked);
    GeometryChanged();
  });
  extVentPanel_ = new QWidget(plenivo_);
  extVentPanel_->setObjectName("Panel_ExtVent");
  extVent_ = ui::Captioned(new QCheckBox(extVentPanel_), "external Ventilation");
  extVent_->setObjectName("CB_ExtVentilation");
  extVent_->setGeometry(4, 4, 200, 22);
  extVentPanel_->setFixedSize(kColumnWidth - 8, 30);
  connect(extVent_, &QCheckBox::clicked, this, [this] { GeometryChanged(); });
  auto* search = ui::Captioned(new QPushButton(plenivo_), "Search");
  search->setObjectName("GB_SearchFG");
  search->setGeometry(kColumnWidth - 90, 60, 80, 26);
  connect(search, &QPushButton::clicked, this, [this] {
    // a size refused on leaving its edit is not searched with
    if (ui::FigureRefusalPending(*plenivo_) || !ui::CheckFigures(*plenivo_)) return;
    // Passes the sizes on once more, so the search hook finds the browser with what the edits hold
    // now.
    GeometryChanged();
    if (SearchFanGrid) SearchFanGrid();
  });

  // Motor panel.
  motorPanel_ = new QWidget(column_);
  motorPanel_->setObjectName("PanelIEC_Motor");
  auto* ml = new QLabel("Motor", motorPanel_);
  ml->setGeometry(4, 2, 200, 18);
  motorBox_ = new QComboBox(motorPanel_);
  motorBox_->setObjectName("AdvCB_Motor");
  motorBox_->setGeometry(4, 22, kColumnWidth - 12, 24);
  motorPanel_->setFixedSize(kColumnWidth, 50);
  connect(motorBox_, &QComboBox::activated, this, [this](int index) {
    // The box lists MotorEntries in order, so the index can be passed straight on. If the browser
    // accepts the choice, the selected fan is set again with the new motor; Mirror follows either
    // way.
    if (browser_.AdvCB_MotorSelect(index) && browser_.FanList.Selected)
      browser_.SetSelectedFanNode(browser_.FanList.Selected);
    Mirror();
  });

  airCurtain_ = new QWidget(column_);
  airCurtain_->setObjectName("PanelAirCurSelection");
  auto* ac = ui::Captioned(new QPushButton(airCurtain_), "Auswahl");
  ac->setObjectName("GB_AirCurtainsSelection");
  ac->setGeometry(4, 6, 120, 28);
  airCurtain_->setFixedSize(kColumnWidth, 40);
  connect(ac, &QPushButton::clicked, this, [this] {
    if (SelectAirCurtain) SelectAirCurtain();
  });

  rtPanel_ = new QWidget(column_);
  rtPanel_->setObjectName("PanelRTPosition");
  auto* rl = new QLabel("Position", rtPanel_);
  rl->setGeometry(4, 2, 200, 18);
  rtBox_ = new QComboBox(rtPanel_);
  rtBox_->setObjectName("AdvCB_RTP");
  rtBox_->addItems({"LG90", "RD90"});
  rtBox_->setGeometry(4, 22, 100, 24);
  rtPanel_->setFixedSize(kColumnWidth, 50);
  connect(rtBox_, &QComboBox::activated, this, [this] {
    // The position is stored in any case, for the next fan chosen; the selected fan is set again
    // at once only while a viewer is active.
    browser_.RTPosition = rtBox_->currentText().toStdString();
    if (browser_.FanList.Selected && browser_.Tabs && browser_.Tabs->GetActiveViewer())
      browser_.SetSelectedFanNode(browser_.FanList.Selected);
  });

  fanList_ = new QTreeWidget(column_);
  fanList_->setObjectName("TreeViewFanList");
  fanList_->setHeaderHidden(true);
  fanList_->setStyleSheet("QTreeWidget { background: white; }");
  connect(fanList_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ClickFanItem(item); });

  // Quick information.
  auto* quick = new QWidget(this);
  quick->setObjectName("SmoothPanel_QuickInfo");
  quick->setFixedHeight(150);
  auto* ql = new QHBoxLayout(quick);
  ql->setContentsMargins(0, 0, 0, 0);
  category_ = new QLabel(quick);
  category_->setObjectName("ImageCategory");
  category_->setFixedSize(80, 80);
  category_->setScaledContents(true);
  ql->addWidget(category_, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  mark_ = new QLabel(quick);
  mark_->setObjectName("ImageErP");
  mark_->setFixedSize(40, 40);
  mark_->setScaledContents(true);
  top->addWidget(mark_);
  vtyp_ = new QLineEdit("Welcome", quick);
  vtyp_->setObjectName("Edit_vtyp");
  vtyp_->setReadOnly(true);
  top->addWidget(vtyp_, 1);
  right->addLayout(top);
  knowledge_ = new QTextBrowser(quick);
  knowledge_->setObjectName("RichVEditKB");
  knowledge_->setReadOnly(true);
  right->addWidget(knowledge_, 1);
  ql->addLayout(right, 1);
  outer->addWidget(quick);
  Mirror();
  connect(&ui::LanguageNotifier(), &ui::TLanguageNotifier::LanguageChanged, this,
          [this] { Translate(); });
}

void TSelectionPanel::LoadTypeList() {
  browser_.LoadTypeList();
  Mirror();
}

// Renews the texts kept in the nodes and then rebuilds the items from them. Translate only renews
// widget captions and leaves the trees alone.
void TSelectionPanel::TranslateTrees() {
  browser_.TranslateTrees();
  Mirror();
}

// Null for a null item, which Qt passes when a tree loses its current item. The pointer is valid
// only as long as the browser keeps the node.
TBrowserNode* TSelectionPanel::NodeOf(QTreeWidgetItem* item) const {
  return item ? static_cast<TBrowserNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

void TSelectionPanel::ClickTypeItem(QTreeWidgetItem* item) {
  TBrowserNode* node = NodeOf(item);
  // Rebuilding a tree changes its current item, which would otherwise arrive here as a user's
  // choice.
  if (!node || mirroring_) return;
  browser_.TypeList.Selected = node;
  browser_.SetSelectedType(node, -1);
  // The category tree stays as it is: the click (or the arrow key) is still being
  // handled on its items, and rebuilding them now would highlight whatever node then
  // lies under the mouse.
  mirroring_ = true;
  MirrorTree(browser_.FanList, *fanList_);
  MirrorPanels();
  MirrorQuickInfo();
  mirroring_ = false;
}

TSelectionPanel::~TSelectionPanel() {
  // the panel's widgets go after its browser: an edit that loses the focus then (the
  // window closed while a size was typed) reads into no browser
  for (QLineEdit* edit : {height_, width_, length_}) disconnect(edit, nullptr, this, nullptr);
}

// The chosen node is always remembered, but only nodes with a fan do more: with view tabs the fan
// is set in the browser, without them just its quick information is shown. No tree is rebuilt, so
// the clicked item stays valid.
void TSelectionPanel::ClickFanItem(QTreeWidgetItem* item) {
  TBrowserNode* node = NodeOf(item);
  if (!node || mirroring_) return;
  browser_.FanList.Selected = node;
  if (node->Fan) {
    if (browser_.Tabs)
      browser_.SetSelectedFanNode(node);
    else
      browser_.ShowFanQuickInfo(node->Fan->FanLI);
  }
  MirrorQuickInfo();
}

// Collects all edits into the browser's grid, lets it recompute, and mirrors the result. The texts
// are passed as typed, without conversion to numbers here.
void TSelectionPanel::GeometryChanged() {
  if (mirroring_) return;
  TGridEdits& g = browser_.Grid;
  g.FreeHeight = height_->text().toStdString();
  g.FreeWidth = width_->text().toStdString();
  g.FreeLength = length_->text().toStdString();
  g.Unit = unit_->currentIndex();
  // A bottom rail brings the top rail with it: with BottomRail set, TopRail becomes true even if
  // its box is clear.
  g.TopRail = topRail_->isChecked() || g.BottomRail;
  g.ExtVentilation = extVent_->isChecked();
  browser_.FGEditsChange();
  Mirror();
}

// Rebuilds the widget from the node tree, depth first. Callers set mirroring_ beforehand, since
// clearing, expanding and choosing the current item all raise signals that the panel listens to.
void TSelectionPanel::MirrorTree(const TBrowserTree& tree, QTreeWidget& widget) {
  widget.clear();
  // A std::function rather than a plain lambda, because it calls itself for the children.
  std::function<void(TBrowserNode&, QTreeWidgetItem*)> add = [&](TBrowserNode& n,
                                                                 QTreeWidgetItem* parent) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&widget);
    item->setText(0, Q(n.Text));
    // Stores the node's address, not a copy, so that clicks and expanding act on the browser's own
    // node.
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&n)));
    for (auto& c : n.Children) add(*c, item);
    item->setExpanded(n.Expanded);
    if (&n == tree.Selected) widget.setCurrentItem(item);
  };
  for (auto& r : tree.Roots) add(*r, nullptr);
}

// Copies the whole browser state into the widgets. The flag is a plain bool, not a counter: a
// Mirror nested in another would clear it before the outer one is finished. ShowPSEdited runs
// while it is still set, so panel handlers it sets off are ignored.
void TSelectionPanel::Mirror() {
  mirroring_ = true;
  for (int b = 0; b < kFilterButtonCount; ++b) {
    const bool down = browser_.Filters.Down(static_cast<TFilterButton>(b));
    buttons_[b]->setChecked(down);
    QFont f = buttons_[b]->font();
    f.setBold(down);
    buttons_[b]->setFont(f);
  }
  MirrorTree(browser_.TypeList, *typeList_);
  MirrorTree(browser_.FanList, *fanList_);
  MirrorPanels();
  MirrorQuickInfo();
  if (ShowPSEdited) ShowPSEdited(browser_.PSEdited);
  mirroring_ = false;
}

// Setting texts, checks and indexes from code raises neither editingFinished, clicked nor
// activated, the signals these widgets are connected to. LayoutColumn comes last because it needs
// the panel state and sizes set here.
void TSelectionPanel::MirrorPanels() {
  const TSidePanels& p = browser_.Panels;
  const TGridEdits& g = browser_.Grid;
  height_->setText(Q(g.FreeHeight));
  width_->setText(Q(g.FreeWidth));
  length_->setText(Q(g.FreeLength));
  unit_->setCurrentIndex(g.Unit);
  // Kept equal to the unit of the mirrored figures; the next unit change converts from it.
  shownUnit_ = g.Unit;
  topRail_->setChecked(g.TopRail);
  topRail_->setEnabled(g.TopRailEnabled);
  bottomRail_->setChecked(g.BottomRail);
  extVent_->setChecked(g.ExtVentilation);
  railPanel_->setVisible(p.Rail);
  railPanel_->move(4, p.RailTop);
  extVentPanel_->setVisible(p.ExtVent);
  extVentPanel_->move(4, p.ExtVentTop);
  plenivo_->setFixedSize(kColumnWidth, p.PlenivoHeight);
  // "Search" at the panel's foot, under the rail and ventilation panels.
  if (auto* search = plenivo_->findChild<QPushButton*>("GB_SearchFG"))
    search->move(kColumnWidth - 90, p.PlenivoHeight - 32);
  motorBox_->clear();
  for (TMotorItem* m : browser_.MotorEntries) motorBox_->addItem(Q(TranslateText(m->Caption)));
  // MotorIndex counts in MotorEntries, so it can be set only after the box is refilled; -1 leaves
  // nothing chosen.
  motorBox_->setCurrentIndex(browser_.MotorIndex);
  rtBox_->setCurrentText(Q(browser_.RTPosition));
  LayoutColumn();
}

// LayoutSideColumn works out the positions from the panel state and heights. A negative top means
// the panel is not shown; the fan list gets the place and height computed for it.
void TSelectionPanel::LayoutColumn() {
  const TSidePanels& p = browser_.Panels;
  const TSideColumn c = LayoutSideColumn(
      p, {motorPanel_->height(), airCurtain_->height(), rtPanel_->height()}, column_->height());
  const std::pair<QWidget*, int> places[] = {{plenivo_, c.PlenivoTop},
                                             {motorPanel_, c.MotorTop},
                                             {airCurtain_, c.AirCurtainTop},
                                             {rtPanel_, c.RTPositionTop}};
  for (const auto& [w, top] : places) {
    w->setVisible(top >= 0);
    if (top >= 0) w->move(0, top);
  }
  fanList_->setGeometry(0, c.FanListTop, kColumnWidth, c.FanListHeight);
}

// Fills picture, badge, title and text from QuickInfo. A knowledge key takes precedence over the
// lines, which are used only when it is empty. Repainting of the text box is held back until its
// new content is complete.
void TSelectionPanel::MirrorQuickInfo() {
  const TBrowserQuickInfo& q = browser_.QuickInfo;
  knowledge_->setUpdatesEnabled(false);
  ui::ShowPicture(*category_, Q(q.Picture), category_->size());
  static const std::map<TQuickMark, std::string> marks = {{TQuickMark::ErPReady, "ErPReady"},
                                                          {TQuickMark::EX, "EX"},
                                                          {TQuickMark::NotAffected, "NotAffected"},
                                                          {TQuickMark::FEI, "FEI"}};
  const auto mark = marks.find(q.Mark);
  mark_->setVisible(mark != marks.end());
  // A mark missing from the table, or no Badge hook, gives an empty pixmap, so an earlier badge
  // does not linger.
  mark_->setPixmap(mark != marks.end() && Badge ? Badge(mark->second) : QPixmap());
  vtyp_->setText(Q(q.Title));
  knowledge_->clear();
  if (!q.KnowledgeKey.empty()) {
    const std::string rtf = KnowledgeText ? KnowledgeText(q.KnowledgeKey) : "";
    try {
      if (!rtf.empty()) ui::LoadRtf(*knowledge_->document(), rtf);
    } catch (const std::exception&) {
      knowledge_->clear();  // a text that does not read leaves the box empty
    }
  } else {
    QString html;
    for (const auto& [style, line] : q.Lines)
      html += style == 6 ? "<p><b>" + Q(line).toHtmlEscaped() + "</b></p>"
                         : "<p>" + Q(line).toHtmlEscaped() + "</p>";
    knowledge_->setHtml(html);
  }
  knowledge_->setUpdatesEnabled(true);
}

void TSelectionPanel::Translate() { ui::RetranslateCaptions(*this); }

void TSelectionPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The column's contents are placed by hand rather than by a Qt layout, so a new height has to be
  // passed on here.
  LayoutColumn();
}
