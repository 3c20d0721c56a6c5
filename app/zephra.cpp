// The program's main block.
#include <QApplication>

#include "app/zephra_main.h"

// Qt needs the application object before the first widget, so app comes first.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zephra10");
  TFormMain mainWindow;
  mainWindow.show();
  return QApplication::exec();
}
