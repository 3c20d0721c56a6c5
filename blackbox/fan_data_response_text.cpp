// The text form of the fan-data response: one section after the other, each line a
// key, "=" and the value.
#include <string>
#include <vector>

#include "blackbox/call_state.h"
#include "blackbox/fan_data_fields.h"
#include "blackbox/fan_data_response.h"
#include "blackbox/number_helpers.h"
#include "blackbox/response_files.h"
#include "blackbox/response_values.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Collects the whole response as lines in memory and hands them over in one go at the end of
// Write. The object keeps references to the call state and its engine, so both must outlive it,
// and state.Engine must be set because the constructor dereferences it.
class TFanDataText {
 public:
  TFanDataText(TCallState& state, TProcessOPResult result)
      : state_(state), engine_(*state.Engine), result_(result) {}

  // The order of the steps matters twice. A key belongs to the last section header before it, so
  // no step may add lines after another has opened its section. The steps also move the engine's
  // selection: the articles leave the last variant selected, and the curves leave the last curve
  // current.
  void Write() {
    Fan();
    if (HasOneDataSet(engine_)) OneDataSet();
    Articles();
    OperatingPoint();
    SingleData();
    Curves();
    DefAreas();
    SaveResponseText(state_, lines_, TTextEncoding::teData);
  }

 private:
  void Section(const std::string& name) { lines_.push_back("[" + name + "]"); }
  void Line(const std::string& key, const std::string& value) {
    lines_.push_back(key + "=" + value);
  }
  // The suffix numbers the keys of repeated records within one section: with suffix "3", a field
  // with the text name KEY becomes "KEY3=value". Without it the names stay as they are.
  void Lines(const TFields& fields, const std::string& suffix = "") {
    for (const TField& f : fields) Line(f.Text + suffix, f.Value);
  }

  void Fan() {
    Section("FAN");
    Lines(FanHeadFields(engine_));
    const TSoundData sd = engine_.SoundData();
    const std::string sides[] = {"IN", "OUT", "CAS"};
    // The index picks the spectrum in OctaveList and the name in sides, so the order IN, OUT, CAS
    // must match the numbering that OctaveList uses.
    for (int side = 0; side < 3; ++side) Line("OCTAVES_LWA_" + sides[side], OctaveList(side, sd));
    Line("MOUNTING_LWA_IN", sd.OctIN.Mounting);
    Line("MOUNTING_LWA_OUT", sd.OctOUT.Mounting);
    Line("MOUNTING_LWA_CAS", sd.OctCAS.Mounting);
    Line("DELTA_LWA_IN", NumberText(sd.OctIN.Total));
    Line("DELTA_LWA_OUT", NumberText(sd.OctOUT.Total));
    Line("DELTA_LWA_CAS", NumberText(sd.OctCAS.Total));
    Lines(FanTailFields(engine_, state_.SearchFilter.Archiv));
  }

  void OneDataSet() {
    // NennDaten and MotorDaten take no index, so the variant has to be selected before either is
    // read.
    engine_.SetVarIndex(0);
    Section("NOMINAL DATA");
    NominalBlock();
    const TMotorDaten motor = engine_.MotorDaten();
    // The nominal data are already written here, so a fan without a motor size loses only its
    // motor section. In Articles the same test drops both sections.
    if (motor.Baugroesse.empty()) return;
    Section("MOTOR DATA");
    Lines(MotorFields(engine_, motor));
  }

  void NominalBlock();

  void Articles() {
    const int count = engine_.Varianten().Count();
    if (count == 0) return;
    Section("Article No");
    Line("COUNT", std::to_string(count));
    // The number in the section names is the position in the variant list, and a variant that
    // can't be selected leaves a gap. With three variants of which the second gives null, COUNT is
    // 3 and the sections are ArtNo1 and ArtNo3. The XML form numbers without gaps.
    for (int i = 0; i < count; ++i) {
      engine_.SetVarIndex(i);
      const TVariante* var = engine_.SelVar();
      if (!var) continue;
      const std::string n = std::to_string(i + 1);
      const TMotorDaten motor = engine_.MotorDaten();
      Section("ArtNo" + n);
      Lines(ArticleFields(engine_, *var, motor));
      if (motor.Baugroesse.empty()) continue;
      Section("NOMINAL_DATA_" + n);
      NominalBlock();
      Section("MOTOR_DATA_" + n);
      Lines(MotorFields(engine_, motor));
    }
  }

  void OperatingPoint() {
    Section("Operating Point Data");
    Line("RESULT", std::to_string(result_));
    // RESULT is written in every case; when the point was not reached it is the only line of the
    // section, and neither the curve nor the octaves follow.
    if (result_ == popNotReached) return;
    const TOperatingPoint& op = engine_.MainOP();
    Lines(OperatingPointFields(engine_, op, op, true));
    Section("OPCurve");
    // The index -1 lies outside the range 0 to CurveCount() - 1 that Curves walks through. It and
    // the point count must be set before ListCurvePoints, which gets nothing but the engine and a
    // flag.
    engine_.SetCurveIndex(-1);
    engine_.SetCurvePoints(state_.Request.PointCount);
    CurvePoints(ListCurvePoints(engine_, false), "OPPoints");
    Octaves("OPOctaves_IN", op.OctavesIN);
    Octaves("OPOctaves_OUT", op.OctavesOUT);
    Octaves("OPOctaves_CAS", op.OctavesCAS);
  }

  // Adds to the section that is open. Two points give the keys with suffix 1, then those with
  // suffix 2, then the count key with 2; an empty list gives just the count key with 0. The count
  // comes last here but first in the XML form.
  void CurvePoints(const std::vector<TCurvePointValues>& points, const std::string& countKey) {
    for (std::size_t n = 0; n < points.size(); ++n)
      Lines(CurvePointFields(points[n]), std::to_string(n + 1));
    Line(countKey, std::to_string(points.size()));
  }

  void Octaves(const std::string& name, const TOctaves& o) {
    Section(name);
    Line("TOTAL", SoundLevelText(o.Total));
    Line("MOUNTING", o.Mounting);
    std::string bands;
    // All eight levels go into one value, from 63 Hz up to 8 kHz, separated by semicolons. A
    // reader knows a band only by its place, so the 63 Hz level is kept even where the XML form
    // leaves it out; dropping it would shift the others.
    for (double level : {o.Oct63Hz, o.Oct125Hz, o.Oct250Hz, o.Oct500Hz, o.Oct1kHz, o.Oct2kHz,
                         o.Oct4kHz, o.Oct8kHz})
      bands += (bands.empty() ? "" : ";") + WholeText(level);
    Line("OCTAVES", bands);
  }

  void SingleData() {
    // With one fan the section would add nothing to choose between, so it needs a fan count of at
    // least 2. The result is tested again because the early return in OperatingPoint ends only
    // that method.
    if (state_.Request.FanCount <= 1 || result_ == popNotReached) return;
    Section("SINGLE DATA");
    Lines(OperatingPointFields(engine_, engine_.SingleOP(), engine_.MainOP(), false));
  }

  void Curves() {
    Section("Curves");
    Lines(CurvesHeadFields(engine_));
    // Needed although OperatingPoint sets the same count: that method returns before doing so when
    // the point was not reached.
    engine_.SetCurvePoints(state_.Request.PointCount);
    for (int c = 0; c < engine_.CurveCount(); ++c) {
      engine_.SetCurveIndex(c);
      // The label follows the index the engine reports after the selection, plus one, so index 0
      // becomes "Curve1". The same label is used for the noise and intersection sections, which
      // ties the three together.
      const std::string k = std::to_string(engine_.CurveIndex() + 1);
      Section("Curve" + k);
      Lines(CurveFields(engine_));
      // Must come before Noise, which opens a new section; points added later would end up under
      // the noise header.
      CurvePoints(ListCurvePoints(engine_, true), "Points");
      Noise(k);
      const TKvCurve* curve = engine_.CurCurve();
      if (!curve || !curve->HasIntersection) continue;
      Section("OPData" + k);
      // Here the suffix is the number of the curve, not of a point: the keys in "OPData2" all end
      // in 2.
      Lines(IntersectionFields(curve->IntersectionData), k);
    }
  }

  // Reads the curve that the loop in Curves has made current. Without a current curve the section
  // is still opened, but no point lines follow.
  void Noise(const std::string& k) {
    Section("Noise" + k);
    const TKvCurve* curve = engine_.CurCurve();
    const int points = curve ? curve->NoiseData.Count() : 0;
    Line("Count", std::to_string(points - 1));
    for (int j = 0; j < points; ++j) Lines(NoisePointFields(engine_, j), std::to_string(j + 1));
  }

  void DefAreas() {
    const TDefAreas& areas = *engine_.DefinedAreas;
    if (areas.Count() == 0) return;
    Section("DefAreas");
    Line("Count", std::to_string(areas.Count()));
    for (int a = 0; a < areas.Count(); ++a) {
      const TDefArea& area = *areas.GetItem(a);
      // The section is named after the area's own field number, not its place in the list. An area
      // with FieldNo 7 in first place becomes "Area7", so COUNT alone doesn't tell a reader the
      // names.
      Section("Area" + std::to_string(area.FieldNo));
      Lines(DefAreaFields(area));
      for (std::size_t j = 0; j < area.Points.size(); ++j) {
        Line("PX" + std::to_string(j + 1), NumberText(area.Points[j].vol));
        Line("PY" + std::to_string(j + 1), NumberText(area.Points[j].dp));
      }
    }
  }

  TCallState& state_;
  TZephra& engine_;
  TProcessOPResult result_;
  // One entry per line of the response, in output order and without a line break.
  std::vector<std::string> lines_;
};

// Writes no header, because it serves both "NOMINAL DATA" and the numbered sections of the
// articles. The caller opens the section and selects the variant first, since NennDaten returns
// the data of the current selection.
void TFanDataText::NominalBlock() {
  const TNominalData nd = engine_.NennDaten();
  const TERP& erp = nd.ERP;
  const auto number = [this](const char* key, double v) { Line(key, NumberText(v)); };
  const auto number4 = [this](const char* key, double v) { Line(key, Number4Text(v)); };
  // With always set, an empty value still gives a line such as "VOLTAGE="; otherwise the key is
  // left out altogether.
  const auto text = [this](const char* key, const std::string& v, bool always) {
    if (always || !v.empty()) Line(key, v);
  };
  text("VOLTAGE", nd.U, true);
  text("VOLTAGE2", nd.U2, false);
  text("FREQUENCY", nd.f, true);
  text("FREQUENCY2", nd.f2, false);
  number("SECTION", engine_.VentiAustritt());
  number("CURRENT1", nd.I1);
  number("CURRENT2", nd.I2);
  number("POWER1", nd.P1);
  number("POWER2", nd.P2);
  number("SPEED1", nd.N1);
  number("SPEED2", nd.N2);
  number("FMT1", nd.FMT1);
  number("FMT2", nd.FMT2);
  if (nd.minT1 != -1000) number("MinT1", nd.minT1);
  if (nd.minT2 != -1000) number("MinT2", nd.minT2);
  text("VOLTATI", nd.VoltAtI1, false);
  text("VOLTATI2", nd.VoltAtI2, false);
  text("VOLTATNC", nd.VoltAtNC, false);
  if (nd.C != 0) number("CAPACITOR", nd.C);
  if (nd.dpst1 > 0) number("MINPRESSURE1", nd.dpst1);
  if (nd.dpst2 > 0) number("MINPRESSURE2", nd.dpst2);
  if (nd.C2 != 0) number("CAPACITOR2", nd.C2);
  if (nd.dI != 0) number("DELTACURR", nd.dI);
  if (nd.IA_Fact != 0) number("STARTUPCURR", nd.IA_Fact);
  text("PROTMODE", nd.IP, true);
  number("KFACTOR", nd.KFactor);
  text("COMMENTS", nd.Comments, true);
  // The ERP lines are written for every state, also for state 2, where the XML form stops after
  // state and type.
  Line("ERP_TYPE", std::to_string(erp.Typ));
  number4("ERP_AIRFLOW", erp.AirFlow);
  Line("ERP_GRADE_N", std::to_string(erp.Grade_N));
  number("ERP_OVERALLEFF", erp.eta);
  number("ERP_POWERINPUT", erp.InputPower);
  number4("ERP_PRESINC", erp.PressureStat);
  number4("ERP_PRESTOT", erp.PressureTot);
  Line("ERP_SPEED", std::to_string(erp.rpm));
  Line("ERP_STATE", std::to_string(erp.State));
  number("ERP_LOT11", erp.Lot11);
  text("ERP_LOT11_PDF", erp.Lot11PDF, true);
  number4("ERP_VELOCITY", erp.Velocity);
  number("MAXT", nd.maxT);
  number("MAXTDRATE", nd.maxTdRate);
  number("DENSITY", nd.Density);
  text("EFFCLASS", nd.EffClass, false);
}

}  // namespace

void WriteFanDataText(TCallState& state, TProcessOPResult result) {
  // The writer lives for this one statement, so no lines carry over from one response to the next.
  TFanDataText(state, result).Write();
}

}  // namespace zephra
