#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zephra::test {

// A fresh folder below the system's temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as text with a trailing "/".
  std::string Dir() const { return path_.string() + "/"; }
  // Creates a file below the folder (with missing folders) holding `content`.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFileText(const std::filesystem::path& file);

// Environment variables set (or, with nullptr, unset) while the object lives, and the
// working folder moved; everything goes back as it was when it goes.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const char* name, const char* value);
  void WorkIn(const std::filesystem::path& folder);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::optional<std::filesystem::path> workingFolder_;
};

// While it lives, the file routines' writes (SetWriteHook) take at most `bytes` bytes
// in all and then fail as on a full disk.
class WriteLimit {
 public:
  explicit WriteLimit(std::size_t bytes);
  ~WriteLimit();
  WriteLimit(const WriteLimit&) = delete;
  WriteLimit& operator=(const WriteLimit&) = delete;

 private:
  std::size_t left_;
};

// Something other than a regular file for the tests of the readers and writers: what
// Make puts at a path (what a link points to goes beside it, at path + ".fifo" or
// ".zero"); false where this system does not allow it (a device node needs the right to
// create one). The devices are nodes of the test's own, never the system's /dev files.
struct TSpecialEntry {
  const char* Name;
  bool (*Make)(const std::string& path);
  friend void PrintTo(const TSpecialEntry& e, std::ostream* os) { *os << e.Name; }
};
// A FIFO, a link to a FIFO, a folder, a null device and a link to a zero device.
const std::vector<TSpecialEntry>& SpecialEntries();
// What stands at a path, links not followed: "fifo", "device", "folder", "link to
// <target>", "file of <n> bytes" or "nothing".
std::string EntryStanding(const std::string& path);

// Runs `call` on a thread of its own; true when it returns within `seconds`. A call
// that is still running then is taken to wait on an open of the FIFO at `path` (a FIFO
// or a link to one, as SpecialEntries makes them): the FIFO is opened for writing
// until the call returns, which ends such a wait, and false is given. So a reader that
// waits on a FIFO fails its test rather than hanging it. What the call throws is
// thrown here.
bool ReturnsWithoutWaiting(const std::string& path, const std::function<void()>& call,
                           int seconds = 30);

// The bytes of a zip archive of one deflated entry "lie.dat" whose headers state
// `statedSize` bytes while its data inflate to `mebibytes` MiB of zeros: an entry that
// lies about its size, a KB a MiB.
std::string ZipOfLyingEntry(std::uint32_t statedSize, std::uint32_t mebibytes);

// Runs a shell command line of the test (fixed texts only); its exit code.
int RunCommand(const std::string& commandLine);
// The same with the output left to the command line's own redirections.
int RunShell(const std::string& commandLine);

}  // namespace zephra::test
