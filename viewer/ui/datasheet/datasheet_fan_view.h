#pragma once

// The data sheet of a fan view: what the view window gives the sheet (its engine, fan,
// variant, fixed point, discount and fields).

#include <functional>

#include "base/doc/product_info.h"
#include "viewer/ui/datasheet/datasheet_print.h"

namespace zephra {
class TFanViewer;
}

namespace zephra::viewer {

class TFanViewDataSheetView : public IDataSheetView {
 public:
  explicit TFanViewDataSheetView(TFanViewer& viewer) : viewer_(viewer) {}
  // The curve page whose charts the sheet prints (none: no print charts).
  void SetCharts(TFanViewCharts* charts) { charts_ = charts; }
  // The pictures of the view's pages by name ("ImageCat", "ImageDrawing", "ImageFG",
  // "ImageSwCabinet", "Image_SB") and whether the drawing page shows a switch cabinet.
  struct TPagePictures {
    std::function<QImage(const std::string&)> Image;
    std::function<bool()> SwitchCabinet;
  };
  void SetPictures(TPagePictures pictures) { pictures_ = std::move(pictures); }
  void FillSource(TDataSheetSource& source) override;
  TPrintCapabilities Capabilities(const TDataSheetSource& source) override;
  std::shared_ptr<const QPicture> PrintChart(const std::string& chart, QSize pixels) override;
  QImage PrintImage(const std::string& name) override;

 private:
  TFanViewer& viewer_;
  TFanViewCharts* charts_ = nullptr;
  TPagePictures pictures_;
  // The product information of the viewed fan type, loaded when its key changes.
  TProductInfo productInfo_;
};

}  // namespace zephra::viewer
