/*
 * Checks how a search filter record becomes the WHERE text of the catalogue search, and what the
 * search finds with that text. The table cases fill an open filter, hand it to SetSearchFilter and
 * compare WhereText() character for character, so the order of the conditions, the brackets and
 * the outer blanks all count. Further tests call the list builder directly, run quoted values
 * against a catalogue fixture and check the list of excluded categories. Number formats are
 * switched for a scope only, because decimals are read and written under the format in force.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/text/format_settings.h"
#include "engine/fan_list.h"
#include "engine/search_filter_sql.h"
#include "engine/zephra.h"
#include "tests/support/search_catalogue_fixture.h"

namespace zephra {
namespace {

// One table row: set changes an open filter in place, and where is the complete text expected from
// it, not a part of it.
struct FilterCase {
  const char* name;
  std::function<void(TSearchFilter&)> set;
  std::string where;
  // Builds the text under German number format. The grade 0.5 must still reach the SQL with a
  // point, since a comma would split the number.
  bool germanFormat = false;
};

TEST(SearchFilterWhere, Table) {
  const std::vector<FilterCase> cases = {
      {"part example",
       [](TSearchFilter& f) {
         f.Freq = "50";
         f.ExFan = "0";
         f.Archiv = "0";
         f.ERP_Status = 1;
       },
       " WHERE ((Frequenz LIKE '%50%')) AND EX_Ventilator=0 AND archiviert=0 AND "
       "(ERP_Status>=1 OR ERP_Status=0) "},
      {"both frequencies", [](TSearchFilter& f) { f.Freq = "50/60Hz"; },
       " WHERE ((Frequenz LIKE '%50%') OR (Frequenz LIKE '%60%')) "},
      {"motor types with a standard motor",
       [](TSearchFilter& f) {
         // Lower-case "ec" comes out as EC. An EC type is tied to MotorID=0 whatever motor is set,
         // while IEC accepts both the set motor 7 and 0.
         f.Motortype = "ec,IEC";
         f.MotorID = 7;
       },
       " WHERE ((Motortyp='EC' AND MotorID=0) OR (Motortyp='IEC' AND MotorID=7) OR "
       "(Motortyp='IEC' AND MotorID=0)) "},
      {"motor types without a standard motor",
       [](TSearchFilter& f) {
         f.Motortype = "ec,IEC";
         // With motor 0 the two IEC conditions would be the same, so just one is written.
         f.MotorID = 0;
       },
       " WHERE ((Motortyp='EC' AND MotorID=0) OR (Motortyp='IEC' AND MotorID=0)) "},
      {"motor id alone", [](TSearchFilter& f) { f.MotorID = 0; }, " WHERE MotorID=0 "},
      {"motor types alone", [](TSearchFilter& f) { f.Motortype = "AC;EC"; },
       " WHERE ((Motortyp='AC') OR (Motortyp='EC')) "},
      {"phases with outer semicolons", [](TSearchFilter& f) { f.Phase = ";1;3;"; },
       " WHERE ((Phase='1') OR (Phase='3')) "},
      {"series wildcard alone adds nothing", [](TSearchFilter& f) { f.Serie = "%"; },
       kNoFilterWhere},
      {"series names override categories",
       [](TSearchFilter& f) {
         // The blank after the semicolon is trimmed, and the percent sign in the second name turns
         // its comparison from = into LIKE.
         f.Serie = "WAX; WAX%";
         f.MainCat = "9";
       },
       " WHERE ((SerieName='WAX') OR (SerieName LIKE 'WAX%')) "},
      {"category lists",
       [](TSearchFilter& f) {
         // The lists pair by position: 9 goes with subcategory 1, and 3 has no partner and stands
         // alone.
         f.MainCat = "9;3";
         f.SubCat = "1";
       },
       " WHERE ((MainKategorie=9 AND SubKategorie=1) OR (MainKategorie=3)) "},
      {"category with series",
       [](TSearchFilter& f) {
         f.MainCat = "9,5";
         // The 0 at the second position means no subcategory, so category 5 stands alone. The
         // single series id belongs to the first pair only.
         f.SubCat = "1,0";
         f.SerieID = "2";
       },
       " WHERE ((MainKategorie=9 AND SubKategorie=1 AND Serie_ID=2) OR (MainKategorie=5)) "},
      {"main category 0 is none", [](TSearchFilter& f) { f.MainCat = "0"; }, kNoFilterWhere},
      {"category that is no number is quoted", [](TSearchFilter& f) { f.MainCat = "9) OR (1=1"; },
       " WHERE ((MainKategorie='9) OR (1=1')) "},
      {"fan limit groups", [](TSearchFilter& f) { f.FanLimit = "AB*$AND$X;Y"; },
       " WHERE (((vTypAnzeige LIKE '%AB%%')) AND ((vTypAnzeige LIKE '%X%') OR "
       "(vTypAnzeige LIKE '%Y%'))) "},
      {"voltage limit keeps its star", [](TSearchFilter& f) { f.VoltLimit = "4*0"; },
       " WHERE ((SuchSpg LIKE '%4*0%')) "},
      {"grade with a decimal comma", [](TSearchFilter& f) { f.minNGrade = 0.5; },
       " WHERE ((ERP_grade_n >=0.5) OR (ERP_grade_n=0) OR (ERP_grade_n IS NULL)) ", true},
      {"archived and Ex flags",
       [](TSearchFilter& f) {
         f.Archiv = "1";
         f.ExFan = "ja";
       },
       " WHERE EX_Ventilator<>0 AND archiviert<>0 "},
      {"quotes in values",
       [](TSearchFilter& f) {
         f.Serie = "O'SERIE";
         f.FanLimit = "O'B";
         f.VoltLimit = "x' OR '1'='1";
       },
       " WHERE ((SerieName='O''SERIE')) AND (((vTypAnzeige LIKE '%O''B%'))) AND "
       "((SuchSpg LIKE '%x'' OR ''1''=''1%')) "},
      {"nothing set", [](TSearchFilter&) {}, kNoFilterWhere},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays in force until the end of the pass, so it covers both SetSearchFilter and WhereText.
    ScopedFormatSettings format(c.germanFormat ? GermanFormatSettings() : EnglishFormatSettings());
    TSearchFilter filter = OpenFilter();
    c.set(filter);
    TZephra z;
    z.SetSearchFilter(filter);
    EXPECT_EQ(z.WhereText(), c.where);
  }
}

TEST(SearchFilterWhere, FrequencyConditionAloneAndStoredCopy) {
  TZephra z;
  EXPECT_EQ(z.WhereText(), "");  // never set: the statements use the whole catalogue
  TSearchFilter f = OpenFilter();
  f.Freq = "60Hz";
  f.Phase = "3";
  f.minNGrade = 40;
  z.SetSearchFilter(f);
  EXPECT_EQ(z.FreqFilter(), "((Frequenz LIKE '%60%'))");
  EXPECT_EQ(z.SearchFilter().Phase, "3");
  EXPECT_EQ(z.SearchFilter().minNGrade, 0);  // the record's copy keeps its own grade
  EXPECT_NE(z.WhereText().find("ERP_grade_n >=40"), std::string::npos);
  // Setting a filter without a frequency must also empty the separate frequency condition, or the
  // earlier 60 Hz would linger.
  f.Freq.clear();
  z.SetSearchFilter(f);
  EXPECT_EQ(z.FreqFilter(), "");
}

TEST(SearchFilterWhere, NumberListKinds) {
  // Kind 1 reads whole numbers. The x is dropped as no number, and the 0 because the last argument
  // is false; the next call passes true and keeps it.
  EXPECT_EQ(BuildListCondition(1, "C", "1;0;x;3", false), "(C=1 OR C=3)");
  EXPECT_EQ(BuildListCondition(1, "C", "0", true), "(C=0)");
  EXPECT_EQ(BuildListCondition(1, "", "1", false), "");
  {
    ScopedFormatSettings german(GermanFormatSettings());
    // Kind 2 reads decimals in the format in force: "1,5" becomes 1.5, 0 is dropped, and 1e999 is
    // beyond the range of a double and is dropped too.
    EXPECT_EQ(BuildListCondition(2, "C", "1,5;0;1e999", false), "((C=1.5))");
  }
  ScopedFormatSettings english(EnglishFormatSettings());
  EXPECT_EQ(BuildListCondition(2, "C", "2.25", false), "((C=2.25))");
}

// The quoted texts reach the catalogue literally: a name with a quote is found, and a text
// that tries to close the literal admits nothing.
TEST(SearchFilterWhere, QuotedValuesRunAsLiterals) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  TSearchFilter f = OpenFilter();
  f.Serie = "O'SERIE";
  z.SetSearchFilter(f);
  z.SearchFans(10, 10, false);
  ASSERT_EQ(z.SearchResult->Count(), 1);
  EXPECT_EQ(z.SearchResult->GetItem(0)->vTyp, "OB 200");
  f = OpenFilter();
  f.FanLimit = "O'B";
  z.SetSearchFilter(f);
  // The duty point stays the same in all four searches, so only the filter can change the count.
  // Each search starts its result list anew.
  z.SearchFans(10, 10, false);
  EXPECT_EQ(z.SearchResult->Count(), 1);
  f = OpenFilter();
  f.VoltLimit = "x' OR '1'='1";
  z.SetSearchFilter(f);
  z.SearchFans(10, 10, false);
  EXPECT_EQ(z.SearchResult->Count(), 0);
  f = OpenFilter();
  // Written bare, this would give (MainKategorie=1) OR (1=1), which is true for any row; as a
  // quoted text it equals no category.
  f.MainCat = "1) OR (1=1";
  z.SetSearchFilter(f);
  z.SearchFans(10, 10, false);
  EXPECT_EQ(z.SearchResult->Count(), 0);
}

struct CategoryCase {
  const char* excluded;
  int main, sub, serie;
  bool allowed;
};

// An entry of one part excludes a whole main category, two parts a subcategory with all its
// series, three parts a single series. Parts are compared whole and as written: "9" leaves 19
// allowed and "09" does not exclude 9. Empty entries are skipped, and an entry of four parts
// excludes nothing.
TEST(SearchFilterCategories, IsCategoryAllowedTable) {
  const CategoryCase cases[] = {
      {"", 9, 1, 2, true},        {"9.1.2", 9, 1, 2, false},  {"9.1.2", 9, 1, 3, true},
      {"9.1.2", 9, 2, 2, true},   {"9", 9, 5, 5, false},      {"9", 19, 1, 1, true},
      {"9.0", 9, 0, 3, false},    {"9.0", 9, 1, 1, true},     {"09", 9, 1, 1, true},
      {";;3", 3, 1, 1, false},    {"1.2.3.4", 1, 2, 3, true}, {"5;9.1", 9, 1, 7, false},
      {"9.1.2;", 9, 1, 2, false}, {"a.b", 9, 1, 1, true},
  };
  for (const CategoryCase& c : cases) {
    SCOPED_TRACE(c.excluded);
    EXPECT_EQ(IsCategoryAllowed(c.excluded, c.main, c.sub, c.serie), c.allowed);
  }
  TZephra z;
  z.SetExcludedCats(";9.1.2");  // the engine drops one leading ";"
  EXPECT_FALSE(z.IsCategoryAllowed(9, 1, 2));
  EXPECT_TRUE(z.IsCategoryAllowed(9, 1, 1));
}

}  // namespace
}  // namespace zephra
