#pragma once

// The dialogs a fan view opens for the fan it shows, as a port: the program shows the
// calculation windows (viewer/ui/dialog_windows.h), tests answer with scripted
// results. Each call shows one modal dialog on the given state and tells whether the
// user confirmed it.

#include <memory>
#include <string>

#include "engine/zephra_records.h"

namespace zephra {

class TDataChange;
class TLineFactors;
class TERPCalculation;
class TCustomCurves;
class TFanCount;
class TInputTessvikData;
class TSetOP;

// What the view gives the own-motor dialog.
struct TOwnMotorSetup {
  int MaxImpSpeed = 0;
  double Frequency = 0;   // 0 open, 60 "60 Hz", else "50 Hz"
  int PowerUnit = 0;      // the engine's power system
  bool ExMotor = false;   // shown, not editable
  bool HasMotor = false;  // Motor is the existing custom motor
  TMotorDaten Motor;
};

// The fan article of a custom motor (the dialog's second page), as edit texts.
struct TOwnMotorArticle {
  std::string EditFanArtNo, EditFanName, EditFanWeight, EditFanPrice;
};

// One own-motor dialog: shown with its motor page, and again with its article page
// when no standard variant fits the motor.
class IOwnMotorDialog {
 public:
  virtual ~IOwnMotorDialog() = default;
  virtual bool ShowMotorPage() = 0;
  // The motor entered (MyMot) after the motor page was confirmed.
  virtual TMotorDaten MyMot() const = 0;
  virtual bool ShowArticlePage(TOwnMotorArticle& article) = 0;
};

class IFanViewDialogs {
 public:
  virtual ~IFanViewDialogs() = default;
  // TFormDataChange, filled with FillSurface and FillLineData.
  virtual bool ChangeData(TDataChange& data) = 0;
  // TFormLineFactors with prompt, labels and both factor texts.
  virtual bool LineFactors(TLineFactors& factors) = 0;
  // TFormERPCalc with Pw, EtaStat and EtaTot set and CalcERP_Status run.
  virtual void ErPCalculation(TERPCalculation& calc) = 0;
  virtual std::unique_ptr<IOwnMotorDialog> OwnMotor(const TOwnMotorSetup& setup) = 0;
  // TFormCustomCurves with maxSpeed and the current speeds.
  virtual bool CustomCurves(TCustomCurves& curves) = 0;
  // TFormFanCount with the engine's fan count.
  virtual bool FanCount(TFanCount& count) = 0;
  // TFormSetOP with the unit switch (right click on the pressure chart); true when
  // confirmed with two numbers.
  virtual bool OperatingPoint(TSetOP& op) {
    (void)op;
    return false;
  }
  // Warns the user why what a dialog gave back was not taken, or what it could not keep
  // (a translated text).
  virtual void Refused(const std::string& message) = 0;
  // TFormInputTessvikData on the opened hand-over state; true when the user chose to
  // open the configurator ("open in Tessvik Reloaded").
  virtual bool InputTessvikData(TInputTessvikData& data) {
    (void)data;
    return false;
  }
};

}  // namespace zephra
