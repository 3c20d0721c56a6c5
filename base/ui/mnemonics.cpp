#include "base/ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace zephra::ui {

namespace {

// The position of the letter to mark in text, -1 when every letter is taken: a word's
// first letter before any other.
int FreeLetter(const QString& text, const QSet<QChar>& taken) {
  for (const bool wordStart : {true, false}) {
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (!c.isLetterOrNumber() || taken.contains(c.toLower())) continue;
      if (wordStart && i > 0 && text[i - 1].isLetterOrNumber()) continue;
      return i;
    }
  }
  return -1;
}

// Marks a free letter in each text that marks none; the letters the texts mark already
// stay theirs. A text whose letters are all taken is left as it is.
QStringList MarkFreeLetters(QStringList texts) {
  QSet<QChar> taken;
  for (const QString& text : texts)
    if (const QChar c = MnemonicOf(text); !c.isNull()) taken.insert(c);
  for (QString& text : texts) {
    if (text.isEmpty() || !MnemonicOf(text).isNull()) continue;
    QString marked = text;
    if (!marked.contains("&&")) marked.replace("&", "&&");
    const int at = FreeLetter(marked, taken);
    if (at < 0) continue;
    taken.insert(marked[at].toLower());
    marked.insert(at, '&');
    text = marked;
  }
  return texts;
}

// Menu entries and buttons alike: each item's text marked by the rule above.
template <typename Item>
void MarkItems(const QList<Item*>& items) {
  QStringList texts;
  for (const Item* item : items) texts.push_back(item->text());
  texts = MarkFreeLetters(texts);
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->text() != texts[i]) items[i]->setText(texts[i]);
}

void MarkLetters(const QList<QAction*>& actions) {
  QList<QAction*> entries;
  for (QAction* action : actions)
    if (!action->isSeparator()) entries.push_back(action);
  MarkItems(entries);
  for (QAction* action : actions)
    if (QMenu* menu = action->menu()) MarkLetters(menu->actions());
}

}  // namespace

QChar MnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1].isSpace() ? QChar() : text[i + 1].toLower();
    ++i;
  }
  return {};
}

void AddMnemonics(QMenuBar& bar) { MarkLetters(bar.actions()); }

void AddMnemonics(QMenu& menu) { MarkLetters(menu.actions()); }

void AddMnemonics(const QList<QAbstractButton*>& buttons) { MarkItems(buttons); }

}  // namespace zephra::ui
