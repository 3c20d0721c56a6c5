// The flow layout: its items in one row where the width holds them, in further rows in
// their order where it does not, each at its full size; never narrower than its widest.

#include "base/ui/flow_layout.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

struct FlowCase {
  const char* Name;
  int Width;
  std::vector<int> Rows;  // the row of each button
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.Name; }

class FlowLayoutTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLayoutTest, WrapsInOrderAtFullSize) {
  const FlowCase& c = GetParam();
  QWidget box;
  auto* flow = new TFlowLayout(&box);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->setSpacing(10);
  std::vector<QPushButton*> buttons;
  const std::vector<int> widths{100, 60, 120};
  for (int width : widths) {
    auto* b = new QPushButton(&box);
    b->setFixedSize(width, 30);
    flow->addWidget(b);
    buttons.push_back(b);
  }
  EXPECT_EQ(flow->minimumSize(), QSize(120, 30));
  EXPECT_EQ(flow->sizeHint(), QSize(300, 30));
  flow->setGeometry(QRect(0, 0, c.Width, flow->heightForWidth(c.Width)));
  int x = 0, row = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const QRect place = buttons[i]->geometry();
    if (c.Rows[i] != row) x = 0;
    row = c.Rows[i];
    EXPECT_EQ(place.size(), QSize(widths[i], 30)) << i;
    EXPECT_EQ(place.topLeft(), QPoint(x, row * 40)) << i;
    EXPECT_LE(place.right(), c.Width - 1) << i;
    x = place.right() + 1 + 10;
  }
  EXPECT_EQ(flow->heightForWidth(c.Width), c.Rows.back() * 40 + 30);
}

INSTANTIATE_TEST_SUITE_P(Widths, FlowLayoutTest,
                         ::testing::Values(FlowCase{"OneRow", 300, {0, 0, 0}},
                                           FlowCase{"TwoRows", 299, {0, 0, 1}},
                                           FlowCase{"ThreeRows", 120, {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
