#pragma once

// Sound routines of the engine: octave values from the catalogue's band lists, sound
// pressure from sound power, and the sound pressure at another distance.

#include <string>
#include <vector>

#include "engine/octaves.h"

namespace zephra {

class TOperatingPoint;

// The mark of an octave band the catalogue gives no level for (most often 63 Hz).
inline constexpr double kNoBandLevel = -1000;

// Level change per decade of distance, fixed for the whole engine: 5 x 10/3 dB.
inline constexpr double kLevelPerDistanceDecade = 5.0 * 10.0 / 3.0;

// The level of one octave band (63 .. 8000 Hz) from a ";"-separated band list: eight or
// more items start at 63 Hz, seven or fewer at 125 Hz (63 Hz then 0). A missing band,
// an item that is not a number and the mark -1000 give 0.
double GetOctaveValue(const std::string& List, int Freq);
// The same from the list's items (SplitDelimitedTextLoose at ";"), for a list read band
// by band.
double GetOctaveValue(const std::vector<std::string>& Items, int Freq);

// A sound level as every table, chart, sheet and library response gives it: a
// spectrum's total sound power level, an octave band's level, a sound pressure level at
// 1 m or at the chosen distance, each the nearest whole number, a half to the even one
// (82.9 dB shows 83, 92.5 dB shows 92, 73.5 dB shows 74). Never cut: a level shown
// lower than the fan makes it understates the noise an acoustic design must take. The
// octave charts, the sound tables, the data sheet, the comparison and the selection
// library so give the same level, and a table's total agrees with the energy sum of
// its bands as shown.
double ShownSoundLevel(double Level);

// Whether an octave band holds a level: not the mark of a band without one.
bool HasBandLevel(double Level);
// Whether a spectrum holds a 63 Hz level (neither the mark nor 0).
bool Has63HzLevel(const TOctaves& Spectrum);

// The texts of a spectrum's total and its eight bands, 63 Hz to 8 kHz, as the fan view's
// sound table shows them and every sheet and export that prints sound bands prints them:
// each level as shown (ShownSoundLevel), the total empty where it shows 0, a band without
// a level "-". The 63 Hz band is "-" as well until a spectrum of the table with a 63 Hz
// level has been met: Found63Hz carries that from row to row of one table, set by this
// spectrum when it has one.
std::vector<std::string> SoundLevelTexts(const TOctaves& Spectrum, bool& Found63Hz);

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
