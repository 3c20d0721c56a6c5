#pragma once

// Standard (IEC) motors of the catalogue table MOTOR: the list with its filters, for
// picking one motor (selection mode) or maintaining the rows (maintenance mode), and
// the editor of one or several motor records (TFormIECHandle and TFormIECEditor).

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/db/value.h"
#include "engine/zephra_records.h"

namespace zephra {

class TQmADOQuery;

enum class TCheckState { Unchecked, Checked, Grayed };

// A field of a motor record, and its text: texts as they are, numbers as shortest
// decimal texts, flags as "1"/"0"; read back with ParseFloatDef / ParseIntDef (0).
using TMotorField = std::variant<std::string TMotorDaten::*, double TMotorDaten::*,
                                 int TMotorDaten::*, bool TMotorDaten::*>;
std::string MotorFieldText(const TMotorDaten& Motor, const TMotorField& Field);
void SetMotorFieldText(TMotorDaten& Motor, const TMotorField& Field, const std::string& Text);

// The list's layout: "Zephra10" selection, "Zephra10DV" maintenance, anything else the
// designed layout (that of the selection).
enum class TIECMode { Designed, Selection, Maintenance };
TIECMode IECModeOf(const std::string& SourceApp);

struct TIECColumn {
  std::string Caption;
  int Width = 0;
  int SortType = 0;  // TListSortType
};
std::vector<TIECColumn> IECColumns(TIECMode Mode);
// The texts of a motor's row, one per column of the mode.
std::vector<std::string> IECRowTexts(const TMotorDaten& Motor, TIECMode Mode);

// The filter boxes, in the order their conditions are joined.
enum TIECFilterField : int {
  iffNone = -1,
  iffSize,
  iffPoles,
  iffVoltage,
  iffFrequency,
  iffArtNo,
  iffManufacturer,
  iffMotorID,
  iffEffClass,
  iffCount
};

struct TIECFilter {
  std::string Texts[iffCount];
  int PowerUnit = -1;  // -1 open, 0 "KW", 1 "HP"
  TCheckState Ex = TCheckState::Grayed;
};

// An SQL condition (" WHERE ..." or empty) and the values bound to its parameters.
struct TSqlCondition {
  std::string Sql;
  std::vector<std::pair<std::string, TDBValue>> Binds;
};

// The condition of the search, or of the drop-down of one filter (whose own text counts
// only with a wildcard; the frequency and motor-id filters never count their own).
// "*" becomes "%"; a text with "%" is compared with LIKE. Every value is bound.
TSqlCondition IECCondition(const TIECFilter& Filter, TIECFilterField DroppedDown = iffNone);

// Reads a motor from the current row of a MOTOR query, under either spelling of the
// columns that have two (LeistungsAusl or LeistungAusl, ISO-Klasse or ISOKlasse, ETA-RT or
// ETA_RT); DataChanged false.
TMotorDaten ReadIECMotor(const TQmADOQuery& Query);

// The motor list's state and maintenance operations.
class TIECHandle {
 public:
  explicit TIECHandle(const std::string& SourceApp);

  TIECMode Mode() const { return mode_; }
  const std::string& MyApp() const { return myApp_; }
  // The motor query; the creator puts it on the catalogue connection.
  TQmADOQuery* ADO_Motor = nullptr;

  TIECFilter Filter;
  bool FrequencyEditable() const { return frequencyEditable_; }
  bool ExEditable() const { return exEditable_; }
  bool PowerUnitEditable() const { return powerUnitEditable_; }
  // Imposed filters: a frequency above 0 is set and locked, the Ex state locks unless
  // undetermined, power unit 0/1 locks on "KW"/"HP" (-1 leaves it open).
  void SetFrequency(double Value);
  void SetEXMotor(TCheckState Value);
  void SetPowerUnit(int Value);
  // Extra choices of the frequency box (the imposed frequency's text).
  const std::vector<std::string>& FrequencyChoices() const { return frequencyChoices_; }

  // The choices of a filter's drop-down: an empty choice first when there is any value.
  std::vector<std::string> Choices(TIECFilterField Field);
  // Lists every motor the filters let through; editing mode off.
  void Search();

  int Count() const { return static_cast<int>(rows_.size()); }
  const TMotorDaten& Motor(int Row) const { return rows_[Row]; }
  std::vector<std::string> RowTexts(int Row) const { return IECRowTexts(rows_[Row], mode_); }

  // Sorting: a click on a column sorts by it, a second click on it reverses.
  void ColumnClick(int Column);
  int ColumnToSort() const { return columnToSort_; }
  bool Descending() const { return descending_; }

  // Selection (rows in list order); the first selected motor is copied to SelMotor.
  void SetSelection(std::vector<int> Rows);
  const std::vector<int>& Selection() const { return selection_; }
  bool RowActionsEnabled() const { return !selection_.empty(); }
  TMotorDaten SelMotor;

  // Maintenance: editing mode disables the filters and enables save and discard.
  bool Editing() const { return editing_; }
  void Add();
  // A copy of the first selected motor (DBID -1) appended and selected; its row.
  int Copy();
  // Takes edited records back: every selected record in selection order.
  void TakeBack(const std::vector<TMotorDaten>& Records);
  std::vector<TMotorDaten> SelectedMotors() const;
  // Deletes the selected motors from the table at once (no question), then the rows.
  void Delete();
  // Writes every changed record in one transaction (a new one under MAX(DB_ID) + 1);
  // on a failure nothing is written, the rows stay as they were and EDBError raises.
  void Save();
  // Drops all rows; editing mode off.
  void Discard();

 private:
  void Sort();
  void WriteMotor(TMotorDaten& Motor);
  TIECMode mode_;
  std::string myApp_;
  bool frequencyEditable_ = true, exEditable_ = true, powerUnitEditable_ = true;
  std::vector<std::string> frequencyChoices_;
  std::vector<TMotorDaten> rows_;
  std::vector<int> selection_;
  int columnToSort_ = 0;
  bool descending_ = false;
  bool editing_ = false;
};

// One choice box of the editor: its entries, the entry shown (0 the first, -1 typed
// text) and the text.
struct TChoiceBox {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text;
  void Pick(int Index);                 // picks an entry
  void Type(const std::string& Value);  // types a text
};

enum class TIECValueKind { Text, Number, Integer };

// The editor's boxes in control order: CB01_ArticleNo .. CB29_HtDef.
struct TIECEditorField {
  const char* Control;
  const char* Caption;
  TIECValueKind Kind;
};
const std::vector<TIECEditorField>& IECEditorFields();

// The editor of one or several motor records.
class TIECEditor {
 public:
  static constexpr const char* kSeveral = "mehrere Einträge";
  TIECEditor();

  void SetMotor(const TMotorDaten& Motor);
  void SetAddMotor(const TMotorDaten& Motor);
  // Writes back the boxes whose choice is not their first entry, "berechnen:" unless
  // undetermined, and the manufacturer unless empty or "mehrere Einträge". Every
  // change, the manufacturer's and the flag's included, marks the record changed; a
  // record marked before stays marked.
  void GetMotor(TMotorDaten& Motor) const;

  std::vector<TChoiceBox> Boxes;  // in the order of IECEditorFields()
  TCheckState CalcEta = TCheckState::Unchecked;
  std::string Manufacturer;

 private:
  void Offer(TChoiceBox& Box, const std::string& Value);
  void OfferAll(const TMotorDaten& Motor);
};

}  // namespace zephra
