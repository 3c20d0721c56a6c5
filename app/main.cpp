// The program's main block.
#include <QApplication>

#include "app/zephra_main.h"
#include "base/format_settings.h"
#include "base/ui/fonts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zephra10");
  zephra::ui::InstallFontSubstitutions();
  // Number and date texts follow the user's locale for the whole run.
  zephra::LoadUserFormatSettings();
  TFormMain mainWindow;
  mainWindow.show();
  return QApplication::exec();
}
