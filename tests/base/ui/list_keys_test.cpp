// A list and its search fields by the keyboard: Return opens only a row shown marked, and
// Return in a field searches without reaching the dialog's default button.
#include "base/ui/list_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/prompts.h"
#include "base/ui/figure_edit.h"

namespace zephra::ui {
namespace {

// A dialog with search fields in a panel, a list of three rows and a default button that
// would take a row.
struct TListDialog {
  TListDialog() {
    auto* layout = new QVBoxLayout(&dialog);
    fields = new QWidget(&dialog);
    auto* fieldLayout = new QVBoxLayout(fields);
    figure = new QLineEdit("300", fields);
    InstallFigureRule(*figure, {TValueRange{"Figure", 0, 1000, true}, &prompts});
    box = new QComboBox(fields);
    box->addItems({"a", "b"});
    fieldLayout->addWidget(figure);
    fieldLayout->addWidget(box);
    model.setColumnCount(1);
    for (const char* row : {"one", "two", "three"}) model.appendRow(new QStandardItem(row));
    list = new QTreeView(&dialog);
    list->setModel(&model);
    take = new QPushButton("Take", &dialog);
    take->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{fields, list, take}) layout->addWidget(w);
    QObject::connect(take, &QPushButton::clicked, [this] { ++taken; });
    OpenRowsOnReturn(*list, [this] { ++opened; });
    SearchOnReturn({fields}, [this] { ++searched; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
  }

  ScriptedPrompts prompts;
  QDialog dialog;
  QWidget* fields;
  QLineEdit* figure;
  QComboBox* box;
  QStandardItemModel model;
  QTreeView* list;
  QPushButton* take;
  int opened = 0, searched = 0, taken = 0;
};

// Return on a list with no row marked (the focus came by a click, which marks none) marks
// the current row and opens nothing; the next Return opens it.
TEST(ListKeysTest, ReturnOpensOnlyARowShownMarked) {
  TListDialog d;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
  d.list->setFocus(Qt::MouseFocusReason);
  d.list->selectionModel()->setCurrentIndex(d.model.index(1, 0), QItemSelectionModel::NoUpdate);
  ASSERT_FALSE(d.list->selectionModel()->hasSelection());
  QTest::keyClick(d.list, Qt::Key_Return);
  EXPECT_EQ(d.opened, 0);
  EXPECT_TRUE(d.list->selectionModel()->isRowSelected(1, {}));
  QTest::keyClick(d.list, Qt::Key_Enter);
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.taken, 0);
}

// Return or Enter in a field (an edit, a drop-down) searches and reaches no default button;
// the field keeps the focus. A figure its rule refuses searches nothing.
TEST(ListKeysTest, ReturnInAFieldSearchesAndPressesNoButton) {
  TListDialog d;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
  int expected = 0;
  for (QWidget* field : std::initializer_list<QWidget*>{d.figure, d.box}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      field->setFocus();
      QTest::keyClick(field, key);
      EXPECT_EQ(d.searched, ++expected);
      EXPECT_EQ(d.dialog.focusWidget(), field);
    }
  }
  d.figure->setFocus();
  d.figure->selectAll();
  QTest::keyClicks(d.figure, "abc");
  QTest::keyClick(d.figure, Qt::Key_Return);
  EXPECT_EQ(d.searched, expected) << "searched with a refused figure";
  EXPECT_EQ(d.prompts.Messages().size(), 1u);
  EXPECT_EQ(d.taken, 0);
  EXPECT_EQ(d.opened, 0);
  EXPECT_TRUE(d.dialog.isVisible());
}

}  // namespace
}  // namespace zephra::ui
