/*
 * Builds the blocks of a fan-data response as ordered field lists from the engine's current fan
 * type, motor and curve, and from records the caller passes in. The order of the entries is part
 * of the result, so an optional line is inserted at its own place between the fixed ones. When the
 * data for a block is absent, the list is cut short or comes back empty. Listing curve points
 * takes two passes, one to choose indexes and one to read values, and both move the engine's point
 * index, which other readers of the engine share.
 */
#include "blackbox/fan_data_fields.h"

#include "base/i18n/translations.h"
#include "base/text/text_routines.h"
#include "blackbox/number_helpers.h"
#include "blackbox/response_values.h"
#include "engine/curve_point_run.h"
#include "engine/def_areas.h"
#include "engine/dl_data.h"
#include "engine/kv_curve.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

std::string Int(long long value) { return std::to_string(value); }

}  // namespace

TFields FanHeadFields(const TZephra& engine) {
  TFields fields{{"TYPE", "Type", engine.vTyp()},
                 {"NAME", "Name", engine.Typename()},
                 {"LWA_MAIN", "LwA_Main", engine.MainLWA()}};
  // The side is compared in upper case, so "Out" selects OctOUT. Any other text leaves main null,
  // and the mounting line is then left out.
  const std::string side = UpperCaseAZ(engine.MainLWA());
  // main points into this local, so it has to live until the mounting value has been copied into
  // the list.
  const TSoundData sound = engine.SoundData();
  const TOctaves* main = side == "IN"    ? &sound.OctIN
                         : side == "OUT" ? &sound.OctOUT
                         : side == "CAS" ? &sound.OctCAS
                                         : nullptr;
  if (main) fields.push_back({"MOUNTING_LWA_MAIN", "Mounting_LwA_Main", main->Mounting});
  return fields;
}

TFields FanTailFields(const TZephra& engine, const std::string& archive) {
  TFields fields;
  // A negative index means no variant is selected; the nominal data is then not read and the list
  // starts with the motor id.
  if (engine.VarIndex() >= 0) {
    const TNominalData nd = engine.NennDaten();
    fields = {{"EC_MIN_CONTROL", "EC_Min_Control", NumberText(nd.ECminControl)},
              {"EC_MAX_CONTROL", "EC_Max_Control", NumberText(nd.ECmaxControl)},
              {"EC_NOM_SPEED", "EC_Nom_Speed", NumberText(nd.ECNomSpeed)},
              {"CONTROLTYPE", "ControlType", Int(nd.ControlTyp)}};
  }
  const TFields rest{{"MOTORID", "MotorID", Int(engine.MotorID())},
                     {"EXFAN", "ExFan", FlagText(engine.EX())},
                     {"BELTDRIVE", "BeltDrive", FlagText(engine.Riementrieb())}};
  fields.insert(fields.end(), rest.begin(), rest.end());
  // The comparison is with the exact text "0", so an empty archive text also brings the line.
  if (archive != "0") fields.push_back({"ARCHIVED", "Archived", FlagText(engine.archiviert())});
  return fields;
}

TFields CurvesHeadFields(TZephra& engine) {
  TFields fields{{"HasLine", "HasLine", FlagText(engine.HasLineField())},
                 {"ShowAsLOG", "ShowAsLOG", FlagText(engine.LogScale())},
                 {"COUNT", "Count", Int(engine.CurveCount())}};
  // An id of 0 or below ends the head after the count, before the impeller and motor data are
  // touched.
  if (engine.MotorID() <= 0) return fields;
  const TDLData& dl = engine.DLDaten();
  const TFields limits{{"maxImpellerSpeed", "maxImpellerSpeed", NumberText(dl.maxN())},
                       {"minImpellerSpeed", "minImpellerSpeed", NumberText(dl.minN())},
                       {"maxImpellerPower", "maxImpellerPower", NumberText(dl.Pmax())},
                       {"maxFanSpeed", "maxFanSpeed", NumberText(engine.MotorDaten().maxN)}};
  // Three of these limits come from the impeller data, but maxFanSpeed comes from the motor
  // record.
  fields.insert(fields.end(), limits.begin(), limits.end());
  return fields;
}

TFields CurveFields(const TZephra& engine) {
  const TKvCurve* curve = engine.CurCurve();
  // Without a current curve the list is empty, so a caller gets no lines instead of a null
  // dereference.
  if (!curve) return {};
  return {{"cTyp", "Type", Int(curve->CurveType)},
          {"cLegend", "Legend", curve->CurveLegend},
          {"cLegendXPos", "LegendXPos", NumberText(curve->LegendXPos)},
          {"cLegendYPos", "LegendYPos", NumberText(curve->LegendYPos)}};
}

TFields ArticleFields(TZephra& engine, const TVariante& var, const TMotorDaten& motor) {
  const auto n = [](double v) { return NumberText(v); };
  // The motor weight is the one stored in the variant, not that of the motor argument, which only
  // decides the limits at the end. FanWeight covers all fans with their motors: for 100 with 2
  // fans and motors of 15 each, Weight is 100 - 2 * 15 = 70 and SumWeight is 100. With a motor
  // weight of 0 both would be equal, so only Weight is written.
  const double motorWeight = var.fMotordaten.Gewicht;
  TFields fields{{"POS", "Pos", Int(var.Position)},
                 {"ARTICLENO", "ArticleNo", var.ArtNr},
                 {"CARTNO", "CArtNo", var.KdArtNr},
                 {"LID", "LID", var.LangID},
                 {"ARTICLENAME", "ArticleName", var.Bezeichnung},
                 {"VARIANT", "Variant", TranslateText(var.LangID)},
                 {"WEIGHT", "Weight", n(var.FanWeight - var.FanCount * motorWeight)}};
  if (motorWeight > 0) fields.push_back({"SUMWEIGHT", "SumWeight", n(var.FanWeight)});
  // Without a drawing ID the key DRAWINGFILE occurs twice, first with the variant's own file and
  // then with the picture from the list below. The fields therefore can't be moved into a map
  // keyed by name without losing one.
  if (var.DrawDatas.DrawingID.empty())
    fields.push_back({"DRAWINGFILE", "DrawingFile", var.DrawingFile});
  const TFields files{{"DRAWINGFILE", "DrawingFile", var.DrawDatas.Picture},
                      {"STEPFILE", "StepFile", var.StepFile},
                      {"DXFFILE", "DXFFile", var.DXFFile},
                      {"WIRINGDIAG", "WiringDiag", var.SchaltBild},
                      {"IFCFILE", "IFCFile", var.IFCFile},
                      {"IFCID", "IFCID", var.IFC_ID},
                      {"ACCID_BASIC", "AccID_Basic", var.AccBasic},
                      {"ACCID_ADD", "AccID_Add", var.AccAdd},
                      {"FANID", "FanID", var.VentID},
                      {"LENGTH", "Length", n(var.Laenge)},
                      {"WIDTH", "Width", n(var.Breite)},
                      {"HEIGHT", "Height", n(var.Hoehe)},
                      {"VOLTAGETYPE", "VoltageType", Int(var.FestSpgTyp)},
                      {"TLSTYPE", "TLSType", var.TLSType},
                      {"PRICE", "Price", PriceText(var.Preis)},
                      {"SALES_PRICE", "Sales_Price", PriceText(var.SalePrice(engine.Discount()))}};
  fields.insert(fields.end(), files.begin(), files.end());
  // The basic and additional accessory ids are joined by ";" into one list for the price lookup.
  // The separator is there even when one side is empty.
  if (engine.Riementrieb())
    fields.push_back(
        {"RT_PRICE", "RT_Price", PriceText(engine.GetRTPrice(var.AccBasic + ";" + var.AccAdd))});
  // An empty frame size ends the block here. Past this point MotInArtNo is still taken from the
  // variant, while the two limits come from the motor argument.
  if (motor.Baugroesse.empty()) return fields;
  const TFields motorLimits{{"MOTINARTNO", "MotInArtNo", FlagText(var.MotInArtNo)},
                            {"MAXRPM", "MaxRPM", n(motor.maxN)},
                            {"MAXFREQ", "MaxFreq", n(motor.maxF)}};
  fields.insert(fields.end(), motorLimits.begin(), motorLimits.end());
  return fields;
}

// The values numbered 1 come from the record's members without a number, such as P1 from P and N1
// from N. The sales price is worked out with the engine's current discount, and both prices use
// the plain number format, unlike the PriceText of the article block.
TFields MotorFields(const TZephra& engine, const TMotorDaten& m) {
  const auto n = [](double v) { return NumberText(v); };
  return {{"SIZE", "Size", m.Baugroesse},
          {"ARTICLENO", "ArticleNo", m.ArtNr},
          {"POWERUNIT", "PowerUnit", Int(engine.PowerSystem())},
          {"EX", "EX", FlagText(m.ExMot)},
          {"PRICE", "Price", n(m.HK_Preis)},
          {"SALES_PRICE", "Sales_Price", n(m.SalePrice(engine.Discount()))},
          {"MAX_DISCOUNT", "max_Discount", n(m.max_Rabatt)},
          {"POLES", "Poles", m.Polzahl},
          {"VOLTAGE", "Voltage", m.U},
          {"FREQUENCY", "Frequency", n(m.f)},
          {"ETA", "Eta", n(m.eta)},
          {"MOUNTINGTYPE", "MountingType", m.Bauform},
          {"MANUFACTURER", "manufacturer", m.Hersteller},
          {"ISOCLASS", "ISOClass", m.ISOKlasse},
          {"IP", "IP", m.IP},
          {"WEIGHT", "Weight", n(m.Gewicht)},
          {"PROTECTION", "Protection", m.MotSchutz},
          {"EFFCLASS", "EffClass", m.EffKlasse},
          {"PNOM", "PNom", n(m.PNenn)},
          {"P1", "P1", n(m.P)},
          {"P2", "P2", n(m.P2)},
          {"P3", "P3", n(m.P3)},
          {"I1", "I1", n(m.I)},
          {"I2", "I2", n(m.I2)},
          {"I3", "I3", n(m.I3)},
          {"N1", "N1", n(m.N)},
          {"N2", "N2", n(m.N2)},
          {"N3", "N3", n(m.N3)},
          {"DSHAFT", "DShaft", n(m.DWelle)},
          {"WIDTH", "Width", n(m.Width)},
          {"HEIGHT", "Height", n(m.Height)},
          {"DEPTH", "Depth", n(m.Depth)}};
}

TFields OperatingPointFields(const TZephra& engine, const TOperatingPoint& P,
                             const TOperatingPoint& OP, bool main) {
  const auto n4 = [](double v) { return Number4Text(v); };
  // Chooses the XML name only; the text key is the same in both blocks. The speed, for example, is
  // the element SPEED in the main block and Speed in the block of a single fan.
  const auto name = [main](const char* inMain, const char* inSingle) {
    return std::string(main ? inMain : inSingle);
  };
  // Airflow is the one value here formatted by NumberText; the rest of the block goes through
  // Number4Text.
  TFields fields{{"AIRVOL", "Airflow", NumberText(P.Vol)},
                 {"PRESSURE_STAT", "Pressure_Stat", n4(P.dp)},
                 {"PRESSURE_DYN", "Pressure_Dyn", n4(P.dp_dyn)},
                 {"PARAM", "ParaM", n4(P.Control)},
                 {"POWER", "Power", n4(P.P)}};
  if (P.PShaft > 0) fields.push_back({"SHAFTPOWER", "ShaftPower", n4(P.PShaft)});
  // This power is read from OP, not P, and is written even when it is 0, whereas ShaftPower above
  // needs a positive value.
  if (main && engine.Riementrieb())
    fields.push_back({"FANSHAFTPOWER", "FanShaftPower", n4(OP.PShaftVent)});
  const TFields rest{{"CURRENT", "Current", n4(P.I)},
                     {"SPEED", name("SPEED", "Speed"), n4(P.N)},
                     {"EFF_STAT", name("EFF_STAT", "Eff_Stat"), n4(P.eta_stat)},
                     {"EFF_TOT", name("EFF_TOT", "Eff_Tot"), n4(P.eta_tot)},
                     {"EFF_MOT", name("EFF_MOT", "Eff_Mot"), n4(P.eta_Mot)},
                     {"EFF_BD", name("EFF_BD", "Eff_BD"), n4(P.eta_BD)},
                     {"EFF_FU", name("EFF_FU", "Eff_FU"), n4(P.eta_FU)},
                     {"NOISE_LWA", name("NOISE_LWA", "Noise_LWA"), n4(P.Lw)},
                     {"LOADFACTOR", name("LOADFACTOR", "LoadFactor"), n4(P.LoadFactor)},
                     {"SFP", "SFP", n4(OP.SFP)},
                     {"FEI", "FEI", n4(OP.FEI)}};
  fields.insert(fields.end(), rest.begin(), rest.end());
  if (main) fields.push_back({"VELOCITY", "VELOCITY", n4(OP.Velocity)});
  return fields;
}

// The motor, BD and FU efficiencies use Number4Text, while the static efficiency is formatted like
// the other values.
TFields IntersectionFields(const TOperatingPoint& p) {
  return {{"OP_Airflow", "AirFlow", NumberText(p.Vol)},
          {"OP_dp", "dp", NumberText(p.dp)},
          {"OP_Power", "Power", NumberText(p.P)},
          {"OP_Current", "Current", NumberText(p.I)},
          {"OP_Speed", "Speed", NumberText(p.N)},
          {"OP_stat_ETA", "stat_ETA", NumberText(p.eta_stat)},
          {"OP_MOT_ETA", "MOT_ETA", Number4Text(p.eta_Mot)},
          {"OP_BD_ETA", "BD_ETA", Number4Text(p.eta_BD)},
          {"OP_FU_ETA", "FU_ETA", Number4Text(p.eta_FU)},
          {"OP_LWA", "LWA", NumberText(p.Lw)}};
}

// PointCount is the size of the whole point list, so a writer that skips a point after this header
// would make the count wrong.
TFields DefAreaFields(const TDefArea& a) {
  return {{"Type", "Type", a.Variante},
          {"FieldType", "FieldType", a.FieldTyp},
          {"Level", "Level", Int(a.Level)},
          {"Definition", "Definition", a.Definition},
          {"Color", "Color", Int(a.FieldColor)},
          {"PointCount", "PointCount", Int(static_cast<long long>(a.Points.size()))},
          {"FieldLabel", "FieldLabel", a.FieldLabel},
          {"LabelSize", "LabelSize", Int(a.LabelSize)},
          {"LabelColor", "LabelColor", Int(a.LabelColor)},
          {"LabelStyle", "LabelStyle", Int(a.LabelStyle)},
          {"LabelVol", "LabelVol", NumberText(a.LabelVol)},
          {"LabelDP", "LabelDP", NumberText(a.LabelDP)}};
}

TFields NoisePointFields(const TZephra& engine, int index) {
  double vol = 0, dp = 0, lwa = 0;
  bool visible = false;
  // The engine fills the values in the order airflow, pressure, sound level, while the record puts
  // the sound level first. The zeros and false set above are what is written if a value isn't
  // filled in.
  engine.GetNoiseData(index, vol, dp, lwa, visible);
  return {{"LWA", "LWA", WholeText(lwa)},
          {"PX", "PX", NumberText(vol)},
          {"PY", "PY", NumberText(dp)},
          {"SHOW", "SHOW", FlagText(visible)}};
}

// The values arrive already rounded from ListCurvePoints and are only formatted here. The two
// forms differ in the case of some names, such as stat_ETA and stat_Eta.
TFields CurvePointFields(const TCurvePointValues& p) {
  const auto n = [](double v) { return NumberText(v); };
  return {{"Airflow", "Airflow", n(p.Airflow)}, {"dp", "dp", n(p.dp)},
          {"Power", "Power", n(p.Power)},       {"Current", "Current", n(p.Current)},
          {"Speed", "Speed", n(p.Speed)},       {"stat_ETA", "stat_Eta", n(p.statEta)},
          {"tot_ETA", "tot_Eta", n(p.totEta)},  {"LWA", "LwA", n(p.LwA)}};
}

namespace {

TCurvePointValues ReadCurvePoint(TZephra& engine, int index) {
  // The readings below belong to the point selected here, so this has to come first.
  engine.SetPointIndex(index);
  TCurvePointValues p;
  p.Airflow = RoundSig4(engine.Airflow());
  p.dp = RoundSig4(engine.statPressure());
  p.Power = RoundSig4(engine.Power());
  p.Current = RoundSig4(engine.Current());
  p.Speed = RoundSig4(engine.Speed());
  p.statEta = RoundSig4(engine.stat_Eta());
  p.totEta = RoundSig4(engine.tot_Eta());
  // Uses the airflow and pressure already rounded above, so this line must follow them. An airflow
  // of 12346 is looked up as 12350, which makes the sound level match the point as it is listed.
  p.LwA = RoundSig4(engine.GetLwByPoint(p.Airflow, p.dp));
  return p;
}

}  // namespace

std::vector<TCurvePointValues> ListCurvePoints(TZephra& engine, bool onlyBP) {
  // The test selects each offered point before reading it and uses the unrounded values, so
  // rounding can't push a point across the edge of an area. Only indexes are kept from this pass.
  const std::vector<int> run = CurvePointRun(engine.CurvePoints(), [&](int i) {
    engine.SetPointIndex(i);
    return engine.CheckDefAreas(engine.Airflow(), engine.statPressure(), onlyBP);
  });
  std::vector<TCurvePointValues> points;
  points.reserve(run.size());
  // Each chosen point is selected again, since the first pass left the index elsewhere. With an
  // empty run nothing is read and the result is empty.
  for (int index : run) points.push_back(ReadCurvePoint(engine, index));
  return points;
}

bool HasOneDataSet(const TZephra& engine) {
  // An "IEC" fan with three variants and motor 17 gives false; with motor 0 it gives true. No
  // variants at all doesn't count as one, and a negative motor id doesn't count as no motor here.
  return engine.MotorTyp() != "IEC" || engine.Varianten().Count() == 1 || engine.MotorID() == 0;
}

}  // namespace zephra
