#pragma once

// The data sheet's preparation as edits of template objects: which pages and bands
// print, the fan-grid check of the compact and drawing pages, the layout of the nominal
// data memos (one or two value columns, 50/60 Hz page) and the article-list columns. The
// edits are applied to the report by name (datasheet_print.h); the rules stay testable
// without a report. No widgets.

#include <optional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "viewer/core/datasheet_source.h"

namespace zephra {
class TFanListItem;
class TKvCurves;
class TZephra;
}  // namespace zephra

namespace zephra::viewer {

// Sizes of the nominal-data rows, in cm.
inline constexpr double kSingleRowCm = 0.45;
inline constexpr double kDoubleRowCm = 0.94;

// Font colours of the fan-grid check (RGB).
inline constexpr unsigned kFontBlack = 0x000000, kFontWhite = 0xFFFFFF, kFontRed = 0xFF0000;

// A fill that paints nothing (transparent).
inline constexpr unsigned kNoFill = 0x1000000;

// What a picture object shows: cleared, a picture of the view or a badge by name
// ("ImageCat", "ImageEX" ...), a print chart by name, or the file of a rule (drawing,
// wiring diagram, print logo, belt-drive mounting position) with its fallbacks.
enum class TPictureSource { Clear, Image, Chart, Drawing, Wiring, Logo, BeltDrive };
struct TPictureEdit {
  TPictureSource Source = TPictureSource::Clear;
  std::string Name;
  bool operator==(const TPictureEdit&) const = default;
};

// One change of a template object, lengths in cm. Optional: the template may lack it.
struct TObjectEdit {
  std::string Name;
  std::optional<bool> Visible;
  std::optional<double> Left, Top, Width, Height;
  std::string TopOf;              // with Top: Top := the top of this object + Top
  std::optional<bool> Centered;   // vertical alignment: centre, else top
  std::optional<unsigned> Color;  // font colour (RGB)
  std::optional<unsigned> Fill;   // fill colour (RGB) or kNoFill
  std::optional<int> FontSize;
  std::optional<TPictureEdit> Picture;
  bool Optional = false;
};

// Edits in the order they apply.
struct TObjectEdits {
  std::vector<TObjectEdit> Edits;

  // The object's last state after every edit: merged in order (null if never edited).
  std::optional<TObjectEdit> Final(const std::string& name) const;
  TObjectEdit& Edit(const std::string& name, bool optional = false);
};

struct TDataSheetPlan : TObjectEdits {
  bool HasSecondND = false;  // the variant's second nominal-data column
  bool SecSetHasSecondND = false;
};

// Whether any second-column value of the nominal data is present.
bool HasSecondNominalData(const TNominalData& nd);

// The plan for the source's fan, the options and the print from a project.
// `ndMemos`: the names of the template's memos beginning "ND_" (any case).
TDataSheetPlan PlanDataSheet(const TDataSheetSource& source, const TDSPrintOptions& options,
                             bool printFromProject, const std::vector<std::string>& ndMemos);

// The fan-grid check of the compact page (suffix "") or of the drawing page ("Drawing")
// with its warning memo.
void PlanFanGridCheck(const TFGData& grid, const std::string& suffix, const std::string& warning,
                      TDataSheetPlan& plan);

// One candidate row of the intersection table: the point rounded for display, its
// caption and, in curve mode, the curve's type.
struct TIntersectionInput {
  const TOperatingPoint* Point = nullptr;
  std::string Name;
  int CurveType = 0;
};

// The rows of the intersection table. Operating-point mode (`showOPsInField`): the main
// point first, then the partial-load points, flagged above the speed limit. Curve mode:
// the curves from the last to the first, flagged while the motor limit applies and no
// curve of type 10 was met.
std::vector<TIntersection> IntersectionRows(bool showOPsInField, bool motorLimit, double speedLimit,
                                            const std::vector<TIntersectionInput>& rows);

// The engine's current curve set (normal, fixed-voltage or information curves).
TKvCurves& CurrentCurveSet(const TZephra& engine);

// GetMyIntersections on the engine's loaded fan.
std::vector<TIntersection> GetMyIntersections(TZephra& engine, const TFanListItem* fan,
                                              bool showOPsInField);

}  // namespace zephra::viewer
