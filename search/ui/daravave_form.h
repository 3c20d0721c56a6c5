#pragma once

// The DaraVave wizard: a start page, an application page, a product page with its tile
// groups and the "Combination not possible" pop-up, and the search page holding the
// single-fan, fan-grid and air-curtain pages; all rules in TDaraVaveCore. The wizard
// closes accepted when a page hands over its selected rows, and emits them.

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "search/core/daravave.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace zephra {
class IPrompts;
}

namespace zephra::ui {

class TFormEFAirCurtain;
class TFormEFFan;
class TFormEFPlenivo;
class Tile;
class TileGroup;

// The wizard: each page opens with the focus on its first stop (the marked tile of its
// first group of tiles; the first input field of a search page). A page's tiles, and on
// the products page each group's tiles, are one stop of the Tab key; the arrow keys move
// among them.
class TFormDaraVave : public QDialog {
  Q_OBJECT

 public:
  // The wizard's size: it opens over the main window and fits inside it at the main
  // window's least width, and below the title bar of a 1280 x 800 screen. The search
  // pages take its width and the height above its row of buttons.
  static constexpr int kWidth = 1150, kHeight = 660, kSearchPageHeight = 610;

  // Catalogue: the tree the product tiles come from (none: the program's).
  explicit TFormDaraVave(IPrompts& Prompts, QWidget* parent = nullptr,
                         const TListOfFans* Catalogue = nullptr);
  ~TFormDaraVave() override;

  TDaraVaveCore& Core() { return *core_; }
  TFormEFFan& FanPage() { return *fanPage_; }
  TFormEFPlenivo& GridPage() { return *gridPage_; }
  TFormEFAirCurtain& CurtainPage() { return *curtainPage_; }

  // The settings before every show; the pages get those that changed.
  void SetSettings(const TDaraVaveSettings& Settings) { core_->SetSettings(Settings); }
  // Prepares the wizard for the core's FormType and FGType and shows the page.
  void SetForm();
  // The step captions, the product tiles and the result columns in the current language.
  void TranslateEF();
  // Shows the core's state.
  void ShowState();

  // Widgets, for the tests and the screenshots.
  QStackedWidget* Pages() const { return pages_; }
  QStackedWidget* SearchPages() const { return searchPages_; }
  Tile* StartTile(int Index) const { return startTiles_.at(Index); }
  Tile* ApplicationTile(int Application) const { return appTiles_.at(Application - 1); }
  Tile* ProductTile(int Group, int Index) const { return productTiles_.at(Group).at(Index); }
  QFrame* GroupPanel(int Group) const { return groupPanels_.at(Group); }
  QPushButton* DeleteLink(int Group) const { return deleteLinks_.at(Group); }
  QPushButton* ForwardButton(TDaraVavePage Page) const { return steps_.at(Page).Forward; }
  QPushButton* BackButton(TDaraVavePage Page) const { return steps_.at(Page).Back; }
  QPushButton* CloseButton(TDaraVavePage Page) const { return steps_.at(Page).Close; }
  QFrame* Popup() const { return popup_; }
  QPushButton* PopupButton(int Index) const { return popupButtons_.at(Index); }

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // The rows a page handed over (source DaraVave); the wizard closes accepted.
  void Chosen(const TFanHandOver& HandOver);

 private:
  class TPages;
  struct TStep {
    QLabel* Number = nullptr;
    QLabel* Title = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Forward = nullptr;
    QPushButton* Close = nullptr;
  };
  QWidget* NewPage(TDaraVavePage Page, const char* Title);
  void BuildStartPage();
  void BuildApplicationPage();
  void BuildProductPage();
  void BuildSearchPage();
  void BuildPopup();
  void ProductTileClicked(int Group, int Index);
  void FitGroupTitle(int group);
  void SelectProduct(const TFanHandOver& HandOver);
  void CloseWizard();
  // The focus on the current page's first stop.
  void FocusPage();
  void Act(const std::function<void()>& Action);

  TFormEFFan* fanPage_;
  TFormEFPlenivo* gridPage_;
  TFormEFAirCurtain* curtainPage_;
  std::unique_ptr<TPages> pagesAdapter_;
  std::unique_ptr<TDaraVaveCore> core_;
  QStackedWidget* pages_;
  QStackedWidget* searchPages_ = nullptr;
  std::array<TStep, 4> steps_{};
  std::array<Tile*, 2> startTiles_{};
  std::vector<Tile*> appTiles_;
  std::array<std::vector<Tile*>, kProductGroups> productTiles_;
  std::array<QFrame*, kProductGroups> groupPanels_{};
  std::array<QPushButton*, kProductGroups> deleteLinks_{};
  // The tiles' stops of the Tab key: the start's, the applications', one per product group.
  TileGroup* startGroup_ = nullptr;
  TileGroup* appGroup_ = nullptr;
  std::array<TileGroup*, kProductGroups> productGroups_{};
  QFrame* popup_ = nullptr;
  std::array<QPushButton*, 3> popupButtons_{};
};

}  // namespace zephra::ui
