#pragma once

// The articles the fan view offers with its selected variant, without widgets: the
// chosen fan article, articles added to the variant's accessories (catalogue articles
// by number, custom articles) and the note of the bill of material. Every change is
// announced to the view's parts (IFanViewPart::OfferChanged), which show the lists
// and totals anew; the linked project position is marked changed.

#include <string>

namespace zephra {

class TAccessorie;
class TFanViewer;
class TVariante;

// What an announcement is about.
enum class TOfferChange {
  ocFanArticle,   // another fan article is chosen (or none)
  ocAccessories,  // an article was added to the accessories or its quantity set
  ocNote,         // the note text changed
  ocOpening       // the fan-grid opening or the ordered grid control changed (drawing)
};

// The message shown when an article number is added that the list already holds.
extern const char* const kArtNoInList;  // "Artikelnummer schon in Stückliste vorhanden"

// The note takes a new line (Enter) only while it holds fewer lines than this.
constexpr int kNoteMaxEnterLines = 15;

// The fan article a variant brings: its last fan article with a quantity above 0, null
// when there is none (or no variant).
TAccessorie* OrderedFanArticle(const TVariante* variant);

class TOfferArticles {
 public:
  explicit TOfferArticles(TFanViewer& viewer) : viewer_(viewer) {}
  TOfferArticles(const TOfferArticles&) = delete;
  TOfferArticles& operator=(const TOfferArticles&) = delete;

  // ---- Fan article ----------------------------------------------------------------
  // The chosen fan article of the selected variant, or null.
  TAccessorie* SelFanArticle() const { return selFanArticle_; }
  // The choice a newly selected variant (or none) brings: its last fan article with a
  // quantity above 0, null when there is none. The view calls it on every selection;
  // the parts hear of it through VariantSelected, not through an announcement.
  void ChooseFanArticle();
  // A click or an edit in the fan-article list chose this one (null: none); announced
  // when it differs from the chosen one.
  void SetSelFanArticle(TAccessorie* article);

  // ---- Adding articles ----------------------------------------------------------------
  // The catalogue article of this number into the selected variant's accessories: not
  // included, type atSAcc, with the given quantity. An article of this number already
  // there takes the quantity when Overwrite, else the message kArtNoInList is shown and
  // nothing changes. Nothing happens without a variant or when the catalogue has no
  // such article. True when the accessories changed.
  bool AddAccessoryByArtNo(const std::string& ArtNo, int Quantity, bool Overwrite);
  // A copy of a custom article appended to the accessories; an article of the same
  // number already there takes its quantity when Overwrite, else the message. True
  // when the accessories changed.
  bool AddCustomAccessory(const TAccessorie& Article, bool Overwrite);

  // ---- Note ------------------------------------------------------------------------------
  const std::string& Note() const { return note_; }
  // The memo's new text (lines as SplitTextLines takes them); announced when it differs.
  void SetNote(const std::string& text);
  // Enter is refused while the note already holds kNoteMaxEnterLines lines or more.
  bool NoteTakesEnter() const;

 private:
  // Quantity of an article already in the accessories, or the message; true when set.
  bool OverwriteExisting(TAccessorie& existing, int Quantity, bool Overwrite);
  void Announce(TOfferChange what);

  TFanViewer& viewer_;
  TAccessorie* selFanArticle_ = nullptr;  // owned by the selected variant
  std::string note_;
};

}  // namespace zephra
