// The drawing page's fan-grid scale and request mail links.

#include "viewer/core/drawing_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace zephra {
namespace {

// A mailto link read as RFC 3986 reads a URI: the scheme before the first ":", the
// fragment after the first "#", the query after the first "?" in name=value pairs
// split at "&", every part percent-decoded. Valid only with the characters a URI may
// hold and "%" before two hex digits.
struct TMailto {
  bool Valid = true;
  std::string Scheme, Path, Fragment;
  std::map<std::string, std::string> Query;
  int QueryItems = 0;
};

std::string PercentDecoded(const std::string& text, bool& valid) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      valid = false;
      return out;
    }
    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

TMailto ParseMailto(const std::string& link) {
  static const std::string kAllowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&'()*+,;=%";
  TMailto m;
  for (char c : link) m.Valid = m.Valid && kAllowed.find(c) != std::string::npos;
  std::string rest = link;
  if (const auto hash = rest.find('#'); hash != std::string::npos) {
    m.Fragment = rest.substr(hash + 1);
    rest.resize(hash);
  }
  const auto colon = rest.find(':');
  if (colon == std::string::npos) {
    m.Valid = false;
    return m;
  }
  m.Scheme = rest.substr(0, colon);
  rest = rest.substr(colon + 1);
  const auto question = rest.find('?');
  m.Path = PercentDecoded(rest.substr(0, question), m.Valid);
  if (question == std::string::npos) return m;
  const std::string query = rest.substr(question + 1);
  for (std::size_t from = 0; from <= query.size();) {
    const auto amp = std::min(query.find('&', from), query.size());
    const std::string item = query.substr(from, amp - from);
    const auto eq = item.find('=');
    m.Query[PercentDecoded(item.substr(0, eq), m.Valid)] =
        eq == std::string::npos ? "" : PercentDecoded(item.substr(eq + 1), m.Valid);
    ++m.QueryItems;
    from = amp + 1;
  }
  return m;
}

TEST(FanGridScale, SmallerOfTheTwoFitsAndNoGridWithoutASize) {
  EXPECT_NEAR(FanGridScale(3000, 1500, 1), 0.208, 1e-12);
  EXPECT_NEAR(FanGridScale(3000 / 25.4, 1500 / 25.4, 25.4), 0.208, 1e-12);
  EXPECT_NEAR(FanGridScale(1000, 2000, 1), 585 / 2500.0, 1e-12);
  EXPECT_EQ(FanGridScale(0, 1500, 1), 0);
  EXPECT_EQ(FanGridScale(3000, 0, 1), 0);
  EXPECT_EQ(FanGridScale(-5, 1500, 1), 0);
}

// The link parsed as a URI gives back every value as it was typed.
TEST(DrawingRequestMail, ValuesWithLinkCharactersParseBackIntact) {
  TDrawingRequest request;
  request.TypeName = "A&B #1?";
  request.ArtNo = "100%";
  request.FileName = "dim 1&2.png";
  request.ErrorText = "Error:404";
  const std::string link = DrawingRequestMailto("drawings@maker.example", request);
  const TMailto url = ParseMailto(link);
  ASSERT_TRUE(url.Valid) << link;
  EXPECT_EQ(url.Scheme, "mailto");
  EXPECT_EQ(url.Path, "drawings@maker.example");
  EXPECT_TRUE(url.Fragment.empty()) << link;
  EXPECT_EQ(url.Query.at("Subject"), "Fehlende Zeichnung");
  EXPECT_EQ(url.Query.at("Body"), "Typ: A&B #1?\nArt-Nr.:100%\nZeichnung:dim 1&2.png\nError:404");
  EXPECT_EQ(url.QueryItems, 2);
}

TEST(DrawingRequestMail, ConstructionSchemeWithoutArticleOrFile) {
  TDrawingRequest request;
  request.Tag = 1;
  request.TypeName = "WAX 250-4E";
  request.ErrorText = "Error:683";
  const TMailto url = ParseMailto(DrawingRequestMailto("a@b.example", request));
  EXPECT_EQ(url.Query.at("Subject"), "Fehlendes Aufbauschema");
  EXPECT_EQ(url.Query.at("Body"), "Typ: WAX 250-4E\nError:683");
}

}  // namespace
}  // namespace zephra
