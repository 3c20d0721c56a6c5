// The rich texts of the sample catalogue: every RTF value reads, and its plain text
// is the generator's source; product-information documents load in both languages.
#include <gtest/gtest.h>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/doc/product_info.h"
#include "base/doc/rich_doc.h"
#include "tests/support/languages_fixture.h"
#include "tests/tools/catgen/catalogue_db_fixture.h"
#include "tools/catgen/catalogue_data.h"

namespace zephra {
namespace {

// The break goes in front of each line but the first, so {"a", "b"} gives "a\nb" with none at the
// end, and an empty list gives "".
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

TEST(CatalogueRichTexts, EveryTextReadsAsItsSource) {
  int texts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::DataDir())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 matches only at the start of the name, so it is a prefix test.
    if (name.rfind("Txt", 0) != 0 || entry.path().extension() != ".db") continue;
    test::CatalogueDb db(entry.path());
    for (const auto& table : db.Query("SELECT name FROM sqlite_master WHERE type='table'")) {
      // The table name can be bound as a parameter here, but identifiers in the SELECT below
      // cannot, so they are joined in within double quotes.
      const auto columns = db.Query("SELECT name FROM pragma_table_info(?)", {table[0].text});
      for (const auto& column : columns) {
        // LIKE has no escape character unless one is declared, so the backslash stands for itself;
        // NULLs and plain texts drop out here.
        const auto rows = db.Query("SELECT \"" + column[0].text + "\" FROM \"" + table[0].text +
                                   "\" WHERE \"" + column[0].text + "\" LIKE '{\\rtf%'");
        for (const auto& row : rows) {
          const std::string& rtf = row[0].text;
          TRichDoc doc;
          ASSERT_NO_THROW(doc = ReadRtf(rtf)) << name << " " << table[0].text << " " << rtf;
          // the generator writes its source through ToRtf: the same source gives the same text
          EXPECT_EQ(catgen::ToRtf(Joined(PlainTextLines(doc))), rtf) << name << " " << rtf;
          ++texts;
        }
      }
    }
  }
  // Without this bound, a folder with no matching files would pass with nothing compared.
  EXPECT_GT(texts, 50);
}

TEST(CatalogueRichTexts, ProductInformationLoadsInBothLanguages) {
  const test::GermanEnglishLanguages langs;
  TDBConnection conn;
  ASSERT_TRUE(OpenDBConnection(&conn, TDBConn{kProviderJet, test::DataDir().string() + "/",
                                              "TxtDesc.mdb", "", TDBmode::dbmRead, "", ""}));
  test::CatalogueDb db(test::DataDir() / "TxtDesc.db");
  const auto keys = db.Query("SELECT Kennung, UsedBlocks FROM ProductInfos ORDER BY Kennung");
  ASSERT_FALSE(keys.empty());
  bool sawMissing = false;
  for (const auto& key : keys) {
    TProductInfo pi;
    pi.PITable = "ProductInfos";
    pi.SetBlockTable("TexteB");
    pi.SetPicTable("PicContainer");
    ASSERT_TRUE(pi.LoadFromDB(&conn, key[0].text));
    // What follows the first three characters is shared by the title and both blocks: with "7"
    // there, the title is "PIT-7" and the blocks are "PIB-7-1 PIB-7-2".
    const std::string code = key[0].text.substr(3);
    EXPECT_EQ(pi.TitleBlock.Kennung, "PIT-" + code);
    EXPECT_EQ(pi.UsedBlocks.GetBlockList(), "PIB-" + code + "-1 PIB-" + code + "-2");
    // The stored list may also name PIB-MISSING, while the loaded list above must hold just the
    // two blocks. The flag proves that at least one record put this to the test.
    sawMissing = sawMissing || key[1].text.find("PIB-MISSING") != std::string::npos;
    // Windows language ids: 1031 is German, 1033 English.
    for (std::uint16_t lang : {1031, 1033}) {
      for (const TBlock* b :
           {&pi.TitleBlock, &pi.ContentBlock, pi.UsedBlocks.GetItem(0), pi.UsedBlocks.GetItem(1)}) {
        const std::string rtf = b->Texte.GetTranslation(lang);
        ASSERT_FALSE(rtf.empty()) << b->Kennung << " " << lang;
        EXPECT_FALSE(PlainTextLines(ReadRtf(rtf)).empty());
      }
    }
    EXPECT_EQ(pi.ContentBlock.Pics.Count(), 2);
  }
  EXPECT_TRUE(sawMissing);
}

}  // namespace
}  // namespace zephra
