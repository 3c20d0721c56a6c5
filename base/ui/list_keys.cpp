#include "base/ui/list_keys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace zephra::ui {

namespace {

// Return or Enter, alone (the keypad's too).
bool IsReturn(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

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
    } else if (IsReturn(*event)) {
      // a row not marked yet is marked now and opens on the next Return
      if (view_.selectionModel()->hasSelection())
        open_();
      else
        MarkCurrent();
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

class TReturnSearches : public QObject {
 public:
  TReturnSearches(QWidget& field, std::function<void()> search)
      : QObject(&field), search_(std::move(search)) {
    field.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsReturn(*event)) return false;
    event->accept();
    const QPointer<QWidget> fields = static_cast<QWidget*>(watched);
    const QPointer<QWidget> window = fields->window();
    const QPointer<QWidget> field = window->focusWidget();
    search_();
    // a search that disables the window for a while sends the focus away from the fields:
    // it comes back to the field (a search that moves it on among them keeps it there)
    QWidget* now = window != nullptr ? window->focusWidget() : nullptr;
    const bool away =
        now == nullptr || fields == nullptr || (now != fields && !fields->isAncestorOf(now));
    if (away && field != nullptr && field->isEnabled() && field->isVisible())
      field->setFocus(Qt::OtherFocusReason);
    return true;
  }

 private:
  std::function<void()> search_;
};

}  // namespace

void OpenRowsOnReturn(QAbstractItemView& view, std::function<void()> open) {
  new TReturnOpens(view, std::move(open));
}

void SearchOnReturn(std::initializer_list<QWidget*> fields, std::function<void()> search) {
  for (QWidget* field : fields) new TReturnSearches(*field, search);
}

void MarkRow(QAbstractItemView& view, int row) {
  const QModelIndex index = view.model()->index(row, 0);
  if (!index.isValid()) return;
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(index);
}

}  // namespace zephra::ui
