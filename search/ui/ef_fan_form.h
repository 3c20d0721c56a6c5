#pragma once

// The single-fan search page of the DaraVave wizard: the common criteria with the motor
// kinds, the motor list, the efficiency-grade and NCC criteria, the result list and the
// hand-over of the selected rows.

#include <functional>
#include <string>

#include "search/core/hand_over.h"
#include "search/ui/search_form_base.h"

namespace zephra::ui {

class TFormEFFan : public TSearchFormBase {
  Q_OBJECT

 public:
  explicit TFormEFFan(IPrompts& Prompts, QWidget* parent = nullptr);

  // Prepares the criteria for the motor kinds and the explosion protection found.
  void SetSearchPage(bool AC, bool EC, bool IEC, bool EX, bool ExApp);
  // Called with the hand-over after "Select Product" (the wizard's SelProduct).
  std::function<void(const TFanHandOver&)> SelProduct;

  void Search() override;
  // The records of the selected rows.
  TFanHandOver HandOver() const;
  const TSearchInputs& LastInputs() const { return inputs_; }

 protected:
  void FilterChanged() override;

 private:
  TPageCriteria Criteria() const;

  TSearchInputs inputs_;
  // The inputs of the search that made the list (a filter button rebuilds inputs_).
  TSearchInputs searchedInputs_;
  QCheckBox* grade_;
  QLineEdit* gradeEdit_;
  QWidget* nccPanel_;
  QCheckBox* ncc_;
  QLineEdit* nccEdit_;
};

}  // namespace zephra::ui
