/*
 * Builds the rows of the shortcut list, the height of its window and the texts of its printout.
 * The rows follow a fixed, ordered table of names, resolved against a command table made for the
 * call. Row texts are translated during the call, so rows built before a language switch keep the
 * old language.
 */
#include "app/core/shortcut_list.h"

#include <utility>

#include "base/doc/report_values.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/text/text_routines.h"

namespace zephra {

std::vector<TSCListItem> ShortCutRows() {
  // A command's row says what its menu entry says, with its key: both from the one row of
  // the command table. The mouse rows have no command: the modifier's name as in the key
  // rows, then the mouse action.
  const TCommandTable commands;
  const std::string mouse = TranslateText("Mausbewegung");
  const std::string ctrlMouse = TranslateText("Strg") + "+" + mouse;
  const std::string shiftMouse = TranslateText("Umschalt") + "+" + mouse;
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"MI_SetCategories", ""},
      {"SearchFan1", ""},
      {"MI_ZadadoRadi", ""},
      {"MI_DodUrir", ""},
      {"MI_ShowToolbar", ""},
      {"FanCount1", ""},
      {"Update1", ""},
      {"MI_OpenZw10Folder", ""},
      {"MI_OpenDataFolder", ""},
      {"$T_SCMoveOnSysCurve", ctrlMouse},
      {"$T_SCMoveOnSpeedCurve", shiftMouse},
      {"$T_SCBetriebspunkt", TranslateText("Right click on Curve")},
      {"MI_AddPOPs", ""},
      {"MI_ERPCalc", ""},
      {"MI_ShowCSV", ""},
      {"MI_TSExportCSV", ""},
      {"MI_DataChanger", ""},
      {"MI_SetFactors", ""},
      {"MI_SetMyMotor", ""},
      {"MI_CustomCurves", ""},
      {"MI_CrossReference", ""},
      {"MI_ShowDVInfo", ""},
  };
  std::vector<TSCListItem> list;
  // A filled second field marks a mouse row, whose name is itself the text key; an empty one marks
  // a command to look up.
  for (const auto& [name, mouse] : rows) {
    if (!mouse.empty()) {
      list.push_back({TranslateText(name), mouse, {}});
      continue;
    }
    const TCommand* command = commands.Find(name);
    // A name the command table lacks drops its row silently, so the list can be shorter than the
    // table above.
    if (command == nullptr) continue;
    list.push_back({TranslateText(command->Caption), command->Shortcut.Text(), command->Shortcut});
  }
  return list;
}

int ShortCutClientHeight(std::size_t rows) {
  // 22 rows give 37 + 30 * 22 = 697.
  return 37 + kShortCutRowPitch * static_cast<int>(rows);
}

std::string ShortCutReportValue(const std::string& name) {
  // The comparisons need capitals; the fallback gets the name as passed.
  const std::string upper = UpperCaseAZ(name);
  if (upper == "SHORTCUTS") return TranslateText("DieTastenk\u00fcrzel");
  if (upper == "BEZEICHNUNG") return TranslateText("Bezeichnung");
  if (upper == "SHORTCUT") return TranslateText("DasTastenk\u00fcrzel");
  return ShellReportValue(name, 0);
}

}  // namespace zephra
