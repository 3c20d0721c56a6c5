#pragma once

// The life-cycle-cost model: fans collected into groups, each fan with a main
// operating point and further load points with their own hours and days; energy,
// costs and CO2 per fan and summed per group; payback comparisons between groups.
// A fan is entered by hand or linked to a fan position of the project, whose points
// it then copies. The file form is in calc/model/lcc_file.h.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/address.h"
#include "engine/operating_point.h"
#include "engine/owning_list.h"
#include "engine/zephra_types.h"
#include "project/model/lcc_data.h"

namespace zephra {

class TProject;
class TProjectItem;
class TProjectItems;
class TLCC;
class TLCC_Group;

// Links of the fans while a model is read: the positions the link indexes refer to
// (null: none) and those already taken (a position links one fan at most).
struct TLCCReadLinks {
  TProjectItems* Positions = nullptr;
  std::vector<bool> Taken;
};

// What the user gives for a fan (stored as the ordinal).
enum TPowerVariant : int { pvInputPower = 0, pvStdMotor = 1, pvBeltDrive = 2 };
// The motor runs on the mains or through a frequency converter (stored as the ordinal).
enum TConnInput : int { conACInput = 0, conFUInput = 1 };

// The lists of the model share the cursor pattern of OwningList; Remove frees the item.
template <class T>
class TLCCList : public OwningList<T> {
 public:
  void Remove(const T* item) { this->Extract(item); }

 protected:
  T& AppendAndSelect(std::unique_ptr<T> item) {
    T& added = this->Append(std::move(item));
    this->SetCursor(this->Count() - 1);
    return added;
  }
};

// One load point of a fan. Airflow and pressure are in the units of the program-wide
// unit system, the shaft power in the fan's motor unit, the input power in kW and the
// efficiencies in percent.
class TLCC_OP {
 public:
  TPointSet PointSet = TPointSet::psLFP;
  std::string Caption;
  double Load = 0;  // percent of the main point
  double Airflow = 0;
  double Pressure = 0;
  double ShaftPower = 0;
  double Power = 0;
  double Eta = 0;
  double Eta_Mot = 0;
  double Eta_BD = 0;
  double Eta_FC = 0;
  double HoursPerDay = 0;
  int DaysPerYear = 0;

  // kWh per year: input power × hours × days, rounded to one significant digit below
  // 1 kWh and to whole kWh above.
  double Energy() const;
  // The point is in operation (hours and days above 0).
  bool Runs() const { return HoursPerDay > 0 && DaysPerYear > 0; }
  // Its energy is known: it does not run, or it has an input power. A running point
  // without one (no drive efficiency, no shaft or input power given) has an unknown
  // energy, never one of 0.
  bool EnergyKnown() const { return !Runs() || Power > 0; }

  void AddToXML(pugi::xml_node target) const;
  void LoadFromXML(pugi::xml_node source);
};

class TLCC_OPs : public TLCCList<TLCC_OP> {
 public:
  // A new psLFP point, appended and under the cursor.
  TLCC_OP& AddItem();
  double AnnualEnergy() const;
};

// Copies an engine operating point; efficiencies of 0 or less of the belt drive and
// the converter read as 100. With keepFC the converter efficiency stays. Hours and
// days are never touched.
void OPToLCCPoint(const TOperatingPoint& source, TLCC_OP& dest, bool keepFC);
// Brings dest to the length of source (dropping its last points or appending new
// ones) and copies point by point; the points that stay keep their hours and days.
void OPsToLCCPoints(const TOperatingPoints& source, TLCC_OPs& dest, bool keepFC);
// The display copy of a point (panels and report round the copy, never the model).
void CopyLCCPoint(const TLCC_OP& source, TLCC_OP& dest);
// Rounds a point's airflow and pressure as every life-cycle view shows them (the
// editor's rows, the report and the choice of a project fan): see TLCC_Fan::RoundOP.
void RoundLCCAirflowAndPressure(TLCC_OP& point);

class TLCC_Fan {
 public:
  TLCC_Fan();
  ~TLCC_Fan();
  TLCC_Fan(const TLCC_Fan&) = delete;
  TLCC_Fan& operator=(const TLCC_Fan&) = delete;

  int ID() const { return fID; }
  void SetID(int value) { fID = value; }
  const std::string& Position() const { return fPosition; }
  // An empty text gives "Position " + the fan's number.
  void SetPosition(const std::string& value);

  double ElectricityRate() const { return fElectricityRate; }
  double CO2Rate() const { return fCO2Rate; }
  int LifeTime() const { return fLifeTime; }
  // A differing value is stored and the costs / CO2 (lifetime: CO2, then costs) follow.
  void SetElectricityRate(double value);
  void SetCO2Rate(double value);
  void SetLifeTime(int value);

  // The linked position, else the fan's own position record (never null).
  TProjectItem* ProjectItem() const;
  // Links the fan to a position (nullptr: a fan entered by hand) and takes over its
  // position text, type, article number, points, motor unit, power variant and
  // connection; then CalcFan.
  void SetProjectItem(TProjectItem* item);
  bool IsActivePI() const { return fExtPI != nullptr; }
  TProjectItem& OwnPI() const { return *fPI; }

  // Takes the points from the linked position again (the user's converter efficiency
  // stays with a converter), then CalcFan.
  void RefreshOPfromPI();
  // Cuts the link: the fan keeps a copy of the position and its values, and its input
  // powers are rounded down to 3 significant digits once.
  void DisconnectProject();
  // A new further point (psLFP, appended and under the cursor) with the drive
  // efficiencies of the main point.
  TLCC_OP& AddOP();
  // The points came from a project position: the fan is linked, or keeps a copy of the
  // position after the link was cut or from a file. Their shaft power already holds the
  // belt drive.
  bool PointsFromProject() const;
  // The points' airflows and pressures, and those of the fan's own position record, from
  // the unit system from into the unit system to; the figures stay.
  void ConvertUnits(int from, int to);
  // Efficiencies and input power of one point from its airflow, pressure and power; a
  // drive efficiency of 0 of a further point takes the main point's.
  void ReCalcPnt(TLCC_OP& pnt) const;
  // The further points after the main point changed; true when a load point of a fan
  // entered by hand was derived from the main point (points from a project position
  // are only recalculated, never derived).
  bool ReCalcOPs();
  // Display rounding of a copy of a point, the editor's and the report's: airflow,
  // pressure, shaft and input power each in the precision of the unit it is shown in, as
  // a project position's figures show (the airflow to 3 significant digits; a pressure in
  // inWG to 3, in Pa to 2, 3 above 10 up to 50, whole from 50; both rounded up; the powers
  // to 3 significant digits, rounded down); the drive efficiencies of a project position
  // whole; the overall efficiency whole, rounded up.
  void RoundOP(TLCC_OP& roundedOP) const;

  void CalcEnergy();
  void CalcCosts();
  void CalcCO2();
  void CalcFan();
  // Every point's energy is known (the sums then hold every point).
  bool EnergyKnown() const;

  // positions: where a linked fan finds the index it writes (null: no index written).
  void AddToXML(pugi::xml_node target, const TProjectItems* positions) const;
  void LoadFromXML(pugi::xml_node source, TLCCReadLinks& links);

  std::string Type;
  std::string ArtNo;
  TPowerVariant Variante = pvInputPower;
  TConnInput Connection = conACInput;
  TPowerSystem MotorUnit = puKW;
  TLCC_OP mainOP;
  TLCC_OPs myOPs;
  double SumEnergyConsum = 0;   // kWh per year
  double SumEnergyCosts = 0;    // per year
  double MaintenanceCosts = 0;  // per year
  double AnnualCost = 0;        // per year
  double InstallCost = 0;
  double Investment = 0;
  double LifeTimeCost = 0;
  double AnnualCO2 = 0;    // kg per year
  double LifeTimeCO2 = 0;  // kg

 private:
  std::string fPosition;
  TProjectItem* fExtPI = nullptr;     // borrowed
  std::unique_ptr<TProjectItem> fPI;  // owned
  int fID = 0;
  double fElectricityRate = 0;
  double fCO2Rate = 0;
  int fLifeTime = 0;
};

class TLCC_Fans : public TLCCList<TLCC_Fan> {
 public:
  // A new fan: next number, "Position " + number, the list's lifetime, CO2 rate and
  // electricity rate; appended and under the cursor.
  TLCC_Fan& AddItem();
  // The same with the number id: a reader numbers the fans it appends from NextID on,
  // as AddItem would, without looking at every fan for each.
  TLCC_Fan& AddItem(int id);
  // One above the largest number in the list.
  int NextID() const;
  TLCC_Fan* FindByID(int id) const;
  void RePos(const TLCC_Fan* item, int newIndex);

  double ElectricityRate() const { return fElectricityRate; }
  double CO2Rate() const { return fCO2Rate; }
  int LifeTime() const { return fLifeTime; }
  // Stored and handed to every fan (also an equal value).
  void SetElectricityRate(double value);
  void SetCO2Rate(double value);
  void SetLifeTime(int value);

 private:
  double fElectricityRate = 0;
  double fCO2Rate = 0;
  int fLifeTime = 0;
};

class TLCC_Group {
 public:
  int ID() const { return fID; }
  void SetID(int value) { fID = value; }
  // The name; a group the user has not named yet is "Group" and its number in the
  // program language of the moment.
  std::string Position() const;
  // An empty text gives "Position " + the group's number.
  void SetPosition(const std::string& value);
  // The name of a group not named yet (it follows the program language).
  void SetDefaultPosition();

  double StartUpCosts() const { return fStartUpCosts; }
  double LifeTimeCost() const { return fLifeTimeCost; }
  double CO2Emission() const { return fCO2Emission; }
  double AnnualCosts() const { return fAnnualCosts; }
  double AnnualCO2() const { return fAnnualCO2; }

  double ElectricityRate() const { return fElectricityRate; }
  double CO2Rate() const { return fCO2Rate; }
  int LifeTime() const { return fLifeTime; }
  // Stored and handed to the fans (each recomputes when its own value differs), then
  // the affected sums are added up anew (an equal value is handed on too).
  void SetElectricityRate(double value);
  void SetCO2Rate(double value);
  void SetLifeTime(int value);

  // Full recalculation of the fans and the sums.
  void CalcGroup();
  // Every fan's energy is known.
  bool EnergyKnown() const;
  // The cost sums from the fans' present values.
  void SumCosts();
  // Number, name, sums, rates and lifetime of another group; never its fans (a fan
  // belongs to one group only).
  void Assign(const TLCC_Group& source);

  void AddToXML(pugi::xml_node target, const TProjectItems* positions) const;
  void LoadFromXML(pugi::xml_node source, TLCCReadLinks& links);

  TLCC_Fans Items;

 private:
  int fID = 0;
  std::string fPosition;
  bool fDefaultPosition = false;
  double fStartUpCosts = 0;
  double fLifeTimeCost = 0;
  double fCO2Emission = 0;
  double fAnnualCosts = 0;
  double fAnnualCO2 = 0;
  double fElectricityRate = 0;
  double fCO2Rate = 0;
  int fLifeTime = 0;
};

class TLCC_Groups : public TLCCList<TLCC_Group> {
 public:
  explicit TLCC_Groups(TLCC* parent) : fParent(parent) {}
  // A new group: next number, "Group " + number, the model's lifetime, CO2 rate and
  // electricity rate; appended and under the cursor.
  TLCC_Group& AddItem();
  // The same with the number id (a reader's, as for the fans).
  TLCC_Group& AddItem(int id);
  int NextID() const;
  TLCC_Group* FindByID(int id) const;
  void RePos(const TLCC_Group* item, int newIndex);

 private:
  TLCC* fParent;
};

// A payback comparison: current groups against the new groups replacing them, by
// group number; every figure comes from the groups of its model.
class TRoI {
 public:
  explicit TRoI(const TLCC* model) : fModel(model) {}

  std::string Bezeichnung;
  std::vector<int> CurGroups;
  std::vector<int> NewGroups;

  // The ten sums over the groups (a number without a group adds nothing).
  void CalcGroupData();
  double CG_StartUpCosts() const { return fCG[0]; }
  double CG_AnnualCosts() const { return fCG[1]; }
  double CG_AnnualCO2() const { return fCG[2]; }
  double CG_CO2() const { return fCG[3]; }
  double CG_Costs() const { return fCG[4]; }
  double NG_StartUpCosts() const { return fNG[0]; }
  double NG_AnnualCosts() const { return fNG[1]; }
  double NG_AnnualCO2() const { return fNG[2]; }
  double NG_CO2() const { return fNG[3]; }
  double NG_Costs() const { return fNG[4]; }

  // Computed anew on every call; 0 when either list is empty.
  double CalcCO2() const;    // lifetime CO2 reduction in kg
  double CalcCosts() const;  // lifetime cost saving
  // Payback in years, 3 significant digits; 0 when the new groups cost more or the
  // same per year.
  double CalcRoI() const;
  double CO2Reduction() const { return CalcCO2(); }
  double CostSaving() const { return CalcCosts(); }
  double ReturnOfInvest() const { return CalcRoI(); }

  // One occurrence, searched from the end; nothing when absent.
  void RemoveCGroup(int id);
  void RemoveNGroup(int id);
  bool CheckCGroup(int id) const;
  bool CheckNGroup(int id) const;

  const TLCC* Model() const { return fModel; }
  void SetModel(const TLCC* model) { fModel = model; }

  // Each number is written as its group's 1-based place in the model (0 for none), the
  // number that group has after reading.
  void AddToXML(pugi::xml_node target) const;
  void LoadFromXML(pugi::xml_node source);

 private:
  // Sums {start-up, annual costs, annual CO2, lifetime CO2, lifetime costs}.
  using TSums = double[5];
  void AddSums(const std::vector<int>& ids, TSums& sums) const;
  // Both sums; false when either list is empty.
  bool BothSums(TSums& cur, TSums& fut) const;
  const TLCC* fModel;
  TSums fCG = {0, 0, 0, 0, 0};
  TSums fNG = {0, 0, 0, 0, 0};
};

class TRoIs : public TLCCList<TRoI> {
 public:
  explicit TRoIs(const TLCC* model) : fModel(model) {}
  TRoI& AddItem();
  // Removes every occurrence of a group number from every comparison.
  void RemoveID(int id);
  // Moves every comparison of source to the end of this list (they refer to this
  // list's model from then on).
  void TakeFrom(TRoIs& source);

 private:
  const TLCC* fModel;
};

// The project file writes and reads the model through ILCCData: a project being
// loaded gets a staged model whose fans link to its positions, taken over only when
// the whole file was read.
class TLCC : public ILCCData {
 public:
  // project: the project whose positions the fans may link to (borrowed, may be null).
  explicit TLCC(TProject* project = nullptr);
  ~TLCC() override;
  TLCC(const TLCC&) = delete;
  TLCC& operator=(const TLCC&) = delete;

  std::string ProjectNo;
  std::string ProjectName;
  TAddress ClientData;  // Firma, Strasse, HausNummer, PLZ, Stadt, MyName
  TLCC_Groups Items;
  TRoIs RoI_Items;

  TProject* Project() const { return fProject; }
  void SetProject(TProject* project) { fProject = project; }
  // The model belongs to the project file (the project's flag; false without one).
  bool LCCLinked() const;
  void SetLCCLinked(bool value);

  double ElectricityRate() const { return fElectricityRate; }
  double CO2Rate() const { return fCO2Rate; }
  int LifeTime() const { return fLifeTime; }
  // An equal value does nothing; otherwise stored and handed to every group.
  void SetElectricityRate(double value);
  void SetCO2Rate(double value);
  void SetLifeTime(int value);

  // Empties number, name, client and all groups and comparisons and resets the
  // project's LCCLinked; rates and lifetime stay.
  void Clear();
  // The first fan showing proj is linked anew and its group recalculated.
  void RefreshFan(TProjectItem* proj);
  // Before a position is freed the first fan linked to it cuts its link; nullptr (the
  // project is cleared or replaced): every fan. True when a fan was linked to proj.
  bool DisconnectPosition(const TProjectItem* proj);
  void DisconnectProject(const TProjectItem* proj) override { DisconnectPosition(proj); }
  void ConvertUnits(int from, int to) override;
  void ConvertCurrency(double rate) override;
  bool FindProjectItem(const TProjectItem* proj) const;
  bool HasActivePI() const override;
  // A number, name or client field, a group or a comparison: what Clear empties.
  bool HoldsData() const override;

  // The content of the LCCData element (after its Version); link indexes are written
  // only while LCCLinked. Reading adds to the present groups and comparisons and
  // recalculates every group read; link indexes refer to positions (null: the linked
  // project's positions).
  void AddToXML(pugi::xml_node target) const override;
  void LoadFromXML(pugi::xml_node source, TProjectItems* positions = nullptr);

  bool ReadStaged(pugi::xml_node LCCNode, TProjectItems& Items, std::string& Error) override;
  // The staged model replaces the content (LCCLinked is left to the project file).
  void CommitStaged() override;
  void DiscardStaged() override;

 private:
  // Clear without touching LCCLinked.
  void ClearContent();
  std::unique_ptr<TLCC> fStaged;
  TProject* fProject;
  double fElectricityRate = 0;
  double fCO2Rate = 0;
  int fLifeTime = 0;
};

}  // namespace zephra
