// zephra-samples <folder>: writes the files the system makes for people (project and
// life-cycle-cost files, exports, prints) into folder, for a look by eye and for
// other programs. Exit code 1 when a sample could not be written.

#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>
#ifdef ZEPHRA_SAMPLES_GUI
#include <QApplication>
#endif

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zephra-samples <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  using Writer = std::string (*)(const std::string&);
  std::vector<Writer> writers = {&zephra::samples::WriteLCCSample,
                                 &zephra::samples::WriteRichTextSample,
                                 &zephra::samples::WriteProjectExportSamples,
                                 &zephra::samples::WriteIfcSample,
                                 &zephra::samples::WriteProjectSample,
                                 &zephra::samples::WriteBusinessCardSample};
#ifdef ZEPHRA_SAMPLES_GUI
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  writers.push_back(&zephra::samples::WritePIReportSamples);
  writers.push_back(&zephra::samples::WriteShortCutSample);
  writers.push_back(&zephra::samples::WriteDataSheetSamples);
  writers.push_back(&zephra::samples::WriteCompareSamples);
  writers.push_back(&zephra::samples::WriteLCCReportSample);
  writers.push_back(&zephra::samples::WriteFanViewExportSamples);
  writers.push_back(&zephra::samples::WriteProjectPrintSamples);
  writers.push_back(&zephra::samples::WriteTenderTextSample);
#endif
  // The samples are made from the build's sample catalogue: without it the tool fails at
  // once.
  std::string data;
  try {
    data = zephra::test::SampleCatalogueFolder();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Texts in the program's language, from the sample catalogue's translations.
  zephra::TCatalogueLanguages languages({zephra::kProviderJet, data, "ZephraDB.mdb", ""});
  languages.Translator().SetLangID(static_cast<std::uint16_t>(zephra::Globals().ProgramLanguage));
  // The catalogue's version for the printed version lines, as the program reads it.
  std::string error;
  if (!zephra::ReadCatalogueVersion(data, "ZephraDB.mdb", zephra::Globals().DataVersion,
                                    zephra::Globals().DataDate, error))
    std::cerr << "catalogue version not readable: " << error << "\n";
  int failed = 0;
  for (Writer write : writers) {
    const std::string file = write(folder);
    if (file.empty()) {
      ++failed;
    } else {
      std::cout << file << "\n";
    }
  }
  return failed ? 1 : 0;
}
