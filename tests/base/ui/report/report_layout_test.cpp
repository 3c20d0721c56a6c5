// The report layer's layout: page flow, stretching, rich text over pages, band order,
// subreports, hooks, values and templates.

#include <gtest/gtest.h>

#include <QTextDocument>
#include <algorithm>

#include "base/ui/report/report.h"
#include "base/ui/report/report_output.h"
#include "base/ui/report/report_text.h"
#include "tests/support/files_fixture.h"
#include "tests/support/report_fixture.h"

namespace zephra::report {
namespace {

using test::ItemTexts;
using test::PageXml;
using test::TCountingRows;
using zephra::test::TempFolder;

// Returns null when the page has no item of that name. Several callers use the result at once, so
// they must have made sure that the item is there or rely on the template printing it on each
// page.
const TPreparedItem* FirstItem(const TPreparedPage& page, const std::string& name) {
  const auto found = page.Find(name);
  return found.empty() ? nullptr : found.front();
}

// An RTF text of n numbered paragraphs.
std::string NumberedRtf(int n) {
  // Numbering from 1001 gives each line four digits, so no line's text is contained in another's
  // and counting occurrences in the PDF text is exact. With numbers from 1, "Zeile 1" would also
  // be found in "Zeile 10".
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
  for (int i = 1; i <= n; ++i) rtf += "Zeile " + std::to_string(1000 + i) + "\\par ";
  return rtf + "}";
}

TEST(ReportLayout, BandThatDoesNotFitOpensAPageWithFooterAndHeader) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="PageHeader" name="Head" height="1cm"><Memo name="H" width="5cm" height="1cm">Kopf</Memo></Band>
    <Band kind="PageFooter" name="Foot" height="1cm"><Memo name="F" width="5cm" height="1cm">Fuss</Memo></Band>
    <Band kind="MasterData" name="Rows" dataset="DS" height="2cm"><Memo name="R" width="5cm" height="2cm">[DS.N]</Memo></Band>)"));
  TCountingRows rows(30);
  report.AddDataset("DS", rows);
  report.Prepare();
  const TPreparedReport& out = report.Prepared();
  // 27.7 cm between the margins, less header and footer: 12 rows of 2 cm a page
  ASSERT_EQ(out.PageCount(), 3);
  // The page margins are 1 cm, so the header must start one centimetre below the sheet's top edge
  // and the footer must end one above its bottom edge.
  const double top = kUnitsPerCm, bottom = kA4Height - kUnitsPerCm;
  // Runs on over the pages, so comparing it with the printed numbers finds a row that is lost,
  // doubled or out of order at a page break.
  int row = 0;
  for (const TPreparedPage& page : out.Pages) {
    ASSERT_EQ(page.Find("H").size(), 1u);
    ASSERT_EQ(page.Find("F").size(), 1u);
    EXPECT_NEAR(FirstItem(page, "H")->Rect.top(), top, 0.01);
    EXPECT_NEAR(FirstItem(page, "F")->Rect.bottom(), bottom, 0.01);
    const auto rowItems = page.Find("R");
    // Here row still counts the rows of the pages before: 0, 12 and 24. The first two pages are
    // full and the third takes the remaining 30 - 24 = 6.
    EXPECT_EQ(rowItems.size(), row < 24 ? 12u : 6u);
    EXPECT_NEAR(rowItems.front()->Rect.top(), FirstItem(page, "H")->Rect.bottom(), 0.01);
    for (const TPreparedItem* item : rowItems) {
      EXPECT_EQ(item->Text.toStdString(), std::to_string(row++));
      EXPECT_LE(item->Rect.bottom(), FirstItem(page, "F")->Rect.top() + 0.01);
    }
  }
}

// A table's header stays with its rows: a short table that does not fit below a filler
// moves to the next page whole; a long one repeats its header on every page it reaches.
TEST(ReportLayout, TableHeaderStaysWithItsRows) {
  struct TCase {
    int Rows;
    const char* Filler;
  };
  // Of the 27.7 cm between the margins the 23 cm filler leaves 4.7 cm. The header and one row (3
  // cm) would fit there, but the table of 1 + 3 x 2 = 7 cm would not, so it has to move as a
  // whole. The table of 30 rows needs 61 cm, more than a page holds, and has to be split.
  for (const TCase c : {TCase{3, "23cm"}, TCase{30, "10cm"}}) {
    SCOPED_TRACE(c.Rows);
    TReport report;
    // The Header band is tied to its rows by its data attribute, which names the data band. The
    // filler has no dataset and prints once, to use up the chosen height.
    report.LoadFromXml(PageXml(std::string(R"(
      <Band kind="MasterData" name="Fill" height=")") +
                               c.Filler +
                               R"("><Memo name="F" width="5cm" height="1cm">vorher</Memo></Band>
      <Band kind="Header" name="Head" data="Rows" height="1cm"><Memo name="H" width="5cm" height="1cm">Kopf</Memo></Band>
      <Band kind="MasterData" name="Rows" dataset="DS" height="2cm"><Memo name="R" width="5cm" height="2cm">[DS.N]</Memo></Band>)"));
    TCountingRows rows(c.Rows);
    report.AddDataset("DS", rows);
    report.Prepare();
    const TPreparedReport& out = report.Prepared();
    ASSERT_GE(out.PageCount(), 2);
    int printed = 0;
    for (const TPreparedPage& page : out.Pages) {
      const auto rowItems = page.Find("R");
      printed += static_cast<int>(rowItems.size());
      // A page with the filler alone is allowed, but a header there would have been separated from
      // its rows. Leaving the loop pass here also keeps the front() below from being called on an
      // empty list.
      if (rowItems.empty()) {
        EXPECT_TRUE(page.Find("H").empty()) << "a header without rows";
        continue;
      }
      ASSERT_EQ(page.Find("H").size(), 1u) << "rows without their header";
      EXPECT_LT(FirstItem(page, "H")->Rect.top(), rowItems.front()->Rect.top());
    }
    // The total over all pages shows that moving or splitting the table neither dropped nor
    // repeated a row.
    EXPECT_EQ(printed, c.Rows);
    if (c.Rows == 3) {
      EXPECT_TRUE(out.Pages[0].Find("R").empty()) << "the short table was split";
    }
  }
}

// Detail rows headed by their master's captions (no header band of their own): the
// master stays with its child's row and prints again above the rows that open a page,
// those of a long list and a short list moved whole.
TEST(ReportLayout, DetailRowsRepeatTheCaptionsOfTheirMaster) {
  struct TCase {
    int Rows;
    const char* Filler;
  };
  // The 25 cm filler leaves 2.7 cm: enough for the master (1 cm), but not for the master with its
  // child (3 cm), so both must move on. The 20 cm filler leaves 7.7 cm: master and child leave 4.7
  // cm of it, too little for three rows of 2 cm, so the rows move together and need the master's
  // captions again.
  for (const TCase c : {TCase{20, "25cm"}, TCase{3, "20cm"}}) {
    SCOPED_TRACE(c.Rows);
    TReport report;
    // Three attributes link the bands: child names the band printed after the master,
    // keepWithChild holds the two on one page, and header on the detail band names the band to
    // print again above its rows on a new page.
    report.LoadFromXml(PageXml(std::string(R"(
      <Band kind="MasterData" name="Fill" height=")") +
                               c.Filler +
                               R"("><Memo name="F" width="5cm" height="1cm">vorher</Memo></Band>
      <Band kind="MasterData" name="Master" dataset="M" height="1cm" keepWithChild="1" child="Article">
        <Memo name="H" width="5cm" height="1cm">Kopf</Memo></Band>
      <Band kind="Child" name="Article" height="2cm"><Memo name="A" width="5cm" height="2cm">Artikel</Memo></Band>
      <Band kind="DetailData" name="Rows" dataset="DS" height="2cm" header="Master">
        <Memo name="R" width="5cm" height="2cm">[DS.N]</Memo></Band>)"));
    TCountingRows masters(1), rows(c.Rows);
    report.AddDataset("M", masters);
    report.AddDataset("DS", rows);
    report.Prepare();
    const TPreparedReport& out = report.Prepared();
    ASSERT_GE(out.PageCount(), 2);
    int printed = 0, articles = 0;
    for (const TPreparedPage& page : out.Pages) {
      const auto rowItems = page.Find("R");
      const auto articleItems = page.Find("A");
      printed += static_cast<int>(rowItems.size());
      articles += static_cast<int>(articleItems.size());
      // The child prints once, right after its master, so the page that holds it must hold the
      // master too. A master left behind at the foot of the previous page fails here.
      if (!articleItems.empty()) {
        ASSERT_EQ(page.Find("H").size(), 1u) << "the master left without its child's row";
      }
      if (rowItems.empty()) continue;
      ASSERT_EQ(page.Find("H").size(), 1u) << "rows without their captions";
      EXPECT_LT(FirstItem(page, "H")->Rect.top(), rowItems.front()->Rect.top());
    }
    // Rows are counted apart from the captions: printing the master again must repeat neither a
    // detail row nor the child band.
    EXPECT_EQ(printed, c.Rows);
    EXPECT_EQ(articles, 1) << "the master's child is not repeated";
  }
}

TEST(ReportLayout, StretchedMemoGrowsItsBand) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Rows" dataset="DS" height="0.6cm" stretch="1">
      <Memo name="Long" width="3cm" height="0.5cm" stretch="1">[Text]</Memo>
    </Band>)"));
  TUserDataset rows;
  rows.RowCount = 2;
  report.AddDataset("DS", rows);
  // [Text] belongs to no dataset, so its value is asked for here. The dataset stands on the row
  // being printed at that moment, which lets RecNo choose the long text for the first row and the
  // short one for the second.
  report.OnGetValue = [&](const std::string&, const TPrintContext&) -> TReportValue {
    return rows.RecNo() == 0
               ? std::string("ein langer Text, der in drei Zentimetern mehrere Zeilen braucht")
               : std::string("kurz");
  };
  report.Prepare();
  const auto items = report.Prepared().Pages[0].Find("Long");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_GE(items[0]->Lines.size(), 3);
  // More than 2.5 times the designed height of 0.5 cm, so the memo itself has grown and not just
  // its list of lines.
  EXPECT_GT(items[0]->Rect.height(), 0.5 * kUnitsPerCm * 2.5);
  // The designed band is 0.1 cm higher than its memo. Once the memo has outgrown the band, that
  // gap is gone and the band ends where the memo does, so the next row starts exactly there.
  EXPECT_NEAR(items[1]->Rect.top(), items[0]->Rect.bottom(), 0.01)
      << "the next row starts below the grown band";
}

// A memo that keeps its size marks a text it cannot hold: a table header that wraps
// below its cell, an unwrapped text past its side; a memo that fits, one that grows to
// its text and an empty one are not marked.
TEST(ReportLayout, MemoTooSmallForItsTextIsMarkedClipped) {
  TReport report;
  // Each memo stands for one case. Wraps and Past take the same text, but one breaks it into more
  // lines than 0.45 cm can hold, while the other has wrap="0" and runs out at the side. Grows is
  // as narrow as Wraps but may stretch. Empty is far too small for a line of text, yet has none to
  // lose.
  report.LoadFromXml(PageXml(R"(
    <Band kind="ReportTitle" name="Heads" height="3cm">
      <Memo name="Fits" width="3cm" height="0.45cm" size="7" bold="1" html="1">f [Hz]</Memo>
      <Memo name="Wraps" width="1.5cm" height="0.45cm" size="7" bold="1" html="1">[Head]</Memo>
      <Memo name="Past" top="0.5cm" width="1cm" height="0.45cm" size="7" wrap="0">[Head]</Memo>
      <Memo name="Grows" top="1cm" width="1.5cm" height="0.45cm" size="7" stretch="1">[Head]</Memo>
      <Memo name="Empty" top="2cm" width="0.2cm" height="0.1cm" size="7">[Nothing]</Memo>
    </Band>)"));
  report.OnGetValue = [](const std::string& name, const TPrintContext&) -> TReportValue {
    // Names other than Head, here Nothing, give an empty string.
    return name == "Head" ? std::string("Daten bei [V]") : std::string();
  };
  report.Prepare();
  const TPreparedPage& page = report.Prepared().Pages.at(0);
  for (const auto& [name, clipped] : std::vector<std::pair<std::string, bool>>{
           {"Fits", false}, {"Wraps", true}, {"Past", true}, {"Grows", false}, {"Empty", false}}) {
    const TPreparedItem* item = FirstItem(page, name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Clipped, clipped) << name << ": " << item->Text.toStdString();
  }
}

// Follows a long text through page breaks: its lines are checked in the prepared pages and again
// in the exported PDF. A picture added while printing must land on the page of the line it was
// placed at, at that line's height.
TEST(ReportLayout, RichTextOverThreePagesHoldsEveryLineOnceAndCarriesItsPicture) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="PageFooter" name="Foot" height="1cm"><Memo name="F" width="5cm" height="1cm">[Page#]</Memo></Band>
    <Band kind="MasterData" name="Text" height="1cm" stretch="1" split="1">
      <Memo name="Above" width="5cm" height="0.5cm">oben</Memo>
      <Rich name="Body" top="0.5cm" width="15cm" height="1cm" field="Body"/>
    </Band>)"));
  const std::string rtf = NumberedRtf(150);
  // The Rich object asks for its text by the name in its field attribute.
  report.OnGetValue = [&](const std::string& name, const TPrintContext&) -> TReportValue {
    return name == "Body" ? TReportValue(rtf) : TReportValue();
  };
  // A picture placed in the text at the height of its line 100.
  auto document = RichDocument(rtf, 15 * kUnitsPerCm);
  // The document above is laid out at 15 cm, the width of the Body object, so its lines break as
  // they do in the report. With another width the line tops found here would not match the printed
  // ones.
  const auto spans = LineSpans(*document);
  const auto line = std::find_if(spans.begin(), spans.end(),
                                 [](const TLineSpan& s) { return s.Text == "Zeile 1100"; });
  ASSERT_NE(line, spans.end());
  const double place = line->Top;
  // The hook is called for other objects too, so it picks out the band by name. It runs before the
  // band is laid out, which is why a picture added here is still carried along over the pages.
  report.OnBeforePrint = [&](TReportObject& object, const TPrintContext&) {
    if (object.Name != "Text") return;
    auto picture = std::make_unique<TPicture>();
    picture->Name = "Pic";
    picture->Image = QImage(40, 20, QImage::Format_RGB32);
    picture->Image.fill(Qt::red);
    // The picture's position counts from the band's top: 0.5 cm down to where Body starts, then
    // the line's offset within the text.
    picture->Rect = QRectF(kUnitsPerCm, 0.5 * kUnitsPerCm + place, 40, 20);
    // The band takes over ownership of the picture and keeps it for this printing only; the last
    // check of the test looks for it in the template and must not find it.
    static_cast<TBand&>(object).AddTransient(std::move(picture));
  };
  report.Prepare();
  const TPreparedReport& out = report.Prepared();
  ASSERT_EQ(out.PageCount(), 3);
  QStringList all;
  int picturePage = -1;
  const TPreparedItem* line100 = nullptr;
  for (int p = 0; p < 3; ++p) {
    const TPreparedPage& page = out.Pages[static_cast<std::size_t>(p)];
    for (const TPreparedItem* item : page.Find("Body")) {
      all << item->Lines;
      if (item->Lines.contains("Zeile 1100")) line100 = item;
      EXPECT_LE(item->Rect.bottom(), FirstItem(page, "F")->Rect.top() + 0.01);
    }
    if (!page.Find("Pic").empty()) picturePage = p;
  }
  // Exactly one occurrence over all pieces means that no line was dropped at a page break and none
  // was printed on both sides of it.
  for (int i = 1; i <= 150; ++i) EXPECT_EQ(all.count(QString("Zeile %1").arg(1000 + i)), 1) << i;
  ASSERT_NE(line100, nullptr);
  // The pieces are compared by address: if the last page's piece is the one remembered, the index
  // is 2, otherwise the line is taken to be on the middle page.
  const int textPage = line100 == FirstItem(out.Pages[2], "Body") ? 2 : 1;
  EXPECT_EQ(picturePage, textPage);
  const TPreparedItem* pic = FirstItem(out.Pages[static_cast<std::size_t>(picturePage)], "Pic");
  // DocTop is where this piece begins within the whole text, so the difference is the line's
  // distance from the piece's top. With a piece that begins at 500 and a line at 620, the picture
  // belongs 120 below the top of the piece.
  EXPECT_NEAR(pic->Rect.top(), line100->Rect.top() + (place - line100->DocTop), 0.01);
  EXPECT_EQ(out.Pages[0].Find("Above").size(), 1u);
  TempFolder tmp;
  ASSERT_TRUE(ExportPdf(out, tmp.Dir() + "rich.pdf"));
  const std::string text = test::PdfText(tmp.Dir() + "rich.pdf");
  // The same count on the exported file, since a line cut by a page edge could be drawn on two
  // pages although the prepared lines are right.
  for (int i = 1; i <= 150; ++i)
    EXPECT_EQ(test::Occurrences(text, "Zeile " + std::to_string(1000 + i)), 1) << i;
  EXPECT_TRUE(report.FindObject("Pic") == nullptr) << "the transient picture left the band";
}

// Prints three nested data levels with headers, footers and a chain of child bands, and compares
// the whole sequence of texts. The details start again from row 0 under each master and the sub
// rows under each detail.
TEST(ReportLayout, MasterDetailSubDetailFootersAndChainedChildrenInOrder) {
  TReport report;
  // C1 leads on to C2 through its child attribute, and printChildIfInvisible keeps that chain
  // going while C1 itself is hidden.
  report.LoadFromXml(PageXml(R"(
    <Band kind="Header" name="MH" data="M" height="10"><Memo name="t" width="100" height="10">MH</Memo></Band>
    <Band kind="MasterData" name="M" dataset="Masters" height="10" child="C1"><Memo name="t" width="100" height="10">M[Masters.N]</Memo></Band>
    <Band kind="Child" name="C1" height="10" child="C2" printChildIfInvisible="1"><Memo name="t" width="100" height="10">C1</Memo></Band>
    <Band kind="Child" name="C2" height="10"><Memo name="t" width="100" height="10">C2</Memo></Band>
    <Band kind="DetailData" name="D" dataset="Details" height="10"><Memo name="t" width="100" height="10">D[Details.N]</Memo></Band>
    <Band kind="SubDetailData" name="S" dataset="Subs" height="10"><Memo name="t" width="100" height="10">S[Subs.N]</Memo></Band>
    <Band kind="Footer" name="DF" data="D" height="10"><Memo name="t" width="100" height="10">DF</Memo></Band>
    <Band kind="Footer" name="MF" data="M" height="10"><Memo name="t" width="100" height="10">MF</Memo></Band>)"));
  TCountingRows masters(2), details(2), subs(1);
  report.AddDataset("Masters", masters);
  report.AddDataset("Details", details);
  report.AddDataset("Subs", subs);
  // the first child is hidden on the second master row: its successor still prints
  report.OnBeforePrint = [&](TReportObject& object, const TPrintContext&) {
    // Set in both directions on each call, because a change made in this hook stays on the object
    // for later rows.
    if (object.Name == "C1") object.Visible = masters.RecNo() == 0;
  };
  report.Prepare();
  // MH opens and MF closes the master rows once, while DF ends the details of each master. After
  // M1 the sequence goes straight to C2, as C1 is hidden there.
  const std::vector<std::string> expected = {"MH", "M0", "C1", "C2", "D0", "S0", "D1", "S0", "DF",
                                             "M1", "C2", "D0", "S0", "D1", "S0", "DF", "MF"};
  EXPECT_EQ(ItemTexts(report.Prepared()), expected);
}

TEST(ReportLayout, SubReportPrintsItsPageOnItsOwnDatasetInPlace) {
  TReport report;
  // The SubReport object refers to the page Inner by name. That page prints inside the band, not
  // as a page of its own. No margins are given, and the positions checked below show 1 cm in their
  // place.
  report.LoadFromXml(R"(<Report name="Sub">
    <Page name="Main">
      <Band kind="MasterData" name="Top" height="20">
        <Memo name="t" width="100" height="10">vorher</Memo>
        <SubReport name="Sub1" left="2cm" top="10" width="10cm" height="10" page="Inner"/>
      </Band>
      <Band kind="MasterData" name="After" height="10"><Memo name="t" width="100" height="10">nachher</Memo></Band>
    </Page>
    <Page name="Inner">
      <Band kind="MasterData" name="InnerRows" dataset="Inner" height="10"><Memo name="i" width="100" height="10">i[Inner.N]</Memo></Band>
    </Page>
  </Report>)");
  TCountingRows inner(3);
  report.AddDataset("Inner", inner);
  report.Prepare();
  ASSERT_EQ(report.Prepared().PageCount(), 1) << "the subreport's page is not printed itself";
  EXPECT_EQ(ItemTexts(report.Prepared()),
            (std::vector<std::string>{"vorher", "i0", "i1", "i2", "nachher"}));
  const auto rows = report.Prepared().Pages[0].Find("i");
  // The inner rows are shifted by the subreport's own position: 1 cm of margin plus its left of 2
  // cm, and downwards the margin plus its top of 10.
  EXPECT_NEAR(rows[0]->Rect.left(), kUnitsPerCm + 2 * kUnitsPerCm, 0.01);
  EXPECT_NEAR(rows[0]->Rect.top(), kUnitsPerCm + 10, 0.01);
  EXPECT_NEAR(FirstItem(report.Prepared().Pages[0], "t")->Rect.top(), kUnitsPerCm, 0.01);
  // Three rows of 10 starting at 10 end 40 below the margin, past the band's designed height of
  // 20. The next band must start at 40, not at 20, or it would print over the rows.
  EXPECT_NEAR(report.Prepared().Pages[0].Find("t")[1]->Rect.top(), rows[2]->Rect.bottom(), 0.01);
}

// Subreports of one band side by side: the next band follows the longest of them, and
// after one that ran onto a new page it follows that subreport's last row there.
TEST(ReportLayout, NextBandFollowsTheLongestSubReportOnItsLastPage) {
  struct TCase {
    const char* What;
    int Left, Right;  // rows of the two subreports
    int Pages;
  };
  // Five rows against two put the next band at 50, whichever side is longer. The third case has
  // 120 rows of 10 on the left, enough to reach a second page, while the right side ends on the
  // first.
  for (const TCase& c : {TCase{"longer left", 5, 2, 1}, TCase{"longer right", 2, 5, 1},
                         TCase{"over a page", 120, 1, 2}}) {
    TReport report;
    report.LoadFromXml(R"(<Report name="Sub">
      <Page name="Main" marginLeft="1cm" marginRight="1cm" marginTop="1cm" marginBottom="1cm">
        <Band kind="MasterData" name="Top" height="20">
          <SubReport name="SubL" left="0" top="0" width="100" height="10" page="PL"/>
          <SubReport name="SubR" left="200" top="0" width="100" height="10" page="PR"/>
        </Band>
        <Band kind="MasterData" name="After" height="10"><Memo name="t" width="100" height="10">nachher</Memo></Band>
      </Page>
      <Page name="PL"><Band kind="MasterData" name="RL" dataset="L" height="10"><Memo name="l" width="100" height="10">l</Memo></Band></Page>
      <Page name="PR"><Band kind="MasterData" name="RR" dataset="R" height="10"><Memo name="r" width="100" height="10">r</Memo></Band></Page>
    </Report>)");
    TCountingRows left(c.Left), right(c.Right);
    report.AddDataset("L", left);
    report.AddDataset("R", right);
    report.Prepare();
    const TPreparedReport& out = report.Prepared();
    ASSERT_EQ(out.PageCount(), c.Pages) << c.What;
    // The band after the subreports has to be on the last page, so just the rows on that page
    // decide its place. In the third case the short right list has no row there, and a bottom
    // taken from the first page would be wrong.
    const TPreparedPage& last = out.Pages.back();
    const TPreparedItem* after = FirstItem(last, "t");
    ASSERT_NE(after, nullptr) << c.What;
    // The lowest edge of both lists is taken, so the check holds whichever of them is longer.
    double bottom = 0;
    for (const char* row : {"l", "r"})
      for (const TPreparedItem* item : last.Find(row))
        bottom = std::max(bottom, item->Rect.bottom());
    EXPECT_NEAR(after->Rect.top(), bottom, 0.01) << c.What;
  }
}

TEST(ReportLayout, BeforePrintChangesStayForLaterRowsAndHiddenObjectsPrintNothing) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Rows" dataset="DS" height="10">
      <Memo name="Cell" width="100" height="10">[DS.N]</Memo>
      <Memo name="Note" left="110" width="100" height="10">x</Memo>
    </Band>)"));
  TCountingRows rows(5);
  report.AddDataset("DS", rows);
  int counter = 0;
  report.OnBeforePrint = [&](TReportObject& object, const TPrintContext& context) {
    // The counter moves on for Cell alone, as the second half of the condition is not evaluated
    // for other names. The second and fourth cells set the fill; the third and fifth are yellow
    // because nothing resets it.
    if (object.Name == "Cell" && ++counter % 2 == 0) static_cast<TMemo&>(object).Fill = Qt::yellow;
    // Rows count from 0, so Note prints for rows 0, 1 and 2. Row 4 is not tested for here, but
    // Visible is still false from row 3.
    if (object.Name == "Note" && context.Row == 3) object.Visible = false;
  };
  report.Prepare();
  const auto cells = report.Prepared().Pages[0].Find("Cell");
  ASSERT_EQ(cells.size(), 5u);
  std::vector<bool> filled;
  for (const TPreparedItem* cell : cells)
    filled.push_back(static_cast<const TMemo&>(*cell->Object).Fill.isValid());
  // The first cell stays without a fill although the template's memo is yellow by now, so a
  // prepared item keeps the look its object had when it was printed.
  EXPECT_EQ(filled, (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(report.Prepared().Pages[0].Find("Note").size(), 3u) << "hidden from row 3 on";
  EXPECT_TRUE(static_cast<TMemo*>(report.FindObject("Cell"))->Fill.isValid())
      << "the template keeps it";
}

TEST(ReportLayout, ValueHookRunsOncePerOccurrenceAndFieldsAreReadOncePerRow) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="PageHeader" name="Head" height="10"><Memo name="H" width="100" height="10">[Title]</Memo></Band>
    <Band kind="MasterData" name="Rows" dataset="DS" height="10">
      <Memo name="A" width="100" height="10">[DS.N]/[DS.N]/[Count]</Memo>
      <Memo name="B" left="110" width="100" height="10">[DS.N]</Memo>
    </Band>)"));
  TCountingRows rows(4);
  report.AddDataset("DS", rows);
  int calls = 0;
  report.OnGetValue = [&](const std::string& name, const TPrintContext&) -> TReportValue {
    ++calls;
    return name == "Count" ? TReportValue(static_cast<double>(calls))
                           : TReportValue(std::string("T"));
  };
  report.Prepare();
  // DS.N occurs three times in each row, twice in A and once in B, but is read once: four rows,
  // four reads.
  EXPECT_EQ(rows.Reads, 4);
  EXPECT_EQ(calls, 5);  // one header, one per row
  // The last figure in A is the running number of the hook's calls. The page header's [Title] took
  // call 1, so the rows show 2 to 5; a second evaluation of a memo would leave a gap in them.
  EXPECT_EQ(ItemTexts(report.Prepared()), (std::vector<std::string>{"T", "0/0/2", "0", "1/1/3", "1",
                                                                    "2/2/4", "2", "3/3/5", "3"}));
}

TEST(ReportLayout, TranslatedNamesNumberFormatsAndBuiltIns) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Rows" height="10">
      <Memo name="T" width="200" height="10">[$TSeite]</Memo>
      <Memo name="Fixed" width="200" height="10" format="#,##0.00">[Value]</Memo>
      <Memo name="Plain" width="200" height="10">[Value]</Memo>
      <Memo name="Empty" width="200" height="10">a[Nothing]b</Memo>
    </Band>)"));
  std::vector<std::string> asked;
  report.OnGetValue = [&](const std::string& name, const TPrintContext&) -> TReportValue {
    asked.push_back(name);
    if (name == "Value") return 12345.678;
    return {};
  };
  report.Prepare();
  // The "$T" name is printed without its mark. The format groups the thousands and rounds
  // 12345.678 to two places, while the memo without a format shows the number as it is. A name
  // without a value adds nothing between "a" and "b".
  EXPECT_EQ(ItemTexts(report.Prepared()),
            (std::vector<std::string>{"Seite", "12,345.68", "12345.678", "ab"}));
  // Value is listed twice because two memos contain it: the hook is asked per occurrence, with no
  // value kept from one memo to the next.
  EXPECT_EQ(asked, (std::vector<std::string>{"Value", "Value", "Nothing"}))
      << "\"$T\" names are not asked for";
}

TEST(ReportLayout, FindObjectIgnoresCaseAndTemplateNamesAreChecked) {
  TReport report;
  report.LoadFromXml(PageXml(R"(<Band kind="MasterData" name="Rows" height="10">
      <Memo name="MemoCallUs" width="100" height="10"/><Picture name="Logo" width="10" height="10"/></Band>)"));
  EXPECT_EQ(report.FindObject("memocallus"), report.FindObject("MemoCallUs"));
  ASSERT_NE(report.FindObject("ROWS"), nullptr);
  EXPECT_EQ(report.FindObject("ROWS")->Kind, TKind::Band);
  EXPECT_EQ(report.FindObject("page1")->Kind, TKind::Page);
  EXPECT_EQ(report.FindObject("Missing"), nullptr);
  EXPECT_NO_THROW(
      CheckTemplateNames(report, {{"MemoCallUs", TKind::Memo}, {"Logo", TKind::Picture}}));
  // Both entries are wrong, one in kind and one in name, and both must be named in the same error.
  // The check therefore gathers what it finds before it throws, instead of stopping at the first
  // problem.
  try {
    CheckTemplateNames(report, {{"MemoCallUs", TKind::Picture}, {"Gone", TKind::Memo}});
    // Reached just when nothing was thrown. It records the failure and returns, so the handler
    // below does not see it.
    FAIL();
  } catch (const TReportError& e) {
    EXPECT_NE(std::string(e.what()).find("\"MemoCallUs\" is a memo, not a picture"),
              std::string::npos);
    EXPECT_NE(std::string(e.what()).find("\"Gone\" is missing"), std::string::npos);
  }
}

struct TBadTemplate {
  const char* Name;
  const char* Bands;
  const char* Message;  // part of the error
  int Line = 5;
};

class ReportBadTemplate : public ::testing::TestWithParam<TBadTemplate> {};

// Loading, registering and preparing share one try block because the faults show at different
// stages: an unknown element can be found while reading, an unregistered dataset not before the
// datasets are known.
TEST_P(ReportBadTemplate, FailsNamingWhatAndLine) {
  TReport report;
  try {
    report.LoadFromXml(PageXml(GetParam().Bands), "bad.xml");
    // A dataset is registered, but under another name than the one the template asks for, so the
    // error comes from the missing name and not from an empty list.
    TUserDataset known;
    report.AddDataset("Known", known);
    report.Prepare();
    FAIL() << "no error";
  } catch (const TReportError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().Message), std::string::npos) << what;
    if (GetParam().Line > 0) {
      EXPECT_NE(what.find("line " + std::to_string(GetParam().Line)), std::string::npos) << what;
    }
  }
}

// The line breaks inside the texts are part of the cases, as they put the fault on the expected
// line. BrokenXml leaves its band open and is checked for the file name alone, which also shows
// that the name given to LoadFromXml reaches the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportBadTemplate,
    ::testing::Values(
        TBadTemplate{"UnknownElement",
                     "<Band kind=\"MasterData\" name=\"B\">\n<Memo name=\"a\"/>\n<Table/></Band>",
                     "unknown element <Table>"},
        TBadTemplate{
            "UnknownAttribute",
            "<Band kind=\"MasterData\" name=\"B\">\n\n<Memo name=\"a\" colour=\"red\"/></Band>",
            "unknown attribute \"colour\""},
        TBadTemplate{"BadLength",
                     "\n\n<Band kind=\"MasterData\" name=\"B\" height=\"2 furlongs\"/>",
                     "not a length"},
        TBadTemplate{"BadBandKind", "\n\n<Band kind=\"Detail\" name=\"B\"/>",
                     "unknown band kind \"Detail\""},
        TBadTemplate{"UnregisteredDataset",
                     "\n\n<Band kind=\"MasterData\" name=\"B\" dataset=\"Nope\"/>",
                     "unregistered dataset \"Nope\""},
        TBadTemplate{"MissingChild", "\n\n<Band kind=\"MasterData\" name=\"B\" child=\"C\"/>",
                     "no child band \"C\""},
        TBadTemplate{"BrokenXml", "\n\n<Band kind=\"MasterData\" name=\"B\">\n", "bad.xml", 0}),
    [](const ::testing::TestParamInfo<TBadTemplate>& info) { return info.param.Name; });

}  // namespace
}  // namespace zephra::report
