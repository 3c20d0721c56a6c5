#include "viewer/ui/drawing/pic_plenivo_form.h"

#include <QFile>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/colors.h"
#include "base/ui/drawing.h"

namespace zephra::viewer {

namespace {

constexpr int kLevelStep = 40;
const QColor kInnerArea = ui::ColorFromBgr(0xA6A8AC);
const QColor kRail(0x69, 0x69, 0x69);  // the dark 3-D shadow colour, fixed

QRect R(const TPixelRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

struct TPens {
  QColor pen;
  Qt::PenStyle style;
};

// A frame member: its face with the outline, then an edge line in the member's colour
// darkened by 0.4 of the luminance range.
void Member(QPainter& p, const QPolygon& face, int bgr, const TPens& pens) {
  p.save();
  p.setPen(QPen(pens.pen, 1, pens.style));
  const QColor fill = ui::ColorFromBgr(bgr);
  p.setBrush(fill);
  p.drawPolygon(face);
  const QColor edge = ui::ColorFromRgb(AdjustColorHLS(ui::RgbFromColor(fill), 0, -0.4, 0));
  p.setPen(QPen(edge, 1));
  // the member's first edge, inset by the pen width
  if (face.size() >= 2) p.drawLine(face.point(0) + QPoint(1, 1), face.point(1) + QPoint(-1, 1));
  p.restore();
}

// A frame of four profiles of width pw around the inner rectangle, with corner pieces.
void Frame(QPainter& p, const QRect& in, int pw, const TPicPlenivo& pic, const TPens& pens) {
  if (pw <= 0) return;
  const int l = in.left() - pw, t = in.top() - pw, r = in.right() + 1, b = in.bottom() + 1;
  auto rect = [](int x, int y, int w, int h) { return QPolygon(QRect(x, y, w, h)); };
  Member(p, rect(in.left(), t, in.width(), pw), pic.FrameCol, pens);
  Member(p, rect(in.left(), b, in.width(), pw), pic.FrameCol, pens);
  Member(p, rect(l, in.top(), pw, in.height()), pic.FrameCol, pens);
  Member(p, rect(r, in.top(), pw, in.height()), pic.FrameCol, pens);
  for (int x : {l, r})
    for (int y : {t, b}) Member(p, rect(x, y, pw, pw), pic.CornerCol, pens);
}

void Text(QPainter& p, QPointF at, const QString& text) { p.drawText(at, text); }

// A horizontal dimension below the housing: extension lines from edgeY down to the
// level, the dimension line 10 px above it, slanted ticks, the text above the line.
void Horizontal(QPainter& p, int x1, int x2, int edgeY, int level, const QString& text) {
  const QFontMetrics fm(p.font());
  const int y = level, line = y - 10;
  const bool fits = fm.horizontalAdvance(text) < x2 - x1;
  p.drawLine(x1, edgeY, x1, y);
  p.drawLine(x2, edgeY, x2, fits ? y : y - fm.height());
  const int ly = fits ? line : line - fm.height();
  p.drawLine(x1, ly, x2, ly);
  for (int x : {x1, x2}) p.drawLine(x + 1, ly - 4, x - 5 + 1, ly + 5);
  if (fits)
    Text(p, QPointF((x1 + x2 - fm.horizontalAdvance(text)) / 2.0, ly - 3), text);
  else
    Text(p, QPointF(x1 + 2, ly + 5 + fm.ascent()), text);
}

// A vertical dimension left of the housing at x, the text rotated by 90 degrees right of
// the line.
void Vertical(QPainter& p, int y1, int y2, int edgeX, int x, const QString& text) {
  const QFontMetrics fm(p.font());
  p.drawLine(edgeX, y1, x - 5, y1);
  p.drawLine(edgeX, y2, x - 5, y2);
  p.drawLine(x, y1, x, y2);
  for (int y : {y1, y2}) p.drawLine(x - 4, y + 1, x + 5, y - 5 + 1);
  p.save();
  p.translate(x + fm.ascent() + 2, (y1 + y2 + fm.horizontalAdvance(text)) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), text);
  p.restore();
}

// The k-th depth dimension along the lower right depth edge (45 degrees): its extension
// lines from `from` and `to`, the dimension line from A to B and the text's place.
struct TDepthLines {
  QPoint From, To, Reach, A, B;
  QTransform Text;  // the text's frame: its top centre at the origin, turned by 45 degrees
};

TDepthLines DepthLines(QPoint from, int shift, int k, int pw) {
  // the second dimension one text line further out, so the texts stay apart
  const int len = 40 / (3 - k) + pw + 5 + 22 * k;
  TDepthLines d;
  d.From = from;
  d.To = from + QPoint(shift, -shift);
  d.Reach = QPoint(len, len);
  d.A = d.From + d.Reach - QPoint(7, 7);
  d.B = d.To + d.Reach - QPoint(7, 7);
  const QPointF centre = QPointF(d.A + d.B) / 2 + QPointF(4, 4);
  d.Text.translate(centre.x(), centre.y());
  d.Text.rotate(-45);
  return d;
}

QRectF DepthTextBox(const QFontMetricsF& fm, const QString& text) {
  return QRectF(-fm.horizontalAdvance(text) / 2.0, 0, fm.horizontalAdvance(text), fm.height());
}

void Depth(QPainter& p, QPoint from, int shift, int k, int pw, const QString& text) {
  const TDepthLines d = DepthLines(from, shift, k, pw);
  p.drawLine(d.From, d.From + d.Reach);
  p.drawLine(d.To, d.To + d.Reach);
  p.drawLine(d.A, d.B);
  p.save();
  p.setTransform(d.Text, true);
  const QFontMetricsF fm(p.font());
  p.drawText(QPointF(DepthTextBox(fm, text).left(), fm.ascent()), text);
  p.restore();
}

QFont DimensionFont() {
  QFont font("Segoe UI");
  font.setPointSize(12);
  return font;
}

// Where the depth dimensions start: the lower right corner of the front frame.
QPoint DepthStart(const TPlenivoLayout& l, int pw) {
  return R(l.Inner).bottomRight() + QPoint(1 + pw, 1 + pw);
}

}  // namespace

QRectF TPlenivoRenderer::DepthBox(const TPicPlenivo& pic) {
  const TPlenivoLayout l = pic.Layout();
  const QFontMetricsF fm(DimensionFont());
  const int pw = pic.DrawData.PanelWidth, s = pic.DrawData.BoxLength / 2;
  QRectF box;
  for (const TDimension& dim : l.Dimensions) {
    if (dim.Kind != TDimension::Depth) continue;
    const TDepthLines d = DepthLines(DepthStart(l, pw), s, dim.Level, pw);
    const QRectF lines = QPolygonF({QPointF(d.From), QPointF(d.To), QPointF(d.From + d.Reach),
                                    QPointF(d.To + d.Reach)})
                             .boundingRect();
    const QRectF text = d.Text.mapRect(DepthTextBox(fm, QString::fromStdString(dim.Text)));
    box = box.united(lines).united(text);
  }
  return box;
}

QRectF TPlenivoRenderer::LegendBox(const TPicPlenivo& pic) {
  const TPlenivoLayout l = pic.Layout();
  if (l.Legend.empty()) return {};
  const QFontMetricsF fm(DimensionFont());
  double width = 0;
  for (const std::string& line : l.Legend)
    width = std::max(width, fm.horizontalAdvance(QString::fromStdString(line)));
  const QSizeF size(std::ceil(width), static_cast<double>(l.Legend.size()) * (fm.height() + 2) - 2);
  const int pw = pic.DrawData.PanelWidth, s = pic.DrawData.BoxLength / 2;
  const QRectF depth = DepthBox(pic);
  // right of the housing's back, above the depth dimension; where the housing is too
  // low for that, right of the depth dimension
  const QRectF above(QPointF(R(l.Inner).right() + s + pw + 10, depth.top() - 6 - size.height()),
                     size);
  if (above.top() >= 0) return above;
  return QRectF(QPointF(depth.right() + 10, depth.top()), size);
}

void TPlenivoRenderer::LoadPictures(const std::string& picsDir) {
  const QString dir = QString::fromStdString(picsDir);
  if (!openFan_.load(dir + "OpenFan.png"))
    throw std::runtime_error("missing picture OpenFan.png in " + picsDir);
  if (!closeFan_.load(dir + "CloseFan.png"))
    throw std::runtime_error("missing picture CloseFan.png in " + picsDir);
  extVent_ = QImage();
  if (QFile::exists(dir + "ExtVent.png")) extVent_.load(dir + "ExtVent.png");
}

QSize TPlenivoRenderer::NeededSize(const TPicPlenivo& pic, QSize size) {
  const TPlenivoLayout l = pic.Layout();
  int right = l.Inner.Right + pic.DrawData.BoxLength / 2 + pic.DrawData.PanelWidth + 60;
  int bottom = l.Inner.Bottom + pic.DrawData.PanelWidth + 40;
  for (const TDimension& d : l.Dimensions)
    if (d.Kind == TDimension::Horizontal)
      bottom = std::max(bottom,
                        l.Inner.Bottom + pic.DrawData.PanelWidth + kLevelStep * (d.Level + 1) + 10);
  // the depth dimensions and the legend whole, 10 pixels off the edges
  const QRectF drawn = DepthBox(pic).united(LegendBox(pic));
  right = std::max(right, static_cast<int>(std::ceil(drawn.right())) + 10);
  bottom = std::max(bottom, static_cast<int>(std::ceil(drawn.bottom())) + 10);
  return size.expandedTo(QSize(right, bottom));
}

void TPlenivoRenderer::Paint(QPainter& p, const TPicPlenivo& pic) const {
  const TPlenivoLayout l = pic.Layout();
  const TDrawData& d = pic.DrawData;
  const int pw = d.PanelWidth, s = d.BoxLength / 2;
  const TPens pens{ui::ColorFromBgr(pic.PenCol), pic.PenSolid ? Qt::SolidLine : Qt::DotLine};
  p.save();
  const QRect in = R(l.Inner);
  const QRect back = in.translated(s, -s);
  // back frame and the depth faces
  Frame(p, back, pw, pic, pens);
  const QPoint tl = in.topLeft(), tr = in.topRight() + QPoint(1, 0),
               bl = in.bottomLeft() + QPoint(0, 1), br = in.bottomRight() + QPoint(1, 1),
               off(s, -s);
  Member(p, QPolygon({tl, tl + off, bl + off, bl}), pic.PaneelCol, pens);
  Member(p, QPolygon({bl, br, br + off, bl + off}), pic.PaneelCol, pens);
  Member(p,
         QPolygon({tl - QPoint(0, pw), tr - QPoint(0, pw), tr + off - QPoint(0, pw),
                   tl + off - QPoint(0, pw)}),
         pic.PaneelCol, pens);
  Member(p,
         QPolygon({tr + QPoint(pw, 0), tr + off + QPoint(pw, 0), br + off + QPoint(pw, 0),
                   br + QPoint(pw, 0)}),
         pic.PaneelCol, pens);
  if (pic.DrawXRC) {
    p.fillRect(in, QColor(0xC0, 0xC0, 0xC0));
  }
  // inner areas, rails, fan positions
  p.setPen(QPen(Qt::black, 1));
  for (const TPixelRect& a : l.InnerAreas) {
    p.setBrush(kInnerArea);
    p.drawRect(R(a));
  }
  if (l.TopRail > 0) p.fillRect(QRect(in.left(), in.top(), in.width(), l.TopRail), kRail);
  if (l.BottomRail > 0)
    p.fillRect(QRect(in.left(), in.bottom() + 1 - l.BottomRail, in.width(), l.BottomRail), kRail);
  for (const TPlate& plate : l.Plates) {
    const QRect r = R(plate.Rect);
    if (plate.FanType == 1)
      p.drawImage(r, openFan_);
    else if (plate.FanType == 0)
      p.drawImage(r, closeFan_);
  }
  if (l.ExtVentSymbol.Right > l.ExtVentSymbol.Left && !extVent_.isNull())
    p.drawImage(R(l.ExtVentSymbol), extVent_);
  Frame(p, in, pw, pic, pens);
  // dimensions
  p.setFont(DimensionFont());
  p.setPen(QPen(Qt::black, 1));
  const int edgeBottom = in.bottom() + 1 + pw, edgeLeft = in.left() - pw;
  for (const TDimension& dim : l.Dimensions) {
    const QString text = QString::fromStdString(dim.Text);
    switch (dim.Kind) {
      case TDimension::Horizontal:
        Horizontal(p, dim.From, dim.To, edgeBottom, edgeBottom + kLevelStep * (dim.Level + 1),
                   text);
        break;
      case TDimension::Vertical:
        Vertical(p, dim.From, dim.To, edgeLeft, edgeLeft - 36 - kLevelStep * dim.Level, text);
        break;
      case TDimension::Depth:
        Depth(p, DepthStart(l, pw), s, dim.Level, pw, text);
        break;
    }
  }
  if (!l.Legend.empty()) {
    const QFontMetricsF fm(p.font());
    const QRectF box = LegendBox(pic);
    double y = box.top() + fm.ascent();
    for (const std::string& line : l.Legend) {
      p.drawText(QPointF(box.left(), y), QString::fromStdString(line));
      y += fm.height() + 2;
    }
  }
  p.restore();
}

TFormPic::TFormPic(QWidget* parent) : QDialog(parent) {
  setObjectName("FormPic");
  setWindowTitle(QString());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  resize(694, 672);
}

void TFormPic::CreatePicture(int& IHeight, int& IWidth, const std::string& picsDir) {
  renderer_.LoadPictures(picsDir);
  pic_.CreatePicture(IHeight, IWidth);
  size_ = TPlenivoRenderer::NeededSize(pic_, QSize(IWidth, IHeight));
  resize(size_);
  update();
}

QImage TFormPic::Render() const {
  QImage image(size_.isValid() ? size_ : QSize(694, 672), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintCanvas(p);
  return image;
}

void TFormPic::PaintCanvas(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  renderer_.Paint(p, pic_);
}

void TFormPic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  PaintCanvas(p);
}

QImage FanGridImage(const TPicPlenivo& grid, const std::string& picsDir) {
  TFormPic form;
  form.Pic() = grid;
  int height = 0, width = 0;
  form.CreatePicture(height, width, picsDir);
  // 100 pixels larger each way, or as large as the dimensions and the legend need
  const QSize size = TPlenivoRenderer::NeededSize(
      form.Pic(), QSize(std::max(width, 0) + 100, std::max(height, 0) + 100));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  form.PaintCanvas(p);
  return image;
}

void TFormPic::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace zephra::viewer
