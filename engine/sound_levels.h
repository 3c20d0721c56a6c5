#pragma once

// Sound routines of the engine: octave values from the catalogue's band lists, sound
// pressure from sound power, and the sound pressure at another distance.

#include <string>
#include <vector>

namespace zephra {

class TOperatingPoint;

// Level change per decade of distance, fixed for the whole engine: 5 x 10/3 dB.
inline constexpr double kLevelPerDistanceDecade = 5.0 * 10.0 / 3.0;

// The level of one octave band (63 .. 8000 Hz) from a ";"-separated band list: eight or
// more items start at 63 Hz, seven or fewer at 125 Hz (63 Hz then 0). A missing band,
// an item that is not a number and the mark -1000 give 0.
double GetOctaveValue(const std::string& List, int Freq);
// The same from the list's items (SplitDelimitedTextLoose at ";"), for a list read band
// by band.
double GetOctaveValue(const std::vector<std::string>& Items, int Freq);

// A spectrum's total sound power level, and a sound pressure level at 1 m or at the
// chosen distance, as every table, chart, sheet and library response gives it: cut to
// its whole number, as the point's sound power is rounded for display (99.7 dB shows
// 99), so that the octave charts, the sound tables, the data sheet, the comparison and
// the selection library give the same level.
double ShownSoundLevel(double Level);

// An octave band's level as every table, chart and sheet shows it: the nearest whole
// number, a half to the even one (92.5 dB shows 92), as the sound table writes it.
double ShownBandLevel(double Band);

// A point's octave spectra are sound levels only once the point has a sound power;
// before that the engine's spectra are the catalogue's levels relative to the main
// side, which no table or sheet shows as levels.
bool HasSoundLevels(const TOperatingPoint& Point);

// Sound pressure level at Distance (m) from the sound power level Lw.
double LwToLp(double Distance, double Lw);

// Sound pressure level Lp known at RefDistance, moved to Distance; unchanged when the
// two are equal or Distance is below 0.1 m.
double LpAtDistance(double Distance, double RefDistance, double Lp);

}  // namespace zephra
