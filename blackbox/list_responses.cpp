/*
 * Each writer collects its whole content in memory first, as INI-style lines or as an XML
 * document, and hands it over in one save call at its end. The text and XML writers come in pairs
 * that draw on the same source. The version writers read the catalogue through the engine's
 * database connection, the catalogue and ErP writers let the engine produce the entries, and the
 * motor writers walk the list in the call state. Engine or Motors must therefore be set before the
 * writer that uses it is called.
 */
#include "blackbox/list_responses.h"

#include <vector>

#include "base/db/connection_owner.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/response_files.h"
#include "blackbox/zephra_bb.h"

namespace zephra {

namespace {

// The database version and date of the catalogue (empty for an empty table Version).
std::pair<std::string, std::string> DatabaseVersion(TZephra& engine) {
  std::string version, date;
  // Taken before StartZephraConn, because afterwards the connection would count as open in any
  // case. It lets the function close only a connection that it opened itself, so a caller already
  // working on an open one keeps it.
  const bool wasOpen = engine.MyADOCom().Connected();
  engine.StartZephraConn();
  engine.GetDBVersionInfo(version, date);
  if (!wasOpen) engine.StopZephraConn();
  return {version, date};
}

}  // namespace

void WriteVersionText(TCallState& state) {
  std::vector<std::string> lines{"[DLL_Info]", std::string("Version=") + kLibraryVersion,
                                 std::string("Date=") + kLibraryDate};
  const auto [version, date] = DatabaseVersion(*state.Engine);
  lines.insert(lines.end(), {"[DB_Info]", "Version=" + version, "Date=" + date});
  // The version response is saved as Windows-1252, while the motor, catalogue and ErP texts use
  // teData, which SaveResponseText writes as UTF-16.
  SaveResponseText(state, lines, TTextEncoding::teAnsi);
}

void WriteVersionXML(TCallState& state) {
  pugi::xml_document doc = NewResponseXML();
  const pugi::xml_node dll = XMLAddChildKind(ResponseRoot(doc), "DLL_Info");
  XMLAddChildStr(dll, "Version", kLibraryVersion);
  XMLAddChildStr(dll, "Date", kLibraryDate);
  const auto [version, date] = DatabaseVersion(*state.Engine);
  const pugi::xml_node db = XMLAddChildKind(ResponseRoot(doc), "DB_Info");
  XMLAddChildStr(db, "Version", version);
  XMLAddChildStr(db, "Date", date);
  SaveResponseXML(state, doc);
}

// The text form numbers the motors from 0, the XML form from 1.
void WriteMotorsText(TCallState& state) {
  const TMotorList& motors = *state.Motors;
  std::vector<std::string> lines{"[Motors]", "Count=" + std::to_string(motors.Count())};
  for (int i = 0; i < motors.Count(); ++i) {
    const TMotorItem& motor = *motors.GetItem(i);
    lines.insert(lines.end(),
                 {"[Motor" + std::to_string(i) + "]", "Manufacturer=" + motor.Hersteller,
                  "ManufacturerID=" + std::to_string(motor.MotID),
                  "Frequency=" + LibraryNumberText(motor.Frequenz),
                  "PowerUnit=" + std::to_string(static_cast<int>(motor.PowerUnit))});
  }
  SaveResponseText(state, lines, TTextEncoding::teData);
}

void WriteMotorsXML(TCallState& state) {
  const TMotorList& motors = *state.Motors;
  pugi::xml_document doc = NewResponseXML();
  const pugi::xml_node list = XMLAddChildKind(ResponseRoot(doc), "Motors");
  XMLAddChildInt(list, "Count", motors.Count());
  for (int i = 0; i < motors.Count(); ++i) {
    const TMotorItem& motor = *motors.GetItem(i);
    // Two motors become Motor1 and Motor2 here, but [Motor0] and [Motor1] in the text response, so
    // an index cannot be carried from one form to the other.
    const pugi::xml_node node = XMLAddChildKind(list, "Motor" + std::to_string(i + 1));
    XMLAddChildStr(node, "Manufactruer", motor.Hersteller);  // spelled so
    XMLAddChildInt(node, "ManufacturerID", motor.MotID);
    XMLAddChildFloat(node, "Frequency", motor.Frequenz);
    XMLAddChildInt(node, "PowerUnit", static_cast<int>(motor.PowerUnit));
  }
  SaveResponseXML(state, doc);
}

void WriteCatalogText(TCallState& state, const std::string& resultType) {
  // Returns before the save, so this call neither creates nor replaces a response file.
  if (resultType.empty()) return;
  const std::string type = UpperCaseAZ(resultType);
  std::string text;
  // A type that matches neither name leaves the text empty, but the save below still runs and the
  // caller finds a response file.
  if (type == "SERIES") text = state.Engine->SeriesList();
  if (type == "FANS") text = state.Engine->FansList();
  SaveResponseText(state, SplitTextLines(text), TTextEncoding::teData);
}

void WriteCatalogXML(TCallState& state, const std::string& resultType) {
  if (resultType.empty()) return;
  const std::string type = UpperCaseAZ(resultType);
  // The root and its File-Version exist before the type is looked at, so an unknown type still
  // gives a well-formed document.
  pugi::xml_document doc = NewResponseXML();
  if (type == "SERIES") state.Engine->WriteSeries(ResponseRoot(doc));
  if (type == "FANS") state.Engine->WriteFans(ResponseRoot(doc));
  SaveResponseXML(state, doc);
}

void WriteErPStatesText(TCallState& state) {
  // The engine gives the states as one string; it is split because SaveResponseText puts CR LF
  // after each line it receives.
  SaveResponseText(state, SplitTextLines(state.Engine->ErPList()), TTextEncoding::teData);
}

void WriteErPStatesXML(TCallState& state) {
  pugi::xml_document doc = NewResponseXML();
  state.Engine->WriteERPStates(ResponseRoot(doc));
  SaveResponseXML(state, doc);
}

}  // namespace zephra
