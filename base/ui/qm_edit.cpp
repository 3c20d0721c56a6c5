/*
 * Switches a line edit between two ways of painting: with the focus the native one, without it a
 * decorated text built from the raw text and the stored prefix, suffix, grouping and placeholder.
 * The decoration never enters the edit's own text. Colours are kept in members and written to the
 * palette by ApplyPalette, which both ways of painting read. Setters that affect the look store
 * their value and ask for a repaint.
 */
#include "base/ui/qm_edit.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace zephra::ui {

// The colours are read from the palette before ApplyPalette writes them back; in the other order
// it would store the unset selColor_ and color_.
TQmEdit::TQmEdit(QWidget* parent) : QLineEdit(parent) {
  selColor_ = palette().color(QPalette::Highlight);
  color_ = palette().color(QPalette::Base);
  connect(this, &QLineEdit::textChanged, this, [this] { update(); });
  ApplyPalette();
}

// The raw text is fetched from the widget at each call, so texts_ holds only the settings and its
// own Text is not kept up to date.
TEditTexts TQmEdit::Texts() const {
  TEditTexts t = texts_;
  t.Text = text().toStdString();
  return t;
}

// Left, justified and unset alignment all count as left.
THorzAlignment TQmEdit::HorzAlignment() const {
  const Qt::Alignment a = alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignRight) return THorzAlignment::taRightJustify;
  if (a & Qt::AlignHCenter) return THorzAlignment::taCenter;
  return THorzAlignment::taLeftJustify;
}

QString TQmEdit::ShownText() const {
  return QString::fromStdString(zephra::ui::ShownText(Texts()));
}

QString TQmEdit::PaintedText() const {
  return QString::fromStdString(zephra::ui::PaintedText(Texts(), hasFocus()));
}

// color_ stays untouched while the base is transparent, so a later change to a mode with its own
// background brings the colour back.
void TQmEdit::ApplyPalette() {
  QPalette p = palette();
  p.setColor(QPalette::Highlight, selColor_);
  p.setColor(QPalette::HighlightedText, selTxtColor_);
  const bool clear = mode_ == TTransMode::tmBkgrnd || mode_ == TTransMode::tmAll;
  p.setColor(QPalette::Base, clear ? QColor(Qt::transparent) : color_);
  setPalette(p);
}

void TQmEdit::SetAlignVertical(TVAlignment alignment) {
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  update();
}

// The move is worked out from the old and the new mode, so it has to come before mode_ is
// overwritten. The position before a Move is kept in oldPos_ and a Restore returns to exactly that
// point. The local variable hides QWidget::move, hence the this->.
void TQmEdit::SetTransparentMode(TTransMode mode) {
  if (mode == mode_) return;
  const TModeMove move = TransparentModeMove(mode_, mode, HorzAlignment(), vAlignment_);
  mode_ = mode;
  setFrame(!IsBorderless(mode));
  if (move.Kind == TModeMove::Move) {
    oldPos_ = pos();
    this->move(pos() + QPoint(move.Dx, move.Dy));
  } else if (move.Kind == TModeMove::Restore) {
    this->move(oldPos_);
  }
  ApplyPalette();
  update();
}

void TQmEdit::SetColor(const QColor& color) {
  color_ = color;
  ApplyPalette();
}

void TQmEdit::SetSelColor(const QColor& color) {
  selColor_ = color;
  ApplyPalette();
}

void TQmEdit::SetSelTxtColor(const QColor& color) {
  selTxtColor_ = color;
  ApplyPalette();
}

void TQmEdit::SetShowThousandSeparator(bool on) {
  texts_.ShowThousandSeparator = on;
  update();
}

void TQmEdit::SetSuffix(const QString& suffix) {
  texts_.Suffix = suffix.toStdString();
  update();
}

void TQmEdit::SetPrefix(const QString& prefix) {
  texts_.Prefix = prefix.toStdString();
  update();
}

void TQmEdit::SetEmptyStr(const QString& emptyStr) {
  texts_.EmptyStr = emptyStr.toStdString();
  update();
}

// Gaining or losing the focus exchanges the whole text, not just the caret, so the full widget is
// repainted.
void TQmEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  update();
}

void TQmEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  update();
}

void TQmEdit::paintEvent(QPaintEvent* event) {
  // Focused: the native edit with caret, selection in SelColor/SelTxtColor.
  if (hasFocus()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The other two modes have a transparent base and let the parent show through.
  if (mode_ == TTransMode::tmNone || mode_ == TTransMode::tmBorder)
    painter.fillRect(rect(), palette().color(QPalette::Base));
  if (!IsBorderless(mode_))
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
  const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QString text = PaintedText();
  const QFontMetrics fm(font());
  // The offset counts from the top-left corner of the contents, while drawText wants the baseline:
  // with a top of 3, an offset of 4 and an ascent of 11 the baseline is at 18.
  const TTextOffset o = EditTextOffset(HorzAlignment(), vAlignment_, client.width(),
                                       client.height(), fm.horizontalAdvance(text), fm.height());
  painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
  painter.drawText(QPoint(client.left() + o.X, client.top() + o.Y + fm.ascent()), text);
}

}  // namespace zephra::ui
