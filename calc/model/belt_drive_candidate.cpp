// The checks and values of one motor-pulley candidate of the belt-drive design.

#include <cmath>
#include <numbers>

#include "base/text/numbers.h"
#include "calc/model/belt_drive.h"
#include "calc/model/belt_drive_lookup.h"
#include "calc/model/belt_drive_math.h"

namespace zephra {

namespace {

constexpr int kMaxAxisExtension = 20;  // mm the motor may be moved beyond the nominal axis

}  // namespace

bool TBeltDrive::CheckCandidate(const TBeltDriveTables& tables, TBDItem& item) {
  if (!FitFanPulley(tables, item) || !FitSpeedAndPower(item) || !FitBelt(tables, item) ||
      !FitNominalPower(tables, item)) {
    return false;
  }
  RWork.velocity = BeltSpeed(RWork.smallSD, RWork.nSmall);
  RWork.bendchange = BendingFrequency(RWork.velocity, item.BeltLength);
  if (!(RWork.velocity > 0) || RWork.velocity > 30.0 || RWork.bendchange > 100.0) return false;
  if (!FitFactors(tables, item)) return false;
  ComputeForces(tables, item);
  item.LifeTimeBearing = BearingLife(item);
  return true;
}

// The catalogue fan pulley nearest to the ideal ratio, strictly inside the window of
// the speed tolerances (a larger fan pulley lowers the fan speed).
bool TBeltDrive::FitFanPulley(const TBeltDriveTables& tables, TBDItem& item) {
  item.FanDisc.Clear();
  const int motorDiameter = item.MotDisc.EffDiameter;
  if (motorDiameter <= 0) return false;
  const double ideal = static_cast<double>(nNomMot) / nFan * motorDiameter;
  const double upperLimit = ideal * (100.0 + negTol) / 100.0;
  const double lowerLimit = ideal * (100.0 - posTol) / 100.0;
  const int grooves = item.MotDisc.BeltCount;
  const auto chosen =
      NearestPulley(SelectPulleys(tables, fFanShaft, grooves, grooves, item.BeltType), ideal);
  if (!chosen || chosen->EffDiameter <= 0) return false;
  if (!(chosen->EffDiameter > lowerLimit && chosen->EffDiameter < upperLimit)) return false;
  item.FanDisc = *chosen;
  return true;
}

bool TBeltDrive::FitSpeedAndPower(TBDItem& item) {
  const int fanDiameter = item.FanDisc.EffDiameter;
  const int motorDiameter = item.MotDisc.EffDiameter;
  const int fanSpeed = RoundToInt(nNomMot / (static_cast<double>(fanDiameter) / motorDiameter));
  RWork.ResPower = PShaftFan * std::pow(static_cast<double>(fanSpeed) / nFan, 3);
  RWork.CalcPower = PShaftFan * c2;
  if (PNomMot < RWork.ResPower) return false;
  item.ResFanSpeed = fanSpeed;
  item.SpeedDeviation = static_cast<double>(fanSpeed) / nFan * 100.0 - 100.0;
  if (fanDiameter > motorDiameter) {
    RWork.smallSD = motorDiameter;
    RWork.nSmall = nNomMot;
    RWork.bigSD = fanDiameter;
  } else {
    RWork.smallSD = fanDiameter;
    RWork.nSmall = fanSpeed;
    RWork.bigSD = motorDiameter;
  }
  RWork.OptBeltLength = TheoreticalBeltLength(RWork.smallSD, RWork.bigSD, fAxesDistance);
  return true;
}

// The standard belt nearest to the theoretical length (the shorter one on a tie)
// whose axis distance the motor slide can reach; when the nearer belt cannot be
// fitted, the other neighbour is tried.
bool TBeltDrive::FitBelt(const TBeltDriveTables& tables, TBDItem& item) {
  const double length = RWork.OptBeltLength;
  const TRTBeltRow* lower = nullptr;
  const TRTBeltRow* upper = nullptr;
  const std::vector<TRTBeltRow> belts = SelectBelts(tables, item.BeltType);
  for (const TRTBeltRow& belt : belts) {
    if (belt.Riemenlaenge >= length) {
      upper = &belt;
      break;
    }
    lower = &belt;
  }
  if (lower != nullptr && upper != nullptr &&
      upper->Riemenlaenge - length < length - lower->Riemenlaenge) {
    std::swap(lower, upper);
  }
  for (const TRTBeltRow* belt : {lower, upper}) {
    if (belt == nullptr) continue;
    const int axis = ResultingAxisDistance(belt->Riemenlaenge, length, fAxesDistance);
    if (axis < fAxesDistance || axis > fAxesDistance + kMaxAxisExtension) continue;
    item.BeltLength = belt->Riemenlaenge;
    item.BeltArtNo = belt->Artikelnummer;
    item.ResAxeDistance = axis;
    return true;
  }
  return false;
}

// Equal pulleys give no nominal power: such a drive is not designed.
bool TBeltDrive::FitNominalPower(const TBeltDriveTables& tables, const TBDItem& item) {
  if (RWork.bigSD == RWork.smallSD) return false;
  const double ratio = static_cast<double>(RWork.bigSD) / RWork.smallSD;
  const auto power = NominalPower(tables, item.BeltType, RWork.smallSD, RWork.nSmall, ratio);
  if (!power || !(*power > 0)) return false;
  RWork.PN = *power;
  return true;
}

// Arc and length factor; the belts the design power needs must not exceed the
// grooves of the pulleys.
bool TBeltDrive::FitFactors(const TBeltDriveTables& tables, TBDItem& item) {
  const double difference = RWork.bigSD - RWork.smallSD;
  RWork.c1 = item.ResAxeDistance == 0 ? 1.0 : ArcFactor(tables, difference / item.ResAxeDistance);
  RWork.c3 = LengthFactor(tables, item.BeltType, item.BeltLength);
  if (!(RWork.c1 > 0) || !(RWork.c3 > 0)) return false;
  RWork.z = SafeCeil(RWork.CalcPower / (RWork.c1 * RWork.c3 * RWork.PN));
  return item.BeltCount >= RWork.z;
}

void TBeltDrive::ComputeForces(const TBeltDriveTables& tables, TBDItem& item) {
  const TBeltConstants constants = BeltConstants(item.BeltType);
  RWork.k = constants.k;
  item.TrumDepthPower = constants.testForce;
  item.Tension =
      RoundToInt(StaticTension(RWork.c1, RWork.CalcPower, item.BeltCount, RWork.velocity, RWork.k));
  item.InstallTension = RoundToInt(1.3 * item.Tension);
  const double difference = RWork.bigSD - RWork.smallSD;
  RWork.beta = ArcOfContact(difference * 100.0 / item.ResAxeDistance);
  item.statAxisForce = StaticShaftLoad(RWork.beta, item.Tension, item.BeltCount);
  const double halfArc = RWork.beta / 2.0 * std::numbers::pi / 180.0;
  const int span = RoundToInt(std::sin(halfArc) * item.ResAxeDistance);
  const double deflection = DeflectionPer100(tables, item.BeltType, item.Tension);
  item.TrumDepth = RoundToInt(span * deflection / 100.0);
}

// Nominal life of the fan bearing under the pull of all belts (the static shaft
// load) and the weights; 0 when a value it needs is missing.
int TBeltDrive::BearingLife(const TBDItem& item) const {
  const bool complete = fImpellerWeight > 0 && fFanShaftWeight > 0 && fBearingDistance > 0 &&
                        fPulleyDistance > 0 && fAlpha > 0 && item.FanDisc.Weight > 0 &&
                        fdynLoad > 0 && item.ResAxeDistance > 0 && item.Tension > 0 &&
                        item.ResFanSpeed > 0 && FrameSizeNumber(MotorSize) >= 1;
  if (!complete) return 0;
  TBearingInput input;
  input.beltForce = item.statAxisForce;
  input.alpha = fAlpha;
  input.bearingDistance = fBearingDistance;
  input.pulleyDistance = fPulleyDistance;
  input.impellerWeight = fImpellerWeight;
  input.shaftWeight = fFanShaftWeight;
  input.pulleyWeight = item.FanDisc.Weight;
  const double load = BearingLoad(input);
  if (!(load > 0)) return 0;
  return BearingLifeHours(NominalLifeHours(fdynLoad, load, item.ResFanSpeed));
}

}  // namespace zephra
