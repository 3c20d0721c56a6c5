// The RTF reader: a tokenizer over the input, a stack of group states and the
// document being built. Only what the catalogue texts and ordinary word processors
// write is understood; everything else is skipped.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "base/doc/rich_doc.h"
#include "base/text/text_encoding.h"

namespace zephra {

// The offset is both written into the message, as in "bad picture data (at byte 120)", and kept as
// a number in offset_.
TRtfError::TRtfError(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), offset_(offset) {}

namespace {

// What a group's content is used for. A nested group inherits the value with the rest of State, so
// CloseGroup can tell the group that started a destination from its children by comparing it with
// the parent's value.
enum class Dest : std::uint8_t {
  Text,
  Skip,
  FontTable,
  ColorTable,
  ListTable,
  ListOverrideTable,
  // Older list markup: its words change the paragraph format of the enclosing group, not that of
  // their own group.
  Pn,
  Picture
};

// Opening a group pushes a copy of this and closing it pops the copy, which is how formatting gets
// its group scope. Whatever has to outlive the '}' is held in RtfReader members instead.
struct State {
  Dest dest = Dest::Text;
  TRichCharFormat fmt;
  int codePage = 0;  // of the current font; 0: the document's
  int uc = 1;        // characters that follow a \uN
  // Read when the paragraph mark arrives, so the values in force at \par count, not those at the
  // first character.
  TRichParaFormat para;
  int ls = 0;  // list override of the paragraph, 0 none
  // Sends the finished paragraph to the current cell instead of the document.
  bool inTable = false;
};

struct FontDef {
  std::string name;
  // 0 when the font names no code page of its own; FlushBytes then uses the document's.
  int codePage = 0;
};

struct ListDef {
  // Indexed by the paragraph's list level, starting at 0.
  std::vector<TRichListKind> levels;
};

struct PictureDef {
  // Stays empty until a known format word is read; without it FinishPicture drops the picture.
  std::optional<TRichPictureKind> kind;
  std::string data;
  // The first hex digit of a byte still waiting for its second, or -1 between bytes.
  int nibble = -1;
  // picw and pich are in the format's own unit; goalw and goalh are in twips and win when
  // positive.
  long long picw = 0, pich = 0, goalw = 0, goalh = 0;
  // Percentages, applied last.
  long long scalex = 100, scaley = 100;
};

// Destinations whose content is not part of the shown text.
constexpr const char* kSkipped[] = {"author",
                                    "buptim",
                                    "comment",
                                    "creatim",
                                    "doccomm",
                                    "footer",
                                    "footerf",
                                    "footerl",
                                    "footerr",
                                    "footnote",
                                    "ftncn",
                                    "ftnsep",
                                    "ftnsepc",
                                    "header",
                                    "headerf",
                                    "headerl",
                                    "headerr",
                                    "info",
                                    "keywords",
                                    "operator",
                                    "printim",
                                    "private1",
                                    "revtim",
                                    "rxe",
                                    "stylesheet",
                                    "subject",
                                    "tc",
                                    "title",
                                    "txe",
                                    "xe",
                                    "fldinst",
                                    "pntext",
                                    "listtext",
                                    "nonshppict",
                                    "nonesttables",
                                    "themedata",
                                    "colorschememapping",
                                    "latentstyles",
                                    "datastore",
                                    "xmlnstbl",
                                    "rsidtbl",
                                    "generator",
                                    "objdata",
                                    "objclass",
                                    "bkmkstart",
                                    "bkmkend",
                                    "filetbl",
                                    "revtbl",
                                    "listpicture",
                                    "pgdsctbl",
                                    "mmathPr",
                                    "leveltext",
                                    "levelnumbers",
                                    "listname",
                                    "pntxta",
                                    "pntxtb",
                                    "userprops",
                                    "docvar",
                                    "fchars",
                                    "lchars",
                                    "template",
                                    "wgrffmtfilter",
                                    "panose",
                                    "falt"};

// An exact, case-sensitive match. StartsDestination asks after testing the destinations it parses,
// so a word handled there is never looked up here.
bool IsSkipped(std::string_view word) {
  for (const char* s : kSkipped)
    if (word == s) return true;
  return false;
}

// Formats not listed become decimal, so the paragraph still counts as a list item.
TRichListKind KindOfNfc(long long nfc) {
  switch (nfc) {
    case 0:
      return TRichListKind::lkDecimal;
    case 1:
      return TRichListKind::lkUpperRoman;
    case 2:
      return TRichListKind::lkLowerRoman;
    case 3:
      return TRichListKind::lkUpperAlpha;
    case 4:
      return TRichListKind::lkLowerAlpha;
    case 23:
    case 255:
      return TRichListKind::lkBullet;
    default:
      return TRichListKind::lkDecimal;
  }
}

// 0 is not an error but means "no code page of its own". With \fcharset204 the result is 1251, so
// bytes in that font are decoded as Cyrillic whatever \ansicpg says.
int CodePageOfCharset(long long charset) {
  switch (charset) {
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 0;  // ANSI, default, symbol and the rest: the document's
  }
}

// Three East Asian code pages go by the name of their encoding, the others by number: 949 gives
// UHC, 1251 gives CP1251.
std::string IconvName(int codePage) {
  switch (codePage) {
    case 936:
      return "GBK";
    case 949:
      return "UHC";
    case 950:
      return "BIG5";
    default:
      return "CP" + std::to_string(codePage);
  }
}

// Returns -1 for a character that is not a hex digit; the callers turn that into a TRtfError.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ASCII letters only, independent of the locale, because this decides where a control word ends.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The width or height in pixels of a PNG's header; 0 when it is not a PNG.
long long PngDimension(const std::string& data, bool height) {
  // The size test comes first: both dimensions must lie within the first 24 bytes.
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return 0;
  const std::size_t at = height ? 20 : 16;
  long long v = 0;
  // PNG numbers are big-endian: the bytes 00 00 01 2C give 1 * 256 + 44 = 300.
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
  return v;
}

// Read walks the input once. Plain bytes gather in bytes_, FlushBytes decodes them into para_, and
// paragraph marks move para_ either to the document or through cell_, row_ and table_. Decoding
// and formatting both depend on the top of stack_, so code that changes the top state has to flush
// first.
class RtfReader {
 public:
  explicit RtfReader(std::string_view in) : in_(in) {}

  // Good for one call per object: the members are not reset and the document is moved out at the
  // end.
  TRichDoc Read() {
    std::size_t start = 0;
    while (start < in_.size() && std::strchr(" \t\r\n", in_[start]) != nullptr) ++start;
    // The prefix match accepts whatever version number follows \rtf. It also ensures that the
    // first step of the loop opens a group, so stack_ is not empty while content is handled.
    if (in_.compare(start, 5, "{\\rtf") != 0) throw TRtfError("not an RTF document", start);
    pos_ = start;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        OpenGroup();
        ++pos_;
      } else if (c == '}') {
        CloseGroup();
        ++pos_;
        // The brace that closes the outermost group ends the document; what follows is checked
        // below, not parsed.
        if (stack_.empty()) break;
      } else if (c == '\\') {
        ControlSequence();
      } else if (c == '\r' || c == '\n') {
        // Raw line breaks mean nothing in RTF. Dropped here, they neither use up skip_ nor reach
        // the hex digits of a picture.
        ++pos_;
      } else {
        TextByte(c);
        ++pos_;
      }
    }
    if (!stack_.empty()) throw TRtfError("unbalanced braces: a group is not closed", in_.size());
    // Padding of white space or NUL bytes after the last brace is accepted.
    for (; pos_ < in_.size(); ++pos_)
      if (std::strchr(" \t\r\n", in_[pos_]) == nullptr && in_[pos_] != '\0')
        throw TRtfError("text after the end of the document", pos_);
    return std::move(doc_);
  }

 private:
  State& Top() { return stack_.back(); }

  void OpenGroup() {
    // The pending bytes belong to the outer group and must be decoded before a new state covers
    // it.
    FlushBytes();
    skip_ = 0;
    // Checked before the push, so stack_ never grows beyond kRtfMaxDepth.
    if (static_cast<int>(stack_.size()) >= kRtfMaxDepth)
      throw TRtfError("groups nested too deeply", pos_);
    stack_.push_back(stack_.empty() ? State{} : Top());
    // 24 half-points are 12 pt, the size used until an \fs is read; \plain returns to the same
    // value.
    if (stack_.size() == 1) stack_.back().fmt.SizeHalfPt = 24;
    ignorable_ = false;
  }

  // The order matters: flush with the group's own state, finish what the group was building while
  // its parent is still reachable on the stack, and only then pop.
  void CloseGroup() {
    if (stack_.empty()) throw TRtfError("unbalanced braces: '}' without '{'", pos_);
    FlushBytes();
    skip_ = 0;
    const Dest dest = Top().dest;
    // True for the group that started the destination. In {\fonttbl{\f0 Arial;}} the inner group
    // has the same destination as its parent, so the table is finished by the outer brace.
    const bool owner = stack_.size() == 1 || stack_[stack_.size() - 2].dest != dest;
    if (owner && dest == Dest::Picture) FinishPicture();
    // Picks up a last font whose name has no closing ';'.
    if (owner && dest == Dest::FontTable) CommitFont();
    // Kept past the pop because a final paragraph without its mark still needs this state.
    State last = std::move(Top());
    stack_.pop_back();
    if (stack_.empty()) {
      FinishDocument(std::move(last));
    } else if (owner && dest == Dest::FontTable) {
      SetFont(defFont_);  // text without \f is in the default font
    }
  }

  // Splits a control word into letters, an optional signed number and one optional space. For
  // "\fs24 Text" the word is "fs", the parameter 24, and the text starts at "T".
  void ControlSequence() {
    const std::size_t at = pos_;
    ++pos_;
    if (pos_ >= in_.size()) throw TRtfError("backslash at the end of the input", at);
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c, at);
      return;
    }
    const std::size_t wordStart = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - wordStart < 32) ++pos_;
    const std::string_view word = in_.substr(wordStart, pos_ - wordStart);
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
      // Digits after the tenth are consumed but not added, so param cannot overflow a long long.
      if (digits++ < 10) param = param * 10 + (in_[pos_] - '0');
      hasParam = true;
      ++pos_;
    }
    if (negative) param = -param;
    // One space belongs to the control word; a second one is text. For \bin this also puts pos_ on
    // the first raw byte.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (stack_.empty()) throw TRtfError("control word outside a group", at);
    Word(word, hasParam, param, at);
  }

  // Entered with pos_ already behind the symbol, so for \'hh it points at the first hex digit.
  void ControlSymbol(char c, std::size_t at) {
    if (c == '\'') {
      if (pos_ + 2 > in_.size()) throw TRtfError("truncated \\'hh", at);
      const int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
      if (hi < 0 || lo < 0) throw TRtfError("bad \\'hh", at);
      pos_ += 2;
      if (skip_ > 0) {
        --skip_;
        return;
      }
      // The byte is collected, not decoded: in a double-byte code page two escapes in a row may
      // form one character. \'e4 adds 14 * 16 + 4 = 228.
      if (Top().dest == Dest::Text || Top().dest == Dest::FontTable)
        bytes_ += static_cast<char>(hi * 16 + lo);
      return;
    }
    if (c == '*') {
      // Remembered for the next control word, which Word reads and clears. It does not count as a
      // fallback character.
      ignorable_ = true;
      return;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}':
        TextByte(c);
        break;
      case '~':
        Special(0x00A0);
        break;
      case '_':
        Special(0x2011);
        break;
      case '\r':
      case '\n':
        // An escaped line break has the same effect as \par.
        EndParagraph(false);
        break;
      case '\t':
        Special('\t');
        break;
      default:
        break;  // \- optional hyphen, \| \: and the rest carry no text
    }
  }

  // Takes one unescaped character, or an escaped backslash or brace, and lets the current
  // destination decide its use.
  void TextByte(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (Top().dest) {
      case Dest::Text:
      case Dest::FontTable:
        // Control characters, a raw tab among them, are dropped; a tab in the text comes from \tab
        // or an escaped tab.
        if (static_cast<unsigned char>(c) < 0x20) break;
        if (Top().dest == Dest::FontTable && c == ';') {
          CommitFont();
        } else {
          bytes_ += c;
        }
        break;
      case Dest::ColorTable:
        if (c == ';') {
          // Each ';' adds one entry, even without a colour before it, because \cf and \highlight
          // count positions. "{\colortbl;\red255;}" gives entry 0 no colour and entry 1 0xFF0000.
          colors_.push_back(colorSet_ ? std::optional<TColor>(color_) : std::nullopt);
          color_ = 0;
          colorSet_ = false;
        }
        break;
      case Dest::Picture:
        PictureByte(c);
        break;
      default:
        break;
    }
  }

  // Joins two hex digits into a byte: '8' is held in nibble, then '9' gives 8 * 16 + 9 = 137.
  // Blanks may stand between the two.
  void PictureByte(char c) {
    if (c == ' ' || c == '\t') return;
    const int v = HexValue(c);
    if (v < 0) throw TRtfError("bad picture data", pos_);
    if (pict_.nibble < 0) {
      pict_.nibble = v;
    } else {
      pict_.data += static_cast<char>(pict_.nibble * 16 + v);
      pict_.nibble = -1;
      // Tested as the data grows, so an oversized picture stops the reading before its end is
      // reached.
      if (pict_.data.size() > kRtfMaxPictureBytes) throw TRtfError("picture too large", pos_);
    }
  }

  // Decodes the collected bytes in the current code page and adds them.
  void FlushBytes() {
    if (bytes_.empty() || stack_.empty()) return;
    std::string text;
    const bool ascii = std::all_of(bytes_.begin(), bytes_.end(),
                                   [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    // Plain ASCII is taken over as it stands, without the converter.
    if (ascii) {
      text = bytes_;
    } else {
      // The code page comes from the state on top, hence the rule to flush before a font change or
      // a group boundary.
      const int cp = Top().codePage != 0 ? Top().codePage : docCodePage_;
      const std::string name = IconvName(cp);
      if (auto u = ConvertEncoding(bytes_, name.c_str(), "UTF-8")) {
        text = *u;
      } else {
        // When the run as a whole does not convert, each byte is tried alone, then as CP1252, and
        // finally becomes U+FFFD, so one bad byte does not cost the rest of the text.
        for (char b : bytes_) {
          auto one = ConvertEncoding(std::string_view(&b, 1), name.c_str(), "UTF-8");
          if (!one) one = ConvertEncoding(std::string_view(&b, 1), "CP1252", "UTF-8");
          if (one) {
            text += *one;
          } else {
            AppendUtf8(text, 0xFFFD);
          }
        }
      }
    }
    // Cleared before AddText, so a later flush cannot add the same bytes again.
    bytes_.clear();
    AddText(text);
  }

  // Other destinations drop the text without an error.
  void AddText(std::string_view text) {
    if (Top().dest == Dest::FontTable) {
      fontName_ += text;
    } else if (Top().dest == Dest::Text) {
      AppendRichText(para_, Top().fmt, text);
    }
  }

  void Special(std::uint32_t cp) {
    if (Top().dest != Dest::Text) return;
    // Bytes collected earlier stand before this character and must reach the paragraph first.
    FlushBytes();
    std::string s;
    AppendUtf8(s, cp);
    AddText(s);
  }

  void Unicode(long long n) {
    FlushBytes();
    if (n < 0) n += 65536;
    const auto u = static_cast<std::uint32_t>(n & 0xFFFF);
    // Set before the early returns, since the first half of a surrogate pair has fallback
    // characters of its own.
    skip_ = Top().uc;
    if (Top().dest != Dest::Text && Top().dest != Dest::FontTable) return;
    std::string s;
    if (u >= 0xD800 && u <= 0xDBFF) {
      highSurrogate_ = u;
      return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF && highSurrogate_ != 0) {
      // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(s, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (u - 0xDC00));
    } else {
      AppendUtf8(s, u);
    }
    highSurrogate_ = 0;
    AddText(s);
  }

  // Stores the font collected so far and resets the three font fields. It runs at a ';', at the
  // next \f if a name is pending, and at the end of the table, so a second call in a row must do
  // no harm.
  void CommitFont() {
    FlushBytes();
    // -1 means that no \f has been read since the last commit; the collected name is then
    // discarded.
    if (fontIndex_ >= 0) {
      std::string name = fontName_;
      while (!name.empty() && name.back() == ' ') name.pop_back();
      while (!name.empty() && name.front() == ' ') name.erase(0, 1);
      // A font number that occurs twice keeps its later definition.
      fonts_[fontIndex_] = {name, fontCodePage_};
    }
    fontIndex_ = -1;
    fontName_.clear();
    fontCodePage_ = 0;
  }

  void SetFont(long long n) {
    auto it = fonts_.find(static_cast<int>(n));
    // An unknown font number leaves both the font and the code page as they were.
    if (it == fonts_.end()) return;
    if (!it->second.name.empty()) Top().fmt.Font = it->second.name;
    // Set even when it is 0, so the code page of the previous font does not linger.
    Top().codePage = it->second.codePage;
  }

  std::optional<TColor> Color(long long n) const {
    // A number outside the table gives no colour, just like an empty table entry.
    if (n < 0 || n >= static_cast<long long>(colors_.size())) return std::nullopt;
    return colors_[static_cast<std::size_t>(n)];
  }

  // The order of the checks matters: raw data first, then the flush, skipped groups, fallback
  // characters, destination words, and last the words of the current destination. What gets past
  // the switch applies to shown text.
  void Word(std::string_view w, bool hasParam, long long p, std::size_t at) {
    const bool ignorable = ignorable_;
    // The \* mark holds for one control word and is cleared even if that word is ignored.
    ignorable_ = false;
    // Handled even in skipped groups: the raw bytes may contain braces or backslashes that would
    // otherwise be parsed as RTF.
    if (w == "bin") {
      Binary(hasParam ? p : 0, at);
      return;
    }
    FlushBytes();
    State& s = Top();
    if (s.dest == Dest::Skip) return;
    if (skip_ > 0) {
      // A control word also counts as one fallback character and then has no effect.
      --skip_;
      return;
    }
    if (StartsDestination(w, ignorable)) return;
    // For switches such as \b: without a number or with \b1 it is on, with \b0 off.
    const bool on = !hasParam || p != 0;
    switch (s.dest) {
      case Dest::FontTable:
        FontWord(w, p);
        return;
      case Dest::ColorTable:
        ColorWord(w, p);
        return;
      case Dest::ListTable:
        ListWord(w, p);
        return;
      case Dest::ListOverrideTable:
        OverrideWord(w, p);
        return;
      case Dest::Pn:
        PnWord(w, p);
        return;
      case Dest::Picture:
        PictureWord(w, hasParam, p);
        return;
      default:
        break;
    }
    TRichCharFormat& f = s.fmt;
    TRichParaFormat& q = s.para;
    // param can have ten digits, more than an int holds, so it is limited before the cast.
    const int ip = static_cast<int>(std::clamp(p, -2000000000LL, 2000000000LL));
    if (w == "par") {
      EndParagraph(false);
    } else if (w == "line") {
      Special('\n');
    } else if (w == "tab") {
      Special('\t');
    } else if (w == "u") {
      Unicode(p);
    } else if (w == "uc") {
      // Part of the group state, so the count returns to its old value at the closing brace.
      s.uc = static_cast<int>(std::clamp(p, 0LL, 10LL));
    } else if (w == "ansicpg") {
      if (p > 0 && p < 100000) docCodePage_ = static_cast<int>(p);
    } else if (w == "deff") {
      defFont_ = static_cast<int>(p);
    } else if (w == "plain") {
      f = TRichCharFormat{};
      f.SizeHalfPt = 24;
      // The code page is reset along with the format; SetFont then applies that of the default
      // font if the font is known.
      s.codePage = 0;
      SetFont(defFont_);
    } else if (w == "f") {
      SetFont(p);
    } else if (w == "fs") {
      // \fs0 and negative sizes are ignored and the current size stays.
      if (p > 0) f.SizeHalfPt = std::min(ip, 3276);
    } else if (w == "b") {
      f.Bold = on;
    } else if (w == "i") {
      f.Italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulwave" ||
               w == "uldash" || w == "ulth") {
      f.Underline = on;
    } else if (w == "ulnone") {
      f.Underline = false;
    } else if (w == "strike" || w == "striked") {
      f.Strike = on;
    } else if (w == "sub") {
      f.Script = on ? TRichScript::rsSub : TRichScript::rsNormal;
    } else if (w == "super") {
      f.Script = on ? TRichScript::rsSuper : TRichScript::rsNormal;
    } else if (w == "nosupersub") {
      f.Script = TRichScript::rsNormal;
    } else if (w == "cf") {
      f.Color = Color(p);
    } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
      f.Highlight = Color(p);
    } else if (w == "pard") {
      q = TRichParaFormat{};
      // List and table membership are paragraph properties too; without these resets the next
      // paragraph would stay in the list or cell.
      s.ls = 0;
      s.inTable = false;
    } else if (w == "ql") {
      q.Align = TRichAlign::raLeft;
    } else if (w == "qc") {
      q.Align = TRichAlign::raCenter;
    } else if (w == "qr") {
      q.Align = TRichAlign::raRight;
    } else if (w == "qj" || w == "qd") {
      q.Align = TRichAlign::raJustify;
    } else if (w == "li") {
      q.LeftIndentTw = ip;
    } else if (w == "ri") {
      q.RightIndentTw = ip;
    } else if (w == "fi") {
      q.FirstIndentTw = ip;
    } else if (w == "sb") {
      q.SpaceBeforeTw = ip;
    } else if (w == "sa") {
      q.SpaceAfterTw = ip;
    } else if (w == "ls") {
      s.ls = ip;
    } else if (w == "ilvl") {
      // Limited to nine levels, 0 to 8, so EndParagraph can use the value as an index.
      q.ListLevel = std::clamp(ip, 0, 8);
    } else if (w == "intbl") {
      s.inTable = true;
    } else if (w == "itap") {
      s.inTable = p > 0;
    } else if (w == "cell" || w == "nestcell") {
      EndParagraph(true);
      // \nestcell ends the paragraph but not the cell, so the text of an inner table becomes
      // paragraphs of the outer cell.
      if (w == "cell") EndCell();
    } else if (w == "row") {
      EndRow();
    } else if (w == "trowd") {
      // Starts a new set of column edges. \row does not clear them, so a row without its own
      // \trowd takes over the previous widths.
      cellx_.clear();
    } else if (w == "cellx") {
      cellx_.push_back(ip);
    } else if (w == "emdash") {
      Special(0x2014);
    } else if (w == "endash") {
      Special(0x2013);
    } else if (w == "bullet") {
      Special(0x2022);
    } else if (w == "lquote") {
      Special(0x2018);
    } else if (w == "rquote") {
      Special(0x2019);
    } else if (w == "ldblquote") {
      Special(0x201C);
    } else if (w == "rdblquote") {
      Special(0x201D);
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
      Special(' ');
    }
  }

  // A destination word: true when it changed the group's destination.
  bool StartsDestination(std::string_view w, bool ignorable) {
    // Destinations that are parsed come before the \* test: {\*\pn ...} or {\*\listtable ...} must
    // be read although the mark allows skipping them.
    State& s = Top();
    if (w == "fonttbl") {
      s.dest = Dest::FontTable;
    } else if (w == "colortbl") {
      s.dest = Dest::ColorTable;
    } else if (w == "listtable") {
      s.dest = Dest::ListTable;
    } else if (w == "listoverridetable") {
      s.dest = Dest::ListOverrideTable;
    } else if (w == "pn" && stack_.size() > 1) {
      s.dest = Dest::Pn;
      // The index of the enclosing group, which is where the paragraph format has to change: the
      // state of the \pn group is gone at its '}'. An index also stays valid if nested groups make
      // stack_ reallocate.
      pnOwner_ = stack_.size() - 2;
      // Decimal at level 0 until PnWord reads something more specific.
      stack_[pnOwner_].para.List = TRichListKind::lkDecimal;
      stack_[pnOwner_].para.ListLevel = 0;
    } else if (w == "pict") {
      s.dest = Dest::Picture;
      // Starts from clean data, so nothing of an earlier picture without a known format is carried
      // over.
      pict_ = PictureDef{};
    } else if (w == "shppict" || w == "fldrslt" || w == "field") {
      // Containers whose content is wanted. They are named so that {\*\shppict ...} does not fall
      // into the skip branch below.
      return false;
    } else if (IsSkipped(w) || ignorable) {
      // An unknown word after \* makes the whole group skipped; without the mark, unknown words
      // are ignored and their group's text is kept.
      s.dest = Dest::Skip;
    } else {
      return false;
    }
    return true;
  }

  void FontWord(std::string_view w, long long p) {
    if (w == "f") {
      // Covers a font entry whose ';' is missing: the pending name is stored before the new number
      // replaces the old one.
      if (fontIndex_ >= 0 && !fontName_.empty()) CommitFont();
      fontIndex_ = static_cast<int>(p);
    } else if (w == "fcharset") {
      fontCodePage_ = CodePageOfCharset(p);
    } else if (w == "cpg") {
      if (p > 0 && p < 100000) fontCodePage_ = static_cast<int>(p);
    } else if (w == "u") {
      Unicode(p);
    }
  }

  void ColorWord(std::string_view w, long long p) {
    // Each component replaces its own byte of 0xRRGGBB, so the three words may come in any order.
    const auto v = static_cast<TColor>(std::clamp(p, 0LL, 255LL));
    if (w == "red") {
      color_ = (color_ & 0x00FFFF) | (v << 16);
    } else if (w == "green") {
      color_ = (color_ & 0xFF00FF) | (v << 8);
    } else if (w == "blue") {
      color_ = (color_ & 0xFFFF00) | v;
    } else {
      return;
    }
    // Separates an explicit black, \red0\green0\blue0, from an entry without components.
    colorSet_ = true;
  }

  void ListWord(std::string_view w, long long p) {
    if (w == "list") {
      lists_.emplace_back();
      // lists_ and listIds_ grow together; the same index in both means the same list.
      listIds_.push_back(0);
    } else if (w == "listlevel" && !lists_.empty()) {
      // Levels are numbered by their order of appearance and count as decimal until a \levelnfc
      // follows.
      lists_.back().levels.push_back(TRichListKind::lkDecimal);
    } else if ((w == "levelnfc" || w == "levelnfcn") && !lists_.empty() &&
               !lists_.back().levels.empty()) {
      lists_.back().levels.back() = KindOfNfc(p);
    } else if (w == "listid" && !listIds_.empty()) {
      listIds_.back() = p;
    }
  }

  // Expects \listid before \ls inside a \listoverride, and the list table before the override
  // table.
  void OverrideWord(std::string_view w, long long p) {
    if (w == "listoverride") {
      overrideId_ = 0;
    } else if (w == "listid") {
      overrideId_ = p;
    } else if (w == "ls") {
      // With list ids 12 and 77, "\listid77\ls1" sets overrides_[1] to 1, the index in lists_. An
      // id without a match adds no entry.
      for (std::size_t i = 0; i < listIds_.size(); ++i)
        if (listIds_[i] == overrideId_) overrides_[static_cast<int>(p)] = i;
    }
  }

  void PnWord(std::string_view w, long long p) {
    TRichParaFormat& q = stack_[pnOwner_].para;
    if (w == "pnlvlblt") {
      q.List = TRichListKind::lkBullet;
      q.ListLevel = 0;
    } else if (w == "pnlvl") {
      // \pnlvl counts from 1, ListLevel from 0: \pnlvl3 gives 2.
      q.ListLevel = static_cast<int>(std::clamp(p - 1, 0LL, 8LL));
    } else if (w == "pnlvlcont") {
      q.List = TRichListKind::lkNone;
    } else if (w == "pndec") {
      q.List = TRichListKind::lkDecimal;
    } else if (w == "pnucltr") {
      q.List = TRichListKind::lkUpperAlpha;
    } else if (w == "pnlcltr") {
      q.List = TRichListKind::lkLowerAlpha;
    } else if (w == "pnucrm") {
      q.List = TRichListKind::lkUpperRoman;
    } else if (w == "pnlcrm") {
      q.List = TRichListKind::lkLowerRoman;
    }
  }

  void PictureWord(std::string_view w, bool hasParam, long long p) {
    if (w == "pngblip") {
      pict_.kind = TRichPictureKind::pkPng;
    } else if (w == "jpegblip") {
      pict_.kind = TRichPictureKind::pkJpeg;
    } else if (w == "dibitmap") {
      pict_.kind = TRichPictureKind::pkDib;
    } else if (w == "wmetafile") {
      pict_.kind = TRichPictureKind::pkWmf;
    } else if (w == "emfblip") {
      pict_.kind = TRichPictureKind::pkEmf;
    } else if (w == "picw") {
      pict_.picw = p;
    } else if (w == "pich") {
      pict_.pich = p;
    } else if (w == "picwgoal") {
      pict_.goalw = p;
    } else if (w == "pichgoal") {
      pict_.goalh = p;
    } else if (w == "picscalex" && hasParam) {
      pict_.scalex = p;
    } else if (w == "picscaley" && hasParam) {
      pict_.scaley = p;
    }
  }

  void Binary(long long n, std::size_t at) {
    // The negative case is tested first because the comparison is unsigned: a negative count would
    // turn into a huge one.
    if (n < 0 || static_cast<unsigned long long>(n) > in_.size() - pos_)
      throw TRtfError("\\bin beyond the end of the input", at);
    const std::string_view bytes = in_.substr(pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    if (skip_ > 0) {
      // The whole block counts as a single fallback character.
      --skip_;
      return;
    }
    if (!stack_.empty() && Top().dest == Dest::Picture) {
      // Raw bytes go in as they are, without the hex step. In other destinations the block is just
      // passed over.
      pict_.data += bytes;
      if (pict_.data.size() > kRtfMaxPictureBytes) throw TRtfError("picture too large", at);
    }
  }

  // Works out the display size in twips and adds the picture to the paragraph as a run of its own.
  // It needs the \pict group still on the stack, because the entry below it supplies format and
  // destination.
  void FinishPicture() {
    if (!pict_.kind) return;
    const bool metafile =
        *pict_.kind == TRichPictureKind::pkWmf || *pict_.kind == TRichPictureKind::pkEmf;
    long long w = pict_.picw, h = pict_.pich;
    if (*pict_.kind == TRichPictureKind::pkPng && (w <= 0 || h <= 0)) {
      // A PNG without \picw and \pich carries its size in its header.
      w = PngDimension(pict_.data, false);
      h = PngDimension(pict_.data, true);
    }
    // picw/pich: pixels for bitmaps, hundredths of a millimetre for metafiles
    w = metafile ? w * 1440 / 2540 : w * 15;
    // There are 1440 twips to an inch: a bitmap pixel counts as 15 (96 per inch), and 2540
    // hundredths of a millimetre give 1440. A bitmap 100 pixels high becomes 1500 twips.
    h = metafile ? h * 1440 / 2540 : h * 15;
    if (pict_.goalw > 0) w = pict_.goalw;
    if (pict_.goalh > 0) h = pict_.goalh;
    // Scaling also applies to the goal size: 1500 twips at 50 percent give 750.
    w = w * std::clamp(pict_.scalex, 1LL, 10000LL) / 100;
    h = h * std::clamp(pict_.scaley, 1LL, 10000LL) / 100;
    // Compared as long long, before the values are cast to int.
    if (w > kRtfMaxPictureTwips || h > kRtfMaxPictureTwips)
      throw TRtfError("picture too large", pos_);
    TRichRun run;
    run.Format = stack_.size() > 1 ? stack_[stack_.size() - 2].fmt : Top().fmt;
    run.Picture =
        TRichPicture{*pict_.kind, std::move(pict_.data), static_cast<int>(std::max(0LL, w)),
                     static_cast<int>(std::max(0LL, h))};
    // A picture inside a skipped group or a table destination is dropped.
    if (stack_.size() > 1 && stack_[stack_.size() - 2].dest == Dest::Text)
      para_.Runs.push_back(std::move(run));
    pict_ = PictureDef{};
  }

  // Ends the current paragraph at a paragraph mark (or at a cell mark: inCell).
  void EndParagraph(bool inCell) {
    if (Top().dest != Dest::Text) return;
    // The last bytes of the paragraph are still undecoded here and must be added before para_ is
    // moved away.
    FlushBytes();
    State& s = Top();
    para_.Format = s.para;
    // A list override takes precedence over a list kind set through \pn. An unknown override
    // number leaves that kind in place.
    if (s.ls > 0) {
      auto it = overrides_.find(s.ls);
      if (it != overrides_.end()) {
        const auto& levels = lists_[it->second].levels;
        const auto lvl = static_cast<std::size_t>(para_.Format.ListLevel);
        para_.Format.List = lvl < levels.size() ? levels[lvl] : TRichListKind::lkDecimal;
      }
    }
    // Paragraphs outside a list have level 0, whatever \ilvl said.
    if (para_.Format.List == TRichListKind::lkNone) para_.Format.ListLevel = 0;
    if (inCell || s.inTable) {
      cell_.push_back(std::move(para_));
    } else {
      // The first paragraph outside a table closes the table before it, which keeps the blocks in
      // document order.
      FinishTable();
      doc_.Blocks.emplace_back(std::move(para_));
    }
    para_ = TRichParagraph{};
  }

  void EndCell() {
    TRichCell cell;
    cell.Paragraphs = std::move(cell_);
    cell_.clear();
    if (cell.Paragraphs.empty()) cell.Paragraphs.emplace_back();
    const std::size_t i = row_.size();
    // \cellx gives right edges, so a width is the difference to the edge before: 3000 and 7000
    // give 3000 and 4000. Cells beyond the last edge get no width here.
    if (i < cellx_.size()) cell.WidthTw = cellx_[i] - (i == 0 ? 0 : cellx_[i - 1]);
    row_.push_back(std::move(cell));
  }

  void EndRow() {
    // Paragraphs not closed by a \cell still form a last cell.
    if (!cell_.empty()) EndCell();
    // A \row without cells leaves no trace.
    if (row_.empty()) return;
    if (!table_) table_.emplace();
    table_->Rows.push_back(std::move(row_));
    row_.clear();
  }

  void FinishTable() {
    // Cells still waiting for their \row become a last row instead of being lost.
    if (!cell_.empty() || !row_.empty()) EndRow();
    if (table_) doc_.Blocks.emplace_back(std::move(*table_));
    table_.reset();
  }

  void FinishDocument(State last) {
    if (!para_.Runs.empty()) {  // the last paragraph without its mark
      // The stack is empty by now, but EndParagraph reads its top, so the state of the outermost
      // group is put back for the call.
      stack_.push_back(std::move(last));
      EndParagraph(false);
      stack_.pop_back();
    }
    FinishTable();
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  // back() is the innermost open group. A push may reallocate, so references from Top() must not
  // be kept across OpenGroup.
  std::vector<State> stack_;
  TRichDoc doc_;
  TRichParagraph para_;
  std::vector<TRichParagraph> cell_;
  // Cells of the row being read; its size is also the column index used to look up cellx_.
  std::vector<TRichCell> row_;
  // Holds a value from the first finished row until FinishTable moves the table into the document.
  std::optional<TRichTable> table_;
  std::vector<int> cellx_;
  // Undecoded text, all from one state; emptied before that state changes.
  std::string bytes_;
  int skip_ = 0;
  bool ignorable_ = false;
  std::uint32_t highSurrogate_ = 0;
  // Used where a font has no code page of its own; \ansicpg replaces it.
  int docCodePage_ = 1252;
  int defFont_ = 0;
  std::map<int, FontDef> fonts_;
  int fontIndex_ = -1;
  std::string fontName_;
  int fontCodePage_ = 0;
  // The position is the number used by \cf and \highlight; an empty entry means no explicit
  // colour.
  std::vector<std::optional<TColor>> colors_;
  TColor color_ = 0;
  bool colorSet_ = false;
  std::vector<ListDef> lists_;
  std::vector<long long> listIds_;
  long long overrideId_ = 0;
  // From the number in \ls to an index in lists_.
  std::map<int, std::size_t> overrides_;
  std::size_t pnOwner_ = 0;
  PictureDef pict_;
};

}  // namespace

// Each call builds its own reader, so no state passes from one document to the next. Malformed
// input leaves as a TRtfError.
TRichDoc ReadRtf(std::string_view rtf) { return RtfReader(rtf).Read(); }

}  // namespace zephra
