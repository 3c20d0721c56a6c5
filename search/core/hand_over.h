#pragma once

// What a search hands to the main window: where the choice comes from and one record per
// chosen fan, in list order. The main window's fan opener opens them (one view each)
// with the rules of their source.

#include <vector>

#include "engine/engine_settings.h"

namespace zephra {

struct TSearchRow;
struct TZP10Data;
class TDFResult;
class TFanOpener;

enum class TChoiceSource { DaraVave, Expert, Direct, CrossReference };

struct TFanHandOver {
  TChoiceSource Source = TChoiceSource::DaraVave;
  std::vector<TFindFanWith> Fans;
};

// The record of a single-fan page row: the page filter's frequency, motor types and
// phase where they name one value (else the row's), the catalogue position and motor of
// the row, the target of the search as operating point, the tree entry's type and
// belt-drive flag, and the row's motor (frame size, power, poles).
TFindFanWith SingleFanRecord(const TSearchRow& Row, const TSearchFilter& Filter, double Vol,
                             double dp);
// The record of a fan-grid page row: the row's frequency ("50Hz" for an empty one or
// one naming two), motor type, the phase when the filter names one; the opening with its
// saved sizes set to the current ones; no belt drive or motor.
TFindFanWith GridRecord(const TSearchRow& Row, const TSearchFilter& Filter, const TFGData& Opening,
                        double Vol, double dp);
// The record of an expert row: the row's frequency ("50Hz" for an empty one or one
// naming two), motor type, phase (empty when it names several), the row's own
// operating point, the tree entry's belt-drive flag and the row's motor.
TFindFanWith ExpertRecord(const TSearchRow& Row);

// The record of an air-curtain row: count 1, the row's frequency ("50Hz" for an empty one
// or one naming two), motor type and phase, no operating point or motor.
TFindFanWith CurtainRecord(const TSearchRow& Row);

// The record of a direct-search hit: count 1, no operating point, the hit's frequency
// ("50Hz" for an empty one or one naming two), motor type, phase (empty when it names
// several), catalogue position, motor, flags, type and article number.
TFindFanWith DirectRecord(const TDFResult& Hit);
// The record of the cross reference's own type, by the same rules.
TFindFanWith CrossReferenceRecord(const TZP10Data& Own);

// Opens the records in new fan views by the rules of their source.
void OpenHandOver(TFanOpener& Opener, const TFanHandOver& HandOver);

}  // namespace zephra
