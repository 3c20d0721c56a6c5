/*
 * Decides whether a shown list still matches its criteria by turning the state of the inputs into
 * one string. Made keeps that string, and OutOfDate builds it anew and compares the two. The
 * signal Changed carries no verdict, so a listener asks OutOfDate again. SetInputs and SetMeaning
 * neither renew the kept string nor connect anything, so they belong before Made.
 */
#include "base/ui/list_criteria.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/ui/figure_edit.h"
#include "base/ui/kept_room.h"

namespace zephra::ui {

namespace {

constexpr char kOutOfDateText[] =
    "Die Liste wurde für andere Suchkriterien erstellt. Bitte erneut suchen.";

// The widget and those below it.
std::vector<QWidget*> WithChildren(QWidget* input) {
  // The widget itself comes first, as an input may be a single edit; findChildren then adds those
  // below it at every depth.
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

void TListCriteria::SetMeaning(std::vector<QWidget*> Inputs, std::function<std::string()> Meaning) {
  // Adds to the meanings given before, while SetInputs replaces its inputs.
  meanings_.push_back({std::move(Inputs), std::move(Meaning)});
}

std::string TListCriteria::FigureText(std::optional<double> Figure) {
  if (!Figure) return {};
  char text[32];
  // Ten digits swallow the rounding of a conversion: 0.30000000000000004 gives "0.3". The
  // comparison with 0 also catches negative zero, which would print as "-0" and differ from "0".
  std::snprintf(text, sizeof text, "%.10g", *Figure == 0 ? 0.0 : *Figure);
  return text;
}

std::string TListCriteria::Now() const {
  std::string state = extra_ ? extra_() : std::string();
  std::vector<const QWidget*> meant;
  for (const TMeaning& meaning : meanings_) {
    // The separators keep neighbouring values apart: without them "1" followed by "23" would equal
    // "12" followed by "3".
    state += '\x1e' + meaning.Text();
    // Gathered before the inputs are read, with the widgets below them, so that the loop that
    // follows passes over what a meaning already covers.
    for (QWidget* input : meaning.Inputs)
      for (const QWidget* w : WithChildren(input)) meant.push_back(w);
  }
  for (QWidget* input : inputs_) {
    for (const QWidget* w : WithChildren(input)) {
      if (std::find(meant.begin(), meant.end(), w) != meant.end()) continue;
      QString value;
      if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->isReadOnly()) continue;
        // Being valid decides, not being filled: an empty value held in the property still counts,
        // and the hint shown in the edit does not get into the criteria.
        const QVariant shown = edit->property(kInputValueProperty);
        value = shown.isValid() ? shown.toString() : edit->text();
        // a figure by the figure it reads as; a text that is none as typed
        if (!shown.isValid() && HasFigureRule(*edit))
          if (const std::optional<double> figure = FigureOf(*edit))
            value = QString::fromStdString(FigureText(figure));
      } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        // a box of three states (any, yes, no) by its state
        value = QString::number(static_cast<int>(check->checkState()));
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // Check boxes are buttons too and have to be caught above, as isChecked would not tell a
        // partly checked box from a checked one. Plain push buttons hold no choice and are left
        // out.
        if (!button->isCheckable()) continue;
        value = button->isChecked() ? "1" : "0";
      } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        // an editable box by its edit (below it); an entry that carries its value (a list
        // in another language names the same choice) by the value, else by its text
        if (box->isEditable()) continue;
        const QVariant data = box->currentData();
        value = data.isValid() ? data.toString() : box->currentText();
      } else {
        // Frames, labels and other holders add nothing, not even a separator.
        continue;
      }
      state += '\x1f' + value.toStdString();
    }
  }
  return state;
}

void TListCriteria::Made() {
  // Taken before the signal at the end, so that a listener asking OutOfDate from it finds the list
  // up to date. Made runs again for each new list; the unique connections keep one edit from then
  // emitting Changed several times.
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

// Without a list there is nothing to compare, so the answer is false and Fits lets the action pass
// without a message.
bool TListCriteria::OutOfDate() const { return made_ && Now() != *made_; }

bool TListCriteria::Fits() const {
  if (!OutOfDate()) return true;
  prompts_.ShowMessage(TMessageKind::mkInformation, "", OutOfDateText());
  return false;
}

// Translated at each call; a label filled earlier keeps its old text until it is set again.
std::string TListCriteria::OutOfDateText() { return TranslateText(kOutOfDateText); }

QLabel* NewOutOfDateNotice(QWidget* parent) {
  auto* notice = new QLabel(QString::fromStdString(TListCriteria::OutOfDateText()), parent);
  // The name by which a language file can reach the notice, with the key "LabelOutOfDate.Caption".
  notice->setObjectName("LabelOutOfDate");
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignCenter);
  notice->setStyleSheet("color: rgb(192, 0, 0); font-weight: bold;");
  KeepRoomWhileHidden(*notice);
  notice->hide();
  return notice;
}

}  // namespace zephra::ui
