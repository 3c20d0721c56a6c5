/*
 * Holds what the table writers share while a catalogue is written: row writers made on demand,
 * texts gathered by key, and a running article number for each prefix.
 */
#include "tools/catgen/catalogue_context.h"

#include <cstdio>

namespace zephra::catgen {

CatalogueContext::CatalogueContext(const CataloguePlan& p, SqliteDb& mainDb,
                                   std::vector<TableDef> tables, std::uint64_t seed)
    : plan(p), db(mainDb), rng(seed ^ 0x5A17), tables_(std::move(tables)) {}

const TableDef& CatalogueContext::Table(const std::string& name) const {
  for (const auto& t : tables_)
    if (t.name == name) return t;
  throw CatalogueWriteError("no table " + name);
}

RowWriter& CatalogueContext::Rows(const std::string& table) {
  auto it = writers_.find(table);
  if (it == writers_.end())
    it = writers_.emplace(table, std::make_unique<RowWriter>(db, Table(table))).first;
  return *it->second;
}

void CatalogueContext::AddText(const std::string& key, const std::string& de,
                               const std::string& en) {
  texts_.emplace(key, TextEntry{de, en});
}

void CatalogueContext::AddRichText(const std::string& table, const std::string& key,
                                   const std::string& de, const std::string& en) {
  // As in AddText, emplace leaves an existing key alone, here separately for each table.
  rich_[table].emplace(key, TextEntry{de, en});
}

std::string CatalogueContext::NewArticleNumber(const std::string& prefix) {
  char buf[32];
  // A new prefix starts at 0 and is incremented first, giving "X000001" for "X". With six digits
  // the buffer has room for 25 characters of prefix.
  std::snprintf(buf, sizeof buf, "%s%06d", prefix.c_str(), ++articleCounters_[prefix]);
  return buf;
}

}  // namespace zephra::catgen
