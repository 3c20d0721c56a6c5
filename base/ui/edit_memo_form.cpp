/*
 * Builds the memo dialog and holds its text to the two limits while the user edits. The line limit
 * is checked in the event filter when Enter is pressed, the length after each change of the text.
 * Both limits are read at that moment, so they can be set after construction, but a new MaxLength
 * cuts existing text only at its next change.
 */
#include "base/ui/edit_memo_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/input_check.h"

namespace zephra::ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFormEditMemo::TFormEditMemo(QWidget* parent) : QDialog(parent) {
  setObjectName("FormEditMemo");
  setWindowTitle("Edit BoM Comment");
  resize(554, 290);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->installEventFilter(this);
  layout->addWidget(Memo1, 1);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedWidth(100);
  auto* buttons = new QVBoxLayout(Panel1);
  GB_Close = new QPushButton(Q(TranslateText("Close")), Panel1);
  GB_Close->setObjectName("GB_Close");
  GB_Cancel = new QPushButton(Q(TranslateText("abbrechen")), Panel1);
  GB_Cancel->setObjectName("GB_Cancel");
  // Hidden from the start; a caller that wants a way to cancel has to show it.
  GB_Cancel->hide();
  buttons->addWidget(GB_Close);
  buttons->addWidget(GB_Cancel);
  buttons->addStretch();
  layout->addWidget(Panel1);
  connect(GB_Close, &QPushButton::clicked, this, [this] {
    // Set before accept(), whose signals may already lead the caller to read it.
    m_OK = true;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, [this] {
    m_OK = false;
    reject();
  });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { CutToMaxLength(); });
}

void TFormEditMemo::CutToMaxLength() {
  const QString text = Memo1->toPlainText();
  if (MaxLength <= 0 || text.size() <= MaxLength) return;
  QTextCursor cursor = Memo1->textCursor();
  const int position = std::min<int>(cursor.position(), MaxLength);
  // This emits textChanged again; the nested call finds the text at exactly MaxLength and returns,
  // which ends the recursion.
  Memo1->setPlainText(text.left(MaxLength));
  cursor = Memo1->textCursor();
  // setPlainText puts the cursor at the start, so it is set back, at most to the new end: with
  // MaxLength 10, a cursor at 12 goes to 10.
  cursor.setPosition(position);
  Memo1->setTextCursor(cursor);
}

bool TFormEditMemo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Returning true swallows the key before the editor can insert a line break.
    if (enter && !MemoAcceptsEnter(maxLines, Memo1->toPlainText().toStdString())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zephra::ui
