/*
 * Answers the fan view's requests for input by running the calculation windows modally through the
 * replaceable Exec function. A form is usually built on the stack around the caller's data object,
 * and its result becomes the return value. CustomCurves instead copies the form's own model back
 * on OK, while OperatingPoint and FanCount go by the m_OK flag of their data. The own-motor window
 * outlives a single call, because its two pages are shown in turn on one form.
 */
#include "viewer/ui/dialog_windows.h"

#include <QCheckBox>
#include <QLineEdit>

#include "base/prompts.h"
#include "calc/model/data_change.h"
#include "calc/model/erp_calculation.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "calc/model/tessvik_data.h"
#include "calc/ui/data_change_form.h"
#include "calc/ui/erp_calculation_form.h"
#include "calc/ui/offer_dialogs_form.h"
#include "calc/ui/own_motor_form.h"
#include "calc/ui/set_operating_point_form.h"
#include "calc/ui/tessvik_data_form.h"

namespace zephra::viewer {

namespace {

// One own-motor window for both pages: the motor, then (when asked) the fan article.
class TQtOwnMotorDialog : public IOwnMotorDialog {
 public:
  // The form is built on the picker, so picker_ has to stay declared before form_. The owner is
  // kept by reference and must outlive this object.
  TQtOwnMotorDialog(TQtFanViewDialogs& owner, IPrompts& prompts, TQmADOCom& com, QWidget* parent,
                    const TOwnMotorSetup& setup)
      : owner_(owner), picker_(com, prompts, parent), form_(picker_, parent) {
    form_.SetMaxImpSpeed(setup.MaxImpSpeed);
    form_.SetFrequency(setup.Frequency);
    form_.Model().ExMotor = setup.ExMotor;
    form_.SetPowerUnit(setup.PowerUnit);
    // The setup decides whether the motor is explosion-protected; the box shows that and is locked
    // against changes.
    if (auto* ex = form_.findChild<QCheckBox*>("CheckBoxExMotor")) {
      ex->setChecked(setup.ExMotor);
      ex->setEnabled(false);
    }
    if (setup.HasMotor) form_.SetMotor(setup.Motor);
  }
  bool ShowMotorPage() override {
    form_.ShowPage(0);
    return owner_.Exec(form_) == prOK;
  }
  TMotorDaten MyMot() const override { return form_.MyMot(); }
  bool ShowArticlePage(TOwnMotorArticle& article) override {
    // One table of widget names and article fields serves both directions: the texts are put in
    // before the page is shown and read back after OK. On any other result the article keeps its
    // values. Each name must exist as a QLineEdit in the form, as the lookups are used directly.
    const std::pair<const char*, std::string*> edits[] = {{"EditFanArtNo", &article.EditFanArtNo},
                                                          {"EditFanName", &article.EditFanName},
                                                          {"EditFanWeight", &article.EditFanWeight},
                                                          {"EditFanPrice", &article.EditFanPrice}};
    for (const auto& [name, text] : edits)
      form_.findChild<QLineEdit*>(name)->setText(QString::fromStdString(*text));
    form_.ShowPage(1);
    if (owner_.Exec(form_) != prOK) return false;
    for (const auto& [name, text] : edits)
      *text = form_.findChild<QLineEdit*>(name)->text().toStdString();
    return true;
  }

 private:
  TQtFanViewDialogs& owner_;
  ui::TQtMotorPicker picker_;
  ui::TFormOwnMotor form_;
};

}  // namespace

bool TQtFanViewDialogs::ChangeData(TDataChange& data) {
  ui::TFormDataChange form(data, parent_);
  form.ShowState();
  return Exec(form) == QDialog::Accepted;
}

bool TQtFanViewDialogs::InputTessvikData(TInputTessvikData& data) {
  ui::TFormInputTessvikData form(data, parent_);
  return Exec(form) == QDialog::Accepted;
}

bool TQtFanViewDialogs::LineFactors(TLineFactors& factors) {
  ui::TFormLineFactors form(factors, parent_);
  return Exec(form) == QDialog::Accepted;
}

// There is no answer to return; whatever the window does, it does on the calc object it was given.
void TQtFanViewDialogs::ErPCalculation(TERPCalculation& calc) {
  ui::TFormERPCalc form(calc, parent_);
  Exec(form);
}

// The returned object refers back to this one and runs its pages through Exec, so it must be
// released first.
std::unique_ptr<IOwnMotorDialog> TQtFanViewDialogs::OwnMotor(const TOwnMotorSetup& setup) {
  return std::make_unique<TQtOwnMotorDialog>(*this, prompts_, com_, parent_, setup);
}

bool TQtFanViewDialogs::CustomCurves(TCustomCurves& curves) {
  ui::TFormCustomCurves form(parent_);
  form.SetMaxSpeed(curves.MaxSpeed());
  form.SetCurves(curves.GetCurves());
  // The form edits its own model, so leaving here keeps the caller's curves untouched.
  if (Exec(form) != prOK) return false;
  curves = form.Model();
  return true;
}

bool TQtFanViewDialogs::OperatingPoint(TSetOP& op) {
  // Cleared first so that a flag left from an earlier run cannot count as this window's OK.
  op.m_OK = false;
  ui::TFormSetOP form(op, parent_);
  Exec(form);
  double vol = 0, dp = 0;
  // The two numbers are dropped; the call only checks that the accepted input yields values at
  // all.
  return op.m_OK && op.Values(vol, dp);
}

void TQtFanViewDialogs::Refused(const std::string& message) {
  prompts_.ShowMessage(TMessageKind::mkWarning, "", message);
}

bool TQtFanViewDialogs::FanCount(TFanCount& count) {
  // As with the operating point, the flag decides and not the dialog result, so it starts out
  // false.
  count.m_OK = false;
  ui::TFormFanCount form(count, parent_);
  Exec(form);
  return count.m_OK;
}

}  // namespace zephra::viewer
