/*
 * Sets up the curve charts on one sample fan and plays the fan view's part for them. The
 * constructor loads the data, draws the curves, then fixes a point, in that order because FixAt
 * takes its scale from the axes of the pressure chart. The host counts and records what it is
 * asked and passes recalculation back to the charts.
 */
#include "tests/support/fan_charts_fixture.h"

#include <stdexcept>

#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra::viewer::test {

void TRecordingHost::SetOPPoint() {
  ++SetOPPoints;
  if (Charts && Charts->Arretiert) Charts->CalcOP();
}

void TRecordingHost::CalcOP() {
  if (Charts) Charts->CalcOP();
}

bool TRecordingHost::EditOperatingPoint(TSetOP& op) {
  DialogAsked.push_back(op);
  if (!DialogOK) return false;
  op.UnitSys = Dialog.UnitSys;
  op.Airflow = Dialog.Airflow;
  op.Pressure = Dialog.Pressure;
  op.m_OK = true;
  return true;
}

bool TRecordingHost::SelectedBeltMotor(TBeltDriveMotor& motor) {
  motor = Belt;
  return true;
}

void TRecordingHost::ClearVariantsForReload(const TBeltDriveMotor* kept) {
  ++VariantClears;
  if (kept) Kept.push_back(*kept);
}

TChartsOnFan::TChartsOnFan(const std::string& vtyp, const std::string& freq, int motorId)
    : Setup(SampleCatalogueFolder()), Engine(Setup.Engine), Charts(Engine, Host, Timer) {
  // The host's recalculations do nothing while this pointer is null.
  Host.Charts = &Charts;
  Engine.LoadData(vtyp, freq, motorId);
  if (!Engine.DataLoaded()) throw std::runtime_error("the sample catalogue has no " + vtyp);
  if (Engine.Varianten().Count() > 0) Engine.SetVarIndex(0);
  Charts.DrawCurves();
  FixAt(0.5, 0.4);
}

void TChartsOnFan::FixAt(double volShare, double dpShare) {
  const TChart& pres = Charts.Chart(TChartId::Pres);
  // With a bottom axis ending at 8000, a share of 0.5 asks for 4000.
  Engine.SetOPVol(pres.Bottom.Maximum * volShare);
  Engine.SetOPdp(pres.Left.Maximum * dpShare);
  Charts.Arretiert = true;
  Charts.CalcOP();
}

}  // namespace zephra::viewer::test
