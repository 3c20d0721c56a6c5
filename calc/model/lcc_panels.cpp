/*
 * Turns the life-cycle-cost model into what the editor shows, and typed text back into model
 * values, without touching a widget. Typed text can first be checked by LCCValueRefusal on a copy;
 * the setters then store the number and have the fan recalculate, and they do not check ranges
 * themselves. Visibility and enabling follow from the link state, the power variant, the
 * connection and the motor number. Lists for choosing and sorting carry ids, which are looked up
 * again when a choice is applied. The payback part sums groups by id and ends in ready texts, with
 * "-" or "unbekannt" in place of a figure.
 */
#include "calc/model/lcc_panels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"

namespace zephra {

namespace {

const char* UnitText(TPowerSystem unit) { return unit == puHP ? "HP" : "kW"; }

// The motor number of the selection record of a linked fan's position.
int MotorNumber(const TLCC_Fan& fan) {
  // An unlinked fan counts as motor number 0. The input rules read the number only for linked
  // fans, so this 0 does not disable anything there.
  return fan.IsActivePI() ? fan.ProjectItem()->FFW.MotorID : 0;
}

}  // namespace

// ---- Inputs --------------------------------------------------------------------------

TFanRowInputs FanRowInputs(bool linked, TPowerVariant variant, TConnInput connection,
                           TPowerSystem unit, int motorNumber) {
  TFanRowInputs in;
  const bool motor = variant != pvInputPower;
  in.ShaftPowerVisible = in.MotorVisible = motor;
  in.BeltDriveVisible = variant == pvBeltDrive;
  // A converter needs a motor: with pvInputPower its column stays hidden even if the connection is
  // still conFUInput.
  in.ConverterVisible = connection == conFUInput && motor;
  // "Direct" means a motor without converter. Every other case, pvInputPower included, gets the
  // "ed" headers.
  const bool direct = motor && connection == conACInput;
  in.EtaHeader = direct ? "η<SUB>e,fs</SUB>" : "η<SUB>ed,fs</SUB>";
  in.PowerHeader = direct ? "P<SUB>e</SUB>" : "P<SUB>ed</SUB>";
  in.VariantVisible = !linked;
  if (linked) {
    // For a linked fan the motor number decides, not the variant. With number 0 the converter
    // column can still be visible, but its edit is disabled.
    in.ConnectionVisible = motorNumber > 0;
    in.ConverterEnabled = motorNumber > 0;
    in.PowerUnitVisible = false;
  } else {
    in.ConnectionVisible = in.PowerUnitVisible = motor;
    in.ConverterEnabled = motor;
  }
  in.EditPointsVisible = linked;
  in.AddPointVisible = !linked;
  in.DataEnabled = !linked;
  // Input power is typed only where it is the starting value; with a motor variant the shaft power
  // is the input instead.
  in.PowerEnabled = !linked && variant == pvInputPower;
  in.ShaftPowerUnit = UnitText(unit);
  return in;
}

TPointRowInputs PointRowInputs(bool linked, TPowerVariant variant, TConnInput connection,
                               TPowerSystem unit, TPointSet pointSet, int motorNumber) {
  TPointRowInputs in;
  const bool motor = variant != pvInputPower;
  in.ShaftPowerVisible = in.MotorVisible = motor;
  in.BeltDriveVisible = variant == pvBeltDrive;
  in.ConverterVisible = connection == conFUInput && motor;
  in.ShaftPowerUnit = UnitText(unit);
  in.CaptionEnabled = !linked;
  // Load and airflow exclude each other as inputs: a psLFP point takes a load, from which
  // SetPointLoad works out airflow and pressure, while a psPoint point has these two typed
  // directly.
  in.LoadVisible = pointSet == TPointSet::psLFP;
  in.LoadEnabled = in.LoadVisible && !linked;
  in.AirflowEnabled = !linked && pointSet == TPointSet::psPoint;
  in.DataEnabled = !linked;
  // Unlike the other drive data, the converter efficiency stays editable on a linked fan, provided
  // its position has a motor number.
  in.ConverterEnabled = linked ? motorNumber > 0 : motor;
  in.PowerEnabled = !linked && variant == pvInputPower;
  in.ButtonsVisible = !linked;
  return in;
}

TFanRowInputs FanRowInputs(const TLCC_Fan& fan) {
  return FanRowInputs(fan.IsActivePI(), fan.Variante, fan.Connection, fan.MotorUnit,
                      MotorNumber(fan));
}

TPointRowInputs PointRowInputs(const TLCC_Fan& fan, const TLCC_OP& point) {
  return PointRowInputs(fan.IsActivePI(), fan.Variante, fan.Connection, fan.MotorUnit,
                        point.PointSet, MotorNumber(fan));
}

// ---- Texts -------------------------------------------------------------------------

std::string LCCCO2Text(double kg, const std::string& kgUnit, const std::string& tUnit) {
  // A reduction may be negative: the rule goes by the amount.
  const std::string sign = kg < 0 ? "-" : "";
  // The limits compare the amount, so -1500 kg also goes to tonnes: 1500 / 1000 = 1.5 is formatted
  // and the sign put in front. Exactly 1000 kg still shows in kilograms, and exactly 10 kg still
  // gets 2 significant digits.
  const double amount = std::abs(kg);
  if (amount > 1000) return sign + FormatSignificant(3, 0, false, amount / 1000) + tUnit;
  return sign + FormatSignificant(amount <= 10 ? 2 : 0, 0, false, amount) + kgUnit;
}

std::string LCCCO2Text(double kg) { return LCCCO2Text(kg, " kg", " t"); }

std::string LCCNumberText(double value) { return FloatToStr(value); }

double LCCNumberOf(const std::string& text) { return ReadTypedFigure(text).value_or(0); }

int LCCWholeOf(const std::string& text) {
  // The range is tested before the cast, because casting a double outside the range of int is
  // undefined. A fraction such as 12.5 gives 0 and is not cut to 12.
  const double value = LCCNumberOf(text);
  return InRange({"", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true, true},
                 value)
             ? static_cast<int>(value)
             : 0;
}

std::string LCCKnownText(bool known, const std::string& text) {
  return known ? text : TranslateText("unbekannt");
}

std::string LCCMoneyText(double value, const std::string& unit) {
  // The test uses the rounded value, so 0.004 or -0.004 shows "-" rather than a price of zero.
  if (RoundDecimals(2, 0, value) == 0) return "-";
  return DisplayPrice(value, GetCurrencySymbol()) + unit;
}

std::string LCCEnergyText(const TLCC_OP& point) {
  // An unknown energy takes precedence: the number computed here is then replaced by "unbekannt",
  // even when it is 0.
  const double energy = point.Energy();
  return LCCKnownText(point.EnergyKnown(), energy != 0 ? FloatToStrThousands(energy) : "-");
}

// ---- Values --------------------------------------------------------------------------

namespace {

// The point value an edit stands for; null for the fan's cost fields and the days.
template <class TPoint>
auto PointField(TPoint& point, TLCCFanField field) -> decltype(&point.Airflow) {
  // A template so that one switch serves reading and writing: a const point yields a const
  // pointer, a mutable one a pointer to write through. Days are missing because DaysPerYear is an
  // int; callers handle ffDays first.
  switch (field) {
    case ffAirflow:
      return &point.Airflow;
    case ffPressure:
      return &point.Pressure;
    case ffHours:
      return &point.HoursPerDay;
    case ffShaftPower:
      return &point.ShaftPower;
    case ffMotor:
      return &point.Eta_Mot;
    case ffBeltDrive:
      return &point.Eta_BD;
    case ffConverter:
      return &point.Eta_FC;
    case ffPower:
      return &point.Power;
    default:
      return nullptr;
  }
}

// Stores only, without recalculating; callers do that afterwards. A cost field finds no point
// value and changes nothing.
void SetPointField(TLCC_OP& point, TLCCFanField field, const std::string& text) {
  if (field == ffDays) {
    point.DaysPerYear = LCCWholeOf(text);
  } else if (double* value = PointField(point, field)) {
    *value = LCCNumberOf(text);
  }
}

// The largest amounts a fan's row takes: far above any fan, far below a sum that no
// longer prints.
constexpr double kMostMoney = 1e9;
constexpr double kMostPower = 1e4;

// The flag after the two limits tells whether the lower limit itself is allowed: costs, hours and
// days may be 0, efficiencies, flow, pressure and powers may not. The further flag on the days
// asks for a whole number.
TValueRange RangeOf(TLCCFanField field) {
  switch (field) {
    case ffMaintenance:
      return {"Maintenance costs:", 0, kMostMoney, true};
    case ffInstallation:
      return {"Installation costs:", 0, kMostMoney, true};
    case ffInvestment:
      return {"Investment:", 0, kMostMoney, true};
    case ffHours:
      return {"Betriebsstunden pro Tag", 0, 24, true};
    case ffDays:
      return {"Betriebstage pro Jahr", 0, 366, true, true};
    case ffMotor:
      return {"Motorwirkungsgrad", 0, 100, false};
    case ffBeltDrive:
      return {"Riementriebwirkungsgrad", 0, 100, false};
    case ffConverter:
      return {"Umrichterwirkungsgrad", 0, 100, false};
    case ffAirflow:
      return {"Airflow", 0, kMostAirflow, false};
    case ffPressure:
      return {"Pressure", 0, kMostPressure, false};
    case ffShaftPower:
      return {"Wellenleistung", 0, kMostPower, false};
    default:
      return {"Input Power", 0, kMostPower, false};
  }
}

}  // namespace

std::string LCCValueRefusal(const TLCC_Fan& fan, const TLCC_OP& point, TLCCFanField field,
                            const std::string& text) {
  const TValueRange range = RangeOf(field);
  // read as the edit's value is taken; a text that reads as no number is refused
  const double value = text.empty() ? 0 : ReadTypedFigure(text).value_or(std::nan(""));
  // An empty text was taken as 0 above, so it passes for costs, hours and days but is refused
  // where 0 is excluded.
  if (!InRange(range, value)) return RangeRefusalText(range, text);
  // Relies on the enum order: the cost fields stand before ffAirflow. Costs and running times have
  // no part in the efficiency, so their range check is enough.
  if (field < ffAirflow || field == ffHours || field == ffDays) return {};
  // the air power of the point never above the power that drives it
  TLCC_OP taken = point;
  // The trial runs on a copy, so a refused text leaves the caller's point as it was.
  SetPointField(taken, field, text);
  fan.ReCalcPnt(taken);
  if (taken.Eta > 100)
    return RangeRefusalText("%1 %2 liegt außerhalb des zulässigen Bereichs (über %3 bis %4).",
                            "Efficiency", FloatToStr(RoundSignificant(3, 0, taken.Eta)) + " %", 0,
                            100);
  return {};
}

double PointFieldValue(const TLCC_OP& point, TLCCFanField field) {
  if (field == ffDays) return point.DaysPerYear;
  const double* value = PointField(point, field);
  return value ? *value : 0;
}

void SetPointFieldValue(TLCC_OP& point, TLCCFanField field, double value) {
  if (field == ffDays) {
    // The cast cuts the fraction, 12.9 becoming 12, and has no range check: the caller must pass a
    // value that fits an int.
    point.DaysPerYear = static_cast<int>(value);
  } else if (double* v = PointField(point, field)) {
    *v = value;
  }
}

// Tries the exact text, then fewer digits, then a power of ten, and takes the first that fits. If
// even the shortest power-of-ten text does not fit, that text is returned anyway, so the caller
// can get one that is too wide.
std::string FittedNumberText(double value, const std::function<bool(const std::string&)>& fits) {
  const std::string shortest = LCCNumberText(value);
  if (fits(shortest)) return shortest;
  // Counting down from 15 digits gives up as little precision as possible. A rounded text counts
  // only when shorter than the exact one.
  for (int digits = 15; digits >= 1; --digits) {
    const std::string text = LCCNumberText(RoundSignificant(digits, 0, value));
    if (text.size() < shortest.size() && fits(text)) return text;
  }
  // too many whole digits for the field: a power of ten
  if (value == 0 || !std::isfinite(value)) return shortest;
  std::string text;
  for (int digits = 3; digits >= 1; --digits) {
    // Rounding comes before the exponent is taken, so 99960000 at 3 digits becomes 100000000 and
    // gives 1E8, not 10E7. For 123456789 the steps are 123000000, exponent 8, mantissa 1.23, and
    // with one digit left 1E8.
    const double rounded = RoundSignificant(digits, 0, value);
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
    double mantissa = RoundSignificant(digits, 0, rounded / std::pow(10.0, exponent));
    if (std::abs(mantissa) >= 10) {  // the logarithm a hair below a power of ten
      mantissa /= 10;
      ++exponent;
    }
    text = LCCNumberText(mantissa) + "E" + std::to_string(exponent);
    if (fits(text)) break;
  }
  return text;
}

std::string FanTypeText(const TLCC_Fan& fan) {
  return CatalogueTitle(fan.Type, fan.ProjectItem()->ArtNoItem->LangID);
}

std::string PointFieldText(const TLCC_OP& point, TLCCFanField field) {
  if (field == ffDays) return std::to_string(point.DaysPerYear);
  const double* value = PointField(point, field);
  return value ? LCCNumberText(*value) : std::string();
}

void SetFanValue(TLCC_Fan& fan, TLCCFanField field, const std::string& text) {
  switch (field) {
    case ffMaintenance:
      fan.MaintenanceCosts = LCCNumberOf(text);
      break;
    case ffInstallation:
      fan.InstallCost = LCCNumberOf(text);
      break;
    case ffInvestment:
      fan.Investment = LCCNumberOf(text);
      break;
    default:
      // Point fields typed in the fan's row belong to the main point, not to one of the further
      // points.
      SetPointField(fan.mainOP, field, text);
      break;
  }
  // Runs after cost edits too, so every path leaves the fan's results up to date.
  RecalcFan(fan);
}

void RecalcFan(TLCC_Fan& fan) {
  fan.ReCalcPnt(fan.mainOP);
  fan.ReCalcOPs();
  fan.CalcFan();
}

void SetPointValue(const TLCC_Fan& fan, TLCC_OP& point, TLCCFanField field,
                   const std::string& text) {
  SetPointField(point, field, text);
  // Only this point is recalculated; CalcFan is not called here, so a caller that needs the fan's
  // totals refreshed must use RecalcFan.
  fan.ReCalcPnt(point);
}

// Scales the main point by the fan laws: airflow with the load, pressure with its square, power
// with its cube. At 80 % a main point of 10000, 500 and 4 kW gives 8000, 320 and 2.048, rounded to
// 2.05 kW. The main point must be up to date beforehand.
void SetPointLoad(const TLCC_Fan& fan, TLCC_OP& point, const std::string& text) {
  point.Load = LCCNumberOf(text);
  const double l = point.Load / 100;
  const TLCC_OP& m = fan.mainOP;
  point.Airflow = RoundSignificant(0, 0, l * m.Airflow);
  point.Pressure = l * l * m.Pressure;
  // Only the power the variant takes as input is scaled, the one PointRowInputs leaves open for
  // typing; ReCalcPnt then runs on it.
  if (fan.Variante == pvInputPower) {
    point.Power = RoundSignificant(3, 0, l * l * l * m.Power);
  } else {
    point.ShaftPower = RoundSignificant(3, 0, l * l * l * m.ShaftPower);
  }
  fan.ReCalcPnt(point);
}

TLCC_OP RoundedCopy(const TLCC_Fan& fan, const TLCC_OP& point) {
  // Rounding works on the copy; the model keeps its unrounded figures for later calculations.
  TLCC_OP copy;
  CopyLCCPoint(point, copy);
  fan.RoundOP(copy);
  return copy;
}

// ---- Layout --------------------------------------------------------------------------

int FanRowHeight(int points) { return 21 * points + 210; }

int GroupClientHeight(const std::vector<int>& rowHeights) {
  // 100 is the height without any row. One fan without further points needs 100 + 210 = 310; with
  // one point it would be 331 and is held at 330.
  int height = 100;
  for (int h : rowHeights) height += h;
  return std::min(height, kGroupMaxClientHeight);
}

unsigned PointRowColour(int index) { return index % 2 != 0 ? 0xEFEFEFu : 0xFBFBFBu; }

// ---- Groups and fans -----------------------------------------------------------------

std::string FanChoiceCaption(const TProjectItem& pi) {
  std::string caption = pi.GetPosition();
  const std::string type = CatalogueTitle(pi.ArtNoItem->Bezeichnung, pi.ArtNoItem->LangID);
  // The type is added only when the position text lacks it, so it is not named twice; the dash is
  // left out when there is no position text.
  if (!type.empty() && caption.find(type) == std::string::npos)
    caption += (caption.empty() ? "" : " \u2013 ") + type;
  if (pi.fArretiert) {
    // the point as the fan's rows show it once chosen
    TLCC_OP point;
    OPToLCCPoint(*pi.OPDaten, point, false);
    RoundLCCAirflowAndPressure(point);
    const TGlobals& g = Globals();
    caption += " (" + FloatToStr(point.Airflow) + " " + g.CurAirflowUnit + ", " +
               FloatToStr(point.Pressure) + " " + g.CurPressureUnit + ")";
  }
  return caption;
}

std::vector<TSortRow> FanChoices(const TLCC& model, const TProject* project) {
  // The first row is there even without a project. Its data 0 is what ChoicePosition turns into
  // null.
  std::vector<TSortRow> rows{{TranslateText("externer Ventilator"), 0}};
  if (!project) return rows;
  for (const auto& pi : project->Items) {
    // Leaving out positions already in the model keeps one position from being linked to two fans
    // through this list.
    if (pi->FItemType != piFan || !pi->fArretiert || model.FindProjectItem(pi.get())) continue;
    rows.push_back({FanChoiceCaption(*pi), pi->ID()});
  }
  return rows;
}

TProjectItem* ChoicePosition(const TProject* project, std::uint64_t data) {
  if (!project || data == 0) return nullptr;
  // The id is searched for again instead of keeping a pointer, so a position deleted while the
  // list was open gives null.
  for (const auto& pi : project->Items) {
    if (pi->ID() == data) return pi.get();
  }
  return nullptr;
}

std::vector<TSortRow> GroupSortRows(const TLCC& model) {
  std::vector<TSortRow> rows;
  for (const auto& g : model.Items)
    rows.push_back({g->Position(), static_cast<std::uint64_t>(g->ID())});
  return rows;
}

std::vector<TSortRow> FanSortRows(const TLCC_Group& group) {
  std::vector<TSortRow> rows;
  for (const auto& f : group.Items)
    rows.push_back({f->Position(), static_cast<std::uint64_t>(f->ID())});
  return rows;
}

void SortGroups(TLCC& model, const std::vector<TSortRow>& rows) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // Groups are found by id, since each RePos shifts list positions while the loop runs. An id
    // without a group is skipped.
    if (TLCC_Group* g = model.Items.FindByID(static_cast<int>(rows[i].Data)))
      model.Items.RePos(g, i);
  }
}

void SortFans(TLCC_Group& group, const std::vector<TSortRow>& rows) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (TLCC_Fan* f = group.Items.FindByID(static_cast<int>(rows[i].Data))) group.Items.RePos(f, i);
  }
}

void DeleteGroup(TLCC& model, const TLCC_Group& group) {
  // The comparisons are cleared first because the id is read from the group itself; after Remove
  // the reference must no longer be used.
  model.RoI_Items.RemoveID(group.ID());
  model.Items.Remove(&group);
}

// ---- Payback page --------------------------------------------------------------------

std::vector<std::pair<double, double>> CumulatedCosts(double startUp, double annual, int lifeTime) {
  std::vector<std::pair<double, double>> points;
  // Both ends are included, giving lifeTime + 1 points: 1000 at the start and 200 a year over 3
  // years run 1000, 1200, 1400, 1600. A negative lifeTime gives none.
  for (int m = 0; m <= lifeTime; ++m) points.emplace_back(m, startUp + m * annual);
  return points;
}

std::vector<std::pair<double, double>> RoISeries(const TLCC& model, const std::vector<int>& ids) {
  double start = 0, annual = 0;
  // Tells a side without groups, which gets no series, from groups whose costs are 0, which get a
  // flat line at 0.
  bool any = false;
  for (int id : ids) {
    if (const TLCC_Group* g = model.Items.FindByID(id)) {
      start += g->StartUpCosts();
      annual += g->AnnualCosts();
      any = true;
    }
  }
  return any ? CumulatedCosts(start, annual, model.LifeTime())
             : std::vector<std::pair<double, double>>{};
}

namespace {

TRoISide SideData(const TLCC& model, const std::vector<int>& ids) {
  TRoISide side;
  double costs = 0, co2 = 0;
  for (int id : ids) {
    const TLCC_Group* g = model.Items.FindByID(id);
    // An id whose group is gone gets no row and adds nothing to the sums, matching RoISeries.
    if (!g) continue;
    side.Rows.push_back(
        {id, g->Position(), LCCCO2Text(g->CO2Emission()), LCCMoneyText(g->LifeTimeCost())});
    costs += g->LifeTimeCost();
    co2 += g->CO2Emission();
  }
  // Without a row the sums keep their default "-" and the series stays empty.
  if (side.Rows.empty()) return side;
  side.Series = RoISeries(model, ids);
  // A total of 0 or less also keeps the "-" default, though the single rows still show their own
  // figures.
  if (costs > 0) side.SumCosts = LCCMoneyText(costs);
  if (co2 > 0) side.SumCO2 = LCCCO2Text(co2);
  return side;
}

}  // namespace

std::string PaybackText(double years, const std::string& yearsUnit) {
  return LCCNumberText(years) + " " + yearsUnit;
}

std::string RoIResultText(const TLCC& model, const TRoI& roi, double value,
                          const std::string& figure) {
  if (roi.CurGroups.empty() || roi.NewGroups.empty()) return "-";
  // Unknown energy on either side is tested before the value, since a difference that leaves out a
  // point would look like a real result.
  for (const std::vector<int>* ids : {&roi.CurGroups, &roi.NewGroups}) {
    for (int id : *ids) {
      const TLCC_Group* g = model.Items.FindByID(id);
      if (g && !g->EnergyKnown()) return LCCKnownText(false, figure);
    }
  }
  return value > 0 ? figure : "-";
}

TRoIPage RoIPageData(const TLCC& model, TRoI& roi) {
  TRoIPage page;
  page.Name = roi.Bezeichnung;
  // Must come before the three results below, which work on the group data it gathers. The two
  // sides are read from the model directly.
  roi.CalcGroupData();
  const double co2 = roi.CalcCO2(), costs = roi.CalcCosts(), years = roi.CalcRoI();
  page.CO2Reduction = RoIResultText(model, roi, co2, LCCCO2Text(co2));
  page.CostSaving = RoIResultText(model, roi, costs, LCCMoneyText(costs));
  page.Payback = RoIResultText(model, roi, years, PaybackText(years, TranslateText("Jahre")));
  page.Cur = SideData(model, roi.CurGroups);
  page.New = SideData(model, roi.NewGroups);
  return page;
}

std::vector<TSortRow> RoIPickRows(const TLCC& model, const TRoI& roi) {
  std::vector<TSortRow> rows;
  for (const auto& g : model.Items) {
    // Groups on either side are left out, so one picked from this list cannot stand on both sides
    // or twice on one.
    if (roi.CheckCGroup(g->ID()) || roi.CheckNGroup(g->ID())) continue;
    rows.push_back({g->Position(), static_cast<std::uint64_t>(g->ID())});
  }
  return rows;
}

}  // namespace zephra
