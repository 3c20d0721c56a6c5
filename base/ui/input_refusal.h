#pragma once

#include <string>

class QLineEdit;

namespace zephra::ui {

// A dialog's confirmation with a value it cannot take: the refusal as a warning, the
// named edit focused with its text selected (edit may be null); the dialog stays open
// with every input as typed. False, doing nothing, when refusal is empty.
bool RefuseInput(const std::string& refusal, QLineEdit* edit);

}  // namespace zephra::ui
