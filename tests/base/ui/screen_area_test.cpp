// A window of 1280 x 760 (least 1280 x 640) placed on screens of several sizes, with the
// frame the window manager puts around it: its wanted size where the screen's free room
// (the desktop's panels left out) allows, lower where it does not, its frame inside the
// room, on the screen it opens on; a screen too small for its least size shows its top
// left corner.

#include "base/ui/screen_area.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zephra::ui {
namespace {

struct FitCase {
  const char* Name;
  QRect Available;
  QSize Expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Name; }

class FittedIntoAreaTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedIntoAreaTest, FrameInsideTheFreeRoom) {
  const FitCase& c = GetParam();
  const QSize wanted(1280, 760);
  const QSize least(1280, 640);
  const QMargins frame(4, 30, 4, 4);
  const QRect client = FittedIntoArea(wanted, least, frame, c.Available);
  EXPECT_EQ(client.size(), c.Expected);
  // the frame starts inside the room and ends inside it where the room is large enough
  const QRect framed = client.marginsAdded(frame);
  EXPECT_GE(framed.left(), c.Available.left());
  EXPECT_GE(framed.top(), c.Available.top());
  if (framed.width() <= c.Available.width()) {
    EXPECT_LE(framed.right(), c.Available.right());
  }
  if (framed.height() <= c.Available.height()) {
    EXPECT_LE(framed.bottom(), c.Available.bottom());
  }
  if (c.Expected == least) {
    EXPECT_EQ(framed.topLeft(), c.Available.topLeft());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittedIntoAreaTest,
    ::testing::Values(
        // 1366 x 768 with a panel of 32 px at the bottom
        FitCase{"LaptopPanelBelow", QRect(0, 0, 1366, 736), QSize(1280, 702)},
        // 1280 x 800 with a panel of 27 px at the top: as wide as the window may be
        FitCase{"PanelAbove", QRect(0, 27, 1280, 773), QSize(1280, 739)},
        FitCase{"LargeScreen", QRect(0, 0, 1920, 1040), QSize(1280, 760)},
        // the second of two screens side by side
        FitCase{"SecondScreen", QRect(1920, 0, 1366, 740), QSize(1280, 706)},
        FitCase{"TooSmallForTheLeastSize", QRect(0, 0, 1024, 600), QSize(1280, 640)}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
