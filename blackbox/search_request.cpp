#include "blackbox/search_request.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/text/text_routines.h"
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

// The ranges of the numbers a search or fan-data request carries, wide enough for
// every unit system.
constexpr TRange kAirflow{0, 1e7};
constexpr TRange kAirflowAboveZero{0, 1e7, true};
constexpr TRange kPressure{0, 1e6};
constexpr TRange kDensity{kMinDensity, kMaxDensity};
constexpr TRange kSpeed{0, 1e5};
constexpr TRange kFactor{-1e6, 100};  // not above 0 counts as 1
constexpr TRange kDynamicFactor{0, 10};
constexpr TRange kDiscount{0, 100};
constexpr TRange kPower{-1, 1e5};
constexpr TRange kSize{-1, 1e6};
constexpr int kMaxFanCount = 1000;
constexpr int kMaxPointCount = 1000;
constexpr int kMaxGridSide = 100;

// A frequency filter is empty or names 50 and/or 60 Hz ("50", "60Hz", "50;60").
bool IsFrequencyFilter(const std::string& text) {
  std::string rest = UpperCaseAZ(text);
  for (char& c : rest)
    if (c == ';' || c == ',' || c == '/' || c == ' ') c = ' ';
  std::size_t start = 0;
  while ((start = rest.find_first_not_of(' ', start)) != std::string::npos) {
    const std::size_t end = std::min(rest.find(' ', start), rest.size());
    const std::string part = rest.substr(start, end - start);
    if (part != "50" && part != "60" && part != "50HZ" && part != "60HZ") return false;
    start = end;
  }
  return true;
}

// Frequency, Phase, Motortype, ERP_State, EX and ARCHIV of [SearchFilter].
void ReadFilterKeys(const TRequestSection& s, TSearchFilter& filter, TInputCheck& check) {
  filter.Freq = s.Text("Frequency");
  if (!IsFrequencyFilter(filter.Freq)) check.Fault("Frequency", "empty, 50Hz or 60Hz");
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
void ReadFanUnits(const TRequestSection& s, TCallState& state, TInputCheck& check) {
  TZephra& engine = *state.Engine;
  state.Request.VolFact = Factor(check.Number(s, "VolFactor", 1, kFactor));
  state.Request.PresFact = Factor(check.Number(s, "PresFactor", 1, kFactor));
  engine.SetUnitSystem(static_cast<TUnitSystem>(check.Integer(s, "UnitSystem", 0, 0, uslsPA)));
  engine.SetNoiseSystem(
      static_cast<TNoisePowerSystem>(check.Integer(s, "NoiseSystem", 1, nps_NW, nps_AW)));
  engine.SetDensity(check.Number(s, "Density", 1.15, kDensity));
  engine.SetPressureMode(
      static_cast<TPressureMode>(check.Integer(s, "PressureMode", 0, pmStatic, pmTotal)));
}

// The fan count: any value below 1 stands for the reader's own (an open count in a
// search); at most kMaxFanCount.
int FanCountOf(const TRequestSection& s, TInputCheck& check) {
  return check.Integer(s, "Count", 1, std::numeric_limits<int>::min(), kMaxFanCount);
}

void ReadSearchFan(const TRequestSection& s, TCallState& state, TInputCheck& check) {
  state.SearchFilter.FanLimit = s.Text("FanLimit");
  state.SearchFilter.VoltLimit = s.Text("VoltLimit");
  const int count = FanCountOf(s, check);
  state.Request.FanCount = count < 1 ? -1 : count;
  ReadFanUnits(s, state, check);
  state.Engine->SetIgnoreEtaRT(s.Flag("IgnoreBD", false));
  state.Engine->SetDataPrefix(s.Text("DataPrefix"));
}

// The target point of a search or of fan data. An airflow is 0 (none: the point at no
// flow) or more; one that needs a flow (the search of an open fan count, which sizes its
// grids by it) says so where a negative one is refused, and leaves the refusal of none to
// the command.
void ReadTarget(const TRequestSection& s, TSearchFanRec& rec, bool needsFlow, TInputCheck& check) {
  const std::optional<double> airflow = s.NumberIfReadable("Airflow", 0);
  const bool none = airflow && *airflow == 0;
  rec.Vol = check.Number(s, "Airflow", 0, needsFlow && !none ? kAirflowAboveZero : kAirflow);
  rec.dp = check.Number(s, "Pressure", 0, kPressure);
  rec.dpdynFact = check.Number(s, "dpdynFact", 0, kDynamicFactor);
}

// A tolerance in percent: below 0 no limit on that side.
double Tolerance(const TRequestSection& s, std::string_view key, double max, TInputCheck& check) {
  if (s.IsXML()) return check.Number(s, key, -1, {-1, max});
  return check.Integer(s, key, -1, -1, static_cast<int>(max));
}

void ReadSearchPoint(const TRequestSection& s, TCallState& state, TInputCheck& check) {
  TSearchFanRec& rec = state.Request;
  ReadTarget(s, rec, rec.FanCount < 1, check);
  const double minus = Tolerance(s, "minusTol", 100, check);
  const double plus = Tolerance(s, "plusTol", 1000, check);
  state.Engine->SetTolerances(ToleranceWindow(minus, plus, rec.Vol, rec.dp));
  rec.GetSingle = s.IsXML() ? s.Flag("GetSingleData", false) : s.Integer("GetSingleData", 0) != 0;
}

void ReadSearchMotor(const TRequestSection& s, TZephra& engine, TInputCheck& check) {
  engine.SetMotorID(s.Integer("ManufacturerID", 14));
  engine.SetSelectMotor(s.Flag("SelectMotor", false));
  engine.SetMotSize(s.Text("Size"));
  engine.SetMotPoles(s.Text("Poles"));
  engine.SetMotBauform(s.Text("MountingType"));
  check.Number(s, "Power", 0, kPower);
  engine.SetMotPower(s.Float("Power", 0));
  engine.SetMotProt(s.Text("Protection"));
}

void ReadGeometry(const TRequestSection& s, TCallState& state, TInputCheck& check) {
  TZephra& engine = *state.Engine;
  const int unit = check.Integer(s, "Unit", -1, -1, gsinch);
  engine.SetGeoSystem(unit < 0 ? gsmm : static_cast<TGeoSystem>(unit));
  engine.SetFreeHeight(unit < 0 ? -1 : check.Number(s, "Height", 0, kSize));
  engine.SetFreeWidth(unit < 0 ? -1 : check.Number(s, "Width", 0, kSize));
  engine.SetFreeLength(unit < 0 ? -1 : check.Number(s, "Length", 0, kSize));
  state.Request.WithMLose = unit >= 0 && s.Flag("InstallPressureDrop", false);
  check.Number(s, "RLTFact", 0, kFactor);
  engine.SetusedRLTFactor(s.Float("RLTFact", 0));
  engine.SetuseRLTCalculation(s.Flag("RLTCalc", false));
}

// One custom fan grid: its size and its fans side by side and one above the other.
void AddCustomGrid(const TRequestSection& s, const std::string& n, bool checkMech, TZephra& engine,
                   TInputCheck& check) {
  engine.AddCustFG(s.Integer("FanBG" + n, 0),
                   check.Integer(s, "Horizontal" + n, 0, 0, kMaxGridSide),
                   check.Integer(s, "Vertical" + n, 0, 0, kMaxGridSide), checkMech);
}

// FanBG<n>, Horizontal<n>, Vertical<n>, CheckMech<n> of [CustomPlenivo].
void ReadCustomGridsText(const TRequestSection& s, TZephra& engine, TInputCheck& check) {
  engine.ClearCustFG();
  for (int n = 1; s.KeyExists("FanBG" + std::to_string(n)); ++n) {
    const std::string i = std::to_string(n);
    AddCustomGrid(s, i, s.Flag("CheckMech" + i, true), engine, check);
  }
}

// Every child element of CustomPlenivo, in document order.
void ReadCustomGridsXML(pugi::xml_node grids, TZephra& engine, TInputCheck& check) {
  engine.ClearCustFG();
  for (pugi::xml_node grid : grids.children()) {
    if (grid.type() != pugi::node_element) continue;
    const TRequestSection s(grid);
    AddCustomGrid(s, "", s.Flag("CheckMech", false), engine, check);
  }
}

// What an earlier call left in the engine (a search carries the power unit, data
// prefix and belt-drive values of its last candidates and the values of its request
// that fan data does not read: tolerance window, motor selection, space, fan grids;
// fan data its curve type) goes back to a fresh library's values before a search or
// fan-data request is read: the power unit then follows the request's motor
// manufacturer, the rest the request.
void ResetCarriedState(TZephra& engine) {
  engine.SetPowerSystem(puKW);
  engine.SetDataPrefix("");
  engine.SetBeltDrive(0, 0);
  engine.SetCurveType(ctNormal);
  TToleranz none;
  none.Clear();
  engine.SetTolerances(none);
  engine.SetSelectMotor(false);
  engine.SetGeoSystem(gsmm);
  engine.SetFreeHeight(0);
  engine.SetFreeWidth(0);
  engine.SetFreeLength(0);
  engine.SetusedRLTFactor(0);
  engine.SetuseRLTCalculation(false);
  engine.ClearCustFG();
}

void ClearRequest(TCallState& state) {
  state.SearchFilter.Clear();
  state.Request.Clear();
  ResetCarriedState(*state.Engine);
}

// The fan-data [Fan] keys; FixedVoltage only ever switches the curve type on.
void ReadFanDataFan(const TRequestSection& s, TCallState& state, TInputCheck& check) {
  TSearchFanRec& rec = state.Request;
  rec.FanType = s.Text("FanType");
  const int count = FanCountOf(s, check);
  rec.FanCount = s.IsXML() ? (count < 1 ? -1 : count) : (count <= 0 ? 1 : count);
  ReadFanUnits(s, state, check);
  const int points = check.Integer(s, "PointCount", 20, 0, kMaxPointCount);
  rec.PointCount = points > std::numeric_limits<int>::min() ? points - 1 : points;
  if (s.Flag("FixedVoltage", false)) state.Engine->SetCurveType(ctFixedVoltage);
}

void ReadFanDataPoint(const TRequestSection& s, TSearchFanRec& rec, TInputCheck& check) {
  ReadTarget(s, rec, false, check);
  rec.PointGiven = s.KeyExists("Airflow") || s.KeyExists("Pressure");
  rec.Speed = check.Number(s, "Speed", 0, kSpeed);
}

// The belt drive's speed and power at the operating point.
void ReadBeltDrivePoint(const TRequestSection& s, TZephra& engine, TInputCheck& check) {
  engine.SetBDSpeed(check.Number(s, "BDSpeed", 0, kSpeed));
  engine.SetBDPower(check.Number(s, "BDPower", 0, kPower));
}

void ReadFanDataMotor(const TRequestSection& s, TZephra& engine, int defaultID,
                      TInputCheck& check) {
  engine.SetMotorID(s.Integer("ManufacturerID", defaultID));
  engine.SetMotSize(s.Text("Size"));
  engine.SetMotPower(check.Number(s, "Power", -1, kPower));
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

bool ReadSearchRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return false;
  const TRequestText request = LoadRequestText(state);
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  TInputCheck check;
  const TRequestSection filter(request, "SearchFilter");
  ReadFilterKeys(filter, state.SearchFilter, check);
  state.SearchFilter.MotorID = TRequestSection(request, "Motor").Integer("ManufacturerID", -1);
  const TRequestSection multi(request, "MultiCategory");
  const std::vector<std::string> keys = CategoryKeysText(multi);
  ReadCategories(filter, multi.Exists() ? &keys : nullptr, engine, state.SearchFilter);
  ReadSearchFan(TRequestSection(request, "Fan"), state, check);
  ReadSearchPoint(TRequestSection(request, "OperatingPoint"), state, check);
  engine.SetDiscount(check.Number(TRequestSection(request, "PriceCalc"), "Discount", 0, kDiscount));
  ReadSearchMotor(TRequestSection(request, "Motor"), engine, check);
  ReadGeometry(TRequestSection(request, "Geometry"), state, check);
  ReadCustomGridsText(TRequestSection(request, "CustomPlenivo"), engine, check);
  state.InputFault = check.Solution();
  return true;
}

bool ReadSearchRequestXML(TCallState& state) {
  pugi::xml_document doc;
  pugi::xml_node inputs;
  const pugi::xml_node filterNode = SearchFilterXML(state, doc, inputs);
  if (!filterNode) return false;
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  TInputCheck check;
  const TRequestSection filter(filterNode);
  ReadFilterKeys(filter, state.SearchFilter, check);
  const pugi::xml_node multi = XMLFindChild(filterNode, "MultiCategory");
  const std::vector<std::string> keys = CategoryKeysXML(multi);
  ReadCategories(filter, multi ? &keys : nullptr, engine, state.SearchFilter);
  ReadSearchFan(TRequestSection(XMLFindChild(inputs, "Fan")), state, check);
  ReadSearchPoint(TRequestSection(XMLFindChild(inputs, "OperatingPoint")), state, check);
  ReadSearchMotor(TRequestSection(XMLFindChild(inputs, "Motor")), engine, check);
  engine.SetDiscount(
      check.Number(TRequestSection(XMLFindChild(inputs, "PriceCalc")), "Discount", 0, kDiscount));
  ReadGeometry(TRequestSection(XMLFindChild(inputs, "Geometry")), state, check);
  ReadCustomGridsXML(XMLFindChild(inputs, "CustomPlenivo"), engine, check);
  state.InputFault = check.Solution();
  return true;
}

bool ReadFanDataRequestText(TCallState& state) {
  if (!CheckRequestText(state)) return false;
  const TRequestText request = LoadRequestText(state);
  TZephra& engine = *state.Engine;
  state.SearchFilter.Clear();
  ResetCarriedState(engine);
  TInputCheck check;
  ReadFilterKeys(TRequestSection(request, "SearchFilter"), state.SearchFilter, check);
  const TRequestSection motor(request, "Motor");
  state.SearchFilter.MotorID = motor.Integer("ManufacturerID", -1);
  const TRequestSection fan(request, "Fan");
  const TRequestSection point(request, "OperatingPoint");
  ReadFanDataFan(fan, state, check);
  const bool ignoreBD = fan.Flag("IgnoreBD", false);
  engine.SetIgnoreEtaRT(ignoreBD);
  engine.SetBDSpeed(0);
  engine.SetBDPower(0);
  if (!ignoreBD) ReadBeltDrivePoint(point, engine, check);
  ReadFanDataPoint(point, state.Request, check);
  ReadFanDataMotor(motor, engine, 14, check);
  engine.SetDiscount(check.Number(TRequestSection(request, "PriceCalc"), "Discount", 0, kDiscount));
  state.InputFault = check.Solution();
  return true;
}

bool ReadFanDataRequestXML(TCallState& state) {
  pugi::xml_document doc;
  pugi::xml_node inputs;
  const pugi::xml_node filterNode = SearchFilterXML(state, doc, inputs);
  if (!filterNode) return false;
  TZephra& engine = *state.Engine;
  ClearRequest(state);
  TInputCheck check;
  ReadFilterKeys(TRequestSection(filterNode), state.SearchFilter, check);
  const pugi::xml_node fanNode = XMLFindChild(inputs, "Fan");
  if (!Required(state, fanNode, "Fan is missing")) return false;
  const TRequestSection fan(fanNode);
  ReadFanDataFan(fan, state, check);
  state.SearchFilter.FanLimit = fan.Text("FanLimit");
  state.SearchFilter.VoltLimit = fan.Text("VoltLimit");
  engine.SetIgnoreEtaRT(fan.Flag("IgnoreBD", false));
  engine.SetDataPrefix(fan.Text("DataPrefix"));
  engine.SetBDSpeed(0);
  engine.SetBDPower(0);
  const TRequestSection point(XMLFindChild(inputs, "OperatingPoint"));
  if (point.Exists()) {
    ReadFanDataPoint(point, state.Request, check);
    if (!engine.IgnoreEtaRT()) ReadBeltDrivePoint(point, engine, check);
  }
  const TRequestSection motor(XMLFindChild(inputs, "Motor"));
  if (motor.Exists())
    ReadFanDataMotor(motor, engine, -1, check);
  else
    engine.SetMotorID(-1);
  engine.SetDiscount(
      check.Number(TRequestSection(XMLFindChild(inputs, "PriceCalc")), "Discount", 0, kDiscount));
  state.InputFault = check.Solution();
  return true;
}

}  // namespace zephra
