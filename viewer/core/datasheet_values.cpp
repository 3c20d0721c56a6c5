/*
 * Turns the name of a data sheet variable into the text or number to print for it, from a filled
 * TDataSheetSource and the program's global settings. DataSheetValue asks the table of general
 * rules first, then the page number, the efficiency heading and the fan-grid sizes, and at the end
 * lets the nominal-data lookup overwrite the result. That lookup picks a block from motor type,
 * motor ID and belt flag, and the block decides which captions, figures, motor data and belt-drive
 * values exist. Captions and figures of one quantity are chosen in separate functions on matching
 * conditions, so both sides must change together. KnownDataSheetVariable sends a name through the
 * same lookups with a probe source to learn whether it would be answered.
 */
#include "viewer/core/datasheet_values.h"

#include <algorithm>
#include <map>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/variants.h"
#include "viewer/core/tech_data.h"

namespace zephra::viewer {

namespace {

// Allowance in mm for one side of a fan-grid opening. GridValue doubles it and, for inch sizes,
// divides it by 25.4 first.
constexpr double kFrameAllowanceMM = 65.0;
// Marks a temperature range without a lower limit. It is compared exactly, so only a stored
// minimum of just this value drops the lower end from the printed range.
constexpr double kNoMinT = -1000;

// Translates into the print language, which is read from Globals at each call. The printed
// captions go through here; trp is for the few project labels that do not follow the print
// language.
std::string tr(const std::string& text) { return TranslateTextTo(text, Globals().PrintLanguage); }
std::string trp(const std::string& text) { return TranslateText(text); }
std::string Txt(double value) { return FloatToStr(value); }
// This and the next two give the unit texts from Globals, while the figures beside them come from
// the source. Both have to be set for the same unit system before printing, as nothing here
// converts a figure.
std::string Flow() { return Globals().CurAirflowUnit; }
std::string Pres() { return Globals().CurPressureUnit; }
std::string SoundUnit() { return Globals().CurSoundUnit; }

// May be null: a sheet can be asked for values before a variant is selected, so each use here
// tests the pointer before reading through it.
const TVariante* Var(const TDataSheetSource& s) { return s.Variant; }

// The value of "KEY=" in the belt-drive result; empty when missing.
std::string RTValue(const TDataSheetSource& s, const std::string& key) {
  // The character after the key must be '=', so a longer key with the same start does not match:
  // asked for TENSION, the line "INSTALLTENSION=300" has a T at index 7 and is passed over. The
  // first matching line wins, and "KEY=" with nothing behind it gives an empty text.
  for (const std::string& line : s.RTInfo)
    if (line.size() > key.size() && line[key.size()] == '=' &&
        SameTextAZ(line.substr(0, key.size()), key))
      return line.substr(key.size() + 1);
  // A missing key and a key with an empty value look the same to the caller.
  return {};
}

// FillDataSheetSource sets GridType only from a fan list item; without one the field keeps what it
// held, plvNone by default.
bool IsFanGrid(const TDataSheetSource& s) { return s.GridType != plvNone; }

// The fans the variant's nominal data add up (1 for one fan); its ErP record is one fan's.
int GridFans(const TDataSheetSource& s) { return Var(s) ? std::max(Var(s)->FanCount, 1) : 1; }

// The quantity of the offer: the ordered fan article's, as the offer, the project and its
// printout give it; the fan count while no fan article is ordered.
int OfferedQuantity(const TDataSheetSource& s) {
  // An article with quantity 3 gives 3 even when the engine counts 2 fans; with quantity 0 the
  // result falls back to the 2 fans.
  return s.SelFanArticle != nullptr && s.SelFanArticle->Anzahl > 0 ? s.SelFanArticle->Anzahl
                                                                   : s.FanCount;
}

// Fan-grid dimension: "x mm", or inch with the view's decimals (the free sizes of the
// opening mode as shortest text).
std::string GridSize(const TDataSheetSource& s, double value, bool shortest) {
  // The view's decimals matter for inch sizes only. Sizes in mm are written as shortest text
  // whatever the flag says.
  if (s.FGDaten.GeoSystem == gsinch)
    return (shortest ? Txt(value) : FormatDecimals(s.Digits, 0, false, value)) + " inch";
  return Txt(value) + " mm";
}

// --- The general variables ---------------------------------------------------------

using TRule = TSheetValue (*)(const TDataSheetSource&);

// Builds "Ver.: program/database" and appends its marks in a fixed order: the discount code on a
// line of its own, then "*" for a changed sheet, then a degree sign for a calculated label. The
// marks end up behind the code when there is one.
std::string SheetVersion(const TDataSheetSource& s) {
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  std::string text = tr("Ver.") + ": " + s.AppVersion + "/" + s.DBVersion;
  const std::string code = NumberToLetterCode(s.RabattSatz);
  // The discount rate appears as a letter code only when prices are printed and the discount
  // itself is not. With the discount column shown, or without prices, the code is left out.
  if (o.Price && !o.Discount && !code.empty()) text += "\r" + code;
  if (s.Changed) text += "*";
  if (s.LabelCalculated) text += "\u00b0";
  return text;
}

// An EC fan grid gets the arrangement note in place of the variant's own comment, and other grids
// get neither. Only a single fan prints the comment of its nominal data, with the double quotes
// removed.
std::string FanComment(const TDataSheetSource& s) {
  std::string value;
  if (s.GridType == plvEC)
    value = tr("$T_Plenivo_Anordnung");
  else if (Var(s) && !Var(s)->fNenndaten.Comments.empty() && !IsFanGrid(s))
    value = ReplaceText(tr(Var(s)->fNenndaten.Comments), "\"", "");
  // Added for each EC motor, grid or not. The carriage return is placed only when there is a text
  // to separate it from, so the note never starts with an empty line.
  if (s.MotorType == "EC")
    value = value.empty() ? tr("$T_StartUpTime") : value + "\r" + tr("$T_StartUpTime");
  return value;
}

// The density always stands first. The text about the voltage the data hold for follows after a
// semicolon, and without a variant or with an empty text the density stands alone, with no
// separator left over.
std::string UserDensity(const TDataSheetSource& s) {
  std::string text = "\u03c1: " + Txt(s.Density) + " " + tr("kg/m\u00b3");
  const std::string dataAt = Var(s) ? DataAtVoltage(Var(s)->fNenndaten, tr) : std::string();
  if (!dataAt.empty()) text += " ; " + dataAt;
  return text;
}

// The wanted point is printed only when the point is fixed and the last calculation did not reach
// it exactly. The heading and the titles, values and units of the target block all ask this one
// test, so they appear or vanish together.
bool ShowTarget(const TDataSheetSource& s) { return s.Arretiert && !s.OPReached; }

// The discount option counts only together with the price option: switched on alone it prints
// nothing.
bool PricesPrinted() { return Globals().DataSheetPrintOptions.Price; }
bool DiscountsPrinted() { return PricesPrinted() && Globals().DataSheetPrintOptions.Discount; }

// The check is made on the list-price sum, but the printed figure is SumPrice(). No variant, a
// list sum of zero or less, or an article on request gives the "auf Anfrage" text in place of a
// figure.
std::string SumPrice(const TDataSheetSource& s) {
  const TVariante* v = Var(s);
  if (!v || v->SumListPrice() <= 0 || v->AnyOnRequest(false)) return tr("auf Anfrage");
  return DisplayPrice(v->SumPrice(), s.Currency);
}

// Takes a pointer to member, so one null check for the variant serves all text fields of the
// air-curtain record. Without a variant the text is empty.
std::string TLSText(const TDataSheetSource& s, std::string TTLSData::*field) {
  return Var(s) ? Var(s)->TLSDaten.*field : std::string();
}
// Kind of heating data, 0 without a variant. Any value above 0 prints the heating section title,
// but only 1 and 2 have column captions in the rules below.
int TLSKind(const TDataSheetSource& s) { return Var(s) ? Var(s)->TLSDaten.DataType : 0; }

// Wraps a literal so that the rule returns a std::string and TSheetValue is built from that rather
// than from a character pointer.
std::string Str(const char* text) { return text; }

// The map is built once, at the first call, but its entries are functions without captured state
// that read Globals and the source when called, so a change of language, unit or price option
// shows at the next lookup. Names must match exactly, case included. A rule whose condition fails
// returns an empty text, which still counts as a known variable. "Seite" and "von" leave a bold
// tag open: "von" closes the one from "Seite" and opens its own for the number that follows.
const std::map<std::string, TRule, std::less<>>& Rules() {
  static const std::map<std::string, TRule, std::less<>> rules = {
      // Page titles.
      {"DataSheet", [](const TDataSheetSource&) -> TSheetValue { return tr("Datenblatt"); }},
      {"DrawingPage",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The addition appears only for a grid whose variant names a drawing file; a grid without
         // one gets the plain title.
         if (IsFanGrid(s) && Var(s) && !Var(s)->DrawingFile.empty())
           return tr("Zeichnung") + " (" + tr("Retrofit Solutions") + ")";
         return tr("Zeichnung");
       }},
      {"FanDrawingPage",
       [](const TDataSheetSource&) -> TSheetValue {
         return tr("Zeichnung") + " (" + tr("Ventilatoreinheit") + ")";
       }},
      {"ArticleListPage",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Artikelliste"); }},
      {"WiringPage", [](const TDataSheetSource&) -> TSheetValue { return tr("Schaltbild"); }},
      {"LineFieldPage",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Kennlinienfeld"); }},
      {"TenderSpecPage",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Ausschreibungstext"); }},
      {"CurvesPage",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Performancekennlinien"); }},
      {"OctavesPage",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Oktavb\u00e4nder"); }},
      // Footer.
      {"Today", [](const TDataSheetSource&) -> TSheetValue { return tr("$CN_TODAY"); }},
      {"Version", [](const TDataSheetSource& s) -> TSheetValue { return SheetVersion(s); }},
      {"AddressLine",
       [](const TDataSheetSource&) -> TSheetValue {
         return Globals().MyAddress.AddressLine(tr("Tel"), tr("EMail"));
       }},
      {"Seite", [](const TDataSheetSource&) -> TSheetValue { return tr("Seite") + "<b>"; }},
      {"von", [](const TDataSheetSource&) -> TSheetValue { return "</b>" + tr("von") + "<b>"; }},
      // Project data (program language).
      {"Label_ProjectName",
       [](const TDataSheetSource&) -> TSheetValue { return trp("Projektname") + ":"; }},
      {"Label_ProjectNo",
       [](const TDataSheetSource&) -> TSheetValue { return trp("Projekt Nr.") + ":"; }},
      {"Title_ProjectPosition",
       [](const TDataSheetSource&) -> TSheetValue { return trp("Position") + ":"; }},
      {"ProjectName", [](const TDataSheetSource& s) -> TSheetValue { return s.ProjectName; }},
      {"ProjectNo", [](const TDataSheetSource& s) -> TSheetValue { return s.ProjectNo; }},
      {"ProjectPosition",
       [](const TDataSheetSource& s) -> TSheetValue { return s.ProjectPosition; }},
      // Fan head.
      {"Title_Type", [](const TDataSheetSource&) -> TSheetValue { return tr("Typ") + ":"; }},
      {"Title_ArtNo", [](const TDataSheetSource&) -> TSheetValue { return tr("Art.-Nr.") + ":"; }},
      {"Type",
       [](const TDataSheetSource& s) -> TSheetValue {
         return Var(s)
                    ? CatalogueTitle(Var(s)->Bezeichnung, Var(s)->LangID, Globals().PrintLanguage)
                    : "";
       }},
      {"ArtNo",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The chosen fan article's number goes before the variant's. An article with an empty
         // number falls through to the variant, and with neither the cell stays empty.
         if (s.SelFanArticle && !s.SelFanArticle->ArtNo.empty()) return s.SelFanArticle->ArtNo;
         return Var(s) ? Var(s)->ArtNr : "";
       }},
      {"VarDesc",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The variant's LangID is itself the translation key. An empty one is caught here so that
         // no translation of an empty text is asked for.
         return Var(s) && !Var(s)->LangID.empty() ? tr(Var(s)->LangID) : "";
       }},
      {"Series_Name", [](const TDataSheetSource& s) -> TSheetValue { return s.SeriesName; }},
      {"Archive",
       [](const TDataSheetSource& s) -> TSheetValue { return s.Archived ? tr("Archiviert") : ""; }},
      {"Title_Fancount",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Title and value test the same quantity, so a single fan prints neither. Both branches
         // are wrapped in TSheetValue because the value rule below has to choose between a number
         // and an empty text, which share no other type.
         return OfferedQuantity(s) > 1 ? TSheetValue(tr("Menge") + ":")
                                       : TSheetValue(std::string());
       }},
      {"Fancount",
       [](const TDataSheetSource& s) -> TSheetValue {
         const int quantity = OfferedQuantity(s);
         return quantity > 1 ? TSheetValue(double(quantity)) : TSheetValue(std::string());
       }},
      // Section titles.
      {"TechDaten", [](const TDataSheetSource&) -> TSheetValue { return tr("Technische Daten"); }},
      {"LuftleistungsDaten",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Luftleistungs- und Schalldaten"); }},
      {"HeizleistungsDaten",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) > 0 ? tr("Heizdaten") : "";
       }},
      {"Geraet", [](const TDataSheetSource&) -> TSheetValue { return tr("Ger\u00e4t"); }},
      {"Ventilatoren", [](const TDataSheetSource&) -> TSheetValue { return tr("Ventilatoren"); }},
      {"Heizregister", [](const TDataSheetSource&) -> TSheetValue { return tr("Heizregister"); }},
      {"Kennlinienfeld",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Kennlinie") + ":"; }},
      {"Drawing", [](const TDataSheetSource&) -> TSheetValue { return tr("Zeichnung") + ":"; }},
      {"Noise", [](const TDataSheetSource&) -> TSheetValue { return tr("Schalldaten") + ":"; }},
      {"WiringDiagram",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Schaltbild") + ":"; }},
      {"TechnischeDaten",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Tested before the fan count, so such a motor ID gets the plain "Daten" title even when
         // the variant holds several fans.
         if (IsMaxSpeedMotorID(s.MotorID)) return tr("Daten");
         // Several fans of a variant: the nominal data are their sums.
         if (GridFans(s) > 1)
           return tr("Nenndaten") + " (" + std::to_string(GridFans(s)) + " " + tr("Ventilatoren") +
                  "):";
         return tr("Nenndaten") + ":";
       }},
      {"BoxSize", [](const TDataSheetSource&) -> TSheetValue { return tr("Abmessungen") + ":"; }},
      {"Hoehe", [](const TDataSheetSource&) -> TSheetValue { return tr("H\u00f6he"); }},
      {"Breite", [](const TDataSheetSource&) -> TSheetValue { return tr("Breite"); }},
      {"Tiefe", [](const TDataSheetSource&) -> TSheetValue { return tr("Tiefe"); }},
      {"Laenge", [](const TDataSheetSource&) -> TSheetValue { return tr("L\u00e4nge"); }},
      {"Schaltschrank", [](const TDataSheetSource&) -> TSheetValue { return tr("Schaltschrank"); }},
      {"Betriebspunkt",
       [](const TDataSheetSource& s) -> TSheetValue {
         // without a fixed point the block's place says what the view says
         return s.Arretiert ? tr("Betriebspunkt") + ":" : tr("Please select an operating point");
       }},
      {"Schnittpunkte",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The same switch changes the first column's caption in ID_Line_Title: system operating
         // points are listed as points, otherwise the rows are intersections with curves.
         return s.ShowOPsInField ? tr("Anlagenbetriebspunkte") + ":" : tr("Schnittpunkte") + ":";
       }},
      // Curve chart (its axis titles are the chart's own) and the fixed operating point.
      {"User_Density", [](const TDataSheetSource& s) -> TSheetValue { return UserDensity(s); }},
      {"Benutzer_BP",
       [](const TDataSheetSource& s) -> TSheetValue {
         return ShowTarget(s) ? tr("Soll-Betriebspunkt") + ":" : "";
       }},
      {"BP_sVol_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return ShowTarget(s) ? "q<sub>V</sub>" : "";
       }},
      {"BP_sdp_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return ShowTarget(s) ? "p<sub>fs</sub>" : "";
       }},
      {"BP_sVol_Value",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Returned before any rounding, so a hidden target leaves an empty cell and not a 0.
         if (!ShowTarget(s)) return std::string();
         return RoundSignificant(3, 0, s.TargetVol);
       }},
      {"BP_sdp_Value",
       [](const TDataSheetSource& s) -> TSheetValue {
         if (!ShowTarget(s)) return std::string();
         // Only unit system 0 takes the first pair of rounding arguments. Systems 1 and 2 share
         // the second pair, although 2 also shows its pressure in Pa.
         return s.UnitSystem == 0 ? RoundSignificant(0, 2, s.TargetDp)
                                  : RoundSignificant(3, 2, s.TargetDp);
       }},
      {"BP_sVol_Unit",
       [](const TDataSheetSource& s) -> TSheetValue { return ShowTarget(s) ? Flow() : ""; }},
      {"BP_sdp_Unit",
       [](const TDataSheetSource& s) -> TSheetValue { return ShowTarget(s) ? Pres() : ""; }},
      // Intersection table titles.
      {"ID_Line_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return s.ShowOPsInField ? tr("Punkt") : tr("Kennlinie");
       }},
      {"ID_V_Title",
       [](const TDataSheetSource&) -> TSheetValue { return "q<sub>V</sub> [" + Flow() + "]"; }},
      {"ID_dp_Title",
       [](const TDataSheetSource&) -> TSheetValue { return "p<sub>fs</sub> [" + Pres() + "]"; }},
      {"FanComment", [](const TDataSheetSource& s) -> TSheetValue { return FanComment(s); }},
      // Switch cabinet and fan-grid notes.
      {"SW_Height",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Height and width need at least two measures and so appear only as a pair. Depth asks
         // for a third, so a list of two prints height and width with an empty depth.
         return s.CabinetMeasure.size() >= 2 ? s.CabinetMeasure[0] : "";
       }},
      {"SW_Width",
       [](const TDataSheetSource& s) -> TSheetValue {
         return s.CabinetMeasure.size() >= 2 ? s.CabinetMeasure[1] : "";
       }},
      {"SW_Depth",
       [](const TDataSheetSource& s) -> TSheetValue {
         return s.CabinetMeasure.size() >= 3 ? s.CabinetMeasure[2] : "";
       }},
      {"VelocityAB", [](const TDataSheetSource& s) -> TSheetValue { return s.VelocityAB; }},
      {"WarningLabel", [](const TDataSheetSource&) -> TSheetValue { return tr("$T_OverMeasure"); }},
      {"WarningAddress",
       [](const TDataSheetSource&) -> TSheetValue { return Globals().FanGridEnquiryAddress; }},
      // Article list.
      {"ArticleNo", [](const TDataSheetSource&) -> TSheetValue { return tr("Art.-Nr."); }},
      {"ArticleName", [](const TDataSheetSource&) -> TSheetValue { return tr("Bezeichnung"); }},
      {"ArticleQuantity", [](const TDataSheetSource&) -> TSheetValue { return tr("Anzahl"); }},
      {"ExtraArticle",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The star opens the footnote text and is printed only when the view reports an extra
         // article.
         return s.HaveExtraArticle ? "*" + tr("$T_ExtraArticle") : "";
       }},
      {"Sum",
       [](const TDataSheetSource&) -> TSheetValue { return PricesPrinted() ? tr("Summe") : ""; }},
      {"SumPrice",
       [](const TDataSheetSource& s) -> TSheetValue { return PricesPrinted() ? SumPrice(s) : ""; }},
      {"ArticleSinglePrice",
       [](const TDataSheetSource&) -> TSheetValue {
         return PricesPrinted() ? tr("Einzelpreis") : "";
       }},
      {"ArticlePrice",
       [](const TDataSheetSource&) -> TSheetValue {
         return PricesPrinted() ? tr("Gesamtpreis") : "";
       }},
      {"ArticleDiscount",
       [](const TDataSheetSource&) -> TSheetValue {
         // Needs both print options, unlike the other price captions, which need the price option
         // alone.
         return DiscountsPrinted() ? tr("Rabatt") : "";
       }},
      {"Comments", [](const TDataSheetSource&) -> TSheetValue { return tr("Notizen"); }},
      {"OfferComment", [](const TDataSheetSource& s) -> TSheetValue { return s.OfferComment; }},
      // Air curtain.
      {"GD_U_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Spannung"); }},
      {"GD_U_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[V]"); }},
      {"GD_U_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return TLSText(s, &TTLSData::Voltage); }},
      {"GD_f_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Frequenz"); }},
      {"GD_f_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[Hz]"); }},
      {"GD_f_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return TLSText(s, &TTLSData::Frequency); }},
      {"GD_W_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Gewicht"); }},
      {"GD_W_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[kg]"); }},
      {"GD_W_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return Var(s) ? Var(s)->FanWeight : 0.0; }},
      {"VD_P_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Leistung"); }},
      {"VD_P_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[kW]"); }},
      {"VD_P_Value",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The numeric air-curtain rules return the number 0.0 without a variant, where the text
         // rules of the same block return an empty text.
         return Var(s) ? Var(s)->TLSDaten.Fan_Power : 0.0;
       }},
      {"VD_I_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Strom"); }},
      {"VD_I_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[A]"); }},
      {"VD_I_Value",
       [](const TDataSheetSource& s) -> TSheetValue {
         return Var(s) ? Var(s)->TLSDaten.Fan_Current : 0.0;
       }},
      {"HD_Conn_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Anschluss"); }},
      {"HD_Conn_Unit", [](const TDataSheetSource&) -> TSheetValue { return std::string(); }},
      {"HD_Conn_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return TLSText(s, &TTLSData::Heat_Conn); }},
      {"HD_PreTemp_Title",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Vorlauftemp."); }},
      {"HD_PreTemp_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[\u00b0C]"); }},
      {"HD_PreTemp_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return TLSText(s, &TTLSData::PreTemp); }},
      {"HD_RetTemp_Title",
       [](const TDataSheetSource&) -> TSheetValue { return tr("R\u00fccklauftemp."); }},
      {"HD_RetTemp_Unit", [](const TDataSheetSource&) -> TSheetValue { return Str("[\u00b0C]"); }},
      {"HD_RetTemp_Value",
       [](const TDataSheetSource& s) -> TSheetValue { return TLSText(s, &TTLSData::RetTemp); }},
      {"LSD_Step_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Stufe"); }},
      {"LSD_Step_Unit", [](const TDataSheetSource&) -> TSheetValue { return std::string(); }},
      {"LSD_Airflow_Title",
       [](const TDataSheetSource&) -> TSheetValue { return tr("Volumenstrom"); }},
      {"LSD_Airflow_Unit",
       [](const TDataSheetSource&) -> TSheetValue { return Str("[m\u00b3/h]"); }},
      {"LSD_Noise_Title", [](const TDataSheetSource&) -> TSheetValue { return tr("Schalldruck"); }},
      {"LSD_Noise5m_Unit",
       [](const TDataSheetSource&) -> TSheetValue { return "5 m [" + SoundUnit() + "]"; }},
      {"LSD_NoiseXm_Unit",
       [](const TDataSheetSource& s) -> TSheetValue {
         // The distance comes from the variant's record and is 0 without a variant; the column
         // beside it has its 5 m fixed in the caption.
         return Txt(Var(s) ? Var(s)->TLSDaten.MyDistance : 0) + " m [" + SoundUnit() + "]";
       }},
      {"LSD_HeatPower_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1 || TLSKind(s) == 2 ? tr("Leistung") : "";
       }},
      {"LSD_HeatPower_Unit",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1 || TLSKind(s) == 2 ? "[kW]" : "";
       }},
      {"LSD_DataSet1_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Kind 1 uses the three data columns for three temperature rises, numbered 1 to 3. Kind 2
         // uses them for temperature rise, water flow and water pressure loss. The units in the
         // rules that follow make the same split, so a new kind needs an entry in each of the six.
         return TLSKind(s) == 1   ? tr("Temp.-Erh\u00f6hung") + "1"
                : TLSKind(s) == 2 ? tr("Temp.-Erh\u00f6hung")
                                  : "";
       }},
      {"LSD_DataSet1_Unit",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1 || TLSKind(s) == 2 ? "[\u00b0C]" : "";
       }},
      {"LSD_DataSet2_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1   ? tr("Temp.-Erh\u00f6hung") + "2"
                : TLSKind(s) == 2 ? tr("Wasserfluss")
                                  : "";
       }},
      {"LSD_DataSet2_Unit",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1 ? "[\u00b0C]" : TLSKind(s) == 2 ? "[l/h]" : "";
       }},
      {"LSD_DataSet3_Title",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1   ? tr("Temp.-Erh\u00f6hung") + "3"
                : TLSKind(s) == 2 ? tr("Wasserdruckverlust")
                                  : "";
       }},
      {"LSD_DataSet3_Unit",
       [](const TDataSheetSource& s) -> TSheetValue {
         return TLSKind(s) == 1 ? "[\u00b0C]" : TLSKind(s) == 2 ? "[Pa]" : "";
       }},
      {"InletTemperatur",
       [](const TDataSheetSource& s) -> TSheetValue {
         // Leaves early so that the caption and the degree unit are not printed around a missing
         // temperature.
         if (TLSKind(s) != 1 && TLSKind(s) != 2) return std::string();
         return tr("Ansaugtemperatur:") + " " + TLSText(s, &TTLSData::InletTemp) + " \u00b0C";
       }},
  };
  return rules;
}

// Fan-grid dimensions: two modes by the free length.
bool GridValue(const TDataSheetSource& s, const std::string& name, TSheetValue& value) {
  // Returns true for each name it knows, even where the current mode has no figure and value is
  // left as the caller set it. False means only that the name is not a fan-grid name.
  const TFGData& g = s.FGDaten;
  // A positive free length switches the block to an opening: the free sizes are then the inner
  // ones and the outer ones are computed from them. Otherwise the free width and height are the
  // customer's figures, printed beside the minimum and maximum sizes.
  const bool opening = g.FreeLength > 0;
  // The allowance counts on both sides: 2 * 65 = 130 mm, so a free width of 1000 mm gives 1130 mm
  // outside. In inch it is 130 / 25.4, about 5.118, so 40 inch becomes about 45.118 before
  // GridSize applies the view's decimals.
  const double allowance =
      2 * (g.GeoSystem == gsinch ? kFrameAllowanceMM / 25.4 : kFrameAllowanceMM);
  if (name == "Kundenangabe")
    value = opening ? tr("Abmessungen") : tr("Kundenangaben");
  else if (name == "minMa\u00df")
    value = opening ? tr("Innen") : tr("min.");
  else if (name == "maxMa\u00df")
    value = opening ? tr("Au\u00dfen") : tr("max.");
  else if (name == "minWidth")
    value = opening ? GridSize(s, g.FreeWidth, true) : GridSize(s, g.minWidth, false);
  else if (name == "minHeight")
    value = opening ? GridSize(s, g.FreeHeight, true) : GridSize(s, g.minHeight, false);
  else if (name == "minLength") {
    // Three cases: a positive free length is printed itself, exactly 0 prints the computed
    // minimum, and a negative one leaves the cell as it was.
    if (opening)
      value = GridSize(s, g.FreeLength, true);
    else if (g.FreeLength == 0)
      value = GridSize(s, g.minLength, false);
  } else if (name == "maxWidth")
    value = GridSize(s, opening ? g.FreeWidth + allowance : g.maxWidth, false);
  else if (name == "maxHeight")
    value = GridSize(s, opening ? g.FreeHeight + allowance : g.maxHeight, false);
  else if (name == "maxLength") {
    // There is no maximum length outside the opening mode, so the cell stays as it was.
    if (opening) value = GridSize(s, g.FreeLength + allowance, false);
  } else if (name == "ClientWidth") {
    // The customer's sizes appear only when they are not already shown as the inner sizes of an
    // opening. ClientHeight follows the same rule.
    if (!opening) value = GridSize(s, g.FreeWidth, true);
  } else if (name == "ClientHeight") {
    if (!opening) value = GridSize(s, g.FreeHeight, true);
  } else if (name != "ClientLength")
    return false;
  // "ClientLength" also ends here: it is a known name that gets no figure in either mode.
  return true;
}

// --- The nominal-data blocks --------------------------------------------------------

enum class TBlock { None, AC, EC, IEC, BeltDrive, NoMotor };

// Chooses the layout of the nominal data. The motor type must match exactly; any other text gives
// None, and NominalDataValue then answers nothing at all.
TBlock BlockOf(const TDataSheetSource& s) {
  if (s.MotorType == "AC") return TBlock::AC;
  if (s.MotorType == "EC") return TBlock::EC;
  if (s.MotorType == "IEC") {
    // Asked before the belt flag, so a belt-driven fan with such a motor ID is treated as a fan
    // without motor and gets no belt-drive values.
    if (IsMaxSpeedMotorID(s.MotorID)) return TBlock::NoMotor;
    return s.BeltDriven ? TBlock::BeltDrive : TBlock::IEC;
  }
  return TBlock::None;
}

// Chooses the caption only; the figure is not converted. Each power system other than puHP takes
// the kW text.
std::string PowerWord(TPowerSystem system, const char* kw, const char* hp) {
  return system == puHP ? hp : kw;
}

// One value of the nominal-data table from nd; "keeps" leaves value untouched.
bool NDValue(const std::string& q, const TNominalData& nd, TBlock block, bool ecVolt,
             double kFactor, TSheetValue& value) {
  // A missing figure is shown by position: the first column (names ending in 1) prints a dash,
  // while the second column mostly leaves value alone, which from DataSheetValue means an empty
  // cell.
  auto textOrDash = [](const std::string& t) { return t.empty() ? std::string("-") : t; };
  auto positiveOrDash = [](double v) -> TSheetValue {
    return v > 0 ? TSheetValue(Txt(v)) : TSheetValue(std::string("-"));
  };
  if (q == "U1")
    value = textOrDash(nd.U);
  else if (q == "f1")
    value = textOrDash(nd.f);
  else if (q == "U2") {
    if (!nd.U2.empty()) value = nd.U2;
  } else if (q == "f2") {
    if (!nd.f2.empty()) value = nd.f2;
  } else if (q == "C1") {
    // The row has two meanings. With ecVolt it holds the voltage belonging to the data, as text;
    // otherwise the capacitance, as a number. NDTitle switches the caption on the EC block in the
    // same way.
    if (ecVolt)
      value = textOrDash(nd.VoltAtI1);
    else
      value = nd.C > 0 ? TSheetValue(nd.C) : TSheetValue(std::string("-"));
  } else if (q == "C2") {
    if (ecVolt) {
      if (!nd.VoltAtI2.empty()) value = nd.VoltAtI2;
    } else if (nd.C2 > 0)
      value = nd.C2;
  } else if (q == "P1")
    value = positiveOrDash(nd.P1);
  else if (q == "I1")
    value = positiveOrDash(nd.I1);
  else if (q == "N1")
    value = positiveOrDash(nd.N1);
  else if (q == "P2") {
    if (nd.P2 > 0) value = Txt(nd.P2);
  } else if (q == "I2") {
    if (nd.I2 > 0) value = Txt(nd.I2);
  } else if (q == "N2") {
    if (nd.N2 > 0) value = Txt(nd.N2);
  } else if (q == "tR1") {
    // The upper limit decides whether a range exists at all. With minT1 = -25 and FMT1 = 60 the
    // cell reads "-25 .. +60"; without a lower limit it reads "60".
    if (nd.FMT1 <= 0)
      value = std::string("-");
    else
      value = (nd.minT1 != kNoMinT ? Txt(nd.minT1) + " .. +" : std::string()) + Txt(nd.FMT1);
  } else if (q == "tR2") {
    if (nd.FMT2 <= 0)
      value = std::string();
    else {
      // The second range borrows the first one's lower limit when it has none of its own: minT1 =
      // -25, no minT2 and FMT2 = 50 give "-25 .. +50". With neither limit only the upper one is
      // printed.
      std::string head = nd.minT2 != kNoMinT   ? Txt(nd.minT2) + " .. +"
                         : nd.minT1 != kNoMinT ? Txt(nd.minT1) + " .. +"
                                               : "";
      value = head + Txt(nd.FMT2);
    }
  } else if (q == "dI")
    value = nd.dI > 0 ? Txt(nd.dI) + " %" : std::string();
  else if (q == "IAIN") {
    // Outside the AC block a stated efficiency class takes the place of the starting-current
    // ratio. NDTitle uses the same test on the variant's own nominal data for the caption.
    if (block != TBlock::AC && !nd.EffClass.empty())
      value = nd.EffClass;
    else
      value = nd.IA_Fact > 0 ? Txt(nd.IA_Fact) : std::string("-");
  } else if (q == "KFact1") {
    // The factor is passed in rather than read from nd, because the columns of the second data set
    // use the variant's factor too. Only without a factor does the row show the minimum pressure,
    // and with neither a dash.
    if (kFactor > 0)
      value = kFactor;
    else if (nd.dpst1 > 0)
      value = nd.dpst1;
    else
      value = std::string("-");
  } else if (q == "KFact2") {
    if (nd.dpst2 > 0) value = nd.dpst2;
  } else
    return false;
  return true;
}

// Nominal data of a fan without motor. The electrical rows are known but have no figure, so they
// answer with a dash; speed, weight and k-factor are the rows that can carry one.
bool NoMotorND(const std::string& q, const TDataSheetSource& s, const TVariante& v,
               TSheetValue& value) {
  static const char* const kDash[] = {"U1", "U2", "f1", "f2",  "C1",  "C2",   "P1",
                                      "P2", "I1", "I2", "tR1", "tR2", "IAIN", "IP"};
  // The comma expression stores the dash and then returns true. The returned value is the true,
  // not the assigned text.
  for (const char* d : kDash)
    if (q == d) return value = std::string("-"), true;
  // The speed is the limit taken from the dimensionless data, not a nominal speed, which fits the
  // n max caption NDTitle gives this block.
  if (q == "N1")
    value = s.MaxSpeed;
  else if (q == "N2" || q == "dI")
    value = std::string();
  else if (q == "W")
    value = v.FanWeight > 0 ? TSheetValue(v.FanWeight) : TSheetValue(std::string("-"));
  else if (q == "KFact1")
    value = v.fNenndaten.KFactor > 0 ? TSheetValue(v.fNenndaten.KFactor)
                                     : TSheetValue(std::string("-"));
  else if (q == "KFact2") {
    if (v.fNenndaten.dpst2 > 0) value = v.fNenndaten.dpst2;
  } else
    return false;
  return true;
}

// Caption of one nominal-data row. It must follow the choices NDValue makes, since several rows
// change their meaning with the block or with the data at hand.
std::string NDTitle(const std::string& q, const TDataSheetSource& s, TBlock block,
                    const TVariante& v) {
  const TNominalData& nd = v.fNenndaten;
  const TPowerSystem pwr = v.fMotordaten.PwrSystem;
  // Three rows have a caption here. The others return an empty one, yet NominalDataValue still
  // counts them as answered.
  if (block == TBlock::NoMotor) {
    if (q == "N") return "n<sub>max</sub> [" + tr("U/min") + "]";
    if (q == "W") return "m [kg]";
    if (q == "KFact") return "k<sub>10</sub> [m\u00b2s/h]";
    return "";
  }
  if (q == "U") return "U [V]";
  if (q == "f") return "f [Hz]";
  // AC and EC print a power with a fixed kW caption. The remaining blocks, IEC and belt drive,
  // print the motor's output power, in kW or HP by the motor's power system.
  if (q == "P") {
    if (block == TBlock::AC) return "P<sub>e</sub> [kW]";
    if (block == TBlock::EC) return "P<sub>ed</sub> [kW]";
    return PowerWord(pwr, "P<sub>o</sub> [kW]", "P<sub>o</sub> [HP]");
  }
  if (q == "I") return "I<sub>N</sub> [A]";
  if (q == "N") return "n<sub>N</sub> [" + tr("U/min") + "]";
  if (q == "C") return block == TBlock::EC ? tr("Data @") + " [V]" : "C [\u00b5F]";
  if (q == "tR") return "t<sub>R</sub> [\u00b0C]";
  // The caption disappears together with its value, which NDValue leaves empty when dI is not
  // positive.
  if (q == "dI") return nd.dI > 0 ? "\u0394I" : "";
  if (q == "IAIN")
    return block != TBlock::AC && !nd.EffClass.empty() ? tr("Eff.-Klasse")
                                                       : "I<sub>A</sub> / I<sub>N</sub>";
  if (q == "IP") return "IP";
  if (q == "W") return "m [kg]";
  if (q == "KFact") {
    if (nd.KFactor > 0) return "k<sub>10</sub> [m\u00b2s/h]";
    // With no factor, one minimum pressure in either data set is enough to turn the row into a
    // pressure row. The second set counts only while connected: with dpst1 = 0 in the first set
    // and 40 in a connected second one, the caption names the pressure and the first column shows
    // a dash.
    const bool minPressure =
        nd.dpst1 > 0 || nd.dpst2 > 0 || (s.HasSecDS && (s.SecND.dpst1 > 0 || s.SecND.dpst2 > 0));
    return minPressure ? "p<sub>fs,min</sub> [" + Pres() + "]" : "k<sub>10</sub> [m\u00b2s/h]";
  }
  return "";
}

// Captions of the operating-point columns whose meaning depends on the drive. The volume and
// pressure captions do not, and stand in the general rules.
std::string IDTitle(const std::string& q, const TDataSheetSource& s, TBlock block,
                    const TVariante& v) {
  const TPowerSystem pwr = v.fMotordaten.PwrSystem;
  // Same symbol as in NDTitle, but the non-metric unit is BHP here and HP there.
  const std::string po = PowerWord(pwr, "P<sub>o</sub> [kW]", "P<sub>o</sub> [BHP]");
  if (q == "P") {
    if (block == TBlock::EC) return "P<sub>ed</sub> [kW]";
    if (block == TBlock::NoMotor)
      return PowerWord(pwr, "P<sub>a</sub> [kW]", "P<sub>a</sub> [BHP]");
    return "P<sub>e</sub> [kW]";
  }
  // This column holds either a current or an output power. An IEC fan shows the power as soon as
  // it has a motor ID, a belt drive always does, and AC and EC fans show the current.
  if (q == "I") {
    if (block == TBlock::IEC) return s.MotorID != 0 ? po : "I [A]";
    if (block == TBlock::BeltDrive) return po;
    // Without a motor record (ID below 1) the column is the current. With one, a stated frame size
    // makes it the motor's output power, and an empty frame size the input power.
    if (block == TBlock::NoMotor) {
      if (v.fMotordaten.ID < 1) return "I [A]";
      return !v.fMotordaten.Baugroesse.empty() ? po : "P<sub>e</sub> [kW]";
    }
    return "I [A]";
  }
  if (q == "N") return "n<sub>N</sub> [" + tr("U/min") + "]";
  if (q == "LwA") return MainSoundLabel(s) + " [" + SoundUnit() + "]";
  return "";
}

bool MotorValue(const std::string& name, const TMotorDaten& m, TSheetValue& value) {
  // Holds the untranslated words; the translation happens at each lookup, so the map may stay
  // static while the print language changes.
  static const std::map<std::string, std::string, std::less<>> titles = {
      {"Mot_ArtNo_Title", "Art.-Nr."},        {"Mot_Manu_Title", "Hersteller"},
      {"Mot_BG_Title", "Baugr\u00f6\u00dfe"}, {"Mot_Poles_Title", "Polzahl"},
      {"Mot_Class_Title", "Eff.-Klasse"},     {"Mot_BF_Title", "Bauform"},
      {"Mot_MotProt_Title", "Mot.Schutz"}};
  if (auto it = titles.find(name); it != titles.end()) return value = tr(it->second), true;
  if (name == "MotorDaten")
    value = tr("Motor Daten") + ":";
  else if (name == "Mot_eta_Title")
    value = std::string("\u03b7 [%]");
  else if (name == "Mot_Shaft_Title")
    value = std::string("\u00d8 [mm]");
  else if (name == "Mot_ArtNo_Value")
    value = StatedText(m.ArtNr);
  else if (name == "Mot_Manu_Value")
    value = StatedText(m.Hersteller);
  else if (name == "Mot_BG_Value")
    value = StatedText(m.Baugroesse);
  else if (name == "Mot_Poles_Value")
    value = StatedText(m.Polzahl);
  else if (name == "Mot_Class_Value")
    value = StatedText(m.EffKlasse);
  else if (name == "Mot_BF_Value")
    value = StatedText(m.Bauform);
  else if (name == "Mot_MotProt_Value")
    value = StatedText(MotorProtection(m.MotSchutz, tr));
  else if (name == "Mot_eta_Value")
    value = m.eta > 0 ? TSheetValue(m.eta * 100) : TSheetValue(std::string(NotStated()));
  else if (name == "Mot_Shaft_Value")
    value = m.DWelle > 0 ? TSheetValue(m.DWelle) : TSheetValue(std::string(NotStated()));
  else
    return false;
  return true;
}

// Belt-drive values from two sources: the stored result lines of the drive, and BeltDriveOP, the
// point of one fan. The set speed is the point's N, while the actual speed is the stored FANSPEED
// of the chosen pulleys.
bool BeltDriveValue(const TDataSheetSource& s, const std::string& name, const TVariante& v,
                    TSheetValue& value) {
  static const std::map<std::string, std::string, std::less<>> titles = {
      {"RiemenDaten", "Riemendaten"},
      {"BD_Type_Title", "Riementyp"},
      {"BD_Anzahl_Title", "Anzahl"},
      {"BD_ArtNo_Title", "Art.-Nr."},
      {"ventilatorseitig", "ventilatorseitig"},
      {"motorseitig", "motorseitig"},
      {"BD_Spannbuchse", "Spannbuchse"},
      {"BD_Scheibe", "Riemenscheibe"},
      {"RiemenWerte", "Werte f\u00fcr Riemenspannung"},
      {"BD_MinTrumInstall_Title", "Mindest-Trumkraft (statisch) je Riemen bei Erstmontage"},
      {"BD_MinTrumMaint_Title", "Mindest-Trumkraft (statisch) je Riemen bei Wartung"},
      {"BD_Eindruecktiefe_Title", "Eindr\u00fccktiefe des Trums"},
      {"BD_Pruefkraft_E_Title", "Pr\u00fcfkraft f\u00fcr Eindr\u00fccktiefe"},
      {"BD_Lagerlaufzeit_Title", "Lagerlebendsauer"}};
  // Variables that print a stored line's value unchanged, mapped to the key of that line. A key
  // missing from the result gives an empty text.
  static const std::map<std::string, std::string, std::less<>> keys = {
      {"BD_ActSpeed_Value", "FANSPEED"},
      {"BD_DiffSpeed_Value", "FANSPEEDDEV"},
      {"BD_Type_Value", "BELTTYPE"},
      {"BD_Anzahl_Value", "BELTCOUNT"},
      {"BD_Laenge_Value", "BELTLENGTH"},
      {"BD_ArtNo_Value", "ARTNOBELT"},
      {"BD_Achsenabstand_Value", "AXESDISTANCE"},
      {"BD_VentScheibe", "FANPULLEY"},
      {"BD_VentRSArtNo", "ARTNOFANPULLEY"},
      {"BD_VentBuchse", "FANSOCKET"},
      {"BD_VentSBArtNo", "ARTNOFANSOCKET"},
      {"BD_MotScheibe", "MOTPULLEY"},
      {"BD_MotRSArtNo", "ARTNOMOTPULLEY"},
      {"BD_MotBuchse", "MOTSOCKET"},
      {"BD_MotSBArtNo", "ARTNOMOTSOCKET"}};
  // Prefix, key, unit of the composed values.
  struct TComposed {
    const char* Prefix;
    const char* Key;
    const char* Unit;
  };
  // The stored number is framed by symbol and unit: TIEFE_E=5.2 prints as E with a subscript a,
  // then "=5.2 mm". The unit texts carry their own leading space. A missing key still leaves the
  // symbol and the unit standing.
  static const std::map<std::string, TComposed, std::less<>> composed = {
      {"BD_MinTrumInstall_Value", {"T<sub>a</sub>=", "INSTALLTENSION", " N"}},
      {"BD_MinTrumMaint_Value", {"T<sub>b</sub>=", "TENSION", " N"}},
      {"BD_Eindruecktiefe_Value", {"E<sub>a</sub>=", "TIEFE_E", " mm"}},
      {"BD_Pruefkraft_E_Value", {"f=", "TIEFE_F", " N"}},
      {"BD_Lagerlaufzeit_Value", {"L<sub>h10</sub>=", "BEARINGLIFE", " h"}}};
  // The prefix test accepts each name that starts with "BD_", even one no branch below handles.
  // Such a name is told apart only by running through the chain, which needs HasRTInfo;
  // KnownDataSheetVariable therefore depends on setting it in its probe.
  const bool known = name == "RiementriebDatenblatt" || titles.count(name) || keys.count(name) ||
                     composed.count(name) || name.rfind("BD_", 0) == 0;
  if (!known) return false;
  if (!s.HasRTInfo) return true;  // answered, but empty without a belt-drive result
  // the drive is designed for one fan: a group's sheet shows that fan's figures and says so
  const TOperatingPoint& op = s.BeltDriveOP;
  if (name == "RiementriebDatenblatt") {
    value = tr("Riementriebauslegung") + (s.FanCount > 1 ? " (" + tr("je Ventilator") + ")" : "");
    return true;
  }
  const TPowerSystem pwr = v.fMotordaten.PwrSystem;
  // The three tables have no name in common, so their order does not matter. What they do not hold
  // is composed below from units, translations or the point's figures.
  if (auto it = titles.find(name); it != titles.end())
    value = tr(it->second);
  else if (auto k = keys.find(name); k != keys.end())
    value = RTValue(s, k->second);
  else if (auto c = composed.find(name); c != composed.end())
    value = std::string(c->second.Prefix) + RTValue(s, c->second.Key) + c->second.Unit;
  else if (name == "BD_Airflow_Title")
    value = "q<sub>V</sub> [" + Flow() + "]";
  else if (name == "BD_statPress_Title")
    value = "p<sub>fs</sub> [" + Pres() + "]";
  else if (name == "BD_totPress_Title")
    value = "p<sub>f</sub> [" + Pres() + "]";
  else if (name == "BD_VentPower_Title")
    value = PowerWord(pwr, "P<sub>a</sub> [kW]", "P<sub>a</sub> [BHP]");
  else if (name == "BD_SetSpeed_Title")
    value = "n<sub>Set</sub> [" + tr("U/min") + "]";
  else if (name == "BD_ActSpeed_Title")
    value = "n<sub>Act</sub> [" + tr("U/min") + "]";
  else if (name == "BD_DiffSpeed_Title")
    value = std::string("\u0394n [%]");
  else if (name == "BD_Laenge_Title")
    value = tr("L\u00e4nge") + "[mm]";
  else if (name == "BD_Achsenabstand_Title")
    value = tr("Achsenabstand") + "[mm]";
  else if (name == "BD_SBArtNo")
    value = tr("Art.-Nr.") + "<sub>" + tr("Spannbuchse") + "</sub>";
  else if (name == "BD_RSArtNo")
    value = tr("Art.-Nr.") + "<sub>" + tr("Riemenscheibe") + "</sub>";
  else if (name == "BD_Position")
    value = s.SelRTPos;
  else if (name == "BD_Airflow_Value")
    value = op.Vol;
  else if (name == "BD_statPress_Value")
    value = op.dp;
  else if (name == "BD_totPress_Value")
    value = op.dp_tot;
  else if (name == "BD_VentPower_Value")
    value = op.PShaft;
  else if (name == "BD_SetSpeed_Value")
    value = op.N;
  else
    return false;
  return true;
}

}  // namespace

// Works on a copy, so the record passed in keeps its full precision. The loop runs over pointers
// into that copy to round six fields alike; fields not named here are passed on unchanged.
TERP PrintedErP(const TERP& erp) {
  TERP p = erp;
  for (double* value :
       {&p.AirFlow, &p.PressureStat, &p.PressureTot, &p.eta, &p.InputPower, &p.Lot11})
    *value = RoundSignificant(3, 0, *value);
  p.Velocity = RoundDecimals(2, 0, p.Velocity);  // as the operating point's
  return p;
}

// Sound power symbol with mounting and side as subscript, for example "frei,IN". IDTitle uses it
// for the sound column. An empty mounting leaves the comma in front of the side.
std::string MainSoundLabel(const TDataSheetSource& s) {
  return Globals().CurSoundPowerHtml + " <sub>" + s.MainMounting + "," + s.MainLWA + "</sub>";
}

// Answers the variables that depend on the drive. True means the name belongs to the current
// block, and value may still be untouched; on false value is never changed, which lets
// DataSheetValue call this over an earlier result.
bool NominalDataValue(const TDataSheetSource& s, const std::string& name, TSheetValue& value) {
  const TBlock block = BlockOf(s);
  if (block == TBlock::None || !s.Variant) return false;
  const TVariante& v = *s.Variant;
  const TNominalData& nd = v.fNenndaten;
  // Cuts head and tail off the name and puts the middle into q: "ND_KFact_Title" has 14
  // characters, less 3 and 6 leaves "KFact". The middle must not be empty, and q is written only
  // on a match.
  auto strip = [&name](const char* head, const char* tail, std::string& q) {
    const std::size_t h = std::char_traits<char>::length(head),
                      t = std::char_traits<char>::length(tail);
    if (name.size() <= h + t || name.compare(0, h, head) != 0 ||
        name.compare(name.size() - t, t, tail) != 0)
      return false;
    q = name.substr(h, name.size() - h - t);
    return true;
  };
  std::string q;
  if (strip("ND_", "_Title", q)) {
    // The list decides whether a title is known, because NDTitle returns an empty text both for an
    // unknown row and for a row without caption. A title beginning with ND_ that is not listed
    // ends the search here.
    static const char* const kTitles[] = {"U",  "f",  "P",    "I",  "N", "C",
                                          "tR", "dI", "IAIN", "IP", "W", "KFact"};
    for (const char* t : kTitles)
      if (q == t) return value = NDTitle(q, s, block, v), true;
    return false;
  }
  // Only these four names are taken. The other ID_ titles, such as ID_V_Title, have general rules,
  // and claiming them here would replace those texts in DataSheetValue.
  if (strip("ID_", "_Title", q) && (q == "P" || q == "I" || q == "N" || q == "LwA"))
    return value = IDTitle(q, s, block, v), true;
  if (strip("ND_", "_Value", q)) {
    // The block without motor has its own rows and must leave before the checks below, which would
    // read ratings of a motor.
    if (block == TBlock::NoMotor) return NoMotorND(q, s, v, value);
    if (q == "IP") return value = nd.IP.empty() ? std::string("-") : nd.IP, true;
    // A weight marked approximate gets a leading "~" for AC fans only and becomes a text by that;
    // otherwise it stays a number.
    if (q == "W") {
      if (v.FanWeight <= 0)
        value = std::string("-");
      else if (block == TBlock::AC && v.ApproWeight)
        value = "~" + Txt(v.FanWeight);
      else
        value = v.FanWeight;
      return true;
    }
    // The motor's own weight is a row of the belt-drive sheet alone. For other blocks the name
    // goes on to NDValue, which does not know it and returns false.
    if (q == "WMot" && block == TBlock::BeltDrive)
      return value = v.fMotordaten.Gewicht > 0 ? TSheetValue(v.fMotordaten.Gewicht)
                                               : TSheetValue(std::string("-")),
             true;
    return NDValue(q, nd, block, block == TBlock::EC, nd.KFactor, value);
  }
  // The columns of the second data set. They cannot match the "ND_" head above, as their third
  // character is a C. Protection class and weight have no second column and are refused.
  if (strip("NDC_", "_Value", q)) {
    if (q == "IP" || q == "W") return false;
    // A fan without motor has no EC or AC block of its own, so the type of the connected data set
    // decides whether row C holds a voltage or a capacitance.
    const bool ecVolt = block == TBlock::NoMotor ? s.SecMotorType == "EC" : block == TBlock::EC;
    return NDValue(q, s.SecND, block == TBlock::NoMotor ? TBlock::EC : block, ecVolt, nd.KFactor,
                   value);
  }
  // Separate motor data exist only for the IEC, belt-drive and motorless blocks; for AC and EC
  // fans these names stay unanswered.
  if (block != TBlock::AC && block != TBlock::EC && MotorValue(name, v.fMotordaten, value))
    return true;
  if (block == TBlock::BeltDrive) return BeltDriveValue(s, name, v, value);
  return false;
}

// Tells whether some fan could give the name an answer, not whether the current one does.
// DataSheetValue returns an empty text for unknown names and for empty answers alike, so this is
// the way to tell them apart.
bool KnownDataSheetVariable(const std::string& name) {
  TSheetValue value;
  if (Rules().count(name) || name == "CurPage" || SameTextAZ(name, "ERP_Daten")) return true;
  // The probe is kept between calls and changed by them, so calls must not overlap on several
  // threads. Leftovers do no harm within one thread: motor type, ID and belt flag are set anew
  // before each lookup that reads them.
  static TDataSheetSource probe;
  if (GridValue(probe, name, value)) return true;
  // Only its presence matters: NominalDataValue refuses a source without a variant. Its figures
  // are never used, as just the true or false of the lookup counts.
  static TVariante variant(static_cast<TQmADOCom*>(nullptr));
  probe.Variant = &variant;
  probe.HasRTInfo = true;
  // The combinations are meant to reach the different blocks of BlockOf. IEC is listed with two
  // IDs because the ID is tested there, and the loop below adds the belt flag, which matters for
  // IEC alone.
  const std::pair<const char*, int> kinds[] = {{"AC", 0}, {"EC", 0}, {"IEC", 1}, {"IEC", 100}};
  for (const auto& [motor, id] : kinds) {
    probe.MotorType = motor;
    probe.MotorID = id;
    for (bool belt : {false, true}) {
      probe.BeltDriven = belt;
      if (NominalDataValue(probe, name, value)) return true;
    }
  }
  return false;
}

// The entry point for one variable. pageIndex counts from 0 and is used by "CurPage" alone: with
// FirstReportPage 4 the first page prints 4 + 0 + 1 = 5.
TSheetValue DataSheetValue(const TDataSheetSource& s, const std::string& name, int pageIndex) {
  // Starts as an empty text because the lookups may recognise a name without setting value, and an
  // unknown name changes nothing either.
  TSheetValue value = std::string();
  if (auto it = Rules().find(name); it != Rules().end())
    value = it->second(s);
  else if (name == "CurPage")
    value = static_cast<double>(s.FirstReportPage + pageIndex + 1);
  else if (SameTextAZ(name, "ERP_Daten")) {
    // The heading follows the efficiency rating in force. Only the default case mentions "je
    // Ventilator", when the variant adds up several fans while its record describes one of them.
    switch (Globals().EffRating) {
      case efFEI:
        value = tr("Fan Energy Index") + ":";
        break;
      case efNCC:
        value = tr("NCC - Daten") + ":";
        break;
      default:
        value = GridFans(s) > 1 ? tr("ERP - Daten") + " " + tr("je Ventilator") + ":"
                                : tr("ERP - Daten") + ":";
        break;
    }
  } else
    GridValue(s, name, value);
  // Runs after each of the branches above, not only when they found nothing, so a name answered in
  // both places prints the drive's value. The result can be ignored because a false leaves value
  // as it is.
  NominalDataValue(s, name, value);
  return value;
}

}  // namespace zephra::viewer
