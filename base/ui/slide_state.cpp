/*
 * Runs a slide show as plain numbers and flags. BreakTimerTick takes the next image, lets
 * SetupSlide derive step and interval from its drawn size and puts the offset one extent outside;
 * SlideTimerTick then moves the offset back to 0 and hands over to the break timer. Setting the
 * index or the name looks up the other, and the name survives when the index falls to -1. The
 * drawn size from ImageSize is also the distance an image slides.
 */
#include "base/ui/slide_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zephra::ui {

namespace {

// The nearest integer, halves to even.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void TSlideState::SetImages(const ISlideImages* images) { images_ = images; }

void TSlideState::SetControlSize(int width, int height) {
  controlWidth_ = width;
  controlHeight_ = height;
}

// Starting arms just the break timer, so the next image comes after one break; an empty collection
// starts nothing. Stopping drops the index to -1 but keeps the name, by which SyncImageIndex can
// find the image again.
void TSlideState::SetStartSlide(bool value) {
  BreakTimerOn = value && images_ && images_->Count() > 0;
  if (!value) {
    imageLeft_ = imageTop_ = 0;
    SetImageIndex(-1);
    SlideTimerOn = false;
  }
}

void TSlideState::SetBreakTime(int ms) { BreakTime = std::max(ms, 100); }
// The least of 100 ms keeps SetupSlide's divisor, slideTime_ / 20.0, at 5 or more.
void TSlideState::SetSlideTime(int ms) { slideTime_ = std::max(ms, 100); }

// -1 takes the image's own width, 0 the control's, and a positive value is in pixels; anything
// lower is ignored.
void TSlideState::SetImageWidth(int value) {
  if (value < -1 || value == imageWidth_) return;
  imageWidth_ = value;
  imageLeft_ = imageTop_ = 0;
}

void TSlideState::SetImageHeight(int value) {
  if (value < -1 || value == imageHeight_) return;
  imageHeight_ = value;
  imageLeft_ = imageTop_ = 0;
}

void TSlideState::SetImageIndex(int value) {
  const int old = imageIndex_;
  // Cleared before the early return: going from 2 to 3 leaves 2 here, setting 3 again leaves -1.
  lastIndex_ = -1;
  if (value == old || value < -1) return;
  if (old >= 0) lastIndex_ = old;
  imageIndex_ = value;
  if (HasImage(value)) imageName_ = images_->Name(value);
}

void TSlideState::SetImageName(const std::string& name) {
  if (name == imageName_) return;
  imageName_ = name;
  if (images_) SetImageIndex(images_->IndexOf(name));
}

void TSlideState::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  if (imageWidth_ != 0 && imageHeight_ != 0) imageLeft_ = imageTop_ = 0;
}

void TSlideState::SetPropotional(bool value) {
  if (value == proportional_) return;
  proportional_ = value;
  imageLeft_ = imageTop_ = 0;
}

bool TSlideState::HasImage(int index) const {
  return images_ && index >= 0 && index < images_->Count();
}

TPoint TSlideState::ImageSize(int index) const {
  int w = controlWidth_, h = controlHeight_;
  if (HasImage(index)) {
    const TPoint size = images_->ImageSize(index);
    w = size.X, h = size.Y;
  }
  // A side of zero gives the ratio 1, so the divisions by x below stay defined.
  const double x = h > 0 && w > 0 ? static_cast<double>(w) / h : 1.0;
  int W = w, H = h;
  if (imageHeight_ >= 0) H = imageHeight_ == 0 ? controlHeight_ : imageHeight_;
  if (imageWidth_ >= 0) W = imageWidth_ == 0 ? controlWidth_ : imageWidth_;
  if (proportional_) {
    if (imageWidth_ >= 0 && imageHeight_ >= 0) {
      // The side further from its natural size leads: 200 x 100 asked for as 100 x 80 differs by
      // 100 and 20, so the width stays and the height becomes 50.
      if (std::abs(w - W) > std::abs(h - H))
        H = Nearest(W / x);
      else
        W = Nearest(x * H);
    } else if (imageWidth_ >= 0) {
      H = Nearest(W / x);
    } else if (imageHeight_ >= 0) {
      W = Nearest(x * H);
    }
  }
  // Shrinks by the natural ratio even when proportional_ is off. Fitting the height can widen the
  // image again, which takes a second round: at ratio 2, 10 x 200 in a 100 x 100 control becomes
  // 200 x 100, then 100 x 50.
  for (int round = 0; round < 4 && (W > controlWidth_ || H > controlHeight_); ++round) {
    if (W > controlWidth_) W = controlWidth_, H = Nearest(W / x);
    if (H > controlHeight_) H = controlHeight_, W = Nearest(x * H);
  }
  return {W, H};
}

TRect TSlideState::ImageRect(int index, bool center) const {
  const TPoint size = ImageSize(index);
  TRect r{imageLeft_, imageTop_, imageLeft_ + size.X, imageTop_ + size.Y};
  if (center) {
    const int dx = (controlWidth_ - (imageLeft_ + size.X)) / 2;
    const int dy = (controlHeight_ - (imageTop_ + size.Y)) / 2;
    r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  }
  return r;
}

void TSlideState::SyncImageIndex() {
  if (!images_ || imageName_.empty()) return;
  // The name is looked up only when the current image does not bear it, so among images of equal
  // name the chosen one stays.
  if (!HasImage(imageIndex_) || images_->Name(imageIndex_) != imageName_) {
    const int index = images_->IndexOf(imageName_);
    if (index != imageIndex_) SetImageIndex(index);
  }
}

void TSlideState::SetupSlide() {
  if (HasImage(imageIndex_)) imageName_ = images_->Name(imageIndex_);
  const TRect r = ImageRect(imageIndex_, false);
  int extent = 0;
  switch (mode_) {
    case TSlideMode::smNone:
      SlideInterval = slideTime_;
      pxPerStep_ = 1;
      return;
    case TSlideMode::smLeftRight:
    case TSlideMode::smRightLeft:
      extent = r.Width();
      break;
    case TSlideMode::smTopBottom:
    case TSlideMode::smBottomTop:
      extent = r.Height();
      break;
  }
  SlideInterval = 20;
  // A tick is 20 ms: 200 px in 1000 ms are 50 ticks of 4 px. For 20 px the step rounds from 0.4 to
  // 0, so it becomes 1 px and the interval grows to 1000 / 20 = 50 ms.
  pxPerStep_ = Nearest(extent / (slideTime_ / 20.0));
  if (pxPerStep_ <= 0) {
    pxPerStep_ = 1;
    // A zero extent has no speed: one pixel per slide time.
    SlideInterval = extent > 0 ? Nearest(static_cast<double>(slideTime_) / extent) : slideTime_;
  }
}

void TSlideState::BreakTimerTick() {
  if (!images_ || images_->Count() == 0) {  // collection removed or emptied
    BreakTimerOn = SlideTimerOn = false;
    return;
  }
  // Both the last index and -1 lead to image 0.
  SetImageIndex(imageIndex_ + 1 < images_->Count() ? imageIndex_ + 1 : 0);
  BreakTimerOn = false;
  const TRect r = ImageRect(imageIndex_, false);
  imageLeft_ = imageTop_ = 0;
  SetupSlide();
  SlideTimerOn = images_->Count() > 1;
  if (!SlideTimerOn) return;  // a single image shows at its place without sliding
  switch (mode_) {
    case TSlideMode::smLeftRight:
      imageLeft_ = -r.Width();
      break;
    case TSlideMode::smRightLeft:
      imageLeft_ = r.Width();
      break;
    case TSlideMode::smTopBottom:
      imageTop_ = -r.Height();
      break;
    case TSlideMode::smBottomTop:
      imageTop_ = r.Height();
      break;
    case TSlideMode::smNone:
      break;
  }
}

void TSlideState::SlideTimerTick() {
  if (!images_ || images_->Count() == 0) {  // collection removed or emptied
    BreakTimerOn = SlideTimerOn = false;
    return;
  }
  if (imageIndex_ < 0) {
    SlideTimerOn = false;
    return;
  }
  bool arrived = false;
  switch (mode_) {
    case TSlideMode::smLeftRight:
      imageLeft_ += pxPerStep_;
      arrived = imageLeft_ > 0;
      break;
    case TSlideMode::smRightLeft:
      imageLeft_ -= pxPerStep_;
      arrived = imageLeft_ < 0;
      break;
    case TSlideMode::smTopBottom:
      imageTop_ += pxPerStep_;
      arrived = imageTop_ > 0;
      break;
    case TSlideMode::smBottomTop:
      imageTop_ -= pxPerStep_;
      arrived = imageTop_ < 0;
      break;
    case TSlideMode::smNone:
      arrived = true;
      break;
  }
  // A step may overshoot: 103 px at 21 px a tick runs from -103 to -19 and then to 2, which is set
  // back to 0. An exact landing on 0 is not "arrived" but passes the test below as well.
  if (arrived) imageLeft_ = imageTop_ = 0;
  if (imageLeft_ == 0 && imageTop_ == 0) {
    SlideTimerOn = false;
    BreakTimerOn = true;
  }
}

}  // namespace zephra::ui
