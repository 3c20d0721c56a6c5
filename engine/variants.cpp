/*
 * Keeps the variants, each with its motor, nominal data, fan articles and accessories, and writes
 * them to and reads them from the project file. The list creates variants through AddItem, which
 * hands on its folders and discount; its setters carry later changes to the variants it holds. The
 * values of one fan stay in fND_DB and FanWeightDB, and CalcFanCountData derives those for
 * FanCount from them. Price sums come from the two article lists of a variant, which must hold the
 * same discount as the variant itself.
 */
#include "engine/variants.h"

#include <pugixml.hpp>

#include "base/db/reconnecting_query.h"
#include "base/doc/documents.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "engine/article_index.h"
#include "engine/currency_rate.h"
#include "engine/sound_levels.h"
#include "engine/variant_text_key.h"
#include "engine/zephra.h"
#include "engine/zephra_records_xml.h"

namespace zephra {

// ---- TVariante ---------------------------------------------------------------------------

TVariante::TVariante(TQmADOCom* ADOCom)
    : VarADO(ADOCom),
      fAccessories(std::make_unique<TAccessorieList>(ADOCom)),
      fFans(std::make_unique<TAccessorieList>(ADOCom)) {}

// The connection comes from the object above the parent list. Without a parent, or with a list
// that has none itself, the article lists are made with a null connection.
TVariante::TVariante(TVarianten* Parent)
    : TVariante(Parent && Parent->Parent() ? &Parent->Parent()->MyADOCom() : nullptr) {
  fParent = Parent;
  if (Parent) {
    // Both article lists get the index of the parent list, so the variants of one list work with
    // the same one.
    fAccessories->SetArticleIndex(Parent->Articles());
    fFans->SetArticleIndex(Parent->Articles());
  }
}

TVariante::~TVariante() = default;

// Returns the variant to an empty state but leaves its parent, its discount and the two folder
// paths, which come from the list and not from the catalogue.
void TVariante::Clear() {
  Position = -1;
  FanCount = 1;
  for (std::string* s :
       {&ArtNr, &KdArtNr, &LangID, &Bezeichnung, &DrawingFile, &StepFile, &DXFFile, &IFCFile,
        &IFC_ID, &CatPicture, &SchaltBild, &AText, &AccBasic, &AccAdd, &VentID, &TLSType})
    s->clear();
  Preis = 0;
  FestSpgTyp = 0;
  FanWeight = 0;
  Laenge = Breite = Hoehe = 0;
  ApproWeight = MotInArtNo = fCalculated = CustomMotor = false;
  fSumPrice = fSumListPrice = 0;
  unloaded = true;
  fMotordaten.Clear();
  fNenndaten.Clear();
  fND_DB.Clear();
  fAccessories->ClearData();
  fFans->ClearData();
  ErPCurve.Clear(false, 0);
  fNominalErPRun.reset();
  // Location, application and distance outlast the clearing; every other field of the TLS data
  // goes back to its default.
  TTLSData tls;
  tls.Location = TLSDaten.Location;
  tls.Application = TLSDaten.Application;
  tls.MyDistance = TLSDaten.MyDistance;
  TLSDaten = std::move(tls);
  DrawDatas.DrawingID.clear();
  DrawDatas.Picture.clear();
  DrawDatas.List.clear();
}

// The check for the same object is needed because Clear would empty the source before it is read.
// FanWeight is not copied and stays 0 until CalcFanCountData is called; the folder paths stay
// those of this variant.
void TVariante::Assign(const TVariante& Source) {
  if (&Source == this) return;
  Clear();
  Position = Source.Position;
  FanCount = Source.FanCount;
  ArtNr = Source.ArtNr;
  KdArtNr = Source.KdArtNr;
  Preis = Source.Preis;
  LangID = Source.LangID;
  Bezeichnung = Source.Bezeichnung;
  DrawingFile = Source.DrawingFile;
  StepFile = Source.StepFile;
  DXFFile = Source.DXFFile;
  IFCFile = Source.IFCFile;
  IFC_ID = Source.IFC_ID;
  CatPicture = Source.CatPicture;
  SchaltBild = Source.SchaltBild;
  AText = Source.AText;
  FestSpgTyp = Source.FestSpgTyp;
  FanWeightDB = Source.FanWeightDB;
  ApproWeight = Source.ApproWeight;
  AccBasic = Source.AccBasic;
  AccAdd = Source.AccAdd;
  VentID = Source.VentID;
  MotInArtNo = Source.MotInArtNo;
  Laenge = Source.Laenge;
  Breite = Source.Breite;
  Hoehe = Source.Hoehe;
  TLSType = Source.TLSType;
  fMotordaten = Source.fMotordaten;
  fNenndaten = Source.fNenndaten;
  fND_DB = Source.fND_DB;
  fAccessories->Assign(*Source.fAccessories);
  fFans->Assign(*Source.fFans);
  // Comes after both lists are copied, so that the variant and its lists end at one discount.
  SetDiscount(Source.fDiscount);
  ErPCurve.Assign(&Source.ErPCurve, false);
  CopyTLSData(Source.TLSDaten, TLSDaten);
}

// Call it after a change of FanCount, fND_DB, FanWeightDB or the motor's weight. It starts from
// the data of one fan each time, so a second call does not multiply again. Two fans of 30 with
// motors of 12 give 2 * 30 + 2 * 12 = 84.
void TVariante::CalcFanCountData() {
  fNenndaten = FanCountNominalData(fND_DB, FanCount);
  FanWeight = FanCount * FanWeightDB + FanCount * fMotordaten.Gewicht;
  fCalculated = false;
}

void TVariante::RefreshSums() const {
  if (fCalculated) return;
  fSumListPrice = fFans->SumListPrice() + fAccessories->SumListPrice();
  fSumPrice = SumPrice(fDiscount);
}

double TVariante::SumListPrice() const {
  RefreshSums();
  return fSumListPrice;
}

double TVariante::SumPrice() const {
  RefreshSums();
  return fSumPrice;
}

// Asks the lists for their sums at the given discount without changing the discount that is set,
// so other discounts can be tried.
double TVariante::SumPrice(double AtDiscount) const {
  return fFans->SumPrice(AtDiscount) + fAccessories->SumPrice(AtDiscount);
}

// Uses the variant's own price and the discount passed in, not the article lists or fDiscount: 250
// at 15 percent gives 212.50.
double TVariante::SalePrice(double Discount) const {
  return RoundTwoDecimals(Preis * (100 - Discount) / 100);
}

bool TVariante::AnyOnRequest(bool IncAlternatives) const {
  RefreshSums();
  return fFans->AnyOnRequest(IncAlternatives) || fAccessories->AnyOnRequest(IncAlternatives);
}

// An article can be priced by the user in its own right. With a user-defined motor two more count:
// the motor article with the motor's number and the fan article with the variant's number.
bool TVariante::PricedByUser(const TAccessorie& A) const {
  if (A.PricedByUser()) return true;
  if (!IsUserDefinedMotorID(fMotordaten.ID)) return false;
  return (A.ArtType == atMot && A.ArtNo == fMotordaten.ArtNr) ||
         (A.ArtType == atFan && A.ArtNo == ArtNr);
}

// Motor and fan are handled independently, and a null row means the article has no catalogue row.
// The prices inside the two article lists are not touched here.
void TVariante::RepriceOwn(const TArticleRow* MotorRow, const TArticleRow* FanRow, double Rate) {
  // a price without its catalogue row (an own motor, a part number typed with "Change
  // Data") is one of the currency before: it is converted
  if (MotorRow)
    fMotordaten.HK_Preis = MotorRow->Price;
  else
    fMotordaten.HK_Preis = ConvertMoney(fMotordaten.HK_Preis, Rate);
  if (FanRow)
    Preis = FanRow->Price;
  else
    Preis = ConvertMoney(Preis, Rate);
  fCalculated = false;
}

// The quantity plays no part, so an article of these types counts even at quantity 0.
bool TVariante::HaveCustomArticle() const {
  for (const auto& a : *fAccessories)
    if (a->ArtType == atCAcc || a->ArtType == atSAcc) return true;
  return false;
}

// Counts the entries that are ordered, not their pieces: quantities 2, 0 and 1 give 2.
int TVariante::AccessorieCount() const {
  int n = 0;
  for (const auto& a : *fAccessories)
    if (a->Anzahl > 0) ++n;
  return n;
}

// Brings ordered accessories that go with the fan to the new quantity; Included extends this to
// those marked AccIncluded. Entries at quantity 0 stay unordered, and a motor already contained in
// the fan's article number keeps its quantity. For Quantity 3, bound entries at 1 and 0 become 3
// and 0. The result tells whether anything changed.
bool TVariante::FollowFanQuantity(int Quantity, bool Included) {
  bool changed = false;
  for (const auto& a : *fAccessories) {
    const bool bound = OrderedPerFan(a->AccType) || (Included && a->AccIncluded);
    const bool motorInArtNo = MotInArtNo && a->ArtNo == fMotordaten.ArtNr;
    if (a->Anzahl <= 0 || !bound || motorInArtNo || a->Anzahl == Quantity) continue;
    a->Anzahl = Quantity;
    changed = true;
  }
  if (changed) MarkNotCalculated();
  return changed;
}

// The first fan with a quantity wins. The pointer belongs to fFans and is no longer valid once
// that list is cleared, as SetSpecialFans does.
TAccessorie* TVariante::SelFan() const {
  for (const auto& a : *fFans)
    if (a->Anzahl > 0) return a.get();
  return nullptr;
}

namespace {

// A catalogue file in its cache folder, by the last part of its name only, so that no
// name from the catalogue leaves the folder; empty when that part is.
std::string CachedFileIn(const std::string& folder, const std::string& name) {
  const std::string last = DocumentCacheName(name);
  // Folder and name are joined as they are, so the folder path must end with its separator.
  return last.empty() ? std::string() : folder + last;
}

}  // namespace

std::string TVariante::DrawingFileName() const { return CachedFileIn(DrawingPath, DrawingFile); }

std::string TVariante::WDFileName() const { return CachedFileIn(WDPath, SchaltBild); }

// Replaces the fan list by one standard article made from the variant's own fields. The values are
// copied, so a later change of FanCount, ArtNr, Preis or Bezeichnung needs another call.
void TVariante::SetSpecialFans() {
  fFans->ClearData();
  TAccessorie& fan = fFans->AddItem();
  fan.ClearData();
  fan.ArtType = atFan;
  fan.Anzahl = FanCount;
  fan.Standard = true;
  fan.ArtNo = ArtNr;
  fan.Price = Preis;
  fan.LangID = Bezeichnung;
}

void TVariante::CountOwnMotorArticle() {
  const TMotorDaten& m = fMotordaten;
  // With an empty number the comparison below would match motor articles that have no number
  // either.
  if (m.ArtNr.empty()) return;
  for (const auto& a : *fAccessories) {
    if (a->ArtType != atMot || a->ArtNo != m.ArtNr) continue;
    // The article no longer counts as included and takes its discount terms from the motor data.
    a->AccIncluded = false;
    a->Rabattfaehig = m.Rabattfaehig;
    a->max_Rabatt = m.max_Rabatt;
  }
  fCalculated = false;
}

// The discount is held in three places, here and in both lists. Setting fDiscount alone would
// leave the lists at the old one.
void TVariante::SetDiscount(double Value) {
  fDiscount = Value;
  fFans->Discount = Value;
  fAccessories->Discount = Value;
  fCalculated = false;
}

// ---- Project file --------------------------------------------------------------------------

void TVariante::AddToXML(pugi::xml_node TargetNode) const {
  pugi::xml_node n = TargetNode;
  // A null node writes nothing. The element names below are the file format: LoadFromXML reads the
  // same names, and renaming one on either side loses the value from existing files.
  if (!n) return;
  XMLAddChildInt(n, "Position", Position);
  XMLAddChildInt(n, "FanCount", FanCount);
  XMLAddChildStr(n, "ArticleNo", ArtNr);
  XMLAddChildStr(n, "KdArtNo", KdArtNr);
  XMLAddChildFloat(n, "Price", Preis);
  XMLAddChildStr(n, "LangID", LangID);
  XMLAddChildStr(n, "Title", Bezeichnung);
  XMLAddChildStr(n, "Drawing", XMLFileName(DrawingFile));
  XMLAddChildStr(n, "StepFile", XMLFileName(StepFile));
  XMLAddChildStr(n, "DXFFile", XMLFileName(DXFFile));
  XMLAddChildStr(n, "IFCFile", XMLFileName(IFCFile));
  XMLAddChildStr(n, "IFCID", IFC_ID);
  XMLAddChildStr(n, "CatPic", XMLFileName(CatPicture));
  XMLAddChildStr(n, "WiringDiagram", XMLFileName(SchaltBild));
  XMLAddChildStr(n, "TenderText", AText);
  XMLAddChildInt(n, "FixVoltType", FestSpgTyp);
  // The total weight and the weight of one fan are both stored, as are both sets of nominal data,
  // so loading needs no CalcFanCountData.
  XMLAddChildFloat(n, "Weight", FanWeight);
  XMLAddChildFloat(n, "WeightDB", FanWeightDB);
  XMLAddChildStr(n, "AccBasic", AccBasic);
  XMLAddChildStr(n, "AccAdd", AccAdd);
  XMLAddChildStr(n, "VentID", VentID);
  XMLAddChildBool(n, "MotInArt", MotInArtNo);
  XMLAddChildFloat(n, "Length", Laenge);
  XMLAddChildFloat(n, "Width", Breite);
  XMLAddChildFloat(n, "Height", Hoehe);
  XMLAddChildStr(n, "TLSType", TLSType);
  AddTLSDataToXML(XMLAddChildKind(n, "TLSDaten"), TLSDaten);
  AddDrawDatasToXML(XMLAddChildKind(n, "DrawDatas"), DrawDatas);
  AddMotorDatenToXML(XMLAddChildKind(n, "MotorDaten"), fMotordaten);
  AddNominalDataToXML(XMLAddChildKind(n, "NominalData"), fNenndaten);
  AddNominalDataToXML(XMLAddChildKind(n, "NominalDataDB"), fND_DB);
  fAccessories->AddToXML(XMLAddChildKind(n, "Accessories"));
  fFans->AddToXML(XMLAddChildKind(n, "Fans"));
}

// A missing simple value gets the default given here, FanCount 0 included, whereas a missing block
// such as "MotorDaten" leaves the member as it was. The method is therefore meant for a new or
// cleared variant; the list calls it on one fresh from AddItem.
void TVariante::LoadFromXML(pugi::xml_node SourceNode) {
  pugi::xml_node n = SourceNode;
  Position = XMLChildAsInt(n, "Position", 0);
  FanCount = XMLChildAsInt(n, "FanCount", 0);
  ArtNr = XMLChildAsStr(n, "ArticleNo", "");
  KdArtNr = XMLChildAsStr(n, "KdArtNo", "");
  Preis = XMLChildAsFloat(n, "Price", 0);
  LangID = XMLChildAsStr(n, "LangID", "");
  Bezeichnung = XMLChildAsStr(n, "Title", "");
  DrawingFile = XMLChildAsStr(n, "Drawing", "");
  StepFile = XMLChildAsStr(n, "StepFile", "");
  DXFFile = XMLChildAsStr(n, "DXFFile", "");
  IFCFile = XMLChildAsStr(n, "IFCFile", "");
  IFC_ID = XMLChildAsStr(n, "IFCID", "");
  CatPicture = XMLChildAsStr(n, "CatPic", "");
  SchaltBild = XMLChildAsStr(n, "WiringDiagram", "");
  AText = XMLChildAsStr(n, "TenderText", "");
  FestSpgTyp = XMLChildAsInt(n, "FixVoltType", 0);
  FanWeight = XMLChildAsFloat(n, "Weight", 0);
  FanWeightDB = XMLChildAsFloat(n, "WeightDB", 0);
  AccBasic = XMLChildAsStr(n, "AccBasic", "");
  AccAdd = XMLChildAsStr(n, "AccAdd", "");
  VentID = XMLChildAsStr(n, "VentID", "");
  MotInArtNo = XMLChildAsBool(n, "MotInArt", false);
  Laenge = XMLChildAsFloat(n, "Length", 0);
  Breite = XMLChildAsFloat(n, "Width", 0);
  Hoehe = XMLChildAsFloat(n, "Height", 0);
  TLSType = XMLChildAsStr(n, "TLSType", "");
  if (auto c = XMLFindChild(n, "TLSDaten")) LoadTLSDataFromXML(c, TLSDaten);
  if (auto c = XMLFindChild(n, "DrawDatas")) LoadDrawDatasFromXML(c, DrawDatas);
  if (auto c = XMLFindChild(n, "MotorDaten")) LoadMotorDatenFromXML(c, fMotordaten);
  if (auto c = XMLFindChild(n, "NominalData")) LoadNominalDataFromXML(c, fNenndaten);
  if (auto c = XMLFindChild(n, "NominalDataDB")) LoadNominalDataFromXML(c, fND_DB);
  if (auto c = XMLFindChild(n, "Accessories")) fAccessories->LoadFromXML(c);
  if (auto c = XMLFindChild(n, "Fans")) fFans->LoadFromXML(c);
  // A fan article stored among the accessories as well is kept only as a fan.
  fAccessories->DeleteArticlesOf(*fFans);
  // one discount for both lists (a file may give the fan list another one)
  SetDiscount(fAccessories->Discount);
}

// ---- TVarianten: list operations -----------------------------------------------------------

TVarianten::TVarianten(TZephra* Parent)
    : fParent(Parent),
      VarQuery(std::make_unique<TQmADOQuery>()),
      ADOTemp(std::make_unique<TQmADOQuery>()),
      fArticles(std::make_shared<TArticleIndex>()) {
  // Without a parent the two queries exist but have no connection set.
  if (!Parent) return;
  VarQuery->SetADOCom(&Parent->MyADOCom());
  ADOTemp->SetADOCom(&Parent->MyADOCom());
}

TVarianten::~TVarianten() = default;

// The new variant becomes the current one, at the end of the list. The reference stays valid while
// the list grows, because the list holds pointers to its items.
TVariante& TVarianten::AddItem() {
  TVariante& v = Append(std::make_unique<TVariante>(this));
  SetCursor(Count() - 1);
  v.DrawingPath = fDrawingPath;
  v.WDPath = fWDPath;
  // a variant added after the discount was set (an own motor's) is offered at it as well
  v.SetDiscount(fDiscount);
  return v;
}

// An index outside 0..Count() throws before the cursor moves. Unlike AddItem, the item keeps its
// own folders and discount, so the caller has to set them.
void TVarianten::Insert(int Index, std::unique_ptr<TVariante> Item) {
  OwningList::Insert(Index, std::move(Item));
  SetCursor(Index);
}

// The copies are appended behind the variants already here. They get the folders of this list from
// AddItem, which the variant's Assign leaves alone, while their discounts come from the source
// variants.
void TVarianten::Assign(const TVarianten& Source) {
  if (&Source == this) return;
  fDiscount = Source.fDiscount;
  for (const auto& v : Source) AddItem().Assign(*v);
}

// Gives the first variant marked CustomMotor, or nullptr; the list keeps ownership.
TVariante* TVarianten::GetCMVariante() const {
  for (const auto& v : *this)
    if (v->CustomMotor) return v.get();
  return nullptr;
}

void TVarianten::SetFanCount(int Value) {
  for (const auto& v : *this) {
    v->FanCount = Value;
    // Nominal data and weight depend on the count and must follow it. Accessory quantities do not
    // change here; FollowFanQuantity does that.
    v->CalcFanCountData();
  }
}

void TVarianten::SetDiscount(double Value) {
  // An equal value ends here, so a variant given a discount of its own keeps it in that case.
  if (Value == fDiscount) return;
  fDiscount = Value;
  for (const auto& v : *this) v->SetDiscount(Value);
}

void TVarianten::SetDrawingPath(const std::string& Value) {
  fDrawingPath = Value;
  for (const auto& v : *this) v->DrawingPath = Value;
}

void TVarianten::SetWDPath(const std::string& Value) {
  fWDPath = Value;
  for (const auto& v : *this) v->WDPath = Value;
}

// Each step is worked out from its level at NoiseDistance and not from the last NoiseAtX, so
// repeated changes do not add up. A level of 70 known at 1 m becomes 53.33 at 10 m; below 0.1 m it
// stays 70.
void TVarianten::SetTLSDistance(double Value) {
  for (const auto& v : *this) {
    TTLSData& tls = v->TLSDaten;
    tls.MyDistance = Value;
    for (TTLSStep& step : tls.TSteps)
      step.NoiseAtX = LpAtDistance(Value, tls.NoiseDistance, step.Noise);
  }
}

void TVarianten::AddToXML(pugi::xml_node TargetNode) const {
  // An empty list writes no "Items" element, and LoadFromXML then adds nothing.
  if (Empty() || !TargetNode) return;
  pugi::xml_node list = XMLAddList(TargetNode, "Items", Count());
  int number = 0;
  for (const auto& v : *this) v->AddToXML(XMLAddListItem(list, "Item", ++number));
}

void TVarianten::LoadFromXML(pugi::xml_node SourceNode) {
  pugi::xml_node list = XMLFindChild(SourceNode, "Items");
  if (!list) return;
  // Each variant is created through AddItem before it is read, so it already has its parent,
  // folders and discount. Variants already in the list stay.
  XMLForEachListItem(list, "Item", [&](pugi::xml_node item) { AddItem().LoadFromXML(item); });
}

// ---- Helper routines -----------------------------------------------------------------------

bool SameVariant(const TVariante& V1, const TVariante& V2, bool IgnoreFanCount,
                 bool AllowEmptyArtNo) {
  // Two empty article numbers are equal as texts but count as the same variant only with
  // AllowEmptyArtNo.
  return V1.ArtNr == V2.ArtNr && (AllowEmptyArtNo || !V1.ArtNr.empty()) &&
         SameMotorAndFanCount(V1, V2, IgnoreFanCount);
}

bool SameMotorAndFanCount(const TVariante& V1, const TVariante& V2, bool IgnoreFanCount) {
  const TMotorDaten& m1 = V1.fMotordaten;
  const TMotorDaten& m2 = V2.fMotordaten;
  // Article numbers and ids of the motors play no part, so different motor articles can match.
  // PNenn is compared exactly, without a tolerance.
  return m1.Baugroesse == m2.Baugroesse && m1.PNenn == m2.PNenn && m1.Polzahl == m2.Polzahl &&
         m1.Bauform == m2.Bauform && (IgnoreFanCount || V1.FanCount == V2.FanCount);
}

TNominalData FanCountNominalData(const TNominalData& OneFan, int FanCount) {
  TNominalData data = OneFan;
  for (double* value : {&data.I1, &data.I2, &data.P1, &data.P2, &data.KFactor}) *value *= FanCount;
  return data;
}

void UpdateVariantText(TQmADOQuery& Query, TVariante& Variant) {
  // Without a row for the variant's position its texts stay as they are.
  if (!Query.Locate("Pos", Variant.Position)) return;
  const std::string designation = Query.AsString("Bezeichnung", "");
  // A designation that IsCatalogueDesignation does not recognise is kept, so a title of the user's
  // own is not overwritten.
  if (Variant.Bezeichnung.empty() || IsCatalogueDesignation(Variant.Bezeichnung, designation))
    Variant.Bezeichnung = TranslateText(designation);
  // the key is the same in every language
  if (Variant.LangID.empty()) Variant.LangID = VariantTextKey(Query.AsString("LangID", ""));
}

}  // namespace zephra
