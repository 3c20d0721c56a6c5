/*
 * Writes the solutions held by the call state's belt-drive object as numbered text sections or as
 * numbered XML elements. Both writers walk the items by index and put out the same values in the
 * same order, but each spells out its own names, so a new value has to be added in both. The drive
 * is only read here; the calculation must have filled it before.
 */
#include "blackbox/belt_drive_response.h"

#include <string>
#include <vector>

#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/response_files.h"

namespace zephra {

void WriteBeltDrivesText(TCallState& state) {
  const TBeltDrive& drive = *state.BeltDrive;
  // The fan shaft belongs to the drive and not to a single solution, so it is converted once and
  // repeated in each result section.
  const std::string fanShaft = std::to_string(drive.FanShaft());
  // Takes an int, so a fractional value passed through it would lose its decimals; the speed
  // deviation therefore goes through FormatSignificant below.
  const auto number = [](int value) { return std::to_string(value); };
  std::vector<std::string> lines{"[Results]", "Count=" + number(drive.Count())};
  // The first solution, index 0, becomes [Result1]. Without solutions the response consists of
  // [Results] and Count=0.
  for (int i = 0; i < drive.Count(); ++i) {
    const TBDItem& item = *drive.GetItem(i);
    // Appends the section header and its values in one go. The keys that follow belong to the
    // header before them, so the header must stay first in the list.
    lines.insert(lines.end(), {"[Result" + std::to_string(i + 1) + "]",
                               "BELTTYPE=" + item.BeltType,
                               "BELTLENGTH=" + number(item.BeltLength),
                               "AXESDISTANCE=" + number(item.ResAxeDistance),
                               "MOTPULLEY=" + number(item.MotDisc.EffDiameter),
                               "FANPULLEY=" + number(item.FanDisc.EffDiameter),
                               "FANSHAFT=" + fanShaft,
                               "TENSION=" + number(item.Tension),
                               "BELTCOUNT=" + number(item.BeltCount),
                               "FANSPEED=" + number(item.ResFanSpeed),
                               "FANSPEEDDEV=" + FormatSignificant(2, 0, false, item.SpeedDeviation),
                               "ARTNOMOTPULLEY=" + item.MotDisc.ArtNo,
                               "ARTNOFANPULLEY=" + item.FanDisc.ArtNo,
                               "ARTNOBELT=" + item.BeltArtNo,
                               "MOTBUSHING=" + item.MotDisc.Socket,
                               "ARTNOMOTBUSHING=" + item.MotDisc.SocketArtNo,
                               "FANBUSHING=" + item.FanDisc.Socket,
                               "ARTNOFANBUSHING=" + item.FanDisc.SocketArtNo,
                               "INSTALLTENSION=" + number(item.InstallTension),
                               "DEPTH_E=" + number(item.TrumDepth),
                               "DEPTH_POWER=" + number(item.TrumDepthPower),
                               "BEARINGLIFE=" + number(item.LifeTimeBearing)});
  }
  SaveResponseText(state, lines, TTextEncoding::teData);
}

void WriteBeltDrivesXML(TCallState& state) {
  const TBeltDrive& drive = *state.BeltDrive;
  // Owns all nodes added below; list and node are handles that are valid only as long as this
  // document exists.
  pugi::xml_document doc = NewResponseXML();
  const pugi::xml_node list = XMLAddChildKind(ResponseRoot(doc), "BeltDrives");
  XMLAddChildInt(list, "Count", drive.Count());
  for (int i = 0; i < drive.Count(); ++i) {
    const TBDItem& item = *drive.GetItem(i);
    // The element name carries the position, counted from 1, so a reader can address a solution by
    // name: with Count 2 there are BeltDrive1 and BeltDrive2.
    const pugi::xml_node node = XMLAddChildKind(list, "BeltDrive" + std::to_string(i + 1));
    XMLAddChildStr(node, "BeltType", item.BeltType);
    XMLAddChildInt(node, "BeltLength", item.BeltLength);
    XMLAddChildInt(node, "AxesDistance", item.ResAxeDistance);
    XMLAddChildInt(node, "MotPulley", item.MotDisc.EffDiameter);
    XMLAddChildInt(node, "FanPulley", item.FanDisc.EffDiameter);
    // Read from the drive, not the item, so it is the same in every element.
    XMLAddChildInt(node, "FanShaft", drive.FanShaft());
    XMLAddChildInt(node, "Tension", item.Tension);
    XMLAddChildInt(node, "BeltCount", item.BeltCount);
    XMLAddChildInt(node, "FanSpeed", item.ResFanSpeed);
    // Rounded with the same arguments, 2 and 0, as the text form uses, but added as a number
    // instead of a formatted string. Change both together to keep the two forms in step.
    XMLAddChildFloat(node, "FanSpeedDev", RoundSignificant(2, 0, item.SpeedDeviation));
    XMLAddChildStr(node, "ArtNoMotPulley", item.MotDisc.ArtNo);
    XMLAddChildStr(node, "ArtNofanPulley", item.FanDisc.ArtNo);  // spelled so
    XMLAddChildStr(node, "ArtNoBelt", item.BeltArtNo);
    XMLAddChildStr(node, "MotBushing", item.MotDisc.Socket);
    XMLAddChildStr(node, "ArtNoMotBushing", item.MotDisc.SocketArtNo);
    XMLAddChildStr(node, "FanBushing", item.FanDisc.Socket);
    XMLAddChildStr(node, "ArtNoFanBushing", item.FanDisc.SocketArtNo);
    XMLAddChildInt(node, "InstallTension", item.InstallTension);
    XMLAddChildInt(node, "Depth_E", item.TrumDepth);
    XMLAddChildInt(node, "Deoth_Power", item.TrumDepthPower);  // spelled so
    XMLAddChildInt(node, "BearingLife", item.LifeTimeBearing);
  }
  SaveResponseXML(state, doc);
}

}  // namespace zephra
