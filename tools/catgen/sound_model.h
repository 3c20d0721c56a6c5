#pragma once

#include <string>
#include <vector>

#include "tools/catgen/fan_physics.h"

namespace zephra::catgen {

// Speed exponent of the sound power: Lw changes by 50·log10 of the speed ratio.
inline constexpr double kSoundSpeedExponent = 50.0;

// A-weighted sound power of a fan at flow number φ and speed n:
// LwA = Ks + 10·log10(Qb/(m³/s)) + 20·log10(pb/Pa) + off-design penalty, with Qb, pb the
// best-efficiency flow and pressure at that speed (so LwA ∝ 50·log10 n).
double SoundPowerLwA(FanFamily family, const Characteristic& ch, double phi, double diameterM,
                     double rpm);

// Octave band levels 63 Hz .. 8 kHz, A-weighted, relative to the side's total
// (energy sum 0 dB). With `sevenBands` the 63 Hz band is left out (list from 125 Hz).
std::vector<double> OctaveSpectrum(FanFamily family, int bladePassBand, bool sevenBands);
// ";"-joined list with one decimal.
std::string OctaveList(const std::vector<double>& levels);

}  // namespace zephra::catgen
