/*
 * Reads a catalogue request in either form into the call state's search filter and hands the
 * result type back to the caller. Both readers run the check for their form first, then load the
 * request and pass a section of it to one shared function, so a key added there serves both forms.
 * An early return comes before that function, so the filter keeps its earlier values.
 */
#include "blackbox/catalog_request.h"

#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/request_checks.h"
#include "blackbox/request_section.h"

namespace zephra {

namespace {

// The filter keys of a catalogue request, the same in both forms.
std::string ReadCatalogFilter(const TRequestSection& s, TSearchFilter& filter) {
  const std::string resultType = s.Text("ResultType", "Series");
  filter.Freq = s.Text("Frequency");
  filter.Phase = s.Text("Phase");
  filter.Motortype = s.Text("Motortype");
  filter.ERP_Status = s.Integer("ERP_State", -1);
  filter.MainCat = s.Text("MainCategory");
  filter.SubCat = s.Text("SubCategory");
  // The series list itself is wanted: no series condition (the case counts).
  const bool seriesList = resultType == "Series";
  // With "Series" both conditions are emptied even when the request names a series; another result
  // type, "series" in lower case included, reads them from the request.
  filter.Serie = seriesList ? "" : s.Text("Series");
  filter.SerieID = seriesList ? "" : s.Text("SerieID");
  filter.ExFan = s.Text("EX");
  filter.Archiv = s.IsXML() ? s.Text("Archiv") : s.Text("ARCHIV", "0");
  filter.MotorID = s.Integer("MotorID", -1);
  filter.FanLimit = s.Text("FanLimit");
  filter.VoltLimit = s.Text("VoltLimit");
  return resultType;
}

}  // namespace

std::string ReadCatalogRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return "";
  const TRequestText request = LoadRequestText(state);
  return ReadCatalogFilter(TRequestSection(request, "SearchFilter"), state.SearchFilter);
}

std::string ReadCatalogRequestXML(TCallState& state) {
  if (!CheckRequestXML(state)) return "";
  pugi::xml_document doc;
  const std::optional<pugi::xml_node> inputs = LoadRequestXML(state, doc);
  if (!inputs) return "";
  const pugi::xml_node node = XMLFindChild(*inputs, "SearchFilter");
  if (!node) return "";
  return ReadCatalogFilter(TRequestSection(node), state.SearchFilter);
}

}  // namespace zephra
