#pragma once

// Results of the direct find by article number or name. The direct find adds the
// result's fields and fills the list; the engine component so far only clears and copies
// it.

#include "engine/owned_list.h"

namespace zephra {

class TDFResult {
 public:
  void Assign(const TDFResult&) {}
};

class TDFResults : public TOwnedList<TDFResult> {};

}  // namespace zephra
