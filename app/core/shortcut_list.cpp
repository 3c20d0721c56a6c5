#include "app/core/shortcut_list.h"

#include <tuple>

#include "base/doc/report_values.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

std::string Text(const std::string& text) {
  return text.rfind("$T_", 0) == 0 ? TranslateText(text) : text;
}

}  // namespace

std::vector<TSCListItem> ShortCutRows() {
  const auto key = [](bool ctrl, bool shift, bool alt, const char* name) {
    return TShortcut{ctrl, shift, alt, name};
  };
  const TShortcut none;
  // The mouse rows: the modifier's name as in the key rows, then the mouse action.
  const std::string ctrlMouse = TranslateText("Strg") + "+" + TranslateText("Mausbewegung");
  const std::vector<std::tuple<std::string, TShortcut, std::string>> rows = {
      {"$T_SCProduktauswahl", key(false, false, false, "F7"), ""},
      {"DaraVave", key(true, false, false, "F"), ""},
      {"ZadadoRadi", key(true, false, false, "D"), ""},
      {"DodUrir", key(true, true, false, "F"), ""},
      {"$T_SCToolbar", key(true, false, false, "T"), ""},
      {"$T_SCVentilatoranzahl", key(true, false, false, "N"), ""},
      {"$T_SCWebUpdate", key(true, false, true, "U"), ""},
      {"$T_SCZP10Ordner", key(true, true, false, "R"), ""},
      {"$T_SCZP10Datenordner", key(true, true, false, "D"), ""},
      {"$T_SCMoveOnSysCurve", none, ctrlMouse},
      {"$T_SCMoveOnSpeedCurve", none, ctrlMouse},
      {"$T_SCBetriebspunkt", none, TranslateText("Right click on Curve")},
      {"$T_SCSetOPs", key(true, true, false, "O"), ""},
      {"$T_SCErPCalc", key(true, false, false, "E"), ""},
      {"$T_SCCSVExport", key(true, true, false, "E"), ""},
      {"$T_SCTSExport", key(false, false, false, "F3"), ""},
      {"$T_SCChangeTD", key(false, false, false, "F8"), ""},
      {"$T_SCLineFact", key(true, false, true, "F"), ""},
      {"$T_SCCustMot", key(false, false, false, "F6"), ""},
      {"$T_SCCustCurve", key(false, false, false, "F5"), ""},
      {"$T_SCCrossRef", key(true, false, false, "F9"), ""},
      {"$T_SCDVInfo", key(true, false, false, "F1"), ""},
  };
  std::vector<TSCListItem> list;
  for (const auto& [description, shortcut, mouse] : rows)
    list.push_back({Text(description), shortcut.Empty() ? mouse : shortcut.Text(), shortcut});
  return list;
}

int ShortCutClientHeight(std::size_t rows) { return 37 + 32 * static_cast<int>(rows); }

std::string ShortCutReportValue(const std::string& name) {
  const std::string upper = UpperCaseAZ(name);
  if (upper == "SHORTCUTS") return TranslateText("DieTastenk\u00fcrzel");
  if (upper == "BEZEICHNUNG") return TranslateText("Bezeichnung");
  if (upper == "SHORTCUT") return TranslateText("DasTastenk\u00fcrzel");
  return ShellReportValue(name, 0);
}

}  // namespace zephra
