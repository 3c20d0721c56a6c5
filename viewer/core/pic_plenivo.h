#pragma once

// The dimensioned picture of a fan grid without widgets: the positions of fans and
// blind plates (from a grid definition or spread from the corners), the picture size
// and the layout in pixels with the dimension texts. The renderer (pic_plenivo_form.h)
// paints the layout.

#include <string>
#include <vector>

#include "engine/zephra_types.h"

namespace zephra {
class TGrids;
}

namespace zephra::viewer {

// One grid position: 1 a fan, 0 a blind plate, any other value an empty position.
struct FieldInfo {
  int Row = 0, Col = 0;
  int FanType = 1;
};

struct TDrawData {
  int BoxHeight = 0, BoxWidth = 0, BoxLength = 0;
  int PanelWidth = 0;
  int PlateSizeWidth = 0, PlateSizeHeight = 0;
  int TopRail = 0, BottomRail = 0;
  int ExtVentSize = 0, TubeSize = 0;
  int SidePlate = 0, TopPlate = 0;
  int FanCountHeight = 0, FanCountWidth = 0;
  bool Rotated = false;
  int OffsetWidth = 0, OffsetHeight = 0;
};

struct TRealData {
  double BoxHeight = 0, BoxWidth = 0, BoxLength = 0;
  double PlateSizeWidth = 0, PlateSizeHeight = 0;
  double TopRail = 0, BottomRail = 0;
  double ExtVentSize = 0;
  double OffsetWidth = 0, OffsetHeight = 0;
  double PanelWidth = 0;
};

// The positions 0 .. cols x rows - 1 in ring order (1 to 4 rows; more rows row by row),
// every one a fan.
std::vector<FieldInfo> RingOrder(int cols, int rows);
// Makes count positions blind plates, spreading them from the corners; ends when all
// are closed or a pass from a restart index closes none.
void CloseFromCorners(std::vector<FieldInfo>& ring, int count, int cols, int rows);

struct TPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A dimension: its kind, its level counted from the housing outward, the measured span
// in pixels (x for horizontal, y for vertical, the k-th depth dimension for depth) and
// its text.
struct TDimension {
  enum TKind { Horizontal, Vertical, Depth } Kind = Horizontal;
  int Level = 0;
  int From = 0, To = 0;
  std::string Text;
};

struct TPlate {
  TPixelRect Rect;
  int FanType = 1;
};

// Where the renderer draws what.
struct TPlenivoLayout {
  int X0 = 0, Y0 = 0;  // top left of the inner housing
  TPixelRect Inner;
  TPixelRect Field;  // the fan field (normal mode)
  int TopRail = 0, BottomRail = 0, ExtVentSize = 0;
  std::vector<TPlate> Plates;
  std::vector<TPixelRect> InnerAreas;  // filled $A6A8AC
  TPixelRect ExtVentSymbol;            // empty without the strip
  std::vector<TDimension> Dimensions;
  std::vector<std::string> Legend;  // XRC mode
};

class TPicPlenivo {
 public:
  TPicPlenivo();

  std::string MeasureUnit = "mm";
  int Digits = 0;
  int FanCount = 0, maxFans = 0;
  int FCHeight = 0, FCWidth = 0;
  TRealData RealData;
  TDrawData DrawData;
  TRailSystem RailSystem = rasNone;
  bool ExtVentilation = false;
  bool DrawXRC = false;
  // The grid definitions of the catalogue (not owned; none: the ring layout).
  const TGrids* GridPositions = nullptr;

  // Colours ($BBGGRR) and outline style: pale and dotted while only the air length is
  // known, grey and solid for a real housing.
  int PaneelCol = 0, FrameCol = 0, CornerCol = 0, PenCol = 0;
  bool PenSolid = false;
  bool OnlyAirlength() const { return fOnlyAirLength; }
  void SetOnlyAirlength(bool value);

  // [column][row]: the FanType of every position.
  std::vector<std::vector<int>> PicArray;

  // The picture size, and PicArray from a definition or the ring layout.
  void CreatePicture(int& IHeight, int& IWidth);
  // PicArray from the first definition for FCWidth x FCHeight and FanCount; false
  // (PicArray all 0) without one, for a code that is no integer or a definition larger
  // than the grid.
  bool CreatePictureDB();
  TPlenivoLayout Layout() const;

 private:
  TPlenivoLayout NormalLayout() const;
  TPlenivoLayout XRCLayout() const;
  std::string Value(double v, int decimals) const;
  std::string Shortest(double v) const;

  bool fOnlyAirLength = true;
};

}  // namespace zephra::viewer
