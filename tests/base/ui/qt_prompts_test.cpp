// Where the program's file choosers open: never the program's own folder, but the folder
// the request names, else the one the user chose last, else the documents folder.
#include "base/ui/qt_prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

}  // namespace
}  // namespace zephra::ui
