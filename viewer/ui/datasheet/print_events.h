#pragma once

// The data sheet's print events without a report: for an object about to print, by its
// name and the state of the moment (fan, variant, point, the datasets' row counters),
// what it shows (visibility, geometry, fill, font colour and size, picture) and the
// rows of the operating-point and efficiency tables. The report's before-print handler
// applies the answer (datasheet_print.h). No widgets.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "viewer/core/datasheet_plan.h"
#include "viewer/ui/datasheet/datasheet_rows.h"

namespace zephra::viewer {

// Row shading and fonts (RGB).
inline constexpr unsigned kShadeDark = 0xC8C8C8, kShadeLight = 0xE6E6E6,
                          kOctaveTitleFill = 0x828282;
// Fixed greys for the platform colours of the intersection rows: beyond the motor's limit
// (dark shadow) and within it (window text).
inline constexpr unsigned kBeyondMotorText = 0x696969, kWindowText = 0x000000;
// The type memo's and the project data's font never gets smaller than this.
inline constexpr int kMinTypeFontSize = 5;

// ---- Operating-point and efficiency tables -----------------------------------------

enum class TMotorKind { AC, EC, IEC, MaxSpeed, BeltDrive, Other };

// The kind of the operating-point table: by the catalogue fan's motor type (exact), IEC
// fans with motor identifier 100 or 101 and belt-driven IEC fans apart.
TMotorKind MotorKindOf(const std::string& motorType, int motorID, bool beltDrive);

struct TOPBlockInput {
  TMotorKind Kind = TMotorKind::AC;
  bool Fixed = false;        // the operating point is fixed
  double InletPressure = 0;  // dp_Inlet of the rounded main point
  double FMT = 0;            // FMT of the rounded main point
  int MotorID = 0;           // of the catalogue fan
  double MaxF = 0;           // the motor's maximum converter frequency
  double Control = 0;        // Control of the rounded main point (voltage or frequency)
};

// Whether the point table prints the point's control figure (a voltage or a frequency):
// for the kinds whose table has a control row, and only with a figure above 0 (a motor
// whose poles name no synchronous speed has no converter frequency), as the fan view shows
// the row only with a figure. The tender text follows it.
bool ControlPrinted(TMotorKind kind, double control);

// The operating-point table: its rows (none without a fixed point), the compact table's
// visibility and whether the motor-data bands print.
struct TOPBlock {
  std::vector<TPrintValueOP> Rows;
  bool CompactVisible = false;
  bool MotorData = false;
};
TOPBlock OPPrintRows(const TOPBlockInput& in);

struct TErPBlockInput {
  int EffRating = 0;  // 0 ErP, 1 FEI, 2 NCC
  int ErPType = 0, ErPState = 0;
  std::string MotorType;
  int MotorID = 0;
  bool Fixed = false;
  int NCCVerdict = 0;  // 0 not relevant, 1 reached, 2 missed
  bool Ex = false;     // the fan or its motor is explosion-protected
  bool AirCurtain = false;
  bool HasLot11 = false;  // a ventilation unit's fan carries a Lot 11 efficiency too
};

// The efficiency table: its rows, the visibility of the compact and 50/60 Hz tables (the
// detailed sheet's table of the ErP rating always prints, its rows may be none) and the
// rating picture (nullopt: hidden; "": the template's not-compliant badge).
struct TErPBlock {
  std::vector<TPrintValueErP> Rows;
  bool CompactVisible = true, CombiVisible = true, DetailVisible = true;
  std::optional<std::string> Badge;
};
TErPBlock ErPPrintRows(const TErPBlockInput& in);

// The row is a title row of the efficiency table (a regulation or standard), spanning it.
bool IsErPTitleRow(TPrintValueErP row);

// Widths of the efficiency table's title memos on the title row and on the others, cm.
inline constexpr double kErPTitleRowCm = 4.4, kErPRowTitleCm = 1.7;

// ---- The print event ----------------------------------------------------------------

// The state of the moment an object prints.
struct TPrintEventContext {
  const TDataSheetSource* Source = nullptr;  // fan, variant and point (a variant is set)
  int EffRating = 0;
  bool PrintDiscount = false;
  bool SwitchCabinet = false;  // the view shows a switch cabinet
  // The datasets' row counters and queues.
  int OPVIndex = 0, EPVIndex = 0, CurOctBand = -1, CurOctCombi = -1, InterIndex = 0, TLSIndex = 0;
  std::string FirstChart, FirstOctave;  // first entries of ChartList and OctaveList
  unsigned PrintColor = 0;              // font colour of the current article row (RGB)
  // The printed object: its tag and its template values (the relative rules start from
  // them, so a second preparation gives the same geometry). Lengths in cm.
  int Tag = 0;
  double TemplateTop = 0, TemplateHeight = 0, TemplateWidth = 0;
  int TemplateFontSize = 10;
  // Width (cm) of a text on one line at a font size in the printed memo's font.
  std::function<double(const std::string&, int)> TextWidth;
};

struct TPrintEvent : TObjectEdits {
  // Set when the object fills the tables' rows.
  std::optional<std::vector<TPrintValueOP>> OPRows;
  std::optional<std::vector<TPrintValueErP>> ErPRows;
};

// Everything the print event does for that object, in order: the type memo, the motor
// step, the rating step, then every rule of the table whose name test matches.
TPrintEvent PrintEventEdits(const std::string& name, const TPrintEventContext& context);

// The largest font size from `size` down to kMinTypeFontSize at which the text fits the
// width.
int FitFontSize(int size, double width, const std::function<double(int)>& textWidth);

}  // namespace zephra::viewer
