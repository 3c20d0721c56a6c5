#pragma once

// The input of a fuzz target as a file, for readers that take a file name: written
// to the same place in memory-backed storage on every call (kept per process).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace zephra {

inline std::string FuzzInputFile(const std::string& name, const std::uint8_t* data,
                                 std::size_t size) {
  static const std::string folder = [] {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path dir = base / ("zephra_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
  }();
  const std::string path = folder + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace zephra
