/*
 * Finds the air curtains that fit a door and supplies the tiles on which the search options are
 * chosen. SearchAirCurtains runs one joined statement, keeps one record per variant and then
 * prices the rows through a second query. The page tiles, the picker and PickTile share the value
 * tables of OptionValues, so a tile's index, its stored code and its text belong together.
 * Changing the order or the codes there affects both the display and the search.
 */
#include "search/core/air_curtain.h"

#include <algorithm>

#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/variants.h"

namespace zephra {

namespace {

std::string T(const char* text) { return TranslateText(text); }

// The statement of the search with the door's values as parameters; a vertical curtain
// must allow vertical mounting, a horizontal one horizontal mounting.
std::string CurtainStatement(TDBConnection* Connection, bool Vertical) {
  // Sorting by Variante first keeps the records of a variant together, which SearchAirCurtains
  // needs to drop repeats. Within one Typ the smallest max_Length that still suffices comes first.
  return "SELECT " + SelectFieldList(Connection, "TLS_TechData,Varianten,Typdaten,Kategorien") +
         "FROM (TLS_TechData INNER JOIN (Typdaten INNER JOIN Varianten ON "
         "(Typdaten.vtyp = Varianten.vtyp) AND (Typdaten.Frequenz = Varianten.Frequenz)) ON "
         "TLS_TechData.Typ = Varianten.TLSType) INNER JOIN Kategorien ON "
         "(Typdaten.Serie_ID = Kategorien.SerieID) AND (Typdaten.SubKategorie = Kategorien.SubCat) "
         "AND (Typdaten.MainKategorie = Kategorien.MainCat) "
         "WHERE TLS_TechData.DataType=:datatype AND Typdaten.Motortyp=:motortype AND " +
         std::string(Vertical ? "TLS_TechData.Vertical<>0" : "TLS_TechData.Horizontal<>0") +
         " AND TLS_TechData.max_Length>=:length AND "
         "TLS_TechData.max_MountingHeight>=:height AND TLS_TechData.Location LIKE :location AND "
         "TLS_TechData.Application LIKE :application ORDER BY Variante, Typ, max_Length";
}

// The price of article ArtNo (article type 1) less the discount it allows; 0 without one.
double CurtainPrice(TQmADOQuery& Articles, const std::string& ArtNo,
                    const TCurtainPricing& Pricing) {
  Articles.SetSQL("SELECT * FROM Artikel WHERE Artikeltyp=1 AND Artikelnummer=:artno");
  Articles.SetParam("artno", ArtNo);
  Articles.Open();
  Articles.First();
  double price = 0;
  if (!Articles.Eof()) {
    price = Articles.AsDouble(Pricing.PriceColumn, 0);
    if (Articles.AsBoolean("Rabattfaehig", false) && Pricing.Discount > 0) {
      const double largest = Articles.AsDouble("max_Rabatt", 0);
      // The discount is capped by the article's own limit: with Discount 30 and max_Rabatt 20, 20
      // is applied.
      price = ApplyDiscount(price, Pricing.Discount < largest ? Pricing.Discount : largest);
    }
  }
  Articles.Close();
  return price;
}

// Reads the record the query stands on without moving it. The price is not set here;
// SearchAirCurtains fills it in once all rows are collected.
TSearchRow CurtainRow(const TQmADOQuery& q) {
  TSearchRow row;
  TTLSData& t = row.TLSData;
  t.Typ = q.AsString("Typ");
  ReadTLSTechData(q, t);
  RCheckedFan& f = row.CFan;
  f.Result = popReached;  // no tolerance mark
  row.HasEntry = true;
  // Typdaten and Varianten both have vtyp and Frequenz, so these two fields are read with their
  // table name.
  row.vTyp = q.AsString("Typdaten.vtyp");
  f.FanType = row.vTyp;
  f.Frequency = q.AsString("Typdaten.Frequenz");
  f.ArtNr = q.AsString("Artikel_Nr");
  f.Motortyp = q.AsString("Motortyp");
  f.Phase = q.AsString("Phase");
  f.MainCat = q.AsInteger("MainKategorie");
  f.SubCat = q.AsInteger("SubKategorie");
  f.SeriesID = q.AsInteger("SerieID");
  f.MotorID = q.AsInteger("MotorID");
  f.CatPic = q.AsString("CatPicture");
  f.Series = q.AsString("SerieName");
  f.ShortDes = q.AsString("KurzBeschreibung");
  f.ERPState = 2;
  // The picture comes from the loaded catalogue, not from the query; without a catalogue or a
  // matching series the row is still returned, with PicFile left as it was.
  if (const TListOfFans* catalogue = EngineGlobals().ListOfFans.get())
    if (const TCatListItem* series = catalogue->FindSerie(f.MainCat, f.SubCat, f.SeriesID))
      row.PicFile = series->PicFile;
  return row;
}

}  // namespace

// Gives the untranslated key, which the caller passes through T(). The application case leaves the
// switch for the last return, so the function has a result on every path.
const char* OptionCaption(TTLSOptType Kind) {
  switch (Kind) {
    case TTLSOptType::totHeater:
      return "Type";
    case TTLSOptType::totMotor:
      return "Motor";
    case TTLSOptType::totLocation:
      return "Einbausituation";
    case TTLSOptType::totApplication:
      break;
  }
  return "Application";
}

// An empty result means that all four options are chosen. Each missing one adds its own line, so
// with only the motor missing the heading is followed by one line naming it. Width and Height are
// not looked at here.
std::string MissingOptionsText(const TTLSOption& Options) {
  std::string lines;
  const auto missing = [&](bool Missing, TTLSOptType Kind) {
    if (Missing) lines += "\r\n - " + T(OptionCaption(Kind));
  };
  missing(Options.DataType == TTLSDataType::tdtUnknown, TTLSOptType::totHeater);
  missing(Options.MotorType.empty(), TTLSOptType::totMotor);
  missing(Options.Location.empty(), TTLSOptType::totLocation);
  missing(Options.Application.empty(), TTLSOptType::totApplication);
  return lines.empty() ? lines : T("Bitte Optionen auswählen:") + lines;
}

std::vector<TSearchRow> SearchAirCurtains(TQmADOQuery& Search, TQmADOQuery& Articles,
                                          const TTLSOption& Options,
                                          const TCurtainPricing& Pricing) {
  std::vector<TSearchRow> rows;
  // Without both door measures no query is run and the result is empty.
  if (Options.Width == 0 || Options.Height == 0) return rows;
  const bool vertical = Options.Mounting == TTLSMounting::tmVertical;
  Search.SetSQL(CurtainStatement(Search.Connection(), vertical));
  // The column counts from 0 and the enum's choices from 1: the first type tile sets DataType 1
  // and is searched as 0.
  Search.SetParam("datatype", static_cast<int>(Options.DataType) - 1);
  Search.SetParam("motortype", Options.MotorType);
  // A vertical curtain runs along the door's height and blows across its width, so the measures
  // swap. A door with Width 2 and Height 3 needs length 3 and reach 2 when vertical, length 2 and
  // reach 3 when horizontal.
  Search.SetParam("length", vertical ? Options.Height : Options.Width);
  Search.SetParam("height", vertical ? Options.Width : Options.Height);
  // The wildcards find the code anywhere in the column, so one record can carry several codes. An
  // empty option becomes "%%" and does not narrow the search, apart from null columns.
  Search.SetParam("location", "%" + Options.Location + "%");
  Search.SetParam("application", "%" + Options.Application + "%");
  Search.Open();
  std::string lastVariant;
  for (Search.First(); !Search.Eof(); Search.Next()) {
    const std::string variant = Search.AsString("Variante");
    // Compares with the previous record only, so it relies on the statement's sorting; the first
    // record of a variant is the one kept.
    if (variant == lastVariant) continue;
    lastVariant = variant;
    rows.push_back(CurtainRow(Search));
  }
  Search.Close();
  // Runs after Search is closed, with one article lookup for each row kept.
  for (TSearchRow& row : rows) row.CFan.FanPrice = CurtainPrice(Articles, row.CFan.ArtNr, Pricing);
  Articles.Close();
  return rows;
}

// --- Option tiles ---------------------------------------------------------------

namespace {

struct TOptionValue {
  const char* Value;  // the location, application or motor; "1".."3" for the types
  const char* Picture;
  const char* Text;    // the value's one name, on the page's tile and in the picker
  bool OnPage = true;  // false: the page shows the option as not chosen
};

// The values of an option in the order of the picker's tiles; each value has one name,
// the catalogue's ("Einfach" as in "Einfache Einbausituation").
const std::vector<TOptionValue>& OptionValues(TTLSOptType Kind) {
  // The tables are built on the first call and live until the program ends, so callers may hold
  // the returned reference. A type's Value must equal its position plus one, because PickTile
  // computes DataType from the tile index.
  static const std::vector<TOptionValue> types = {{"1", "Btn_OnlyAir.png", "Umluft"},
                                                  {"2", "Btn_HeatE.png", "Elektrisch"},
                                                  {"3", "Btn_HeatPWW.png", "Warmwasser"}};
  static const std::vector<TOptionValue> motors = {{"AC", "Btn_AC.png", "AC"},
                                                   {"EC", "Btn_EC.png", "EC"}};
  static const std::vector<TOptionValue> locations = {
      {"GUE", "Btn_Guenstig.png", "Einfach"},
      {"STD", "Btn_Standard.png", "Standard"},
      {"MTS", "Btn_Mittelschwer.png", "Mittel"},
      {"UNG", "Btn_Unguenstig.png", "Schwer", false}};
  static const std::vector<TOptionValue> applications = {
      {"STD", "Btn_StandardApp.png", "Standard"},
      {"DES", "Btn_DesignApp.png", "Design"},
      {"IND", "Btn_IndustrieApp.png", "Industrie"}};
  switch (Kind) {
    case TTLSOptType::totHeater:
      return types;
    case TTLSOptType::totMotor:
      return motors;
    case TTLSOptType::totLocation:
      return locations;
    case TTLSOptType::totApplication:
      break;
  }
  return applications;
}

// Brings an option into the form of TOptionValue::Value so that all kinds compare as text;
// DataType 2 becomes "2". Empty means not chosen.
std::string OptionValue(TTLSOptType Kind, const TTLSOption& Options) {
  switch (Kind) {
    case TTLSOptType::totHeater:
      return Options.DataType == TTLSDataType::tdtUnknown
                 ? std::string()
                 : std::to_string(static_cast<int>(Options.DataType));
    case TTLSOptType::totMotor:
      return Options.MotorType;
    case TTLSOptType::totLocation:
      return Options.Location;
    case TTLSOptType::totApplication:
      break;
  }
  return Options.Application;
}

}  // namespace

TOptionTile PageOptionTile(TTLSOptType Kind, const TTLSOption& Options, bool AfterReset) {
  const std::string value = OptionValue(Kind, Options);
  for (const TOptionValue& v : OptionValues(Kind)) {
    if (value.empty() || value != v.Value) continue;
    if (v.OnPage) return {v.Picture, T(v.Text), true};
  }
  // Reached when the option is empty, has an unknown code or is not shown on the page. UNG is such
  // a case: it is found in the table but still gets the tile for no choice.
  switch (Kind) {
    case TTLSOptType::totHeater:
      return {"Btn_Types.png", T("wählen"), false};
    case TTLSOptType::totMotor:
      return {"Btn_Motors.png", T("wählen"), false};
    case TTLSOptType::totLocation:
      return {"Btn_Situations.png", T("wählen"), false};
    case TTLSOptType::totApplication:
      break;
  }
  return {AfterReset ? "Btn_Applications.png" : "Btn_Application.png", T("wählen"), false};
}

const char* HeightLabelKey(TTLSMounting Mounting) {
  return Mounting == TTLSMounting::tmVertical ? "Türhöhe" : "Ausblashöhe";
}

TMountingView MountingView(TTLSMounting Mounting) {
  return {Mounting == TTLSMounting::tmVertical ? "Btn_Vert_Measure.png" : "Btn_Hori_Measure.png",
          T(HeightLabelKey(Mounting))};
}

TPickerLayout PickerLayout(TTLSOptType Kind) {
  TPickerLayout layout;
  // There must be a position for each value of the kind, since the loop below indexes lefts by
  // value. The three here suit types and applications; motors and locations set their own.
  std::vector<int> lefts = {50, 170, 290};
  switch (Kind) {
    case TTLSOptType::totHeater:
      layout.Caption = T("Select Type");
      break;
    case TTLSOptType::totMotor:
      layout.Caption = T("Select Motor");
      lefts = {100, 240};
      break;
    case TTLSOptType::totLocation:
      layout.Caption = T("Select Installation");
      layout.ClientHeight = 260;
      lefts = {20, 120, 220, 320};
      break;
    case TTLSOptType::totApplication:
      layout.Caption = T("Select Application");
      break;
  }
  const std::vector<TOptionValue>& values = OptionValues(Kind);
  for (std::size_t i = 0; i < values.size(); ++i) {
    TPickerTile& tile = layout.Tiles[i];
    tile.Visible = true;
    tile.Left = lefts[i];
    tile.Picture = values[i].Picture;
    tile.Text = T(values[i].Text);
  }
  // The width is the distance between the first two tiles less 6, at most 100: locations get 100 -
  // 6 = 94, while types (114) and motors (134) are cut to 100.
  layout.TileWidth = std::min(100, lefts[1] - lefts[0] - 6);
  return layout;
}

// The index counts as in PickerLayout's Tiles; -1 means that no tile is marked. Unlike the page,
// the picker does mark UNG, as tile 3.
int MarkedPickerTile(TTLSOptType Kind, const TTLSOption& Options) {
  const std::string value = OptionValue(Kind, Options);
  const std::vector<TOptionValue>& values = OptionValues(Kind);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!value.empty() && value == values[i].Value) return static_cast<int>(i);
  return -1;
}

// Changes only the field that belongs to Kind. An index outside the table, such as the -1 of
// MarkedPickerTile, clears that option.
void PickTile(TTLSOptType Kind, int Tile, TTLSOption& Options) {
  const std::vector<TOptionValue>& values = OptionValues(Kind);
  const bool known = Tile >= 0 && Tile < static_cast<int>(values.size());
  const std::string value = known ? values[Tile].Value : "";
  switch (Kind) {
    case TTLSOptType::totHeater:
      Options.DataType = known ? static_cast<TTLSDataType>(Tile + 1) : TTLSDataType::tdtUnknown;
      break;
    case TTLSOptType::totMotor:
      Options.MotorType = value;
      break;
    case TTLSOptType::totLocation:
      Options.Location = value;
      break;
    case TTLSOptType::totApplication:
      Options.Application = value;
      break;
  }
}

// UNG can be picked and marked, but not accepted. An empty Location passes here;
// MissingOptionsText is what reports it.
bool PickerAcceptAllowed(TTLSOptType Kind, const TTLSOption& Options) {
  return Kind != TTLSOptType::totLocation || Options.Location != "UNG";
}

// Covers the four location codes of OptionValues; an empty or unknown code gives an empty key. A
// location added there needs its key here too.
std::string LocationInfoKey(const std::string& Location) {
  if (Location == "GUE") return "TLS_EINFACH";
  if (Location == "STD") return "TLS_STANDARD";
  if (Location == "MTS") return "TLS_MITTEL";
  if (Location == "UNG") return "TLS_SCHWER";
  return {};
}

}  // namespace zephra
