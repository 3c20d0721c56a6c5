// The report layer's output: page numbers of combined documents, the PDF export's
// settings read back with poppler and qpdf, equal line breaks on every device, charts
// as vectors, the preview's buttons.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QValueAxis>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "base/ui/report/report.h"
#include "base/ui/report/report_output.h"
#include "base/ui/report/report_preview.h"
#include "tests/support/files_fixture.h"
#include "tests/support/report_fixture.h"

namespace zephra::report {
namespace {

using test::CommandOutput;
using test::PageXml;
using test::PdfText;
using test::TCountingRows;
using test::TextLines;
using zephra::test::TempFolder;

// Rows of 2 cm under a footer "Seite n von m": rows / 13 pages.
void LoadRowsReport(TReport& report, TCountingRows& rows) {
  // The footer memo has html="1", so tags that arrive through the bracketed values take effect: on
  // page 1 of 8 the memo text becomes "Seite<b> 1 </b> von <b> 8", which reads "Seite 1 von 8" in
  // the PDF.
  report.LoadFromXml(PageXml(R"(
    <Band kind="PageFooter" name="Foot" height="1cm">
      <Memo name="PageNo" width="8cm" height="1cm" html="1">[Seite] [Page#] [from] [TotalPages#]</Memo>
    </Band>
    <Band kind="MasterData" name="Rows" dataset="DS" height="2cm">
      <Memo name="R" width="8cm" height="2cm">Zeile [DS.N]</Memo>
    </Band>)"));
  // The rows object belongs to the caller. Callers here declare it before the report, so it is
  // destroyed after it.
  report.AddDataset("DS", rows);
  // Two of the bracketed names are answered here; any other name gets an empty value.
  report.OnGetValue = [](const std::string& name, const TPrintContext&) -> TReportValue {
    if (name == "Seite") return std::string("Seite<b>");
    if (name == "from") return std::string("</b> von <b>");
    return {};
  };
}

// A PDF of its own, written without the layer: two pages with a text each.
std::string ForeignPdf(const TempFolder& tmp) {
  const std::string file = tmp.Dir() + "foreign.pdf";
  QPdfWriter writer(QString::fromStdString(file));
  // The page size is set before the painter starts, so it already applies to the first page.
  writer.setPageSize(QPageSize(QPageSize::A5));
  QPainter painter(&writer);
  painter.setFont(QFont("Arial", 14));
  // QPdfWriter paints at 1200 dpi by default, so 500, 800 lies about 1.1 cm right of and 1.7 cm
  // below the painting origin.
  painter.drawText(500, 800, "Fremdseite eins");
  writer.newPage();
  painter.drawText(500, 800, "Fremdseite zwei");
  // Ending the painter writes the tail of the PDF, so the file is complete when its path is
  // returned.
  painter.end();
  return file;
}

// All three reports are prepared before they are combined, with 3, 1 and 2 pages of their own. A
// total of 8 in the footers therefore cannot come from any single Prepare.
TEST(ReportPdf, PageNumbersCountThroughAppendedReportsAndJoinedPdf) {
  TempFolder tmp;
  TCountingRows rows3(30), rows1(5), rows2(20);
  TReport main, one, two;
  LoadRowsReport(main, rows3);
  LoadRowsReport(one, rows1);
  LoadRowsReport(two, rows2);
  main.Prepare();
  one.Prepare();
  two.Prepare();
  // At 13 rows a page, 30 rows make 13 + 13 + 4, 5 rows fit on one page, and 20 rows make 13 + 7.
  ASSERT_EQ(main.Prepared().PageCount(), 3);
  ASSERT_EQ(one.Prepared().PageCount(), 1);
  ASSERT_EQ(two.Prepared().PageCount(), 2);
  // The order of the calls is the page order: pages 1 to 3 come from main, 4 from one, 5 and 6
  // from two, 7 and 8 from the foreign PDF.
  main.Append(one.Prepared());
  main.Append(two.Prepared());
  ASSERT_TRUE(main.AppendPdf(ForeignPdf(tmp)));
  // A file that does not exist is refused and adds no page, as the count of 8 right after shows.
  EXPECT_FALSE(main.AppendPdf(tmp.Dir() + "missing.pdf"));
  ASSERT_EQ(main.Prepared().PageCount(), 8);

  const std::string file = tmp.Dir() + "joined.pdf";
  ASSERT_TRUE(ExportPdf(main.Prepared(), file));
  // Pages 7 and 8 are left out of the loop: they count towards the total but carry no report
  // footer.
  for (int page = 1; page <= 6; ++page)
    EXPECT_NE(PdfText(file, page, page).find("Seite " + std::to_string(page) + " von 8"),
              std::string::npos)
        << "page " << page;
  EXPECT_NE(PdfText(file, 7, 7).find("Fremdseite eins"), std::string::npos);
  EXPECT_NE(PdfText(file, 8, 8).find("Fremdseite zwei"), std::string::npos);
  // The blanks are part of the searched text, because pdfinfo pads its labels to a fixed column.
  EXPECT_NE(CommandOutput("pdfinfo '" + file + "'").find("Pages:           8"), std::string::npos);
  // qpdf exits with 0 when it finds neither errors nor warnings in the file's structure.
  EXPECT_EQ(zephra::test::RunCommand("qpdf --check '" + file + "'"), 0);
  // The two files expected are foreign.pdf, written as input, and joined.pdf.
  const auto leftovers = std::distance(std::filesystem::directory_iterator(tmp.Path()), {});
  EXPECT_EQ(leftovers, 2) << "no temporary files stay";
}

// Line breaks are decided once, in the prepared item's Lines, and must come out the same in two
// outputs: the PDF export and a printer at 1200 dpi. Text widths round differently at different
// resolutions, so wrapping anew on a device could move a word to another line.
TEST(ReportPdf, WrappedLinesAreEqualInPreparedPagesPdfAndPrint) {
  TempFolder tmp;
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Text" height="1cm" stretch="1">
      <Memo name="Long" width="6.3cm" height="1cm" stretch="1">[Text]</Memo>
    </Band>)"));
  report.OnGetValue = [](const std::string&, const TPrintContext&) -> TReportValue {
    return std::string(
        "Radialventilatoren mit rueckwaerts gekruemmten Schaufeln erreichen hohe Wirkungsgrade "
        "bei mittleren Druckerhoehungen. Das Laufrad ist dynamisch gewuchtet, der Motor "
        "wartungsfrei und drehzahlsteuerbar. Geeignet fuer Foerdermitteltemperaturen bis 60 Grad; "
        "Schutzart IP54, Isolierstoffklasse F, Schallleistungspegel nach Norm gemessen.");
  };
  report.Prepare();
  const auto items = report.Prepared().Pages[0].Find("Long");
  ASSERT_EQ(items.size(), 1u);
  std::vector<std::string> prepared;
  // A wrapped line may keep the blank at its break, which cannot be seen in the output, so the
  // ends are trimmed before comparing.
  for (const QString& line : items[0]->Lines) prepared.push_back(line.trimmed().toStdString());
  // Several lines are required, since a text that fits on one line would compare equal without
  // testing a break.
  ASSERT_GE(prepared.size(), 6u);

  const std::string pdf = tmp.Dir() + "export.pdf";
  ASSERT_TRUE(ExportPdf(report.Prepared(), pdf));
  const std::string printed = tmp.Dir() + "print.pdf";
  {
    // The printer writes to a PDF file, so no real device is needed. The block destroys it before
    // the file is read.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QPageSize::A4));
    Print(report.Prepared(), printer);
  }
  // The whole list is compared, so a missing, additional or differently broken line fails, not
  // just a wrong word.
  EXPECT_EQ(TextLines(PdfText(pdf)), prepared);
  EXPECT_EQ(TextLines(PdfText(printed)), prepared);
}

// A chart with titled axes.
std::unique_ptr<QChart> SampleChart() {
  auto chart = std::make_unique<QChart>();
  auto* series = new QLineSeries;
  // The curve falls from 500 at x = 0 to 100 at x = 1000, inside both axis ranges.
  for (int i = 0; i <= 10; ++i) series->append(i * 100, 500 - i * i * 4);
  // The chart takes ownership of the series here and of the axes in addAxis, which is why they are
  // plain pointers without a delete.
  chart->addSeries(series);
  auto* x = new QValueAxis;
  x->setTitleText("Volumenstrom");
  x->setRange(0, 1000);
  auto* y = new QValueAxis;
  y->setTitleText("Druckerhoehung");
  y->setRange(0, 600);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // Attaching works once the series and the axis both belong to the chart, so these calls must
  // stay after addSeries and addAxis.
  series->attachAxis(x);
  series->attachAxis(y);
  chart->legend()->hide();
  return chart;
}

TEST(ReportPdf, ExportSettingsFontsPicturesAndCharts) {
  TempFolder tmp;
  TReport report;
  // The memo's markup is escaped for the XML; once parsed it reads <b>Fettdruck</b> und
  // H<sub>2</sub>O and is then taken as html.
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Body" height="12cm">
      <Memo name="Html" width="12cm" height="1cm" html="1">&lt;b&gt;Fettdruck&lt;/b&gt; und H&lt;sub&gt;2&lt;/sub&gt;O</Memo>
      <Picture name="Photo" top="1cm" width="5cm" height="2.5cm"/>
      <Picture name="Chart" top="4cm" width="12cm" height="7cm"/>
    </Band>)"));
  // 600 dpi at 5 cm: 1181 pixels wide, with an alpha channel
  QImage photo(1181, 590, QImage::Format_ARGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgba(x % 256, y % 256, 128, 200));
  // The photo goes into Image as pixels, the chart into Vector as recorded drawing commands. Both
  // are set before Prepare, which builds the pages to export.
  report.Find<TPicture>("Photo")->Image = photo;
  const auto chart = SampleChart();
  report.Find<TPicture>("Chart")->Vector =
      ChartToPicture(*chart, QSizeF(12 * kUnitsPerCm, 7 * kUnitsPerCm),
                     [](QPainter& p, QChart&) { p.drawText(QPointF(200, 40), "Betriebspunkt"); });
  report.Prepare();
  const std::string file = tmp.Dir() + "settings.pdf";
  TPdfSettings settings;
  settings.Title = "wird geleert";
  // The hook gets the settings by reference and its change must win: the title set above may not
  // reach the file.
  settings.OnBeginExport = [](TPdfSettings& s) { s.Title.clear(); };
  ASSERT_TRUE(ExportPdf(report.Prepared(), file, settings));

  const std::string info = CommandOutput("pdfinfo '" + file + "'");
  // A4 in points is 21 / 2.54 * 72 = 595.28 by 29.7 / 2.54 * 72 = 841.89, so the height may be
  // printed as 841.x or 842.
  EXPECT_TRUE(std::regex_search(
      info, std::regex("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
      << info;
  // An empty title may show up either as a blank entry or as no entry at all; both are accepted.
  EXPECT_TRUE(std::regex_search(info, std::regex("(^|\\n)Title:\\s*\\n")) ||
              info.find("Title:") == std::string::npos)
      << info;
  EXPECT_EQ(info.find("Author:"), std::string::npos);
  EXPECT_EQ(info.find("Subject:"), std::string::npos);

  // pdffonts prints two heading lines and then one line per font, so the fonts start at index 2.
  const std::vector<std::string> fonts = TextLines(CommandOutput("pdffonts '" + file + "'"));
  ASSERT_GT(fonts.size(), 2u);
  bool bold = false;
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    // Of the three yes/no columns before the object number, the first says whether the font is
    // embedded; that one must be yes.
    EXPECT_TRUE(
        std::regex_search(fonts[i], std::regex("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")))
        << fonts[i];
    bold = bold || fonts[i].find("Bold") != std::string::npos;
  }
  EXPECT_TRUE(bold) << "the <b> text is in a bold face";

  // one image (the photo), at most 150 ppi; the chart is no image
  const std::vector<std::string> images =
      TextLines(CommandOutput("pdfimages -list '" + file + "'"));
  // Two heading lines plus one image. A chart turned into pixels would add a line, and so would a
  // separate mask for the photo's alpha channel.
  ASSERT_EQ(images.size(), 3u) << CommandOutput("pdfimages -list '" + file + "'");
  std::smatch m;
  // The pattern is anchored at the line's end, where pdfimages prints x-ppi, y-ppi, size and
  // ratio. The match points into images[2], so that string must stay unchanged while m is read.
  ASSERT_TRUE(std::regex_search(
      images[2], m, std::regex("\\s(\\d+)\\s+(\\d+)\\s+[\\d.]+[KMB]?\\s+[\\d.]+%\\s*$")))
      << images[2];
  // The photo comes in at 600 ppi, so passing means it was scaled down; the one above 150 leaves
  // room for rounding.
  EXPECT_LE(std::stoi(m[1]), 151);
  EXPECT_LE(std::stoi(m[2]), 151);

  const std::string text = PdfText(file);
  // Finding the axis titles and the label 1000 shows that the chart's texts are real text.
  // "Betriebspunkt" comes from the callback given to ChartToPicture.
  for (const char* part : {"Fettdruck", "Volumenstrom", "Druckerhoehung", "1000", "Betriebspunkt"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A chart picture fills its box on every device: drawn at 96 and at 300 dpi, the box's
// corners show the picture's own corners (red body, blue bottom-right square).
TEST(ReportOutput, VectorPictureFillsItsBoxAtEveryResolution) {
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Body" height="6cm">
      <Picture name="Chart" left="1cm" top="1cm" width="4cm" height="4cm"/>
    </Band>)"));
  auto picture = std::make_shared<QPicture>();
  {
    // The painter must end before the picture is used, hence the block.
    QPainter p(picture.get());
    p.fillRect(QRectF(0, 0, 100, 100), Qt::red);
    p.fillRect(QRectF(80, 80, 20, 20), Qt::blue);
  }
  // The bounds are set explicitly so that the picture measures exactly 100 by 100, the size that
  // has to be stretched to the 4 cm box.
  picture->setBoundingRect(QRect(0, 0, 100, 100));
  report.Find<TPicture>("Chart")->Vector = picture;
  report.Prepare();
  for (const int dpi : {96, 300}) {
    SCOPED_TRACE(dpi);
    // Pixels per report unit: the 4 cm box is about 151 pixels wide at 96 dpi and 472 at 300 dpi.
    const double scale = dpi / kUnitsPerInch;
    QImage page(static_cast<int>(7 * kUnitsPerCm * scale),
                static_cast<int>(30 * kUnitsPerCm * scale), QImage::Format_RGB32);
    // The image's own resolution is set to match the scale, so code that asks the device for its
    // dpi gets the same answer. For 300 dpi this is 11811 dots per metre.
    page.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    page.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    page.fill(Qt::white);
    {
      // RenderPage draws in report units; the painter's scale turns them into pixels.
      QPainter painter(&page);
      painter.scale(scale, scale);
      RenderPage(report.Prepared(), 0, painter);
    }
    QRectF box;
    // ImageRect is relative to the item, so it is moved by the item's corner to get page
    // coordinates. Without a picture item the box stays empty and the assertion below stops the
    // test.
    for (const TPreparedItem& item : report.Prepared().Pages[0].Items)
      if (item.Kind == TKind::Picture) box = item.ImageRect.translated(item.Rect.topLeft());
    ASSERT_FALSE(box.isEmpty());
    const auto pixel = [&](double x, double y) {
      return page.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    // The points lie 2 units inside the box to keep clear of blended edge pixels. Red at the top
    // right besides blue at the bottom right rules out a picture that is flipped or cut off.
    EXPECT_EQ(pixel(box.left() + 2, box.top() + 2), QColor(Qt::red));
    EXPECT_EQ(pixel(box.right() - 2, box.bottom() - 2), QColor(Qt::blue));
    EXPECT_EQ(pixel(box.right() - 2, box.top() + 2), QColor(Qt::red));
  }
}

// The plain texts of an SVG picture reach the PDF as text, not as outlines, where the view
// box puts them; a text with a transform is left to the SVG renderer.
TEST(ReportPdf, SvgPictureTextsStayText) {
  TempFolder tmp;
  const std::string svg = tmp.Dir() + "logo.svg";
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(svg)
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="90" viewBox="0 0 600 180">
    <rect x="0" y="20" width="140" height="140" fill="#1f4e79"/>
    <text x="165" y="112" font-family="Liberation Sans" font-size="72" font-weight="bold" fill="#1f4e79">Kopfzeile</text>
    <text x="168" y="150" font-family="Liberation Sans" font-size="26px" fill="#606060">Unterzeile</text>
    <text x="10" y="10" font-size="20" transform="rotate(5)">Gedreht</text>
  </svg>)svg";
  TReport report;
  report.LoadFromXml(PageXml(R"(
    <Band kind="MasterData" name="Body" height="28cm">
      <Picture name="Logo" left="1cm" top="1cm" width="8cm" height="2.4cm"/>
    </Band>)"));
  ASSERT_TRUE(report.Find<TPicture>("Logo")->LoadFromFile(QString::fromStdString(svg)));
  // 8 by 2.4 cm has the same proportions as 300 by 90, so the picture fills the box without a gap
  // that would shift the texts.
  report.Find<TPicture>("Logo")->Rect.setHeight(2.4 * kUnitsPerCm);
  // The picture takes its size from width and height, not from the view box of 600 by 180; drawing
  // coordinates are therefore halved.
  EXPECT_EQ(report.Find<TPicture>("Logo")->Vector->boundingRect(), QRect(0, 0, 300, 90));
  report.Prepare();
  const std::string pdf = tmp.Dir() + "logo.pdf";
  ASSERT_TRUE(ExportPdf(report.Prepared(), pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Kopfzeile"), std::string::npos) << text;
  EXPECT_NE(text.find("Unterzeile"), std::string::npos) << text;
  // drawn where the view box puts it: the big word above the small one, right of the square
  const std::string boxes = CommandOutput("pdftotext -bbox '" + pdf + "' -");
  // The pattern itself contains a closing bracket followed by a quote, which would end a plain raw
  // string; the # in the delimiter prevents that.
  const std::regex word(R"#(xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(\w+)<)#");
  std::map<std::string, std::pair<double, double>> at;
  for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it)
    at[(*it)[3]] = {std::stod((*it)[1]), std::stod((*it)[2])};
  // Both words are checked first, because at[] would otherwise insert a missing one at 0, 0 and
  // the comparisons would run on made-up positions.
  ASSERT_TRUE(at.count("Kopfzeile") && at.count("Unterzeile")) << boxes;
  // pdftotext measures y from the top of the page downwards, so the smaller value is the higher
  // word.
  EXPECT_LT(at["Kopfzeile"].second, at["Unterzeile"].second);
  // 1 cm margin + 1 cm left + 165 of 600 view-box units over 8 cm, in points
  EXPECT_NEAR(at["Kopfzeile"].first, (2 + 165.0 / 600 * 8) / 2.54 * 72, 6);
}

// Two failures are covered: a report without pages and a target folder that does not exist. Each
// must return false, and the empty folder at the end shows that neither left a file or created the
// path.
TEST(ReportPdf, ExportFailureWritesNoFile) {
  TempFolder tmp;
  TReport report;
  EXPECT_FALSE(ExportPdf(report.Prepared(), tmp.Dir() + "empty.pdf")) << "nothing to export";
  report.LoadFromXml(PageXml(
      R"(<Band kind="MasterData" name="B" height="1cm"><Memo name="M" width="2cm" height="1cm">x</Memo></Band>)"));
  report.Prepare();
  EXPECT_FALSE(ExportPdf(report.Prepared(), tmp.Dir() + "no/such/folder/a.pdf"));
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
}

TEST(ReportPreview, OpensWithTheDefaultButtonsAndPagesForward) {
  TCountingRows rows(30);
  TReport report;
  LoadRowsReport(report, rows);
  // A value of 0 stands for the default set and is replaced by 3089 in the report itself.
  SetPreviewButtons(report, 0);
  EXPECT_EQ(report.PreviewButtons, 3089);
  report.Prepare();
  ScriptedPrompts prompts;
  TReportPreview preview(report.Prepared(), report.PreviewButtons, prompts);
  preview.show();
  // The page checks wait until the window is really on screen; if it never appears, the test stops
  // here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  for (const char* name : {"Print", "ZoomIn", "ZoomOut", "FirstPage", "PriorPage", "NextPage",
                           "LastPage", "ExportPdf"})
    EXPECT_NE(preview.Action(name), nullptr) << name;
  EXPECT_EQ(preview.View().pageCount(), 3);
  EXPECT_EQ(preview.View().currentPage(), 1);
  preview.Action("NextPage")->trigger();
  EXPECT_EQ(preview.View().currentPage(), 2);
  // NextPage on the last page stays at 3 instead of wrapping round to the first.
  preview.Action("LastPage")->trigger();
  preview.Action("NextPage")->trigger();
  EXPECT_EQ(preview.View().currentPage(), 3);

  // A button left out of the mask has no action at all: Action returns null for it, so callers
  // must check before they trigger.
  TReportPreview zoomOnly(report.Prepared(), kPreviewZoom, prompts);
  EXPECT_EQ(zoomOnly.Action("Print"), nullptr);
  EXPECT_EQ(zoomOnly.Action("NextPage"), nullptr);
  EXPECT_NE(zoomOnly.Action("ZoomIn"), nullptr);
}

TEST(ReportPreview, QuickExportAsksForTheFileByReportName) {
  TempFolder tmp;
  TCountingRows rows(3);
  TReport report;
  LoadRowsReport(report, rows);
  report.Prepare();
  report.Prepared().Name = "Datenblatt";
  ScriptedPrompts prompts;
  // The answer is queued before the trigger, because the question is asked while the action runs.
  prompts.AnswerSaveFile(tmp.Dir() + "out.pdf");
  // The 0 goes straight to the preview here, without SetPreviewButtons, and the ExportPdf action
  // exists all the same.
  TReportPreview preview(report.Prepared(), 0, prompts);
  preview.Action("ExportPdf")->trigger();
  // One record means that the file question was the whole dialogue; a successful export adds no
  // message.
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "out.pdf"));
  // An empty file name is how the prompt reports a cancel, and the export then returns false.
  prompts.AnswerSaveFile("");
  EXPECT_FALSE(preview.ExportToPdf()) << "cancelled";
}

// A document the report joins that is gone by the time of the export (another print
// removed the folder it lay in) is named in the message; the file the user would write
// is neither asked for nor blamed.
TEST(ReportPreview, ExportNamesTheJoinedDocumentThatIsGone) {
  TempFolder tmp;
  TCountingRows rows(1);
  TReport report;
  LoadRowsReport(report, rows);
  report.Prepare();
  std::filesystem::create_directories(tmp.Path() / "work");
  const std::string joined = tmp.Dir() + "work/sheet.pdf";
  ASSERT_TRUE(ExportPdf(report.Prepared(), joined));
  // AppendPdf succeeds while the file is there, but the export still needs it later, so a joined
  // file must stay in place until then.
  ASSERT_TRUE(report.AppendPdf(joined));
  std::filesystem::remove_all(tmp.Path() / "work");
  ScriptedPrompts prompts;
  // This answer is meant to stay unused: AllAnswered returning false below proves that the missing
  // document was noticed before the file question.
  prompts.AnswerSaveFile(tmp.Dir() + "out.pdf");
  TReportPreview preview(report.Prepared(), 0, prompts);
  preview.Action("ExportPdf")->trigger();
  const std::vector<ScriptedPrompts::TRecord> messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  // The message must carry the full path of the lost document, and out.pdf must not appear in it.
  EXPECT_NE(messages[0].Text.find(joined), std::string::npos) << messages[0].Text;
  EXPECT_EQ(messages[0].Text.find("out.pdf"), std::string::npos) << messages[0].Text;
  EXPECT_FALSE(prompts.AllAnswered()) << "no file asked for";
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "out.pdf"));
}

}  // namespace
}  // namespace zephra::report
