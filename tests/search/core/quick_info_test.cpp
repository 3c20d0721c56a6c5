// Quick information of a result row and the CSV of a result list.

#include "search/core/quick_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "base/text/text_encoding.h"

namespace zephra {
namespace {

TEST(QuickInfo, BadgeOperatingPointAndDeviation) {
  TSearchRow r;
  r.CFan.Result = popInTolerance;
  r.CFan.OP_Airflow = 2010;
  r.CFan.OP_Pressure = 303;
  r.CFan.ERPState = 7;
  TQuickInfo info = QuickInfoOf(r, 2000, TQuickInfoRule::Always, "/nowhere/");
  EXPECT_EQ(info.Badge, TBadge::ErPReady);
  EXPECT_TRUE(info.ShowOP);
  EXPECT_EQ(info.OPAirflow, "2010");
  EXPECT_EQ(info.Deviation, "0.5 %");
  EXPECT_EQ(QuickInfoOf(r, 0, TQuickInfoRule::Always, "").Deviation, "");
  // the grid page and the expert search: nothing without a short description
  info = QuickInfoOf(r, 2000, TQuickInfoRule::WithShortDescription, "");
  EXPECT_FALSE(info.ShowOP);
  EXPECT_FALSE(info.ShowBadge);
  r.CFan.ShortDes = "KB1";
  r.CFan.ExFan = true;
  info = QuickInfoOf(r, 2000, TQuickInfoRule::WithShortDescription, "");
  EXPECT_TRUE(info.ShowOP);
  EXPECT_EQ(info.Badge, TBadge::Ex);
  r.CFan.Result = popReached;
  EXPECT_FALSE(QuickInfoOf(r, 2000, TQuickInfoRule::Always, "").ShowOP);
  r.CFan.ExFan = false;
  r.CFan.ERPState = 0;
  EXPECT_EQ(BadgeOf(r.CFan), TBadge::NotAffected);
  r.CFan.ERPState = 3;
  EXPECT_EQ(BadgeOf(r.CFan), TBadge::None);
  // compliant only at the target in force: a ventilation unit's fan at the 2016 target
  // alone (6) is not, at the 2018 target (7) it is, as a fan at its 2015 target (5)
  for (const auto& [state, badge] :
       {std::pair{5, TBadge::ErPReady}, std::pair{6, TBadge::None}, std::pair{7, TBadge::ErPReady},
        std::pair{8, TBadge::None}, std::pair{99, TBadge::None}}) {
    r.CFan.ERPState = state;
    EXPECT_EQ(BadgeOf(r.CFan), badge) << state;
  }
}

TEST(QuickInfo, PictureOnlyWhenTheFileExists) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zephra_quick_info";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "entry.png") << "x";
  const std::string folder = dir.string() + "/";
  TSearchRow r;
  r.HasEntry = true;
  r.PicFile = "entry.png";
  EXPECT_EQ(QuickInfoOf(r, 0, TQuickInfoRule::Always, folder).Picture, folder + "entry.png");
  r.CFan.CatPic = "missing.png";  // the row's own picture comes first
  EXPECT_EQ(QuickInfoOf(r, 0, TQuickInfoRule::Always, folder).Picture, "");
  r.CFan.CatPic.clear();
  r.HasEntry = false;
  EXPECT_EQ(QuickInfoOf(r, 0, TQuickInfoRule::Always, folder).Picture, "");
  std::filesystem::remove_all(dir);
}

TEST(ResultCsv, QuotedFieldsInUtf16WithBom) {
  const std::string csv =
      ResultListCsv({"Typ", "Preis"}, {{"RBN 400", "1,234.00 \u20ac"}, {"A \"B\"", "x"}});
  ASSERT_GE(csv.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(csv[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(csv[1]), 0xFE);
  EXPECT_EQ(DecodeText(csv), "Typ,Preis\r\nRBN 400,\"1,234.00 \u20ac\"\r\n\"A \"\"B\"\"\",x\r\n");
}

}  // namespace
}  // namespace zephra
