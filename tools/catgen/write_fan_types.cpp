// Kategorien, Typdaten, Nenndaten and Platzbedarf.
#include <algorithm>
#include <cmath>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/fan_physics.h"
#include "tools/catgen/fan_rating.h"

namespace zephra::catgen {

namespace {

// One entry of the top level of the category tree. The apps string holds application ids joined by
// semicolons and goes unchanged into AppIDs, where an empty string becomes an empty Value.
struct MainCategory {
  int id;
  const char* de;
  const char* en;
  const char* apps;
};

// The id serves both as the first part of Cat_ID and as the SortPos of the main row. Other
// functions test these ids as bare numbers: 9 switches on the grid columns in AddCategoryRow and
// the measures in WriteSpaceRow, and SubText picks its fixed texts by them. Renumbering an entry
// therefore means changing those tests too.
constexpr MainCategory kMainCategories[] = {
    {1, "Axialventilatoren", "Axial fans", "1;2;3;13"},
    {2, "Freilaufende Räder", "Plug fans", ""},
    {3, "Radialventilatoren", "Centrifugal fans", "4;5;6;14"},
    {4, "Dachventilatoren", "Roof fans", "7;8"},
    {5, "Kanalventilatoren", "Duct fans", ""},
    {6, "Rohrventilatoren", "Tube fans", "9;10"},
    {7, "Boxventilatoren", "Box fans", ""},
    {8, "RLT-Ventilatoren", "Air-handling unit fans", "11;12"},
    {9, "Ventilatorwände", "Fan grids", "15;16;17"},
    {10, "Torluftschleier", "Air curtains", "18;19;20"},
};

std::string CatId(int m, int s, int x) {
  return std::to_string(m) + "." + std::to_string(s) + "." + std::to_string(x);
}

// Writes one row of any of the three levels; callers pass 0 for the parts a level lacks and an
// empty name above series level. The text key, the Cat_ID and the picture name are all built from
// the same three numbers, so they stay in step.
void AddCategoryRow(CatalogueContext& ctx, int m, int s, int x, const std::string& name,
                    const std::string& de, const std::string& en, int sortPos,
                    const std::string& apps, const std::string& allowedIec) {
  ctx.AddText("$T_CAT_" + CatId(m, s, x), de, en);
  const bool grid = m == 9;
  ctx.Rows("Kategorien")
      .Add({{"Cat_ID", CatId(m, s, x)},
            {"MainCat", m},
            {"SubCat", s},
            {"SerieID", x},
            {"SerieName", name},
            {"SortPos", sortPos},
            {"Cat_Text", de},
            {"PicName", "Cat_" + std::to_string(m) + "_" + std::to_string(s) + "_" +
                            std::to_string(x) + ".png"},
            {"AllowedIEC", allowedIec.empty() ? Value() : Value(allowedIec)},
            {"AppIDs", apps.empty() ? Value() : Value(apps)},
            {"ShowBoxSize", grid},
            {"ShowRail", grid},
            {"ShowExtVent", grid && s == 1},
            {"ShowRTPos", m == 3 && s == 5}});
}

// The text of a sub category: its first series' text, or one that covers all its series.
std::string SubText(const SeriesDef& s, bool de) {
  // These fixed texts are for sub categories where the text of one series would be too narrow,
  // such as a voltage or size variant. The numbers must match main and sub of the plan's series.
  if (s.main == 1 && s.sub == 2) return de ? "Axialventilator 3~" : "Axial fan 3~";
  if (s.main == 3 && s.sub == 1)
    return de ? "Radialventilator vorwärts" : "Forward-curved centrifugal fan";
  if (s.main == 4 && s.sub == 5)
    return de ? "Dachventilator vertikal" : "Roof fan, vertical discharge";
  if (s.main == 5 && s.sub == 2) return de ? "Kanalventilatoren EC" : "Duct fans EC";
  // For main category 8, sub 2 gets the EC text and every other sub the hygienic one. Main
  // category 9 below splits in the same way on sub 1.
  if (s.main == 8)
    return de ? (s.sub == 2 ? "RLT-Ventilatoren EC" : "RLT-Ventilatoren Hygiene")
              : (s.sub == 2 ? "AHU fans EC" : "AHU fans, hygienic");
  if (s.main == 9)
    return de ? (s.sub == 1 ? "Ventilatorwände EC" : "Ventilatorwände IEC")
              : (s.sub == 1 ? "Fan grids EC" : "Fan grids IEC");
  // The fallback uses whichever series the caller passes. WriteCatalogueTree passes the first one
  // it meets in the sub category, so the order of the plan decides this text.
  return de ? s.textDe : s.textEn;
}

// The Ex test comes first, so an Ex series with serie 1 in main category 2 gets the Ex list and
// not "21;22". An empty result ends up as an empty AppIDs.
std::string SeriesApps(const SeriesDef& s) {
  if (s.ex) return "1;13;14;25";
  if (s.serie == 1 && (s.main == 2 || s.main == 5)) return "21;22";
  return "";
}

// The cast drops any fraction of a volt, so the texts built from it carry whole volts only.
std::string Voltage(const FanType& t) { return std::to_string(static_cast<int>(t.voltage)); }

// Joins phase, voltage and frequency: a three-phase type at 400 V with the frequency "50/60Hz"
// gives "3x400V 50/60Hz".
std::string VoltageVariant(const FanType& t) {
  const std::string hz = t.freq == "50/60Hz" ? "50/60Hz" : t.freq;
  return std::to_string(t.series->phase) + "x" + Voltage(t) + "V " + hz;
}

// An EC type accepts a range of voltages, so its search text lists the range and then the single
// nominal value after a semicolon. Every other drive is found by its own voltage alone.
std::string SearchVoltage(const FanType& t) {
  if (t.series->drive == DriveKind::EC) return t.series->phase == 1 ? "200-277;230" : "380-480;400";
  return Voltage(t);
}

// Turns an empty string into an empty Value, so that an optional column is left without content
// and doesn't get an empty text.
Value Text(const std::string& s) { return s.empty() ? Value() : Value(s); }

// The largest flow lies at the end of the curve, phiMax, taken at the highest speed. A maxRpm of
// zero or less means no separate maximum, and the nominal speed is used.
double MaxFlow(const FanType& t) {
  double rpm = t.maxRpm > 0 ? t.maxRpm : t.nominalRpm;
  return RoundSignificant(4, 0, FlowM3h(t.ch.phiMax, t.diameterM, rpm));
}

// The peak of a fan curve need not lie at zero flow, so the curve is sampled at 101 points, one
// percent of phiMax apart. The best coefficient is found first and converted to pascals once, as
// diameter and speed are the same for all points.
double MaxPressure(const FanType& t) {
  double rpm = t.maxRpm > 0 ? t.maxRpm : t.nominalRpm;
  double best = 0;
  for (int i = 0; i <= 100; ++i) best = std::max(best, t.ch.Psi(t.ch.phiMax * i / 100));
  return RoundSignificant(4, 0, PressurePa(best, t.diameterM, rpm));
}

// Writes the main row of a type. NomData, LineField and NoiseData are keys into other tables;
// NomData must equal the Kennung that WriteNominalRow writes, which holds because both call
// NomKey.
void WriteTypeRow(CatalogueContext& ctx, const FanType& t) {
  const SeriesDef& s = *t.series;
  // Keeps the series code up to its first space; without a space, find returns npos and substr
  // keeps the whole code. Code() in write_rich_texts.cpp cuts in the same way, which is why the
  // KB- and PI- keys below find their texts. Change both together.
  const std::string code = s.code.substr(0, s.code.find(' '));
  ctx.Rows("Typdaten")
      .Add({{"vtyp", t.vtyp},
            {"Frequenz", t.freq},
            {"MotorID", t.motorId},
            {"Motortyp", t.MotorType()},
            {"Phase", std::to_string(s.phase)},
            {"NomData", t.NomKey()},
            {"LineField", t.LineKey()},
            {"NoiseData", t.NoiseKey()},
            {"DefinedArea", Text(t.AreaKey())},
            {"MainKategorie", s.main},
            {"SubKategorie", s.sub},
            {"Serie_ID", s.serie},
            {"vTypAnzeige", t.vtyp},
            {"Typanzeige", t.vtyp + " " + std::to_string(s.phase) + "~" + Voltage(t) + "V"},
            {"Spg_Variante", VoltageVariant(t)},
            {"SuchSpg", SearchVoltage(t)},
            {"archiviert", t.archived},
            {"EX_Ventilator", t.ExFan()},
            {"AMCA_Fan", t.amca},
            {"Riementrieb", s.drive == DriveKind::IECBelt},
            {"ErPField", s.erpType != 0},
            {"VentiAustritt", OutletAreaM2(t)},
            {"maxAirflow", MaxFlow(t)},
            {"maxPressure", MaxPressure(t)},
            {"KurzBeschreibung", "KB-" + code},
            {"Beschreibung", "PI-" + code},
            {"PDFFile", "PI_" + code + ".pdf"},
            {"TypCode", code + "-" + std::to_string(t.sizeMm)},
            {"Betriebsanleitung", "BA_" + code + ".pdf"},
            {"KE_PDF", "KE_" + code + ".pdf"},
            {"Notification", Text(t.notification)},
            {"Notification_PDF", Text(t.notificationPdf)},
            {"Notification_Silent", t.notificationSilent},
            {"Aufbauschema", "LNG_CS_" + code + "_Vers2.png"},
            {"AufbauPDF", "CS_" + code + ".pdf"},
            {"ProduktInfo", "PI-" + code},
            {"LogoFile", std::string("Logo_") + t.MotorType() + ".png"},
            {"ShowLF", true},
            {"ShowTD", true},
            {"Connect_vTyp", Text(t.connectVtyp)},
            {"Connect_Frequenz", Text(t.connectFreq)},
            {"Connect_MotorID", t.connectMotorId >= 0 ? Value(t.connectMotorId) : Value()},
            {"NCC_Type", s.nccType},
            {"ZusatzDL", Text(t.zusatzDL)},
            {"ZusatzDL2", Text(t.zusatzDL2)}});
}

// Rated values at the nominal curve's highest power (AC: at the speed reached there).
struct Rated {
  double current = 0, powerKw = 0, rpm = 0;
};

// Walks the curve in 51 steps of two percent of phiMax and keeps the point with the highest input
// power. voltageFactor acts only on the speed of AC drives, while voltage is the supply voltage
// used for the current.
Rated RatedAt(const FanType& t, double voltageFactor, double voltage) {
  Rated r;
  for (int i = 0; i <= 50; ++i) {
    double phi = t.ch.phiMax * i / 50;
    // An AC motor slows down under load, so its speed is worked out anew at each point; other
    // drives hold the nominal speed over the whole curve.
    double rpm = t.series->drive == DriveKind::AC ? AcSpeed(t, phi, voltageFactor) : t.nominalRpm;
    // Shaft power in watts becomes input power in kilowatts: 950 W at an efficiency of 0.5 gives
    // 1.9 kW.
    double kw = PointAt(t.ch, phi, t.diameterM, rpm).shaftPowerW / 1000 /
                RatingDriveEta(t, 0.0 + t.ratedPowerKw);
    // The comma operator keeps both assignments under the if, so the speed belongs to the same
    // point as the power. On a tie the point with the lower flow stays.
    if (kw > r.powerKw) r.powerKw = kw, r.rpm = rpm;
  }
  // The phase is tested first: a single-phase type gets 0.97 whatever its drive, a three-phase AC
  // type 0.82 and any other three-phase type 0.95.
  const double pf = t.series->phase == 1 ? 0.97 : (t.series->drive == DriveKind::AC ? 0.82 : 0.95);
  // A three-phase supply brings in the factor √3. 1 kW on one phase at 230 V gives 1000 / (230 ·
  // 0.97) = 4.48 A; 1 kW for a three-phase AC type at 400 V gives 1000 / (1.732 · 400 · 0.82) =
  // 1.76 A.
  r.current = t.series->phase == 1 ? r.powerKw * 1000 / (voltage * pf)
                                   : r.powerKw * 1000 / (std::sqrt(3.0) * voltage * pf);
  // Power is rounded only after the current has been worked out from it, so the rounding error
  // doesn't carry over.
  r.powerKw = RoundSignificant(3, 0, r.powerKw);
  r.current = RoundSignificant(3, 0, r.current);
  // Speeds are given in steps of 5 rpm: 1383 becomes 1385.
  r.rpm = std::round(r.rpm / 5) * 5;
  return r;
}

// The speed control of a type's nominal data: voltage for AC, a frequency converter for
// an IEC motor on the shaft, none (unknown) for a belt drive, whose speed the pulleys set.
int ControlType(const FanType& t) {
  switch (t.series->drive) {
    case DriveKind::AC:
      return 1;
    case DriveKind::IEC:
      return 4;
    case DriveKind::IECBelt:
      return 0;
    default:
      return 2;
  }
}

// The inlet nozzle's k10 in m²s/h: its throat area times 3600 s/h, so that a flow in
// m³/h divided by it is the air's speed through the throat in m/s, and the pressure
// the nozzle measures, ρ/2 · (q / k10)², is the dynamic pressure there.
double KFactor(const FanType& t) {
  const FanFamily f = t.series->family;
  // Zero stands for "no k-factor" in the other families; WriteNominalRow turns it into an empty
  // Value.
  if (f != FanFamily::Plug && f != FanFamily::BackwardCurved && f != FanFamily::Roof) return 0;
  // A throat of 0.05 m² gives 180. At 1800 m³/h the air then moves at 10 m/s, and with a density
  // of 1.2 the nozzle measures 0.6 · 10² = 60 Pa.
  return std::round(NozzleThroatAreaM2(t.diameterM) * 3600);
}

// Writes the nominal data under NomKey. The columns ending in 1 hold the full-voltage point, and
// three-phase AC types get a second set for star connection. Capacitor, minimum pressure and
// DeltaStrom are derived values filled for AC only.
void WriteNominalRow(CatalogueContext& ctx, const FanType& t) {
  const SeriesDef& s = *t.series;
  const bool ac = s.drive == DriveKind::AC;
  const Rated r1 = RatedAt(t, 1.0, t.voltage);
  const ErpRating erp = RateErp(t);
  // A negative override means none, so 0 is a real override and must not be treated as unset.
  const int status = t.erpStatusOverride >= 0 ? t.erpStatusOverride : erp.status;
  // Examples of the derived cells: a single-phase AC type with 0.5 kW gets a capacitor value of 2
  // + 20 · 0.5 = 12, and a maximum pressure of 500 Pa gives a minPressure1 of 40.
  std::vector<std::pair<std::string, Value>> row{
      {"Kennung", t.NomKey()},
      {"Stammkarte", "SK-" + std::to_string(10000 + t.sizeMm)},
      {"Nenn_ID", t.vtyp},
      {"NennSpg1",
       s.drive == DriveKind::EC ? std::string(s.phase == 1 ? "200-277" : "380-480") : Voltage(t)},
      {"NennFreq1", t.freq == "50/60Hz" ? "50/60" : std::to_string(t.FreqHz())},
      {"NennStrom1", r1.current},
      {"NennLeist1", r1.powerKw},
      {"NennDreh1", r1.rpm},
      {"NennTemp1", t.ExFan() ? 40.0
                    : ac      ? 50.0
                              : 60.0},
      {"VoltAtIN1", Voltage(t)},
      {"MinTemp1", t.minTempEmpty ? Value() : Value(-25.0)},
      {"Kondensator1",
       ac && s.phase == 1 ? Value(RoundDecimals(1, 0, 2 + 20 * r1.powerKw)) : Value()},
      {"minPressure1", ac ? Value(RoundDecimals(0, 0, MaxPressure(t) * 0.08)) : Value()},
      {"KFactor", KFactor(t) > 0 ? Value(KFactor(t)) : Value()},
      {"Schutzart", ac ? "IP44" : "IP54"},
      {"DeltaStrom", ac ? Value(RoundDecimals(2, 0, r1.current * 0.1)) : Value()},
      {"IA_IN", ac                                                           ? 2.2
                : s.drive == DriveKind::EC || s.drive == DriveKind::Analytic ? 1.0
                                                                             : 6.5},
      {"Kommentar", t.ExFan() ? Value("$T_ExComment") : Value()},
      {"ERP_Type", erp.type},
      {"ERP_air_flow", erp.airFlow},
      {"ERP_pres_increase", erp.pressure},
      {"ERP_speed", erp.speed},
      {"ERP_grade_n", erp.grade},
      {"ERP_overall_eff", erp.overallEff},
      {"ERP_power_input", erp.inputPowerKw},
      {"ERP_Status", status},
      {"ERP_eff_Lot11", erp.lot11Eff > 0 ? Value(erp.lot11Eff) : Value()},
      {"max_tR", t.ExFan() ? 40.0 : 50.0},
      {"max_tR_derate", t.ExFan() ? 40.0 : 70.0},
      {"Dichte", 1.2},
      {"Eff_Klasse", s.drive == DriveKind::EC ? "IE4"
                     : ac                     ? ""
                                              : "IE3"},
      {"ControlType", ControlType(t)},
      {"ECminControl",
       s.drive == DriveKind::EC || s.drive == DriveKind::Analytic ? Value(0.0) : Value()},
      {"ECmaxControl", s.drive == DriveKind::EC || s.drive == DriveKind::Analytic
                           ? Value(t.ecMaxControl)
                           : Value()},
      {"ECNomSpeed",
       s.drive == DriveKind::EC || s.drive == DriveKind::Analytic ? Value(t.nominalRpm) : Value()}};
  if (ac && s.phase == 3) {
    // In star each winding sees the supply voltage divided by √3, about 231 V of 400 V, which
    // lowers the speed. The current is still worked out with the full supply voltage, as that is
    // what lies between the lines.
    const Rated r2 = RatedAt(t, 1 / std::sqrt(3.0), t.voltage);
    row.insert(row.end(), {{"NennSpg2", Voltage(t) + " Y"},
                           {"NennFreq2", std::to_string(t.FreqHz())},
                           {"NennStrom2", r2.current},
                           {"NennLeist2", r2.powerKw},
                           {"NennDreh2", r2.rpm},
                           {"NennTemp2", 60.0},
                           {"VoltAtIN2", Voltage(t)},
                           {"MinTemp2", -25.0},
                           {"minPressure2", 0.0}});
  }
  ctx.Rows("Nenndaten").Add(row);
}

// Outside main category 9 all measures are written as zero, while the impeller size and the two
// grid limits keep the type's own values.
void WriteSpaceRow(CatalogueContext& ctx, const FanType& t) {
  const bool grid = t.series->main == 9;
  // The cell edge in millimetres is 1.55 times the diameter, rounded to 10 mm: 0.45 m gives 697.5
  // and so 700. FAirWidth and FAirHeight add 40 to it, making 740.
  const double size = std::round(t.diameterM * 1000 * 1.55 / 10) * 10;
  // Passes a measure through for grids and gives zero otherwise, so the row below has the same
  // columns for every type.
  auto g = [grid](double v) { return grid ? v : 0.0; };
  ctx.Rows("Platzbedarf")
      .Add({{"vtyp", t.vtyp},
            {"MainCat", t.series->main},
            {"SubCat", t.series->sub},
            {"BG_Laufrad", t.sizeMm},
            {"MStrut", g(40)},
            {"MTopRail", g(60)},
            {"MBottomRail", g(60)},
            {"MExtVentilation", g(t.series->sub == 1 ? 150 : 0)},
            {"FWidth", g(size)},
            {"FHeight", g(size)},
            {"FLength", g(std::round(t.diameterM * 1000 * 0.9 + 150))},
            {"FAirWidth", g(size + 40)},
            {"FAirHeight", g(size + 40)},
            {"FAirLength", g(std::round(t.diameterM * 1000 * 1.4 + 200))},
            {"maxHorizontal", t.gridCols},
            {"maxVertikal", t.gridRows},
            {"maxOversize", g(100)},
            {"maxWidthOversize", g(150)},
            {"maxHeightOversize", g(150)},
            {"OffsetWidth", g(20)},
            {"OffsetHeight", g(20)}});
}

}  // namespace

// Builds the tree from the top: the fixed main categories first, then for each series of the plan
// its sub category, if new, and the series itself.
void WriteCatalogueTree(CatalogueContext& ctx) {
  std::set<int> mains;
  std::set<std::pair<int, int>> subs;
  for (const auto& mc : kMainCategories) {
    AddCategoryRow(ctx, mc.id, 0, 0, "", mc.de, mc.en, mc.id, mc.apps, "");
  }
  // Counts on over all series and doesn't restart per sub category, so series sort in the order of
  // the plan. Main and sub rows sort by their own number.
  int sortPos = 0;
  for (const auto& s : ctx.plan.series) {
    // insert reports true only the first time a pair is seen, so each sub category gets one row,
    // written just before its first series, even if its series are not adjacent in the plan.
    if (subs.insert({s.main, s.sub}).second) {
      AddCategoryRow(ctx, s.main, s.sub, 0, "", SubText(s, true), SubText(s, false), s.sub,
                     s.main == 4 && s.sub == 1 ? "7" : "", "");
    }
    AddCategoryRow(ctx, s.main, s.sub, s.serie, s.name, s.textDe, s.textEn, ++sortPos,
                   SeriesApps(s), s.allowedIec);
  }
}

// Writes one Typdaten row per entry of the plan, and a Nenndaten row only where the entry has
// nominal data of its own.
void WriteFanTypes(CatalogueContext& ctx) {
  std::set<std::string> spaces;
  for (const auto& t : ctx.plan.types) {
    WriteTypeRow(ctx, t);
    if (t.hasNominalData) WriteNominalRow(ctx, t);
    // Platzbedarf is keyed by vtyp alone. Entries that share a vtyp but differ in frequency or
    // motor get one row, taken from the first of them.
    if (spaces.insert(t.vtyp).second) WriteSpaceRow(ctx, t);
  }
}

}  // namespace zephra::catgen
