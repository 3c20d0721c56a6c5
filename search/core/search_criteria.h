#pragma once

// The criteria of the single-fan and fan-grid pages and of the expert search, as plain
// values: the filter buttons, the tolerance window, the search filter built from the
// inputs, the fan-count ranges, the motor-kind buttons and the motor list, the voltage
// list, the face velocity of a fan-grid opening, the rail check boxes and the result
// label. The windows show these values and forward their inputs.

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/zephra_records.h"
#include "engine/zephra_types.h"

namespace zephra {

class TListOfFans;
class TMotorList;
class TQmADOQuery;

// The push buttons of the criteria.
struct TFilterButtons {
  bool Hz50 = false, Hz60 = false;
  bool AC = false, EC = false, IEC = false;  // the pages' motor kinds
  int Phase = 0;                             // 0 "All ~", 1 "1 ~", 3 "3 ~"
  bool Ex = false, Archived = false;
};

// "50Hz", "60Hz", "50Hz;60Hz" or empty (none or both pressed on the pages is the same
// as empty for the engine, so the text follows the buttons).
std::string FrequencyCriterion(const TFilterButtons& Buttons);
// The pressed kinds "AC", "EC", "IEC" joined with ";".
std::string MotorTypeCriterion(const TFilterButtons& Buttons);
// "1", "3" or empty.
std::string PhaseCriterion(const TFilterButtons& Buttons);

// --- Tolerance --------------------------------------------------------------------

// The tolerance inputs as typed.
struct TToleranceInput {
  bool Used = true;
  std::string Minus = "5", Plus = "15";
  // False while the minus tolerance typed is above 100 (it then counts as 0).
  bool MinTolAllowed = true;
};
// The tolerance window around the target (engine's ToleranceWindow) of the inputs as
// typed: minus and plus in percent; both 0, or the box unchecked, switch it off.
TToleranz ReadTolerance(const TToleranceInput& Input, double Vol, double dp);
// Typing in the minus edit: an integer text sets MinTolAllowed (100 or less) and the
// warning "max. 100 %" (above 100); any other text changes neither. False when the
// text is no integer.
bool MinusToleranceTyped(const std::string& Text, bool& MinTolAllowed, bool& ShowWarning);

// --- The pages' filter ------------------------------------------------------------

// The inputs of the single-fan and fan-grid pages.
struct TPageCriteria {
  TFilterButtons Buttons;
  std::string Airflow, Pressure;
  TToleranceInput Tolerance;
  int MotorID = 0;  // the chosen motor while the motor list is shown, else 0
  std::string Voltage;
  bool GradeChecked = false;
  std::string Grade = "65";
  // ";"-separated category codes "main.sub.series" of the wizard; empty: all.
  std::string MultiCategories;
  int ProdContainment = 0;  // the program's product-containment setting
};

// What a search starts from: the engine's filter and tolerance and the target.
struct TSearchInputs {
  TSearchFilter Filter;
  TToleranz Tol;
  double Vol = 0, dp = 0;
};

TSearchInputs BuildPageFilter(const TPageCriteria& Criteria);
// One code fills MainCat, SubCat and SerieID with its parts (missing parts empty);
// several codes give three ";"-separated lists of the parts, position by position.
void SetCategoryCodes(const std::string& Codes, TSearchFilter& Filter);

// --- The expert search's filter ---------------------------------------------------

struct TExpertCriteria {
  TFilterButtons Buttons;  // motor kinds unused
  std::string Airflow, Pressure;
  TToleranceInput Tolerance;
  // The design, size and motor filters; empty while the grey hint is shown.
  std::string Design, Size, Motor;
  std::string Voltage;
};
TSearchInputs BuildExpertFilter(const TExpertCriteria& Criteria);
// The non-empty fan filters joined with "$AND$" (each may hold ";" alternatives).
std::string JoinFanLimit(const std::vector<std::string>& Filters);

// --- Fan counts -------------------------------------------------------------------

inline constexpr int kMaxFans = 32;

struct TCountRange {
  int Min = 1;
  int Max = 0;  // 0: no cap (fan-grid page only)
};
// The fan-grid page's "Limit fancount": min below 1 becomes 1, max above 32 becomes 32;
// a text that is no number counts 0; unchecked: 1 and no cap.
TCountRange GridCountRange(bool Limit, const std::string& MinText, const std::string& MaxText);
// The expert search's range: min at least 1, both at most 32, and a maximum below 1 (also
// empty or no number) read as 1, so it searches single fans.
TCountRange ExpertCountRange(const std::string& MinText, const std::string& MaxText);
// Leaving a count edit: below 1 (or no number) "1", above 32 "32", else the text kept.
std::string ClampCountText(const std::string& Text);
// Typing the minimum: the maximum text to show (raised to the minimum when the minimum
// is at most 32 and the maximum below it; a text that is no number reads 0).
std::string MaxCountForMin(const std::string& MinText, const std::string& MaxText);
// "max. 32 Fans" shows while the maximum typed is above 32.
bool CountAboveLimit(const std::string& MaxText);

// --- Motor kinds and the motor list -----------------------------------------------

struct TButtonPlace {
  bool Visible = true, Enabled = true, Pressed = false;
  int Left = 0, Width = 0;
};
struct TMotorKindButtons {
  bool Changed = false;  // false when no kind is available: the buttons stay as they are
  TButtonPlace AC, EC, IEC;
  std::vector<int> Separators;  // left positions of the visible separators
};
// The kind buttons for the motor kinds the wizard found: one kind alone (full width,
// disabled so it cannot be released), two or three side by side, each pressed.
TMotorKindButtons MotorKindButtons(bool AC, bool EC, bool IEC);

struct TMotorEntry {
  int MotID = 0;
  std::string Text;
};
// Released motors whose Ex flag equals Ex and whose frequency is 50 (only "50 Hz"), 60
// (only "60 Hz") or either; with both or neither frequency the text names it. A
// non-empty Allowed keeps only the motors it names.
std::vector<TMotorEntry> MotorListEntries(const TMotorList& Motors, const TFilterButtons& Buttons,
                                          const std::set<int>& Allowed = {});
// The IEC motors that the series of the category codes allow ("3.5;2": main, sub and
// series numbers): the union of their AllowedIEC lists; empty (every motor) without
// codes or when none of those series names any.
std::set<int> AllowedMotors(const TListOfFans& Catalogue, const std::string& Codes);
// The entry of MotID; the first one when it is negative or missing; -1 for no entries.
int ChooseMotor(const std::vector<TMotorEntry>& Entries, int MotID);

// --- Voltage list -----------------------------------------------------------------

// The distinct search voltages of the fan types the buttons allow (with the motor kinds
// on the pages, WithKinds), each value split at ";", an empty entry added, sorted.
std::vector<std::string> LoadVoltageList(TQmADOQuery& Query, const TFilterButtons& Buttons,
                                         bool WithKinds);
// The statement with its values bound (Ex and archive flags as "<>0" and "=0").
void PrepareVoltageQuery(TQmADOQuery& Query, const TFilterButtons& Buttons, bool WithKinds);
std::vector<std::string> VoltageEntries(const std::vector<std::string>& Values);

// --- Fan-grid opening -------------------------------------------------------------

// The face velocity of Flow (in the unit system's flow unit) through an opening of
// Width x Height in GeoSystem's unit; 0 when the flow, the width or the height is not
// above 0 (a negative figure being typed shows no velocity).
double FaceVelocity(double Flow, double Width, double Height, TGeoSystem Geo, TUnitSystem Units);

struct TRailChecks {
  bool Bottom = true, Top = true;
  bool TopEnabled = false;
};
TRailChecks RailChecks(TRailSystem Rails);
TRailSystem RailSystemOf(bool Bottom, bool Top);
// After "Bottom" (or "external Ventilation") was clicked: a bottom rail checks and locks
// "Top"; without one "Top" is free and keeps its check.
TRailChecks RailsAfterClick(TRailChecks Checks);

// True when the opening (unit and the shortest texts of width and height) equals the
// page's inputs.
bool CheckGeoData(TGeoSystem GeoSys, double FreeWidth, double FreeHeight,
                  const std::string& WidthText, const std::string& HeightText, int ChosenUnit);

// --- Result label -----------------------------------------------------------------

// "n fans in s.mmm s" (translated; the seconds with three decimals and the user's
// decimal mark).
std::string ResultCountText(int Rows, std::chrono::milliseconds Elapsed);

}  // namespace zephra
