/*
 * Makes a small fan catalogue as one SQL script and sets an engine on top of it for tests.
 * SearchCatalogueSQL joins the table definitions, the fixed rows and a test's own statements, and
 * TSearchFixture hands that script to TTestCatalogue. ConnectTo then points first the currency
 * list and after it the engine at the resulting folder, so both read the same data through
 * settings of their own. The engine borrows the loaded currency list, so the fixture owns both and
 * stops the engine's connection before it lets go of any member. OpenFilter stands apart and gives
 * a filter to narrow field by field.
 */
#include "tests/support/search_catalogue_fixture.h"

#include "engine/currencies.h"

namespace zephra {

namespace {

// Text keys compare without case, as in the catalogue.
constexpr char kSchema[] = R"SQL(
CREATE TABLE Kategorien (Cat_ID TEXT COLLATE NOCASE, MainCat INTEGER, SubCat INTEGER,
  SerieID INTEGER, SerieName TEXT COLLATE NOCASE, SortPos INTEGER, Cat_Text TEXT, PicName TEXT,
  AllowedIEC TEXT, AppIDs TEXT, ShowBoxSize BOOLEAN, ShowRail BOOLEAN, ShowExtVent BOOLEAN,
  ShowRTPos BOOLEAN);
CREATE TABLE Typdaten (vtyp TEXT COLLATE NOCASE, Frequenz TEXT COLLATE NOCASE, MotorID INTEGER,
  Motortyp TEXT COLLATE NOCASE, Phase TEXT COLLATE NOCASE, NomData TEXT COLLATE NOCASE,
  MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER, vTypAnzeige TEXT COLLATE NOCASE,
  Typanzeige TEXT COLLATE NOCASE, Spg_Variante TEXT COLLATE NOCASE, SuchSpg TEXT COLLATE NOCASE,
  archiviert BOOLEAN, EX_Ventilator BOOLEAN, AMCA_Fan BOOLEAN, Riementrieb BOOLEAN,
  maxAirflow REAL, maxPressure REAL, KurzBeschreibung TEXT, Beschreibung TEXT, PDFFile TEXT,
  ZusatzDL TEXT);
CREATE TABLE Nenndaten (Kennung TEXT COLLATE NOCASE, ERP_Status INTEGER, ERP_grade_n INTEGER);
CREATE TABLE Platzbedarf (vtyp TEXT COLLATE NOCASE, MainCat INTEGER, SubCat INTEGER,
  BG_Laufrad INTEGER, MStrut REAL, MTopRail REAL, MBottomRail REAL, MExtVentilation REAL,
  FWidth REAL, FHeight REAL, FLength REAL, FAirWidth REAL, FAirHeight REAL, FAirLength REAL,
  maxHorizontal INTEGER, maxVertikal INTEGER, maxOversize REAL, maxWidthOversize REAL,
  maxHeightOversize REAL, OffsetWidth REAL, OffsetHeight REAL);
CREATE TABLE Varianten (vtyp TEXT COLLATE NOCASE, Frequenz TEXT COLLATE NOCASE, MotHst INTEGER,
  Pos INTEGER, Artikel_Nr TEXT COLLATE NOCASE, LangID TEXT COLLATE NOCASE,
  Bezeichnung TEXT COLLATE NOCASE, CatPicture TEXT, AText TEXT, Gewicht REAL, MotBG TEXT,
  MotPow REAL, Ventilatoren TEXT, AccID_Basic TEXT, AccID_Add TEXT);
CREATE TABLE Artikel (Artikelnummer TEXT COLLATE NOCASE, LangID TEXT COLLATE NOCASE,
  Artikeltyp INTEGER, Rabattfaehig BOOLEAN, max_Rabatt REAL, Preis REAL, Preis_USD REAL);
CREATE TABLE ZubDoku (ArtNo TEXT COLLATE NOCASE, AccType TEXT COLLATE NOCASE,
  KurzBezeichnung TEXT, Pic_Kennung TEXT, PDFFile TEXT, AText_Kennung TEXT,
  KBText_Kennung TEXT, Breite REAL, Hoehe REAL, Tiefe REAL, Gewicht REAL, ZusatzBS TEXT,
  ZusatzDL TEXT);
CREATE TABLE Zubehoer (AccID TEXT COLLATE NOCASE, AccArtNr TEXT COLLATE NOCASE, SortPos INTEGER);
CREATE TABLE Ventilatoren (VentID TEXT COLLATE NOCASE, VentArtNr TEXT COLLATE NOCASE,
  Standard BOOLEAN, SortPos INTEGER);
CREATE TABLE Add_Files (Kennung TEXT COLLATE NOCASE, Show_Pos INTEGER, LangID TEXT,
  Filename TEXT, FileType TEXT, Folder TEXT);
CREATE TABLE AccAdd_Files (Kennung TEXT COLLATE NOCASE, Show_Pos INTEGER, LangID TEXT,
  Filename TEXT, FileType TEXT, Folder TEXT);
CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released BOOLEAN, LangName TEXT,
  ShortCut TEXT);
CREATE TABLE Translations (ID TEXT COLLATE NOCASE, de TEXT COLLATE NOCASE, en TEXT COLLATE NOCASE);
CREATE TABLE ERP_States (ERPState INTEGER, ERP_String TEXT);
CREATE TABLE GridPos (GridID TEXT, FanCount INTEGER, GridData TEXT);
CREATE TABLE Currency_Data (ID INTEGER, Code TEXT, Bezeichnung TEXT, Freigabe BOOLEAN,
  Symbol TEXT, DBColumn TEXT, CalcFact REAL);
)SQL";

// Series 1.1.1 WAX and 1.1.2 WAXO (axial), 3.5.1 RBR (belt drive), 5.1.1 O'SERIE (a quote
// in the name), 9.1.1 VELSTRA RF (retrofit grid) and 9.1.2 XRC (grid); main category 4 has
// no sub category or series rows.
constexpr char kRows[] = R"SQL(
INSERT INTO Kategorien VALUES
 ('1.0.0',1,0,0,'',1,'Axial','Cat_1.png',NULL,'1;2',0,0,0,0),
 ('1.1.0',1,1,0,'',1,'Wandaxial','Cat_11.png',NULL,NULL,0,0,0,0),
 ('1.1.1',1,1,1,'WAX',1,'WAX Text','Cat_111.png',NULL,NULL,0,0,0,0),
 ('1.1.2',1,1,2,'WAXO',2,'WAXO Text','Cat_112.png',NULL,NULL,0,0,0,0),
 ('3.0.0',3,0,0,'',3,'Radial','Cat_3.png',NULL,NULL,0,0,0,0),
 ('3.5.0',3,5,0,'',5,'Riementrieb','Cat_35.png',NULL,NULL,0,0,0,0),
 ('3.5.1',3,5,1,'RBR',1,'RBR Text','Cat_351.png','3',NULL,0,0,0,1),
 ('4.0.0',4,0,0,'',4,'Dach','Cat_4.png',NULL,NULL,0,0,0,0),
 ('5.0.0',5,0,0,'',5,'Kanal','Cat_5.png',NULL,NULL,0,0,0,0),
 ('5.1.0',5,1,0,'',1,'Kanal 1','Cat_51.png',NULL,NULL,0,0,0,0),
 ('5.1.1',5,1,1,'O''SERIE',1,'O Text','Cat_511.png',NULL,NULL,0,0,0,0),
 ('9.0.0',9,0,0,'',9,'Wand','Cat_9.png',NULL,NULL,1,1,1,0),
 ('9.1.0',9,1,0,'',1,'Wand EC','Cat_91.png',NULL,NULL,1,1,1,0),
 ('9.1.1',9,1,1,'VELSTRA RF',1,'Retrofit','Cat_911.png',NULL,NULL,1,1,1,0),
 ('9.1.2',9,1,2,'XRC',2,'XRC Text','Cat_912.png',NULL,NULL,1,1,1,0);
INSERT INTO Typdaten VALUES
 ('WAX 250','50Hz',0,'AC','1','ND-WAX250',1,1,1,'WAX 250-4E','WAX 250 1~230V','1x230V 50Hz','230',0,0,0,0,2000,200,'KB-WAX','PI-WAX','PI_WAX.pdf',NULL),
 ('WAX 315','60Hz',0,'AC','3','ND-WAX315',1,1,1,'WAX 315-4D','WAX 315 3~460V','3x460V 60Hz','460',0,1,0,0,4000,300,'KB-WAX','PI-WAX','PI_WAX.pdf',NULL),
 ('WAXO 400','50Hz',0,'EC','3','ND-WAXO400',1,1,2,'WAXO 400-EC','WAXO 400 3~400V','3x400V 50Hz','380-480;400',1,0,1,0,6000,500,'KB-WAXO','PI-WAXO','PI_WAXO.pdf',NULL),
 ('RBR 500','50Hz',3,'IEC','3','ND-RBR500',3,5,1,'RBR 500','RBR 500 3~400V','3x400V 50Hz','400',0,0,0,1,10000,1500,'KB-RBR','PI-RBR','PI_RBR.pdf',NULL),
 ('XRC 400','50Hz',0,'EC','3','ND-XRC400',9,1,2,'XRC 400-EC','XRC 400','3x400V 50Hz','380-480;400',0,0,0,0,5000,800,'KB-XRC','PI-XRC','PI_XRC.pdf',NULL),
 ('VELSTRA RF 355','50Hz',0,'EC','3','ND-VRF355',9,1,1,'VELSTRA RF 355-EC','VRF 355','3x400V 50Hz','400',0,0,0,0,3000,700,'KB-VRF','PI-VRF','PI_VRF.pdf',NULL),
 ('OB 200','50Hz',0,'AC','1','ND-OB200',5,1,1,'O''B 200','O"B 200','1x230V 50Hz','230',0,0,0,0,1000,150,'KB-OB','PI-OB','PI_OB.pdf',NULL),
 ('TREE ONLY','50Hz',0,'AC','3','ND-MISSING',1,1,1,'TREE ONLY','TREE ONLY','3x400V 50Hz','400',0,0,0,0,9000,900,'KB-T','PI-T','PI_T.pdf',NULL),
 ('ROOF 120','50Hz',0,'EC','1','ND-ROOF120',4,1,1,'ROOF 120','ROOF 120','1x230V 50Hz','230',0,0,0,0,1500,250,'KB-R','PI-R','PI_R.pdf',NULL);
INSERT INTO Nenndaten VALUES ('ND-WAX250',5,40),('ND-WAX315',2,30),('ND-WAXO400',0,NULL),
 ('ND-RBR500',5,62),('ND-XRC400',6,55),('ND-VRF355',5,50),('ND-OB200',5,45),('ND-ROOF120',5,50);
INSERT INTO Platzbedarf VALUES
 ('WAX 250',1,1,250,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('WAX 315',1,1,315,0,0,0,0,400,410,300,0,0,0,0,0,0,0,0,0,0),
 ('WAXO 400',1,1,400,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('RBR 500',3,5,500,0,0,0,0,900,950,700,0,0,0,0,0,0,0,0,0,0),
 ('XRC 400',9,1,400,20,60,60,150,600,600,500,640,640,760,4,3,100,150,150,20,20),
 ('VELSTRA RF 355',9,1,355,20,50,50,0,550,550,450,560,560,700,4,4,100,150,150,20,20),
 ('OB 200',5,1,200,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('TREE ONLY',1,1,250,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('ROOF 120',4,1,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0);
INSERT INTO Varianten VALUES
 ('WAX 250','50Hz',0,1,'120100','V-WAX250','120 WAX 250-4E','pic_wax.png','AT-WAX',12.5,NULL,NULL,'V-SET',NULL,NULL),
 ('WAX 250','50Hz',0,2,'120101','V-WAX250S','WAX 250-4E 120 Schalter','pic_wax.png','AT-WAX',13,NULL,NULL,NULL,NULL,NULL),
 ('WAX 315','60Hz',0,1,'130200','V-WAX315','WAX 315-4D','pic_wax.png','AT-WAX',20,NULL,NULL,NULL,NULL,NULL),
 ('WAXO 400','50Hz',0,1,'340120','V-WAXO','WAXO 400-EC','pic_waxo.png','AT-WAXO',25,NULL,NULL,NULL,NULL,NULL),
 ('RBR 500','50Hz',3,1,'500100','V-RBR','RBR 500 4kW','pic_rbr.png','AT-RBR',120,'112M',4,NULL,'RBR-B',NULL),
 ('OB 200','50Hz',0,1,'120777','V-OB','O''B 200','pic_ob.png','AT-OB',5,NULL,NULL,NULL,NULL,NULL),
 ('ROOF 120','50Hz',0,1,'120555','V-ROOF','ROOF 120 EC','pic_roof.png','AT-R',8,NULL,NULL,NULL,NULL,NULL);
INSERT INTO Artikel VALUES
 ('120100','A-120100',1,1,30,100.004,110.556),('120101','A-120101',1,1,30,105,115),
 ('130200','A-130200',1,1,30,200,220),('340120','A-340120',1,0,0,300,330),
 ('500100','A-500100',1,1,20,1500,1650),('120777','A-120777',1,1,20,50,55),
 ('ACC-1','ACC_GRILL',0,1,40,25.5,28.125),('ACC-2','ACC_NOKB',0,0,0,10,11),
 ('ACC-3','ACC_DAMPER',0,1,150,70,77),('WD-100','WD_1',3,0,0,5,6),('WD-200','WD_2',3,0,0,6,7),
 ('RT-1','RT_1',0,1,10,250.456,300.129),('VA-1','VA_1',1,1,10,80,90),('VA-2','VA_2',1,1,10,95,105.556);
INSERT INTO ZubDoku VALUES
 ('120100',NULL,'WAX250-SC',NULL,'zd.pdf',NULL,NULL,300,0.5,0.5,99,'B=2','ADD-FAN'),
 ('ACC-1','GRILL','Grill','p_acc1.png','acc1.pdf','AT-ACC1','KB-ACC1',400,400,0.5,2.5,'A=1','ADDACC-1'),
 ('ACC-2','GRILL','Grill 2','p_acc2.png',NULL,NULL,NULL,400,400,10,1,NULL,NULL),
 ('ACC-3','DAMPER','Klappe','p_acc3.png','acc3.pdf','AT-ACC3','KB-ACC3',300,300,120,4,NULL,NULL),
 ('WD-100','M 4kW 400V','WD 100','p_wd.png',NULL,NULL,'KB-WD',0,0,0,0,NULL,NULL),
 ('WD-200','M 7kW 400V','WD 200','p_wd.png',NULL,NULL,'KB-WD',0,0,0,0,NULL,NULL),
 ('RT-1','Riementrieb','Riementrieb','p_rt.png',NULL,NULL,'KB-RT',0,0,0,30,NULL,NULL),
 ('VA-1',NULL,'VA 1',NULL,NULL,NULL,NULL,0,0,0,0,NULL,NULL),
 ('VA-2',NULL,'VA 2',NULL,NULL,NULL,NULL,0,0,0,0,NULL,NULL);
INSERT INTO Zubehoer VALUES ('RBR-B','ACC-1',1),('RBR-B','RT-1',2),('OTHER','ACC-3',1);
INSERT INTO Ventilatoren VALUES ('V-SET','VA-1',0,1),('V-SET','VA-2',1,2),('V-NOSTD','VA-2',0,1);
INSERT INTO Add_Files VALUES ('ADD-FAN',2,'T_MAN','man.pdf','ftpdf','Docs'),
 ('ADD-FAN',1,'T_DS','ds.pdf','ftpdf','Docs');
INSERT INTO AccAdd_Files VALUES ('ADDACC-1',1,'T_ACC','acc.pdf','ftpdf','AccDocs');
INSERT INTO Releases VALUES (1,1031,1,'Deutsch','de'),(2,1033,1,'English','en'),
 (3,1036,0,'Francais','fr');
INSERT INTO Translations VALUES ('ACC_GRILL','Schutzgitter','Guard grille'),
 ('ACC_DAMPER','Klappe','Damper'),('ACC_NOKB','Gitter ohne','Grille without');
INSERT INTO ERP_States VALUES (0,'not affected'),(2,'not compliant'),(5,'ErP "2015"');
INSERT INTO GridPos VALUES ('2x2',3,'1,1;1,0'),('3x2',6,'1,1,1;1,1,1'),('2x2',4,'1,1;1,1');
INSERT INTO Currency_Data VALUES (1,'EUR','Euro',1,'EUR','Preis',1),
 (2,'USD','US-Dollar',1,'$','Preis_USD',1.1);
)SQL";

}  // namespace

// Extra lands between the fixed rows and COMMIT, so it must consist of complete statements, the
// last one closed by a semicolon, and it can use the tables of kSchema. The rows are tied together
// by text keys, and some keys lead nowhere: TREE ONLY names ND-MISSING, which has no row in
// Nenndaten, and has no variant either, while the variant of ROOF 120 carries article 120555,
// which has no row in Artikel. Filling such a gap changes which case the type stands for. In V-SET
// the standard entry is VA-2, the second by SortPos, so first and standard differ.
std::string SearchCatalogueSQL(const std::string& Extra) {
  // One transaction: the file is written once.
  return std::string("BEGIN;") + kSchema + kRows + Extra + "COMMIT;";
}

// Works for the currency list as well as for the engine, since both are connection owners. The
// owner is given the folder and not the catalogue object, so the caller has to keep Catalogue
// alive for as long as the owner reads from it. The read mode fits a catalogue whose content is
// fixed by its script: a test that needs other rows passes them as Extra instead of writing
// through the engine.
void ConnectTo(TConnectionOwner& Owner, const TTestCatalogue& Catalogue) {
  Owner.SetProvider(TTestCatalogue::kProvider);
  Owner.SetSource(Catalogue.Folder());
  Owner.SetCatalog(TTestCatalogue::kCatalog);
  Owner.SetDBMode(TDBmode::dbmRead);
}

// Extra reaches the database only through the script, so it has to be known when the fixture is
// made. The initializers follow the member order of the header, with the catalogue first, because
// both connections set up in the body need its folder. The body then runs from the list to the
// engine: connect and load the currencies, connect the engine, give it the list, choose the
// currency and start the connection.
TSearchFixture::TSearchFixture(const std::string& Extra)
    : Catalogue(std::make_unique<TTestCatalogue>(SearchCatalogueSQL(Extra))),
      Currencies(std::make_unique<TCurrencies>()),
      Engine(std::make_unique<TZephra>()) {
  ConnectTo(*Currencies, *Catalogue);
  // The list needs its table name before LoadFromDB. The engine is given none, as it is not a list
  // of one table.
  Currencies->SetTable("Currency_Data");
  Currencies->LoadFromDB();
  ConnectTo(*Engine, *Catalogue);
  // A plain pointer: the fixture remains the owner, and the list must outlive the engine's use of
  // it. It is set before the currency is chosen, so that the engine already has the loaded list at
  // that point.
  Engine->Currencies = Currencies.get();
  // 1 is the ID of the EUR row in Currency_Data, whose DBColumn is Preis; ID 2 is USD with
  // Preis_USD. Article 120100, for example, has 100.004 in the first column and 110.556 in the
  // second, so a test that expects euro prices depends on this ID matching the row.
  Engine->SetCurrencyID(1);
  // Comes last, when source, currency list and currency are all set. The destructor holds the
  // matching StopZephraConn.
  Engine->StartZephraConn();
}

// The body of a destructor runs before the members go, so the connection is stopped while the
// currency list and the catalogue still exist. The members are then destroyed in reverse order of
// declaration: engine, currencies, catalogue. Reordering them in the header would leave the engine
// with a pointer to a list that is already gone, or take the catalogue away first.
TSearchFixture::~TSearchFixture() { Engine->StopZephraConn(); }

TSearchFilter OpenFilter() {
  TSearchFilter filter;
  filter.Clear();
  // Set after Clear, so that the reset cannot overwrite it. 0 would not do for "no motor id",
  // because it is a value in the data: eight of the nine Typdaten rows have MotorID 0, and only
  // RBR 500 has 3.
  filter.MotorID = -1;
  return filter;
}

}  // namespace zephra
