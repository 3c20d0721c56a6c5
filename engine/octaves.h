#pragma once

#include <string>

namespace zephra {

// Octave-band spectrum of one side of a fan (inlet, outlet or casing), 63 Hz to 8 kHz.
struct TOctaves {
  bool Loaded = false;  // the spectrum holds data
  std::string Typ;      // type text of the data set
  double Total = 0.0;   // total sound power level of this side
  double LPx = 0.0;     // sound pressure level at the engine's sound distance
  double LP1 = 0.0;     // sound pressure level at 1 m
  std::string Mounting;
  double Oct63Hz = 0.0;
  double Oct125Hz = 0.0;
  double Oct250Hz = 0.0;
  double Oct500Hz = 0.0;
  double Oct1kHz = 0.0;
  double Oct2kHz = 0.0;
  double Oct4kHz = 0.0;
  double Oct8kHz = 0.0;

  // Loaded false, both texts empty, every number 0.
  void Clear() { *this = TOctaves{}; }
  void Assign(const TOctaves& source) { *this = source; }
  bool operator==(const TOctaves&) const = default;
};

}  // namespace zephra
