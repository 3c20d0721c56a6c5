// The generator itself: determinism, size parameter and the physics it builds on.
#include "tools/catgen/catalogue_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "tests/tools/catgen/catalogue_db_fixture.h"
#include "tools/catgen/catalogue_plan.h"
#include "tools/catgen/fan_rating.h"
#include "tools/catgen/iec_motors.h"

namespace zephra::test {
namespace {

using namespace zephra::catgen;
namespace fs = std::filesystem;

// Owns a scratch folder path for one generated catalogue and deletes the folder with everything in
// it at the end of the scope, so paths taken from it must not outlive it. The process id keeps
// parallel test processes apart, and the counter keeps several folders of one process apart.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("catgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    // Process ids are reused, so a folder left by an aborted run could carry the same name.
    fs::remove_all(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// Writes a catalogue of the given size and seed into the folder. The date is fixed, so runs on
// different days don't differ by it, and pictures are off because the tests here read only the
// databases.
fs::path Generate(const TempDir& dir, int types, std::uint64_t seed) {
  GeneratorOptions o;
  o.plan.types = types;
  o.plan.seed = seed;
  o.outDir = dir.Path();
  o.date = EncodeDate(2024, 5, 17);
  o.pictures = false;
  GenerateCatalogue(o);
  return dir.Path();
}

// All rows of all tables of a database as text, in storage order.
std::string Dump(const fs::path& file) {
  CatalogueDb db(file);
  std::string out;
  // Sorting by name makes the dump independent of the order in which the tables were created.
  for (const auto& t :
       db.Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")) {
    out += "#" + t[0].text + "\n";
    // A table name can't be bound as a parameter, so it is put into the statement in quotes.
    for (const auto& row : db.Query("SELECT * FROM \"" + t[0].text + "\" ORDER BY rowid")) {
      // NULL gets its own mark, otherwise it would compare equal to empty text.
      for (const auto& c : row) out += (c.isNull ? "<null>" : c.text) + "|";
      out += "\n";
    }
  }
  return out;
}

// Catalogues a and b must agree in every database; c differs from them only in the seed and shows
// that the seed really reaches the content.
TEST(CatalogueGenerator, SameSeedGivesTheSameCatalogue) {
  TempDir a, b, c;
  Generate(a, 40, 7);
  Generate(b, 40, 7);
  Generate(c, 40, 8);
  for (const auto& file : CatalogueFileNames()) {
    EXPECT_EQ(Dump(a.Path() / file), Dump(b.Path() / file)) << file;
  }
  EXPECT_NE(Dump(a.Path() / "ZephraDB.db"), Dump(c.Path() / "ZephraDB.db"));
}

TEST(CatalogueGenerator, LargerCatalogueKeepsTheMix) {
  TempDir dir;
  Generate(dir, 400, 1);
  CatalogueDb small(DataDir() / "ZephraDB.db");
  CatalogueDb big(dir.Path() / "ZephraDB.db");
  EXPECT_GE(big.Number("SELECT COUNT(*) FROM Typdaten"), 400);
  EXPECT_EQ(big.Number("SELECT COUNT(*) FROM Kategorien"),
            small.Number("SELECT COUNT(*) FROM Kategorien"));
  // Each motor kind has to grow by itself, so a larger total made up of one kind alone would fail.
  for (const char* motor : {"AC", "EC", "IEC"}) {
    EXPECT_GT(big.Number("SELECT COUNT(*) FROM Typdaten WHERE Motortyp = ?", {motor}),
              small.Number("SELECT COUNT(*) FROM Typdaten WHERE Motortyp = ?", {motor}))
        << motor;
  }
  // Counts the combinations of type, frequency and motor that occur more than once; 0 means the
  // three together identify a row.
  EXPECT_EQ(big.Number("SELECT COUNT(*) FROM (SELECT vtyp, Frequenz, MotorID FROM Typdaten GROUP "
                       "BY 1, 2, 3 HAVING COUNT(*) > 1)"),
            0);
}

TEST(FanCharacteristic, EveryFamilyPeaksAtItsBestPoint) {
  const FanFamily families[] = {
      FanFamily::Axial, FanFamily::ForwardCurved, FanFamily::BackwardCurved,
      FanFamily::Plug,  FanFamily::Roof,          FanFamily::Duct,
      FanFamily::Tube,  FanFamily::Box,           FanFamily::CrossFlow};
  for (FanFamily f : families) {
    const FamilyShape shape = ShapeOf(f);
    const Characteristic ch = MakeCharacteristic(shape, shape.etaMax);
    // The best point may be off by 1 % of the flow range, while the efficiency reached there must
    // match the peak to 0.001.
    EXPECT_NEAR(ch.BestEfficiencyPhi(), shape.xBest * shape.phiMax, 0.01 * shape.phiMax)
        << static_cast<int>(f);
    EXPECT_NEAR(ch.Eta(ch.BestEfficiencyPhi()), shape.etaMax, 1e-3);
    EXPECT_NEAR(ch.Psi(shape.phiMax), 0.0, 1e-12);
    // r0 is the power coefficient at zero flow relative to the one at the best point.
    EXPECT_NEAR(ch.Lambda(0) / ch.Lambda(shape.xBest * shape.phiMax), shape.r0, 1e-9);
  }
}

TEST(FanCharacteristic, FanLawConversionsScaleWithSpeed) {
  const Characteristic ch = MakeCharacteristic(ShapeOf(FanFamily::BackwardCurved), 0.78);
  // Same flow coefficient and size at twice the speed: flow grows by 2, pressure by 2² = 4 and
  // shaft power by 2³ = 8.
  const FanPoint a = PointAt(ch, 0.2, 0.4, 1450), b = PointAt(ch, 0.2, 0.4, 2900);
  EXPECT_NEAR(b.flowM3h / a.flowM3h, 2, 1e-12);
  EXPECT_NEAR(b.pressurePa / a.pressurePa, 4, 1e-12);
  EXPECT_NEAR(b.shaftPowerW / a.shaftPowerW, 8, 1e-12);
  // η = Q·p / P equals φ·ψ/λ
  EXPECT_NEAR(a.flowM3h / 3600 * a.pressurePa / a.shaftPowerW, ch.Eta(0.2), 1e-12);
}

TEST(FanCharacteristic, AcFanSlowsDownUnderLoadAndLowVoltage) {
  CatalogueOptions options;
  const CataloguePlan plan = BuildPlan(options);
  const FanType& t = plan.types.front();  // a 1~ AC wall axial fan
  ASSERT_EQ(t.series->drive, DriveKind::AC);
  // Synchronous speed at 50 Hz is 120 · 50 / poles, so 4 poles give 1500 rpm; an induction motor
  // under load stays below it.
  const double sync = 6000.0 / t.poles;
  const double full = AcSpeed(t, t.ch.BestEfficiencyPhi(), 1.0);
  // At full voltage and the best point the computed speed must return the type's nominal speed to
  // within 1 rpm, which ties the speed model to the catalogue value.
  EXPECT_NEAR(full, t.nominalRpm, 1.0);
  EXPECT_LT(AcSpeed(t, t.ch.BestEfficiencyPhi(), 0.6), full);
  EXPECT_LT(full, sync);
}

TEST(IecMotors, EfficiencyPolynomialFollowsTheTable) {
  for (int poles : {2, 4, 6}) {
    const auto c = FitEfficiencyPolynomial(poles);
    for (const auto& m : IecMotorTable()) {
      if (m.poles != poles) continue;
      // Efficiencies are fractions here, so 0.025 allows 2.5 percentage points between the fitted
      // curve and the table. Each pole count has its own fit.
      EXPECT_NEAR(EvalEfficiencyPolynomial(c, m.powerKw), m.efficiency, 0.025)
          << m.powerKw << " kW " << poles;
    }
  }
}

// Every motor of the table carries the class its efficiency earns: at least the class's
// least efficiency of IEC 60034-30-1 (50 Hz), and below the next class's. The rows below
// are the standard's, for the small motors whose class the efficiency decides.
TEST(IecMotors, EachMotorEarnsItsClass) {
  struct Limit {
    double kw;
    int poles;
    double ie2, ie3;
  };
  const Limit limits[] = {{0.18, 2, 60.4, 65.9}, {0.18, 4, 64.7, 69.9}, {0.18, 6, 56.6, 63.9},
                          {0.25, 6, 61.6, 68.6}, {0.55, 2, 74.1, 77.8}, {0.55, 4, 77.1, 80.8},
                          {0.75, 4, 79.6, 82.5}, {4.0, 4, 86.6, 88.6}};
  for (const Limit& l : limits) {
    const IecMotor* m = nullptr;
    // Powers are matched with a tolerance because they are floating-point values; a limit without
    // a motor leaves the pointer null and stops the test before it is used.
    for (const auto& motor : IecMotorTable())
      if (motor.poles == l.poles && std::fabs(motor.powerKw - l.kw) < 1e-9) m = &motor;
    ASSERT_NE(m, nullptr) << l.kw << " kW " << l.poles;
    const double eta = m->efficiency * 100;
    // Tested from the higher class down, with a small margin because the fraction times 100 can
    // land just under a limit. For 0.18 kW and 4 poles, 69.9 % earns IE3, 64.7 % earns IE2 and
    // 64.6 % only IE1.
    const char* earned = eta >= l.ie3 - 1e-9 ? "IE3" : eta >= l.ie2 - 1e-9 ? "IE2" : "IE1";
    EXPECT_EQ(m->effClass, earned) << l.kw << " kW " << l.poles << "-pole, " << eta << " %";
    EXPECT_NE(m->effClass, "IE1") << "below the least class on sale: " << l.kw << " kW";
  }
}

TEST(CatalogueText, RtfEscapesControlAndNonAsciiCharacters) {
  const std::string rtf = ToRtf("Größe {a}\\b\nZeile");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Gr\\u246?\\u223?e \\{a\\}\\\\b\\par Zeile"), std::string::npos) << rtf;
}

}  // namespace
}  // namespace zephra::test
