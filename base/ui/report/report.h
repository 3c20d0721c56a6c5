#pragma once

// The report layer: templates of pages, bands and objects read from XML, filled
// through datasets, a value hook and a before-print hook, laid out once into prepared
// pages in report units (96 per inch) that the preview, the printer and the PDF export
// all draw the same way (report_output.h).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QTextDocument;
class QPdfDocument;

namespace zephra::report {

// Report units: 96 per inch.
inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kUnitsPerCm = 37.7953;
// A4 in report units.
inline constexpr double kA4Width = 21.0 * kUnitsPerCm;
inline constexpr double kA4Height = 29.7 * kUnitsPerCm;

// A bad template (element, attribute, value, dataset) or a report that cannot be laid out.
class TReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "2.5cm", "10mm", "1in", "12pt" or a plain number of report units; throws
// TReportError for anything else.
double ParseReportLength(std::string_view text);

// A value of the value hook or a dataset: empty, text or a number.
using TReportValue = std::variant<std::monostate, std::string, double>;

enum class TKind { Page, Band, Memo, Picture, Rich, Shape, Line, SubReport, PdfPages };
enum class TBandKind {
  ReportTitle,
  PageHeader,
  PageFooter,
  Header,
  MasterData,
  DetailData,
  SubDetailData,
  Footer,
  Child
};
const char* KindName(TKind kind);

class TBand;
class TReport;

// Where an object is about to print: the page index in the preparation (0 based), the
// band and the dataset row of the band (0 based, -1 outside data bands).
struct TPrintContext {
  int PageIndex = 0;
  TBand* Band = nullptr;  // a before-print hook may add transient objects to it
  int Row = -1;
};

// What every template item has: name, kind, rectangle (relative to its band, in report
// units), visibility and a free tag. Objects are copied into prepared pages, so a
// later change never alters what was printed.
class TReportObject {
 public:
  explicit TReportObject(TKind kind) : Kind(kind) {}
  TReportObject(const TReportObject&) = default;
  TReportObject& operator=(const TReportObject&) = default;
  virtual ~TReportObject() = default;
  virtual std::unique_ptr<TReportObject> Clone() const = 0;

  std::string Name;
  TKind Kind;
  QRectF Rect;
  bool Visible = true;
  int Tag = 0;
  int Line = 0;  // the template line it came from
};

enum class TVAlign { Top, Center, Bottom };

// A text with "[...]" placeholders.
class TMemo : public TReportObject {
 public:
  TMemo() : TReportObject(TKind::Memo) {}
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TMemo>(*this); }

  QString Text;
  QFont Font{QStringLiteral("Arial"), 10};  // Liberation Sans by substitution
  QColor Color = Qt::black;
  QColor Fill;  // invalid: none
  bool Frame = false;
  QColor FrameColor = Qt::black;
  Qt::Alignment Align = Qt::AlignLeft;
  TVAlign VAlign = TVAlign::Top;
  bool WordWrap = true;
  bool Stretch = false;    // grows (and grows its band) to its text
  bool AllowHtml = false;  // b, i, u, sub, sup, font colour, br
  std::string Format;      // number format "0.00", "#,##0.0" (else the shortest text)
};

// A picture from a file, an image or a shared vector picture (a chart).
class TPicture : public TReportObject {
 public:
  TPicture() : TReportObject(TKind::Picture) {}
  std::unique_ptr<TReportObject> Clone() const override {
    return std::make_unique<TPicture>(*this);
  }
  // Loads the file: an SVG file into Vector, any other picture into Image; false
  // (both empty) when it cannot be read. An SVG text "$T…" is its own name translated
  // into `language` (0: the print language), as a memo's "$T" name is.
  bool LoadFromFile(const QString& file, int language = 0);

  QString File;  // read at print time when Image and Vector are empty
  QImage Image;
  std::shared_ptr<const QPicture> Vector;
  bool Stretch = true;
  bool KeepAspect = true;
  bool Center = false;
};

// Rich text (RTF) of its own or from a field ("Dataset.Field" or a value-hook name);
// with Split (and a band that may split) it continues on the next pages between lines.
// Objects of its band below its top are anchored to its text: each prints on the page
// where its place in the text lands (pictures over a text).
class TRich : public TReportObject {
 public:
  TRich() : TReportObject(TKind::Rich) {}
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TRich>(*this); }

  std::string Rtf;    // "[Name]" placeholders are filled with plain text
  std::string Field;  // when set, the RTF comes from here
  bool Stretch = true;
  bool Split = true;
};

class TShape : public TReportObject {
 public:
  TShape() : TReportObject(TKind::Shape) {}
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TShape>(*this); }
  QColor Pen = Qt::black;  // invalid: no outline
  QColor Brush;            // invalid: no fill
  double PenWidth = 1;
};

// A line from the rectangle's top left to its bottom right.
class TLine : public TReportObject {
 public:
  TLine() : TReportObject(TKind::Line) {}
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TLine>(*this); }
  QColor Pen = Qt::black;
  double PenWidth = 1;
};

// The data bands of another page of the report, printed in place.
class TSubReport : public TReportObject {
 public:
  TSubReport() : TReportObject(TKind::SubReport) {}
  std::unique_ptr<TReportObject> Clone() const override {
    return std::make_unique<TSubReport>(*this);
  }
  std::string PageName;
};

// The pages of an existing PDF file, inserted where the band prints.
class TPdfPages : public TReportObject {
 public:
  TPdfPages() : TReportObject(TKind::PdfPages) {}
  std::unique_ptr<TReportObject> Clone() const override {
    return std::make_unique<TPdfPages>(*this);
  }
  std::string File;
};

class TBand : public TReportObject {
 public:
  TBand() : TReportObject(TKind::Band) {}
  TBand(const TBand&) = delete;
  TBand& operator=(const TBand&) = delete;
  std::unique_ptr<TReportObject> Clone() const override;

  TBandKind BandKind = TBandKind::MasterData;
  std::string Dataset;    // data bands; empty: printed once
  std::string DataBand;   // Header and Footer: the data band they frame
  std::string ChildName;  // the child band printed after this one
  // Data bands without a header band: the band (above them, e.g. their master) whose
  // captions head their rows, printed again where one of their rows opens a page.
  std::string HeaderName;
  bool Stretch = false;
  bool Split = false;
  bool PrintChildIfInvisible = false;
  bool KeepWithChild = false;  // moves to the next page unless its child fits below it
  std::vector<std::unique_ptr<TReportObject>> Objects;

  TReportObject* Add(std::unique_ptr<TReportObject> object);
  // An object that prints with this band's current occurrence only: added in a
  // before-print hook, it is taken away once the band has printed.
  TReportObject* AddTransient(std::unique_ptr<TReportObject> object);
  // Takes the transient objects away (the layer calls it after each occurrence).
  void RemoveTransients();

 private:
  std::size_t transientFrom_ = SIZE_MAX;
};

class TPage : public TReportObject {
 public:
  TPage() : TReportObject(TKind::Page) { Rect = QRectF(0, 0, kA4Width, kA4Height); }
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;
  std::unique_ptr<TReportObject> Clone() const override;

  double MarginLeft = kUnitsPerCm, MarginTop = kUnitsPerCm;
  double MarginRight = kUnitsPerCm, MarginBottom = kUnitsPerCm;
  std::vector<std::unique_ptr<TBand>> Bands;
  TBand* FindBand(std::string_view name) const;
};

// A dataset a data band runs over: First, then per row Eof, print, Next. The layer reads
// each field once per row.
class IReportDataset {
 public:
  virtual ~IReportDataset() = default;
  virtual void First() = 0;
  virtual bool Eof() = 0;
  virtual void Next() = 0;
  virtual TReportValue Value(const std::string& field) = 0;
};

// A dataset of callbacks; without OnEof it has RowCount rows.
class TUserDataset : public IReportDataset {
 public:
  std::function<void()> OnFirst, OnNext;
  std::function<bool()> OnEof;
  std::function<TReportValue(const std::string& field)> OnValue;
  int RowCount = 0;
  int RecNo() const { return recNo_; }

  void First() override;
  bool Eof() override;
  void Next() override;
  TReportValue Value(const std::string& field) override;

 private:
  int recNo_ = 0;
};

// One thing on a prepared page, in page coordinates (report units). Memo texts keep
// "[Page#]" and "[TotalPages#]": they are numbers of the combined document.
struct TPreparedItem {
  std::string Name;
  TKind Kind = TKind::Memo;
  QRectF Rect;
  std::shared_ptr<const TReportObject> Object;  // a copy of the template object as printed
  QString Text;                                 // memo: resolved text
  QStringList Lines;                            // memo and rich: the laid-out lines
  // memo: its text does not fit its rectangle (it wraps below the bottom or runs past
  // the side) and is cut where it prints
  bool Clipped = false;
  std::shared_ptr<QTextDocument> Document;  // memo (without page numbers) and rich
  double DocTop = 0, DocBottom = 0;         // rich: the slice of the document
  QImage Image;
  std::shared_ptr<const QPicture> Vector;
  QRectF ImageRect;  // where the picture is drawn
};

struct TPreparedPage {
  QSizeF Size{kA4Width, kA4Height};
  std::vector<TPreparedItem> Items;
  // A page of an existing PDF: its file, page index and the opened document.
  std::string PdfFile;
  int PdfPage = -1;
  std::shared_ptr<QPdfDocument> Pdf;
  bool IsPdf() const { return PdfPage >= 0; }
  // The items of that name (without case).
  std::vector<const TPreparedItem*> Find(std::string_view name) const;
};

struct TPreparedReport {
  std::string Name;
  std::vector<TPreparedPage> Pages;
  int PageCount() const { return static_cast<int>(Pages.size()); }
};

using TValueHook = std::function<TReportValue(const std::string& name, const TPrintContext&)>;
using TBeforePrintHook = std::function<void(TReportObject& object, const TPrintContext&)>;

// The preview's buttons: print 1, zoom 16, navigator 1024, quick export 2048.
inline constexpr int kPreviewPrint = 1;
inline constexpr int kPreviewZoom = 16;
inline constexpr int kPreviewNavigator = 1024;
inline constexpr int kPreviewExport = 2048;
inline constexpr int kPreviewDefault = 3089;

class TReport {
 public:
  TReport();
  ~TReport();
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  // Replaces pages and name by the template; throws TReportError naming the element
  // or attribute and its line. `source` names the template in messages.
  void LoadFromXml(std::string_view xml, const std::string& source = "template");
  // A template file or Qt resource (":/...").
  void LoadFromFile(const QString& file);

  std::string Name;  // the default PDF file name
  int Language = 0;  // "$T" names are translated into it; 0: the print language
  int PreviewButtons = kPreviewDefault;
  std::vector<std::unique_ptr<TPage>> Pages;
  TValueHook OnGetValue;
  TBeforePrintHook OnBeforePrint;

  // A page, band or object by name without case; null if missing.
  TReportObject* FindObject(std::string_view name) const;
  TPage* FindPage(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindObject(name));
  }

  // Datasets by name; the report does not own them.
  void AddDataset(const std::string& name, IReportDataset& dataset);
  IReportDataset* Dataset(std::string_view name) const;

  // Clears the prepared pages and lays the report out; throws TReportError for a band on
  // an unregistered dataset or a subreport on a missing page.
  void Prepare();
  // Appends another report's prepared pages; the joined document takes this report's
  // Name (the PDF name the preview proposes).
  void Append(const TPreparedReport& prepared);
  // Appends the pages of an existing PDF; false when it cannot be read.
  bool AppendPdf(const std::string& file);
  TPreparedReport& Prepared() { return prepared_; }
  const TPreparedReport& Prepared() const { return prepared_; }

 private:
  std::map<std::string, IReportDataset*> datasets_;
  TPreparedReport prepared_;
};

// Shows a report's prepared pages: the program's report preview window; tests record.
class IReportViewer {
 public:
  virtual ~IReportViewer() = default;
  virtual void ShowReport(const TReport& report, bool modal) = 0;
};

// Shows nothing: reports prepared for files only.
class TNoReportViewer : public IReportViewer {
 public:
  void ShowReport(const TReport&, bool) override {}
};

// Every consumer's contract: each name it uses exists with that kind. Throws
// TReportError listing the missing or different ones.
void CheckTemplateNames(const TReport& report,
                        const std::vector<std::pair<std::string, TKind>>& names);

// The preview buttons of the report: flags, or kPreviewDefault when 0.
void SetPreviewButtons(TReport& report, int buttons);
// The same for every report of a window.
void SetReportButtons(const std::vector<TReport*>& reports, int buttons);

// The width a memo needs for the text on one line, in report units (the layer's
// layout: the same as printed).
double TextWidth(const TMemo& memo, const QString& text);

// Appends the pages of an existing PDF to prepared pages; false when it cannot be read.
bool AppendPdfPages(TPreparedReport& prepared, const std::string& file);
// Pages of a PDF file, or -1 when it cannot be read.
int PdfPageCount(const std::string& file);

}  // namespace zephra::report
