// One call of the library never answers with what another left behind: not with the
// response file of an earlier call when its own cannot be written, not with state an
// earlier request left in the engine, and not with a list read from a catalogue that
// was copied over while the call ran.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "base/progress.h"
#include "base/run_mode.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/export_guard.h"
#include "blackbox/zephra_bb.h"
#include "tests/support/case_names.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

// The library in a folder of its own on a copy of the sample catalogue, called as the
// exports call it (nothing thrown leaves a call).
class TLibraryInProcess : public TTempFolder {
 public:
  TLibraryInProcess() {
    fs::copy_file(SampleCatalogueFile("ZephraDB.db"), PathOf("ZephraDB.db"));
    bb_ = std::make_unique<TZephraBB>(Folder());
  }
  ~TLibraryInProcess() {
    bb_.reset();
    SetRunMode(TRunMode::rmProgram);
  }
  TZephraBB& bb() { return *bb_; }
  void Call(const char* command, void (TZephraBB::*method)()) {
    GuardedCall(*bb_, command, [method](TZephraBB& b) { (b.*method)(); });
  }

 private:
  std::unique_ptr<TZephraBB> bb_;
};

// A limit of the process for one scope: no file can be opened, or no file may grow
// beyond a few bytes (writes past it fail instead of ending the process).
class TProcessLimit {
 public:
  TProcessLimit(int resource, rlim_t value) : resource_(resource) {
    getrlimit(resource_, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = value;
    setrlimit(resource_, &limit);
  }
  ~TProcessLimit() {
    setrlimit(resource_, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  TProcessLimit(const TProcessLimit&) = delete;
  TProcessLimit& operator=(const TProcessLimit&) = delete;

 private:
  int resource_;
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

// The lowest free file descriptor: as a limit, no further file opens.
rlim_t NoFurtherFile() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return static_cast<rlim_t>(fd);
}

struct TFailedWrite {
  const char* what;
  int resource;
  rlim_t (*limit)();
  friend void PrintTo(const TFailedWrite& c, std::ostream* os) { *os << c.what; }
};

class BBFailedResponse : public ::testing::TestWithParam<TFailedWrite> {};

// A caller that finds no answer knows that the call failed; one that finds the earlier
// call's answer, or part of one, takes it for this call's.
TEST_P(BBFailedResponse, LeavesNoAnswerOfAnEarlierCallOrPartOfOne) {
  TLibraryInProcess library;
  TZephraBB& bb = library.bb();
  ASSERT_TRUE(bb.InitBB());
  bb.SetOutFile(library.PathOf("answer.txt"));
  library.Call("GetDLLVersion", &TZephraBB::GetDLLVersion);
  ASSERT_NE(library.ReadText("answer.txt").find("[DLL_Info]"), std::string::npos);
  {
    const TProcessLimit limit(GetParam().resource, GetParam().limit());
    library.Call("GetDLLVersion", &TZephraBB::GetDLLVersion);
  }
  EXPECT_FALSE(library.Exists("answer.txt")) << library.ReadFile("answer.txt");
}

INSTANTIATE_TEST_SUITE_P(Limits, BBFailedResponse,
                         ::testing::Values(TFailedWrite{"no file can be opened", RLIMIT_NOFILE,
                                                        NoFurtherFile},
                                           TFailedWrite{"the file may not grow", RLIMIT_FSIZE,
                                                        [] { return rlim_t{16}; }}),
                         [](const auto& info) { return CaseName(info.param.what); });

std::string SearchAt(const char* frequency) {
  return JoinCrLf({"[SearchFilter]", std::string("Frequency=") + frequency, "[Fan]", "Count=1",
                   "[OperatingPoint]", "Airflow=2000", "Pressure=300", "minusTol=5", "plusTol=15",
                   "GetSingleData=1", "[Motor]", "SelectMotor=1"});
}

// A 50 Hz search after a 60 Hz one (whose last motors' powers are in HP) answers as a
// fresh library does: with the power unit of its own motors.
TEST(BBCallState, A50HzSearchAfterA60HzOneAnswersAsAFreshLibrary) {
  TLoadedLibrary fresh, used;
  ASSERT_EQ(fresh.InitBB(), 1);
  ASSERT_EQ(used.InitBB(), 1);
  used.WriteFile("In.txt", SearchAt("60Hz"));
  used.Call("SearchFans");
  ASSERT_NE(used.ReadText("out.txt").find("[Result1]"), std::string::npos);
  for (TLoadedLibrary* bb : {&fresh, &used}) {
    bb->WriteFile("In.txt", SearchAt("50Hz"));
    bb->Call("SearchFans");
  }
  const std::string answer = fresh.ReadText("out.txt");
  ASSERT_NE(answer.find("MotPowerUnit=0"), std::string::npos);
  EXPECT_EQ(used.ReadText("out.txt"), answer);
}

std::string TwoFansAt2000() {
  return JoinCrLf({"[Fan]", "FanType=AHU 400-EC", "Count=2", "[OperatingPoint]", "Airflow=2000",
                   "Pressure=300"});
}

struct TEarlierSearch {
  const char* what;
  std::string pointKeys;  // more keys of [OperatingPoint]
  std::string sections;   // more sections
  friend void PrintTo(const TEarlierSearch& c, std::ostream* os) { *os << c.what; }
};

class BBFanDataAfterSearch : public ::testing::TestWithParam<TEarlierSearch> {};

// The fan-data request reads no tolerance, motor selection, space or fan grid: what a
// search before it set there does not decide its answer.
TEST_P(BBFanDataAfterSearch, AnswersAsAFreshLibrary) {
  const TEarlierSearch& c = GetParam();
  TLoadedLibrary fresh, used;
  ASSERT_EQ(fresh.InitBB(), 1);
  ASSERT_EQ(used.InitBB(), 1);
  used.WriteFile(
      "In.txt", JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=2000", "Pressure=300"}) +
                    c.pointKeys + c.sections);
  used.Call("SearchFans");
  ASSERT_EQ(used.ReadText("out.txt").find("[Error]"), std::string::npos)
      << used.ReadText("out.txt");
  for (TLoadedLibrary* bb : {&fresh, &used}) {
    bb->WriteFile("In.txt", TwoFansAt2000());
    bb->Call("GetFanData");
  }
  const std::string answer = fresh.ReadText("out.txt");
  ASSERT_NE(answer.find("RESULT=1"), std::string::npos) << answer;
  EXPECT_EQ(used.ReadText("out.txt"), answer);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, BBFanDataAfterSearch,
    ::testing::Values(
        TEarlierSearch{"tolerance window", JoinCrLf({"minusTol=5", "plusTol=15"}), ""},
        TEarlierSearch{"minus tolerance only", JoinCrLf({"minusTol=5"}), ""},
        TEarlierSearch{"motor selection and space in inches", "",
                       JoinCrLf({"[Motor]", "SelectMotor=1", "[Geometry]", "Unit=1", "Width=80",
                                 "Height=80", "Length=80", "RLTCalc=1", "RLTFact=0.2"})},
        TEarlierSearch{"custom fan grid", "",
                       JoinCrLf({"[CustomPlenivo]", "FanBG1=-1", "Horizontal1=2", "Vertical1=2"})}),
    [](const auto& info) { return CaseName(info.param.what); });

// Copies another catalogue over the library's, in place, at a step of the search.
class TCatalogueCopiedOver : public IProgress {
 public:
  TCatalogueCopiedOver(std::string source, std::string target, int atStep)
      : source_(std::move(source)), target_(std::move(target)), atStep_(atStep) {}
  void SetSteps(int) override {}
  void NextStep(const std::string&) override {
    if (++step_ == atStep_) fs::copy_file(source_, target_, fs::copy_options::overwrite_existing);
  }
  void SetSubProgress(int, int) override {}
  bool Stopped() const override { return false; }

 private:
  std::string source_, target_;
  int atStep_, step_ = 0;
};

// A search whose catalogue is copied over in place while its candidates are checked
// answers with an error, not with the list it read from the two.
TEST(BBCallState, ASearchWhoseCatalogueChangedAnswersWithAnError) {
  const TSearchWorkers oneLoop(1);
  const TGeneratedCatalogue other(30);
  TLibraryInProcess library;
  TZephraBB& bb = library.bb();
  ASSERT_TRUE(bb.InitBB());
  library.WriteFile("In.txt", SearchAt("50Hz"));
  bb.SetInFile(library.PathOf("In.txt"));
  bb.SetOutFile(library.PathOf("out.txt"));
  TCatalogueCopiedOver copy(other.Folder() + "ZephraDB.db", library.PathOf("ZephraDB.db"), 3);
  bb.State().SearchProgress = &copy;
  library.Call("SearchFans", &TZephraBB::SearchFans);
  bb.State().SearchProgress = nullptr;
  EXPECT_EQ(library.ReadText("out.txt"),
            JoinCrLf({"[Error]", "Type=Error",
                      "Solution=SearchFans failed: the catalogue ZephraDB.db changed during the "
                      "call"}));
}

}  // namespace
}  // namespace zephra::test
