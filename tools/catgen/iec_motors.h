#pragma once

#include <array>
#include <string>
#include <vector>

namespace zephra::catgen {

// One standard three-phase IEC motor (400 V 50 Hz rating, efficiency class IE3 from
// 0.75 kW, IE2 below; values after IEC 60034-30-1 and usual maker data). Its class is the
// one its efficiency earns.
struct IecMotor {
  double powerKw;
  int poles;
  std::string frame;  // frame size with length letter, e.g. "100L"
  double efficiency;  // fraction at rated load
  double ratedRpm;    // at 50 Hz
  double currentA;    // at 400 V
  double weightKg;
  double shaftMm;
  std::string effClass;  // "IE2" / "IE3"
};

// Motor series ids (Motor_Kennungen.Herst_Kennung = Typdaten.MotorID).
inline constexpr int kStdMotorSeries = 1;   // IE3, kW, 50 Hz, standard
inline constexpr int kHpMotorSeries = 2;    // HP, 60 Hz
inline constexpr int kBeltMotorSeries = 3;  // IE3, kW, 50 Hz, for belt drives
inline constexpr int kExMotorSeries = 4;    // Ex eb motors
inline constexpr int kOldMotorSeries = 5;   // not released

// A motor as a series of Motor_Kennungen lists it: frame text, rated power in the
// series' unit (kW, or HP for the 60 Hz series), frequency, and the rated data the series
// gives it: efficiency (fraction), current at the series' voltage and the class that
// efficiency earns at the rating and frequency.
struct SeriesMotor {
  const IecMotor* motor;
  std::string frame;
  double rating;
  double frequency;
  double efficiency;
  double currentA;
  std::string effClass;
};
// The MOTOR rows of a series, ascending power within each pole count.
std::vector<SeriesMotor> MotorsOfSeries(int series);
// Rated voltage of a series' motors at a frequency: 400 V at 50 Hz, 460 V at 60 Hz.
double SeriesVoltage(double frequency);

// Horsepower rating of the 60 Hz series for the motor of a frame rated kw at 50 Hz: the
// horsepower nearest to kw (1 kW = 1.341 HP), as the 60 Hz efficiency table pairs them
// (0.75 kW = 1 HP, 3.7 kW = 5 HP, 5.5 kW = 7.5 HP, ...): the 4 kW frames are rated 5 HP,
// the 3 kW frames 4 HP, so that every frame of a pole count has a rating of its own.
double HorsepowerRating(double kw);

// The least efficiency (%) of an IEC 60034-30-1 class ("IE2" or "IE3") for a motor of a
// rated power (kW at 50 Hz, HP at 60 Hz) and pole count (2, 4 or 6); 0 when the tables
// lack it. A 60 Hz rating between two listed ones takes the higher one's limit from their
// midpoint on, the lower one's below it; a 50 Hz rating must be a listed one.
double LeastEfficiency(const std::string& effClass, double frequency, double rating, int poles);
// The class ("IE1" to "IE3") that a motor of that rating earns with its efficiency in per
// cent; "" for a rating the tables lack.
std::string EfficiencyClassOf(double frequency, double rating, int poles, double etaPct);

// The motors of the standard series, ascending power within each pole count.
const std::vector<IecMotor>& IecMotorTable();
// The motor of a pole count whose rating covers the power (nullptr when none).
const IecMotor* SmallestMotorFor(double shaftPowerKw, int poles);
// Frame size as a number ("100L" -> "100").
std::string FrameNumber(const std::string& frame);

// Coefficients A..E of η(L) = A·L⁴ + B·L³ + C·L² + D·L + E, L = log10(P kW), fitted by
// least squares to the efficiencies of one pole count of the table.
std::array<double, 5> FitEfficiencyPolynomial(int poles);
double EvalEfficiencyPolynomial(const std::array<double, 5>& c, double powerKw);

}  // namespace zephra::catgen
