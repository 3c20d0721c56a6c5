/*
 * Turns the check boxes of the print and zip dialogs into export options and carries out a print
 * or an export with them. The option models keep two states apart, the boxes as shown and the
 * options behind them, so a cleared box can come back with its earlier choice. Both runs build a
 * TRun for the working folder and the progress, and set the step count before TDocumentCollector
 * walks the positions. The collector keeps only paths, so the folder has to outlive the preview or
 * the reading into the archive. A stop travels up as false from Advance and ends the run without
 * preview or archive.
 */
#include "project/model/project_print.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "project/model/project_csv.h"

namespace zephra {

namespace fs = std::filesystem;

// ---- Options dialogs ---------------------------------------------------------------

void TExportOptionsModel::Load(const TExportOptions& Stored) {
  fOptions = Stored;
  const TExportOptions& o = Stored;
  // The boxes take the stored flags as they are; the rules that tie price and discount to the
  // article list apply only from the first click on.
  const std::pair<TOptionBox, bool> boxes[] = {{obDataSheet, o.DataSheet},
                                               {obArticleList, o.ArticleList},
                                               {obPrice, o.Price},
                                               {obDiscount, o.Discount},
                                               {obTender, o.Tenders},
                                               {obManuals, o.Manuals},
                                               {obProductInfo, o.ProductInfo},
                                               {obSchemes, o.ConstructSchemes},
                                               {obClientContact, o.ClientContact},
                                               {obMyContact, o.MyContact},
                                               {obAccPI, o.AccPI},
                                               {obShowExplorer, o.ShowInExplorer}};
  for (const auto& [box, on] : boxes) SetBox(box, on);
}

// Discount needs price and price needs the list, so checking a box checks those it depends on,
// while unchecking one clears only the boxes that depend on it. The tender boxes fall to the
// default here: their box changes but no option does, so the derived dialogs handle them before
// calling this.
void TExportOptionsModel::Click(TOptionBox Box, bool On) {
  SetBox(Box, On);
  TExportOptions& o = fOptions;
  switch (Box) {
    case obDataSheet:
      o.DataSheet = On;
      break;
    case obArticleList:
      o.ArticleList = On;
      // The stored price and discount stay; the boxes show them only with the list.
      SetBox(obPrice, On && o.Price);
      // With Price and Discount both stored as true, unchecking the list clears both boxes and
      // checking it again brings both back. With Price false, the discount box stays clear even if
      // Discount is true.
      SetBox(obDiscount, On && o.Price && o.Discount);
      break;
    case obPrice:
      o.Price = On;
      // Only the box is cleared with the price; o.Discount keeps its value and shows again when
      // the price is checked.
      SetBox(obDiscount, On && o.Discount);
      if (On) SetBox(obArticleList, o.ArticleList = true);
      break;
    case obDiscount:
      o.Discount = On;
      if (On) {
        SetBox(obPrice, o.Price = true);
        SetBox(obArticleList, o.ArticleList = true);
      }
      break;
    case obManuals:
      o.Manuals = On;
      break;
    case obProductInfo:
      o.ProductInfo = On;
      break;
    case obSchemes:
      o.ConstructSchemes = On;
      break;
    case obClientContact:
      o.ClientContact = On;
      break;
    case obMyContact:
      o.MyContact = On;
      break;
    case obAccPI:
      o.AccPI = On;
      break;
    case obShowExplorer:
      o.ShowInExplorer = On;
      break;
    default:
      break;
  }
}

void TPrintOptionsModel::Load(const TExportOptions& Stored) {
  TExportOptionsModel::Load(Stored);
  // The print takes tender texts as PDF only: the format box shows it beside the tender box.
  SetBox(obTender, Stored.TenderPDF);
  SetBox(obTenderPDF, Stored.TenderPDF);
}

// Tenders and TenderPDF move together here, while stored Word and text choices stay untouched for
// the zip dialog.
void TPrintOptionsModel::Click(TOptionBox Box, bool On) {
  if (Box == obTender) {
    SetBox(obTender, On);
    SetBox(obTenderPDF, On);
    fOptions.Tenders = fOptions.TenderPDF = On;
    return;
  }
  TExportOptionsModel::Click(Box, On);
}

std::string TPrintOptionsModel::Refusal() const { return PrintRefusal(fOptions); }

void TZIPOptionsModel::Load(const TExportOptions& Stored) {
  TExportOptionsModel::Load(Stored);
  // The base load leaves the three format boxes alone. They show a format only while Tenders is
  // on, but the flags in fOptions keep the stored choice either way.
  SetBox(obTenderPDF, Stored.Tenders && Stored.TenderPDF);
  SetBox(obTenderDoc, Stored.Tenders && Stored.TenderDoc);
  SetBox(obTenderTxt, Stored.Tenders && Stored.TenderTxt);
}

// Brings the boxes back from the flags after the tender box had cleared them.
void TZIPOptionsModel::ShowStoredFormats() {
  SetBox(obTenderPDF, fOptions.TenderPDF);
  SetBox(obTenderDoc, fOptions.TenderDoc);
  SetBox(obTenderTxt, fOptions.TenderTxt);
}

void TZIPOptionsModel::Click(TOptionBox Box, bool On) {
  switch (Box) {
    case obTender:
      SetBox(obTender, On);
      fOptions.Tenders = On;
      if (!On) {
        // Clears the boxes only. The format flags stay, so checking the tender box again restores
        // the same formats.
        for (TOptionBox format : {obTenderPDF, obTenderDoc, obTenderTxt}) SetBox(format, false);
        return;
      }
      // A checked tender box needs at least one format. With all three flags false PDF is switched
      // on; with only TenderDoc true, PDF stays off.
      if (!fOptions.TenderTxt && !fOptions.TenderDoc) fOptions.TenderPDF = true;
      ShowStoredFormats();
      return;
    case obTenderPDF:
    case obTenderDoc:
    case obTenderTxt: {
      // Box and flag must both be set before the tender rule runs, since it redraws the boxes from
      // the flags. Say Tenders is off and TenderDoc is stored: checking PDF turns the tender box
      // on and shows PDF and Word together. Unchecking the last format turns Tenders off. The
      // parameter Box hides the method of that name, hence this->Box.
      SetBox(Box, On);
      (Box == obTenderPDF   ? fOptions.TenderPDF
       : Box == obTenderDoc ? fOptions.TenderDoc
                            : fOptions.TenderTxt) = On;
      // The tender box follows the formats and, checked, applies its own rule.
      Click(obTender, this->Box(obTenderPDF) || this->Box(obTenderDoc) || this->Box(obTenderTxt));
      return;
    }
    default:
      TExportOptionsModel::Click(Box, On);
  }
}

// ---- The document walk -------------------------------------------------------------

namespace {

// Puts a value back when the scope ends, however it ends.
template <class T>
class TRestoreValue {
 public:
  // Saves a copy at construction, so it must be created before the first change to Target, and
  // Target must outlive it. Copying is deleted because a second object would write the old value
  // back at a different time.
  explicit TRestoreValue(T& Target) : fTarget(Target), fSaved(Target) {}
  ~TRestoreValue() { fTarget = fSaved; }
  TRestoreValue(const TRestoreValue&) = delete;
  TRestoreValue& operator=(const TRestoreValue&) = delete;

 private:
  T& fTarget;
  T fSaved;
};

bool FileExists(const std::string& File) {
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing. A folder counts as absent too.
  return !File.empty() && fs::is_regular_file(File, ec);
}

// Ties the kind passed to WriteTender to the option that selects it and the file extension; the
// order of the table is the order in which the texts are written.
struct TTenderFormat {
  int Kind;
  bool TExportOptions::*Flag;
  const char* Ext;
};
constexpr TTenderFormat kTenderFormats[] = {{pdTenderPDF, &TExportOptions::TenderPDF, ".pdf"},
                                            {pdTenderDoc, &TExportOptions::TenderDoc, ".doc"},
                                            {pdTenderTxt, &TExportOptions::TenderTxt, ".txt"}};

}  // namespace

TDocumentCollector::TDocumentCollector(const TProject& Project, const TExportOptions& Options,
                                       TDocWalk Walk, std::string WorkDir)
    : fProject(Project),
      fOptions(Options),
      fWalk(Walk),
      fWorkDir(std::move(WorkDir)),
      fInfo(Walk == TDocWalk::dwPrint ? "Drucken..." : "Export...") {
  if (fWalk == TDocWalk::dwPrint) {
    // The print writes the tender text as PDF only.
    fOptions.TenderDoc = fOptions.TenderTxt = false;
    // fOptions is the collector's own copy, so the caller's options keep their formats. From here
    // on a print has exactly one tender format or none.
    fOptions.TenderPDF = fOptions.Tenders;
  }
}

namespace {

// Whether the options choose a document of the positions (the fan view makes them).
bool ChoosesDocuments(const TExportOptions& o) {
  // Tenders alone chooses nothing; at least one format has to be on as well.
  const bool tenders = o.Tenders && (o.TenderPDF || o.TenderDoc || o.TenderTxt);
  return o.DataSheet || tenders || o.AccPI || o.Manuals || o.ProductInfo || o.ConstructSchemes;
}

}  // namespace

bool TDocumentCollector::NeedsView() const { return ChoosesDocuments(fOptions); }

int TDocumentCollector::Steps() const {
  const TExportOptions& o = fOptions;
  const int n = fProject.Items.Count();
  // Flags add as 0 or 1, and all positions count, selected or not. An export of 3 positions with
  // article list, data sheets and manuals gives 1 + 3 * 2 = 7.
  int perPosition = o.DataSheet + o.Manuals + o.ProductInfo + o.ConstructSchemes;
  if (fWalk == TDocWalk::dwPrint)
    perPosition += o.Tenders;
  else if (o.Tenders)
    perPosition += o.TenderPDF + o.TenderDoc + o.TenderTxt;
  return (o.ArticleList ? 1 : 0) + n * perPosition;
}

bool TDocumentCollector::Advance(IProgress& Progress) {
  // The step is announced before the stop is checked, so a stop takes effect before the work of
  // that step begins.
  Progress.NextStep(TranslateText(fInfo));
  return !Progress.Stopped();
}

// Looks only at the disk and reserves nothing, so the file must be written before the next name is
// asked for. With data sheets alone, positions A, A, B, B give A.pdf, A_2.pdf, B.pdf and B_3.pdf:
// the counter does not restart for a new stem.
std::string TDocumentCollector::FreeName(const std::string& Stem, const std::string& Ext) {
  std::string name = Stem + Ext;
  MakeValidFileName(name, false);
  // A name taken by an earlier document (a position called "A_2" before two called "A")
  // raises the shared counter until the name is free: no document replaces another.
  while (FileExists(fWorkDir + name)) {
    name = Stem + "_" + std::to_string(fCounter++) + Ext;
    MakeValidFileName(name, false);
  }
  return fWorkDir + name;
}

void TDocumentCollector::Add(const std::string& File) {
  // Drops the empty path of a failed fetch as well as files that were never written, so callers
  // need not test for them. A manual shared by two positions stays where the first one put it.
  if (!FileExists(File)) return;
  for (const std::string& f : fFiles)
    if (f == File) return;
  fFiles.push_back(File);
}

bool TDocumentCollector::AddAccessorySheets(IProgress& Progress, IProjectDocView& View,
                                            const TProjectItem& PI) {
  const TAccessorieList& list = PI.ArtNoItem->Accessories();
  const int count = list.Count();
  Progress.SetSubProgress(0, count);
  for (int i = 0; i < count; ++i) {
    const TAccessorie& acc = *list.GetItem(i);
    // Accessories with quantity 0 get no sheet but still move the sub-progress, which runs over
    // the whole list.
    if (acc.Anzahl != 0) Add(View.FetchAccessorySheet(acc));
    Progress.SetSubProgress(i + 1, count);
    if (Progress.Stopped()) break;
  }
  // Also reached after a stop, so the sub-progress is reset in either case.
  Progress.SetSubProgress(0, 0);
  return !Progress.Stopped();
}

// Each chosen kind takes one step even when the fan has no such document; false means only that
// the user stopped.
bool TDocumentCollector::AddDocuments(IProgress& Progress, IProjectDocView& View) {
  const std::pair<bool, int> documents[] = {{fOptions.ProductInfo, pdProductInfo},
                                            {fOptions.Manuals, pdManual},
                                            {fOptions.ConstructSchemes, pdScheme}};
  for (const auto& [on, kind] : documents) {
    if (!on) continue;
    if (!Advance(Progress)) return false;
    Add(View.FetchDocument(kind));
  }
  return true;
}

bool TDocumentCollector::AddTenders(IProgress& Progress, IProjectDocView& View,
                                    const std::string& Text) {
  if (!fOptions.Tenders) return true;
  for (const TTenderFormat& format : kTenderFormats) {
    if (!(fOptions.*format.Flag)) continue;
    if (!Advance(Progress)) return false;
    const std::string file = FreeName("TenderTxt_" + Text, format.Ext);
    // A text that could not be written is left out and the walk goes on with the next format.
    if (View.WriteTender(format.Kind, file)) Add(file);
  }
  return true;
}

bool TDocumentCollector::Collect(IProgress& Progress, const TMakeDocView& MakeView) {
  // Having no view to work with is not a failure: the result is false only after a stop, and Files
  // stays empty.
  if (!NeedsView() || !MakeView) return !Progress.Stopped();
  std::unique_ptr<IProjectDocView> view = MakeView();
  if (!view) return !Progress.Stopped();
  view->SetProject(fProject);
  // The view reads these options from the global, so the walk overwrites them. The guard puts them
  // back on each return and when an exception passes through.
  TRestoreValue<TDSPrintOptions> printOptions(Globals().DataSheetPrintOptions);
  const bool print = fWalk == TDocWalk::dwPrint;
  for (const auto& item : fProject.Items) {
    const TProjectItem& pi = *item;
    // One step per position, taken before the filters, so unselected positions move the progress
    // too.
    if (!Advance(Progress)) return false;
    if (!pi.FSelected) continue;
    if (pi.FItemType == piSAcc) {
      if (fOptions.AccPI) {
        // A pure accessory position loads nothing into the view. Its sheets are fetched only for
        // accessories that have a quantity and name a PDF file.
        for (const auto& acc : pi.ArtNoItem->Accessories())
          if (acc->Anzahl != 0 && !acc->PDFFile.empty()) Add(view->FetchAccessorySheet(*acc));
      }
      continue;
    }
    if (pi.FItemType != piFan && pi.FItemType != piTLS) continue;
    // A position the view cannot load is skipped, and the rest of the project is still collected.
    if (!view->LoadPosition(pi)) continue;
    const std::string text = pi.GetPosition();
    const std::string sheet = FreeName(text, ".pdf");
    TDSPrintOptions& options = Globals().DataSheetPrintOptions;
    // Has to come before WriteDataSheet, which takes its settings from the global. The list flag
    // is cleared after this call because the call fills the same structure.
    PrintOptionsFromExport(fOptions, options);
    if (print) options.ArticleList = false;
    if (fOptions.DataSheet && view->WriteDataSheet(sheet)) Add(sheet);
    if (!AddTenders(Progress, *view, text)) return false;
    // The order of the calls is the order of the pages or entries: a print puts product
    // information, manual and scheme before the accessory sheets, an archive puts them after.
    if (print && !AddDocuments(Progress, *view)) return false;
    if (fOptions.AccPI) {
      if (!Advance(Progress) || !AddAccessorySheets(Progress, *view, pi)) return false;
    }
    if (!print && !AddDocuments(Progress, *view)) return false;
  }
  return true;
}

std::vector<TZipEntry> ArchiveEntries(const std::vector<std::string>& Files) {
  std::vector<TZipEntry> entries;
  std::set<std::string> paths, names;
  for (const std::string& file : Files) {
    // Compares resolved paths, so two spellings of one file make a single entry.
    if (!paths.insert(fs::weakly_canonical(file).string()).second) continue;
    const fs::path path(file);
    std::string name = path.filename().string();
    // The insert both tests and reserves the name, so made-up names are also taken into account.
    // Files a/x.pdf, b/x_2.pdf and c/x.pdf become x.pdf, x_2.pdf and x_3.pdf.
    for (int n = 2; !names.insert(name).second; ++n)
      name = path.stem().string() + "_" + std::to_string(n) + path.extension().string();
    std::string data;
    // One unreadable or oversized file ends the whole export with an exception, before anything is
    // written to the target.
    if (!ReadFileUpTo(file, kMaxDocumentFileSize, data)) throw TExportError(file);
    entries.push_back({std::move(name), std::move(data)});
  }
  return entries;
}

// ---- The runs ----------------------------------------------------------------------

namespace {

// The working folder and the run's state: made at the start, undone on every exit.
class TRun {
 public:
  TRun(TProjectOutput& Output, const std::string& Caption) : fOutput(Output) {
    fWorkDir = Output.WorkDir.empty() ? FreshWorkDir() : Output.WorkDir;
    // File names are appended to the folder as plain text, so the slash must be there.
    if (fWorkDir.back() != '/') fWorkDir += '/';
    fs::create_directories(fWorkDir);
    fOutput.ExportStarted = true;
    if (Output.MakeProgress) fProgress = Output.MakeProgress(TranslateText(Caption.c_str()));
    if (!fProgress) fProgress = std::make_unique<SilentProgress>();
  }
  ~TRun() {
    fOutput.ExportStarted = false;
    fProgress.reset();
    // Removes the whole tree, also when the folder was given in Output.WorkDir; such a folder must
    // hold nothing that is still needed.
    DeleteDirTree(fWorkDir);
  }
  TRun(const TRun&) = delete;
  // A folder of the run's own below the project temporary folder: a print whose preview
  // is open keeps its documents while another print or export runs and ends.
  static std::string FreshWorkDir() {
    const std::string base = Globals().ProjectTempDir;
    fs::create_directories(base);
    // Joined without a separator, so ProjectTempDir has to end in a slash for the folder to lie
    // below it. mkdtemp replaces the six X in this string and creates the folder, which is why it
    // gets the writable buffer.
    std::string folder = base + "PDFExport-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) throw TExportError(folder);
    return folder;
  }
  TRun& operator=(const TRun&) = delete;

  IProgress& Progress() { return *fProgress; }
  const std::string& WorkDir() const { return fWorkDir; }
  // The progress window closes before the preview or the messages show.
  void CloseProgress() {
    fOutput.ExportStarted = false;
    // Progress() must not be called after this, as it would dereference an empty pointer. The
    // destructor may reset it again without effect.
    fProgress.reset();
  }

 private:
  TProjectOutput& fOutput;
  std::string fWorkDir;
  std::unique_ptr<IProgress> fProgress;
};

}  // namespace

std::string PrintRefusal(const TExportOptions& Options) {
  if (Options.ArticleList || ChoosesDocuments(Options)) return {};
  return TranslateText(
      "Zum Drucken ist nichts gewählt. Bitte wählen Sie die Artikelliste oder mindestens ein "
      "Dokument.");
}

bool PrintProject(const TProject& Project, const TExportOptions& Options, TProjectOutput& Output,
                  IPrompts& Prompts) {
  const auto refuse = [&Prompts](const char* Text) {
    Prompts.ShowMessage(TMessageKind::mkInformation, "Info", TranslateText(Text));
    return false;
  };
  // Checked before TRun exists, so a refused print creates no folder and opens no progress window.
  if (const std::string refusal = PrintRefusal(Options); !refusal.empty()) {
    Prompts.ShowMessage(TMessageKind::mkInformation, "Info", refusal);
    return false;
  }
  TRun run(Output, "Drucken...");
  TDocumentCollector collector(Project, Options, TDocWalk::dwPrint, run.WorkDir());
  run.Progress().SetSteps(collector.Steps());
  const bool done = collector.Collect(run.Progress(), Output.MakeView);
  // Closed before the result is looked at, so the window is gone after a stop as well as before a
  // message or the preview.
  run.CloseProgress();
  if (!done) return false;
  // With the article list chosen an empty collection is fine: the preview then shows the bill of
  // materials alone.
  if (!Options.ArticleList && collector.Files().empty())
    return refuse("Zu den gewählten Optionen gibt es keine Dokumente; es wird nichts gedruckt.");
  // The documents stay readable until the preview is closed.
  if (Output.Report) Output.Report->ShowPrint(collector.Files());
  return true;
}

bool Export2ZIP(const TProject& Project, const TExportOptions& Options, const std::string& Target,
                TProjectOutput& Output, IPrompts& Prompts) {
  TRun run(Output, "Export...");
  TDocumentCollector collector(Project, Options, TDocWalk::dwZIP, run.WorkDir());
  IProgress& progress = run.Progress();
  progress.SetSteps(collector.Steps());
  std::vector<std::string> files;
  if (Options.ArticleList) {
    progress.NextStep(TranslateText("Export..."));
    if (progress.Stopped()) return false;
    // Written into the working folder before the walk, so FreeName sees the name as taken and
    // gives a position of the same name a numbered file.
    const std::string list = run.WorkDir() + TranslateText("Artikelliste") + ".pdf";
    if (Output.Report && Output.Report->ExportArticleList(list) && FileExists(list))
      files.push_back(list);
  }
  if (!collector.Collect(progress, Output.MakeView)) return false;
  // The list goes in first and so keeps its plain name in the archive.
  files.insert(files.end(), collector.Files().begin(), collector.Files().end());
  run.CloseProgress();
  // Used only in the message below; the archive itself is written straight to Target.
  const std::string workArchive = run.WorkDir() + fs::path(Target).filename().string();
  bool written = false;
  if (files.empty()) {
    Prompts.ShowMessage(
        TMessageKind::mkError, "Info",
        TranslateText("Exportdatei konnte nicht erstellt werden.") + " \"" + workArchive + "\"");
  } else if (Output.WriteArchive(Target, ArchiveEntries(files)) <= 0) {
    Prompts.ShowMessage(TMessageKind::mkError, "Info",
                        TranslateText("Kann Datei nicht kopieren") + ": " + Target + " Code 3");
  } else {
    written = true;
  }
  if (Options.ShowInExplorer) Prompts.OpenDocument(fs::path(Target).parent_path().string());
  return written;
}

}  // namespace zephra
