/*
 * Keeps one expert-search dialog for the main window and opens what is chosen in it. CreateDodUrir
 * builds the dialog on its first call, ties its engine to the main connection and reapplies the
 * global settings on every call. CreateProFiForm gets the dialog from there, runs it and passes
 * its hand-over to the shell's opener. The other methods act on the dialog only once it exists and
 * never create it.
 */
#include "search/ui/expert_launcher.h"

#include <QTreeView>

#include "app/core/main_shell.h"
#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "app/core/startup.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "engine/engine_settings.h"
#include "search/core/hand_over.h"
#include "search/ui/dod_urir_form.h"

namespace zephra::ui {

namespace {

// The categories DodUrir never offers: those the product selection hides, fan grids (9)
// and air curtains (10).
std::string ExpertExcludedCats() {
  // Without a catalogue the list is just ";9;10", so the two fixed categories stay excluded either
  // way.
  const TListOfFans* catalogue = EngineGlobals().ListOfFans.get();
  return (catalogue != nullptr ? catalogue->GetUnselectedCats() : std::string()) + ";9;10";
}

}  // namespace

TExpertLauncher::TExpertLauncher(QWidget* Owner, TMainShell& Shell)
    : owner_(Owner), shell_(Shell) {}

void TExpertLauncher::SetBadges(const QPixmap& Ex, const QPixmap& ErPReady,
                                const QPixmap& NotAffected) {
  // Kept here too, since the badges may arrive before the dialog exists; CreateDodUrir then hands
  // them over.
  badges_[0] = Ex;
  badges_[1] = ErPReady;
  badges_[2] = NotAffected;
  if (form_) form_->Results().SetBadgePictures(Ex, ErPReady, NotAffected);
}

TFormDodUrir& TExpertLauncher::CreateDodUrir() {
  // The QPointer turns null when the dialog is deleted, so the next call builds and configures a
  // new one.
  if (!form_) {
    form_ = new TFormDodUrir(*shell_.Env().Prompts, owner_);
    form_->setWindowFlag(Qt::Dialog);
    form_->SetHost(form_);
    TStartup& startup = shell_.Startup();
    TQmADOCom& main = startup.MainConnection();
    if (TQmADOCom* texts = startup.Data().TextDatabase("TxtSDesc"))
      form_->Results().SetShortTexts(texts->ADOConnection());
    form_->SetVoltageQuery(main.NewQuery());
    TZephra& engine = form_->Engine();
    engine.SetProvider(main.Provider());
    engine.SetSource(main.Source());
    engine.SetCatalog(main.Catalog());
    engine.SetDBPW(main.Password());
    engine.SetDBMode(TDBmode::dbmRead);
    engine.SetExcludedCats(ExpertExcludedCats());
    form_->Results().SetBadgePictures(badges_[0], badges_[1], badges_[2]);
  }
  const TGlobals& g = Globals();
  form_->SetDensity(g.AirDensity);
  form_->SetUnitSystem(static_cast<TUnitSystem>(g.SelUnit));
  form_->SetNoiseSystem(g.LwAUnitSystem == 1 ? nps_AW : nps_NW);
  if (const TCurrency* currency = EngineGlobals().CurrentCurrency)
    form_->SetCurrencyID(currency->ID);
  return *form_;
}

void TExpertLauncher::CreateProFiForm() {
  TFormDodUrir& form = CreateDodUrir();
  form.Results().View()->clearSelection();
  form.ResetForm();
  if (Exec)
    Exec(form);
  else
    form.exec();
  // The dialog's own flag decides; the result of Exec or exec is not looked at.
  if (!form.m_OK()) return;
  OpenHandOver(shell_.Opener(), form.HandOver());
}

void TExpertLauncher::ProductSelectionChanged() {
  if (!form_) return;
  // The exclusions are otherwise set only at creation, so an existing dialog needs the new ones
  // here.
  form_->Engine().SetExcludedCats(ExpertExcludedCats());
  form_->ResetSearch();
}

TFormDodUrir* TExpertLauncher::Form() const { return form_; }

bool TExpertLauncher::ListLoaded() const { return form_ && form_->ListLoaded(); }

void TExpertLauncher::ResetSearch() {
  if (form_) form_->ResetSearch();
}

void TExpertLauncher::Translate() {
  if (form_) form_->SetLanguage();
}

}  // namespace zephra::ui
