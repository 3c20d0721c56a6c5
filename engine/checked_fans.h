#pragma once

// Search results: each article variant that reaches the target becomes a TCheckedFan of
// the engine's list; front ends keep a flat RCheckedFan copy of it.

#include <memory>
#include <string>

#include "engine/owned_list.h"
#include "engine/zephra_records.h"
#include "engine/zephra_types.h"

namespace zephra {

class TOperatingPoint;

class TCheckedFan {
 public:
  TCheckedFan();
  ~TCheckedFan();
  TCheckedFan(const TCheckedFan&) = delete;
  TCheckedFan& operator=(const TCheckedFan&) = delete;

  std::string ArtNr;
  int VarIndex = -1;
  TProcessOPResult Result = popNotReached;
  std::string Series;
  int MainCat = 0, SubCat = 0, SeriesID = 0;
  int MotorID = 0;
  std::string CatPic;
  std::string FanType;
  std::string Caption;
  std::string LangID;
  std::string DrawingFile;
  std::string FanTitle;
  std::string Frequency, Motortyp, Phase, Voltage;
  int ERPState = 2;
  int EffGrade = 0;
  bool ExFan = false, Archived = false;
  double Height = 0, Width = 0, Length = 0;
  std::unique_ptr<TOperatingPoint> OPDaten;   // main operating point
  std::unique_ptr<TOperatingPoint> SOPDaten;  // operating point of one fan of several
  std::unique_ptr<TOperatingPoint> rOPDaten;  // main operating point rounded for display
  std::string ShortDes;
  TMotorDaten MotData;
  TNominalData NominalData;
  double FanPrice = 0;
  double RTPrice = 0;
  double Section = 0;
  std::string AccBasic, AccAdd;
  std::string VentList;

  void ClearFan();
  // Copies every field except VarIndex.
  void Assign(const TCheckedFan& Source);
};

class TCheckedFans : public TOwnedList<TCheckedFan> {};

// Flat copy of a checked fan, without objects; its operating-point values are the
// rounded ones.
struct RCheckedFan {
  std::string ArtNr;
  TProcessOPResult Result = popNotReached;
  std::string Series;
  int MainCat = 0, SubCat = 0, SeriesID = 0, MotorID = 0;
  std::string CatPic, FanType, Caption, FanTitle, Frequency, Motortyp, Phase, Voltage;
  std::string LangID;  // the text key of the designation FanTitle
  int ERPState = 0, EffGrade = 0;
  bool ExFan = false, Archived = false;
  double Height = 0, Width = 0, Length = 0;
  std::string ShortDes;
  TMotorDaten MotData;
  TNominalData NominalData;
  double FanPrice = 0, RTPrice = 0, Section = 0;
  std::string AccBasic, AccAdd, VentList;
  double OP_Airflow = 0;
  double OP_Pressure = 0;
  double OP_eta_stat = 0;
  double OP_eta_tot = 0;
  double OP_Power = 0;
  double OP_ShaftPower = 0;
  double OP_Speed = 0;
  double OP_Noise = 0;
  double OP_LF = 0;
  double OP_SFP = 0;
  double OP_FEI = 0;
  double OP_NCC = 0;

  void Assign(const RCheckedFan& Source) { *this = Source; }
  // The common fields, and the twelve OP_ values from the rounded point rOPDaten.
  void Assign(const TCheckedFan& Source);
};

}  // namespace zephra
