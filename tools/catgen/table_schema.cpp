/*
 * Describes the catalogue's tables as data and turns the descriptions into SQL. Builder functions
 * return TableDef values holding a name, the columns in order and the index lists. CreateTable
 * makes a table and its indexes from such a value, and RowWriter prepares an INSERT from one and
 * fills it by column name. The table has to exist before a RowWriter is constructed for it, and
 * both should get the same TableDef, because the INSERT names every column in it.
 */
#include "tools/catgen/table_schema.h"

#include <algorithm>
#include <cctype>

namespace zephra::catgen {

namespace {

// One-letter aliases keep the column lists below readable as tables. T and M give the same SQL
// type, and D is used only by History; the other date columns here are plain T.
constexpr ColType I = ColType::Int;
constexpr ColType F = ColType::Float;
constexpr ColType T = ColType::Text;
constexpr ColType M = ColType::Memo;
constexpr ColType B = ColType::Bool;
constexpr ColType D = ColType::Date;

// Double quotes make SQLite read the name as an identifier even where it matches a keyword. The
// name is inserted unchanged, so it must not contain a double quote itself.
std::string Quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// Appends two columns per language in the order of the list, so a shortCut of "de" gives "de" for
// the text and "de_Date" beside it. An empty list adds nothing.
void AddLanguageColumns(TableDef& table, const std::vector<Language>& langs) {
  for (const auto& lang : langs) {
    table.columns.push_back({lang.shortCut, M});
    table.columns.push_back({lang.shortCut + "_Date", T});
  }
}

// The last braces of a TableDef hold its indexes; left empty, as here, the table gets none.
TableDef VersionTable() { return {"Version", {{"OrderPos", I}, {"Version", T}, {"Datum", T}}, {}}; }

TableDef ReleasesTable() {
  return {"Releases",
          {{"IDPos", I}, {"LangID", I}, {"Released", B}, {"LangName", T}, {"ShortCut", T}},
          {}};
}

// Each string in the index list becomes one index, and commas inside a string make it a composite
// one. This table therefore gets two indexes: one on Cat_ID alone and one over MainCat, SubCat and
// SerieID together.
TableDef KategorienTable() {
  return {"Kategorien",
          {{"Cat_ID", T},
           {"MainCat", I},
           {"SubCat", I},
           {"SerieID", I},
           {"SerieName", T},
           {"SortPos", I},
           {"Cat_Text", T},
           {"PicName", T},
           {"AllowedIEC", T},
           {"AppIDs", T},
           {"ShowBoxSize", B},
           {"ShowRail", B},
           {"ShowExtVent", B},
           {"ShowRTPos", B}},
          {"Cat_ID", "MainCat, SubCat, SerieID"}};
}

// Column order within a composite index matters: the first one here serves lookups by vtyp, or by
// vtyp and Frequenz, but not by MotorID alone. The category columns are spelled MainKategorie,
// SubKategorie and Serie_ID, unlike MainCat, SubCat and SerieID in Kategorien, so a join has to
// use both spellings.
TableDef TypdatenTable() {
  return {"Typdaten",
          {{"vtyp", T},
           {"Frequenz", T},
           {"MotorID", I},
           {"Motortyp", T},
           {"Phase", T},
           {"NomData", T},
           {"LineField", T},
           {"NoiseData", T},
           {"DefinedArea", T},
           {"MainKategorie", I},
           {"SubKategorie", I},
           {"Serie_ID", I},
           {"vTypAnzeige", T},
           {"Typanzeige", T},
           {"Spg_Variante", T},
           {"SuchSpg", T},
           {"archiviert", B},
           {"EX_Ventilator", B},
           {"AMCA_Fan", B},
           {"Riementrieb", B},
           {"ErPField", B},
           {"VentiAustritt", F},
           {"maxAirflow", F},
           {"maxPressure", F},
           {"KurzBeschreibung", T},
           {"Beschreibung", T},
           {"PDFFile", T},
           {"TypCode", T},
           {"Betriebsanleitung", T},
           {"KE_PDF", T},
           {"Notification", T},
           {"Notification_PDF", T},
           {"Notification_Silent", B},
           {"Aufbauschema", T},
           {"AufbauPDF", T},
           {"ProduktInfo", T},
           {"LogoFile", T},
           {"ShowLF", B},
           {"ShowTD", B},
           {"Connect_vTyp", T},
           {"Connect_Frequenz", T},
           {"Connect_MotorID", I},
           {"NCC_Type", I},
           {"ZusatzDL", T},
           {"ZusatzDL2", T}},
          {"vtyp, Frequenz, MotorID", "NomData", "MainKategorie, SubKategorie, Serie_ID"}};
}

// Built in three parts: 3 key columns, the 10 rating columns once for each of two suffixes, and 23
// single columns, which makes 46.
TableDef NenndatenTable() {
  TableDef t{"Nenndaten", {{"Kennung", T}, {"Stammkarte", T}, {"Nenn_ID", T}}, {"Kennung"}};
  // The suffix is the outer loop, so the whole set from NennSpg1 to minPressure1 comes before
  // NennSpg2. A rating column added to the inner list appears in both sets.
  for (const char* n : {"1", "2"}) {
    std::string s(n);
    for (const Column& c : std::vector<Column>{{"NennSpg", T},
                                               {"NennFreq", T},
                                               {"NennStrom", F},
                                               {"NennLeist", F},
                                               {"NennDreh", F},
                                               {"NennTemp", F},
                                               {"VoltAtIN", T},
                                               {"MinTemp", F},
                                               {"Kondensator", F},
                                               {"minPressure", F}}) {
      t.columns.push_back({c.name + s, c.type});
    }
  }
  const std::vector<Column> rest{
      {"KFactor", F},       {"Schutzart", T},     {"DeltaStrom", F},      {"IA_IN", F},
      {"Kommentar", T},     {"ERP_Type", I},      {"ERP_air_flow", F},    {"ERP_pres_increase", F},
      {"ERP_speed", I},     {"ERP_grade_n", I},   {"ERP_overall_eff", F}, {"ERP_power_input", F},
      {"ERP_Status", I},    {"ERP_eff_Lot11", F}, {"ERP_Lot11_PDF", T},   {"max_tR", F},
      {"max_tR_derate", F}, {"Dichte", F},        {"Eff_Klasse", T},      {"ControlType", I},
      {"ECminControl", F},  {"ECmaxControl", F},  {"ECNomSpeed", F}};
  t.columns.insert(t.columns.end(), rest.begin(), rest.end());
  return t;
}

// The integer maxHorizontal and maxVertikal stand among REAL dimensions; a fractional value bound
// to them would still be stored as a fraction, since SQLite column types only state a preference.
TableDef PlatzbedarfTable() {
  return {"Platzbedarf",
          {{"vtyp", T},
           {"MainCat", I},
           {"SubCat", I},
           {"BG_Laufrad", I},
           {"MStrut", F},
           {"MTopRail", F},
           {"MBottomRail", F},
           {"MExtVentilation", F},
           {"FWidth", F},
           {"FHeight", F},
           {"FLength", F},
           {"FAirWidth", F},
           {"FAirHeight", F},
           {"FAirLength", F},
           {"maxHorizontal", I},
           {"maxVertikal", I},
           {"maxOversize", F},
           {"maxWidthOversize", F},
           {"maxHeightOversize", F},
           {"OffsetWidth", F},
           {"OffsetHeight", F}},
          {"vtyp"}};
}

// Curve-level columns live in Kennlinien, point-level columns in KennlinienPkte.
std::vector<TableDef> CurveTables() {
  // Two pairs of a curve table and a points table. The first pair shares ID and Kennung, the DL
  // pair Kennung alone. Note the difference between {"Kennung", "ID"}, which makes two separate
  // indexes, and {"ID, Kennung"}, which makes one over both columns. Pos is in no index, so a
  // reader that needs the points in that order must sort by it.
  return {
      {"Kennlinien",
       {{"ID", I},
        {"Kennung", T},
        {"FestSpg", I},
        {"cTyp", I},
        {"CurveParam", F},
        {"cColor", I},
        {"U_Typ", T},
        {"cLegende", T},
        {"cLegende_XPos", F},
        {"cLegende_YPos", F},
        {"Info", T},
        {"ShowDB", B},
        {"cDensity", F},
        {"Log_Scale", B}},
       {"Kennung", "ID"}},
      {"KennlinienPkte",
       {{"ID", I},
        {"Kennung", T},
        {"Pos", I},
        {"Volumenstrom", F},
        {"Stat_Druck", F},
        {"Drehzahl", F},
        {"I_Ges", F},
        {"P_Ges", F},
        {"U_Ges", F}},
       {"ID, Kennung"}},
      {"DL_Kennlinie",
       {{"Kennung", T},
        {"Log_Scale", B},
        {"cDensity", F},
        {"Raddurchmesser", F},
        {"minN", F},
        {"maxN", F},
        {"Pmax", F},
        {"Pmin", F},
        {"xfakt0", F},
        {"xfakt1", F},
        {"xfakt2", F},
        {"nLWA", F},
        {"MotBGmin", I},
        {"MotBGmax", I},
        {"MotPmin", F},
        {"MotPmax", F}},
       {"Kennung"}},
      {"DL_KennlinienPkte",
       {{"Kennung", T}, {"Pos", I}, {"VolZahl", F}, {"DruckZahl", F}, {"LeistZahl", F}, {"LWA", F}},
       {"Kennung"}}};
}

// Def_BereichePkte spells its key columns FKennung and FNo where Def_Bereiche has Kennung and
// FieldNo, so a join must name both spellings. The Oktavband columns are text, which lets one
// field hold a whole list of band levels.
std::vector<TableDef> SoundAndAreaTables() {
  return {{"Schalldaten",
           {{"Kennung", T},
            {"MainType", T},
            {"Oktavband_IN", T},
            {"Oktavband_OUT", T},
            {"Oktavband_CAS", T},
            {"Delta_IN", F},
            {"Delta_OUT", F},
            {"Delta_CAS", F},
            {"Mounting_IN", T},
            {"Mounting_OUT", T},
            {"Mounting_CAS", T},
            {"LOG", F}},
           {"Kennung"}},
          {"Schallpunkte",
           {{"Kennung", T}, {"Point_ID", I}, {"LwA", F}, {"show", B}, {"m", F}, {"n", F}},
           {"Kennung"}},
          {"Def_Bereiche",
           {{"Kennung", T},
            {"FieldNo", I},
            {"Variante", T},
            {"FieldLvl", I},
            {"FieldDef", T},
            {"FieldColor", I},
            {"FieldTyp", T},
            {"FieldDensity", F},
            {"FieldLabel", T},
            {"LabelVol", F},
            {"Labeldp", F},
            {"LabelSize", I},
            {"LabelColor", I},
            {"LabelStyle", I}},
           {"Kennung"}},
          {"Def_BereichePkte",
           {{"FKennung", T}, {"FNo", I}, {"PointID", I}, {"Airflow", F}, {"Pressure", F}},
           {"FKennung, FNo"}}};
}

// The prefix appears as both ErP and ERP. SQLite ignores ASCII case in table and column names, and
// RowWriter does the same for columns, so either spelling finds them.
std::vector<TableDef> ErpTables() {
  return {{"NCC_Values",
           {{"NCC_Type", I}, {"minPower", F}, {"N", F}, {"A", F}, {"B", F}, {"X", F}},
           {}},
          {"ErP_Values",
           {{"ErP_Type", I},
            {"UpTo_KW", F},
            {"N1", F},
            {"Y1", F},
            {"Z1", F},
            {"N2", F},
            {"Y2", F},
            {"Z2", F}},
           {}},
          {"ERP_States", {{"ERPState", I}, {"ERP_String", T}}, {}}};
}

// LangID is text here and in the article tables but an integer in Releases. The first index covers
// vtyp and Frequenz but not MotHst, so rows that differ only in the latter are told apart after
// the index lookup.
TableDef VariantenTable() {
  return {"Varianten",
          {{"VarID", I},       {"LinkedID", I},    {"vtyp", T},         {"Frequenz", T},
           {"MotHst", I},      {"Pos", I},         {"Artikel_Nr", T},   {"LangID", T},
           {"Bezeichnung", T}, {"DrawingFile", T}, {"StepFile", T},     {"DXFFile", T},
           {"IFCFile", T},     {"IFC_ID", T},      {"CatPicture", T},   {"Schaltbild", T},
           {"AText", T},       {"FestSpg", I},     {"Gewicht", F},      {"maxN", F},
           {"AccID_Basic", T}, {"AccID_Add", T},   {"Ventilatoren", T}, {"MotInArtNo", B},
           {"Laenge", F},      {"Breite", F},      {"Hoehe", F},        {"TLSType", T},
           {"MotBG", T},       {"MotPol", T},      {"MotBF", T},        {"MotPow", F},
           {"MotFreq", F}},
          {"vtyp, Frequenz", "VarID", "Artikel_Nr"}};
}

// MOTOR uses the engine's spellings LeistungAusl, ISOKlasse and ETA_RT; it has no
// Ex_Motor or PowerUnit column (those belong to the series in Motor_Kennungen).
std::vector<TableDef> MotorTables() {
  // Frequenz is REAL in both motor tables but text in Typdaten and Varianten. The text "50" bound
  // here is stored as the number 50.0, whereas there it stays text.
  return {
      {"MOTOR",
       {{"DB_ID", I},       {"Herst_Kennung", I}, {"Baugroesse", T},      {"Polzahl", T},
        {"Bauform", T},     {"NennLeistung", F},  {"Frequenz", F},        {"ArtNr", T},
        {"Spannung", T},    {"LeistungAusl", F},  {"Wirkungsgrad", F},    {"Hersteller", T},
        {"ISOKlasse", T},   {"Schutzart", T},     {"NennDrehzahl", F},    {"NennStrom", F},
        {"Leistung1", F},   {"Leistung2", F},     {"Leistung3", F},       {"Strom1", F},
        {"Strom2", F},      {"Strom3", F},        {"Drehzahl1", F},       {"Drehzahl2", F},
        {"Drehzahl3", F},   {"Sicherheit", F},    {"Gewicht", F},         {"Wellendurchmesser", F},
        {"Motorschutz", T}, {"ETA_RT", F},        {"Effizienzklasse", T}, {"HtDef", T},
        {"CalcEta", B}},
       {"Herst_Kennung", "ArtNr"}},
      {"Motor_Kennungen",
       {{"DS_ID", I},
        {"OrderID", I},
        {"Herst_Kennung", I},
        {"Hersteller", T},
        {"PowerUnit", I},
        {"Frequenz", F},
        {"Caption", T},
        {"Ex_Motor", B},
        {"Freigabe", B},
        {"StdMot", B}},
       {}},
      {"Motor_HtDef", {{"HtID", T}, {"A", F}, {"B", F}, {"C", F}, {"D", F}, {"E", F}}, {}}};
}

// The Artikel table varies with the currencies; the other tables in this group have a fixed
// layout.
std::vector<TableDef> ArticleTables(const std::vector<Currency>& currencies) {
  TableDef artikel{"Artikel",
                   {{"Artikelnummer", T},
                    {"KdArtNr", T},
                    {"LangID", T},
                    {"Artikeltyp", I},
                    {"Rabattfaehig", B},
                    {"max_Rabatt", F}},
                   {"Artikelnummer"}};
  // Two currencies give 6 + 2 = 8 columns. The dbColumn names must differ from each other and from
  // the fixed six by more than case, because CREATE TABLE rejects duplicate column names.
  for (const auto& c : currencies) artikel.columns.push_back({c.dbColumn, F});
  // Add_Files and AccAdd_Files come from one lambda, so a column added here reaches both.
  auto files = [](const std::string& name) {
    return TableDef{name,
                    {{"Kennung", T},
                     {"Show_Pos", I},
                     {"LangID", T},
                     {"Filename", T},
                     {"FileType", T},
                     {"Folder", T}},
                    {"Kennung"}};
  };
  return {artikel,
          {"ZubDoku",
           {{"ArtNo", T},
            {"AccType", T},
            {"KurzBezeichnung", T},
            {"Pic_Kennung", T},
            {"PDFFile", T},
            {"ZeichnungsKennung", T},
            {"AText_Kennung", T},
            {"KBText_Kennung", T},
            {"Breite", F},
            {"Hoehe", F},
            {"Tiefe", F},
            {"Gewicht", F},
            {"ZusatzBS", T},
            {"ZusatzDL", T},
            {"DV_Faktor", F},
            {"DV_xHoch", F}},
           {"ArtNo", "AccType"}},
          {"Zubehoer",
           {{"AccID", T},
            {"AccArtNr", T},
            {"SortPos", I},
            {"Std_Count", I},
            {"Min_Count", I},
            {"Fixed", B},
            {"AccIncluded", B}},
           {"AccID"}},
          {"Ventilatoren",
           {{"VentID", T}, {"VentArtNr", T}, {"Standard", B}, {"SortPos", I}},
           {"VentID"}},
          files("Add_Files"),
          files("AccAdd_Files"),
          {"Currency_Data",
           {{"ID", I},
            {"Code", T},
            {"Bezeichnung", T},
            {"Freigabe", B},
            {"Symbol", T},
            {"DBColumn", T},
            {"CalcFact", F}},
           {}}};
}

// TLS_TechData and TLS_Steps share Typ and are both indexed on it, as DrawingData is on
// Drawing_ID. The remaining tables here have no index, so a lookup in them scans the whole table.
std::vector<TableDef> MiscTables() {
  return {
      {"TLS_TechData",
       {{"Typ", T},
        {"Variante", T},
        {"Location", T},
        {"Application", T},
        {"Voltage", T},
        {"Frequency", T},
        {"NoiseDistance", F},
        {"Fan_Power", F},
        {"Fan_Current", F},
        {"DataType", I},
        {"Heat_Conn", T},
        {"InletTemp", T},
        {"PreTemp", T},
        {"ReturnTemp", T},
        {"Horizontal", B},
        {"Vertical", B},
        {"RevDoor", B},
        {"min_MountingHeight", F},
        {"max_MountingHeight", F},
        {"max_Length", F},
        {"max_OutletHeight", F},
        {"Length", F}},
       {"Typ"}},
      {"TLS_Steps",
       {{"Typ", T},
        {"Step", I},
        {"Airflow", F},
        {"NoisePressure", F},
        {"HeatPower", T},
        {"DataSet1", T},
        {"DataSet2", T},
        {"DataSet3", T}},
       {"Typ"}},
      {"DrawingData",
       {{"Drawing_ID", T},
        {"Picture", T},
        {"Content", T},
        {"Orientation", I},
        {"FontSize", I},
        {"PositionX", I},
        {"PositionY", I}},
       {"Drawing_ID"}},
      {"GridPos", {{"GridID", T}, {"FanCount", I}, {"GridData", T}}, {}},
      {"AIBN_Data",
       {{"AIBN_ID", T},       {"kmCosts", F},        {"minCosts", F},       {"CostsUnder8", F},
        {"CostsOver8", F},    {"kmZone1", I},        {"kmZone2", I},        {"kmZone3", I},
        {"Zone1", F},         {"Zone2", F},          {"Zone3", F},          {"Name_Typ1", T},
        {"Name_Typ2", T},     {"Time_IBN1", I},      {"Time_IBN2", I},      {"Time_INS1", I},
        {"Time_INS2", I},     {"Link_Standort1", T}, {"Link_Standort2", T}, {"Name_Standort1", T},
        {"Name_Standort2", T}},
       {}},
      {"Symbole", {{"Pos", I}, {"Symbol", T}, {"Description", T}, {"SymbolUnit", T}}, {}},
      {"CrossReference",
       {{"ID", I},
        {"FanType", T},
        {"Manufacturer", T},
        {"FanSerie", T},
        {"FanName", T},
        {"NomVoltage", T},
        {"PDF_File", T},
        {"Frequency", T},
        {"MotorType", T},
        {"Motor", T},
        {"BladeSize", F},
        {"Temperature", F},
        {"NoZP10Types", B},
        {"ZP10Types", T},
        {"EditDate", T},
        {"Archiv", I}},
       {}},
      {"vTypeArchiv", {{"OldvType", T}, {"NewvType", T}}, {}}};
}

// V-belt drive tables; RT_Eindruecktiefe has one deflection column per belt type.
std::vector<TableDef> BeltDriveTables() {
  // The column Riemenlänge contains a non-ASCII letter. SQLite folds only ASCII case in names, so
  // callers must write that letter with the same UTF-8 bytes and in the same case as here.
  return {
      {"RT_VentilatorDaten",
       {{"Ventilatortyp", T},
        {"Bauform", T},
        {"MotorBG", T},
        {"Achsabstand", I},
        {"DVentiWelle", I}},
       {"Ventilatortyp"}},
      {"RT_Lagerberechnung",
       {{"vTyp", T},
        {"GLaufrad", F},
        {"GVentiWelle", F},
        {"Lagerabstand", F},
        {"Scheibenabstand", F},
        {"Alpha", F},
        {"dynTragzahl", I}},
       {"vTyp"}},
      {"RT_Scheiben",
       {{"Welle", I},
        {"Riementyp", T},
        {"Anzahl", I},
        {"Wirkdurchmesser", I},
        {"Buchse", T},
        {"Artikelnummer", T},
        {"Gewicht", F}},
       {"Welle, Riementyp, Anzahl"}},
      {"RT_Buchse", {{"Bezeichnung", T}, {"Artikelnummer", T}}, {"Bezeichnung"}},
      {"RT_Riemen", {{"Riementyp", T}, {"Riemenlänge", I}, {"Artikelnummer", T}}, {}},
      {"RT_Nennleistung", {{"Riementyp", T}, {"dwk", I}, {"nk", I}, {"PN", F}}, {"Riementyp, dwk"}},
      {"RT_Zuschlag",
       {{"Riementyp", T},
        {"Drehzahl", I},
        {"Zuschlag105", F},
        {"Zuschlag126", F},
        {"Zuschlag157", F},
        {"ZuschlagMAX", F}},
       {}},
      {"RT_Winkelfaktor", {{"Wnk", F}, {"C1", F}}, {}},
      {"RT_Laengenfaktor", {{"Riementyp", T}, {"Wirklaenge", I}, {"c3", F}}, {}},
      {"RT_Eindruecktiefe", {{"E", F}, {"SPZ", F}, {"SPA", F}, {"SPB", F}}, {}}};
}

}  // namespace

// The declared type fixes both how SQLite converts a bound value and how it compares it. A double
// 50.0 bound to a text column is stored as "50.0" but an integer 50 as "50", and the two do not
// compare equal as text.
std::string SqlType(ColType type) {
  switch (type) {
    case ColType::Int:
      return "INTEGER";
    case ColType::Float:
      return "REAL";
    case ColType::Text:
    case ColType::Memo:
      // NOCASE makes 'abc' equal 'ABC' in comparisons, and indexes on the column inherit that
      // rule. It folds ASCII letters only, so 'ä' and 'Ä' stay different.
      return "TEXT COLLATE NOCASE";
    case ColType::Bool:
      // SQLite has no boolean type; this name gives the column numeric affinity, which keeps the 1
      // and 0 from Value as integers.
      return "BOOLEAN";
    case ColType::Date:
      // Dates lack the NOCASE collation of the other text columns, so they compare byte by byte.
      return "TEXT";
    case ColType::Blob:
      return "BLOB";
  }
  return "TEXT";
}

// Creates the table first, since its indexes refer to it. There is no IF NOT EXISTS, so an
// existing table of that name makes Exec throw. Nothing is declared UNIQUE or NOT NULL: duplicate
// keys and missing values are accepted by the database.
void CreateTable(SqliteDb& db, const TableDef& table) {
  std::string sql = "CREATE TABLE " + Quoted(table.name) + " (";
  for (size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += Quoted(table.columns[i].name) + " " + SqlType(table.columns[i].type);
  }
  db.Exec(sql + ")");
  int n = 0;
  for (const auto& cols : table.indexes) {
    std::string list;
    size_t start = 0;
    // Splits one index entry at its commas and quotes each column by itself. For "MainCat, SubCat,
    // SerieID" the first comma is at 7, giving "MainCat"; the search resumes at 8 and finds the
    // next at 15, giving " SubCat"; from 16 no comma is left, so " SerieID" is taken to the end
    // and the loop breaks.
    while (start <= cols.size()) {
      size_t comma = cols.find(',', start);
      std::string col =
          cols.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      // Removes the blank after a comma. Only leading blanks go, so one placed before a comma
      // would become part of the quoted name.
      col.erase(0, col.find_first_not_of(' '));
      if (!list.empty()) list += ", ";
      list += Quoted(col);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Index names count from 1 within a table, for example ix_Kategorien_1 and ix_Kategorien_2.
    // Because SqliteDb turns double-quoted string literals off, a misspelt column fails here
    // instead of being indexed as a constant text.
    db.Exec("CREATE INDEX " + Quoted("ix_" + table.name + "_" + std::to_string(++n)) + " ON " +
            Quoted(table.name) + " (" + list + ")");
  }
}

// History, the block text tables, TextBausteine, ProductInfos and PicContainer are not part of
// this list; whoever needs them calls their builders separately.
std::vector<TableDef> MainCatalogueTables(const std::vector<Language>& langs,
                                          const std::vector<Currency>& currencies) {
  std::vector<TableDef> all{VersionTable(),     ReleasesTable(), TranslationsTable(langs),
                            KategorienTable(),  TypdatenTable(), NenndatenTable(),
                            PlatzbedarfTable(), VariantenTable()};
  // The seven groups add 39 tables to the 8 above, 47 in all. A new table in one of these groups
  // is picked up without a change here, while a new group has to be added to this list.
  for (auto group : {CurveTables(), SoundAndAreaTables(), ErpTables(), MotorTables(),
                     ArticleTables(currencies), MiscTables(), BeltDriveTables()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

// Two languages give 1 + 2 × 2 = 5 columns. A new language therefore changes the layout, and the
// file has to be created with the same list that the rows are written with.
TableDef TranslationsTable(const std::vector<Language>& langs) {
  TableDef t{"Translations", {{"ID", T}}, {"ID"}};
  AddLanguageColumns(t, langs);
  return t;
}

// The languages are fixed to de and en here, so a longer language list does not widen this table.
TableDef HistoryTable() {
  return {"History",
          {{"Datum", D}, {"de", M}, {"en", M}, {"Info_PDF", T}, {"Icon", T}, {"Bearbeiter", T}},
          {}};
}

// The caller supplies the name, so several tables can share this layout. The language columns
// follow the five fixed ones.
TableDef BlockTextTable(const std::string& name, const std::vector<Language>& langs) {
  TableDef t{
      name,
      {{"Kennung", T}, {"Beschreibung", T}, {"dontTranslate", B}, {"Version", I}, {"TextType", T}},
      {"Kennung"}};
  AddLanguageColumns(t, langs);
  return t;
}

// Laid out like Translations, except that the key column is called Kennung instead of ID.
TableDef TextBausteineTable(const std::vector<Language>& langs) {
  TableDef t{"TextBausteine", {{"Kennung", T}}, {"Kennung"}};
  AddLanguageColumns(t, langs);
  return t;
}

// Has no language columns, so its layout does not depend on the language list.
TableDef ProductInfosTable() {
  return {"ProductInfos",
          {{"Kennung", T},
           {"Beschreibung", T},
           {"Version", I},
           {"TitleBlock", T},
           {"ContentBlock", T},
           {"UsedBlocks", T}},
          {"Kennung"}};
}

// The two layouts differ only in how the position is kept: a single text column PicPos_de when
// legacy is set, otherwise the integers PicTop and PicLeft. The result has 12 or 13 columns.
TableDef PicContainerTable(bool legacy) {
  TableDef t{"PicContainer",
             {{"Kennung", T}, {"PicLvl", I}, {"PicFile", T}, {"PicHeight", I}, {"PicWidth", I}},
             {"Kennung"}};
  if (legacy) {
    t.columns.push_back({"PicPos_de", T});
  } else {
    t.columns.push_back({"PicTop", I});
    t.columns.push_back({"PicLeft", I});
  }
  for (const char* c : {"ShdwSize", "ShdwOffset", "ShdwLengthOffset", "ShdwColor", "ShdwType"}) {
    t.columns.push_back({c, I});
  }
  // Puts Shadows directly before ShdwSize. The offsets are the column counts before the shadow
  // loop, 5 + 1 = 6 or 5 + 2 = 7, and must be adjusted if a column is added above.
  t.columns.insert(t.columns.begin() + (legacy ? 6 : 7), Column{"Shadows", T});
  return t;
}

// Prepares one INSERT with a parameter for each column, such as INSERT INTO "RT_Winkelfaktor"
// ("Wnk", "C1") VALUES (?, ?), and reuses it for every row. Preparing checks the names against the
// database, so a missing table or column throws here, before any row is written.
RowWriter::RowWriter(SqliteDb& db, const TableDef& table)
    : table_(table), insert_(db, [&table] {
        std::string cols, marks;
        for (size_t i = 0; i < table.columns.size(); ++i) {
          cols += (i ? ", \"" : "\"") + table.columns[i].name + "\"";
          marks += i ? ", ?" : "?";
        }
        return "INSERT INTO \"" + table.name + "\" (" + cols + ") VALUES (" + marks + ")";
      }()) {
  for (size_t i = 0; i < table.columns.size(); ++i) {
    std::string key = table.columns[i].name;
    // Keys are stored in lower case so that callers may write a column name in any ASCII case. The
    // unsigned char parameter is needed because std::tolower is undefined for negative values,
    // which the bytes of a letter such as ä can be.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    index_[key] = static_cast<int>(i);
  }
}

// Returns the zero-based position in the TableDef. An unknown name throws with the table and
// column in the message, so a typing error cannot silently lose a value.
int RowWriter::IndexOf(const std::string& column) const {
  std::string key = column;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  auto it = index_.find(key);
  if (it == index_.end()) throw CatalogueWriteError(table_.name + " has no column " + column);
  return it->second;
}

// The pairs may come in any order, and columns not named are stored as NULL because Run clears the
// bindings after each row. If a column is named twice, the later value wins. SQLite counts
// parameters from 1, hence the + 1: "C1" in RT_Winkelfaktor has index 1 and binds to parameter 2.
void RowWriter::Add(std::initializer_list<std::pair<const char*, Value>> values) {
  for (const auto& [name, value] : values) insert_.Bind(IndexOf(name) + 1, value);
  insert_.Run();
}

// Works like the overload above, for rows whose column names are put together at run time, such as
// those for languages or currencies.
void RowWriter::Add(const std::vector<std::pair<std::string, Value>>& values) {
  for (const auto& [name, value] : values) insert_.Bind(IndexOf(name) + 1, value);
  insert_.Run();
}

}  // namespace zephra::catgen
