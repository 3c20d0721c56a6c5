/*
 * Shows the progress of an operation as a ring with percent digits in a small frameless window,
 * and lets Esc stop it. The progress is kept in state_, where the screen registers as the view:
 * Changed brings the child widgets in line with it and schedules painting, Step gets the window
 * drawn while the operation runs, and the paint routines read the value from state_ themselves.
 * Esc is caught by a filter on the whole application, which AllowCancel installs and the
 * destructor removes. TProgressWindow wraps this in a fixed order: set up, show, then NextStep.
 */
#include "base/ui/search_screen.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "base/i18n/translations.h"
#include "base/ui/qm_edit.h"
#include "base/ui/screen_area.h"

namespace zephra::ui {

namespace {

const QColor kBoxColor(235, 235, 235);
const QColor kRingBorder(201, 202, 205);

// Modifiers are not looked at, so Shift+Esc counts too. The cast is valid because Qt delivers
// these three event types as QKeyEvent.
bool IsEscape(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    default:
      return false;
  }
}

}  // namespace

// The sub progress bar: a framed bar with its value.
class TSubBar : public QWidget {
 public:
  TSubBar(TFormSearchScreen* screen) : QWidget(screen), screen_(screen) {}

 protected:
  // The bar has no state of its own: value and colours belong to the screen, which is why Changed
  // and SetSubColor call update on the bar.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    screen_->DrawSubBar(p);
  }

 private:
  TFormSearchScreen* screen_;
};

TFormSearchScreen::TFormSearchScreen(QWidget* owner) : QWidget(owner, Qt::Tool) {
  // The window takes no keyboard focus, so key presses go to the program's other windows; Esc
  // therefore has to be caught by the application-wide filter.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus);
  setObjectName("FormSearchScreen");
  // White is the colour key: only the ring and the boxes on it are seen.
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(250, 250);
  QFont f("Segoe UI");
  f.setPixelSize(11);
  setFont(f);

  infoPanel_ = new QFrame(this);
  infoPanel_->setObjectName("Panel_Info");
  // 140 px wide from x = 55 is centred in the 250 px window: 55 + 70 = 125.
  infoPanel_->setGeometry(55, 56, 140, 49);
  infoPanel_->setAutoFillBackground(true);
  QPalette panel = infoPanel_->palette();
  panel.setColor(QPalette::Window, kBoxColor);
  infoPanel_->setPalette(panel);
  infoLabel_ = new QLabel(infoPanel_);
  infoLabel_->setObjectName("Label_Info");
  infoLabel_->setGeometry(0, 0, 140, 49);
  infoLabel_->setAlignment(Qt::AlignCenter);
  infoLabel_->setWordWrap(true);
  infoPanel_->hide();

  escHint_ = new TQmEdit(this);
  escHint_->setObjectName("QmEdit_Esc");
  escHint_->setGeometry(55, 147, 140, 25);
  escHint_->setAlignment(Qt::AlignCenter);
  escHint_->setReadOnly(true);
  escHint_->setFocusPolicy(Qt::NoFocus);
  QFont hint("Segoe UI");
  hint.setPixelSize(13);
  escHint_->setFont(hint);
  escHint_->SetColor(kBoxColor);
  escHint_->SetAlignVertical(TVAlignment::vtaCenter);
  escHint_->SetTransparentMode(TTransMode::tmBorder);
  escHint_->hide();

  subBar_ = new TSubBar(this);
  subBar_->setObjectName("SubProgressBar");
  subBar_->setGeometry(55, 173, 140, 17);
  subBar_->hide();

  // Registered last, as Changed uses the panel, the hint and the bar without null checks.
  state_.SetView(this);
}

TFormSearchScreen::~TFormSearchScreen() {
  state_.SetView(nullptr);
  // The application object may already be gone when the screen is destroyed.
  if (filterInstalled_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

std::unique_ptr<TFormSearchScreen> TFormSearchScreen::CreateSmall(QWidget* owner) {
  auto screen = std::make_unique<TFormSearchScreen>(owner);
  screen->setFixedSize(150, 150);
  // A point size above 0 takes precedence over the pixel size in DrawRing. The ring itself needs
  // no setting, as it is computed from the window's size.
  screen->digitPointSize_ = 22;
  // the hint and the bar under the ring, inside the small window
  screen->escHint_->setGeometry(5, 108, 140, 22);
  screen->subBar_->setGeometry(5, 130, 140, 14);
  return screen;
}

void TFormSearchScreen::AllowCancel() {
  state_.AllowCancel();
  // The filter stays installed until the destructor; eventFilter asks CancelAllowed for each
  // event, so Esc passes through whenever cancelling is not allowed.
  if (!filterInstalled_) {
    // Esc from any window of the program, as key or as shortcut, reaches no one else.
    QCoreApplication::instance()->installEventFilter(this);
    filterInstalled_ = true;
  }
}

void TFormSearchScreen::SetEscHint(const QString& text) { escHint_->setText(text); }

bool TFormSearchScreen::eventFilter(QObject* watched, QEvent* event) {
  if (state_.CancelAllowed() && IsEscape(event)) {
    // One keystroke arrives as ShortcutOverride, press and release. All three are swallowed, but
    // only the press cancels.
    if (event->type() == QEvent::KeyPress) state_.Cancel();
    // An accepted ShortcutOverride makes Qt deliver the key as an ordinary press instead of firing
    // a shortcut; that press then comes through here and cancels.
    event->accept();
    return true;
  }
  if (state_.CancelAllowed() && event->type() == QEvent::Shortcut) {
    // A shortcut on Esc (a dialog's reject) stops the operation instead.
    auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (shortcut->key() == QKeySequence(Qt::Key_Escape)) {
      state_.Cancel();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFormSearchScreen::SetColor(const QColor& color, const QColor& colorTo) {
  ringFrom_ = color;
  ringTo_ = colorTo;
  update();
}

void TFormSearchScreen::SetSubColor(const QColor& color, const QColor& colorTo) {
  subFrom_ = color;
  subTo_ = colorTo;
  subBar_->update();
}

void TFormSearchScreen::SetShowDigits(bool on) {
  showDigits_ = on;
  update();
}

void TFormSearchScreen::Changed() {
  if (state_.InfoVisible()) {
    infoLabel_->setText(QString::fromStdString(state_.Info()));
    infoPanel_->show();
  }
  escHint_->setVisible(state_.CancelAllowed());
  subBar_->setVisible(state_.SubVisible());
  subBar_->update();
  // Only schedules the paint; Step brings it to the screen while the operation keeps the event
  // loop waiting.
  update();
}

// With cancelling allowed, handlers of the whole program can run inside this call, so the running
// operation must tolerate that. Otherwise no input is handled.
void TFormSearchScreen::Step(bool cancelAllowed) {
  if (cancelAllowed)
    QApplication::processEvents();  // every pending event of the program, Esc included
  else if (isVisible())
    repaint();  // nothing but this window's paint
}

// The filter of screen_area.cpp handles only Qt::Window and Qt::Dialog, so this Qt::Tool window
// places itself. An owner centred at x = 100 on a screen starting at 0 would put the 250 px box at
// -24; MovedInside makes that 0.
void TFormSearchScreen::showEvent(QShowEvent* event) {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  QRect box(QPoint(), size());
  box.moveCenter(owner != nullptr && owner->isVisible() ? owner->frameGeometry().center()
                                                        : area.center());
  // whole inside the free area; a window larger than it keeps its top left corner there
  move(MovedInside(box, area).topLeft());
  QWidget::showEvent(event);
}

void TFormSearchScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawRing(painter);
}

// Only %1 is replaced, the lone % stays: 45 gives "45 %".
QString PercentText(int value) { return QString("%1 %").arg(value); }

// Painted from back to front: the progress is a full pie, and the inner circle drawn over it
// leaves just a band. At 250 px the outer circle is 246 px wide, the ring 236 and the inner circle
// 188.8, so the band is 23.6 px.
void TFormSearchScreen::DrawRing(QPainter& p) const {
  // The ring fills the window with margins of 2 px left, right and bottom.
  const QRectF area(2, 0, width() - 4, height() - 2);
  const double side = std::min(area.width(), area.height());
  const QRectF outer(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  // Outer ring of 5 px.
  QLinearGradient outerFill(outer.topLeft(), outer.bottomLeft());
  outerFill.setColorAt(0, QColor(209, 210, 213));
  outerFill.setColorAt(1, Qt::white);
  p.setPen(QPen(kRingBorder, 1));
  p.setBrush(outerFill);
  // Half a pixel inwards keeps the 1 px pen inside the square.
  p.drawEllipse(outer.adjusted(0.5, 0.5, -0.5, -0.5));
  // The progress ring on its background.
  const QRectF ring = outer.adjusted(5, 5, -5, -5);
  p.setPen(QPen(QColor(205, 202, 201), 1));
  p.setBrush(QColor(210, 212, 216));
  p.drawEllipse(ring);
  const int value = state_.Value();
  if (value > 0) {
    QLinearGradient fill(ring.topLeft(), ring.topRight());
    fill.setColorAt(0, ringFrom_);
    fill.setColorAt(1, ringTo_);
    QPainterPath arc;
    arc.moveTo(ring.center());
    // Qt counts angles counterclockwise from three o'clock: 90 starts at the top and a negative
    // sweep runs clockwise. A value of 25 sweeps -90 degrees, down to three o'clock.
    arc.arcTo(ring, 90, -360.0 * value / 100);
    arc.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(arc);
  }
  // Inner circle of 80 % of the ring.
  const double inner = ring.width() * 0.8;
  const QRectF innerRect(ring.center().x() - inner / 2, ring.center().y() - inner / 2, inner,
                         inner);
  p.setPen(QPen(kRingBorder, 1));
  p.setBrush(kBoxColor);
  p.drawEllipse(innerRect);
  if (showDigits_) {
    QFont digits("Segoe UI");
    digits.setBold(true);
    if (digitPointSize_ > 0)
      digits.setPointSize(digitPointSize_);
    else
      digits.setPixelSize(digitPixelSize_);
    p.setFont(digits);
    p.setPen(QColor(192, 192, 192));
    p.drawText(innerRect, Qt::AlignCenter, PercentText(value));
  }
}

void TFormSearchScreen::DrawSubBar(QPainter& p) const {
  // One pixel less each way, because drawRect with a 1 px pen reaches one pixel past the width and
  // height.
  const QRect r = subBar_->rect().adjusted(0, 0, -1, -1);
  p.fillRect(r, QColor(255, 210, 175));
  const int value = state_.SubValue();
  // Whole pixels, rounded down: at 139 px a value of 45 fills 62.
  const int filled = r.width() * value / 100;
  if (filled > 0) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, subFrom_);
    fill.setColorAt(0.5, subTo_);
    // The jump from 0.5 to 0.51 gives a hard edge at half height; the lower half keeps fixed
    // colours whatever SetSubColor was given.
    fill.setColorAt(0.51, QColor(255, 209, 173));
    fill.setColorAt(1, QColor(255, 219, 192));
    p.fillRect(QRect(r.left(), r.top(), filled, r.height()), fill);
  }
  // The frame comes after the fill, which would otherwise cover its left and top edges.
  p.setPen(QColor(192, 192, 192));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  QFont f("Tahoma");
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(r, Qt::AlignCenter, PercentText(value));
}

TProgressWindow::TProgressWindow(QWidget* owner, int steps, const std::string& caption, bool cancel)
    : screen_(std::make_unique<TFormSearchScreen>(owner)), caption_(caption) {
  screen_->SetStep(steps);
  screen_->GoToStart();
  if (!caption_.empty()) screen_->SetInfo(QString::fromStdString(caption_));
  if (cancel) {
    screen_->SetEscHint(QString::fromStdString(TranslateText("Esc = Abbrechen")));
    screen_->AllowCancel();
  }
  screen_->show();
  // show alone leaves the painting to the event loop; repaint draws the window before the
  // constructor returns.
  screen_->repaint();
}

void TProgressWindow::NextStep(const std::string& info) {
  // A caption given to the constructor stays for all steps; info is used only without one.
  screen_->State().NextStep(caption_.empty() ? info : caption_);
}

}  // namespace zephra::ui
