// The reports of the comparison tab over three fan views of the sample catalogue with one
// operating point for all: the comparison print (curves, octaves and drawings with a
// remark), the catalogue print (product information, the overview and each view's data
// sheet, pages counted through all) and the list of symbols.

#include <QApplication>
#include <iostream>

#include "app/core/startup.h"
#include "app/core/view_tabs.h"
#include "app/ui/compare_reports.h"
#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/ui/fonts.h"
#include "base/ui/report/report_output.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/gui_samples.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::samples {

namespace {

// Three wall fans of the sample catalogue and a point each of them reaches (m³/h, Pa).
constexpr const char* kComparedFans[] = {"WAX 250-4E", "WAX 315-4E", "TAX 250-EC"};
constexpr struct { double x, y; } kCommonPoint{1000, 60};

void Write(const report::TPreparedReport& prepared, const std::string& file) {
  if (!report::ExportPdf(prepared, file)) throw std::runtime_error("cannot write " + file);
}

}  // namespace

std::string WriteCompareSamples(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "comparison reports: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  const std::string data = test::SampleCatalogueFolder();
  std::string written;
  try {
    // Fan views of the program on the sample catalogue, compared as the comparison tab
    // compares the open views: one operating point for all, set on the curve chart.
    test::LoadSampleCatalogue(data);
    ScriptedPrompts prompts;
    TViewTabs views([&prompts] { return viewer::MakeFanView(prompts); });
    for (const char* vTyp : kComparedFans) {
      const TFanListItem* fan = test::FindSampleFan(vTyp);
      if (fan == nullptr) throw std::runtime_error(std::string("no sample fan ") + vTyp);
      IFanView& view = views.NewViewerTab(false);
      view.Request().Engine = test::SampleViewEngine(data);
      view.LoadFan(*fan);
      views.SetCaption(views.IndexOfView(&view), vTyp);
    }
    TComparison compared(views);
    compared.Translate = [](const std::string& s) { return TranslateText(s); };  // as the program
    compared.FillCompareSheet();
    for (TCompareRow& row : compared.Rows) row.Checked = true;
    compared.ReloadCompareSheet();
    compared.LeftClick(kCommonPoint.x, kCommonPoint.y);
    compared.Remark = Globals().ProgramLanguage == 1031
                          ? "Einbaulage und Zugänglichkeit vor Ort prüfen."
                          : "Check the mounting position and access on site.";

    TPrintOptionsCompare options = PrintOptionsFor(compared);
    for (TCompareBox box : {CB_Linefield, CB_Octaves, CB_OctRemark, CB_Drawing, CB_DrawRemark})
      options.Click(box);
    TCompareReport compare(compared, options, Globals().PrintLanguage);
    compare.Prepare();
    written = folder + "/comparison.pdf";
    Write(compare.Report().Prepared(), written);

    // The catalogue print of the same views: product information, the overview and each
    // view's data sheet.
    viewer::TSampleProductInfo sample(data);
    TNoViewer none;
    TCatalogPrintSources sources;
    sources.ProductInfo = [&](const std::string&, int language) {
      viewer::TPIPreview pi(none);
      viewer::SetUpSamplePreview(pi, sample.PicsDir, static_cast<std::uint16_t>(language));
      pi.LoadPI(&sample.PI, TNZType::ntPrint);
      pi.PrintPI(false);
      return pi.frxPIReport().Prepared();
    };
    sources.PrintForCatalog = ViewSheetForCatalog;
    report::TReport catalogue;
    // the data sheets print in the print language, the samples' language
    CatalogPrint(compared, Globals().PrintLanguage, sources, catalogue);
    Write(catalogue.Prepared(), folder + "/catalogue_print.pdf");

    TQmADOCom com;
    com.SetProvider(kProviderJet);
    com.SetSource(data);
    com.SetCatalog("ZephraDB.mdb");
    if (!com.StartConn()) throw std::runtime_error("no catalogue in " + data);
    const std::vector<TSymbol> symbols = ReadSymbolList(com);
    TSymbolsReport symbolsReport(symbols, Globals().ProgramLanguage);
    symbolsReport.Prepare();
    Write(symbolsReport.Report().Prepared(), folder + "/symbols.pdf");
  } catch (const std::exception& e) {
    std::cerr << "comparison reports: " << e.what() << "\n";
    written.clear();
  }
  return written;
}

}  // namespace zephra::samples
