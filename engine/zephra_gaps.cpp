// Operations of the engine that belong to loading a fan type, its operating points and
// variants, and to the search. They call one another in a circle and are written
// together; until then each raises ENotImplementedYet, so that nothing silently returns
// a result that was never computed.

#include <pugixml.hpp>

#include "engine/kv_spline.h"
#include "engine/zephra.h"

namespace zephra {

namespace {
[[noreturn]] void Gap(const char* operation) {
  throw ENotImplementedYet(std::string("TZephra::") + operation);
}
}  // namespace

// Loading a fan type, line field, noise data, defined areas.
void TZephra::LoadData(const std::string&) { Gap("LoadData"); }
void TZephra::LoadData(const std::string&, const std::string&, int) { Gap("LoadData"); }
void TZephra::LoadSecondDataSet() { Gap("LoadSecondDataSet"); }
void TZephra::RecalcLineData() { Gap("RecalcLineData"); }
void TZephra::RecalcTecData() { Gap("RecalcTecData"); }
void TZephra::LoadGlobalNominalData() { Gap("LoadGlobalNominalData"); }
void TZephra::LoadSDSNominalData() { Gap("LoadSDSNominalData"); }
void TZephra::LoadAddFiles() { Gap("LoadAddFiles"); }
void TZephra::LoadDLDaten() { Gap("LoadDLDaten"); }
void TZephra::LoadSDSDLDaten(const std::string&) { Gap("LoadSDSDLDaten"); }
void TZephra::LoadNCCValues() { Gap("LoadNCCValues"); }
void TZephra::CreateCurrencies() { Gap("CreateCurrencies"); }
void TZephra::LoadLineField() { Gap("LoadLineField"); }
void TZephra::LoadSDSLineField(const std::string&) { Gap("LoadSDSLineField"); }
void TZephra::LoadNoiseData() { Gap("LoadNoiseData"); }
void TZephra::LoadSDSNoiseData(const std::string&) { Gap("LoadSDSNoiseData"); }
void TZephra::LoadDefinedArea() { Gap("LoadDefinedArea"); }
bool TZephra::CheckDefAreas(double, double, bool) { Gap("CheckDefAreas"); }

// Operating points.
TProcessOPResult TZephra::ProcessOP(bool) { Gap("ProcessOP"); }
TProcessOPResult TZephra::ProcessOP(double, double, bool) { Gap("ProcessOP"); }
TProcessOPResult TZephra::ProcessOP(double, double, double, bool) { Gap("ProcessOP"); }
TProcessOPResult TZephra::CalcOP(TOperatingPoint*) { Gap("CalcOP"); }
void TZephra::RoundOP(const TOperatingPoint&, TOperatingPoint&) { Gap("RoundOP"); }
void TZephra::RoundOP(TOperatingPoint&) { Gap("RoundOP"); }
void TZephra::OPCap(int, const std::string&) { Gap("OPCap"); }
void TZephra::RecalcOPList() { Gap("RecalcOPList"); }
void TZephra::SetStdOPList() { Gap("SetStdOPList"); }
TVertex TZephra::maxBPIntersection() { Gap("maxBPIntersection"); }
double TZephra::GetmaxNatOP(double, double, double, double) { Gap("GetmaxNatOP"); }
double TZephra::GetMaxN4OP() { Gap("GetMaxN4OP"); }

// Values for the user interface.
void TZephra::SetVolFact(double) { Gap("SetVolFact"); }
void TZephra::SetPresFact(double) { Gap("SetPresFact"); }
void TZephra::SetFanCount(int) { Gap("SetFanCount"); }
void TZephra::SetNoiseDistance(double) { Gap("SetNoiseDistance"); }
void TZephra::SetVarIndex(int) { Gap("SetVarIndex"); }
TOperatingPoint& TZephra::rMainOP() { Gap("rMainOP"); }
TOperatingPoint& TZephra::rSingleOP() { Gap("rSingleOP"); }
double TZephra::Airflow() { Gap("Airflow"); }
double TZephra::statPressure() { Gap("statPressure"); }
double TZephra::totPressure() { Gap("totPressure"); }
double TZephra::dynPressure() { Gap("dynPressure"); }
double TZephra::Power() { Gap("Power"); }
double TZephra::Current() { Gap("Current"); }
double TZephra::Speed() { Gap("Speed"); }
double TZephra::stat_Eta() { Gap("stat_Eta"); }
double TZephra::tot_Eta() { Gap("tot_Eta"); }
double TZephra::GetLwByPoint(double, double) { Gap("GetLwByPoint"); }
bool TZephra::HasSecDS(bool) const { Gap("HasSecDS"); }

// Search, direct find and catalogue lists.
void TZephra::SetSearchFilter(const TSearchFilter&) { Gap("SetSearchFilter"); }
void TZephra::SearchFans(double, double, bool) { Gap("SearchFans"); }
void TZephra::CheckFans(TFanListItem&, double, double, double, bool) { Gap("CheckFans"); }
double TZephra::GetRTPrice(const std::string&) { Gap("GetRTPrice"); }
void TZephra::FindFansByName(const std::string&, int) { Gap("FindFansByName"); }
void TZephra::FindFansByArtNo(const std::string&, int) { Gap("FindFansByArtNo"); }
void TZephra::FindFans(const std::string&, const std::string&) { Gap("FindFans"); }
void TZephra::FindAccByName(const std::string&, const std::string&) { Gap("FindAccByName"); }
void TZephra::FindAccByArtNo(const std::string&) { Gap("FindAccByArtNo"); }
void TZephra::FindAccs(const std::string&, const std::string&, const std::string&) {
  Gap("FindAccs");
}
void TZephra::FindWDByNo(const std::string&) { Gap("FindWDByNo"); }
void TZephra::FindWDByMot(const std::string&) { Gap("FindWDByMot"); }
void TZephra::FindWDs(const std::string&, const std::string&) { Gap("FindWDs"); }
void TZephra::WriteSeries(pugi::xml_node) { Gap("WriteSeries"); }
void TZephra::WriteFans(pugi::xml_node) { Gap("WriteFans"); }
void TZephra::WriteERPStates(pugi::xml_node) { Gap("WriteERPStates"); }
std::string TZephra::SeriesList() { Gap("SeriesList"); }
std::string TZephra::FansList() { Gap("FansList"); }
std::string TZephra::ErPList() { Gap("ErPList"); }

}  // namespace zephra
