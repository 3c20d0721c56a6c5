// The rich-text core: the RTF reader on small fixtures, the writer's round trip,
// the DOCX package and the plain text; written files are also checked by outside
// readers (unrtf, python3-docx, unzip, xmllint) when they are installed.
#include "base/doc/rich_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

// A wrong block shape throws here: at() on a missing index, std::get on a block that is a table.
// The test then fails at once instead of comparing the wrong thing.
const TRichParagraph& Para(const TRichDoc& doc, std::size_t i) {
  return std::get<TRichParagraph>(doc.Blocks.at(i));
}

// The separator goes in only once out holds text, so empty lines at the very start vanish ({"",
// "a"} gives "a"), while a later empty line stays, as in "C\n\nafter" of the table test.
std::string Plain(const TRichDoc& doc) {
  std::string out;
  for (const auto& line : PlainTextLines(doc)) out += (out.empty() ? "" : "\n") + line;
  return out;
}

// A PNG header of a 2 x 1 picture (enough for the reader, which keeps the bytes).
std::string PngBytes() {
  // The length is passed because the bytes contain zeros; without it the string would end after
  // the 8 signature bytes. 29 = 8 signature + 4 length + 4 type + 13 header data.
  return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0", 29);
}

// The loop variable has to be unsigned: as a signed char, 0x89 would be negative and index before
// the digit table. Here it gives '8' and '9'.
std::string Hex(const std::string& bytes) {
  static const char d[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) (out += d[b >> 4]) += d[b & 15];
  return out;
}

// The colour table opens with an empty entry, the lone semicolon, so index 1 is red and index 2
// blue. Braces end each format at its group, and the space after \line or \tab belongs to the
// control word, not to the text.
const std::string kFormats =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 "
    "plain{\\b bold}{\\i italic}{\\ul under}{\\strike strike}{\\sub sub}{\\super sup}"
    "{\\cf1 red}{\\highlight2 mark}{\\f1\\fs28 times}\\line next\\tab end\\par}";

// Eleven runs: "plain", the nine formatted groups, and the tail after the last group, which is
// back in the base format.
TEST(RtfReader, ReadsEachCharacterFormat) {
  const TRichDoc doc = ReadRtf(kFormats);
  ASSERT_EQ(doc.Blocks.size(), 1u);
  const auto& runs = Para(doc, 0).Runs;
  ASSERT_EQ(runs.size(), 11u);
  TRichCharFormat base;
  base.Font = "Arial";
  // RTF gives font sizes in half points, so \fs20 is 10 pt and is stored as 20.
  base.SizeHalfPt = 20;
  EXPECT_EQ(runs[0].Text, "plain");
  EXPECT_EQ(runs[0].Format, base);
  // Copies the base and changes one thing. Whole formats are compared, so an attribute that leaked
  // out of an earlier group fails the check as well as a missing one.
  auto with = [&](auto change) {
    TRichCharFormat f = base;
    change(f);
    return f;
  };
  EXPECT_EQ(runs[1].Format, with([](auto& f) { f.Bold = true; }));
  EXPECT_EQ(runs[2].Format, with([](auto& f) { f.Italic = true; }));
  EXPECT_EQ(runs[3].Format, with([](auto& f) { f.Underline = true; }));
  EXPECT_EQ(runs[4].Format, with([](auto& f) { f.Strike = true; }));
  EXPECT_EQ(runs[5].Format, with([](auto& f) { f.Script = TRichScript::rsSub; }));
  EXPECT_EQ(runs[6].Format, with([](auto& f) { f.Script = TRichScript::rsSuper; }));
  // Colours are 0xRRGGBB: table entry 1 (255, 0, 0) becomes 0xFF0000, and the highlight below
  // takes entry 2, 0x0000FF.
  EXPECT_EQ(runs[7].Format, with([](auto& f) { f.Color = 0xFF0000; }));
  EXPECT_EQ(runs[8].Format, with([](auto& f) { f.Highlight = 0x0000FF; }));
  EXPECT_EQ(runs[9].Format, with([](auto& f) {
              f.Font = "Times New Roman";
              f.SizeHalfPt = 28;
            }));
  // \line and \tab become characters of the text and do not start a run. The line break stays
  // inside the paragraph, yet PlainTextLines splits there, so one block gives two lines.
  EXPECT_EQ(runs[10].Text, "\nnext\tend");
  EXPECT_EQ(PlainTextLines(doc), (std::vector<std::string>{
                                     "plainbolditalicunderstrikesubsupredmarktimes", "next\tend"}));
}

TEST(RtfReader, ReadsParagraphFormats) {
  const TRichDoc doc = ReadRtf(
      "{\\rtf1\\pard\\qc\\li720\\ri360\\fi-180\\sb120\\sa240 centred\\par"
      "\\pard\\qj just\\par\\pard\\qr right\\par}");
  // The last \par closes the third paragraph and must not open an empty fourth.
  ASSERT_EQ(doc.Blocks.size(), 3u);
  const TRichParaFormat& f = Para(doc, 0).Format;
  EXPECT_EQ(f.Align, TRichAlign::raCenter);
  EXPECT_EQ(f.LeftIndentTw, 720);
  EXPECT_EQ(f.RightIndentTw, 360);
  // A negative value is a hanging indent, counted from the left indent: the first line starts at
  // 720 - 180 = 540 twips.
  EXPECT_EQ(f.FirstIndentTw, -180);
  EXPECT_EQ(f.SpaceBeforeTw, 120);
  EXPECT_EQ(f.SpaceAfterTw, 240);
  EXPECT_EQ(Para(doc, 1).Format.Align, TRichAlign::raJustify);
  // Comparing the whole format shows that \pard put the indents and spacing of the first paragraph
  // back to their defaults.
  EXPECT_EQ(Para(doc, 2).Format, TRichParaFormat{.Align = TRichAlign::raRight});
}

struct TextCase {
  const char* name;
  const char* rtf;
  const char* text;
};

// Every case is a complete small RTF text with the UTF-8 text expected from it. The byte \'e8
// shows why the code page matters: it is č under charset 238 (code page 1250) and è under 1252.
class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, DecodesTheCharacters) {
  EXPECT_EQ(Plain(ReadRtf(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, RtfText,
    testing::Values(
        TextCase{"Cp1252Hex", "{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\'80\\par}", "Grüße €"},
        TextCase{"Cp1250Hex", "{\\rtf1\\ansi\\ansicpg1250 \\'9ail\\'e8 \\'b3\\'f3d\\'9f\\par}",
                 "šilč łódź"},
        TextCase{"FontCharset238",
                 "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Arial;}{\\f1 Arial;}}"
                 "\\f0 \\'e8{\\f1 \\'e8}\\par}",
                 "čè"},
        TextCase{"Raw8BitText", "{\\rtf1\\ansi\\ansicpg1252 \xe4\\par}", "ä"},
        TextCase{"UnicodeUc0", "{\\rtf1\\uc0\\u8364 x\\par}", "€x"},
        TextCase{"UnicodeUc1", "{\\rtf1\\uc1\\u8364?x\\u-3913?\\par}", "€x\xEF\x82\xB7"},
        TextCase{"UnicodeUc2HexFallback", "{\\rtf1\\uc2\\u8364\\'80\\'80x\\par}", "€x"},
        TextCase{"UnicodeDefaultUc1", "{\\rtf1\\u321?\\u243?d\\par}", "Łód"},
        TextCase{"SurrogatePair", "{\\rtf1\\u-10179?\\u-8704?\\par}", "\xF0\x9F\x98\x80"},
        TextCase{"UcScopedToGroup", "{\\rtf1{\\uc2\\u8364??}\\u8364?a\\par}", "€€a"},
        TextCase{"Escapes", "{\\rtf1 a\\\\b\\{c\\}\\~d\\emdash\\par}",
                 "a\\b{c}\xC2\xA0"
                 "d—"},
        TextCase{"SkippedDestinations",
                 "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                 "{\\*\\unknownthing x}{\\header H}{\\*\\generator G;}"
                 "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"
                 "{\\pntext \\'b7\\tab}{\\listtext 1.\\tab}body\\par}",
                 "linkbody"},
        TextCase{"LastParagraphWithoutMark", "{\\rtf1 a\\par b}", "a\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// The newer form goes from \ls1 through the override table to list 7, where \ilvl picks the level
// by position: 0 is the bullet (23), 1 the lower-case letter (4). The older form carries its kind
// in the \pn group of the paragraph, with levels counted from one, so \pnlvl3 is level 2.
TEST(RtfReader, ReadsListsOfBothForms) {
  const TRichDoc doc = ReadRtf(
      "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext"
      "\\'01\\u8226 ?;}{\\levelnumbers;}}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}"
      "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
      "{\\listtext \\'95\\tab}\\pard\\ls1 one\\par"
      "{\\listtext a.\\tab}\\pard\\ls1\\ilvl1 two\\par"
      "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}{\\pntext \\'B7\\tab}old\\par"
      "\\pard{\\*\\pn\\pnlvl3\\pnucrm{\\pntxta .}}three\\par"
      "\\pard plain\\par}");
  ASSERT_EQ(doc.Blocks.size(), 5u);
  const std::pair<TRichListKind, int> expected[] = {{TRichListKind::lkBullet, 0},
                                                    {TRichListKind::lkLowerAlpha, 1},
                                                    {TRichListKind::lkBullet, 0},
                                                    {TRichListKind::lkUpperRoman, 2},
                                                    {TRichListKind::lkNone, 0}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Para(doc, i).Format.List, expected[i].first) << i;
    EXPECT_EQ(Para(doc, i).Format.ListLevel, expected[i].second) << i;
  }
  // The markers in \listtext and \pntext are there for readers without list support; taken as text
  // they would stand in front of "one", "two" and "old".
  EXPECT_EQ(Plain(doc), "one\ntwo\nold\nthree\nplain");
}

// \cellx gives the right edge of a cell, not its width, and \clmgf and \clmrg apply to the cell
// whose \cellx follows them. The second cell of the second row is empty.
const std::string kTable =
    "{\\rtf1 before\\par"
    "\\trowd\\cellx1000\\clmgf\\cellx3000\\pard\\intbl A\\cell B1\\par B2\\cell\\row"
    "\\trowd\\cellx1000\\clmrg\\cellx3000\\pard\\intbl C\\cell\\cell\\row"
    "\\pard after\\par}";

// The merge marks take no cell away: both rows keep two.
TEST(RtfReader, ReadsATwoByTwoTableWithMergedCellsPlain) {
  const TRichDoc doc = ReadRtf(kTable);
  ASSERT_EQ(doc.Blocks.size(), 3u);
  const auto& table = std::get<TRichTable>(doc.Blocks[1]);
  ASSERT_EQ(table.Rows.size(), 2u);
  ASSERT_EQ(table.Rows[0].size(), 2u);
  ASSERT_EQ(table.Rows[1].size(), 2u);
  EXPECT_EQ(table.Rows[0][0].WidthTw, 1000);
  // The width is the distance between two edges: 3000 - 1000 = 2000.
  EXPECT_EQ(table.Rows[0][1].WidthTw, 2000);
  EXPECT_EQ(table.Rows[0][1].Paragraphs.size(), 2u);
  // An empty cell still holds one paragraph, without runs; at(0) would throw if it held none. That
  // paragraph is the blank line between "C" and "after" below.
  EXPECT_TRUE(table.Rows[1][1].Paragraphs.at(0).Runs.empty());
  EXPECT_EQ(Plain(doc), "before\nA\nB1\nB2\nC\n\nafter");
}

// The inner cells end in \nestcell and become paragraphs of the outer cell. The columns in
// \nesttableprops must not replace the outer \cellx2000, and the \par in \nonesttables, meant for
// readers without nested tables, must not add a blank line.
TEST(RtfReader, FlattensANestedTableIntoItsCell) {
  const TRichDoc doc = ReadRtf(
      "{\\rtf1\\trowd\\cellx2000\\pard\\intbl outer\\par"
      "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx500"
      "\\cellx1000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell\\row}");
  ASSERT_EQ(doc.Blocks.size(), 1u);
  const auto& table = std::get<TRichTable>(doc.Blocks[0]);
  ASSERT_EQ(table.Rows.size(), 1u);
  ASSERT_EQ(table.Rows[0].size(), 1u);
  EXPECT_EQ(Plain(doc), "outer\nin1\nin2\ntail");
}

// The first picture has a goal of 1440 x 720 and a horizontal scale of 50 %, so its width is 720
// and its height stays 720. The \nonshppict group repeats a picture in another format and is
// dropped, which leaves four runs: "x", two pictures, "y".
TEST(RtfReader, SizesAPictureByItsGoalAndScale) {
  const std::string png = PngBytes();
  const TRichDoc doc = ReadRtf(
      "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440"
      "\\pichgoal720\\picscalex50 " +
      Hex(png) +
      "}}{\\nonshppict{\\pict\\wmetafile8 00}}"
      "{\\pict\\pngblip " +
      Hex(png) + "}y\\par}");
  const auto& runs = Para(doc, 0).Runs;
  ASSERT_EQ(runs.size(), 4u);
  ASSERT_TRUE(runs[1].Picture);
  EXPECT_EQ(runs[1].Picture->Kind, TRichPictureKind::pkPng);
  EXPECT_EQ(runs[1].Picture->Data, png);
  EXPECT_EQ(runs[1].Picture->WidthTw, 720);
  EXPECT_EQ(runs[1].Picture->HeightTw, 720);
  ASSERT_TRUE(runs[2].Picture);  // without size: the PNG's pixels at 15 twips each
  EXPECT_EQ(runs[2].Picture->WidthTw, 30);
  EXPECT_EQ(runs[2].Picture->HeightTw, 15);
  EXPECT_EQ(Plain(doc), "xy");
}

// The text is a std::string here, as the deep nesting case is put together at run time.
struct BadCase {
  const char* name;
  std::string rtf;
};

class RtfBadInput : public testing::TestWithParam<BadCase> {};

// Only TRtfError counts: another exception leaves the body and fails the test. The offset may
// equal the size, for input that ends too early; for the empty input it can only be 0.
TEST_P(RtfBadInput, RaisesWithAnOffsetInTheInput) {
  const std::string& rtf = GetParam().rtf;
  try {
    ReadRtf(rtf);
    FAIL() << "no error";
  } catch (const TRtfError& e) {
    EXPECT_LE(e.Offset(), rtf.size());
  }
}

// Each text is meant to have one fault. The 5000 nested groups are balanced, so their depth alone
// is refused; the huge picture has valid hex data, so its size is; \bin999 announces more bytes
// than follow.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfBadInput,
    testing::Values(BadCase{"Empty", ""}, BadCase{"NotRtf", "Hello {\\b world}"},
                    BadCase{"Unclosed", "{\\rtf1 abc{\\b x}"}, BadCase{"ExtraClose", "{\\rtf1 a}}"},
                    BadCase{"CloseFirst", "}{\\rtf1 a}"}, BadCase{"TruncatedHex", "{\\rtf1 \\'4"},
                    BadCase{"BadHex", "{\\rtf1 \\'zz}"}, BadCase{"BackslashAtEnd", "{\\rtf1 \\"},
                    BadCase{"DeepNesting",
                            "{\\rtf1 " + std::string(5000, '{') + std::string(5000, '}') + "}"},
                    BadCase{"BadPictureData", "{\\rtf1 {\\pict\\pngblip 89zz}}"},
                    BadCase{"BinBeyondEnd", "{\\rtf1 {\\pict\\pngblip\\bin999 ab}}"},
                    BadCase{"HugePicture", "{\\rtf1 {\\pict\\pngblip\\picwgoal999999999 00}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Documents that the writer must give back unchanged through the reader.
std::vector<TRichDoc> RoundTripDocs() {
  std::vector<TRichDoc> docs{ReadRtf(kFormats), ReadRtf(kTable)};
  TRichDoc mixed;
  TRichParagraph p;
  // The numbers all differ, so two values swapped on the way through the writer and the reader
  // would show.
  p.Format = {TRichAlign::raCenter, 100, 200, -50, 60, 80, TRichListKind::lkDecimal, 2};
  TRichCharFormat f;
  f.Color = 0x123456;
  // Characters outside the code page, one beyond 16 bits, and the braces, backslash and tab, which
  // RTF itself uses or writes as control words.
  AppendRichText(p, f, "Łódź € ä \xF0\x9F\x98\x80 {x} \\ \t tab");
  // The size differs from the 30 x 15 twips that the picture's pixels would give, so it comes back
  // only if it is written out.
  p.Runs.push_back({f, "", TRichPicture{TRichPictureKind::pkPng, PngBytes(), 1440, 720}});
  p.Runs.push_back({f, "", TRichPicture{TRichPictureKind::pkEmf, "EMFDATA", 2000, 1000}});
  mixed.Blocks.push_back(p);
  TRichParagraph bullet;
  bullet.Format.List = TRichListKind::lkBullet;
  AppendRichText(bullet, TRichCharFormat{}, "point");
  mixed.Blocks.push_back(bullet);
  // An empty paragraph at the very end must survive too, and not pass for the mark that closes the
  // one before.
  mixed.Blocks.push_back(TRichParagraph{});
  docs.push_back(mixed);
  return docs;
}

TEST(RtfWriter, ReaderGivesTheDocumentBack) {
  // A mistake made alike by the writer and the reader cancels out here; the tests with outside
  // readers further down can show it.
  for (const TRichDoc& doc : RoundTripDocs()) EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc);
}

TEST(RtfWriter, WritesWindows1252AsHexAndOthersAsUnicode) {
  TRichDoc doc;
  TRichParagraph p;
  AppendRichText(p, TRichCharFormat{}, "ä€Ł");
  doc.Blocks.push_back(p);
  const std::string rtf = WriteRtf(doc);
  EXPECT_NE(rtf.find("\\'e4\\'80\\u321?"), std::string::npos) << rtf;
}

TEST(RichDoc, AppendJoinsRunsOfOneFormat) {
  TRichParagraph p;
  TRichCharFormat bold;
  bold.Bold = true;
  AppendRichText(p, TRichCharFormat{}, "a");
  AppendRichText(p, TRichCharFormat{}, "b");
  AppendRichText(p, bold, "c");
  AppendRichText(p, bold, "");
  // Equal neighbours were joined, and the empty text added no run.
  ASSERT_EQ(p.Runs.size(), 2u);
  EXPECT_EQ(p.Runs[0].Text, "ab");
}

// The outside readers: installed by tools/setup.sh (the Debian python3 with its
// docx module); skipped where they are missing.
bool Have(const char* check) { return std::system(check) == 0; }

TEST(RichTextHeldOut, UnrtfShowsTextsAndFormats) {
  if (!Have("command -v unrtf >/dev/null 2>&1")) GTEST_SKIP() << "unrtf is not installed";
  test::TempFolder dir;
  TRichDoc doc;
  TRichParagraph p;
  TRichCharFormat b, i, u;
  b.Bold = i.Italic = u.Underline = true;
  i.Bold = u.Bold = false;
  AppendRichText(p, TRichCharFormat{}, "Grüße ");
  AppendRichText(p, b, "fett");
  AppendRichText(p, i, "kursiv");
  AppendRichText(p, u, "unterstrichen");
  doc.Blocks.push_back(p);
  const auto rtf = dir.Write("t.rtf", WriteRtf(doc));
  const std::string out = (dir.Path() / "t.html").string();
  ASSERT_EQ(test::RunShell("unrtf --html '" + rtf.string() + "' > '" + out + "' 2>/dev/null"), 0);
  const std::string html = test::ReadFileText(out);
  for (const char* s : {"<b>fett</b>", "<i>kursiv</i>", "<u>unterstrichen</u>"})
    EXPECT_NE(html.find(s), std::string::npos) << s << "\n" << html;
  // Both spellings of the umlaut and the sharp s are accepted, the characters themselves or their
  // HTML entities.
  EXPECT_TRUE(html.find("Grüße") != std::string::npos ||
              html.find("Gr&uuml;&szlig;e") != std::string::npos)
      << html;
}

TEST(RichTextHeldOut, Python3DocxReadsTheDocx) {
  if (!Have("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-docx missing";
  test::TempFolder dir;
  TRichDoc doc = ReadRtf(kTable);
  TRichParagraph p;
  TRichCharFormat f;
  f.Bold = true;
  f.Color = 0xFF0000;
  f.SizeHalfPt = 28;
  AppendRichText(p, f, "Fett rot");
  p.Runs.push_back({f, "", TRichPicture{TRichPictureKind::pkPng, PngBytes(), 1440, 720}});
  // At the front, this paragraph is the one the script takes as paragraphs[0]; the picture sits in
  // the same paragraph.
  doc.Blocks.insert(doc.Blocks.begin(), p);
  const std::string file = (dir.Path() / "t.docx").string();
  ASSERT_TRUE(WriteDocx(doc, file));
  const auto script = dir.Write("check.py", R"(import sys, docx
d = docx.Document(sys.argv[1])
print("|".join(p.text for p in d.paragraphs))
r = d.paragraphs[0].runs[0]
print(r.bold, r.font.size.pt, str(r.font.color.rgb))
t = d.tables[0]
print(len(t.rows), len(t.columns), "|".join(c.text for row in t.rows for c in row.cells))
print(len(d.inline_shapes), d.inline_shapes[0].width)
)");
  const std::string out = (dir.Path() / "out.txt").string();
  ASSERT_EQ(
      test::RunShell("/usr/bin/python3 '" + script.string() + "' '" + file + "' > '" + out + "'"),
      0);
  // Worked values: 28 half points are 14.0 pt, and 1440 twips at 635 EMU each are 914400.
  // d.paragraphs lists the body's own paragraphs, so the cell texts appear only in the table's
  // line, where the empty last cell leaves a trailing bar.
  EXPECT_EQ(test::ReadFileText(out),
            "Fett rot|before|after\nTrue 14.0 FF0000\n2 2 A|B1\nB2|C|\n1 914400\n");
  EXPECT_EQ(test::RunCommand("unzip -tq '" + file + "' >/dev/null"), 0);
  const std::string x = (dir.Path() / "x").string();
  ASSERT_EQ(test::RunCommand("unzip -q '" + file + "' -d '" + x + "'"), 0);
  // The star stands outside the quotes so that the shell expands it; the brackets stand inside, or
  // they would be read as a pattern.
  EXPECT_EQ(test::RunCommand("xmllint --noout '" + x + "'/word/*.xml '" + x +
                             "'/'[Content_Types].xml' '" + x + "'/_rels/.rels"),
            0);
}

TEST(RichDocx, UnwritableTargetFailsAndKeepsNoFile) {
  test::TempFolder dir;
  EXPECT_FALSE(WriteDocx(TRichDoc{}, (dir.Path() / "missing" / "t.docx").string()));
  // Neither the missing folder nor a half-written package may be left behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace zephra
