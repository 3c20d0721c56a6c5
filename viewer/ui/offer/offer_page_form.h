#pragma once

// The offer page of the fan view (" Angebot + Zubehör "): the fan-article and accessory
// lists as table views with their own row painting and a digits-only quantity editor,
// the quick information of the row under the cursor (short description, picture,
// download panels), the totals, the note and the four article buttons. The state and
// every rule live in TOfferModel; the page shows it and forwards the user's actions.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "viewer/core/offer_page.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QScrollArea;
class QTableView;
class QWidget;

namespace zephra {
class IPrompts;
class TDBConnection;
}  // namespace zephra

namespace zephra::ui {
class TRichEditor;
class TRichTextView;
}  // namespace zephra::ui

namespace zephra::viewer {

class TOfferTableModel;

// The offer page's own dialogs as windows: the main window's direct search (through the
// view's host), the note editor and the special-accessory dialog.
class TQtOfferListDialogs : public IOfferListDialogs {
 public:
  TQtOfferListDialogs(TFanViewer& viewer, QWidget* parent) : viewer_(viewer), parent_(parent) {}
  std::string PickAccessory() override;
  bool EditNote(std::string& text) override;
  bool EditOwnArticle(TOwnArticle& article, const std::string& OkCaption) override;

 private:
  TFanViewer& viewer_;
  QWidget* parent_;
};

class TOfferTab : public QObject {
  Q_OBJECT

 public:
  // Builds the page's widgets as children of page (the lists, the article buttons, the
  // quick information and the note); the prices panel "Panel6" of the page takes the
  // totals.
  TOfferTab(TOfferModel& model, IPrompts& prompts, QWidget& page);
  ~TOfferTab() override;

  // The model anew on the widgets.
  void ShowModel();
  // The quick information's column (the page's layout places it).
  void PlaceQuickInfo(const QRect& rect);
  // Captions in the program language.
  void Translate();

  // The page laid out again (the fan list changed its height).
  std::function<void()> Relayout;
  // The short-description database ("TexteKB"); none: no short descriptions.
  std::function<TDBConnection*()> ShortDescriptions;
  // The hint's button: the documentation page.
  std::function<void()> ShowTenderPage;

  QTableView* MLV_Fans = nullptr;
  QTableView* MLV_Accessories = nullptr;
  QWidget* PanelSpecAcc = nullptr;
  QPushButton* GB_AddAccessorie = nullptr;
  QPushButton* GB_AddSpecialAccessorie = nullptr;
  QPushButton* GB_EditAccessorie = nullptr;
  QPushButton* GB_DelAccessorie = nullptr;
  QLineEdit* EditListPrice = nullptr;
  QLineEdit* Edit_Summe = nullptr;
  QPlainTextEdit* BOM_Comment = nullptr;
  QWidget* Panel_AccInfo = nullptr;  // in quickInfo_
  QWidget* Panel_TenderHint = nullptr;
  QLabel* Image_Acc = nullptr;
  ui::TRichTextView* RVE_AccKB = nullptr;
  QScrollArea* SB_AccDoku = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* MakeList(TOfferList list, const char* name);
  void FitColumns();
  TOfferList ListOf(QObject* watched) const;
  void ShowQuickInfo();
  void SelectShownRows();
  // The shown article's tender text saved where the user chooses, then opened.
  void SaveTenderText(const std::string& artNo, int kind);

  TOfferModel& model_;
  IPrompts& prompts_;
  QWidget& page_;
  TOfferTableModel* fansModel_ = nullptr;
  TOfferTableModel* accessoriesModel_ = nullptr;
  QScrollArea* quickInfo_ = nullptr;  // the quick information, scrolled in a low page
  std::unique_ptr<ui::TRichEditor> kbEditor_;
  QWidget* docHost_ = nullptr;
  QLabel* listPriceLabel_ = nullptr;
  QLabel* sumLabel_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QPushButton* hintButton_ = nullptr;
  std::string shownInfo_;
  bool showing_ = false;
};

}  // namespace zephra::viewer
