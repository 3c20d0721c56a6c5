/*
 * Keeps the quotation's positions and works out their prices and totals. Re-pricing runs from the
 * project down: each position looks its articles up in one shared article table, converts what the
 * table cannot price, and the totals are summed afterwards. Setting a quantity, a discount or the
 * alternative flag leaves the project's totals as they were until CalcPrice runs again. A position
 * holds its fan article apart from the fan list of its variant, so the setters for quantity and
 * alternative write both copies. Positions are owned by the list, and taking one out without
 * putting it back frees it.
 */
#include "project/model/project.h"

#include <atomic>

#include "base/db/connection_owner.h"
#include "engine/currency_rate.h"
#include "engine/fan_list.h"

namespace zephra {

namespace {

// The counter is raised before it is returned, so the first id is 1 and 0 is never handed out at
// the start of a run. Being atomic, it gives two threads different ids.
std::uint64_t NextPositionID() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The price of an article row whose number matches ArtNr exactly; nullptr otherwise
// (the table compares without case, custom articles may differ from it only in case).
const TArticleRow* ExactArticle(TArticleIndex& Articles, TQmADOCom& Com,
                                const std::string& PriceColumn, const std::string& ArtNr) {
  const TArticleRow* row = Articles.Find(Com, PriceColumn, ArtNr);
  return row && row->ArtNr == ArtNr ? row : nullptr;
}

// An article's price in the current currency: the catalogue's for a catalogue article; a
// price the user gave, or one of an article the catalogue does not hold (the fan article
// of a part number typed with "Change Data"), converted from the currency before.
void RepriceInProject(const TVariante& Variant, TAccessorie& A, TArticleIndex& Articles,
                      TQmADOCom& Com, const std::string& PriceColumn, double Rate) {
  const TArticleRow* row = ExactArticle(Articles, Com, PriceColumn, A.ArtNo);
  RepriceArticle(A, row, Rate, Variant.PricedByUser(A) || row == nullptr);
}

void RepriceList(const TVariante& Variant, TAccessorieList& List, TArticleIndex& Articles,
                 TQmADOCom& Com, const std::string& PriceColumn, double Rate) {
  for (const auto& a : List) RepriceInProject(Variant, *a, Articles, Com, PriceColumn, Rate);
}

}  // namespace

// ---- TProjectItem ------------------------------------------------------------------------

TProjectItem::TProjectItem(TQmADOCom* ADOCom)
    : ArtNoItem(std::make_unique<TVariante>(ADOCom)),
      OPDaten(std::make_unique<TOperatingPoint>(true)),
      OPList(std::make_unique<TOperatingPoints>()),
      fID(NextPositionID()),
      fPIFan(std::make_unique<TAccessorie>()) {
  InitFindFanWith(FFW);
}

TProjectItem::~TProjectItem() = default;

// The owned objects are emptied in place rather than replaced, so a reference taken from PIFan()
// stays valid. The id stays too: it is still the same position.
void TProjectItem::ClearData() {
  FItemType = piFan;
  FSelected = false;
  FPosition.clear();
  FTypename.clear();
  FDiscount = 0;
  FNotification.clear();
  FNotification_PDF.clear();
  FNotification_Type = TNotiType::ntUnknown;
  InitFindFanWith(FFW);
  OPDaten->ClearData(true);
  ArtNoItem->Clear();
  fPIFan->ClearData();
  FFanCount = 0;
  FNotes.clear();
  FProduktInfo.clear();
  FBildID.clear();
  OPList->ClearData();
}

// Copies the content into this position's own objects, so the two positions share nothing of the
// variant, the fan article or the operating points afterwards. The id is not copied.
void TProjectItem::Assign(const TProjectItem& Source) {
  FItemType = Source.FItemType;
  FSelected = Source.FSelected;
  FPosition = Source.FPosition;
  FDiscount = Source.FDiscount;
  FFanCount = Source.FFanCount;
  FTypename = Source.FTypename;
  FNotes = Source.FNotes;
  FProduktInfo = Source.FProduktInfo;
  FBildID = Source.FBildID;
  // The belt-drive motor of the search stays this position's own.
  const bool beltDrive = FFW.isBeltDrive;
  const std::string motSize = FFW.MotSize;
  const double motPow = FFW.MotPow;
  const std::string motPol = FFW.MotPol;
  // The whole record is copied and the four saved fields are put back. A field added to the record
  // is therefore copied unless it is saved here as well.
  FFW = Source.FFW;
  FFW.isBeltDrive = beltDrive;
  FFW.MotSize = motSize;
  FFW.MotPow = motPow;
  FFW.MotPol = motPol;
  OPDaten->Assign(*Source.OPDaten);
  ArtNoItem->Assign(*Source.ArtNoItem);
  fPIFan->Assign(*Source.fPIFan);
  OPList->Assign(*Source.OPList);
}

void TProjectItem::SetCurrency(TArticleIndex& Articles, TQmADOCom& Com,
                               const std::string& PriceColumn, double Rate) {
  TVariante& v = *ArtNoItem;
  v.MarkNotCalculated();
  // The motor and the variant itself are articles of their own, looked up separately. Either row
  // may be nullptr while the other is found.
  v.RepriceOwn(ExactArticle(Articles, Com, PriceColumn, v.fMotordaten.ArtNr),
               ExactArticle(Articles, Com, PriceColumn, v.ArtNr), Rate);
  // The fan article is a separate copy of its counterpart in Fans(). Both need the new price, or
  // the position and its variant would disagree.
  RepriceInProject(v, *fPIFan, Articles, Com, PriceColumn, Rate);
  RepriceList(v, v.Fans(), Articles, Com, PriceColumn, Rate);
  RepriceList(v, v.Accessories(), Articles, Com, PriceColumn, Rate);
}

TAccessorie* TProjectItem::GetAccByArtNo(const std::string& ArtNo) const {
  for (const auto& a : ArtNoItem->Accessories())
    if (a->ArtNo == ArtNo) return a.get();
  return nullptr;
}

// The series is looked up by all three keys of the search record. A fan tree that is not loaded
// and an unknown series both give an empty name.
std::string TProjectItem::GetCatPicture() const {
  if (!ArtNoItem->CatPicture.empty()) return ArtNoItem->CatPicture;
  const TListOfFans* tree = EngineGlobals().ListOfFans.get();
  if (!tree) return {};
  const TCatListItem* serie = tree->FindSerie(FFW.MainCat, FFW.SubCat, FFW.SerieID);
  return serie ? serie->PicFile : std::string();
}

std::string TProjectItem::GetPosition() const {
  if (!FPosition.empty()) return FPosition;
  if (FFanCount <= 0) return {};
  if (FFanCount == 1) return FTypename;
  // Three fans of type "ABC" read "3 x ABC".
  return std::to_string(FFanCount) + " x " + FTypename;
}

void TProjectItem::SetDiscount(double Value) {
  FDiscount = Value;
  ArtNoItem->SetDiscount(Value);
}

double TProjectItem::ArticlesSalePrice() const { return ArtNoItem->SumPrice(FDiscount); }

// The old content is cleared before the copy, so Value must not be this position's own fan
// article.
void TProjectItem::SetPIFan(const TAccessorie& Value) {
  fPIFan->ClearData();
  fPIFan->Assign(Value);
}

void TProjectItem::SetPIFAnzahl(int Anzahl) {
  fPIFan->Anzahl = Anzahl;
  // The variant may hold no fan of this number; then the position's own copy changes alone.
  if (TAccessorie* fan = ArtNoItem->Fans().FindByArtNo(fPIFan->ArtNo)) fan->Anzahl = Anzahl;
  for (const auto& a : ArtNoItem->Accessories())
    if (a->AccIncluded) a->Anzahl = Anzahl;
  // what is ordered once per fan (a guard, a repair switch) follows as in the fan view's offer
  ArtNoItem->FollowFanQuantity(Anzahl, false);
  ArtNoItem->MarkNotCalculated();
}

void TProjectItem::SetPIFAlternative(bool Value) {
  fPIFan->Alternative = Value;
  if (TAccessorie* fan = ArtNoItem->Fans().FindByArtNo(fPIFan->ArtNo)) fan->Alternative = Value;
  ArtNoItem->MarkNotCalculated();
}

// ---- TProjectItems -----------------------------------------------------------------------

TProjectItem& TProjectItems::AddItem() {
  TProjectItem& item = Append(std::make_unique<TProjectItem>(fADOCom));
  SetCursor(Count() - 1);
  return item;
}

void TProjectItems::RePos(const TProjectItem* Objekt, int NewIndex) {
  // The index is checked before the position is taken out, because returning after Extract would
  // free it.
  if (NewIndex < 0 || NewIndex >= Count()) return;
  std::unique_ptr<TProjectItem> item = Extract(Objekt);
  // NewIndex counts in the list without the moved position. Of three positions, moving the first
  // to 2 leaves two and inserts behind them, so the highest index allowed still fits.
  if (item) Insert(NewIndex, std::move(item));
}

int TProjectItems::Remove(const TProjectItem* Objekt) {
  const int index = IndexOf(Objekt);
  // The index has to be read before this step. The returned owner is not kept, so the position is
  // freed at the end of this statement and Objekt is dangling from here on.
  Extract(Objekt);
  return index;
}

// ---- TProject ----------------------------------------------------------------------------

TProject::TProject(TQmADOCom* ADOCom) : Items(ADOCom), fADOCom(ADOCom) {}

TProject::~TProject() = default;

void TProject::Clear() {
  LCCLinked = false;
  ProjectNo.clear();
  ProjectName.clear();
  ClientData = TAddress();
  Price = ListPrice = 0;
  Items.ClearData();
}

TProjectItem& TProject::NewPI() { return Items.AddItem(); }

void TProject::RemovePI(const TProjectItem* PI) {
  if (PI) Items.Remove(PI);
}

// With a selected position of 100, a selected alternative of 50 and an unselected one of 30, Price
// becomes 100.
void TProject::CalcPrice() {
  Price = ListPrice = 0;
  for (const auto& pi : Items) {
    if (!pi->FSelected || pi->PIFan().Alternative) continue;
    Price += pi->ArticlesSalePrice();
    ListPrice += pi->ArtNoItem->SumListPrice();
  }
}

void TProject::SetCurrencyAndReCalc(const TCurrency* PricesIn) {
  // Without a connection no article can be looked up: the prices stay as they are and the totals
  // are still summed.
  if (fADOCom) {
    // The table is read again for every re-pricing: prices may have changed with the
    // catalogue, and the currency may be another.
    fArticles.Clear();
    const std::string column = GetPriceColumn();
    const double rate = ConversionRate(PricesIn, EngineGlobals().CurrentCurrency);
    for (const auto& pi : Items) pi->SetCurrency(fArticles, *fADOCom, column, rate);
  }
  CalcPrice();
}

// A price below 0 marks a fan as on request. Unless alternatives are asked for, an alternative fan
// article skips its whole position, accessories included.
bool TProject::AnyOnRequest(bool IncAlternatives) const {
  for (const auto& pi : Items) {
    const TAccessorie& fan = pi->PIFan();
    if (fan.Alternative && !IncAlternatives) continue;
    if (fan.Price < 0 || pi->ArtNoItem->AnyOnRequest(IncAlternatives)) return true;
  }
  return false;
}

// The connection and the article table are not exchanged. The positions that change sides keep
// variants made on the connection of the project that created them.
void TProject::Swap(TProject& Other) {
  std::swap(Price, Other.Price);
  std::swap(ListPrice, Other.ListPrice);
  std::swap(ProjectNo, Other.ProjectNo);
  std::swap(ProjectName, Other.ProjectName);
  std::swap(ClientData, Other.ClientData);
  std::swap(LCCLinked, Other.LCCLinked);
  Items.SwapItems(Other.Items);
}

}  // namespace zephra
