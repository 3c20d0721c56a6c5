/*
 * Turns a planned fan type into its stored curves, their measured points and its ErP rating.
 * CurveSpecs chooses voltage or speed curves by the drive, and CurvePoints expands one of them,
 * asking AcSpeed for the speed where the curve does not fix it. RateErp does not use these curves:
 * it scans the characteristic at nominal speed and compares the best point with the regulation
 * bands. All of it needs t.series to be set and a nonzero driveEta for AC and EC types.
 */
#include "tools/catgen/fan_rating.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/numbers.h"
#include "tools/catgen/analytic_family.h"
#include "tools/catgen/erp_regulation.h"
#include "tools/catgen/iec_motors.h"

namespace zephra::catgen {

namespace {

const double kSqrt3 = std::sqrt(3.0);

double PowerFactor(const FanType& t) { return t.series->phase == 1 ? 0.97 : 0.82; }

// Takes electric input power, not shaft power. Example: 1 kW at 400 V, three-phase with factor
// 0.82, gives 1000 / (√3·400·0.82) ≈ 1.76 A.
double LineCurrent(const FanType& t, double powerKw, double voltage) {
  double pf = t.series->drive == DriveKind::EC || t.series->drive == DriveKind::Analytic
                  ? 0.95
                  : PowerFactor(t);
  return t.series->phase == 1 ? powerKw * 1000 / (voltage * pf)
                              : powerKw * 1000 / (kSqrt3 * voltage * pf);
}

// The full voltage must come first, since AcCurves divides by element 0 to get the voltage
// factors. The type's own voltage only selects a list and is not itself a step.
std::vector<double> AcVoltages(const FanType& t) {
  if (t.series->phase == 1) {
    return t.voltage < 200 ? std::vector<double>{115, 98, 83, 70, 55}
                           : std::vector<double>{230, 195, 165, 140, 110};
  }
  return t.voltage > 420 ? std::vector<double>{460, 390, 330, 275, 220}
                         : std::vector<double>{400, 340, 290, 240, 190};
}

std::string VoltLegend(double v) { return std::to_string(static_cast<int>(std::lround(v))) + "V"; }

std::vector<CurveSpec> AcCurves(const FanType& t) {
  std::vector<CurveSpec> out;
  const auto volts = AcVoltages(t);
  for (size_t i = 0; i < volts.size(); ++i) {
    CurveSpec c;
    c.param = c.voltage = volts[i];
    c.voltageFactor = volts[i] / volts[0];
    c.cTyp = i == 0 ? 2 : 0;
    c.legend = VoltLegend(volts[i]);
    out.push_back(c);
  }
  CurveSpec info;
  // The factor is taken from the rounded voltage, so speed and legend agree: 230 V gives 85.1,
  // stored as 85 V with factor 85/230.
  info.param = info.voltage = std::round(volts[0] * 0.37);
  info.voltageFactor = info.voltage / volts[0];
  info.cTyp = 1;
  info.legend = VoltLegend(info.voltage);
  info.info = "Mindestspannung";
  out.push_back(info);
  CurveSpec fixed;
  fixed.param = fixed.voltage = volts[0];
  fixed.festSpg = 1;
  fixed.cTyp = 3;
  fixed.legend = VoltLegend(volts[0]) + (t.series->phase == 3 ? " D" : "");
  out.push_back(fixed);
  if (t.series->phase == 3) {
    // Star keeps the full supply voltage for the line current, while the winding factor drops to
    // 1/√3 and so lowers the speed. For 400 V the parameter is 231.
    CurveSpec star = fixed;
    star.param = std::round(volts[0] / kSqrt3);
    star.voltageFactor = 1 / kSqrt3;
    star.uTyp = "Y";
    star.cTyp = 2;
    star.legend = VoltLegend(volts[0]) + " Y";
    out.push_back(star);
  }
  return out;
}

// Speeds must ascend, because the last one is marked as the top curve; in AcCurves the top curve
// comes first. The nonzero rpm keeps CurvePoints from calling AcSpeed.
std::vector<CurveSpec> SpeedCurves(const FanType& t, const std::vector<double>& speeds) {
  std::vector<CurveSpec> out;
  for (size_t i = 0; i < speeds.size(); ++i) {
    CurveSpec c;
    c.param = c.rpm = speeds[i];
    c.voltage = t.voltage;
    c.cTyp = i + 1 == speeds.size() ? 2 : 0;
    c.legend = std::to_string(static_cast<int>(std::lround(speeds[i]))) +
               " U/min";  // the program's speed unit key
    out.push_back(c);
  }
  return out;
}

}  // namespace

// Putting s = c·n² into n = sync·(1 − s) gives a quadratic in n, whose positive root is returned.
// At the best-efficiency φ and factor 1 this is nominalRpm again. Example: 4 poles, 50 Hz, nominal
// 1350 gives slip 0.1; at half voltage c is four times as large and the speed falls to about 1101.
// The nominal speed must lie below synchronous speed, or c is not positive.
double AcSpeed(const FanType& t, double phi, double voltageFactor) {
  const double sync = (t.FreqHz() == 60 ? 7200.0 : 6000.0) / t.poles;
  const double sNom = 1 - t.nominalRpm / sync;
  const double lambdaB = t.ch.Lambda(t.ch.BestEfficiencyPhi());
  // slip s = c·n², load torque ∝ λ(φ)·n², slip ∝ torque / U²
  const double c = sNom * (t.ch.Lambda(phi) / lambdaB) /
                   (t.nominalRpm * t.nominalRpm * voltageFactor * voltageFactor);
  return (-1 + std::sqrt(1 + 4 * c * sync * sync)) / (2 * c * sync);
}

std::vector<CurveSpec> CurveSpecs(const FanType& t) {
  switch (t.series->drive) {
    case DriveKind::AC:
      return AcCurves(t);
    case DriveKind::EC: {
      std::vector<double> speeds;
      // Each speed is rounded to a multiple of ten, the top one too: a nominal 1435 yields a top
      // curve of 1440.
      for (double f : {0.4, 0.55, 0.7, 0.85, 1.0})
        speeds.push_back(std::round(t.nominalRpm * f / 10) * 10);
      return SpeedCurves(t, speeds);
    }
    case DriveKind::Analytic:
      return SpeedCurves(
          t, std::vector<double>(std::begin(kAnalyticSpeeds), std::end(kAnalyticSpeeds)));
    default:
      return {};
  }
}

std::vector<MeasuredPoint> CurvePoints(const FanType& t, const CurveSpec& c) {
  std::vector<MeasuredPoint> out;
  for (int i = 0; i < kCurvePoints; ++i) {
    const double phi = t.ch.phiMax * i / (kCurvePoints - 1);
    const double rpm = c.rpm > 0 ? c.rpm : AcSpeed(t, phi, c.voltageFactor);
    const FanPoint p = PointAt(t.ch, phi, t.diameterM, rpm);
    const double powerKw = p.shaftPowerW / 1000 / t.driveEta;
    // The last pressure is set to 0 outright, since the polynomial can leave a tiny residue of
    // either sign at φmax. Current comes from the unrounded power and the curve's own voltage.
    MeasuredPoint m{phi,
                    RoundSignificant(6, 0, p.flowM3h),
                    i + 1 == kCurvePoints ? 0.0 : RoundSignificant(6, 0, p.pressurePa),
                    RoundSignificant(6, 0, rpm),
                    RoundSignificant(5, 0, LineCurrent(t, powerKw, c.voltage)),
                    RoundSignificant(6, 0, powerKw),
                    c.voltage};
    out.push_back(m);
  }
  return out;
}

// The area sets the outlet velocity in RateErp, so it affects total-pressure ratings. The Plug and
// Roof value equals a circle 1.4 D across; CrossFlow grows linearly with the size, the others with
// its square.
double OutletAreaM2(const FanType& t) {
  const double d = t.diameterM;
  switch (t.series->family) {
    case FanFamily::Axial:
    case FanFamily::Tube:
      return RoundSignificant(3, 0, std::numbers::pi / 4 * d * d * 1.05);
    case FanFamily::Plug:
    case FanFamily::Roof:
      return RoundSignificant(3, 0, std::numbers::pi / 4 * 1.96 * d * d);
    case FanFamily::CrossFlow:
      return RoundSignificant(3, 0, 0.08 * t.sizeMm / 1000.0);
    default:
      return RoundSignificant(3, 0, 0.85 * d * d);
  }
}

double RatingDriveEta(const FanType& t, double shaftKw) {
  switch (t.series->drive) {
    case DriveKind::IEC:
    case DriveKind::IECBelt: {
      // The motor is chosen with 5 % reserve: 2.0 kW at 4 poles needs 2.1, so the 2.2 kW motor
      // with 0.867 applies, or about 0.806 with the belt. Beyond the largest listed motor 0.9 is
      // assumed.
      const IecMotor* m = SmallestMotorFor(shaftKw * 1.05, t.poles);
      double eta = m ? m->efficiency : 0.9;
      if (t.series->drive == DriveKind::IECBelt) eta *= 0.93;
      return eta;
    }
    default:
      return t.driveEta;
  }
}

ErpRating RateErp(const FanType& t) {
  ErpRating r;
  r.type = t.series->erpType;
  const bool total = ErpRatesTotalPressure(r.type);
  const double area = OutletAreaM2(t);
  double bestEff = -1;
  // Both ends are left out, as flow or pressure is zero there. The drive efficiency is looked up
  // per point, so for IEC types the best overall point can differ from BestEfficiencyPhi.
  for (int i = 1; i < 400; ++i) {
    const double phi = t.ch.phiMax * i / 400;
    const FanPoint p = PointAt(t.ch, phi, t.diameterM, t.nominalRpm);
    const double v = p.flowM3h / 3600 / area;
    // 0.6·v² is the dynamic pressure ρ/2·v² at 1.2 kg/m³; 10 m/s adds 60 Pa.
    const double press = p.pressurePa + (total ? 0.6 * v * v : 0.0);
    const double inputKw = p.shaftPowerW / 1000 / RatingDriveEta(t, p.shaftPowerW / 1000);
    const double eff = p.flowM3h / 3600 * press / (inputKw * 1000) * 100;
    if (eff > bestEff) {
      bestEff = eff;
      r.airFlow = RoundSignificant(3, 0, p.flowM3h);
      r.pressure = RoundSignificant(3, 0, press);
      r.inputPowerKw = RoundSignificant(3, 0, inputKw);
    }
  }
  r.speed = static_cast<int>(std::lround(t.nominalRpm));
  double cc = 1;
  if (t.series->drive == DriveKind::EC || t.series->drive == DriveKind::Analytic) {
    // The two branches meet at 5 kW, where 1.088 − 0.03·ln(5) is about 1.04.
    cc = r.inputPowerKw >= 5 ? 1.04 : 1.088 - 0.03 * std::log(r.inputPowerKw);
  }
  // The efficiency of the record's own (rounded) values, so that the printed ones agree.
  const double recordEff =
      r.inputPowerKw > 0 ? r.airFlow / 3600 * r.pressure / (r.inputPowerKw * 1000) * 100 : 0;
  if (r.type == kErpVentilationUnit) {
    r.overallEff = RoundSignificant(3, 0, recordEff);
    r.lot11Eff = RoundSignificant(3, 0, recordEff * cc);
  } else {
    r.overallEff = RoundSignificant(3, 0, recordEff * cc);
  }
  const auto bands = ErpBands();
  const ErpBand* band = FindErpBand(bands, r.type, r.inputPowerKw);
  // Must precede any use of band, which may be null. The measured values stay filled in; only
  // grade and status remain 0.
  if (r.type == kErpNone || !band || (r.inputPowerKw < 0.125 && r.type != kErpVentilationUnit)) {
    r.status = 0;
    return r;
  }
  // The target formula solved for N: 40 % at 1 kW in the lower axial band gives 40 + 6.33, so
  // grade 46. The status below compares efficiencies, not this rounded grade.
  r.grade =
      static_cast<int>(std::lround(r.overallEff - band->y1 * std::log(r.inputPowerKw) + band->z1));
  const bool meets1 = r.overallEff >= ErpTarget1(*band, r.inputPowerKw);
  const bool meets2 = r.overallEff >= ErpTarget2(*band, r.inputPowerKw);
  if (r.type == kErpVentilationUnit) {
    r.status = meets2 ? 7 : meets1 ? 6 : 2;
  } else {
    r.status = meets2 ? 5 : 2;
  }
  // Replaces the computed status for belt drives but keeps the grade; unrated belt types have
  // already returned with 0.
  if (t.series->drive == DriveKind::IECBelt) r.status = 99;
  return r;
}

}  // namespace zephra::catgen
