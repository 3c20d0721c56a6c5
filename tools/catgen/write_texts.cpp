// Translations (ZephraDB and LangStr), the text databases and History.
#include "tools/catgen/write_texts.h"

#include <map>

#include "tools/catgen/program_texts.h"

namespace zephra::catgen {

namespace {

// User-interface keys every catalogue carries.
const std::map<std::string, TextEntry>& UiTexts() {
  // Built on the first call and kept for the program's life, so callers may hold the reference.
  // Each entry maps a row ID to its German and English text. An empty text is allowed:
  // $T_NoEnglish has no English, so its row carries the German columns but no en or en_Date.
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
      // the search windows' buttons and the cross reference's captions
      {"Select Product", {"Produkt wählen", "Select Product"}},
      {"Close", {"Schließen", "Close"}},
      {"Type of fan:", {"Ventilatorart:", "Type of fan:"}},
      {"Competitor:", {"Mitbewerber:", "Competitor:"}},
      {"Bladediameter:", {"Laufraddurchmesser:", "Blade diameter:"}},
      {"Voltage:", {"Spannung:", "Voltage:"}},
      {"Part No", {"Art.-Nr.", "Art. no."}},
      {"Description", {"Beschreibung", "Description"}},
      {"Wildcard: *", {"Platzhalter: *", "Wildcard: *"}},
      {"Sorry, no Kelvara Fans available",
       {"Leider keine Kelvara-Ventilatoren verfügbar", "Sorry, no Kelvara Fans available"}},
  };
  return texts;
}

// The data sheet's texts (its source texts and keys) with their English translations.
const std::map<std::string, TextEntry>& DataSheetTexts() {
  // The key becomes the row ID unchanged, so a wording is changed in the text, not in the key:
  // "Vertical" shows "Vertikal" in German, and "Performancekennlinien" shows
  // "Leistungskennlinien". Both WriteTranslations and WriteLangStr merge this map, so a new entry
  // reaches both tables unless an earlier source already holds its key.
  static const std::map<std::string, TextEntry> texts{
      {"Datenblatt", {"Datenblatt", "Data sheet"}},
      {"Zeichnung", {"Zeichnung", "Drawing"}},
      {"Ventilatoreinheit", {"Ventilatoreinheit", "Fan unit"}},
      {"Artikelliste", {"Artikelliste", "Article list"}},
      {"Schaltbild", {"Schaltbild", "Wiring diagram"}},
      {"Kennlinienfeld", {"Kennlinienfeld", "Characteristic curves"}},
      {"Ausschreibungstext", {"Ausschreibungstext", "Tender text"}},
      {"Performancekennlinien", {"Leistungskennlinien", "Performance curves"}},
      {"Oktavbänder", {"Oktavbänder", "Octave bands"}},
      {"Tel", {"Tel", "Phone"}},
      {"EMail", {"E-Mail", "E-mail"}},
      {"Seite", {"Seite", "Page"}},
      {"von", {"von", "of"}},
      {"Projektname", {"Projektname", "Project name"}},
      {"Projekt Nr.", {"Projekt Nr.", "Project no."}},
      {"Typ", {"Typ", "Type"}},
      {"Art.-Nr.", {"Art.-Nr.", "Art. no."}},
      {"Archiviert", {"Archiviert", "Archived"}},
      {"Menge", {"Menge", "Quantity"}},
      {"Technische Daten", {"Technische Daten", "Technical data"}},
      {"Luftleistungs- und Schalldaten",
       {"Luftleistungs- und Schalldaten", "Air performance and sound data"}},
      {"Heizdaten", {"Heizdaten", "Heating data"}},
      {"Gerät", {"Gerät", "Unit"}},
      {"Ventilatoren", {"Ventilatoren", "Fans"}},
      {"Heizregister", {"Heizregister", "Heating coil"}},
      {"Kennlinie", {"Kennlinie", "Curve"}},
      {"Schalldaten", {"Schalldaten", "Sound data"}},
      {"Daten", {"Daten", "Data"}},
      {"Nenndaten", {"Nenndaten", "Nominal data"}},
      {"ERP - Daten", {"ErP-Daten", "ErP data"}},
      {"je Ventilator", {"je Ventilator", "per fan"}},
      {"NCC - Daten", {"NCC - Daten", "NCC data"}},
      {"Abmessungen", {"Abmessungen", "Dimensions"}},
      {"Höhe", {"Höhe", "Height"}},
      {"Breite", {"Breite", "Width"}},
      {"Tiefe", {"Tiefe", "Depth"}},
      {"Länge", {"Länge", "Length"}},
      {"Schaltschrank", {"Schaltschrank", "Control cabinet"}},
      {"Betriebspunkt", {"Betriebspunkt", "Operating point"}},
      {"Anlagenbetriebspunkte", {"Anlagenbetriebspunkte", "System operating points"}},
      {"Schnittpunkte", {"Schnittpunkte", "Intersections"}},
      {"Soll-Betriebspunkt", {"Soll-Betriebspunkt", "Target operating point"}},
      {"Punkt", {"Punkt", "Point"}},
      {"Kundenangaben", {"Kundenangaben", "Customer data"}},
      {"Innen", {"Innen", "Inside"}},
      {"Außen", {"Außen", "Outside"}},
      {"Bezeichnung", {"Bezeichnung", "Designation"}},
      {"Anzahl", {"Anzahl", "Quantity"}},
      {"Summe", {"Summe", "Total"}},
      {"auf Anfrage", {"auf Anfrage", "on request"}},
      {"Einzelpreis", {"Einzelpreis", "Unit price"}},
      {"Gesamtpreis", {"Gesamtpreis", "Total price"}},
      {"Rabatt", {"Rabatt", "Discount"}},
      {"Notizen", {"Notizen", "Notes"}},
      {"Spannung", {"Spannung", "Voltage"}},
      {"Frequenz", {"Frequenz", "Frequency"}},
      {"Gewicht", {"Gewicht", "Weight"}},
      {"Leistung", {"Leistung", "Power"}},
      {"Strom", {"Strom", "Current"}},
      {"Anschluss", {"Anschluss", "Connection"}},
      {"Vorlauftemp.", {"Vorlauftemp.", "Flow temp."}},
      {"Rücklauftemp.", {"Rücklauftemp.", "Return temp."}},
      {"Stufe", {"Stufe", "Step"}},
      {"Volumenstrom", {"Volumenstrom", "Airflow"}},
      {"Schalldruck", {"Schalldruck", "Sound pressure"}},
      {"Temp.-Erhöhung", {"Temp.-Erhöhung", "Temp. rise"}},
      {"Wasserfluss", {"Wasserfluss", "Water flow"}},
      {"Wasserdruckverlust", {"Wasserdruckverlust", "Water pressure drop"}},
      {"Ansaugtemperatur:", {"Ansaugtemperatur:", "Inlet temperature:"}},
      {"U/min", {"U/min", "rpm"}},
      {"Eff.-Klasse", {"Eff.-Klasse", "Eff. class"}},
      {"Motor Daten", {"Motor Daten", "Motor data"}},
      {"Hersteller", {"Hersteller", "Manufacturer"}},
      {"Baugröße", {"Baugröße", "Frame size"}},
      {"Polzahl", {"Polzahl", "Poles"}},
      {"Bauform", {"Bauform", "Mounting"}},
      {"Mot.Schutz", {"Mot.Schutz", "Mot. protection"}},
      {"Riementriebauslegung", {"Riementriebauslegung", "Belt drive design"}},
      {"Riemendaten", {"Riemendaten", "Belt data"}},
      {"Riementyp", {"Riementyp", "Belt type"}},
      {"Achsenabstand", {"Achsenabstand", "Centre distance"}},
      {"ventilatorseitig", {"ventilatorseitig", "fan side"}},
      {"motorseitig", {"motorseitig", "motor side"}},
      {"Spannbuchse", {"Spannbuchse", "Taper bush"}},
      {"Riemenscheibe", {"Riemenscheibe", "Pulley"}},
      {"Werte für Riemenspannung", {"Werte für Riemenspannung", "Belt tension values"}},
      {"Mindest-Trumkraft (statisch) je Riemen bei Erstmontage",
       {"Mindest-Trumkraft (statisch) je Riemen bei Erstmontage",
        "Minimum static strand force per belt at installation"}},
      {"Mindest-Trumkraft (statisch) je Riemen bei Wartung",
       {"Mindest-Trumkraft (statisch) je Riemen bei Wartung",
        "Minimum static strand force per belt at maintenance"}},
      {"Eindrücktiefe des Trums", {"Eindrücktiefe des Trums", "Strand deflection"}},
      {"Prüfkraft für Eindrücktiefe",
       {"Prüfkraft für Eindrücktiefe", "Test force for the deflection"}},
      {"Lagerlebendsauer", {"Lagerlebensdauer", "Bearing life"}},
      {"stat. Wirkungsgrad", {"stat. Wirkungsgrad", "Static efficiency"}},
      {"Eingangsleistung", {"Eingangsleistung", "Input power"}},
      {"Schallleistung", {"Schallleistung", "Sound power"}},
      {"Drehzahl", {"Drehzahl", "Speed"}},
      {"Wellenleistung", {"Wellenleistung", "Shaft power"}},
      {"Entfernung", {"Entfernung", "Distance"}},
      {"Datensatz", {"Datensatz", "Data set"}},
      {"enthalten", {"enthalten", "included"}},
      {"Düse", {"Düse", "nozzle"}},
      {"HxBxL", {"HxBxL", "HxWxL"}},
      {"gemäß AMCA 208-18", {"gemäß AMCA 208-18", "according to AMCA 208-18"}},
      {"gemäß NCC 2022", {"gemäß NCC 2022", "according to NCC 2022"}},
      {"$T_StartUpTime",
       {"Anlaufzeit des EC-Motors: ca. 30 s.", "Start-up time of the EC motor: about 30 s."}},
      {"$T_Plenivo_Anordnung",
       {"Anordnung der Ventilatoren wie gezeichnet; Abstände nach den Regeln der Ventilatorwand.",
        "Fan arrangement as drawn; spacing per the fan-grid rules."}},
      // The DaraVave wizard's steps and the air-curtain page's options.
      {"weiter zu", {"weiter zu", "on to"}},
      {". Schritt", {". Schritt", ". step"}},
      {"zurück zu", {"zurück zu", "back to"}},
      {"Bauart", {"Bauart", "Product type"}},
      {"Auswahl", {"Auswahl", "Selection"}},
      {"Anwendungen", {"Anwendungen", "Applications"}},
      {"Umluft", {"Umluft", "Air only"}},
      {"Elektrisch", {"Elektrisch", "Electric"}},
      {"Warmwasser", {"Warmwasser", "Hot water"}},
      {"wählen", {"wählen", "select"}},
      {"Einfach", {"Einfach", "Simple"}},
      {"Mittel", {"Mittel", "Medium"}},
      {"Schwer", {"Schwer", "Difficult"}},
      {"Industrie", {"Industrie", "Industry"}},
      {"Einbausituation", {"Einbausituation", "Installation"}},
      {"Horizontal", {"Horizontal", "Horizontal"}},
      {"Vertical", {"Vertikal", "Vertical"}},
      {"Ausblashöhe", {"Ausblashöhe", "Outlet height"}},
      {"Türhöhe", {"Türhöhe", "Door height"}},
      {"Bitte Optionen auswählen:", {"Bitte Optionen auswählen:", "Please choose the options:"}},
      // life-cycle costs
      {"Amortisation in", {"Amortisation in", "Payback in"}},
      {"Anfangskosten", {"Anfangskosten", "Initial costs"}},
      {"Artikel Nr.", {"Artikel Nr.", "Art. no."}},
      {"Betriebszeit", {"Betriebszeit", "Operating time"}},
      {"CO2 Emission", {"CO2 Emission", "CO2 emission"}},
      {"CO2 Ersparnis", {"CO2 Ersparnis", "CO2 saving"}},
      {"CO2 Rate", {"CO2-Emissionsfaktor", "CO2 rate"}},
      {"CO2 gesamt", {"CO2 gesamt", "CO2 total"}},
      {"CO2/Jahr", {"CO2/Jahr", "CO2/year"}},
      {"Energiekosten", {"Energiekosten", "Energy costs"}},
      {"Ersparnis", {"Ersparnis", "Saving"}},
      {"Gesamtenergieverbrauch", {"Gesamtenergieverbrauch", "Total energy consumption"}},
      {"Ihr Ansprechpartner", {"Ihr Ansprechpartner", "Your contact"}},
      {"Investition", {"Investition", "Investment"}},
      {"Jahr", {"Jahr", "year"}},
      {"Jahre", {"Jahre", "years"}},
      {"Jahreskosten", {"Jahreskosten", "Annual costs"}},
      {"Kosten", {"Kosten", "Costs"}},
      {"Laufzeit", {"Laufzeit", "Lifetime"}},
      {"Laufzeitkosten", {"Laufzeitkosten", "Life-cycle costs"}},
      {"Montagekosten", {"Montagekosten", "Installation costs"}},
      {"Std.", {"Std.", "hrs."}},
      {"Strompreis", {"Strompreis", "Electricity price"}},
      {"Tage", {"Tage", "days"}},
      {"Ventilatortyp", {"Ventilatortyp", "Fan type"}},
      {"Wartungskosten", {"Wartungskosten", "Maintenance costs"}},
  };
  return texts;
}

// The second argument of DateIso is an offset in days, so each text is stamped 30 days before the
// given date at a fixed time: 31 March gives 1 March, 08:15. No clock is read here, so the same
// date gives the same stamp.
std::string DateColumnValue(TDateTime date) { return DateIso(date, -30) + " 08:15"; }

// Adds one row holding the ID and, for each language that has a text, a text column and a date
// column. The entry supplies de and en directly; French is derived for a few keys, and other
// languages add no columns.
void WriteTranslationRow(RowWriter& rows, const std::vector<Language>& langs,
                         const std::string& key, const TextEntry& e, TDateTime date) {
  // A list of column and value pairs, because the row's length varies. With de, en and it, the key
  // $T_NoEnglish yields ID, de and de_Date; "Close" yields ID, de, de_Date, en and en_Date.
  std::vector<std::pair<std::string, Value>> row{{"ID", key}};
  for (const auto& l : langs) {
    std::string text;
    if (l.shortCut == "de") text = e.de;
    if (l.shortCut == "en") text = e.en;
    // rfind with start position 0 can match only at the beginning, which makes it a prefix test.
    // $T_Lang1031 becomes "German (fr)", while "Close" gets no French columns.
    if (l.shortCut == "fr" && key.rfind("$T_Lang", 0) == 0) text = e.en + " (fr)";
    // Leaves out the text and its date together, so a date never stands without a text.
    if (text.empty()) continue;
    // These column names must exist in the table, so langs has to be the list the table definition
    // was built from; both callers pass the same one to TranslationsTable.
    row.emplace_back(l.shortCut, text);
    row.emplace_back(l.shortCut + "_Date", DateColumnValue(date));
  }
  // Runs even if no language had a text; the row then holds the ID alone.
  rows.Add(row);
}

}  // namespace

// Fills a table that must already exist: the other writers below call CreateTable first, this one
// does not. The sources are merged into one map before any row is written, which gives one row per
// ID, in key order.
void WriteTranslations(SqliteDb& db, const std::vector<Language>& langs,
                       const std::map<std::string, TextEntry>& texts, TDateTime date) {
  const TableDef table = TranslationsTable(langs);
  RowWriter rows(db, table);
  // A copy, because the shared map is const and must stay as it is for later calls. Its entries go
  // in first and so win over the three sources that follow.
  std::map<std::string, TextEntry> all = UiTexts();
  // emplace leaves an existing key alone, so order is priority: user interface, registered texts,
  // data sheet, program texts. If texts holds "Description", the entry from UiTexts stays; if it
  // holds "Seite", that one is used instead of the data sheet's. Assigning with [] would turn this
  // order round.
  for (const auto& [k, v] : texts) all.emplace(k, v);
  for (const auto& [k, v] : DataSheetTexts()) all.emplace(k, v);
  for (const auto& [k, v] : ProgramTexts()) all.emplace(k, v);
  for (const auto& [key, e] : all) WriteTranslationRow(rows, langs, key, e, date);
}

// Creates the table and fills it from its own short list plus the data sheet texts. UiTexts and
// ProgramTexts are not merged in, so a key found in those alone does not appear in this table.
void WriteLangStr(SqliteDb& db, const std::vector<Language>& langs, TDateTime date) {
  const TableDef table = TranslationsTable(langs);
  CreateTable(db, table);
  RowWriter rows(db, table);
  // Local entries take precedence over the data sheet's. "Bezeichnung" reads "Description" in
  // English here, though DataSheetTexts says "Designation"; dropping the local entry would bring
  // that text back.
  const std::map<std::string, TextEntry> ui{
      {"$T_OK", {"OK", "OK"}},
      {"$T_Cancel", {"Abbrechen", "Cancel"}},
      {"$T_Search", {"Suchen", "Search"}},
      {"$T_Project", {"Projekt", "Project"}},
      // the shortcut list's mouse rows (its command rows say what the menus say)
      {"$T_SCMoveOnSysCurve",
       {"Betriebspunkt auf der Anlagenkennlinie verschieben",
        "Move the operating point on the system curve"}},
      {"$T_SCMoveOnSpeedCurve",
       {"Betriebspunkt auf der Drehzahlkurve verschieben",
        "Move the operating point on the speed curve"}},
      {"$T_SCBetriebspunkt", {"Betriebspunkt setzen", "Set the operating point"}},
      {"DieTastenkürzel", {"Die Tastenkürzel", "The shortcuts"}},
      {"DasTastenkürzel", {"Tastenkürzel", "Shortcut"}},
      {"Bezeichnung", {"Bezeichnung", "Description"}},
      {"Strg", {"Strg", "Ctrl"}},
      {"Umschalt", {"Umschalt", "Shift"}},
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
  std::map<std::string, TextEntry> all = ui;
  for (const auto& [k, v] : DataSheetTexts()) all.emplace(k, v);
  for (const auto& [key, e] : all) WriteTranslationRow(rows, langs, key, e, date);
}

// Creates the named table and writes one row per text, even if the text is empty in both
// languages. textType applies to the whole call, so texts of different types need separate calls.
void WriteBlockTexts(SqliteDb& db, const std::string& tableName, const std::vector<Language>& langs,
                     const std::map<std::string, TextEntry>& texts, const std::string& textType,
                     TDateTime date) {
  const TableDef table = BlockTextTable(tableName, langs);
  CreateTable(db, table);
  RowWriter rows(db, table);
  for (const auto& [key, e] : texts) {
    // The description is the first line of the German text: "Dachventilator" with "mit EC-Motor"
    // on the next line gives "Dachventilator". Without a line break find returns npos and substr
    // takes the whole text. An empty textType is stored as a null value, not as an empty string.
    std::vector<std::pair<std::string, Value>> row{
        {"Kennung", key},
        {"Beschreibung", e.de.substr(0, e.de.find('\n'))},
        {"dontTranslate", false},
        {"Version", 1},
        {"TextType", textType.empty() ? Value() : Value(textType)}};
    for (const auto& l : langs) {
      // The last branch yields a temporary, so the whole expression is a copy; binding it to a
      // const reference keeps it alive to the end of the loop pass. Unlike in WriteTranslationRow,
      // no French text is derived.
      const std::string& text = l.shortCut == "de"   ? e.de
                                : l.shortCut == "en" ? e.en
                                                     : std::string();
      // Tested on the plain text, before conversion, because RTF markup around an empty text may
      // no longer be empty.
      if (text.empty()) continue;
      row.emplace_back(l.shortCut, ToRtf(text));
      row.emplace_back(l.shortCut + "_Date", DateColumnValue(date));
    }
    rows.Add(row);
  }
}

// Writes a fixed set of entries with German and English texts; the column names are fixed, so
// there is no language list to pass. HistoryTable must define each column named in the rows.
void WriteHistory(SqliteDb& db, TDateTime date) {
  const TableDef table = HistoryTable();
  CreateTable(db, table);
  RowWriter rows(db, table);
  // pdf must point to a string, empty if there is no document, since its first character is read
  // below. daysAgo counts back from the date given, so a positive number lies in the past.
  struct Entry {
    int daysAgo;
    const char* de;
    const char* en;
    const char* pdf;
    const char* author;
  };
  // Newest first. Ages are relative, so the list moves with the date argument: with 31 March, the
  // entry aged 3 is dated 28 March and the one aged 0 has that very day.
  const Entry entries[] = {
      {0, "Keine Neuerungen.", "Nothing new.", "", "Zephra10"},
      {3, "Neue EC-Dachventilatoren.", "New EC roof fans.", "LNG_History_Roof.pdf",
       "Produktmanagement"},
      {45, "Aktualisierte ErP-Daten.", "Updated ErP data.", "", "Datenpflege"},
      {200, "Neue Baureihe Ventilatorwände.", "New fan grid series.", "History_Grid.pdf",
       "Produktmanagement"},
  };
  for (const auto& e : entries) {
    // The minus sign turns an age into the day offset DateIso expects. An empty file name is
    // stored as a null value, and both texts are converted to RTF as in WriteBlockTexts.
    rows.Add({{"Datum", DateIso(date, -e.daysAgo)},
              {"de", ToRtf(e.de)},
              {"en", ToRtf(e.en)},
              {"Info_PDF", *e.pdf ? Value(e.pdf) : Value()},
              {"Icon", "hist_info.png"},
              {"Bearbeiter", e.author}});
  }
}

}  // namespace zephra::catgen
