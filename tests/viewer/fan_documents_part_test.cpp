// The fan view's drawing and documentation pages and its project buttons as widgets:
// a download panel under both mouse buttons, the saved tender text, the drawing and
// its error page, and "Add to Project" with "Set later".

#include "viewer/fan_documents_part.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files_fixture.h"
#include "base/globals.h"
#include "base/http_fixture.h"
#include "base/prompts.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/rich_text.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "tests/viewer/fan_viewer_fixture.h"
#include "viewer/fan_viewer_form.h"
#include "viewer/pi_preview.h"
#include "viewer/pi_preview_form.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPrompts::TKind;

// Runs the real view against a loopback document server, with its data folders inside a temporary
// folder and every prompt answered from a script.
class FanDocumentPagesTest : public ::testing::Test {
 protected:
  FanDocumentPagesTest() {
    Globals().AppDir = tmp.Dir();
    Globals().ResDir = std::string(ZEPHRA_DATA_DIR) + "/res/";
    // Both folders lie in the temporary folder, and the fixture itself writes nothing there; it
    // puts the two images on the server instead.
    Globals().DrawingDir = tmp.Dir() + "Data/Drawing/";
    Globals().WDDir = tmp.Dir() + "Data/WD/";
    Globals().DocServerURL = server.Url("/file/");
    Globals().Messages = &prompts;
    const std::string data = std::string(ZEPHRA_DATA_DIR) + "/Data/";
    server.SetFile("Drawing/DRW_WAX_250.png", ReadFileText(data + "Drawing/DRW_WAX_250.png"));
    server.SetFile("WD/WD_AC1.png", ReadFileText(data + "WD/WD_AC1.png"));
    view.resize(1200, 760);
    view.Request() = views.Request("WAX 250-4E");
    // Loading comes last, once folders, server and prompts are set: the first test expects the
    // drawing to be there without a further call.
    view.LoadFan(*view.Request().Fan);
  }
  // The globals outlive the test, so the pointer must not be left on the prompts member about to
  // be destroyed.
  ~FanDocumentPagesTest() override { Globals().Messages = nullptr; }

  viewer::TFanDocumentPages& Pages() { return view.Documents(); }
  // Searches all descendants of the area and returns null when no panel has that kind.
  ui::TForm_DLPanel* Panel(QWidget* area, int kind) {
    for (auto* panel : area->findChildren<ui::TForm_DLPanel*>())
      if (panel->Entry().Kind == kind) return panel;
    return nullptr;
  }
  // sendEvent delivers at once, so the handlers have run when this returns. The release event
  // names its button but reports none as still held, as a real release does.
  static void Release(QWidget* button, Qt::MouseButton mouse) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), mouse, mouse,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), mouse,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
  }

  SampleViewsFixture views;
  TempFolder tmp;
  LoopbackServer server;
  ScriptedPrompts prompts;
  // Declared after prompts, which it takes by reference: members are built in this order and
  // destroyed in reverse.
  viewer::TFormViewer view{prompts};
};

TEST_F(FanDocumentPagesTest, DrawingShownWithItsDownloadsOrTheErrorPage) {
  EXPECT_EQ(Pages().LastCode(), 0);
  EXPECT_FALSE(Pages().ImageDrawingProg->pixmap().isNull());
  for (int kind : {dk3DModel, dkDXFDrawing, dkIFCModel})
    EXPECT_NE(Panel(Pages().SB_Download, kind), nullptr) << kind;
  // Without a file name for the selected variant, showing the drawing again must lead to the error
  // page.
  view.Viewer().SelVar()->DrawingFile.clear();
  Pages().ShowDrawing();
  view.ShowState();
  EXPECT_EQ(Pages().LastCode(), kDrawingMissing);
  EXPECT_EQ(Pages().Label_Error->text().toStdString(), "Error:683");
  EXPECT_EQ(Pages().Label_Explanation->text().toStdString(), "Zeichnung nicht vorhanden.");
  auto* stack = view.findChild<QStackedWidget*>("APC_Drawing");
  EXPECT_EQ(stack->currentWidget()->objectName().toStdString(), "ATS_NoDrawing");
  // The answer is queued first, as the mail link is opened through the same prompts.
  prompts.AnswerOpenDocument(true);
  Pages().LostFileMail(0);
  // rfind from position 0 can only match at the start, so this checks the prefix.
  EXPECT_EQ(prompts.Records().back().Text.rfind("mailto:", 0), 0u);
}

TEST_F(FanDocumentPagesTest, PanelOpensOnTheLeftAndSavesOnTheRightButton) {
  const std::string pdf = view.Viewer().Engine().ProduktInfo();
  ASSERT_FALSE(pdf.empty());
  // The server offers the file under the name the engine gives for this fan, so the panel's
  // download can find it.
  server.SetFile("PDF_PI/" + pdf, "%PDF product information");
  ui::TForm_DLPanel* panel = Panel(Pages().SB_Documents, dkProductInfo);
  ASSERT_NE(panel, nullptr);
  prompts.AnswerOpenDocument(true);
  Release(panel->ASB_Download1, Qt::LeftButton);
  ASSERT_FALSE(prompts.Records().empty());
  EXPECT_EQ(prompts.Records().back().Kind, Kind::OpenDocument);
  const std::string target = tmp.Dir() + "saved.pdf";
  // The right button asks for a target instead of opening the document; the saved bytes must equal
  // those served.
  prompts.AnswerSaveFile(target);
  Release(panel->ASB_Download1, Qt::RightButton);
  EXPECT_EQ(ReadFileText(target), "%PDF product information");
  // Fails if a queued answer was never asked for.
  EXPECT_TRUE(prompts.AllAnswered());
}

TEST_F(FanDocumentPagesTest, TenderTextWrappedOrAsDocx) {
  QTextDocument& doc = view.TenderPreview()->Preview().RichEditor().Document();
  doc.setPlainText(
      "Ventilator WAX 250-4E\nAxialventilator mit Außenläufermotor, Gehäuse aus verzinktem "
      "Stahlblech, wartungsfreie Kugellager und Schutzgitter auf der Ansaugseite.");
  // A limit above 0 gives plain text wrapped at that length, even under the name spec.doc.
  Globals().MaxLenTenderText = 40;
  const std::string txt = tmp.Dir() + "spec.doc";
  prompts.AnswerSaveFile(txt);
  prompts.AnswerOpenDocument(true);
  Pages().SaveTenderText(dkFanTenderDoc);
  std::istringstream lines(ReadFileText(txt));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // getline splits at the line feed only, so a carriage return would count towards the length.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 40u) << line;
  }
  // The second paragraph has 135 characters and needs at least four lines of 40, five with the
  // title; unwrapped, the text would have two.
  EXPECT_GT(count, 3);

  // With the limit at 0 the text is saved as a Word document, and the chosen spec.doc becomes
  // spec.docx.
  Globals().MaxLenTenderText = 0;
  prompts.AnswerSaveFile(tmp.Dir() + "spec.doc");
  prompts.AnswerOpenDocument(true);
  Pages().SaveTenderText(dkFanTenderDoc);
  const std::string docx = tmp.Dir() + "spec.docx";
  ASSERT_TRUE(fs::exists(docx));
  // Only the content check depends on the Python module; that the file exists is already asserted
  // before the skip.
  if (RunShell("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-docx missing";
  // The script exits with 0 only if the word occurs in the joined paragraphs, which shows the file
  // can be read and holds the text.
  EXPECT_EQ(RunShell("/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
                     "sys.exit(0 if 'Kugellager' in ' '.join(p.text for p in d.paragraphs) "
                     "else 1)\" " + docx),
            0);
}

TEST_F(FanDocumentPagesTest, AddToProjectWithSetLater) {
  TProject project;
  TFanViewHost host;
  host.Project = &project;
  view.Connect(host);
  view.ShowState();
  // The position prompt is answered with "Set later" before the click, since click() runs the
  // handler before returning.
  prompts.AnswerInput(prLater);
  view.findChild<QToolButton*>("GB_Add2Project")->click();
  ASSERT_EQ(project.Items.Count(), 1);
  // The item is added all the same, with an empty position.
  EXPECT_EQ(project.Items.GetItem(0)->FPosition, "");
  // Compares pointers: the view must now work on the project's own item, not on a copy.
  EXPECT_EQ(view.MyPI(), project.Items.GetItem(0));
  // With no position set, the caption is the type name and three trailing blanks.
  EXPECT_EQ(view.Viewer().Caption(), "WAX 250-4E   ");
  EXPECT_TRUE(prompts.AllAnswered());
}

}  // namespace
}  // namespace zephra::test
