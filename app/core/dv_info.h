#pragma once

// What "Show DV - Info" shows of the fan type selected in the fan list: its names and
// keys and the data sets behind it in the catalogue.

#include <optional>
#include <string>

namespace zephra {

class TFanListItem;
class TQmADOCom;

struct TDVInfo {
  std::string CurFan, vTyp, Frequenz, Motor;
  std::string Kennlinienfeld, Nenndaten, Schalldaten, Eingrenzungen;
  std::string StammkartenNr, NennID;
};

// The information of a fan type (its statements bind the type's vTyp, frequency,
// motor id and the nominal-data key); none without a fan (nothing or a group node
// selected).
std::optional<TDVInfo> ReadDVInfo(TQmADOCom& catalogue, const TFanListItem* fan);

}  // namespace zephra
