#pragma once

// Small helpers shared by the calculation dialogs: translated captions and named
// controls (object names are the controls' names, for tests and language files).

#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zephra::ui {

QString Qs(const std::string& text);
std::string Ss(const QString& text);
// The translated text of a caption.
QString Tr(const std::string& text);

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* NamedEdit(QWidget* parent, const char* name);

}  // namespace zephra::ui
