/*
 * Wraps an engine object and hands out references to its private members, so a value a test
 * assigns is the engine's own state and the next engine call works with it. A few private
 * calculation methods are forwarded the same way. Typically a test fills the fields first, then
 * calls a forwarded method and reads the results back.
 */
#pragma once

// Test access to the engine's private fields: the tests set up loaded-type data without a
// catalogue and read settings that have no public reader.

#include "base/db/reconnecting_query.h"
#include "engine/zephra.h"

namespace zephra {

// Holds a reference, not a copy: the engine must outlive this object, and several wrappers around
// one engine share its state.
struct TZephraTestAccess {
  explicit TZephraTestAccess(TZephra& e) : z(e) {}
  TZephra& z;

  double& VentiAustritt() { return z.fVentiAustritt; }
  double& VolFactor() { return z.fVolFactor; }
  double& PresFactor() { return z.fPresFactor; }
  int& ProcessOPCount() { return z.fProcessOPCount; }
  int& FanCount() { return z.fFanCount; }
  std::string& MotorTyp() { return z.fMotorTyp; }
  int& MotorIDField() { return z.fMotorID; }
  bool& Riementrieb() { return z.fRiementrieb; }
  TNominalData& NominalData() { return z.gNominalData; }
  TNCCType& NCCType() { return z.fNCCType; }
  std::vector<TNCCValue>& NCCValues() { return z.fNCCValues; }
  int& VarIndex() { return z.fVarIndex; }
  double& LOGFact() { return z.fLOGFact; }
  bool& DataLoaded() { return z.fDataLoaded; }
  std::string& SerieName() { return z.fSerieName; }
  std::string& MainLWA() { return z.fMainLWA; }
  std::string& vTyp() { return z.fvTyp; }
  std::string& Frequenz() { return z.fFrequenz; }
  int& MainCat() { return z.fMainCat; }
  TSoundData& SoundAW() { return z.fSoundAW; }
  TSoundData& SoundNW() { return z.fSoundNW; }
  std::string& LineKey() { return z.fLineKey; }
  TSecondDS& SecDataSet() { return z.fSecDataSet; }
  std::string& SFWhereStr() { return z.SF_WhereStr; }
  // The statement of the last type row that loading ran.
  const std::string& TypeSQL() { return z.TDQuery->SQL(); }
  std::string& DefAreaKey() { return z.fDefAreaKey; }
  std::string& NoiseKey() { return z.fNoiseKey; }
  bool& Archived() { return z.farchiviert; }
  bool& LogScale() { return z.fLogScale; }
  int& ExtMaxFanCount() { return z.fExtMaxFanCount; }
  void FillOPOctaves(TOperatingPoint& OP) { z.FillOPOctaves(OP); }
  // Dst is the caller's object and takes what the engine writes; Src is passed as const.
  void CalcSoundNW(const TSoundData& Src, TSoundData& Dst, const std::string& MainLWA) {
    z.CalcSoundNW(Src, Dst, MainLWA);
  }
  void CalcSingleOP() { z.CalcSingleOP(); }
  double GetFanPrice(const std::string& VentID) { return z.GetFanPrice(VentID); }
};

}  // namespace zephra
