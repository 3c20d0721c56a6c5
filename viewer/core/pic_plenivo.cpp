/*
 * Lays out the drawing of a housing with its grid of fan plates: which fields are closed, and
 * where plates, free areas and dimension lines lie. CreatePicture comes first: it gives the
 * picture size and fills PicArray, from a stored grid when CreatePictureDB finds a usable one,
 * else by closing fields along RingOrder. Layout then reads PicArray and returns the normal or the
 * XRC layout without changing the object. Positions come from DrawData and the printed lengths
 * from RealData, so both have to describe the same housing.
 */
#include "viewer/core/pic_plenivo.h"

#include <charconv>

#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/grids.h"

namespace zephra::viewer {

namespace {

// A strict integer: optional sign and digits, nothing else.
bool ReadCode(const std::string& text, int& value) {
  // from_chars skips no blanks and takes no leading plus, so the caller trims first. Comparing ptr
  // with end rejects trailing characters such as in "1x"; a number too large for int fails through
  // ec.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Lists the fields, all open (type 1), in the order CloseFromCorners walks them: clockwise from
// the top left, then inwards. For 3 x 3 the corners land on indices 0, 2, 4 and 6 and the centre
// on 8. From five rows on the order is plain row by row, so the corner steps no longer follow the
// edge.
std::vector<FieldInfo> RingOrder(int cols, int rows) {
  std::vector<FieldInfo> ring;
  if (cols <= 0 || rows <= 0) return ring;
  auto add = [&](int col, int row) { ring.push_back({row, col, 1}); };
  auto leftToRight = [&](int row, int from, int to) {
    for (int c = from; c <= to; ++c) add(c, row);
  };
  auto rightToLeft = [&](int row, int from, int to) {
    for (int c = from; c >= to; --c) add(c, row);
  };
  const int w = cols;
  switch (rows) {
    case 1:
      leftToRight(0, 0, w - 1);
      break;
    case 2:
      leftToRight(0, 0, w - 1);
      rightToLeft(1, w - 1, 0);
      break;
    case 3:
      leftToRight(0, 0, w - 1);
      add(w - 1, 1);
      rightToLeft(2, w - 1, 0);
      leftToRight(1, 0, w - 2);
      break;
    case 4:
      leftToRight(0, 0, w - 1);
      add(w - 1, 1);
      add(w - 1, 2);
      rightToLeft(3, w - 1, 0);
      add(0, 2);
      leftToRight(1, 0, w - 2);
      rightToLeft(2, w - 2, 1);
      break;
    default:
      for (int r = 0; r < rows; ++r) leftToRight(r, 0, w - 1);
      break;
  }
  return ring;
}

// Closes up to count fields by jumping along the ring, cols - 1 and rows - 1 in turn, which leads
// from corner to corner. In a 3 x 3 ring with count 4 it closes indices 0, 2, 4 and 6. Meeting a
// closed field moves on by one without switching the direction. When the end is reached too early,
// the next pass starts two fields later. A count of 0 or below closes nothing.
void CloseFromCorners(std::vector<FieldInfo>& ring, int count, int cols, int rows) {
  const int size = static_cast<int>(ring.size());
  int closed = 0;
  for (int start = 0; closed < count && start < size; start += 2) {
    bool alongWidth = true;
    int closedThisPass = 0;
    for (int i = start; i < size && closed < count;) {
      if (ring[i].FanType == 1) {
        ring[i].FanType = 0;
        ++closed, ++closedThisPass;
        i += alongWidth ? cols - 1 : rows - 1;
        if ((alongWidth ? cols : rows) == 1) ++i;  // a step of 0 moves on by one
        alongWidth = !alongWidth;
      } else {
        ++i;
      }
    }
    // a restart that closes nothing ends the closing
    if (start > 0 && closedThisPass == 0) break;
  }
}

// Goes through the setter so that the colours and the pen match the flag from the start.
TPicPlenivo::TPicPlenivo() { SetOnlyAirlength(true); }

void TPicPlenivo::SetOnlyAirlength(bool value) {
  fOnlyAirLength = value;
  if (value) {
    PaneelCol = 0xFAFAFA, FrameCol = 0xF5F5F5, CornerCol = 0xDADADA;
    PenSolid = false, PenCol = 0xA4A0A0;
  } else {
    // the 3-D light colour of the system as a fixed colour
    PaneelCol = 0xC0C0C0, FrameCol = 0xE3E3E3, CornerCol = 0x808080;
    PenSolid = true, PenCol = 0x000000;
  }
}

void TPicPlenivo::CreatePicture(int& IHeight, int& IWidth) {
  const TDrawData& d = DrawData;
  if (DrawXRC) {
    IWidth = d.BoxWidth + 40;
    IHeight = d.BoxHeight + 40;
  } else {
    // The margins hold 40 pixels per level of dimension lines and must agree with H and V in
    // NormalLayout. An offset in height adds a vertical dimension line, which needs width, and an
    // offset in width adds a horizontal one, which needs height; that is why the two offsets
    // appear crossed.
    IWidth = d.BoxWidth + ((d.OffsetHeight <= 0 && fOnlyAirLength) ? 80 : 120);
    IHeight = d.BoxHeight + ((d.OffsetWidth <= 0 && fOnlyAirLength) ? 40 : 80);
  }
  IWidth += d.BoxLength / 2 + 2 * d.PanelWidth;
  IHeight += d.BoxLength / 2 + 2 * d.PanelWidth;
  // This call also sizes PicArray and sets it to 0, even when it returns false, so it has to run
  // before the loop below writes into it. With cols 3, rows 2, maxFans 6 and FanCount 4, the ring
  // closes two fields: top left and top right.
  if (CreatePictureDB()) return;
  std::vector<FieldInfo> ring = RingOrder(FCWidth, FCHeight);
  CloseFromCorners(ring, maxFans - FanCount, FCWidth, FCHeight);
  for (const FieldInfo& f : ring) PicArray[f.Col][f.Row] = f.FanType;
}

bool TPicPlenivo::CreatePictureDB() {
  const int cols = std::max(FCWidth, 0), rows = std::max(FCHeight, 0);
  PicArray.assign(cols, std::vector<int>(rows, 0));
  const TGridDef* def =
      GridPositions ? GridPositions->FindGrid(FCWidth, FCHeight, FanCount) : nullptr;
  if (!def) return false;
  // GridData holds rows split by ";" and columns split by ",". The codes are collected first and
  // copied only after all checks, so an unreadable or oversized grid leaves PicArray at 0 for the
  // ring order.
  const std::vector<std::string> lines = SplitStrict(def->GridData, ';');
  std::vector<std::vector<int>> codes;
  for (const std::string& line : lines) {
    std::vector<int> row;
    for (const std::string& text : SplitStrict(line, ',')) {
      int v = 0;
      if (!ReadCode(std::string(TrimBlanks(text)), v)) return false;
      row.push_back(v);
    }
    if (static_cast<int>(row.size()) > cols) return false;
    codes.push_back(std::move(row));
  }
  if (static_cast<int>(codes.size()) > rows) return false;
  // The text is row by row, PicArray is [column][row]: "1,0;1,1" puts the 0 at PicArray[1][0].
  // Fields missing from a short row or a short grid stay 0.
  for (size_t r = 0; r < codes.size(); ++r)
    for (size_t i = 0; i < codes[r].size(); ++i) PicArray[i][r] = codes[r][i];
  return true;
}

std::string TPicPlenivo::Value(double v, int decimals) const {
  return FormatDecimals(decimals, 0, false, v) + " " + MeasureUnit;
}
std::string TPicPlenivo::Shortest(double v) const { return FloatToStr(v) + " " + MeasureUnit; }

TPlenivoLayout TPicPlenivo::Layout() const { return DrawXRC ? XRCLayout() : NormalLayout(); }

TPlenivoLayout TPicPlenivo::NormalLayout() const {
  const TDrawData& d = DrawData;
  const TRealData& r = RealData;
  const bool oal = fOnlyAirLength;
  TPlenivoLayout l;
  // H and V are the highest levels of the horizontal and vertical dimension lines. Outside the
  // air-length mode both are 3, whatever the offsets.
  const int H = (d.OffsetWidth < 1 && oal) ? 2 : 3;
  const int V = (d.OffsetHeight < 1 && oal) ? 2 : 3;
  int hv = Digits;
  // With Digits 0 an offset such as 12.5 would lose its fraction, so the sums containing offsets
  // get one decimal.
  if (Digits == 0 && (d.OffsetHeight > 0 || d.OffsetWidth > 0) &&
      (DecimalCount(FloatToStr(r.OffsetHeight)) > 0 || DecimalCount(FloatToStr(r.OffsetWidth)) > 0))
    hv = 1;
  l.TopRail = (RailSystem == rasOnlyTop || RailSystem == rasBoth) ? d.TopRail : 0;
  l.BottomRail = (RailSystem == rasOnlyBottom || RailSystem == rasBoth) ? d.BottomRail : 0;
  l.ExtVentSize = ExtVentilation ? d.ExtVentSize : 0;
  const int pw = d.PanelWidth;
  l.X0 = pw + 40 * V;
  l.Y0 = d.BoxLength / 2 + 2 * pw;
  l.Inner = {l.X0, l.Y0, l.X0 + d.BoxWidth, l.Y0 + d.BoxHeight};
  TPixelRect& f = l.Field;
  // The field is built upwards from the bottom rail and the offset, so spare height ends up above
  // the plates. With Y0 60, BoxHeight 200, a rail of 10, no offset and pw 10, Bottom is 245; two
  // plates of 80 put Top at 85.
  f.Bottom = l.Y0 + d.BoxHeight - l.BottomRail - d.OffsetHeight - pw / 2;
  f.Top = f.Bottom - d.FanCountHeight * d.PlateSizeHeight;
  f.Left = l.X0 + d.OffsetWidth + pw / 2 + 1 + l.ExtVentSize;
  f.Right = f.Left + d.FanCountWidth * d.PlateSizeWidth;
  for (int i = 0; i < d.FanCountWidth; ++i)
    for (int j = 0; j < d.FanCountHeight; ++j) {
      // Plates beyond FCWidth or FCHeight, or drawn before PicArray is filled, count as type 1.
      // The test uses the current counts, so after changing them CreatePicture has to run again
      // before Layout.
      const int type = i < FCWidth && j < FCHeight && !PicArray.empty() ? PicArray[i][j] : 1;
      const int x = f.Left + i * d.PlateSizeWidth, y = f.Top + j * d.PlateSizeHeight;
      l.Plates.push_back({{x, y, x + d.PlateSizeWidth, y + d.PlateSizeHeight}, type});
    }
  l.InnerAreas.push_back({l.X0, l.Y0 + l.TopRail, l.Inner.Right, f.Top});
  l.InnerAreas.push_back({f.Right, f.Top, l.Inner.Right, f.Bottom});
  if (d.OffsetHeight > 0)
    l.InnerAreas.push_back({l.X0, f.Bottom, l.Inner.Right, l.Inner.Bottom - l.BottomRail});
  if (d.OffsetWidth > 0)
    l.InnerAreas.push_back({l.X0, f.Top, l.X0 + d.OffsetWidth + pw / 2, f.Bottom});
  if (l.ExtVentSize > 0) {
    const TPixelRect strip{f.Left - l.ExtVentSize, f.Top, f.Left, f.Bottom};
    l.InnerAreas.push_back(strip);
    const int cx = (strip.Left + strip.Right) / 2, cy = strip.Bottom - l.ExtVentSize / 2;
    // Right and bottom are left and top plus TubeSize, which keeps an odd size exact despite the
    // halving: 5 runs from cx - 2 to cx + 3.
    l.ExtVentSymbol = {cx - d.TubeSize / 2, cy - d.TubeSize / 2, cx - d.TubeSize / 2 + d.TubeSize,
                       cy - d.TubeSize / 2 + d.TubeSize};
  }
  const double extReal = ExtVentilation ? r.ExtVentSize : 0;
  auto dim = [&](TDimension::TKind kind, int level, int from, int to, std::string text) {
    l.Dimensions.push_back({kind, level, from, to, std::move(text)});
  };
  using D = TDimension;
  const int halfIn = l.X0 + pw / 2, innerBottomHalf = l.Inner.Bottom - pw / 2;
  // The longest line gets the highest level. In air-length mode that is the box at H; otherwise
  // the size over both panels takes H and the box moves one level in, giving 3, 2 and 1 for
  // panels, box and plates.
  dim(D::Horizontal, oal ? H : H - 1, l.Inner.Left, l.Inner.Right, Shortest(r.BoxWidth));
  dim(D::Horizontal, oal ? H - 1 : H - 2, halfIn, f.Right,
      Value(d.FanCountWidth * r.PlateSizeWidth + r.OffsetWidth + extReal, hv));
  if (oal && H == 3) dim(D::Horizontal, H - 2, halfIn, f.Left, Value(r.OffsetWidth + extReal, hv));
  if (!oal)
    dim(D::Horizontal, H, l.Inner.Left - pw, l.Inner.Right + pw,
        Value(2 * r.PanelWidth + r.BoxWidth, hv));
  dim(D::Vertical, oal ? V - 1 : V - 2, l.Inner.Top, l.Inner.Bottom, Shortest(r.BoxHeight));
  dim(D::Vertical, oal ? V - 2 : V - 3, f.Top, innerBottomHalf,
      Value(d.FanCountHeight * r.PlateSizeHeight + r.OffsetHeight +
                (RailSystem == rasBoth ? r.BottomRail : 0),
            hv));
  if (oal && V == 3) dim(D::Vertical, V - 3, f.Bottom, innerBottomHalf, Value(r.OffsetHeight, hv));
  if (!oal)
    dim(D::Vertical, V - 1, l.Inner.Top - pw, l.Inner.Bottom + pw,
        Value(2 * r.PanelWidth + r.BoxHeight, hv));
  dim(D::Depth, 0, 0, 0, (oal ? ">= " : "") + Value(r.BoxLength, Digits));
  if (!oal) dim(D::Depth, 1, 1, 1, Value(2 * r.PanelWidth + r.BoxLength, Digits));
  return l;
}

TPlenivoLayout TPicPlenivo::XRCLayout() const {
  const TDrawData& d = DrawData;
  const TRealData& r = RealData;
  TPlenivoLayout l;
  const int pw = d.PanelWidth;
  l.X0 = pw + 80;
  l.Y0 = d.BoxLength / 2 + 2 * pw;
  l.Inner = {l.X0, l.Y0, l.X0 + d.BoxWidth, l.Y0 + d.BoxHeight};
  l.InnerAreas.push_back(
      {l.X0 + pw / 2, l.Y0 - pw / 2, l.Inner.Right + pw / 2, l.Inner.Bottom - pw / 2});
  using D = TDimension;
  auto dim = [&](D::TKind kind, int level, int from, int to, std::string text) {
    l.Dimensions.push_back({kind, level, from, to, std::move(text)});
  };
  dim(D::Horizontal, 2, l.Inner.Left, l.Inner.Right, Shortest(r.BoxWidth));
  dim(D::Vertical, 1, l.Inner.Top, l.Inner.Bottom, Shortest(r.BoxHeight));
  const int cols = d.FanCountWidth, rows = d.FanCountHeight;
  // a grid without columns or rows has no spacing: the housing alone
  if (cols > 0 && rows > 0) {
    // The free width is shared out per column, half on each side of a plate. A BoxWidth of 1000
    // with two columns of 400 gives ga 100: 50 to the wall and 100 between the plates, shown as
    // "a" and "2a".
    const int ga = (d.BoxWidth - cols * d.PlateSizeWidth) / cols;
    const int gb = (d.BoxHeight - rows * d.PlateSizeHeight) / rows;
    const double a = (r.BoxWidth - cols * r.PlateSizeWidth) / cols / 2;
    const double b = (r.BoxHeight - rows * r.PlateSizeHeight) / rows / 2;
    const int left = l.X0 + ga / 2 + pw / 2 + 1, top = l.Y0 + gb / 2 - pw / 2 + 1;
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j) {
        const int type = i < FCWidth && j < FCHeight && !PicArray.empty() ? PicArray[i][j] : 1;
        const int x = left + i * (d.PlateSizeWidth + ga), y = top + j * (d.PlateSizeHeight + gb);
        l.Plates.push_back({{x, y, x + d.PlateSizeWidth, y + d.PlateSizeHeight}, type});
      }
    const int plateRight = left + d.PlateSizeWidth, plateBottom = top + d.PlateSizeHeight;
    dim(D::Horizontal, 1, l.X0 + pw / 2, left, "a");
    dim(D::Horizontal, 1, left, plateRight, Value(r.PlateSizeWidth, Digits));
    if (cols >= 2) dim(D::Horizontal, 1, plateRight, plateRight + ga, "2a");
    dim(D::Vertical, 0, l.Y0 - pw / 2, top, "b");
    dim(D::Vertical, 0, top, plateBottom, Value(r.PlateSizeHeight, Digits));
    if (rows >= 2) dim(D::Vertical, 0, plateBottom, plateBottom + gb, "2b");
    // Halving can add a decimal, hence Digits + 1: a gap of 25 per column gives a = 12.5. The
    // doubled values appear only when there are two plates to measure between.
    l.Legend.push_back("a = " + Value(a, Digits + 1));
    if (cols >= 2) l.Legend.push_back("2a = " + Value(2 * a, Digits + 1));
    l.Legend.push_back("b = " + Value(b, Digits + 1));
    if (rows >= 2) l.Legend.push_back("2b = " + Value(2 * b, Digits + 1));
  }
  dim(D::Depth, 0, 0, 0, (fOnlyAirLength ? ">= " : "") + Value(r.BoxLength, Digits));
  return l;
}

}  // namespace zephra::viewer
