#pragma once

// Columns of a list that keep their texts readable: each column starts at its designed
// width and widens to its caption and to the texts of its rows, so a longer text (a
// motor designation, a translation) is never cut. A column designed 0 or less stays as
// designed (hidden).

#include <vector>

class QTreeView;
class QWidget;

namespace zephra::ui {

// A list with more columns than a window holds (the search results) scrolls sideways on
// purpose: it carries this property (true) and keeps its horizontal scroll bar; the
// layout check of the screenshots leaves its width alone.
inline constexpr char kScrollsAcrossProperty[] = "zephraScrollsAcross";

// Every column at max(designed, caption, every row's text).
void FitColumns(QTreeView& view, const std::vector<int>& designed);
// Rows first to last (top level) widen the shown columns whose texts they do not fit.
void WidenColumns(QTreeView& view, int first, int last);

// The width a push button's frame and its style's margin take beside its text: a text
// with less room than its width plus this runs onto the frame.
int ButtonTextMargins(const QWidget& button);

}  // namespace zephra::ui
