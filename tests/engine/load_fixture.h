#pragma once

// A small catalogue for loading fan types: the tables the loader reads, with the column
// layout of the sample catalogue, filled by each test with its own rows.

#include <memory>
#include <string>

#include "engine/zephra.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {

// CREATE TABLE statements of the loader's tables (Typdaten, Nenndaten, Kategorien,
// Kennlinien, KennlinienPkte, DL_Kennlinie, DL_KennlinienPkte, Schalldaten,
// Schallpunkte, Def_Bereiche, Def_BereichePkte, NCC_Values, Add_Files, Artikel,
// Varianten, MOTOR, ErP_Values, Currency_Data) and one series row (1, 1, 1) "Serie A".
std::string LoadSchemaSQL();

// A type row of Typdaten with its Nenndaten row keyed "ND_" + vtyp; Extra columns of
// Typdaten are given as "col1, col2" and "v1, v2" (with a leading comma each).
std::string TypeRowSQL(const std::string& vtyp, const std::string& freq, int motorID,
                       const std::string& extraColumns = "", const std::string& extraValues = "");

// The catalogue and an engine configured to read it.
struct TLoadFixture {
  explicit TLoadFixture(const std::string& rows, const std::string& schema = LoadSchemaSQL());
  std::unique_ptr<TTestCatalogue> Catalogue;
  std::unique_ptr<TZephra> Engine;
};

}  // namespace zephra
