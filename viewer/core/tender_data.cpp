/*
 * Decides which conditional blocks of a specification text stay and turns placeholder names into
 * value texts. Both jobs read the variant through const pointers and change nothing in it, so they
 * can run in either order. A placeholder name is tried first as an air-curtain step, then as an
 * address field, and after that as a value that needs the selected variant; the first match ends
 * the search. An empty text and a line to be dropped are separate results, and which of them a
 * missing value gives depends on the branch that answered.
 */
#include "viewer/core/tender_data.h"

#include <functional>
#include <map>

#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "engine/operating_point.h"
#include "engine/variants.h"

namespace zephra {

namespace {

// Strictly above zero: 0 and negative numbers count as not stated, and so does NaN, since the
// comparison is then false.
bool Above0(double value) { return value > 0; }
bool Given(const std::string& text) { return !text.empty(); }

using TKeptRule = std::function<bool(const TVariante&)>;

// Keyed by the whole marker, "$B$" and "$E$" included, so a lookup with the bare name finds
// nothing. The dimensions need length, width and height together, while a block showing a pair
// stays when one of its two values exists. The table is built on the first call; its lambdas
// capture nothing and judge the variant passed to them, so it serves every variant.
const std::map<std::string, TKeptRule>& KeptRules() {
  static const std::map<std::string, TKeptRule> rules = {
      {"$B$ND_Abmessungen$E$",
       [](const TVariante& v) { return Above0(v.Laenge) && Above0(v.Breite) && Above0(v.Hoehe); }},
      {"$B$ND_Drehzahl$E$",
       [](const TVariante& v) { return Above0(v.fNenndaten.N1) || Above0(v.fNenndaten.N2); }},
      {"$B$ND_Frequenz$E$",
       [](const TVariante& v) { return Given(v.fNenndaten.f) || Given(v.fNenndaten.f2); }},
      {"$B$ND_Gewicht$E$", [](const TVariante& v) { return Above0(v.FanWeight); }},
      {"$B$ND_EffClass$E$", [](const TVariante& v) { return Given(v.fNenndaten.EffClass); }},
      {"$B$ND_KFaktor$E$", [](const TVariante& v) { return Above0(v.fNenndaten.KFactor); }},
      {"$B$ND_Leistung$E$",
       [](const TVariante& v) { return Above0(v.fNenndaten.P1) || Above0(v.fNenndaten.P2); }},
      {"$B$ND_Schutzart$E$", [](const TVariante& v) { return Given(v.fNenndaten.IP); }},
      {"$B$ND_Spannung$E$",
       [](const TVariante& v) { return Given(v.fNenndaten.U) || Given(v.fNenndaten.U2); }},
      {"$B$ND_Strom$E$",
       [](const TVariante& v) { return Above0(v.fNenndaten.I1) || Above0(v.fNenndaten.I2); }},
      {"$B$ND_FMT$E$",
       [](const TVariante& v) { return Above0(v.fNenndaten.FMT1) || Above0(v.fNenndaten.FMT2); }},
      {"$B$ND_TLS_AnsaugTemp$E$", [](const TVariante& v) { return Given(v.TLSDaten.InletTemp); }},
      {"$B$ND_TLS_Frequenz$E$", [](const TVariante& v) { return Given(v.TLSDaten.Frequency); }},
      {"$B$ND_TLS_Leistung$E$", [](const TVariante& v) { return Above0(v.TLSDaten.Fan_Power); }},
      {"$B$ND_TLS_RegAnschluss$E$", [](const TVariante& v) { return Given(v.TLSDaten.Heat_Conn); }},
      {"$B$ND_TLS_RuecklaufTemp$E$", [](const TVariante& v) { return Given(v.TLSDaten.RetTemp); }},
      {"$B$ND_TLS_Spannung$E$", [](const TVariante& v) { return Given(v.TLSDaten.Voltage); }},
      {"$B$ND_TLS_Strom$E$", [](const TVariante& v) { return Above0(v.TLSDaten.Fan_Current); }},
      {"$B$ND_TLS_VorlaufTemp$E$", [](const TVariante& v) { return Given(v.TLSDaten.PreTemp); }},
  };
  return rules;
}

// A number, a blank and a unit word translated into the source's language.
std::string WithUnit(const std::string& value, const std::string& unitWord, int langID) {
  return value + " " + TranslateTextTo(unitWord, langID);
}

// The unit of a power given by the variant's motor: "KW" without motor.
// Returns false for a power system that has no unit word.
bool MotorPowerUnit(const TVariante& v, std::string& unit) {
  // The ID is tested first, so a variant without a motor gives "KW" whatever its PwrSystem holds.
  if (v.fMotordaten.ID <= 0 || v.fMotordaten.PwrSystem == puKW) {
    unit = "KW";
    return true;
  }
  if (v.fMotordaten.PwrSystem == puHP) {
    unit = "BHP";
    return true;
  }
  // The caller's unit stays untouched here. BP_Wellenleistung then gives an empty text, while
  // ND_Leistung shows its numbers without a unit.
  return false;
}

// "TLS_Volstrom_2" -> base "TLS_Volstrom", step 2; false when Name is no step name.
bool SplitStepName(const std::string& Name, std::string& base, int& step) {
  static const char* const kBases[] = {"TLS_Step",       "TLS_Volstrom", "TLS_Schalldruck",
                                       "TLS_Leistungen", "TLS_DataSet1", "TLS_DataSet2",
                                       "TLS_DataSet3"};
  for (const char* candidate : kBases) {
    // The underscore belongs to the prefix, so "TLS_Leistung" is no step name and is answered
    // later by TechnicalValue. With the underscore no prefix begins another, so the first match is
    // the right one.
    const std::string prefix = std::string(candidate) + "_";
    if (Name.size() > prefix.size() && Name.compare(0, prefix.size(), prefix) == 0) {
      const std::string number = Name.substr(prefix.size());
      // A known base with a tail that is not a number, such as "TLS_Step_x", ends the search at
      // once. The output arguments are written only on success.
      if (!IsDigitText(number)) return false;
      base = candidate;
      step = ParseIntDef(number, 0);
      return true;
    }
  }
  return false;
}

std::string AirCurtainData(const TTLSData& tls, int index, const std::string& text) {
  if (tls.DataType == 1) return text == "-" ? std::string() : text + " \u00b0C";
  if (tls.DataType == 2) {
    static const char* const kUnits[] = {" \u00b0C", " l/h", " Pa"};
    return text + kUnits[index];
  }
  return {};
}

std::string StepValue(const std::string& base, int step, const TVariante* v,
                      const TTenderSource& s) {
  // The step is a position counted from 1, not the number stored in the entry: "TLS_Volstrom_2"
  // reads TSteps[1]. For a variant with three steps, step 4 gives an empty text, and the caller
  // then drops the line, so a template may list more steps than a variant has.
  if (v == nullptr || step < 1 || step > static_cast<int>(v->TLSDaten.TSteps.size())) return {};
  const TTLSStep& item = v->TLSDaten.TSteps[static_cast<std::size_t>(step - 1)];
  if (base == "TLS_Step") return std::to_string(item.Step);
  if (base == "TLS_Volstrom") return FloatToStr(item.Airflow) + " m\u00b3/h";
  if (base == "TLS_Schalldruck") return FloatToStr(item.Noise) + " " + s.SoundUnitStr;
  if (base == "TLS_Leistungen") return item.HeatPower + " kW";
  if (base == "TLS_DataSet1") return AirCurtainData(v->TLSDaten, 0, item.DataSet1);
  if (base == "TLS_DataSet2") return AirCurtainData(v->TLSDaten, 1, item.DataSet2);
  // Only TLS_DataSet3 is left at this point, because base comes from the table in SplitStepName. A
  // base added there needs its own branch above.
  return AirCurtainData(v->TLSDaten, 2, item.DataSet3);
}

// The titles are German text keys that TechnicalValue translates. Control types without a case of
// their own are titled as voltage, which agrees with the "V" that BP_Control then uses.
std::string ControlTitle(TControlType type) {
  switch (type) {
    case ctConVolt:
      return "Steuerspannung [Uc]";
    case ctFrequenz:
      return "Frequenz [f]";
    case ctFUFreq:
      return "FU - Frequenz [fFU]";
    default:
      return "Spannung [U]";
  }
}

// Values that need the selected variant (and for "BP_" its main operating point).
std::string TechnicalValue(const std::string& Name, const TVariante& v, const TTenderSource& s) {
  const TNominalData& nd = v.fNenndaten;
  const int lang = s.LangID;
  // Names starting with "BP_" are settled inside this block; an unknown one returns empty and does
  // not reach the nominal data below.
  if (Name.rfind("BP_", 0) == 0) {
    if (Name == "BP_FMT") return WithUnit(FloatToStr(s.MainFMT), "\u00b0C", lang);
    if (Name == "BP_ControlTitle") return TranslateTextTo(ControlTitle(nd.ControlTyp), lang);
    if (Name == "BP_SchallTyp")
      return s.SoundSymbolStr + " (" + TranslateTextTo(s.Mounting, lang) + "," + s.MainLWA + ")";
    // The names above need no operating point and are answered even when none has been calculated.
    // Those below read op, so this test must stay between the two groups.
    if (s.MainOP == nullptr) return {};
    const TOperatingPoint& op = *s.MainOP;
    if (Name == "BP_VolStr") return FloatToStr(op.Vol) + " " + s.AirflowUnitStr;
    if (Name == "BP_Druck") return FloatToStr(op.dp) + " " + s.PressureUnitStr;
    if (Name == "BP_Power") return WithUnit(FloatToStr(op.P), "KW", lang);
    if (Name == "BP_Wellenleistung") {
      std::string unit;
      return MotorPowerUnit(v, unit) ? WithUnit(FloatToStr(op.PShaft), unit, lang) : std::string();
    }
    if (Name == "BP_Strom") return WithUnit(FloatToStr(op.I), "A", lang);
    if (Name == "BP_Drehzahl") return WithUnit(FloatToStr(op.N), "U/min", lang);
    if (Name == "BP_Schall")
      return WithUnit(FloatToStr(op.Lw), s.NoiseUnit == nps_NW ? "dB" : "dB(A)", lang);
    if (Name == "BP_Control") {
      const bool frequency = nd.ControlTyp == ctFrequenz || nd.ControlTyp == ctFUFreq;
      return WithUnit(FloatToStr(op.Control), frequency ? "Hz" : "V", lang);
    }
    return {};
  }
  if (Name == "ND_Spannung") {
    const std::string pair = TenderPair(nd.U, nd.U2);
    // An empty pair is returned as it is, because WithUnit would still append the blank and the
    // unit.
    return pair.empty() ? pair : WithUnit(pair, "V", lang);
  }
  if (Name == "ND_Frequenz") {
    const std::string pair = TenderPair(nd.f, nd.f2);
    return pair.empty() ? pair : WithUnit(pair, "Hz", lang);
  }
  if (Name == "ND_Leistung") {
    std::string unit;
    const std::string pair = TenderPair(nd.P1, nd.P2);
    return MotorPowerUnit(v, unit) ? WithUnit(pair, unit, lang) : pair;
  }
  if (Name == "ND_Strom") return WithUnit(TenderPair(nd.I1, nd.I2), "A", lang);
  if (Name == "ND_Drehzahl") return WithUnit(TenderPair(nd.N1, nd.N2), "U/min", lang);
  if (Name == "ND_FMT") return WithUnit(TenderPair(nd.FMT1, nd.FMT2), "\u00b0C", lang);
  if (Name == "ND_IP") return nd.IP;
  if (Name == "ND_EffClass") return nd.EffClass;
  if (Name == "ND_KFaktor") return FloatToStr(nd.KFactor);
  if (Name == "ND_Gewicht") return WithUnit(FloatToStr(v.FanWeight), "kg", lang);
  if (Name == "ABL\u00e4nge") return WithUnit(FloatToStr(v.Laenge), "mm", lang);
  if (Name == "ABBreite") return WithUnit(FloatToStr(v.Breite), "mm", lang);
  if (Name == "ABH\u00f6he") return WithUnit(FloatToStr(v.Hoehe), "mm", lang);
  const TTLSData& tls = v.TLSDaten;
  // The air-curtain units are fixed text and do not pass through WithUnit, so they stay the same
  // in each language.
  if (Name == "TLS_AnsaugTemp") return tls.InletTemp + " \u00b0C";
  if (Name == "TLS_Vorlauf") return tls.PreTemp + " \u00b0C";
  if (Name == "TLS_Ruecklauf") return tls.RetTemp + " \u00b0C";
  if (Name == "TLS_Frequenz") return tls.Frequency + " Hz";
  if (Name == "TLS_Spannung") return tls.Voltage + " V";
  if (Name == "TLS_Leistung") return FloatToStr(tls.Fan_Power) + " kW";
  if (Name == "TLS_Strom") return FloatToStr(tls.Fan_Current) + " A";
  if (Name == "TLS_Anschluss") return tls.Heat_Conn;
  return {};
}

// A matching field may itself be empty, so known, not the text, tells a matched name from a
// foreign one.
std::string AddressValue(const std::string& Name, const TAddress& a, bool& known) {
  known = true;
  if (Name == "HS_Name") return a.Firma;
  if (Name == "HS_Street") return a.Strasse;
  if (Name == "HS_HouseNo") return a.HausNummer;
  if (Name == "HS_Land") return a.LandCode;
  if (Name == "HS_ZIP") return a.PLZ;
  if (Name == "HS_City") return a.Stadt;
  if (Name == "HS_Webside") return a.Web;
  known = false;
  return {};
}

}  // namespace

bool NDBlockKept(const std::string& Marker, const TVariante* Variant) {
  if (Variant == nullptr) return false;
  // Compared by its beginning, so step markers with different endings share this rule. The null
  // test above must come first, as the rules dereference the variant.
  if (Marker.rfind("$B$ND_TLS_Stufen", 0) == 0) return !Variant->TLSDaten.TSteps.empty();
  const auto& rules = KeptRules();
  const auto rule = rules.find(Marker);
  return rule != rules.end() && rule->second(*Variant);
}

std::string TenderPair(const std::string& First, const std::string& Second) {
  if (!First.empty() && !Second.empty()) return First + " / " + Second;
  return First.empty() ? Second : First;
}

// Numbers at or below 0 become empty texts and then follow the text rule: 2 and 3 give "2 / 3", 2
// and 0 give "2", 0 and 0 give an empty text.
std::string TenderPair(double First, double Second) {
  return TenderPair(First > 0 ? FloatToStr(First) : std::string(),
                    Second > 0 ? FloatToStr(Second) : std::string());
}

TTenderValue TenderPlaceholderValue(const std::string& Name, const TTenderSource& Source) {
  std::string base;
  int step = 0;
  if (SplitStepName(Name, base, step)) {
    TTenderValue value{StepValue(base, step, Source.Variant, Source), false};
    // A step without a value takes its whole line along, also when no variant is selected.
    value.LineGoes = value.Text.empty();
    return value;
  }
  bool known = false;
  std::string text = AddressValue(Name, Source.Address, known);
  if (known) return {text, false};
  // Address fields are already answered, so they work without a variant. Other names give an empty
  // text here and keep their line.
  if (Source.Variant == nullptr) return {};
  // Must come before TechnicalValue, which would return a title for BP_ControlTitle in any case
  // and so keep the line.
  if ((Name == "BP_ControlTitle" || Name == "BP_Control") && !Source.ControlShown)
    return {std::string(), true};
  if (Name == "Typ")
    return {CatalogueTitle(Source.Variant->Bezeichnung, Source.Variant->LangID, Source.LangID),
            false};
  if (Name == "ArtNummer") return {Source.Variant->ArtNr, false};
  return {TechnicalValue(Name, *Source.Variant, Source), false};
}

}  // namespace zephra
