#pragma once

// A small catalogue for the search, the catalogue tree, the direct find and the catalogue
// lists: a handful of series and types chosen so that every rule of those operations has
// a row that shows it. The rows are listed in search_catalogue_fixture.cpp.

#include <memory>
#include <string>

#include "engine/zephra.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {

// CREATE TABLE statements and rows; Extra is appended (further rows of a test).
std::string SearchCatalogueSQL(const std::string& Extra = "");

// Points an engine or list at the test catalogue.
void ConnectTo(TConnectionOwner& Owner, const TTestCatalogue& Catalogue);

// The catalogue and an engine with the euro currency, connection open.
struct TSearchFixture {
  explicit TSearchFixture(const std::string& Extra = "");
  ~TSearchFixture();
  std::unique_ptr<TTestCatalogue> Catalogue;
  std::unique_ptr<TCurrencies> Currencies;
  std::unique_ptr<TZephra> Engine;
};

// A filter that admits every type: no motor id, everything else empty.
TSearchFilter OpenFilter();

}  // namespace zephra
