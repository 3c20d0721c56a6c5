/*
 * Shows a prepared report in a dialog, from which it can be printed or written as a PDF. The
 * constructor builds the toolbar from a mask of button groups and lets the preview widget ask for
 * its pages through a signal. Those pages are drawn with the same page renderer that the output
 * functions offer, so no layout happens here. Printing and export start again from the prepared
 * pages, not from what the preview has drawn.
 */
#include "base/ui/report/report_preview.h"

#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/ui/report/report_output.h"

namespace zephra::report {

TReportPreview::TReportPreview(const TPreparedReport& prepared, int buttons, IPrompts& prompts,
                               QWidget* parent)
    : QDialog(parent),
      prepared_(prepared),
      prompts_(prompts),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // A mask of 0 stands for the default groups, so a toolbar without buttons can't be asked for
  // this way.
  if (buttons == 0) buttons = kPreviewDefault;
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(QString::fromStdString(TranslateText("Vorschau")));
  printer_->setPageSize(QPageSize(QPageSize::A4));
  printer_->setPageOrientation(QPageLayout::Portrait);
  // The prepared pages carry their own margins, so the origin has to be the corner of the paper;
  // otherwise the printer's margins would be added to them.
  printer_->setFullPage(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tools_ = new QToolBar(this);
  layout->addWidget(tools_);
  view_ = new QPrintPreviewWidget(printer_.get(), this);
  view_->setObjectName(QStringLiteral("PreviewPages"));
  layout->addWidget(view_, 1);
  connect(view_, &QPrintPreviewWidget::paintRequested, this, &TReportPreview::PaintPages);
  auto text = [](const char* german) { return QString::fromStdString(TranslateText(german)); };
  if (buttons & kPreviewPrint)
    AddAction(QStringLiteral("Print"), text("Drucken"), [this] { PrintPages(); });
  if (buttons & kPreviewZoom) {
    AddAction(QStringLiteral("ZoomIn"), QStringLiteral("+"), [this] { view_->zoomIn(); });
    AddAction(QStringLiteral("ZoomOut"), QStringLiteral("-"), [this] { view_->zoomOut(); });
    AddAction(QStringLiteral("FitWidth"), text("Seitenbreite"), [this] { view_->fitToWidth(); });
  }
  if (buttons & kPreviewNavigator) {
    AddAction(QStringLiteral("FirstPage"), QStringLiteral("|<"),
              [this] { view_->setCurrentPage(1); });
    // Clamped to 1 here and to the page count below, so stepping past either end stays on the
    // page.
    AddAction(QStringLiteral("PriorPage"), QStringLiteral("<"),
              [this] { view_->setCurrentPage(std::max(1, view_->currentPage() - 1)); });
    AddAction(QStringLiteral("NextPage"), QStringLiteral(">"), [this] {
      view_->setCurrentPage(std::min(view_->pageCount(), view_->currentPage() + 1));
    });
    AddAction(QStringLiteral("LastPage"), QStringLiteral(">|"),
              [this] { view_->setCurrentPage(view_->pageCount()); });
  }
  if (buttons & kPreviewExport)
    AddAction(QStringLiteral("ExportPdf"), QStringLiteral("PDF"), [this] { ExportToPdf(); });
  resize(820, 760);
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::AddAction(const QString& name, const QString& text,
                               std::function<void()> run) {
  QAction* action = tools_->addAction(text);
  action->setObjectName(name);
  // The dialog as context object ends the connection with it, so the captured callbacks can't run
  // on a destroyed dialog.
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
}

// Finds the action by the object name given in AddAction; null when its button group was not in
// the mask.
QAction* TReportPreview::Action(const QString& name) const {
  return tools_->findChild<QAction*>(name);
}

void TReportPreview::PaintPages(QPrinter* printer) {
  QPainter painter(printer);
  const double scale = printer->resolution() / kUnitsPerInch;
  for (int i = 0; i < prepared_.PageCount(); ++i) {
    // The printer starts with a page open, so a new one is needed only between pages; one before
    // page 0 would leave a blank sheet.
    if (i > 0) printer->newPage();
    // Restored after each page, or the scale would multiply up: the second page would be drawn at
    // scale * scale.
    painter.save();
    painter.scale(scale, scale);
    RenderPage(prepared_, i, painter);
    painter.restore();
  }
}

// Uses a printer of its own, so choices in the dialog leave the preview's printer as it is.
void TReportPreview::PrintPages() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) Print(prepared_, printer);
}

// True only when the file was written; a cancelled file dialog gives false without a message, the
// two failures each show one.
bool TReportPreview::ExportToPdf() {
  // A document the report joins that is gone is named, not the file to be written.
  if (const std::string gone = UnreadablePdfSource(prepared_); !gone.empty()) {
    prompts_.ShowMessage(
        TMessageKind::mkError, TranslateText("Fehler"),
        TranslateText("Ein Dokument des Berichts ist nicht mehr lesbar:") + " " + gone);
    return false;
  }
  TFileRequest request;
  request.Title = TranslateText("PDF exportieren");
  request.Filter = "PDF - Datei|*.pdf";
  request.DefaultExt = "pdf";
  // A report named "List" suggests "List.pdf", one without a name "Report.pdf".
  request.FileName = (prepared_.Name.empty() ? std::string("Report") : prepared_.Name) + ".pdf";
  const std::string file = prompts_.SaveFile(request);
  if (file.empty()) return false;
  if (ExportPdf(prepared_, file)) return true;
  prompts_.ShowMessage(TMessageKind::mkError, TranslateText("Fehler"),
                       TranslateText("Die Datei konnte nicht geschrieben werden:") + " " + file);
  return false;
}

// Shows the pages as already prepared, without calling Prepare. The modal dialog is deleted here
// after it closes; the other outlives this call and deletes itself on closing, so `prompts` must
// stay valid until then.
void ShowReport(const TReport& report, bool modal, IPrompts& prompts, QWidget* parent) {
  auto* preview = new TReportPreview(report.Prepared(), report.PreviewButtons, prompts, parent);
  if (modal) {
    preview->exec();
    delete preview;
  } else {
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
  }
}

}  // namespace zephra::report
