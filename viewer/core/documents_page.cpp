/*
 * Works out what the fan's documentation page shows and which files stand behind it.
 * DocumentationButtons places the sub-page buttons and picks the page to land on, FanDocuments
 * builds the download entries from the engine and an optional variant, ProjDownload fetches one of
 * three engine documents, and CategoryPictures looks for picture files on disk. The functions
 * share no state of their own; a missing document ends as a skipped entry, false or an empty path.
 */
#include "viewer/core/documents_page.h"

#include <filesystem>

#include "base/doc/documents.h"
#include "base/globals.h"
#include "engine/add_files.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

TDocButtons DocumentationButtons(const TDocButtonsInput& input) {
  TDocButtons b;
  b.Visible[dpDescription] = input.Description;
  b.Visible[dpTender] = input.Tender;
  b.Visible[dpScheme] = input.Scheme;
  b.Visible[dpWiring] = input.Wiring;
  b.Visible[dpManual] = false;
  int left = 0;
  // Display order, not index order: the manual (2) comes last. Hidden pages take no room, so with
  // only description and scheme visible their Left values are 0 and 145.
  for (int page : {dpDescription, dpTender, dpScheme, dpWiring, dpManual}) {
    if (!b.Visible[page]) continue;
    b.Left[page] = left;
    left += kDocButtonWidth;
  }
  b.Shown = input.Shown;
  // A hidden or out-of-range page is replaced only while the documentation page is current. The
  // lowest visible index wins, and dpDescription stays when nothing is visible.
  if (input.PageCurrent && !(input.Shown >= 0 && input.Shown < 5 && b.Visible[input.Shown])) {
    b.Shown = dpDescription;
    for (int page = 0; page < 5; ++page)
      if (b.Visible[page]) {
        b.Shown = page;
        break;
      }
  }
  return b;
}

std::vector<TDocumentEntry> FanDocuments(const TZephra& engine, const TVariante* variant) {
  std::vector<TDocumentEntry> docs;
  if (variant != nullptr && !variant->AText.empty()) {
    TDocumentEntry tender =
        OneButtonEntry("Ausschreibungstext", variant->Bezeichnung, "ftdoc", "", dkFanTenderDoc);
    tender.FileType2 = "fttxt";
    tender.Kind2 = dkFanTenderTxt;
    docs.push_back(tender);
  }
  const auto pdf = [&docs](const char* title, const std::string& file, int kind) {
    if (!file.empty()) docs.push_back(OneButtonEntry(title, file, "ftpdf", "", kind));
  };
  pdf("Produktinformationen", engine.ProduktInfo(), dkProductInfo);
  pdf("Betriebsanleitung", engine.Betriebsanleitung(), dkOperatingManual);
  pdf("Konformitätserklärung", engine.Konformitaet(), dkConformity);
  pdf("Aufbauschema", engine.AufbauschemaPDF(), dkSchemePDF);
  if (variant != nullptr) pdf("Lot11 ErP-Information", variant->fNenndaten.ERP.Lot11PDF, dkErPInfo);
  if (engine.AddFileList)
    for (const auto& file : *engine.AddFileList)
      if (!file->FileName.empty() && !file->FileType.empty())
        docs.push_back(
            OneButtonEntry(file->Title, file->FileName, file->FileType, file->Folder, dkAddFile));
  return docs;
}

bool ProjDownload(const TZephra& engine, int kind, std::string& fileName, IProgress* progress) {
  std::string file;
  switch (kind) {
    case dkProductInfo:
      file = engine.ProduktInfo();
      break;
    case dkOperatingManual:
      file = engine.Betriebsanleitung();
      break;
    case dkSchemePDF:
      file = engine.AufbauschemaPDF();
      break;
    default:
      return false;
  }
  if (file.empty()) return false;
  const TDocumentPlan plan = DocumentPlan(kind, "", TDocumentPlace::dpFanView);
  // A failed fetch leaves fileName empty, while the earlier returns do not touch it.
  fileName = GetDocumentFile(Globals().DocServerURL + plan.ServerFolder, file, plan.LocalFolder,
                             "pdf", 1, progress, TVersionRule::vrLenient);
  return !fileName.empty();
}

TCategoryPictures CategoryPictures(const std::string& fileName) {
  TCategoryPictures pictures;
  if (fileName.empty()) return pictures;
  const std::string name = DocumentCacheName(fileName);
  std::error_code ec;
  // With the error code a failed file check counts as not found instead of throwing. The folder is
  // joined without a separator, so it must already end with one.
  const auto found = [&](const std::string& folder) {
    const std::string path = folder + name;
    return !name.empty() && std::filesystem::is_regular_file(path, ec) ? path : std::string();
  };
  pictures.Main = found(Globals().Pics80Dir);
  pictures.View = found(Globals().Pics300Dir);
  return pictures;
}

}  // namespace zephra
