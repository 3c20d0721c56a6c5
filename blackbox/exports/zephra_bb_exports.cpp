// The 15 C exports of the selection library. Each one converts its C arguments and
// calls one method of the library's single TZephraBB inside a guard: nothing thrown
// reaches the calling program; a failure that no rule names is answered with the
// error response (Type "Error"), and when even that cannot be written the call
// still returns normally.
#include <dlfcn.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "blackbox/export_guard.h"
#include "blackbox/zephra_bb.h"
#include "blackbox/zephra_bb_api.h"

namespace {

// The folder of the library's own file, as the dynamic loader loaded it.
std::string OwnFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr)
    return "./";
  std::error_code ec;
  const auto file = std::filesystem::absolute(info.dli_fname, ec);
  return (ec ? std::filesystem::path(info.dli_fname) : file).parent_path().string() + "/";
}

// The library's state: created when the library is loaded, freed when it is
// unloaded (a plain pointer, so that no exit handler frees it a second time).
zephra::TZephraBB* g_library = nullptr;

zephra::TZephraBB& TheLibrary() {
  if (g_library == nullptr) g_library = new zephra::TZephraBB(OwnFolder());
  return *g_library;
}

template <class Call>
void Guarded(const char* command, Call&& call) noexcept {
  try {
    zephra::GuardedCall(TheLibrary(), command, call);
  } catch (...) {  // the library itself could not be created
  }
}

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Loading sets the file names as SetInOutFiles does; unloading frees the state.
__attribute__((constructor)) void LoadLibrary() {
  try {
    TheLibrary();
  } catch (...) {
  }
}

__attribute__((destructor)) void UnloadLibrary() {
  zephra::TZephraBB* library = g_library;
  g_library = nullptr;
  delete library;  // the destructor swallows every failure
}

}  // namespace

// Only these functions are visible; the version script keeps everything else local.
#pragma GCC visibility push(default)
extern "C" {

uint8_t InitBB(void) {
  bool ready = false;
  Guarded("InitBB", [&](zephra::TZephraBB& bb) { ready = bb.InitBB(); });
  return ready ? 1 : 0;
}

void CloseBB(void) {
  Guarded("CloseBB", [](zephra::TZephraBB& bb) { bb.CloseBB(); });
}

void SetLanguage(int32_t langID) {
  Guarded("SetLanguage", [&](zephra::TZephraBB& bb) { bb.SetLanguage(langID); });
}

void SetInOutFiles(void) {
  Guarded("SetInOutFiles", [](zephra::TZephraBB& bb) { bb.SetInOutFiles(); });
}

void SetFilenames(const char* name) {
  Guarded("SetFilenames", [&](zephra::TZephraBB& bb) { bb.SetFilenames(Text(name)); });
}

void SetInFile(const char* path) {
  Guarded("SetInFile", [&](zephra::TZephraBB& bb) { bb.SetInFile(Text(path)); });
}

void SetOutFile(const char* path) {
  Guarded("SetOutFile", [&](zephra::TZephraBB& bb) { bb.SetOutFile(Text(path)); });
}

void GetMotors(void) {
  Guarded("GetMotors", [](zephra::TZephraBB& bb) { bb.GetMotors(); });
}

void GetCatalog(void) {
  Guarded("GetCatalog", [](zephra::TZephraBB& bb) { bb.GetCatalog(); });
}

void GetERP_States(void) {
  Guarded("GetERP_States", [](zephra::TZephraBB& bb) { bb.GetERP_States(); });
}

void SearchFans(void) {
  Guarded("SearchFans", [](zephra::TZephraBB& bb) { bb.SearchFans(); });
}

void GetFanData(void) {
  Guarded("GetFanData", [](zephra::TZephraBB& bb) { bb.GetFanData(); });
}

void GetBeltDrive(void) {
  Guarded("GetBeltDrive", [](zephra::TZephraBB& bb) { bb.GetBeltDrive(); });
}

void LoadAccessories(void) {
  Guarded("LoadAccessories", [](zephra::TZephraBB& bb) { bb.LoadAccessories(); });
}

void GetDLLVersion(void) {
  Guarded("GetDLLVersion", [](zephra::TZephraBB& bb) { bb.GetDLLVersion(); });
}

}  // extern "C"
#pragma GCC visibility pop
