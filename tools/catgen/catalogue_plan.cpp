#include "tools/catgen/catalogue_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "base/text/numbers.h"
#include "tools/catgen/analytic_family.h"
#include "tools/catgen/erp_regulation.h"

namespace zephra::catgen {

namespace {

using FF = FanFamily;
using DK = DriveKind;

std::vector<SeriesDef> SeriesList() {
  const std::vector<int> small{200, 250, 315, 355, 400, 450, 500};
  const std::vector<int> axial{250, 315, 350, 400, 450, 500, 560, 630, 710, 800};
  const std::vector<int> large{400, 450, 500, 560, 630, 710, 800, 900, 1000};
  const std::vector<int> fc{160, 180, 200, 225, 250, 280, 315, 355};
  const std::vector<int> curtain{1000, 1500, 2000, 2500};
  auto s = [](int m, int sub, int ser, std::string code, std::string de, std::string en, FF f, DK d,
              int phase, int erp, int ncc, std::vector<int> sizes) {
    return SeriesDef{m,     sub, ser, code, code, de, en, f, d, phase, erp, ncc, std::move(sizes),
                     false, "",  0.0};
  };
  // Each series stands where the wizard's product tile of its code offers its motor kind:
  // the tiles 1.4, 3.2, 3.5, 3.6, 4.3 and 4.4 offer IEC motors only, the other fan tiles
  // AC and EC (7.1 AC and IEC, the plug fans' tile all three); 3.3 has no tile. The list's
  // order is the order the types are made in (and draws the random numbers in): a series
  // moves in the tree by its numbers, never by its place here.
  std::vector<SeriesDef> list{
      s(1, 1, 1, "WAX", "Wandaxialventilator 1~", "Wall-mounted axial fan 1~", FF::Axial, DK::AC, 1,
        kErpAxialStatic, kNccAxialAC, axial),
      s(1, 2, 1, "WAXD", "Wandaxialventilator 3~", "Wall-mounted axial fan 3~", FF::Axial, DK::AC,
        3, kErpAxialStatic, kNccAxialAC, axial),
      s(1, 3, 1, "TAX", "Rohraxialventilator EC", "Tube axial fan EC", FF::Axial, DK::EC, 3,
        kErpAxialTotal, kNccNone, axial),
      s(1, 2, 2, "EXA", "Axialventilator Ex", "Axial fan, explosion-proof", FF::Axial, DK::AC, 3,
        kErpAxialStatic, kNccAxialAC, axial),
      s(2, 1, 1, "PLG", "Freilaufendes Rad EC", "Plug fan EC", FF::Plug, DK::EC, 3,
        kErpBackwardNoHousing, kNccNone, large),
      s(2, 2, 1, "PLGN", "Freilaufendes Rad IEC", "Plug fan with IEC motor", FF::Plug, DK::IEC, 3,
        kErpBackwardNoHousing, kNccNone, large),
      s(3, 1, 1, "RFC", "Radialventilator vorwärts 1~", "Forward-curved centrifugal fan 1~",
        FF::ForwardCurved, DK::AC, 1, kErpForwardTotal, kNccForwardAC, fc),
      s(3, 1, 2, "RFCE", "Radialventilator vorwärts EC", "Forward-curved centrifugal fan EC",
        FF::ForwardCurved, DK::EC, 1, kErpForwardTotal, kNccNone, fc),
      s(3, 4, 1, "RBC", "Radialventilator rückwärts 3~", "Backward-curved centrifugal fan 3~",
        FF::BackwardCurved, DK::AC, 3, kErpBackwardTotal, kNccBackwAC, small),
      s(3, 2, 1, "RBN", "Radialventilator rückwärts IEC", "Backward-curved centrifugal fan IEC",
        FF::BackwardCurved, DK::IEC, 3, kErpBackwardTotal, kNccBackwAC, large),
      s(3, 5, 1, "RBR", "Radialventilator Riementrieb", "Belt-driven centrifugal fan",
        FF::BackwardCurved, DK::IECBelt, 3, kErpBackwardTotal, kNccBackwBD, large),
      s(3, 4, 2, "RBX", "Radialventilator Ex", "Centrifugal fan, explosion-proof",
        FF::BackwardCurved, DK::AC, 3, kErpBackwardTotal, kNccBackwAC, small),
      s(4, 1, 1, "DRH", "Dachventilator horizontal 1~", "Roof fan, horizontal discharge 1~",
        FF::Roof, DK::AC, 1, kErpBackwardNoHousing, kNccNone, small),
      s(4, 2, 1, "DRHE", "Dachventilator horizontal EC", "Roof fan, horizontal discharge EC",
        FF::Roof, DK::EC, 3, kErpBackwardNoHousing, kNccNone, small),
      s(4, 5, 1, "DRV", "Dachventilator vertikal 3~", "Roof fan, vertical discharge 3~", FF::Roof,
        DK::AC, 3, kErpBackwardNoHousing, kNccNone, small),
      s(4, 5, 2, "DRVE", "Dachventilator vertikal EC", "Roof fan, vertical discharge EC", FF::Roof,
        DK::EC, 3, kErpBackwardNoHousing, kNccNone, small),
      s(4, 3, 1, "DRVN", "Dachventilator IEC", "Roof fan with IEC motor", FF::Roof, DK::IEC, 3,
        kErpBackwardNoHousing, kNccNone, large),
      s(5, 1, 1, "KRD", "Kanalventilator 1~", "Square duct fan 1~", FF::Duct, DK::AC, 1,
        kErpBackwardStatic, kNccNone, small),
      s(5, 2, 1, "KRDE", "Kanalventilator EC", "Square duct fan EC", FF::Duct, DK::EC, 3,
        kErpBackwardStatic, kNccNone, small),
      s(5, 2, 2, "ANX", "Kanalventilator EC Referenz", "Square duct fan EC, reference", FF::Duct,
        DK::Analytic, 3, kErpBackwardStatic, kNccNone, {355}),
      s(5, 3, 1, "KRR", "Rechteckkanalventilator 3~", "Rectangular duct fan 3~", FF::Duct, DK::AC,
        3, kErpBackwardStatic, kNccNone, small),
      s(6, 1, 1, "RRM", "Rohrventilator 1~", "Tube fan 1~", FF::Tube, DK::AC, 1,
        kErpMixedFlowStatic, kNccNone, {100, 125, 160, 200, 250, 315}),
      s(6, 2, 1, "RRME", "Rohrventilator EC", "Tube fan EC", FF::Tube, DK::EC, 1,
        kErpMixedFlowStatic, kNccNone, {125, 160, 200, 250, 315, 355}),
      s(1, 4, 1, "RRMN", "Rohrventilator IEC", "Tube fan with IEC motor", FF::Tube, DK::IEC, 3,
        kErpMixedFlowStatic, kNccNone, {400, 450, 500, 560, 630}),
      s(7, 1, 1, "BOX", "Boxventilator 1~", "Box fan 1~", FF::Box, DK::AC, 1, kErpForwardStatic,
        kNccForwardAC, fc),
      s(7, 2, 1, "BOXE", "Boxventilator EC", "Box fan EC", FF::Box, DK::EC, 3, kErpForwardStatic,
        kNccNone, fc),
      s(7, 3, 1, "BOXD", "Boxventilator 3~", "Box fan 3~", FF::Box, DK::AC, 3, kErpForwardStatic,
        kNccForwardAC, fc),
      s(8, 2, 1, "AHU", "RLT-Ventilator EC S", "Air-handling unit fan EC S", FF::Plug, DK::EC, 3,
        kErpVentilationUnit, kNccNone, large),
      s(8, 2, 2, "AHUM", "RLT-Ventilator EC M", "Air-handling unit fan EC M", FF::Plug, DK::EC, 3,
        kErpVentilationUnit, kNccNone, large),
      s(8, 2, 3, "AHUL", "RLT-Ventilator EC L", "Air-handling unit fan EC L", FF::Plug, DK::EC, 3,
        kErpVentilationUnit, kNccNone, large),
      s(8, 4, 1, "AHUH", "RLT-Ventilator Hygiene", "Air-handling unit fan, hygienic", FF::Plug,
        DK::EC, 3, kErpVentilationUnit, kNccNone, large),
      s(9, 1, 1, "VELSTRA RF", "Ventilatorwand EC Nachrüstung", "Fan grid EC retrofit", FF::Plug,
        DK::EC, 3, kErpBackwardNoHousing, kNccNone, {250, 315, 355, 400, 450, 500}),
      s(9, 1, 2, "XRC", "Ventilatorwand EC", "Fan grid EC", FF::Plug, DK::EC, 3,
        kErpBackwardNoHousing, kNccNone, {250, 315, 355, 400, 450, 500, 560}),
      s(9, 2, 1, "XRCN", "Ventilatorwand IEC", "Fan grid IEC", FF::Plug, DK::IEC, 3,
        kErpBackwardNoHousing, kNccNone, {400, 450, 500, 560, 630}),
      s(10, 1, 1, "TLS", "Torluftschleier EC", "Air curtain EC", FF::CrossFlow, DK::EC, 1, kErpNone,
        kNccNone, curtain),
  };
  // The series of the tiles that had none, after the others: their types are made after
  // every type of the series above (BuildPlan), so that the random numbers, article
  // numbers and ids of those stay as they are.
  const std::vector<SeriesDef> added{
      s(3, 6, 1, "RBI", "Radialventilator Inline IEC", "Inline centrifugal fan IEC",
        FF::BackwardCurved, DK::IEC, 3, kErpBackwardTotal, kNccBackwAC, small),
      s(4, 4, 1, "DRHN", "Dachventilator horizontal IEC", "Roof fan, horizontal discharge IEC",
        FF::Roof, DK::IEC, 3, kErpBackwardNoHousing, kNccNone, small),
      s(6, 3, 1, "RRMD", "Rohrventilator 3~", "Tube fan 3~", FF::Tube, DK::AC, 3,
        kErpMixedFlowStatic, kNccNone, {250, 315, 355, 400, 450, 500}),
  };
  for (SeriesDef ser : added) {
    ser.added = true;
    list.push_back(ser);
  }
  for (auto& ser : list) {
    if (ser.code == "EXA" || ser.code == "RBX") ser.ex = true;
    if (ser.code == "RBN") ser.allowedIec = "1";
    if (ser.code == "PLGN" || ser.code == "DRVN" || ser.code == "RRMN" || ser.code == "XRCN" ||
        ser.code == "RBI" || ser.code == "DRHN")
      ser.allowedIec = "1;2;4";
    if (ser.code == "RBR") ser.allowedIec = "3";
    if (ser.code == "AHUH")
      ser.etaOffset = -0.25;  // older hygienic design: coated impeller, wide gap
  }
  return list;
}

int PolesFor(FF family, int sizeMm) {
  switch (family) {
    case FF::Axial:
      return sizeMm <= 400 ? 4 : sizeMm <= 630 ? 6 : 8;
    case FF::ForwardCurved:
    case FF::Box:
      return sizeMm <= 250 ? 4 : 6;
    default:
      return sizeMm <= 250 ? 2 : sizeMm <= 500 ? 4 : 6;
  }
}

// Circumferential speed at the nominal point of EC fans, m/s.
double TipSpeed(FF family) {
  switch (family) {
    case FF::ForwardCurved:
    case FF::Box:
      return 22;
    case FF::CrossFlow:
      return 12;
    case FF::Axial:
      return 40;
    default:
      return 44;
  }
}

double NiceRating(double kw) {
  const double steps[] = {0.06, 0.09, 0.12, 0.18, 0.25, 0.37, 0.55, 0.75, 1.1, 1.5, 2.2, 3.0,
                          4.0,  5.5,  7.5,  11,   15,   18.5, 22,   30,   37,  45,  55,  75};
  for (double s : steps)
    if (s >= kw) return s;
  return 90;
}

std::string TypeName(const SeriesDef& s, int size, int poles, int round) {
  std::string name = s.code + " " + std::to_string(size);
  switch (s.drive) {
    case DK::AC:
      name += "-" + std::to_string(poles) + (s.phase == 1 ? "E" : "D");
      break;
    case DK::EC:
      name += "-EC";
      break;
    case DK::Analytic:
      return kAnalyticType;
    default:
      break;
  }
  if (round > 0) name += " R" + std::to_string(round + 1);
  return name;
}

double MaxPowerKw(const FanType& t) {
  double best = 0;
  for (int i = 0; i <= 50; ++i) {
    best =
        std::max(best, PointAt(t.ch, t.ch.phiMax * i / 50, t.diameterM, t.nominalRpm).shaftPowerW);
  }
  return best / 1000;
}

void SetDriveData(FanType& t, Random& rng) {
  const SeriesDef& s = *t.series;
  const double sync = (t.FreqHz() == 60 ? 7200.0 : 6000.0) / t.poles;
  switch (s.drive) {
    case DK::AC:
      t.nominalRpm = sync * (t.sizeMm >= 500 ? 0.94 : 0.91);
      t.voltage = s.phase == 1 ? (t.FreqHz() == 60 ? 115 : 230) : (t.FreqHz() == 60 ? 460 : 400);
      break;
    case DK::EC:
      t.nominalRpm = std::min(
          3600.0, std::round(TipSpeed(s.family) * 60 / (std::numbers::pi * t.diameterM) / 10) * 10);
      t.voltage = s.phase == 1 ? 230 : 400;
      break;
    case DK::IEC:
    case DK::IECBelt:
      t.maxRpm = std::min(3600.0, std::round(62 * 60 / (std::numbers::pi * t.diameterM) / 10) * 10);
      t.nominalRpm = s.drive == DK::IECBelt ? t.maxRpm * 0.8 : sync * 0.96;
      t.nominalRpm = std::min(t.nominalRpm, t.maxRpm);
      t.voltage = SeriesVoltage(t.FreqHz());  // the motors' own
      break;
    case DK::Analytic:
      t.nominalRpm = kAnalyticSpeeds[4];
      t.voltage = kAnalyticVoltage;
      return;
  }
  const double pMax = MaxPowerKw(t);
  t.ratedPowerKw = NiceRating(pMax * 1.05);
  if (s.drive == DK::AC) {
    t.driveEta =
        std::clamp(0.52 + 0.09 * std::log10(pMax / 0.1) + (s.phase == 3 ? 0.05 : 0), 0.40, 0.80);
  } else if (s.drive == DK::EC) {
    t.driveEta = std::clamp(0.82 + 0.04 * std::log10(pMax / 0.1), 0.78, 0.92);
  }
  t.driveEta = RoundDecimals(3, 0, t.driveEta + rng.Uniform(-0.01, 0.01));
}

// The largest fan counts across and up: fan grids 4 x 3; ordinary fans 1 x 1 up to 4 x 2
// by their size, so that a fan-count walk outside grid sizing has counts to try.
void SetCountLimits(FanType& t) {
  if (t.series->main == 9) {
    t.gridCols = 4, t.gridRows = 3;
  } else {
    t.gridCols = 1 + t.sizeMm % 4;
    t.gridRows = 1 + t.sizeMm / 10 % 2;
  }
}

FanType MakeType(const SeriesDef& s, int size, int round, const std::string& freq, Random& rng,
                 int poles = 0) {
  FanType t;
  t.series = &s;
  t.sizeMm = size;
  t.freq = freq;
  // air curtains are named by their length; the cross-flow impeller grows with it
  t.diameterM = s.family == FF::CrossFlow ? RoundDecimals(3, 0, 0.25 * std::cbrt(size / 1000.0))
                                          : size / 1000.0;
  t.poles = poles > 0 ? poles : PolesFor(s.family, size);
  t.vtyp = TypeName(s, size, t.poles, round);
  if (s.drive == DK::IEC) t.motorId = kStdMotorSeries;
  if (s.drive == DK::IECBelt) t.motorId = kBeltMotorSeries;
  const FamilyShape shape = ShapeOf(s.family);
  double eta =
      shape.etaMax + s.etaOffset - 0.06 * std::log2(0.5 / t.diameterM) + rng.Uniform(-0.02, 0.02);
  t.ch = MakeCharacteristic(shape, std::clamp(eta, 0.22, 0.84));
  SetDriveData(t, rng);
  t.minTempEmpty = s.drive == DK::EC || s.drive == DK::Analytic;
  t.sevenBandSpectrum = s.family == FF::Tube;
  SetCountLimits(t);
  return t;
}

// The analytic family as a dimensionless characteristic (D = 0.355 m, input power).
Characteristic AnalyticCharacteristic(double d) {
  const double pi2 = std::numbers::pi * std::numbers::pi;
  const double kq = pi2 / 4 * d * d * d * 3600 / 60;                // m³/h per (φ · rpm)
  const double kp = 1.2 / 2 * pi2 * d * d / 3600;                   // Pa per (ψ · rpm²)
  const double kP = 1.2 / 8 * pi2 * pi2 * std::pow(d, 5) / 216000;  // W per (λ · rpm³)
  Characteristic ch;
  ch.psiCoeffs = {kAnalyticA / (1e6 * kp), 0, -kAnalyticB * kq * kq / (1e6 * kp)};
  ch.lambdaCoeffs = {kAnalyticC * 1e3 / (1e9 * kP), 0, kAnalyticD * 1e3 * kq * kq / (1e9 * kP)};
  ch.phiMax = std::sqrt(kAnalyticA / kAnalyticB) * 1000 / (kq * 1000);
  return ch;
}

void AddAnalyticType(const SeriesDef& s, std::vector<FanType>& types) {
  FanType t;
  t.series = &s;
  t.vtyp = kAnalyticType;
  t.freq = kAnalyticFrequency;
  t.sizeMm = 355;
  t.diameterM = 0.355;
  t.ch = AnalyticCharacteristic(t.diameterM);
  t.nominalRpm = kAnalyticSpeeds[4];
  t.voltage = kAnalyticVoltage;
  t.driveEta = 1.0;  // the formulas give the input power
  t.ratedPowerKw = NiceRating(AnalyticPowerKw(AnalyticMaxFlowM3h(t.nominalRpm), t.nominalRpm));
  t.minTempEmpty = true;
  SetCountLimits(t);
  types.push_back(t);
}

// IEC series that offer several motor series get one type row per further series:
// the 60 Hz HP series runs at 60 Hz, the Ex series makes an explosion-proof fan.
std::vector<FanType> MotorSeriesRows(const FanType& t) {
  std::vector<FanType> rows;
  const std::string& allowed = t.series->allowedIec;
  if (t.motorId <= 0 || allowed.find(';') == std::string::npos) return rows;
  for (size_t pos = 0; pos <= allowed.size();) {
    size_t end = allowed.find(';', pos);
    const int id = std::stoi(allowed.substr(pos, end - pos));
    pos = end == std::string::npos ? allowed.size() + 1 : end + 1;
    if (id == t.motorId) continue;
    FanType copy = t;
    copy.motorId = id;
    copy.freq = id == kHpMotorSeries ? "60Hz" : "50Hz";
    copy.voltage = SeriesVoltage(copy.FreqHz());
    copy.nominalRpm =
        std::min(copy.maxRpm, (copy.FreqHz() == 60 ? 7200.0 : 6000.0) / copy.poles * 0.96);
    rows.push_back(copy);
  }
  return rows;
}

// The frequency of a series' types (60 Hz rows come beside them).
std::string SeriesFrequency(const SeriesDef& s) { return s.code == "RFCE" ? "50/60Hz" : "50Hz"; }

// A further size of a series, made once after the first catalogue's types; poles 0: the
// family's pole count for the size.
struct ReachSize {
  const char* code;
  int size, poles = 0;
};
std::vector<ReachSize> ReachSizes() {
  return {{"RRM", 250},    {"RRME", 315}, {"RRME", 355}, {"RRMD", 250},    {"RRMD", 500},
          {"KRD", 400},    {"KRD", 500},  {"KRR", 400},  {"KRR", 500},     {"TAX", 400},
          {"BOX", 200, 2}, {"BOXE", 225}, {"BOXE", 355}, {"BOXD", 200, 2}, {"BOXD", 355, 4},
          {"DRV", 250},    {"DRV", 450},  {"DRVE", 250}, {"DRVE", 400},    {"DRH", 250},
          {"DRH", 450},    {"DRHE", 250}, {"DRHE", 400}, {"DRHN", 315},    {"DRHN", 450},
          {"DRVN", 450},   {"RFC", 250},  {"RFCE", 250}, {"RFCE", 355},    {"RBC", 315},
          {"RBC", 450},    {"RBI", 315},  {"RBI", 450}};
}

void MarkSpecialTypes(CataloguePlan& plan) {
  std::map<std::string, FanType*> first;
  for (auto& t : plan.types)
    if (!first.count(t.series->code)) first[t.series->code] = &t;
  first["RBC"]->amca = true;
  first["TAX"]->notification = "NOTI_EMV";
  first["TAX"]->notificationPdf = "EMV_Hinweis.pdf";
  first["PLG"]->notification = "NOTI_TEMP";
  first["PLG"]->notificationSilent = true;
  for (auto& t : plan.types)
    if (t.series->code == "PLG") t.ecMaxControl = 0;
  FanType* second = first["DRVE"];
  first["DRHE"]->connectVtyp = second->vtyp;
  first["DRHE"]->connectFreq = second->freq;
  first["DRHE"]->connectMotorId = second->motorId;
  for (const char* code : {"WAX", "RBC", "DRH"}) first[code]->withDefinedAreas = true;
  // a document of its own beside the type's operating manual: a title of its own too
  first["PLG"]->zusatzDL = "pdf;Mounting.pdf;Docs;TXT_MOUNTING";
  first["PLG"]->zusatzDL2 = "ADD-M2";
  for (auto& t : plan.types)
    if (t.zusatzDL.empty() && &t == first[t.series->code])
      t.zusatzDL = "ADD-M" + std::to_string(t.series->main);
}

}  // namespace

const char* FanType::MotorType() const {
  switch (series->drive) {
    case DriveKind::AC:
      return "AC";
    case DriveKind::IEC:
    case DriveKind::IECBelt:
      return "IEC";
    default:
      return "EC";
  }
}

// Keys of the nominal data carry the motor series of IEC rows that share a frequency; the
// dimensionless data belong to the impeller and are shared by all motor rows of a type.
std::string FanType::NomKey() const {
  return "ND-" + vtyp + "-" + freq + (motorId > 1 ? "-M" + std::to_string(motorId) : "");
}
std::string FanType::LineKey() const {
  return motorId > 0 ? "DL-" + vtyp : "LF-" + vtyp + "-" + freq;
}
std::string FanType::NoiseKey() const { return "SD-" + vtyp + "-" + freq; }
std::string FanType::AreaKey() const { return withDefinedAreas ? "DA-" + vtyp : ""; }

std::uint64_t Random::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Uniform(double lo, double hi) {
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

int Random::Int(int lo, int hi) {
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

CataloguePlan BuildPlan(const CatalogueOptions& options) {
  CataloguePlan plan;
  plan.series = SeriesList();
  Random rng(options.seed);
  const int first = static_cast<int>(
      std::count_if(plan.series.begin(), plan.series.end(), [](auto& s) { return !s.added; }));
  // the two special rows below count towards the requested number
  const int count = std::max<int>(options.types, first + 2) - 2;
  std::vector<int> used(plan.series.size(), 0);
  auto addType = [&](size_t si, int size, int round, const std::string& freq, int poles = 0) {
    const SeriesDef& s = plan.series[si];
    plan.types.push_back(MakeType(s, size, round, freq, rng, poles));
    plan.types.back().sortPos = ++used[si];
    int made = 1;
    for (auto& row : MotorSeriesRows(plan.types.back())) plan.types.push_back(row), ++made;
    return made;
  };
  // the first round gives every series but the added ones its first type, whatever the
  // count
  for (int i = 0, made = 0; made < count || i < first; ++i) {
    size_t si = static_cast<size_t>(i % first);
    const SeriesDef& s = plan.series[si];
    int k = used[si];
    if (s.drive == DK::Analytic) {
      if (k == 0) AddAnalyticType(s, plan.types), ++made;
      ++used[si];
      continue;
    }
    int size = s.sizes[static_cast<size_t>(k) % s.sizes.size()];
    int round = k / static_cast<int>(s.sizes.size());
    made += addType(si, size, round, SeriesFrequency(s));
    if (k == 0 && (s.code == "RFC" || s.code == "WAXD")) {
      plan.types.push_back(MakeType(s, size, round, "60Hz", rng));
      plan.types.back().sortPos = k + 1;
      ++made;
    }
  }
  auto seriesIndex = [&plan](const std::string& code) {
    return static_cast<size_t>(std::find_if(plan.series.begin(), plan.series.end(),
                                            [&](auto& s) { return s.code == code; }) -
                               plan.series.begin());
  };
  auto findSeries = [&](const std::string& code) -> const SeriesDef& {
    return plan.series[seriesIndex(code)];
  };
  FanType archived = MakeType(findSeries("WAX"), 200, 0, "50Hz", rng);
  archived.archived = true;
  archived.sortPos = 99;
  plan.archivedTypes.push_back({archived.vtyp, plan.types.front().vtyp});
  plan.types.push_back(archived);
  FanType treeOnly = MakeType(findSeries("BOXD"), 400, 0, "50Hz", rng);
  treeOnly.hasNominalData = false;
  treeOnly.sortPos = 98;
  plan.types.push_back(treeOnly);
  // The sizes that bring every wizard tile to its fans at 2000 and 5000 m³/h at 300 Pa
  // (where the tile's kind reaches them), the added series' types among them; made after
  // all the others, so that those keep their numbers. A larger catalogue may hold the
  // size already.
  for (const ReachSize& r : ReachSizes()) {
    const SeriesDef& s = findSeries(r.code);
    const std::string name =
        TypeName(s, r.size, r.poles > 0 ? r.poles : PolesFor(s.family, r.size), 0);
    if (std::none_of(plan.types.begin(), plan.types.end(),
                     [&](const FanType& t) { return t.vtyp == name; }))
      addType(seriesIndex(r.code), r.size, 0, SeriesFrequency(s), r.poles);
  }
  MarkSpecialTypes(plan);
  return plan;
}

}  // namespace zephra::catgen
