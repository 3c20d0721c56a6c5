#pragma once

// The fan-grid picture painted with QPainter, and the window that shows it (a click
// closes it).

#include <QDialog>
#include <QImage>
#include <QRectF>
#include <string>

#include "viewer/core/pic_plenivo.h"

namespace zephra::viewer {

// Paints a fan-grid picture's layout: housing in cabinet projection, fan positions,
// rails, inner areas and dimensions.
class TPlenivoRenderer {
 public:
  // Loads "OpenFan.png" and "CloseFan.png" (an error when missing) and "ExtVent.png"
  // (left empty when missing) from the folder.
  void LoadPictures(const std::string& picsDir);
  // The size the layout needs at least (the picture size, grown by the dimensions).
  static QSize NeededSize(const TPicPlenivo& pic, QSize pictureSize);
  // Where the depth dimensions (lines and texts) and the legend of the XRC mode stand
  // (empty without a legend): the legend clear of the depth dimensions.
  static QRectF DepthBox(const TPicPlenivo& pic);
  static QRectF LegendBox(const TPicPlenivo& pic);
  void Paint(QPainter& painter, const TPicPlenivo& pic) const;

 private:
  QImage openFan_, closeFan_, extVent_;
};

// The fan view's fan-grid picture (ImageFG): the drawing window made without being
// shown, given the grid, asked for its picture size (pictures from picsDir), painted
// onto an image 100 pixels larger each way, and freed.
QImage FanGridImage(const TPicPlenivo& grid, const std::string& picsDir);

class TFormPic : public QDialog {
 public:
  explicit TFormPic(QWidget* parent = nullptr);
  TPicPlenivo& Pic() { return pic_; }
  // CreatePicture with the pictures of the folder; the window takes the picture size.
  void CreatePicture(int& IHeight, int& IWidth, const std::string& picsDir);
  // The picture into an image of its size.
  QImage Render() const;
  // The picture onto a canvas.
  void PaintCanvas(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TPicPlenivo pic_;
  TPlenivoRenderer renderer_;
  QSize size_;
};

}  // namespace zephra::viewer
