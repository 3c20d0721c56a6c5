#pragma once

// The option picker of the air-curtain page: up to four tiles for the values of one
// option, "Cancel", "Accept" and, for the locations, the information text of the chosen
// one. A tile click chooses its value; a double click accepts while "Accept" is
// enabled; Esc cancels.

#include <QDialog>
#include <array>

#include "base/globals.h"

class QPushButton;
class QTextBrowser;

namespace zephra {
class TDBConnection;
}

namespace zephra::ui {

class Tile;

class TFormTLSOption : public QDialog {
  Q_OBJECT

 public:
  // Texts: the notification texts ("TexteH") of the location information; may be null.
  explicit TFormTLSOption(TDBConnection* Texts, QWidget* parent = nullptr);

  // The options the picker starts from and returns.
  void SetOptions(const TTLSOption& Options) { options_ = Options; }
  const TTLSOption& Options() const { return options_; }
  // Prepares the picker for one option kind (SetOptions of the form).
  void SetOptType(TTLSOptType Kind);

  Tile* TileAt(int Index) const { return tiles_.at(Index); }
  QPushButton* AcceptButton() const { return accept_; }
  QTextBrowser* Info() const { return info_; }

 private:
  void Choose(int Index);
  void ShowInfo();

  TDBConnection* texts_;
  TTLSOption options_;
  TTLSOptType kind_ = TTLSOptType::totHeater;
  std::array<Tile*, 4> tiles_{};
  QPushButton* cancel_;
  QPushButton* accept_;
  QTextBrowser* info_;
};

// How the page shows the picker (the window; tests give their own).
class ITLSOptionPicker {
 public:
  virtual ~ITLSOptionPicker() = default;
  // Shows the picker for Kind on Options; true with the options accepted.
  virtual bool Pick(QWidget* Page, TTLSOptType Kind, TTLSOption& Options) = 0;
};

// The picker window, created for every choice and freed after it: placed 2 pixels right
// of the page's left screen edge with its top 49 pixels above the page's Type tile.
class TTLSOptionWindow : public ITLSOptionPicker {
 public:
  TTLSOptionWindow(TDBConnection* Texts, QWidget* TypeTile) : texts_(Texts), typeTile_(TypeTile) {}
  bool Pick(QWidget* Page, TTLSOptType Kind, TTLSOption& Options) override;

 private:
  TDBConnection* texts_;
  QWidget* typeTile_;
};

}  // namespace zephra::ui
