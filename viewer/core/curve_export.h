#pragma once

// Rules of the fan view's curve-point export (a tab-separated text of the curve
// points of the shown fan), without the engine: how many points per curve, which
// points of a curve are written and how the lines become the file.

#include <string>
#include <vector>

namespace zephra {

// The input "Wieviele Punkte pro Kennlinie?" takes at most this many.
constexpr int kCurveExportMaxCount = 44;

// N of the N + 1 points 0..N sampled per curve: the typed number when the input was
// confirmed (10 when it is no number, kept within 0..kCurveExportMaxCount as the input
// allows), 10 when it was cancelled.
int CurveExportPointCount(bool confirmed, const std::string& text);

// The points of one curve that are written, by the inside flags of its points 0..N:
// from the point before the first inside point (when there is one before it) through
// every following inside point; the last point is written in any case once writing
// has begun; the first outside point after that is written too and ends the curve.
// None for a curve without an inside point.
std::vector<int> CurveExportPoints(const std::vector<bool>& inside);

// The file's bytes: every line's fields joined by tabs (a field holding a tab, a
// double quote or a line break in double quotes, inner quotes doubled), lines ending
// in CR LF, in Windows-1252. An empty line has no fields.
std::string CurveExportFile(const std::vector<std::vector<std::string>>& lines);

}  // namespace zephra
