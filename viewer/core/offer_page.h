#pragma once

// The offer page of the fan view without widgets: the fan-article and accessory lists
// of the selected variant, their row texts and colours, the totals, the clicks, key and
// edit rules of both lists, the quick information of a row, the buttons that add, edit
// and delete articles, and the special kinds of accessories (fan-grid parts, cases,
// commissioning, belt drive, groups bound to the fan count). Every change goes straight
// into the variant's articles; the page (TOfferTab) shows the model anew afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/doc/document_panels.h"
#include "calc/model/offer_dialogs.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/offer_rules.h"

namespace zephra {

class IOfferDialogs;
class IPrompts;
class TAccessorie;
class TQmADOQuery;

// The belt-drive design's inputs for a variant of a fan type at the engine's main point:
// the fan's speed and shaft power there, the variant's motor, the drive design (the
// belt-drive position) and the program's belt-drive settings.
TBeltDriveRequest BeltDriveRequestAt(TZephra& engine, const TVariante& variant,
                                     const std::string& fanType, const std::string& design,
                                     TQmADOQuery* query);

// The two lists of the page.
enum class TOfferList { olFans, olAccessories };

// Row colours (RGB) and the mark images of the "Optional" column.
constexpr std::uint32_t kOfferEvenRow = 0xEFEFEF;
constexpr std::uint32_t kOfferOddRow = 0xFBFBFB;
constexpr std::uint32_t kOfferAlternativeText = 0x7F7F7F;
constexpr std::uint32_t kOfferText = 0x000000;
enum TOfferMark : int { omNotAlternative = 0, omAlternative = 1 };

// What one row shows.
struct TOfferRowView {
  TOfferRowTexts Texts;
  bool Checked = false;  // alternative
  int Mark = omNotAlternative;
  std::uint32_t Background = kOfferEvenRow;
  std::uint32_t TextColour = kOfferText;
};

// The quick information of the article under the cursor.
struct TOfferQuickInfo {
  std::string ArtNo;        // the article shown; empty: cleared
  bool TenderHint = false;  // "Tender Specification" with its link to the documentation
  std::string Picture;      // PNG shown fitted; empty: no picture panel
  std::string ShortText;    // key of the short description ("TexteKB"); empty: cleared
  std::vector<TDocumentEntry> Documents;  // download panels, top to bottom
};

// The user's own article as the special-accessory dialog shows it (texts as typed).
struct TOwnArticle {
  std::string Quantity, ArtNo, Type, ListPrice;
};

// The offer page's dialogs besides the calculation dialogs (IOfferDialogs).
class IOfferListDialogs {
 public:
  virtual ~IOfferListDialogs() = default;
  // The direct search in accessory mode; the chosen article number, empty when the
  // search was closed without a choice.
  virtual std::string PickAccessory() = 0;
  // "Edit BoM Comment" with the note's text (at most kNoteDialogLength characters and
  // kNoteDialogLines lines); true with the new text after OK.
  virtual bool EditNote(std::string& text) = 0;
  // The special-accessory dialog in custom-article mode; an empty OkCaption keeps the
  // dialog's own. True after OK with the typed texts.
  virtual bool EditOwnArticle(TOwnArticle& article, const std::string& OkCaption) = 0;
};

constexpr int kNoteDialogLength = 450;
constexpr int kNoteDialogLines = 20;

// The question when a new own article's number is already listed.
extern const char* const kOwnArtNoListed;

// What the model borrows; a missing dialog does nothing (and a missing prompt answers
// No).
struct TOfferServices {
  IOfferDialogs* Calc = nullptr;
  IOfferListDialogs* Dialogs = nullptr;
  IPrompts* Prompts = nullptr;
};

class TOfferModel : public IFanViewPart {
 public:
  TOfferModel(TFanViewer& viewer, TOfferServices services);
  ~TOfferModel() override;
  TOfferModel(const TOfferModel&) = delete;
  TOfferModel& operator=(const TOfferModel&) = delete;

  void SetServices(TOfferServices services) { services_ = services; }
  TFanViewer& Viewer() { return viewer_; }
  TOfferArticles& Offer() { return viewer_.Offer(); }
  // The page shows the model anew (rows, totals, quick information, buttons).
  std::function<void()> Changed;

  // ---- Lists ----------------------------------------------------------------------------
  // FillFanArticles: the variant's fan articles; the last ordered one is the chosen one.
  void FillFanArticles();
  // FillAccessories: the variant's accessories with the fan-grid rules of a fan grid
  // and the case look-up (a case without a fitting housing is removed).
  void FillAccessories();
  const std::vector<TAccessorie*>& Rows(TOfferList list) const;
  TAccessorie* Article(TOfferList list, int row) const;
  TOfferRowView RowView(TOfferList list, int row) const;
  // Height of the fan-article list: 20 per row, 22 to 100.
  int FansHeight() const;

  // ---- Totals ---------------------------------------------------------------------------
  TOfferTotals Totals() const;
  // "marks an additional article" shows while the variant holds a special or own one.
  bool ExtraArticleVisible() const;

  // ---- Events of the lists --------------------------------------------------------------
  // Mouse down at X (list coordinates) on a row; nothing without an article there.
  void Click(TOfferList list, int row, int X);
  // F2 on a selected row: counts as a hit on the quantity column.
  void PressF2() { countHit_ = true; }
  bool CountHit() const { return countHit_; }
  // Whether the in-place editor of the row's quantity may open.
  bool CanEdit(TOfferList list, int row) const;
  // The typed quantity accepted; the text the quantity column shows afterwards (the
  // old quantity when refused).
  std::string Edited(TOfferList list, int row, const std::string& text);
  // Focus left a list: totals and the tender-text preview anew.
  void LeaveList();
  // A row was selected (its quick information and the buttons), or none (row -1).
  void Select(TOfferList list, int row);
  const TOfferQuickInfo& QuickInfo() const { return quickInfo_; }
  // The row of the list whose article the quick information shows, -1 for none: the
  // lists show it selected.
  int ShownRow(TOfferList list) const;
  bool DeleteVisible() const { return deleteVisible_; }
  bool EditVisible() const { return editVisible_; }

  // ---- Buttons --------------------------------------------------------------------------
  void AddAccessory();
  void AddOwnArticle();
  // Only for own articles (atCAcc) and special or own articles (delete).
  void EditOwnArticle(int row);
  void DeleteAccessory(int row);
  // Double click on the note.
  void EditNote();
  // The linked position changed an article (a fan article or an accessory): the rows of
  // the same number take what changed of it, its quantity or its alternative mark or
  // both. The rows show it; the position is not marked changed by it (it holds it).
  void UpdateArticle(const TAccessorie& A, TArticleChange What);

  // ---- Special articles -----------------------------------------------------------------
  // The case article's housing: a placeholder without a fan grid, the smallest fitting
  // housing of its kind otherwise. False when the article is to be removed.
  bool LookupCaseArticle(TAccessorie& A);
  // The controls of the fan-grid cabinet are ordered (a "FG_CONTROL" row above 0).
  bool ControlOrdered() const;

  // IFanViewPart
  void FanLoaded(TFanViewer& viewer) override;
  void VariantSelected(TFanViewer& viewer) override;
  void LanguageChanged(TFanViewer& viewer) override;
  void CurrencyChanged(TFanViewer& viewer) override;
  void OfferChanged(TFanViewer& viewer, TOfferChange what) override;

 private:
  void FillAll();
  void ClickAccessory(TAccessorie& A, int tag);
  void ClickFan(TAccessorie& F, int tag);
  void EditedAccessory(TAccessorie& A, const std::string& text);
  void EditedFan(TAccessorie& F, int value);
  void CreateBOMList();
  void ShowQuickInfo(const TAccessorie* A);
  void OpeningFollows(const TAccessorie& Case);
  void NextCaseTakesOver(const TAccessorie& Case);
  bool SelectAirbox(TAccessorie& A);
  // The commissioning dialog for A, ordered Q0 times before the click: OK prices A with
  // the dialog's price; a cancelled dialog leaves A's quantity and price as they were.
  void EditCommissioning(TAccessorie& A, int Q0);
  void SelectBeltDrive(TAccessorie& A, int Q0);
  bool IsGrid() const;
  void Announce(TOfferChange what);
  void Show();

  TFanViewer& viewer_;
  TOfferServices services_;
  std::unique_ptr<TQmADOQuery> query_;
  std::vector<TAccessorie*> fans_, accessories_;
  TOfferQuickInfo quickInfo_;
  bool countHit_ = false;
  bool deleteVisible_ = false, editVisible_ = false;
  bool filling_ = false;  // own changes: no refill on their announcements
};

}  // namespace zephra
