// Operations of the engine that belong to the operating points and to the search; until
// they are written each raises ENotImplementedYet, so that nothing silently returns a
// result that was never computed.

#include "engine/kv_spline.h"
#include "engine/zephra.h"

namespace zephra {

namespace {
[[noreturn]] void Gap(const char* operation) {
  throw ENotImplementedYet(std::string("TZephra::") + operation);
}
}  // namespace

// Search.
void TZephra::CheckFans(TFanListItem&, double, double, double, bool) { Gap("CheckFans"); }

}  // namespace zephra
