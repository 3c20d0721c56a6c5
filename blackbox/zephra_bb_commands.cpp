// The commands of the library: each one removes the answer of an earlier call, tests
// that the library is initialised and that the catalogue lists it needs could be read,
// reads its request with the reader of the request's form, works on the engine and
// writes the response in the form of the response name; a catalogue that changed
// meanwhile turns the response into an error.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/database_check.h"
#include "base/db/sqlite_connection.h"
#include "base/text/text_routines.h"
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
#include "engine/operating_point.h"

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

constexpr const char* kAirflowNeeded = "Operating Point (Airflow>0) is needed";

// A file named for the library's caller: by its name in `folder` (the library's, where
// the catalogue and its side files lie), else by its whole path (a side file beside the
// file that a catalogue given as a link leads to).
std::string NameBeside(const std::string& file, const std::string& folder) {
  return file.rfind(folder, 0) == 0 ? file.substr(folder.size()) : file;
}

// The lists of a set by their names, "a", "a and b", "a, b and c".
std::string CatalogueListNames(TCatalogueLists lists) {
  static const std::pair<TCatalogueList, std::string> kNames[] = {
      {clLanguages, std::string("languages (table ") + kLanguageTable + ")"},
      {clTranslations, std::string("translations (table ") + kTranslationTable + ")"},
      {clCurrencies, std::string("currencies (table ") + kCurrencyTable + ")"},
      {clMotors, std::string("motors (table ") + kMotorTable + ")"}};
  std::vector<std::string> names;
  for (const auto& [list, name] : kNames)
    if ((lists & list) != 0) names.push_back(name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

}  // namespace

TDatabaseFileFault TZephraBB::CatalogueFault() {
  const std::string catalogue = state_.Catalog.Source + state_.Catalog.Catalog;
  const TFileStamp now = TFileStamp::Of(catalogue);
  // A file found usable in this state: only what may have come beside it since.
  if (state_.CatalogueFoundWhole && *state_.CatalogueFoundWhole == now)
    return RollbackModeFault(catalogue);
  const TDatabaseFileFault fault = UsableDatabaseFault(catalogue, CatalogueKind());
  if (fault)
    state_.CatalogueFoundWhole.reset();
  else
    state_.CatalogueFoundWhole = now;
  return fault;
}

void TZephraBB::WriteCatalogueFault(const std::string& command, const TDatabaseFileFault& fault) {
  WriteFailure(command, "the catalogue " + NameBeside(fault.File, state_.Catalog.Source) +
                            " cannot be read: " + fault.WhyText());
}

template <class Body>
void TZephraBB::RunCommand(const char* command, TCatalogueLists needs, Body body) {
  RemoveEarlierResponse(state_);
  if (!CheckInit()) return;
  const std::string catalogue = state_.Catalog.Source + state_.Catalog.Catalog;
  const TFileStamp before = TFileStamp::Of(catalogue);
  // A catalogue that fails the check the program's start makes is the error of every
  // command, never an answer as if it were empty or from the pages that still read.
  if (const TDatabaseFileFault fault = CatalogueFault()) {
    WriteCatalogueFault(command, fault);
    return;
  }
  if (const TCatalogueLists unread = LoadUnreadLists(needs)) {
    // the file's own fault first, where it has one since: its lists are only what shows it
    if (const TDatabaseFileFault fault = CatalogueFault()) {
      WriteCatalogueFault(command, fault);
      return;
    }
    WriteFailure(command, std::string("the catalogue ") + kCatalogFile + " cannot be read: its " +
                              CatalogueListNames(unread) + " could not be loaded");
    return;
  }
  try {
    body();
  } catch (const std::exception&) {
    // A read that failed on the catalogue's file names the file and why, as the start
    // does; any other failure goes on to the export's guard.
    const TDatabaseFileFault fault = CatalogueFault();
    if (!fault) throw;
    RemoveEarlierResponse(state_);
    WriteCatalogueFault(command, fault);
    return;
  }
  if (TFileStamp::Of(catalogue) == before) return;
  // What the body read may come from two catalogues: a list cut short, values of both.
  RemoveEarlierResponse(state_);
  WriteFailure(command, std::string("the catalogue ") + kCatalogFile + " changed during the call");
}

bool TZephraBB::RefuseInputFault(bool needsAirflow) {
  const TSearchFanRec& rec = state_.Request;
  std::string fault = state_.InputFault;
  if (fault.empty() && needsAirflow && !(rec.Vol > 0)) fault = kAirflowNeeded;
  if (fault.empty()) return false;
  WriteErrorResponse(state_, "InputError", fault);
  return true;
}

void TZephraBB::GetMotors() {
  RunCommand("GetMotors", clMotors, [this] {
    if (!state_.Motors || state_.Motors->Count() == 0) LoadMotors();
    state_.ResponseIsXML ? WriteMotorsXML(state_) : WriteMotorsText(state_);
  });
}

void TZephraBB::GetCatalog() {
  RunCommand("GetCatalog", 0, [this] {
    const std::string resultType =
        state_.RequestIsXML ? ReadCatalogRequestXML(state_) : ReadCatalogRequestText(state_);
    if (resultType.empty()) return;
    state_.Engine->SetSearchFilter(state_.SearchFilter);
    // The fan-type list asks the open connection for its column list.
    TEngineConnection connection(*state_.Engine);
    state_.ResponseIsXML ? WriteCatalogXML(state_, resultType)
                         : WriteCatalogText(state_, resultType);
  });
}

void TZephraBB::GetERP_States() {
  RunCommand("GetERP_States", 0, [this] {
    state_.ResponseIsXML ? WriteErPStatesXML(state_) : WriteErPStatesText(state_);
  });
}

void TZephraBB::SearchFans() {
  RunCommand("SearchFans", kEveryCatalogueList, [this] {
    const bool read =
        state_.RequestIsXML ? ReadSearchRequestXML(state_) : ReadSearchRequestText(state_);
    // An open fan count needs the airflow to size the grid and is refused without one. A
    // fixed count is searched at the airflow given, 0 included: without an airflow it
    // lists the fans that reach the pressure at no flow.
    if (!read || RefuseInputFault(state_.Request.FanCount < 1)) return;
    const TSearchFanRec& rec = state_.Request;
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
  });
}

void TZephraBB::GetFanData() {
  RunCommand("GetFanData", kEveryCatalogueList, [this] {
    const bool read =
        state_.RequestIsXML ? ReadFanDataRequestXML(state_) : ReadFanDataRequestText(state_);
    if (!read) return;
    const TSearchFanRec& rec = state_.Request;
    if (rec.FanType.empty()) {
      WriteErrorResponse(state_, "InputError", "Check you Inputs");
      return;
    }
    // Fan data needs no airflow: a request without a point answers the fan's data alone.
    if (RefuseInputFault(false)) return;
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
        // The point the request gives is computed whatever its figures (no flow is the
        // shut-off point); a request that gives none answers the fan's data without one.
        if (rec.PointGiven)
          result = engine.ProcessOP(rec.Vol, rec.dp, rec.Speed, false);
        else
          engine.MainOP().ClearData(true);
        // The single-fan block of a fan group reads one fan's share, as the search has it.
        engine.CalcSingleOP();
      }
    }
    if (engine.CurveCount() == 0) {
      WriteErrorResponse(state_, "Error", "No Data Found");
      return;
    }
    state_.ResponseIsXML ? WriteFanDataXML(state_, result) : WriteFanDataText(state_, result);
  });
}

void TZephraBB::GetBeltDrive() {
  RunCommand("GetBeltDrive", 0, [this] {
    const bool read =
        state_.RequestIsXML ? ReadBeltDriveRequestXML(state_) : ReadBeltDriveRequestText(state_);
    if (!read) return;
    TBeltDrive& drive = *state_.BeltDrive;
    TEngineConnection connection(*state_.Engine);
    drive.SetQuery(state_.Engine->TempQuery());
    if (!drive.Calculate()) {
      // the calculation reads its tables as empty where it cannot read them
      if (const TDatabaseFileFault fault = CatalogueFault())
        WriteCatalogueFault("GetBeltDrive", fault);
      else
        WriteErrorResponse(state_, "InputError", "Check you Inputs");
      return;
    }
    state_.ResponseIsXML ? WriteBeltDrivesXML(state_) : WriteBeltDrivesText(state_);
  });
}

void TZephraBB::LoadAccessories() {
  RunCommand("LoadAccessories", kLanguageLists | clCurrencies, [this] {
    // A text request names the accessory lists, one id a line; an XML request is
    // not read (the lines of the last text request count).
    if (!state_.RequestIsXML) {
      if (!CheckRequestText(state_) || LoadRequestText(state_).Text().empty()) return;
    }
    TZephra& engine = *state_.Engine;
    TAccessorieList list(&engine.MyADOCom());
    list.Discount = engine.Discount();
    list.SetDBWaehrung(engine.GCC());
    if (state_.RequestLines) {
      // The list drops empty lines: only the others are taken.
      std::vector<std::string> ids;
      for (std::string& line : SplitTextLines(*state_.RequestLines))
        if (!line.empty()) ids.push_back(std::move(line));
      list.LoadFromDB(ids);
    }
    state_.ResponseIsXML ? WriteAccessoriesXML(state_, list) : WriteAccessoriesText(state_, list);
  });
}

void TZephraBB::GetDLLVersion() {
  RunCommand("GetDLLVersion", 0,
             [this] { state_.ResponseIsXML ? WriteVersionXML(state_) : WriteVersionText(state_); });
}

}  // namespace zephra
