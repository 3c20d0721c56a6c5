// A catalogue the library cannot read (cut to half its size, or empty, or something
// other than a regular file put in its place after InitBB, or a FIFO in the place of a
// side file of it): every command that reads it answers with the error response, none
// as if the catalogue were empty, and none waits on a FIFO.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/sqlite_connection.h"
#include "base/text/text_routines.h"
#include "blackbox/bb_belt_drive_fixture.h"
#include "blackbox/bb_library_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

struct TDamagedCase {
  const char* command;
  std::string request;
  friend void PrintTo(const TDamagedCase& c, std::ostream* os) { *os << c.command; }
};

struct TDamage {
  const char* what;
  double share;  // of the catalogue's size that stays
  friend void PrintTo(const TDamage& d, std::ostream* os) { *os << d.what; }
};

// Every command that reads the catalogue, each with a request it would answer.
const std::vector<TDamagedCase>& Commands() {
  static const std::vector<TDamagedCase> commands{
      TDamagedCase{"GetMotors", ""},
      TDamagedCase{"GetERP_States", ""},
      TDamagedCase{"GetDLLVersion", ""},
      TDamagedCase{"GetCatalog", JoinCrLf({"[SearchFilter]", "ResultType=Series"})},
      TDamagedCase{"SearchFans", JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=2000",
                                           "Pressure=300"})},
      TDamagedCase{"GetFanData", JoinCrLf({"[Fan]", "FanType=AHU 400-EC", "[OperatingPoint]",
                                           "Airflow=2000", "Pressure=300"})},
      TDamagedCase{"GetBeltDrive",
                   JoinCrLf({"[Input]", "FanType=RBR 400", "MotorSize=100L", "FanShaftPower=2",
                             "MotNomPower=3", "MotNomSpeed=1450", "FanSpeed=1200",
                             "maxFanSpeed=3000", "MotShaftDiameter=28"})},
      TDamagedCase{"LoadAccessories", "ACC-AHU\r\n"}};
  return commands;
}

class BBDamagedCatalogue : public ::testing::TestWithParam<std::tuple<TDamage, TDamagedCase>> {};

TEST_P(BBDamagedCatalogue, EveryCommandAnswersTheError) {
  const auto& [damage, c] = GetParam();
  TLoadedLibrary bb;
  const std::string catalogue = bb.PathOf("ZephraDB.db");
  fs::resize_file(catalogue, static_cast<std::uintmax_t>(
                                 static_cast<double>(fs::file_size(catalogue)) * damage.share));
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("In.txt", c.request);
  bb.Call(c.command);
  const std::string answer = bb.ReadText("out.txt");
  EXPECT_EQ(
      answer.rfind("[Error]\r\nType=Error\r\nSolution=" + std::string(c.command) + " failed: ", 0),
      0u)
      << answer;
}

INSTANTIATE_TEST_SUITE_P(Commands, BBDamagedCatalogue,
                         ::testing::Combine(::testing::Values(TDamage{"cut to half", 0.5},
                                                              TDamage{"empty", 0}),
                                            ::testing::ValuesIn(Commands())),
                         [](const auto& info) {
                           return CaseName(std::string(std::get<0>(info.param).what) + " " +
                                           std::get<1>(info.param).command);
                         });

// Every command, asked with `special` (a FIFO, or a link to one) standing where it
// stands, answers at once that the file `named` (the catalogue or a side file of it,
// named beside the library) is no regular file, and leaves it as it was.
void ExpectEveryCommandRefusesWithoutWaiting(const TLoadedLibrary& bb, const std::string& special,
                                             const std::string& named) {
  const std::string before = EntryStanding(special);
  for (const TDamagedCase& c : Commands()) {
    bb.WriteFile("In.txt", c.request);
    EXPECT_TRUE(ReturnsWithoutWaiting(
        special, [&] { bb.Call(c.command); }, 10))
        << c.command;
    EXPECT_EQ(bb.ReadText("out.txt").rfind(
                  "[Error]\r\nType=Error\r\nSolution=" + std::string(c.command) +
                      " failed: the catalogue " + named + " cannot be read: it is no regular file",
                  0),
              0u)
        << c.command << ": " << bb.ReadText("out.txt");
  }
  EXPECT_EQ(EntryStanding(special), before);
}

// Put in the catalogue's place after InitBB: every command answers that the catalogue is
// no regular file, at once.
class BBSpecialCatalogue : public ::testing::TestWithParam<TSpecialEntry> {};

TEST_P(BBSpecialCatalogue, EveryCommandAnswersTheErrorWithoutWaiting) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  const std::string catalogue = bb.PathOf("ZephraDB.db");
  fs::remove(catalogue);
  if (!GetParam().Make(catalogue)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
  ExpectEveryCommandRefusesWithoutWaiting(bb, catalogue, "ZephraDB.db");
}

INSTANTIATE_TEST_SUITE_P(Entries, BBSpecialCatalogue, ::testing::ValuesIn(SpecialEntries()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The request of a command that the whole sample catalogue answers without an error: the
// belt drive of a rated point of the catalogue's first belt-driven type.
std::string AnsweredRequest(const TDamagedCase& c) {
  if (std::string(c.command) != "GetBeltDrive") return c.request;
  TQmADOCom com;
  if (!OpenSampleCatalog(com)) return c.request;
  const std::vector<RatedDrive> drives = RatedDrivesPerType(*com.NewQuery());
  return drives.empty() ? c.request : BeltDriveRequest(drives.front());
}

// The answer of a library on the whole sample catalogue.
std::string AnswerOnTheWholeCatalogue(const TDamagedCase& c) {
  static std::map<std::string, std::string> answers;
  auto [at, added] = answers.try_emplace(c.command);
  if (added) {
    TLoadedLibrary whole;
    EXPECT_EQ(whole.InitBB(), 1);
    whole.WriteFile("In.txt", AnsweredRequest(c));
    whole.Call(c.command);
    at->second = whole.ReadText("out.txt");
  }
  return at->second;
}

// A catalogue without one of the tables the program, the engine or the library reads (the
// lists the library keeps, the fan types, the formula symbols only the program reads): it
// fails the check the program's start makes, and every command answers the error naming
// the table, none as if the table were empty.
class BBDroppedTable : public ::testing::TestWithParam<std::tuple<const char*, TDamagedCase>> {};

TEST_P(BBDroppedTable, EveryCommandAnswersTheTableTheCatalogueLacks) {
  const auto& [table, c] = GetParam();
  TLoadedLibrary bb;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(bb.PathOf("ZephraDB.db").c_str(), &db), SQLITE_OK);
  const int dropping =
      sqlite3_exec(db, (std::string("DROP TABLE ") + table).c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(dropping, SQLITE_OK);
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("In.txt", AnsweredRequest(c));
  bb.Call(c.command);
  EXPECT_EQ(bb.ReadText("out.txt"),
            JoinCrLf({"[Error]", "Type=Error",
                      "Solution=" + std::string(c.command) +
                          " failed: the catalogue ZephraDB.db cannot be read: it lacks the table " +
                          table}));
}

INSTANTIATE_TEST_SUITE_P(Commands, BBDroppedTable,
                         ::testing::Combine(::testing::Values("Motor_Kennungen", "Currency_Data",
                                                              "Releases", "Translations",
                                                              "Typdaten", "Symbole"),
                                            ::testing::ValuesIn(Commands())),
                         [](const auto& info) {
                           return CaseName(std::string(std::get<0>(info.param)) + " " +
                                           std::get<1>(info.param).command);
                         });

// A FIFO beside a whole catalogue in the place of a side file that SQLite opens of its
// own accord (the rollback journal, the write-ahead log or that log's index), there
// before InitBB: neither InitBB nor any command waits on it, and every command answers
// that the side file is no regular file, naming it.
class BBSideFileFifo : public ::testing::TestWithParam<std::string> {};

TEST_P(BBSideFileFifo, EveryCommandAnswersTheErrorWithoutWaiting) {
  TLoadedLibrary bb;
  const std::string name = "ZephraDB.db" + GetParam();
  const std::string side = bb.PathOf(name);
  ASSERT_EQ(::mkfifo(side.c_str(), 0600), 0);
  EXPECT_TRUE(ReturnsWithoutWaiting(
      side, [&] { bb.InitBB(); }, 10));
  ExpectEveryCommandRefusesWithoutWaiting(bb, side, name);
}

INSTANTIATE_TEST_SUITE_P(SideFiles, BBSideFileFifo, ::testing::Values("-journal", "-wal", "-shm"),
                         [](const auto& info) { return CaseName(info.param); });

// The entries beside the library whose names begin with the catalogue's (the catalogue and
// its side files), each with the size and a hash of what it holds.
std::map<std::string, std::string> CatalogueAndSideFiles(const TLoadedLibrary& bb) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(bb.Folder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("ZephraDB.db", 0) != 0) continue;
    const std::string bytes = bb.ReadFile(name);
    entries[name] =
        std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
  }
  return entries;
}

// Every command answers that the catalogue file `named` cannot be read and why.
void ExpectEveryCommandAnswers(const TLoadedLibrary& bb, const std::string& named,
                               const std::string& why) {
  for (const TDamagedCase& c : Commands()) {
    bb.WriteFile("In.txt", c.request);
    bb.Call(c.command);
    EXPECT_EQ(bb.ReadText("out.txt"),
              JoinCrLf({"[Error]", "Type=Error",
                        "Solution=" + std::string(c.command) + " failed: the catalogue " + named +
                            " cannot be read: " + why}));
  }
}

// What only a program that may write the catalogue clears, there before InitBB: a
// rollback journal left over from an unfinished change (here of garbage, which SQLite
// would roll back first), a write-ahead log (here of random bytes, which SQLite would read
// through an index it makes beside the catalogue), or a catalogue kept in write-ahead-log
// mode (SQLite would make that log and its index). Every command answers the file and
// why, and nothing beside the library is made or changed: the library touches no other
// file.
struct TLeftOver {
  const char* what;
  const char* named;  // the file the answers name
  const char* why;
  void (*make)(const std::string& catalogue);
  friend void PrintTo(const TLeftOver& l, std::ostream* os) { *os << l.what; }
};

// The catalogue with its last page, one of the translations', zeroed in place.
void ZeroLastPage(const std::string& catalogue) {
  const std::string bytes = ReadFileText(catalogue);
  std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << WithLastPageZeroed(bytes);
}

const TLeftOver kLeftOvers[] = {
    {"garbage journal", "ZephraDB.db-journal", kWhyUnfinishedChange,
     [](const std::string& catalogue) {
       std::ofstream(catalogue + "-journal", std::ios::binary) << std::string(5000, 'g');
     }},
    {"random write-ahead log", "ZephraDB.db-wal", kWhyWriteAheadLog,
     [](const std::string& catalogue) {
       std::string bytes(5000, '\0');
       unsigned state = 12345;
       for (char& b : bytes) b = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
       std::ofstream(catalogue + "-wal", std::ios::binary) << bytes;
     }},
    {"write-ahead-log index", "ZephraDB.db-shm", kWhyWriteAheadLog,
     [](const std::string& catalogue) {
       std::ofstream(catalogue + "-shm", std::ios::binary) << std::string(32768, '\0');
     }},
    // what a command reads of the translations only would not show it
    {"translations' last page zeroed", "ZephraDB.db", kWhyDamaged, ZeroLastPage},
    {"write-ahead-log mode", "ZephraDB.db", kWhyWriteAheadLogMode,
     [](const std::string& catalogue) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(catalogue.c_str(), &db), SQLITE_OK);
       EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
       sqlite3_close(db);
     }},
};

class BBLeftOverBesideTheCatalogue : public ::testing::TestWithParam<TLeftOver> {};

TEST_P(BBLeftOverBesideTheCatalogue, EveryCommandNamesItAndTouchesNothingBeside) {
  TLoadedLibrary bb;
  GetParam().make(bb.PathOf("ZephraDB.db"));
  const auto before = CatalogueAndSideFiles(bb);
  ASSERT_EQ(bb.InitBB(), 1);
  ExpectEveryCommandAnswers(bb, GetParam().named, GetParam().why);
  bb.Call("CloseBB");
  EXPECT_EQ(CatalogueAndSideFiles(bb), before);
}

INSTANTIATE_TEST_SUITE_P(LeftOvers, BBLeftOverBesideTheCatalogue, ::testing::ValuesIn(kLeftOvers),
                         [](const auto& info) { return CaseName(info.param.what); });

// Two pages in the middle of the catalogue overwritten, its header whole: a command that
// reads them answers that the catalogue is damaged, naming it as the start does (SearchFans
// reads every fan type); the others answer as on the whole catalogue.
TEST(BBDamagedPages, ACommandReadingThemNamesTheCatalogueAndWhy) {
  TLoadedLibrary bb;
  const std::string catalogue = bb.PathOf("ZephraDB.db");
  {
    std::fstream file(catalogue, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(fs::file_size(catalogue) / 2));
    file << std::string(8192, '\x5a');
  }
  ASSERT_EQ(bb.InitBB(), 1);
  const std::string damaged = "the catalogue ZephraDB.db cannot be read: it is damaged";
  for (const TDamagedCase& c : Commands()) {
    bb.WriteFile("In.txt", AnsweredRequest(c));
    bb.Call(c.command);
    const std::string answer = bb.ReadText("out.txt");
    const std::string error = JoinCrLf(
        {"[Error]", "Type=Error", "Solution=" + std::string(c.command) + " failed: " + damaged});
    if (std::string(c.command) == "SearchFans")
      EXPECT_EQ(answer, error);
    else
      EXPECT_TRUE(answer == error || answer == AnswerOnTheWholeCatalogue(c))
          << c.command << ": " << answer.substr(0, 300);
  }
}

// What kept InitBB from reading the catalogue's lists (languages and translations,
// currencies, motors), and how it is cleared before the first command.
struct TPassingFault {
  const char* what;
  void (*make)(const std::string& catalogue);
  void (*clear)(const std::string& catalogue);
  friend void PrintTo(const TPassingFault& f, std::ostream* os) { *os << f.what; }
};

const TPassingFault kPassingFaults[] = {
    {"FIFO journal",
     [](const std::string& catalogue) {
       ASSERT_EQ(::mkfifo((catalogue + "-journal").c_str(), 0600), 0);
     },
     [](const std::string& catalogue) { fs::remove(catalogue + "-journal"); }},
    {"translations' last page zeroed", ZeroLastPage,
     [](const std::string& catalogue) {
       fs::copy_file(SampleCatalogueFile("ZephraDB.db"), catalogue,
                     fs::copy_options::overwrite_existing);
     }},
    {"catalogue cut short while copied in",
     [](const std::string& catalogue) { fs::resize_file(catalogue, fs::file_size(catalogue) / 2); },
     [](const std::string& catalogue) {
       fs::copy_file(SampleCatalogueFile("ZephraDB.db"), catalogue,
                     fs::copy_options::overwrite_existing);
     }},
};

// A library whose InitBB could not read the catalogue's lists answers, once the
// catalogue is readable, as one whose InitBB read them: the fans' prices and their titles
// in the language asked for meanwhile, never prices of 0 and the catalogue's German
// titles.
class BBListsUnreadAtInit : public ::testing::TestWithParam<TPassingFault> {};

TEST_P(BBListsUnreadAtInit, CommandsAnswerAsAfterAWholeInit) {
  const std::string search = JoinCrLf(
      {"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=2000", "Pressure=300", "GetSingleData=1"});
  for (const int language : {1033, 1031}) {
    SCOPED_TRACE(language);
    std::string expected;
    {
      TLoadedLibrary whole;
      ASSERT_EQ(whole.InitBB(), 1);
      whole.SetLanguage(language);
      whole.WriteFile("In.txt", search);
      whole.Call("SearchFans");
      expected = whole.ReadText("out.txt");
    }
    ASSERT_NE(expected.find("\nPrice="), std::string::npos) << expected.substr(0, 500);

    TLoadedLibrary bb;
    const std::string catalogue = bb.PathOf("ZephraDB.db");
    GetParam().make(catalogue);
    ASSERT_EQ(bb.InitBB(), 1);
    bb.SetLanguage(language);
    GetParam().clear(catalogue);
    bb.WriteFile("In.txt", search);
    bb.Call("SearchFans");
    const std::vector<std::string> answer = SplitTextLines(bb.ReadText("out.txt"));
    const std::vector<std::string> lines = SplitTextLines(expected);
    const auto [a, e] = std::mismatch(answer.begin(), answer.end(), lines.begin(), lines.end());
    EXPECT_TRUE(a == answer.end() && e == lines.end())
        << "line " << (a - answer.begin()) + 1 << ": \"" << (a == answer.end() ? "" : *a)
        << "\", wanted \"" << (e == lines.end() ? "" : *e) << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, BBListsUnreadAtInit, ::testing::ValuesIn(kPassingFaults),
                         [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
}  // namespace zephra::test
