#pragma once

// The slide show of the slide image without widgets: drawn sizes and places, the set-up
// of a slide and the two timer ticks. The timers themselves belong to the widget, which
// follows SlideTimerOn/SlideInterval and BreakTimerOn/BreakTime after each call.

#include <string>

#include "base/ui/label_layout.h"

namespace zephra::ui {

enum class TSlideMode { smNone, smLeftRight, smRightLeft, smTopBottom, smBottomTop };

// The images a slide show reads: names, indexes and natural sizes.
class ISlideImages {
 public:
  virtual ~ISlideImages() = default;
  virtual int Count() const = 0;
  virtual TPoint ImageSize(int index) const = 0;  // width, height
  virtual std::string Name(int index) const = 0;
  virtual int IndexOf(const std::string& name) const = 0;  // -1 when missing
};

class TSlideState {
 public:
  // The collection (not owned); null when removed.
  void SetImages(const ISlideImages* images);
  const ISlideImages* Images() const { return images_; }
  void SetControlSize(int width, int height);

  bool StartSlide() const { return SlideTimerOn || BreakTimerOn; }
  void SetStartSlide(bool value);
  void SetSlideMode(TSlideMode mode) { mode_ = mode; }
  TSlideMode SlideMode() const { return mode_; }
  void SetBreakTime(int ms);
  void SetSlideTime(int ms);
  int SlideTime() const { return slideTime_; }
  void SetImageWidth(int value);
  void SetImageHeight(int value);
  void SetImageIndex(int value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageName(const std::string& name);
  const std::string& ImageName() const { return imageName_; }
  int LastIndex() const { return lastIndex_; }
  void SetCenter(bool value);
  bool Center() const { return center_; }
  void SetPropotional(bool value);
  int PxPerStep() const { return pxPerStep_; }
  TPoint Offset() const { return {imageLeft_, imageTop_}; }
  void SetOffset(TPoint offset) { imageLeft_ = offset.X, imageTop_ = offset.Y; }

  bool HasImage(int index) const;
  // Drawn width and height of an image (the control's size for a missing one).
  TPoint ImageSize(int index) const;
  TRect ImageRect(int index, bool center) const;
  // The name wins: ImageIndex follows ImageName when they disagree.
  void SyncImageIndex();
  void SetupSlide();
  void BreakTimerTick();
  void SlideTimerTick();

  bool SlideTimerOn = false;
  int SlideInterval = 20;
  bool BreakTimerOn = false;
  int BreakTime = 1000;

 private:
  const ISlideImages* images_ = nullptr;
  int controlWidth_ = 105, controlHeight_ = 105;
  TSlideMode mode_ = TSlideMode::smNone;
  int pxPerStep_ = 1;
  int slideTime_ = 100;
  bool center_ = false;
  int imageLeft_ = 0, imageTop_ = 0;
  int imageWidth_ = -1, imageHeight_ = -1;
  std::string imageName_;
  int imageIndex_ = -1;
  int lastIndex_ = 0;
  bool proportional_ = false;
};

}  // namespace zephra::ui
