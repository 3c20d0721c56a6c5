/*
 * Carries a variant's technical data, the look of its curves and the two line factors between the
 * engine's objects and editable texts. One binding table ties edit names to variant fields and
 * drives filling, reading back and carrying changes over to a newly loaded variant; a second table
 * gives the form's labels and number ranges. Reading back and applying do not test ranges, so
 * Refusal has to be asked before ReadSurface or Apply. The curve rows are matched by position, so
 * ReadLineData relies on the same curve order that FillLineData saw.
 */
#include "calc/model/data_change.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Where an edit's text lives: a text or a number of the variant or of its nominal data.
struct TBinding {
  // Each binding sets exactly one of the four member pointers below. The loops test them in turn
  // and FillSurface and ReadSurface take NomNumber as the last case, so a binding with none set
  // would dereference a null pointer.
  const char* Edit;
  std::string TVariante::*VarText = nullptr;
  double TVariante::*VarNumber = nullptr;
  std::string TNominalData::*NomText = nullptr;
  double TNominalData::*NomNumber = nullptr;
};

// These helpers fill TBinding by position, so reordering its fields means changing them too. The
// class of the member pointer selects the overload.
TBinding Text(const char* edit, std::string TVariante::*field) { return {edit, field}; }
TBinding Number(const char* edit, double TVariante::*field) { return {edit, nullptr, field}; }
TBinding Text(const char* edit, std::string TNominalData::*field) {
  return {edit, nullptr, nullptr, field};
}
TBinding Number(const char* edit, double TNominalData::*field) {
  return {edit, nullptr, nullptr, nullptr, field};
}

const std::vector<TBinding>& Bindings() {
  using N = TNominalData;
  using V = TVariante;
  // The order counts: EditFanTyp must stay ahead of EditLangID, because ReadSurface compares the
  // title using the old subtype. The names must also match those in DataChangeLines, since an edit
  // that is not found there is skipped by the range check.
  static const std::vector<TBinding> kBindings = {
      Text("EditFanTyp", &V::Bezeichnung),   Text("EditArtNo", &V::ArtNr),
      Text("EditLangID", &V::LangID),        Text("EditVoltage1", &N::U),
      Text("EditVoltage2", &N::U2),          Text("EditFrequency1", &N::f),
      Text("EditFrequency2", &N::f2),        Number("EditPower1", &N::P1),
      Number("EditPower2", &N::P2),          Number("EditCurrent1", &N::I1),
      Number("EditCurrent2", &N::I2),        Number("EditSpeed1", &N::N1),
      Number("EditSpeed2", &N::N2),          Number("EditCapacitor1", &N::C),
      Number("EditCapacitor2", &N::C2),      Number("EditTemperature1", &N::FMT1),
      Number("EditTemperature2", &N::FMT2),  Number("EditminPressure1", &N::dpst1),
      Number("EditminPressure2", &N::dpst2), Number("EditDeltaI", &N::dI),
      Number("EditIaIn", &N::IA_Fact),       Text("EditIP", &N::IP),
      Number("EditWeight", &V::FanWeight)};
  return kBindings;
}

// The subtype as the dialog shows it: a text key ("$T_...") as its text in the program
// language, any other subtype as it stands.
std::string SubtypeText(const std::string& langID) {
  // rfind with position 0 can match only at the start, so this is a prefix test.
  return langID.rfind("$T_", 0) == 0 ? TranslateText(langID) : langID;
}

double LocaleNumber(const std::string& text) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : 0;
}

// Two figures alike but for the last of the 15 digits that the project file keeps.
bool SameFigure(double a, double b) {
  // The tolerance is relative for figures above 1 and absolute below: 2000 may differ by 2e-9, 0.5
  // by 1e-12.
  return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

const std::vector<TDataChangeLine>& DataChangeLines() {
  // The limits are inclusive and read only where the number flag is true; the zeros in the text
  // lines have no effect. The order here is also the order in which a bad value is reported.
  static const std::vector<TDataChangeLine> kLines = {
      {"Type:", "EditFanTyp", "", false, 0, 0},
      {"Part no:", "EditArtNo", "", false, 0, 0},
      {"Subtype:", "EditLangID", "", false, 0, 0},
      {"Voltage:", "EditVoltage1", "EditVoltage2", false, 0, 0},
      {"Frequency:", "EditFrequency1", "EditFrequency2", false, 0, 0},
      {"Power:", "EditPower1", "EditPower2", true, 0, 10000},
      {"Current:", "EditCurrent1", "EditCurrent2", true, 0, 10000},
      {"Speed:", "EditSpeed1", "EditSpeed2", true, 0, 100000},
      {"Capacitor:", "EditCapacitor1", "EditCapacitor2", true, 0, 10000},
      {"max. Temperature:", "EditTemperature1", "EditTemperature2", true, -273, 1000},
      {"min. pressure:", "EditminPressure1", "EditminPressure2", true, 0, 100000},
      {"Delta I:", "EditDeltaI", "", true, 0, 1000},
      {"Inrush Current Ia/In:", "EditIaIn", "", true, 0, 100},
      {"Protection Class:", "EditIP", "", false, 0, 0},
      {"Weight:", "EditWeight", "", true, 0, 100000}};
  return kLines;
}

void TDataChange::FillSurface(const TVariante& v) {
  const TNominalData& n = v.fNenndaten;
  for (const TBinding& b : Bindings()) {
    // Creates the entry on the first fill and overwrites it on later ones, so afterwards each
    // bound edit has a text for ReadSurface to find.
    std::string& text = Edits[b.Edit];
    if (b.VarText == &TVariante::LangID)
      text = SubtypeText(v.LangID);
    else if (b.VarText == &TVariante::Bezeichnung)
      text = CatalogueTitle(v.Bezeichnung, v.LangID);
    else if (b.VarText)
      text = v.*b.VarText;
    else if (b.VarNumber)
      text = FloatToStr(v.*b.VarNumber);
    else if (b.NomText)
      text = n.*b.NomText;
    else
      text = FloatToStr(n.*b.NomNumber);
  }
  // The box shows the variant's flag, so that OK keeps it.
  CB_SetCirca = v.ApproWeight;
}

void TDataChange::ReadSurface(TVariante& v) const {
  TNominalData& n = v.fNenndaten;
  for (const TBinding& b : Bindings()) {
    // A missing edit reads as empty text, which clears a text field and sets a number to 0.
    // FillSurface must therefore have run before, and for the same variant, as the type and
    // subtype are compared with the values it still holds.
    const auto it = Edits.find(b.Edit);
    const std::string text = it == Edits.end() ? std::string() : it->second;
    if (b.VarText == &TVariante::LangID) {
      // the key stays while its text is unchanged
      if (text != SubtypeText(v.LangID)) v.LangID = text;
    } else if (b.VarText == &TVariante::Bezeichnung) {
      // the catalogue's designation stays while its title in the program language is
      // unchanged (read before the subtype, whose key names the title)
      if (text != CatalogueTitle(v.Bezeichnung, v.LangID)) v.Bezeichnung = text;
    } else if (b.VarText) {
      v.*b.VarText = text;
    } else if (b.VarNumber)
      v.*b.VarNumber = LocaleNumber(text);
    else if (b.NomText)
      n.*b.NomText = text;
    else
      n.*b.NomNumber = LocaleNumber(text);
  }
  v.ApproWeight = CB_SetCirca;
}

bool TakeChangedTechnicalData(const TVariante& kept, TVariante& variant) {
  // Nominal figures are compared with the record the copy itself carries, not with the newly
  // loaded variant, to tell a user's change from a change in the catalogue. If that record gives 2
  // kW and the copy holds 2, a new catalogue value of 2.2 stays; if the copy holds 2.5, the 2.5 is
  // taken.
  const TNominalData catalogue = FanCountNominalData(kept.fND_DB, kept.FanCount);
  const TNominalData& own = kept.fNenndaten;
  TNominalData& shown = variant.fNenndaten;
  bool taken = false;
  // Generic so that it serves both texts and numbers; one changed field is enough to make the
  // result true.
  const auto take = [&taken](auto& target, const auto& value, bool changed) {
    if (!changed) return;
    target = value;
    taken = true;
  };
  // The weight, the one binding with VarNumber, matches no branch here and so is left as loaded.
  for (const TBinding& b : Bindings()) {
    if (b.VarText == &TVariante::Bezeichnung)
      take(variant.Bezeichnung, kept.Bezeichnung,
           !IsCatalogueDesignation(kept.Bezeichnung, variant.Bezeichnung));
    else if (b.VarText)
      take(variant.*b.VarText, kept.*b.VarText, kept.*b.VarText != variant.*b.VarText);
    else if (b.NomText)
      take(shown.*b.NomText, own.*b.NomText, own.*b.NomText != catalogue.*b.NomText);
    else if (b.NomNumber)
      take(shown.*b.NomNumber, own.*b.NomNumber,
           !SameFigure(own.*b.NomNumber, catalogue.*b.NomNumber));
  }
  return taken;
}

std::pair<const TDataChangeLine*, std::string> TDataChange::FirstOutOfRange() const {
  for (const TDataChangeLine& line : DataChangeLines()) {
    // Text lines are passed over, so a voltage or frequency is never refused here, whatever it
    // holds.
    if (!line.Number) continue;
    for (const std::string& name : {line.Edit1, line.Edit2}) {
      const auto it = Edits.find(name);
      // Lines with a single column have an empty second name; an edit that was never filled is
      // skipped too.
      if (name.empty() || it == Edits.end()) continue;
      // An empty field is 0; a text that reads as no number is refused, never taken as 0.
      double value = 0;
      // An empty text leaves value at 0, which still goes through the range test and lies within
      // the ranges listed.
      const bool readable = it->second.empty() || TryStrToFloat(it->second, value);
      // The line pointer stays valid for the caller because the table is static; the name is
      // returned as a copy, as the list being looped over is temporary.
      if (!readable || value < line.Min || value > line.Max) return {&line, name};
    }
  }
  return {nullptr, {}};
}

std::string TDataChange::Refusal() const {
  const auto [line, name] = FirstOutOfRange();
  if (line == nullptr) return {};
  return RangeRefusalText(TValueRange{line->Label.c_str(), line->Min, line->Max, true},
                          Edits.at(name));
}

std::string TDataChange::RefusedEdit() const { return FirstOutOfRange().second; }

void TDataChange::FillLineData(const TZephra& engine) {
  LineEdit = false;
  Rows.clear();
  // The engine is asked whether it shows the field only when it has one. Otherwise the rows stay
  // empty and ClientWidth gives the narrow form.
  ShowDiagram = engine.HasLineField() && engine.ShowLF();
  if (!ShowDiagram) return;
  for (int kind : {static_cast<int>(engine.CurveType()), static_cast<int>(ctInfo)}) {
    const TKvCurves& set = engine.Curves(static_cast<TCurveType>(kind));
    for (int i = 0; i < set.Count(); ++i) {
      const TKvCurve& c = *set.FGetCurve(i);
      Rows.push_back({c.Visible, CurveLegendText(c.CurveLegend), kind, c.CurveColor});
    }
  }
}

void TDataChange::ReadLineData(TZephra& engine) const {
  // The row index runs on across both curve sets. With no rows, as when the diagram is hidden, the
  // bound stops the loops and the engine's curves keep their look.
  std::size_t row = 0;
  for (int kind : {static_cast<int>(engine.CurveType()), static_cast<int>(ctInfo)}) {
    const TKvCurves& set = engine.Curves(static_cast<TCurveType>(kind));
    for (int i = 0; i < set.Count() && row < Rows.size(); ++i, ++row) {
      const TLineRow& r = Rows[row];
      // a legend left as shown stays the catalogue's, to follow the program language
      const bool renamed = r.Caption != CurveLegendText(set.FGetCurve(i)->CurveLegend);
      engine.SetCurveLook(static_cast<TCurveType>(kind), i, r.Checked,
                          renamed ? &r.Caption : nullptr);
    }
  }
}

void TDataChange::SetRowChecked(int row, bool checked) {
  // at() throws for a row outside the list, a negative one included, and LineEdit then stays as it
  // was.
  Rows.at(row).Checked = checked;
  LineEdit = true;
}

void TDataChange::SetRowCaption(int row, const std::string& caption) {
  Rows.at(row).Caption = caption;
  LineEdit = true;
}

void TLineFactors::Fill(const TZephra& engine) {
  Label_Prompt = TranslateText("Bitte Volumenstrom- und stat. Druckfaktor eintragen");
  Label_AF = TranslateText("Volumenstrom") + ":";
  Label_Pres = TranslateText("stat. Druck") + ":";
  Edit_Input = FloatToStr(engine.VolFact());
  Edit_Input2 = FloatToStr(engine.PresFact());
}

double TLineFactors::VolumeFactor() const { return ParseFloatDef(Edit_Input, 0); }
double TLineFactors::PressureFactor() const { return ParseFloatDef(Edit_Input2, 0); }

namespace {

// A factor stretches the fan's curves and the view's axes with them: far beyond any
// line's losses they only draw the curves out of every sensible scale.
constexpr double kMostFactor = 10;

}  // namespace

const TValueRange& LineFactorRange(bool volume) {
  // The false excludes the lower limit: a factor of 0 is refused, 10 is still taken.
  static const TValueRange ranges[] = {{"Volumenstrom", 0, kMostFactor, false},
                                       {"stat. Druck", 0, kMostFactor, false}};
  return ranges[volume ? 0 : 1];
}

std::string TLineFactors::RefusedEdit() const {
  // read strictly: a text that is no number is refused, never taken as 0
  const auto taken = [](bool volume, const std::string& text) {
    // An empty input counts as 0, which the range excludes. NaN marks unreadable text, where
    // VolumeFactor and PressureFactor would give 0.
    return InRange(LineFactorRange(volume), text.empty() ? 0 : ParseFloatDef(text, std::nan("")));
  };
  // The volume factor is tested first, so when both are bad the pressure factor is named only
  // after the other is corrected.
  if (!taken(true, Edit_Input)) return "Edit_Input";
  if (!taken(false, Edit_Input2)) return "Edit_Input2";
  return {};
}

std::string TLineFactors::Refusal() const {
  const std::string edit = RefusedEdit();
  if (edit.empty()) return {};
  // The edit's name selects both the range and the text quoted, so the message always speaks of
  // the input that RefusedEdit gives.
  const bool volume = edit == "Edit_Input";
  return RangeRefusalText(LineFactorRange(volume), volume ? Edit_Input : Edit_Input2);
}

void TLineFactors::Apply(TZephra& engine) const {
  // Each setter runs only for a changed factor: with 1 and 1 in the engine and 1.2 and 1 typed,
  // only SetVolFact is called.
  if (VolumeFactor() != engine.VolFact()) engine.SetVolFact(VolumeFactor());
  if (PressureFactor() != engine.PresFact()) engine.SetPresFact(PressureFactor());
}

}  // namespace zephra
