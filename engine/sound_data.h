#pragma once

// One sound data set of a fan type: the octave spectra of inlet, outlet and casing and
// the noise points of the curves.

#include <vector>

#include "engine/octaves.h"

namespace zephra {

// One noise point of a curve.
struct TNoiseRec {
  bool fVisible = false;
  double AnlParaM = 0;  // system-parabola constant of the point
  double vol = 0, dp = 0, n = 0;
  double Noise = 0;  // sound power level

  bool operator==(const TNoiseRec&) const = default;
};

struct TSoundData {
  TOctaves OctIN, OctOUT, OctCAS;
  std::vector<TNoiseRec> NoiseData;
};

inline void CopyOctaves(const TOctaves& Source, TOctaves& Dest) { Dest.Assign(Source); }
// The three spectra and a copy of every noise point.
inline void CopySoundData(const TSoundData& Source, TSoundData& Dest) { Dest = Source; }
// No noise points and the three spectra cleared.
inline void ClearSoundData(TSoundData& Data) {
  Data.NoiseData.clear();
  Data.OctIN.Clear();
  Data.OctOUT.Clear();
  Data.OctCAS.Clear();
}

}  // namespace zephra
