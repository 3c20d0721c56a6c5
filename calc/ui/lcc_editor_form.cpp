/*
 * Runs the window of a life cycle cost calculation and the small dialog with its print options.
 * Typed values go to the TLCCEditorModel, and the edits, commands and panels are filled again from
 * it. Group and comparison panels stand on two scrolled pages, placed by hand in the order of the
 * model's items. The panels' signals arrive queued and a panel can be deleted meanwhile, which is
 * why the panel lists hold QPointers. AutoFill tells filling from typing, and ReCalc marks
 * comparisons to be refreshed when their page is next opened.
 */
#include "calc/ui/lcc_editor_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/i18n/translations.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/report/report_preview.h"
#include "calc/model/lcc_panels.h"
#include "calc/ui/dialog_kit.h"
#include "calc/ui/lcc_panels_form.h"
#include "calc/ui/lcc_report_print.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"
#include "project/ui/project_dialogs_form.h"

namespace zephra::ui {

// ---- Print options ---------------------------------------------------------------------

TFormLCC_PrintOptions::TFormLCC_PrintOptions(const TExportOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
  // The boxes change options_, a copy of the caller's options, so Cancel needs no undoing: the
  // caller simply does not fetch the copy.
  setObjectName("TFormLCC_PrintOptions");
  setWindowTitle(Tr("Print Options"));
  auto* layout = new QVBoxLayout(this);
  auto* title = NamedLabel(this, "LabelCaption", Tr("Print Options"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  title->setFont(bold);
  layout->addWidget(title);
  const auto box = [this, layout](const char* name, const char* caption, bool on) {
    auto* b = new QCheckBox(Tr(caption), this);
    b->setObjectName(name);
    b->setChecked(on);
    layout->addWidget(b);
    return b;
  };
  // A fixed part of the printout: shown checked, disabled and tied to no option.
  CB_LCC = box("CB_LCC", "Life Cycle Costs", true);
  CB_LCC->setEnabled(false);
  CB_ClientContact = box("CB_ClientContact", "Client contact", options_.ClientContact);
  CB_MyContact = box("CB_MyContact", "My contact", options_.MyContact);
  // This choice travels in the ArticleList flag; the start value here and the toggle handler below
  // must use the same one.
  CB_RoI = box("CB_RoI", "Return of Invest", options_.ArticleList);
  // a window of its own with OK before Cancel, as the project's print options
  AddOkCancelRow(this, layout, GB_OK, GB_Cancel);
  connect(CB_ClientContact, &QCheckBox::toggled, this,
          [this](bool on) { options_.ClientContact = on; });
  connect(CB_MyContact, &QCheckBox::toggled, this, [this](bool on) { options_.MyContact = on; });
  connect(CB_RoI, &QCheckBox::toggled, this, [this](bool on) { options_.ArticleList = on; });
  // PrintClick goes on only for 1. The 2 of Cancel and the 0 that Escape gives both end it.
  connect(GB_OK, &QPushButton::clicked, this, [this] { done(1); });
  connect(GB_Cancel, &QPushButton::clicked, this, [this] { done(2); });
  resize(260, sizeHint().height());
}

void TFormLCC_PrintOptions::mousePressEvent(QMouseEvent* event) {
  // Keeps the distance from the window's corner to the mouse. A press at (310, 220) on a window at
  // (300, 200) stores (10, 20); moving the mouse to (350, 260) then puts the window at (340, 240).
  dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFormLCC_PrintOptions::mouseMoveEvent(QMouseEvent* event) {
  // Tests buttons(), the ones held down, because button() is NoButton in a move event.
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragFrom_);
}

// ---- Editor ----------------------------------------------------------------------------

TFormLCCEditor::TFormLCCEditor(TLCC& model, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model, prompts, this), prompts_(prompts) {
  setObjectName("TFormLCCEditor");
  setWindowTitle(Tr("Life - Cycle - Costs"));
  // The model asks for its sort dialog through this hook and so needs no widget of its own; true
  // means the user accepted the list.
  model_.SortListDialog = [this](TSortListModel& list) {
    TFormSortList dialog(list, this);
    if (list.PickMode()) dialog.Set4LCC();
    return dialog.exec() == QDialog::Accepted;
  };
  // No panel outlives the groups and comparisons it shows.
  model_.Cleared = [this] {
    // ReCalc makes ShowPage refresh the comparisons the next time their page is opened.
    DropPanels();
    ReCalc = true;
  };
  // Must come first, because the steps after it fill, enable and show the widgets made here.
  BuildWindow();
  FillEdits();
  ShowCommands();
  ShowPage(0);
  ShowLink();
  connect(&LanguageNotifier(), &TLanguageNotifier::LanguageChanged, this, [this] { Translate(); });
}

void TFormLCCEditor::ShowLink() {
  // The # target only makes the word clickable; the linkActivated handler opens
  // CO2StatisticsAddress. Translate calls this again because the translated word sits inside the
  // link tag.
  LabelCO2Link->setText("<a href=\"#\">" + Tr("Statistics") + "</a>");
}

TFormLCCEditor::~TFormLCCEditor() {
  // The cost edits end their editing when the window hides on its way out, after this
  // window's own part is gone: their answers must not reach it then.
  for (QLineEdit* e : {Edit_LCC_ER, Edit_LCC_LT, Edit_LCC_Co2})
    if (e) e->disconnect(this);
}

void TFormLCCEditor::BuildWindow() {
  // fits on a 1280 x 800 screen below its title bar; it opens lower on a smaller screen
  // (base/ui/screen_area.h), where its pages scroll
  resize(1240, 760);
  auto* root = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  root->addLayout(top);
  const auto edit = [this](const char* name) { return NamedEdit(this, name); };
  const auto label = [this](const char* text) { return Captioned(NamedLabel(this, "", {}), text); };
  // cost settings
  top->addWidget(label("Electricity rate:"), 0, 0);
  Edit_LCC_ER = edit("Edit_LCC_ER");
  top->addWidget(Edit_LCC_ER, 0, 1);
  LabelRoI_ERate = NamedLabel(this, "LabelRoI_ERate", {});
  top->addWidget(LabelRoI_ERate, 0, 2);
  top->addWidget(label("Lifetime:"), 1, 0);
  Edit_LCC_LT = edit("Edit_LCC_LT");
  top->addWidget(Edit_LCC_LT, 1, 1);
  top->addWidget(label("Years"), 1, 2);
  // written as the groups and comparisons write it
  top->addWidget(NamedLabel(this, "", "CO2:"), 2, 0);
  Edit_LCC_Co2 = edit("Edit_LCC_Co2");
  top->addWidget(Edit_LCC_Co2, 2, 1);
  top->addWidget(label("g/kWh"), 2, 2);
  top->addWidget(label("2021: 420 g/kWh"), 3, 1);
  LabelCO2Link = NamedLabel(this, "LabelCO2Link", {});
  LabelCO2Link->setTextFormat(Qt::RichText);
  top->addWidget(LabelCO2Link, 3, 2);
  // project and client
  const struct {
    QLineEdit** Edit;
    const char* Name;
    const char* Caption;
    TClientField Field;
  } clientEdits[] = {{&Edit_ProjectName, "Edit_ProjectName", "Project name:", cfProjectName},
                     {&Edit_ProjectNo, "Edit_ProjectNo", "Project no.:", cfProjectNo},
                     {&Edit_ClientCompany, "Edit_ClientCompany", "Company:", cfCompany},
                     {&Edit_ClientStreet, "Edit_ClientStreet", "Street:", cfStreet},
                     {&Edit_ClientHouseNo, "Edit_ClientHouseNo", "House no.:", cfHouseNo},
                     {&Edit_ClientZIP, "Edit_ClientZIP", "ZIP:", cfZIP},
                     {&Edit_ClientCity, "Edit_ClientCity", "City:", cfCity},
                     {&Edit_ClientPoC, "Edit_ClientPoC", "Person of contact:", cfPoC}};
  // Four entries per pair of columns: the one at index 5 goes to grid row 1, its label in column 5
  // and its edit in column 6. The eight entries fill columns 3 to 6, which leaves column 7 to the
  // tool buttons.
  int row = 0;
  for (const auto& c : clientEdits) {
    *c.Edit = edit(c.Name);
    // a name or an address keeps the room of its size hint when the window shrinks
    (*c.Edit)->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    top->addWidget(label(c.Caption), row % 4, 3 + 2 * (row / 4));
    top->addWidget(*c.Edit, row % 4, 4 + 2 * (row / 4));
    // Copied for the lambda, since c refers to a table that is gone when BuildWindow returns.
    const TClientField field = c.Field;
    QLineEdit* e = *c.Edit;
    // textEdited fires for the user's typing and not for setText, so filling the edits from the
    // model does not come back as input.
    connect(e, &QLineEdit::textEdited, this, [this, field, e] {
      if (!AutoFill) model_.SetClientField(field, Ss(e->text()));
    });
    ++row;
  }
  const auto tool = [this](const char* name, const char* caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    return Captioned(b, caption);
  };
  SB_BCardFromProject = tool("SB_BCardFromProject", "Load Projectdata");
  // Stays hidden until FillData asks the model whether project data can be loaded.
  SB_BCardFromProject->hide();
  SB_OpenBCard = tool("SB_OpenBCard", "Open business card");
  SB_SaveBCard = tool("SB_SaveBCard", "Save business card");
  top->addWidget(SB_BCardFromProject, 0, 7);
  top->addWidget(SB_OpenBCard, 1, 7);
  top->addWidget(SB_SaveBCard, 2, 7);

  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  auto* commands = new QVBoxLayout;
  body->addLayout(commands);
  GB_Overview = NamedButton(this, "GB_Overview", "Overview");
  GB_RoIs = NamedButton(this, "GB_RoIs", "Return of Invest");
  GB_Open = NamedButton(this, "GB_Open", "Open");
  GB_Clear = NamedButton(this, "GB_Clear", "Clear");
  GB_Save = NamedButton(this, "GB_Save", "Save");
  GB_SaveAs = NamedButton(this, "GB_SaveAs", "Save as ...");
  GB_Print = NamedButton(this, "GB_Print", "Print");
  // the column at least 120 px wide, and as wide as its widest text (a least width of
  // the buttons themselves would let a longer text be cut)
  commands->addItem(new QSpacerItem(120, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  for (QPushButton* b : {GB_Overview, GB_RoIs, GB_Open, GB_Clear, GB_Save, GB_SaveAs, GB_Print})
    commands->addWidget(b);
  // The two buttons are in no button group, so a click toggles just the one clicked. ShowPage sets
  // both afterwards, and a click on the page already open leaves its button down.
  GB_Overview->setCheckable(true);
  GB_RoIs->setCheckable(true);
  commands->addStretch();
  auto* version = new QHBoxLayout;
  version->addWidget(label("Version:"));
  Label_LCCVersion = NamedLabel(this, "Label_LCCVersion", {});
  version->addWidget(Label_LCCVersion);
  commands->addLayout(version);

  APC_LCC = new QStackedWidget(this);
  APC_LCC->setObjectName("APC_LCC");
  body->addWidget(APC_LCC, 1);
  // overview page
  auto* overview = new QWidget;
  overview->setObjectName("ATS01_Overview");
  auto* ovLayout = new QVBoxLayout(overview);
  ovLayout->setContentsMargins(0, 0, 0, 0);
  Panel5 = new QWidget(overview);
  Panel5->setObjectName("Panel5");
  auto* p5 = new QHBoxLayout(Panel5);
  p5->setContentsMargins(0, 0, 0, 0);
  ASB_SortGroups = new QToolButton(Panel5);
  ASB_SortGroups->setObjectName("ASB_SortGroups");
  Captioned(ASB_SortGroups, "Sort");
  p5->addWidget(ASB_SortGroups);
  p5->addStretch();
  Panel5->hide();
  ovLayout->addWidget(Panel5);
  ASB_LCCGroups = new QScrollArea(overview);
  ASB_LCCGroups->setObjectName("ASB_LCCGroups");
  // Has no layout: RePosLCCGroups moves the panels and sizes the box. The scroll area leaves that
  // size alone, because widgetResizable keeps its default of false.
  groupsBox_ = new QWidget;
  groupsBox_->resize(1040, 40);
  ASB_LCCGroups->setWidget(groupsBox_);
  ovLayout->addWidget(ASB_LCCGroups, 1);
  GB_AddGroup = NamedButton(groupsBox_, "GB_AddGroup", "Group of Fans");
  // The same place that RePosLCCGroups gives the button when there are no panels.
  GB_AddGroup->setGeometry(0, 5, 140, 26);
  APC_LCC->addWidget(overview);
  // comparison page
  auto* diagram = new QWidget;
  diagram->setObjectName("ATS02_Diagram");
  auto* dgLayout = new QVBoxLayout(diagram);
  dgLayout->setContentsMargins(0, 0, 0, 0);
  ASB_Calculation = new QScrollArea(diagram);
  ASB_Calculation->setObjectName("ASB_Calculation");
  calcsBox_ = new QWidget;
  calcsBox_->resize(1040, 40);
  ASB_Calculation->setWidget(calcsBox_);
  dgLayout->addWidget(ASB_Calculation, 1);
  GB_AddCalculation = NamedButton(calcsBox_, "GB_AddCalculation", "Calculation");
  GB_AddCalculation->setGeometry(0, 5, 140, 26);
  APC_LCC->addWidget(diagram);

  // cost settings
  const auto cost = [this](QLineEdit* e, TLCCCostField field) {
    connect(e, &QLineEdit::textEdited, this, [this, e, field] {
      if (AutoFill) return;
      const std::string text = Ss(e->text());
      // Take gets the value now in the model, the refusal of the typed text and a callback that
      // sets an earlier value again. The text enters the model only when Take returns true. The
      // panels are refilled either way, so they show the value the model then holds.
      if (typedCosts_.Take(e, model_.CostValue(field), TLCCEditorModel::CostRefusal(field, text),
                           [this, field](double before) { model_.SetCostValue(field, before); }))
        model_.SetCostText(field, text);
      FillData();
      RePosLCCGroups(true);
    });
    // a refused text gives way to the value kept
    connect(e, &QLineEdit::editingFinished, this, [this, e, field] {
      // Comes before the text is read back, as it may settle which value the model keeps. An
      // accepted text is rewritten as well and so takes on the model's format.
      typedCosts_.Finish(e);
      e->setText(Qs(model_.CostText(field)));
    });
    InstallFigureRule(
        *e, {[field](const std::string& text) { return TLCCEditorModel::CostRefusal(field, text); },
             &prompts_});
  };
  cost(Edit_LCC_ER, lcElectricityRate);
  cost(Edit_LCC_LT, lcLifeTime);
  cost(Edit_LCC_Co2, lcCO2Rate);
  connect(LabelCO2Link, &QLabel::linkActivated, this,
          [this] { prompts_.OpenDocument(CO2StatisticsAddress); });
  connect(SB_BCardFromProject, &QToolButton::clicked, this, [this] {
    model_.LoadProjectData();
    FillEdits();
  });
  connect(SB_OpenBCard, &QToolButton::clicked, this, [this] {
    if (model_.OpenBCard()) FillEdits();
  });
  connect(SB_SaveBCard, &QToolButton::clicked, this, [this] { model_.SaveBCard(); });
  connect(GB_Overview, &QPushButton::clicked, this, [this] { ShowPage(0); });
  connect(GB_RoIs, &QPushButton::clicked, this, [this] { ShowPage(1); });
  connect(GB_Open, &QPushButton::clicked, this, [this] {
    // Only a successful Open rebuilds the panels, while the edits and commands are refreshed in
    // either case.
    if (model_.Open()) FillDataFromLCC();
    AfterFileChange();
  });
  connect(GB_Clear, &QPushButton::clicked, this, [this] { Clear(false); });
  connect(GB_Save, &QPushButton::clicked, this, [this] {
    model_.SaveClick();
    AfterFileChange();
  });
  connect(GB_SaveAs, &QPushButton::clicked, this, [this] {
    model_.SaveAsClick();
    AfterFileChange();
  });
  connect(GB_Print, &QPushButton::clicked, this, &TFormLCCEditor::PrintClick);
  connect(GB_AddGroup, &QPushButton::clicked, this, [this] {
    // The group is added to the model first, because the panel works on that item and finds its
    // place by the item's index.
    TFormLCCGroup* panel = AddGroupPanel(model_.Model().Items.AddItem());
    panel->FillData();
    model_.MarkChanged();
    RePosLCCGroups(true);
  });
  connect(ASB_SortGroups, &QToolButton::clicked, this, [this] {
    // Sorting reorders the model's items and makes no new panels; RePosLCCGroups then moves the
    // existing ones to their new places.
    model_.SortGroups();
    RePosLCCGroups(true);
  });
  connect(GB_AddCalculation, &QPushButton::clicked, this, [this] {
    TFormRoI* panel = AddCalcPanel(model_.Model().RoI_Items.AddItem());
    panel->FillData();
    // Needed here because RePosCalculation(nullptr) does not mark the model as changed.
    model_.MarkChanged();
    RePosCalculation(nullptr);
  });
}

void TFormLCCEditor::FillEdits() {
  AutoFill = true;
  Edit_LCC_LT->setText(Qs(model_.CostText(lcLifeTime)));
  Edit_LCC_ER->setText(Qs(model_.CostText(lcElectricityRate)));
  Edit_LCC_Co2->setText(Qs(model_.CostText(lcCO2Rate)));
  const std::pair<QLineEdit*, TClientField> fields[] = {
      {Edit_ProjectName, cfProjectName}, {Edit_ProjectNo, cfProjectNo},
      {Edit_ClientCompany, cfCompany},   {Edit_ClientStreet, cfStreet},
      {Edit_ClientHouseNo, cfHouseNo},   {Edit_ClientZIP, cfZIP},
      {Edit_ClientCity, cfCity},         {Edit_ClientPoC, cfPoC}};
  for (const auto& [e, field] : fields) e->setText(Qs(model_.ClientField(field)));
  AutoFill = false;
}

// Takes the state of the buttons and the version label from the model. Call it after anything that
// may change what can be saved, printed or sorted; RePosLCCGroups and AfterFileChange already do.
void TFormLCCEditor::ShowCommands() {
  const TLCCCommands c = model_.Commands();
  GB_Clear->setEnabled(c.Clear);
  GB_Save->setEnabled(c.Save);
  GB_SaveAs->setEnabled(c.SaveAs);
  GB_Print->setEnabled(c.Print);
  Panel5->setVisible(c.SortVisible);
  Label_LCCVersion->setText(Qs(model_.VersionLabel()));
}

void TFormLCCEditor::AfterFileChange() {
  FillEdits();
  ShowCommands();
}

TFormLCCGroup* TFormLCCEditor::AddGroupPanel(TLCC_Group& group) {
  auto* panel = new TFormLCCGroup(model_, group, groupsBox_);
  // Queued delivery lets the panel's own code return before this window rearranges the panels or
  // closes.
  connect(
      panel, &TFormLCCGroup::reposItems, this, [this] { RePosLCCGroups(false); },
      Qt::QueuedConnection);
  connect(panel, &TFormLCCGroup::itemChanged, this, &TFormLCCEditor::GroupChanges,
          Qt::QueuedConnection);
  connect(
      panel, &TFormLCCGroup::closeLCC, this, [this] { done(QDialog::Rejected); },
      Qt::QueuedConnection);
  panel->FillDataFromGroup();
  // A child made after its parent became visible stays hidden until it is shown itself.
  panel->show();
  // groupsBox_ owns the panel as its parent. groups_ only tracks it, and the entry turns null when
  // the panel is deleted.
  groups_.push_back(panel);
  return panel;
}

TFormRoI* TFormLCCEditor::AddCalcPanel(TRoI& calc) {
  auto* panel = new TFormRoI(model_, calc, calcsBox_);
  connect(panel, &TFormRoI::reposCalculation, this, &TFormLCCEditor::RePosCalculation,
          Qt::QueuedConnection);
  panel->show();
  calcs_.push_back(panel);
  return panel;
}

void TFormLCCEditor::FillDataFromLCC() {
  AutoFill = true;
  FillEdits();
  // The old panels go before new ones are made, as the items they show may already have been
  // replaced by the file just read.
  DropPanels();
  for (const auto& group : model_.Model().Items) AddGroupPanel(*group);
  for (const auto& calc : model_.Model().RoI_Items) AddCalcPanel(*calc)->FillData();
  AutoFill = false;
  // Passes false because showing a loaded calculation is no change to it.
  RePosLCCGroups(false);
  RePosCalculation(nullptr);
}

void TFormLCCEditor::FillData() {
  AutoFill = true;
  LabelRoI_ERate->setText(Qs(GetCurrencySymbol() + "/kWh"));
  for (const auto& g : groups_)
    if (g) g->FillData();
  SB_BCardFromProject->setVisible(model_.LoadProjectDataVisible());
  // Comes after the groups, as in GroupChanges, so the comparisons are filled once the groups are
  // up to date.
  RefreshCalculations();
  AutoFill = false;
}

void TFormLCCEditor::RefreshCalculations() {
  for (const auto& c : calcs_)
    if (c) c->FillData();
  // The comparisons are current now, so ShowPage need not fill them again.
  ReCalc = false;
}

// Deletes the panels at once and not through deleteLater, so none is left holding an item that the
// model frees or replaces next. The null test passes over panels that were already deleted
// elsewhere.
void TFormLCCEditor::DropPanels() {
  for (const auto& g : groups_)
    if (g) delete g.data();
  for (const auto& c : calcs_)
    if (c) delete c.data();
  groups_.clear();
  calcs_.clear();
}

bool TFormLCCEditor::Clear(bool onlyForm) {
  // When the model refuses, the window stays as it is and the caller is told by false. The panels
  // are not dropped here but by the Cleared hook set in the constructor.
  if (!model_.Clear(onlyForm)) return false;
  AutoFill = true;
  for (QLineEdit* e : {Edit_ProjectName, Edit_ProjectNo, Edit_ClientCompany, Edit_ClientStreet,
                       Edit_ClientHouseNo, Edit_ClientZIP, Edit_ClientCity, Edit_ClientPoC})
    e->clear();
  AutoFill = false;
  RePosLCCGroups(false);
  RePosCalculation(nullptr);
  return true;
}

// Takes the same steps as the Open button, for a file name given by the caller.
void TFormLCCEditor::LoadFile(const std::string& fileName) {
  if (model_.LoadFile(fileName)) FillDataFromLCC();
  AfterFileChange();
}

void TFormLCCEditor::RePosLCCGroups(bool changed) {
  if (changed) model_.MarkChanged();
  // Removes entries whose panel is deleted or no longer has a group, so the loop below can ask
  // each remaining panel for its index.
  std::erase_if(groups_,
                [](const QPointer<TFormLCCGroup>& g) { return g.isNull() || !g->MyGroup(); });
  int nextTop = 0;  // the panels sit in the scrolled box itself
  // Starts from the present width, so the box grows for a wide panel and does not shrink again.
  int width = groupsBox_->width();
  const int count = model_.Model().Items.Count();
  // The order of the model's items decides, not the order in which the panels were made. With
  // panels 200 and 150 high, the second starts at 200, the button at 355, and the box becomes 390
  // high.
  for (int i = 0; i < count; ++i) {
    for (const auto& g : groups_) {
      if (g->LCCIndex() != i) continue;
      g->move(0, nextTop);
      nextTop += g->height();
      width = std::max(width, g->width());
    }
  }
  GB_AddGroup->move(0, nextTop + 5);
  // The 40 pixels hold the button, 26 high, with 5 above it and 9 below.
  groupsBox_->resize(width, nextTop + 40);
  FitWidthToPanels(*ASB_LCCGroups);
  ShowCommands();
}

void TFormLCCEditor::RePosCalculation(QPointer<QObject> deleted) {
  // Callers that merely rearrange pass nullptr, so loading or clearing does not mark the model
  // here.
  if (deleted) model_.MarkChanged();
  // As with the groups, this must come before RoIIndex is asked, since a deleted panel leaves a
  // null entry.
  std::erase_if(calcs_, [](const QPointer<TFormRoI>& c) { return c.isNull() || !c->MyCalc(); });
  int nextTop = 0;
  const int count = model_.Model().RoI_Items.Count();
  for (int i = 0; i < count; ++i) {
    for (const auto& c : calcs_) {
      if (c->RoIIndex() != i) continue;
      c->move(0, nextTop);
      nextTop += c->height();
    }
  }
  GB_AddCalculation->move(0, nextTop + 5);
  // Keeps the width, unlike RePosLCCGroups, which also widens its box to the panels.
  calcsBox_->resize(calcsBox_->width(), nextTop + 40);
  FitWidthToPanels(*ASB_Calculation);
}

void TFormLCCEditor::FitWidthToPanels(QScrollArea& area) {
  // The size hint counts the scroll bar even while it is hidden, so its appearance does not cut
  // into the panels. A box 1040 wide with a bar of 17 and a frame of 1 gives 1040 + 17 + 2 = 1059.
  area.setMinimumWidth(area.widget()->width() + area.verticalScrollBar()->sizeHint().width() +
                       2 * area.frameWidth());
}

void TFormLCCEditor::GroupChanges(QPointer<QObject> deleted) {
  (void)deleted;
  // Marked here, so RePosLCCGroups gets false. The comparisons are refreshed last, after the
  // entries of vanished panels are removed.
  model_.MarkChanged();
  RePosLCCGroups(false);
  RefreshCalculations();
}

void TFormLCCEditor::ShowPage(int index) {
  // Done before the page appears, and only while ReCalc is set, so switching back and forth does
  // not calculate anew.
  if (index == 1 && ReCalc) RefreshCalculations();
  APC_LCC->setCurrentIndex(index);
  GB_Overview->setChecked(index == 0);
  GB_RoIs->setChecked(index == 1);
  QPushButton* down = index == 0 ? GB_Overview : GB_RoIs;
  QPushButton* up = index == 0 ? GB_RoIs : GB_Overview;
  down->setFont(QFont("Segoe UI", 10));
  down->setFixedHeight(30);
  up->setFont(QFont("Segoe UI Semibold", 10));
  up->setFixedHeight(25);
}

void TFormLCCEditor::PrintClick() {
  TFormLCC_PrintOptions dialog(Globals().LCCExportOptions, this);
  if (dialog.exec() != 1) return;
  // Stored only after OK. The next print starts with these choices, and the report is prepared
  // from the same settings.
  AssignExportOptions(dialog.Options(), Globals().LCCExportOptions);
  TLCCReport report(model_.Model());
  report.Prepare(Globals().LCCExportOptions);
  report::ShowReport(report.Report(), true, prompts_, this);
}

void TFormLCCEditor::Translate() {
  setWindowTitle(Tr("Life - Cycle - Costs"));
  RetranslateCaptions(*this);
  ShowLink();
  // the group, fan and comparison panels made anew in the new language: their captions,
  // choices and list headers are set when they are made
  FillDataFromLCC();
  // Still needed after the rebuild: AddGroupPanel calls FillDataFromGroup only, while FillData
  // fills the new group panels and writes the currency label.
  FillData();
}

}  // namespace zephra::ui
