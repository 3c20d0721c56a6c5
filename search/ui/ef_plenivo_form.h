#pragma once

// The fan-grid search page of the DaraVave wizard: the common criteria with the motor
// kinds and the motor list, the opening (width, height, length unit, face velocity), the rails and
// the external ventilation, the fan-count limit, the result list ordered by type and count, and the
// hand-over with the opening.

#include <functional>
#include <optional>
#include <string>

#include "search/core/hand_over.h"
#include "search/ui/search_form_base.h"

namespace zephra::ui {

class TFormEFPlenivo : public TSearchFormBase {
  Q_OBJECT

 public:
  explicit TFormEFPlenivo(IPrompts& Prompts, QWidget* parent = nullptr);

  void SetSearchPage(bool AC, bool EC, bool IEC, bool EX, bool ExApp, bool ShowRails,
                     bool ShowExtVent);
  // The opening; a new value empties the result list.
  void SetFreeWidth(double Value);
  void SetFreeHeight(double Value);
  void SetFreeLength(double Value);
  void SetGeoSystem(TGeoSystem Value);
  void SetRailSystem(TRailSystem Value);
  void SetExtVent(bool Value);
  const TFGData& GeoDaten() const { return geo_; }
  // True when the page shows this opening (the wizard keeps the page then).
  bool CheckGeoData(TGeoSystem GeoSys, double FreeWidth, double FreeHeight) const;

  std::function<void(const TFanHandOver&)> SelProduct;

  void SetForm() override;
  void ResetForm(bool OnlyResult) override;
  void Search() override;
  TFanHandOver HandOver() const;

 protected:
  void FilterChanged() override;

 private:
  void ShowOpening();
  // The opening's edits in the unit (0 mm, 1 inch), their figures converted.
  void ShowOpeningIn(int unit);
  void ReadOpening();
  // A length of the opening as its edit shows it, in mm: unrounded while the edit shows
  // the figure converted into the unit chosen.
  std::optional<double> OpeningInMm(const QLineEdit& Edit, const TUnitFigure& Figure) const;
  void UpdateVelocity();

  TFGData geo_;
  TSearchInputs inputs_;
  // The inputs of the search that made the list (a filter button rebuilds inputs_).
  TSearchInputs searchedInputs_;
  bool showFGExt_ = false;
  QLineEdit *width_, *height_, *minCount_, *maxCount_;
  QComboBox* unit_ = nullptr;
  // The opening's figures through the switches of its unit, and the unit they are shown in
  // (that of geo_ until the unit box is switched).
  TUnitFigure widthFigure_ = UnitFigure(ConvertOpening);
  TUnitFigure heightFigure_ = UnitFigure(ConvertOpening);
  int shownUnit_ = 0;
  QLabel* velocity_;
  QWidget* railPanel_;
  QCheckBox *bottom_, *top_, *extVent_, *limit_;
};

}  // namespace zephra::ui
