// The check of a loaded fan type at a target: the operating point of its article variants
// (each with its own motor for standard IEC motors, one shared point otherwise) and the
// checked fans with prices, nominal data, operating points and motor data.

#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

bool Kept(TProcessOPResult r) { return r == popReached || r == popInTolerance; }

}  // namespace

void TZephra::CheckFans(TFanListItem& MyFan, double vol, double dp, double dpdyn_Fact,
                        bool WithMLose) {
  CheckedFans->ClearData();
  double dI = 0, dA = 0;
  if (WithMLose && MyFan.FactK4dpI > 0 && vol > 0) {
    dI = CalcAddPressure(vol, MyFan.FactK4dpI);
    dp += dI;
  }
  if (dpdyn_Fact != 0 && vol > 0) {
    dA = CalcAddPressure(vol, dpdyn_Fact);
    dp += dA;
  }
  const bool iec = MyFan.MotorID > 0 && MyFan.Motortype == "IEC";
  if (fRiementrieb) PrepareBeltDrive(vol, dp);

  TProcessOPResult r = popNotReached;
  const int count = fVarianten->Count();
  // The curve sets of the variant before, kept while the next variant's are built.
  auto normalBefore = std::make_unique<TKvCurves>(), fixedBefore = std::make_unique<TKvCurves>();
  for (fVarIndex = 0; fVarIndex < count; ++fVarIndex) {
    if (iec) {  // the variant's motor gives other curves; the type's sound data stay
      fLineField.swap(normalBefore);
      fFixedLF.swap(fixedBefore);
      LoadLineField();
      if (!fNoiseKey.empty()) FillNoiseCurvesAfter(*normalBefore, *fixedBefore);
    }
    if (iec || fVarIndex == 0) {
      r = ProcessOP(vol, dp, false);
      CalcSingleOP();
    }
    if (Kept(r)) AddCheckedFan(MyFan, *fVarianten->GetItem(fVarIndex), r, iec, dI, dA);
  }
}

// A belt drive is chosen for the speed and shaft power at the target: the variants are
// loaded again for them when the point is reached. Each fan of a group has its own drive
// and motor, so the power is one fan's share. Without a drive no variant is left: the
// variants loaded with the type carry the motors of an earlier check's drive.
void TZephra::PrepareBeltDrive(double vol, double dp) {
  const TProcessOPResult r = ProcessOP(vol, dp, false);
  if (r == popReached)
    SetBeltDrive(fMainOP->N, fMainOP->PShaft / fVolFactor);
  else
    SetBeltDrive(0, 0);
  fVarianten->LoadFromDB();
}

void TZephra::AddCheckedFan(const TFanListItem& MyFan, TVariante& V, TProcessOPResult r, bool IEC,
                            double dI, double dA) {
  TCheckedFan& c = CheckedFans->AddItem();
  c.VarIndex = fVarIndex;
  c.ArtNr = V.ArtNr, c.CatPic = V.CatPicture, c.FanTitle = V.Bezeichnung;
  c.LangID = V.LangID, c.DrawingFile = V.DrawingFile, c.FanPrice = V.Preis;
  c.AccBasic = V.AccBasic, c.AccAdd = V.AccAdd, c.VentList = V.VentID;
  V.CalcNominalErP(*this);
  if (!c.VentList.empty() && c.ArtNr.empty()) c.FanPrice = GetFanPrice(c.VentList);
  if (fRiementrieb) c.RTPrice = GetRTPrice(c.AccBasic + ";" + c.AccAdd);
  c.Result = r;
  c.Series = MyFan.Serie, c.MainCat = MyFan.MainCat, c.SubCat = MyFan.SubCat;
  c.SeriesID = MyFan.SerieID, c.MotorID = MyFan.MotorID, c.FanType = MyFan.vTyp;
  c.Caption = MyFan.vTypAnzeige, c.Frequency = MyFan.Frequency;
  c.Motortyp = MyFan.Motortype, c.Phase = MyFan.Phase;
  c.ExFan = MyFan.Ex, c.Archived = MyFan.archiv;
  c.NominalData = NennDaten();
  c.Voltage = c.NominalData.U;
  c.ERPState = c.NominalData.ERP.State;
  c.EffGrade = c.NominalData.ERP.Grade_N;
  c.ShortDes = fKurzBeschreibung;
  c.Section = fVentiAustritt;
  c.OPDaten->Assign(*fMainOP);
  c.OPDaten->dp_Install = dI;
  c.OPDaten->dp_add = dA;
  RoundOP(*fMainOP, *c.rOPDaten);  // what rMainOP gives, without the copy in between
  c.SOPDaten->Assign(*fSingleOP);
  if (fSelectMotor && IEC)
    c.MotData = MotorDaten();
  else
    c.MotData.Clear();
}

}  // namespace zephra
