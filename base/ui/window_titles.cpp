#include "base/ui/window_titles.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace zephra::ui {

namespace {

// The title bar's icon, its three buttons and the margins beside the title.
constexpr int kTitleBarFurniture = 130;
// Window managers draw the title in their own font, often wider than the program's bold
// font: room for one up to a quarter wider.
constexpr double kTitleFontSlack = 1.25;

class TTitleWidthFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isWindow()) {
        const int need = TitleBarWidth(*dialog);
        if (dialog->width() < need) {
          if (dialog->maximumWidth() < need) dialog->setMaximumWidth(need);
          dialog->setMinimumWidth(need);
          dialog->resize(need, dialog->height());
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int TitleBarWidth(const QWidget& window) {
  const QString title = window.windowTitle();
  if (title.isEmpty()) return 0;
  int text = 0;
  for (QFont font : {QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    text = std::max(text, QFontMetrics(font).horizontalAdvance(title));
  }
  return static_cast<int>(std::ceil(text * kTitleFontSlack)) + kTitleBarFurniture;
}

void FitDialogsToTheirTitles() {
  static QObject* filter = nullptr;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new TTitleWidthFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace zephra::ui
