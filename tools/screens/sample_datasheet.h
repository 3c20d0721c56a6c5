#pragma once

// A fan of a catalogue loaded into an engine with its data sheet, for the samples tool,
// the screenshot tool and the tests: the fan-list entry made from the loaded type, an
// engine view with a fixed operating point and a port that answers the options dialog
// and records the previews.

#include <functional>
#include <string>

#include "engine/fan_list.h"
#include "viewer/ui/datasheet/datasheet_print.h"

namespace zephra {
class TVariante;
}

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

// Stores a designed belt drive (the designer's KEY=value result) in the variant's
// belt-drive accessory; false when the variant has none.
bool SetSampleBeltDrive(TVariante& variant);

// The settings of the samples: data-sheet options of one kind (compact or detailed) with
// the article list and prices, and the given print language.
void SetSampleSheetOptions(bool detailed, int language);

}  // namespace zephra::viewer
