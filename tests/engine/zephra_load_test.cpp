// Loading a fan type from a small catalogue: type row and nominal data, the statement
// forms, belt-drive prefix, ErP pressure split, additional files, dimensionless data,
// NCC values, second data set, the connection rule and the defaults of missing data.

#include <gtest/gtest.h>

#include <cmath>

#include "base/db/connection_owner.h"
#include "base/text/numbers.h"
#include "engine/add_files.h"
#include "engine/currencies.h"
#include "engine/dl_data.h"
#include "engine/kv_curves.h"
#include "engine/load_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

// Builds small catalogues out of SQL text, loads fan types from them through LoadData and checks
// what the engine then holds. A test joins type rows, nominal data and further INSERTs into one
// script, hands it to TLoadFixture and works on the fixture's Engine. Update changes the nominal
// data row keyed 'ND_' plus the type name; an UPDATE touches just rows that exist, so its text has
// to follow the type row in the script. Several tests load more than once into the same engine, so
// the order of those loads is part of what they check.
std::string Update(const std::string& vtyp, const std::string& set) {
  return "UPDATE Nenndaten SET " + set + " WHERE Kennung='ND_" + vtyp + "';\n";
}

// NULL and 0 must stay apart for the temperature limits: NULL in MinTemp1 becomes -1000, while the
// 0 in MinTemp2 is kept as a real limit. The pressure 123.45 comes back as 123, and a NULL
// Connect_MotorID as -1.
TEST(LoadData, ReadsTypeRowAndNominalData) {
  // The two extra strings are a column list and a value list, matched by position: archiviert gets
  // 1, VentiAustritt 0.25, Connect_MotorID NULL and NCC_Type 3. A column added to one list needs
  // its value at the same place in the other.
  TLoadFixture f(TypeRowSQL("EC1", "50Hz", 0,
                            ", Motortyp, vTypAnzeige, archiviert, VentiAustritt, ShowLF, "
                            "Notification_Silent, Connect_MotorID, NCC_Type",
                            ", 'EC', 'EC 1', 1, 0.25, 0, 0, NULL, 3") +
                 Update("EC1",
                        "NennSpg1='230', NennStrom1=1.5, MinTemp1=NULL, MinTemp2=0, "
                        "minPressure1=123.45, ECmaxControl=0, ControlType=1, ERP_Status=5"));
  TZephra& z = *f.Engine;
  z.LoadData("EC1", "50Hz", 0);
  ASSERT_TRUE(z.DataLoaded());
  EXPECT_EQ(z.vTyp(), "EC1");
  EXPECT_EQ(z.Typename(), "EC 1");
  EXPECT_EQ(z.MotorTyp(), "EC");
  EXPECT_TRUE(z.archiviert());
  EXPECT_DOUBLE_EQ(z.VentiAustritt(), 0.25);
  EXPECT_FALSE(z.ShowLF());
  EXPECT_TRUE(z.ShowTD());  // NULL gives the default true
  EXPECT_FALSE(z.SilentNotification());
  EXPECT_EQ(z.SerieName(), "Serie A");
  EXPECT_EQ(z.NCCType(), nctBackwAC);
  EXPECT_EQ(z.SecDataSet().MotorID, -1);
  const TNominalData nd = z.GlobaleND();
  EXPECT_EQ(nd.U, "230");
  EXPECT_DOUBLE_EQ(nd.I1, 1.5);
  EXPECT_EQ(nd.minT1, -1000);
  EXPECT_EQ(nd.minT2, 0);
  EXPECT_DOUBLE_EQ(nd.dpst1, 123);
  EXPECT_EQ(nd.ERP.State, 5);
  // EC motors: constant-voltage control and a maximum control value of 9.5 when none.
  EXPECT_EQ(nd.ControlTyp, ctConVolt);
  EXPECT_DOUBLE_EQ(nd.ECmaxControl, 9.5);
}

// The given 10 lies above the 9.5 used for a missing value, so this shows that 9.5 is a fallback
// and not an upper limit.
TEST(LoadData, ECMaximumControlValueIsKeptWhenGiven) {
  TLoadFixture f(TypeRowSQL("EC2", "50Hz", 0, ", Motortyp", ", 'EC'") +
                 Update("EC2", "ECmaxControl=10"));
  f.Engine->LoadData("EC2", "50Hz", 0);
  EXPECT_DOUBLE_EQ(f.Engine->GlobaleND().ECmaxControl, 10);
}

// Two rows share the type name and differ in frequency and motor id, so the frequency read back
// tells which row a statement found. The SQL text is checked as well, since a right row alone
// would not prove which condition selected it.
TEST(LoadData, StatementFormsBindTheKeys) {
  TLoadFixture f(TypeRowSQL("A1", "50Hz", 0) + TypeRowSQL("A1", "60Hz", 7));
  TZephra& z = *f.Engine;
  TZephraTestAccess a(z);
  // An empty frequency drops the frequency condition from the statement. Motor id 7 then decides
  // alone and finds the 60Hz row.
  z.LoadData("A1", "", 7);
  EXPECT_EQ(z.Frequenz(), "60Hz");
  EXPECT_EQ(a.TypeSQL().find("Frequenz="), std::string::npos);
  EXPECT_NE(a.TypeSQL().find(" WHERE vtyp=:vtyp AND MotorID=:motid"), std::string::npos);
  z.LoadData("A1", "50Hz", 0);
  EXPECT_EQ(z.Frequenz(), "50Hz");
  EXPECT_NE(a.TypeSQL().find(" AND Frequenz=:freq AND "), std::string::npos);
  // A key holding quotes is a bound value, not SQL.
  z.LoadData("A1' OR '1'='1", "", 0);
  EXPECT_FALSE(z.DataLoaded());

  // The lower-case name still finds the row stored as 'A1', so the type comparison in this
  // catalogue ignores case.
  z.LoadData("a1");  // no search filter: " WHERE vtyp="
  EXPECT_TRUE(z.DataLoaded());
  EXPECT_TRUE(a.TypeSQL().ends_with("Kategorien.MainCat)  WHERE vtyp=:vtyp")) << a.TypeSQL();
  // The search filter brings its own leading WHERE, and the type condition is joined to it with
  // AND. Both A1 rows match the name, so the filter is what picks 60Hz here.
  a.SFWhereStr() = " WHERE Frequenz='60Hz'";
  z.LoadData("A1");
  EXPECT_EQ(z.Frequenz(), "60Hz");
  EXPECT_TRUE(a.TypeSQL().ends_with("MainCat)  WHERE Frequenz='60Hz' AND vtyp=:vtyp"))
      << a.TypeSQL();
}

TEST(LoadData, BeltDriveTypesGetTheDataPrefixFromTheKeyedForm) {
  TLoadFixture f(TypeRowSQL("BD", "50Hz", 0, ", Riementrieb", ", 1"));
  TZephra& z = *f.Engine;
  z.SetLoadOptions(loVariants);
  // Loading by name alone leaves the prefix empty even though the row is marked as belt drive; the
  // form with frequency and motor id fills in LG90.
  z.LoadData("BD");
  EXPECT_EQ(z.DataPrefix(), "");
  z.LoadData("BD", "50Hz", 0);
  EXPECT_EQ(z.DataPrefix(), "LG90");
  // A prefix that is already set wins over the belt-drive default: the same keyed load that gave
  // LG90 now leaves LG70 in place.
  z.SetDataPrefix("LG70");
  z.LoadData("BD", "50Hz", 0);
  EXPECT_EQ(z.DataPrefix(), "LG70");
}

// The ErP block holds one fan's data: the dynamic pressure that splits static and total
// pressure is taken at that fan's flow, also when several fans run in parallel.
TEST(LoadData, ErPPressureSplitUsesTheDynamicPressureOfOneFan) {
  std::string rows;
  // ERP_Type decides which pressure the stored 500 Pa is. For type 4 it is the total, so static is
  // 500 - 14.375 = 485.625, rounded to 486. For type 1 it is the static one, so total is 500 +
  // 14.375 = 514.375, rounded to 514.
  for (const auto& [vtyp, erpType] : {std::pair{"T4", 4}, std::pair{"T1", 1}}) {
    rows += TypeRowSQL(vtyp, "50Hz", 0, ", VentiAustritt", ", 0.2") +
            Update(vtyp, "ERP_Type=" + std::to_string(erpType) +
                             ", ERP_air_flow=3600, ERP_pres_increase=500");
  }
  TLoadFixture f(rows);
  TZephra& z = *f.Engine;
  z.SetLoadOptions(loVariants);
  // 1 m³/s through 0.2 m² at 1.15 kg/m³: 0.5 x 1.15 x 5² = 14.375 Pa.
  for (int fans : {1, 3}) {
    // Both values are set behind the engine's back, before the load that has to cope with them. If
    // the tripled flow went through the one outlet, the dynamic pressure would be 9 x 14.375 =
    // 129.375 Pa and the static pressure would drop far below 486.
    TZephraTestAccess(z).FanCount() = fans;
    TZephraTestAccess(z).VolFactor() = fans;
    z.LoadData("T4", "50Hz", 0);
    EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.PressureTot, 500);
    EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.PressureStat, 486) << fans;
    EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.Velocity, 5);
    z.LoadData("T1", "50Hz", 0);
    EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.PressureStat, 500);
    EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.PressureTot, 514) << fans;
  }
  // The loop leaves three fans set, so the expected flow of about 2118.9 cfm also shows that the
  // ErP air flow is not multiplied by the fan count.
  z.SetUnitSystem(usImperial);  // user units: flow in cfm, pressures in inWG
  z.LoadData("T1", "50Hz", 0);
  EXPECT_NEAR(z.GlobaleND().ERP.AirFlow, 3600 / 1.6990092, 1e-9);
  // 500 Pa are about 2.009 inWG before rounding. The expected value goes through the same rounding
  // function as a reference, because a plain quotient would not compare equal.
  EXPECT_DOUBLE_EQ(z.GlobaleND().ERP.PressureStat, RoundSignificant(3, 0, 500 / 248.84));
}

TEST(LoadData, AdditionalFilesFromKeysAndInlineEntries) {
  // An inline entry is cut at its first three semicolons into file type, file name and folder, and
  // whatever is left is the title. With fewer fields the last one still becomes the title:
  // "pdf;Manual.pdf" has no file name but the title Manual.pdf. With more, the title keeps the
  // rest, as in "d;e".
  const struct {
    const char* value;
    TAddFile expected;
  } inlineCases[] = {
      {"pdf;Manual.pdf;Docs;TXT_MANUAL", {1, "", "", "TXT_MANUAL", "Manual.pdf", "pdf", "Docs"}},
      {"pdf;Manual.pdf", {1, "", "", "Manual.pdf", "", "pdf", ""}},
      {"pdf;Manual.pdf;Docs", {1, "", "", "Docs", "Manual.pdf", "pdf", ""}},
      {"a;b;c;d;e", {1, "", "", "d;e", "b", "a", "c"}},
  };
  for (const auto& c : inlineCases) {
    TLoadFixture f(TypeRowSQL("F", "50Hz", 0, ", ZusatzDL", std::string(", '") + c.value + "'"));
    f.Engine->SetLoadOptions(loVariants);
    f.Engine->LoadData("F", "50Hz", 0);
    ASSERT_EQ(f.Engine->AddFileList->Count(), 1) << c.value;
    const TAddFile& got = *f.Engine->AddFileList->GetItem(0);
    EXPECT_EQ(got.Pos, 1);
    EXPECT_EQ(got.FileType, c.expected.FileType) << c.value;
    EXPECT_EQ(got.FileName, c.expected.FileName) << c.value;
    EXPECT_EQ(got.Folder, c.expected.Folder) << c.value;
    EXPECT_EQ(got.Title, c.expected.Title) << c.value;
  }
  // K17 has no semicolon and is looked up as a key in Add_Files, while ZusatzDL2 holds an inline
  // entry. The rows are inserted with position 2 before 1, so the order checked below must come
  // from the position column and not from insertion.
  TLoadFixture f(TypeRowSQL("K", "50Hz", 0, ", ZusatzDL, ZusatzDL2", ", 'K17', 'x;y;z;T'") +
                 "INSERT INTO Add_Files VALUES ('K17', 2, 'TXT_B', 'b.pdf', 'ftpdf', 'PDF');"
                 "INSERT INTO Add_Files VALUES ('K17', 1, 'TXT_A', 'a.dxf', 'ftdxf', 'DXF');"
                 "INSERT INTO Add_Files VALUES ('K18', 0, 'TXT_X', 'x.pdf', 'ftpdf', 'PDF');");
  f.Engine->SetLoadOptions(loVariants);
  f.Engine->LoadData("K", "50Hz", 0);
  const TAddFileList& files = *f.Engine->AddFileList;
  // Two rows of K17 and one inline entry make three; the K18 row belongs to another key and must
  // not appear, although its position 0 would sort first.
  ASSERT_EQ(files.Count(), 3);
  EXPECT_EQ(files.GetItem(0)->Title, "TXT_A");
  EXPECT_EQ(files.GetItem(0)->FileName, "a.dxf");
  EXPECT_EQ(files.GetItem(0)->Folder, "DXF");
  EXPECT_EQ(files.GetItem(1)->Pos, 2);
  EXPECT_EQ(files.GetItem(2)->Title, "T");  // ZusatzDL2 follows
}

// The point rows hold key, position, flow number, pressure number, power number and sound value.
// Position 3 is inserted before 2 so that a read without sorting would give a wrong second point.
const char* kDLRows = R"SQL(
INSERT INTO DL_Kennlinie (Kennung, Log_Scale, cDensity, Raddurchmesser, minN, maxN, Pmax,
  xfakt0, xfakt1, xfakt2, nLWA) VALUES ('DL1', 1, 1.2, 400, 500, 2900, 7.5, 1, 0, 0, 70);
INSERT INTO DL_KennlinienPkte VALUES ('DL1', 1, 0.0, 1.0, 0.5, 80);
INSERT INTO DL_KennlinienPkte VALUES ('DL1', 3, 0.25, 0.2, 0.4, 84);
INSERT INTO DL_KennlinienPkte VALUES ('DL1', 2, 0.1, 0.8, 0.45, 82);
)SQL";

// Dimensionless data needs both the motor type IEC and a motor id above 0. All three types name
// the same key DL1, so a difference between them cannot come from the data itself.
TEST(LoadData, DimensionlessDataOnlyForStandardMotors) {
  TLoadFixture f(TypeRowSQL("IEC", "50Hz", 3, ", Motortyp, LineField", ", 'IEC', 'DL1'") +
                 TypeRowSQL("AC", "50Hz", 3, ", Motortyp, LineField", ", 'AC', 'DL1'") +
                 TypeRowSQL("IEC0", "50Hz", 0, ", Motortyp, LineField", ", 'IEC', 'DL1'") +
                 kDLRows);
  TZephra& z = *f.Engine;
  z.SetLoadOptions(loVariants);
  z.LoadData("IEC", "50Hz", 3);
  const TDLData& dl = z.DLDaten();
  EXPECT_TRUE(z.LogScale());
  EXPECT_DOUBLE_EQ(dl.dRad(), 400);
  EXPECT_DOUBLE_EQ(dl.maxN(), 2900);
  EXPECT_DOUBLE_EQ(dl.DLCurve.CurveDensity, 1.2);
  // The curve carries the highest speed of the data set as its parameter, here maxN = 2900.
  EXPECT_DOUBLE_EQ(dl.DLCurve.CurveParameter, 2900);
  EXPECT_EQ(dl.DLCurve.ConnectionType, 5);
  ASSERT_EQ(dl.DLCurve.pres.NumberOfPoints(), 3);
  // Points in Pos order; only the last flow number is stretched by 1.008.
  EXPECT_EQ(dl.DLCurve.pres.FGetPoint(2), (TVertex{0.1f, 0.8f}));
  // The last flow number 0.25 becomes 0.25 x 1.008 = 0.252. Points are counted from 1, so index 3
  // is the last of three.
  EXPECT_FLOAT_EQ(dl.DLCurve.pres.FGetPoint(3).X, static_cast<float>(0.25f * 1.008));
  EXPECT_EQ(dl.DLCurve.pow.FGetPoint(1), (TVertex{0.0f, 0.5f}));
  EXPECT_EQ(dl.DLCurve.LwDP.FGetPoint(2), (TVertex{0.8f, 82.0f}));
  EXPECT_EQ(dl.DLCurve.veloOUT.NumberOfPoints(), 3);

  // Either type breaks one condition: AC has motor id 3 but the wrong motor type, IEC0 the right
  // type but id 0. Both loads follow the IEC one, so the zeros also show that its points and wheel
  // diameter were cleared.
  for (const auto& [vtyp, motor] : {std::pair{"AC", 3}, std::pair{"IEC0", 0}}) {
    z.LoadData(vtyp, "50Hz", motor);
    EXPECT_TRUE(z.DataLoaded());
    EXPECT_EQ(z.DLDaten().DLCurve.pres.NumberOfPoints(), 0) << vtyp;
    EXPECT_EQ(z.DLDaten().dRad(), 0) << vtyp;
  }
}

TEST(LoadData, NCCValuesOfTheTypeByDescendingPower) {
  // The rows for type 2 go in with power 1 before power 5 and must come out as 5, 1. The row with
  // power 9 belongs to type 1; if the type were ignored it would lead the list.
  TLoadFixture f(TypeRowSQL("N", "50Hz", 0, ", NCC_Type", ", 2") +
                 "INSERT INTO NCC_Values VALUES (2, 1, 10, 1, 1, 1);"
                 "INSERT INTO NCC_Values VALUES (2, 5, 20, 1, 1, 1);"
                 "INSERT INTO NCC_Values VALUES (1, 9, 30, 1, 1, 1);");
  f.Engine->SetLoadOptions(loVariants);
  f.Engine->LoadData("N", "50Hz", 0);
  const std::vector<TNCCValue>& rows = TZephraTestAccess(*f.Engine).NCCValues();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].minPower, 5);
  EXPECT_EQ(rows[1].N, 10);
}

// Whoever opens the connection closes it. A load on a closed connection leaves it closed, and a
// load on an open one leaves it open, whichever of the two calls opened it.
TEST(LoadData, ConnectionIsClosedOnlyWhenLoadingOpenedIt) {
  TLoadFixture f(TypeRowSQL("C", "50Hz", 0));
  TZephra& z = *f.Engine;
  z.SetLoadOptions(loVariants);
  z.LoadData("C", "50Hz", 0);
  EXPECT_TRUE(z.DataLoaded());
  EXPECT_FALSE(z.MyADOCom().Connected());
  ASSERT_TRUE(z.StartZephraConn());
  z.LoadData("C", "50Hz", 0);
  EXPECT_TRUE(z.MyADOCom().Connected());
  z.StopZephraConn();
  ASSERT_TRUE(z.MyADOCom().StartConn());  // opened without the article query
  z.LoadData("C", "50Hz", 0);
  EXPECT_TRUE(z.DataLoaded());
  EXPECT_TRUE(z.MyADOCom().Connected());
  z.StopZephraConn();

  TZephra lost;  // a catalogue that cannot be opened leaves the engine cleared
  lost.SetProvider(TTestCatalogue::kProvider);
  // The folder does not exist, so opening fails; the load must then end quietly with nothing
  // loaded and no connection left behind.
  lost.SetSource(f.Catalogue->Folder() + "missing/");
  lost.SetCatalog(TTestCatalogue::kCatalog);
  lost.LoadData("C", "50Hz", 0);
  EXPECT_FALSE(lost.DataLoaded());
  EXPECT_FALSE(lost.MyADOCom().Connected());
}

TEST(LoadData, NoRowLeavesTheClearedValues) {
  // The type has a display name and an inline file so that the first load leaves something behind.
  // The second load finds no 60Hz row, and the empty values below show that the old type does not
  // shine through.
  TLoadFixture f(TypeRowSQL("X", "50Hz", 0, ", vTypAnzeige, ZusatzDL", ", 'X', 'a;b;c;d'"));
  TZephra& z = *f.Engine;
  z.SetLoadOptions(loVariants);
  z.LoadData("X", "50Hz", 0);
  ASSERT_TRUE(z.DataLoaded());
  z.LoadData("X", "60Hz", 0);
  EXPECT_FALSE(z.DataLoaded());
  EXPECT_EQ(z.Typename(), "");
  EXPECT_EQ(z.MainCat(), -1);
  // True is the value of a cleared engine; a loaded row without this setting gives false instead,
  // as the test with missing columns shows.
  EXPECT_TRUE(z.SilentNotification());
  EXPECT_EQ(z.AddFileList->Count(), 0);
  EXPECT_FALSE(z.SecDataSet().HasData);
}

// A catalogue whose tables lack most columns: every value takes its documented default.
TEST(LoadData, MissingColumnsGiveTheDefaults) {
  const std::string schema = R"SQL(
CREATE TABLE Typdaten (vtyp TEXT, Frequenz TEXT, MotorID INTEGER, NomData TEXT,
  MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER);
CREATE TABLE Nenndaten (Kennung TEXT);
CREATE TABLE Kategorien (MainCat INTEGER, SubCat INTEGER, SerieID INTEGER);
CREATE TABLE NCC_Values (NCC_Type INTEGER, minPower REAL);
CREATE TABLE Artikel (Artikelnummer TEXT);
CREATE TABLE Varianten (vtyp TEXT, Frequenz TEXT, Pos INTEGER);
INSERT INTO Kategorien VALUES (1, 1, 1);
)SQL";
  // The second argument gives the fixture this reduced schema, so the loader meets columns that do
  // not exist at all, which is a different case from a column holding NULL.
  TLoadFixture f(TypeRowSQL("M", "50Hz", 0), schema);
  TZephra& z = *f.Engine;
  z.LoadData("M", "50Hz", 0);
  ASSERT_TRUE(z.DataLoaded());
  EXPECT_TRUE(z.ShowLF());
  EXPECT_TRUE(z.ShowTD());
  EXPECT_FALSE(z.SilentNotification());
  EXPECT_EQ(z.SerieName(), "");
  EXPECT_EQ(z.GlobaleND().minT1, -1000);
  EXPECT_EQ(z.GlobaleND().minT2, -1000);
  EXPECT_EQ(z.GlobaleND().ControlTyp, ctUnknown);
  EXPECT_EQ(z.SecDataSet().MotorID, -1);
  EXPECT_FALSE(z.SecDataSet().HasData);
  EXPECT_FALSE(z.HasLineField());
}

TEST(LoadData, ConnectedSecondDataSet) {
  const std::string connect = ", Connect_vTyp, Connect_Frequenz, Connect_MotorID";
  // SEC has its own outlet area of 0.5 m², which would give 2 m/s, 2.3 Pa and a static pressure of
  // 498. The expected 486 needs the 0.2 m² of MAIN, so the two areas must differ for the check to
  // mean anything.
  TLoadFixture f(
      TypeRowSQL("MAIN", "50Hz", 0, connect + ", VentiAustritt", ", 'SEC', '60Hz', 0, 0.2") +
      TypeRowSQL("SEC", "60Hz", 0,
                 ", vTypAnzeige, Motortyp, LineField, archiviert, Riementrieb, VentiAustritt",
                 ", 'Second', 'IEC', 'DL1', 1, 1, 0.5") +
      Update("SEC",
             "NennSpg1='400', ERP_Status=2, ERP_Type=4, ERP_air_flow=3600, "
             "ERP_pres_increase=500, MinTemp1=NULL") +
      TypeRowSQL("MAIN2", "50Hz", 0, connect, ", 'SEC', '', 0") + kDLRows);
  TZephra& z = *f.Engine;
  z.LoadData("MAIN", "50Hz", 0);
  const TSecondDS& s = z.SecDataSet();
  ASSERT_TRUE(s.HasData);
  EXPECT_TRUE(z.HasSecDS(false));
  EXPECT_FALSE(z.HasSecDS(true));  // ErP state 2
  EXPECT_EQ(s.vTypAnzeige, "Second");
  EXPECT_TRUE(s.archiviert);
  EXPECT_TRUE(s.Riementrieb);
  EXPECT_EQ(s.NominalData.U, "400");
  EXPECT_EQ(s.NominalData.minT1, -1000);
  // Outlet area and factors of the loaded type split the ErP pressure.
  EXPECT_DOUBLE_EQ(s.NominalData.ERP.PressureStat, 486);
  // Motor id 0 loads the set but no dimensionless data (the id must be above 0).
  EXPECT_EQ(s.DLDaten->DLCurve.pres.NumberOfPoints(), 0);
  // The second type is belt-driven and MAIN is not; loading the connected set must not write its
  // flags into the main type.
  EXPECT_FALSE(z.Riementrieb());

  z.LoadData("MAIN2", "50Hz", 0);  // no frequency: no second data set
  // MAIN left a second data set behind, so this also shows that loading the next type drops it.
  EXPECT_FALSE(z.SecDataSet().HasData);
}

TEST(LoadData, ReloadsNeedALoadedType) {
  TLoadFixture f(TypeRowSQL("R", "50Hz", 0,
                            ", LineField, Connect_vTyp, Connect_Frequenz, "
                            "Connect_MotorID",
                            ", 'LF', 'R2', '50Hz', 0") +
                 TypeRowSQL("R2", "50Hz", 0, ", LineField", ", 'LF'") +
                 "INSERT INTO Kennlinien (ID, Kennung, cTyp, CurveParam) VALUES (1, 'LF', 0, 1);"
                 "INSERT INTO KennlinienPkte VALUES (1, 'LF', 1, 100, 300, 1400, 1, 0.1, 230);"
                 "INSERT INTO KennlinienPkte VALUES (1, 'LF', 2, 200, 100, 1400, 1, 0.1, 230);");
  TZephra& z = *f.Engine;
  // Setting the fan count reloads the curves of a loaded type. Before the first load there is no
  // type to read, so the call must leave the line field empty.
  z.SetFanCount(2);  // nothing loaded: no reload
  EXPECT_EQ(z.LineField().Count(), 0);
  z.SetFanCount(1);
  z.LoadData("R", "50Hz", 0);
  ASSERT_EQ(z.LineField().Count(), 1);
  ASSERT_TRUE(z.SecDataSet().HasData);
  ASSERT_TRUE(z.StartZephraConn());
  z.SetFanCount(2);
  z.StopZephraConn();
  // The second point lies at a flow of 200 for one fan, so two fans in parallel give 400.
  EXPECT_FLOAT_EQ(z.LineField().FGetCurve(0)->pres.FGetPoint(2).X, 400);
  EXPECT_EQ(z.SecDataSet().HasData, true);  // the second data set is not reloaded
  z.RecalcTecData();                        // not a standard-motor type: nothing to do
}

TEST(LoadData, OwnCurrencyListWhenNoneIsHandedIn) {
  TLoadFixture f(
      "INSERT INTO Currency_Data VALUES (1, 'EUR', 'Euro', 1, 'E', 'Preis', 1);"
      "INSERT INTO Currency_Data VALUES (2, 'USD', 'Dollar', 1, '$', 'Preis_USD', 1);");
  TZephra& z = *f.Engine;
  // With no list handed in, the engine reads one from the catalogue and selects a currency, here
  // id 1, whose price column is Preis.
  z.CreateCurrencies();
  ASSERT_NE(z.Currencies, nullptr);
  EXPECT_EQ(z.Currencies->Count(), 2);
  EXPECT_EQ(z.CurrencyID(), 1);
  EXPECT_EQ(z.GCC(), "Preis");
  TCurrencies* own = z.Currencies;
  z.CreateCurrencies();  // a list is there: nothing happens
  EXPECT_EQ(z.Currencies, own);
}

}  // namespace
}  // namespace zephra
