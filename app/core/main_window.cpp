/*
 * Passes changes between the fan views on the tabs, the project and life-cycle-cost editors and
 * the global settings, so that they show the same units, language, currency and positions.
 * Messages arrive with a position id, which is resolved through the opener and then matched to the
 * tab linked to that position. Setting changes first write the global value, then refresh the
 * views and the editors that read it. Hooks and editors may be unset, and the work that belongs to
 * them is then skipped; an unset Post instead runs the request at once. heldUnit_ ties the unit
 * functions together: it remembers which unit system the project and life-cycle-cost values are
 * in.
 */
#include "app/core/main_window.h"

#include <algorithm>

#include "app/core/settings_views.h"
#include "app/core/shell_settings.h"
#include "app/core/view_tabs.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "engine/currency_rate.h"
#include "project/model/lcc_data.h"
#include "project/model/project.h"
#include "project/model/project_units.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

// Any value other than 1 or 2 gets a step of 1 in both directions. In system 2 a key press changes
// the airflow by 1 / 3.6, about 0.278 l/s, so 36 presses make 10 l/s.
TOPStep OperatingPointStep(int unitSystem) {
  switch (unitSystem) {
    case 1:
      return {ConvPressure(true, 1), ConvAirflow(true, 1)};
    case 2:
      // 1 Pa and 1 m³/h in l/s.
      return {1, 1 / 3.6};
    default:
      return {1, 1};
  }
}

TMainWindowCore::TMainWindowCore(TViewTabs& tabs, TFanOpener& opener, IPrompts& prompts)
    : tabs_(tabs), opener_(opener), prompts_(prompts) {}

void TMainWindowCore::Lock(bool lock) const {
  if (LockWindow) LockWindow(lock);
}

// A null editor empties its slot, which is why the slots are tested for null before use.
void TMainWindowCore::RegisterEditor(TShellEditorKind kind, IShellEditor* editor) {
  editors_[kind] = editor;
}

TProjectItem* TMainWindowCore::Position(std::uint64_t positionID) const {
  return opener_.FindPosition(positionID);
}

// The index is written before it is known whether that page has a view, so callers test the
// returned view before they use the index.
IFanView* TMainWindowCore::LinkedView(std::uint64_t positionID, int* index) const {
  const int page = tabs_.FindLinkedView(Position(positionID));
  if (index != nullptr) *index = page;
  return tabs_.GetATSViewer(page);
}

// --- Notifications ---------------------------------------------------------------

bool TMainWindowCore::NotificationBox(const TNotiInformation& noti, TNotiBox& box) const {
  if (noti.Silent || (noti.NotiText.empty() && noti.NotiPDF.empty())) return false;
  box.PDF_File = noti.NotiPDF;
  // Emptied first so that a notification with only a PDF does not keep text the caller's box held
  // before.
  box.NotiText.clear();
  if (!noti.NotiText.empty()) {
    box.NotiText =
        GetLangText(notiDatabase_, "TexteH", "Kennung", noti.NotiText, Globals().ProgramLanguage);
    if (box.NotiText.empty()) box.NotiText = noti.NotiText;
  }
  return true;
}

void TMainWindowCore::ShowNotification(const TNotiInformation& noti) {
  TNotiBox box;
  if (NotificationBox(noti, box) && ShowNotiBox) ShowNotiBox(box);
}

// --- File settings ---------------------------------------------------------------

void TMainWindowCore::AdoptFileSettings(TFileSettingsSource source) {
  const IShellEditor* editor = editors_[source == fsProject ? ekProject : ekLifeCycleCosts];
  if (editor == nullptr) return;
  const TFileSettings file = editor->FileSettings();
  TGlobals& globals = Globals();
  const bool sameLang = file.Lang == globals.ProgramLanguage;
  const bool sameUnit = file.Unit == globals.SelUnit;
  const bool sameNoise = file.NPSystem == globals.LwAUnitSystem;
  const bool sameDensity = file.Density == globals.AirDensity;
  // When nothing differs, the window is not locked and the views are not refreshed.
  if (sameLang && sameUnit && sameNoise && sameDensity) return;
  Lock(true);
  if (!sameLang) {
    // The question asks about keeping the own language, so it is "No" that switches to the
    // language of the file.
    TQuestion keep = TQuestion::YesNo({}, TranslateText("Eigene Spracheinstellung beibehalten?"));
    keep.EscapeResult = prYes;  // the own language stays
    if (prompts_.Ask(keep) == prNo) SetActiveLanguage(file.Lang);
  }
  // The range is checked before the cast to eight bits; without it, -1 would turn into 255.
  if (!sameUnit && file.Unit >= 0 && file.Unit <= 2) {
    SetSelUnit(static_cast<std::uint8_t>(file.Unit));
    // The file's own values are in its unit system already; the other editor's follow.
    CarryHeldValues(source != fsProject, source != fsLifeCycleCosts);
  }
  if (!sameNoise && (file.NPSystem == 0 || file.NPSystem == 1))
    SetLwAUnitSystem(static_cast<std::uint8_t>(file.NPSystem));
  // A density of zero or less in the file leaves the current one in place.
  if (!sameDensity && file.Density > 0) globals.AirDensity = file.Density;
  tabs_.ForEachView([](IFanView& view) { SetUnitKeepingPosition(view, true, false); });
  Lock(false);
}

// --- Project positions -----------------------------------------------------------

void TMainWindowCore::WMProjectItemRemoved(std::uint64_t positionID, bool unlinkLCC) {
  TProjectItem* item = positionID != 0 ? Position(positionID) : nullptr;
  // A null item means "every position" further down, so an id that is not found has to stop here.
  // Otherwise one stale id would unlink all views, and the life-cycle costs too.
  if (positionID != 0 && item == nullptr) return;
  for (int index = 0; index < tabs_.PageCount(); ++index) {
    IFanView* view = tabs_.GetATSViewer(index);
    if (view == nullptr || view->MyPI() == nullptr) continue;
    if (item != nullptr && view->MyPI() != item) continue;
    view->SetMyPI(nullptr);
    view->SetShortButtons();
    view->SetResetTime();
    tabs_.SetCaption(index, tabs_.UnlinkedCaption(index, item == nullptr));
    if (item != nullptr) break;  // only the first linked view
  }
  // With id 0 the item is null here, and that null is what the life-cycle costs receive.
  if (unlinkLCC && lcc_ != nullptr) lcc_->DisconnectProject(item);
}

void TMainWindowCore::PostOpenProjectFan(std::uint64_t positionID) {
  if (Post)
    Post(WM_OPENPROJECTFAN, positionID);
  else
    WMOpenProjectFan(positionID);
}

void TMainWindowCore::WMOpenProjectFan(std::uint64_t positionID) {
  opener_.OpenProjectFan(positionID);
}

void TMainWindowCore::WMEditProjectFanOPs(std::uint64_t positionID) {
  opener_.EditProjectFanOPs(positionID);
}

// A change made on the project tab reaches the linked view also while the view holds
// changes of its own (the position is Dirty): the view takes the one figure changed and
// keeps its own changes, which stay to be written ("Overwrite in Project" stays offered).
// So the view never writes back a figure the user changed on the project tab after it.
// A view without changes of its own holds the position as before.
void TMainWindowCore::WMProjectItemChanged(std::uint64_t positionID, TItemChange what) {
  int index = -1;
  IFanView* view = LinkedView(positionID, &index);
  if (view == nullptr) return;
  TProjectItem& item = *view->MyPI();
  // The flag is read before the view is touched and put back at the end, so whatever the view's
  // setters do to it does not last. SetShortButtons comes after that, when the flag has its final
  // value.
  const bool ownChanges = item.FDirty;
  switch (what) {
    case icDiscount:
      view->SetDiscountText(FloatToStr(item.FDiscount));
      break;
    case icQuantity:
      // the articles bound to the quantity follow it in the view by the rule they
      // followed in the position
      view->SetAngebotAnzahl(item.GetPIFAnzahl());
      break;
    case icAlternative:
      view->UpdateArticle(item.PIFan(), acAlternative);
      break;
    case icPositionText:
      tabs_.SetCaption(index, TViewTabs::PositionCaption(item.GetPosition()));
      break;
  }
  item.SetDirty(ownChanges);
  view->SetShortButtons();
}

void TMainWindowCore::WMProjectAccChanged(std::uint64_t positionID, const TAccessorie& accessory,
                                          TArticleChange what) {
  IFanView* view = LinkedView(positionID);
  if (view == nullptr) return;
  TProjectItem& item = *view->MyPI();
  // Keeps the Dirty flag across the update, in the same way as WMProjectItemChanged.
  const bool ownChanges = item.FDirty;
  view->UpdateArticle(accessory, what);
  item.SetDirty(ownChanges);
  view->SetShortButtons();
}

void TMainWindowCore::WMLCCLoaded() {
  if (IShellEditor* editor = editors_[ekLifeCycleCosts]) {
    // Clears only the form: the model has just been loaded and is what the next call fills from.
    editor->Clear(true);
    editor->FillDataFromLCC();
  }
}

void TMainWindowCore::GB_LifeCycleCostsClick() {
  if (IShellEditor* editor = editors_[ekLifeCycleCosts]) editor->ShowEditor();
}

void TMainWindowCore::WMLCCCleared() {
  if (IShellEditor* editor = editors_[ekLifeCycleCosts]) editor->Clear(false);
}

// --- Units, language, currency ----------------------------------------------------

void TMainWindowCore::CarryHeldValues(bool project, bool lcc) {
  const int unit = Globals().SelUnit;
  // The first call finds -1 and only records the unit. Later, going from 0 to 1 converts once and
  // stores 1, so a repeated call with the same unit does not convert again.
  if (heldUnit_ >= 0 && heldUnit_ != unit) {
    if (project && project_ != nullptr) {
      ConvertProjectUnits(*project_, heldUnit_, unit);
      if (editors_[ekProject] != nullptr) editors_[ekProject]->FillData();
    }
    if (lcc && lcc_ != nullptr) {
      lcc_->ConvertUnits(heldUnit_, unit);
      if (editors_[ekLifeCycleCosts] != nullptr) editors_[ekLifeCycleCosts]->FillDataFromLCC();
    }
  }
  // Recorded even if the caller left out the project or the life-cycle costs. Leaving one out
  // therefore means that its values are already in the new unit.
  heldUnit_ = unit;
}

// The unit is set and the held values are converted before the views refresh. The comparison comes
// last because it reads the open views.
void TMainWindowCore::UpdateUnits(bool setOP) {
  TGlobals& globals = Globals();
  SetSelUnit(globals.SelUnit);
  FollowUnitSystem();
  SetLwAUnitSystem(globals.LwAUnitSystem);
  tabs_.ForEachView([setOP](IFanView& view) { SetUnitKeepingPosition(view, setOP, false); });
  ReloadShownComparison();
}

void TMainWindowCore::ReloadShownComparison() {
  if (ReloadComparison && tabs_.ActivePage() == kComparePage) ReloadComparison();
}

void TMainWindowCore::NextUnit() {
  TGlobals& globals = Globals();
  // Anything from 2 upwards wraps to 0, so an out-of-range value also gets back into the cycle.
  globals.SelUnit = static_cast<std::uint8_t>(globals.SelUnit >= 2 ? 0 : globals.SelUnit + 1);
  UpdateUnits(false);
}

int TMainWindowCore::GetActiveLanguage() const { return Globals().ProgramLanguage; }

void TMainWindowCore::SetActiveLanguage(int langID) {
  TGlobals& globals = Globals();
  // The print languages and AppLanguage are set before the early return, so they follow langID
  // even when the program language already matches.
  globals.PrintLanguage = langID;
  globals.DataSheetPrintOptions.PrintLanguage = langID;
  if (globals.AppLanguage != nullptr)
    globals.AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
  if (langID == globals.ProgramLanguage) return;
  // The qualifier selects the function of the namespace; without it this method would call itself.
  // The texts are refreshed after it, once the new language is active.
  zephra::SetActiveLanguage(langID);
  tabs_.ForEachView([](IFanView& view) { view.SetLang(); });
  if (TranslateSearches) TranslateSearches();
  if (editors_[ekProject] != nullptr) editors_[ekProject]->Translate();
  if (LanguageChanged) LanguageChanged(langID);
}

bool TMainWindowCore::CurrencyChangeConfirmed(int currencyID) {
  const TEngineGlobals& engine = EngineGlobals();
  if (engine.CurrentCurrency != nullptr && engine.CurrentCurrency->ID == currencyID) return true;
  // Without the hook, the searches count as empty and no question is asked.
  if (!SearchesHoldResults || !SearchesHoldResults()) return true;
  return prompts_.Ask(TQuestion::YesNo(
             {}, TranslateText("Achtung. Durch die Anpassung der Währung werden die Ergebnisse "
                               "der Ventilatorsuche zurückgesetzt. Anpassung durchführen?"))) ==
         prYes;
}

bool TMainWindowCore::ChangeCurrency(int currencyID, bool confirmed) {
  TEngineGlobals& engine = EngineGlobals();
  if (engine.CurrentCurrency != nullptr && engine.CurrentCurrency->ID == currencyID) return false;
  TCurrency* currency = engine.Currencies ? engine.Currencies->FindByID(currencyID) : nullptr;
  if (currency == nullptr) return false;
  // Asked before anything is changed, so a "No" leaves currency, searches and prices as they were.
  if (!confirmed && !CurrencyChangeConfirmed(currencyID)) return false;
  // Kept before it is overwritten, because both the project's recalculation and the conversion
  // rate for the life-cycle costs start from the old currency.
  const TCurrency* previous = engine.CurrentCurrency;
  engine.CurrentCurrency = currency;
  if (ResetSearches) ResetSearches();
  tabs_.ForEachView([](IFanView& view) { view.SetCurrencyUnit(); });
  if (editors_[ekProject] != nullptr) editors_[ekProject]->SetCurrencySymbol(currency->Symbol);
  if (project_ != nullptr) {
    project_->SetCurrencyAndReCalc(previous);
    if (editors_[ekProject] != nullptr) editors_[ekProject]->FillData();
  }
  if (lcc_ != nullptr) {
    lcc_->ConvertCurrency(ConversionRate(previous, currency));
    if (editors_[ekLifeCycleCosts] != nullptr) editors_[ekLifeCycleCosts]->FillDataFromLCC();
  }
  return true;
}

// --- Keyboard moves --------------------------------------------------------------

bool TMainWindowCore::MoveOperatingPoint(TArrowKey key) {
  IFanView* view = tabs_.GetActiveViewer();
  if (view == nullptr || !view->ShowsFirstPage() || !view->Request().Arretiert) return false;
  view->FocusPressureChart();
  const TOPStep step = OperatingPointStep(Globals().SelUnit);
  // A reference, so the changes below land in the view's own request, from which CalcOP is then
  // run.
  TFanViewRequest& request = view->Request();
  switch (key) {
    case TArrowKey::Up:
      request.OPdp += step.Pressure;
      break;
    case TArrowKey::Down:
      // Stops at zero: 0.4 less a step of 1 gives 0, and the next Up leads to 1, not back to 0.4.
      // At zero the key still counts as handled, so the point is calculated again and the result
      // is true.
      request.OPdp = std::max(0.0, request.OPdp - step.Pressure);
      break;
    case TArrowKey::Right:
      request.OPVol += step.Airflow;
      break;
    case TArrowKey::Left:
      request.OPVol = std::max(0.0, request.OPVol - step.Airflow);
      break;
  }
  view->CalcOP();
  return true;
}

}  // namespace zephra
