#include "base/ui/list_criteria.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "base/i18n/translations.h"
#include "base/prompts.h"

namespace zephra::ui {

namespace {

constexpr char kOutOfDateText[] =
    "Die Liste wurde für andere Suchkriterien erstellt. Bitte erneut suchen.";

// The widget and those below it.
std::vector<QWidget*> WithChildren(QWidget* input) {
  std::vector<QWidget*> widgets{input};
  for (QWidget* w : input->findChildren<QWidget*>()) widgets.push_back(w);
  return widgets;
}

}  // namespace

TListCriteria::TListCriteria(IPrompts& Prompts, QObject* parent)
    : QObject(parent), prompts_(Prompts) {}

void TListCriteria::SetInputs(std::vector<QWidget*> Inputs, std::function<std::string()> Extra) {
  inputs_ = std::move(Inputs);
  extra_ = std::move(Extra);
}

std::string TListCriteria::Now() const {
  std::string state = extra_ ? extra_() : std::string();
  for (QWidget* input : inputs_) {
    for (const QWidget* w : WithChildren(input)) {
      QString value;
      if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->isReadOnly()) continue;
        const QVariant shown = edit->property(kInputValueProperty);
        value = shown.isValid() ? shown.toString() : edit->text();
      } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        // a box of three states (any, yes, no) by its state
        value = QString::number(static_cast<int>(check->checkState()));
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (!button->isCheckable()) continue;
        value = button->isChecked() ? "1" : "0";
      } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        // an entry that carries its value (a list in another language names the same
        // choice) by the value, else by its text
        const QVariant data = box->currentData();
        value = data.isValid() ? data.toString() : box->currentText();
      } else {
        continue;
      }
      state += '\x1f' + value.toStdString();
    }
  }
  return state;
}

void TListCriteria::Made() {
  made_ = Now();
  // every input tells when it changes, those made since the list among them
  for (QWidget* input : inputs_) {
    for (QWidget* w : WithChildren(input)) {
      if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textChanged, this, &TListCriteria::Changed, Qt::UniqueConnection);
      else if (auto* check = qobject_cast<QCheckBox*>(w))
        connect(check, &QCheckBox::stateChanged, this, &TListCriteria::Changed,
                Qt::UniqueConnection);
      else if (auto* b = qobject_cast<QAbstractButton*>(w))
        connect(b, &QAbstractButton::toggled, this, &TListCriteria::Changed, Qt::UniqueConnection);
      else if (auto* c = qobject_cast<QComboBox*>(w))
        connect(c, &QComboBox::currentTextChanged, this, &TListCriteria::Changed,
                Qt::UniqueConnection);
    }
  }
  emit Changed();
}

void TListCriteria::Forget() {
  made_.reset();
  emit Changed();
}

bool TListCriteria::OutOfDate() const { return made_ && Now() != *made_; }

bool TListCriteria::Fits() const {
  if (!OutOfDate()) return true;
  prompts_.ShowMessage(TMessageKind::mkInformation, "", OutOfDateText());
  return false;
}

std::string TListCriteria::OutOfDateText() { return TranslateText(kOutOfDateText); }

}  // namespace zephra::ui
