// The engine's own connection: parameters, opening and closing, the version row and the
// series selected by catalogue keys.

#include <algorithm>

#include "base/delimited_text.h"
#include "base/qm_ado_com.h"
#include "base/qm_ado_query.h"
#include "base/text_routines.h"
#include "engine/zephra.h"

namespace zephra {

std::string TZephra::Provider() const { return ZephraDBCom->Provider(); }
void TZephra::SetProvider(const std::string& Value) { ZephraDBCom->SetProvider(Value); }
std::string TZephra::Source() const { return ZephraDBCom->Source(); }
void TZephra::SetSource(const std::string& Value) { ZephraDBCom->SetSource(Value); }
std::string TZephra::Catalog() const { return ZephraDBCom->Catalog(); }
void TZephra::SetCatalog(const std::string& Value) { ZephraDBCom->SetCatalog(Value); }
TDBmode TZephra::DBMode() const { return ZephraDBCom->Mode(); }
void TZephra::SetDBMode(TDBmode Value) { ZephraDBCom->SetMode(Value); }
std::string TZephra::DBUser() const { return ZephraDBCom->UserName(); }
void TZephra::SetDBUser(const std::string& Value) { ZephraDBCom->SetUserName(Value); }
std::string TZephra::DBPW() const { return ZephraDBCom->Password(); }
void TZephra::SetDBPW(const std::string& Value) { ZephraDBCom->SetPassword(Value); }

bool TZephra::StartZephraConn() {
  if (!ZephraDBCom->StartConn()) return false;
  ArtQuery->SetSQL("SELECT * FROM Artikel ORDER By Artikelnummer");
  ArtQuery->Open();
  ArtQuery->First();
  return true;
}

void TZephra::StopZephraConn() {
  ZephraDBCom->StopConn();
  ArtQuery->Close();
}

void TZephra::GetDBVersionInfo(std::string& DBVersion, std::string& DBDate) {
  DBVersion.clear();
  DBDate.clear();
  ZephraDBCom->StartConn();
  ADOTemp->SetSQL("SELECT * FROM Version ORDER BY OrderPos DESC");
  ADOTemp->Open();
  ADOTemp->First();
  if (!ADOTemp->Eof()) {
    DBVersion = ADOTemp->AsString("Version", "");
    DBDate = ADOTemp->AsString("Datum", "");
  }
  ADOTemp->Close();
  ZephraDBCom->StopConn();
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
