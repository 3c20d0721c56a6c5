#include "blackbox/zephra_bb.h"

#include <optional>

#include "base/format_settings.h"
#include "base/ini_file.h"
#include "base/run_mode.h"
#include "blackbox/library_files.h"
#include "blackbox/response_files.h"

namespace zephra {

namespace {

constexpr const char* kDefaultProvider = "Microsoft.JET.OLEDB.4.0";

// An INI file next to the library (its name found without regard to case).
std::optional<TIniFile> ReadLibraryIni(const std::string& path) {
  if (!FileExistsNoCase(path)) return std::nullopt;
  return TIniFile(FindFileNoCase(path), /*writeThrough=*/false);
}

}  // namespace

TZephraBB::TZephraBB(const std::string& libraryFolder) {
  state_.LibraryFolder = libraryFolder;
  if (!libraryFolder.empty() && libraryFolder.back() != '/') state_.LibraryFolder += '/';
  SetInOutFiles();
}

TZephraBB::~TZephraBB() = default;

bool TZephraBB::CheckInit() {
  if (state_.Initialised) return true;
  WriteErrorResponse(state_, "InitError", "Call First \"InitBB\"");
  return false;
}

void TZephraBB::WriteFailure(const std::string& command, const std::string& what) {
  WriteErrorResponse(state_, "Error", command + " failed: " + what);
}

bool TZephraBB::InitBB() {
  if (state_.Initialised) return true;
  state_.Initialised = false;
  SetRunMode(TRunMode::rmLibrary);
  SetFormatSettings(FormatSettingsOfLocale(""));
  if (!FileExistsNoCase(state_.LibraryFolder + kCatalogFile)) {
    WriteErrorResponse(state_, "Missing File", "Get File and insert it next to DLL", kCatalogFile);
    return false;
  }
  state_.Provider = kDefaultProvider;
  if (auto conn = ReadLibraryIni(state_.LibraryFolder + "DBConn.cfg"))
    state_.Provider = conn->ReadString("Connection", "Provider", kDefaultProvider);
  state_.Initialised = true;
  state_.BeltDrive = std::make_unique<TBeltDrive>();
  return true;
}

void TZephraBB::CloseBB() { state_.Initialised = false; }

void TZephraBB::SetLanguage(int /*langID*/) {
  if (!CheckInit()) return;
}

void TZephraBB::SetInOutFiles() { SetFilenames(""); }

void TZephraBB::SetFilenames(const std::string& name) {
  const std::string& folder = state_.LibraryFolder;
  if (!name.empty()) {
    state_.SetRequestPath(folder + "IN_" + name);
    state_.SetResponsePath(folder + "OUT_" + name);
    return;
  }
  std::string in = folder + "In.txt";
  std::string out = folder + "out.txt";
  try {
    if (auto cfg = ReadLibraryIni(folder + "ZephraBB.cfg")) {
      in = cfg->ReadString("Communication", "INFILE", "");
      out = cfg->ReadString("Communication", "OUTFILE", "");
    }
  } catch (const std::exception&) {
    in = folder + "In.txt";
    out = folder + "out.txt";
  }
  state_.SetRequestPath(in);
  state_.SetResponsePath(out);
}

void TZephraBB::SetInFile(const std::string& path) { state_.SetRequestPath(path); }

void TZephraBB::SetOutFile(const std::string& path) { state_.SetResponsePath(path); }

}  // namespace zephra
