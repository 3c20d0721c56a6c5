#pragma once

#include <memory>
#include <string>

#include "base/db_conn.h"

namespace zephra {

class TQmADOCom;

// The own connection component of a catalogue list that loads itself from the database
// (currencies, motors), with the seven connection parameters as the list's properties.
class TListConnection {
 public:
  TListConnection();
  ~TListConnection();
  TListConnection(const TListConnection&) = delete;
  TListConnection& operator=(const TListConnection&) = delete;

  std::string Provider() const;
  void SetProvider(const std::string& Value);
  std::string Source() const;
  void SetSource(const std::string& Value);
  std::string Catalog() const;
  void SetCatalog(const std::string& Value);
  std::string Table() const;
  void SetTable(const std::string& Value);
  TDBmode DBMode() const;
  void SetDBMode(TDBmode Value);
  std::string DBUser() const;
  void SetDBUser(const std::string& Value);
  std::string DBPW() const;
  void SetDBPW(const std::string& Value);

 protected:
  TQmADOCom& DBCom() const { return *fDBCom; }

 private:
  std::unique_ptr<TQmADOCom> fDBCom;
};

}  // namespace zephra
