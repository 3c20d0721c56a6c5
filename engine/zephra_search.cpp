// The search filter, the pre-selection of fan types for a duty point with the fan-grid
// sizing, and the prices the check of a fan reads.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/search_filter_sql.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Turns a duty point into a list of candidate fan types and reads two kinds of catalogue price.
// SearchFans converts the point to m³/h and Pa, runs one query over four joined tables and hands
// each row to AddCandidate. That filters by category, fills a list item, sizes a fan grid when a
// free width and height are given, and changes to inches last. The helpers read whatever row the
// shared TDQuery stands on, so they work only while SearchFans has it open. The price readers use
// ADOTemp instead and take the column that GCC() names.
constexpr char kSearchFrom[] =
    "FROM ((Typdaten INNER JOIN Nenndaten ON Typdaten.NomData = Nenndaten.Kennung) INNER JOIN "
    "Kategorien ON (Typdaten.MainKategorie = Kategorien.MainCat) AND (Typdaten.SubKategorie = "
    "Kategorien.SubCat) AND (Typdaten.Serie_ID = Kategorien.SerieID)) INNER JOIN Platzbedarf ON "
    "Typdaten.vtyp = Platzbedarf.vtyp ";

// The largest count a search can place along one side; far above any real fan grid.
constexpr int kMaxFitCount = 100000;

// The unit size of one fan along a side: the air space when it is at least the mechanical
// size, the mechanical size when the air space is smaller, the impeller without air space.
double UnitSize(double AirSpace, double Mechanical, int Impeller) {
  // An air space of 0 leads to the impeller size even when a mechanical size is known: 0, 650 and
  // 500 give 500, while 600, 650 and 500 give 650.
  if (AirSpace > 0) return AirSpace >= Mechanical ? AirSpace : Mechanical;
  return Impeller;
}

int WholeCount(double value) {
  // The negated test also turns NaN into 0. The cap is checked before the cast, because converting
  // a double beyond the range of int is undefined.
  if (!(value > 0)) return 0;
  return value >= kMaxFitCount ? kMaxFitCount : static_cast<int>(std::floor(value));
}

double Inch(double mm) { return RoundSignificant(3, 0, mm / 25.4); }

}  // namespace

// Columns of the pre-selection's rows, looked up once per search.
struct TCandidateColumns {
  // Needs the opened query, and the positions hold for that result only. The type column is asked
  // for with its table name because Typdaten and Platzbedarf both have a vtyp.
  explicit TCandidateColumns(const TQmADOQuery& q)
      : mainCat(q.FindField("Mainkategorie")),
        subCat(q.FindField("SubKategorie")),
        serieID(q.FindField("Serie_ID")),
        vTyp(q.FindField("Typdaten.vtyp")),
        frequency(q.FindField("Frequenz")),
        motorID(q.FindField("MotorID")),
        erpState(q.FindField("ERP_Status")),
        vTypAnzeige(q.FindField("vTypAnzeige")),
        archiv(q.FindField("archiviert")),
        ex(q.FindField("EX_Ventilator")),
        beltDrive(q.FindField("Riementrieb")),
        voltage(q.FindField("Spg_Variante")),
        searchVoltage(q.FindField("SuchSpg")),
        serie(q.FindField("SerieName")),
        picFile(q.FindField("PicName")),
        displayTyp(q.FindField("Typanzeige")),
        motortype(q.FindField("Motortyp")),
        phase(q.FindField("Phase")),
        maxAirflow(q.FindField("maxAirflow")),
        maxPressure(q.FindField("maxPressure")),
        shortDescription(q.FindField("KurzBeschreibung")),
        description(q.FindField("Beschreibung")),
        space(q) {}
  int mainCat, subCat, serieID, vTyp, frequency, motorID, erpState, vTypAnzeige, archiv, ex,
      beltDrive, voltage, searchVoltage, serie, picFile, displayTyp, motortype, phase, maxAirflow,
      maxPressure, shortDescription, description;
  TSpaceColumns space;
};

// The margin counts on both sides of every unit, the three additions once per side. With Space
// 2000, UnitSize 600, margin 10 and no additions, the step is 620 and 2000 / 620 = 3.2 gives 3
// units.
int FitCount(int MaxCount, double Space, double UnitSize, double UnitMargin, double Add1,
             double Add2, double Add3) {
  if (UnitSize == 0) return 0;
  const double step = UnitSize + 2 * UnitMargin;
  const double room = Space - Add1 - Add2 - Add3;
  // A unit that takes no room (or a damaged row) would fit any number of times.
  if (!(step > 0) || !std::isfinite(room)) return 0;
  // The quotient is only an estimate, as rounding can put it one off near a whole number. The two
  // loops settle it with the same sum that decides whether n units fit into Space.
  int n = WholeCount(room / step);
  while (n < kMaxFitCount && (n + 1) * step + Add1 + Add2 + Add3 <= Space) ++n;
  while (n > 0 && n * step + Add1 + Add2 + Add3 > Space) --n;
  // A MaxCount of 0 or less sets no limit; with room for 3, a MaxCount of 2 gives 2.
  if (MaxCount > 0 && MaxCount < n) return MaxCount;
  return n;
}

// ---- Search filter ------------------------------------------------------------------

void TZephra::SetSearchFilter(const TSearchFilter& Value) {
  fSearchFilter.Assign(Value);
  // SearchFans reads only the finished SF_WhereStr, so a changed filter has to come through here
  // to affect the next search.
  const TFilterSQL sql = BuildFilterSQL(Value);
  fFreqFilter = sql.FreqFilter;
  SF_WhereStr = sql.WhereStr;
}

bool TZephra::IsCategoryAllowed(int MainCat, int SubCat, int SerieID) const {
  // The namespace qualifier is needed: inside the member the plain name would find this method and
  // not the free function that takes the excluded list.
  return zephra::IsCategoryAllowed(fExcludedCats, MainCat, SubCat, SerieID);
}

// ---- Pre-selection ------------------------------------------------------------------

void TZephra::SearchFans(double vol, double dp, bool CheckSize) {
  SearchResult->ClearData();
  double volT = vol / fVolFactor, dpT = dp / fPresFactor;
  // With a tolerance in use, its lower bounds replace the duty point, so a fan that reaches just
  // the tolerated minimum is still selected.
  if (fTolerance.used) volT = fTolerance.minAF / fVolFactor, dpT = fTolerance.mindp / fPresFactor;
  volT = VolToM3h(volT);
  dpT = PresToPa(dpT);

  // No filter set yet: the whole catalogue.
  std::string where = SF_WhereStr.empty() ? std::string(kNoFilterWhere) : SF_WhereStr;
  where += " AND maxPressure>=:dpT";
  // With CheckSize the volume cannot be asked of a single fan, since several may share it: 12000
  // m³/h is met by three fans of 4000. SizeGrid compares the total of the grid instead.
  if (!CheckSize) where += " AND maxAirflow>=:volT";
  TDQuery->SetSQL("SELECT " + SelectList("Typdaten,Nenndaten,Kategorien,Platzbedarf") +
                  kSearchFrom + where + " ORDER BY Typdaten.vtyp");
  TDQuery->SetParam("dpT", dpT);
  // Set under the same condition that put :volT into the text, so that placeholder and parameter
  // stay in step.
  if (!CheckSize) TDQuery->SetParam("volT", volT);
  TDQuery->Open();
  const double FW = LengthToMM(GFreeWidth), FH = LengthToMM(GFreeHeight);
  const bool grid = CheckSize && FW > 0 && FH > 0;
  const TCandidateColumns col(*TDQuery);
  for (TDQuery->First(); !TDQuery->Eof(); TDQuery->Next()) AddCandidate(col, vol, grid, FW, FH);
  TDQuery->Close();
}

// Tests that need only the row come first, so rejected rows never enter the list. Sizing needs a
// filled item, so a fan that does not fit is added and then removed again.
void TZephra::AddCandidate(const TCandidateColumns& col, double vol, bool Grid, double FW,
                           double FH) {
  const TQmADOQuery& q = *TDQuery;
  if (Grid) {
    if (q.AsDouble(col.space.Width) == 0 || q.AsDouble(col.space.Height) == 0) return;
    const int bg = q.AsInteger(col.space.Impeller);
    // A list of custom grids also restricts the impeller sizes: entries for 400 and 500 drop a fan
    // of size 630, unless an entry with BG -1 admits every size.
    if (!CustPlenivos.empty() &&
        std::none_of(CustPlenivos.begin(), CustPlenivos.end(),
                     [bg](const TCustGrid& g) { return g.BG == bg || g.BG == -1; }))
      return;
  }
  if (!IsCategoryAllowed(q.AsInteger(col.mainCat), q.AsInteger(col.subCat),
                         q.AsInteger(col.serieID)))
    return;
  TFanListItem& fan = SearchResult->AddItem(nullptr);
  fan.ClearData();
  ReadCandidate(col, fan);
  // The product of the catalogue's own limits; in grid mode SizeGrid replaces it with the count
  // that fits.
  fan.maxCount = fan.maxHoriCount * fan.maxVertCount;
  if (Grid) {
    if (!SizeGrid(fan, vol, FW, FH)) {
      SearchResult->Remove(&fan);
      return;
    }
  } else {
    // Without a grid the range runs from one fan to fFanCount fans side by side: a mechanical
    // width of 650 and three fans give 650 to 1950.
    fan.minWidth = fan.mechanicalWidth != 0 ? fan.mechanicalWidth : fan.ImpellerSize;
    fan.maxWidth = fan.minWidth * fFanCount;
    fan.minHeight = fan.mechanicalHeight != 0 ? fan.mechanicalHeight : fan.ImpellerSize;
    fan.maxHeight = fan.minHeight * fFanCount;
  }
  // Applied after sizing, so only the total is capped: a 3x2 grid with a limit of 4 keeps its
  // raster and gets maxCount 4.
  if (fExtMaxFanCount > 0 && fExtMaxFanCount < fan.maxCount) fan.maxCount = fExtMaxFanCount;
  // Must stay last, because the grid is sized in millimetres against FW and FH.
  if (fGeoSystem == gsinch) CandidateToInch(fan);
}

// Has to run before the sizing, which works from the item's fields and not from the row.
void TZephra::ReadCandidate(const TCandidateColumns& col, TFanListItem& fan) const {
  const TQmADOQuery& q = *TDQuery;
  fan.MainCat = q.AsInteger(col.mainCat), fan.SubCat = q.AsInteger(col.subCat);
  fan.SerieID = q.AsInteger(col.serieID);
  fan.vTyp = q.AsString(col.vTyp), fan.Frequency = q.AsString(col.frequency);
  fan.MotorID = q.AsInteger(col.motorID), fan.ERPState = q.AsInteger(col.erpState);
  fan.vTypAnzeige = q.AsString(col.vTypAnzeige);
  fan.archiv = q.AsBoolean(col.archiv), fan.Ex = q.AsBoolean(col.ex);
  fan.BeltDrive = q.AsBoolean(col.beltDrive);
  fan.Voltage = q.AsString(col.voltage), fan.SearchVoltage = q.AsString(col.searchVoltage);
  fan.Serie = q.AsString(col.serie), fan.PicFile = q.AsString(col.picFile);
  fan.DisplayTyp = q.AsString(col.displayTyp);
  fan.Motortype = q.AsString(col.motortype), fan.Phase = q.AsString(col.phase);
  ApplySpaceData(ReadSpaceData(q, col.space), fan, GuseTopRail, GuseBottomRail, GuseExtVent);
  fan.maxAirflow = q.AsDouble(col.maxAirflow), fan.maxPressure = q.AsDouble(col.maxPressure);
  fan.ShortDescription = q.AsString(col.shortDescription);
  fan.Description = q.AsString(col.description);
}

bool TZephra::SizeGrid(TFanListItem& fan, double vol, double FW, double FH) const {
  int h = fan.maxHoriCount, v = fan.maxVertCount;
  if (GRLTCalculation) {
    // The factor adds clearance on both sides: size 500 and factor 0.25 give 500 + 2 * 125 = 750.
    // With a mechanical width of 650 and FW 2400, 2400 / 750 = 3.2 gives h = 3. The catalogue's
    // maximum counts are not applied in this branch.
    const double k = fan.ImpellerSize + 2 * (fan.ImpellerSize * GRLTFactor);
    h = WholeCount(FW / std::max(fan.mechanicalWidth, k));
    v = WholeCount(FH / std::max(fan.mechanicalHeight, k));
  } else {
    // The strut is a margin on both sides of each fan, while the external fan's size is taken from
    // the width once. Across the height there is no margin, and the two rails are deducted once.
    h = FitCount(h, FW, UnitSize(fan.AirSpaceWidth, fan.mechanicalWidth, fan.ImpellerSize),
                 fan.Strut, 0, 0, fan.ExtVentSize);
    v = FitCount(v, FH, UnitSize(fan.AirSpaceHeight, fan.mechanicalHeight, fan.ImpellerSize), 0,
                 fan.TopRailSize, fan.BottomRailSize, 0);
  }
  const auto custom =
      std::find_if(CustPlenivos.begin(), CustPlenivos.end(),
                   [&](const TCustGrid& g) { return g.BG == fan.ImpellerSize || g.BG == -1; });
  if (custom != CustPlenivos.end()) {
    // A custom count of 0 or less keeps the computed one; a positive count replaces it even if it
    // is larger.
    if (custom->Hori > 0) h = custom->Hori;
    if (custom->Vert > 0) v = custom->Vert;
    // With CheckMech a custom count must fit by mechanical size. Four fans of 650 need 2600, so at
    // FW 2400 h becomes 0, the product below is 0 and the fan is rejected.
    if (custom->CheckMech && v * fan.mechanicalHeight > FH) v = 0;
    if (custom->CheckMech && h * fan.mechanicalWidth > FW) h = 0;
  }
  fan.maxHoriCount = h, fan.maxVertCount = v, fan.maxCount = h * v;
  if (fan.maxCount == 0 || VolToM3h(vol) > fan.maxCount * fan.maxAirflow) return false;
  fan.minWidth = (std::max(fan.AirSpaceWidth, fan.mechanicalWidth) + 2 * fan.Strut) * h;
  fan.minHeight = v * (std::max(fan.AirSpaceHeight, fan.mechanicalHeight) + fan.TopRailSize +
                       fan.BottomRailSize);
  fan.Raster = std::to_string(h) + "x" + std::to_string(v);
  fan.maxWidth = fan.minWidth + (fan.IsRetrofit() ? 500 : 0);
  fan.maxHeight = fan.minHeight + (fan.IsRetrofit() ? 500 : 0);
  fan.CalcFactK4dpI(FH, FW);
  return true;
}

// To be run once per item, since each run divides again. Sizes not named here, such as the
// impeller, strut and rails, stay in millimetres.
void TZephra::CandidateToInch(TFanListItem& fan) {
  for (double* size : {&fan.minWidth, &fan.maxWidth, &fan.minHeight, &fan.maxHeight,
                       &fan.mechanicalWidth, &fan.mechanicalHeight, &fan.mechanicalLength,
                       &fan.AirSpaceWidth, &fan.AirSpaceHeight, &fan.AirSpaceLength})
    *size = Inch(*size);
}

// ---- Prices ------------------------------------------------------------------------------

// The price of a fan article list: the first row's price, replaced by that of every
// standard article (the last one wins); in the current currency, rounded to cents.
double TZephra::GetFanPrice(const std::string& VentID) {
  if (VentID.empty()) return 0;
  ADOTemp->SetSQL("SELECT " + SelectList("Ventilatoren,Artikel") +
                  "FROM (Ventilatoren INNER JOIN Artikel ON Ventilatoren.VentArtnr = "
                  "Artikel.Artikelnummer)  WHERE VentID=:id");
  ADOTemp->SetParam("id", VentID);
  ADOTemp->Open();
  double price = 0;
  ADOTemp->First();
  // The loop starts on this same row, so it is tested for Standard as well. Prices 10, 20
  // (standard) and 30 (standard) give 30; no row gives 0.
  if (!ADOTemp->Eof()) price = ADOTemp->AsDouble(GCC());
  for (; !ADOTemp->Eof(); ADOTemp->Next())
    if (ADOTemp->AsBoolean("Standard")) price = ADOTemp->AsDouble(GCC());
  ADOTemp->Close();
  return RoundTwoDecimals(price);
}

double TZephra::GetRTPrice(const std::string& AccLists) {
  if (AccLists.empty()) return 0;
  std::vector<std::string> ids;
  for (const std::string& id : SplitStrict(AccLists, ';'))
    if (!id.empty()) ids.push_back(id);
  // A list of separators alone leaves no ID, and the condition in the brackets would be empty SQL.
  if (ids.empty()) return 0;
  std::string alternatives;
  // Placeholders are numbered from 1 and must match the names bound below: "12;;7" becomes
  // "AccID=:a1 OR AccID=:a2" with 12 and 7.
  for (std::size_t i = 0; i < ids.size(); ++i)
    alternatives += (i ? " OR AccID=:a" : "AccID=:a") + std::to_string(i + 1);
  ADOTemp->SetSQL("SELECT " + SelectList("Zubehoer,ZubDoku,Artikel") +
                  "FROM  (Zubehoer INNER JOIN ZubDoku ON Zubehoer.AccArtNr = ZubDoku.ArtNo) "
                  "INNER JOIN Artikel ON ZubDoku.ArtNo = Artikel.Artikelnummer  WHERE (" +
                  alternatives + ") AND ZubDoku.AccType='Riementrieb'");
  for (std::size_t i = 0; i < ids.size(); ++i)
    ADOTemp->SetParam("a" + std::to_string(i + 1), ids[i]);
  ADOTemp->Open();
  ADOTemp->First();
  // The price of the first row returned, not a sum over the given lists; 0 when nothing matches.
  const double price = ADOTemp->Eof() ? 0 : ADOTemp->AsDouble(GCC());
  ADOTemp->Close();
  return RoundTwoDecimals(price);
}

}  // namespace zephra
