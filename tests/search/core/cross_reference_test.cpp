// The cross reference: its filter clause with bound values, the competitor list and
// the own types of the sample catalogue, and the hand-over of the chosen own type.
#include "search/core/cross_reference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "engine/engine_settings.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

// Each case checks the clause text and the bound values separately, so a value written into the
// SQL text instead of being bound would show up here.
TEST(CrossReferenceClause, ConditionsAndBoundValues) {
  struct Case {
    const char* what;
    // In the order the cases show: fan type, manufacturer, series, blade size, voltage, name. An
    // empty string puts no condition on its column.
    TCRFilter filter;
    // The box whose list is about to be filled; its own condition is left out, so "230" in the
    // voltage field adds nothing when cbVoltage is listed. With cbNone all the filled fields
    // count.
    TCRBox listed;
    std::string where;
    // Values in the order of :p1, :p2 and so on. The filter holds the blade size as the text
    // "315", but it must be bound as the number 315.0.
    std::vector<TDBValue> params;
  };
  // Archiv=0 closes the clause in each case, even with nothing chosen. The bound texts are the
  // converted ones: "AX*" becomes "AX%", "1~230V" becomes "1x230V" and "3~ S" becomes "3x S".
  const Case cases[] = {
      {"nothing chosen", {}, cbNone, " WHERE Archiv=0", {}},
      {"name * alone adds nothing", {"", "", "", "", "", "*"}, cbNone, " WHERE Archiv=0", {}},
      {"name with * is LIKE",
       {"", "", "", "", "", "AX*"},
       cbNone,
       " WHERE FanName LIKE :p1 AND Archiv=0",
       {"AX%"}},
      {"name without * is equality",
       {"", "", "", "", "", "O'Brien"},
       cbNone,
       " WHERE FanName=:p1 AND Archiv=0",
       {"O'Brien"}},
      {"voltage and series with 1~",
       {"", "", "3~ S", "", "1~230V", ""},
       cbNone,
       " WHERE FanSerie=:p1 AND NomVoltage=:p2 AND Archiv=0",
       {"3x S", "1x230V"}},
      {"blade size as a number",
       {"Axial", "", "", "315", "", ""},
       cbNone,
       " WHERE FanType=:p1 AND BladeSize=:p2 AND Archiv=0",
       {"Axial", 315.0}},
      {"a box never filters its own list",
       {"Axial", "B", "", "", "230", ""},
       cbVoltage,
       " WHERE FanType=:p1 AND Manufacturer=:p2 AND Archiv=0",
       {"Axial", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TCRClause clause = FilterClause(c.filter, c.listed);
    EXPECT_EQ(clause.Where, c.where);
    EXPECT_EQ(clause.Params, c.params);
  }
}

// Entries are split at ";" and their fields at "|", with the motor id in fifth place. Of the five
// pieces here, "KURZ|1" has too few fields, "abc" is no number and one piece is empty. That leaves
// "A 1" with id 3 and "P" with id 7, whose sixth field does no harm.
TEST(CrossReferenceEntries, ParseZP10Types) {
  const std::vector<TZP10Entry> entries =
      ParseZP10Types("A 1|Var A|50Hz|AC|3;KURZ|1;X|Y|60Hz|EC|abc;;P|Q|60Hz|EC|7|extra");
  ASSERT_EQ(entries.size(), 2u) << "short entries and motor ids without a number are skipped";
  EXPECT_EQ(entries[0].vTyp, "A 1");
  EXPECT_EQ(entries[0].Bezeichnung, "Var A");
  EXPECT_EQ(entries[0].MotorID, 3);
  EXPECT_EQ(entries[1].MotorID, 7);
  EXPECT_TRUE(ParseZP10Types("").empty());
}

// Takes the place of the real debounce timer: it ignores the interval and only notes whether it
// was started, so a test calls TimerFired itself instead of waiting.
class NoTimer : public IDebounceTimer {
 public:
  void Start(int) override { running = true; }
  void Stop() override { running = false; }
  bool running = false;
};

class CrossReferenceSample : public ::testing::Test {
 protected:
  // The globals outlive a single test, so they are reset before the catalogue is opened and again
  // in TearDown.
  void SetUp() override {
    ResetGlobals();
    ASSERT_TRUE(OpenDBConnection(&conn_, {kProviderJet, test::SampleCatalogueFolder(),
                                          "ZephraDB.mdb", "", TDBmode::dbmRead, "", ""}));
  }
  void TearDown() override { ResetGlobals(); }
  // Keeps the order of the core's list, so the comparisons check the sorting as well as the
  // content.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TCRData& d : core_.Competitors()) names.push_back(d.FanName);
    return names;
  }
  // Looks a row up by name so that the tests do not depend on its position; gives the first match,
  // or -1 if there is none.
  int Row(const std::string& name) const {
    const auto& rows = core_.Competitors();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].FanName == name) return static_cast<int>(i);
    return -1;
  }

  TDBConnection conn_;
  ScriptedPrompts prompts_;
  NoTimer timer_;
  // Must stay below the three members it is built from, since members are initialised in the order
  // of declaration. The core is created before SetUp opens the connection, so nothing may be
  // searched before that.
  TCrossReferenceCore core_{conn_, prompts_, timer_};
};

TEST_F(CrossReferenceSample, NamesAndArchivedRows) {
  core_.SearchComp();
  EXPECT_EQ(Names(), (std::vector<std::string>{"AX-1 315", "AX-1 400", "RB 250"}))
      << "the archived row never shows";
  // A change of the name only starts the timer; the list stays as it was until TimerFired runs the
  // search.
  core_.NameChanged("O'Brien");
  EXPECT_TRUE(timer_.running);
  core_.TimerFired();
  EXPECT_TRUE(Names().empty());
  EXPECT_TRUE(prompts_.Records().empty()) << "a quote in the name is no error";
  // A lone "*" counts as no name filter, so all three rows return after the empty result before.
  core_.NameChanged("*");
  core_.TimerFired();
  EXPECT_EQ(Names().size(), 3u);
  core_.NameChanged("AX*");
  core_.TimerFired();
  EXPECT_EQ(Names(), (std::vector<std::string>{"AX-1 315", "AX-1 400"}));
  EXPECT_EQ(core_.CompetitorTexts(0),
            (std::vector<std::string>{"Axial", "Mitbewerber A", "AX-1", "315", "230", "AX-1 315"}));
}

TEST_F(CrossReferenceSample, BoxListsWithoutTheirOwnColumn) {
  core_.BoxChanged(cbCompetitor, "Mitbewerber B");
  EXPECT_EQ(Names(), (std::vector<std::string>{"RB 250"})) << "a box change searches at once";
  int selected = -1;
  // The first entry is the empty one that stands for no choice, which puts "Mitbewerber B" at
  // index 2.
  EXPECT_EQ(core_.BoxList(cbCompetitor, selected),
            (std::vector<std::string>{"", "Mitbewerber A", "Mitbewerber B"}));
  EXPECT_EQ(selected, 2) << "reselected";
  EXPECT_EQ(core_.BoxList(cbBladeDiameter, selected), (std::vector<std::string>{"", "250"}))
      << "other boxes list what matches the chosen competitor; archived rows are left out";
  EXPECT_EQ(selected, 0);
  // The boxes add up: the competitor chosen above still applies, and it has no axial fan.
  core_.BoxChanged(cbTypeOfFan, "Axial");
  EXPECT_TRUE(Names().empty());
}

TEST_F(CrossReferenceSample, OwnTypesAndHandOver) {
  core_.SearchComp();
  // A competitor row without own types raises the notice, yet its documents are still offered.
  core_.SelectCompetitor(Row("AX-1 400"));
  EXPECT_TRUE(core_.ShowNoZP10Types());
  EXPECT_TRUE(core_.OwnTypes().empty());
  ASSERT_EQ(core_.CompetitorDocuments().size(), 1u);
  EXPECT_EQ(core_.CompetitorDocuments()[0].Kind, dkCrossReference);
  EXPECT_EQ(core_.CompetitorDocuments()[0].FileName, "CR_AX-1.pdf");

  core_.SelectCompetitor(Row("RB 250"));
  EXPECT_FALSE(core_.ShowNoZP10Types());
  ASSERT_EQ(core_.OwnTypes().size(), 2u) << "\"KURZ|1\" is passed over";
  // each offered type is one of the catalogue (its entry names its motor type rightly)
  for (const TZP10Data& offered : core_.OwnTypes())
    EXPECT_GT(offered.MCat, 0) << offered.vTyp << " " << offered.MotorType;
  const TZP10Data& own = core_.OwnTypes()[0];
  EXPECT_FALSE(own.vTyp.empty());
  core_.SelectProduct(0);
  ASSERT_TRUE(core_.Result.has_value());
  const TFanHandOver handOver = core_.HandOver();
  EXPECT_EQ(handOver.Source, TChoiceSource::CrossReference);
  ASSERT_EQ(handOver.Fans.size(), 1u);
  const TFindFanWith& with = handOver.Fans[0];
  EXPECT_EQ(with.FanCount, 1);
  EXPECT_EQ(with.vTyp, own.vTyp);
  EXPECT_EQ(with.Frequency, own.Frequency);
  EXPECT_EQ(with.MotorID, own.Variante.MotorID);
  EXPECT_EQ(with.ArtNo, own.Variante.ArtNr);
  EXPECT_EQ(with.MainCat, own.MCat);
  EXPECT_EQ(with.OPVol, 0);
  // "own" refers into the list that is refilled here, so the check below compares with the
  // hand-over's own copy.
  core_.SearchComp();  // the list refilled: the result is a value of its own
  EXPECT_EQ(core_.Result->vTyp, with.vTyp);
  core_.Close();
  EXPECT_FALSE(core_.Result.has_value());
  EXPECT_TRUE(core_.HandOver().Fans.empty());
}

// Own types whose variants carry "noid" (no text key: the designation is the type's own
// name in every language) show their designation and no looked-up mark.
class CrossReferenceNoKey : public test::SampleCatalogueCopy {};

TEST_F(CrossReferenceNoKey, OwnTypeWithoutATextKey) {
  // The change goes into the copied catalogue and has to be made before the core reads the
  // variants.
  Exec("UPDATE Varianten SET LangID = 'noid'");
  TDBConnection conn;
  ASSERT_TRUE(OpenDBConnection(
      &conn, {kProviderJet, folder.Dir(), "ZephraDB.mdb", "", TDBmode::dbmRead, "", ""}));
  ScriptedPrompts prompts;
  NoTimer timer;
  TCrossReferenceCore core{conn, prompts, timer};
  core.SearchComp();
  int row = -1;
  for (std::size_t i = 0; i < core.Competitors().size(); ++i)
    if (core.Competitors()[i].FanName == "RB 250") row = static_cast<int>(i);
  core.SelectCompetitor(row);
  ASSERT_FALSE(core.OwnTypes().empty());
  const TZP10Data& own = core.OwnTypes()[0];
  // "noid" arrives as an empty key, so the designation is shown as it stands and the third text,
  // the mark, stays empty.
  EXPECT_EQ(own.Variante.LangID, "");
  const std::vector<std::string> texts = core.OwnTypeTexts(0);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], own.Variante.Bezeichnung);
  EXPECT_EQ(texts[2], "");
  ResetGlobals();
}

}  // namespace
}  // namespace zephra
