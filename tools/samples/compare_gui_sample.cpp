// The reports of the comparison tab: the comparison print of five sample fans (curves,
// octaves and drawings with a remark), the catalogue print of two fan views (product
// information, the overview and each view's data sheet, pages counted through all) and
// the list of symbols.

#include <QApplication>
#include <iostream>

#include "app/core/startup.h"
#include "app/ui/compare_reports.h"
#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/ui/fonts.h"
#include "base/ui/report/report_output.h"
#include "tests/support/compare_view_fixture.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/gui_samples.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::samples {

namespace {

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
    test::CompareFixture fans(5);
    TComparison& c = fans.comparison;
    c.Translate = [](const std::string& s) { return TranslateText(s); };  // as the program
    c.FillCompareSheet();
    for (TCompareRow& row : c.Rows) row.Checked = true;
    c.ReloadCompareSheet();
    c.Remark = Globals().ProgramLanguage == 1031
                   ? "Einbaulage und Zugänglichkeit vor Ort prüfen."
                   : "Check the mounting position and access on site.";

    TPrintOptionsCompare options = PrintOptionsFor(c);
    for (TCompareBox box : {CB_Linefield, CB_Octaves, CB_OctRemark, CB_Drawing, CB_DrawRemark})
      options.Click(box);
    TCompareReport compare(c, options, Globals().ProgramLanguage);
    compare.Prepare();
    written = folder + "/comparison.pdf";
    Write(compare.Report().Prepared(), written);

    // The catalogue print of two fan views of the program: product information, the
    // overview and each view's data sheet.
    test::LoadSampleCatalogue(data);
    ScriptedPrompts prompts;
    TViewTabs views([&prompts] { return viewer::MakeFanView(prompts); });
    for (const char* vTyp : {"WAX 250-4E", "WAX 315-4E"}) {
      const TFanListItem* fan = test::FindSampleFan(vTyp);
      if (fan == nullptr) throw std::runtime_error(std::string("no sample fan ") + vTyp);
      IFanView& view = views.NewViewerTab(false);
      view.Request().Engine = test::SampleViewEngine(data);
      view.LoadFan(*fan);
      views.SetCaption(views.IndexOfView(&view), vTyp);
    }
    TComparison compared(views);
    compared.FillCompareSheet();
    for (TCompareRow& row : compared.Rows) row.Checked = true;
    compared.ReloadCompareSheet();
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
