#pragma once

// Small article catalogues for the variant, accessory and ErP tests: the tables those
// parts read, created empty by ArticleSchemaSQL; a test appends its own rows.

#include <string>

namespace zephra {

class TZephra;

// The script of a test catalogue: the tables below and the test's own Rows, in one
// transaction. The tables are Artikel (price columns Preis and Preis_USD), ZubDoku,
// Zubehoer, Ventilatoren, AccAdd_Files, Varianten, MOTOR, Motor_HtDef, ErP_Values,
// DrawingData, TLS_TechData, TLS_Steps and Currency_Data (EUR id 1 with Preis, USD id 2
// with Preis_USD). Key columns compare without regard to case, as in the catalogue.
std::string ArticleCatalogueSQL(const std::string& Rows);

// Points the engine at the test catalogue in Folder and opens its connection.
void ConnectEngine(TZephra& z, const std::string& Folder);

}  // namespace zephra
