/*
 * Fills the call state's belt-drive object from a request file in text or XML form. Both readers
 * check the request, load it and wrap its input part in a TRequestSection, through which one
 * shared function reads the keys, so defaults and key names stay the same for both forms.
 */
#include "blackbox/belt_drive_request.h"

#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/request_checks.h"
#include "blackbox/request_section.h"
#include "blackbox/response_files.h"

namespace zephra {

namespace {

// The keys of both forms; the text form reads the powers and C2 as floats and the
// tolerances as integers, the XML form all four as numbers.
void ReadBeltDriveInput(const TRequestSection& s, TBeltDrive& drive) {
  // Has to come before the reads, since a reset after them would discard the values just taken
  // from the request.
  drive.ClearData(true);
  drive.FanType = s.Text("FanType");
  drive.Design = s.Text("Position");
  drive.MotorSize = s.Text("MotorSize");
  drive.SelBeltType = s.Text("BeltType", "ALL");
  drive.minBeltCount = s.Integer("minCount", 1);
  drive.PShaftFan = s.Float("FanShaftPower", 0);
  drive.PNomMot = s.Float("MotNomPower", 0);
  drive.c2 = s.Float("C2", 1.4);
  drive.posTol = s.IsXML() ? s.Number("pTol", 4) : s.Integer("pTol", 4);
  drive.negTol = s.IsXML() ? s.Number("nTol", 4) : s.Integer("nTol", 4);
  drive.MotShaft = s.Integer("MotShaftDiameter", 0);
  drive.nNomMot = s.Integer("MotNomSpeed", 0);
  drive.nFan = s.Integer("FanSpeed", 0);
  drive.nFanMax = s.Integer("maxFanSpeed", 0);
}

}  // namespace

bool ReadBeltDriveRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return false;
  const TRequestText request = LoadRequestText(state);
  ReadBeltDriveInput(TRequestSection(request, "Input"), *state.BeltDrive);
  return true;
}

bool ReadBeltDriveRequestXML(TCallState& state) {
  if (!CheckRequestXML(state)) return false;
  pugi::xml_document doc;
  // The document is declared outside the load because it owns the tree that the returned node
  // points into; it must outlive every read from input.
  const std::optional<pugi::xml_node> inputs = LoadRequestXML(state, doc);
  if (!inputs) return false;
  const pugi::xml_node input = XMLFindChild(*inputs, "Input");
  // An XML request without the element ends here, before the belt-drive object is touched, so its
  // earlier inputs remain.
  if (!input) {
    WriteErrorXML(state, "InputError", "Input is missing");
    return false;
  }
  ReadBeltDriveInput(TRequestSection(input), *state.BeltDrive);
  return true;
}

}  // namespace zephra
