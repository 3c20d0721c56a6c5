/*
 * Forwards a list's seven connection parameters to the ADO component that the object owns. No
 * value is cached here, so a getter reports what the component holds at that moment, and derived
 * lists reach the same component through DBCom().
 */
#include "engine/list_connection.h"

#include "base/qm_ado_com.h"

namespace zephra {

// Created with the object and not replaced later, so DBCom() can dereference the pointer without a
// null check.
TListConnection::TListConnection() : fDBCom(std::make_unique<TQmADOCom>()) {}
// Defined here because the header only forward-declares TQmADOCom, and unique_ptr needs the
// complete type to delete it.
TListConnection::~TListConnection() = default;

std::string TListConnection::Provider() const { return fDBCom->Provider(); }
void TListConnection::SetProvider(const std::string& Value) { fDBCom->SetProvider(Value); }
std::string TListConnection::Source() const { return fDBCom->Source(); }
void TListConnection::SetSource(const std::string& Value) { fDBCom->SetSource(Value); }
std::string TListConnection::Catalog() const { return fDBCom->Catalog(); }
void TListConnection::SetCatalog(const std::string& Value) { fDBCom->SetCatalog(Value); }
std::string TListConnection::Table() const { return fDBCom->Table(); }
void TListConnection::SetTable(const std::string& Value) { fDBCom->SetTable(Value); }
TDBmode TListConnection::DBMode() const { return fDBCom->Mode(); }
void TListConnection::SetDBMode(TDBmode Value) { fDBCom->SetMode(Value); }
std::string TListConnection::DBUser() const { return fDBCom->UserName(); }
void TListConnection::SetDBUser(const std::string& Value) { fDBCom->SetUserName(Value); }
std::string TListConnection::DBPW() const { return fDBCom->Password(); }
void TListConnection::SetDBPW(const std::string& Value) { fDBCom->SetPassword(Value); }

}  // namespace zephra
