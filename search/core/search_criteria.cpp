#include "search/core/search_criteria.h"

#include <algorithm>
#include <set>

#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"

namespace zephra {

std::string FrequencyCriterion(const TFilterButtons& Buttons) {
  std::string freq = Buttons.Hz50 ? "50Hz" : "";
  if (Buttons.Hz60) freq += freq.empty() ? "60Hz" : ";60Hz";
  return freq;
}

std::string MotorTypeCriterion(const TFilterButtons& Buttons) {
  std::vector<std::string> kinds;
  if (Buttons.AC) kinds.push_back("AC");
  if (Buttons.EC) kinds.push_back("EC");
  if (Buttons.IEC) kinds.push_back("IEC");
  std::string text;
  for (const std::string& kind : kinds) text += (text.empty() ? "" : ";") + kind;
  return text;
}

std::string PhaseCriterion(const TFilterButtons& Buttons) {
  return Buttons.Phase == 1 ? "1" : Buttons.Phase == 3 ? "3" : "";
}

// --- Tolerance --------------------------------------------------------------------

TToleranz ReadTolerance(const TToleranceInput& Input, double Vol, double dp) {
  const double minus = Input.MinTolAllowed ? ParseFloatDef(Input.Minus, 0) : 0;
  const double plus = ParseFloatDef(Input.Plus, 0);
  TToleranz tol = ToleranceWindow(minus, plus, Vol, dp);
  tol.used = Input.Used && !(minus == 0 && plus == 0);
  return tol;
}

bool MinusToleranceTyped(const std::string& Text, bool& MinTolAllowed, bool& ShowWarning) {
  const std::string_view text = TrimBlanks(Text);
  if (text.empty() || !IsDigitText(text.front() == '-' ? text.substr(1) : text)) return false;
  const int value = ParseIntDef(text, 0);
  ShowWarning = value > 100;
  MinTolAllowed = value <= 100;
  return true;
}

// --- The pages' filter ------------------------------------------------------------

void SetCategoryCodes(const std::string& Codes, TSearchFilter& Filter) {
  Filter.MainCat.clear();
  Filter.SubCat.clear();
  Filter.SerieID.clear();
  if (Codes.empty()) return;
  bool first = true;
  for (const std::string& code : SplitStrict(Codes, ';')) {
    if (code.empty()) continue;
    const std::vector<std::string> parts = SplitStrict(code, '.');
    std::string* fields[] = {&Filter.MainCat, &Filter.SubCat, &Filter.SerieID};
    for (std::size_t i = 0; i < 3; ++i) {
      if (!first) *fields[i] += ";";
      if (i < parts.size()) *fields[i] += parts[i];
    }
    first = false;
  }
}

namespace {

// The target and tolerance of the typed operating point.
void ReadTarget(const std::string& Airflow, const std::string& Pressure,
                const TToleranceInput& Tolerance, TSearchInputs& Inputs) {
  Inputs.Vol = ReadTypedFigure(Airflow).value_or(0);
  Inputs.dp = ReadTypedFigure(Pressure).value_or(0);
  Inputs.Tol = ReadTolerance(Tolerance, Inputs.Vol, Inputs.dp);
}

void SetCommonButtons(const TFilterButtons& Buttons, TSearchFilter& Filter) {
  Filter.ExFan = Buttons.Ex ? "-1" : "0";
  Filter.Archiv = Buttons.Archived ? "-1" : "0";
  Filter.Freq = FrequencyCriterion(Buttons);
  Filter.Phase = PhaseCriterion(Buttons);
}

}  // namespace

TSearchInputs BuildPageFilter(const TPageCriteria& Criteria) {
  TSearchInputs inputs;
  TSearchFilter& filter = inputs.Filter;
  filter.Clear();
  filter.minNGrade = -1;
  SetCommonButtons(Criteria.Buttons, filter);
  filter.ERP_Status = Criteria.ProdContainment == 1 ? 3 : -1;
  ReadTarget(Criteria.Airflow, Criteria.Pressure, Criteria.Tolerance, inputs);
  filter.Motortype = MotorTypeCriterion(Criteria.Buttons);
  filter.MotorID = Criteria.MotorID;
  filter.VoltLimit = Criteria.Voltage;
  if (Criteria.GradeChecked) filter.minNGrade = ParseFloatDef(Criteria.Grade, 0) - 0.5;
  SetCategoryCodes(Criteria.MultiCategories, filter);
  return inputs;
}

std::string JoinFanLimit(const std::vector<std::string>& Filters) {
  std::string limit;
  for (const std::string& text : Filters) {
    if (text.empty()) continue;
    if (!limit.empty()) limit += "$AND$";
    limit += text;
  }
  return limit;
}

TSearchInputs BuildExpertFilter(const TExpertCriteria& Criteria) {
  TSearchInputs inputs;
  TSearchFilter& filter = inputs.Filter;
  filter.Clear();
  ReadTarget(Criteria.Airflow, Criteria.Pressure, Criteria.Tolerance, inputs);
  SetCommonButtons(Criteria.Buttons, filter);
  filter.Motortype.clear();
  filter.MotorID = -1;
  filter.FanLimit = JoinFanLimit({Criteria.Design, Criteria.Size, Criteria.Motor});
  filter.VoltLimit = Criteria.Voltage;
  return inputs;
}

// --- Fan counts -------------------------------------------------------------------

TCountRange GridCountRange(bool Limit, const std::string& MinText, const std::string& MaxText) {
  if (!Limit) return {1, 0};
  TCountRange range{ParseIntDef(MinText, 0), ParseIntDef(MaxText, 0)};
  if (range.Min <= 0) range.Min = 1;
  if (range.Max > kMaxFans) range.Max = kMaxFans;
  if (range.Max < 0) range.Max = 0;
  return range;
}

TCountRange ExpertCountRange(const std::string& MinText, const std::string& MaxText) {
  TCountRange range{ParseIntDef(MinText, 0), ParseIntDef(MaxText, 0)};
  range.Min = std::clamp(range.Min, 1, kMaxFans);
  range.Max = std::clamp(range.Max, 1, kMaxFans);
  return range;
}

std::string ClampCountText(const std::string& Text) {
  const int n = ParseIntDef(Text, 0);
  if (n < 1) return "1";
  if (n > kMaxFans) return std::to_string(kMaxFans);
  return Text;
}

std::string MaxCountForMin(const std::string& MinText, const std::string& MaxText) {
  const int nmin = ParseIntDef(MinText, 0);
  const int nmax = ParseIntDef(MaxText, 0);
  if (nmin <= kMaxFans && nmax < nmin) return std::to_string(nmin);
  return MaxText;
}

bool CountAboveLimit(const std::string& MaxText) { return ParseIntDef(MaxText, 0) > kMaxFans; }

// --- Motor kinds and the motor list -----------------------------------------------

TMotorKindButtons MotorKindButtons(bool AC, bool EC, bool IEC) {
  TMotorKindButtons kinds;
  const int count = int{AC} + int{EC} + int{IEC};
  if (count == 0) return kinds;
  kinds.Changed = true;
  TButtonPlace* buttons[] = {&kinds.AC, &kinds.EC, &kinds.IEC};
  const bool shown[] = {AC, EC, IEC};
  const int width = count == 1 ? 250 : count == 2 ? 124 : 82;
  const int step = count == 2 ? 126 : 84;
  int left = 5;
  for (int i = 0; i < 3; ++i) {
    TButtonPlace& b = *buttons[i];
    b.Visible = shown[i];
    b.Pressed = shown[i];
    b.Enabled = count > 1;
    if (!shown[i]) continue;
    b.Left = left;
    b.Width = width;
    if (left > 5) kinds.Separators.push_back(left - 2);
    left += step;
  }
  return kinds;
}

std::vector<TMotorEntry> MotorListEntries(const TMotorList& Motors, const TFilterButtons& Buttons,
                                          const std::set<int>& Allowed) {
  std::vector<TMotorEntry> entries;
  const bool only50 = Buttons.Hz50 && !Buttons.Hz60;
  const bool only60 = Buttons.Hz60 && !Buttons.Hz50;
  for (const auto& motor : Motors) {
    if (!motor->Release || motor->ExMotor != Buttons.Ex) continue;
    if (!Allowed.empty() && Allowed.count(motor->MotID) == 0) continue;
    const double f = motor->Frequenz;
    if (only50 ? f != 50 : only60 ? f != 60 : (f != 50 && f != 60)) continue;
    std::string text = TranslateText(motor->Caption);  // the catalogue holds text keys
    // Both frequencies listed: each entry names its own, unless its caption already does.
    const std::string hz = FloatToStr(f);
    if (!only50 && !only60 && text.find(hz + " Hz") == std::string::npos &&
        text.find(hz + "Hz") == std::string::npos)
      text += "(" + hz + " Hz)";
    entries.push_back({motor->MotID, text});
  }
  return entries;
}

namespace {

void AddAllowedMotors(const TCatListItem& Node, std::set<int>& Allowed) {
  for (const std::string& id : SplitStrict(Node.AllowedIEC, ';'))
    if (const int number = ParseIntDef(id, 0); number > 0) Allowed.insert(number);
  for (const auto& child : Node.SubItems) AddAllowedMotors(*child, Allowed);
}

}  // namespace

std::set<int> AllowedMotors(const TListOfFans& Catalogue, const std::string& Codes) {
  std::set<int> allowed;
  for (const std::string& code : SplitStrict(Codes, ';')) {
    int mainCat = 0, subCat = 0, seriesID = 0;
    SplitCatCode(code, mainCat, subCat, seriesID);
    const TCatListItem* node = Catalogue.FindItem(mainCat);
    if (node != nullptr && subCat != 0) node = node->FindItem(subCat);
    if (node != nullptr && seriesID != 0) node = node->FindItem(seriesID);
    if (node != nullptr) AddAllowedMotors(*node, allowed);
  }
  return allowed;
}

int ChooseMotor(const std::vector<TMotorEntry>& Entries, int MotID) {
  if (Entries.empty()) return -1;
  if (MotID >= 0)
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (Entries[i].MotID == MotID) return static_cast<int>(i);
  return 0;
}

// --- Voltage list -----------------------------------------------------------------

void PrepareVoltageQuery(TQmADOQuery& Query, const TFilterButtons& Buttons, bool WithKinds) {
  std::string where = std::string(" WHERE EX_Ventilator") + (Buttons.Ex ? "<>0" : "=0");
  where += std::string(" AND archiviert") + (Buttons.Archived ? "<>0" : "=0");
  if (Buttons.Hz50 && Buttons.Hz60)
    where += " AND ((Frequenz LIKE :f50) OR (Frequenz LIKE :f60))";
  else if (Buttons.Hz50)
    where += " AND Frequenz LIKE :f50";
  else if (Buttons.Hz60)
    where += " AND Frequenz LIKE :f60";
  if (Buttons.Phase == 1 || Buttons.Phase == 3) where += " AND Phase=:phase";
  const bool allKinds = Buttons.AC && Buttons.EC && Buttons.IEC;
  std::vector<std::string> kinds;
  if (WithKinds && !allKinds) {
    const std::string text = MotorTypeCriterion(Buttons);
    if (!text.empty()) kinds = SplitStrict(text, ';');
  }
  if (!kinds.empty()) {
    where += " AND (";
    for (std::size_t i = 0; i < kinds.size(); ++i)
      where += (i ? " OR " : "") + std::string("(Motortyp=:kind") + std::to_string(i) + ")";
    where += ")";
  }
  Query.Close();
  Query.SetSQL("SELECT DISTINCT SuchSpg FROM Typdaten" + where);
  if (Buttons.Hz50) Query.SetParam("f50", "%50%");
  if (Buttons.Hz60) Query.SetParam("f60", "%60%");
  if (Buttons.Phase == 1 || Buttons.Phase == 3)
    Query.SetParam("phase", std::to_string(Buttons.Phase));
  for (std::size_t i = 0; i < kinds.size(); ++i)
    Query.SetParam("kind" + std::to_string(i), kinds[i]);
}

std::vector<std::string> VoltageEntries(const std::vector<std::string>& Values) {
  std::set<std::string> entries{""};
  for (const std::string& value : Values)
    for (const std::string& part : SplitStrict(value, ';')) entries.insert(part);
  return {entries.begin(), entries.end()};
}

std::vector<std::string> LoadVoltageList(TQmADOQuery& Query, const TFilterButtons& Buttons,
                                         bool WithKinds) {
  PrepareVoltageQuery(Query, Buttons, WithKinds);
  Query.Open();
  std::vector<std::string> values;
  for (Query.First(); !Query.Eof(); Query.Next()) values.push_back(Query.AsString("SuchSpg"));
  Query.Close();
  return VoltageEntries(values);
}

// --- Fan-grid opening -------------------------------------------------------------

double FaceVelocity(double Flow, double Width, double Height, TGeoSystem Geo, TUnitSystem Units) {
  const double toMetre = Geo == gsmm ? 1.0 / 1000 : Geo == gsinch ? 25.4 / 1000 : 0;
  const double area = Width * toMetre * Height * toMetre;
  // a flow or a size below 0 (typed, refused when the edit is left) names no opening
  if (!(Flow > 0) || !(Width > 0) || !(Height > 0) || !(area > 0)) return 0;
  switch (Units) {
    case usMetric:
      return Flow / 3600 / area;
    case usImperial:
      return (Flow / 60) / (area * 10.7639);
    case uslsPA:
      return Flow / (area * 1000);
  }
  return 0;
}

TRailChecks RailChecks(TRailSystem Rails) {
  TRailChecks checks;
  checks.Bottom = Rails == rasBoth || Rails == rasOnlyBottom;
  checks.Top = Rails == rasBoth || Rails == rasOnlyTop;
  checks.TopEnabled = !checks.Bottom;
  return checks;
}

TRailSystem RailSystemOf(bool Bottom, bool Top) {
  if (Bottom && Top) return rasBoth;
  if (Top) return rasOnlyTop;
  if (Bottom) return rasOnlyBottom;
  return rasNone;
}

TRailChecks RailsAfterClick(TRailChecks Checks) {
  Checks.TopEnabled = !Checks.Bottom;
  if (Checks.Bottom) Checks.Top = true;
  return Checks;
}

bool CheckGeoData(TGeoSystem GeoSys, double FreeWidth, double FreeHeight,
                  const std::string& WidthText, const std::string& HeightText, int ChosenUnit) {
  return FloatToStr(FreeWidth) == WidthText && FloatToStr(FreeHeight) == HeightText &&
         static_cast<int>(GeoSys) == ChosenUnit;
}

// --- Result label -----------------------------------------------------------------

std::string ResultCountText(int Rows, std::chrono::milliseconds Elapsed) {
  const long long ms = Elapsed.count() < 0 ? 0 : Elapsed.count();
  const std::string seconds = FormatDecimals(3, 0, false, static_cast<double>(ms) / 1000);
  return ReplaceText(
      ReplaceText(TranslateText("%1 Ventilatoren in %2 s"), "%1", std::to_string(Rows)), "%2",
      seconds);
}

}  // namespace zephra
