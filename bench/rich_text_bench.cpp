// Reading a 50 KB RTF text into a QTextDocument, against setHtml of the same content.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include "base/doc/rich_doc.h"
#include "base/ui/rich_text.h"

namespace {

// About 50 KB of RTF: paragraphs of mixed formats, a list and a table.
const std::string& Rtf50k() {
  // The text is built on the first call and kept, so both benchmarks read the very same RTF.
  static const std::string rtf = [] {
    zephra::TRichDoc doc;
    zephra::TRichCharFormat plain, bold, red;
    bold.Bold = true;
    red.Color = 0xC00000;
    red.Italic = true;
    // Each pass adds one paragraph, so i runs from 0 to 255. Every tenth one, from i = 9 to 249,
    // is a bullet item, 25 in all.
    for (int i = 0; doc.Blocks.size() < 256; ++i) {
      zephra::TRichParagraph p;
      if (i % 10 == 9) p.Format.List = zephra::TRichListKind::lkBullet;
      zephra::AppendRichText(
          p, plain, "Gehäuse aus verzinktem Stahlblech, Größe " + std::to_string(i) + ": ");
      zephra::AppendRichText(p, bold, "wartungsfreie Kugellager");
      zephra::AppendRichText(p, red, " und Motorschutz über Thermokontakte.");
      doc.Blocks.push_back(p);
    }
    std::string out = zephra::WriteRtf(doc);
    return out;
  }();
  return rtf;
}

void BM_LoadRtf(benchmark::State& state) {
  QTextDocument doc;
  for (auto _ : state) {
    zephra::ui::LoadRtf(doc, Rtf50k());
    benchmark::DoNotOptimize(doc.blockCount());
  }
  state.counters["rtf_bytes"] = static_cast<double>(Rtf50k().size());
}
BENCHMARK(BM_LoadRtf)->Unit(benchmark::kMillisecond);

void BM_SetHtml(benchmark::State& state) {
  QTextDocument source;
  zephra::ui::LoadRtf(source, Rtf50k());
  // The HTML comes from the loaded RTF, so both benchmarks fill a document with the same content.
  // The conversion stays outside the measured time.
  const QString html = source.toHtml();
  QTextDocument doc;
  for (auto _ : state) {
    // setHtml replaces the whole content, so the document does not grow from one iteration to the
    // next.
    doc.setHtml(html);
    benchmark::DoNotOptimize(doc.blockCount());
  }
  state.counters["html_bytes"] = static_cast<double>(html.size());
}
BENCHMARK(BM_SetHtml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen while the application object is constructed, so the variable has to be
  // set before it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
