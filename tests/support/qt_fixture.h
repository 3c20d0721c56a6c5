#pragma once

// The GUI suites share one offscreen QApplication, made before the first test with the
// program's font substitutions and English number formats.

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "tests/support/sample_catalogue.h"

class QObject;
class QScrollBar;

// In the shared test namespace: a test namespace of the windows' own would hide that
// one from the window tests compiled in one unit with a test including this header.
namespace zephra::test {

// Runs the application's event loop until the program quits it (true) or `limitMs`
// pass (false). The limit's timer ends with the call: a run the program quit early
// leaves nothing behind that would end a later run or write into this one's frame.
bool ExecUntilQuit(int limitMs);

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
