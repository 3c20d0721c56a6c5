#pragma once

// A layout that sets its widgets in a row, left to right in the order they were added, and
// carries on in a further row where the width runs out: a row of buttons whose captions
// are long in one language does not widen its window, it takes two rows instead.

#include <QLayout>
#include <QList>

namespace zephra::ui {

class TFlowLayout : public QLayout {
 public:
  explicit TFlowLayout(QWidget* parent = nullptr);
  ~TFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items within `rect` (only when `place`); the height the rows take.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
};

}  // namespace zephra::ui
