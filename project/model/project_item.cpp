/*
 * Computes what the editor shows for one project position and its accessory rows, and writes the
 * user's input back into the position. The Layout and Texts methods derive their result from the
 * data at each call and change nothing. An edit in a row reaches the panel through SubItemChanged,
 * an edit of the position through DataChanged, which ends in SubItemChanged too; there the
 * position is marked, the project recalculated and the host told. Rows point to accessories the
 * position holds, so deleting an accessory or the whole position follows a fixed order.
 */
#include "project/model/project_item.h"

#include <algorithm>
#include <optional>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "engine/currencies.h"
#include "engine/discount.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project_csv.h"

namespace zephra {

namespace {

constexpr const char* kAccPicture = "Cat_Zub.png";

// The picture file of a name in a folder; none without a name (a row without a picture
// shows none, never a placeholder).
std::string PictureIn(const std::string& folder, const std::string& name) {
  return name.empty() ? std::string() : folder + name;
}

std::string QuantityOf(int Anzahl) { return std::to_string(Anzahl); }

}  // namespace

// Empty when the engine has no current currency, so callers need no null test.
std::string CurrencySymbol() {
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  return currency != nullptr ? currency->Symbol : std::string();
}

std::string PriceWithCurrency(double Value) { return DisplayPrice(Value, CurrencySymbol()); }

// A negative volume means nothing to show and gives an empty text; zero is still shown. Texts
// relies on the empty text to leave out the unit as well.
std::string OPVolumeText(double Vol) {
  if (Vol < 0) return {};
  return FloatToStr(RoundSignificant(3, 2, Vol));
}

std::string OPPressureText(double dp, int UnitSystem) {
  if (dp < 0) return {};
  if (UnitSystem == 1) return FloatToStr(RoundSignificant(3, 2, dp));
  // In the systems other than 1, a pressure above 10 and up to 50 is rounded with 3 as the first
  // argument, others with 2: 10 takes 2, 10.4 and 50 take 3, 50.1 takes 2.
  const int digits = dp > 10 && dp <= 50 ? 3 : 2;
  return FloatToStr(RoundSignificant(digits, 2, dp));
}

// --- Accessory row -----------------------------------------------------------------

TRowLayout TProjectSubItemModel::Layout() const {
  const TAccessorie& a = *fAcc;
  const TProjectItem& pi = fPanel.PI();
  TRowLayout l;
  l.QuantityEnabled = !a.MustHave;
  l.QuantityVisible = !a.AccIncluded;
  l.IncVisible = !a.MustHave && !a.AccIncluded;
  // Offered from quantity 2 upwards, so that stepping down ends at 1; taking the accessory away
  // altogether is the delete button's work.
  l.DecVisible = !a.MustHave && !a.AccIncluded && a.Anzahl >= 2;
  l.DelVisible = !a.MustHave && !a.AccIncluded;
  // Only a custom accessory in a position of type piSAcc can be edited; the edit button and the
  // picture exclude each other.
  l.EditVisible = a.ArtType == atCAcc && pi.FItemType == piSAcc;
  l.ImageVisible = !l.EditVisible;
  l.AltVisible = !a.MustHave && !a.AccIncluded && !pi.PIFan().Alternative;
  // the accessory's picture holds the folder it was read with: its name in today's folder
  l.Picture = PictureIn(AccPicFolder(), XMLFileName(a.PicID));
  return l;
}

TRowTexts TProjectSubItemModel::Texts() const {
  const TAccessorie& a = *fAcc;
  const TProjectItem& pi = fPanel.PI();
  TRowTexts t;
  t.ArtNo = a.ArtNo;
  t.Name = AccessoryTitle(a);
  t.Quantity = QuantityOf(a.Anzahl);
  const double list = a.Anzahl * a.Price;
  // The order of the cases matters: an included accessory shows "enthalten" even when it is also
  // marked as alternative.
  if (a.AccIncluded) {
    t.Price = TranslateText("enthalten");
  } else if (a.Alternative) {
    // Without a positive price the unit price itself is passed on, not its product with the
    // quantity: a price of -1 at quantity 3 arrives as -1, not as -3.
    t.ListPrice = PriceOrOnRequest(CurrencySymbol(), a.Price > 0 ? list : a.Price);
    t.Price = TranslateText("Alternative");
  } else if (a.Price > 0) {
    t.ListPrice = PriceWithCurrency(list);
    t.Price = PriceWithCurrency(a.Anzahl * a.SalePrice(pi.FDiscount));
  } else {
    // The sale price is left unset here, as there is nothing to discount.
    t.ListPrice = TranslateText("auf Anfrage");
  }
  if (a.AccIncluded) {
    t.Grey = true;
    t.AltDown = false;
  } else if (a.Alternative || pi.PIFan().Alternative) {
    // An alternative fan greys the accessory too, although the accessory's own flag may be unset.
    // The price texts above look at that own flag alone, so such a row still shows its sale price.
    t.Grey = true;
    t.AltDown = true;
    t.QuantityTransparent = true;
  } else {
    t.AltDown = a.Alternative;
  }
  return t;
}

// Does not refill the rows, so a row does not lose itself while one of its own setters is running.
void TProjectSubItemModel::Changed(TArticleChange What) {
  fPanel.SubItemChanged(fAcc, What, false);
}

// Refused text leaves the accessory as it was and sends no change. Accepted text that yields no
// figure counts as 0.
void TProjectSubItemModel::SetQuantityText(const std::string& Text) {
  if (!QuantityRefusal(Text).empty()) return;
  fAcc->Anzahl = static_cast<int>(ReadTypedFigure(Text).value_or(0));
  Changed(acQuantity);
}

std::string TProjectSubItemModel::QuantityRefusal(const std::string& Text) const {
  return TSpecialAccessorieModel::FieldRefusal("Edit_Quantity", Text);
}

void TProjectSubItemModel::Inc() {
  ++fAcc->Anzahl;
  Changed(acQuantity);
}

void TProjectSubItemModel::Dec() {
  if (fAcc->Anzahl <= 1) return;
  --fAcc->Anzahl;
  Changed(acQuantity);
}

void TProjectSubItemModel::SetAlternative(bool Down) {
  fAcc->Alternative = Down;
  Changed(acAlternative);
}

// The dialog works on copies of the values; the accessory is written only after the dialog was
// confirmed with an article number no other accessory of the position has. Returns false, with
// nothing changed, when the user gives up.
bool TProjectSubItemModel::EditAcc(IPrompts& Prompts) {
  TProjectItem& pi = fPanel.PI();
  TSpecialAccessorieModel dialog;
  dialog.Set4CustomAcc();
  dialog.OkCaption = TranslateText("Übernehmen");
  dialog.ArtNo = fAcc->ArtNo;
  dialog.Quantity = QuantityOf(fAcc->Anzahl);
  dialog.Type = fAcc->LangID;
  dialog.ListPrice = FloatToStr(fAcc->Price);
  // The accessory's own number is left out, otherwise keeping it would count as a duplicate.
  for (const auto& a : pi.ArtNoItem->Accessories())
    if (a.get() != fAcc) dialog.ArtNoCheckList.push_back(a->ArtNo);
  // Answering yes shows the same dialog object again, so the values entered so far are still in
  // it.
  for (;;) {
    if (!fPanel.Host().ShowSpecialAccessorie(dialog)) return false;
    const TAccessorie* other = pi.ArtNoItem->Accessories().FindByArtNo(dialog.ArtNo);
    if (other == nullptr || other == fAcc) break;
    const int answer = Prompts.Ask(TQuestion::YesNo(
        {}, TranslateText("Einfügen nicht möglich, Artikelnummer ist schon vorhanden. "
                          "Eingabe überarbeiten?")));
    if (answer != prYes) return false;
  }
  // An entry without an article number gets quantity and price 0, whatever was typed. With
  // quantity 0 it has no row after the next RefillRows.
  const bool numbered = !dialog.ArtNo.empty();
  fAcc->Anzahl = numbered ? ParseIntDef(dialog.Quantity, 0) : 0;
  fAcc->Price = numbered ? ParseFloatDef(dialog.ListPrice, 0) : 0;
  fAcc->ArtNo = dialog.ArtNo;
  fAcc->LangID = dialog.Type;
  Changed(acBoth);
  return true;
}

void TProjectSubItemModel::Delete() {
  // Copied to locals because the last call destroys this row: no member may be used after it.
  TProjectItemModel& panel = fPanel;
  TAccessorie* acc = fAcc;
  // In a piSAcc position the accessory leaves the list itself. SubItemChanged then no longer finds
  // it there and may use the pointer for comparison only. In other positions it stays in the list
  // with quantity 0.
  if (panel.PI().FItemType == piSAcc) panel.PI().ArtNoItem->Accessories().DeleteItem(acc);
  panel.SubItemChanged(acc, acBoth, true);  // frees this row
}

// --- Position panel ----------------------------------------------------------------

TProjectItemModel::TProjectItemModel(TProject& Project, TProjectItem& PI, IPanelHost& Host,
                                     IProjectEvents* Events)
    : fProject(Project), fPI(&PI), fID(PI.ID()), fHost(Host), fEvents(Events) {
  RefillRows();
}

// Shows one row per accessory with quantity 1 or more, in list order: quantities 1, 0, 2 give rows
// for the first and third. Rows are compared by accessory address, so going from 2 to 3 keeps
// them, while going from 0 to 1 rebuilds all of them and makes earlier row pointers invalid.
void TProjectItemModel::RefillRows() {
  std::vector<TAccessorie*> wanted;
  for (const auto& a : fPI->ArtNoItem->Accessories())
    if (a->Anzahl >= 1) wanted.push_back(a.get());
  bool same = wanted.size() == fRows.size();
  for (std::size_t i = 0; same && i < wanted.size(); ++i) same = &fRows[i]->Acc() == wanted[i];
  if (same) return;  // the rows stay; they show the new values
  fRows.clear();
  for (TAccessorie* a : wanted) fRows.push_back(std::make_unique<TProjectSubItemModel>(*this, *a));
}

int TProjectItemModel::RowsHeight() const { return 40 * fPI->ArtNoItem->AccessorieCount(); }

TPanelLayout TProjectItemModel::Layout() const {
  const TProjectItem& pi = *fPI;
  const TGlobals& globals = Globals();
  TPanelLayout l;
  l.Archived = pi.FFW.Archiv;
  // An archived fan can be opened only while the program is set to show archived ones.
  const bool openable = !(pi.FFW.Archiv && !globals.Show_Archiv);
  const std::string category = pi.GetCatPicture();
  const std::string fanPicture = PictureIn(globals.Pics80Dir, category);
  const std::string accPicture = PictureIn(globals.Pics80Dir, kAccPicture);
  switch (pi.FItemType) {
    case piFan:
      l.OpenFanVisible = openable;
      l.OPVisible = pi.OPDaten && pi.fArretiert;
      l.Picture = fanPicture;
      l.DeleteHint = TranslateText("Ventilator löschen");
      break;
    case piAcc:
      // An accessory position has no prices to show until it holds at least one accessory.
      l.PricesVisible = l.FanPricesVisible = pi.ArtNoItem->AccessorieCount() > 0;
      l.OpenFanVisible = openable;
      l.ArticleVisible = false;
      l.Compact = true;
      l.Picture = accPicture;
      l.DeleteHint = TranslateText("Zusatzzubehör löschen");
      break;
    case piSAcc:
      l.FanPricesVisible = false;
      l.ArticleVisible = false;
      l.Compact = true;
      l.Picture = accPicture;
      l.DeleteHint = TranslateText("Sonderzubehör löschen");
      break;
    case piTLS:
      l.OpenFanVisible = openable;
      l.Picture = fanPicture;
      l.DeleteHint = TranslateText("Position löschen");
      break;
  }
  return l;
}

TPanelTexts TProjectItemModel::Texts() const {
  const TProjectItem& pi = *fPI;
  const TAccessorie& fan = pi.PIFan();
  const TVariante& variant = *pi.ArtNoItem;
  TPanelTexts t;
  t.Selected = pi.FSelected;
  t.Alternative = fan.Alternative;
  t.Grey = fan.Alternative;
  t.Position = pi.GetPosition();
  t.Discount = FloatToStr(pi.FDiscount);
  if (pi.FItemType == piFan || pi.FItemType == piTLS) t.Quantity = QuantityOf(fan.Anzahl);
  t.DecVisible = fan.Anzahl > 1;
  t.NotificationVisible = !pi.FNotification.empty();
  t.ArtNo = fan.ArtNo;
  // The position's price as the print, the CSV and the ZIP give it: an alternative
  // position's with its fan.
  if (PositionOnRequest(pi)) {
    t.ListPriceEdit = TranslateText("auf Anfrage");
  } else {
    t.ListPriceEdit = DisplayPrice(PositionListPrice(pi));
    t.PriceEdit = DisplayPrice(PositionSalePrice(pi));
  }
  const double fanList = fan.Anzahl * fan.Price;
  if (fan.Alternative) {
    t.FanListPrice = PriceOrOnRequest(CurrencySymbol(), fan.Price > 0 ? fanList : fan.Price);
    t.FanPrice = TranslateText("Alternative");
  } else if (fan.Price > 0) {
    t.FanListPrice = PriceWithCurrency(fanList);
    t.FanPrice = PriceWithCurrency(fan.Anzahl * fan.SalePrice(pi.FDiscount));
  } else {
    t.FanListPrice = TranslateText("auf Anfrage");
  }
  if (pi.FItemType == piFan || pi.FItemType == piTLS)
    t.Type = ArticleTitle(variant.Bezeichnung, variant.LangID);
  else
    t.Type = TranslateText(fan.LangID);
  if (pi.FItemType == piFan && pi.OPDaten) {
    const TOperatingPoint& op = *pi.OPDaten;
    // One flag decides for both values: if either computed value is positive and differs from its
    // requested counterpart, volume and pressure are both taken from the computed point. With sVol
    // 1000, sdp 200, Vol 980 and dp 200 the texts show 980 and 200.
    const bool computed = (op.Vol > 0 && op.Vol != op.sVol) || (op.dp > 0 && op.dp != op.sdp);
    const TGlobals& g = Globals();
    // each value with the unit of the program's unit system it is held in
    auto withUnit = [](const std::string& value, const std::string& unit) {
      return value.empty() ? value : value + " " + unit;
    };
    t.OPVol = withUnit(OPVolumeText(computed ? op.Vol : op.sVol), g.CurAirflowUnit);
    t.OPdp = withUnit(OPPressureText(computed ? op.dp : op.sdp, g.SelUnit), g.CurPressureUnit);
  }
  return t;
}

// A negative Change sends no project event but still refills and recalculates. The rows are
// refilled first, so that listeners already meet the new ones.
void TProjectItemModel::DataChanged(int Change) {
  RefillRows();
  if (Change >= 0 && fEvents != nullptr)
    fEvents->ProjectItemChanged(fID, static_cast<TItemChange>(Change));
  SubItemChanged(nullptr, acBoth, false);
}

void TProjectItemModel::SetSelected(bool Value) {
  fPI->FSelected = Value;
  DataChanged(-1);
}

void TProjectItemModel::SetPositionText(const std::string& Text) {
  fPI->FPosition = Text;
  DataChanged(icPositionText);
}

bool TProjectItemModel::SetDiscountText(const std::string& Text) {
  const std::optional<double> discount = TypedDiscount(Text);
  if (!discount) return false;
  fPI->SetDiscount(*discount);
  DataChanged(icDiscount);
  return true;
}

std::string TProjectItemModel::DiscountRefusal(const std::string& Text) const {
  return TypedDiscount(Text) ? std::string() : DiscountRefusalText(Text, Texts().Discount);
}

void TProjectItemModel::SetAlternative(bool Down) {
  fPI->SetPIFAlternative(Down);
  DataChanged(icAlternative);
}

void TProjectItemModel::SetQuantityText(const std::string& Text) {
  // This test has to come first: for the other types QuantityRefusal returns an empty text, which
  // would read as consent.
  if (fPI->FItemType != piFan && fPI->FItemType != piTLS) return;
  if (!QuantityRefusal(Text).empty()) return;
  fPI->SetPIFAnzahl(static_cast<int>(*ReadTypedFigure(Text)));
  DataChanged(icQuantity);
}

std::string TProjectItemModel::QuantityRefusal(const std::string& Text) const {
  if (fPI->FItemType != piFan && fPI->FItemType != piTLS) return {};
  // The quantity may not go below FFanCount: with 3 there, the lower limit is 3. A negative count
  // is taken as 0.
  const TValueRange range{"Anzahl:", static_cast<double>(std::max(fPI->FFanCount, 0)),
                          kMostQuantity, true, true};
  return TypedFigureRefusal(range, Text);
}

void TProjectItemModel::Inc() {
  if (fPI->FItemType != piFan && fPI->FItemType != piTLS) return;
  fPI->SetPIFAnzahl(fPI->GetPIFAnzahl() + 1);
  DataChanged(icQuantity);
}

void TProjectItemModel::Dec() {
  if (fPI->FItemType != piFan && fPI->FItemType != piTLS) return;
  // Stops at FFanCount or at 1, whichever is higher: with a count of 3, 4 becomes 3 and stays
  // there.
  if (fPI->GetPIFAnzahl() <= fPI->FFanCount || fPI->GetPIFAnzahl() <= 1) return;
  fPI->SetPIFAnzahl(fPI->GetPIFAnzahl() - 1);
  DataChanged(icQuantity);
}

std::string TProjectItemModel::QuantityText() const { return QuantityOf(fPI->GetPIFAnzahl()); }

void TProjectItemModel::Delete() {
  // Sent while the position still exists, so listeners can look it up by its id.
  if (fEvents != nullptr) fEvents->ProjectItemRemoved(fID);
  // The rows point into the position's accessories and must go before RemovePI takes the position
  // away.
  fRows.clear();
  TProjectItem* pi = fPI;
  fPI = nullptr;
  fProject.RemovePI(pi);
  // Uses the stored id, since the position can no longer be asked. Nothing may follow this call.
  fHost.PanelDeleted(fID);  // frees this panel
}

void TProjectItemModel::OpenFan() {
  if (fEvents != nullptr) fEvents->OpenProjectFan(fID);
}

void TProjectItemModel::ShowNotification() {
  if (fEvents == nullptr) return;
  TNotiInformation noti;
  noti.NotiText = fPI->FNotification;
  noti.NotiPDF = fPI->FNotification_PDF;
  noti.Silent = false;
  fEvents->ShowNotification(noti);
}

// Compares addresses without reading through Acc, so it can be asked about an accessory already
// taken out of the list.
bool TProjectItemModel::BelongsToPosition(const TAccessorie* Acc) const {
  for (const auto& a : fPI->ArtNoItem->Accessories())
    if (a.get() == Acc) return true;
  return false;
}

// Every edit ends here. Acc is null when the position itself changed; then only the recalculation
// and the host's notice remain.
void TProjectItemModel::SubItemChanged(const TAccessorie* Acc, TArticleChange What, bool Deleted) {
  if (Acc != nullptr) {
    TAccessorie* own = BelongsToPosition(Acc) ? const_cast<TAccessorie*>(Acc) : nullptr;
    if (Deleted && own != nullptr) {
      // Quantity 0 is what makes RefillRows drop the row. It is set before the event, so the
      // listener sees the accessory as removed.
      own->Anzahl = 0;
      own->Alternative = false;
    }
    if (own != nullptr && fEvents != nullptr) fEvents->ProjectAccChanged(fID, *own, What);
    if (Deleted) RefillRows();
  }
  // Marked before ReCalc, and the host is told last, when the recalculation has run.
  fPI->ArtNoItem->MarkNotCalculated();
  fProject.ReCalc();
  fHost.ItemChanged();
}

}  // namespace zephra
