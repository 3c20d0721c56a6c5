/*
 * Draws a slide show as a widget around a separate state object: state_ decides which image shows,
 * at what offset and which timer should run, while this code feeds it the widget's size, the
 * collection and the timer ticks. Ticks change the state first, then SyncTimers brings the two
 * QTimers in line with it, then the widget is painted again. The collection is not owned, so the
 * pointer given to state_ has to be reset to null as soon as collection_ reads null, before the
 * state is used again.
 */
#include "base/ui/qm_slide_image.h"

#include <QPainter>

namespace zephra::ui {

void TImageCollection::Add(const QString& name, const QImage& image) {
  images_.push_back({name, image});
}

void TImageCollection::Clear() { images_.clear(); }

// The index is not checked here or in Name, so it must lie from 0 to Count() - 1.
TPoint TImageCollection::ImageSize(int index) const {
  const QImage& image = Image(index);
  return {image.width(), image.height()};
}

std::string TImageCollection::Name(int index) const {
  return images_[static_cast<std::size_t>(index)].Name.toStdString();
}

// Compares exactly, case included. Of two entries with the same name the one added first is found;
// -1 means none.
int TImageCollection::IndexOf(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  for (std::size_t i = 0; i < images_.size(); ++i)
    if (images_[i].Name == wanted) return static_cast<int>(i);
  return -1;
}

TQmSlideImage::TQmSlideImage(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
  state_.SetControlSize(105, 105);
  slideTimer_.setInterval(20);
  breakTimer_.setInterval(state_.BreakTime);
  connect(&slideTimer_, &QTimer::timeout, this, &TQmSlideImage::SlideTimerTick);
  connect(&breakTimer_, &QTimer::timeout, this, &TQmSlideImage::BreakTimerTick);
}

// The flags in state_ are what is wanted, isActive() is what runs; start or stop is called only
// where the two differ.
void TQmSlideImage::SyncTimers() {
  // A collection that went away is forgotten.
  if (!collection_) state_.SetImages(nullptr);
  slideTimer_.setInterval(state_.SlideInterval);
  breakTimer_.setInterval(state_.BreakTime);
  if (state_.SlideTimerOn != slideTimer_.isActive())
    state_.SlideTimerOn ? slideTimer_.start() : slideTimer_.stop();
  if (state_.BreakTimerOn != breakTimer_.isActive())
    state_.BreakTimerOn ? breakTimer_.start() : breakTimer_.stop();
}

void TQmSlideImage::SetImageCollection(TImageCollection* collection) {
  if (collection == collection_) return;
  // Without this the end of the old collection would later clear the images of the new one.
  if (collection_) disconnect(collection_, nullptr, this, nullptr);
  collection_ = collection;
  state_.SetImages(collection);
  if (collection)
    connect(collection, &QObject::destroyed, this, [this] { state_.SetImages(nullptr); });
  update();
}

void TQmSlideImage::SetStartSlide(bool on) {
  if (!collection_) state_.SetImages(nullptr);
  state_.SetStartSlide(on);
  SyncTimers();
  update();
}

void TQmSlideImage::SetSlideMode(TSlideMode mode) {
  state_.SetSlideMode(mode);
  update();
}

void TQmSlideImage::SetBreakTime(int ms) {
  state_.SetBreakTime(ms);
  SyncTimers();
}

void TQmSlideImage::SetSlideTime(int ms) { state_.SetSlideTime(ms); }

void TQmSlideImage::SetImageWidth(int width) {
  state_.SetImageWidth(width);
  update();
}

void TQmSlideImage::SetImageHeight(int height) {
  state_.SetImageHeight(height);
  update();
}

void TQmSlideImage::SetImageIndex(int index) {
  state_.SetImageIndex(index);
  update();
}

void TQmSlideImage::SetImageName(const QString& name) {
  state_.SetImageName(name.toStdString());
  update();
}

void TQmSlideImage::SetCenter(bool on) {
  state_.SetCenter(on);
  update();
}

void TQmSlideImage::SetPropotional(bool on) {
  state_.SetPropotional(on);
  update();
}

void TQmSlideImage::BreakTimerTick() {
  if (!collection_) state_.SetImages(nullptr);
  state_.BreakTimerTick();
  SyncTimers();
  update();
}

void TQmSlideImage::SlideTimerTick() {
  if (!collection_) state_.SetImages(nullptr);
  state_.SlideTimerTick();
  SyncTimers();
  repaint();  // at once, not just invalidated
}

void TQmSlideImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  state_.SetControlSize(width(), height());
}

// Scales the image to fill r. Needs a collection and a valid index, which the caller checks
// beforehand.
void TQmSlideImage::DrawImage(QPainter& painter, int index, const TRect& r) const {
  painter.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), collection_->Image(index));
}

void TQmSlideImage::paintEvent(QPaintEvent*) {
  if (!collection_) {
    state_.SetImages(nullptr);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  state_.SyncImageIndex();
  const int last = state_.LastIndex();
  const int current = state_.ImageIndex();
  if (state_.HasImage(last)) {
    // A slide under way: the previous image, the current one over it at its offset.
    const TPoint size = state_.ImageSize(last);
    // The frame has the size of the previous image, so the parts of the incoming one that still
    // lie outside it are cut off.
    QImage frame(size.X, size.Y, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
      // The inner block ends this painter before the frame itself is drawn from.
      QPainter p(&frame);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      DrawImage(p, last, {0, 0, size.X, size.Y});
      if (state_.HasImage(current)) DrawImage(p, current, state_.ImageRect(current, false));
    }
    // The frame is centred as a whole, which is why the current image was placed in it uncentred:
    // in a widget 105 wide a frame 85 wide starts at x = 10.
    QPoint at(0, 0);
    if (state_.Center()) at = QPoint((width() - size.X) / 2, (height() - size.Y) / 2);
    painter.drawImage(at, frame);
  } else if (state_.HasImage(current)) {
    DrawImage(painter, current, state_.ImageRect(current, state_.Center()));
  }
}

}  // namespace zephra::ui
