/*
 * Runs a belt-drive design and keeps the solutions it finds. A run clears old solutions, checks
 * the inputs, takes over the fan and bearing values, gathers motor pulleys for the motor shaft and
 * tries them one by one; a candidate that passes all checks is copied into the list. First, Last,
 * Next and AddItem share one current index. A run leaves the inputs as they are, except that it
 * raises a minimum belt count below 1.
 */
#include "calc/model/belt_drive.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "calc/model/belt_drive_lookup.h"

namespace zephra {

bool TDiscs::Exists(const TDisc& newDisc) const {
  return std::any_of(discs_.begin(), discs_.end(), [&](const TDisc& disc) {
    return disc.BeltType == newDisc.BeltType && disc.BeltCount == newDisc.BeltCount &&
           disc.Socket == newDisc.Socket && disc.EffDiameter == newDisc.EffDiameter;
  });
}

void TBDItem::Assign(const TBDItem& source) {
  // The whole-object copy below also overwrites fParent, so it is saved first and put back; the
  // item stays tied to its own design whatever the source belonged to.
  TBeltDrive* parent = fParent;
  *this = source;
  fParent = parent;
}

void TBDItem::Clear() { Assign(TBDItem{}); }

void TBDItem::MotorDisc(const TDisc& disc) {
  MotDisc = disc;
  BeltCount = disc.BeltCount;
  BeltType = disc.BeltType;
}

TBeltDrive::TBeltDrive() { ClearData(true); }

TBeltDrive::~TBeltDrive() = default;

void TBeltDrive::ClearData(bool completely) {
  items_.clear();
  fIndex = -1;
  fAxesDistance = 0;
  fFanShaft = 0;
  fImpellerWeight = 0;
  fFanShaftWeight = 0;
  fBearingDistance = 0;
  fdynLoad = 0;
  fPulleyDistance = 0;
  fAlpha = 0;
  if (!completely) return;
  FanType.clear();
  Design.clear();
  MotorSize.clear();
  SelBeltType = "ALL";
  minBeltCount = 1;
  maxBeltCount = 3;
  PShaftFan = 0;
  MotShaft = 0;
  PNomMot = 0;
  nNomMot = 0;
  nFan = 0;
  nFanMax = 0;
  c2 = 1.4;
  posTol = 0;
  negTol = 0;
}

// An index outside the list gives a null pointer. First, Last and Next rely on this: they pass -1
// when there is no item to return.
TBDItem* TBeltDrive::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void TBeltDrive::SetItem(int index, std::unique_ptr<TBDItem> objekt) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<size_t>(index)] = std::move(objekt);
}

TBDItem* TBeltDrive::AddItem() {
  items_.push_back(std::make_unique<TBDItem>(this));
  fIndex = Count() - 1;
  return items_.back().get();
}

TBDItem* TBeltDrive::First() {
  fIndex = items_.empty() ? -1 : 0;
  return GetItem(fIndex);
}

TBDItem* TBeltDrive::Last() {
  fIndex = Count() - 1;
  return GetItem(fIndex);
}

// After the last item the index drops to -1, so one more call starts over: with two items it runs
// 0, 1, -1, 0.
TBDItem* TBeltDrive::Next() {
  fIndex = fIndex + 1 < Count() ? fIndex + 1 : -1;
  return GetItem(fIndex);
}

int TBeltDrive::IndexOf(const TBDItem* objekt) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].get() == objekt) return i;
  }
  return -1;
}

// Deviations of -2 and 1.5 percent end up as 1.5, -2. The current index keeps its position, not
// its item.
void TBeltDrive::SortBySpeedDeviation() {
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return std::fabs(a->SpeedDeviation) < std::fabs(b->SpeedDeviation);
  });
}

bool TBeltDrive::InputsValid() {
  static const char* const kBeltTypes[] = {"ALL", "SPA", "SPB", "SPZ"};
  const bool typeKnown = std::any_of(std::begin(kBeltTypes), std::end(kBeltTypes),
                                     [&](const char* type) { return SelBeltType == type; });
  if (FanType.empty() || Design.empty() || MotorSize.empty() || !typeKnown) return false;
  // The negated comparisons also reject NaN, which a plain test for <= 0 would let through.
  if (!(PShaftFan > 0) || !(PNomMot > 0) || nNomMot <= 0 || MotShaft <= 0 || nFan <= 0) {
    return false;
  }
  minBeltCount = std::max(minBeltCount, 1);
  return true;
}

bool TBeltDrive::ReadFanData(const TBeltDriveTables& tables) {
  const auto data = FindFanDriveData(tables, FanType, Design, MotorSize);
  if (!data) return false;
  fAxesDistance = data->fan.Achsabstand;
  fFanShaft = data->fan.DVentiWelle;
  fImpellerWeight = data->bearing.GLaufrad;
  fFanShaftWeight = data->bearing.GVentiWelle;
  fBearingDistance = data->bearing.Lagerabstand;
  fdynLoad = data->bearing.dynTragzahl;
  fPulleyDistance = data->bearing.Scheibenabstand;
  fAlpha = data->bearing.Alpha;
  // The bearing values may be zero here: the design still runs, and BearingLife then reports 0
  // hours.
  return fAxesDistance > 0 && fFanShaft > 0;
}

void TBeltDrive::CollectMotorPulleys(const TBeltDriveTables& tables) {
  motDiscs_.Clear();
  const std::string beltType = SelBeltType == "ALL" ? std::string() : SelBeltType;
  for (const TDisc& disc : SelectPulleys(tables, MotShaft, minBeltCount, maxBeltCount, beltType)) {
    if (!motDiscs_.Exists(disc)) motDiscs_.Add(disc);
  }
}

bool TBeltDrive::Calculate(const TBeltDriveTables& tables) {
  return RunDesign(tables, std::chrono::steady_clock::now());
}

bool TBeltDrive::RunDesign(const TBeltDriveTables& tables,
                           std::chrono::steady_clock::time_point start) {
  ClearData(false);
  if (!InputsValid() || !ReadFanData(tables)) return false;
  CollectMotorPulleys(tables);
  if (motDiscs_.Count() == 0) return false;
  for (int i = 0; i < motDiscs_.Count(); ++i) {
    // The candidate is worked on outside the list, so a rejected one leaves no item behind. Its
    // working values in RWork stay readable until the next candidate resets them.
    TBDItem work(this);
    RWork = TWork{};
    work.MotorDisc(motDiscs_[i]);
    if (CheckCandidate(tables, work)) AddItem()->Assign(work);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The caller supplies the start, so time spent loading the tables can be included.
  loadTime_ =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  return true;
}

}  // namespace zephra
