/*
 * Turns records of the engine into child elements of the XML fan-data response. The functions for
 * nominal and motor data create their own element below the parent they get, while the two octave
 * functions fill an element that the caller has already created. Values become text first, through
 * the shared number helpers, and are then added one by one, so the order of the calls is the order
 * of the children. Nothing is kept between calls; optional values are left out as whole elements,
 * not written empty.
 */
#include "blackbox/fan_data_nodes.h"

#include "base/text/xml_nodes.h"
#include "blackbox/fan_data_fields.h"
#include "blackbox/response_values.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

void AddNumber(pugi::xml_node node, const char* name, double value) {
  XMLAddChildStr(node, name, NumberText(value));
}

// Both early values are added before the test, so a reader can always tell from "State" why the
// rest is absent. The text response has no such cut and writes its ERP lines for state 2 as well.
void AddERPDataNode(pugi::xml_node parent, const TERP& erp) {
  const pugi::xml_node node = XMLAddChildKind(parent, "ERP_Data");
  XMLAddChildStr(node, "State", std::to_string(erp.State));
  XMLAddChildStr(node, "Type", std::to_string(erp.Typ));
  if (erp.State == 2) return;
  XMLAddChildStr(node, "Airflow", Number4Text(erp.AirFlow));
  XMLAddChildStr(node, "Grade_N", std::to_string(erp.Grade_N));
  AddNumber(node, "OverallEff", erp.eta);
  AddNumber(node, "PowerInput", erp.InputPower);
  XMLAddChildStr(node, "PresStat", Number4Text(erp.PressureStat));
  XMLAddChildStr(node, "PresTot", Number4Text(erp.PressureTot));
  XMLAddChildStr(node, "Speed", std::to_string(erp.rpm));
  AddNumber(node, "LOT11", erp.Lot11);
  XMLAddChildStr(node, "LOT11_PDF", erp.Lot11PDF);
  XMLAddChildStr(node, "Velocity", Number4Text(erp.Velocity));
}

void AddIfNotEmpty(pugi::xml_node node, const char* name, const std::string& value) {
  if (!value.empty()) XMLAddChildStr(node, name, value);
}

// Only an exact 0 counts as no value: -0.5 is still written. Values for which a negative number
// also means nothing to write need their own test, as the minimum pressures below do.
void AddIfNotZero(pugi::xml_node node, const char* name, double value) {
  if (value != 0) AddNumber(node, name, value);
}

// The 63 Hz band is left out for 0 and for -1000 or below (no value).
bool Has63Hz(const TOctaves& data) { return data.Oct63Hz != 0 && data.Oct63Hz > -1000; }

}  // namespace

// The values come from nd alone, except "Section", which is asked of the engine. nd must therefore
// belong to the fan that is loaded in the engine at the time of the call.
void AddNominalDataNode(pugi::xml_node parent, const TZephra& engine, const TNominalData& nd) {
  const pugi::xml_node node = XMLAddChildKind(parent, "NominalData");
  AddNumber(node, "Section", engine.VentiAustritt());
  XMLAddChildStr(node, "Voltage_U1", nd.U);
  XMLAddChildStr(node, "Voltage_U2", nd.U2);
  XMLAddChildStr(node, "Frequency_f1", nd.f);
  XMLAddChildStr(node, "Frequency_f2", nd.f2);
  AddNumber(node, "Current_I1", nd.I1);
  AddNumber(node, "Current_I2", nd.I2);
  AddNumber(node, "Power_P1", nd.P1);
  AddNumber(node, "Power_P2", nd.P2);
  AddNumber(node, "Speed_N1", nd.N1);
  AddNumber(node, "Speed_N2", nd.N2);
  AddNumber(node, "FMT1", nd.FMT1);
  AddNumber(node, "FMT2", nd.FMT2);
  // For the minimum temperatures 0 is a real value, so the mark for "none" is -1000: 0 and -40 are
  // written, -1000 is not.
  if (nd.minT1 != -1000) AddNumber(node, "MinT1", nd.minT1);
  if (nd.minT2 != -1000) AddNumber(node, "MinT2", nd.minT2);
  AddIfNotEmpty(node, "UatI1", nd.VoltAtI1);
  AddIfNotEmpty(node, "UatI2", nd.VoltAtI2);
  AddIfNotEmpty(node, "UatNC", nd.VoltAtNC);
  AddIfNotZero(node, "Capacitor1", nd.C);
  // Stricter than AddIfNotZero: 0 and negative pressures are both left out.
  if (nd.dpst1 > 0) AddNumber(node, "minPressure1", nd.dpst1);
  if (nd.dpst2 > 0) AddNumber(node, "minPressure2", nd.dpst2);
  AddIfNotZero(node, "Capacitor2", nd.C2);
  AddIfNotZero(node, "Delta_I", nd.dI);
  AddIfNotZero(node, "StartUp_I", nd.IA_Fact);
  XMLAddChildStr(node, "ProtMode", nd.IP);
  AddNumber(node, "KFactor", nd.KFactor);
  XMLAddChildStr(node, "Comments", nd.Comments);
  AddNumber(node, "MaxT", nd.maxT);
  AddNumber(node, "MaxT_DRate", nd.maxTdRate);
  AddNumber(node, "Density", nd.Density);
  AddIfNotEmpty(node, "EffClass", nd.EffClass);
  AddERPDataNode(node, nd.ERP);
}

void AddMotorDataNode(pugi::xml_node parent, const TZephra& engine, const TMotorDaten& data) {
  const pugi::xml_node node = XMLAddChildKind(parent, "MotorData");
  // MotorFields decides which values appear and in what order; each field brings its own element
  // name, so a field added there shows up here without a change.
  for (const TField& field : MotorFields(engine, data))
    XMLAddChildStr(node, field.XML, field.Value);
}

void AddSoundOctavesNode(pugi::xml_node element, const TOctaves& o) {
  XMLAddChildStr(element, "Mounting", o.Mounting);
  AddNumber(element, "Delta", o.Total);
  // Only this band can be missing. The others are written even at 0, so a reader must find bands
  // by name and not by position.
  if (Has63Hz(o)) AddNumber(element, "f63Hz", o.Oct63Hz);
  AddNumber(element, "f125Hz", o.Oct125Hz);
  AddNumber(element, "f250Hz", o.Oct250Hz);
  AddNumber(element, "f500Hz", o.Oct500Hz);
  AddNumber(element, "f1kHz", o.Oct1kHz);
  AddNumber(element, "f2kHz", o.Oct2kHz);
  AddNumber(element, "f4kHz", o.Oct4kHz);
  AddNumber(element, "f8kHz", o.Oct8kHz);
}

void AddOPOctavesNode(pugi::xml_node element, const TOctaves& o) {
  XMLAddChildStr(element, "Mounting", o.Mounting);
  XMLAddChildStr(element, "Total", SoundLevelText(o.Total));
  // The test looks at the level before rounding: 0.3 passes and is written as a rounded number,
  // while an exact 0 gives no element.
  if (Has63Hz(o)) XMLAddChildStr(element, "f63Hz", WholeText(o.Oct63Hz));
  XMLAddChildStr(element, "f125Hz", WholeText(o.Oct125Hz));
  XMLAddChildStr(element, "f250Hz", WholeText(o.Oct250Hz));
  XMLAddChildStr(element, "f500Hz", WholeText(o.Oct500Hz));
  XMLAddChildStr(element, "f1kHz", WholeText(o.Oct1kHz));
  XMLAddChildStr(element, "f2kHz", WholeText(o.Oct2kHz));
  XMLAddChildStr(element, "f4kHz", WholeText(o.Oct4kHz));
  XMLAddChildStr(element, "f8kHz", WholeText(o.Oct8kHz));
}

}  // namespace zephra
