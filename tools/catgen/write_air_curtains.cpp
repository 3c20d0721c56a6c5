// TLS_TechData and TLS_Steps: technical data of the air curtains (one data set per
// variant: without heating, electric, hot water).
#include <cmath>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"

namespace zephra::catgen {

namespace {

// Read through the same index modulo 4 as kApplications, so the entries form pairs and both arrays
// need four of them.
const char* kLocations[] = {"GUE;STD", "MTS", "STD;UNG", "GUE;MTS"};
const char* kApplications[] = {"STD;IND", "DES", "STD", "IND"};

// Writes three data sets per curtain, named vtyp-0 (no heating), vtyp-1 (electric) and vtyp-2 (hot
// water), each with three steps joined by Typ. index shifts the location and application pairs
// from curtain to curtain.
void WriteCurtain(CatalogueContext& ctx, const FanType& t, int index) {
  const double lengthM = t.sizeMm / 1000.0;
  // Rounded to the nearest 10: a size of 1500 gives 2175 and then 2180.
  const double maxFlow = std::round(1450 * lengthM / 10) * 10;
  for (int k = 0; k < 3; ++k) {
    const std::string typ = t.vtyp + "-" + std::to_string(k);
    ctx.Rows("TLS_TechData")
        .Add({{"Typ", typ},
              {"Variante", k == 0   ? "TLS_EINFACH"
                           : k == 1 ? "TLS_STANDARD"
                                    : "TLS_MITTEL"},
              {"Location", kLocations[(index + k) % 4]},
              {"Application", kApplications[(index + k) % 4]},
              {"Voltage", k == 1 && t.sizeMm >= 1500 ? "400" : "230"},
              {"Frequency", "50"},
              {"NoiseDistance", 3.0},
              {"Fan_Power", RoundDecimals(3, 0, 0.11 * lengthM + 0.02)},
              {"Fan_Current", RoundDecimals(2, 0, (0.11 * lengthM + 0.02) * 1000 / 230 / 0.95)},
              {"DataType", k},
              {"Heat_Conn", k == 2 ? Value("3/4 Zoll") : Value()},
              {"InletTemp", k == 0 ? "" : "18"},
              {"PreTemp", k == 2 ? "70" : ""},
              {"ReturnTemp", k == 2 ? "50" : ""},
              {"Horizontal", true},
              {"Vertical", k != 1},
              {"RevDoor", k == 0},
              {"min_MountingHeight", 2000.0},
              {"max_MountingHeight", 2500.0 + 250 * k + 0.2 * t.sizeMm},
              {"max_Length", static_cast<double>(t.sizeMm)},
              {"max_OutletHeight", 3000.0},
              {"Length", static_cast<double>(t.sizeMm + 60)}});
    for (int step = 1; step <= 3; ++step) {
      // The steps run at 55, 77.5 and 100 percent of full flow. Heat follows the same factor: an
      // electric curtain of 1500 reaches 3.0 * 1.5 = 4.5 at step 3.
      const double f = 0.55 + 0.225 * (step - 1);
      const double heat = k == 0 ? 0 : (k == 1 ? 3.0 : 4.5) * lengthM * f;
      char heatText[32];
      std::snprintf(heatText, sizeof heatText, "%.1f", heat);
      // Heat and data sets are texts, with a dash where the variant has no such value. The term 50
      // * log10(f) is about -13 at step 1 and 0 at step 3, so a 1 m curtain rises from 37.0 to
      // 50.0.
      ctx.Rows("TLS_Steps")
          .Add({{"Typ", typ},
                {"Step", step},
                {"Airflow", std::round(maxFlow * f)},
                {"NoisePressure",
                 RoundDecimals(1, 0, 38 + 50 * std::log10(f) + 10 * std::log10(lengthM) + 12)},
                {"HeatPower", k == 0 ? std::string("-") : std::string(heatText)},
                {"DataSet1", k == 0 ? std::string("-") : std::to_string(18 + 6 * step)},
                {"DataSet2", k == 2 ? std::to_string(150 * step + 100) : "-"},
                {"DataSet3", k == 2 ? std::to_string(900 * step + 1200) : "-"}});
    }
  }
}

}  // namespace

void WriteAirCurtainData(CatalogueContext& ctx) {
  int index = 0;
  for (const auto& t : ctx.plan.types)
    if (t.series->main == 10) WriteCurtain(ctx, t, index++);
}

}  // namespace zephra::catgen
