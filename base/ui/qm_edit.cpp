#include "base/ui/qm_edit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "base/text/numbers.h"

namespace zephra::ui {

TQmEdit::TQmEdit(QWidget* parent) : QLineEdit(parent) {
  selColor_ = palette().color(QPalette::Highlight);
  color_ = palette().color(QPalette::Base);
  connect(this, &QLineEdit::textChanged, this, [this] { update(); });
  ApplyPalette();
}

TEditTexts TQmEdit::Texts() const {
  TEditTexts t = texts_;
  t.Text = text().toStdString();
  return t;
}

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
  if (mode_ == TTransMode::tmNone || mode_ == TTransMode::tmBorder)
    painter.fillRect(rect(), palette().color(QPalette::Base));
  if (!IsBorderless(mode_))
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
  const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QString text = PaintedText();
  const QFontMetrics fm(font());
  const TTextOffset o = EditTextOffset(HorzAlignment(), vAlignment_, client.width(),
                                       client.height(), fm.horizontalAdvance(text), fm.height());
  painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
  painter.drawText(QPoint(client.left() + o.X, client.top() + o.Y + fm.ascent()), text);
}

namespace {

class TKeyFilter : public QObject {
 public:
  TKeyFilter(QLineEdit& edit, TKeyFilterKind kind) : QObject(&edit), edit_(edit), kind_(kind) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
      return false;
    const char32_t original = text.toUcs4().value(0);
    // Escape, Return and Tab are no input: they reach the edit and its dialog untouched.
    if (original < 0x20 && original != '\b') return false;
    char32_t ch = original;
    const std::string current = edit_.text().toStdString();
    switch (kind_) {
      case TKeyFilterKind::kfInt:
        FilterIntKey(ch);
        break;
      case TKeyFilterKind::kfFloat:
        FilterFloatKey(current, ch);
        break;
      case TKeyFilterKind::kfSignedFloat:
        FilterSignedFloatKey(current, ch);
        break;
    }
    return ch == 0;  // a discarded key never reaches the edit
  }

 private:
  QLineEdit& edit_;
  TKeyFilterKind kind_;
};

}  // namespace

void InstallKeyFilter(QLineEdit& edit, TKeyFilterKind kind) {
  edit.installEventFilter(new TKeyFilter(edit, kind));
}

}  // namespace zephra::ui
