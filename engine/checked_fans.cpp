/*
 * Resets and copies search results. One template copies what a checked fan and its flat record
 * have in common, and each Assign then adds its own part: the full fan copies its three operating
 * points, the flat record takes single values from the rounded one.
 */
#include "engine/checked_fans.h"

#include "engine/operating_point.h"

namespace zephra {

// The three points must exist before ClearFan runs, because it resets them through their pointers.
TCheckedFan::TCheckedFan()
    : OPDaten(std::make_unique<TOperatingPoint>(true)),
      SOPDaten(std::make_unique<TOperatingPoint>(true)),
      rOPDaten(std::make_unique<TOperatingPoint>(true)) {
  ClearFan();
}

// Defined here because unique_ptr needs the complete TOperatingPoint to delete it, and the header
// only declares that class.
TCheckedFan::~TCheckedFan() = default;

// Returns the object to its freshly constructed state for reuse. The operating points are cleared
// in place, not replaced, so pointers to them stay valid. A new field needs a reset here as well
// as a default in the header.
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

namespace {

// The fields that a checked fan and its flat record share.
template <class Dest>
void CopyCommonFields(const TCheckedFan& Source, Dest& D) {
  // Both destinations use the same member names, which lets one body serve them. A shared field
  // left out here is missing from both kinds of copy.
  D.ArtNr = Source.ArtNr;
  D.Result = Source.Result;
  D.Series = Source.Series;
  D.MainCat = Source.MainCat;
  D.SubCat = Source.SubCat;
  D.SeriesID = Source.SeriesID;
  D.MotorID = Source.MotorID;
  D.CatPic = Source.CatPic;
  D.FanType = Source.FanType;
  D.Caption = Source.Caption;
  D.FanTitle = Source.FanTitle;
  D.LangID = Source.LangID;
  D.Frequency = Source.Frequency;
  D.Motortyp = Source.Motortyp;
  D.Phase = Source.Phase;
  D.Voltage = Source.Voltage;
  D.ERPState = Source.ERPState;
  D.EffGrade = Source.EffGrade;
  D.ExFan = Source.ExFan;
  D.Archived = Source.Archived;
  D.Height = Source.Height;
  D.Width = Source.Width;
  D.Length = Source.Length;
  D.ShortDes = Source.ShortDes;
  D.MotData.Assign(Source.MotData);
  D.NominalData.Assign(Source.NominalData);
  D.FanPrice = Source.FanPrice;
  D.RTPrice = Source.RTPrice;
  D.Section = Source.Section;
  D.AccBasic = Source.AccBasic;
  D.AccAdd = Source.AccAdd;
  D.VentList = Source.VentList;
}

}  // namespace

void TCheckedFan::Assign(const TCheckedFan& Source) {
  if (&Source == this) return;
  CopyCommonFields(Source, *this);
  // The flat record has no such field, so this copy cannot move into the shared template.
  DrawingFile = Source.DrawingFile;
  // The contents are assigned and the pointers stay, so each fan keeps owning its own points.
  OPDaten->Assign(*Source.OPDaten);
  SOPDaten->Assign(*Source.SOPDaten);
  rOPDaten->Assign(*Source.rOPDaten);
}

void RCheckedFan::Assign(const TCheckedFan& Source) {
  CopyCommonFields(Source, *this);
  // The rounded point must be filled before this copy is made; later changes to the fan do not
  // reach the record.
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
