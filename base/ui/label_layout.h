#pragma once

// The layout of the turnable label without widgets: the prepared lines, the text
// block, its origin and place in the label, and the step and offset of each line.
// Sizes "along" run with the lines, "across" over them.

#include <string>
#include <vector>

#include "base/ui/edit_rules.h"
#include "base/ui/list_view_rules.h"

namespace zephra::ui {

enum class TTextDirection { tdNormal, tdClockwise, tdUpsideDown, tdCounterClockwise };
enum class TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

struct TLabelSettings {
  std::string Caption;
  bool ShowThousandSeparator = false;
  bool WordWrap = false;
  bool AutoSize = false;
  TEllipsisPosition Ellipsis = TEllipsisPosition::epNone;
  TTextDirection Direction = TTextDirection::tdNormal;
  THorzAlignment TextAlignment = THorzAlignment::taLeftJustify;  // lines in the block
  THorzAlignment Alignment = THorzAlignment::taLeftJustify;      // block in the label
  TTextLayout Layout = TTextLayout::tlTop;
};

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// The prepared text: its lines and the block size in text orientation.
struct TTextBlock {
  std::vector<std::string> Lines;
  int Width = 0;   // along the lines
  int Height = 0;  // across them
};

bool IsTurned(TTextDirection direction);

// The lines for a label whose space is `along` x `across`; lineHeight is the height of
// one text line. Without word wrap one line, grouped by thousands when asked, cut with
// "..." for end and word ellipsis. With word wrap the words (split at each blank) fill
// lines up to `along`; the block is as wide as its widest line; with an ellipsis
// position lines beyond `across` go and the last kept one ends in "...".
TTextBlock PrepareText(const TLabelSettings& settings, int along, int across, int lineHeight,
                       const TTextWidth& measure);

// The offset of the first line's origin from the block's corner.
TPoint TextOrigin(TTextDirection direction, int blockWidth, int blockHeight);

// The block's extent in the label (turned directions swap the sizes, plus 2 px).
TPoint BlockExtent(TTextDirection direction, int blockWidth, int blockHeight);

// Where the text goes: Origin is the first line's origin in the label; with AutoSize
// the label's new geometry (in its parent) is Geometry.
struct TTextPlace {
  TPoint Origin;
  TRect Geometry;
};
TTextPlace PlaceText(const TLabelSettings& settings, const TTextBlock& block,
                     const TRect& labelGeometry);

// The next line's origin after a line `lineHeight` high.
TPoint NextLine(TTextDirection direction, TPoint origin, int lineHeight);

// The offset of a line inside the block by direction and TextAlignment; `free` is the
// block width minus the line's width.
TPoint LineOffset(TTextDirection direction, THorzAlignment alignment, int free);

}  // namespace zephra::ui
