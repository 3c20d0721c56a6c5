// The keyboard's ways through the kit's windows: the Tab order in reading order and the
// letters of a menu bar's entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

#include "base/ui/mnemonics.h"
#include "base/ui/tab_order.h"

namespace zephra::ui {
namespace {

QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w = 60, int h = 24) {
  auto* button = new QPushButton(name, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, h);
  return button;
}

std::vector<std::string> Chain(QWidget* from, int count) {
  std::vector<std::string> names;
  for (QWidget* w = from; static_cast<int>(names.size()) < count; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) names.push_back(w->objectName().toStdString());
  return names;
}

// Widgets made in any order and placed by hand: rows top down, each row left to right
// (a taller widget and a lower one beside it share the row), a panel's stops together at
// the panel's place, a scroll area's stops those of its content.
TEST(ReadingTabOrderTest, RowsTopDownLeftToRightPanelsTogether) {
  QWidget window;
  window.resize(600, 400);
  Button(&window, "ok", 400, 350);
  Button(&window, "back", 10, 350);
  Button(&window, "cancel", 300, 352);
  auto* panel = new QFrame(&window);
  panel->setGeometry(300, 10, 250, 200);
  Button(panel, "panelLower", 10, 100);
  Button(panel, "panelUpper", 10, 10);
  Button(&window, "tall", 10, 10, 100, 150);
  Button(&window, "besideTall", 120, 60);
  auto* scroll = new QScrollArea(&window);
  scroll->setGeometry(10, 220, 300, 100);
  auto* content = new QWidget;
  content->resize(280, 300);
  Button(content, "scrolledRight", 150, 10);
  Button(content, "scrolledLeft", 10, 10);
  scroll->setWidget(content);
  SetReadingTabOrder(window);
  EXPECT_EQ(Chain(window.findChild<QWidget*>("tall"), 9),
            (std::vector<std::string>{"tall", "besideTall", "panelUpper", "panelLower",
                                      "scrolledLeft", "scrolledRight", "back", "cancel", "ok"}));
}

// The bar's own letters stay, every other entry gets the first free letter of a word, then
// any free letter; an entry of letters all taken gets none, a literal "&" stays one.
TEST(MnemonicsTest, FreeLettersWordStartsFirst) {
  QMenuBar bar;
  QMenu* file = bar.addMenu("&File");
  QMenu* tools = bar.addMenu("Tools");
  for (const char* text : {"Print", "Product selection", "Pp", "Open folder", "Quit && Ask"})
    file->addAction(text);
  file->addSeparator();
  QMenu* sub = file->addMenu("Copy diagram");
  sub->addAction("as Picture");
  tools->addAction("Options");
  AddMnemonics(bar);
  AddMnemonics(bar);  // a second time changes nothing
  std::vector<QString> texts;
  for (QAction* a : bar.actions()) texts.push_back(a->text());
  for (QAction* a : file->actions())
    if (!a->isSeparator()) texts.push_back(a->text());
  for (QAction* a : sub->actions()) texts.push_back(a->text());
  for (QAction* a : tools->actions()) texts.push_back(a->text());
  EXPECT_EQ(texts, (std::vector<QString>{"&File", "&Tools", "&Print", "Product &selection", "Pp",
                                         "&Open folder", "&Quit && Ask", "&Copy diagram",
                                         "&as Picture", "&Options"}));
  EXPECT_EQ(MnemonicOf("E&xtras"), QChar('x'));
  EXPECT_EQ(MnemonicOf("A&&B"), QChar());
}

}  // namespace
}  // namespace zephra::ui
