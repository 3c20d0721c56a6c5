/*
 * Checks the list of news entries and the PDF files that belong to them. The model reads the
 * History table, keeps the entries from a given date on in the wanted language, and falls back to
 * one placeholder when none is left. Opening a PDF fetches it from a loopback server into the data
 * folder and then hands the local path to the prompts. The tests that use the global settings
 * reset them before and after.
 */
#include "app/core/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// The author "Zephra10" marks the placeholder entry; it is older than every date asked.
const char* const kHistory = R"sql(
CREATE TABLE History (Datum TEXT, de TEXT, en TEXT, Info_PDF TEXT, Icon TEXT, Bearbeiter TEXT);
INSERT INTO History VALUES ('2026-05-01', 'Mai', 'May', NULL, '', 'Team');
INSERT INTO History VALUES ('2026-06-10', 'Juni', 'June', 'LNG_News.pdf', 'i.png', 'Team');
INSERT INTO History VALUES ('2026-01-01', 'Jan', 'January', 'Old.pdf', '', 'Team');
INSERT INTO History VALUES ('2020-01-01', 'Nichts', 'Nothing', 'P.pdf', '', 'Zephra10');
)sql";

class HistoryModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().Pics80Dir = "/pics/80er/";
  }
  void TearDown() override { ResetGlobals(); }

  std::vector<THistoryEntry> Fill(TDateTime from, int lang) {
    std::vector<THistoryEntry> entries;
    EXPECT_TRUE(model_.Fill(from, lang, entries));
    return entries;
  }

  ScopedFormatSettings format_{GermanFormatSettings()};
  test::DBFixture db_{kHistory};
  // The clock is a fixed 15 June 2026, so the placeholder's date does not depend on the day of the
  // run. The model takes a pointer into db_, so db_ has to be declared, and thus built, before it.
  THistoryModel model_{&db_.Com(), [] { return EncodeDate(2026, 6, 15); }};
};

TEST_F(HistoryModelTest, EntriesSinceTheDateNewestFirst) {
  // The start date itself counts: the entry of 1 May stays and the one of 1 January drops out.
  const auto entries = Fill(EncodeDate(2026, 5, 1), 1033);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].DateText, "10.06.2026");
  EXPECT_EQ(entries[0].Rtf, "June");
  EXPECT_EQ(entries[0].PdfFile, "EN_News.pdf");
  EXPECT_EQ(entries[0].Icon, "/pics/80er/i.png");
  EXPECT_EQ(entries[1].DateText, "01.05.2026");
  EXPECT_EQ(entries[1].PdfFile, "");  // no PDF button
  EXPECT_EQ(entries[1].Icon, "");

  const auto german = Fill(EncodeDate(2026, 6, 1), 1031);
  ASSERT_EQ(german.size(), 1u);
  EXPECT_EQ(german[0].Rtf, "Juni");
  EXPECT_EQ(german[0].PdfFile, "DE_News.pdf");
}

TEST_F(HistoryModelTest, NothingNewShowsThePlaceholderDatedToday) {
  // Starting one day after the newest entry leaves nothing, so the Zephra10 row appears with the
  // model's today instead of its stored 2020 date, and without its P.pdf.
  const auto entries = Fill(EncodeDate(2026, 6, 11), 1033);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].Placeholder);
  EXPECT_EQ(entries[0].DateText, "15.06.2026");
  EXPECT_EQ(entries[0].Rtf, "Nothing");
  EXPECT_EQ(entries[0].PdfFile, "");
}

TEST_F(HistoryModelTest, UnreadableDatabaseFails) {
  db_.Com().ADOConnection()->Execute("DROP TABLE History");
  // Starts with one entry to show that a failed read empties the caller's list.
  std::vector<THistoryEntry> entries(1);
  EXPECT_FALSE(model_.Fill(EncodeDate(2026, 1, 1), 1033, entries));
  EXPECT_TRUE(entries.empty());
}

TEST(HistoryPdfName, LanguageAndLastNamePart) {
  // With LNG_ at the start both places are replaced; x_LNG_.pdf below does not start with it and
  // stays as it is. Language 1036 falls back to EN.
  EXPECT_EQ(HistoryPdfName("LNG_a_LNG_.pdf", 1031), "DE_a_DE_.pdf");
  EXPECT_EQ(HistoryPdfName("LNG_a.pdf", 1036), "EN_a.pdf");
  EXPECT_EQ(HistoryPdfName("x_LNG_.pdf", 1033), "x_LNG_.pdf");
  // Folder parts before the last slash or backslash are dropped, and a bare ".." leaves an empty
  // name.
  EXPECT_EQ(HistoryPdfName("../../x.pdf", 1033), "x.pdf");
  EXPECT_EQ(HistoryPdfName("..\\sub\\y.pdf", 1033), "y.pdf");
  EXPECT_EQ(HistoryPdfName("..", 1033), "");
}

TEST(HistoryPdf, FetchedIntoTheDataFolderAndOpened) {
  ResetGlobals();
  test::TempFolder app;
  test::LoopbackServer server;
  ScriptedPrompts prompts;
  Globals().AppDir = app.Dir();
  Globals().DocServerURL = server.Url("/file/");
  server.SetFile("PDF_Hist/EN_x.pdf", "%PDF-1.4");
  server.SetFile("PDF_Hist/x.pdf", "%PDF-1.4 plain");

  prompts.AnswerOpenDocument(true);
  EXPECT_TRUE(OpenHistoryPdf("EN_x.pdf", prompts));
  EXPECT_EQ(test::ReadFileText(app.Dir() + "Data/PDF_Hist/EN_x.pdf"), "%PDF-1.4");
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, app.Dir() + "Data/PDF_Hist/EN_x.pdf");

  prompts.AnswerOpenDocument(true);
  EXPECT_TRUE(OpenHistoryPdf("../../x.pdf", prompts));
  EXPECT_EQ(server.PathsSeen().back(), "/file/PDF_Hist/x.pdf");
  EXPECT_TRUE(fs::exists(app.Dir() + "Data/PDF_Hist/x.pdf"));

  prompts.Clear();
  EXPECT_FALSE(OpenHistoryPdf("missing.pdf", prompts));
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Download nicht möglich, Datei nicht gefunden");
  ResetGlobals();
}

}  // namespace
}  // namespace zephra
