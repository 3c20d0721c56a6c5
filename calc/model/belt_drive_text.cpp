/*
 * Turns a chosen design into one line of KEY=value entries, which DelimitedText joins and quotes
 * where needed. The text is both stored and compared: TCalcBD::ShowChosen finds an earlier choice
 * again by building this text for each new candidate and testing for equality. Changing a key, the
 * order or a number format therefore keeps stored choices from matching.
 */
#include "calc/model/belt_drive_text.h"

#include <vector>

#include "base/text/delimited_text.h"
#include "base/text/numbers.h"

namespace zephra {

std::string BeltDriveResultText(const TBDItem& item) {
  const auto entry = [](const char* key, const std::string& value) {
    return std::string(key) + "=" + value;
  };
  const auto number = [&](const char* key, int value) { return entry(key, std::to_string(value)); };
  // ChosenRow in calc_bd.cpp reads several of these keys by name, so a renamed key has to change
  // there as well. The speed deviation is rounded to two significant digits, so the exact value
  // cannot be recovered from the text.
  const std::vector<std::string> entries{
      entry("BELTTYPE", item.BeltType),
      number("BELTLENGTH", item.BeltLength),
      number("AXESDISTANCE", item.ResAxeDistance),
      number("MOTPULLEY", item.MotDisc.EffDiameter),
      number("FANPULLEY", item.FanDisc.EffDiameter),
      number("TENSION", item.Tension),
      number("BELTCOUNT", item.BeltCount),
      number("FANSPEED", item.ResFanSpeed),
      entry("FANSPEEDDEV", FormatSignificant(2, 0, false, item.SpeedDeviation)),
      entry("ARTNOMOTPULLEY", item.MotDisc.ArtNo),
      entry("ARTNOFANPULLEY", item.FanDisc.ArtNo),
      entry("ARTNOBELT", item.BeltArtNo),
      entry("MOTSOCKET", item.MotDisc.Socket),
      entry("ARTNOMOTSOCKET", item.MotDisc.SocketArtNo),
      entry("FANSOCKET", item.FanDisc.Socket),
      entry("ARTNOFANSOCKET", item.FanDisc.SocketArtNo),
      number("INSTALLTENSION", item.InstallTension),
      number("TIEFE_E", item.TrumDepth),
      number("TIEFE_F", item.TrumDepthPower),
      number("BEARINGLIFE", item.LifeTimeBearing),
  };
  return DelimitedText(entries);
}

}  // namespace zephra
