/*
 * Draws prepared pages with a QPainter in report units and turns them into images, PDF files or
 * printouts. RenderPage is the shared path: it walks a page's items in order, or draws a picture
 * of the page when it comes from an existing PDF. ExportPdf instead leaves such pages blank in
 * Qt's output and has JoinPdfPages put the original page content there, matched by page index. The
 * export is built in temporary files and renamed onto the target at the end. Charts enter as
 * recorded pictures from ChartToPicture, which DrawPicture later replays at the placed size.
 */
#include "base/ui/report/report_output.h"

#include <unistd.h>

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>

#include "base/io/file_routines.h"
#include "base/ui/report/report_text.h"

namespace zephra::report {

namespace {

// The picture as embedded in a PDF: no denser than dpi at its placed size, without alpha.
QImage ExportImage(const QImage& image, QSizeF placed, int dpi) {
  QImage out = image;
  // A picture placed 96 units wide at 300 dpi may keep 300 pixels. The lower bound of 1 keeps a
  // tiny placement from producing an empty image.
  const QSize most(std::max(1, static_cast<int>(placed.width() * dpi / kUnitsPerInch + 0.5)),
                   std::max(1, static_cast<int>(placed.height() * dpi / kUnitsPerInch + 0.5)));
  if (out.width() > most.width() || out.height() > most.height())
    out = out.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (out.hasAlphaChannel()) {
    // Alpha is flattened onto white, so transparent parts of an exported picture hide whatever was
    // drawn under them.
    QImage opaque(out.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter p(&opaque);
    p.drawImage(0, 0, out);
    p.end();
    out = opaque;
  } else if (out.format() != QImage::Format_RGB32) {
    out = out.convertToFormat(QImage::Format_RGB32);
  }
  return out;
}

void DrawMemo(QPainter& painter, const TPreparedItem& item, int page, int total) {
  const auto& memo = static_cast<const TMemo&>(*item.Object);
  if (memo.Fill.isValid()) painter.fillRect(item.Rect, memo.Fill);
  std::unique_ptr<QTextDocument> own;
  const QTextDocument* document = item.Document.get();
  // A memo with page numbers comes without a document, because its text depends on the page and
  // total known only while drawing. It is laid out here and lives until the end of this call.
  if (!document) {
    own = MemoDocument(memo, ResolvePageTokens(item.Text, page, total));
    document = own.get();
  }
  const double room = item.Rect.height() - 2 * kMemoGapY;
  const double height = DocumentHeight(*document);
  // dy goes negative when the text is taller than the room: height 50 in room 30 gives -10
  // centred, so the clip cuts both ends, and -20 at the bottom, so the last lines stay visible.
  double dy = 0;
  if (memo.VAlign == TVAlign::Center)
    dy = (room - height) / 2;
  else if (memo.VAlign == TVAlign::Bottom)
    dy = room - height;
  painter.save();
  painter.setClipRect(item.Rect, Qt::IntersectClip);
  painter.translate(item.Rect.left() + kMemoGapX, item.Rect.top() + kMemoGapY + dy);
  DrawDocument(painter, *document, 0, std::max(height, room) + 1, memo.Color);
  painter.restore();
  if (memo.Frame) {
    // Drawn after the clip is restored, since the line is centred on the rectangle's edge and the
    // clip would cut off its outer half.
    painter.save();
    painter.setPen(QPen(memo.FrameColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(item.Rect);
    painter.restore();
  }
}

void DrawPicture(QPainter& painter, const TPreparedItem& item, int imageDpi) {
  // ImageRect is relative to the item's corner. It can reach beyond the item, and the clip below
  // then cuts the picture.
  const QRectF target = item.ImageRect.translated(item.Rect.topLeft());
  painter.save();
  painter.setClipRect(item.Rect, Qt::IntersectClip);
  if (item.Vector) {
    const QRectF box = item.Vector->boundingRect();
    // Maps the recorded box onto the target: a 400 x 200 box in a 200 x 100 target is scaled by
    // 0.5. The steps apply to the picture in reverse order, so the box's corner is moved to the
    // origin before scaling. An empty box skips the division.
    painter.translate(target.topLeft());
    if (box.width() > 0 && box.height() > 0)
      painter.scale(target.width() / box.width(), target.height() / box.height());
    painter.translate(-box.topLeft());
    // A picture played back scales itself by the device's resolution over the one it was
    // recorded at; the painter already maps report units to the device, so take that out
    // again (a printer or the print preview at 1200 dpi drew charts 12 times too large).
    if (const QPaintDevice* device = painter.device();
        device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
      painter.scale(static_cast<double>(item.Vector->logicalDpiX()) / device->logicalDpiX(),
                    static_cast<double>(item.Vector->logicalDpiY()) / device->logicalDpiY());
    // replayed command by command: the print preview records pages as pictures itself
    // and draws no picture nested in them
    QPicture vector = *item.Vector;
    // play() is not const and the item holds a shared const picture, hence the local copy.
    vector.play(&painter);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target,
                      imageDpi > 0 ? ExportImage(item.Image, target.size(), imageDpi) : item.Image);
  }
  painter.restore();
}

void DrawItem(QPainter& painter, const TPreparedItem& item, int page, int total, int imageDpi) {
  // Kind decides the type Object is cast to without a check, so an item's Kind and Object must
  // agree. Kinds without a case draw nothing.
  switch (item.Kind) {
    case TKind::Memo:
      DrawMemo(painter, item, page, total);
      break;
    case TKind::Rich:
      painter.save();
      painter.translate(item.Rect.topLeft());
      DrawDocument(painter, *item.Document, item.DocTop, item.DocBottom, Qt::black);
      painter.restore();
      break;
    case TKind::Picture:
      DrawPicture(painter, item, imageDpi);
      break;
    case TKind::Shape: {
      const auto& shape = static_cast<const TShape&>(*item.Object);
      painter.save();
      painter.setPen(shape.Pen.isValid() ? QPen(shape.Pen, shape.PenWidth) : QPen(Qt::NoPen));
      painter.setBrush(shape.Brush.isValid() ? QBrush(shape.Brush) : QBrush(Qt::NoBrush));
      painter.drawRect(item.Rect);
      painter.restore();
      break;
    }
    case TKind::Line: {
      const auto& line = static_cast<const TLine&>(*item.Object);
      painter.save();
      painter.setPen(QPen(line.Pen, line.PenWidth));
      painter.drawLine(item.Rect.topLeft(), item.Rect.bottomRight());
      painter.restore();
      break;
    }
    default:
      break;
  }
}

void DrawPdfPage(QPainter& painter, const TPreparedPage& page, int dpi) {
  if (!page.Pdf) return;
  const QSizeF points = page.Pdf->pagePointSize(page.PdfPage);
  if (points.isEmpty()) return;
  const QRectF area(QPointF(0, 0), page.Size);
  // Fits the page inside the area and centres it. A 612 x 792 point page on A4 grows by about
  // 1.297 to 793.7 x 1027.1 units, leaving about 47.7 units above and below.
  const QSizeF placed = points.scaled(area.size(), Qt::KeepAspectRatio);
  const QRectF target(
      QPointF((area.width() - placed.width()) / 2, (area.height() - placed.height()) / 2), placed);
  const QSize pixels(static_cast<int>(placed.width() * dpi / kUnitsPerInch),
                     static_cast<int>(placed.height() * dpi / kUnitsPerInch));
  const QImage image = page.Pdf->render(page.PdfPage, pixels);
  // The rendered page may have no background of its own, so the paper is painted first.
  painter.fillRect(target, Qt::white);
  painter.drawImage(target, image);
}

// Pages of existing PDFs put onto the blank pages Qt wrote in their place: each page a
// form XObject scaled onto the page, text kept.
void JoinPdfPages(const std::string& ownFile, const TPreparedReport& prepared,
                  const std::string& outFile) {
  QPDF out;
  out.processFile(ownFile.c_str());
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(out).getAllPages();
  // Keeps one opened document per source file, so several pages of one file share it. They must
  // outlive the write below, because copied streams may still take their data from the source.
  std::map<std::string, std::unique_ptr<QPDF>> sources;
  for (std::size_t i = 0; i < prepared.Pages.size() && i < pages.size(); ++i) {
    const TPreparedPage& page = prepared.Pages[i];
    if (!page.IsPdf()) continue;
    std::unique_ptr<QPDF>& source = sources[page.PdfFile];
    if (!source) {
      source = std::make_unique<QPDF>();
      source->processFile(page.PdfFile.c_str());
    }
    std::vector<QPDFPageObjectHelper> sourcePages = QPDFPageDocumentHelper(*source).getAllPages();
    // An index past the end of the source leaves the blank page as it is.
    if (page.PdfPage >= static_cast<int>(sourcePages.size())) continue;
    // The form belongs to the source document and has to be copied before this one can refer to
    // it.
    QPDFObjectHandle form = out.copyForeignObject(
        sourcePages[static_cast<std::size_t>(page.PdfPage)].getFormXObjectForPage());
    QPDFPageObjectHelper& target = pages[i];
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/ZxPage", form);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    // Resources and contents are both replaced, so nothing Qt wrote on the page remains. The
    // content stream calls the form by name, so the key must be the same in both.
    target.getObjectHandle().replaceKey("/Resources", resources);
    const std::string content = target.placeFormXObject(
        form, "/ZxPage", target.getMediaBox().getArrayAsRectangle(), true, true, true);
    target.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newStream(&out, content));
  }
  QPDFWriter writer(out, outFile.c_str());
  writer.setStreamDataMode(qpdf_s_compress);
  writer.write();
}

// A temporary name beside the file.
std::filesystem::path TempBeside(const std::filesystem::path& file, const char* what) {
  // Staying in the target's directory lets the final rename replace the file in one step on the
  // same file system. The process id keeps two programs apart: "/out/a.pdf" with id 42 and ".qt"
  // gives "/out/.a.pdf.42.qt".
  return file.parent_path() /
         ("." + file.filename().string() + "." + std::to_string(::getpid()) + what);
}

}  // namespace

// Expects a painter whose unit is one report unit; callers on denser devices scale it first. An
// index out of range draws nothing. An imageDpi of 0 or less leaves pictures at their full
// resolution, and pdfDpi matters only for pages of existing PDFs.
void RenderPage(const TPreparedReport& prepared, int i, QPainter& painter, int imageDpi,
                int pdfDpi) {
  if (i < 0 || i >= prepared.PageCount()) return;
  const TPreparedPage& page = prepared.Pages[static_cast<std::size_t>(i)];
  if (page.IsPdf()) {
    DrawPdfPage(painter, page, pdfDpi);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const TPreparedItem& item : page.Items)
    DrawItem(painter, item, i + 1, prepared.PageCount(), imageDpi);
  painter.restore();
}

QImage PageImage(const TPreparedReport& prepared, int i) {
  // A4 in whole pixels at 96 per inch: 793.7 x 1122.5 rounded up. A bad index gives a plain white
  // page.
  QImage page(794, 1123, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  RenderPage(prepared, i, painter);
  painter.end();
  return page;
}

// With the environment variable ZEPHRA_REPORT_CUTS naming a file, every memo of an
// exported PDF whose text is cut (it does not fit its rectangle) is appended to the file
// as "file<TAB>page<TAB>memo<TAB>text": the check of the sample printouts reads it.
static void NoteCutMemos(const TPreparedReport& prepared, const std::string& path) {
  const char* record = std::getenv("ZEPHRA_REPORT_CUTS");
  if (record == nullptr || *record == 0) return;
  std::ofstream out(record, std::ios::app);
  // simplified() folds tabs and line breaks in the text into single spaces, so the text cannot
  // break the record into more columns or lines.
  for (int i = 0; i < prepared.PageCount(); ++i)
    for (const TPreparedItem& item : prepared.Pages[static_cast<std::size_t>(i)].Items)
      if (item.Kind == TKind::Memo && item.Clipped)
        out << std::filesystem::path(path).filename().string() << '\t' << i + 1 << '\t' << item.Name
            << '\t' << item.Text.simplified().toStdString() << '\n';
}

bool ExportPdf(const TPreparedReport& prepared, const std::string& path, TPdfSettings settings) {
  namespace fs = std::filesystem;
  // Runs before the checks, so the hook is called even when the export then returns false.
  if (settings.OnBeginExport) settings.OnBeginExport(settings);
  // Only a regular file (or nothing) in the target's place is replaced.
  if (prepared.Pages.empty() || path.empty() || !IsReplaceableTarget(path)) return false;
  const fs::path target(path);
  const fs::path own = TempBeside(target, ".qt");
  const fs::path joined = TempBeside(target, ".join");
  std::error_code ec;
  bool ok = false;
  {
    // The inner scope destroys the writer before the file is measured, joined or renamed.
    QPdfWriter writer(QString::fromStdString(own.string()));
    // At 96 dots per inch one device unit is one report unit, so RenderPage needs no scaling here.
    writer.setResolution(static_cast<int>(kUnitsPerInch));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QString::fromStdString(settings.Title));
    writer.setCreator(QString::fromStdString(settings.Creator));
    QPainter painter;
    if (painter.begin(&writer)) {
      for (int i = 0; i < prepared.PageCount(); ++i) {
        if (i > 0) writer.newPage();
        // A page of an existing PDF still gets its blank page; JoinPdfPages relies on both page
        // lists having the same order.
        if (!prepared.Pages[static_cast<std::size_t>(i)].IsPdf())
          RenderPage(prepared, i, painter, settings.ImageDpi);
      }
      ok = painter.end();
    }
  }
  ok = ok && fs::file_size(own, ec) > 0 && !ec;
  const bool external = std::any_of(prepared.Pages.begin(), prepared.Pages.end(),
                                    [](const TPreparedPage& p) { return p.IsPdf(); });
  if (ok && external) {
    try {
      JoinPdfPages(own.string(), prepared, joined.string());
      // The joined file takes the place of the first one, so the last rename is the same with or
      // without external pages.
      fs::rename(joined, own, ec);
      ok = !ec;
    } catch (const std::exception&) {
      ok = false;
    }
  }
  // Checked again because the target may have changed while the pages were written. Until the
  // rename below an existing file stays untouched, so a failed export keeps it.
  ok = ok && IsReplaceableTarget(path);
  if (ok) {
    fs::rename(own, target, ec);
    ok = !ec;
    if (ok) NoteCutMemos(prepared, path);
  }
  // After a success both names are already gone, and removing a missing file is no error. The
  // result in ec no longer affects ok.
  fs::remove(own, ec);
  fs::remove(joined, ec);
  return ok;
}

std::string UnreadablePdfSource(const TPreparedReport& prepared) {
  std::set<std::string> checked;
  for (const TPreparedPage& page : prepared.Pages) {
    // Several pages often share a file, so the set lets each file be tested once.
    if (!page.IsPdf() || !checked.insert(page.PdfFile).second) continue;
    std::ifstream in(page.PdfFile, std::ios::binary);
    // Opening is not enough: an empty file opens too, but has no first byte. The content is not
    // checked to be a PDF.
    if (!in || in.peek() == std::ifstream::traits_type::eof()) return page.PdfFile;
  }
  return {};
}

void Print(const TPreparedReport& prepared, QPrinter& printer) {
  // Puts the origin at the paper's corner instead of the printable area's, since page coordinates
  // include the margins.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // A printer at 1200 dpi gives 12.5 device dots per report unit. The scale is set inside save and
  // restore for each page, so it does not multiply from page to page.
  const double scale = printer.resolution() / kUnitsPerInch;
  for (int i = 0; i < prepared.PageCount(); ++i) {
    if (i > 0) printer.newPage();
    painter.save();
    painter.scale(scale, scale);
    RenderPage(prepared, i, painter);
    painter.restore();
  }
  painter.end();
}

std::shared_ptr<QPicture> ChartToPicture(QChart& chart, QSizeF size,
                                         const std::function<void(QPainter&, QChart&)>& annotate) {
  auto picture = std::make_shared<QPicture>();
  std::unique_ptr<QGraphicsScene> own;
  // A chart can only be rendered through a scene, so one without a scene is lent a temporary one.
  if (!chart.scene()) {
    own = std::make_unique<QGraphicsScene>();
    own->addItem(&chart);
  }
  const QSizeF old = chart.size();
  chart.resize(size);
  // Resizing only schedules parts of the new layout. Without activating it and delivering posted
  // events the chart could be recorded in its old geometry. This delivers the thread's other
  // posted events too.
  if (chart.layout()) chart.layout()->activate();
  QCoreApplication::sendPostedEvents();
  // In a scene of its owner the chart may stand anywhere, so its own area is rendered and moved to
  // the origin.
  const QRectF source(chart.scenePos(), size);
  {
    QPainter painter(picture.get());
    painter.setRenderHint(QPainter::Antialiasing);
    chart.scene()->render(&painter, QRectF(QPointF(0, 0), size), source, Qt::IgnoreAspectRatio);
    // Runs while the chart still has the requested size, so positions read from it match the
    // recording.
    if (annotate) annotate(painter, chart);
  }
  // Sets the nominal size, rounded to whole units, instead of the extent of what was drawn;
  // DrawPicture scales by this box.
  picture->setBoundingRect(
      QRect(0, 0, static_cast<int>(size.width() + 0.5), static_cast<int>(size.height() + 0.5)));
  // The scene owns its items, so the chart must be taken out or it would be deleted with the
  // temporary scene.
  if (own) own->removeItem(&chart);
  chart.resize(old);
  return picture;
}

}  // namespace zephra::report
