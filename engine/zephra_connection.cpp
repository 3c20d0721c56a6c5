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
  if (!wasOpen) fSelectLists.clear();  // a new connection may see another catalogue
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

std::string TZephra::GenerateSeries(const std::vector<std::string>& Categories) {
  auto has = [&](const std::string& key) {
    return std::find(Categories.begin(), Categories.end(), key) != Categories.end();
  };
  std::vector<std::string> names;
  TDQuery->SetSQL(
      "SELECT DISTINCT Kategorien.* FROM Typdaten INNER JOIN Kategorien ON "
      "(Kategorien.SerieID = Typdaten.Serie_ID) AND (Typdaten.SubKategorie = Kategorien.SubCat) "
      "AND (Typdaten.MainKategorie = Kategorien.MainCat) ORDER BY MainCat,SubCat,SerieID");
  TDQuery->Open();
  for (TDQuery->First(); !TDQuery->Eof(); TDQuery->Next()) {
    const std::string main = TDQuery->AsString("MainCat", "");
    const std::string sub = TDQuery->AsString("SubCat", "");
    const std::string serie = TDQuery->AsString("SerieID", "");
    const std::string name = TDQuery->AsString("SerieName", "");
    const bool selected =
        has(main + ".0.0") || has(main + "." + sub + ".0") || has(main + "." + sub + "." + serie);
    if (!selected) continue;
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameTextAZ(n, name); }))
      names.push_back(name);
  }
  TDQuery->Close();
  return DelimitedText(names, ';', '"');
}

}  // namespace zephra
