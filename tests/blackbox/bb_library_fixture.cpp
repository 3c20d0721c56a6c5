/*
 * Gives the library tests a private folder, a freshly loaded copy of the library in it, and short
 * calls to its exports. TLoadedLibrary is itself a TTempFolder, so the folder exists before the
 * library is copied in and is removed after it is unloaded. Requests and responses travel as files
 * in that folder: a test writes a request, calls an export by name through Symbol, and reads the
 * response back. InitBB has to find a catalogue next to the library, so a test that passes
 * withCatalog=false writes its own first.
 */
#include "blackbox/bb_library_fixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/run_mode.h"
#include "base/text/text_encoding.h"
#include "build_paths.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {

namespace fs = std::filesystem;

namespace {

std::string MakeTempFolder() {
  // mkdtemp replaces the six X in place, so the pattern must be a writable string that ends in
  // them.
  std::string pattern = (fs::temp_directory_path() / "zephra_bb_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern + "/";
}

}  // namespace

TTempFolder::TTempFolder() : folder_(MakeTempFolder()) {}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  // The error_code overload reports a failure instead of throwing, which a destructor must not do.
  fs::remove_all(folder_, ec);
}

TLoadedLibrary::TLoadedLibrary(bool withCatalog) {
  const fs::path library(ZEPHRA_BB_LIBRARY);
  // dlopen hands back the already loaded image for the same file; a copy under its own path gets
  // globals of its own.
  fs::copy_file(library, PathOf(library.filename().string()));
  if (withCatalog) fs::copy_file(SampleCatalogueFile("ZephraDB.db"), PathOf("ZephraDB.db"));
  handle_ = dlopen(PathOf(library.filename().string()).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
}

TLoadedLibrary::~TLoadedLibrary() {
  // Runs before the base destructor, so the library is unloaded before its folder is deleted.
  if (handle_ != nullptr) dlclose(handle_);
}

void TTempFolder::WriteFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TTempFolder::ReadFile(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  // The marker keeps a missing response apart from an empty one and shows its name in a failed
  // comparison.
  if (!in) return "<missing " + std::string(name) + ">";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TTempFolder::Exists(std::string_view name) const { return fs::exists(PathOf(name)); }

void TTempFolder::Remove(std::string_view name) const { fs::remove(PathOf(name)); }

std::string TTempFolder::ReadText(std::string_view name) const {
  return DecodeText(ReadFile(name));
}

void* TLoadedLibrary::Symbol(const char* name) const {
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + name);
  return symbol;
}

uint8_t TLoadedLibrary::InitBB() const {
  return reinterpret_cast<uint8_t (*)()>(Symbol("InitBB"))();
}

void TLoadedLibrary::Call(const char* name) const { reinterpret_cast<void (*)()>(Symbol(name))(); }

void TLoadedLibrary::Call(const char* name, const char* text) const {
  reinterpret_cast<void (*)(const char*)>(Symbol(name))(text);
}

void TLoadedLibrary::SetLanguage(int32_t langID) const {
  reinterpret_cast<void (*)(int32_t)>(Symbol("SetLanguage"))(langID);
}

TLibraryRunMode::TLibraryRunMode() { SetRunMode(TRunMode::rmLibrary); }
// Sets rmProgram whatever the mode was before, so these scopes are not meant to be nested.
TLibraryRunMode::~TLibraryRunMode() { SetRunMode(TRunMode::rmProgram); }

std::string JoinCrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  // The last line gets its CR LF too, as the responses compared with it do.
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace zephra::test
