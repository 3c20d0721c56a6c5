// Operations of the engine that belong to the operating points and to the search; until
// they are written each raises ENotImplementedYet, so that nothing silently returns a
// result that was never computed.

#include <pugixml.hpp>

#include "engine/kv_spline.h"
#include "engine/zephra.h"

namespace zephra {

namespace {
[[noreturn]] void Gap(const char* operation) {
  throw ENotImplementedYet(std::string("TZephra::") + operation);
}
}  // namespace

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
