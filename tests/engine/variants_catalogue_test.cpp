// Variants on the sample catalogue: the nominal ErP evaluation of every standard-motor
// variant against the EU fan regulation, prices in every released currency through the
// article index, the motor choice and ErP rating of a belt drive, and a belt-driven
// type's check that keeps no motor of an earlier check's drive.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/db/reconnecting_query.h"
#include "engine/checked_fans.h"
#include "engine/currencies.h"
#include "engine/fan_list.h"
#include "engine/kv_curve.h"
#include "engine/motor_list.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/erp_tier.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

class VariantSampleCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ConnectCatalogue(currencies_, test::SampleCatalogueFolder(), "Currency_Data");
    currencies_.LoadFromDB();
    test::ConnectCatalogue(motors_, test::SampleCatalogueFolder(), "Motor_Kennungen");
    motors_.LoadFromDB();
    test::ConnectCatalogue(z_, test::SampleCatalogueFolder());
    z_.Currencies = &currencies_;
    z_.ListOfMotors = &motors_;
    z_.CustomOPEdit = true;
    z_.SetCurrencyID(1);
    ASSERT_TRUE(z_.StartZephraConn());
  }
  // The price of an article in a column of Artikel, read directly.
  double ArticlePrice(const std::string& artNr, const std::string& column) {
    TQmADOQuery* q = z_.TempQuery();
    q->SetSQL("SELECT * FROM Artikel WHERE Artikelnummer=:nr");
    q->SetParam("nr", artNr);
    q->Open();
    q->First();
    const double price = q->AsDouble(column, 0);
    q->Close();
    return price;
  }
  struct TKey {
    std::string vtyp, freq;
    int motorID;
    bool beltDrive;
  };
  std::vector<TKey> StandardMotorTypes() {
    std::vector<TKey> keys;
    TQmADOQuery* q = z_.TempQuery();
    q->SetSQL("SELECT * FROM Typdaten WHERE Motortyp='IEC' AND MotorID>0");
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
      keys.push_back({q->AsString("vtyp"), q->AsString("Frequenz"), q->AsInteger("MotorID"),
                      q->AsBoolean("Riementrieb")});
    q->Close();
    return keys;
  }

  TCurrencies currencies_;
  TMotorList motors_;
  TZephra z_;
};

// Regulation (EU) No 327/2011 for the categories of the catalogue's standard-motor fans
// (5, 6, 7 and 9, backward-curved and mixed flow): the target efficiency is this term plus
// the efficiency grade N, P the electric input power in kW. A variant is compliant when
// it meets the target of the tier in force.
double RegulationTerm(double P) {
  return P <= 10 ? 4.56 * std::log(P) - 10.5 : 1.10 * std::log(P) - 2.60;
}

TEST_F(VariantSampleCatalogue, StandardMotorVariantsAreRatedByTheRegulation) {
  std::set<int> rated;
  for (const TKey& k : StandardMotorTypes()) {
    if (k.beltDrive) continue;
    z_.LoadData(k.vtyp, k.freq, k.motorID);
    ASSERT_TRUE(z_.DataLoaded()) << k.vtyp;
    ASSERT_GT(z_.Varianten().Count(), 0) << k.vtyp;
    for (const auto& v : z_.Varianten()) {
      const TERP& erp = v->fNenndaten.ERP;
      SCOPED_TRACE(k.vtyp + " " + k.freq + " " + v->ArtNr);
      EXPECT_EQ(v->Preis, ArticlePrice(v->ArtNr, "Preis"));
      EXPECT_EQ(erp.rpm, std::lround(v->ErPCurve.CurveParameter));
      if (erp.InputPower <= 0) continue;  // no best-efficiency point on the curve
      const double term = RegulationTerm(erp.InputPower);
      const double target = std::round(test::ErPTierInForce(erp.Typ, erp.InputPower) * 10) / 10;
      EXPECT_EQ(erp.State, erp.eta >= target ? 5 : 2) << "eta " << erp.eta << " " << target;
      EXPECT_EQ(erp.Grade_N, static_cast<int>(std::nearbyint(erp.eta - term)));
      rated.insert(erp.Typ);
    }
  }
  EXPECT_EQ(rated, (std::set<int>{5, 7, 9}));
}

TEST_F(VariantSampleCatalogue, EveryReleasedCurrencyPricesTheVariantsAndMotors) {
  z_.LoadData("PLGN 400", "50Hz", 1);
  ASSERT_GT(z_.Varianten().Count(), 1);
  for (int id : {2, 3, 1}) {
    z_.SetCurrencyID(id);
    const std::string column = z_.GCC();
    for (const auto& v : z_.Varianten()) {
      EXPECT_EQ(v->Preis, ArticlePrice(v->ArtNr, column)) << column << " " << v->ArtNr;
      EXPECT_EQ(v->fMotordaten.HK_Preis, ArticlePrice(v->fMotordaten.ArtNr, column))
          << column << " " << v->fMotordaten.ArtNr;
    }
  }
}

TEST_F(VariantSampleCatalogue, BeltDriveOffersTheTwoSmallestSufficientMotorsOfEachPoleCount) {
  z_.SetBDSpeed(1000);
  z_.SetBDPower(5);
  z_.LoadData("RBR 400", "50Hz", 3);
  ASSERT_TRUE(z_.Riementrieb());
  std::set<std::pair<std::string, double>> motors;
  for (const auto& v : z_.Varianten()) {
    motors.insert({v->fMotordaten.Polzahl, v->fMotordaten.PNenn});
    EXPECT_EQ(v->DrawingFile, "LG90_DD-RBR-400");  // the drawing of the motor position
    EXPECT_EQ(v->AccBasic, "LG90_RBR");
    EXPECT_EQ(v->ErPCurve.CurveLegend, "max. U/min");
  }
  EXPECT_EQ(motors, (std::set<std::pair<std::string, double>>{
                        {"4", 5.5}, {"4", 7.5}, {"6", 5.5}, {"6", 7.5}}));
}

// A belt drive's motor-limited ErP curve runs at the highest fan speed its motor drives:
// each variant is rated at a point whose shaft power its motor delivers.
TEST_F(VariantSampleCatalogue, BeltDriveVariantsAreRatedAtAPointTheirMotorDrives) {
  z_.SetBDSpeed(1000);
  z_.SetBDPower(0.01);  // the smallest motors of each pole count
  int rated = 0;
  for (const TKey& k : StandardMotorTypes()) {
    if (!k.beltDrive) continue;
    z_.LoadData(k.vtyp, k.freq, k.motorID);
    ASSERT_TRUE(z_.DataLoaded()) << k.vtyp;
    ASSERT_GT(z_.Varianten().Count(), 0) << k.vtyp;
    for (const auto& v : z_.Varianten()) {
      const TERP& erp = v->fNenndaten.ERP;
      const TMotorDaten& motor = v->fMotordaten;
      SCOPED_TRACE(::testing::Message() << k.vtyp << " " << v->ArtNr << " " << motor.Polzahl
                                        << "-pole " << motor.PNenn << " kW");
      if (erp.InputPower <= 0) continue;
      EXPECT_LE(erp.rpm, motor.maxN);
      T2DResults at;
      ASSERT_TRUE(v->ErPCurve.Shaftpow.KnownX(static_cast<float>(erp.AirFlow), at));
      EXPECT_LE(at.Point[0].Y, motor.PNenn)
          << "shaft power at " << erp.AirFlow << " m³/h, " << erp.rpm << " rpm";
      ++rated;
    }
  }
  EXPECT_GT(rated, 0);
}

// A belt-driven type's check chooses its own drive: the variants its loading took from
// an earlier check's drive never reach the result. At 2000 m³/h the type reaches 1000 Pa
// (its drive is chosen there) and 2850 Pa only within the tolerance at its highest speed
// (no drive, so no variant). Each check gives what it gives without the earlier drive.
TEST_F(VariantSampleCatalogue, BeltDriveCheckKeepsNoVariantOfAnEarlierDrive) {
  TToleranz tolerance;
  tolerance.used = true;
  tolerance.minus = 10;
  tolerance.plus = 15;
  z_.SetTolerances(tolerance);
  TFanListItem fan;
  fan.vTyp = "RBR 400", fan.Frequency = "50Hz", fan.MotorID = 3, fan.Motortype = "IEC";
  fan.BeltDrive = true;
  // The rows of the check after a check whose drive ran at Speed with Power.
  auto checkAfter = [&](double Speed, double Power, double dp) {
    z_.SetBDSpeed(Speed);
    z_.SetBDPower(Power);
    z_.LoadData(fan.vTyp, fan.Frequency, fan.MotorID);
    z_.CheckFans(fan, 2000, dp, 0, false);
    std::vector<std::string> rows;
    for (const auto& f : *z_.CheckedFans) {
      EXPECT_GT(z_.BDSpeed(), 0) << f->FanTitle;
      rows.push_back(f->FanTitle + " " + std::to_string(f->OPDaten->N));
    }
    return rows;
  };
  const struct {
    double dp;
    TProcessOPResult reached;  // without a motor
    std::size_t rows;
  } cases[] = {{1000, popReached, 2}, {2850, popInTolerance, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dp << " Pa");
    const std::vector<std::string> alone = checkAfter(0, 0, c.dp);
    EXPECT_EQ(alone.size(), c.rows);
    EXPECT_EQ(checkAfter(1000, 5, c.dp), alone);  // the earlier drive offers four motors
    z_.CarryVarIndex(-1);
    EXPECT_EQ(z_.ProcessOP(2000, c.dp, false), c.reached);
  }
}

}  // namespace
}  // namespace zephra
