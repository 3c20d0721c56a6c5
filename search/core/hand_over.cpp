/*
 * Turns the hits of the different searches into one record format, TFindFanWith, and passes
 * finished records to the fan opener. The builders for result rows start from a shared base record
 * and then add filter values, operating point and motor as their source needs; the direct-search
 * and cross-reference builders fill an initialised record straight from their own data. The last
 * function picks the opener's method by the source stored beside the records, so source and
 * records must belong together.
 */
#include "search/core/hand_over.h"

#include "app/core/fan_opener.h"
#include "base/text/numbers.h"
#include "engine/direct_find.h"
#include "search/core/cross_reference.h"
#include "search/core/result_rows.h"

namespace zephra {

namespace {

// What every record takes from its row: catalogue position, motor, flags, type, article
// and the fan count; the fan-grid data cleared.
TFindFanWith RowRecord(const TSearchRow& Row) {
  TFindFanWith with;
  InitFindFanWith(with);
  const RCheckedFan& f = Row.CFan;
  with.MainCat = f.MainCat;
  with.SubCat = f.SubCat;
  with.SerieID = f.SeriesID;
  with.MotorID = f.MotorID;
  with.Ex = f.ExFan;
  with.Archiv = f.Archived;
  with.FanCount = Row.FanCount;
  with.ArtNo = f.ArtNr;
  // Without a tree entry the row's type is not used and the record's stays empty.
  with.vTyp = Row.HasEntry ? Row.vTyp : std::string();
  with.Frequency = f.Frequency;
  // Motor and belt-drive fields start out cleared. Only the builders that call TakeRowMotor
  // afterwards fill them, so grid and curtain records keep them empty.
  with.MotSize.clear();
  with.MotPol.clear();
  with.MotPow = 0;
  with.isBeltDrive = false;
  return with;
}

// Exactly "1" or "3" counts as one phase; an empty filter or one naming several does not.
bool OnePhase(const std::string& Phase) { return Phase == "1" || Phase == "3"; }

// The row's belt-drive flag (of its tree entry) and motor: a belt-driven fan lists its
// motors only at the point, where the row's is chosen again.
void TakeRowMotor(const TSearchRow& Row, TFindFanWith& with) {
  const TMotorDaten& motor = Row.CFan.MotData;
  with.isBeltDrive = Row.HasEntry && Row.BeltDrive;
  with.MotSize = motor.Baugroesse;
  with.MotPow = motor.PNenn;
  with.MotPol = motor.Polzahl;
}

}  // namespace

TFindFanWith SingleFanRecord(const TSearchRow& Row, const TSearchFilter& Filter, double Vol,
                             double dp) {
  TFindFanWith with = RowRecord(Row);
  const RCheckedFan& f = Row.CFan;
  std::string freq = Filter.Freq;
  // The filter's frequency wins, then the row's. If that is empty or names two, the motor decides:
  // "50/60Hz" with MotorID 7 and a motor f of 60 gives "60Hz", while a MotorID of 0 gives "50Hz"
  // whatever f holds.
  if (freq.empty()) {
    freq = f.Frequency;
    if (freq.empty() || freq.find('/') != std::string::npos)
      freq = f.MotorID <= 0 || f.MotData.f == 50 ? "50Hz" : "60Hz";
  }
  with.MainFilter.Frequency = freq;
  with.MainFilter.MotorType = Filter.Motortype;
  // A semicolon separates several motor types; the record needs one, so the row's own is taken.
  if (Filter.Motortype.empty() || Filter.Motortype.find(';') != std::string::npos)
    with.MainFilter.MotorType = f.Motortyp;
  // The filter only decides whether a phase is set; the value comes from the row.
  with.MainFilter.Phase = OnePhase(Filter.Phase) ? f.Phase : std::string();
  with.OPVol = Vol;
  with.OPdp = dp;
  with.Arretiert = true;
  TakeRowMotor(Row, with);
  return with;
}

TFindFanWith GridRecord(const TSearchRow& Row, const TSearchFilter& Filter, const TFGData& Opening,
                        double Vol, double dp) {
  TFindFanWith with = RowRecord(Row);
  with.MainFilter.Frequency = RowFrequencyFilter(Row.CFan.Frequency);
  with.MainFilter.MotorType = Row.CFan.Motortyp;
  with.MainFilter.Phase = OnePhase(Filter.Phase) ? Row.CFan.Phase : std::string();
  CopyFGData(Opening, with.FGData);
  // Must follow the copy, because it saves the sizes that FGData holds at that moment.
  SaveFGOriginals(with.FGData);
  with.OPVol = Vol;
  with.OPdp = dp;
  with.Arretiert = true;
  return with;
}

TFindFanWith ExpertRecord(const TSearchRow& Row) {
  TFindFanWith with = RowRecord(Row);
  with.MainFilter.Frequency = RowFrequencyFilter(Row.CFan.Frequency);
  with.MainFilter.MotorType = Row.CFan.Motortyp;
  with.MainFilter.Phase = RowPhaseFilter(Row.CFan.Phase);
  // The point comes from the checked fan itself, not from the searched target as in the single-fan
  // and grid records.
  with.OPVol = Row.CFan.OP_Airflow;
  with.OPdp = Row.CFan.OP_Pressure;
  with.Arretiert = true;
  TakeRowMotor(Row, with);
  return with;
}

TFindFanWith CurtainRecord(const TSearchRow& Row) {
  TFindFanWith with = RowRecord(Row);
  // Replaces the row's count that RowRecord has just set.
  with.FanCount = 1;
  with.MainFilter.Frequency = RowFrequencyFilter(Row.CFan.Frequency);
  with.MainFilter.MotorType = Row.CFan.Motortyp;
  with.MainFilter.Phase = Row.CFan.Phase;
  return with;
}

TFindFanWith DirectRecord(const TDFResult& Hit) {
  TFindFanWith with;
  InitFindFanWith(with);
  with.MainFilter.Frequency = RowFrequencyFilter(Hit.Frequency);
  with.MainFilter.MotorType = Hit.MotorType;
  with.MainFilter.Phase = RowPhaseFilter(Hit.Phase);
  with.MainCat = Hit.MainCat;
  with.SubCat = Hit.SubCat;
  with.SerieID = Hit.SerieID;
  with.MotorID = Hit.MotorID;
  with.Ex = Hit.ExFan;
  with.Archiv = Hit.Archiviert;
  with.vTyp = Hit.vTyp;
  with.Frequency = Hit.Frequency;
  with.ArtNo = Hit.ArtNr;
  // the variant's motor: a belt-driven fan lists its variants only with a point
  with.MotSize = Hit.MotBaugroesse;
  with.MotPol = Hit.MotPolzahl;
  // The hit holds the power as text; text that is no number gives 0.
  with.MotPow = ParseFloatDef(Hit.MotNennleistung, 0);
  return with;
}

TFindFanWith CrossReferenceRecord(const TZP10Data& Own) {
  TFindFanWith with;
  InitFindFanWith(with);
  with.MainFilter.Frequency = RowFrequencyFilter(Own.Frequency);
  with.MainFilter.MotorType = Own.MotorType;
  with.MainFilter.Phase = RowPhaseFilter(Own.Phase);
  with.MainCat = Own.MCat;
  with.SubCat = Own.SCat;
  with.SerieID = Own.Serie;
  // Motor and article number belong to the chosen variant, the other fields to the type around it.
  with.MotorID = Own.Variante.MotorID;
  with.Ex = Own.ExFan;
  with.Archiv = Own.Archiv;
  with.vTyp = Own.vTyp;
  with.Frequency = Own.Frequency;
  with.ArtNo = Own.Variante.ArtNr;
  return with;
}

void OpenHandOver(TFanOpener& Opener, const TFanHandOver& HandOver) {
  switch (HandOver.Source) {
    case TChoiceSource::DaraVave:
      Opener.OpenSearchResults(HandOver.Fans);
      break;
    case TChoiceSource::Expert:
      Opener.OpenExpertResults(HandOver.Fans);
      break;
    case TChoiceSource::Direct:
      Opener.OpenDirectResults(HandOver.Fans);
      break;
    case TChoiceSource::CrossReference:
      // The opener takes cross-reference records one at a time, the other sources as a whole list;
      // an empty list opens nothing here.
      for (const TFindFanWith& with : HandOver.Fans) Opener.OpenCrossReference(with);
      break;
  }
}

}  // namespace zephra
