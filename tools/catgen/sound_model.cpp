/*
 * Computes a fan's A-weighted sound power and the way it spreads over the octave bands.
 * SoundPowerLwA works from the best-efficiency point at the given speed and adds a penalty for
 * running away from it. OctaveSpectrum yields levels relative to a total, and OctaveList turns
 * them into text. The functions share no state.
 */
#include "tools/catgen/sound_model.h"

#include <cmath>
#include <cstdio>

#include "base/text/numbers.h"

namespace zephra::catgen {

namespace {

double SpecificLevel(FanFamily family) {
  switch (family) {
    case FanFamily::BackwardCurved:
      return 35;
    case FanFamily::Plug:
      return 36;
    case FanFamily::ForwardCurved:
      return 40;
    case FanFamily::Axial:
      return 40;
    case FanFamily::Roof:
      return 38;
    case FanFamily::Duct:
      return 39;
    case FanFamily::Tube:
      return 39;
    case FanFamily::Box:
      return 37;
    case FanFamily::CrossFlow:
      return 45;
  }
  return 40;
}

constexpr double kAWeighting[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

}  // namespace

// Both logarithms need a positive flow and pressure. An axial fan with 3600 m³/h and 100 Pa at its
// best point gets 40 + 0 + 40 = 80 dB there.
double SoundPowerLwA(FanFamily family, const Characteristic& ch, double phi, double d, double rpm) {
  const double phiB = ch.BestEfficiencyPhi();
  const FanPoint best = PointAt(ch, phiB, d, rpm);
  const double x = phi / ch.phiMax, xb = phiB / ch.phiMax;
  const double span = std::max(xb, 1 - xb);
  // With xb = 0.6 the span is 0.6, so x = 0 costs the full 6 dB and x = 1 about 2.7 dB.
  const double penalty = 6.0 * ((x - xb) / span) * ((x - xb) / span);
  return SpecificLevel(family) + 10 * std::log10(best.flowM3h / 3600) +
         20 * std::log10(best.pressurePa) + penalty;
}

// Unweighted shape: flat up to the peak band, −4 dB per octave above it, −3 dB per octave
// below, a blade-passing tone of +3 dB on its band; then A-weighted and normalised.
std::vector<double> OctaveSpectrum(FanFamily family, int peakBand, bool sevenBands) {
  const double lowSlope =
      family == FanFamily::ForwardCurved || family == FanFamily::Box ? 2.0 : 3.0;
  std::vector<double> level(8);
  for (int b = 0; b < 8; ++b) {
    double l = b < peakBand ? -lowSlope * (peakBand - b) : -4.0 * (b - peakBand);
    if (b == peakBand) l += 3.0;
    level[b] = l + kAWeighting[b];
  }
  // The 63 Hz band must also stay out of the sum, or the seven remaining bands would no longer add
  // up to 0 dB.
  const int first = sevenBands ? 1 : 0;
  double sum = 0;
  for (int b = first; b < 8; ++b) sum += std::pow(10.0, level[b] / 10);
  const double total = 10 * std::log10(sum);
  std::vector<double> out;
  for (int b = first; b < 8; ++b) out.push_back(RoundDecimals(1, 0, level[b] - total));
  return out;
}

std::string OctaveList(const std::vector<double>& levels) {
  std::string s;
  char buf[32];
  for (size_t i = 0; i < levels.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%.1f", levels[i]);
    if (i) s += ";";
    s += buf;
  }
  return s;
}

}  // namespace zephra::catgen
