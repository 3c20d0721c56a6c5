/*
 * Turns a released panel button into an action. The button's kind and the panel's place select a
 * plan; a plan to fetch names the server folder and the cache folder mirroring it, and the fetched
 * file is then opened, or copied or unpacked to the name the user picks. Tender texts leave this
 * path early through the caller's callback, and a refused folder ends in a message before any
 * request. Whether to ask for a name and which save dialog to show both hang on the extension cut
 * from the icon type, so the two must stay in step. No state is kept between calls.
 */
#include "base/doc/document_panels.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "base/doc/documents.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// A folder of the catalogue stays below the data folder: no "..", no absolute path,
// no drive.
bool SafeSubFolder(const std::string& folder) {
  if (folder.find(':') != std::string::npos) return false;
  if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\')) return false;
  // Both separators count, so "a\..\b" is refused like "a/../b". Only a whole part ".." is
  // refused; a name such as "a..b" passes.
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

TDocumentPlan DocumentPlan(int kind, const std::string& folder, TDocumentPlace place) {
  // One name serves both sides: "PDF_PI" gives "PDF_PI/" on the server and "Data\PDF_PI\" in the
  // cache.
  const auto fetch = [](const char* name) {
    return TDocumentPlan{TDocumentPlan::daFetch, std::string(name) + "/",
                         "Data\\" + std::string(name) + "\\"};
  };
  const bool view = place == TDocumentPlace::dpFanView;
  switch (kind) {
    case dkNone:
      return {};
    case dkFanTenderDoc:
    case dkFanTenderTxt:
      // In the quick information kinds 1 and 2 are handled like an unknown kind: a fetch with both
      // folders empty.
      if (!view) break;
      return {TDocumentPlan::daTenderText, {}, {}};
    case dkTenderDoc:
    case dkTenderTxt:
      return {TDocumentPlan::daTenderText, {}, {}};
    case dkProductInfo:
      return fetch("PDF_PI");
    case dkOperatingManual:
      return fetch("PDF_BA");
    case dkSchemePDF:
      return fetch("PDF_CS");
    case dkErPInfo:
      return fetch("PDF_Lot11");
    case dkAddFile:
      if (!SafeSubFolder(folder)) return {TDocumentPlan::daRefused, {}, {}};
      return {TDocumentPlan::daFetch, folder + "/", "Data\\" + folder + "\\"};
    case dkAccessoryInfo:
      return fetch("PDF_ACC");
    // The bare number stands here because dkCrossReference and dk3DModel share the value 13 and
    // two equal case labels would not compile; the place tells them apart.
    case 13:
      return fetch(view ? "3DFiles" : "CR_Files");
    case dkDXFDrawing:
      return fetch("DXFFiles");
    case dkIFCModel:
      return fetch("IFCFiles");
    case dkConformity:
      return fetch("PDF_KE");
    default:
      break;
  }
  return {TDocumentPlan::daFetch, {}, {}};
}

std::string DocumentExtension(const std::string& fileType) {
  // The length test keeps substr from throwing on a type shorter than two characters. A longer
  // type is cut: "ftjpeg" gives "jpe".
  return fileType.size() > 2 ? fileType.substr(2, 3) : std::string();
}

TFileRequest DocumentSaveRequest(const std::string& ext, const std::string& fileName,
                                 TDocumentPlace place) {
  TFileRequest request;
  // the title translated; the file chooser translates the filter's file kind
  const auto set = [&request](const char* title, const char* kind, const std::string& defaultExt) {
    request.Title = TranslateText(title);
    request.Filter = std::string(kind) + "|*." + defaultExt;
    request.DefaultExt = defaultExt;
  };
  // The fan view's "stp" must be tested before the plain one, which would otherwise offer a ZIP
  // there too.
  if (ext == "dxf")
    set("DXF speichern unter...", "DXF - Datei", "dxf");
  else if (ext == "stp" && place == TDocumentPlace::dpFanView)
    set("STP speichern unter...", "STP - Datei", "stp");
  else if (ext == "stp")
    set("ZIP speichern unter...", "ZIP - Datei", "zip");
  else if (ext == "ifc")
    set("IFC speichern unter...", "IFC - Datei", "ifc");
  else if (ext == "jpg")
    set("JPG speichern unter...", "JPG - Datei", "jpg");
  else if (ext == "png")
    set("PNG speichern unter...", "PNG - Datei", "png");
  else
    set("PDF speichern unter...", "PDF - Datei", "pdf");
  // In the fan view a zip is unpacked on saving, so "Model.zip" with "stp" is proposed as
  // "Model.stp". The quick information copies the file as it is and keeps its name.
  request.FileName = place == TDocumentPlace::dpFanView
                         ? fs::path(fileName).replace_extension(request.DefaultExt).string()
                         : fileName;
  return request;
}

bool AsksWhereToSave(const std::string& ext, bool rightButton, TDocumentPlace place) {
  return rightButton || ext == "dxf" || ext == "stp" ||
         (ext == "ifc" && place == TDocumentPlace::dpFanView);
}

namespace {

void CannotSave(IPrompts& prompts, const std::string& target) {
  prompts.ShowMessage(TMessageKind::mkError, "",
                      TranslateText("Datei konnte nicht gespeichert werden") + ": " + target);
}

bool IsWebAddress(const std::string& text) {
  // rfind from position 0 matches only at the start of the text, so an address further inside does
  // not count; the upper case lets the scheme be written in any case.
  const std::string upper = UpperCaseAZ(text);
  return upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
}

// A document packed in a zip unpacks to at most this many times the archive's size
// (drawings and models pack to a tenth or less of their size), and at least
// kMinUnpackedSize.
constexpr std::uint64_t kUnpackFactor = 64;
// 16 MiB. With the factor 64 this floor decides for archives below 256 KiB; a 1 MiB archive may
// unpack to 64 MiB.
constexpr std::uint64_t kMinUnpackedSize = 16u << 20;

// The fetched document written where the user chose, in one piece.
void SaveFetched(const std::string& local, const std::string& ext, const std::string& target,
                 IPrompts& prompts, const TDocumentRelease& release) {
  const fs::path cached(local);
  const bool view = release.Place == TDocumentPlace::dpFanView;
  if (view && SameTextAZ(cached.extension().string(), ".zip")) {
    // The file of the zip's own name is the document: only it is unpacked, straight
    // into the target.
    std::error_code ec;
    // On failure file_size returns the largest number, which would wrap when multiplied; ec is
    // therefore checked before zipSize is used.
    const std::uint64_t zipSize = fs::file_size(cached, ec);
    const std::uint64_t limit =
        ec ? kMinUnpackedSize : std::max(kMinUnpackedSize, zipSize * kUnpackFactor);
    if (UnzipEntryToFile(local, cached.stem().string() + "." + ext, target, "", limit) !=
        TUnzipResult::urOK)
      CannotSave(prompts, target);
    return;
  }
  // Without a SaveIfc callback the model falls through to the plain copy below. A zipped model has
  // already left through the branch above.
  if (view && ext == "ifc" && release.SaveIfc) {
    if (!release.SaveIfc(local, target)) CannotSave(prompts, target);
    return;
  }
  if (!CopyFileReplacing(local, target)) CannotSave(prompts, target);
}

}  // namespace

TTenderTextTarget AskTenderTextFile(IPrompts& prompts, bool document, const std::string& name) {
  TTenderTextTarget target;
  const int lineWidth = Globals().MaxLenTenderText;
  target.Docx = document && lineWidth <= 0;
  target.LineWidth = target.Docx ? 0 : std::max(lineWidth, 0);
  // A document saved as DOCX carries that extension (".doc" would hide its format).
  const std::string ext = document ? (target.Docx ? ".docx" : ".doc") : ".txt";
  TFileRequest request;
  request.Filter =
      document ? (target.Docx ? "DOCX - File|*.docx" : "DOC - File|*.doc") : "TXT - File|*.txt";
  request.FileName = name + ext;
  std::string file = prompts.SaveFile(request);
  // Docx and LineWidth are already set when the user cancels, so a caller must test File and not
  // the other fields.
  if (file.empty()) return target;
  const std::size_t dot = file.find_last_of('.');
  const std::size_t slash = file.find_last_of("/\\");
  // A dot counts only behind the last separator: "a.b/offer" keeps its folder, while
  // "a.b/offer.txt" loses ".txt" before the forced extension is added.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.resize(dot);
  target.File = file + ext;
  return target;
}

std::string ReleaseDocument(const TDocumentEntry& entry, int kind, bool rightButton,
                            IPrompts& prompts, const TDocumentRelease& release) {
  const TDocumentPlan plan = DocumentPlan(kind, entry.Folder, release.Place);
  if (plan.Action == TDocumentPlan::daTenderText) {
    if (release.TenderText) release.TenderText(kind);
    return {};
  }
  if (plan.Action == TDocumentPlan::daRefused) {
    prompts.ShowMessage(TMessageKind::mkError, "",
                        TranslateText("Datei nicht gefunden.") + " (" + entry.Folder + ")");
    return {};
  }
  if (plan.Action != TDocumentPlan::daFetch || entry.FileName.empty()) return {};
  const std::string ext = DocumentExtension(entry.FileType);
  // This comes before the fetch because the link's FileName is the address itself, not a file on
  // the server.
  if (release.Place == TDocumentPlace::dpFanView && kind == dkAddFile && ext == "lnk") {
    // A link goes to the desktop only as a web address, never as a program or file.
    if (IsWebAddress(entry.FileName)) prompts.OpenDocument(entry.FileName);
    return {};
  }
  std::unique_ptr<IProgress> progress =
      release.NewProgress ? release.NewProgress(entry.FileName) : nullptr;
  // Mode 1 is used only with a progress to show; both modes report a failed download themselves,
  // so an empty result needs no message here.
  const std::string local =
      GetDocumentFile(Globals().DocServerURL + plan.ServerFolder, entry.FileName, plan.LocalFolder,
                      ext, progress ? 1 : 0, progress.get(), TVersionRule::vrLenient);
  progress.reset();  // the window closes before the document opens or the dialog asks
  if (local.empty()) return {};
  if (AsksWhereToSave(ext, rightButton, release.Place)) {
    // The name proposed is that of the cached file, in which "LNG_" has already become the
    // language prefix and folders are gone.
    const std::string target = prompts.SaveFile(
        DocumentSaveRequest(ext, fs::path(local).filename().string(), release.Place));
    if (!target.empty()) SaveFetched(local, ext, target, prompts, release);
  } else {
    prompts.OpenDocument(local);
  }
  // The cached path is returned even when the user cancelled the dialog or the copy failed: it
  // tells that the document was fetched, not that it was saved.
  return local;
}

std::string ReleaseDocumentButton(const TDocumentEntry& entry, int kind, bool rightButton,
                                  IPrompts& prompts,
                                  const std::function<void(int kind)>& tenderText) {
  TDocumentRelease release;
  release.TenderText = tenderText;
  return ReleaseDocument(entry, kind, rightButton, prompts, release);
}

}  // namespace zephra
