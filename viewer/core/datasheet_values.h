#pragma once

// The data sheet's variables: for a "[Name]" of the template the text or number the
// sheet prints, from the view's source (general variables, then the nominal-data block
// of the fan's motor kind). Numbers stay numbers; the report formats them. No widgets.

#include <string>
#include <variant>

#include "engine/zephra_records.h"
#include "viewer/core/datasheet_source.h"

namespace zephra::viewer {

// Empty, text or a number (the report layer's value).
using TSheetValue = std::variant<std::monostate, std::string, double>;

// The value of a variable (case-sensitive, except "ERP_Daten"); pageIndex is the
// zero-based page being prepared (for "CurPage"). Unknown names give the empty text.
TSheetValue DataSheetValue(const TDataSheetSource& source, const std::string& name,
                           int pageIndex = 0);

// The nominal-data block of the fan's motor kind alone ("AC", "EC", "IEC" direct or belt
// drive, no motor for IEC with motor id 100 or 101); false when the block does not
// know the name or the motor kind has none.
bool NominalDataValue(const TDataSheetSource& source, const std::string& name, TSheetValue& value);

// Whether the sheet answers the variable for some fan (general, fan-grid or block name).
bool KnownDataSheetVariable(const std::string& name);

// A user-defined motor's id (100 or 101): the fan type carries no electrical nominal data.
inline bool IsMaxSpeedMotorID(int motorID) { return IsUserDefinedMotorID(motorID); }

// The ErP block's figures as the sheet prints them: the rated airflow, pressures,
// efficiencies and input power with three significant digits in the sheet's units (as
// the fan view's technical data show them), the velocity with two decimals (as the
// operating point's): a rating read from the catalogue and converted to l/s or cfm
// carries no more digits than one computed in them.
TERP PrintedErP(const TERP& erp);

// The sound label of the main side: SoundLabelHtml + " <sub>" + mounting + "," + side +
// "</sub>".
std::string MainSoundLabel(const TDataSheetSource& source);

}  // namespace zephra::viewer
