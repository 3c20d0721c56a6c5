#pragma once

// Lists and their search fields by the keyboard. Return (or Enter) on a list's marked rows
// opens them as a double click does; a list that gets the focus by the keyboard with no row
// marked marks its current row (else its first), and Return on a list with no row marked
// marks that row only, so that a row opens only once it shows marked. Return in a search
// field searches: it opens no row and presses no button of the window.

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QWidget;

namespace zephra::ui {

// open runs on Return with at least one row marked; the key goes no further, to no
// default button of the window.
void OpenRowsOnReturn(QAbstractItemView& view, std::function<void()> open);

// search runs on Return (or Enter) in each field given, or in a field below one given that
// leaves the key (an edit, a drop-down, a check box; not a button, which takes it itself).
// The key goes no further, and the field keeps the focus through the search. Edits are best
// given by what holds them: their own Return (a figure read by its rule) comes first.
void SearchOnReturn(std::initializer_list<QWidget*> fields, std::function<void()> search);

// The row marked alone and made current (the list shows it).
void MarkRow(QAbstractItemView& view, int row);

}  // namespace zephra::ui
