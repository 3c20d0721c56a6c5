#pragma once

// What the data sheet reads of a fan view: the fan type, the selected variant, the
// engine's rounded main operating point and second data set, and the view's own fields
// (fixed point, discount, fan-grid space, octave rows, cabinet measures, offer comment,
// belt-drive result). The fan view fills it before a print (FillDataSheetSource), tests
// fill it by hand. No widgets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/operating_point.h"
#include "engine/zephra_records.h"

namespace zephra {
class TAccessorie;
class TProductInfo;
class TFanListItem;
class TVariante;
class TZephra;
}  // namespace zephra

namespace zephra::viewer {

class TPIPreview;

// One row of the intersection table of the detailed sheet.
struct TIntersection {
  std::string Name;
  double Airflow = 0, statPres = 0, Power = 0, ShaftPower = 0, Noise = 0, Current = 0;
  double Speed = 0, statEta = 0, totEta = 0;
  bool overMaxCurve = false;  // beyond the motor's limit: greyed
};

// One row of an octave list of the view: caption and sub-items (0 total, 1..8 the bands
// 63 Hz to 8 kHz, 10 label or data-set name, 11 and 12 sound pressures).
struct TOctaveRow {
  std::string Caption;
  std::vector<std::string> Items;
};

struct TDataSheetSource {
  TDataSheetSource();
  ~TDataSheetSource();
  TDataSheetSource(const TDataSheetSource&) = delete;
  TDataSheetSource& operator=(const TDataSheetSource&) = delete;

  // The fan type.
  std::string MotorType;  // "AC", "EC", "IEC"
  int MotorID = 0;
  bool Archived = false;
  bool BeltDriven = false;
  TPlenivoType GridType = plvNone;
  std::string SeriesName;
  std::string Description;  // the fan type's description (product information offered)
  int MainCat = 0;
  bool Ex = false;      // explosion-protected
  std::string Voltage;  // the catalogue fan's voltage text

  // The selected variant (not owned; null: nothing to print) and the chosen fan article.
  const TVariante* Variant = nullptr;
  const TAccessorie* SelFanArticle = nullptr;

  // The engine.
  int FanCount = 1;
  double Density = 1.2;
  int UnitSystem = 0;  // 0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa
  bool ShowLineField = true, ShowTecData = true, LogScale = false;
  double TargetVol = 0, TargetDp = 0;  // sVol and sdp of the main operating point
  TOperatingPoint MainOP;              // the main operating point rounded for display
  std::string MainLWA;                 // main sound side "IN", "OUT", "CAS"
  std::string MainMounting;            // mounting text of the main side's spectrum
  std::string VelocityUnit = "m/s";
  double MaxSpeed = 0;    // fmaxN of the dimensionless data
  int NCCVerdict = 0;     // 0 not relevant, 1 reached, 2 missed
  bool HasSecDS = false;  // a second data set is connected
  TNominalData SecND;     // its nominal data
  std::string SecMotorType;
  std::string Currency;  // currency symbol

  // The view.
  bool Arretiert = false;       // operating point fixed
  bool OPReached = true;        // the last calculation reached the fixed point exactly
  bool ShowOPsInField = false;  // the curve field shows the system operating points
  bool Changed = false;
  bool LabelCalculated = false;
  double RabattSatz = 0;
  int FirstReportPage = 0;
  bool HaveExtraArticle = false;
  int Digits = 0;  // decimals of inch dimensions
  TFGData FGDaten;
  std::string VelocityAB;  // the face-velocity label (HTML)
  std::string OfferComment;
  std::vector<std::string> CabinetMeasure;  // height, width, depth of the switch cabinet
  bool SwitchCabinet = false;               // the view shows a switch cabinet
  // The variant's drawing can be printed: its file, or the picture of the view's drawing
  // page (a generated drawing, a file not here), or the cached generated one.
  bool HasDrawing = false;
  std::string PrintLogo;  // the print logo file (empty or missing: the template's)
  std::string ProjectName, ProjectNo, ProjectPosition;
  std::vector<TOctaveRow> Octaves, ConnOctaves;
  bool f63HzFound = true;           // a row of the octave table has a 63 Hz level: its title shown
  std::string LpAxm = "1";          // the sound distance in m (the engine's, FillDataSheetSource)
  bool HasRTInfo = false;           // the variant has a belt-drive result that fits the point
  std::vector<std::string> RTInfo;  // its KEY=value lines
  // One fan's figures at the point, with the shaft power its belt drive is designed for
  // (each fan of a group is given its own drive), rounded as the point is shown; only
  // with HasRTInfo.
  TOperatingPoint BeltDriveOP;
  std::string SelRTPos;
  bool HasOctaveSpectra[3] = {};  // inlet, outlet, casing spectrum loaded
  std::vector<TIntersection> MyInterSections;
  std::string AppVersion, DBVersion;
  std::string TenderText;  // appended tender text (RTF); empty: none
  // Prints the viewed fan's specification text into a print preview (block print, not
  // shown); a fan view sets it, and it takes the place of TenderText.
  std::function<void(TPIPreview&)> PrintTender;
  // The fan's product information appended on request (not owned; none: nothing
  // appended) and the folder of its pictures.
  TProductInfo* ProductInfo = nullptr;
  std::string PIImageDir;
};

// The accessory's kind contains "Riementrieb" (any case).
bool IsBeltDriveAccessory(const TAccessorie& accessory);

// The first accessory of the variant whose kind contains "Riementrieb" (any case) ends the
// search; its special information when it has lines. False otherwise.
bool FindBeltDriveInfo(const TVariante& variant, std::vector<std::string>& info);

// A stored belt drive (its KEY=value lines) fits a fan speed when the speed its pulleys
// give ("FANSPEED") lies in the window the design accepts around that speed, with the
// program's belt-drive tolerances: a drive designed for another point does not.
bool BeltDriveFitsSpeed(const std::vector<std::string>& info, double speed);

// The source of the engine's loaded fan: type fan, selected variant, rounded main
// operating point, second data set and settings, and whether the point is fixed
// (Arretiert): only a fixed point's sound table, octave spectra and belt-drive result come
// with it. The view's other fields stay as they are.
void FillDataSheetSource(TZephra& engine, const TFanListItem* fan, bool fixed,
                         TDataSheetSource& source);

}  // namespace zephra::viewer
