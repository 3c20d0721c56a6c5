#pragma once

// The fan view's dialogs as the calculation windows, shown modally over the view.

#include <QDialog>
#include <functional>

#include "viewer/core/dialog_port.h"

class QWidget;

namespace zephra {
class IPrompts;
class TQmADOCom;
}  // namespace zephra

namespace zephra::viewer {

class TQtFanViewDialogs : public IFanViewDialogs {
 public:
  // com: the catalogue connection of the own-motor dialog's motor list.
  TQtFanViewDialogs(IPrompts& prompts, TQmADOCom& com, QWidget* parent)
      : prompts_(prompts), com_(com), parent_(parent) {}

  bool ChangeData(TDataChange& data) override;
  bool LineFactors(TLineFactors& factors) override;
  void ErPCalculation(TERPCalculation& calc) override;
  std::unique_ptr<IOwnMotorDialog> OwnMotor(const TOwnMotorSetup& setup) override;
  bool CustomCurves(TCustomCurves& curves) override;
  bool FanCount(TFanCount& count) override;
  bool OperatingPoint(TSetOP& op) override;
  void Refused(const std::string& message) override;
  bool InputTessvikData(TInputTessvikData& data) override;

  // Shows a dialog modally and returns its result; tests answer without a display.
  std::function<int(QDialog&)> Exec = [](QDialog& dialog) { return dialog.exec(); };

 private:
  IPrompts& prompts_;
  TQmADOCom& com_;
  QWidget* parent_;
};

}  // namespace zephra::viewer
