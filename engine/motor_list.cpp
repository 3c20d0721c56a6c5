/*
 * Loads the motors into memory and finds them by MotID. Clearing and copying an item assign the
 * whole object and put DS_ID back afterwards, so a newly added field is covered without a change
 * here.
 */
#include "engine/motor_list.h"

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"

namespace zephra {

void TMotorItem::Clear() {
  const int keep = DS_ID;
  *this = TMotorItem{};
  DS_ID = keep;
}

void TMotorItem::Assign(const TMotorItem& Source) {
  const int keep = DS_ID;
  *this = Source;
  DS_ID = keep;
}

bool TMotorList::LoadFromDB() {
  if (!DBCom().StartConn()) return false;
  TQmADOQuery* query = DBCom().NewQuery();
  query->SetSQL("SELECT * FROM " + QuoteDBIdent(Table()) + " ORDER BY OrderID");
  query->Open();
  for (query->First(); !query->Eof(); query->Next()) {
    TMotorItem* m = &AddItem();
    m->DS_ID = query->AsInteger("DS_ID", 0);
    m->MotID = query->AsInteger("Herst_Kennung", 0);
    m->Hersteller = query->AsString("Hersteller", "");
    // Only the value 1 means HP; 0 and anything else is taken as kW.
    m->PowerUnit = query->AsInteger("PowerUnit", 0) == 1 ? puHP : puKW;
    m->Frequenz = query->AsDouble("Frequenz", 0);
    m->Caption = query->AsString("Caption", "");
    m->ExMotor = query->AsBoolean("Ex_Motor", false);
    m->Release = query->AsBoolean("Freigabe", false);
    m->StdMotor = query->AsBoolean("StdMot", false);
  }
  query->Close();
  DBCom().KillActQuery();
  // The items hold their own values, so the connection is not needed after loading.
  DBCom().StopConn();
  return true;
}

// Compares MotID, not the record number DS_ID; the list keeps ownership of the motor returned.
TMotorItem* TMotorList::FindByID(int ID) const {
  for (const auto& m : *this)
    if (m->MotID == ID) return m.get();
  return nullptr;
}

}  // namespace zephra
