/*
 * Reduces a notice's PDF name to its last part, downloads that file into the data folder and lets
 * the file's presence on disk, not the download's error code, decide what is returned.
 */
#include "app/core/noti_info.h"

#include <filesystem>

#include "base/globals.h"
#include "base/io/download.h"

namespace zephra {

namespace fs = std::filesystem;

std::string NotiPdfLocalName(const std::string& pdfFile) {
  // Both separators count: "a\b/c.pdf" gives "c.pdf", and "a/" gives an empty name.
  const std::size_t cut = pdfFile.find_last_of("/\\");
  std::string name = cut == std::string::npos ? pdfFile : pdfFile.substr(cut + 1);
  if (name == "." || name == "..") name.clear();
  return name;
}

std::string FetchNotiPdf(const std::string& pdfFile, const std::string& appDir) {
  const std::string name = NotiPdfLocalName(pdfFile);
  if (name.empty()) return {};
  const fs::path folder = fs::path(appDir) / "Data" / "PDF_Noti";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string local = (folder / name).string();
  int errCode = 0;
  DownloadFile(Globals().DocServerURL + "PDF_Noti/" + name, local, errCode);
  return fs::exists(local, ec) ? local : std::string();
}

}  // namespace zephra
