/*
 * Reads the currency table into the list and finds entries by linear search, so with duplicates
 * the first in list order wins. The connection is needed only while loading; look-ups work on the
 * list alone.
 */
#include "engine/currencies.h"

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"

namespace zephra {

bool TCurrencies::LoadFromDB() {
  if (!DBCom().StartConn()) return false;
  TQmADOQuery* query = DBCom().NewQuery();
  // The table name is a settable property, so it is quoted as an identifier.
  query->SetSQL("SELECT * FROM " + QuoteDBIdent(Table()) + " ORDER BY ID");
  query->Open();
  for (query->First(); !query->Eof(); query->Next()) {
    TCurrency* c = &AddItem();
    c->ID = query->AsInteger("ID", 0);
    c->Code = query->AsString("Code", "");
    c->Name = query->AsString("Bezeichnung", "");
    c->Release = query->AsBoolean("Freigabe", false);
    c->Symbol = query->AsString("Symbol", "");
    c->DBColumn = query->AsString("DBColumn", "");
    c->CalcFact = query->AsDouble("CalcFact", 0);
  }
  query->Close();
  DBCom().KillActQuery();
  DBCom().StopConn();
  return true;
}

TCurrency* TCurrencies::FindByID(int ID) const {
  // An unreleased entry does not stop the search; a later released one with the same ID is still
  // found.
  for (const auto& c : *this)
    if (c->ID == ID && c->Release) return c.get();
  return nullptr;
}

TCurrency* TCurrencies::FindByCode(const std::string& Code) const {
  for (const auto& c : *this)
    if (c->Code == Code) return c.get();
  return nullptr;
}

int TCurrencies::GetEURID() const {
  for (const auto& c : *this)
    if (c->Code == "EUR") return c->ID;
  return -1;
}

// Going through FindByID adds the release check that GetEURID leaves out.
TCurrency* TCurrencies::GetEUR() const { return FindByID(GetEURID()); }

}  // namespace zephra
