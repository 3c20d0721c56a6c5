// The number edit: its texts with and without focus, its moves in the transparent
// modes, the rule of edits that take typed figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "base/messages.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/ui/figure_edit.h"
#include "base/ui/qm_edit.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/typed_figures.h"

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

// A window with a figure edit (0 to 100) and a second edit to leave it for.
class FigureRuleTest : public ::testing::Test {
 protected:
  FigureRuleTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(figure);
    layout->addWidget(other);
    layout->addWidget(button);
    figure->setText("7");
    InstallFigureRule(*figure, {range, &messages});
    window.show();
    QApplication::setActiveWindow(&window);
    figure->setFocus();
  }
  void Type(const QString& text) {
    figure->setFocus();
    figure->selectAll();
    if (text.isEmpty())
      QTest::keyClick(figure, Qt::Key_Delete);
    else
      QTest::keyClicks(figure, text);
  }

  const TValueRange range{"Discount:", 0, 100, true};
  RecordedMessages messages;
  QWidget window;
  QLineEdit* figure = new QLineEdit;
  QLineEdit* other = new QLineEdit;
  QPushButton* button = new QPushButton("OK");
};

// Every typed text of the table in both number formats: no key dropped while typing; on
// Return a figure in range is taken and shown in the program's format, anything else is
// refused with the field, the text and the range, and the edit has its text from before.
TEST_F(FigureRuleTest, TypedFiguresTakenOrRefusedInBothFormats) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  test::ForEachTypedFigure([&](const test::TTypedFigure& c, const TFormatSettings& fs) {
    figure->setText("7");
    messages.Clear();
    Type(QString::fromStdString(c.Text));
    EXPECT_EQ(figure->text().toStdString(), c.Text);
    QTest::keyClick(figure, Qt::Key_Return);
    const std::optional<double> value = c.In(fs);
    if (value && *value >= 0 && *value <= 100) {
      EXPECT_TRUE(messages.Entries().empty());
      EXPECT_EQ(FigureOf(*figure), value);
      double strict = 0;
      EXPECT_TRUE(TryStrToFloat(figure->text().toStdString(), strict));
    } else {
      ASSERT_EQ(messages.Entries().size(), 1u);
      EXPECT_EQ(messages.Entries()[0].Text, RangeRefusalText(range, c.Text));
      EXPECT_EQ(figure->text(), "7");
      EXPECT_EQ(figure->selectedText(), "7");
    }
  });
}

// Tab, a click elsewhere and the confirmation of the window each refuse a figure the
// field does not take: the message comes once the focus has moved and brings it back, with
// the text from before selected; what is typed afterwards stays.
TEST_F(FigureRuleTest, LeavingRefusesAndBringsTheFocusBack) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::function<void()> ways[] = {[&] { QTest::keyClick(figure, Qt::Key_Tab); },
                                        [&] { QTest::mouseClick(other, Qt::LeftButton); },
                                        [&] { EXPECT_FALSE(CheckFigures(window)); }};
  for (const auto& leave : ways) {
    messages.Clear();
    Type("1E23");
    leave();
    test::WaitUntil([&] { return !messages.Entries().empty() && figure->hasFocus(); });
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_NE(messages.Entries()[0].Text.find("1E23"), std::string::npos);
    EXPECT_TRUE(figure->hasFocus());
    EXPECT_EQ(figure->selectedText(), "7");
    QTest::keyClicks(figure, "12");
    QTest::keyClick(figure, Qt::Key_Tab);
    test::SettleEvents();
    EXPECT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(figure->text(), "12");
    QTest::keyClicks(other, "typed after");
    EXPECT_EQ(other->text(), "typed after");
    other->clear();
    figure->setText("7");
  }
  EXPECT_TRUE(CheckFigures(window));
}

// A dialog's Cancel pressed with a figure the field refuses gives the figure up with the
// dialog: no message comes between the press and the release that closes it. OK refuses the
// figure once its click is over.
TEST_F(FigureRuleTest, CancelPressedWithARefusedFigureClosesTheDialog) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    messages.Clear();
    QDialog dialog(&window);
    auto* edit = new QLineEdit("7", &dialog);
    auto* ok = new QPushButton("OK", &dialog);
    auto* cancel = new QPushButton("Cancel", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, ok, cancel}) layout->addWidget(w);
    InstallFigureRule(*edit, {range, &messages});
    QObject::connect(ok, &QPushButton::clicked, [&] {
      if (CheckFigures(dialog)) dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    QPushButton* button = confirm ? ok : cancel;
    QTest::mousePress(button, Qt::LeftButton);
    test::SettleEvents();
    EXPECT_TRUE(messages.Entries().empty()) << "a message between press and release";
    QTest::mouseRelease(button, Qt::LeftButton);
    // the refusal looks for the released button again
    test::WaitUntil([&] { return !test::RefusalPending(dialog); });
    EXPECT_EQ(dialog.isVisible(), confirm);
    EXPECT_EQ(messages.Entries().size(), confirm ? 1u : 0u);
  }
}

// An edit that goes away with the focus and a figure it would refuse (its window closed
// while typing) gives up the focus without its text being read or refused.
TEST_F(FigureRuleTest, EditDestroyedWhileHoldingARefusedFigureRefusesNothing) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Type("1E23");
  ASSERT_TRUE(figure->hasFocus());
  delete figure;
  figure = nullptr;
  test::SettleEvents();
  EXPECT_TRUE(messages.Entries().empty());
  EXPECT_TRUE(CheckFigures(window));
}

}  // namespace
}  // namespace zephra::ui
