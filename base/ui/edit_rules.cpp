/*
 * Works out, without touching a widget, what a number edit displays and where. The texts build on
 * one another: grouping comes first, then prefix and suffix go around the result. Placement and
 * mode moves are plain calculations on their arguments, so the caller applies the results.
 */
#include "base/ui/edit_rules.h"

#include "base/text/numbers.h"

namespace zephra::ui {

std::string GroupedText(const TEditTexts& t) {
  return t.ShowThousandSeparator ? InsertThousandSeparators(t.Text) : t.Text;
}

std::string ShownText(const TEditTexts& t) { return t.Prefix + GroupedText(t) + t.Suffix; }

std::string PaintedText(const TEditTexts& t, bool focused) {
  if (focused) return t.Text;
  std::string s = GroupedText(t);
  // Tests the raw text, not the grouped one. The replacement still gets prefix and suffix: "~" and
  // "-" give "~-".
  if (t.Text.empty() && !t.EmptyStr.empty()) s = t.EmptyStr;
  return t.Prefix + s + t.Suffix;
}

TTextOffset EditTextOffset(THorzAlignment alignment, TVAlignment vAlignment, int width, int height,
                           int w, int h) {
  TTextOffset o;
  switch (vAlignment) {
    case TVAlignment::vtaCenter:
      // A text 13 high in 20 starts at 3; one taller than its room gets a negative offset.
      o.Y = (height - h) / 2;
      break;
    case TVAlignment::vtaTop:
      o.Y = 1;
      break;
    case TVAlignment::vtaBottom:
      o.Y = height - h;
      break;
  }
  switch (alignment) {
    case THorzAlignment::taLeftJustify:
      o.X = 1;
      break;
    case THorzAlignment::taRightJustify:
      o.X = width - w;
      break;
    case THorzAlignment::taCenter:
      o.X = (width - w) / 2;
      break;
  }
  return o;
}

TModeMove TransparentModeMove(TTransMode oldMode, TTransMode newMode, THorzAlignment alignment,
                              TVAlignment vAlignment) {
  TModeMove move;
  // Only crossing between bordered and borderless counts: tmBorder to tmAll yields None, so a
  // saved position isn't overwritten.
  if (IsBorderless(newMode) && !IsBorderless(oldMode)) {
    move.Kind = TModeMove::Move;
    move.Dx = alignment == THorzAlignment::taLeftJustify    ? 2
              : alignment == THorzAlignment::taRightJustify ? -2
                                                            : 0;
    move.Dy = vAlignment == TVAlignment::vtaTop ? 2 : vAlignment == TVAlignment::vtaBottom ? -2 : 0;
  } else if (!IsBorderless(newMode) && IsBorderless(oldMode)) {
    move.Kind = TModeMove::Restore;
  }
  return move;
}

}  // namespace zephra::ui
