#pragma once

// The belt-drive dialog's state (TFormCalcBD shows it): the settings of the design,
// its run, the sorted solutions as list rows and the chosen solution's result text.

#include <string>
#include <vector>

#include "calc/model/belt_drive.h"
#include "calc/model/offer_dialogs.h"

namespace zephra {

class IPrompts;

// The list row of a solution: belt type, length, motor and fan pulley, belt count, fan
// speed, speed deviation (two decimals), tension, bearing life.
std::vector<std::string> BeltDriveRow(const TBDItem& item);

// The request's inputs into the design: query, fan type, design, motor and the fan's
// speed and shaft power at the point. Belt type, belt counts and tolerances stay.
void SetBeltDriveInputs(TBeltDrive& drive, const TBeltDriveRequest& request);

// The design of a request with the request's belt type, belt counts and tolerances, as
// the dialog runs it: the result text (BeltDriveResultText) of the solution nearest the
// point's speed, the dialog's first row; empty when no solution fits. Database errors
// (EDBError) reach the caller.
std::string DesignedBeltDrive(const TBeltDriveRequest& request);

class TCalcBD {
 public:
  explicit TCalcBD(IPrompts& Prompts) : prompts_(Prompts) {}

  // The design; the caller sets its query and inputs.
  TBeltDrive BDList;

  // The belt-type choices ("ALL", "SPA", "SPB", "SPZ").
  static const std::vector<std::string>& BeltTypes();
  // Selects the type (the first, "ALL", when it is not in the list) and writes the
  // numbers into the edits.
  void SetProperties(const std::string& BDType, int BDpTol, int BDnTol, int minBDcount,
                     int maxBDCount);

  // The controls' texts, as typed.
  int BeltTypeIndex = 0;
  std::string MinCount = "1", MaxCount = "1";
  std::string PlusTol = "4", MinusTol = "1";
  // Edit_BCountChange: a count above 4 becomes "4"; the other edit follows so that
  // min <= max. The edit texts change in place.
  void MinCountChanged();
  void MaxCountChanged();

  // "calculate": runs the design, fills Rows sorted by speed deviation and the status.
  // A design that fails (no data, a database error) shows a message and lists nothing.
  void Calculate();
  const std::string& Status() const { return status_; }
  // The design chosen so far (its result text) as the dialog opens on it: the solutions of
  // the settings shown with that one selected; where they do not hold it (it was made with
  // other settings), it is the only row, read from its text. Accept gives it back as it
  // is. Nothing for an empty text.
  void ShowChosen(const std::string& Chosen);
  // One row per solution, in list order (BeltDriveRow).
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }

  // Row selection (-1 none); OK is enabled exactly while a row is selected.
  void Select(int Row);
  int Selected() const { return selected_; }
  bool OkEnabled() const { return selected_ >= 0; }
  // The selected solution as result text; empty without a selection.
  std::string GetCalcResult() const;

  // "Betriebspunktdrehzahl: 1400 U/min" (translated) for the operating-point label.
  static std::string OperatingSpeedText(double Speed);

 private:
  IPrompts& prompts_;
  std::string status_;
  std::vector<std::vector<std::string>> rows_;
  int selected_ = -1;
  std::string chosen_;  // the one row's result text while the list shows only the chosen
};

}  // namespace zephra
