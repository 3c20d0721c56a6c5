/*
 * Prepares the sample catalogue for tests in two ways: as program-wide translations that last as
 * long as an object, and as a database copy that a test may change. The translations are reached
 * through plain pointers in the globals, while the object stays their owner.
 */
#include "tests/support/sample_catalogue_fixture.h"

#include <filesystem>
#include <string>

#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {

SampleTranslations::SampleTranslations()
    : languages_(std::make_unique<TQmListOfLanguages>()),
      translator_(std::make_unique<TQmLanguage>()) {
  const std::string data = SampleCatalogueFolder();
  languages_->Source = translator_->Source = data;
  languages_->Catalog = "ZephraDB.mdb";
  translator_->Catalog = "ZephraDB.mdb";
  // After a failed load the globals stay as they were, and the destructor finds nothing of its own
  // to clear.
  if (!languages_->LoadFromDB()) return;
  Globals().AppLangList = languages_.get();
  Globals().AppLanguage = translator_.get();
  translator_->SetFallBack1(1033);
  translator_->SetFallBack2(1031);
  translator_->SetLangID(1033);
  translator_->LoadLanguages();
}

SampleTranslations::~SampleTranslations() {
  // Cleared only while they still point here, so a translator installed later by someone else
  // survives.
  if (Globals().AppLanguage == translator_.get()) Globals().AppLanguage = nullptr;
  if (Globals().AppLangList == languages_.get()) Globals().AppLangList = nullptr;
}

void SampleCatalogueCopy::SetUp() {
  SetFormatSettings(EnglishFormatSettings());
  // gtest makes a new fixture object, and so a new folder member, for each test. The copy has to
  // be in place before the connection opens.
  std::filesystem::copy_file(SampleCatalogueFile("ZephraDB.db"), folder.Path() / "ZephraDB.db");
  com.SetProvider(kProviderJet);
  com.SetSource(folder.Dir());
  com.SetCatalog("ZephraDB.mdb");
  com.SetMode(TDBmode::dbmReadWrite);
  // A failure ends SetUp here, leaving `query` null, and gtest then skips the test body.
  ASSERT_TRUE(com.StartConn()) << com.LastError();
  query = com.NewQuery();
}

int SampleCatalogueCopy::Scalar(const std::string& sql) {
  // Uses a query of its own, so the one in `query` keeps its state.
  TQmADOQuery* q = com.NewQuery();
  q->SetSQL(sql);
  q->Open();
  // The default of -1 keeps a missing row apart from a count of 0. The value is read before the
  // query is killed.
  const int value = q->AsInteger(0, -1);
  com.KillQuery(q);
  return value;
}

void SampleCatalogueCopy::Exec(const std::string& sql) {
  TQmADOQuery* q = com.NewQuery();
  q->SetSQL(sql);
  q->ExecSQL();
  com.KillQuery(q);
}

}  // namespace zephra::test
