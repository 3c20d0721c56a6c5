#pragma once

// The application-wide input block, the redraw lock and the screen scale.

#include "base/input_block.h"

class QWidget;

namespace zephra::ui {

// Installs the filter on the application once (done by TBlockInputScope as well).
void InstallInputFilter();

// Sets the chosen block flags for its lifetime and clears them on any exit, an
// exception included.
class TBlockInputScope {
 public:
  explicit TBlockInputScope(bool keys, bool mouse);
  ~TBlockInputScope();
  TBlockInputScope(const TBlockInputScope&) = delete;
  TBlockInputScope& operator=(const TBlockInputScope&) = delete;

 private:
  bool keys_, mouse_;
};

// Lock: the widget stops repainting; unlock: repainting resumes and the widget and all
// its children repaint. Nothing for a null widget.
void LockRedraw(QWidget* widget, bool lock);

// The screen scale in percent: the primary screen's device-pixel ratio x 100 (100 on
// the offscreen platform and without a screen).
int FindScreenScale();
// ScreenScale := FindScreenScale(), PrintScale := ScreenScale, UsePrintScale := false.
void ReadScreenScale();

}  // namespace zephra::ui
