// ErP evaluation of a variant: best-efficiency point, power bands, compensation factor,
// states, and the nominal curve that fans with a standard IEC motor build from the type's
// dimensionless characteristic. Targets are checked against the formulas of the EU fan
// regulations, written out here by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "base/db/connection_owner.h"
#include "engine/dl_data.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/article_fixture.h"
#include "tests/support/zephra_db_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// Regulation (EU) No 327/2011 (types 1 to 7) and 1253/2014 (type 8), and two made-up types:
// 3 shows the band choice (Z1 tells the band), 6 has no second target.
const char* kErPBands = R"SQL(
INSERT INTO ErP_Values VALUES
  (1, 10, 36, 2.74, 6.33, 40, 2.74, 6.33), (1, 500, 36, 0.78, 1.88, 40, 0.78, 1.88),
  (4, 10, 42, 2.74, 6.33, 49, 2.74, 6.33), (4, 500, 42, 0.78, 1.88, 49, 0.78, 1.88),
  (5, 10, 58, 4.56, 10.5, 62, 4.56, 10.5), (5, 500, 58, 1.10, 2.60, 62, 1.10, 2.60),
  (7, 10, 61, 4.56, 10.5, 64, 4.56, 10.5), (7, 500, 61, 1.10, 2.60, 64, 1.10, 2.60),
  (8, 30, 35, 6.2, 0, 42, 6.2, 0), (8, 500, 56.1, 0, 0, 63.1, 0, 0),
  (3, 0.5, 10, 0, 100, 0, 0, 0), (3, 10, 10, 0, 200, 0, 0, 0), (3, 20, 0, 0, 300, 0, 0, 0),
  (3, 500, 10, 0, 400, 0, 0, 0),
  (6, 500, 40, 2.74, 6.33, 0, 0, 0);
)SQL";

// A curve with flat static pressure 500 and total pressure 520, flat input power and speed
// 1400, and efficiency hills over the flow (static and total) with their peaks at the
// given flows; flows 0 to 4000.
void FillCurve(TKvCurve& c, double power, double statPeak, double statAt, double totPeak,
               double totAt) {
  c.Clear(true, 0);
  for (int q = 0; q <= 4000; q += 250) {
    auto hill = [&](double peak, double at) {
      const double r = (q - at) / 2000;
      return std::max(0.0, peak * (1 - r * r));
    };
    auto add = [&](TKvSpline& s, double y) {
      s.AddPoint({static_cast<float>(q), static_cast<float>(y)});
    };
    add(c.pres, 500);
    add(c.pres_Tot, 520);
    add(c.pow, power);
    add(c.N, 1400);
    add(c.eta_stat, hill(statPeak, statAt));
    add(c.eta_tot, hill(totPeak, totAt));
  }
}

class ErPEvaluation : public ::testing::Test {
 protected:
  ErPEvaluation() : cat_(ArticleCatalogueSQL(kErPBands)), t_(z_), v_(z_.Varianten().AddItem()) {
    ConnectEngine(z_, cat_.Folder());
    t_.VentiAustritt() = 0.5;
  }
  // Evaluates an ErP type on a curve with its static peak at 2000 and total peak at 3000.
  const TERP& Evaluate(int typ, double power, double statPeak, double totPeak = 10) {
    v_.fNenndaten.ERP = TERP{};
    v_.fNenndaten.ERP.Typ = typ;
    v_.fNenndaten.ERP.State = 99;
    FillCurve(curve_, power, statPeak, 2000, totPeak, 3000);
    v_.CalcErPData(curve_, z_);
    return v_.fNenndaten.ERP;
  }

  TTestCatalogue cat_;
  TZephra z_;
  TZephraTestAccess t_;
  TVariante& v_;
  TKvCurve curve_;
};

TEST(ErPBestEfficiency, PeakToThreeDecimalsLessHalfAHundredth) {
  EXPECT_DOUBLE_EQ(ErPBestEfficiency(72.4167), 72.41);
  EXPECT_DOUBLE_EQ(ErPBestEfficiency(72.4163), 72.41);
  EXPECT_DOUBLE_EQ(ErPBestEfficiency(65.1289), 65.12);
}

TEST_F(ErPEvaluation, TargetsAgreeWithTheRegulationFormulas) {
  using std::log;
  struct Case {
    int typ;
    double power;  // of the curve, kW
    // Peak of the rated efficiency (static or total) in %; with a third decimal, so that
    // the evaluation efficiency lies below it and meets the curve.
    double peak;
    std::function<double(double)> target1, target2;
    double n1;
  } cases[] = {
      // axial, static, 0.125 to 10 kW
      {1, 1.9, 50.337, [](double P) { return 2.74 * log(P) - 6.33 + 36; },
       [](double P) { return 2.74 * log(P) - 6.33 + 40; }, 36},
      // forward-curved, total, above 10 kW
      {4, 14.2, 40.337, [](double P) { return 0.78 * log(P) - 1.88 + 42; },
       [](double P) { return 0.78 * log(P) - 1.88 + 49; }, 42},
      // backward-curved without housing, static, below 1 kW
      {5, 0.475, 60.337, [](double P) { return 4.56 * log(P) - 10.5 + 58; },
       [](double P) { return 4.56 * log(P) - 10.5 + 62; }, 58},
      // backward-curved with housing, total, above 10 kW
      {7, 47.5, 70.337, [](double P) { return 1.10 * log(P) - 2.60 + 61; },
       [](double P) { return 1.10 * log(P) - 2.60 + 64; }, 61},
      // ventilation units: first target met, second target met, none met
      {8, 1.9, 41.337, [](double P) { return 6.2 * log(P) + 35; },
       [](double P) { return 6.2 * log(P) + 42; }, 35},
      {8, 1.9, 50.337, [](double P) { return 6.2 * log(P) + 35; },
       [](double P) { return 6.2 * log(P) + 42; }, 35},
      {8, 1.9, 30.337, [](double P) { return 6.2 * log(P) + 35; },
       [](double P) { return 6.2 * log(P) + 42; }, 35},
      // axial, static, and backward-curved with housing, total: the first target met, the
      // second (the tier in force) missed
      {1, 1.9, 33.047, [](double P) { return 2.74 * log(P) - 6.33 + 36; },
       [](double P) { return 2.74 * log(P) - 6.33 + 40; }, 36},
      {7, 47.5, 64.787, [](double P) { return 1.10 * log(P) - 2.60 + 61; },
       [](double P) { return 1.10 * log(P) - 2.60 + 64; }, 61},
      // a band without a second target: missing the first target is not compliant
      {6, 1.9, 20.337, [](double P) { return 2.74 * log(P) - 6.33 + 40; },
       [](double) { return 0.0; }, 40},
  };
  for (const Case& c : cases) {
    const bool total = c.typ == 4 || c.typ == 7;
    const TERP& erp = Evaluate(c.typ, c.power, total ? 10 : c.peak, total ? c.peak : 10);
    SCOPED_TRACE("type " + std::to_string(c.typ) + " peak " + std::to_string(c.peak));
    // The input power of one fan: the curve's power over the factor 0.95, 3 digits.
    ASSERT_NEAR(erp.InputPower, c.power / 0.95, 0.005 * erp.InputPower);
    const double T1 = std::round(c.target1(erp.InputPower) * 10) / 10;
    const double T2 = std::round(c.target2(erp.InputPower) * 10) / 10;
    // Compliant only at the second target; a ventilation unit names the target it meets.
    int state = 2;
    if (erp.eta >= T1) state = c.typ == 8 ? (erp.eta >= T2 ? 7 : 6) : (erp.eta >= T2 ? 5 : 2);
    EXPECT_EQ(erp.State, state) << "eta " << erp.eta << " targets " << T1 << " " << T2;
    const double grade = erp.eta - (c.target1(erp.InputPower) - c.n1);
    EXPECT_EQ(erp.Grade_N, static_cast<int>(std::nearbyint(grade)));
    EXPECT_NEAR(erp.AirFlow, total ? 3000 : 2000, 60);  // the peak of the rated efficiency
    EXPECT_EQ(erp.PressureStat, 500);
    EXPECT_EQ(erp.PressureTot, 520);
    EXPECT_EQ(erp.rpm, 1400);
    EXPECT_DOUBLE_EQ(erp.Velocity, std::round(erp.AirFlow / 3600 / 0.5 * 1000) / 1000);
  }
}

TEST_F(ErPEvaluation, CompensationAndMotorFactor) {
  // Peak 72.4167 % is evaluated at 72.41 %: 0.95 x 72.41 = 68.79 -> 68.8.
  EXPECT_DOUBLE_EQ(Evaluate(1, 4.75, 72.4167).InputPower, 5);
  EXPECT_DOUBLE_EQ(v_.fNenndaten.ERP.eta, 71.6);  // 68.8 x 1.04
  EXPECT_DOUBLE_EQ(Evaluate(1, 0.95, 72.4167).InputPower, 1);
  EXPECT_DOUBLE_EQ(v_.fNenndaten.ERP.eta, 74.9);          // 68.8 x 1.088
  EXPECT_DOUBLE_EQ(Evaluate(1, 1.9, 72.4167).eta, 73.4);  // 68.8 x (1.088 - 0.03 ln 2)
  z_.SetMotorID(5);  // an IEC motor on the measured curve: factor 0.97
  EXPECT_DOUBLE_EQ(Evaluate(1, 4.61, 72.4167).InputPower, 5);  // 4.61 / (0.97 x 0.95)
  EXPECT_DOUBLE_EQ(v_.fNenndaten.ERP.eta, 69.4);               // 66.7 x 1.04
  t_.Riementrieb() = true;  // belt drive: no motor factor, no compensation
  EXPECT_DOUBLE_EQ(Evaluate(1, 0.95, 72.4167).eta, 68.8);
  z_.SetMotorID(-2);  // below -1: no compensation either
  t_.Riementrieb() = false;
  EXPECT_DOUBLE_EQ(Evaluate(1, 0.95, 72.4167).eta, 68.8);
}

TEST_F(ErPEvaluation, BandIsTheFirstAboveThePowerWithATarget) {
  struct Case {
    double power;
    int grade;
  } cases[] = {{0.4, 100}, {0.5, 200}, {9.9, 200}, {10, 400}, {25, 400}};
  for (const Case& c : cases) {
    const TERP& erp = Evaluate(3, c.power, 50);
    EXPECT_EQ(erp.Grade_N, static_cast<int>(std::nearbyint(erp.eta)) + c.grade) << c.power;
  }
  EXPECT_EQ(Evaluate(3, 600, 50).State, 2);  // above every band
  EXPECT_EQ(v_.fNenndaten.ERP.Grade_N, 0);
}

TEST_F(ErPEvaluation, RecordsWithoutTypeOrStateAndCurvesWithoutDataStay) {
  v_.fNenndaten.ERP.Typ = 0;
  v_.fNenndaten.ERP.State = 7;
  FillCurve(curve_, 2, 50, 2000, 50, 3000);
  v_.CalcErPData(curve_, z_);
  EXPECT_EQ(v_.fNenndaten.ERP.State, 7);
  v_.fNenndaten.ERP.Typ = 1;
  v_.fNenndaten.ERP.State = 0;
  v_.CalcErPData(curve_, z_);
  EXPECT_EQ(v_.fNenndaten.ERP.State, 0);
  v_.fNenndaten.ERP.State = 5;
  TKvCurve empty;
  v_.CalcErPData(empty, z_);
  EXPECT_EQ(v_.fNenndaten.ERP.State, 2);
  EXPECT_EQ(Evaluate(1, 0, 50).State, 2);  // no input power
}

// ---- Nominal curve of an IEC motor -------------------------------------------------------

class NominalErP : public ErPEvaluation {
 protected:
  NominalErP() {
    z_.SetMotorID(5);
    t_.MotorTyp() = "IEC";
    TDLData& dl = z_.DLDaten();
    dl.fdRad = 500;
    dl.fmaxN = 3000;
    dl.DLCurve.CurveDensity = 1.2;
    const float phi[] = {0, 0.1f, 0.2f, 0.3f};
    const float psi[] = {1.0f, 0.9f, 0.6f, 0.1f};
    const float lambda[] = {0.3f, 0.4f, 0.45f, 0.5f};
    for (int i = 0; i < 4; ++i) {
      dl.DLCurve.pres.AddPoint({phi[i], psi[i]});
      dl.DLCurve.pow.AddPoint({phi[i], lambda[i]});
    }
    v_.fMotordaten.Baugroesse = "90L";
    v_.fMotordaten.NNenn = 1450;
    v_.fMotordaten.eta = 0.9;
    v_.fNenndaten.ERP.Typ = 1;
    v_.fNenndaten.ERP.State = 5;
  }
};

TEST_F(NominalErP, FanLawsOnTheDimensionlessCurveWithTheMotor) {
  v_.CalcNominalErP(z_);
  const TKvCurve& c = v_.ErPCurve;
  EXPECT_EQ(c.CurveParameter, 1450);
  EXPECT_EQ(c.CurveType, 2);
  EXPECT_EQ(c.CurveLegend, "1450 U/min");
  EXPECT_EQ(c.CurveDensity, 1.2);
  ASSERT_EQ(c.pres.NumberOfPoints(), 11);
  const double pi = std::numbers::pi;
  const double n = 1450.0 / 60;
  const double D = 0.5;
  // First point: flow number 0, pressure number 1, power number 0.3; density 1.15 / 1.2.
  const double p0 = 1.0 * 1.2 / 2 * pi * pi * D * D * n * n * 1.15 / 1.2;
  EXPECT_NEAR(c.pres.FGetPoint(1).Y, p0, p0 * 1e-5);
  EXPECT_EQ(c.pres.FGetPoint(1).X, 0);
  const double shaft0 =
      0.3 * 1.2 / 8 * std::pow(pi, 4) * std::pow(D, 5) * n * n * n * 1.15 / 1.2 / 1000;
  ASSERT_GT(c.Shaftpow.NumberOfPoints(), 0);
  EXPECT_NEAR(c.Shaftpow.FGetPoint(1).Y, shaft0, shaft0 * 1e-5);
  EXPECT_NEAR(c.pow.FGetPoint(1).Y, shaft0 / 0.9, shaft0 * 1e-5);
  // Last point: flow number 0.3.
  const double v10 = 0.3 * pi * pi / 4 * D * D * D * n * 3600;
  EXPECT_NEAR(c.pres.FGetPoint(11).X, v10, v10 * 1e-5);
  EXPECT_EQ(c.N.FGetPoint(6).Y, 1450);
  // Evaluated on that curve; the speed is the curve's, as the motor has a frame size.
  EXPECT_GT(v_.fNenndaten.ERP.InputPower, 0);
  EXPECT_EQ(v_.fNenndaten.ERP.rpm, 1450);
}

TEST_F(NominalErP, MotorLimitedCurveForBeltDrivesAndNothingForOtherMotors) {
  t_.Riementrieb() = true;
  v_.fMotordaten.maxN = 3600;  // capped at the fan's 3000
  v_.CalcNominalErP(z_);
  EXPECT_EQ(v_.ErPCurve.CurveParameter, 3000);
  EXPECT_EQ(v_.ErPCurve.CurveType, 10);
  EXPECT_EQ(v_.ErPCurve.CurveLegend, "max. U/min");
  EXPECT_EQ(v_.ErPCurve.N.FGetPoint(1).Y, 3000);
  t_.MotorTyp() = "EC";
  v_.ErPCurve.CurveParameter = 1;
  v_.CalcNominalErP(z_);
  EXPECT_EQ(v_.ErPCurve.CurveParameter, 1);  // untouched
}

}  // namespace
}  // namespace zephra
