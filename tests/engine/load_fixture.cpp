/*
 * Builds the SQL text of a small test catalogue and pairs the database made from it with an engine
 * set up to read it. The two functions only return text; the fixture's constructor joins schema
 * and rows into one script, hands it to the test catalogue and points the engine at that
 * catalogue's folder. Type rows and the schema's single series row share the ids 1, 1, 1, so a
 * change to one side has to be made on the other.
 */
#include "engine/load_fixture.h"

namespace zephra {

// The tables declare no keys, uniqueness or NOT NULL, so a test can insert duplicate, incomplete
// or unmatched rows in whatever order it likes. NOCASE on columns such as vtyp, Frequenz and
// Kennung makes 'nd_a' equal 'ND_A' in comparisons; Cat_ID and the article numbers lack it and
// compare exactly.
std::string LoadSchemaSQL() {
  // The INSERT at the end names no columns, so its six values follow the declared order of
  // Kategorien: adding or moving a column there means changing that row too.
  return R"SQL(
CREATE TABLE Typdaten (vtyp TEXT COLLATE NOCASE, Frequenz TEXT COLLATE NOCASE, MotorID INTEGER,
  Motortyp TEXT, Phase TEXT, NomData TEXT, LineField TEXT, NoiseData TEXT, DefinedArea TEXT,
  MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER, vTypAnzeige TEXT,
  Typanzeige TEXT, Spg_Variante TEXT, archiviert INTEGER, EX_Ventilator INTEGER,
  Riementrieb INTEGER, ErPField INTEGER, VentiAustritt REAL, KurzBeschreibung TEXT,
  Beschreibung TEXT, PDFFile TEXT, TypCode TEXT, Betriebsanleitung TEXT, KE_PDF TEXT,
  Notification TEXT, Notification_PDF TEXT, Notification_Silent INTEGER, Aufbauschema TEXT,
  AufbauPDF TEXT, ProduktInfo TEXT, LogoFile TEXT, ShowLF INTEGER, ShowTD INTEGER,
  Connect_vTyp TEXT, Connect_Frequenz TEXT, Connect_MotorID INTEGER, NCC_Type INTEGER,
  ZusatzDL TEXT, ZusatzDL2 TEXT);
CREATE TABLE Nenndaten (Kennung TEXT COLLATE NOCASE, NennSpg1 TEXT, NennSpg2 TEXT,
  NennFreq1 TEXT, NennFreq2 TEXT, NennStrom1 REAL, NennStrom2 REAL, NennLeist1 REAL,
  NennLeist2 REAL, NennDreh1 REAL, NennDreh2 REAL, NennTemp1 REAL, NennTemp2 REAL,
  VoltAtIN1 TEXT, VoltAtIN2 TEXT, MinTemp1 REAL, MinTemp2 REAL, Kondensator1 REAL,
  Kondensator2 REAL, minPressure1 REAL, minPressure2 REAL, KFactor REAL, Schutzart TEXT,
  DeltaStrom REAL, IA_IN REAL, Kommentar TEXT, ERP_Type INTEGER, ERP_air_flow REAL,
  ERP_pres_increase REAL, ERP_speed INTEGER, ERP_grade_n INTEGER, ERP_overall_eff REAL,
  ERP_power_input REAL, ERP_Status INTEGER, ERP_eff_Lot11 REAL, ERP_Lot11_PDF TEXT,
  max_tR REAL, max_tR_derate REAL, Dichte REAL, Eff_Klasse TEXT, ControlType INTEGER,
  ECminControl REAL, ECmaxControl REAL, ECNomSpeed REAL);
CREATE TABLE Kategorien (Cat_ID TEXT, MainCat INTEGER, SubCat INTEGER, SerieID INTEGER,
  SerieName TEXT, SortPos INTEGER);
CREATE TABLE Kennlinien (ID INTEGER, Kennung TEXT COLLATE NOCASE, FestSpg INTEGER,
  cTyp INTEGER, CurveParam REAL, cColor INTEGER, U_Typ TEXT, cLegende TEXT,
  cLegende_XPos REAL, cLegende_YPos REAL, Info TEXT, ShowDB INTEGER, cDensity REAL,
  Log_Scale INTEGER);
CREATE TABLE KennlinienPkte (ID INTEGER, Kennung TEXT COLLATE NOCASE, Pos INTEGER,
  Volumenstrom REAL, Stat_Druck REAL, Drehzahl REAL, I_Ges REAL, P_Ges REAL, U_Ges REAL);
CREATE TABLE DL_Kennlinie (Kennung TEXT COLLATE NOCASE, Log_Scale INTEGER, cDensity REAL,
  Raddurchmesser REAL, minN REAL, maxN REAL, Pmax REAL, Pmin REAL, xfakt0 REAL, xfakt1 REAL,
  xfakt2 REAL, nLWA REAL, MotBGmin INTEGER, MotBGmax INTEGER, MotPmin REAL, MotPmax REAL);
CREATE TABLE DL_KennlinienPkte (Kennung TEXT COLLATE NOCASE, Pos INTEGER, VolZahl REAL,
  DruckZahl REAL, LeistZahl REAL, LWA REAL);
CREATE TABLE Schalldaten (Kennung TEXT COLLATE NOCASE, MainType TEXT, Oktavband_IN TEXT,
  Oktavband_OUT TEXT, Oktavband_CAS TEXT, Delta_IN REAL, Delta_OUT REAL, Delta_CAS REAL,
  Mounting_IN TEXT, Mounting_OUT TEXT, Mounting_CAS TEXT, LOG REAL);
CREATE TABLE Schallpunkte (Kennung TEXT COLLATE NOCASE, Point_ID INTEGER, LwA REAL,
  show INTEGER, m REAL, n REAL);
CREATE TABLE Def_Bereiche (Kennung TEXT COLLATE NOCASE, FieldNo INTEGER, Variante TEXT,
  FieldLvl INTEGER, FieldDef TEXT, FieldColor INTEGER, FieldTyp TEXT, FieldDensity REAL,
  FieldLabel TEXT, LabelVol REAL, Labeldp REAL, LabelSize INTEGER, LabelColor INTEGER,
  LabelStyle INTEGER);
CREATE TABLE Def_BereichePkte (FKennung TEXT COLLATE NOCASE, FNo INTEGER, PointID INTEGER,
  Airflow REAL, Pressure REAL);
CREATE TABLE NCC_Values (NCC_Type INTEGER, minPower REAL, N REAL, A REAL, B REAL, X REAL);
CREATE TABLE Add_Files (Kennung TEXT COLLATE NOCASE, Show_Pos INTEGER, LangID TEXT,
  Filename TEXT, FileType TEXT, Folder TEXT);
CREATE TABLE Artikel (Artikelnummer TEXT, Preis REAL);
CREATE TABLE Varianten (VarID INTEGER, LinkedID INTEGER, vtyp TEXT COLLATE NOCASE,
  Frequenz TEXT COLLATE NOCASE, MotHst INTEGER, Pos INTEGER, Artikel_Nr TEXT, LangID TEXT,
  Bezeichnung TEXT, DrawingFile TEXT, Gewicht REAL, maxN REAL, MotBG TEXT, MotPol TEXT,
  MotBF TEXT, MotPow REAL, MotFreq REAL);
CREATE TABLE MOTOR (Herst_Kennung INTEGER, Baugroesse TEXT, Polzahl TEXT, Bauform TEXT,
  NennLeistung REAL, Frequenz REAL, ArtNr TEXT, NennDrehzahl REAL, Gewicht REAL);
CREATE TABLE ErP_Values (ErP_Type INTEGER, UpTo_KW REAL, N1 REAL, Y1 REAL, Z1 REAL, N2 REAL,
  Y2 REAL, Z2 REAL);
CREATE TABLE Currency_Data (ID INTEGER, Code TEXT, Bezeichnung TEXT, Freigabe INTEGER,
  Symbol TEXT, DBColumn TEXT, CalcFact REAL);
INSERT INTO Kategorien VALUES ('1.1.1', 1, 1, 1, 'Serie A', 1);
)SQL";
}

// The arguments are spliced in as they stand: a quote inside vtyp or freq must already be doubled,
// and text in extraValues brings its own quotes. With ", Phase" and ", 'x'" the lists end in
// "Serie_ID, Phase" and "1, 'x'", so both extras need the same count and order.
std::string TypeRowSQL(const std::string& vtyp, const std::string& freq, int motorID,
                       const std::string& extraColumns, const std::string& extraValues) {
  // NomData and Kennung get the same "ND_" text, which ties the two rows together; columns not
  // named stay NULL. Two calls for one vtyp with different frequencies give two Nenndaten rows of
  // the same Kennung.
  return "INSERT INTO Typdaten (vtyp, Frequenz, MotorID, NomData, MainKategorie, SubKategorie, "
         "Serie_ID" +
         extraColumns + ") VALUES ('" + vtyp + "', '" + freq + "', " + std::to_string(motorID) +
         ", 'ND_" + vtyp + "', 1, 1, 1" + extraValues +
         ");\nINSERT INTO Nenndaten (Kennung) "
         "VALUES ('ND_" +
         vtyp + "');\n";
}

// The schema precedes the rows because their inserts need its tables, and a schema passed by a
// test must create each table its rows use. COMMIT follows the rows directly, so their last
// statement must end with a semicolon; empty rows leave just the schema. Catalogue is declared
// before Engine, so it is built first and destroyed last.
TLoadFixture::TLoadFixture(const std::string& rows, const std::string& schema)
    : Catalogue(std::make_unique<TTestCatalogue>("BEGIN;" + schema + rows + "COMMIT;")),
      Engine(std::make_unique<TZephra>()) {
  // No type is loaded here: a test calls LoadData itself once the fixture exists.
  Engine->SetProvider(TTestCatalogue::kProvider);
  Engine->SetSource(Catalogue->Folder());
  Engine->SetCatalog(TTestCatalogue::kCatalog);
  Engine->SetDBMode(TDBmode::dbmRead);
  // The partial-load points belong to the operating-point tests.
  Engine->CustomOPEdit = true;
}

}  // namespace zephra
