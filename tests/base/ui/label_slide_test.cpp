// The turnable label's layout and the slide image's slide show.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "base/ui/label_layout.h"
#include "base/ui/qm_label.h"
#include "base/ui/qm_slide_image.h"
#include "base/ui/slide_state.h"

namespace zephra::ui {
namespace {

int Chars(const std::string& s) { return static_cast<int>(s.size()) * 6; }  // 6 px a character

TEST(LabelLayoutTest, TwoTurnedWrappedCentredLines) {
  TLabelSettings s;
  s.Caption = "Operating points";  // 9 and 6 characters: 54 and 36 px
  s.WordWrap = true;
  s.Direction = TTextDirection::tdCounterClockwise;
  s.TextAlignment = THorzAlignment::taCenter;
  const TTextBlock block = PrepareText(s, 80, 40, 12, Chars);  // too short for both
  ASSERT_EQ(block.Lines, (std::vector<std::string>{"Operating", "points"}));
  EXPECT_EQ(block.Width, 54);
  EXPECT_EQ(block.Height, 24);
  const TTextPlace place = PlaceText(s, block, {0, 0, 40, 80});
  EXPECT_EQ(place.Origin, (TPoint{-2, 56}));  // (-2, W + 2)
  // The second line follows across the lines, centred: (54 - 36) / 2 up the block.
  EXPECT_EQ(NextLine(s.Direction, place.Origin, 12), (TPoint{10, 56}));
  EXPECT_EQ(LineOffset(s.Direction, s.TextAlignment, 54 - 36), (TPoint{0, -9}));
  EXPECT_EQ(LineOffset(TTextDirection::tdClockwise, s.TextAlignment, 18), (TPoint{0, 9}));
  EXPECT_EQ(LineOffset(TTextDirection::tdNormal, THorzAlignment::taRightJustify, 18),
            (TPoint{18, 0}));
}

TEST(LabelLayoutTest, EllipsisAndGrouping) {
  TLabelSettings s;
  s.Caption = "A caption too long";  // 108 px
  s.Ellipsis = TEllipsisPosition::epEndEllipsis;
  TTextBlock block = PrepareText(s, 60, 20, 12, Chars);
  EXPECT_EQ(block.Lines[0], "A capti...");  // 60 px: fits exactly
  EXPECT_EQ(block.Width, 60);
  s.Ellipsis = TEllipsisPosition::epNone;
  EXPECT_EQ(PrepareText(s, 60, 20, 12, Chars).Lines[0], s.Caption);
  // A label narrower than "..." drops the dots too, down to nothing.
  s.Ellipsis = TEllipsisPosition::epWordEllipsis;
  EXPECT_EQ(PrepareText(s, 2, 20, 12, Chars).Lines[0], "");
  EXPECT_EQ(PrepareText(s, 13, 20, 12, Chars).Lines[0], "..");
  // Wrapped lines beyond the height go; the last kept one ends in "...".
  s.Caption = "one two three four";
  s.WordWrap = true;
  block = PrepareText(s, 40, 25, 12, Chars);
  EXPECT_EQ(block.Lines, (std::vector<std::string>{"one", "two..."}));
  // Thousands separators only without word wrap.
  s.Caption = "1234567";
  s.ShowThousandSeparator = true;
  EXPECT_EQ(PrepareText(s, 200, 20, 12, Chars).Lines[0], "1234567");
  s.WordWrap = false;
  EXPECT_EQ(PrepareText(s, 200, 20, 12, Chars).Lines[0], "1,234,567");
}

TEST(LabelWidgetTest, AutoSizeCounterClockwise) {
  QWidget parent;
  TQmLabel label(&parent);
  label.setGeometry(10, 10, 200, 200);
  label.SetTextDirection(TTextDirection::tdCounterClockwise);
  label.SetCaption("Operating point");
  label.SetAutoSize(true);
  const QFontMetrics fm(label.font());
  EXPECT_EQ(label.width(), fm.height());
  EXPECT_EQ(label.height(), fm.horizontalAdvance("Operating point") + 2);
  EXPECT_EQ(label.pos(), QPoint(10, 10));
  // Drawn: some pixel of the text differs from the background.
  label.SetColor(Qt::yellow);
  const QImage image = label.grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(Qt::yellow));
  bool text = false;
  for (int y = 0; y < image.height() && !text; ++y)
    for (int x = 0; x < image.width() && !text; ++x)
      text = image.pixelColor(x, y) != QColor(Qt::yellow);
  EXPECT_TRUE(text);
}

// Images of given sizes and names "img0", "img1", ...
class TSizes : public ISlideImages {
 public:
  explicit TSizes(std::vector<TPoint> sizes) : sizes_(std::move(sizes)) {}
  int Count() const override { return static_cast<int>(sizes_.size()); }
  TPoint ImageSize(int i) const override { return sizes_[i]; }
  std::string Name(int i) const override { return "img" + std::to_string(i); }
  int IndexOf(const std::string& name) const override {
    for (int i = 0; i < Count(); ++i)
      if (Name(i) == name) return i;
    return -1;
  }
  std::vector<TPoint> sizes_;
};

TEST(SlideStateTest, ThreeImagesTopBottom) {
  TSizes images({{300, 400}, {300, 400}, {300, 400}});
  TSlideState s;
  s.SetControlSize(300, 400);
  s.SetImages(&images);
  s.SetSlideMode(TSlideMode::smTopBottom);
  s.SetSlideTime(2000);
  s.SetBreakTime(5000);
  s.SetStartSlide(true);
  EXPECT_TRUE(s.BreakTimerOn);
  s.BreakTimerTick();  // image 0 comes in
  EXPECT_EQ(s.ImageIndex(), 0);
  EXPECT_EQ(s.PxPerStep(), 4);
  EXPECT_EQ(s.SlideInterval, 20);
  EXPECT_EQ(s.Offset(), (TPoint{0, -400}));
  EXPECT_TRUE(s.SlideTimerOn);
  EXPECT_FALSE(s.BreakTimerOn);
  int steps = 0;
  while (s.SlideTimerOn && steps < 1000) s.SlideTimerTick(), ++steps;
  EXPECT_EQ(steps, 100);
  EXPECT_TRUE(s.BreakTimerOn);
  EXPECT_EQ(s.BreakTime, 5000);
  s.BreakTimerTick();
  s.BreakTimerTick();
  EXPECT_EQ(s.ImageIndex(), 2);
  EXPECT_EQ(s.ImageName(), "img2");
  s.BreakTimerTick();  // after the third the first
  EXPECT_EQ(s.ImageIndex(), 0);
  EXPECT_EQ(s.LastIndex(), 2);
  s.SetStartSlide(false);
  EXPECT_FALSE(s.StartSlide());
  EXPECT_EQ(s.ImageIndex(), -1);
}

TEST(SlideStateTest, OneImageMinimaAndSlowSlides) {
  TSizes one({{50, 50}});
  TSlideState s;
  s.SetImages(&one);
  s.SetSlideMode(TSlideMode::smLeftRight);
  s.SetBreakTime(50);
  s.SetSlideTime(20);
  EXPECT_EQ(s.BreakTime, 100);
  EXPECT_EQ(s.SlideTime(), 100);
  s.SetStartSlide(true);
  s.BreakTimerTick();
  EXPECT_EQ(s.ImageIndex(), 0);
  EXPECT_FALSE(s.StartSlide());  // no slide with one image, both timers off
  EXPECT_EQ(s.Offset(), (TPoint{0, 0}));
  // 50 px in 5000 ms: Nearest(50 / 250) = 0, so 1 px every 100 ms.
  s.SetSlideTime(5000);
  s.SetupSlide();
  EXPECT_EQ(s.PxPerStep(), 1);
  EXPECT_EQ(s.SlideInterval, 100);
  // A zero extent: 1 px per slide time.
  TSizes flat({{0, 0}});
  s.SetImages(&flat);
  s.SetControlSize(0, 0);
  s.SetupSlide();
  EXPECT_EQ(s.PxPerStep(), 1);
  EXPECT_EQ(s.SlideInterval, 5000);
}

TEST(SlideStateTest, SizesRatioAndFit) {
  TSizes images({{200, 100}, {100, 400}});
  TSlideState s;
  s.SetImages(&images);
  s.SetControlSize(150, 120);
  EXPECT_EQ(s.ImageSize(0), (TPoint{150, 75}));  // fitted to the width
  EXPECT_EQ(s.ImageSize(1), (TPoint{30, 120}));  // fitted to the height
  s.SetPropotional(true);
  s.SetImageWidth(0);  // the control's width, the height by the ratio
  EXPECT_EQ(s.ImageSize(0), (TPoint{150, 75}));
  s.SetImageWidth(100);
  s.SetImageHeight(100);  // the width differs more from 200 than the height from 100
  EXPECT_EQ(s.ImageSize(0), (TPoint{100, 50}));
  s.SetCenter(true);
  EXPECT_EQ(s.ImageRect(0, true), (TRect{25, 35, 125, 85}));
  s.SetImageName("img1");
  EXPECT_EQ(s.ImageIndex(), 1);
  s.SetImageIndex(0);
  EXPECT_EQ(s.ImageName(), "img0");
}

// A tick after the collection was freed or emptied stops both timers.
TEST(SlideImageTest, TickAfterRemoval) {
  TQmSlideImage slide;
  auto collection = std::make_unique<TImageCollection>();
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  collection->Add("a", red);
  collection->Add("b", red);
  slide.SetImageCollection(collection.get());
  slide.SetSlideMode(TSlideMode::smTopBottom);
  slide.SetStartSlide(true);
  slide.BreakTimerTick();
  EXPECT_TRUE(slide.SlideTimer().isActive());
  collection.reset();
  slide.SlideTimerTick();
  EXPECT_FALSE(slide.SlideTimer().isActive());
  EXPECT_FALSE(slide.BreakTimer().isActive());
  EXPECT_EQ(slide.ImageCollection(), nullptr);
  slide.grab();  // paints nothing, no crash

  TImageCollection emptied;
  emptied.Add("a", red);
  slide.SetImageCollection(&emptied);
  slide.SetStartSlide(true);
  EXPECT_TRUE(slide.BreakTimer().isActive());
  emptied.Clear();
  slide.BreakTimerTick();
  EXPECT_FALSE(slide.StartSlide());
}

}  // namespace
}  // namespace zephra::ui
