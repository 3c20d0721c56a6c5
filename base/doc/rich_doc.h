#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/colors.h"

// The rich-text documents of the text databases (product information, tender texts,
// notes) as plain data: paragraphs of formatted runs, simple tables and pictures. The
// catalogue keeps them as RTF; the program shows them through the GUI kit and saves
// them as RTF, DOCX or plain text. Texts are UTF-8; lengths are twips (1/1440 inch).
namespace zephra {

enum class TRichAlign : std::uint8_t { raLeft, raCenter, raRight, raJustify };
enum class TRichScript : std::uint8_t { rsNormal, rsSub, rsSuper };
enum class TRichListKind : std::uint8_t {
  lkNone,
  lkBullet,
  lkDecimal,
  lkLowerAlpha,
  lkUpperAlpha,
  lkLowerRoman,
  lkUpperRoman
};

struct TRichCharFormat {
  std::string Font = "Arial";
  int SizeHalfPt = 20;  // font size in half points (RTF \fs)
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  TRichScript Script = TRichScript::rsNormal;
  std::optional<TColor> Color;      // none: the automatic text colour
  std::optional<TColor> Highlight;  // none: no background
  bool operator==(const TRichCharFormat&) const = default;
};

enum class TRichPictureKind : std::uint8_t { pkPng, pkJpeg, pkDib, pkWmf, pkEmf };

// A picture in the text. PNG, JPEG and DIB (a bitmap without its file header) are
// shown; WMF and EMF are kept as bytes and shown as an empty frame of their size.
struct TRichPicture {
  TRichPictureKind Kind = TRichPictureKind::pkPng;
  std::string Data;  // the picture's bytes
  int WidthTw = 0;   // shown size
  int HeightTw = 0;
  bool operator==(const TRichPicture&) const = default;
};

// A run of text of one format, or a picture. The text holds "\n" for a line break
// inside the paragraph and "\t" for a tab.
struct TRichRun {
  TRichCharFormat Format;
  std::string Text;
  std::optional<TRichPicture> Picture;
  bool operator==(const TRichRun&) const = default;
};

struct TRichParaFormat {
  TRichAlign Align = TRichAlign::raLeft;
  int LeftIndentTw = 0;
  int RightIndentTw = 0;
  int FirstIndentTw = 0;  // relative to the left indent, negative for a hanging indent
  int SpaceBeforeTw = 0;
  int SpaceAfterTw = 0;
  TRichListKind List = TRichListKind::lkNone;
  int ListLevel = 0;  // 0 .. 8
  bool operator==(const TRichParaFormat&) const = default;
};

struct TRichParagraph {
  TRichParaFormat Format;
  std::vector<TRichRun> Runs;
  bool operator==(const TRichParagraph&) const = default;
};

struct TRichCell {
  int WidthTw = 0;
  std::vector<TRichParagraph> Paragraphs;  // at least one
  bool operator==(const TRichCell&) const = default;
};

struct TRichTable {
  std::vector<std::vector<TRichCell>> Rows;
  bool operator==(const TRichTable&) const = default;
};

using TRichBlock = std::variant<TRichParagraph, TRichTable>;

struct TRichDoc {
  std::vector<TRichBlock> Blocks;
  bool operator==(const TRichDoc&) const = default;
};

// Appends text in the given format, joining it to the last run when that has the
// same format (the one form in which a document keeps its runs).
void AppendRichText(TRichParagraph& paragraph, const TRichCharFormat& format,
                    std::string_view text);

// The document's text, one entry per line: every paragraph (also every paragraph of
// every table cell, row by row) gives one line, a line break inside a paragraph
// starts a new one; tabs stay, pictures give nothing.
std::vector<std::string> PlainTextLines(const TRichDoc& doc);

// Malformed RTF: what was wrong and the byte offset in the input where it showed.
class TRtfError : public std::runtime_error {
 public:
  TRtfError(const std::string& what, std::size_t offset);
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// Reads an RTF document: font and colour tables, the document's code page (\ansicpg)
// and the fonts' character sets, \'hh bytes and \uN characters (with \ucN), character
// and paragraph formats, lists (\ls and \pn), tables (merged cells kept as plain
// cells, nested tables flattened into their outer cell), pictures, fields as their
// shown result; other destinations are skipped. Raises TRtfError for input that is
// not RTF, unbalanced braces, a truncated or bad \'hh, nesting deeper than
// kRtfMaxDepth and pictures larger than the limits below.
TRichDoc ReadRtf(std::string_view rtf);
inline constexpr int kRtfMaxDepth = 100;
inline constexpr std::size_t kRtfMaxPictureBytes = 16u << 20;
inline constexpr int kRtfMaxPictureTwips = 20 * 14400;  // 200 inches

// The document as RTF: characters of Windows-1252 as \'hh, all others as \uN?.
std::string WriteRtf(const TRichDoc& doc);

// The BMP file of a device-independent bitmap (the bitmap's bytes without the file
// header, as RTF stores it).
std::string BmpFileOfDib(std::string_view dib);

// Writes the document as a DOCX file (a minimal WordprocessingML package with styles,
// numbering and media), first under a temporary name that replaces FileName when
// complete; false when it cannot be written.
bool WriteDocx(const TRichDoc& doc, const std::string& fileName);

}  // namespace zephra
