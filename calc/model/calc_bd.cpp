/*
 * Runs the belt drive design for a request or for a dialog's edit texts and turns the candidates
 * into list rows and a result text. DesignedBeltDrive does it in one pass and returns the
 * candidate that sorts first by speed deviation. TCalcBD keeps the state between steps: Calculate
 * fills BDList and rows_ in the same order, Select stores a row index, and GetCalcResult turns it
 * into text. A stored choice that the new run does not produce is kept in chosen_ and takes
 * precedence over BDList.
 */
#include "calc/model/calc_bd.h"

#include <cmath>

#include "base/db/value.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "calc/model/belt_drive_text.h"

namespace zephra {

namespace {

constexpr int kMaxBeltCount = 4;

// The number of an edit's text with its blanks ignored; Default when empty or none.
int EditNumber(const std::string& text, int Default) {
  // Blanks are removed inside the number too, so "1 0" reads as 10.
  return ParseIntDef(ReplaceText(text, " ", ""), Default);
}

// Replaces the first occurrence of a placeholder, found without regard to case.
std::string ReplaceFirst(const std::string& text, const std::string& placeholder,
                         const std::string& value) {
  // Only the text is converted to capitals, so the placeholder must be passed in capitals to be
  // found.
  const std::string upper = UpperCaseAZ(text);
  const std::size_t at = upper.find(placeholder);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + placeholder.size());
}

// The list row of a chosen design from its result text (BeltDriveRow's columns).
std::vector<std::string> ChosenRow(const std::string& chosen) {
  const std::vector<std::string> info = SplitDelimitedText(chosen);
  std::vector<std::string> row;
  for (const char* key : {"BELTTYPE", "BELTLENGTH", "MOTPULLEY", "FANPULLEY", "BELTCOUNT",
                          "FANSPEED", "FANSPEEDDEV", "TENSION", "BEARINGLIFE"})
    row.push_back(ValueOfName(info, key));
  // Index 6 is FANSPEEDDEV in the key list above. The stored text has two significant digits, the
  // list shows two decimals, so 1.2 becomes 1.20.
  row[6] = FormatDecimals(2, 0, false, ParseFloatDef(row[6], 0));
  return row;
}

}  // namespace

// The column order must stay the same as the key order in ChosenRow, as both fill the same list.
std::vector<std::string> BeltDriveRow(const TBDItem& item) {
  return {item.BeltType,
          std::to_string(item.BeltLength),
          std::to_string(item.MotDisc.EffDiameter),
          std::to_string(item.FanDisc.EffDiameter),
          std::to_string(item.BeltCount),
          std::to_string(item.ResFanSpeed),
          FormatDecimals(2, 0, false, item.SpeedDeviation),
          std::to_string(item.Tension),
          std::to_string(item.LifeTimeBearing)};
}

// Leaves belt type, groove counts and tolerances alone; DesignedBeltDrive takes them from the
// request, TCalcBD::Calculate from the edits.
void SetBeltDriveInputs(TBeltDrive& drive, const TBeltDriveRequest& request) {
  drive.SetQuery(request.Query);
  drive.FanType = request.FanType;
  drive.Design = request.Design;
  drive.MotorSize = request.MotorSize;
  drive.PShaftFan = request.PShaftFan;
  drive.nFan = request.nFan;
  drive.nNomMot = request.nNomMot;
  drive.PNomMot = request.PNomMot;
  drive.MotShaft = request.MotShaft;
  drive.nFanMax = request.nFanMax;
}

// Returns an empty text when the design fails or finds no candidate. Database errors are not
// caught here, unlike in TCalcBD::Calculate, and reach the caller.
std::string DesignedBeltDrive(const TBeltDriveRequest& request) {
  TBeltDrive drive;
  SetBeltDriveInputs(drive, request);
  drive.SelBeltType = request.BDType;
  drive.minBeltCount = request.BDminCount;
  drive.maxBeltCount = request.BDmaxCount;
  drive.posTol = request.BDpTol;
  drive.negTol = request.BDnTol;
  if (!drive.Calculate() || drive.Count() == 0) return {};
  drive.SortBySpeedDeviation();
  return BeltDriveResultText(*drive.First());
}

const std::vector<std::string>& TCalcBD::BeltTypes() {
  static const std::vector<std::string> types = {"ALL", "SPA", "SPB", "SPZ"};
  return types;
}

void TCalcBD::SetProperties(const std::string& BDType, int BDpTol, int BDnTol, int minBDcount,
                            int maxBDCount) {
  // Index 0, "ALL", stays in force when the type is not in the list; the comparison is
  // case-sensitive.
  BeltTypeIndex = 0;
  for (std::size_t i = 0; i < BeltTypes().size(); ++i)
    if (BeltTypes()[i] == BDType) BeltTypeIndex = static_cast<int>(i);
  MinCount = std::to_string(minBDcount);
  MaxCount = std::to_string(maxBDCount);
  PlusTol = std::to_string(BDpTol);
  MinusTol = std::to_string(BDnTol);
}

void TCalcBD::MinCountChanged() {
  int min = EditNumber(MinCount, 0);
  const int max = EditNumber(MaxCount, 0);
  // The limit is applied before the two counts are compared, so the maximum is never raised above
  // it: 6 and 2 become 4 and 4.
  if (min > kMaxBeltCount) {
    min = kMaxBeltCount;
    MinCount = std::to_string(min);
  }
  if (max < min) MaxCount = std::to_string(min);
}

void TCalcBD::MaxCountChanged() {
  const int min = EditNumber(MinCount, 0);
  int max = EditNumber(MaxCount, 0);
  if (max > kMaxBeltCount) {
    max = kMaxBeltCount;
    MaxCount = std::to_string(max);
  }
  // Here the minimum gives way, as the maximum was edited last: 3 and 1 become 1 and 1.
  if (min > max) MinCount = std::to_string(max);
}

void TCalcBD::Calculate() {
  BDList.SelBeltType = BeltTypes()[BeltTypeIndex];
  // An empty or unreadable count falls back to 1 and 2, a tolerance to 0. The limit of
  // kMaxBeltCount is not applied here, only in the two change handlers.
  BDList.minBeltCount = EditNumber(MinCount, 1);
  BDList.maxBeltCount = EditNumber(MaxCount, 2);
  BDList.posTol = EditNumber(PlusTol, 0);
  BDList.negTol = EditNumber(MinusTol, 0);
  // Earlier results are dropped before the run. If chosen_ were kept, GetCalcResult would go on
  // returning the old choice instead of a new row.
  selected_ = -1;
  rows_.clear();
  chosen_.clear();
  try {
    BDList.Calculate();
  } catch (const EDBError& error) {
    prompts_.ShowMessage(TMessageKind::mkError, TranslateText("Select Belt drive"), error.what());
    // Emptying the list after an error brings the count to 0, so the status falls to the branch
    // without results.
    BDList.ClearData(false);
  }
  const int count = BDList.Count();
  if (count > 0) {
    std::string text = TranslateText(count == 1 ? "$T_RTFOUND" : "$T_RTFOUNDS");
    text = ReplaceFirst(text, "RTCOUNT", std::to_string(count));
    status_ = ReplaceFirst(text, "RTTIME", std::to_string(BDList.LoadTime()));
  } else {
    status_ = TranslateText("auf Anfrage");
  }
  // Sorting must come before the rows are built, because GetCalcResult uses a row's index to fetch
  // the item from BDList.
  BDList.SortBySpeedDeviation();
  for (int i = 0; i < count; ++i) {
    rows_.push_back(BeltDriveRow(*BDList.GetItem(i)));
  }
}

// Runs a fresh design and looks for a candidate whose result text equals the stored one. An empty
// text does nothing, not even a calculation.
void TCalcBD::ShowChosen(const std::string& Chosen) {
  if (Chosen.empty()) return;
  Calculate();
  for (int i = 0; i < BDList.Count(); ++i)
    if (BeltDriveResultText(*BDList.GetItem(i)) == Chosen) return Select(i);
  // The single row no longer corresponds to BDList, which still holds the new candidates. chosen_
  // has to be set with it, or GetCalcResult would return the first candidate instead.
  rows_ = {ChosenRow(Chosen)};
  chosen_ = Chosen;
  status_ = TranslateText("Chosen belt drive");
  selected_ = 0;
}

void TCalcBD::Select(int Row) {
  selected_ = (Row >= 0 && Row < static_cast<int>(rows_.size())) ? Row : -1;
}

std::string TCalcBD::GetCalcResult() const {
  if (selected_ < 0) return {};
  // Tested before BDList is read, for the case where ShowChosen has replaced the rows.
  if (!chosen_.empty()) return chosen_;
  return BeltDriveResultText(*BDList.GetItem(selected_));
}

// Rounds to whole revolutions with halves away from zero, so 1450.5 shows 1451, whereas RoundToInt
// would give 1450.
std::string TCalcBD::OperatingSpeedText(double Speed) {
  return TranslateText("Betriebspunktdrehzahl") + ": " +
         std::to_string(static_cast<long long>(std::llround(Speed))) + " " + TranslateText("U/min");
}

}  // namespace zephra
