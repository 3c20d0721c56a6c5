/*
 * Draws a caption line by line in a chosen direction, after measuring, wrapping and placing it
 * through the layout rules. Each layout setter goes through Relayout, which with auto size fits
 * the widget's geometry at once; otherwise the text is prepared only for painting. paintEvent
 * calls Prepare again, so what is drawn follows the current size and font. The flag placing_ marks
 * the label's own geometry changes, so that they start no further round.
 */
#include "base/ui/qm_label.h"

#include <QPainter>

namespace zephra::ui {

TQmLabel::TQmLabel(QWidget* parent) : QWidget(parent) {
  disableFontColor_ = palette().color(QPalette::Mid);  // clBtnShadow
  color_ = palette().color(QPalette::Window);
}

void TQmLabel::SetCaption(const QString& caption) { Set(settings_.Caption, caption.toStdString()); }
void TQmLabel::SetTextDirection(TTextDirection direction) { Set(settings_.Direction, direction); }
void TQmLabel::SetTextAlignment(THorzAlignment alignment) {
  Set(settings_.TextAlignment, alignment);
}
void TQmLabel::SetAlignment(THorzAlignment alignment) { Set(settings_.Alignment, alignment); }
void TQmLabel::SetLayout(TTextLayout layout) { Set(settings_.Layout, layout); }
void TQmLabel::SetAutoSize(bool on) { Set(settings_.AutoSize, on); }
void TQmLabel::SetWordWrap(bool on) { Set(settings_.WordWrap, on); }
void TQmLabel::SetEllipsisPosition(TEllipsisPosition position) {
  Set(settings_.Ellipsis, position);
}
void TQmLabel::SetShowThousandSeparator(bool on) { Set(settings_.ShowThousandSeparator, on); }

void TQmLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}
void TQmLabel::SetColor(const QColor& color) {
  color_ = color;
  update();
}
void TQmLabel::SetDisableFontColor(const QColor& color) {
  disableFontColor_ = color;
  update();
}

// An empty caption skips Prepare, so an auto-sized label keeps its last geometry instead of
// shrinking to nothing.
void TQmLabel::Relayout() {
  if (settings_.AutoSize && !settings_.Caption.empty()) Prepare();
  update();
}

void TQmLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!placing_) update();
}

// Along is the direction the text runs in: a turned label 20 wide and 100 high offers 100 for a
// line and 20 for the stack of lines.
TTextBlock TQmLabel::Prepare(TPoint* origin) {
  const QFontMetrics fm(font());
  const bool turned = IsTurned(settings_.Direction);
  const int along = turned ? height() : width();
  const int across = turned ? width() : height();
  const TTextBlock block = PrepareText(
      settings_, along, across, fm.height(),
      [&fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); });
  // The rectangle is in the parent's coordinates, as setGeometry expects. Its right and bottom are
  // one past the last pixel, which QRect::right() and bottom() would not give.
  const TTextPlace place = PlaceText(settings_, block, {x(), y(), x() + width(), y() + height()});
  // setGeometry can call resizeEvent before it returns; the flag keeps that call from asking for
  // another repaint.
  if (settings_.AutoSize && !placing_) {
    placing_ = true;
    setGeometry(place.Geometry.Left, place.Geometry.Top, place.Geometry.Width(),
                place.Geometry.Height());
    placing_ = false;
  }
  if (origin) *origin = place.Origin;
  return block;
}

void TQmLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), color_);
  if (settings_.Caption.empty()) return;
  TPoint origin;
  const TTextBlock block = Prepare(&origin);
  const QFontMetrics fm(font());
  painter.setFont(font());
  painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : disableFontColor_);
  // QPainter turns clockwise for positive angles, since y grows downwards.
  const qreal angle = settings_.Direction == TTextDirection::tdClockwise          ? 90
                      : settings_.Direction == TTextDirection::tdUpsideDown       ? 180
                      : settings_.Direction == TTextDirection::tdCounterClockwise ? -90
                                                                                  : 0;
  TPoint at = origin;
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    const QString line = QString::fromStdString(block.Lines[i]);
    // Each line starts from the unshifted start of the one before; the alignment offset is added
    // only for drawing and does not build up from line to line.
    if (i > 0) at = NextLine(settings_.Direction, at, fm.height());
    const int lineWidth = fm.horizontalAdvance(line);
    // The free space of a wrapped line is shared out by the text alignment: in a block 120 wide a
    // line of 80 leaves 40. Without wrapping there is no shift.
    const TPoint offset =
        settings_.WordWrap
            ? LineOffset(settings_.Direction, settings_.TextAlignment, block.Width - lineWidth)
            : TPoint{};
    // Saved for each line, because translate and rotate would otherwise add to those of the line
    // before.
    painter.save();
    painter.translate(at.X + offset.X, at.Y + offset.Y);
    painter.rotate(angle);
    // The origin is the top-left corner of the line in its own direction.
    painter.drawText(QPoint(0, fm.ascent()), line);
    painter.restore();
  }
}

}  // namespace zephra::ui
