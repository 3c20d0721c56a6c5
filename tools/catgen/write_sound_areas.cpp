// Schalldaten / Schallpunkte (sound data) and Def_Bereiche / Def_BereichePkte (defined
// operating areas).
#include <algorithm>
#include <cmath>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/fan_rating.h"
#include "tools/catgen/sound_model.h"

namespace zephra::catgen {

namespace {

// Writes, for each distinct noise key, one sound header and five sound points, and for each
// distinct area key the defined areas with their corner points. BladeCount feeds PeakBand, which
// places the peak of the octave spectra; MainSide and HasCasingSide decide which sides carry
// levels and offsets. PointSpeed gives each sound point its own speed. Area corners are fractions
// from AreasOf, which WriteAreas scales to the type's flow and pressure at nominal speed. Types
// that share a key get the rows of the first such type in plan order.
int BladeCount(FanFamily f) {
  switch (f) {
    case FanFamily::Axial:
      return 6;
    case FanFamily::ForwardCurved:
    case FanFamily::Box:
      return 42;
    case FanFamily::BackwardCurved:
      return 10;
    case FanFamily::Plug:
      return 7;
    case FanFamily::CrossFlow:
      return 30;
    default:
      return 9;
  }
}

int PeakBand(const FanType& t) {
  // Blade passing frequency, turned below into an octave index counted from 63 Hz. An axial fan
  // with 6 blades at 1500 rpm gives 150 Hz; log2(150 / 63) is about 1.25, which rounds to band 1.
  const double f = BladeCount(t.series->family) * t.nominalRpm / 60;
  return std::clamp(static_cast<int>(std::lround(std::log2(f / 63))), 0, 7);
}

// The side whose level offset is 0 in the header. CAS comes back only for Box, a family
// HasCasingSide accepts, so a casing main side does not end up with null casing columns.
const char* MainSide(FanFamily f) {
  switch (f) {
    case FanFamily::Box:
      return "CAS";
    case FanFamily::Plug:
    case FanFamily::Roof:
    case FanFamily::Axial:
      return "IN";
    default:
      return "OUT";
  }
}

bool HasCasingSide(FanFamily f) {
  return f != FanFamily::Axial && f != FanFamily::Plug && f != FanFamily::Roof &&
         f != FanFamily::CrossFlow;
}

double PointSpeed(const FanType& t, double phi) {
  return t.series->drive == DriveKind::AC ? AcSpeed(t, phi, 1.0) : t.nominalRpm;
}

void WriteSoundHeader(CatalogueContext& ctx, const FanType& t) {
  const FanFamily f = t.series->family;
  const int peak = PeakBand(t);
  const bool seven = t.sevenBandSpectrum;
  std::string out = OctaveList(OctaveSpectrum(f, peak, seven));
  // Replaces the first band and keeps the rest: "-12;-8;-5" would become "-1000;-8;-5". The list
  // needs a semicolon, since substr throws when find returns npos.
  if (t.series->code == "DRH" && !seven) out = "-1000" + out.substr(out.find(';'));
  // The inlet peaks one band below the outlet and the casing one above, held within 0 to 7: peak 1
  // gives 0, 1 and 2.
  const std::string in = OctaveList(OctaveSpectrum(f, std::max(0, peak - 1), seven));
  const bool cas = HasCasingSide(f);
  const std::string main = MainSide(f);
  ctx.Rows("Schalldaten")
      .Add({{"Kennung", t.NoiseKey()},
            {"MainType", main},
            {"Oktavband_IN", in},
            {"Oktavband_OUT", out},
            {"Oktavband_CAS",
             cas ? Value(OctaveList(OctaveSpectrum(f, std::min(7, peak + 1), seven))) : Value()},
            {"Delta_IN", main == "IN"    ? 0.0
                         : main == "CAS" ? 14.0
                                         : -3.0},
            {"Delta_OUT", main == "OUT"   ? 0.0
                          : main == "CAS" ? 16.0
                                          : -2.0},
            {"Delta_CAS", cas ? Value(main == "CAS" ? 0.0 : -12.0) : Value()},
            {"Mounting_IN", f == FanFamily::Plug || f == FanFamily::Axial ? "frei" : "Kanal"},
            {"Mounting_OUT", f == FanFamily::Roof || f == FanFamily::Axial ? "frei" : "Kanal"},
            {"Mounting_CAS", cas ? Value("Gehäuse") : Value()},
            {"LOG", kSoundSpeedExponent}});
}

// Sound points on system parabolas: free delivery (m = 0), three points in the field and
// the low-flow end (m at or above the engine's limit of 100).
void WriteSoundPoints(CatalogueContext& ctx, const FanType& t) {
  const double xb = t.ch.BestEfficiencyPhi() / t.ch.phiMax;
  const double xs[] = {1.0, 0.8, xb, 0.35, 0.0};
  int id = 0;
  for (double x : xs) {
    const double phi = t.ch.phiMax * x;
    const double rpm = PointSpeed(t, phi);
    const FanPoint p = PointAt(t.ch, phi, t.diameterM, rpm);
    // m is pressure over flow squared, so 300 Pa at 2000 m³/h gives 0.000075; values that small
    // need significant digits, not fixed decimals. Zero flow gets a set value because the quotient
    // would divide by zero.
    double m = 0;
    if (x == 0)
      m = 1000;
    else if (x < 1)
      m = RoundSignificant(6, 0, p.pressurePa / (p.flowM3h * p.flowM3h));
    ctx.Rows("Schallpunkte")
        .Add({{"Kennung", t.NoiseKey()},
              {"Point_ID", ++id},
              {"LwA",
               RoundDecimals(1, 0, SoundPowerLwA(t.series->family, t.ch, phi, t.diameterM, rpm))},
              {"show", x > 0},
              {"m", m},
              {"n", RoundDecimals(0, 0, rpm)}});
  }
}

// corners must hold at least one point, because WriteAreas puts the label at the first. The
// strings must not be null pointers; an empty typ is stored as a null value.
struct Area {
  int no;
  const char* variante;
  const char* def;
  const char* typ;
  int labelSize;
  std::vector<std::pair<double, double>> corners;  // relative to max flow / max pressure
};

std::vector<Area> AreasOf(const FanType& t) {
  const std::string& c = t.series->code;
  if (c == "WAX") {
    return {{1, "FIELD", "INC", "", 0, {{0.12, 0}, {0.12, 1.3}, {1.2, 1.3}, {1.2, 0}}},
            {2, "BP", "LEFT", "", 8, {{0.25, 0.95}}}};
  }
  if (c == "RBC") {
    return {{1, "FIELD", "EXC", "", 9, {{0, 0.8}, {0.1, 0.8}, {0.1, 1.3}, {0, 1.3}}},
            {2, "FIELD", "FREE", "", 8, {{0.2, 0.2}, {0.5, 0.2}, {0.5, 0.5}}},
            {3, "FIELD", "INC", "ErP", 8, {{0.4, 0.3}, {0.7, 0.3}, {0.7, 0.7}, {0.4, 0.7}}}};
  }
  return {{1, "BP", "RIGHT", "", 0, {{0.95, 0.03}}}};
}

void WriteAreas(CatalogueContext& ctx, const FanType& t) {
  const double qMax = FlowM3h(t.ch.phiMax, t.diameterM, t.nominalRpm);
  const double pMax = PressurePa(t.ch.Psi(0), t.diameterM, t.nominalRpm);
  int lvl = 0;
  for (const auto& a : AreasOf(t)) {
    const std::string label = std::string(a.variante) + " " + a.def;
    ctx.Rows("Def_Bereiche")
        .Add({{"Kennung", t.AreaKey()},
              {"FieldNo", a.no},
              {"Variante", a.variante},
              {"FieldLvl", ++lvl},
              {"FieldDef", a.def},
              {"FieldColor", std::string(a.def) == "EXC" ? 0x8080FF : 0xC0FFC0},
              {"FieldTyp", *a.typ ? Value(a.typ) : Value()},
              {"FieldDensity", kCatalogueDensity},
              {"FieldLabel", label},
              {"LabelVol", RoundDecimals(0, 0, a.corners[0].first * qMax)},
              {"Labeldp", RoundDecimals(0, 0, a.corners[0].second * pMax)},
              {"LabelSize", a.labelSize},
              {"LabelColor", 0},
              {"LabelStyle", 0}});
    // Point numbers restart at 1 in each area, so a row is told apart by area key, area number and
    // point number together.
    int id = 0;
    for (auto [q, p] : a.corners) {
      ctx.Rows("Def_BereichePkte")
          .Add({{"FKennung", t.AreaKey()},
                {"FNo", a.no},
                {"PointID", ++id},
                {"Airflow", RoundDecimals(1, 0, q * qMax)},
                {"Pressure", RoundDecimals(1, 0, p * pMax)}});
    }
  }
}

}  // namespace

void WriteSoundData(CatalogueContext& ctx) {
  std::set<std::string> written;
  for (const auto& t : ctx.plan.types) {
    if (!written.insert(t.NoiseKey()).second) continue;
    WriteSoundHeader(ctx, t);
    WriteSoundPoints(ctx, t);
  }
}

// Types with an empty area key are skipped before the set is touched.
void WriteDefinedAreas(CatalogueContext& ctx) {
  std::set<std::string> written;
  for (const auto& t : ctx.plan.types)
    if (!t.AreaKey().empty() && written.insert(t.AreaKey()).second) WriteAreas(ctx, t);
}

}  // namespace zephra::catgen
