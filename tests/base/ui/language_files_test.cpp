#include "base/ui/language_files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>

#include "tests/support/files_fixture.h"

namespace zephra::ui {
namespace {

// Qt's own texts (shortcut key names, standard buttons, the file chooser's titles) follow
// the program language, in the order a user switches: German with Qt's translation, back
// to English, and German again where the translation file is missing (Qt stays English).
TEST(QtLanguage, QtTextsFollowTheProgramLanguage) {
  const test::TempFolder empty;
  struct TStep {
    const char* What;
    int LangID;
    QString Folder;
    bool Installed;
    QString Ctrl, Cancel, SaveAs;
  };
  const TStep steps[] = {
      {"German", 1031, {}, true, "Strg+Umschalt+F", "Abbrechen", "Speichern unter"},
      {"English again", 1033, {}, false, "Ctrl+Shift+F", "Cancel", "Save As"},
      {"German without the file", 1031, QString::fromStdString(empty.Dir()), false, "Ctrl+Shift+F",
       "Cancel", "Save As"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    EXPECT_EQ(SetQtLanguage(step.LangID, step.Folder), step.Installed);
    EXPECT_EQ(QKeySequence("Ctrl+Shift+F").toString(QKeySequence::NativeText), step.Ctrl);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), step.Cancel);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), step.SaveAs);
  }
  SetQtLanguage(1033);
}

}  // namespace
}  // namespace zephra::ui
