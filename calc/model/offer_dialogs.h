#pragma once

// The calculation dialogs the offer list of a fan view opens for its accessories: the
// belt drive, the airbox housing and the commissioning costs. The program shows
// windows (calc/ui/offer_dialogs_form.h); tests answer with scripted results.

#include <string>

namespace zephra {

class TAccessorie;
class TQmADOCom;
class TQmADOQuery;

// The belt-drive design's inputs and the settings it starts from.
struct TBeltDriveRequest {
  TQmADOQuery* Query = nullptr;  // the catalogue query of the design
  std::string FanType, Design, MotorSize;
  double PShaftFan = 0;
  int nFan = 0, nNomMot = 0;
  double PNomMot = 0;
  int MotShaft = 0, nFanMax = 0;
  double OPSpeed = 0;  // shown as the operating-point speed
  std::string BDType = "ALL";
  int BDpTol = 4, BDnTol = 4, BDminCount = 1, BDmaxCount = 3;
  // The design chosen so far (its result text, BeltDriveResultText), shown chosen when the
  // dialog opens; empty when the fan has none.
  std::string Chosen;
};

// The airbox housing chosen for an air-handling box accessory.
struct TAirboxChoice {
  std::string ArtNo;
  double Width = 0, Height = 0, Length = 0;
  std::string SpecialInfo;
};

class IOfferDialogs {
 public:
  virtual ~IOfferDialogs() = default;
  // 1 a solution was accepted (its result text in Result), 2 cancelled, 5 remove the
  // belt drive.
  virtual int SelectBeltDrive(const TBeltDriveRequest& Request, std::string& Result) = 0;
  // True when a housing was accepted.
  virtual bool SelectAirbox(TQmADOCom& ADOCom, TQmADOQuery& Query, const TAccessorie& Acc,
                            double FanLength, int UnitSystem, TAirboxChoice& Choice) = 0;
  // True with the price when the user bears the expenses.
  virtual bool CalcCommissioning(const std::string& ID, const std::string& Serie,
                                 double& Price) = 0;
};

}  // namespace zephra
