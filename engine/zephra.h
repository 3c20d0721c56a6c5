#pragma once

// TZephra, the selection engine: one object that holds the user's settings, one loaded
// fan type with all its data, the operating points computed on it and the result lists
// of searches. Every engine owns its own connection component and opens and closes the
// catalogue database itself.
//
// The implementation is split by concern:
//   zephra.cpp             life cycle: create, clear, copy, destroy
//   zephra_settings.cpp    plain settings, units, discount, currency, fan-grid definitions
//   zephra_connection.cpp  connection, version row, series by catalogue keys
//   zephra_derived.cpp     derived physical quantities
//   zephra_load.cpp        loading a fan type, reloads, own currency list
//   zephra_linefield.cpp   measured and generated curve fields
//   zephra_noise.cpp       sound data, noise points of the curves, octaves at a point
//   zephra_areas.cpp       defined operating areas
//   zephra_ui_values.cpp   factor and variant writers, values along the current curve
//   zephra_op.cpp          operating-point entry points, partial-load list, rounding
//   zephra_op_field.cpp    operating point on a measured curve field, speed targets
//   zephra_op_fanlaw.cpp   operating point by the fan laws, speed limits
//   zephra_search.cpp      search filter, pre-selection with fan-grid sizing, prices
//   zephra_find.cpp        direct find by article number or name
//   zephra_lists.cpp       catalogue lists as XML, JSON and text
//   zephra_check.cpp       the check of a loaded fan type at a target

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/db/connection_params.h"
#include "base/text/date_time.h"
#include "engine/connection_owner.h"
#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "engine/sound_data.h"
#include "engine/zephra_errors.h"
#include "engine/zephra_records.h"
#include "engine/zephra_types.h"

namespace pugi {
class xml_node;
}

namespace zephra {

class TQmADOCom;
class TQmADOQuery;
class TKvCurve;
struct TCurveUnits;
class TKvCurves;
class TCrossingMemo;
class TSearchWorkerPool;
class TDLData;
class TOperatingPoint;
class TOperatingPoints;
class TAddFileList;
class TDefAreas;
class TVariante;
class TVarianten;
class TKvSpline;
class TFanList;
class TFanListItem;
class TCheckedFans;
class TDFResults;
class TDFResult;
struct TVertex;
struct TArticleRow;
struct TCandidateColumns;

// The connected second data set of a loaded fan type. Each field means the same as the
// engine field of the same name; the two curve sets and the dimensionless data are
// owned here (and so by the engine).
struct TSecondDS {
  TSecondDS();
  ~TSecondDS();
  TSecondDS(const TSecondDS&) = delete;
  TSecondDS& operator=(const TSecondDS&) = delete;

  bool HasData = false;
  std::string vTyp, Frequenz;
  int MotorID = 0;
  std::string vTypAnzeige, TypAnzeige, Spg_Variante;
  bool archiviert = false, ExVentilator = false, ErPField = false;
  double VentiAustritt = 0;
  std::string Phase, MotorTyp, KurzBeschreibung, Beschreibung, PDFFile, TypCode, Betriebsanleitung;
  int MainCat = 0, SubCat = 0, SerieID = 0;
  std::string Notification, Notification_PDF;
  bool Notification_Silent = false;
  std::string Aufbauschema, AufbauPDF, ProduktInfo;
  bool Riementrieb = false;
  std::string Logo, MainLWA;
  double LOGFact = 0;
  TSoundData SoundAW, SoundNW;
  bool LogScale = false;
  std::unique_ptr<TDLData> DLDaten;
  TNominalData NominalData;
  std::unique_ptr<TKvCurves> NomCurves, FixCurves;
  int CurveIndex = 0, CurvePoints = 27, PointIndex = 0;
};

class TZephra : public TConnectionOwner {
 public:
  TZephra();
  ~TZephra();
  TZephra(const TZephra&) = delete;
  TZephra& operator=(const TZephra&) = delete;

  // ---- Life cycle ----------------------------------------------------------------
  // Makes this engine a copy of Source that shares no object with it; with Unload the
  // copy is marked as not loaded while its data is copied all the same.
  void Assign(const TZephra& Source, bool Unload);
  // Makes this engine one more checker of Source's search (CheckCandidates): Source's
  // connection parameters, settings, shared lists, folders and data prefix, sharing
  // Source's article look-up, which PrepareArticles must have read. Nothing loaded, no
  // result lists.
  void AssignChecker(const TZephra& Source);
  // Forgets the loaded fan type and keeps every setting.
  void Clear();
  // Empties the second data set.
  void ClearSecDataSet();
  // Returns the current time; records nothing (callers chain it).
  TDateTime Add2TimeLog(const std::string& TL_Title, TDateTime Start);

  // ---- Connection ------------------------------------------------------------------
  bool StartZephraConn();
  void StopZephraConn();
  // The catalogue's version row; opens the connection for it and leaves an open one open.
  void GetDBVersionInfo(std::string& DBVersion, std::string& DBDate);
  // Series names selected by catalogue keys ("M.0.0", "M.S.0", "M.S.X"), joined by ";".
  std::string GenerateSeries(const std::vector<std::string>& Categories);
  TQmADOCom& MyADOCom() const { return DBCom(); }
  // The worker engines of this engine's searches (fan_search.h), kept between them;
  // created on first use. ReleaseSearchWorkers closes and frees them.
  TSearchWorkerPool& SearchWorkerPool();
  void ReleaseSearchWorkers();
  TDBConnection* MyConnection() const;
  TQmADOQuery* TempQuery() const { return ADOTemp; }
  // The SELECT list of joined tables (SelectFieldList), read from the schema once per
  // opened connection and then kept: the loaders run it for every loaded fan.
  const std::string& SelectList(const std::string& Tables);
  // The row of table Artikel of an article number with its price in the current
  // currency's column; nullptr when there is none. Articles are looked up in the variant
  // list's article index (read once per database and price column), never by walking
  // the table.
  const TArticleRow* FindArticle(const std::string& ArtNr);
  // Reads the article look-up for the current database and currency now, unless it is.
  void PrepareArticles();

  // Provider, Source, Catalog, DBMode, DBUser, DBPW: the parameters of the engine's own
  // connection component (TConnectionOwner).

  // ---- Fixed texts -----------------------------------------------------------------
  std::string Version() const;
  std::string VersionDate() const;

  // ---- Settings ----------------------------------------------------------------------
  TLoadOptions LoadOptions() const { return fLoadOptions; }
  void SetLoadOptions(TLoadOptions Value) { fLoadOptions = Value; }
  // Set while a search checks a candidate (CheckCandidates): loading and the operating
  // point leave out what no checked fan carries, the partial-load points, the crossings
  // of the curve field with a fan-law point's system parabola and a fan-law type's sound
  // points on its curves.
  bool CheckingCandidate() const { return fCheckingCandidate; }
  void SetCheckingCandidate(bool Value) {
    if (Value && !fCheckingCandidate) ++fCandidateChecks;
    fCheckingCandidate = Value;
  }
  // Number of candidate checks begun on this engine; the current one's while checking.
  std::uint64_t CandidateChecks() const { return fCandidateChecks; }
  bool DataLoaded() const { return fDataLoaded; }
  const TSearchFilter& SearchFilter() const { return fSearchFilter; }
  // Stores the filter and builds its WHERE text once; no database access.
  void SetSearchFilter(const TSearchFilter& Value);
  // The WHERE text of the current filter (" WHERE ..."; empty when none was set) and its
  // frequency condition alone.
  const std::string& WhereText() const { return SF_WhereStr; }
  const std::string& FreqFilter() const { return fFreqFilter; }
  // False when ExcludedCats excludes the type's main category, sub category or series.
  bool IsCategoryAllowed(int MainCat, int SubCat, int SerieID) const;

  TUnitSystem UnitSystem() const { return fUnitSystem; }
  // Accepts only the three members; sets the flow and pressure units with their factors.
  void SetUnitSystem(TUnitSystem Value);
  TVolSystem VolSystem() const { return fVolSystem; }
  TdpSystem dpSystem() const { return fdpSystem; }
  double VolUFact() const { return fVolUFact; }
  double dpUFact() const { return fdpUFact; }
  // The units of the curves this engine makes: the user's flow and pressure units.
  TCurveUnits CurveUnits() const;

  TEffRating EffRating() const { return fEffRating; }
  void SetEffRating(TEffRating Value) { fEffRating = Value; }
  TPowerSystem PowerSystem() const { return fPowerSystem; }
  void SetPowerSystem(TPowerSystem Value) { fPowerSystem = Value; }
  TNoisePowerSystem NoiseSystem() const { return fNoisePowerSystem; }
  void SetNoiseSystem(TNoisePowerSystem Value) { fNoisePowerSystem = Value; }
  TPressureMode PressureMode() const { return fPressureMode; }
  void SetPressureMode(TPressureMode Value) { fPressureMode = Value; }
  TGeoSystem GeoSystem() const { return fGeoSystem; }
  void SetGeoSystem(TGeoSystem Value) { fGeoSystem = Value; }

  double Density() const { return fDensity; }
  void SetDensity(double Value) { fDensity = Value; }
  double VolFact() const { return fExtVolFactor; }
  double PresFact() const { return fPresFactor; }
  int FanCount() const { return fFanCount; }
  double VolFactor() const { return fVolFactor; }
  double NoiseDistance() const { return fSoundDistance; }

  bool SelectMotor() const { return fSelectMotor; }
  void SetSelectMotor(bool Value) { fSelectMotor = Value; }
  const std::string& MotProt() const { return fMotProtect; }
  void SetMotProt(const std::string& Value) { fMotProtect = Value; }
  const std::string& MotSize() const { return fMotSize; }
  void SetMotSize(const std::string& Value) { fMotSize = Value; }
  const std::string& MotPoles() const { return fMotPoles; }
  void SetMotPoles(const std::string& Value) { fMotPoles = Value; }
  const std::string& MotBauform() const { return fMotBauform; }
  void SetMotBauform(const std::string& Value) { fMotBauform = Value; }
  double MotPower() const { return fMotPower; }
  void SetMotPower(double Value) { fMotPower = Value; }

  const std::string& VoltageVariant() const { return fSpg_Variante; }
  void SetVoltageVariant(const std::string& Value) { fSpg_Variante = Value; }
  const TToleranz& Tolerances() const { return fTolerance; }
  void SetTolerances(const TToleranz& Value) { fTolerance = Value; }
  bool IgnoreEtaRT() const { return fIgnoreEtaRT; }
  void SetIgnoreEtaRT(bool Value) { fIgnoreEtaRT = Value; }
  // The belt-drive speed and power that a belt-driven type's check sets and the checks
  // after it read.
  double BDSpeed() const { return fBeltDriveSource ? fBeltDriveSource().Speed : fBDSpeed; }
  void SetBDSpeed(double Value) {
    TakeBeltDrive();
    fBDSpeed = Value;
  }
  double BDPower() const { return fBeltDriveSource ? fBeltDriveSource().Power : fBDPower; }
  void SetBDPower(double Value) {
    TakeBeltDrive();
    fBDPower = Value;
  }
  struct TBeltDrive {
    double Speed = 0, Power = 0;
  };
  // A search worker may start its check before the check whose belt-drive values it
  // carries has ended: Source gives them where they are read (and waits for them). Any
  // setting of the values ends it; an empty Source ends it without taking them.
  void SetBeltDriveSource(std::function<TBeltDrive()> Source) {
    fBeltDriveSource = std::move(Source);
  }
  bool AwaitsBeltDrive() const { return static_cast<bool>(fBeltDriveSource); }
  void SetBeltDrive(double Speed, double Power) {
    fBeltDriveSource = nullptr;
    fBDSpeed = Speed;
    fBDPower = Power;
  }
  const std::string& DataPrefix() const { return fDataPrefix; }
  void SetDataPrefix(const std::string& Value) { fDataPrefix = Value; }

  const std::string& ExcludedCats() const { return fExcludedCats; }
  // A text that starts with ";" is stored without that first character.
  void SetExcludedCats(const std::string& Value);
  const std::string& DrawingPath() const { return fDrawingPath; }
  void SetDrawingPath(const std::string& Value);
  const std::string& WDPath() const { return fWDPath; }
  void SetWDPath(const std::string& Value);

  double Discount() const { return fDiscount; }
  // Clamped to 100 above; hands the discount to the variants when it changes.
  void SetDiscount(double Value);

  int CurrencyID() const { return fCurrency.ID; }
  // Looks the id up among the released currencies of Currencies; reloads the prices (an
  // open connection stays open).
  void SetCurrencyID(int Value);
  std::string GCS() const { return fCurrency.Symbol; }    // currency symbol
  std::string GCC() const { return fCurrency.DBColumn; }  // price column of Artikel
  const TCurrency& Currency() const { return fCurrency; }

  // Fan grids.
  double FreeHeight() const { return GFreeHeight; }
  void SetFreeHeight(double Value) { GFreeHeight = Value; }
  double FreeWidth() const { return GFreeWidth; }
  void SetFreeWidth(double Value) { GFreeWidth = Value; }
  double FreeLength() const { return GFreeLength; }
  void SetFreeLength(double Value) { GFreeLength = Value; }
  double minHeight() const { return GminHeight; }
  double minWidth() const { return GminWidth; }
  double minLength() const { return GminLength; }
  bool useTopRail() const { return GuseTopRail; }
  void SetuseTopRail(bool Value) { GuseTopRail = Value; }
  bool useBottomRail() const { return GuseBottomRail; }
  void SetuseBottomRail(bool Value) { GuseBottomRail = Value; }
  bool useExtVentilation() const { return GuseExtVent; }
  void SetuseExtVentilation(bool Value) { GuseExtVent = Value; }
  bool useRLTCalculation() const { return GRLTCalculation; }
  void SetuseRLTCalculation(bool Value) { GRLTCalculation = Value; }
  double usedRLTFactor() const { return GRLTFactor; }
  void SetusedRLTFactor(double Value) { GRLTFactor = Value; }
  int maxFanCount() const { return fExtMaxFanCount; }
  void SetmaxFanCount(int Value) { fExtMaxFanCount = Value; }
  const std::string& Raster() const { return fRaster; }
  void SetRaster(const std::string& Value) { fRaster = Value; }
  // Custom fan-grid definitions: a second definition for the same impeller size is ignored.
  void ClearCustFG();
  void AddCustFG(int BG, int Hori, int Vert, bool CheckMech);

  // ---- Loaded type data (read only) --------------------------------------------------
  const std::string& Typename() const { return fvTypAnzeige; }
  const std::string& vTyp() const { return fvTyp; }
  const std::string& Frequenz() const { return fFrequenz; }
  const std::string& TypAnzeige() const { return fTypAnzeige; }
  bool archiviert() const { return farchiviert; }
  bool EX() const { return fExVentilator; }
  double VentiAustritt() const { return fVentiAustritt; }
  const std::string& Phase() const { return fPhase; }
  const std::string& MotorTyp() const { return fMotorTyp; }
  int MainCat() const { return fMainCat; }
  int SubCat() const { return fSubCat; }
  int SerieID() const { return fSerieID; }
  const std::string& SerieName() const { return fSerieName; }
  bool Riementrieb() const { return fRiementrieb; }
  bool LogScale() const { return fLogScale; }
  const std::string& MainLWA() const { return fMainLWA; }
  double Log_Fact() const { return fLOGFact; }
  const std::string& Notification() const { return fNotification; }
  const std::string& PDFNotification() const { return fNotification_PDF; }
  bool SilentNotification() const { return fNotification_Silent; }
  bool ErPField() const { return fErPField; }
  const std::string& Logo() const { return fLogo; }
  const std::string& Kurzbeschreibung() const { return fKurzBeschreibung; }
  const std::string& Beschreibung() const { return fBeschreibung; }
  const std::string& PDFFile() const { return fPDFFile; }
  const std::string& TypCode() const { return fTypCode; }
  const std::string& Betriebsanleitung() const { return fBetriebsanleitung; }
  const std::string& Konformitaet() const { return fKonformitaet; }
  const std::string& Aufbauschema() const { return fAufbauschema; }
  const std::string& AufbauschemaPDF() const { return fAufbauPDF; }
  const std::string& ProduktInfo() const { return fProduktInfo; }
  bool ShowLF() const { return fShowLineField; }
  bool ShowTD() const { return fShowTecData; }
  TNCCType NCCType() const { return fNCCType; }
  TDLData& DLDaten() const { return *fDLDaten; }
  const TSecondDS& SecDataSet() const { return fSecDataSet; }
  // A copy of the sound data set in use (A-weighted or unweighted).
  TSoundData SoundData() const;
  // The spectrum of the main sound side ("IN", "OUT", "CAS"); an empty one otherwise.
  TOctaves MainOct() const;

  // ---- Curves and operating points -----------------------------------------------
  TOperatingPoint& MainOP() const { return *fMainOP; }
  TOperatingPoint& SingleOP() const { return *fSingleOP; }
  TOperatingPoints& OPList() const { return *fOPList; }
  TKvCurves& LineField() const { return *fLineField; }
  TKvCurves& FixedLF() const { return *fFixedLF; }
  TKvCurves& InfoLF() const { return *fInfoLF; }
  // The curve set of that kind (LineField, FixedLF or InfoLF).
  TKvCurves& Curves(TCurveType Set) const;
  // Speeds (1/min) of further curves the user asked for: a curve field built by the fan
  // laws holds a curve at each of them beside the curves of its speed list. A setting
  // that loading another type keeps; setting other speeds builds the field anew.
  const std::vector<double>& CustomSpeeds() const { return fCustomSpeeds; }
  void SetCustomSpeeds(const std::vector<double>& Value);
  // Shows or hides curve Index of Set and, given a legend, renames it; the curve keeps
  // that look over every new build of the curve field (another variant of a fan with an
  // IEC motor or of a fan grid, another fan count or factor). A setting that loading
  // another type keeps, as the custom speeds; ClearCurveLooks forgets every look.
  void SetCurveLook(TCurveType Set, int Index, bool Visible, const std::string* Legend);
  void ClearCurveLooks() { fCurveLooks.clear(); }
  // True when one of the three curve sets holds a curve.
  bool HasLineField() const;
  // Number of curves of the current curve set.
  int CurveCount() const;
  TCurveType CurveType() const { return fCurveType; }
  // Makes the matching set current; falls back to the normal set for an empty
  // fixed-voltage set.
  void SetCurveType(TCurveType Value);
  int CurveIndex() const { return fCurveIndex; }
  // Stores the index, at most count - 1; -1 means the main operating point's own curve.
  void SetCurveIndex(int Value);
  // The current curve (never one that Clear or Assign has freed).
  TKvCurve* CurCurve() const;
  int CurvePoints() const { return fCurvePoints; }
  void SetCurvePoints(int Value) { fCurvePoints = Value; }
  int PointIndex() const { return fPointIndex; }
  void SetPointIndex(int Value) { fPointIndex = Value; }
  double OPVol() const;
  void SetOPVol(double Value);
  double OPdp() const;
  void SetOPdp(double Value);
  double OPSpeed() const;
  void SetOPSpeed(double Value);

  // ---- Variants ----------------------------------------------------------------------
  int VarIndex() const { return fVarIndex; }
  // Sets the field alone, as a search sets it around its checks (SetVarIndex is the
  // writer that also loads and applies the variant).
  void CarryVarIndex(int Value) { fVarIndex = Value; }
  // The selected variant; nullptr when none is selected.
  TVariante* SelVar() const;
  TVarianten& Varianten() const { return *fVarianten; }

  // ---- Derived physical quantities ------------------------------------------------
  double VolToM3h(double Value) const;
  double PresToPa(double Value) const;
  double LengthToMM(double Value) const;
  double VolFromM3h(double Value) const;
  double PresFromPa(double Value) const;
  double ParabolaToUser(double Value) const;
  // Outlet velocity of one fan's flow (user unit) in m/s, or ft/s for cfm.
  double CalcVelocity(double Vol) const;
  std::string VelocityUnit() const;
  double CalcDynPressure(double Vol) const;
  double CalcAddPressure(double Vol, double Factor) const;
  double CalcInletDp(double Vol) const;
  double DensityCorrect(double Value, double RefDensity) const;
  double CalcEfficiency(double Vol, double dp, double P) const;
  double CalcBeltDriveEta(double P) const;
  double CalcMotorEta(double P) const;
  double CalcMotorEtaNominal(double P) const;
  // The same two rules applied to a given motor record (a variant's own motor).
  double CalcMotorEta(const TMotorDaten& Motor, double P) const;
  double CalcMotorEtaNominal(const TMotorDaten& Motor, double P) const;
  double CalcSFP(double Vol, double P) const;
  double CalcFEI(double P) const;
  void CalcNCCEta(TOperatingPoint& OP) const;
  // NCC verdict of the main operating point: 0 none, 1 passes, 2 fails.
  int NCCResult() const;
  double CalcECControl(double Speed) const;
  double CalcFMT(double P) const;
  double CalcLwAtOP(const TOperatingPoint& OP) const;
  // The same level before its rounding.
  double SoundLevelAtOP(const TOperatingPoint& OP) const;
  // Synchronous speed in 1/min of a motor pole designation at a frequency.
  static double SyncSpeed(const std::string& Poles, double Freq);

  // The type's nominal data with currents and powers for all fans.
  TNominalData GlobaleND() const;
  // The type's nominal data of one fan, as loaded.
  const TNominalData& OneFanND() const { return gNominalData; }
  // GlobaleND, or the selected variant's nominal data as stored.
  TNominalData NennDaten() const;
  // A cleared record, or the selected variant's motor data.
  TMotorDaten MotorDaten() const;
  // The highest speed (1/min) the variant's motor lets the fan run at: the motor's own;
  // the user's own motor that states none (0 or 1) runs the fan up to the type's highest
  // speed, the impeller's. 0 without a variant.
  double MotorMaxSpeed(const TVariante* Variant) const;
  int MotorID() const { return fMotItem.MotID; }
  // Looks the motor up in ListOfMotors; sets the power unit from it.
  void SetMotorID(int Value);
  const TMotorItem& MotItem() const { return fMotItem; }

  // ---- Loading, operating points and values along the curves ---------------------
  void LoadData(const std::string& vTyp);
  void LoadData(const std::string& vTyp, const std::string& vFreq, int MotID);
  void LoadSecondDataSet();
  void RecalcLineData();
  void RecalcTecData();
  void LoadGlobalNominalData();
  void LoadSDSNominalData();
  void LoadAddFiles();
  void LoadDLDaten();
  void LoadSDSDLDaten(const std::string& Key);
  void LoadNCCValues();
  void CreateCurrencies();
  void LoadLineField();
  void LoadSDSLineField(const std::string& Key);
  void LoadNoiseData();
  void LoadSDSNoiseData(const std::string& Key);
  // Places the sound points of the chosen sound data set on the normal and fixed-voltage
  // curves and rebuilds the sound splines of the dimensionless curve.
  void FillNoiseCurves();
  // FillNoiseCurves after a new build of the curves of the loaded type (for another
  // variant's motor): a curve whose pressure and speed points are those of a curve in
  // Normal or Fixed, the sets before the build, at its place or another, takes over that
  // curve's sound points and level splines instead of placing them again.
  void FillNoiseCurvesAfter(TKvCurves& Normal, TKvCurves& Fixed);
  void FillSDSNoiseCurves();
  // Whether the sound points are placed on the curves (FillNoiseCurves and
  // FillNoiseCurvesAfter); the dimensionless curve's sound splines are filled always.
  bool PlacesCurveSound() const;
  // One noise point of the current curve; zeros and false for an index outside its list.
  void GetNoiseData(int NoiseIndex, double& Vol, double& dp, double& LWA, bool& Visible) const;
  void LoadDefinedArea();
  bool CheckDefAreas(double vol, double dp, bool OnlyBP);
  TProcessOPResult ProcessOP(bool IgnoreOvermax);
  // Whether each operating-point calculation evaluates the selected variant's ErP data
  // again on the point's curve (belt drives by the fan laws, ErP state 99 on the curve field).
  bool RatesErPAtThePoint() const;
  TProcessOPResult ProcessOP(double vol, double dp, bool IgnoreOvermax);
  TProcessOPResult ProcessOP(double vol, double dp, double Speed, bool IgnoreOvermax);
  TProcessOPResult CalcOP(TOperatingPoint* OP2Calc);
  // One fan's share of the main operating point when several fans run in parallel: 1/n
  // of the flow, power and current at the same pressure, speed and efficiencies.
  void CalcSingleOP();
  void RoundOP(const TOperatingPoint& OP, TOperatingPoint& RoundedOP);
  void RoundOP(TOperatingPoint& RoundedOP);
  void OPCap(int Position, const std::string& Value);
  void RecalcOPList();
  void SetStdOPList();
  TVertex maxBPIntersection();
  double GetmaxNatOP(double Vol, double dp, double minSpeed, double MotPower);
  double GetMaxN4OP();
  void SetVolFact(double Value);
  void SetPresFact(double Value);
  void SetFanCount(int Value);
  void SetNoiseDistance(double Value);
  void SetVarIndex(int Value);
  TOperatingPoint& rMainOP();
  TOperatingPoint& rSingleOP();
  double Airflow();
  double statPressure();
  double totPressure();
  double dynPressure();
  double Power();
  double Current();
  double Speed();
  double stat_Eta();
  double tot_Eta();
  double GetLwByPoint(double Vol, double dp);
  bool HasSecDS(bool OnlyERP) const;
  // The second data set's curves for the current curve type: FixCurves for the fixed
  // voltage, NomCurves otherwise.
  int SecDSCurveCount() const;
  int SecDSCurveIndex() const { return fSecDataSet.CurveIndex; }
  void SetSecDSCurveIndex(int Value);
  int SecDSNoPoints() const { return fSecDataSet.CurvePoints; }
  void SetSecDSNoPoints(int Value) { fSecDataSet.CurvePoints = Value; }
  int SecDSPointIndex() const { return fSecDataSet.PointIndex; }
  void SetSecDSPointIndex(int Value) { fSecDataSet.PointIndex = Value; }
  // The curve at the second data set's CurveIndex; nullptr when there is none.
  TKvCurve* SecDSCurCurve() const;
  TSoundData SecDSSoundData() const;
  // Values of SecDSCurCurve at its point index; only a negative value becomes 0.
  double SDSAirflow() const;
  double SDSstatPressure() const;
  double SDSdynPressure() const;
  double SDSCurrent() const;
  double SDSPower() const;
  double SDSSpeed() const;
  double SDSstat_Eta() const;
  double SDStot_Eta() const;
  double GetSDSLwByPoint(double Vol, double dp) const;

  // ---- Search (zephra_search.cpp) ----------------------------------------------------
  // Pre-selection: the candidate fan types for a target in the user's units (total of all
  // fans) into SearchResult, in type-key order. CheckSize sizes fan grids into the free
  // opening (FreeWidth x FreeHeight) and drops what does not fit or cannot carry the flow.
  // Expects the connection to be open.
  void SearchFans(double vol, double dp, bool CheckSize);
  // The article variants of the loaded type MyFan that reach the target (reached or in
  // tolerance) into CheckedFans, in variant order; standard IEC types are computed per
  // variant with its motor, all others once for every variant. Leaves no variant selected.
  void CheckFans(TFanListItem& MyFan, double vol, double dp, double dpdyn_Fact, bool WithMLose);
  // Price of the belt-drive article among the ";"-separated accessory-list ids, in the
  // current currency; 0 when there is none.
  double GetRTPrice(const std::string& AccLists);

  // ---- Direct find (zephra_find.cpp): each empties DFResults and fills it ------------
  void FindFansByName(const std::string& FanName, int Containment);
  void FindFansByArtNo(const std::string& ArtNo, int Containment);
  void FindFans(const std::string& ArtNo, const std::string& FanName);
  void FindAccByName(const std::string& ArtName, const std::string& LangCol);
  void FindAccByArtNo(const std::string& ArtNo);
  void FindAccs(const std::string& ArtNo, const std::string& ArtName, const std::string& LangCol);
  void FindWDByNo(const std::string& WDNo);
  void FindWDByMot(const std::string& WDMot);
  void FindWDs(const std::string& WDNo, const std::string& WDMot);

  // ---- Catalogue lists (zephra_lists.cpp) --------------------------------------------
  // The series, fan types and ErP states that pass the search filter: appended to the
  // element Target (a document element), as pairs of a JSON object, or as INI-style text
  // with lines joined by a carriage return.
  void WriteSeries(pugi::xml_node Target);
  void WriteFans(pugi::xml_node Target);
  void WriteERPStates(pugi::xml_node Target);
  void WriteSeries(nlohmann::ordered_json& JSONObj);
  void WriteFans(nlohmann::ordered_json& JSONObj);
  void WriteERPStates(nlohmann::ordered_json& JSONObj);
  std::string SeriesList();
  std::string FansList();
  std::string ErPList();

  // ---- Shared and public lists -----------------------------------------------------
  // The shared motor and currency lists, handed in by the owner and never freed here
  // (an own currency list made by CreateCurrencies is held in fOwnedCurrencies).
  TMotorList* ListOfMotors = nullptr;
  TCurrencies* Currencies = nullptr;
  std::unique_ptr<TAddFileList> AddFileList;
  std::unique_ptr<TDefAreas> DefinedAreas;
  std::unique_ptr<TFanList> SearchResult;
  std::unique_ptr<TCheckedFans> CheckedFans;
  std::unique_ptr<TDFResults> DFResults;
  std::vector<TCustGrid> CustPlenivos;
  // The partial-load list is edited by the user: Clear keeps it, loading does not replace it.
  bool CustomOPEdit = false;
  // Step log; the curve-field computation empties it and nothing adds lines.
  std::vector<std::string> TimeLog;

 private:
  friend struct TZephraTestAccess;

  void SetVolSystem(TVolSystem Value);
  void SetdpSystem(TdpSystem Value);
  TKvCurves* CurrentCurves() const;
  void AssignSettings(const TZephra& Source);
  void AssignTypeData(const TZephra& Source);
  void AssignObjects(const TZephra& Source);
  void AssignResultLists(const TZephra& Source);
  void ClearTypeData();
  double ReferenceFanInputPower(double Vol, double p, double eta0) const;
  double MotorEtaPolynomial(const TMotorDaten& Motor, double p) const;

  // Loading a fan type (zephra_load.cpp).
  using TTypeKeys = std::vector<std::pair<std::string, TDBValue>>;
  void LoadType(const std::string& From, const std::string& Where, const TTypeKeys& Keys,
                bool ByKeys);
  void OpenTypeRow(const std::string& From, const std::string& Where, const TTypeKeys& Keys);
  void ReadTypeColumns();
  void ReadSecDataSetColumns();
  void LoadNominalData(TNominalData& Target);
  void SplitErPPressure(TERP& ERP, double PressureRise) const;
  void AddInlineFile(const std::string& Entry);
  void LoadDLData(const std::string& Key, int MotorID, const std::string& MotorTyp, bool& LogScale,
                  TDLData& Target);
  // Line field (zephra_linefield.cpp).
  // What carries over from point to point and curve to curve while a field is generated:
  // the belt-drive and motor efficiencies and the last power found.
  struct TFanLawRun {
    double etaBD = 0, etaM = 0, P = 0;
  };
  void LoadMeasuredCurves(const std::string& Key, const std::string& Tail, bool Archived,
                          bool* LogScale, double* VoltSum, int* VoltCount, TKvCurves* Normal,
                          TKvCurves* Fixed, TKvCurves* Info);
  void LoadGeneratedCurves(TDLData& DL, TKvCurves& Normal, TKvCurves& Fixed, bool Full);
  void AddFanLawPoints(TKvCurve& Curve, const TDLData& DL, double Speed, double SpeedValue,
                       double PolySpeed, bool ClampNegative, TFanLawRun& Run) const;
  // Noise data (zephra_noise.cpp).
  void ReadNoiseData(const std::string& Key, TSoundData& AW, TSoundData& NW, std::string& MainLWA,
                     double& LOGFact);
  void SetLevelsAtDistance(TSoundData& Data) const;
  void CalcSoundNW(const TSoundData& Src, TSoundData& Dst, const std::string& MainLWA) const;
  void PlaceNoisePoints(TKvCurve& Curve, const TSoundData& Set, double LOGFact) const;
  void RefillDLSound(TDLData& DL, const TSoundData& Set, const std::string& MainLWA) const;
  // The octave spectra and sound levels of the three sides at OP from its level Lw.
  void FillOPOctaves(TOperatingPoint& OP) const;
  // Values for the user interface (zephra_ui_values.cpp).
  TKvCurves& SecDSCurves() const;
  double CurveValue(TKvSpline TKvCurve::*Spline, bool UseX, double Threshold) const;
  double SDSCurveValue(TKvSpline TKvCurve::*Spline, bool UseX) const;
  // The nominal and motor data that NennDaten and MotorDaten give, without copying;
  // NominalScale is the factor of currents and powers (the fan count without a variant).
  const TNominalData& NominalSource() const;
  double NominalScale() const;
  const TMotorDaten& MotorSource() const;

  // Operating points (zephra_op.cpp, zephra_op_field.cpp, zephra_op_fanlaw.cpp).
  // Fans with a standard IEC motor are computed by the fan laws, all others on their
  // curve field.
  bool UsesFanLaws() const;
  // The look a curve was given (SetCurveLook), by the curve it stays with.
  struct TCurveLook {
    TCurveType Set = ctNormal;
    std::pair<int, double> Curve;  // CurveLookKey
    bool Visible = true;
    bool Renamed = false;
    std::string Legend;
  };
  // Which curve a look stays with over a new build of the field: a curve of the fan laws
  // by its kind and, for a speed curve, its speed (the nominal-speed and maximum-speed
  // curves move with the variant's motor); a measured curve by its number.
  std::pair<int, double> CurveLookKey(const TKvCurve& Curve) const;
  // The kept looks given to the curves of a field built anew.
  void ApplyCurveLooks();
  TProcessOPResult ComputeOP(TOperatingPoint& OP, bool IgnoreOvermax);
  TProcessOPResult CalcOPFromLineField(TOperatingPoint& OP, bool IgnoreOvermax);
  int ChooseFixedVoltageCurve(int Lower, int Upper, double sVol, double sdp) const;
  TProcessOPResult SingleCurveOP(TOperatingPoint& OP, int Index, double sVol, double sdp);
  TProcessOPResult InterpolatedOP(TOperatingPoint& OP, int Lower, int Upper, double sVol,
                                  double sdp, double atVol, double atDp);
  void FillInterpolatedValues(TOperatingPoint& OP, double G);
  // The pressure (user's units) below which a target's errors are measured against it
  // in place of the target: a share of a target near free blowing is no measure, and
  // 0 has none. Pressures nearer than its match bound to a target that small meet it.
  double FreeBlowingPressure() const;
  double FreeBlowingMatch() const;
  // Whether a computed point lies in the tolerance window; its pressure limits met
  // within FreeBlowingMatch, so that a point at free blowing is judged by its flow.
  bool InToleranceWindow(double Vol, double dp) const;
  // The static pressure at flow Vol at which the fan runs at Speed; computes the main
  // operating point anew.
  double FindPressureForSpeed(double Vol, double Speed);
  double BisectPressureForSpeed(double Lo, double Hi, double Vol, double Speed);
  TProcessOPResult CalcOPFromFanLaws(TOperatingPoint& OP, bool IgnoreOvermax);
  // Pressure and flow terms of the dimensionless system parabola, and the flow number.
  double ParabolaPressureTerm(double D, double Density, double dp) const;
  double ParabolaFlowTerm(double Vol) const;
  double FlowCoefficient(double Speed, double D, double Vol) const;
  // Flow and pressure number where the system parabola through (Vol, dp) meets the
  // dimensionless pressure curve; (0, 0) without a crossing.
  TVertex CrossingOnParabola(double Vol, double dp) const;
  // The speed at which pressure number psi gives the pressure p (one fan's, user's units).
  double SpeedForPressure(double psi, double p) const;

  // Number of ProcessOP runs, nested ones included (a speed target re-enters it).
  int fProcessOPCount = 0;
  // The last fan-law point ran at a fixed speed that no target further up its system
  // parabola can raise (a speed limit or the nominal fixed-voltage curve).
  bool fOPSpeedLocked = false;

  // Check of a fan (zephra_check.cpp).
  void PrepareBeltDrive(double vol, double dp);
  void AddCheckedFan(const TFanListItem& MyFan, TVariante& V, TProcessOPResult r, bool IEC,
                     double dI, double dA);
  // Pre-selection (zephra_search.cpp).
  void AddCandidate(const TCandidateColumns& col, double vol, bool Grid, double FW, double FH);
  void ReadCandidate(const TCandidateColumns& col, TFanListItem& fan) const;
  bool SizeGrid(TFanListItem& fan, double vol, double FW, double FH) const;
  static void CandidateToInch(TFanListItem& fan);
  double GetFanPrice(const std::string& VentID);
  // Direct find (zephra_find.cpp).
  using TFindParams = std::vector<std::string>;
  void OpenFindQuery(TQmADOQuery& Query, const std::string& SQL, const TFindParams& Params);
  static std::string FindParam(TFindParams& Params, const std::string& Text);
  void LoadFindFiles(const std::string& Table, const std::string& Key, TDFResult& Hit);
  void FindFanRows(const std::string& Where, const TFindParams& Params, int Containment);
  void AddFanHit();
  void FindAccRows(const std::string& SQL, const TFindParams& Params, bool WithDiscount);
  std::string LanguageColumn(const std::string& LangCol);
  std::string AccSelect(const char* Tables, const char* From);
  // Catalogue lists (zephra_lists.cpp).
  struct TSeriesRow;
  struct TFanTypeRow;
  struct TErPStateRow;
  template <class Row, class Reader>
  static std::vector<Row> ReadListRows(TQmADOQuery& Query, const std::string& SQL, Reader Read);
  std::vector<TSeriesRow> ReadSeriesRows();
  std::vector<TFanTypeRow> ReadFanTypeRows();
  std::vector<TErPStateRow> ReadErPStateRows();

  bool fDataLoaded = false;
  std::string SF_WhereStr;
  std::string fFreqFilter;
  TVolSystem fVolSystem = vs_m3h;
  TdpSystem fdpSystem = dp_Pa;
  double fVolUFact = 1.0;
  double fdpUFact = 1.0;
  TSearchFilter fSearchFilter;
  TUnitSystem fUnitSystem = usMetric;
  TPressureMode fPressureMode = pmStatic;
  TPowerSystem fPowerSystem = puKW;
  TNoisePowerSystem fNoisePowerSystem = nps_AW;
  TGeoSystem fGeoSystem = gsmm;
  TEffRating fEffRating = efErP;
  int fFanCount = 1;
  double fVolFactor = 1.0;
  double fExtVolFactor = 1.0;
  double fPresFactor = 1.0;
  double fDensity = 1.15;
  TCurrency fCurrency;
  bool fIgnoreEtaRT = false;
  bool fSelectMotor = false;
  std::string fMotProtect;
  std::string fMotSize;
  std::string fMotPoles;
  std::string fMotBauform;
  double fMotPower = 0;
  TMotorItem fMotItem;
  double fBDSpeed = 0;
  double fBDPower = 0;
  std::function<TBeltDrive()> fBeltDriveSource;
  // The values of the belt-drive source, kept as the engine's own.
  void TakeBeltDrive() {
    if (!fBeltDriveSource) return;
    const TBeltDrive values = fBeltDriveSource();
    fBeltDriveSource = nullptr;
    fBDSpeed = values.Speed;
    fBDPower = values.Power;
  }
  std::string fDataPrefix;
  double fDiscount = 0;
  TToleranz fTolerance;
  double fSoundDistance = 4.0;
  TCurveType fCurveType = ctNormal;
  int fCurveIndex = -1;
  int fCurvePoints = 27;
  int fPointIndex = 0;
  int fVarIndex = -1;
  std::string fExcludedCats;
  std::string fDrawingPath;
  std::string fWDPath;
  std::string fvTyp;
  std::string fFrequenz;
  int fMotorID = 0;
  std::string fvTypAnzeige;
  std::string fTypAnzeige;
  std::string fSpg_Variante;
  bool farchiviert = false;
  bool fExVentilator = false;
  bool fErPField = false;
  double fVentiAustritt = 0;
  std::string fPhase;
  std::string fMotorTyp;
  std::string fKurzBeschreibung;
  std::string fBeschreibung;
  std::string fPDFFile;
  std::string fTypCode;
  std::string fBetriebsanleitung;
  std::string fKonformitaet;
  int fMainCat = -1;
  int fSubCat = -1;
  int fSerieID = -1;
  std::string fSerieName;
  std::string fNotification;
  std::string fNotification_PDF;
  bool fNotification_Silent = true;
  std::string fAufbauschema;
  std::string fAufbauPDF;
  std::string fProduktInfo;
  bool fRiementrieb = false;
  std::string fLogo;
  std::string fMainLWA;
  double fLOGFact = 0;
  TSoundData fSoundAW;
  TSoundData fSoundNW;
  TNominalData gNominalData;
  bool fLogScale = false;
  std::unique_ptr<TDLData> fDLDaten;
  TNCCType fNCCType = nctNR;
  std::vector<TNCCValue> fNCCValues;
  std::unique_ptr<TOperatingPoint> fMainOP;
  std::unique_ptr<TOperatingPoint> fSingleOP;
  std::unique_ptr<TOperatingPoints> fOPList;
  std::unique_ptr<TKvCurves> fLineField;
  std::unique_ptr<TKvCurves> fFixedLF;
  std::unique_ptr<TKvCurves> fInfoLF;
  // The crossings of the curves of the types this engine checks, kept for the curves
  // built again with the same points (every variant's motor builds the speed curves anew).
  std::unique_ptr<TCrossingMemo> fCrossings;
  std::unique_ptr<TSearchWorkerPool> fSearchWorkers;  // not copied: each engine its own
  bool fShowLineField = true;
  std::vector<double> fCustomSpeeds;
  std::vector<TCurveLook> fCurveLooks;
  bool fShowTecData = true;
  int fExtMaxFanCount = 0;
  std::string fRaster;
  double GFreeHeight = 0;
  double GFreeWidth = 0;
  double GFreeLength = 0;
  double GminHeight = 0;
  double GminWidth = 0;
  double GminLength = 0;
  bool GuseTopRail = false;
  bool GuseBottomRail = false;
  bool GuseExtVent = false;
  bool GRLTCalculation = false;
  double GRLTFactor = 0;
  std::string fLineKey;
  std::string fDefAreaKey;
  std::string fNoiseKey;
  TSecondDS fSecDataSet;
  TQmADOQuery* TDQuery = nullptr;  // owned by the connection component
  TQmADOQuery* LFQuery = nullptr;
  TQmADOQuery* ADOTemp = nullptr;
  TQmADOQuery* ADOTemp2 = nullptr;
  TLoadOptions fLoadOptions = loAll;
  bool fCheckingCandidate = false;
  std::uint64_t fCandidateChecks = 0;
  std::unique_ptr<TOperatingPoint> fRoundedMOP;
  std::unique_ptr<TOperatingPoint> fRoundedSOP;
  bool fOwnCurrencies = false;
  std::unique_ptr<TCurrencies> fOwnedCurrencies;
  std::unique_ptr<TVarianten> fVarianten;
  std::map<std::string, std::string> fSelectLists;  // by table list, see SelectList
  // The catalogue's series with their keys, read by the first GenerateSeries of a connection.
  struct TKeyedSeries {
    std::string MainCat, SubCat, SerieID, SerieName;
  };
  std::vector<TKeyedSeries> fKeyedSeries;
  bool fKeyedSeriesRead = false;
  const std::vector<TKeyedSeries>& KeyedSeries();
};

// The data prefix that loading a belt-driven type by its keys sets when none is set.
inline constexpr char kBeltDriveDataPrefix[] = "LG90";

// Colour of the generated speed curve with this index in the speed list (red in the
// lowest byte): blue, red, green, olive, teal, purple, maroon, aqua, fuchsia, then black.
int GetCurveColor(int Index);

// The number of fans that fit along one side: the largest n with
// n x (UnitSize + 2 x UnitMargin) + Add1 + Add2 + Add3 <= Space, at most MaxCount when that
// is above 0; 0 for a unit size of 0 or a unit that takes no room.
int FitCount(int MaxCount, double Space, double UnitSize, double UnitMargin, double Add1,
             double Add2, double Add3);

}  // namespace zephra
