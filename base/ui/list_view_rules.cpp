/*
 * Works out what a list view draws and how it reacts, from plain values and without touching a
 * widget. Text widths come from the caller's measure function, so the cut follows the font the
 * caller measures with.
 */
#include "base/ui/list_view_rules.h"

namespace zephra::ui {

namespace {

// Drops the last UTF-8 code point.
void DropLast(std::string& text) {
  if (text.empty()) return;
  // Bytes of the form 10xxxxxx continue a character: for "ä" (C3 A4) the index steps back from A4
  // to C3 and both go.
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

}  // namespace

std::string CutWithEllipsis(const std::string& text, int limit, const TTextWidth& measure) {
  std::string rest = text;
  std::string dots = "...";
  std::string result = text;
  // At 10 px a character and a limit of 50, "abcdef" (60) becomes "abcde..." (80) and shrinks on
  // to "ab..." (50).
  while (!result.empty() && measure(result) > limit && measure(result) > 0) {
    if (!rest.empty()) {
      DropLast(rest);
    } else {
      dots.pop_back();
    }
    result = rest + dots;
  }
  return result;
}

std::string FitText(const std::string& text, int width, const TTextWidth& measure) {
  if (width == 0) return {};
  return CutWithEllipsis(text, width - 3, measure);
}

TRowColors RowColors(const TRowColorSet& set, int index, bool selected, bool checked,
                     int stateIndex, TColor fontColor) {
  if (selected) return {set.Selection, set.SelectionText};
  TRowColors colors{index % 2 ? set.Odd : set.Even, checked ? set.CheckedText : fontColor};
  if (stateIndex >= 0 && stateIndex < static_cast<int>(set.StateColors.size()))
    colors.Background = set.StateColors[stateIndex];
  return colors;
}

int AlignedOffset(TVAlignment alignment, int rowHeight, int height) {
  switch (alignment) {
    case TVAlignment::vtaTop:
      return 0;
    case TVAlignment::vtaBottom:
      return rowHeight - height;
    case TVAlignment::vtaCenter:
      break;
  }
  // Negative when the content is higher than the row: 14 in a row of 10 starts at -2.
  return (rowHeight - height) / 2;
}

bool TSortOrder::Click(int column) {
  // Compared before column_ takes the new value; afterwards each click would seem to repeat the
  // last.
  descending_ = column == column_ ? !descending_ : false;
  column_ = column;
  return descending_;
}

bool TUpdateLevel::End() {
  if (level_ == 0) return false;
  return --level_ == 0;
}

}  // namespace zephra::ui
