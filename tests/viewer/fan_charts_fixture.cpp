/*
 * Puts the charts on a fan of the sample catalogue, with a recording host that answers their
 * callbacks from preset fields. The constructor loads the fan, selects its first variant if it has
 * one, draws the curves and then fixes the operating point.
 */
#include "viewer/fan_charts_fixture.h"

#include <stdexcept>

#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra::viewer::test {

std::string SampleCatalogueFolder() { return std::string(ZEPHRA_DATA_DIR) + "/"; }

void TRecordingHost::SetOPPoint() {
  ++SetOPPoints;
  if (Charts && Charts->Arretiert) Charts->CalcOP();
}

// The request is recorded even when the dialog is cancelled; values then stay unchanged.
bool TRecordingHost::EditOperatingPoint(TOPDialogValues& values) {
  DialogAsked.push_back(values);
  if (!DialogOK) return false;
  values = Dialog;
  return true;
}

bool TRecordingHost::SelectedBeltMotor(std::string& size, std::string& poles, double& power) {
  size = BeltSize, poles = BeltPoles, power = BeltPower;
  return true;
}

TChartsOnFan::TChartsOnFan(const std::string& vtyp, const std::string& freq, int motorId)
    : Setup(SampleCatalogueFolder()), Engine(Setup.Engine), Charts(Engine, Host, Timer) {
  Host.Charts = &Charts;
  Engine.LoadData(vtyp, freq, motorId);
  if (!Engine.DataLoaded()) throw std::runtime_error("the sample catalogue has no " + vtyp);
  if (Engine.Varianten().Count() > 0) Engine.SetVarIndex(0);
  Charts.DrawCurves();
  FixAt(0.5, 0.4);
}

// Needs drawn curves, because the shares are taken of the pressure chart's axis maxima.
void TChartsOnFan::FixAt(double volShare, double dpShare) {
  const TChart& pres = Charts.Chart(TChartId::Pres);
  Engine.SetOPVol(pres.Bottom.Maximum * volShare);
  Engine.SetOPdp(pres.Left.Maximum * dpShare);
  Charts.Arretiert = true;
  Charts.CalcOP();
}

}  // namespace zephra::viewer::test
