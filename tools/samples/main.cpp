// zephra-samples [--lang 1033|1031] <folder>: writes the files the system makes for
// people (project and life-cycle-cost files, exports, prints) into folder, in the
// language given (English when none), for a look by eye and for other programs. Exit
// code 1 when a sample could not be written. Translation misses name the file they
// were noted for.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>
#ifdef ZEPHRA_SAMPLES_GUI
#include <QApplication>
#endif

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/samples.h"

int main(int argc, char** argv) {
  int lang = 1033;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lang" && i + 1 < argc) {
      lang = std::atoi(argv[++i]);
    } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty() || (lang != 1033 && lang != 1031)) {
    std::cerr << "usage: zephra-samples [--lang 1033|1031] <folder>\n";
    return 2;
  }
  zephra::SetFormatSettings(lang == 1031 ? zephra::GermanFormatSettings()
                                         : zephra::EnglishFormatSettings());
  zephra::Globals().ProgramLanguage = lang;
  zephra::Globals().PrintLanguage = lang;
  zephra::Globals().DataSheetPrintOptions.PrintLanguage = lang;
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
  // The program's catalogue objects (the current currency of every price) as at its start.
  try {
    zephra::test::LoadSampleCatalogue(data);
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
    zephra::TMissPlace place(folder);
    const std::string file = write(folder);
    place.Rename(std::filesystem::path(file).filename().string());
    if (file.empty()) {
      ++failed;
    } else {
      std::cout << file << "\n";
    }
  }
  return failed ? 1 : 0;
}
