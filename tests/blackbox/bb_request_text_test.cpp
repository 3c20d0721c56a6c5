// Reading INI-style text requests: encodings, names without case, the ways a key
// is read and the number reader under both decimal marks.
#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/number_helpers.h"
#include "blackbox/request_section.h"
#include "blackbox/request_text.h"
#include "engine/sound_data.h"

namespace zephra {
namespace {

// The same section and key in five encodings and with three kinds of line end must give the same
// UTF-8 value.
TEST(BBRequestText, EncodingsReadAlike) {
  // The text holds zero bytes, so its length is passed: 2 bytes of mark and 9 characters of 2
  // bytes make 20. The big-endian text has no CR, hence 8 characters and 18 bytes.
  const std::string utf16le("\xFF\xFE[\0F\0]\0\r\0\n\0N\0=\0\xFC\0\xDF\0", 20);
  const std::string utf16be("\xFE\xFF\0[\0F\0]\0\n\0N\0=\0\xFC\0\xDF", 18);
  for (const std::string& bytes : {std::string("[F]\r\nN=\xC3\xBC\xC3\x9F"),
                                   std::string("\xEF\xBB\xBF[F]\nN=\xC3\xBC\xC3\x9F"),
                                   std::string("[F]\rN=\xFC\xDF"), utf16le, utf16be}) {
    // The third input has no mark, and its bytes FC DF are not valid UTF-8, so it has to be read
    // as single-byte text.
    const TRequestText request = TRequestText::FromBytes(bytes);
    EXPECT_EQ(request.ReadText("F", "N"), "\xC3\xBC\xC3\x9F") << bytes;
    // CR LF counts as one line end, as do a lone CR and a lone LF; otherwise there would be a
    // third, empty line.
    EXPECT_EQ(request.Lines().size(), 2u);
  }
}

TEST(BBRequestText, NamesWithoutCaseFirstWinsAndComments) {
  const TRequestText request = TRequestText::FromBytes(
      "; comment\n[SearchFilter]\n Frequency = 50Hz \nfrequency=60Hz\nSeries= AX 1 \n"
      "NoValue\n[Searchfilter]\nPhase=3\n[Fan]\nCount=2\n");
  // The first of two equal keys wins, so 60Hz is not seen. Blanks around name and value are
  // dropped, while the one inside "AX 1" stays.
  EXPECT_EQ(request.ReadText("SEARCHFILTER", "FREQUENCY"), "50Hz");
  EXPECT_EQ(request.ReadText("searchfilter", "Series"), "AX 1");
  // The first section of a name counts; the later one is not read.
  EXPECT_EQ(request.ReadText("SearchFilter", "Phase", "none"), "none");
  EXPECT_TRUE(request.SectionExists("fan"));
  EXPECT_FALSE(request.SectionExists("Motor"));
  // A line without "=" does not make a value.
  EXPECT_FALSE(request.ValueExists("SearchFilter", "NoValue"));
  EXPECT_EQ(request.ReadInteger("Fan", "Count", 1), 2);
}

// The default 7 marks a text that is no integer. Hexadecimal digits may fill 32 bits, so $FFFFFFFF
// becomes -1, whereas decimal 2147483648 is one past the largest int and gives the default.
TEST(BBRequestText, IntegerAndFlagReading) {
  struct {
    const char* text;
    int expected;
  } cases[] = {{"12", 12},        {"-3", -3},
               {"+4", 4},         {"0x1F", 31},
               {"$ff", 255},      {"$FFFFFFFF", -1},
               {"1.5", 7},        {"", 7},
               {"abc", 7},        {"2147483647", 2147483647},
               {"2147483648", 7}, {"-2147483648", -2147483647 - 1},
               {"12 ", 12},       {"0x", 7}};
  for (const auto& c : cases) {
    const TRequestText request = TRequestText::FromBytes(std::string("[S]\nK=") + c.text);
    EXPECT_EQ(request.ReadInteger("S", "K", 7), c.expected) << c.text;
    // A flag is the integer read with the flag's default.
    EXPECT_EQ(request.ReadFlag("S", "K", true), request.ReadInteger("S", "K", 1) != 0) << c.text;
  }
  const TRequestText empty = TRequestText::FromBytes("[S]\n");
  EXPECT_TRUE(empty.ReadFlag("S", "K", true));
  EXPECT_EQ(empty.ReadInteger("S", "K", -1), -1);
}

// One text with the value expected under each decimal mark.
struct TNumberCase {
  const char* text;
  double dot;    // read under "."
  double comma;  // read under ","
};

TEST(BBRequestText, ParseNumberUnderBothDecimalMarks) {
  // Either mark is accepted under both settings. A text with two different marks gives 0, because
  // no thousands separator is understood.
  const TNumberCase cases[] = {{"1.5", 1.5, 1.5},       {"1,5", 1.5, 1.5},   {"1.234,5", 0, 0},
                               {"1,234.5", 0, 0},       {"", 0, 0},          {"word", 0, 0},
                               {"-2.25", -2.25, -2.25}, {"1e3", 1000, 1000}, {"12", 12, 12}};
  for (const TNumberCase& c : cases) {
    {
      // The inner block ends this scope before the German settings are installed for the second
      // reading.
      ScopedFormatSettings dot(EnglishFormatSettings());
      EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.dot) << c.text;
    }
    ScopedFormatSettings comma(GermanFormatSettings());
    EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.comma) << c.text;
  }
}

// Number and Float differ on an empty value: for "A=" Number gives 0 and Float the default 1.4.
// Number also reads "2.5" under the German comma, which Float turns down.
TEST(BBRequestText, NumberTakesTheDefaultOnlyWhenMissingFloatAlsoWhenEmpty) {
  ScopedFormatSettings comma(GermanFormatSettings());
  const TRequestText request = TRequestText::FromBytes("[S]\nA=\nB=2,5\nC=2.5\n");
  // The section is asked for as "s" and found as [S], since names ignore case.
  const TRequestSection s(request, "s");
  EXPECT_DOUBLE_EQ(s.Number("Missing", 1.15), 1.15);
  EXPECT_DOUBLE_EQ(s.Number("A", 1.15), 0);
  EXPECT_DOUBLE_EQ(s.Number("C", 1.15), 2.5);
  EXPECT_DOUBLE_EQ(s.Float("A", 1.4), 1.4);
  EXPECT_DOUBLE_EQ(s.Float("B", 1.4), 2.5);
  // A float is read in the process's number format only.
  EXPECT_DOUBLE_EQ(s.Float("C", 1.4), 1.4);
  EXPECT_DOUBLE_EQ(s.Float("Missing", 1.4), 1.4);
}

// The XML form: a default only for a missing element; "true" is no number.
TEST(BBRequestText, XMLSectionReadsPresentElementsWithFallBackZero) {
  test::TLibraryRunMode mode;
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string("<Fan><Density></Density><IgnoreBD>true</IgnoreBD><Count> 1 2 </Count>"
                      "<VolFactor>1,5</VolFactor><Flag>-1</Flag></Fan>"));
  const TRequestSection s(doc.child("Fan"));
  EXPECT_DOUBLE_EQ(s.Number("Density", 1.15), 0);
  EXPECT_DOUBLE_EQ(s.Number("Missing", 1.15), 1.15);
  EXPECT_DOUBLE_EQ(s.Number("VolFactor", 1), 1.5);
  // "true" reads as 0, so the flag is false although its default is true; the default would count
  // only if the element were missing.
  EXPECT_FALSE(s.Flag("IgnoreBD", true));
  EXPECT_TRUE(s.Flag("Flag"));
  // Blanks are dropped inside the number too, so " 1 2 " is 12.
  EXPECT_EQ(s.Integer("Count", 1), 12);
  EXPECT_EQ(s.Text("Missing", "x"), "x");
  // pugixml returns a null node for a missing child, and a section on it reports that it does not
  // exist.
  EXPECT_FALSE(TRequestSection(doc.child("Nothing")).Exists());
}

TEST(BBNumberHelpers, OctaveListOfLoadedSidesOnly) {
  ScopedFormatSettings comma(GermanFormatSettings());
  TSoundData sound;
  // Only the eight values from 60.5 on appear in the list; the 80 before them does not.
  sound.OctOUT = TOctaves{true, "", 80, 0, 0, "", 60.5, 62, 64, 66, 68, 70, 72, 74};
  sound.OctIN.Oct63Hz = 50;  // not loaded
  EXPECT_EQ(OctaveList(1, sound), "60,5;62;64;66;68;70;72;74");
  // An index without a loaded side, or outside the range, gives an empty list instead of an error.
  EXPECT_EQ(OctaveList(0, sound), "");
  EXPECT_EQ(OctaveList(3, sound), "");
  EXPECT_EQ(OctaveList(-1, sound), "");
}

TEST(BBNumberHelpers, RoundSig4ToNearest) {
  EXPECT_DOUBLE_EQ(RoundSig4(1234.56), 1235);
  EXPECT_DOUBLE_EQ(RoundSig4(0.123456), 0.1235);
  // Digits before the decimal mark are kept even beyond four: 98765 does not become 98770.
  EXPECT_DOUBLE_EQ(RoundSig4(98765), 98765);
}

}  // namespace
}  // namespace zephra
