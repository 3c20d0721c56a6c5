#pragma once

// The GUI suites share one offscreen QApplication, made before the first test with the
// program's font substitutions and English number formats.

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "tests/support/sample_catalogue.h"

class QAbstractScrollArea;
class QObject;
class QPoint;
class QScrollBar;
class QWidget;

// In the shared test namespace: a test namespace of the windows' own would hide that
// one from the window tests compiled in one unit with a test including this header.
namespace zephra::test {

// Runs the application's event loop until the program quits it (true) or `limitMs`
// pass (false). The limit's timer ends with the call: a run the program quit early
// leaves nothing behind that would end a later run or write into this one's frame.
bool ExecUntilQuit(int limitMs);

// Runs the event loop until `state` holds, for at most `limitMs` (a bound for a test that
// fails on a loaded machine; a passing test never sits it out); returns whether it holds.
// A window test waits so for the state it checks, never for a number of event rounds or a
// fixed time: how many rounds the program's deferred work takes depends on the machine.
// (Its result may be left to the checks of that state that follow.)
bool WaitUntil(const std::function<bool()>& state, int limitMs = 30000);

// Runs the event loop until a round finds nothing to do: no event posted and no timer due
// (work that posts more work is done to its end), for at most `limitMs`. Before a check
// that something did not happen, where no state can be waited for.
void SettleEvents(int limitMs = 10000);

// Whether the scroll area shows each of its scroll bars that comes as needed exactly when
// it has room to scroll. A view shows and hides its bars in an event round after it laid
// out its contents, which changes the room of the contents once more: until then a bar's
// range is not the one the user scrolls in.
bool ScrollBarsSettled(const QAbstractScrollArea& area);

// Whether an edit below `root` holds a figure's refusal still to come: it waits for the focus
// to move, or for the mouse button to be let go, to be shown or dropped.
bool RefusalPending(const QObject& root);

// A double click with the left button as the mouse gives it: a press and its release, the
// second press (the double click) and its release. (QTest's double click sends the second
// press alone and leaves the button pressed, where a figure's refusal waits for its release
// for the rest of the run.) `at`: the widget's centre when null.
void DoubleClick(QWidget& widget, const QPoint& at = {});

// Runs `act` once control is back in an event loop (as a rule inside the modal dialog
// the caller opens next). The call goes with the returned guard: when the dialog never
// showed, it does not run later on the caller's locals, in some later test.
[[nodiscard]] std::unique_ptr<QObject> WhenEventsRun(std::function<void()> act);

// Answers the file chooser the caller opens next as a user does: types `name` into its
// name field (of a whole path the chooser goes to the folder first) and presses Return. The guard
// as WhenEventsRun's; a failure when no file chooser shows.
[[nodiscard]] std::unique_ptr<QObject> AnswerFileChooser(const QString& name);

// A scroll bar as drawn, with its handle and its track (the groove the handle moves in) as
// its style places them.
struct TScrollBarShot {
  QImage Image;
  QRect Handle, Track;
  // The lightness (0 black to 255 white) drawn at a point of the bar.
  int LightnessAt(const QPoint& point) const;
};
TScrollBarShot ShotOfScrollBar(QScrollBar& bar);

}  // namespace zephra::test

// The window tests name these, and the shared fixtures, as ui::test.
namespace zephra::ui {
namespace test = zephra::test;
}  // namespace zephra::ui
