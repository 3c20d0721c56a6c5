#pragma once

// The result rows of the single-fan page, the fan-grid page, the expert search and the
// air-curtain page as values, and each list's column table: caption, width, the list's sort type,
// and for every row the cell's text and its typed value. Lists sort by the typed values (a number
// column whose cell has none, such as a price on request, sorts as a text that is no number), so
// "66 %" and "1450 U/min" sort by their numbers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/checked_fans.h"
#include "engine/zephra_records.h"
#include "engine/zephra_types.h"

namespace zephra {

class TFanListItem;
class TZephra;

// One result row: the fan count, the grid arrangement (fan-grid page), the checked fan,
// what the row needs of its catalogue entry, and the engine's power unit at the check.
struct TSearchRow {
  int FanCount = 1;
  int maxHori = 0, maxVert = 0;
  RCheckedFan CFan;
  bool HasEntry = false;  // the catalogue entry was found
  std::string vTyp, PicFile, DisplayTyp;
  bool BeltDrive = false;
  TPowerSystem PowerSystem = puKW;
  // Air-curtain rows: the curtain's technical data (its type in TLSData.Typ).
  TTLSData TLSData;

  // Reaches the point within the tolerance window only (the row shows the mark).
  bool InTolerance() const { return CFan.Result != popReached; }
};

// A row from what the search loop hands on: the checked fan copied, the fan count of the
// checking engine, the grid arrangement of the candidate, the catalogue entry looked up in
// the program's catalogue (the candidate's own values when none is loaded).
TSearchRow MakeSearchRow(const TZephra& Engine, const TFanListItem& Candidate,
                         const TCheckedFan& Fan);

// A cell: the text shown and, in number columns, the value it sorts by (none for a value
// on request or "-").
struct TResultCell {
  std::string Text;
  std::optional<double> Value;
  // What the list's CSV export writes where it differs from the text shown: the
  // catalogue's own code ("50Hz") that the list spaces for reading ("50 Hz").
  std::optional<std::string> Export = std::nullopt;
  const std::string& ExportText() const { return Export ? *Export : Text; }
};

struct TResultColumn {
  std::string Caption;
  int Width = 50;
  int SortType = 0;      // the list's column tag
  bool Numeric = false;  // sorts by the typed value
  std::function<TResultCell(const TSearchRow&)> Cell;
  // The header of the list's CSV export where it differs from the caption shown: the
  // unit of a column whose cells the export writes in one unit and the list in each
  // row's own.
  std::optional<std::string> ExportCaption = std::nullopt;
  const std::string& ExportHeader() const { return ExportCaption ? *ExportCaption : Caption; }
};

enum class TResultList { SingleFan, FanGrid, Expert, AirCurtain };

// The settings the texts depend on; Current() reads the program's.
struct TColumnContext {
  int EffRating = 0;         // 0 SFP, 1 FEI, 2 NCC
  std::string SoundCaption;  // "Lw" or "LwA", translated
  std::string SoundUnit;     // "dB" or "dB(A)", translated
  std::string Currency;      // the current currency's symbol
  // The air-curtain list: the heating of its search (TTLSDataType), which adds the
  // connection (electric) or the connection and both water temperatures (hot water).
  int CurtainType = 0;
  static TColumnContext Current();
};

std::vector<TResultColumn> ResultColumns(TResultList List, const TColumnContext& Context);

// Compares two cells of a column: < 0 when A sorts first. Number columns compare their
// values; a cell without a value sorts after the numbers ascending and before them
// descending, as the pages' list comparison sorts texts that are no numbers, or last in
// both directions with MissingLast (the expert search). Text columns compare as text.
int CompareCells(const TResultColumn& Column, const TResultCell& A, const TResultCell& B,
                 bool Descending, bool MissingLast);

// The fan-grid page's order after its search: type title descending, then the fan count
// ascending; rows equal in both keep their order.
void OrderGridRows(std::vector<TSearchRow>& Rows);
bool GridRowBefore(const TSearchRow& A, const TSearchRow& B);

// The motor text of a row: "IEC(90L-4 1.5KW)" for an IEC motor with a frame size.
std::string MotorText(const RCheckedFan& Fan, TPowerSystem Power);
// The fan-grid list's arrangement: the largest frame of columns x rows that fits the
// opening ("4x3"), the same for every fan count of a type; with fewer fans than places,
// blind plates close the rest and the text says how many ("4x3, 2 places empty").
std::string GridArrangementText(const TSearchRow& Row);
// The price of the row's fans with the currency, or translated "auf Anfrage".
std::string PriceText(const TSearchRow& Row, const std::string& Currency);

}  // namespace zephra
