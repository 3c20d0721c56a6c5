// Consistency of the generated default catalogue: joins, references, physics, texts, ErP.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "tests/tools/catgen/catalogue_db_fixture.h"
#include "tools/catgen/analytic_family.h"

namespace zephra::test {
namespace {

// GoogleTest creates a fresh fixture object for each TEST_F, so every test here works with its own
// CatalogueDb member and takes nothing over from the test before it.
class CatalogueConsistency : public ::testing::Test {
 protected:
  // A program text in the language's column; a text without a row is shown as it is.
  std::string Shown(const std::string& text, const char* language) const {
    // A column name cannot be bound as a parameter, so the language is spliced in as a quoted
    // identifier while the text itself is bound. An empty cell falls back to the text just as a
    // missing row does.
    const auto rows =
        db.Query(std::string("SELECT \"") + language + "\" FROM Translations WHERE ID = ?", {text});
    return rows.empty() || rows[0][0].text.empty() ? text : rows[0][0].text;
  }

  CatalogueDb db{DataDir() / "ZephraDB.db"};
};

// These are inner joins throughout: a type row appears once for every combination of matching
// rows, and drops out when Nenndaten, Kategorien or Platzbedarf has no match for it.
const char* kSearchJoin =
    "FROM ((Typdaten INNER JOIN Nenndaten ON Typdaten.NomData = Nenndaten.Kennung) INNER JOIN "
    "Kategorien ON "
    "(Typdaten.Serie_ID = Kategorien.SerieID) AND (Typdaten.SubKategorie = Kategorien.SubCat) AND "
    "(Typdaten.MainKategorie = Kategorien.MainCat)) INNER JOIN Platzbedarf ON Typdaten.vtyp = "
    "Platzbedarf.vtyp";

TEST_F(CatalogueConsistency, SearchJoinReachesEveryTypeWithNominalData) {
  // Counted without the join, as the figure to hold it against. A type lacking its Kategorien or
  // Platzbedarf row would lower the join's count below this, and a repeated key in a joined table
  // would raise it.
  const double withNominal =
      db.Number("SELECT COUNT(*) FROM Typdaten WHERE NomData IN (SELECT Kennung FROM Nenndaten)");
  EXPECT_EQ(db.Number(std::string("SELECT COUNT(*) ") + kSearchJoin), withNominal);
  // exactly the one tree-only type has no nominal data
  EXPECT_EQ(db.Number("SELECT COUNT(*) FROM Typdaten") - withNominal, 1);
  // every type hangs in the tree: a series row and its sub and main rows
  EXPECT_EQ(
      db.Number(
          "SELECT COUNT(*) FROM Typdaten t WHERE NOT EXISTS (SELECT 1 FROM Kategorien k WHERE "
          "k.Cat_ID = t.MainKategorie || '.' || t.SubKategorie || '.' || t.Serie_ID) OR NOT EXISTS "
          "(SELECT 1 FROM Kategorien k WHERE k.Cat_ID = t.MainKategorie || '.' || t.SubKategorie "
          "|| '.0') "
          "OR NOT EXISTS (SELECT 1 FROM Kategorien k WHERE k.Cat_ID = t.MainKategorie || '.0.0')"),
      0);
}

TEST_F(CatalogueConsistency, MainCategoriesOneToTenEachHoldTypes) {
  for (int m = 1; m <= 10; ++m) {
    // Main rows carry zeros for sub category and series, so main category 3 is looked up as
    // "3.0.0". Exactly one row is required: a missing and a doubled main row both fail.
    EXPECT_EQ(
        db.Number("SELECT COUNT(*) FROM Kategorien WHERE Cat_ID = ?", {std::to_string(m) + ".0.0"}),
        1)
        << m;
    EXPECT_GT(
        db.Number("SELECT COUNT(*) FROM Typdaten WHERE MainKategorie = ?", {std::to_string(m)}), 0)
        << m;
  }
  // every series row has at least one type
  EXPECT_EQ(db.Number("SELECT COUNT(*) FROM Kategorien k WHERE SerieID > 0 AND NOT EXISTS (SELECT "
                      "1 FROM Typdaten t "
                      "WHERE t.MainKategorie = k.MainCat AND t.SubKategorie = k.SubCat AND "
                      "t.Serie_ID = k.SerieID)"),
            0);
}

// Each statement lists rows whose reference has no target.
TEST_F(CatalogueConsistency, ReferencedKeysExist) {
  // The label goes into the failure message; the statement selects the offending rows, so an empty
  // result is the passing case.
  struct Check {
    const char* what;
    const char* sql;
  };
  // The target of LineField depends on MotorID: 0 points into Kennlinien, a positive value into
  // DL_Kennlinie. Keys stored with the text PREFIX are looked up with LG90 in its place, so
  // "PREFIX-1" must exist as "LG90-1". ZusatzDL values containing ";" and drawings ending in
  // ".png" are left out, as they are not single keys of the tables searched here.
  const Check checks[] = {
      {"measured curves",
       "SELECT vtyp FROM Typdaten WHERE MotorID = 0 AND LineField NOT IN (SELECT Kennung FROM "
       "Kennlinien)"},
      {"dimensionless data",
       "SELECT vtyp FROM Typdaten WHERE MotorID > 0 AND LineField NOT IN (SELECT Kennung FROM "
       "DL_Kennlinie)"},
      {"curve points",
       "SELECT ID FROM Kennlinien k WHERE NOT EXISTS (SELECT 1 FROM KennlinienPkte p WHERE p.ID = "
       "k.ID AND p.Kennung = k.Kennung)"},
      {"sound data",
       "SELECT vtyp FROM Typdaten WHERE NoiseData NOT IN (SELECT Kennung FROM Schallpunkte)"},
      {"defined areas",
       "SELECT vtyp FROM Typdaten WHERE DefinedArea IS NOT NULL AND DefinedArea NOT IN (SELECT "
       "FKennung FROM Def_BereichePkte)"},
      {"variants",
       "SELECT t.vtyp FROM Typdaten t WHERE NOT EXISTS (SELECT 1 FROM Varianten v WHERE v.vtyp = "
       "t.vtyp AND v.Frequenz = t.Frequenz AND v.MotHst = t.MotorID)"},
      {"IEC motors of variants",
       "SELECT VarID FROM Varianten v WHERE MotHst > 0 AND MotHst < 100 AND NOT EXISTS (SELECT 1 "
       "FROM MOTOR m WHERE m.Frequenz = v.MotFreq AND m.Polzahl = v.MotPol AND m.NennLeistung = "
       "v.MotPow AND m.Baugroesse = v.MotBG AND m.Bauform = v.MotBF AND m.Herst_Kennung = "
       "v.MotHst)"},
      {"motor series",
       "SELECT DB_ID FROM MOTOR WHERE Herst_Kennung NOT IN (SELECT Herst_Kennung FROM "
       "Motor_Kennungen)"},
      {"motor articles",
       "SELECT DB_ID FROM MOTOR WHERE ArtNr NOT IN (SELECT Artikelnummer FROM Artikel) OR ArtNr "
       "NOT IN (SELECT ArtNo FROM ZubDoku)"},
      {"efficiency polynomials",
       "SELECT DB_ID FROM MOTOR WHERE CalcEta <> 0 AND HtDef NOT IN (SELECT HtID FROM "
       "Motor_HtDef)"},
      {"accessory lists",
       "SELECT VarID FROM Varianten WHERE AccID_Basic IS NOT NULL AND replace(AccID_Basic, "
       "'PREFIX', 'LG90') NOT IN (SELECT AccID FROM Zubehoer)"},
      {"accessory articles",
       "SELECT AccArtNr FROM Zubehoer WHERE AccArtNr NOT IN (SELECT Artikelnummer FROM Artikel) OR "
       "AccArtNr NOT IN (SELECT ArtNo FROM ZubDoku)"},
      {"fan lists",
       "SELECT VarID FROM Varianten WHERE Ventilatoren IS NOT NULL AND Ventilatoren NOT IN (SELECT "
       "VentID FROM Ventilatoren)"},
      {"linked variants",
       "SELECT VarID FROM Varianten WHERE LinkedID > 0 AND LinkedID NOT IN (SELECT VarID FROM "
       "Varianten)"},
      {"drawing overlays",
       "SELECT VarID FROM Varianten WHERE DrawingFile NOT LIKE '%.png' AND replace(DrawingFile, "
       "'PREFIX', 'LG90') NOT IN (SELECT Drawing_ID FROM DrawingData)"},
      {"air-curtain data",
       "SELECT VarID FROM Varianten WHERE TLSType IS NOT NULL AND TLSType NOT IN (SELECT Typ FROM "
       "TLS_Steps)"},
      {"additional files",
       "SELECT vtyp FROM Typdaten WHERE ZusatzDL NOT LIKE '%;%' AND ZusatzDL NOT IN (SELECT "
       "Kennung FROM Add_Files)"},
      {"second data sets",
       "SELECT vtyp FROM Typdaten t WHERE Connect_vTyp IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
       "Typdaten c WHERE c.vtyp = t.Connect_vTyp AND c.Frequenz = t.Connect_Frequenz AND c.MotorID "
       "= t.Connect_MotorID)"},
      {"belt-drive fan data",
       "SELECT vtyp FROM Typdaten WHERE Riementrieb <> 0 AND vtyp NOT IN (SELECT Ventilatortyp "
       "FROM RT_VentilatorDaten WHERE Bauform = 'LG90') OR Riementrieb <> 0 AND vtyp NOT IN "
       "(SELECT vTyp FROM RT_Lagerberechnung)"},
      {"fan article files",
       "SELECT ArtNo FROM ZubDoku INNER JOIN Artikel ON Artikelnummer = ArtNo WHERE Artikeltyp = 1 "
       "AND ZusatzDL "
       "NOT LIKE '%;%' AND ZusatzDL NOT IN (SELECT Kennung FROM Add_Files)"},
      {"accessory files",
       "SELECT ArtNo FROM ZubDoku INNER JOIN Artikel ON Artikelnummer = ArtNo WHERE Artikeltyp = 0 "
       "AND ZusatzDL "
       "NOT LIKE '%;%' AND ZusatzDL NOT IN (SELECT Kennung FROM AccAdd_Files)"},
      {"pulley bushes",
       "SELECT Buchse FROM RT_Scheiben WHERE Buchse NOT IN (SELECT Bezeichnung FROM RT_Buchse)"},
      {"motor pulleys",
       "SELECT DB_ID FROM MOTOR WHERE Herst_Kennung = 3 AND Wellendurchmesser NOT IN (SELECT Welle "
       "FROM RT_Scheiben)"},
      {"fan pulleys",
       "SELECT Ventilatortyp FROM RT_VentilatorDaten WHERE DVentiWelle NOT IN (SELECT Welle FROM "
       "RT_Scheiben)"},
      {"belt-drive frames",
       "SELECT Ventilatortyp FROM RT_VentilatorDaten WHERE MotorBG NOT IN (SELECT Baugroesse FROM "
       "MOTOR WHERE "
       "Herst_Kennung = 3)"},
      {"belt surcharges",
       "SELECT nk FROM RT_Nennleistung n WHERE NOT EXISTS (SELECT 1 FROM RT_Zuschlag z WHERE "
       "z.Drehzahl = n.nk AND "
       "z.Riementyp = n.Riementyp)"},
      {"length factors",
       "SELECT r.Riementyp FROM RT_Riemen r WHERE NOT EXISTS (SELECT 1 FROM RT_Laengenfaktor l "
       "WHERE l.Wirklaenge = "
       "r.Riemenlänge AND l.Riementyp = r.Riementyp)"},
      {"archived types",
       "SELECT OldvType FROM vTypeArchiv WHERE NewvType NOT IN (SELECT vtyp FROM Typdaten)"},
      {"price column",
       "SELECT ID FROM Currency_Data WHERE DBColumn NOT IN (SELECT name FROM "
       "pragma_table_info('Artikel'))"},
  };
  // EXPECT rather than ASSERT, so one broken reference does not hide the results of the checks
  // after it.
  for (const auto& c : checks) EXPECT_TRUE(db.Query(c.sql).empty()) << c.what;
}

// The IEC motor box offers the motor series of AllowedIEC; the program then loads the
// type row with that MotorID, so every IEC type has one row per allowed series.
TEST_F(CatalogueConsistency, EveryAllowedMotorSeriesHasItsTypeRows) {
  // The comparison with '' also drops rows whose AllowedIEC is NULL, since a comparison with NULL
  // is not true in SQL.
  const auto series = db.Query(
      "SELECT MainCat, SubCat, SerieID, AllowedIEC FROM Kategorien WHERE AllowedIEC <> ''");
  // Without this the loops below would pass on a catalogue that has no such series at all.
  ASSERT_FALSE(series.empty());
  for (const auto& s : series) {
    const std::vector<std::string> keys{s[0].text, s[1].text, s[2].text};
    // Shared by the two statements below. Its three placeholders come first in both, which is why
    // the type and motor id are appended to a copy of the keys, in that order.
    const char* inSeries =
        " FROM Typdaten WHERE MainKategorie = ? AND SubKategorie = ? AND Serie_ID = ?";
    for (const auto& t : db.Query(std::string("SELECT DISTINCT vtyp") + inSeries, keys)) {
      // Wrapped in separators so that the search for ";" succeeds for the last id too. With "1;3"
      // the string is ";1;3;": pos 1 finds the mark at 2 and cuts "1", pos 3 finds the mark at 4
      // and cuts "3", and pos 5 equals the size and ends the loop.
      std::string ids = ";" + s[3].text + ";";
      for (size_t pos = 1; pos < ids.size(); pos = ids.find(';', pos) + 1) {
        const std::string id = ids.substr(pos, ids.find(';', pos) - pos);
        auto params = keys;
        params.push_back(t[0].text);
        params.push_back(id);
        // Both a missing row and a second row for the same type and motor series fail here.
        EXPECT_EQ(
            db.Number(std::string("SELECT COUNT(*)") + inSeries + " AND vtyp = ? AND MotorID = ?",
                      params),
            1)
            << t[0].text << " motor series " << id;
      }
    }
  }
  // The opposite direction: no IEC type row may carry a MotorID that its series does not allow.
  // The separators around both sides make whole ids match, so MotorID 1 is not found in the list
  // "10;3", which is searched as ";10;3;".
  EXPECT_EQ(
      db.Number("SELECT COUNT(*) FROM Typdaten t INNER JOIN Kategorien k ON k.MainCat = "
                "t.MainKategorie AND "
                "k.SubCat = t.SubKategorie AND k.SerieID = t.Serie_ID WHERE t.Motortyp = 'IEC' AND "
                "';' || k.AllowedIEC || ';' NOT LIKE '%;' || t.MotorID || ';%'"),
      0);
}

// The motor box names each motor series by its caption; a caption that names an efficiency
// class (IE1 to IE4, in either language) holds motors of that class only.
// A type row names one supply voltage wherever it is shown: the voltage variant ("3x460V
// 60Hz") of the tree, the display text, the nominal data and the search voltage, and the
// IEC motors of its variants, from which the searches take theirs.
TEST_F(CatalogueConsistency, EveryTypeRowHasOneVoltage) {
  // The first column is put together as a label for the failure messages. Types without nominal
  // data drop out through the inner join.
  const auto rows = db.Query(
      "SELECT t.vtyp || ' ' || t.Frequenz || ' M' || t.MotorID, t.Motortyp, t.Spg_Variante, "
      "t.Typanzeige, t.SuchSpg, n.NennSpg1, n.VoltAtIN1 FROM Typdaten t INNER JOIN Nenndaten n "
      "ON n.Kennung = t.NomData");
  ASSERT_GT(rows.size(), 50u);
  for (const auto& r : rows) {
    const std::string& variant = r[2].text;
    // The voltage is what stands between the "x" and the "V " of the variant. In "3x460V 60Hz"
    // these are at positions 1 and 5, so three characters from position 2 are cut: "460".
    const std::size_t x = variant.find('x'), v = variant.find("V ");
    ASSERT_TRUE(x != std::string::npos && v != std::string::npos) << r[0].text << ": " << variant;
    const std::string volts = variant.substr(x + 1, v - x - 1);
    // The display text must end in the voltage after its last "~", such as "~460V". If there is no
    // "~", rfind returns npos, adding 1 wraps to 0, and the whole text is compared.
    EXPECT_EQ(r[3].text.substr(r[3].text.rfind('~') + 1), volts + "V") << r[0].text;
    EXPECT_EQ(r[6].text, volts) << r[0].text;
    if (r[1].text == "EC") continue;  // rated for a range, searched by it
    EXPECT_EQ(r[5].text, volts) << r[0].text;
    EXPECT_EQ(r[4].text, volts) << r[0].text;
  }
  // Finds the motors of the variants through their full key (series, frequency, poles, power,
  // frame size, mounting) and selects those whose voltage differs from the type row's. The "x"
  // before and the "V " after the number in the pattern make the whole number count: a motor of 60
  // V does not match "3x460V 60Hz".
  const auto motors = db.Query(
      "SELECT DISTINCT t.vtyp || ' ' || t.Frequenz || ' M' || t.MotorID || ': ' || t.Spg_Variante "
      "|| ', motor ' || m.Spannung || ' V' FROM Typdaten t INNER JOIN Varianten v ON v.vtyp = "
      "t.vtyp AND v.Frequenz = t.Frequenz AND v.MotHst = t.MotorID INNER JOIN MOTOR m ON "
      "m.Herst_Kennung = v.MotHst AND m.Frequenz = v.MotFreq AND m.Polzahl = v.MotPol AND "
      "m.NennLeistung = v.MotPow AND m.Baugroesse = v.MotBG AND m.Bauform = v.MotBF WHERE "
      "t.Spg_Variante NOT LIKE '%x' || m.Spannung || 'V %'");
  // Each row is already the complete message, so any row at all is a failure.
  for (const auto& r : motors) ADD_FAILURE() << r[0].text;
}

TEST_F(CatalogueConsistency, MotorSeriesCaptionsNameTheClassOfTheirMotors) {
  // Grouping by series and class gives one row per class found in a series. A series that mixes
  // classes therefore returns several rows, and if its caption names a class, at least one of them
  // fails below.
  const auto rows = db.Query(
      "SELECT k.Herst_Kennung, t.de, t.en, m.Effizienzklasse, COUNT(*) FROM Motor_Kennungen k "
      "INNER JOIN Translations t ON t.ID = k.Caption INNER JOIN MOTOR m ON m.Herst_Kennung = "
      "k.Herst_Kennung GROUP BY k.Herst_Kennung, m.Effizienzklasse");
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    for (const std::string& caption : {r[1].text, r[2].text}) {
      for (const char* cls : {"IE1", "IE2", "IE3", "IE4"}) {
        // A caption that names no class makes no promise and is passed over. One that names two
        // classes cannot pass, as the row's single class would have to equal both.
        if (caption.find(cls) == std::string::npos) continue;
        EXPECT_EQ(r[3].text, cls) << "series " << r[0].text << " \"" << caption << "\" holds "
                                  << r[4].text << " motors of class " << r[3].text;
      }
    }
  }
}

TEST_F(CatalogueConsistency, TextKeysOfTypesHaveTheirTexts) {
  // The texts lie in database files of their own, so their keys are read into sets and compared
  // here instead of being joined in SQL.
  CatalogueDb kb(DataDir() / "TxtSDesc.db"), desc(DataDir() / "TxtDesc.db"),
      tender(DataDir() / "TxtTender.db");
  std::set<std::string> kbKeys, piKeys, atKeys;
  for (const auto& r : kb.Query("SELECT Kennung FROM TexteKB")) kbKeys.insert(r[0].text);
  for (const auto& r : desc.Query("SELECT Kennung FROM ProductInfos")) piKeys.insert(r[0].text);
  for (const auto& r : tender.Query("SELECT Kennung FROM TexteA")) atKeys.insert(r[0].text);
  // Both keys are required of every type row, each in its own table: KurzBeschreibung in TexteKB,
  // Beschreibung in ProductInfos.
  for (const auto& r : db.Query("SELECT KurzBeschreibung, Beschreibung FROM Typdaten")) {
    EXPECT_TRUE(kbKeys.count(r[0].text)) << r[0].text;
    EXPECT_TRUE(piKeys.count(r[1].text)) << r[1].text;
  }
  // UNION removes duplicates, so a tender text shared by many variants is checked once. Rows of
  // ZubDoku may go without a text; for variants there is no such exception.
  for (const auto& r : db.Query("SELECT DISTINCT AText FROM Varianten UNION SELECT AText_Kennung "
                                "FROM ZubDoku WHERE AText_Kennung IS NOT NULL")) {
    EXPECT_TRUE(atKeys.count(r[0].text)) << r[0].text;
  }
  for (const auto& r :
       db.Query("SELECT KBText_Kennung FROM ZubDoku WHERE KBText_Kennung IS NOT NULL")) {
    EXPECT_TRUE(kbKeys.count(r[0].text)) << r[0].text;
  }
}

TEST_F(CatalogueConsistency, EveryLangIdHasATranslation) {
  // Most keys are stored as they are, but two kinds are put together from a prefix and a number: a
  // release with LangID 1031 needs the text "$T_Lang1031", and ERPState 5 needs "$T_ERPState5".
  // Variants marked NOID, in upper or lower case, need no text.
  const char* sql =
      "SELECT LangID FROM Artikel UNION SELECT LangID FROM Varianten WHERE upper(LangID) <> 'NOID' "
      "UNION SELECT LangID FROM Add_Files UNION SELECT LangID FROM AccAdd_Files UNION SELECT "
      "Caption FROM "
      "Motor_Kennungen UNION SELECT '$T_Lang' || LangID FROM Releases UNION SELECT '$T_ERPState' "
      "|| ERPState FROM "
      "ERP_States";
  for (const auto& r : db.Query(sql)) {
    // Exactly one row must match, so an id entered twice fails as well as one that is missing or
    // has no German text.
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM Translations WHERE ID = ? AND de <> ''", {r[0].text}),
              1)
        << r[0].text;
  }
  // category texts and currency names are found by their German text
  for (const auto& r :
       db.Query("SELECT Cat_Text FROM Kategorien UNION SELECT Bezeichnung FROM Currency_Data")) {
    // Here the German text is the key, and several ids may share it, so one or more rows are
    // accepted as long as an English text is there.
    EXPECT_GE(db.Number("SELECT COUNT(*) FROM Translations WHERE de = ? AND en <> ''", {r[0].text}),
              1)
        << r[0].text;
  }
}

// One thing, one term in each language: the article number, "Art.-Nr." in German, reads
// alike in every English caption (the view's lists, the comparison, the cross reference,
// the project), and the unit pairs of the options and the operating-point dialog name the
// units as the program shows them everywhere else.
TEST_F(CatalogueConsistency, OneTermForTheArticleNumberAndTheUnits) {
  // Collects the distinct English renderings. A trailing colon is cut off first, so the caption
  // with a colon and the one without count as the same term.
  std::set<std::string> articleNumber;
  for (const char* german : {"Art.-Nr.", "Art.-Nr.:"})
    for (const auto& r : db.Query("SELECT DISTINCT en FROM Translations WHERE de = ?", {german})) {
      std::string english = r[0].text;
      if (!english.empty() && english.back() == ':') english.pop_back();
      articleNumber.insert(english);
    }
  // Comparing whole sets catches a second term beside the expected one, and also fails if no
  // translation was found.
  EXPECT_EQ(articleNumber, std::set<std::string>{"Art. no."});

  // Each entry is a pair caption followed by its two units. What is shown for the caption must
  // equal the two units as shown, joined by a blank, so renaming a unit in Translations means
  // changing the pair captions that contain it.
  const std::array<std::array<const char*, 3>, 3> pairs = {
      {{"m³/h Pa", "m³/h", "Pa"}, {"cfm inWG", "cfm", "inWG"}, {"l/s Pa", "l/s", "Pa"}}};
  for (const char* language : {"de", "en"})
    for (const auto& [caption, flow, pressure] : pairs)
      EXPECT_EQ(Shown(caption, language), Shown(flow, language) + " " + Shown(pressure, language))
          << caption << " in " << language;
}

// The questions before unsaved work goes come for a file saved before and changed since
// too: their English does not say that it was never saved.
TEST_F(CatalogueConsistency, UnsavedWorkQuestionsFitAFileSavedBefore) {
  // Tests for the absence of one phrase and leaves the rest of the English wording free.
  for (const char* question : {"Projekt wurde noch nicht gespeichert.",
                               "Laufzeitberechnung wurde noch nicht gespeichert."})
    EXPECT_EQ(Shown(question, "en").find("not been saved yet"), std::string::npos) << question;
}

TEST_F(CatalogueConsistency, LanguagesCoverTheFallbacks) {
  const auto rows = db.Query("SELECT LangID, Released, ShortCut FROM Releases ORDER BY IDPos");
  // Maps LangID to the released flag and the ShortCut, which is also the name of the language's
  // column in Translations.
  std::map<int, std::pair<bool, std::string>> langs;
  for (const auto& r : rows) langs[static_cast<int>(r[0].number)] = {r[1].number != 0, r[2].text};
  // Must come before the operator[] lookups below, which would otherwise insert a missing language
  // as an unreleased one and change the counts that follow.
  ASSERT_TRUE(langs.count(1031) && langs.count(1033));
  EXPECT_TRUE(langs[1031].first && langs[1033].first);
  int releasedEmpty = 0, unreleased = 0;
  for (const auto& [id, l] : langs) {
    if (!l.first) ++unreleased;
    // The released flag is tested first, so the column of an unreleased language is not queried.
    // The count is 0 when the language has a column without a single text in it.
    if (l.first &&
        db.Number("SELECT COUNT(*) FROM Translations WHERE \"" + l.second + "\" <> ''") == 0)
      ++releasedEmpty;
  }
  // The catalogue has to keep one language of each kind: one not released, and one released but
  // without any texts. Adding another of either kind means adjusting these counts.
  EXPECT_EQ(unreleased, 1);
  EXPECT_EQ(releasedEmpty, 1);
  // Exactly one text is left with German but no English. Any further text added without its
  // English raises the count and fails here.
  EXPECT_EQ(
      db.Number("SELECT COUNT(*) FROM Translations WHERE de <> '' AND (en IS NULL OR en = '')"), 1);
}

// Point i of every curve of a type lies at the same flow number; between curves the fan
// laws must hold for the speed each point carries: Q ∝ n, p ∝ n², P ∝ n³.
TEST_F(CatalogueConsistency, CurvePointsObeyTheFanLawsBetweenSpeeds) {
  // The order by Pos matters: points are matched across curves by their index in the vectors
  // filled below.
  const auto rows = db.Query(
      "SELECT p.Kennung, p.ID, p.Pos, Volumenstrom, Stat_Druck, Drehzahl, P_Ges FROM "
      "KennlinienPkte p "
      "ORDER BY p.Kennung, p.ID, p.Pos");
  struct Point {
    double q, p, n, power;
  };
  // Curve key, then curve ID, then the points of that curve in their order.
  std::map<std::string, std::map<int, std::vector<Point>>> curves;
  for (const auto& r : rows)
    curves[r[0].text][static_cast<int>(r[1].number)].push_back(
        {r[3].number, r[4].number, r[5].number, r[6].number});
  ASSERT_GT(curves.size(), 20u);
  // Allows a difference of one percent of the larger magnitude: 100 and 101 agree, 100 and 102 do
  // not.
  auto near = [](double a, double b) {
    return std::fabs(a - b) <= 0.01 * std::max(std::fabs(a), std::fabs(b)) + 1e-9;
  };
  int compared = 0;
  for (const auto& [key, byId] : curves) {
    // The map is sorted, so the reference is the curve with the lowest ID. It is also the first
    // one visited below and is compared with itself, which checks its speeds before they serve as
    // divisors for the other curves.
    const auto& ref = byId.begin()->second;
    for (const auto& [id, pts] : byId) {
      // Has to stop the test on a mismatch, because ref is indexed with the positions of pts.
      ASSERT_EQ(pts.size(), ref.size()) << key;
      for (size_t i = 0; i < pts.size(); ++i) {
        const Point& a = ref[i];
        const Point& b = pts[i];
        ASSERT_GT(b.n, 0) << key;
        // Dividing by the speed removes it from the comparison: 3000 at speed 1000 and 6000 at
        // speed 2000 both give 3. Pressure is divided by the square in the same way, so 100 and
        // 400 at these speeds agree.
        EXPECT_TRUE(near(a.q / a.n, b.q / b.n)) << key << " flow at point " << i;
        EXPECT_TRUE(near(a.p / (a.n * a.n), b.p / (b.n * b.n)))
            << key << " pressure at point " << i;
        EXPECT_TRUE(near(a.power / (a.n * a.n * a.n), b.power / (b.n * b.n * b.n)))
            << key << " power at point " << i;
        ++compared;
      }
    }
  }
  // A lower limit on the work done, so the test cannot pass on nearly empty curve data. The
  // comparisons of the reference with itself are included in the count.
  EXPECT_GT(compared, 1000);
}

TEST_F(CatalogueConsistency, AnalyticFamilyMatchesItsFormula) {
  using namespace zephra::catgen;
  const auto rows = db.Query(
      "SELECT Volumenstrom, Stat_Druck, Drehzahl, P_Ges, CurveParam FROM Typdaten t INNER JOIN "
      "Kennlinien k ON "
      "k.Kennung = t.LineField INNER JOIN KennlinienPkte p ON p.ID = k.ID AND p.Kennung = "
      "k.Kennung WHERE t.vtyp = ? "
      "AND t.Frequenz = ? AND t.MotorID = ?",
      {kAnalyticType, kAnalyticFrequency, std::to_string(kAnalyticMotorId)});
  // The join must deliver each point of each speed once: a duplicate Kennlinien row would multiply
  // the result, a missing curve would shorten it.
  ASSERT_EQ(rows.size(), std::size(kAnalyticSpeeds) * kAnalyticPoints);
  std::set<double> speeds;
  for (const auto& r : rows) {
    const double q = r[0].number, dp = r[1].number, n = r[2].number, p = r[3].number;
    // The speed is stored twice, with the point and as the parameter of its curve, and the two
    // must agree.
    EXPECT_DOUBLE_EQ(n, r[4].number);
    speeds.insert(n);
    // Where the formula falls below zero the catalogue stores 0. The tolerance is a thousandth of
    // the pressure at zero flow, so it stays the same along a curve and does not shrink to nothing
    // where the pressure does: with 800 Pa at zero flow it is 0.8 Pa throughout.
    EXPECT_NEAR(dp, std::max(0.0, AnalyticPressurePa(q, n)), 1e-3 * AnalyticPressurePa(0, n));
    EXPECT_NEAR(p, AnalyticPowerKw(q, n), 1e-5 * AnalyticPowerKw(0, n) + 1e-6);
  }
  EXPECT_EQ(speeds.size(), std::size(kAnalyticSpeeds));
  // a point in the field is reached at the speed the formula gives
  const double n = AnalyticSpeedFor(3000, 500);
  // Puts the speed found for flow 3000 and pressure 500 back into the pressure formula, which must
  // return the 500 it started from.
  EXPECT_NEAR(AnalyticPressurePa(3000, n), 500, 1e-9);
  // The speed has to lie strictly between the entries 0 and 4 of the speed table, so shortening or
  // reordering that table affects these two lines.
  EXPECT_GT(n, kAnalyticSpeeds[0]);
  EXPECT_LT(n, kAnalyticSpeeds[4]);
}

// The targets of Regulation (EU) 327/2011 (fan categories) and 1253/2014 (type 8) as
// the catalogue must carry them: Y·ln(P) − Z + N per band.
TEST_F(CatalogueConsistency, ErpBandsEqualTheRegulationsFormulas) {
  // One power band of a fan category: upTo is its upper limit in kW, and n1 and n2 belong to the
  // first and second target. Both targets share y and z here, while the table stores a pair for
  // each.
  struct Band {
    int type;
    double upTo, y, z, n1, n2;
  };
  // Compared with the table by index, so the entries must stay sorted by type and then by upper
  // limit, as the query sorts its rows.
  const Band expected[] = {
      {1, 10, 2.74, 6.33, 36, 40},  {1, 500, 0.78, 1.88, 36, 40}, {2, 10, 2.74, 6.33, 50, 58},
      {2, 500, 0.78, 1.88, 50, 58}, {3, 10, 2.74, 6.33, 37, 44},  {3, 500, 0.78, 1.88, 37, 44},
      {4, 10, 2.74, 6.33, 42, 49},  {4, 500, 0.78, 1.88, 42, 49}, {5, 10, 4.56, 10.5, 58, 62},
      {5, 500, 1.10, 2.60, 58, 62}, {6, 10, 4.56, 10.5, 58, 61},  {6, 500, 1.10, 2.60, 58, 61},
      {7, 10, 4.56, 10.5, 61, 64},  {7, 500, 1.10, 2.60, 61, 64}, {8, 30, 6.2, 0, 35, 42},
      {8, 1000, 0, -21.1, 35, 42},  {9, 10, 4.56, 10.5, 47, 50},  {9, 500, 1.10, 2.60, 47, 50}};
  const auto rows = db.Query(
      "SELECT ErP_Type, UpTo_KW, N1, Y1, Z1, N2, Y2, Z2 FROM ErP_Values ORDER BY ErP_Type, "
      "UpTo_KW");
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Band& e = expected[i];
    const auto& r = rows[i];
    EXPECT_EQ(r[0].number, e.type);
    EXPECT_EQ(r[1].number, e.upTo);
    for (double p : {0.125, 1.0, 7.5, 30.0, 250.0}) {
      // Powers at or above the band's limit are skipped: a band up to 10 kW is tested at 0.125, 1
      // and 7.5, one up to 500 kW at all five.
      if (p >= e.upTo) continue;
      // Compares the resulting targets. At 1 kW the logarithm is 0, so the first band of category
      // 1 gives 0 - 6.33 + 36 = 29.67.
      EXPECT_NEAR(r[3].number * std::log(p) - r[4].number + r[2].number,
                  e.y * std::log(p) - e.z + e.n1, 1e-9);
      EXPECT_NEAR(r[6].number * std::log(p) - r[7].number + r[5].number,
                  e.y * std::log(p) - e.z + e.n2, 1e-9);
    }
  }
  // the two bands of a category meet (within 0.1 points) at their common limit
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // Neighbouring rows of different categories have no common limit. Within a category the rows
    // ascend by limit, so row i supplies the power at which the two bands meet.
    if (rows[i][0].number != rows[i + 1][0].number) continue;
    const double p = rows[i][1].number;
    auto target = [p](const Row& r) {
      return r[3].number * std::log(p) - r[4].number + r[2].number;
    };
    // For category 1 at 10 kW the lower band gives about 35.98 and the upper one about 35.92, a
    // gap of 0.06 that stays within the tolerance.
    EXPECT_NEAR(target(rows[i]), target(rows[i + 1]), 0.1) << rows[i][0].text;
    // and so does the grade η − Y·ln(P) + Z the engine derives from a band
    auto grade = [p](const Row& r) { return -r[3].number * std::log(p) + r[4].number; };
    EXPECT_NEAR(grade(rows[i]), grade(rows[i + 1]), 0.1) << rows[i][0].text;
  }
}

TEST_F(CatalogueConsistency, ErpStatesAndNominalRatingsAgree) {
  std::set<int> states;
  for (const auto& r : db.Query("SELECT DISTINCT ERP_Status FROM Nenndaten"))
    states.insert(static_cast<int>(r[0].number));
  // 6 (a ventilation unit's fan meeting only the first target) has no sample: the
  // hygienic fan's own efficiency falls just short of it.
  for (int s : {0, 2, 5, 7, 99}) EXPECT_TRUE(states.count(s)) << s;
  // a "compliant" state means the stored efficiency meets the band's second target
  const auto rows = db.Query(
      "SELECT n.Kennung, ERP_overall_eff, ERP_power_input, N2, Y2, Z2 FROM Nenndaten n INNER JOIN "
      "ErP_Values e ON "
      "e.ErP_Type = n.ERP_Type WHERE ERP_Status = 5 AND e.UpTo_KW = (SELECT MIN(UpTo_KW) FROM "
      "ErP_Values x WHERE "
      "x.ErP_Type = n.ERP_Type AND x.UpTo_KW > n.ERP_power_input)");
  ASSERT_FALSE(rows.empty());
  // The query picked the narrowest band whose limit lies strictly above the input power: with
  // limits of 10 and 500 kW, 7.5 kW belongs to the first band and exactly 10 kW to the second.
  for (const auto& r : rows) {
    EXPECT_GE(r[1].number, r[4].number * std::log(r[2].number) - r[5].number + r[3].number)
        << r[0].text;
  }
}

// A record's efficiency is what its own flow, pressure and input power give: qV·p/Ped,
// times the part-load factor Cc of a fan with its own speed control (Regulation 327/2011),
// without it for a ventilation unit's fan (1253/2014), whose 327/2011 value is the Lot 11
// column; no other record carries one.
TEST_F(CatalogueConsistency, ErpEfficiencyFollowsFromTheRecordsValues) {
  // A missing Lot 11 value is read as 0, which lets the last check below treat NULL and 0 alike.
  const auto rows = db.Query(
      "SELECT Kennung, ERP_Type, ERP_air_flow, ERP_pres_increase, ERP_power_input, "
      "ERP_overall_eff, IFNULL(ERP_eff_Lot11, 0) FROM Nenndaten WHERE ERP_Type <> 0 AND "
      "ERP_power_input > 0");
  ASSERT_FALSE(rows.empty());
  int lot6 = 0;
  for (const auto& r : rows) {
    // Flow per hour becomes flow per second, and times pascals that is watts. Dividing by
    // kilowatts times 10 gives percent directly: 3600 m³/h at 500 Pa with 1 kW input is 500 / 10 =
    // 50.
    const double power = r[4].number, plain = r[2].number / 3600 * r[3].number / (power * 10);
    // The factor falls with the logarithm of the power, from 1.088 at 1 kW to about 1.04 at 5 kW,
    // and is constant from there on.
    const double cc = power >= 5 ? 1.04 : 1.088 - 0.03 * std::log(power);
    const double eff = r[5].number, lot11 = r[6].number;
    // Rounded to three significant digits: within half a unit of the last one.
    const auto near = [](double a, double b) {
      // The second argument sets the size of the last digit, so the calculated value belongs
      // there. For 58.34 the third significant digit is worth 0.1 and the allowance is just over
      // 0.05, so a stored 58.3 passes. The slight excess over one half absorbs floating-point
      // error at the edge.
      return std::abs(a - b) <= 0.5001 * std::pow(10, std::floor(std::log10(b)) - 2);
    };
    if (r[1].number == 8) {
      ++lot6;
      EXPECT_TRUE(near(eff, plain)) << r[0].text << ": " << eff << " vs " << plain;
      EXPECT_TRUE(near(lot11, plain) || near(lot11, plain * cc)) << r[0].text << ": " << lot11;
    } else {
      // Either value passes, since nothing the query reads tells whether the fan has its own speed
      // control.
      EXPECT_TRUE(near(eff, plain) || near(eff, plain * cc))
          << r[0].text << ": " << eff << " vs " << plain;
      EXPECT_EQ(lot11, 0) << r[0].text;
    }
  }
  // Makes sure the branch for type 8 was taken at least once.
  EXPECT_GT(lot6, 0);
}

TEST_F(CatalogueConsistency, PricesCoverTheCurrencyCases) {
  EXPECT_EQ(db.Number("SELECT COUNT(*) FROM Currency_Data WHERE ID = 1 AND Code = 'EUR' AND "
                      "DBColumn = 'Preis' AND Freigabe <> 0"),
            1);
  // One currency must stay unreleased, and the three counts after it require at least one article
  // each with a negative price, without discount, and with a maximum discount above 100.
  EXPECT_EQ(db.Number("SELECT COUNT(*) FROM Currency_Data WHERE Freigabe = 0"), 1);
  EXPECT_GT(db.Number("SELECT COUNT(*) FROM Artikel WHERE Preis < 0"), 0);
  EXPECT_GT(db.Number("SELECT COUNT(*) FROM Artikel WHERE Rabattfaehig = 0"), 0);
  EXPECT_GT(db.Number("SELECT COUNT(*) FROM Artikel WHERE max_Rabatt > 100"), 0);
  // An article with a positive base price needs positive dollar and pound prices too. The negative
  // base prices required above are exempt from this.
  EXPECT_EQ(
      db.Number(
          "SELECT COUNT(*) FROM Artikel WHERE Preis > 0 AND (Preis_USD <= 0 OR Preis_GBP <= 0)"),
      0);
}

TEST_F(CatalogueConsistency, VersionRowsAreOrderedAndDated) {
  const auto rows = db.Query("SELECT OrderPos, Datum FROM Version ORDER BY OrderPos");
  ASSERT_GE(rows.size(), 2u);
  ASSERT_LE(rows.size(), 3u);
  std::string last;
  for (const auto& r : rows) {
    const std::string& d = r[1].text;
    // Stops the test on a wrong length, because the fixed positions used below rely on ten
    // characters.
    ASSERT_EQ(d.size(), 10u) << d;
    EXPECT_EQ(d[2], '.');
    EXPECT_EQ(d[5], '.');
    // Turns DD.MM.YYYY into YYYYMMDD, for which the order of the strings is the order of the
    // dates. The comparison is strict, so two versions in a row may not share a date.
    const std::string iso = d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
    EXPECT_GT(iso, last);
    last = iso;
  }
}

}  // namespace
}  // namespace zephra::test
