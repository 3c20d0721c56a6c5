// The engine component: defaults, settings, life cycle and its own connection.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "base/db/connection_owner.h"
#include "base/run_mode.h"
#include "engine/add_files.h"
#include "engine/checked_fans.h"
#include "engine/currencies.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/motor_list.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"
#include "tests/support/zephra_db_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// Checks the engine's settings, its clearing and copying, the choice of the current curve, the
// lookups in shared lists and the handling of its own connection. The first tests need no
// catalogue: FakeLoadedType writes the state of a loaded type straight into the engine. The
// connection tests point an engine at a small scripted catalogue, and the last ones at the
// generated sample catalogue. AddCurves numbers its curves by their parameter, 1000, 1100 and so
// on, and appends to what the set already holds.
void AddCurves(TKvCurves& set, int count) {
  for (int i = 0; i < count; ++i) set.AddCurve().CurveParameter = 1000 + 100 * i;
}

TEST(ZephraEngine, NewEngineDefaults) {
  TZephra z;
  EXPECT_FALSE(z.DataLoaded());
  EXPECT_EQ(z.CurveIndex(), -1);
  // With curve index -1 the current curve is the main operating point's own curve, so callers get
  // a valid pointer even before anything is loaded.
  EXPECT_EQ(z.CurCurve(), z.MainOP().MyCurve.get());
  EXPECT_NE(z.CurCurve(), nullptr);
  EXPECT_EQ(z.CurvePoints(), 27);
  EXPECT_EQ(z.FanCount(), 1);
  EXPECT_EQ(z.VolFact(), 1.0);
  EXPECT_EQ(z.PresFact(), 1.0);
  EXPECT_EQ(z.VolFactor(), 1.0);
  EXPECT_EQ(z.Density(), 1.15);
  EXPECT_EQ(z.NoiseDistance(), 4.0);
  EXPECT_EQ(z.VarIndex(), -1);
  EXPECT_EQ(z.CurrencyID(), -1);
  EXPECT_EQ(z.UnitSystem(), usMetric);
  EXPECT_EQ(z.VolUFact(), 1.0);
  EXPECT_EQ(z.dpUFact(), 1.0);
  EXPECT_EQ(z.NoiseSystem(), nps_AW);
  EXPECT_EQ(z.LoadOptions(), loAll);
  EXPECT_EQ(z.CurveType(), ctNormal);
  EXPECT_EQ(z.MainCat(), -1);
  EXPECT_TRUE(z.SilentNotification());
  EXPECT_TRUE(z.ShowLF());
  EXPECT_EQ(z.SecDataSet().MotorID, -1);
  EXPECT_EQ(z.SecDataSet().CurvePoints, 27);
  EXPECT_EQ(z.Provider(), "SQLOLEDB");
  EXPECT_EQ(z.Version(), "10.4.64");
  EXPECT_EQ(z.VersionDate(), "05.10.2023");
  // The run mode is set by a free function and not on the engine, so the same object reports
  // another version after the switch. It is put back at the end because later tests in the same
  // process would otherwise see the library's numbers.
  SetRunMode(TRunMode::rmLibrary);
  EXPECT_EQ(z.Version(), "10.4.62");
  EXPECT_EQ(z.VersionDate(), "11.01.2023");
  SetRunMode(TRunMode::rmProgram);
}

TEST(ZephraEngine, UnitSystemSetsUnitsAndFactors) {
  struct Case {
    TUnitSystem units;
    TVolSystem vol;
    double volFactor;
    TdpSystem dp;
    double dpFactor;
  };
  // The factors turn a user unit into the base units m³/h and Pa: 1 cfm is 1.6990092 m³/h, 1 l/s
  // is 3.6 m³/h and 1 inWG is 248.84 Pa. Metric comes last so that the factors have to return to
  // 1.
  const Case cases[] = {{usImperial, vs_cfm, 1.6990092, dp_InWG, 248.84},
                        {uslsPA, vs_lps, 3.6, dp_Pa, 1.0},
                        {usMetric, vs_m3h, 1.0, dp_Pa, 1.0}};
  TZephra z;
  for (const auto& c : cases) {
    z.SetUnitSystem(c.units);
    EXPECT_EQ(z.UnitSystem(), c.units);
    EXPECT_EQ(z.VolSystem(), c.vol);
    EXPECT_EQ(z.VolUFact(), c.volFactor);
    EXPECT_EQ(z.dpSystem(), c.dp);
    EXPECT_EQ(z.dpUFact(), c.dpFactor);
  }
  z.SetUnitSystem(usImperial);
  // A value outside the known systems is ignored as a whole. Imperial is set before it because
  // metric is the default, and a silent reset to the default would then go unnoticed.
  z.SetUnitSystem(static_cast<TUnitSystem>(7));
  EXPECT_EQ(z.UnitSystem(), usImperial);
  EXPECT_EQ(z.VolUFact(), 1.6990092);
  EXPECT_EQ(z.dpUFact(), 248.84);
}

TEST(ZephraEngine, DiscountIsClampedAndPassedOnlyWhenChanged) {
  TZephra z;
  // Just the upper end is limited: 150 becomes 100, while -5 is kept as a negative discount.
  z.SetDiscount(150);
  EXPECT_EQ(z.Discount(), 100);
  EXPECT_EQ(z.Varianten().Discount(), 100);
  z.SetDiscount(-5);
  EXPECT_EQ(z.Discount(), -5);
  EXPECT_EQ(z.Varianten().Discount(), -5);
  // The variants get a different value directly, so the engine still holds -5 while they hold 3.
  // That makes it visible whether the next call passes its value on.
  z.Varianten().SetDiscount(3);
  z.SetDiscount(-5);  // the stored value again: the variants are not touched
  EXPECT_EQ(z.Varianten().Discount(), 3);
  // Comparisons such as less-than are false for NaN, and the limit must still come out as 100
  // instead of NaN being stored and passed on.
  z.SetDiscount(std::nan(""));
  EXPECT_EQ(z.Discount(), 100);
}

TEST(ZephraEngine, ExcludedCategoriesAndFolders) {
  struct Case {
    const char* value;
    const char* stored;
  };
  // One leading semicolon is removed and no more: ";;1" keeps its second one, and a lone ";"
  // becomes empty.
  const Case cases[] = {{";1;9.2", "1;9.2"}, {";;1", ";1"}, {"3", "3"}, {"", ""}, {";", ""}};
  TZephra z;
  for (const auto& c : cases) {
    z.SetExcludedCats(c.value);
    EXPECT_EQ(z.ExcludedCats(), c.stored) << c.value;
  }
  // Both folders are handed on at once, so the variants can be asked for them without a load in
  // between.
  z.SetDrawingPath("/data/Drawing/");
  z.SetWDPath("/data/WD/");
  EXPECT_EQ(z.Varianten().DrawingPath(), "/data/Drawing/");
  EXPECT_EQ(z.Varianten().WDPath(), "/data/WD/");
}

TEST(ZephraEngine, CustomFanGridsKeepTheFirstDefinitionPerSize) {
  TZephra z;
  // The second grid for size 500 is ignored, neither replacing nor extending the first, so 2 x 2
  // with the mechanical check stays. Size 630 is new and makes the second entry.
  z.AddCustFG(500, 2, 2, true);
  z.AddCustFG(500, 3, 1, false);
  z.AddCustFG(630, 1, 1, false);
  ASSERT_EQ(z.CustPlenivos.size(), 2u);
  EXPECT_EQ(z.CustPlenivos[0].Hori, 2);
  EXPECT_EQ(z.CustPlenivos[0].Vert, 2);
  EXPECT_TRUE(z.CustPlenivos[0].CheckMech);
  z.ClearCustFG();
  EXPECT_TRUE(z.CustPlenivos.empty());
}

TEST(ZephraEngine, CurrentCurveFollowsTypeAndIndex) {
  TZephra z;
  AddCurves(z.LineField(), 5);
  // Choosing a curve type without curves falls back to the normal one; the info type below is the
  // exception and stays chosen even when empty.
  z.SetCurveType(ctFixedVoltage);  // no fixed-voltage curves
  EXPECT_EQ(z.CurveType(), ctNormal);
  // An index past the end is pulled back to the last curve: five curves give indexes 0 to 4, so 99
  // becomes 4.
  z.SetCurveIndex(99);
  EXPECT_EQ(z.CurveIndex(), 4);
  EXPECT_EQ(z.CurCurve(), z.LineField().FGetCurve(4));
  z.SetCurveType(ctInfo);  // an empty info set stays current
  EXPECT_EQ(z.CurveType(), ctInfo);
  EXPECT_EQ(z.CurveCount(), 0);
  // In an empty set no index is valid, so 2 turns into -1 and the current curve is again the
  // operating point's own.
  z.SetCurveIndex(2);
  EXPECT_EQ(z.CurveIndex(), -1);
  EXPECT_EQ(z.CurCurve(), z.MainOP().MyCurve.get());
  // A curve of the line field has to be current before Clear, or the pointer to a freed curve that
  // Clear must replace would not arise.
  z.SetCurveType(ctNormal);
  z.SetCurveIndex(3);
  z.Clear();  // frees the curves: the current curve falls back to the point's own curve
  EXPECT_EQ(z.CurCurve(), z.MainOP().MyCurve.get());
  EXPECT_TRUE(!z.HasLineField());
}

TEST(ZephraEngine, SoundDataAndMainSpectrum) {
  TZephra z;
  TZephraTestAccess a(z);
  // The totals differ (71, 68 and 80), so the number read back tells which side and which of the
  // two sets was taken.
  a.SoundAW().OctOUT.Total = 71;
  a.SoundAW().OctIN.Total = 68;
  a.SoundNW().OctOUT.Total = 80;
  a.SoundAW().NoiseData.push_back({true, 0.001, 1000, 200, 1400, 70});
  struct Case {
    const char* side;
    TNoisePowerSystem system;
    double total;
  };
  // The side name is compared with its case: "in" matches nothing and gives an empty spectrum with
  // total 0. CAS gives 0 too, as it does not count as a main side.
  const Case cases[] = {{"OUT", nps_AW, 71}, {"IN", nps_AW, 68}, {"OUT", nps_NW, 80},
                        {"in", nps_AW, 0},   {"", nps_AW, 0},    {"CAS", nps_AW, 0}};
  for (const auto& c : cases) {
    a.MainLWA() = c.side;
    z.SetNoiseSystem(c.system);
    EXPECT_EQ(z.MainOct().Total, c.total) << c.side << " " << c.system;
  }
  z.SetNoiseSystem(nps_AW);
  EXPECT_EQ(z.SoundData().NoiseData.size(), 1u);
  z.SetNoiseSystem(nps_NW);
  EXPECT_TRUE(z.SoundData().NoiseData.empty());
}

// Loaded-type data as a load would leave them, set through the test access.
void FakeLoadedType(TZephra& z) {
  // The accessors hand out references to the engine's own members, so these assignments change the
  // engine directly and run none of the code a real load would.
  TZephraTestAccess a(z);
  a.DataLoaded() = true;
  a.vTyp() = "RV 400";
  a.MainCat() = 2;
  a.SerieName() = "Radial";
  a.MainLWA() = "OUT";
  a.LineKey() = "LF1";
  a.NominalData().P1 = 1.5;
  a.NCCType() = nctBackwAC;
  a.NCCValues() = {{1, 60, 2.5, 1, 0.01}};
  a.SoundAW().OctOUT.Total = 70;
  a.SecDataSet().HasData = true;
  a.SecDataSet().vTyp = "RV 400/2";
  AddCurves(z.LineField(), 3);
  AddCurves(*a.SecDataSet().NomCurves, 2);
  // The two flows differ on purpose, so a mix-up of sVol and Vol in copying or clearing would
  // show.
  z.MainOP().sVol = 1000;
  z.MainOP().Vol = 990;
  z.OPList().AddItem().sVol = 800;
  z.Varianten().AddItem().fMotordaten.ArtNr = "M1";
  z.AddFileList->AddItem().Title = "Manual";
  z.CheckedFans->AddItem().ArtNr = "A-1";
}

TEST(ZephraEngine, ClearForgetsTheTypeAndKeepsSettings) {
  TZephra z;
  // These settings are moved away from their defaults first; otherwise a Clear that reset them
  // could not be told from one that kept them.
  z.SetUnitSystem(usImperial);
  z.SetDensity(1.2);
  z.SetExcludedCats("7");
  FakeLoadedType(z);
  z.Clear();
  TZephraTestAccess a(z);
  EXPECT_FALSE(z.DataLoaded());
  EXPECT_EQ(z.vTyp(), "");
  EXPECT_EQ(z.MainCat(), -1);
  EXPECT_EQ(a.LineKey(), "");
  EXPECT_EQ(a.NominalData().P1, 0);
  // The cleared temperature limit is -1000 and not 0, because 0 would be a real limit. A NULL in
  // the catalogue loads as the same value.
  EXPECT_EQ(a.NominalData().minT1, -1000);
  EXPECT_EQ(z.NCCType(), nctNR);
  EXPECT_TRUE(a.NCCValues().empty());
  EXPECT_FALSE(a.SoundAW().OctOUT.Loaded);
  EXPECT_EQ(a.SoundAW().OctOUT.Total, 0);
  EXPECT_FALSE(z.SecDataSet().HasData);
  EXPECT_EQ(z.SecDataSet().vTyp, "");
  EXPECT_EQ(z.SecDataSet().NomCurves->Count(), 0);
  EXPECT_EQ(z.LineField().Count(), 0);
  EXPECT_EQ(z.MainOP().sVol, 0);
  EXPECT_EQ(z.MainOP().Vol, 0);
  EXPECT_EQ(z.OPList().Count(), 0);
  EXPECT_EQ(z.Varianten().Count(), 0);
  EXPECT_EQ(z.AddFileList->Count(), 0);
  // Kept: the last series name and main sound side, the search results, the settings.
  EXPECT_EQ(z.SerieName(), "Radial");
  EXPECT_EQ(z.MainLWA(), "OUT");
  EXPECT_EQ(z.CheckedFans->Count(), 1);
  EXPECT_EQ(z.UnitSystem(), usImperial);
  EXPECT_EQ(z.Density(), 1.2);
  EXPECT_EQ(z.ExcludedCats(), "7");

  // The Clear above emptied this list while CustomOPEdit was off. The same call with the flag on
  // must leave the new item alone.
  z.OPList().AddItem();
  z.CustomOPEdit = true;  // the user's partial-load points survive
  z.Clear();
  EXPECT_EQ(z.OPList().Count(), 1);
}

TEST(ZephraEngine, AssignCopiesWithoutSharing) {
  TZephra src;
  src.SetUnitSystem(uslsPA);
  src.SetDensity(1.2);
  src.SetDataPrefix("LG100");
  src.SetDrawingPath("/src/Drawing/");
  src.SetExcludedCats("9");
  src.AddCustFG(500, 2, 2, true);
  FakeLoadedType(src);

  // The flag decides whether the copy counts as loaded: with true it does not, though the type
  // name, curves and variants are copied all the same. The other expectations therefore hold in
  // both rounds.
  for (const bool unload : {true, false}) {
    TZephra dst;
    // The target gets its own values, different from the source's, so that keeping them can be
    // told from copying them.
    dst.SetDataPrefix("LG90");
    dst.SetDrawingPath("/dst/Drawing/");
    dst.SetExcludedCats("1");
    dst.Assign(src, unload);
    EXPECT_EQ(dst.DataLoaded(), !unload);
    EXPECT_EQ(dst.UnitSystem(), uslsPA);
    EXPECT_EQ(dst.VolUFact(), 3.6);
    EXPECT_EQ(dst.Density(), 1.2);
    EXPECT_EQ(dst.vTyp(), "RV 400");
    EXPECT_EQ(dst.MainLWA(), "OUT");
    EXPECT_EQ(dst.LineField().Count(), 3);
    // The curves must be objects of their own; a shared pointer would let one engine free or
    // change what the other still uses.
    EXPECT_NE(dst.LineField().FGetCurve(0), src.LineField().FGetCurve(0));
    EXPECT_EQ(dst.MainOP().Vol, 990);
    EXPECT_EQ(dst.OPList().Count(), 1);
    EXPECT_EQ(dst.Varianten().Count(), 1);
    EXPECT_EQ(dst.Varianten().GetItem(0)->fMotordaten.ArtNr, "M1");
    EXPECT_EQ(dst.AddFileList->Count(), 1);
    EXPECT_EQ(dst.CheckedFans->Count(), 1);
    EXPECT_EQ(dst.CustPlenivos.size(), 1u);
    EXPECT_EQ(dst.NCCType(), nctBackwAC);
    // This engine keeps its own prefix, folders, exclusions, series name, second set.
    EXPECT_EQ(dst.DataPrefix(), "LG90");
    EXPECT_EQ(dst.DrawingPath(), "/dst/Drawing/");
    EXPECT_EQ(dst.ExcludedCats(), "1");
    EXPECT_EQ(dst.SerieName(), "");
    EXPECT_FALSE(dst.SecDataSet().HasData);
    src.MainOP().Vol = 1;  // the copy shares nothing
    EXPECT_EQ(dst.MainOP().Vol, 990);
    // The source is used again below and in the next round, which both expect 990, so the value is
    // put back.
    src.MainOP().Vol = 990;
    // A second copy into the same engine (a kept search worker) replaces the custom
    // fan grids instead of adding them again.
    dst.Assign(src, unload);
    EXPECT_EQ(dst.CustPlenivos.size(), 1u);
    // This copy leaves the target with no checked fans, though both engines held one before, and
    // it too must not add the custom grid a second time.
    dst.AssignChecker(src);
    EXPECT_EQ(dst.CustPlenivos.size(), 1u);
    EXPECT_EQ(dst.CheckedFans->Count(), 0);
  }
}

TEST(ZephraEngine, CurrencyAndMotorWritersLookUpTheSharedLists) {
  TZephra z;
  z.SetCurrencyID(2);  // no currency list: nothing happens
  EXPECT_EQ(z.CurrencyID(), -1);
  TCurrencies currencies;
  // The lambda fills one list entry; the release flag matters because the engine refuses a
  // currency without it.
  auto add = [&](int id, const char* code, bool release, const char* column) {
    TCurrency* c = &currencies.AddItem();
    c->ID = id, c->Code = code, c->Release = release, c->Symbol = code, c->DBColumn = column;
  };
  add(1, "EUR", true, "Preis");
  add(2, "USD", true, "Preis_USD");
  add(3, "CHF", false, "Preis_CHF");
  z.Currencies = &currencies;
  z.SetCurrencyID(2);
  EXPECT_EQ(z.CurrencyID(), 2);
  EXPECT_EQ(z.GCS(), "USD");
  EXPECT_EQ(z.GCC(), "Preis_USD");
  // A currency that is not released, and below an id that is not in the list, leave the former
  // choice with its symbol and price column untouched.
  z.SetCurrencyID(3);  // not released
  EXPECT_EQ(z.CurrencyID(), 2);
  z.SetCurrencyID(9);
  EXPECT_EQ(z.GCC(), "Preis_USD");

  TMotorList motors;
  TMotorItem* m = &motors.AddItem();
  m->MotID = 7;
  m->PowerUnit = puHP;
  m->Hersteller = "US";
  // Without a list the id is stored, but nothing can be looked up, so the power unit stays at kW
  // until the same id is set again with the list in place.
  z.SetMotorID(7);  // no motor list yet: only the id
  EXPECT_EQ(z.MotorID(), 7);
  EXPECT_EQ(z.PowerSystem(), puKW);
  z.ListOfMotors = &motors;
  z.SetMotorID(7);
  EXPECT_EQ(z.PowerSystem(), puHP);
  EXPECT_EQ(z.MotItem().Hersteller, "US");
  // The unknown id is still stored, but the motor item is emptied; otherwise motor 8 would show
  // the data of motor 7.
  z.SetMotorID(8);
  EXPECT_EQ(z.MotorID(), 8);
  EXPECT_EQ(z.MotItem().Hersteller, "");

  TZephra copy;  // Assign sets the currency through the writer: needs a list
  copy.Assign(z, true);
  EXPECT_EQ(copy.CurrencyID(), -1);
  // The first copy had no list to look the id up in and stayed at -1. With the list set, the same
  // Assign brings over currency 2.
  copy.Currencies = &currencies;
  copy.Assign(z, true);
  EXPECT_EQ(copy.CurrencyID(), 2);
}

// The rows are chosen for their edge cases: versions out of order, two series names that differ in
// case, one name holding the separator, two types sharing a series, and a series no type belongs
// to.
const char* kCatalogueScript = R"sql(
CREATE TABLE Version (Version TEXT, Datum TEXT, OrderPos INTEGER);
INSERT INTO Version VALUES ('2.0', '01.02.2023', 2);
INSERT INTO Version VALUES ('2.1', '15.06.2024', 3);
INSERT INTO Version VALUES ('1.9', '01.01.2022', 1);
CREATE TABLE Artikel (Artikelnummer TEXT, Preis REAL);
CREATE TABLE Kategorien (MainCat INTEGER, SubCat INTEGER, SerieID INTEGER, SerieName TEXT);
INSERT INTO Kategorien VALUES (2, 1, 1, 'Plug A');
INSERT INTO Kategorien VALUES (2, 2, 1, 'plug a');
INSERT INTO Kategorien VALUES (2, 1, 2, 'Plug;B');
INSERT INTO Kategorien VALUES (3, 1, 1, 'Radial');
INSERT INTO Kategorien VALUES (2, 3, 1, 'Unused');
CREATE TABLE Typdaten (vtyp TEXT, MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER);
INSERT INTO Typdaten VALUES ('P1', 2, 1, 1);
INSERT INTO Typdaten VALUES ('P2', 2, 1, 1);
INSERT INTO Typdaten VALUES ('P3', 2, 2, 1);
INSERT INTO Typdaten VALUES ('P4', 2, 1, 2);
INSERT INTO Typdaten VALUES ('R1', 3, 1, 1);
)sql";

// Sets where the catalogue lies and how it is opened, without opening it. An engine can be pointed
// at another catalogue this way once its connection is stopped.
void Connect(TZephra& z, const TTestCatalogue& cat) {
  z.SetProvider(TTestCatalogue::kProvider);
  z.SetSource(cat.Folder());
  z.SetCatalog(TTestCatalogue::kCatalog);
  z.SetDBMode(TDBmode::dbmRead);
}

TEST(ZephraConnection, VersionRowAndConnection) {
  TTestCatalogue cat(kCatalogueScript);
  TZephra z;
  Connect(z, cat);
  // The start values are neither empty nor a version, so a call that wrote nothing would be
  // noticed.
  std::string version = "x", date = "y";
  z.GetDBVersionInfo(version, date);
  EXPECT_EQ(version, "2.1");  // highest OrderPos
  EXPECT_EQ(date, "15.06.2024");
  EXPECT_FALSE(z.MyADOCom().Connected());
  EXPECT_TRUE(z.StartZephraConn());
  EXPECT_TRUE(z.MyADOCom().Connected());
  EXPECT_EQ(z.MyConnection(), z.MyADOCom().ADOConnection());
  z.StopZephraConn();
  EXPECT_FALSE(z.MyADOCom().Connected());

  // Both strings still hold the row of the first catalogue here. A version table without rows must
  // empty them and not leave the old version standing.
  TTestCatalogue empty("CREATE TABLE Version (Version TEXT, Datum TEXT, OrderPos INTEGER);");
  Connect(z, empty);
  z.GetDBVersionInfo(version, date);
  EXPECT_EQ(version, "");
  EXPECT_EQ(date, "");

  TZephra missing;
  missing.SetProvider(TTestCatalogue::kProvider);
  missing.SetSource("/nonexistent-folder/");
  missing.SetCatalog(TTestCatalogue::kCatalog);
  EXPECT_FALSE(missing.StartZephraConn());
}

TEST(ZephraConnection, SeriesByCatalogueKeys) {
  TTestCatalogue cat(kCatalogueScript);
  TZephra z;
  Connect(z, cat);
  ASSERT_TRUE(z.StartZephraConn());
  struct Case {
    std::vector<std::string> keys;
    std::string series;
  };
  // A key reads main category, sub category, series, and 0 stands for any value: "2.0.0" takes the
  // whole of category 2, "2.1.2" one series. Names are joined by semicolons, so a name that holds
  // one itself is put in quotes, as with Plug;B.
  const Case cases[] = {
      {{"2.0.0"}, "Plug A;\"Plug;B\""},  // 'plug a' again (other case) is left out
      {{"2.2.0"}, "plug a"},
      {{"2.1.2", "3.1.1"}, "\"Plug;B\";Radial"},
      {{"2.3.0"}, ""},  // a series without types
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(z.GenerateSeries(c.keys), c.series);
  z.StopZephraConn();

  // The series are kept while the connection stays open; a new connection reads those of
  // the catalogue it opens.
  TTestCatalogue other(R"sql(
CREATE TABLE Kategorien (MainCat INTEGER, SubCat INTEGER, SerieID INTEGER, SerieName TEXT);
INSERT INTO Kategorien VALUES (2, 1, 1, 'Axial');
CREATE TABLE Typdaten (vtyp TEXT, MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER);
INSERT INTO Typdaten VALUES ('A1', 2, 1, 1);
)sql");
  Connect(z, other);
  ASSERT_TRUE(z.StartZephraConn());
  EXPECT_EQ(z.GenerateSeries({"2.0.0"}), "Axial");
  // In the first catalogue this key stood for Radial. An empty result shows that no series
  // survived the change of connection.
  EXPECT_EQ(z.GenerateSeries({"3.1.1"}), "");
  z.StopZephraConn();
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

// The engine and the shared lists on the generated sample catalogue.
TEST(ZephraSampleCatalogue, ListsCurrencyAndSeries) {
  const std::string folder = test::SampleCatalogueFolder();
  // The currencies and motors are separate lists, each connected with its own table and loaded
  // before the engine is given a pointer to it.
  TCurrencies currencies;
  test::ConnectCatalogue(currencies, folder, "Currency_Data");
  currencies.LoadFromDB();
  ASSERT_GT(currencies.Count(), 1);
  // ASSERT and not EXPECT, because the entry is dereferenced further down and the test has to stop
  // here if it is missing.
  ASSERT_NE(currencies.GetEUR(), nullptr);
  TMotorList motors;
  test::ConnectCatalogue(motors, folder, "Motor_Kennungen");
  ASSERT_TRUE(motors.LoadFromDB());
  ASSERT_GT(motors.Count(), 0);

  TZephra z;
  test::ConnectCatalogue(z, folder);
  z.Currencies = &currencies;
  z.ListOfMotors = &motors;
  z.SetCurrencyID(currencies.GetEURID());
  EXPECT_EQ(z.GCS(), currencies.GetEUR()->Symbol);
  EXPECT_FALSE(z.GCC().empty());
  std::string version, date;
  z.GetDBVersionInfo(version, date);
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(date.size(), 10u);  // dd.mm.yyyy
  ASSERT_TRUE(z.StartZephraConn());
  EXPECT_FALSE(z.GenerateSeries({"1.0.0"}).empty());
  z.StopZephraConn();
}

// Reading the version row and changing the currency (which reloads the prices) open the
// connection for themselves: one the engine keeps open stays open, the same connection
// (closing it would drop its compiled statements and the next command would read the
// catalogue's schema again); one that was closed is closed again.
TEST(ZephraSampleCatalogue, VersionAndCurrencyLeaveTheConnectionAsItWas) {
  const std::string folder = test::SampleCatalogueFolder();
  TCurrencies currencies;
  test::ConnectCatalogue(currencies, folder, "Currency_Data");
  currencies.LoadFromDB();
  // The engine accepts released currencies only, and setting the same one twice need not cause a
  // reload. Two different released ids make sure that the calls below really change something.
  std::vector<int> released;
  for (const auto& c : currencies)
    if (c->Release) released.push_back(c->ID);
  ASSERT_GE(released.size(), 2u);
  TZephra z;
  test::ConnectCatalogue(z, folder);
  z.Currencies = &currencies;
  std::string version, date;
  const std::function<void()> calls[] = {[&] { z.GetDBVersionInfo(version, date); },
                                         [&] { z.SetCurrencyID(released[0]); },
                                         [&] { z.SetCurrencyID(released[1]); }};
  // The first round runs on a closed connection: each call opens it for itself and has to close it
  // again. It ends with the second currency chosen, so the next round again starts with a real
  // change.
  for (const auto& call : calls) {
    call();
    EXPECT_FALSE(z.MyADOCom().Connected());
  }
  ASSERT_TRUE(z.StartZephraConn());
  // The raw database handle is remembered because Connected() alone would also be true after
  // closing and opening again. An equal handle shows that the connection itself was kept.
  const sqlite3* open = z.MyConnection()->Handle();
  for (const auto& call : calls) {
    call();
    EXPECT_TRUE(z.MyADOCom().Connected());
    EXPECT_EQ(z.MyConnection()->Handle(), open);
  }
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(z.CurrencyID(), released[1]);
  z.StopZephraConn();
}

}  // namespace
}  // namespace zephra
