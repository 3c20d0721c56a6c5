/*
 * Prepares program-wide state and scripted partners for tests of whole fan views.
 * SampleViewsFixture fills the engine globals from the sample catalogue, and the requests it makes
 * take their currency from those globals, so it must be alive when they are built. The dialogs log
 * each call by name and then let the test's hook decide. ChangedCatalogue and
 * GiveOwnMotorLikeTheCatalogues prepare an altered database and an own motor.
 */
#include "tests/support/fan_view_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/text/format_settings.h"
#include "calc/model/data_change.h"
#include "calc/model/erp_calculation.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "engine/engine_settings.h"
#include "engine/variants.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {

namespace {

class ScriptedOwnMotor : public IOwnMotorDialog {
 public:
  // Keeps a reference to the scripted dialogs, which must outlive this object, but a copy of the
  // setup.
  ScriptedOwnMotor(ScriptedViewDialogs& owner, const TOwnMotorSetup& setup)
      : owner_(owner), setup_(setup) {}
  bool ShowMotorPage() override {
    owner_.Calls.push_back("MotorPage");
    return owner_.OnMotorPage && owner_.OnMotorPage(setup_, motor_);
  }
  // Until the motor page's hook has filled it in, this is a default motor.
  TMotorDaten MyMot() const override { return motor_; }
  bool ShowArticlePage(TOwnMotorArticle& article) override {
    owner_.Calls.push_back("ArticlePage");
    return owner_.OnArticlePage && owner_.OnArticlePage(article);
  }

 private:
  ScriptedViewDialogs& owner_;
  TOwnMotorSetup setup_;
  TMotorDaten motor_;
};

}  // namespace

SampleViewsFixture::SampleViewsFixture() {
  // Both resets come first, so that lists and settings left by an earlier test do not mix with
  // those loaded here.
  ResetGlobals();
  ResetEngineGlobals();
  SetFormatSettings(EnglishFormatSettings());
  LoadSampleCatalogue(SampleCatalogueFolder());
}

SampleViewsFixture::~SampleViewsFixture() {
  ResetEngineGlobals();
  ResetGlobals();
}

std::shared_ptr<const TFanListItem> SampleViewsFixture::Fan(const std::string& vTyp,
                                                            int motorID) const {
  const TFanListItem* fan = FindSampleFan(vTyp, motorID);
  if (fan == nullptr) throw std::runtime_error("no sample fan " + vTyp);
  // Hands out a copy, so the request does not share the list's own entry.
  return CopyFanEntry(*fan);
}

TFanViewRequest SampleViewsFixture::Request(const std::string& vTyp, int motorID) const {
  TFanViewRequest request;
  request.Engine = SampleViewEngine(SampleCatalogueFolder());
  request.Fan = Fan(vTyp, motorID);
  return request;
}

TFanViewEngineSettings SampleViewEngine(const std::string& folder) {
  TFanViewEngineSettings engine;
  engine.Provider = kProviderJet;
  engine.Source = folder;
  engine.Catalog = "ZephraDB.mdb";
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  // Without a current currency the id is 0.
  engine.CurrencyID = currency != nullptr ? currency->ID : 0;
  return engine;
}

void ChangedCatalogue(const std::string& folder, const std::vector<std::string>& statements) {
  const std::string file = folder + "ZephraDB.db";
  // Overwriting makes a second call for the same folder start from the unchanged sample again;
  // changes do not add up.
  std::filesystem::copy_file(SampleCatalogueFile("ZephraDB.db"), file,
                             std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
  for (const std::string& sql : statements) {
    // No transaction is opened here, so statements that ran before a failing one keep their effect
    // unless the list holds its own BEGIN.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) continue;
    // The message's memory belongs to the connection, so it is copied before the close.
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(sql + ": " + error);
  }
  sqlite3_close(db);
}

bool ScriptedViewDialogs::ChangeData(TDataChange& data) {
  // Logged before the hook is asked, so a cancelled dialog counts too. An empty hook ends the
  // expression as false; calling it would throw std::bad_function_call.
  Calls.push_back("ChangeData");
  return OnChangeData && OnChangeData(data);
}
bool ScriptedViewDialogs::LineFactors(TLineFactors& factors) {
  Calls.push_back("LineFactors");
  return OnLineFactors && OnLineFactors(factors);
}
void ScriptedViewDialogs::ErPCalculation(TERPCalculation& calc) {
  Calls.push_back("ErP");
  if (OnErP) OnErP(calc);
}
std::unique_ptr<IOwnMotorDialog> ScriptedViewDialogs::OwnMotor(const TOwnMotorSetup& setup) {
  Calls.push_back("OwnMotor");
  return std::make_unique<ScriptedOwnMotor>(*this, setup);
}
bool ScriptedViewDialogs::CustomCurves(TCustomCurves& curves) {
  Calls.push_back("CustomCurves");
  return OnCustomCurves && OnCustomCurves(curves);
}
bool ScriptedViewDialogs::FanCount(TFanCount& count) {
  Calls.push_back("FanCount");
  return OnFanCount && OnFanCount(count);
}
bool ScriptedViewDialogs::OperatingPoint(TSetOP& op) {
  Calls.push_back("OperatingPoint");
  return OnOperatingPoint && OnOperatingPoint(op);
}

void GiveOwnMotorLikeTheCatalogues(TFanViewer& view, const std::string& artNo,
                                   const std::string& maker, double price) {
  if (view.SelVar() == nullptr) throw std::logic_error("no variant chosen");
  TVariante given(&view.Engine().MyADOCom());
  // The whole motor is copied first; the assignments after it replace just what sets the own motor
  // apart.
  given.fMotordaten = view.SelVar()->fMotordaten;
  given.fMotordaten.ID = 100;  // the own motor's mark, at 50 Hz
  given.fMotordaten.ArtNr = artNo;
  given.fMotordaten.Hersteller = maker;
  given.fMotordaten.HK_Preis = price;
  view.SelectRow(view.RestoreOwnMotor(given));
}

int RecordingPart::Count(const std::string& event) const {
  // Names are compared exactly: after "load", "point", "point" the count of "point" is 2, and an
  // unknown name gives 0.
  return static_cast<int>(std::count(Events.begin(), Events.end(), event));
}

}  // namespace zephra::test
