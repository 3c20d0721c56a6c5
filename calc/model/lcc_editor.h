#pragma once

// The life-cycle-cost editor (TFormLCCEditor) without its widgets: the cost settings,
// the client and project edits, the enabling of the commands, the changed state and the
// question before unsaved work is lost, opening and saving ".zplf" files, business
// cards, the group and fan sort, the "Fan" choice and the "Edit Points" of a linked
// fan. Dialogs are hooks the window fills (tests script them); questions, file choosers
// and messages go through IPrompts; what the main window must do goes to ILCCEvents.

#include <cstdint>
#include <functional>
#include <string>

#include "base/prompts.h"
#include "calc/model/lcc.h"
#include "calc/model/lcc_file.h"
#include "project/model/project_dialogs.h"
#include "project/model/project_editor.h"

namespace zephra {

class IProgress;
class TQmADOCom;

// What the editor and its panels ask of the main window.
class ILCCEvents {
 public:
  virtual ~ILCCEvents() = default;
  // The fan of a position opens in a fan view (the editor closes first).
  virtual void OpenProjectFan(std::uint64_t PositionID) = 0;
  // The position's fan view runs its add-operating-points dialog (modal; the points are
  // in the position afterwards).
  virtual void EditProjectFanOPs(std::uint64_t PositionID) = 0;
  // A file's settings were read (WM_FILESETTINGSLOADED with 1).
  virtual void FileSettingsLoaded(const TProjectFileSettings& Settings) = 0;
  // Life-cycle costs saved with the project changed: the project has unsaved changes.
  virtual void LinkedLCCChanged() {}
};

// The three cost settings.
enum TLCCCostField { lcElectricityRate, lcLifeTime, lcCO2Rate };

// Clear, Save, Save as and Print; the group sort button.
struct TLCCCommands {
  bool Clear = false, Save = false, SaveAs = false, Print = false;
  bool SortVisible = false;
};

class TLCCEditorModel {
 public:
  TLCCEditorModel(TLCC& Model, IPrompts& Prompts, ILCCEvents* Events = nullptr);

  // ---- Hooks of the window (dialogs shown modally: true on OK) ----------------------
  std::function<bool(TSortListModel&)> SortListDialog;
  // "Ventilator wurde angepasst": true for "Ventilator öffnen".
  std::function<bool()> AskFanChanged;
  // The editor was cleared (before a file is read into the model): the window drops
  // the panels of the groups and comparisons that are gone.
  std::function<void()> Cleared;

  // ---- What a load works with (may be null) ------------------------------------------
  IProgress* Progress = nullptr;
  TQmADOCom* ConverterCom = nullptr;

  TLCC& Model() const { return fModel; }
  IPrompts& Prompts() const { return fPrompts; }

  // ---- Edits and enabling ------------------------------------------------------------
  // The edit's text: lifetime as an integer, rate and price in the user's number format.
  std::string CostText(TLCCCostField Field) const;
  // The edit's number goes into the model (0 when it is none; groups and fans
  // recompute) and marks the editor changed.
  void SetCostText(TLCCCostField Field, const std::string& Text);
  // The setting's value, and its writer (the lifetime whole; groups and fans recompute).
  double CostValue(TLCCCostField Field) const;
  void SetCostValue(TLCCCostField Field, double Value);
  // The message that refuses a text typed into a cost edit (empty when it is taken): an
  // electricity rate of 0 to 100 per kWh, a lifetime of 1 to 100 whole years, a CO2 rate
  // of 0 to 2000 g/kWh; an empty text, or one that reads as no number, is refused.
  static std::string CostRefusal(TLCCCostField Field, const std::string& Text);
  std::string ClientField(TClientField Field) const;
  // The text goes into the model and marks the editor changed.
  void SetClientField(TClientField Field, const std::string& Text);
  // "Load Projectdata" is shown when the project has something to hand over: a client
  // company, a project name or a project number (a project with a name but no client
  // hands over its name).
  bool LoadProjectDataVisible() const;
  // Client address, number and name of the project into the model.
  void LoadProjectData();
  TLCCCommands Commands() const;

  // ---- Changed state -----------------------------------------------------------------
  // A group, fan, point or comparison was added, deleted, sorted or edited. Life-cycle
  // costs saved with the project make the project changed instead (LinkedLCCChanged):
  // its question asks before they are lost.
  void MarkChanged();
  // Unsaved changes, at least one group and the model not saved with the project.
  bool Dirty() const;
  const std::string& FileName() const { return fFileName; }
  const std::string& VersionLabel() const { return fVersionLabel; }
  const TProjectFileSettings& FileSettings() const { return fFileSettings; }

  // ---- Questions and files -----------------------------------------------------------
  // False keeps the window (and the program) open: cancelled, or "Speichern" without a
  // written file.
  bool CanClose();
  // GB_Clear (onlyForm false) and WM_LCCLOADED (true): true when cleared. With onlyForm
  // the model keeps its data (it was replaced from outside) and nothing is asked.
  bool Clear(bool OnlyForm);
  // GB_Open: the file chooser, Clear, then LoadFile; true when a file was read.
  bool Open();
  // Reads a ".zplf" file or the life-cycle costs of a ".zppf"; FileName becomes
  // FileName only when it was read.
  bool LoadFile(const std::string& FileName);
  // GB_Save: Save into FileName, or Save as when there is none or it is a project file.
  // When the file changed on disk since this editor read or wrote it, asks first:
  // overwrite, save under another name (Save as) or cancel (Escape), which changes
  // nothing.
  bool SaveClick();
  // GB_SaveAs: the save dialog for ".zplf" files, then Save; cancel changes nothing.
  bool SaveAsClick();
  // ProjectName + "_" + ProjectNo + ".zplf" as a valid file name.
  static std::string ProposedFileName(const TLCC& Model);

  // ---- Actions -----------------------------------------------------------------------
  bool SaveBCard();
  bool OpenBCard();
  // ASB_SortGroups / ASB_SortGroup: with fewer than 2 entries a message; true when the
  // order was taken from the dialog.
  bool SortGroups();
  bool SortFans(TLCC_Group& Group);
  // "Fan": the fan picked (null when cancelled); the external fan without a dialog when
  // the project offers no fixed position.
  TLCC_Fan* AddFan(TLCC_Group& Group);
  // "Edit Points" of a linked fan: true when the points were taken again; with the
  // position changed and "Ventilator öffnen", OpenFan is set (the editor closes).
  bool EditPoints(TLCC_Fan& Fan, bool& OpenFan);

 private:
  bool Save();
  int AskUnsaved();
  bool TooFewToSort(int Count);

  TLCC& fModel;
  IPrompts& fPrompts;
  ILCCEvents* fEvents;
  bool fDirty = false;
  std::string fFileName;
  TFileStamp fFileStamp;  // FileName as last read or written here
  std::string fVersionLabel;
  TProjectFileSettings fFileSettings;
};

}  // namespace zephra
