#pragma once

// Fan views on the build's sample catalogue: the engine globals (motor and currency
// lists, catalogue tree) loaded from it, requests for its fans, scripted dialogs and a
// part that records the hooks it is called with.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fan_list.h"
#include "viewer/core/dialog_port.h"
#include "viewer/core/fan_view.h"

namespace zephra::test {

// The sample catalogue's lists as the program-wide ones, English number formats, metric
// units; everything reset afterwards.
class SampleViewsFixture {
 public:
  SampleViewsFixture();
  ~SampleViewsFixture();
  SampleViewsFixture(const SampleViewsFixture&) = delete;
  SampleViewsFixture& operator=(const SampleViewsFixture&) = delete;

  // The catalogue entry of a type (the first motor id, or the given one); throws when
  // the sample catalogue has none.
  std::shared_ptr<const TFanListItem> Fan(const std::string& vTyp, int motorID = -1) const;
  // A request as the main window makes it for a new view, with the fan.
  TFanViewRequest Request(const std::string& vTyp, int motorID = -1) const;
};

// The engine settings of a new view on the catalogue of a data folder (with "/"), in the
// current currency of the engine globals.
TFanViewEngineSettings SampleViewEngine(const std::string& folder);

// A copy of the sample catalogue's "ZephraDB.db" in Folder (with "/") changed by the SQL
// statements; throws when one fails.
void ChangedCatalogue(const std::string& folder, const std::vector<std::string>& statements);

// The view's chosen catalogue variant given an own motor (50 Hz) equal to its motor in
// frame, power, poles and design, with the user's part number, maker and price, and the
// own motor's row chosen.
void GiveOwnMotorLikeTheCatalogues(TFanViewer& view, const std::string& artNo,
                                   const std::string& maker, double price);

// Dialogs answered by the test: each hook changes the dialog's state and answers OK
// (true) or cancel; a missing hook cancels. Every call is counted by name.
class ScriptedViewDialogs : public IFanViewDialogs {
 public:
  bool ChangeData(TDataChange& data) override;
  bool LineFactors(TLineFactors& factors) override;
  void ErPCalculation(TERPCalculation& calc) override;
  std::unique_ptr<IOwnMotorDialog> OwnMotor(const TOwnMotorSetup& setup) override;
  bool CustomCurves(TCustomCurves& curves) override;
  bool FanCount(TFanCount& count) override;
  bool OperatingPoint(TSetOP& op) override;
  void Refused(const std::string& message) override { Refusals.push_back(message); }

  std::function<bool(TDataChange&)> OnChangeData;
  std::function<bool(TLineFactors&)> OnLineFactors;
  std::function<void(TERPCalculation&)> OnErP;
  // The motor page: the motor entered, or none (cancel).
  std::function<bool(const TOwnMotorSetup&, TMotorDaten&)> OnMotorPage;
  std::function<bool(TOwnMotorArticle&)> OnArticlePage;
  std::function<bool(TCustomCurves&)> OnCustomCurves;
  std::function<bool(TFanCount&)> OnFanCount;
  std::function<bool(TSetOP&)> OnOperatingPoint;
  std::vector<std::string> Calls;
  std::vector<std::string> Refusals;  // the messages of Refused
};

// Records the hooks: "load", "variant", "point", "language", "units", "currency".
class RecordingPart : public IFanViewPart {
 public:
  void FanLoaded(TFanViewer&) override { Events.push_back("load"); }
  void VariantSelected(TFanViewer&) override { Events.push_back("variant"); }
  void PointCalculated(TFanViewer&) override { Events.push_back("point"); }
  void LanguageChanged(TFanViewer&) override { Events.push_back("language"); }
  void UnitsChanged(TFanViewer&) override { Events.push_back("units"); }
  void CurrencyChanged(TFanViewer&) override { Events.push_back("currency"); }
  int Count(const std::string& event) const;
  std::vector<std::string> Events;
};

// The partial-load points computed at each fixed point, as the curve page computes them.
class PartialLoadsPart : public IFanViewPart {
 public:
  void PointCalculated(TFanViewer& viewer) override {
    if (viewer.Arretiert()) viewer.Engine().RecalcOPList();
  }
};

}  // namespace zephra::test
