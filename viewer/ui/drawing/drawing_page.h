#pragma once

// The fan view's drawing page without widgets: the drawing, the wiring diagram and the
// construction scheme fetched from the document server into their cache folders (with
// the variant's text overlays on the drawing), the texts of the download codes, and
// for fan grids the measure list, the grid picture's sizes and the control cabinet.

#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/zephra_records.h"

namespace zephra {

class TAccessorieList;
class TFanListItem;
class TVariante;

namespace viewer {
class TPicPlenivo;
}

// Codes of a drawing download besides the download's own (206, 404, 555, ...).
inline constexpr int kDrawingShown = 0;
inline constexpr int kDrawingBroken = 205;   // no picture arrived (or it raised an error)
inline constexpr int kDrawingMissing = 683;  // the variant names no drawing
// A cached file of at most this many bytes is a stub of a failed download: fetched again.
inline constexpr std::uintmax_t kDrawingStubBytes = 5000;

// The local copy of serverFolder + the name's last part in cacheFolder (created when
// missing): a cached copy longer than stubBytes is used as it is, a shorter one
// deleted and fetched again (stubBytes 0: every cached copy is used). 0 with the local
// file, else the download's code.
int FetchCachedDrawing(const std::string& serverFolder, const std::string& cacheFolder,
                       const std::string& name, std::string& local,
                       std::uintmax_t stubBytes = kDrawingStubBytes);

// DownloadDrawing: the drawing of fileName (with a DrawingID the picture of data, with
// its overlays: each item at its place on the picture as stored, moved with the picture
// as it is fitted, its font at its own size) into target, fitted into box with its
// aspect kept. A download that is no picture is dropped from the cache: 205.
int DownloadDrawing(QImage& target, const QSize& box, const std::string& cacheFolder,
                    const std::string& fileName, const TDrawDatas& data);
// The items of data drawn on a picture, each at its place times scale (the picture's
// scale against the one the places belong to), in its font size, turned by its
// orientation (degrees counter-clockwise), its text translated.
void DrawOverlays(QImage& picture, const TDrawDatas& data, double scale);
// The cached picture of data (data.Picture, a local path) at its own size with its items
// drawn on it; null without a DrawingID or when the picture cannot be read.
QImage CachedDrawing(const TDrawDatas& data);
// The explanation label of a code (translated); empty for 0 and unknown codes.
std::string DrawingErrorText(int code);
// ShowWiringDiagram: the variant's wiring diagram fitted into box; false (target
// cleared) without variant or diagram, or when it cannot be fetched or read.
bool LoadWiringDiagram(QImage& target, const QSize& box, const TVariante* variant);

// LoadConstructionScheme without widgets: the fan type's construction scheme ("LNG_"
// in its name for the program language) from the server folder "CS_Files/" into the
// cache "Data/CS_Files/" below the program folder, kept there by the last part of the
// name; a newly fetched "_Vers<n>" drops the cached older versions. The picture comes
// at `width` (its height by the aspect ratio; width 0: as it is). A file that is no
// picture leaves the cache (206).
struct TConstructionScheme {
  int Code = kDrawingShown;  // 0 shown, 683 no scheme, 206 no picture, else the download's
  std::string File;          // the local picture (code 0)
  QImage Picture;
  std::string Explanation;  // the translated text of the code
  // The page shows the error, its text and the request mail instead of the picture.
  bool Failed() const { return Code != kDrawingShown; }
  std::string ErrorLabel() const;  // "Error:" + code, empty when shown
};
TConstructionScheme LoadConstructionScheme(const std::string& schemeFile, int width);

// ---- Fan grids ---------------------------------------------------------------------
// The measure list and notice of a fan grid's opening.
struct TFanGridMeasures {
  double Scale = 0;                // pixels per mm; 0: no grid is drawn
  double UnitFactor = 1;           // 1 mm, 25.4 inch
  std::string UnitCaption;         // first column: "Angaben in" + unit
  bool WidthOutside = false;       // FGW_Check: the width column red
  bool HeightOutside = false;      // FGH_Check: the height column red
  bool FirstRowHeightRed = false;  // the rail system is not rasBoth (series 1)
  bool Notice = false;             // "$T_OverMeasure" with the fan-grid mail address
  bool LengthColumn = true;        // the fourth column (series 1)
  int ListWidth = 260;
  std::vector<std::array<std::string, 4>> Rows;  // caption, width, height, length
};
TFanGridMeasures FanGridMeasures(const TFanListItem& fan, const TFGData& grid, int digits);
// The grid picture set up as the drawing page hands it over (sizes, offsets, rails).
void SetUpGridPicture(viewer::TPicPlenivo& picture, const TFanListItem& fan, const TFGData& grid,
                      const TFanGridMeasures& measures, int fanCount, int maxFans, int digits);
// Whether a cell of the measure list is red: column 1 width, 2 height.
bool MeasureCellRed(const TFanGridMeasures& measures, int row, int column);

// The control cabinet of a fan grid (accessories of type "FG_CONTROL").
struct TCabinetMeasures {
  bool Visible = false;  // the last such accessory is ordered
  bool HasRow = false;
  std::string Height, Width, Depth;
};
TCabinetMeasures CabinetMeasures(const TAccessorieList& accessories, bool inch);

}  // namespace zephra
