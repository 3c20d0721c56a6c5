// Prepare: the template's pages laid out in one pass into prepared pages.

#include <QTextDocument>
#include <algorithm>
#include <set>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/ui/report/report.h"
#include "base/ui/report/report_text.h"

namespace zephra::report {

namespace {

QString ValueText(const TReportValue& value, const std::string& format) {
  if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
  if (const auto* number = std::get_if<double>(&value)) {
    if (format.empty()) return QString::fromStdString(FloatToStr(*number));
    const std::size_t point = format.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    const bool thousands = format.find(',') != std::string::npos;
    return QString::fromStdString(FormatDecimals(decimals, 0, thousands, *number));
  }
  return {};
}

// Plain text as RTF text: braces and backslashes escaped, everything beyond ASCII as \u.
std::string RtfEscaped(const QString& text) {
  std::string out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\n') {
      out += "\\par ";
    } else if (u >= 0x20 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u >= 0x80) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
    }
  }
  return out;
}

struct TLaid {
  TReportObject* Object = nullptr;
  TPreparedItem Item;            // Rect relative to the band
  std::vector<TLineSpan> Spans;  // rich text
};

struct TSlice {
  double Top = 0, Bottom = 0;  // in the document
  int Page = 0;
  double PageY = 0;
};

class TLayoutRun {
 public:
  explicit TLayoutRun(TReport& report)
      : report_(report),
        out_(report.Prepared()),
        lang_(report.Language ? report.Language : Globals().PrintLanguage) {}

  void Run() {
    out_.Pages.clear();
    out_.Name = report_.Name;
    CheckDatasets();
    std::set<const TPage*> subPages;
    for (const auto& page : report_.Pages)
      for (const auto& band : page->Bands)
        for (const auto& object : band->Objects)
          if (const auto* sub = dynamic_cast<const TSubReport*>(object.get()))
            subPages.insert(report_.FindPage(sub->PageName));
    for (const auto& page : report_.Pages)
      if (page->Visible && !subPages.count(page.get())) RunPage(*page);
  }

 private:
  void CheckDatasets() const {
    for (const auto& page : report_.Pages)
      for (const auto& band : page->Bands)
        if (IsData(*band) && !band->Dataset.empty() && !report_.Dataset(band->Dataset))
          throw TReportError("report \"" + report_.Name + "\", line " + std::to_string(band->Line) +
                             ": band \"" + band->Name + "\" on the unregistered dataset \"" +
                             band->Dataset + "\"");
  }
  static bool IsData(const TBand& band) {
    return band.BandKind == TBandKind::MasterData || band.BandKind == TBandKind::DetailData ||
           band.BandKind == TBandKind::SubDetailData;
  }

  // --- pages ---

  void RunPage(TPage& page) {
    page_ = &page;
    x_ = page.MarginLeft;
    StartPage(true);
    RunData(page);
    if (pageOpen_) EndPage();
  }

  double FooterHeight() const {
    double h = 0;
    for (const auto& band : page_->Bands)
      if (band->BandKind == TBandKind::PageFooter && band->Visible) h += band->Rect.height();
    return h;
  }

  void StartPage(bool first) {
    TPreparedPage page;
    page.Size = page_->Rect.size();
    out_.Pages.push_back(std::move(page));
    index_ = out_.PageCount() - 1;
    pageOpen_ = true;
    top_ = y_ = page_->MarginTop;
    bottom_ = page_->Rect.height() - page_->MarginBottom - FooterHeight();
    const double x = x_;
    x_ = page_->MarginLeft;
    fixed_ = true;
    if (first)
      for (const auto& band : page_->Bands)
        if (band->BandKind == TBandKind::ReportTitle) PrintChain(*band, -1, *page_);
    for (const auto& band : page_->Bands)
      if (band->BandKind == TBandKind::PageHeader) PrintChain(*band, -1, *page_);
    fixed_ = false;
    x_ = x;
  }

  void EndPage() {
    const double x = x_;
    x_ = page_->MarginLeft;
    y_ = bottom_;
    fixed_ = true;
    for (const auto& band : page_->Bands)
      if (band->BandKind == TBandKind::PageFooter) PrintChain(*band, -1, *page_);
    fixed_ = false;
    x_ = x;
    pageOpen_ = false;
  }

  void NewPage() {
    EndPage();
    StartPage(false);
  }

  void EnsurePage() {
    if (!pageOpen_) StartPage(false);
  }

  // --- data bands ---

  // The master bands of the page with their details, in page order.
  void RunData(const TPage& page) {
    for (std::size_t i = 0; i < page.Bands.size(); ++i)
      if (page.Bands[i]->BandKind == TBandKind::MasterData) RunDataBand(page, i);
  }

  TBand* Framing(const TPage& page, const TBand& data, TBandKind kind) const {
    for (const auto& band : page.Bands)
      if (band->BandKind == kind && !band->DataBand.empty() &&
          page.FindBand(band->DataBand) == &data)
        return band.get();
    return nullptr;
  }

  // The detail bands of the data band at i: the next level's bands up to the next band
  // of this level or above.
  std::vector<std::size_t> Details(const TPage& page, std::size_t i) const {
    const TBandKind own = page.Bands[i]->BandKind;
    const TBandKind next =
        own == TBandKind::MasterData ? TBandKind::DetailData : TBandKind::SubDetailData;
    std::vector<std::size_t> found;
    if (own == TBandKind::SubDetailData) return found;
    for (std::size_t j = i + 1; j < page.Bands.size(); ++j) {
      const TBandKind k = page.Bands[j]->BandKind;
      if (k == TBandKind::MasterData || k == own) break;
      if (k == next) found.push_back(j);
    }
    return found;
  }

  void RunDataBand(const TPage& page, std::size_t i) {
    TBand& band = *page.Bands[i];
    IReportDataset* dataset = band.Dataset.empty() ? nullptr : report_.Dataset(band.Dataset);
    TBand* header = Framing(page, band, TBandKind::Header);
    TBand* footer = Framing(page, band, TBandKind::Footer);
    // the band that heads the rows without framing them: it has printed above them
    TBand* const heading =
        header || band.HeaderName.empty() ? header : page.FindBand(band.HeaderName);
    const std::vector<std::size_t> details = Details(page, i);
    int row = 0;
    if (dataset) {
      KeepShortTableTogether(*dataset, band, header, footer, heading);
      dataset->First();
      rowCache_.erase(dataset);
    }
    // a row that opens a page prints the header above it again
    TBand* const outerHeader = repeatHeader_;
    const TPage* const outerOwner = repeatOwner_;
    repeatHeader_ = nullptr;
    while (dataset ? !dataset->Eof() : row == 0) {
      if (row == 0 && header) PrintChain(*header, -1, page);
      if (heading) {
        repeatHeader_ = heading;
        repeatOwner_ = &page;
      }
      PrintChain(band, row, page);
      repeatHeader_ = nullptr;
      for (std::size_t d : details) RunDataBand(page, d);
      ++row;
      if (!dataset) break;
      dataset->Next();
      rowCache_.erase(dataset);
    }
    if (row > 0 && footer) PrintChain(*footer, -1, page);
    repeatHeader_ = outerHeader;
    repeatOwner_ = outerOwner;
  }

  // A table of a few rows (header, rows and footer at their design heights) that does
  // not fit below the last band but fits on a page of its own starts a new page, headed
  // again by the band that heads it without a header band.
  void KeepShortTableTogether(IReportDataset& dataset, const TBand& band, const TBand* header,
                              const TBand* footer, TBand* heading) {
    EnsurePage();
    if (fixed_ || y_ <= top_ + 0.01) return;
    int rows = 0;
    for (dataset.First(); !dataset.Eof() && rows <= kKeptRows; dataset.Next()) ++rows;
    rowCache_.erase(&dataset);
    if (rows == 0 || rows > kKeptRows) return;
    const double need = (header ? header->Rect.height() : 0) + rows * band.Rect.height() +
                        (footer ? footer->Rect.height() : 0);
    if (y_ + need > bottom_ + 0.01 && need <= bottom_ - top_) {
      NewPage();
      if (!header && heading) PrintBand(*heading, -1);
    }
  }

  // The band, then its children; a hidden band passes on to its child only when it asks.
  // A band kept with its child needs the child's design height below it as well.
  void PrintChain(TBand& band, int row, const TPage& owner) {
    for (TBand* b = &band; b;) {
      TBand* const child = b->ChildName.empty() ? nullptr : owner.FindBand(b->ChildName);
      const double keep = b->KeepWithChild && child ? child->Rect.height() : 0;
      const bool printed = PrintBand(*b, row, keep);
      if (!printed && !b->PrintChildIfInvisible) break;
      b = child;
    }
  }

  // --- values ---

  TReportValue Value(const std::string& name, const TPrintContext& context) {
    if (name == "Date") return ExpandConstText("$CN_TODAY", lang_);
    if (const std::size_t dot = name.find('.'); dot != std::string::npos)
      if (IReportDataset* dataset = report_.Dataset(name.substr(0, dot))) {
        auto& cache = rowCache_[dataset];
        const std::string field = name.substr(dot + 1);
        auto it = cache.find(field);
        if (it == cache.end()) it = cache.emplace(field, dataset->Value(field)).first;
        return it->second;
      }
    if (name.size() > 2 && name[0] == '$' && name[1] == 'T')
      return TranslateTextTo(name.substr(2), lang_);
    if (report_.OnGetValue) return report_.OnGetValue(name, context);
    return {};
  }

  // "[Name]" placeholders replaced by their values (escaped for the text's kind); page
  // numbers stay for the drawing.
  template <class Escape>
  std::string Resolve(const std::string& text, const std::string& format,
                      const TPrintContext& context, Escape escape) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t open = text.find('[', pos);
      const std::size_t close = open == std::string::npos ? open : text.find(']', open + 1);
      if (close == std::string::npos) {
        out.append(text, pos);
        break;
      }
      out.append(text, pos, open - pos);
      const std::string name = text.substr(open + 1, close - open - 1);
      if (name == "Page#" || name == "TotalPages#")
        out.append(text, open, close - open + 1);
      else
        out += escape(ValueText(Value(name, context), format));
      pos = close + 1;
    }
    return out;
  }

  // --- one band ---

  TPrintContext Context(TBand& band, int row) const { return {index_, &band, row}; }

  void BeforePrint(TReportObject& object, const TPrintContext& context) {
    if (report_.OnBeforePrint) report_.OnBeforePrint(object, context);
  }

  bool LayOut(TReportObject& object, const TPrintContext& context, TLaid& laid) {
    TPreparedItem& item = laid.Item;
    item.Name = object.Name;
    item.Kind = object.Kind;
    item.Rect = object.Rect;
    switch (object.Kind) {
      case TKind::Memo: {
        const auto& memo = static_cast<const TMemo&>(object);
        item.Text =
            QString::fromStdString(Resolve(memo.Text.toStdString(), memo.Format, context,
                                           [](const QString& v) { return v.toStdString(); }));
        auto document = MemoDocument(memo, item.Text);
        item.Lines = LinesBetween(LineSpans(*document), -1e9, 1e9);
        if (memo.Stretch)
          item.Rect.setHeight(
              std::max(item.Rect.height(), DocumentHeight(*document) + 2 * kMemoGapY));
        // (half a unit of slack for the rounding of the font's metrics)
        item.Clipped = !item.Text.trimmed().isEmpty() &&
                       (DocumentHeight(*document) + 2 * kMemoGapY > item.Rect.height() + 0.5 ||
                        document->idealWidth() + 2 * kMemoGapX > item.Rect.width() + 0.5);
        // drawn from its text again: thousands of kept documents cost more than a second layout
        break;
      }
      case TKind::Rich: {
        const auto& rich = static_cast<const TRich&>(object);
        std::string rtf;
        if (!rich.Field.empty()) {
          const TReportValue value = Value(rich.Field, context);
          const auto* text = std::get_if<std::string>(&value);
          rtf = text ? *text : ValueText(value, {}).toStdString();
        } else
          rtf = Resolve(rich.Rtf, {}, context, RtfEscaped);
        std::shared_ptr<QTextDocument> document;
        try {
          document = RichDocument(rtf, rich.Rect.width());
        } catch (const std::exception&) {
          // text that is no RTF prints as plain text
          document = RichDocument("{\\rtf1 " + RtfEscaped(QString::fromStdString(rtf)) + "}",
                                  rich.Rect.width());
        }
        laid.Spans = LineSpans(*document);
        item.Lines = LinesBetween(laid.Spans, -1e9, 1e9);
        item.DocTop = 0;
        item.DocBottom = DocumentHeight(*document);
        if (rich.Stretch) item.Rect.setHeight(std::max(item.Rect.height(), item.DocBottom));
        item.Document = std::move(document);
        break;
      }
      case TKind::Picture: {
        const auto& picture = static_cast<const TPicture&>(object);
        item.Vector = picture.Vector;
        item.Image = picture.Image;
        if (!item.Vector && item.Image.isNull() && !picture.File.isEmpty()) {
          TPicture loaded;
          if (loaded.LoadFromFile(picture.File, lang_)) {
            item.Image = loaded.Image;
            item.Vector = loaded.Vector;
          }
        }
        QSizeF natural;
        if (item.Vector)
          natural = item.Vector->boundingRect().size();
        else if (!item.Image.isNull())
          natural = item.Image.size();
        else
          return false;  // nothing to draw
        item.ImageRect = PictureRect(picture, natural);
        break;
      }
      case TKind::Shape:
      case TKind::Line:
        break;
      case TKind::SubReport:
      case TKind::PdfPages:
      case TKind::Band:
      case TKind::Page:
        return false;
    }
    item.Object = object.Clone();
    return true;
  }

  // Where a picture of that natural size (pixels at 96 dpi) is drawn, relative to its
  // object's rectangle.
  static QRectF PictureRect(const TPicture& picture, QSizeF natural) {
    const QRectF box(QPointF(0, 0), picture.Rect.size());
    QSizeF size = natural;
    if (picture.Stretch) {
      size = picture.KeepAspect ? natural.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
    }
    QPointF at(0, 0);
    if (picture.Center)
      at = QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    return QRectF(at, size);
  }

  // Prints one occurrence of the band; false when it is hidden.
  bool PrintBand(TBand& band, int row, double keep = 0) {
    EnsurePage();
    TPrintContext context = Context(band, row);
    BeforePrint(band, context);
    if (!band.Visible) {
      band.RemoveTransients();
      return false;
    }
    std::vector<TLaid> laid;
    std::vector<const TSubReport*> subReports;
    std::vector<std::string> pdfFiles;
    double height = band.Rect.height();
    const TLaid* split = nullptr;
    for (std::size_t i = 0; i < band.Objects.size(); ++i) {
      TReportObject& object = *band.Objects[i];
      BeforePrint(object, context);
      if (!object.Visible) continue;
      if (object.Kind == TKind::SubReport)
        subReports.push_back(static_cast<const TSubReport*>(&object));
      if (object.Kind == TKind::PdfPages)
        pdfFiles.push_back(static_cast<const TPdfPages&>(object).File);
      TLaid entry;
      entry.Object = &object;
      if (!LayOut(object, context, entry)) continue;
      if (band.Stretch) height = std::max(height, entry.Item.Rect.bottom());
      laid.push_back(std::move(entry));
    }
    band.RemoveTransients();
    for (const TLaid& entry : laid)
      if (entry.Item.Kind == TKind::Rich && static_cast<const TRich&>(*entry.Item.Object).Split &&
          band.Split) {
        split = &entry;
        break;
      }

    if (!fixed_ && y_ + height > bottom_ + 0.01) {
      if (split) {
        PlaceSplit(laid, *split, height);
        FinishBand(band, subReports, pdfFiles, y_ - height, y_);
        return true;
      }
      if (y_ > top_ + 0.01) {
        NewPage();
        RepeatHeader(band);
      }
    } else if (!fixed_ && y_ + height + keep > bottom_ + 0.01 && y_ > top_ + 0.01 &&
               height + keep <= bottom_ - top_) {
      NewPage();
      RepeatHeader(band);
    }
    const double bandTop = y_;
    for (TLaid& entry : laid) Emit(index_, std::move(entry.Item), x_, bandTop);
    y_ += height;
    FinishBand(band, subReports, pdfFiles, bandTop, y_);
    return true;
  }

  void Emit(int page, TPreparedItem item, double x, double y) {
    item.Rect.translate(x, y);
    out_.Pages[static_cast<std::size_t>(page)].Items.push_back(std::move(item));
  }

  // The band over several pages, cut between the lines of its rich text; the other
  // objects land where their place lands.
  void PlaceSplit(std::vector<TLaid>& laid, const TLaid& rich, double height) {
    const double r = rich.Item.Rect.top();
    const double docHeight = rich.Item.DocBottom;
    const std::vector<TLineSpan>& spans = rich.Spans;
    double cap = bottom_ - (y_ + r);
    double end = docHeight <= cap ? docHeight : BreakBefore(spans, 0, cap);
    if (end <= 0 && y_ > top_ + 0.01) {
      NewPage();
      cap = bottom_ - (y_ + r);
      end = docHeight <= cap ? docHeight : BreakBefore(spans, 0, cap);
    }
    if (end <= 0)
      end = std::min(docHeight, std::max(cap, spans.empty() ? docHeight : spans.front().Bottom));
    const int firstPage = index_;
    const double bandTop = y_;
    std::vector<TSlice> slices{{0, end, index_, y_ + r}};
    while (end < docHeight - 0.01) {
      NewPage();
      cap = bottom_ - y_;
      double next = docHeight - end <= cap ? docHeight : BreakBefore(spans, end, end + cap);
      if (next <= end)
        next = std::min(docHeight, end + std::max(cap, 1.0));  // a line taller than a page
      slices.push_back({end, next, index_, y_});
      end = next;
    }
    const TReportObject* richObject = rich.Object;
    for (TLaid& entry : laid) {
      if (entry.Object == richObject) {
        for (const TSlice& s : slices) {
          TPreparedItem part = entry.Item;
          part.Rect = QRectF(x_ + part.Rect.left(), s.PageY, part.Rect.width(), s.Bottom - s.Top);
          part.DocTop = s.Top;
          part.DocBottom = s.Bottom;
          part.Lines = LinesBetween(spans, s.Top, s.Bottom);
          out_.Pages[static_cast<std::size_t>(s.Page)].Items.push_back(std::move(part));
        }
        continue;
      }
      const double top = entry.Item.Rect.top();
      if (top < r) {
        Emit(firstPage, std::move(entry.Item), x_, bandTop);
        continue;
      }
      const double at = top - r;
      const TSlice* slice = &slices.back();
      for (const TSlice& s : slices)
        if (at < s.Bottom) {
          slice = &s;
          break;
        }
      Emit(slice->Page, std::move(entry.Item), x_, slice->PageY + (at - slice->Top) - top);
    }
    const TSlice& last = slices.back();
    y_ = last.PageY + (last.Bottom - last.Top) + std::max(0.0, height - r - docHeight);
  }

  // Subreports and PDF pages of the band, after it. Subreports side by side each start at
  // the band's top; what follows goes below the longest, on the last page one reached.
  void FinishBand(const TBand&, const std::vector<const TSubReport*>& subReports,
                  const std::vector<std::string>& pdfFiles, double bandTop, double bandBottom) {
    int endPage = index_;
    double end = bandBottom;
    for (const TSubReport* sub : subReports) {
      const TPage* page = report_.FindPage(sub->PageName);
      if (!page) continue;
      const double x = x_;
      x_ += sub->Rect.left();
      y_ = bandTop + sub->Rect.top();
      RunData(*page);
      x_ = x;
      if (index_ > endPage) {
        endPage = index_;
        end = y_;
      } else {
        end = std::max(end, y_);
      }
    }
    y_ = end;
    for (const std::string& file : pdfFiles) {
      if (PdfPageCount(file) <= 0) continue;  // an unreadable file prints nothing
      if (pageOpen_) {
        EndPage();
        // A page that would hold nothing but the inserted document is left out.
        if (!out_.Pages.empty() && !out_.Pages.back().IsPdf() && out_.Pages.back().Items.empty())
          out_.Pages.pop_back();
      }
      AppendPdfPages(out_, file);
    }
  }

  TReport& report_;
  TPreparedReport& out_;
  int lang_;
  const TPage* page_ = nullptr;
  int index_ = -1;
  // The header of the data band whose row is printing, printed again when the row
  // opens a page (once: not for the header's own bands).
  void RepeatHeader(const TBand& band) {
    if (repeatHeader_ == nullptr || &band == repeatHeader_) return;
    TBand* header = repeatHeader_;
    repeatHeader_ = nullptr;
    // a header band with its children; a heading band (a master) without its own
    if (header->BandKind == TBandKind::Header)
      PrintChain(*header, -1, *repeatOwner_);
    else
      PrintBand(*header, -1);
    repeatHeader_ = header;
  }

  // Tables of at most this many rows are kept on one page.
  static constexpr int kKeptRows = 8;
  TBand* repeatHeader_ = nullptr;
  const TPage* repeatOwner_ = nullptr;
  bool pageOpen_ = false;
  bool fixed_ = false;  // page header and footer: no page break
  double x_ = 0, y_ = 0, top_ = 0, bottom_ = 0;
  std::map<IReportDataset*, std::map<std::string, TReportValue>> rowCache_;
};

}  // namespace

void TReport::Prepare() { TLayoutRun(*this).Run(); }

double TextWidth(const TMemo& memo, const QString& text) {
  TMemo line = memo;
  line.WordWrap = false;
  line.Rect.setWidth(1e5);
  const auto document = MemoDocument(line, text);
  return document->idealWidth() + 2 * kMemoGapX;
}

}  // namespace zephra::report
