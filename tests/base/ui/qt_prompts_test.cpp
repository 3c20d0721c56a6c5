// Where the program's file choosers open: never the program's own folder, but the folder
// the request names, else the one the user chose last, else the documents folder.
#include "base/ui/qt_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>

#include "tests/support/files_fixture.h"

namespace zephra::ui {
namespace {

QString Folder(const QString& path) { return QFileInfo(path).absolutePath(); }

TEST(FileChooserStart, RequestFolderThenLastChosenThenDocuments) {
  TFileRequest request;
  request.FileName = "WAX 250-4E.pdf";

  // Nothing chosen yet: the documents folder (or the home folder without one).
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
  const QString first = FileChooserStartPath(request);
  EXPECT_TRUE(QFileInfo(first).isAbsolute()) << first.toStdString();
  EXPECT_EQ(QFileInfo(first).fileName(), "WAX 250-4E.pdf");
  EXPECT_EQ(Folder(first), QDir(documents).absolutePath());

  // A chosen file: its folder is where the next chooser opens.
  test::TempFolder chosen;
  RememberChosenFile(QString::fromStdString(chosen.Dir() + "project.zppf"));
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(chosen.Path().string()));
  RememberChosenFile({});  // a cancelled chooser keeps it
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(chosen.Path().string()));

  // The request's own folder comes first.
  test::TempFolder own;
  request.Folder = own.Dir();
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(own.Path().string()));
}

// Escape and the box's close button answer a question with the choice that changes
// nothing: "No" of a Yes/No question unless it names "Yes" as that choice, "Cancel" where
// there is one.
struct EscapeCase {
  std::string name;
  std::function<TQuestion()> question;
  bool closeButton;  // else Escape
  int answer;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class QuestionEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(QuestionEscape, AnswersWithTheChoiceThatChangesNothing) {
  const EscapeCase& c = GetParam();
  const TQuestion question = c.question();
  QTimer::singleShot(0, [&c] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (c.closeButton) {
      box->close();
    } else {
      QTest::keyClick(box, Qt::Key_Escape);
    }
    // a box that ignored both is answered with another button, so that the test fails
    // instead of waiting
    if (!box->isVisible()) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->property("result").toInt() != c.answer) return button->click();
    }
  });
  TQtPrompts prompts;
  EXPECT_EQ(prompts.Ask(question), c.answer);
}

TQuestion KeepQuestion() {
  TQuestion q = TQuestion::YesNo("", "Keep the own language?");
  q.EscapeResult = prYes;
  return q;
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionEscape,
    ::testing::Values(
        EscapeCase{"YesNoEscape", [] { return TQuestion::YesNo("", "Change?"); }, false, prNo},
        EscapeCase{"YesNoCloseButton", [] { return TQuestion::YesNo("", "Change?"); }, true, prNo},
        EscapeCase{"KeepYesEscape", KeepQuestion, false, prYes},
        EscapeCase{"KeepYesCloseButton", KeepQuestion, true, prYes},
        EscapeCase{"OkCancelCloseButton", [] { return TQuestion::OkCancel("", "Go?"); }, true,
                   prCancel}),
    [](const auto& info) { return info.param.name; });

// A window that notes whether a question box was on the screen when it painted.
class TCoveredWindow : public QWidget {
 public:
  int PaintsWithoutBox = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
          return qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible();
        }))
      ++PaintsWithoutBox;
  }
};

// Two questions one after the other, as a file being opened asks them (its language,
// then its life-cycle costs): the first box is hidden and gone, and the window under it
// has painted again without a box, before the second box opens. A real display asks the
// window to paint where the box was; the window here asks itself as the box closes.
TEST(QuestionBoxes, AnsweredBoxIsGoneAndItsWindowRepaintedBeforeTheNextOpens) {
  TCoveredWindow window;
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TQtPrompts prompts(&window);
  QPointer<QMessageBox> first;
  QPointer<QWindow> firstWindow;
  QTimer::singleShot(0, [&] {
    first = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (first == nullptr) return ADD_FAILURE() << "no first box";
    firstWindow = first->windowHandle();
    window.PaintsWithoutBox = 0;
    window.update();
    first->buttons().front()->click();
  });
  prompts.Ask(TQuestion::YesNo("", "Eigene Spracheinstellung beibehalten?"));

  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* second = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (second == nullptr) return ADD_FAILURE() << "no second box";
    EXPECT_TRUE(first.isNull()) << "the first box is deleted";
    EXPECT_TRUE(firstWindow.isNull()) << "its window is gone";
    EXPECT_NE(second, first.data());
    checked = true;
    second->buttons().front()->click();
  });
  // counted before the second box opens: the window's repaint was done by then
  const int before = window.PaintsWithoutBox;
  prompts.Ask(TQuestion::OkCancel("", "Laufzeitkosten gefunden, diese auch laden?"));
  EXPECT_TRUE(checked);
  EXPECT_GT(before, 0) << "the window under the first box painted again before the second";
}

}  // namespace
}  // namespace zephra::ui
