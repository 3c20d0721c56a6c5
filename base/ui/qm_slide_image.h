#pragma once

// Shows one image of a collection and, when started, slides the next one in over it
// after each pause, from the side the slide mode names; after the last image the show
// starts again at the first.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "base/ui/slide_state.h"

namespace zephra::ui {

// Named images, read by slide images (not owned by them).
class TImageCollection : public QObject, public ISlideImages {
  Q_OBJECT

 public:
  using QObject::QObject;
  void Add(const QString& name, const QImage& image);
  void Clear();
  const QImage& Image(int index) const { return images_[static_cast<std::size_t>(index)].Image; }

  int Count() const override { return static_cast<int>(images_.size()); }
  TPoint ImageSize(int index) const override;
  std::string Name(int index) const override;
  int IndexOf(const std::string& name) const override;

 private:
  struct TEntry {
    QString Name;
    QImage Image;
  };
  std::vector<TEntry> images_;
};

class TQmSlideImage : public QWidget {
  Q_OBJECT

 public:
  explicit TQmSlideImage(QWidget* parent = nullptr);

  void SetImageCollection(TImageCollection* collection);
  TImageCollection* ImageCollection() const { return collection_; }
  void SetStartSlide(bool on);
  bool StartSlide() const { return state_.StartSlide(); }
  void SetSlideMode(TSlideMode mode);
  void SetBreakTime(int ms);
  void SetSlideTime(int ms);
  void SetImageWidth(int width);
  void SetImageHeight(int height);
  void SetImageIndex(int index);
  void SetImageName(const QString& name);
  void SetCenter(bool on);
  void SetPropotional(bool on);

  TSlideState& State() { return state_; }
  const QTimer& SlideTimer() const { return slideTimer_; }
  const QTimer& BreakTimer() const { return breakTimer_; }
  // One tick of each timer, as the timers call them.
  void BreakTimerTick();
  void SlideTimerTick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SyncTimers();
  void DrawImage(QPainter& painter, int index, const TRect& rect) const;

  TSlideState state_;
  QPointer<TImageCollection> collection_;
  QTimer slideTimer_;
  QTimer breakTimer_;
};

}  // namespace zephra::ui
