/*
 * Tests the toolbar positions and the command table, in which a command has a name and shortcut
 * from the start but runs only after a handler is registered.
 */
#include "app/core/commands.h"

#include <gtest/gtest.h>

#include "app/core/shell_settings.h"

namespace zephra::test {
namespace {

TEST(CommandsTest, HiddenPanelsTakeNoRoom) {
  TToolBarPanels panels;
  panels.DodUrir = false;
  panels.Project = false;
  // A hidden panel gets -1 and the later ones move up by its 115 pixels. With all nine shown the
  // last stands at 237 + 8 x 115 = 1157.
  EXPECT_EQ(ToolbarLayout(panels), (std::vector<int>{237, 352, 467, -1, -1, 582, 697, 812, 927}));
  panels = TToolBarPanels{};
  panels.DodUrir = true;
  EXPECT_EQ(ToolbarLayout(panels).back(), 1157);
}

TEST(CommandsTest, RowsRunOnceTheirHandlerIsRegistered) {
  TCommandTable table;
  // Running a known command without a handler returns false.
  EXPECT_FALSE(table.Run("MI_TSExportCSV"));
  int runs = 0;
  table.Register("MI_TSExportCSV", [&] { ++runs; });
  const TCommand* byKey = table.ByShortcut(TShortcut{false, false, false, "F3"});
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byKey->Name, "MI_TSExportCSV");
  EXPECT_TRUE(byKey->Hidden());
  EXPECT_TRUE(table.Run("MI_TSExportCSV"));
  EXPECT_EQ(runs, 1);
  // A command not laid out joins the hidden menu with its shortcut.
  table.Register(
      "MI_Extra", [&] { runs += 10; }, TShortcut{true, false, true, "X"});
  EXPECT_EQ(table.ByShortcut(TShortcut{true, false, true, "X"})->Name, "MI_Extra");
  EXPECT_EQ(table.Find("MI_DodUrir")->Shortcut.PortableText(), "Ctrl+Shift+F");
}

}  // namespace
}  // namespace zephra::test
