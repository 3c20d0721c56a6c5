/*
 * Runs the offer's two article lists, fan articles and accessories, and turns clicks and typed
 * quantities into changes of the selected variant's articles. The row vectors hold plain pointers
 * into the variant, so they are rebuilt when a fan is loaded, a variant is selected or the
 * accessories change. Quantities change in place, which is why the variant is marked not
 * calculated before its totals are read again. Announcements go to the view and come back through
 * OfferChanged, where filling_ stops them while an operation is still under way. Dialogs and
 * calculations come from services that may be null.
 */
#include "viewer/core/offer_page.h"

#include <algorithm>
#include <cmath>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "calc/model/offer_dialogs.h"
#include "engine/accessories.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra_records.h"
#include "project/model/project.h"
#include "viewer/core/special_articles.h"

namespace zephra {

const char* const kOwnArtNoListed =
    "Einf\u00fcgen nicht m\u00f6glich, Artikelnummer ist schon vorhanden. Eingabe "
    "\u00fcberarbeiten?";

namespace {

// SpecialInfo lines are read as key=value. A line without '=' is compared as a whole, because
// substr with npos takes all of it, so both "CALCULATED" and "CALCULATED=1" match the key
// CALCULATED.
bool HasSpecialKey(const TAccessorie& A, std::string_view key) {
  for (const std::string& line : A.SpecialInfo) {
    const std::size_t eq = line.find('=');
    if (SameTextAZ(std::string_view(line).substr(0, eq), key)) return true;
  }
  return false;
}

// The prefix alone counts, so CASE and CASE_X both match; a kind shorter than four letters is
// compared as it is and fails.
bool BeginsWithCase(const std::string& kind) { return UpperCaseAZ(kind.substr(0, 4)) == "CASE"; }

bool SpecialOrOwn(const TAccessorie& A) { return A.ArtType == atSAcc || A.ArtType == atCAcc; }

// A click beside the columns gives tag 0 instead of an index below the start of the array.
int TagAt(int X) {
  const int column = OfferColumnAt(X);
  return column < 0 ? 0 : kOfferColumns[column].Tag;
}

}  // namespace

TOfferModel::TOfferModel(TFanViewer& viewer, TOfferServices services)
    : viewer_(viewer), services_(services), query_(std::make_unique<TQmADOQuery>()) {
  // The query works on the engine's connection. It is set up before AddPart, since from then on
  // the view can call this model with events that use it.
  query_->SetADOCom(&viewer_.Engine().MyADOCom());
  viewer_.AddPart(*this);
}

TOfferModel::~TOfferModel() = default;

// ---- Lists ------------------------------------------------------------------------------

void TOfferModel::FillAll() {
  FillFanArticles();
  FillAccessories();
  // Cleared first because ShowQuickInfo returns early for the article number it already shows; a
  // new variant with the same article would otherwise keep the old variant's details.
  ShowQuickInfo(nullptr);
  // the quick information starts with the fan article of the offer (else the first one)
  const TAccessorie* offered = viewer_.Offer().SelFanArticle();
  if (std::find(fans_.begin(), fans_.end(), offered) == fans_.end())
    offered = fans_.empty() ? nullptr : fans_.front();
  ShowQuickInfo(offered);
  deleteVisible_ = editVisible_ = false;
  Show();
}

void TOfferModel::FillFanArticles() {
  fans_.clear();
  // The choice points into the selected variant, so it is renewed together with the rows.
  viewer_.Offer().ChooseFanArticle();
  if (const TVariante* variant = viewer_.SelVar())
    for (const auto& article : variant->Fans()) fans_.push_back(article.get());
}

void TOfferModel::FillAccessories() {
  accessories_.clear();
  TVariante* variant = viewer_.SelVar();
  if (variant != nullptr) {
    TAccessorieList& list = variant->Accessories();
    const bool grid = IsGrid();
    // The index moves on just for a row that is kept. After a deletion the next article slides
    // into the same place: with row 2 deleted, the former row 3 is looked at as row 2.
    for (int i = 0; i < list.Count();) {
      TAccessorie& a = *list.GetItem(i);
      if (grid) ApplyFanGridRules(a, viewer_.FGDaten(), variant->FanCount);
      if (BeginsWithCase(a.AccType) && !LookupCaseArticle(a)) {
        list.DeleteItem(&a);
        continue;
      }
      accessories_.push_back(&a);
      ++i;
    }
  }
  CreateBOMList();
}

const std::vector<TAccessorie*>& TOfferModel::Rows(TOfferList list) const {
  return list == TOfferList::olFans ? fans_ : accessories_;
}

// Null for a row outside the list, including the -1 that ShownRow answers when nothing is shown;
// the event methods rely on this instead of checking the row themselves.
TAccessorie* TOfferModel::Article(TOfferList list, int row) const {
  const std::vector<TAccessorie*>& rows = Rows(list);
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : nullptr;
}

TOfferRowView TOfferModel::RowView(TOfferList list, int row) const {
  TOfferRowView view;
  view.Background = row % 2 == 0 ? kOfferEvenRow : kOfferOddRow;
  const TAccessorie* a = Article(list, row);
  if (a == nullptr) return view;
  view.Texts = OfferRowTexts(*a, viewer_.FGDaten().GeoSystem, GetCurrencySymbol());
  view.Checked = a->Alternative;
  view.Mark = a->Alternative ? omAlternative : omNotAlternative;
  view.TextColour = a->Alternative ? kOfferAlternativeText : kOfferText;
  return view;
}

// Matched by article number, not by address, so the row is found again after the vectors were
// rebuilt; with a number listed twice the first row is taken.
int TOfferModel::ShownRow(TOfferList list) const {
  if (quickInfo_.ArtNo.empty()) return -1;
  const std::vector<TAccessorie*>& rows = Rows(list);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    if (rows[row]->ArtNo == quickInfo_.ArtNo) return row;
  return -1;
}

int TOfferModel::FansHeight() const {
  // 20 per row within 22 and 100: no row or one row gives 22, three rows give 60, five or more
  // give 100.
  return std::clamp(20 * static_cast<int>(fans_.size()), 22, 100);
}

// ---- Totals ------------------------------------------------------------------------------

TOfferTotals TOfferModel::Totals() const {
  TVariante* variant = viewer_.SelVar();
  if (variant != nullptr) variant->MarkNotCalculated();  // quantities change in place
  return OfferTotals(variant);
}

bool TOfferModel::ExtraArticleVisible() const {
  const TVariante* variant = viewer_.SelVar();
  if (variant == nullptr) return false;
  for (const TAccessorieList* list : {&variant->Fans(), &variant->Accessories()})
    for (const auto& a : *list)
      if (SpecialOrOwn(*a)) return true;
  return false;
}

// Builds no rows, in spite of its name: it makes the variant calculate its totals again and marks
// the linked position as changed.
void TOfferModel::CreateBOMList() {
  if (viewer_.SelVar() == nullptr) return;
  viewer_.SelVar()->MarkNotCalculated();
  viewer_.MarkDirty();
}

// ---- Events of the lists -----------------------------------------------------------------

void TOfferModel::Click(TOfferList list, int row, int X) {
  TAccessorie* a = Article(list, row);
  if (a == nullptr) return;
  // a click whose dialog (belt drive, airbox, commissioning) was cancelled changes nothing
  viewer_.MarkOnlyChanges([&] {
    if (list == TOfferList::olFans)
      ClickFan(*a, TagAt(X));
    else
      ClickAccessory(*a, TagAt(X));
  });
  Show();
}

void TOfferModel::ClickAccessory(TAccessorie& A, int tag) {
  ShowQuickInfo(&A);
  // The quantity before the click. The dialogs further down fall back to it when they are
  // cancelled, and the end of the method compares with it to see whether the tender preview is out
  // of date.
  const int q0 = A.Anzahl;
  // Kept beyond this click: CanEdit passes it on when the list asks whether the quantity may be
  // typed, and the preview is not rebuilt while it is set.
  countHit_ = tag == kQuantityColumnTag;
  const bool toggle = tag == kOptionalColumnTag;
  const bool optional = !A.MustHave && !A.AccIncluded;
  if (toggle && optional) A.Alternative = !A.Alternative;
  // A click in whatever column orders an optional article that stands at 0. This comes before the
  // dialogs, which run for an ordered article and take the order back through q0.
  if (A.Anzahl == 0 && optional) A.Anzahl = OrderQuantity(A.Min_Count);

  if (AccTypeHas(A.AccType, "AIBN") && A.Anzahl > 0) EditCommissioning(A, q0);
  const int offer = viewer_.AngebotAnzahl();
  if (offer > 0) {
    if (AccTypeHas(A.AccType, "HIGHLANDER"))
      ResetHighlander(viewer_.SelVar()->Accessories(), A, "HIGHLANDER");
    // A required per-fan article follows the offer: at an offer quantity of 4 it becomes 4,
    // whatever quantity above 0 it had.
    if (OrderedPerFan(A.AccType) && A.MustHave && A.Anzahl > 0) A.Anzahl = offer;
  }
  if (AccTypeHas(A.AccType, "CASE")) {
    // The opening follows a housing that is ordered by an ordinary click, not by the optional tick
    // or a click on the quantity. A CASE_X needs its airbox dialog first; when that gives no
    // choice the old quantity returns and the opening stays.
    if (!toggle && A.Anzahl > 0 && !countHit_) {
      if (AccTypeHas(A.AccType, "CASE_X") && !SelectAirbox(A))
        A.Anzahl = q0;
      else
        OpeningFollows(A);
    }
    Announce(TOfferChange::ocOpening);
  }
  if (AccTypeHas(A.AccType, "FG_CONTROL")) Announce(TOfferChange::ocOpening);
  // The optional column opens the belt-drive dialog just when this click set the tick on an
  // article that stood at 0. With q0 at 2, ticking it leaves the chosen drive alone.
  if (AccTypeHas(A.AccType, "Riementrieb") && !viewer_.Request().SelRTPos.empty() &&
      (!toggle || (A.Alternative && q0 == 0)))
    SelectBeltDrive(A, q0);

  // Refills the information when a dialog gave the article another number, as SelectAirbox does;
  // for an unchanged number it returns at once.
  ShowQuickInfo(&A);
  CreateBOMList();
  if (A.Anzahl != q0 && !countHit_) viewer_.RebuildTenderPreview();
}

void TOfferModel::ClickFan(TAccessorie& F, int tag) {
  ShowQuickInfo(&F);
  // SetSelFanArticle announces its change, and OfferChanged would show the lists while the
  // quantities below are half set. The flag holds that back until all of them agree.
  filling_ = true;
  viewer_.Offer().SetSelFanArticle(&F);
  countHit_ = tag == kQuantityColumnTag;
  const int q0 = F.Anzahl;
  if (tag == kOptionalColumnTag && !F.MustHave) {
    F.Alternative = !F.Alternative;
    viewer_.MarkDirty();
  }
  TVariante& variant = *viewer_.SelVar();
  ResetHighlander(variant.Fans(), F, "");  // one fan article carries the quantity
  // Has to come before the next line, which can raise the quantity: 0 here means that the click
  // switches to a fan article not ordered so far, and the accessories then start from their
  // standard quantities.
  if (F.Anzahl == 0) RestoreStdQuantities(variant.Accessories());
  if (F.Anzahl == 0 && !F.MustHave) F.Anzahl = OrderQuantity(F.Min_Count);
  const int fanCount = viewer_.Engine().FanCount();
  // An ordered fan article covers at least the fans the engine calculates with: quantity 1 with 4
  // fans becomes 4.
  if (F.ArtType == atFan && F.Anzahl > 0 && F.Anzahl < fanCount) F.Anzahl = fanCount;
  viewer_.SetAngebotAnzahl(F.Anzahl, false);
  // Last, when the fan quantity is final, so that the variant's articles follow the raised number
  // and not the one before it.
  FollowOfferQuantity(variant, F.Anzahl);
  filling_ = false;
  ShowQuickInfo(&F);
  if (F.Anzahl != q0 && !countHit_) {
    CreateBOMList();
    viewer_.RebuildTenderPreview();
  }
}

// The answer depends on the last click as well as on the article, since countHit_ tells whether
// the quantity column was hit.
bool TOfferModel::CanEdit(TOfferList list, int row) const {
  const TAccessorie* a = Article(list, row);
  return a != nullptr && QuantityEditable(*a, viewer_.AngebotAnzahl(), countHit_,
                                          !viewer_.Request().SelRTPos.empty());
}

// The answer is the text for the cell: the quantity the article holds afterwards, which is the old
// one when the input was refused and may be higher than the typed one. Without an article the text
// comes back unchanged.
std::string TOfferModel::Edited(TOfferList list, int row, const std::string& text) {
  TAccessorie* a = Article(list, row);
  if (a == nullptr) return text;
  const TTypedQuantity typed = ReadOfferQuantity(text);
  if (!typed.Refused) {
    viewer_.MarkOnlyChanges([&] {
      if (list == TOfferList::olFans)
        EditedFan(*a, typed.Value);
      else
        EditedAccessory(*a, text);
    });
  }
  ShowQuickInfo(a);
  Show();
  return std::to_string(a->Anzahl);
}

void TOfferModel::EditedAccessory(TAccessorie& A, const std::string& text) {
  // When the typed quantity is not taken over, the opening and the totals stay as they are.
  if (!TypeAccessoryQuantity(A, text, viewer_.AngebotAnzahl(), A.Alternative)) return;
  if (AccTypeHas(A.AccType, "CASE")) {
    // A housing set to 0 gives up the opening to another ordered one; with a quantity it sets the
    // opening itself.
    if (A.Anzahl == 0)
      NextCaseTakesOver(A);
    else
      OpeningFollows(A);
    Announce(TOfferChange::ocOpening);
  }
  if (AccTypeHas(A.AccType, "FG_CONTROL")) Announce(TOfferChange::ocOpening);
  CreateBOMList();
}

void TOfferModel::EditedFan(TAccessorie& F, int value) {
  filling_ = true;
  F.Anzahl = value;
  // Without a quantity no fan article is chosen any more, and the other fan articles keep their
  // quantities.
  if (value <= 0) {
    viewer_.SetAngebotAnzahl(value, false);
    viewer_.Offer().SetSelFanArticle(nullptr);
  } else {
    // The minimum count is applied first, then the engine's fan count for articles of type atFan.
    // With a minimum of 1 and 4 fans, a typed 2 becomes 4.
    F.Anzahl = RaiseToMinCount(F.Anzahl, F.Min_Count);
    const int fanCount = viewer_.Engine().FanCount();
    if (F.ArtType == atFan && F.Anzahl < fanCount) F.Anzahl = fanCount;
    // One fan article carries the offer, so the others drop to 0 before the new quantity reaches
    // the view.
    for (const auto& other : viewer_.SelVar()->Fans())
      if (other->ArtNo != F.ArtNo) other->Anzahl = 0;
    viewer_.Offer().SetSelFanArticle(&F);
    viewer_.SetAngebotAnzahl(F.Anzahl);
  }
  filling_ = false;
}

void TOfferModel::LeaveList() {
  viewer_.MarkOnlyChanges([this] { CreateBOMList(); });
  // Clicks on the quantity column leave the tender preview alone, so it catches up here, once,
  // when the list is left.
  viewer_.RebuildTenderPreview();
  Show();
}

void TOfferModel::Select(TOfferList list, int row) {
  const TAccessorie* a = Article(list, row);
  ShowQuickInfo(a);
  const bool accessory = a != nullptr && list == TOfferList::olAccessories;
  // Special and own articles can be deleted, but just own ones edited, because a special article's
  // data comes from the catalogue.
  deleteVisible_ = accessory && SpecialOrOwn(*a);
  editVisible_ = accessory && a->ArtType == atCAcc;
  Show();
}

void TOfferModel::ShowQuickInfo(const TAccessorie* A) {
  if (A == nullptr) {
    quickInfo_ = {};
    return;
  }
  const TVariante* variant = viewer_.SelVar();
  // The same article number is not filled again. A caller that needs fresh details clears the
  // information first, as FillAll does by passing null.
  if (variant == nullptr || A->ArtNo == quickInfo_.ArtNo) return;
  TOfferQuickInfo info;
  info.ArtNo = A->ArtNo;
  info.TenderHint = A->Anzahl > 0 && !A->AText.empty() && !variant->AText.empty();
  // A PicID that equals the picture folder names no file and counts as no picture.
  info.Picture = A->PicID == AccPicFolder() ? std::string() : A->PicID;
  info.ShortText = A->KBText;
  if (!A->PDFFile.empty())
    info.Documents.push_back(
        OneButtonEntry("Produktinformationen", A->PDFFile, "ftpdf", "", dkAccessoryInfo));
  if (!A->AText.empty())
    info.Documents.push_back(
        {"Ausschreibungstext", A->AText, "ftdoc", "", dkTenderDoc, "fttxt", dkTenderTxt});
  for (const auto& file : A->AddFileList)
    if (!file->FileName.empty() && !file->FileType.empty())
      info.Documents.push_back(
          OneButtonEntry(file->Title, file->FileName, file->FileType, file->Folder, dkAddFile));
  quickInfo_ = std::move(info);
}

// ---- Buttons -----------------------------------------------------------------------------

void TOfferModel::AddAccessory() {
  if (services_.Dialogs == nullptr) return;
  const std::string artNo = services_.Dialogs->PickAccessory();
  // Goes in with quantity 1 and without overwriting, so a number already listed brings the message
  // and keeps its quantity.
  if (!artNo.empty()) viewer_.Offer().AddAccessoryByArtNo(artNo, 1, false);
}

void TOfferModel::AddOwnArticle() {
  TVariante* variant = viewer_.SelVar();
  if (services_.Dialogs == nullptr || variant == nullptr) return;
  TOwnArticle typed;
  if (!services_.Dialogs->EditOwnArticle(typed, "")) return;
  // Repeats until the number is free or the user gives up. The typed values stay in the dialog for
  // the next round. Without a prompt service the answer counts as No, which also ends the loop.
  while (variant->Accessories().FindByArtNo(typed.ArtNo) != nullptr) {
    const int answer =
        services_.Prompts == nullptr
            ? prNo
            : services_.Prompts->Ask(TQuestion::YesNo("", TranslateText(kOwnArtNoListed)));
    if (answer != prYes || !services_.Dialogs->EditOwnArticle(typed, "")) return;
  }
  TAccessorie article;
  article.AccIncluded = false;
  // Unreadable and negative input both become 0: "abc" through the default, "-3" through the lower
  // limit.
  article.Anzahl = std::max(0, ParseIntDef(typed.Quantity, 0));
  article.ArtNo = typed.ArtNo;
  article.LangID = typed.Type;
  article.Price = ParseFloatDef(typed.ListPrice, 0);
  article.ArtType = atCAcc;
  viewer_.Offer().AddCustomAccessory(article, false);
}

void TOfferModel::EditOwnArticle(int row) {
  TAccessorie* a = Article(TOfferList::olAccessories, row);
  if (services_.Dialogs == nullptr || a == nullptr || a->ArtType != atCAcc) return;
  TOwnArticle typed{std::to_string(a->Anzahl), a->ArtNo, a->LangID, FloatToStr(a->Price)};
  if (!services_.Dialogs->EditOwnArticle(typed, TranslateText("Speichern"))) return;
  a->Anzahl = std::max(0, ParseIntDef(typed.Quantity, 0));
  a->ArtNo = typed.ArtNo;
  a->LangID = typed.Type;
  a->Price = ParseFloatDef(typed.ListPrice, 0);
  // The details may have changed under the same article number, which ShowQuickInfo would take for
  // already shown; emptying them forces a new fill.
  quickInfo_ = {};
  Announce(TOfferChange::ocAccessories);
}

void TOfferModel::DeleteAccessory(int row) {
  TAccessorie* a = Article(TOfferList::olAccessories, row);
  if (a != nullptr && SpecialOrOwn(*a)) {
    viewer_.SelVar()->Accessories().DeleteItem(a);
    // Must follow the deletion at once: accessories_ still holds the pointer to the deleted
    // article, and the announcement makes OfferChanged rebuild the rows before Show reads them.
    Announce(TOfferChange::ocAccessories);
  }
  ShowQuickInfo(nullptr);
  deleteVisible_ = editVisible_ = false;
  Show();
}

void TOfferModel::EditNote() {
  // The dialog works on a copy, so a cancelled edit leaves the note untouched.
  std::string text = viewer_.Offer().Note();
  if (services_.Dialogs != nullptr && services_.Dialogs->EditNote(text))
    viewer_.Offer().SetNote(text);
}

void TOfferModel::UpdateArticle(const TAccessorie& A, TArticleChange What) {
  // Applies a change reported for an article number to the matching rows of both lists. What is a
  // set of bits, so quantity and alternative can come together or singly. The position is not
  // marked changed here.
  for (const std::vector<TAccessorie*>* rows : {&fans_, &accessories_})
    for (TAccessorie* row : *rows) {
      if (row->ArtNo != A.ArtNo) continue;
      if ((What & acQuantity) != 0) row->Anzahl = A.Anzahl;
      if ((What & acAlternative) != 0) row->Alternative = A.Alternative;
    }
  if (viewer_.SelVar() != nullptr) viewer_.SelVar()->MarkNotCalculated();
  Show();
}

// ---- Special articles --------------------------------------------------------------------

bool TOfferModel::IsGrid() const {
  return viewer_.Fan() != nullptr && viewer_.Fan()->GridType() != plvNone;
}

bool TOfferModel::ControlOrdered() const {
  for (const TAccessorie* a : accessories_)
    if (AccTypeHas(a->AccType, "FG_CONTROL") && a->Anzahl > 0) return true;
  return false;
}

// Replaces a housing accessory's data with the catalogue housing that fits the grid. False tells
// FillAccessories to drop the row; true keeps it, also when nothing was looked up because no fan
// is loaded or the article is marked CALCULATED.
bool TOfferModel::LookupCaseArticle(TAccessorie& A) {
  const TFanListItem* fan = viewer_.Fan();
  if (fan == nullptr || HasSpecialKey(A, "CALCULATED")) return true;
  const TFGData& grid = viewer_.FGDaten();
  // Factor to millimetres: a minimum width of 20 inches is searched as 508. Another unit system
  // gives 0, which leads to the placeholder below.
  const double f = grid.GeoSystem == gsmm ? 1 : grid.GeoSystem == gsinch ? 25.4 : 0;
  double width = 0, height = 0, depth = 0;
  if (IsGrid()) {
    width = grid.minWidth * f;
    height = grid.minHeight * f;
    depth = fan->mechanicalLength;
  }
  // Without a size the conditions >=0 would accept housings of any size, so a placeholder stands
  // in and no query runs.
  if (width == 0 || height == 0) {
    MakeCasePlaceholder(A);
    return true;
  }
  const bool custom = A.AccType == "CASE_X";
  TQmADOQuery& q = *query_;
  // A CASE_X searches all kinds that begin with CASE and checks the depth too; other kinds search
  // their own kind by width and height. The sort order makes the first row the narrowest fit: for
  // 500 x 500, a housing of 600 x 900 comes before one of 700 x 500.
  q.SetSQL(
      "SELECT ZubDoku.ArtNo FROM Artikel INNER JOIN ZubDoku ON Artikel.Artikelnummer = "
      "ZubDoku.ArtNo WHERE AccType" +
      std::string(custom ? " LIKE :kind" : "=:kind") + " AND Breite>=:w AND Hoehe>=:h" +
      (custom ? " AND Tiefe>=:d" : "") + " ORDER BY Breite,Hoehe,Tiefe");
  q.SetParam("kind", custom ? std::string("CASE%") : A.AccType);
  q.SetParam("w", width);
  q.SetParam("h", height);
  if (custom) q.SetParam("d", depth);
  q.Open();
  q.First();
  const std::string found = q.Eof() ? std::string() : q.AsString("ArtNo", "");
  q.Close();
  if (!found.empty()) {
    // The housing's article data as the accessory lists read it.
    const TAccessorieList& own = viewer_.SelVar()->Accessories();
    // A list of its own, so that loading does not add the housing to the variant's accessories. It
    // takes over their DBWaehrung before loading, and the fields are copied because the loaded
    // article belongs to this short-lived list.
    TAccessorieList housings(&viewer_.Engine().MyADOCom());
    housings.SetDBWaehrung(own.DBWaehrung());
    if (const TAccessorie* h = housings.LoadSingleAcc(found)) {
      A.Alternative = false;
      A.MustHave = false;
      A.ArtNo = h->ArtNo;
      A.LangID = h->LangID;
      A.Bezeichnung = TranslateText(h->LangID);
      A.ShortCut = h->ShortCut;
      A.Width = h->Width;
      A.Height = h->Height;
      A.Depth = h->Depth;
      A.Weight = h->Weight;
      A.ArtType = h->ArtType;
      A.Std_Count = A.Min_Count = 0;
      A.max_Rabatt = h->max_Rabatt;
      A.Rabattfaehig = h->Rabattfaehig;
      A.Price = h->Price;
      A.DV_Fact = A.DV_xHoch = 0;
      A.AText = h->AText;
      A.KBText = h->KBText;
      A.PicID = h->PicID == AccPicFolder() ? std::string() : h->PicID;
      A.PDFFile = h->PDFFile;
      A.Zeichnungs_ID = h->Zeichnungs_ID;
      // A custom housing takes the found one as a pattern: its price and depth are not used and
      // its number is converted. SelectAirbox later supplies the chosen number and dimensions.
      if (A.AccType.find('X') != std::string::npos) {
        A.Price = -1;
        A.Depth = 0;
        A.ArtNo = CustomCaseArtNo(A.ArtNo);
      }
    }
  }
  // These two numbers mark a row to be dropped. The test also covers a search without a result,
  // where the article still has its own number.
  return A.ArtNo != "QXB-001" && A.ArtNo != "QXB-002";
}

void TOfferModel::OpeningFollows(const TAccessorie& Case) {
  // Changes a copy and hands it back through SetFGData, so that the view takes the new opening as
  // a whole.
  TFGData grid = viewer_.FGDaten();
  OpeningFromCase(grid, Case);
  viewer_.SetFGData(grid);
}

void TOfferModel::NextCaseTakesOver(const TAccessorie& Case) {
  // The first other housing with a quantity in list order decides the opening; if none is ordered,
  // the grid goes back to its original values.
  for (const TAccessorie* other : accessories_)
    if (other->ArtNo != Case.ArtNo && BeginsWithCase(other->AccType) && other->Anzahl > 0) {
      OpeningFollows(*other);
      return;
    }
  TFGData grid = viewer_.FGDaten();
  RestoreFGOriginals(grid);
  viewer_.SetFGData(grid);
}

bool TOfferModel::SelectAirbox(TAccessorie& A) {
  const TFanListItem* fan = viewer_.Fan();
  if (services_.Calc == nullptr || fan == nullptr) return false;
  TAirboxChoice choice;
  if (!services_.Calc->SelectAirbox(viewer_.Engine().MyADOCom(), *query_, A, fan->mechanicalLength,
                                    viewer_.FGDaten().GeoSystem, choice))
    return false;
  // The article is written just after a confirmed choice, so a cancelled dialog leaves it complete
  // and the caller has merely the quantity to restore.
  A.ArtNo = choice.ArtNo;
  A.Height = choice.Height;
  A.Width = choice.Width;
  A.Depth = choice.Length;
  A.SetSpecialInfoText(choice.SpecialInfo);
  return true;
}

void TOfferModel::EditCommissioning(TAccessorie& A, int Q0) {
  const TFanListItem* fan = viewer_.Fan();
  double price = 0;
  if (services_.Calc != nullptr &&
      services_.Calc->CalcCommissioning(A.AccType, fan ? fan->Serie : std::string(), price)) {
    A.Price = price;
    return;
  }
  // the commissioning ordered stays with its price; one the click ordered goes again
  A.Anzahl = Q0;
}

// Collects the belt-drive input from the operating point, the variant's motor and the program's
// tolerances. The shaft power is that of one fan, matching one drive per fan, and speeds are
// rounded to whole numbers: 1482.6 becomes 1483.
TBeltDriveRequest BeltDriveRequestAt(TZephra& engine, const TVariante& variant,
                                     const std::string& fanType, const std::string& design,
                                     TQmADOQuery* query) {
  const TGlobals& g = Globals();
  TBeltDriveRequest request;
  request.Query = query;
  request.FanType = fanType;
  request.Design = design;
  request.MotorSize = variant.fMotordaten.Baugroesse;
  request.PShaftFan = OneFanShaftPower(engine);
  request.nFan = static_cast<int>(std::lround(engine.MainOP().N));
  request.nNomMot = static_cast<int>(std::lround(variant.fMotordaten.NNenn));
  request.MotShaft = static_cast<int>(std::lround(variant.fMotordaten.DWelle));
  request.PNomMot = variant.fMotordaten.PNenn;
  request.nFanMax = static_cast<int>(std::lround(engine.GetMaxN4OP()));
  request.OPSpeed = std::round(engine.MainOP().N);
  request.BDType = g.BDType;
  request.BDpTol = g.BDpTol;
  request.BDnTol = g.BDnTol;
  request.BDminCount = g.BDminCount;
  request.BDmaxCount = g.BDmaxCount;
  return request;
}

void TOfferModel::SelectBeltDrive(TAccessorie& A, int Q0) {
  const TFanListItem* fan = viewer_.Fan();
  const TVariante* variant = viewer_.SelVar();
  if (services_.Calc == nullptr || fan == nullptr || variant == nullptr) return;
  TBeltDriveRequest request = BeltDriveRequestAt(viewer_.Engine(), *variant, fan->vTyp,
                                                 viewer_.Request().SelRTPos, query_.get());
  request.Chosen = A.SpecialInfoText();  // the dialog opens on the design chosen
  std::string result;
  // Result 1 takes the design with one drive per offered fan, at least 1: an offer of 0 gives 1,
  // of 3 gives 3. Result 2 returns to the quantity before the click, 5 removes the drive and its
  // design, and other results keep the quantity the click set.
  switch (services_.Calc->SelectBeltDrive(request, result)) {
    case 1:  // one belt drive per fan
      A.Anzahl = std::max(1, viewer_.AngebotAnzahl());
      A.SetSpecialInfoText(result);
      break;
    case 2:
      A.Anzahl = Q0;
      break;
    case 5:
      A.Anzahl = 0;
      A.SpecialInfo.clear();
      A.Alternative = false;
      break;
    default:
      break;
  }
}

// ---- Parts of the view -------------------------------------------------------------------

void TOfferModel::FanLoaded(TFanViewer&) { FillAll(); }

void TOfferModel::VariantSelected(TFanViewer&) { FillAll(); }

void TOfferModel::LanguageChanged(TFanViewer&) { Show(); }

// Showing again is enough, because RowView asks for the currency symbol each time it builds a row.
void TOfferModel::CurrencyChanged(TFanViewer&) { Show(); }

void TOfferModel::OfferChanged(TFanViewer&, TOfferChange what) {
  // ClickFan and EditedFan show the lists themselves through their callers once they are done.
  if (filling_) return;
  if (what == TOfferChange::ocAccessories) {
    // Filling can cause announcements of its own; the flag keeps them from starting another fill
    // inside this one.
    filling_ = true;
    FillAccessories();
    filling_ = false;
  }
  Show();
}

// Does not mark the position changed, unlike the Announce of TOfferArticles; here CreateBOMList
// does that.
void TOfferModel::Announce(TOfferChange what) { viewer_.OfferChanged(what); }

void TOfferModel::Show() {
  if (Changed) Changed();
}

}  // namespace zephra
