#pragma once

// A user-defined motor for fan types sold with a freely chosen motor, and the extra
// speeds of custom characteristic curves (TFormOwnMotor and TFormCustomCurves show
// them).

#include <string>
#include <vector>

#include "calc/model/iec_motors.h"
#include "engine/zephra_records.h"

namespace zephra {

// Where "Load from Database" picks a stored motor: the motor list in selection mode
// with the dialog's Ex state, power unit and frequency as fixed filters.
class IMotorPicker {
 public:
  virtual ~IMotorPicker() = default;
  // True with the chosen motor in Motor; false when the list was cancelled.
  virtual bool PickMotor(TCheckState Ex, int PowerUnit, double Frequency, TMotorDaten& Motor) = 0;
};

enum class TOwnMotorValue { Text, Number, Percent };

// The edits of the first page in their order, with the labels they show.
struct TOwnMotorEdit {
  const char* Control;
  const char* Label;
  TOwnMotorValue Kind;
};
const std::vector<TOwnMotorEdit>& OwnMotorEdits();

class TOwnMotor {
 public:
  static constexpr int kMotorId50Hz = 100;
  static constexpr int kMotorId60Hz = 101;

  TOwnMotor();

  // Properties the fan view writes.
  void SetMaxImpSpeed(int Value) { fmaxImpSpeed_ = Value; }
  int MaxImpSpeed() const { return fmaxImpSpeed_; }
  void SetFrequency(double Value);
  double Frequency() const { return fFrequency_; }
  void SetPowerUnit(int Value);
  int PowerUnit() const { return fPowerUnit_; }
  // Loads a motor into the controls (efficiency in percent), takes a differing motor
  // frequency as the imposed one when one is imposed, sets the motor id from the
  // frequency choice and runs the speed check.
  void SetMotor(const TMotorDaten& Motor);

  // The controls: edit texts in the order of OwnMotorEdits(), the two choices and the
  // Ex check.
  std::vector<std::string> Texts;
  int PowerUnitIndex = 0;  // 0 kW, 1 HP
  int FrequencyIndex = 0;  // 0 "50 Hz", 1 "60 Hz"
  bool ExMotor = false;
  bool FrequencyEnabled() const { return fFrequency_ == 0; }
  bool PowerUnitEnabled() const { return fPowerUnit_ == -1; }

  // An edit or a choice changed: every control is read back, then the speed check.
  void Changed();
  // The Ex check clicked: read back without the speed check.
  void ExClicked();
  // "max. Speed" above the impeller's limit: shown in red, "Set Motor" disabled.
  bool SpeedTooHigh() const { return speedTooHigh_; }
  bool OkEnabled() const { return !speedTooHigh_; }

  // Why "Set Motor" must not set the motor as it stands, or empty when it may: a price
  // without a part number, since the offer counts a motor only by its part number and
  // would drop the price unseen.
  std::string SetMotorRefusal() const;

  // "Load from Database": the picked motor is loaded; false when cancelled.
  bool LoadFromDatabase(IMotorPicker& Picker);

  const TMotorDaten& MyMot() const { return myMot_; }

 private:
  void ReadBack();
  void SpeedCheck();
  TMotorDaten myMot_;
  double fFrequency_ = 0;
  int fPowerUnit_ = -1;
  int fmaxImpSpeed_ = 0;
  bool speedTooHigh_ = false;
};

// Up to six extra speeds, each at most the impeller's highest speed.
class TCustomCurves {
 public:
  static constexpr int kFields = 6;
  std::string Edits[kFields] = {"0", "0", "0", "0", "0", "0"};
  void SetMaxSpeed(int Value) { fmaxSpeed_ = Value; }
  int MaxSpeed() const { return fmaxSpeed_; }
  // The first six speeds into the fields; fields without a speed keep their text.
  void SetCurves(const std::vector<int>& Speeds);
  // A field whose value exceeds the maximum is shown in red.
  bool TooHigh(int Field) const;
  bool OkEnabled() const;
  // The speeds above 0 in field order (no sorting, doubles kept).
  std::vector<int> GetCurves() const;

 private:
  int fmaxSpeed_ = 0;
};

}  // namespace zephra
