#pragma once

// The project: the user's quotation list. Positions hold a fan (with its article
// variant, accessories and operating points) or accessories alone, each with quantity,
// discount and prices, plus project number, name and client address. The program keeps
// one project for the whole run.

#include <cstdint>
#include <memory>
#include <string>

#include "base/address.h"
#include "engine/accessories.h"
#include "engine/article_index.h"
#include "engine/engine_settings.h"
#include "engine/operating_point.h"
#include "engine/owning_list.h"
#include "engine/variants.h"

namespace pugi {
class xml_node;
}

namespace zephra {

class TQmADOCom;

// Stored as 0 to 3.
enum TProjItemType : int {
  piFan = 0,   // a fan with a fan article quantity above 0
  piAcc = 1,   // accessories of a fan view without the fan article
  piSAcc = 2,  // special and custom accessories made in the project editor
  piTLS = 3,   // an air curtain
};

class TProjectItem {
 public:
  // The variant is made on ADOCom (the main database connection; may be null).
  explicit TProjectItem(TQmADOCom* ADOCom = nullptr);
  ~TProjectItem();
  TProjectItem(const TProjectItem&) = delete;
  TProjectItem& operator=(const TProjectItem&) = delete;

  // Unique for the whole run (never reused, not stored): queued events name a position
  // by it, since the position itself may be freed before the event runs.
  std::uint64_t ID() const { return fID; }

  // Back to an empty fan position; Arretiert, Dirty and LCCDirty keep their values.
  void ClearData();
  // Copies the stored data of Source (not the notification, Arretiert, Dirty, LCCDirty,
  // nor the belt-drive motor fields of FFW).
  void Assign(const TProjectItem& Source);
  // Re-prices the variant, the fan article and both article lists from Articles in the
  // price column PriceColumn; an article whose number is not in the table, or differs
  // from it in case, keeps its price. An article the user prices keeps its price also
  // where the table has none above 0, multiplied by Rate (the worth of the old currency
  // in the new one).
  void SetCurrency(TArticleIndex& Articles, TQmADOCom& Com, const std::string& PriceColumn,
                   double Rate = 1);
  // The first accessory of the variant with exactly this number; nullptr when none.
  TAccessorie* GetAccByArtNo(const std::string& ArtNo) const;
  // The variant's catalogue picture, else that of the series of FFW; empty when none.
  std::string GetCatPicture() const;

  // The text shown for the position: FPosition, else "n x Typename" (n = FFanCount,
  // the type name alone for 1, empty for 0 or less).
  std::string GetPosition() const;
  // The position's discount, given to its articles as well.
  void SetDiscount(double Value);
  // The sale sum of the position's articles at its discount, as its rows give each
  // article's price (alternatives left out).
  double ArticlesSalePrice() const;
  // The fan article becomes a copy of Value.
  void SetPIFan(const TAccessorie& Value);
  int GetPIFAnzahl() const { return fPIFan->Anzahl; }
  // Quantity of the fan article, of the matching fan of the variant, of every accessory
  // included in the fan article and of the ordered accessories bound to the fan count
  // (TVariante::FollowFanQuantity), as the fan view's offer quantity carries it.
  void SetPIFAnzahl(int Anzahl);
  bool GetPIFAlternative() const { return fPIFan->Alternative; }
  void SetPIFAlternative(bool Value);
  void SetDirty(bool Value) { FDirty = FLCCDirty = Value; }

  // One position of the project file.
  void AddToXML(pugi::xml_node TargetNode) const;
  bool LoadFromXML(pugi::xml_node SourceNode);

  TAccessorie& PIFan() const { return *fPIFan; }

  TProjItemType FItemType = piFan;
  bool FSelected = false;  // counts in totals, print and exports
  std::string FPosition;   // the user's position text
  double FDiscount = 0;    // %
  std::string FNotification;
  std::string FNotification_PDF;
  TNotiType FNotification_Type = TNotiType::ntUnknown;
  bool fArretiert = false;  // operating points fixed
  int FFanCount = 0;        // fans (in a grid: fans in the grid)
  std::string FTypename;
  std::string FNotes;
  std::string FProduktInfo;
  std::string FBildID;
  bool FDirty = false;     // the fan view has changes not stored here
  bool FLCCDirty = false;  // the same news for the life-cycle-cost editor
  std::unique_ptr<TVariante> ArtNoItem;
  TFindFanWith FFW;
  std::unique_ptr<TOperatingPoint> OPDaten;
  std::unique_ptr<TOperatingPoints> OPList;

 private:
  std::uint64_t fID;
  std::unique_ptr<TAccessorie> fPIFan;
};

class TProjectItems : public OwningList<TProjectItem> {
 public:
  explicit TProjectItems(TQmADOCom* ADOCom = nullptr) : fADOCom(ADOCom) {}

  // A new empty position, appended; the cursor moves to it.
  TProjectItem& AddItem();
  // Moves the position to NewIndex; nothing for a stranger or an index outside the list.
  void RePos(const TProjectItem* Objekt, int NewIndex);
  // Removes and frees the position; its former index, -1 for a stranger.
  int Remove(const TProjectItem* Objekt);

  TQmADOCom* ADOCom() const { return fADOCom; }

 private:
  TQmADOCom* fADOCom;
};

class TProject {
 public:
  // Positions get their variants on ADOCom (the main database connection; may be null).
  explicit TProject(TQmADOCom* ADOCom = nullptr);
  ~TProject();
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;

  // Unlinks the life-cycle-cost data, empties number, name and client, zeroes the
  // totals and frees every position.
  void Clear();
  TProjectItem& NewPI();
  // Removes and frees the position; nothing for null.
  void RemovePI(const TProjectItem* PI);
  // Sums of the selected positions whose fan article is not an alternative.
  void CalcPrice();
  void ReCalc() { CalcPrice(); }
  // Re-prices every position from table Artikel in the current currency, then CalcPrice.
  // An article the user prices keeps its price where the catalogue has none (no row,
  // or none above 0), converted at the catalogue's rates from PricesIn, the currency
  // the prices are in (null: the current one).
  void SetCurrencyAndReCalc(const TCurrency* PricesIn = nullptr);
  // A position (selected or not) is priced on request; alternatives only when asked.
  bool AnyOnRequest(bool IncAlternatives) const;
  // Exchanges everything with Other (positions keep their addresses and ids).
  void Swap(TProject& Other);

  // The project part of the project file.
  void AddToXML(pugi::xml_node ProjectData) const;
  // PricesIn: the currency the file's prices are in (null: the current one).
  bool LoadFromXML(pugi::xml_node ProjectData, const TCurrency* PricesIn = nullptr);

  TQmADOCom* ADOCom() const { return fADOCom; }

  double Price = 0;
  double ListPrice = 0;
  std::string ProjectNo;
  std::string ProjectName;
  TAddress ClientData;
  TProjectItems Items;
  // The life-cycle-cost data are linked to the project and saved with it.
  bool LCCLinked = false;

 private:
  TQmADOCom* fADOCom;
  TArticleIndex fArticles;
};

// The search record of a position as the project file's "FFWData" (the belt-drive motor
// fields are not stored; reading leaves them alone, and MainFilter and FGData when absent).
// The client address as the container "ClientData" of TargetNode (project and
// life-cycle-cost data): Company, Street, HouseNo, ZIP, City, PoC. Reading a missing
// element leaves the address alone.
void AddClientDataToXML(pugi::xml_node TargetNode, const TAddress& Client);
void LoadClientDataFromXML(pugi::xml_node SourceNode, TAddress& Client);
void AddFFWDataToXML(pugi::xml_node TargetNode, const TFindFanWith& FFW);
void LoadFFWDataFromXML(pugi::xml_node SourceNode, TFindFanWith& FFW);

}  // namespace zephra
