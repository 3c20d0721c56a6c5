#pragma once

// The typing into number edits whose values a model checks: a value the model cannot
// take is not taken (the value from before the typing stays); the edit's figure rule
// refuses it with a message when the edit is left.

#include <functional>
#include <map>
#include <string>

#include "calc/model/lcc.h"
#include "calc/model/lcc_panels.h"

class QLineEdit;

namespace zephra::ui {

class TQmEdit;

class TTypedValues {
 public:
  // The edit's text, its field holding value before this keystroke and refusal the
  // model's message for the text (empty: taken): true when it may be taken; otherwise
  // restore gets back the value the field held before the typing began.
  bool Take(QLineEdit* edit, double value, const std::string& refusal,
            const std::function<void(double)>& restore);
  // The same for a point edit or a cost edit of a fan's row, or a point edit of a point
  // row.
  bool Take(TLCC_Fan& fan, TLCC_OP& point, TQmEdit* edit, TLCCFanField field);
  // The typing into the edit ended (its rule has refused a text the model did not take).
  void Finish(QLineEdit* edit);

 private:
  std::map<QLineEdit*, double> before_;
};

}  // namespace zephra::ui
