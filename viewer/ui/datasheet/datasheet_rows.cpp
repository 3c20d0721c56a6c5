/*
 * Feeds the tables of the printed data sheet row by row from the data sheet source. The
 * constructor gives a set of report datasets their callbacks: OnFirst places a cursor or fills a
 * queue, OnEof tests it, OnValue answers a field by name, and OnNext moves on. The value methods
 * further down read the current row and the program-wide print options and return text or numbers,
 * with an empty string for a field they do not know. The callbacks share the cursors held in this
 * object, so one dataset cannot be walked twice at the same time, and a walk has to start with
 * OnFirst.
 */
#include "viewer/ui/datasheet/datasheet_rows.h"

#include <algorithm>
#include <cstdlib>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/sound_levels.h"
#include "engine/specific_fan_power.h"
#include "engine/variants.h"
#include "viewer/core/datasheet_values.h"

namespace zephra::viewer {

namespace {

using report::TReportValue;

// Translates into the print language, which is read at each call, so a changed setting shows in
// the next value asked for.
std::string tr(const std::string& text) { return TranslateTextTo(text, Globals().PrintLanguage); }
// The unit texts are taken from the program settings as they stand. The figures printed beside
// them come from the source without conversion here, so both must already be in the same unit.
std::string Flow() { return Globals().CurAirflowUnit; }
std::string Pres() { return Globals().CurPressureUnit; }

// Discounts depend on prices: with Price off, DiscountsPrinted is false whatever the Discount
// option says.
bool PricesPrinted() { return Globals().DataSheetPrintOptions.Price; }
bool DiscountsPrinted() { return PricesPrinted() && Globals().DataSheetPrintOptions.Discount; }

// Title, unit and value of one table row.
TReportValue Pick(const std::string& field, std::string title, std::string unit,
                  TReportValue value) {
  // The caller has already built title, unit and value; the field name just selects one of them. A
  // name other than these three prints as empty text.
  if (field == "Title") return title;
  if (field == "Unit") return unit;
  if (field == "Value") return value;
  return std::string();
}

bool IsIEC(const std::string& motorType) { return motorType == "IEC"; }

// The extra charts of the mask, lowest bit first.
constexpr const char* kChartNames[] = {"StatEta", "Power", "Noise", "Speed", "Current"};

}  // namespace

// The callbacks hold this object's address, and those of the octave tables also hold references to
// its cursors. A copied or moved object would carry callbacks that still work on the old one.
TDataSheetRows::TDataSheetRows(const TDataSheetSource& source) : s_(source) {
  UDS_OPoints.OnFirst = [this] { opvIndex_ = 0; };
  UDS_OPoints.OnNext = [this] { ++opvIndex_; };
  // The vector access in OnValue is unchecked, so OnEof has to be asked after each move and before
  // a value is read. With three entries the cursor runs over 0, 1 and 2, and 3 is the end; an
  // empty list ends at once.
  UDS_OPoints.OnEof = [this] { return opvIndex_ >= static_cast<int>(OP_PrintValues.size()); };
  UDS_OPoints.OnValue = [this](const std::string& f) {
    return OPValue(OP_PrintValues[opvIndex_], f);
  };

  UDS_ErPData.OnFirst = [this] { epvIndex_ = 0; };
  UDS_ErPData.OnNext = [this] { ++epvIndex_; };
  UDS_ErPData.OnEof = [this] { return epvIndex_ >= static_cast<int>(ErP_PrintValues.size()); };
  UDS_ErPData.OnValue = [this](const std::string& f) {
    return ErPValue(ErP_PrintValues[epvIndex_], f);
  };

  // Position -1 stands for the fan's own article, printed ahead of the accessories at 0 and up.
  // Without a fan article the walk starts at the first accessory worth printing, and those
  // included in the fan are left out.
  Accessories.OnFirst = [this] {
    if (s_.SelFanArticle) {
      curBoMItem_ = -1;
      return;
    }
    curBoMItem_ = 0;
    SkipArticles(true);
  };
  // From -1 this moves to accessory 0 and then on to the next printable one. Included accessories
  // are passed over just when there is no fan article, the same rule as in OnFirst.
  Accessories.OnNext = [this] {
    ++curBoMItem_;
    SkipArticles(!s_.SelFanArticle);
  };
  // This test also sets PrintColor for the row about to print, so it must run after each move and
  // before the row is drawn. An article that is both alternative and included gets the alternative
  // colour.
  Accessories.OnEof = [this] {
    if (curBoMItem_ >= AccessoryCount()) return true;
    const TAccessorie* a = Article(curBoMItem_);
    PrintColor = a && a->Alternative ? kRowAlternative : a && a->AccIncluded ? kRowIncluded : 0;
    return false;
  };
  Accessories.OnValue = [this](const std::string& f) { return ArticleValue(f); };

  // Unlike the cursor datasets, this one is a queue that OnNext uses up, so a second pass needs
  // OnFirst to fill it again.
  Charts.OnFirst = [this] {
    // Emptied first: a preparation cut short must not leave its charts for the next sheet.
    ChartList.clear();
    // The option is a bit mask written as five binary digits, highest bit first, so bit n sits at
    // position 4 - n. For example 5 gives 00101: bits 0 and 2 are set, and StatEta and Noise are
    // queued. A string of another length selects no chart, which keeps the index in range.
    const std::string mask = IntToBinStr(std::abs(Globals().DataSheetPrintOptions.AddCharts), 5);
    for (int bit = 0; bit < 5; ++bit)
      if (mask.size() == 5 && mask[4 - bit] == '1') ChartList.push_back(kChartNames[bit]);
  };
  Charts.OnNext = [this] {
    if (!ChartList.empty()) ChartList.pop_front();
  };
  Charts.OnEof = [this] { return ChartList.empty(); };
  Charts.OnValue = [this](const std::string& f) { return ChartValue(f); };

  OctaveBands.OnFirst = [this] {
    OctaveList.clear();
    // With the option off the queue stays empty, so OnEof is true at once and no octave charts
    // print.
    if (!Globals().DataSheetPrintOptions.OctaveBands) return;
    const char* const names[] = {"OctIN", "OctOUT", "OctCAS"};
    // The names stand in the order of the HasOctaveSpectra flags: index 0 is the inlet, 1 the
    // outlet and 2 the casing. Reordering one without the other would put a chart under the wrong
    // title.
    for (int i = 0; i < 3; ++i)
      if (s_.HasOctaveSpectra[i]) OctaveList.push_back(names[i]);
  };
  OctaveBands.OnNext = [this] {
    if (!OctaveList.empty()) OctaveList.pop_front();
  };
  OctaveBands.OnEof = [this] { return OctaveList.empty(); };
  OctaveBands.OnValue = [this](const std::string& f) -> TReportValue {
    // Reading the front of an empty queue is undefined, so a value asked for after the end is
    // answered with empty text.
    if (OctaveList.empty()) return std::string();
    const std::string& o = OctaveList.front();
    if (f == "ChartTitle")
      return Globals().CurSoundPowerText + (o == "OctIN"    ? "(in)"
                                            : o == "OctOUT" ? "(out)"
                                                            : "(cas)");
    if (f == "LeftAxis") return "[" + Globals().CurSoundUnit + "]";
    if (f == "BottomAxis") return "[" + tr("Hz") + "]";
    return std::string();
  };

  IntersectionData.OnFirst = [this] { interIndex_ = 0; };
  IntersectionData.OnNext = [this] { ++interIndex_; };
  IntersectionData.OnEof = [this] {
    return interIndex_ >= static_cast<int>(s_.MyInterSections.size());
  };
  IntersectionData.OnValue = [this](const std::string& f) { return IntersectionValue(f); };

  TLSSteps.OnFirst = [this] { tlsIndex_ = 0; };
  TLSSteps.OnNext = [this] { ++tlsIndex_; };
  // The variant is tested first because the step list is reached through it; without a variant the
  // table has no rows.
  TLSSteps.OnEof = [this] {
    return !s_.Variant || tlsIndex_ >= static_cast<int>(s_.Variant->TLSDaten.TSteps.size());
  };
  TLSSteps.OnValue = [this](const std::string& f) { return TLSValue(f); };

  // The octave tables end at their first row without caption; a table without rows
  // prints no column titles either.
  auto octaveTable = [this](report::TUserDataset& set, int& cursor,
                            const std::vector<TOctaveRow>& rows, bool combi) {
    // Position -1 is the row of column titles. An empty table starts at 0 instead, which already
    // equals its size, so OnEof ends it before the titles.
    set.OnFirst = [&cursor, &rows] { cursor = rows.empty() ? 0 : -1; };
    set.OnNext = [&cursor, &rows] {
      ++cursor;
      // Jumping to the size makes OnEof true. With captions A, empty, C the cursor goes -1, 0 and
      // then 3, so the third row is not printed although it has a caption.
      if (cursor < static_cast<int>(rows.size()) && rows[cursor].Caption.empty())
        cursor = static_cast<int>(rows.size());
    };
    set.OnEof = [&cursor, &rows] { return cursor >= static_cast<int>(rows.size()); };
    set.OnValue = [this, &cursor, &rows, combi](const std::string& f) {
      return OctaveValue(rows, cursor, combi, f);
    };
  };
  // The callbacks keep references to the vector and the cursor, not copies, so they stay valid
  // after the helper returns, and rows refilled in the same vector are seen on the next walk.
  octaveTable(Oktaven, curOctBand_, s_.Octaves, false);
  octaveTable(Oktaven_Combi, curOctCombi_, s_.ConnOctaves, true);
}

// The strings are the names the datasets carry in the report. They do not follow the member names,
// so renaming a member must leave its string alone.
void TDataSheetRows::AddTo(report::TReport& report) {
  report.AddDataset("UDS_OPoints", UDS_OPoints);
  report.AddDataset("UDS_ErPData", UDS_ErPData);
  report.AddDataset("Accessories", Accessories);
  report.AddDataset("Charts", Charts);
  report.AddDataset("OctaveBands", OctaveBands);
  report.AddDataset("IntersectionData", IntersectionData);
  report.AddDataset("TLSSteps", TLSSteps);
  report.AddDataset("Oktaven", Oktaven);
  report.AddDataset("Oktaven_Combi", Oktaven_Combi);
}

// Several entries share one figure and differ just in symbol: efs and edfs both print eta_stat, Pe
// and Ped both print P. The choice between them is made when OP_PrintValues is filled.
TReportValue TDataSheetRows::OPValue(TPrintValueOP m, const std::string& f) const {
  const TOperatingPoint& op = s_.MainOP;
  // This switches the unit text alone; PShaft is printed as stored. Without a variant the unit is
  // kW.
  const bool hp = s_.Variant && s_.Variant->fMotordaten.PwrSystem == puHP;
  const std::string shaftUnit = hp ? "BHP" : "kW";
  const std::string pct = "%";
  switch (m) {
    case TPrintValueOP::pvOP_None:
      return Pick(f, "", "", std::string());
    case TPrintValueOP::pvOP_qv:
      return Pick(f, "q<sub>V</sub>", Flow(), op.Vol);
    case TPrintValueOP::pvOP_pfs:
      return Pick(f, "p<sub>fs</sub>", Pres(), op.dp);
    case TPrintValueOP::pvOP_pfd:
      return Pick(f, "p<sub>fd</sub>", Pres(), op.dp_dyn);
    case TPrintValueOP::pvOP_efs:
      return Pick(f, "\u03b7<sub>e,fs</sub>", pct, op.eta_stat);
    case TPrintValueOP::pvOP_ef:
      return Pick(f, "\u03b7<sub>e,tot</sub>", pct, op.eta_tot);
    case TPrintValueOP::pvOP_edfs:
      return Pick(f, "\u03b7<sub>ed,fs</sub>", pct, op.eta_stat);
    case TPrintValueOP::pvOP_edf:
      return Pick(f, "\u03b7<sub>ed,tot</sub>", pct, op.eta_tot);
    case TPrintValueOP::pvOP_I:
      return Pick(f, "I", "A", op.I);
    case TPrintValueOP::pvOP_n:
      return Pick(f, "n", tr("U/min"), op.N);
    case TPrintValueOP::pvOP_Pe:
      return Pick(f, "P<sub>e</sub>", "kW", op.P);
    case TPrintValueOP::pvOP_Ped:
      return Pick(f, "P<sub>ed</sub>", "kW", op.P);
    case TPrintValueOP::pvOP_Po:
      return Pick(f, "P<sub>o</sub>", shaftUnit, op.PShaft);
    case TPrintValueOP::pvOP_Pa:
      return Pick(f, "P<sub>a</sub>", shaftUnit, op.PShaft);
    case TPrintValueOP::pvOP_Lw:
      return Pick(f, MainSoundLabel(s_), Globals().CurSoundUnit, op.Lw);
    // The four control entries print the same Control figure as a voltage or a frequency. Which of
    // them fits the fan is settled by the list, not here.
    case TPrintValueOP::pvOP_ctVolt:
      return Pick(f, "U", "V", op.Control);
    case TPrintValueOP::pvOP_ctFU:
      return Pick(f, tr("f<sub>FU</sub>"), "Hz", op.Control);
    case TPrintValueOP::pvOP_ctVC:
      return Pick(f, "U<sub>C</sub>", "V", op.Control);
    case TPrintValueOP::pvOP_ctFreq:
      return Pick(f, "f", "Hz", op.Control);
    case TPrintValueOP::pvOP_v:
      return Pick(f, "v", s_.VelocityUnit, op.Velocity);
    case TPrintValueOP::pvOP_vAB:
      return Pick(f, "v<sub>AB</sub>", s_.VelocityUnit, std::string());
    case TPrintValueOP::pvOP_SFP:
      // at no airflow there is no SFP: a dash as for other figures the sheet has none of
      if (!HasSFP(op.Vol)) return Pick(f, "SFP", "", std::string("-"));
      return Pick(f, "SFP", "Ws/m\u00b3", op.SFP);
    case TPrintValueOP::pvOP_FEI:
      return Pick(f, "FEI", "", op.FEI);
    case TPrintValueOP::pvOP_maxFU:
      // The limit comes from the motor data and not from the operating point; without a variant 0
      // is formatted.
      return Pick(f, tr("f<sub>FU (max)</sub>"), "Hz",
                  FormatDecimals(0, 0, false, s_.Variant ? s_.Variant->fMotordaten.maxF : 0));
    case TPrintValueOP::pvOP_FMT:
      return Pick(f, "t<sub>R, OP</sub>", "\u00b0C", op.FMT);
    case TPrintValueOP::pvOP_pDuese:
      return Pick(f, "p<sub>" + tr("D\u00fcse") + "</sub>", Pres(), op.dp_Inlet);
  }
  return std::string();
}

// The figures come from the variant's ErP data as PrintedErP returns them; without a variant an
// empty TERP goes through the same path, so no null check is needed in the cases.
TReportValue TDataSheetRows::ErPValue(TPrintValueErP m, const std::string& f) const {
  const TERP e = PrintedErP(s_.Variant ? s_.Variant->fNenndaten.ERP : TERP());
  // FEI and the NCC efficiency belong to the operating point, not to the ErP data. They print just
  // while that point is fixed; otherwise title and unit stand beside a blank value.
  const TReportValue fixedFEI =
      s_.Arretiert ? TReportValue(s_.MainOP.FEI) : TReportValue(std::string());
  const TReportValue fixedNCC =
      s_.Arretiert ? TReportValue(s_.MainOP.etaNCC) : TReportValue(std::string());
  switch (m) {
    case TPrintValueErP::pvErP_None:
      return Pick(f, "", "", std::string());
    case TPrintValueErP::pvErP_qv:
      return Pick(f, "q<sub>V</sub>", Flow(), e.AirFlow);
    case TPrintValueErP::pvErP_pfs:
      return Pick(f, "p<sub>fs</sub>", Pres(), e.PressureStat);
    case TPrintValueErP::pvErP_pf:
      return Pick(f, "p<sub>f</sub>", Pres(), e.PressureTot);
    case TPrintValueErP::pvErP_efs:
      return Pick(f, "\u03b7<sub>fs</sub>", "%", e.eta);
    case TPrintValueErP::pvErP_ef:
      return Pick(f, "\u03b7<sub>tot</sub>", "%", e.eta);
    case TPrintValueErP::pvErP_Pe:
      return Pick(f, "P<sub>e</sub>", tr("kW"), e.InputPower);
    case TPrintValueErP::pvErP_Ped:
      return Pick(f, "P<sub>ed</sub>", tr("kW"), e.InputPower);
    case TPrintValueErP::pvErP_n:
      return Pick(f, "n", tr("U/min"), double(e.rpm));
    case TPrintValueErP::pvErP_GradeN:
      // the efficiency grade is a plain number: its symbol is no unit
      return Pick(f, "N", "", double(e.Grade_N));
    case TPrintValueErP::pvErP_v:
      return Pick(f, "v", s_.VelocityUnit, e.Velocity);
    case TPrintValueErP::pvErP_Lot11:
      return Pick(f, "\u03b7<sub>fs</sub> " + tr("Lot11"), "%", e.Lot11);
    case TPrintValueErP::pvErP_TLot11:
      // The entries for regulations and standards are heading rows: a title with neither unit nor
      // value.
      return Pick(f, tr("(EU) Nr.") + " 327/2011 (" + tr("Lot11") + ")", "", std::string());
    case TPrintValueErP::pvErP_TLot6:
      return Pick(f, tr("(EU) Nr.") + " 1253/2014 (" + tr("Lot6") + ")", "", std::string());
    case TPrintValueErP::pvErP_TFEI:
      return Pick(f, tr("gem\u00e4\u00df AMCA 208-18"), "", std::string());
    case TPrintValueErP::pvErP_FEI:
      return Pick(f, "FEI", "", fixedFEI);
    case TPrintValueErP::pvErP_TNCC:
      return Pick(f, tr("gem\u00e4\u00df NCC 2022"), "", std::string());
    case TPrintValueErP::pvErP_EtaNCC:
      return Pick(f, "\u03b7<sub>min</sub>", "%", fixedNCC);
  }
  return std::string();
}

// A negative index gives the fan article, which may be null, and an index past the end or a
// missing variant gives null, so callers have to check the result.
const TAccessorie* TDataSheetRows::Article(int index) const {
  if (index < 0) return s_.SelFanArticle;
  if (!s_.Variant || index >= s_.Variant->Accessories().Count()) return nullptr;
  return s_.Variant->Accessories().GetItem(index);
}

int TDataSheetRows::AccessoryCount() const {
  return s_.Variant ? s_.Variant->Accessories().Count() : 0;
}

// The search begins at the current position, so a caller that wants the next article must advance
// first. Take quantities 0, 2 (included) and 1, starting at 0: it stops at index 1, or at 2 when
// included ones are skipped. If nothing fits, the cursor ends at the count, which OnEof reads as
// the end.
void TDataSheetRows::SkipArticles(bool skipIncluded) {
  while (curBoMItem_ < AccessoryCount()) {
    const TAccessorie* a = Article(curBoMItem_);
    if (a && a->Anzahl > 0 && !(skipIncluded && a->AccIncluded)) return;
    ++curBoMItem_;
  }
}

TReportValue TDataSheetRows::ArticleValue(const std::string& f) const {
  const TAccessorie* a = Article(curBoMItem_);
  if (!a) return std::string();
  const double discount = s_.Variant ? s_.Variant->Discount() : 0;
  // A negative price means there is none to show, and an included article has none of its own. In
  // both cases the single price and discount columns stay blank.
  const bool priced = !a->AccIncluded && a->Price >= 0;
  if (f == "ArtNo") return (a->ArtType == atCAcc || a->ArtType == atSAcc ? "*" : "") + a->ArtNo;
  if (f == "ArtName") {
    std::string name = !a->LangID.empty() ? tr(a->LangID) : a->Bezeichnung;
    // Matches types that begin with CASE in upper or lower case; their dimensions are added to the
    // name.
    if (UpperCaseAZ(a->AccType).rfind("CASE", 0) == 0) {
      double length = a->Depth;
      // A SELLENGTH= entry replaces the depth as the printed length, and the last one wins. The
      // key is ten characters long, so the second substr starts right behind it and is reached
      // only when the line has at least that many.
      for (const std::string& line : a->SpecialInfo)
        if (SameTextAZ(line.substr(0, 10), "SELLENGTH="))
          length = ParseFloatDef(line.substr(10), length);
      const bool inch = s_.FGDaten.GeoSystem == gsinch;
      auto size = [inch](double mm) {
        // The sizes are held in millimetres and divided by 25.4 for the inch system, so 508 mm
        // prints as 20 inch.
        return inch ? FormatDecimals(3, 0, false, mm / 25.4) : FloatToStr(mm);
      };
      name += " (" + TranslateText("HxBxL") + ": " + size(a->Height) + " x " + size(a->Width) +
              " x " + size(length) + (inch ? " inch)" : " mm)");
    }
    return name;
  }
  if (f == "Quantity")
    return a->AccIncluded ? TReportValue(std::string()) : TReportValue(double(a->Anzahl));
  // With the discount column shown, this is the price before discount; without it the discount is
  // already taken off, so that the columns still add up. At price 100, 10 % discount and quantity
  // 2 the row reads 100, 10 %, 180, or else 90 and 180.
  if (f == "SinglePrice") {
    if (!PricesPrinted() || !priced) return std::string();
    return DisplayPrice(DiscountsPrinted() ? a->Price : a->SalePrice(discount), s_.Currency);
  }
  // The article's own maximum caps the discount: 30 % on an article limited to 20 prints 20 %.
  if (f == "Discount") {
    if (!DiscountsPrinted() || !priced || !a->Rabattfaehig) return std::string();
    return FloatToStr(std::min(discount, a->max_Rabatt)) + " %";
  }
  if (f == "Price") {
    std::string value;
    if (PricesPrinted())
      value = a->Price >= 0 ? DisplayPrice(a->SalePrice(discount) * a->Anzahl, s_.Currency)
                            : tr("auf Anfrage");
    // These words replace the amount and print even when prices are switched off. Alternative is
    // tested first, so it wins over an included article.
    if (a->Alternative)
      value = tr("Alternative");
    else if (a->AccIncluded)
      value = tr("enthalten");
    return value;
  }
  return std::string();
}

TReportValue TDataSheetRows::ChartValue(const std::string& f) const {
  if (ChartList.empty()) return std::string();
  const std::string& c = ChartList.front();
  const std::string& motor = s_.MotorType;
  // An unknown motor type leaves the left axis blank, because its symbols depend on the type; the
  // chart title still prints.
  const bool ec = motor == "EC", known = motor == "AC" || ec || IsIEC(motor);
  const TMotorDaten* m = s_.Variant ? &s_.Variant->fMotordaten : nullptr;
  const bool hp = m && m->ID > 0 && !m->Baugroesse.empty() && m->PwrSystem == puHP;
  if (f == "BottomAxis") return "qV [" + Flow() + "]";
  if (f == "Density") return DataSheetValue(s_, "User_Density");
  const bool title = f == "ChartTitle";
  // Past this point the field is either the title or the left axis of a known motor, which is why
  // the branches below test nothing but title.
  if (!title && (f != "LeftAxis" || !known)) return std::string();
  if (c == "StatEta")
    return title ? tr("stat. Wirkungsgrad")
           : ec  ? "\u03b7<sub>ed,fs</sub> [%]"
                 : "\u03b7<sub>e,fs</sub> [%]";
  if (c == "Power")
    return title ? tr("Eingangsleistung") : ec ? "P<sub>ed</sub> [kW]" : "P<sub>e</sub> [kW]";
  if (c == "Noise") {
    if (title) return tr("Schallleistung");
    // The general sound power symbol stands in when the source has no MainLWA text.
    if (s_.MainLWA.empty())
      return Globals().CurSoundPowerHtml + " [" + Globals().CurSoundUnit + "]";
    return MainSoundLabel(s_) + " [" + Globals().CurSoundUnit + "]";
  }
  if (c == "Speed") return title ? tr("Drehzahl") : "n [" + TranslateText("U/min") + "]";
  // For IEC motors this chart shows shaft power instead of current, so title, symbol and unit
  // change together. With motor data present the symbol is P<sub>o</sub>, otherwise a plain P, and
  // BHP replaces kW for a motor in the horsepower system.
  if (c == "Current") {
    if (title) return IsIEC(motor) ? tr("Wellenleistung") : tr("Strom");
    if (!IsIEC(motor)) return std::string("I [A]");
    return std::string(m && m->ID > 0 ? "P<sub>o</sub>" : "P") + (hp ? " [BHP]" : " [kW]");
  }
  return std::string();
}

// Serves both octave tables. In Items, 0 is the sum and 1 to 8 are the bands; from 10 on the
// meaning depends on the table: the data set name in the combined one, the distance columns in the
// other.
TReportValue TDataSheetRows::OctaveValue(const std::vector<TOctaveRow>& rows, int row, bool combi,
                                         const std::string& f) const {
  static const char* const kBands[] = {"63Hz", "125Hz", "250Hz", "500Hz",
                                       "1KHz", "2KHz",  "4KHz",  "8KHz"};
  static const char* const kBandTitles[] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz",
                                            "1 kHz", "2 kHz",  "4 kHz",  "8 kHz"};
  if (row < 0) {  // the header row
    if (combi && f == "Datensatz") return tr("Datensatz");
    if (f == "LWA_Typ") return tr("Frequenz");
    if (f == "Summe") return std::string("\u03a3");
    for (int i = 0; i < 8; ++i)
      if (f == kBands[i])
        return i == 0 && !combi && !s_.f63HzFound ? std::string() : std::string(kBandTitles[i]);
    // The combined table has no distance columns, so their titles are left blank here and their
    // cells further down.
    if (combi) return std::string();
    if (f == "LPA_Typ") return tr("Entfernung");
    if (f == "LPA1m") return std::string("1 m");
    if (f == "LPAxm") return s_.LpAxm + " m";
    return std::string();
  }
  if (row >= static_cast<int>(rows.size())) return std::string();
  const TOctaveRow& r = rows[row];
  // A row may hold fewer items than the table has columns; the missing ones print as empty text.
  auto item = [&r](std::size_t i) { return i < r.Items.size() ? r.Items[i] : std::string(); };
  if (combi && f == "Datensatz") return item(10);
  if (f == "LWA_Typ") return r.Caption;
  if (f == "Summe") return item(0);
  // the 63 Hz cells print under their heading only: without a 63 Hz level the heading is
  // blank, and so is the column below it (the view's "-" would stand under nothing)
  if (f == kBands[0] && !combi && !s_.f63HzFound) return std::string();
  // The band at index i sits one further in Items because the sum comes first: 250Hz has index 2
  // and is read from item 3.
  for (int i = 0; i < 8; ++i)
    if (f == kBands[i]) return item(i + 1);
  if (combi) return std::string();
  if (f == "LPA_Typ") return item(10);
  if (f == "LPA1m") return item(11);
  if (f == "LPAxm") return item(12);
  return std::string();
}

TReportValue TDataSheetRows::IntersectionValue(const std::string& f) const {
  if (interIndex_ < 0 || interIndex_ >= static_cast<int>(s_.MyInterSections.size()))
    return std::string();
  const TIntersection& r = s_.MyInterSections[interIndex_];
  if (f == "Name") return CurveLegendText(r.Name, Globals().PrintLanguage);
  if (f == "Airflow") return RoundDecimals(3, 2, r.Airflow);
  if (f == "Pressure")
    return s_.UnitSystem == 0 ? RoundDecimals(0, 2, r.statPres) : RoundDecimals(3, 2, r.statPres);
  if (f == "Power") return RoundDecimals(3, 1, r.Power);
  // With motor data present the column carries the shaft power, otherwise the current, each with
  // its own rounding.
  if (f == "Current") {
    if (s_.Variant && s_.Variant->fMotordaten.ID >= 1) return RoundDecimals(3, 1, r.ShaftPower);
    return RoundDecimals(2, 1, r.Current);
  }
  if (f == "Speed") return RoundDecimals(0, 0, r.Speed);
  if (f == "Noise") return ShownSoundLevel(r.Noise);
  return std::string();
}

// Repeats the OnEof test, so a value asked for without a variant or past the last step gives empty
// text instead of a bad access.
TReportValue TDataSheetRows::TLSValue(const std::string& f) const {
  if (!s_.Variant || tlsIndex_ >= static_cast<int>(s_.Variant->TLSDaten.TSteps.size()))
    return std::string();
  const TTLSStep& t = s_.Variant->TLSDaten.TSteps[tlsIndex_];
  if (f == "Step") return double(t.Step);
  if (f == "Airflow") return t.Airflow;
  if (f == "Noise5m") return t.Noise;
  if (f == "NoiseXm") return RoundDecimals(1, 0, t.NoiseAtX);
  if (f == "HeatPower") return t.HeatPower;
  if (f == "DataSet1") return t.DataSet1;
  if (f == "DataSet2") return t.DataSet2;
  if (f == "DataSet3") return t.DataSet3;
  return std::string();
}

}  // namespace zephra::viewer
