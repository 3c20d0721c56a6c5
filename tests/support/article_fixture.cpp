/*
 * Builds the SQL script of a small test catalogue and connects an engine to a catalogue folder.
 * The script creates its tables empty, apart from two currencies, and appends the caller's rows
 * inside the same transaction. The two functions share no state: the caller has to run the script
 * into a database in the folder before ConnectEngine is of use. ConnectEngine hands over all
 * settings first and opens the connection as its last step.
 */
#include "tests/support/article_fixture.h"

#include "base/db/connection_owner.h"
#include "engine/zephra.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {

// Rows is pasted in unchanged, so it must hold whole statements, the last one closed with a
// semicolon, because COMMIT follows it. It may be empty, which leaves the tables and the two
// currencies. It must not begin or end a transaction itself, since SQLite refuses a BEGIN inside
// another.
std::string ArticleCatalogueSQL(const std::string& Rows) {
  // The currency rows are inserted by position, so a column added to Currency_Data needs a value
  // in both. Their DBColumn entries name price columns of Artikel and have to follow if those are
  // renamed.
  return R"SQL(
BEGIN;
CREATE TABLE Artikel(Artikelnummer TEXT COLLATE NOCASE, KdArtNr TEXT, LangID TEXT,
  Artikeltyp INTEGER, Rabattfaehig INTEGER, max_Rabatt REAL, Preis REAL, Preis_USD REAL);
CREATE TABLE ZubDoku(ArtNo TEXT COLLATE NOCASE, AccType TEXT, KurzBezeichnung TEXT,
  Pic_Kennung TEXT, PDFFile TEXT, ZeichnungsKennung TEXT, AText_Kennung TEXT,
  KBText_Kennung TEXT, Breite REAL, Hoehe REAL, Tiefe REAL, Gewicht REAL, ZusatzBS TEXT,
  ZusatzDL TEXT, DV_Faktor REAL, DV_xHoch REAL);
CREATE TABLE Zubehoer(AccID TEXT COLLATE NOCASE, AccArtNr TEXT COLLATE NOCASE,
  SortPos INTEGER, Std_Count INTEGER, Min_Count INTEGER, Fixed INTEGER, AccIncluded INTEGER);
CREATE TABLE Ventilatoren(VentID TEXT COLLATE NOCASE, VentArtNr TEXT COLLATE NOCASE,
  Standard INTEGER, SortPos INTEGER);
CREATE TABLE AccAdd_Files(Kennung TEXT COLLATE NOCASE, Show_Pos INTEGER, LangID TEXT,
  Filename TEXT, FileType TEXT, Folder TEXT);
CREATE TABLE Varianten(VarID INTEGER, LinkedID INTEGER, vtyp TEXT COLLATE NOCASE,
  Frequenz TEXT COLLATE NOCASE, MotHst INTEGER, Pos INTEGER, Artikel_Nr TEXT, LangID TEXT,
  Bezeichnung TEXT, DrawingFile TEXT, StepFile TEXT, DXFFile TEXT, IFCFile TEXT, IFC_ID TEXT,
  CatPicture TEXT, Schaltbild TEXT, AText TEXT, FestSpg INTEGER, Gewicht REAL, maxN REAL,
  AccID_Basic TEXT, AccID_Add TEXT, Ventilatoren TEXT, MotInArtNo INTEGER, Laenge REAL,
  Breite REAL, Hoehe REAL, TLSType TEXT, MotBG TEXT COLLATE NOCASE, MotPol TEXT,
  MotBF TEXT COLLATE NOCASE, MotPow REAL, MotFreq REAL);
CREATE TABLE MOTOR(DB_ID INTEGER, Herst_Kennung INTEGER, Baugroesse TEXT COLLATE NOCASE,
  Polzahl TEXT, Bauform TEXT COLLATE NOCASE, NennLeistung REAL, Frequenz REAL, ArtNr TEXT,
  Spannung TEXT, LeistungAusl REAL, Wirkungsgrad REAL, Hersteller TEXT, ISOKlasse TEXT,
  Schutzart TEXT, NennDrehzahl REAL, NennStrom REAL, Leistung1 REAL, Leistung2 REAL,
  Leistung3 REAL, Strom1 REAL, Strom2 REAL, Strom3 REAL, Drehzahl1 REAL, Drehzahl2 REAL,
  Drehzahl3 REAL, Sicherheit REAL, Gewicht REAL, Wellendurchmesser REAL, Motorschutz TEXT,
  ETA_RT REAL, Effizienzklasse TEXT, HtDef TEXT, CalcEta INTEGER);
CREATE TABLE Motor_HtDef(HtID TEXT COLLATE NOCASE, A REAL, B REAL, C REAL, D REAL, E REAL);
CREATE TABLE ErP_Values(ErP_Type INTEGER, UpTo_KW REAL, N1 REAL, Y1 REAL, Z1 REAL, N2 REAL,
  Y2 REAL, Z2 REAL);
CREATE TABLE DrawingData(Drawing_ID TEXT COLLATE NOCASE, Picture TEXT, Content TEXT,
  Orientation INTEGER, FontSize INTEGER, PositionX INTEGER, PositionY INTEGER);
CREATE TABLE TLS_TechData(Typ TEXT COLLATE NOCASE, Variante TEXT, Location TEXT,
  Application TEXT, Voltage TEXT, Frequency TEXT, NoiseDistance REAL, Fan_Power REAL,
  Fan_Current REAL, DataType INTEGER, Heat_Conn TEXT, InletTemp TEXT, PreTemp TEXT,
  ReturnTemp TEXT, Horizontal INTEGER, Vertical INTEGER, RevDoor INTEGER,
  min_MountingHeight REAL, max_MountingHeight REAL, max_Length REAL, max_OutletHeight REAL,
  Length REAL);
CREATE TABLE TLS_Steps(Typ TEXT COLLATE NOCASE, Step INTEGER, Airflow REAL,
  NoisePressure REAL, HeatPower TEXT, DataSet1 TEXT, DataSet2 TEXT, DataSet3 TEXT);
CREATE TABLE Currency_Data(ID INTEGER, Code TEXT, Bezeichnung TEXT, Freigabe INTEGER,
  Symbol TEXT, DBColumn TEXT, CalcFact REAL);
INSERT INTO Currency_Data VALUES(1, 'EUR', 'Euro', 1, 'EUR', 'Preis', 1),
  (2, 'USD', 'Dollar', 1, 'USD', 'Preis_USD', 1.1);
)SQL" + Rows +
         "\nCOMMIT;";
}

// Provider and catalogue name come from the constants of TTestCatalogue; the folder is what tells
// one test's catalogue from another's.
void ConnectEngine(TZephra& z, const std::string& Folder) {
  z.SetProvider(TTestCatalogue::kProvider);
  z.SetSource(Folder);
  z.SetCatalog(TTestCatalogue::kCatalog);
  z.SetDBMode(TDBmode::dbmRead);
  // Comes last so that the provider, source, catalogue and mode are in place when the connection
  // starts.
  z.MyADOCom().StartConn();
}

}  // namespace zephra
