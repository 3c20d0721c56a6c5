#pragma once

// A fan of a catalogue loaded into an engine with its data sheet, for the samples tool,
// the screenshot tool and the tests: the fan-list entry made from the loaded type, an
// engine view with a fixed operating point and a port that answers the options dialog
// and records the previews.

#include <functional>
#include <string>

#include "engine/fan_list.h"
#include "viewer/ui/datasheet/datasheet_print.h"

namespace zephra::viewer {

class TSampleDataSheet {
 public:
  // Loads vTyp (frequency, motor id) into the engine, selects the variant and fixes the
  // operating point at vol and dp (none when vol is 0; a point below the middle
  // of the largest curve when vol is negative). Throws std::runtime_error when
  // the type cannot be loaded.
  TSampleDataSheet(TZephra& engine, const std::string& vTyp, const std::string& freq, int motorID,
                   double vol, double dp, int variant = 0);

  TFanListItem Fan;
  TEngineDataSheetView View;
  TScriptedDataSheetPort Port;
  TDataSheet Sheet;
};

// The belt-driven sample fan and its point: 5000 m³/h against 800 Pa, where a
// four-pole motor drives RBR 400 over a belt.
inline constexpr char kBeltSampleFan[] = "RBR 400";
inline constexpr double kBeltSampleVol = 5000, kBeltSampleDp = 800;

// Designs the belt drive of the engine's selected variant at its main operating point,
// as the view's offer does with the program's belt-drive settings, and stores the
// solution nearest the point's speed (the designer's KEY=value result) in the variant's
// belt-drive accessory; false when the variant has no such accessory or no drive fits.
bool SetSampleBeltDrive(TZephra& engine);

// The settings of the samples: data-sheet options of one kind (compact or detailed) with
// the article list and prices, and the given print language.
void SetSampleSheetOptions(bool detailed, int language);

}  // namespace zephra::viewer
