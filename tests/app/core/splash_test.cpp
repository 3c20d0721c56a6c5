#include "app/core/splash.h"

#include <gtest/gtest.h>

namespace zephra::test {
namespace {

TEST(SplashModelTest, NineteenStepsOfTheStartUpFillTheRing) {
  TSplashModel splash([] { return 0; });
  splash.SetSteps(19);
  for (int i = 1; i <= 19; ++i) {
    splash.NextStep("step " + std::to_string(i));
    EXPECT_NEAR(splash.Main.Position, i * 100.0 / 19, 1e-9) << i;
  }
  EXPECT_EQ(splash.Main.Text(), "100%");
  EXPECT_EQ(splash.Info, "step 19");
}

TEST(SplashModelTest, CountModeAndPositionsInPercentMode) {
  TSplashModel splash([] { return 0; });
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
  EXPECT_EQ(splash.Main.Text(), "50%");
}

TEST(SplashModelTest, SubRingCountsTheFilesOfAnUpdate) {
  TSplashModel splash([] { return 0; });
  EXPECT_FALSE(splash.Sub.Visible);
  splash.SetSubProgress(1, 8);
  EXPECT_TRUE(splash.Sub.Visible);
  EXPECT_FALSE(splash.Sub.AsPercent);
  splash.SetSubProgress(5, 8);
  EXPECT_EQ(splash.Sub.Text(), "5");
  splash.SetSubProgress(0, 0);
  EXPECT_FALSE(splash.Sub.Visible);
}

struct CloseCase {
  const char* name;
  std::int64_t doneAt;  // ms after creation
  std::int64_t closesAt;
};

class SplashCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SplashCloseTest, ClosesAtTheLaterOfOneSecondAndDone) {
  std::int64_t now = 500000;
  const std::int64_t start = now;
  TSplashModel splash([&] { return now; });
  std::int64_t closed = -1;
  // Events in time order: the timer's tick at one second and "done".
  for (std::int64_t t : {std::min<std::int64_t>(GetParam().doneAt, 1000),
                         std::max<std::int64_t>(GetParam().doneAt, 1000)}) {
    now = start + t;
    const bool close = t == GetParam().doneAt && !splash.InitializationDone()
                           ? splash.SetInitializationDone(true)
                           : splash.TimerTick();
    if (close && closed < 0) closed = t;
  }
  EXPECT_EQ(closed, GetParam().closesAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashCloseTest,
                         ::testing::Values(CloseCase{"DoneEarly", 200, 1000},
                                           CloseCase{"DoneLate", 1500, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplashModelTest, PictureNameFromTheTitle) {
  EXPECT_EQ(SplashPictureName("Zephra10"), "Start_Zephra10.jpg");
  EXPECT_EQ(SplashPictureName("Zephra 10 Pro"), "Start_Zephra_10_Pro.jpg");
}

}  // namespace
}  // namespace zephra::test
