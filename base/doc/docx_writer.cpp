// The DOCX writer: a minimal WordprocessingML package (document, styles, numbering,
// media and their relationships) of a rich-text document.
#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "base/doc/rich_doc.h"
#include "base/io/zip_archive.h"

namespace zephra {

namespace {

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kRelPkg = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in "/" because Relationship() appends the short type to it, such as "image". kR is the same
// text without the slash, used as a namespace name, which readers compare character by character.
constexpr const char* kRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// An inch has 914400 EMU and 1440 twips, which gives 635. The type long long makes the products in
// Drawing() 64 bits wide.
constexpr long long kEmuPerTwip = 635;

// Raw format adds no indentation or line breaks, so the parts hold no white space that the builder
// did not put there.
std::string Xml(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// The declaration is a node of its own because pugixml would otherwise write one with the version
// only, without encoding and standalone.
pugi::xml_document NewXml() {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  return doc;
}

// The mask keeps the result at six digits, which with the final zero fit the buffer; 0xFF gives
// "0000FF". The format reads the digits as RRGGBB, so red has to sit in bits 16 to 23.
std::string Hex(TColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

// Whatever is not listed becomes a bullet. lkNone does not get here, since Paragraph() registers a
// kind only for list paragraphs.
const char* NumFmt(TRichListKind kind) {
  switch (kind) {
    case TRichListKind::lkDecimal:
      return "decimal";
    case TRichListKind::lkLowerAlpha:
      return "lowerLetter";
    case TRichListKind::lkUpperAlpha:
      return "upperLetter";
    case TRichListKind::lkLowerRoman:
      return "lowerRoman";
    case TRichListKind::lkUpperRoman:
      return "upperRoman";
    default:
      return "bullet";
  }
}

// A picture gathered while the body is written. The rid links the drawing in the body to the
// relationship that names the file; data is the complete file content.
struct Media {
  std::string name;  // below word/media
  std::string rid;
  std::string data;
};

// Appends behind the existing children, so the order of calls is the order in the file. Without
// attr the value is ignored. The node is returned so that callers can add further attributes or
// children.
pugi::xml_node Child(pugi::xml_node parent, const char* name, const char* attr = nullptr,
                     const std::string& value = {}) {
  pugi::xml_node n = parent.append_child(name);
  if (attr) n.append_attribute(attr) = value.c_str();
  return n;
}

// Builds the package in memory. Writing the body fills lists_ and media_, and the numbering,
// relationship and media parts are made from them afterwards. One object serves one call of
// Package(): a second would append the same pictures to media_ again under new numbers.
class DocxWriter {
 public:
  explicit DocxWriter(const TRichDoc& doc) : doc_(doc) {}

  std::vector<TZipEntry> Package() {
    std::vector<TZipEntry> entries;
    // The body has to be complete before Numbering(), DocumentRels() and the media loop run;
    // earlier they would miss list kinds and pictures that the body refers to.
    const std::string document = Document();
    entries.push_back({"[Content_Types].xml", ContentTypes()});
    entries.push_back({"_rels/.rels", PackageRels()});
    entries.push_back({"word/document.xml", document});
    entries.push_back({"word/styles.xml", Styles()});
    entries.push_back({"word/numbering.xml", Numbering()});
    entries.push_back({"word/_rels/document.xml.rels", DocumentRels()});
    for (const Media& m : media_) entries.push_back({"word/media/" + m.name, m.data});
    return entries;
  }

 private:
  std::string Document() {
    auto xml = NewXml();
    auto root = xml.append_child("w:document");
    root.append_attribute("xmlns:w") = kW;
    root.append_attribute("xmlns:r") = kR;
    root.append_attribute("xmlns:wp") =
        "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    auto body = root.append_child("w:body");
    for (const TRichBlock& block : doc_.Blocks) {
      if (const auto* p = std::get_if<TRichParagraph>(&block)) {
        Paragraph(body, *p);
      } else {
        Table(body, std::get<TRichTable>(block));
      }
    }
    // The section properties must be the last child of the body. Sizes are in twentieths of a
    // point: 11906 by 16838 is A4 upright, and a margin of 1417 is about 2.5 cm.
    auto sect = body.append_child("w:sectPr");
    auto size = sect.append_child("w:pgSz");
    size.append_attribute("w:w") = "11906";
    size.append_attribute("w:h") = "16838";
    auto margin = sect.append_child("w:pgMar");
    for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"})
      margin.append_attribute(side) = "1417";
    for (const char* a : {"w:header", "w:footer"}) margin.append_attribute(a) = "708";
    margin.append_attribute("w:gutter") = "0";
    return Xml(xml);
  }

  // Gives each list kind one number for the whole document, in order of first use: bullets first
  // and decimals next give 1 and 2, and a later bullet gets 1 again. Counting starts at 1 because
  // a numId of 0 means "no numbering". Numbering() relies on the same position + 1.
  int NumId(TRichListKind kind) {
    auto it = std::find(lists_.begin(), lists_.end(), kind);
    if (it == lists_.end()) it = lists_.insert(lists_.end(), kind);
    return static_cast<int>(it - lists_.begin()) + 1;
  }

  // Serves the body and the table cells alike. The schema fixes the order of the properties
  // (style, numbering, spacing, indent, alignment), so a new one must go in at its proper place
  // and not simply at the end.
  void Paragraph(pugi::xml_node parent, const TRichParagraph& p) {
    auto para = parent.append_child("w:p");
    auto pPr = para.append_child("w:pPr");
    const TRichParaFormat& f = p.Format;
    if (f.List != TRichListKind::lkNone) {
      Child(pPr, "w:pStyle", "w:val", "ListParagraph");
      auto num = pPr.append_child("w:numPr");
      Child(num, "w:ilvl", "w:val", std::to_string(f.ListLevel));
      Child(num, "w:numId", "w:val", std::to_string(NumId(f.List)));
    }
    if (f.SpaceBeforeTw != 0 || f.SpaceAfterTw != 0) {
      auto sp = pPr.append_child("w:spacing");
      sp.append_attribute("w:before") = f.SpaceBeforeTw;
      sp.append_attribute("w:after") = f.SpaceAfterTw;
    }
    // Left out when all three are 0, so that a list paragraph keeps the indent of its numbering
    // level; an indent written here would override it.
    if (f.LeftIndentTw != 0 || f.RightIndentTw != 0 || f.FirstIndentTw != 0) {
      auto ind = pPr.append_child("w:ind");
      ind.append_attribute("w:left") = f.LeftIndentTw;
      ind.append_attribute("w:right") = f.RightIndentTw;
      if (f.FirstIndentTw >= 0) {
        ind.append_attribute("w:firstLine") = f.FirstIndentTw;
      } else {
        // The format has no negative first line: an indent of -360 is written as hanging 360.
        ind.append_attribute("w:hanging") = -f.FirstIndentTw;
      }
    }
    // Indexed by the value of the alignment, so the order must follow that enum and a new value
    // needs an entry here. "both" is the format's word for justified.
    static const char* const jc[] = {"left", "center", "right", "both"};
    Child(pPr, "w:jc", "w:val", jc[static_cast<int>(f.Align)]);
    for (const TRichRun& run : p.Runs) Run(para, run);
  }

  // The properties must come before the run's content, and their order among themselves is fixed
  // by the schema as well.
  static void RunFormat(pugi::xml_node run, const TRichCharFormat& f) {
    auto rPr = run.append_child("w:rPr");
    auto fonts = rPr.append_child("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:cs"}) fonts.append_attribute(a) = f.Font.c_str();
    if (f.Bold) rPr.append_child("w:b");
    if (f.Italic) rPr.append_child("w:i");
    if (f.Strike) rPr.append_child("w:strike");
    if (f.Color) Child(rPr, "w:color", "w:val", Hex(*f.Color));
    // The unit is half a point: 22 means 11 pt.
    Child(rPr, "w:sz", "w:val", std::to_string(f.SizeHalfPt));
    if (f.Underline) Child(rPr, "w:u", "w:val", "single");
    if (f.Highlight) {
      // Shading is written instead of w:highlight, which knows only a set of named colours, while
      // the fill takes any RGB value.
      auto shd = Child(rPr, "w:shd", "w:val", "clear");
      shd.append_attribute("w:color") = "auto";
      shd.append_attribute("w:fill") = Hex(*f.Highlight).c_str();
    }
    if (f.Script != TRichScript::rsNormal)
      Child(rPr, "w:vertAlign", "w:val",
            f.Script == TRichScript::rsSub ? "subscript" : "superscript");
  }

  void Run(pugi::xml_node para, const TRichRun& r) {
    auto run = para.append_child("w:r");
    RunFormat(run, r.Format);
    // A run with a picture ends here; its text, if it has one, is not written.
    if (r.Picture) {
      Drawing(run, *r.Picture);
      return;
    }
    std::string text;
    // Writes the text collected so far as one w:t and empties it. Without "preserve" a reader may
    // drop blanks at either end, and words of neighbouring runs would join.
    auto flush = [&] {
      if (text.empty()) return;
      auto t = run.append_child("w:t");
      t.append_attribute("xml:space") = "preserve";
      t.text().set(text.c_str());
      text.clear();
    };
    // "A\tB\n" becomes text A, a tab, text B and a break. Going byte by byte is sound for UTF-8,
    // where no byte of a longer character equals a tab or line feed.
    for (char c : r.Text) {
      if (c == '\n' || c == '\t') {
        flush();
        run.append_child(c == '\n' ? "w:br" : "w:tab");
      } else {
        text += c;
      }
    }
    // Writes what follows the last tab or break, or the whole text when there is none.
    flush();
  }

  void Drawing(pugi::xml_node run, const TRichPicture& pic) {
    // Indexed by the picture kind, so the order must follow that enum. Each extension also needs
    // its entry in ContentTypes(), or the picture has no content type.
    static const char* const ext[] = {"png", "jpeg", "bmp", "wmf", "emf"};
    // Counts from 1 and serves the file name, the relationship id and the drawing ids: the first
    // PNG is "image1.png" with "rIdImg1".
    const int n = static_cast<int>(media_.size()) + 1;
    Media m{"image" + std::to_string(n) + "." + ext[static_cast<int>(pic.Kind)],
            "rIdImg" + std::to_string(n),
            pic.Kind == TRichPictureKind::pkDib ? BmpFileOfDib(pic.Data) : pic.Data};
    // 1440 twips give 914400 EMU, one inch. A width or height of 0 or less becomes 1, so that the
    // extent stays positive.
    const std::string cx = std::to_string(std::max(1LL, pic.WidthTw * kEmuPerTwip));
    const std::string cy = std::to_string(std::max(1LL, pic.HeightTw * kEmuPerTwip));
    auto inl = run.append_child("w:drawing").append_child("wp:inline");
    for (const char* d : {"distT", "distB", "distL", "distR"}) inl.append_attribute(d) = "0";
    auto extent = Child(inl, "wp:extent", "cx", cx);
    extent.append_attribute("cy") = cy.c_str();
    auto docPr = Child(inl, "wp:docPr", "id", std::to_string(n));
    docPr.append_attribute("name") = ("Picture " + std::to_string(n)).c_str();
    auto data = Child(inl.append_child("a:graphic"), "a:graphicData", "uri",
                      "http://schemas.openxmlformats.org/drawingml/2006/picture");
    auto picNode = data.append_child("pic:pic");
    auto nv = picNode.append_child("pic:nvPicPr");
    auto cNvPr = Child(nv, "pic:cNvPr", "id", std::to_string(n));
    cNvPr.append_attribute("name") = m.name.c_str();
    nv.append_child("pic:cNvPicPr");
    auto fill = picNode.append_child("pic:blipFill");
    Child(fill, "a:blip", "r:embed", m.rid);
    fill.append_child("a:stretch").append_child("a:fillRect");
    auto spPr = picNode.append_child("pic:spPr");
    auto xfrm = spPr.append_child("a:xfrm");
    auto off = Child(xfrm, "a:off", "x", "0");
    off.append_attribute("y") = "0";
    auto ext2 = Child(xfrm, "a:ext", "cx", cx);
    ext2.append_attribute("cy") = cy.c_str();
    Child(spPr, "a:prstGeom", "prst", "rect").append_child("a:avLst");
    // Stored last because name and rid are still read above; the move empties m.
    media_.push_back(std::move(m));
  }

  void Table(pugi::xml_node body, const TRichTable& table) {
    auto tbl = body.append_child("w:tbl");
    auto tblPr = tbl.append_child("w:tblPr");
    Child(tblPr, "w:tblStyle", "w:val", "TableGrid");
    auto width = Child(tblPr, "w:tblW", "w:w", "0");
    width.append_attribute("w:type") = "auto";
    // The grid is as wide as the longest row, and each column takes its widest cell: 3000 and 4000
    // give 4000. A column without a positive width gets 2000. Shorter rows simply write fewer
    // cells.
    std::size_t columns = 0;
    for (const auto& row : table.Rows) columns = std::max(columns, row.size());
    auto grid = tbl.append_child("w:tblGrid");
    for (std::size_t c = 0; c < columns; ++c) {
      int w = 0;
      for (const auto& row : table.Rows)
        if (c < row.size()) w = std::max(w, row[c].WidthTw);
      Child(grid, "w:gridCol", "w:w", std::to_string(w > 0 ? w : 2000));
    }
    for (const auto& row : table.Rows) {
      auto tr = tbl.append_child("w:tr");
      for (const TRichCell& cell : row) {
        auto tc = tr.append_child("w:tc");
        auto tcW = Child(tc.append_child("w:tcPr"), "w:tcW", "w:w", std::to_string(cell.WidthTw));
        tcW.append_attribute("w:type") = cell.WidthTw > 0 ? "dxa" : "auto";
        for (const auto& p : cell.Paragraphs) Paragraph(tc, p);
        // The format demands a paragraph in each cell, so an empty cell gets an empty one.
        if (cell.Paragraphs.empty()) tc.append_child("w:p");
      }
    }
  }

  std::string Styles() const {
    auto xml = NewXml();
    auto root = xml.append_child("w:styles");
    root.append_attribute("xmlns:w") = kW;
    auto rPr =
        root.append_child("w:docDefaults").append_child("w:rPrDefault").append_child("w:rPr");
    // The document defaults come from a default-constructed character format, so they follow when
    // the defaults of that type change.
    const TRichCharFormat def;
    auto fonts = rPr.append_child("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:cs"})
      fonts.append_attribute(a) = def.Font.c_str();
    Child(rPr, "w:sz", "w:val", std::to_string(def.SizeHalfPt));
    // The ids given here are what Paragraph() and Table() refer to ("ListParagraph", "TableGrid");
    // renaming one means changing both places.
    auto style = [&](const char* type, const char* id, const char* name, bool isDefault) {
      auto s = Child(root, "w:style", "w:type", type);
      if (isDefault) s.append_attribute("w:default") = "1";
      s.append_attribute("w:styleId") = id;
      Child(s, "w:name", "w:val", name);
      return s;
    };
    style("paragraph", "Normal", "Normal", true);
    auto list = style("paragraph", "ListParagraph", "List Paragraph", false);
    Child(list, "w:basedOn", "w:val", "Normal");
    Child(list.append_child("w:pPr"), "w:ind", "w:left", "720");
    style("table", "TableNormal", "Normal Table", true);
    auto grid = style("table", "TableGrid", "Table Grid", false);
    Child(grid, "w:basedOn", "w:val", "TableNormal");
    auto borders = grid.append_child("w:tblPr").append_child("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
      auto b = Child(borders, side, "w:val", "single");
      // Border widths count eighths of a point: 4 is half a point.
      b.append_attribute("w:sz") = "4";
      b.append_attribute("w:space") = "0";
      b.append_attribute("w:color") = "auto";
    }
    return Xml(xml);
  }

  std::string Numbering() const {
    auto xml = NewXml();
    auto root = xml.append_child("w:numbering");
    root.append_attribute("xmlns:w") = kW;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      auto abs = Child(root, "w:abstractNum", "w:abstractNumId", std::to_string(i));
      Child(abs, "w:multiLevelType", "w:val", "hybridMultilevel");
      // The format knows the levels 0 to 8; a paragraph's ListLevel has to lie in that range to
      // find its level here.
      for (int lvl = 0; lvl < 9; ++lvl) {
        auto l = Child(abs, "w:lvl", "w:ilvl", std::to_string(lvl));
        Child(l, "w:start", "w:val", "1");
        Child(l, "w:numFmt", "w:val", NumFmt(lists_[i]));
        // "%1." at level 0 and "%3." at level 2 show that level's own counter and a dot. The
        // bullet is U+2022 in UTF-8.
        Child(l, "w:lvlText", "w:val",
              lists_[i] == TRichListKind::lkBullet ? "\xE2\x80\xA2"
                                                   : "%" + std::to_string(lvl + 1) + ".");
        Child(l, "w:lvlJc", "w:val", "left");
        // Each level moves in by 720 twips, half an inch: 720 at level 0, 6480 at level 8. The
        // number hangs 360 to the left of the text.
        auto ind =
            Child(l.append_child("w:pPr"), "w:ind", "w:left", std::to_string(720 * (lvl + 1)));
        ind.append_attribute("w:hanging") = "360";
      }
    }
    // A loop of its own because the schema wants all w:abstractNum elements before the first
    // w:num. Number i + 1 points to definition i, as NumId() counts.
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      auto num = Child(root, "w:num", "w:numId", std::to_string(i + 1));
      Child(num, "w:abstractNumId", "w:val", std::to_string(i));
    }
    return Xml(xml);
  }

  std::string ContentTypes() const {
    auto xml = NewXml();
    auto root = xml.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    const std::pair<const char*, const char*> defaults[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
        {"xml", "application/xml"},
        {"png", "image/png"},
        {"jpeg", "image/jpeg"},
        {"bmp", "image/bmp"},
        {"wmf", "image/x-wmf"},
        {"emf", "image/x-emf"}};
    for (const auto& [ext, type] : defaults) {
      auto d = Child(root, "Default", "Extension", ext);
      d.append_attribute("ContentType") = type;
    }
    // These parts would otherwise count as plain "application/xml" by their extension. Part names
    // start with "/" here, unlike the entry names in the zip.
    const std::pair<const char*, const char*> parts[] = {
        {"/word/document.xml",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
        {"/word/styles.xml",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"},
        {"/word/numbering.xml",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"}};
    for (const auto& [part, type] : parts) {
      auto o = Child(root, "Override", "PartName", part);
      o.append_attribute("ContentType") = type;
    }
    return Xml(xml);
  }

  static pugi::xml_node Relationships(pugi::xml_document& xml) {
    auto root = xml.append_child("Relationships");
    root.append_attribute("xmlns") = kRelPkg;
    return root;
  }

  // A target is relative to the folder of the part that owns the relationships: "media/image1.png"
  // of word/document.xml is word/media/image1.png in the package.
  static void Relationship(pugi::xml_node root, const std::string& id, const std::string& type,
                           const std::string& target) {
    auto r = Child(root, "Relationship", "Id", id);
    r.append_attribute("Type") = (kRelType + type).c_str();
    r.append_attribute("Target") = target.c_str();
  }

  static std::string PackageRels() {
    auto xml = NewXml();
    Relationship(Relationships(xml), "rId1", "officeDocument", "word/document.xml");
    return Xml(xml);
  }

  std::string DocumentRels() const {
    auto xml = NewXml();
    auto root = Relationships(xml);
    // These ids cannot collide with those of the pictures, which start with "rIdImg".
    Relationship(root, "rIdStyles", "styles", "styles.xml");
    Relationship(root, "rIdNumbering", "numbering", "numbering.xml");
    for (const Media& m : media_) Relationship(root, m.rid, "image", "media/" + m.name);
    return Xml(xml);
  }

  // Only a reference: the document must outlive the writer.
  const TRichDoc& doc_;
  // The list kinds in use, each once; the position + 1 is the numId written in the body, so
  // entries must not be reordered or removed.
  std::vector<TRichListKind> lists_;
  std::vector<Media> media_;
};

// Reads four bytes, lowest first: 28 00 00 00 gives 40. Returns 0 when fewer than four are left,
// so a truncated picture is not read past its end. The cast to unsigned char keeps bytes above 7F
// from being sign-extended.
std::uint32_t Le32(std::string_view s, std::size_t at) {
  if (at + 4 > s.size()) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

void PutLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Puts the 14-byte file header before a bitmap that lacks it: "BM", the file size, a reserved 0
// and the offset of the pixels. The offset must skip header, palette and masks: 54 for 24 bits
// without a palette, 14 + 40 + 1024 = 1078 for 8 bits with a full one.
std::string BmpFileOfDib(std::string_view dib) {
  const std::uint32_t headerSize = Le32(dib, 0);
  std::uint32_t offset = 14 + headerSize;
  if (headerSize >= 40) {
    const std::uint32_t bitCount = dib.size() >= 16 ? static_cast<unsigned char>(dib[14]) |
                                                          (static_cast<unsigned char>(dib[15]) << 8)
                                                    : 0;
    const std::uint32_t compression = Le32(dib, 16);
    std::uint32_t colors = Le32(dib, 32);
    // A count of 0 means the full palette at up to 8 bits: 4 bits give 16 colours, 64 bytes.
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    // The cap of 256 entries also keeps a nonsensical count from wrapping the multiplication.
    offset += std::min<std::uint32_t>(colors, 256) * 4;
    // Compression 3 stores the masks behind a 40-byte header; larger headers hold them inside,
    // where headerSize already counts them.
    if (headerSize == 40 && compression == 3) offset += 12;  // the three bit-field masks
  }
  std::string out = "BM";
  PutLe32(out, static_cast<std::uint32_t>(14 + dib.size()));
  PutLe32(out, 0);
  PutLe32(out, offset);
  out += dib;
  return out;
}

bool WriteDocx(const TRichDoc& doc, const std::string& fileName) {
  const std::vector<TZipEntry> entries = DocxWriter(doc).Package();
  // Success means that the count returned equals the number of entries, which is six plus one per
  // picture.
  return ZipWriteEntries(fileName, entries) == static_cast<int>(entries.size());
}

}  // namespace zephra
