/*
 * Runs the cross-reference dialog as a view over core_: the widgets pass filter values and row
 * numbers to the core and are filled again from what the core then holds. A filter, or the name
 * once its pause is over, leads to a new competitor list; a selected competitor fills the own
 * types, and a selected own type fills the quick information and shows the button that hands it
 * over. The row number is the only link between a tree row and the core's entry, so both lists
 * keep the core's order.
 */
#include "search/ui/cross_reference_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/column_fit.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/list_criteria.h"
#include "base/ui/list_keys.h"
#include "base/ui/picture_label.h"
#include "search/ui/quick_info_form.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QStringList Texts(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& t : texts) list << Q(t);
  return list;
}

}  // namespace

TFilterBox::TFilterBox(std::function<void(TFilterBox&)> fill, QWidget* parent)
    : QComboBox(parent), fill_(std::move(fill)) {
  setMinimumWidth(160);
}

// Fills the list before the base class opens it, so the popup already shows the new entries. An
// empty fill function leaves the entries as they are.
void TFilterBox::showPopup() {
  if (fill_) fill_(*this);
  QComboBox::showPopup();
}

// The timer comes first because the core is given a reference to it; its callback uses core_,
// which is set by the time the timer can fire. Prompts is dereferenced here and for criteria_, so
// services must carry one. Translate comes last because it writes to the widgets built above.
TFormCrossReference::TFormCrossReference(TDBConnection& connection, TDirectSearchServices services,
                                         QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName("FormCrossReference");
  resize(1000, 620);
  timer_ = std::make_unique<TQtDebounceTimer>([this] {
    core_->TimerFired();
    ShowCompetitors();
  });
  core_ = std::make_unique<TCrossReferenceCore>(connection, *services_.Prompts, *timer_);

  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left, 3);
  auto* filterPanel = new QWidget(this);
  filterPanel->setObjectName("Panel_Filters");
  auto* filters = new QFormLayout(filterPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  const auto box = [&](const char* name, TCRBox which) {
    auto* b = new TFilterBox(
        [this, which](TFilterBox& self) {
          int selected = 0;
          const std::vector<std::string> values = core_->BoxList(which, selected);
          const QSignalBlocker block(self);
          self.clear();
          for (const std::string& value : values)  // shown in the language, filtered by value
            self.addItem(Q(CRValueText(which, value)), Q(value));
          self.setCurrentIndex(selected);
        },
        this);
    b->setObjectName(name);
    // activated comes only from a choice by the user, not from the refill. The item's data is read
    // rather than its text, since the text is translated and the core filters by the value.
    connect(b, &QComboBox::activated, this, [this, b, which] {
      core_->BoxChanged(which, b->currentData().toString().toStdString());
      ShowCompetitors();
    });
    return b;
  };
  ACB_TypeOfFan = box("ACB_TypeOfFan", cbTypeOfFan);
  ACB_Competitor = box("ACB_Competitor", cbCompetitor);
  ACB_Serie = box("ACB_Serie", cbSerie);
  ACB_BladeDiameter = box("ACB_BladeDiameter", cbBladeDiameter);
  ACB_Voltage = box("ACB_Voltage", cbVoltage);
  QmEditName = new QLineEdit(this);
  QmEditName->setObjectName("QmEditName");
  // The labels start empty and get their words in Translate, which goes by row: the order here
  // must match its caption list, so that row 1 (ACB_Competitor) gets "Competitor:".
  for (QWidget* field : std::initializer_list<QWidget*>{ACB_TypeOfFan, ACB_Competitor, ACB_Serie,
                                                        ACB_BladeDiameter, ACB_Voltage, QmEditName})
    filters->addRow(new QLabel(this), field);
  filters_ = filters;
  left->addWidget(filterPanel);
  ALV_CrossRef = new QTreeWidget(this);
  ALV_CrossRef->setObjectName("ALV_CrossRef");
  ALV_CrossRef->setRootIsDecorated(false);
  left->addWidget(ALV_CrossRef, 1);
  ALV_ZP10 = new QTreeWidget(this);
  ALV_ZP10->setObjectName("ALV_ZP10");
  ALV_ZP10->setRootIsDecorated(false);
  left->addWidget(ALV_ZP10, 1);
  Label_NoZP10Types = new QLabel(this);
  Label_NoZP10Types->setObjectName("Label_NoZP10Types");
  Label_NoZP10Types->hide();
  left->addWidget(Label_NoZP10Types);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  GB_SelectProduct = new QPushButton(this);
  GB_SelectProduct->setObjectName("GB_SelectProduct");
  GB_SelectProduct->hide();
  SB_DirectClose = new QPushButton(this);
  SB_DirectClose->setObjectName("SB_DirectClose");
  buttons->addWidget(GB_SelectProduct);
  buttons->addWidget(SB_DirectClose);
  // Return presses no button: a dialog's default button would take it from the fields
  // and the competitor list, "Select Product" among them
  for (QPushButton* b : {GB_SelectProduct, SB_DirectClose}) b->setAutoDefault(false);
  left->addLayout(buttons);

  auto* info = new QVBoxLayout;
  root->addLayout(info, 1);
  const TQuickInfoColumn column = AddQuickInfoColumn(*info, kbEditor_, this);
  ImageCategory = column.Image;
  LabelArchiv = column.Archived;
  LabelArchiv->hide();
  RVE_KB = column.Text;
  // The two hosts are null until DocumentBox has been called, and ResetQuickInfo dereferences
  // them, so both boxes must exist before Translate runs.
  ASB_crPDF = DocumentBox("ASB_crPDF", crHost_, this);
  info->addWidget(ASB_crPDF);
  SB_AccAddFiles = DocumentBox("SB_AccAddFiles", docHost_, this);
  info->addWidget(SB_AccAddFiles, 1);

  connect(QmEditName, &QLineEdit::textEdited, this,
          [this](const QString& text) { core_->NameChanged(text.toStdString()); });
  connect(ALV_CrossRef, &QTreeWidget::itemSelectionChanged, this, [this] { CompetitorSelected(); });
  connect(ALV_ZP10, &QTreeWidget::itemSelectionChanged, this, [this] { OwnTypeSelected(); });
  criteria_ = new TListCriteria(*services_.Prompts, this);
  criteria_->SetInputs({QmEditName});
  // Shared by the button and by Return in the own types. If the typed name no longer fits the list
  // shown, it returns and the dialog stays open; otherwise the core takes the row before accept
  // closes the dialog.
  const auto select = [this] {
    if (!criteria_->Fits()) return;
    core_->SelectProduct(ALV_ZP10->indexOfTopLevelItem(ALV_ZP10->currentItem()));
    accept();
  };
  connect(GB_SelectProduct, &QPushButton::clicked, this, select);
  // Return on the own type marked hands it over as "Select Product" does; Return in a
  // filter searches at once (the name does not wait for its pause)
  OpenRowsOnReturn(*ALV_ZP10, select);
  SearchOnReturn({filterPanel}, [this] {
    // Without the stop, a search still waiting for its pause would run a second time after this
    // one.
    timer_->Stop();
    SearchComp();
  });
  connect(SB_DirectClose, &QPushButton::clicked, this, [this] {
    core_->Close();
    reject();
  });
  Translate();
}

TFormCrossReference::~TFormCrossReference() = default;

void TFormCrossReference::Translate() {
  setWindowTitle(Q(TranslateText("CrossReference")));
  // the filters' captions are also the competitor list's column captions
  const char* filterCaptions[] = {
      "Type of fan:", "Competitor:", "Serie:", "Bladediameter:", "Voltage:", "Name:"};
  QStringList columns;
  for (int row = 0; row < filters_->rowCount(); ++row) {
    columns << Q(TranslateText(filterCaptions[row]));
    if (auto* label =
            qobject_cast<QLabel*>(filters_->itemAt(row, QFormLayout::LabelRole)->widget()))
      label->setText(columns.back());
  }
  ALV_CrossRef->setHeaderLabels(columns);
  ui::FitColumns(*ALV_CrossRef, std::vector<int>(columns.size(), 100));
  ALV_ZP10->setHeaderLabels(
      {Q(TranslateText("Part No")), Q(TranslateText("Name")), Q(TranslateText("Description"))});
  QmEditName->setPlaceholderText(Q(TranslateText("Wildcard: *")));
  Label_NoZP10Types->setText(Q(TranslateText("Sorry, no Kelvara Fans available")));
  LabelArchiv->setText(Q(TranslateText("Archived")));
  GB_SelectProduct->setText(Q(TranslateText("Select Product")));
  SB_DirectClose->setText(Q(TranslateText("Close")));
  // The rows shown keep their place and selection; their words follow the language.
  const auto relabel = [](QTreeWidget& list, const auto& texts) {
    // Item texts are replaced in place; clearing the list instead would lose the selection and
    // with it the quick information.
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
      const QStringList shown = Texts(texts(row));
      for (int column = 0; column < shown.size(); ++column)
        list.topLevelItem(row)->setText(column, shown[column]);
    }
  };
  relabel(*ALV_CrossRef, [this](int row) { return core_->CompetitorTexts(row); });
  relabel(*ALV_ZP10, [this](int row) { return core_->OwnTypeTexts(row); });
  // and so do the documents and the quick information of the rows chosen
  if (!ALV_CrossRef->selectedItems().isEmpty()) ShowCompetitorDocuments();
  // No check is needed here: with nothing selected, OwnTypeSelected only resets the quick
  // information.
  OwnTypeSelected();
}

void TFormCrossReference::SearchComp() {
  core_->SearchComp();
  ShowCompetitors();
}

// Draws the core's current result after each kind of search. Made records the name this list was
// found for, which Fits compares when a product is handed over.
void TFormCrossReference::ShowCompetitors() {
  criteria_->Made();
  const QSignalBlocker block(ALV_CrossRef);
  ALV_CrossRef->clear();
  ALV_ZP10->clear();
  for (int row = 0; row < static_cast<int>(core_->Competitors().size()); ++row)
    ALV_CrossRef->addTopLevelItem(new QTreeWidgetItem(Texts(core_->CompetitorTexts(row))));
  ResetQuickInfo(true);
}

// Works at two depths. With false it clears only what belongs to an own type; with true also the
// competitor's documents, and it brings back the own-type list in place of the "no types" label.
void TFormCrossReference::ResetQuickInfo(bool withCompetitorDocument) {
  ui::ClearQuickInfo(*ImageCategory, *LabelArchiv, kbEditor_, *docHost_, *SB_AccAddFiles);
  GB_SelectProduct->hide();
  if (withCompetitorDocument) {
    FillDocumentPanels(*crHost_, {}, {});
    ASB_crPDF->hide();
    ALV_ZP10->show();
    Label_NoZP10Types->hide();
  }
}

void TFormCrossReference::CompetitorSelected() {
  ResetQuickInfo(true);
  const QSignalBlocker block(ALV_ZP10);
  ALV_ZP10->clear();
  const QList<QTreeWidgetItem*> selected = ALV_CrossRef->selectedItems();
  // A row of -1 tells the core that no competitor is chosen; the method then stops with an empty
  // own-type list showing.
  core_->SelectCompetitor(selected.isEmpty() ? -1
                                             : ALV_CrossRef->indexOfTopLevelItem(selected.front()));
  if (selected.isEmpty()) return;
  // List and label share a place and take opposite values of one flag, so exactly one of them
  // shows.
  ALV_ZP10->setVisible(!core_->ShowNoZP10Types());
  Label_NoZP10Types->setVisible(core_->ShowNoZP10Types());
  ShowCompetitorDocuments();
  for (int row = 0; row < static_cast<int>(core_->OwnTypes().size()); ++row)
    ALV_ZP10->addTopLevelItem(new QTreeWidgetItem(Texts(core_->OwnTypeTexts(row))));
}

// Hides "Select Product" through the reset and shows it again only if a row is selected, so the
// button stands for a selected own type.
void TFormCrossReference::OwnTypeSelected() {
  ResetQuickInfo(false);
  const QList<QTreeWidgetItem*> selected = ALV_ZP10->selectedItems();
  if (selected.isEmpty()) return;
  GB_SelectProduct->show();
  const TCRQuickInfo info = core_->QuickInfo(ALV_ZP10->indexOfTopLevelItem(selected.front()));
  RVE_KB->setVisible(!info.ShortDesc.empty());
  // ShortDesc is a key, not the text: the text is looked up with it in the program's language.
  // Without a ShortDescriptions source no lookup is made.
  if (!info.ShortDesc.empty() && services_.ShortDescriptions) {
    const int lang = Globals().ProgramLanguage;
    LoadBlockTemplate(
        kbEditor_,
        GetLangText(services_.ShortDescriptions, "TexteKB", "Kennung", info.ShortDesc, lang), lang,
        true);
  }
  ShowPicture(*ImageCategory, Q(info.Picture), ImageCategory->size());
  LabelArchiv->setVisible(info.Archived);
  FillDocumentPanels(*docHost_, info.Documents, DocumentReleased());
  SB_AccAddFiles->setVisible(!info.Documents.empty());
}

void TFormCrossReference::ShowCompetitorDocuments() {
  FillDocumentPanels(*crHost_, core_->CompetitorDocuments(), DocumentReleased());
  ASB_crPDF->setVisible(!core_->CompetitorDocuments().empty());
}

// Both document panels get this handler. It captures the window itself, so it must not be called
// once the window is destroyed.
std::function<void(const TDocumentEntry&, int, bool)> TFormCrossReference::DocumentReleased() {
  return [this](const TDocumentEntry& entry, int kind, bool right) {
    core_->DocumentReleased(entry, kind, right);
  };
}

}  // namespace zephra::ui
