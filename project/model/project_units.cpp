/*
 * Converts the stored values of positions in place. Nothing here records which system they are in,
 * so repeating a call with the same two different systems would convert them a second time.
 */
#include "project/model/project_units.h"

#include "base/unit_systems.h"
#include "engine/operating_point_units.h"
#include "project/model/project.h"

namespace zephra {

void ConvertPositionUnits(TProjectItem& item, int from, int to) {
  if (from == to) return;
  ConvertOperatingPointUnits(*item.OPDaten, from, to);
  ConvertOperatingPointUnits(*item.OPList, from, to);
  item.FFW.OPVol = ConvertAirflow(item.FFW.OPVol, from, to);
  item.FFW.OPdp = ConvertPressure(item.FFW.OPdp, from, to);
}

void ConvertProjectUnits(TProject& project, int from, int to) {
  for (const auto& item : project.Items) ConvertPositionUnits(*item, from, to);
}

}  // namespace zephra
