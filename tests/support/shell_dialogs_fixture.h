#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zephra {
class TListOfFans;
class TQmListOfLanguages;
}  // namespace zephra

namespace zephra::test {

// Main categories `mains` ("Main <n>", picture "c<n>.png"), each with sub category 10
// holding series 100 and 101 ("S100", "S101").
void BuildCategoryTree(TListOfFans& fans, const std::vector<int>& mains);

// Languages (LCID, released) in list order.
void AddLanguages(TQmListOfLanguages& list, const std::vector<std::pair<int, bool>>& languages);

}  // namespace zephra::test
