/*
 * Answers questions about the running program and files, and ties a file extension to a program
 * through two files below the user's data folder. Registration reduces the extension to a bare
 * word, checks it and the type name, then writes a MIME package named by the word and a desktop
 * entry named by the type. Removal goes the other way: it reads the type back from the package to
 * find the entry. Nothing is kept in memory between calls, so those two files are the whole
 * record.
 */
#include "base/io/app_info.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "base/io/file_routines.h"
#include "base/io/system_routines.h"
#include "base/text/text_routines.h"
#include "zephra_version.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoVersion = "No version specification";

// The names checked here become parts of file paths. Letters, digits, "_" and "-" pass, and a dot
// only with allowDot, so a "/" is refused and a name cannot lead out of its folder.
bool SafeName(const std::string& name, bool allowDot) {
  if (name.empty() || name[0] == '.' || name[0] == '-') return false;
  return std::all_of(name.begin(), name.end(), [&](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || (allowDot && c == '.');
  });
}

// ".ext" -> "ext" when the extension is safe to put in a file name, else empty.
std::string ExtensionWord(std::string& extension) {
  if (extension.empty()) return {};
  // Both spellings are accepted: "abc" and ".abc" give "abc". "a.b" gives an empty word, since
  // SafeName is called without dots.
  if (extension[0] != '.') extension.insert(extension.begin(), '.');
  const std::string word = extension.substr(1);
  return SafeName(word, false) ? word : std::string();
}

fs::path DataHome() { return XdgBaseFolder("XDG_DATA_HOME", ".local/share"); }

fs::path MimePackage(const std::string& word) {
  return DataHome() / "mime" / "packages" / ("zephra10-" + word + ".xml");
}

// Named by the type, not the extension, so extensions registered with the same type share one
// entry.
fs::path DesktopEntry(const std::string& type) {
  return DataHome() / "applications" / (type + ".desktop");
}

// RegisteredType strips this same prefix, so the two must change together.
std::string MimeType(const std::string& type) { return "application/x-" + type; }

// A quoted argument of a desktop entry's Exec line.
std::string QuotedArg(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Inside double quotes these four characters need a backslash: a$b becomes "a\$b".
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The command of the desktop entry: the file placeholder "%1" becomes the field code
// "%f", which must stand unquoted.
std::string ExecLine(const std::string& openWith, std::string paramString) {
  // The search restarts from the front each time, and it ends because "%f" never forms a new "%1".
  for (auto p = paramString.find("%1"); p != std::string::npos; p = paramString.find("%1"))
    paramString.replace(p, 2, "%f");
  // Blanks and quotes around the parameters are ignored for the comparison only: "%1" with its
  // quotes becomes %f without them, and so do empty parameters.
  const auto first = paramString.find_first_not_of(" \"");
  const auto last = paramString.find_last_not_of(" \"");
  const std::string core =
      first == std::string::npos ? "" : paramString.substr(first, last - first + 1);
  const bool placeholder = core.empty() || core == "%f";
  return QuotedArg(openWith) + " " + (placeholder ? "%f" : QuotedArg(paramString));
}

bool WriteMimePackage(const std::string& word, const std::string& type,
                      const std::string& fileDescription, const std::string& icon) {
  pugi::xml_document doc;
  pugi::xml_node info = doc.append_child("mime-info");
  info.append_attribute("xmlns") = "http://www.freedesktop.org/standards/shared-mime-info";
  pugi::xml_node mime = info.append_child("mime-type");
  mime.append_attribute("type") = MimeType(type).c_str();
  mime.append_child("comment").text() = fileDescription.c_str();
  mime.append_child("generic-icon").append_attribute("name") = icon.c_str();
  mime.append_child("glob").append_attribute("pattern") = ("*." + word).c_str();
  std::error_code ec;
  // The error is not looked at here: without the folder, WriteFileReplacing cannot create its
  // temporary file and returns false.
  fs::create_directories(MimePackage(word).parent_path(), ec);
  std::ostringstream text;
  doc.save(text, "  ");
  return WriteFileReplacing(MimePackage(word).string(), text.str());
}

// MimeType(type) is also what the package declares, and this match links the entry to the files.
// NoDisplay keeps the entry out of the menus.
bool WriteDesktopEntry(const std::string& type, const std::string& fileDescription,
                       const std::string& exec, const std::string& icon) {
  std::error_code ec;
  fs::create_directories(DesktopEntry(type).parent_path(), ec);
  return WriteFileReplacing(DesktopEntry(type).string(),
                            "[Desktop Entry]\nType=Application\nName=" + fileDescription +
                                "\nExec=" + exec + "\nIcon=" + icon +
                                "\nMimeType=" + MimeType(type) + ";\nNoDisplay=true\n");
}

// The type name of a registered extension, read from its MIME package.
std::string RegisteredType(const std::string& word) {
  pugi::xml_document doc;
  if (!doc.load_file(MimePackage(word).c_str())) return {};
  // A missing node or attribute yields an empty text in pugixml, so a package of another shape
  // ends as an empty type.
  const std::string mime = doc.child("mime-info").child("mime-type").attribute("type").value();
  constexpr std::string_view kPrefix = "application/x-";
  return mime.starts_with(kPrefix) ? mime.substr(kPrefix.size()) : std::string();
}

}  // namespace

std::string TQmAppInfo::GetAppVersion() const {
  return std::to_string(ZEPHRA_VERSION_MAJOR) + "." + std::to_string(ZEPHRA_VERSION_MINOR) + "." +
         std::to_string(ZEPHRA_VERSION_PATCH);
}

std::string TQmAppInfo::GetFileVers(const std::string& path) const {
  std::error_code ec;
  // With ec a path that does not exist compares as false instead of throwing, and so has no
  // version.
  const bool own = IsBlankText(path) || fs::equivalent(path, RunningExePath(), ec);
  return own ? GetAppVersion() + ".0" : kNoVersion;
}

int TQmAppInfo::GetAppCount(const std::string& appName) const {
  const std::string name =
      appName.empty() ? fs::path(RunningExePath()).filename().string() : appName;
  const std::vector<TProcessEntry> processes = ProcessSnapshot();
  // The running program would itself be in a proper list, so an empty one means that listing
  // failed.
  if (processes.empty()) return 1;
  return static_cast<int>(
      std::count_if(processes.begin(), processes.end(),
                    [&](const TProcessEntry& p) { return ProcessMatchesName(p, name); }));
}

std::int64_t TQmAppInfo::GetSizeOfFile(const std::string& fileName) const {
  std::error_code ec;
  const auto size = fs::file_size(fileName, ec);
  // On an error file_size returns the largest unsigned value, which the cast would turn into -1,
  // so ec decides first.
  return ec ? 0 : static_cast<std::int64_t>(size);
}

std::string TQmAppInfo::GetTempDirectory() const { return GetTempDir(); }

std::string TQmAppInfo::AppDirectory() const {
  return fs::path(RunningExePath()).parent_path().string() + "/";
}

bool TQmAppInfo::RegistExt(std::string extension, const std::string& extDescription,
                           const std::string& fileDescription, const std::string& openWith,
                           int iconIndex, const std::string& paramString) const {
  // openWith is passed twice, so the program also serves as the icon.
  return RegistExt(std::move(extension), extDescription, fileDescription, openWith, openWith,
                   iconIndex, paramString);
}

bool TQmAppInfo::RegistExt(std::string extension, const std::string& extDescription,
                           const std::string& fileDescription, const std::string& openWith,
                           const std::string& iconFile, int /*iconIndex*/,
                           const std::string& paramString) const {
  const std::string word = ExtensionWord(extension);
  // Both names are checked before anything is written. The type may hold dots, the extension may
  // not.
  if (word.empty() || !SafeName(extDescription, true)) return false;
  std::error_code ec;
  const std::string icon = !iconFile.empty() && fs::exists(iconFile, ec) ? iconFile : openWith;
  if (!WriteMimePackage(word, extDescription, fileDescription, icon)) return false;
  return WriteDesktopEntry(extDescription, fileDescription, ExecLine(openWith, paramString), icon);
}

bool TQmAppInfo::UnRegistExt(std::string extension) const {
  const std::string word = ExtensionWord(extension);
  if (word.empty()) return false;
  // The type must be read before the package is deleted, as it is recorded nowhere else by
  // extension.
  const std::string type = RegisteredType(word);
  std::error_code ec;
  // The type comes from a file on disk and names a file to delete, so it is checked again. If the
  // entry is missing, the package stays too.
  if (type.empty() || !SafeName(type, true) || !fs::exists(DesktopEntry(type), ec)) return false;
  // If the package cannot be removed, the entry is left alone and the call can be repeated.
  if (!fs::remove(MimePackage(word), ec)) return false;
  return fs::remove(DesktopEntry(type), ec);
}

}  // namespace zephra
