// Kennlinien / KennlinienPkte (measured curves) and DL_Kennlinie / DL_KennlinienPkte
// (dimensionless data of fans with a standard IEC motor).
#include <algorithm>
#include <cmath>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/fan_rating.h"
#include "tools/catgen/iec_motors.h"
#include "tools/catgen/sound_model.h"

namespace zephra::catgen {

namespace {

// Curve colours by index (red in the lowest byte).
int CurveColor(size_t index) {
  const int colors[] = {0xFF0000, 0x0000FF, 0x008000, 0x008080, 0x800080, 0x000080, 0x808000};
  // With seven colours, the eighth curve of a type starts again at blue (0xFF0000).
  return colors[index % 7];
}

// nextId runs on across the types, and the ID it gives joins a curve to its points. The caller
// must keep passing the same counter, or IDs repeat.
void WriteMeasuredCurves(CatalogueContext& ctx, const FanType& t, int& nextId) {
  const auto specs = CurveSpecs(t);
  for (size_t i = 0; i < specs.size(); ++i) {
    const CurveSpec& c = specs[i];
    const auto points = CurvePoints(t, c);
    const int id = nextId++;
    // The legend sits at the point about 70 percent along the curve. CurvePoints has to return
    // more points than this index, as the access is unchecked.
    const MeasuredPoint& legendAt = points[kCurvePoints * 7 / 10];
    ctx.Rows("Kennlinien")
        .Add({{"ID", id},
              {"Kennung", t.LineKey()},
              {"FestSpg", c.festSpg},
              {"cTyp", c.cTyp},
              {"CurveParam", c.param},
              {"cColor", CurveColor(i)},
              {"U_Typ", c.uTyp.empty() ? Value() : Value(c.uTyp)},
              {"cLegende", c.legend},
              {"cLegende_XPos", RoundDecimals(0, 0, legendAt.flow)},
              {"cLegende_YPos", RoundDecimals(0, 0, legendAt.pressure)},
              {"Info", c.info.empty() ? Value() : Value(c.info)},
              {"ShowDB", c.cTyp != 1},
              {"cDensity", kCatalogueDensity},
              {"Log_Scale", t.series->family == FanFamily::Axial && t.sizeMm >= 800}});
    int pos = 0;
    for (const auto& p : points) {
      ctx.Rows("KennlinienPkte")
          .Add({{"ID", id},
                {"Kennung", t.LineKey()},
                {"Pos", ++pos},
                {"Volumenstrom", p.flow},
                {"Stat_Druck", p.pressure},
                {"Drehzahl", p.rpm},
                {"I_Ges", p.current},
                {"P_Ges", p.power},
                {"U_Ges", c.cTyp == 2 ? Value(p.voltage) : Value()}});
    }
  }
}

// Power correction polynomial c(n) = x0 + x1·n + x2·n² (a small Reynolds effect on one
// series; 0 elsewhere, which the engine reads as "no correction").
void PowerCorrection(const FanType& t, double& x0, double& x1, double& x2) {
  // Cleared first, so every other series gets 0 for all three. For RBN the factor is 1.02 - 0.004
  // = 1.016 at 1000 rpm and 1.008 at 3000 rpm; x2 stays 0.
  x0 = x1 = x2 = 0;
  if (t.series->code == "RBN") x0 = 1.02, x1 = -4e-6;
}

void WriteDimensionless(CatalogueContext& ctx, const FanType& t) {
  double x0, x1, x2;
  PowerCorrection(t, x0, x1, x2);
  // A quarter of the top speed, rounded to the nearest 10: 2900 gives 725 and then 730.
  const double minN = std::round(t.maxRpm * 0.25 / 10) * 10;
  // Power can peak inside the curve, so 51 evenly spaced points at top speed are searched, not
  // just the two ends.
  double pmax = 0;
  for (int i = 0; i <= 50; ++i)
    pmax = std::max(pmax, PointAt(t.ch, t.ch.phiMax * i / 50, t.diameterM, t.maxRpm).shaftPowerW);
  // The small motor is sized at zero flow and lowest speed, the big one at peak power plus 5
  // percent: 4000 W asks for 4.2 kW. A null result leaves that motor's frame and power columns
  // NULL.
  const IecMotor* small =
      SmallestMotorFor(PointAt(t.ch, 0, t.diameterM, minN).shaftPowerW / 1000, t.poles);
  const IecMotor* big = SmallestMotorFor(pmax / 1000 * 1.05, t.poles);
  ctx.Rows("DL_Kennlinie")
      .Add({{"Kennung", t.LineKey()},
            {"Log_Scale", false},
            {"cDensity", kCatalogueDensity},
            {"Raddurchmesser", static_cast<double>(t.sizeMm)},
            {"minN", minN},
            {"maxN", t.maxRpm},
            {"Pmax", RoundSignificant(4, 0, pmax / 1000)},
            {"Pmin", RoundSignificant(
                         4, 0, PointAt(t.ch, t.ch.phiMax, t.diameterM, minN).shaftPowerW / 1000)},
            {"xfakt0", x0},
            {"xfakt1", x1},
            {"xfakt2", x2},
            {"nLWA", 3000.0},
            {"MotBGmin", small ? Value(std::stoi(FrameNumber(small->frame))) : Value()},
            {"MotBGmax", big ? Value(std::stoi(FrameNumber(big->frame))) : Value()},
            {"MotPmin", small ? Value(small->powerKw) : Value()},
            {"MotPmax", big ? Value(big->powerKw) : Value()}});
  const int points = 15;
  for (int i = 0; i < points; ++i) {
    // Dividing by points - 1 puts the last point at phiMax. Its pressure is written as a plain 0,
    // so no rounding remainder is left at the end of the curve.
    const double phi = t.ch.phiMax * i / (points - 1);
    // LWA is calculated at 3000 rpm, the speed stored as nLWA in the head row; the two values must
    // change together.
    ctx.Rows("DL_KennlinienPkte")
        .Add({{"Kennung", t.LineKey()},
              {"Pos", i + 1},
              {"VolZahl", RoundSignificant(6, 0, phi)},
              {"DruckZahl", i + 1 == points ? 0.0 : RoundSignificant(6, 0, t.ch.Psi(phi))},
              {"LeistZahl", RoundSignificant(6, 0, t.ch.Lambda(phi))},
              {"LWA", RoundDecimals(
                          1, 0, SoundPowerLwA(t.series->family, t.ch, phi, t.diameterM, 3000))}});
  }
}

}  // namespace

void WriteCurves(CatalogueContext& ctx) {
  int nextId = 1;
  std::set<std::string> written;
  for (const auto& t : ctx.plan.types) {
    // Types with the same LineKey share one set of curves, written from the first of them. The
    // dimensionless branch takes no ID, so measured curves stay numbered from 1 without gaps.
    if (!written.insert(t.LineKey()).second) continue;
    if (t.motorId > 0) {
      WriteDimensionless(ctx, t);
    } else {
      WriteMeasuredCurves(ctx, t, nextId);
    }
  }
}

}  // namespace zephra::catgen
