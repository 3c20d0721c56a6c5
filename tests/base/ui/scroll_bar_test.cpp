// The scroll bars' look: the handle stands out from its track, so a user sees where a
// list stands and grabs the handle, not the track.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <string>

#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

struct TBarCase {
  const char* Name;
  Qt::Orientation Orientation;
  int Value;  // of 0 to 100
};

void PrintTo(const TBarCase& c, std::ostream* os) { *os << c.Name; }

class ScrollBarLookTest : public ::testing::TestWithParam<TBarCase> {};

// The middle of the handle is clearly darker than the middle of the track beside it (on
// its longer side), at either end and between.
TEST_P(ScrollBarLookTest, HandleIsDarkerThanItsTrack) {
  QScrollBar bar(GetParam().Orientation);
  bar.setRange(0, 100);
  bar.setPageStep(60);
  bar.setValue(GetParam().Value);
  bar.resize(GetParam().Orientation == Qt::Horizontal ? QSize(400, bar.sizeHint().height())
                                                      : QSize(bar.sizeHint().width(), 400));
  const test::TScrollBarShot shot = test::ShotOfScrollBar(bar);
  ASSERT_FALSE(shot.Handle.isEmpty());
  const bool across = GetParam().Orientation == Qt::Horizontal;
  const int before =
      across ? shot.Handle.left() - shot.Track.left() : shot.Handle.top() - shot.Track.top();
  const int after = across ? shot.Track.right() - shot.Handle.right()
                           : shot.Track.bottom() - shot.Handle.bottom();
  ASSERT_GT(std::max(before, after), 8) << "no track beside the handle";
  QPoint track = shot.Track.center();
  (across ? track.rx() : track.ry()) =
      before > after ? (across ? shot.Track.left() : shot.Track.top()) + before / 2
                     : (across ? shot.Handle.right() : shot.Handle.bottom()) + after / 2;
  const int handle = shot.LightnessAt(shot.Handle.center());
  const int free = shot.LightnessAt(track);
  EXPECT_LE(handle + 40, free) << "handle " << handle << ", track " << free;
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollBarLookTest,
                         ::testing::Values(TBarCase{"AcrossAtStart", Qt::Horizontal, 0},
                                           TBarCase{"AcrossBetween", Qt::Horizontal, 30},
                                           TBarCase{"AcrossAtEnd", Qt::Horizontal, 100},
                                           TBarCase{"DownAtStart", Qt::Vertical, 0},
                                           TBarCase{"DownAtEnd", Qt::Vertical, 100}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
