#include "app/core/shutdown.h"

#include <filesystem>

#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "app/core/startup.h"
#include "app/core/web_updater.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace fs = std::filesystem;

TShutdown::TShutdown(TShellEnvironment& env, TStartup& startup) : env_(env), startup_(startup) {
  env_.FillDefaults();
}

bool TShutdown::CanClose(bool closeDirect) {
  if (closeDirect) return true;
  return (!ProjectCanClose || ProjectCanClose()) && (!LCCCanClose || LCCCanClose());
}

void TShutdown::Close(bool closeDirect) {
  // The temporary folder is this copy's own; the program folder's leftovers are shared.
  startup_.Data().CleanTempFolders(env_.InstanceCount() < 2);
  if (closeDirect) return;
  startup_.Settings().WriteRegistry();
  startup_.Settings().ResetUpdateID();
  startup_.Settings().SaveSettings();
  startup_.Data().CloseTextDatabases();
}

bool TShutdown::Destroy() {
  for (const auto& free : FreeBorrowers) free();
  FreeBorrowers.clear();
  startup_.Project.reset();  // its positions may point into the catalogue as well
  startup_.Data().FreeLanguages();
  TEngineGlobals& e = EngineGlobals();
  e.CurrentCurrency = nullptr;
  e.ListOfFans.reset();
  e.MotorList.reset();
  e.Grids.reset();
  e.Currencies.reset();
  e.AIBNList.clear();
  startup_.SymbolList.clear();
  // A marker this run did not make (one that the start-up could not delete) never
  // restarts the program: that would start it again and again.
  if (markerCreated_ && PathExists(env_.AppDir + kUpdateMarkerFile)) {
    env_.Restart();
    return true;
  }
  return false;
}

bool TShutdown::RequestWebUpdate() {
  const std::string marker = env_.AppDir + kUpdateMarkerFile;
  std::error_code ec;
  // The marker is a regular file (kept when there is one); anything else in its place, a
  // link too (never written through), stays and fails the request.
  markerCreated_ = IsRegularFileOrNothing(marker) &&
                   (fs::is_regular_file(marker, ec) || WriteFileReplacing(marker, ""));
  fs::remove(env_.AppDir + kVersionInfoFileName, ec);
  if (!markerCreated_) {
    env_.Prompts->ShowMessage(
        TMessageKind::mkError, "",
        TranslateText("automatischer Neustart fehlgeschlagen, bitte Zephra10 neustarten."));
  }
  return markerCreated_;
}

}  // namespace zephra
