#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zephra::test {

// A temporary folder of its own, removed with everything in it.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder, ending in "/".
  const std::string& Folder() const { return folder_; }
  std::string PathOf(std::string_view name) const { return folder_ + std::string(name); }
  void WriteFile(std::string_view name, std::string_view bytes) const;
  std::string ReadFile(std::string_view name) const;
  bool Exists(std::string_view name) const;
  void Remove(std::string_view name) const;
  // A text response decoded to UTF-8 (byte-order mark or Windows-1252).
  std::string ReadText(std::string_view name) const;

 private:
  std::string folder_;
};

// A fresh copy of the built selection library in a temporary folder of its own,
// loaded with dlopen: no state leaks from one test to the next. With a catalogue
// the generated sample catalogue is copied next to it.
class TLoadedLibrary : public TTempFolder {
 public:
  explicit TLoadedLibrary(bool withCatalog = true);
  ~TLoadedLibrary();
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

  uint8_t InitBB() const;
  // Calls an export without arguments (a command, CloseBB, SetInOutFiles).
  void Call(const char* name) const;
  // Calls an export that takes a text (SetFilenames, SetInFile, SetOutFile).
  void Call(const char* name, const char* text) const;
  void SetLanguage(int32_t langID) const;

  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
};

// The library's run mode for one scope (readers and writers run in it).
struct TLibraryRunMode {
  TLibraryRunMode();
  ~TLibraryRunMode();
};

// Lines of a CR LF text.
std::string JoinCrLf(std::initializer_list<std::string_view> lines);

}  // namespace zephra::test
