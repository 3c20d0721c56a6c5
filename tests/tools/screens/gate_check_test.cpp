// The command check of the screenshot tool on made-up windows: a window whose figure edit
// refuses the typed text passes with every widget the mouse works pressed; a press that
// reaches its widget without a refusal is reported with the widget's path.
#include "tools/screens/gate_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "base/messages.h"
#include "base/text/range_refusal.h"
#include "base/ui/figure_edit.h"
#include "tools/screens/layout_check.h"

namespace zephra::ui {
namespace {

TEST(GateCheckTest, PassesWhereTheGateRefusesAndNamesEachPressPastIt) {
  for (const bool refuses : {true, false}) {
    SCOPED_TRACE(refuses ? "refusing rule" : "rule taking every text");
    RecordedMessages messages;
    QWidget window;
    window.setObjectName("Window");
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit("7");
    layout->addWidget(edit);
    if (refuses)
      InstallFigureRule(*edit, {TValueRange{"Discount:", 0, 100, true}, &messages});
    else
      InstallFigureRule(*edit, {[](const std::string&) { return std::string(); }, &messages});
    auto* button = new QPushButton("Add group");
    button->setObjectName("GB_AddGroup");
    layout->addWidget(button);
    auto* list = new QListWidget;
    list->setObjectName("Pages");
    list->addItems({"Overview", "Payback"});
    layout->addWidget(list);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int pressed = 0;
    const std::vector<TLayoutViolation> found = CheckCommandGate(
        window, [&] { return messages.Entries().size(); }, &pressed);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(edit->text(), "7");
    if (refuses) {
      EXPECT_TRUE(found.empty()) << found.front().Widget << ": " << found.front().Problem;
      EXPECT_EQ(messages.Entries().size(), 2u);
      continue;
    }
    std::vector<std::string> named;
    for (const TLayoutViolation& v : found) named.push_back(v.Widget + ": " + v.Problem);
    EXPECT_EQ(named, (std::vector<std::string>{
                         "Window/GB_AddGroup: the press reached it past a refused figure",
                         "Window/GB_AddGroup: pressed without the figure's refusal",
                         "Window/Pages: the press reached it past a refused figure",
                         "Window/Pages: pressed without the figure's refusal"}));
  }
}

}  // namespace
}  // namespace zephra::ui
