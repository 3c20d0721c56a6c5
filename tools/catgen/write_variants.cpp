// Varianten with their fan articles (Artikel, ZubDoku), fan lists (Ventilatoren),
// drawing overlays (DrawingData) and additional files (Add_Files).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/fan_rating.h"
#include "tools/catgen/iec_motors.h"
#include "tools/catgen/ifc_models.h"

namespace zephra::catgen {

namespace {

std::string FileStem(const std::string& vtyp) {
  std::string s;
  for (char c : vtyp) s += (c == ' ' || c == '/') ? '_' : c;
  return s;
}

std::string Code(const FanType& t) { return t.series->code.substr(0, t.series->code.find(' ')); }

// List price in EUR of a fan article.
double FanPrice(const FanType& t, double motorKw) {
  double base = 95 + 1.15 * t.sizeMm + 180 * std::pow(std::max(motorKw, 0.05), 0.8);
  if (t.series->drive == DriveKind::EC || t.series->drive == DriveKind::Analytic) base *= 1.45;
  if (t.ExFan()) base *= 1.6;
  return std::round(base);
}

void WriteArticle(CatalogueContext& ctx, const std::string& artNo, const std::string& langId,
                  int type, double eur, double maxDiscount, bool discountable) {
  auto conv = [eur](double f) {
    return eur < 0 ? Value(eur) : Value(RoundDecimals(2, 0, eur * f));
  };
  ctx.Rows("Artikel").Add(
      {{"Artikelnummer", artNo},
       {"KdArtNr", type == 1 && artNo.back() == '7' ? Value("K-" + artNo) : Value()},
       {"LangID", langId},
       {"Artikeltyp", type},
       {"Rabattfaehig", discountable},
       {"max_Rabatt", maxDiscount},
       {"Preis", eur},
       {"Preis_USD", conv(1.08)},
       {"Preis_GBP", conv(0.86)},
       {"Preis_CHF", conv(0.97)}});
}

struct VariantRow {
  std::string title, artNo, langId, drawing;
  std::string titleEn;  // the English designation; the German one when empty
  int linked = 0;
  double motorKw = 0, motorFreq = 50;
  const IecMotor* motor = nullptr;
  std::string motorFrame;
  double maxN = 0;
  std::string tlsType;
  bool writeArticle = true;
  double price = 0;
  bool repairSwitch = false;  // the repair switch is built in
};

// IEC variants from the motor series of the type: per pole count whose synchronous speed
// the impeller allows, the smallest motor that covers the fan power at rated speed and
// the next larger one; belt drives list every motor of the series that covers the power
// at the type's nominal speed, each up to the fan speed its power drives.
std::vector<VariantRow> IecVariants(const FanType& t) {
  std::vector<VariantRow> rows;
  const bool belt = t.series->drive == DriveKind::IECBelt;
  const auto motors = MotorsOfSeries(t.motorId);
  std::set<int> poles;
  for (const auto& sm : motors) poles.insert(sm.motor->poles);
  for (int p : poles) {
    const double freq = motors.front().frequency;
    const double sync = 120 * freq / p;
    if (!belt && (sync > t.maxRpm * 1.05 || sync < t.maxRpm * 0.3)) continue;
    const double rpm = belt ? t.nominalRpm : std::min(sync * 0.97, t.maxRpm);
    double need = 0;
    for (int i = 0; i <= 40; ++i)
      need =
          std::max(need, PointAt(t.ch, t.ch.phiMax * i / 40, t.diameterM, rpm).shaftPowerW / 1000);
    if (belt) need /= 0.93;
    int taken = 0;
    for (const auto& sm : motors) {
      if (sm.motor->poles != p || sm.motor->powerKw < need) continue;
      VariantRow v;
      v.motor = sm.motor;
      v.motorKw = sm.rating;
      v.motorFreq = sm.frequency;
      v.motorFrame = sm.frame;
      // The fan's speed with this motor: a direct drive turns the impeller near the motor's
      // rated speed, a belt drive at any speed its pulleys give; either way at most the
      // speed whose power the motor still delivers (power grows with the cube of the speed).
      const double rated = sm.motor->ratedRpm * freq / 50;
      const double nByPower =
          (belt ? rpm : rated) * std::cbrt(sm.motor->powerKw / std::max(need, 1e-3));
      v.maxN = std::round(belt ? std::min(t.maxRpm, nByPower)
                               : std::min({t.maxRpm, nByPower, rated * 1.2}));
      char power[16];
      std::snprintf(power, sizeof power, "%g", sm.rating);
      v.title = t.vtyp + " " + sm.frame + "-" + std::to_string(p) + " " + power +
                (freq == 60 ? "HP" : "kW");
      rows.push_back(v);
      if (!belt && ++taken == 2) break;
    }
  }
  return rows;
}

std::vector<VariantRow> DirectVariants(const FanType& t) {
  std::vector<VariantRow> rows;
  if (t.series->main == 10) {
    const char* heat[] = {"ohne Heizung", "Elektroheizung", "Warmwasserheizung"};
    const char* heatEn[] = {"without heating", "electric heating", "hot-water heating"};
    for (int k = 0; k < 3; ++k) {
      VariantRow v;
      v.title = t.vtyp + " " + heat[k];
      v.titleEn = t.vtyp + " " + heatEn[k];
      v.tlsType = t.vtyp + "-" + std::to_string(k);
      v.motorKw = t.ratedPowerKw;
      rows.push_back(v);
    }
    return rows;
  }
  VariantRow std;
  std.title = t.vtyp;
  std.motorKw = t.ratedPowerKw;
  rows.push_back(std);
  VariantRow sw = std;
  sw.title = t.vtyp + " mit Reparaturschalter";
  sw.titleEn = t.vtyp + " with repair switch";
  sw.linked = -1;  // drawing of the first variant
  sw.repairSwitch = true;
  rows.push_back(sw);
  return rows;
}

// The outer dimensions of a size (mm), as its variants carry them.
struct Dimensions {
  double length, width, height;
};
Dimensions SizeDimensions(const FanType& t) {
  return {std::round(t.sizeMm * 1.3 + 120), std::round(t.sizeMm * 1.5 + 60),
          std::round(t.sizeMm * 1.5 + 60)};
}

// The values of a drawing's dimension lines (catalogue_files.cpp draws the lines), at
// the picture's own pixels: the width under the front view, the height upwards beside
// it, the length under the side view.
void WriteDrawingData(CatalogueContext& ctx, const std::string& id, const std::string& picture,
                      const Dimensions& d) {
  struct Item {
    double value;
    int orient, x, y;
  };
  const Item items[] = {{d.width, 0, 104, 254}, {d.height, 90, 214, 160}, {d.length, 0, 298, 254}};
  for (const auto& it : items) {
    ctx.Rows("DrawingData")
        .Add({{"Drawing_ID", id},
              {"Picture", picture},
              {"Content", std::to_string(static_cast<int>(it.value))},
              {"Orientation", it.orient},
              {"FontSize", 8},
              {"PositionX", it.x},
              {"PositionY", it.y}});
  }
}

double Weight(const FanType& t, double motorKw) {
  double w = 2 + 95 * t.diameterM * t.diameterM + (t.motorId > 0 ? 0 : 4 * motorKw);
  if (t.series->main == 10) w = 12 + 0.018 * t.sizeMm;
  return RoundDecimals(1, 0, w);
}

void WriteTypeVariants(CatalogueContext& ctx, const FanType& t, int& varId,
                       std::set<std::string>& drawings) {
  const bool iec = t.motorId > 0;
  const bool belt = t.series->drive == DriveKind::IECBelt;
  auto rows = iec ? IecVariants(t) : DirectVariants(t);
  const std::string code = Code(t);
  const std::string stem = FileStem(code + " " + std::to_string(t.sizeMm));  // one drawing per size
  // every drawing carries the values of its dimension lines; a belt drive's per motor
  // position (the prefix the variant's motor position replaces)
  const std::string drawingId = "DD-" + code + "-" + std::to_string(t.sizeMm);
  int firstVar = 0, pos = 0;
  for (auto& v : rows) {
    ++pos;
    v.artNo = ctx.NewArticleNumber("1");
    // "noid" (no text key) where the designation is the type's own name, the same in
    // every language
    const bool noid = t.series->main == 7 && pos == 1;
    const std::string articleText = "$T_ART_" + v.artNo;
    ctx.AddText(articleText, v.title, v.titleEn.empty() ? v.title : v.titleEn);
    v.langId = noid ? "noid" : articleText;
    const int id = ++varId;
    if (pos == 1) firstVar = id;
    std::string drawing;
    if (v.linked == 0) drawing = belt ? "PREFIX_" + drawingId : drawingId;
    if (drawings.insert(drawingId).second) {
      if (belt)
        for (const char* position : {"LG90", "LG0", "LG180", "LG270"})
          WriteDrawingData(ctx, std::string(position) + "_" + drawingId,
                           std::string(position) + "_" + stem + ".png", SizeDimensions(t));
      else
        WriteDrawingData(ctx, drawingId, "DRW_" + stem + ".png", SizeDimensions(t));
    }
    const double price = FanPrice(t, iec ? 0 : v.motorKw) + (pos == 2 && !iec ? 38 : 0);
    const bool missingArticle = t.series->code == "BOX" && pos == 2;
    const bool onRequest = t.series->ex && pos == 2;
    if (!missingArticle) {
      WriteArticle(ctx, v.artNo, articleText, 1, onRequest ? -1.0 : price,
                   t.series->main == 9 ? 150.0 : 40.0, !t.series->ex);
      ctx.Rows("ZubDoku").Add({{"ArtNo", v.artNo},
                               {"KurzBezeichnung", v.title},
                               {"Pic_Kennung", "FAN_" + code + ".png"},
                               {"PDFFile", "PI_" + code + ".pdf"},
                               {"ZeichnungsKennung", "DRW_" + stem},
                               {"AText_Kennung", "AT-ART-" + code},
                               {"KBText_Kennung", "KB-" + code},
                               {"Gewicht", Weight(t, v.motorKw)},
                               // documents of fan articles come from Add_Files
                               {"ZusatzDL", "ADD-M" + std::to_string(t.series->main)}});
    }
    std::vector<std::pair<std::string, Value>> row{
        {"VarID", id},
        {"LinkedID", v.linked < 0 ? firstVar : 0},
        {"vtyp", t.vtyp},
        {"Frequenz", t.freq},
        {"MotHst", t.motorId},
        {"Pos", pos},
        {"Artikel_Nr", v.artNo},
        {"LangID", v.langId},
        {"Bezeichnung", v.title},
        {"DrawingFile", drawing.empty() ? Value() : Value(drawing)},
        {"StepFile", stem + ".stp"},
        {"DXFFile", stem + ".dxf"},
        {"IFCFile", stem + ".ifc"},
        {"IFC_ID", IfcFanElementId()},
        {"CatPicture", "FAN_" + code + ".png"},
        {"Schaltbild", "WD_" +
                           std::string(iec                                ? "IEC"
                                       : t.series->drive == DriveKind::AC ? "AC"
                                                                          : "EC") +
                           std::to_string(t.series->phase) + ".png"},
        {"AText", "AT-" + code},
        {"FestSpg", t.series->drive == DriveKind::AC ? 1 : 0},
        {"Gewicht", Weight(t, v.motorKw)},
        {"AccID_Basic", belt ? "PREFIX_" + code : SeriesAccessoryList(code, v.repairSwitch)},
        {"AccID_Add", t.series->main == 9 ? Value("ACC-FG") : Value()},
        {"Ventilatoren", t.series->main == 9 ? Value("VL-" + t.vtyp) : Value()},
        {"MotInArtNo", iec && t.series->main == 2},
        {"Laenge", SizeDimensions(t).length},
        {"Breite", SizeDimensions(t).width},
        {"Hoehe", SizeDimensions(t).height},
        {"TLSType", v.tlsType.empty() ? Value() : Value(v.tlsType)}};
    if (v.motor) {
      row.insert(row.end(), {{"MotBG", v.motorFrame},
                             {"MotPol", std::to_string(v.motor->poles)},
                             {"MotBF", "B3"},
                             {"MotPow", v.motorKw},
                             {"MotFreq", v.motorFreq},
                             {"maxN", v.maxN}});
    }
    ctx.Rows("Varianten").Add(row);
    if (t.series->main == 9) {
      // fan lists: the retrofit series marks both fans standard, the other grids none
      ctx.Rows("Ventilatoren")
          .Add({{"VentID", "VL-" + t.vtyp},
                {"VentArtNr", v.artNo},
                {"Standard", true},
                {"SortPos", pos}});
    }
  }
}

void WriteAddFiles(CatalogueContext& ctx) {
  for (int m = 1; m <= 10; ++m) {
    const std::string key = "ADD-M" + std::to_string(m);
    ctx.Rows("Add_Files")
        .Add({{"Kennung", key},
              {"Show_Pos", 1},
              {"LangID", "$T_FILE_DATASHEET"},
              {"Filename", "DS_M" + std::to_string(m) + ".pdf"},
              {"FileType", "ftpdf"},
              {"Folder", "PDF_PI"}});
    ctx.Rows("Add_Files")
        .Add({{"Kennung", key},
              {"Show_Pos", 2},
              {"LangID", "$T_FILE_CAD"},
              {"Filename", "CAD_M" + std::to_string(m) + ".dxf"},
              {"FileType", "ftdxf"},
              {"Folder", "DXFFiles"}});
  }
  ctx.AddText("$T_FILE_DATASHEET", "Datenblatt", "Data sheet");
  ctx.AddText("$T_FILE_CAD", "CAD-Zeichnung", "CAD drawing");
  ctx.AddText("TXT_MOUNTING", "Montageanleitung", "Mounting instructions");
}

}  // namespace

void WriteVariants(CatalogueContext& ctx) {
  int varId = 0;
  std::set<std::string> drawings;
  for (const auto& t : ctx.plan.types) WriteTypeVariants(ctx, t, varId, drawings);
  WriteAddFiles(ctx);
}

}  // namespace zephra::catgen
