/*
 * Carries colours and pictures between Qt and the core's types and draws with them. Fitted
 * pictures are put on a white canvas, scaled as a TBitmap24 in SmoothResized and set on their
 * label as a pixmap. The chart marker is split in two: ChartMarkerLines works out the geometry in
 * chart coordinates, DrawChartMarker only paints it. No state is kept between calls, and a painter
 * passed in gets its settings back.
 */
#include "base/ui/drawing.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLogValueAxis>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPicture>
#include <QPixmap>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zephra::ui {

// The width is measured anew with the current font after each step, so a 10 pt title is tried at
// 10, 9, 8 and 7 pt before it is elided. A font sized in pixels reports a point size of -1 and
// goes straight to eliding.
TFittedTitle FitAxisTitle(const QString& text, const QFont& font, double room) {
  TFittedTitle fitted{text, font, false};
  const auto width = [&] { return QFontMetricsF(fitted.Font).horizontalAdvance(text); };
  while (width() > room && fitted.Font.pointSize() > kAxisTitleMinPointSize)
    fitted.Font.setPointSize(fitted.Font.pointSize() - 1);
  if (width() > room) {
    fitted.Text = QFontMetricsF(fitted.Font).elidedText(text, Qt::ElideRight, std::max(0.0, room));
    fitted.Elided = true;
  }
  return fitted;
}

QColor ColorFromBgr(int color) {
  // Tested before the rest: kColorNone is 0x1FFFFFFF, whose top byte is not 0xFF, so it would
  // otherwise come out as white.
  if (color == kColorNone) return {};
  const auto bits = static_cast<std::uint32_t>(color);
  // A top byte of 0xFF marks a system colour and the low byte its index: 0xFF00000F is index 15,
  // the button colour. An index without a case gets the window colour.
  if ((bits & 0xFF000000u) == 0xFF000000u) {
    const QPalette palette = QApplication::palette();
    switch (bits & 0xFF) {
      case 5:
        return palette.color(QPalette::Base);  // clWindow
      case 8:
        return palette.color(QPalette::WindowText);  // clWindowText
      case 13:
        return palette.color(QPalette::Highlight);  // clHighlight
      case 14:
        return palette.color(QPalette::HighlightedText);  // clHighlightText
      case 15:
        return palette.color(QPalette::Button);  // clBtnFace
      case 16:
        return palette.color(QPalette::Mid);  // clBtnShadow
      case 18:
        return palette.color(QPalette::ButtonText);  // clBtnText
      default:
        return palette.color(QPalette::Window);
    }
  }
  // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. ColorFromRgb reads the
  // same number as red 255, green 128, blue 0.
  return QColor(bits & 0xFF, bits >> 8 & 0xFF, bits >> 16 & 0xFF);
}

QColor ColorFromRgb(TColor color) {
  return QColor(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
}

// Alpha is dropped; an invalid colour comes out as black.
TColor RgbFromColor(const QColor& color) {
  return static_cast<TColor>(color.red() << 16 | color.green() << 8 | color.blue());
}

TBitmap24 BitmapFromImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  TBitmap24 bitmap(rgb.width(), rgb.height());
  // Copied row by row because QImage pads its scan lines to a multiple of 4 bytes: 5 pixels are 15
  // bytes in a line of 16. One copy of the whole block would shift the rows.
  for (int y = 0; y < bitmap.Height; ++y)
    std::memcpy(bitmap.Row(y), rgb.constScanLine(y), static_cast<std::size_t>(bitmap.Width) * 3);
  return bitmap;
}

QImage ImageFromBitmap(const TBitmap24& bitmap) {
  QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB888);
  for (int y = 0; y < bitmap.Height; ++y)
    std::memcpy(image.scanLine(y), bitmap.Row(y), static_cast<std::size_t>(bitmap.Width) * 3);
  return image;
}

QImage SmoothResized(const QImage& image, int width, int height) {
  TBitmap24 target(width, height);
  SmoothResize(BitmapFromImage(image), target);
  return ImageFromBitmap(target);
}

namespace {

// The picture drawn at 0,0 on one a pixel wider and higher, scaled to fit the label.
void ShowFitted(const QImage& picture, QSize sourceSize, QLabel& label) {
  // White also shows through the transparent parts of the picture.
  QImage larger(sourceSize.width() + 1, sourceSize.height() + 1, QImage::Format_RGB888);
  larger.fill(Qt::white);
  {
    // The block ends the painter before the image is read for scaling.
    QPainter p(&larger);
    p.drawImage(0, 0, picture);
  }
  const int lw = label.width(), lh = label.height();
  int w = 0, h = 0;
  // The side that runs out first sets the scale. A 99 x 49 source gives a 100 x 50 canvas: in a
  // 200 x 200 label the width decides and the result is 200 x 100, in a 200 x 50 label the height
  // decides and it is 100 x 50. The ratios guard against a width of 0. nearbyint rounds halves to
  // the even number in the default rounding mode, so 12.5 gives 12.
  if (static_cast<double>(lh) / std::max(lw, 1) >=
      static_cast<double>(sourceSize.height()) / std::max(sourceSize.width(), 1)) {
    w = lw;
    h = static_cast<int>(
        std::nearbyint(static_cast<double>(lw) * larger.height() / larger.width()));
  } else {
    h = lh;
    w = static_cast<int>(
        std::nearbyint(static_cast<double>(lh) * larger.width() / larger.height()));
  }
  label.setPixmap(QPixmap::fromImage(SmoothResized(larger, w, h)));
}

// A null image counts as a failure, so LoadPngToWidth can divide by the width it gets.
bool ReadPng(const QString& fileName, QImage& image) {
  return QFileInfo::exists(fileName) && image.load(fileName) && !image.isNull();
}

}  // namespace

bool LoadPngFitted(const QString& fileName, QLabel& image) {
  image.clear();
  QImage png;
  if (!ReadPng(fileName, png)) return false;
  ShowFitted(png, png.size(), image);
  return true;
}

bool LoadPngToWidth(const QString& fileName, QLabel& image) {
  image.clear();
  QImage png;
  if (!ReadPng(fileName, png)) return false;
  // A 600 x 200 PNG on a label 300 wide gives a height of 100; without the cast, 300 / 600 would
  // be the integer 0.
  const int height = static_cast<int>(
      std::nearbyint(static_cast<double>(image.width()) / png.width() * png.height()));
  image.resize(image.width(), height);
  image.setPixmap(QPixmap::fromImage(SmoothResized(png, image.width(), height)));
  return true;
}

bool CopyImageFitted(const QLabel& source, QLabel& target) {
  target.clear();
  const QPixmap pixmap = source.pixmap();
  if (pixmap.isNull() || pixmap.width() <= 0 || pixmap.height() <= 0) return false;
  // The canvas takes the label's size, not the pixmap's: a smaller pixmap leaves white at the
  // right and bottom, a larger one is cut there.
  ShowFitted(pixmap.toImage(), source.size(), target);
  return true;
}

void DrawShadow(QPainter& painter, const TShadowBox& rect, TShadows shadows, TShadowType type,
                int size, const QColor& color, int offset, int lengthOffset) {
  const std::vector<TShadowLine> lines =
      ShadowLines(rect, shadows, type, size, offset, lengthOffset);
  if (lines.empty()) return;
  painter.save();
  // Antialiasing would spread the one-pixel lines over neighbouring pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  const TColor base = RgbFromColor(color);
  for (const TShadowLine& line : lines) {
    // F 2 at size 8 gives a share of 0.25; dividing the integers would give 0. The share differs
    // from line to line, hence a new pen for each.
    const double share = static_cast<double>(line.F) / size;
    painter.setPen(QPen(ColorFromRgb(AdjustColorHLS(base, 0, share, 0)), 1));
    painter.drawLine(line.X1, line.Y1, line.X2, line.Y2);
  }
  painter.restore();
}

namespace {

// The first linear or logarithmic value axis of that orientation with its range.
struct TAxisRange {
  // Null when the chart has no such axis; ChartMarkerLines then returns no lines.
  QAbstractAxis* axis = nullptr;
  double lo = 0, hi = 0;
  double min() const { return lo; }
  double max() const { return hi; }
};

TAxisRange ValueAxis(QChart& chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart.axes(orientation);
  for (QAbstractAxis* axis : axes) {
    // The common base class offers no min() or max(), so the limits are copied out while the
    // concrete type is known.
    if (auto* value = qobject_cast<QValueAxis*>(axis)) return {value, value->min(), value->max()};
    if (auto* log = qobject_cast<QLogValueAxis*>(axis)) return {log, log->min(), log->max()};
  }
  return {};
}

}  // namespace

std::vector<QLineF> ChartMarkerLines(QChart& chart, double x, double y, double size) {
  if (size <= 0) return {};
  const TAxisRange bottom = ValueAxis(chart, Qt::Horizontal);
  const TAxisRange left = ValueAxis(chart, Qt::Vertical);
  if (!bottom.axis || !left.axis || chart.series().isEmpty()) return {};
  QAbstractSeries* series = nullptr;
  // Positions are mapped through a series, and one tied to other axes would use another scale. Of
  // several series on both axes the last is taken.
  for (QAbstractSeries* s : chart.series())
    if (s->attachedAxes().contains(bottom.axis) && s->attachedAxes().contains(left.axis))
      series = s;
  if (!series) return {};
  x = std::clamp(x, bottom.min(), bottom.max());
  y = std::clamp(y, left.min(), left.max());
  const QPointF point = chart.mapToPosition({x, y}, series);
  const QPointF low = chart.mapToPosition({bottom.min(), left.min()}, series);
  const QPointF high = chart.mapToPosition({bottom.max(), left.max()}, series);
  const int px = static_cast<int>(std::nearbyint(point.x()));
  const int py = static_cast<int>(std::nearbyint(point.y()));
  const int xMin = static_cast<int>(std::nearbyint(low.x()));
  const int xMax = static_cast<int>(std::nearbyint(high.x()));
  // Pixel y grows downwards, so on an axis that is not reversed yMin, the lower end of the plot,
  // is the larger number. That is why the full lines add 8 to yMin and subtract 8 from yMax.
  const int yMin = static_cast<int>(std::nearbyint(low.y()));
  const int yMax = static_cast<int>(std::nearbyint(high.y()));
  if (size >= 1) return {QLineF(px, yMin + 8, px, yMax - 8), QLineF(xMin - 8, py, xMax + 8, py)};
  // Half lengths: with size 0.1 on a plot 400 wide and 200 high, dx is 20 and dy is -10, so the
  // cross spans 40 by 20 pixels. The sign of dy does not matter, as each line runs equally far to
  // both sides.
  const int dx = static_cast<int>(std::nearbyint((xMax - xMin) * size / 2));
  const int dy = static_cast<int>(std::nearbyint((yMax - yMin) * size / 2));
  // The first two lines are the cross at the point, the other two the ticks where its x and y meet
  // the axes.
  return {QLineF(px, py + dy, px, py - dy), QLineF(px + dx, py, px - dx, py),
          QLineF(px, yMin + dy, px, yMin - dy), QLineF(xMin - dx, py, xMin + dx, py)};
}

void DrawChartMarker(QPainter& painter, QChart& chart, const QColor& color, double x, double y,
                     double size) {
  const std::vector<QLineF> lines = ChartMarkerLines(chart, x, y, size);
  if (lines.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The same threshold as in ChartMarkerLines: dashes belong to the lines through the whole plot,
  // so both places must change together.
  painter.setPen(QPen(color, 1, size >= 1 ? Qt::DashLine : Qt::SolidLine));
  for (const QLineF& l : lines) painter.drawLine(l);
  painter.restore();
}

void CopyPictureToClipboard(const QPicture& picture, bool vector) {
  const QRect bounds = picture.boundingRect();
  // Returns before anything is allocated, and the clipboard keeps what it held.
  if (bounds.isEmpty()) return;
  auto* data = new QMimeData;
  if (vector) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(bounds.size());
    svg.setViewBox(QRect(QPoint(0, 0), bounds.size()));
    QPainter painter(&svg);
    // Moves the drawing's top left corner to 0,0: bounds starting at (-5, 3) are drawn at (5, -3).
    painter.drawPicture(-bounds.topLeft(), picture);
    // The generator writes its document to the buffer when painting ends, so this must come before
    // buffer.data().
    painter.end();
    data->setData(QStringLiteral("image/svg+xml"), buffer.data());
  } else {
    QImage image(bounds.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(-bounds.topLeft(), picture);
    painter.end();
    data->setImageData(image);
  }
  // The clipboard takes ownership of data; it must not be deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace zephra::ui
