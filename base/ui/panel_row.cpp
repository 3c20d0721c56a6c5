/*
 * Builds a panel's row layout; the panel, passed as parent, owns and uses it.
 */
#include "base/ui/panel_row.h"

#include <QHBoxLayout>
#include <QWidget>

namespace zephra::ui {

QHBoxLayout* NewPanelRow(QWidget& panel, int sides) {
  auto* row = new QHBoxLayout(&panel);
  row->setContentsMargins(sides, 0, sides, 0);
  return row;
}

}  // namespace zephra::ui
