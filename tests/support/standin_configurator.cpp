// A stand-in for the external air-handling-unit configurator, for the tests that start
// it: records the arguments it was started with, a line "--", and the text of the file
// its first argument names into "configurator.record" beside that file. The record is
// written under another name first and then renamed, so a test sees all of it or none.

#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ostringstream record;
  for (int i = 1; i < argc; ++i) record << argv[i] << '\n';
  record << "--\n";
  std::ifstream handedOver(argv[1], std::ios::binary);
  if (handedOver) record << handedOver.rdbuf();
  const std::filesystem::path folder = std::filesystem::path(argv[1]).parent_path();
  const std::filesystem::path part = folder / "configurator.record.part";
  {
    std::ofstream out(part, std::ios::binary);
    out << record.str();
    if (!out) return 1;
  }
  std::error_code ec;
  std::filesystem::rename(part, folder / "configurator.record", ec);
  return ec ? 1 : 0;
}
