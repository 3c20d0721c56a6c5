// The fans' links to project positions.

#include "base/text/numbers.h"
#include "base/unit_systems.h"
#include "calc/model/lcc.h"
#include "project/model/project.h"
#include "project/model/project_units.h"

namespace zephra {

TLCC_Fan::TLCC_Fan() : fPI(std::make_unique<TProjectItem>()) {}

// Defaulted here rather than in the class, beside the constructor that creates the owned record.
TLCC_Fan::~TLCC_Fan() = default;

// The linked project position wins; without a link the fan's own record stands in, so callers read
// both cases the same way.
TProjectItem* TLCC_Fan::ProjectItem() const { return fExtPI ? fExtPI : fPI.get(); }

bool TLCC_Fan::PointsFromProject() const {
  // A fan entered by hand keeps an emptied record.
  return IsActivePI() || !fPI->PIFan().ArtNo.empty() || !fPI->ArtNoItem->ArtNr.empty();
}

// Only airflow and pressure depend on the unit system here; powers, efficiencies and hours stay as
// they are.
void TLCC_Fan::ConvertUnits(int from, int to) {
  if (from == to) return;
  const auto convert = [from, to](TLCC_OP& point) {
    point.Airflow = ConvertAirflow(point.Airflow, from, to);
    point.Pressure = ConvertPressure(point.Pressure, from, to);
  };
  convert(mainOP);
  for (const auto& point : myOPs) convert(*point);
  // A linked position is the project's, carried over with it.
  ConvertPositionUnits(*fPI, from, to);
}

// The own record is emptied first, so nothing of an earlier position shows through. With null the
// fan is merely unlinked: position, type and points keep their last values.
void TLCC_Fan::SetProjectItem(TProjectItem* item) {
  fExtPI = item;
  fPI->ClearData();
  mainOP.Load = 100;
  if (!item) return;
  fPosition = item->GetPosition();
  Type = item->ArtNoItem->Bezeichnung;
  ArtNo = item->PIFan().ArtNo;
  OPToLCCPoint(*item->OPDaten, mainOP, false);
  OPsToLCCPoints(*item->OPList, myOPs, false);
  MotorUnit = item->ArtNoItem->fMotordaten.PwrSystem;
  const TOperatingPoint& op = *item->OPDaten;
  Variante = pvInputPower;
  Connection = conACInput;
  // The later test wins: a point with both eta_Mot and eta_BD above 0 ends as pvBeltDrive, not
  // pvStdMotor.
  if (op.eta_Mot > 0) Variante = pvStdMotor;
  if (op.eta_BD > 0) Variante = pvBeltDrive;
  if (op.eta_FU > 0) Connection = conFUInput;
  CalcFan();
}

void TLCC_Fan::RefreshOPfromPI() {
  const TProjectItem* item = ProjectItem();
  // The connection chosen in the fan is handed on to the point copies, whereas SetProjectItem
  // passes false and derives it anew.
  const bool keepFC = Connection == conFUInput;
  OPToLCCPoint(*item->OPDaten, mainOP, keepFC);
  OPsToLCCPoints(*item->OPList, myOPs, keepFC);
  CalcFan();
}

void TLCC_Fan::DisconnectProject() {
  if (!fExtPI) return;
  // Copy before the pointer is cleared: from then on ProjectItem() returns this record, which must
  // already hold the position's data.
  fPI->Assign(*fExtPI);
  fExtPI = nullptr;
  mainOP.Power = RoundSignificant(3, 1, mainOP.Power);
  for (const auto& point : myOPs) point->Power = RoundSignificant(3, 1, point->Power);
}

bool TLCC::LCCLinked() const { return fProject && fProject->LCCLinked; }

// The flag lives in the project, so without one the call does nothing and LCCLinked() reads false.
void TLCC::SetLCCLinked(bool value) {
  if (fProject) fProject->LCCLinked = value;
}

}  // namespace zephra
