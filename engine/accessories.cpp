/*
 * Fills a list of orderable articles from the catalogue, the project file or copies, then prices,
 * searches and thins it. The catalogue loaders share one path: connect, run a join on ADOTemp,
 * append a cleared article per row, let ReadArticle take the common columns and ReadAddFiles the
 * documents. Prices come from the column named by fDBWaehrung, so that has to be set before
 * loading. The list's cursor is shared state: the selection walkers move it, and DeleteItem
 * corrects it. Sums leave out articles on request, which AnyOnRequest reports separately.
 */
#include "engine/accessories.h"

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_map>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/doc/documents.h"
#include "base/globals.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/text/xml_nodes.h"
#include "engine/article_index.h"
#include "engine/discount.h"
#include "engine/zephra_records_xml.h"

namespace zephra {

std::string AccPicFolder() { return Globals().AccPicsDir; }

std::string GetAccessoryPDF(const TAccessorie& Acc) {
  if (Acc.PDFFile.empty()) return "";
  try {
    return GetDocumentFile(Globals().DocServerURL + "PDF_ACC/", Acc.PDFFile, "Data\\PDF_ACC", "pdf",
                           2);
  } catch (...) {
    return "";
  }
}

namespace {

// Ordinals come from the database and from project files, so one outside atAcc to atCAcc becomes
// atAcc instead of an enum value that no case handles.
TArtType ArtTypeOf(int ordinal) {
  return ordinal >= atAcc && ordinal <= atCAcc ? static_cast<TArtType>(ordinal) : atAcc;
}

// Limits the upper end only: 120 becomes 100, while 0 and negative values pass unchanged.
double CappedDiscount(double value) { return value > 100 ? 100 : value; }

}  // namespace

// ---- TAccessorie ----------------------------------------------------------------------

void TAccessorie::ClearData() {
  TAccessorieList* parent = Parent;
  Alternative = Found = Standard = MustHave = AccIncluded = false;
  Anzahl = Std_Count = Min_Count = 0;
  for (std::string* s : {&ArtNo, &KdArtNo, &LangID, &Bezeichnung, &ShortCut, &AccType, &PicID,
                         &PDFFile, &AddFiles, &Zeichnungs_ID, &AText, &KBText, &AddBlocks, &EditBy})
    s->clear();
  ArtType = atAcc;
  // A cleared article is discountable up to 100 %. The loaders clear first and then overwrite both
  // values, so these defaults last only for articles filled by hand.
  max_Rabatt = 100;
  Rabattfaehig = true;
  Price = DV_Fact = DV_xHoch = 0;
  Depth = Width = Height = Weight = 0;
  AddFileList.ClearData();
  SpecialInfo.clear();
  Parent = parent;
}

// Parent is left out so that the copy goes on belonging to the list that holds it. A new field has
// to be added here and in ClearData, and in both XML methods if the project file is to keep it.
void TAccessorie::Assign(const TAccessorie& Source) {
  if (&Source == this) return;
  Alternative = Source.Alternative;
  Found = Source.Found;
  Anzahl = Source.Anzahl;
  Standard = Source.Standard;
  ArtNo = Source.ArtNo;
  KdArtNo = Source.KdArtNo;
  LangID = Source.LangID;
  Bezeichnung = Source.Bezeichnung;
  ShortCut = Source.ShortCut;
  AccType = Source.AccType;
  ArtType = Source.ArtType;
  Std_Count = Source.Std_Count;
  Min_Count = Source.Min_Count;
  MustHave = Source.MustHave;
  AccIncluded = Source.AccIncluded;
  max_Rabatt = Source.max_Rabatt;
  Rabattfaehig = Source.Rabattfaehig;
  Price = Source.Price;
  DV_Fact = Source.DV_Fact;
  DV_xHoch = Source.DV_xHoch;
  PicID = Source.PicID;
  PDFFile = Source.PDFFile;
  AddFileList.Assign(Source.AddFileList);
  AddFiles = Source.AddFiles;
  Zeichnungs_ID = Source.Zeichnungs_ID;
  AText = Source.AText;
  KBText = Source.KBText;
  Depth = Source.Depth;
  Width = Source.Width;
  Height = Source.Height;
  Weight = Source.Weight;
  AddBlocks = Source.AddBlocks;
  SpecialInfo = Source.SpecialInfo;
  EditBy = Source.EditBy;
}

bool AccTypeHas(const std::string& AccType, const std::string& Keyword) {
  return !Keyword.empty() && UpperCaseAZ(AccType).find(UpperCaseAZ(Keyword)) != std::string::npos;
}

bool OrderedPerFan(const std::string& AccType) {
  return AccTypeHas(AccType, "MUSTFANCOUNT") || AccTypeHas(AccType, "Riementrieb");
}

double TAccessorie::SalePrice(double Discount) const {
  if (Discount <= 0 || !Rabattfaehig) return Price;
  // With a Price of 200 and an applied discount of 15 this gives 200 * 85 / 100 = 170. The result
  // is a price for one piece; SumPrice multiplies the rounded value by the quantity.
  return RoundTwoDecimals(Price * (100 - AppliedDiscount(*this, Discount)) / 100);
}

bool TAccessorie::PricedByUser() const {
  switch (ArtType) {
    case atSAcc:
    case atSFan:
    case atSMot:
    case atCAcc:
      return true;
    default:
      return AccTypeHas(AccType, "AIBN");
  }
}

std::string TAccessorie::SpecialInfoText() const { return DelimitedText(SpecialInfo); }

void TAccessorie::SetSpecialInfoText(const std::string& Text) {
  SpecialInfo = SplitDelimitedText(Text);
}

// Several element names differ from the fields, such as Count for Anzahl, Title for Bezeichnung
// and DVx for DV_xHoch. They are the file format shared with LoadFromXML, so a name changed on one
// side alone makes the value fall back to its default on reading.
void TAccessorie::AddToXML(pugi::xml_node TargetNode) const {
  pugi::xml_node n = TargetNode;
  XMLAddChildBool(n, "Alternative", Alternative);
  XMLAddChildBool(n, "Found", Found);
  XMLAddChildInt(n, "Count", Anzahl);
  XMLAddChildBool(n, "Standard", Standard);
  XMLAddChildStr(n, "ArtNo", ArtNo);
  XMLAddChildStr(n, "KdArtNo", KdArtNo);
  XMLAddChildStr(n, "LangID", LangID);
  XMLAddChildStr(n, "Title", Bezeichnung);
  XMLAddChildStr(n, "ShortCut", ShortCut);
  XMLAddChildStr(n, "AccType", AccType);
  // Stored as a number, so the order of the TArtType enumerators is part of the file format:
  // inserting one in the middle would change the meaning of saved articles.
  XMLAddChildInt(n, "ArtType", ArtType);
  XMLAddChildInt(n, "StdCount", Std_Count);
  XMLAddChildInt(n, "MinCount", Min_Count);
  XMLAddChildBool(n, "MustHave", MustHave);
  XMLAddChildFloat(n, "Price", Price);
  XMLAddChildBool(n, "Included", AccIncluded);
  XMLAddChildFloat(n, "maxDiscount", max_Rabatt);
  XMLAddChildBool(n, "Discountable", Rabattfaehig);
  XMLAddChildFloat(n, "DVFact", DV_Fact);
  XMLAddChildFloat(n, "DVx", DV_xHoch);
  XMLAddChildStr(n, "PicID", XMLFileName(PicID));
  XMLAddChildStr(n, "PDFFile", XMLFileName(PDFFile));
  XMLAddChildStr(n, "DrawingID", Zeichnungs_ID);
  XMLAddChildStr(n, "TenderText", AText);
  XMLAddChildStr(n, "ShortDescription", KBText);
  XMLAddChildFloat(n, "Depth", Depth);
  XMLAddChildFloat(n, "Width", Width);
  XMLAddChildFloat(n, "Height", Height);
  XMLAddChildFloat(n, "Weight", Weight);
  XMLAddChildStr(n, "AddBlocks", AddBlocks);
  XMLAddChildStr(n, "SpecialInfo", SpecialInfoText());
  XMLAddChildStr(n, "AddFiles", AddFiles);
  AddFileList.AddToXML(XMLAddChildKind(n, "AddFileList"));
}

void TAccessorie::LoadFromXML(pugi::xml_node SourceNode) {
  pugi::xml_node n = SourceNode;
  Alternative = XMLChildAsBool(n, "Alternative", false);
  Found = XMLChildAsBool(n, "Found", false);
  Anzahl = XMLChildAsInt(n, "Count", 0);
  Standard = XMLChildAsBool(n, "Standard", false);
  ArtNo = XMLChildAsStr(n, "ArtNo", "");
  KdArtNo = XMLChildAsStr(n, "KdArtNo", "");
  LangID = XMLChildAsStr(n, "LangID", "");
  Bezeichnung = XMLChildAsStr(n, "Title", "");
  ShortCut = XMLChildAsStr(n, "ShortCut", "");
  AccType = XMLChildAsStr(n, "AccType", "");
  ArtType = ArtTypeOf(XMLChildAsInt(n, "ArtType", 0));
  Std_Count = XMLChildAsInt(n, "StdCount", 0);
  Min_Count = XMLChildAsInt(n, "MinCount", 0);
  MustHave = XMLChildAsBool(n, "MustHave", false);
  Price = XMLChildAsFloat(n, "Price", 0);
  AccIncluded = XMLChildAsBool(n, "Included", false);
  // Without these two elements an article loads with a limit of 0 and not discountable, the
  // opposite of the defaults in ClearData, so SalePrice then returns the list price.
  max_Rabatt = XMLChildAsFloat(n, "maxDiscount", 0);
  Rabattfaehig = XMLChildAsBool(n, "Discountable", false);
  DV_Fact = XMLChildAsFloat(n, "DVFact", 0);
  DV_xHoch = XMLChildAsFloat(n, "DVx", 0);
  // The folder is put in front again on loading, so a project file follows the picture folder of
  // the current settings. Without a picture id, PicID holds just the folder and is therefore no
  // test for having a picture.
  PicID = AccPicFolder() + XMLChildAsStr(n, "PicID", "");
  PDFFile = XMLChildAsStr(n, "PDFFile", "");
  Zeichnungs_ID = XMLChildAsStr(n, "DrawingID", "");
  AText = XMLChildAsStr(n, "TenderText", "");
  KBText = XMLChildAsStr(n, "ShortDescription", "");
  Depth = XMLChildAsFloat(n, "Depth", 0);
  Width = XMLChildAsFloat(n, "Width", 0);
  Height = XMLChildAsFloat(n, "Height", 0);
  Weight = XMLChildAsFloat(n, "Weight", 0);
  AddBlocks = XMLChildAsStr(n, "AddBlocks", "");
  SetSpecialInfoText(XMLChildAsStr(n, "SpecialInfo", ""));
  AddFiles = XMLChildAsStr(n, "AddFiles", "");
  if (pugi::xml_node files = XMLFindChild(n, "AddFileList")) AddFileList.LoadFromXML(files);
}

// ---- TAccessorieList: list operations ----------------------------------------------------

TAccessorieList::TAccessorieList()
    : AddQuery(std::make_unique<TQmADOQuery>()), ADOTemp(std::make_unique<TQmADOQuery>()) {}

// Delegates first because SetADOCom hands the connection to both queries, which must exist by
// then.
TAccessorieList::TAccessorieList(TQmADOCom* ADOCom) : TAccessorieList() { SetADOCom(ADOCom); }

// Defined here because the header only forward-declares TQmADOQuery, and destroying the unique_ptr
// members needs the complete type.
TAccessorieList::~TAccessorieList() = default;

void TAccessorieList::SetADOCom(TQmADOCom* Value) {
  fADOCom = Value;
  // With null the queries keep the connection they had, but Connect then fails, so the loaders
  // stop before using them.
  if (!Value) return;
  AddQuery->SetADOCom(Value);
  ADOTemp->SetADOCom(Value);
}

TAccessorie& TAccessorieList::AddItem() {
  auto item = std::make_unique<TAccessorie>();
  item->Parent = this;
  return Append(std::move(item));
}

void TAccessorieList::Insert(int Index, std::unique_ptr<TAccessorie> Item) {
  // Parent has to be set before the move, which leaves Item null.
  Item->Parent = this;
  OwningList::Insert(Index, std::move(Item));
}

TAccessorie* TAccessorieList::Previous() {
  // Stepping back from the first article puts the cursor at -1, where CurItem returns nullptr;
  // further calls stay there. This is what ends the loop in LastSel.
  if (Cursor() >= 0) SetCursor(Cursor() - 1);
  return CurItem();
}

TAccessorie* TAccessorieList::CurItem() const {
  const int i = Cursor();
  return i >= 0 && i < Count() ? GetItem(i) : nullptr;
}

// The walkers use the list's single cursor, so a second walk over the same list inside the first
// one would disturb it.
TAccessorie* TAccessorieList::FirstSel() {
  TAccessorie* a = First();
  while (a && a->Anzahl < 1) a = Next();
  return a;
}

TAccessorie* TAccessorieList::NextSel() {
  TAccessorie* a = Next();
  while (a && a->Anzahl < 1) a = Next();
  return a;
}

TAccessorie* TAccessorieList::LastSel() {
  // The loop steps with Previous, so it relies on Last having placed the cursor on the last
  // article.
  TAccessorie* a = Last();
  while (a && a->Anzahl < 1) a = Previous();
  return a;
}

void TAccessorieList::Assign(const TAccessorieList& Source) {
  // Without this test, assigning a list to itself would empty it before anything is copied.
  if (&Source == this) return;
  ClearData();
  Discount = Source.Discount;
  for (const auto& a : Source) AddItem().Assign(*a);
}

TAccessorie* TAccessorieList::FindByArtNo(const std::string& ArtNo) const {
  if (ArtNo.empty()) return nullptr;
  for (const auto& a : *this)
    if (a->ArtNo == ArtNo) return a.get();
  return nullptr;
}

void TAccessorieList::DeleteItem(TAccessorie* Objekt) {
  const int index = IndexOf(Objekt);
  if (!Objekt || index < 0) return;
  // Read before Extract, so that the correction below starts from the position before the removal.
  // With the cursor at 3, removing index 1 sets it to 2, still on the same article. Removing the
  // article under the cursor sets it one before the gap, so a step forward reaches the article
  // that moved up.
  const int cursor = Cursor();
  Extract(Objekt);
  if (cursor >= index) SetCursor(cursor - 1);
}

void TAccessorieList::DeleteArticlesOf(const TAccessorieList& Others) {
  // Counts are kept instead of a plain set so that duplicates are removed one for one: if Others
  // holds number A twice and this list three times, the third A stays.
  std::unordered_map<std::string, int> pending;  // article number -> articles still to remove
  for (const auto& a : Others)
    if (!a->ArtNo.empty()) ++pending[a->ArtNo];
  if (pending.empty()) return;
  // True keeps the article. The predicate uses up the counts as it goes, so it must see each
  // article once and from front to back for the first matches to be the ones removed. Articles
  // with an empty number have no entry and stay.
  Filter([&pending](const TAccessorie& a) {
    const auto it = pending.find(a.ArtNo);
    if (it == pending.end() || it->second == 0) return true;
    --it->second;
    return false;
  });
}

void TAccessorieList::RemoveIncluded() {
  // Runs from the end because each removal shifts the articles behind it; going forward would skip
  // the one after a removed article.
  for (int i = Count() - 1; i >= 0; --i)
    if (GetItem(i)->AccIncluded) DeleteItem(GetItem(i));
}

TAccessorie& TAccessorieList::AddCustomAcc(const TAccessorie& CAcc) {
  TAccessorie& a = AddItem();
  a.ClearData();
  a.Assign(CAcc);
  return a;
}

// ---- Prices ------------------------------------------------------------------------------

TArticleIndex& TAccessorieList::Articles() {
  // Made at the first use, so a list that is never re-priced needs none. An index given through
  // SetArticleIndex is used instead and may be shared with other lists.
  if (!fArticles) fArticles = std::make_shared<TArticleIndex>();
  return *fArticles;
}

void TAccessorieList::SetDBWaehrung(const std::string& Value) {
  if (Value == fDBWaehrung) return;
  // Stored even without data access, because ReadArticle takes the prices of later loads from this
  // column.
  fDBWaehrung = Value;
  if (!fADOCom) return;
  // A connection opened here is closed again at the end, while one that was already open stays
  // open for its user.
  const bool wasOpen = fADOCom->Connected();
  if (!wasOpen && !fADOCom->StartConn()) return;
  for (const auto& a : *this) {
    if (const TArticleRow* row = Articles().Find(*fADOCom, Value, a->ArtNo))
      a->Price = RoundTwoDecimals(row->Price);
  }
  if (!wasOpen) fADOCom->StopConn();
}

namespace {

// Price on request is a negative number, so the test for a price above 0 also keeps such articles
// from lowering the sums.
bool Counts(const TAccessorie& a) {
  return !a.Alternative && !a.AccIncluded && a.Price > 0 && a.Anzahl > 0;
}

}  // namespace

double TAccessorieList::SumListPrice() const {
  double sum = 0;
  for (const auto& a : *this)
    if (Counts(*a)) sum += RoundTwoDecimals(a->Anzahl * a->Price);
  return sum;
}

double TAccessorieList::SumPrice(double AtDiscount) const {
  double sum = 0;
  // Both the piece price and the row are rounded, so the total equals the sum of the rows as shown
  // with two decimals. Ten pieces at 9.99 less 15 % count 10 * 8.49 = 84.90, not 84.915.
  for (const auto& a : *this)
    if (Counts(*a)) sum += RoundTwoDecimals(a->Anzahl * a->SalePrice(AtDiscount));
  return sum;
}

// Such articles add nothing to the sums, so this is how a caller learns that a total is
// incomplete.
bool TAccessorieList::AnyOnRequest(bool IncAlternatives) const {
  return std::any_of(begin(), end(), [&](const auto& a) {
    return a->Anzahl > 0 && a->Price < 0 && (!a->Alternative || IncAlternatives);
  });
}

// ---- Project file ------------------------------------------------------------------------

void TAccessorieList::AddToXML(pugi::xml_node TargetNode) const {
  if (!TargetNode) return;
  XMLAddChildFloat(TargetNode, "Discount", Discount);
  // An empty list leaves just its Discount in the file, without an Items element.
  if (Empty()) return;
  pugi::xml_node list = XMLAddList(TargetNode, "Items", Count());
  int number = 0;
  for (const auto& a : *this) a->AddToXML(XMLAddListItem(list, "Item", ++number));
}

void TAccessorieList::LoadFromXML(pugi::xml_node SourceNode) {
  Discount = XMLChildAsFloat(SourceNode, "Discount", 0);
  // Every item up to Count, each found once among the list's children (the file's
  // reader has refused lists with gaps before).
  XMLForEachListItem(XMLFindChild(SourceNode, "Items"), "Item",
                     [&](pugi::xml_node item) { AddItem().LoadFromXML(item); });
}

// ---- Catalogue loaders -------------------------------------------------------------------

bool TAccessorieList::Connect() { return fADOCom && fADOCom->StartConn(); }

// The fields every loader reads from a row of ZubDoku joined with Artikel (and the list
// table); the quantities and the article number are the loaders' own.
void TAccessorieList::ReadArticle(TAccessorie& a) const {
  // Expects ADOTemp to be open and standing on a row; it neither moves nor closes the query. The
  // caller sets the article number itself, because its column differs between the joins.
  const TQmADOQuery& q = *ADOTemp;
  a.KdArtNo = q.AsString("KdArtNr", "");
  a.LangID = q.AsString("LangID", "");
  // Catalogue articles are named through the text key in LangID; a directly given name is for
  // articles from elsewhere.
  a.Bezeichnung.clear();
  a.ShortCut = q.AsString("KurzBezeichnung", "");
  a.AccType = q.AsString("AccType", "");
  a.ArtType = ArtTypeOf(q.AsInteger("Artikeltyp", 0));
  a.Rabattfaehig = q.AsBoolean("Rabattfaehig", false);
  a.DV_Fact = q.AsDouble("DV_Faktor", 0);
  a.DV_xHoch = q.AsDouble("DV_xHoch", 0);
  a.Zeichnungs_ID = q.AsString("ZeichnungsKennung", "");
  a.PicID = AccPicFolder() + q.AsString("Pic_Kennung", "");
  a.PDFFile = q.AsString("PDFFile", "");
  a.AText = q.AsString("AText_Kennung", "");
  a.KBText = q.AsString("KBText_Kennung", "");
  a.Width = q.AsDouble("Breite", 0);
  a.Height = q.AsDouble("Hoehe", 0);
  a.Depth = q.AsDouble("Tiefe", 0);
  a.Weight = q.AsDouble("Gewicht", 0);
  a.AddBlocks = q.AsString("ZusatzBS", "");
  a.max_Rabatt = CappedDiscount(q.AsDouble("max_Rabatt", 0));
  a.Price = RoundTwoDecimals(q.AsDouble(fDBWaehrung, 0));
}

// Additional documents of the current row: ZusatzDL is a key of AccAdd_Files, or one
// inline entry "type;file;folder;title".
void TAccessorieList::ReadAddFiles(TAccessorie& a) {
  // The caller is usually still looping over ADOTemp, so the lookup below runs on AddQuery; using
  // ADOTemp again would lose the caller's row.
  const std::string extra = ADOTemp->AsString("ZusatzDL", "");
  if (extra.empty()) return;
  if (extra.find(';') != std::string::npos) {
    TAddFile& f = a.AddFileList.AddItem();
    f.Pos = 1;
    std::string rest = extra;
    // Each round cuts one part off the front. "pdf;a.pdf;docs;Plan;B" gives the type pdf, the file
    // a.pdf and the folder docs, and the title keeps the rest, "Plan;B". With too few parts, as in
    // "pdf;a.pdf", the folder and the title stay empty.
    for (std::string* part : {&f.FileType, &f.FileName, &f.Folder}) {
      const size_t sep = rest.find(';');
      *part = rest.substr(0, sep);
      rest = sep == std::string::npos ? std::string() : rest.substr(sep + 1);
    }
    f.Title = rest;
    return;
  }
  AddQuery->SetSQL("SELECT * FROM AccAdd_Files WHERE Kennung=:key ORDER BY Show_Pos");
  AddQuery->SetParam("key", extra);
  AddQuery->Open();
  for (AddQuery->First(); !AddQuery->Eof(); AddQuery->Next()) {
    TAddFile& f = a.AddFileList.AddItem();
    f.Pos = AddQuery->AsInteger("Show_Pos", 0);
    f.Title = AddQuery->AsString("LangID", "");
    f.FileName = AddQuery->AsString("Filename", "");
    f.FileType = AddQuery->AsString("FileType", "");
    f.Folder = AddQuery->AsString("Folder", "");
  }
  AddQuery->Close();
}

void TAccessorieList::LoadFromDB(std::vector<std::string>& List) {
  std::erase_if(List, [](const std::string& id) { return id.empty(); });
  if (List.empty() || !Connect()) return;
  // The text goes on with FROM without a blank in front, so the field list has to end in one. The
  // inner joins leave out articles that lack a row in Artikel or ZubDoku.
  const std::string sql =
      "SELECT " + SelectFieldList(fADOCom->ADOConnection(), "Zubehoer,ZubDoku,Artikel") +
      "FROM (Zubehoer INNER JOIN Artikel ON Zubehoer.AccArtNr = Artikel.Artikelnummer) "
      "INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo WHERE AccID=:id "
      "ORDER BY SortPos";
  // One query per id keeps the order of List, as SortPos sorts within a single accessory list
  // only. An id given twice appends its articles twice.
  for (const std::string& id : List) {
    ADOTemp->SetSQL(sql);
    ADOTemp->SetParam("id", id);
    ADOTemp->Open();
    for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
      TAccessorie& a = AddItem();
      a.ClearData();
      a.ArtNo = ADOTemp->AsString("AccArtNr", "");
      ReadArticle(a);
      a.Std_Count = ADOTemp->AsInteger("Std_Count", 0);
      // The standard quantity is preselected, so articles with a Std_Count above 0 are found by
      // FirstSel and can count in the sums at once.
      a.Anzahl = a.Std_Count;
      a.Min_Count = ADOTemp->AsInteger("Min_Count", 0);
      a.MustHave = ADOTemp->AsBoolean("Fixed", false);
      a.AccIncluded = ADOTemp->AsBoolean("AccIncluded", false);
      ReadAddFiles(a);
    }
    ADOTemp->Close();
  }
}

TAccessorie* TAccessorieList::LoadSingleAcc(const std::string& ArtNo) {
  if (!Connect()) return nullptr;
  ADOTemp->SetSQL("SELECT " + SelectFieldList(fADOCom->ADOConnection(), "ZubDoku,Artikel") +
                  "FROM (ZubDoku INNER JOIN Artikel ON ZubDoku.ArtNo = Artikel.Artikelnummer) "
                  "WHERE ArtNo=:nr");
  ADOTemp->SetParam("nr", ArtNo);
  ADOTemp->Open();
  ADOTemp->First();
  TAccessorie* result = nullptr;
  // Uses the first row alone. The quantity stays 0, so the caller has to set Anzahl before the
  // article counts in the sums. The returned pointer belongs to the list and ends with the
  // article's removal.
  if (!ADOTemp->Eof()) {
    result = &AddItem();
    result->ClearData();
    result->ArtNo = ADOTemp->AsString("ArtNo", "");
    ReadArticle(*result);
    ReadAddFiles(*result);
  }
  ADOTemp->Close();
  return result;
}

int TAccessorieList::LoadVentiList(const std::string& ListName) {
  if (ListName.empty() || !Connect()) return -1;
  ADOTemp->SetSQL(
      "SELECT " + SelectFieldList(fADOCom->ADOConnection(), "Ventilatoren,ZubDoku,Artikel") +
      "FROM (Ventilatoren INNER JOIN Artikel ON Ventilatoren.VentArtNr = Artikel.Artikelnummer) "
      "INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo WHERE VentID=:id "
      "ORDER BY SortPos");
  ADOTemp->SetParam("id", ListName);
  ADOTemp->Open();
  int standard = -1;
  for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
    TAccessorie& a = AddItem();
    a.ClearData();
    a.ArtNo = ADOTemp->AsString("VentArtNr", "");
    ReadArticle(a);
    a.Standard = ADOTemp->AsBoolean("Standard", false);
    ReadAddFiles(a);
    // The index refers to the whole list, not to the rows loaded here: with three articles already
    // present, a standard article in the second row gives 4. A later standard row replaces an
    // earlier one.
    if (a.Standard) standard = Count() - 1;
  }
  ADOTemp->Close();
  return standard;
}

void TAccessorieList::LoadSingleFan(const std::string& ArtNr) {
  if (ArtNr.empty() || !Connect()) return;
  ADOTemp->SetSQL("SELECT " + SelectFieldList(fADOCom->ADOConnection(), "ZubDoku,Artikel") +
                  "FROM Artikel INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo "
                  "WHERE Artikelnummer=:nr");
  ADOTemp->SetParam("nr", ArtNr);
  ADOTemp->Open();
  // Unlike LoadSingleAcc, this appends an article for every row the join returns.
  for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
    TAccessorie& a = AddItem();
    a.ClearData();
    a.ArtNo = ADOTemp->AsString("Artikelnummer", "");
    ReadArticle(a);
    a.Standard = true;
    a.Std_Count = ADOTemp->AsInteger("Std_Count", 0);
    ReadAddFiles(a);
  }
  ADOTemp->Close();
}

}  // namespace zephra
