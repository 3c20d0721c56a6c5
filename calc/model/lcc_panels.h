#pragma once

// What the panels of the life-cycle-cost editor show, without their widgets: which
// inputs of a fan row and a point row are visible and enabled, the CO2 text every
// life-cycle-cost display uses, the value changes of the rows with their
// recalculations, row heights and colours, and the payback page (rows, sums, results,
// the groups it offers and the cumulated-cost series the page and the report draw).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/model/lcc.h"
#include "project/model/project_dialogs.h"

namespace zephra {

// ---- Inputs of the rows ------------------------------------------------------------

// The fan row (its column headers, selectors, buttons and main point edits).
struct TFanRowInputs {
  // Column headers with their edits and unit labels.
  bool ShaftPowerVisible = false, MotorVisible = false, BeltDriveVisible = false;
  bool ConverterVisible = false;
  // Rich text ("<SUB>") of the efficiency and power headers.
  std::string EtaHeader, PowerHeader;
  bool VariantVisible = false, ConnectionVisible = false, PowerUnitVisible = false;
  bool EditPointsVisible = false, AddPointVisible = false;
  // Position, type, article number, caption, airflow, pressure, shaft power, belt-drive
  // and motor efficiency.
  bool DataEnabled = false;
  bool ConverterEnabled = false;
  bool PowerEnabled = false;   // input power
  std::string ShaftPowerUnit;  // "kW" or "HP"
};

// A further point row.
struct TPointRowInputs {
  bool ShaftPowerVisible = false, BeltDriveVisible = false, MotorVisible = false;
  bool ConverterVisible = false;
  std::string ShaftPowerUnit;
  bool CaptionEnabled = false;
  bool LoadVisible = false, LoadEnabled = false;
  bool AirflowEnabled = false;  // airflow and pressure
  bool DataEnabled = false;     // shaft power, belt-drive and motor efficiency
  bool ConverterEnabled = false;
  bool PowerEnabled = false;
  bool ButtonsVisible = false;  // "Delete Point" and "switch mode"
};

// linked: the fan shows a project position; motorNumber: the motor number of that
// position's selection record (a separate motor when above 0).
TFanRowInputs FanRowInputs(bool linked, TPowerVariant variant, TConnInput connection,
                           TPowerSystem unit, int motorNumber);
TPointRowInputs PointRowInputs(bool linked, TPowerVariant variant, TConnInput connection,
                               TPowerSystem unit, TPointSet pointSet, int motorNumber);
// The same read from the fan (and its point).
TFanRowInputs FanRowInputs(const TLCC_Fan& fan);
TPointRowInputs PointRowInputs(const TLCC_Fan& fan, const TLCC_OP& point);

// ---- Texts -------------------------------------------------------------------------

// The CO2 rule: above 1000 kg value / 1000 with 3 significant digits and tUnit, up to
// 10 kg 2 significant digits with kgUnit, else whole kilograms with kgUnit.
std::string LCCCO2Text(double kg, const std::string& kgUnit, const std::string& tUnit);
// The CO2 rule with " kg" and " t" (group totals, payback page, report tables).
std::string LCCCO2Text(double kg);
// A number shown in an edit: the shortest decimal text in the user's format.
std::string LCCNumberText(double value);
// A figure typed into an edit, read in the program's number format (ReadTypedFigure);
// 0 when it is none.
double LCCNumberOf(const std::string& text);
// A whole figure typed into an edit, read as LCCNumberOf ("12.0" is 12); 0 when the text
// reads as no whole figure within the range of int.
int LCCWholeOf(const std::string& text);
// text when known, else the translated "unbekannt" (a figure that would leave out a
// point whose energy is unknown).
std::string LCCKnownText(bool known, const std::string& text);
// A sum of money as the life-cycle-cost printout and the payback page show it: the price
// with thousands separators, the currency symbol and unit (as "/Jahr" translated); "-"
// alone, without the currency, when it rounds to 0.
std::string LCCMoneyText(double value, const std::string& unit = {});
// A point's energy in kWh per year from its unrounded input power, with thousands
// separators; "-" when it is 0, "unbekannt" when it is unknown.
std::string LCCEnergyText(const TLCC_OP& point);

// The type a fan row shows: the designation of the fan's article in the program language
// (by the variant's text key its position record keeps), or the stored type where the
// record has no key or the user wrote a type of his own.
std::string FanTypeText(const TLCC_Fan& fan);

// ---- Values of the rows ------------------------------------------------------------

enum TLCCFanField {
  ffMaintenance,
  ffInstallation,
  ffInvestment,
  ffAirflow,
  ffPressure,
  ffHours,
  ffDays,
  ffShaftPower,
  ffMotor,
  ffBeltDrive,
  ffConverter,
  ffPower
};

// A fan row's value edit (the fan's costs or its main point): the number goes in, then
// the main point, the further points and the fan are recalculated.
void SetFanValue(TLCC_Fan& fan, TLCCFanField field, const std::string& text);
// The main point, the further points and the fan recalculated (after any change of the
// fan's inputs).
void RecalcFan(TLCC_Fan& fan);
// A point row's value edit (ffAirflow .. ffPower); the point is recalculated.
void SetPointValue(const TLCC_Fan& fan, TLCC_OP& point, TLCCFanField field,
                   const std::string& text);
// A point row's load edit: airflow, pressure and power follow from the main point.
void SetPointLoad(const TLCC_Fan& fan, TLCC_OP& point, const std::string& text);
// A point value as its edit shows it (ffAirflow .. ffPower): days as an integer, the
// others as the shortest decimal text.
std::string PointFieldText(const TLCC_OP& point, TLCCFanField field);
// The value a point edit stands for (ffAirflow .. ffPower), and its writer (days whole).
double PointFieldValue(const TLCC_OP& point, TLCCFanField field);
void SetPointFieldValue(TLCC_OP& point, TLCCFanField field, double value);
// The message that refuses a text typed into a point edit of the fan's row or a point
// row (empty when the text is taken): hours 0 to 24 a day, whole days 0 to 366 a year,
// drive efficiencies above 0 up to 100 %, airflow (up to 10,000,000), pressure (up to
// 100,000), shaft and input power (up to 10,000) above 0, the fan's costs 0 to
// 1,000,000,000, and no value that gives the point an overall efficiency above 100 %.
std::string LCCValueRefusal(const TLCC_Fan& fan, const TLCC_OP& point, TLCCFanField field,
                            const std::string& text);
// A number as a field of limited width shows it (fits: the text fits the field): the
// shortest text, else rounded to fewer significant digits, else with a power of ten
// ("1E8"); never cut.
std::string FittedNumberText(double value, const std::function<bool(const std::string&)>& fits);
// The display copy of a point: CopyLCCPoint, then RoundOP.
TLCC_OP RoundedCopy(const TLCC_Fan& fan, const TLCC_OP& point);

// ---- Layout ------------------------------------------------------------------------

// Height of a fan row with n further points.
int FanRowHeight(int points);
// Client height of a group panel holding fan rows of these heights (the rows scroll
// beyond 330).
int GroupClientHeight(const std::vector<int>& rowHeights);
inline constexpr int kGroupMaxClientHeight = 330;
// Background of a point row by its index in the fan's list, as 0xRRGGBB.
unsigned PointRowColour(int index);

// ---- Groups and fans ---------------------------------------------------------------

// The rows the "Fan" button offers: "externer Ventilator" (data 0), then every fixed fan
// position of the project not yet linked to a fan of the model (data: the position's
// id). project may be null.
std::vector<TSortRow> FanChoices(const TLCC& model, const TProject* project);
// A project fan as the "Fan" choice lists it: its position text, the fan's type name in
// the current language (when the position text does not already hold it) and the
// operating point it holds, at no flow or no pressure as well ("1 – RBR 450 132-6 (2000
// m³/h, 300 Pa)").
std::string FanChoiceCaption(const TProjectItem& pi);
// The position of a choice's data; null for the external fan or a gone position.
TProjectItem* ChoicePosition(const TProject* project, std::uint64_t data);
// The rows of the sort dialog: groups (name, number) or the fans of a group.
std::vector<TSortRow> GroupSortRows(const TLCC& model);
std::vector<TSortRow> FanSortRows(const TLCC_Group& group);
// Moves the groups or fans to the order of the rows.
void SortGroups(TLCC& model, const std::vector<TSortRow>& rows);
void SortFans(TLCC_Group& group, const std::vector<TSortRow>& rows);
// "delete Group": out of every comparison, then freed with its fans.
void DeleteGroup(TLCC& model, const TLCC_Group& group);

// ---- Payback page ------------------------------------------------------------------

// One point per year of the cumulated costs: (m, startUp + m × annual), m = 0 .. lifeTime.
std::vector<std::pair<double, double>> CumulatedCosts(double startUp, double annual, int lifeTime);

// The cumulated costs of a side of a comparison (its groups' start-up and annual costs
// summed; a number without a group adds nothing); empty when no group exists.
std::vector<std::pair<double, double>> RoISeries(const TLCC& model, const std::vector<int>& ids);

struct TRoIRow {
  int ID = 0;
  std::string Position, CO2, Costs;
};

// One side of a comparison: its rows, sums and series (empty without a group).
struct TRoISide {
  std::vector<TRoIRow> Rows;
  std::string SumCO2 = "-", SumCosts = "-";
  std::vector<std::pair<double, double>> Series;
};

struct TRoIPage {
  std::string Name;
  std::string CO2Reduction = "-", CostSaving = "-", Payback = "-";
  TRoISide Cur, New;
};

// The payback time in years with its unit ("4.07 years"). yearsUnit: the translated
// "Jahre" of the page or printout.
std::string PaybackText(double years, const std::string& yearsUnit);

// A result of a comparison (CO2 reduction, cost saving, payback) as the payback page and
// the report show it: "-" while a side is empty, "unbekannt" while a group of it has an
// unknown energy, "-" when the value is 0 or less (the new groups emit or cost more, or
// never pay back), else figure, the value's text.
std::string RoIResultText(const TLCC& model, const TRoI& roi, double value,
                          const std::string& figure);

// Everything the comparison panel shows (after CalcGroupData of the comparison).
TRoIPage RoIPageData(const TLCC& model, TRoI& roi);
// The groups offered for either side: those in neither list of the comparison.
std::vector<TSortRow> RoIPickRows(const TLCC& model, const TRoI& roi);

}  // namespace zephra
