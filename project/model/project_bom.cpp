/*
 * Feeds the printed article list of a project: a walk over the selected positions and, inside
 * each, over the accessories with a quantity, plus the texts and object changes for the row
 * reached. First and Next move the two cursors, Field reads the current row, Value gives captions
 * and sums, and BeforePrint adapts the layout objects. Eof does more than answer: it sets the row
 * colour and the end flags that BeforePrint and Value use, so it has to be asked for a row before
 * that row is printed. Asking for the subtotal caption also switches the contact blocks off, and
 * Reset switches them on again for another pass.
 */
#include "project/model/project_bom.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/doc/report_values.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/discount.h"
#include "project/model/project_csv.h"
#include "project/model/project_item.h"

namespace zephra {

namespace {

std::string T(const char* Text) { return TranslateText(Text); }
std::string Label(const char* Text) { return TranslateText(Text) + ":"; }

// 96 units to the inch of 2.54 cm, about 37.8 units per centimetre.
constexpr double kUnitsPerCm = 96.0 / 2.54;

bool IsFile(const std::string& File) {
  // With an error code the test reports a bad or unreadable path as false instead of throwing.
  std::error_code ec;
  return !File.empty() && std::filesystem::is_regular_file(File, ec);
}

// A picture of the 300-pixel folder; none (an empty frame) when there is no such file.
std::string Picture300(const std::string& Name) {
  // Name is appended as it is, so Pics300Dir has to end with its own separator.
  const std::string file = Name.empty() ? std::string() : Globals().Pics300Dir + Name;
  return IsFile(file) ? file : std::string();
}

// Uses the same condition as NextAcc, so it is true exactly when the accessory walk of this
// position has at least one row.
bool HasAccessories(const TProjectItem& PI) {
  const TAccessorieList& list = PI.ArtNoItem->Accessories();
  return std::any_of(list.begin(), list.end(), [](const auto& a) { return a->Anzahl > 0; });
}

// Objects printed in the row colour.
const char* const kColoredMemos[] = {"Memo15", "Memo17", "Memo18", "Memo19", "Memo20", "Memo21",
                                     "Memo22", "Memo34", "Memo35", "Memo36", "Memo37", "Memo38",
                                     "Memo51", "Memo52", "Memo8",  "Memo9",  "Memo10", "Memo11",
                                     "Memo12", "Memo53", "Memo91", "Memo92"};
// Objects hidden for an accessory list.
const char* const kFanOnlyMemos[] = {"Memo34", "Memo35", "Memo36", "Memo37", "Memo38", "Memo52"};

bool StartsWith(const std::string& Text, const char* Prefix) {
  // The search may start at position 0 alone, which makes it a prefix test. Both sides are put in
  // upper case first, so case does not matter.
  return UpperCaseAZ(Text).rfind(UpperCaseAZ(Prefix), 0) == 0;
}

bool OneOf(const std::string& Name, const auto& Names) {
  return std::any_of(std::begin(Names), std::end(Names),
                     [&](const char* n) { return SameTextAZ(Name, n); });
}

}  // namespace

const char* BOMDatasetName(TBOMDataset Dataset) { return Dataset == bdFans ? "Fans" : "FanAcc"; }

std::vector<TColumnEdit> BOMColumnLayout(const TExportOptions& Options) {
  struct TCase {
    double Title, TitleCaption, Quantity, QuantityCaption;
    std::optional<double> UnitPrice;
  };
  // Three layouts: without prices, with prices and discount, and with prices alone. Showing the
  // discount moves the title from 10.9 to 8.9, the quantity from 13.7 to 11.8 and the unit price
  // from 14.2 to 12.5. Discount has no effect while Price is off.
  const TCase c = !Options.Price     ? TCase{10.8, 10, 13.7, 12.9, std::nullopt}
                  : Options.Discount ? TCase{8.9, 8.1, 11.8, 11, 12.5}
                                     : TCase{10.9, 10, 13.7, 12.9, 14.2};
  std::vector<TColumnEdit> edits = {
      {"Memo18", true, c.TitleCaption}, {"Memo35", true, c.Title},
      {"Memo9", true, c.Title},         {"Memo19", false, c.QuantityCaption},
      {"Memo36", false, c.Quantity},    {"Memo10", false, c.Quantity}};
  // Without prices the three unit price objects get no edit at all.
  if (c.UnitPrice)
    for (const char* name : {"Memo11", "Memo20", "Memo37"})
      edits.push_back({name, false, *c.UnitPrice});
  return edits;
}

TBOMData::TBOMData(const TProject& Project, const TExportOptions& Options)
    : fProject(Project), fOptions(Options) {}

// Leaves the cursors alone; First sets those. Without this call a second pass would start with the
// contact blocks already switched off by the first.
void TBOMData::Reset() {
  PrintContacts = true;
  LastFan = LastAcc = false;
  FanColor = kBOMBlack;
}

// ---- Cursors -------------------------------------------------------------------------

int TBOMData::NextSelected(int From) const {
  const int count = fProject.Items.Count();
  for (int i = std::max(From, 0); i < count; ++i)
    if (fProject.Items.GetItem(i)->FSelected) return i;
  return count;
}

const TProjectItem* TBOMData::Current() const {
  return fItemIndex >= 0 && fItemIndex < fProject.Items.Count() ? fProject.Items.GetItem(fItemIndex)
                                                                : nullptr;
}

// Sums the selected positions before the cursor, without the current one. For 100, 200 and 300
// with the cursor on the third it gives 300, and 600 once the cursor is past the end. Alternatives
// add nothing.
double TBOMData::CurPrice() const {
  double sum = 0;
  const int end = std::min(fItemIndex, fProject.Items.Count());
  for (int i = NextSelected(0); i < end; i = NextSelected(i + 1)) {
    const TProjectItem* pi = fProject.Items.GetItem(i);
    if (!pi->PIFan().Alternative) sum += pi->ArticlesSalePrice();
  }
  return sum;
}

// Accessories with a quantity below 1 are passed over. The end mark is the list's count, or 0
// without a current position, and CurrentAcc gives nullptr for both.
int TBOMData::NextAcc(int From) const {
  const TProjectItem* pi = Current();
  if (!pi) return 0;
  const TAccessorieList& list = pi->ArtNoItem->Accessories();
  for (int i = std::max(From, 0); i < list.Count(); ++i)
    if (list.GetItem(i)->Anzahl >= 1) return i;
  return list.Count();
}

const TAccessorie* TBOMData::CurrentAcc() const {
  const TProjectItem* pi = Current();
  if (!pi) return nullptr;
  const TAccessorieList& list = pi->ArtNoItem->Accessories();
  return fAccIndex >= 0 && fAccIndex < list.Count() ? list.GetItem(fAccIndex) : nullptr;
}

void TBOMData::First(TBOMDataset Dataset) {
  if (Dataset == bdFans) {
    fItemIndex = NextSelected(0);
    // The position cursor must be set first, since NextAcc searches the accessories of the current
    // position.
    fAccIndex = NextAcc(0);
  } else {
    fAccIndex = NextAcc(0);
  }
}

void TBOMData::Next(TBOMDataset Dataset) {
  if (Dataset == bdFanAcc) {
    // Stepping through accessories never moves on to another position; that takes a Next on
    // bdFans.
    fAccIndex = NextAcc(fAccIndex + 1);
    return;
  }
  fItemIndex = NextSelected(fItemIndex + 1);
  // The accessory cursor belonged to the position before and has to start again in the new one.
  fAccIndex = NextAcc(0);
}

// Besides answering, records the state of the row for printing: LastFan or LastAcc, and FanColor.
// The other dataset's end flag is left as it was.
bool TBOMData::Eof(TBOMDataset Dataset) {
  const TProjectItem* pi = Current();
  if (Dataset == bdFans) {
    LastFan = pi == nullptr;
    FanColor = pi && pi->PIFan().Alternative ? kBOMAlternative : kBOMBlack;
    return LastFan;
  }
  const TAccessorie* acc = CurrentAcc();
  LastAcc = acc == nullptr;
  // Alternative outranks included: an included accessory of an alternative fan prints in the
  // alternative colour. Past the last accessory the colour falls back to that of the position.
  if ((acc && acc->Alternative) || (pi && pi->PIFan().Alternative))
    FanColor = kBOMAlternative;
  else if (acc && acc->AccIncluded)
    FanColor = kBOMIncluded;
  else
    FanColor = kBOMBlack;
  return LastAcc;
}

// ---- Fields --------------------------------------------------------------------------

bool TBOMData::OnRequest(const TProjectItem& PI) const { return PositionOnRequest(PI); }

std::string TBOMData::Field(TBOMDataset Dataset, const std::string& Name) const {
  return Dataset == bdFans ? FanField(Name) : AccField(Name);
}

std::string TBOMData::FanField(const std::string& Name) const {
  const TProjectItem* pi = Current();
  if (!pi) return {};
  const TAccessorie& fan = pi->PIFan();
  const bool accList = pi->FItemType == piSAcc;
  // A fan with quantity 0 prints neither position text nor label, while an accessory list always
  // does, as it has no fan to count.
  const bool ordered = accList || fan.Anzahl != 0;
  const bool onRequest = OnRequest(*pi);
  if (Name == "Position") return ordered ? pi->GetPosition() : std::string();
  if (Name == "LabelPosition")
    return ordered ? T(fan.Alternative ? "Alternativ Position" : "Position") : std::string();
  // Stands before the two exits below because the position's price is also shown for an accessory
  // list and for a fan with quantity 0, where the accessories make up the sum.
  if (Name == "Preis") {
    if (!fOptions.Price) return {};
    return onRequest ? T("auf Anfrage") : PriceWithCurrency(PositionSalePrice(*pi));
  }
  // The fields from here on describe the fan, which an accessory list does not have.
  if (accList) return {};
  if (Name == "Notizen") return pi->FNotes;
  if (fan.Anzahl == 0) return {};
  if (Name == "ArtNr") return fan.ArtNo;
  if (Name == "Anzahl") return std::to_string(fan.Anzahl);
  if (Name == "Bezeichnung") return TranslateText(fan.LangID);
  if (Name == "Stückpreis") {
    if (!fOptions.Price || fan.Price <= 0) return {};
    // With a discount column the full price is shown and the discount stands beside it; otherwise
    // the unit price already has it taken off. At 100 and an applied discount of 10 %, that is 100
    // or 90.
    return PriceWithCurrency(fOptions.Discount ? fan.Price : fan.SalePrice(pi->FDiscount));
  }
  if (Name == "Rabatt") {
    if (!fOptions.Price || !fOptions.Discount || fan.Price <= 0 || onRequest) return {};
    return FloatToStr(AppliedDiscount(fan, pi->FDiscount)) + " %";
  }
  if (Name == "Ventipreis") {
    if (!fOptions.Price) return {};
    // Follows the on-request state of the position, not just the fan's own price.
    return onRequest ? T("auf Anfrage")
                     : PriceWithCurrency(fan.Anzahl * fan.SalePrice(pi->FDiscount));
  }
  return {};
}

std::string TBOMData::AccField(const std::string& Name) const {
  const TProjectItem* pi = Current();
  const TAccessorie* acc = CurrentAcc();
  if (!pi || !acc || !pi->FSelected) return {};
  const TAccessorie& a = *acc;
  if (Name == "ArtNr") return a.ArtNo;
  if (Name == "Bezeichnung") return AccessoryTitle(a);
  if (Name == "Anzahl") return std::to_string(a.Anzahl);
  if (Name == "Rabatt") {
    if (!a.Rabattfaehig || a.AccIncluded || !fOptions.Discount) return {};
    return FloatToStr(AppliedDiscount(a, pi->FDiscount)) + " %";
  }
  if (Name == "Stückpreis") {
    if (a.AccIncluded || !fOptions.Price || a.Price < 0) return {};
    return PriceWithCurrency(fOptions.Discount ? a.Price : a.SalePrice(pi->FDiscount));
  }
  if (Name == "Preis") {
    // The two words come before the price option is tested, so they are printed in a list without
    // prices as well. An accessory that is both reads as an alternative.
    if (a.Alternative) return T("Alternative");
    if (a.AccIncluded) return T("enthalten");
    if (!fOptions.Price) return {};
    return a.Price > 0 ? PriceWithCurrency(a.Anzahl * a.SalePrice(pi->FDiscount))
                       : T("auf Anfrage");
  }
  return {};
}

// ---- Variables -----------------------------------------------------------------------

std::string TBOMData::Value(const std::string& Name) {
  const TAddress& client = fProject.ClientData;
  const TAddress& own = Globals().MyAddress;
  const bool price = fOptions.Price;
  static const std::map<std::string, const char*> kLabels = {{"ArticleListPage", "Artikelliste"},
                                                             {"Position", "Position"},
                                                             {"ArticleNo", "Art.-Nr."},
                                                             {"ArticleName", "Bezeichnung"},
                                                             {"ArticleQuantity", "Anzahl"},
                                                             {"Seite", "Seite"},
                                                             {"von", "von"}};
  // The table holds the untranslated texts; they are translated at each call. A name found here
  // never reaches the comparisons below.
  if (auto it = kLabels.find(Name); it != kLabels.end()) return T(it->second);
  if (Name == "Label_ProjectName") return Label("Projektname");
  if (Name == "Label_ProjectNo") return Label("Projekt Nr.");
  if (Name == "Label_YourContact") return Label("Ihr Ansprechpartner");
  if (Name == "ProjectName") return fProject.ProjectName;
  if (Name == "ProjectNo") return fProject.ProjectNo;
  if (Name == "Client_Company") return client.Firma;
  if (Name == "Client_Name") return client.MyName;
  if (Name == "Client_Street") return client.Strasse + " " + client.HausNummer;
  if (Name == "Client_City")
    return client.PLZ.empty() ? client.Stadt : client.PLZ + " " + client.Stadt;
  if (Name == "PoC_Name") return own.MyName;
  if (Name == "PoC_Phone") return own.MyPhone;
  if (Name == "PoC_EMail") return own.MyEMail;
  if (Name == "QuickAddressLine") return own.QuickAddressLine();
  if (Name == "AddressLine" || Name == "Version" || Name == "Today")
    return ShellReportValue(Name, 0);
  if (Name == "ArticleSinglePrice") return price ? T("Einzelpreis") : std::string();
  if (Name == "ArticlePrice") return price ? T("Gesamtpreis") : std::string();
  if (Name == "Sum") return price ? T("Summe") : std::string();
  if (Name == "ArticleDiscount") return price && fOptions.Discount ? T("Rabatt") : std::string();
  if (Name == "SubTotal") {
    // Ends the printing of the contact blocks from the first subtotal on. It comes before the
    // price test so that this also happens in a list without prices.
    PrintContacts = false;
    if (!price) return {};
    // The caption names the project sum when both walks have ended, as Eof last recorded it; until
    // then the amount is a running subtotal.
    return LastAcc && LastFan ? Label("Projektsumme") : Label("Zwischensumme");
  }
  // The amount covers the positions before the cursor, so it grows from page to page. A position
  // on request anywhere in the project replaces it on every page, even before that position is
  // printed.
  if (Name == "PageSum") {
    if (!price) return {};
    // Any position on request, selected or not, puts the total on request.
    return fProject.AnyOnRequest(false) ? T("auf Anfrage") : PriceWithCurrency(CurPrice());
  }
  return {};
}

// ---- Before print --------------------------------------------------------------------

std::vector<std::string> TBOMData::ObjectNames() {
  std::vector<std::string> names = {"PageBOM",
                                    "ChildArticle",
                                    "DetailData1",
                                    "Footer1",
                                    "Footer2",
                                    "Child1",
                                    "Line4",
                                    "Line5",
                                    "Line6",
                                    "Line7",
                                    "PictureFAN",
                                    "PictureACC",
                                    "ChildContactData",
                                    "ChildProjectData",
                                    "ChildYourContact",
                                    "MemoLabelProjectNo",
                                    "MemoProjectNo",
                                    "Memo11",
                                    "Memo20",
                                    "Memo37"};
  for (const char* name : kColoredMemos) names.emplace_back(name);
  // Some objects are in both lists, such as Memo11. Sorting brings equal names together, which
  // unique needs to drop the repeats.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The tests are independent, so one object can collect several changes: Memo34 gets both its
// visibility and the row colour. Colours come from the last Eof, so the result depends on the row
// the walk has reached.
TBOMObjectEdit TBOMData::BeforePrint(const std::string& Name) const {
  TBOMObjectEdit edit;
  const TProjectItem* pi = Current();
  const bool accList = pi && pi->FItemType == piSAcc;
  const auto is = [&Name](const char* n) { return SameTextAZ(Name, n); };
  if (fOptions.Price) {
    // Child1 stands in for the accessory rows: it is shown when the position has none to print,
    // and hidden without a position.
    if (is("Child1")) edit.Visible = pi && !HasAccessories(*pi);
    if (!fOptions.Discount) {
      if (is("Footer1") || is("Footer2")) edit.Height = 26;
      if (is("Child1")) edit.Height = 28;
    }
  } else if (is("Footer1") || is("Line5") || is("Footer2") || is("Line7")) {
    edit.Visible = false;
  }
  // A position without a fan gets the fixed accessory picture. A fan gets the picture stored with
  // the position, and its catalogue picture when none is stored. A stored name without a file
  // gives an empty frame; the catalogue picture is not tried then.
  if (is("PictureFAN")) {
    if (pi && (pi->FItemType == piSAcc || pi->FItemType == piAcc))
      edit.Picture = Picture300("Cat_Zub.png");
    else if (pi && !pi->FBildID.empty())
      edit.Picture = Picture300(pi->FBildID);
    else
      edit.Picture = Picture300(pi ? pi->GetCatPicture() : std::string());
  }
  if (is("PictureACC")) edit.Picture = Picture300("Cat_Zub.png");
  if (is("ChildContactData")) edit.Visible = fOptions.ClientContact && PrintContacts;
  if (StartsWith(Name, "MemoClient")) edit.Visible = fOptions.ClientContact;
  // the own contact only with a person to name: a bare "Your contact:" says nothing
  const bool ownContact = fOptions.MyContact && Globals().MyAddress.HasContactPerson();
  if (StartsWith(Name, "MemoPoc")) edit.Visible = ownContact;
  // The separate block for the own contact is used when the client's contact is not printed, so
  // this block and ChildContactData never show together.
  if (is("ChildYourContact")) edit.Visible = !fOptions.ClientContact && ownContact && PrintContacts;
  // a project number line without a number says nothing: it is left out
  if (is("MemoLabelProjectNo") || is("MemoProjectNo")) edit.Visible = !fProject.ProjectNo.empty();
  if (is("ChildArticle")) {
    // 0.85 cm is about 32 units and 1.65 cm about 62. The lower row of an accessory list does not
    // stretch.
    edit.Height = (accList ? 0.85 : 1.65) * kUnitsPerCm;
    edit.Stretch = !accList;
  }
  // Each position sets the visibility it decides on: the template objects keep what the
  // position before set.
  if (OneOf(Name, kFanOnlyMemos)) edit.Visible = !accList;
  // The line is left out for the first printed position, which need not have index 0: if the first
  // position is unselected and the next two are selected, the line appears at index 2.
  if (is("Line6")) edit.Visible = pi && fItemIndex != NextSelected(0);
  if (OneOf(Name, kColoredMemos)) edit.FontColor = FanColor;
  if (is("Line4")) edit.FrameColor = FanColor;
  if (is("Memo91") || is("Memo92"))
    edit.Visible = !(pi && (pi->PIFan().Price < 0 || pi->ArtNoItem->AnyOnRequest(false)));
  return edit;
}

}  // namespace zephra
