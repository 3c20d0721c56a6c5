#pragma once

// Airbox length: the housings of an air-handling box's width and height that are long
// enough for the fan (and optional access doors), and the special info that records
// the choice (TFormCalcAHU shows it).

#include <memory>
#include <string>
#include <vector>

#include "engine/accessories.h"

namespace zephra {

class TQmADOCom;
class TQmADOQuery;

class TCalcAHU {
 public:
  // The housing list on ADOCom's connection.
  explicit TCalcAHU(TQmADOCom* ADOCom);
  ~TCalcAHU();

  // Set by the creator before LoadAirbox.
  TQmADOQuery* MyQuery = nullptr;
  double FanLength = 0;  // mm
  int Digits = 1;
  int myUnitSystem = 0;  // 0 metric, 1 imperial

  // The working copy of the accessory; the door boxes follow its special info.
  void SetArticle(const TAccessorie& Acc);
  const TAccessorie& Article() const { return *myAcc_; }
  bool PressureSide = false;
  bool SuctionSide = false;

  // The length asked for: the fan, plus one fan length per door side.
  double RequiredLength() const;
  // Searches the housings ("CASE..." kinds only) and lists them by length; preselects
  // the row of SELLENGTH, else the first. Database errors (EDBError) reach the caller.
  void LoadAirbox();
  int Count() const { return MyList_->Count(); }
  // "1600.0 mm" or "63.0 inch" (fixed, Digits decimals, locale separator).
  std::string Caption(int Index) const;
  int Selected() const { return selected_; }
  void Select(int Index);  // -1: none

  std::string AirboxArtNo() const;
  double AirboxWidth() const;
  double AirboxHeight() const;
  double AirBoxLenght() const;
  // The accessory's special info with CALCULATED, the door entries and SELLENGTH set.
  std::string SpecialInfo() const;

 private:
  const TAccessorie* SelectedItem() const;
  std::unique_ptr<TAccessorieList> MyList_;
  std::unique_ptr<TAccessorie> myAcc_;
  int selected_ = -1;
};

}  // namespace zephra
