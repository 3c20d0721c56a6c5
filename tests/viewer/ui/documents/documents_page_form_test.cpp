// The fan view's drawing and documentation pages and its project buttons as widgets:
// a download panel under both mouse buttons, the saved tender text, the drawing and
// its error page, the construction scheme and its request mail, the category
// picture, "Add to Project" with "Set later" and the "Add Operating Points" dialog.

#include "viewer/ui/documents/documents_page_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/doc/documents.h"
#include "base/globals.h"
#include "base/prompts.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/report/report.h"
#include "base/ui/rich_text.h"
#include "calc/model/pop_editor.h"
#include "calc/ui/pop_editor_form.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "viewer/core/curve_page.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/datasheet/datasheet_print.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/documents/pi_preview_form.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPrompts::TKind;

// Drives the documents pages of a real viewer form against a temporary folder, a loopback file
// server and scripted prompts. The constructor points the process-wide settings at these helpers
// and loads the fan "WAX 250-4E", so a test starts with its pages already filled. A test then
// queues the answers a dialog will need, triggers the action and reads the result back from
// widgets, recorded prompts or saved files. GoogleTest builds a new fixture for each test, but the
// settings behind Globals() are shared by the whole process, so a pointer to a local object put
// there has to be taken out again.
class FanDocumentPagesTest : public ::testing::Test {
 protected:
  // The order matters: folders, server address, prompts and served files have to be in place
  // before LoadFan, because loading the fan already fetches its documents.
  FanDocumentPagesTest() {
    Globals().AppDir = tmp.Dir();
    Globals().ResDir = SampleCatalogueFolder() + "res/";
    Globals().DrawingDir = tmp.Dir() + "Data/Drawing/";
    Globals().WDDir = tmp.Dir() + "Data/WD/";
    Globals().DocServerURL = server.Url("/file/");
    Globals().Messages = &prompts;
    const std::string data = SampleCatalogueFolder() + "Data/";
    // Drawing and wiring diagram are the two documents served from the start. Whatever else a test
    // wants to download it registers itself; until then the server answers 404, which the
    // construction scheme test relies on.
    server.SetFile("Drawing/DRW_WAX_250.png", ReadFileText(data + "Drawing/DRW_WAX_250.png"));
    server.SetFile("WD/WD_AC1.png", ReadFileText(data + "WD/WD_AC1.png"));
    view.resize(1200, 760);
    // The request is stored in the view first, since LoadFan is handed the fan that this stored
    // request points to.
    view.Request() = views.Request("WAX 250-4E");
    view.LoadFan(*view.Request().Fan);
  }
  // The prompts are a member of the fixture while the settings outlive it, so the pointer is
  // cleared here. A destructor body runs before the members are destroyed, so it never dangles.
  ~FanDocumentPagesTest() override { Globals().Messages = nullptr; }

  viewer::TFanDocumentPages& Pages() { return view.Documents(); }
  // Searches all levels below the area and returns the first panel whose entry has this document
  // kind, or nullptr if there is none. Tests that go on to use the panel assert on it first.
  ui::TForm_DLPanel* Panel(QWidget* area, int kind) {
    for (auto* panel : area->findChildren<ui::TForm_DLPanel*>())
      if (panel->Entry().Kind == kind) return panel;
    return nullptr;
  }
  // Sends a press and a release straight to the widget, so the handlers have run when this
  // returns. QAbstractButton::click() would not do, as it cannot express the right button. The
  // release carries NoButton as its button state because that state describes the moment after the
  // event.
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
  // Declared last because it is built with a reference to the prompts; members are destroyed in
  // reverse order, so the view goes before the prompts and the sample data.
  viewer::TFormViewer view{prompts};
};

// The first half checks the state left by the fixture's LoadFan, the second takes the drawing away
// and checks the error page and its mail.
TEST_F(FanDocumentPagesTest, DrawingShownWithItsDownloadsOrTheErrorPage) {
  EXPECT_EQ(Pages().LastCode(), 0);
  EXPECT_FALSE(Pages().ImageDrawingProg->pixmap().isNull());
  for (int kind : {dk3DModel, dkDXFDrawing, dkIFCModel})
    EXPECT_NE(Panel(Pages().SB_Download, kind), nullptr) << kind;
  // Both the file name and the drawing data are emptied, so that ShowDrawing is left with neither
  // of them to show.
  view.Viewer().SelVar()->DrawingFile.clear();
  view.Viewer().SelVar()->DrawDatas.Clear(false);
  Pages().ShowDrawing();
  view.ShowState();
  EXPECT_EQ(Pages().LastCode(), kDrawingMissing);
  EXPECT_EQ(Pages().Label_Error->text().toStdString(), "Error:683");
  EXPECT_EQ(Pages().Label_Explanation->text().toStdString(), "Zeichnung nicht vorhanden.");
  auto* stack = view.findChild<QStackedWidget*>("APC_Drawing");
  EXPECT_EQ(stack->currentWidget()->objectName().toStdString(), "ATS_NoDrawing");
  prompts.AnswerOpenDocument(true);
  // Argument 0 asks for the mail about the drawing; the construction scheme test passes 1. The
  // mail leaves through the same prompt that opens documents, hence the answer queued above.
  Pages().LostFileMail(0);
  // Searching backwards from position 0 can match at the very start alone, so a result of 0 means
  // the text begins with "mailto:".
  EXPECT_EQ(prompts.Records().back().Text.rfind("mailto:", 0), 0u);
}

// The data sheet prints the pictures the pages show: the drawing page's drawing for a
// generated drawing; the switch-cabinet frame of a fan without a cabinet stays empty
// (the wiring diagram prints only on its own page).
TEST_F(FanDocumentPagesTest, DataSheetPrintsThePagesPictures) {
  viewer::TDataSheet& sheet = view.DataSheet();
  // Set before PreparePrint, so that the sheet is prepared for a fan with a generated drawing.
  view.Viewer().SelVar()->DrawDatas.DrawingID = "generated";
  sheet.PreparePrint();
  EXPECT_FALSE(sheet.Source().SwitchCabinet);
  report::TReport& r = sheet.Report();
  // Runs the report's before-print hook by hand for one picture object and returns the image the
  // hook put there, without printing a page. An unknown name is recorded as a failure and gives a
  // null image.
  auto printed = [&r](const char* name) {
    auto* picture = dynamic_cast<report::TPicture*>(r.FindObject(name));
    EXPECT_NE(picture, nullptr) << name;
    if (!picture) return QImage();
    r.OnBeforePrint(*picture, report::TPrintContext{});
    return picture->Image;
  };
  const QImage drawing = Pages().PrintImage("ImageDrawing"),
               wiring = Pages().PrintImage("Image_SB");
  // Without these two checks the test could pass for the wrong reason: two null images compare
  // equal, and an empty cabinet frame proves little unless a wiring diagram exists that could have
  // landed in it.
  ASSERT_FALSE(drawing.isNull());
  ASSERT_FALSE(wiring.isNull());
  EXPECT_EQ(printed("Pic_Drawing"), drawing);
  EXPECT_TRUE(printed("Pic_SwCabinet").isNull());
  EXPECT_FALSE(r.FindObject("Pic_SwCabinet")->Visible);
  EXPECT_TRUE(Pages().PrintImage("ImageSwCabinet").isNull()) << "no cabinet shown";
}

// The description page shows the fan's product information, and the download area
// lists each document of the fan once under its translated title: one fan of each
// sample series that has documents of its own, and the types of the other series.
TEST_F(FanDocumentPagesTest, DescriptionShownAndEachDocumentListedOnce) {
  SampleTranslations translations;
  TDBConnection descriptions;
  ASSERT_TRUE(OpenDBConnection(&descriptions, {kProviderJet, SampleCatalogueFolder(), "TxtDesc.mdb",
                                               "", TDBmode::dbmRead, "", ""}));
  // The setting points to a local connection, so it is reset at the end of the test. The assertion
  // above may leave the test early, but it does so before the pointer is set.
  Globals().TextDescConn = &descriptions;
  // One view is reused for all five fans, so panels left over from the previous fan would show up
  // here as well.
  for (const char* vTyp : {"PLG 400-EC", "PLGN 400", "RBC 200-2D", "DRH 200-2E", "WAX 250-4E"}) {
    view.Request() = views.Request(vTyp);
    view.LoadFan(*view.Request().Fan);
    // Called once more after LoadFan: the area has to be refilled, not appended to. A panel that
    // is merely scheduled for deletion is still a child and would be found by the search below.
    Pages().FillDocumentation();
    std::set<std::string> titles;
    for (auto* panel : Pages().SB_Documents->findChildren<ui::TForm_DLPanel*>()) {
      const std::string title = panel->Label_DL_Title->text().toStdString();
      // insert() reports false in its second member when the title is already in the set, which
      // makes a duplicate visible.
      EXPECT_TRUE(titles.insert(title).second) << vTyp << " lists \"" << title << "\" twice";
    }
    EXPECT_GE(titles.size(), 5u) << vTyp;
    const QString description = view.PIPreview()->Preview().RichEditor().Document().toPlainText();
    EXPECT_TRUE(description.contains("Housing made of galvanised sheet steel"))
        << vTyp << ": " << description.toStdString();
  }
  Globals().TextDescConn = nullptr;
}

TEST_F(FanDocumentPagesTest, PanelOpensOnTheLeftAndSavesOnTheRightButton) {
  const std::string pdf = view.Viewer().Engine().ProduktInfo();
  ASSERT_FALSE(pdf.empty());
  // Served under the name the engine gives for this fan, so the downloaded bytes can be recognised
  // in the saved file.
  server.SetFile("PDF_PI/" + pdf, "%PDF product information");
  ui::TForm_DLPanel* panel = Panel(Pages().SB_Documents, dkProductInfo);
  ASSERT_NE(panel, nullptr);
  prompts.AnswerOpenDocument(true);
  // The left button leads to the prompt for opening the document, the right button below to the
  // one for a target file.
  Release(panel->ASB_Download1, Qt::LeftButton);
  ASSERT_FALSE(prompts.Records().empty());
  EXPECT_EQ(prompts.Records().back().Kind, Kind::OpenDocument);
  const std::string target = tmp.Dir() + "saved.pdf";
  prompts.AnswerSaveFile(target);
  Release(panel->ASB_Download1, Qt::RightButton);
  EXPECT_EQ(ReadFileText(target), "%PDF product information");
  EXPECT_TRUE(prompts.AllAnswered());
}

// A downloaded IFC model that cannot be taken whole (cut off inside a string) is refused
// with one message that names it; the chosen file keeps what it held.
TEST_F(FanDocumentPagesTest, IfcModelNotWholeIsRefusedNamingIt) {
  const std::string model = view.Viewer().SelVar()->IFCFile;
  ASSERT_FALSE(model.empty());
  // The text stops inside the quoted name 'Fan, with no closing quote, no end of the data section
  // and no end of the file, so it cannot be read as a whole model.
  server.SetFile("IFCFiles/" + model,
                 "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
                 "#20= IFCFAN('2O2Fr$t4X7Zf8NOew3FLOH',$,'Fan\n");
  ui::TForm_DLPanel* panel = Panel(Pages().SB_Download, dkIFCModel);
  ASSERT_NE(panel, nullptr);
  const std::string target = tmp.Dir() + "fan.ifc";
  // The temporary stream is destroyed at the end of this statement, so the old content is written
  // and the file closed before the download starts.
  std::ofstream(target) << "the user's old file";
  prompts.AnswerSaveFile(target);
  // For the IFC model the left button already asks for a target file, unlike the product
  // information, which it opens.
  Release(panel->ASB_Download1, Qt::LeftButton);
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkError);
  // The message names the copy below the application's Data folder, not the target the user chose.
  EXPECT_EQ(messages[0].Text,
            "Das IFC-Modell ist unvollständig oder fehlerhaft; es wurde nicht gespeichert: " +
                tmp.Dir() + "Data/IFCFiles/" + model);
  EXPECT_EQ(ReadFileText(target), "the user's old file");
  EXPECT_TRUE(prompts.AllAnswered());
}

TEST_F(FanDocumentPagesTest, TenderTextWrappedOrAsDocx) {
  QTextDocument& doc = view.TenderPreview()->Preview().RichEditor().Document();
  doc.setPlainText(
      "Ventilator WAX 250-4E\nAxialventilator mit Außenläufermotor, Gehäuse aus verzinktem "
      "Stahlblech, wartungsfreie Kugellager und Schutzgitter auf der Ansaugseite.");
  // A limit above zero gives wrapped plain text; zero, set further down, gives a Word document
  // from the same call.
  Globals().MaxLenTenderText = 40;
  const std::string txt = tmp.Dir() + "spec.doc";
  prompts.AnswerSaveFile(txt);
  prompts.AnswerOpenDocument(true);
  Pages().SaveTenderText(dkFanTenderDoc);
  std::istringstream lines(ReadFileText(txt));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Removes the carriage return of a CRLF line end so that it does not count towards the 40.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 40u) << line;
  }
  // Unwrapped, the text would be 2 lines. The second paragraph has about 135 characters, which
  // need at least 4 lines of 40, so with the title there are at least 5.
  EXPECT_GT(count, 3);

  Globals().MaxLenTenderText = 0;
  prompts.AnswerSaveFile(tmp.Dir() + "spec.doc");
  prompts.AnswerOpenDocument(true);
  Pages().SaveTenderText(dkFanTenderDoc);
  const std::string docx = tmp.Dir() + "spec.docx";
  // The chosen name was spec.doc, yet the document is expected as spec.docx.
  ASSERT_TRUE(fs::exists(docx));
  // The remaining check needs the python-docx module; on a machine without it the test ends as
  // skipped here, after the wrapping and the file's existence have been checked.
  if (RunShell("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-docx missing";
  // Opens the file with an independent reader and looks for a word of the tender text in its
  // paragraphs; the script's exit status, 0 for found, is the verdict.
  EXPECT_EQ(RunShell("/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
                     "sys.exit(0 if 'Kugellager' in ' '.join(p.text for p in d.paragraphs) "
                     "else 1)\" " +
                     docx),
            0);
}

TEST_F(FanDocumentPagesTest, ConstructionSchemeOrItsErrorWithTheRequestMail) {
  const std::string scheme = DocumentLanguageName(view.Viewer().Engine().Aufbauschema());
  ASSERT_FALSE(scheme.empty());
  // the fan came while the server had no scheme
  EXPECT_EQ(Pages().Label_CSError->text().toStdString(), "Error:404");
  // The view is not shown in this test, so isVisible() would be false for every label. isHidden()
  // tells whether the label itself was hidden.
  EXPECT_FALSE(Pages().Label_LostCS_Email->isHidden());
  EXPECT_TRUE(Pages().Image_Aufbau->pixmap().isNull());
  prompts.AnswerOpenDocument(true);
  Pages().LostFileMail(1);
  const std::string mail = prompts.Records().back().Text;
  EXPECT_NE(mail.find("Body="), std::string::npos);
  // In the percent-encoded body %0A is a line feed and %3A a colon, so this looks for a line
  // starting with "Error:404", the same text as on the label.
  EXPECT_NE(mail.find("%0AError%3A404"), std::string::npos) << mail;

  // From now on the server has the scheme, and loading it again has to remove both the error text
  // and the mail link of the failed attempt.
  server.SetFile("CS_Files/" + scheme,
                 ReadFileText(SampleCatalogueFolder() + "Data/CS_Files/" + scheme));
  Pages().LoadConstructionScheme();
  EXPECT_TRUE(Pages().Label_CSError->text().isEmpty());
  EXPECT_TRUE(Pages().Label_LostCS_Email->isHidden());
  EXPECT_FALSE(Pages().Image_Aufbau->pixmap().isNull());
}

// The category picture: the "80er" one to the main window, the "300er" one into the
// view, else the view copies the main window's picture.
TEST_F(FanDocumentPagesTest, CategoryPictureOfTheViewAndTheMainWindow) {
  const TFanListItem* fan = view.Viewer().Fan();
  // A fan below a parent uses the parent's picture file, otherwise its own.
  const std::string file = fan->Parent() != nullptr ? fan->Parent()->PicFile : fan->PicFile;
  ASSERT_FALSE(file.empty());
  Globals().Pics80Dir = tmp.Dir() + "pics/80er/";
  Globals().Pics300Dir = tmp.Dir() + "pics/300er/";
  // Writes a single-coloured picture and creates its folder first. The assertion inside leaves the
  // lambda, not the test.
  const auto picture = [](const fs::path& path, QColor colour) {
    fs::create_directories(path.parent_path());
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
  };
  // The same file name gets red in the "80er" folder and blue in the "300er" one, so the colour on
  // screen tells which folder was used.
  picture(Globals().Pics80Dir + file, Qt::red);
  picture(Globals().Pics300Dir + file, Qt::blue);
  std::vector<std::string> asked;
  std::string mainPicture = tmp.Dir() + "pics/80er/" + file;
  TFanViewHost host;
  // Plays the main window: it notes each request, takes over a picture that is named, keeps its
  // present one for an empty name, and returns what it now shows.
  host.CategoryPicture = [&](const std::string& f) {
    asked.push_back(f);
    if (!f.empty()) mainPicture = f;
    return mainPicture;
  };
  view.Connect(host);
  // Reads the pixel in the middle of the picture; without a picture the result is an invalid
  // colour, which equals neither red nor blue.
  const auto shown = [this] {
    const QPixmap pixmap = Pages().ImageCat->pixmap();
    return pixmap.isNull() ? QColor()
                           : pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
  };

  view.Viewer().SelectRow(view.Viewer().SelectedRow());  // a variant selected
  // Comparing the whole list also checks that selecting the row asked the main window exactly
  // once.
  EXPECT_EQ(asked, std::vector<std::string>{Globals().Pics80Dir + file});
  EXPECT_EQ(shown(), QColor(Qt::blue));

  // With the blue file gone the view falls back to the path the callback returns, the red one.
  fs::remove(Globals().Pics300Dir + file);
  Pages().LoadCategoryPicture();
  EXPECT_EQ(shown(), QColor(Qt::red)) << "the main window's picture";

  Pages().LoadCategoryPicture("missing.png");
  EXPECT_EQ(asked.back(), "") << "a missing picture leaves the main window's";
  EXPECT_EQ(shown(), QColor(Qt::red));

  // With no callback there is no main window's picture to fall back on, so a missing file leaves
  // the label empty.
  view.Connect({});  // an off-screen view: no main window
  Pages().LoadCategoryPicture("missing.png");
  EXPECT_TRUE(Pages().ImageCat->pixmap().isNull());
}

TEST_F(FanDocumentPagesTest, AddToProjectWithSetLater) {
  TProject project;
  TFanViewHost host;
  host.Project = &project;
  view.Connect(host);
  view.ShowState();
  // The answer must be queued before the click, because the click runs the whole dialogue before
  // it returns.
  prompts.AnswerInput(prLater);
  view.findChild<QToolButton*>("GB_Add2Project")->click();
  ASSERT_EQ(project.Items.Count(), 1);
  EXPECT_EQ(project.Items.GetItem(0)->FPosition, "");
  EXPECT_EQ(view.MyPI(), project.Items.GetItem(0));
  // The caption is compared exactly, including the three blanks after the fan's name; the position
  // is still empty.
  EXPECT_EQ(view.Viewer().Caption(), "WAX 250-4E   ");
  EXPECT_TRUE(prompts.AllAnswered());
}

// "Add Operating Points" opened over a shown fan view: the dialog opens over the view
// with one row for each point of the engine's list and none besides (also after
// "delete List" and when opened again), and "+" and "delete List" leave it where it
// stands relative to the view, in the widget and in its window alike.
TEST_F(FanDocumentPagesTest, AddOperatingPointsDialogStaysOverTheViewWithTheEnginesRows) {
  // Placed away from the screen's corner, so a dialog opened at the corner instead of over the
  // view can be told apart.
  view.move(240, 160);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  TZephra& engine = view.Viewer().Engine();
  // the loads the rows show, and those of the engine's points as the editor rounds them
  const auto rowLoads = [](ui::TFormOPs& dialog) {
    std::vector<std::string> loads;
    for (ui::TFormPartialOP* row : dialog.Rows()) loads.push_back(row->Row().EditLoad);
    return loads;
  };
  // Passes each point through the editor's own row type, so both sides are strings rounded in the
  // same way and can be compared directly.
  const auto engineLoads = [&engine] {
    std::vector<std::string> loads;
    for (const auto& point : engine.OPList()) {
      TPartialOP row(engine, *point);
      row.FillData();
      loads.push_back(row.EditLoad);
    }
    return loads;
  };
  // The first pass adds two points and deletes the whole list, the second adds two and keeps them.
  // That gives the 2 points expected at the end, whatever the engine held before.
  for (const bool deleteList : {true, false}) {
    SCOPED_TRACE(deleteList ? "first opening, then delete List" : "opened again");
    const std::vector<std::string> held = engineLoads();
    bool checked = false;
    // EditAddOPs blocks until the dialog closes, so the checks are scheduled beforehand and run
    // inside the dialog's event loop. The flag set near their end shows that they were reached.
    QTimer::singleShot(0, &view, [&] {
      auto* dialog = view.findChild<ui::TFormOPs*>();
      if (dialog == nullptr) return ADD_FAILURE() << "no dialog";
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      EXPECT_EQ(rowLoads(*dialog), held);
      // The distance to the view is kept rather than a screen position, as this is what has to
      // stay the same after each click.
      const QPoint offset = dialog->geometry().topLeft() - view.geometry().topLeft();
      EXPECT_TRUE(view.geometry().contains(dialog->geometry().center()))
          << "opened over the view, not at " << dialog->x() << ", " << dialog->y();
      std::vector<QPushButton*> clicks = {dialog->GB_AddOP, dialog->GB_AddOP};
      if (deleteList) clicks.push_back(dialog->GB_DelAll);
      for (QPushButton* button : clicks) {
        QTest::mouseClick(button, Qt::LeftButton);
        // Delivers events the click has queued, such as layout requests, so that a late move of
        // the dialog is seen by the checks below.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialog->geometry().topLeft() - view.geometry().topLeft(), offset);
        // The native window keeps its own geometry, which can differ from the widget's, so both
        // are compared.
        EXPECT_EQ(dialog->windowHandle()->geometry().topLeft() - view.geometry().topLeft(), offset);
      }
      EXPECT_EQ(rowLoads(*dialog), engineLoads());
      checked = true;
      // Closes the dialog and so lets the blocked EditAddOPs call below return.
      dialog->GB_Continue->click();
    });
    view.EditAddOPs();
    EXPECT_TRUE(checked);
  }
  EXPECT_EQ(engine.OPList().Count(), 2) << "the two points added after delete List";
}

// "Add Operating Points": the dialog on the view's engine; afterwards the points show
// in the view's partial-load list, the diagram switch is taken over and the linked
// position of the fixed point counts as changed (it keeps the points). The dialog left
// with nothing changed, or with only its diagram switch changed, leaves the position as
// stored.
TEST_F(FanDocumentPagesTest, AddOperatingPointsDialogFlow) {
  Globals().ShowMyPOP = true;
  view.ResizePanels();
  TProject project;
  TFanViewHost host;
  host.Project = &project;
  view.Connect(host);
  TZephra& engine = view.Viewer().Engine();
  // The operating point is fixed and given its volume and pressure before CalcOP works with them;
  // the position added to the project below is then linked to this point.
  view.Viewer().SetArretiert(true);
  engine.SetOPVol(1000);
  engine.SetOPdp(100);
  view.Viewer().CalcOP();
  prompts.AnswerInput(prLater);
  view.findChild<QToolButton*>("GB_Add2Project")->click();
  ASSERT_NE(view.MyPI(), nullptr);
  // The starting state for the later checks: directly after adding, there is nothing to save.
  ASSERT_FALSE(view.Viewer().Toolbar().Button("GB_SaveInProject").Visible);
  ui::TFormPOPViewer& list = view.Curves().Page().POPViewer();
  const auto listRows = [&list] { return list.findChildren<ui::TFormPOPItem*>().size(); };
  // The row and point counts are taken before the dialog opens, so the later checks compare
  // differences and do not depend on what the fan brings with it.
  const std::size_t before = listRows();
  const int points = engine.OPList().Count();

  // First visit: the dialog is closed untouched, which must change neither the points nor the
  // position.
  QTimer::singleShot(0, &view, [&] {
    auto* dialog = view.findChild<ui::TFormOPs*>();
    ASSERT_NE(dialog, nullptr);
    dialog->GB_Continue->click();
  });
  view.EditAddOPs();
  EXPECT_EQ(engine.OPList().Count(), points);
  EXPECT_FALSE(view.MyPI()->FDirty) << "nothing changed";
  EXPECT_FALSE(view.Viewer().Toolbar().Button("GB_SaveInProject").Visible);

  bool shown = false;
  QTimer::singleShot(0, &view, [&] {
    auto* dialog = view.findChild<ui::TFormOPs*>();
    ASSERT_NE(dialog, nullptr);
    // Modality and the engine's edit flag hold while the dialog is open, so they are stored here
    // and checked after it has closed. The value also stays false if this callback does not run.
    shown = dialog->isModal() && engine.CustomOPEdit;
    dialog->GB_AddOP->click();
    dialog->GB_AddOP->click();
    dialog->CB_ShowInLinefield->setChecked(true);
    dialog->GB_Continue->click();
  });
  view.EditAddOPs();
  EXPECT_TRUE(shown);
  EXPECT_EQ(engine.OPList().Count(), points + 2);
  EXPECT_EQ(listRows(), before + 2) << "the partial-load list shows the new points";
  EXPECT_TRUE(view.Curves().Charts().ShowOPsInField);
  EXPECT_TRUE(view.MyPI()->FDirty);
  EXPECT_TRUE(view.Viewer().Toolbar().Button("GB_SaveInProject").Visible);
  // The dialog has to be gone, not just closed: the next visit looks it up by type and could
  // otherwise find the old one.
  EXPECT_EQ(view.findChild<ui::TFormOPs*>(), nullptr) << "the dialog is freed";
  EXPECT_TRUE(prompts.AllAnswered());

  // Saving clears the changed mark, so that the last visit starts clean and a mark found
  // afterwards could come from the diagram switch alone.
  view.findChild<QToolButton*>("GB_SaveInProject")->click();
  ASSERT_FALSE(view.MyPI()->FDirty);
  QTimer::singleShot(0, &view, [&] {
    auto* dialog = view.findChild<ui::TFormOPs*>();
    ASSERT_NE(dialog, nullptr);
    dialog->CB_ShowInLinefield->setChecked(false);
    dialog->GB_Continue->click();
  });
  view.EditAddOPs();
  EXPECT_FALSE(view.Curves().Charts().ShowOPsInField);
  EXPECT_FALSE(view.MyPI()->FDirty) << "the diagram switch stays with the view";
  EXPECT_FALSE(view.Viewer().Toolbar().Button("GB_SaveInProject").Visible);
}

}  // namespace
}  // namespace zephra::test
