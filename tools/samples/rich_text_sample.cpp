// The sample rich text: a tender text with formats, a list, a table and a picture,
// saved as RTF, DOCX and plain text (the forms the program saves texts in).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/doc/rich_doc.h"
#include "base/globals.h"
#include "base/text/text_encoding.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

namespace {

// A 2 x 2 PNG picture (red, green, blue, white).
std::string SamplePng() {
  // The bytes contain zeros, so the text is built with an explicit length; built from the pointer
  // alone it would end at the first zero byte.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD,
      0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0xC0, 0x00, 0xC2, 0x0C, 0xFF, 0x81, 0x00, 0x00, 0x1F, 0xEE, 0x05, 0xFB, 0x0B,
      0xD9, 0x68, 0x8B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

// The sample's texts in German and English.
struct TSampleTexts {
  // Both languages fill these fields by position, so a new field or a changed order has to be
  // followed in the German and the English list alike.
  const char *Title, *Casing, *Bearings, *Protection, *Items[3], *Names[2], *Power, *Note;
};

// The texts are function-local statics, built at the first call and kept until the program ends,
// so the returned reference and its pointers stay valid for the callers.
const TSampleTexts& SampleTexts(bool german) {
  static const TSampleTexts de{
      "Dachventilator DV 400",
      "Gehäuse aus verzinktem Stahlblech, ",
      "wartungsfreie Kugellager",
      ", Motorschutz über Thermokontakte.\nLuftleistung 4.200 m³/h bei 250 Pa.",
      {"Schutzgitter nach DIN EN ISO 13857", "Reparaturschalter", "Elastischer Stutzen"},
      {"Spannung", "Leistungsaufnahme"},
      "0,75 kW",
      "\tAbbildung ähnlich – Änderungen vorbehalten."};
  static const TSampleTexts en{
      "Roof fan DV 400",
      "Casing of galvanised sheet steel, ",
      "maintenance-free ball bearings",
      ", motor protection by thermal contacts.\nAirflow 4,200 m³/h at 250 Pa.",
      {"Guard to DIN EN ISO 13857", "Repair switch", "Flexible connector"},
      {"Voltage", "Power input"},
      "0.75 kW",
      "\tIllustration similar – subject to change."};
  return german ? de : en;
}

// Builds the document block by block in reading order: heading, justified text, list, table,
// picture with note. Language 1031 selects the German texts, any other the English ones.
TRichDoc SampleDoc() {
  const TSampleTexts& t = SampleTexts(Globals().ProgramLanguage == 1031);
  TRichDoc doc;
  TRichCharFormat plain, title, bold, note;
  title.Bold = true;
  // Counted in half points: 28 gives a 14 pt heading.
  title.SizeHalfPt = 28;
  bold.Bold = true;
  note.Italic = true;
  note.Color = 0x1F4E79;
  TRichParagraph head;
  head.Format.SpaceAfterTw = 120;
  AppendRichText(head, title, t.Title);
  // push_back stores a copy, so a paragraph must be complete before it is added; text appended to
  // head afterwards would not reach the document.
  doc.Blocks.push_back(head);
  TRichParagraph text;
  text.Format.Align = TRichAlign::raJustify;
  // Three runs in one paragraph, so that the middle part alone is bold. The spaces and the comma
  // at the joints belong to the texts.
  AppendRichText(text, plain, t.Casing);
  AppendRichText(text, bold, t.Bearings);
  AppendRichText(text, plain, t.Protection);
  doc.Blocks.push_back(text);
  for (const char* item : t.Items) {
    TRichParagraph p;
    p.Format.List = TRichListKind::lkBullet;
    AppendRichText(p, plain, item);
    doc.Blocks.push_back(p);
  }
  TRichTable table;
  // The first entry spells out its pair type because the list's element type is deduced from it;
  // the second, in bare braces, could not supply one.
  for (auto [name, value] :
       {std::pair<const char*, const char*>{t.Names[0], "400 V 3~"}, {t.Names[1], t.Power}}) {
    // Each cell starts with one empty paragraph, which the Paragraphs[0] below relies on.
    TRichCell a{2600, {TRichParagraph{}}}, b{2000, {TRichParagraph{}}};
    AppendRichText(a.Paragraphs[0], bold, name);
    AppendRichText(b.Paragraphs[0], plain, value);
    table.Rows.push_back({a, b});
  }
  doc.Blocks.push_back(table);
  TRichParagraph pic;
  // The picture is a run with an empty text, and the note is appended behind it in the same
  // paragraph.
  pic.Runs.push_back({plain, "", TRichPicture{TRichPictureKind::pkPng, SamplePng(), 1440, 1440}});
  AppendRichText(pic, note, t.Note);
  doc.Blocks.push_back(pic);
  return doc;
}

}  // namespace

std::string WriteRichTextSample(const std::string& folder) {
  const TRichDoc doc = SampleDoc();
  const std::filesystem::path dir(folder);
  // The unnamed stream is closed at the end of the statement. Binary mode keeps the bytes as
  // produced; in text mode Windows would turn the "\r\n" of the plain text below into "\r\r\n".
  std::ofstream(dir / "tender-text.rtf", std::ios::binary) << WriteRtf(doc);
  std::string text;
  for (const std::string& line : PlainTextLines(doc)) text += line + "\r\n";
  // One byte per character in this encoding: the "³" of "m³/h" becomes the byte 0xB3, where UTF-8
  // takes two.
  std::ofstream(dir / "tender-text.txt", std::ios::binary) << EncodeWindows1252(text);
  const std::string docx = (dir / "tender-text.docx").string();
  if (!WriteDocx(doc, docx)) {
    std::cerr << "the DOCX sample cannot be written: " << docx << "\n";
    return "";
  }
  return docx;
}

}  // namespace zephra::samples
