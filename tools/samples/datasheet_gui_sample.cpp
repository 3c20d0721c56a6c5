// The data sheets of sample fans as the project print writes them: compact and detailed
// sheets, in the samples' language, of every kind of fan: AC, EC, IEC with a chosen motor,
// belt-driven IEC, a fan grid of four fans and an air curtain, with article list and
// prices; the EC fan also in l/s and in cfm, the IEC fan in cfm and the belt-driven one
// in l/s.

#include <QApplication>
#include <iostream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/fonts.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_datasheet.h"
#include "viewer/core/offer_rules.h"

namespace zephra::samples {

namespace {

struct TSheetFan {
  const char* File;
  const char* vTyp;
  const char* Freq;
  int MotorID;
  int FanCount = 1;
  // the fixed point in m³/h and Pa (-1: a little below the largest curve's middle; 0 with
  // a pressure: the point at no flow; 0 and 0: no point fixed)
  double Vol = -1, Dp = 0;
  TUnitSystem Units = usMetric;  // the units the sheet prints in
  // a belt-driven group: the count is set before the point, as the motors listed are those
  // of one fan's share at it
  bool CountFirst = false;
};

constexpr TSheetFan kFans[] = {
    {"datasheet_ac_wax250", "WAX 250-4E", "50Hz", 0},
    {"datasheet_ec_plg400", "PLG 400-EC", "50Hz", 0},
    {"datasheet_iec_plgn400", "PLGN 400", "50Hz", 1},
    {"datasheet_belt_rbr400", viewer::kBeltSampleFan, "50Hz", 3, 1, viewer::kBeltSampleVol,
     viewer::kBeltSampleDp},
    // three of them: the belt drive designed for one fan, its block with that fan's figures
    {"datasheet_belt_3x_rbr400", viewer::kBeltSampleFan, "50Hz", 3, 3, 3 * viewer::kBeltSampleVol,
     viewer::kBeltSampleDp, usMetric, true},
    {"datasheet_grid_4x_ahu400", "AHU 400-EC", "50Hz", 0, 4, 12000, 400},
    {"datasheet_curtain_tls1000", "TLS 1000-EC", "50Hz", 0},
    // a point at no flow: its sound power and sound table at the zero-flow end
    {"datasheet_ec_plg400_no_flow", "PLG 400-EC", "50Hz", 0, 1, 0, 300},
    // no point fixed: the point block's place asks for one
    {"datasheet_iec_plgn400_no_point", "PLGN 400", "50Hz", 1, 1, 0, 0},
    // the other unit systems: the ErP rating read from the catalogue is converted, the
    // belt drive's point too
    {"datasheet_ec_plg400_lps", "PLG 400-EC", "50Hz", 0, 1, -1, 0, uslsPA},
    {"datasheet_ec_plg400_cfm", "PLG 400-EC", "50Hz", 0, 1, -1, 0, usImperial},
    {"datasheet_iec_plgn400_cfm", "PLGN 400", "50Hz", 1, 1, -1, 0, usImperial},
    {"datasheet_belt_rbr400_lps", viewer::kBeltSampleFan, "50Hz", 3, 1, viewer::kBeltSampleVol,
     viewer::kBeltSampleDp, uslsPA}};

}  // namespace

std::string WriteDataSheetSamples(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "data sheets: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  // The sheets in the samples' language: the translations of the sample catalogue.
  const int language = Globals().ProgramLanguage;
  const char* suffix = language == 1031 ? "_de" : "_en";
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  languages.Translator().SetLangID(static_cast<std::uint16_t>(language));
  const TDSPrintOptions saved = Globals().DataSheetPrintOptions;
  const std::uint8_t units = Globals().SelUnit;
  std::string first;
  try {
    TSamplePositions samples;
    TZephra& engine = *samples.Engine;
    // the drawings (with their dimension values) and wiring diagrams of the data folder
    engine.SetDrawingPath(test::SampleCatalogueFolder() + "Data/Drawing/");
    engine.SetWDPath(test::SampleCatalogueFolder() + "Data/WD/");
    for (const TSheetFan& fan : kFans) {
      engine.SetFreeWidth(1500);
      engine.SetFreeHeight(1200);
      engine.SetFreeLength(0);
      engine.SetFanCount(1);
      // the program's units, as a switch in the settings sets them
      engine.SetUnitSystem(fan.Units);
      SetSelUnit(static_cast<std::uint8_t>(fan.Units));
      const bool several = fan.FanCount > 1 && !fan.CountFirst;
      if (fan.CountFirst) engine.SetFanCount(fan.FanCount);
      const double vol = fan.Vol > 0 ? engine.VolFromM3h(fan.Vol) : fan.Vol;
      const double dp = fan.Vol > 0 ? engine.PresFromPa(fan.Dp) : fan.Dp;
      viewer::TSampleDataSheet sheet(engine, fan.vTyp, fan.Freq, fan.MotorID, several ? 0 : vol,
                                     dp);
      if (fan.CountFirst && engine.SelVar()) FollowOfferQuantity(*engine.SelVar(), fan.FanCount);
      if (several) {
        engine.SetFanCount(fan.FanCount);
        // the fan article and the articles bound to it, once per fan (as the fan-count
        // dialog orders them)
        if (engine.SelVar()) FollowOfferQuantity(*engine.SelVar(), fan.FanCount);
        sheet.View.SetOperatingPoint(true, vol, dp);
      } else if (vol == 0 && dp > 0) {
        // the sheet's own loading takes an airflow of 0 for no point
        sheet.View.SetOperatingPoint(true, vol, dp);
      }
      if (engine.Riementrieb() && engine.SelVar() && !viewer::SetSampleBeltDrive(engine))
        throw std::runtime_error(std::string(fan.vTyp) + " has no belt drive to design");
      for (bool detailed : {false, true}) {
        viewer::SetSampleSheetOptions(detailed, language);
        sheet.Sheet.TempPrintFile =
            folder + "/" + fan.File + (detailed ? "_detailed" : "_compact") + suffix;
        if (!sheet.Sheet.PrintInProject())
          throw std::runtime_error("cannot write " + sheet.Sheet.TempPrintFile);
        if (first.empty()) first = sheet.Sheet.TempPrintFile;
      }
    }
    engine.SetFanCount(1);
  } catch (const std::exception& e) {
    std::cerr << "data sheets: " << e.what() << "\n";
    first.clear();
  }
  SetSelUnit(units);
  Globals().DataSheetPrintOptions = saved;
  return first;
}

}  // namespace zephra::samples
