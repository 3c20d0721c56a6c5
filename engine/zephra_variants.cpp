// Article variants from the catalogue: the variant rows of the loaded type (joined with
// the motors for standard IEC motors, narrowed to the motor sizes of a belt drive), their
// motors, fan and accessory articles, drawing and air-curtain data, and the prices in the
// engine's currency. Every statement has its values bound, so each runs as one prepared
// statement per connection; articles are found through the list's article index.

#include <cmath>
#include <utility>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/article_index.h"
#include "engine/variant_text_key.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// The motor's rated values as the rating data of one fan. The efficiency class is the
// motor's as well, where the motor names one: the type's class describes its rated motor,
// not the smaller or larger ones of its variants.
void CopyMotorIntoNominal(const TMotorDaten& m, TNominalData& nd) {
  nd.U = m.U;
  nd.f = FloatToStr(m.f);
  nd.IP = m.IP;
  if (!m.EffKlasse.empty()) nd.EffClass = m.EffKlasse;
  nd.N1 = m.NNenn;
  nd.I1 = m.INenn;
  nd.P1 = m.PNenn;
  nd.N2 = nd.I2 = nd.P2 = 0;
}

int RoundEven(double value) { return static_cast<int>(RoundDecimals(0, 0, value)); }

std::string ReplacePrefix(std::string text, const std::string& prefix) {
  static const std::string kMarker = "PREFIX";
  for (size_t at = text.find(kMarker); at != std::string::npos;
       at = text.find(kMarker, at + prefix.size()))
    text.replace(at, kMarker.size(), prefix);
  return text;
}

}  // namespace

// ---- Pole counts of a belt drive -------------------------------------------------------------

// The threshold speed of 2n poles is five sixths of the synchronous speed, 50 f / n.
static int PoleThreshold(int n, double Frequency) { return RoundEven(50 * Frequency / n); }

int PolesAtOrBelowSpeed(double Speed, double Frequency) {
  int poles = 0;
  for (int n = 6; n >= 1; --n)
    if (Speed >= PoleThreshold(n, Frequency)) poles = 2 * n;
  return poles;
}

int PolesAboveSpeed(double Speed, double Frequency) {
  int poles = 0;
  for (int n = 1; n <= 6; ++n)
    if (Speed < PoleThreshold(n, Frequency)) poles = 2 * n;
  return poles;
}

// ---- Loading the variant list ----------------------------------------------------------------

struct TVarianten::TLoadContext {
  int Poles = -1;          // pole preselection, -1 none
  bool Joined = false;     // rows carry the MOTOR columns
  bool BeltDrive = false;  // narrowed to the motors of the belt-drive speed and power
  int p1 = 0, p2 = 0;
  double T1 = 0, T2 = 0, L1 = 0, L2 = 0;
};

bool TVarianten::IsIECType() const {
  return fParent->MotorID() > 0 && fParent->MotorTyp() == "IEC";
}

void TVarianten::PrepareVariantQuery(TLoadContext& Ctx) {
  const TZephra& z = *fParent;
  std::string where = " WHERE vtyp=:vtyp AND Frequenz=:freq";
  std::vector<std::pair<std::string, TDBValue>> params = {{"vtyp", z.vTyp()},
                                                          {"freq", z.Frequenz()}};
  std::string select = "SELECT * FROM Varianten";
  std::string order = " ORDER By Pos";
  if (IsIECType()) {
    where += " AND MotHst=:MotHst";
    params.push_back({"MotHst", z.MotorID()});
    const std::pair<const char*, const std::string*> motor[] = {
        {"MotBG", &z.MotSize()}, {"MotPol", &z.MotPoles()}, {"MotBF", &z.MotBauform()}};
    for (const auto& [column, value] : motor) {
      if (value->empty()) continue;
      where += std::string(" AND ") + column + "=:" + column;
      params.push_back({column, *value});
    }
    if (z.MotPower() > 0) {
      where += " AND MotPow=:MotPow";
      params.push_back({"MotPow", z.MotPower()});
    }
    if (z.MotorID() < 100 || z.MotorID() > 109) {
      where.replace(where.find("Frequenz="), 0, "Varianten.");
      select = "SELECT " + fParent->SelectList("Varianten,MOTOR") +
               " FROM Varianten INNER JOIN MOTOR ON (Varianten.MotFreq = MOTOR.Frequenz) AND "
               "(Varianten.MotPol = MOTOR.Polzahl) AND (Varianten.MotPow = MOTOR.NennLeistung) "
               "AND (Varianten.MotBG = MOTOR.Baugroesse) AND (Varianten.MotBF = MOTOR.Bauform) "
               "AND (Varianten.MotHst = MOTOR.Herst_Kennung)";
      order = " ORDER By MotPow DESC";
      Ctx.Joined = true;
    }
  }
  VarQuery->SetSQL(select + where + order);
  for (auto& [name, value] : params) VarQuery->SetParam(name, std::move(value));
}

// The two smallest sufficient motor powers of the two pole counts that suit the
// belt-drive speed: T the smallest power above BDPower, L the next larger one.
void TVarianten::BeltDriveLimits(TLoadContext& Ctx) {
  const TZephra& z = *fParent;
  const std::string& freq = z.Frequenz();
  for (double f : {50.0, 60.0}) {
    if (freq.find(f == 50 ? '5' : '6') == std::string::npos) continue;
    Ctx.p1 = PolesAtOrBelowSpeed(z.BDSpeed(), f);
    Ctx.p2 = PolesAboveSpeed(z.BDSpeed(), f);
  }
  Ctx.T1 = Ctx.T2 = VarQuery->AsDouble("MotPow", 0);
  for (; !VarQuery->Eof(); VarQuery->Next()) {
    const double pow = VarQuery->AsDouble("MotPow", 0);
    const int pol = VarQuery->AsInteger("MotPol", 0);
    if (pol == Ctx.p1 && pow > z.BDPower() && pow != Ctx.T1) {
      Ctx.L1 = Ctx.T1;
      Ctx.T1 = pow;
    }
    if (pol == Ctx.p2 && pow > z.BDPower() && pow != Ctx.T2) {
      Ctx.L2 = Ctx.T2;
      Ctx.T2 = pow;
    }
  }
  if (Ctx.L1 == 0) Ctx.L1 = Ctx.T1;
  if (Ctx.L2 == 0) Ctx.L2 = Ctx.T2;
  VarQuery->First();
}

bool TVarianten::SkipBeltDriveRow(const TLoadContext& Ctx) const {
  const double pow = VarQuery->AsDouble("MotPow", 0);
  const int pol = VarQuery->AsInteger("MotPol", 0);
  return fParent->BDPower() > pow || (pol == Ctx.p1 && pow > Ctx.L1) ||
         (pol == Ctx.p2 && pow > Ctx.L2) || (pol != Ctx.p1 && pol != Ctx.p2) ||
         (Ctx.Poles != -1 && Ctx.Poles != pol);
}

void TVarianten::LoadFromDB() {
  ClearData();
  TZephra& z = *fParent;
  if (z.Riementrieb() && (z.BDSpeed() == 0 || z.BDPower() == 0)) return;
  TLoadContext ctx;
  ctx.Poles = ParseIntDef(z.MotPoles(), -1);
  ctx.BeltDrive = z.Riementrieb() && z.BDSpeed() > 0 && z.BDPower() > 0;
  PrepareVariantQuery(ctx);
  VarQuery->Open();
  VarQuery->First();
  if (ctx.BeltDrive) BeltDriveLimits(ctx);
  for (; !VarQuery->Eof(); VarQuery->Next()) {
    if (ctx.BeltDrive && SkipBeltDriveRow(ctx)) continue;
    AddRowVariants(ctx);
  }
  VarQuery->Close();
}

// One variant for the engine's fan count, or for a fan grid of up to maxFanCount fans one
// variant per fan count from the largest down.
void TVarianten::AddRowVariants(TLoadContext& Ctx) {
  TZephra& z = *fParent;
  if (z.maxFanCount() < 1 || z.Riementrieb()) {
    TVariante& v = AddItem();
    v.FanCount = z.FanCount();
    FillFromRow(v, Ctx);
    LoadTLSData(*ADOTemp, z.LoadOptions(), v);
    return;
  }
  const int first = Count();
  TVariante* previous = &AddItem();
  previous->FanCount = z.maxFanCount();
  FillFromRow(*previous, Ctx);
  for (int n = z.maxFanCount() - 1; n >= 1; --n) {
    TVariante& v = AddItem();
    v.Assign(*previous);
    v.FanCount = n;
    v.fND_DB = z.OneFanND();
    if (IsIECType()) {
      v.MotInArtNo = VarQuery->AsBoolean("MotInArtNo", false);
      LoadMotorDaten(v, previous->fMotordaten);
    }
    v.CalcFanCountData();
    v.CalcNominalErP(z);
    previous = &v;
  }
  for (int i = first; i < Count(); ++i) LoadTLSData(*ADOTemp, z.LoadOptions(), *GetItem(i));
}

void TVarianten::FillFromRow(TVariante& V, const TLoadContext& Ctx) {
  TZephra& z = *fParent;
  const TQmADOQuery& q = *VarQuery;
  V.ArtNr = q.AsString("Artikel_Nr", "");
  if (const TArticleRow* row = z.FindArticle(V.ArtNr)) {
    V.KdArtNr = row->KdArtNr;
    V.Preis = row->Price;
  }
  V.Position = q.AsInteger("Pos", 0);
  V.LangID = VariantTextKey(q.AsString("LangID", ""));
  V.Bezeichnung = q.AsString("Bezeichnung", "");
  V.DrawingFile = ReplacePrefix(q.AsString("DrawingFile", ""), z.DataPrefix());
  V.StepFile = q.AsString("StepFile", "");
  V.DXFFile = q.AsString("DXFFile", "");
  V.IFCFile = q.AsString("IFCFile", "");
  V.IFC_ID = q.AsString("IFC_ID", "");
  V.CatPicture = q.AsString("CatPicture", "");
  V.SchaltBild = q.AsString("Schaltbild", "");
  V.AText = q.AsString("AText", "");
  V.FestSpgTyp = q.AsInteger("FestSpg", 0);
  V.FanWeightDB = q.AsDouble(Ctx.Joined ? "Varianten.Gewicht" : "Gewicht", 0);
  V.AccBasic = ReplacePrefix(q.AsString("AccID_Basic", ""), z.DataPrefix());
  V.AccAdd = ReplacePrefix(q.AsString("AccID_Add", ""), z.DataPrefix());
  V.VentID = ReplacePrefix(q.AsString("Ventilatoren", ""), z.DataPrefix());
  V.TLSType = q.AsString("TLSType", "");
  for (auto [field, column] : {std::pair{&V.Laenge, "Laenge"}, std::pair{&V.Breite, "Breite"},
                               std::pair{&V.Hoehe, "Hoehe"}}) {
    const double mm = q.AsDouble(column, 0);
    *field = z.GeoSystem() == gsinch ? RoundSignificant(3, 0, mm / 25.4) : mm;
  }
  LoadLinkedData(V, q.AsInteger("LinkedID", 0));
  V.fND_DB = z.OneFanND();
  if (IsIECType()) {
    V.MotInArtNo = q.AsBoolean("MotInArtNo", false);
    LoadMotorDaten(V);
    V.fMotordaten.PwrSystem = z.PowerSystem();
    const TMotorDaten& m = V.fMotordaten;
    if (m.Baugroesse == z.MotSize() && m.Polzahl == z.MotPoles() && m.Bauform == z.MotBauform() &&
        m.PNenn == z.MotPower() && (z.MotProt().empty() || m.MotSchutz == z.MotProt()))
      z.SetVarIndex(IndexOf(&V));
  }
  V.CalcFanCountData();
  V.CalcNominalErP(z);
}

// ---- Motors --------------------------------------------------------------------------------

void TVarianten::ReadMotorRow(TMotorDaten& M) {
  const TQmADOQuery& q = *VarQuery;
  M.ExMot = q.AsBoolean("Ex_Motor", false);
  M.ArtNr = q.AsString("ArtNr", "");
  M.Polzahl = q.AsString("Polzahl", "");
  M.U = q.AsString("Spannung", "");
  M.f = q.AsDouble("MOTOR.Frequenz", 0);
  M.PAusl = q.AsDouble("LeistungAusl", 0);
  M.eta = q.AsDouble("Wirkungsgrad", 0);
  M.Hersteller = q.AsString("Hersteller", "");
  M.ISOKlasse = q.AsString("ISOKlasse", "");
  M.IP = q.AsString("Schutzart", "");
  M.PNenn = q.AsDouble("NennLeistung", 0);
  M.P = q.AsDouble("Leistung1", 0);
  M.P2 = q.AsDouble("Leistung2", 0);
  M.P3 = q.AsDouble("Leistung3", 0);
  M.INenn = q.AsDouble("NennStrom", 0);
  M.I = q.AsDouble("Strom1", 0);
  M.I2 = q.AsDouble("Strom2", 0);
  M.I3 = q.AsDouble("Strom3", 0);
  M.NNenn = q.AsDouble("NennDrehzahl", 0);
  M.N = q.AsDouble("Drehzahl1", 0);
  M.N2 = q.AsDouble("Drehzahl2", 0);
  M.N3 = q.AsDouble("Drehzahl3", 0);
  M.maxN = q.AsDouble("maxN", 0);
  M.SF = q.AsDouble("Sicherheit", 0);
  M.Gewicht = q.AsDouble("Motor.Gewicht", 0);
  M.DWelle = q.AsDouble("Wellendurchmesser", 0);
  M.MotSchutz = q.AsString("Motorschutz", "");
  M.etaRT = q.AsDouble("ETA_RT", 0);
  M.EffKlasse = q.AsString("Effizienzklasse", "");
  M.CalcEta = q.AsBoolean("CalcEta", false);
  M.HtID = q.AsString("HtDef", "");
}

void TVarianten::LoadMotorDaten(TVariante& VarItem) {
  TMotorDaten& m = VarItem.fMotordaten;
  m.Clear();
  m.Baugroesse = VarQuery->AsString("MotBG", "");
  m.ID = VarQuery->AsInteger("MotHst", 0);
  m.Bauform = VarQuery->AsString("MotBF", "");
  if (!VarQuery->AsString("ArtNr", "").empty()) ReadMotorRow(m);
  CompleteMotor(VarItem);
}

// Price, efficiency coefficients, documentation and derived values of the motor read from
// the variant row, then its nominal data into the variant's rating data of one fan.
void TVarianten::CompleteMotor(TVariante& VarItem) {
  TZephra& z = *fParent;
  TMotorDaten& m = VarItem.fMotordaten;
  m.HK_Preis = 0;
  m.max_Rabatt = 100;
  m.Rabattfaehig = false;
  if (const TArticleRow* row = z.FindArticle(m.ArtNr)) {
    m.HK_Preis = RoundTwoDecimals(row->Price);
    m.Rabattfaehig = row->Rabattfaehig;
    m.max_Rabatt = row->max_Rabatt > 100 ? 100 : row->max_Rabatt;
  }
  if (!m.HtID.empty()) {
    ADOTemp->SetSQL("SELECT * FROM Motor_HtDef WHERE HtID=:id");
    ADOTemp->SetParam("id", m.HtID);
    ADOTemp->Open();
    ADOTemp->First();
    if (!ADOTemp->Eof()) {
      m.factA = ADOTemp->AsDouble("A", 0);
      m.factB = ADOTemp->AsDouble("B", 0);
      m.factC = ADOTemp->AsDouble("C", 0);
      m.factD = ADOTemp->AsDouble("D", 0);
      m.factE = ADOTemp->AsDouble("E", 0);
    }
    ADOTemp->Close();
  }
  if (!m.ArtNr.empty()) {
    ADOTemp->SetSQL("SELECT * FROM ZubDoku WHERE ArtNo=:nr");
    ADOTemp->SetParam("nr", m.ArtNr);
    ADOTemp->Open();
    ADOTemp->First();
    if (!ADOTemp->Eof()) {
      m.Zeichnungs_ID = ADOTemp->AsString("ZeichnungsKennung", "");
      m.ShortCut = ADOTemp->AsString("KurzBezeichnung", "");
      m.PicID = AccPicFolder() + ADOTemp->AsString("Pic_Kennung", "");
      m.PDFFile = ADOTemp->AsString("PDFFile", "");
      m.AText = ADOTemp->AsString("AText_Kennung", "");
      m.KBText = ADOTemp->AsString("KBText_Kennung", "");
      m.Width = ADOTemp->AsDouble("Breite", 0);
      m.Height = ADOTemp->AsDouble("Hoehe", 0);
      m.Depth = ADOTemp->AsDouble("Tiefe", 0);
    }
    ADOTemp->Close();
  }
  if (m.CalcEta) m.eta = z.CalcMotorEtaNominal(m, m.PNenn);
  SetMotorMaxFreq(m);
  MotorIntoNominalData(VarItem);
}

void TVarianten::LoadMotorDaten(TVariante& VarItem, const TMotorDaten& myMot) {
  VarItem.fMotordaten = myMot;
  MotorIntoNominalData(VarItem);
}

void TVarianten::MotorIntoNominalData(TVariante& VarItem) const {
  CopyMotorIntoNominal(VarItem.fMotordaten, VarItem.fND_DB);
  if (!fParent->Riementrieb()) VarItem.fND_DB.ControlTyp = ctFUFreq;
}

// ---- Articles, drawings, air-curtain data --------------------------------------------------

void TVarianten::LoadAccessorie(TVariante& VarItem) {
  TZephra& z = *fParent;
  TAccessorieList& list = VarItem.Accessories();
  list.ClearData();
  if (z.LoadOptions() == loVariants) return;
  list.Discount = VarItem.Discount();
  list.SetDBWaehrung(z.GCC());
  const TMotorDaten& m = VarItem.fMotordaten;
  if (!m.Baugroesse.empty() && !m.ArtNr.empty()) {
    if (TAccessorie* motor = list.LoadSingleAcc(m.ArtNr)) MarkAsMotor(*motor, VarItem);
  }
  if (VarItem.AccBasic.empty() && VarItem.AccAdd.empty()) return;
  std::vector<std::string> ids;
  auto add = [&](const std::string& suffix) {
    for (const std::string* id : {&VarItem.AccBasic, &VarItem.AccAdd})
      if (!id->empty()) ids.push_back(*id + suffix);
  };
  if (!z.Raster().empty()) add("_" + z.Raster());
  add("_" + std::to_string(VarItem.FanCount));
  add("");
  list.LoadFromDB(ids);
}

// The motor article of a variant's accessory list: counted per fan, included in the fan
// article when the motor is part of it.
void TVarianten::MarkAsMotor(TAccessorie& Motor, const TVariante& VarItem) {
  const TMotorDaten& m = VarItem.fMotordaten;
  Motor.AccType = "MUSTFANCOUNT";
  Motor.ArtType = atMot;
  Motor.LangID = "IEC Motor";
  // a motor without a manufacturer (an own motor) names its size and poles alone
  Motor.Bezeichnung =
      (m.Hersteller.empty() ? "" : m.Hersteller + " ") + m.Baugroesse + "-" + m.Polzahl;
  Motor.Anzahl = VarItem.FanCount;
  Motor.AccIncluded = VarItem.MotInArtNo;
}

void TVarianten::LoadFans(TVariante& VarItem) {
  TZephra& z = *fParent;
  TAccessorieList& fans = VarItem.Fans();
  fans.ClearData();
  if (z.LoadOptions() == loVariants) return;
  if (!VarItem.VentID.empty()) {
    fans.Discount = VarItem.Discount();
    fans.SetDBWaehrung(z.GCC());
    if (fans.LoadVentiList(VarItem.VentID) == -1)
      for (const auto& fan : fans) fan->Standard = fan->ArtNo == VarItem.ArtNr;
  } else if (!VarItem.ArtNr.empty()) {
    fans.Discount = VarItem.Discount();
    fans.SetDBWaehrung(z.GCC());
    fans.LoadSingleFan(VarItem.ArtNr);
  }
  // One fan article carries the fan count: the variant's own article when the list holds
  // it (a fan grid's list names the articles of all its variants), else the last
  // standard one.
  TAccessorie* counted = nullptr;
  for (const auto& fan : fans) {
    if (fan->ArtNo == VarItem.ArtNr) {
      counted = fan.get();
      break;
    }
    if (fan->Standard) counted = fan.get();
  }
  if (counted != nullptr) counted->Anzahl = VarItem.FanCount;
}

void TVarianten::LoadDrawingDatas(TVariante& VarItem) {
  TZephra& z = *fParent;
  if (z.LoadOptions() == loVariants || VarItem.DrawingFile.empty() ||
      VarItem.DrawingFile.find(".png") != std::string::npos || !z.MyADOCom().StartConn())
    return;
  TDrawDatas& d = VarItem.DrawDatas;
  d.DrawingID = VarItem.DrawingFile;
  ADOTemp->SetSQL("SELECT * FROM DrawingData WHERE Drawing_ID=:id");
  ADOTemp->SetParam("id", d.DrawingID);
  ADOTemp->Open();
  ADOTemp->First();
  if (!ADOTemp->Eof()) d.Picture = VarItem.DrawingPath + ADOTemp->AsString("Picture", "");
  for (; !ADOTemp->Eof(); ADOTemp->Next())
    d.List.push_back({ADOTemp->AsString("Content", ""), ADOTemp->AsInteger("Orientation", 0),
                      ADOTemp->AsInteger("FontSize", 0), ADOTemp->AsInteger("PositionX", 0),
                      ADOTemp->AsInteger("PositionY", 0)});
  ADOTemp->Close();
}

void TVarianten::LoadLinkedData(TVariante& VarItem, int LinkedID) {
  if (fParent->LoadOptions() == loVariants || LinkedID <= 0) return;
  ADOTemp->SetSQL("SELECT * FROM Varianten WHERE VarID=:id");
  ADOTemp->SetParam("id", LinkedID);
  ADOTemp->Open();
  ADOTemp->First();
  if (!ADOTemp->Eof()) VarItem.DrawingFile = ADOTemp->AsString("DrawingFile", "");
  ADOTemp->Close();
  LoadDrawingDatas(VarItem);
}

void ReadTLSTechData(const TQmADOQuery& Query, TTLSData& Data) {
  Data.Voltage = Query.AsString("Voltage", "");
  Data.Frequency = Query.AsString("Frequency", "");
  Data.NoiseDistance = Query.AsDouble("NoiseDistance", 0);
  Data.Fan_Power = Query.AsDouble("Fan_Power", 0);
  Data.Fan_Current = Query.AsDouble("Fan_Current", 0);
  Data.DataType = Query.AsInteger("DataType", 0);
  Data.Heat_Conn = Query.AsString("Heat_Conn", "");
  Data.InletTemp = Query.AsString("InletTemp", "");
  Data.PreTemp = Query.AsString("PreTemp", "");
  Data.RetTemp = Query.AsString("ReturnTemp", "");
  Data.Horizontal = Query.AsBoolean("Horizontal", false);
  Data.Vertical = Query.AsBoolean("Vertical", false);
  Data.RevDoor = Query.AsBoolean("RevDoor", false);
  Data.min_MountingHeight = Query.AsDouble("min_MountingHeight", 0);
  Data.max_MountingHeight = Query.AsDouble("max_MountingHeight", 0);
  Data.max_Length = Query.AsDouble("max_Length", 0);
  Data.max_OutletHeight = Query.AsDouble("max_OutletHeight", 0);
  Data.Length = Query.AsDouble("Length", 0);
}

void LoadTLSData(TQmADOQuery& Query, TLoadOptions Options, TVariante& Variant) {
  if (Variant.TLSType.empty() || Options != loAll) return;
  Query.SetSQL("SELECT " + SelectFieldList(Query.Connection(), "TLS_TechData,TLS_Steps") +
               "FROM TLS_TechData INNER JOIN TLS_Steps ON TLS_TechData.Typ = TLS_Steps.Typ "
               "WHERE TLS_TechData.Typ=:typ ORDER BY Step");
  Query.SetParam("typ", Variant.TLSType);
  Query.Open();
  Query.First();
  TTLSData& t = Variant.TLSDaten;
  if (!Query.Eof()) ReadTLSTechData(Query, t);
  t.TSteps.clear();
  for (; !Query.Eof(); Query.Next()) {
    TTLSStep step;
    step.Step = Query.AsInteger("Step", 0);
    step.Airflow = Query.AsDouble("Airflow", 0);
    step.Noise = Query.AsDouble("NoisePressure", 0);
    step.HeatPower = Query.AsString("HeatPower", "");
    step.DataSet1 = Query.AsString("DataSet1", "");
    step.DataSet2 = Query.AsString("DataSet2", "");
    step.DataSet3 = Query.AsString("DataSet3", "");
    t.TSteps.push_back(std::move(step));
  }
  Query.Close();
}

// ---- User-defined motors -----------------------------------------------------------------

bool TVarianten::LoadCMVar(TVariante& CMVar) {
  TZephra& z = *fParent;
  CMVar.FanCount = z.FanCount();
  CMVar.fND_DB = z.OneFanND();
  CMVar.unloaded = false;
  // An own motor states its efficiency: it computes with it, also one loaded from the
  // motor table, whose row is marked to work out its efficiency from coefficients that
  // the own motor does not carry (and whose efficiency the user may type over).
  CMVar.fMotordaten.CalcEta = false;
  const TMotorDaten& m = CMVar.fMotordaten;
  CopyMotorIntoNominal(m, CMVar.fND_DB);
  // The fan's nominal data came with a catalogue motor: of the motor's own figures the
  // own motor shows only what it states, never what the catalogue motor had.
  TNominalData& nd = CMVar.fND_DB;
  nd.EffClass = m.EffKlasse;
  nd.U2.clear();
  nd.f2.clear();
  nd.VoltAtI1.clear();
  nd.VoltAtI2.clear();
  nd.VoltAtNC.clear();
  nd.C = nd.C2 = 0;
  nd.dI = 0;
  nd.IA_Fact = 0;
  // what a catalogue variant gave the motor before is taken anew
  CMVar.Position = -1;
  CMVar.VentID.clear();
  CMVar.AccBasic.clear();
  CMVar.AccAdd.clear();
  CMVar.MotInArtNo = false;
  bool found = false;
  for (const auto& v : *this) {
    const TMotorDaten& vm = v->fMotordaten;
    if (v->CustomMotor || vm.ExMot != m.ExMot || vm.Baugroesse != m.Baugroesse || vm.f != m.f)
      continue;
    CMVar.LangID = v->LangID;
    CMVar.Bezeichnung = v->Bezeichnung;
    CMVar.ArtNr = v->ArtNr;
    CMVar.Preis = v->Preis;
    CMVar.FanWeightDB = v->FanWeightDB;
    // the fan is the catalogue's: its texts follow the language as that variant's (its
    // row in the table), its fan articles and accessory lists are offered with the own
    // motor in place of the catalogue's. The own motor is never part of a catalogue fan
    // article (MotInArtNo stays false): it is counted beside the article, which is offered
    // at its catalogue price, the catalogue's motor with it where the article holds one.
    CMVar.Position = v->Position;
    CMVar.VentID = v->VentID;
    CMVar.AccBasic = v->AccBasic;
    CMVar.AccAdd = v->AccAdd;
    LoadFans(CMVar);
    CMVar.CalcFanCountData();
    CMVar.CalcNominalErP(z);
    found = true;
    break;
  }
  LoadAccessorie(CMVar);
  if (!m.ArtNr.empty()) {
    TAccessorie* motor = CMVar.Accessories().FindByArtNo(m.ArtNr);
    if (!motor) {
      motor = &CMVar.Accessories().AddItem();
      motor->ClearData();
      motor->ArtNo = m.ArtNr;
      MarkAsMotor(*motor, CMVar);
    }
    motor->Price = m.HK_Preis;
    CMVar.CountOwnMotorArticle();
  }
  return found;
}

// ---- Prices ------------------------------------------------------------------------------

// Every article list, every motor and every variant's own price follow the engine's
// current currency. The variant's own price is reloaded as well, so that no variant keeps
// a price of the previous currency; articles that are not in the table keep their price.
void TVarianten::ReloadPrices(double Rate) {
  for (const auto& v : *this) ReloadVariantPrices(*v, Rate);
}

void TVarianten::ReloadVariantPrices(TVariante& V, double Rate) {
  TZephra& z = *fParent;
  V.Fans().SetDBWaehrung(z.GCC());
  V.Accessories().SetDBWaehrung(z.GCC());
  V.RepriceOwn(z.FindArticle(V.fMotordaten.ArtNr), z.FindArticle(V.ArtNr), Rate);
}

}  // namespace zephra
