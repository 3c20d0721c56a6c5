#pragma once

// A list made from criteria the user types or picks (search fields, filters, options)
// keeps the criteria it was made for. Once one of them changes, the rows shown are not what
// the criteria now name: the list is out of date, and whatever opens, adds or hands over
// its rows refuses, saying that the list was made for other criteria, until a list is made
// for them (or they are set back to those of the list). The criteria are compared by what
// they mean: a figure typed anew in another form ("2,5" for "2.5", "300.0" for "300") or
// shown in another unit changes nothing.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace zephra {
class IPrompts;
}

namespace zephra::ui {

// An edit whose text is not its value (a hint shown in place of an empty value) holds its
// value in this property while it differs from the text.
inline constexpr char kInputValueProperty[] = "zephraInputValue";

class TListCriteria : public QObject {
  Q_OBJECT

 public:
  TListCriteria(IPrompts& Prompts, QObject* parent);

  // The criteria: each widget given and every edit (not read-only), checkable button and
  // drop-down below it, and the text Extra gives (what the window keeps beside its inputs).
  // An edit with a figure rule (base/ui/figure_edit.h) stands by the figure it reads as, an
  // editable drop-down by its edit.
  void SetInputs(std::vector<QWidget*> Inputs, std::function<std::string()> Extra = {});
  // Inputs among the criteria that stand by what Meaning gives, not by their texts and
  // choices: figures in a unit that a drop-down among them chooses, for one.
  void SetMeaning(std::vector<QWidget*> Inputs, std::function<std::string()> Meaning);
  // A list is made now: it is made for the criteria as they are.
  void Made();
  // No list is shown.
  void Forget();
  // A list is shown, made for other criteria than those now.
  bool OutOfDate() const;
  // True when the rows shown may be acted on; else says that the list is out of date.
  bool Fits() const;
  // The notice of an out-of-date list, in the program's language.
  static std::string OutOfDateText();
  // A figure as the criteria compare it (to ten significant digits, so that a figure
  // converted into another unit and back is the same); empty for none.
  static std::string FigureText(std::optional<double> Figure);

 signals:
  // An input of the criteria changed since the list was made (it may fit again).
  void Changed();

 private:
  std::string Now() const;

  IPrompts& prompts_;
  std::vector<QWidget*> inputs_;
  std::function<std::string()> extra_;
  struct TMeaning {
    std::vector<QWidget*> Inputs;
    std::function<std::string()> Text;
  };
  std::vector<TMeaning> meanings_;
  // The criteria of the list shown; none without a list.
  std::optional<std::string> made_;
};

// The notice of an out-of-date list (OutOfDateText), for the list's bottom row: red and bold,
// hidden at first, keeping its room while hidden, so that the rows never move under the
// mouse as it comes and goes with the criteria typed. Translate sets its text anew.
QLabel* NewOutOfDateNotice(QWidget* parent);

}  // namespace zephra::ui
