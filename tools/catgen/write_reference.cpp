// Version, Releases, Currency_Data, ErP_Values, ERP_States, NCC_Values, GridPos,
// AIBN_Data, Symbole, CrossReference and vTypeArchiv.
#include <ctime>

#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/catalogue_data.h"
#include "tools/catgen/erp_regulation.h"

namespace zephra::catgen {

namespace {

// The dates are offsets from the generation date, so the newest version always carries that date
// and the older ones keep their distance from it. OrderPos runs 10, 20, 30.
void WriteVersions(CatalogueContext& ctx) {
  const std::string dates[] = {DateDdMmYyyy(ctx.generationDate, -400),
                               DateDdMmYyyy(ctx.generationDate, -150),
                               DateDdMmYyyy(ctx.generationDate, 0)};
  const char* versions[] = {"10.0.0", "10.0.1", "10.1.0"};
  for (int i = 0; i < 3; ++i) {
    ctx.Rows("Version").Add(
        {{"OrderPos", (i + 1) * 10}, {"Version", versions[i]}, {"Datum", dates[i]}});
  }
}

// Fills Releases and Currency_Data from the shared lists. IDPos follows the order of the language
// list, while currencies bring their own id.
void WriteLanguagesAndCurrencies(CatalogueContext& ctx) {
  int pos = 0;
  for (const auto& l : CatalogueLanguages()) {
    ctx.Rows("Releases")
        .Add({{"IDPos", ++pos},
              {"LangID", l.lcid},
              {"Released", l.released},
              {"LangName", l.name},
              {"ShortCut", l.shortCut}});
  }
  for (const auto& c : CatalogueCurrencies()) {
    // The list holds one name per currency, used as the German text; the English one is chosen
    // here by code. Every code other than the three tested takes the last branch, so a further
    // currency needs a branch of its own.
    ctx.AddText("$T_CUR_" + c.code, c.name,
                c.code == "EUR"   ? "Euro"
                : c.code == "USD" ? "US dollar"
                : c.code == "GBP" ? "Pound sterling"
                                  : "Swiss franc");
    ctx.Rows("Currency_Data")
        .Add({{"ID", c.id},
              {"Code", c.code},
              {"Bezeichnung", c.name},
              {"Freigabe", c.released},
              {"Symbol", c.symbol},
              {"DBColumn", c.dbColumn},
              {"CalcFact", c.calcFact}});
  }
}

// Writes the ErP limits by fan type and power band, the names of the rating states and the NCC
// coefficients. The numbers come straight from the regulation data without any conversion.
void WriteErp(CatalogueContext& ctx) {
  for (const auto& b : ErpBands()) {
    ctx.Rows("ErP_Values")
        .Add({{"ErP_Type", b.type},
              {"UpTo_KW", b.upToKw},
              {"N1", b.n1},
              {"Y1", b.y1},
              {"Z1", b.z1},
              {"N2", b.n2},
              {"Y2", b.y2},
              {"Z2", b.z2}});
  }
  struct State {
    int id;
    const char* de;
    const char* en;
  };
  // The ids have gaps and are stored as they stand, so they must not be replaced by a running
  // index. They are also part of the text keys, such as $T_ERPState5.
  const State states[] = {{0, "nicht betroffen", "not affected"},
                          {2, "nicht ErP-konform", "not ErP compliant"},
                          {5, "ErP-konform", "ErP compliant"},
                          {6, "ErP 2016", "ErP 2016"},
                          {7, "ErP 2018", "ErP 2018"}};
  for (const auto& s : states) {
    // The table itself holds the German name; the English one is reached only through the text key
    // added next.
    ctx.Rows("ERP_States").Add({{"ERPState", s.id}, {"ERP_String", s.de}});
    ctx.AddText("$T_ERPState" + std::to_string(s.id), s.de, s.en);
  }
  for (const auto& r : NccRows()) {
    ctx.Rows("NCC_Values")
        .Add({{"NCC_Type", r.type},
              {"minPower", r.minPower},
              {"N", r.n},
              {"A", r.a},
              {"B", r.b},
              {"X", r.x}});
  }
}

// Grid layouts up to 4 x 3; with fewer fans than places, blind plates (0) fill the
// bottom row from the right.
void WriteGridPositions(CatalogueContext& ctx) {
  // Twelve layouts are written, each with as many rows as it has columns, since one to all places
  // of the bottom row can be filled. That makes 30 rows in total.
  for (int cols = 1; cols <= 4; ++cols) {
    for (int rows = 1; rows <= 3; ++rows) {
      const int places = cols * rows;
      // The lower bound keeps at least one fan in the bottom row, as an empty one would make it a
      // layout with fewer rows. Three columns by two rows have 6 places, so the counts run 6, 5,
      // 4.
      for (int fans = places; fans >= std::max(1, places - cols + 1); --fans) {
        std::string data;
        for (int r = 0; r < rows; ++r) {
          if (r) data += ";";
          for (int c = 0; c < cols; ++c) {
            // Places are numbered row by row from the top left, so the highest numbers, which go
            // blind first, lie at the right of the bottom row. Three by two with 5 fans gives
            // "1,1,1;1,1,0".
            const int index = r * cols + c;
            const bool blind = index >= fans;
            if (c) data += ",";
            data += blind ? "0" : "1";
          }
        }
        ctx.Rows("GridPos").Add({{"GridID", std::to_string(cols) + "x" + std::to_string(rows)},
                                 {"FanCount", fans},
                                 {"GridData", data}});
      }
    }
  }
}

// Writes the single AIBN_Data row and the legend of symbols, together with the texts that the
// legend and the belt-drive dialog refer to.
void WriteServiceTables(CatalogueContext& ctx) {
  ctx.Rows("AIBN_Data")
      .Add({{"AIBN_ID", "AIBN_1"},
            {"kmCosts", 0.85},
            {"minCosts", 24.5},
            {"CostsUnder8", 690.0},
            {"CostsOver8", 640.0},
            {"kmZone1", 50},
            {"kmZone2", 150},
            {"kmZone3", 300},
            {"Zone1", 0.0},
            {"Zone2", 45.0},
            {"Zone3", 95.0},
            {"Name_Typ1", "Ventilatorwand"},
            {"Name_Typ2", "Steuerung"},
            {"Time_IBN1", 30},
            {"Time_IBN2", 20},
            {"Time_INS1", 60},
            {"Time_INS2", 0},
            {"Link_Standort1", "https://service.example.org/standorte"},
            {"Link_Standort2", "https://service.example.org/partner"},
            {"Name_Standort1", "Servicestandorte"},
            {"Name_Standort2", "Servicepartner"}});
  struct Sym {
    const char* symbol;
    const char* desc;
    const char* unit;
  };
  // Descriptions and units may be either text keys or plain text. "Drehzahl" and "Strom" are plain
  // and so stay the same in every language, while the $T_SYM_ keys are given their texts below.
  const Sym symbols[] = {
      {"qV", "$T_SYM_FLOW", "$PS_AIRFLOW"}, {"psF", "$T_SYM_PRESSURE", "$PS_PRESSURE"},
      {"P1", "$T_SYM_POWER", "$PS_POWER"},  {"n", "Drehzahl", "1/min"},
      {"LwA", "$T_SYM_SOUND", "dB(A)"},     {"I", "Strom", "$T_SYM_AMPERE"}};
  int pos = 0;
  for (const auto& s : symbols) {
    ctx.Rows("Symbole").Add(
        {{"Pos", ++pos}, {"Symbol", s.symbol}, {"Description", s.desc}, {"SymbolUnit", s.unit}});
  }
  // These keys must match the ones in the symbols array letter for letter, as nothing here checks
  // that a key has a text.
  ctx.AddText("$T_SYM_FLOW", "Volumenstrom", "Air flow");
  ctx.AddText("$T_SYM_PRESSURE", "Statische Druckerhöhung", "Static pressure rise");
  ctx.AddText("$T_SYM_POWER", "Leistungsaufnahme", "Power input");
  ctx.AddText("$T_SYM_SOUND", "Schallleistungspegel", "Sound power level");
  ctx.AddText("$T_SYM_AMPERE", "A", "A");
  // Status of the belt-drive dialog: RTCOUNT solutions found in RTTIME milliseconds.
  ctx.AddText("$T_RTFOUND", "RTCOUNT Lösung gefunden (RTTIME ms)",
              "RTCOUNT solution found (RTTIME ms)");
  // Singular and plural have keys of their own because the wording differs in both languages.
  // RTCOUNT and RTTIME are placeholders and must stay untranslated.
  ctx.AddText("$T_RTFOUNDS", "RTCOUNT Lösungen gefunden (RTTIME ms)",
              "RTCOUNT solutions found (RTTIME ms)");
}

// Writes sample competitor fans with the catalogue types that can replace them, then the pairs of
// archived and successor types. It reads ctx.plan.types, which must not be empty: the picks below
// take a remainder by its size.
void WriteCrossReference(CatalogueContext& ctx) {
  const auto& types = ctx.plan.types;
  // A reference has five fields separated by bars: the type twice, frequency, motor type and motor
  // id. Semicolons separate whole references, so neither character may occur within a field.
  auto ref = [&](const FanType& t) {
    return t.vtyp + "|" + t.vtyp + "|" + t.freq + "|" + t.MotorType() + "|" +
           std::to_string(t.motorId);
  };
  // none marks a competitor fan without any replacement. It is written to NoZP10Types and also
  // leaves the reference list empty, so the two columns can't contradict each other.
  struct Cr {
    const char* type;
    const char* maker;
    const char* serie;
    const char* name;
    double blade;
    bool none;
    int archiv;
  };
  const Cr rows[] = {{"Axial", "Mitbewerber A", "AX-1", "AX-1 315", 315, false, 0},
                     {"Axial", "Mitbewerber A", "AX-1", "AX-1 400", 400, true, 0},
                     {"Radial", "Mitbewerber B", "RB", "RB 250", 250, false, 0},
                     {"Radial", "Mitbewerber B", "RB", "RB 200 alt", 200, false, 1}};
  // The type of fan and the competitor are shown in the program's language.
  ctx.AddText("Radial", "Radial", "Centrifugal");
  ctx.AddText("Mitbewerber A", "Mitbewerber A", "Competitor A");
  ctx.AddText("Mitbewerber B", "Mitbewerber B", "Competitor B");
  int id = 0;
  for (const auto& r : rows) {
    std::string list;
    // id still holds the zero-based row index here. The remainder wraps the picks around a short
    // plan: with 4 types, row index 2 takes types 2 and 1. With 1 or 3 types both picks are the
    // same type.
    if (!r.none) list = ref(types[id % types.size()]) + ";" + ref(types[(id + 3) % types.size()]);
    // The third row gets an extra entry with only two fields, so its list mixes short references
    // with the full five-field ones. The test relies on id not yet being raised.
    if (id == 2) list += ";KURZ|1";
    // ++id comes after the two uses above and makes the stored ids run from 1 to 4. Moving it up
    // would change which types are picked.
    ctx.Rows("CrossReference")
        .Add({{"ID", ++id},
              {"FanType", r.type},
              {"Manufacturer", r.maker},
              {"FanSerie", r.serie},
              {"FanName", r.name},
              {"NomVoltage", "230"},
              {"PDF_File", std::string("CR_") + r.serie + ".pdf"},
              {"Frequency", "50"},
              {"MotorType", "AC"},
              {"Motor", "4E"},
              {"BladeSize", r.blade},
              {"Temperature", 40.0},
              {"NoZP10Types", r.none},
              {"ZP10Types", list.empty() ? Value() : Value(list)},
              {"EditDate", "2024-03-01"},
              {"Archiv", r.archiv}});
  }
  // Each pair leads from an archived type name to its successor; both are stored as the plan gives
  // them.
  for (const auto& [oldType, newType] : ctx.plan.archivedTypes) {
    ctx.Rows("vTypeArchiv").Add({{"OldvType", oldType}, {"NewvType", newType}});
  }
}

}  // namespace

// Each call fills tables of its own and hands nothing on to the next. Only the cross references
// depend on the plan, so the plan must be complete before this runs.
void WriteReferenceTables(CatalogueContext& ctx) {
  WriteVersions(ctx);
  WriteLanguagesAndCurrencies(ctx);
  WriteErp(ctx);
  WriteGridPositions(ctx);
  WriteServiceTables(ctx);
  WriteCrossReference(ctx);
}

}  // namespace zephra::catgen
