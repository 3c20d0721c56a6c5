#pragma once

// The data sheet of a fan view: what the view window gives the sheet (its engine, fan,
// variant, fixed point, discount and fields) and how the sheet sets the operating point
// back for the catalogue print.

#include "viewer/datasheet_print.h"

namespace zephra {
class TFanViewer;
}

namespace zephra::viewer {

class TFanViewDataSheetView : public IDataSheetView {
 public:
  explicit TFanViewDataSheetView(TFanViewer& viewer) : viewer_(viewer) {}
  void FillSource(TDataSheetSource& source) override;
  TPrintCapabilities Capabilities(const TDataSheetSource& source) override;
  bool Arretiert() const override;
  void SetOperatingPoint(bool fixed, double vol, double dp) override;
  double TargetVol() const override;
  double TargetDp() const override;
  std::shared_ptr<const QPicture> PrintChart(const std::string& chart, QSize pixels) override;

 private:
  TFanViewer& viewer_;
};

}  // namespace zephra::viewer
