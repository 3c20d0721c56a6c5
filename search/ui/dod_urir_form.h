#pragma once

// The expert search (DodUrir): one operating point, filter buttons, the design, size and
// motor filters with grey hints, the voltage list, the tolerance and a fan-count range of
// 1 to 32; one row per variant and fan count that reaches the point. The rows and inputs
// stay while a list is loaded; "Select Product" leaves with the selected rows.

#include <string>

#include "search/core/hand_over.h"
#include "search/ui/search_form_base.h"

namespace zephra::ui {

// A free-text filter that shows a grey translated hint while it is empty.
class THintEdit;

class TFormDodUrir : public TSearchFormBase {
  Q_OBJECT

 public:
  explicit TFormDodUrir(IPrompts& Prompts, QWidget* parent = nullptr);

  // Called before every show: resets the whole form unless a list is kept; the unit
  // texts in every case.
  void ResetForm();
  void ResetForm(bool OnlyResult) override;
  // Empties the result list (product selection or currency changed).
  void ResetSearch();
  void SetLanguage();
  bool ListLoaded() const { return listLoaded_; }
  bool m_OK() const { return ok_; }
  TExpertResult LastResult() const { return lastResult_; }

  void Search() override;
  // The records of the selected rows, with their own operating points.
  TFanHandOver HandOver() const;

  QLineEdit* FanFilter(int Index) const;
  QLineEdit* MinCountEdit() const { return minCount_; }
  QLineEdit* MaxCountEdit() const { return maxCount_; }
  QLabel* CountWarning() const { return countInfo_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TExpertCriteria Criteria() const;
  // Leaves without a choice (Close, Escape).
  void Cancel();

  THintEdit* filters_[3];
  QLineEdit *minCount_, *maxCount_;
  QLabel* countInfo_;
  // The maximum count as it stood before the minimum typed moved it, and that move under way.
  QString maxBeforeTyping_ = "1";
  bool following_ = false;
  QLabel* image7_;
  QLabel* notAvailable_;
  QPushButton* close_;
  bool listLoaded_ = false;
  bool ok_ = false;
  bool breakSearch_ = false;  // set by Esc and Close; the search does not read it
  TExpertResult lastResult_ = erNoCandidate;
};

}  // namespace zephra::ui
