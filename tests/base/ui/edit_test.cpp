// The number edit: its texts with and without focus, its moves in the transparent
// modes, the key filters.
#include <gtest/gtest.h>

#include <QTest>

#include "base/text/format_settings.h"
#include "base/ui/qm_edit.h"

namespace zephra::ui {
namespace {

struct TGermanSettings {
  TGermanSettings() { SetFormatSettings(GermanFormatSettings()); }
  ~TGermanSettings() { SetFormatSettings(EnglishFormatSettings()); }
};

TEST(EditTextsTest, ShownTextUnderGermanSettings) {
  TGermanSettings german;
  const struct {
    const char* text;
    const char* unfocused;
  } cases[] = {{"1234567", "1.234.567 m\u00b3/h"},
               {"-123456", "-123.456 m\u00b3/h"},
               {"1234,5", "1.234,5 m\u00b3/h"},
               {"abc", "abc m\u00b3/h"},
               {"", "- m\u00b3/h"}};
  for (const auto& c : cases) {
    TEditTexts t;
    t.Text = c.text;
    t.EmptyStr = "-";
    t.Suffix = " m\u00b3/h";
    t.ShowThousandSeparator = true;
    EXPECT_EQ(PaintedText(t, false), c.unfocused) << c.text;
    EXPECT_EQ(PaintedText(t, true), c.text) << c.text;
  }
  TEditTexts empty;
  empty.EmptyStr = "-";
  empty.Suffix = " m\u00b3/h";
  EXPECT_EQ(ShownText(empty), " m\u00b3/h");  // the placeholder is no part of ShownText
}

TEST(EditWidgetTest, TransparentModeMovesAndRestores) {
  QWidget parent;
  parent.resize(200, 100);
  TQmEdit edit(&parent);
  edit.move(20, 30);
  edit.SetAlignVertical(TVAlignment::vtaTop);
  edit.SetTransparentMode(TTransMode::tmBorder);
  EXPECT_EQ(edit.pos(), QPoint(22, 32));
  EXPECT_FALSE(edit.hasFrame());
  edit.SetTransparentMode(TTransMode::tmAll);  // borderless to borderless: no move
  EXPECT_EQ(edit.pos(), QPoint(22, 32));
  edit.SetAlignVertical(TVAlignment::vtaBottom);  // no move while borderless
  EXPECT_EQ(edit.pos(), QPoint(22, 32));
  edit.SetTransparentMode(TTransMode::tmNone);
  EXPECT_EQ(edit.pos(), QPoint(20, 30));
  edit.setAlignment(Qt::AlignRight);
  edit.SetTransparentMode(TTransMode::tmAll);
  EXPECT_EQ(edit.pos(), QPoint(18, 28));
  edit.SetTransparentMode(TTransMode::tmBkgrnd);
  EXPECT_EQ(edit.pos(), QPoint(20, 30));
}

TEST(EditWidgetTest, FocusShowsTheRawText) {
  QWidget window;
  TQmEdit edit(&window);
  edit.SetShowThousandSeparator(true);
  edit.SetPrefix("n = ");
  edit.setText("1234");
  window.show();
  EXPECT_EQ(edit.PaintedText(), "n = 1,234");
  edit.setFocus();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit.setFocus();
  EXPECT_TRUE(edit.hasFocus());
  EXPECT_EQ(edit.PaintedText(), "1234");
}

TEST(EditWidgetTest, KeyFilters) {
  QLineEdit integer, number;
  InstallKeyFilter(integer, TKeyFilterKind::kfInt);
  InstallKeyFilter(number, TKeyFilterKind::kfFloat);
  QTest::keyClicks(&integer, "1a2.3");
  QTest::keyClicks(&number, "1a2.3.4");
  EXPECT_EQ(integer.text(), "123");
  EXPECT_EQ(number.text(), "12.34");
  QTest::keyClick(&integer, Qt::Key_Backspace);
  EXPECT_EQ(integer.text(), "12");
}

}  // namespace
}  // namespace zephra::ui
