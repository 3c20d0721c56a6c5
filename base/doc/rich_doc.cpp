// The rich-text document: runs, plain text and the RTF writer.
#include "base/doc/rich_doc.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/text/text_encoding.h"

namespace zephra {

void AppendRichText(TRichParagraph& paragraph, const TRichCharFormat& format,
                    std::string_view text) {
  // An empty text adds no run, so a change of format without text leaves no trace in the
  // paragraph.
  if (text.empty()) return;
  // A picture run is never extended, even when the format is equal: the RTF writer puts out only
  // the picture of such a run, so text joined to it would be lost.
  if (!paragraph.Runs.empty() && !paragraph.Runs.back().Picture &&
      paragraph.Runs.back().Format == format) {
    paragraph.Runs.back().Text += text;
    return;
  }
  paragraph.Runs.push_back(TRichRun{format, std::string(text), std::nullopt});
}

namespace {

// Lines run across run borders, since line is kept between runs. The last piece is pushed even
// when empty: a paragraph without runs gives one empty line, and "a\n" gives "a" and "".
void ParagraphLines(const TRichParagraph& p, std::vector<std::string>& lines) {
  std::string line;
  for (const TRichRun& run : p.Runs) {
    for (char c : run.Text) {
      if (c == '\n') {
        lines.push_back(std::move(line));
        // A moved-from string has no defined content, so it is cleared before it is filled again.
        line.clear();
      } else {
        line += c;
      }
    }
  }
  lines.push_back(std::move(line));
}

// Windows-1252 byte of a code point; 0 when the code page has none.
unsigned char Cp1252Byte(std::uint32_t cp) {
  // Code points below 0x80 and from 0xA0 to 0xFF equal their byte. The range between goes through
  // the table, whose index is the byte minus 0x80 and whose zeros mark bytes without a character.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  static const std::uint16_t high[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (high[i] != 0 && high[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// The number format codes of \levelnfc. Bullets take the default branch; lkNone would too, but
// CollectParagraph keeps it out of the list table.
int ListNfc(TRichListKind kind) {
  switch (kind) {
    case TRichListKind::lkDecimal:
      return 0;
    case TRichListKind::lkUpperRoman:
      return 1;
    case TRichListKind::lkLowerRoman:
      return 2;
    case TRichListKind::lkUpperAlpha:
      return 3;
    case TRichListKind::lkLowerAlpha:
      return 4;
    default:
      return 23;
  }
}

// Works in two passes, because RTF wants its font, colour and list tables ahead of the text that
// refers to them by number. The first pass gathers the values in use, the second writes the tables
// and then the blocks. Only a reference to the document is held, so it must outlive the writer.
class RtfWriter {
 public:
  explicit RtfWriter(const TRichDoc& doc) : doc_(doc) {}

  std::string Write() {
    CollectTables();
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
      std::string name;
      // A semicolon ends an entry of the font table, so one inside the name would cut it short.
      for (char c : fonts_[i])
        if (c != ';') name += c;
      Text(out, name);
      out += ";}";
    }
    // The semicolon right after \colortbl is the empty entry 0, the automatic colour. Collected
    // colours therefore start at 1, and CharFormat adds 1 to their index.
    out += "}\n{\\colortbl;";
    for (TColor c : colors_)
      out += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" +
             std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string(c & 0xFF) + ";";
    out += "}\n";
    // There is one list definition per kind, not per list, so all paragraphs of a kind share the
    // same \ls number.
    if (!lists_.empty()) {
      out += "{\\*\\listtable";
      for (std::size_t i = 0; i < lists_.size(); ++i) {
        out += "{\\list\\listtemplateid" + std::to_string(i + 1) + "\\listhybrid";
        // Nine levels match the range 0 to 8 of ListLevel, and keep the level a single digit in
        // the \'0N placeholder below. In \leveltext the first byte is the length: 1 for the
        // bullet, 2 for the level number and its full stop. The left indent grows by 720 twips a
        // level, so level 2 stands at 2160.
        for (int lvl = 0; lvl < 9; ++lvl) {
          const bool bullet = lists_[i] == TRichListKind::lkBullet;
          out += "{\\listlevel\\levelnfc" + std::to_string(ListNfc(lists_[i])) +
                 "\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext" +
                 (bullet ? std::string("\\'01\\u8226 ?;}{\\levelnumbers;}")
                         : "\\'02\\'0" + std::to_string(lvl) + ".;}{\\levelnumbers\\'01;}") +
                 "\\fi-360\\li" + std::to_string(720 * (lvl + 1)) + "}";
        }
        out += "\\listid" + std::to_string(i + 1) + "}";
      }
      out += "}\n{\\*\\listoverridetable";
      for (std::size_t i = 0; i < lists_.size(); ++i)
        out += "{\\listoverride\\listid" + std::to_string(i + 1) + "\\listoverridecount0\\ls" +
               std::to_string(i + 1) + "}";
      out += "}\n";
    }
    for (const TRichBlock& block : doc_.Blocks) {
      if (const auto* p = std::get_if<TRichParagraph>(&block)) {
        Paragraph(out, *p, false, "\\par");
      } else {
        Table(out, std::get<TRichTable>(block));
      }
    }
    out += "}";
    return out;
  }

 private:
  void CollectFormat(const TRichCharFormat& f) {
    if (std::find(fonts_.begin(), fonts_.end(), f.Font) == fonts_.end()) fonts_.push_back(f.Font);
    for (const auto& c : {f.Color, f.Highlight})
      if (c && std::find(colors_.begin(), colors_.end(), *c) == colors_.end())
        colors_.push_back(*c);
  }

  void CollectParagraph(const TRichParagraph& p) {
    for (const TRichRun& r : p.Runs) CollectFormat(r.Format);
    const TRichListKind k = p.Format.List;
    if (k != TRichListKind::lkNone && std::find(lists_.begin(), lists_.end(), k) == lists_.end())
      lists_.push_back(k);
  }

  void CollectTables() {
    for (const TRichBlock& block : doc_.Blocks) {
      if (const auto* p = std::get_if<TRichParagraph>(&block)) {
        CollectParagraph(*p);
      } else {
        for (const auto& row : std::get<TRichTable>(block).Rows)
          for (const auto& cell : row)
            for (const auto& p : cell.Paragraphs) CollectParagraph(p);
      }
    }
    // \deff0 names font 0, so a document without runs still needs one entry.
    if (fonts_.empty()) fonts_.push_back(TRichCharFormat{}.Font);
  }

  // Gives the size of the vector when the value is missing, which would be a number outside the
  // written table. Callers rely on CollectTables having seen every value first.
  template <typename T>
  static int IndexOf(const std::vector<T>& v, const T& x) {
    return static_cast<int>(std::find(v.begin(), v.end(), x) - v.begin());
  }

  static void Text(std::string& out, std::string_view text) {
    // The loop has no step of its own; NextCodePoint moves i past the character it reads.
    for (std::size_t i = 0; i < text.size();) {
      const std::uint32_t cp = NextCodePoint(text, i);
      if (cp == '\\' || cp == '{' || cp == '}') {
        out += '\\';
        out += static_cast<char>(cp);
      } else if (cp == '\n') {
        out += "\\line ";
      } else if (cp == '\t') {
        out += "\\tab ";
      } else if (cp < 0x20) {
        continue;
      } else if (cp < 0x80) {
        out += static_cast<char>(cp);
      } else if (const unsigned char b = Cp1252Byte(cp); b != 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", b);
        out += hex;
      } else if (cp < 0x10000) {
        out += "\\u" +
               std::to_string(cp < 0x8000 ? static_cast<int>(cp) : static_cast<int>(cp) - 65536) +
               "?";
      } else {
        const std::uint32_t v = cp - 0x10000;
        for (std::uint32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
          out += "\\u" + std::to_string(static_cast<int>(unit) - 65536) + "?";
      }
    }
  }

  void CharFormat(std::string& out, const TRichCharFormat& f) const {
    // \plain resets the character format, so only attributes that are set need a control word.
    out += "\\plain\\f" + std::to_string(IndexOf(fonts_, f.Font)) + "\\fs" +
           std::to_string(f.SizeHalfPt);
    if (f.Bold) out += "\\b";
    if (f.Italic) out += "\\i";
    if (f.Underline) out += "\\ul";
    if (f.Strike) out += "\\strike";
    if (f.Script == TRichScript::rsSub) out += "\\sub";
    if (f.Script == TRichScript::rsSuper) out += "\\super";
    if (f.Color) out += "\\cf" + std::to_string(IndexOf(colors_, *f.Color) + 1);
    if (f.Highlight) out += "\\highlight" + std::to_string(IndexOf(colors_, *f.Highlight) + 1);
    // The blank ends the last control word. Without it, \fs20 followed by the text "5" would read
    // as \fs205.
    out += ' ';
  }

  static void Picture(std::string& out, const TRichPicture& pic) {
    // Indexed by the picture kind, so the order must follow TRichPictureKind.
    static const char* const kinds[] = {"\\pngblip", "\\jpegblip", "\\dibitmap0", "\\wmetafile8",
                                        "\\emfblip"};
    const bool metafile =
        pic.Kind == TRichPictureKind::pkWmf || pic.Kind == TRichPictureKind::pkEmf;
    // picw/pich in pixels for bitmaps, hundredths of a millimetre for metafiles
    const long long w = metafile ? pic.WidthTw * 2540LL / 1440 : pic.WidthTw / 15;
    // A height of 1440 twips, one inch, gives 2540 for a metafile and 96 for a bitmap, at 15 twips
    // a pixel.
    const long long h = metafile ? pic.HeightTw * 2540LL / 1440 : pic.HeightTw / 15;
    out += "{\\pict";
    out += kinds[static_cast<int>(pic.Kind)];
    out += "\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) + "\\picwgoal" +
           std::to_string(pic.WidthTw) + "\\pichgoal" + std::to_string(pic.HeightTw) + "\n";
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < pic.Data.size(); ++i) {
      // Without the unsigned cast, bytes from 0x80 could be negative and index outside the digits.
      const auto b = static_cast<unsigned char>(pic.Data[i]);
      out += digits[b >> 4];
      out += digits[b & 15];
      if (i % 64 == 63) out += '\n';
    }
    out += "}";
  }

  void Paragraph(std::string& out, const TRichParagraph& p, bool inTable, const char* mark) const {
    const TRichParaFormat& f = p.Format;
    // \pard drops the settings of the paragraph before, which is why zero values can be left out
    // below.
    out += "\\pard";
    if (inTable) out += "\\intbl";
    static const char* const align[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    out += align[static_cast<int>(f.Align)];
    if (f.LeftIndentTw != 0) out += "\\li" + std::to_string(f.LeftIndentTw);
    if (f.RightIndentTw != 0) out += "\\ri" + std::to_string(f.RightIndentTw);
    if (f.FirstIndentTw != 0) out += "\\fi" + std::to_string(f.FirstIndentTw);
    if (f.SpaceBeforeTw != 0) out += "\\sb" + std::to_string(f.SpaceBeforeTw);
    if (f.SpaceAfterTw != 0) out += "\\sa" + std::to_string(f.SpaceAfterTw);
    if (f.List != TRichListKind::lkNone)
      out += "\\ls" + std::to_string(IndexOf(lists_, f.List) + 1) + "\\ilvl" +
             std::to_string(f.ListLevel);
    out += ' ';
    for (const TRichRun& run : p.Runs) {
      // The group keeps the format of a run from reaching the next run or the closing mark.
      out += '{';
      CharFormat(out, run.Format);
      if (run.Picture) {
        Picture(out, *run.Picture);
      } else {
        Text(out, run.Text);
      }
      out += '}';
    }
    out += mark;
    out += '\n';
  }

  void Table(std::string& out, const TRichTable& table) const {
    for (const auto& row : table.Rows) {
      out += "\\trowd";
      int x = 0;
      for (const TRichCell& cell : row) {
        // \cellx takes the right edge of a cell, not its width: widths 2000 and 3000 give 2000 and
        // 5000.
        x += cell.WidthTw;
        out += "\\cellx" + std::to_string(x);
      }
      out += '\n';
      for (const TRichCell& cell : row) {
        // The last paragraph of a cell closes with \cell, those before it with \par. A cell needs
        // at least one paragraph, else its \cell is missing and the row has fewer cell ends than
        // \cellx edges.
        for (std::size_t i = 0; i < cell.Paragraphs.size(); ++i)
          Paragraph(out, cell.Paragraphs[i], true,
                    i + 1 < cell.Paragraphs.size() ? "\\par" : "\\cell");
      }
      out += "\\row\n";
    }
    // Clears \intbl, so that what follows no longer counts as part of the table.
    out += "\\pard\n";
  }

  const TRichDoc& doc_;
  // Distinct values in order of first use. Their positions are the numbers written into the RTF,
  // so the order must not change once Write has begun the tables.
  std::vector<std::string> fonts_;
  std::vector<TColor> colors_;
  std::vector<TRichListKind> lists_;
};

}  // namespace

std::vector<std::string> PlainTextLines(const TRichDoc& doc) {
  std::vector<std::string> lines;
  // A document without blocks gives no lines at all, while an empty paragraph gives an empty one.
  for (const TRichBlock& block : doc.Blocks) {
    if (const auto* p = std::get_if<TRichParagraph>(&block)) {
      ParagraphLines(*p, lines);
    } else {
      for (const auto& row : std::get<TRichTable>(block).Rows)
        for (const auto& cell : row)
          for (const auto& p : cell.Paragraphs) ParagraphLines(p, lines);
    }
  }
  return lines;
}

std::string WriteRtf(const TRichDoc& doc) { return RtfWriter(doc).Write(); }

}  // namespace zephra
