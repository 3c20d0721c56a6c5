#pragma once

#include <string>
#include <vector>

namespace zephra::test {

// One row of the motor list (table Motor_Kennungen).
struct TMiniMotor {
  int id;
  std::string maker;
  double frequency;
  int powerUnit;
};

// A small catalogue file written by the test: the tables that initialising, the
// version and the motor commands read (Version, Motor_Kennungen, Currency_Data,
// Artikel, the languages German and English in Releases, an empty Translations), with
// the given rows, and the catalogue's other tables empty.
struct TMiniCatalog {
  // Version rows: version, date, order position.
  std::vector<std::vector<std::string>> versions{
      {"3.1", "01.10.2025", "2"}, {"3.2", "01.02.2026", "3"}, {"3.0", "01.01.2025", "1"}};
  std::vector<TMiniMotor> motors{{14, "Kelvara Motors", 50, 0}, {20, "Nordwind", 60, 1}};

  void Write(const std::string& path) const;
};

// Sets an environment variable for one scope and restores the previous value.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace zephra::test
