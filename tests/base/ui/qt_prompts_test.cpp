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
#include <vector>

#include "base/ui/mnemonics.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"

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
  zephra::test::TempFolder chosen;
  RememberChosenFile(QString::fromStdString(chosen.Dir() + "project.zppf"));
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(chosen.Path().string()));
  RememberChosenFile({});  // a cancelled chooser keeps it
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(chosen.Path().string()));

  // The request's own folder comes first.
  zephra::test::TempFolder own;
  request.Folder = own.Dir();
  EXPECT_EQ(Folder(FileChooserStartPath(request)), QString::fromStdString(own.Path().string()));
}

// A name chosen without an extension gets the chosen file kind's, else the request's
// default written in any of its forms; no pattern mark ever reaches the name.
struct ExtensionCase {
  std::string name;
  std::string path;
  QString chosenKind;  // Qt's form of the kind chosen in the chooser
  std::string defaultExt;
  std::string expected;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class ChosenExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ChosenExtension, TheChosenKindsExtensionNeverAPattern) {
  const ExtensionCase& c = GetParam();
  EXPECT_EQ(WithChosenExtension(c.path, c.chosenKind, c.defaultExt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ChosenExtension,
    ::testing::Values(
        ExtensionCase{"TheKindsPattern", "/d/results1", "CSV - Datei (*.csv)", "",
                      "/d/results1.csv"},
        ExtensionCase{"TheSecondKindChosen", "/d/card", "vCalendar File (*.vcf)", "zbc",
                      "/d/card.vcf"},
        ExtensionCase{"TheKindsFirstPattern", "/d/text", "Text (*.txt *.csv)", "", "/d/text.txt"},
        ExtensionCase{"DefaultAsPattern", "/d/results1", "", "*.csv", "/d/results1.csv"},
        ExtensionCase{"DefaultWithDot", "/d/results1", "", ".csv", "/d/results1.csv"},
        ExtensionCase{"DefaultPlain", "/d/results1", "", "csv", "/d/results1.csv"},
        ExtensionCase{"AnyExtensionKindTakesTheDefault", "/d/notes", "Alle (*.*)", "txt",
                      "/d/notes.txt"},
        ExtensionCase{"AnyExtensionWithoutDefault", "/d/notes", "Alle (*)", "*.*", "/d/notes"},
        ExtensionCase{"TypedExtensionStays", "/d/results1.txt", "CSV (*.csv)", "csv",
                      "/d/results1.txt"},
        ExtensionCase{"NothingChosen", "", "CSV (*.csv)", "csv", ""}),
    [](const auto& info) { return info.param.name; });

// The program's file chooser with a name typed without an extension and Return, as the
// result list's export asks for its CSV file: the file kind's extension is added.
TEST(FileChooserSave, ANameTypedWithoutExtensionGetsTheKindsOne) {
  zephra::test::TempFolder folder;
  for (const char* defaultExt : {"*.csv", "csv", ""}) {
    SCOPED_TRACE(defaultExt);
    TFileRequest request;
    request.Filter = "CSV - File (*.csv)|*.csv";
    request.DefaultExt = defaultExt;
    request.Folder = folder.Dir();
    const auto answering = test::AnswerFileChooser("results1");
    TQtPrompts prompts;
    EXPECT_EQ(prompts.SaveFile(request), folder.Dir() + "results1.csv");
  }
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

// Each button of a question box marks a letter of its own, in English and in German, the
// first letter of a word where it is free; Alt and the letter answer with that button.
struct MnemonicCase {
  std::string name;
  std::vector<TPromptButton> buttons;
  std::vector<QString> marked;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class QuestionMnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(QuestionMnemonics, AltAndTheLetterAnswerWithTheButton) {
  const MnemonicCase& c = GetParam();
  TQuestion question;
  question.Text = "Go on?";
  question.Buttons = c.buttons;
  question.DefaultResult = c.buttons.front().Result;
  {
    std::vector<QString> texts;
    const std::unique_ptr<QMessageBox> box = MakeQuestionBox(question);
    for (const QAbstractButton* button : box->buttons()) texts.push_back(button->text());
    EXPECT_EQ(texts, c.marked);
  }
  for (std::size_t i = 0; i < c.buttons.size(); ++i) {
    const QChar letter = MnemonicOf(c.marked[i]);
    ASSERT_FALSE(letter.isNull()) << c.marked[i].toStdString();
    QTimer::singleShot(0, [letter] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      QTest::keyClick(box, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
      // the button presses itself after a short show of being down
      // (a letter that pressed nothing: the box closed, the test fails)
      if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 2000)) box->done(QDialog::Rejected);
    });
    TQtPrompts prompts;
    EXPECT_EQ(prompts.Ask(question), c.buttons[i].Result) << c.marked[i].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionMnemonics,
    ::testing::Values(
        MnemonicCase{"YesNo", {{"Yes", prYes}, {"No", prNo}}, {"&Yes", "&No"}},
        MnemonicCase{"JaNein", {{"Ja", prYes}, {"Nein", prNo}}, {"&Ja", "&Nein"}},
        MnemonicCase{"OkCancel", {{"OK", prOK}, {"Cancel", prCancel}}, {"&OK", "&Cancel"}},
        MnemonicCase{"OkAbbrechen", {{"OK", prOK}, {"Abbrechen", prCancel}}, {"&OK", "&Abbrechen"}},
        // a word's first letter taken by the button before: the next free letter
        MnemonicCase{"OverwriteSaveAsCancel",
                     {{"Overwrite", prOK}, {"Save as ...", prLater}, {"Cancel", prCancel}},
                     {"&Overwrite", "&Save as ...", "&Cancel"}},
        MnemonicCase{"SaveSaveAsCancel",
                     {{"Save", prOK}, {"Save as ...", prLater}, {"Cancel", prCancel}},
                     {"&Save", "Save &as ...", "&Cancel"}},
        MnemonicCase{"UeberschreibenSpeichernUnterAbbrechen",
                     {{"\u00dcberschreiben", prOK},
                      {"Speichern unter ...", prLater},
                      {"Abbrechen", prCancel}},
                     {"&\u00dcberschreiben", "&Speichern unter ...", "&Abbrechen"}},
        // a caption with an ampersand of its own keeps it as text
        MnemonicCase{"AmpersandInACaption",
                     {{"Save & close", prOK}, {"Cancel", prCancel}},
                     {"&Save && close", "&Cancel"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zephra::ui
