// The specification text of a fan view: conditional blocks and placeholders in small
// templates, the whole text of sample fans with their articles, and its export as PDF,
// DOCX and wrapped Windows-1252 text.

#include "viewer/ui/documents/tender_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/doc/rich_doc.h"
#include "base/globals.h"
#include "base/text/numbers.h"
#include "base/ui/rich_text.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/languages_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/datasheet/datasheet_fan_view.h"
#include "viewer/ui/datasheet/datasheet_print.h"
#include "viewer/ui/documents/pi_preview.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;
using viewer::TPIPreview;

// Drops the empty lines, so the expected lists below name just the lines with text and do not
// depend on spacing paragraphs.
std::vector<std::string> Lines(ui::TRichEditor& editor) {
  std::vector<std::string> lines = PlainTextLines(ui::RichDocOf(editor.Document()));
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

// Ends each line with a line break, the last one too. Used for searching across lines and for
// failure messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The body goes in unescaped, so callers write their own paragraph marks and the text's markers
// stay as they are.
std::string Rtf(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "}";
}

// The sample catalogue's text databases as the program's, German first.
class TenderTextTest : public ::testing::Test {
 protected:
  // Checks with EXPECT because the ASSERT macros return from the function, which a constructor
  // does not allow.
  TenderTextTest() {
    OpenTexts(tender_, SampleCatalogueFolder());
    EXPECT_TRUE(OpenDBConnection(&blocks_, {kProviderJet, SampleCatalogueFolder(), "TxtBS.mdb", "",
                                            TDBmode::dbmRead, "", ""}));
    Globals().TextBlockConn = &blocks_;
    Globals().ProgramLanguage = Globals().PrintLanguage = 1031;
  }
  // This body runs before the members are destroyed, so the globals let go of the connections
  // while these still exist.
  ~TenderTextTest() override {
    Globals().TextTenderConn = nullptr;
    Globals().TextBlockConn = nullptr;
  }
  // The specification texts of a folder as the program's.
  static void OpenTexts(TDBConnection& conn, const std::string& dir) {
    // Opens the file and makes the connection the program's, replacing the one set before. The
    // global keeps just the address, so the caller's connection has to live as long as texts are
    // read through it.
    EXPECT_TRUE(OpenDBConnection(
        &conn, {kProviderJet, dir, "TxtTender.mdb", "", TDBmode::dbmRead, "", ""}));
    Globals().TextTenderConn = &conn;
  }
  // The first variant row whose designation holds the text.
  void SelectVariant(const std::string& part) {
    // Looks for a part of the designation and takes the first match, so the part must be distinct
    // enough. FAIL leaves just this helper; the calling test goes on and has to check the
    // selection itself.
    for (std::size_t i = 0; i < viewer.Rows().size(); ++i)
      if (viewer.Rows()[i].Variant->Bezeichnung.find(part) != std::string::npos) {
        viewer.SelectRow(static_cast<int>(i));
        return;
      }
    FAIL() << "no variant " << part;
  }
  // A point in the field of PLGN 400, fixed.
  void FixPoint() {
    // Needs a loaded fan. Airflow and pressure are set before CalcOP, which works from them, and
    // the result is checked so that no test goes on with a point the fan does not reach.
    viewer.Engine().SetOPVol(2000);
    viewer.Engine().SetOPdp(300);
    viewer.SetArretiert(true);
    viewer.CalcOP();
    ASSERT_EQ(viewer.OPResult(), popReached);
  }
  // Builds the text as the screen does: the template is found by the selected variant's AText, so
  // a variant must be selected. Each call builds anew, so a test can change quantities or the
  // language and call it again.
  std::vector<std::string> Build(int language = 1031) {
    TBlock block;
    EXPECT_TRUE(viewer::LoadTenderBlock(block, Globals().TextTenderConn, viewer.SelVar()->AText));
    viewer::BuildTenderText(preview, viewer, block, language, TNZType::ntProg);
    return Lines(preview.RichEditor());
  }

  SampleViewsFixture views;
  GermanEnglishLanguages langs;
  TDBConnection tender_, blocks_;
  TFanViewer viewer;
  // Has to stand before preview, which is built from it.
  report::TNoReportViewer none;
  TPIPreview preview{none};
  TempFolder tmp;
};

// ---- Both passes over small templates ----------------------------------------------

TEST_F(TenderTextTest, LineOfABlockWithoutDataGoesWholeTheOthersAreFilled) {
  // The cast picks the constructor that takes a connection; null means that the variant is filled
  // by hand here. No speed is set, which is what makes the first conditional block below empty.
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  variant.FanWeight = 12;
  variant.fNenndaten.U = "400";
  variant.fNenndaten.U2 = "230";
  ui::TRichEditor editor;
  // Each line tries one case. A block without data or with an unknown name takes its whole line
  // along, the words around it too. An unknown placeholder takes just itself, so the last line
  // keeps "Ende".
  const std::string rtf =
      Rtf("Kopf\\par Zeile mit $B$ND_Drehzahl$E$ und Rest\\par $B$ND_Gewicht$E$\\par "
          "$B$ND_Spannung$E$\\par $B$ND_Unbekannt$E$ weg\\par $B_TD$Typ$E_TD$ "
          "$B_TD$Nichts$E_TD$Ende\\par");

  editor.LoadRtf(rtf);
  // A null variant is accepted and changes nothing, so the markers can still be filled later.
  viewer::FillNDBlocks(editor, nullptr, 1031);
  EXPECT_NE(Joined(Lines(editor)).find("$B$ND_Drehzahl$E$"), std::string::npos)
      << "without a variant the markers stay";

  variant.Bezeichnung = "PLGN 400";
  TTenderSource source;
  source.Variant = &variant;
  source.LangID = 1031;
  // Starts again from the untouched template. The blocks are settled first and the placeholders
  // filled after that, the order the step test uses as well.
  editor.LoadRtf(rtf);
  viewer::FillNDBlocks(editor, &variant, 1031);
  viewer::FillTenderData(editor, source);
  // The two voltages 400 and 230 share one line. In the last line the unknown placeholder leaves
  // nothing between the space and "Ende", so "PLGN 400 Ende" is the result.
  EXPECT_EQ(Lines(editor),
            (std::vector<std::string>{"Kopf", "Gewicht: 12 kg", "Nennspannung: 400 / 230 V",
                                      "PLGN 400 Ende"}));
}

TEST_F(TenderTextTest, StepBlockOncePerStepNumberedAndEmptyStepDataTakeTheirLines) {
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  variant.TLSDaten.DataType = 1;
  // Step 2, for example, gets 500 * 2 = 1000 for the airflow, 30 + 2 = 32 for the sound level, "2"
  // for the heating power and "22" for the temperature. The "-" entries stand for values that are
  // not there.
  for (int i = 1; i <= 3; ++i)
    variant.TLSDaten.TSteps.push_back(
        {i, 500.0 * i, 30.0 + i, 0, std::to_string(i), std::to_string(20 + i), "-", "-"});
  TTenderSource source;
  source.Variant = &variant;
  source.LangID = 1031;
  ui::TRichEditor editor;
  // The template names the block once; it must be repeated for each step, in order and between the
  // lines that surround it.
  editor.LoadRtf(Rtf("Kopf\\par $B$ND_TLS_Stufen$E$\\par Ende\\par"));
  viewer::FillNDBlocks(editor, &variant, 1031);
  viewer::FillTenderData(editor, source);
  // Two lines per step and no more: the lines for the "-" entries have gone, and no empty label is
  // left.
  EXPECT_EQ(Lines(editor),
            (std::vector<std::string>{
                "Kopf", "Stufe 1: 500 m\u00b3/h, 31 dB(A), Heizleistung 1 kW", "21 \u00b0C",
                "Stufe 2: 1000 m\u00b3/h, 32 dB(A), Heizleistung 2 kW", "22 \u00b0C",
                "Stufe 3: 1500 m\u00b3/h, 33 dB(A), Heizleistung 3 kW", "23 \u00b0C", "Ende"}));

  // Without steps the block counts as one without data, so " Rest" on the same line goes too.
  variant.TLSDaten.TSteps.clear();
  editor.LoadRtf(Rtf("Kopf\\par $B$ND_TLS_Stufen$E$ Rest\\par Ende\\par"));
  viewer::FillNDBlocks(editor, &variant, 1031);
  EXPECT_EQ(Lines(editor), (std::vector<std::string>{"Kopf", "Ende"})) << "no steps: the line goes";
}

// ---- Sample fans ---------------------------------------------------------------------

TEST_F(TenderTextTest, HeaterVariantOfAnAirCurtainGetsTheStepBlockThreeTimes) {
  viewer.Load(views.Request("TLS 1000-EC"));
  SelectVariant("Elektroheizung");
  // Stops here if another variant was selected, since the search below relies on exactly three
  // steps.
  ASSERT_EQ(viewer.SelVar()->TLSDaten.TSteps.size(), 3u);
  const std::string text = Joined(Build());
  // Each search starts where the last one ended, so the steps have to appear in rising order and
  // not merely somewhere in the text.
  std::size_t at = 0;
  for (const char* step : {"Stufe 1: 798 m", "Stufe 2: 1124 m", "Stufe 3: 1450 m"}) {
    at = text.find(step, at);
    EXPECT_NE(at, std::string::npos) << step << "\n" << text;
  }
  // Neither a block marker nor a step placeholder may be left in the finished text.
  EXPECT_EQ(text.find("$B"), std::string::npos) << text;
  EXPECT_EQ(text.find("TLS_"), std::string::npos) << text;
}

// The operating-point block names the control value that sets the fan's speed: the
// converter frequency of an IEC fan on the shaft, the control voltage of an EC fan. A
// belt-driven fan's pulleys set its speed and its motor runs on the supply: no control
// line (the fan-law frequency of its fan speed, 55 Hz for a 400 V motor at nominal
// speed, is no value of this fan).
TEST_F(TenderTextTest, ControlLineOnlyWhereAControlValueSetsTheSpeed) {
  struct TControlCase {
    const char* vTyp;
    TdblPoint point;
    const char* line;  // the control line's start; none: no control line
  };
  // the belt-driven fan first: a view that turns to a belt-driven fan frees its point
  const TControlCase cases[] = {{"RBR 400", {5000, 800}, nullptr},
                                {"PLGN 400", {2000, 300}, "FU - Frequenz [fFU] "},
                                {"PLG 400-EC", {2000, 300}, "Steuerspannung [Uc] "}};
  for (const TControlCase& c : cases) {
    TFanViewRequest request = views.Request(c.vTyp);
    // The point travels in the request and is marked as fixed before Load; SetOPPoint then takes
    // it over for the loaded fan.
    request.Arretiert = true;
    request.LastOP = c.point;
    viewer.Load(request);
    viewer.SetOPPoint();
    ASSERT_NE(viewer.SelVar(), nullptr) << c.vTyp;
    const std::vector<std::string> lines = Build();
    const std::string text = Joined(lines);
    ASSERT_NE(text.find("Betriebspunktdaten:"), std::string::npos) << text;
    // With the capital S and the closing bracket this does not match "Steuerspannung [Uc]", so it
    // rules out a plain voltage line for all three fans.
    EXPECT_EQ(text.find("Spannung [U]"), std::string::npos) << c.vTyp << "\n" << text;
    // The search text begins after the first letter, so it finds "Spannung [U" as well as
    // "Steuerspannung [Uc". That way an unwanted control line of either kind is noticed for the
    // belt-driven fan.
    const auto control = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("pannung [U") != std::string::npos ||
             l.find("Frequenz [f") != std::string::npos;
    });
    if (c.line == nullptr) {
      EXPECT_EQ(control, lines.end()) << c.vTyp << "\n" << text;
      continue;
    }
    ASSERT_NE(control, lines.end()) << c.vTyp << "\n" << text;
    // The unit follows from the label: a frequency line ends in Hz, a control voltage line in V.
    const std::string unit = std::string(c.line).find("FU") != std::string::npos ? " Hz" : " V";
    // Compares the whole line, with the engine's own control value formatted by FloatToStr, so a
    // wrong number, unit or label fails.
    EXPECT_EQ(*control, c.line + FloatToStr(viewer.Engine().rMainOP().Control) + unit) << c.vTyp;
  }
}

TEST_F(TenderTextTest, FanArticleFirstThenAccessoriesWithAQuantity) {
  viewer.Load(views.Request("PLGN 400"));
  TAccessorieList& acc = viewer.SelVar()->Accessories();
  // Returns a reference into the variant's own list, so the quantities set through it are those
  // the text is built from. It throws for an unknown number, because it has no accessory to
  // return.
  auto find = [&acc](const std::string& artNo) -> TAccessorie& {
    for (int i = 0; i < acc.Count(); ++i)
      if (acc.GetItem(i)->ArtNo == artNo) return *acc.GetItem(i);
    throw std::runtime_error("no accessory " + artNo);
  };
  find("2000026").Anzahl = 1;
  find("2000027").Anzahl = 0;
  // An accessory of quantity 0 must stay out of the text.
  TAccessorie& alternative = find("2000028");
  alternative.Anzahl = 1;
  // Marked as an alternative but with quantity 1: the quantity decides whether it appears, not the
  // mark.
  alternative.Alternative = true;
  ASSERT_NE(viewer.Offer().SelFanArticle(), nullptr);
  const std::string text = Joined(Build());
  const std::size_t fan = text.find("Lieferumfang des Ventilators");
  const std::size_t guard = text.find("Schutzgitter 400");
  ASSERT_NE(fan, std::string::npos) << text;
  ASSERT_NE(guard, std::string::npos) << text;
  EXPECT_LT(fan, guard);
  // A missing text also fails here, because find then returns the largest possible position.
  EXPECT_LT(text.find("Nennspannung"), fan) << "the template comes first";
  EXPECT_NE(text.find("Drehzahlsteller"), std::string::npos) << "an alternative of quantity 1";
  EXPECT_EQ(text.find("Montagef\u00fc\u00dfe"), std::string::npos) << "quantity 0";

  // The fan's own article follows the same rule as the accessories: with quantity 0 its text goes
  // from the next build.
  viewer.Offer().SelFanArticle()->Anzahl = 0;
  EXPECT_EQ(Joined(Build()).find("Lieferumfang"), std::string::npos);
}

// The nominal data name the motor's rated power so: "power input" is the operating
// point's, a line of its own with another value.
TEST_F(TenderTextTest, MotorPowerIsTheRatedPower) {
  // FixPoint is not called here, so the text holds the nominal data without the line for a fixed
  // point's power input.
  viewer.Load(views.Request("PLGN 400"));
  ASSERT_NE(viewer.SelVar(), nullptr);
  for (const auto& [language, rated, input] :
       {std::tuple{1031, "Nennleistung: ", "Leistungsaufnahme: "},
        {1033, "Rated power: ", "Power input: "}}) {
    const std::vector<std::string> lines = Build(language);
    // Counts lines that begin with the label; the same words inside a line do not count.
    const auto starts = [&lines](const std::string& label) {
      return std::count_if(lines.begin(), lines.end(),
                           [&label](const std::string& l) { return l.rfind(label, 0) == 0; });
    };
    EXPECT_EQ(starts(rated), 1) << language << "\n" << Joined(lines);
    EXPECT_EQ(starts(input), 0) << language << "\n" << Joined(lines);
  }
}

// The template's picture stands over the first lines; the text it would cover, filled
// at a fixed point with the fan article, moves below it in either language.
TEST_F(TenderTextTest, TemplatePictureCoversNoLine) {
  viewer.Load(views.Request("PLGN 400"));
  FixPoint();
  for (int language : {1031, 1033}) {
    // The block is built here and not through Build, so that its pictures can be counted. Without
    // a picture in the template and in the preview the check for covered lines would pass for
    // nothing.
    TBlock block;
    ASSERT_TRUE(viewer::LoadTenderBlock(block, Globals().TextTenderConn, viewer.SelVar()->AText));
    ASSERT_GT(block.Pics.Count(), 0);
    viewer::BuildTenderText(preview, viewer, block, language, TNZType::ntProg);
    ASSERT_GT(preview.Pics().Count(), 0);
    EXPECT_EQ(preview.LinesUnderPictures(), std::vector<std::string>()) << language;
  }
}

// ---- Export ----------------------------------------------------------------------------

TEST_F(TenderTextTest, ExportAsPdfHoldsTypeArticleAndThePoint) {
  viewer.Load(views.Request("PLGN 400"));
  FixPoint();
  // The expected numbers come from the engine's own point, so the test follows whatever CalcOP
  // found instead of fixed figures.
  const TOperatingPoint& op = viewer.Engine().rMainOP();
  // The name has no ending; the export adds .pdf and returns the full name in File.
  const viewer::TTenderExport result =
      viewer::ExportTender(viewer, viewer::tfPdf, tmp.Dir() + "spec");
  ASSERT_TRUE(result.Written) << result.Error;
  EXPECT_EQ(result.File, tmp.Dir() + "spec.pdf");
  const std::string text = report::test::PdfText(result.File);
  for (const std::string& part : {viewer.SelVar()->Bezeichnung, viewer.SelVar()->ArtNr,
                                  FloatToStr(op.Vol) + " m\u00b3/h", FloatToStr(op.dp) + " Pa"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// The template's picture, shown on screen, prints on paper too: in the project print's
// specification text and in the one appended to the fan view's data sheet.
TEST_F(TenderTextTest, PictureOnPaperAsOnScreen) {
  // Supplies the folder the pictures are read from and has to live until both prints are done.
  viewer::TSampleProductInfo pictures(SampleCatalogueFolder());
  const std::string picsDir = Globals().PIPicsDir;
  // The folder is a global setting, so the old value is kept and put back at the end for the tests
  // that follow.
  Globals().PIPicsDir = pictures.PicsDir;
  viewer.Load(views.Request("PLGN 400"));
  FixPoint();
  const viewer::TTenderExport result =
      viewer::ExportTender(viewer, viewer::tfPdf, tmp.Dir() + "spec");
  ASSERT_TRUE(result.Written) << result.Error;
  const std::string images = report::test::CommandOutput("pdfimages -list '" + result.File + "'");
  // An entry of pdfimages has "image" in its type column, which the heading lines do not, so one
  // hit means at least one picture in the PDF.
  EXPECT_NE(images.find(" image "), std::string::npos) << images;

  viewer::TFanViewDataSheetView view(viewer);
  viewer::TScriptedDataSheetPort port;
  viewer::TDataSheet sheet(view, port);
  // Answers the options dialog: it ticks the specification text and returns true to go on
  // printing. It must be set before PrintDatasheet, which asks for the options.
  port.OnOptions = [](viewer::TPrintOptions& options) {
    options.SetChecked(viewer::TPrintRow::Tender_Spec, true);
    return true;
  };
  ASSERT_TRUE(sheet.PrintDatasheet());
  ASSERT_NE(port.Shown, nullptr);
  // Picture items are named after the block's key, here the variant's AText, which tells the
  // specification's pictures from others on the data sheet.
  const std::string picture = "Pic_" + viewer.SelVar()->AText + "_";
  // An item without an image does not count, since it would leave an empty place on paper.
  int shown = 0;
  for (const report::TPreparedPage& page : port.Shown->Prepared().Pages)
    for (const report::TPreparedItem& item : page.Items)
      shown += item.Name.rfind(picture, 0) == 0 && !item.Image.isNull() ? 1 : 0;
  EXPECT_GE(shown, 1) << picture;
  Globals().PIPicsDir = picsDir;
}

TEST_F(TenderTextTest, DocWithoutLengthIsDocxWithLengthWrappedWindows1252Text) {
  viewer.Load(views.Request("PLGN 400"));
  FixPoint();
  // A length above zero turns the document kind into plain text wrapped at 40 characters, written
  // under the name given.
  Globals().MaxLenTenderText = 40;
  const std::string txt = tmp.Dir() + "spec.doc";
  ASSERT_TRUE(viewer::ExportTender(viewer, viewer::tfDoc, txt).Written);
  const std::string bytes = ReadFileText(txt);
  // The raised 3 is the single byte B3 in Windows-1252; UTF-8 would write C2 B3, which is why the
  // loop below rejects C2.
  EXPECT_NE(bytes.find("m\xb3/h"), std::string::npos) << "airflow unit in Windows-1252";
  for (unsigned char c : bytes) {
    // These five bytes have no character in Windows-1252, so one of them would mean that the
    // conversion went wrong.
    EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << int(c);
    EXPECT_NE(c, 0xC2) << "UTF-8 lead byte";
  }
  std::istringstream lines(bytes);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Removes the carriage return so that it does not count as a 41st character. One byte is one
    // character in this encoding, so size() is the length of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 40u) << line;
  }
  // Makes sure there was text to measure; an empty file would pass the length check.
  EXPECT_GT(count, 10);

  // A length of zero selects the DOCX format for the same kind, and it also leaves the global at
  // zero afterwards.
  Globals().MaxLenTenderText = 0;
  const std::string docx = tmp.Dir() + "spec.docx";
  ASSERT_TRUE(viewer::ExportTender(viewer, viewer::tfDoc, docx).Written);
  // Reading the document back needs a Python library. Without it the rest is skipped; the checks
  // of the wrapped text have already run by then.
  if (RunShell("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-docx missing";
  const auto script = tmp.Write(
      "p.py",
      "import sys, docx\nfor p in docx.Document(sys.argv[1]).paragraphs:\n  print(p.text)\n");
  // The line break in front lets the first paragraph be found the same way as the others, as a
  // part that starts a line.
  const std::string paragraphs =
      "\n" +
      report::test::CommandOutput("/usr/bin/python3 '" + script.string() + "' '" + docx + "'");
  for (const std::string& part :
       {std::string("Ventilator: "),
        viewer.SelVar()->Bezeichnung + ", Artikel " + viewer.SelVar()->ArtNr,
        std::string("Volumenstrom ") + FloatToStr(viewer.Engine().rMainOP().Vol),
        std::string("Lieferumfang des Ventilators")})
    EXPECT_NE(paragraphs.find("\n" + part), std::string::npos) << part << "\n" << paragraphs;
  EXPECT_EQ(paragraphs.find("$B"), std::string::npos) << paragraphs;
}

TEST_F(TenderTextTest, FailingBuildIsReportedAndWritesNoFile) {
  // a copy of the specification texts whose template cannot be read
  fs::copy_file(SampleCatalogueFile("TxtTender.db"), tmp.Dir() + "TxtTender.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((tmp.Dir() + "TxtTender.db").c_str(), &db), SQLITE_OK);
  // The RTF group is opened and never closed, so the template is found by its key but its text
  // cannot be loaded.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE TexteA SET de = '{\\rtf1 broken' WHERE Kennung = 'AT-PLGN'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  TDBConnection broken;
  // From here on the program reads the specification texts from the damaged copy instead of the
  // sample catalogue.
  OpenTexts(broken, tmp.Dir());
  viewer.Load(views.Request("PLGN 400"));
  for (int kind : {viewer::tfPdf, viewer::tfDoc, viewer::tfTxt}) {
    // Each kind gets a file name of its own, so one kind's result cannot be mistaken for
    // another's.
    const std::string file = tmp.Dir() + "spec" + std::to_string(kind) + ".txt";
    const viewer::TTenderExport result = viewer::ExportTender(viewer, kind, file);
    EXPECT_FALSE(result.Written) << kind;
    EXPECT_FALSE(result.Error.empty()) << kind;
    // Checks the name the export reports, which may have gained an ending and so differ from the
    // one given.
    EXPECT_FALSE(fs::exists(result.File)) << kind;
  }
  viewer::TTenderPreviewPart part(preview);
  part.VariantSelected(viewer);  // the screen keeps what was built, without a failure
  // The block record is loaded even though its text cannot be shown, so its key is known after the
  // failed build.
  EXPECT_EQ(part.TenderBlock().Kennung, "AT-PLGN");
}

}  // namespace
}  // namespace zephra::test
