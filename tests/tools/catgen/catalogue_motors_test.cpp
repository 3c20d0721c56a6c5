// The motors of the generated catalogue against IEC 60034-30-1: every motor carries the
// efficiency class its rated efficiency earns, its ratings fit its frame and its current,
// and the efficiency the program computes for it at rated load is its rated efficiency.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/tools/catgen/catalogue_db_fixture.h"

namespace zephra::test {
namespace {

// Least efficiencies (%) of IEC 60034-30-1, per pole count 2, 4, 6 and 8.
struct Minima {
  double power;     // kW at 50 Hz, HP at 60 Hz
  double ie[4][4];  // IE1..IE4 (0 where the table below leaves a class out), poles 2..8
};

// 50 Hz, 0.12 kW to 1000 kW (the 200 kW figures hold up to 1000 kW). A rated power between
// two listed ones has, by the standard, the minimum η = A·x³ + B·x² + C·x + D, x =
// log10(P / 1 kW), with the standard's coefficients per class and pole count (one set for
// 0.12 kW to 0.55 kW, one for 0.75 kW to 200 kW). The catalogue builds listed powers only,
// so this test asks for them and needs no coefficients.
const Minima kMinima50[] = {
    {0.12,
     {{45.0, 50.0, 38.3, 31.0},
      {53.6, 59.1, 50.6, 39.8},
      {60.8, 64.8, 57.7, 50.7},
      {66.5, 69.8, 64.9, 62.3}}},
    {0.18,
     {{52.8, 57.0, 45.5, 38.0},
      {60.4, 64.7, 56.6, 45.9},
      {65.9, 69.9, 63.9, 58.7},
      {70.8, 74.7, 70.1, 67.2}}},
    {0.20,
     {{54.6, 58.5, 47.6, 39.7},
      {61.9, 65.9, 58.2, 47.4},
      {67.2, 71.1, 65.4, 60.6},
      {71.9, 75.8, 71.4, 68.4}}},
    {0.25,
     {{58.2, 61.5, 52.1, 43.4},
      {64.8, 68.5, 61.6, 50.6},
      {69.7, 73.5, 68.6, 64.1},
      {74.3, 77.9, 74.1, 70.8}}},
    {0.37,
     {{63.9, 66.0, 59.7, 49.7},
      {69.5, 72.7, 67.6, 56.1},
      {73.8, 77.3, 73.5, 69.3},
      {78.1, 81.1, 78.0, 74.3}}},
    {0.40,
     {{64.9, 66.8, 61.1, 50.9},
      {70.4, 73.5, 68.8, 57.2},
      {74.6, 78.0, 74.4, 70.1},
      {78.9, 81.7, 78.7, 74.9}}},
    {0.55,
     {{69.0, 70.0, 65.8, 56.1},
      {74.1, 77.1, 73.1, 61.7},
      {77.8, 80.8, 77.2, 73.0},
      {81.5, 83.9, 80.9, 77.0}}},
    {0.75,
     {{72.1, 72.1, 70.0, 61.2},
      {77.4, 79.6, 75.9, 66.2},
      {80.7, 82.5, 78.9, 75.0},
      {83.5, 85.7, 82.7, 78.4}}},
    {1.1,
     {{75.0, 75.0, 72.9, 66.5},
      {79.6, 81.4, 78.1, 70.8},
      {82.7, 84.1, 81.0, 77.7},
      {85.2, 87.2, 84.5, 80.8}}},
    {1.5,
     {{77.2, 77.2, 75.2, 70.2},
      {81.3, 82.8, 79.8, 74.1},
      {84.2, 85.3, 82.5, 79.7},
      {86.5, 88.2, 85.9, 82.6}}},
    {2.2,
     {{79.7, 79.7, 77.7, 74.2},
      {83.2, 84.3, 81.8, 77.6},
      {85.9, 86.7, 84.3, 81.9},
      {88.0, 89.5, 87.4, 84.5}}},
    {3.0,
     {{81.5, 81.5, 79.7, 77.0},
      {84.6, 85.5, 83.3, 80.0},
      {87.1, 87.7, 85.6, 83.5},
      {89.1, 90.4, 88.6, 85.9}}},
    {4.0,
     {{83.1, 83.1, 81.4, 79.2},
      {85.8, 86.6, 84.6, 81.9},
      {88.1, 88.6, 86.8, 84.8},
      {90.0, 91.1, 89.5, 87.1}}},
    {5.5,
     {{84.7, 84.7, 83.1, 81.4},
      {87.0, 87.7, 86.0, 83.8},
      {89.2, 89.6, 88.0, 86.2},
      {90.9, 91.9, 90.5, 88.3}}},
    {7.5,
     {{86.0, 86.0, 84.7, 83.1},
      {88.1, 88.7, 87.2, 85.3},
      {90.1, 90.4, 89.1, 87.3},
      {91.7, 92.6, 91.3, 89.3}}},
    {11,
     {{87.6, 87.6, 86.4, 85.0},
      {89.4, 89.8, 88.7, 86.9},
      {91.2, 91.4, 90.3, 88.6},
      {92.6, 93.3, 92.3, 90.4}}},
    {15,
     {{88.7, 88.7, 87.7, 86.2},
      {90.3, 90.6, 89.7, 88.0},
      {91.9, 92.1, 91.2, 89.6},
      {93.3, 93.9, 92.9, 91.2}}},
    {18.5,
     {{89.3, 89.3, 88.6, 86.9},
      {90.9, 91.2, 90.4, 88.6},
      {92.4, 92.6, 91.7, 90.1},
      {93.7, 94.2, 93.4, 91.7}}},
    {22,
     {{89.9, 89.9, 89.2, 87.4},
      {91.3, 91.6, 90.9, 89.1},
      {92.7, 93.0, 92.2, 90.6},
      {94.0, 94.5, 93.7, 92.1}}},
    {30,
     {{90.7, 90.7, 90.2, 88.3},
      {92.0, 92.3, 91.7, 89.8},
      {93.3, 93.6, 92.9, 91.3},
      {94.5, 94.9, 94.2, 92.7}}},
    {37,
     {{91.2, 91.2, 90.8, 88.8},
      {92.5, 92.7, 92.2, 90.3},
      {93.7, 93.9, 93.3, 91.8},
      {94.8, 95.2, 94.5, 93.1}}},
    {45,
     {{91.7, 91.7, 91.4, 89.2},
      {92.9, 93.1, 92.7, 90.7},
      {94.0, 94.2, 93.7, 92.2},
      {95.0, 95.4, 94.8, 93.4}}},
    {55,
     {{92.1, 92.1, 91.9, 89.7},
      {93.2, 93.5, 93.1, 91.0},
      {94.3, 94.6, 94.1, 92.5},
      {95.3, 95.7, 95.1, 93.7}}},
    {75,
     {{92.7, 92.7, 92.6, 90.3},
      {93.8, 94.0, 93.7, 91.6},
      {94.7, 95.0, 94.6, 93.1},
      {95.6, 96.0, 95.4, 94.2}}},
    {90,
     {{93.0, 93.0, 92.9, 90.7},
      {94.1, 94.2, 94.0, 91.9},
      {95.0, 95.2, 94.9, 93.4},
      {95.8, 96.1, 95.6, 94.4}}},
    {110,
     {{93.3, 93.3, 93.3, 91.1},
      {94.3, 94.5, 94.3, 92.3},
      {95.2, 95.4, 95.1, 93.7},
      {96.0, 96.3, 95.8, 94.7}}},
    {132,
     {{93.5, 93.5, 93.5, 91.5},
      {94.6, 94.7, 94.6, 92.6},
      {95.4, 95.6, 95.4, 94.0},
      {96.2, 96.4, 96.0, 94.9}}},
    {160,
     {{93.8, 93.8, 93.8, 91.9},
      {94.8, 94.9, 94.8, 93.0},
      {95.6, 95.8, 95.6, 94.3},
      {96.3, 96.6, 96.2, 95.1}}},
    {200,
     {{94.0, 94.0, 94.0, 92.5},
      {95.0, 95.1, 95.0, 93.5},
      {95.8, 96.0, 95.8, 94.6},
      {96.5, 96.7, 96.3, 95.4}}},
};

// 60 Hz by horsepower, 1/6 HP (0.12 kW) to 60 HP (45 kW), the catalogue's range; IE2 is
// the "energy efficient", IE3 the "premium" level of the 60 Hz markets. IE1 is left out:
// no motor of the catalogue lies below IE2, and one that did would earn no class here. A
// rated power between two listed ones has the higher one's minimum from their midpoint on,
// the lower one's below it.
const Minima kMinima60[] = {
    {1.0 / 6, {{}, {59.5, 64.0, 50.5, 40.0}, {62.0, 66.0, 64.0, 59.5}, {66.0, 70.0, 68.0, 64.0}}},
    {0.25, {{}, {64.0, 68.0, 55.0, 46.0}, {65.6, 69.5, 67.5, 64.0}, {70.0, 74.0, 72.0, 68.0}}},
    {1.0 / 3, {{}, {68.0, 70.0, 59.5, 52.0}, {69.5, 73.4, 71.4, 68.0}, {73.6, 77.0, 75.5, 72.0}}},
    {0.5, {{}, {72.0, 72.0, 64.0, 58.0}, {73.4, 78.2, 75.3, 72.0}, {77.0, 81.5, 78.5, 75.5}}},
    {0.75, {{}, {74.0, 75.5, 68.0, 62.0}, {76.8, 81.1, 81.7, 74.0}, {80.0, 84.0, 82.5, 77.0}}},
    {1, {{}, {75.5, 82.5, 80.0, 74.0}, {77.0, 85.5, 82.5, 75.5}, {80.0, 86.5, 84.0, 77.0}}},
    {1.5, {{}, {82.5, 84.0, 85.5, 77.0}, {84.0, 86.5, 87.5, 78.5}, {85.5, 88.5, 88.5, 80.0}}},
    {2, {{}, {84.0, 84.0, 86.5, 82.5}, {85.5, 86.5, 88.5, 84.0}, {86.5, 88.5, 89.5, 85.5}}},
    {3, {{}, {85.5, 87.5, 87.5, 84.0}, {86.5, 89.5, 89.5, 85.5}, {88.5, 91.0, 90.2, 86.5}}},
    {5, {{}, {87.5, 87.5, 87.5, 85.5}, {88.5, 89.5, 89.5, 86.5}, {89.5, 91.0, 90.2, 88.5}}},
    {7.5, {{}, {88.5, 89.5, 89.5, 85.5}, {89.5, 91.7, 91.0, 86.5}, {90.2, 92.4, 91.7, 88.5}}},
    {10, {{}, {89.5, 89.5, 89.5, 88.5}, {90.2, 91.7, 91.0, 89.5}, {91.7, 92.4, 92.4, 91.0}}},
    {15, {{}, {90.2, 91.0, 90.2, 88.5}, {91.0, 92.4, 91.7, 89.5}, {92.4, 93.6, 93.0, 91.0}}},
    {20, {{}, {90.2, 91.0, 90.2, 89.5}, {91.0, 93.0, 91.7, 90.2}, {92.4, 94.1, 93.0, 91.7}}},
    {25, {{}, {91.0, 92.4, 91.7, 89.5}, {91.7, 93.6, 93.0, 90.2}, {93.0, 94.5, 94.1, 91.7}}},
    {30, {{}, {91.0, 92.4, 91.7, 91.0}, {91.7, 93.6, 93.0, 91.7}, {93.0, 94.5, 94.1, 93.0}}},
    {40, {{}, {91.7, 93.0, 93.0, 91.0}, {92.4, 94.1, 94.1, 91.7}, {93.6, 95.0, 95.0, 93.0}}},
    {50, {{}, {92.4, 93.0, 93.0, 91.7}, {93.0, 94.5, 94.1, 92.4}, {94.1, 95.4, 95.0, 93.6}}},
    {60, {{}, {93.0, 93.6, 93.6, 91.7}, {93.6, 95.0, 94.5, 92.4}, {94.5, 95.4, 95.4, 93.6}}},
};

// The row of the standard's table for a rated power; nullptr when the table has none.
const Minima* MinimaFor(double frequency, double power) {
  if (frequency == 50) {
    for (const Minima& row : kMinima50)
      if (std::abs(row.power - power) < 1e-9) return &row;
    return power > 200 && power <= 1000 ? &kMinima50[std::size(kMinima50) - 1] : nullptr;
  }
  const Minima* rows = std::begin(kMinima60);
  const size_t n = std::size(kMinima60);
  for (size_t i = 0; i < n; ++i) {
    // The catalogue writes 1/6 and 1/3 HP as 0.16 and 0.33.
    if (std::abs(rows[i].power - power) < 0.01) return &rows[i];
    if (i + 1 < n && power > rows[i].power && power < rows[i + 1].power)
      return power >= (rows[i].power + rows[i + 1].power) / 2 ? &rows[i + 1] : &rows[i];
  }
  return nullptr;
}

// The highest class whose minimum the efficiency (%, given to 0.1 %) reaches; "" for none.
std::string EarnedClass(double frequency, double power, int poles, double etaPct) {
  const Minima* row = MinimaFor(frequency, power);
  if (!row || poles < 2 || poles > 8 || poles % 2) return "";
  std::string earned;
  for (int c = 0; c < 4; ++c) {
    const double least = row->ie[c][poles / 2 - 1];
    if (least > 0 && std::round(etaPct * 10) >= std::round(least * 10))
      earned = "IE" + std::to_string(c + 1);
  }
  return earned;
}

// The motors of every series: series, frame, poles, rated power in the series' unit,
// frequency, voltage, efficiency, current, class, HP unit.
struct MotorRow {
  int series;
  std::string frame;
  int poles;
  double rating, frequency, volts, eta, current;
  std::string effClass;
  bool hp;
  double Kw() const { return hp ? rating / kHPPerKW : rating; }
  std::string Name() const {
    std::ostringstream s;
    s << "series " << series << " " << frame << "-" << poles << " " << rating
      << (hp ? " HP " : " kW ") << frequency << " Hz";
    return s.str();
  }
};

class CatalogueMotors : public ::testing::Test {
 protected:
  CatalogueMotors() {
    for (const auto& r : db.Query(
             "SELECT m.Herst_Kennung, m.Baugroesse, m.Polzahl, m.NennLeistung, m.Frequenz, "
             "m.Spannung, m.Wirkungsgrad, m.NennStrom, m.Effizienzklasse, k.PowerUnit FROM MOTOR "
             "m INNER JOIN Motor_Kennungen k ON k.Herst_Kennung = m.Herst_Kennung")) {
      motors.push_back({static_cast<int>(r[0].number), r[1].text, static_cast<int>(r[2].number),
                        r[3].number, r[4].number, r[5].number, r[6].number, r[7].number, r[8].text,
                        r[9].number == 1});
    }
  }
  CatalogueDb db{DataDir() / "ZephraDB.db"};
  std::vector<MotorRow> motors;
};

// The 60 Hz series once labelled its motors IE3 with their 50 Hz efficiencies, below the
// 60 Hz premium level, and the discontinued series labelled IE2 motors 2 % below the
// IE2 minimum.
TEST_F(CatalogueMotors, EveryMotorCarriesTheClassItsEfficiencyEarns) {
  ASSERT_FALSE(motors.empty());
  std::set<double> frequencies;
  for (const MotorRow& m : motors) {
    frequencies.insert(m.frequency);
    ASSERT_NE(MinimaFor(m.frequency, m.rating), nullptr)
        << m.Name() << ": not in the table (at 50 Hz not a listed power)";
    EXPECT_EQ(m.effClass, EarnedClass(m.frequency, m.rating, m.poles, m.eta * 100))
        << m.Name() << " at " << m.eta * 100 << " %";
  }
  EXPECT_EQ(frequencies, (std::set<double>{50, 60}));
}

int FrameNumber(const std::string& frame) { return std::stoi(frame); }

// A rating names one motor of a series and pole count: one frame, one current; a larger
// rating never sits in a smaller frame; the current is what the power draws at the
// series' voltage with a power factor a cage motor has, P = √3·U·I·cos φ·η. The 60 Hz
// series once rated the 4 kW and the 5.5 kW frames 7.5 HP alike and gave every motor its
// 400 V current at 460 V.
TEST_F(CatalogueMotors, RatingsFitFrameAndCurrent) {
  std::map<std::tuple<int, int, double>, const MotorRow*> byRating;
  for (const MotorRow& m : motors) {
    const auto [it, fresh] = byRating.emplace(std::make_tuple(m.series, m.poles, m.rating), &m);
    EXPECT_TRUE(fresh) << m.Name() << " and " << it->second->Name() << " share the rating";
    const double cosPhi = m.Kw() * 1000 / (std::sqrt(3.0) * m.volts * m.current * m.eta);
    EXPECT_GE(cosPhi, 0.6) << m.Name() << ": " << m.current << " A";
    EXPECT_LE(cosPhi, 0.92) << m.Name() << ": " << m.current << " A";
  }
  const MotorRow* previous = nullptr;
  for (const auto& [key, m] : byRating) {
    if (previous && previous->series == m->series && previous->poles == m->poles) {
      EXPECT_GE(FrameNumber(m->frame), FrameNumber(previous->frame)) << m->Name();
      EXPECT_GT(m->current, previous->current) << m->Name();
    }
    previous = m;
  }
}

// The efficiency the program computes for a motor at a shaft power, read through the
// engine as a variant's motor is, equals the motor's rated efficiency at its rated power:
// for every motor whose efficiency is computed, and for each variant's motor as the
// engine loads it. The curves were once fitted over all motors of a pole count, 2 % off
// at some of them.
TEST_F(CatalogueMotors, EfficiencyCurvesPassThroughTheRatedEfficiency) {
  RequireSampleCatalogue();
  TZephra z;
  ConnectToSampleCatalogue(z);
  ASSERT_TRUE(z.StartZephraConn());
  std::map<std::string, double> ratedByArticle;
  int curves = 0;
  for (const auto& r : db.Query(
           "SELECT m.ArtNr, m.NennLeistung, m.Wirkungsgrad, h.A, h.B, h.C, h.D, h.E, k.PowerUnit "
           "FROM (MOTOR m INNER JOIN Motor_Kennungen k ON k.Herst_Kennung = m.Herst_Kennung) "
           "INNER JOIN Motor_HtDef h ON h.HtID = m.HtDef WHERE m.CalcEta <> 0")) {
    TMotorDaten m;
    m.CalcEta = true;
    std::tie(m.factA, m.factB, m.factC, m.factD, m.factE) =
        std::make_tuple(r[3].number, r[4].number, r[5].number, r[6].number, r[7].number);
    const double kw = r[8].number == 1 ? r[1].number / kHPPerKW : r[1].number;
    EXPECT_NEAR(z.CalcMotorEta(m, kw), r[2].number, 1e-9) << r[0].text << " " << kw << " kW";
    ratedByArticle[r[0].text] = r[2].number;
    ++curves;
  }
  EXPECT_EQ(curves, db.Number("SELECT COUNT(*) FROM MOTOR WHERE CalcEta <> 0"));
  ASSERT_GT(curves, 0);

  int loaded = 0;
  for (const auto& [vtyp, freq, motorId] : SampleCatalogueTypes(z)) {
    if (motorId <= 0) continue;
    z.LoadData(vtyp, freq, motorId);
    if (!z.DataLoaded()) continue;
    for (int i = 0; i < z.Varianten().Count(); ++i) {
      const TMotorDaten& m = z.Varianten().GetItem(i)->fMotordaten;
      if (!m.CalcEta) continue;
      ASSERT_TRUE(ratedByArticle.count(m.ArtNr)) << vtyp << ": " << m.ArtNr;
      EXPECT_NEAR(m.eta, ratedByArticle[m.ArtNr], 1e-9) << vtyp << " " << m.Baugroesse;
      ++loaded;
    }
  }
  z.StopZephraConn();
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace zephra::test
