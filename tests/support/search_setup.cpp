/*
 * Sets up repeatable searches and checks their output against stored results. A generated
 * catalogue supplies the folder, TSearchSetup loads the lists from it and prepares the engine, and
 * TSearchWorkers fixes the number of workers for a scope. CompareWithGolden takes the resulting
 * text and either stores it anew or reports where it departs from the file.
 */
#include "tests/support/search_setup.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/db/connection_params.h"
#include "base/text/date_time.h"
#include "base/text/text_encoding.h"
#include "engine/fan_search.h"
#include "tools/catgen/catalogue_generator.h"

namespace zephra::test {

TGeneratedCatalogue::TGeneratedCatalogue(int Types, std::uint64_t Seed) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zephra-catalogue-XXXXXX").string();
  // mkdtemp replaces the six X in place and creates the folder, so from here on pattern holds the
  // real path. It is a writable string for that reason.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern + "/";
  catgen::GeneratorOptions options;
  options.plan.types = Types;
  options.plan.seed = Seed;
  options.outDir = pattern;
  options.date = EncodeDate(2024, 1, 15);  // stored results must not age with the calendar
  options.pictures = false;
  catgen::GenerateCatalogue(options);
}

TGeneratedCatalogue::~TGeneratedCatalogue() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void ConnectCatalogue(TConnectionOwner& Owner, const std::string& Folder,
                      const std::string& Table) {
  Owner.SetProvider(kProviderJet);
  Owner.SetSource(Folder);
  Owner.SetCatalog("ZephraDB.mdb");
  Owner.SetDBMode(TDBmode::dbmRead);
  if (!Table.empty()) Owner.SetTable(Table);
}

TSearchSetup::TSearchSetup(const std::string& Folder) {
  ConnectCatalogue(Currencies, Folder, "Currency_Data");
  Currencies.LoadFromDB();
  ConnectCatalogue(Motors, Folder, "Motor_Kennungen");
  Motors.LoadFromDB();
  ConnectCatalogue(Engine, Folder);
  // The lists are members declared before the engine, so they outlive it and these pointers stay
  // valid. The setup must not be copied or moved, as the pointers would still lead to the old
  // object.
  Engine.Currencies = &Currencies;
  Engine.ListOfMotors = &Motors;
  Engine.SetCurrencyID(Currencies.GetEURID());
  TSearchFilter filter;
  filter.Clear();
  filter.MotorID = -1;
  Engine.SetSearchFilter(filter);
  Engine.SetVolFact(1);
  Engine.SetPresFact(1);
  Engine.SetFanCount(1);
  Engine.SetSelectMotor(true);
}

TSearchWorkers::TSearchWorkers(int Count) { SetSearchWorkersForTests(Count); }
// Goes back to 0, not to the count set before, so these scopes must not be nested.
TSearchWorkers::~TSearchWorkers() { SetSearchWorkersForTests(0); }

bool RenewingGolden() {
  const char* value = getenv(kRenewGoldenVariable);
  return value != nullptr && std::string(value) == "1";
}

namespace {

// The lines of a response, decoded when it is UTF-16.
std::vector<std::string> ResponseLines(const std::string& Bytes) {
  std::vector<std::string> lines;
  std::istringstream in(DecodeText(Bytes));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether two lines are the same but for numbers within the relative tolerance.
bool SameWithin(const std::string& A, const std::string& B, double RelTolerance) {
  const char *a = A.data(), *endA = a + A.size();
  const char *b = B.data(), *endB = b + B.size();
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (a != endA && b != endB) {
    // Numbers are compared by value, all else character by character, a minus sign included. With
    // a tolerance of 0.01, "p=100.0" and "p=100.1" match, since 0.1 is below 1.001. Starting at a
    // digit ensures that from_chars moves both pointers on.
    if (digit(*a) && digit(*b)) {
      double x = 0, y = 0;
      const auto readA = std::from_chars(a, endA, x);
      const auto readB = std::from_chars(b, endB, y);
      if (std::fabs(x - y) > RelTolerance * std::max(std::fabs(x), std::fabs(y))) return false;
      a = readA.ptr;
      b = readB.ptr;
    } else if (*a++ != *b++) {
      return false;
    }
  }
  return a == endA && b == endB;
}

}  // namespace

std::string CompareWithGolden(const std::string& Path, const std::string& Actual,
                              double RelTolerance) {
  if (RenewingGolden()) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Actual;
    return {};
  }
  std::ifstream in(Path, std::ios::binary);
  if (!in) return "no stored results in " + Path + " (tools/renew_golden.sh writes them)";
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (stored == Actual) return {};
  if (RelTolerance > 0) {
    const std::vector<std::string> a = ResponseLines(stored), b = ResponseLines(Actual);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && SameWithin(a[i], b[i], RelTolerance)) ++i;
    // Both must be used up, so a missing or additional line counts as a difference.
    if (i == a.size() && i == b.size()) return {};
  }
  std::size_t at = 0, line = 1;
  while (at < stored.size() && at < Actual.size() && stored[at] == Actual[at])
    if (stored[at++] == '\n') ++line;
  const std::size_t from = stored.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t start = from == std::string::npos ? 0 : from + 1;
  auto lineAt = [start](const std::string& text) {
    // Without a further newline the count becomes very large and substr stops at the end of the
    // text.
    return text.substr(start, text.find('\n', start) - start);
  };
  return Path + " differs at line " + std::to_string(line) + " (" + std::to_string(stored.size()) +
         " bytes stored, " + std::to_string(Actual.size()) + " made)\n  stored: " + lineAt(stored) +
         "\n  made:   " + lineAt(Actual);
}

}  // namespace zephra::test
