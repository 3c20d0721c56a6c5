#pragma once

// Whether a point of this airflow has a specific fan power to show: SFP is the input power
// per airflow, so at no airflow it has no finite value. The operating point keeps 0 there
// (the selection library answers that figure); lists, views and printouts show none.

namespace zephra {

inline bool HasSFP(double Vol) { return Vol > 0; }

}  // namespace zephra
