/*
 * Creates noise points and copies whole lists point by point, so two lists share none.
 */
#include "engine/noise_list.h"

namespace zephra {

TNoiseData& TNoiseList::AddItem() { return Append(std::make_unique<TNoiseData>()); }

void TNoiseList::Assign(const TNoiseList& source) {
  // Otherwise ClearData would empty the source too.
  if (&source == this) return;
  ClearData();
  for (const auto& point : source) AddItem().Assign(*point);
}

}  // namespace zephra
