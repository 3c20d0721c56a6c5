#pragma once

#include <QDialog>
#include <array>

#include "app/core/packages.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zephra {

// The data packages: a button, progress bar and status label per package, a button
// for all, "cancel" while a download runs and "Close" (disabled meanwhile). The
// downloads run in the window's thread; events are processed between two files.
class TFormSelPackages : public QDialog {
  Q_OBJECT

 public:
  TFormSelPackages(TPackageQueue& queue, QWidget* parent = nullptr);
  ~TFormSelPackages() override;

  // No connection: the offline picture and notice, no package buttons.
  void SetOffline();
  void Translate();

 protected:
  void reject() override;  // Esc and the window's close: not while a download runs

 private:
  void ShowState();

  TPackageQueue& queue_;
  std::array<QPushButton*, kDataPackageCount> buttons_{};
  std::array<QProgressBar*, kDataPackageCount> bars_{};
  std::array<QLabel*, kDataPackageCount> labels_{};
  std::array<QLabel*, kDataPackageCount> captions_{};
  QPushButton *all_, *cancel_, *close_;
  QLabel *title_, *note_, *allLabel_, *offlinePicture_, *offlineLabel_;
};

}  // namespace zephra
