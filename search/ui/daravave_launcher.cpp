/*
 * Builds the wizard on first demand, connects its pages to the main catalogue connection and the
 * text databases, and refreshes its settings on each request. CreateSearchForm goes through
 * CreateDaraVave, sets the kind of start, prepares the pages, shows the dialog and hands the
 * chosen fans to the shell's opener. The other methods work on a wizard that exists and do
 * nothing, or return false or null, before that. The form is held by a QPointer, so one destroyed
 * with its owner reads as null.
 */
#include "search/ui/daravave_launcher.h"

#include "app/core/main_shell.h"
#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "app/core/startup.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/text/numbers.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "search/core/search_criteria.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/daravave_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "search/ui/search_results.h"

namespace zephra::ui {

namespace {

// Null when the shell has no text database for the stem; callers pass that null on to the pages.
TDBConnection* Texts(TStartup& Startup, const char* Stem) {
  TQmADOCom* com = Startup.Data().TextDatabase(Stem);
  return com != nullptr ? com->ADOConnection() : nullptr;
}

}  // namespace

// Kind is written only when the result is true.
bool FGTypeOfNode(const TCatListItem* Node, TTypeOfRetrofit& Kind) {
  if (Node == nullptr) return false;
  const TCatListItem* main = Node;
  while (main->Parent() != nullptr) main = main->Parent();
  if (main->Categorie != 9) return false;
  if (Node == main) {
    Kind = toRFAll;
    return true;
  }
  // Depth decides which number counts: a node right below the main category is itself the sub
  // category and has series 0, a deeper one takes the sub category from its parent.
  const bool subNode = Node->Parent() == main;
  const int sub = subNode ? Node->Categorie : Node->Parent()->Categorie;
  const int series = subNode ? 0 : Node->Categorie;
  // The sub category is tested first. Sub 1 with series 2 gives toRFXRC, while sub 2 gives toRFYDL
  // whatever the series.
  Kind = sub == 2 ? toRFYDL : series == 1 ? toRFXRB : series == 2 ? toRFXRC : toRFXRA;
  return true;
}

TDaraVaveLauncher::TDaraVaveLauncher(QWidget* Owner, TMainShell& Shell)
    : owner_(Owner), shell_(Shell) {}

void TDaraVaveLauncher::SetBadges(const QPixmap& Ex, const QPixmap& ErPReady,
                                  const QPixmap& NotAffected) {
  // Kept even without a wizard, since CreateDaraVave gives them to the pages it makes later.
  badges_[0] = Ex;
  badges_[1] = ErPReady;
  badges_[2] = NotAffected;
  if (!form_) return;
  form_->FanPage().Results().SetBadgePictures(Ex, ErPReady, NotAffected);
  form_->GridPage().Results().SetBadgePictures(Ex, ErPReady, NotAffected);
}

TFormDaraVave& TDaraVaveLauncher::CreateDaraVave() {
  if (!form_) {
    form_ = new TFormDaraVave(*shell_.Env().Prompts, owner_);
    form_->setWindowFlag(Qt::Dialog);
    TStartup& startup = shell_.Startup();
    TQmADOCom& main = startup.MainConnection();
    TDBConnection* shortTexts = Texts(startup, "TxtSDesc");
    for (TSearchFormBase* page : {static_cast<TSearchFormBase*>(&form_->FanPage()),
                                  static_cast<TSearchFormBase*>(&form_->GridPage())}) {
      page->Results().SetShortTexts(shortTexts);
      page->Results().SetBadgePictures(badges_[0], badges_[1], badges_[2]);
      // Each page has its own engine, so both need the connection details.
      TZephra& engine = page->Engine();
      engine.SetProvider(main.Provider());
      engine.SetSource(main.Source());
      engine.SetCatalog(main.Catalog());
      engine.SetDBPW(main.Password());
      engine.SetDBMode(TDBmode::dbmRead);
    }
    // One query object is shared by the fan page and the curtain page, so neither can rely on what
    // the other left in it.
    TQmADOQuery* temp = main.NewQuery();
    form_->FanPage().SetVoltageQuery(temp);
    form_->CurtainPage().SetQueries(main.NewQuery(), temp);
    form_->CurtainPage().SetTexts(shortTexts, Texts(startup, "TxtNoti"));
  }
  const TGlobals& g = Globals();
  // Starting from the core's present settings keeps the fields not assigned here, such as the rail
  // system; without a current currency the old CurrencyID stays too.
  TDaraVaveSettings s = form_->Core().Settings();
  s.Density = g.AirDensity;
  s.UnitSystem = static_cast<TUnitSystem>(g.SelUnit);
  s.NoiseSystem = g.LwAUnitSystem == 1 ? nps_AW : nps_NW;
  if (const TCurrency* currency = EngineGlobals().CurrentCurrency) s.CurrencyID = currency->ID;
  const TBrowserInputs browser = Browser ? Browser() : TBrowserInputs{};
  s.FreeWidth = ParseFloatDef(browser.FreeWidth, 0);
  s.FreeHeight = ParseFloatDef(browser.FreeHeight, 0);
  form_->SetSettings(s);
  return *form_;
}

bool TDaraVaveLauncher::CreateSearchForm(TTypeOfDaraVave Source) {
  TFormDaraVave& form = CreateDaraVave();
  TDaraVaveCore& core = form.Core();
  core.FormType = Source;
  TDaraVaveSettings s = core.Settings();
  const TBrowserInputs browser = Browser ? Browser() : TBrowserInputs{};
  s.RailSystem = !browser.RailPanel ? rasBoth : RailSystemOf(browser.BottomRail, browser.TopRail);
  s.ExtVent = browser.ExtVent;
  s.GeoSystem = static_cast<TGeoSystem>(browser.Unit);
  TTypeOfRetrofit kind = toRFAll;
  // A node outside the fan grids leaves FGType as it was.
  if (FGTypeOfNode(browser.Selected, kind)) core.FGType = kind;
  form.SetSettings(s);
  form.SetForm();
  // Cleared right before showing, so that an earlier run's choice cannot count for this one; the
  // dialog's return value is not used.
  core.m_OK = false;
  if (Exec)
    Exec(form);
  else
    form.exec();
  if (!core.m_OK) return false;
  OpenHandOver(shell_.Opener(), TFanHandOver{TChoiceSource::DaraVave, core.SelFans()});
  return true;
}

void TDaraVaveLauncher::ProductSelectionChanged() {
  if (!form_) return;
  form_->Core().FormType = toEFNone;
  form_->SetForm();
}

bool TDaraVaveLauncher::ListLoaded() const { return form_ && form_->Core().ListLoaded(); }

void TDaraVaveLauncher::ResetSearch() {
  if (!form_) return;
  form_->FanPage().ResetForm(true);
  form_->GridPage().ResetForm(true);
  form_->CurtainPage().ResetForm(true);
}

void TDaraVaveLauncher::Translate() {
  if (form_) form_->TranslateEF();
}

TFormDaraVave* TDaraVaveLauncher::Form() const { return form_; }

}  // namespace zephra::ui
