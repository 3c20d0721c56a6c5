#pragma once

// The rules of the owner-drawn list view without widgets: text fitting, row colours,
// the check-box hit, the sort direction of a header click and the nested update level.

#include <functional>
#include <string>
#include <vector>

#include "base/colors.h"

namespace zephra::ui {

enum class TVAlignment { vtaCenter, vtaTop, vtaBottom };

// Width of a text in pixels, as drawn.
using TTextWidth = std::function<int(const std::string&)>;

// The text cut until its width is at most `limit`: characters go from its end with
// "..." appended; once the text is used up the dots go one by one, down to an empty
// text. A text that fits is returned unchanged. Characters are UTF-8 code points.
std::string CutWithEllipsis(const std::string& text, int limit, const TTextWidth& measure);

// The text cut to a column: empty for width 0; a text wider than width - 3 loses
// characters from its end and gets "..." until it fits; once the text is used up the
// dots go one by one (so a very narrow column shows nothing).
std::string FitText(const std::string& text, int width, const TTextWidth& measure);

struct TRowColorSet {
  TColor Even = kColorWhite;
  TColor Odd = kColorWhite;
  TColor Selection = 0x3399FF;
  TColor SelectionText = kColorWhite;
  TColor CheckedText = kColorBlack;
  std::vector<TColor> StateColors;  // addressed by an item's state index
};

struct TRowColors {
  TColor Background;
  TColor Text;
};

// Colours of a row: selected rows take the selection colours; others alternate even
// and odd, a valid state index overrides the background; a checked row that is not
// selected takes the checked text colour, else the item's own font colour.
TRowColors RowColors(const TRowColorSet& set, int index, bool selected, bool checked,
                     int stateIndex, TColor fontColor);

// The check box of the first column takes clicks at x up to 14 px.
inline bool IsCheckboxHit(int x) { return x <= 14; }

// Vertical offset of something `height` high in a row `rowHeight` high.
int AlignedOffset(TVAlignment alignment, int rowHeight, int height);

// Sorting by a header click: the column sorted last turns its direction over, another
// column sorts ascending.
class TSortOrder {
 public:
  // Returns true for a descending sort.
  bool Click(int column);
  int Column() const { return column_; }
  bool Descending() const { return descending_; }

 private:
  int column_ = -1;
  bool descending_ = false;
};

// Nested BeginUpdate/EndUpdate: Begin reports that redrawing goes off (every call),
// End reports true when the last level closed (redraw on and repaint); an End without
// a Begin does nothing.
class TUpdateLevel {
 public:
  void Begin() { ++level_; }
  bool End();
  int Level() const { return level_; }

 private:
  int level_ = 0;
};

}  // namespace zephra::ui
