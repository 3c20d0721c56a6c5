/*
 * Gives each owner one connection component for its whole life and passes every parameter straight
 * through to it. The component is the only place the parameters are held, so code working on
 * DBCom() and code using these properties see the same values.
 */
#include "engine/connection_owner.h"

#include "base/db/connection_owner.h"

namespace zephra {

TConnectionOwner::TConnectionOwner() : fDBCom(std::make_unique<TQmADOCom>()) {}
// Defaulted here, where the included base header supplies the complete TQmADOCom that unique_ptr
// must delete.
TConnectionOwner::~TConnectionOwner() = default;

// The component itself is not exchanged: both owners keep their own, and references obtained from
// DBCom() stay valid.
void TConnectionOwner::AssignConn(const TConnectionOwner& Source) {
  fDBCom->AssignConn(*Source.fDBCom);
}

std::string TConnectionOwner::Provider() const { return fDBCom->Provider(); }
void TConnectionOwner::SetProvider(const std::string& Value) { fDBCom->SetProvider(Value); }
std::string TConnectionOwner::Source() const { return fDBCom->Source(); }
void TConnectionOwner::SetSource(const std::string& Value) { fDBCom->SetSource(Value); }
std::string TConnectionOwner::Catalog() const { return fDBCom->Catalog(); }
void TConnectionOwner::SetCatalog(const std::string& Value) { fDBCom->SetCatalog(Value); }
std::string TConnectionOwner::Table() const { return fDBCom->Table(); }
void TConnectionOwner::SetTable(const std::string& Value) { fDBCom->SetTable(Value); }
TDBmode TConnectionOwner::DBMode() const { return fDBCom->Mode(); }
void TConnectionOwner::SetDBMode(TDBmode Value) { fDBCom->SetMode(Value); }
std::string TConnectionOwner::DBUser() const { return fDBCom->UserName(); }
void TConnectionOwner::SetDBUser(const std::string& Value) { fDBCom->SetUserName(Value); }
std::string TConnectionOwner::DBPW() const { return fDBCom->Password(); }
void TConnectionOwner::SetDBPW(const std::string& Value) { fDBCom->SetPassword(Value); }

}  // namespace zephra
