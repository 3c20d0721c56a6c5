#pragma once

#include <string>

#include "engine/connection_owner.h"
#include "engine/owned_list.h"

namespace zephra {

// One currency of the catalogue with the price column of table Artikel that holds it.
class TCurrency {
 public:
  int ID = 0;
  std::string Code;  // e.g. "EUR"
  std::string Name;
  bool Release = false;  // released for use
  std::string Symbol;
  std::string DBColumn;  // name of the price column of table Artikel
  double CalcFact = 0;   // stored and copied, not used in calculations

  void Assign(const TCurrency& Source) { *this = Source; }
};

// The currency list (table "Currency_Data"), loaded once and shared by the engines.
class TCurrencies : public TOwnedList<TCurrency>, public TConnectionOwner {
 public:
  // Appends the rows of Table in ID order; the list is not emptied first. A connection
  // that cannot be opened leaves the list unchanged and gives false.
  bool LoadFromDB();
  // The first released currency with this ID; nullptr otherwise.
  TCurrency* FindByID(int ID) const;
  // The first currency with exactly this code, released or not; nullptr otherwise.
  TCurrency* FindByCode(const std::string& Code) const;
  // The ID of the first currency coded exactly "EUR", released or not; -1 without one.
  int GetEURID() const;
  // FindByID(GetEURID()): nullptr when EUR is missing or not released.
  TCurrency* GetEUR() const;
};

}  // namespace zephra
