#include "base/ui/mnemonics.h"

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

void MarkLetters(const QList<QAction*>& actions) {
  QSet<QChar> taken;
  for (const QAction* action : actions)
    if (const QChar c = MnemonicOf(action->text()); !c.isNull()) taken.insert(c);
  for (QAction* action : actions) {
    if (action->isSeparator() || !MnemonicOf(action->text()).isNull()) continue;
    QString text = action->text();
    if (!text.contains("&&")) text.replace("&", "&&");
    const int at = FreeLetter(text, taken);
    if (at < 0) continue;
    taken.insert(text[at].toLower());
    text.insert(at, '&');
    action->setText(text);
  }
  for (QAction* action : actions)
    if (QMenu* menu = action->menu()) MarkLetters(menu->actions());
}

}  // namespace

QChar MnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1].toLower();
    ++i;
  }
  return {};
}

void AddMnemonics(QMenuBar& bar) { MarkLetters(bar.actions()); }

void AddMnemonics(QMenu& menu) { MarkLetters(menu.actions()); }

}  // namespace zephra::ui
