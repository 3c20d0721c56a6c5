#pragma once

// The messages of the main window: their numbers (posted ones become the events
// QEvent::User + number) and one call per message. Embedded and child windows (the
// project editor, the life-cycle-cost editor, their rows) hold an IMainWindow& and
// call it; messages name a project position by its id, never by its address, so a
// position freed before a posted message runs is simply not found.

#include <cstdint>
#include <string>

#include "base/globals.h"
#include "project/model/project_events.h"

namespace zephra {

class TAccessorie;

// Numbers above the first user message (WM_USER + n and QEvent::User + n).
inline constexpr int WM_DEFERREDSTART = 100;
inline constexpr int WM_SHOWNOTIFICATION = 102;
inline constexpr int WM_REPOSITEMS = 120;
inline constexpr int WM_ITEMCHANGED = 121;
inline constexpr int WM_REPOSCALCULATION = 122;
inline constexpr int WM_FILESETTINGSLOADED = 131;
inline constexpr int WM_PROJECTITEMREMOVED = 132;
inline constexpr int WM_OPENPROJECTFAN = 133;
inline constexpr int WM_EDITPROJECTFANOPS = 134;
inline constexpr int WM_REFRESHCHART = 135;
inline constexpr int WM_PROJECTACCCHANGED = 136;
inline constexpr int WM_PROJECTITEMCHANGED = 137;
inline constexpr int WM_CLOSELCC = 138;
inline constexpr int WM_LCCLOADED = 139;
inline constexpr int WM_LCCCLEARED = 140;

// Which editor read a file (WParam of WM_FILESETTINGSLOADED).
enum TFileSettingsSource { fsProject = 0, fsLifeCycleCosts = 1 };

// Language, unit system, sound system and density of a file an editor read.
struct TFileSettings {
  int Lang = 0;
  int Unit = 0;
  int NPSystem = 0;
  double Density = 0;
};

// An editor embedded in the main window (the project editor on the tab "PROJECT", the
// life-cycle-cost editor shown modally). Its library implements it and registers it.
class IShellEditor {
 public:
  virtual ~IShellEditor() = default;
  // Unsaved data asked about; false keeps the program open.
  virtual bool CanClose() = 0;
  // The settings of the file it read last.
  virtual TFileSettings FileSettings() const = 0;
  virtual void LoadFile(const std::string& fileName) = 0;
  virtual void Translate() {}
  // Life-cycle-cost editor: clear (only the form, or the model too after asking) and
  // fill from the program-wide model.
  virtual void Clear(bool onlyForm) { (void)onlyForm; }
  virtual void FillDataFromLCC() {}
  // Life-cycle-cost editor: fill from the model and show modally.
  virtual void ShowEditor() {}
  // Project editor: the quotation export of the project; true when a file was written.
  virtual bool Export2PA() { return false; }
  // Project editor: its panels filled from the project again (a fan view wrote a
  // position).
  virtual void FillData() {}
  // Project editor: the price-unit label shows the currency symbol.
  virtual void SetCurrencySymbol(const std::string& symbol) { (void)symbol; }
  // Project editor: the life-cycle costs saved with the project changed; the project has
  // unsaved changes.
  virtual void LinkedLCCChanged() {}
};

enum TShellEditorKind { ekProject = 0, ekLifeCycleCosts = 1 };

class IMainWindow {
 public:
  virtual ~IMainWindow() = default;

  // WM_SHOWNOTIFICATION (sent).
  virtual void ShowNotification(const TNotiInformation& noti) = 0;
  // WM_FILESETTINGSLOADED (sent): adopt the file's language, units and density.
  virtual void AdoptFileSettings(TFileSettingsSource source) = 0;
  // WM_PROJECTITEMREMOVED (sent before the position is freed): positionID 0 = every
  // position; unlinkLCC also unlinks the life-cycle costs.
  virtual void WMProjectItemRemoved(std::uint64_t positionID, bool unlinkLCC) = 0;
  // WM_OPENPROJECTFAN (posted).
  virtual void PostOpenProjectFan(std::uint64_t positionID) = 0;
  // WM_EDITPROJECTFANOPS (sent).
  virtual void WMEditProjectFanOPs(std::uint64_t positionID) = 0;
  // WM_PROJECTACCCHANGED (sent); what tells what of the accessory changed.
  virtual void WMProjectAccChanged(std::uint64_t positionID, const TAccessorie& accessory,
                                   TArticleChange what) = 0;
  // WM_PROJECTITEMCHANGED (sent).
  virtual void WMProjectItemChanged(std::uint64_t positionID, TItemChange what) = 0;
  // WM_LCCLOADED / WM_LCCCLEARED (sent by the project editor).
  virtual void WMLCCLoaded() = 0;
  virtual void WMLCCCleared() = 0;

  // The project editor's button "life-cycle costs": the life-cycle-cost editor,
  // filled and shown modally.
  virtual void GB_LifeCycleCostsClick() = 0;

  // The editors register themselves (null: gone).
  virtual void RegisterEditor(TShellEditorKind kind, IShellEditor* editor) = 0;
};

}  // namespace zephra
