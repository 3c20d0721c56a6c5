// libFuzzer target over the request readers and the command dispatch of the
// selection library. The first byte picks the command, the second the request and
// response formats; the rest is the request file. The library lives in a temporary
// folder with a copy of the catalogue found next to this program (tools/fuzz.sh puts a
// small generated one there); without it the target stops at once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/db/connection_owner.h"
#include "base/db/sqlite_connection.h"
#include "blackbox/export_guard.h"
#include "blackbox/library_files.h"
#include "blackbox/request_text.h"
#include "blackbox/zephra_bb.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/zephra.h"

namespace {

namespace fs = std::filesystem;

using Command = void (zephra::TZephraBB::*)();

constexpr Command kCommands[] = {
    &zephra::TZephraBB::GetMotors,       &zephra::TZephraBB::GetCatalog,
    &zephra::TZephraBB::GetERP_States,   &zephra::TZephraBB::SearchFans,
    &zephra::TZephraBB::GetFanData,      &zephra::TZephraBB::GetBeltDrive,
    &zephra::TZephraBB::LoadAccessories, &zephra::TZephraBB::GetDLLVersion};

// The request and response files of every input go to a folder in memory where there is
// one: creating and truncating them on disk cost more than many an input's work.
fs::path TempRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

std::string MakeFolder() {
  std::string pattern = (TempRoot() / "zephra_bb_fuzz_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "./";
  const fs::path catalog = fs::read_symlink("/proc/self/exe").parent_path() / "ZephraDB.db";
  std::error_code ec;
  if (!fs::copy_file(catalog, fs::path(pattern) / "ZephraDB.db", ec)) {
    std::fprintf(stderr, "zephra_bb_fuzz: no catalogue %s\n", catalog.c_str());
    fs::remove_all(pattern, ec);
    std::exit(1);
  }
  return pattern + "/";
}

// Removes the temporary folder when the run ends.
struct TFolderCleanup {
  std::string folder;
  ~TFolderCleanup() {
    std::error_code ec;
    if (folder.size() > 1) fs::remove_all(folder, ec);
  }
};

zephra::TZephraBB& Library() {
  static TFolderCleanup cleanup;
  static std::unique_ptr<zephra::TZephraBB> library = [] {
    cleanup.folder = MakeFolder();
    // One input at a time on one thread: the search checks its candidates in one loop,
    // without a worker engine per core for every input.
    zephra::SetSearchWorkersForTests(1);
    // A search still finds its candidates in the catalogue and loads and computes the
    // first ones; checking every candidate of the catalogue for every input would leave
    // the fuzzer a few inputs a second.
    zephra::SetSearchCandidatesForTests(2);
    auto bb = std::make_unique<zephra::TZephraBB>(cleanup.folder);
    zephra::GuardedCall(*bb, "InitBB", [](zephra::TZephraBB& b) { b.InitBB(); });
    // The catalogue stays open from one input to the next (a command leaves open a
    // connection it found open): opening it reads its whole schema again. Only this
    // thread uses the connection, so it opens without SQLite's lock per call; and the
    // catalogue is this process's own copy, so SQLite keeps its file lock once taken
    // rather than taking it, checking for a journal and giving it back for every
    // statement (dozens of system calls per search).
    if (zephra::TZephra* engine = bb->State().Engine.get()) {
      engine->MyADOCom().SetOneThreadAtATime(true);
      zephra::TDBConnection* connection =
          engine->StartZephraConn() ? engine->MyADOCom().ADOConnection() : nullptr;
      if (connection) connection->Execute("PRAGMA locking_mode=EXCLUSIVE");
    }
    return bb;
  }();
  return *library;
}

// What a command leaves in the library for the next call (the loaded fan, the search's
// candidates and results, the lines of the request) is released at the end of each
// input: libFuzzer runs an input again, and then under leak detection, whenever it
// allocated more blocks than it freed, and without this about a quarter of all inputs
// ran twice. The catalogue connection with its prepared statements, the engine's
// caches and the lists loaded at start stay, as in a caller that keeps the library
// loaded; an input that adds to them still runs twice (now and then).
void ReleaseResults(zephra::TZephraBB& bb) {
  zephra::TCallState& state = bb.State();
  state.RequestLines.reset();
  zephra::TZephra* engine = state.Engine.get();
  if (!engine) return;
  engine->Clear();
  engine->SearchResult->ClearData();
  engine->CheckedFans->ClearData();
}

}  // namespace

// The library is set up (catalogue copied, lists loaded, connection opened) once before
// the fuzzer starts: its time then counts neither against the run's time limit nor in
// its inputs per second.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Library();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view request(reinterpret_cast<const char*>(data) + 2, size - 2);
  zephra::TRequestText::FromBytes(request);

  zephra::TZephraBB& bb = Library();
  const std::string& folder = bb.State().LibraryFolder;
  const bool xmlIn = (data[1] & 1) != 0;
  const bool xmlOut = (data[1] & 2) != 0;
  bb.SetInFile(folder + (xmlIn ? "request.xml" : "request.txt"));
  bb.SetOutFile(folder + (xmlOut ? "response.xml" : "response.txt"));
  zephra::WriteFileBytes(bb.State().RequestPath, request);
  const Command command = kCommands[data[0] % std::size(kCommands)];
  zephra::GuardedCall(bb, "fuzz", [command](zephra::TZephraBB& b) { (b.*command)(); });
  ReleaseResults(bb);
  return 0;
}
