/*
 * Converts a motor record to edit texts and back through one table that pairs each edit with a
 * record field, and tests extra curve speeds against a limit. SetMotor copies a record and writes
 * the texts; Changed parses them into that same record and compares its top speed with the
 * impeller limit. Setting the limit does not repeat the comparison, so it belongs before SetMotor
 * or Changed.
 */
#include "calc/model/own_motor.h"

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

struct TOwnMotorBinding {
  TOwnMotorEdit Edit;
  TMotorField Field;
};

// Row order is the index into Texts and the order OwnMotorEdits returns, so an inserted row shifts
// both. The Percent row's Field is not consulted: both loops use eta directly, and a second
// Percent row would need its own code.
const std::vector<TOwnMotorBinding>& Bindings() {
  using K = TOwnMotorValue;
  static const std::vector<TOwnMotorBinding> bindings = {
      {{"EditArtNo", "Part no.", K::Text}, &TMotorDaten::ArtNr},
      {{"EditSize", "Size", K::Text}, &TMotorDaten::Baugroesse},
      {{"EditDesign", "Design", K::Text}, &TMotorDaten::Bauform},
      {{"EditPoles", "Poles", K::Text}, &TMotorDaten::Polzahl},
      {{"EditNomPower", "Nominal Power", K::Number}, &TMotorDaten::PNenn},
      {{"EditNomVoltage", "Nominal Voltage", K::Text}, &TMotorDaten::U},
      {{"EditNomCurrent", "Nominal Current", K::Number}, &TMotorDaten::INenn},
      {{"EditNomSpeed", "Nominal Speed", K::Number}, &TMotorDaten::NNenn},
      {{"EditmaxSpeed", "max. Speed", K::Number}, &TMotorDaten::maxN},
      {{"EditEfficiency", "Efficiency", K::Percent}, &TMotorDaten::eta},
      {{"EditEffClass", "Efficiency-Class", K::Text}, &TMotorDaten::EffKlasse},
      {{"EditISOClass", "ISO-Class", K::Text}, &TMotorDaten::ISOKlasse},
      {{"EditIP", "Protection Class (IP)", K::Text}, &TMotorDaten::IP},
      {{"EditProtection", "Mot. Protection", K::Text}, &TMotorDaten::MotSchutz},
      {{"EditManufacturer", "Manufacturer", K::Text}, &TMotorDaten::Hersteller},
      {{"EditWeight", "Weight", K::Number}, &TMotorDaten::Gewicht},
      {{"EditShaftDiameter", "Shaftdiameter", K::Number}, &TMotorDaten::DWelle},
      {{"EditPrice", "Price", K::Number}, &TMotorDaten::HK_Preis},
  };
  return bindings;
}

}  // namespace

const std::vector<TOwnMotorEdit>& OwnMotorEdits() {
  static const std::vector<TOwnMotorEdit> edits = [] {
    std::vector<TOwnMotorEdit> out;
    for (const auto& b : Bindings()) out.push_back(b.Edit);
    return out;
  }();
  return edits;
}

TOwnMotor::TOwnMotor() : Texts(Bindings().size()) { myMot_.Clear(); }

// An unchanged value returns early, which keeps a FrequencyIndex chosen meanwhile. Values other
// than 60, 0 included, select index 0.
void TOwnMotor::SetFrequency(double Value) {
  if (Value == fFrequency_) return;
  fFrequency_ = Value;
  FrequencyIndex = Value == 60 ? 1 : 0;
}

void TOwnMotor::SetPowerUnit(int Value) {
  if (Value == fPowerUnit_) return;
  fPowerUnit_ = Value;
  PowerUnitIndex = Value == 1 ? 1 : 0;
}

void TOwnMotor::SetMotor(const TMotorDaten& Motor) {
  // The whole record is copied, so fields without an edit survive ReadBack unless it sets them
  // itself.
  myMot_ = Motor;
  // a figure the motor does not state (0) shows as the empty field it is read from
  const auto figure = [](double value) { return value != 0 ? FloatToStr(value) : std::string(); };
  for (std::size_t i = 0; i < Bindings().size(); ++i) {
    const auto& b = Bindings()[i];
    // eta is a fraction in the record and a percentage in the edit: 0.9 shows as 90, and ReadBack
    // divides by 100 again.
    if (b.Edit.Kind == TOwnMotorValue::Percent)
      Texts[i] = figure(myMot_.eta * 100);
    else if (const auto* number = std::get_if<double TMotorDaten::*>(&b.Field))
      Texts[i] = figure(myMot_.**number);
    else
      Texts[i] = MotorFieldText(myMot_, b.Field);
  }
  PowerUnitIndex = myMot_.PwrSystem == puHP ? 1 : 0;
  ExMotor = myMot_.ExMot;
  // With 50 imposed and a 60 Hz motor loaded, 60 becomes the imposed value and the index 1. This
  // has to precede the ID, which follows the index.
  if (fFrequency_ > 0 && myMot_.f > 0 && fFrequency_ != myMot_.f) {
    fFrequency_ = myMot_.f;
    FrequencyIndex = myMot_.f == 60 ? 1 : 0;
  }
  myMot_.ID = FrequencyIndex == 1 ? kMotorId60Hz : kMotorId50Hz;
  SpeedCheck();
}

void TOwnMotor::ReadBack() {
  for (std::size_t i = 0; i < Bindings().size(); ++i) {
    const auto& b = Bindings()[i];
    if (b.Edit.Kind == TOwnMotorValue::Percent)
      myMot_.eta = ParseFloatDef(Texts[i], 0) / 100;
    else
      SetMotorFieldText(myMot_, b.Field, Texts[i]);
  }
  myMot_.Rabattfaehig = false;
  myMot_.PwrSystem = PowerUnitIndex == 1 ? puHP : puKW;
  myMot_.f = FrequencyIndex == 1 ? 60 : 50;
  myMot_.ID = FrequencyIndex == 1 ? kMotorId60Hz : kMotorId50Hz;
  myMot_.ExMot = ExMotor;
}

void TOwnMotor::Changed() {
  ReadBack();
  SpeedCheck();
}

void TOwnMotor::ExClicked() { ReadBack(); }

// A top speed equal to the limit still passes.
void TOwnMotor::SpeedCheck() { speedTooHigh_ = myMot_.maxN > fmaxImpSpeed_; }

std::string TOwnMotor::SetMotorRefusal() const {
  if (myMot_.HK_Preis == 0 || !IsBlankText(myMot_.ArtNr)) return {};
  return ReplaceText(TranslateText("A motor with a price needs its \"%1\": without it the offer "
                                   "leaves the price out."),
                     "%1", std::string(TrimBlanks(TranslateText("Part no."))));
}

bool TOwnMotor::LoadFromDatabase(IMotorPicker& Picker) {
  TMotorDaten motor;
  const TCheckState ex = ExMotor ? TCheckState::Checked : TCheckState::Unchecked;
  // The filters are the imposed values, not the two choice indexes, so 0 and -1 go through when
  // nothing is imposed. Cancelling leaves the controls untouched, as the picker fills a local
  // record.
  if (!Picker.PickMotor(ex, fPowerUnit_, fFrequency_, motor)) return false;
  SetMotor(motor);
  return true;
}

// ---- custom curves ----

void TCustomCurves::SetCurves(const std::vector<int>& Speeds) {
  for (int i = 0; i < kFields && i < static_cast<int>(Speeds.size()); ++i)
    Edits[i] = std::to_string(Speeds[i]);
}

bool TCustomCurves::TooHigh(int Field) const { return ParseIntDef(Edits[Field], 0) > fmaxSpeed_; }

bool TCustomCurves::OkEnabled() const {
  for (int i = 0; i < kFields; ++i)
    if (TooHigh(i)) return false;
  return true;
}

// Blank or unreadable fields parse as 0 and drop out, so a result index is not a field index: "0",
// "1200", "", "900" give 1200 and 900.
std::vector<int> TCustomCurves::GetCurves() const {
  std::vector<int> speeds;
  for (const std::string& text : Edits) {
    const int speed = ParseIntDef(text, 0);
    if (speed > 0) speeds.push_back(speed);
  }
  return speeds;
}

}  // namespace zephra
