/*
 * Builds the page of the project tab and keeps it in step with the editor model it owns. Typing
 * goes to the model at each key, a button runs a model action, and after either the widgets are
 * read back from the model. The model reaches dialogs, reports and panels through the callbacks
 * set in ConnectModel. panels_ mirrors the model's list of positions, matched by position id, and
 * autoFill_ keeps the page's own filling from being taken for typing.
 */
#include "project/ui/project_editor_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/i18n/translations.h"
#include "base/ui/flow_layout.h"
#include "base/ui/language_files.h"
#include "base/ui/report/report_preview.h"
#include "base/ui/search_screen.h"
#include "project/ui/bom_report.h"
#include "project/ui/project_dialogs_form.h"
#include "project/ui/project_item_form.h"
#include "project/ui/project_print_form.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The later steps use the widgets of BuildPage, and the callbacks must be in place before the
// model is put to work. autoFill_ starts as true, so the edits write nothing to the model until
// FillEdits has run.
TFormProjectEditor::TFormProjectEditor(TProject& project, IPrompts& prompts, QWidget* parent)
    : QWidget(parent), model_(project, prompts, this), prompts_(prompts) {
  setObjectName("FormProjectEditor");
  BuildPage();
  TranslateCaptions();
  ConnectModel();
  FillEdits();
  ShowState();
}

// Members are destroyed before QWidget deletes its children, so the panels outlive model_ for a
// moment; detached, they no longer reach for it. Panels dropped earlier were detached by
// DropPanel.
TFormProjectEditor::~TFormProjectEditor() {
  // The panels point into the model, which goes with this object.
  for (TFormProjectItem* panel : panels_) panel->Detach();
}

void TFormProjectEditor::BuildPage() {
  auto* layout = new QVBoxLayout(this);

  // Client and project.
  auto* client = new QGridLayout;
  // Edit_ClientCity at row 2, column 2 has its caption there and its edit in column 3. FillEdits
  // and the change handlers both go through the pairs in edits_, so a field added here needs no
  // further wiring.
  auto edit = [&](const char* name, const char* caption, TClientField field, int row, int column) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    client->addWidget(Captioned(new QLabel(this), caption), row, column);
    client->addWidget(e, row, column + 1);
    edits_.emplace_back(e, field);
    return e;
  };
  Edit_ClientCompany = edit("Edit_ClientCompany", "Company:", cfCompany, 0, 0);
  Edit_ClientStreet = edit("Edit_ClientStreet", "Street:", cfStreet, 1, 0);
  Edit_ClientHouseNo = edit("Edit_ClientHouseNo", "No.:", cfHouseNo, 1, 2);
  Edit_ClientZIP = edit("Edit_ClientZIP", "ZIP  Code:", cfZIP, 2, 0);
  Edit_ClientCity = edit("Edit_ClientCity", "City:", cfCity, 2, 2);
  Edit_ClientPoC = edit("Edit_ClientPoC", "Person of Contact:", cfPoC, 0, 2);
  Edit_ProjectName = edit("Edit_ProjectName", "Project Name:", cfProjectName, 0, 4);
  Edit_ProjectNo = edit("Edit_ProjectNo", "Project No.:", cfProjectNo, 1, 4);
  SB_OpenBCard = new QToolButton(this);
  SB_OpenBCard->setObjectName("SB_OpenBCard");
  SetCaptionKey(*SB_OpenBCard, "Open");
  SB_SaveBCard = new QToolButton(this);
  SB_SaveBCard->setObjectName("SB_SaveBCard");
  SetCaptionKey(*SB_SaveBCard, "Save");
  auto* cards = new QHBoxLayout;
  cards->addWidget(SB_OpenBCard);
  cards->addWidget(SB_SaveBCard);
  client->addLayout(cards, 2, 5);
  layout->addLayout(client);

  // File buttons: in a second row where the window is too narrow for their captions.
  auto* fileButtons = new TFlowLayout;
  auto button = [&](const char* name, const char* caption) {
    auto* b = Captioned(new QPushButton(this), caption);
    b->setObjectName(name);
    fileButtons->addWidget(b);
    return b;
  };
  GB_Open = button("GB_Open", "Open");
  GB_Save = button("GB_Save", "Save");
  GB_SaveAs = button("GB_SaveAs", "Save as ...");
  GB_Clear = button("GB_Clear", "Clear");
  GB_Print = button("GB_Print", "Print");
  GB_Export2CSV = button("GB_Export2CSV", "Export as CSV");
  GB_Export2ZIP = button("GB_Export2ZIP", "Export as ZIP");
  GB_LifeCycleCosts = button("GB_LifeCycleCosts", "Life - Cycle - Costs");
  Label_ProjectVersion = new QLabel(this);
  Label_ProjectVersion->setObjectName("Label_ProjectVersion");
  auto* files = new QHBoxLayout;
  files->addLayout(fileButtons, 1);
  files->addWidget(Label_ProjectVersion, 0, Qt::AlignTop);
  layout->addLayout(files);

  // The positions.
  ASB_ProjectItems = new QScrollArea(this);
  ASB_ProjectItems->setObjectName("ASB_ProjectItems");
  ASB_ProjectItems->setWidgetResizable(true);
  itemsBox_ = new QWidget(ASB_ProjectItems);
  itemsLayout_ = new QVBoxLayout(itemsBox_);
  itemsLayout_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays last and pushes the panels to the top; ShowState inserts them from index 0
  // on, in front of it.
  itemsLayout_->addStretch();
  ASB_ProjectItems->setWidget(itemsBox_);
  layout->addWidget(ASB_ProjectItems, 1);

  // Accessories, sort, legend, total.
  auto* bottom = new QHBoxLayout;
  GB_AddAccessorie = Captioned(new QPushButton(this), "Accessory");
  GB_AddAccessorie->setObjectName("GB_AddAccessorie");
  GB_AddSpecAccessorie = Captioned(new QPushButton(this), "Special Accessory");
  GB_AddSpecAccessorie->setObjectName("GB_AddSpecAccessorie");
  ASB_SortGroups = new QToolButton(this);
  ASB_SortGroups->setObjectName("ASB_SortGroups");
  SetCaptionKey(*ASB_SortGroups, "Sort");
  Label_InfoAlternative = new QLabel(this);
  Label_InfoAlternative->setObjectName("Label_InfoAlternative");
  // the key to the positions' mark of an optional item, in a line of its own under them: in
  // two lines where the window is too narrow for it in one, never widening the window
  Label_InfoAlternative->setWordWrap(true);
  GB_ProjectDiscount = new QPushButton("%", this);
  GB_ProjectDiscount->setObjectName("GB_ProjectDiscount");
  Edit_ProjectPrice = new QLineEdit(this);
  Edit_ProjectPrice->setObjectName("Edit_ProjectPrice");
  Edit_ProjectPrice->setReadOnly(true);
  Edit_ProjectPrice->setAlignment(Qt::AlignRight);
  Edit_ProjectPrice->setFixedWidth(120);
  Label_P_Unit = new QLabel(Q(CurrencySymbol()), this);
  Label_P_Unit->setObjectName("Label_P_Unit");
  for (QWidget* w : std::vector<QWidget*>{GB_AddAccessorie, GB_AddSpecAccessorie, ASB_SortGroups})
    bottom->addWidget(w);
  bottom->addStretch();
  bottom->addWidget(GB_ProjectDiscount);
  bottom->addWidget(Captioned(new QLabel(this), "Price:"));
  bottom->addWidget(Edit_ProjectPrice);
  bottom->addWidget(Label_P_Unit);
  layout->addWidget(Label_InfoAlternative);
  layout->addLayout(bottom);

  for (const auto& [e, field] : edits_) {
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
    const TClientField f = field;
    connect(e, &QLineEdit::textChanged, this, [this, f](const QString& text) {
      // FillEdits sets texts too, and without this test they would be written back as if the user
      // had typed them.
      if (autoFill_) return;
      model_.SetClientField(f, text.toStdString());
      ShowState();
    });
  }
  // An action such as Open or Clear can change the project as a whole, so edits and state are read
  // again after it.
  auto run = [this](QAbstractButton* b, std::function<void()> action) {
    connect(b, &QAbstractButton::clicked, this, [this, action] {
      action();
      FillEdits();
      ShowState();
    });
  };
  run(GB_Open, [this] { model_.Open(); });
  run(GB_Save, [this] { model_.SaveClick(); });
  run(GB_SaveAs, [this] { model_.SaveAsClick(); });
  run(GB_Clear, [this] { model_.Clear(); });
  run(GB_Export2CSV, [this] { model_.Export2CSVClick(); });
  run(ASB_SortGroups, [this] { model_.Sort(); });
  run(GB_ProjectDiscount, [this] {
    // ShowState orders the panels but does not refill them, so a discount taken for the whole
    // project has to be shown in them by RefreshPanels.
    if (model_.ProjectDiscount()) RefreshPanels();
  });
  run(GB_AddAccessorie, [this] { model_.AddAccessorie(); });
  run(GB_AddSpecAccessorie, [this] { model_.AddAccToProject(nullptr); });
  run(SB_OpenBCard, [this] { model_.OpenBCard(); });
  run(SB_SaveBCard, [this] { model_.SaveBCard(); });
  run(GB_Print, [this] { model_.PrintClick(); });
  run(GB_Export2ZIP, [this] { model_.Export2ZIPClick(); });
  connect(GB_LifeCycleCosts, &QPushButton::clicked, this,
          &TFormProjectEditor::lifeCycleCostsClicked);
}

// Gives the model its way to the screen. exec blocks until the dialog is closed, so the dialog can
// live on the stack; a dialog closed in any way but accepting gives false.
void TFormProjectEditor::ConnectModel() {
  model_.SpecialAccessorieDialog = [this](TSpecialAccessorieModel& m) {
    TFormSpecialAccessorie dialog(m, this);
    return dialog.exec() == QDialog::Accepted;
  };
  model_.SortListDialog = [this](TSortListModel& m) {
    TFormSortList dialog(m, this);
    return dialog.exec() == QDialog::Accepted;
  };
  model_.CSVOptionsDialog = [this](TCSVOptionsModel& m) {
    TFormCSVO_Project dialog(m, this);
    return dialog.exec() == QDialog::Accepted;
  };
  model_.PrintOptionsDialog = [this](TPrintOptionsModel& m) {
    TFormPO_Project dialog(m, this);
    return dialog.exec() == QDialog::Accepted;
  };
  model_.ZIPOptionsDialog = [this](TZIPOptionsModel& m) {
    TFormZIPO_Project dialog(m, this);
    return dialog.exec() == QDialog::Accepted;
  };
  model_.MakeReport = [this](const TExportOptions& options) -> std::unique_ptr<IProjectReport> {
    return std::make_unique<TBOMReport>(model_.Project(), options, [this](report::TReport& r) {
      report::ShowReport(r, true, model_.Prompts(), this);
    });
  };
  model_.MakeProgress = [this](const std::string& caption) -> std::unique_ptr<IProgress> {
    return std::make_unique<TProgressWindow>(this, 1, caption, true);
  };
  model_.PanelsRebuilt = [this] { RebuildPanels(); };
  model_.PanelGone = [this](std::uint64_t id) { PanelGone(id); };
  model_.Refresh = [this] { ShowState(); };
}

void TFormProjectEditor::FillData() {
  model_.FillData();
  FillEdits();
  ShowState();
}

void TFormProjectEditor::ShowModel() {
  FillEdits();
  ShowState();
}

// The model is reloaded first, since the panels fill themselves from it. With positions 3 and 7, a
// call with 7 refills one panel and a call with 0 refills both.
void TFormProjectEditor::ReloadData(std::uint64_t positionID) {
  model_.ReloadData(positionID);
  for (TFormProjectItem* panel : panels_)
    if (positionID == 0 || panel->PositionID() == positionID) panel->FillData();
}

void TFormProjectEditor::TranslateCaptions() {
  RetranslateCaptions(*this);
  Label_InfoAlternative->setText("A  " + Tr("Optional item (not incl. in the total price)"));
  GB_ProjectDiscount->setToolTip(Tr("change discount for project"));
}

void TFormProjectEditor::Translate() {
  TranslateCaptions();
  // the panels' captions are made with them
  while (!panels_.empty()) DropPanel(panels_.back());
  // With panels_ empty nothing can be kept, so a new widget is made for each of the model's
  // panels, with its captions in the new language.
  RebuildPanels();
  ShowState();
}

void TFormProjectEditor::SetCurrencySymbol(const std::string& symbol) {
  Label_P_Unit->setText(Q(symbol));
}

TFormProjectItem* TFormProjectEditor::FindPanel(std::uint64_t positionID) const {
  for (TFormProjectItem* panel : panels_)
    if (panel->PositionID() == positionID) return panel;
  return nullptr;
}

void TFormProjectEditor::RebuildPanels() {
  // A panel whose model stayed stays too, filled again: the list keeps its place and the
  // focus stays in the edit the user works in.
  const auto kept = [this](const TFormProjectItem* panel) {
    // The widget's model pointer is compared without being followed, as that model may be freed
    // already. The address alone is not enough: a new model can lie where an old one lay, and then
    // the position id tells them apart.
    for (const auto& model : model_.Panels())
      if (panel->Model() == model.get() && panel->PositionID() == model->PositionID()) return true;
    return false;
  };
  // Runs from the back because DropPanel erases from panels_: with three panels it visits 2, 1 and
  // 0, and dropping 1 does not move 0. The decrement inside the test ends the loop at once for an
  // empty list, despite the unsigned index.
  for (std::size_t i = panels_.size(); i-- > 0;)
    if (!kept(panels_[i])) DropPanel(panels_[i]);
  std::vector<TFormProjectItem*> shown;
  for (const auto& model : model_.Panels()) {
    TFormProjectItem* panel = FindPanel(model->PositionID());
    if (panel != nullptr)
      panel->FillData();
    else
      panel = new TFormProjectItem(*model, prompts_, itemsBox_);
    shown.push_back(panel);
  }
  // Until here FindPanel searched the old list. New panels are children of itemsBox_ but in no
  // layout yet; ShowState inserts and shows them.
  panels_ = shown;
  ShowState();
}

void TFormProjectEditor::PanelGone(std::uint64_t positionID) {
  if (TFormProjectItem* panel = FindPanel(positionID)) DropPanel(panel);  // else a stale id
}

// The panel must be in panels_, since erasing the end iterator is undefined. Detach cuts the tie
// to the model at once, because the widget itself lives on until the event loop frees it.
void TFormProjectEditor::DropPanel(TFormProjectItem* panel) {
  panels_.erase(std::find(panels_.begin(), panels_.end(), panel));
  panel->Detach();
  itemsLayout_->removeWidget(panel);
  // The drop can come from the panel's own delete button, whose click handler is still running, so
  // the widget must not be freed here.
  panel->deleteLater();
}

void TFormProjectEditor::RefreshPanels() {
  for (TFormProjectItem* panel : panels_) panel->AfterChange(nullptr);
}

void TFormProjectEditor::FillEdits() {
  autoFill_ = true;
  for (const auto& [e, field] : edits_) {
    const QString text = Q(model_.ClientField(field));
    // setText moves the cursor to the end and clears the undo history, so an edit whose text
    // already agrees is left alone.
    if (e->text() != text) e->setText(text);
  }
  autoFill_ = false;
}

void TFormProjectEditor::ShowState() {
  // the total in the currency of the prices it adds, also where the currency was chosen
  // after this window was made (the settings of the start)
  Edit_ProjectPrice->setText(Q(model_.PriceText()));
  Label_P_Unit->setText(Q(CurrencySymbol()));
  Label_ProjectVersion->setText(Q(model_.VersionLabel()));
  const TEditorButtons b = model_.Buttons();
  GB_Clear->setEnabled(b.Clear);
  GB_Save->setEnabled(b.Save);
  GB_SaveAs->setEnabled(b.SaveAs);
  GB_Print->setEnabled(b.Print);
  GB_Export2ZIP->setEnabled(b.Export2ZIP);
  GB_Export2CSV->setEnabled(b.Export2CSV);
  ASB_SortGroups->setVisible(b.SortVisible);
  // The panels in the model's order (after a sort or a delete).
  std::vector<TFormProjectItem*> ordered;
  for (const auto& model : model_.Panels())
    if (TFormProjectItem* panel = FindPanel(model->PositionID())) ordered.push_back(panel);
  panels_ = ordered;
  // removeWidget neither deletes nor hides a panel. Put back at 0, 1, 2 and so on, the panels
  // stand in the model's order with the stretch behind the last.
  for (TFormProjectItem* panel : panels_) itemsLayout_->removeWidget(panel);
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
    itemsLayout_->insertWidget(i, panels_[i]);
    // A child made after its parent was shown stays hidden until show is called.
    panels_[i]->show();
  }
}

}  // namespace zephra::ui
