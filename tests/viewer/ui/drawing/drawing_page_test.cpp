// The drawing page against a loopback document server: the drawing cache's stub rule,
// the codes of failed downloads with their texts, names that try to leave the cache,
// the overlays; the construction scheme's cache, versions and codes; the fan-grid
// measures and the control cabinet.

#include "viewer/ui/drawing/drawing_page.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <filesystem>

#include "base/globals.h"
#include "engine/accessories.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/drawing/pic_plenivo_form.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// A white picture with a black frame as PNG bytes, padded with zeros to `size` bytes
// (a PNG reader stops at the end chunk).
std::string Png(std::size_t size = 0, int width = 400, int height = 300) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  std::string png(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Padding only ever lengthens: Png(5001) is exactly 5001 bytes long unless the encoded picture
  // is already longer, and the default size of 0 leaves the file as encoded.
  if (png.size() < size) png.resize(size, '\0');
  return png;
}

// Counts the pixels with a grey value below 128. The tests compare two counts, or look into a
// cut-out, because the exact ink of a text depends on the font at hand.
int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

// The reset comes first, so that settings left by an earlier test don't reach this one; German
// (1031) is set because the expected texts are German. The destructor resets again before the
// members go, so the global URL doesn't outlive the server it points to.
class FanViewDrawingTest : public ::testing::Test {
 protected:
  FanViewDrawingTest() {
    ResetGlobals();
    Globals().ProgramLanguage = 1031;
    Globals().DocServerURL = server.Url("/file/");
    cache = tmp.Dir() + "Data/Drawing/";
  }
  ~FanViewDrawingTest() override { ResetGlobals(); }

  // Each call writes its result into the shared `image`, so a test that needs an earlier picture
  // must copy it first. Without `data` the drawing has no overlay items.
  int Download(const std::string& name, const TDrawDatas& data = {}) {
    return DownloadDrawing(image, QSize(400, 300), cache, name, data);
  }

  test::TempFolder tmp;
  test::LoopbackServer server;
  std::string cache;
  QImage image;
};

// The two files lie on either side of the limit: 5000 bytes still counts as a stub and is fetched,
// 5001 bytes is used from the cache. The request count staying at 1 proves the second half, as the
// server could have delivered kept.png too.
TEST_F(FanViewDrawingTest, CachedStubOf5000BytesIsFetchedAgainLongerOneUsed) {
  server.SetFile("Drawing/stub.png", Png());
  server.SetFile("Drawing/kept.png", Png());
  tmp.Write("Data/Drawing/stub.png", std::string(5000, 'x'));
  tmp.Write("Data/Drawing/kept.png", Png(5001));
  EXPECT_EQ(Download("stub.png"), kDrawingShown);
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(fs::file_size(cache + "stub.png"), Png().size());
  EXPECT_EQ(Download("kept.png"), kDrawingShown);
  EXPECT_EQ(server.Requests(), 1) << "a cached drawing above 5000 bytes is used as it is";
  EXPECT_EQ(image.size(), QSize(400, 300));
}

// Shared by the drawing and the scheme failures. `name` is more than a label: the test bodies
// compare it to choose the set-up, so a case renamed here alone loses its closed port or its
// blocked folder.
struct FailureCase {
  std::string name;
  std::string file;
  int code;
  std::string text;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The texts of 404 and 555, the same on the drawing and the construction-scheme page.
const char* const kNotFoundText =
    "Datei nicht gefunden. Bitte wenden Sie sich an den Zephra - Support.";
const char* const kCannotCreateText =
    "Datei konnte nicht erstellt werden, bitte Schreib- und Änderungsrechte für Zephra10 bei "
    "Ihrer IT anfordern";

class DrawingFailures : public FanViewDrawingTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DrawingFailures, EndInTheirCodeAndText) {
  const FailureCase& c = GetParam();
  // Served in every case, but only html_answer gets as far as its content. unwritable_cache asks
  // for the same page and must end in 555, so the failure to create the file wins over the wrong
  // content.
  server.SetFile("Drawing/page.png", "<html><body>Moved</body></html>");
  if (c.name == "closed_port")
    Globals().DocServerURL = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
  // A plain file now has the name of the cache folder, so the folder can't be created. This works
  // whatever rights the user running the tests has.
  if (c.name == "unwritable_cache") {
    tmp.Write("Data/Drawing", "a file where the folder should be");
  }
  // Starts with a valid picture, otherwise the check for a null image would pass even if a failed
  // download left the image untouched.
  image = QImage(10, 10, QImage::Format_RGB32);
  EXPECT_EQ(Download(c.file), c.code);
  EXPECT_TRUE(image.isNull()) << "the image is cleared";
  EXPECT_EQ(DrawingErrorText(c.code), c.text);
  if (c.name == "html_answer") {
    EXPECT_FALSE(fs::exists(cache + "page.png")) << "what is no picture leaves the cache";
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, DrawingFailures,
    ::testing::Values(FailureCase{"no_file", "", 683, "Zeichnung nicht vorhanden."},
                      FailureCase{"not_found", "none.png", 404, kNotFoundText},
                      FailureCase{"closed_port", "x.png", 206,
                                  "Datei konnte nicht geladen werden."},
                      FailureCase{"unwritable_cache", "page.png", 555, kCannotCreateText},
                      FailureCase{"html_answer", "page.png", 205, "Download nicht möglich"}),
    [](const auto& info) { return info.param.name; });

// Taken literally, "../x.png" would land in Data/. Only the file name counts, both for the place
// in the cache and for the path requested from the server.
TEST_F(FanViewDrawingTest, NameLeavingTheCacheStaysInIt) {
  server.SetFile("Drawing/x.png", Png());
  EXPECT_EQ(Download("../x.png"), kDrawingShown);
  EXPECT_TRUE(fs::exists(cache + "x.png"));
  EXPECT_FALSE(fs::exists(tmp.Dir() + "Data/x.png"));
  EXPECT_EQ(server.PathsSeen().back(), "/file/Drawing/x.png");
}

// The items stand at the picture's own pixels and move with it as it is fitted: an
// 800 x 600 picture in a 400 x 300 box puts them at half their places.
TEST_F(FanViewDrawingTest, OverlaysMoveWithTheFittedPicture) {
  server.SetFile("Drawing/dim.png", Png(0, 800, 600));
  TDrawDatas data;
  data.DrawingID = "DD-1";
  data.Picture = "dim.png";
  // An empty name is enough here because the data names a picture; with empty data as well, the
  // same call ends in 683.
  ASSERT_EQ(Download("", data), kDrawingShown);
  // The ink of the picture without items, taken before the list is filled, as the base for the
  // comparison below.
  const int plain = DarkPixels(image);
  data.List.push_back({"Maß A", 0, 24, 200, 200});
  data.List.push_back({"Maß B", 90, 24, 600, 500});
  ASSERT_EQ(Download("", data), kDrawingShown);
  EXPECT_EQ(image.size(), QSize(400, 300));
  EXPECT_GT(DarkPixels(image), plain + 50);
  // At half scale the item at (200, 200) stands at (100, 100) and the one at (600, 500) at (300,
  // 250). The second is turned by 90, so it is looked for in a tall cut-out, x 280 to 340 and y
  // 120 to 260.
  EXPECT_GT(DarkPixels(image.copy(100, 100, 120, 40)), 20);
  EXPECT_GT(DarkPixels(image.copy(280, 120, 60, 140)), 20);
  EXPECT_EQ(DarkPixels(image.copy(200, 200, 100, 60)), 0) << "nothing at the unscaled place";
}

// Every drawing of the sample catalogue carries the values of its dimension lines: the
// variant's width, height and length in mm, drawn beside the lines on screen and on the
// cached picture at its own size (the data sheet's drawing without a view).
TEST_F(FanViewDrawingTest, SampleDrawingsCarryTheirDimensionValues) {
  test::SampleViewsFixture views;  // resets the settings
  // Set a second time because the fixture's reset has dropped the address given in the
  // constructor.
  Globals().DocServerURL = server.Url("/file/");
  for (const char* vTyp : {"WAX 250-4E", "RBC 200-2D", "PLGN 400", "TLS 1000-EC"}) {
    TFanViewer viewer;
    viewer.Load(views.Request(vTyp));
    const TVariante* v = viewer.SelVar();
    ASSERT_NE(v, nullptr) << vTyp;
    const TDrawDatas& data = v->DrawDatas;
    ASSERT_FALSE(data.DrawingID.empty()) << vTyp;
    std::vector<std::string> values;
    for (const TDrawItem& item : data.List) values.push_back(item.Content);
    // The cast cuts off decimals and doesn't round: 250.7 would be expected as "250".
    const auto mm = [](double value) { return std::to_string(static_cast<int>(value)); };
    EXPECT_EQ(values, (std::vector<std::string>{mm(v->Breite), mm(v->Hoehe), mm(v->Laenge)}))
        << vTyp;
    const std::string picture = fs::path(data.Picture).filename().string();
    server.SetFile("Drawing/" + picture,
                   test::ReadFileText(test::SampleCatalogueFolder() + "Data/Drawing/" + picture));
    ASSERT_EQ(Download(v->DrawingFileName(), data), kDrawingShown) << vTyp;
    // A copy is needed, as the next download overwrites `image`.
    const QImage drawn = image;
    ASSERT_EQ(Download("../" + picture), kDrawingShown) << vTyp;  // the picture alone
    EXPECT_GT(DarkPixels(drawn), DarkPixels(image) + 50) << vTyp;
    TDrawDatas cached = data;
    // CachedDrawing is given the path of the local copy here, which the downloads above have put
    // into the cache. The same file read plainly is the base of the comparison, so only the items
    // can add ink.
    cached.Picture = cache + picture;
    const QImage own = CachedDrawing(cached);
    ASSERT_FALSE(own.isNull()) << vTyp;
    EXPECT_GT(DarkPixels(own), DarkPixels(QImage(QString::fromStdString(cached.Picture))) + 50)
        << vTyp;
  }
}

// ---- Construction scheme -----------------------------------------------------------

class ConstructionSchemeTest : public FanViewDrawingTest {
 protected:
  // The base constructor has already reset the settings, so AppDir survives.
  // LoadConstructionScheme takes no cache folder; with AppDir set to the temporary folder it works
  // in `schemes`.
  ConstructionSchemeTest() {
    Globals().AppDir = tmp.Dir();
    schemes = tmp.Dir() + "Data/CS_Files/";
  }
  std::string schemes;
};

// A small scheme is no stub: schemes have no size rule.
TEST_F(ConstructionSchemeTest, CachedSchemeShownWithoutRequestAtTheWidth) {
  tmp.Write("Data/CS_Files/DE_CS_A.png", Png(0, 800, 400));
  const TConstructionScheme scheme = LoadConstructionScheme("LNG_CS_A.png", 500);
  EXPECT_EQ(scheme.Code, kDrawingShown);
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_EQ(scheme.File, schemes + "DE_CS_A.png");
  EXPECT_EQ(scheme.Picture.size(), QSize(500, 250));
  EXPECT_EQ(scheme.ErrorLabel(), "");
}

// The prefix is replaced in lower case too, with "EN_" for 1033. Only copies of the same scheme in
// the same language are dropped once the new version is fetched.
TEST_F(ConstructionSchemeTest, NewVersionDropsTheCachedOlderOnes) {
  Globals().ProgramLanguage = 1033;
  tmp.Write("Data/CS_Files/EN_CS_B_Vers1.png", Png());
  tmp.Write("Data/CS_Files/DE_CS_B_Vers1.png", Png());
  server.SetFile("CS_Files/EN_CS_B_Vers2.png", Png());
  const TConstructionScheme scheme = LoadConstructionScheme("lng_CS_B_Vers2.png", 0);
  EXPECT_EQ(scheme.Code, kDrawingShown);
  EXPECT_EQ(server.PathsSeen(), std::vector<std::string>{"/file/CS_Files/EN_CS_B_Vers2.png"});
  EXPECT_TRUE(fs::exists(schemes + "EN_CS_B_Vers2.png"));
  EXPECT_FALSE(fs::exists(schemes + "EN_CS_B_Vers1.png"));
  EXPECT_TRUE(fs::exists(schemes + "DE_CS_B_Vers1.png")) << "another language's copy stays";
}

class SchemeFailures : public ConstructionSchemeTest,
                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SchemeFailures, EndInTheirCodeAndText) {
  const FailureCase& c = GetParam();
  // Begins like a PNG but can't be read as one. The escape ends before the P, which is no hex
  // digit, so the first byte is 0x89.
  server.SetFile("CS_Files/DE_bad.png", "\x89PNG broken");
  if (c.name == "unwritable_cache") tmp.Write("Data/CS_Files", "a file where the folder should be");
  const TConstructionScheme scheme = LoadConstructionScheme(c.file, 500);
  EXPECT_EQ(scheme.Code, c.code);
  EXPECT_TRUE(scheme.Failed());
  EXPECT_EQ(scheme.ErrorLabel(), "Error:" + std::to_string(c.code));
  EXPECT_EQ(scheme.Explanation, c.text);
  EXPECT_TRUE(scheme.Picture.isNull());
  EXPECT_FALSE(fs::exists(schemes + "DE_bad.png")) << "what is no picture leaves the cache";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SchemeFailures,
    ::testing::Values(FailureCase{"no_scheme", "", 683, "Aufbauschema nicht vorhanden."},
                      FailureCase{"not_found", "LNG_none.png", 404, kNotFoundText},
                      FailureCase{"unwritable_cache", "LNG_bad.png", 555, kCannotCreateText},
                      FailureCase{"damaged_png", "LNG_bad.png", 206,
                                  "Datei konnte nicht geladen werden."}),
    [](const auto& info) { return info.param.name; });

// Two steps up from Data/CS_Files/ would reach the temporary folder itself and one step Data/, so
// both places are checked. A name without the language prefix is kept as it is.
TEST_F(ConstructionSchemeTest, NameLeavingTheCacheStaysInIt) {
  server.SetFile("CS_Files/x.png", Png());
  const TConstructionScheme scheme = LoadConstructionScheme("../../x.png", 0);
  EXPECT_EQ(scheme.Code, kDrawingShown);
  EXPECT_EQ(scheme.File, schemes + "x.png");
  EXPECT_FALSE(fs::exists(tmp.Dir() + "x.png"));
  EXPECT_FALSE(fs::exists(tmp.Dir() + "Data/x.png"));
  EXPECT_EQ(server.PathsSeen().back(), "/file/CS_Files/x.png");
}

// ---- Fan grids ---------------------------------------------------------------------

TFGData Opening(double width, double height) {
  // The sizes are passed on unchecked, so a test can ask for an opening outside the limits of 1000
  // to 4000 by 1000 to 3000.
  TFGData grid;
  grid.FreeWidth = width;
  grid.FreeHeight = height;
  grid.minWidth = 1000, grid.maxWidth = 4000;
  grid.minHeight = 1000, grid.maxHeight = 3000;
  grid.HCount = 3, grid.VCount = 2;
  grid.RailSystem = rasBoth;
  return grid;
}

// The cells are addressed by row, then column; column 1 holds the width and column 2 the height.
TEST(FanGridMeasures, ScaleNoticeAndRedCells) {
  TFanListItem fan;
  fan.SerieID = 1;
  TFGData grid = Opening(3000, 1500);
  TFanGridMeasures m = FanGridMeasures(fan, grid, 0);
  EXPECT_NEAR(m.Scale, 0.208, 1e-12);
  EXPECT_FALSE(m.Notice);
  EXPECT_FALSE(MeasureCellRed(m, 0, 2));
  ASSERT_EQ(m.Rows.size(), 3u);
  EXPECT_EQ(m.Rows[0][1], "3000");

  // 1500 lies within 1000 to 3000, so here the rail system alone brings the notice and the red
  // height.
  grid.RailSystem = rasOnlyTop;  // sizes within their limits
  m = FanGridMeasures(fan, grid, 0);
  EXPECT_TRUE(m.Notice);
  EXPECT_TRUE(MeasureCellRed(m, 0, 2)) << "the height of the first row";
  EXPECT_FALSE(MeasureCellRed(m, 1, 2));
  EXPECT_FALSE(MeasureCellRed(m, 0, 1));

  // A fresh opening brings rasBoth back, so the notice now comes from the width alone: 0 is below
  // 1000. The scale must be 0 here too, not the result of a division by the width.
  grid = Opening(0, 1500);
  m = FanGridMeasures(fan, grid, 0);
  EXPECT_EQ(m.Scale, 0) << "no grid drawn";
  EXPECT_TRUE(m.Notice) << "the width is outside its limits";
  EXPECT_TRUE(MeasureCellRed(m, 0, 1));
  EXPECT_EQ(m.Rows.size(), 3u) << "the measure list still shows";
}

struct GridLegendCase {
  const char* name;
  double width, height;
  int cols, rows;
  TGeoSystem geoSystem;
};

class FanGridLegend : public ::testing::TestWithParam<GridLegendCase> {};

// The XRC grid's legend (a, 2a, b, 2b) stands whole in the fan view's picture and
// clear of the depth dimension; nothing drawn touches the picture's right or lower edge.
TEST_P(FanGridLegend, StandsWholeAndClearOfTheDepthDimension) {
  const GridLegendCase& c = GetParam();
  test::SampleViewsFixture views;
  test::TempFolder pics;
  // Plain red and blue have grey values of 87 and 39, both below the 200 used at the end, so a fan
  // picture reaching the edge is counted like a drawn line.
  QImage open(373, 450, QImage::Format_RGB32), closed(373, 450, QImage::Format_RGB32);
  open.fill(Qt::red);
  closed.fill(Qt::blue);
  ASSERT_TRUE(open.save(QString::fromStdString(pics.Dir() + "OpenFan.png")));
  ASSERT_TRUE(closed.save(QString::fromStdString(pics.Dir() + "CloseFan.png")));
  const TFanViewRequest request = views.Request("XRC 250-EC");
  ASSERT_NE(request.Fan, nullptr);
  const TFanListItem& fan = *request.Fan;
  ASSERT_EQ(fan.SerieID, 2) << "drawn in the XRC mode";
  TFGData grid = Opening(c.width, c.height);
  grid.HCount = c.cols, grid.VCount = c.rows;
  grid.GeoSystem = c.geoSystem;
  const TFanGridMeasures m = FanGridMeasures(fan, grid, 0);
  // A scale of 0 means that no grid is drawn, and the edge check would then pass on an empty
  // picture.
  ASSERT_GT(m.Scale, 0);
  viewer::TPicPlenivo picture;
  SetUpGridPicture(picture, fan, grid, m, c.cols * c.rows, c.cols * c.rows, 0);
  const QImage image = viewer::FanGridImage(picture, pics.Dir());

  const QRectF legend = viewer::TPlenivoRenderer::LegendBox(picture);
  const QRectF depth = viewer::TPlenivoRenderer::DepthBox(picture);
  // An empty box intersects nothing, so without this the check against the depth dimension would
  // prove nothing.
  ASSERT_FALSE(legend.isEmpty());
  EXPECT_TRUE(QRectF(image.rect()).contains(legend)) << "legend cut";
  EXPECT_FALSE(legend.intersects(depth)) << "the depth dimension crosses the legend";
  // Counts everything darker than 200 in the last three columns and rows; fainter traces, such as
  // the soft rim of a line, are let through.
  int edge = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((x >= image.width() - 3 || y >= image.height() - 3) && qGray(image.pixel(x, y)) < 200)
        ++edge;
  EXPECT_EQ(edge, 0) << "drawn up to the picture's right or lower edge";
}

// The inch case is the wide one in other units: 98.4 x 25.4 is about 2500 mm and 78.7 x 25.4 about
// 2000 mm.
INSTANTIATE_TEST_SUITE_P(XrcGrids, FanGridLegend,
                         ::testing::Values(GridLegendCase{"Wide4x3", 2500, 2000, 4, 3, gsmm},
                                           GridLegendCase{"Low3x1", 2100, 700, 3, 1, gsmm},
                                           GridLegendCase{"Inch4x3", 98.4, 78.7, 4, 3, gsinch}),
                         [](const auto& info) { return std::string(info.param.name); });

// The small cabinet stands first in the list but is never ordered, so the measures must come from
// the entry with a count, not from the first of its type. Its reference isn't used after the
// second AddItem.
TEST(FanGridMeasures, CabinetInInchToThreeDigits) {
  TAccessorieList list;
  TAccessorie& small = list.AddItem();
  small.AccType = "FG_CONTROL";
  small.Height = 100, small.Width = 100, small.Depth = 100;
  TAccessorie& cabinet = list.AddItem();
  cabinet.AccType = "FG_CONTROL";
  cabinet.Height = 600, cabinet.Width = 400, cabinet.Depth = 210;
  EXPECT_FALSE(CabinetMeasures(list, true).Visible) << "not ordered";
  cabinet.Anzahl = 1;
  // Three digits in all, not a fixed number of decimals: 600 / 25.4 = 23.62 gives 23.6, 400 / 25.4
  // = 15.75 gives 15.7, and 210 / 25.4 = 8.268 gives 8.27.
  const TCabinetMeasures inch = CabinetMeasures(list, true);
  EXPECT_TRUE(inch.Visible && inch.HasRow);
  EXPECT_EQ(inch.Height, "23.6 inch");
  EXPECT_EQ(inch.Width, "15.7 inch");
  EXPECT_EQ(inch.Depth, "8.27 inch");
  EXPECT_EQ(CabinetMeasures(list, false).Height, "600 mm");
}

}  // namespace
}  // namespace zephra
