#pragma once

// The air-curtain search page of the DaraVave wizard: the installation (horizontal or
// vertical) with its measurement picture, the door sizes, the four option tiles chosen in
// the option picker, the search on the main catalogue, the result list with the quick
// information (no badges, no operating point) and the hand-over of the selected rows.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "search/core/air_curtain.h"
#include "search/core/hand_over.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zephra {
class IPrompts;
class TDBConnection;
class TQmADOQuery;
}  // namespace zephra

namespace zephra::ui {

class ITLSOptionPicker;
class TSearchResults;
class Tile;

class TFormEFAirCurtain : public QWidget {
  Q_OBJECT

 public:
  explicit TFormEFAirCurtain(IPrompts& Prompts, QWidget* parent = nullptr);
  ~TFormEFAirCurtain() override;

  // The queries of the main database: the search and the article prices (not owned).
  void SetQueries(TQmADOQuery* Search, TQmADOQuery* Temp);
  // The short descriptions of the quick information and the notification texts of the
  // picker's location information.
  void SetTexts(TDBConnection* ShortTexts, TDBConnection* NotiTexts);
  // The picker the option tiles open (none: the picker window).
  void SetPicker(std::unique_ptr<ITLSOptionPicker> Picker);
  // A new discount empties the result list.
  void SetDiscount(double Value);

  // Empties the list and the quick information; unless OnlyResult also the door sizes,
  // the options, the installation and the option tiles.
  void ResetForm(bool OnlyResult);
  // Clears the quick information, the rows and the columns; hides "Select Product".
  void SetSearchPage();
  void LabSearchPage(int MyStep);
  void TranslateListView();

  const TTLSOption& Options() const { return options_; }
  TSearchResults& Results() { return *results_; }
  Tile* OptionTile(TTLSOptType Kind) const { return optionTiles_.at(static_cast<int>(Kind)); }
  Tile* MountingTile(TTLSMounting Mounting) const {
    return mountingTiles_.at(static_cast<int>(Mounting));
  }
  QLineEdit* HeightEdit() const { return height_; }
  QLineEdit* WidthEdit() const { return width_; }
  QPushButton* SearchButton() const { return search_; }

  // Opens the picker for an option (an option tile's click).
  void ChooseOption(TTLSOptType Kind);
  void SetMounting(TTLSMounting Mounting);
  // The search button.
  void Search();
  TFanHandOver HandOver() const;

  // Called with the hand-over after "Select Product" (the wizard's SelProduct).
  std::function<void(const TFanHandOver&)> SelProduct;

 private:
  void ShowOptionTile(TTLSOptType Kind, bool AfterReset);

  IPrompts& prompts_;
  TQmADOQuery* searchQuery_ = nullptr;
  TQmADOQuery* tempQuery_ = nullptr;
  TDBConnection* notiTexts_ = nullptr;
  std::unique_ptr<ITLSOptionPicker> picker_;
  TTLSOption options_;
  // The option tiles as the last reset left them (no option changed since).
  bool afterReset_ = true;
  double discount_ = 0;
  std::array<Tile*, 2> mountingTiles_{};
  std::array<Tile*, 4> optionTiles_{};
  QLabel* measure_;
  QLabel* heightLabel_;
  QLineEdit* height_;
  QLineEdit* width_;
  QPushButton* search_;
  QLabel* stepLabel_;
  QLabel* resultLabel_;
  TSearchResults* results_;
};

}  // namespace zephra::ui
