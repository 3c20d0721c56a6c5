#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/catgen/catalogue_data.h"
#include "tools/catgen/catalogue_plan.h"
#include "tools/catgen/sqlite_db.h"
#include "tools/catgen/table_schema.h"

namespace zephra::catgen {

// A translated text: German source and English; other languages get what the
// language rules say (see write_texts.cpp).
struct TextEntry {
  std::string de, en;
};

// Everything the table writers share while one catalogue is written.
class CatalogueContext {
 public:
  CatalogueContext(const CataloguePlan& plan, SqliteDb& mainDb, std::vector<TableDef> tables,
                   std::uint64_t seed);

  const CataloguePlan& plan;
  SqliteDb& db;
  Random rng;
  TDateTime generationDate = 0;

  // Row writer of a table of the main catalogue (created on first use).
  RowWriter& Rows(const std::string& table);
  const TableDef& Table(const std::string& name) const;

  // Registers a translation key (first registration wins).
  void AddText(const std::string& key, const std::string& de, const std::string& en);
  const std::map<std::string, TextEntry>& Texts() const { return texts_; }

  // Rich texts for the text databases, by table and key.
  void AddRichText(const std::string& table, const std::string& key, const std::string& de,
                   const std::string& en);
  const std::map<std::string, std::map<std::string, TextEntry>>& RichTexts() const { return rich_; }

  // A new article number (sequential, deterministic).
  std::string NewArticleNumber(const std::string& prefix);

 private:
  std::vector<TableDef> tables_;
  std::map<std::string, std::unique_ptr<RowWriter>> writers_;
  std::map<std::string, TextEntry> texts_;
  std::map<std::string, std::map<std::string, TextEntry>> rich_;
  std::map<std::string, int> articleCounters_;
};

// The basic accessory list of a series; the variants with the repair switch built in
// have their own, the same articles without the separate switch.
std::string SeriesAccessoryList(const std::string& code, bool repairSwitchBuiltIn);

// Table writers of the main catalogue, one per area.
void WriteCatalogueTree(CatalogueContext& ctx);    // Kategorien
void WriteFanTypes(CatalogueContext& ctx);         // Typdaten, Nenndaten, Platzbedarf
void WriteCurves(CatalogueContext& ctx);           // Kennlinien*, DL_*
void WriteSoundData(CatalogueContext& ctx);        // Schalldaten, Schallpunkte
void WriteDefinedAreas(CatalogueContext& ctx);     // Def_Bereiche*
void WriteMotors(CatalogueContext& ctx);           // MOTOR, Motor_Kennungen, Motor_HtDef
void WriteVariants(CatalogueContext& ctx);         // Varianten, Artikel, ZubDoku, lists
void WriteAccessories(CatalogueContext& ctx);      // accessory articles and lists
void WriteRichTexts(CatalogueContext& ctx);        // texts of the text databases
void WriteAirCurtainData(CatalogueContext& ctx);   // TLS_*
void WriteReferenceTables(CatalogueContext& ctx);  // Version, Releases, currencies, ErP...
void WriteBeltDriveTables(CatalogueContext& ctx);  // RT_*

}  // namespace zephra::catgen
