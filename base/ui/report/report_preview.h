#pragma once

// The report preview: prepared pages in a print preview with the report's buttons
// (print, zoom, navigator, quick export to PDF).

#include <QDialog>
#include <functional>
#include <memory>

#include "base/prompts.h"
#include "base/ui/report/report.h"

class QAction;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace zephra::report {

class TReportPreview : public QDialog {
  Q_OBJECT
 public:
  // Shows a copy of the prepared pages; buttons as TReport::PreviewButtons (0: the
  // default set). The export asks prompts for the file (name + ".pdf").
  TReportPreview(const TPreparedReport& prepared, int buttons, IPrompts& prompts,
                 QWidget* parent = nullptr);
  ~TReportPreview() override;

  QPrintPreviewWidget& View() { return *view_; }
  // The action of that object name ("Print", "ZoomIn", "ZoomOut", "FirstPage",
  // "PriorPage", "NextPage", "LastPage", "ExportPdf"), null when not shown.
  QAction* Action(const QString& name) const;
  // Asks for a file and writes the PDF; false when cancelled or not written.
  bool ExportToPdf();

 private:
  void PaintPages(QPrinter* printer);
  void PrintPages();
  void AddAction(const QString& name, const QString& text, std::function<void()> run);

  TPreparedReport prepared_;
  IPrompts& prompts_;
  std::unique_ptr<QPrinter> printer_;
  QToolBar* tools_ = nullptr;
  QPrintPreviewWidget* view_ = nullptr;
};

// Shows the report's prepared pages: modal, or left open and freed when closed.
void ShowReport(const TReport& report, bool modal, IPrompts& prompts, QWidget* parent = nullptr);

}  // namespace zephra::report
