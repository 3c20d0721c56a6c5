#pragma once

// The data sheet of a fan view: the report (reports/datasheet.xml), its preparation for
// the viewed fan (pages, fan-grid check, nominal-data layout, article columns, print
// pictures), the interactive print with options dialog, preview and appended tender and
// product-information pages, the silent PDF of the project print and the catalogue
// print of the comparison. The view and the windows are reached through two small
// interfaces, so tests and the samples tool run it on an engine alone.

#include <QPicture>
#include <QSizeF>
#include <memory>
#include <string>

#include "base/ui/report/report.h"
#include "base/ui/report/report_output.h"
#include "viewer/datasheet_plan.h"
#include "viewer/datasheet_rows.h"
#include "viewer/datasheet_source.h"
#include "viewer/print_options.h"

namespace zephra {
class TFanListItem;
class TZephra;
}  // namespace zephra

namespace zephra::viewer {

// What the fan view gives the data sheet.
class IDataSheetView {
 public:
  virtual ~IDataSheetView() = default;
  // The view's current state into the source (fan, variant, operating point, fields).
  virtual void FillSource(TDataSheetSource& source) = 0;
  // What the fan offers the options dialog.
  virtual TPrintCapabilities Capabilities(const TDataSheetSource& source) = 0;
  // The fixed operating point: state and targets; setting them recalculates.
  virtual bool Arretiert() const = 0;
  virtual void SetOperatingPoint(bool fixed, double vol, double dp) = 0;
  virtual double TargetVol() const = 0;
  virtual double TargetDp() const = 0;
  // A print chart ("ChartPreviewCompact", "ChartPreviewDetail", "ChartPreviewStatEta" ...,
  // "Chart_OctaveIN" ...) drawn at `pixels`, as a picture; null when the view has none.
  virtual std::shared_ptr<const QPicture> PrintChart(const std::string& chart, QSize pixels) = 0;
};

// The windows of the interactive print: the options dialog (true on OK) and the report
// preview. The program shows TFormPrintOptions and the preview window; tests script them.
class IDataSheetPort {
 public:
  virtual ~IDataSheetPort() = default;
  virtual bool AskOptions(TPrintOptions& options) = 0;
  virtual void ShowPreview(report::TReport& report) = 0;
};

// The print pictures and their print charts, in the order of the preparation.
struct TPrintPicture {
  const char* Picture;
  const char* Chart;
};

class TDataSheet {
 public:
  TDataSheet(IDataSheetView& view, IDataSheetPort& port);
  ~TDataSheet();
  TDataSheet(const TDataSheet&) = delete;
  TDataSheet& operator=(const TDataSheet&) = delete;

  report::TReport& Report() { return report_; }
  TDataSheetSource& Source() { return source_; }
  TDataSheetRows& Rows() { return rows_; }
  // The plan of the last preparation.
  const TDataSheetPlan& Plan() const { return plan_; }

  bool PrintFromProject = false;
  std::string TempPrintFile;  // PrintInProject's target
  // Design sizes of the print pictures from the template (report units): ChartLF
  // (Pic_Linefield), ChartIS (Pic_Linefield_Intersection), ChartXtra (PicChart),
  // ChartOct (PicOctaves).
  QSizeF ChartLF, ChartIS, ChartXtra, ChartOct;

  // Sets the report up for the view's fan and the program-wide print options (pages,
  // checks, layout, print pictures); also for the chart-copy commands.
  void PreparePrint();
  // Prepares the report's pages (earlier ones cleared); false when it cannot be laid out.
  bool PrepareReport();
  // The interactive print: options dialog, preparation, appended pages, preview. False
  // when nothing was shown (no fan, dialog cancelled).
  bool PrintDatasheet();
  // The silent PDF into TempPrintFile (".pdf" added unless it ends in ".pdf" in any
  // case). False, with no file left, when it cannot be written.
  bool PrintInProject();
  // The compact sheet for the comparison's catalogue; the caller collects Report()'s
  // prepared pages. Options, fixed point and targets come back on every exit.
  bool PrintForCatalog(int firstPage);

  // A print chart of the last PreparePrint ("ChartPreviewDetail" ...); null when none.
  std::shared_ptr<const QPicture> PrintChart(const std::string& name) const {
    const auto found = charts_.find(name);
    return found != charts_.end() ? found->second : nullptr;
  }

  // The default file name of the sheet (without ".pdf").
  std::string FileName() const;
  // The PDF settings of every export of the sheet: 150 dpi pictures, empty title
  // (fonts are always embedded, subject and author are never written).
  static report::TPdfSettings PdfSettings();
  // Version text for appended documents.
  std::string AppendixVersion() const;

 private:
  void ApplyPlan();
  void SizePictures();
  void BeforePrint(report::TReportObject& object, const report::TPrintContext& context);
  bool AppendTender(report::TReport& first, bool haveFirst);
  bool AppendProductInfo(report::TReport& first, bool haveFirst);

  IDataSheetView& view_;
  IDataSheetPort& port_;
  TDataSheetSource source_;
  TDataSheetRows rows_;
  TDataSheetPlan plan_;
  report::TReport report_;
  std::map<std::string, std::shared_ptr<const QPicture>> charts_;
};

// A view of an engine's loaded fan for the samples, the screens and the tests: fixed
// operating point, no print charts of its own beyond a plain curve field.
class TEngineDataSheetView : public IDataSheetView {
 public:
  TEngineDataSheetView(TZephra& engine, const TFanListItem* fan);
  void FillSource(TDataSheetSource& source) override;
  TPrintCapabilities Capabilities(const TDataSheetSource& source) override;
  bool Arretiert() const override { return fixed_; }
  void SetOperatingPoint(bool fixed, double vol, double dp) override;
  double TargetVol() const override;
  double TargetDp() const override;
  std::shared_ptr<const QPicture> PrintChart(const std::string& chart, QSize pixels) override;

  TZephra& Engine() { return engine_; }

 private:
  TZephra& engine_;
  const TFanListItem* fan_;
  bool fixed_ = false;
};

// A plain curve field of the engine's current curves (static pressure over flow, the
// fixed point marked) for the compact and detailed print charts; null for other charts
// or without curves. The fan view's own print charts replace it.
std::shared_ptr<const QPicture> PlainCurveField(TZephra& engine, bool fixed, const std::string& chart,
                                                QSize pixels);

// The capabilities of the source's fan as the print offers them (PrintDatasheet step 3).
TPrintCapabilities DataSheetCapabilities(const TDataSheetSource& source, bool hasCurves,
                                         bool hasSecondSet);

}  // namespace zephra::viewer
