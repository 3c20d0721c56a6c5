#pragma once

// The result side of the search pages and the expert search: the report-style list over
// a TResultModel (sorted by a header click), the result-count label, the quick
// information of the selected row (category picture, short description, badge,
// operating-point box), the CSV export and "Select Product". A list made for other
// criteria than those the form shows says so and is not handed over.

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ui/list_criteria.h"
#include "search/core/quick_info.h"
#include "search/ui/result_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeView;

namespace zephra {
class IPrompts;
class TDBConnection;
}  // namespace zephra

namespace zephra::ui {

class TSearchResults : public QWidget {
  Q_OBJECT

 public:
  TSearchResults(TResultList List, TQuickInfoRule Rule, IPrompts& Prompts,
                 QWidget* parent = nullptr);

  TResultModel& Model() { return *model_; }
  const TResultModel& Model() const { return *model_; }
  QTreeView* View() const { return view_; }
  QPushButton* SelectButton() const { return continue_; }
  QPushButton* ExportButton() const { return export_; }
  QLabel* CountLabel() const { return count_; }
  QLabel* OutOfDateLabel() const { return outOfDate_; }
  QWidget* OperatingPointBox() const { return opBox_; }
  QLineEdit* OPAirflow() const { return opAirflow_; }
  QLabel* Deviation() const { return deviation_; }

  // The target of the last search (for the deviation) and the short-description texts.
  void SetTarget(double Vol) { targetVol_ = Vol; }
  void SetShortTexts(TDBConnection* Texts) { texts_ = Texts; }
  void SetBadgePictures(const QPixmap& Ex, const QPixmap& ErPReady, const QPixmap& NotAffected);
  // Unit texts of the operating-point box.
  void SetUnits(const QString& Airflow, const QString& Pressure);

  // Rows of the selection in list order.
  std::vector<int> SelectedRows() const;
  // The count line of a search's rows and time, written again by Translate.
  void ShowCount(int Rows, std::chrono::milliseconds Elapsed);
  // Empties the list, the count label and the quick information.
  void Clear();

  // The criteria a list is made from: every edit, check box, button and drop-down below
  // Criteria, and the text Extra gives (what the form keeps beside its inputs).
  void SetCriteria(QWidget* Criteria, std::function<std::string()> Extra = {});
  // Inputs among the criteria compared by what Meaning gives (TListCriteria::SetMeaning).
  void SetMeaning(std::vector<QWidget*> Inputs, std::function<std::string()> Meaning);
  // A search starts: the list is made for the criteria as they are now.
  void Searched();
  // The list holds rows made for other criteria than those shown.
  bool OutOfDate() const;
  // Shows or hides the out-of-date notice (a criterion outside the inputs changed).
  void CriteriaChanged();
  void ClearQuickInfo();
  // Re-captions the columns for the current settings.
  void Translate();
  // Asks for a file and writes the list as CSV.
  void ExportCsv();

 signals:
  // "Select Product" clicked, or a row double-clicked or Return pressed, with a selection
  // while the list fits the criteria shown (otherwise a message asks for a new search).
  void SelectProduct();

 private:
  void FitColumns();
  // The selected rows go on when the list fits the criteria shown.
  void Open();
  void SelectionChanged();
  void ShowQuickInfo(const TSearchRow& Row);

  IPrompts& prompts_;
  TQuickInfoRule rule_;
  TResultModel* model_;
  QTreeView* view_;
  QLabel* count_;
  QLabel* outOfDate_;
  TListCriteria* criteria_;
  std::optional<std::pair<int, std::chrono::milliseconds>> shownCount_;
  QPushButton* continue_;
  QPushButton* export_;
  QLabel* picture_;
  QTextBrowser* text_;
  QLabel* badges_[3];
  QWidget* opBox_;
  QLineEdit* opAirflow_;
  QLineEdit* opPressure_;
  QLabel* deviation_;
  QLabel* opUnits_[2];
  double targetVol_ = 0;
  TDBConnection* texts_ = nullptr;
};

}  // namespace zephra::ui
