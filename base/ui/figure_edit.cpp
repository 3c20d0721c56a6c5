#include "base/ui/figure_edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <utility>

#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/text/numbers.h"
#include "base/ui/command_gate.h"
#include "base/unit_systems.h"

namespace zephra::ui {

namespace {
// How often a refusal waiting for the mouse button to be let go looks again.
constexpr int kReleaseWaitMs = 20;
}  // namespace

TFigureGuard::TFigureGuard(QLineEdit& edit, TFigureRule rule)
    : QObject(&edit), edit_(edit), rule_(std::move(rule)), kept_(edit.text()) {
  // the text from before is the last one the program set or the rule took
  connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!edit_.isModified()) kept_ = text;
  });
}

std::string TFigureGuard::Refusal() const {
  const std::string text = edit_.text().toStdString();
  if (rule_.EmptyAllowed && edit_.text().trimmed().isEmpty()) return {};
  if (rule_.Refusal) return rule_.Refusal(text);
  return TypedFigureRefusal(rule_.Range, text);
}

std::string TFigureGuard::Settle(bool typedOnly) {
  if (typedOnly && edit_.text() == kept_) return {};  // nothing typed: nothing to refuse
  std::string refusal = Refusal();
  if (!refusal.empty()) {
    edit_.setText(kept_);
    return refusal;
  }
  // a figure typed in the other convention is shown as the program reads figures
  double strict = 0;
  const std::string text = edit_.text().toStdString();
  if (const std::optional<double> value = ReadTypedFigure(text);
      value && !(TryStrToFloat(text, strict) && strict == *value))
    edit_.setText(QString::fromStdString(FloatToStr(*value)));
  kept_ = edit_.text();
  edit_.setModified(false);
  return {};
}

void TFigureGuard::ShowRefusal(const std::string& message) {
  pending_ = false;
  const std::string caption = rule_.Caption.empty() ? "" : TranslateText(rule_.Caption);
  if (rule_.Messages != nullptr)
    rule_.Messages->ShowMessage(TMessageKind::mkWarning, caption, message);
  else
    ShowAppMessage(TMessageKind::mkWarning, caption, message);
  edit_.setFocus(Qt::OtherFocusReason);
  edit_.selectAll();
}

void TFigureGuard::ShowPendingRefusal(const std::string& message) {
  // a refusal given up meanwhile (its window given up, maybe shown again since) is dropped
  if (!pending_) return;
  // a press that left the edit ends its click first (a Cancel closes the window, and the
  // figure typed goes with it); the message then comes only when the window is still shown
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    QTimer::singleShot(kReleaseWaitMs, this, [this, message] { ShowPendingRefusal(message); });
    return;
  }
  if (edit_.window()->isVisible())
    ShowRefusal(message);
  else
    pending_ = false;
}

bool TFigureGuard::Check(bool typedOnly) {
  if (pending_) return false;
  if (!edit_.isEnabled() || edit_.isReadOnly()) return true;
  const std::string refusal = Settle(typedOnly);
  if (refusal.empty()) return true;
  ShowRefusal(refusal);
  return false;
}

void TFigureGuard::GiveUp() {
  pending_ = false;
  // a figure the rule takes stays as typed (the window shown again goes on with it)
  if (edit_.text() == kept_ || Refusal().empty()) return;
  edit_.setText(kept_);
  edit_.setModified(false);
}

bool TFigureGuard::eventFilter(QObject* watched, QEvent* event) {
  // an edit being destroyed is a plain QWidget by now: it gives up its focus without its
  // text being read
  if (watched != &edit_ || qobject_cast<QLineEdit*>(watched) == nullptr)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusOut: {
      // another window (the refusal's message among them) or a popup leaves the edit as
      // it is; the menu bar taking the keys (Alt) starts a command and reads it
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (pending_ || edit_.isReadOnly() || reason == Qt::ActiveWindowFocusReason ||
          reason == Qt::PopupFocusReason)
        break;
      const std::string refusal = Settle(true);
      if (refusal.empty()) break;
      // the message comes when the focus has moved, and brings it back
      pending_ = true;
      QTimer::singleShot(0, this, [this, refusal] { ShowPendingRefusal(refusal); });
      break;
    }
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edit_.isReadOnly() && !Check(true))
        return true;  // a refused figure goes no further
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void InstallFigureRule(QLineEdit& edit, TFigureRule rule) {
  InstallCommandGate();
  edit.installEventFilter(new TFigureGuard(edit, std::move(rule)));
}

bool CheckFigures(const QObject& root) {
  for (TFigureGuard* guard : root.findChildren<TFigureGuard*>())
    if (!guard->Check()) return false;
  return true;
}

void GiveUpTypedFigures(const QObject& root) {
  for (TFigureGuard* guard : root.findChildren<TFigureGuard*>()) guard->GiveUp();
}

bool FigureRefusalPending(const QObject& root) {
  for (const TFigureGuard* guard : root.findChildren<TFigureGuard*>())
    if (guard->Pending()) return true;
  return false;
}

std::optional<double> FigureOf(const QLineEdit& edit) {
  return ReadTypedFigure(edit.text().toStdString());
}

bool HasFigureRule(const QLineEdit& edit) {
  return edit.findChild<TFigureGuard*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void SwitchUnit(std::initializer_list<std::pair<QLineEdit*, TUnitFigure*>> edits, int from,
                int to) {
  for (const auto& [edit, figure] : edits)
    edit->setText(QString::fromStdString(figure->Switch(edit->text().toStdString(), from, to)));
}

}  // namespace zephra::ui
