#include "base/ui/scroll_bars.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace zephra::ui {

namespace {

class TScrollBarStyle : public QProxyStyle {
 public:
  explicit TScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr || painter == nullptr) return;
    // a bar that cannot scroll, or is disabled, keeps the style's own look
    if (!(bar->subControls & SC_ScrollBarSlider) || bar->minimum == bar->maximum ||
        !(bar->state & State_Enabled))
      return;
    const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (handle.isEmpty()) return;
    const bool onHandle = bar->activeSubControls & SC_ScrollBarSlider;
    QColor fill = bar->palette.color(QPalette::Mid);
    if (onHandle && (bar->state & State_Sunken))
      fill = fill.darker(135);
    else if (onHandle && (bar->state & State_MouseOver))
      fill = fill.darker(115);
    painter->save();
    painter->setPen(bar->palette.color(QPalette::Dark));
    painter->setBrush(fill);
    painter->drawRect(handle.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

void InstallScrollBarLook() {
  QStyle* current = QApplication::style();
  if (dynamic_cast<TScrollBarStyle*>(current) != nullptr) return;
  // a style of the same kind as the one in use (the desktop's, or the one asked for on
  // the command line) draws everything else
  QApplication::setStyle(new TScrollBarStyle(QStyleFactory::create(current->name())));
}

}  // namespace zephra::ui
