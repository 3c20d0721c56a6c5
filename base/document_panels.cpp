/*
 * Decides what a click on a document button does and carries it out. The document kind is first
 * turned into a plan: fetch a file, show a tender text, or refuse the folder. For a fetch, the
 * plan's folders and the extension cut from the file type go to GetDocumentFile, and the resulting
 * local file is either opened or copied to a place the user picks. The same extension chooses
 * between these two and fills in the save dialog.
 */
#include "base/document_panels.h"

#include <filesystem>

#include "base/documents.h"
#include "base/globals.h"
#include "base/qm_language.h"
#include "base/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// A folder of the catalogue stays below the data folder: no "..", no absolute path,
// no drive.
bool SafeSubFolder(const std::string& folder) {
  if (folder.find(':') != std::string::npos) return false;
  if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\')) return false;
  // Backslashes become slashes first, so "a\..\b" is split as well. Whole parts are compared: a
  // name like "v1..2" passes.
  for (const std::string& part : SplitStrict(ReplaceText(folder, "\\", "/"), '/'))
    if (part == "..") return false;
  return true;
}

}  // namespace

TDocumentEntry OneButtonEntry(std::string titleDe, std::string fileName, std::string fileType,
                              std::string folder, int kind) {
  TDocumentEntry entry;
  entry.TitleDe = std::move(titleDe);
  entry.FileName = std::move(fileName);
  entry.FileType = std::move(fileType);
  entry.Folder = std::move(folder);
  entry.Kind = kind;
  return entry;
}

// Server folders use '/', local ones '\'. For dkAddFile the entry's own folder is used on both
// sides: "Manuals" gives "Manuals/" and "Data\Manuals\".
TDocumentPlan DocumentPlan(int kind, const std::string& folder) {
  switch (kind) {
    case dkProductInfo:
      return {TDocumentPlan::daFetch, "PDF_PI/", "Data\\PDF_PI\\"};
    case dkAddFile:
      if (!SafeSubFolder(folder)) return {TDocumentPlan::daRefused, {}, {}};
      return {TDocumentPlan::daFetch, folder + "/", "Data\\" + folder + "\\"};
    case dkAccessoryInfo:
      return {TDocumentPlan::daFetch, "PDF_ACC/", "Data\\PDF_ACC\\"};
    case dkTenderDoc:
    case dkTenderTxt:
      return {TDocumentPlan::daTenderText, {}, {}};
    case dkCrossReference:
      return {TDocumentPlan::daFetch, "CR_Files/", "Data\\CR_Files\\"};
    case dkNone:
      return {};
    default:
      // Other kinds are fetched directly from the server's base address.
      return {TDocumentPlan::daFetch, {}, {}};
  }
}

std::string DocumentExtension(const std::string& fileType) {
  // Drops the first two characters and keeps at most three: "xxdxf" gives "dxf". Shorter types
  // give an empty string.
  return fileType.size() > 2 ? fileType.substr(2, 3) : std::string();
}

TFileRequest DocumentSaveRequest(const std::string& ext, const std::string& fileName) {
  TFileRequest request;
  request.FileName = fileName;
  if (ext == "dxf") {
    request.Title = TranslateText("DXF speichern unter...");
    request.Filter = "DXF - Datei (*.dxf)|*.dxf";
    request.DefaultExt = "dxf";
  } else if (ext == "stp") {
    // An stp document is offered as a ZIP file, so the suffix in the dialog differs from ext.
    request.Title = TranslateText("ZIP speichern unter...");
    request.Filter = "ZIP - Datei (*.zip)|*.zip";
    request.DefaultExt = "zip";
  } else if (ext == "jpg") {
    request.Title = TranslateText("JPG speichern unter...");
    request.Filter = "JPG - Datei (*.jpg)|*.jpg";
    request.DefaultExt = "jpg";
  } else {
    // Also covers an empty or unknown extension.
    request.Title = TranslateText("PDF speichern unter...");
    request.Filter = "PDF - Datei (*.pdf)|*.pdf";
    request.DefaultExt = "pdf";
  }
  return request;
}

bool AsksWhereToSave(const std::string& ext, bool rightButton) {
  // dxf and stp files are saved with either button; the others open on a left click.
  return rightButton || ext == "dxf" || ext == "stp";
}

// Returns the local path once the file has been fetched, even if the user cancels the dialog or
// the copy fails. An empty result means that no file was fetched.
std::string ReleaseDocumentButton(const TDocumentEntry& entry, int kind, bool rightButton,
                                  IPrompts& prompts,
                                  const std::function<void(int kind)>& tenderText) {
  const TDocumentPlan plan = DocumentPlan(kind, entry.Folder);
  if (plan.Action == TDocumentPlan::daTenderText) {
    if (tenderText) tenderText(kind);
    return {};
  }
  if (plan.Action == TDocumentPlan::daRefused) {
    prompts.ShowMessage(TMessageKind::mkError, "",
                        TranslateText("Datei nicht gefunden.") + " (" + entry.Folder + ")");
    return {};
  }
  if (plan.Action != TDocumentPlan::daFetch || entry.FileName.empty()) return {};
  const std::string ext = DocumentExtension(entry.FileType);
  const std::string local =
      GetDocumentFile(Globals().DocServerURL + plan.ServerFolder, entry.FileName, plan.LocalFolder,
                      ext, 0, nullptr, TVersionRule::vrLenient);
  if (local.empty()) return {};
  if (AsksWhereToSave(ext, rightButton)) {
    const std::string target =
        prompts.SaveFile(DocumentSaveRequest(ext, fs::path(local).filename().string()));
    if (!target.empty()) {
      // With an error code the copy reports failure as a message instead of an exception.
      std::error_code ec;
      fs::copy_file(local, target, fs::copy_options::overwrite_existing, ec);
      if (ec)
        prompts.ShowMessage(TMessageKind::mkError, "",
                            TranslateText("Datei konnte nicht gespeichert werden") + ": " + target);
    }
  } else {
    prompts.OpenDocument(local);
  }
  return local;
}

}  // namespace zephra
