#pragma once

// The GUI suites share one offscreen QApplication, made before the first test with the
// program's font substitutions and English number formats.

#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/sample_catalogue.h"

class QObject;
class QPolygonF;
class QRectF;

namespace zephra::ui::test {

// The GUI tests name the sample catalogue's folder from here.
using zephra::test::SampleCatalogueFolder;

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

// The distance in pixels from a box to a polyline (its points every half pixel): how far
// a chart's caption stands off a curve.
double BoxDistance(const QRectF& box, const QPolygonF& line);

// Whether a point of the lines (every half pixel) comes nearer to `at` than `distance`,
// but where a line runs along `own` within a pixel (or is `own`): another curve nearer to
// the middle of a caption than the margin its own curve keeps.
bool OtherLineNearer(QPointF at, double distance, const QPolygonF& own,
                     const std::vector<QPolygonF>& lines);

}  // namespace zephra::ui::test
