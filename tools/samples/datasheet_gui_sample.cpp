// The data sheets of sample fans as the project print writes them: compact and detailed
// sheets of an AC fan, an IEC fan and a fan grid, with article list and prices.

#include <QApplication>
#include <iostream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/fonts.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_datasheet.h"

namespace zephra::samples {

namespace {

struct TSheetFan {
  const char* File;
  const char* vTyp;
  const char* Freq;
  int MotorID;
};

constexpr TSheetFan kFans[] = {{"datasheet_wax250", "WAX 250-4E", "50Hz", 0},
                               {"datasheet_plgn400", "PLGN 400", "50Hz", 1},
                               {"datasheet_velstra_rf250", "VELSTRA RF 250-EC", "50Hz", 0}};

}  // namespace

std::string WriteDataSheetSamples(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "data sheets: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  // The sheets in the samples' language: the translations of the sample catalogue.
  const int language = Globals().ProgramLanguage;
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  languages.Translator().SetLangID(static_cast<std::uint16_t>(language));
  const TDSPrintOptions saved = Globals().DataSheetPrintOptions;
  std::string first;
  try {
    TSamplePositions samples;
    TZephra& engine = *samples.Engine;
    for (const TSheetFan& fan : kFans) {
      engine.SetFreeWidth(1500);
      engine.SetFreeHeight(1200);
      engine.SetFreeLength(0);
      viewer::TSampleDataSheet sheet(engine, fan.vTyp, fan.Freq, fan.MotorID, -1, 0);
      for (bool detailed : {false, true}) {
        viewer::SetSampleSheetOptions(detailed, language);
        sheet.Sheet.TempPrintFile = folder + "/" + fan.File + (detailed ? "_detailed" : "_compact");
        if (!sheet.Sheet.PrintInProject())
          throw std::runtime_error("cannot write " + sheet.Sheet.TempPrintFile);
        if (first.empty()) first = sheet.Sheet.TempPrintFile;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "data sheets: " << e.what() << "\n";
    first.clear();
  }
  Globals().DataSheetPrintOptions = saved;
  return first;
}

}  // namespace zephra::samples
