// libFuzzer target over the program's INI readers: the first byte picks the file
// (settings file, registry file, update-state file, or the update
// server's control file), the rest is its content.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/shell_settings.h"
#include "app/core/web_updater.h"
#include "base/fuzz/fuzz_input.h"
#include "base/io/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string dir = zephra::FuzzInputFile("", nullptr, 0);
  const std::string registry = dir + "registry.ini";
  zephra::TMainWindowState state;
  zephra::TShellSettings settings(dir, registry, state);
  switch (data[0] % 4) {
    case 0:
      zephra::FuzzInputFile(settings.SettingsFile().substr(dir.size()), data + 1, size - 1);
      settings.LoadSettings();
      break;
    case 1:
      zephra::FuzzInputFile("registry.ini", data + 1, size - 1);
      settings.ReadRegistry(nullptr);
      break;
    case 2:
      zephra::FuzzInputFile(settings.UpdateStateFile().substr(dir.size()), data + 1, size - 1);
      settings.ReadUpdateState();
      break;
    default: {
      const zephra::TIniFile ini(zephra::FuzzInputFile("Zephra10.INF", data + 1, size - 1), false);
      zephra::TUpdateControl control;
      (void)zephra::ReadUpdateControl(ini, control);
      break;
    }
  }
  return 0;
}
