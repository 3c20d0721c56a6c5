// zephra-screens: opens every registered window offscreen and saves it as a PNG.
//   zephra-screens --data <folder> --out <folder> [--lang 1033|1031] [--list]
//                  [--check-layout] [--check-gate] [--list-refusals] [--switch-language]
//                  [names...]
// A name ending in "*" stands for every entry whose name starts with the rest.
// Exits 1 when an entry fails (factory throws, a prompt appears, no size, one colour)
// or a named entry does not exist; with --check-layout also when a window breaks the
// layout check (layout_check.h), each violation printed with the window and widget; with
// --check-gate also when a press in a window runs past a refused figure (gate_check.h).
// --list-refusals prints each figure edit's label beside the field its refusal names
// ("differs" where they do not agree; gate_check.h), for reading: it fails no entry.
// With --switch-language every window is made in the other language and switched to the
// chosen one at run time before it is drawn and checked (its texts of the other language
// go to the record of translation misses, language_check.h).
#include <QApplication>
#include <QDir>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "base/ui/fonts.h"
#include "base/ui/scroll_bars.h"
#include "base/ui/window_titles.h"
#include "tools/screens/gate_check.h"
#include "tools/screens/layout_check.h"
#include "tools/screens/screens.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zephra-screens --data <folder> --out <folder> [--lang 1033|1031] "
               "[--list] [--check-layout] [--check-gate] [--list-refusals] [--switch-language] "
               "[names...]\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zephra::ui::FitDialogsToTheirTitles();
  using namespace zephra;
  using namespace zephra::ui;
  std::string data, out;
  int lang = 1033;
  bool list = false;
  bool checkLayout = false;
  bool checkGate = false;
  bool listRefusals = false;
  bool switched = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--data")
      data = value();
    else if (arg == "--out")
      out = value();
    else if (arg == "--lang")
      lang = std::atoi(value().c_str());
    else if (arg == "--list")
      list = true;
    else if (arg == "--check-layout")
      checkLayout = true;
    else if (arg == "--check-gate")
      checkGate = true;
    else if (arg == "--list-refusals")
      listRefusals = true;
    else if (arg == "--switch-language")
      switched = true;
    else if (!arg.empty() && arg[0] == '-')
      return Usage();
    else
      names.push_back(arg);
  }
  if (lang != 1033 && lang != 1031) return Usage();

  TScreenList screens;
  AddKitScreens(screens);
  AddAppScreens(screens);
  AddCalcScreens(screens);
  AddProjectScreens(screens);
  AddShellDialogScreens(screens);
  viewer::AddViewerScreens(screens);
  AddSearchScreens(screens);

  if (list) {
    for (const TScreenEntry& e : screens.Entries())
      std::printf("%-28s %s\n", e.Name.c_str(), e.State.c_str());
    return 0;
  }
  if (data.empty() || out.empty()) return Usage();

  InstallFontSubstitutions();
  InstallScrollBarLook();
  SetFormatSettings(lang == 1031 ? GermanFormatSettings() : EnglishFormatSettings());
  Globals().ProgramLanguage = lang;
  Globals().PrintLanguage = lang;
  QDir().mkpath(QString::fromStdString(out));
  // Captions in the chosen language: the translations of the sample catalogue.
  TCatalogueLanguages languages({kProviderJet, data + "/", "ZephraDB.mdb", ""});
  languages.Translator().SetLangID(static_cast<std::uint16_t>(lang));
  // The catalogue's version for the version lines of the printed sheets.
  std::string error;
  if (!ReadCatalogueVersion(data + "/", "ZephraDB.mdb", Globals().DataVersion, Globals().DataDate,
                            error))
    std::fprintf(stderr, "catalogue version not readable: %s\n", error.c_str());

  std::vector<const TScreenEntry*> chosen;
  int failed = 0;
  if (names.empty()) {
    for (const TScreenEntry& e : screens.Entries()) chosen.push_back(&e);
  } else {
    for (const std::string& n : names) {
      // "main-window-*": every entry whose name starts so
      if (n.size() > 1 && n.back() == '*') {
        const std::string prefix = n.substr(0, n.size() - 1);
        for (const TScreenEntry& e : screens.Entries())
          if (e.Name.rfind(prefix, 0) == 0) chosen.push_back(&e);
        continue;
      }
      if (const TScreenEntry* e = screens.Find(n)) {
        chosen.push_back(e);
      } else {
        std::fprintf(stderr, "%s: no such entry\n", n.c_str());
        ++failed;
      }
    }
  }
  for (const TScreenEntry* e : chosen) {
    const std::string file = out + "/" + e->Name + ".png";
    std::vector<TLayoutViolation> layout, gate;
    std::vector<TRefusalName> refusals;
    const TScreenShot shot =
        TakeScreenShot(*e, data, lang, file, nullptr, checkLayout ? &layout : nullptr, switched,
                       checkGate ? &gate : nullptr, listRefusals ? &refusals : nullptr);
    for (const TRefusalName& r : refusals)
      std::printf("NAME  %s: %s: label \"%s\", refusal \"%s\"%s\n", e->Name.c_str(),
                  r.Widget.c_str(), r.Label.c_str(), r.Field.c_str(), r.Agree() ? "" : " differs");
    for (const TLayoutViolation& v : layout)
      std::printf("LAYOUT %s: %s: %s\n", e->Name.c_str(), v.Widget.c_str(), v.Problem.c_str());
    for (const TLayoutViolation& v : gate)
      std::printf("GATE  %s: %s: %s\n", e->Name.c_str(), v.Widget.c_str(), v.Problem.c_str());
    if (shot.Error.empty() && !layout.empty()) {
      std::printf("FAIL  %s: %zu layout violations\n", e->Name.c_str(), layout.size());
      ++failed;
    } else if (shot.Error.empty() && !gate.empty()) {
      std::printf("FAIL  %s: %zu presses past a refused figure\n", e->Name.c_str(), gate.size());
      ++failed;
    } else if (shot.Error.empty()) {
      std::printf("ok    %s\n", e->Name.c_str());
    } else {
      std::printf("FAIL  %s: %s\n", e->Name.c_str(), shot.Error.c_str());
      ++failed;
    }
  }
  std::printf("%zu entries, %d failed\n", chosen.size(), failed);
  return failed ? 1 : 0;
}
