/*
 * Answers a report template's questions about a life-cycle-cost model: single values by name, and
 * rows of six datasets read through First, Next, Eof and Field. The cursors are shared state that
 * builds from the outside in: First for the fans reads the current group, First for the points
 * reads the current fan, and the two group lists read the current comparison. An outer dataset
 * must therefore stand on its row before an inner one is started, and the inner one must be
 * started again after each outer move. Value depends on the same state, because some column
 * headings appear or vanish with the current fan.
 */
#include "calc/model/lcc_report.h"

#include <map>

#include "base/doc/report_values.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "calc/model/lcc_panels.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace {

std::string T(const char* text) { return TranslateText(text); }
std::string Label(const char* text) { return TranslateText(text) + ":"; }
// The translation is looked up with the plain text and the markup applied afterwards, so
// translation keys stay free of tags and a translated text gets its subscript too.
std::string CO2Label(const char* text) { return CO2Markup(TranslateText(text)) + ":"; }

// Folds only A to Z, byte by byte and without regard to the locale. The bytes of UTF-8 letters
// such as umlauts lie outside that range and pass through unchanged.
std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A text shorter than the prefix is no special case: substr stops at its end, and the shorter
// piece then compares unequal.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const std::string p = Lower(prefix);
  return Lower(text.substr(0, p.size())) == p;
}

// Zero and negative values become the empty value, so the cell stays blank instead of showing a 0
// that would read as a result.
TLCCValue Positive(double value) { return value > 0 ? TLCCValue(value) : TLCCValue(); }
// The same test as Positive, but the cell shows a dash where the column does apply and just has no
// figure.
TLCCValue PositiveOrDash(double value) {
  return value > 0 ? TLCCValue(value) : TLCCValue(std::string("-"));
}

}  // namespace

const char* LCCDatasetName(TLCCDataset dataset) {
  switch (dataset) {
    case dsGroups:
      return "frxUDSGroups";
    case dsFans:
      return "frxUDSFans";
    case dsOPs:
      return "frxUDSOPs";
    case dsRoIs:
      return "frxUDSRoIs";
    case dsRoICG:
      return "frxUDSRoICG";
    case dsRoING:
      return "frxUDSRoING";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new dataset is left out.
  return "";
}

// Derives four independent switches from the export options and from what data there is. Nothing
// is read from the model here, so the caller has to find out beforehand whether a comparison and a
// contact person exist.
TLCCPrintPlan LCCPrintPlan(const TExportOptions& options, bool hasComparison,
                           bool hasContactPerson) {
  TLCCPrintPlan plan;
  // Without a comparison the payback pages have nothing to show and are left out; the
  // own contact only with a person to name.
  plan.PageDiagram = options.ArticleList && hasComparison;
  plan.ChildContactData = options.ClientContact;
  const bool ownContact = options.MyContact && hasContactPerson;
  // The own contact prints in one place only. With both contact options on and a person to name,
  // this is false and OwnContactInClient is true; with the client option off, this one becomes
  // true and the block prints alone.
  plan.ChildYourContact = ownContact && !options.ClientContact;
  plan.OwnContactInClient = ownContact;
  return plan;
}

// A match moves the index on by three and anything else by one byte, so UTF-8 text is copied
// intact. For "CO2/Jahr" the match at 0 continues at 3 and "/Jahr" is copied as it is. A
// lower-case "co2" comes out in capitals. A second run changes nothing, because the tag then
// separates the 2 from the letters.
std::string CO2Markup(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (i + 3 <= text.size() && SameTextAZ(text.substr(i, 3), "CO2")) {
      out += "CO<sub>2</sub>";
      i += 3;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Keeps a reference, so the model must outlive this object. The cursors hold plain pointers to its
// groups, fans and points; after one of these is removed, First has to run again before another
// read.
TLCCReportData::TLCCReportData(TLCC& model) : fModel(model) {}

// ---- Variables -----------------------------------------------------------------------

TLCCValue TLCCReportData::Value(const std::string& name) const {
  // Names are matched in lower case, so each name compared below, in the map as well as in the
  // tests, has to be written in lower case or it is never found.
  const std::string n = Lower(name);
  const TAddress& client = fModel.ClientData;
  const TAddress& own = Globals().MyAddress;
  const std::string currency = GetCurrencySymbol();
  // Null before the fans are started and after the last one. Headings that depend on the fan then
  // take the values chosen below for no fan.
  const TLCC_Fan* fan = fPrintFan;
  // This and motor are not opposites: without a fan both are false, so the motor headings stay
  // empty while the shaft power heading, which only asks for inputPower, still prints.
  const bool inputPower = fan && fan->Variante == pvInputPower;
  const bool motor = fan && fan->Variante != pvInputPower;

  // The map is built once, but it holds functions and not finished texts. Each lookup translates
  // anew, so a change of language takes effect on the next call.
  static const std::map<std::string, std::string (*)()> kFixed = {
      {"label_projectname", [] { return Label("Projektname"); }},
      {"label_projectno", [] { return Label("Projekt Nr."); }},
      {"labellaufzeit", [] { return T("Laufzeit"); }},
      {"labelstrompreis", [] { return T("Strompreis"); }},
      {"labelco2rate", [] { return CO2Label("CO2 Rate"); }},
      {"label_yourcontact", [] { return Label("Ihr Ansprechpartner"); }},
      {"gruppenname", [] { return Label("Bezeichnung"); }},
      {"jahreskosten", [] { return Label("Jahreskosten"); }},
      {"jahresco2", [] { return CO2Label("CO2/Jahr"); }},
      {"gesamtkosten", [] { return Label("Laufzeitkosten"); }},
      {"gesamtco2", [] { return CO2Label("CO2 gesamt"); }},
      {"label_position", [] { return Label("Position"); }},
      {"label_type", [] { return Label("Ventilatortyp"); }},
      {"label_artno", [] { return Label("Artikel Nr."); }},
      {"bezeichnung", [] { return T("Bezeichnung"); }},
      {"auslastung", [] { return T("Punkt"); }},
      {"volumenstrom", [] { return std::string("q<sub>V</sub>"); }},
      {"druck", [] { return std::string("p<sub>fs</sub>"); }},
      {"betriebsdaten", [] { return T("Betriebszeit"); }},
      {"stdprotag_unit", [] { return T("Std."); }},
      {"tageprojahr_unit", [] { return T("Tage"); }},
      {"etafan", [] { return std::string("η:"); }},
      {"leistungsaufnahme", [] { return std::string("P<sub>ed</sub>"); }},
      {"leistungsaufnahme_unit", [] { return std::string("[kW]"); }},
      {"energieverbrauch", [] { return std::string("W"); }},
      {"energieverbrauch_unit", [] { return "kWh/" + T("Jahr"); }},
      {"label_montagekosten", [] { return Label("Montagekosten"); }},
      {"label_energiekosten", [] { return Label("Energiekosten"); }},
      {"label_wartungskosten", [] { return Label("Wartungskosten"); }},
      {"label_laufzeitkosten", [] { return Label("Laufzeitkosten"); }},
      {"label_investition", [] { return Label("Investition"); }},
      {"label_co2emission", [] { return CO2Label("CO2 Emission"); }},
      {"label_sumenergieverbrauch", [] { return Label("Gesamtenergieverbrauch"); }},
      {"labelxachse", [] { return T("Jahre"); }},
      {"labelco2reduce", [] { return CO2Label("CO2 Ersparnis"); }},
      {"labelcostsaving", [] { return T("Ersparnis"); }},
      {"labelreturnofinvest", [] { return T("Amortisation in"); }},
      {"labelstartupcosts", [] { return Label("Anfangskosten"); }},
  };
  // Fixed headings are searched first, so a name entered in the map hides a test for the same name
  // further down.
  if (auto it = kFixed.find(n); it != kFixed.end()) return it->second();

  // The singular is used below 2, so a lifetime of 1 prints "1 Jahr" and one of 2 prints "2
  // Jahre", each word translated.
  if (n == "laufzeit")
    return std::to_string(fModel.LifeTime()) + " " + T(fModel.LifeTime() < 2 ? "Jahr" : "Jahre");
  if (n == "strompreis") return LCCNumberText(fModel.ElectricityRate()) + " " + currency + "/kWh";
  if (n == "co2rate") return LCCNumberText(fModel.CO2Rate()) + " g/kWh";
  if (n == "projectname") return fModel.ProjectName;
  if (n == "projectno") return fModel.ProjectNo;
  if (n == "client_company") return client.Firma;
  if (n == "client_name") return client.MyName;
  if (n == "client_street") return client.Strasse + " " + client.HausNummer;
  // The separating space is added only when there is a postcode, so a town alone does not start
  // with a blank.
  if (n == "client_city")
    return client.PLZ.empty() ? client.Stadt : client.PLZ + " " + client.Stadt;
  if (n == "poc_name") return own.MyName;
  if (n == "poc_phone") return own.MyPhone;
  if (n == "poc_email") return own.MyEMail;
  if (n == "quickaddressline") return own.QuickAddressLine();
  if (n == "addressline") return ShellReportValue("AddressLine", 0);
  if (n == "version") return ShellReportValue("Version", 0);
  if (n == "volumenstrom_unit") return "[" + Globals().CurAirflowUnit + "]";
  if (n == "druck_unit") return "[" + Globals().CurPressureUnit + "]";
  // Hidden only for a fan given by its input power, and shown when there is no fan at all.
  if (n == "wellenleistung") return inputPower ? std::string() : std::string("P<sub>o</sub>");
  // Three outcomes in this order: no fan gives kW as the neutral unit, an input-power fan gives no
  // unit because its heading is empty too, and any other fan gives the unit of its motor.
  if (n == "wellenleistung_unit") {
    if (!fan) return std::string("[kW]");
    if (inputPower) return std::string();
    return std::string(fan->MotorUnit == puHP ? "[HP]" : "[kW]");
  }
  // Belt drive and converter are separate properties: one comes from the variant, the other from
  // the connection. A fan can therefore show both headings, one of them or neither. Name and unit
  // test the same flag, so that no unit stands without its heading.
  const bool belt = fan && fan->Variante == pvBeltDrive;
  const bool converter = fan && fan->Connection == conFUInput;
  if (n == "etart") return belt ? std::string("η<sub>BD</sub>") : std::string();
  if (n == "etart_unit") return belt ? std::string("[%]") : std::string();
  if (n == "etamot") return motor ? std::string("η<sub>Mot</sub>") : std::string();
  if (n == "etamot_unit") return motor ? std::string("[%]") : std::string();
  if (n == "etafu") return converter ? std::string("η<sub>FC</sub>") : std::string();
  if (n == "etafu_unit") return converter ? std::string("[%]") : std::string();
  if (n == "labelyachse") return T("Kosten") + " [" + currency + "]";
  // An unknown name gives the empty value and not an empty text, so a caller can tell it from a
  // known name whose text happens to be empty.
  return {};
}

// ---- Datasets ------------------------------------------------------------------------

const std::vector<int>* TLCCReportData::RoIList(bool current) const {
  // Returns a pointer into the comparison itself and no copy, so it follows the comparison cursor
  // and must not be kept across a move. Null means that there is no comparison, which Eof and
  // Field treat as a list without rows.
  const TRoI* roi = CurrentRoI();
  if (!roi) return nullptr;
  return current ? &roi->CurGroups : &roi->NewGroups;
}

const TRoI* TLCCReportData::CurrentRoI() const {
  // The index starts at 0, so the first comparison counts as current even before First was called
  // for the comparisons. CalcGroupData, however, runs only in First and Next.
  return fIndexRoIs < fModel.RoI_Items.Count() ? fModel.RoI_Items.GetItem(fIndexRoIs) : nullptr;
}

// Sets the source pointer and the rounded copy together, so that either both are present or
// neither is. Index -1 selects the main point, 0 and up the further points, and an index past the
// end leaves both empty.
void TLCCReportData::SetPoint(int index) {
  // Cleared before anything else, so that a move past the end or a missing fan cannot leave the
  // previous point readable.
  fPrintOP.reset();
  fPrintOPSource = nullptr;
  if (!fPrintFan) return;
  if (index < 0) {
    fPrintOPSource = &fPrintFan->mainOP;
  } else if (index < fPrintFan->myOPs.Count()) {
    fPrintOPSource = fPrintFan->myOPs.GetItem(index);
  }
  if (!fPrintOPSource) return;
  // The copy serves the display, while the source is kept because PointField takes the energy from
  // unrounded figures.
  fPrintOP = RoundedCopy(*fPrintFan, *fPrintOPSource);
}

// Moves only the named cursor. After First or Next on the groups, fPrintFan still points into the
// earlier group until the fans are started again, and the same holds for the points below a fan.
void TLCCReportData::First(TLCCDataset dataset) {
  switch (dataset) {
    case dsGroups:
      fIndexGroups = 0;
      fPrintGroup = fModel.Items.Count() > 0 ? fModel.Items.GetItem(0) : nullptr;
      break;
    case dsFans:
      fIndexFans = 0;
      fPrintFan =
          fPrintGroup && fPrintGroup->Items.Count() > 0 ? fPrintGroup->Items.GetItem(0) : nullptr;
      break;
    case dsOPs:
      // The main point is row -1, so a fan has at least one row. A fan with two further points
      // runs through -1, 0 and 1, and the step to 2 ends the dataset.
      fIndexOPs = -1;
      SetPoint(-1);
      break;
    case dsRoIs:
      // CalcGroupData runs on arrival, here and in Next, so it comes before the fields of the
      // comparison are read. A new way of moving this cursor has to call it as well.
      fIndexRoIs = 0;
      if (fIndexRoIs < fModel.RoI_Items.Count())
        fModel.RoI_Items.GetItem(fIndexRoIs)->CalcGroupData();
      break;
    case dsRoICG:
      // The current and the new groups have separate indexes, so two tables can be read side by
      // side. Moving to another comparison does not reset either of them.
      fIndexCG = 0;
      break;
    case dsRoING:
      fIndexNG = 0;
      break;
  }
}

// A call past the end does no harm: the index keeps counting, each access is checked against the
// current size, and Eof stays true until First is called.
void TLCCReportData::Next(TLCCDataset dataset) {
  switch (dataset) {
    case dsGroups:
      ++fIndexGroups;
      fPrintGroup =
          fIndexGroups < fModel.Items.Count() ? fModel.Items.GetItem(fIndexGroups) : nullptr;
      break;
    case dsFans:
      ++fIndexFans;
      fPrintFan = fPrintGroup && fIndexFans < fPrintGroup->Items.Count()
                      ? fPrintGroup->Items.GetItem(fIndexFans)
                      : nullptr;
      break;
    case dsOPs:
      // The first step leads from -1, the main point, to 0, the first further point.
      ++fIndexOPs;
      SetPoint(fIndexOPs);
      break;
    case dsRoIs:
      ++fIndexRoIs;
      if (fIndexRoIs < fModel.RoI_Items.Count())
        fModel.RoI_Items.GetItem(fIndexRoIs)->CalcGroupData();
      break;
    case dsRoICG:
      ++fIndexCG;
      break;
    case dsRoING:
      ++fIndexNG;
      break;
  }
}

// Groups, fans and points are at their end when the pointer set by First or Next is null, which is
// also the state before First. The other three compare their index with the list at each call, so
// they can report rows without First having been called.
bool TLCCReportData::Eof(TLCCDataset dataset) const {
  switch (dataset) {
    case dsGroups:
      return fPrintGroup == nullptr;
    case dsFans:
      return fPrintFan == nullptr;
    case dsOPs:
      return fPrintOPSource == nullptr;
    case dsRoIs:
      return CurrentRoI() == nullptr;
    case dsRoICG: {
      const std::vector<int>* ids = RoIList(true);
      return !ids || fIndexCG >= static_cast<int>(ids->size());
    }
    case dsRoING: {
      const std::vector<int>* ids = RoIList(false);
      return !ids || fIndexNG >= static_cast<int>(ids->size());
    }
  }
  // A value outside the enumerators counts as finished, so a loop over it stops at once.
  return true;
}

// Field names are compared exactly, with case, unlike the variable names in Value. A missing row
// and an unknown field both give the empty value.
TLCCValue TLCCReportData::Field(TLCCDataset dataset, const std::string& field) const {
  switch (dataset) {
    case dsGroups:
      return GroupField(field);
    case dsFans:
      return FanField(field);
    case dsOPs:
      return PointField(field);
    case dsRoIs:
      return RoIField(field);
    case dsRoICG:
      // The list is checked for null before it is dereferenced; without a comparison the field is
      // empty.
      return RoIList(true) ? RoIGroupField(*RoIList(true), fIndexCG, field) : TLCCValue();
    case dsRoING:
      return RoIList(false) ? RoIGroupField(*RoIList(false), fIndexNG, field) : TLCCValue();
  }
  return {};
}

TLCCValue TLCCReportData::GroupField(const std::string& f) const {
  const TLCC_Group* g = fPrintGroup;
  if (!g) return {};
  if (f == "Groupname") return g->Position();
  // Asked once for the whole group and passed along with each of the four sums. The sum is
  // formatted in either case, since both arguments are evaluated before the call.
  const bool known = g->EnergyKnown();
  if (f == "CostPerYear") return LCCKnownText(known, LCCMoneyText(g->AnnualCosts()));
  if (f == "TotalCosts") return LCCKnownText(known, LCCMoneyText(g->LifeTimeCost()));
  if (f == "CO2PerYear") return LCCKnownText(known, LCCCO2Text(g->AnnualCO2()));
  if (f == "TotalCO2") return LCCKnownText(known, LCCCO2Text(g->CO2Emission()));
  return {};
}

TLCCValue TLCCReportData::FanField(const std::string& f) const {
  const TLCC_Fan* fan = fPrintFan;
  if (!fan) return {};
  const std::string currency = GetCurrencySymbol();
  const std::string perYear = "/" + T("Jahr");
  if (f == "Position") return fan->Position();
  if (f == "Type") return FanTypeText(*fan);
  if (f == "PartNo") return fan->ArtNo;
  // to the cent, with both decimals as the other money figures: money converted from
  // another currency carries more decimals, and a whole "0" printed tight to its sign
  const auto money = [&](double value) {
    return FormatDecimals(2, 0, true, RoundDecimals(2, 0, value)) + " " + currency;
  };
  // These three amounts are taken directly from the fan and do not go through the check for known
  // energy, so they print even when the sums below cannot be given.
  if (f == "Maintenance") return money(fan->MaintenanceCosts) + perYear;
  if (f == "Installation") return money(fan->InstallCost);
  if (f == "Investment") return money(fan->Investment);
  // Sums that would leave out a point of unknown energy say so.
  const bool known = fan->EnergyKnown();
  if (f == "EnergyConsum")
    return LCCKnownText(known, FloatToStrThousands(fan->SumEnergyConsum) + " kWh" + perYear);
  // Both units are handed over, kilograms and tonnes, each with its "per year", so that the unit
  // chosen for the figure already carries the right ending.
  if (f == "CO2")
    return LCCKnownText(known, LCCCO2Text(fan->AnnualCO2, " kg" + perYear, " t" + perYear));
  // every money figure with its currency, the yearly ones per year, as the window shows them
  if (f == "EnergyCosts") return LCCKnownText(known, LCCMoneyText(fan->SumEnergyCosts, perYear));
  if (f == "SumCosts") return LCCKnownText(known, LCCMoneyText(fan->AnnualCost, perYear));
  if (f == "LCC") return LCCKnownText(known, LCCMoneyText(fan->LifeTimeCost));
  return {};
}

TLCCValue TLCCReportData::PointField(const std::string& f) const {
  // SetPoint fills the rounded copy and the source pointer together, so this check also covers the
  // use of fPrintOPSource further down.
  if (!fPrintOP || !fPrintFan) return {};
  const TLCC_OP& p = *fPrintOP;
  const TLCC_Fan& fan = *fPrintFan;
  // A fan given by its input power has no shaft-power, belt-drive or motor column.
  const bool motor = fan.Variante != pvInputPower;
  if (f == "Caption") return p.Caption;
  if (f == "Load") return p.Load;
  // the figures as rounded, never to fixed decimals that would cut an inWG pressure
  // (the powers print as numbers in the shortest text, airflow and pressure grouped)
  if (f == "Airflow") return FloatToStrThousands(p.Airflow);
  if (f == "Pressure") return FloatToStrThousands(p.Pressure);
  // Running times that are not set show a dash, while the shaft power and efficiencies below stay
  // blank, as those may not apply to the fan at all.
  if (f == "HoursPerDay") return PositiveOrDash(p.HoursPerDay);
  if (f == "DaysPerYear") return PositiveOrDash(p.DaysPerYear);
  if (f == "ShaftPower") return motor ? Positive(p.ShaftPower) : TLCCValue();
  // Each efficiency has its own condition: belt drive by the variant, motor by not being an
  // input-power fan, converter by the connection. A value stored in a point for a part the fan
  // does not have is therefore not printed.
  if (f == "EtaBD") return fan.Variante == pvBeltDrive ? Positive(p.Eta_BD) : TLCCValue();
  if (f == "EtaMot") return motor ? Positive(p.Eta_Mot) : TLCCValue();
  if (f == "EtaFC") return fan.Connection == conFUInput ? Positive(p.Eta_FC) : TLCCValue();
  if (f == "EtaFan") return Positive(p.Eta);
  // A running point without an input power has an unknown energy; the energy comes
  // from the unrounded point, as the fan's sum does.
  const TLCC_OP& source = *fPrintOPSource;
  // Has to come before the two lines below. Otherwise an unknown power would turn into a plain
  // dash there, just like a point that does not run.
  if (!source.EnergyKnown() && (f == "Power" || f == "Energy"))
    return LCCKnownText(false, std::string());
  if (f == "Power") return PositiveOrDash(p.Power);
  // Takes the energy from the source and not from the copy, so that the rows agree with the sum
  // printed for the fan.
  if (f == "Energy") return PositiveOrDash(source.Energy());
  return {};
}

TLCCValue TLCCReportData::RoIField(const std::string& f) const {
  const TRoI* roi = CurrentRoI();
  if (!roi) return {};
  if (f == "Caption") return roi->Bezeichnung;
  // The result goes in twice, as a number and as finished text, so RoIResultText can judge the
  // number before the text is used. The calculation therefore runs twice and has to give the same
  // result both times.
  if (f == "CO2") return RoIResultText(fModel, *roi, roi->CalcCO2(), LCCCO2Text(roi->CalcCO2()));
  if (f == "Costs")
    return RoIResultText(fModel, *roi, roi->CalcCosts(), LCCMoneyText(roi->CalcCosts()));
  if (f == "Return")
    return RoIResultText(fModel, *roi, roi->CalcRoI(), PaybackText(roi->CalcRoI(), T("Jahre")));
  if (f == "CG_CO2") return roi->CG_CO2();
  if (f == "CG_Costs") return roi->CG_Costs();
  if (f == "NG_CO2") return roi->NG_CO2();
  if (f == "NG_Costs") return roi->NG_Costs();
  return {};
}

// The list holds group IDs and not places in the model, so the group is searched by ID. An ID
// without a group gives empty fields, but its row still counts for Eof and for the shading.
TLCCValue TLCCReportData::RoIGroupField(const std::vector<int>& ids, int index,
                                        const std::string& f) const {
  if (index < 0 || index >= static_cast<int>(ids.size())) return {};
  const TLCC_Group* g = fModel.Items.FindByID(ids[static_cast<std::size_t>(index)]);
  if (!g) return {};
  if (f == "Position") return g->Position();
  if (f == "StartUpCosts") return LCCMoneyText(g->StartUpCosts());
  if (f == "AnnualCosts") return LCCMoneyText(g->AnnualCosts());
  if (f == "Costs") return LCCMoneyText(g->LifeTimeCost());
  if (f == "AnnualCO2") return LCCCO2Text(g->AnnualCO2());
  if (f == "CO2") return LCCCO2Text(g->CO2Emission());
  return {};
}

// ---- Shading and chart ---------------------------------------------------------------

std::optional<unsigned> TLCCReportData::Shade(const std::string& objectName) const {
  // Row 0 gets the darker grey C8C8C8, row 1 the lighter E6E6E6, and so on in turn.
  const auto shade = [](int index) { return index % 2 != 0 ? 0xE6E6E6u : 0xC8C8C8u; };
  // Each table is shaded by its own cursor, so the colour is right only if it is asked for while
  // that cursor stands on the row being printed.
  if (StartsWithNoCase(objectName, "MemoCG")) return shade(fIndexCG);
  if (StartsWithNoCase(objectName, "MemoNG")) return shade(fIndexNG);
  // Other objects get no value, which is different from black: the caller can leave their colour
  // alone.
  return std::nullopt;
}

// Built anew from the current comparison at each call, so it follows the comparison cursor.
// Without a comparison the series is empty and not an error.
std::vector<std::pair<double, double>> TLCCReportData::CurSeries() const {
  const TRoI* roi = CurrentRoI();
  return roi ? RoISeries(fModel, roi->CurGroups) : std::vector<std::pair<double, double>>{};
}

// The counterpart for the new groups; both series read the same comparison as long as the cursor
// is not moved between the two calls.
std::vector<std::pair<double, double>> TLCCReportData::NewSeries() const {
  const TRoI* roi = CurrentRoI();
  return roi ? RoISeries(fModel, roi->NewGroups) : std::vector<std::pair<double, double>>{};
}

}  // namespace zephra
