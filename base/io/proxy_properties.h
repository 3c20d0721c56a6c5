#pragma once

#include <string>

namespace zephra {

// Proxy the user entered in the settings (section Proxy); one program-wide
// instance lives in the settings object (base/globals.h).
struct TProxyProperties {
  bool UseProxy = false;
  std::string Password;
  int Port = 80;
  std::string Server;
  std::string Username;
};

}  // namespace zephra
