// The main function of the benchmarks that need widgets: an offscreen application with
// the program's font substitutions around Google Benchmark's run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "base/ui/fonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zephra::ui::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
