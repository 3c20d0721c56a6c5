// Life cycle of the engine: create, clear, copy, destroy.

#include "engine/zephra.h"

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/date_time.h"
#include "engine/add_files.h"
#include "engine/checked_fans.h"
#include "engine/def_areas.h"
#include "engine/direct_find.h"
#include "engine/dl_data.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"

namespace zephra {

// Builds, empties and copies the selection engine and its second data set. The constructor creates
// the engine's curves, operating points, variants and result lists; the copy steps assign into
// these objects and never swap or share them. Clear drops the loaded fan type but keeps settings
// and result lists. Assign clears first, then copies connection, settings, type data, objects and
// result lists in that order. AssignChecker runs the same steps without the result lists, clears
// again and then shares the source's article look-up, which leaves an engine with the same
// settings and no type loaded.
TSecondDS::TSecondDS()
    : DLDaten(std::make_unique<TDLData>()),
      NomCurves(std::make_unique<TKvCurves>()),
      FixCurves(std::make_unique<TKvCurves>()) {}

// Defined here and not in the header, where TDLData and TKvCurves are only forward-declared:
// unique_ptr needs the complete type to delete its object.
TSecondDS::~TSecondDS() = default;

// fVarianten receives this before the body runs. By then the connection base class is complete,
// but the query pointers and the lists created in the body are still null.
TZephra::TZephra()
    : fDLDaten(std::make_unique<TDLData>()),
      fMainOP(std::make_unique<TOperatingPoint>(true)),
      fSingleOP(std::make_unique<TOperatingPoint>(true)),
      fOPList(std::make_unique<TOperatingPoints>()),
      fLineField(std::make_unique<TKvCurves>()),
      fFixedLF(std::make_unique<TKvCurves>()),
      fInfoLF(std::make_unique<TKvCurves>()),
      fCrossings(std::make_unique<TCrossingMemo>()),
      fRoundedMOP(std::make_unique<TOperatingPoint>(true)),
      fRoundedSOP(std::make_unique<TOperatingPoint>(true)),
      fVarianten(std::make_unique<TVarianten>(this)) {
  TDQuery = DBCom().NewQuery();
  LFQuery = DBCom().NewQuery();
  ADOTemp = DBCom().NewQuery();
  ADOTemp2 = DBCom().NewQuery();
  SearchResult = std::make_unique<TFanList>();
  CheckedFans = std::make_unique<TCheckedFans>();
  AddFileList = std::make_unique<TAddFileList>();
  DefinedAreas = std::make_unique<TDefAreas>();
  DFResults = std::make_unique<TDFResults>();
  fCurrency.ID = -1;
  SetCurveType(ctNormal);
  SetCurveIndex(0);
  fCurvePoints = 27;
  // Has to stay behind the make_unique calls above, because it dereferences AddFileList and
  // DefinedAreas.
  Clear();
}

// The shared motor and currency lists are never freed here; an own currency list is.
TZephra::~TZephra() = default;

// The reference is valid only until ReleaseSearchWorkers; a later call here creates a new pool.
TSearchWorkerPool& TZephra::SearchWorkerPool() {
  if (!fSearchWorkers) fSearchWorkers = std::make_unique<TSearchWorkerPool>();
  return *fSearchWorkers;
}

void TZephra::ReleaseSearchWorkers() { fSearchWorkers.reset(); }

TDateTime TZephra::Add2TimeLog(const std::string&, TDateTime) { return Now(); }

void TZephra::ClearTypeData() {
  fLineKey.clear();
  fNoiseKey.clear();
  fDefAreaKey.clear();
  fvTyp.clear();
  fFrequenz.clear();
  // Only the loaded type's motor id is reset. MotorID() answers from fMotItem, which Clear leaves
  // alone.
  fMotorID = 0;
  fvTypAnzeige.clear();
  fTypAnzeige.clear();
  fSpg_Variante.clear();
  farchiviert = fExVentilator = fErPField = false;
  fVentiAustritt = 0;
  for (std::string* s : {&fPhase, &fMotorTyp, &fKurzBeschreibung, &fBeschreibung, &fPDFFile,
                         &fTypCode, &fBetriebsanleitung, &fKonformitaet})
    s->clear();
  fMainCat = fSubCat = fSerieID = -1;
  fNotification.clear();
  fNotification_PDF.clear();
  fNotification_Silent = true;
  fAufbauschema.clear();
  fAufbauPDF.clear();
  fProduktInfo.clear();
  fRiementrieb = false;
  fLogo.clear();
  fNCCType = nctNR;
  fNCCValues.clear();
  fShowLineField = fShowTecData = true;
}

// SearchResult, CheckedFans and DFResults are not emptied here, nor are fCurveIndex and fVarIndex
// reset, although the curves and variants they count into are gone afterwards.
void TZephra::Clear() {
  fLineField->Clear();
  fFixedLF->Clear();
  fInfoLF->Clear();
  fDLDaten->Clear();
  fMainOP->ClearData(true);
  fSingleOP->ClearData(true);
  if (!CustomOPEdit) fOPList->ClearData();
  fVarianten->ClearData();
  ClearSoundData(fSoundAW);
  ClearSoundData(fSoundNW);
  ClearSecDataSet();
  fDataLoaded = false;
  ClearTypeData();
  gNominalData.Clear();
  AddFileList->ClearData();
  DefinedAreas->ClearData();
}

// The curve sets and the dimensionless data are emptied in place, so their pointers stay valid for
// the next load.
void TZephra::ClearSecDataSet() {
  TSecondDS& s = fSecDataSet;
  s.HasData = false;
  for (std::string* t : {&s.vTyp, &s.Frequenz, &s.vTypAnzeige, &s.TypAnzeige, &s.Spg_Variante,
                         &s.Phase, &s.MotorTyp, &s.KurzBeschreibung, &s.Beschreibung, &s.PDFFile,
                         &s.TypCode, &s.Betriebsanleitung, &s.Notification, &s.Notification_PDF,
                         &s.Aufbauschema, &s.AufbauPDF, &s.ProduktInfo, &s.Logo, &s.MainLWA})
    t->clear();
  s.MotorID = -1;
  s.archiviert = s.ExVentilator = s.ErPField = false;
  s.VentiAustritt = 0;
  s.MainCat = s.SubCat = s.SerieID = 0;
  s.Notification_Silent = false;
  s.Riementrieb = false;
  s.LOGFact = 0;
  s.CurveIndex = 0;
  s.CurvePoints = 27;
  s.PointIndex = 0;
  s.NomCurves->Clear();
  s.FixCurves->Clear();
  s.DLDaten->Clear();
  ClearSoundData(s.SoundAW);
  ClearSoundData(s.SoundNW);
}

void TZephra::AssignSettings(const TZephra& Source) {
  // The WHERE text and frequency condition are copied along with the filter they were built from,
  // so they need no rebuilding; the three must stay in step.
  SF_WhereStr = Source.SF_WhereStr;
  fFreqFilter = Source.fFreqFilter;
  fVolSystem = Source.fVolSystem;
  fdpSystem = Source.fdpSystem;
  fVolUFact = Source.fVolUFact;
  fdpUFact = Source.fdpUFact;
  fSearchFilter.Assign(Source.fSearchFilter);
  fUnitSystem = Source.fUnitSystem;
  fPressureMode = Source.fPressureMode;
  fPowerSystem = Source.fPowerSystem;
  fNoisePowerSystem = Source.fNoisePowerSystem;
  fGeoSystem = Source.fGeoSystem;
  fFanCount = Source.fFanCount;
  fVolFactor = Source.fVolFactor;
  fExtVolFactor = Source.fExtVolFactor;
  fPresFactor = Source.fPresFactor;
  fDensity = Source.fDensity;
  // Goes through the setter because the currency is looked up in this engine's own Currencies
  // list, which therefore has to be in place before.
  SetCurrencyID(Source.CurrencyID());
  fIgnoreEtaRT = Source.fIgnoreEtaRT;
  fSelectMotor = Source.fSelectMotor;
  fMotProtect = Source.fMotProtect;
  fMotSize = Source.fMotSize;
  fMotPoles = Source.fMotPoles;
  fMotBauform = Source.fMotBauform;
  fMotPower = Source.fMotPower;
  SetMotorID(Source.fMotorID);
  // If the source still waits for its belt-drive values, these getters wait for them too. The copy
  // gets plain numbers, and any belt-drive source of this engine is dropped.
  SetBeltDrive(Source.BDSpeed(), Source.BDPower());
  // Written to the field alone; the variants get their discount from fVarianten->Assign in
  // AssignObjects.
  fDiscount = Source.fDiscount;
  fTolerance = Source.fTolerance;
  fSoundDistance = Source.fSoundDistance;
  // Type and indices bypass their setters because the curves and variants are copied later, in
  // AssignObjects. SetCurveIndex caps at count - 1, so with the sets still empty an index of 3
  // would end as -1.
  fCurveType = Source.fCurveType;
  fCurveIndex = Source.fCurveIndex;
  fCurvePoints = Source.fCurvePoints;
  fPointIndex = Source.fPointIndex;
  fVarIndex = Source.fVarIndex;
  fCustomSpeeds = Source.fCustomSpeeds;
  fCurveLooks = Source.fCurveLooks;
}

void TZephra::AssignTypeData(const TZephra& Source) {
  fvTyp = Source.fvTyp;
  fFrequenz = Source.fFrequenz;
  fvTypAnzeige = Source.fvTypAnzeige;
  fTypAnzeige = Source.fTypAnzeige;
  fSpg_Variante = Source.fSpg_Variante;
  farchiviert = Source.farchiviert;
  fExVentilator = Source.fExVentilator;
  fErPField = Source.fErPField;
  fVentiAustritt = Source.fVentiAustritt;
  fPhase = Source.fPhase;
  fMotorTyp = Source.fMotorTyp;
  fKurzBeschreibung = Source.fKurzBeschreibung;
  fBeschreibung = Source.fBeschreibung;
  fPDFFile = Source.fPDFFile;
  fTypCode = Source.fTypCode;
  fBetriebsanleitung = Source.fBetriebsanleitung;
  fKonformitaet = Source.fKonformitaet;
  fMainCat = Source.fMainCat;
  fSubCat = Source.fSubCat;
  fSerieID = Source.fSerieID;
  fNotification = Source.fNotification;
  fNotification_PDF = Source.fNotification_PDF;
  fNotification_Silent = Source.fNotification_Silent;
  fAufbauschema = Source.fAufbauschema;
  fAufbauPDF = Source.fAufbauPDF;
  fProduktInfo = Source.fProduktInfo;
  fRiementrieb = Source.fRiementrieb;
  fLogo = Source.fLogo;
  fMainLWA = Source.fMainLWA;
  fLOGFact = Source.fLOGFact;
  CopySoundData(Source.fSoundAW, fSoundAW);
  CopySoundData(Source.fSoundNW, fSoundNW);
  gNominalData.Assign(Source.gNominalData);
  fLogScale = Source.fLogScale;
}

// Besides the loaded objects this copies settings that Clear does not reset: the fan-grid values,
// the custom grids and CustomOPEdit. AssignChecker relies on that.
void TZephra::AssignObjects(const TZephra& Source) {
  fDLDaten->Assign(*Source.fDLDaten);
  fMainOP->Assign(*Source.fMainOP);
  fSingleOP->Assign(*Source.fSingleOP);
  fOPList->Assign(*Source.fOPList);
  fLineField->Assign(*Source.fLineField);
  fFixedLF->Assign(*Source.fFixedLF);
  fInfoLF->Assign(*Source.fInfoLF);
  fNCCType = Source.fNCCType;
  CopyNCCValueList(Source.fNCCValues, fNCCValues);
  fExtMaxFanCount = Source.fExtMaxFanCount;
  fRaster = Source.fRaster;
  GFreeHeight = Source.GFreeHeight;
  GFreeWidth = Source.GFreeWidth;
  GFreeLength = Source.GFreeLength;
  GminHeight = Source.GminHeight;
  GminWidth = Source.GminWidth;
  GminLength = Source.GminLength;
  GuseTopRail = Source.GuseTopRail;
  GuseBottomRail = Source.GuseBottomRail;
  GuseExtVent = Source.GuseExtVent;
  GRLTCalculation = Source.GRLTCalculation;
  GRLTFactor = Source.GRLTFactor;
  CustPlenivos = Source.CustPlenivos;
  fLineKey = Source.fLineKey;
  fDefAreaKey = Source.fDefAreaKey;
  fNoiseKey = Source.fNoiseKey;
  AddFileList->Assign(*Source.AddFileList);
  CustomOPEdit = Source.CustomOPEdit;
  // This appends to the list, so the variants of an earlier type must have been cleared before.
  fVarianten->Assign(*Source.fVarianten);
  DefinedAreas->Assign(*Source.DefinedAreas);
}

void TZephra::AssignResultLists(const TZephra& Source) {
  SearchResult->ClearData();
  SearchResult->Assign(*Source.SearchResult, nullptr);
  CheckedFans->Assign(*Source.CheckedFans);
  DFResults->Assign(*Source.DFResults);
}

// Not copied (this engine keeps its own): the data prefix, excluded categories, drawing
// and wiring-diagram folders, series name, second data set, the two show flags, the
// rounded points, the shared lists and the time log.
void TZephra::Assign(const TZephra& Source, bool Unload) {
  // Without this test, Clear would empty the source before anything was copied.
  if (&Source == this) return;
  Clear();
  // The connection parameters come before the settings, since setting the currency can reload
  // prices from the catalogue.
  AssignConn(Source);
  // Must follow Clear, which sets the mark to false.
  fDataLoaded = Unload ? false : Source.fDataLoaded;
  fLoadOptions = Source.fLoadOptions;
  AssignSettings(Source);
  AssignTypeData(Source);
  AssignObjects(Source);
  AssignResultLists(Source);
}

// The shared lists first: the currency is looked up in them while the settings are copied.
void TZephra::AssignChecker(const TZephra& Source) {
  if (&Source == this) return;
  Currencies = Source.Currencies;
  ListOfMotors = Source.ListOfMotors;
  // As Assign with Unload, but the result lists, emptied below, are not copied first.
  Clear();
  AssignConn(Source);
  fDataLoaded = false;
  fLoadOptions = Source.fLoadOptions;
  AssignSettings(Source);
  AssignTypeData(Source);
  AssignObjects(Source);
  // Drops the type data and objects just copied, while the settings that came with them stay.
  // CustomOPEdit is the source's by now, so a partial-load list edited by the user survives.
  Clear();
  // Clear leaves the result lists alone, so what an earlier use of this engine left in them is
  // removed here.
  SearchResult->ClearData();
  CheckedFans->ClearData();
  DFResults->ClearData();
  fDataPrefix = Source.fDataPrefix;
  fExcludedCats = Source.fExcludedCats;
  SetDrawingPath(Source.fDrawingPath);
  SetWDPath(Source.fWDPath);
  // Only variants added from now on use the shared look-up. The list was emptied above, so that
  // covers every variant this checker will load.
  fVarianten->ShareArticles(*Source.fVarianten);
}

}  // namespace zephra
