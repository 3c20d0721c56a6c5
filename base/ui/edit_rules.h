#pragma once

// The rules of the number edit without widgets: the texts it paints and the moves of
// its transparent modes.

#include <string>

#include "base/ui/list_view_rules.h"

namespace zephra::ui {

enum class TTransMode { tmNone, tmBkgrnd, tmBorder, tmAll };
enum class THorzAlignment { taLeftJustify, taRightJustify, taCenter };

struct TEditTexts {
  std::string Text;
  std::string Prefix;
  std::string Suffix;
  std::string EmptyStr;
  bool ShowThousandSeparator = false;
};

// The text grouped by thousands (only a number text of the user's locale changes).
std::string GroupedText(const TEditTexts& t);
// Prefix + grouped text + suffix: what the edit shows without focus when not empty.
std::string ShownText(const TEditTexts& t);
// What the edit paints: focused its raw text; else the shown text, with EmptyStr in
// place of an empty text.
std::string PaintedText(const TEditTexts& t, bool focused);

// Horizontal and vertical placement of a text w x h in a client rectangle of
// width x height: the offset of its top-left corner.
struct TTextOffset {
  int X = 0, Y = 0;
};
TTextOffset EditTextOffset(THorzAlignment alignment, TVAlignment vAlignment, int width, int height,
                           int w, int h);

// The move when TransparentMode changes from `oldMode` to `newMode`: going borderless
// saves the position and moves by (Dx, Dy); coming back restores the saved position.
struct TModeMove {
  enum { None, Move, Restore } Kind = None;
  int Dx = 0, Dy = 0;
};
TModeMove TransparentModeMove(TTransMode oldMode, TTransMode newMode, THorzAlignment alignment,
                              TVAlignment vAlignment);

inline bool IsBorderless(TTransMode mode) {
  return mode == TTransMode::tmBorder || mode == TTransMode::tmAll;
}

}  // namespace zephra::ui
