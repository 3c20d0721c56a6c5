#pragma once

// Small helpers shared by the calculation dialogs: translated captions and named
// controls (object names are the controls' names, for tests and language files).

#include <QComboBox>
#include <QString>
#include <functional>
#include <string>

class QHBoxLayout;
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
// The dialog's button row: the two buttons at the right, "Cancel" before "OK".
QHBoxLayout* ButtonRow(QWidget* cancel, QWidget* ok);

// A drop-down list that refills its choices just before it opens.
class TDropDownBox : public QComboBox {
 public:
  TDropDownBox(QWidget* parent, std::function<void()> beforePopup)
      : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}
  void showPopup() override;

 private:
  std::function<void()> beforePopup_;
};

}  // namespace zephra::ui
