/*
 * Turns a refusal text into a warning and a stop signal: true means the caller must not go on.
 */
#include "base/ui/input_refusal.h"

#include <QLineEdit>

#include "base/messages.h"

namespace zephra::ui {

bool RefuseInput(const std::string& refusal, QLineEdit* edit) {
  if (refusal.empty()) return false;
  ShowAppMessage(TMessageKind::mkWarning, "", refusal);
  if (edit != nullptr) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
  return true;
}

}  // namespace zephra::ui
