#pragma once

// Test access to the engine's private fields: the tests set up loaded-type data without a
// catalogue and read settings that have no public reader.

#include "engine/zephra.h"

namespace zephra {

struct TZephraTestAccess {
  explicit TZephraTestAccess(TZephra& e) : z(e) {}
  TZephra& z;

  double& VentiAustritt() { return z.fVentiAustritt; }
  double& VolFactor() { return z.fVolFactor; }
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
  int& MainCat() { return z.fMainCat; }
  TSoundData& SoundAW() { return z.fSoundAW; }
  TSoundData& SoundNW() { return z.fSoundNW; }
  std::string& LineKey() { return z.fLineKey; }
  TSecondDS& SecDataSet() { return z.fSecDataSet; }
};

}  // namespace zephra
