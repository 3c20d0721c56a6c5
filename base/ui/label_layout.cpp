/*
 * Computes how a label's caption is broken into lines and where they go in any of four directions.
 * PrepareText comes first and measures the block as if the text ran normally; PlaceText then turns
 * that size into label coordinates with TextOrigin and BlockExtent. From the resulting origin,
 * NextLine steps from line to line and LineOffset aligns each one. The functions share no state,
 * but their direction cases must agree on where a turned text starts and which way it runs.
 */
#include "base/ui/label_layout.h"

#include <algorithm>

#include "base/text/numbers.h"

namespace zephra::ui {

// Upside down is not included, as width and height keep their roles there.
bool IsTurned(TTextDirection direction) {
  return direction == TTextDirection::tdClockwise ||
         direction == TTextDirection::tdCounterClockwise;
}

namespace {

bool CutsAtEnd(TEllipsisPosition e) {
  return e == TEllipsisPosition::epEndEllipsis || e == TEllipsisPosition::epWordEllipsis;
}

// Consecutive blanks give empty words: "a  b" becomes "a", "", "b", and joining them restores both
// blanks. An empty caption gives one empty word, so the result is never empty.
std::vector<std::string> SplitWords(const std::string& caption) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = caption.find(' ', start);
    words.push_back(caption.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return words;
}

}  // namespace

TTextBlock PrepareText(const TLabelSettings& settings, int along, int across, int lineHeight,
                       const TTextWidth& measure) {
  TTextBlock block;
  if (!settings.WordWrap) {
    std::string text = settings.ShowThousandSeparator ? InsertThousandSeparators(settings.Caption)
                                                      : settings.Caption;
    // epPathEllipsis is not cut here, so such a line may be wider than the label.
    if (CutsAtEnd(settings.Ellipsis) && measure(text) > along)
      text = CutWithEllipsis(text, along, measure);
    block.Width = measure(text);
    block.Height = lineHeight;
    block.Lines.push_back(text);
    return block;
  }
  std::string line;
  // Kept apart from line.empty(), since an empty word also counts: the leading blank of " a" would
  // otherwise be lost.
  bool lineHasWord = false;
  for (const std::string& word : SplitWords(settings.Caption)) {
    const std::string longer = lineHasWord ? line + " " + word : word;
    // Only a line that already has a word is broken, so a word wider than the space stays whole on
    // its own line.
    if (lineHasWord && measure(longer) > along) {
      block.Lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    lineHasWord = true;
  }
  block.Lines.push_back(line);
  if (settings.Ellipsis != TEllipsisPosition::epNone) {
    bool removed = false;
    while (!block.Lines.empty() && static_cast<int>(block.Lines.size()) * lineHeight > across) {
      block.Lines.pop_back();
      removed = true;
    }
    if (removed && !block.Lines.empty()) block.Lines.back() += "...";
    // Comes after the dots are added, because they can push the last line past the width. Earlier
    // lines are not cut.
    if (CutsAtEnd(settings.Ellipsis) && !block.Lines.empty() && measure(block.Lines.back()) > along)
      block.Lines.back() = CutWithEllipsis(block.Lines.back(), along, measure);
  }
  for (const std::string& l : block.Lines) block.Width = std::max(block.Width, measure(l));
  block.Height = static_cast<int>(block.Lines.size()) * lineHeight;
  return block;
}

// Clockwise text runs down and its lines step left, so the first starts at the block's right edge,
// x = h. Counterclockwise text runs up from the bottom, where w + 2 matches the height BlockExtent
// gives.
TPoint TextOrigin(TTextDirection direction, int w, int h) {
  switch (direction) {
    case TTextDirection::tdNormal:
      return {0, 0};
    case TTextDirection::tdClockwise:
      return {h, 0};
    case TTextDirection::tdUpsideDown:
      return {w, h};
    case TTextDirection::tdCounterClockwise:
      return {-2, w + 2};
  }
  return {0, 0};
}

TPoint BlockExtent(TTextDirection direction, int w, int h) {
  if (IsTurned(direction)) return {h, w + 2};
  if (direction == TTextDirection::tdUpsideDown) return {w, h + 2};
  return {w, h};
}

TTextPlace PlaceText(const TLabelSettings& s, const TTextBlock& block, const TRect& label) {
  const TPoint origin = TextOrigin(s.Direction, block.Width, block.Height);
  const TPoint extent = BlockExtent(s.Direction, block.Width, block.Height);
  TTextPlace place;
  place.Geometry = label;
  const int width = label.Width(), height = label.Height();
  if (s.AutoSize) {
    // The edge named by the alignment stays put: a label from 0 to 100 shrinking to 40 starts at
    // 60 when right-justified, at 30 when centred.
    int left = label.Left, top = label.Top;
    if (s.Alignment == THorzAlignment::taRightJustify) left += width - extent.X;
    if (s.Alignment == THorzAlignment::taCenter) left += (width - extent.X) / 2;
    if (s.Layout == TTextLayout::tlCenter) top += (height - extent.Y) / 2;
    if (s.Layout == TTextLayout::tlBottom) top += height - extent.Y;
    place.Geometry = {left, top, left + extent.X, top + extent.Y};
    place.Origin = origin;
    return place;
  }
  switch (s.Alignment) {
    case THorzAlignment::taLeftJustify:
      place.Origin.X = origin.X;
      break;
    case THorzAlignment::taRightJustify:
      // The turned origin is kept inside the shifted block. A clockwise block with w 50 and h 12
      // has origin 12 and extent 12, so in a label 40 wide it starts at 40, the right edge. Text
      // larger than the label gives a negative shift.
      place.Origin.X = origin.X + width - extent.X;
      break;
    case THorzAlignment::taCenter:
      place.Origin.X = origin.X + (width - extent.X) / 2;
      break;
  }
  switch (s.Layout) {
    case TTextLayout::tlTop:
      place.Origin.Y = origin.Y;
      break;
    case TTextLayout::tlCenter:
      place.Origin.Y = origin.Y + (height - extent.Y) / 2;
      break;
    case TTextLayout::tlBottom:
      place.Origin.Y = origin.Y + height - extent.Y;
      break;
  }
  return place;
}

// Steps at right angles to the text. Two clockwise lines of 12 make a block 24 high: the first
// starts at x = 24, the next at 12.
TPoint NextLine(TTextDirection direction, TPoint p, int h) {
  switch (direction) {
    case TTextDirection::tdNormal:
      return {p.X, p.Y + h};
    case TTextDirection::tdClockwise:
      return {p.X - h, p.Y};
    case TTextDirection::tdUpsideDown:
      return {p.X, p.Y - h};
    case TTextDirection::tdCounterClockwise:
      return {p.X + h, p.Y};
  }
  return p;
}

TPoint LineOffset(TTextDirection direction, THorzAlignment alignment, int free) {
  int shift = 0;
  if (alignment == THorzAlignment::taRightJustify) shift = free;
  if (alignment == THorzAlignment::taCenter) shift = free / 2;
  switch (direction) {
    case TTextDirection::tdNormal:
      return {shift, 0};
    case TTextDirection::tdClockwise:
      return {0, shift};
    case TTextDirection::tdUpsideDown:
      // This text runs leftwards, so moving along the line means a smaller X: with 10 free,
      // centring gives -5 and right-justifying -10. Counterclockwise does the same upwards in Y.
      return {alignment == THorzAlignment::taCenter ? (-free) / 2 : -shift, 0};
    case TTextDirection::tdCounterClockwise:
      return {0, alignment == THorzAlignment::taCenter ? (-free) / 2 : -shift};
  }
  return {0, 0};
}

}  // namespace zephra::ui
