/*
 * Builds the tree of pages, bands and objects of a report from an XML template, and holds the
 * lookups and page lists that work on it. LoadFromFile passes the bytes to LoadFromXml, whose
 * reader checks elements and attributes while it builds and checks the links between bands and
 * pages at the end. Problems in a template come out as TReportError with the source and line.
 * Lookups by name ignore case and take the first match in order. Pictures are loaded by a step of
 * their own, and finished pages, those of PDF files included, gather in prepared_ in the order
 * they are appended.
 */
#include "base/ui/report/report.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QSvgRenderer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/text_routines.h"

namespace zephra::report {

namespace {

// Works byte by byte, so a letter of several bytes in UTF-8 is not folded as a whole. The cast
// matters: tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Reads one template: every element and attribute known, else an error naming it.
class TTemplateReader {
 public:
  // The reader keeps only a view of the XML and counts lines in it for its errors, so the caller's
  // text must outlive the reader.
  TTemplateReader(std::string_view xml, std::string source)
      : xml_(xml), source_(std::move(source)) {}

  // The old pages are dropped once the root element is accepted. An error further down therefore
  // leaves the report with the pages completed before it.
  void Read(TReport& report) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml_.data(), xml_.size());
    if (!result)
      throw TReportError(source_ + ", line " + std::to_string(LineOf(result.offset)) + ": " +
                         result.description());
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Report")
      Fail(root, "unknown element <" + std::string(root.name()) + ">");
    Attributes(root, {"name"});
    report.Name = root.attribute("name").value();
    report.Pages.clear();
    for (pugi::xml_node node : root.children()) {
      // Text between the elements is passed over; only elements are checked.
      if (node.type() != pugi::node_element) continue;
      if (std::string_view(node.name()) != "Page")
        Fail(node, "unknown element <" + std::string(node.name()) + ">");
      report.Pages.push_back(ReadPage(node));
    }
    // Comes last because a band may name a band or a page that stands further down in the
    // template.
    CheckLinks(report);
  }

 private:
  int LineOf(std::ptrdiff_t offset) const {
    const auto end = xml_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), end, '\n'));
  }
  int LineOf(pugi::xml_node node) const { return LineOf(node.offset_debug()); }
  [[noreturn]] void Fail(pugi::xml_node node, const std::string& what) const {
    throw TReportError(source_ + ", line " + std::to_string(LineOf(node)) + ": " + what);
  }
  // A missing attribute silently takes its default, so a misspelt one would go unnoticed if
  // unknown names were not refused.
  void Attributes(pugi::xml_node node, std::initializer_list<std::string_view> known) const {
    for (pugi::xml_attribute a : node.attributes())
      if (std::find(known.begin(), known.end(), std::string_view(a.name())) == known.end())
        Fail(node, "unknown attribute \"" + std::string(a.name()) + "\" of <" + node.name() + ">");
  }
  // ParseReportLength knows neither the line nor the attribute, so its error is caught and thrown
  // again with both: height="2x" ends as attribute "height": not a length: "2x".
  double Length(pugi::xml_node node, const char* name, double def) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    try {
      return ParseReportLength(a.value());
    } catch (const TReportError& e) {
      Fail(node, "attribute \"" + std::string(name) + "\": " + e.what());
    }
  }
  // Only these four spellings count, in this case; "True", "yes" and an empty value are errors,
  // and def serves only a missing attribute.
  bool Flag(pugi::xml_node node, const char* name, bool def) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    const std::string_view v = a.value();
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    Fail(node, "attribute \"" + std::string(name) + "\": not a flag: \"" + std::string(v) + "\"");
  }
  QColor Colour(pugi::xml_node node, const char* name, QColor def) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    const std::string_view v = a.value();
    // An invalid QColor stands for no colour. The word has to be caught before the check below,
    // which would refuse it as a colour name.
    if (v == "none") return QColor();
    QColor c(QString::fromUtf8(v.data(), static_cast<int>(v.size())));
    if (!c.isValid())
      Fail(node,
           "attribute \"" + std::string(name) + "\": not a colour: \"" + std::string(v) + "\"");
    return c;
  }

  std::unique_ptr<TPage> ReadPage(pugi::xml_node node) {
    Attributes(node, {"name", "visible", "marginLeft", "marginTop", "marginRight", "marginBottom"});
    auto page = std::make_unique<TPage>();
    page->Name = node.attribute("name").value();
    page->Line = LineOf(node);
    page->Visible = Flag(node, "visible", true);
    // The margins must be set before the bands are read, since ReadBand computes the width of a
    // band from them. A margin not given keeps the value a new TPage has.
    page->MarginLeft = Length(node, "marginLeft", page->MarginLeft);
    page->MarginTop = Length(node, "marginTop", page->MarginTop);
    page->MarginRight = Length(node, "marginRight", page->MarginRight);
    page->MarginBottom = Length(node, "marginBottom", page->MarginBottom);
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "Band")
        Fail(child, "unknown element <" + std::string(child.name()) + "> in a page");
      page->Bands.push_back(ReadBand(child, *page));
    }
    return page;
  }

  TBandKind BandKindOf(pugi::xml_node node) const {
    static const std::pair<const char*, TBandKind> kinds[] = {
        {"ReportTitle", TBandKind::ReportTitle},
        {"PageHeader", TBandKind::PageHeader},
        {"PageFooter", TBandKind::PageFooter},
        {"Header", TBandKind::Header},
        {"MasterData", TBandKind::MasterData},
        {"DetailData", TBandKind::DetailData},
        {"SubDetailData", TBandKind::SubDetailData},
        {"Footer", TBandKind::Footer},
        {"Child", TBandKind::Child}};
    // A missing attribute reads as an empty text, matches no entry and so ends in the error below.
    const std::string_view v = node.attribute("kind").value();
    for (const auto& [name, kind] : kinds)
      if (v == name) return kind;
    Fail(node, "unknown band kind \"" + std::string(v) + "\"");
  }

  std::unique_ptr<TBand> ReadBand(pugi::xml_node node, const TPage& page) {
    Attributes(node, {"kind", "name", "height", "visible", "dataset", "data", "child", "stretch",
                      "split", "printChildIfInvisible", "keepWithChild", "header", "tag"});
    auto band = std::make_unique<TBand>();
    band->BandKind = BandKindOf(node);
    band->Name = node.attribute("name").value();
    band->Line = LineOf(node);
    band->Visible = Flag(node, "visible", true);
    band->Tag = node.attribute("tag").as_int();
    // A band has no position or width of its own in the template: on a page 800 wide with side
    // margins of 40 each it becomes 720 wide. A band without a height starts with 0.
    band->Rect = QRectF(0, 0, page.Rect.width() - page.MarginLeft - page.MarginRight,
                        Length(node, "height", 0));
    band->Dataset = node.attribute("dataset").value();
    band->DataBand = node.attribute("data").value();
    band->ChildName = node.attribute("child").value();
    band->Stretch = Flag(node, "stretch", false);
    band->Split = Flag(node, "split", false);
    band->PrintChildIfInvisible = Flag(node, "printChildIfInvisible", false);
    band->KeepWithChild = Flag(node, "keepWithChild", false);
    band->HeaderName = node.attribute("header").value();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      band->Add(ReadObject(child));
    }
    return band;
  }

  // Reads what the objects in a band share. The caller passes the attributes only its element
  // knows, so each kind of object has its own list of permitted names; a new attribute must be
  // added there as well as read.
  void Common(pugi::xml_node node, TReportObject& object,
              std::initializer_list<std::string_view> own) const {
    // Joined in a vector because the list that Attributes takes cannot be put together at run
    // time.
    std::vector<std::string_view> known = {"name",   "left",    "top", "width",
                                           "height", "visible", "tag"};
    known.insert(known.end(), own.begin(), own.end());
    for (pugi::xml_attribute a : node.attributes())
      if (std::find(known.begin(), known.end(), std::string_view(a.name())) == known.end())
        Fail(node, "unknown attribute \"" + std::string(a.name()) + "\" of <" + node.name() + ">");
    object.Name = node.attribute("name").value();
    object.Line = LineOf(node);
    object.Rect = QRectF(Length(node, "left", 0), Length(node, "top", 0), Length(node, "width", 0),
                         Length(node, "height", 0));
    object.Visible = Flag(node, "visible", true);
    object.Tag = node.attribute("tag").as_int();
  }

  // Makes the object for one element of a band; names are matched exactly. The defaults differ by
  // kind: a picture or rich text stretches unless told otherwise, a memo does not. Fail never
  // returns, so the end needs no return value.
  std::unique_ptr<TReportObject> ReadObject(pugi::xml_node node) {
    const std::string_view element = node.name();
    if (element == "Memo") return ReadMemo(node);
    if (element == "Picture") {
      auto p = std::make_unique<TPicture>();
      Common(node, *p, {"file", "stretch", "aspect", "center"});
      p->File = QString::fromUtf8(node.attribute("file").value());
      p->Stretch = Flag(node, "stretch", true);
      p->KeepAspect = Flag(node, "aspect", true);
      p->Center = Flag(node, "center", false);
      return p;
    }
    if (element == "Rich") {
      auto r = std::make_unique<TRich>();
      Common(node, *r, {"field", "stretch", "split"});
      r->Field = node.attribute("field").value();
      r->Stretch = Flag(node, "stretch", true);
      r->Split = Flag(node, "split", true);
      // Takes the first text or CDATA section of the element; an element without one gives an
      // empty string.
      r->Rtf = node.text().get();
      return r;
    }
    if (element == "Shape") {
      auto s = std::make_unique<TShape>();
      Common(node, *s, {"pen", "brush", "penWidth"});
      s->Pen = Colour(node, "pen", s->Pen);
      s->Brush = Colour(node, "brush", s->Brush);
      s->PenWidth = Length(node, "penWidth", 1);
      return s;
    }
    if (element == "Line") {
      auto l = std::make_unique<TLine>();
      Common(node, *l, {"pen", "penWidth"});
      l->Pen = Colour(node, "pen", l->Pen);
      l->PenWidth = Length(node, "penWidth", 1);
      return l;
    }
    if (element == "SubReport") {
      auto s = std::make_unique<TSubReport>();
      Common(node, *s, {"page"});
      s->PageName = node.attribute("page").value();
      return s;
    }
    if (element == "PdfPages") {
      auto p = std::make_unique<TPdfPages>();
      Common(node, *p, {"file"});
      p->File = node.attribute("file").value();
      return p;
    }
    Fail(node, "unknown element <" + std::string(element) + "> in a band");
  }

  std::unique_ptr<TMemo> ReadMemo(pugi::xml_node node) {
    auto m = std::make_unique<TMemo>();
    Common(node, *m,
           {"font", "size", "bold", "italic", "underline", "color", "fill", "frame", "frameColor",
            "align", "valign", "wrap", "stretch", "html", "format"});
    m->Text = QString::fromUtf8(node.text().get());
    if (node.attribute("font"))
      m->Font.setFamily(QString::fromUtf8(node.attribute("font").value()));
    if (node.attribute("size")) {
      // Text that is no number reads as 0, so "big" is refused just like "0" or "-8". A font needs
      // a point size above zero.
      const double size = node.attribute("size").as_double();
      if (size <= 0) Fail(node, "attribute \"size\": not a font size");
      m->Font.setPointSizeF(size);
    }
    m->Font.setBold(Flag(node, "bold", false));
    m->Font.setItalic(Flag(node, "italic", false));
    m->Font.setUnderline(Flag(node, "underline", false));
    m->Color = Colour(node, "color", m->Color);
    m->Fill = Colour(node, "fill", m->Fill);
    m->Frame = Flag(node, "frame", false);
    m->FrameColor = Colour(node, "frameColor", m->FrameColor);
    // Without the attribute the memo keeps the alignment it was made with; an empty value is an
    // error.
    if (const pugi::xml_attribute a = node.attribute("align")) {
      const std::string_view v = a.value();
      if (v == "left")
        m->Align = Qt::AlignLeft;
      else if (v == "right")
        m->Align = Qt::AlignRight;
      else if (v == "center")
        m->Align = Qt::AlignHCenter;
      else if (v == "justify")
        m->Align = Qt::AlignJustify;
      else
        Fail(node, "attribute \"align\": unknown alignment \"" + std::string(v) + "\"");
    }
    if (const pugi::xml_attribute a = node.attribute("valign")) {
      const std::string_view v = a.value();
      if (v == "top")
        m->VAlign = TVAlign::Top;
      else if (v == "center")
        m->VAlign = TVAlign::Center;
      else if (v == "bottom")
        m->VAlign = TVAlign::Bottom;
      else
        Fail(node, "attribute \"valign\": unknown alignment \"" + std::string(v) + "\"");
    }
    m->WordWrap = Flag(node, "wrap", true);
    m->Stretch = Flag(node, "stretch", false);
    m->AllowHtml = Flag(node, "html", false);
    m->Format = node.attribute("format").value();
    return m;
  }

  // Child, header and footer names point to bands of the same page; subreports to pages.
  void CheckLinks(const TReport& report) const {
    // Names the first broken link and stops there. The objects hold no XML node, so the line
    // stored while reading serves for the message.
    for (const auto& page : report.Pages)
      for (const auto& band : page->Bands) {
        auto fail = [&](const std::string& what) {
          throw TReportError(source_ + ", line " + std::to_string(band->Line) + ": " + what);
        };
        if (!band->ChildName.empty()) {
          // The band must exist and also be of kind Child; a data band of that name is refused.
          const TBand* child = page->FindBand(band->ChildName);
          if (!child || child->BandKind != TBandKind::Child)
            fail("band \"" + band->Name + "\": no child band \"" + band->ChildName + "\"");
        }
        // For headers and footers the link is required, but the kind of the band it points to is
        // not looked at.
        if (band->BandKind == TBandKind::Header || band->BandKind == TBandKind::Footer) {
          const TBand* data = page->FindBand(band->DataBand);
          if (!data) fail("band \"" + band->Name + "\": no data band \"" + band->DataBand + "\"");
        }
        // This link is optional: an empty name means that the band has no header.
        if (!band->HeaderName.empty() && !page->FindBand(band->HeaderName))
          fail("band \"" + band->Name + "\": no header band \"" + band->HeaderName + "\"");
        for (const auto& object : band->Objects)
          if (const auto* sub = dynamic_cast<const TSubReport*>(object.get());
              sub && !report.FindPage(sub->PageName))
            throw TReportError(source_ + ", line " + std::to_string(sub->Line) + ": subreport \"" +
                               sub->Name + "\": no page \"" + sub->PageName + "\"");
      }
  }

  std::string_view xml_;
  std::string source_;
};

}  // namespace

// Gives a length in report units. A bare number is taken as it is, "25mm" is two and a half times
// kUnitsPerCm and "36pt" is half of kUnitsPerInch. The unit must follow the number directly:
// blanks around the whole are trimmed, but "2 cm" leaves " cm" as its unit and fails. The decimal
// sign is a point whatever the locale, because from_chars ignores it.
double ParseReportLength(std::string_view text) {
  const std::string trimmed(TrimBlanks(text));
  double value = 0;
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // A number too large for a double is refused here too.
  if (ec != std::errc() || ptr == begin) throw TReportError("not a length: \"" + trimmed + "\"");
  const std::string_view unit(ptr, static_cast<std::size_t>(end - ptr));
  if (unit.empty()) return value;
  if (unit == "cm") return value * kUnitsPerCm;
  if (unit == "mm") return value * kUnitsPerCm / 10;
  if (unit == "in") return value * kUnitsPerInch;
  if (unit == "pt") return value * kUnitsPerInch / 72;
  throw TReportError("not a length: \"" + trimmed + "\"");
}

const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Page:
      return "page";
    case TKind::Band:
      return "band";
    case TKind::Memo:
      return "memo";
    case TKind::Picture:
      return "picture";
    case TKind::Rich:
      return "rich text";
    case TKind::Shape:
      return "shape";
    case TKind::Line:
      return "line";
    case TKind::SubReport:
      return "subreport";
    case TKind::PdfPages:
      return "PDF pages";
  }
  // Reached only by a value outside the enumerators above. The switch has no default, so that a
  // compiler can warn when a new kind is not handled.
  return "object";
}

namespace {

// A text of an SVG document the picture draws itself: the SVG renderer turns texts into
// outlines, which a PDF repeats on every page (large, slow, not searchable).
struct TSvgText {
  QPointF At;  // baseline start in document units
  QString Text, Family;
  double Size = 16;
  bool Bold = false;
  QColor Fill = Qt::black;
};

// Takes the plain texts of the document's top level out of it: no transform, no nested
// spans, left-anchored, a size in plain numbers or px. Others stay with the renderer.
std::vector<TSvgText> TakeSvgTexts(pugi::xml_document& doc) {
  std::vector<TSvgText> texts;
  // If the root is not named svg this is a null node, the loop runs no times and the result is
  // empty.
  pugi::xml_node root = doc.child("svg");
  // The nodes are collected and removed after the loop, since removing one while walking over its
  // siblings would break the walk.
  std::vector<pugi::xml_node> taken;
  for (pugi::xml_node node : root.children("text")) {
    // Exactly one child, and that plain text: an empty element, a nested span or a CDATA section
    // fails the test.
    bool plain = node.first_child() && node.first_child() == node.last_child() &&
                 node.first_child().type() == pugi::node_pcdata;
    // Any other attribute, such as transform, text-anchor or style, could change the look in a way
    // the later drawing does not follow.
    for (pugi::xml_attribute a : node.attributes()) {
      const std::string name = a.name();
      if (name != "x" && name != "y" && name != "font-family" && name != "font-size" &&
          name != "font-weight" && name != "fill")
        plain = false;
    }
    // "12px" becomes "12". With "12pt" the number ends before the "p", so the test for the end of
    // the text fails and the renderer keeps this one. A missing size counts as 16.
    std::string size = node.attribute("font-size").as_string("16");
    if (size.size() > 2 && size.compare(size.size() - 2, 2, "px") == 0)
      size.resize(size.size() - 2);
    double pixels = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), pixels);
    if (!plain || error != std::errc() || end != size.data() + size.size() || pixels <= 0) continue;
    TSvgText t;
    t.At = QPointF(node.attribute("x").as_double(), node.attribute("y").as_double());
    t.Text = QString::fromUtf8(node.child_value());
    t.Family = QString::fromUtf8(node.attribute("font-family").as_string());
    t.Size = pixels;
    const std::string weight = node.attribute("font-weight").as_string();
    // A weight is a word or a number: "700" is bold, "400" is not, and other words read as 0.
    t.Bold =
        weight == "bold" || weight == "bolder" || node.attribute("font-weight").as_int() >= 600;
    if (node.attribute("fill"))
      t.Fill = QColor(QString::fromUtf8(node.attribute("fill").as_string()));
    // A fill that is no plain colour, such as "none" or "url(#g)", leaves the text in the
    // document. This must come before the node is listed as taken, or the text would be removed
    // and drawn by nobody.
    if (!t.Fill.isValid()) continue;
    texts.push_back(std::move(t));
    taken.push_back(node);
  }
  for (pugi::xml_node node : taken) root.remove_child(node);
  return texts;
}

// The bytes of a picture: of the program's resources (":/...") or of a regular file of
// at most kMaxDocumentFileSize bytes; false when it cannot be read.
bool ReadPictureBytes(const QString& file, QByteArray& data) {
  if (file.startsWith(QLatin1Char(':'))) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    data = in.readAll();
    return true;
  }
  std::string bytes;
  if (!ReadFileUpTo(file.toStdString(), kMaxDocumentFileSize, bytes)) return false;
  data = QByteArray::fromStdString(bytes);
  return true;
}

}  // namespace

// Fills either Vector (for a name ending in .svg) or Image. Both are emptied first, so a failed
// load leaves no earlier picture behind.
bool TPicture::LoadFromFile(const QString& file, int language) {
  Image = QImage();
  Vector.reset();
  QByteArray data;
  if (!ReadPictureBytes(file, data)) return false;
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    pugi::xml_document doc;
    std::vector<TSvgText> texts;
    // The renderer gets the original bytes unless texts were really taken out, also when the XML
    // parser refuses the document.
    QByteArray shapes = data;
    if (doc.load_buffer(data.constData(), static_cast<std::size_t>(data.size()))) {
      texts = TakeSvgTexts(doc);
      if (!texts.empty()) {
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        shapes = QByteArray::fromStdString(out.str());
      }
    }
    QSvgRenderer svg(shapes);
    if (!svg.isValid()) return false;
    auto picture = std::make_shared<QPicture>();
    const QSize size = svg.defaultSize();
    // Painting into a QPicture records the drawing commands, so the shapes stay vectors and can be
    // scaled later.
    QPainter painter(picture.get());
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    // the texts in the renderer's mapping of the view box onto the picture
    const QRectF box = svg.viewBoxF();
    // A default size of 200 x 100 with a view box of 400 x 200 gives a factor of 0.5: a text at x
    // = 40 goes to 20 and a size of 32 becomes 16. If the box starts at x = 10, the same text goes
    // to (40 - 10) * 0.5 = 15. An empty box would divide by zero, hence the 1.
    const double sx = box.width() > 0 ? size.width() / box.width() : 1;
    const double sy = box.height() > 0 ? size.height() / box.height() : 1;
    for (const TSvgText& t : texts) {
      QFont font(t.Family);
      // setPixelSize takes whole numbers above zero, so a tiny text is held at 1.
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(t.Size * sy))));
      font.setBold(t.Bold);
      painter.setFont(font);
      painter.setPen(t.Fill);
      // A text beginning with "$T" is translated without that mark, into the given language or,
      // for 0, the program's print language. The result is recorded in the picture, so another
      // language needs a new load.
      const QString text =
          t.Text.startsWith(QLatin1String("$T"))
              ? QString::fromStdString(TranslateTextTo(
                    t.Text.mid(2).toStdString(), language ? language : Globals().PrintLanguage))
              : t.Text;
      painter.drawText(QPointF((t.At.x() - box.x()) * sx, (t.At.y() - box.y()) * sy), text);
    }
    // The recording is complete only once the painter has ended, so this precedes the use of the
    // picture.
    painter.end();
    // Sets the bounds to the document's size; those QPicture works out itself follow what was
    // drawn, not the empty margin around it.
    picture->setBoundingRect(QRect(QPoint(0, 0), size));
    Vector = std::move(picture);
    return true;
  }
  // The buffer reads from data without copying it, so data must stay in place until the image is
  // read.
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // Turns the image as its stored orientation says; it has to be set before read().
  reader.setAutoTransform(true);
  Image = reader.read();
  return !Image.isNull();
}

std::unique_ptr<TReportObject> TBand::Clone() const {
  auto band = std::make_unique<TBand>();
  // Assigns only the part shared by report objects. The band as a whole cannot be copied because
  // it owns its objects, so a field added to TBand must be copied by hand below.
  static_cast<TReportObject&>(*band) = *this;
  band->BandKind = BandKind;
  band->Dataset = Dataset;
  band->DataBand = DataBand;
  band->ChildName = ChildName;
  band->HeaderName = HeaderName;
  band->KeepWithChild = KeepWithChild;
  band->Stretch = Stretch;
  band->Split = Split;
  band->PrintChildIfInvisible = PrintChildIfInvisible;
  return band;  // without objects: prepared pages keep the objects themselves
}

// The band owns the object; the returned pointer holds until the object is removed. transientFrom_
// is the index of the first transient object, SIZE_MAX if there is none. With A, B and the
// transient T it is 2: adding C gives A, B, C, T, the mark moves to 3 and the object at 2 is
// returned.
TReportObject* TBand::Add(std::unique_ptr<TReportObject> object) {
  if (transientFrom_ != SIZE_MAX) {
    // keep the transient ones at the end
    Objects.insert(Objects.begin() + static_cast<std::ptrdiff_t>(transientFrom_),
                   std::move(object));
    ++transientFrom_;
    return Objects[transientFrom_ - 1].get();
  }
  Objects.push_back(std::move(object));
  return Objects.back().get();
}

// The first transient object sets the mark at the current end; later ones follow behind it. They
// stay until RemoveTransients.
TReportObject* TBand::AddTransient(std::unique_ptr<TReportObject> object) {
  if (transientFrom_ == SIZE_MAX) transientFrom_ = Objects.size();
  Objects.push_back(std::move(object));
  return Objects.back().get();
}

// Destroys the objects from the mark on, so pointers that AddTransient gave out are dead
// afterwards. Does nothing when there are none.
void TBand::RemoveTransients() {
  if (transientFrom_ == SIZE_MAX) return;
  Objects.erase(Objects.begin() + static_cast<std::ptrdiff_t>(transientFrom_), Objects.end());
  transientFrom_ = SIZE_MAX;
}

std::unique_ptr<TReportObject> TPage::Clone() const {
  auto page = std::make_unique<TPage>();
  // As with a band, the shared part is assigned and the page's own fields follow one by one.
  static_cast<TReportObject&>(*page) = *this;
  page->MarginLeft = MarginLeft;
  page->MarginTop = MarginTop;
  page->MarginRight = MarginRight;
  page->MarginBottom = MarginBottom;
  return page;  // without bands
}

TBand* TPage::FindBand(std::string_view name) const {
  for (const auto& band : Bands)
    if (SameText(band->Name, name)) return band.get();
  return nullptr;
}

// The counter is reset before the handler runs, so a handler already finds the dataset at row 0.
// Next likewise counts first.
void TUserDataset::First() {
  recNo_ = 0;
  if (OnFirst) OnFirst();
}

// A handler replaces the row count altogether. Without one, a RowCount of 3 gives the rows 0, 1
// and 2, and a RowCount of 0 ends at once.
bool TUserDataset::Eof() { return OnEof ? OnEof() : recNo_ >= RowCount; }

void TUserDataset::Next() {
  ++recNo_;
  if (OnNext) OnNext();
}

TReportValue TUserDataset::Value(const std::string& field) {
  return OnValue ? OnValue(field) : TReportValue();
}

// A name may occur many times, so all matches come back in page order. The pointers lead into
// Items and hold only while that list is unchanged.
std::vector<const TPreparedItem*> TPreparedPage::Find(std::string_view name) const {
  std::vector<const TPreparedItem*> found;
  for (const TPreparedItem& item : Items)
    if (SameText(item.Name, name)) found.push_back(&item);
  return found;
}

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::LoadFromXml(std::string_view xml, const std::string& source) {
  TTemplateReader(xml, source).Read(*this);
}

void TReport::LoadFromFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) throw TReportError(file.toStdString() + ": cannot be read");
  const QByteArray data = f.readAll();
  // The file name becomes the source that error messages begin with. The view is enough, since the
  // reader is gone before data is.
  LoadFromXml(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
              file.toStdString());
}

TPage* TReport::FindPage(std::string_view name) const {
  for (const auto& page : Pages)
    if (SameText(page->Name, name)) return page.get();
  return nullptr;
}

// Looks at a page, then at each of its bands followed by that band's objects, and then at the next
// page.
TReportObject* TReport::FindObject(std::string_view name) const {
  // Objects may be unnamed, and an empty name would match the first of those.
  if (name.empty()) return nullptr;
  for (const auto& page : Pages) {
    if (SameText(page->Name, name)) return page.get();
    for (const auto& band : page->Bands) {
      if (SameText(band->Name, name)) return band.get();
      for (const auto& object : band->Objects)
        if (SameText(object->Name, name)) return object.get();
    }
  }
  return nullptr;
}

// The dataset is not owned and must live as long as the report uses it. The same name again
// replaces the earlier entry.
void TReport::AddDataset(const std::string& name, IReportDataset& dataset) {
  datasets_[name] = &dataset;
}

// Walks through the entries because the keys are stored as written, while the search ignores case.
IReportDataset* TReport::Dataset(std::string_view name) const {
  for (const auto& [key, dataset] : datasets_)
    if (SameText(key, name)) return dataset;
  return nullptr;
}

void TReport::Append(const TPreparedReport& prepared) {
  // the joined document is this report's, whatever reports its pages came from
  prepared_.Name = Name;
  prepared_.Pages.insert(prepared_.Pages.end(), prepared.Pages.begin(), prepared.Pages.end());
}

bool TReport::AppendPdf(const std::string& file) { return AppendPdfPages(prepared_, file); }

// Adds one page for each page of the PDF, numbered from 0. They share one loaded document, which
// lives until the last of them is gone. A file that cannot be loaded or has no pages gives false
// and leaves the report as it was.
bool AppendPdfPages(TPreparedReport& prepared, const std::string& file) {
  auto pdf = std::make_shared<QPdfDocument>();
  if (pdf->load(QString::fromStdString(file)) != QPdfDocument::Error::None || pdf->pageCount() <= 0)
    return false;
  for (int i = 0; i < pdf->pageCount(); ++i) {
    TPreparedPage page;
    page.PdfFile = file;
    page.PdfPage = i;
    page.Pdf = pdf;
    prepared.Pages.push_back(std::move(page));
  }
  return true;
}

// Returns -1 for a file that cannot be loaded, which keeps it apart from a page count of 0.
int PdfPageCount(const std::string& file) {
  QPdfDocument pdf;
  if (pdf.load(QString::fromStdString(file)) != QPdfDocument::Error::None) return -1;
  return pdf.pageCount();
}

// Checks that the template has the objects the program relies on, each of the expected kind. The
// problems are gathered before throwing, so one error lists every missing name and every wrong
// kind.
void CheckTemplateNames(const TReport& report,
                        const std::vector<std::pair<std::string, TKind>>& names) {
  std::string problems;
  for (const auto& [name, kind] : names) {
    const TReportObject* object = report.FindObject(name);
    if (!object)
      problems += "\n  \"" + name + "\" is missing";
    else if (object->Kind != kind)
      problems +=
          "\n  \"" + name + "\" is a " + KindName(object->Kind) + ", not a " + KindName(kind);
  }
  if (!problems.empty()) throw TReportError("report \"" + report.Name + "\":" + problems);
}

// 0 stands for the default set of buttons, not for a preview without any.
void SetPreviewButtons(TReport& report, int buttons) {
  report.PreviewButtons = buttons == 0 ? kPreviewDefault : buttons;
}

// Null entries in the list are skipped.
void SetReportButtons(const std::vector<TReport*>& reports, int buttons) {
  for (TReport* report : reports)
    if (report) SetPreviewButtons(*report, buttons);
}

}  // namespace zephra::report
