// Translations (ZephraDB and LangStr), the text databases and History.
#include "tools/catgen/write_texts.h"

#include <map>

namespace zephra::catgen {

namespace {

// User-interface keys every catalogue carries.
const std::map<std::string, TextEntry>& UiTexts() {
  static const std::map<std::string, TextEntry> texts{
      {"$T_Lang1031", {"Deutsch", "German"}},
      {"$T_Lang1033", {"Englisch", "English"}},
      {"$T_Lang1036", {"Französisch", "French"}},
      {"$T_Lang1040", {"Italienisch", "Italian"}},
      {"$T_UPDATEERROR", {"Die Aktualisierung ist fehlgeschlagen.", "The update failed."}},
      {"$T_MarkAlternative", {"Alternative", "Alternative"}},
      {"$T_ExtraArticle", {"Zusatzartikel", "Additional article"}},
      {"$T_OverMeasure", {"Übermaß", "Oversize"}},
      {"$T_Symbol_Sheetcaption", {"Formelzeichen", "Symbols"}},
      {"$T_Symbol_Groessen", {"Größen", "Quantities"}},
      {"$T_ExComment", {"Nur für Zone 1 und 2 zugelassen.", "Approved for zones 1 and 2 only."}},
      {"$T_NoEnglish", {"Nur deutscher Text", ""}},
      {"IEC Motor", {"IEC-Motor", "IEC motor"}},
  };
  return texts;
}

std::string DateColumnValue(TDateTime date) { return DateIso(date, -30) + " 08:15"; }

void WriteTranslationRow(RowWriter& rows, const std::vector<Language>& langs,
                         const std::string& key, const TextEntry& e, TDateTime date) {
  std::vector<std::pair<std::string, Value>> row{{"ID", key}};
  for (const auto& l : langs) {
    std::string text;
    if (l.shortCut == "de") text = e.de;
    if (l.shortCut == "en") text = e.en;
    if (l.shortCut == "fr" && key.rfind("$T_Lang", 0) == 0) text = e.en + " (fr)";
    if (text.empty()) continue;
    row.emplace_back(l.shortCut, text);
    row.emplace_back(l.shortCut + "_Date", DateColumnValue(date));
  }
  rows.Add(row);
}

}  // namespace

void WriteTranslations(SqliteDb& db, const std::vector<Language>& langs,
                       const std::map<std::string, TextEntry>& texts, TDateTime date) {
  const TableDef table = TranslationsTable(langs);
  RowWriter rows(db, table);
  std::map<std::string, TextEntry> all = UiTexts();
  for (const auto& [k, v] : texts) all.emplace(k, v);
  for (const auto& [key, e] : all) WriteTranslationRow(rows, langs, key, e, date);
}

void WriteLangStr(SqliteDb& db, const std::vector<Language>& langs, TDateTime date) {
  const TableDef table = TranslationsTable(langs);
  CreateTable(db, table);
  RowWriter rows(db, table);
  const std::map<std::string, TextEntry> ui{
      {"$T_OK", {"OK", "OK"}},
      {"$T_Cancel", {"Abbrechen", "Cancel"}},
      {"$T_Search", {"Suchen", "Search"}},
      {"$T_Project", {"Projekt", "Project"}},
      // the shortcut list
      {"$T_SCProduktauswahl", {"Produktauswahl", "Product selection"}},
      {"$T_SCToolbar", {"Symbolleiste ein/aus", "Toolbar on/off"}},
      {"$T_SCVentilatoranzahl", {"Ventilatoranzahl", "Number of fans"}},
      {"$T_SCWebUpdate", {"Web-Aktualisierung", "Web update"}},
      {"$T_SCZP10Ordner", {"Programmordner öffnen", "Open the program folder"}},
      {"$T_SCZP10Datenordner", {"Datenordner öffnen", "Open the data folder"}},
      {"$T_SCMoveOnSysCurve", {"Betriebspunkt auf der Anlagenkennlinie verschieben",
                               "Move the operating point on the system curve"}},
      {"$T_SCMoveOnSpeedCurve", {"Betriebspunkt auf der Drehzahlkurve verschieben",
                                 "Move the operating point on the speed curve"}},
      {"$T_SCBetriebspunkt", {"Betriebspunkt setzen", "Set the operating point"}},
      {"$T_SCSetOPs", {"Betriebspunkte eingeben", "Enter operating points"}},
      {"$T_SCErPCalc", {"ErP-Berechnung", "ErP calculation"}},
      {"$T_SCCSVExport", {"CSV-Export", "CSV export"}},
      {"$T_SCTSExport", {"Ausschreibungstext exportieren", "Export the specification text"}},
      {"$T_SCChangeTD", {"Technische Daten ändern", "Change the technical data"}},
      {"$T_SCLineFact", {"Kennlinienfaktoren", "Curve factors"}},
      {"$T_SCCustMot", {"Eigener Motor", "Own motor"}},
      {"$T_SCCustCurve", {"Eigene Kennlinie", "Own curve"}},
      {"$T_SCCrossRef", {"Vergleichsliste", "Cross reference"}},
      {"$T_SCDVInfo", {"Dateninformation", "Data information"}},
      {"DieTastenkürzel", {"Die Tastenkürzel", "The shortcuts"}},
      {"DasTastenkürzel", {"Tastenkürzel", "Shortcut"}},
      {"Bezeichnung", {"Bezeichnung", "Description"}},
      {"Strg", {"Strg", "Ctrl"}},
      {"Umsch", {"Umsch", "Shift"}},
      {"Mausbewegung", {"Mausbewegung", "mouse move"}},
      {"Right click on Curve", {"Rechtsklick auf die Kennlinie", "Right click on curve"}},
      {"Ver.", {"Ver.", "Ver."}},
      // printed page frames
      {"Produktinformation", {"Produktinformation", "Product information"}},
      {"Seite", {"Seite", "Page"}},
      {"von", {"von", "of"}},
      {"Inhalt", {"Inhalt", "Contents"}},
      {"Sie haben weitere Fragen?", {"Sie haben weitere Fragen?", "Any further questions?"}},
      {"Rufen Sie uns an unter", {"Rufen Sie uns an unter", "Call us on"}},
      {"Version", {"Version", "Version"}},
      {"Tel", {"Tel", "Phone"}},
      {"EMail", {"E-Mail", "E-mail"}},
      // also in ZephraDB with another text: the catalogue's text wins
      {"$T_ExtraArticle", {"Extra-Artikel (LangStr)", "Extra article (LangStr)"}},
  };
  for (const auto& [key, e] : ui) WriteTranslationRow(rows, langs, key, e, date);
}

void WriteBlockTexts(SqliteDb& db, const std::string& tableName, const std::vector<Language>& langs,
                     const std::map<std::string, TextEntry>& texts, const std::string& textType,
                     TDateTime date) {
  const TableDef table = BlockTextTable(tableName, langs);
  CreateTable(db, table);
  RowWriter rows(db, table);
  for (const auto& [key, e] : texts) {
    std::vector<std::pair<std::string, Value>> row{
        {"Kennung", key},
        {"Beschreibung", e.de.substr(0, e.de.find('\n'))},
        {"dontTranslate", false},
        {"Version", 1},
        {"TextType", textType.empty() ? Value() : Value(textType)}};
    for (const auto& l : langs) {
      const std::string& text = l.shortCut == "de"   ? e.de
                                : l.shortCut == "en" ? e.en
                                                     : std::string();
      if (text.empty()) continue;
      row.emplace_back(l.shortCut, ToRtf(text));
      row.emplace_back(l.shortCut + "_Date", DateColumnValue(date));
    }
    rows.Add(row);
  }
}

void WriteHistory(SqliteDb& db, TDateTime date) {
  const TableDef table = HistoryTable();
  CreateTable(db, table);
  RowWriter rows(db, table);
  struct Entry {
    int daysAgo;
    const char* de;
    const char* en;
    const char* pdf;
    const char* author;
  };
  const Entry entries[] = {
      {0, "Keine Neuerungen.", "Nothing new.", "", "Zephra10"},
      {3, "Neue EC-Dachventilatoren.", "New EC roof fans.", "LNG_History_Roof.pdf",
       "Produktmanagement"},
      {45, "Aktualisierte ErP-Daten.", "Updated ErP data.", "", "Datenpflege"},
      {200, "Neue Baureihe Ventilatorwände.", "New fan grid series.", "History_Grid.pdf",
       "Produktmanagement"},
  };
  for (const auto& e : entries) {
    rows.Add({{"Datum", DateIso(date, -e.daysAgo)},
              {"de", ToRtf(e.de)},
              {"en", ToRtf(e.en)},
              {"Info_PDF", *e.pdf ? Value(e.pdf) : Value()},
              {"Icon", "hist_info.png"},
              {"Bearbeiter", e.author}});
  }
}

}  // namespace zephra::catgen
