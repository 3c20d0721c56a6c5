#include "engine/checked_fans.h"

#include "engine/operating_point.h"

namespace zephra {

TCheckedFan::TCheckedFan()
    : OPDaten(std::make_unique<TOperatingPoint>(true)),
      SOPDaten(std::make_unique<TOperatingPoint>(true)),
      rOPDaten(std::make_unique<TOperatingPoint>(true)) {
  ClearFan();
}

TCheckedFan::~TCheckedFan() = default;

void TCheckedFan::ClearFan() {
  ArtNr.clear();
  VarIndex = -1;
  Result = popNotReached;
  Series.clear();
  MainCat = SubCat = SeriesID = MotorID = 0;
  for (std::string* s : {&CatPic, &FanType, &Caption, &LangID, &DrawingFile, &FanTitle, &Frequency,
                         &Motortyp, &Phase, &Voltage})
    s->clear();
  ERPState = 2;
  EffGrade = 0;
  ExFan = Archived = false;
  Height = Width = Length = Section = 0;
  OPDaten->ClearData(true);
  SOPDaten->ClearData(true);
  rOPDaten->ClearData(true);
  ShortDes.clear();
  MotData.Clear();
  NominalData.Clear();
  AccBasic.clear();
  AccAdd.clear();
  VentList.clear();
  FanPrice = RTPrice = 0;
}

void TCheckedFan::Assign(const TCheckedFan& Source) {
  if (&Source == this) return;
  ArtNr = Source.ArtNr;
  Result = Source.Result;
  Series = Source.Series;
  MainCat = Source.MainCat;
  SubCat = Source.SubCat;
  SeriesID = Source.SeriesID;
  MotorID = Source.MotorID;
  CatPic = Source.CatPic;
  FanType = Source.FanType;
  Caption = Source.Caption;
  LangID = Source.LangID;
  DrawingFile = Source.DrawingFile;
  FanTitle = Source.FanTitle;
  Frequency = Source.Frequency;
  Motortyp = Source.Motortyp;
  Phase = Source.Phase;
  Voltage = Source.Voltage;
  ERPState = Source.ERPState;
  EffGrade = Source.EffGrade;
  ExFan = Source.ExFan;
  Archived = Source.Archived;
  Height = Source.Height;
  Width = Source.Width;
  Length = Source.Length;
  OPDaten->Assign(*Source.OPDaten);
  SOPDaten->Assign(*Source.SOPDaten);
  rOPDaten->Assign(*Source.rOPDaten);
  ShortDes = Source.ShortDes;
  MotData.Assign(Source.MotData);
  NominalData.Assign(Source.NominalData);
  FanPrice = Source.FanPrice;
  RTPrice = Source.RTPrice;
  Section = Source.Section;
  AccBasic = Source.AccBasic;
  AccAdd = Source.AccAdd;
  VentList = Source.VentList;
}

void RCheckedFan::Assign(const TCheckedFan& Source) {
  ArtNr = Source.ArtNr;
  Result = Source.Result;
  Series = Source.Series;
  MainCat = Source.MainCat;
  SubCat = Source.SubCat;
  SeriesID = Source.SeriesID;
  MotorID = Source.MotorID;
  CatPic = Source.CatPic;
  FanType = Source.FanType;
  Caption = Source.Caption;
  FanTitle = Source.FanTitle;
  Frequency = Source.Frequency;
  Motortyp = Source.Motortyp;
  Phase = Source.Phase;
  Voltage = Source.Voltage;
  ERPState = Source.ERPState;
  EffGrade = Source.EffGrade;
  ExFan = Source.ExFan;
  Archived = Source.Archived;
  Height = Source.Height;
  Width = Source.Width;
  Length = Source.Length;
  ShortDes = Source.ShortDes;
  MotData.Assign(Source.MotData);
  NominalData.Assign(Source.NominalData);
  FanPrice = Source.FanPrice;
  RTPrice = Source.RTPrice;
  Section = Source.Section;
  AccBasic = Source.AccBasic;
  AccAdd = Source.AccAdd;
  VentList = Source.VentList;
  const TOperatingPoint& op = *Source.rOPDaten;
  OP_Airflow = op.Vol;
  OP_Pressure = op.dp;
  OP_eta_stat = op.eta_stat;
  OP_eta_tot = op.eta_tot;
  OP_Power = op.P;
  OP_ShaftPower = op.PShaft;
  OP_Speed = op.N;
  OP_Noise = op.Lw;
  OP_LF = op.LoadFactor;
  OP_SFP = op.SFP;
  OP_FEI = op.FEI;
  OP_NCC = op.etaNCC;
}

}  // namespace zephra
