#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/db/connection_owner.h"
#include "tests/support/files_fixture.h"

namespace zephra {
class TQmListOfLanguages;
class TQmLanguage;
}  // namespace zephra

namespace zephra::test {

// The sample catalogue's translations in English as the program-wide translator while
// the object lives (the screenshot tool's set-up).
class SampleTranslations {
 public:
  SampleTranslations();
  ~SampleTranslations();
  SampleTranslations(const SampleTranslations&) = delete;
  SampleTranslations& operator=(const SampleTranslations&) = delete;

 private:
  std::unique_ptr<TQmListOfLanguages> languages_;
  std::unique_ptr<TQmLanguage> translator_;
};

// Tests on a writable copy of the sample catalogue in a temporary folder, opened, with
// English number formats.
class SampleCatalogueCopy : public ::testing::Test {
 protected:
  void SetUp() override;
  // The first column of the first row as an integer (-1 without one).
  int Scalar(const std::string& sql);
  void Exec(const std::string& sql);

  TempFolder folder;
  TQmADOCom com;
  TQmADOQuery* query = nullptr;
};

}  // namespace zephra::test
