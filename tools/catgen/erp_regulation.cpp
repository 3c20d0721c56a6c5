/*
 * Holds the fan efficiency targets as tables and evaluates them: each target is a line in ln(P)
 * plus a grade, with the power range split in two per category. ErpBands builds the table,
 * FindErpBand selects one row of it, and the two target functions evaluate that row for a positive
 * power. NccRows is a separate table with the same slopes and offsets.
 */
#include "tools/catgen/erp_regulation.h"

#include <cmath>

namespace zephra::catgen {

namespace {

// Two bands of a 327/2011 category with the common grade pair (n1, n2).
void AddFanCategory(std::vector<ErpBand>& out, int type, bool backwardOrMixed, double n1,
                    double n2) {
  // The two lines nearly meet at the 10 kW split: 2.74·ln(10) − 6.33 is about −0.02 and
  // 0.78·ln(10) − 1.88 about −0.08.
  const double yLow = backwardOrMixed ? 4.56 : 2.74, zLow = backwardOrMixed ? 10.5 : 6.33;
  const double yHigh = backwardOrMixed ? 1.10 : 0.78, zHigh = backwardOrMixed ? 2.60 : 1.88;
  out.push_back({type, 10.0, n1, yLow, zLow, n2, yLow, zLow});
  out.push_back({type, 500.0, n1, yHigh, zHigh, n2, yHigh, zHigh});
}

}  // namespace

std::vector<ErpBand> ErpBands() {
  std::vector<ErpBand> bands;
  AddFanCategory(bands, kErpAxialStatic, false, 36, 40);
  AddFanCategory(bands, kErpAxialTotal, false, 50, 58);
  AddFanCategory(bands, kErpForwardStatic, false, 37, 44);
  AddFanCategory(bands, kErpForwardTotal, false, 42, 49);
  AddFanCategory(bands, kErpBackwardNoHousing, true, 58, 62);
  AddFanCategory(bands, kErpBackwardStatic, true, 58, 61);
  AddFanCategory(bands, kErpBackwardTotal, true, 61, 64);
  bands.push_back({kErpVentilationUnit, 30.0, 35.0, 6.2, 0.0, 42.0, 6.2, 0.0});
  // Above 30 kW the constant targets as a = 0, b = −21.1 on the grades of the low band:
  // the same targets, and the grade η − Y·ln(P) + Z (η − 21.1 there) runs on from the
  // low band without a jump.
  bands.push_back({kErpVentilationUnit, 1000.0, 35.0, 0.0, -21.1, 42.0, 0.0, -21.1});
  AddFanCategory(bands, kErpMixedFlowStatic, true, 47, 50);
  return bands;
}

// The limit is exclusive: exactly 10 kW already takes the 500 kW band, and a power at or above a
// category's last limit gives null, as does kErpNone. The smallest fitting limit wins, so the
// order of the bands does not matter. The result points into bands, which must outlive it.
const ErpBand* FindErpBand(const std::vector<ErpBand>& bands, int type, double powerKw) {
  const ErpBand* best = nullptr;
  for (const auto& b : bands) {
    if (b.type != type || b.upToKw <= powerKw || b.n1 == 0) continue;
    if (!best || b.upToKw < best->upToKw) best = &b;
  }
  return best;
}

double ErpTarget1(const ErpBand& b, double p) { return b.y1 * std::log(p) - b.z1 + b.n1; }
double ErpTarget2(const ErpBand& b, double p) { return b.y2 * std::log(p) - b.z2 + b.n2; }

bool ErpRatesTotalPressure(int type) {
  return type == kErpAxialTotal || type == kErpForwardTotal || type == kErpBackwardTotal;
}

std::vector<NccRow> NccRows() {
  struct Cls {
    int type;
    bool backward;
    double n, x;
  };
  const Cls classes[] = {{kNccAxialAC, false, 40, 1.0},   {kNccAxialBD, false, 58, 0.96},
                         {kNccBackwAC, true, 61, 1.0},    {kNccBackwBD, true, 64, 0.96},
                         {kNccForwardAC, false, 44, 1.0}, {kNccForwardBD, false, 49, 0.96}};
  std::vector<NccRow> rows;
  for (const auto& c : classes) {
    // The power is the lower end of the row here, whereas ErpBand stores the upper end.
    rows.push_back({c.type, 0.0, c.n, c.backward ? 4.56 : 2.74, c.backward ? 10.5 : 6.33, c.x});
    rows.push_back({c.type, 10.0, c.n, c.backward ? 1.10 : 0.78, c.backward ? 2.60 : 1.88, c.x});
  }
  return rows;
}

}  // namespace zephra::catgen
