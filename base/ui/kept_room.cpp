/*
 * Makes a layout reserve a hidden widget's space, leaving its other size policy settings
 * unchanged.
 */
#include "base/ui/kept_room.h"

#include <QSizePolicy>
#include <QWidget>

namespace zephra::ui {

void KeepRoomWhileHidden(QWidget& widget) {
  QSizePolicy policy = widget.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
}

}  // namespace zephra::ui
