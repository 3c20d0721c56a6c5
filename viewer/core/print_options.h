#pragma once

// The data sheet's print options: the dialog's state and rules over the program-wide
// record (load, visibility and layout of the rows, click rules, save), the default PDF
// name and the version texts handed to the sheet and to appended documents. No widgets:
// the dialog (print_options_form.h) shows Rows() and forwards clicks.

#include <string>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"

namespace zephra::viewer {

// What the viewed fan offers; set by the caller before Load.
struct TPrintCapabilities {
  bool CanPrintLF = true;  // the fan has characteristic curves
  bool CanPrintTD = true;  // the fan has technical data
  bool TLS_Print = false;  // air curtain
  bool HaveDesc = true;
  bool HaveTender = true;
  bool HaveDrawing = true;
  bool HaveFanUnit = false;
  bool HaveWiring = true;
  bool HaveCombiData = false;
  bool HaveOctaves = true;
  bool HaveBeltDrive = false;
};

// The dialog's rows in layout order; Separator is the line after the sheet kinds.
enum class TPrintRow {
  DataSheetCompact,
  DataSheet,
  CombiData,
  BeltDrive,
  Separator,
  ArticleList,
  PrintPrice,
  PrintDiscount,
  Drawing,
  DrawingFanUnit,
  Wiring,
  AddCharts,
  ChartStatEta,
  ChartPower,
  ChartNoise,
  ChartSpeed,
  ChartCurrent,
  OctaveBands,
  Tender_Spec,
  Description,
  Count
};

// One row as the dialog shows it: object name of the box ("CB_DataSheet"), caption
// (untranslated), checked, visible and the box's top in pixels.
struct TRowState {
  TPrintRow Row = TPrintRow::DataSheetCompact;
  std::string Name;
  std::string Caption;
  bool Checked = false;
  bool Visible = false;
  int Top = 0;
};

class TPrintOptions {
 public:
  // Fills the language list with the released languages of the program-wide list and
  // selects the program language.
  explicit TPrintOptions(TDSPrintOptions& options);

  // LoadmyPrintOptions: the boxes from the record for a fan that offers `can`.
  void Load(const TPrintCapabilities& can);
  // A click on a box (its state toggles), then the click rules.
  void Click(TPrintRow row);
  // Sets a box without the click rules (tests, the widget's initial state).
  void SetChecked(TPrintRow row, bool checked) { checked_[Index(row)] = checked; }
  bool Checked(TPrintRow row) const { return checked_[Index(row)]; }
  // Move_CBs: visibility and tops of every row in layout order.
  std::vector<TRowState> Rows() const;
  // 155 px plus 24 per visible row plus 15 with the separator.
  int ClientHeight() const;
  // "Zeichnung (Retrofit Solutions)" while the fan-unit row shows, else "Drawing".
  std::string DrawingCaption() const;
  // SavemyPrintOptions: the record from the boxes (ConstructScheme untouched).
  void Save();

  const std::vector<TPrintLanguage>& Languages() const { return languages_; }
  int LanguageIndex() const { return languageIndex_; }
  void SetLanguageIndex(int index) { languageIndex_ = index; }
  const TPrintCapabilities& Capabilities() const { return can_; }
  TDSPrintOptions& Options() { return options_; }

 private:
  static int Index(TPrintRow row) { return static_cast<int>(row); }
  bool RowVisible(TPrintRow row) const;

  TDSPrintOptions& options_;
  TPrintCapabilities can_;
  bool checked_[static_cast<int>(TPrintRow::Count)] = {};
  std::vector<TPrintLanguage> languages_;
  int languageIndex_ = -1;
};

// The mask of the extra charts as the view shows them: bit 0 static efficiency, 1 power,
// 2 noise, 3 speed, 4 current; negated when the stored mask was negative.
int ChartMaskFromView(int storedMask, bool statEta, bool power, bool noise, bool speed,
                      bool current);

// The data sheet's default file name (without extension): article number, "_" and
// designation (the designation alone without article number); with a fixed operating
// point "_" + flow + unit word + "_" + pressure + unit word, decimal commas as points,
// made a valid file name (blanks kept). unitSystem: 0 m³/h and Pa, 1 cfm and inWG, 2 l/s.
std::string DataSheetFileName(const std::string& artNo, const std::string& designation,
                              bool fixedPoint, double airflow, double pressure, int unitSystem);

// The parts of the version texts.
struct TVersionParts {
  std::string AppVersion;                // the program's version
  std::string DBVersion;                 // the catalogue's version text
  double DiscountRate = 0;               // the view's discount rate
  bool Price = false, Discount = false;  // prices and discounts printed
  bool Changed = false;                  // the user changed data
  bool Calculated = false;               // the shown data are calculated
  int Language = 0;                      // print language
};

// The version text of appended documents: "Ver.: app/db" and a carriage return, "/" and
// the discount letter code when prices print without discounts, then "*" and "°".
std::string AppendixVersionText(const TVersionParts& parts);
// The data sheet's footer version: "Ver.: app/db", a carriage return and the letter code
// when prices print without discounts, then "*" and "°".
std::string SheetVersionText(const TVersionParts& parts);

}  // namespace zephra::viewer
