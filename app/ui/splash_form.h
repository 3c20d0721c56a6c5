#pragma once

// The splash window: start picture, the text line of the current start-up step and
// the two progress rings, shown by the main block before the main window is made; it
// closes at the later of one second and the end of the start-up and then frees itself.

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <string>

#include "app/core/splash.h"

class TFormSplash : public QWidget {
  Q_OBJECT

 public:
  // appDir: the program folder holding "res.dat"; title: the application title.
  TFormSplash(const std::string& appDir, const std::string& title, QWidget* parent = nullptr);

  zephra::TSplashModel& Model() { return model_; }
  // Tells the splash the start-up is done; it closes when its second is over too.
  void SetInitializationDone(bool done);
  // Program folder + file name into the picture, else no picture.
  void SetSplashPic(const std::string& fileName);
  // An extra picture below; the window grows by its height (350 without one).
  void SetTempPic(const std::string& fileName);
  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadStartPicture(const std::string& title);
  void Repaint();
  void CloseWhenDone(bool close);

  std::string appDir_;
  zephra::TSplashModel model_;
  QPixmap picture_;
  QPixmap tempPicture_;
  QTimer timer_;
};
