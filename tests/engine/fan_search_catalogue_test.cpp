// The whole search on the generated sample catalogue, as the search forms and the
// selection library run it: pre-selection, then every candidate loaded and checked.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/progress.h"
#include "base/text/numbers.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

// One kept variant as a front end copies it.
struct TRow {
  std::string vTyp, Freq, ArtNr, Title, Raster, MotorSize, AccBasic, AccAdd;
  int FanCount = 0, Result = 0;
  bool BeltDrive = false, IEC = false;
  double Vol = 0, dp = 0, P = 0, FanPrice = 0, RTPrice = 0, BDSpeed = 0;

  std::string Key() const { return vTyp + "|" + Freq + "|" + ArtNr + "|" + std::to_string(Result); }
};

struct TSampleSearch : test::TSearchSetup {
  TSampleSearch() : TSearchSetup(test::SampleCatalogueFolder()) {}

  std::vector<TRow> Run(const TFanSearchRequest& Request, IProgress& Progress) {
    std::vector<TRow> rows;
    Outcome =
        RunFanSearch(Engine, Request, Progress,
                     [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                       TRow r;
                       r.vTyp = c.vTyp, r.Freq = c.Frequency, r.Raster = c.Raster;
                       r.ArtNr = f.ArtNr, r.Title = f.FanTitle, r.Result = f.Result;
                       r.FanCount = checker.FanCount();
                       r.BeltDrive = c.BeltDrive;
                       r.IEC = c.MotorID > 0 && c.Motortype == "IEC";
                       r.MotorSize = f.MotData.Baugroesse;
                       r.AccBasic = f.AccBasic, r.AccAdd = f.AccAdd;
                       r.Vol = f.OPDaten->Vol, r.dp = f.OPDaten->dp, r.P = f.OPDaten->P;
                       r.FanPrice = f.FanPrice, r.RTPrice = f.RTPrice;
                       r.BDSpeed = checker.BDSpeed();
                       rows.push_back(r);
                       if (&checker == &Engine)
                         ConnectionLocked = sqlite3_db_mutex(Engine.MyConnection()->Handle());
                     });
    return rows;
  }

  std::vector<TRow> Run(const TFanSearchRequest& Request) {
    SilentProgress progress;
    return Run(Request, progress);
  }

  // A price column of table Artikel for one article, in cents.
  double ArticlePrice(const std::string& Column, const std::string& ArtNr) {
    TQmADOQuery* q = LookupQuery();
    q->SetSQL("SELECT * FROM Artikel WHERE Artikelnummer=:a");
    q->SetParam("a", ArtNr);
    q->Open();
    const double price = RoundTwoDecimals(q->AsDouble(Column));
    q->Close();
    return price;
  }

  // The belt-drive article of a variant's accessory lists.
  std::string BeltDriveArticle(const TRow& Row) {
    TQmADOQuery* q = LookupQuery();
    q->SetSQL(
        "SELECT ArtNo FROM Zubehoer INNER JOIN ZubDoku ON Zubehoer.AccArtNr = ZubDoku.ArtNo "
        "WHERE (AccID=:b OR AccID=:a) AND ZubDoku.AccType='Riementrieb'");
    q->SetParam("b", Row.AccBasic);
    q->SetParam("a", Row.AccAdd);
    q->Open();
    const std::string article = q->AsString("ArtNo");
    q->Close();
    return article;
  }

  // A query of a connection of the test's own, for the expected values.
  TQmADOQuery* LookupQuery() {
    if (!Lookup.Connected()) {
      Lookup.SetProvider(kProviderJet);
      Lookup.SetSource(test::SampleCatalogueFolder());
      Lookup.SetCatalog("ZephraDB.mdb");
      Lookup.StartConn();
    }
    return Lookup.Query() ? Lookup.Query() : Lookup.NewQuery();
  }

  TFanSearchOutcome Outcome;
  bool ConnectionLocked = false;  // the engine's connection at the last row it checked
  TQmADOCom Lookup;
};

std::vector<std::string> Keys(const std::vector<TRow>& rows) {
  std::vector<std::string> keys;
  for (const TRow& r : rows) keys.push_back(r.Key());
  return keys;
}

// 3000 m³/h at 600 Pa: EC types with one point for all variants, standard IEC types with
// a point per variant and its motor, belt-driven types with their belt drive.
// The duty most cases search: 3,000 m³/h at 600 Pa, which the sample catalogue's
// single fans, belt-driven fans and fan-law types all reach.
TFanSearchRequest DutyOf3000At600() {
  TFanSearchRequest request;
  request.Vol = 3000;
  request.dp = 600;
  return request;
}

TEST(SampleCatalogueSearch, FixedResultSet) {
  test::RequireSampleCatalogue();
  TSampleSearch s;
  const TFanSearchRequest request = DutyOf3000At600();
  const std::vector<TRow> rows = s.Run(request);
  const std::vector<std::string> expected = {
      "AHU 400-EC|50Hz|1000105|1",     "AHU 400-EC|50Hz|1000106|1",
      "AHUH 400-EC|50Hz|1000111|1",    "AHUH 400-EC|50Hz|1000112|1",
      "AHUL 400-EC|50Hz|1000109|1",    "AHUL 400-EC|50Hz|1000110|1",
      "AHUM 400-EC|50Hz|1000107|1",    "AHUM 400-EC|50Hz|1000108|1",
      "ANX 355-EC|50Hz|1000079|1",     "ANX 355-EC|50Hz|1000080|1",
      "BOXD 355-4D|50Hz|1000206|1",    "BOXD 355-4D|50Hz|1000207|1",
      "BOXE 355-EC|50Hz|1000202|1",    "BOXE 355-EC|50Hz|1000203|1",
      "DRHE 400-EC|50Hz|1000222|1",    "DRHE 400-EC|50Hz|1000223|1",
      "DRHN 315|50Hz|1000225|1",       "DRHN 315|50Hz|1000224|1",
      "DRHN 315|60Hz|1000229|1",       "DRHN 315|60Hz|1000228|1",
      "DRHN 450|50Hz|1000237|1",       "DRHN 450|50Hz|1000236|1",
      "DRHN 450|50Hz|1000245|1",       "DRHN 450|50Hz|1000244|1",
      "DRHN 450|60Hz|1000241|1",       "DRHN 450|60Hz|1000240|1",
      "DRVE 400-EC|50Hz|1000214|1",    "DRVE 400-EC|50Hz|1000215|1",
      "DRVN 400|50Hz|1000064|1",       "DRVN 400|50Hz|1000063|1",
      "DRVN 400|60Hz|1000070|1",       "DRVN 400|60Hz|1000069|1",
      "DRVN 450|50Hz|1000247|1",       "DRVN 450|50Hz|1000255|1",
      "DRVN 450|60Hz|1000251|1",       "DRVN 450|60Hz|1000250|1",
      "KRD 500-4E|50Hz|1000190|1",     "KRD 500-4E|50Hz|1000191|1",
      "KRR 500-4D|50Hz|1000194|1",     "KRR 500-4D|50Hz|1000195|1",
      "PLG 400-EC|50Hz|1000011|1",     "PLG 400-EC|50Hz|1000012|1",
      "PLG 450-EC|50Hz|1000140|1",     "PLG 450-EC|50Hz|1000141|1",
      "PLGN 400|50Hz|1000014|1",       "PLGN 400|50Hz|1000013|1",
      "PLGN 400|60Hz|1000020|1",       "PLGN 450|50Hz|1000143|1",
      "PLGN 450|50Hz|1000151|1",       "PLGN 450|60Hz|1000147|1",
      "PLGN 450|60Hz|1000146|1",       "RBI 315|50Hz|1000267|1",
      "RBI 315|50Hz|1000266|1",        "RBI 315|60Hz|1000271|1",
      "RBI 315|60Hz|1000270|1",        "RBI 450|50Hz|1000279|1",
      "RBI 450|50Hz|1000278|1",        "RBI 450|50Hz|1000287|1",
      "RBI 450|50Hz|1000286|1",        "RBI 450|60Hz|1000283|1",
      "RBI 450|60Hz|1000282|1",        "RBN 400|50Hz|1000034|1",
      "RBN 400|50Hz|1000033|1",        "RBN 400|50Hz|1000036|1",
      "RBN 450|50Hz|1000159|1",        "RBN 450|50Hz|1000158|1",
      "RBR 400|50Hz|1000040|1",        "RBR 400|50Hz|1000039|1",
      "RBR 450|50Hz|1000163|1",        "RBR 450|50Hz|1000162|1",
      "RFCE 355-EC|50/60Hz|1000260|1", "RFCE 355-EC|50/60Hz|1000261|1",
      "RRME 315-EC|50Hz|1000180|1",    "RRME 315-EC|50Hz|1000181|1",
      "RRME 355-EC|50Hz|1000182|1",    "RRME 355-EC|50Hz|1000183|1",
      "RRMN 400|50Hz|1000088|1",       "RRMN 400|50Hz|1000087|1",
      "RRMN 400|60Hz|1000094|1",       "XRCN 400|50Hz|1000118|1",
      "XRCN 400|50Hz|1000117|1",       "XRCN 400|60Hz|1000124|1",
      "XRCN 400|60Hz|1000123|1",
  };

  EXPECT_EQ(Keys(rows), expected);
  EXPECT_EQ(s.Outcome.Candidates, 52);
  EXPECT_EQ(s.Outcome.Checks, 52);
  EXPECT_EQ(s.Outcome.Results, static_cast<int>(rows.size()));
  EXPECT_FALSE(s.Outcome.Stopped);
  EXPECT_EQ(s.Engine.SelVar(), nullptr);  // the check leaves no variant selected
  EXPECT_FALSE(s.Engine.MyADOCom().Connected());

  std::map<std::string, std::set<double>> powers;  // per type and frequency
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Key());
    EXPECT_NEAR(r.Vol, 3000, 3);
    EXPECT_NEAR(r.dp, 600, 1);
    powers[r.vTyp + r.Freq].insert(r.P);
    EXPECT_DOUBLE_EQ(r.FanPrice, s.ArticlePrice("Preis", r.ArtNr));
    if (r.IEC) {  // each variant with its own motor
      ASSERT_FALSE(r.MotorSize.empty());
      EXPECT_NE(r.Title.find(r.MotorSize), std::string::npos);
    } else {
      EXPECT_TRUE(r.MotorSize.empty());
    }
    if (r.BeltDrive) {
      EXPECT_GT(r.BDSpeed, 0);
      EXPECT_DOUBLE_EQ(r.RTPrice, s.ArticlePrice("Preis", s.BeltDriveArticle(r)));
      EXPECT_GT(r.RTPrice, 0);
    } else {
      EXPECT_EQ(r.RTPrice, 0);
    }
  }
  EXPECT_EQ(powers["PLG 400-EC50Hz"].size(), 1u);  // one point for every variant
  // three motors, each with its own efficiency curve
  EXPECT_EQ(powers["RBN 400"
                   "50Hz"]
                .size(),
            3u);
}

// Each fan of a group has its own belt drive and motor, chosen for one fan's shaft
// power: two fans at twice the flow get the motors of one fan.
TEST(SampleCatalogueSearch, GroupOfBeltDrivenFansKeepsOneFansMotors) {
  test::RequireSampleCatalogue();
  const auto beltArticles = [](int fans) {
    TSampleSearch s;
    s.Engine.SetFanCount(fans);
    TFanSearchRequest request;
    request.Vol = 3000.0 * fans;
    request.dp = 600;
    std::vector<std::string> articles;
    for (const TRow& r : s.Run(request))
      if (r.BeltDrive) articles.push_back(r.vTyp + " " + r.MotorSize + " " + r.ArtNr);
    return articles;
  };
  const std::vector<std::string> one = beltArticles(1);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(beltArticles(2), one);
}

TEST(SampleCatalogueSearch, PricesInASecondCurrency) {
  test::RequireSampleCatalogue();
  TSampleSearch s;
  const TCurrency* usd = nullptr;
  for (const auto& c : s.Currencies)
    if (c->Code == "USD") usd = c.get();
  ASSERT_NE(usd, nullptr);
  s.Engine.SetCurrencyID(usd->ID);
  const TFanSearchRequest request = DutyOf3000At600();
  const std::vector<TRow> rows = s.Run(request);
  ASSERT_FALSE(rows.empty());
  int beltDrives = 0;
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Key());
    EXPECT_DOUBLE_EQ(r.FanPrice, s.ArticlePrice(usd->DBColumn, r.ArtNr));
    if (!r.BeltDrive) continue;
    ++beltDrives;
    const double rt = s.ArticlePrice(usd->DBColumn, s.BeltDriveArticle(r));
    EXPECT_DOUBLE_EQ(r.RTPrice, rt);
    EXPECT_NE(r.RTPrice, s.ArticlePrice("Preis", s.BeltDriveArticle(r)));
  }
  EXPECT_GT(beltDrives, 0);
}

TEST(SampleCatalogueSearch, ToleranceWindow) {
  test::RequireSampleCatalogue();
  TSampleSearch s;
  TToleranz tol;
  tol.used = true;
  tol.minus = 5, tol.plus = 15;
  tol.minAF = 4750, tol.maxAF = 5750;
  tol.mindp = 270.75, tol.maxdp = 396.75;
  s.Engine.SetTolerances(tol);
  TFanSearchRequest request;
  request.Vol = 5000;
  request.dp = 300;
  const std::vector<TRow> rows = s.Run(request);
  ASSERT_EQ(rows.size(), 72u);  // with the two variants of each belt-driven type
  std::vector<std::string> inTolerance;
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Key());
    EXPECT_TRUE(r.Result == popReached || r.Result == popInTolerance);
    if (r.Result == popInTolerance) inTolerance.push_back(r.ArtNr);
    EXPECT_GE(r.Vol, tol.minAF - 1);
    EXPECT_LE(r.Vol, tol.maxAF + 1);
  }
  EXPECT_EQ(inTolerance,
            (std::vector<std::string>{"1000218", "1000219", "1000210", "1000211", "1000142",
                                      "1000150", "1000264", "1000265", "1000285", "1000186",
                                      "1000187", "1000180", "1000181", "1000196", "1000197"}));
}

// Belt-driven types inside a tolerance window: the drive brings the impeller to the
// speed of the point whatever the motor's own speed, so both types reach points of
// their field, each with its drive.
struct TBeltPoint {
  const char* name;
  double vol, dp;
};

void PrintTo(const TBeltPoint& p, std::ostream* os) { *os << p.name; }

class BeltDrivenInWindowTest : public ::testing::TestWithParam<TBeltPoint> {};

TEST_P(BeltDrivenInWindowTest, BothTypesReachThePoint) {
  test::RequireSampleCatalogue();
  const TBeltPoint& p = GetParam();
  TSampleSearch s;
  TToleranz tol;
  tol.used = true;
  tol.minus = 5, tol.plus = 15;
  tol.minAF = p.vol * 0.95, tol.maxAF = p.vol * 1.15;
  tol.mindp = p.dp * 0.95 * 0.95, tol.maxdp = p.dp * 1.15 * 1.15;
  s.Engine.SetTolerances(tol);
  TFanSearchRequest request;
  request.Vol = p.vol;
  request.dp = p.dp;
  std::set<std::string> types;
  for (const TRow& r : s.Run(request)) {
    if (!r.BeltDrive) continue;
    SCOPED_TRACE(r.Key());
    types.insert(r.vTyp);
    EXPECT_EQ(r.Result, popReached);
    EXPECT_GT(r.BDSpeed, 0);
    EXPECT_GT(r.RTPrice, 0);
    EXPECT_NEAR(r.Vol, p.vol, 3);
    EXPECT_NEAR(r.dp, p.dp, 1);
  }
  EXPECT_EQ(types, (std::set<std::string>{"RBR 400", "RBR 450"}));
}

INSTANTIATE_TEST_SUITE_P(Points, BeltDrivenInWindowTest,
                         ::testing::Values(TBeltPoint{"Flow3000At800Pa", 3000, 800},
                                           TBeltPoint{"Flow4000At800Pa", 4000, 800},
                                           TBeltPoint{"Flow5000At600Pa", 5000, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// A search closes only a connection it opened: one the caller holds open stays open,
// and the search over it finds the same fans. The connection the search opens serves
// only the search's own thread, so SQLite does not lock it on each call; one the caller
// opened keeps its lock, and the caller's setting is left as it was.
TEST(SampleCatalogueSearch, ConnectionOpenBeforeStaysOpen) {
  test::RequireSampleCatalogue();
  const test::TSearchWorkers single(1);  // every row checked by the caller's engine
  TSampleSearch s;
  const TFanSearchRequest request = DutyOf3000At600();
  s.ConnectionLocked = true;
  const std::vector<std::string> closed = Keys(s.Run(request));
  EXPECT_FALSE(s.ConnectionLocked);
  EXPECT_FALSE(s.Engine.MyADOCom().OneThreadAtATime());
  ASSERT_TRUE(s.Engine.StartZephraConn());
  EXPECT_EQ(Keys(s.Run(request)), closed);
  EXPECT_TRUE(s.ConnectionLocked);
  EXPECT_TRUE(s.Engine.MyADOCom().Connected());
  EXPECT_EQ(Keys(s.Run(request)), closed);
  s.Engine.StopZephraConn();
}

// A check leaves out what no checked fan carries (the partial-load points, the curve
// field's crossings with a fan-law point's parabola, the sound points on a fan-law type's
// curves) only while it runs: the same engine loads a fan afterwards with all of them, as
// the fan view and the data sheets need them.
TEST(SampleCatalogueSearch, FanLoadedAfterTheSearchHasItsFullData) {
  test::RequireSampleCatalogue();
  const test::TSearchWorkers single(1);  // every row checked by the caller's engine
  TSampleSearch s;
  const TFanSearchRequest request = DutyOf3000At600();
  struct TKeys {
    std::string vTyp, Frequency;
    int MotorID = 0;
  };
  std::optional<TKeys> iec;
  bool checking = true;
  SilentProgress progress;
  RunFanSearch(s.Engine, request, progress,
               [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan&) {
                 checking = checking && checker.CheckingCandidate();
                 if (!iec && c.MotorID > 0 && c.Motortype == "IEC")
                   iec = {c.vTyp, c.Frequency, c.MotorID};
               });
  EXPECT_TRUE(checking);
  ASSERT_TRUE(iec);
  EXPECT_FALSE(s.Engine.CheckingCandidate());
  ASSERT_TRUE(s.Engine.StartZephraConn());
  s.Engine.LoadData(iec->vTyp, iec->Frequency, iec->MotorID);
  EXPECT_EQ(s.Engine.OPList().Count(), 2);
  s.Engine.ProcessOP(request.Vol, request.dp, false);
  int crossings = 0, soundPoints = 0;
  for (const auto& curve : s.Engine.LineField()) {
    crossings += curve->HasIntersection;
    soundPoints += curve->NoiseData.Count();
  }
  EXPECT_GT(crossings, 0);
  EXPECT_GT(soundPoints, 0);
  s.Engine.StopZephraConn();
}

// Within a check, the nominal ErP evaluation of a variant is taken over from its loading
// only while nothing it reads or left has changed: after a change of the fan count or of
// the variant's ErP record it gives what an evaluation outside a check gives.
TEST(SampleCatalogueSearch, NominalErPInACheckFollowsItsInputs) {
  test::RequireSampleCatalogue();
  TSampleSearch s;
  std::string vTyp, frequency;
  int motorID = 0;
  const TFanSearchRequest request = DutyOf3000At600();
  s.Run(request);
  for (const auto& c : *s.Engine.SearchResult)
    if (motorID == 0 && c->MotorID > 0 && c->Motortype == "IEC" && !c->BeltDrive)
      vTyp = c->vTyp, frequency = c->Frequency, motorID = c->MotorID;
  ASSERT_GT(motorID, 0);
  ASSERT_TRUE(s.Engine.StartZephraConn());
  const std::pair<const char*, std::function<void(TZephra&, TVariante&)>> changes[] = {
      {"nothing", [](TZephra&, TVariante&) {}},
      {"fan count", [](TZephra& z, TVariante&) { z.SetFanCount(2); }},
      {"ErP record", [](TZephra&, TVariante& v) { v.fNenndaten.ERP = v.fND_DB.ERP; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    auto evaluated = [&](bool checking) {
      s.Engine.SetCheckingCandidate(checking);
      s.Engine.SetFanCount(1);
      s.Engine.LoadData(vTyp, frequency, motorID);
      TVariante& v = *s.Engine.Varianten().GetItem(0);
      change(s.Engine, v);
      v.CalcNominalErP(s.Engine);
      s.Engine.SetCheckingCandidate(false);
      return v.fNenndaten.ERP;
    };
    const TERP outside = evaluated(false);
    EXPECT_GT(outside.AirFlow, 0);
    EXPECT_EQ(evaluated(true), outside);
  }
  s.Engine.StopZephraConn();
}

// The stop flag is read after every step: the third candidate is neither checked nor
// listed, and the connection is closed.
TEST(SampleCatalogueSearch, StopFlagEndsBetweenCandidates) {
  test::RequireSampleCatalogue();
  TSampleSearch s;
  const TFanSearchRequest request = DutyOf3000At600();
  SilentProgress progress;
  progress.StopAfter(3);
  const std::vector<TRow> rows = s.Run(request, progress);
  EXPECT_TRUE(s.Outcome.Stopped);
  EXPECT_EQ(progress.Steps(), 52);
  EXPECT_EQ(progress.Done(), 3);
  std::set<std::string> types;
  for (const TRow& r : rows) types.insert(r.vTyp);
  EXPECT_EQ(types, (std::set<std::string>{"AHU 400-EC", "AHUH 400-EC"}));
  EXPECT_FALSE(s.Engine.MyADOCom().Connected());
}

// Fan grids in a 2 m x 2 m opening: every fan count from the smallest whose fans carry
// the flow up to the grid's count. The same search in cfm and inWG gives the same counts
// (one fan's limit is in m³/h and the target is converted first).
TEST(SampleCatalogueSearch, FanGrids) {
  test::RequireSampleCatalogue();
  auto summary = [](const std::vector<TRow>& rows) {
    std::vector<std::string> lines;
    std::string lastHead;
    int lastCount = -1;
    for (const TRow& r : rows) {
      const std::string head = r.vTyp + "|" + r.Freq + "|" + r.Raster + "|";
      if (head != lastHead)
        lines.push_back(head + std::to_string(r.FanCount));
      else if (r.FanCount != lastCount)
        lines.back() += "," + std::to_string(r.FanCount);
      lastHead = head;
      lastCount = r.FanCount;
    }
    return lines;
  };
  const std::vector<std::string> expected = {
      "VELSTRA RF 250-EC|50Hz|3x3|5,6,7,8,9",
      "XRC 250-EC|50Hz|3x3|5,6,7,8,9",
      "XRCN 400|50Hz|2x3|2,3,4,5,6",
      "XRCN 400|60Hz|2x3|2,3,4,5,6",
      "XRCN 400|50Hz|2x3|3,4,5,6",
  };
  for (TUnitSystem units : {usMetric, usImperial}) {
    SCOPED_TRACE(units == usMetric ? "metric" : "imperial");
    TSampleSearch s;
    TSearchFilter grids = s.Engine.SearchFilter();
    grids.MainCat = std::string(1, '9');
    s.Engine.SetSearchFilter(grids);
    s.Engine.SetUnitSystem(units);
    s.Engine.SetFreeWidth(2000);
    s.Engine.SetFreeHeight(2000);
    TFanSearchRequest request;
    request.Vol = units == usMetric ? 10000 : 10000 / 1.6990092;
    request.dp = units == usMetric ? 300 : 300 / 248.84;
    request.CheckSize = true;
    request.TryFanCounts = true;
    const std::vector<TRow> rows = s.Run(request);
    EXPECT_EQ(summary(rows), expected);
    EXPECT_EQ(s.Outcome.Checks, 25);  // no fan count below the one that carries the flow
    for (const TRow& r : rows) EXPECT_EQ(r.Result, popReached) << r.Key();
  }
}

}  // namespace
}  // namespace zephra
