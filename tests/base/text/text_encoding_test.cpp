// Lossy conversions: nothing of a damaged or foreign text is dropped.
#include "base/text/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "base/text/utf16_pieces.h"

namespace zephra {
namespace {

TEST(TextEncoding, Windows1252BothWays) {
  // "€ Grüße" and a character that Windows-1252 lacks.
  EXPECT_EQ(EncodeWindows1252("\xE2\x82\xAC Gr\xC3\xBC\xC3\x9F"
                              "e \xE4\xB8\xAD"),
            "\x80 Gr\xFC\xDF"
            "e ?");
  EXPECT_EQ(EncodeWindows1252("a\xFFz"), "a?z");
  EXPECT_EQ(DecodeText("\x80 Gr\xFC\xDF"
                       "e"),
            "\xE2\x82\xAC Gr\xC3\xBC\xC3\x9F"
            "e");
  // The five undefined bytes keep their Latin-1 code point.
  EXPECT_EQ(DecodeText("a\x81z\xE4"), "a\xC2\x81z\xC3\xA4");
}

TEST(TextEncoding, Utf16DefectsBecomeReplacementCharacters) {
  // A lone surrogate and an odd last byte (a truncated file) keep the rest.
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x00\xD8"
                                   "A\0"
                                   "B",
                                   7)),
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0A\xD8", 5)), "A\xEF\xBF\xBD");
  const std::string emoji = "A\xF0\x9F\x98\x80";
  EXPECT_EQ(DecodeText(EncodeUtf16LeWithBom(emoji)), emoji);
  EXPECT_EQ(EncodeUtf16LeWithBom("a\xFF"), std::string("\xFF\xFE"
                                                       "a\0\xFD\xFF",
                                                       6));
}

// The library's text responses: every valid text gives the converter's UTF-16LE bytes
// (one, two, three and four UTF-8 bytes per character, a surrogate pair beyond the basic
// plane), after the byte-order mark.
TEST(TextEncoding, Utf16OfValidTextIsTheConvertersBytes) {
  for (const std::string& text :
       {std::string(), std::string("Airflow=1000\r\n"),
        std::string("Gr\xC3\xBC\xC3\x9F"
                    "e m\xC2\xB3/h"),
        std::string("\xE2\x82\xAC 12,50\r\n\xE4\xB8\xAD"),
        std::string("A\xF0\x9F\x98\x80z\xF4\x8F\xBF\xBF"), std::string("nul\0x", 5)}) {
    SCOPED_TRACE(text);
    const std::optional<std::string> converted = ConvertEncoding(text, "UTF-8", "UTF-16LE");
    ASSERT_TRUE(converted);
    EXPECT_EQ(EncodeUtf16LeWithBom(text), "\xFF\xFE" + *converted);
  }
  // ASCII runs go sixteen and eight characters at a time: a character of two, three or four bytes
  // and a byte UTF-8 does not allow at every place of a run and of its end.
  for (const std::string character : {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF"}) {
    for (std::size_t at = 0; at <= 33; ++at) {
      const std::string text =
          std::string(at, 'a') + character + std::string(33 - at, 'b') + "\r\n";
      SCOPED_TRACE(testing::Message() << "at " << at << " of " << text);
      const bool valid = character != "\xFF";
      const std::optional<std::string> converted =
          valid ? ConvertEncoding(text, "UTF-8", "UTF-16LE")
                : ConvertEncoding(
                      std::string(at, 'a') + "\xEF\xBF\xBD" + std::string(33 - at, 'b') + "\r\n",
                      "UTF-8", "UTF-16LE");
      ASSERT_TRUE(converted);
      EXPECT_EQ(EncodeUtf16LeWithBom(text), "\xFF\xFE" + *converted);
    }
  }
  // Bytes that UTF-8 does not allow (a surrogate, an overlong form, a lead byte beyond
  // U+10FFFF) become U+FFFD, never a lone surrogate or a character of their own.
  EXPECT_EQ(EncodeUtf16LeWithBom("a\xED\xA0\x80z"), std::string("\xFF\xFE"
                                                                "a\0\xFD\xFFz\0",
                                                                8));
  EXPECT_EQ(EncodeUtf16LeWithBom("\xE0\x80\x80"), std::string("\xFF\xFE\xFD\xFF", 4));
  EXPECT_EQ(EncodeUtf16LeWithBom("\xF5\x80\x80\x80"), std::string("\xFF\xFE\xFD\xFF", 4));
}

// Large responses are written as they are encoded, a few kilobytes at a time: the pieces
// together are the bytes of the whole text, with a character of two to four bytes, a
// byte UTF-8 does not allow and a run of stray continuation bytes at every place around
// the ends of the first pieces.
TEST(TextEncoding, Utf16InPiecesIsTheWholeTextsBytes) {
  const auto inPieces = [](std::string_view text) {
    std::string bytes;
    EncodeUtf16LeWithBomInPieces(text, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
  };
  EXPECT_EQ(inPieces(""), "\xFF\xFE");
  for (const std::string inserted :
       {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "\x80\x80\x80\x80\x80"}) {
    for (const std::size_t end : {std::size_t{4096}, std::size_t{8192}}) {
      for (std::size_t at = end - 6; at <= end + 2; ++at) {
        const std::string text = std::string(at, 'a') + inserted + std::string(5000, 'b') + "\r\n";
        SCOPED_TRACE(testing::Message()
                     << "at " << at << " of " << testing::PrintToString(inserted));
        const std::string pieces = inPieces(text), whole = EncodeUtf16LeWithBom(text);
        const auto differ = std::mismatch(pieces.begin(), pieces.end(), whole.begin(), whole.end());
        EXPECT_EQ(differ.first - pieces.begin(), static_cast<std::ptrdiff_t>(whole.size()))
            << "first different byte; " << pieces.size() << " bytes in pieces, " << whole.size()
            << " of the whole text";
      }
    }
  }
}

}  // namespace
}  // namespace zephra
