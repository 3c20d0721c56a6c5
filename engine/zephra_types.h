#pragma once

// Enumerations of the selection engine. The ordinal (position from 0) is what the
// project file and the request files store, so the order of the members is fixed.

namespace zephra {

// Unit system chosen by the user: m³/h and Pa; cfm and inWG; l/s and Pa.
enum TUnitSystem : int { usMetric, usImperial, uslsPA };
// Volume-flow unit and pressure unit (they follow the unit system).
enum TVolSystem : int { vs_m3h, vs_cfm, vs_lps };
enum TdpSystem : int { dp_Pa, dp_InWG };
// Which of the two sound data sets of a fan is used: unweighted or A-weighted.
enum TNoisePowerSystem : int { nps_NW, nps_AW };
// Whether a target pressure is static or total pressure.
enum TPressureMode : int { pmStatic, pmTotal };
// Power unit.
enum TPowerSystem : int { puKW, puHP };
// Horsepower of one kilowatt, the factor of every power given in HP.
inline constexpr double kHPPerKW = 1.341;
// Length unit of geometry input.
enum TGeoSystem : int { gsmm, gsinch };
// How a fan's speed is controlled.
enum TControlType : int { ctUnknown, ctVoltage, ctConVolt, ctFrequenz, ctFUFreq };
// Which efficiency rating the front ends show.
enum TEffRating : int { efErP, efFEI, efNCC };
// NCC efficiency class of a fan type; nctNR = none, BD = belt driven.
enum TNCCType : int {
  nctNR,
  nctAxialAC,
  nctAxialBD,
  nctBackwAC,
  nctBackwBD,
  nctForwardAC,
  nctForwardBD
};
// Article kind of an accessory-list entry.
enum TArtType : int { atAcc, atFan, atMot, atWD, atSAcc, atSFan, atSMot, atCAcc };
// Mounting rails of a fan grid.
enum TRailSystem : int { rasNone, rasOnlyTop, rasBoth, rasOnlyBottom };
// Kind of fan grid.
enum TPlenivoType : int { plvNone, plvEC, plvIEC, plvAC };
// How much a catalogue-tree node copies.
enum TCopyMode : int { cmAll, cmOnlyData };
// Which curve set of the loaded fan is current.
enum TCurveType : int { ctNormal, ctFixedVoltage, ctInfo };
// Result of every operating-point computation.
enum TProcessOPResult : int { popNotReached, popReached, popInTolerance, popNotAllowed };
// How much loading a fan type reads: everything, or only type data and variants.
enum TLoadOptions : int { loAll, loVariants };

}  // namespace zephra
