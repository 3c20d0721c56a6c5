#pragma once

// The curve page's core on a fan of the build's sample catalogue, with a host that
// records what the charts ask of the fan view and a preview timer that counts.

#include <string>
#include <vector>

#include "calc/model/set_operating_point.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"
#include "viewer/core/curve_page.h"

namespace zephra::viewer::test {

class TCountingTimer : public IPreviewTimer {
 public:
  void Restart() override { ++Restarts, Running = true; }
  void Stop() override { Running = false; }
  int Restarts = 0;
  bool Running = false;
};

// The fan view's side: SetOPPoint recalculates a fixed point as the view does; the
// operating-point dialog answers from Dialog (not OK when DialogOK is false).
class TRecordingHost : public IChartHost {
 public:
  void SetOPPoint() override;
  void CalcOP() override;
  bool EditOperatingPoint(TSetOP& op) override;
  void UpdateUnits(int unitSys) override { Units.push_back(unitSys); }
  bool SelectedBeltMotor(TBeltDriveMotor& motor) override;
  void ClearVariantsForReload(const TBeltDriveMotor* kept) override;
  void RefillPartialLoads() override { ++PartialLoadRefills; }
  void Refused(const std::string& message) override { Refusals.push_back(message); }

  TFanViewCharts* Charts = nullptr;
  int SetOPPoints = 0, VariantClears = 0, PartialLoadRefills = 0;
  std::vector<int> Units;
  std::vector<std::string> Refusals;  // the messages of Refused
  std::vector<TSetOP> DialogAsked;
  bool DialogOK = true;
  TSetOP Dialog;  // its unit system and the two edits' texts
  TBeltDriveMotor Belt{"112M", "4", 4};
  std::vector<TBeltDriveMotor> Kept;  // the motors handed to the reload
};

// A type of the sample catalogue loaded into a fan view's engine, its first variant
// selected, the target point given and the curves drawn.
struct TChartsOnFan {
  TChartsOnFan(const std::string& vtyp, const std::string& freq = "50Hz", int motorId = 0);
  zephra::test::TSearchSetup Setup;
  TZephra& Engine;
  TCountingTimer Timer;
  TRecordingHost Host;
  TFanViewCharts Charts;
  // The fixed point at a share of the largest curve's airflow and pressure.
  void FixAt(double volShare, double dpShare);
};

using zephra::test::SampleCatalogueFolder;

}  // namespace zephra::viewer::test
