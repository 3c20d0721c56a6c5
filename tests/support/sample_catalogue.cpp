/*
 * Locates the sample catalogue in the build's data folder and loads it into the engine globals, or
 * points a caller's engine at it. The path functions share one existence check, which throws when
 * a file is missing. LoadSampleCatalogue fills the global lists, and FindSampleFan searches the
 * tree it left there. ConnectToSampleCatalogue only configures an engine, so the caller has to
 * open the connection before asking for SampleCatalogueTypes.
 */
#include "tests/support/sample_catalogue.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "build_paths.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"
#include "tests/support/search_setup.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra::test {

namespace {

// The data folder of this build tree, given by the build.
std::string DataFolder() { return std::string(ZEPHRA_DATA_DIR) + "/"; }

// Searches depth first, a node's own fans before its children. The result points into the tree and
// is valid only as long as the tree is. Motor id 0 is matched like any other id; only negative
// ones match every motor.
const TFanListItem* FindInNode(const TCatListItem& Node, const std::string& vTyp, int MotorID) {
  for (const auto& fan : Node.FanList)
    if (fan->vTyp == vTyp && (MotorID < 0 || fan->MotorID == MotorID)) return fan.get();
  for (const auto& child : Node.SubItems)
    if (const TFanListItem* fan = FindInNode(*child, vTyp, MotorID)) return fan;
  return nullptr;
}

}  // namespace

std::string SampleCatalogueFile(const std::string& Name) {
  const std::string path = DataFolder() + Name;
  if (!std::filesystem::exists(path))
    throw TMissingSampleCatalogue("the sample catalogue is missing: no " + path +
                                  " (the build target zephra_catalogue makes it)");
  return path;
}

// Only the check matters here, so the returned path is dropped.
void RequireSampleCatalogue() { SampleCatalogueFile("ZephraDB.db"); }

std::string SampleCatalogueFolder() {
  RequireSampleCatalogue();
  return DataFolder();
}

void LoadSampleCatalogue(const std::string& DataFolder) {
  TEngineGlobals& globals = EngineGlobals();
  // Each assignment below destroys the list loaded before, and pointers into it with it, including
  // fans found by FindSampleFan.
  globals.Currencies = std::make_unique<TCurrencies>();
  ConnectCatalogue(*globals.Currencies, DataFolder, "Currency_Data");
  globals.Currencies->LoadFromDB();
  // Points into the list just loaded, so it has to be set again whenever that list is replaced.
  globals.CurrentCurrency = globals.Currencies->FindByID(globals.Currencies->GetEURID());
  globals.MotorList = std::make_unique<TMotorList>();
  ConnectCatalogue(*globals.MotorList, DataFolder, "Motor_Kennungen");
  globals.MotorList->LoadFromDB();
  globals.ListOfFans = std::make_unique<TListOfFans>();
  ConnectCatalogue(*globals.ListOfFans, DataFolder);
  // By now the globals already hold the new lists; the exception does not bring the old ones back.
  if (!globals.ListOfFans->LoadFanList())
    throw std::runtime_error("no catalogue tree in " + DataFolder);
}

const TFanListItem* FindSampleFan(const std::string& vTyp, int MotorID) {
  const TListOfFans* fans = EngineGlobals().ListOfFans.get();
  // Without a loaded catalogue the answer is the same as for an unknown type.
  if (fans == nullptr) return nullptr;
  for (const auto& node : *fans)
    if (const TFanListItem* fan = FindInNode(*node, vTyp, MotorID)) return fan;
  return nullptr;
}

void ConnectToSampleCatalogue(TZephra& Engine) {
  Engine.SetProvider(TTestCatalogue::kProvider);
  // Throws when the catalogue is missing, before any connection is tried.
  Engine.SetSource(SampleCatalogueFolder());
  Engine.SetCatalog(TTestCatalogue::kCatalog);
  Engine.SetDBMode(TDBmode::dbmRead);
}

std::vector<TSampleType> SampleCatalogueTypes(TZephra& Engine) {
  std::vector<TSampleType> types;
  TQmADOQuery* q = Engine.MyADOCom().NewQuery();
  q->SetSQL("SELECT vTyp, Frequenz, MotorID FROM Typdaten");
  q->Open();
  for (q->First(); !q->Eof(); q->Next())
    types.push_back({q->AsString("vTyp"), q->AsString("Frequenz"), q->AsInteger("MotorID")});
  q->Close();
  return types;
}

}  // namespace zephra::test
