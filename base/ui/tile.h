#pragma once

// A tile: a picture with a main text and a sub text on a panel whose border shows
// whether it is marked. A click (and a double click) anywhere on it, its picture and
// texts included, is a click of the tile. The Tab key reaches it; with the focus it shows
// a dashed frame inside its border, and the space bar clicks it.

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace zephra::ui {

class Tile : public QFrame {
  Q_OBJECT

 public:
  // Border of a marked tile, RGB(192, 0, 0), and of one that is not, RGB(160, 160, 164).
  static const QColor kMarkedBorder;
  static const QColor kUnmarkedBorder;

  explicit Tile(QWidget* parent = nullptr);

  // False (and no picture) when the file cannot be loaded.
  bool SetPicture(const QString& fileName);
  // The picture's area (80 x 80 unless set).
  void SetPictureSize(const QSize& size);
  void SetMainText(const QString& text);
  void SetSubText(const QString& text);
  // The main text underlined (the active one of a row of tiles).
  void SetMainUnderline(bool on);
  QString MainText() const;
  QString SubText() const;
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }
  QColor BorderColor() const { return marked_ ? kMarkedBorder : kUnmarkedBorder; }
  // The frame that shows the focus: the palette's highlight, dashed, inside the border.
  static constexpr int kFocusInset = 4;

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* picture_;
  QLabel* main_;
  QLabel* sub_;
  bool marked_ = false;
};

}  // namespace zephra::ui
