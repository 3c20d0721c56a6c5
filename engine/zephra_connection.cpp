// The engine's own connection: parameters, opening and closing, the version row and the
// series selected by catalogue keys.

#include <algorithm>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/delimited_text.h"
#include "base/text/text_routines.h"
#include "engine/article_index.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

TDBConnection* TZephra::MyConnection() const { return DBCom().ADOConnection(); }

bool TZephra::StartZephraConn() {
  const bool wasOpen = DBCom().Connected();
  if (!DBCom().StartConn()) return false;
  if (!wasOpen) {  // a new connection may see another catalogue
    fSelectLists.clear();
    fKeyedSeries.clear();
    fKeyedSeriesRead = false;
  }
  return true;
}

void TZephra::StopZephraConn() { DBCom().StopConn(); }

const TArticleRow* TZephra::FindArticle(const std::string& ArtNr) {
  return fVarianten->Articles()->Find(DBCom(), GCC(), ArtNr);
}

void TZephra::PrepareArticles() { fVarianten->Articles()->Prepare(DBCom(), GCC()); }

void TZephra::GetDBVersionInfo(std::string& DBVersion, std::string& DBDate) {
  DBVersion.clear();
  DBDate.clear();
  // A connection the engine keeps open stays open (closing it would drop its compiled
  // statements and make the next command read the catalogue's schema again).
  const bool wasOpen = DBCom().Connected();
  StartZephraConn();  // when it cannot be opened, the query raises the error
  ADOTemp->SetSQL("SELECT * FROM Version ORDER BY OrderPos DESC");
  ADOTemp->Open();
  ADOTemp->First();
  if (!ADOTemp->Eof()) {
    DBVersion = ADOTemp->AsString("Version", "");
    DBDate = ADOTemp->AsString("Datum", "");
  }
  ADOTemp->Close();
  if (!wasOpen) StopZephraConn();
}

const std::vector<TZephra::TKeyedSeries>& TZephra::KeyedSeries() {
  if (fKeyedSeriesRead) return fKeyedSeries;
  TDQuery->SetSQL(
      "SELECT DISTINCT Kategorien.* FROM Typdaten INNER JOIN Kategorien ON "
      "(Kategorien.SerieID = Typdaten.Serie_ID) AND (Typdaten.SubKategorie = Kategorien.SubCat) "
      "AND (Typdaten.MainKategorie = Kategorien.MainCat) ORDER BY MainCat,SubCat,SerieID");
  TDQuery->Open();
  const int main = TDQuery->FindField("MainCat"), sub = TDQuery->FindField("SubCat");
  const int serie = TDQuery->FindField("SerieID"), name = TDQuery->FindField("SerieName");
  for (TDQuery->First(); !TDQuery->Eof(); TDQuery->Next())
    fKeyedSeries.push_back({TDQuery->AsString(main, ""), TDQuery->AsString(sub, ""),
                            TDQuery->AsString(serie, ""), TDQuery->AsString(name, "")});
  // Kept only when read: a query that failed on a closed connection reads nothing.
  fKeyedSeriesRead = TDQuery->Active();
  TDQuery->Close();
  return fKeyedSeries;
}

std::string TZephra::GenerateSeries(const std::vector<std::string>& Categories) {
  auto has = [&](const std::string& key) {
    return std::find(Categories.begin(), Categories.end(), key) != Categories.end();
  };
  std::vector<std::string> names;
  for (const TKeyedSeries& row : KeyedSeries()) {
    const bool selected = has(row.MainCat + ".0.0") || has(row.MainCat + "." + row.SubCat + ".0") ||
                          has(row.MainCat + "." + row.SubCat + "." + row.SerieID);
    if (!selected) continue;
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameTextAZ(n, row.SerieName); }))
      names.push_back(row.SerieName);
  }
  return DelimitedText(names, ';', '"');
}

}  // namespace zephra
