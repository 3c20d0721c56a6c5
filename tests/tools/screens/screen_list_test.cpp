// The screenshot tool's entries: names, and the checks that fail an entry.
#include "tools/screens/screen_list.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <stdexcept>

#include "base/globals.h"
#include "tests/support/qt_fixture.h"
#include "tools/screens/screens.h"

namespace zephra::ui {
namespace {

TEST(ScreenListTest, NamesAreKebabCaseAndUnique) {
  TScreenList list;
  auto none = [](TScreenContext&) { return std::unique_ptr<QWidget>(); };
  list.Add("list-view", "state", none);
  EXPECT_THROW(list.Add("list-view", "again", none), std::invalid_argument);
  for (const char* bad : {"", "List-View", "list_view", "-list", "list-", "list--view"})
    EXPECT_THROW(list.Add(bad, "state", none), std::invalid_argument) << bad;
  EXPECT_NE(list.Find("list-view"), nullptr);
  EXPECT_EQ(list.Find("other"), nullptr);
}

// Each way an entry fails, and one that passes.
TEST(ScreenListTest, FailingEntries) {
  auto label = [](const char* text) {
    return [text](TScreenContext&) -> std::unique_ptr<QWidget> {
      auto l = std::make_unique<QLabel>(text);
      l->resize(120, 30);
      return l;
    };
  };
  const struct {
    const char* name;
    TScreenFactory factory;
    const char* error;  // part of the error, empty: passes
  } cases[] = {
      {"throws",
       [](TScreenContext&) -> std::unique_ptr<QWidget> { throw std::runtime_error("broken"); },
       "broken"},
      {"flat", label(""), "flat"},
      {"prompt",
       [](TScreenContext& c) -> std::unique_ptr<QWidget> {
         c.Prompts.ShowMessage(TMessageKind::mkWarning, "Caption", "Careful");
         return std::make_unique<QLabel>("text");
       },
       "prompt"},
      {"asks",
       [](TScreenContext& c) -> std::unique_ptr<QWidget> {
         c.Prompts.Ask(TQuestion::YesNo("Caption", "Sure?"));
         return std::make_unique<QLabel>("text");
       },
       "unplanned"},
      {"passes", label("text"), ""},
  };
  for (const auto& c : cases) {
    TScreenEntry entry{c.name, "state", c.factory};
    const TScreenShot shot = TakeScreenShot(entry, test::SampleCatalogueFolder(), 1033, "");
    if (*c.error) {
      EXPECT_NE(shot.Error.find(c.error), std::string::npos) << c.name << ": " << shot.Error;
    } else {
      EXPECT_EQ(shot.Error, "") << c.name;
    }
  }
}

// An entry that switches the program's language (a started main window reads its
// setting) leaves the next entries in the language of the run.
TEST(ScreenListTest, EveryEntryInTheLanguageOfTheRun) {
  int seen = 0;
  const TScreenEntry switches{"switches", "state", [](TScreenContext&) {
                                Globals().ProgramLanguage = 1033;
                                return std::make_unique<QLabel>("text");
                              }};
  const TScreenEntry looks{"looks", "state", [&seen](TScreenContext&) {
                             seen = Globals().ProgramLanguage;
                             return std::make_unique<QLabel>("text");
                           }};
  for (const TScreenEntry* entry : {&switches, &looks})
    EXPECT_EQ(TakeScreenShot(*entry, test::SampleCatalogueFolder(), 1031, "").Error, "");
  EXPECT_EQ(seen, 1031);
}

TEST(ScreenListTest, EngineOnTheSampleCatalogue) {
  TScreenContext context(test::SampleCatalogueFolder(), 1033);
  EXPECT_NO_THROW(context.Engine());
  EXPECT_EQ(&context.Engine(), &context.Engine());
}

}  // namespace
}  // namespace zephra::ui
