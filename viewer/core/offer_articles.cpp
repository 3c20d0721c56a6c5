/*
 * Changes the articles and the note that go with the view's selected variant and tells the view
 * about it. Articles are altered in the variant's own accessories list, while the chosen fan
 * article is a plain pointer into the variant and has to be chosen anew when the selection
 * changes. The changing paths end in Announce, except ChooseFanArticle, which stays silent.
 */
#include "viewer/core/offer_articles.h"

#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "viewer/core/fan_view.h"

namespace zephra {

const char* const kArtNoInList = "Artikelnummer schon in Stückliste vorhanden";

TAccessorie* OrderedFanArticle(const TVariante* variant) {
  if (variant == nullptr) return nullptr;
  TAccessorie* chosen = nullptr;
  for (const auto& article : variant->Fans())
    if (article->Anzahl > 0) chosen = article.get();  // the last one wins
  return chosen;
}

void TOfferArticles::ChooseFanArticle() { selFanArticle_ = OrderedFanArticle(viewer_.SelVar()); }

void TOfferArticles::SetSelFanArticle(TAccessorie* article) {
  // Without this a repeated click on the chosen article would mark the position changed.
  if (article == selFanArticle_) return;
  selFanArticle_ = article;
  Announce(TOfferChange::ocFanArticle);
}

bool TOfferArticles::OverwriteExisting(TAccessorie& existing, int Quantity, bool Overwrite) {
  if (!Overwrite) {
    ShowAppMessage(TMessageKind::mkInformation, "", TranslateText(kArtNoInList));
    return false;
  }
  existing.Anzahl = Quantity;
  Announce(TOfferChange::ocAccessories);
  return true;
}

bool TOfferArticles::AddAccessoryByArtNo(const std::string& ArtNo, int Quantity, bool Overwrite) {
  TVariante* variant = viewer_.SelVar();
  if (variant == nullptr || ArtNo.empty()) return false;
  TAccessorieList& accessories = variant->Accessories();
  // Searched first, so that adding a listed number does not make a second row of it.
  if (TAccessorie* existing = accessories.FindByArtNo(ArtNo))
    return OverwriteExisting(*existing, Quantity, Overwrite);
  TAccessorie* added = accessories.LoadSingleAcc(ArtNo);
  if (added == nullptr) return false;
  // The loaded article sits in the variant's list already, so these settings reach the listed
  // object and must be made before the announcement shows it.
  added->AccIncluded = false;
  added->Anzahl = Quantity;
  added->ArtType = atSAcc;
  Announce(TOfferChange::ocAccessories);
  return true;
}

bool TOfferArticles::AddCustomAccessory(const TAccessorie& Article, bool Overwrite) {
  TVariante* variant = viewer_.SelVar();
  if (variant == nullptr) return false;
  TAccessorieList& accessories = variant->Accessories();
  if (TAccessorie* existing = accessories.FindByArtNo(Article.ArtNo))
    return OverwriteExisting(*existing, Article.Anzahl, Overwrite);
  accessories.AddCustomAcc(Article);
  Announce(TOfferChange::ocAccessories);
  return true;
}

void TOfferArticles::SetNote(const std::string& text) {
  if (text == note_) return;
  note_ = text;
  Announce(TOfferChange::ocNote);
}

bool TOfferArticles::NoteTakesEnter() const {
  // With the limit of 15, a note of 14 lines still takes Enter and one of 15 refuses it.
  return static_cast<int>(SplitTextLines(note_).size()) < kNoteMaxEnterLines;
}

void TOfferArticles::Announce(TOfferChange what) {
  viewer_.MarkDirty();
  viewer_.OfferChanged(what);
}

}  // namespace zephra
