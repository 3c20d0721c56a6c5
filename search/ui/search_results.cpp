/*
 * Builds and runs the result side of a search: a sortable list on the left, and beside it the
 * picture, text, badge and operating point of one selected row. Selection changes and model resets
 * both lead to SelectionChanged, which empties the quick information and refills it from the
 * model's row. A TListCriteria object tracks whether the rows still match the form's inputs; its
 * answer drives the notice beside the count and decides in Open whether SelectProduct is emitted.
 * The owner supplies the target, the text database and the criteria through setters, and calls
 * Searched when a search starts. Units and translated captions are refreshed by separate calls.
 */
#include "search/ui/search_results.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "base/ui/column_fit.h"
#include "base/ui/kept_room.h"
#include "base/ui/language_files.h"
#include "base/ui/list_keys.h"
#include "base/ui/picture_label.h"
#include "base/ui/rich_text.h"
#include "search/core/search_criteria.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }

}  // namespace

TSearchResults::TSearchResults(TResultList List, TQuickInfoRule Rule, IPrompts& Prompts,
                               QWidget* parent)
    : QWidget(parent), prompts_(Prompts), rule_(Rule) {
  model_ = new TResultModel(List, this);
  criteria_ = new TListCriteria(Prompts, this);
  // Each change reported by the criteria re-evaluates the notice, so it can also vanish again when
  // the user restores the values searched for.
  connect(criteria_, &TListCriteria::Changed, this, &TSearchResults::CriteriaChanged);
  view_ = new QTreeView(this);
  view_->setObjectName("AdvListView1");
  view_->setProperty(ui::kScrollsAcrossProperty, true);
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->header()->setSectionsClickable(true);
  view_->header()->setSortIndicatorShown(true);
  // A plain red 12 by 12 square serves as the tolerance icon; the model receives it once, before
  // any row exists.
  QPixmap mark(12, 12);
  mark.fill(QColor(192, 0, 0));
  model_->SetToleranceIcon(QIcon(mark));
  count_ = new QLabel(this);
  count_->setObjectName("LabelResultCount");
  outOfDate_ = new QLabel(this);
  outOfDate_->setObjectName("LabelOutOfDate");
  outOfDate_->setWordWrap(true);
  outOfDate_->setAlignment(Qt::AlignCenter);
  outOfDate_->setStyleSheet("color: rgb(192, 0, 0); font-weight: bold;");
  // the notice keeps its room beside the count while hidden: the rows never move under
  // the mouse as it comes and goes with the criteria typed
  KeepRoomWhileHidden(*outOfDate_);
  outOfDate_->hide();
  export_ = new QPushButton(Tr("Export"), this);
  export_->setObjectName("GB_Export");
  export_->setToolTip(Tr("Export"));
  continue_ = new QPushButton(Tr("Select Product"), this);
  continue_->setObjectName("GB_Continue");
  continue_->hide();

  picture_ = new QLabel(this);
  picture_->setObjectName("ImageCategory");
  picture_->setFixedSize(80, 80);
  text_ = new QTextBrowser(this);
  text_->setObjectName("RichViewEditKB");
  const char* badgeNames[] = {"ImgEx", "ImgErPReady", "ImgNotAffected"};
  // "Ex" is the explosion-protection mark in every language
  const char* badgeTexts[] = {nullptr, "ErP ready", "not affected"};
  auto* badgeRow = new QHBoxLayout;
  // The badge order Ex, ErP ready, not affected is shared with SetBadgePictures and the index
  // chosen in ShowQuickInfo; change all three together.
  for (int i = 0; i < 3; ++i) {
    badges_[i] =
        badgeTexts[i] ? Captioned(new QLabel(this), badgeTexts[i]) : new QLabel("Ex", this);
    badges_[i]->setObjectName(badgeNames[i]);
    badges_[i]->hide();
    badgeRow->addWidget(badges_[i]);
  }
  badgeRow->addStretch();
  opBox_ = new QWidget(this);
  opBox_->setObjectName("PanelOperatingPoint");
  opAirflow_ = new QLineEdit(opBox_);
  opAirflow_->setObjectName("EditOP_Airflow");
  opPressure_ = new QLineEdit(opBox_);
  opPressure_->setObjectName("EditOP_Pressure");
  for (QLineEdit* e : {opAirflow_, opPressure_}) e->setReadOnly(true);
  deviation_ = new QLabel(opBox_);
  deviation_->setObjectName("LabelAF_Percent");
  opUnits_[0] = new QLabel(opBox_);
  opUnits_[0]->setObjectName("LabelOP_AF_Unit");
  opUnits_[1] = new QLabel(opBox_);
  opUnits_[1]->setObjectName("LabelOP_P_Unit");
  auto* opLayout = new QHBoxLayout(opBox_);
  opLayout->setContentsMargins(0, 0, 0, 0);
  opLayout->addWidget(opAirflow_);
  opLayout->addWidget(opUnits_[0]);
  opLayout->addWidget(deviation_);
  opLayout->addWidget(opPressure_);
  opLayout->addWidget(opUnits_[1]);
  opBox_->hide();
  // Must come after both unit labels exist, because SetUnits writes straight through their
  // pointers.
  SetUnits(QString::fromStdString(Globals().CurAirflowUnit),
           QString::fromStdString(Globals().CurPressureUnit));

  auto* info = new QVBoxLayout;
  info->addWidget(picture_);
  info->addLayout(badgeRow);
  info->addWidget(text_, 1);
  info->addWidget(opBox_);
  info->addWidget(continue_);
  auto* listSide = new QVBoxLayout;
  listSide->addWidget(view_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count_);
  bottom->addWidget(outOfDate_, 1);
  bottom->addWidget(export_);
  listSide->addLayout(bottom);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(listSide, 3);
  layout->addLayout(info, 1);

  // Needs the model, view, buttons and notice created above, since it sets the texts of all of
  // them and fits the columns.
  Translate();
  // The arrow is set from the direction SortByColumn returns, so the header shows the order the
  // model really took and not one it toggled by itself.
  connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    const bool descending = model_->SortByColumn(column);
    view_->header()->setSortIndicator(column,
                                      descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  // The selection model exists only once setModel has run. Giving the view another model later
  // would create a new selection model, and this connection would no longer serve the view.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TSearchResults::SelectionChanged);
  // Qt drops the selection on a model reset without emitting selectionChanged, so without this
  // line the details of a vanished row and the select button would stay visible.
  connect(model_, &QAbstractItemModel::modelReset, this, &TSearchResults::SelectionChanged);
  connect(model_, &QAbstractItemModel::modelReset, this, &TSearchResults::FitColumns);
  // Rows arrive in steps during a search; only the new range first to last is handed on for
  // measuring, not the whole list.
  connect(
      model_, &QAbstractItemModel::rowsInserted, this,
      [this](const QModelIndex&, int first, int last) { ui::WidenColumns(*view_, first, last); });
  connect(view_, &QTreeView::doubleClicked, this, &TSearchResults::Open);
  OpenRowsOnReturn(*view_, [this] { Open(); });
  connect(continue_, &QPushButton::clicked, this, &TSearchResults::Open);
  connect(export_, &QPushButton::clicked, this, &TSearchResults::ExportCsv);
}

// A null pixmap leaves that badge with its text caption, so a missing picture still gives a
// readable badge.
void TSearchResults::SetBadgePictures(const QPixmap& Ex, const QPixmap& ErPReady,
                                      const QPixmap& NotAffected) {
  const QPixmap* pictures[] = {&Ex, &ErPReady, &NotAffected};
  for (int i = 0; i < 3; ++i)
    if (!pictures[i]->isNull()) badges_[i]->setPixmap(*pictures[i]);
}

// Changes the unit texts only. The figures in the box stay as they were until the next selection
// change fills them again.
void TSearchResults::SetUnits(const QString& Airflow, const QString& Pressure) {
  opUnits_[0]->setText(Airflow);
  opUnits_[1]->setText(Pressure);
}

void TSearchResults::Translate() {
  model_->SetColumns(TColumnContext::Current());
  FitColumns();
  continue_->setText(Tr("Select Product"));
  export_->setText(Tr("Export"));
  outOfDate_->setText(QString::fromStdString(TListCriteria::OutOfDateText()));
  RetranslateCaptions(*this);
  // The count line is built again from the stored figures, as its text depends on the language.
  // After Clear nothing is stored and the label stays empty.
  if (shownCount_) ShowCount(shownCount_->first, shownCount_->second);
}

void TSearchResults::ShowCount(int Rows, std::chrono::milliseconds Elapsed) {
  shownCount_ = std::make_pair(Rows, Elapsed);
  count_->setText(QString::fromStdString(ResultCountText(Rows, Elapsed)));
}

// The columns at their designed widths, widened to their captions and texts (the
// motor column's designed 50 pixels hold "IEC(90L-4 1.5KW)" no more).
void TSearchResults::FitColumns() {
  // Starts from the designed widths each time, so widening done for earlier rows does not carry
  // over into the new fit.
  std::vector<int> designed;
  for (int c = 0; c < model_->columnCount(); ++c) designed.push_back(model_->Columns()[c].Width);
  ui::FitColumns(*view_, designed);
}

// Qt gives the selected rows in no promised order, hence the sort: row 7 picked before row 2 still
// yields 2, 7.
std::vector<int> TSearchResults::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TSearchResults::Clear() {
  model_->Clear();
  model_->ResetSortOrder();
  // Section -1 means no sorted column; it goes with ResetSortOrder so that header and model agree
  // for the next search.
  view_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  count_->clear();
  // Without this, a later Translate would write the old count above an empty list.
  shownCount_.reset();
  ClearQuickInfo();
  criteria_->Forget();
}

void TSearchResults::SetCriteria(QWidget* Criteria, std::function<std::string()> Extra) {
  criteria_->SetInputs({Criteria}, std::move(Extra));
}

void TSearchResults::SetMeaning(std::vector<QWidget*> Inputs,
                                std::function<std::string()> Meaning) {
  criteria_->SetMeaning(std::move(Inputs), std::move(Meaning));
}

void TSearchResults::Searched() { criteria_->Made(); }

// An empty list is never out of date, so editing the criteria before the first search or after
// Clear shows no notice.
bool TSearchResults::OutOfDate() const { return model_->Count() > 0 && criteria_->OutOfDate(); }

void TSearchResults::CriteriaChanged() { outOfDate_->setVisible(OutOfDate()); }

// Shared end of the button, the double click and Return. With nothing selected it returns
// silently; with criteria that no longer fit it refreshes the notice and emits nothing.
void TSearchResults::Open() {
  if (SelectedRows().empty()) return;
  if (!criteria_->Fits()) {
    // the selection stays, to be chosen again from the new list
    CriteriaChanged();
    return;
  }
  emit SelectProduct();
}

// ShowQuickInfo only adds to what is there, so this has to run first, or a badge or operating
// point of the previous row would remain.
void TSearchResults::ClearQuickInfo() {
  picture_->clear();
  text_->clear();
  for (QLabel* badge : badges_) badge->hide();
  opBox_->hide();
  opAirflow_->clear();
  opPressure_->clear();
  deviation_->clear();
}

void TSearchResults::SelectionChanged() {
  ClearQuickInfo();
  const std::vector<int> rows = SelectedRows();
  const QModelIndex current = view_->selectionModel()->currentIndex();
  if (!rows.empty()) {
    // With several rows selected the current one is shown if it is itself selected, otherwise the
    // topmost. With rows 2, 5 and 7 selected and 5 current, row 5 is shown; a Ctrl+click that
    // deselects 5 leaves it current but unselected, so row 2 is shown.
    const int shown =
        current.isValid() && view_->selectionModel()->isRowSelected(current.row(), QModelIndex())
            ? current.row()
            : rows.front();
    ShowQuickInfo(model_->Row(shown));
  }
  continue_->setVisible(!rows.empty());
}

// Uses the target stored by SetTarget at this moment; setting a new target does not update details
// already on display.
void TSearchResults::ShowQuickInfo(const TSearchRow& Row) {
  const TQuickInfo info = QuickInfoOf(Row, targetVol_, rule_, Globals().Pics80Dir);
  ShowPicture(*picture_, QString::fromStdString(info.Picture), picture_->size());
  const std::string rtf = ShortDescriptionText(texts_, info.ShortDes);
  if (!rtf.empty()) {
    try {
      LoadRtf(*text_->document(), rtf);
    } catch (...) {
      text_->clear();  // a text that cannot be read is left out
    }
  }
  // Maps the badge to its index: Ex gives 0, ErPReady gives 1 and any other value except None
  // gives 2.
  if (info.ShowBadge && info.Badge != TBadge::None)
    badges_[info.Badge == TBadge::Ex ? 0 : info.Badge == TBadge::ErPReady ? 1 : 2]->show();
  if (info.ShowOP) {
    opAirflow_->setText(QString::fromStdString(info.OPAirflow));
    opPressure_->setText(QString::fromStdString(info.OPPressure));
    deviation_->setText(QString::fromStdString(info.Deviation));
    opBox_->show();
  }
}

// Writes all rows of the model in their present order, whatever is selected.
void TSearchResults::ExportCsv() {
  TFileRequest request;
  request.Filter = "CSV - File (*.csv)|*.csv";
  request.DefaultExt = "csv";
  const std::string file = prompts_.SaveFile(request);
  // An empty name means no file was chosen, and the export ends without a message.
  if (file.empty()) return;
  std::vector<std::string> captions;
  for (const TResultColumn& c : model_->Columns()) captions.push_back(c.ExportHeader());
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < model_->Count(); ++r) {
    std::vector<std::string> cells;
    // One cell per caption keeps each row as long as the header line.
    for (std::size_t c = 0; c < captions.size(); ++c)
      cells.push_back(model_->Cell(r, static_cast<int>(c)).ExportText());
    rows.push_back(std::move(cells));
  }
  if (!WriteFileReplacing(file, ResultListCsv(captions, rows)))
    prompts_.ShowMessage(TMessageKind::mkError, "",
                         TranslateText("Die Datei kann nicht geschrieben werden.") + "\n" + file);
}

}  // namespace zephra::ui
