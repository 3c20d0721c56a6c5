#pragma once

// TFormZadadoRadi ("ZadadoRadi"): the direct search by article number or name. A thin
// window over TDirectSearchCore: the three type panels, the two inputs with grey
// hints, the result list (archived rows grey), the quick information with its
// picture, short text and document panels, and the buttons. It opens with the focus in
// the article number. Return in a field searches its text at once and opens nothing; Down
// in a field moves into the list and marks its first row, and Return in the list opens the
// marked row as a double click does. Rows found for other texts than those in the fields (a search
// still to run after the last keystroke) are neither opened nor added: the window says so.

#include <QAbstractTableModel>
#include <QDialog>
#include <QTimer>
#include <memory>

#include "base/ui/rich_text.h"
#include "engine/zephra.h"
#include "search/core/direct_search.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTreeView;

namespace zephra {
class TDBConnection;
}

namespace zephra::ui {

class TListCriteria;
class TRichTextView;
class Tile;

// The debounce timer of the search forms on a single-shot QTimer.
class TQtDebounceTimer : public IDebounceTimer {
 public:
  explicit TQtDebounceTimer(std::function<void()> fired);
  void Start(int intervalMs) override;
  void Stop() override { timer_.stop(); }
  bool Active() const { return timer_.isActive(); }

 private:
  QTimer timer_;
};

// The rows of the direct search: cell texts, archived rows in grey; filled in one reset.
class TDirectRowModel : public QAbstractTableModel {
 public:
  explicit TDirectRowModel(const TDirectSearchCore& core, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Rows and columns anew from the core.
  void Reset();

 private:
  const TDirectSearchCore& core_;
  std::vector<TDirectColumn> columns_;
};

// What the form borrows from the program: prompts (required), the short-description
// and the tender-text databases (none: no texts).
struct TDirectSearchServices {
  IPrompts* Prompts = nullptr;
  TDBConnection* ShortDescriptions = nullptr;  // "TexteKB"
  TDBConnection* TenderTexts = nullptr;        // "TexteA"
};

class TFormZadadoRadi : public QDialog {
  Q_OBJECT

 public:
  explicit TFormZadadoRadi(TDirectSearchServices services, QWidget* parent = nullptr);
  ~TFormZadadoRadi() override;

  TZephra ZephraDF;  // the form's engine, configured by its creator
  TDirectSearchCore& Core() { return *core_; }
  TDirectMode Mode() const { return core_->Mode(); }
  void SetMode(TDirectMode mode);
  void ResetForm();
  void TranslateListView();
  // The rows selected in the list, in list order.
  std::vector<int> SelectedRows() const;

  // The type panels: tiles, marked when active, reached by Tab and chosen by the space bar.
  Tile* ASP_SearchFan;
  Tile* ASP_SearchAcc;
  Tile* ASP_SearchWD;
  QLabel* Label9;
  QLabel* Label10;
  QLineEdit* EditArtNr;
  QLineEdit* EditName;
  QTreeView* AdvListView1;
  QLabel* LabelQuery;
  QLabel* ImageCategory;
  QLabel* LabelArchiv;
  TRichTextView* RVE_KB;
  QScrollArea* SB_AccAddFiles;
  QPushButton* GB_SelectFan;
  QPushButton* SB_AddtoProject;
  QPushButton* SB_DirectClose;
  QPushButton* GB_CSVExport;

  // The timer's event: the search runs and its rows are shown.
  void Timer1Timer();
  // The search after the last keystroke (the timer's own interval: the core's).
  TQtDebounceTimer& Timer1() { return *timer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TypeClick(int type);
  void ShowType();
  void ShowRows();
  void SelectionChanged();
  void ClearQuickInfo();
  void Finish(bool close);
  // Runs act (which opens, adds or hands over the selected rows) unless the rows are found
  // for other texts than those in the fields.
  void Act(const std::function<bool()>& act);

  TDirectSearchServices services_;
  std::unique_ptr<TQtDebounceTimer> timer_;
  std::unique_ptr<ITenderTextWriter> tenderWriter_;
  std::unique_ptr<TDirectSearchCore> core_;
  TDirectRowModel* model_ = nullptr;
  // The fields and the type the list was found for.
  TListCriteria* criteria_ = nullptr;
  TRichEditor kbEditor_;
  QWidget* docHost_ = nullptr;
};

// Writes an accessory's tender text from "TexteA" of `tenderTexts` in the program
// language, text blocks and placeholders filled.
class TTenderTextWriter : public ITenderTextWriter {
 public:
  explicit TTenderTextWriter(TDBConnection* tenderTexts) : tenderTexts_(tenderTexts) {}
  bool WriteTenderText(const TDFResult& hit, const std::string& fileName, bool docx,
                       int lineWidth) override;

 private:
  TDBConnection* tenderTexts_;
};

}  // namespace zephra::ui
