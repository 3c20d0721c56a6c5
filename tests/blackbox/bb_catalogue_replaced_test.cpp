// A catalogue replaced between two search calls of one initialised library: the second
// call answers from the new catalogue, whether the file was renamed over the old one or
// written over it. With check workers (kept from the first call, with their connections)
// the responses are those of the single loop, whose engine opens the catalogue anew for
// every call. The old catalogue has fewer fan types than the new one from the same
// generator seed: the lists that InitBB loads (motors, currencies, translations) stay
// until the library is unloaded, so they are the same in both.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "base/run_mode.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/zephra_bb.h"
#include "tests/support/search_setup.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

constexpr char kCatalogue[] = "ZephraDB.db";

const TGeneratedCatalogue& CatalogueOf(int types) {
  static std::map<int, std::unique_ptr<TGeneratedCatalogue>> catalogues;
  auto& catalogue = catalogues[types];
  if (!catalogue) catalogue = std::make_unique<TGeneratedCatalogue>(types);
  return *catalogue;
}

constexpr int kOldTypes = 30, kNewTypes = 60;

std::string Request() {
  return JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=3000", "Pressure=300",
                   "GetSingleData=1", "[Motor]", "SelectMotor=1"});
}

// The response of one SearchFans call of bb on the request.
std::string Search(TZephraBB& bb, const TTempFolder& files, const std::string& name) {
  files.WriteFile("In.txt", Request());
  bb.SetInFile(files.PathOf("In.txt"));
  bb.SetOutFile(files.PathOf(name));
  bb.SearchFans();
  return files.ReadFile(name);
}

enum TReplacement { rpRenamedOver, rpWrittenOver };

struct TResponses {
  std::string Before, After;
};

// The responses of a library on the old catalogue before and after it is replaced.
TResponses SearchAcrossReplacement(TReplacement replacement, int workerCount) {
  const TSearchWorkers workers(workerCount);
  TTempFolder library, files;
  fs::copy_file(fs::path(CatalogueOf(kOldTypes).Folder()) / kCatalogue, library.PathOf(kCatalogue));
  const fs::path replacing = fs::path(CatalogueOf(kNewTypes).Folder()) / kCatalogue;
  TZephraBB bb(library.Folder());
  TResponses responses;
  if (!bb.InitBB()) return responses;
  responses.Before = Search(bb, files, "before.txt");
  if (replacement == rpRenamedOver) {
    fs::copy_file(replacing, library.PathOf("new.db"));
    fs::rename(library.PathOf("new.db"), library.PathOf(kCatalogue));
  } else {
    fs::copy_file(replacing, library.PathOf(kCatalogue), fs::copy_options::overwrite_existing);
  }
  responses.After = Search(bb, files, "after.txt");
  bb.CloseBB();
  SetRunMode(TRunMode::rmProgram);
  return responses;
}

class BBCatalogueReplaced : public ::testing::TestWithParam<std::tuple<TReplacement, int>> {};

TEST_P(BBCatalogueReplaced, SecondCallAnswersFromTheNewCatalogue) {
  const auto [replacement, workerCount] = GetParam();
  const TResponses single = SearchAcrossReplacement(replacement, 1);
  ASSERT_FALSE(single.Before.empty());
  ASSERT_NE(single.After, single.Before) << "the new catalogue answers as the old one";
  const TResponses kept = SearchAcrossReplacement(replacement, workerCount);
  EXPECT_EQ(kept.Before, single.Before);
  EXPECT_EQ(kept.After, single.After);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, BBCatalogueReplaced,
    ::testing::Combine(::testing::Values(rpRenamedOver, rpWrittenOver), ::testing::Values(2, 8)),
    [](const ::testing::TestParamInfo<std::tuple<TReplacement, int>>& info) {
      return std::string(std::get<0>(info.param) == rpRenamedOver ? "RenamedOver" : "WrittenOver") +
             "Workers" + std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace zephra::test
