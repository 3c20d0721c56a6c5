// The program's main block: the splash, the main window with its start-up, the splash
// told that the start-up is done in every case, then the message loop.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <exception>
#include <memory>

#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "app/ui/fan_view_factory.h"
#include "app/ui/main_window_form.h"
#include "app/ui/msg_dlg_update_form.h"
#include "app/ui/splash_form.h"
#include "base/globals.h"
#include "base/io/log_file.h"
#include "base/text/format_settings.h"
#include "base/ui/fonts.h"
#include "base/ui/miss_place.h"
#include "base/ui/screen_area.h"
#include "base/ui/scroll_bars.h"
#include "base/ui/window_titles.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zephra10");
  zephra::ui::InstallFontSubstitutions();
  zephra::ui::InstallScrollBarLook();
  // Translation misses (recorded when ZEPHRA_TRANSLATION_MISSES names a file) name the
  // window they show in.
  zephra::ui::InstallWindowMissPlace();
  // every window opens inside the free room of its screen, a laptop's too (installed
  // first, so that it sees a window after the title's width is given it)
  zephra::ui::KeepWindowsInsideTheirScreens();
  zephra::ui::FitDialogsToTheirTitles();
  // Number and date texts follow the user's locale for the whole run.
  zephra::LoadUserFormatSettings();

  zephra::TShellEnvironment env;
  env.AppDir = zephra::FindDataFolder(QCoreApplication::applicationDirPath().toStdString(),
                                      &env.InstalledDamage);
  env.TempDir = zephra::CopyTempFolder(zephra::PrivateTempFolder());
  env.RegistryFile = zephra::DefaultRegistryFile();
  for (int i = 1; i < argc; ++i) env.Arguments.emplace_back(argv[i]);
  env.Restart = [] { QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); };
  TMainPrompts prompts;
  env.Prompts = &prompts;
  zephra::Globals().Messages = &prompts;
  zephra::TQmLogFile log;
  env.Log = &log;

  QPointer<TFormSplash> splash = new TFormSplash(env.AppDir, "Zephra10");
  splash->show();
  splash->repaint();
  QApplication::processEvents();
  env.Splash = &splash->Model();

  std::unique_ptr<TFormMain> mainWindow;
  try {
    mainWindow = std::make_unique<TFormMain>(env, ProgramFanViewFactory(prompts));
    mainWindow->FormCreate();
  } catch (const std::exception& e) {
    // The start failed: say why, close the splash and end.
    env.Splash = nullptr;
    if (splash) splash->close();
    mainWindow.reset();
    QMessageBox::critical(nullptr, "Zephra10", QString::fromStdString(e.what()));
    return 1;
  }
  env.Splash = nullptr;
  if (splash) splash->SetInitializationDone(true);
  if (mainWindow->Shell().EndProcess()) return 0;
  // within the screen it opens on, whatever room the desktop's panels leave
  mainWindow->FitIntoScreen();
  mainWindow->show();
  const int result = QApplication::exec();
  const bool refused = mainWindow->Shell().StartRefused();
  mainWindow.reset();
  return refused ? 1 : result;
}
