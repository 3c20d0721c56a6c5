/*
 * Runs the selection dialogs of the offer list and the motor picker modally behind their
 * interfaces. Each call builds its form on the stack, passes the request in, runs exec and copies
 * the answer out before the form is destroyed. Output parameters are written only after prOK, so a
 * cancelled dialog leaves the caller's values as they were.
 */
#include "calc/ui/offer_dialogs_form.h"

#include "base/db/connection_owner.h"
#include "base/prompts.h"
#include "calc/ui/calc_ahu_form.h"
#include "calc/ui/calc_bd_form.h"
#include "calc/ui/calc_com_form.h"
#include "calc/ui/iec_motors_form.h"
#include "engine/engine_settings.h"

namespace zephra::ui {

// Returns the modal result itself, so the caller can tell more outcomes apart than accepted or
// not.
int TQtOfferDialogs::SelectBeltDrive(const TBeltDriveRequest& Request, std::string& Result) {
  TFormCalcBD form(prompts_, parent_);
  SetBeltDriveInputs(form.Model().BDList, Request);
  form.Model().SetProperties(Request.BDType, Request.BDpTol, Request.BDnTol, Request.BDminCount,
                             Request.BDmaxCount);
  form.ShowProperties();
  form.SetOperatingSpeed(Request.OPSpeed);
  form.ShowChosen(Request.Chosen);
  const int result = form.exec();
  if (result == prOK) Result = form.GetCalcResult();
  return result;
}

bool TQtOfferDialogs::SelectAirbox(TQmADOCom& ADOCom, TQmADOQuery& Query, const TAccessorie& Acc,
                                   double FanLength, int UnitSystem, TAirboxChoice& Choice) {
  TFormCalcAHU form(&ADOCom, parent_);
  TCalcAHU& model = form.Model();
  model.Digits = 1;
  model.MyQuery = &Query;
  model.FanLength = FanLength;
  model.myUnitSystem = UnitSystem;
  form.SetArticle(Acc);
  // A failing load is reported and ends the call before the window opens; the caller gets false,
  // just as on a cancel.
  try {
    form.LoadAirbox();
  } catch (const std::exception& error) {
    prompts_.ShowMessage(TMessageKind::mkError, "Airbox Selection", error.what());
    return false;
  }
  if (form.exec() != prOK) return false;
  Choice = {model.AirboxArtNo(), model.AirboxWidth(), model.AirboxHeight(), model.AirBoxLenght(),
            model.SpecialInfo()};
  return true;
}

bool TQtOfferDialogs::CalcCommissioning(const std::string& ID, const std::string& Serie,
                                        double& Price) {
  TFormCalcCom form(prompts_, parent_);
  form.LoadAIBN(EngineGlobals().AIBNList, ID, Serie);
  if (form.exec() != prOK) return false;
  Price = form.Price();
  return true;
}

bool TQtMotorPicker::PickMotor(TCheckState Ex, int PowerUnit, double Frequency,
                               TMotorDaten& Motor) {
  TFormIECHandle form("Zephra10", prompts_, parent_);
  // The query comes from the connection and goes back through KillQuery, on picking and on
  // cancelling alike, once the motor has been copied.
  TQmADOQuery* query = com_.NewQuery();
  form.Model().ADO_Motor = query;
  form.SetEXMotor(Ex);
  form.SetPowerUnit(PowerUnit);
  form.SetFrequency(Frequency);
  const bool picked = form.exec() == prOK;
  if (picked) Motor = form.Model().SelMotor;
  com_.KillQuery(query);
  return picked;
}

}  // namespace zephra::ui
