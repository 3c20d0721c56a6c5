#pragma once

// The project editor (TFormProjectEditor) without its widgets: the client and project
// edits, the position panels, the total, the buttons' enabling, the dirty rule, the
// questions before closing, clearing and opening, saving and loading the project file,
// the save-dialog kinds, the project discount, the sort, the accessories added by the
// user, business cards and the CSV and quotation exports. Dialogs are hooks the widget
// fills (tests script them); questions, file choosers and messages go through IPrompts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "engine/direct_find.h"
#include "project/model/business_card.h"
#include "project/model/project.h"
#include "project/model/project_csv.h"
#include "project/model/project_dialogs.h"
#include "project/model/project_events.h"
#include "project/model/project_file.h"
#include "project/model/project_item.h"
#include "project/model/project_print.h"

namespace zephra {

class IProgress;
class ILCCData;

// A question of the input window without input field (Text, translated by the caller,
// framed by line breaks; the buttons' texts translated): OK, the "later" button (prLater)
// and Cancel.
TQuestion ThreeWayQuestion(const std::string& Text, const char* OkCaption,
                           const char* LaterCaption);
int AskThree(IPrompts& Prompts, const std::string& Text, const char* OkCaption,
             const char* LaterCaption);
// The question of a project cleared while its life-cycle costs are linked: clear them as
// well (prOK), unlink them (prLater), or cancel.
TQuestion ClearLinkedLCCQuestion();

// Before a save over FileName, which this copy last read or wrote as Stamp: when another
// program (another copy of this one) has changed it since, asks with Lead (translated),
// the file's name and what an overwrite costs: prOK overwrite, prLater save under another
// name, prCancel (also Escape). prOK without asking when the file is as it was, or gone
// (nothing of anyone's to lose).
int AskSaveOverChangedFile(IPrompts& Prompts, const char* Lead, const std::string& FileName,
                           const TFileStamp& Stamp);

// The eight edits of the client and the project.
enum TClientField {
  cfCompany,
  cfStreet,
  cfHouseNo,
  cfZIP,
  cfCity,
  cfPoC,
  cfProjectName,
  cfProjectNo
};

// The business card of a client address, and a card's six fields put through set (the
// editors' client edits).
TBusinessCard ClientCard(const TAddress& Client);
void SetClientCard(const TBusinessCard& Card,
                   const std::function<void(TClientField, const std::string&)>& Set);

// Kinds of the save dialog: the file and its extension.
enum TSaveKind { skProject = 0, skZIP = 1, skCSV = 2, skXML = 3 };

// The catalogue article the user picks for the project (the direct search in accessory
// mode); made on first use, kept while the editor lives.
class IArticlePicker {
 public:
  virtual ~IArticlePicker() = default;
  // Shows the search modally; true with the chosen hit.
  virtual bool PickArticle(TDFResult& Hit) = 0;
};

// What the buttons and the sort button are.
struct TEditorButtons {
  bool Clear = false, Save = false, SaveAs = false, Print = false;
  bool Export2ZIP = false, Export2CSV = false;
  bool SortVisible = false;
};

class TProjectEditorModel : public IPanelHost {
 public:
  TProjectEditorModel(TProject& Project, IPrompts& Prompts, IProjectEvents* Events = nullptr);
  ~TProjectEditorModel() override;
  TProjectEditorModel(const TProjectEditorModel&) = delete;
  TProjectEditorModel& operator=(const TProjectEditorModel&) = delete;

  // ---- Hooks of the widget (dialogs shown modally: true on OK) ----------------------
  std::function<bool(TSpecialAccessorieModel&)> SpecialAccessorieDialog;
  std::function<bool(TSortListModel&)> SortListDialog;
  std::function<bool(TCSVOptionsModel&)> CSVOptionsDialog;
  std::function<bool(TPrintOptionsModel&)> PrintOptionsDialog;
  std::function<bool(TZIPOptionsModel&)> ZIPOptionsDialog;
  // The print and the ZIP export: the off-screen fan view, the report of the bill of
  // materials for the options, the progress window (each made per run; null hooks: no
  // documents, no report, no window).
  TMakeDocView MakeDocView;
  std::function<std::unique_ptr<IProjectReport>(const TExportOptions&)> MakeReport;
  std::function<std::unique_ptr<IProgress>(const std::string& Caption)> MakeProgress;
  std::function<std::unique_ptr<IArticlePicker>()> MakeArticlePicker;
  // The panels were made again (FillData, Clear, a new accessory list); a panel kept
  // (the same object) shows the same position.
  std::function<void()> PanelsRebuilt;
  // A panel is gone (its position was freed): the widget drops the panel's widget.
  std::function<void(std::uint64_t PositionID)> PanelGone;
  // Totals, enabling and layout changed.
  std::function<void()> Refresh;

  // ---- What a load or save works with (may be null) -------------------------------
  ILCCData* LCC = nullptr;
  IProgress* Progress = nullptr;
  TQmADOCom* ConverterCom = nullptr;

  TProject& Project() const { return fProject; }
  IPrompts& Prompts() const { return fPrompts; }

  // ---- Panels ---------------------------------------------------------------------
  // FillData: one panel per position, in project order. The panel of a position that
  // had one keeps it (its rows made again from the position): a unit switch, a currency
  // change or a view's position written back leaves the panels where the user works.
  void FillData();
  // ReloadData: the panel of this position (or every panel for 0) again.
  void ReloadData(std::uint64_t PositionID);
  const std::vector<std::unique_ptr<TProjectItemModel>>& Panels() const { return fPanels; }
  TProjectItemModel* FindPanel(std::uint64_t PositionID) const;

  // ---- Edits, total, enabling -----------------------------------------------------
  std::string ClientField(TClientField Field) const;
  // The text goes into the project and marks it changed.
  void SetClientField(TClientField Field, const std::string& Text);
  // "auf Anfrage" (translated) or the project's price text ("-" for 0).
  std::string PriceText() const;
  TEditorButtons Buttons() const;
  // The editor's re-layout (WM_REPOSITEMS): the panels in project order, changed.
  void RePos();
  // Unsaved changes made elsewhere (the life-cycle costs saved with the project).
  void MarkChanged() {
    fDirty = true;
    fEdited = true;
  }
  // Unsaved changes and at least one position: the project's content differs from the
  // one loaded or saved. Units, language and currency only show it: switching them is no
  // change (a currency switch re-prices the project in the new currency; prices the
  // catalogue changed since show as changes once the currency is back).
  bool Dirty() const;
  const std::string& Filename() const { return fFilename; }
  const std::string& VersionLabel() const { return fVersionLabel; }
  const TProjectFileSettings& FileSettings() const { return fFileSettings; }
  const TExportOptions& ActiveEO() const { return fActiveEO; }

  // ---- Questions, files -----------------------------------------------------------
  // False keeps the program open: cancelled, or "Speichern" without a written file.
  bool CanClose();
  // GB_Clear: true when the project was cleared.
  bool Clear();
  // GB_Open: the unsaved-changes question, then the file chooser and LoadFile.
  bool Open();
  // Reads the project file; Filename becomes FileName only when it was read.
  bool LoadFile(const std::string& FileName);
  // GB_Save: Save with a Filename, else Save as. True when the file was written. When
  // the file changed on disk since this editor read or wrote it, asks first: overwrite,
  // save under another name (Save as) or cancel (Escape), which changes nothing.
  bool SaveClick();
  // GB_SaveAs: the save dialog for project files, then Save.
  bool SaveAsClick();
  // Writes the project file Filename.
  TSaveResult Save();
  // The save dialog of a kind: the chosen path with the kind's extension; empty when
  // cancelled.
  std::string SaveFileDialog(TSaveKind Kind);
  // Project name + "_" + project number + the kind's extension, as a valid file name.
  static std::string ProposedFileName(const TProject& Project, TSaveKind Kind);
  // The path with the kind's extension (a differing one is replaced).
  static std::string WithKindExtension(const std::string& Path, TSaveKind Kind);

  // ---- Actions --------------------------------------------------------------------
  // GB_ProjectDiscount: true when a new discount was given to every position.
  bool ProjectDiscount();
  // ASB_SortGroups: true when the positions were put in the dialog's order.
  bool Sort();
  // GB_AddAccessorie: the article picker, then AddAccToProject with its hit.
  bool AddAccessorie();
  // A catalogue article (a copy of a direct-search hit) or, with null, a custom one;
  // true when the project changed.
  bool AddAccToProject(const TDFResult* Hit);
  // SB_SaveBCard / SB_OpenBCard.
  bool SaveBCard();
  bool OpenBCard();
  // GB_Export2CSV: the options dialog, then Export2CSV.
  bool Export2CSVClick();
  // The CSV (and with SumArt the summary); with ShowInExplorer its folder is opened.
  bool Export2CSV();
  // The quotation XML; true when a file was written.
  bool Export2PA();
  // GB_Print: the print options, then PrintProject.
  bool PrintClick();
  // The bill of materials with the positions' documents in the preview; false when
  // stopped or failed.
  bool PrintProject();
  // GB_Export2ZIP: the ZIP options, then Export2ZIP.
  bool Export2ZIPClick();
  // The save dialog, then the archive; true when it was written.
  bool Export2ZIP();
  // True while documents are collected for a print or an export.
  bool ExportStarted() const { return fOutput.ExportStarted; }

  // ---- IPanelHost -----------------------------------------------------------------
  void ItemChanged() override;
  void PanelDeleted(std::uint64_t PositionID) override;
  bool ShowSpecialAccessorie(TSpecialAccessorieModel& Dialog) override;

 private:
  class TFileListener;
  // The unsaved-changes question: prOK "Speichern", prLater "Verwerfen", prCancel.
  int AskUnsaved();
  TProjectFileEnv FileEnv();
  void AddProjectItem(TProjectItem& PI);
  TExportContext ExportContext() const;
  void ShowError(const std::string& Text);
  // The run's output: the hooks of this editor and the report for ActiveEO.
  TProjectOutput& Output(std::unique_ptr<IProjectReport>& Report);
  void Notify(const std::function<void()>& Hook) const {
    if (Hook) Hook();
  }

  TProject& fProject;
  IPrompts& fPrompts;
  IProjectEvents* fEvents;
  std::unique_ptr<TFileListener> fListener;
  std::vector<std::unique_ptr<TProjectItemModel>> fPanels;
  std::unique_ptr<IArticlePicker> fPicker;  // MyDF
  // The project's content as its file holds it (without the settings), in the currency
  // shown; the id of that currency.
  std::string ContentText() const;
  static int ShownCurrency();
  // The project as loaded or saved (or cleared) is what Dirty compares with.
  void TakeSavedState();
  // A re-layout after a currency switch: the saved state in the new currency is the
  // content re-priced, when the content was the saved one before the switch.
  void FollowCurrencySwitch();

  bool fDirty = false;
  bool fEdited = false;  // a client field or the linked life-cycle costs changed
  // The saved content in each currency it was shown in since, unchanged.
  std::map<int, std::string> fSaved;
  // The content and currency at the last re-layout.
  std::string fShownContent;
  int fShownCurrency = -1;
  std::string fFilename;
  TFileStamp fFileStamp;  // Filename as last read or written here
  std::string fVersionLabel;
  TProjectFileSettings fFileSettings;
  TExportOptions fActiveEO;
  TProjectOutput fOutput;
};

}  // namespace zephra
