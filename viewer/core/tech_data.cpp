/*
 * Turns a fan, its variant and the engine state into the texts, visibility flags, heights and
 * positions of the technical data tab, stored in maps under label names. BuildTechData writes
 * default titles and blanks first, lets either the air curtain page or the nominal data page
 * overwrite them, and then derives heights, dashes and panel positions from the result.
 * BuildCurveCaptions works separately and fills a TSidePanel with the captions beside the curves.
 * Units are read from Globals() and texts are translated while building, so a change of unit or
 * language shows only after another build.
 */
#include "viewer/core/tech_data.h"

#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Has exactly one parameter, so it can be handed to MotorProtection and DataAtVoltage as their
// translate callback.
std::string Tr(const std::string& text) { return TranslateText(text); }

// The number as text when above 0, else `otherwise`.
std::string Positive(double value, const std::string& otherwise = "") {
  // Zero and negative numbers both count as not given, so a real value of 0 cannot be shown
  // through this helper.
  return value > 0 ? FloatToStr(value) : otherwise;
}

std::string Significant(double value) {
  return value > 0 ? FormatSignificant(3, 0, false, value) : "-";
}

// The catalogue keeps a motor's efficiency as a fraction; the tab shows per cent with
// one decimal, or "-" without one, as the data sheet prints it.
std::string MotorEfficiencyPercent(double eta) {
  // A stored 0.885 is shown as 88.5.
  return eta > 0 ? FormatDecimals(1, 0, false, eta * 100) : NotStated();
}

// "-20 .. +40", "40" or empty (no maximum).
std::string TemperatureRange(double minimum, double maximum) {
  std::string text;
  // A minimum of exactly -1000 stands for none, and the maximum then appears alone. The maximum
  // decides whether there is a text: a minimum of -20 with a maximum of 0 gives an empty string.
  if (minimum != -1000) text = FloatToStr(minimum) + " .. +";
  return maximum > 0 ? text + FloatToStr(maximum) : std::string();
}

// Ids 100 and 101 of the list row switch several things together: the speed and power titles, the
// hidden ErP and motor panels, and the input power and control lines that BuildCurveCaptions
// leaves blank. A null fan counts as no user motor.
bool IsUserMotor(const TFanListItem* fan) {
  return fan != nullptr && (fan->MotorID == 100 || fan->MotorID == 101);
}

// Titles are stored under the bare column name. The values of the same column use that name with
// "1", "2" or "Value" appended, so the two do not collide in the map.
void SetTitle(TTechData& data, const std::string& name, const std::string& text) {
  data.Text[name] = CenterHTML(text);
}

// Writes the title of every column again on each build. ShowNominalData replaces some of them
// (LabelND_DataAt, LabelND_Power, LabelND_IAIN, LabelErP_Eff), and without this reset a
// replacement made for one variant would remain for the next one shown in the same TTechData.
void DefaultTitles(const TTechInput& in, TTechData& data) {
  const TGlobals& g = Globals();
  const std::string rpm = Tr("U/min");
  const TFanListItem* fan = in.Fan;
  SetTitle(data, "LabelND_Voltage", "U [V]");
  SetTitle(data, "LabelND_Frequency", "f[Hz]");
  SetTitle(data, "LabelND_DataAt", "C [\u00b5F]");
  SetTitle(data, "LabelND_Power", "P<sub>e</sub> [kW]");
  SetTitle(data, "LabelND_Current", "I<sub>N</sub> [A]");
  SetTitle(data, "LabelND_Speed",
           (IsUserMotor(fan) ? "n<sub>max</sub> [" : "n<sub>N</sub> [") + rpm + "]");
  SetTitle(data, "LabelND_FMT", "t<sub>R</sub> [\u00b0C]");
  SetTitle(data, "LabelND_minPres", "p<sub>fs,min</sub> [" + g.CurPressureUnit + "]");
  SetTitle(data, "LabelND_KFact", "k<sub>10</sub> [m<sup>2</sup>s/h]");
  SetTitle(data, "LabelND_IAIN", "I<sub>A</sub> / I<sub>N</sub>");
  SetTitle(data, "LabelND_IP", "IP");
  SetTitle(data, "LabelND_Weight", "m [kg]");
  SetTitle(data, "LabelND_dI", "\u0394I [%]");
  SetTitle(data, "LabelErP_Type", Tr("Typ"));
  SetTitle(data, "LabelErP_AF", "q<sub>V</sub> [" + g.CurAirflowUnit + "]");
  SetTitle(data, "LabelErP_statPres", "p<sub>fs</sub> [" + g.CurPressureUnit + "]");
  SetTitle(data, "LabelErP_totPres", "p<sub>f</sub> [" + g.CurPressureUnit + "]");
  SetTitle(data, "LabelErP_GradeN", "N");
  SetTitle(data, "LabelErP_Eff", "\u03b7<sub>fs</sub> [%]");
  // An IEC fan counts here only with a motor assigned (MotorID above 0); without one it gets the
  // same power title as the remaining motor types.
  const bool driven =
      fan != nullptr && (fan->Motortype == "EC" || (fan->Motortype == "IEC" && fan->MotorID > 0));
  SetTitle(data, "LabelErP_Power", driven ? "P<sub>ed</sub> [kW]" : "P<sub>e</sub> [kW]");
  SetTitle(data, "LabelErP_Speed", "n [" + rpm + "]");
  SetTitle(data, "LabelErP_State", Tr("Status"));
  SetTitle(data, "LabelErP_Velocity",
           "v [" + (in.Engine != nullptr ? in.Engine->VelocityUnit() : std::string()) + "]");
  SetTitle(data, "LabelErP_Lot11", "\u03b7<sub>fs</sub> " + Tr("Lot11") + " [%]");
  const char* motorTitles[] = {"Art.-Nr.",    "Hersteller", "Baugr\u00f6\u00dfe", "Polzahl",
                               "Eff.-Klasse", "Bauform",    "Mot.Schutz"};
  // The titles pair by index with the first seven names of MotorColumns(), so a change of order
  // there has to be made here too. The last two columns get symbol titles below.
  for (std::size_t i = 0; i < 7; ++i) SetTitle(data, MotorColumns()[i], Tr(motorTitles[i]));
  SetTitle(data, "LabelMD_Eff", "\u03b7 [%]");
  SetTitle(data, "LabelMD_Shaft", "\u00d8 [mm]");
}

// Fills the air curtain page. The cells of TLSRow and the count TLSColumns must grow together:
// each optional cell pushed is matched by one increment, and the labels of absent cells stay
// hidden.
void ShowAirCurtain(const TVariante& variant, TTechData& data) {
  const TTLSData& tls = variant.TLSDaten;
  data.Page = tpTLS;
  data.TLSColumns = kTLSBaseColumns;
  data.TLSRow = {"",
                 tls.Voltage,
                 tls.Frequency,
                 FloatToStr(variant.FanWeight),
                 FloatToStr(tls.Fan_Power),
                 FloatToStr(tls.Fan_Current)};
  const bool heating = !tls.Heat_Conn.empty();
  // Hidden first because data is reused between builds: the code below only switches on what this
  // curtain has, and labels of an earlier one would otherwise remain visible.
  for (const char* name : {"LabelTLS_HeatCoil", "LabelTLS_HeatConn", "LabelFT", "Label_TLSUnitFT",
                           "LabelRFT", "Label_TLSUnitRFT"})
    data.Visible[name] = false;
  if (heating) {
    data.TLSRow.push_back(tls.Heat_Conn);
    ++data.TLSColumns;
    data.Visible["LabelTLS_HeatCoil"] = data.Visible["LabelTLS_HeatConn"] = true;
    data.HeatCoilWidth = 108;
    // The temperatures are looked at only with a heating connection, and flow comes before return,
    // which fixes the order of their cells.
    const std::pair<const std::string*, std::pair<const char*, const char*>> temps[] = {
        {&tls.PreTemp, {"LabelFT", "Vorlauftemp."}},
        {&tls.RetTemp, {"LabelRFT", "R\u00fccklauftemp."}}};
    for (const auto& [value, label] : temps) {
      // An empty temperature takes neither a cell nor width. With both given, HeatCoilWidth is 108
      // + 110 + 110 = 328; with only the return temperature it is 218, and that cell directly
      // follows the connection.
      if (value->empty()) continue;
      data.TLSRow.push_back(*value);
      ++data.TLSColumns;
      data.HeatCoilWidth += 110;
      data.Text[label.first] = Tr(label.second);
      data.Visible[label.first] = true;
      data.Visible[std::string(label.first) == "LabelFT" ? "Label_TLSUnitFT" : "Label_TLSUnitRFT"] =
          true;
    }
  }
  data.Text["Label_InletTemp"] =
      tls.InletTemp.empty() ? "" : Tr("Ansaugtemperatur") + ": " + tls.InletTemp + " \u00b0C";
  data.Visible["Label_InletTemp"] = !tls.InletTemp.empty();
  const std::string& sound = Globals().CurSoundUnit;
  data.Text["Label_TLSUnitNoiseDis"] = tls.NoiseDistance > 0
                                           ? FloatToStr(tls.NoiseDistance) + " m [" + sound + "]"
                                           : "[" + sound + "]";
  // The steps list heads its level column with the distance: the label is not shown again.
  data.Visible["Label_TLSUnitNoiseDis"] = false;
  FillAirCurtainSteps(tls, data);
}

// Horsepower can appear only for IEC motors, from the PwrSystem of the variant's motor data. EC,
// other types and a missing fan are titled in kW.
std::string PowerTitle(const TFanListItem* fan, const TVariante& variant) {
  const std::string motorType = fan != nullptr ? fan->Motortype : "";
  if (motorType != "IEC") return motorType == "EC" ? "P<sub>ed</sub> [kW]" : "P<sub>e</sub> [kW]";
  const std::string unit = variant.fMotordaten.PwrSystem == puHP ? " [HP]" : " [kW]";
  return (IsUserMotor(fan) ? "P<sub>a</sub>" : "P<sub>o</sub>") + unit;
}

// Needs in.Variant to be set, which BuildTechData checks before the call; in.Fan may be null. It
// relies on the default titles and the "-" placeholders already being in data, since it replaces
// only those it has something better for.
void ShowNominalData(const TTechInput& in, TTechData& data) {
  const TVariante& variant = *in.Variant;
  const TNominalData& nd = variant.fNenndaten;
  const TFanListItem* fan = in.Fan;
  const bool ec = fan != nullptr && fan->Motortype == "EC";
  data.Page = tpStd;
  // Writes both lines of a column. An empty second text matters: BuildTechData later reads it as a
  // sign that the first value may take the height of both lines.
  auto set = [&data](const std::string& column, const std::string& first,
                     const std::string& second) {
    data.Text[column + "1"] = first;
    data.Text[column + "2"] = second;
  };
  set("LabelND_Voltage", nd.U, nd.U2);
  set("LabelND_Frequency", nd.f, nd.f2);
  // One column serves two purposes: for EC fans it shows the voltages the data refer to and gets a
  // matching title, for others the capacitance under its default title.
  if (ec) {
    SetTitle(data, "LabelND_DataAt", Tr("Daten") + "@ [V]");
    set("LabelND_DataAt", nd.VoltAtI1, nd.VoltAtI2);
  } else {
    set("LabelND_DataAt", Positive(nd.C, "-"), Positive(nd.C2));
  }
  SetTitle(data, "LabelND_Power", PowerTitle(fan, variant));
  set("LabelND_Power", Positive(nd.P1), Positive(nd.P2));
  set("LabelND_Current", Positive(nd.I1), Positive(nd.I2));
  set("LabelND_Speed", Positive(nd.N1), Positive(nd.N2));
  set("LabelND_FMT", TemperatureRange(nd.minT1, nd.FMT1), TemperatureRange(nd.minT2, nd.FMT2));
  set("LabelND_minPres", Positive(nd.dpst1), Positive(nd.dpst2));
  data.Text["LabelND_KFact1"] = Positive(nd.KFactor, "-");
  // An efficiency class takes over the column of the current ratio, title included, so IA_Fact is
  // shown only without a class.
  if (!nd.EffClass.empty()) {
    SetTitle(data, "LabelND_IAIN", Tr("Eff.-Klasse"));
    data.Text["LabelND_IAIN1"] = nd.EffClass;
  } else {
    data.Text["LabelND_IAIN1"] = Positive(nd.IA_Fact, "-");
  }
  data.Text["LabelND_IP1"] = nd.IP;
  data.Text["LabelND_Weight1"] = Positive(variant.FanWeight, "-");
  data.Text["LabelND_dI1"] = Positive(nd.dI, "-");

  const TERP& erp = nd.ERP;
  data.ErPCaption = variant.FanCount > 1 ? "ErP - Data per fan:" : "ErP - Data:";
  if (erp.Typ == 2 || erp.Typ == 4 || erp.Typ == 7)
    SetTitle(data, "LabelErP_Eff", "\u03b7<sub>tot</sub> [%]");
  data.Text["LabelErP_TypeValue"] = erp.Typ == 0 ? "-" : erp.Typ == 8 ? "LOT6" : "LOT11";
  data.Text["LabelErP_AFValue"] = Significant(erp.AirFlow);
  data.Text["LabelErP_statPresValue"] = Significant(erp.PressureStat);
  data.Text["LabelErP_totPresValue"] = Significant(erp.PressureTot);
  data.Text["LabelErP_EffValue"] = Significant(erp.eta);
  data.Text["LabelErP_PowerValue"] = Significant(erp.InputPower);
  data.Text["LabelErP_VelocityValue"] = Significant(erp.Velocity);
  // Grade and speed are written only when above 0; otherwise the "-" that BuildTechData put there
  // stays.
  if (erp.Grade_N > 0) data.Text["LabelErP_GradeNValue"] = std::to_string(erp.Grade_N);
  if (erp.rpm > 0) data.Text["LabelErP_SpeedValue"] = std::to_string(erp.rpm);
  // The key is built from the number, for example "$T_ERPState1" for state 1. A result that still
  // begins with "$T_ERP" is the key itself, meaning no text was found, and is shown as "-".
  const std::string state = Tr("$T_ERPState" + std::to_string(erp.State));
  data.Text["LabelErP_StateValue"] = state.compare(0, 6, "$T_ERP") == 0 ? "-" : state;
  if (erp.Lot11 > 0 && erp.State != 2) data.Text["LabelErP_Lot11Value"] = FloatToStr(erp.Lot11);

  const TMotorDaten& motor = variant.fMotordaten;
  // The motor panel needs all of these: an IEC fan, an assigned motor and a frame size.
  // BuildTechData hides the panel beforehand but does not clear the motor texts, so the panel's
  // flag and not the texts tells whether they apply.
  if (fan != nullptr && fan->MotorID > 0 && fan->Motortype == "IEC" && !motor.Baugroesse.empty()) {
    data.Visible["Panel_MotorData"] = true;
    // The entries follow the order of MotorColumns(). The loop below runs over that list's size,
    // so a column added there needs a value here, or the loop reads past the end of the array.
    const std::string values[] = {StatedText(motor.ArtNr),
                                  StatedText(motor.Hersteller),
                                  StatedText(motor.Baugroesse),
                                  StatedText(motor.Polzahl),
                                  StatedText(motor.EffKlasse),
                                  StatedText(motor.Bauform),
                                  StatedText(MotorProtection(motor.MotSchutz, Tr)),
                                  MotorEfficiencyPercent(motor.eta),
                                  Positive(motor.DWelle, NotStated())};
    for (std::size_t i = 0; i < MotorColumns().size(); ++i)
      data.Text[MotorColumns()[i] + "Value"] = values[i];
  }
  // Has to come last: a fan with MotorID 100 or 101 can also pass the motor panel's condition
  // above, and this overrides it.
  if (IsUserMotor(fan)) data.Visible["Panel_ErPData"] = data.Visible["Panel_MotorData"] = false;
}

}  // namespace

std::string StatedText(const std::string& text) { return IsBlankText(text) ? NotStated() : text; }

std::string CenterHTML(const std::string& text) { return "<P align=\"center\">" + text + "</P>"; }

// Codes are matched exactly, including case. A blank code comes back unchanged, and
// ShowNominalData turns it into the text for a missing value through StatedText.
std::string MotorProtection(const std::string& code,
                            const std::function<std::string(const std::string&)>& translate) {
  // The catalogue's codes and the German texts shown for them (tools/check_english_samples.py
  // reads this table: a code of it printed as it is stored is a German abbreviation).
  static const std::pair<const char*, const char*> kMotorProtections[] = {{"KL", "Kaltleiter"},
                                                                          {"TK", "Thermokontakt"}};
  for (const auto& [stored, text] : kMotorProtections)
    if (code == stored) return translate(text);
  return code;  // any other code as stored
}

// Base names of the columns with two value lines, stored under the name plus "1" and "2". The list
// is built at the first call and lives until the program ends, so the returned reference may be
// kept.
const std::vector<std::string>& TwoLineNominalColumns() {
  static const std::vector<std::string> names = {
      "LabelND_Voltage", "LabelND_Frequency", "LabelND_DataAt", "LabelND_Power",
      "LabelND_Current", "LabelND_Speed",     "LabelND_FMT",    "LabelND_minPres"};
  return names;
}

// These columns have a single value, under the name plus "1". They get no height in BuildTechData,
// but an empty value is still replaced by a dash there.
const std::vector<std::string>& OneLineNominalColumns() {
  static const std::vector<std::string> names = {"LabelND_KFact", "LabelND_IAIN", "LabelND_IP",
                                                 "LabelND_Weight", "LabelND_dI"};
  return names;
}

// Values are stored under the name plus "Value" and start as "-" in each build.
const std::vector<std::string>& ErPColumns() {
  static const std::vector<std::string> names = {
      "LabelErP_Type",   "LabelErP_AF",       "LabelErP_statPres", "LabelErP_totPres",
      "LabelErP_GradeN", "LabelErP_Eff",      "LabelErP_Power",    "LabelErP_Speed",
      "LabelErP_State",  "LabelErP_Velocity", "LabelErP_Lot11"};
  return names;
}

// The order carries meaning: DefaultTitles and ShowNominalData fill these columns by index from
// arrays of their own.
const std::vector<std::string>& MotorColumns() {
  static const std::vector<std::string> names = {
      "LabelMD_ArtNo",  "LabelMD_Manufacturer", "LabelMD_Size", "LabelMD_Poles", "LabelMD_EffClass",
      "LabelMD_Design", "LabelMD_MotProt",      "LabelMD_Eff",  "LabelMD_Shaft"};
  return names;
}

// Looks up with find, so asking for an unknown name gives an empty text and adds no entry to the
// map.
std::string TTechData::Get(const std::string& name) const {
  auto it = Text.find(name);
  return it == Text.end() ? std::string() : it->second;
}

// A name without an entry counts as visible, so a part is hidden only by an explicit false.
bool TTechData::Shown(const std::string& name) const {
  auto it = Visible.find(name);
  return it == Visible.end() || it->second;
}

std::string TSidePanel::Get(const std::string& name) const {
  auto it = Text.find(name);
  return it == Text.end() ? std::string() : it->second;
}

// Builds the whole tab into data, which may still hold an earlier build. The order matters:
// defaults, then the page of the variant, then the heights, the dashes and the panel positions,
// which all read what the page wrote. Without a variant the page stays tpNone and the values are
// dashes.
void BuildTechData(const TTechInput& in, TTechData& data) {
  data.Page = tpNone;
  data.Visible["Panel_MotorData"] = false;
  data.Visible["Panel_ErPData"] = true;
  DefaultTitles(in, data);
  for (const std::string& column : TwoLineNominalColumns()) {
    data.Text[column + "1"].clear();
    data.Text[column + "2"].clear();
  }
  for (const std::string& column : OneLineNominalColumns()) data.Text[column + "1"].clear();
  for (const std::string& column : ErPColumns()) data.Text[column + "Value"] = "-";
  data.ErPCaption = "ErP - Data:";
  if (in.Variant != nullptr) {
    if (!in.Variant->TLSType.empty())
      ShowAirCurtain(*in.Variant, data);
    else
      ShowNominalData(in, data);
  }
  // Must run before the dashes are filled in below: an empty second line is what gives the first
  // value the height of both. With the steps swapped, no second line would be empty and each
  // column would be split.
  for (const std::string& column : TwoLineNominalColumns())
    data.Height[column + "1"] = data.Get(column + "2").empty() ? kValueBothLines : kValueLineHeight;
  // The check of the last character keeps the titles out, which share the prefix but do not end in
  // "1" or "2".
  for (auto& [name, text] : data.Text)
    if (name.compare(0, 8, "LabelND_") == 0 && (name.back() == '1' || name.back() == '2') &&
        text.empty())
      text = "-";
  data.Comments.clear();
  data.Visible["Panel_Comments"] = false;
  // A comment is shown only for a known fan whose GridType() is plvNone; with other grid types the
  // text stays empty and the panel hidden.
  if (in.Variant != nullptr && !in.Variant->fNenndaten.Comments.empty() && in.Fan != nullptr &&
      in.Fan->GridType() == plvNone) {
    data.Comments = TranslateText(in.Variant->fNenndaten.Comments);
    data.Visible["Panel_Comments"] = true;
  }
  // Comes last because the stacking reads the visibility flags, and the comments flag has only now
  // been decided.
  StackTechPanels(data);
}

// Rebuilds the step and heat tables from the start, so calling it again does not append to old
// rows. DataType selects the meaning of the three heat columns, while the sound distances decide
// whether the step table has a fifth column.
void FillAirCurtainSteps(const TTLSData& tls, TTechData& data) {
  data.Visible["PanelTLS_Steps"] = !tls.TSteps.empty();
  data.Visible["Panel_TLSHeatData"] = tls.DataType != 0;
  const char* titles1[] = {"Temp.-Erh\u00f6hung", "Temp.-Erh\u00f6hung", "Temp.-Erh\u00f6hung"};
  const char* titles2[] = {"Temp.-Erh\u00f6hung", "Wasserfluss", "Wasserdruckverlust"};
  const char* units2[] = {"[\u00b0C]", "[l/h]", "[Pa]"};
  for (int i = 0; i < 3; ++i) {
    const std::string title = "Label_TLSHD" + std::to_string(i + 1);
    const std::string unit = "Label_TLSUnitHD" + std::to_string(i + 1);
    if (tls.DataType == 0) {
      data.Text[title].clear();
      data.Text[unit].clear();
      data.Visible[title] = data.Visible[unit] = false;
    } else if (tls.DataType == 1 || tls.DataType == 2) {
      // Type 1 shows three temperature rises told apart by an appended number, type 2 a rise, a
      // water flow and a water pressure loss. For the second column that means the rise title
      // ending in "2" with °C, or "Wasserfluss" with l/h.
      const bool rise = tls.DataType == 1;
      data.Text[title] = Tr(rise ? titles1[i] : titles2[i]) + (rise ? std::to_string(i + 1) : "");
      data.Text[unit] = rise ? "[\u00b0C]" : units2[i];
      data.Visible[title] = data.Visible[unit] = true;
    }
  }
  // The distance becomes part of the column head when it is above 0: with 3 it reads "LpA 3 m"
  // before the sound unit, without one only "LpA" and the unit.
  const auto level = [](double distance) {
    return Tr("LpA") + (distance > 0 ? " " + FloatToStr(distance) + " m" : "") + " [" +
           Globals().CurSoundUnit + "]";
  };
  data.StepHeads = {"", Tr("Step"), Tr("Airflow") + " [m\u00b3/h]", level(tls.NoiseDistance)};
  // a level without its distance cannot be carried to another one; the distance the
  // engine takes for none (below 0.1 m) shows the catalogue's level
  const bool atX =
      tls.NoiseDistance > 0 && tls.MyDistance >= 0.1 && tls.MyDistance != tls.NoiseDistance;
  // Head and cell of the extra level both depend on atX, so rows and heads keep the same length. A
  // catalogue distance of 3 and a chosen one of 5 give five columns; a chosen 3 or 0 gives four.
  if (atX) data.StepHeads.push_back(level(tls.MyDistance));
  data.StepRows.clear();
  data.HeatRows.clear();
  // One step gives one row in each table, in the same order, so equal indexes belong together.
  // Each row starts with an empty cell, as StepHeads does.
  for (const TTLSStep& step : tls.TSteps) {
    data.StepRows.push_back({"", std::to_string(step.Step), FloatToStr(step.Airflow),
                             FormatDecimals(1, 0, false, step.Noise)});
    if (atX) data.StepRows.back().push_back(FormatDecimals(1, 0, false, step.NoiseAtX));
    data.HeatRows.push_back({"", step.HeatPower, step.DataSet1, step.DataSet2, step.DataSet3});
  }
}

// Places the panels below the nominal data, each a gap under the one before. A hidden panel takes
// no room, so the next moves up, and its old entry in Top is left as it was. Panel_Octaves gets no
// flag from BuildTechData, so it is stacked unless a caller has hidden it.
void StackTechPanels(TTechData& data) {
  int y = kNomDataTop + kNomDataHeight + kPanelGap;
  const std::pair<const char*, int> panels[] = {{"Panel_ErPData", kErPDataHeight},
                                                {"Panel_MotorData", kMotorDataHeight},
                                                {"Panel_Comments", kCommentsHeight},
                                                {"Panel_Octaves", kOctavesHeight}};
  for (const auto& [name, height] : panels) {
    if (!data.Shown(name)) continue;
    data.Top[name] = y;
    y += height + kPanelGap;
  }
}

// Returns an empty text without a voltage, which lets BuildCurveCaptions drop the separator too.
// With "400" the result is the translated "Data @" followed by " 400 V".
std::string DataAtVoltage(const TNominalData& nd,
                          const std::function<std::string(const std::string&)>& translate) {
  return nd.VoltAtI1.empty() ? std::string() : translate("Data @") + " " + nd.VoltAtI1 + " V";
}

// Writes three texts per line under LTitle_, LUnit_ and LValue_ plus the line's short name.
// Defaults for all lines come first, then the fan and variant adjust them. The values are blanked,
// so readings have to be written after this call.
void BuildCurveCaptions(const TTechInput& in, TSidePanel& panel) {
  auto title = [](const std::string& text) { return " " + Tr(text) + ":"; };
  auto unit = [](const std::string& text) { return " " + text; };
  const TGlobals& g = Globals();
  std::map<std::string, std::string>& t = panel.Text;
  t["LTitle_V"] = title("Volumenstrom");
  t["LTitle_dps"] = title("stat. Druck");
  t["LTitle_dpd"] = title("dyn. Druck");
  t["LTitle_P"] = title("Eingangsleistung");
  t["LTitle_seta"] = title("stat. Wirkungsgrad");
  t["LTitle_teta"] = title("tot. Wirkungsgrad");
  t["LTitle_n"] = title("Drehzahl");
  t["LTitle_LW"] = title("Schallleistung");
  panel.LWFontSize = 10;
  t["LTitle_I"] = title("Strom");
  t["LTitle_Con"] = t["LTitle_tR"] = t["LTitle_SFP"] = "";
  t["LUnit_V"] = unit(g.CurAirflowUnit);
  t["LUnit_dps"] = t["LUnit_dpd"] = unit(g.CurPressureUnit);
  t["LUnit_P"] = unit(Tr("kW"));
  t["LUnit_seta"] = t["LUnit_teta"] = unit(Tr("%"));
  t["LUnit_n"] = unit(Tr("U/min"));
  t["LUnit_LW"] = unit(g.CurSoundUnit);
  t["LUnit_I"] = unit(Tr("A"));
  t["LUnit_Con"] = t["LUnit_tR"] = t["LUnit_SFP"] = "";
  for (const char* line :
       {"V", "dps", "dpd", "P", "seta", "teta", "n", "Con", "LW", "I", "tR", "SFP"})
    t[std::string("LValue_") + line] = "";
  const TZephra* engine = in.Engine;
  if (engine != nullptr && !engine->MainLWA().empty()) {
    // The title grows by the mounting and the level's name and gets a smaller font. The 10 set
    // above restores the normal size on a build without MainLWA.
    panel.LWFontSize = 8;
    t["LTitle_LW"] = " " + Tr("Schallleistung") + " (" + Tr(engine->MainOct().Mounting) + ", " +
                     engine->MainLWA() + "):";
  }
  const TFanListItem* fan = in.Fan;
  const TVariante* variant = in.Variant;
  if (fan != nullptr) {
    if (fan->Motortype == "EC") {
      t["LTitle_tR"] = title("F\u00f6rdermitteltemp.");
      t["LUnit_tR"] = unit(Tr("\u00b0C"));
    } else if (fan->Motortype == "IEC" && fan->MotorID > 0) {
      // The current's line is reused for shaft power with these motors, so title and unit have to
      // change together. The unit follows the motor's power system and is kW without a variant.
      t["LTitle_I"] = title("Wellenleistung");
      const bool hp = variant != nullptr && variant->fMotordaten.PwrSystem == puHP;
      t["LUnit_I"] = unit(ShaftPowerUnitText(hp ? puHP : puKW, 0));
      // Without a variant or with a user motor, the input power line loses its title and unit and
      // appears empty.
      if (variant == nullptr || IsUserMotor(fan)) t["LTitle_P"] = t["LUnit_P"] = "";
    }
    if (variant != nullptr && !IsUserMotor(fan)) {
      // Voltage is the starting assumption. It stands for ctVoltage, and also for ctUnknown when
      // the motor type below decides nothing else.
      std::string conTitle = "Spannung", conUnit = "V";
      switch (variant->fNenndaten.ControlTyp) {
        case ctUnknown:
          // With an unknown control type the motor type decides. A belt drive blanks both texts,
          // so its control line stays empty.
          if (fan->Motortype == "EC") {
            conTitle = "Steuer-Spg.";
          } else if (fan->Motortype == "IEC" && variant->fMotordaten.ID > 0) {
            conTitle = fan->BeltDrive ? "" : "FU-Frequenz";
            conUnit = fan->BeltDrive ? "" : "Hz";
          }
          break;
        case ctVoltage:
          break;
        case ctConVolt:
          conTitle = "Steuer-Spg.";
          break;
        case ctFrequenz:
          conTitle = "Frequenz";
          conUnit = "Hz";
          break;
        case ctFUFreq:
          conTitle = "FU-Frequenz";
          conUnit = "Hz";
          break;
      }
      // The check is needed because title("") would still give a space and a colon.
      t["LTitle_Con"] = conTitle.empty() ? "" : title(conTitle);
      t["LUnit_Con"] = conUnit.empty() ? "" : unit(Tr(conUnit));
    }
  }
  // The link's text, tag and hand cursor all follow this one flag, so the link does not look
  // clickable without a second data set.
  const bool secondSet = engine != nullptr && engine->HasSecDS(OnlyErPProducts());
  t["LFiller_3"] = secondSet ? Tr("50/60Hz - Typ") : "";
  panel.LinkTag = secondSet ? 1 : 0;
  panel.LinkHandCursor = secondSet;
  t["LFiller_1"] = "";
  if (engine != nullptr) {
    // A density of 1.2 with nominal data at 400 V reads "ρ: 1.2 kg/m³ ; Data @ 400 V" before
    // translation; the part from the semicolon on is left out when no voltage is stored.
    std::string density = "\u03c1: " + FloatToStr(engine->Density()) + " " + Tr("kg/m\u00b3");
    const std::string dataAt = DataAtVoltage(engine->NennDaten(), Tr);
    if (!dataAt.empty()) density += " ; " + dataAt;
    t["LabelCurDensity"] = density;
  }
}

}  // namespace zephra
