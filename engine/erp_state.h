#pragma once

// What an ErP state of a fan's rating record says about compliance.

namespace zephra {

// The state says the fan meets the target in force: 5 (a fan of a Regulation 327/2011
// category at its 2015 target) or 7 (a ventilation unit's fan at its 2018 target). A
// ventilation unit's fan at the 2016 target alone (6), a fan without a target met (2), one
// without relevance (0) and one still to be evaluated (99) do not.
constexpr bool ErPStateCompliant(int state) { return state == 5 || state == 7; }

}  // namespace zephra
