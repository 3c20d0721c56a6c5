// The inlet nozzles of the generated catalogue: the pressure the program reads from a
// nozzle (its k10 factor) is the dynamic pressure of the flow through the nozzle's throat.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/tools/catgen/catalogue_db_fixture.h"
#include "tools/catgen/fan_physics.h"

namespace zephra::test {
namespace {

// The wheel diameter in m of a type named by its size in mm ("PLG 400-EC", "PLGN 400").
double WheelDiameterM(const std::string& vTyp) {
  std::size_t at = 0;
  while (at < vTyp.size() && !std::isdigit(static_cast<unsigned char>(vTyp[at]))) ++at;
  return std::stod(vTyp.substr(at)) / 1000;
}

// ρ/2 · v² with v the flow of one nozzle (m³/h) through its throat.
double ThroatDynamicPressure(double density, double flowM3h, double diameterM) {
  const double v = flowM3h / 3600 / catgen::NozzleThroatAreaM2(diameterM);
  return density / 2 * v * v;
}

// Every type with a nozzle, alone and as a group of three (each nozzle carrying a third):
// within 2 % (the factor is written as a whole number).
TEST(CatalogueNozzle, PressureIsTheDynamicPressureInTheThroat) {
  RequireSampleCatalogue();
  CatalogueDb db(DataDir() / "ZephraDB.db");
  std::set<std::string> withNozzle;
  for (const Row& row : db.Query("SELECT t.vtyp FROM Typdaten t JOIN Nenndaten n ON t.NomData = "
                                 "n.Kennung WHERE n.KFactor > 0"))
    withNozzle.insert(row[0].text);
  ASSERT_FALSE(withNozzle.empty());
  TZephra z;
  ConnectToSampleCatalogue(z);
  ASSERT_TRUE(z.StartZephraConn());
  std::set<std::string> checked;
  for (const auto& [vtyp, freq, motor] : SampleCatalogueTypes(z)) {
    if (withNozzle.count(vtyp) == 0) continue;
    const double perFan = 3000;
    for (const int fans : {1, 3}) {
      SCOPED_TRACE(vtyp + " x" + std::to_string(fans));
      z.SetFanCount(fans);
      z.LoadData(vtyp, freq, motor);
      ASSERT_TRUE(z.DataLoaded());
      const double wanted = ThroatDynamicPressure(z.Density(), perFan, WheelDiameterM(vtyp));
      EXPECT_NEAR(z.CalcInletDp(perFan * fans), wanted, 0.02 * wanted);
      checked.insert(vtyp);
    }
  }
  z.StopZephraConn();
  EXPECT_EQ(checked, withNozzle);
}

// The nozzle pressure of a computed operating point: four 400 mm plug fans carrying
// 17362 m³/h against 540 Pa, 4340.5 m³/h through each nozzle's 288 mm throat.
TEST(CatalogueNozzle, OperatingPointOfAFanGroupCarriesIt) {
  RequireSampleCatalogue();
  TZephra z;
  ConnectToSampleCatalogue(z);
  ASSERT_TRUE(z.StartZephraConn());
  z.SetFanCount(4);
  z.LoadData("PLG 400-EC");
  ASSERT_GT(z.CurveCount(), 0);
  ASSERT_EQ(z.ProcessOP(17362, 540, false), popReached);
  const double wanted = ThroatDynamicPressure(z.Density(), 17362.0 / 4, 0.4);
  EXPECT_NEAR(z.MainOP().dp_Inlet, wanted, 0.02 * wanted);
  z.StopZephraConn();
}

}  // namespace
}  // namespace zephra::test
