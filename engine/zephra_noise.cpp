// Sound data of the loaded fan type: the A-weighted set as stored, the unweighted set
// derived from it, the sound points placed on every curve, and the octave spectra at an
// operating point.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/delimited_text.h"
#include "engine/dl_data.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/sound_levels.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// A-weighting at the octave centres 63 Hz .. 8 kHz.
constexpr double kAWeighting[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

constexpr int kBandFreqs[8] = {63, 125, 250, 500, 1000, 2000, 4000, 8000};
constexpr double TOctaves::*kBands[8] = {
    &TOctaves::Oct63Hz, &TOctaves::Oct125Hz, &TOctaves::Oct250Hz, &TOctaves::Oct500Hz,
    &TOctaves::Oct1kHz, &TOctaves::Oct2kHz,  &TOctaves::Oct4kHz,  &TOctaves::Oct8kHz};

struct TSide {
  TOctaves TSoundData::*octaves;
  const char* name;
  const char* listColumn;
  const char* deltaColumn;
  const char* mountingColumn;
  const char* typSuffix;
};

constexpr TSide kSides[3] = {
    {&TSoundData::OctIN, "IN", "Oktavband_IN", "Delta_IN", "Mounting_IN", ",in)"},
    {&TSoundData::OctOUT, "OUT", "Oktavband_OUT", "Delta_OUT", "Mounting_OUT", ",out)"},
    {&TSoundData::OctCAS, "CAS", "Oktavband_CAS", "Delta_CAS", "Mounting_CAS", ",cas)"},
};

// The spectrum of the main side ("IN", "OUT", "CAS", any case); nullptr for any other.
const TOctaves* MainSide(const TSoundData& Set, const std::string& MainLWA) {
  const std::string main = Upper(MainLWA);
  for (const TSide& side : kSides)
    if (main == side.name) return &(Set.*side.octaves);
  return nullptr;
}

double MainTotal(const TSoundData& Set, const std::string& MainLWA) {
  const TOctaves* main = MainSide(Set, MainLWA);
  return main ? main->Total : 0;
}

// Removes the A-weighting of a loaded side and refers its bands to the side's own
// unweighted total; gives that total relative to the A-weighted one. A 63 Hz level of 0
// marks a missing band and stays out.
double Unweight(TOctaves& o) {
  if (!o.Loaded) return 0;
  auto present = [&o](int b) { return b > 0 || o.Oct63Hz != 0; };
  for (int b = 0; b < 8; ++b)
    if (present(b)) o.*kBands[b] -= kAWeighting[b];
  double energy = 0;
  for (int b = 0; b < 8; ++b)
    if (present(b)) energy += std::pow(10.0, o.*kBands[b] / 10);
  const double a = 10 * std::log10(energy);
  for (int b = 0; b < 8; ++b)
    if (present(b)) o.*kBands[b] -= a;
  return a;
}

}  // namespace

void TZephra::LoadNoiseData() {
  if (fNoiseKey.empty()) return;
  ReadNoiseData(fNoiseKey, fSoundAW, fSoundNW, fMainLWA, fLOGFact);
  FillNoiseCurves();
}

void TZephra::LoadSDSNoiseData(const std::string& Key) {
  if (Key.empty()) return;
  TSecondDS& s = fSecDataSet;
  ReadNoiseData(Key, s.SoundAW, s.SoundNW, s.MainLWA, s.LOGFact);
  FillSDSNoiseCurves();
}

void TZephra::ReadNoiseData(const std::string& Key, TSoundData& AW, TSoundData& NW,
                            std::string& MainLWA, double& LOGFact) {
  TQmADOQuery& q = *ADOTemp;
  q.SetSQL("SELECT " + SelectList("Schalldaten,Schallpunkte") +
           "FROM Schalldaten INNER JOIN Schallpunkte ON Schalldaten.Kennung = "
           "Schallpunkte.Kennung WHERE Schalldaten.Kennung=:key ORDER BY Point_ID");
  q.SetParam("key", Key);
  q.Open();
  const size_t rows = static_cast<size_t>(q.RecordCount());
  AW.NoiseData.assign(rows, TNoiseRec{});
  NW.NoiseData.assign(rows, TNoiseRec{});
  q.First();
  if (!q.Eof()) {
    MainLWA = q.AsString("MainType", "");
    for (const TSide& side : kSides) {
      TOctaves& o = AW.*side.octaves;
      const std::string list = q.AsString(side.listColumn, "");
      o.Loaded = !list.empty();
      const std::vector<std::string> items = SplitDelimitedTextLoose(list, ';');
      for (int b = 0; b < 8; ++b) o.*kBands[b] = GetOctaveValue(items, kBandFreqs[b]);
      o.Total = q.AsDouble(side.deltaColumn, 0);
      o.Mounting = q.AsString(side.mountingColumn, "");
      o.Typ = "(" + o.Mounting + side.typSuffix;
    }
    LOGFact = q.AsDouble("LOG", 0);
    SetLevelsAtDistance(AW);
    CalcSoundNW(AW, NW, MainLWA);
    SetLevelsAtDistance(NW);
    const double mainNW = MainTotal(NW, MainLWA);
    for (size_t i = 0; !q.Eof(); q.Next(), ++i) {
      const double lwa = q.AsDouble("LwA", 0);
      const double m = q.AsDouble("m", 0);
      TNoiseRec& a = AW.NoiseData[i];
      a.fVisible = q.AsBoolean("show", false);
      a.AnlParaM = ParabolaToUser(m / (fVolFactor * fVolFactor));
      a.n = q.AsDouble("n", 0);
      a.Noise = lwa;
      NW.NoiseData[i] = a;
      NW.NoiseData[i].Noise = lwa + mainNW;
    }
  }
  q.Close();
}

void TZephra::SetLevelsAtDistance(TSoundData& Data) const {
  for (const TSide& side : kSides) {
    TOctaves& o = Data.*side.octaves;
    o.LP1 = LwToLp(1, o.Total);
    o.LPx = LpAtDistance(fSoundDistance, 1, o.LP1);
  }
}

void TZephra::CalcSoundNW(const TSoundData& Src, TSoundData& Dst,
                          const std::string& MainLWA) const {
  double a[3];
  for (int s = 0; s < 3; ++s) {
    TOctaves& o = Dst.*kSides[s].octaves;
    o.Assign(Src.*kSides[s].octaves);
    a[s] = Unweight(o);
    o.Total += a[s];
  }
  const std::string main = Upper(MainLWA);
  for (int m = 0; m < 3; ++m) {
    if (main != kSides[m].name) continue;
    for (int s = 0; s < 3; ++s) {
      TOctaves& o = Dst.*kSides[s].octaves;
      if (s != m && o.Total != 0) o.Total -= a[m];
    }
  }
}

void TZephra::FillNoiseCurves() {
  const TSoundData& set = fNoisePowerSystem == nps_NW ? fSoundNW : fSoundAW;
  if (PlacesCurveSound())
    for (TKvCurves* curves : {fLineField.get(), fFixedLF.get()})
      for (const auto& curve : *curves) PlaceNoisePoints(*curve, set, fLOGFact);
  RefillDLSound(*fDLDaten, set, fMainLWA);
}

// A fan-law point takes its level from the dimensionless curve: while a search checks a
// candidate, the sound points on its curves would serve no checked fan.
bool TZephra::PlacesCurveSound() const { return !(fCheckingCandidate && UsesFanLaws()); }

namespace {

bool SamePoints(const TKvSpline& a, const TKvSpline& b) {
  if (a.NumberOfPoints() != b.NumberOfPoints()) return false;
  for (int i = 1; i <= a.NumberOfPoints(); ++i)
    if (!(a.FGetPoint(i) == b.FGetPoint(i))) return false;
  return true;
}

}  // namespace

void TZephra::FillNoiseCurvesAfter(TKvCurves& Normal, TKvCurves& Fixed) {
  const TSoundData& set = fNoisePowerSystem == nps_NW ? fSoundNW : fSoundAW;
  // The sound points depend on the pressure and speed points alone: a new curve takes
  // them from the curve before with the same points, wherever that stood in its set (the
  // motor's nominal curve moves the speed curves' places). The new curve's level splines
  // are still empty, as the old one's were before its points; an old curve gives its
  // points away once.
  auto fill = [&](TKvCurves& curves, TKvCurves& before) {
    std::vector<char> given(static_cast<std::size_t>(before.Count()), 0);
    auto sameCurve = [&](const TKvCurve& c, int j) {
      if (given[j]) return false;
      const TKvCurve& old = *before.FGetCurve(j);
      return SamePoints(c.pres, old.pres) && SamePoints(c.N, old.N);
    };
    for (int i = 0; i < curves.Count(); ++i) {
      TKvCurve& c = *curves.FGetCurve(i);
      int match = -1;
      if (c.NoiseData.Count() == 0 && c.LwVol.NumberOfPoints() == 0 &&
          c.LwDP.NumberOfPoints() == 0) {
        if (i < before.Count() && sameCurve(c, i)) match = i;
        for (int j = 0; match < 0 && j < before.Count(); ++j)
          if (j != i && sameCurve(c, j)) match = j;
      }
      if (match >= 0) {
        TKvCurve& old = *before.FGetCurve(match);
        given[match] = 1;
        c.NoiseData.Assign(old.NoiseData);
        std::swap(c.LwVol, old.LwVol);
        std::swap(c.LwDP, old.LwDP);
      } else {
        PlaceNoisePoints(c, set, fLOGFact);
      }
    }
  };
  if (PlacesCurveSound()) {
    fill(*fLineField, Normal);
    fill(*fFixedLF, Fixed);
  }
  RefillDLSound(*fDLDaten, set, fMainLWA);
}

void TZephra::FillSDSNoiseCurves() {
  const TSecondDS& s = fSecDataSet;
  const TSoundData& set = fNoisePowerSystem == nps_NW ? s.SoundNW : s.SoundAW;
  for (const auto& curve : *s.NomCurves) PlaceNoisePoints(*curve, set, s.LOGFact);
  RefillDLSound(*s.DLDaten, set, s.MainLWA);
}

// Each sound point lies on the curve where its system parabola meets the pressure curve
// (a steep parabola at the low-flow end, free blowing at the high-flow end); its level is
// moved to the curve's speed there and raised for the fans in parallel.
void TZephra::PlaceNoisePoints(TKvCurve& c, const TSoundData& Set, double LOGFact) const {
  c.NoiseData.ClearData();
  const int count = c.pres.NumberOfPoints();
  const double limit = ParabolaToUser(100 / (fVolFactor * fVolFactor));
  const bool falling = count > 0 && c.pres.FGetPoint(1).X >= c.pres.FGetPoint(count).X;
  const int lowEnd = falling ? count : 1;
  const int highEnd = falling ? 1 : count;
  auto endPoint = [&](int index, TVertex& P, double& speed) {
    if (count == 0) return;
    P = c.pres.FGetPoint(index);
    speed = index <= c.N.NumberOfPoints() ? c.N.FGetPoint(index).Y : 0;
  };
  for (const TNoiseRec& rec : Set.NoiseData) {
    const double m = rec.AnlParaM;
    TVertex P;
    double speed = 0;
    if (m >= limit) {
      endPoint(lowEnd, P, speed);
    } else if (m > 0) {
      const auto hit = fCrossings->GetInterSection(c.pres, m);
      if (hit) P = hit->Point;
      speed = c.N.Value(hit ? hit->Parameter : 0).Y;
    } else {
      endPoint(highEnd, P, speed);
    }
    double level = rec.Noise + LOGFact * std::log10(speed / rec.n);
    if (!std::isfinite(level)) level = 0;
    level += 10 * std::log10(fFanCount);
    c.AddNoisePoint(rec.fVisible, m, P.X, P.Y, speed, level);
    c.LwVol.AddPoint({P.X, static_cast<float>(level)});
    c.LwDP.AddPoint({P.Y, static_cast<float>(level)});
  }
}

// The sound splines of the dimensionless curve from its raw sound values plus the chosen
// set's level of the main side.
void TZephra::RefillDLSound(TDLData& DL, const TSoundData& Set, const std::string& MainLWA) const {
  TKvCurve& c = DL.DLCurve;
  const float offset = static_cast<float>(MainTotal(Set, MainLWA));
  TDLData::TSoundFill& last = DL.SoundFill;
  if (last.Offset == offset &&
      last.Revisions == std::array{c.veloIN.Revision(), c.veloOUT.Revision(), c.LwVol.Revision(),
                                   c.LwDP.Revision()})
    return;
  auto refill = [offset](TKvSpline& target, const TKvSpline& raw) {
    target.Clear(target.Interpolated());
    for (int i = 1; i <= raw.NumberOfPoints(); ++i) {
      const TVertex p = raw.FGetPoint(i);
      target.AddPoint({p.X, p.Y + offset});
    }
  };
  refill(c.LwVol, c.veloIN);
  refill(c.LwDP, c.veloOUT);
  last.Offset = offset;
  last.Revisions = {c.veloIN.Revision(), c.veloOUT.Revision(), c.LwVol.Revision(),
                    c.LwDP.Revision()};
}

void TZephra::GetNoiseData(int NoiseIndex, double& Vol, double& dp, double& LWA,
                           bool& Visible) const {
  Vol = dp = LWA = 0;
  Visible = false;
  const TKvCurve* c = CurCurve();
  if (!c || NoiseIndex < 0 || NoiseIndex >= c->NoiseData.Count()) return;
  const TNoiseData& p = *c->NoiseData.GetItem(NoiseIndex);
  Vol = p.vol;
  dp = p.dp;
  LWA = p.Noise;
  Visible = p.fVisible;
}

void TZephra::FillOPOctaves(TOperatingPoint& OP) const {
  const TSoundData& set = fNoisePowerSystem == nps_NW ? fSoundNW : fSoundAW;
  TOctaves TOperatingPoint::*targets[3] = {
      &TOperatingPoint::OctavesIN, &TOperatingPoint::OctavesOUT, &TOperatingPoint::OctavesCAS};
  const std::string main = Upper(fMainLWA);
  for (int s = 0; s < 3; ++s) {
    TOctaves& out = OP.*targets[s];
    out.Clear();
    const TOctaves& src = set.*kSides[s].octaves;
    if (!src.Loaded) continue;
    const double lw = main == kSides[s].name ? OP.Lw : OP.Lw + src.Total;
    out.Loaded = true;
    out.Typ = src.Typ;
    out.LP1 = LwToLp(1, lw);
    out.LPx = LpAtDistance(fSoundDistance, 1, out.LP1);
    out.Total = lw;
    out.Mounting = src.Mounting;
    for (int b = 0; b < 8; ++b) out.*kBands[b] = lw + src.*kBands[b];
    if (src.Oct63Hz == kNoBandLevel || src.Oct63Hz == 0) out.Oct63Hz = kNoBandLevel;
  }
}

}  // namespace zephra
