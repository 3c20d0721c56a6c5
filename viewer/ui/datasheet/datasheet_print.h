#pragma once

// The data sheet of a fan view: the report (reports/datasheet.xml), its preparation for
// the viewed fan (pages, fan-grid check, nominal-data layout, article columns, print
// pictures), the interactive print with options dialog, preview and appended tender and
// product-information pages, the silent PDF of the project print and the catalogue
// print of the comparison. The view and the windows are reached through two small
// interfaces, so tests and the samples tool run it on an engine alone.

#include <QImage>
#include <QPicture>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/ui/report/report.h"
#include "base/ui/report/report_output.h"
#include "viewer/core/curve_page.h"
#include "viewer/core/datasheet_plan.h"
#include "viewer/core/datasheet_source.h"
#include "viewer/core/print_options.h"
#include "viewer/ui/datasheet/datasheet_rows.h"

namespace zephra {
class TFanListItem;
class TZephra;
}  // namespace zephra

namespace zephra::viewer {

class TPIPreview;

// What the fan view gives the data sheet.
class IDataSheetView {
 public:
  virtual ~IDataSheetView() = default;
  // The view's current state into the source (fan, variant, operating point, fields).
  virtual void FillSource(TDataSheetSource& source) = 0;
  // What the fan offers the options dialog.
  virtual TPrintCapabilities Capabilities(const TDataSheetSource& source) = 0;
  // A picture of the view by name ("ImageCat", "ImageDrawing", "ImageFG",
  // "ImageSwCabinet", "Image_SB"); null when it has none.
  virtual QImage PrintImage(const std::string&) { return {}; }
  // Brings the view's charts up to date before the print charts are drawn.
  virtual void RefreshPrintCharts() {}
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

// A port without windows (the off-screen prints of the project, the samples and the
// tests): answers the options dialog by OnOptions (OK without it) and counts the
// previews.
class TScriptedDataSheetPort : public IDataSheetPort {
 public:
  bool AskOptions(TPrintOptions& options) override { return OnOptions ? OnOptions(options) : true; }
  void ShowPreview(report::TReport& report) override {
    ++Previews;
    Shown = &report;
  }
  std::function<bool(TPrintOptions&)> OnOptions;
  int Previews = 0;
  report::TReport* Shown = nullptr;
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
  // The appended product information leaves out its pictures (PI4Print).
  bool IgnorePics = false;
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
  // The compact sheet for the comparison's catalogue, of the view as it stands (its fixed
  // point with it); the caller collects Report()'s prepared pages. The options come back
  // on every exit.
  bool PrintForCatalog(int firstPage);

  // A print chart of the last PreparePrint ("ChartPreviewDetail" ...), drawn when first
  // asked for (a sheet draws only the charts its pages print); null when none.
  std::shared_ptr<const QPicture> PrintChart(const std::string& name) const;

  // The default file name of the sheet (without ".pdf").
  std::string FileName() const;
  // The PDF settings of every export of the sheet: 150 dpi pictures, empty title
  // (fonts are always embedded, subject and author are never written).
  static report::TPdfSettings PdfSettings();
  // Version text for appended documents.
  std::string AppendixVersion() const;

 private:
  void ApplyPlan();
  void ApplyEdit(report::TReportObject& object, const TObjectEdit& edit);
  void SetPicture(report::TPicture& picture, const TPictureEdit& edit);
  // The variant's drawing into the picture: its file, else the view's drawing, else the
  // cached generated drawing; false when none of them gives a picture.
  bool LoadDrawing(report::TPicture& picture);
  void SizePictures();
  // The template's own values of every object, taken when the sheet is made: the
  // relative rules of the print events start from them, and a picture the events
  // replace by the template's comes back from here.
  struct TTemplateValues {
    QRectF Rect;
    int FontSize = 10;
    QImage Image;
    std::shared_ptr<const QPicture> Vector;
    QString File;
  };
  void KeepTemplate();
  const TTemplateValues* TemplateOf(const std::string& name) const;
  void BeforePrint(report::TReportObject& object, const report::TPrintContext& context);
  // The tender text or the product information prepared by a product-information
  // preview (`print` loads and prints it) and appended to the sheet's pages, numbered
  // on from them; false when it printed nothing.
  bool AppendPreview(bool haveFirst, const std::function<void(TPIPreview&)>& print);
  bool AppendTender(bool haveFirst);
  bool AppendProductInfo(bool haveFirst);

  IDataSheetView& view_;
  IDataSheetPort& port_;
  TDataSheetSource source_;
  TDataSheetRows rows_;
  TDataSheetPlan plan_;
  report::TReport report_;
  // The print charts of the preparation: their sizes, and the picture once drawn.
  struct TChartSlot {
    QSize Pixels;
    bool Drawn = false;
    std::shared_ptr<const QPicture> Picture;
  };
  mutable std::map<std::string, TChartSlot> charts_;
  std::map<std::string, TTemplateValues> template_;  // by upper-case name
};

// A view of an engine's loaded fan for the samples, the screens and the tests: fixed
// operating point, print charts from a curve page of its own over the engine.
class TEngineDataSheetView : public IDataSheetView, private IChartHost, private IPreviewTimer {
 public:
  TEngineDataSheetView(TZephra& engine, const TFanListItem* fan);
  void FillSource(TDataSheetSource& source) override;
  TPrintCapabilities Capabilities(const TDataSheetSource& source) override;
  // The fixed operating point: state and targets; setting them recalculates.
  bool Arretiert() const { return fixed_; }
  void SetOperatingPoint(bool fixed, double vol, double dp);
  double TargetVol() const;
  double TargetDp() const;
  void RefreshPrintCharts() override;
  std::shared_ptr<const QPicture> PrintChart(const std::string& chart, QSize pixels) override;

  TZephra& Engine() { return engine_; }
  TFanViewCharts& Charts() { return charts_; }

  // The project position the sheet belongs to (the project print's view sets them).
  std::string ProjectName, ProjectNo, ProjectPosition;
  double Discount = 0;
  // The note of the offer, printed under the article list (the position's notes).
  std::string Note;
  // The fan-grid opening of the view the sheet prints for (the position's of the project
  // print), as the fan view's own sheet prints its view's; without one the engine's free
  // sizes with the fan's limits.
  std::optional<TFGData> Grid;

 private:
  // The curve page's questions: no view to ask.
  void SetOPPoint() override {}
  void CalcOP() override {}
  bool EditOperatingPoint(TSetOP&) override { return false; }
  void UpdateUnits(int) override {}
  void Refused(const std::string&) override {}  // no dialog, nothing to refuse
  bool SelectedBeltMotor(TBeltDriveMotor&) override { return false; }
  void ClearVariantsForReload(const TBeltDriveMotor*) override {}
  void Restart() override {}
  void Stop() override {}
  // The engine's free sizes, the fan's limits and the engine's rails.
  void FillEngineGrid(TFGData& grid) const;

  TZephra& engine_;
  const TFanListItem* fan_;
  bool fixed_ = false;
  // The last calculation of the fixed point: a target the fan does not reach is printed
  // beside the point it reaches, as the fan view prints it.
  TProcessOPResult opResult_ = popReached;
  TFanViewCharts charts_;
};

// A print chart of the curve page's charts as a vector picture of `pixels`: the seven
// line charts as print copies (print_charts.h), the octave charts ("Chart_OctaveIN",
// "Chart_OctaveOUT", "Chart_OctaveCAS") with their bars, the second data set's chart
// ("ChartSecondDS") as the page has it; the line charts and the second data set's
// annotated (AnnotatePrintChart) in the program's print language with the curve page's
// point result and partial-load switch; null for other names, an empty size or a chart
// without series.
std::shared_ptr<const QPicture> DrawPrintChart(TFanViewCharts& charts, const std::string& chart,
                                               QSize pixels, bool fixed, bool logScale);

// The capabilities of the source's fan as the print offers them (PrintDatasheet step 3).
TPrintCapabilities DataSheetCapabilities(const TDataSheetSource& source, bool hasCurves,
                                         bool hasSecondSet);

}  // namespace zephra::viewer
