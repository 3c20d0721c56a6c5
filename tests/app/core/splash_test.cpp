#include "app/core/splash.h"

#include <gtest/gtest.h>

namespace zephra::test {
namespace {

TEST(SplashModelTest, NineteenStepsOfTheStartUpFillTheRing) {
  TSplashModel splash;
  splash.SetSteps(19);
  EXPECT_FALSE(splash.ShowDigits) << "the start-up ring shows no per cent digits";
  for (int i = 1; i <= 19; ++i) {
    splash.NextStep("step " + std::to_string(i));
    EXPECT_NEAR(splash.Main.Position, i * 100.0 / 19, 1e-9) << i;
  }
  EXPECT_EQ(splash.Main.Text(), "100 %");
  EXPECT_EQ(splash.Info, "step 19");
}

TEST(SplashModelTest, CountModeAndPositionsInPercentMode) {
  TSplashModel splash;
  splash.SetCircProgress(2, 10);
  splash.NextStep(-1);
  splash.NextStep(-1);
  EXPECT_EQ(splash.Main.Position, 4);
  EXPECT_EQ(splash.Main.Text(), "4");
  splash.NextStep(7);
  EXPECT_EQ(splash.Main.Position, 7);

  splash.SetCircProgress(19);
  splash.NextStep(9.5);
  EXPECT_DOUBLE_EQ(splash.Main.Position, 50);
  EXPECT_EQ(splash.Main.Text(), "50 %");
}

TEST(SplashModelTest, SubRingCountsTheFilesOfAnUpdate) {
  TSplashModel splash;
  EXPECT_FALSE(splash.Sub.Visible);
  splash.SetSubProgress(1, 8);
  EXPECT_TRUE(splash.Sub.Visible);
  EXPECT_FALSE(splash.Sub.AsPercent);
  splash.SetSubProgress(5, 8);
  EXPECT_EQ(splash.Sub.Text(), "5");
  splash.SetSubProgress(0, 0);
  EXPECT_FALSE(splash.Sub.Visible);
}

// The two events that close the splash, in the order they come: the one-shot timer's
// tick ('t') and the end of the start-up ('d'). The tick is the minimum time, whenever
// the timer delivers it (a coarse timer may deliver it a few milliseconds early).
struct CloseCase {
  const char* name;
  const char* events;
  int closesAfter;  // index of the event after which the splash closes
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SplashCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SplashCloseTest, ClosesAtTheLaterOfTheTickAndDone) {
  TSplashModel splash;
  int closed = -1;
  const std::string events = GetParam().events;
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const bool close = events[i] == 'd' ? splash.SetInitializationDone(true) : splash.TimerTick();
    if (close && closed < 0) closed = i;
  }
  EXPECT_EQ(closed, GetParam().closesAfter);
  EXPECT_TRUE(splash.ShouldClose());
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashCloseTest,
                         ::testing::Values(CloseCase{"DoneBeforeTheTick", "dt", 1},
                                           CloseCase{"DoneAfterTheTick", "td", 1},
                                           CloseCase{"DoneTwice", "ddt", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplashModelTest, PictureNameFromTheTitle) {
  EXPECT_EQ(SplashPictureName("Zephra10"), "Start_Zephra10.jpg");
  EXPECT_EQ(SplashPictureName("Zephra 10 Pro"), "Start_Zephra_10_Pro.jpg");
}

}  // namespace
}  // namespace zephra::test
