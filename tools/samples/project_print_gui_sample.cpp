// The sample project printed (the bill of materials with a data sheet per fan, as the
// preview shows it, written as PDF) and exported as ZIP archive, with the fan-view core
// running off-screen on the sample catalogue.

#include <QApplication>
#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/prompts.h"
#include "base/ui/fonts.h"
#include "base/ui/report/report_output.h"
#include "project/ui/bom_report.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/samples/sample_language.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/datasheet/project_doc_view.h"

namespace zephra::samples {

// Prints the sample project to PDF and then exports it as a ZIP archive, both through one
// TProjectOutput whose report is exchanged between the two runs. The printed report hands its
// prepared pages to a callback that writes the PDF; the archive run uses a report without a
// callback. The sample catalogue is loaded first, and an exception in either run gives an empty
// result.
std::string WriteProjectPrintSamples(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "project print: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  const std::string pdf = (std::filesystem::path(folder) / "project_print.pdf").string();
  const std::string zip = (std::filesystem::path(folder) / "project_export.zip").string();
  try {
    test::LoadSampleCatalogue(test::SampleCatalogueFolder());
    TSamplePositions samples;
    UseSampleLanguage(samples);
    TProject project(&samples.Com());
    FillSampleProject(samples, project);
    TExportOptions options;
    options.DataSheet = options.ArticleList = options.Price = options.Discount = true;
    options.ClientContact = options.MyContact = true;
    TProjectOutput output;
    output.WorkDir = folder + "/.project_print/";
    // A factory, so every call builds a new view with its own request for an engine on the sample
    // catalogue.
    output.MakeView = []() -> std::unique_ptr<IProjectDocView> {
      return std::make_unique<viewer::TProjectDocView>(
          test::SampleViewEngine(test::SampleCatalogueFolder()));
    };
    // Declared before print because the callback holds a reference to it and sets it when the
    // report is delivered.
    bool written = false;
    ui::TBOMReport print(project, options, [&](report::TReport& report) {
      written = report::ExportPdf(report.Prepared(), pdf);
    });
    output.Report = &print;
    ScriptedPrompts prompts;
    // Both conditions are needed: PrintProject reports on the run itself, written on the PDF file.
    // It also stays false if the callback was not called.
    if (!PrintProject(project, options, output, prompts) || !written)
      throw std::runtime_error("cannot write " + pdf);
    ui::TBOMReport list(project, options);
    // Replaces the pointer to print, so the archive run does not call the PDF callback again.
    output.Report = &list;
    if (!Export2ZIP(project, options, zip, output, prompts))
      throw std::runtime_error("cannot write " + zip);
  } catch (const std::exception& e) {
    std::cerr << "project print: " << e.what() << "\n";
    return {};
  }
  std::cout << zip << "\n";
  return pdf;
}

}  // namespace zephra::samples
