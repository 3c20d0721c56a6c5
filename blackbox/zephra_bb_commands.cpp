// The commands of the library: each one tests that the library is initialised,
// reads its request with the reader of the request's form, works on the engine and
// writes the response in the form of the response name.
#include <stdexcept>

#include "base/db/connection_owner.h"
#include "blackbox/accessory_response.h"
#include "blackbox/belt_drive_request.h"
#include "blackbox/belt_drive_response.h"
#include "blackbox/catalog_request.h"
#include "blackbox/engine_connection.h"
#include "blackbox/fan_data_response.h"
#include "blackbox/list_responses.h"
#include "blackbox/request_checks.h"
#include "blackbox/response_files.h"
#include "blackbox/search_request.h"
#include "blackbox/search_response.h"
#include "blackbox/zephra_bb.h"
#include "engine/accessories.h"

namespace zephra {

namespace {

// The filter, factors and fan count of a search or fan-data request go to the engine.
void HandRequestToEngine(TCallState& state, TLoadOptions options) {
  TZephra& engine = *state.Engine;
  engine.SetLoadOptions(options);
  engine.SetSearchFilter(state.SearchFilter);
  engine.SetVolFact(state.Request.VolFact);
  engine.SetPresFact(state.Request.PresFact);
  engine.SetFanCount(state.Request.FanCount);
}

}  // namespace

void TZephraBB::GetMotors() {
  if (!CheckInit()) return;
  if (!state_.Motors || state_.Motors->Count() == 0) LoadMotors();
  state_.ResponseIsXML ? WriteMotorsXML(state_) : WriteMotorsText(state_);
}

void TZephraBB::GetCatalog() {
  if (!CheckInit()) return;
  const std::string resultType =
      state_.RequestIsXML ? ReadCatalogRequestXML(state_) : ReadCatalogRequestText(state_);
  if (resultType.empty()) return;
  state_.Engine->SetSearchFilter(state_.SearchFilter);
  // The fan-type list asks the open connection for its column list.
  TEngineConnection connection(*state_.Engine);
  state_.ResponseIsXML ? WriteCatalogXML(state_, resultType) : WriteCatalogText(state_, resultType);
}

void TZephraBB::GetERP_States() {
  if (!CheckInit()) return;
  state_.ResponseIsXML ? WriteErPStatesXML(state_) : WriteErPStatesText(state_);
}

void TZephraBB::SearchFans() {
  if (!CheckInit()) return;
  const bool read =
      state_.RequestIsXML ? ReadSearchRequestXML(state_) : ReadSearchRequestText(state_);
  if (!read) return;
  const TSearchFanRec& rec = state_.Request;
  if (rec.Vol <= 0 && rec.FanCount < 1) {
    WriteErrorResponse(state_, "InputError", "Operating Point (Airflow>0) is needed");
    return;
  }
  TZephra& engine = *state_.Engine;
  TEngineConnection connection(engine);
  HandRequestToEngine(state_, loVariants);
  engine.SetOPVol(rec.Vol);
  engine.SetOPdp(rec.dp);
  const bool openCount = rec.FanCount < 1;
  engine.SearchFans(rec.Vol, rec.dp, openCount);
  if (state_.ResponseIsXML)
    openCount ? WriteSearchResultsXMLOpenCount(state_) : WriteSearchResultsXML(state_);
  else
    openCount ? WriteSearchResultsTextOpenCount(state_) : WriteSearchResultsText(state_);
}

void TZephraBB::GetFanData() {
  if (!CheckInit()) return;
  const bool read =
      state_.RequestIsXML ? ReadFanDataRequestXML(state_) : ReadFanDataRequestText(state_);
  if (!read) return;
  const TSearchFanRec& rec = state_.Request;
  if (rec.FanType.empty()) {
    WriteErrorResponse(state_, "InputError", "Check you Inputs");
    return;
  }
  TZephra& engine = *state_.Engine;
  TProcessOPResult result = popNotReached;
  {
    TEngineConnection connection(engine);
    HandRequestToEngine(state_, loAll);
    // The variant an earlier request left selected does not carry over: the load selects
    // the variant whose motor this request names, or none.
    engine.SetVarIndex(-1);
    engine.LoadData(rec.FanType);
    if (engine.CurveCount() > 0) {
      result = engine.ProcessOP(rec.Vol, rec.dp, rec.Speed, false);
      // The single-fan block of a fan group reads one fan's share, as the search has it.
      engine.CalcSingleOP();
    }
  }
  if (engine.CurveCount() == 0) {
    WriteErrorResponse(state_, "Error", "No Data Found");
    return;
  }
  state_.ResponseIsXML ? WriteFanDataXML(state_, result) : WriteFanDataText(state_, result);
}

void TZephraBB::GetBeltDrive() {
  if (!CheckInit()) return;
  const bool read =
      state_.RequestIsXML ? ReadBeltDriveRequestXML(state_) : ReadBeltDriveRequestText(state_);
  if (!read) return;
  TBeltDrive& drive = *state_.BeltDrive;
  TEngineConnection connection(*state_.Engine);
  drive.SetQuery(state_.Engine->TempQuery());
  if (!drive.Calculate()) {
    WriteErrorResponse(state_, "InputError", "Check you Inputs");
    return;
  }
  state_.ResponseIsXML ? WriteBeltDrivesXML(state_) : WriteBeltDrivesText(state_);
}

void TZephraBB::LoadAccessories() {
  if (!CheckInit()) return;
  // A text request names the accessory lists, one id a line; an XML request is
  // not read (the lines of the last text request count).
  if (!state_.RequestIsXML) {
    if (!CheckRequestText(state_) || LoadRequestText(state_).Lines().empty()) return;
  }
  TZephra& engine = *state_.Engine;
  TAccessorieList list(&engine.MyADOCom());
  list.Discount = engine.Discount();
  list.SetDBWaehrung(engine.GCC());
  if (state_.RequestLines) {
    std::vector<std::string> ids = *state_.RequestLines;
    list.LoadFromDB(ids);
  }
  state_.ResponseIsXML ? WriteAccessoriesXML(state_, list) : WriteAccessoriesText(state_, list);
}

void TZephraBB::GetDLLVersion() {
  if (!CheckInit()) return;
  state_.ResponseIsXML ? WriteVersionXML(state_) : WriteVersionText(state_);
}

}  // namespace zephra
