// zephra-catgen: writes the synthetic sample catalogue.
//   zephra-catgen [--types N] [--seed S] [--out DIR] [--date YYYY-MM-DD] [--no-pictures]
//                 [--archive-password PW]
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/catgen/catalogue_generator.h"
#include "tools/catgen/sqlite_db.h"

namespace {

// Returns the exit status, so main can end with it directly; a failed generation ends with 1
// instead.
int Usage() {
  std::cerr << "usage: zephra-catgen [--types N] [--seed S] [--out DIR] [--date YYYY-MM-DD] "
               "[--no-pictures] "
               "[--archive-password PW]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zephra::catgen;
  GeneratorOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The one option without a value has to be handled before the value is fetched, or it would
    // swallow the next argument.
    if (arg == "--no-pictures") {
      options.pictures = false;
      continue;
    }
    // An unknown word at the end of the line also lands here, as every other option needs a value.
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    // std::stoi and std::stoull throw on text that is no number or is out of range; both cases end
    // in the usage text.
    try {
      if (arg == "--types") {
        options.plan.types = std::stoi(value);
        if (options.plan.types < 1) return Usage();
      } else if (arg == "--seed") {
        options.plan.seed = std::stoull(value);
      } else if (arg == "--out") {
        options.outDir = value;
      } else if (arg == "--archive-password") {
        options.archivePassword = value;
      } else if (arg == "--date") {
        if (!ParseIsoDate(value, options.date)) return Usage();
      } else {
        return Usage();
      }
    } catch (const std::exception&) {
      return Usage();
    }
  }
  try {
    // A steady clock keeps the reported duration right even if the system time is changed
    // meanwhile.
    const auto start = std::chrono::steady_clock::now();
    const GeneratorReport report = GenerateCatalogue(options);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::cout << "zephra-catgen: " << report.types << " fan types in " << report.series
              << " series written to " << options.outDir.string() << " in " << ms.count()
              << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "zephra-catgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
