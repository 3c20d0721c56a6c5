#pragma once

#include <cstdint>
#include <string>

// Information about the running program and its surroundings. Holds no state: every
// call reads the system at that moment.
namespace zephra {

class TQmAppInfo {
 public:
  // "major.minor.release" of the program, from the build's version.
  std::string GetAppVersion() const;
  // Four-part version of the running program (empty or blank path, or the program's own
  // file); any other file has none: "No version specification".
  std::string GetFileVers(const std::string& path) const;
  // Running processes of that program file (the own program when the name is empty);
  // 1 when the processes cannot be listed.
  int GetAppCount(const std::string& appName = "") const;
  // Size in bytes (64-bit: files beyond 2 GiB are reported right); 0 when missing.
  std::int64_t GetSizeOfFile(const std::string& fileName) const;
  // The system folder for temporary files with a trailing "/".
  std::string GetTempDirectory() const;
  // Folder of the running program file with a trailing "/".
  std::string AppDirectory() const;

  // Registers a file type for the desktop: a shared-mime-info package
  // "zephra10-<ext>.xml" (type "application/x-<extDescription>", comment
  // fileDescription, glob "*.<ext>") and a desktop entry "<extDescription>.desktop"
  // that opens such files with openWith, below the user's data folder
  // ($XDG_DATA_HOME, else ~/.local/share). "%1" in paramString stands for the file.
  // The icon is iconFile when it exists, else openWith (desktop icons have no index).
  // False for an empty or unsafe extension or type name, or when the MIME package or
  // the desktop entry cannot be written.
  bool RegistExt(std::string extension, const std::string& extDescription,
                 const std::string& fileDescription, const std::string& openWith, int iconIndex,
                 const std::string& paramString) const;
  bool RegistExt(std::string extension, const std::string& extDescription,
                 const std::string& fileDescription, const std::string& openWith,
                 const std::string& iconFile, int iconIndex, const std::string& paramString) const;
  // Removes the MIME package of the extension and the desktop entry of its type;
  // false when either is missing or cannot be deleted.
  bool UnRegistExt(std::string extension) const;
};

}  // namespace zephra
