/*
 * Keeps one process-wide database password, which starts as the built-in default until the setter
 * replaces it.
 */
#include "base/db/database_password.h"

namespace zephra {

namespace {
std::string& Password() {
  static std::string password = kDefaultDatabasePassword;
  return password;
}
}  // namespace

const std::string& DatabasePassword() { return Password(); }

void SetDatabasePassword(const std::string& value) { Password() = value; }

}  // namespace zephra
