#include "base/ui/list_keys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace zephra::ui {

namespace {

class TReturnOpens : public QObject {
 public:
  TReturnOpens(QAbstractItemView& view, std::function<void()> open)
      : QObject(&view), view_(view), open_(std::move(open)) {
    view.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &view_) return false;
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
      MarkCurrent();
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
          (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
      MarkCurrent();
      if (view_.selectionModel()->hasSelection()) open_();
      event->accept();
      return true;
    }
    return false;
  }

 private:
  // The current row (else the first) marked when none is.
  void MarkCurrent() {
    const QAbstractItemModel* model = view_.model();
    if (model == nullptr || model->rowCount() == 0 || view_.selectionModel()->hasSelection())
      return;
    MarkRow(view_, view_.currentIndex().isValid() ? view_.currentIndex().row() : 0);
  }

  QAbstractItemView& view_;
  std::function<void()> open_;
};

}  // namespace

void OpenRowsOnReturn(QAbstractItemView& view, std::function<void()> open) {
  new TReturnOpens(view, std::move(open));
}

void MarkRow(QAbstractItemView& view, int row) {
  const QModelIndex index = view.model()->index(row, 0);
  if (!index.isValid()) return;
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(index);
}

}  // namespace zephra::ui
