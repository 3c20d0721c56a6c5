// Accessory articles (Artikel type 0 and 3, ZubDoku), accessory lists (Zubehoer) and
// their additional files (AccAdd_Files).
#include <cmath>
#include <set>

#include "base/text/numbers.h"
#include "tools/catgen/catalogue_context.h"

namespace zephra::catgen {

namespace {

// One accessory before it is written. Counts and the flags fixed and included go into the list row
// (AddToList); names, prices, sizes and texts go into the article rows (AddAccessoryArticle).
// Callers overwrite the defaults that differ before passing it on.
struct Accessory {
  std::string accType, de, en;
  double price;
  int stdCount = 1, minCount = 0;
  bool fixed = false, included = false, discountable = true;
  double maxDiscount = 40;
  double width = 0, height = 0, depth = 0, weight = 1;
  double dvFactor = 0, dvExp = 0;
  // zusatzDL names the downloads in one of two ways: the file details themselves, separated by
  // semicolons, or a key that matches Kennung in AccAdd_Files. Empty strings are stored as NULL.
  std::string zusatzBS, zusatzDL;
  bool withTexts = true;  // a short description and, with withTender, a tender text
  bool withTender = true;
  std::string shortDe = "Zubehör für Ventilatoren.", shortEn = "Fan accessory.";
  std::string artNo;  // empty: the next number of the article type
  int artType = 0;
  bool repairSwitch = false;  // left out of the lists of variants with the switch built in
};

Accessory MakeAcc(const std::string& type, const std::string& de, const std::string& en,
                  double price) {
  Accessory a;
  a.accType = type;
  a.de = de;
  a.en = en;
  a.price = price;
  return a;
}

// Returns the article number, which a list row needs. Without a preset artNo each call draws a new
// number, so to put one article into several lists, call this once and reuse the result as
// AddSeriesList does.
std::string AddAccessoryArticle(CatalogueContext& ctx, const Accessory& a) {
  const std::string artNo =
      a.artNo.empty() ? ctx.NewArticleNumber(a.artType == 3 ? "5" : "2") : a.artNo;
  const std::string langId = "$T_ART_" + artNo;
  ctx.AddText(langId, a.de, a.en);
  // Converts at a fixed factor, rounded to two decimals: 42 gives 45.36 USD, 36.12 GBP and 40.74
  // CHF. A negative price is a marker and is copied as it is; converted, -1 would turn into -1.08.
  auto conv = [&a](double f) {
    return a.price < 0 ? Value(a.price) : Value(RoundDecimals(2, 0, a.price * f));
  };
  ctx.Rows("Artikel").Add({{"Artikelnummer", artNo},
                           {"LangID", langId},
                           {"Artikeltyp", a.artType},
                           {"Rabattfaehig", a.discountable},
                           {"max_Rabatt", a.maxDiscount},
                           {"Preis", a.price},
                           {"Preis_USD", conv(1.08)},
                           {"Preis_GBP", conv(0.86)},
                           {"Preis_CHF", conv(0.97)}});
  const std::string stem = "ACC_" + artNo;
  // withTender has no effect without withTexts. The text keys below follow the same conditions as
  // the AddRichText calls, so a key is set exactly when its text gets written and is NULL
  // otherwise.
  const bool tender = a.withTexts && a.withTender;
  ctx.Rows("ZubDoku").Add({{"ArtNo", artNo},
                           {"AccType", a.accType.empty() ? Value() : Value(a.accType)},
                           {"KurzBezeichnung", a.de},
                           {"Pic_Kennung", stem + ".png"},
                           {"PDFFile", stem + ".pdf"},
                           {"ZeichnungsKennung", stem},
                           {"AText_Kennung", tender ? Value("AT-ACC-" + artNo) : Value()},
                           {"KBText_Kennung", a.withTexts ? Value("KB-ACC-" + artNo) : Value()},
                           {"Breite", a.width},
                           {"Hoehe", a.height},
                           {"Tiefe", a.depth},
                           {"Gewicht", a.weight},
                           {"ZusatzBS", a.zusatzBS.empty() ? Value() : Value(a.zusatzBS)},
                           {"ZusatzDL", a.zusatzDL.empty() ? Value() : Value(a.zusatzDL)},
                           {"DV_Faktor", a.dvFactor},
                           {"DV_xHoch", a.dvExp}});
  if (a.withTexts)
    ctx.AddRichText("TexteKB", "KB-ACC-" + artNo, a.de + "\n" + a.shortDe, a.en + "\n" + a.shortEn);
  if (tender) {
    ctx.AddRichText(
        "TexteA", "AT-ACC-" + artNo,
        a.de + "\n$B_AD$Typ$E_AD$, $B_AD$LEN$E_AD$ mm, $B_AD$MAT$E_AD$, $B_AD$Gewicht$E_AD$ kg",
        a.en + "\n$B_AD$Typ$E_AD$, $B_AD$LEN$E_AD$ mm, $B_AD$MAT$E_AD$, $B_AD$Gewicht$E_AD$ kg");
  }
  return artNo;
}

void AddToList(CatalogueContext& ctx, const std::string& list, const std::string& artNo,
               int sortPos, const Accessory& a) {
  ctx.Rows("Zubehoer")
      .Add({{"AccID", list},
            {"AccArtNr", artNo},
            {"SortPos", sortPos},
            {"Std_Count", a.stdCount},
            {"Min_Count", a.minCount},
            {"Fixed", a.fixed},
            {"AccIncluded", a.included}});
}

void AddList(CatalogueContext& ctx, const std::string& list, const std::vector<Accessory>& items) {
  int pos = 0;
  for (const auto& a : items) AddToList(ctx, list, AddAccessoryArticle(ctx, a), ++pos, a);
}

// A list of a series (Suffix "" or "_" + raster or fan count), written twice: for its
// plain variants and, without the separate repair switch, for the variants that have
// the switch built in. Each article is written once.
void AddSeriesList(CatalogueContext& ctx, const std::string& code, const std::string& suffix,
                   const std::vector<Accessory>& items) {
  int pos = 0;
  for (const auto& a : items) {
    const std::string artNo = AddAccessoryArticle(ctx, a);
    AddToList(ctx, SeriesAccessoryList(code, false) + suffix, artNo, ++pos, a);
    // The position is reused, not advanced, so an article has the same SortPos in both lists. For
    // the five standard items the plain list holds 1 to 5 and the other 1, 2, 3 and 5, without the
    // switch.
    if (!a.repairSwitch) AddToList(ctx, SeriesAccessoryList(code, true) + suffix, artNo, pos, a);
  }
}

// Per series: guard and repair switch (fixed), one per fan, mounting feet, speed
// control, flexible connector (included in the fan article).
std::vector<Accessory> SeriesAccessories(const SeriesDef& s, int size) {
  const bool ec = s.drive == DriveKind::EC || s.drive == DriveKind::Analytic;
  // The price grows with the size and is rounded to whole units: 500 gives 18 + 45 = 63. The
  // weight in zusatzBS uses integer division, so 560 counts as 5 hundreds and gives 2 + 5 = 7.
  Accessory guard =
      MakeAcc("MUSTFANCOUNT", "Schutzgitter " + std::to_string(size),
              "Protective grille " + std::to_string(size), std::round(18 + 0.09 * size));
  guard.dvFactor = 0.8e-6;
  guard.dvExp = 2.0;
  guard.zusatzBS =
      "LEN=" + std::to_string(size) + ",MAT=Stahl,Gewicht=" + std::to_string(2 + size / 100);
  Accessory feet = MakeAcc("", "Montagefüße", "Mounting feet", 24);
  feet.stdCount = 0;
  Accessory control =
      MakeAcc("", ec ? "Drehzahl-Potentiometer 0-10 V" : "Drehzahlsteller 5-stufig",
              ec ? "Speed potentiometer 0-10 V" : "5-step speed controller", ec ? 42.0 : 165.0);
  control.stdCount = 0;
  Accessory sw = MakeAcc("MUSTFANCOUNT", "Reparaturschalter", "Repair switch", 36);
  // A fixed item with a minimum of one. repairSwitch is not stored; it tells AddSeriesList to skip
  // the article for variants that have the switch built in.
  sw.fixed = true;
  sw.minCount = 1;
  sw.repairSwitch = true;
  Accessory flex = MakeAcc("", "Elastischer Stutzen", "Flexible connector", 29);
  flex.included = true;
  flex.withTexts = false;
  return {guard, feet, control, sw, flex};
}

// The lists of the first catalogue's series, or (Added) of the series added to it.
void WriteSeriesLists(CatalogueContext& ctx, bool Added) {
  std::set<std::string> done;
  for (const auto& t : ctx.plan.types) {
    const SeriesDef& s = *t.series;
    // The list name uses the code up to the first space; a code without one is taken whole, as
    // find then returns npos. Series whose codes differ only after the space therefore share one
    // list within a pass.
    const std::string code = s.code.substr(0, s.code.find(' '));
    // The pass is checked first, so a series of the other pass does not occupy the code in done.
    // The first type that gets through supplies the size, and with it the guard's name and price,
    // for the whole list.
    if (s.added != Added || !done.insert(code).second) continue;
    if (s.drive == DriveKind::IECBelt) {
      Accessory belt = MakeAcc("Riementrieb", "Keilriementrieb", "V-belt drive", 285);
      belt.fixed = true;
      Accessory guard = MakeAcc("MUSTFANCOUNT", "Riemenschutz", "Belt guard", 96);
      // Belt-driven series get one list per drive position, named LG90_ plus the code and so on,
      // in place of the ACC- lists. AddList runs anew for each, so the four lists hold eight
      // separate articles.
      for (const char* pos : {"LG90", "LG0", "LG180", "LG270"}) {
        AddList(ctx, std::string(pos) + "_" + code, {belt, guard});
      }
      continue;
    }
    AddSeriesList(ctx, code, "", SeriesAccessories(s, t.sizeMm));
  }
}

// Fan-grid accessories: the FG_ kinds, raster and fan-count lists, commissioning.
void WriteGridLists(CatalogueContext& ctx) {
  auto acc = [](const char* type, const char* de, const char* en, double price) {
    Accessory a = MakeAcc(type, de, en, price);
    a.stdCount = 0;
    return a;
  };
  // a rail per rail position: one for the top or the bottom, two for both
  auto rail = [&acc](const char* de, const char* en, double price) {
    Accessory a = acc("FG_RAIL", de, en, price);
    a.minCount = 1;
    return a;
  };
  std::vector<Accessory> common{
      acc("FG_EDVB", "Elektrische Verdrahtung", "Electrical wiring", 420),
      acc("FG_OVERSIZE", "Übermaßblech", "Oversize panel", 55),
      acc("FG_OHS", "Obere Halteschiene", "Upper holding rail", 64),
      acc("FG_EXTVENT", "Externe Belüftung", "External ventilation", 310),
      acc("FG_EXTOVER", "Übermaß externe Belüftung", "Oversize of external ventilation", 75),
      rail("Laufschiene", "Rail", 48),
      acc("FG_CONTROL", "Wandsteuerung", "Grid control", 890),
      acc("AIBN_1", "Inbetriebnahme Ventilatorwand", "Commissioning of the fan grid", 0),
      acc("HIGHLANDER", "Reparaturschalter Gruppe A", "Repair switch group A", 52),
      acc("HIGHLANDER", "Reparaturschalter Gruppe B", "Repair switch group B", 58)};
  // These three lines address entries by position: 7 is AIBN_1, 6 is FG_CONTROL and 0 is FG_EDVB.
  // An entry inserted earlier in common shifts them, and the price marker would land on another
  // article.
  common[7].price = -1;  // commissioning: price on request
  common[6].maxDiscount = 150;
  common[0].discountable = false;
  AddList(ctx, "ACC-FG", common);
  AddSeriesList(ctx, "XRC", "_2x2", {rail("Laufschiene 2x2", "Rail 2x2", 96)});
  AddSeriesList(
      ctx, "XRC", "_4",
      {acc("MUSTFANCOUNT", "Einströmdüse Messanschluss", "Inlet nozzle pressure tap", 21)});
  AddSeriesList(ctx, "XRCN", "_2x2", {rail("Laufschiene 2x2", "Rail 2x2", 96)});
}

// Housings: several depths for one width x height, and a custom-length kind.
void WriteCases(CatalogueContext& ctx) {
  // Each depth gives a small and a large housing. They are written as articles without a list row;
  // accType and the dimensions tell them apart. Depth 400 costs 180 + 80 = 260 and weighs 25 + 8 =
  // 33.
  for (double depth : {400.0, 600.0, 800.0}) {
    Accessory c =
        MakeAcc("CASE_SMALL", "Gehäuse klein " + std::to_string(static_cast<int>(depth)),
                "Small housing " + std::to_string(static_cast<int>(depth)), 180 + depth * 0.2);
    c.width = 700, c.height = 700, c.depth = depth, c.weight = 25 + depth * 0.02;
    AddAccessoryArticle(ctx, c);
    // The copy keeps depth and weight and adds 210 to the price. artNo is still empty in c, so the
    // large housing draws its own number.
    Accessory l = c;
    l.accType = "CASE_LARGE";
    l.de = "Gehäuse groß " + std::to_string(static_cast<int>(depth));
    l.en = "Large housing " + std::to_string(static_cast<int>(depth));
    l.width = 1400, l.height = 1400, l.price += 210;
    AddAccessoryArticle(ctx, l);
  }
  Accessory x = MakeAcc("CASE_X", "Gehäuse Sonderlänge", "Housing, custom length", 420);
  x.width = 1400, x.height = 1400, x.depth = 2000;
  x.zusatzDL = "pdf;Gehaeuse.pdf;PDF_ACC;Gehäuse";
  AddAccessoryArticle(ctx, x);
  Accessory xl =
      MakeAcc("CASE_LARGEX", "Gehäuse groß Sonderlänge", "Large housing, custom length", 520);
  xl.width = 1400, xl.height = 1400, xl.depth = 2400;
  xl.zusatzDL = "AADD-CASE";
  AddAccessoryArticle(ctx, xl);
  ctx.Rows("AccAdd_Files")
      .Add({{"Kennung", "AADD-CASE"},
            {"Show_Pos", 1},
            {"LangID", "$T_FILE_DATASHEET"},
            {"Filename", "Case_Datasheet.pdf"},
            {"FileType", "ftpdf"},
            {"Folder", "PDF_ACC"}});
  ctx.Rows("AccAdd_Files")
      .Add({{"Kennung", "AADD-CASE"},
            {"Show_Pos", 2},
            {"LangID", "$T_FILE_CAD"},
            {"Filename", "Case.stp"},
            {"FileType", "ftstp"},
            {"Folder", "3DFiles"}});
}

// Wiring diagrams: AccType is the motor designation they belong to; numbered as the
// direct search's hint shows them ("WD-100"). Each has a short description and its
// diagram as a document in the folder "WD" (the one the variants of that motor show).
void WriteWiringDiagrams(CatalogueContext& ctx) {
  struct Diagram {
    const char *motor, *file;
  };
  ctx.AddText("$T_FILE_WD", "Schaltbild", "Wiring diagram");
  int number = 100;
  for (const Diagram& d : {Diagram{"AC 1~", "WD_AC1.png"}, Diagram{"AC 3~", "WD_AC3.png"},
                           Diagram{"EC 1~", "WD_EC1.png"}, Diagram{"EC 3~", "WD_EC3.png"},
                           Diagram{"IEC 3~", "WD_IEC3.png"}}) {
    const std::string motor = d.motor;
    Accessory wd = MakeAcc(motor, "Schaltbild " + motor, "Wiring diagram " + motor, 0);
    wd.artType = 3;
    // Preset numbers run from WD-100 to WD-500 in the order of the array, so a diagram inserted in
    // the middle renumbers those after it.
    wd.artNo = "WD-" + std::to_string(number);
    number += 100;
    wd.withTender = false;
    wd.shortDe = "Anschlussplan für Motoren " + motor + ".";
    wd.shortEn = "Connection diagram for " + motor + " motors.";
    // Has to be set before AddAccessoryArticle, which copies it into ZubDoku; the file row then
    // uses the same string as its Kennung, for example AADD-WD-100.
    wd.zusatzDL = "AADD-" + wd.artNo;
    AddAccessoryArticle(ctx, wd);
    ctx.Rows("AccAdd_Files")
        .Add({{"Kennung", wd.zusatzDL},
              {"Show_Pos", 1},
              {"LangID", "$T_FILE_WD"},
              {"Filename", d.file},
              {"FileType", "ftpng"},
              {"Folder", "WD"}});
  }
}

}  // namespace

// Builds ACC-XRC or, with the switch built in, ACC-XRC-RS. AddSeriesList appends its suffix to
// this result, giving ACC-XRC-RS_2x2, so a lookup must join the parts in the same order.
std::string SeriesAccessoryList(const std::string& code, bool repairSwitchBuiltIn) {
  return "ACC-" + code + (repairSwitchBuiltIn ? "-RS" : "");
}

// Articles without a preset number draw the next one as they are written, so the order of these
// calls settles the numbering. The added series come last and leave the numbers drawn before them
// unchanged.
void WriteAccessories(CatalogueContext& ctx) {
  WriteSeriesLists(ctx, false);
  WriteGridLists(ctx);
  WriteCases(ctx);
  WriteWiringDiagrams(ctx);
  WriteSeriesLists(ctx, true);
}

}  // namespace zephra::catgen
