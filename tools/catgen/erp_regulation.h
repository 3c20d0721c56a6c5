#pragma once

#include <vector>

namespace zephra::catgen {

// ErP fan categories of the catalogue (column ErP_Type of ErP_Values and
// Nenndaten.ERP_Type). Types 2, 4 and 7 are rated on total pressure (measurement
// categories B and D of Regulation (EU) No 327/2011), the others on static pressure
// (categories A and C); type 8 carries the fan-efficiency targets of ventilation
// units (Regulation (EU) No 1253/2014); 0 means not rated.
enum ErpType {
  kErpNone = 0,
  kErpAxialStatic = 1,
  kErpAxialTotal = 2,
  kErpForwardStatic = 3,  // forward-curved and radial-bladed centrifugal fans
  kErpForwardTotal = 4,
  kErpBackwardNoHousing = 5,  // backward-curved centrifugal fan without housing (static)
  kErpBackwardStatic = 6,     // backward-curved centrifugal fan with housing
  kErpBackwardTotal = 7,
  kErpVentilationUnit = 8,
  kErpMixedFlowStatic = 9,
};

// One power band of a category: target efficiency in % is Y·ln(P) − Z + N with P the
// electric input power in kW, N1 the first and N2 the second (stricter) grade.
struct ErpBand {
  int type;
  double upToKw;
  double n1, y1, z1, n2, y2, z2;
};

// Regulation 327/2011, Annex I table 1 and Annex II (targets from 1 January 2013 = N1,
// from 1 January 2015 = N2), 0.125 kW ≤ P ≤ 500 kW:
//   axial, forward-curved, radial-bladed: P ≤ 10 kW: 2.74·ln(P) − 6.33 + N
//                                         P > 10 kW: 0.78·ln(P) − 1.88 + N
//   backward-curved, mixed flow:          P ≤ 10 kW: 4.56·ln(P) − 10.5 + N
//                                         P > 10 kW: 1.10·ln(P) − 2.60 + N
//   grades N (2013 / 2015): axial A,C 36/40, B,D 50/58; forward-curved A,C 37/44,
//   B,D 42/49; backward-curved without housing A,C 58/62; with housing A,C 58/61,
//   B,D 61/64; mixed flow A,C 47/50.
// Regulation 1253/2014 (non-residential unidirectional ventilation units, minimum fan
// efficiency; first target from 1 January 2016, second from 1 January 2018):
//   P ≤ 30 kW: 6.2·ln(P) + 35.0 (2016), 6.2·ln(P) + 42.0 (2018); P > 30 kW: 56.1 / 63.1,
//   stored as Y 0, Z −21.1 with the grades 35 / 42.
std::vector<ErpBand> ErpBands();

// The band the engine picks for an input power: the first band (ascending limits)
// whose limit lies above P.
const ErpBand* FindErpBand(const std::vector<ErpBand>& bands, int type, double powerKw);
double ErpTarget1(const ErpBand& band, double powerKw);
double ErpTarget2(const ErpBand& band, double powerKw);

// True when the category rates total pressure.
bool ErpRatesTotalPressure(int type);

// NCC classes (Typdaten.NCC_Type) and their target rows: ηNCC = (A·ln(P) − B + N)·X for
// operating points above 200 Pa, the row with the largest minPower ≤ P applying. The
// catalogue uses the EU formulas with the 2015 grades; belt-driven classes take X = 0.96
// as the allowance for the transmission.
enum NccType {
  kNccNone = 0,
  kNccAxialAC,
  kNccAxialBD,
  kNccBackwAC,
  kNccBackwBD,
  kNccForwardAC,
  kNccForwardBD
};
struct NccRow {
  int type;
  double minPower, n, a, b, x;
};
std::vector<NccRow> NccRows();

}  // namespace zephra::catgen
