// Article variants: the records, prices, project-file form and loading from the catalogue
// (fan grids, belt-drive motor choice, article texts and prices, accessory lists).

#include "engine/variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <set>
#include <utility>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/article_index.h"
#include "engine/currencies.h"
#include "engine/zephra.h"
#include "tests/support/article_fixture.h"
#include "tests/support/zephra_db_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// The two functions return neighbouring pole counts around a speed. At 50 Hz, 1000 rpm lies
// between the thresholds 833 (6 poles) and 1250 (4 poles), which gives 6 and 4. The belt-drive
// tests below rely on this pair.
TEST(VariantPoles, ThresholdsAreFiveSixthsOfTheSynchronousSpeed) {
  struct Case {
    double speed, freq;
    // 0 stands for no such pole count: 2600 rpm is above the highest threshold at 50 Hz, and 400
    // rpm is below the lowest one.
    int atOrBelow, above;
  } cases[] = {
      {1000, 50, 6, 4},  // thresholds 2500, 1250, 833, 625, 500, 417
      {1250, 50, 4, 2},  // exactly on a threshold: 2n and 2n - 2
      {2600, 50, 2, 0},  {400, 50, 0, 12},
      {417, 50, 12, 10}, {1000, 60, 6, 4},  // 3000, 1500, 1000, 750, 600, 500
      {1499, 60, 6, 4},  {1500, 60, 4, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PolesAtOrBelowSpeed(c.speed, c.freq), c.atOrBelow) << c.speed << " " << c.freq;
    EXPECT_EQ(PolesAboveSpeed(c.speed, c.freq), c.above) << c.speed << " " << c.freq;
  }
}

TEST(Variant, SalePriceHasNoDiscountCap) {
  TZephra z;
  TVariante& v = z.Varianten().AddItem();
  v.Preis = 99.99;
  v.fMotordaten.max_Rabatt = 5;  // caps motor and accessory prices, never the variant's
  // 99.99 less 10 percent is 89.991, rounded to two decimals. The full 10 percent is taken
  // although the motor's cap is 5.
  EXPECT_DOUBLE_EQ(v.SalePrice(10), 89.99);
  EXPECT_DOUBLE_EQ(v.SalePrice(50), 50.00);  // 49.995 to two decimals, ties to even
  EXPECT_DOUBLE_EQ(v.SalePrice(0), 99.99);
}

// The data of one fan are kept in fND_DB and FanWeightDB; the scaled values in fNenndaten and
// FanWeight are derived from them. Scaling from the kept data means a second change of the count
// cannot multiply an already multiplied value.
TEST(Variant, FanCountScalesRatingAndWeight) {
  TZephra z;
  TVariante& v = z.Varianten().AddItem();
  v.fND_DB.I1 = 1.5;
  v.fND_DB.I2 = 2;
  v.fND_DB.P1 = 0.4;
  v.fND_DB.P2 = 0.5;
  v.fND_DB.KFactor = 100;
  v.fND_DB.N1 = 1400;
  v.FanWeightDB = 20;
  v.fMotordaten.Gewicht = 7;
  // Recomputes the variants already in the list, so the one-fan data have to be filled in before
  // this call.
  z.Varianten().SetFanCount(3);
  EXPECT_EQ(v.FanCount, 3);
  EXPECT_DOUBLE_EQ(v.fNenndaten.I1, 4.5);
  EXPECT_DOUBLE_EQ(v.fNenndaten.I2, 6);
  EXPECT_DOUBLE_EQ(v.fNenndaten.P1, 1.2);
  EXPECT_DOUBLE_EQ(v.fNenndaten.P2, 1.5);
  EXPECT_DOUBLE_EQ(v.fNenndaten.KFactor, 300);
  EXPECT_EQ(v.fNenndaten.N1, 1400);  // speeds are per fan
  // The motor counts once per fan: (20 + 7) x 3 = 81.
  EXPECT_DOUBLE_EQ(v.FanWeight, 81);
  EXPECT_DOUBLE_EQ(v.fND_DB.I1, 1.5);  // the one-fan data stay
}

TEST(Variant, SumsAndPricesOnRequestComeFromTheArticleLists) {
  TZephra z;
  TVariante& v = z.Varianten().AddItem();
  TAccessorie& fan = v.Fans().AddItem();
  // A price of -1 marks an article whose price is on request; it is not an amount to add up.
  fan.Price = -1;
  fan.Anzahl = 1;
  TAccessorie& acc = v.Accessories().AddItem();
  acc.Price = 40;
  acc.Anzahl = 2;
  acc.max_Rabatt = 10;
  EXPECT_TRUE(v.AnyOnRequest(false));
  // An alternative article no longer makes the variant count as on request, unless the argument
  // asks for alternatives as well.
  fan.Alternative = true;
  EXPECT_FALSE(v.AnyOnRequest(false));
  EXPECT_TRUE(v.AnyOnRequest(true));
  // Only the accessory counts, 40 x 2; the fan at -1 does not lower the sum.
  EXPECT_DOUBLE_EQ(v.SumListPrice(), 80);
  z.Varianten().SetDiscount(25);  // capped at 10 for the accessory
  // The requested 25 percent is cut to the accessory's 10, so 80 becomes 72.
  EXPECT_DOUBLE_EQ(v.SumPrice(), 72);
  acc.Anzahl = 1;  // every read recomputes
  EXPECT_DOUBLE_EQ(v.SumPrice(), 36);
  EXPECT_EQ(v.AccessorieCount(), 1);
  // The variant's only fan is the selected one even while it is marked as an alternative.
  EXPECT_EQ(v.SelFan(), &fan);
  EXPECT_FALSE(v.HaveCustomArticle());
  acc.ArtType = atSAcc;
  EXPECT_TRUE(v.HaveCustomArticle());
}

TEST(Variant, SameVariantComparesArticleMotorAndFanCount) {
  TZephra z;
  TVariante& a = z.Varianten().AddItem();
  // The first reference stays valid while the list grows, because the list holds its items by
  // pointer.
  TVariante& b = z.Varianten().AddItem();
  for (TVariante* v : {&a, &b}) {
    v->ArtNr = "V-1";
    v->FanCount = 2;
    v->fMotordaten.Baugroesse = "100L";
    v->fMotordaten.PNenn = 2.2;
    v->fMotordaten.Polzahl = "4";
    v->fMotordaten.Bauform = "B3";
  }
  EXPECT_TRUE(SameVariant(a, b, false, false));
  b.FanCount = 3;
  EXPECT_FALSE(SameVariant(a, b, false, false));
  // The third argument leaves the fan count out of the comparison; the fourth, used at the end,
  // lets two variants without an article number match.
  EXPECT_TRUE(SameVariant(a, b, true, false));
  // The power is compared without a tolerance: a difference of 0.0000001 kW already makes another
  // motor. The mounting form below is compared with regard to case.
  b.fMotordaten.PNenn = 2.2000001;
  EXPECT_FALSE(SameVariant(a, b, true, false));
  b.fMotordaten.PNenn = 2.2;
  b.fMotordaten.Bauform = "b3";
  EXPECT_FALSE(SameVariant(a, b, true, false));
  b.fMotordaten.Bauform = "B3";
  // Two empty article numbers do not count as equal by default, since they identify no article.
  a.ArtNr = b.ArtNr = "";
  EXPECT_FALSE(SameVariant(a, b, true, false));
  EXPECT_TRUE(SameVariant(a, b, true, true));
}

// Assign and Clear each leave some fields out. The source is filled with values that differ from
// the defaults, so a field that is wrongly copied, kept or reset shows up.
TEST(Variant, ClearAndAssignFollowTheRecordRules) {
  TZephra z;
  TVariante& src = z.Varianten().AddItem();
  src.Position = 4;
  src.FanCount = 2;
  src.ArtNr = "V-9";
  src.Preis = 12;
  src.FanWeightDB = 30;
  src.FanWeight = 60;
  src.CustomMotor = true;
  src.unloaded = false;
  src.DrawDatas.DrawingID = "D";
  src.DrawDatas.EditBy = "me";
  src.TLSDaten.Location = "GUE";
  src.TLSDaten.Voltage = "230";
  src.TLSDaten.TSteps.push_back({1, 100, 50, 0, "", "", "", ""});
  src.fMotordaten.ArtNr = "M";
  src.Accessories().AddItem().ArtNo = "A";
  TVariante& copy = z.Varianten().AddItem();
  // Takes over the article, motor, air-curtain data and article lists, but not what belongs to the
  // state of the source: its computed weight, its own-motor mark, its loaded state and its
  // drawing.
  copy.Assign(src);
  EXPECT_EQ(copy.Position, 4);
  EXPECT_EQ(copy.ArtNr, "V-9");
  EXPECT_EQ(copy.FanWeightDB, 30);
  EXPECT_EQ(copy.FanWeight, 0);  // until CalcFanCountData
  EXPECT_FALSE(copy.CustomMotor);
  EXPECT_TRUE(copy.unloaded);
  EXPECT_EQ(copy.DrawDatas.DrawingID, "");
  EXPECT_EQ(copy.TLSDaten, src.TLSDaten);
  EXPECT_EQ(copy.fMotordaten.ArtNr, "M");
  ASSERT_EQ(copy.Accessories().Count(), 1);
  // The copied list must point to itself as parent. A pointer to the source's list would tie the
  // copy to a record that may be cleared or removed.
  EXPECT_EQ(copy.Accessories().GetItem(0)->Parent, &copy.Accessories());
  src.Clear();
  EXPECT_EQ(src.Position, -1);
  EXPECT_EQ(src.FanCount, 1);
  EXPECT_EQ(src.FanWeightDB, 30);  // kept
  // The cleared state is not zero throughout: the efficiency goes back to 1.0, the ErP state to
  // -1, the position to -1 and the fan count to 1.
  EXPECT_EQ(src.fMotordaten.eta, 1.0);
  EXPECT_EQ(src.fNenndaten.ERP.State, -1);
  EXPECT_EQ(src.TLSDaten.Location, "GUE");  // kept
  EXPECT_EQ(src.TLSDaten.Voltage, "");
  EXPECT_TRUE(src.TLSDaten.TSteps.empty());
  EXPECT_EQ(src.DrawDatas.EditBy, "me");  // kept
  EXPECT_TRUE(src.Accessories().Empty());
}

TEST(Variant, ProjectFileRoundTrip) {
  TZephra z;
  z.SetDrawingPath("/old/drawings/");
  TVarianten& list = z.Varianten();
  TVariante& v = list.AddItem();
  v.Position = 2;
  v.FanCount = 3;
  v.ArtNr = "V-1";
  v.Preis = 99.99;
  // File names are set with folders here, one in each separator style. The project file has to
  // bring back the bare names, so that it can be opened where the folders differ.
  v.DrawingFile = "/somewhere/dim_1.png";
  v.SchaltBild = "C:\\wd\\w1.pdf";
  v.FanWeight = 66;
  v.FanWeightDB = 22;
  v.MotInArtNo = true;
  v.Laenge = 39.4;
  v.TLSType = "TLS1";
  v.TLSDaten.TSteps.push_back({1, 1200, 55, 0, "3kW", "a", "b", "c"});
  v.fMotordaten.Baugroesse = "90S";
  v.fNenndaten.ERP.State = 5;
  v.fND_DB.I1 = 1.25;
  v.Fans().AddItem().ArtNo = "FAN-1";
  v.Accessories().AddItem().ArtNo = "FAN-1";  // stored twice: kept as a fan only
  v.Accessories().AddItem().ArtNo = "ACC-1";
  // A nearly empty second variant shows that the records stay apart and that missing values do not
  // disturb reading.
  list.AddItem().ArtNr = "V-2";

  pugi::xml_document doc;
  list.AddToXML(doc.append_child("Variants"));
  // Reading goes into a second engine with another drawing folder, so nothing can come from the
  // first engine's memory and the path must be joined anew.
  TZephra other;
  other.SetDrawingPath("/new/drawings/");
  TVarianten& back = other.Varianten();
  back.LoadFromXML(doc.child("Variants"));
  ASSERT_EQ(back.Count(), 2);
  const TVariante& b = *back.GetItem(0);
  EXPECT_EQ(b.Position, 2);
  EXPECT_EQ(b.FanCount, 3);
  EXPECT_EQ(b.Preis, 99.99);
  EXPECT_EQ(b.DrawingFile, "dim_1.png");
  EXPECT_EQ(b.DrawingFileName(), "/new/drawings/dim_1.png");
  EXPECT_EQ(b.SchaltBild, "w1.pdf");
  EXPECT_EQ(b.FanWeight, 66);
  EXPECT_EQ(b.FanWeightDB, 22);
  EXPECT_TRUE(b.MotInArtNo);
  EXPECT_EQ(b.Laenge, 39.4);
  EXPECT_EQ(b.TLSType, "TLS1");
  EXPECT_EQ(b.TLSDaten.TSteps, v.TLSDaten.TSteps);
  EXPECT_EQ(b.fMotordaten.Baugroesse, "90S");
  EXPECT_EQ(b.fNenndaten.ERP.State, 5);
  EXPECT_EQ(b.fND_DB.I1, 1.25);
  ASSERT_EQ(b.Fans().Count(), 1);
  ASSERT_EQ(b.Accessories().Count(), 1);
  EXPECT_EQ(b.Accessories().GetItem(0)->ArtNo, "ACC-1");
  EXPECT_EQ(back.GetItem(1)->ArtNr, "V-2");
  // Without a drawing the result is empty, not the bare folder.
  EXPECT_EQ(back.GetItem(1)->DrawingFileName(), "");
}

// SetSpecialFans replaces the fan list by one standard fan article built from the variant's own
// number, price, text and fan count. The entry "OLD" must not survive, or the sum would count two
// fans.
TEST(Variant, SpecialFansStandForTheVariantItself) {
  TZephra z;
  TVariante& v = z.Varianten().AddItem();
  v.ArtNr = "SPECIAL";
  v.Preis = 321;
  v.FanCount = 2;
  v.Bezeichnung = "Special fan";
  v.Fans().AddItem().ArtNo = "OLD";
  v.SetSpecialFans();
  ASSERT_EQ(v.Fans().Count(), 1);
  const TAccessorie& f = *v.Fans().GetItem(0);
  EXPECT_EQ(f.ArtType, atFan);
  EXPECT_EQ(f.Anzahl, 2);
  EXPECT_TRUE(f.Standard);
  EXPECT_EQ(f.ArtNo, "SPECIAL");
  EXPECT_EQ(f.Price, 321);
  EXPECT_EQ(f.LangID, "Special fan");
  // The price of 321 times the fan count of 2.
  EXPECT_DOUBLE_EQ(v.SumListPrice(), 642);
}

// ---- Catalogue -----------------------------------------------------------------------------

const char* kVariantRows = R"SQL(
INSERT INTO Artikel VALUES ('V-1', 'KD-1', '', 1, 1, 30, 99.99, 110),
  ('M-55-4', '', '', 2, 1, 150, 300, 330), ('ACC-R', '', '', 0, 1, 100, 1, 1.1),
  ('ACC-4', '', '', 0, 1, 100, 4, 4.4), ('ACC-B', '', '', 0, 1, 100, 9, 9.9),
  ('FAN-A', '', '', 1, 1, 100, 50, 55), ('FAN-B', '', '', 1, 1, 100, 60, 66);
INSERT INTO ZubDoku(ArtNo, AccType, KurzBezeichnung, Pic_Kennung, ZusatzDL) VALUES
  ('M-55-4', '', 'Motor', 'm.png', ''), ('ACC-R', '', '', '', ''), ('ACC-4', '', '', '', ''),
  ('ACC-B', '', '', '', ''), ('FAN-A', '', '', '', ''), ('FAN-B', '', '', '', '');
INSERT INTO Zubehoer VALUES ('B1_R2', 'ACC-R', 1, 1, 0, 0, 0), ('B1_4', 'ACC-4', 1, 1, 0, 0, 0),
  ('B1', 'ACC-B', 1, 1, 0, 0, 0);
INSERT INTO Ventilatoren VALUES ('VL', 'FAN-A', 0, 1), ('VL', 'FAN-B', 0, 2);
INSERT INTO Varianten(VarID, LinkedID, vtyp, Frequenz, MotHst, Pos, Artikel_Nr, LangID,
  Bezeichnung, DrawingFile, Gewicht, AccID_Basic, Ventilatoren, Laenge, Breite, Hoehe)
VALUES (1, 0, 'AX1', '50Hz', 0, 2, 'V-2', '$T_V2', 'Second', 'dim.png', 22, '', '', 0, 0, 0),
  (2, 0, 'AX1', '50Hz', 0, 1, 'V-1', 'noid', 'First', 'PREFIX_dim.png', 20, 'PREFIX_B', 'VL',
   1000, 500, 254),
  (3, 0, 'AX1', '60Hz', 0, 1, 'V-60', '', 'Other frequency', '', 0, '', '', 0, 0, 0),
  (4, 1, 'AX2', '50Hz', 0, 1, 'V-X', '', 'Linked', 'DIM-OWN', 0, '', '', 0, 0, 0);
INSERT INTO DrawingData VALUES ('dim.png', 'never.png', 'X', 0, 8, 1, 1),
  ('DIM-OWN', 'own.png', 'Own', 0, 8, 1, 1);
)SQL";

// Belt-drive fan BD1: one variant row per motor of 4 and 6 poles, 4 to 11 kW.
std::string BeltDriveRows() {
  std::string sql = "INSERT INTO Artikel VALUES ('BD-V', '', '', 1, 1, 30, 1000, 1100);";
  // The eight rows take the ids 10 to 17, clear of 1 to 4 and of 30, 31 and 40 in the other row
  // sets.
  int id = 10;
  for (const char* poles : {"4", "6"}) {
    for (double kw : {4.0, 5.5, 7.5, 11.0}) {
      // The pole count is part of the size, so 5.5 kW gives "4-55" and "6-55" and no two motors
      // share a size.
      const std::string size = std::string(poles) + "-" + std::to_string(static_cast<int>(kw * 10));
      sql +=
          "INSERT INTO Varianten(VarID, vtyp, Frequenz, MotHst, Pos, Artikel_Nr, Gewicht, maxN,"
          " MotBG, MotPol, MotBF, MotPow, MotFreq, AccID_Basic, DrawingFile) VALUES (" +
          std::to_string(id++) + ", 'BD1', '50Hz', 5, 1, 'BD-V', 80, 1800, '" + size + "', '" +
          poles + "', 'B3', " + std::to_string(kw) + ", 50, 'PREFIX_A', 'PREFIX');";
      // Repeats the size, poles, mounting form, power and frequency of the variant row, which join
      // the two. The weights differ on purpose, 80 for the variant and 40 for the motor, so a
      // mix-up shows. Only the motor "4-55" gets an article number that has a price in Artikel.
      sql +=
          "INSERT INTO MOTOR(Herst_Kennung, Baugroesse, Polzahl, Bauform, NennLeistung, "
          "Frequenz, ArtNr, NennDrehzahl, NennStrom, Gewicht, Wirkungsgrad) VALUES (5, '" +
          size + "', '" + poles + "', 'B3', " + std::to_string(kw) + ", 50, '" +
          (size == "4-55" ? "M-55-4" : "M-" + size) + "', 1450, 10, 40, 0.9);";
    }
  }
  return sql;
}

// IEC fan IE1 with two motors of series 7 (one with efficiency coefficients), and the air
// curtain TLS1 with two steps.
const char* kIECAndAirCurtainRows = R"SQL(
INSERT INTO Artikel VALUES ('IE-V', '', '', 1, 1, 30, 700, 770),
  ('M-100L', '', '', 2, 0, 100, 200, 220);
INSERT INTO ZubDoku(ArtNo, AccType, KurzBezeichnung, Pic_Kennung, ZusatzDL) VALUES
  ('M-100L', '', 'Motor 100L', '', '');
INSERT INTO Varianten(VarID, vtyp, Frequenz, MotHst, Pos, Artikel_Nr, Gewicht, maxN, MotBG,
  MotPol, MotBF, MotPow, MotFreq, MotInArtNo) VALUES
  (30, 'IE1', '50Hz', 7, 1, 'IE-V', 50, 2900, '90S', '4', 'B3', 1.1, 50, 0),
  (31, 'IE1', '50Hz', 7, 2, 'IE-V', 50, 2900, '100L', '4', 'B3', 2.2, 50, 1);
INSERT INTO MOTOR(Herst_Kennung, Baugroesse, Polzahl, Bauform, NennLeistung, Frequenz, ArtNr,
  NennDrehzahl, NennStrom, Gewicht, Wirkungsgrad, Motorschutz, HtDef, CalcEta, Hersteller,
  Effizienzklasse)
VALUES (7, '90S', '4', 'B3', 1.1, 50, 'M-90S', 1420, 2.6, 15, 0.8, 'KL', '', 0, 'Acme', 'IE2'),
  (7, '100L', '4', 'B3', 2.2, 50, 'M-100L', 1450, 4.8, 22, 0.8, 'KL', 'H1', 1, 'Acme', '');
INSERT INTO Motor_HtDef VALUES ('H1', 0, 0, 0, 0.01, 0.85);
INSERT INTO Varianten(VarID, vtyp, Frequenz, MotHst, Pos, Artikel_Nr, TLSType) VALUES
  (40, 'TLS1', '50Hz', 0, 1, 'TLS-V', 'TC1');
INSERT INTO TLS_TechData(Typ, Voltage, NoiseDistance, Fan_Power, DataType, ReturnTemp,
  Horizontal, max_Length) VALUES ('TC1', '230', 1, 0.4, 2, '60', 1, 2000);
INSERT INTO TLS_Steps VALUES ('TC1', 2, 1800, 60, '12', 'a', 'b', 'c'),
  ('TC1', 1, 1200, 55, '8', '', '', '');
)SQL";

// Gives each test a fresh catalogue and an engine connected to it. The tests set the type's key
// and motor data directly and then load just the variants, without loading a whole fan type.
class VariantCatalogue : public ::testing::Test {
 protected:
  VariantCatalogue()
      : cat_(ArticleCatalogueSQL(kVariantRows + BeltDriveRows() + kIECAndAirCurtainRows)), t_(z_) {
    ConnectEngine(z_, cat_.Folder());
    currencies_.SetProvider(TTestCatalogue::kProvider);
    currencies_.SetSource(cat_.Folder());
    currencies_.SetCatalog(TTestCatalogue::kCatalog);
    currencies_.SetTable("Currency_Data");
    currencies_.LoadFromDB();
    // The engine only points to the currencies, so they are loaded and handed over before a
    // currency is chosen by its id.
    z_.Currencies = &currencies_;
    z_.SetCurrencyID(1);
    // The connection is left open for the tests; those that want to see the engine connect by
    // itself stop it first.
    z_.MyADOCom().StartConn();
  }
  void Type(const std::string& vtyp, const std::string& freq) {
    t_.vTyp() = vtyp;
    t_.Frequenz() = freq;
  }
  // Motor id 7 is the MotHst of the two IE1 rows and the Herst_Kennung of their motors.
  void IECType() {
    Type("IE1", "50Hz");
    z_.SetMotorID(7);
    t_.MotorTyp() = "IEC";
  }
  // Speed is in rpm and power in kW, as the drive would have chosen them. Id 5 links to the rows
  // of BeltDriveRows. The calls can be repeated in one test to change the drive.
  void BeltDrive(double speed, double power) {
    Type("BD1", "50Hz");
    z_.SetMotorID(5);
    t_.MotorTyp() = "IEC";
    t_.Riementrieb() = true;
    z_.SetBDSpeed(speed);
    z_.SetBDPower(power);
  }

  // The order of the members matters: they are built from top to bottom and destroyed in reverse.
  // The catalogue and the currencies thus outlive the engine that uses them, and the access object
  // gets an engine that already exists.
  TTestCatalogue cat_;
  TCurrencies currencies_;
  TZephra z_;
  TZephraTestAccess t_;
};

TEST_F(VariantCatalogue, FanGridGivesOneVariantPerFanCountAndRow) {
  Type("AX1", "50Hz");
  // A maximum above 1 turns the load into a grid: the two AX1 rows at 50 Hz times three fan counts
  // give six variants. The 60 Hz row must stay out.
  z_.SetmaxFanCount(3);
  z_.SetDataPrefix("LG90");
  z_.SetGeoSystem(gsinch);
  t_.NominalData().I1 = 1.5;
  z_.Varianten().LoadFromDB();
  TVarianten& list = z_.Varianten();
  ASSERT_EQ(list.Count(), 6);
  // Within a catalogue row the counts run from the largest down to one, and the rows follow one
  // another.
  const int counts[] = {3, 2, 1, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    const TVariante& v = *list.GetItem(i);
    EXPECT_EQ(v.FanCount, counts[i]) << i;
    EXPECT_EQ(v.ArtNr, i < 3 ? "V-1" : "V-2") << i;  // in Pos order
    EXPECT_DOUBLE_EQ(v.fNenndaten.I1, 1.5 * counts[i]) << i;
    EXPECT_DOUBLE_EQ(v.FanWeight, (i < 3 ? 20 : 22) * counts[i]) << i;
  }
  const TVariante& v1 = *list.GetItem(1);
  EXPECT_EQ(v1.Preis, 99.99);
  EXPECT_EQ(v1.KdArtNr, "KD-1");
  EXPECT_EQ(v1.LangID, "");  // "noid"
  // The stored name starts with PREFIX, which is replaced by the data prefix set above; the
  // accessory id below is treated alike.
  EXPECT_EQ(v1.DrawingFile, "LG90_dim.png");
  EXPECT_EQ(v1.AccBasic, "LG90_B");
  // Stored in millimetres and shown in inches with one decimal: 1000 / 25.4 = 39.37, which gives
  // 39.4.
  EXPECT_DOUBLE_EQ(v1.Laenge, 39.4);
  EXPECT_DOUBLE_EQ(v1.Breite, 19.7);
  EXPECT_DOUBLE_EQ(v1.Hoehe, 10);
  const TVariante& v2 = *list.GetItem(4);
  EXPECT_EQ(v2.LangID, "$T_V2");
  EXPECT_EQ(v2.Preis, 0);  // not in Artikel
  EXPECT_EQ(v2.KdArtNr, "");
  EXPECT_TRUE(v2.DrawDatas.List.empty());  // a .png drawing has no overlay
}

TEST_F(VariantCatalogue, FanGridLoadedAtItsChosenCountScalesRatingOnce) {
  // The fan view sets the engine's fan count to the chosen grid's count before loading.
  Type("AX1", "50Hz");
  z_.SetmaxFanCount(3);
  // The engine's count of 3 must not enter the nominal data a second time: the variant of three
  // fans has 1.5 x 3 = 4.5 A, not 1.5 x 3 x 3 = 13.5 A.
  t_.FanCount() = 3;
  t_.NominalData().I1 = 1.5;
  t_.NominalData().P1 = 0.4;
  z_.Varianten().LoadFromDB();
  TVarianten& list = z_.Varianten();
  ASSERT_EQ(list.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    const TVariante& v = *list.GetItem(i);
    EXPECT_DOUBLE_EQ(v.fND_DB.I1, 1.5) << i;  // one fan's data
    EXPECT_DOUBLE_EQ(v.fND_DB.P1, 0.4) << i;
    EXPECT_DOUBLE_EQ(v.fNenndaten.I1, 1.5 * v.FanCount) << i;
    EXPECT_DOUBLE_EQ(v.fNenndaten.P1, 0.4 * v.FanCount) << i;
  }
}

// Without a maximum fan count there is no grid: each catalogue row gives one variant, and that
// variant takes over the engine's count.
TEST_F(VariantCatalogue, SingleFanTypeTakesTheEngineFanCount) {
  Type("ax1", "50HZ");  // the catalogue compares keys without regard to case
  t_.FanCount() = 2;
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 2);
  EXPECT_EQ(z_.Varianten().GetItem(0)->FanCount, 2);
  EXPECT_EQ(z_.Varianten().GetItem(0)->DrawingFile, "_dim.png");  // no prefix set
}

TEST_F(VariantCatalogue, LinkedVariantGivesItsDrawingWithOverlayItems) {
  Type("AX2", "50Hz");
  z_.SetDrawingPath("/dw/");
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 1);
  const TVariante& v = *z_.Varianten().GetItem(0);
  // The AX2 row names DIM-OWN itself, but its LinkedID is 1, and the drawing of that row wins.
  EXPECT_EQ(v.DrawingFile, "dim.png");  // from the linked row VarID 1
  EXPECT_TRUE(v.DrawDatas.List.empty());
  TVariante& own = z_.Varianten().AddItem();
  own.DrawingFile = "DIM-OWN";
  // Called directly for a name without a .png ending: the name is looked up in DrawingData, which
  // gives the picture, joined with the drawing path, and the texts laid over it.
  z_.Varianten().LoadDrawingDatas(own);
  EXPECT_EQ(own.DrawDatas.DrawingID, "DIM-OWN");
  EXPECT_EQ(own.DrawDatas.Picture, "/dw/own.png");
  ASSERT_EQ(own.DrawDatas.List.size(), 1u);
  EXPECT_EQ(own.DrawDatas.List[0].Content, "Own");
  EXPECT_EQ(own.DrawDatas.List[0].FontSize, 8);
}

TEST_F(VariantCatalogue, BeltDriveKeepsTheTwoSmallestSufficientMotorsPerPoleCount) {
  // 1000 rpm at 50 Hz selects 4 and 6 poles. For 5 kW the 4 kW motor is too small, 5.5 and 7.5 kW
  // are the two smallest that suffice, and 11 kW is left out.
  BeltDrive(1000, 5.0);
  z_.SetDataPrefix("LG90");
  z_.Varianten().LoadFromDB();
  std::set<std::pair<std::string, double>> motors;
  for (const auto& v : z_.Varianten()) {
    motors.insert({v->fMotordaten.Polzahl, v->fMotordaten.PNenn});
    EXPECT_EQ(v->FanCount, 1);
    EXPECT_EQ(v->AccBasic, "LG90_A");
    EXPECT_EQ(v->FanWeightDB, 80);  // the variant's weight, not the motor's
    EXPECT_EQ(v->fMotordaten.Gewicht, 40);
    EXPECT_EQ(v->fMotordaten.maxN, 1800);
    EXPECT_EQ(v->fMotordaten.f, 50);
    EXPECT_EQ(v->fND_DB.N1, 1450);
    EXPECT_EQ(v->fND_DB.ControlTyp, ctVoltage);  // belt drives keep the type's control
  }
  EXPECT_EQ(motors, (std::set<std::pair<std::string, double>>{
                        {"4", 5.5}, {"4", 7.5}, {"6", 5.5}, {"6", 7.5}}));
  EXPECT_EQ(z_.Varianten().GetItem(0)->fMotordaten.PNenn, 7.5);  // by power, largest first
  const TVariante* priced = nullptr;
  for (const auto& v : z_.Varianten())
    if (v->fMotordaten.ArtNr == "M-55-4") priced = v.get();
  ASSERT_NE(priced, nullptr);
  EXPECT_EQ(priced->fMotordaten.HK_Preis, 300);
  // A stored discount limit above 100 percent is cut to 100, since a larger discount would make
  // the price negative.
  EXPECT_EQ(priced->fMotordaten.max_Rabatt, 100);  // 150 in the catalogue
  EXPECT_TRUE(priced->fMotordaten.Rabattfaehig);
  EXPECT_EQ(priced->fMotordaten.ShortCut, "Motor");
}

TEST_F(VariantCatalogue, BeltDriveWithoutSpeedOrPoleMatchLoadsNothing) {
  BeltDrive(0, 5.0);
  // This item shows that loading clears the list first, even when nothing is loaded afterwards.
  z_.Varianten().AddItem();
  z_.Varianten().LoadFromDB();
  EXPECT_EQ(z_.Varianten().Count(), 0);
  BeltDrive(1000, 5.0);
  z_.SetMotPoles("2");  // preselection that no suitable motor has
  z_.Varianten().LoadFromDB();
  EXPECT_EQ(z_.Varianten().Count(), 0);
  // Of the four suitable motors the preselection keeps the two with 6 poles, 5.5 and 7.5 kW.
  z_.SetMotPoles("6");
  z_.Varianten().LoadFromDB();
  EXPECT_EQ(z_.Varianten().Count(), 2);
}

TEST_F(VariantCatalogue, AccessoryListsByRasterFanCountAndPlainId) {
  BeltDrive(1000, 5.0);
  // The accessory id B1 is looked up in three forms: B1_R2 with the raster, B1_4 with the fan
  // count and plain B1. The articles follow in that order after the motor.
  z_.SetRaster("R2");
  TVariante& v = z_.Varianten().AddItem();
  v.FanCount = 4;
  v.AccBasic = "B1";
  // Marks the motor as part of the fan's article number, so its own entry is listed as included.
  v.MotInArtNo = true;
  v.fMotordaten.Baugroesse = "4-55";
  v.fMotordaten.ArtNr = "M-55-4";
  v.fMotordaten.Hersteller = "Acme";
  v.fMotordaten.Polzahl = "4";
  z_.SetDiscount(12);
  z_.Varianten().LoadAccessorie(v);
  const TAccessorieList& acc = v.Accessories();
  ASSERT_EQ(acc.Count(), 4);
  const TAccessorie& motor = *acc.GetItem(0);
  EXPECT_EQ(motor.ArtType, atMot);
  EXPECT_EQ(motor.AccType, "MUSTFANCOUNT");
  EXPECT_EQ(motor.LangID, "IEC Motor");
  EXPECT_EQ(motor.Bezeichnung, "Acme 4-55-4");
  // The motor is needed once for each of the four fans.
  EXPECT_EQ(motor.Anzahl, 4);
  EXPECT_TRUE(motor.AccIncluded);
  EXPECT_EQ(acc.GetItem(1)->ArtNo, "ACC-R");
  EXPECT_EQ(acc.GetItem(2)->ArtNo, "ACC-4");
  EXPECT_EQ(acc.GetItem(3)->ArtNo, "ACC-B");
  EXPECT_EQ(acc.Discount, 12);
  // an own motor without a manufacturer names its size and poles alone, without a blank
  // before them (shown after "IEC motor" with two blanks)
  v.fMotordaten.Hersteller.clear();
  z_.Varianten().LoadAccessorie(v);
  ASSERT_FALSE(v.Accessories().Empty());
  EXPECT_EQ(v.Accessories().GetItem(0)->Bezeichnung, "4-55-4");
  // With this option only the variants themselves are wanted, so the call empties the accessory
  // list instead of filling it.
  z_.SetLoadOptions(loVariants);
  z_.Varianten().LoadAccessorie(v);
  EXPECT_TRUE(v.Accessories().Empty());
}

TEST_F(VariantCatalogue, FanArticlesWithoutStandardFollowTheVariantNumber) {
  Type("AX1", "50Hz");
  TVariante& v = z_.Varianten().AddItem();
  v.ArtNr = "FAN-B";
  // Neither fan of the list VL is marked as standard. The one whose number equals the variant's
  // article number then becomes the standard and so the selected fan; the position in the list
  // does not decide.
  v.VentID = "VL";
  v.FanCount = 3;
  z_.Varianten().LoadFans(v);
  ASSERT_EQ(v.Fans().Count(), 2);
  EXPECT_FALSE(v.Fans().GetItem(0)->Standard);
  EXPECT_TRUE(v.Fans().GetItem(1)->Standard);
  EXPECT_EQ(v.Fans().GetItem(1)->Anzahl, 3);
  EXPECT_EQ(v.SelFan()->ArtNo, "FAN-B");
  // Without a fan list the variant's own article number serves as its single fan: FAN-A at 50,
  // three times, makes 150.
  v.VentID.clear();
  v.ArtNr = "FAN-A";
  z_.Varianten().LoadFans(v);
  ASSERT_EQ(v.Fans().Count(), 1);
  EXPECT_EQ(v.Fans().GetItem(0)->Anzahl, 3);
  EXPECT_DOUBLE_EQ(v.SumListPrice(), 150);
}

// A currency change re-prices the article lists and the motor, and the variant's own price
// too: no variant may keep a price of the previous currency.
TEST_F(VariantCatalogue, CurrencyChangeReloadsEveryPriceOfTheVariants) {
  BeltDrive(1000, 5.0);
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 4);
  TVariante* v = nullptr;
  for (const auto& item : z_.Varianten())
    if (item->fMotordaten.ArtNr == "M-55-4") v = item.get();
  ASSERT_NE(v, nullptr);
  // The fan is entered by hand at its price from the column Preis, so the list is told that
  // column.
  v->Fans().SetDBWaehrung("Preis");
  TAccessorie& fan = v->Fans().AddItem();
  fan.ArtNo = "FAN-A";
  fan.Price = 50;
  fan.Anzahl = 1;
  EXPECT_EQ(v->Preis, 1000);
  // The change of currency has to open the connection by itself to read the new prices.
  z_.MyADOCom().StopConn();
  z_.SetCurrencyID(2);
  EXPECT_EQ(z_.GCC(), "Preis_USD");
  EXPECT_EQ(v->Preis, 1100);
  EXPECT_EQ(v->fMotordaten.HK_Preis, 330);
  // The fan is still the object added above: prices are renewed in place, so references held by
  // callers stay valid.
  EXPECT_EQ(fan.Price, 55);
  EXPECT_DOUBLE_EQ(v->SumListPrice(), 55);
  z_.SetCurrencyID(1);
  EXPECT_EQ(v->Preis, 1000);
  EXPECT_EQ(fan.Price, 50);
}

TEST_F(VariantCatalogue, ArticlesAreReadOncePerPriceColumn) {
  Type("AX1", "50Hz");
  z_.SetmaxFanCount(3);
  z_.Varianten().LoadFromDB();
  z_.Varianten().LoadFromDB();
  // Two loads share one index of the articles. It is built again only when another price column is
  // needed, as after the change of currency below.
  EXPECT_EQ(z_.Varianten().Articles()->Builds(), 1);
  z_.SetCurrencyID(2);
  z_.Varianten().LoadFromDB();
  EXPECT_EQ(z_.Varianten().Articles()->Builds(), 2);
  // Emptying the index and closing the connection forces the lookup to connect and read again. It
  // also finds the article although the key is written in lower case.
  z_.Varianten().Articles()->Clear();
  z_.MyADOCom().StopConn();
  const TArticleRow* row = z_.FindArticle("v-1");  // opens the connection to read
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Price, 110);
  EXPECT_EQ(row->KdArtNr, "KD-1");
  EXPECT_EQ(z_.FindArticle(""), nullptr);
  EXPECT_EQ(z_.FindArticle("V-404"), nullptr);
}

TEST_F(VariantCatalogue, StandardMotorsAreJoinedAndThePreselectedOneIsSelected) {
  IECType();
  // Size, poles, mounting form and power together name one motor. Given all four, the load keeps
  // just its row and selects it.
  z_.SetMotSize("100L");
  z_.SetMotPoles("4");
  z_.SetMotBauform("B3");
  z_.SetMotPower(2.2);
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 1);  // the preselection narrows the rows
  EXPECT_EQ(z_.VarIndex(), 0);
  const TVariante& v = *z_.Varianten().GetItem(0);
  EXPECT_FALSE(v.unloaded);  // its articles were loaded on selection
  ASSERT_EQ(v.Accessories().Count(), 1);
  EXPECT_EQ(v.Accessories().GetItem(0)->ArtType, atMot);
  EXPECT_EQ(v.Accessories().GetItem(0)->Price, 200);
  EXPECT_TRUE(v.Accessories().GetItem(0)->AccIncluded);  // the motor is in the fan article
  const TMotorDaten& m = v.fMotordaten;
  EXPECT_EQ(m.ID, 7);
  EXPECT_EQ(m.NNenn, 1450);
  EXPECT_EQ(m.MotSchutz, "KL");
  // This motor has CalcEta set, so the coefficients of H1 replace the stored 0.8: 0.01 x
  // log10(2.2) + 0.85 is about 0.8534.
  EXPECT_DOUBLE_EQ(m.eta, 0.01 * std::log10(2.2) + 0.85);  // from the coefficients
  EXPECT_EQ(m.maxF, 100);                                  // 50 Hz x 2900 / 1450
  // The article M-100L is stored as not open to discount, unlike M-55-4 above.
  EXPECT_FALSE(m.Rabattfaehig);
  EXPECT_EQ(v.fND_DB.f, "50");
  EXPECT_EQ(v.fND_DB.P1, 2.2);
  // A standard motor without a belt drive is controlled by a frequency converter, so the type's
  // own kind of control is replaced.
  EXPECT_EQ(v.fND_DB.ControlTyp, ctFUFreq);
  EXPECT_DOUBLE_EQ(v.FanWeight, 50 + 22);
}

// The rating data of a variant name its own motor's efficiency class, as its motor data
// do; a motor without a class keeps the type's, for the fan and for a fan group alike.
TEST_F(VariantCatalogue, RatingDataTakeTheMotorsEfficiencyClass) {
  IECType();
  // The type's class is the fallback: the 90S motor has IE2 of its own, while the 100L row has an
  // empty class.
  t_.NominalData().EffClass = "IE3";
  // Two motors times two fan counts make the four variants.
  z_.SetmaxFanCount(2);
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 4);
  for (int i = 0; i < z_.Varianten().Count(); ++i) {
    const TVariante& v = *z_.Varianten().GetItem(i);
    const std::string expected = v.fMotordaten.Baugroesse == "90S" ? "IE2" : "IE3";
    EXPECT_EQ(v.fND_DB.EffClass, expected) << v.fMotordaten.Baugroesse << " x" << v.FanCount;
    EXPECT_EQ(v.fNenndaten.EffClass, expected) << v.fMotordaten.Baugroesse << " x" << v.FanCount;
  }
}

TEST_F(VariantCatalogue, MotorProtectionMustMatchWhenGiven) {
  IECType();
  z_.SetMotSize("90S");
  z_.SetMotPoles("4");
  z_.SetMotBauform("B3");
  z_.SetMotPower(1.1);
  // The motor 90S is stored with KL. Its row is still loaded, but as the protection differs it is
  // not selected and the index stays at -1.
  z_.SetMotProt("TK");
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 1);
  EXPECT_EQ(z_.VarIndex(), -1);
  EXPECT_EQ(z_.Varianten().GetItem(0)->fMotordaten.eta, 0.8);  // as stored
}

// An own motor takes the fan of the catalogue's variant of its frame size; its own motor
// article is counted beside the fan article, also where that variant's fan article holds
// the catalogue's motor (100L): never marked included in it.
TEST_F(VariantCatalogue, UserDefinedMotorTakesTheMatchingVariant) {
  IECType();
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 2);
  TVariante& cm = z_.Varianten().AddItem();
  // This mark is what GetCMVariante looks for to tell the user's motor from the catalogue's
  // variants.
  cm.CustomMotor = true;
  cm.fMotordaten.f = 50;
  cm.fMotordaten.ArtNr = "M-OWN";
  cm.fMotordaten.HK_Preis = 123;
  cm.fMotordaten.NNenn = 1500;
  cm.fMotordaten.Hersteller = "Own";
  EXPECT_EQ(z_.Varianten().GetCMVariante(), &cm);
  for (const auto& [frame, motorInFanArticle] :
       {std::pair{"90S", false}, std::pair{"100L", true}}) {
    SCOPED_TRACE(frame);
    cm.fMotordaten.Baugroesse = frame;
    // The own variant has the same frame size by now, but it was added last, so the first match is
    // the catalogue's.
    const TVariante* catalogue = nullptr;
    for (const auto& v : z_.Varianten())
      if (catalogue == nullptr && v->fMotordaten.Baugroesse == frame) catalogue = v.get();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->MotInArtNo, motorInFanArticle);
    // Copies the article, price and fan weight of the matching variant and loads its articles,
    // while the motor data stay the user's own, such as 1500 rpm.
    EXPECT_TRUE(z_.Varianten().LoadCMVar(cm));
    EXPECT_EQ(cm.ArtNr, "IE-V");
    EXPECT_EQ(cm.Preis, 700);
    EXPECT_EQ(cm.FanWeightDB, 50);
    EXPECT_FALSE(cm.unloaded);
    EXPECT_EQ(cm.fND_DB.N1, 1500);
    const TAccessorie* motor = cm.Accessories().FindByArtNo("M-OWN");
    ASSERT_NE(motor, nullptr);  // not in the catalogue: added for the motor
    EXPECT_EQ(motor->Price, 123);
    EXPECT_EQ(motor->ArtType, atMot);
    EXPECT_FALSE(motor->AccIncluded);
    // The motor counts once beside the fans. The second pass loads into the same record, so this
    // also shows that the motor entry of the first pass does not remain.
    EXPECT_DOUBLE_EQ(cm.SumListPrice(), cm.Fans().SumListPrice() + 123);
  }
  // No catalogue variant has this frame size, so there is no fan to take over and the call reports
  // false.
  cm.fMotordaten.Baugroesse = "132M";
  EXPECT_FALSE(z_.Varianten().LoadCMVar(cm));
}

TEST_F(VariantCatalogue, AirCurtainDataAndLevelsAtTheListeningDistance) {
  Type("TLS1", "50Hz");
  z_.Varianten().LoadFromDB();
  ASSERT_EQ(z_.Varianten().Count(), 1);
  TVariante& v = *z_.Varianten().GetItem(0);
  const TTLSData& t = v.TLSDaten;
  EXPECT_EQ(t.Voltage, "230");
  EXPECT_EQ(t.NoiseDistance, 1);
  EXPECT_EQ(t.DataType, 2);
  EXPECT_EQ(t.RetTemp, "60");
  EXPECT_TRUE(t.Horizontal);
  EXPECT_EQ(t.max_Length, 2000);
  ASSERT_EQ(t.TSteps.size(), 2u);
  // The catalogue holds step 2 before step 1; the load has to sort them.
  EXPECT_EQ(t.TSteps[0].Step, 1);  // by step
  EXPECT_EQ(t.TSteps[1].Noise, 60);
  EXPECT_EQ(t.TSteps[1].DataSet3, "c");
  EXPECT_EQ(t.TSteps[1].NoiseAtX, 0);  // until a distance is set
  // Fills the level at the distance for the steps already loaded. It is derived from the stored
  // level and its reference distance: 60 at distance 1 falls to about 49.97 at distance 4.
  z_.Varianten().SetTLSDistance(4);
  EXPECT_EQ(t.MyDistance, 4);
  EXPECT_NEAR(t.TSteps[1].NoiseAtX, 49.97, 0.005);
  z_.SetLoadOptions(loVariants);
  // With this option the variant is still loaded, but the steps are not read.
  z_.Varianten().LoadFromDB();
  EXPECT_TRUE(z_.Varianten().GetItem(0)->TLSDaten.TSteps.empty());
}

// UpdateVariantText finds the row by the variant's position in a query that is already open, so
// one result set serves several variants in any order.
TEST_F(VariantCatalogue, UpdateVariantTextLocatesThePosition) {
  TQmADOQuery* q = z_.TempQuery();
  q->SetSQL("SELECT * FROM Varianten WHERE vtyp='AX1' ORDER BY Pos");
  q->Open();
  TVariante& v = z_.Varianten().AddItem();
  v.Position = 2;
  UpdateVariantText(*q, v);
  EXPECT_EQ(v.Bezeichnung, "Second");
  EXPECT_EQ(v.LangID, "$T_V2");
  // "noid" is no key: nothing to look up (as the variant's first load has it)
  TVariante& first = z_.Varianten().AddItem();
  first.Position = 1;
  UpdateVariantText(*q, first);
  EXPECT_EQ(first.Bezeichnung, "First");
  EXPECT_EQ(first.LangID, "");
  // a type and subtype the user typed stay
  first.Bezeichnung = "My fan";
  first.LangID = "Own subtype";
  UpdateVariantText(*q, first);
  EXPECT_EQ(first.Bezeichnung, "My fan");
  EXPECT_EQ(first.LangID, "Own subtype");
  // No row has position 7, so the text must stay rather than come from whichever row the query
  // stands on.
  v.Position = 7;
  v.Bezeichnung = "kept";
  UpdateVariantText(*q, v);
  EXPECT_EQ(v.Bezeichnung, "kept");
  q->Close();
}

// Catalogue file names keep only their last part, so no name leaves its cache folder.
TEST(Variant, DrawingAndWiringFilesStayInTheirFolders) {
  TZephra z;
  TVariante& v = z.Varianten().AddItem();
  v.DrawingPath = "/cache/Drawing/";
  v.WDPath = "/cache/WD/";
  // Both kinds of slash separate folders whatever the platform. A name that is empty or only ".."
  // leaves no file, and the result is then an empty text instead of the folder itself.
  const struct {
    std::string file, expected;
  } cases[] = {{"d.png", "d.png"},
               {"../x.png", "x.png"},
               {"..\\..\\x.png", "x.png"},
               {"sub/dir/y.png", "y.png"},
               {"..", ""},
               {"", ""}};
  for (const auto& c : cases) {
    v.DrawingFile = c.file;
    v.SchaltBild = c.file;
    const std::string want = c.expected.empty() ? "" : "/cache/Drawing/" + c.expected;
    EXPECT_EQ(v.DrawingFileName(), want) << c.file;
    EXPECT_EQ(v.WDFileName(), c.expected.empty() ? "" : "/cache/WD/" + c.expected) << c.file;
  }
}

}  // namespace
}  // namespace zephra
