#pragma once

// The own motor of a fan view (F6) as a user types it into its dialog, shared by the view's
// tests and the journeys through the program.
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

namespace zephra::test {

// Fields of a dialog by name and what is typed into each.
using TTypedFields = std::vector<std::pair<const char*, std::string>>;

// The own motor's fields: part "M1" at 500 in the program's currency, poles 4/8, 1450 rpm
// and at most 1500 rpm, 80 % efficiency, on the frame size given.
inline TTypedFields TypedOwnMotor(const std::string& frame) {
  return {{"EditArtNo", "M1"},      {"EditSize", frame},      {"EditPoles", "4/8"},
          {"EditNomSpeed", "1450"}, {"EditmaxSpeed", "1500"}, {"EditEfficiency", "80"},
          {"EditPrice", "500"}};
}

// Each field of the dialog focused and typed over as a user types it.
inline void TypeFields(QWidget& dialog, const TTypedFields& typed) {
  for (const auto& [name, text] : typed) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    edit->setFocus();
    edit->selectAll();
    if (text.empty())
      QTest::keyClick(edit, Qt::Key_Backspace);  // the field emptied
    else
      QTest::keyClicks(edit, QString::fromStdString(text));
  }
}

}  // namespace zephra::test
