#pragma once

// Article variants of a loaded fan type. Only what the engine component needs so far is
// here (the variant's nominal and motor data, the list-wide settings and the hooks that
// the discount, currency and folder settings call); the variant loader adds the rest of
// the fields and fills in the hooks marked below.

#include <string>

#include "engine/owned_list.h"
#include "engine/zephra_records.h"

namespace zephra {

class TZephra;
class TKvCurve;

class TVariante {
 public:
  TNominalData fNenndaten;
  TMotorDaten fMotordaten;
  int FanCount = 1;  // fans in parallel the variant stands for
  // True while the fan articles, accessories and drawing data are not loaded; the engine
  // loads them when it selects the variant.
  bool unloaded = true;
  TTLSData TLSDaten;  // air-curtain data

  void Assign(const TVariante& Source);
  // Hands the discount to the variant's fan and accessory lists and marks it for a new
  // price calculation. Not written yet: raises ENotImplementedYet.
  void SetDiscount(double Value);
  // Reloads the variant's prices in the engine's current currency. Not written yet:
  // raises ENotImplementedYet.
  void ReloadPrices(TZephra& Engine);
  // Rating data and weight for FanCount fans. Not written yet: raises ENotImplementedYet.
  void CalcFanCountData();
  // Nominal ErP data of the variant's motor. Not written yet: raises ENotImplementedYet.
  void CalcNominalErP(TZephra& Engine);
  // Evaluates the variant's ErP record on a curve (the operating point's own curve after
  // a computation). Not written yet: raises ENotImplementedYet.
  void CalcErPData(const TKvCurve& CalcCurve, TZephra& MyZephra);
};

class TVarianten : public TOwnedList<TVariante> {
 public:
  double Discount() const { return fDiscount; }
  // Stores the discount and hands it to every variant.
  void SetDiscount(double Value);
  // Every variant reloads its prices in the engine's current currency.
  void ReloadPrices(TZephra& Engine);
  // Rebuilds the list for the engine's loaded fan type. Not written yet: the list is left
  // empty, so a loaded type has no variants until the variant loader is written.
  void LoadFromDB(TZephra& Engine);
  // Fan articles, accessories and drawing data of one variant, loaded when the engine
  // selects it. Not written yet: each raises ENotImplementedYet.
  void LoadFans(TZephra& Engine, TVariante& VarItem);
  void LoadAccessorie(TZephra& Engine, TVariante& VarItem);
  void LoadDrawingDatas(TZephra& Engine, TVariante& VarItem);
  // Every variant stands for Value fans (CalcFanCountData follows).
  void SetFanCount(int Value);
  // The air-curtain levels of every variant at the distance Value (m).
  void SetTLSDistance(double Value);
  const std::string& DrawingPath() const { return fDrawingPath; }
  void SetDrawingPath(const std::string& Value) { fDrawingPath = Value; }
  const std::string& WDPath() const { return fWDPath; }
  void SetWDPath(const std::string& Value) { fWDPath = Value; }

 private:
  double fDiscount = 0;
  std::string fDrawingPath;
  std::string fWDPath;
};

}  // namespace zephra
