// The curve-point export's rules: point count, written points and the file's bytes.

#include "viewer/core/curve_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zephra {
namespace {

TEST(CurveExport, PointCountFromTheInput) {
  EXPECT_EQ(CurveExportPointCount(false, "25"), 10);  // cancel: 11 points
  EXPECT_EQ(CurveExportPointCount(true, "0"), 0);     // one point
  EXPECT_EQ(CurveExportPointCount(true, "25"), 25);
  EXPECT_EQ(CurveExportPointCount(true, "many"), 10);
  EXPECT_EQ(CurveExportPointCount(true, "45"), kCurveExportMaxCount);
}

// Inside flags of the points 0..N as "x" (inside) and "." (outside).
std::vector<bool> Flags(const std::string& pattern) {
  std::vector<bool> flags;
  for (const char c : pattern) flags.push_back(c == 'x');
  return flags;
}

TEST(CurveExport, WrittenPointsFramedByOneOutsidePointEachSide) {
  const struct {
    const char* inside;
    std::vector<int> written;
  } cases[] = {
      {"...xxxx....", {2, 3, 4, 5, 6, 7}},  // points 3-6 inside
      {"xxxxxxxxxxx", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"...........", {}},
      {"xx.xx", {0, 1, 2}},  // the first outside point ends the curve
      {"....x", {3, 4}},
      {"x", {0}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inside);
    EXPECT_EQ(CurveExportPoints(Flags(c.inside)), c.written);
  }
}

TEST(CurveExport, TabsCrLfQuotingAndWindows1252) {
  const std::string bytes = CurveExportFile(
      {{"SERIE", "FANNAME", "DENSITY"}, {"Lüfter", "WAX \"250\"", "1,2"}, {"a\tb", "", "x"}, {}});
  EXPECT_EQ(bytes,
            "SERIE\tFANNAME\tDENSITY\r\n"
            "L\xFC"
            "fter\t\"WAX \"\"250\"\"\"\t1,2\r\n"
            "\"a\tb\"\t\tx\r\n"
            "\r\n");
}

}  // namespace
}  // namespace zephra
