#include "blackbox/search_request.h"

#include <string>
#include <vector>

#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/request_checks.h"
#include "blackbox/request_section.h"
#include "blackbox/response_files.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// The category key main.sub.series of one MultiCategory entry; "" without main.
std::string CategoryKey(const std::string& main, const std::string& sub, const std::string& serie) {
  if (main.empty()) return "";
  return main + "." + (sub.empty() ? "0" : sub) + "." + (serie.empty() ? "0" : serie);
}

void AddCategory(std::vector<std::string>& keys, const std::string& key) {
  if (!key.empty()) keys.push_back(key);
}

}  // namespace

std::vector<std::string> CategoryKeysText(const TRequestSection& s) {
  std::vector<std::string> keys;
  for (int n = 1; s.KeyExists("MainCategory" + std::to_string(n)); ++n) {
    const std::string i = std::to_string(n);
    AddCategory(keys, CategoryKey(s.Text("MainCategory" + i), s.Text("SubCategory" + i),
                                  s.Text("SerieID" + i)));
  }
  return keys;
}

std::vector<std::string> CategoryKeysXML(pugi::xml_node multi) {
  std::vector<std::string> keys;
  for (pugi::xml_node entry : multi.children()) {
    if (entry.type() != pugi::node_element) continue;
    const TRequestSection s(entry);
    AddCategory(keys,
                CategoryKey(s.Text("MainCategory"), s.Text("SubCategory"), s.Text("SerieID")));
  }
  return keys;
}

namespace {

// Frequency, Phase, Motortype, ERP_State, EX and ARCHIV of [SearchFilter].
void ReadFilterKeys(const TRequestSection& s, TSearchFilter& filter) {
  filter.Freq = s.Text("Frequency");
  filter.Phase = s.Text("Phase");
  filter.Motortype = s.Text("Motortype");
  filter.ERP_Status = s.Integer("ERP_State", -1);
  filter.ExFan = s.Text("EX");
  filter.Archiv = s.Text("Archiv", "0");
}

// The catalogue position: the series of the MultiCategory keys, else the four keys.
void ReadCategories(const TRequestSection& s, const std::vector<std::string>* multi,
                    TZephra& engine, TSearchFilter& filter) {
  if (multi != nullptr) {
    filter.Serie = engine.GenerateSeries(*multi);
    filter.MainCat = filter.SubCat = filter.SerieID = "";
    return;
  }
  filter.Serie = s.Text("Series");
  filter.MainCat = s.Text("MainCategory");
  filter.SubCat = s.Text("SubCategory");
  filter.SerieID = s.Text("SerieID");
}

// A factor that is not above 0 counts as 1.
double Factor(double value) { return value > 0 ? value : 1; }

// The [Fan] keys that search and fan data share.
void ReadFanUnits(const TRequestSection& s, TCallState& state) {
  TZephra& engine = *state.Engine;
  state.Request.VolFact = Factor(s.Number("VolFactor", 1));
  state.Request.PresFact = Factor(s.Number("PresFactor", 1));
  engine.SetUnitSystem(static_cast<TUnitSystem>(s.Integer("UnitSystem", 0)));
  engine.SetNoiseSystem(static_cast<TNoisePowerSystem>(s.Integer("NoiseSystem", 1)));
  engine.SetDensity(s.Number("Density", 1.15));
  engine.SetPressureMode(static_cast<TPressureMode>(s.Integer("PressureMode", 0)));
}

void ReadSearchFan(const TRequestSection& s, TCallState& state) {
  state.SearchFilter.FanLimit = s.Text("FanLimit");
  state.SearchFilter.VoltLimit = s.Text("VoltLimit");
  const int count = s.Integer("Count", 1);
  state.Request.FanCount = count < 1 ? -1 : count;
  ReadFanUnits(s, state);
  state.Engine->SetIgnoreEtaRT(s.Flag("IgnoreBD", false));
  state.Engine->SetDataPrefix(s.Text("DataPrefix"));
}

void ReadSearchPoint(const TRequestSection& s, TCallState& state) {
  TSearchFanRec& rec = state.Request;
  rec.Vol = s.Number("Airflow", 0);
  rec.dp = s.Number("Pressure", 0);
  rec.dpdynFact = s.Number("dpdynFact", 0);
  const double minus = s.IsXML() ? s.Number("minusTol", -1) : s.Integer("minusTol", -1);
  const double plus = s.IsXML() ? s.Number("plusTol", -1) : s.Integer("plusTol", -1);
  state.Engine->SetTolerances(ToleranceWindow(minus, plus, rec.Vol, rec.dp));
  rec.GetSingle = s.IsXML() ? s.Flag("GetSingleData", false) : s.Integer("GetSingleData", 0) != 0;
}

void ReadSearchMotor(const TRequestSection& s, TZephra& engine) {
  engine.SetMotorID(s.Integer("ManufacturerID", 14));
  engine.SetSelectMotor(s.Flag("SelectMotor", false));
  engine.SetMotSize(s.Text("Size"));
  engine.SetMotPoles(s.Text("Poles"));
  engine.SetMotBauform(s.Text("MountingType"));
  engine.SetMotPower(s.Float("Power", 0));
  engine.SetMotProt(s.Text("Protection"));
}

void ReadGeometry(const TRequestSection& s, TCallState& state) {
  TZephra& engine = *state.Engine;
  const int unit = s.Integer("Unit", -1);
  engine.SetGeoSystem(unit < 0 ? gsmm : static_cast<TGeoSystem>(unit));
  engine.SetFreeHeight(unit < 0 ? -1 : s.Number("Height", 0));
  engine.SetFreeWidth(unit < 0 ? -1 : s.Number("Width", 0));
  engine.SetFreeLength(unit < 0 ? -1 : s.Number("Length", 0));
  state.Request.WithMLose = unit >= 0 && s.Flag("InstallPressureDrop", false);
  engine.SetusedRLTFactor(s.Float("RLTFact", 0));
  engine.SetuseRLTCalculation(s.Flag("RLTCalc", false));
}

// FanBG<n>, Horizontal<n>, Vertical<n>, CheckMech<n> of [CustomPlenivo].
void ReadCustomGridsText(const TRequestSection& s, TZephra& engine) {
  engine.ClearCustFG();
  for (int n = 1; s.KeyExists("FanBG" + std::to_string(n)); ++n) {
    const std::string i = std::to_string(n);
    engine.AddCustFG(s.Integer("FanBG" + i, 0), s.Integer("Horizontal" + i, 0),
                     s.Integer("Vertical" + i, 0), s.Flag("CheckMech" + i, true));
  }
}

// Every child element of CustomPlenivo, in document order.
void ReadCustomGridsXML(pugi::xml_node grids, TZephra& engine) {
  engine.ClearCustFG();
  for (pugi::xml_node grid : grids.children()) {
    if (grid.type() != pugi::node_element) continue;
    const TRequestSection s(grid);
    engine.AddCustFG(s.Integer("FanBG"), s.Integer("Horizontal"), s.Integer("Vertical"),
                     s.Flag("CheckMech", false));
  }
}

void ClearRequest(TCallState& state) {
  state.SearchFilter.Clear();
  state.Request.Clear();
}

// The fan-data [Fan] keys; FixedVoltage only ever switches the curve type on.
void ReadFanDataFan(const TRequestSection& s, TCallState& state) {
  TSearchFanRec& rec = state.Request;
  rec.FanType = s.Text("FanType");
  const int count = s.Integer("Count", 1);
  rec.FanCount = s.IsXML() ? (count < 1 ? -1 : count) : (count <= 0 ? 1 : count);
  ReadFanUnits(s, state);
  rec.PointCount = s.Integer("PointCount", 20) - 1;
  if (s.Flag("FixedVoltage", false)) state.Engine->SetCurveType(ctFixedVoltage);
}

void ReadFanDataPoint(const TRequestSection& s, TSearchFanRec& rec) {
  rec.Vol = s.Number("Airflow", 0);
  rec.dp = s.Number("Pressure", 0);
  rec.dpdynFact = s.Number("dpdynFact", 0);
  rec.Speed = s.Number("Speed", 0);
}

void ReadFanDataMotor(const TRequestSection& s, TZephra& engine, int defaultID) {
  engine.SetMotorID(s.Integer("ManufacturerID", defaultID));
  engine.SetMotSize(s.Text("Size"));
  engine.SetMotPower(s.Number("Power", -1));
  engine.SetMotBauform(s.Text("MountingType", s.IsXML() ? "" : "B3"));
  engine.SetMotPoles(s.Text("Poles"));
  engine.SetMotProt(s.Text("Protection"));
}

// The XML element a reader needs; a missing one writes the input error.
bool Required(TCallState& state, pugi::xml_node node, const char* solution) {
  if (node) return true;
  WriteErrorXML(state, "InputError", solution);
  return false;
}

// The Inputs root of an XML search or fan-data request and its SearchFilter element,
// which both need; an empty filter node when the request is missing, not
// well-formed or has no SearchFilter (the error response is written).
pugi::xml_node SearchFilterXML(TCallState& state, pugi::xml_document& doc, pugi::xml_node& inputs) {
  if (!CheckRequestXML(state)) return {};
  const std::optional<pugi::xml_node> loaded = LoadRequestXML(state, doc);
  if (!loaded) return {};
  inputs = *loaded;
  const pugi::xml_node filter = XMLFindChild(inputs, "SearchFilter");
  Required(state, filter, "SearchFilter is missing");
  return filter;
}

}  // namespace

TToleranz ToleranceWindow(double minus, double plus, double vol, double dp) {
  TToleranz t;
  t.used = minus >= 0 || plus >= 0;
  t.minus = minus;
  t.plus = plus;
  // Pressure follows the square of the flow when there is a flow.
  const auto limits = [&](double percent, double sign, double& af, double& p) {
    const double f = (100 + sign * percent) / 100;
    af = percent >= 0 ? vol * f : vol;
    p = percent < 0 ? dp : (vol > 0 ? dp * f * f : dp * f);
  };
  limits(minus, -1, t.minAF, t.mindp);
  limits(plus, +1, t.maxAF, t.maxdp);
  return t;
}

bool ReadSearchRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return false;
  const TRequestText request = LoadRequestText(state);
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  const TRequestSection filter(request, "SearchFilter");
  ReadFilterKeys(filter, state.SearchFilter);
  state.SearchFilter.MotorID = TRequestSection(request, "Motor").Integer("ManufacturerID", -1);
  const TRequestSection multi(request, "MultiCategory");
  const std::vector<std::string> keys = CategoryKeysText(multi);
  ReadCategories(filter, multi.Exists() ? &keys : nullptr, engine, state.SearchFilter);
  ReadSearchFan(TRequestSection(request, "Fan"), state);
  ReadSearchPoint(TRequestSection(request, "OperatingPoint"), state);
  engine.SetDiscount(TRequestSection(request, "PriceCalc").Number("Discount", 0));
  ReadSearchMotor(TRequestSection(request, "Motor"), engine);
  ReadGeometry(TRequestSection(request, "Geometry"), state);
  ReadCustomGridsText(TRequestSection(request, "CustomPlenivo"), engine);
  return true;
}

bool ReadSearchRequestXML(TCallState& state) {
  pugi::xml_document doc;
  pugi::xml_node inputs;
  const pugi::xml_node filterNode = SearchFilterXML(state, doc, inputs);
  if (!filterNode) return false;
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  const TRequestSection filter(filterNode);
  ReadFilterKeys(filter, state.SearchFilter);
  const pugi::xml_node multi = XMLFindChild(filterNode, "MultiCategory");
  const std::vector<std::string> keys = CategoryKeysXML(multi);
  ReadCategories(filter, multi ? &keys : nullptr, engine, state.SearchFilter);
  ReadSearchFan(TRequestSection(XMLFindChild(inputs, "Fan")), state);
  ReadSearchPoint(TRequestSection(XMLFindChild(inputs, "OperatingPoint")), state);
  ReadSearchMotor(TRequestSection(XMLFindChild(inputs, "Motor")), engine);
  engine.SetDiscount(TRequestSection(XMLFindChild(inputs, "PriceCalc")).Number("Discount", 0));
  ReadGeometry(TRequestSection(XMLFindChild(inputs, "Geometry")), state);
  ReadCustomGridsXML(XMLFindChild(inputs, "CustomPlenivo"), engine);
  return true;
}

bool ReadFanDataRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return false;
  const TRequestText request = LoadRequestText(state);
  TZephra& engine = *state.Engine;
  state.SearchFilter.Clear();
  ReadFilterKeys(TRequestSection(request, "SearchFilter"), state.SearchFilter);
  const TRequestSection motor(request, "Motor");
  state.SearchFilter.MotorID = motor.Integer("ManufacturerID", -1);
  const TRequestSection fan(request, "Fan");
  const TRequestSection point(request, "OperatingPoint");
  ReadFanDataFan(fan, state);
  const bool ignoreBD = fan.Flag("IgnoreBD", false);
  engine.SetIgnoreEtaRT(ignoreBD);
  engine.SetBDSpeed(ignoreBD ? 0 : point.Number("BDSpeed", 0));
  engine.SetBDPower(ignoreBD ? 0 : point.Number("BDPower", 0));
  ReadFanDataPoint(point, state.Request);
  ReadFanDataMotor(motor, engine, 14);
  engine.SetDiscount(TRequestSection(request, "PriceCalc").Number("Discount", 0));
  return true;
}

bool ReadFanDataRequestXML(TCallState& state) {
  pugi::xml_document doc;
  pugi::xml_node inputs;
  const pugi::xml_node filterNode = SearchFilterXML(state, doc, inputs);
  if (!filterNode) return false;
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  ReadFilterKeys(TRequestSection(filterNode), state.SearchFilter);
  const pugi::xml_node fanNode = XMLFindChild(inputs, "Fan");
  if (!Required(state, fanNode, "Fan is missing")) return false;
  const TRequestSection fan(fanNode);
  ReadFanDataFan(fan, state);
  state.SearchFilter.FanLimit = fan.Text("FanLimit");
  state.SearchFilter.VoltLimit = fan.Text("VoltLimit");
  engine.SetIgnoreEtaRT(fan.Flag("IgnoreBD", false));
  engine.SetDataPrefix(fan.Text("DataPrefix"));
  engine.SetBDSpeed(0);
  engine.SetBDPower(0);
  const TRequestSection point(XMLFindChild(inputs, "OperatingPoint"));
  if (point.Exists()) {
    ReadFanDataPoint(point, state.Request);
    if (!engine.IgnoreEtaRT()) {
      engine.SetBDSpeed(point.Number("BDSpeed", 0));
      engine.SetBDPower(point.Number("BDPower", 0));
    }
  }
  const TRequestSection motor(XMLFindChild(inputs, "Motor"));
  if (motor.Exists())
    ReadFanDataMotor(motor, engine, -1);
  else
    engine.SetMotorID(-1);
  engine.SetDiscount(TRequestSection(XMLFindChild(inputs, "PriceCalc")).Number("Discount", 0));
  return true;
}

}  // namespace zephra
