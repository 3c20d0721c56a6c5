// The fan energy index of the fan-data command, as a calling program reads it, against
// the index worked out here by the fan-energy-index standard from the response's own
// operating point: the reference fan's electrical input power over the fan's. A fan with
// a measured electrical input (EC) is rated on it, and so is a fan asked with its
// standard motor: the input through its belt drive and motor that the response gives; a
// fan for a standard motor asked without its motor has no electrical input of its own
// and is rated as a fan sold without its motor: its shaft power through the reference
// transmission efficiency (belt drives only) and the reference motor efficiency.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "blackbox/bb_library_fixture.h"
#include "tests/support/case_names.h"

namespace zephra::test {
namespace {

// The standard's reference motor efficiency at a motor output in kW.
double ReferenceMotorEfficiency(double kW) {
  if (kW >= 185) return 0.962;
  const double L = std::log10(kW);
  return -0.003812 * std::pow(L, 4) + 0.025834 * std::pow(L, 3) - 0.072577 * L * L + 0.125559 * L +
         0.850274;
}

// The standard's reference transmission (V-belt) efficiency at a shaft power in kW.
double ReferenceBeltEfficiency(double kW) { return 0.96 * std::pow(kW / (kW + 1.64), 0.05); }

// Electrical input of a fan whose shaft power is known: through the reference belt (if
// belt driven) and the reference motor sized for what the motor delivers.
double InputOfShaftPower(double shaftKW, bool belt) {
  const double motorKW = belt ? shaftKW / ReferenceBeltEfficiency(shaftKW) : shaftKW;
  return motorKW / ReferenceMotorEfficiency(motorKW);
}

// The reference fan at the flow in m³/h and the fan pressure in Pa (total or static) at
// the density in kg/m³: flow plus 0.118 m³/s, pressure plus 100 Pa at standard air,
// efficiency 66 % on total and 60 % on static pressure, belt driven.
double ReferenceInput(double m3h, double pressurePa, double density, bool total) {
  const double q = m3h / 3600 + 0.118;
  const double p = pressurePa + 100 * density / 1.2;
  const double shaftKW = q * p / (1000 * (total ? 0.66 : 0.60));
  return InputOfShaftPower(shaftKW, true);
}

struct TFEICase {
  const char* name;
  const char* fanType;
  bool totalPressure;  // its ErP category rates total pressure
  // Measured: the response's input power is the fan's own (EC, or a chosen motor).
  enum TDrive { Measured, DirectShaft, BeltShaft } drive;
  double airflow = 2000;   // m³/h
  double pressure = 300;   // Pa
  const char* extra = "";  // further request lines ([OperatingPoint] first)
  double expectedFEI = 0;  // the index worked out by hand, where given
};

std::ostream& operator<<(std::ostream& out, const TFEICase& c) { return out << c.name; }

// The value of a key of the response (either decimal mark); NaN when it is missing.
double ResponseNumber(const std::string& response, const std::string& key) {
  const auto at = response.find("\n" + key + "=");
  if (at == std::string::npos) return std::nan("");
  std::string text = response.substr(at + key.size() + 2);
  text = text.substr(0, text.find_first_of("\r\n"));
  for (char& c : text)
    if (c == ',') c = '.';
  return std::strtod(text.c_str(), nullptr);
}

class BBFanEnergyIndex : public ::testing::TestWithParam<TFEICase> {};

TEST_P(BBFanEnergyIndex, IsTheStandardsIndexOfTheResponsesPoint) {
  const TFEICase& c = GetParam();
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  std::string request = JoinCrLf(
      {"[Fan]", std::string("FanType=") + c.fanType, "Count=1", "Density=1.2", "[OperatingPoint]",
       "Airflow=" + std::to_string(c.airflow), "Pressure=" + std::to_string(c.pressure)});
  bb.WriteFile("In.txt", request + c.extra);
  bb.Call("SetInFile", bb.PathOf("In.txt").c_str());
  bb.Call("GetFanData");
  const std::string r = bb.ReadText("out.txt");
  ASSERT_EQ(ResponseNumber(r, "RESULT"), 1) << r.substr(0, 400);
  const double vol = ResponseNumber(r, "AIRVOL");
  const double dp = ResponseNumber(r, "PRESSURE_STAT") +
                    (c.totalPressure ? ResponseNumber(r, "PRESSURE_DYN") : 0);
  double input = ResponseNumber(r, "POWER");
  if (c.drive == TFEICase::BeltShaft)
    input = InputOfShaftPower(ResponseNumber(r, "FANSHAFTPOWER"), true);
  else if (c.drive == TFEICase::DirectShaft)
    input = InputOfShaftPower(ResponseNumber(r, "SHAFTPOWER"), false);
  const double expected = ReferenceInput(vol, dp, 1.2, c.totalPressure) / input;
  // The response's values carry 4 significant digits, the index 2 decimals.
  EXPECT_NEAR(ResponseNumber(r, "FEI"), expected, 0.006);
  if (c.expectedFEI > 0) {
    EXPECT_NEAR(ResponseNumber(r, "FEI"), c.expectedFEI, 0.006);
  }
}

// RBR 400 at 5000 m³/h and 1200 Pa, driven at 1445 rpm through a belt by the 4-pole
// 4 kW motor of size 112: the response's input of 2.755 kW is its shaft power through
// the belt (91.14 %) and the motor (88.6 %). The reference fan at total pressure (the
// category rates it): q = 5000/3600 + 0.118 = 1.5069 m³/s, p = 1200 + dynamic + 100 Pa,
// its shaft power q·p/0.66, through the reference belt and motor about 3.66 kW; the index
// 3.66 / 2.755 = 1.33. Without the motor the fan is rated through the reference belt and
// motor at its shaft power (1.37); choosing a motor with its real losses cannot raise it.
const char* const kBeltWithMotor =
    "BDSpeed=1445\r\nBDPower=4\r\n[Motor]\r\nSize=112\r\n"
    "Poles=4\r\nPower=4\r\n";
const char* const kBeltNoMotor = "BDSpeed=1445\r\nBDPower=4\r\n";

INSTANTIATE_TEST_SUITE_P(
    SampleCatalogue, BBFanEnergyIndex,
    ::testing::Values(TFEICase{"RBR 450", "RBR 450", true, TFEICase::BeltShaft},
                      TFEICase{"PLGN 450", "PLGN 450", false, TFEICase::DirectShaft},
                      TFEICase{"RBN 450", "RBN 450", true, TFEICase::DirectShaft},
                      TFEICase{"PLG 400-EC", "PLG 400-EC", false, TFEICase::Measured},
                      TFEICase{"RBR 400 without motor", "RBR 400", true, TFEICase::BeltShaft, 5000,
                               1200, kBeltNoMotor, 1.37},
                      TFEICase{"RBR 400 with motor 112 4 kW", "RBR 400", true, TFEICase::Measured,
                               5000, 1200, kBeltWithMotor, 1.33}),
    [](const ::testing::TestParamInfo<TFEICase>& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace zephra::test
