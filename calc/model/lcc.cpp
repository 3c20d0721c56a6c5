/*
 * Computes the energy, costs and CO2 of fans, adds them up per group and compares groups for
 * payback. A fan's points give its yearly energy first; CO2 and costs derive from that stored sum,
 * and the group adds up the fans' stored results. Electricity rate, CO2 rate and lifetime travel
 * down from the model through groups and fan lists, each level keeping a copy that items added
 * later start with. Comparisons hold group numbers, not pointers, and look the groups up when they
 * calculate. A project file is read into a second, staged model that replaces the content only on
 * commit.
 */
#include "calc/model/lcc.h"

#include <algorithm>
#include <exception>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/unit_systems.h"
#include "engine/currency_rate.h"

namespace zephra {

namespace {

// Airflow in m³/h and pressure in Pa from the program-wide unit system.
void ToMetric(double airflow, double pressure, double& m3h, double& pa) {
  m3h = ConvertAirflow(airflow, Globals().SelUnit, 0);
  pa = ConvertPressure(pressure, Globals().SelUnit, 0);
}

// A drive efficiency of 0 is none given: the main point's counts.
void TakeDriveEfficiencies(const TLCC_OP& main, TLCC_OP& point) {
  // Each efficiency is checked on its own, so a point with only its own motor efficiency keeps
  // that one and takes the other two from the main point.
  for (double TLCC_OP::*eta : {&TLCC_OP::Eta_Mot, &TLCC_OP::Eta_BD, &TLCC_OP::Eta_FC}) {
    if (point.*eta <= 0) point.*eta = main.*eta;
  }
}

template <class List>
int LargestIDPlusOne(const List& list) {
  // Starting at 0 gives the first item of an empty list the number 1. Gaps are not filled, but the
  // number of a removed last item comes up again: after 1, 2, 3 without 3 the next is 3 once more.
  int largest = 0;
  for (const auto& item : list) largest = std::max(largest, item->ID());
  return largest + 1;
}

template <class List, class T>
T* FindWithID(const List& list, int id) {
  for (const auto& item : list) {
    if (item->ID() == id) return item.get();
  }
  return nullptr;
}

template <class List, class T>
void MoveTo(List& list, const T* item, int newIndex) {
  // The range is checked before the item is taken out, because the list is one shorter afterwards.
  // newIndex is the final place: with three items, moving the first to 2 leaves two and inserts
  // behind them.
  if (list.IndexOf(item) < 0 || newIndex < 0 || newIndex >= list.Count()) return;
  std::unique_ptr<T> owned = list.Extract(item);
  list.Insert(newIndex, std::move(owned));
}

}  // namespace

// --- Points --------------------------------------------------------------------------

double TLCC_OP::Energy() const { return RoundSignificant(1, 0, Power * HoursPerDay * DaysPerYear); }

TLCC_OP& TLCC_OPs::AddItem() {
  auto point = std::make_unique<TLCC_OP>();
  point->PointSet = TPointSet::psLFP;
  return AppendAndSelect(std::move(point));
}

double TLCC_OPs::AnnualEnergy() const {
  double sum = 0;
  // Adds figures that Energy has already rounded, so the total agrees with the points' single
  // figures.
  for (const auto& point : *this) sum += point->Energy();
  return sum;
}

void OPToLCCPoint(const TOperatingPoint& source, TLCC_OP& dest, bool keepFC) {
  dest.PointSet = source.PointSet;
  dest.Caption = source.Caption();
  dest.Load = source.LFP;
  dest.Airflow = source.Vol;
  dest.Pressure = source.dp;
  dest.ShaftPower = source.PShaft;
  dest.Power = source.P;
  dest.Eta = source.eta_stat;
  dest.Eta_Mot = source.eta_Mot;
  // 100 makes a missing belt drive or converter a factor of 1 in ReCalcPnt. The motor efficiency
  // is copied as it is, since 0 there means not known.
  dest.Eta_BD = source.eta_BD > 0 ? source.eta_BD : 100;
  if (!keepFC) dest.Eta_FC = source.eta_FU > 0 ? source.eta_FU : 100;
}

void OPsToLCCPoints(const TOperatingPoints& source, TLCC_OPs& dest, bool keepFC) {
  if (source.Empty()) {
    dest.ClearData();
    return;
  }
  while (dest.Count() > source.Count()) dest.Remove(dest.GetItem(dest.Count() - 1));
  // Points are matched by index, so hours and days stay with a place in the list, not with a
  // particular load.
  for (int i = 0; i < source.Count(); ++i) {
    TLCC_OP& point = i < dest.Count() ? *dest.GetItem(i) : dest.AddItem();
    OPToLCCPoint(*source.GetItem(i), point, keepFC);
  }
}

void CopyLCCPoint(const TLCC_OP& source, TLCC_OP& dest) { dest = source; }

void RoundLCCAirflowAndPressure(TLCC_OP& point) {
  point.Airflow = RoundSignificant(3, 2, point.Airflow);
  const double p = point.Pressure;
  if (Globals().SelUnit == 1) {
    point.Pressure = RoundSignificant(3, 2, p);
  } else {
    // The bounds decide the precision: exactly 10 Pa still gets 2 digits and exactly 50 Pa still
    // gets 3. Rounded up, 37.24 becomes 37.3.
    point.Pressure = RoundSignificant(p > 10 && p <= 50 ? 3 : 2, 2, p);
  }
}

// --- Fans ----------------------------------------------------------------------------

void TLCC_Fan::SetPosition(const std::string& value) {
  // The number is written into the text at this moment, so SetID has to come first; a later SetID
  // leaves the text as it was.
  fPosition = value.empty() ? "Position " + std::to_string(fID) : value;
}

void TLCC_Fan::SetElectricityRate(double value) {
  if (value == fElectricityRate) return;
  // Only the costs depend on this rate. They are computed from the energy sum last stored, which
  // is not renewed here.
  fElectricityRate = value;
  CalcCosts();
}

void TLCC_Fan::SetCO2Rate(double value) {
  if (value == fCO2Rate) return;
  fCO2Rate = value;
  CalcCO2();
}

void TLCC_Fan::SetLifeTime(int value) {
  if (value == fLifeTime) return;
  fLifeTime = value;
  CalcCO2();
  CalcCosts();
}

// A point without input power adds 0 here, so the sum is complete only when EnergyKnown is true.
void TLCC_Fan::CalcEnergy() { SumEnergyConsum = mainOP.Energy() + myOPs.AnnualEnergy(); }

void TLCC_Fan::CalcCosts() {
  // Needs a current SumEnergyConsum, hence CalcEnergy before it. For 10000 kWh at 0.25 the energy
  // costs 2500; with 500 maintenance a year costs 3000, and ten years with 1000 installation and
  // 4000 investment come to 35000.
  SumEnergyCosts = RoundTwoDecimals(SumEnergyConsum * fElectricityRate);
  AnnualCost = SumEnergyCosts + MaintenanceCosts;
  LifeTimeCost = fLifeTime * AnnualCost + InstallCost + Investment;
}

void TLCC_Fan::CalcCO2() {
  // The rate is in grams per kWh, and the division by 1000 gives kilograms: 400 with 10000 kWh
  // makes 4000 kg a year.
  AnnualCO2 = fCO2Rate / 1000 * SumEnergyConsum;
  LifeTimeCO2 = fLifeTime * AnnualCO2;
}

void TLCC_Fan::CalcFan() {
  CalcEnergy();
  CalcCO2();
  CalcCosts();
}

bool TLCC_Fan::EnergyKnown() const {
  if (!mainOP.EnergyKnown()) return false;
  // Without further points this is true, and the main point alone decides.
  return std::all_of(myOPs.begin(), myOPs.end(),
                     [](const auto& point) { return point->EnergyKnown(); });
}

TLCC_OP& TLCC_Fan::AddOP() {
  TLCC_OP& point = myOPs.AddItem();
  TakeDriveEfficiencies(mainOP, point);
  return point;
}

void TLCC_Fan::ReCalcPnt(TLCC_OP& pnt) const {
  double m3h = 0;
  double pa = 0;
  ToMetric(pnt.Airflow, pnt.Pressure, m3h, pa);
  // Airflow per second times pressure: 3600 m³/h at 500 Pa are 1 m³/s × 500 Pa = 500 W.
  const double airPower = m3h / 3600 * pa;  // W
  if (Variante == pvInputPower) {
    // The input power is given here, so only the efficiency is derived: 500 W of air power from 1
    // kW are 50 %. Without a power it is 0, which also avoids dividing by zero.
    pnt.Eta = pnt.Power > 0 ? airPower / (pnt.Power * 1000) * 100 : 0;
    return;
  }
  // The main point is recognised by its address, not its values; it is the source of the defaults
  // and takes none itself.
  if (&pnt != &mainOP) TakeDriveEfficiencies(mainOP, pnt);
  const double shaft = MotorUnit == puHP ? pnt.ShaftPower / 1.341 : pnt.ShaftPower;  // kW
  double drive = pnt.Eta_Mot / 100;
  // A project position's shaft power already holds its belt drive.
  if (Variante == pvBeltDrive && !PointsFromProject()) drive *= pnt.Eta_BD / 100;
  // On the mains the converter efficiency is left out, even if the point holds one.
  if (Connection == conFUInput) drive *= pnt.Eta_FC / 100;
  // Input power is shaft power divided by the drive efficiencies: 0.8 kW at a motor efficiency of
  // 80 % needs 1 kW. An unknown efficiency makes drive 0 and the power 0, which EnergyKnown
  // reports as unknown for a running point.
  pnt.Power = drive > 0 ? shaft / drive : 0;
  // Air power over shaft power times drive equals air power over input power: 500 W / 800 W × 0.8
  // = 50 %.
  pnt.Eta = shaft > 0 ? airPower / (shaft * 1000) * drive * 100 : 0;
}

// Changes the points only. The energy, cost and CO2 sums keep their old values until CalcFan runs.
bool TLCC_Fan::ReCalcOPs() {
  // Points of a project position were computed on the fan's curves, not derived.
  if (PointsFromProject()) {
    for (const auto& point : myOPs) ReCalcPnt(*point);
    return false;
  }
  bool derived = false;
  for (const auto& point : myOPs) {
    // Points of another kind hold values of their own and are passed over entirely, without a
    // recalculation.
    if (point->PointSet != TPointSet::psLFP) continue;
    const double l = point->Load / 100;
    // The fan laws: airflow follows the load, pressure its square and power its cube. At 80 % load
    // these are 0.8, 0.64 and 0.512 of the main point's, so with the same drive efficiencies the
    // overall efficiency stays that of the main point.
    point->Airflow = mainOP.Airflow * l;
    point->Pressure = mainOP.Pressure * l * l;
    if (Variante == pvInputPower) {
      point->Power = mainOP.Power * l * l * l;
    } else {
      point->ShaftPower = mainOP.ShaftPower * l * l * l;
    }
    ReCalcPnt(*point);
    derived = true;
  }
  return derived;
}

void TLCC_Fan::RoundOP(TLCC_OP& roundedOP) const {
  // Airflow, pressure and powers each in the precision of its unit, also those a fan
  // entered by hand holds as typed or derived (a load point's pressure): the editor and
  // the report show the same figures.
  RoundLCCAirflowAndPressure(roundedOP);
  // Powers are rounded down: 1.2378 shows as 1.23.
  roundedOP.ShaftPower = RoundSignificant(3, 1, roundedOP.ShaftPower);
  // The efficiencies of a project position, linked or kept as a copy (after the link was
  // cut or from a file), show as the linked fan shows them.
  if (PointsFromProject()) {
    roundedOP.Eta_BD = RoundSignificant(0, 0, roundedOP.Eta_BD);
    roundedOP.Eta_FC = RoundSignificant(0, 0, roundedOP.Eta_FC);
    roundedOP.Eta_Mot = RoundSignificant(0, 0, roundedOP.Eta_Mot);
  }
  roundedOP.Power = RoundSignificant(3, 1, roundedOP.Power);
  roundedOP.Eta = RoundSignificant(0, 2, roundedOP.Eta);
}

TLCC_Fan& TLCC_Fans::AddItem() { return AddItem(NextID()); }

// The id is not checked against the list; a duplicate would be hidden from FindByID, which returns
// the first match. The number is set before the position because the default text contains it.
TLCC_Fan& TLCC_Fans::AddItem(int id) {
  auto fan = std::make_unique<TLCC_Fan>();
  fan->SetID(id);
  fan->SetPosition({});
  fan->SetLifeTime(fLifeTime);
  fan->SetCO2Rate(fCO2Rate);
  fan->SetElectricityRate(fElectricityRate);
  return AppendAndSelect(std::move(fan));
}

int TLCC_Fans::NextID() const { return LargestIDPlusOne(*this); }

TLCC_Fan* TLCC_Fans::FindByID(int id) const { return FindWithID<TLCC_Fans, TLCC_Fan>(*this, id); }

void TLCC_Fans::RePos(const TLCC_Fan* item, int newIndex) { MoveTo(*this, item, newIndex); }

void TLCC_Fans::SetElectricityRate(double value) {
  // The list keeps the value itself, so that a fan added later gets it in AddItem.
  fElectricityRate = value;
  for (const auto& fan : *this) fan->SetElectricityRate(value);
}

void TLCC_Fans::SetCO2Rate(double value) {
  fCO2Rate = value;
  for (const auto& fan : *this) fan->SetCO2Rate(value);
}

void TLCC_Fans::SetLifeTime(int value) {
  fLifeTime = value;
  for (const auto& fan : *this) fan->SetLifeTime(value);
}

// --- Groups --------------------------------------------------------------------------

std::string TLCC_Group::Position() const {
  return fDefaultPosition ? TranslateText("Group") + " " + std::to_string(fID) : fPosition;
}

void TLCC_Group::SetPosition(const std::string& value) {
  // The text is fixed from here on, while the default name is built anew on each call and so
  // follows the language and the number.
  fPosition = value.empty() ? "Position " + std::to_string(fID) : value;
  fDefaultPosition = false;
}

void TLCC_Group::SetDefaultPosition() { fDefaultPosition = true; }

void TLCC_Group::SetElectricityRate(double value) {
  fElectricityRate = value;
  // The fans must have recomputed their costs before SumCosts reads them.
  Items.SetElectricityRate(value);
  SumCosts();
}

void TLCC_Group::SetCO2Rate(double value) {
  // Only the CO2 sums are rebuilt, since the rate has no effect on costs. They are cleared first
  // because the loop below adds to them.
  fAnnualCO2 = 0;
  fCO2Emission = 0;
  fCO2Rate = value;
  Items.SetCO2Rate(value);
  for (const auto& fan : Items) {
    fAnnualCO2 += fan->AnnualCO2;
    fCO2Emission += fan->LifeTimeCO2;
  }
}

void TLCC_Group::SetLifeTime(int value) {
  // Annual sums do not depend on the lifetime and stay untouched; only the two lifetime sums are
  // rebuilt.
  fLifeTimeCost = 0;
  fCO2Emission = 0;
  fLifeTime = value;
  Items.SetLifeTime(value);
  for (const auto& fan : Items) {
    fLifeTimeCost += fan->LifeTimeCost;
    fCO2Emission += fan->LifeTimeCO2;
  }
}

void TLCC_Group::CalcGroup() {
  // Energy comes first for every fan, as both the CO2 and the cost figures are computed from it.
  for (const auto& fan : Items) fan->CalcEnergy();
  fCO2Emission = 0;
  fAnnualCO2 = 0;
  for (const auto& fan : Items) {
    fan->CalcCO2();
    fAnnualCO2 += fan->AnnualCO2;
    fCO2Emission += fan->LifeTimeCO2;
  }
  for (const auto& fan : Items) fan->CalcCosts();
  SumCosts();
}

bool TLCC_Group::EnergyKnown() const {
  return std::all_of(Items.begin(), Items.end(),
                     [](const auto& fan) { return fan->EnergyKnown(); });
}

void TLCC_Group::SumCosts() {
  fAnnualCosts = 0;
  fStartUpCosts = 0;
  fLifeTimeCost = 0;
  for (const auto& fan : Items) {
    fAnnualCosts += fan->AnnualCost;
    // Start-up costs are also part of each fan's LifeTimeCost, so the two sums must not be added
    // together.
    fStartUpCosts += fan->Investment + fan->InstallCost;
    fLifeTimeCost += fan->LifeTimeCost;
  }
}

void TLCC_Group::Assign(const TLCC_Group& source) {
  // The number is taken over too. The copied sums describe the source's fans, and the next
  // CalcGroup replaces them with those of this group's own.
  fID = source.fID;
  fPosition = source.fPosition;
  fDefaultPosition = source.fDefaultPosition;
  fStartUpCosts = source.fStartUpCosts;
  fLifeTimeCost = source.fLifeTimeCost;
  fCO2Emission = source.fCO2Emission;
  fAnnualCosts = source.fAnnualCosts;
  fAnnualCO2 = source.fAnnualCO2;
  fElectricityRate = source.fElectricityRate;
  fCO2Rate = source.fCO2Rate;
  fLifeTime = source.fLifeTime;
}

TLCC_Group& TLCC_Groups::AddItem() { return AddItem(NextID()); }

TLCC_Group& TLCC_Groups::AddItem(int id) {
  auto group = std::make_unique<TLCC_Group>();
  group->SetID(id);
  // The name a new group is shown with until the user names it: in the program language.
  group->SetDefaultPosition();
  // The group is still empty, so these calls just store the values in it and its fan list, ready
  // for the first fan.
  group->SetLifeTime(fParent->LifeTime());
  group->SetCO2Rate(fParent->CO2Rate());
  group->SetElectricityRate(fParent->ElectricityRate());
  return AppendAndSelect(std::move(group));
}

int TLCC_Groups::NextID() const { return LargestIDPlusOne(*this); }

TLCC_Group* TLCC_Groups::FindByID(int id) const {
  return FindWithID<TLCC_Groups, TLCC_Group>(*this, id);
}

void TLCC_Groups::RePos(const TLCC_Group* item, int newIndex) { MoveTo(*this, item, newIndex); }

// --- Comparisons ---------------------------------------------------------------------

void TRoI::AddSums(const std::vector<int>& ids, TSums& sums) const {
  for (double& sum : sums) sum = 0;
  // A number listed twice is counted twice, and a number without a group is skipped.
  for (int id : ids) {
    const TLCC_Group* group = fModel ? fModel->Items.FindByID(id) : nullptr;
    if (!group) continue;
    // The order of the five sums is fixed: the CG_ and NG_ getters and the calculations below read
    // them by index.
    sums[0] += group->StartUpCosts();
    sums[1] += group->AnnualCosts();
    sums[2] += group->AnnualCO2();
    sums[3] += group->CO2Emission();
    sums[4] += group->LifeTimeCost();
  }
}

void TRoI::CalcGroupData() {
  // Fills the stored sums behind the getters, which do not follow later changes of the groups
  // until this runs again. CalcCO2, CalcCosts and CalcRoI use local sums instead.
  AddSums(CurGroups, fCG);
  AddSums(NewGroups, fNG);
}

bool TRoI::BothSums(TSums& cur, TSums& fut) const {
  // On false both arrays are left unfilled, so callers must test the result before reading them.
  if (CurGroups.empty() || NewGroups.empty()) return false;
  AddSums(CurGroups, cur);
  AddSums(NewGroups, fut);
  return true;
}

double TRoI::CalcCO2() const {
  TSums cur, fut;
  // Current minus new, so a saving is positive.
  return BothSums(cur, fut) ? cur[3] - fut[3] : 0;
}

double TRoI::CalcCosts() const {
  TSums cur, fut;
  return BothSums(cur, fut) ? cur[4] - fut[4] : 0;
}

double TRoI::CalcRoI() const {
  TSums cur, fut;
  // Equal annual costs never pay back: 0, shown as "-" like a dearer new set.
  if (!BothSums(cur, fut) || cur[1] <= fut[1]) return 0;
  // Extra start-up costs over yearly saving: from 2000 to 12000 at the start and from 5000 to 3000
  // a year gives 10000 / 2000 = 5 years. The return above keeps the divisor greater than 0.
  return RoundSignificant(3, 0, (fut[0] - cur[0]) / (cur[1] - fut[1]));
}

namespace {
void RemoveLast(std::vector<int>& ids, int id) {
  const auto found = std::find(ids.rbegin(), ids.rend(), id);
  // A reverse iterator's base lies one element behind the one it refers to, so it is advanced once
  // before the conversion. Removing 3 from 3, 5, 3 leaves 3, 5.
  if (found != ids.rend()) ids.erase(std::next(found).base());
}
}  // namespace

void TRoI::RemoveCGroup(int id) { RemoveLast(CurGroups, id); }
void TRoI::RemoveNGroup(int id) { RemoveLast(NewGroups, id); }
bool TRoI::CheckCGroup(int id) const {
  return std::find(CurGroups.begin(), CurGroups.end(), id) != CurGroups.end();
}
bool TRoI::CheckNGroup(int id) const {
  return std::find(NewGroups.begin(), NewGroups.end(), id) != NewGroups.end();
}

TRoI& TRoIs::AddItem() { return AppendAndSelect(std::make_unique<TRoI>(fModel)); }

void TRoIs::TakeFrom(TRoIs& source) {
  while (TRoI* roi = source.First()) {
    // The comparison looks its groups up through this pointer, and the staged model it came from
    // is destroyed after the move.
    roi->SetModel(fModel);
    Append(source.Extract(roi));
  }
}

void TRoIs::RemoveID(int id) {
  for (const auto& roi : *this) {
    // Every occurrence must go: a number left behind could later refer to a new group that was
    // given the same number. The comparison itself stays, even with both lists empty.
    std::erase(roi->CurGroups, id);
    std::erase(roi->NewGroups, id);
  }
}

// --- Model ---------------------------------------------------------------------------

TLCC::TLCC(TProject* project) : Items(this), RoI_Items(this), fProject(project) {}

TLCC::~TLCC() = default;

void TLCC::SetElectricityRate(double value) {
  // An unchanged value stops here; the group setters below have no such check and would add up
  // their sums again.
  if (value == fElectricityRate) return;
  fElectricityRate = value;
  for (const auto& group : Items) group->SetElectricityRate(value);
}

void TLCC::SetCO2Rate(double value) {
  if (value == fCO2Rate) return;
  fCO2Rate = value;
  for (const auto& group : Items) group->SetCO2Rate(value);
}

void TLCC::SetLifeTime(int value) {
  if (value == fLifeTime) return;
  fLifeTime = value;
  for (const auto& group : Items) group->SetLifeTime(value);
}

void TLCC::Clear() {
  ClearContent();
  SetLCCLinked(false);
}

bool TLCC::HoldsData() const {
  const TAddress& c = ClientData;
  // These are the same fields and lists that ClearContent empties, so a new one belongs in both
  // places. Rates and lifetime do not count as data.
  return !ProjectNo.empty() || !ProjectName.empty() || !c.Firma.empty() || !c.Strasse.empty() ||
         !c.HausNummer.empty() || !c.PLZ.empty() || !c.Stadt.empty() || !c.MyName.empty() ||
         !Items.Empty() || !RoI_Items.Empty();
}

void TLCC::ClearContent() {
  ProjectNo.clear();
  ProjectName.clear();
  ClientData.Firma.clear();
  ClientData.Strasse.clear();
  ClientData.HausNummer.clear();
  ClientData.PLZ.clear();
  ClientData.Stadt.clear();
  ClientData.MyName.clear();
  Items.ClearData();
  RoI_Items.ClearData();
}

bool TLCC::ReadStaged(pugi::xml_node LCCNode, TProjectItems& Items, std::string& Error) {
  // Replaces a model staged earlier. The present content is not touched, so a failed read loses
  // nothing but the staged model.
  fStaged = std::make_unique<TLCC>(fProject);
  try {
    // Items is the parameter here, the positions the fans may link to; it hides the member of the
    // same name.
    fStaged->LoadFromXML(LCCNode, &Items);
  } catch (const std::exception& e) {
    fStaged.reset();
    Error = e.what();
    return false;
  }
  return true;
}

void TLCC::CommitStaged() {
  // Without a successful ReadStaged the present content stays.
  if (!fStaged) return;
  ClearContent();
  TLCC& staged = *fStaged;
  ProjectNo = staged.ProjectNo;
  ProjectName = staged.ProjectName;
  ClientData = staged.ClientData;
  // The groups read carry the file's rates and lifetime already.
  fElectricityRate = staged.fElectricityRate;
  fCO2Rate = staged.fCO2Rate;
  fLifeTime = staged.fLifeTime;
  while (TLCC_Group* group = staged.Items.First()) Items.Append(staged.Items.Extract(group));
  // The comparisons still match after the move, because the groups keep their numbers.
  RoI_Items.TakeFrom(staged.RoI_Items);
  fStaged.reset();
}

void TLCC::DiscardStaged() { fStaged.reset(); }

bool TLCC::FindProjectItem(const TProjectItem* proj) const {
  for (const auto& group : Items) {
    for (const auto& fan : group->Items) {
      // An unlinked fan answers with its own record, so this also finds a fan by that record;
      // DisconnectPosition asks for a real link as well.
      if (fan->ProjectItem() == proj) return true;
    }
  }
  return false;
}

void TLCC::ConvertUnits(int from, int to) {
  for (const auto& group : Items)
    for (const auto& fan : group->Items) fan->ConvertUnits(from, to);
}

void TLCC::ConvertCurrency(double rate) {
  if (rate == 1) return;
  // Done before the loop, so that every fan has the converted rate when CalcFan runs.
  SetElectricityRate(ConvertMoney(fElectricityRate, rate));
  for (const auto& group : Items) {
    for (const auto& fan : group->Items) {
      for (double* money : {&fan->MaintenanceCosts, &fan->InstallCost, &fan->Investment})
        *money = ConvertMoney(*money, rate);
      // Sums and lifetime costs are computed again from the converted inputs instead of being
      // converted themselves, and CalcGroup then adds them up.
      fan->CalcFan();
    }
    group->CalcGroup();
  }
}

bool TLCC::HasActivePI() const {
  for (const auto& group : Items) {
    for (const auto& fan : group->Items) {
      if (fan->IsActivePI()) return true;
    }
  }
  return false;
}

void TLCC::RefreshFan(TProjectItem* proj) {
  if (!proj) return;
  for (const auto& group : Items) {
    for (const auto& fan : group->Items) {
      if (fan->ProjectItem() != proj) continue;
      fan->SetProjectItem(proj);
      // Linking anew recalculates the fan alone; the group's sums need this call.
      group->CalcGroup();
      return;
    }
  }
}

bool TLCC::DisconnectPosition(const TProjectItem* proj) {
  for (const auto& group : Items) {
    for (const auto& fan : group->Items) {
      // With null the loops run on through every fan and the result is false; with a position they
      // stop at the first linked fan.
      if (!proj) {
        fan->DisconnectProject();
      } else if (fan->IsActivePI() && fan->ProjectItem() == proj) {
        fan->DisconnectProject();
        return true;
      }
    }
  }
  return false;
}

}  // namespace zephra
