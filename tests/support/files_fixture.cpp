/*
 * Gives tests of file code temporary folders, a changed environment, failing writes, special
 * entries and a zip whose headers lie. The scoped classes put things back in their destructors, so
 * their lifetimes must enclose the code under test. SpecialEntries and ReturnsWithoutWaiting
 * belong together: the first makes a FIFO, the second shows whether a reader hangs on it and frees
 * the reader if so. The environment, the working folder and the write hook are shared by the whole
 * process.
 */
#include "tests/support/files_fixture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/io/file_routines.h"

namespace zephra::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "zephra-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in this buffer, so the string must be writable.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // A test may have taken the folder's rights away, and without them its content could not be
  // removed. The error codes keep the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(const std::string& relative, const std::string& content) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the content is flushed before the
  // path is returned.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string ReadFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ScopedEnvironment::~ScopedEnvironment() {
  // Backwards, because a name may be set twice: from "a" to "b" to "c" saves "a", then "b", and
  // undoing "b" before "a" ends at the first value.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      ::unsetenv(it->first.c_str());
  }
  std::error_code ec;
  if (workingFolder_) fs::current_path(*workingFolder_, ec);
}

void ScopedEnvironment::Set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  // Copied before setenv, which may invalidate the pointer getenv gave. An empty optional marks a
  // variable that was not set, as distinct from one set to empty text.
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  if (value != nullptr)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

void ScopedEnvironment::WorkIn(const fs::path& folder) {
  // Just the first call saves the folder, so later moves still lead back to the start.
  if (!workingFolder_) workingFolder_ = fs::current_path();
  fs::current_path(folder);
}

int RunCommand(const std::string& commandLine) {
  return RunShell(commandLine + " >/dev/null 2>&1");
}

int RunShell(const std::string& commandLine) {
  const int status = std::system(commandLine.c_str());
  // A shell ended by a signal, or one that could not be started, gives -1, which no exit code (0
  // to 255) can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

WriteLimit::WriteLimit(std::size_t bytes) : left_(bytes) {
  // The hook captures this object's address, so the destructor must take it away before left_ is
  // gone.
  SetWriteHook([this](int fd, const void* data, std::size_t size) -> long {
    if (left_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    // With 10 bytes left, a write of 16 passes on 10 and reports 10, a short write; the next call
    // then fails with ENOSPC.
    const std::size_t n = size < left_ ? size : left_;
    const long written = ::write(fd, data, n);
    if (written > 0) left_ -= static_cast<std::size_t>(written);
    return written;
  });
}

WriteLimit::~WriteLimit() { SetWriteHook({}); }

const std::vector<TSpecialEntry>& SpecialEntries() {
  // The lambdas capture nothing, which lets them convert to the plain function pointer Make.
  static const std::vector<TSpecialEntry> entries = {
      {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"LinkToFifo",
       [](const std::string& p) {
         return ::mkfifo((p + ".fifo").c_str(), 0600) == 0 &&
                ::symlink((p + ".fifo").c_str(), p.c_str()) == 0;
       }},
      {"Folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
      // Device nodes of their own, never the system's: a writer that replaced one
      // replaces only the test's.
      {"DeviceNode",
       [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
      {"LinkToZeroDevice",
       [](const std::string& p) {
         return ::mknod((p + ".zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0 &&
                ::symlink((p + ".zero").c_str(), p.c_str()) == 0;
       }},
  };
  return entries;
}

std::string EntryStanding(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, even a dangling one. Any failure gives "nothing", not just a
  // missing path.
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISCHR(st.st_mode)) return "device";
  if (S_ISDIR(st.st_mode)) return "folder";
  return S_ISREG(st.st_mode) ? "file of " + std::to_string(st.st_size) + " bytes" : "other";
}

bool ReturnsWithoutWaiting(const std::string& path, const std::function<void()>& call,
                           int seconds) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  // The thread uses call and done by reference, so this function may not return before the join.
  std::thread runner([&call, &done] {
    try {
      call();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  // Kept before the loop below, which waits for the call in any case and would hide that it was
  // late.
  const bool inTime = finished.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
  // An open for reading that waits on a FIFO returns as soon as a writer opens it.
  while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    // With O_NONBLOCK this open fails at once when no reader has the FIFO open, instead of hanging
    // too. It is repeated because the call may open the FIFO again.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  runner.join();
  // Rethrows what the call threw; the thread is already joined by then, as destroying a joinable
  // thread ends the program.
  finished.get();
  return inTime;
}

namespace {

// The bytes of a little-endian number of `size` bytes.
std::string LittleEndian(std::uint64_t value, int size) {
  std::string bytes;
  // 0x04034b50 in 4 bytes becomes 50 4B 03 04, the "PK" mark a zip entry starts with.
  for (int i = 0; i < size; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
  return bytes;
}

}  // namespace

// After a full flush the deflater starts afresh, so every MiB of zeros deflates to the
// same bytes: the data are those of one MiB again and again, and the stream's end.
std::string ZipOfLyingEntry(std::uint32_t statedSize, std::uint32_t mebibytes) {
  z_stream z{};
  // Negative window bits give raw deflate data without zlib's header and checksum, the form zip
  // entries hold.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::string zeros(1u << 20, '\0'), out(1u << 16, '\0');
  // One deflate call per piece is enough, since the 64 KiB of out easily hold a deflated MiB of
  // zeros.
  const auto Deflate = [&](char* in, std::size_t size, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    return out.substr(0, out.size() - z.avail_out);
  };
  const std::string mebibyte = Deflate(zeros.data(), zeros.size(), Z_FULL_FLUSH);
  const std::string end = Deflate(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  std::string data;
  data.reserve(mebibyte.size() * mebibytes + end.size());
  for (std::uint32_t i = 0; i < mebibytes; ++i) data += mebibyte;
  data += end;
  const std::string name = "lie.dat";
  // version 2.0, no flags, deflated, 1980-01-01, no CRC worth checking, the sizes, the name
  const std::string common = LittleEndian(20, 2) + LittleEndian(0, 2) + LittleEndian(8, 2) +
                             LittleEndian(0, 2) + LittleEndian(0x21, 2) + LittleEndian(0, 4) +
                             LittleEndian(data.size(), 4) + LittleEndian(statedSize, 4) +
                             LittleEndian(name.size(), 2) + LittleEndian(0, 2);
  const std::string local = LittleEndian(0x04034b50, 4) + common + name;
  // The 10 zero bytes are the comment length, disk number and both attribute fields; the 4 after
  // them are the local header's offset, 0 as it opens the archive.
  const std::string central = LittleEndian(0x02014b50, 4) + LittleEndian(20, 2) + common +
                              LittleEndian(0, 2 + 2 + 2 + 4) + LittleEndian(0, 4) + name;
  // The end record counts one entry twice, for this disk and in all, then gives the directory's
  // size and its offset: 37 bytes of local header and name plus the data.
  return local + data + central + LittleEndian(0x06054b50, 4) + LittleEndian(0, 4) +
         LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(central.size(), 4) +
         LittleEndian(local.size() + data.size(), 4) + LittleEndian(0, 2);
}

}  // namespace zephra::test
