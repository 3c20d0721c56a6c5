// A stand-in for the external air-handling-unit configurator, for the tests that start
// it: records the arguments it was started with, a line "--", and the text of the file
// its first argument names into "configurator.record" beside that file. The record is
// written under another name first and then renamed, so a test sees all of it or none.
// While a file "configurator.hold" lies beside the handed-over file, it stays running
// after the record (at most a minute), as the real configurator stays open.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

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
  if (ec) return 1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::filesystem::exists(folder / "configurator.hold") &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return 0;
}
