#include "tools/catgen/iec_motors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "engine/zephra_types.h"

namespace zephra::catgen {

namespace {

struct Row {
  double kw;
  const char* frame2;
  double eta2;
  const char* frame4;
  double eta4;
  const char* frame6;
  double eta6;
};

// Frame sizes and efficiencies (%) per pole count; "" = not built.
constexpr Row kRows[] = {
    {0.12, "", 0, "63", 60.0, "", 0},
    {0.18, "63", 63.0, "63", 64.7, "71", 56.6},
    {0.25, "63", 66.0, "71", 68.5, "71", 61.6},
    {0.37, "71", 70.0, "71", 72.7, "80", 67.6},
    {0.55, "71", 74.1, "80", 77.1, "80", 73.1},
    {0.75, "80", 80.7, "80", 82.5, "90S", 78.9},
    {1.1, "80", 82.7, "90S", 84.1, "90L", 81.0},
    {1.5, "90S", 84.2, "90L", 85.3, "100L", 82.5},
    {2.2, "90L", 85.9, "100L", 86.7, "112M", 84.3},
    {3.0, "100L", 87.1, "100L", 87.7, "132S", 85.6},
    {4.0, "112M", 88.1, "112M", 88.6, "132M", 86.8},
    {5.5, "132S", 89.2, "132S", 89.6, "132M", 88.0},
    {7.5, "132S", 90.1, "132M", 90.4, "160M", 89.1},
    {11.0, "160M", 91.2, "160M", 91.4, "160L", 90.3},
    {15.0, "160M", 91.9, "160L", 92.1, "180L", 91.2},
    {18.5, "160L", 92.4, "180M", 92.6, "200L", 91.7},
    {22.0, "180M", 92.7, "180L", 93.0, "200L", 92.2},
    {30.0, "200L", 93.3, "200L", 93.6, "225M", 92.9},
    {37.0, "200L", 93.7, "225S", 93.9, "250M", 93.3},
    {45.0, "225M", 94.0, "225M", 94.2, "280S", 93.7},
};

// Least efficiencies (%) of IEC 60034-30-1 for 2, 4 and 6 poles at a listed rated power.
struct ClassLimits {
  double rating;
  double ie2[3];
  double ie3[3];
};

// 50 Hz, by rated power in kW.
constexpr ClassLimits kClassLimits50[] = {
    {0.12, {53.6, 59.1, 50.6}, {60.8, 64.8, 57.7}}, {0.18, {60.4, 64.7, 56.6}, {65.9, 69.9, 63.9}},
    {0.25, {64.8, 68.5, 61.6}, {69.7, 73.5, 68.6}}, {0.37, {69.5, 72.7, 67.6}, {73.8, 77.3, 73.5}},
    {0.55, {74.1, 77.1, 73.1}, {77.8, 80.8, 77.2}}, {0.75, {77.4, 79.6, 75.9}, {80.7, 82.5, 78.9}},
    {1.1, {79.6, 81.4, 78.1}, {82.7, 84.1, 81.0}},  {1.5, {81.3, 82.8, 79.8}, {84.2, 85.3, 82.5}},
    {2.2, {83.2, 84.3, 81.8}, {85.9, 86.7, 84.3}},  {3.0, {84.6, 85.5, 83.3}, {87.1, 87.7, 85.6}},
    {4.0, {85.8, 86.6, 84.6}, {88.1, 88.6, 86.8}},  {5.5, {87.0, 87.7, 86.0}, {89.2, 89.6, 88.0}},
    {7.5, {88.1, 88.7, 87.2}, {90.1, 90.4, 89.1}},  {11.0, {89.4, 89.8, 88.7}, {91.2, 91.4, 90.3}},
    {15.0, {90.3, 90.6, 89.7}, {91.9, 92.1, 91.2}}, {18.5, {90.9, 91.2, 90.4}, {92.4, 92.6, 91.7}},
    {22.0, {91.3, 91.6, 90.9}, {92.7, 93.0, 92.2}}, {30.0, {92.0, 92.3, 91.7}, {93.3, 93.6, 92.9}},
    {37.0, {92.5, 92.7, 92.2}, {93.7, 93.9, 93.3}}, {45.0, {92.9, 93.1, 92.7}, {94.0, 94.2, 93.7}},
};

// 60 Hz, by rated power in HP (the table's kW are the usual equivalents: 0.12 kW = 1/6 HP,
// 3.7 kW = 5 HP, 45 kW = 60 HP); IE2 is the "energy efficient", IE3 the "premium" level
// of the 60 Hz markets.
constexpr ClassLimits kClassLimits60[] = {
    {1.0 / 6, {59.5, 64.0, 50.5}, {62.0, 66.0, 64.0}},
    {0.25, {64.0, 68.0, 55.0}, {65.6, 69.5, 67.5}},
    {1.0 / 3, {68.0, 70.0, 59.5}, {69.5, 73.4, 71.4}},
    {0.5, {72.0, 72.0, 64.0}, {73.4, 78.2, 75.3}},
    {0.75, {74.0, 75.5, 68.0}, {76.8, 81.1, 81.7}},
    {1, {75.5, 82.5, 80.0}, {77.0, 85.5, 82.5}},
    {1.5, {82.5, 84.0, 85.5}, {84.0, 86.5, 87.5}},
    {2, {84.0, 84.0, 86.5}, {85.5, 86.5, 88.5}},
    {3, {85.5, 87.5, 87.5}, {86.5, 89.5, 89.5}},
    {5, {87.5, 87.5, 87.5}, {88.5, 89.5, 89.5}},
    {7.5, {88.5, 89.5, 89.5}, {89.5, 91.7, 91.0}},
    {10, {89.5, 89.5, 89.5}, {90.2, 91.7, 91.0}},
    {15, {90.2, 91.0, 90.2}, {91.0, 92.4, 91.7}},
    {20, {90.2, 91.0, 90.2}, {91.0, 93.0, 91.7}},
    {25, {91.0, 92.4, 91.7}, {91.7, 93.6, 93.0}},
    {30, {91.0, 92.4, 91.7}, {91.7, 93.6, 93.0}},
    {40, {91.7, 93.0, 93.0}, {92.4, 94.1, 94.1}},
    {50, {92.4, 93.0, 93.0}, {93.0, 94.5, 94.1}},
    {60, {93.0, 93.6, 93.6}, {93.6, 95.0, 94.5}},
};

// The limits row of a rating: a listed one (1/6 and 1/3 HP are written 0.16 and 0.33); at
// 60 Hz between two listed ones the higher from their midpoint on, else the lower.
const ClassLimits* LimitsOf(double frequency, double rating) {
  const bool sixty = frequency == 60;
  const ClassLimits* begin = sixty ? std::begin(kClassLimits60) : std::begin(kClassLimits50);
  const ClassLimits* end = sixty ? std::end(kClassLimits60) : std::end(kClassLimits50);
  const double tolerance = sixty ? 0.01 : 1e-9;
  for (const ClassLimits* row = begin; row != end; ++row) {
    if (std::fabs(row->rating - rating) <= tolerance) return row;
    if (sixty && row + 1 != end && rating > row->rating && rating < (row + 1)->rating)
      return rating >= (row->rating + (row + 1)->rating) / 2 ? row + 1 : row;
  }
  return nullptr;
}

// A series that chooses its motors' efficiency gives each its class's least efficiency
// plus this margin (%): well inside the class, as the next one lies at least 1 % higher.
constexpr double kClassMarginPct = 0.3;

// Power factor at rated load: rising with the power, lower with more poles.
double PowerFactor(double kw, int poles) {
  const double cosPhi = 0.70 + 0.035 * std::log(kw / 0.12) - (poles - 2) * 0.02;
  return std::min(0.90, std::max(0.62, cosPhi));
}

// Rated current (A, two decimals) of a three-phase motor: P = √3·U·I·cos φ·η.
double RatedCurrent(double outputKw, double motorKw, int poles, double eta, double volts) {
  const double current =
      outputKw * 1000 / (std::sqrt(3.0) * volts * PowerFactor(motorKw, poles) * eta);
  return std::round(current * 100) / 100;
}

double ShaftOf(const std::string& frame) {
  int size = std::stoi(FrameNumber(frame));
  const std::pair<int, double> shafts[] = {{63, 11},  {71, 14},  {80, 19},  {90, 24},  {100, 28},
                                           {112, 28}, {132, 38}, {160, 42}, {180, 48}, {200, 55},
                                           {225, 60}, {250, 65}, {280, 75}};
  for (auto [s, d] : shafts)
    if (size <= s) return d;
  return 75;
}

double WeightOf(const std::string& frame, double kw) {
  int size = std::stoi(FrameNumber(frame));
  return std::round(0.0009 * std::pow(size, 2.35) + 1.5 * kw);
}

// Rated speed: synchronous speed less a slip that falls with the motor size.
double RatedRpm(int poles, double kw) {
  double sync = 6000.0 / poles;
  double slip = 0.075 * std::pow(kw / 0.12, -0.28) + 0.008;
  return std::round(sync * (1 - slip) / 5) * 5;
}

IecMotor Make(double kw, int poles, const char* frame, double etaPct) {
  const double eta = etaPct / 100;
  return {kw,
          poles,
          frame,
          eta,
          RatedRpm(poles, kw),
          RatedCurrent(kw, kw, poles, eta, SeriesVoltage(50)),
          WeightOf(frame, kw),
          ShaftOf(frame),
          EfficiencyClassOf(50, kw, poles, etaPct)};
}

// The motor of a series that chooses its efficiency: the class's least efficiency at the
// series' rating and frequency plus the margin, and the current that efficiency draws.
SeriesMotor WithClass(const IecMotor& m, const std::string& frame, double rating, double frequency,
                      const std::string& effClass) {
  const double etaPct = LeastEfficiency(effClass, frequency, rating, m.poles) + kClassMarginPct;
  const double outputKw = frequency == 60 ? rating / kHPPerKW : rating;
  const double eta = etaPct / 100;
  return {&m,
          frame,
          rating,
          frequency,
          eta,
          RatedCurrent(outputKw, m.powerKw, m.poles, eta, SeriesVoltage(frequency)),
          EfficiencyClassOf(frequency, rating, m.poles, etaPct)};
}

SeriesMotor AsListed(const IecMotor& m, const std::string& frame) {
  return {&m, frame, m.powerKw, 50, m.efficiency, m.currentA, m.effClass};
}

// Solves the 5x5 normal equations of the least-squares fit by Gaussian elimination.
std::array<double, 5> Solve(std::array<std::array<double, 6>, 5> m) {
  for (int c = 0; c < 5; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 5; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 5; ++r) {
      if (r == c) continue;
      double f = m[r][c] / m[c][c];
      for (int k = c; k < 6; ++k) m[r][k] -= f * m[c][k];
    }
  }
  std::array<double, 5> x{};
  for (int i = 0; i < 5; ++i) x[i] = m[i][5] / m[i][i];
  return x;
}

}  // namespace

double SeriesVoltage(double frequency) { return frequency == 60 ? 460 : 400; }

double LeastEfficiency(const std::string& effClass, double frequency, double rating, int poles) {
  const ClassLimits* row = LimitsOf(frequency, rating);
  if (!row || (poles != 2 && poles != 4 && poles != 6)) return 0;
  const int column = poles / 2 - 1;
  return effClass == "IE3" ? row->ie3[column] : effClass == "IE2" ? row->ie2[column] : 0;
}

std::string EfficiencyClassOf(double frequency, double rating, int poles, double etaPct) {
  const double ie2 = LeastEfficiency("IE2", frequency, rating, poles);
  if (ie2 <= 0) return "";
  // Efficiencies are given to 0.1 %: a stored fraction may lie a rounding error below.
  if (etaPct >= LeastEfficiency("IE3", frequency, rating, poles) - 1e-9) return "IE3";
  if (etaPct >= ie2 - 1e-9) return "IE2";
  return "IE1";
}

const std::vector<IecMotor>& IecMotorTable() {
  static const std::vector<IecMotor> table = [] {
    std::vector<IecMotor> t;
    for (int poles : {2, 4, 6}) {
      for (const auto& r : kRows) {
        const char* frame = poles == 2 ? r.frame2 : poles == 4 ? r.frame4 : r.frame6;
        double eta = poles == 2 ? r.eta2 : poles == 4 ? r.eta4 : r.eta6;
        if (*frame) t.push_back(Make(r.kw, poles, frame, eta));
      }
    }
    return t;
  }();
  return table;
}

const IecMotor* SmallestMotorFor(double shaftPowerKw, int poles) {
  for (const auto& m : IecMotorTable())
    if (m.poles == poles && m.powerKw >= shaftPowerKw) return &m;
  return nullptr;
}

double HorsepowerRating(double kw) {
  const double hp[] = {0.16, 0.25, 0.33, 0.5, 0.75, 1,  1.5, 2,  3,  4,
                       5,    7.5,  10,   15,  20,   25, 30,  40, 50, 60};
  double nearest = hp[0];
  for (double h : hp)
    if (std::fabs(h - kw * kHPPerKW) < std::fabs(nearest - kw * kHPPerKW)) nearest = h;
  return nearest;
}

std::vector<SeriesMotor> MotorsOfSeries(int series) {
  std::vector<SeriesMotor> out;
  for (const auto& m : IecMotorTable()) {
    switch (series) {
      case kStdMotorSeries:
        out.push_back(AsListed(m, m.frame));
        break;
      case kHpMotorSeries:
        // Premium efficiency (IE3 at 60 Hz) throughout, as the 60 Hz markets ask.
        out.push_back(WithClass(m, m.frame, HorsepowerRating(m.powerKw), 60, "IE3"));
        break;
      case kBeltMotorSeries:
        if (m.poles != 2 && m.powerKw >= 2.2 && m.powerKw <= 15)
          out.push_back(AsListed(m, FrameNumber(m.frame)));
        break;
      case kExMotorSeries:
        if (m.poles == 4 && m.powerKw >= 0.37 && m.powerKw <= 22)
          out.push_back(AsListed(m, m.frame));
        break;
      case kOldMotorSeries:
        if (m.poles == 4 && m.powerKw <= 3)
          out.push_back(WithClass(m, m.frame, m.powerKw, 50, "IE2"));
        break;
      default:
        break;
    }
  }
  return out;
}

std::string FrameNumber(const std::string& frame) {
  std::string digits;
  for (char c : frame)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

// Columns of the normal equations: powers 4..0 of L, matching A..E.
std::array<double, 5> FitEfficiencyPolynomial(int poles) {
  std::array<std::array<double, 6>, 5> m{};
  for (const auto& motor : IecMotorTable()) {
    if (motor.poles != poles) continue;
    double l = std::log10(motor.powerKw);
    double basis[5] = {l * l * l * l, l * l * l, l * l, l, 1};
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) m[i][j] += basis[i] * basis[j];
      m[i][5] += basis[i] * motor.efficiency;
    }
  }
  return Solve(m);
}

double EvalEfficiencyPolynomial(const std::array<double, 5>& c, double powerKw) {
  double l = std::log10(powerKw);
  return (((c[0] * l + c[1]) * l + c[2]) * l + c[3]) * l + c[4];
}

}  // namespace zephra::catgen
