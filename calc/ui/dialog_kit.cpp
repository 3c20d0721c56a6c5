/*
 * Gives the calculation dialogs their text conversions between UTF-8 std::string and QString, and
 * controls that carry an object name. Captions pass through Tr, which translates first and
 * converts afterwards. The Qt parent owns the controls made here.
 */
#include "calc/ui/dialog_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/i18n/translations.h"
#include "base/ui/language_files.h"

namespace zephra::ui {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
std::string Ss(const QString& text) { return text.toStdString(); }
QString Tr(const std::string& text) { return Qs(TranslateText(text)); }

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = Captioned(new QPushButton(parent), caption);
  button->setObjectName(name);
  return button;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// The row has no parent yet; the caller must add it to a layout, which then owns it.
QHBoxLayout* ButtonRow(QWidget* cancel, QWidget* ok) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel);
  row->addWidget(ok);
  return row;
}

void TDropDownBox::showPopup() {
  // The callback runs before the base class opens the list, so the popup shows the new choices. An
  // empty callback is skipped.
  if (beforePopup_) beforePopup_();
  QComboBox::showPopup();
}

}  // namespace zephra::ui
