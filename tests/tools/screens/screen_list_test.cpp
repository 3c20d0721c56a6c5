// The screenshot tool's entries: names, and the checks that fail an entry.
#include "tools/screens/screen_list.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <stdexcept>

#include "base/globals.h"
#include "tests/support/qt_fixture.h"
#include "tools/screens/layout_check.h"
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

// An entry made AtLeastSize is checked shrunk to the least size of its window: a page
// placed by hand that does not ask for its room is cut there though it reads at the
// window's own size, and the finding names the least size.
TEST(ScreenListTest, AtLeastSizeChecksTheShrunkWindow) {
  const auto dialog = [](bool asksForItsRoom) {
    return [asksForItsRoom](TScreenContext&) -> std::unique_ptr<QWidget> {
      auto window = std::make_unique<QDialog>();
      auto* layout = new QVBoxLayout(window.get());
      layout->addWidget(new QLabel("Options", window.get()));
      auto* page = new QWidget(window.get());
      auto* field = new QLineEdit("11.120,50 €", page);
      field->setGeometry(20, 20, 160, 24);
      page->setMinimumHeight(64);
      if (asksForItsRoom) page->setMinimumWidth(200);
      layout->addWidget(page);
      window->resize(400, 300);
      return window;
    };
  };
  for (const bool asks : {false, true}) {
    for (const bool least : {false, true}) {
      const TScreenEntry entry{"page", "state", least ? AtLeastSize(dialog(asks)) : dialog(asks)};
      std::vector<TLayoutViolation> found;
      EXPECT_EQ(
          TakeScreenShot(entry, test::SampleCatalogueFolder(), 1033, "", nullptr, &found).Error,
          "");
      const bool cut = least && !asks;
      ASSERT_EQ(found.empty(), !cut) << "asks " << asks << ", least " << least;
      for (const TLayoutViolation& v : found)
        EXPECT_EQ(v.Problem.rfind("at its least size ", 0), 0u) << v.Widget << ": " << v.Problem;
    }
  }
}

// A dialog is shown at the size the small screen gives it, as the program keeps it inside
// its screen: one made higher than that room comes down to it where its least size lets
// it and passes; one whose least size is higher fails naming the room.
TEST(ScreenListTest, DialogShownAtTheRoomOfASmallScreen) {
  const struct {
    const char* name;
    int leastHeight;  // of the dialog's page
    bool fits;
  } cases[] = {{"gives way", 300, true}, {"too high", 700, false}};
  for (const auto& c : cases) {
    const TScreenEntry entry{"dialog", "state", [&c](TScreenContext&) -> std::unique_ptr<QWidget> {
                               auto window = std::make_unique<QDialog>();
                               auto* page = new QLabel("Options", window.get());
                               page->setMinimumHeight(c.leastHeight);
                               (new QVBoxLayout(window.get()))->addWidget(page);
                               window->resize(800, 900);
                               return window;
                             }};
    std::vector<TLayoutViolation> found;
    QImage picture;
    ASSERT_EQ(
        TakeScreenShot(entry, test::SampleCatalogueFolder(), 1033, "", &picture, &found).Error, "")
        << c.name;
    EXPECT_EQ(found.empty(), c.fits) << c.name;
    if (c.fits) {
      EXPECT_EQ(picture.height(), kScreenClientHeight) << c.name;
    }
    for (const TLayoutViolation& v : found)
      EXPECT_NE(v.Problem.find("more than 1278 x 665"), std::string::npos) << v.Problem;
  }
}

TEST(ScreenListTest, EngineOnTheSampleCatalogue) {
  TScreenContext context(test::SampleCatalogueFolder(), 1033);
  EXPECT_NO_THROW(context.Engine());
  EXPECT_EQ(&context.Engine(), &context.Engine());
}

}  // namespace
}  // namespace zephra::ui
