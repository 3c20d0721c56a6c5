// Own motor data and custom curves.
#include "calc/model/own_motor.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"

namespace zephra {
namespace {

// Turns a control name into its position in OwnMotorEdits(), which is also its position in Texts,
// so the tests don't depend on the order of the edits. An unknown name records a failure and
// returns 0; the test then runs on with the first edit instead of indexing out of range.
int EditIndex(const std::string& control) {
  const auto& edits = OwnMotorEdits();
  for (std::size_t i = 0; i < edits.size(); ++i)
    if (control == edits[i].Control) return static_cast<int>(i);
  ADD_FAILURE() << control;
  return 0;
}

// Takes the place of the motor database: it records the search values it is given and copies out
// the prepared motor, or reports that nothing was picked when there is none. The start values in
// asked differ from those the test expects, so a picker that is never called fails the checks.
class FakePicker : public IMotorPicker {
 public:
  bool PickMotor(TCheckState ex, int powerUnit, double frequency, TMotorDaten& motor) override {
    asked = {ex, powerUnit, frequency};
    if (!answer) return false;
    motor = *answer;
    return true;
  }
  struct Asked {
    TCheckState ex = TCheckState::Grayed;
    int powerUnit = -2;
    double frequency = -1;
  } asked;
  // Not owned. The motor is copied at the time of the pick, so it must still exist then.
  const TMotorDaten* answer = nullptr;
};

TEST(OwnMotor, ImposedFrequencyFollowsALoadedMotor) {
  TOwnMotor dialog;
  EXPECT_TRUE(dialog.FrequencyEnabled());
  EXPECT_TRUE(dialog.PowerUnitEnabled());
  // A frequency set from outside selects the matching entry and locks the choice.
  dialog.SetFrequency(60);
  EXPECT_FALSE(dialog.FrequencyEnabled());
  EXPECT_EQ(dialog.FrequencyIndex, 1);
  TMotorDaten stored;
  stored.Clear();
  stored.f = 50;
  stored.Baugroesse = "90L";
  stored.eta = 0.84;
  FakePicker picker;
  picker.answer = &stored;
  dialog.ExMotor = true;
  dialog.SetPowerUnit(0);
  // The picker is asked for 60 Hz but answers with a 50 Hz motor. The locked choice must follow
  // the motor, otherwise the index and the ID would contradict the loaded data.
  ASSERT_TRUE(dialog.LoadFromDatabase(picker));
  EXPECT_EQ(picker.asked.ex, TCheckState::Checked);
  EXPECT_EQ(picker.asked.powerUnit, 0);
  EXPECT_EQ(picker.asked.frequency, 60);
  EXPECT_EQ(dialog.FrequencyIndex, 0);  // "50 Hz", still locked
  EXPECT_FALSE(dialog.FrequencyEnabled());
  EXPECT_EQ(dialog.Frequency(), 50);
  EXPECT_EQ(dialog.MyMot().ID, TOwnMotor::kMotorId50Hz);
  EXPECT_EQ(dialog.Texts[EditIndex("EditSize")], "90L");
  // The motor holds efficiency as a fraction and the edit shows percent, so 0.84 becomes 84.
  EXPECT_EQ(dialog.Texts[EditIndex("EditEfficiency")], "84");
  // An open frequency keeps the choice as it is.
  TOwnMotor open;
  open.FrequencyIndex = 0;
  stored.f = 60;
  open.SetMotor(stored);
  EXPECT_EQ(open.FrequencyIndex, 0);
  EXPECT_EQ(open.MyMot().ID, TOwnMotor::kMotorId50Hz);
  picker.answer = nullptr;
  EXPECT_FALSE(open.LoadFromDatabase(picker));
}

TEST(OwnMotor, ReadBackConvertsTheControls) {
  SetFormatSettings(GermanFormatSettings());
  TOwnMotor dialog;
  dialog.SetMaxImpSpeed(2800);
  dialog.Texts[EditIndex("EditEfficiency")] = "92,5";
  dialog.Texts[EditIndex("EditNomPower")] = "abc";
  dialog.Texts[EditIndex("EditPrice")] = "120";
  dialog.FrequencyIndex = 1;
  dialog.PowerUnitIndex = 1;
  // Changed() carries the controls into the motor: 92,5 percent becomes 0.925, text that is no
  // number becomes 0, and index 1 selects 60 Hz and HP.
  dialog.Changed();
  EXPECT_DOUBLE_EQ(dialog.MyMot().eta, 0.925);
  EXPECT_EQ(dialog.MyMot().PNenn, 0);
  EXPECT_EQ(dialog.MyMot().HK_Preis, 120);
  EXPECT_FALSE(dialog.MyMot().Rabattfaehig);
  EXPECT_EQ(dialog.MyMot().f, 60);
  EXPECT_EQ(dialog.MyMot().ID, TOwnMotor::kMotorId60Hz);
  EXPECT_EQ(dialog.MyMot().PwrSystem, puHP);
  // The format is process-wide and set by hand here. The next test types 2.2 with a point and sets
  // no format of its own.
  SetFormatSettings(EnglishFormatSettings());
}

// The dialog opened again on the motor it set shows every field as it was typed: a figure
// left empty (unknown) comes back empty, not as "0"; a typed 0 reads as unknown alike.
TEST(OwnMotor, ReopenedShowsTheFieldsAsTyped) {
  const std::vector<std::pair<const char*, std::string>> typed = {
      {"EditArtNo", "M1"},        {"EditSize", "100L"},     {"EditPoles", "4"},
      {"EditNomPower", "2.2"},    {"EditNomVoltage", ""},   {"EditNomCurrent", ""},
      {"EditNomSpeed", "1440"},   {"EditmaxSpeed", ""},     {"EditEfficiency", ""},
      {"EditEffClass", "IE3"},    {"EditISOClass", ""},     {"EditIP", "IP55"},
      {"EditProtection", ""},     {"EditManufacturer", ""}, {"EditWeight", ""},
      {"EditShaftDiameter", "0"}, {"EditPrice", ""}};
  TOwnMotor dialog;
  dialog.SetMaxImpSpeed(3000);
  for (const auto& [control, text] : typed) dialog.Texts[EditIndex(control)] = text;
  dialog.Changed();
  TOwnMotor reopened;
  reopened.SetMotor(dialog.MyMot());
  for (const auto& [control, text] : typed)
    EXPECT_EQ(reopened.Texts[EditIndex(control)], text == "0" ? "" : text) << control;
  reopened.Changed();
  EXPECT_EQ(reopened.MyMot().eta, 0);
  EXPECT_EQ(reopened.MyMot().PNenn, 2.2);
  EXPECT_EQ(reopened.MyMot().DWelle, 0);
}

TEST(OwnMotor, SpeedCheckLocksSetMotor) {
  TOwnMotor dialog;
  dialog.SetMaxImpSpeed(2800);
  dialog.Texts[EditIndex("EditmaxSpeed")] = "3000";
  dialog.Changed();
  EXPECT_TRUE(dialog.SpeedTooHigh());
  EXPECT_FALSE(dialog.OkEnabled());
  dialog.Texts[EditIndex("EditmaxSpeed")] = "2800";
  dialog.ExMotor = true;
  // ExClicked() takes over the Ex flag but leaves the speed result of the last Changed(), so the
  // 2800 already typed doesn't count yet.
  dialog.ExClicked();  // no speed check
  EXPECT_TRUE(dialog.SpeedTooHigh());
  EXPECT_TRUE(dialog.MyMot().ExMot);
  dialog.Changed();
  // 2800 equals the limit and passes; only a speed above it blocks OK.
  EXPECT_TRUE(dialog.OkEnabled());
}

TEST(CustomCurves, FieldsLimitsAndList) {
  TCustomCurves curves;
  curves.SetMaxSpeed(1400);
  // Seven values go in, but 700, the seventh, is not among the curves read back below.
  curves.SetCurves({1200, 0, 900, 5, 1500, 0, 700});
  EXPECT_EQ(curves.Edits[5], "0");
  curves.Edits[3] = "";
  EXPECT_TRUE(curves.TooHigh(4));
  EXPECT_FALSE(curves.OkEnabled());
  // GetCurves() skips zero and empty fields but doesn't apply the speed limit: 1500 is above 1400
  // and still listed.
  EXPECT_EQ(curves.GetCurves(), (std::vector<int>{1200, 900, 1500}));
  curves.Edits[4] = "1300";
  // A negative entry neither blocks OK nor reaches the list.
  curves.Edits[1] = "-5";
  EXPECT_TRUE(curves.OkEnabled());
  EXPECT_EQ(curves.GetCurves(), (std::vector<int>{1200, 900, 1300}));
}

}  // namespace
}  // namespace zephra
