#pragma once

// The main window without its widgets: the handlers of its messages, the program-wide
// switches of units, language and currency and the keyboard moves of the operating
// point. The window (TFormMain) owns one, forwards its events to it and shows what it
// asks for through the hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/fan_opener.h"
#include "app/core/main_window_messages.h"

namespace zephra {

class IPrompts;
class ILCCData;
class TDBConnection;
class TProject;
class TViewTabs;

// The notification box to show: its rich text and the PDF on the document server.
struct TNotiBox {
  std::string NotiText;  // RTF or plain text
  std::string PDF_File;
};

// Arrow keys of the operating-point moves.
enum class TArrowKey { Up, Down, Left, Right };

// One step of the keyboard moves in the shown units: pressure (Pa, inWG) and volume
// flow (m³/h, cfm, l/s) for the unit system.
struct TOPStep {
  double Pressure = 1;
  double Airflow = 1;
};
TOPStep OperatingPointStep(int unitSystem);

class TMainWindowCore : public IMainWindow {
 public:
  TMainWindowCore(TViewTabs& tabs, TFanOpener& opener, IPrompts& prompts);

  void SetProject(TProject* project) { project_ = project; }
  void SetLCC(ILCCData* lcc) { lcc_ = lcc; }
  // The notification texts (table "TexteH" of "TxtNoti"); none: keys shown as they are.
  void SetNotiDatabase(TDBConnection* conn) { notiDatabase_ = conn; }

  // Posts a message to the window (QEvent::User + number); none: runs it at once.
  std::function<void(int message, std::uint64_t id)> Post;
  // Shows the notification box modally.
  std::function<void(const TNotiBox& box)> ShowNotiBox;
  // Locks and unlocks the window's updates (with the hourglass cursor).
  std::function<void(bool lock)> LockWindow;
  // After a language switch: the catalogue browser's type list and every window's
  // captions (the kit's LanguageChanged).
  std::function<void(int langID)> LanguageChanged;
  // The search dialogs: results loaded, reset for a new currency, translate.
  std::function<bool()> SearchesHoldResults;
  std::function<void()> ResetSearches;
  std::function<void()> TranslateSearches;
  // The comparison tab reads the open views again (its curves, axis titles and rows).
  std::function<void()> ReloadComparison;

  IShellEditor* Editor(TShellEditorKind kind) const { return editors_[kind]; }

  // IMainWindow
  void ShowNotification(const TNotiInformation& noti) override;
  void AdoptFileSettings(TFileSettingsSource source) override;
  void WMProjectItemRemoved(std::uint64_t positionID, bool unlinkLCC) override;
  void PostOpenProjectFan(std::uint64_t positionID) override;
  void WMEditProjectFanOPs(std::uint64_t positionID) override;
  void WMProjectAccChanged(std::uint64_t positionID, const TAccessorie& accessory,
                           TArticleChange what) override;
  void WMProjectItemChanged(std::uint64_t positionID, TItemChange what) override;
  void WMLCCLoaded() override;
  void WMLCCCleared() override;
  void GB_LifeCycleCostsClick() override;
  void RegisterEditor(TShellEditorKind kind, IShellEditor* editor) override;

  // The posted WM_OPENPROJECTFAN when it runs.
  void WMOpenProjectFan(std::uint64_t positionID);
  // The notification in the box: nothing when silent or both texts are empty; the
  // text of the key in the program language, or the key itself when none is found.
  bool NotificationBox(const TNotiInformation& noti, TNotiBox& box) const;

  // Unit texts, the values the project and the life-cycle costs hold (FollowUnitSystem)
  // and every view (SetUnit; with setOP the fixed ones also SetOPPoint).
  void UpdateUnits(bool setOP);
  // The project's positions and the life-cycle costs hold their airflows and pressures
  // in the program's unit system: after it changed they are carried over into it (the
  // meaning stays) and the editors show them anew.
  void FollowUnitSystem() { CarryHeldValues(true, true); }
  // m³/h -> cfm -> l/s -> m³/h.
  void NextUnit();
  // While the comparison tab is the page shown it reloads, so that after the views took
  // new units or settings its curves and axis titles are in those units together.
  void ReloadShownComparison();
  void SetActiveLanguage(int langID);
  int GetActiveLanguage() const;
  // Whether the currency may change to this one: when a search holds results (which the
  // change resets) the user is asked, and anything but "Yes" says no; true without a
  // question (also for the current currency).
  bool CurrencyChangeConfirmed(int currencyID);
  // False when the currency stayed (same id, not listed, or the user said no). Confirmed:
  // the user was asked already (CurrencyChangeConfirmed), nothing is asked again.
  bool ChangeCurrency(int currencyID, bool confirmed = false);
  // Ctrl + arrow on the active view with a fixed operating point on its first page;
  // true when the point moved.
  bool MoveOperatingPoint(TArrowKey key);

 private:
  IFanView* LinkedView(std::uint64_t positionID, int* index = nullptr) const;
  TProjectItem* Position(std::uint64_t positionID) const;
  void Lock(bool lock) const;
  // FollowUnitSystem for the project, the life-cycle costs or both.
  void CarryHeldValues(bool project, bool lcc);

  TViewTabs& tabs_;
  TFanOpener& opener_;
  IPrompts& prompts_;
  TProject* project_ = nullptr;
  ILCCData* lcc_ = nullptr;
  TDBConnection* notiDatabase_ = nullptr;
  IShellEditor* editors_[2] = {nullptr, nullptr};
  int heldUnit_ = -1;  // the unit system of the held values; -1 before the first
};

}  // namespace zephra
