/*
 * Runs the project editor without its widgets: one panel model per position, the client's data,
 * the project file, added accessories, exports and prints. Questions go through the prompts object
 * and dialogs through callbacks; an options dialog that is not set counts as cancelled. A change
 * to a position goes through ItemChanged, which recalculates and then calls RePos to mark the
 * project dirty, order the panels and refresh the window. Dirty then compares the project's XML
 * with the text kept at the last save, so code that loads, saves or clears has to finish with
 * TakeSavedState, once the project has settled.
 */
#include "project/model/project_editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/discount.h"
#include "engine/engine_settings.h"
#include "project/model/business_card.h"
#include "project/model/quotation_xml.h"
#include "zephra_version.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

struct TKindInfo {
  const char* Ext;
  const char* Filter;
};

// Indexed directly by TSaveKind, so the rows have to stay in the order of that enum.
constexpr TKindInfo kKinds[] = {
    {".zppf", "Zephra10 - Project Files|*.zppf"},
    {".zip", "ZIP - Files |*.zip"},
    {".csv", "CSV - Files |*.csv"},
    {".xml", "XML - Files |*.xml"},
};

std::string T(const char* Text) { return TranslateText(Text); }

// A text between line breaks, as the input window's questions show it.
std::string Framed(const std::string& Text) { return "\r" + Text + "\r"; }

}  // namespace

// The second button answers prLater whatever its caption says; what it means, such as discarding
// or unlinking, is up to the caller that chose the caption.
TQuestion ThreeWayQuestion(const std::string& Text, const char* OkCaption,
                           const char* LaterCaption) {
  TQuestion q;
  q.Kind = TMessageKind::mkInformation;
  q.Text = Framed(Text);
  q.Buttons = {{T(OkCaption), prOK}, {T(LaterCaption), prLater}, {T("Abbrechen"), prCancel}};
  q.DefaultResult = prOK;
  return q;
}

int AskThree(IPrompts& Prompts, const std::string& Text, const char* OkCaption,
             const char* LaterCaption) {
  return Prompts.Ask(ThreeWayQuestion(Text, OkCaption, LaterCaption));
}

// prOK deletes the linked life-cycle costs as well, prLater keeps them and only gives up the link.
TQuestion ClearLinkedLCCQuestion() {
  return ThreeWayQuestion(T("Laufzeitkosten wurden verknüpft"), "mit löschen", "trennen");
}

int AskSaveOverChangedFile(IPrompts& Prompts, const char* Lead, const std::string& FileName,
                           const TFileStamp& Stamp) {
  const TFileStamp now = FileStampOf(FileName);
  // A file that is gone has nothing to lose, and an equal stamp means nobody else wrote it; both
  // go on without a question, as if the user had agreed.
  if (!now.Exists || now == Stamp) return prOK;
  TQuestion q;
  q.Kind = TMessageKind::mkWarning;
  q.Text = T(Lead) + "\n" + FileName + "\n\n" +
           T("Überschreiben verwirft die Änderungen des anderen Programms.");
  q.Buttons = {{T("Überschreiben"), prOK}, {T("Save as ..."), prLater}, {T("Abbrechen"), prCancel}};
  // Cancel is the default as well as the escape result, so a hasty key press does not choose to
  // overwrite the other program's work.
  q.DefaultResult = prCancel;
  q.EscapeResult = prCancel;
  return Prompts.Ask(q);
}

// Passes the project file's news on to the main window.
class TProjectEditorModel::TFileListener : public IProjectFileListener {
 public:
  TFileListener(TProjectEditorModel& Editor, IProjectEvents* Events)
      : fEditor(Editor), fEvents(Events) {}
  // The main window reads the settings from the editor while it is told.
  void FileSettingsLoaded(const TProjectFileSettings& Settings) override {
    fEditor.fFileSettings = Settings;
    if (fEvents) fEvents->FileSettingsLoaded();
  }
  void LCCLoaded() override {
    if (fEvents) fEvents->LCCLoaded();
  }
  void ProjectReplacing() override {
    // The id 0 stands for all positions, as in Clear, because the whole project is about to be
    // replaced.
    if (fEvents) fEvents->ProjectItemRemoved(0);
  }

 private:
  TProjectEditorModel& fEditor;
  IProjectEvents* fEvents;
};

// The listener and the panels keep references to this editor, so it must stay at its address while
// they live. Project, Prompts and Events are not owned and have to outlive it. Events may be null,
// which is why its calls are guarded.
TProjectEditorModel::TProjectEditorModel(TProject& Project, IPrompts& Prompts,
                                         IProjectEvents* Events)
    : fProject(Project),
      fPrompts(Prompts),
      fEvents(Events),
      fListener(std::make_unique<TFileListener>(*this, Events)) {}

TProjectEditorModel::~TProjectEditorModel() = default;

// --- Panels ----------------------------------------------------------------------

void TProjectEditorModel::AddProjectItem(TProjectItem& PI) {
  // Only appends the panel. The caller reports PanelsRebuilt and sees to the order through RePos.
  fPanels.push_back(std::make_unique<TProjectItemModel>(fProject, PI, *this, fEvents));
}

// Reuses the panel of each position that is still there, so a panel object survives a refill, and
// makes new ones for the rest. Panels whose position is gone stay in `had` and are freed on
// return, after the window has been told of the rebuild.
void TProjectEditorModel::FillData() {
  std::vector<std::unique_ptr<TProjectItemModel>> had = std::move(fPanels);
  fPanels.clear();
  for (const auto& pi : fProject.Items) {
    // a position's id is never given again: the same id is the same position
    auto it = std::find_if(had.begin(), had.end(),
                           [&](const auto& p) { return p && p->PositionID() == pi->ID(); });
    // The search skips null entries because a panel taken over in an earlier round leaves an empty
    // pointer behind in `had`.
    if (it == had.end()) {
      AddProjectItem(*pi);
      continue;
    }
    (*it)->RefillRows();
    fPanels.push_back(std::move(*it));
  }
  Notify(PanelsRebuilt);
  RePos();
}

// A PositionID of 0 refills every panel. The totals are recalculated in either case, even when no
// panel matches.
void TProjectEditorModel::ReloadData(std::uint64_t PositionID) {
  for (const auto& panel : fPanels)
    if (PositionID == 0 || panel->PositionID() == PositionID) panel->RefillRows();
  ItemChanged();
}

TProjectItemModel* TProjectEditorModel::FindPanel(std::uint64_t PositionID) const {
  for (const auto& panel : fPanels)
    if (panel->PositionID() == PositionID) return panel.get();
  return nullptr;
}

// Follows any change of the positions or their order. It sets fDirty without looking at what
// changed, so callers that leave a saved or empty project behind have to reset the flag
// afterwards.
void TProjectEditorModel::RePos() {
  fDirty = true;
  FollowCurrencySwitch();
  // The panels in project order (after a sort).
  std::vector<std::unique_ptr<TProjectItemModel>> ordered;
  for (const auto& pi : fProject.Items) {
    auto it = std::find_if(fPanels.begin(), fPanels.end(),
                           [&](const auto& p) { return p && p->PositionID() == pi->ID(); });
    // Only panels with a position in the project are moved over; the others are freed when the new
    // list replaces fPanels. A position without a panel does not get one here.
    if (it != fPanels.end()) ordered.push_back(std::move(*it));
  }
  fPanels = std::move(ordered);
  Notify(Refresh);
}

// ReCalc has to come first: RePos stores the project's text for the currency check, and that text
// should already hold the new prices.
void TProjectEditorModel::ItemChanged() {
  fProject.ReCalc();
  RePos();
}

void TProjectEditorModel::PanelDeleted(std::uint64_t PositionID) {
  auto it = std::find_if(fPanels.begin(), fPanels.end(),
                         [&](const auto& p) { return p->PositionID() == PositionID; });
  if (it == fPanels.end()) return;
  std::unique_ptr<TProjectItemModel> gone = std::move(*it);
  fPanels.erase(it);
  // Called when FindPanel no longer finds the panel but its object still exists, so whoever shows
  // it can let go of it before it is freed.
  if (PanelGone) PanelGone(PositionID);
  ItemChanged();
  // `gone` is freed here, as the last step of its own Delete.
}

bool TProjectEditorModel::ShowSpecialAccessorie(TSpecialAccessorieModel& Dialog) {
  return SpecialAccessorieDialog && SpecialAccessorieDialog(Dialog);
}

// --- Edits, total, enabling ------------------------------------------------------

std::string TProjectEditorModel::ClientField(TClientField Field) const {
  const TAddress& c = fProject.ClientData;
  switch (Field) {
    case cfCompany:
      return c.Firma;
    case cfStreet:
      return c.Strasse;
    case cfHouseNo:
      return c.HausNummer;
    case cfZIP:
      return c.PLZ;
    case cfCity:
      return c.Stadt;
    case cfPoC:
      return c.MyName;
    case cfProjectName:
      return fProject.ProjectName;
    case cfProjectNo:
      return fProject.ProjectNo;
  }
  return {};
}

void TProjectEditorModel::SetClientField(TClientField Field, const std::string& Text) {
  TAddress& c = fProject.ClientData;
  switch (Field) {
    case cfCompany:
      c.Firma = Text;
      break;
    case cfStreet:
      c.Strasse = Text;
      break;
    case cfHouseNo:
      c.HausNummer = Text;
      break;
    case cfZIP:
      c.PLZ = Text;
      break;
    case cfCity:
      c.Stadt = Text;
      break;
    case cfPoC:
      c.MyName = Text;
      break;
    case cfProjectName:
      fProject.ProjectName = Text;
      break;
    case cfProjectNo:
      fProject.ProjectNo = Text;
      break;
  }
  fDirty = true;
  // A typed text counts as a change without comparison: retyping the old name still leaves the
  // project edited until it is saved, loaded anew or cleared.
  fEdited = true;
}

std::string TProjectEditorModel::PriceText() const {
  // One article on request is enough to replace the total by words, since a sum without its price
  // would be misleading.
  if (fProject.AnyOnRequest(false)) return T("auf Anfrage");
  return DisplayPrice(fProject.Price);
}

TEditorButtons TProjectEditorModel::Buttons() const {
  const int count = fProject.Items.Count();
  TEditorButtons b;
  b.Clear = b.Save = b.SaveAs = b.Print = b.Export2ZIP = b.Export2CSV = count > 0;
  // Sorting needs two positions; Sort refuses fewer for the same reason.
  b.SortVisible = count > 1;
  return b;
}

// fDirty is only a cheap first test. If a quantity goes from 1 to 2 and back to 1 and the XML
// reads as it did when saved, the project is clean again although fDirty is still set. A project
// without positions is never dirty, whatever client data it holds. With no text kept for the shown
// currency it counts as changed.
bool TProjectEditorModel::Dirty() const {
  if (!fDirty || fProject.Items.Count() == 0) return false;
  if (fEdited) return true;
  const auto saved = fSaved.find(ShownCurrency());
  return saved == fSaved.end() || saved->second != ContentText();
}

// The whole project as compact XML, made for comparison only and not for the file. It is built at
// every RePos, so its cost grows with the project.
std::string TProjectEditorModel::ContentText() const {
  pugi::xml_document doc;
  fProject.AddToXML(doc.append_child("ProjectData"));
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

int TProjectEditorModel::ShownCurrency() {
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  // Without a current currency, -1 serves as a key of its own in fSaved.
  return currency != nullptr ? currency->ID : -1;
}

void TProjectEditorModel::TakeSavedState() {
  fEdited = false;
  fShownCurrency = ShownCurrency();
  fShownContent = ContentText();
  // Replaces the whole map: texts kept for other currencies describe the state before this save or
  // load and would no longer match.
  fSaved = {{fShownCurrency, fShownContent}};
}

// Keeps a mere currency switch from looking like an edit. Say text A was saved in currency 1 and
// the switch to 2 turns it into B: fShownContent is still A and equals the saved text, so B is
// kept as the saved text of currency 2 and Dirty stays false. Had a quantity changed before the
// switch, fShownContent would differ from A, nothing would be kept and Dirty would be true.
void TProjectEditorModel::FollowCurrencySwitch() {
  const int currency = ShownCurrency();
  const std::string content = ContentText();
  if (currency != fShownCurrency && !fEdited && fSaved.count(currency) == 0) {
    const auto saved = fSaved.find(fShownCurrency);
    if (saved != fSaved.end() && saved->second == fShownContent) fSaved[currency] = content;
  }
  // Updated last, because the test above needs the currency and text of the previous call.
  // Whatever changed between two calls with a switch is put down to the switch, so other changes
  // have to pass RePos before it.
  fShownCurrency = currency;
  fShownContent = content;
}

// --- Questions, files ------------------------------------------------------------

int TProjectEditorModel::AskUnsaved() {
  return AskThree(fPrompts, T("Projekt wurde noch nicht gespeichert."), "Speichern", "Verwerfen");
}

bool TProjectEditorModel::CanClose() {
  if (!Dirty()) return true;
  switch (AskUnsaved()) {
    case prOK:
      // A save that fails or is cancelled keeps the project open, so its changes are not lost.
      return SaveClick();
    case prLater:
      return true;
    default:
      return false;
  }
}

// Both questions come before anything is removed, so cancelling either one leaves the project in
// place. A save chosen at the first question stays done even if the second is cancelled.
bool TProjectEditorModel::Clear() {
  if (Dirty()) {
    const int answer = AskUnsaved();
    if (answer == prOK) {
      if (!SaveClick()) return false;
    } else if (answer != prLater) {
      return false;
    }
  }
  if (fProject.LCCLinked) {
    const int answer = fPrompts.Ask(ClearLinkedLCCQuestion());
    if (answer == prOK) {
      if (fEvents) fEvents->LCCCleared();
    } else if (answer != prLater) {
      return false;
    }
  }
  fFilename.clear();
  fFileStamp = {};
  // The window hears of the removal while the positions still exist. The panels go next, before
  // the project frees the positions they refer to.
  if (fEvents) fEvents->ProjectItemRemoved(0);
  fPanels.clear();
  fProject.Clear();
  Notify(PanelsRebuilt);
  RePos();
  // RePos has just set the flag, so it can only be reset after it.
  fDirty = false;
  TakeSavedState();
  return true;
}

// Built for each load or save, so it carries the callbacks as they are set at that moment. The
// listener stays owned by the editor.
TProjectFileEnv TProjectEditorModel::FileEnv() {
  TProjectFileEnv env(fProject, fPrompts);
  env.Progress = Progress;
  env.LCC = LCC;
  env.Listener = fListener.get();
  env.ConverterCom = ConverterCom;
  return env;
}

bool TProjectEditorModel::Open() {
  if (!CanClose()) return false;
  TFileRequest request;
  request.Filter = "Zephra10 - Project Files|*.zppf";
  request.DefaultExt = "zppf";
  const std::string file = fPrompts.OpenFile(request);
  if (file.empty()) return false;
  return LoadFile(file);
}

// Does not ask about unsaved changes; a caller other than Open has to call CanClose first. The
// file name, stamp and panels change only once the file has been loaded.
bool TProjectEditorModel::LoadFile(const std::string& FileName) {
  TProjectFileEnv env = FileEnv();
  // Taken before the read: a change while it reads makes the next save ask.
  const TFileStamp stamp = FileStampOf(FileName);
  const TLoadResult result = LoadProjectFile(FileName, env);
  if (result != TLoadResult::lrLoaded) return false;
  fFilename = FileName;
  fFileStamp = stamp;
  fVersionLabel = env.VersionLabel;
  fFileSettings = env.FileSettings;
  FillData();
  // FillData ends in RePos, which marks the project dirty, so the loaded state is declared saved
  // only now.
  fDirty = false;
  TakeSavedState();
  return true;
}

// Expects fFilename to be set. Any result but srWritten leaves the project dirty and the stamp as
// it was, so the next attempt checks the file again.
TSaveResult TProjectEditorModel::Save() {
  TProjectFileEnv env = FileEnv();
  const TSaveResult result = SaveProjectFile(fFilename, env);
  if (result == TSaveResult::srWritten) {
    fVersionLabel = env.VersionLabel;
    // Taken after the write, so that the editor's own save is not mistaken for another program's
    // at the next one.
    fFileStamp = FileStampOf(fFilename);
    fDirty = false;
    TakeSavedState();
  }
  Notify(Refresh);
  return result;
}

bool TProjectEditorModel::SaveClick() {
  if (fFilename.empty()) return SaveAsClick();
  // Another copy of the program (or another program) wrote the file since this one read
  // or wrote it: its work is not replaced without the user's word.
  const int answer = AskSaveOverChangedFile(
      fPrompts,
      "Die Projektdatei wurde seit dem Öffnen oder Speichern hier von einem anderen Programm "
      "geändert:",
      fFilename, fFileStamp);
  if (answer == prLater) return SaveAsClick();
  if (answer != prOK) return false;
  return Save() == TSaveResult::srWritten;
}

bool TProjectEditorModel::SaveAsClick() {
  const std::string file = SaveFileDialog(skProject);
  if (file.empty()) return false;
  fFilename = file;
  // The file chooser asked before a file of that name is replaced.
  fFileStamp = FileStampOf(file);
  return Save() == TSaveResult::srWritten;
}

std::string TProjectEditorModel::ProposedFileName(const TProject& Project, TSaveKind Kind) {
  return ProposedProjectFileName(Project.ProjectName, Project.ProjectNo, T("Project"),
                                 kKinds[Kind].Ext);
}

std::string TProjectEditorModel::WithKindExtension(const std::string& Path, TSaveKind Kind) {
  return WithFileExtension(Path, kKinds[Kind].Ext);
}

std::string TProjectEditorModel::SaveFileDialog(TSaveKind Kind) {
  TFileRequest request;
  request.Filter = kKinds[Kind].Filter;
  // Skips the dot: ".csv" becomes "csv".
  request.DefaultExt = kKinds[Kind].Ext + 1;
  request.FileName = ProposedFileName(fProject, Kind);
  const std::string file = fPrompts.SaveFile(request);
  // An empty name means cancelled and stays empty; adding the extension to it would make it look
  // like a chosen file.
  return file.empty() ? std::string() : WithKindExtension(file, Kind);
}

// --- Actions -----------------------------------------------------------------------

bool TProjectEditorModel::ProjectDiscount() {
  TInputRequest request;
  request.Caption = T("Rabattsatz für Projekt");
  request.Prompt = Framed(T("Neuer Rabattsatz für alle Projekteinträge"));
  request.CheckInput = true;
  request.KeyPressType = TkeyPressType::kpDbl;
  request.maxZahl = 100;
  request.OkCaption = T("Speichern");
  const TInputAnswer answer = fPrompts.Input(request);
  double value = -1;
  if (answer.Result != prOK || !TryStrToFloat(answer.Text, value)) return false;
  // The input window refuses values over its maximum; one that got past it (a pasted
  // negative) is refused with the message the positions give.
  if (!DiscountInRange(value)) {
    fPrompts.ShowMessage(TMessageKind::mkWarning, T("Rabatt"),
                         DiscountRefusalText(answer.Text, {}));
    return false;
  }
  // The number is written out again, so every panel gets the same text however the user typed it.
  const std::string text = FloatToStr(value);
  // Each panel takes it as a user edit would; a panel never frees itself here.
  std::vector<TProjectItemModel*> panels;
  // Collected first because a panel's change may lead back to RePos, which replaces fPanels and
  // would break a loop running over it. The panels only change their place in the list, so these
  // pointers stay valid.
  for (const auto& p : fPanels) panels.push_back(p.get());
  for (TProjectItemModel* p : panels) p->SetDiscountText(text);
  return true;
}

bool TProjectEditorModel::Sort() {
  if (fProject.Items.Count() < 2) return false;
  TSortListModel dialog;
  for (const auto& pi : fProject.Items) dialog.Rows.push_back({pi->GetPosition(), pi->ID()});
  if (!SortListDialog || !SortListDialog(dialog)) return false;
  // Goes from the front, giving each position the index of its row. The break is needed because
  // RePos reorders the very list the inner loop walks.
  for (int i = 0; i < static_cast<int>(dialog.Rows.size()); ++i) {
    for (const auto& pi : fProject.Items) {
      if (pi->ID() != dialog.Rows[i].Data) continue;
      fProject.Items.RePos(pi.get(), i);
      break;
    }
  }
  RePos();
  return true;
}

bool TProjectEditorModel::AddAccessorie() {
  // The picker is made at the first use and kept, so later calls get the same one.
  if (!fPicker) {
    if (!MakeArticlePicker) return false;
    fPicker = MakeArticlePicker();
    if (!fPicker) return false;
  }
  TDFResult hit;
  if (!fPicker->PickArticle(hit)) return false;
  return AddAccToProject(&hit);
}

// With a Hit, the article comes from the catalogue and only its quantity and target are open; with
// null, the user enters a custom article. Only accessory-list positions are offered as targets.
bool TProjectEditorModel::AddAccToProject(const TDFResult* Hit) {
  TSpecialAccessorieModel dialog;
  // The user's own discount is the proposal; choosing an existing list replaces it by that list's.
  dialog.Discount = FloatToStr(Globals().UserDiscount);
  if (Hit != nullptr) {
    dialog.Set4ExtraAcc();
    dialog.Type = T(Hit->LangID.c_str());
    dialog.ArtNo = Hit->ArtNr;
    dialog.ListPrice = FloatToStr(Hit->Preis);
    dialog.Quantity = "1";
  }
  for (const auto& pi : fProject.Items)
    if (pi->FItemType == piSAcc)
      dialog.Positions.push_back({pi->GetPosition(), pi->ID(), pi->FDiscount});

  TProjectItem* target = nullptr;
  for (;;) {
    if (!ShowSpecialAccessorie(dialog)) return false;
    if (dialog.PositionIndex() < 0) break;
    const std::uint64_t id = dialog.Positions[dialog.PositionIndex()].PositionID;
    target = nullptr;
    for (const auto& pi : fProject.Items)
      if (pi->ID() == id) target = pi.get();
    if (target == nullptr) return false;
    // A number already in the list matters only for a custom article. A catalogue article found
    // there has its quantity raised further down.
    if (Hit != nullptr || target->ArtNoItem->Accessories().FindByArtNo(dialog.ArtNo) == nullptr)
      break;
    // On yes the same dialog model is shown again, so what was entered is still there to be
    // corrected.
    const int answer = fPrompts.Ask(TQuestion::YesNo(
        {}, T("Einfügen nicht möglich, Artikelnummer ist schon vorhanden. Eingabe überarbeiten?")));
    if (answer != prYes) return false;
  }

  // The typed title goes into LangID, where a catalogue article has its text key. A price or
  // quantity that cannot be read becomes 0.
  auto addCustom = [&](TAccessorieList& list) {
    TAccessorie& acc = list.AddItem();
    acc.ArtType = atCAcc;
    acc.Price = ParseFloatDef(dialog.ListPrice, 0);
    acc.ArtNo = dialog.ArtNo;
    acc.LangID = dialog.Type;
    acc.Anzahl = ParseIntDef(dialog.Quantity, 0);
  };

  if (target == nullptr) {
    TProjectItem& pi = fProject.NewPI();
    pi.FItemType = piSAcc;
    pi.FSelected = true;
    pi.PIFan().ClearData();
    // Both lists have to know the price column before LoadSingleAcc reads an article into them.
    const std::string column = GetPriceColumn();
    pi.ArtNoItem->Fans().SetDBWaehrung(column);
    pi.ArtNoItem->Accessories().SetDBWaehrung(column);
    // The new position is already counted: in an empty project the default name is "AccList: 1".
    pi.FPosition = !dialog.Position.empty() ? dialog.Position
                                            : "AccList: " + std::to_string(fProject.Items.Count());
    pi.SetDiscount(ParseFloatDef(dialog.Discount, 0));
    TAccessorieList& list = pi.ArtNoItem->Accessories();
    if (Hit != nullptr) {
      if (TAccessorie* acc = list.LoadSingleAcc(Hit->ArtNr)) {
        acc->ArtType = atSAcc;
        acc->Anzahl = ParseIntDef(dialog.Quantity, 0);
      }
    } else {
      addCustom(list);
    }
    pi.ArtNoItem->MarkNotCalculated();
    // The panel has to exist before ItemChanged, since RePos orders panels but does not make them.
    AddProjectItem(pi);
    Notify(PanelsRebuilt);
  } else {
    TAccessorieList& list = target->ArtNoItem->Accessories();
    if (Hit != nullptr) {
      if (TAccessorie* acc = list.FindByArtNo(Hit->ArtNr)) {
        // One row per article number: a list holding 2 pieces ends at 5 when 3 are entered.
        acc->Anzahl += ParseIntDef(dialog.Quantity, 1);
      } else if (TAccessorie* loaded = list.LoadSingleAcc(Hit->ArtNr)) {
        loaded->AccIncluded = false;
        loaded->Anzahl = ParseIntDef(dialog.Quantity, 0);
        loaded->ArtType = atSAcc;
      }
    } else {
      addCustom(list);
    }
    target->ArtNoItem->MarkNotCalculated();
    if (TProjectItemModel* panel = FindPanel(target->ID())) panel->RefillRows();
    Notify(PanelsRebuilt);
  }
  ItemChanged();
  return true;
}

TBusinessCard ClientCard(const TAddress& Client) {
  // The values are matched by place, so their order has to follow the members of TBusinessCard.
  return {Client.Firma, Client.Strasse, Client.HausNummer, Client.PLZ, Client.Stadt, Client.MyName};
}

// Hands over field by field through Set instead of writing the address, so the caller's own
// bookkeeping runs; in OpenBCard this marks the project as edited.
void SetClientCard(const TBusinessCard& Card,
                   const std::function<void(TClientField, const std::string&)>& Set) {
  Set(cfCompany, Card.Company);
  Set(cfStreet, Card.Street);
  Set(cfHouseNo, Card.House);
  Set(cfZIP, Card.PostCode);
  Set(cfCity, Card.City);
  Set(cfPoC, Card.PoC);
}

bool TProjectEditorModel::SaveBCard() {
  return SaveBusinessCardAs(fPrompts, ClientCard(fProject.ClientData));
}

bool TProjectEditorModel::OpenBCard() {
  TBusinessCard card = ClientCard(fProject.ClientData);
  if (!OpenBusinessCard(fPrompts, card)) return false;
  SetClientCard(
      card, [this](TClientField Field, const std::string& Text) { SetClientField(Field, Text); });
  // SetClientField does not refresh the window, so one refresh follows the last field.
  Notify(Refresh);
  return true;
}

// Collects the global values at the moment of the export. Thousands keeps its default, so prices
// are written without separators.
TExportContext TProjectEditorModel::ExportContext() const {
  TExportContext context;
  context.OwnAddress = Globals().MyAddress;
  context.ProgramVersion = ZEPHRA_VERSION_TEXT;
  context.DBVersion = Globals().DataVersion;
  context.Density = Globals().AirDensity;
  context.Currency = CurrencySymbol();
  return context;
}

void TProjectEditorModel::ShowError(const std::string& Text) {
  fPrompts.ShowMessage(TMessageKind::mkError, "Info", Text);
}

bool TProjectEditorModel::Export2CSVClick() {
  TCSVOptionsModel dialog;
  dialog.Load(Globals().ExportCSVOptions);
  if (!CSVOptionsDialog || !CSVOptionsDialog(dialog)) return false;
  // Remembered as soon as the options are confirmed, even if the file dialog is then cancelled.
  Globals().ExportCSVOptions = dialog.Options();
  fActiveEO = dialog.Options();
  return Export2CSV();
}

bool TProjectEditorModel::Export2CSV() {
  const std::string file = SaveFileDialog(skCSV);
  if (file.empty()) return false;
  try {
    // The qualifier is needed: inside the class the plain name finds the method, not the free
    // function.
    zephra::Export2CSV(file, fProject, fActiveEO, ExportContext());
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  // Opens the folder of the file, not the file itself.
  if (fActiveEO.ShowInExplorer) fPrompts.OpenDocument(fs::path(file).parent_path().string());
  return true;
}

bool TProjectEditorModel::Export2PA() {
  const std::string file = SaveFileDialog(skXML);
  if (file.empty()) return false;
  try {
    SaveQuotationXml(file, Add2pAExport(fProject));
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

// --- Print and ZIP export ------------------------------------------------------------

TProjectOutput& TProjectEditorModel::Output(std::unique_ptr<IProjectReport>& Report) {
  // The report belongs to the caller's pointer and fOutput only refers to it, so that pointer has
  // to live until the run ends. Call this anew for each run, as it also takes over the current
  // options and callbacks. Without MakeReport the report is null.
  Report = MakeReport ? MakeReport(fActiveEO) : nullptr;
  fOutput.MakeView = MakeDocView;
  fOutput.MakeProgress = MakeProgress;
  fOutput.Report = Report.get();
  return fOutput;
}

bool TProjectEditorModel::PrintClick() {
  TPrintOptionsModel dialog;
  dialog.Load(Globals().PrintProjOptions);
  if (!PrintOptionsDialog || !PrintOptionsDialog(dialog)) return false;
  Globals().PrintProjOptions = dialog.Options();
  // fActiveEO is shared by the CSV, print and ZIP runs. Calling PrintProject directly uses
  // whatever options were confirmed last.
  fActiveEO = dialog.Options();
  return PrintProject();
}

bool TProjectEditorModel::PrintProject() {
  std::unique_ptr<IProjectReport> report;
  try {
    return zephra::PrintProject(fProject, fActiveEO, Output(report), fPrompts);
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
}

bool TProjectEditorModel::Export2ZIPClick() {
  TZIPOptionsModel dialog;
  dialog.Load(Globals().ExportZIPOptions);
  if (!ZIPOptionsDialog || !ZIPOptionsDialog(dialog)) return false;
  Globals().ExportZIPOptions = dialog.Options();
  fActiveEO = dialog.Options();
  return Export2ZIP();
}

bool TProjectEditorModel::Export2ZIP() {
  // The target is chosen before the report is built, so cancelling costs nothing.
  const std::string file = SaveFileDialog(skZIP);
  if (file.empty()) return false;
  std::unique_ptr<IProjectReport> report;
  try {
    return zephra::Export2ZIP(fProject, fActiveEO, file, Output(report), fPrompts);
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
}

}  // namespace zephra
