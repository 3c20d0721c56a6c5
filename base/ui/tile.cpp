/*
 * Stacks three labels on a panel and turns the left mouse button and the space bar into clicked
 * and doubleClicked. Mouse events on the labels arrive through eventFilter, those on the bare
 * panel through the mouse handlers. The mark and the focus exist only as frames drawn in
 * paintEvent, so each change of either asks for a repaint.
 */
#include "base/ui/tile.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "base/ui/drawing.h"

namespace zephra::ui {

// The high byte is blue, the low one red: 0xA4A0A0 has blue 0xA4 = 164 and green and red 0xA0 =
// 160, while 192 is red alone.
const QColor Tile::kMarkedBorder = ColorFromBgr(192);
const QColor Tile::kUnmarkedBorder = ColorFromBgr(0xA4A0A0);

Tile::Tile(QWidget* parent)
    : QFrame(parent), picture_(new QLabel(this)), main_(new QLabel(this)), sub_(new QLabel(this)) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  // Child widgets paint over the panel: a margin of 6 keeps them off the border (pixels 0 and 1)
  // and the focus frame (pixel 4).
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(2);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFixedSize(80, 80);
  main_->setAlignment(Qt::AlignCenter);
  main_->setWordWrap(true);
  QFont bold = main_->font();
  bold.setBold(true);
  main_->setFont(bold);
  sub_->setAlignment(Qt::AlignCenter);
  sub_->setWordWrap(true);
  sub_->hide();
  layout->addWidget(picture_, 0, Qt::AlignHCenter);
  layout->addWidget(main_);
  layout->addWidget(sub_);
  for (QLabel* child : {picture_, main_, sub_}) child->installEventFilter(this);
  picture_->hide();
}

bool Tile::SetPicture(const QString& fileName) {
  const bool loaded = LoadPngFitted(fileName, *picture_);
  picture_->setVisible(loaded);
  return loaded;
}

void Tile::SetPictureSize(const QSize& size) { picture_->setFixedSize(size); }

void Tile::SetMainText(const QString& text) { main_->setText(text); }

void Tile::SetSubText(const QString& text) {
  sub_->setText(text);
  sub_->setVisible(!text.isEmpty());
}

void Tile::SetMainUnderline(bool on) {
  QFont font = main_->font();
  font.setUnderline(on);
  main_->setFont(font);
}

QString Tile::MainText() const { return main_->text(); }
QString Tile::SubText() const { return sub_->text(); }

void Tile::SetMarked(bool marked) {
  marked_ = marked;
  update();
}

void Tile::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(BorderColor(), 2));
  // The 2 px pen is centred on its line, so the inset of 1 keeps its full width inside the tile.
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    // drawRect reaches one pixel past the rectangle's size, hence the extra -1: in a tile 100 px
    // wide the lines lie at 4 and 95, four pixels from either edge.
    painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
  }
}

void Tile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

void Tile::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  update();
}

void Tile::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  update();
}

void Tile::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the tile is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

// Qt sends a release before and after the double click, so the listener gets clicked,
// doubleClicked and clicked again.
void Tile::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

bool Tile::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) emit clicked();
    // Consumed, as the label would otherwise pass the event up to the tile, whose
    // mouseReleaseEvent would emit a second click.
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) emit doubleClicked();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zephra::ui
