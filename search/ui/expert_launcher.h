#pragma once

// The main window's expert search: the DodUrir dialog made on first use over the main
// catalogue, configured before every show, and the selected rows opened in fan views.

#include <QPixmap>
#include <QPointer>
#include <functional>

class QDialog;

namespace zephra {
class TMainShell;
}

namespace zephra::ui {

class TFormDodUrir;

class TExpertLauncher {
 public:
  TExpertLauncher(QWidget* Owner, TMainShell& Shell);

  // Shows the dialog modally (the main window's ExecDialog); none: its own exec.
  std::function<int(QDialog&)> Exec;

  // The badge pictures of the quick information (Ex, ErP ready, not affected).
  void SetBadges(const QPixmap& Ex, const QPixmap& ErPReady, const QPixmap& NotAffected);

  // CreateDodUrir: made once; density, units, sound unit and currency before every show.
  TFormDodUrir& CreateDodUrir();
  // CreateProFiForm: shows the dialog modally and opens the selected rows.
  void CreateProFiForm();
  // The product selection changed: the hidden categories (and fan grids and air
  // curtains) are excluded again and the rows dropped.
  void ProductSelectionChanged();
  // A list is kept (the currency question asks before dropping it).
  bool ListLoaded() const;
  void ResetSearch();
  void Translate();
  TFormDodUrir* Form() const;

 private:
  QWidget* owner_;
  TMainShell& shell_;
  QPointer<TFormDodUrir> form_;
  QPixmap badges_[3];
};

}  // namespace zephra::ui
