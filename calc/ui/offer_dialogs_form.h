#pragma once

#include "calc/model/offer_dialogs.h"
#include "calc/model/own_motor.h"

class QWidget;

namespace zephra {
class IPrompts;
class TQmADOCom;
}  // namespace zephra

namespace zephra::ui {

// The offer list's dialogs as modal windows.
class TQtOfferDialogs : public IOfferDialogs {
 public:
  TQtOfferDialogs(IPrompts& prompts, QWidget* parent) : prompts_(prompts), parent_(parent) {}
  int SelectBeltDrive(const TBeltDriveRequest& Request, std::string& Result) override;
  bool SelectAirbox(TQmADOCom& ADOCom, TQmADOQuery& Query, const TAccessorie& Acc, double FanLength,
                    int UnitSystem, TAirboxChoice& Choice) override;
  // The cost records come from the program-wide list loaded at start.
  bool CalcCommissioning(const std::string& ID, const std::string& Serie, double& Price) override;

 private:
  IPrompts& prompts_;
  QWidget* parent_;
};

// "Load from Database" of the own-motor dialog: the motor list in selection mode on
// the catalogue connection.
class TQtMotorPicker : public IMotorPicker {
 public:
  TQtMotorPicker(TQmADOCom& ADOCom, IPrompts& prompts, QWidget* parent)
      : com_(ADOCom), prompts_(prompts), parent_(parent) {}
  bool PickMotor(TCheckState Ex, int PowerUnit, double Frequency, TMotorDaten& Motor) override;

 private:
  TQmADOCom& com_;
  IPrompts& prompts_;
  QWidget* parent_;
};

}  // namespace zephra::ui
