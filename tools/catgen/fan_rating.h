#pragma once

#include <string>
#include <vector>

#include "tools/catgen/catalogue_plan.h"

namespace zephra::catgen {

// One measured curve of a fan type (a row of Kennlinien).
struct CurveSpec {
  double param = 0;          // CurveParam: voltage (AC) or speed (EC)
  double voltage = 0;        // supply voltage of the curve
  double voltageFactor = 1;  // effective winding voltage / rated (AC; star = 1/√3)
  double rpm = 0;            // EC: fixed speed of the curve
  int festSpg = 0;
  int cTyp = 0;
  std::string uTyp, legend, info;
};

// One measured point (a row of KennlinienPkte): per fan, m³/h, Pa, 1/min, A, kW, V.
struct MeasuredPoint {
  double phi, flow, pressure, rpm, current, power, voltage;
};

inline constexpr int kCurvePoints = 11;

// The curves stored for a fan type with measured curves (AC, EC, analytic).
std::vector<CurveSpec> CurveSpecs(const FanType& t);
// Its points: evenly spaced flow numbers from shut-off to free delivery. AC points carry
// the speed the motor reaches under that load and voltage; every point obeys the fan laws
// at its own speed.
std::vector<MeasuredPoint> CurvePoints(const FanType& t, const CurveSpec& c);
// Speed of an AC fan at flow number φ and a relative winding voltage.
double AcSpeed(const FanType& t, double phi, double voltageFactor);

// Outlet area of one fan, m² (Typdaten.VentiAustritt).
double OutletAreaM2(const FanType& t);

// ErP rating of a type at its best-efficiency point (the Nenndaten ERP_* columns). The
// efficiency follows from the record's own rounded flow, pressure and input power:
// qV·p/Ped in % (Regulation 327/2011, with the part-load compensation factor Cc for a
// fan with its own speed control; Regulation 1253/2014's static fan efficiency of a
// ventilation unit's fan without it). lot11Eff: a ventilation unit's fan rated by
// Regulation 327/2011 as well (0 for the other categories, which are rated by it).
struct ErpRating {
  int type = 0, status = 0, speed = 0, grade = 0;
  double airFlow = 0, pressure = 0, overallEff = 0, inputPowerKw = 0, lot11Eff = 0;
};
ErpRating RateErp(const FanType& t);

// Efficiency of the drive between shaft and mains for the rating (motor, belt, EC
// electronics), fraction.
double RatingDriveEta(const FanType& t, double shaftKw);

}  // namespace zephra::catgen
