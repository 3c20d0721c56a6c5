#pragma once

// The product-information preview window: the preview's editor in a read-only view with
// the block pictures (and their shadows) and the silver block separators painted over
// the text, moved with the scroll position.

#include <QWidget>
#include <memory>

#include "base/prompts.h"
#include "base/ui/rich_text.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/documents/pi_preview.h"

namespace zephra::viewer {

// The view of the preview's editor; paints pictures and separators after the text.
class TPIRichView : public ui::TRichTextView {
 public:
  TPIRichView(TPIPreview& preview, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPIPreview& preview_;
};

class TFormPIPreview : public QWidget {
 public:
  // With ShowInTaskbar the preview is a window of its own, freed when closed.
  TFormPIPreview(bool ShowInTaskbar, IPrompts& prompts, QWidget* parent = nullptr);
  ~TFormPIPreview() override;

  TPIPreview& Preview() { return *preview_; }
  TPIRichView& RichEditor() { return *view_; }
  bool FreeAtClose() const { return freeAtClose_; }
  void Translate();

 private:
  std::unique_ptr<report::IReportViewer> viewer_;
  std::unique_ptr<TPIPreview> preview_;
  TPIRichView* view_ = nullptr;
  bool freeAtClose_ = false;
};

// The fan's product information on the description page: loaded with the fan (by the
// engine's description key from the description texts), shown again in the program
// language when it changes; a fan without one leaves the page empty.
class TProductInfoPart : public IFanViewPart {
 public:
  explicit TProductInfoPart(TPIPreview& preview) : preview_(preview) {}

  const TProductInfo* ProductInfo() const { return shown_ ? &info_ : nullptr; }

  void FanLoaded(TFanViewer& viewer) override;
  void LanguageChanged(TFanViewer& viewer) override;

 private:
  void Show();

  TPIPreview& preview_;
  TProductInfo info_;
  bool shown_ = false;
};

}  // namespace zephra::viewer
