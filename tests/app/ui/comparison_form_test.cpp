// The comparison in the running program, offscreen: fans opened from the catalogue
// browser into two fan views appear on the COMPARE tab; its print command makes the
// catalogue print with each view's data sheet; the "Abbreviations" items show the
// list of symbols in their language.

#include "app/ui/comparison_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/ui/catalogue_browser_form.h"
#include "app/ui/compare_print_form.h"
#include "app/ui/fan_view_factory.h"
#include "app/ui/main_window_form.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/report/report_output.h"
#include "engine/variants.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/shell_fixture.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

class CompareWindowTest : public ::testing::Test, public ShellFixture {
 protected:
  CompareWindowTest() {
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    SetCatalogueDate(DaysAgo(3));
    window = std::make_unique<TFormMain>(env, ProgramFanViewFactory(prompts));
    window->ExecDialog = [this](QDialog& dialog) { return answer ? answer(dialog) : 2; };
    window->ShowPreview = [this](report::TReport& report) {
      shown = report.Prepared();
      ++previews;
    };
    window->FormCreate();
    window->show();
    SettleEvents();
  }

  // Opens a sample fan from the browser's fan list in the active view (a new tab
  // first when asked).
  viewer::TFormViewer* OpenFromBrowser(const std::string& vTyp, int mainCat, int subCat,
                                       bool newTab) {
    TViewTabs& tabs = window->Shell().Tabs();
    if (newTab) tabs.NewViewerTab(true);
    TCatalogueBrowser& browser = window->SelectionPanel()->Browser();
    TFindFanWith with;
    InitFindFanWith(with);
    with.MainFilter = {"50Hz", "AC", ""};
    with.MainCat = mainCat, with.SubCat = subCat, with.SerieID = 1, with.vTyp = vTyp;
    browser.SelectInBrowser(with);
    browser.SetSelectedFanNode(browser.FanList.Selected);
    SettleEvents();
    return dynamic_cast<viewer::TFormViewer*>(tabs.GetActiveViewer());
  }

  void ShowCompareTab() {
    TViewTabs& tabs = window->Shell().Tabs();
    for (int i = 0; i < tabs.PageCount(); ++i)
      if (tabs.Page(i).Name == "Compare_Fans") tabs.SetActivePage(i);
    SettleEvents();
  }

  std::unique_ptr<TFormMain> window;
  std::function<int(QDialog&)> answer;
  report::TPreparedReport shown;
  int previews = 0;
};

TEST_F(CompareWindowTest, FansOpenedFromTheBrowserAreComparedAndPrintedWithTheirSheets) {
  ASSERT_NE(window->SelectionPanel(), nullptr);
  viewer::TFormViewer* first = OpenFromBrowser("WAX 250-4E", 1, 1, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->SelFan(), nullptr) << "the browser did not load the fan into the view";
  EXPECT_EQ(first->SelFan()->vTyp, "WAX 250-4E");
  viewer::TFormViewer* second = OpenFromBrowser("WAX 315-4E", 1, 1, true);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  ASSERT_NE(second->SelFan(), nullptr);
  const TVariante* v1 = first->Viewer().SelVar();
  const TVariante* v2 = second->Viewer().SelVar();
  ASSERT_TRUE(v1 != nullptr && v2 != nullptr);

  // Both views are listed; checked, each gives its curve and technical-data row.
  ShowCompareTab();
  TComparePage* page = window->ComparePage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->FanList()->count(), 2);
  for (int i = 0; i < 2; ++i) page->FanList()->item(i)->setCheckState(Qt::Checked);
  const TComparison& c = page->Comparison();
  ASSERT_EQ(c.Data.size(), 2u);
  EXPECT_EQ(c.Data[0].ArtNo, v1->ArtNr);
  EXPECT_EQ(c.Data[1].ArtNo, v2->ArtNr);
  ASSERT_EQ(c.Lines.size(), 2u);
  EXPECT_EQ(c.Lines[0].Title, "WAX 250-4E");
  EXPECT_GT(c.Lines[1].Points.size(), 2u);

  // "Print" on the comparison tab, "Summary": overview and both data sheets.
  answer = [](QDialog& dialog) {
    auto& options = dynamic_cast<TFormPrintOptionsCompare&>(dialog);
    EXPECT_TRUE(options.Box(CB_SummaryPrint)->isVisibleTo(&options));
    options.Box(CB_SummaryPrint)->click();
    return static_cast<int>(QDialog::Accepted);
  };
  ASSERT_TRUE(window->Shell().Commands().Run("Print1"));
  ASSERT_EQ(previews, 1);
  ASSERT_GE(shown.PageCount(), 3);
  const std::string file = temp.Dir() + "catalogue.pdf";
  ASSERT_TRUE(report::ExportPdf(shown, file));
  const std::string text = report::test::PdfText(file);
  const std::size_t overview = text.find(v2->ArtNr);
  ASSERT_NE(overview, std::string::npos) << text;
  // Each fan's sheet follows the overview, in the order of the rows.
  const std::size_t sheet1 = text.find(v1->Bezeichnung, overview);
  ASSERT_NE(sheet1, std::string::npos) << text;
  EXPECT_NE(text.find(v2->Bezeichnung, sheet1 + v1->Bezeichnung.size()), std::string::npos) << text;
  // The views keep their fans and points.
  EXPECT_EQ(first->SelFan()->vTyp, "WAX 250-4E");

  // "Copy Diagram": the comparison's curves as a picture and as a vector drawing.
  prompts.AnswerAsk(prOK);
  ASSERT_TRUE(window->Shell().Commands().Run("AlsBild1"));
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  prompts.AnswerAsk(prOK);
  ASSERT_TRUE(window->Shell().Commands().Run("asMetafile1"));
  const QByteArray svg = QGuiApplication::clipboard()->mimeData()->data("image/svg+xml");
  EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
  EXPECT_TRUE(prompts.AllAnswered());
}

// A fan opened from the browser has no fixed point: its technical-data row says so on a
// line of its own under the row, as the fan view does, and the octave page draws no empty
// chart but says the same.
TEST_F(CompareWindowTest, FanWithoutAPointAsksForOneAndHasNoEmptyOctaveChart) {
  viewer::TFormViewer* view = OpenFromBrowser("WAX 250-4E", 1, 1, false);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr);
  ASSERT_FALSE(view->Viewer().Arretiert());
  ShowCompareTab();
  TComparePage* page = window->ComparePage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->FanList()->count(), 1);
  page->FanList()->item(0)->setCheckState(Qt::Checked);
  auto* data = page->findChild<QTreeWidget*>("LV_Compare_OP");
  ASSERT_NE(data, nullptr);
  QTRY_COMPARE(data->topLevelItemCount(), 1);
  QTreeWidgetItem* row = data->topLevelItem(0);
  ASSERT_EQ(row->childCount(), 1);
  EXPECT_EQ(row->child(0)->text(0).toStdString(),
            TranslateText("Please select an operating point"));
  EXPECT_TRUE(data->isFirstColumnSpanned(0, data->indexFromItem(row)));
  EXPECT_TRUE(row->isExpanded());
  page->findChild<QPushButton*>("GB_Octaves")->click();
  auto* hint = page->findChild<QLabel*>("Label_NoPoint");
  ASSERT_NE(hint, nullptr);
  QTRY_VERIFY(hint->isVisible());
  EXPECT_EQ(hint->text().toStdString(), page->Comparison().Data[0].FanName + ": " +
                                            TranslateText("Please select an operating point"));
  for (const char* chart : {"ChartNC_Inlet", "ChartNC_Outlet", "ChartNC_Casing"})
    EXPECT_FALSE(page->findChild<QWidget*>(chart)->isVisible()) << chart;
}

TEST_F(CompareWindowTest, AbbreviationItemsShowTheSymbolsInTheirLanguage) {
  const std::vector<int> released = ReleasedLangIDs(window->Shell().Startup().Data().Languages());
  ASSERT_GE(released.size(), 2u);
  QMenu* menu = window->menuBar()->findChild<QMenu*>("MM_Abbreviations");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> items;
  for (QAction* a : menu->actions()) items.push_back(a->objectName().toStdString());
  std::vector<std::string> expected;
  for (int id : released) expected.push_back("MI_Symbol" + std::to_string(id));
  EXPECT_EQ(items, expected);
  // A rebuild of the menus (language change) keeps one item per language.
  window->RebuildMenus();
  EXPECT_EQ(window->menuBar()->findChild<QMenu*>("MM_Abbreviations")->actions().size(),
            static_cast<qsizetype>(released.size()));

  const int other = released.back();
  window->findChild<QAction*>(QString::fromStdString("MI_Symbol" + std::to_string(other)))
      ->trigger();
  ASSERT_EQ(previews, 1);
  EXPECT_EQ(Globals().PrintLanguage, other);
  EXPECT_GE(shown.PageCount(), 1);
}

}  // namespace
}  // namespace zephra::test
