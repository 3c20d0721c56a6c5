#pragma once

// Drawing routines of the windows: colours of the core in Qt, fitted pictures on image
// labels, soft shadows and the chart marker.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QString>
#include <vector>

#include "base/colors.h"
#include "base/shadows.h"
#include "base/smooth_resize.h"

class QChart;
class QLabel;
class QPainter;
class QPicture;
class QRect;

namespace zephra::ui {

// The platform's "no colour" (clNone): nothing is painted.
inline constexpr int kColorNone = 536870911;

// A colour of the catalogue, engine or texts ($BBGGRR); clNone gives an invalid QColor,
// a system colour ($FF0000nn) its palette role.
QColor ColorFromBgr(int color);
// A core colour (0xRRGGBB).
QColor ColorFromRgb(TColor color);
TColor RgbFromColor(const QColor& color);

// Pictures between Qt and the core's 24-bit rows.
TBitmap24 BitmapFromImage(const QImage& image);
QImage ImageFromBitmap(const TBitmap24& bitmap);
// The picture scaled by SmoothResize to width x height.
QImage SmoothResized(const QImage& image, int width, int height);

// The PNG on a picture one pixel wider and higher (the PNG at 0,0, white beyond),
// scaled by SmoothResize to the largest size that fits the label with that picture's
// ratio. The label's picture is cleared first; false, with no picture, when the file is
// missing or cannot be read.
bool LoadPngFitted(const QString& fileName, QLabel& image);
// The label's height follows the PNG's ratio at the label's width; the PNG scaled to it.
bool LoadPngToWidth(const QString& fileName, QLabel& image);
// The source label's picture fitted into the target as LoadPngFitted does, with the
// source's control size in place of the PNG's size. False when the source shows none.
bool CopyImageFitted(const QLabel& source, QLabel& target);

// Soft shadow lines around a rectangle, each in the colour lightened by f / Size and
// painted with the "mask" raster operation (source AND destination), so it only darkens.
// The raster operation works on raster devices (images, pixmaps, the screen).
void DrawShadow(QPainter& painter, const TShadowBox& rect, TShadows shadows, TShadowType type,
                int size, const QColor& color, int offset, int lengthOffset);

// A marker at (x, y) in axis values on a chart with a horizontal and a vertical value
// axis (linear or logarithmic), painted with `painter` in chart coordinates: size >= 1 dashed lines
// through the whole plot, 8 px past it; 0 < size < 1 a cross of that share of the plot and ticks on
// both axes; nothing for size <= 0. A point outside the axes goes to the nearest limit.
void DrawChartMarker(QPainter& painter, QChart& chart, const QColor& color, double x, double y,
                     double size);
// An axis title that a chart paints itself, turned to read upwards beside its plot: it
// may take the height of the chart's frame (its background) less kAxisTitleMargin pixels
// at each end, centred on it. The chart publishes the title it painted in the property
// kAxisTitleProperty (a QVariantList of the text, its QFont and the room in pixels, and
// where given the title's painted box and the frame, QRectF in chart coordinates) so
// that the layout check can measure it.
inline constexpr char kAxisTitleProperty[] = "zephraAxisTitle";
inline constexpr double kAxisTitleMargin = 2;
// The property that marks a widget (or a chart, for the axis title it paints) eliding its
// text on purpose: the layout check leaves it out.
inline constexpr char kElidesProperty[] = "zephraElides";

// A painted axis title fitted to its room: in its font where it fits, else in a smaller
// one, point by point down to kAxisTitleMinPointSize, else elided at its end in that
// smallest font (Elided set).
inline constexpr int kAxisTitleMinPointSize = 7;
struct TFittedTitle {
  QString Text;
  QFont Font;
  bool Elided = false;
};
TFittedTitle FitAxisTitle(const QString& text, const QFont& font, double room);

// The lines of that marker in chart coordinates (none for size <= 0 or a chart without
// both value axes).
std::vector<QLineF> ChartMarkerLines(QChart& chart, double x, double y, double size);

// A drawing to the clipboard: as a picture (PNG, white behind it) or as a vector drawing
// (SVG), at the drawing's own bounds; an empty drawing leaves the clipboard alone.
void CopyPictureToClipboard(const QPicture& picture, bool vector);

}  // namespace zephra::ui
