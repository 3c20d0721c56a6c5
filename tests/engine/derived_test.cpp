// Derived physical quantities against values computed by hand from the formulas.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

class Derived : public ::testing::Test {
 protected:
  Derived() : a(z) {}
  // A selected variant whose motor has the efficiency polynomial
  // -0.01 L^4 + 0.02 L^3 - 0.05 L^2 + 0.1 L + 0.85 (0.91 at 10 kW, 0.85 at 100 kW).
  TMotorDaten& SelectVariantMotor() {
    TVariante* v = &z.Varianten().AddItem();
    v->fMotordaten.factA = -0.01;
    v->fMotordaten.factB = 0.02;
    v->fMotordaten.factC = -0.05;
    v->fMotordaten.factD = 0.1;
    v->fMotordaten.factE = 0.85;
    a.VarIndex() = 0;
    return v->fMotordaten;
  }
  TZephra z;
  TZephraTestAccess a;
};

TEST_F(Derived, UnitConversions) {
  EXPECT_DOUBLE_EQ(z.VolToM3h(100), 100);
  z.SetUnitSystem(usImperial);
  EXPECT_DOUBLE_EQ(z.VolToM3h(100), 169.90092);
  EXPECT_DOUBLE_EQ(z.PresToPa(2), 497.68);
  EXPECT_DOUBLE_EQ(z.VolFromM3h(169.90092), 100);
  EXPECT_DOUBLE_EQ(z.PresFromPa(248.84), 1);
  EXPECT_NEAR(z.ParabolaToUser(1e-4), 1.1600354692511816e-06, 1e-18);
  z.SetUnitSystem(uslsPA);
  EXPECT_DOUBLE_EQ(z.VolToM3h(100), 360);
  EXPECT_DOUBLE_EQ(z.PresToPa(2), 2);
  z.SetGeoSystem(gsinch);
  EXPECT_DOUBLE_EQ(z.LengthToMM(2), 50.8);
}

TEST_F(Derived, VelocityAndPressuresAtTheOutlet) {
  a.VentiAustritt() = 0.5;
  a.VolFactor() = 2;  // two fans: the dynamic pressure uses one fan's flow
  z.SetDensity(1.2);
  struct Case {
    TUnitSystem units;
    double vol;       // velocity: one fan's flow
    double velocity;  // m/s or ft/s
    const char* unit;
    double totalVol;     // dynamic pressure: the total flow
    double dynPressure;  // Pa or inWG
  };
  const Case cases[] = {
      {usMetric, 3600, 2, "m/s", 7200, 2.4},  // 1 m³/s per fan through 0.5 m²
      {uslsPA, 1000, 2, "m/s", 2000, 2.4},
      {usImperial, 600, 1.858062598128931, "ft/s", 2118.88, 0.002411183375793808},
  };
  for (const auto& c : cases) {
    z.SetUnitSystem(c.units);
    EXPECT_NEAR(z.CalcVelocity(c.vol), c.velocity, 1e-12) << c.units;
    EXPECT_EQ(z.VelocityUnit(), c.unit);
    EXPECT_NEAR(z.CalcDynPressure(c.totalVol), c.dynPressure, 1e-9) << c.units;
  }
  z.SetUnitSystem(usMetric);
  EXPECT_DOUBLE_EQ(z.CalcAddPressure(7200, 0.5), 1.2);
  EXPECT_EQ(z.CalcAddPressure(7200, 0), 0);
  EXPECT_EQ(z.CalcDynPressure(0), 0);
  a.VentiAustritt() = 0;  // no outlet area: no velocity, no dynamic pressure
  EXPECT_EQ(z.CalcVelocity(3600), 0);
  EXPECT_EQ(z.CalcDynPressure(7200), 0);
  EXPECT_EQ(z.CalcAddPressure(7200, 0.5), 0);
}

TEST_F(Derived, InletNozzlePressureUsesOneFansFlow) {
  z.SetDensity(1.2);
  a.NominalData().KFactor = 100;
  EXPECT_DOUBLE_EQ(z.CalcInletDp(3600), 777.6);  // (3600 / 100)² × 1.2 / 2
  a.FanCount() = 2;
  a.VolFactor() = 2;
  EXPECT_DOUBLE_EQ(z.CalcInletDp(7200), 777.6);  // each nozzle carries 3600 m³/h
  z.SetUnitSystem(usImperial);
  EXPECT_DOUBLE_EQ(z.CalcInletDp(7200 / 1.6990092), 777.6 / 248.84);
  a.NominalData().KFactor = 0;
  EXPECT_EQ(z.CalcInletDp(7200), 0);
}

TEST_F(Derived, DensityCorrectionAndAirEfficiency) {
  EXPECT_NEAR(z.DensityCorrect(120, 1.2), 115, 1e-12);  // density 1.15
  EXPECT_EQ(z.DensityCorrect(120, 0), 120);
  struct Case {
    TUnitSystem units;
    double vol, dp, p, eta;
  };
  const Case cases[] = {
      {usMetric, 3600, 1000, 1.25, 80},
      {usMetric, 3600, 1000, 0.5, 0},  // 200 % is no efficiency
      {usMetric, 3600, 1000, 0, 0},    // no power
      {usImperial, 1000, 2, 0.5, 46.97571659200001},
  };
  for (const auto& c : cases) {
    z.SetUnitSystem(c.units);
    EXPECT_NEAR(z.CalcEfficiency(c.vol, c.dp, c.p), c.eta, 1e-9) << c.vol << " " << c.p;
  }
}

TEST_F(Derived, BeltDriveEfficiency) {
  struct Case {
    double fans, power, eta;
  };
  const Case cases[] = {{1, 0.5, 0.89}, {1, 1, 0.89},   {1, 3, 0.925}, {1, 5, 0.96},
                        {1, 12, 0.96},  {2, 4, 0.9075}, {2, 10, 0.96}, {0, 4, 0}};
  for (const auto& c : cases) {
    a.VolFactor() = c.fans;
    EXPECT_NEAR(z.CalcBeltDriveEta(c.power), c.eta, 1e-12) << c.fans << " " << c.power;
  }
}

TEST_F(Derived, MotorEfficiencyPolynomial) {
  EXPECT_EQ(z.CalcMotorEta(10), 0);  // no variant: all coefficients 0
  TMotorDaten& m = SelectVariantMotor();
  EXPECT_NEAR(z.CalcMotorEta(10), 0.91, 1e-12);
  EXPECT_NEAR(z.CalcMotorEta(100), 0.85, 1e-12);
  EXPECT_NEAR(z.CalcMotorEta(1), 0.85, 1e-12);
  EXPECT_EQ(z.CalcMotorEta(0), 0);
  EXPECT_EQ(z.CalcMotorEta(-1), 0);
  EXPECT_NEAR(z.CalcMotorEtaNominal(10), 0.91, 1e-12);
  z.SetPowerSystem(puHP);
  EXPECT_NEAR(z.CalcMotorEtaNominal(13.41), 0.91, 1e-12);  // 13.41 HP = 10 kW
  m.factE = 150;
  EXPECT_EQ(z.CalcMotorEta(10), 0);  // above 100
  EXPECT_GT(z.CalcMotorEtaNominal(13.41), 100);
}

TEST_F(Derived, SpecificFanPower) {
  EXPECT_DOUBLE_EQ(z.CalcSFP(3600, 1.5), 1500);
  EXPECT_EQ(z.CalcSFP(0, 1.5), 0);
  z.SetUnitSystem(uslsPA);
  EXPECT_DOUBLE_EQ(z.CalcSFP(1000, 1.5), 1500);
}

// The reference fan of the fan-energy-index method, computed by hand for 3600 m³/h at
// density 1.2: static 500 Pa (eta0 0.60) and total 550 Pa (eta0 0.66).
TEST_F(Derived, FanEnergyIndex) {
  z.SetDensity(1.2);
  TOperatingPoint& op = z.MainOP();
  op.Vol = 3600;
  op.dp = 500;
  op.dp_dyn = 50;
  op.P = 1.0;
  struct Case {
    int erpType;
    double fei;
  };
  const Case cases[] = {{1, 1.4158395540699327}, {0, 1.4158395540699327}, {2, 1.3962133380330448},
                        {4, 1.3962133380330448}, {7, 1.3962133380330448}, {8, 1.4158395540699327}};
  for (const auto& c : cases) {
    a.NominalData().ERP.Typ = c.erpType;
    EXPECT_NEAR(z.CalcFEI(0), c.fei, 1e-12) << c.erpType;
  }
  a.NominalData().ERP.Typ = 1;
  op.P = 0;  // no input power: no index
  EXPECT_EQ(z.CalcFEI(0), 0);
}

TEST_F(Derived, FanEnergyIndexOfAStandardMotor) {
  z.SetDensity(1.2);
  TOperatingPoint& op = z.MainOP();
  op.Vol = 3600;
  op.dp = 500;
  op.P = 99;  // not used for a standard IEC motor
  SelectVariantMotor();
  a.MotorIDField() = 3;
  a.MotorTyp() = "IEC";
  a.NominalData().ERP.Typ = 1;
  // Direct drive: W = 1.2 / eta(1.2 kW). Belt drive: the motor carries 1.2 kW through the
  // belt the point computes with (0.0175 * 1.2 + 0.8725 = 0.8935), W = 1.343 kW / eta(1.343
  // kW): the belt's loss lowers the index. A point that leaves the belt out rates it
  // through the reference transmission (0.9195 at 1.2 kW).
  const double direct = z.CalcFEI(1.2);
  EXPECT_NEAR(direct, 1.0118700614130858, 1e-12);
  a.Riementrieb() = true;
  EXPECT_NEAR(z.CalcFEI(1.2), 0.90875867785431919, 1e-12);
  EXPECT_LT(z.CalcFEI(1.2), direct);
  z.SetIgnoreEtaRT(true);
  EXPECT_NEAR(z.CalcFEI(1.2), 0.93403081497816609, 1e-12);
  z.SetIgnoreEtaRT(false);
  a.MotorTyp() = "EC";  // any other motor type takes the point's input power
  EXPECT_NEAR(z.CalcFEI(1.2), 1.4158395540699327 / 99, 1e-12);
}

// A group of fans at n times one fan's flow and powers is rated as one of its fans: the
// fan energy index, the NCC tier and the inlet-nozzle pressure are those of one fan.
TEST_F(Derived, GroupOfFansIsRatedAsOneOfItsFans) {
  z.SetDensity(1.2);
  TOperatingPoint& op = z.MainOP();
  a.NominalData().ERP.Typ = 1;
  a.NCCValues() = {{10, 70, 3, 2, 0.02}, {1, 60, 2.5, 1, 0.01}, {0.5, 50, 2, 1, 0.01}};
  SelectVariantMotor();
  TVariante& variant = *z.SelVar();
  struct Rating {
    double fei, feiIEC, ncc, inlet;
  };
  const auto rate = [&](int fans) {
    a.FanCount() = fans;
    a.VolFactor() = fans;
    variant.fNenndaten.KFactor = 100.0 * fans;  // the variant holds all its fans' factor
    op.Vol = 3600.0 * fans;
    op.dp = 500;
    op.P = 5.0 * fans;
    Rating r{};
    a.MotorTyp() = "EC";
    r.fei = z.CalcFEI(0);
    a.MotorTyp() = "IEC";
    a.MotorIDField() = 3;
    r.feiIEC = z.CalcFEI(1.2 * fans);
    a.MotorIDField() = 0;
    z.CalcNCCEta(op);
    r.ncc = op.etaNCC;
    r.inlet = z.CalcInletDp(op.Vol);
    return r;
  };
  const Rating one = rate(1);
  EXPECT_NEAR(one.fei, 1.4158395540699327 / 5, 1e-12);
  EXPECT_NEAR(one.feiIEC, 1.0118700614130858, 1e-12);
  EXPECT_NEAR(one.ncc, 0.6302359478108526, 1e-12);  // (2.5 ln 5 - 1 + 60) × 0.01
  EXPECT_DOUBLE_EQ(one.inlet, 777.6);
  for (const int fans : {2, 4}) {
    const Rating group = rate(fans);
    EXPECT_NEAR(group.fei, one.fei, 1e-12) << fans;
    EXPECT_NEAR(group.feiIEC, one.feiIEC, 1e-12) << fans;
    EXPECT_NEAR(group.ncc, one.ncc, 1e-12) << fans;
    EXPECT_NEAR(group.inlet, one.inlet, 1e-9) << fans;
  }
}

TEST_F(Derived, NCCTargetEfficiencyAndVerdict) {
  TOperatingPoint op;
  op.dp = 200;
  z.CalcNCCEta(op);
  EXPECT_NEAR(op.etaNCC, 38.87812576512448, 1e-9);  // (0.13 ln 200 - 0.3) × 100
  op.dp = 0;
  z.CalcNCCEta(op);
  EXPECT_EQ(op.etaNCC, 0);
  a.NCCValues() = {{10, 70, 3, 2, 0.02}, {1, 60, 2.5, 1, 0.01}, {0.5, 50, 2, 1, 0.01}};
  op.dp = 250;
  op.P = 5;  // the first row with minPower <= 5: (2.5 ln 5 - 1 + 60) × 0.01
  z.CalcNCCEta(op);
  EXPECT_NEAR(op.etaNCC, 0.6302359478108526, 1e-12);
  op.P = 0.2;  // below every minPower
  z.CalcNCCEta(op);
  EXPECT_EQ(op.etaNCC, 0);

  TOperatingPoint& main = z.MainOP();
  main.etaNCC = 60;
  main.eta_stat = 55;
  main.eta_tot = 65;
  EXPECT_EQ(z.NCCResult(), 0);  // nctNR
  a.NCCType() = nctBackwAC;
  EXPECT_EQ(z.NCCResult(), 2);  // 60 > static 55
  a.NCCType() = nctBackwBD;
  EXPECT_EQ(z.NCCResult(), 1);  // 60 <= total 65
}

TEST_F(Derived, ControlValue) {
  TNominalData& nd = a.NominalData();
  a.MotorTyp() = "EC";
  nd.ECminControl = 0;
  nd.ECmaxControl = 10;
  nd.ECNomSpeed = 2800;
  EXPECT_EQ(z.CalcECControl(2800), 10);  // at nominal speed
  EXPECT_EQ(z.CalcECControl(1400), 5);
  EXPECT_EQ(z.CalcECControl(0), 0);
  nd.ECmaxControl = 8;
  EXPECT_EQ(z.CalcECControl(2800), 10);  // 10, not the smaller maximum
  nd.ECNomSpeed = 0;                     // no value: 0
  EXPECT_EQ(z.CalcECControl(1400), 0);

  a.MotorTyp() = "AC";
  nd.ECNomSpeed = 1450;
  nd.ECmaxControl = 50;
  nd.ControlTyp = ctFrequenz;
  EXPECT_EQ(z.CalcECControl(725), 25);    // linear, rounded to 3 digits
  EXPECT_EQ(z.CalcECControl(2900), 100);  // no cap
  nd.ControlTyp = ctVoltage;
  EXPECT_EQ(z.CalcECControl(725), 725);

  a.MotorTyp() = "IEC";
  a.MotorIDField() = 4;
  TMotorDaten& m = SelectVariantMotor();
  m.f = 50;
  m.NNenn = 1440;
  m.Polzahl = "4";
  m.PNenn = 4;
  z.MainOP().PShaft = 2;  // n = 1500 + (1440 - 1500) × 2 / 4 = 1470
  EXPECT_NEAR(z.CalcECControl(1470), 50, 1e-12);
  EXPECT_NEAR(z.CalcECControl(735), 25, 1e-12);
}

TEST_F(Derived, SynchronousSpeed) {
  struct Case {
    const char* poles;
    double freq, speed;
  };
  const Case cases[] = {{"2", 50, 3000}, {"4", 50, 1500}, {"6", 50, 1000}, {"8", 60, 900},
                        {"12", 60, 600}, {"2", 0, 0},     {"x", 50, 0},    {"4/2", 50, 3000}};
  for (const auto& c : cases) EXPECT_EQ(TZephra::SyncSpeed(c.poles, c.freq), c.speed) << c.poles;
}

TEST_F(Derived, MediumTemperature) {
  TNominalData& nd = a.NominalData();
  nd.FMT1 = 40;
  nd.P1 = 1.0;
  nd.maxTdRate = 60;
  nd.maxT = 55;
  EXPECT_EQ(z.CalcFMT(0.5), 0);  // only EC motors
  a.MotorTyp() = "EC";
  EXPECT_EQ(z.CalcFMT(1.0), 40);  // at rated power
  EXPECT_EQ(z.CalcFMT(0), 55);    // 60 limited by maxT
  EXPECT_EQ(z.CalcFMT(0.5), 50);
  EXPECT_EQ(z.CalcFMT(2.0), 40);
  nd.Density = 1.2;  // rated power scaled by 1.15 / 1.2: 49.57 rounded up
  EXPECT_EQ(z.CalcFMT(0.5), 50);
  nd.Density = 0;
  nd.P1 = 0;  // no rated power: FMT1
  EXPECT_EQ(z.CalcFMT(0.5), 40);
}

TEST_F(Derived, NominalDataScaleWithFanCountOnlyWithoutVariant) {
  TNominalData& nd = a.NominalData();
  nd.I1 = 1.5, nd.I2 = 2, nd.P1 = 0.5, nd.P2 = 0.75, nd.N1 = 1400;
  a.FanCount() = 3;
  const TNominalData global = z.GlobaleND();
  EXPECT_DOUBLE_EQ(global.I1, 4.5);
  EXPECT_DOUBLE_EQ(global.P2, 2.25);
  EXPECT_EQ(global.N1, 1400);
  EXPECT_DOUBLE_EQ(z.NennDaten().P1, 1.5);
  TVariante* v = &z.Varianten().AddItem();
  v->fNenndaten.P1 = 0.4;
  a.VarIndex() = 0;
  EXPECT_EQ(z.NennDaten().P1, 0.4);
  EXPECT_DOUBLE_EQ(z.GlobaleND().P1, 1.5);
  a.VarIndex() = 1;  // outside the list: no variant
  EXPECT_DOUBLE_EQ(z.NennDaten().P1, 1.5);
  EXPECT_EQ(z.MotorDaten().eta, 1.0);  // a cleared record
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

// Sound power at the operating point from the noise points of the maximum curve, read
// at the flow where the point's system parabola meets that curve.
class SoundPowerAtPoint : public ::testing::Test {
 protected:
  SoundPowerAtPoint() : a(z) {
    TKvCurve& low = z.LineField().AddCurve();
    low.CurveParameter = 1000;
    low.AddNoisePoint(true, 0, 500, 0, 1000, 99);  // not the maximum curve: never read
    TKvCurve& max = z.LineField().AddCurve();
    max.CurveParameter = 1400;
    max.IntersectionData.N = 1400;
    curve = &max;
  }
  double LwAt(double intersectionVol, double speed = 1400) {
    curve->IntersectionData.Vol = intersectionVol;
    TOperatingPoint op;
    op.Vol = 1;
    op.N = speed;
    return z.CalcLwAtOP(op);
  }
  TZephra z;
  TZephraTestAccess a;
  TKvCurve* curve = nullptr;
};

TEST_F(SoundPowerAtPoint, InterpolatesBetweenNoisePoints) {
  for (auto [vol, noise] : {std::pair{1000.0, 70.0}, {2000.0, 0.0}, {3000.0, 90.0}})
    curve->AddNoisePoint(true, 0, vol, 0, 1400, noise);
  struct Case {
    double vol, lw;
  };
  const Case cases[] = {
      {1000, 70},                          // a zero level takes the other end's level unchanged
      {1500, 70}, {2500, 90}, {3500, 90},  // beyond the largest flow: its level
      {500, 70},                           // below the smallest flow: its level
  };
  for (const auto& c : cases) EXPECT_EQ(LwAt(c.vol), c.lw) << c.vol;
}

TEST_F(SoundPowerAtPoint, LastMatchingPairAndSpeedRatio) {
  for (auto [vol, noise] : {std::pair{1000.0, 70.0}, {3000.0, 90.0}, {2000.0, 60.0}})
    curve->AddNoisePoint(true, 0, vol, 0, 1400, noise);
  EXPECT_EQ(LwAt(2500), 75);  // the pair 3000/2000 overwrites 85 of the pair 1000/3000
  a.LOGFact() = 50;
  EXPECT_EQ(LwAt(2500, 2800), 90.1);  // 75 + 50 log10(2) = 90.0515, one decimal
  EXPECT_EQ(LwAt(2500, 0), 0);        // no speed: no logarithm
  curve->IntersectionData.N = 0;
  EXPECT_EQ(LwAt(2500), 0);
  TOperatingPoint none;
  EXPECT_EQ(z.CalcLwAtOP(none), 0);  // no flow
}

TEST_F(SoundPowerAtPoint, SingleOrMissingNoisePoints) {
  EXPECT_EQ(LwAt(1500), 0);  // no noise points
  curve->AddNoisePoint(true, 0, 2000, 0, 1400, 66);
  EXPECT_EQ(LwAt(1500), 66);
  EXPECT_EQ(LwAt(2500), 66);
  EXPECT_EQ(LwAt(2000), 0);  // exactly at the only point: neither side
  z.LineField().Clear();
  EXPECT_EQ(z.CalcLwAtOP(z.MainOP()), 0);
}

}  // namespace
}  // namespace zephra
