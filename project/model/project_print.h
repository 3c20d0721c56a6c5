#pragma once

// Printing the project and packing it into a zip archive, without widgets: the two
// options dialogs (TFormPO_Project, TFormZIPO_Project), the walk over the positions that
// collects their documents through an off-screen fan view, and the two runs around it
// (the print preview of the bill of materials with the documents appended, the archive).
// The fan view and the report come in through interfaces, so tests script both.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "project/model/project.h"

namespace zephra {

class IPrompts;
class IProgress;

// ---- Options dialogs ---------------------------------------------------------------

// The check boxes of the two options dialogs.
enum TOptionBox {
  obDataSheet,
  obArticleList,
  obPrice,
  obDiscount,
  obTender,
  obTenderPDF,  // ZIP only
  obTenderDoc,  // ZIP only
  obTenderTxt,  // ZIP only
  obManuals,
  obProductInfo,
  obSchemes,
  obClientContact,
  obMyContact,
  obAccPI,
  obShowExplorer,  // ZIP only
  obCount
};

// The boxes of an options dialog and the options they make. Loading sets the boxes from
// the stored copy; a click sets its box and applies the dialog's rules. The article
// list, price and discount boxes follow the same rules in both dialogs.
class TExportOptionsModel {
 public:
  virtual ~TExportOptionsModel() = default;
  virtual void Load(const TExportOptions& Stored);
  virtual void Click(TOptionBox Box, bool On);
  // Why the dialog cannot be confirmed with its options (translated), or empty.
  virtual std::string Refusal() const { return {}; }
  const TExportOptions& Options() const { return fOptions; }
  bool Box(TOptionBox Box) const { return fBoxes[Box]; }

 protected:
  void SetBox(TOptionBox Box, bool On) { fBoxes[Box] = On; }
  TExportOptions fOptions;

 private:
  bool fBoxes[obCount] = {};
};

// TFormPO_Project: the tender box shows and sets the PDF tender text. Options that print
// nothing are refused (PrintRefusal): the dialog stays open with its boxes as clicked.
class TPrintOptionsModel : public TExportOptionsModel {
 public:
  void Load(const TExportOptions& Stored) override;
  void Click(TOptionBox Box, bool On) override;
  std::string Refusal() const override;
};

// TFormZIPO_Project: the tender box with its three formats, and "Show File in Explorer"
// (a change is kept with the options).
class TZIPOptionsModel : public TExportOptionsModel {
 public:
  void Load(const TExportOptions& Stored) override;
  void Click(TOptionBox Box, bool On) override;

 private:
  void ShowStoredFormats();
};

// ---- The document walk -------------------------------------------------------------

// Kinds of the fan view's documents: the tender text as PDF, Word document or plain
// text, the product information, the operating manual and the construction scheme.
enum TProjectDocKind {
  pdTenderPDF = 0,
  pdTenderDoc = 1,
  pdTenderTxt = 2,
  pdProductInfo = 3,
  pdManual = 4,
  pdScheme = 5
};

// The off-screen fan view the walk drives (no window shows). The data sheet takes the
// program-wide data-sheet print options, which the walk sets for each position.
class IProjectDocView {
 public:
  virtual ~IProjectDocView() = default;
  // The project whose positions follow (its name and number go on the data sheets).
  virtual void SetProject(const TProject& Project) { (void)Project; }
  // Loads the position; false when its fan type is no longer in the catalogue.
  virtual bool LoadPosition(const TProjectItem& PI) = 0;
  // Writes the loaded position's data sheet as PDF into File; false when not written.
  virtual bool WriteDataSheet(const std::string& File) = 0;
  // Writes the tender text of kind pdTenderPDF, pdTenderDoc or pdTenderTxt into File.
  virtual bool WriteTender(int Kind, const std::string& File) = 0;
  // The local file of the document of kind pdProductInfo, pdManual or pdScheme; empty
  // when the fan has none or it cannot be fetched.
  virtual std::string FetchDocument(int Kind) = 0;
  // The local PDF sheet of an accessory (fetched silently); empty when there is none.
  virtual std::string FetchAccessorySheet(const TAccessorie& Acc) = 0;
};

using TMakeDocView = std::function<std::unique_ptr<IProjectDocView>()>;

enum class TDocWalk { dwPrint, dwZIP };

// Collects the documents of the selected positions in project order into Files (each
// file once). Files the walk writes go into WorkDir (with "/"): the data sheet is named
// by the position text + ".pdf", the tender texts "TenderTxt_" + position text + the
// format's extension; a name taken in WorkDir gets "_" + a counter that starts at 2
// and grows over the whole walk. The program-wide data-sheet print options come back
// on every exit.
class TDocumentCollector {
 public:
  TDocumentCollector(const TProject& Project, const TExportOptions& Options, TDocWalk Walk,
                     std::string WorkDir);

  // Whether the walk needs the fan view at all.
  bool NeedsView() const;
  // Progress steps of the run (the article list included).
  int Steps() const;
  // Walks the positions; false when Progress was stopped.
  bool Collect(IProgress& Progress, const TMakeDocView& MakeView);
  const std::vector<std::string>& Files() const { return fFiles; }

 private:
  bool Advance(IProgress& Progress);
  // WorkDir + Stem + Ext, or Stem + "_" + counter + Ext with the counter raised until no
  // file of that name exists.
  std::string FreeName(const std::string& Stem, const std::string& Ext);
  void Add(const std::string& File);
  bool AddAccessorySheets(IProgress& Progress, IProjectDocView& View, const TProjectItem& PI);
  bool AddDocuments(IProgress& Progress, IProjectDocView& View);
  bool AddTenders(IProgress& Progress, IProjectDocView& View, const std::string& Text);

  const TProject& fProject;
  TExportOptions fOptions;
  TDocWalk fWalk;
  std::string fWorkDir;
  int fCounter = 2;
  std::vector<std::string> fFiles;
  const char* fInfo;
};

// The archive's entries of the collected files: file names only, each file once; a
// different file whose name is taken gets "_2", "_3" ... before its extension. Throws
// TExportError when a file cannot be read.
std::vector<TZipEntry> ArchiveEntries(const std::vector<std::string>& Files);

// ---- The runs ----------------------------------------------------------------------

// The bill of materials in the report (the program's report; tests record).
class IProjectReport {
 public:
  virtual ~IProjectReport() = default;
  // Lays out the bill of materials followed by the pages of PDFPages and shows the
  // preview; returns when the preview is closed.
  virtual void ShowPrint(const std::vector<std::string>& PDFPages) = 0;
  // Writes the article list as PDF into File; false when not written.
  virtual bool ExportArticleList(const std::string& File) = 0;
};

// What the runs work with besides project and options.
struct TProjectOutput {
  TMakeDocView MakeView;
  // The progress window with its caption (closed when freed).
  std::function<std::unique_ptr<IProgress>(const std::string& Caption)> MakeProgress;
  IProjectReport* Report = nullptr;
  // The working folder; when empty each run makes a fresh "PDFExport-XXXXXX" below the
  // project temporary folder (an error naming it when it cannot).
  std::string WorkDir;
  // Writes the archive (ZipWriteEntries: through a temporary file beside the target).
  std::function<int(const std::string&, const std::vector<TZipEntry>&)> WriteArchive =
      ZipWriteEntries;
  // True while documents are collected.
  bool ExportStarted = false;
};

// The refusal of a print of Options, translated: they print nothing when they choose
// neither the article list (which the prices and discounts belong to) nor a document.
// Empty when they print something.
std::string PrintRefusal(const TExportOptions& Options);

// PrintProject: collects the documents and shows the bill of materials with them in the
// preview; false when stopped. Options that print nothing (PrintRefusal) are refused
// before anything runs, and a walk that found no document for a print
// without the article list shows no preview: each with a message through Prompts.
// Whatever happens, the data-sheet print options come back, ExportStarted falls, the
// progress window closes and the run's working folder goes (no other run's).
bool PrintProject(const TProject& Project, const TExportOptions& Options, TProjectOutput& Output,
                  IPrompts& Prompts);

// Export2ZIP into Target (chosen already): the article list, then the documents, written
// once into the archive; messages through Prompts. False when stopped or nothing was
// written. Cleans up like PrintProject; a target that cannot be replaced stays whole.
bool Export2ZIP(const TProject& Project, const TExportOptions& Options, const std::string& Target,
                TProjectOutput& Output, IPrompts& Prompts);

}  // namespace zephra
