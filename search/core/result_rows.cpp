#include "search/core/result_rows.h"

#include <algorithm>
#include <cctype>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/list_compare.h"
#include "base/text/numbers.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/specific_fan_power.h"
#include "engine/zephra.h"

namespace zephra {

TSearchRow MakeSearchRow(const TZephra& Engine, const TFanListItem& Candidate,
                         const TCheckedFan& Fan) {
  TSearchRow row;
  row.FanCount = Engine.FanCount();
  row.maxHori = Candidate.maxHoriCount;
  row.maxVert = Candidate.maxVertCount;
  row.CFan.Assign(Fan);
  row.PowerSystem = Engine.PowerSystem();
  const TListOfFans* catalogue = EngineGlobals().ListOfFans.get();
  const TFanListItem* entry = &Candidate;
  if (catalogue != nullptr)
    entry = catalogue->FindFan(Fan.MainCat, Fan.SubCat, Fan.SeriesID, Candidate.vTyp,
                               Candidate.Frequency, Candidate.MotorID);
  if (entry != nullptr) {
    row.HasEntry = true;
    row.vTyp = entry->vTyp;
    row.PicFile = entry->PicFile;
    row.DisplayTyp = entry->DisplayTyp;
    row.BeltDrive = entry->BeltDrive;
  }
  return row;
}

TColumnContext TColumnContext::Current() {
  const TGlobals& g = Globals();
  return {g.EffRating, g.CurSoundPowerText, g.CurSoundUnit, GetCurrencySymbol(), 0};
}

std::string MotorText(const RCheckedFan& Fan, TPowerSystem Power) {
  std::string text = Fan.Motortyp;
  if (Fan.Motortyp != "IEC" || Fan.MotData.Baugroesse.empty()) return text;
  text += "(" + Fan.MotData.Baugroesse + "-" + Fan.MotData.Polzahl;
  if (Fan.MotData.PNenn > 0)
    text += " " + FloatToStr(Fan.MotData.PNenn) + TranslateText(Power == puHP ? "HP" : "KW");
  return text + ")";
}

std::string PriceText(const TSearchRow& Row, const std::string& Currency) {
  if (Row.CFan.FanPrice <= 0) return TranslateText("auf Anfrage");
  return DisplayPrice(Row.CFan.FanPrice * Row.FanCount, Currency);
}

std::string GridArrangementText(const TSearchRow& Row) {
  const std::string frame = std::to_string(Row.maxHori) + "x" + std::to_string(Row.maxVert);
  const int empty = Row.maxHori * Row.maxVert - Row.FanCount;
  if (empty <= 0) return frame;
  return frame + ", " + std::to_string(empty) + " " +
         TranslateText(empty == 1 ? "Platz leer" : "Plätze leer");
}

namespace {

// The catalogue's frequency ("50Hz", "50/60Hz") shown as the lists write figures and
// units, a blank before the unit ("50 Hz"); the CSV export writes the catalogue's code.
TResultCell FrequencyCell(const TSearchRow& Row) {
  const std::string& code = Row.CFan.Frequency;
  const std::size_t unit = code.rfind("Hz");
  if (unit == std::string::npos || unit == 0 ||
      !std::isdigit(static_cast<unsigned char>(code[unit - 1])))
    return {code, {}, {}};
  return {code.substr(0, unit) + " " + code.substr(unit), {}, code};
}

TResultColumn FrequencyColumn() { return {TranslateText("Frequenz"), 75, 0, false, FrequencyCell}; }

TResultColumn TextColumn(const std::string& Caption, int Width, int Tag,
                         std::function<std::string(const TSearchRow&)> Text) {
  return {Caption, Width, Tag, false, [Text = std::move(Text)](const TSearchRow& r) {
            return TResultCell{Text(r), {}};
          }};
}

// A number with a unit text after it ("66 %", "1450 U/min"); Unit empty: the number alone.
TResultColumn NumberColumn(const std::string& Caption, int Width, int Tag,
                           std::function<double(const TSearchRow&)> Value, std::string Unit) {
  return {Caption, Width, Tag, true,
          [Value = std::move(Value), Unit = std::move(Unit)](const TSearchRow& r) {
            const double v = Value(r);
            return TResultCell{FloatToStr(v) + (Unit.empty() ? "" : " " + Unit), v};
          }};
}

// A power in kW, the unit the fan view and its charts give it in (the unit setting names
// the units of airflow and pressure only), named by the header ("Input power [kW]");
// Value gives it in kW, rounded to three decimals as the check gives it. With Dash, "-"
// and no value when not above 0.
TResultColumn PowerColumn(const std::string& Caption, int Width, int Tag,
                          std::function<double(const TSearchRow&)> Value, bool Dash) {
  return {Caption + " [" + PowerUnitText(puKW, 0) + "]", Width, Tag, true,
          [Value = std::move(Value), Dash](const TSearchRow& r) {
            const double kW = Value(r);
            if (Dash && !(kW > 0)) return TResultCell{"-", {}};
            const double v = RoundDecimals(3, 0, kW);
            return TResultCell{FloatToStr(v), v};
          }};
}

// The shaft power in kW: the check gives it in the power unit of the row's motor list.
double ShaftPowerKW(const TSearchRow& r) {
  return r.PowerSystem == puHP ? r.CFan.OP_ShaftPower / kHPPerKW : r.CFan.OP_ShaftPower;
}

// The shaft power as the fan view gives it: the check's figure in the power unit of the
// row's motor list (kW, or BHP for a list in horsepower), each cell naming its unit since
// rows of both kinds share the list; sorted by the power in kW. The CSV export writes the
// column in kW as the header names it.
TResultColumn ShaftPowerColumn(const std::string& Caption, int Width, int Tag) {
  TResultColumn column = PowerColumn(Caption, Width, Tag, ShaftPowerKW, true);
  column.ExportCaption = column.Caption;
  column.Caption = Caption;
  column.Cell = [kW = std::move(column.Cell)](const TSearchRow& r) {
    TResultCell cell = kW(r);
    if (!cell.Value) return cell;
    cell.Export = cell.Text;
    cell.Text = FloatToStr(r.CFan.OP_ShaftPower) + " " + ShaftPowerUnitText(r.PowerSystem, 0);
    return cell;
  };
  return column;
}

// The row's price (fan price times fan count), on request without a value; Prefix is put
// before a price ("ab ").
// The fan's own price (times the fan count): motor, drive and accessories of a belt-driven
// fan come with the offer, so the header names it the fan's price.
TResultColumn PriceColumn(int Width, const std::string& Currency, const std::string& Prefix) {
  return {TranslateText("Preis (Ventilator)"), Width, 5, true,
          [Currency, Prefix](const TSearchRow& r) {
            if (r.CFan.FanPrice <= 0) return TResultCell{PriceText(r, Currency), {}};
            return TResultCell{Prefix + PriceText(r, Currency), r.CFan.FanPrice * r.FanCount};
          }};
}

// A text that sorts by its number when it is one ("70"), as a text when not ("-").
TResultColumn NumberTextColumn(const std::string& Caption, int Width, int Tag,
                               std::function<std::string(const TSearchRow&)> Text) {
  return {Caption, Width, Tag, true, [Text = std::move(Text)](const TSearchRow& r) {
            std::string text = Text(r);
            double v = 0;
            const bool number = TryStrToFloat(text, v);
            return TResultCell{std::move(text), number ? std::optional<double>(v) : std::nullopt};
          }};
}

// The catalogue's phase text, sorted by its number ("1;3" has none).
TResultColumn PhaseColumn(const std::string& Caption) {
  return NumberTextColumn(Caption, 50, 1, [](const TSearchRow& r) { return r.CFan.Phase; });
}

// The specific fan power; a point without airflow has none: "-" in the list, an empty
// field in the CSV export, sorted as a text that is no number.
TResultColumn SFPColumn() {
  TResultColumn column = NumberColumn(
      "SFP", 85, 5, [](const TSearchRow& r) { return r.CFan.OP_SFP; }, "Ws/m\u00b3");
  column.Cell = [number = std::move(column.Cell)](const TSearchRow& r) {
    if (!HasSFP(r.CFan.OP_Airflow)) return TResultCell{"-", {}, std::string()};
    return number(r);
  };
  return column;
}

TResultColumn SoundColumn(const TColumnContext& C, int Width, int Tag) {
  return NumberColumn(
      C.SoundCaption, Width, Tag, [](const TSearchRow& r) { return r.CFan.OP_Noise; }, C.SoundUnit);
}

std::vector<TResultColumn> SingleFanColumns(const TColumnContext& C) {
  const auto T = [](const char* text) { return TranslateText(text); };
  std::vector<TResultColumn> columns = {
      TextColumn(T("Baureihe"), 75, 0, [](const TSearchRow& r) { return r.CFan.Series; }),
      TextColumn(
          T("Typ"), 200, 0,
          [](const TSearchRow& r) { return CatalogueTitle(r.CFan.FanTitle, r.CFan.LangID); }),
      TextColumn(T("Art.-Nr."), 85, 0, [](const TSearchRow& r) { return r.CFan.ArtNr; }),
      FrequencyColumn(),
      TextColumn(T("Motor"), 50, 0,
                 [](const TSearchRow& r) { return MotorText(r.CFan, r.PowerSystem); }),
      NumberColumn(
          "\u03b7", 50, 2, [](const TSearchRow& r) { return r.CFan.OP_eta_stat; }, "%"),
      TextColumn(T("Spannung"), 80, 0, [](const TSearchRow& r) { return r.CFan.Voltage; }),
      PhaseColumn(T("Phase")),
      PowerColumn(
          T("Eingangsleistung"), 95, 5, [](const TSearchRow& r) { return r.CFan.OP_Power; }, false),
      NumberColumn(
          T("Drehzahl"), 70, 1, [](const TSearchRow& r) { return r.CFan.OP_Speed; }, T("U/min")),
      SoundColumn(C, 65, 4)};
  switch (C.EffRating) {
    case 1:
      columns.push_back(NumberColumn(
          "FEI", 65, 5, [](const TSearchRow& r) { return r.CFan.OP_FEI; }, ""));
      break;
    case 2:
      columns.push_back(NumberColumn(
          "EtaNCC", 65, 5, [](const TSearchRow& r) { return r.CFan.OP_NCC; }, "%"));
      break;
    default:
      columns.push_back(SFPColumn());
  }
  columns.push_back(PriceColumn(130, C.Currency, ""));
  return columns;
}

std::vector<TResultColumn> GridColumns(const TColumnContext& C) {
  const auto T = [](const char* text) { return TranslateText(text); };
  return {
      NumberColumn(
          T("Anzahl"), 50, 1, [](const TSearchRow& r) { return r.FanCount; }, ""),
      TextColumn(T("Spannung"), 80, 0, [](const TSearchRow& r) { return r.CFan.Voltage + " V"; }),
      TextColumn(
          T("Typ"), 215, 0,
          [](const TSearchRow& r) { return CatalogueTitle(r.CFan.FanTitle, r.CFan.LangID); }),
      TextColumn(T("Baureihe"), 75, 0, [](const TSearchRow& r) { return r.CFan.Series; }),
      TextColumn(T("Art.-Nr."), 75, 0, [](const TSearchRow& r) { return r.CFan.ArtNr; }),
      TextColumn(T("Raster"), 60, 0, GridArrangementText),
      NumberColumn(
          "\u03b7" + T("ed,tot"), 50, 5, [](const TSearchRow& r) { return r.CFan.OP_eta_tot; },
          "%"),
      NumberColumn(
          "N", 30, 5, [](const TSearchRow& r) { return r.CFan.NominalData.ERP.Grade_N; }, ""),
      PowerColumn(
          T("Eingangsleistung"), 95, 5, [](const TSearchRow& r) { return r.CFan.OP_Power; }, false),
      NumberColumn(
          T("Auslastung"), 70, 5, [](const TSearchRow& r) { return r.CFan.OP_LF; }, "%"),
      SoundColumn(C, 65, 4),
      PriceColumn(130, C.Currency, "")};
}

std::vector<TResultColumn> ExpertColumns(const TColumnContext& C) {
  const auto T = [](const char* text) { return TranslateText(text); };
  std::vector<TResultColumn> columns = {
      TextColumn(T("Baureihe"), 75, 0, [](const TSearchRow& r) { return r.CFan.Series; }),
      NumberColumn(
          T("Anzahl"), 60, 1, [](const TSearchRow& r) { return r.FanCount; }, ""),
      TextColumn(T("Typ"), 200, 0, [](const TSearchRow& r) { return r.CFan.Caption; }),
      TextColumn(T("Art.-Nr."), 75, 0, [](const TSearchRow& r) { return r.CFan.ArtNr; }),
      FrequencyColumn(),
      TextColumn(T("Motor"), 50, 0, [](const TSearchRow& r) { return r.CFan.Motortyp; }),
      NumberColumn(
          "\u03b7", 50, 5, [](const TSearchRow& r) { return r.CFan.OP_eta_stat; }, "%"),
      TextColumn(T("Spannung"), 60, 0, [](const TSearchRow& r) { return r.CFan.Voltage; }),
      PhaseColumn(T("Phase")),
      PowerColumn(
          T("Eingangsleistung"), 95, 5, [](const TSearchRow& r) { return r.CFan.OP_Power; }, true),
      ShaftPowerColumn(T("Wellenleistung"), 95, 5),
      NumberColumn(
          T("Drehzahl"), 70, 4, [](const TSearchRow& r) { return r.CFan.OP_Speed; }, T("U/min")),
      SoundColumn(C, 50, 5),
      PriceColumn(130, C.Currency, T("ab") + " ")};
  return columns;
}

std::vector<TResultColumn> CurtainColumns(const TColumnContext& C) {
  const auto T = [](const char* text) { return TranslateText(text); };
  std::vector<TResultColumn> columns = {
      TextColumn(T("Name"), 200, 0, [](const TSearchRow& r) { return r.TLSData.Typ; }),
      TextColumn(T("Art.-Nr."), 100, 0, [](const TSearchRow& r) { return r.CFan.ArtNr; }),
      NumberColumn(
          T("Länge"), 75, 1, [](const TSearchRow& r) { return r.TLSData.Length; }, "")};
  const auto connection = [](const TSearchRow& r) { return r.TLSData.Heat_Conn; };
  if (C.CurtainType == static_cast<int>(TTLSDataType::tdtEHeater))
    columns.push_back(TextColumn(T("Anschluss"), 70, 0, connection));
  if (C.CurtainType == static_cast<int>(TTLSDataType::tdtPWW)) {
    columns.push_back(TextColumn(T("Anschluss"), 70, 0, connection));
    columns.push_back(NumberTextColumn(T("Vorlauftemp."), 100, 2,
                                       [](const TSearchRow& r) { return r.TLSData.PreTemp; }));
    columns.push_back(NumberTextColumn(T("Rücklauftemp."), 100, 2,
                                       [](const TSearchRow& r) { return r.TLSData.RetTemp; }));
  }
  // The price sorts by its number; "- EUR" (no price) has none and sorts as a text.
  columns.push_back({T("Preis"), 120, 4, true, [Currency = C.Currency](const TSearchRow& r) {
                       const double price = RoundDecimals(2, 0, r.CFan.FanPrice);
                       return TResultCell{DisplayPrice(price, Currency),
                                          price != 0 ? std::optional<double>(price) : std::nullopt};
                     }});
  return columns;
}

}  // namespace

std::vector<TResultColumn> ResultColumns(TResultList List, const TColumnContext& Context) {
  switch (List) {
    case TResultList::SingleFan:
      return SingleFanColumns(Context);
    case TResultList::FanGrid:
      return GridColumns(Context);
    case TResultList::Expert:
      return ExpertColumns(Context);
    case TResultList::AirCurtain:
      return CurtainColumns(Context);
  }
  return {};
}

int CompareCells(const TResultColumn& Column, const TResultCell& A, const TResultCell& B,
                 bool Descending, bool MissingLast) {
  if (!Column.Numeric) return CompareListItems(A.Text, B.Text, lstText, Descending);
  if (A.Value && B.Value) {
    const int order = *A.Value < *B.Value ? -1 : *B.Value < *A.Value ? 1 : 0;
    return Descending ? -order : order;
  }
  if (A.Value.has_value() != B.Value.has_value()) {
    const int missingAfter = A.Value ? -1 : 1;  // A has the number: A first
    return MissingLast || !Descending ? missingAfter : -missingAfter;
  }
  // Neither has a value: text order in the list's direction.
  return CompareListItems(A.Text, B.Text, lstText, Descending);
}

bool GridRowBefore(const TSearchRow& A, const TSearchRow& B) {
  const int title = CompareListItems(A.CFan.FanTitle, B.CFan.FanTitle, lstText, true);
  if (title != 0) return title < 0;
  return A.FanCount < B.FanCount;
}

void OrderGridRows(std::vector<TSearchRow>& Rows) {
  std::stable_sort(Rows.begin(), Rows.end(), GridRowBefore);
}

}  // namespace zephra
