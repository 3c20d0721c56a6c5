#pragma once

// Plain records that the engine, its lists and the front ends pass around by value:
// search filter and tolerance, fan-grid space data, motor data, nominal data with the
// ErP block, air-curtain data and drawing data. Copies are deep (texts, numbers and
// the items of nested lists).

#include <string>
#include <vector>

#include "engine/zephra_types.h"

namespace zephra {

class TFanListItem;
class TCatListItem;

// Filter of the search and of the catalogue lists.
struct TSearchFilter {
  std::string Freq;       // holding "5": 50 Hz types, "6": 60 Hz types
  std::string Phase;      // holding "1" and/or "3"
  std::string Motortype;  // wanted motor type
  int MotorID = 0;
  std::string Serie;                     // wanted series names
  std::string MainCat, SubCat, SerieID;  // catalogue position ("0" or empty = any)
  int ERP_Status = -1;                   // lowest ErP state; negative = no condition
  std::string ExFan;                     // empty any, "0" only non-Ex, other text only Ex fans
  std::string Archiv;                    // empty any, "0" only current, other text only archived
  std::string FanLimit;
  std::string VoltLimit;
  double minNGrade = 0;  // lowest efficiency grade N; 0 or less = no condition

  // Every text empty, MotorID 0, ERP_Status -1, minNGrade 0.
  void Clear();
  // Copies Freq through VoltLimit; minNGrade keeps this filter's value.
  void Assign(const TSearchFilter& source);
};

// Tolerance window of a search.
// The air densities the engine computes with, in kg/m³ (limits included): what the
// program's options and the selection library's requests accept.
inline constexpr double kMinDensity = 0.5;
inline constexpr double kMaxDensity = 2;

struct TToleranz {
  bool used = false;
  double minus = 0;  // allowed shortfall of the flow in percent (-1 = not given)
  double plus = 0;   // allowed excess of the flow in percent (-1 = not given)
  double minAF = 0, maxAF = 0;
  double mindp = 0, maxdp = 0;

  // used false, minus and plus -1, the four limits 0.
  void Clear();
  // True when the point (flow and pressure) lies in the window, limits included; the
  // pressure limits are met within dpMargin.
  bool Holds(double vol, double dp, double dpMargin = 0) const {
    return minAF <= vol && vol <= maxAF && mindp - dpMargin <= dp && dp <= maxdp + dpMargin;
  }
};

// The window around the target (vol, dp) for a shortfall (minus) and an excess (plus) of
// the flow in percent; a side below 0 has no limit there and stays at the target. The
// pressure limits lie on the system parabola through the target, at the square of the
// flow's factor: at no flow too, where the parabola is vertical, so that the window of a
// target at no flow is that of the targets just above it. In use when a side is given.
TToleranz ToleranceWindow(double minus, double plus, double vol, double dp);

// Space data of a fan grid in a wall opening.
struct TFGData {
  double FreeWidth = 0, FreeHeight = 0, FreeLength = 0;
  double FreeWOriginal = 0, FreeHOriginal = 0, FreeLOriginal = 0;
  std::string Raster;
  int maxFanCount = 0;
  int HCount = 0, VCount = 0;
  double minWidth = 0, minHeight = 0, minLength = 0;
  double maxWidth = 0, maxHeight = 0;
  bool ExtVentilation = false;
  TRailSystem RailSystem = rasNone;
  TGeoSystem GeoSystem = gsmm;
};

// The data attached to a fan-grid result node; the catalogue entry is not owned.
struct TFanNodeData {
  TFanListItem* FanLI = nullptr;
  TFGData SpaceData;
};

struct TMotorDaten;
using pMotorDaten = TMotorDaten*;

// The motor id of a motor the user gives a fan, not the catalogue's: 100 (50 Hz) and 101
// (60 Hz); a fan type sold with a freely chosen motor carries it as well.
inline bool IsUserDefinedMotorID(int ID) { return ID == 100 || ID == 101; }

// Motor data of a variant.
struct TMotorDaten {
  bool ExMot = false;
  std::string Baugroesse;  // frame size
  std::string ArtNr;
  std::string Polzahl;  // number of poles
  std::string U;        // voltage text
  double f = 0;         // frequency in Hz
  double PAusl = 0;     // power at the load point
  double eta = 1.0;
  std::string Bauform;     // mounting design
  std::string Hersteller;  // manufacturer
  std::string ISOKlasse;
  std::string IP;
  double PNenn = 0;
  double P = 0, P2 = 0, P3 = 0;
  double INenn = 0;
  double I = 0, I2 = 0, I3 = 0;
  double NNenn = 0;
  double N = 0, N2 = 0, N3 = 0;
  double maxN = 0;
  double maxF = 0;
  double SF = 0;  // service factor
  double Gewicht = 0;
  double DWelle = 0;  // shaft diameter
  std::string MotSchutz;
  double etaRT = 0;  // belt-drive efficiency
  std::string EffKlasse;
  double HK_Preis = 0;        // list price
  double max_Rabatt = 100;    // highest discount in percent
  bool Rabattfaehig = false;  // the price may be discounted
  bool CalcEta = false;       // efficiency computed from the coefficients
  std::string HtID;
  double factA = 0, factB = 0, factC = 0, factD = 0, factE = 0;
  std::string Zeichnungs_ID;
  std::string ShortCut;
  std::string PicID;
  std::string PDFFile;
  std::string AText;   // tender text
  std::string KBText;  // short description
  double Width = 0, Height = 0, Depth = 0;
  int ID = 0;
  TPowerSystem PwrSystem = puKW;
  int DBID = 0;
  bool DataChanged = false;

  // The list price less the discount (capped by max_Rabatt) for discountable motors.
  double SalePrice(double Discount) const;
  // Every text empty, every number 0, every flag false; eta 1.0 and max_Rabatt 100.
  void Clear();
  void Assign(const TMotorDaten& source) { *this = source; }
  bool operator==(const TMotorDaten&) const = default;
  void Assign(const TMotorDaten* source) {
    if (source) *this = *source;
  }
};

// ErP data of a fan.
struct TERP {
  int Typ = 0;  // ErP measurement type
  double AirFlow = 0;
  double PressureStat = 0, PressureTot = 0;
  int rpm = 0;
  int Grade_N = 0;
  double eta = 0;
  double InputPower = 0;
  int State = -1;
  double Lot11 = 0;
  std::string Lot11PDF;
  double Velocity = 0;

  bool operator==(const TERP&) const = default;
};

// Nominal data of a fan type or variant.
struct TNominalData {
  std::string U, U2;
  std::string f, f2;
  double I1 = 0, I2 = 0;
  std::string VoltAtI1, VoltAtI2;
  double P1 = 0, P2 = 0;
  double N1 = 0, N2 = 0;
  double FMT1 = 0, FMT2 = 0;
  double minT1 = -1000, minT2 = -1000;  // -1000 = not given
  double C = 0, C2 = 0;
  double dpst1 = 0, dpst2 = 0;
  std::string VoltAtNC;
  double dI = 0;
  double IA_Fact = 0;
  std::string IP;
  std::string Comments;
  TERP ERP;
  double maxT = 0, maxTdRate = 0;
  TControlType ControlTyp = ctVoltage;
  double ECminControl = 0, ECmaxControl = 0;
  double ECNomSpeed = 0;
  double Density = 0;
  std::string EffClass;
  double KFactor = 0;

  // Every text empty and number 0; ControlTyp ctVoltage, minT1/minT2 -1000, ERP.State -1.
  void Clear();
  void Assign(const TNominalData& source) { *this = source; }
  bool operator==(const TNominalData&) const = default;
};

// One fan step of an air curtain.
struct TTLSStep {
  int Step = 0;
  double Airflow = 0;
  double Noise = 0;     // sound level at NoiseDistance
  double NoiseAtX = 0;  // sound level at MyDistance
  std::string HeatPower, DataSet1, DataSet2, DataSet3;

  bool operator==(const TTLSStep&) const = default;
};

// Technical data of an air curtain.
struct TTLSData {
  std::string Vari;
  std::string Location;
  std::string Application;
  std::string Typ;
  std::string Voltage, Frequency;
  double NoiseDistance = 0;
  double MyDistance = 0;
  double Fan_Power = 0, Fan_Current = 0;
  int DataType = 0;
  std::string Heat_Conn, InletTemp, PreTemp, RetTemp;
  bool Horizontal = false, Vertical = false, RevDoor = false;
  double min_MountingHeight = 0, max_MountingHeight = 0;
  double max_Length = 0;
  double max_OutletHeight = 0;
  double Length = 0;
  std::vector<TTLSStep> TSteps;

  bool operator==(const TTLSData&) const = default;
};

// One text placed on a drawing.
struct TDrawItem {
  std::string Content;
  int Orientation = 0, FontSize = 0, PositionX = 0, PositionY = 0;

  void Assign(const TDrawItem& source) { *this = source; }
  void Assign(const TDrawItem* source) {
    if (source) *this = *source;
  }
  bool operator==(const TDrawItem&) const = default;
};
using pDrawItem = TDrawItem*;

// Drawing data of a variant.
struct TDrawDatas {
  std::string DrawingID;
  std::string Picture;  // picture file
  std::vector<TDrawItem> List;
  std::string EditBy;

  // Empties the three texts and the item list (the list is a value here, so KillList
  // and keeping it empty come to the same).
  void Clear(bool KillList = true);
  void Assign(const TDrawDatas& source);
  void Assign(const TDrawDatas* source);
  bool operator==(const TDrawDatas&) const = default;
};
using PDrawDatas = TDrawDatas*;

// One custom fan-grid definition.
struct TCustGrid {
  int BG = 0;    // impeller size
  int Hori = 0;  // fans side by side
  int Vert = 0;  // fans one above the other
  bool CheckMech = false;
};

// One NCC value row (ordered by minPower descending when loaded).
struct TNCCValue {
  double minPower = 0;
  double N = 0, A = 0, B = 0, X = 0;
};

// Plain-procedure forms of the record methods, for callers that handle the records
// without them; both forms give the same result.
void CopySearchFilter(const TSearchFilter& Source, TSearchFilter& Dest);
void ClearFGData(TFGData& Data);
void CopyFGData(const TFGData& Source, TFGData& Dest);
void SaveFGOriginals(TFGData& Data);
void RestoreFGOriginals(TFGData& Data);
void ClearMotorDaten(TMotorDaten& Data);
void CopyMotorDaten(const TMotorDaten& Source, TMotorDaten& Dest);
void CopyMotorDatenInto(const TMotorDaten& Source, TMotorDaten* Dest);
// maxF := f, or f × maxN / NNenn rounded to a whole number when all three are non-zero.
void SetMotorMaxFreq(TMotorDaten& Data);
void ClearNominalData(TNominalData& Data);
void CopyNominalData(const TNominalData& Source, TNominalData& Dest);
// Copies every field but the steps, then appends copies of the source steps to Dest's.
void CopyTLSData(const TTLSData& Source, TTLSData& Dest);
void CopyTLSSteps(const std::vector<TTLSStep>& Source, std::vector<TTLSStep>& Dest);
void CopyNCCValueList(const std::vector<TNCCValue>& Source, std::vector<TNCCValue>& Dest);

// Appends Value to the comma-separated List unless the list already holds it (compared
// without regard to case); commas and blanks both separate entries.
void MergeIntoCategoryList(std::string& List, const std::string& Value);
// Adds the fan's frequency, motor type and phase to the node's lists; defined with the
// catalogue tree, on MergeIntoCategoryList.
void MergeCategoryLists(TCatListItem& Item, const TFanListItem& Fan);

}  // namespace zephra
