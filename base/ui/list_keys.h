#pragma once

// A list the keyboard opens: Return (or Enter) on its marked rows opens them as a double
// click does; a list that gets the focus by the keyboard with no row marked marks its
// current row (else its first), so that the row Return would open shows.

#include <functional>

class QAbstractItemView;

namespace zephra::ui {

// open runs on Return with at least one row marked (a current row alone is marked first);
// the key goes no further, to no default button of the window.
void OpenRowsOnReturn(QAbstractItemView& view, std::function<void()> open);

// The row marked alone and made current (the list shows it).
void MarkRow(QAbstractItemView& view, int row);

}  // namespace zephra::ui
