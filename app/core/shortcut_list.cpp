#include "app/core/shortcut_list.h"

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
  const std::string ctrl = TranslateText("Strg") + " + ";
  const std::string shift = TranslateText("Umsch") + " + ";
  const std::string alt = TranslateText("Alt") + " + ";
  const std::string mouse = TranslateText("Mausbewegung");
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"$T_SCProduktauswahl", "F7"},
      {"DaraVave", ctrl + "F"},
      {"ZadadoRadi", ctrl + "D"},
      {"DodUrir", shift + ctrl + "F"},
      {"$T_SCToolbar", ctrl + "T"},
      {"$T_SCVentilatoranzahl", ctrl + "N"},
      {"$T_SCWebUpdate", ctrl + alt + "U"},
      {"$T_SCZP10Ordner", shift + ctrl + "R"},
      {"$T_SCZP10Datenordner", shift + ctrl + "D"},
      {"$T_SCMoveOnSysCurve", ctrl + mouse},
      {"$T_SCMoveOnSpeedCurve", ctrl + mouse},
      {"$T_SCBetriebspunkt", TranslateText("Right click on Curve")},
      {"$T_SCSetOPs", shift + ctrl + "O"},
      {"$T_SCErPCalc", ctrl + "E"},
      {"$T_SCCSVExport", shift + ctrl + "E"},
      {"$T_SCTSExport", "F3"},
      {"$T_SCChangeTD", "F8"},
      {"$T_SCLineFact", ctrl + alt + "F"},
      {"$T_SCCustMot", "F6"},
      {"$T_SCCustCurve", "F5"},
      {"$T_SCCrossRef", ctrl + "F9"},
      {"$T_SCDVInfo", ctrl + "F1"},
  };
  std::vector<TSCListItem> list;
  for (const auto& [description, key] : rows) list.push_back({Text(description), key});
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
