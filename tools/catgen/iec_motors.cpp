#include "tools/catgen/iec_motors.h"

#include <cctype>
#include <cmath>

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

// Least efficiencies (%) of IEC 60034-30-1 at 50 Hz for 2, 4 and 6 poles.
struct ClassLimits {
  double kw;
  double ie2[3];
  double ie3[3];
};

constexpr ClassLimits kClassLimits[] = {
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
  double eta = etaPct / 100;
  double cosPhi = 0.70 + 0.035 * std::log(kw / 0.12) - (poles - 2) * 0.02;
  cosPhi = std::min(0.90, std::max(0.62, cosPhi));
  double current = kw * 1000 / (std::sqrt(3.0) * 400 * cosPhi * eta);
  return {kw,
          poles,
          frame,
          eta,
          RatedRpm(poles, kw),
          std::round(current * 100) / 100,
          WeightOf(frame, kw),
          ShaftOf(frame),
          EfficiencyClassOf(kw, poles, etaPct)};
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

std::string EfficiencyClassOf(double kw, int poles, double etaPct) {
  const int column = poles == 2 ? 0 : poles == 4 ? 1 : 2;
  for (const ClassLimits& row : kClassLimits) {
    if (std::fabs(row.kw - kw) > 1e-9) continue;
    if (etaPct >= row.ie3[column]) return "IE3";
    if (etaPct >= row.ie2[column]) return "IE2";
    return "IE1";
  }
  return "";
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
  for (double h : hp)
    if (h >= kw * 1.341 * 0.97) return h;
  return 75;
}

std::vector<SeriesMotor> MotorsOfSeries(int series) {
  std::vector<SeriesMotor> out;
  for (const auto& m : IecMotorTable()) {
    switch (series) {
      case kStdMotorSeries:
        out.push_back({&m, m.frame, m.powerKw, 50});
        break;
      case kHpMotorSeries:
        out.push_back({&m, m.frame, HorsepowerRating(m.powerKw), 60});
        break;
      case kBeltMotorSeries:
        if (m.poles != 2 && m.powerKw >= 2.2 && m.powerKw <= 15)
          out.push_back({&m, FrameNumber(m.frame), m.powerKw, 50});
        break;
      case kExMotorSeries:
        if (m.poles == 4 && m.powerKw >= 0.37 && m.powerKw <= 22)
          out.push_back({&m, m.frame, m.powerKw, 50});
        break;
      case kOldMotorSeries:
        if (m.poles == 4 && m.powerKw <= 3) out.push_back({&m, m.frame, m.powerKw, 50});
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
