#pragma once

// Output of prepared reports: one painter path for preview, printer and PDF; the PDF
// export with existing PDF pages joined by libqpdf; charts as vector pictures.

#include <QImage>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>

#include "base/ui/report/report.h"

class QChart;
class QPainter;
class QPicture;
class QPrinter;

namespace zephra::report {

// Draws page i of the prepared report with the painter in report units (the caller
// scales the painter to its device). Page numbers are those of the whole prepared
// report; a page of an existing PDF is drawn as a picture at `pdfDpi`. Pictures are
// scaled down to `imageDpi` at their placed size when it is above 0.
void RenderPage(const TPreparedReport& prepared, int i, QPainter& painter, int imageDpi = 0,
                int pdfDpi = 150);
// Page i drawn on white at 96 dots per inch (A4: 794 x 1123), for pictures of a report.
QImage PageImage(const TPreparedReport& prepared, int i);

struct TPdfSettings {
  int ImageDpi = 150;  // pictures at most this dense at their placed size
  std::string Title;   // empty: empty title
  std::string Creator;
  // Runs first with the settings to use (sets the title).
  std::function<void(TPdfSettings&)> OnBeginExport;
};

// Writes the prepared report as an A4 PDF (fonts embedded, compressed); pages of existing
// PDFs are joined as they are. Written under a temporary name and renamed; false, with
// no file, when there is nothing to write or writing fails.
bool ExportPdf(const TPreparedReport& prepared, const std::string& path,
               TPdfSettings settings = {});

// The first file of the report's pages of existing PDFs that can no longer be read (a
// document removed since the report was prepared); empty when every one can.
std::string UnreadablePdfSource(const TPreparedReport& prepared);

// Prints every page on the printer (full page, scaled from report units).
void Print(const TPreparedReport& prepared, QPrinter& printer);

// The chart at that size (report units) as a vector picture, with `annotate` drawing
// over it in chart coordinates; text stays text in a PDF.
std::shared_ptr<QPicture> ChartToPicture(
    QChart& chart, QSizeF size, const std::function<void(QPainter&, QChart&)>& annotate = {});

}  // namespace zephra::report
