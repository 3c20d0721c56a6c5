// MOTOR, Motor_Kennungen and Motor_HtDef: the standard motor series.
#include <cmath>
#include <cstdio>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/iec_motors.h"

namespace zephra::catgen {

namespace {

// The maker of the standard motors: a name, the same in every language.
constexpr const char* kStdMotorMaker = "Kelvara";

// A row of Motor_Kennungen. The id also selects the motors through MotorsOfSeries and is written
// as Herst_Kennung in both tables, which links each motor to its series. The two captions are
// stored under captionKey.
struct MotorSeries {
  int id, order, powerUnit;
  double freq;
  const char* maker;
  const char* captionKey;
  const char* de;
  const char* en;
  bool ex, released, standard;
};

// The order here matters: DS_ID, the motors' DB_ID and the order in which article numbers are
// drawn all follow it. An entry put in the middle shifts the numbers of those after it, so a new
// one is best added at the end, with the order field placing it for display.
constexpr MotorSeries kSeries[] = {
    // The 50 Hz standard series hold IE3 motors from 0.75 kW and IE2 motors below, as the
    // motor regulation asks, the 60 Hz series premium (IE3) motors throughout: their
    // captions name no class; each motor names its own.
    {kStdMotorSeries, 1, 0, 50, kStdMotorMaker, "$T_MOT_STD", "Normmotor 50 Hz",
     "Standard motor 50 Hz", false, true, true},
    {kHpMotorSeries, 2, 1, 60, kStdMotorMaker, "$T_MOT_HP", "Normmotor 60 Hz (HP)",
     "Standard motor 60 Hz (HP)", false, true, false},
    {kBeltMotorSeries, 3, 0, 50, kStdMotorMaker, "$T_MOT_RT", "Normmotor für Riementrieb",
     "Standard motor for belt drives", false, true, false},
    {kExMotorSeries, 4, 0, 50, "Ex-Motor", "$T_MOT_EX", "Ex-Motor eb 50 Hz",
     "Explosion-proof motor eb 50 Hz", true, true, false},
    {kOldMotorSeries, 5, 0, 50, kStdMotorMaker, "$T_MOT_OLD", "Normmotor IE2 (ausgelaufen)",
     "Standard motor IE2 (discontinued)", false, false, false},
    {100, 6, 0, 50, "Kundenmotor", "$T_MOT_USER50", "Kundenmotor 50 Hz", "Customer motor 50 Hz",
     false, true, false},
    {101, 7, 0, 60, "Kundenmotor", "$T_MOT_USER60", "Kundenmotor 60 Hz", "Customer motor 60 Hz",
     false, true, false},
};

// Each motor whose efficiency the program computes has a curve of its own: the shape that
// the efficiencies of its pole count follow over the rated power, moved to pass through
// the motor's own rated efficiency at its rated power.
std::string HtId(const SeriesMotor& sm) {
  // The id is made of pole count and rated power only. %g drops trailing zeros, so four poles with
  // 0.75 kW give "ETA-4P-0.75" and with 11 kW "ETA-4P-11"; its six significant digits fit the
  // buffer.
  char power[16];
  std::snprintf(power, sizeof power, "%g", sm.rating);
  return "ETA-" + std::to_string(sm.motor->poles) + "P-" + power;
}

// The curve row and the motor's HtDef both take their key from HtId. The eta passed in must be the
// rounded one of the motor row, so that curve and table agree at rated power.
void WriteEfficiencyCurve(CatalogueContext& ctx, const SeriesMotor& sm, double eta) {
  auto c = FitEfficiencyPolynomial(sm.motor->poles);
  // Adding the difference to the constant term moves the whole curve up or down without changing
  // its shape. If the fitted curve gives 0.88 at the rating and the motor has 0.90, every value
  // rises by 0.02.
  c[4] += eta - EvalEfficiencyPolynomial(c, sm.rating);
  ctx.Rows("Motor_HtDef")
      .Add({{"HtID", HtId(sm)}, {"A", c[0]}, {"B", c[1]}, {"C", c[2]}, {"D", c[3]}, {"E", c[4]}});
}

// Writes everything that belongs to one motor: the MOTOR row, its article with prices, the article
// text and the ZubDoku row. The article number ties the four together. dbId is a reference, so the
// count carries on in the caller's next call.
void WriteMotorRow(CatalogueContext& ctx, int& dbId, int series, const SeriesMotor& sm) {
  const IecMotor& m = *sm.motor;
  const std::string& frame = sm.frame;
  const double rating = sm.rating, freq = sm.frequency;
  const double speedFactor = freq / 50.0;
  // Synchronous speed is 120 · f / poles, which is 6000 / poles at 50 Hz: four poles give 1500
  // rpm, and 1800 at 60 Hz.
  const double sync = 6000.0 / m.poles * speedFactor;
  // ratedRpm is scaled up from 50 Hz, so 1450 becomes 1740 at 60 Hz.
  const double nNom = m.ratedRpm * speedFactor;
  const std::string artNo = ctx.NewArticleNumber("3");
  // One flag governs the curve row, HtDef and CalcEta. They must change together, or a motor would
  // name a curve that isn't there.
  const bool calcEta = series == kStdMotorSeries && m.poles != 6;
  const double eta = RoundDecimals(3, 0, sm.efficiency);
  if (calcEta) WriteEfficiencyCurve(ctx, sm, eta);
  // Slip grows in a straight line with load. With 1500 synchronous and 1450 rated, half load gives
  // 1475 and a quarter load 1487.5, rounded to 1488.
  auto speedAt = [&](double load) { return std::round(sync - (sync - nNom) * load); };
  // A motor draws current even without load, taken here as 45 percent of the rated value, with the
  // rest rising linearly. 10 A rated gives 7.25 A at half load and the full 10 A at load 1.
  auto currentAt = [&](double load) {
    return RoundDecimals(2, 0, sm.currentA * (0.45 + 0.55 * load));
  };
  // DB_ID is raised before use and so starts at 1. Leistung, Strom and Drehzahl 1 to 3 are the
  // points at 25, 50 and 75 percent load. std::stoi for Motorschutz throws unless FrameNumber
  // gives text that starts with a number.
  ctx.Rows("MOTOR").Add({{"DB_ID", ++dbId},
                         {"Herst_Kennung", series},
                         {"Baugroesse", frame},
                         {"Polzahl", std::to_string(m.poles)},
                         {"Bauform", "B3"},
                         {"NennLeistung", rating},
                         {"Frequenz", freq},
                         {"ArtNr", artNo},
                         {"Spannung", std::to_string(static_cast<int>(SeriesVoltage(freq)))},
                         {"LeistungAusl", rating},
                         {"Wirkungsgrad", eta},
                         {"Hersteller", series == kExMotorSeries ? "Ex-Motor" : kStdMotorMaker},
                         {"ISOKlasse", "F"},
                         {"Schutzart", "IP55"},
                         {"NennDrehzahl", nNom},
                         {"NennStrom", sm.currentA},
                         {"Leistung1", RoundDecimals(3, 0, rating * 0.25)},
                         {"Leistung2", RoundDecimals(3, 0, rating * 0.5)},
                         {"Leistung3", RoundDecimals(3, 0, rating * 0.75)},
                         {"Strom1", currentAt(0.25)},
                         {"Strom2", currentAt(0.5)},
                         {"Strom3", currentAt(0.75)},
                         {"Drehzahl1", speedAt(0.25)},
                         {"Drehzahl2", speedAt(0.5)},
                         {"Drehzahl3", speedAt(0.75)},
                         {"Sicherheit", series == kHpMotorSeries ? 1.15 : 1.0},
                         {"Gewicht", m.weightKg},
                         {"Wellendurchmesser", m.shaftMm},
                         {"Motorschutz", std::stoi(FrameNumber(m.frame)) >= 132 ? "KL" : "TK"},
                         {"ETA_RT", series == kBeltMotorSeries ? Value(0.95) : Value()},
                         {"Effizienzklasse", sm.effClass},
                         {"HtDef", calcEta ? Value(HtId(sm)) : Value()},
                         {"CalcEta", calcEta}});
  const std::string designation = "IEC " + frame + "-" + std::to_string(m.poles);
  ctx.AddText("$T_ART_" + artNo, "Motor " + designation, "Motor " + designation);
  // The price grows more slowly than the power, and the Ex surcharge is added after rounding. 1 kW
  // costs 90 + 95 = 185, or 335 as an Ex motor. The other currencies are fixed multiples of this:
  // 185 gives 199.80 in Preis_USD.
  const double price =
      std::round(90 + 95 * std::pow(rating, 0.85)) + (series == kExMotorSeries ? 150 : 0);
  ctx.Rows("Artikel").Add({{"Artikelnummer", artNo},
                           {"LangID", "$T_ART_" + artNo},
                           {"Artikeltyp", 2},
                           {"Rabattfaehig", true},
                           {"max_Rabatt", 35.0},
                           {"Preis", price},
                           {"Preis_USD", RoundDecimals(2, 0, price * 1.08)},
                           {"Preis_GBP", RoundDecimals(2, 0, price * 0.86)},
                           {"Preis_CHF", RoundDecimals(2, 0, price * 0.97)}});
  // Width, height and depth are estimated from the frame number: 100 gives 200, 210 and 320.
  // KB-MOTOR is a single text shared by all motors, written in AddNotificationTexts.
  ctx.Rows("ZubDoku").Add({{"ArtNo", artNo},
                           {"AccType", "MUSTFANCOUNT"},
                           {"KurzBezeichnung", designation},
                           {"Pic_Kennung", "MOT_" + FrameNumber(frame) + ".png"},
                           {"PDFFile", "MOT_" + FrameNumber(frame) + ".pdf"},
                           {"ZeichnungsKennung", "MOT_" + FrameNumber(frame)},
                           {"KBText_Kennung", "KB-MOTOR"},
                           {"Breite", std::stod(FrameNumber(frame)) * 2.0},
                           {"Hoehe", std::stod(FrameNumber(frame)) * 2.1},
                           {"Tiefe", std::stod(FrameNumber(frame)) * 3.2},
                           {"Gewicht", m.weightKg}});
}

}  // namespace

// Writes all series rows first and then the motors, series by series. A series is listed in
// Motor_Kennungen whether or not MotorsOfSeries returns motors for it.
void WriteMotors(CatalogueContext& ctx) {
  int ds = 0;
  for (const auto& s : kSeries) {
    ctx.AddText(s.captionKey, s.de, s.en);
    ctx.Rows("Motor_Kennungen")
        .Add({{"DS_ID", ++ds},
              {"OrderID", s.order},
              {"Herst_Kennung", s.id},
              {"Hersteller", s.maker},
              {"PowerUnit", s.powerUnit},
              {"Frequenz", s.freq},
              {"Caption", s.captionKey},
              {"Ex_Motor", s.ex},
              {"Freigabe", s.released},
              {"StdMot", s.standard}});
  }
  // Declared outside the loops so that DB_ID stays unique across all series.
  int dbId = 0;
  for (const auto& series : kSeries)
    for (const auto& sm : MotorsOfSeries(series.id)) WriteMotorRow(ctx, dbId, series.id, sm);
}

}  // namespace zephra::catgen
