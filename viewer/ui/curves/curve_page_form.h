#pragma once

// The curve page as a part of the fan view: the charts of the view's engine in the
// form's chart area, refreshed when a fan is loaded, a variant selected or the point
// computed; the point's values in the side panel; the pressure chart's clicks and
// moves go through the view (SetOPPoint, CalcOP) and its operating-point dialog.

#include <memory>

#include "viewer/core/fan_view.h"
#include "viewer/ui/curves/chart_widgets.h"

namespace zephra::viewer {

class TFormViewer;

class TFanCurvesPart : public IFanViewPart, public IChartHost {
 public:
  // Puts the curve page into the form's chart area and registers with its view.
  explicit TFanCurvesPart(TFormViewer& form);

  TFanCurvePage& Page() { return *page_; }
  TFanViewCharts& Charts() { return page_->Charts(); }
  // The chart column as the view's ResizePanels decided it.
  void ArrangeColumn();

  // IFanViewPart
  void FanLoaded(TFanViewer& viewer) override;
  void VariantSelected(TFanViewer& viewer) override;
  void PointCalculated(TFanViewer& viewer) override;
  void LanguageChanged(TFanViewer& viewer) override;
  void UnitsChanged(TFanViewer& viewer) override;
  void NoiseDistanceChanged(TFanViewer& viewer) override;

  // IChartHost
  void SetOPPoint() override;
  void CalcOP() override;
  bool EditOperatingPoint(TSetOP& op) override;
  void UpdateUnits(int unitSys) override;
  void Refused(const std::string& message) override;
  bool SelectedBeltMotor(TBeltDriveMotor& motor) override;
  void ClearVariantsForReload(const TBeltDriveMotor* kept) override;
  void RefillPartialLoads() override;

 private:
  // The view's state into the charts.
  void TakeState(TFanViewer& viewer);
  // The point's values into the side panel's value labels.
  void ShowValues();

  TFormViewer& form_;
  TFanViewer& viewer_;
  TFanCurvePage* page_ = nullptr;
};

}  // namespace zephra::viewer
