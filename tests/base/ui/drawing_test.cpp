// Drawing routines on pictures: shadows, the chart marker, colours, fitted loaders, fitted
// axis titles.
#include "base/ui/drawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QTemporaryDir>
#include <QValueAxis>

#include "base/ui/input_filter.h"
#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

TEST(DrawingColorsTest, BgrRgbAndNone) {
  EXPECT_EQ(ColorFromBgr(192), QColor(192, 0, 0));
  EXPECT_EQ(ColorFromBgr(15132390), QColor(230, 230, 230));
  EXPECT_EQ(ColorFromBgr(0x00C08040), QColor(0x40, 0x80, 0xC0));
  EXPECT_FALSE(ColorFromBgr(kColorNone).isValid());
  EXPECT_EQ(ColorFromBgr(static_cast<int>(0xFF00000Du)),
            QApplication::palette().color(QPalette::Highlight));
  EXPECT_EQ(ColorFromRgb(0x4080C0), QColor(0x40, 0x80, 0xC0));
  EXPECT_EQ(RgbFromColor(QColor(0x40, 0x80, 0xC0)), 0x4080C0u);
}

// Lines at L - O - 2, - 3, - 4, lightened by f / Size: the outermost one by the whole
// luminance scale, so white, which the mask operation leaves unseen.
TEST(DrawShadowTest, MaskedLinesOutermostLightest) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    DrawShadow(p, {50, 30, 80, 70}, {TShadowPos::spLeft}, TShadowType::stGerade, 3,
               QColor(64, 64, 64), 0, 0);
    DrawShadow(p, {50, 30, 80, 70}, {TShadowPos::spLeft}, TShadowType::stGerade, 0, QColor(0, 0, 0),
               5, 0);  // size 0: nothing
  }
  const int inner = image.pixelColor(48, 50).red();   // L - O - 2
  const int middle = image.pixelColor(47, 50).red();  // L - O - 3
  const int outer = image.pixelColor(46, 50).red();   // L - O - 4
  EXPECT_LT(inner, middle);
  EXPECT_LT(middle, outer);
  EXPECT_EQ(outer, 255);
  EXPECT_EQ(image.pixelColor(49, 50), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(48, 30), image.pixelColor(48, 70));  // from T to B
  EXPECT_EQ(image.pixelColor(48, 29), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(48, 71), QColor(Qt::white));
  // The mask only darkens: over a dark pixel the light line leaves it as it was.
  QImage dark(10, 10, QImage::Format_RGB32);
  dark.fill(QColor(20, 20, 20));
  {
    QPainter p(&dark);
    DrawShadow(p, {5, 0, 9, 9}, {TShadowPos::spLeft}, TShadowType::stGerade, 2,
               QColor(200, 200, 200), 0, 0);
  }
  EXPECT_EQ(dark.pixelColor(3, 5), QColor(20, 20, 20));
}

class ChartMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* series = new QLineSeries();
    series->append(0, 0);
    series->append(100, 50);
    chart->addSeries(series);
    auto* x = new QValueAxis();
    x->setRange(0, 100);
    auto* y = new QValueAxis();
    y->setRange(0, 50);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    view.setChart(chart);
    view.resize(400, 300);
    view.show();
    test::WaitUntil([this] { return !chart->plotArea().isEmpty(); });
    plot = chart->plotArea().toRect();
    series_ = series;
  }
  QImage Draw(double x, double y, double size) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawChartMarker(p, *chart, Qt::red, x, y, size);
    return image;
  }
  static bool Red(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::red);
  }
  QPoint At(double x, double y) const { return chart->mapToPosition({x, y}, series_).toPoint(); }

  QChart* chart = new QChart();
  QChartView view;
  QRect plot;
  QLineSeries* series_ = nullptr;
};

// Size 1 or more: dashed lines through the plot, 8 px beyond its edges.
TEST_F(ChartMarkerTest, LinesEightPixelsPastThePlot) {
  const QImage image = Draw(50, 25, 1);
  const QPoint p = At(50, 25);
  const QPoint low = At(0, 0), high = At(100, 50);
  int reach = 0;
  for (int x = 0; x < 400; ++x)
    if (Red(image, x, p.y())) reach = std::max(reach, x);
  EXPECT_LE(reach, high.x() + 8);  // the dashes may end in a gap
  EXPECT_GE(reach, high.x() + 2);
  int lowest = 400;
  for (int x = 0; x < 400; ++x)
    if (Red(image, x, p.y())) lowest = std::min(lowest, x);
  EXPECT_EQ(lowest, low.x() - 8);
  bool below = false;
  for (int y = low.y() + 1; y <= low.y() + 8; ++y) below |= Red(image, p.x(), y);
  EXPECT_TRUE(below);
  EXPECT_FALSE(Red(image, p.x(), low.y() + 9));
}

// A point outside the axes lands on the nearest limit; size 0 draws nothing.
TEST_F(ChartMarkerTest, OutsidePointAndSizeZero) {
  const QImage image = Draw(150, -10, 0.1);
  const QPoint corner = At(100, 0);
  EXPECT_TRUE(Red(image, corner.x(), corner.y()));
  const QImage none = Draw(50, 25, 0);
  bool any = false;
  for (int y = 0; y < 300 && !any; ++y)
    for (int x = 0; x < 400 && !any; ++x) any = Red(none, x, y);
  EXPECT_FALSE(any);
}

TEST(FittedLoaderTest, MissingUnreadableAndFitted) {
  QLabel label;
  label.resize(100, 100);
  label.setPixmap(QPixmap(10, 10));
  EXPECT_FALSE(LoadPngFitted("/nonexistent/picture.png", label));
  EXPECT_TRUE(label.pixmap().isNull());
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.png");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  EXPECT_FALSE(LoadPngFitted(broken, label));
  EXPECT_FALSE(LoadPngToWidth(broken, label));
  // A 40 x 20 picture into 100 x 100: the width rules, the picture one pixel larger.
  QImage png(40, 20, QImage::Format_RGB32);
  png.fill(Qt::blue);
  const QString good = dir.filePath("good.png");
  ASSERT_TRUE(png.save(good));
  ASSERT_TRUE(LoadPngFitted(good, label));
  EXPECT_EQ(label.pixmap().size(), QSize(100, 51));  // Round(100 x 21 / 41)
  QLabel target;
  target.resize(50, 50);
  EXPECT_TRUE(CopyImageFitted(label, target));
  EXPECT_FALSE(target.pixmap().isNull());
  ASSERT_TRUE(LoadPngToWidth(good, label));
  EXPECT_EQ(label.height(), 50);
}

TEST(ScreenScaleTest, OffscreenIsHundred) { EXPECT_EQ(FindScreenScale(), 100); }

// A painted axis title in the room of a small chart: a title that fits keeps its font, a
// longer one takes a smaller font down to the least size, a still longer one is elided
// in that size; whatever comes out fits the room.
struct FitTitleCase {
  const char* Name;
  const char* Text;
  double Room;
  bool Shrunk, Elided;
};

class FitAxisTitleTest : public ::testing::TestWithParam<FitTitleCase> {};

TEST_P(FitAxisTitleTest, FitsItsRoom) {
  const FitTitleCase& c = GetParam();
  QFont font("Segoe UI");
  font.setPointSize(10);
  const double full = QFontMetricsF(font).horizontalAdvance(c.Text);
  const TFittedTitle fitted = FitAxisTitle(c.Text, font, full * c.Room);
  EXPECT_LE(QFontMetricsF(fitted.Font).horizontalAdvance(fitted.Text), full * c.Room);
  EXPECT_EQ(fitted.Font.pointSize() < font.pointSize(), c.Shrunk);
  EXPECT_GE(fitted.Font.pointSize(), kAxisTitleMinPointSize);
  EXPECT_EQ(fitted.Elided, c.Elided);
  EXPECT_EQ(fitted.Text == c.Text, !c.Elided);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, FitAxisTitleTest,
    ::testing::Values(FitTitleCase{"Fits", "LwA Kanal,OUT [dB(A)]", 1.2, false, false},
                      FitTitleCase{"SmallerFont", "LwA Kanal,OUT [dB(A)]", 0.85, true, false},
                      FitTitleCase{"ElidedAtTheLeastSize", "LwA Kanal,OUT [dB(A)]", 0.4, true,
                                   true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
