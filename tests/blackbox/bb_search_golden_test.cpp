// The library's complete search responses (text and XML) on a generated catalogue of 200
// fan types, at the search benchmark's four duty points and one open-count fan-grid
// request, against the responses stored from the plain single loop: byte for byte the
// same for every number of check workers (the 32-bit library: within the last written
// digit). tools/renew_golden.sh stores them anew when the catalogue generator changes on
// purpose.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/run_mode.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/zephra_bb.h"
#include "build_paths.h"
#include "tests/support/search_setup.h"

namespace zephra::test {
namespace {

constexpr int kTypes = 200;

struct TGoldenRequest {
  const char* Name;
  std::string Text;
};

// The fan-grid request first: the fixed-count ones after it answer as a fresh library
// does, whatever its last candidates left in the library's engine (their motors' power
// unit among it).
std::vector<TGoldenRequest> Requests() {
  // Fan grids in a 2 m x 2 m opening: every fan count tried, installation loss added and
  // the tolerance window raised with it.
  std::vector<TGoldenRequest> requests{
      {"grid_8000_400",
       JoinCrLf({"[Fan]", "Count=0", "[OperatingPoint]", "Airflow=8000", "Pressure=400",
                 "minusTol=5", "plusTol=15", "[Motor]", "SelectMotor=1", "[Geometry]", "Unit=0",
                 "Width=2000", "Height=2000", "InstallPressureDrop=1"})}};
  struct TPoint {
    const char *Name, *Vol, *dp;
  };
  for (const TPoint& p : {TPoint{"1500_120", "1500", "120"}, TPoint{"3000_600", "3000", "600"},
                          TPoint{"5000_300", "5000", "300"}, TPoint{"10000_800", "10000", "800"}})
    requests.push_back(
        {p.Name, JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=" + std::string(p.Vol),
                           "Pressure=" + std::string(p.dp), "GetSingleData=1", "[Motor]",
                           "SelectMotor=1"})});
  return requests;
}

const TGeneratedCatalogue& Catalogue() {
  static const auto catalogue = std::make_unique<TGeneratedCatalogue>(kTypes);
  return *catalogue;
}

class BBSearchGolden : public ::testing::TestWithParam<int> {};

TEST_P(BBSearchGolden, ResponsesOf200Types) {
  if (RenewingGolden() && GetParam() != 1) GTEST_SKIP() << "stored from the single loop";
  const TSearchWorkers workers(GetParam());
  TTempFolder files;
  TZephraBB bb(Catalogue().Folder());
  ASSERT_TRUE(bb.InitBB());
  const std::string stored = std::string(ZEPHRA_TEST_SOURCE_DIR) + "/golden/search_" +
                             std::to_string(kTypes) + "_seed" +
                             std::to_string(kSearchCatalogueSeed) + "/";
  for (const TGoldenRequest& request : Requests()) {
    for (const char* extension : {".txt", ".xml"}) {
      const std::string name = std::string(request.Name) + extension;
      SCOPED_TRACE(name);
      files.WriteFile("In.txt", request.Text);
      bb.SetInFile(files.PathOf("In.txt"));
      bb.SetOutFile(files.PathOf(name));
      bb.SearchFans();
      EXPECT_EQ(CompareWithGolden(stored + name, files.ReadFile(name), kCrossBuildTolerance), "")
          << "catalogue of " << kTypes << " types from generator seed " << kSearchCatalogueSeed;
    }
  }
  bb.CloseBB();
  SetRunMode(TRunMode::rmProgram);
}

static_assert(kSearchCatalogueSeed == 1, "the instance name names the seed");
INSTANTIATE_TEST_SUITE_P(Seed1, BBSearchGolden, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Workers" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zephra::test
