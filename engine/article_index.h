#pragma once

// Look-up of articles in table "Artikel" by article number: the rows are read once per
// database and price column into a map, so that every variant, motor and accessory of a
// loaded fan finds its article without walking the table.

#include <string>
#include <unordered_map>

namespace zephra {

class TQmADOCom;

// What the engine reads of one article row.
struct TArticleRow {
  std::string KdArtNr;  // customer article number
  double Price = 0;     // value of the price column, as stored (not rounded)
  bool Rabattfaehig = false;
  double max_Rabatt = 0;  // as stored (callers cap it at 100)
  std::string ArtNr;      // the number as stored (the look-up ignores its case)
};

class TArticleIndex {
 public:
  // The row of article ArtNr with its price in column PriceColumn; nullptr for an empty
  // number or one that is not in the table. Numbers compare without regard to the case
  // of A to Z, as the catalogue database compares them; of equal numbers the first in
  // number order counts. The map is built on first use through Com's connection (opened
  // when closed, and left open) and again when the database or the price column differ
  // from the last build. Database errors (no connection, no table) pass to the caller.
  const TArticleRow* Find(TQmADOCom& Com, const std::string& PriceColumn, const std::string& ArtNr);
  // Builds the map now unless it is built for Com's database and PriceColumn; after that
  // look-ups with the same database and column only read it (engines on several threads
  // may share it).
  void Prepare(TQmADOCom& Com, const std::string& PriceColumn);
  // Forgets the map; the next look-up reads the table again.
  void Clear();
  // How often the table has been read (for tests and benchmarks).
  int Builds() const { return builds_; }

 private:
  void Build(TQmADOCom& Com, const std::string& PriceColumn);

  std::string key_;
  bool built_ = false;
  int builds_ = 0;
  std::unordered_map<std::string, TArticleRow> rows_;
};

}  // namespace zephra
