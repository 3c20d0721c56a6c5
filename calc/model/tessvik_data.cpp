/*
 * Holds the input of the hand-over dialog, checks the supply and exhaust points on the fan view's
 * engine and writes the accepted data to a file for the external program. Open takes the engine
 * and runs the first check; later edits raise a flag for their side, and CheckOP computes the
 * flagged sides again. The two flags are the shared state behind the marks, the hint and the OK
 * button. Since the checks work on the engine's own main point, FormClose has to follow to put the
 * saved point and speed back.
 */
#include "calc/model/tessvik_data.h"

#include "base/doc/documents.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/messages.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Indexed by TExchangerField in WriteSBData, so the order here must stay that of the enum.
const char* const kExchangerKeys[8] = {"OP1_ExtTemp", "OP1_ExtHum", "OP1_ExhTemp", "OP1_ExhHum",
                                       "OP2_ExtTemp", "OP2_ExtHum", "OP2_ExhTemp", "OP2_ExhHum"};

double EditNumber(const std::string& text) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : 0;
}

// The engine's tolerance window switched off for one check, back on every way out.
class TToleranceOff {
 public:
  // Remembers just the used flag. The destructor reads the tolerances afresh and changes that one
  // field, so the other settings are left as the engine then holds them.
  explicit TToleranceOff(TZephra& engine) : engine_(engine), used_(engine.Tolerances().used) {
    TToleranz t = engine.Tolerances();
    t.used = false;
    engine.SetTolerances(t);
  }
  ~TToleranceOff() {
    TToleranz t = engine_.Tolerances();
    t.used = used_;
    engine_.SetTolerances(t);
  }
  // A copy would restore the flag a second time, at the end of its own life.
  TToleranceOff(const TToleranceOff&) = delete;
  TToleranceOff& operator=(const TToleranceOff&) = delete;

 private:
  TZephra& engine_;
  bool used_;
};

}  // namespace

// Constructor and destructor are defined here because the header only declares TOperatingPoint,
// and the unique_ptr member needs the complete type to delete it.
TInputTessvikData::TInputTessvikData() = default;
TInputTessvikData::~TInputTessvikData() = default;

void TInputTessvikData::SetmyZephra(TZephra& engine) {
  engine_ = &engine;
  // A separate copy is needed because the engine's main point is the one the checks overwrite.
  savedMainOP_ = std::make_unique<TOperatingPoint>(true);
  savedMainOP_->Assign(engine.MainOP());
  savedSpeed_ = engine.OPSpeed();
  oldVol_ = engine.OPVol();
  olddp_ = engine.OPdp();
  const auto unit = static_cast<std::uint8_t>(engine.UnitSystem());
  AirflowUnit = AirflowUnitText(unit, 0);
  PressureUnit = PressureUnitText(unit, 0);
}

bool TInputTessvikData::IsOnlyInsideSeries(const std::string& series) {
  return UpperCaseAZ(series) == "VELSTRA_H";
}

void TInputTessvikData::OnlyInside() {
  onlyInside_ = true;
  Installation = 0;
}

// A text without "LINKS" means supply on the right. "links, aussen" gives Side 0 and Installation
// 1; with the lock set, Installation stays 0.
void TInputTessvikData::SetVariant(const std::string& germanText) {
  const std::string upper = UpperCaseAZ(germanText);
  Side = upper.find("LINKS") != std::string::npos ? 0 : 1;
  if (!onlyInside_) Installation = upper.find("AUSSEN") != std::string::npos ? 1 : 0;
}

void TInputTessvikData::SetAirflow(double value) { SupAir = ExhAir = FloatToStr(value); }
void TInputTessvikData::SetPressure(double value) { SupPres = ExhPres = FloatToStr(value); }

void TInputTessvikData::SetCheckSupply(bool value) {
  fCheckSupply = value;
  // The check button is wanted as long as at least one side waits for its check, so both setters
  // work it out from both flags.
  checkButton_ = fCheckSupply || fCheckExhaust;
}

void TInputTessvikData::SetCheckExhaust(bool value) {
  fCheckExhaust = value;
  checkButton_ = fCheckSupply || fCheckExhaust;
}

void TInputTessvikData::Open(TZephra& engine, const std::string& typeText,
                             const std::string& series, const std::string& germanVariantText,
                             bool pointFixed) {
  SetmyZephra(engine);
  TypeOfSBC = typeText;
  if (IsOnlyInsideSeries(series)) OnlyInside();
  SetVariant(germanVariantText);
  // Without a fixed point the edits keep what they hold. Empty ones read as 0, so the check below
  // refuses them and leaves both sides marked.
  if (pointFixed) {
    SetAirflow(engine.OPVol());
    SetPressure(engine.OPdp());
  }
  // Either way both sides wait for their check: the edits were just filled (or are empty).
  SetCheckSupply(true);
  SetCheckExhaust(true);
  CheckOP();
}

// Raises the flag and nothing more; the side's last result stays on show until CheckOP runs. Other
// leaves both flags alone.
void TInputTessvikData::DataChange(TTessvikEdit edit) {
  if (edit == TTessvikEdit::Supply) SetCheckSupply(true);
  if (edit == TTessvikEdit::Exhaust) SetCheckExhaust(true);
}

TTessvikSide TInputTessvikData::CheckSide(const std::string& airflow, const std::string& pressure) {
  TTessvikSide side;
  const double vol = ParseFloatDef(airflow, 0), dp = ParseFloatDef(pressure, 0);
  // The engine is asked only for two positive figures. Airflow "abc" with pressure "200" reads as
  // 0 and 200, so the side is refused with the airflow alone marked as bad.
  if (vol <= 0 || dp <= 0 || !engine_) {
    side.Result = popNotAllowed;
    side.BadAirflow = vol <= 0;
    side.BadPressure = dp <= 0;
    return side;
  }
  side.Result = engine_->ProcessOP(vol, dp, false);
  if (side.Result == popNotAllowed) side.BadAirflow = side.BadPressure = true;
  // The point that was reached is read straight after ProcessOP, because the check of the other
  // side computes on the same main point.
  if (side.Result == popNotReached) {
    TOperatingPoint r;
    engine_->RoundOP(engine_->MainOP(), r);
    side.ReachedAirflow = FloatToStr(r.Vol);
    side.ReachedPressure = FloatToStr(r.dp);
  }
  return side;
}

void TInputTessvikData::CheckOP() {
  {
    // The inner block ends the guard's life once both sides are computed. It sits in a pointer
    // because there is nothing to switch off without an engine.
    std::unique_ptr<TToleranceOff> off;
    if (engine_) off = std::make_unique<TToleranceOff>(*engine_);
    // A side that is not flagged gets a default result, which is popReached: it passed earlier and
    // has not been edited since, so it is not computed again.
    Supply = fCheckSupply ? CheckSide(SupAir, SupPres) : TTessvikSide{};
    Exhaust = fCheckExhaust ? CheckSide(ExhAir, ExhPres) : TTessvikSide{};
  }
  // A side keeps its flag until its point is reached. If supply is reached and exhaust is not, the
  // next check computes exhaust alone, unless supply is edited meanwhile.
  SetCheckSupply(Supply.Result != popReached);
  SetCheckExhaust(Exhaust.Result != popReached);
  // Must come after the two setters, which switch the button on again for a side that failed. It
  // then stays hidden until an edit raises a flag.
  checkButton_ = false;
}

void TInputTessvikData::FormClose() {
  // Closing without a preceding SetmyZephra has nothing to restore.
  if (!engine_ || !savedMainOP_) return;
  engine_->MainOP().Assign(*savedMainOP_);
  engine_->SetOPSpeed(savedSpeed_);
}

bool TInputTessvikData::Panel2Visible() const {
  return Supply.Result != popReached || Exhaust.Result != popReached;
}

bool TInputTessvikData::ActualHeadingVisible() const {
  return Supply.Result == popNotReached || Exhaust.Result == popNotReached;
}

std::vector<std::string> TInputTessvikData::NotAllowedLines() const {
  // Names the bad fields of one side, for example "Airflow / Ext. Pressure drop" when both are
  // bad, before translation.
  const auto fields = [](const TTessvikSide& side) {
    std::string text;
    if (side.BadAirflow) text = TranslateText("Airflow");
    if (side.BadPressure) text += (text.empty() ? "" : " / ") + TranslateText("Ext. Pressure drop");
    return text;
  };
  const auto line = [](const std::string& sides, const std::string& fields) {
    return sides + " \u2013 " + fields + ": " +
           TranslateText("Operating Point is not possible (Heat recovery)");
  };
  const bool supply = Supply.Result == popNotAllowed, exhaust = Exhaust.Result == popNotAllowed;
  // Equal field texts allow one shared line. If supply lacks the airflow and exhaust the pressure,
  // two lines follow, supply first.
  if (supply && exhaust && fields(Supply) == fields(Exhaust))
    return {line(TranslateText("Supply") + " / " + TranslateText("Exhaust"), fields(Supply))};
  std::vector<std::string> lines;
  if (supply) lines.push_back(line(TranslateText("Supply"), fields(Supply)));
  if (exhaust) lines.push_back(line(TranslateText("Exhaust"), fields(Exhaust)));
  return lines;
}

bool TInputTessvikData::HumidityRefused(TExchangerField field) const {
  // The enum alternates temperature and humidity, so odd values are humidities: xfOP1_ExtHum is 1,
  // xfOP1_ExhTemp is 2. A reordered enum would break this test.
  if (field % 2 == 0) return false;  // a temperature
  const std::string& text = ExchangerTexts.at(field);
  if (text.empty()) return false;  // marked as missing
  double humidity = 0;
  // Both limits are allowed: "0" and "100" pass, "101" and a text that is no number are refused.
  return !TryStrToFloat(text, humidity) || humidity < 0 || humidity > 100;
}

bool TInputTessvikData::ExchangerMark() const {
  for (int i = 0; i < 8; ++i)
    if (ExchangerTexts[i].empty() || HumidityRefused(static_cast<TExchangerField>(i))) return true;
  return false;
}

bool TInputTessvikData::AirHandlingMark() const {
  // Temperatures count only for a coil that is in use, and only a missing text is marked here; one
  // that is no number passes and is read as 0 by HeaterData and CoolerData.
  return (Heater == 1 && (HeatIn.empty() || HeatOut.empty())) ||
         (Cooler > 0 && (CoolIn.empty() || CoolOut.empty()));
}

bool TInputTessvikData::AnyFailVisible() const {
  return OperatingPointMark() || ExchangerMark() || AirHandlingMark();
}

std::string TInputTessvikData::AnyFailHint() const {
  std::string hint = TranslateText("Bitte folgende Eingaben prüfen");
  if (OperatingPointMark()) hint += "\n- " + TranslateText("Betriebspunkt");
  if (ExchangerMark()) {
    hint += "\n- " + TranslateText("Wärmetauscher");
    // The humidity range is added once, at the first humidity refused, however many there are.
    // Fields that are merely empty give the exchanger line without it.
    for (int i = 0; i < 8; ++i)
      if (HumidityRefused(static_cast<TExchangerField>(i))) {
        hint += ": " + TranslateText("Luftfeuchte von 0 bis 100 %");
        break;
      }
  }
  if (AirHandlingMark()) hint += "\n- " + TranslateText("Luftbehandlung");
  return hint;
}

bool TInputTessvikData::OKEnabled() const {
  if (OperatingPointMark() || ExchangerMark() || AirHandlingMark()) return false;
  // The texts are tested as well because the marks follow the check flags, which start out false
  // and do not notice an edit emptied without DataChange.
  return !SupAir.empty() && !SupPres.empty() && !ExhAir.empty() && !ExhPres.empty();
}

double TInputTessvikData::SupAirflow() const { return EditNumber(SupAir); }
double TInputTessvikData::SupPressure() const { return EditNumber(SupPres); }
double TInputTessvikData::ExhAirflow() const { return EditNumber(ExhAir); }
double TInputTessvikData::ExhPressure() const { return EditNumber(ExhPres); }
double TInputTessvikData::Exchanger(TExchangerField field) const {
  // at() throws for a field outside the eight texts instead of reading past them.
  return EditNumber(ExchangerTexts.at(field));
}

TAHData TInputTessvikData::HeaterData() const {
  return {Heater, ParseFloatDef(HeatIn, 0), ParseFloatDef(HeatOut, 0)};
}

TAHData TInputTessvikData::CoolerData() const {
  return {Cooler, ParseFloatDef(CoolIn, 0), ParseFloatDef(CoolOut, 0)};
}

void TInputTessvikData::WriteSBData(TIniFile& ini) const {
  ini.WriteString("Data", "Type", TypeOfSBC);
  ini.WriteInteger("Data", "UnitSystem", engine_ ? engine_->UnitSystem() : 0);
  ini.WriteInteger("Construction", "Installation", Installation);
  ini.WriteInteger("Construction", "Side", Side);
  ini.WriteFloat("OperatingPoint", "Supply_Airflow", SupAirflow());
  ini.WriteFloat("OperatingPoint", "Supply_Pressure", SupPressure());
  ini.WriteFloat("OperatingPoint", "Exhaust_Airflow", ExhAirflow());
  ini.WriteFloat("OperatingPoint", "Exhaust_Pressure", ExhPressure());
  ini.WriteInteger("Exchanger", "Type", ExchangerType);
  for (int i = 0; i < 8; ++i)
    ini.WriteFloat("Exchanger", kExchangerKeys[i], Exchanger(static_cast<TExchangerField>(i)));
  auto coil = [&ini](const char* section, const TAHData& data, bool used) {
    ini.WriteInteger(section, "Type", data.CoilType);
    if (used) {
      ini.WriteFloat(section, "TempIn", data.TempIN);
      ini.WriteFloat(section, "TempOut", data.TempOut);
    } else {
      // An earlier hand-over may have left temperatures in the file. Without the deletion, a coil
      // now switched off would still carry them.
      ini.DeleteKey(section, "TempIn");
      ini.DeleteKey(section, "TempOut");
    }
  };
  coil("Heater", HeaterData(), Heater == 1);
  coil("Cooler", CoolerData(), Cooler > 0);
}

bool TInputTessvikData::HandOver() const {
  // The name is fixed, so the next hand-over finds the file of the last one again.
  const std::string file = Globals().TempDir + "SBData.in";
  try {
    TIniFile ini(file, false);
    WriteSBData(ini);
    // The file has to be written before the program is started below; an exception up to this
    // point is shown to the user and nothing is started.
    ini.UpdateFile();
  } catch (const std::exception& e) {
    ShowAppMessage(TMessageKind::mkError, TranslateText("Achtung"), e.what());
    return false;
  }
  switch (StartTessvik()) {
    case TTessvikStart::tsStarted:
      return true;
    // Counts as success, since the file is in place and the user is told its full path to load it
    // by hand.
    case TTessvikStart::tsAlreadyRunning:
      ShowAppMessage(TMessageKind::mkInformation, TranslateText("Achtung"),
                     TranslateText("Tessvik Reloaded läuft bereits. Bitte laden Sie dort "
                                   "die Datei:") +
                         "\n" + file);
      return true;
    case TTessvikStart::tsNotInstalled:
    case TTessvikStart::tsFailed:
      break;  // StartTessvik has told the user
  }
  return false;
}

}  // namespace zephra
