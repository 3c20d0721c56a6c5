// Texts of the text databases: short descriptions (TexteKB), tender templates and
// article texts (TexteA), product-information blocks (ProductInfos, TexteB,
// PicContainer), notifications (TexteH) and the conditional text blocks (TextBausteine).
#include <set>

#include "tools/catgen/write_texts.h"

namespace zephra::catgen {

namespace {

using RichTexts = std::map<std::string, std::map<std::string, TextEntry>>;

// The code up to the first space, or all of it if there is none. Every text key of a series is
// built on it, and WriteTypeRow cuts the code in the same way for the keys it stores in Typdaten.
std::string Code(const SeriesDef& s) { return s.code.substr(0, s.code.find(' ')); }

// Builds a template with two kinds of marker: $B$…$E$ stands for a whole text block, whose wording
// kBlocks holds under the full marker, and $B_TD$…$E_TD$ for a single value. A marker misspelt
// here would no longer match its block.
std::string TenderTemplate(const SeriesDef& s, bool de) {
  std::string t = (de ? "Ventilator: " + s.textDe : "Fan: " + s.textEn) + "\n";
  t += "$B_TD$Typ$E_TD$, " + std::string(de ? "Artikel " : "article ") + "$B_TD$ArtNummer$E_TD$\n";
  t += "$B$Betriebspunktdaten$E$\n$B$BP_Daten$E$\n";
  // Main category 10, the air curtains, has blocks of its own with the prefix ND_TLS_ for
  // connection, water and air temperatures and steps. All other fans get the usual nominal data,
  // including speed, protection class and k-factor.
  if (s.main == 10) {
    t +=
        "$B$ND_TLS_Spannung$E$\n$B$ND_TLS_Frequenz$E$\n$B$ND_TLS_Leistung$E$\n$B$ND_TLS_Strom$E$\n";
    t += "$B$ND_TLS_RegAnschluss$E$\n$B$ND_TLS_AnsaugTemp$E$\n$B$ND_TLS_VorlaufTemp$E$\n$B$ND_TLS_"
         "RuecklaufTemp$E$\n";
    t += "$B$ND_TLS_Stufen$E$\n";
  } else {
    t += "$B$ND_Spannung$E$\n$B$ND_Frequenz$E$\n$B$ND_Leistung$E$\n$B$ND_Strom$E$\n$B$ND_Drehzahl$"
         "E$\n";
    t += "$B$ND_Schutzart$E$\n$B$ND_EffClass$E$\n$B$ND_KFaktor$E$\n$B$ND_FMT$E$\n";
  }
  // Weight and dimensions apply to both kinds of fan and so stand after the branch.
  t += "$B$ND_Gewicht$E$\n$B$ND_Abmessungen$E$\n$B$NZ_PRINT_2$E$\n";
  t += std::string(de ? "Hersteller: " : "Manufacturer: ") +
       "$B_TD$HS_Name$E_TD$, $B_TD$HS_City$E_TD$";
  return t;
}

// Writes all texts of one series code. The prefix tells the purpose and the table the database,
// and both must fit the places that refer to them: KB- is the KurzBeschreibung of Typdaten, PI-
// rows gather the PIT-, PIC- and PIB- texts.
void AddSeriesTexts(CatalogueContext& ctx, const SeriesDef& s) {
  const std::string code = Code(s);
  ctx.AddRichText("TexteKB", "KB-" + code,
                  s.textDe + "\nBaureihe " + s.name + ", energieeffizient und wartungsarm.",
                  s.textEn + "\nSeries " + s.name + ", energy-efficient and low-maintenance.");
  // The same template function is run once per language, so both versions always have the same
  // markers in the same order.
  ctx.AddRichText("TexteA", "AT-" + code, TenderTemplate(s, true), TenderTemplate(s, false));
  // the ordered fan article's own text, after the template
  ctx.AddRichText("TexteA", "AT-ART-" + code,
                  "Lieferumfang des Ventilators\n$B_AD$Typ$E_AD$, Artikel $B_AD$ArtNummer$E_AD$",
                  "Scope of delivery of the fan\n$B_AD$Typ$E_AD$, article $B_AD$ArtNummer$E_AD$");
  // The PIT- entry does more than hold the title: WriteProductInfoTables finds the codes by
  // looking for this prefix. A code without it would get no product information and no pictures.
  ctx.AddRichText("TexteB", "PIT-" + code, s.textDe, s.textEn);
  ctx.AddRichText("TexteB", "PIC-" + code,
                  "Die Baureihe " + s.name + " im Überblick.\nAnwendungen und Vorteile.",
                  "The " + s.name + " series at a glance.\nApplications and benefits.");
  // Exactly two content blocks are written per code, numbered 1 and 2. WriteProductInfoTables
  // lists the same two by name, so a third block has to be added there as well.
  ctx.AddRichText("TexteB", "PIB-" + code + "-1", "Aufbau\nGehäuse aus verzinktem Stahlblech.",
                  "Design\nHousing made of galvanised sheet steel.");
  ctx.AddRichText("TexteB", "PIB-" + code + "-2", "Motor\nWartungsfreie Kugellager.",
                  "Motor\nMaintenance-free ball bearings.");
}

// Texts that don't depend on a series, added once under fixed keys. Other tables refer to them by
// these keys, so a key can't be renamed here alone.
void AddNotificationTexts(CatalogueContext& ctx) {
  ctx.AddRichText("TexteH", "Nutzung", "Nutzungsbedingungen\nDie Daten sind unverbindlich.",
                  "Terms of use\nAll data are without obligation.");
  ctx.AddRichText("TexteH", "NOTI_EMV", "Hinweis zur EMV\nNur mit Netzfilter betreiben.",
                  "EMC notice\nOperate with a mains filter only.");
  ctx.AddRichText("TexteH", "NOTI_TEMP", "Hinweis\nMax. Fördermitteltemperatur beachten.",
                  "Notice\nObserve the maximum medium temperature.");
  ctx.AddRichText("TexteH", "TLS_EINFACH", "Einfache Einbausituation", "Simple installation");
  ctx.AddRichText("TexteH", "TLS_STANDARD", "Standard-Einbausituation", "Standard installation");
  ctx.AddRichText("TexteH", "TLS_MITTEL", "Mittlere Einbausituation", "Medium installation");
  ctx.AddRichText("TexteH", "TLS_SCHWER", "Schwierige Einbausituation", "Difficult installation");
  // Goes into TexteKB and not TexteH, because the motors' ZubDoku rows name it as their short
  // description.
  ctx.AddRichText("TexteKB", "KB-MOTOR", "IEC-Normmotor nach IEC 60034.",
                  "IEC standard motor to IEC 60034.");
}

// One conditional block. key is the complete marker as it stands in a template, including $B$ and
// $E$; de and en are plain text with line breaks, converted by ToRtf on writing.
struct Block {
  const char* key;
  const char* de;
  const char* en;
};

// Blocks of every "$B$ND_..." marker, the operating-point blocks and a step block.
const Block kBlocks[] = {
    {"$B$ND_Spannung$E$", "Nennspannung: $B_TD$ND_Spannung$E_TD$",
     "Rated voltage: $B_TD$ND_Spannung$E_TD$"},
    {"$B$ND_Frequenz$E$", "Frequenz: $B_TD$ND_Frequenz$E_TD$",
     "Frequency: $B_TD$ND_Frequenz$E_TD$"},
    {"$B$ND_Leistung$E$", "Nennleistung: $B_TD$ND_Leistung$E_TD$",
     "Rated power: $B_TD$ND_Leistung$E_TD$"},
    {"$B$ND_Strom$E$", "Nennstrom: $B_TD$ND_Strom$E_TD$", "Rated current: $B_TD$ND_Strom$E_TD$"},
    {"$B$ND_Drehzahl$E$", "Drehzahl: $B_TD$ND_Drehzahl$E_TD$", "Speed: $B_TD$ND_Drehzahl$E_TD$"},
    {"$B$ND_Schutzart$E$", "Schutzart: $B_TD$ND_IP$E_TD$", "Protection: $B_TD$ND_IP$E_TD$"},
    {"$B$ND_EffClass$E$", "Effizienzklasse: $B_TD$ND_EffClass$E_TD$",
     "Efficiency class: $B_TD$ND_EffClass$E_TD$"},
    {"$B$ND_KFaktor$E$", "K-Faktor: $B_TD$ND_KFaktor$E_TD$", "K factor: $B_TD$ND_KFaktor$E_TD$"},
    {"$B$ND_FMT$E$", "Max. Fördermitteltemperatur: $B_TD$ND_FMT$E_TD$",
     "Max. medium temperature: $B_TD$ND_FMT$E_TD$"},
    {"$B$ND_Gewicht$E$", "Gewicht: $B_TD$ND_Gewicht$E_TD$", "Weight: $B_TD$ND_Gewicht$E_TD$"},
    {"$B$ND_Abmessungen$E$",
     "Abmessungen: $B_TD$ABLänge$E_TD$ x $B_TD$ABBreite$E_TD$ x $B_TD$ABHöhe$E_TD$",
     "Dimensions: $B_TD$ABLänge$E_TD$ x $B_TD$ABBreite$E_TD$ x $B_TD$ABHöhe$E_TD$"},
    {"$B$ND_TLS_Spannung$E$", "Spannung: $B_TD$TLS_Spannung$E_TD$",
     "Voltage: $B_TD$TLS_Spannung$E_TD$"},
    {"$B$ND_TLS_Frequenz$E$", "Frequenz: $B_TD$TLS_Frequenz$E_TD$",
     "Frequency: $B_TD$TLS_Frequenz$E_TD$"},
    {"$B$ND_TLS_Leistung$E$", "Ventilatorleistung: $B_TD$TLS_Leistung$E_TD$",
     "Fan power: $B_TD$TLS_Leistung$E_TD$"},
    {"$B$ND_TLS_Strom$E$", "Ventilatorstrom: $B_TD$TLS_Strom$E_TD$",
     "Fan current: $B_TD$TLS_Strom$E_TD$"},
    {"$B$ND_TLS_RegAnschluss$E$", "Anschluss: $B_TD$TLS_Anschluss$E_TD$",
     "Connection: $B_TD$TLS_Anschluss$E_TD$"},
    {"$B$ND_TLS_AnsaugTemp$E$", "Ansaugtemperatur: $B_TD$TLS_AnsaugTemp$E_TD$",
     "Inlet temperature: $B_TD$TLS_AnsaugTemp$E_TD$"},
    {"$B$ND_TLS_VorlaufTemp$E$", "Vorlauf: $B_TD$TLS_Vorlauf$E_TD$",
     "Flow temperature: $B_TD$TLS_Vorlauf$E_TD$"},
    {"$B$ND_TLS_RuecklaufTemp$E$", "Rücklauf: $B_TD$TLS_Ruecklauf$E_TD$",
     "Return temperature: $B_TD$TLS_Ruecklauf$E_TD$"},
    // a step data text without value takes its line with it: one on each line
    {"$B$ND_TLS_Stufen$E$",
     "Stufe $B_TD$TLS_Step$E_TD$: $B_TD$TLS_Volstrom$E_TD$, $B_TD$TLS_Schalldruck$E_TD$, "
     "Heizleistung $B_TD$TLS_Leistungen$E_TD$\n"
     "$B_TD$TLS_DataSet1$E_TD$\n$B_TD$TLS_DataSet2$E_TD$\n$B_TD$TLS_DataSet3$E_TD$",
     "Step $B_TD$TLS_Step$E_TD$: $B_TD$TLS_Volstrom$E_TD$, $B_TD$TLS_Schalldruck$E_TD$, "
     "heating $B_TD$TLS_Leistungen$E_TD$\n"
     "$B_TD$TLS_DataSet1$E_TD$\n$B_TD$TLS_DataSet2$E_TD$\n$B_TD$TLS_DataSet3$E_TD$"},
    {"$B$Betriebspunktdaten$E$",
     "Betriebspunktdaten:\nVolumenstrom $B_TD$BP_VolStr$E_TD$\nDruckerhöhung $B_TD$BP_Druck$E_TD$\n"
     "Leistungsaufnahme $B_TD$BP_Power$E_TD$\nDrehzahl "
     "$B_TD$BP_Drehzahl$E_TD$\n$B_TD$BP_ControlTitle$E_TD$ "
     "$B_TD$BP_Control$E_TD$\n$B_TD$BP_SchallTyp$E_TD$ $B_TD$BP_Schall$E_TD$",
     "Operating point:\nAir flow $B_TD$BP_VolStr$E_TD$\nPressure rise $B_TD$BP_Druck$E_TD$\n"
     "Power input $B_TD$BP_Power$E_TD$\nSpeed $B_TD$BP_Drehzahl$E_TD$\n$B_TD$BP_ControlTitle$E_TD$ "
     "$B_TD$BP_Control$E_TD$\n$B_TD$BP_SchallTyp$E_TD$ $B_TD$BP_Schall$E_TD$"},
    {"$B$BP_Daten$E$", "Betriebspunkt nach Auslegung.", "Operating point as selected."},
};

}  // namespace

void WriteRichTexts(CatalogueContext& ctx) {
  // Several series can share a code up to the first space. Their keys would be identical, so only
  // the first series of a code writes its texts, and its name and description stand for all of
  // them.
  std::set<std::string> done;
  for (const auto& s : ctx.plan.series)
    if (done.insert(Code(s)).second) AddSeriesTexts(ctx, s);
  AddNotificationTexts(ctx);
}

// Works from the texts already collected and not from the plan, so it has to run after
// WriteRichTexts has filled them. rich.at throws std::out_of_range if there is no TexteB entry at
// all.
void WriteProductInfoTables(const std::filesystem::path& outDir, const RichTexts& rich) {
  // A set keeps the codes sorted, so the rows come out in the same order on every run.
  std::set<std::string> codes;
  // rfind with position 0 tests only the start of the key, so this is a prefix check. "PIT-AB"
  // yields "AB"; PIC- and PIB- keys are passed over.
  for (const auto& [key, text] : rich.at("TexteB"))
    if (key.rfind("PIT-", 0) == 0) codes.insert(key.substr(4));
  {
    // The enclosing block ends the life of this database object and its row writers before the
    // second database is opened.
    SqliteDb db(outDir / "TxtDesc.db", false);
    db.Begin();
    const TableDef infos = ProductInfosTable();
    CreateTable(db, infos);
    const TableDef pics = PicContainerTable(false);
    CreateTable(db, pics);
    RowWriter infoRows(db, infos), picRows(db, pics);
    int n = 0;
    for (const auto& code : codes) {
      // UsedBlocks is a list of keys separated by spaces, so a code must not contain a space.
      // Code() guarantees that by cutting at the first one.
      std::string used = "PIB-" + code + "-1 PIB-" + code + "-2";
      // Only the first code also lists a block for which AddSeriesTexts writes no text. The
      // increment happens on every pass, so n is already 1 for the first code when it is used
      // below.
      if (n++ == 0) used += " PIB-MISSING";
      infoRows.Add({{"Kennung", "PI-" + code},
                    {"Beschreibung", "Produktinformation " + code},
                    {"Version", 3},
                    {"TitleBlock", "PIT-" + code},
                    {"ContentBlock", "PIC-" + code},
                    {"UsedBlocks", used}});
      // Two pictures per code, one above the other: PicTop is 40 for level 1 and 40 + 140 = 180
      // for level 2, which leaves a gap of 20 below a height of 120. Only level 1 has a shadow. n
      // % 5 varies the shadow type from code to code: 1, 2, 3, 4, 0 and again.
      for (int lvl = 1; lvl <= 2; ++lvl) {
        picRows.Add({{"Kennung", "PIC-" + code},
                     {"PicLvl", lvl},
                     {"PicFile", "PI_" + code + "_" + std::to_string(lvl) + ".png"},
                     {"PicHeight", 120},
                     {"PicWidth", 160},
                     {"PicTop", 40 + 140 * (lvl - 1)},
                     {"PicLeft", 20},
                     {"Shadows", lvl == 1 ? Value("spTop spBottom spLeft spRight ") : Value()},
                     {"ShdwSize", lvl == 1 ? 4 : 0},
                     {"ShdwOffset", 2},
                     {"ShdwLengthOffset", 0},
                     {"ShdwColor", 0x808080},
                     {"ShdwType", n % 5}});
      }
    }
    // The commit must come before the block ends, while the database object is still alive.
    db.Commit();
  }
  SqliteDb db(outDir / "TxtTender.db", false);
  db.Begin();
  // The tender database uses the other form of the picture table. Its rows give the position as
  // one text per language, PicPos_de, where the rows above have separate PicTop and PicLeft
  // numbers.
  const TableDef legacy = PicContainerTable(true);
  CreateTable(db, legacy);
  RowWriter rows(db, legacy);
  for (const auto& code : codes) {
    // One picture without shadow per code. The key AT- plus code is the same as that of the tender
    // template in TexteA.
    rows.Add({{"Kennung", "AT-" + code},
              {"PicLvl", 1},
              {"PicFile", "AT_" + code + ".png"},
              {"PicHeight", 90},
              {"PicWidth", 120},
              {"PicPos_de", "20/30"},
              {"Shadows", Value()},
              {"ShdwSize", 0},
              {"ShdwOffset", 0},
              {"ShdwLengthOffset", 0},
              {"ShdwColor", 0},
              {"ShdwType", 0}});
  }
  db.Commit();
}

// Writes the block texts from kBlocks; the collected rich texts are not needed, so that parameter
// has no name. The table is laid out for all catalogue languages, but the rows fill only the
// German and English columns.
void WriteTextBlocks(const std::filesystem::path& file, const RichTexts&, TDateTime date) {
  SqliteDb db(file, true);
  db.Begin();
  const TableDef table = TextBausteineTable(CatalogueLanguages());
  CreateTable(db, table);
  RowWriter rows(db, table);
  for (const auto& b : kBlocks) {
    // Both languages get the same time stamp, 60 days before the given date at 10:00, so neither
    // counts as newer than the other.
    rows.Add({{"Kennung", b.key},
              {"de", ToRtf(b.de)},
              {"de_Date", DateIso(date, -60) + " 10:00"},
              {"en", ToRtf(b.en)},
              {"en_Date", DateIso(date, -60) + " 10:00"}});
  }
  db.Commit();
}

}  // namespace zephra::catgen
