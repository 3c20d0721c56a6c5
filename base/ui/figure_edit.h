#pragma once

// The rule of every edit that takes a typed figure: no key is dropped while typing; when
// the edit is left after typing (Tab, Return, a click elsewhere) or its window confirmed,
// the text is read as a typed figure in the program's number format (ReadTypedFigure). A figure the
// field allows is taken, shown in the program's number format where it was typed
// otherwise; anything else is refused with the message naming the field and the text
// typed, and why (no number, no whole number, or the allowed range): the edit gets back
// the text it held before, selected, with the focus. A command run while the figure is typed reads
// it first (base/ui/command_gate.h).

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "base/text/range_refusal.h"

class QLineEdit;

namespace zephra {
class IMessages;
class TUnitFigure;
}  // namespace zephra

namespace zephra::ui {

struct TFigureRule {
  // A field of the range (an empty edit taken as no figure where emptyAllowed).
  TFigureRule(const TValueRange& range, IMessages* messages = nullptr, bool emptyAllowed = false)
      : Range(range), EmptyAllowed(emptyAllowed), Messages(messages) {}
  // A field whose owner checks the text (refusal), with the refusal's caption.
  TFigureRule(std::function<std::string(const std::string&)> refusal, IMessages* messages = nullptr,
              std::string caption = {})
      : Refusal(std::move(refusal)), Messages(messages), Caption(std::move(caption)) {}

  // The field's label and the figures it allows.
  TValueRange Range{"", 0, 0, true};
  // An empty edit is taken as no figure.
  bool EmptyAllowed = false;
  // Where set, the message refusing the text as typed in place of the range's (empty:
  // taken), for fields whose owner checks more than a range.
  std::function<std::string(const std::string&)> Refusal;
  // The refusals go here; to the program's message receiver when null.
  IMessages* Messages = nullptr;
  // The refusal's caption before translation (none when empty).
  std::string Caption;
};

// Watches one edit by its rule (a child of the edit).
class TFigureGuard : public QObject {
  Q_OBJECT

 public:
  TFigureGuard(QLineEdit& edit, TFigureRule rule);
  // Reads the edit now: true when taken; otherwise the refusal is shown at once. With
  // typedOnly a text the program set (nothing typed since) is taken as it is.
  bool Check(bool typedOnly = false);
  // A refusal on leaving the edit waits until the focus has moved (its message then
  // brings the focus back).
  bool Pending() const { return pending_; }
  // Gives up a refused figure typed: the edit gets back the last figure taken or set, as
  // nothing had been typed; a figure the rule takes stays. A refusal still to come is dropped.
  void GiveUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The message refusing the edit's text; empty when taken.
  std::string Refusal() const;
  // Takes the text (in the program's format) or gives the kept one back; the refusal.
  std::string Settle(bool typedOnly);
  void ShowRefusal(const std::string& message);
  // The refusal of a figure left: once the click that left it is over.
  void ShowPendingRefusal(const std::string& message);

  QLineEdit& edit_;
  TFigureRule rule_;
  QString kept_;
  bool pending_ = false;
};

// Gives the edit the rule (after the edit's other event filters: a refused Return goes no
// further).
void InstallFigureRule(QLineEdit& edit, TFigureRule rule);
// The confirmation of a window: every edit with a rule below root is read; false when one
// is refused (its message shown, or still to come from leaving it).
bool CheckFigures(const QObject& root);
// Every edit with a rule below root gives up a refused figure typed in it (a dialog given
// up: its Cancel, Escape or its close), so that the window shown again holds the figure
// taken before.
void GiveUpTypedFigures(const QObject& root);
// An edit below root was left with a figure whose refusal is still to come.
bool FigureRefusalPending(const QObject& root);
// The figure an edit holds, read as typed.
std::optional<double> FigureOf(const QLineEdit& edit);
// The edit takes figures by a rule (InstallFigureRule).
bool HasFigureRule(const QLineEdit& edit);
// The edits after the unit their figures are shown in switched from one to another: each
// shows its figure in the new unit (TUnitFigure::Switch).
void SwitchUnit(std::initializer_list<std::pair<QLineEdit*, TUnitFigure*>> edits, int from, int to);

}  // namespace zephra::ui
