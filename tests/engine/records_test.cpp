/*
 * Checks the plain records and lists the engine passes around: what they hold when new, cleared or
 * copied, and three small calculations on them (sale price, highest motor frequency, merged
 * category text). Cleared is not the same as zeroed, and some copies leave a field out or append
 * rather than replace, so targets are often filled with odd values first to see what survives.
 * Assign on the list types builds new items instead of sharing pointers.
 */
#include <gtest/gtest.h>

#include "base/aibn_data.h"
#include "engine/add_files.h"
#include "engine/checked_fans.h"
#include "engine/operating_point.h"
#include "engine/zephra_records.h"

namespace zephra {
namespace {

// A new TToleranz and a cleared one differ: minus starts at 0, but Clear() sets it to -1. Code
// that tests for either value must know which state it got.
TEST(RecordsClear, ToleranceAndFilterDefaults) {
  TToleranz fresh;
  EXPECT_EQ(fresh.minus, 0);
  TToleranz tol;
  tol.used = true;
  tol.maxdp = 7;
  tol.Clear();
  EXPECT_FALSE(tol.used);
  EXPECT_EQ(tol.minus, -1);
  EXPECT_EQ(tol.plus, -1);
  EXPECT_EQ(tol.maxdp, 0);

  TSearchFilter f;
  f.Freq = "50";
  f.MotorID = 4;
  f.ERP_Status = 5;
  f.minNGrade = 3;
  f.Clear();
  EXPECT_EQ(f.Freq, "");
  EXPECT_EQ(f.MotorID, 0);
  EXPECT_EQ(f.ERP_Status, -1);
  EXPECT_EQ(f.minNGrade, 0);
}

TEST(RecordsCopy, SearchFilterAssignKeepsTargetGrade) {
  TSearchFilter src;
  src.Freq = "5";
  src.VoltLimit = "400";
  src.ERP_Status = 3;
  src.minNGrade = 3;
  TSearchFilter dst;
  // The target keeps its own 1.5, and dst2 below stays at 0, though the source holds 3: neither
  // way of copying hands over minNGrade.
  dst.minNGrade = 1.5;
  dst.Assign(src);
  EXPECT_EQ(dst.Freq, "5");
  EXPECT_EQ(dst.VoltLimit, "400");
  EXPECT_EQ(dst.ERP_Status, 3);
  EXPECT_EQ(dst.minNGrade, 1.5);
  TSearchFilter dst2;
  CopySearchFilter(src, dst2);
  EXPECT_EQ(dst2.minNGrade, 0);
}

TEST(RecordsClear, MotorAndNominalDataKeepTheirSpecialDefaults) {
  TMotorDaten m;
  m.eta = 0.5;
  m.max_Rabatt = 20;
  m.ArtNr = "M1";
  m.PwrSystem = puHP;
  ClearMotorDaten(m);
  EXPECT_EQ(m.eta, 1.0);
  // A cap of 100 limits no discount up to 100 %, where a cleared value of 0 would cut each
  // discount to nothing.
  EXPECT_EQ(m.max_Rabatt, 100);
  EXPECT_EQ(m.ArtNr, "");
  EXPECT_EQ(m.PwrSystem, puKW);

  TNominalData n;
  n.minT1 = 5;
  n.ControlTyp = ctFUFreq;
  n.ERP.State = 5;
  n.U = "230";
  ClearNominalData(n);
  EXPECT_EQ(n.minT1, -1000);
  EXPECT_EQ(n.minT2, -1000);
  EXPECT_EQ(n.ControlTyp, ctVoltage);
  EXPECT_EQ(n.ERP.State, -1);
  EXPECT_EQ(n.U, "");

  TFGData g;
  g.FreeWidth = 100;
  ClearFGData(g);
  EXPECT_EQ(g.FreeWidth, 0);
  EXPECT_TRUE(g.ExtVentilation);
  EXPECT_EQ(g.RailSystem, rasBoth);
  EXPECT_EQ(g.GeoSystem, gsmm);

  TAIBNData a;
  a.ID = "P1";
  a.kmZone2 = 40;
  a.Zone3 = 1.5;
  ClearAIBNData(a);
  EXPECT_EQ(a.ID, "");
  EXPECT_EQ(a.kmZone2, 0);
  EXPECT_EQ(a.Zone3, 0);
}

struct SalePriceCase {
  double price, discount, maxDiscount;
  bool discountable;
  double expected;
};

// The lower of discount and max_Rabatt applies: 15 against a cap of 10 gives 200 * 0.90 = 180, and
// 33 against 100 gives 99.99 * 0.67. Rounding belongs to the discount step, so a price that gets
// no discount comes back as stored, as do 0 and -1.
TEST(MotorSalePrice, Table) {
  const SalePriceCase cases[] = {
      {200, 15, 10, true, 180.00},      // capped by max_Rabatt
      {200, 15, 10, false, 200},        // not discountable
      {200, 5, 10, true, 190},          // below the cap
      {200.555, 0, 10, true, 200.555},  // no discount: unrounded
      {-1, 15, 10, true, -1},           // price on request
      {0, 15, 10, true, 0},
      {99.99, 33, 100, true, 66.99},  // 66.9933 rounded to two decimals
  };
  for (const auto& c : cases) {
    TMotorDaten m;
    m.HK_Preis = c.price;
    m.max_Rabatt = c.maxDiscount;
    m.Rabattfaehig = c.discountable;
    EXPECT_DOUBLE_EQ(m.SalePrice(c.discount), c.expected)
        << c.price << " " << c.discount << " " << c.maxDiscount;
  }
}

TEST(MotorMaxFreq, Table) {
  struct Case {
    double f, maxN, nNenn, expected;
  };
  const Case cases[] = {
      {50, 3000, 2900, 52},  // 51.72
      {50, 3000, 0, 50},     // no rated speed
      {50, 0, 2900, 50},     // no highest speed
      {0, 3000, 2900, 0},    // no frequency
      {50, 3030, 3000, 50},  // 50.5: ties to even
      {50, 3090, 3000, 52},  // 51.5: ties to even
  };
  for (const auto& c : cases) {
    TMotorDaten m;
    m.f = c.f;
    m.maxN = c.maxN;
    m.NNenn = c.nNenn;
    // A value no row expects, so a row in which SetMotorMaxFreq left maxF alone would fail.
    m.maxF = -7;
    SetMotorMaxFreq(m);
    EXPECT_EQ(m.maxF, c.expected) << c.f << " " << c.maxN << " " << c.nNenn;
  }
}

TEST(RecordsCopy, TLSDataAppendsStepsToTheExistingOnes) {
  TTLSData src;
  src.Typ = "TLS-1";
  src.RevDoor = true;
  for (int i = 1; i <= 3; ++i)
    src.TSteps.push_back({i, 100.0 * i, 50, 45, "", "", "", "S3-" + std::to_string(i)});
  TTLSData dst;
  dst.Typ = "old";
  dst.TSteps.push_back({7, 1, 1, 1, "", "", "", "keep"});
  dst.TSteps.push_back({8, 1, 1, 1, "", "", "", "keep"});
  // Typ and RevDoor are overwritten, but steps go behind the two already there: 2 + 3 = 5, with
  // S3-1 at index 2. A caller that wants only the source's steps has to empty TSteps first.
  CopyTLSData(src, dst);
  EXPECT_EQ(dst.Typ, "TLS-1");
  EXPECT_TRUE(dst.RevDoor);
  ASSERT_EQ(dst.TSteps.size(), 5u);
  EXPECT_EQ(dst.TSteps[1].DataSet3, "keep");
  EXPECT_EQ(dst.TSteps[2].DataSet3, "S3-1");
  EXPECT_EQ(dst.TSteps[4].DataSet3, "S3-3");
  EXPECT_EQ(dst.TSteps[4].Airflow, 300);
}

TEST(RecordsCopy, DrawDatasAssignReplacesItemsAndSelfAssignKeeps) {
  TDrawDatas src;
  src.DrawingID = "D1";
  src.Picture = "p.png";
  src.EditBy = "me";
  src.List.push_back({"A", 90, 8, 1, 2});
  TDrawDatas dst;
  dst.List.push_back({"old", 0, 0, 0, 0});
  dst.List.push_back({"old2", 0, 0, 0, 0});
  dst.Assign(&src);
  ASSERT_EQ(dst.List.size(), 1u);
  EXPECT_EQ(dst.List[0].Content, "A");
  EXPECT_EQ(dst.List[0].Orientation, 90);
  EXPECT_EQ(dst.EditBy, "me");
  // Assigning an object to itself must not empty List before reading it, or the one item would be
  // lost.
  dst.Assign(dst);
  EXPECT_EQ(dst.DrawingID, "D1");
  ASSERT_EQ(dst.List.size(), 1u);
  dst.Clear(false);
  EXPECT_TRUE(dst.List.empty());
  EXPECT_EQ(dst.Picture, "");
}

TEST(CategoryLists, MergeAppendsOnlyNewEntriesIgnoringCase) {
  struct Case {
    std::string list, value, expected;
  };
  const Case cases[] = {
      {"50Hz,60Hz", "50HZ", "50Hz,60Hz"},
      {"50Hz", "60Hz", "50Hz,60Hz"},
      {"", "EC", "EC"},
      {"AC EC", "ec", "AC,EC"},  // blanks separate entries too
      {"1,3", "3", "1,3"},
  };
  // The spelling already in the list wins, and the list comes back with commas even when nothing
  // is added, as AC EC with ec shows.
  for (const auto& c : cases) {
    std::string list = c.list;
    MergeIntoCategoryList(list, c.value);
    EXPECT_EQ(list, c.expected) << c.list << " + " << c.value;
  }
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

TEST(EngineLists, CursorAndDeepAssign) {
  TAddFileList list;
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.Cursor(), -1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  list.AddItem().Title = "a";
  list.AddItem().Title = "b";
  EXPECT_EQ(list.First()->Title, "a");
  EXPECT_EQ(list.Next()->Title, "b");
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Last()->Title, "b");
  EXPECT_EQ(list.Cursor(), 1);
  EXPECT_THROW(list.GetItem(2), std::out_of_range);

  TAddFileList copy;
  copy.AddItem().Title = "old";
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_NE(copy.GetItem(0), list.GetItem(0));
  EXPECT_EQ(copy.GetItem(1)->Title, "b");
  // IndexOf looks for the address, not the content: the equal item of the other list is not found.
  EXPECT_EQ(copy.IndexOf(list.GetItem(0)), -1);
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

TEST(CheckedFans, DefaultsAssignAndFlatCopy) {
  TCheckedFans list;
  TCheckedFan& src = list.AddItem();
  EXPECT_EQ(src.VarIndex, -1);
  EXPECT_EQ(src.ERPState, 2);
  EXPECT_EQ(src.Result, popNotReached);
  EXPECT_EQ(src.MotData.eta, 1.0);
  EXPECT_EQ(src.NominalData.minT1, -1000);
  src.ArtNr = "V-1";
  src.VarIndex = 3;
  src.Result = popInTolerance;
  src.LangID = "L1";
  src.MotData.ArtNr = "M";
  // The two points carry different flows, 1234.56 and 1240, so the checks can tell which one the
  // flat record reads.
  src.OPDaten->Vol = 1234.56;
  src.rOPDaten->Vol = 1240;
  src.rOPDaten->dp = 250;
  src.rOPDaten->etaNCC = 61.5;
  src.rOPDaten->LoadFactor = 88;

  TCheckedFan dst;
  // VarIndex stays with its object: Assign leaves the 7, although the source has 3.
  dst.VarIndex = 7;
  dst.Assign(src);
  EXPECT_EQ(dst.VarIndex, 7);
  EXPECT_EQ(dst.ArtNr, "V-1");
  EXPECT_EQ(dst.LangID, "L1");
  EXPECT_EQ(dst.MotData.ArtNr, "M");
  EXPECT_EQ(dst.OPDaten->Vol, 1234.56);
  EXPECT_NE(dst.OPDaten.get(), src.OPDaten.get());

  RCheckedFan flat;
  flat.Assign(src);
  EXPECT_EQ(flat.ArtNr, "V-1");
  EXPECT_EQ(flat.Result, popInTolerance);
  EXPECT_EQ(flat.OP_Airflow, 1240);  // the rounded point, not OPDaten
  EXPECT_EQ(flat.OP_Pressure, 250);
  EXPECT_EQ(flat.OP_NCC, 61.5);
  EXPECT_EQ(flat.OP_LF, 88);
  EXPECT_EQ(flat.MotData.ArtNr, "M");

  TCheckedFans copy;
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.GetItem(0)->ArtNr, "V-1");
  EXPECT_EQ(copy.GetItem(0)->VarIndex, -1);  // not copied

  // Unlike Assign, ClearFan does touch VarIndex and puts it back to -1; OPDaten is zeroed but
  // still there to read.
  src.ClearFan();
  EXPECT_EQ(src.VarIndex, -1);
  EXPECT_EQ(src.OPDaten->Vol, 0);
  EXPECT_EQ(src.ArtNr, "");
}

}  // namespace
}  // namespace zephra
