// Speed of the project file: saving and loading projects of 100 and 1,000 fan positions
// (20 accessories and 5 operating points each) on the sample catalogue, loading one
// position of 1,000 and 10,000 accessories, and converting
// release-2.6 files of the same sizes (every position rebuilt from the catalogue). The
// time per position at 1,000 should stay within 1.25 times that at 100.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/globals.h"
#include "base/prompts.h"
#include "project/model/project_converter.h"
#include "project/model/project_file.h"
#include "tests/support/sample_project_fixture.h"

namespace {

using namespace zephra;
namespace fs = std::filesystem;

// The process id in the folder name keeps two runs at the same time apart. Dir ends in a slash, so
// the users of the folder append file names to it directly.
struct TBenchFolder {
  TBenchFolder() {
    Dir = (fs::temp_directory_path() / ("zephra-project-bench-" + std::to_string(::getpid())))
              .string() +
          "/";
    // This one call creates both Dir and its subfolder Pro, so the project file can be written
    // straight into Dir.
    fs::create_directories(Dir + "Pro");
    Globals().ProjectTempDir = Dir + "Pro/";
  }
  ~TBenchFolder() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing, which would end the program
    // when it leaves a destructor.
    fs::remove_all(Dir, ec);
  }
  std::string Dir;
};

// A fan position with 20 accessories and 5 operating points, copied Count times.
void FillProject(TProject& P, TSamplePositions& Samples, int Count) {
  // The model position lives in a project of its own, so P receives the Count copies and not the
  // model as well.
  TProject one(&Samples.Com());
  TProjectItem& model = Samples.AddFan(one);
  TAccessorieList& acc = model.ArtNoItem->Accessories();
  // Counting starts at the accessories the fan already has, so they are part of the 20. With 3
  // present, i runs from 3 to 19 and 17 custom ones are added.
  for (int i = acc.Count(); i < 20; ++i) {
    TAccessorie custom;
    custom.ArtType = atCAcc;
    custom.ArtNo = "B-" + std::to_string(i);
    custom.Price = 10 + i;
    custom.Anzahl = 1;
    acc.AddCustomAcc(custom);
  }
  while (model.OPList->Count() < 5) model.OPList->AddItem().Vol = 1000.0 * model.OPList->Count();
  for (int i = 0; i < Count; ++i) {
    TProjectItem& pi = P.NewPI();
    pi.Assign(model);
    // The position text is set after Assign, so that nothing copied from the model can replace it.
    // Index 0 becomes "Pos. 1".
    pi.FPosition = "Pos. " + std::to_string(i + 1);
  }
  // Prices are calculated once over the finished project, not after each added position.
  P.CalcPrice();
}

// Turns the exception for an absent sample catalogue into a skipped benchmark. SkipWithError does
// not leave the calling function, so each caller has to return when this gives false.
bool Ready(benchmark::State& state) {
  try {
    zephra::test::RequireSampleCatalogue();
    return true;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
}

// A saved project of state.range(0) positions and what saving and loading it needs.
struct TBenchProject {
  // The constructor fills the project and fixes the file name but writes nothing. Saving is left
  // to the benchmark, which decides whether it is part of the measured time.
  explicit TBenchProject(benchmark::State& state) : project(&samples.Com()), env(project, prompts) {
    FillProject(project, samples, static_cast<int>(state.range(0)));
    file = folder.Dir + "Bench.zppf";
  }
  // The order of the members matters, since they are built from top to bottom and destroyed in
  // reverse. The folder sets the temporary project directory before anything else exists, the
  // project takes a pointer into samples, and env is built from project and prompts.
  TBenchFolder folder;
  TSamplePositions samples;
  TProject project;
  ScriptedPrompts prompts;
  TProjectFileEnv env;
  std::string file;
};

void BM_SaveProject(benchmark::State& state) {
  if (!Ready(state)) return;
  TBenchProject p(state);
  for (auto _ : state)
    if (SaveProjectFile(p.file, p.env) != TSaveResult::srWritten)
      state.SkipWithError("save failed");
  // Items are positions, so the rate compares directly between sizes: 10 iterations of 1,000
  // positions count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadProject(benchmark::State& state) {
  if (!Ready(state)) return;
  TBenchProject p(state);
  // The file is written once ahead of the loop, so the measured time holds loading alone.
  SaveProjectFile(p.file, p.env);
  for (auto _ : state)
    if (LoadProjectFile(p.file, p.env) != TLoadResult::lrLoaded) state.SkipWithError("load failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One position holding state.range(0) accessories: the time per accessory stays the same
// from 1,000 to 10,000 (reading a list is linear in its items).
void BM_LoadAccessories(benchmark::State& state) {
  if (!Ready(state)) return;
  TBenchFolder folder;
  TSamplePositions samples;
  TProject project(&samples.Com());
  TProjectItem& pi = project.NewPI();
  // The position is of type piSAcc and gets no fan here, so its accessories make up nearly all of
  // the file.
  pi.FItemType = piSAcc;
  for (int i = 0; i < state.range(0); ++i) {
    TAccessorie custom;
    custom.ArtType = atCAcc;
    custom.ArtNo = "C-" + std::to_string(i);
    custom.Anzahl = 1;
    pi.ArtNoItem->Accessories().AddCustomAcc(custom);
  }
  ScriptedPrompts prompts;
  TProjectFileEnv env(project, prompts);
  const std::string file = folder.Dir + "Acc.zppf";
  // An error reported before the loop keeps the loop from running, so no load is tried on a file
  // that was not written.
  if (SaveProjectFile(file, env) != TSaveResult::srWritten) state.SkipWithError("save failed");
  for (auto _ : state)
    if (LoadProjectFile(file, env) != TLoadResult::lrLoaded) state.SkipWithError("load failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A release-2.6 document of Count fan positions with a bill of materials and 5 points.
std::string OldProject(int Count) {
  std::string items;
  for (int k = 0; k < Count; ++k) {
    std::string bom = "<BOMList>";
    for (int b = 1; b <= 20; ++b)
      bom += "<BOM" + std::to_string(b) + "><ArtNo>B-" + std::to_string(b) +
             "</ArtNo><Count>1</Count>"
             "<PriceWOD>5</PriceWOD></BOM" +
             std::to_string(b) + ">";
    bom += "</BOMList>";
    std::string ops = "<OPList>";
    // The five points rise evenly, from a volume of 500 at 20 percent to 2,500 at 100 percent.
    for (int i = 1; i <= 5; ++i)
      ops += "<OPData" + std::to_string(i) + "><Vol>" + std::to_string(500 * i) +
             "</Vol><Percent>" + std::to_string(20 * i) + "</Percent></OPData" + std::to_string(i) +
             ">";
    ops += "</OPList>";
    // Positions are numbered from 0, unlike the BOM and OPData entries above, which start at 1.
    // The number is the one thing that differs between positions, so each gives the converter the
    // same input.
    const std::string name = "ProjectItem" + std::to_string(k);
    items +=
        "<" + name +
        "><Selected>1</Selected><ItemType>0</ItemType><Position>1 x PLGN 400</Position>"
        "<FanCount>1</FanCount><Count>1</Count><FFW><vTyp>PLGN "
        "400</vTyp><Frequency>50Hz</Frequency>"
        "<MotorID>1</MotorID></FFW><FFW_MainFilter><Frequency>50Hz</Frequency><MotorType>IEC</"
        "MotorType>"
        "</FFW_MainFilter><ArtNoItem><ArtNo>1000013</ArtNo><MotBG>112M</MotBG><MotPol>2</MotPol>"
        "<MotBF>B3</MotBF><MotPow>4</MotPow></ArtNoItem><OPData><sVol>3000</sVol><Percent>100</"
        "Percent>"
        "</OPData>" +
        ops + bom + "</" + name + ">";
  }
  return "<Zephra10><File-Version>100</File-Version><ProjectSettings><Density>1.2</Density>"
         "</ProjectSettings><ProjectData><Version>2.6</Version></"
         "ProjectData><GroupItems><GroupItem0>"
         "<Items>" +
         items + "</Items></GroupItem0></GroupItems></Zephra10>";
}

void BM_ConvertV26(benchmark::State& state) {
  if (!Ready(state)) return;
  TSamplePositions samples;
  // The text is built once, outside the measured time.
  const std::string text = OldProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Each iteration parses the text into a fresh document, so every conversion starts from the
    // old format. The parsing is therefore part of the measured time.
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    if (!ConvertProjectFile(doc, {nullptr, &samples.Com()}))
      state.SkipWithError("conversion failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SaveProject)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAccessories)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertV26)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
