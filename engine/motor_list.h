#pragma once

#include <string>

#include "engine/connection_owner.h"
#include "engine/owned_list.h"
#include "engine/zephra_types.h"

namespace zephra {

// One motor make or series that can be chosen for fans with a standard IEC motor.
class TMotorItem {
 public:
  int DS_ID = 0;
  int MotID = 0;  // make/series id: the engine's MotorID and MotHst of table Varianten
  std::string Hersteller;
  TPowerSystem PowerUnit = puKW;
  double Frequenz = 0;
  std::string Caption;
  bool ExMotor = false;
  bool Release = false;
  bool StdMotor = false;

  // Everything but DS_ID back to empty, 0, puKW and false.
  void Clear();
  // Copies every field but DS_ID.
  void Assign(const TMotorItem& Source);
};

// The motor list (table "Motor_Kennungen"), loaded once and shared by the engines.
class TMotorList : public TOwnedList<TMotorItem>, public TConnectionOwner {
 public:
  // Appends the rows of Table in OrderID order; the list is not emptied first. False
  // (list unchanged) when the connection cannot be opened.
  bool LoadFromDB();
  // The first motor with this MotID, released or not; nullptr when none.
  TMotorItem* FindByID(int ID) const;
};

}  // namespace zephra
