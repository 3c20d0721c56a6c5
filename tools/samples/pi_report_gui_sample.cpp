// The product information of a sample fan as PDF, and two reports appended into one
// PDF (the product information followed by a single block), page numbers counted
// through both.

#include <QApplication>
#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/fonts.h"
#include "base/ui/report/report_output.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/gui_samples.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/documents/pi_preview.h"

namespace zephra::samples {

// Loads the catalogue's language list, renders the product information of a sample fan to one PDF,
// then appends a report of a single block to it and exports the joined pages to a second PDF. The
// language list is a local object lent to the globals, so the old pointer goes back before the
// function returns. The result is the first file's path, set after both exports have succeeded: if
// the second one fails, the text stays empty although the first file was written.
std::string WritePIReportSamples(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "product information: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  const std::string data = test::SampleCatalogueFolder();
  TQmListOfLanguages languages;
  languages.Source = data;
  languages.Catalog = "ZephraDB.mdb";
  if (!languages.LoadFromDB()) {
    std::cerr << "product information: no language list in " << data << "\n";
    return {};
  }
  TQmListOfLanguages* saved = Globals().AppLangList;
  Globals().AppLangList = &languages;
  std::string written;
  try {
    viewer::TSampleProductInfo sample(data);
    // Declared before both previews that are given it, so it is destroyed after them.
    TNoViewer none;
    const auto language = static_cast<std::uint16_t>(Globals().ProgramLanguage);
    viewer::TPIPreview pi(none), block(none);
    viewer::SetUpSamplePreview(pi, sample.PicsDir, language);
    viewer::SetUpSamplePreview(block, sample.PicsDir, language);
    pi.LoadPI(&sample.PI, TNZType::ntProg);
    const std::string piFile = folder + "/product_information.pdf";
    if (!pi.ExportPI(piFile)) throw std::runtime_error("cannot write " + piFile);
    // a second report appended: the first used block alone, pages counted on
    block.FirstPageIndex = pi.frxPIReport().Prepared().PageCount();
    block.LoadBlock(sample.PI.UsedBlocks.GetItem(0), TNZType::ntPrint);
    block.PrintBlock(false);
    // If the first report has three pages, the block was prepared with FirstPageIndex 3 and its
    // pages now follow them. Append changes the prepared report of pi, so the product information
    // has to be exported before this step.
    pi.frxPIReport().Append(block.frxPIReport().Prepared());
    const std::string appended = folder + "/appended_reports.pdf";
    if (!report::ExportPdf(pi.frxPIReport().Prepared(), appended))
      throw std::runtime_error("cannot write " + appended);
    written = piFile;
  } catch (const std::exception& e) {
    std::cerr << "product information: " << e.what() << "\n";
  }
  // Reached after success and after a caught exception alike; languages ends with this function,
  // so the global must not keep its address.
  Globals().AppLangList = saved;
  return written;
}

}  // namespace zephra::samples
