#pragma once

// The main window's DaraVave wizard: made on first use over the main catalogue, given
// the settings and the fan-grid inputs of the catalogue browser before every show, and
// the fans chosen opened in fan views.

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <functional>

#include "app/core/fan_opener.h"
#include "search/core/daravave.h"

namespace zephra {
class TMainShell;
}  // namespace zephra

namespace zephra::ui {

class TFormDaraVave;

class TDaraVaveLauncher {
 public:
  TDaraVaveLauncher(QWidget* Owner, TMainShell& Shell);

  // What the wizard takes from the catalogue browser: the fan-grid inputs and the
  // selected category node.
  struct TBrowserInputs {
    std::string FreeWidth, FreeHeight;  // as typed
    int Unit = 0;                       // 0 mm, 1 inch
    bool RailPanel = false;             // the rail check boxes show
    bool TopRail = true, BottomRail = true, ExtVent = true;
    const TCatListItem* Selected = nullptr;
  };
  // None (or no browser yet): the defaults.
  std::function<TBrowserInputs()> Browser;
  // Shows the wizard modally (the main window's dialog runner); none: exec.
  std::function<int(QDialog&)> Exec;

  void SetBadges(const QPixmap& Ex, const QPixmap& ErPReady, const QPixmap& NotAffected);

  // CreateDaraVave: made once; the settings every time.
  TFormDaraVave& CreateDaraVave();
  // Runs the wizard for a kind of start and opens the chosen fans; false when the user
  // closed it without a choice.
  bool CreateSearchForm(TTypeOfDaraVave Source);
  // The catalogue was reloaded: the next start of any kind prepares the wizard anew.
  void ProductSelectionChanged();
  bool ListLoaded() const;
  // The result lists emptied (a new currency).
  void ResetSearch();
  void Translate();
  TFormDaraVave* Form() const;

 private:
  QWidget* owner_;
  TMainShell& shell_;
  QPointer<TFormDaraVave> form_;
  QPixmap badges_[3];
};

// The fan-grid kind of a category node: the main category 9 all grids; below it the sub
// category 2 "YDL", else the series 1 "XRB", 2 "XRC", others "XRA". False for nodes
// outside the fan grids.
bool FGTypeOfNode(const TCatListItem* Node, TTypeOfRetrofit& Kind);

}  // namespace zephra::ui
