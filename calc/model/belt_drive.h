#pragma once

// V-belt drive design: for one fan type, drive design and motor, every workable
// combination of catalogue motor pulley, fan pulley and standard belt, with belt
// tension, installation tension, static shaft load, deflection for the tension test
// and the nominal life of the fan bearing.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "calc/model/belt_drive_tables.h"

namespace zephra {

class TQmADOQuery;

// One pulley of the catalogue. A cleared disc has empty texts, diameter 0, weight 0
// and one groove.
struct TDisc {
  std::string BeltType;
  int EffDiameter = 0;      // mm
  int BeltCount = 1;        // grooves
  std::string Socket;       // taper bush designation
  std::string SocketArtNo;  // bush article number
  std::string ArtNo;        // pulley article number
  double Weight = 0;        // kg

  void Clear() { *this = TDisc{}; }
};

// Candidate pulleys; two entries are the same pulley when belt type, groove count,
// bush and diameter agree (article numbers and weight are not compared).
class TDiscs {
 public:
  bool Exists(const TDisc& newDisc) const;
  void Add(const TDisc& disc) { discs_.push_back(disc); }
  void Clear() { discs_.clear(); }
  int Count() const { return static_cast<int>(discs_.size()); }
  const TDisc& operator[](int index) const { return discs_[index]; }

 private:
  std::vector<TDisc> discs_;
};

// Working values of the candidate being checked.
struct TWork {
  double velocity = 0;       // belt speed, m/s
  double bendchange = 0;     // bending frequency, 1/s
  int smallSD = 0;           // effective diameter of the smaller pulley, mm
  int bigSD = 0;             // effective diameter of the larger pulley, mm
  int nSmall = 0;            // speed of the smaller pulley, rpm
  double OptBeltLength = 0;  // theoretical belt length, mm
  double PN = 0;             // nominal power per belt with surcharge, kW
  double k = 0;              // centrifugal factor of the belt type
  double beta = 0;           // arc of contact, degrees
  double ResPower = 0;       // fan power at the resulting speed, kW
  double CalcPower = 0;      // design power, kW
  double c1 = 0;             // arc factor
  double c3 = 0;             // length factor
  int z = 0;                 // belts the design power needs
};

class TBeltDrive;

// One solution of the design.
class TBDItem {
 public:
  TBDItem() = default;
  explicit TBDItem(TBeltDrive* parent) : fParent(parent) {}

  void Assign(const TBDItem& source);  // every field but the parent
  void Clear();
  void MotorDisc(const TDisc& disc);  // takes the disc with its belt count and type
  TBeltDrive* Parent() const { return fParent; }

  std::string BeltType;
  int BeltLength = 0;  // standard belt length, mm
  std::string BeltArtNo;
  int BeltCount = 0;
  int ResAxeDistance = 0;  // resulting axis distance, mm
  TDisc FanDisc;
  TDisc MotDisc;
  int Tension = 0;  // static belt tension, N
  int ResFanSpeed = 0;
  int InstallTension = 0;      // N
  int MaintenanceTension = 0;  // not computed; stays 0
  double SpeedDeviation = 0;   // percent
  int statAxisForce = 0;       // static shaft load, N
  int TrumDepth = 0;           // belt deflection for the tension test, mm
  int TrumDepthPower = 0;      // test force, N
  int LifeTimeBearing = 0;     // hours

 private:
  TBeltDrive* fParent = nullptr;
};

// The design and its list of solutions (the list owns its items).
class TBeltDrive {
 public:
  TBeltDrive();
  ~TBeltDrive();
  TBeltDrive(const TBeltDrive&) = delete;
  TBeltDrive& operator=(const TBeltDrive&) = delete;

  // Frees the solutions and the fan and bearing values; with completely also
  // resets the inputs to their defaults. Query and LoadTime are kept.
  void ClearData(bool completely);

  // The catalogue query every table is read through (not owned); set it before
  // Calculate.
  void SetQuery(TQmADOQuery* query) { myQuery = query; }
  TQmADOQuery* Query() const { return myQuery; }

  // Runs the design on the catalogue: false when the query is not set, an input is
  // missing or invalid, the fan type has no belt-drive data or no motor pulley
  // fits; true otherwise, also when no solution survives. Database errors (EDBError)
  // reach the caller.
  bool Calculate();
  // The same on belt-drive tables already in memory.
  bool Calculate(const TBeltDriveTables& tables);

  // Ascending absolute speed deviation; equal values keep their order.
  void SortBySpeedDeviation();

  // List of solutions.
  int Count() const { return static_cast<int>(items_.size()); }
  TBDItem* GetItem(int index) const;
  void SetItem(int index, std::unique_ptr<TBDItem> objekt);  // frees the old item
  TBDItem* AddItem();
  TBDItem* First();
  TBDItem* Last();
  TBDItem* Next();
  int IndexOf(const TBDItem* objekt) const;
  int Index() const { return fIndex; }

  // Fan and bearing values of the last run.
  int AxesDistance() const { return fAxesDistance; }
  int FanShaft() const { return fFanShaft; }
  double ImpellerWeight() const { return fImpellerWeight; }
  double FanShaftWeight() const { return fFanShaftWeight; }
  double BearingDistance() const { return fBearingDistance; }
  int DynLoad() const { return fdynLoad; }
  double PulleyDistance() const { return fPulleyDistance; }
  double Alpha() const { return fAlpha; }
  const TDiscs& MotDiscs() const { return motDiscs_; }
  // Working values of the last candidate checked.
  const TWork& Work() const { return RWork; }
  // Duration of the last run, milliseconds.
  int LoadTime() const { return loadTime_; }

  // Inputs.
  std::string FanType;
  std::string Design;
  std::string MotorSize;
  std::string SelBeltType = "ALL";  // "ALL", "SPA", "SPB" or "SPZ"
  int minBeltCount = 1;
  int maxBeltCount = 3;
  double PShaftFan = 0;  // fan shaft power at the operating point, kW
  int MotShaft = 0;      // motor shaft diameter, mm
  double PNomMot = 0;    // kW
  int nNomMot = 0;       // rpm
  int nFan = 0;          // fan speed at the operating point, rpm
  int nFanMax = 0;       // not used by the design
  double c2 = 1.4;       // service factor
  double posTol = 0;     // allowed fan-speed deviation above nFan, percent
  double negTol = 0;     // allowed fan-speed deviation below nFan, percent

 private:
  bool RunDesign(const TBeltDriveTables& tables, std::chrono::steady_clock::time_point start);
  bool InputsValid();
  bool ReadFanData(const TBeltDriveTables& tables);
  void CollectMotorPulleys(const TBeltDriveTables& tables);
  // The checks and values of one candidate (motor pulley already in the item).
  bool CheckCandidate(const TBeltDriveTables& tables, TBDItem& item);
  bool FitFanPulley(const TBeltDriveTables& tables, TBDItem& item);
  bool FitSpeedAndPower(TBDItem& item);
  bool FitBelt(const TBeltDriveTables& tables, TBDItem& item);
  bool FitNominalPower(const TBeltDriveTables& tables, const TBDItem& item);
  bool FitFactors(const TBeltDriveTables& tables, TBDItem& item);
  void ComputeForces(const TBeltDriveTables& tables, TBDItem& item);
  int BearingLife(const TBDItem& item) const;

  std::vector<std::unique_ptr<TBDItem>> items_;
  int fIndex = -1;
  int fAxesDistance = 0;
  int fFanShaft = 0;
  double fImpellerWeight = 0;
  double fFanShaftWeight = 0;
  double fBearingDistance = 0;
  int fdynLoad = 0;
  double fPulleyDistance = 0;
  double fAlpha = 0;
  TDiscs motDiscs_;
  TQmADOQuery* myQuery = nullptr;
  TWork RWork;
  int loadTime_ = 0;
};

}  // namespace zephra
