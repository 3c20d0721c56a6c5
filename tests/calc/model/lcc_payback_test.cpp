// Payback comparisons between current and new groups.

#include <gtest/gtest.h>

#include "calc/model/lcc.h"
#include "tests/support/lcc_fixture.h"

namespace zephra {
namespace {

using lcc_fixture::AddFan;
using lcc_fixture::SetRates;

// Groups whose annual costs are maintenance only and whose start-up costs are the
// investment: current against new.
struct TPaybackCase {
  const char* Name;
  double CurAnnual, CurStart, NewAnnual, NewStart;
  bool NoNewGroup;
  double Payback;
};

class LccPaybackTest : public ::testing::TestWithParam<TPaybackCase> {};

TEST_P(LccPaybackTest, YearsUntilTheNewFansPayBack) {
  const TPaybackCase& c = GetParam();
  TLCC model;
  SetRates(model, 0.2, 400, 10);
  AddFan(model.Items.AddItem(), {0, 0, 0, c.CurAnnual, 0, c.CurStart});
  AddFan(model.Items.AddItem(), {0, 0, 0, c.NewAnnual, 0, c.NewStart});
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {1};
  if (!c.NoNewGroup) roi.NewGroups = {2};
  EXPECT_DOUBLE_EQ(roi.CalcRoI(), c.Payback);
  EXPECT_DOUBLE_EQ(roi.ReturnOfInvest(), c.Payback);
}

INSTANTIATE_TEST_SUITE_P(Cases, LccPaybackTest,
                         ::testing::Values(
                             // (2000 − 0) / (1200 − 700)
                             TPaybackCase{"PaysBackIn4Years", 1200, 0, 700, 2000, false, 4},
                             TPaybackCase{"NewCostsMorePerYear", 1000, 0, 1100, 2000, false, 0},
                             // no finite payback: 0, shown as "-"
                             TPaybackCase{"EqualAnnualCosts", 1000, 0, 1000, 2000, false, 0},
                             TPaybackCase{"NoNewGroup", 1200, 0, 700, 2000, true, 0},
                             // (1000 − 3000) / (1200 − 700): cheaper to buy
                             TPaybackCase{"CheaperNewSet", 1200, 3000, 700, 1000, false, -4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Current 3.0 kW for 16 h × 300 d = 14400 kWh at 0.25: 3600 + 400 maintenance = 4000 a
// year, 40000 in 10 years, 5760 kg CO2 a year at 400 g/kWh. New 2.0 kW: 9600 kWh, 2400 +
// 200 = 2600 a year, start-up 5000 + 700, 26000 + 5700 = 31700, 3840 kg a year.
TEST(LccComparisonTest, SavingCO2AndPayback) {
  TLCC model;
  SetRates(model, 0.25, 400, 10);
  AddFan(model.Items.AddItem(), {3.0, 16, 300, 400, 0, 0});
  AddFan(model.Items.AddItem(), {2.0, 16, 300, 200, 700, 5000});
  model.Items.AddItem();  // group 3, empty
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {1, 9};  // 9 names no group: adds nothing
  roi.NewGroups = {2, 3};
  EXPECT_DOUBLE_EQ(roi.CalcCosts(), 8300);  // 40000 − 31700
  EXPECT_NEAR(roi.CalcCO2(), 19200, 1e-9);  // (5760 − 3840) × 10
  EXPECT_DOUBLE_EQ(roi.CalcRoI(), 4.07);    // 5700 / (4000 − 2600) = 4.071
  roi.CalcGroupData();
  EXPECT_DOUBLE_EQ(roi.CG_AnnualCosts(), 4000);
  EXPECT_DOUBLE_EQ(roi.CG_Costs(), 40000);
  EXPECT_NEAR(roi.CG_AnnualCO2(), 5760, 1e-9);
  EXPECT_DOUBLE_EQ(roi.NG_StartUpCosts(), 5700);
  EXPECT_DOUBLE_EQ(roi.NG_Costs(), 31700);
  EXPECT_NEAR(roi.NG_CO2(), 38400, 1e-9);

  // The figures follow the groups on every call.
  model.SetElectricityRate(0.3);
  EXPECT_DOUBLE_EQ(roi.CalcCosts(), 8300 + 10 * (14400 - 9600) * 0.05);
}

TEST(LccComparisonTest, RemovingGroupNumbers) {
  TLCC model;
  TRoI& a = model.RoI_Items.AddItem();
  TRoI& b = model.RoI_Items.AddItem();
  a.CurGroups = {1, 2, 1};
  a.NewGroups = {3};
  b.CurGroups = {3};
  b.NewGroups = {2, 4};
  a.RemoveCGroup(1);  // the last one
  EXPECT_EQ(a.CurGroups, (std::vector<int>{1, 2}));
  a.RemoveNGroup(7);  // absent: nothing
  EXPECT_TRUE(a.CheckNGroup(3));
  EXPECT_FALSE(a.CheckCGroup(3));
  model.RoI_Items.RemoveID(2);
  model.RoI_Items.RemoveID(3);
  EXPECT_EQ(a.CurGroups, (std::vector<int>{1}));
  EXPECT_TRUE(a.NewGroups.empty());
  EXPECT_TRUE(b.CurGroups.empty());
  EXPECT_EQ(b.NewGroups, (std::vector<int>{4}));
  EXPECT_DOUBLE_EQ(a.CalcCosts(), 0);  // an emptied list shows 0 everywhere
  EXPECT_DOUBLE_EQ(a.CalcCO2(), 0);
}

}  // namespace
}  // namespace zephra
