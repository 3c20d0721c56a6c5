#pragma once

// Hand-over of a compact air-handling unit to the external configurator: the dialog's
// state (construction, supply and exhaust operating points with the engine's check,
// heat-exchanger design points, heater and cooler), the hand-over file "SBData.in" and
// the start of the configurator. The engine is the fan view's: its main operating point
// is copied on entry and put back on close, whatever the checks computed meanwhile.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/zephra_types.h"

namespace zephra {

class TIniFile;
class TOperatingPoint;
class TZephra;

struct TAHData {
  int CoilType = 0;  // index of the heater or cooler list
  double TempIN = 0, TempOut = 0;
};

// The eight heat-exchanger fields, in the file's key order (OP1 winter, OP2 summer).
enum TExchangerField : int {
  xfOP1_ExtTemp,
  xfOP1_ExtHum,
  xfOP1_ExhTemp,
  xfOP1_ExhHum,
  xfOP2_ExtTemp,
  xfOP2_ExtHum,
  xfOP2_ExhTemp,
  xfOP2_ExhHum
};
// The fields a DataChange may come from.
enum class TTessvikEdit { Supply, Exhaust, Other };

// What the check of one side found and shows.
struct TTessvikSide {
  TProcessOPResult Result = popReached;
  std::string ReachedAirflow, ReachedPressure;  // shown when popNotReached
  // popNotAllowed: the field that is no positive number; both when the engine refused
  // the pair.
  bool BadAirflow = false, BadPressure = false;
};

class TInputTessvikData {
 public:
  TInputTessvikData();
  ~TInputTessvikData();
  TInputTessvikData(const TInputTessvikData&) = delete;
  TInputTessvikData& operator=(const TInputTessvikData&) = delete;

  // myZephra: keeps the engine, a copy of its main operating point (targets OldVol,
  // Olddp) and the unit texts of its unit system.
  void SetmyZephra(TZephra& engine);
  TZephra* myZephra() const { return engine_; }
  double OldVol() const { return oldVol_; }
  double Olddp() const { return olddp_; }
  // Variant: the variant's German description sets the supply side ("LINKS", any case:
  // left) and the installation ("AUSSEN": outdoor), the latter unless locked.
  void SetVariant(const std::string& germanText);
  // OnlyInside: the installation is locked to indoor.
  void OnlyInside();
  bool InstallationLocked() const { return onlyInside_; }
  // True for the series that can only be installed indoors ("VELSTRA_H", any case).
  static bool IsOnlyInsideSeries(const std::string& series);
  // Airflow and Pressure: the value into both the supply and the exhaust edit.
  void SetAirflow(double value);
  void SetPressure(double value);
  bool CheckSupply() const { return fCheckSupply; }
  bool CheckExhaust() const { return fCheckExhaust; }
  void SetCheckSupply(bool value);
  void SetCheckExhaust(bool value);

  // The opening steps of the fan view: engine, type text, series lock, variant text,
  // the fixed point's targets or both sides to check, then one check.
  void Open(TZephra& engine, const std::string& typeText, const std::string& series,
            const std::string& germanVariantText, bool pointFixed);

  // DataChange: an edit of a side sets its check flag; then the input check.
  void DataChange(TTessvikEdit edit);
  // GB_CheckOPClick: computes the flagged sides on the engine with its tolerance window
  // off (restored on every path).
  void CheckOP();
  // FormClose: the engine's main operating point as it was on entry.
  void FormClose();

  // Readers: the edit's number in the process's number format, 0 when it is none.
  double SupAirflow() const;
  double SupPressure() const;
  double ExhAirflow() const;
  double ExhPressure() const;
  double Exchanger(TExchangerField field) const;
  TAHData HeaterData() const;
  TAHData CoolerData() const;

  // Hand-over file: written into ini in the file's key order; an existing file keeps
  // what it holds otherwise, unused heater and cooler temperatures are deleted.
  void WriteSBData(TIniFile& ini) const;
  // Writes Globals().TempDir + "SBData.in" and starts the configurator with it; a
  // configurator that runs already is told to load the file itself. False when the
  // file could not be written or the program not started. Messages go to the
  // program's message receiver (Globals().Messages), as those of the start do.
  bool HandOver() const;

  // Controls.
  std::string TypeOfSBC;  // QmE_TypeOfSBC
  std::string SBPicFile;  // ImageSBPic: the category picture of the fan view, may be empty
  int Installation = 0;   // CB_Installation: indoor, outdoor
  int Side = 1;           // CB_Side: supply left, right
  std::string SupAir, SupPres, ExhAir, ExhPres;
  int ExchangerType = 1;  // CB_ExchangerType: "Plate"
  std::array<std::string, 8> ExchangerTexts{"-15", "90", "22", "45", "32", "45", "22", "45"};
  int Heater = 0;  // CB_Heater: "no Heater", "LPHW - Heater"
  std::string HeatIn = "60", HeatOut = "40";
  int Cooler = 0;  // CB_Cooler: "no Cooler", "LPCW - Cooler"
  std::string CoolIn = "6", CoolOut = "12";
  std::string AirflowUnit, PressureUnit;

  // Results of the last check and of the input check.
  TTessvikSide Supply, Exhaust;
  bool CheckButtonVisible() const { return checkButton_; }
  bool Panel2Visible() const;
  bool ActualHeadingVisible() const;
  bool HeaterPanelVisible() const { return Heater == 1; }
  bool CoolerPanelVisible() const { return Cooler > 0; }
  bool OperatingPointMark() const { return fCheckSupply || fCheckExhaust; }
  bool ExchangerMark() const;
  bool AirHandlingMark() const;
  // The lines under the target point for the sides the check refused, each naming its
  // side and fields (translated); two sides refused for the same fields share one line.
  std::vector<std::string> NotAllowedLines() const;
  // A humidity of the exchanger (winter or summer) that is not a number from 0 to 100 %.
  bool HumidityRefused(TExchangerField field) const;
  bool AnyFailVisible() const;
  std::string AnyFailHint() const;
  bool OKEnabled() const;

 private:
  TTessvikSide CheckSide(const std::string& airflow, const std::string& pressure);

  TZephra* engine_ = nullptr;
  std::unique_ptr<TOperatingPoint> savedMainOP_;
  double savedSpeed_ = 0;
  double oldVol_ = 0, olddp_ = 0;
  bool fCheckSupply = false, fCheckExhaust = false;
  bool checkButton_ = false;
  bool onlyInside_ = false;
};

}  // namespace zephra
