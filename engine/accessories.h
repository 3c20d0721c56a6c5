#pragma once

// Orderable articles that go with a fan besides the variant itself: fan articles, the
// IEC motor, accessories, wiring diagrams and special or custom articles the user adds.
// A list holds them for one variant, loads them from the catalogue tables "Zubehoer",
// "Ventilatoren", "ZubDoku" and "Artikel", re-prices them when the currency changes, sums
// their list and sale prices and writes them into the project file.

#include <memory>
#include <string>
#include <vector>

#include "engine/add_files.h"
#include "engine/owning_list.h"
#include "engine/zephra_types.h"

namespace pugi {
class xml_node;
}

namespace zephra {

class TQmADOCom;
class TQmADOQuery;
class TAccessorieList;
class TArticleIndex;

// The folder put in front of every picture id of a motor, fan or accessory article (the
// accessory-picture folder of the program-wide settings).
std::string AccPicFolder();

// Whether the upper-case Keyword occurs anywhere in the upper-case AccType (the kind of an
// accessory, e.g. "MUSTFANCOUNT"); an empty keyword never matches.
bool AccTypeHas(const std::string& AccType, const std::string& Keyword);

// Whether an accessory of this kind is ordered once per fan, its quantity following the
// fan count: the kind "MUSTFANCOUNT", and a belt drive ("Riementrieb"), which drives one
// fan each.
bool OrderedPerFan(const std::string& AccType);

class TAccessorie {
 public:
  TAccessorie() = default;
  TAccessorie(const TAccessorie&) = delete;
  TAccessorie& operator=(const TAccessorie&) = delete;

  // Every field back to the values below; Parent stays.
  void ClearData();
  // Copies every field but Parent.
  void Assign(const TAccessorie& Source);
  // The price less Discount (at most max_Rabatt) for discountable articles, rounded to
  // two decimals; the price itself for a discount of 0 or less or a non-discountable one.
  double SalePrice(double Discount) const;
  // The user gives the price: commissioning (kind "AIBN"), special and own articles.
  bool PricedByUser() const;
  // Project-file form: one child element per value (see the .cpp for the names).
  void AddToXML(pugi::xml_node TargetNode) const;
  void LoadFromXML(pugi::xml_node SourceNode);
  // SpecialInfo as one line of blank-separated entries, and back.
  std::string SpecialInfoText() const;
  void SetSpecialInfoText(const std::string& Text);

  TAccessorieList* Parent = nullptr;
  bool Alternative = false;  // offered as an alternative; not summed
  bool Found = false;        // marker kept for callers
  int Anzahl = 0;            // quantity
  bool Standard = false;     // the standard fan article of a fan list
  std::string ArtNo;
  std::string KdArtNo;      // customer article number
  std::string LangID;       // text key of the name
  std::string Bezeichnung;  // name given directly (motors, custom articles)
  std::string ShortCut;
  std::string AccType;  // e.g. "MUSTFANCOUNT", "Riementrieb"
  TArtType ArtType = atAcc;
  int Std_Count = 0;
  int Min_Count = 0;
  bool MustHave = false;     // cannot be deselected
  bool AccIncluded = false;  // contained in the fan article, not priced separately
  double max_Rabatt = 100;   // largest discount in %
  bool Rabattfaehig = true;  // discountable
  double Price = 0;          // list price; negative: price on request
  double DV_Fact = 0;        // pressure-loss coefficient
  double DV_xHoch = 0;       // pressure-loss exponent
  std::string PicID;
  std::string PDFFile;
  TAddFileList AddFileList;
  std::string AddFiles;  // stored text of additional files (copied and written only)
  std::string Zeichnungs_ID;
  std::string AText;   // tender-text id
  std::string KBText;  // short-description text id
  double Depth = 0, Width = 0, Height = 0, Weight = 0;
  std::string AddBlocks;
  std::vector<std::string> SpecialInfo;  // KEY=value entries
  std::string EditBy;
};

class TAccessorieList : public OwningList<TAccessorie> {
 public:
  TAccessorieList();
  // Both queries on ADOCom's connection (ADOCom may be null).
  explicit TAccessorieList(TQmADOCom* ADOCom);
  ~TAccessorieList();

  TQmADOCom* ADOCom() const { return fADOCom; }
  // Connects both queries to the new object's connection; nothing else for null.
  void SetADOCom(TQmADOCom* Value);
  // The article look-up that re-pricing uses; a list without one makes its own.
  void SetArticleIndex(std::shared_ptr<TArticleIndex> Value) { fArticles = std::move(Value); }

  // ---- List ----------------------------------------------------------------------
  // A new article with Parent = this list, appended.
  TAccessorie& AddItem();
  void Insert(int Index, std::unique_ptr<TAccessorie> Item);
  TAccessorie* Previous();
  // The article at the cursor; nullptr outside the list.
  TAccessorie* CurItem() const;
  // Like First, Next and Last, skipping articles whose quantity is below 1.
  TAccessorie* FirstSel();
  TAccessorie* NextSel();
  TAccessorie* LastSel();
  // Empties the list, copies Discount and appends a copy of every source article.
  void Assign(const TAccessorieList& Source);
  // The first article with exactly this number; nullptr for an empty number or none.
  TAccessorie* FindByArtNo(const std::string& ArtNo) const;
  // Removes and frees the article (nothing for null or a stranger); the cursor moves back
  // by one when it stood at or behind it.
  void DeleteItem(TAccessorie* Objekt);
  // For every article of Others in order, removes and frees the first article of this
  // list with the same number that is still there (empty numbers match none); one pass.
  void DeleteArticlesOf(const TAccessorieList& Others);
  // Removes and frees every article marked AccIncluded.
  void RemoveIncluded();
  // Appends a cleared article, copies CAcc into it and returns it.
  TAccessorie& AddCustomAcc(const TAccessorie& CAcc);

  // ---- Catalogue loaders: connect first; load nothing without an object or when the
  // connection fails; append (never empty the list). ----------------------------------
  // Articles of the accessory lists with these ids, in list order and SortPos order;
  // empty ids are removed from List first.
  void LoadFromDB(std::vector<std::string>& List);
  // The article of this number (no quantities); nullptr when there is none.
  TAccessorie* LoadSingleAcc(const std::string& ArtNo);
  // The fan articles of a fan list; the index of the last one marked Standard, -1 when
  // there is none, the name is empty or the connection fails.
  int LoadVentiList(const std::string& ListName);
  // The fan article of this number, marked Standard (quantity 0).
  void LoadSingleFan(const std::string& ArtNr);

  // ---- Prices ----------------------------------------------------------------------
  const std::string& DBWaehrung() const { return fDBWaehrung; }
  // Stores the price column and, with a data-access object, re-prices every article
  // found in table Artikel; articles not found keep their price. Nothing for the
  // current column.
  void SetDBWaehrung(const std::string& Value);
  // Sums over the articles that count: not alternative, not included, price and
  // quantity above 0; the sale sum adds each counted row at its sale price at the
  // list's Discount, or at the discount given.
  double SumListPrice() const;
  double SumPrice() const { return SumPrice(Discount); }
  double SumPrice(double AtDiscount) const;
  // An article with a quantity above 0 is priced on request (price below 0) and is not
  // an alternative, or alternatives are included.
  bool AnyOnRequest(bool IncAlternatives) const;

  // ---- Project file ----------------------------------------------------------------
  void AddToXML(pugi::xml_node TargetNode) const;
  // Reads Discount and appends the articles Item1..ItemCount; the first missing item
  // ends the reading. The list is not emptied first.
  void LoadFromXML(pugi::xml_node SourceNode);

  double Discount = 0;  // % for sale prices

 private:
  bool Connect();
  void ReadArticle(TAccessorie& Acc) const;
  void ReadAddFiles(TAccessorie& Acc);
  TArticleIndex& Articles();

  TQmADOCom* fADOCom = nullptr;  // not owned
  std::string fDBWaehrung;
  std::unique_ptr<TQmADOQuery> AddQuery;
  std::unique_ptr<TQmADOQuery> ADOTemp;
  std::shared_ptr<TArticleIndex> fArticles;
};

// The PDF document of an accessory from the document server (folder "PDF_ACC/"), kept in
// the local document cache; empty when the accessory has none, the document is not
// available or anything fails.
std::string GetAccessoryPDF(const TAccessorie& Acc);

}  // namespace zephra
