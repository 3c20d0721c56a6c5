// Loading a fan type: the type row with its nominal data, the dimensionless data of fans
// with a standard IEC motor, additional documents, NCC limits, the connected second data
// set, then the variants and (with loAll) curve field, sound data and defined areas.
// Every statement that runs per loaded fan has its values bound, so the connection keeps
// it prepared and only the bound values change from fan to fan.

#include <cmath>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/run_mode.h"
#include "base/text/numbers.h"
#include "engine/add_files.h"
#include "engine/dl_data.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// An inner join on series, sub category and main category: a type whose three values match no
// Kategorien row gives no result row and counts as not found.
constexpr char kTypeJoin[] =
    "INNER JOIN Kategorien ON (Typdaten.Serie_ID = Kategorien.SerieID) AND "
    "(Typdaten.SubKategorie = Kategorien.SubCat) AND (Typdaten.MainKategorie = "
    "Kategorien.MainCat) ";
// The parentheses make the joined type and nominal data one operand, to which kTypeJoin appends
// the category join. The trailing space is needed because the next piece starts with INNER.
constexpr char kTypeFrom[] =
    "FROM (Typdaten INNER JOIN Nenndaten ON Typdaten.NomData = Nenndaten.Kennung) ";
// Lies below absolute zero in Celsius, so it cannot be confused with a real limit such as 0 or
// -40.
constexpr double kMissingTemperature = -1000;

// A row without an ERP_Type is read as type 0 and therefore falls under static pressure.
bool TypeHasTotalPressure(int ErPType) { return ErPType == 2 || ErPType == 4 || ErPType == 7; }

double RoundPressure(double Value) { return RoundSignificant(3, 0, Value); }

// MinTemp columns: an empty text (also NULL or a missing column) means "not given".
double ReadMinTemp(const TQmADOQuery& Query, const std::string& Column) {
  // The text is tested first because AsDouble would turn an empty column into 0, which is a valid
  // minimum temperature.
  if (Query.AsString(Column, "").empty()) return kMissingTemperature;
  return Query.AsDouble(Column, 0);
}

// Count is exclusive, so callers pass the last accepted enumerator plus one. With Count 5, the
// values 0 to 4 are cast, while -1 and 5 give Default. This keeps a stray database number from
// becoming an enum value without a name.
template <typename Enum>
Enum OrdinalOrDefault(int Value, int Count, Enum Default) {
  return Value >= 0 && Value < Count ? static_cast<Enum>(Value) : Default;
}

}  // namespace

// Builds the column list for a set of tables on first use and keeps it in fSelectLists, so later
// fans need no further look at the table structure. The key is the literal text: the same tables
// in another order make a second entry.
const std::string& TZephra::SelectList(const std::string& Tables) {
  auto it = fSelectLists.find(Tables);
  if (it == fSelectLists.end())
    it = fSelectLists.emplace(Tables, SelectFieldList(DBCom().ADOConnection(), Tables)).first;
  return it->second;
}

// Runs the type statement on TDQuery and moves to its first row.
void TZephra::OpenTypeRow(const std::string& From, const std::string& Where,
                          const TTypeKeys& Keys) {
  // The pieces are joined without separators, so From has to end with a space.
  TDQuery->SetSQL("SELECT " + SelectList("Typdaten,Nenndaten,Kategorien") + From + kTypeJoin +
                  Where);
  // Each key name has to match a :name placeholder in Where; the values are bound after the text
  // is set and before the query opens.
  for (const auto& [name, value] : Keys) TDQuery->SetParam(name, value);
  TDQuery->Open();
  TDQuery->First();
}

// Loads by type name alone. A non-empty SF_WhereStr has to be a complete WHERE clause already,
// because only an AND condition is appended to it. There is no ORDER BY, so if several rows share
// the name, the first one delivered is taken.
void TZephra::LoadData(const std::string& vTyp) {
  const std::string where =
      SF_WhereStr.empty() ? " WHERE vtyp=:vtyp" : SF_WhereStr + " AND vtyp=:vtyp";
  TTypeKeys keys;
  keys.emplace_back("vtyp", vTyp);
  LoadType(kTypeFrom, where, keys, false);
}

// An empty vFreq drops the frequency condition and its key together, so placeholders and bound
// values stay in step. The motor condition is not optional: MotID 0 searches for rows whose
// MotorID is 0.
void TZephra::LoadData(const std::string& vTyp, const std::string& vFreq, int MotID) {
  std::string where = " WHERE vtyp=:vtyp AND ";
  TTypeKeys keys;
  keys.emplace_back("vtyp", vTyp);
  if (!vFreq.empty()) {
    where += "Frequenz=:freq AND ";
    keys.emplace_back("freq", vFreq);
  }
  where += "MotorID=:motid";
  keys.emplace_back("motid", static_cast<std::int64_t>(MotID));
  LoadType(std::string(" ") + kTypeFrom, where, keys, true);
}

// ByKeys: the form of the search front ends, the fan view and the project positions,
// which also sets the belt-drive data prefix and the partial-load points.
void TZephra::LoadType(const std::string& From, const std::string& Where, const TTypeKeys& Keys,
                       bool ByKeys) {
  Clear();
  // Only a connection opened here is closed at the end; one that the caller had open stays open,
  // for example across a whole search.
  const bool wasConnected = DBCom().Connected();
  if (!wasConnected && !StartZephraConn()) return;
  OpenTypeRow(From, Where, Keys);
  if (!TDQuery->Eof()) {
    // RecalcLineData and RecalcTecData do nothing until this flag is set.
    fDataLoaded = true;
    // Has to run before the other loaders: it supplies fNCCType for the NCC limits, fMotorTyp for
    // the nominal data, and the line key and motor ID for the dimensionless data.
    ReadTypeColumns();
    // A prefix that is already set is kept.
    if (ByKeys && fRiementrieb && fDataPrefix.empty()) fDataPrefix = kBeltDriveDataPrefix;
    LoadNCCValues();
    LoadGlobalNominalData();
    // Has to precede LoadNoiseData, which ends by refilling the sound splines of this
    // dimensionless curve from the raw values loaded here.
    LoadDLDaten();
    LoadAddFiles();
    fVarianten->LoadFromDB();
    if (fLoadOptions == loAll) {
      fVarianten->SetTLSDistance(fSoundDistance);
      // The curve field comes before the sound data because FillNoiseCurves places the sound
      // points on the field's pressure curves.
      LoadLineField();
      LoadNoiseData();
      LoadDefinedArea();
      // Custom operating points are not overwritten, and a candidate under check in a search gets
      // no standard points.
      if (ByKeys && !CustomOPEdit && !fCheckingCandidate) SetStdOPList();
    }
  }
  // Closed before the next step because LoadSecondDataSet runs its own statement on the same
  // TDQuery.
  TDQuery->Close();
  LoadSecondDataSet();
  if (!wasConnected) StopZephraConn();
}

// Expects TDQuery to stand on a row. The keys and the Connect_ columns are copied into members
// because later steps use them after TDQuery has been closed or moved to another type.
void TZephra::ReadTypeColumns() {
  const TQmADOQuery& q = *TDQuery;
  fLineKey = q.AsString("LineField", "");
  fDefAreaKey = q.AsString("DefinedArea", "");
  fNoiseKey = q.AsString("NoiseData", "");
  fvTyp = q.AsString("vTyp", "");
  fFrequenz = q.AsString("Frequenz", "");
  SetMotorID(q.AsInteger("MotorID", 0));
  fvTypAnzeige = q.AsString("vTypAnzeige", "");
  fTypAnzeige = q.AsString("Typanzeige", "");
  fSpg_Variante = q.AsString("Spg_Variante", "");
  farchiviert = q.AsBoolean("archiviert", false);
  fExVentilator = q.AsBoolean("EX_Ventilator", false);
  fErPField = q.AsBoolean("ErPField", false);
  fVentiAustritt = q.AsDouble("VentiAustritt", 0);
  fPhase = q.AsString("Phase", "");
  fMotorTyp = q.AsString("MotorTyp", "");
  fKurzBeschreibung = q.AsString("KurzBeschreibung", "");
  fBeschreibung = q.AsString("Beschreibung", "");
  fPDFFile = q.AsString("PDFFile", "");
  fTypCode = q.AsString("TypCode", "");
  fBetriebsanleitung = q.AsString("Betriebsanleitung", "");
  fKonformitaet = q.AsString("KE_PDF", "");
  fMainCat = q.AsInteger("MainKategorie", 0);
  fSubCat = q.AsInteger("SubKategorie", 0);
  fSerieID = q.AsInteger("Serie_ID", 0);
  // In library mode fSerieName is left as it is.
  if (!IsLibraryMode()) fSerieName = q.AsString("SerieName", "");
  fNotification = q.AsString("Notification", "");
  fNotification_PDF = q.AsString("Notification_PDF", "");
  fNotification_Silent = q.AsBoolean("Notification_Silent", false);
  fAufbauschema = q.AsString("Aufbauschema", "");
  fAufbauPDF = q.AsString("AufbauPDF", "");
  fProduktInfo = q.AsString("ProduktInfo", "");
  fRiementrieb = q.AsBoolean("Riementrieb", false);
  fLogo = q.AsString("LogoFile", "");
  // The two show flags default to true, unlike the other flags here, so a row that says nothing
  // about them still shows its curve field and technical data.
  fShowLineField = q.AsBoolean("ShowLF", true);
  fShowTecData = q.AsBoolean("ShowTD", true);
  fSecDataSet.vTyp = q.AsString("Connect_vTyp", "");
  fSecDataSet.Frequenz = q.AsString("Connect_Frequenz", "");
  // The default is -1 and not 0, because LoadSecondDataSet accepts motor ID 0 and rejects only
  // negative values.
  fSecDataSet.MotorID = q.AsInteger("Connect_MotorID", -1);
  fNCCType = OrdinalOrDefault(q.AsInteger("NCC_Type", 0), nctForwardBD + 1, nctNR);
}

void TZephra::LoadGlobalNominalData() { LoadNominalData(gNominalData); }

// TDQuery has to stand on the second set's row, which is the case only inside LoadSecondDataSet.
void TZephra::LoadSDSNominalData() { LoadNominalData(fSecDataSet.NominalData); }

// The nominal data of the row on which TDQuery stands. Unit factors, outlet area, density
// and motor type are the engine's, also for the second data set.
void TZephra::LoadNominalData(TNominalData& nd) {
  const TQmADOQuery& q = *TDQuery;
  nd.U = q.AsString("NennSpg1", "");
  nd.f = q.AsString("NennFreq1", "");
  nd.I1 = q.AsDouble("NennStrom1", 0);
  nd.P1 = q.AsDouble("NennLeist1", 0);
  nd.N1 = q.AsDouble("NennDreh1", 0);
  nd.FMT1 = q.AsDouble("NennTemp1", 0);
  nd.VoltAtI1 = q.AsString("VoltAtIN1", "");
  nd.minT1 = ReadMinTemp(q, "MinTemp1");
  nd.C = q.AsDouble("Kondensator1", 0);
  // Rounding follows the conversion from Pa, so it acts on the figure in the user's pressure unit.
  nd.dpst1 = RoundPressure(PresFromPa(q.AsDouble("minPressure1", 0)));
  nd.dpst2 = RoundPressure(PresFromPa(q.AsDouble("minPressure2", 0)));
  nd.U2 = q.AsString("NennSpg2", "");
  nd.f2 = q.AsString("NennFreq2", "");
  nd.I2 = q.AsDouble("NennStrom2", 0);
  nd.P2 = q.AsDouble("NennLeist2", 0);
  nd.N2 = q.AsDouble("NennDreh2", 0);
  nd.FMT2 = q.AsDouble("NennTemp2", 0);
  nd.KFactor = q.AsDouble("KFactor", 0);
  nd.minT2 = ReadMinTemp(q, "MinTemp2");
  nd.VoltAtI2 = q.AsString("VoltAtIN2", "");
  nd.C2 = q.AsDouble("Kondensator2", 0);
  nd.IP = q.AsString("Schutzart", "");
  // No column feeds this field, so it is emptied to keep a value from an earlier fan from
  // surviving.
  nd.VoltAtNC.clear();
  nd.dI = q.AsDouble("DeltaStrom", 0);
  nd.IA_Fact = q.AsDouble("IA_IN", 0);
  nd.Comments = q.AsString("Kommentar", "");
  // Order matters in this block: type and air flow have to be set before SplitErPPressure, which
  // reads both, and the air flow before the velocity derived from it.
  TERP& erp = nd.ERP;
  erp.Typ = q.AsInteger("ERP_Type", 0);
  erp.AirFlow = q.AsDouble("ERP_air_flow", 0) / fVolUFact;
  SplitErPPressure(erp, q.AsDouble("ERP_pres_increase", 0));
  erp.rpm = q.AsInteger("ERP_speed", 0);
  erp.Grade_N = q.AsInteger("ERP_grade_n", 0);
  erp.eta = q.AsDouble("ERP_overall_eff", 0);
  erp.InputPower = q.AsDouble("ERP_power_input", 0);
  erp.State = q.AsInteger("ERP_Status", 0);
  erp.Lot11 = q.AsDouble("ERP_eff_Lot11", 0);
  erp.Lot11PDF = q.AsString("ERP_Lot11_PDF", "");
  erp.Velocity = RoundDecimals(3, 0, CalcVelocity(erp.AirFlow));
  nd.maxT = q.AsDouble("max_tR", 0);
  nd.maxTdRate = q.AsDouble("max_tR_derate", 0);
  nd.Density = q.AsDouble("Dichte", 0);
  nd.EffClass = q.AsString("Eff_Klasse", "");
  nd.ControlTyp = OrdinalOrDefault(q.AsInteger("ControlType", 0), ctFUFreq + 1, ctUnknown);
  nd.ECminControl = q.AsDouble("ECminControl", 0);
  nd.ECmaxControl = q.AsDouble("ECmaxControl", 0);
  nd.ECNomSpeed = q.AsDouble("ECNomSpeed", 0);
  // An EC motor overrides whatever the ControlType column gave. The upper control value is
  // replaced only if it is 0; a stored 8 stays 8.
  if (fMotorTyp == "EC") {
    nd.ControlTyp = ctConVolt;
    if (nd.ECmaxControl == 0) nd.ECmaxControl = 9.5;
  }
}

// The column holds the total pressure rise for the ErP types 2, 4 and 7 and the static
// one otherwise; the other follows with the dynamic outlet pressure. The ErP data are
// those of one fan, so the dynamic pressure is taken at that fan's flow whatever the fan
// count and volume factor (CalcDynPressure divides a total flow by the flow factor).
void TZephra::SplitErPPressure(TERP& erp, double PressureRise) const {
  // With a volume factor of 2 and an ErP flow of 1000, 2000 is passed in, and the division inside
  // brings it back to 1000.
  const double pdyn = CalcDynPressure(erp.AirFlow * fVolFactor);
  const double given = RoundPressure(PresFromPa(PressureRise));
  // With 500 in the column and a dynamic pressure of 60, type 2 gives total 500 and static 440,
  // while type 1 gives static 500 and total 560.
  if (TypeHasTotalPressure(erp.Typ)) {
    erp.PressureTot = given;
    erp.PressureStat = RoundPressure(given - pdyn);
  } else {
    erp.PressureStat = given;
    erp.PressureTot = RoundPressure(given + pdyn);
  }
}

// Each of the two columns holds either a key into Add_Files or one complete inline entry; a
// semicolon marks the inline form. Items are appended, so those of ZusatzDL stand before those of
// ZusatzDL2.
void TZephra::LoadAddFiles() {
  for (const char* column : {"ZusatzDL", "ZusatzDL2"}) {
    const std::string value = TDQuery->AsString(column, "");
    if (value.empty()) continue;
    if (value.find(';') != std::string::npos) {
      AddInlineFile(value);
      continue;
    }
    // One key can stand for several files; each row becomes its own list item, in the order of
    // Show_Pos.
    ADOTemp->SetSQL("SELECT * FROM Add_Files WHERE Kennung=:key ORDER BY Show_Pos");
    ADOTemp->SetParam("key", value);
    ADOTemp->Open();
    for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
      TAddFile& file = AddFileList->AddItem();
      file.Pos = ADOTemp->AsInteger("Show_Pos", 0);
      file.Title = ADOTemp->AsString("LangID", "");
      file.FileName = ADOTemp->AsString("Filename", "");
      file.FileType = ADOTemp->AsString("FileType", "");
      file.Folder = ADOTemp->AsString("Folder", "");
    }
    // Closed inside the loop because the second column may use ADOTemp again.
    ADOTemp->Close();
  }
}

// "FileType;FileName;Folder;Title": a missing separator leaves its part empty and all
// that remains becomes the title.
void TZephra::AddInlineFile(const std::string& Entry) {
  TAddFile& file = AddFileList->AddItem();
  file.Pos = 1;
  std::string rest = Entry;
  // Moves the text before the first semicolon into part and drops the separator. Without a
  // semicolon it changes nothing and returns false.
  auto take = [&rest](std::string& part) {
    const size_t sep = rest.find(';');
    if (sep == std::string::npos) return false;
    part = rest.substr(0, sep);
    rest.erase(0, sep + 1);
    return true;
  };
  // The chain stops at the first missing separator. "pdf;a.pdf" gives the type "pdf" and the title
  // "a.pdf", with name and folder empty. After three separators the remainder is not split, so a
  // title may itself contain semicolons.
  if (take(file.FileType) && take(file.FileName)) take(file.Folder);
  file.Title = rest;
}

void TZephra::LoadDLDaten() { LoadDLData(fLineKey, fMotorID, fMotorTyp, fLogScale, *fDLDaten); }

// MotorTyp of the second set decides whether anything is loaded, so ReadSecDataSetColumns has to
// run first.
void TZephra::LoadSDSDLDaten(const std::string& Key) {
  LoadDLData(Key, fSecDataSet.MotorID, fSecDataSet.MotorTyp, fSecDataSet.LogScale,
             *fSecDataSet.DLDaten);
}

void TZephra::LoadDLData(const std::string& Key, int MotorID, const std::string& MotorTyp,
                         bool& LogScale, TDLData& dl) {
  // Cleared before the test, so a fan without a key, a motor ID or an IEC motor does not keep the
  // curve of the fan before. LogScale is left unchanged in that case.
  dl.Clear();
  if (Key.empty() || MotorID <= 0 || MotorTyp != "IEC") return;
  TQmADOQuery& q = *LFQuery;
  // The join repeats the curve's header columns on every point row, so the header values are read
  // once from the first row and the loop then reads the points alone.
  q.SetSQL("SELECT " + SelectList("DL_Kennlinie,DL_KennlinienPkte") +
           "FROM DL_Kennlinie INNER JOIN DL_KennlinienPkte ON DL_Kennlinie.Kennung = "
           "DL_KennlinienPkte.Kennung WHERE DL_Kennlinie.Kennung=:key ORDER BY Pos ASC");
  q.SetParam("key", Key);
  q.Open();
  q.First();
  if (!q.Eof()) {
    LogScale = q.AsBoolean("Log_Scale", false);
    // Needed to recognise the last point in the loop below.
    const int rows = q.RecordCount();
    TKvCurve& c = dl.DLCurve;
    c.CurveID = 0;
    c.CurveType = 1;
    c.CurveColor = 0;
    c.ConnectionType = 5;
    c.CurveLegend.clear();
    c.CurveInfo.clear();
    c.ShowNoise = false;
    c.CurveDensity = q.AsDouble("cDensity", 0);
    dl.fdRad = q.AsDouble("Raddurchmesser", 0);
    dl.fminN = q.AsDouble("minN", 0);
    dl.fmaxN = q.AsDouble("maxN", 0);
    dl.fPmax = q.AsDouble("Pmax", 0);
    dl.fxFact0 = q.AsDouble("xfakt0", 0);
    dl.fxFact1 = q.AsDouble("xfakt1", 0);
    dl.fxFact2 = q.AsDouble("xfakt2", 0);
    dl.fnLwA = q.AsDouble("nLWA", 0);
    // These limits are read in library mode only; otherwise they stay as Clear left them.
    if (IsLibraryMode()) {
      dl.fPmin = q.AsDouble("Pmin", 0);
      dl.fMotBGmin = q.AsInteger("MotBGmin", 0);
      dl.fMotBGmax = q.AsInteger("MotBGmax", 0);
      dl.fMotPmin = q.AsDouble("MotPmin", 0);
      dl.fMotPmax = q.AsDouble("MotPmax", 0);
    }
    c.CurveParameter = dl.fmaxN;
    // Column positions are looked up once, so the loop does not search by name for every point.
    const int phiCol = q.FindField("VolZahl"), psiCol = q.FindField("DruckZahl");
    const int lambdaCol = q.FindField("LeistZahl"), lwCol = q.FindField("LWA");
    for (int k = 1; !q.Eof(); q.Next(), ++k) {
      float x = static_cast<float>(q.AsDouble(phiCol, 0));
      // The last point is moved outward by 0.8 percent, for example from 0.25 to 0.252. The moved
      // x goes into all splines over x, so they end at the same place.
      if (k == rows) x = static_cast<float>(x * 1.008);
      const float psi = static_cast<float>(q.AsDouble(psiCol, 0));
      const float lambda = static_cast<float>(q.AsDouble(lambdaCol, 0));
      const float lw = static_cast<float>(q.AsDouble(lwCol, 0));
      c.pres.AddPoint({x, psi});
      c.pow.AddPoint({x, lambda});
      c.LwVol.AddPoint({x, lw});
      // veloIN and veloOUT keep the raw sound values over flow and over pressure. RefillDLSound
      // rebuilds LwVol and LwDP from them with the level of the chosen sound set added, so the raw
      // copies must stay unchanged.
      c.veloIN.AddPoint({x, lw});
      c.LwDP.AddPoint({psi, lw});
      c.veloOUT.AddPoint({psi, lw});
    }
  }
  q.Close();
}

// Needs fNCCType from ReadTypeColumns. The descending order puts the highest power threshold
// first; a type without rows leaves the list empty.
void TZephra::LoadNCCValues() {
  fNCCValues.clear();
  ADOTemp->SetSQL("SELECT * FROM NCC_Values WHERE NCC_Type=:type ORDER BY minPower DESC");
  ADOTemp->SetParam("type", static_cast<std::int64_t>(fNCCType));
  ADOTemp->Open();
  for (ADOTemp->First(); !ADOTemp->Eof(); ADOTemp->Next()) {
    // The values are assigned by position, so their order has to follow the fields of the element
    // type.
    fNCCValues.push_back({ADOTemp->AsDouble("minPower", 0), ADOTemp->AsDouble("N", 0),
                          ADOTemp->AsDouble("A", 0), ADOTemp->AsDouble("B", 0),
                          ADOTemp->AsDouble("X", 0)});
  }
  ADOTemp->Close();
}

void TZephra::LoadSecondDataSet() {
  TSecondDS& sds = fSecDataSet;
  // All three parts of the connection are required; a fan without a connected type carries motor
  // ID -1 and stops here.
  if (sds.vTyp.empty() || sds.Frequenz.empty() || sds.MotorID < 0) return;
  TTypeKeys keys;
  keys.emplace_back("vtyp", sds.vTyp);
  keys.emplace_back("freq", sds.Frequenz);
  keys.emplace_back("motid", static_cast<std::int64_t>(sds.MotorID));
  // Text and spacing equal what LoadData builds for type, frequency and motor, so both produce the
  // same statement and differ only in the bound values.
  OpenTypeRow(std::string(" ") + kTypeFrom,
              " WHERE vtyp=:vtyp AND Frequenz=:freq AND MotorID=:motid", keys);
  if (!TDQuery->Eof()) {
    sds.HasData = true;
    const std::string lineKey = TDQuery->AsString("LineField", "");
    const std::string noiseKey = TDQuery->AsString("NoiseData", "");
    // Comes before the dimensionless data, which depend on this set's motor type. The line field
    // in turn precedes the sound data, whose points are placed on the set's curves.
    ReadSecDataSetColumns();
    LoadSDSNominalData();
    LoadSDSDLDaten(lineKey);
    LoadSDSLineField(lineKey);
    LoadSDSNoiseData(noiseKey);
  }
  TDQuery->Close();
}

// Type, frequency and motor ID are not read here, since they are the keys that selected this row.
void TZephra::ReadSecDataSetColumns() {
  const TQmADOQuery& q = *TDQuery;
  TSecondDS& s = fSecDataSet;
  s.vTypAnzeige = q.AsString("vTypAnzeige", "");
  s.TypAnzeige = q.AsString("Typanzeige", "");
  s.Spg_Variante = q.AsString("Spg_Variante", "");
  s.archiviert = q.AsBoolean("archiviert", false);
  s.ExVentilator = q.AsBoolean("EX_Ventilator", false);
  s.ErPField = q.AsBoolean("ErPField", false);
  s.VentiAustritt = q.AsDouble("VentiAustritt", 0);
  s.Phase = q.AsString("Phase", "");
  s.MotorTyp = q.AsString("MotorTyp", "");
  s.KurzBeschreibung = q.AsString("KurzBeschreibung", "");
  s.Beschreibung = q.AsString("Beschreibung", "");
  s.PDFFile = q.AsString("PDFFile", "");
  s.TypCode = q.AsString("TypCode", "");
  s.Betriebsanleitung = q.AsString("Betriebsanleitung", "");
  s.MainCat = q.AsInteger("MainKategorie", 0);
  s.SubCat = q.AsInteger("SubKategorie", 0);
  s.SerieID = q.AsInteger("Serie_ID", 0);
  s.Notification = q.AsString("Notification", "");
  s.Notification_PDF = q.AsString("Notification_PDF", "");
  s.Notification_Silent = q.AsBoolean("Notification_Silent", false);
  s.Aufbauschema = q.AsString("Aufbauschema", "");
  s.AufbauPDF = q.AsString("AufbauPDF", "");
  s.ProduktInfo = q.AsString("ProduktInfo", "");
  s.Riementrieb = q.AsBoolean("Riementrieb", false);
  s.Logo = q.AsString("LogoFile", "");
}

// Repeats the curve, sound and area steps of a full load with the keys kept from the type row,
// without reading that row again. The order is the same as in LoadType for the same reason.
void TZephra::RecalcLineData() {
  if (!fDataLoaded) return;
  fVarianten->SetTLSDistance(fSoundDistance);
  LoadLineField();
  LoadNoiseData();
  LoadDefinedArea();
}

void TZephra::RecalcTecData() {
  // The same motor conditions as in LoadDLData, so fans for which no dimensionless data are loaded
  // are skipped.
  if (!fDataLoaded || MotorID() < 1 || fMotorTyp != "IEC") return;
  for (const auto& variant : *fVarianten) variant->CalcNominalErP(*this);
}

void TZephra::CreateCurrencies() {
  // A currency object that is already present, whoever supplied it, is kept and not reconfigured.
  if (Currencies) return;
  // fOwnedCurrencies holds the object and Currencies is only a plain pointer to it, so the pointer
  // is valid no longer than the owner keeps the object.
  fOwnedCurrencies = std::make_unique<TCurrencies>();
  fOwnCurrencies = true;
  Currencies = fOwnedCurrencies.get();
  Currencies->SetProvider(Provider());
  Currencies->SetSource(Source());
  Currencies->SetCatalog(Catalog());
  Currencies->SetDBMode(TDBmode::dbmRead);
  Currencies->SetDBUser(DBUser());
  Currencies->SetDBPW(DBPW());
  Currencies->SetTable("Currency_Data");
  // Source, user and table have to be set before this call, and the currency is selected only
  // after the list has been loaded.
  Currencies->LoadFromDB();
  SetCurrencyID(1);
}

}  // namespace zephra
