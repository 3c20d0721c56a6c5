// RT_* tables: fan data of the belt-driven types and the V-belt drive catalogue for
// narrow V-belts SPZ, SPA and SPB (pulleys with taper bushes, belts, nominal powers
// per belt, ratio surcharges, arc and length factors, deflection table).
#include <cmath>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/iec_motors.h"

namespace zephra::catgen {

namespace {

struct BeltType {
  const char* name;
  double mass;                   // kg/m (the centrifugal factor k of the design)
  double tension;                // permissible effective tension at large diameters, N
  double minD;                   // diameter at which the transmissible tension vanishes, mm
  double refLength;              // length with factor c3 = 1, mm
  int minDiameter, maxDiameter;  // pulley range, mm
  int minLength, maxLength;      // belt range (datum lengths), mm
  int gridStart;                 // first length of the 25 mm grid of the type, mm
};

// Datum diameters of taper-bush pulleys (R40 series up to 250 mm, R20 above) and
// datum lengths of narrow V-belts (R40 series), as the belt standards list them.
constexpr int kStandardDiameters[] = {
    63,  67,  71,  75,  80,  85,  90,  95,  100, 106, 112, 118, 125, 132, 140, 150, 160, 170, 180,
    190, 200, 212, 224, 236, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000};
constexpr int kStandardLengths[] = {
    630,  670,  710,  750,  800,  850,  900,  950,  1000, 1060, 1120, 1180, 1250, 1320, 1400,
    1500, 1600, 1700, 1800, 1900, 2000, 2120, 2240, 2360, 2500, 2650, 2800, 3000, 3150, 3350,
    3550, 3750, 4000, 4250, 4500, 4750, 5000, 5300, 5600, 6000, 6300, 6700, 7100, 7500, 8000};

const std::vector<BeltType>& BeltTypes() {
  static const std::vector<BeltType> types{
      {"SPZ", 0.074, 520, 40, 1600, 63, 630, 487, 3550, 487},
      {"SPA", 0.123, 740, 58, 2500, 90, 800, 732, 4500, 732},
      {"SPB", 0.195, 1420, 95, 3150, 140, 1000, 1250, 8000, 1250},
  };
  return types;
}

std::vector<int> Diameters(const BeltType& b) {
  std::vector<int> diameters;
  for (int d : kStandardDiameters)
    if (d >= b.minDiameter && d <= b.maxDiameter) diameters.push_back(d);
  return diameters;
}

// The standard lengths of the type's range and the belt makers' 25 mm grid between
// them, so that a belt within the 20 mm slide of the motor exists for every drive.
std::vector<int> Lengths(const BeltType& b) {
  std::set<int> lengths;
  for (int len : kStandardLengths)
    if (len >= b.minLength && len <= b.maxLength) lengths.insert(len);
  for (int len = b.gridStart; len <= b.maxLength; len += 25) lengths.insert(len);
  return {lengths.begin(), lengths.end()};
}

// Taper bushes: designation and largest bore.
struct Bush {
  const char* name;
  int maxBore;
  int minDiameter;  // smallest pulley that takes it
};
constexpr Bush kBushes[] = {{"1008", 25, 63},  {"1108", 28, 75},  {"1610", 42, 100},
                            {"2012", 50, 140}, {"2517", 65, 180}, {"3020", 75, 250}};
constexpr int kShafts[] = {19, 24, 25, 28, 30, 35, 38, 40, 42, 48, 50, 55, 60};

const Bush* BushFor(int diameter, int shaft) {
  for (const auto& b : kBushes)
    if (b.maxBore >= shaft && b.minDiameter <= diameter) return &b;
  return nullptr;
}

// Nominal power per belt (kW) at small diameter d (mm) and speed n (1/min).
double NominalPower(const BeltType& b, int d, int n) {
  const double v = d * n / 19100.0;
  if (v > 42) return 0;
  const double p = v * (b.tension * (1 - b.minD / d) - b.mass * v * v) / 1000;
  return std::max(0.0, RoundDecimals(2, 0, p));
}

constexpr int kSpeeds[] = {200,  400,  700,  950,  1200, 1450, 1600,
                           2000, 2400, 2850, 3200, 3600, 4000, 5000};

void WritePulleys(CatalogueContext& ctx) {
  for (const auto& b : kBushes) {
    ctx.Rows("RT_Buchse")
        .Add({{"Bezeichnung", b.name}, {"Artikelnummer", std::string("TB-") + b.name}});
  }
  for (const auto& bt : BeltTypes()) {
    for (int grooves = 1; grooves <= 5; ++grooves) {
      for (int d : Diameters(bt)) {
        for (int shaft : kShafts) {
          const Bush* bush = BushFor(d, shaft);
          if (!bush) continue;
          ctx.Rows("RT_Scheiben")
              .Add({{"Welle", shaft},
                    {"Riementyp", bt.name},
                    {"Anzahl", grooves},
                    {"Wirkdurchmesser", d},
                    {"Buchse", bush->name},
                    {"Artikelnummer", std::string(bt.name) + "-" + std::to_string(d) + "-" +
                                          std::to_string(grooves) + "-" + bush->name},
                    {"Gewicht",
                     RoundDecimals(2, 0, 0.35 + 0.000022 * d * d * (0.6 + 0.4 * grooves))}});
        }
      }
    }
  }
}

void WriteBelts(CatalogueContext& ctx) {
  for (const auto& bt : BeltTypes()) {
    for (int len : Lengths(bt)) {
      ctx.Rows("RT_Riemen")
          .Add({{"Riementyp", bt.name},
                {"Riemenlänge", len},
                {"Artikelnummer", std::string(bt.name) + "-" + std::to_string(len)}});
      ctx.Rows("RT_Laengenfaktor")
          .Add({{"Riementyp", bt.name},
                {"Wirklaenge", len},
                {"c3", RoundDecimals(2, 0, std::pow(len / bt.refLength, 0.09))}});
    }
    for (int d : Diameters(bt)) {
      for (int n : kSpeeds) {
        ctx.Rows("RT_Nennleistung")
            .Add({{"Riementyp", bt.name}, {"dwk", d}, {"nk", n}, {"PN", NominalPower(bt, d, n)}});
      }
    }
    for (int n : kSpeeds) {
      const double max = RoundDecimals(3, 0, bt.mass * 0.0021 * n);  // surcharge for ratio ≥ 1.57
      ctx.Rows("RT_Zuschlag")
          .Add({{"Riementyp", bt.name},
                {"Drehzahl", n},
                {"Zuschlag105", RoundDecimals(3, 0, max * 0.1)},
                {"Zuschlag126", RoundDecimals(3, 0, max * 0.55)},
                {"Zuschlag157", RoundDecimals(3, 0, max * 0.85)},
                {"ZuschlagMAX", max}});
    }
  }
}

void WriteFactorTables(CatalogueContext& ctx) {
  // arc-of-contact factor over (D - d) / a
  const double c1[] = {1.00, 0.99, 0.98, 0.96, 0.95, 0.93, 0.91, 0.89,
                       0.87, 0.85, 0.82, 0.80, 0.77, 0.74, 0.71};
  for (int i = 0; i < 15; ++i)
    ctx.Rows("RT_Winkelfaktor").Add({{"Wnk", RoundDecimals(2, 0, i * 0.1)}, {"C1", c1[i]}});
  // deflection per 100 mm span at tension E for the test forces 25/50/75 N: 25·F/E
  for (int e = 50; e <= 3000; e += 50) {
    ctx.Rows("RT_Eindruecktiefe")
        .Add({{"E", static_cast<double>(e)},
              {"SPZ", RoundDecimals(2, 0, 25.0 * 25 / e)},
              {"SPA", RoundDecimals(2, 0, 25.0 * 50 / e)},
              {"SPB", RoundDecimals(2, 0, 25.0 * 75 / e)}});
  }
}

// Fan data per belt-driven type, drive position and motor frame: the axis distance grows
// with the frame size; the fan shaft and bearing follow the impeller.
void WriteFanData(CatalogueContext& ctx) {
  std::set<std::string> done;
  for (const auto& t : ctx.plan.types) {
    if (t.series->drive != DriveKind::IECBelt || !done.insert(t.vtyp).second) continue;
    const int fanShaft = t.sizeMm <= 450 ? 30 : t.sizeMm <= 630 ? 40 : 50;
    std::set<std::string> frames;
    for (const auto& m : IecMotorTable())
      if (m.poles != 2 && m.powerKw >= 2.2 && m.powerKw <= 15) frames.insert(FrameNumber(m.frame));
    for (const char* pos : {"LG90", "LG0", "LG180", "LG270"}) {
      for (const auto& frame : frames) {
        ctx.Rows("RT_VentilatorDaten")
            .Add({{"Ventilatortyp", t.vtyp},
                  {"Bauform", pos},
                  {"MotorBG", frame},
                  {"Achsabstand",
                   static_cast<int>(std::round(t.sizeMm * 0.9 + 2.2 * std::stoi(frame)))},
                  {"DVentiWelle", fanShaft}});
      }
    }
    ctx.Rows("RT_Lagerberechnung")
        .Add(
            {{"vTyp", t.vtyp},
             {"GLaufrad", RoundDecimals(1, 0, 3 + 150 * t.diameterM * t.diameterM * t.diameterM)},
             {"GVentiWelle", RoundDecimals(1, 0, 0.0062 * fanShaft * fanShaft * 0.8 * t.diameterM)},
             {"Lagerabstand", std::round(t.sizeMm * 0.45 + 120)},
             {"Scheibenabstand", 70.0},
             {"Alpha", 90.0},
             {"dynTragzahl", fanShaft == 30   ? 19500
                             : fanShaft == 40 ? 30700
                                              : 38000}});
  }
}

}  // namespace

void WriteBeltDriveTables(CatalogueContext& ctx) {
  WriteFanData(ctx);
  WritePulleys(ctx);
  WriteBelts(ctx);
  WriteFactorTables(ctx);
}

}  // namespace zephra::catgen
