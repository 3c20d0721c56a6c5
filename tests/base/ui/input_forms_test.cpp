// The shared input prompt and the memo editor driven as the user drives them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/ui/edit_memo_form.h"
#include "base/ui/str_input_form.h"

namespace zephra::ui {
namespace {

bool IsRed(const QLineEdit& edit) {
  return edit.palette().color(QPalette::Text) == QColor(Qt::red);
}

// Walks one form through at the limit, above it, empty and back to a valid figure. The OK button
// and the text colour are checked at most stations, because Enter depends on the button's state.
TEST(FormInputTest, CheckedDecimalTurnsRedAboveTheLimit) {
  TInputRequest request;
  request.CheckInput = true;
  request.KeyPressType = TkeyPressType::kpDbl;
  request.maxZahl = 100;
  // Exactly the limit still passes: 100 is not above maxZahl 100, while the ".5" typed behind it
  // makes 100.5 and fails.
  request.Text = "100";
  TFormInput form(request);
  form.show();
  EXPECT_TRUE(form.GB_OK->isEnabled());
  EXPECT_FALSE(IsRed(*form.Edit_Input));
  QTest::keyClicks(form.Edit_Input, ".5");
  EXPECT_EQ(form.Edit_Input->text(), "100.5");
  EXPECT_FALSE(form.GB_OK->isEnabled());
  EXPECT_TRUE(IsRed(*form.Edit_Input));
  QTest::keyClick(form.Edit_Input, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible()) << "Enter does nothing while OK is disabled";
  form.Edit_Input->clear();
  EXPECT_FALSE(form.GB_OK->isEnabled()) << "an empty entry is no number";
  // Zero is a valid figure, unlike the empty entry before it, so OK comes back and the red goes.
  QTest::keyClicks(form.Edit_Input, "0");
  EXPECT_TRUE(form.GB_OK->isEnabled());
  EXPECT_FALSE(IsRed(*form.Edit_Input));
  QTest::keyClick(form.Edit_Input, Qt::Key_Return);
  EXPECT_EQ(form.result(), prOK) << "Enter passes the number key rule";
}

// Runs the dialog modally and lets `act` drive it once it shows.
int RunModal(TFormInput& form, std::function<void()> act) {
  // The timer must be set before exec(), which blocks until the form closes; its event loop then
  // fires the timer. `act` has to close the form, or exec() never returns and the test hangs.
  QTimer::singleShot(0, &form, std::move(act));
  return form.exec();
}

TEST(FormInputTest, UncheckedEnterClosesWithOK) {
  TFormInput form;
  const int result = RunModal(form, [&] {
    EXPECT_TRUE(form.GB_OK->isEnabled()) << "unchecked: OK on show, also when empty";
    QTest::keyClick(form.Edit_Input, Qt::Key_Return);
  });
  EXPECT_EQ(result, prOK);
  EXPECT_EQ(form.Answer(result).Result, prOK);
}

TEST(FormInputTest, SetLaterOnlyWhenShown) {
  TInputRequest request;
  request.Prompt = "Position:";
  TFormInput plain(request);
  int result = RunModal(plain, [&] {
    // Asked while the form is showing, since isVisible() is false for every child of a hidden
    // window and would prove nothing.
    EXPECT_FALSE(plain.GB_Later->isVisible());
    plain.GB_Cancel->click();
  });
  EXPECT_EQ(result, prCancel);
  request.ShowLater = true;
  request.Text = "P1";
  TFormInput later(request);
  result = RunModal(later, [&] { later.GB_Later->click(); });
  EXPECT_EQ(result, prLater);
  EXPECT_EQ(later.Answer(result).Text, "P1");
  // 0 is none of the form's buttons but what QDialog yields on rejection; Answer turns it into
  // prCancel.
  EXPECT_EQ(later.Answer(0).Result, prCancel) << "closed by the frame";
}

// Returns the number of lines after the Enter presses, an empty last one included. The cursor has
// to be moved because setPlainText leaves it at the start, where Enter would split off lines above
// the text.
int TypeEnters(TFormEditMemo& form, const QString& text, int count) {
  form.Memo1->setPlainText(text);
  form.Memo1->moveCursor(QTextCursor::End);
  for (int i = 0; i < count; ++i) QTest::keyClick(form.Memo1, Qt::Key_Return);
  return form.Memo1->document()->blockCount();
}

TEST(FormEditMemoTest, EnterRefusedAtTheLineBeforeTheLimit) {
  TFormEditMemo form;
  form.show();
  form.maxLines = 20;
  QStringList lines;
  for (int i = 0; i < 18; ++i) lines << "line";
  EXPECT_EQ(TypeEnters(form, lines.join('\n'), 3), 20)
      << "18 lines and an empty last one take a second Enter, not a third";
  lines << "line";
  EXPECT_EQ(TypeEnters(form, lines.join('\n'), 1), 19) << "19 lines of 20: refused";
  form.maxLines = 0;
  // A limit of 0 switches the check off: 19 lines and 5 presses give 24.
  EXPECT_EQ(TypeEnters(form, lines.join('\n'), 5), 24) << "no limit";
  form.MaxLength = 10;
  form.Memo1->clear();
  // 16 letters are typed and the first 10 stay.
  QTest::keyClicks(form.Memo1, "abcdefghijklmnop");
  EXPECT_EQ(form.Memo1->toPlainText().size(), 10);
  form.GB_Close->click();
  EXPECT_TRUE(form.m_OK);
}

}  // namespace
}  // namespace zephra::ui
