#pragma once

#include <memory>
#include <string>

#include "base/db/connection_params.h"

namespace zephra {

class TQmADOCom;

// The owner of its own connection component (the engine, the currency and motor lists),
// with the connection parameters as the owner's properties.
class TConnectionOwner {
 public:
  TConnectionOwner();
  ~TConnectionOwner();
  TConnectionOwner(const TConnectionOwner&) = delete;
  TConnectionOwner& operator=(const TConnectionOwner&) = delete;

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
  // Connects another owner's parameters (not the connection itself).
  void AssignConn(const TConnectionOwner& Source);

 private:
  std::unique_ptr<TQmADOCom> fDBCom;
};

}  // namespace zephra
