// Direct find of fan variants, accessories and wiring diagrams by article number or name.
// The user's texts are patterns ("*" as wildcard, a "%" always appended) and reach the
// statements as bound values; the language column of a name search is the column of a
// released language, taken from the catalogue's language list.

#include <map>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/run_mode.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/direct_find.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// The pattern of a user text: "*" becomes "%", and a "%" is appended.
std::string Pattern(const std::string& text) { return ReplaceText(text, "*", "%") + "%"; }

// Measures below 1, negative ones included, count as absent and become 0: 0.5 gives 0, while 1 and
// 350.5 come back unchanged.
double Size(const TQmADOQuery& q, const std::string& column) {
  const double value = q.AsDouble(column);
  return value < 1 ? 0 : value;
}

// Drops the last count characters, or empties the text when it is shorter than that, so the size
// never wraps below zero. The finds pass 4 to remove a closing "AND ": "(A=0) AND " becomes "(A=0)
// ", with the blank kept.
void CutTail(std::string& text, std::size_t count) {
  text.resize(text.size() >= count ? text.size() - count : 0);
}

// The inner joins drop a variant that lacks type data or a category, while the left joins keep one
// without an article or documentation row. The text ends in a blank because the fan conditions
// start directly with "WHERE".
constexpr char kFanFrom[] =
    "FROM ((Kategorien INNER JOIN (Typdaten INNER JOIN Varianten ON (Typdaten.vtyp = "
    "Varianten.vtyp) AND (Typdaten.Frequenz = Varianten.Frequenz) AND (Typdaten.MotorID = "
    "Varianten.MotHst)) ON (Kategorien.SerieID = Typdaten.Serie_ID) AND (Kategorien.SubCat = "
    "Typdaten.SubKategorie) AND (Kategorien.MainCat = Typdaten.MainKategorie)) LEFT JOIN Artikel "
    "ON Varianten.Artikel_Nr = Artikel.Artikelnummer) LEFT JOIN ZubDoku ON Varianten.Artikel_Nr "
    "= ZubDoku.ArtNo ";
// Unlike the fan text this one has no closing blank, so the conditions put after it must begin
// with one. The left join keeps articles without a translation row, which can still match on
// Artikel.LangID.
constexpr char kAccByNameFrom[] =
    "FROM (Artikel LEFT JOIN Translations ON Artikel.LangID = Translations.ID) INNER JOIN "
    "ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo";
// Translations is not joined here, so a condition built with LanguageColumn cannot be combined
// with this text.
constexpr char kAccByNoFrom[] =
    "FROM ZubDoku INNER JOIN Artikel ON ZubDoku.ArtNo = Artikel.Artikelnummer";

}  // namespace

// Copies member by member, so a field added to TDFResult has to be added here as well or copies
// will miss it. Assigning a result to itself returns before the file list is touched.
void TDFResult::Assign(const TDFResult& Source) {
  if (&Source == this) return;
  MainCat = Source.MainCat, SubCat = Source.SubCat, SerieID = Source.SerieID;
  MotorID = Source.MotorID;
  vTyp = Source.vTyp, Frequency = Source.Frequency, AccType = Source.AccType;
  LangID = Source.LangID, Bezeichnung = Source.Bezeichnung, ArtNr = Source.ArtNr;
  FanSeries = Source.FanSeries, Spg_Variante = Source.Spg_Variante;
  MotorType = Source.MotorType, Phase = Source.Phase;
  MotNennleistung = Source.MotNennleistung, MotBaugroesse = Source.MotBaugroesse;
  MotPolzahl = Source.MotPolzahl;
  CatPic = Source.CatPic, ShortDes = Source.ShortDes, ProduktInfo = Source.ProduktInfo;
  AText = Source.AText, Preis = Source.Preis;
  Breite = Source.Breite, Hoehe = Source.Hoehe, Tiefe = Source.Tiefe;
  Gewicht = Source.Gewicht;
  AddFiles.Assign(Source.AddFiles);
  Archiviert = Source.Archiviert, ExFan = Source.ExFan, CanDiscount = Source.CanDiscount;
  ShortCut = Source.ShortCut, AddBlocks = Source.AddBlocks, maxDiscount = Source.maxDiscount;
}

// Binds the values by position: Params[0] goes to p1, Params[1] to p2. This must agree with the
// names FindParam hands out. The statement is set before its parameters, and the query is left
// open for the caller to read and close.
void TZephra::OpenFindQuery(TQmADOQuery& Query, const std::string& SQL, const TFindParams& Params) {
  Query.SetSQL(SQL);
  for (std::size_t i = 0; i < Params.size(); ++i)
    Query.SetParam("p" + std::to_string(i + 1), Params[i]);
  Query.Open();
}

// Appends a bound pattern to Params and returns its parameter name.
std::string TZephra::FindParam(TFindParams& Params, const std::string& Text) {
  // The value is stored first, so the new size is its number: the first pattern is ":p1", the
  // second ":p2". "AB*12" is stored as "AB%12%", and an empty text as "%", which matches every
  // value that is not null.
  Params.push_back(Pattern(Text));
  return ":p" + std::to_string(Params.size());
}

// Adds the files stored under Key to Hit, in Show_Pos order; an empty key means no files and no
// query. Table goes into the statement as text, so it has to be a fixed name as in the callers
// here. The rows come through ADOTemp because the callers are still stepping through TDQuery.
void TZephra::LoadFindFiles(const std::string& Table, const std::string& Key, TDFResult& Hit) {
  if (Key.empty()) return;
  OpenFindQuery(*ADOTemp, "SELECT * FROM " + Table + " WHERE Kennung=:p1 ORDER BY Show_Pos", {Key});
  for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
    TAddFile& file = Hit.AddFiles.AddItem();
    file.Pos = ADOTemp->AsInteger("Show_Pos");
    file.Title = ADOTemp->AsString("LangID");
    file.FileName = ADOTemp->AsString("Filename");
    file.FileType = ADOTemp->AsString("FileType");
    file.Folder = ADOTemp->AsString("Folder");
  }
  ADOTemp->Close();
}

// Replaces the result list with the fans that match Where. The joins do not include Nenndaten, so
// for Containment 1 its states are read into a map beforehand, and the main loop looks each row up
// instead of querying again.
void TZephra::FindFanRows(const std::string& Where, const TFindParams& Params, int Containment) {
  DFResults->ClearData();
  std::map<std::string, int> erpStates;
  if (Containment == 1) {
    OpenFindQuery(*ADOTemp2, "SELECT * FROM Nenndaten ORDER By Kennung", {});
    // Keys are upper-cased here and at the lookup, so the case of the letters A to Z does not
    // matter. If a key occurs twice, emplace keeps the first state read.
    for (ADOTemp2->First(); !ADOTemp2->Eof(); ADOTemp2->Next())
      erpStates.emplace(UpperCaseAZ(ADOTemp2->AsString("Kennung")),
                        ADOTemp2->AsInteger("ERP_Status"));
    ADOTemp2->Close();
  }
  const std::string select =
      "SELECT " + SelectList("Varianten,Artikel,Typdaten,Kategorien,ZubDoku");
  OpenFindQuery(*TDQuery, select + kFanFrom + Where, Params);
  for (TDQuery->First(); !TDQuery->Eof(); TDQuery->Next()) {
    if (Containment == 1) {
      // Only a state of exactly 2 excludes the fan; a row whose NomData has no entry in the map
      // stays in.
      const auto erp = erpStates.find(UpperCaseAZ(TDQuery->AsString("NomData")));
      if (erp != erpStates.end() && erp->second == 2) continue;
    }
    // The category check runs per row after the query, so the statement can return more rows than
    // end up in the results.
    if (!IsCategoryAllowed(TDQuery->AsInteger("MainKategorie"), TDQuery->AsInteger("SubKategorie"),
                           TDQuery->AsInteger("Serie_ID")))
      continue;
    AddFanHit();
  }
  TDQuery->Close();
}

// Builds one hit from the row TDQuery currently stands on, so it may only be called inside the
// loop of FindFanRows. The query is not moved here.
void TZephra::AddFanHit() {
  const TQmADOQuery& q = *TDQuery;
  TDFResult& hit = DFResults->AddItem();
  hit.MainCat = q.AsInteger("MainKategorie"), hit.SubCat = q.AsInteger("SubKategorie");
  hit.SerieID = q.AsInteger("Serie_ID"), hit.MotorID = q.AsInteger("MotorID");
  // Some columns carry their table name because more than one joined table has a column of that
  // name, as vtyp and Frequenz in Typdaten and Varianten.
  hit.vTyp = q.AsString("Typdaten.vtyp");
  hit.ShortCut = q.AsString("KurzBezeichnung");
  hit.Frequency = q.AsString("Typdaten.Frequenz");
  hit.Bezeichnung = q.AsString("Bezeichnung");
  hit.LangID = q.AsString("Varianten.LangID");
  hit.ArtNr = q.AsString("Artikel_Nr");
  hit.FanSeries = q.AsString("SerieName");
  hit.Spg_Variante = q.AsString("Spg_Variante");
  hit.MotorType = q.AsString("Motortyp");
  hit.AccType = q.AsString("AccType");
  hit.Phase = q.AsString("Phase");
  hit.MotNennleistung = q.AsString("MotPow"), hit.MotBaugroesse = q.AsString("MotBG");
  hit.MotPolzahl = q.AsString("MotPol");
  hit.CatPic = q.AsString("CatPicture");
  hit.ShortDes = q.AsString("KurzBeschreibung");
  hit.AText = q.AsString("AText");
  hit.ProduktInfo = q.AsString("Typdaten.PDFFile");
  hit.Gewicht = q.AsDouble("Varianten.Gewicht");  // the fan's weight, not the documentation's
  hit.AddBlocks = q.AsString("ZusatzBS");
  // GCC() supplies the name of the price column, so the price read depends on its current result.
  hit.Preis = RoundTwoDecimals(q.AsDouble(GCC()));
  hit.maxDiscount = q.AsDouble("max_Rabatt");
  hit.CanDiscount = q.AsBoolean("Rabattfaehig");
  hit.Breite = Size(q, "ZubDoku.Breite"), hit.Hoehe = Size(q, "ZubDoku.Hoehe");
  hit.Tiefe = Size(q, "Tiefe");
  hit.Archiviert = q.AsBoolean("archiviert");
  hit.ExFan = q.AsBoolean("EX_Ventilator");
  LoadFindFiles("Add_Files", q.AsString("ZubDoku.ZusatzDL"), hit);
}

// Shared row loop of the accessory and wiring diagram finds, which differ only in the statement,
// its values and the discount flag. It replaces the earlier results.
void TZephra::FindAccRows(const std::string& SQL, const TFindParams& Params, bool WithDiscount) {
  DFResults->ClearData();
  OpenFindQuery(*TDQuery, SQL, Params);
  for (TDQuery->First(); !TDQuery->Eof(); TDQuery->Next()) {
    const TQmADOQuery& q = *TDQuery;
    const std::string shortDes = q.AsString("KBText_Kennung");
    const std::string files = q.AsString("ZusatzDL");
    // A row with neither a short description nor a file key gives no hit; one of the two is
    // enough.
    if (shortDes.empty() && files.empty()) continue;
    TDFResult& hit = DFResults->AddItem();
    hit.LangID = q.AsString("LangID"), hit.ArtNr = q.AsString("ArtNo");
    hit.AccType = q.AsString("AccType");
    hit.Breite = Size(q, "Breite"), hit.Hoehe = Size(q, "Hoehe"), hit.Tiefe = Size(q, "Tiefe");
    hit.AText = q.AsString("AText_Kennung"), hit.ProduktInfo = q.AsString("PDFFile");
    hit.ShortCut = q.AsString("KurzBezeichnung"), hit.AddBlocks = q.AsString("ZusatzBS");
    hit.Gewicht = q.AsDouble("Gewicht");
    hit.Preis = RoundTwoDecimals(q.AsDouble(GCC()));
    // Without the flag both discount fields keep the values AddItem gave them. The callers that
    // select through kAccByNameFrom pass true, those using kAccByNoFrom pass false.
    if (WithDiscount) {
      hit.maxDiscount = q.AsDouble("max_Rabatt");
      hit.CanDiscount = q.AsBoolean("Rabattfaehig");
    }
    hit.CatPic = q.AsString("Pic_Kennung"), hit.ShortDes = shortDes;
    LoadFindFiles("AccAdd_Files", files, hit);
  }
  TDQuery->Close();
}

// The column of a released language whose ShortCut is LangCol ("de" when empty); an
// unknown language raises EDBError as a missing column would.
std::string TZephra::LanguageColumn(const std::string& LangCol) {
  // A column name cannot be a bound value, so the caller's text is only compared and the name put
  // into the statement is the catalogue's own spelling.
  const std::string wanted = LangCol.empty() ? "de" : LangCol;
  std::string column;
  OpenFindQuery(*ADOTemp, "SELECT ShortCut FROM Releases WHERE Released<>0", {});
  // The loop ends at the first match. The comparison ignores case, so "EN" finds a stored "en" and
  // yields "en".
  for (ADOTemp->First(); !ADOTemp->Eof() && column.empty(); ADOTemp->Next())
    if (SameTextAZ(ADOTemp->AsString("ShortCut"), wanted)) column = ADOTemp->AsString("ShortCut");
  // Closed before the check below, so the exception does not leave ADOTemp open.
  ADOTemp->Close();
  if (column.empty()) throw EDBError("No released language has the column \"" + wanted + "\"");
  return "Translations." + QuoteDBIdent(column);
}

// No blank is put between the column list and From, and none after it.
std::string TZephra::AccSelect(const char* Tables, const char* From) {
  return "SELECT " + SelectList(Tables) + From;
}

// Containment 2 restricts the statement to AMCA fans, except in library mode. Containment 1 adds
// nothing here and takes effect in FindFanRows; other values do not filter.
void TZephra::FindFansByName(const std::string& FanName, int Containment) {
  TFindParams params;
  std::string where = "WHERE (Varianten.Bezeichnung Like " + FindParam(params, FanName) + ")";
  if (Containment == 2 && !IsLibraryMode()) where += " AND (AMCA_Fan <> 0)";
  FindFanRows(where, params, Containment);
}

// Same handling of Containment as in FindFansByName, with the pattern applied to the variant's
// article number.
void TZephra::FindFansByArtNo(const std::string& ArtNo, int Containment) {
  TFindParams params;
  std::string where = "WHERE (Varianten.Artikel_Nr LIKE " + FindParam(params, ArtNo) + ")";
  if (Containment == 2 && !IsLibraryMode()) where += " AND (AMCA_Fan <> 0)";
  FindFanRows(where, params, Containment);
}

// Combines the texts given with AND and leaves out archived types. Two empty texts give an empty
// list, not the whole catalogue. The Containment of 0 switches the state filter off.
void TZephra::FindFans(const std::string& ArtNo, const std::string& FanName) {
  DFResults->ClearData();
  if (ArtNo.empty() && FanName.empty()) return;
  TFindParams params;
  std::string where = "WHERE ";
  if (!ArtNo.empty()) where += "(Artikel_Nr Like " + FindParam(params, ArtNo) + ") AND ";
  if (!FanName.empty())
    where += "(Varianten.Bezeichnung Like " + FindParam(params, FanName) + ") AND ";
  where += "(Typdaten.archiviert=0) AND ";
  // Each part ends in "AND ", so one is always left over. For a number alone the text becomes
  // "WHERE (Artikel_Nr Like :p1) AND (Typdaten.archiviert=0) ".
  CutTail(where, 4);
  FindFanRows(where, params, 0);
}

// The results are cleared first, so an unknown language, which raises in LanguageColumn, leaves an
// empty list instead of the previous hits.
void TZephra::FindAccByName(const std::string& ArtName, const std::string& LangCol) {
  DFResults->ClearData();
  TFindParams params;
  // One value is bound and its name used twice, for the translated text and for the language key.
  const std::string p = FindParam(params, ArtName);
  const std::string where = " WHERE ((" + LanguageColumn(LangCol) + " Like " + p +
                            " OR Artikel.LangID Like " + p + ") AND Artikeltyp=0)";
  FindAccRows(AccSelect("Artikel,ZubDoku", kAccByNameFrom) + where, params, true);
}

void TZephra::FindAccByArtNo(const std::string& ArtNo) {
  TFindParams params;
  const std::string where = " WHERE (ArtNo Like " + FindParam(params, ArtNo) + " AND Artikeltyp=0)";
  FindAccRows(AccSelect("ZubDoku,Artikel", kAccByNoFrom) + where, params, false);
}

// A name and a number must both match when both are given. The language is checked only when there
// is a name.
void TZephra::FindAccs(const std::string& ArtNo, const std::string& ArtName,
                       const std::string& LangCol) {
  DFResults->ClearData();
  if (ArtNo.empty() && ArtName.empty()) return;
  TFindParams params;
  std::string where = " WHERE ( Artikeltyp=0 AND ";
  if (!ArtName.empty()) {
    // The name takes :p1 and the number then :p2; without a name the number takes :p1.
    const std::string p = FindParam(params, ArtName);
    where +=
        "(" + LanguageColumn(LangCol) + " Like " + p + " OR Artikel.LangID Like " + p + ") AND ";
  }
  if (!ArtNo.empty()) where += "ArtNo Like " + FindParam(params, ArtNo) + " AND ";
  // Cuts the last "AND " before the closing bracket is added below: " WHERE ( Artikeltyp=0 AND
  // ArtNo Like :p1 " and then ")".
  CutTail(where, 4);
  FindAccRows(AccSelect("Artikel,ZubDoku", kAccByNameFrom) + where + ")", params, true);
}

// Artikeltyp 3 selects the wiring diagrams, where the accessory finds ask for 0; the row handling
// is the same.
void TZephra::FindWDByNo(const std::string& WDNo) {
  TFindParams params;
  const std::string where = " WHERE (ArtNo Like " + FindParam(params, WDNo) + " AND Artikeltyp=3)";
  FindAccRows(AccSelect("ZubDoku,Artikel", kAccByNoFrom) + where, params, false);
}

// Matches the pattern against AccType instead of the article number.
void TZephra::FindWDByMot(const std::string& WDMot) {
  TFindParams params;
  const std::string where =
      " WHERE (AccType Like " + FindParam(params, WDMot) + " AND Artikeltyp=3)";
  FindAccRows(AccSelect("ZubDoku,Artikel", kAccByNoFrom) + where, params, false);
}

// With both texts empty the list is cleared and no query runs; otherwise the conditions given are
// joined with AND and the last one is cut as in FindAccs.
void TZephra::FindWDs(const std::string& WDNo, const std::string& WDMot) {
  DFResults->ClearData();
  if (WDNo.empty() && WDMot.empty()) return;
  TFindParams params;
  std::string where = " WHERE (Artikeltyp=3 AND ";
  if (!WDMot.empty()) where += "AccType Like " + FindParam(params, WDMot) + " AND ";
  if (!WDNo.empty()) where += "ArtNo Like " + FindParam(params, WDNo) + " AND ";
  CutTail(where, 4);
  FindAccRows(AccSelect("ZubDoku,Artikel", kAccByNoFrom) + where + ")", params, false);
}

}  // namespace zephra
