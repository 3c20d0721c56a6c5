/*
 * Runs a search dialog in which typed text goes to a core object, a debounce timer starts the
 * search, and a table model shows the rows found. The core holds the rows, columns, search type
 * and mode; the widgets are redrawn from it after each change, so a change of the core's rows must
 * be followed by a model reset. Selecting rows fills the quick information and decides which
 * action buttons show. Actions on rows pass through Act, which refuses them when the fields no
 * longer fit the rows, and Finish closes the dialog with the core's result.
 */
#include "search/ui/direct_search_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/column_fit.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/drawing.h"
#include "base/ui/list_criteria.h"
#include "base/ui/list_keys.h"
#include "base/ui/picture_label.h"
#include "base/ui/tile.h"
#include "engine/accessory_placeholders.h"
#include "search/ui/quick_info_form.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QColor kArchivedRow = ColorFromBgr(0xA4A0A0);  // clMedGray

// The Tag property carries the search type: the click handler passes it to the core, and ShowType
// compares it with the core's type to mark the active tile.
Tile* TypePanel(const char* name, int type, QWidget* parent) {
  auto* panel = new Tile(parent);
  panel->setObjectName(name);
  panel->setProperty("Tag", type);
  panel->setFixedSize(150, 40);
  panel->layout()->setContentsMargins(4, 2, 4, 2);
  return panel;
}

}  // namespace

// Starting a running QTimer restarts it, so only a pause in the calls lets it fire: Start(300) at
// 0 ms and again at 200 ms fires once, at 500 ms.
TQtDebounceTimer::TQtDebounceTimer(std::function<void()> fired) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, std::move(fired));
}

void TQtDebounceTimer::Start(int intervalMs) { timer_.start(intervalMs); }

// Holds only a reference, so the core must outlive every use of the model by a view.
TDirectRowModel::TDirectRowModel(const TDirectSearchCore& core, QObject* parent)
    : QAbstractTableModel(parent), core_(core) {}

// A valid parent is a row of this flat table and has no children; without the 0 the tree view
// would nest the whole list under each row.
int TDirectRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(core_.Rows().size());
}

int TDirectRowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDirectRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TDirectRow& row = core_.Rows()[index.row()];
  // A row may have fewer texts than there are columns; the cells beyond them stay blank.
  if (role == Qt::DisplayRole && index.column() < static_cast<int>(row.Texts.size()))
    return Q(row.Texts[index.column()]);
  // An empty variant leaves the view's normal text colour.
  if (role == Qt::ForegroundRole) return row.Hit->Archiviert ? kArchivedRow : QVariant();
  return {};
}

QVariant TDirectRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
  // Translated at each request, so the stored columns need no change when the language does.
  return Q(TranslateText(columns_[section].Caption));
}

void TDirectRowModel::Reset() {
  beginResetModel();
  // The copy is replaced between begin and end of the reset, because the view may not see the
  // column count change outside it.
  columns_ = core_.Columns();
  endResetModel();
}

TFormZadadoRadi::TFormZadadoRadi(TDirectSearchServices services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName("FormZadadoRadi");
  setWindowTitle("ZadadoRadi");
  resize(1100, 640);
  // The timer and the tender writer come before the core, which is given both. The callback uses
  // members made further down, so the timer must not be started before the constructor is through.
  timer_ = std::make_unique<TQtDebounceTimer>([this] { Timer1Timer(); });
  tenderWriter_ = std::make_unique<TTenderTextWriter>(services_.TenderTexts);
  core_ = std::make_unique<TDirectSearchCore>(ZephraDF, *services_.Prompts, *timer_);
  core_->SetTenderTextWriter(tenderWriter_.get());
  // Borrowed pointers: the motor and currency lists stay owned by the engine globals.
  ZephraDF.ListOfMotors = EngineGlobals().MotorList.get();
  ZephraDF.Currencies = EngineGlobals().Currencies.get();

  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left, 3);
  auto* types = new QHBoxLayout;
  ASP_SearchFan = TypePanel("ASP_SearchFan", stFans, this);
  ASP_SearchAcc = TypePanel("ASP_SearchAcc", stAccessories, this);
  ASP_SearchWD = TypePanel("ASP_SearchWD", stWiringDiagrams, this);
  for (Tile* panel : {ASP_SearchFan, ASP_SearchAcc, ASP_SearchWD}) {
    connect(panel, &Tile::clicked, this,
            [this, panel] { TypeClick(panel->property("Tag").toInt()); });
    types->addWidget(panel);
  }
  types->addStretch();
  left->addLayout(types);
  auto* inputs = new QHBoxLayout;
  Label9 = new QLabel(this);
  Label9->setObjectName("Label9");
  EditArtNr = new QLineEdit(this);
  EditArtNr->setObjectName("EditArtNr");
  Label10 = new QLabel(this);
  Label10->setObjectName("Label10");
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  for (QWidget* w : std::initializer_list<QWidget*>{Label9, EditArtNr, Label10, EditName})
    inputs->addWidget(w);
  left->addLayout(inputs);
  AdvListView1 = new QTreeView(this);
  AdvListView1->setObjectName("AdvListView1");
  AdvListView1->setProperty(ui::kScrollsAcrossProperty, true);
  AdvListView1->setRootIsDecorated(false);
  AdvListView1->setUniformRowHeights(true);
  AdvListView1->setAllColumnsShowFocus(true);
  model_ = new TDirectRowModel(*core_, this);
  AdvListView1->setModel(model_);
  // The selection model comes into being with setModel, so this connection has to follow it;
  // setting a model again would replace the selection model and lose the connection.
  connect(AdvListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });
  AdvListView1->header()->setSectionsClickable(true);
  left->addWidget(AdvListView1, 1);
  LabelQuery = new QLabel(this);
  LabelQuery->setObjectName("LabelQuery");
  left->addWidget(LabelQuery);
  auto* buttons = new QHBoxLayout;
  GB_CSVExport = new QPushButton("CSV", this);
  GB_CSVExport->setObjectName("GB_CSVExport");
  buttons->addWidget(GB_CSVExport);
  buttons->addStretch();
  GB_SelectFan = new QPushButton(this);
  GB_SelectFan->setObjectName("GB_SelectFan");
  SB_AddtoProject = new QPushButton(this);
  SB_AddtoProject->setObjectName("SB_AddtoProject");
  SB_DirectClose = new QPushButton(this);
  SB_DirectClose->setObjectName("SB_DirectClose");
  for (QPushButton* b : {GB_SelectFan, SB_AddtoProject, SB_DirectClose}) buttons->addWidget(b);
  // Return, wherever the focus is, presses no button: a dialog's buttons would otherwise
  // take it, the first of them the CSV export.
  for (QPushButton* b : {GB_CSVExport, GB_SelectFan, SB_AddtoProject, SB_DirectClose})
    b->setAutoDefault(false);
  left->addLayout(buttons);

  auto* info = new QVBoxLayout;
  root->addLayout(info, 1);
  const TQuickInfoColumn column = AddQuickInfoColumn(*info, kbEditor_, this);
  ImageCategory = column.Image;
  LabelArchiv = column.Archived;
  RVE_KB = column.Text;
  SB_AccAddFiles = DocumentBox("SB_AccAddFiles", docHost_, this);
  info->addWidget(SB_AccAddFiles, 1);

  // textEdited reports only the user's typing, not setText, so refreshing the fields in showEvent
  // calls no search through here.
  connect(EditArtNr, &QLineEdit::textEdited, this,
          [this](const QString& text) { core_->EditArtNrChange(text.toStdString()); });
  connect(EditName, &QLineEdit::textEdited, this,
          [this](const QString& text) { core_->EditNameChange(text.toStdString()); });
  connect(AdvListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    core_->ColumnClick(column);
    model_->Reset();
  });
  criteria_ = new TListCriteria(*services_.Prompts, this);
  // The search type goes along with the two texts, as the same text means another search under
  // another type.
  criteria_->SetInputs({EditArtNr, EditName},
                       [this] { return std::to_string(core_->SearchTyp()); });
  // Shared by double click and Return in the list, so both pass the check in Act.
  const auto open = [this] { Act([this] { return core_->DoubleClick(SelectedRows()); }); };
  connect(AdvListView1, &QTreeView::doubleClicked, this, open);
  OpenRowsOnReturn(*AdvListView1, open);
  connect(GB_SelectFan, &QPushButton::clicked, this,
          [this] { Act([this] { return core_->SelectProduct(SelectedRows()); }); });
  connect(SB_AddtoProject, &QPushButton::clicked, this, [this] {
    Act([this] {
      // Only the topmost selected row is added. With no selection the result is false and the
      // dialog stays open.
      const std::vector<int> rows = SelectedRows();
      return !rows.empty() && core_->AddToProject(rows.front());
    });
  });
  connect(SB_DirectClose, &QPushButton::clicked, this, [this] {
    // Closing needs no fitting rows, so it goes past Act straight to Finish.
    core_->Close();
    Finish(true);
  });
  connect(GB_CSVExport, &QPushButton::clicked, this, [this] { core_->ExportCsv(); });
  // These come last because they touch the widgets, the model and the core made above.
  TranslateListView();
  ResetForm();
}

// The row model reads the core's rows; the dialog's base class hides the list after the
// core is gone, so the list lets go of the model first.
TFormZadadoRadi::~TFormZadadoRadi() { AdvListView1->setModel(nullptr); }

void TFormZadadoRadi::SetMode(TDirectMode mode) {
  // Setting the same mode again must not redraw, which would drop the selection and the quick
  // information.
  if (mode == core_->Mode()) return;
  core_->SetMode(mode);
  ShowType();
}

void TFormZadadoRadi::ResetForm() {
  core_->ResetForm();
  ShowType();
}

// Needed after a change of search type as well as of language, since the labels and hints of the
// two fields come from the core.
void TFormZadadoRadi::TranslateListView() {
  GB_SelectFan->setText(Q(TranslateText("Select Product")));
  SB_AddtoProject->setText(Q(TranslateText("Add to Project")));
  SB_DirectClose->setText(Q(TranslateText("Close")));
  GB_CSVExport->setToolTip(Q(TranslateText("Export")));
  LabelArchiv->setText(Q(TranslateText("Archived")));
  ASP_SearchFan->SetMainText(Q(TranslateText("Ventilatoren")));
  ASP_SearchAcc->SetMainText(Q(TranslateText("Zubeh\u00f6r")));
  ASP_SearchWD->SetMainText(Q(TranslateText("Schaltbilder")));
  Label9->setText(Q(core_->ArtNrLabel()));
  Label10->setText(Q(core_->NameLabel()));
  EditArtNr->setPlaceholderText(Q(core_->ArtNrHint()));
  EditName->setPlaceholderText(Q(core_->NameHint()));
  model_->Reset();
  // the quick information (its document buttons' titles) anew in the language
  SelectionChanged();
}

void TFormZadadoRadi::TypeClick(int type) {
  core_->SearchTypeClick(type);
  ShowType();
}

void TFormZadadoRadi::ShowType() {
  // Outside dimAll only the accessories tile stays visible.
  const bool all = core_->Mode() == TDirectMode::dimAll;
  ASP_SearchFan->setVisible(all);
  ASP_SearchWD->setVisible(all);
  for (Tile* panel : {ASP_SearchFan, ASP_SearchAcc, ASP_SearchWD}) {
    const bool active = panel->property("Tag").toInt() == core_->SearchTyp();
    panel->SetMarked(active);
    panel->SetMainUnderline(active);
  }
  // Set before the rows are shown; with ExtendedSelection, SelectedRows can return more than one
  // row.
  AdvListView1->setSelectionMode(core_->MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
  TranslateListView();
  ShowRows();
}

void TFormZadadoRadi::ShowRows() {
  model_->Reset();
  // the designed widths, widened to the captions and the rows' texts
  std::vector<int> widths;
  for (const TDirectColumn& column : core_->Columns()) widths.push_back(column.Width);
  ui::FitColumns(*AdvListView1, widths);
  LabelQuery->setText(Q(core_->LabelQuery()));
  // A model reset drops the selection without a selectionChanged signal, so the quick information
  // of the old row has to be cleared here.
  ClearQuickInfo();
}

std::vector<int> TFormZadadoRadi::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : AdvListView1->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // Qt gives the rows in no promised order. Sorting makes front() the topmost row: 5 and 2
  // selected in that order give 2, 5.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Also hides the two action buttons, so with nothing selected neither can be pressed;
// SelectionChanged shows them again as the core allows.
void TFormZadadoRadi::ClearQuickInfo() {
  ui::ClearQuickInfo(*ImageCategory, *LabelArchiv, kbEditor_, *docHost_, *SB_AccAddFiles);
  GB_SelectFan->hide();
  SB_AddtoProject->hide();
}

void TFormZadadoRadi::SelectionChanged() {
  // Clearing first means that an empty selection, or a hit without a short description, leaves no
  // text of the previous row behind.
  ClearQuickInfo();
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  const TDirectQuickInfo info = core_->QuickInfo(rows);
  if (!info.ShortDes.empty() && services_.ShortDescriptions) {
    const int lang = Globals().ProgramLanguage;
    LoadBlockTemplate(
        kbEditor_,
        GetLangText(services_.ShortDescriptions, "TexteKB", "Kennung", info.ShortDes, lang), lang,
        true);
  }
  // ShowPicture takes over in three cases: no fitting is asked for, the path is empty, or the
  // fitted load fails.
  if (!info.FitPicture || info.Picture.empty() || !LoadPngFitted(Q(info.Picture), *ImageCategory))
    ShowPicture(*ImageCategory, Q(info.Picture), ImageCategory->size());
  LabelArchiv->setVisible(info.Archived);
  GB_SelectFan->setVisible(info.SelectVisible);
  SB_AddtoProject->setVisible(info.AddVisible);
  // The documents act on the topmost row even when several are selected. The number is captured by
  // value because the callback runs after this method has returned.
  const int selected = rows.front();
  FillDocumentPanels(*docHost_, info.Documents,
                     [this, selected](const TDocumentEntry& entry, int kind, bool right) {
                       core_->DocumentReleased(entry, kind, right, selected);
                     });
  SB_AccAddFiles->setVisible(!info.Documents.empty());
}

// Called by the timer and directly by the keyboard handling, so a search can also run without
// waiting for the pause.
void TFormZadadoRadi::Timer1Timer() {
  // the rows are those of the fields as the search starts (typing breaks the filling)
  criteria_->Made();
  core_->TimerFired();
  ShowRows();
}

// With rows selected, the action runs only while the fields still fit the search that made them.
// An empty selection skips the check and reaches the action, which has to cope with no rows.
void TFormZadadoRadi::Act(const std::function<bool()>& act) {
  if (!SelectedRows().empty() && !criteria_->Fits()) return;
  Finish(act());
}

void TFormZadadoRadi::Finish(bool close) {
  // The dialog's result is whatever the core has set, so the core must have decided it before true
  // is passed here.
  if (close) done(core_->mResult);
}

void TFormZadadoRadi::showEvent(QShowEvent* event) {
  // the window is kept and shows the texts typed last, but each opening starts the fields'
  // undo histories afresh: else every key typed into it in the run would stay in memory
  for (QLineEdit* edit : {EditArtNr, EditName}) edit->setText(edit->text());
  core_->Show();
  // With the core's list loaded, the rows of the last showing stay; otherwise tiles, captions and
  // rows are drawn anew.
  if (!core_->ListLoaded()) ShowType();
  QDialog::showEvent(event);
  // the first keys typed go into the article number (the type panels follow by Tab)
  EditArtNr->setFocus();
}

void TFormZadadoRadi::keyPressEvent(QKeyEvent* event) {
  // Only sets the flag; the key still reaches QDialog below, which rejects the dialog on Escape.
  if (event->key() == Qt::Key_Escape) core_->BreakSearch = true;
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* field = qobject_cast<QLineEdit*>(focusWidget());
  // Any other line edit is treated like no field, so its keys take the normal path.
  if (field != EditArtNr && field != EditName) field = nullptr;
  if (field != nullptr && enter) {
    // Return searches the field's text now, not after the pause; it opens no row (none
    // is marked by the user yet) and presses no button
    event->accept();
    // The key is already accepted, so Return in an empty field does nothing at all.
    if (field->text().isEmpty()) return;
    if (field == EditArtNr)
      core_->EditArtNrChange(field->text().toStdString());
    else
      core_->EditNameChange(field->text().toStdString());
    // Runs after the core has been given the text, so the search uses what the field shows now.
    Timer1Timer();
    return;
  }
  if (field != nullptr && event->key() == Qt::Key_Down) {
    // the search of the last keystroke runs now; Down moves into the list and marks its
    // first row
    event->accept();
    // An idle timer means that no search is pending, and the rows are used as they are.
    if (timer_->Active()) Timer1Timer();
    // Without a hit there is no row to mark, and the focus stays in the field.
    if (model_->rowCount() == 0) return;
    MarkRow(*AdvListView1, 0);
    AdvListView1->setFocus(Qt::OtherFocusReason);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Fills the hit's text with the placeholder values worked out from the same hit; the result is
// that of the saving.
bool TTenderTextWriter::WriteTenderText(const TDFResult& hit, const std::string& fileName,
                                        bool docx, int lineWidth) {
  return SaveTenderText(tenderTexts_, hit.AText, AccessoryPlaceholderValues(hit), fileName, docx,
                        lineWidth);
}

}  // namespace zephra::ui
