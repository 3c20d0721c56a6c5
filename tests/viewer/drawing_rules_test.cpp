// The drawing page's fan-grid scale and request mail links.

#include "viewer/drawing_rules.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

namespace zephra {
namespace {

// The third argument multiplies both sides: 3000 / 25.4 with factor 25.4 is 3000 again, so the
// second call must give the first call's 0.208. The third call turns to a tall fan, where the
// expected scale is 585 / 2500 = 0.234.
TEST(FanGridScale, SmallerOfTheTwoFitsAndNoGridWithoutASize) {
  EXPECT_NEAR(FanGridScale(3000, 1500, 1), 0.208, 1e-12);
  EXPECT_NEAR(FanGridScale(3000 / 25.4, 1500 / 25.4, 25.4), 0.208, 1e-12);
  EXPECT_NEAR(FanGridScale(1000, 2000, 1), 585 / 2500.0, 1e-12);
  // A zero or negative side gives exactly 0, hence the comparison without a tolerance.
  EXPECT_EQ(FanGridScale(0, 1500, 1), 0);
  EXPECT_EQ(FanGridScale(3000, 0, 1), 0);
  EXPECT_EQ(FanGridScale(-5, 1500, 1), 0);
}

// The link parsed by a URL parser gives back every value as it was typed.
TEST(DrawingRequestMail, ValuesWithLinkCharactersParseBackIntact) {
  // Left unescaped, & would start a new query item, # a fragment and % an escape sequence.
  TDrawingRequest request;
  request.TypeName = "A&B #1?";
  request.ArtNo = "100%";
  request.FileName = "dim 1&2.png";
  request.ErrorText = "Error:404";
  const std::string link = DrawingRequestMailto("drawings@maker.example", request);
  const QUrl url(QString::fromStdString(link));
  ASSERT_TRUE(url.isValid()) << link;
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), "drawings@maker.example");
  EXPECT_TRUE(url.fragment().isEmpty()) << link;
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded).toStdString(),
            "Fehlende Zeichnung");
  EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded).toStdString(),
            "Typ: A&B #1?\nArt-Nr.:100%\nZeichnung:dim 1&2.png\nError:404");
  // An unescaped & in "A&B" or "1&2" would split the body and raise this count.
  EXPECT_EQ(query.queryItems().size(), 2);
}

// Tag 1 selects the other subject, and the empty article number and file name drop their whole
// lines, labels included.
TEST(DrawingRequestMail, ConstructionSchemeWithoutArticleOrFile) {
  TDrawingRequest request;
  request.Tag = 1;
  request.TypeName = "WAX 250-4E";
  request.ErrorText = "Error:683";
  const QUrlQuery query(QUrl(QString::fromStdString(DrawingRequestMailto("a@b.example", request))));
  EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded).toStdString(),
            "Fehlendes Aufbauschema");
  EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded).toStdString(),
            "Typ: WAX 250-4E\nError:683");
}

}  // namespace
}  // namespace zephra
