/*
 * Rebuilds a saved position from an old XML layout into the current one, filling in from the
 * catalogue database what the old file does not hold. RebuildPosition drives the work: it writes
 * the head fields, lets RebuildVariant find the catalogue variant and its technical blocks, merges
 * the old parts list into the accessories, then adds the fan article, the search record and the
 * operating points. The helpers append children to the node they are given, so the order of calls
 * is the order of elements. When a lookup finds nothing, most blocks are still written, with
 * neutral values in place of the catalogue's.
 */
#include "project/model/project_rebuild.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "engine/engine_settings.h"
#include "engine/zephra_records_xml.h"

namespace zephra {

namespace {

using pugi::xml_node;

// A catalogue query on the rebuilding connection with bound values; without a
// connection it finds nothing.
class TRows {
 public:
  // The query is created once and reused by each Open, so one TRows holds one result at a time.
  // Code that needs a second result while still walking the first must use a second TRows.
  explicit TRows(const TRebuildEnv& Env) : com_(Env.Com) {
    if (com_) query_ = com_->NewQuery();
  }
  // The query belongs to this object but is released through the connection that made it, so the
  // connection must outlive every TRows created on it.
  ~TRows() {
    if (com_ && query_) com_->KillQuery(query_);
  }
  // A copy would hold the same query pointer, and both destructors would then kill it.
  TRows(const TRows&) = delete;
  TRows& operator=(const TRows&) = delete;

  // Runs Sql with the values for ":p1", ":p2", ...; true when there is a row.
  bool Open(const std::string& Sql, const std::vector<TDBValue>& Values = {}) {
    if (!query_) return false;
    // The query may still hold the result of an earlier Open, so it is closed before the SQL text
    // changes. Parameters are set only after the new text is in place, because they belong to that
    // text.
    query_->Close();
    query_->SetSQL(Sql);
    // Parameter names count from 1 while the vector counts from 0: Values[0] goes to ":p1",
    // Values[1] to ":p2". The SQL must use the numbers in the order in which the values are
    // listed.
    for (size_t i = 0; i < Values.size(); ++i)
      query_->SetParam("p" + std::to_string(i + 1), Values[i]);
    query_->Open();
    query_->First();
    return !query_->Eof();
  }
  // Without a query this reports the end, so a loop tested with Eof never reaches Next, which uses
  // the query unchecked. Call Next only after Eof has returned false.
  bool Eof() const { return !query_ || query_->Eof(); }
  void Next() { query_->Next(); }
  std::string S(const std::string& Name) const { return query_ ? query_->AsString(Name, "") : ""; }
  // The first of the spellings that the result has (old catalogues and the generated one
  // name some motor columns differently).
  std::string S2(const char* A, const char* B) const { return S(Has(A) ? A : B); }
  int I(const std::string& Name) const { return query_ ? query_->AsInteger(Name, 0) : 0; }
  double D(const std::string& Name) const { return query_ ? query_->AsDouble(Name, 0) : 0; }
  double D2(const char* A, const char* B) const { return D(Has(A) ? A : B); }
  bool B(const std::string& Name) const { return query_ && query_->AsBoolean(Name, false); }
  bool Has(const std::string& Name) const { return query_ && query_->FieldExists(Name); }

 private:
  TQmADOCom* com_;
  TQmADOQuery* query_ = nullptr;
};

// The type name of an old position text "n x Type" (or the text itself).
std::string StripFanCount(const std::string& Position, int FanCount) {
  // The count must match exactly: "2 x ABC" with FanCount 2 gives "ABC", while with FanCount 3 the
  // text comes back unchanged. A text shorter than the prefix simply fails to match.
  const std::string prefix = std::to_string(FanCount) + " x ";
  return Position.compare(0, prefix.size(), prefix) == 0 ? Position.substr(prefix.size())
                                                         : Position;
}

// The price column is a setting, so every price read here must go through this function. "Preis"
// is the fallback when the setting is empty.
std::string PriceColumn() {
  const std::string column = GetPriceColumn();
  return column.empty() ? "Preis" : column;
}

// Appends an "Items" list with one numbered entry for each file row of Key, in Show_Pos order.
// With an empty key or no rows, List gets no "Items" child at all, not even a zero count. Table is
// joined into the SQL text because a table name cannot be bound as a parameter; the callers pass
// fixed literals.
void AddFileItems(xml_node List, TRows& Rows, const char* Table, const std::string& Key) {
  if (Key.empty()) return;
  if (!Rows.Open(std::string("SELECT * FROM ") + Table + " WHERE Kennung=:p1 ORDER BY Show_Pos",
                 {Key}))
    return;
  std::vector<xml_node> items;
  xml_node list = XMLAddChildKind(List, "Items");
  // The count element is created first so that it stands ahead of the items, and gets its real
  // value after the loop through the kept node. The other lists built from query rows do the same.
  xml_node count = XMLAddChildInt(list, "Count", 0);
  int n = 0;
  for (; !Rows.Eof(); Rows.Next()) {
    xml_node item = XMLAddChildKind(list, "Item" + std::to_string(++n));
    XMLAddChildInt(item, "Position", Rows.I("Show_Pos"));
    XMLAddChildStr(item, "Ident", "");
    XMLAddChildStr(item, "LangID", Rows.S("LangID"));
    XMLAddChildStr(item, "Title", "");
    XMLAddChildStr(item, "FileName", Rows.S("Filename"));
    XMLAddChildStr(item, "FileType", Rows.S("FileType"));
    XMLAddChildStr(item, "Folder", Rows.S("Folder"));
  }
  count.text().set(n);
}

// The article element from a row of Artikel with ZubDoku (and Zubehoer for accessories).
void ArticleFromRow(xml_node a, const TRows& R, const std::string& ArtNo, bool Accessory) {
  XMLAddChildBool(a, "Alternative", false);
  XMLAddChildBool(a, "Found", false);
  XMLAddChildInt(a, "Count", Accessory ? 0 : 1);
  XMLAddChildBool(a, "Standard", !Accessory);
  XMLAddChildStr(a, "ArtNo", ArtNo);
  XMLAddChildStr(a, "KdArtNo", R.S("KdArtNr"));
  XMLAddChildStr(a, "LangID", R.S("LangID"));
  XMLAddChildStr(a, "Title", "");
  XMLAddChildStr(a, "ShortCut", R.S("KurzBezeichnung"));
  XMLAddChildStr(a, "AccType", R.S("AccType"));
  XMLAddChildInt(a, "ArtType", R.I("Artikeltyp"));
  XMLAddChildInt(a, "StdCount", Accessory ? R.I("Std_Count") : 0);
  XMLAddChildInt(a, "MinCount", Accessory ? R.I("Min_Count") : 0);
  XMLAddChildBool(a, "MustHave", Accessory && R.B("Fixed"));
  XMLAddChildFloat(a, "Price", R.D(PriceColumn()));
  XMLAddChildBool(a, "Included", Accessory && R.B("AccIncluded"));
  XMLAddChildFloat(a, "maxDiscount", R.D("max_Rabatt"));
  XMLAddChildBool(a, "Discountable", R.B("Rabattfaehig"));
  XMLAddChildFloat(a, "DVFact", R.D("DV_Faktor"));
  XMLAddChildFloat(a, "DVx", 0);
  XMLAddChildStr(a, "PicID", R.S("Pic_Kennung"));
  XMLAddChildStr(a, "PDFFile", R.S("PDFFile"));
  XMLAddChildStr(a, "DrawingID", R.S("ZeichnungsKennung"));
  XMLAddChildStr(a, "TenderText", R.S("AText_Kennung"));
  XMLAddChildStr(a, "ShortDescription", R.S("KBText_Kennung"));
  XMLAddChildFloat(a, "Depth", R.D("Tiefe"));
  XMLAddChildFloat(a, "Width", R.D("Breite"));
  XMLAddChildFloat(a, "Height", R.D("Hoehe"));
  XMLAddChildFloat(a, "Weight", R.D("Gewicht"));
  XMLAddChildStr(a, "AddBlocks", R.S("ZusatzBS"));
  XMLAddChildStr(a, "SpecialInfo", "");
  XMLAddChildStr(a, "AddFiles", R.S("ZusatzDL"));
}

// Stands in for ArticleFromRow when the catalogue has no such article. It writes the same children
// in the same order, plus an empty AddFileList, so callers can change single fields afterwards
// without asking which of the two ran. A field added to one must be added to the other.
void DefaultArticle(xml_node a, const std::string& ArtNo) {
  XMLAddChildBool(a, "Alternative", false);
  XMLAddChildBool(a, "Found", false);
  XMLAddChildInt(a, "Count", 1);
  XMLAddChildBool(a, "Standard", true);
  XMLAddChildStr(a, "ArtNo", ArtNo);
  for (const char* name : {"KdArtNo", "LangID", "Title", "ShortCut", "AccType"})
    XMLAddChildStr(a, name, "");
  XMLAddChildInt(a, "ArtType", 1);
  XMLAddChildInt(a, "StdCount", 0);
  XMLAddChildInt(a, "MinCount", 0);
  XMLAddChildBool(a, "MustHave", false);
  XMLAddChildFloat(a, "Price", -1);  // on request
  XMLAddChildBool(a, "Included", false);
  XMLAddChildFloat(a, "maxDiscount", 100);
  XMLAddChildBool(a, "Discountable", true);
  XMLAddChildFloat(a, "DVFact", 0);
  XMLAddChildFloat(a, "DVx", 0);
  for (const char* name : {"PicID", "PDFFile", "DrawingID", "TenderText", "ShortDescription"})
    XMLAddChildStr(a, name, "");
  for (const char* name : {"Depth", "Width", "Height", "Weight"}) XMLAddChildFloat(a, name, 0);
  XMLAddChildStr(a, "AddBlocks", "");
  XMLAddChildStr(a, "SpecialInfo", "");
  XMLAddChildStr(a, "AddFiles", "");
  XMLAddChildKind(a, "AddFileList");
}

void AddTLSData(xml_node Target, const std::string& TLSType, const TRebuildEnv& Env) {
  xml_node t = XMLAddChildKind(Target, "TLSDaten");
  TRows r(Env);
  // An empty type skips the query. The block is written either way: the helpers below test this
  // flag and put "", 0 or false when there is no row.
  const bool row =
      !TLSType.empty() && r.Open("SELECT * FROM TLS_TechData WHERE Typ=:p1", {TLSType});
  auto s = [&](const char* name, const char* column) {
    XMLAddChildStr(t, name, row ? r.S(column) : "");
  };
  auto d = [&](const char* name, const char* column) {
    XMLAddChildFloat(t, name, row ? r.D(column) : 0);
  };
  auto b = [&](const char* name, const char* column) {
    XMLAddChildBool(t, name, row && r.B(column));
  };
  s("Vari", "Variante");
  s("Location", "Location");
  s("Application", "Application");
  s("Type", "Typ");
  s("Voltage", "Voltage");
  s("Frequency", "Frequency");
  d("NoiseDistance", "NoiseDistance");
  // A fixed value that does not come from the row, so it is 4 even when the rest of the block is
  // empty.
  XMLAddChildFloat(t, "MyDistance", 4);
  d("FanPower", "Fan_Power");
  d("FanCurrent", "Fan_Current");
  XMLAddChildInt(t, "DataType", row ? r.I("DataType") : 0);
  s("HeatConn", "Heat_Conn");
  s("InletTemp", "InletTemp");
  s("PreTemp", "PreTemp");
  s("RetTemp", "ReturnTemp");
  b("Horizontal", "Horizontal");
  b("Vertical", "Vertical");
  b("RevDoor", "RevDoor");
  d("minMountingHeight", "min_MountingHeight");
  d("maxMountingHeight", "max_MountingHeight");
  d("maxLength", "max_Length");
  d("maxOutletHeight", "max_OutletHeight");
  d("Length", "Length");
}

void AddDrawData(xml_node Target, const std::string& Key, const TRebuildEnv& Env) {
  xml_node t = XMLAddChildKind(Target, "DrawDatas");
  TRows r(Env);
  // A key that contains ".png" is not looked up, and the block then has an empty ID and Picture.
  // The ID is written only when a row confirms the key. The test is case-sensitive, so ".PNG" does
  // not count as a match.
  const bool row = Key.find(".png") == std::string::npos &&
                   r.Open("SELECT * FROM DrawingData WHERE Drawing_ID=:p1", {Key});
  XMLAddChildStr(t, "ID", row ? Key : "");
  XMLAddChildStr(t, "Picture", row ? r.S("Picture") : "");
}

// Finds the motor by the description kept in the old article (size, poles, design, power) together
// with MotorID. All five must be given; if one is empty or not positive, no query runs and the
// block is written with neutral values. MaxN comes from the variant row, not from the motor
// tables, and is also written as 0 when no motor is found.
void AddMotorData(xml_node Target, xml_node OldArt, double MaxN, int MotorID,
                  const TRebuildEnv& Env) {
  const std::string size = XMLStr(OldArt, "MotBG"), poles = XMLStr(OldArt, "MotPol"),
                    design = XMLStr(OldArt, "MotBF");
  const double power = XMLDbl(OldArt, "MotPow");
  xml_node t = XMLAddChildKind(Target, "MotorDaten");
  TRows r(Env);
  // The inner join demands a known manufacturer code, while the left joins keep a motor that has
  // no heat definition, documentation or article row. The bound values must stay in the order p1
  // to p5, which differs from the order in which they are checked above.
  const bool row =
      !size.empty() && !poles.empty() && !design.empty() && MotorID > 0 && power > 0 &&
      r.Open(
          "SELECT Motor_Kennungen.Ex_Motor, Motor_Kennungen.PowerUnit, MOTOR.*, Motor_HtDef.*, "
          "ZubDoku.*, Artikel.* FROM MOTOR INNER JOIN Motor_Kennungen ON "
          "Motor_Kennungen.Herst_Kennung = MOTOR.Herst_Kennung LEFT JOIN Motor_HtDef ON "
          "MOTOR.HtDef = Motor_HtDef.HtID LEFT JOIN ZubDoku ON MOTOR.ArtNr = ZubDoku.ArtNo "
          "LEFT JOIN Artikel ON MOTOR.ArtNr = Artikel.Artikelnummer WHERE "
          "Motor_Kennungen.Herst_Kennung=:p1 AND Baugroesse=:p2 AND NennLeistung=:p3 AND "
          "Bauform=:p4 AND Polzahl=:p5",
          {MotorID, size, power, design, poles});
  auto s = [&](const char* name, const std::string& value) {
    XMLAddChildStr(t, name, row ? value : "");
  };
  auto d = [&](const char* name, double value) { XMLAddChildFloat(t, name, row ? value : 0); };
  XMLAddChildBool(t, "Ex", row && r.B("Ex_Motor"));
  s("Size", r.S("Baugroesse"));
  s("ArtNo", r.S("ArtNr"));
  s("Poles", r.S("Polzahl"));
  s("U", r.S("Spannung"));
  d("f", r.D("Frequenz"));
  // D2 and S2 take whichever column spelling the result has, so the same code reads both kinds of
  // catalogue.
  d("PLoad", r.D2("LeistungsAusl", "LeistungAusl"));
  d("Eta", r.D("Wirkungsgrad"));
  s("Design", r.S("Bauform"));
  s("Manufacturer", r.S("Hersteller"));
  s("ISOClass", r.S2("ISO-Klasse", "ISOKlasse"));
  s("IP", r.S("Schutzart"));
  d("PNom", r.D("NennLeistung"));
  d("P", r.D("Leistung1"));
  d("P2", r.D("Leistung2"));
  d("P3", r.D("Leistung3"));
  d("INom", r.D("NennStrom"));
  d("I", r.D("Strom1"));
  d("I2", r.D("Strom2"));
  d("I3", r.D("Strom3"));
  d("NNom", r.D("NennDrehzahl"));
  d("N", r.D("Drehzahl1"));
  d("N2", r.D("Drehzahl2"));
  d("N3", r.D("Drehzahl3"));
  d("maxN", MaxN);
  XMLAddChildFloat(t, "maxF", 0);
  d("SF", r.D("Sicherheit"));
  d("Weight", r.D("Gewicht"));
  d("ShaftDiameter", r.D("Wellendurchmesser"));
  s("MotProtection", r.S("MotorSchutz"));
  d("etaBD", r.D2("ETA-RT", "ETA_RT"));
  s("EffClass", r.S("Effizienzklasse"));
  d("ProdCosts", r.D(PriceColumn()));
  d("maxDiscount", r.D("max_Rabatt"));
  XMLAddChildBool(t, "Discountable", row && r.B("Rabattfaehig"));
  XMLAddChildBool(t, "CalcEta", false);
  s("HTID", r.S("HtID"));
  // Columns A to E become the elements factA to factE.
  for (const char* f : {"A", "B", "C", "D", "E"}) d((std::string("fact") + f).c_str(), r.D(f));
  s("DrawingID", r.S("ZeichnungsKennung"));
  s("ShortCut", r.S("KurzBezeichnung"));
  s("PicID", r.S("Pic_Kennung"));
  s("PDFFile", r.S("PDFFile"));
  s("TenderText", r.S("AText_Kennung"));
  s("ShortDescription", r.S("KBText_Kennung"));
  d("Width", r.D("Breite"));
  d("Height", r.D("Hoehe"));
  d("Depth", r.D("Tiefe"));
  // The ID element is written only when there is no motor row; with a row the block has none.
  if (!row) XMLAddChildInt(t, "ID", 0);
  XMLAddChildInt(t, "PwrSystem", row ? r.I("PowerUnit") : 0);
  d("DBID", r.D("DB_ID"));
  XMLAddChildBool(t, "Changed", false);
}

// Writes two blocks from one Nenndaten row: NominalData for the whole position and NominalDataDB
// for a single fan. Only currents, powers and the K factor are scaled. With FanCount 3 and
// NennStrom1 2.5, I1 is 7.5 in the first block and 2.5 in the second; speeds, temperatures and
// pressures are equal in both.
void AddNominalData(xml_node Target, const std::string& Key, int FanCount, const TRebuildEnv& Env) {
  TRows r(Env);
  const bool row = !Key.empty() && r.Open("SELECT * FROM Nenndaten WHERE Kennung=:p1", {Key});
  for (const bool whole : {true, false}) {
    xml_node t = XMLAddChildKind(Target, whole ? "NominalData" : "NominalDataDB");
    // The factor is 1 in the second pass, so the same calls write the unscaled catalogue values
    // there.
    const double n = whole ? FanCount : 1;
    auto s = [&](const char* name, const char* column) {
      XMLAddChildStr(t, name, row ? r.S(column) : "");
    };
    auto d = [&](const char* name, const char* column, double factor = 1) {
      XMLAddChildFloat(t, name, row ? r.D(column) * factor : 0);
    };
    s("U", "NennSpg1");
    s("U2", "NennSpg2");
    s("f", "NennFreq1");
    s("f2", "NennFreq2");
    d("I1", "NennStrom1", n);
    d("I2", "NennStrom2", n);
    s("VoltAtI1", "VoltAtIN1");
    s("VoltAtI2", "VoltAtIN2");
    d("P1", "NennLeist1", n);
    d("P2", "NennLeist2", n);
    d("N1", "NennDreh1");
    d("N2", "NennDreh2");
    d("FMT1", "NennTemp1");
    d("FMT2", "NennTemp2");
    // Without a row both minimum temperatures are "not set" (-1000), not 0 °C.
    XMLAddChildFloat(t, "minT1", row ? r.D("minTemp1") : -1000);
    XMLAddChildFloat(t, "minT2", row ? r.D("minTemp2") : -1000);
    d("C", "Kondensator1");
    d("C2", "Kondensator2");
    d("dpst1", "minPressure1");
    d("dpst2", "minPressure2");
    XMLAddChildStr(t, "VoltAtNC", "");
    d("dI", "DeltaStrom");
    d("IA_Fact", "IA_IN");
    s("IP", "Schutzart");
    s("Comments", "Kommentar");
    d("maxT", "max_tR");
    d("maxTdRate", "max_tR_derate");
    XMLAddChildInt(t, "ControlType", row ? r.I("ControlType") : 0);
    d("ECminControl", "ECminControl");
    d("ECmaxControl", "ECmaxControl");
    d("ECNomSpeed", "ECNomSpeed");
    d("Density", "Dichte");
    s("EffClass", "Eff_Klasse");
    d("KFactor", "KFactor", n);
    xml_node e = XMLAddChildKind(t, "ERP");
    // Without a row the type is 2, not 0 like the other numbers in this element.
    XMLAddChildInt(e, "Type", row ? r.I("ERP_Type") : 2);
    XMLAddChildFloat(e, "Airflow", row ? r.D("ERP_air_flow") : 0);
    XMLAddChildFloat(e, "PressureStat", row ? r.D("ERP_pres_increase") : 0);
    // The row has one pressure column. It fills the static pressure in both blocks, but the total
    // pressure only in the block for the whole position.
    XMLAddChildFloat(e, "PressureTot", row && whole ? r.D("ERP_pres_increase") : 0);
    if (whole)
      XMLAddChildInt(e, "rpm", row ? r.I("ERP_speed") : 0);
    else
      XMLAddChildFloat(e, "rpm", row ? r.D("ERP_speed") : 0);
    XMLAddChildInt(e, "Grade_N", row ? r.I("ERP_grade_n") : 0);
    XMLAddChildFloat(e, "eta", row ? r.D("ERP_overall_eff") : 0);
    XMLAddChildFloat(e, "InputPower", row ? r.D("ERP_power_input") : 0);
    XMLAddChildInt(e, "State", row ? r.I("ERP_Status") : 0);
    XMLAddChildFloat(e, "Lot11", row ? r.D("ERP_eff_Lot11") : 0);
    XMLAddChildStr(e, "Lot11PDF", row ? r.S("ERP_Lot11_PDF") : "");
    XMLAddChildFloat(e, "Velocity", 0);
  }
}

// Collects the accessories of a variant under up to six catalogue keys, from the most specific to
// the general. With AccBasic "A", AccAdd "B", Raster "R" and two fans, the keys are A_R, B_R, A_2,
// B_2, A, B, and their items appear in that order. Numbering runs on across the keys. There is no
// check for duplicates, so an article listed under two keys gets two items.
void AddCatalogAccessories(xml_node Target, int FanCount, double Discount,
                           const std::string& Raster, const std::string& AccAdd,
                           const std::string& AccBasic, const TRebuildEnv& Env) {
  xml_node acc = XMLAddChildKind(Target, "Accessories");
  XMLAddChildFloat(acc, "Discount", Discount);
  xml_node items = XMLAddChildKind(acc, "Items");
  xml_node count = XMLAddChildInt(items, "Count", 0);
  std::vector<std::string> keys;
  auto key = [&](const std::string& a, const std::string& b) {
    // An empty half drops the whole key, so a position without a raster uses only the fan-count
    // keys and the plain ones.
    if (!a.empty() && !b.empty()) keys.push_back(a + "_" + b);
  };
  key(AccBasic, Raster);
  key(AccAdd, Raster);
  key(AccBasic, std::to_string(FanCount));
  key(AccAdd, std::to_string(FanCount));
  if (!AccBasic.empty()) keys.push_back(AccBasic);
  if (!AccAdd.empty()) keys.push_back(AccAdd);
  TRows r(Env);
  // The file lookup runs inside the loop over r and needs its own query; opening it on r would end
  // the accessory loop's result.
  TRows files(Env);
  int c = 0;
  for (const std::string& k : keys) {
    if (!r.Open(
            "SELECT * FROM (Zubehoer INNER JOIN Artikel ON Zubehoer.AccArtNr = "
            "Artikel.Artikelnummer) INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo "
            "WHERE AccID=:p1 ORDER BY SortPos",
            {k}))
      continue;
    for (; !r.Eof(); r.Next()) {
      xml_node a = XMLAddChildKind(items, "Item" + std::to_string(++c));
      ArticleFromRow(a, r, r.S("ArtNo"), true);
      AddFileItems(XMLAddChildKind(a, "AddFileList"), files, "AccAdd_Files", k);
    }
  }
  count.text().set(c);
}

// Used when the position is itself an accessory: the list holds exactly one item, the old
// position's own article. If the catalogue does not know the article, its old name serves as both
// title and language key.
void AddSpecialAccessory(xml_node Target, xml_node Old, const TRebuildEnv& Env) {
  xml_node acc = XMLAddChildKind(Target, "Accessories");
  XMLAddChildFloat(acc, "Discount", XMLDbl(Old, "Discount"));
  xml_node items = XMLAddChildKind(acc, "Items");
  XMLAddChildInt(items, "Count", 1);
  xml_node a = XMLAddChildKind(items, "Item1");
  if (!AddCatalogArticle(a, XMLStr(Old, "ArtNo"), Env)) {
    XMLSetChildStr(a, "LangID", XMLStr(Old, "ArtName"));
    XMLSetChildStr(a, "Title", XMLStr(Old, "ArtName"));
  }
  // The article fields already exist after AddCatalogArticle, whether or not it found a row, so
  // they are changed here. Selected is not part of the article layout and has to be added.
  XMLSetChildBool(a, "Alternative", XMLBool(Old, "Alternative"));
  XMLAddChildBool(a, "Selected", XMLBool(Old, "Selected"));
  XMLSetChildInt(a, "Count", XMLInt(Old, "Count"));
}

// Lists the fans of a variant. Without a VentID the position's own article is the only fan and
// carries the ordered Count. With one, all fans of that list are written, and Count goes to the
// entry whose number equals ArtNo; the others keep the count of 1 that AddCatalogArticle gave
// them.
void AddCatalogFans(xml_node Target, const std::string& ArtNo, int Count, const std::string& VentID,
                    double Discount, const TRebuildEnv& Env) {
  xml_node fans = XMLAddChildKind(Target, "Fans");
  XMLAddChildFloat(fans, "Discount", Discount);
  xml_node items = XMLAddChildKind(fans, "Items");
  if (VentID.empty()) {
    XMLAddChildInt(items, "Count", 1);
    xml_node a = XMLAddChildKind(items, "Item1");
    AddCatalogArticle(a, ArtNo, Env);
    XMLSetChildInt(a, "Count", Count);
    return;
  }
  xml_node count = XMLAddChildInt(items, "Count", 0);
  TRows r(Env);
  std::vector<std::pair<std::string, bool>> rows;
  // The list is read to its end before the articles are built, since each AddCatalogArticle call
  // runs queries of its own. If the list is empty, Items stays with Count 0.
  if (r.Open("SELECT * FROM Ventilatoren WHERE VentID=:p1 ORDER BY SortPos", {VentID}))
    for (; !r.Eof(); r.Next()) rows.emplace_back(r.S("VentArtNr"), r.B("Standard"));
  int i = 0;
  for (const auto& [artNo, standard] : rows) {
    xml_node a = XMLAddChildKind(items, "Item" + std::to_string(++i));
    AddCatalogArticle(a, artNo, Env);
    // The list decides which fan is the standard one and overrides the true that the article was
    // given.
    XMLSetChildBool(a, "Standard", standard);
    if (artNo == ArtNo) XMLSetChildInt(a, "Count", Count);
  }
  count.text().set(i);
}

}  // namespace

// Fills Target with a complete article in either case; the result only tells whether the data came
// from the catalogue. Callers use false to put in names or prices from the old file. An article
// without a ZubDoku row still counts as found because of the left join. If several rows match, the
// first one is used.
bool AddCatalogArticle(xml_node Target, const std::string& ArtNo, const TRebuildEnv& Env) {
  TRows r(Env);
  if (ArtNo.empty() ||
      !r.Open(
          "SELECT Artikel.*, ZubDoku.* FROM Artikel LEFT JOIN ZubDoku ON Artikel.Artikelnummer = "
          "ZubDoku.ArtNo WHERE Artikelnummer=:p1 ORDER BY Artikelnummer",
          {ArtNo})) {
    DefaultArticle(Target, ArtNo);
    return false;
  }
  ArticleFromRow(Target, r, ArtNo, false);
  TRows files(Env);
  AddFileItems(XMLAddChildKind(Target, "AddFileList"), files, "Add_Files", r.S("ZusatzDL"));
  return true;
}

// Merges one entry of the old parts list into the accessory items. An item with the same article
// number only has its Alternative and Count replaced; otherwise a new item is appended. With Count
// 5 the new item is named "Item6" and Count becomes 6, so the names must run without gaps up to
// Count.
void AddBOMAccessory(xml_node ListItems, xml_node BOMEntry, const TRebuildEnv& Env) {
  const std::string artNo = XMLStr(BOMEntry, "ArtNo");
  const int count = XMLInt(BOMEntry, "Count");
  const bool alternative = XMLBool(BOMEntry, "Alternative");
  const int artType = XMLInt(BOMEntry, "ArtType");
  const int n = XMLListCount(ListItems);
  for (xml_node item : ListItems.children()) {
    const std::string name = item.name();
    // ListItems also holds the Count element, so only children whose name starts with "Item" are
    // compared. The first match ends the search.
    if (name.rfind("Item", 0) != 0 || XMLStr(item, "ArtNo") != artNo) continue;
    XMLSetChildBool(item, "Alternative", alternative);
    XMLSetChildInt(item, "Count", count);
    return;
  }
  xml_node a = XMLAddChild(ListItems, "Item" + std::to_string(n + 1));
  if (AddCatalogArticle(a, artNo, Env)) {
    // An article found in the catalogue becomes type 4, unless the parts list marks it as type 2;
    // then the catalogue's own type stays. One that is not found becomes type 7 and takes its name
    // and price from the old entry.
    if (artType != 2) XMLSetChildInt(a, "ArtType", 4);
  } else {
    XMLSetChildStr(a, "Title", XMLStr(BOMEntry, "ArtName"));
    XMLSetChildStr(a, "LangID", XMLStr(BOMEntry, "ArtName"));
    XMLSetChildInt(a, "ArtType", 7);
    XMLSetChildFloat(a, "Price", XMLDbl(BOMEntry, "PriceWOD"));
  }
  XMLSetChildBool(a, "Standard", false);
  XMLSetChildInt(a, "Count", count);
  XMLSetChildBool(a, "Alternative", alternative);
  XMLSetChildInt(ListItems, "Count", n + 1);
}

// Finds the catalogue variant of the old position and writes its head fields, then the technical
// blocks, accessories and fans. If no variant matches, the head fields are left out, but the
// blocks still follow with empty keys and so get their neutral values. The search text and the
// list of bound values grow together.
void RebuildVariant(xml_node Target, xml_node Old, const TRebuildEnv& Env) {
  const double discount = XMLDbl(Old, "Discount");
  const int fanCount = XMLInt(Old, "FanCount");
  const int count = XMLInt(Old, "Count");
  const int itemType = XMLInt(Old, "ItemType");
  const xml_node ffw = XMLFindChild(Old, "FFW");
  const std::string vTyp = XMLStr(ffw, "vTyp");
  const std::string frequency = XMLStr(ffw, "Frequency");
  const int motorID = XMLInt(ffw, "MotorID");
  const xml_node grid = XMLFindChild(Old, "FFW_FGData");
  const int geo = XMLInt(grid, "GeoSystem");
  const std::string raster = XMLStr(grid, "Raster");
  const xml_node art = XMLFindChild(Old, "ArtNoItem");
  const std::string artNo = XMLStr(art, "ArtNo");
  const std::string title = XMLStr(art, "Bezeichnung");
  const std::string motBG = XMLStr(art, "MotBG");

  std::string where = "WHERE Varianten.vtyp=:p1";
  std::vector<TDBValue> values{vTyp};
  // Adds the value and returns the condition with that value's number: after vTyp as p1, the next
  // call yields ":p2". Value and number are fixed in the same call, so two calls within one
  // expression stay consistent whichever runs first.
  auto bind = [&](const std::string& condition, TDBValue value) {
    values.push_back(std::move(value));
    return condition + ":p" + std::to_string(values.size());
  };
  // The frequency is matched by the digits it contains. "50/60Hz" accepts variants with either
  // number, "50Hz" only those containing 50, and a text with neither adds no condition.
  const bool f50 = frequency.find("50") != std::string::npos;
  const bool f60 = frequency.find("60") != std::string::npos;
  if (f50 && f60)
    where += " AND (" + bind("Varianten.Frequenz LIKE ", "%50%") + " OR " +
             bind("Varianten.Frequenz LIKE ", "%60%") + ")";
  else if (f50 || f60)
    where += " AND " + bind("Varianten.Frequenz LIKE ", f50 ? "%50%" : "%60%");
  // With a motor size the variant is identified by its full motor description, and title and
  // article number are not used. Without one, whichever of those two is present narrows the
  // search.
  if (!motBG.empty()) {
    where += " AND " + bind("MotHst=", motorID) + " AND " + bind("MotBG=", motBG) + " AND " +
             bind("MotPow=", XMLDbl(art, "MotPow")) + " AND " +
             bind("MotBF=", XMLStr(art, "MotBF")) + " AND " +
             bind("MotPol=", XMLStr(art, "MotPol"));
  } else {
    if (!title.empty()) where += " AND " + bind("Bezeichnung=", title);
    if (!artNo.empty()) where += " AND " + bind("Artikel_Nr=", artNo);
  }
  TRows variant(Env);
  // The join brings in the type data, which supplies the key for the nominal data and the
  // displayed type name. It must agree on motor, frequency and type, so a variant without matching
  // type data is not found at all.
  const bool row = variant.Open(
      "SELECT Varianten.*, Typdaten.archiviert, Typdaten.NomData, Typdaten.vTypAnzeige FROM "
      "Varianten "
      "INNER JOIN Typdaten ON (Varianten.MotHst = Typdaten.MotorID) AND (Varianten.Frequenz = "
      "Typdaten.Frequenz) AND (Varianten.vtyp = Typdaten.vtyp) " +
          where,
      values);
  // These keys stay empty when no variant was found; the blocks after the row section depend on
  // them.
  std::string tlsType, drawing, nomData, accAdd, accBasic, ventID;
  double maxN = 0;
  if (row) {
    XMLAddChildInt(Target, "Position", variant.I("Pos"));
    XMLAddChildInt(Target, "FanCount", fanCount);
    XMLAddChildStr(Target, "ArticleNo", artNo);
    TRows article(Env);
    const bool found =
        !artNo.empty() && article.Open("SELECT * FROM Artikel WHERE Artikelnummer=:p1", {artNo});
    XMLAddChildStr(Target, "KdArtNo", found ? article.S("KdArtNr") : "");
    XMLAddChildFloat(Target, "Price", found ? article.D(PriceColumn()) : 0);
    XMLAddChildStr(Target, "LangID", variant.S("LangID"));
    XMLAddChildStr(Target, "Title", variant.S("Bezeichnung"));
    XMLAddChildStr(Target, "vTypAnzeige", variant.S("vTypAnzeige"));
    drawing = variant.S("DrawingFile");
    XMLAddChildStr(Target, "Drawing", drawing);
    XMLAddChildStr(Target, "StepFile", variant.S("StepFile"));
    XMLAddChildStr(Target, "DXFFile", variant.S("DXFFile"));
    XMLAddChildStr(Target, "IFCFile", variant.S("IFCFile"));
    XMLAddChildStr(Target, "IFCID", variant.S("IFC_ID"));
    XMLAddChildStr(Target, "CatPic", variant.S("CatPicture"));
    XMLAddChildStr(Target, "WiringDiagram", variant.S("Schaltbild"));
    XMLAddChildStr(Target, "TenderText", variant.S("AText"));
    XMLAddChildInt(Target, "FixVoltType", variant.I("FestSpg"));
    // Weight is for all fans and WeightDB for one: 12.5 with two fans gives 25 and 12.5.
    XMLAddChildFloat(Target, "Weight", variant.D("Gewicht") * fanCount);
    XMLAddChildFloat(Target, "WeightDB", variant.D("Gewicht"));
    accBasic = variant.S("AccID_Basic");
    accAdd = variant.S("AccID_Add");
    ventID = variant.S("Ventilatoren");
    XMLAddChildStr(Target, "AccBasic", accBasic);
    XMLAddChildStr(Target, "AccAdd", accAdd);
    XMLAddChildStr(Target, "VentID", ventID);
    XMLAddChildBool(Target, "MotInArt", variant.B("MotInArtNo"));
    // System 0 keeps the catalogue's millimetres, system 1 converts to inches and rounds, so 254
    // mm becomes 10. For any other value the three dimensions are left out.
    if (geo == 0 || geo == 1) {
      for (const auto& [name, column] :
           {std::pair{"Length", "Laenge"}, std::pair{"Width", "Breite"},
            std::pair{"Height", "Hoehe"}}) {
        const double mm = variant.D(column);
        XMLAddChildFloat(Target, name, geo == 0 ? mm : RoundSignificant(3, 0, mm / 25.4));
      }
    }
    tlsType = variant.S("TLSType");
    XMLAddChildStr(Target, "TLSType", tlsType);
    nomData = variant.S("NomData");
    maxN = variant.D("maxN");
  }
  AddTLSData(Target, tlsType, Env);
  AddDrawData(Target, drawing, Env);
  AddMotorData(Target, art, maxN, motorID, Env);
  AddNominalData(Target, nomData, fanCount, Env);
  // Types 0, 1 and 5 get the catalogue's accessories, types 2 and 3 their own article as the
  // single item. Other types get no Accessories element, and RebuildPosition then has nowhere to
  // merge a parts list and skips it.
  if (itemType == 0 || itemType == 1 || itemType == 5)
    AddCatalogAccessories(Target, fanCount, discount, raster, accAdd, accBasic, Env);
  else if (itemType == 2 || itemType == 3)
    AddSpecialAccessory(Target, Old, Env);
  AddCatalogFans(Target, artNo, count, ventID, discount, Env);
}

// Copies the old search settings first and then corrects them from the catalogue. Because of this
// order, a type that the catalogue no longer has keeps its old categories, flags and motor. With
// an empty type the plain copy is the result.
void RebuildSearchRecord(xml_node Position, xml_node Old, const TRebuildEnv& Env) {
  const xml_node ffw = XMLFindChild(Old, "FFW");
  const xml_node mf = XMLFindChild(Old, "FFW_MainFilter");
  const xml_node grid = XMLFindChild(Old, "FFW_FGData");
  xml_node t = XMLAddChildKind(Position, "FFWData");
  xml_node m = XMLAddChildKind(t, "MainFilter");
  XMLAddChildStr(m, "Frequency", XMLStr(mf, "Frequency"));
  XMLAddChildStr(m, "Motortype", XMLStr(mf, "MotorType"));
  XMLAddChildStr(m, "Phase", XMLStr(mf, "Phase"));
  for (const char* name : {"FanCount", "MainCat", "SubCat", "SerieID", "MotorID"})
    XMLAddChildInt(t, name, XMLInt(ffw, name));
  XMLAddChildBool(t, "Ex", XMLBool(ffw, "EX"));
  XMLAddChildBool(t, "Archiv", XMLBool(ffw, "Archiv"));
  std::string vTyp = XMLStr(ffw, "vTyp");
  XMLAddChildStr(t, "vTyp", vTyp);
  XMLAddChildStr(t, "Frequency", XMLStr(ffw, "Frequency"));
  XMLAddChildStr(t, "ArtNo", XMLStr(ffw, "ArtNo"));
  XMLAddChildFloat(t, "OPVol", XMLDbl(ffw, "OPVol"));
  XMLAddChildFloat(t, "OPdp", XMLDbl(ffw, "OPdp"));
  xml_node g = XMLAddChildKind(t, "FGData");
  for (const char* name :
       {"FreeWidth", "FreeHeight", "FreeLength", "FreeWOriginal", "FreeHOriginal", "FreeLOriginal"})
    XMLAddChildFloat(g, name, XMLDbl(grid, name));
  XMLAddChildStr(g, "Raster", XMLStr(grid, "Raster"));
  for (const char* name : {"maxFanCount", "HCount", "VCount"})
    XMLAddChildInt(g, name, XMLInt(grid, name));
  for (const char* name : {"minWidth", "minHeight", "minLength", "maxWidth", "maxHeight"})
    XMLAddChildFloat(g, name, XMLDbl(grid, name));
  XMLAddChildInt(g, "RailSystem", XMLInt(grid, "RailSystem"));
  XMLAddChildBool(g, "ExtVentilation", XMLBool(grid, "ExtVentilation"));
  XMLAddChildInt(g, "GeoSystem", XMLInt(grid, "GeoSystem"));
  if (vTyp.empty()) return;
  TRows r(Env);
  // A replaced type is exchanged for its successor before the type data is searched. The new name
  // is copied out of r here, since the next Open on r discards this result.
  if (r.Open("SELECT * FROM vTypeArchiv WHERE OldvType=:p1", {vTyp})) vTyp = r.S("NewvType");
  XMLSetChildStr(t, "vTyp", vTyp);
  const std::string frequency = XMLStr(mf, "Frequency");
  const int motorID = XMLInt(ffw, "MotorID");
  std::string sql = "SELECT * FROM Typdaten WHERE vtyp=:p1";
  std::vector<TDBValue> values{vTyp};
  // A type made for both frequencies also fits a search for one of them, so "50/60Hz" is accepted
  // beside the wanted value.
  if (!frequency.empty()) {
    sql += " AND (Frequenz=:p2 OR Frequenz=:p3)";
    values.emplace_back(frequency);
    values.emplace_back("50/60Hz");
  }
  // The motor restricts the search only for IEC motors with an ID from 1 to 199. Its parameter
  // number comes from the list size, because it is p4 after a frequency condition and p2 without
  // one.
  if (motorID >= 1 && motorID <= 199 && XMLStr(mf, "MotorType") == "IEC") {
    values.emplace_back(motorID);
    sql += " AND MotorID=:p" + std::to_string(values.size());
  }
  if (!r.Open(sql, values)) return;
  // If the match is a "50/60Hz" type while another frequency was asked for, the record takes over
  // the type's frequency. A different row frequency, possible when none was asked for, leaves the
  // copied value alone.
  const std::string rowFrequency = r.S("Frequenz");
  if (rowFrequency != frequency && rowFrequency == "50/60Hz")
    XMLSetChildStr(t, "Frequency", "50/60Hz");
  XMLSetChildInt(t, "MainCat", r.I("MainKategorie"));
  XMLSetChildInt(t, "SubCat", r.I("SubKategorie"));
  XMLSetChildInt(t, "SerieID", r.I("Serie_ID"));
  XMLSetChildBool(t, "Ex", r.B("EX_Ventilator"));
  XMLSetChildBool(t, "Archiv", r.B("archiviert"));
  XMLSetChildInt(t, "MotorID", r.I("MotorID"));
}

namespace {

// Shared by both point converters so that their captions have the same form.
std::string PercentCaption(xml_node OldOP) { return FloatToStr(XMLDbl(OldOP, "Percent")) + " %"; }

}  // namespace

void ConvertProjectOP(xml_node Target, xml_node OldOP) {
  XMLAddChildStr(Target, "Caption", PercentCaption(OldOP));
  XMLAddChildFloat(Target, "sVol", XMLDbl(OldOP, "sVol"));
  XMLAddChildFloat(Target, "sdp", XMLDbl(OldOP, "sdp"));
  XMLAddChildFloat(Target, "MyLFP", XMLDbl(OldOP, "Percent"));
  XMLAddChildInt(Target, "PointSet", 0);
  // Each pair is the new element name followed by the old one. Percent is used three times in this
  // layout: in the caption, as MyLFP and as LFP.
  const std::pair<const char*, const char*> fields[] = {
      {"Vol", "Vol"},        {"dp", "dp"},
      {"dp_dyn", "dpdyn"},   {"AnlParabel", "AnlParam"},
      {"P", "Power"},        {"PShaft", "ShaftPower"},
      {"I", "Current"},      {"N", "Speed"},
      {"eta_stat", "sEta"},  {"eta_tot", "tEta"},
      {"eta_Mot", "EtaMot"}, {"eta_BD", "EtaBD"},
      {"eta_FU", "EtaFU"},   {"Lw", "Noise"},
      {"LoadFactor", "LF"},  {"LFP", "Percent"}};
  for (const auto& [name, old] : fields) XMLAddChildFloat(Target, name, XMLDbl(OldOP, old));
  // The old points carry no air velocities.
  XMLAddChildFloat(Target, "Velocity", 0);
  XMLAddChildFloat(Target, "Velocity_out", 0);
  XMLAddChildFloat(Target, "FMT", XMLDbl(OldOP, "FMT"));
  XMLAddChildFloat(Target, "Control", XMLDbl(OldOP, "Control"));
}

// Has the same signature as ConvertProjectOP, so either can be passed to ConvertOldPoints.
void ConvertLCCOP(xml_node Target, xml_node OldOP) {
  XMLAddChildInt(Target, "PointSet", 0);
  XMLAddChildStr(Target, "Caption", PercentCaption(OldOP));
  const std::pair<const char*, const char*> fields[] = {
      {"Load", "Percent"},          {"Airflow", "Vol"},  {"Pressure", "dp"},
      {"ShaftPower", "ShaftPower"}, {"Power", "Power"},  {"Eta", "sEta"},
      {"Eta_Mot", "EtaMot"},        {"Eta_BD", "EtaBD"}, {"Eta_FC", "EtaFU"}};
  for (const auto& [name, old] : fields) XMLAddChildFloat(Target, name, XMLDbl(OldOP, old));
  // Whole hours and days; a stored fraction is cut to its whole part, a value outside
  // a year reads as 0.
  auto whole = [&](const char* name, double limit) {
    const double v = XMLDbl(OldOP, name);
    // The limits themselves are allowed: 24 hours stay 24, 7.9 becomes 7, and 25 or -1 becomes 0.
    // The range is tested before the cast, so a huge number is never converted.
    return v >= 0 && v <= limit ? static_cast<long long>(v) : 0LL;
  };
  XMLAddChildInt(Target, "HpD", whole("HoursPerDay", 24));
  XMLAddChildInt(Target, "DpY", whole("DaysPerYear", 366));
}

// ForLCC selects between two head layouts. With it, the type is 0, the position text is kept and
// there is no Typename. Without it, the type is translated, and the position text is kept only for
// customized positions, since otherwise it is just the fan count and type name.
void RebuildPosition(xml_node Item, xml_node Old, const TRebuildEnv& Env, bool ForLCC) {
  const int itemType = XMLInt(Old, "ItemType");
  const bool customized = XMLBool(Old, "CustomizePos");
  const std::string position = XMLStr(Old, "Position");
  const int fanCount = XMLInt(Old, "FanCount");
  if (ForLCC) {
    XMLAddChildInt(Item, "Type", 0);
  } else {
    // Indexed by the old item type: 3 becomes 2 just like 2, and 5 becomes 3. For 4, marked with
    // -1, and for values outside 0 to 5, no Type element is written.
    const int types[] = {0, 1, 2, 2, -1, 3};
    if (itemType >= 0 && itemType <= 5 && types[itemType] >= 0)
      XMLAddChildInt(Item, "Type", types[itemType]);
  }
  XMLAddChildBool(Item, "Selected", XMLBool(Old, "Selected"));
  if (ForLCC) {
    XMLAddChildStr(Item, "Position", position);
    XMLAddChildBool(Item, "CustomizePos", customized);
  } else {
    XMLAddChildStr(Item, "Position", customized ? position : "");
  }
  XMLAddChildFloat(Item, "Discount", XMLDbl(Old, "Discount"));
  // The old layout does not say whether a position holds its point: it holds one when
  // the point has a target (a flow or a pressure), as old positions were always read.
  const xml_node oldOP = XMLFindChild(Old, "OPData");
  XMLAddChildBool(Item, "Arretiert", XMLDbl(oldOP, "sVol") > 0 || XMLDbl(oldOP, "sdp") > 0);
  XMLAddChildInt(Item, "FanCount", fanCount);
  // Stays an empty node for ForLCC, which the later test relies on. For a customized position the
  // element is created empty here to hold its place, because the type name is known only after
  // RebuildVariant.
  xml_node typeName;
  if (!ForLCC)
    typeName =
        XMLAddChildStr(Item, "Typename", customized ? "" : StripFanCount(position, fanCount));
  XMLAddChildStr(Item, "Notes", XMLStr(Old, "Notes"));
  XMLAddChildStr(Item, "ProduktInfo", "");
  XMLAddChildStr(Item, "BildID", "");
  xml_node art = XMLAddChildKind(Item, "ArtNoItem");
  RebuildVariant(art, Old, Env);
  // A customized position text may be anything, so the type name is taken from the variant just
  // written instead of being cut out of that text.
  if (typeName && customized) typeName.text().set(XMLStr(art, "vTypAnzeige").c_str());
  if (xml_node bom = XMLFindChild(Old, "BOMList")) {
    // The merge must come after RebuildVariant, which creates this list. Entries are read as BOM1,
    // BOM2 and so on until the first missing number, 2000 at most.
    xml_node items = XMLFindChild(XMLFindChild(art, "Accessories"), "Items");
    if (items)
      for (int b = 1; b <= 2000; ++b) {
        xml_node entry = XMLFindChild(bom, "BOM" + std::to_string(b));
        if (!entry) break;
        AddBOMAccessory(items, entry, Env);
      }
  }
  xml_node fan = XMLAddChildKind(Item, "FanItem");
  // The article's defaults are written first, then the old position's own choices and count
  // replace them.
  AddCatalogArticle(fan, XMLStr(XMLFindChild(Old, "ArtNoItem"), "ArtNo"), Env);
  XMLSetChildBool(fan, "Alternative", XMLBool(Old, "Altervative"));
  XMLSetChildBool(fan, "Found", false);
  XMLSetChildInt(fan, "Count", XMLInt(Old, "Count"));
  RebuildSearchRecord(Item, Old, Env);
  ConvertOldPoints(Item, Old, ConvertProjectOP);
}

// Converts the main point and then the list of further points, with the layout decided by the
// Convert function passed in. OPDaten and OPList are written even if the old position has no such
// data, so readers find both elements.
void ConvertOldPoints(xml_node Target, xml_node Old, void (*Convert)(xml_node, xml_node)) {
  Convert(XMLAddChildKind(Target, "OPDaten"), XMLFindChild(Old, "OPData"));
  xml_node list = XMLAddChildKind(Target, "OPList");
  XMLAddChildInt(list, "Count", 0);
  int written = 0;
  if (xml_node oldList = XMLFindChild(Old, "OPList"))
    for (int i = 1; i <= 200; ++i) {
      xml_node point = XMLFindChild(oldList, "OPData" + std::to_string(i));
      if (!point) break;
      Convert(XMLAddChildKind(list, "OP" + std::to_string(i)), point);
      ++written;
    }
  XMLSetChildInt(list, "Count", written);
}

}  // namespace zephra
