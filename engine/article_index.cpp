/*
 * Answers article look-ups from a map holding the whole table for one database and one price
 * column. Find calls Prepare, which rebuilds the map only when that pair changes, so alternating
 * between two price columns reads the table each time.
 */
#include "engine/article_index.h"

#include "base/db/connection_owner.h"
#include "base/db/sqlite_connection.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// A negative index, as used for an empty price column, and a NULL value both give the default; the
// two helpers below do the same.
std::string ColumnText(const TDBStatement& s, int index) {
  std::string out;
  if (index >= 0 && !s.Column(index).IsNull()) DBValueToText(s.Column(index), out);
  return out;
}

double ColumnDouble(const TDBStatement& s, int index) {
  double out = 0;
  if (index < 0 || s.Column(index).IsNull() || !DBValueToDouble(s.Column(index), out)) return 0;
  return out;
}

bool ColumnBool(const TDBStatement& s, int index) {
  bool out = false;
  if (index < 0 || s.Column(index).IsNull() || !DBValueToBool(s.Column(index), out)) return false;
  return out;
}

}  // namespace

// The returned pointer refers into the map, so the next rebuild or Clear invalidates it.
const TArticleRow* TArticleIndex::Find(TQmADOCom& Com, const std::string& PriceColumn,
                                       const std::string& ArtNr) {
  if (ArtNr.empty()) return nullptr;
  Prepare(Com, PriceColumn);
  const auto it = rows_.find(UpperCaseAZ(ArtNr));
  return it == rows_.end() ? nullptr : &it->second;
}

void TArticleIndex::Prepare(TQmADOCom& Com, const std::string& PriceColumn) {
  const std::string key = DatabaseFilePath(Com.DBConn()) + '\n' + UpperCaseAZ(PriceColumn);
  if (built_ && key == key_) return;
  if (!Com.Connected()) Com.StartConn();  // as a query of the component reconnects
  Build(Com, PriceColumn);
  // Build empties key_ through Clear, so the key can only be stored afterwards. If Build throws,
  // built_ stays false and the next look-up tries again.
  key_ = key;
}

void TArticleIndex::Clear() {
  rows_.clear();
  key_.clear();
  built_ = false;
}

void TArticleIndex::Build(TQmADOCom& Com, const std::string& PriceColumn) {
  Clear();
  TDBConnection* connection = Com.ADOConnection();
  TDBStatement s = connection->Prepare("SELECT * FROM Artikel ORDER BY Artikelnummer");
  bool more = s.Step();
  const auto layout = s.Layout();
  const int number = layout->Find("Artikelnummer");
  const int customer = layout->Find("KdArtNr");
  const int price = PriceColumn.empty() ? -1 : layout->Find(PriceColumn);
  const int discountable = layout->Find("Rabattfaehig");
  const int maxDiscount = layout->Find("max_Rabatt");
  for (; more; more = s.Step()) {
    const std::string artNr = ColumnText(s, number);
    if (artNr.empty()) continue;
    // An existing key is left untouched, so with "ab1" and "AB1" in the table the row read first
    // stays.
    rows_.try_emplace(
        UpperCaseAZ(artNr),
        TArticleRow{ColumnText(s, customer), ColumnDouble(s, price), ColumnBool(s, discountable),
                    ColumnDouble(s, maxDiscount), artNr});
  }
  built_ = true;
  ++builds_;
}

}  // namespace zephra
