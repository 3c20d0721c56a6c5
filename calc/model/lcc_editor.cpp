/*
 * Applies the user's edits, file commands and dialog answers to one TLCC model and tracks whether
 * the result still needs saving. Text and client edits, sorts and added fans end in MarkChanged,
 * which sets fDirty; Clear and CanClose consult Dirty before work is dropped and may run
 * SaveClick. SaveClick and SaveAsClick both end in Save, which writes to fFileName. fFileName,
 * fFileStamp and fVersionLabel describe the file last read or written and change together. The
 * model, prompts and events object are held by reference or pointer, so they must outlive this
 * object.
 */
#include "calc/model/lcc_editor.h"

#include <filesystem>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/progress.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "calc/model/lcc_panels.h"
#include "project/model/business_card.h"
#include "project/model/project.h"

namespace zephra {

namespace {

constexpr const char* kLCCExt = ".zplf";

// One table for both ClientField and SetClientField. The pointer leads into the model itself, so
// writing through it edits the model. A value outside the enumeration gives null, which both
// callers test.
std::string* ClientText(TLCC& model, TClientField field) {
  TAddress& c = model.ClientData;
  switch (field) {
    case cfCompany:
      return &c.Firma;
    case cfStreet:
      return &c.Strasse;
    case cfHouseNo:
      return &c.HausNummer;
    case cfZIP:
      return &c.PLZ;
    case cfCity:
      return &c.Stadt;
    case cfPoC:
      return &c.MyName;
    case cfProjectName:
      return &model.ProjectName;
    case cfProjectNo:
      return &model.ProjectNo;
  }
  return nullptr;
}

}  // namespace

TLCCEditorModel::TLCCEditorModel(TLCC& Model, IPrompts& Prompts, ILCCEvents* Events)
    : fModel(Model),
      fPrompts(Prompts),
      fEvents(Events),
      fVersionLabel(LCCVersionLabel(kLCCDataVersion)) {}

// ---- Edits and enabling --------------------------------------------------------------

std::string TLCCEditorModel::CostText(TLCCCostField Field) const {
  switch (Field) {
    case lcLifeTime:
      return std::to_string(fModel.LifeTime());
    case lcElectricityRate:
      return LCCNumberText(fModel.ElectricityRate());
    case lcCO2Rate:
      return LCCNumberText(fModel.CO2Rate());
  }
  return {};
}

void TLCCEditorModel::SetCostText(TLCCCostField Field, const std::string& Text) {
  switch (Field) {
    case lcLifeTime:
      fModel.SetLifeTime(LCCWholeOf(Text));
      break;
    case lcElectricityRate:
      fModel.SetElectricityRate(LCCNumberOf(Text));
      break;
    case lcCO2Rate:
      fModel.SetCO2Rate(LCCNumberOf(Text));
      break;
  }
  // Marks the editor even when the text gave the value the model already had.
  MarkChanged();
}

double TLCCEditorModel::CostValue(TLCCCostField Field) const {
  switch (Field) {
    case lcLifeTime:
      return fModel.LifeTime();
    case lcElectricityRate:
      return fModel.ElectricityRate();
    case lcCO2Rate:
      return fModel.CO2Rate();
  }
  return 0;
}

// Unlike SetCostText this does not call MarkChanged; a caller whose change has to count as unsaved
// must call it as well.
void TLCCEditorModel::SetCostValue(TLCCCostField Field, double Value) {
  switch (Field) {
    case lcLifeTime:
      // The cast cuts toward zero instead of rounding: 12.9 becomes 12. The value must fit in an
      // int.
      fModel.SetLifeTime(static_cast<int>(Value));
      break;
    case lcElectricityRate:
      fModel.SetElectricityRate(Value);
      break;
    case lcCO2Rate:
      fModel.SetCO2Rate(Value);
      break;
  }
}

// Only judges the text and stores nothing. SetCostText does not ask here, so the caller has to do
// it first. A lifetime of 0 falls below its lower limit of 1, while 0 is within the limits of both
// rates.
std::string TLCCEditorModel::CostRefusal(TLCCCostField Field, const std::string& Text) {
  const TValueRange range = Field == lcLifeTime ? TValueRange{"Lifetime:", 1, 100, true, true}
                            : Field == lcElectricityRate
                                ? TValueRange{"Electricity rate:", 0, 100, true}
                                : TValueRange{"CO2:", 0, 2000, true};
  // read as a typed figure, as the edit's value is taken
  return TypedFigureRefusal(range, Text);
}

std::string TLCCEditorModel::ClientField(TClientField Field) const {
  // fModel is a reference member, so even this const method can pass the non-const model that
  // ClientText takes.
  const std::string* text = ClientText(fModel, Field);
  return text ? *text : std::string();
}

void TLCCEditorModel::SetClientField(TClientField Field, const std::string& Text) {
  if (std::string* text = ClientText(fModel, Field)) {
    *text = Text;
    MarkChanged();
  }
}

bool TLCCEditorModel::LoadProjectDataVisible() const {
  const TProject* project = fModel.Project();
  // Only these three fields count: a project with just a street or a contact filled in does not
  // show the command.
  return project && (!project->ClientData.Firma.empty() || !project->ProjectName.empty() ||
                     !project->ProjectNo.empty());
}

void TLCCEditorModel::LoadProjectData() {
  const TProject* project = fModel.Project();
  if (!project) return;
  fModel.ClientData.Assign(project->ClientData);
  // Number and name are replaced even by empty text: a project that has only a name clears a
  // number typed here.
  fModel.ProjectNo = project->ProjectNo;
  fModel.ProjectName = project->ProjectName;
  MarkChanged();
}

TLCCCommands TLCCEditorModel::Commands() const {
  TLCCCommands c;
  // With one group the four commands are on but sorting stays hidden; from two groups on it shows,
  // the same limit TooFewToSort applies.
  const int groups = fModel.Items.Count();
  c.Clear = c.Save = c.SaveAs = c.Print = groups > 0;
  c.SortVisible = groups >= 2;
  return c;
}

// fDirty is set for linked costs too, although Dirty() then answers false and leaves the question
// to the project. If the link is dropped later, the flag counts again. The event goes out on each
// call, not just on the first change.
void TLCCEditorModel::MarkChanged() {
  fDirty = true;
  if (fModel.LCCLinked() && fEvents) fEvents->LinkedLCCChanged();
}

// A model without groups never counts as unsaved, in line with Commands(), which offers no save
// for it.
bool TLCCEditorModel::Dirty() const {
  return fDirty && fModel.Items.Count() > 0 && !fModel.LCCLinked();
}

// ---- Questions and files -------------------------------------------------------------

int TLCCEditorModel::AskUnsaved() {
  return AskThree(fPrompts, TranslateText("Laufzeitberechnung wurde noch nicht gespeichert."),
                  "Speichern", "Verwerfen");
}

bool TLCCEditorModel::CanClose() {
  if (!Dirty()) return true;
  switch (AskUnsaved()) {
    case prOK:
      return SaveClick();
    case prLater:
      return true;
    default:
      return false;
  }
}

bool TLCCEditorModel::Clear(bool OnlyForm) {
  if (Dirty() && !OnlyForm) {
    const int answer = AskUnsaved();
    if (answer == prOK) {
      // A save that failed or was cancelled stops the clearing, otherwise the unsaved groups would
      // be lost.
      if (!SaveClick()) return false;
    } else if (answer != prLater) {
      return false;
    }
  }
  fFileName.clear();
  fFileStamp = {};
  fVersionLabel = LCCVersionLabel(kLCCDataVersion);  // the version it will be written in
  if (!OnlyForm) fModel.Clear();
  fDirty = false;
  // Called last, so the hook already finds the file name, the model and fDirty in their new state.
  if (Cleared) Cleared();
  return true;
}

bool TLCCEditorModel::Open() {
  TFileRequest request;
  request.Filter = "Zephra10 - LCC Files|*.zplf|Zephra10 - Project Files|*.zppf";
  request.DefaultExt = "zplf";
  const std::string file = fPrompts.OpenFile(request);
  if (file.empty()) return false;
  // The chooser came first, so cancelling it leaves the editor as it was. From here on the old
  // work is gone: if LoadFile then fails, the editor has no file name.
  if (!Clear(false)) return false;
  return LoadFile(file);
}

bool TLCCEditorModel::LoadFile(const std::string& FileName) {
  // Stands in when the window set no Progress, since LoadLCCFile takes a reference and cannot be
  // given null.
  SilentProgress silent;
  // Taken before the read: a change while it reads makes the next save ask.
  const TFileStamp stamp = FileStampOf(FileName);
  const TLCCReadResult result =
      LoadLCCFile(fModel, FileName, fPrompts, Progress ? *Progress : silent, ConverterCom);
  if (!result.Loaded) return false;
  // The name of a ".zppf" is kept as well; SaveClick looks at the extension before it writes.
  fFileName = FileName;
  fFileStamp = stamp;
  fVersionLabel = result.VersionLabel;
  fFileSettings = result.Settings;
  fDirty = false;
  if (fEvents) fEvents->FileSettingsLoaded(fFileSettings);
  return true;
}

bool TLCCEditorModel::Save() {
  if (!SaveLCCFile(fModel, fFileName, fPrompts)) return false;
  // Taken after the write, or SaveClick would mistake this editor's own save for a change by
  // another program.
  fFileStamp = FileStampOf(fFileName);
  fVersionLabel = LCCVersionLabel(kLCCDataVersion);
  fDirty = false;
  return true;
}

bool TLCCEditorModel::SaveClick() {
  const std::string ext = std::filesystem::path(fFileName).extension().string();
  // Costs read from a project file are not written back over it, because Save writes a document
  // with only settings and cost data.
  if (fFileName.empty() || SameTextAZ(ext, ".zppf")) return SaveAsClick();
  // Another copy of the program (or another program) wrote the file since this one read
  // or wrote it: its work is not replaced without the user's word.
  const int answer = AskSaveOverChangedFile(
      fPrompts,
      "Die Datei der Laufzeitberechnung wurde seit dem Öffnen oder Speichern hier von einem "
      "anderen Programm geändert:",
      fFileName, fFileStamp);
  if (answer == prLater) return SaveAsClick();
  if (answer != prOK) return false;
  return Save();
}

bool TLCCEditorModel::SaveAsClick() {
  TFileRequest request;
  request.Filter = "Zephra10 - LCC Files|*.zplf";
  request.DefaultExt = "zplf";
  request.FileName = ProposedFileName(fModel);
  const std::string file = fPrompts.SaveFile(request);
  if (file.empty()) return false;
  // A failed save keeps the former name: "Save" never aims at a file not written.
  const std::string former = fFileName;
  const TFileStamp formerStamp = fFileStamp;
  // Save takes its target from fFileName, so the new name must be in place before the call and is
  // put back below if the write fails.
  fFileName = WithFileExtension(file, kLCCExt);
  if (Save()) return true;
  fFileName = former;
  fFileStamp = formerStamp;
  return false;
}

std::string TLCCEditorModel::ProposedFileName(const TLCC& Model) {
  return ProposedProjectFileName(Model.ProjectName, Model.ProjectNo, TranslateText("Project"),
                                 kLCCExt);
}

// ---- Actions -------------------------------------------------------------------------

bool TLCCEditorModel::SaveBCard() {
  return SaveBusinessCardAs(fPrompts, ClientCard(fModel.ClientData));
}

bool TLCCEditorModel::OpenBCard() {
  TBusinessCard card = ClientCard(fModel.ClientData);
  if (!OpenBusinessCard(fPrompts, card)) return false;
  // Fields are written through SetClientField, not straight into ClientData, so that they mark the
  // editor changed.
  SetClientCard(
      card, [this](TClientField Field, const std::string& Text) { SetClientField(Field, Text); });
  return true;
}

bool TLCCEditorModel::TooFewToSort(int Count) {
  if (Count >= 2) return false;
  fPrompts.ShowMessage(TMessageKind::mkInformation, {},
                       TranslateText("Nicht genug Einträge vorhanden zum sortieren"));
  return true;
}

bool TLCCEditorModel::SortGroups() {
  // The layout that follows marks the editor changed in either case.
  MarkChanged();
  if (TooFewToSort(fModel.Items.Count())) return false;
  TSortListModel dialog;
  dialog.Rows = GroupSortRows(fModel);
  // The hook receives the dialog by reference and the new order is read back from its Rows. A hook
  // that is not set counts as cancel.
  if (!SortListDialog || !SortListDialog(dialog)) return false;
  // Without the qualifier the name would find this member function instead of the free one.
  zephra::SortGroups(fModel, dialog.Rows);
  return true;
}

bool TLCCEditorModel::SortFans(TLCC_Group& Group) {
  MarkChanged();
  if (TooFewToSort(Group.Items.Count())) return false;
  TSortListModel dialog;
  dialog.Rows = FanSortRows(Group);
  if (!SortListDialog || !SortListDialog(dialog)) return false;
  zephra::SortFans(Group, dialog.Rows);
  return true;
}

TLCC_Fan* TLCCEditorModel::AddFan(TLCC_Group& Group) {
  TSortListModel dialog;
  dialog.Set4LCC();
  dialog.Rows = FanChoices(fModel, fModel.Project());
  std::uint64_t chosen = 0;
  // With one row or none there is nothing to choose, so no dialog appears and chosen stays 0.
  if (dialog.Rows.size() > 1) {
    if (!SortListDialog || !SortListDialog(dialog)) return nullptr;
    const int row = dialog.Selected();
    if (row < 0 || row >= static_cast<int>(dialog.Rows.size())) return nullptr;
    chosen = dialog.Rows[static_cast<std::size_t>(row)].Data;
  }
  // The fan is created only after the last way to cancel, so an abandoned choice leaves no empty
  // entry in the group.
  TLCC_Fan& fan = Group.Items.AddItem();
  fan.SetProjectItem(ChoicePosition(fModel.Project(), chosen));
  // Runs after the position is set, so the group is calculated with the new fan's data.
  Group.CalcGroup();
  MarkChanged();
  return &fan;
}

bool TLCCEditorModel::EditPoints(TLCC_Fan& Fan, bool& OpenFan) {
  OpenFan = false;
  // The position is used below without a null test and relies on this check.
  if (!Fan.IsActivePI()) return false;
  TProjectItem* position = Fan.ProjectItem();
  // While this flag is set the points are not taken again, whatever the answer; agreeing only
  // opens the fan.
  if (position->FLCCDirty) {
    if (AskFanChanged && AskFanChanged()) {
      OpenFan = true;
      if (fEvents) fEvents->OpenProjectFan(position->ID());
    }
    return false;
  }
  if (fEvents) fEvents->EditProjectFanOPs(position->ID());
  // Must follow the modal event call, since the position holds the new points only once that
  // returns.
  Fan.RefreshOPfromPI();
  MarkChanged();
  return true;
}

}  // namespace zephra
