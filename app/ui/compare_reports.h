#pragma once

// The charts of the comparison tab and the three reports of the main window built on
// them: the comparison print, the catalogue overview of the catalogue print and the
// list of symbols and abbreviations. Texts are given in the print language.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/compare_print.h"
#include "app/core/comparison.h"
#include "app/core/fan_opener.h"
#include "base/doc/product_info.h"
#include "base/ui/report/report.h"

class QChart;
class QPainter;

namespace zephra {

class TDBConnection;
class TQmListOfLanguages;

// The curve charts: the shown one (with operating curves), the print twin and the
// catalogue chart (characteristic curves only).
enum class TCurveChart { Shown, Print, Catalog };
std::unique_ptr<QChart> CompareCurveChart(const TComparison& comparison, TCurveChart kind);
// The legend of a chart `width` pixels wide above the plot while every name fits into
// one row there, else beside the plot one name a line (the chart shortens a name it has
// no room for).
void FitLegendToWidth(QChart& chart, double width);
// The system curves and point markers over a curve chart (chart coordinates): the
// comparison's point marks.
void DrawSystemCurves(QPainter& painter, QChart& chart, const TComparison& comparison);
// An octave bar chart of one side.
std::unique_ptr<QChart> CompareOctaveChart(const TComparison& comparison, TOctaveSide side);

// The comparison print (four pages by the options).
class TCompareReport {
 public:
  TCompareReport(const TComparison& comparison, const TPrintOptionsCompare& options, int language);
  TCompareReport(const TCompareReport&) = delete;
  TCompareReport& operator=(const TCompareReport&) = delete;
  void Prepare() { report_.Prepare(); }
  report::TReport& Report() { return report_; }
  report::TReportValue Variable(const std::string& name) const;

 private:
  std::string T(const std::string& text) const;
  const TComparison& comparison_;
  int language_;
  report::TReport report_;
  report::TUserDataset compare_, compDraw_;
};

// The catalogue overview: one row per compared fan and the catalogue curve chart;
// its page numbers continue those of the pages in front of it.
class TCatalogOverviewReport {
 public:
  TCatalogOverviewReport(const TComparison& comparison, int language, int firstCatalogPage);
  TCatalogOverviewReport(const TCatalogOverviewReport&) = delete;
  TCatalogOverviewReport& operator=(const TCatalogOverviewReport&) = delete;
  void Prepare() { report_.Prepare(); }
  report::TReport& Report() { return report_; }
  report::TReportValue Variable(const std::string& name,
                                const report::TPrintContext& context) const;

 private:
  std::string T(const std::string& text) const;
  const TComparison& comparison_;
  int language_;
  int firstCatalogPage_;
  report::TReport report_;
  report::TUserDataset overview_;
};

// The list of symbols and abbreviations.
class TSymbolsReport {
 public:
  TSymbolsReport(const std::vector<TSymbol>& symbols, int language);
  TSymbolsReport(const TSymbolsReport&) = delete;
  TSymbolsReport& operator=(const TSymbolsReport&) = delete;
  void Prepare() { report_.Prepare(); }
  report::TReport& Report() { return report_; }

 private:
  std::string T(const std::string& text) const;
  const std::vector<TSymbol>& symbols_;
  int language_;
  report::TReport report_;
  report::TUserDataset dataset_;
};

// What the catalogue print chains behind the overview.
struct TCatalogPrintSources {
  // The product-information pages of the first row's key in the language (none: no
  // pages in front of the overview).
  std::function<report::TPreparedReport(const std::string& piKennung, int language)> ProductInfo;
  // The data-sheet pages of a row's view for the catalogue, numbered from startPage
  // (none: no data sheets).
  std::function<report::TPreparedReport(const TCompData& row, int startPage)> PrintForCatalog;
  // A progress step's text (the row's article number or "FAN:" + index).
  std::function<void(const std::string&)> Step;
};

// The catalogue print of the compared fans into one report: product information,
// overview, the data sheet of each row.
void CatalogPrint(const TComparison& comparison, int language, const TCatalogPrintSources& sources,
                  report::TReport& into);

// The data-sheet pages of a row's fan view for the catalogue print, numbered from
// startPage: the compact sheet of the fan-view window; none for another view or when
// the sheet cannot be laid out.
report::TPreparedReport ViewSheetForCatalog(const TCompData& row, int startPage);
// The pages of the product information `key` of the description database (tables
// "ProductInfos", "TexteB", "PicContainer") in the language: title page and pictures,
// no contents page, no version; none without a connection, key or document.
report::TPreparedReport ProductInfoForCatalog(TDBConnection* descriptions, const std::string& key,
                                              int language);

// The windows of the comparison print: the options dialog (true on OK) and the
// report preview. The program shows TFormPrintOptionsCompare and the preview window;
// tests script them.
struct TComparePrintPort {
  std::function<bool(TPrintOptionsCompare&)> AskOptions;
  std::function<void(report::TReport&)> ShowPreview;
  // The progress window and the mouse block of the catalogue print.
  TOpenerServices Services;
};

// The print command on the comparison tab: the options for the comparison with the
// released languages (the print language preselected); on OK the print language is
// the chosen one and the catalogue print ("Summary") or the comparison report goes to
// the preview. False when the dialog was cancelled.
bool PrepareCompPrint(const TComparison& comparison, const TQmListOfLanguages* languages,
                      const TComparePrintPort& port, const TCatalogPrintSources& sources);

// T("VERGLEICH") as a file name.
std::string CompareReportName(int language);

}  // namespace zephra
